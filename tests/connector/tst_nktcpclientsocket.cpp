/*
 * Drives NKTcpClientSocket against a real QTcpServer on the loopback address, both in one thread.
 * Each test gets a fresh server and client from init, and connectClient joins them and hands back
 * a Peer that reads and writes raw frames. What the client sends is read through Peer::nextFrame,
 * and what it receives is counted by a spy on requestArrived. The negotiation document heads each
 * connection, so a test that inspects later frames has to read that one first. Waiting must run
 * the event loop, since neither socket would progress otherwise.
 */
#include "NKDocumentBounds.h"
#include "NKFrameCodec.h"
#include "NKFrameReader.h"
#include "NKTcpClientSocket.h"

#include <QDataStream>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtEndian>
#include <QtTest>

namespace {

// The server side of one connection, reading frames as the server does.
class Peer
{
public:
    // The socket is borrowed: it belongs to the server that accepted it and dies with it in
    // cleanup. It is null if no connection came.
    explicit Peer(QTcpSocket* socket) : m_socket(socket) {}

    QTcpSocket* socket() const { return m_socket; }

    // Waits for the next frame and answers its raw payload and document.
    bool nextFrame(QByteArray* payload, QByteArray* document, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (m_socket->bytesAvailable() >= NKFrameCodec::HeaderSize) {
                // Peeking leaves the bytes in the socket, so a frame that is still incomplete is
                // simply looked at again on the next round. The 4 extra bytes are the length word
                // after the header, which may not have arrived yet.
                const QByteArray head = m_socket->peek(NKFrameCodec::HeaderSize + 4);
                if (head.size() == NKFrameCodec::HeaderSize + 4) {
                    QDataStream in(head);
                    qint64 count = 0;
                    quint32 length = 0;
                    in >> count >> length;
                    // The count covers the length word and the payload. A payload of 30 bytes has
                    // length 30 and count 34, so the frame is whole once HeaderSize + 34 bytes are
                    // there.
                    if (m_socket->bytesAvailable() >= NKFrameCodec::HeaderSize + count) {
                        // Drops the count and the length word; exactly the payload is read next,
                        // which leaves the socket at the start of the following frame.
                        m_socket->read(NKFrameCodec::HeaderSize + 4);
                        *payload = m_socket->read(length);
                        *document = qUncompress(*payload);
                        return true;
                    }
                }
            }
            // Sleeps while running the event loop, which lets the client's socket in this same
            // thread send its data.
            QTest::qWait(10);
        }
        return false;
    }

    void send(const QByteArray& bytes)
    {
        m_socket->write(bytes);
        // Hands the bytes to the system now rather than in a later turn of the loop, so that
        // separate calls are not gathered into one write.
        m_socket->flush();
    }

private:
    QTcpSocket* m_socket;
};

// The password in it is one of the secrets the trace test searches the log for.
const QString negotiation = QStringLiteral("<NegotiateConnection><CompanyPassword>s3cret</CompanyPassword></NegotiateConnection>");

} // namespace

class tst_NKTcpClientSocket : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void negotiationIsTheFirstDocumentAtLevelThree();
    void documentsAreSentAtTheConfiguredLevel_data();
    void documentsAreSentAtTheConfiguredLevel();
    void documentsOfATurnGoAsTheLoopWaits_data();
    void documentsOfATurnGoAsTheLoopWaits();
    void twoFramesInOneReadArriveInOrder();
    void aFrameByteByByteArrivesOnce();
    void emptyAndAccentedDocumentsArriveUnchanged();
    void nonNumericPortSendsNothing();
    void reconnectClosesTheFirstConnection();
    void implausibleFrameClosesTheConnection_data();
    void implausibleFrameClosesTheConnection();
    void frameInflatingOtherThanAnnouncedClosesTheConnection_data();
    void frameInflatingOtherThanAnnouncedClosesTheConnection();
    void aTagWithTooManyAttributesClosesTheConnection_data();
    void aTagWithTooManyAttributesClosesTheConnection();
    void aDocumentTypeClosesTheConnection();
    void traceWithholdsPasswordDocuments();

private:
    Peer connectClient();

    QTcpServer* m_server = nullptr;
    NKTcpClientSocket* m_client = nullptr;
};

void tst_NKTcpClientSocket::init()
{
    // Listening without a port lets the system pick a free one, which connectClient asks for with
    // serverPort.
    m_server = new QTcpServer(this);
    QVERIFY(m_server->listen(QHostAddress::LocalHost));
    m_client = new NKTcpClientSocket(this);
}

void tst_NKTcpClientSocket::cleanup()
{
    // The client goes first, while the server and the sockets it accepted still exist.
    delete m_client;
    delete m_server;
}

// Connects the client with the negotiation document and takes the server's end of that connection.
// QVERIFY cannot be used in a function that returns a value, so a failed connection shows only as
// a null socket, for the caller to check.
Peer tst_NKTcpClientSocket::connectClient()
{
    m_client->connectToServer(QStringLiteral("127.0.0.1"), QString::number(m_server->serverPort()), negotiation);
    // The connection may have been accepted already, and waiting would then be for another one.
    if (!m_server->hasPendingConnections())
        m_server->waitForNewConnection(4000);
    return Peer(m_server->nextPendingConnection());
}

void tst_NKTcpClientSocket::negotiationIsTheFirstDocumentAtLevelThree()
{
    Peer peer = connectClient();
    QVERIFY(peer.socket());
    // Checked with no wait in between, so the client must be connected by the time connectToServer
    // has returned.
    QCOMPARE(m_client->state(), QAbstractSocket::ConnectedState);
    QByteArray payload, document;
    QVERIFY(peer.nextFrame(&payload, &document));
    QCOMPARE(document, negotiation.toUtf8());
    // Comparing the compressed bytes, not just the text, is what proves the level used.
    QCOMPARE(payload, qCompress(negotiation.toUtf8(), 3));
}

void tst_NKTcpClientSocket::documentsAreSentAtTheConfiguredLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("stored") << 0;
    QTest::newRow("best") << 9;
    // A level outside zlib's range must not break sending: the expected bytes are made with what
    // normalizedLevel turns 77 into.
    QTest::newRow("configured nonsense") << 77;
}

void tst_NKTcpClientSocket::documentsAreSentAtTheConfiguredLevel()
{
    QFETCH(int, level);
    Peer peer = connectClient();
    QByteArray payload, document;
    // Takes the negotiation out of the way, so the next frame is the request.
    QVERIFY(peer.nextFrame(&payload, &document));

    const QString request = QStringLiteral("<ActionRequest><RuradaDBBrowse ObjectName=\"FormPerson\"/></ActionRequest>").repeated(20);
    m_client->writeData(request, level);
    QVERIFY(peer.nextFrame(&payload, &document));
    QCOMPARE(QString::fromUtf8(document), request);
    QCOMPARE(payload, qCompress(request.toUtf8(), NKFrameCodec::normalizedLevel(level)));
}

void tst_NKTcpClientSocket::documentsOfATurnGoAsTheLoopWaits_data()
{
    QTest::addColumn<bool>("confidential");
    QTest::newRow("requests") << false;
    QTest::newRow("requests with a secret") << true;
}

// The documents written in one turn go to the system together, before the
// loop's next turn handles anything: the loop takes no turn of its own to
// find the socket writable. The peer gets the frames' bytes, nothing more.
void tst_NKTcpClientSocket::documentsOfATurnGoAsTheLoopWaits()
{
    QFETCH(bool, confidential);
    Peer peer = connectClient();
    QByteArray payload, document;
    QVERIFY(peer.nextFrame(&payload, &document));

    const QStringList requests = {
        QStringLiteral("<ActionRequest><RuradaDBSearch ObjectName=\"FormItem\"><Key>1001</Key>"
                       "</RuradaDBSearch></ActionRequest>"),
        QStringLiteral("<ActionRequest><RuradaDBSelect ObjectName=\"FormPriceListDetail\">"
                       "<RequestNumber>7</RequestNumber></RuradaDBSelect></ActionRequest>")};
    QByteArray frames;
    for (const QString& request : requests) {
        if (confidential)
            m_client->writeConfidentialData(request, 5);
        else
            m_client->writeData(request, 5);
        // Builds the expected bytes with the codec itself, one frame after the other, in the order
        // of the writes.
        frames += NKFrameCodec::encode(request.toUtf8(), 5);
    }
    // Nothing has run the loop since the writes, so both frames must still be waiting in full. The
    // negotiation no longer counts, because the peer has read it.
    QCOMPARE(m_client->bytesToWrite(), qint64(frames.size()));
    QSignalSpy written(m_client, &QIODevice::bytesWritten);
    // The value -1 tells a timer that never fired from one that found nothing left to send.
    qint64 unsentInTheNextTurn = -1;
    QTimer::singleShot(0, this, [&] { unsentInTheNextTurn = m_client->bytesToWrite(); });
    // Runs a single pass of the loop. The timer is due at once, so its reading shows what was
    // unsent when that turn handled its first events.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCOMPARE(unsentInTheNextTurn, 0);
    // One signal carrying the size of both frames means they went out in one write, not two.
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toLongLong(), qint64(frames.size()));
    QByteArray received;
    // The expression is evaluated again on each retry, so pieces that arrive separately add up in
    // the buffer.
    QTRY_VERIFY((received += peer.socket()->readAll()).size() >= frames.size());
    QCOMPARE(received, frames);
}

void tst_NKTcpClientSocket::twoFramesInOneReadArriveInOrder()
{
    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    // Joined into one write, so that the client can find both frames in a single read. The
    // differing levels show that a reader need not know how a frame was compressed.
    peer.send(NKFrameCodec::encode("<First/>", 3) + NKFrameCodec::encode("<Second/>", 0));
    QTRY_COMPARE(arrived.count(), 2);
    QCOMPARE(arrived.at(0).at(0).toString(), QStringLiteral("<First/>"));
    QCOMPARE(arrived.at(1).at(0).toString(), QStringLiteral("<Second/>"));
}

void tst_NKTcpClientSocket::aFrameByteByByteArrivesOnce()
{
    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    const QByteArray frame = NKFrameCodec::encode("<ActionRequest Status=\"1\"/>", 3);
    for (int i = 0; i < frame.size(); ++i) {
        peer.send(frame.mid(i, 1));
        QTest::qWait(2);
        // Checked after each byte but the last: no incomplete frame may be announced, whether it
        // breaks off in the header, the length or the payload.
        if (i + 1 < frame.size())
            QCOMPARE(arrived.count(), 0);
    }
    QTRY_COMPARE(arrived.count(), 1);
    // Leaves time for a wrong second announcement of the same frame to show up.
    QTest::qWait(50);
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(arrived.at(0).at(0).toString(), QStringLiteral("<ActionRequest Status=\"1\"/>"));
}

void tst_NKTcpClientSocket::emptyAndAccentedDocumentsArriveUnchanged()
{
    Peer peer = connectClient();
    // These letters take two bytes in UTF-8 and the euro sign three, so a length counted in
    // characters would cut the document short.
    const QString accented = QStringLiteral("<LogMessage>Año de gestión: ñandú, canción, €</LogMessage>");
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    // An empty document is still a frame and must give its own signal, ahead of the next one.
    peer.send(NKFrameCodec::encode(QByteArray(), 5));
    peer.send(NKFrameCodec::encode(accented.toUtf8(), 5));
    QTRY_COMPARE(arrived.count(), 2);
    QCOMPARE(arrived.at(0).at(0).toString(), QString());
    QCOMPARE(arrived.at(1).at(0).toString(), accented);

    QByteArray payload, document;
    // The negotiation is still unread on this side and comes before the document written below.
    QVERIFY(peer.nextFrame(&payload, &document));
    m_client->writeData(accented, 5);
    QVERIFY(peer.nextFrame(&payload, &document));
    QCOMPARE(QString::fromUtf8(document), accented);
}

void tst_NKTcpClientSocket::nonNumericPortSendsNothing()
{
    m_client->connectToServer(QStringLiteral("127.0.0.1"), QStringLiteral("sesenta"), negotiation);
    QCOMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    // Waiting for a connection that must not come: the 200 ms pass in full when the test succeeds.
    QVERIFY(!m_server->waitForNewConnection(200));
}

void tst_NKTcpClientSocket::reconnectClosesTheFirstConnection()
{
    Peer first = connectClient();
    QByteArray payload, document;
    QVERIFY(first.nextFrame(&payload, &document));

    Peer second = connectClient();
    QVERIFY(second.socket());
    // The peer of the first connection sees it closed, though only the client was told to connect
    // anew.
    QTRY_COMPARE(first.socket()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(second.nextFrame(&payload, &document));
    QCOMPARE(document, negotiation.toUtf8());
}

void tst_NKTcpClientSocket::implausibleFrameClosesTheConnection_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<quint32>("length");
    QTest::newRow("negative count") << qint64(-1) << quint32(0);
    // The cast comes before the multiplication, which is then done in 64 bits and cannot overflow
    // an int.
    QTest::newRow("oversize count") << qint64(NKFrameCodec::MaxPayloadSize) * 4 << quint32(0);
    // A length of 3 calls for a count of 7, since the count includes the 4 bytes of the length
    // word.
    QTest::newRow("inconsistent length") << qint64(20) << quint32(3);
}

void tst_NKTcpClientSocket::implausibleFrameClosesTheConnection()
{
    QFETCH(qint64, count);
    QFETCH(quint32, length);
    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    QByteArray bad;
    QDataStream out(&bad, QIODevice::WriteOnly);
    out << count << length;
    // With the length word these 16 bytes make up the 20 announced in the last row, so that frame
    // is complete and fails on its length alone. The oversize one never completes: the client has
    // to refuse it from the count, not wait for the rest.
    bad.append(QByteArray(16, 'z'));
    peer.send(bad);
    QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(arrived.count(), 0);
    QTRY_COMPARE(peer.socket()->state(), QAbstractSocket::UnconnectedState);
}

void tst_NKTcpClientSocket::frameInflatingOtherThanAnnouncedClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<quint32>("announced");
    QTest::addColumn<QString>("logged");
    QTest::newRow("64 MiB announced as 1 KB") << QByteArray(64 * 1024 * 1024, 'x') << quint32(1024)
                                              << QStringLiteral("inflates beyond the 1024 bytes it announces");
    QTest::newRow("shorter than announced") << QByteArray("<Status>1</Status>") << quint32(4096)
                                            << QStringLiteral("fewer than the 4096 it announces");
}

void tst_NKTcpClientSocket::frameInflatingOtherThanAnnouncedClosesTheConnection()
{
    QFETCH(QByteArray, document);
    QFETCH(quint32, announced);
    QFETCH(QString, logged);
    QByteArray payload = qCompress(document, 9);
    // The first four bytes qCompress writes are the inflated size, big-endian. Overwriting them
    // makes the payload lie about its size while the compressed data stays intact.
    qToBigEndian(announced, payload.data());
    QByteArray frame;
    // Streaming a QByteArray writes its 32-bit length before the bytes, hence the 4 added to the
    // count.
    QDataStream(&frame, QIODevice::WriteOnly) << qint64(payload.size() + 4) << payload;

    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("closing the connection: .*") + logged));
    // The good frame behind the bad one must be dropped too: once the stream is refused, nothing
    // after it is read.
    peer.send(frame + NKFrameCodec::encode("<AfterTheBomb/>", 3));
    QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(arrived.count(), 0);

    // The client connects again and reads the next honest frame.
    Peer next = connectClient();
    QVERIFY(next.socket());
    next.send(NKFrameCodec::encode("<Honest/>", 3));
    // The spy has watched since the first connection, so a count of 1 also shows that nothing left
    // over from it was delivered late.
    QTRY_COMPARE(arrived.count(), 1);
    QCOMPARE(arrived.at(0).at(0).toString(), QStringLiteral("<Honest/>"));
}

void tst_NKTcpClientSocket::aTagWithTooManyAttributesClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("a tag alone") << QByteArray();
    // Quotes that open no value: the tag after them is counted all the same.
    QTest::newRow("after a quote in a comment") << QByteArray("<!-- \" -->");
    QTest::newRow("after a quote in a processing instruction") << QByteArray("<?pi '?>");
    // Here the tag follows a finished root element. The document is expected to arrive all the
    // same, so the check on attributes does not depend on it being well formed.
    QTest::newRow("after a quote in a CDATA section") << QByteArray("<Reply><![CDATA[ \" ]]></Reply>");
}

// A reply with 100,000 attributes in one tag is refused at once, not read
// for minutes, wherever it hides; a tag with a few hundred is read.
void tst_NKTcpClientSocket::aTagWithTooManyAttributesClosesTheConnection()
{
    QFETCH(QByteArray, before);
    // Builds one tag; for 2 it gives <ActionRequest a0='=' a1='='/>. The equals sign inside each
    // value is deliberate: counting those as well would double the number and refuse the tag that
    // is just within the limit.
    const auto tag = [](int attributes) -> QByteArray {
        QByteArray document = "<ActionRequest";
        for (int i = 0; i < attributes; ++i)
            document += " a" + QByteArray::number(i) + "='='";
        return document + "/>";
    };
    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    // Exactly the maximum must pass, which pins the limit as inclusive.
    peer.send(NKFrameCodec::encode(before + tag(NKDocumentBounds::MaxAttributes), 6));
    QTRY_COMPARE(arrived.count(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("closing the connection: .*attributes")));
    QElapsedTimer timer;
    timer.start();
    peer.send(NKFrameCodec::encode(before + tag(100000), 6) + NKFrameCodec::encode("<After/>", 3));
    QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    // Stricter than the wait above, which would accept a slower refusal.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    // Still the one from the permitted tag: neither the huge tag nor the frame after it was
    // delivered.
    QCOMPARE(arrived.count(), 1);
}

// A document type may give every tag of a reply its attributes, which the
// reader would add one by one: the protocol has none, and a reply with one
// is refused unread.
void tst_NKTcpClientSocket::aDocumentTypeClosesTheConnection()
{
    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    QByteArray declared = "<!DOCTYPE Reply [<!ATTLIST Reply";
    for (int i = 0; i < 30000; ++i)
        declared += " a" + QByteArray::number(i) + " CDATA 'x'";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("closing the connection: .*attributes")));
    // Closes the attribute list and the document type. The tag that follows carries no attribute
    // itself, so counting in tags alone would let the reply through.
    peer.send(NKFrameCodec::encode(declared + ">]><Reply/>", 6) + NKFrameCodec::encode("<After/>", 3));
    QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(arrived.count(), 0);
}

namespace {
QStringList traced;
void collectTrace(QtMsgType, const QMessageLogContext&, const QString& message)
{
    traced << message;
}
} // namespace

void tst_NKTcpClientSocket::traceWithholdsPasswordDocuments()
{
    // Turns the connector's debug output on; without it the searches for secrets would pass on an
    // empty log.
    QLoggingCategory::setFilterRules(QStringLiteral("dolvan.connector.debug=true"));
    traced.clear();
    // Installed before connecting, so that the negotiation and its password are covered as well.
    const QtMessageHandler previous = qInstallMessageHandler(collectTrace);

    Peer peer = connectClient();
    QSignalSpy arrived(m_client, &NKTcpClientSocket::requestArrived);
    // The XML declaration in front means the document cannot be recognised by its very first tag.
    m_client->writeData(QStringLiteral("<?xml version=\"1.0\"?><Authenticate><Password>hunter2</Password></Authenticate>"), 3);
    m_client->writeData(QStringLiteral("<ActionRequest>visible</ActionRequest>"), 3);
    // The same rule for the receiving side, with a token in place of a password.
    peer.send(NKFrameCodec::encode("<Authenticate><UserKey>7</UserKey><Token>zz-secret</Token></Authenticate>", 3));
    QTRY_COMPARE(arrived.count(), 1);

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    const QString all = traced.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QLatin1String("s3cret")));
    QVERIFY(!all.contains(QLatin1String("hunter2")));
    QVERIFY(!all.contains(QLatin1String("zz-secret")));
    // Proves that tracing was really on and that an ordinary document is written out whole.
    QVERIFY(all.contains(QLatin1String("<ActionRequest>visible</ActionRequest>")));
}

QTEST_GUILESS_MAIN(tst_NKTcpClientSocket)
#include "tst_nktcpclientsocket.moc"
