/*
 * Runs forms as plug-ins inside a test host window that is logged in to a test server. The
 * constructor fixes the list of forms; start() and join() both lead to logIn(), which copies the
 * plug-ins to a temporary folder, brings up the server, loads the forms and grants access to them.
 * The queries and form actions then work on that host and server.
 */
#include "NKEntryTestSession.h"

#include "NKComponentBase.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "NKVersion.h"

#include <QDir>
#include <QFile>
#include "FileTestSupport.h"

namespace {

const QString stageFolder = QStringLiteral("DolvanComponents");

// Empty parts are dropped, so "A,,B" gives two names and an empty list gives none.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

NKEntryTestSession::NKEntryTestSession(const QStringList& forms, const QStringList& recordFolders)
    : _forms(forms + QStringList{QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy")}
             + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS))
    , _recordFolders(recordFolders)
    , _host(NKTestMainWindow::soleHost())
{
}

NKEntryTestSession::~NKEntryTestSession()
{
    // The server was given a plain pointer to the host, so it goes first. The host follows while
    // the temporary folder with its plug-ins still exists.
    _server.reset();
    _host.reset();
}

bool NKEntryTestSession::stagePlugins(QString* error)
{
    const QDir from(qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + stageFolder);
    for (const QString& name : qAsConst(_forms)) {
        const QString file = from.entryList({NKVersion::pluginObject2File(name, 0)}, QDir::Files).value(0);
        // QFile::copy() does not overwrite, so _forms must name each form once and a session can
        // be staged only once.
        if (file.isEmpty() || !QFile::copy(from.filePath(file), _plugins.filePath(file))) {
            *error = QStringLiteral("No plug-in of %1 in %2").arg(name, from.path());
            return false;
        }
    }
    return true;
}

bool NKEntryTestSession::start(QString* error)
{
    return logIn(0, QString(), error);
}

bool NKEntryTestSession::join(quint16 port, const QString& databasePath, QString* error)
{
    return logIn(port, databasePath, error);
}

bool NKEntryTestSession::logIn(quint16 port, const QString& databasePath, QString* error)
{
    if (!_host) {
        *error = NKTestMainWindow::secondHostError();
        return false;
    }
    if (!_plugins.isValid() || !stagePlugins(error))
        return false;
    _server = std::make_unique<NKTestServerSession>(
        _host.get(), QStringList{FileTestSupport::standinModulesFolder()} + _recordFolders);
    // Port 0 stands for a new server; another number joins the one listening there.
    if (!(port ? _server->join(port, databasePath, error) : _server->start(error)))
        return false;
    _host->loadComponentsFrom(_plugins.path());
    _server->grantUserAccess(_forms);
    return true;
}

quint16 NKEntryTestSession::port() const
{
    return _server ? _server->port() : 0;
}

QString NKEntryTestSession::databasePath() const
{
    return _server ? _server->databasePath() : QString();
}

NKComponentBase* NKEntryTestSession::form(const QString& name) const
{
    return _host->findComponent(name);
}

QStringList NKEntryTestSession::takeSentRequests()
{
    // The host's list is cumulative. With 5 requests taken and 8 now sent, mid(5) gives the 3 new
    // ones and the next call starts at 8.
    const QStringList sent = _host->sentRequests();
    const QStringList fresh = sent.mid(_requestsTaken);
    _requestsTaken = sent.size();
    return fresh;
}

QStringList NKEntryTestSession::rows(const QString& sql) const
{
    // Needs the server made by start() or join(), as do accept() and refuseOnce(); port() and
    // databasePath() may be asked before.
    return _server->rows(sql);
}

bool NKEntryTestSession::accept(NKComponentBase* form)
{
    return _server->accept(form);
}

bool NKEntryTestSession::refuseOnce(const QString& table, NKTestServerSession::Write write)
{
    return _server->refuseOnce(table, write);
}
