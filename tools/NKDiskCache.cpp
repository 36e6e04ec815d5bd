/*
 * Keeps an item's contents in a file whose name also carries their digest, so the version can be
 * told from a folder listing without reading the file. Lookups go through cachedFilePath, which
 * creates nothing; setFileContents creates the folders, removes the item's earlier files and then
 * writes the new one. No state is held in memory: the functions are static and go to the disk at
 * each call.
 */
#include "NKDiskCache.h"

#include "NKToolsLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QLatin1String CacheFolder("Cache");
constexpr QLatin1Char Separator('_');
// "/" of the Base64 alphabet cannot stand in a file name; "-" is outside the
// alphabet, so the mapping is undone without doubt.
constexpr QLatin1Char DigestSlash('/');
constexpr QLatin1Char FileNameSlash('-');
constexpr QDir::Filters RegularFiles = QDir::Files | QDir::Hidden | QDir::NoSymLinks;

// A separator or ".." would lead the path out of base/Cache/dir.
bool isPlainName(const QString& part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")
        && !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\')) && !part.contains(QChar(0));
}

bool arePlainNames(const QString& dir, const QString& name)
{
    if (isPlainName(dir) && isPlainName(name))
        return true;
    qCWarning(lcTools) << "Cache names refused:" << dir << name;
    return false;
}

QString nameOf(const QString& fileName)
{
    return fileName.section(Separator, 0, 0);
}

QString hashOf(const QString& fileName)
{
    // The Base64 alphabet has no "_", so the second section is the whole digest: "photo_ab-c="
    // gives "ab/c=".
    return fileName.section(Separator, 1, 1).replace(FileNameSlash, DigestSlash);
}

// The first regular file of base/Cache/dir whose name part is name.
QString cachedFilePath(const QString& base, const QString& dir, const QString& name)
{
    if (!arePlainNames(dir, name))
        return QString();
    QDir folder(base);
    // cd fails for a folder that does not exist, so looking up an item before anything was stored
    // gives an empty path without a warning.
    if (!folder.cd(CacheFolder) || !folder.cd(dir))
        return QString();
    const QFileInfoList files = folder.entryInfoList(RegularFiles);
    for (const QFileInfo& file : files) {
        if (nameOf(file.fileName()) == name)
            return file.absoluteFilePath();
    }
    return QString();
}

bool enterFolder(QDir& folder, const QString& name)
{
    // cd moves the caller's folder, so successive calls descend level by level. A file of that
    // name passes exists but fails cd.
    if ((folder.exists(name) || folder.mkdir(name)) && folder.cd(name))
        return true;
    qCWarning(lcTools) << "Cache folder" << folder.filePath(name) << "could not be created";
    return false;
}

void removeCachedFiles(const QDir& folder, const QString& name)
{
    const QString prefix = name + Separator;
    const QFileInfoList files = folder.entryInfoList(RegularFiles);
    for (const QFileInfo& file : files) {
        // The separator in the prefix spares the files of "photo2" when "photo" is replaced.
        if (file.fileName().startsWith(prefix, Qt::CaseInsensitive))
            QFile::remove(file.absoluteFilePath());
    }
}

QString fileNameHash(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toBase64())
        .replace(DigestSlash, FileNameSlash);
}

} // namespace

NKDiskCache::NKDiskCache(QObject* parent)
    : QObject(parent)
{
}

QByteArray NKDiskCache::fileContents(const QString& base, const QString& dir, const QString& name)
{
    const QString path = cachedFilePath(base, dir, name);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    // A file that cannot be opened looks the same to the caller as one that is not cached.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString NKDiskCache::hash(const QString& base, const QString& dir, const QString& name)
{
    const QString path = cachedFilePath(base, dir, name);
    return path.isEmpty() ? QString() : hashOf(QFileInfo(path).fileName());
}

bool NKDiskCache::setFileContents(const QString& base, const QString& dir, const QString& name,
                                  const QByteArray& data)
{
    if (!arePlainNames(dir, name))
        return false;
    QDir folder(base);
    if (!enterFolder(folder, CacheFolder) || !enterFolder(folder, dir))
        return false;
    // Changed contents get another file name and would not overwrite the old file. As
    // cachedFilePath takes the first match, the earlier files have to go.
    removeCachedFiles(folder, name);

    QSaveFile file(folder.absoluteFilePath(name + Separator + fileNameHash(data)));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcTools) << "Cache file" << file.fileName() << "could not be opened:" << file.errorString();
        return false;
    }
    // The result is not checked here because QSaveFile remembers a write error: commit then
    // returns false and discards the temporary file.
    file.write(data);
    if (!file.commit()) {
        qCWarning(lcTools) << "Cache file" << file.fileName() << "could not be written:" << file.errorString();
        return false;
    }
    return true;
}
