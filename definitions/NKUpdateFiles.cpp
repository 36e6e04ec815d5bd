/*
 * Checks names, folders and SHA-1 digests of downloaded files and swaps a file into place.
 * isDownloadName and isSafeFolder both build on isSafeFileName, and fileMatchesSha1 on
 * fileSha1Base64. The functions keep no state between calls. installFile looks at neither name nor
 * digest, so a caller has to run those checks before it.
 */
#include "NKUpdateFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int MaxNameLength = 255;

bool isSafeNameCharacter(QChar c)
{
    // Compared with ASCII ranges because QChar::isLetterOrNumber would also accept letters such as
    // "é".
    const ushort code = c.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')
        || (code >= '0' && code <= '9')
        || code == '.' || code == '_' || code == '-' || code == '+';
}

} // namespace

QString NKUpdateFiles::downloadsFolderName()
{
    return QStringLiteral("Downloads");
}

QString NKUpdateFiles::listFileName()
{
    return QStringLiteral("DownloadedClientVersion.txt");
}

QString NKUpdateFiles::filesGroup()
{
    return QStringLiteral("Files");
}

QString NKUpdateFiles::digestsGroup()
{
    return QStringLiteral("Sha1");
}

QString NKUpdateFiles::launcherObjectName()
{
    return QStringLiteral("DolvanClientRunner");
}

QString NKUpdateFiles::applicationFolderValue()
{
    return QStringLiteral(".");
}

bool NKUpdateFiles::isSafeFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > MaxNameLength)
        return false;
    if (!std::all_of(name.cbegin(), name.cend(), isSafeNameCharacter))
        return false;
    // Dots pass the character test, so "." and ".." get this far and are refused here, while
    // ".config" is kept.
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c != QLatin1Char('.'); });
}

bool NKUpdateFiles::isDownloadName(const QString& name)
{
    return isSafeFileName(name) && name != listFileName();
}

bool NKUpdateFiles::isSafeFolder(const QString& folder)
{
    if (folder == applicationFolderValue())
        return true;
    // split keeps empty parts, so "/a", "a//b", "a/" and an empty folder each yield an empty name,
    // which isSafeFileName refuses.
    const QStringList parts = folder.split(QLatin1Char('/'));
    return std::all_of(parts.cbegin(), parts.cend(), isSafeFileName);
}

QString NKUpdateFiles::sha1Base64(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toBase64());
}

QString NKUpdateFiles::fileSha1Base64(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toBase64());
}

bool NKUpdateFiles::fileMatchesSha1(const QString& path, const QString& expectedSha1)
{
    const QString actual = fileSha1Base64(path);
    // An unreadable file gives an empty digest, which must not count as equal to an empty expected
    // text.
    return !actual.isEmpty() && actual == expectedSha1.trimmed();
}

NKUpdateFiles::InstallResult NKUpdateFiles::installFile(const QString& source, const QString& target,
                                                        int* fileError)
{
    const QString staging = target + QLatin1String(".part");
    // QFile::copy does not overwrite, so a staging file left by an interrupted run would make the
    // copy fail.
    QFile::remove(staging);
    if (!QFile::copy(source, staging))
        return InstallResult::CopyFailed;
    QFile installed(target);
    if (installed.exists() && !installed.remove()) {
        if (fileError)
            *fileError = installed.error();
        QFile::remove(staging);
        return InstallResult::RemoveFailed;
    }
    // QFile::rename does not overwrite either, which is why the target had to be removed first.
    if (!QFile::rename(staging, target)) {
        QFile::remove(staging);
        return InstallResult::CopyFailed;
    }
    return InstallResult::Installed;
}
