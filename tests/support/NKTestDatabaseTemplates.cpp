#include "NKTestDatabaseTemplates.h"

#include "NKDatabaseCreator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace {

// What a new database is made of: the seed, the hash iterations and every
// module file of the extra folders (the built-in ones are in the program).
QString kindOf(const NKServerSettings& settings, const NKDatabaseSeed& seed)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData("\0", 1);
    };
    add(seed.companyName);
    add(seed.companyPassword);
    add(seed.administratorLogin);
    add(seed.administratorPassword);
    add(seed.demo ? QStringLiteral("demo") : QStringLiteral("plain"));
    add(QString::number(settings.hashIterations));
    for (const QString& folder : settings.moduleFolders) {
        const QDir dir(folder);
        add(dir.absolutePath());
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            add(name);
            QFile file(dir.filePath(name));
            // An unreadable file makes a kind of its own: the creation reports it.
            add(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("?"));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

QTemporaryDir& templateFolder()
{
    static QTemporaryDir folder;
    return folder;
}

} // namespace

bool NKTestDatabaseTemplates::create(const NKServerSettings& settings, const NKDatabaseSeed& seed,
                                     QString* error)
{
    if (!templateFolder().isValid() || QFileInfo::exists(settings.databasePath))
        return NKDatabaseCreator::create(settings, seed, error);
    static QHash<QString, QString> templates;
    const QString kind = kindOf(settings, seed);
    if (!templates.contains(kind)) {
        NKServerSettings templateSettings = settings;
        templateSettings.databasePath =
            templateFolder().filePath(QStringLiteral("template-%1.db").arg(templates.size()));
        if (!NKDatabaseCreator::create(templateSettings, seed, error))
            return false;
        templates.insert(kind, templateSettings.databasePath);
    }
    // The template is closed: its write-ahead log went into the file.
    if (!QFile::copy(templates.value(kind), settings.databasePath)
        || !QFile::setPermissions(settings.databasePath, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot copy the template database to %1").arg(settings.databasePath);
        QFile::remove(settings.databasePath);
        return false;
    }
    return true;
}
