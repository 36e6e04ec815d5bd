/*
 * Joins a host window and a server connection for the tax tests and passes the tests' calls on to
 * them. start() comes before whatever uses the server: it starts or joins one, loads the forms,
 * checks that the needed ones are there and only then grants access to them. joinServer() merely
 * stores its arguments, so it must be called before start().
 */
#include "NKTaxesTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int answerTimeoutMs = 20000;

} // namespace

NKTaxesTestSession::NKTaxesTestSession(const QStringList& recordFolders)
    : _host(NKTestMainWindow::soleHost())
    , _recordFolders(recordFolders.isEmpty()
                         ? QStringList{FileTestSupport::sourcePath("tests/forms/taxes/modules")}
                         : recordFolders)
{
}

NKTaxesTestSession::~NKTaxesTestSession()
{
    // Server before host: the server session was built on a plain pointer to the host.
    _server.reset();
    _host.reset();
}

QStringList NKTaxesTestSession::taxForms()
{
    return {QStringLiteral("FormTaxAlgorithm"), QStringLiteral("FormTaxesConfig"),
            QStringLiteral("FormRetentionType"), QStringLiteral("FormAuthorizationControl"),
            QStringLiteral("FormBillingSalesPlace"), QStringLiteral("FormPurchasesLedger"),
            QStringLiteral("FormSalesLedger"), QStringLiteral("FormTicket")};
}

void NKTaxesTestSession::joinServer(quint16 port, const QString& databasePath)
{
    _joinedPort = port;
    _joinedDatabase = databasePath;
}

bool NKTaxesTestSession::start(QString* error)
{
    if (!_host) {
        *error = NKTestMainWindow::secondHostError();
        return false;
    }
    _server = std::make_unique<NKTestServerSession>(
        _host.get(), QStringList{FileTestSupport::standinModulesFolder()} + _recordFolders);
    // Port 0 means that joinServer() was not called, so the session starts a server of its own.
    const bool started = _joinedPort != 0 ? _server->join(_joinedPort, _joinedDatabase, error) : _server->start(error);
    if (!started)
        return false;
    if (_server->loadForms() < 0) {
        *error = QStringLiteral("The database configuration form is missing");
        return false;
    }
    // FormRegionConfig is required and granted too, although taxForms() does not list it.
    const QStringList names = taxForms() + QStringList{QStringLiteral("FormRegionConfig")};
    for (const QString& name : names) {
        if (!_host->findComponent(name)) {
            *error = QStringLiteral("No plug-in of %1").arg(name);
            return false;
        }
    }
    _host->grantFullAccess(names);
    return true;
}

NKComponentBase* NKTaxesTestSession::form(const QString& name) const
{
    return _host->findComponent(name);
}

bool NKTaxesTestSession::open(NKComponentBase* form)
{
    form->activate();
    return form->initComplete();
}

bool NKTaxesTestSession::reload(NKComponentBase* form)
{
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    form->browseRecordsXML(form->dbTable(), 0, true, true, QString(), true, false, true);
    // Runs the event loop until dataArrived is emitted, or gives false after 20000 ms.
    return arrived.wait(answerTimeoutMs);
}

QStringList NKTaxesTestSession::rows(const QString& sql) const
{
    return _server->rows(sql);
}

bool NKTaxesTestSession::accept(NKComponentBase* form)
{
    return _server->accept(form);
}

bool NKTaxesTestSession::saveGenerated(NKComponentBase* form)
{
    return _server->saveGenerated(form);
}

QStringList NKTaxesTestSession::takeSentRequests()
{
    const QStringList sent = _host->sentRequests();
    // With 5 requests in the host's list and 3 taken before, mid(3) gives the last 2 and the mark
    // moves to 5.
    const QStringList fresh = sent.mid(_requestsTaken);
    _requestsTaken = sent.size();
    return fresh;
}

void NKTaxesTestSession::clearRecords()
{
    _host->clearRecords();
    // The mark goes back together with the host's list: left at 5, it would make
    // takeSentRequests() skip the first five new requests.
    _requestsTaken = 0;
}
