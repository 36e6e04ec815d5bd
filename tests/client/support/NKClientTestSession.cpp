#include "NKClientTestSession.h"

#include "NKClientMainPanel.h"
#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKStandinServerRunner.h"
#include "NKVersion.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString checkConnection = QStringLiteral("client-test-session");

} // namespace

QString NKClientTestSession::stageFolder(const QString& name)
{
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + name;
}

bool NKClientTestSession::linkStageFolders(const QStringList& names)
{
    for (const QString& name : names) {
        if (!QFile::link(stageFolder(name), name))
            return false;
    }
    return true;
}

bool NKClientTestSession::copyComponent(const QString& fromFolder, const QString& objectName,
                                        const QString& asObjectName)
{
    const QString fileName = QDir(stageFolder(fromFolder))
                                 .entryList({NKVersion::pluginObject2File(objectName, 0)})
                                 .value(0);
    if (fileName.isEmpty())
        return false;
    QString targetName = fileName;
    if (!asObjectName.isEmpty())
        targetName.replace(objectName, asObjectName);
    const QString target = QStringLiteral("DolvanComponents");
    return QDir().mkpath(target)
        && QFile::copy(stageFolder(fromFolder) + QLatin1Char('/') + fileName,
                       target + QLatin1Char('/') + targetName);
}

NKClientTestSession::NKClientTestSession(const QString& databaseFolder, QObject* parent)
    : QObject(parent)
    , _databaseFolder(databaseFolder)
{
}

NKClientTestSession::~NKClientTestSession()
{
    finish();
}

bool NKClientTestSession::startServer(const QStringList& moduleFolders, QString* error)
{
    NKServerSettings settings;
    _databasePath =
        QDir(_databaseFolder).filePath(QStringLiteral("server-%1.db").arg(++_databases));
    settings.databasePath = _databasePath;
    settings.port = 0;
    settings.moduleFolders = moduleFolders;
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = company();
    seed.companyPassword = companyPassword();
    seed.administratorPassword = adminPassword();
    if (!NKDatabaseCreator::create(settings, seed, error))
        return false;
    _server = std::make_unique<NKStandinServerRunner>(settings);
    connect(_server.get(), &NKStandinServerRunner::documentReceived, this,
            [this](const QString& document) { _documents.append(document); });
    _documents.clear();
    return _server->start(error);
}

bool NKClientTestSession::startClient(const QString& password, const QString& autoLogin)
{
    {
        QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("ServerConnection/Host"), QStringLiteral("127.0.0.1"));
        file.setValue(QStringLiteral("ServerConnection/Port"), QString::number(_server->port()));
        file.setValue(QStringLiteral("ServerConnection/Company"), company());
        file.setValue(QStringLiteral("ServerConnection/CompanyPassword"), companyPassword());
        file.setValue(QStringLiteral("ServerConnection/DefaultUser"), QStringLiteral("admin"));
        file.setValue(QStringLiteral("ServerConnection/DefaultPassword"), password);
        file.setValue(QStringLiteral("ServerConnection/AutoLogin"), autoLogin);
    }
    _panel = std::make_unique<NKClientMainPanel>();
    _panel->loadConfiguration(NKClientMainPanel::configurationFileName());
    _panel->loadAuthenticationPlugin(QStringLiteral("DolvanAuthenticate"), QString());
    return _panel->loginObject() != nullptr;
}

bool NKClientTestSession::waitForLogin()
{
    return QTest::qWaitFor([this] { return _panel->isLoggedIn() && _panel->isVisible(); },
                           ReplyTimeoutMs);
}

void NKClientTestSession::finish()
{
    _panel.reset();
    _server.reset();
    QFile::remove(NKClientMainPanel::configurationFileName());
}

QStringList NKClientTestSession::received(const QString& text) const
{
    QStringList found;
    for (const QString& document : _documents) {
        if (document.contains(text))
            found.append(document);
    }
    return found;
}

QVariant NKClientTestSession::databaseValue(const QString& sql) const
{
    QVariant value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        database.setDatabaseName(_databasePath);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(checkConnection);
    return value;
}

bool NKClientTestSession::changeDatabase(const QString& sql) const
{
    bool changed = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        database.setDatabaseName(_databasePath);
        if (database.open()) {
            QSqlQuery query(database);
            changed = query.exec(sql);
        }
    }
    QSqlDatabase::removeDatabase(checkConnection);
    return changed;
}
