#ifndef NKPROTOCOLTRACE_H
#define NKPROTOCOLTRACE_H

#include "DolvanConnectorGlobal.h"

#include <QString>

class QLoggingCategory;

// The debug trace of the documents that cross the connection. Documents that
// carry passwords (the connection negotiation and the authentication, in both
// directions) or the control keys of invoice authorizations (any document
// that names the key's column or the authorizations) are never written; only
// their root element is named.
class DOLVAN_CONNECTOR_EXPORT NKProtocolTrace
{
public:
    NKProtocolTrace() = delete;

    // Name of the document's root element; empty when it has none.
    static QString rootElementName(const QString& document);

    // True for the documents whose text must never reach a log.
    static bool isConfidential(const QString& document);

    // Writes "<direction>: <document>" at debug level of `category`.
    static void trace(const QLoggingCategory& category, const char* direction,
                      const QString& document);
    // Names only the document's root element, whatever it holds.
    static void traceWithheld(const QLoggingCategory& category, const char* direction,
                              const QString& document);
};

#endif // NKPROTOCOLTRACE_H
