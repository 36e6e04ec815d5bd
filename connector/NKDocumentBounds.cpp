#include "NKDocumentBounds.h"

// Counts the "=" of each tag outside quoted values: enough to bound the
// attributes, whatever else the tag holds.
bool NKDocumentBounds::attributesWithinBound(const QByteArray& document)
{
    bool inTag = false;
    char quote = 0;
    int attributes = 0;
    for (const char c : document) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (!inTag) {
            if (c == '<') {
                inTag = true;
                attributes = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '=' && ++attributes > MaxAttributes) {
            return false;
        }
    }
    return true;
}
