#ifndef NKPLUGINFOLDER_H
#define NKPLUGINFOLDER_H

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// One folder of plug-ins, relative to the working directory, as the host
// scans it: its plug-in files (no symbolic links, in the order the file
// system gives them) with the object name each file stands for.
class NKPluginFolder
{
public:
    struct File
    {
        QString objectName;
        QString path;
    };

    explicit NKPluginFolder(const QString& folder);

    bool exists() const;
    // The files that match any of the name patterns (every file when none).
    QList<File> files(const QStringList& nameFilters = QStringList()) const;
    // The name pattern of an object's plug-in file.
    static QString filePattern(const QString& objectName);
    // The root object of a plug-in file; null when it is no loadable plug-in.
    // Plug-in libraries stay loaded for the whole run.
    static QObject* instance(const QString& path);

private:
    QString _folder;
};

#endif // NKPLUGINFOLDER_H
