#ifndef NKUPDATEFILES_H
#define NKUPDATEFILES_H

#include "DolvanDefinitionsGlobal.h"

#include <QByteArray>
#include <QString>

// The files through which the update client and the launcher meet: the
// folder of downloads beside the programs and the list that says where each
// downloaded file belongs. Downloaded files are code, so both sides hold them
// to the same rules: a file name is one plain name, a folder stays inside the
// application folder, and the bytes must match their SHA-1 digest.
class DOLVAN_DEFINITIONS_EXPORT NKUpdateFiles
{
public:
    NKUpdateFiles() = delete;

    // Folder of the application folder that receives the downloads.
    static QString downloadsFolderName();
    // The list of files to install, an INI file inside the downloads folder.
    static QString listFileName();
    // Groups of the list: file name to folder, and file name to digest.
    static QString filesGroup();
    static QString digestsGroup();
    // Program name of the launcher, as NKVersion::file2Object gives it.
    static QString launcherObjectName();
    // Folder value of a file that sits in the application folder itself.
    static QString applicationFolderValue();

    // A bare file name made of ASCII letters, digits, ".", "_", "-" and "+",
    // not made of dots only: nothing that is a separator, a drive, a parent
    // folder or means anything to a command interpreter.
    static bool isSafeFileName(const QString& name);
    // A safe file name that a download may carry: not the list file's.
    static bool isDownloadName(const QString& name);
    // "." or relative folder names joined by "/", each a safe file name and
    // none "." or "..".
    static bool isSafeFolder(const QString& folder);

    // Base64 text of the SHA-1 digest of `bytes`.
    static QString sha1Base64(const QByteArray& bytes);
    // The same for a file's contents; empty when the file cannot be read.
    static QString fileSha1Base64(const QString& path);
    // True when the file can be read and its digest is `expectedSha1`.
    static bool fileMatchesSha1(const QString& path, const QString& expectedSha1);

    enum class InstallResult { Installed, RemoveFailed, CopyFailed };
    // Puts a copy of `source` in place of `target`, whose folder must exist.
    // The copy is made beside the target before the installed file is
    // removed, so a failed copy leaves the installed file as it was. On
    // RemoveFailed, `fileError` receives the file error number.
    static InstallResult installFile(const QString& source, const QString& target,
                                     int* fileError = nullptr);
};

#endif // NKUPDATEFILES_H
