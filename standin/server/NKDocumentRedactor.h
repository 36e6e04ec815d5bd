#ifndef NKDOCUMENTREDACTOR_H
#define NKDOCUMENTREDACTOR_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

class NKTableCatalog;
class NKXmlElement;

// A received document made fit for a log or a file: the company password,
// the user's password and new password, and the values written to secret
// columns (the session token) and to masked ones (an authorization's control
// key) are replaced by "***".
class DOLVAN_STANDIN_SERVER_EXPORT NKDocumentRedactor
{
public:
    NKDocumentRedactor() = delete;

    static const QString Mask;

    static QString redacted(const NKXmlElement& document, const NKTableCatalog& catalog);
};

#endif // NKDOCUMENTREDACTOR_H
