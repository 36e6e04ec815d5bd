/*
 * Runs sample documents through NKProtocolTrace and checks both its verdict and its output. A data
 * table pairs documents with the answer expected from isConfidential. A second test swaps in a
 * message handler that fills the shared list, traces two documents and then searches the collected
 * lines.
 */
#include "NKProtocolTrace.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

Q_LOGGING_CATEGORY(lcTraceTest, "dolvan.test.trace", QtDebugMsg)

QStringList traced;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    traced << message;
}

} // namespace

// The protocol trace: which documents it writes out and which it only names,
// so that no password and no control key of an invoice authorization reaches
// a log.
class tst_NKProtocolTrace : public QObject
{
    Q_OBJECT

private slots:
    void confidentialDocuments_data();
    void confidentialDocuments();
    void controlKeyIsNeverWritten();
};

void tst_NKProtocolTrace::confidentialDocuments_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("confidential");
    QTest::newRow("authentication") << "<Authenticate><Password>x</Password></Authenticate>" << true;
    QTest::newRow("browse of a register")
        << "<ActionRequest><RuradaDBBrowse><Table>agnCompany</Table></RuradaDBBrowse></ActionRequest>"
        << false;
    QTest::newRow("save of an authorization")
        << "<ActionRequest><RuradaDBInsert ObjectName=\"FormAuthorizationControl\"><Table>"
           "txsAuthorizationControl</Table><Fields>pkyAuthorizationControl,fldControlKey</Fields>"
           "<Values>NULL|'k3y'</Values></RuradaDBInsert></ActionRequest>"
        << true;
    // The request name is the only mark in this answer: the key itself sits unlabelled among the
    // row values.
    QTest::newRow("authorization data answer")
        << "<CustomSelect><RequestName>SELAuthorizationControl</RequestName><Row>1|2|1|k3y</Row>"
           "</CustomSelect>"
        << true;
    // The object name gives nothing away here. Only the sender widget names an authorization, so
    // looking at the root tag and its attributes would miss it.
    QTest::newRow("look-up of an authorization")
        << "<RowData ObjectName=\"FormBillingSalesPlace\"><Row>1|2|k3y</Row><SenderWidget>"
           "xftAuthorizationControl</SenderWidget></RowData>"
        << true;
}

void tst_NKProtocolTrace::confidentialDocuments()
{
    QFETCH(QString, document);
    QTEST(NKProtocolTrace::isConfidential(document), "confidential");
}

void tst_NKProtocolTrace::controlKeyIsNeverWritten()
{
    traced.clear();
    // The list is filled through this handler, so it has to be in place before the first trace
    // call.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    NKProtocolTrace::trace(lcTraceTest(), "received",
                           "<CustomSelect><RequestName>SELAuthorizationControl</RequestName>"
                           "<Row>1|29040011007|1|s3cr3t-k3y</Row></CustomSelect>");
    NKProtocolTrace::trace(lcTraceTest(), "sent", "<ActionRequest><Ping/></ActionRequest>");
    // Restored before the checks, because a failing check returns at once and would leave the
    // recorder installed.
    qInstallMessageHandler(previous);
    // One message per document, withheld or not, which also makes the indexes below valid.
    QCOMPARE(traced.size(), 2);
    QVERIFY(!traced.at(0).contains("s3cr3t-k3y"));
    QVERIFY(traced.at(0).contains("CustomSelect"));
    QVERIFY(traced.at(1).contains("<Ping/>"));
}

QTEST_APPLESS_MAIN(tst_NKProtocolTrace)
#include "tst_nkprotocoltrace.moc"
