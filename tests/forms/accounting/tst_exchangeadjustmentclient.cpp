/*
 * Opens the adjustment form in a logged-in client, checks the period and rate it proposes, accepts
 * it unchanged and follows the result into the database. The form's replies arrive asynchronously,
 * so the rate must be waited for before accepting, and the stored entry before reading it. The
 * entry's key, read from the adjustment's record, then leads to the entry's document number and
 * lines.
 */
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKProcessSteps.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QtTest>

// The exchange-rate adjustment in the whole client against the demo records
// the run command makes: the dollar receivable, payable and bank deposit of
// this month, booked at 6.86 Bs, revalued at the demo's 6.96 Bs.
class tst_ExchangeAdjustmentClient : public QObject
{
    Q_OBJECT

public:
    tst_ExchangeAdjustmentClient();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void adjustsTheDemoMonth();

private:
    NKAccountingTestSession _session;
};

// The session is given its forms when it is built: the adjustment itself and those it reads, from
// the list the process tests share.
tst_ExchangeAdjustmentClient::tst_ExchangeAdjustmentClient()
    : _session(QStringList{"FormExchangeRateAdjustment"} + NKProcessSteps::exchangeAdjustmentForms())
{
}

void tst_ExchangeAdjustmentClient::initTestCase()
{
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_ExchangeAdjustmentClient::cleanupTestCase()
{
    _session.finish();
}

void tst_ExchangeAdjustmentClient::adjustsTheDemoMonth()
{
    NKComponentBase* adjustment = _session.open("FormExchangeRateAdjustment");
    QVERIFY(adjustment);
    QCOMPARE(adjustment->componentCurrentAction(), int(NKComponentBase::Adding));
    // The current month up to today, at the demo's exchange-rate sheet.
    const QDate today = QDate::currentDate();
    QCOMPARE(formField<DKDateField>(adjustment, "xdfStartDate")->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(formField<DKDateField>(adjustment, "xdfEndDate")->date(), today);
    auto* rate = formField<DKForeignTextField>(adjustment, "xftExchangeRate");
    QVERIFY(QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1"); },
                            NKAccountingTestSession::ReplyTimeoutMs));

    QVERIFY(NKTestButtons::pressAccept(adjustment));
    // The adjustment counts as done once its record names an entry; no record, or one without an
    // entry, keeps the wait going.
    QVERIFY(QTest::qWaitFor([&] {
        return !_session.value("SELECT codAccountEntry FROM actExchangeRateAdjustment").toString().isEmpty();
    }, NKAccountingTestSession::ReplyTimeoutMs));
    QWidget* window = _session.window(adjustment);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, "exchangeadjustmentclient.png"));

    const QString entry = _session.value("SELECT codAccountEntry FROM actExchangeRateAdjustment").toString();
    QCOMPARE(_session.value("SELECT fldDocumentNumber FROM actAccountEntry WHERE pkyAccountEntry = " + entry).toString(),
             "ERA--" + today.toString("yyyy-MM-dd"));
    // Banks +20, receivables +100, payables -50, and 70 on the exchange
    // difference.
    QCOMPARE(_session
                 .value("SELECT group_concat(line, ' ') FROM (SELECT codAccount || '|' || printf('%g', fldDebit) || "
                        "'|' || printf('%g', fldCredit) AS line FROM actAccountEntryDetail WHERE codAccountEntry = "
                        + entry + " ORDER BY codAccount)")
                 .toString(),
             QStringLiteral("1102|20|0 1103|100|0 2101|0|50 5202|0|70"));
}

QTEST_MAIN(tst_ExchangeAdjustmentClient)
#include "tst_exchangeadjustmentclient.moc"
