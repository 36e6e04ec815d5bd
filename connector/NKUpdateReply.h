#ifndef NKUPDATEREPLY_H
#define NKUPDATEREPLY_H

#include "DolvanConnectorGlobal.h"

#include <QString>

// One answer of the server to an update request: a file (UpdateFile) or the
// end of the answers (UpdateEnd).
class DOLVAN_CONNECTOR_EXPORT NKUpdateReply
{
public:
    enum class Kind { Other, File, End };

    // Reads a received document; any document that is not a well-formed
    // UpdateFile or UpdateEnd gives Kind::Other.
    static NKUpdateReply fromDocument(const QString& document);

    Kind kind = Kind::Other;
    // Status "1": the server gives the file, or finished without fault.
    bool status = false;
    QString name;
    QString sha1;
    QString message;
    QString relativePath;
    // The file's bytes in Base64; empty when the installed copy is current.
    QString contents;
};

#endif // NKUPDATEREPLY_H
