/*
 * Compares two ways of reading the same XML reply into an NKReplyDocument: readPlainHead() with
 * readPlain(), and readKind() with read() over a QXmlStreamReader. Two helpers flatten each result
 * into lines of text, the kind first, so that readings can be compared as string lists; an empty
 * list means that the plain reading declined the document. One table holds replies it must take
 * and another holds documents it must decline. The last test changes server replies at random and
 * checks whatever is still read plainly against the stream reader.
 */
#include "NKReplyDocument.h"
#include "NKReplyReader.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The kind and the elements, one line each, as the stream reader reads the
// document; "error" where it cannot.
QStringList streamRead(const QString& document)
{
    // The order matters: readKind() takes the kind off the reader, and read() goes on with the
    // same reader from there. The reader is a reference obtained from reply, which stays in scope
    // while it is used.
    NKReplyReader reply(document);
    QXmlStreamReader& reader = reply.xml();
    const QString kind = NKReplyDocument::readKind(reader);
    NKReplyDocument read;
    if (reader.hasError() || !read.read(reader))
        return {QStringLiteral("error")};
    QStringList lines{kind};
    // Name and text go in by a single two-argument arg(), which fills both places in one pass, so
    // a place marker inside a name is not filled with the text. An element Key at depth 2 with the
    // text 5 gives "2 Key [5]".
    for (const NKReplyDocument::Element& element : read.elements())
        lines << QStringLiteral("%1 %2 [%3]").arg(element.depth).arg(element.name, element.text);
    return lines;
}

// The same read plainly; empty where the document is not plain.
QStringList plainRead(const QString& document)
{
    // The head is not tested here. For a document whose head cannot be read, such as an empty one,
    // readPlain() itself has to return false.
    const NKReplyDocument::PlainHead head = NKReplyDocument::readPlainHead(document);
    NKReplyDocument read;
    if (!read.readPlain(document, head)) {
        // A declined reading must leave no elements behind. This line is neither empty nor a
        // reading of the document, so it fails the decline test, which expects an empty list, as
        // well as the comparisons with streamRead().
        if (!read.elements().isEmpty())
            return {QStringLiteral("elements left behind")};
        return {};
    }
    // The kind goes in even when there are no elements, so a successful reading never gives an
    // empty list and cannot be mistaken for a refusal.
    QStringList lines{head.kind};
    for (const NKReplyDocument::Element& element : read.elements())
        lines << QStringLiteral("%1 %2 [%3]").arg(element.depth).arg(element.name, element.text);
    return lines;
}

const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>");
const QString head = QStringLiteral("<ActionRequest ObjectType=\"Component\" ObjectName=\"FormItem\">");

QString reply(const QString& body)
{
    return declaration + head + body + QStringLiteral("</ActionRequest>");
}

// Replies as the server writes them.
QStringList serverReplies()
{
    // The order counts, because the data tables pick replies by index. The one at index 2 holds a
    // numeric character reference and so belongs to the documents left to the stream reader; the
    // other three must read plainly. The random test starts from all four.
    return {
        reply(QStringLiteral("<RowData><Status>1</Status><Row>Distribuidora El Sol</Row><Key>5</Key>"
                             "<SenderWidget>xftCardSupplier</SenderWidget><Role>Label</Role>"
                             "<RowModifiers>1,2,1,2,0,0</RowModifiers></RowData>")),
        reply(QStringLiteral("<CustomSelect><Status>1</Status><RequestName>SELPrice</RequestName>"
                             "<RequestNumber>12</RequestNumber><Row>150.50|0</Row></CustomSelect>")),
        reply(QStringLiteral("<LogMessage><Status>0</Status><Message>No se pudo grabar &lt;Nota&gt; "
                             "&amp; &quot;l&#237;neas&quot;</Message></LogMessage>")),
        reply(QStringLiteral("<EditRecords><Record><Field>1</Field><Field/><Field>Tornillo 3/8</Field>"
                             "</Record><Record><Field>2</Field></Record></EditRecords>")),
    };
}

} // namespace

class tst_NKReplyDocument : public QObject
{
    Q_OBJECT

private slots:
    void plainRepliesReadAsTheStreamReaderReads_data();
    void plainRepliesReadAsTheStreamReaderReads();
    void otherDocumentsAreLeftToTheStreamReader_data();
    void otherDocumentsAreLeftToTheStreamReader();
    void whatReadsPlainlyReadsSoStreamed();
};

void tst_NKReplyDocument::plainRepliesReadAsTheStreamReaderReads_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("an item's look-up") << serverReplies().at(0);
    QTest::newRow("a price") << serverReplies().at(1);
    QTest::newRow("edited records, an empty field") << serverReplies().at(3);
    QTest::newRow("no declaration") << head + QStringLiteral("<RowData><Key>5</Key></RowData></ActionRequest>");
    QTest::newRow("declared UTF-8")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + head
            + QStringLiteral("<RowData><Key>5</Key></RowData></ActionRequest>\n");
    QTest::newRow("indented")
        << declaration + QStringLiteral("\n") + head
            + QStringLiteral("\n    <CustomSelect>\n        <Status>1</Status>\n        <Row>7|\t8</Row>\n"
                             "    </CustomSelect>\n</ActionRequest>\n");
    QTest::newRow("named references")
        << reply(QStringLiteral("<RowData><Row>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;&amp;</Row>"
                                "<Key>&amp;</Key></RowData>"));
    // The text holds ']]' and '>' but never the three characters ']]>' together, which XML forbids
    // in text and which the other table lists as a case to decline.
    QTest::newRow("accents and signs")
        << reply(QString::fromUtf8("<RowData><Row>Ñandú 150,50 € ≥ ½ > a]]b ]] ></Row></RowData>"));
    QTest::newRow("text around inner elements")
        << reply(QStringLiteral("<RowData>lead<A>a<B>b</B>after</A>tail<C/>x</RowData>"));
    QTest::newRow("siblings after the kind")
        << reply(QStringLiteral("<RowData><Key>5</Key></RowData>between<Extra><Deep>1</Deep></Extra>"));
    QTest::newRow("an empty kind") << reply(QStringLiteral("<RowData></RowData>"));
    QTest::newRow("a root without attributes")
        << QStringLiteral("<ActionRequest><RowData><Key>5</Key></RowData></ActionRequest>");
    // The '>' inside the quoted value must not be taken for the end of the root's start tag.
    // replace() works on the literal alone, before it is joined to the declaration, and gives the
    // kind a child K.
    QTest::newRow("an attribute value with '>'")
        << declaration + QStringLiteral("<ActionRequest ObjectName='a>b'><RowData/></ActionRequest>").replace(
               QStringLiteral("<RowData/>"), QStringLiteral("<RowData><K>1</K></RowData>"));
    // XML 1.0 allows all of these in text. U+FDD0 is a Unicode non-character and still allowed,
    // and U+FFFD is the last code before U+FFFE, which the other table declines. U+FEFF stands
    // inside the text here, not at the start of the document, where it would be a byte order mark.
    QTest::newRow("characters a reader takes as they are")
        << reply(QStringLiteral("<RowData><Row>") + QChar(0x7f) + QChar(0x85) + QChar(0xa0) + QChar(0x200b)
                 + QChar(0xfeff) + QChar(0xfdd0) + QChar(0xfffd) + QStringLiteral("</Row></RowData>"));
    QTest::newRow("a name that starts with xml") << reply(QStringLiteral("<xmlData><xml>1</xml></xmlData>"));
    QTest::newRow("names with digits, '-', '.' and '_'")
        << reply(QStringLiteral("<Row_Data><a-1.b>x</a-1.b><_c>y</_c></Row_Data>"));
}

void tst_NKReplyDocument::plainRepliesReadAsTheStreamReaderReads()
{
    QFETCH(QString, document);
    const QStringList plain = plainRead(document);
    QVERIFY2(!plain.isEmpty(), "the reply was not read plainly");
    QCOMPARE(plain, streamRead(document));
}

void tst_NKReplyDocument::otherDocumentsAreLeftToTheStreamReader_data()
{
    // Some of these documents are well-formed XML with features that the plain reading does not
    // take, such as CDATA, comments or inner attributes; others are broken. It declines both alike
    // and leaves it to the stream reader to tell them apart.
    QTest::addColumn<QString>("document");
    QTest::newRow("a character reference") << serverReplies().at(2);
    QTest::newRow("an unknown reference") << reply(QStringLiteral("<RowData><Row>a&nbsp;b</Row></RowData>"));
    QTest::newRow("a reference cut short") << reply(QStringLiteral("<RowData><Row>a&amp b</Row></RowData>"));
    QTest::newRow("a CDATA section") << reply(QStringLiteral("<RowData><Row><![CDATA[<x>]]></Row></RowData>"));
    QTest::newRow("a comment") << reply(QStringLiteral("<RowData><!-- x --><Row>1</Row></RowData>"));
    QTest::newRow("a processing instruction") << reply(QStringLiteral("<RowData><?x y?></RowData>"));
    QTest::newRow("an inner attribute") << reply(QStringLiteral("<RowData><Row a=\"1\">1</Row></RowData>"));
    QTest::newRow("an attribute on the kind") << reply(QStringLiteral("<RowData a=\"1\"><Row>1</Row></RowData>"));
    QTest::newRow("a space in a tag") << reply(QStringLiteral("<RowData><Row >1</Row ></RowData>"));
    // An XML parser turns a carriage return and line feed into one line feed, so text copied
    // unchanged would differ from what the stream reader gives.
    QTest::newRow("a carriage return") << reply(QStringLiteral("<RowData><Row>a\r\nb</Row></RowData>"));
    QTest::newRow("a control character")
        << reply(QStringLiteral("<RowData><Row>a") + QChar(0x01) + QStringLiteral("b</Row></RowData>"));
    QTest::newRow("a lone surrogate")
        << reply(QStringLiteral("<RowData><Row>a") + QChar(0xd83d) + QStringLiteral("b</Row></RowData>"));
    QTest::newRow("a pair of surrogates")
        << reply(QStringLiteral("<RowData><Row>") + QChar(0xd83d) + QChar(0xde00) + QStringLiteral("</Row></RowData>"));
    QTest::newRow("a non-character")
        << reply(QStringLiteral("<RowData><Row>") + QChar(0xfffe) + QStringLiteral("</Row></RowData>"));
    QTest::newRow("']]>' in text") << reply(QStringLiteral("<RowData><Row>a]]>b</Row></RowData>"));
    QTest::newRow("a mismatched end") << reply(QStringLiteral("<RowData><Row>1</Rows></RowData>"));
    QTest::newRow("a kind closed by another name") << reply(QStringLiteral("<RowData><Row>1</Row></Other>"));
    QTest::newRow("a root closed by another name")
        << declaration + head + QStringLiteral("<RowData/></Other>");
    QTest::newRow("cut short") << declaration + head + QStringLiteral("<RowData><Row>1</Row>");
    QTest::newRow("cut inside a tag") << declaration + head + QStringLiteral("<RowData><Row>1</Ro");
    QTest::newRow("content after the root") << reply(QStringLiteral("<RowData/>")) + QStringLiteral("<More/>");
    QTest::newRow("text after the root") << reply(QStringLiteral("<RowData/>")) + QStringLiteral("x");
    QTest::newRow("text before the kind") << reply(QStringLiteral("x<RowData><Row>1</Row></RowData>"));
    QTest::newRow("an empty root") << declaration + QStringLiteral("<ActionRequest a=\"1\"/>");
    QTest::newRow("a prefixed name") << reply(QStringLiteral("<RowData><x:Row>1</x:Row></RowData>"));
    QTest::newRow("a name not in ASCII") << reply(QString::fromUtf8("<RowData><Año>1</Año></RowData>"));
    QTest::newRow("another encoding declared")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + head
            + QStringLiteral("<RowData/></ActionRequest>");
    QTest::newRow("a byte order mark") << QChar(QChar::ByteOrderMark) + reply(QStringLiteral("<RowData/>"));
    QTest::newRow("a document type")
        << QStringLiteral("<!DOCTYPE ActionRequest>") + head + QStringLiteral("<RowData/></ActionRequest>");
    QTest::newRow("no kind") << declaration + head + QStringLiteral("</ActionRequest>");
    QTest::newRow("empty") << QString();
}

void tst_NKReplyDocument::otherDocumentsAreLeftToTheStreamReader()
{
    QFETCH(QString, document);
    QCOMPARE(plainRead(document), QStringList());
}

// Replies changed a character at a time, in every way that could trip a
// plain reading up: whatever reads plainly reads the same with the stream
// reader, which finds nothing wrong in it.
void tst_NKReplyDocument::whatReadsPlainlyReadsSoStreamed()
{
    // Mostly characters with a meaning in XML, the colon of prefixed names among them, with white
    // space, a few letters and signs, and a high surrogate that is only valid with its partner
    // after it.
    const QString alphabet = QStringLiteral("<>/&;#]![?-=\"' \n\r\tax:") + QChar(0xe9) + QChar(0x20ac)
        + QChar(0xd83d);
    // A xorshift generator with a fixed start, so each run makes the same changes and a failure
    // can be repeated. The state must not start at 0, because the shifts would keep it there.
    // next(bound) gives 0 to bound - 1 and needs a bound above 0.
    quint32 state = 88675123u;
    const auto next = [&state](int bound) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state % quint32(bound));
    };
    int plainlyRead = 0;
    int mutations = 0;
    for (const QString& original : serverReplies()) {
        for (int round = 0; round < 1500; ++round) {
            QString document = original;
            // One to three changes a round. The size is asked again for each one, since an earlier
            // removal may have shortened the document; at most three characters go, so it never
            // becomes empty.
            for (int change = 1 + next(3); change > 0; --change) {
                const int at = next(document.size());
                const QChar c = alphabet.at(next(alphabet.size()));
                switch (next(3)) {
                case 0:
                    document.remove(at, 1);
                    break;
                case 1:
                    document.insert(at, c);
                    break;
                default:
                    document[at] = c;
                    break;
                }
            }
            ++mutations;
            const QStringList plain = plainRead(document);
            // Declining is an accepted answer here: only what was read plainly is held against the
            // stream reader.
            if (plain.isEmpty())
                continue;
            ++plainlyRead;
            QVERIFY2(plain == streamRead(document), qPrintable(document));
        }
    }
    // The changes leave many replies plain: the comparison is not idle.
    QVERIFY2(plainlyRead > mutations / 20, qPrintable(QString::number(plainlyRead)));
}

QTEST_GUILESS_MAIN(tst_NKReplyDocument)
#include "tst_nkreplydocument.moc"
