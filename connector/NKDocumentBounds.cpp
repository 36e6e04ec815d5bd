#include "NKDocumentBounds.h"

namespace {

// Where the markup that opens at `from` with `opening` ends (just past
// `closing`), or -1 when the document ends first.
int skipPast(const QByteArray& document, int from, const char* opening, const char* closing)
{
    const int end = document.indexOf(closing, from + int(qstrlen(opening)));
    return end < 0 ? -1 : end + int(qstrlen(closing));
}

bool startsWithAt(const QByteArray& document, int at, const char* text)
{
    return qstrncmp(document.constData() + at, text, qstrlen(text)) == 0;
}

} // namespace

// Tags are delimited as the XML reader delimits them: comments, CDATA
// sections and processing instructions are passed over whole, whatever
// quotes or "=" they hold, and quotes open values only inside a tag. A tag
// cannot hold "<", so a "<" always starts counting afresh. A document type
// declaration is refused: the protocol has none, and one may give every tag
// attributes of its own.
bool NKDocumentBounds::attributesWithinBound(const QByteArray& document)
{
    const int size = document.size();
    int at = 0;
    while (at < size) {
        at = document.indexOf('<', at);
        if (at < 0)
            return true;
        if (startsWithAt(document, at, "<!--"))
            at = skipPast(document, at, "<!--", "-->");
        else if (startsWithAt(document, at, "<![CDATA["))
            at = skipPast(document, at, "<![CDATA[", "]]>");
        else if (startsWithAt(document, at, "<?"))
            at = skipPast(document, at, "<?", "?>");
        else if (startsWithAt(document, at, "<!"))
            return false;
        else
            at = pastTag(document, at);
        if (at == TooManyAttributes)
            return false;
        if (at < 0)
            return true;
    }
    return true;
}

int NKDocumentBounds::pastTag(const QByteArray& document, int at)
{
    char quote = 0;
    int attributes = 0;
    for (++at; at < document.size(); ++at) {
        const char c = document.at(at);
        if (c == '<')
            return at;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        } else if (c == '=' && ++attributes > MaxAttributes) {
            return TooManyAttributes;
        }
    }
    return -1;
}
