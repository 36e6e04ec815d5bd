#ifndef NKDOCUMENTBOUNDS_H
#define NKDOCUMENTBOUNDS_H

#include "DolvanConnectorGlobal.h"

#include <QByteArray>

// Bounds on what reading a received document may cost, checked on its bytes
// (UTF-8, as the protocol sends them) before any XML reader sees it. The XML
// reader checks the attribute names of a tag against each other, which
// takes the square of their number: the protocol's tags hold a few, and a
// tag with thousands is refused, wherever comments, CDATA sections or
// processing instructions with quotes in them put it.
class DOLVAN_CONNECTOR_EXPORT NKDocumentBounds
{
public:
    NKDocumentBounds() = delete;

    static constexpr int MaxAttributes = 256;

    // Whether no tag of the document holds more than MaxAttributes
    // attributes and it declares no document type; one pass over the bytes.
    static bool attributesWithinBound(const QByteArray& document);

private:
    static constexpr int TooManyAttributes = -2;

    // Just past the tag that opens at `at`, -1 when the document ends
    // inside it, TooManyAttributes when it holds too many.
    static int pastTag(const QByteArray& document, int at);
};

#endif // NKDOCUMENTBOUNDS_H
