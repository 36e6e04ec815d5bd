#ifndef NKDISKCACHE_H
#define NKDISKCACHE_H

#include "DolvanToolsGlobal.h"

#include <QObject>

// One file per named item under base/Cache/<dir>/, named "<name>_<hash>",
// where the hash is the Base64 text of the SHA-1 digest of the contents. The
// client tells the server which version it holds by that hash and receives
// the contents only when they changed (the user's picture).
//
// Folder and item names are plain file-name parts: empty names, "." and "..",
// and names with a path separator are refused. An item name must not contain
// "_", which ends the name part of a file. The digest's "/" is written as "-"
// in the file name; hash() gives the standard Base64 text back.
class DOLVAN_TOOLS_EXPORT NKDiskCache : public QObject
{
    Q_OBJECT

public:
    explicit NKDiskCache(QObject* parent = nullptr);

    // The cached contents of name, or an empty array.
    static QByteArray fileContents(const QString& base, const QString& dir, const QString& name);
    // The Base64 SHA-1 digest of name's cached contents, or an empty text.
    static QString hash(const QString& base, const QString& dir, const QString& name);
    // Replaces name's cached file (and any other whose name part equals it
    // ignoring letter case) with the given contents. False when a name is
    // refused, a folder cannot be created or the file cannot be written
    // whole; a file that was not written whole is not left behind.
    static bool setFileContents(const QString& base, const QString& dir, const QString& name,
                                const QByteArray& data);
};

#endif // NKDISKCACHE_H
