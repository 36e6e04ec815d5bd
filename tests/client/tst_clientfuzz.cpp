/*
 * Runs the client's main window and a bare local TCP server in one process and feeds the client
 * damaged replies. Each case draws a document from the fuzzer, wraps it in a frame and writes it
 * through the server's end of the connection; the event loop then has to run so that the client
 * can read it. A counter on the client socket's signal tells how many documents got through the
 * framing. A valid login on a new connection closes the run and shows that the window still works.
 */
#include "NKClientMainPanel.h"
#include "NKFrameCodec.h"
#include "NKTcpClientSocket.h"
#include "NKTestFuzzer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr quint32 Seed = 20261217;
constexpr int Cases = 3000;

// The order matters: the closing login sends the entry at index 1 and expects its user key 7 and
// its read right on FormX.
const QList<QByteArray> HonestReplies = {
    "<?xml version=\"1.0\"?><NegotiateConnection><Status>1</Status><ServerVersion>2.1</ServerVersion>"
    "<Message>Conectado</Message><UserList><User><Key>1</Key><Login>admin</Login></User>"
    "<User><Key>7</Key><Login>maria</Login></User></UserList></NegotiateConnection>",
    "<?xml version=\"1.0\"?><Authenticate><Status>1</Status><UserType>2</UserType><UserKey>7</UserKey>"
    "<UserWarehouse>0</UserWarehouse><UserWarehouses>3,5</UserWarehouses><UnreadMessages>2</UnreadMessages>"
    "<Component><Name>FormX</Name><Module>ModuleA</Module><Read>1</Read><Write>1</Write><Disable>0</Disable>"
    "<Key>4</Key></Component><Authorization><Record>1|2|FormX</Record></Authorization></Authenticate>",
    "<?xml version=\"1.0\"?><Authenticate><Status>0</Status><Message>El usuario o la contraseña no son correctos"
    "</Message></Authenticate>",
    "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormX\"><FillSetModel>"
    "<Status>1</Status><Stats>2,0,0,0,2</Stats><Row>1|Uno</Row><RowDisp>1|Uno</RowDisp></FillSetModel>"
    "</ActionRequest>",
    "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormX\"><LogMessage>"
    "<Status>0</Status><Message>No</Message></LogMessage></ActionRequest>",
    "<UpdateFile><Status>1</Status><Name>a.so</Name><RelativePath>.</RelativePath><Contents>AAAA</Contents></UpdateFile>",
    "<UpdateEnd><Status>1</Status><Message>Listo</Message></UpdateEnd>",
    "<?xml version=\"1.0\"?><KeepAlive/>",
};

} // namespace

// Frames and documents made at random from the server's honest replies
// (fixed seed), sent over TCP to the client's connection and read by the
// main window's dispatcher: the client closes the connection or reads on,
// and answers an honest login afterwards.
class tst_ClientFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomRepliesLeaveTheClientAnswering();

private:
    QTcpSocket* connectClient();

    QTemporaryDir _folder;
    QString _previousFolder;
    QTcpServer _server;
    std::unique_ptr<NKClientMainPanel> _panel;
    // A socket from nextPendingConnection() is also a child of _server, so it has to be deleted
    // before the server; being declared after it ensures that.
    std::unique_ptr<QTcpSocket> _peer;
};

void tst_ClientFuzz::initTestCase()
{
    QVERIFY(_folder.isValid());
    _previousFolder = QDir::currentPath();
    // The working folder changes before the window is created, so that files it writes there land
    // in the temporary folder.
    QVERIFY(QDir::setCurrent(_folder.path()));
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    _panel = std::make_unique<NKClientMainPanel>();
}

void tst_ClientFuzz::cleanupTestCase()
{
    _peer.reset();
    _panel.reset();
    // Leaves the temporary folder before _folder removes it, as some platforms refuse to delete
    // the current directory.
    QDir::setCurrent(_previousFolder);
}

QTcpSocket* tst_ClientFuzz::connectClient()
{
    _peer.reset();
    _panel->serverSocket()->connectToServer(QStringLiteral("127.0.0.1"), QString::number(_server.serverPort()),
                                            QStringLiteral("<NegotiateConnection/>"));
    // The pending check comes first because a connection the event loop has already accepted would
    // leave waitForNewConnection() waiting for another one.
    if (!_server.hasPendingConnections() && !_server.waitForNewConnection(4000))
        return nullptr;
    _peer.reset(_server.nextPendingConnection());
    return _peer.get();
}

void tst_ClientFuzz::randomRepliesLeaveTheClientAnswering()
{
    NKTestFuzzer fuzzer(Seed);
    QElapsedTimer timer;
    timer.start();
    int connections = 0;
    int delivered = 0;
    connect(_panel->serverSocket(), &NKTcpClientSocket::requestArrived, this, [&delivered] { ++delivered; });
    for (int i = 0; i < Cases; ++i) {
        // A frame cut short would swallow the next ones: a few per connection.
        if (!_peer || i % 4 == 0 || _panel->serverSocket()->state() != QAbstractSocket::ConnectedState) {
            QVERIFY(connectClient());
            // Cases 0, 4, 8 and so on always reconnect, so 3000 cases make at least 750
            // connections.
            ++connections;
        }
        const QByteArray document = fuzzer.document(HonestReplies);
        // A message box would wait for a user.
        if (document.contains("MessageBox"))
            continue;
        _peer->write(fuzzer.frame(document));
        _peer->flush();
        // Both ends live in this thread: without a turn of the event loop the client would read
        // nothing.
        QTest::qWait(1);
    }
    QTest::qWait(100);
    qInfo() << Cases << "cases," << delivered << "documents delivered on" << connections << "connections in"
             << timer.elapsed() << "ms";
    // At least 751 documents must arrive, or the run would have tested little beyond the framing.
    QVERIFY(delivered > Cases / 4);

    // An honest login on a new connection.
    QVERIFY(connectClient());
    _peer->write(NKFrameCodec::encode(HonestReplies.at(1), 5));
    _peer->flush();
    QTRY_VERIFY(_panel->isLoggedIn());
    QCOMPARE(_panel->userKey(), QStringLiteral("7"));
    QVERIFY(_panel->hasReadAccess(QStringLiteral("FormX")));
    QCOMPARE(_panel->serverSocket()->state(), QAbstractSocket::ConnectedState);
}

QTEST_MAIN(tst_ClientFuzz)
#include "tst_clientfuzz.moc"
