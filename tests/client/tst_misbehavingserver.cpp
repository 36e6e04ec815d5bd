#include "FileTestSupport.h"
#include "NKCAuthcomBase.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKStandinServerRunner.h"
#include "NKTerminationSignal.h"
#include "NKTestRelay.h"

#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

} // namespace

// The whole client against a server that misbehaves, through a relay before
// the stand-in server: a login answered twice, a server that goes silent
// once the login is accepted, and the system asking the program to end
// while it waits.
class tst_MisbehavingServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aSecondLoginReplyWaitsForTheFirstLogin();
    void aServerSilentAfterTheLoginIsDropped();
    // Ends every wait of this process for good: the last test.
    void terminationEndsTheWaitsInProgress();

private:
    // Starts the client through the relay.
    void startClient();
    QStringList received(const QString& text) const { return _session->received(text); }

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestRelay> _relay;
    NKClientMainPanel* _panel = nullptr;
};

void tst_MisbehavingServer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // Forms whose set-up asks the database configuration form for its
    // parameters: they wait for one another while the login goes on.
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::databaseConfigurationForms()
                                              + NKClientTestSession::personForms(),
                                          &error),
             qPrintable(error));
}

void tst_MisbehavingServer::cleanupTestCase()
{
    _session.reset();
}

void tst_MisbehavingServer::init()
{
    QString error;
    QVERIFY2(_session->startServer({FileTestSupport::standinModulesFolder()}, &error),
             qPrintable(error));
    _relay = std::make_unique<NKTestRelay>(_session->server()->port());
    QVERIFY(_relay->listen());
    _session->setClientPort(_relay->port());
}

void tst_MisbehavingServer::cleanup()
{
    _panel = nullptr;
    _session->finish();
    _relay.reset();
}

void tst_MisbehavingServer::startClient()
{
    QVERIFY(_session->startClient(NKClientTestSession::adminPassword()));
    _panel = _session->panel();
}

void tst_MisbehavingServer::aSecondLoginReplyWaitsForTheFirstLogin()
{
    // The server answers the login twice: the second reply arrives while the
    // first login still waits for its forms.
    _relay->repeat(QStringLiteral("Authenticate"), 2);
    startClient();
    QVERIFY(_session->waitForLogin());
    QCOMPARE(_relay->sent(QStringLiteral("Authenticate")), 2);
    // Each reply is handled whole, one after the other: two logins, two
    // tokens, and the forms of the last one ready.
    QTRY_COMPARE_WITH_TIMEOUT(received(QStringLiteral("fldAlternativeKey")).size(), 2, ReplyTimeoutMs);
    QVERIFY(_session->waitForLogin());
    NKComponentBase* serverConfiguration = _panel->findComponent(QStringLiteral("FormServerConfig"));
    QVERIFY(serverConfiguration);
    QTRY_VERIFY_WITH_TIMEOUT(serverConfiguration->initComplete(), ReplyTimeoutMs);
    NKComponentBase* users = _panel->findComponent(QStringLiteral("FormUser"));
    QVERIFY(users);
    QVERIFY(!users->key().isEmpty());
    QVERIFY(_panel->isServerConnected());
    // The second login began after the first had ended (each login starts
    // the log anew): one greeting, and no form taken away while the first
    // waited for it.
    const QStandardItemModel* log = _panel->desk()->logModel();
    QCOMPARE(log->findItems(QStringLiteral("admin !"), Qt::MatchContains).size(), 1);
    QVERIFY(log->findItems(QStringLiteral("no llegó"), Qt::MatchContains).isEmpty());

    // The client goes on answering: a form opens and reads its records.
    _panel->openComponent(QStringLiteral("FormStandinCountry"));
    NKComponentBase* countries = _panel->findComponent(QStringLiteral("FormStandinCountry"));
    QVERIFY(countries);
    QTRY_VERIFY_WITH_TIMEOUT(countries->initComplete(), ReplyTimeoutMs);
}

void tst_MisbehavingServer::aServerSilentAfterTheLoginIsDropped()
{
    // The server accepts the login, then answers nothing more: the login
    // waits for the server's configuration.
    _relay->silenceAfter(QStringLiteral("Authenticate"));
    startClient();
    _panel->setKeepAliveInterval(100);
    QTRY_COMPARE_WITH_TIMEOUT(_relay->sent(QStringLiteral("Authenticate")), 1, ReplyTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!_panel->isServerConnected(), ReplyTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!_panel->isVisible() && _panel->loginObject()->isVisible(), ReplyTimeoutMs);
    QVERIFY(!_panel->isLoggedIn());
    const QStandardItemModel* log = _panel->desk()->logModel();
    QVERIFY(!log->findItems(QStringLiteral("El servidor no responde"), Qt::MatchContains).isEmpty());
}

void tst_MisbehavingServer::terminationEndsTheWaitsInProgress()
{
    _relay->silenceAfter(QStringLiteral("Authenticate"));
    NKTerminationSignal termination;
    startClient();
    connect(&termination, &NKTerminationSignal::terminationRequested, _panel, &NKClientMainPanel::terminate);
    // The login waits for an answer that never comes when the system asks
    // the program to end.
    QTimer asker;
    connect(&asker, &QTimer::timeout, [this, &asker] {
        if (_relay->sent(QStringLiteral("Authenticate")) == 1 && NKComponentWait::isWaiting()) {
            asker.stop();
            ::raise(SIGTERM);
        }
    });
    asker.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(NKComponentWait::hasEndedAll(), ReplyTimeoutMs);
    QVERIFY(!asker.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!NKComponentWait::isWaiting(), ReplyTimeoutMs);
    QVERIFY(_panel->isServerConnected());
    // No wait starts any more.
    QVERIFY(!NKComponentWait::until([] { return false; }));
}

QTEST_MAIN(tst_MisbehavingServer)
#include "tst_misbehavingserver.moc"
