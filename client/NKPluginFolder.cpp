/*
 * Lists the plug-in files of one folder, with object names derived from the bare file names, and
 * loads a file on request; a folder that does not exist gives an empty list.
 */
#include "NKPluginFolder.h"

#include "NKClientLog.h"
#include "NKVersion.h"

#include <QDir>
#include <QPluginLoader>

NKPluginFolder::NKPluginFolder(const QString& folder)
    : _folder(folder)
{
}

bool NKPluginFolder::exists() const
{
    return QDir(_folder).exists();
}

QList<NKPluginFolder::File> NKPluginFolder::files(const QStringList& nameFilters) const
{
    QDir dir(_folder);
    dir.setNameFilters(nameFilters);
    dir.setFilter(QDir::Files | QDir::NoSymLinks);
    dir.setSorting(QDir::NoSort);
    QList<File> found;
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& entry : entries)
        found.append({NKVersion::file2Object(entry.fileName(), 0), entry.absoluteFilePath()});
    return found;
}

QString NKPluginFolder::filePattern(const QString& objectName)
{
    return NKVersion::pluginObject2File(objectName, 0);
}

QObject* NKPluginFolder::instance(const QString& path)
{
    // Destroying the loader does not unload the library, so the returned object stays valid after
    // this method ends.
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    if (!root)
        qCInfo(lcClient) << "Not a plug-in:" << path << loader.errorString();
    return root;
}
