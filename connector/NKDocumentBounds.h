#ifndef NKDOCUMENTBOUNDS_H
#define NKDOCUMENTBOUNDS_H

#include "DolvanConnectorGlobal.h"

#include <QByteArray>

// Bounds on what reading a received document may cost, checked on its bytes
// before any XML reader sees it. The XML reader checks the attribute names
// of a tag against each other, which takes the square of their number: the
// protocol's tags hold a few, and a tag with thousands is refused.
class DOLVAN_CONNECTOR_EXPORT NKDocumentBounds
{
public:
    NKDocumentBounds() = delete;

    static constexpr int MaxAttributes = 256;

    // Whether no tag of the document holds more than MaxAttributes
    // attributes; one pass over the bytes.
    static bool attributesWithinBound(const QByteArray& document);
};

#endif // NKDOCUMENTBOUNDS_H
