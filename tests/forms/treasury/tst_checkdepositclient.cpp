/*
 * Takes one check deposit through its whole life in a logged-in client and compares the database
 * after each stage. The session is entered and logged in once; the single case then fills the
 * deposit with the shared steps, accepts it, checks what was stored, and annuls it. Results are
 * read by SQL, not from the widgets. The case needs the demo records as they start, with no
 * deposit stored, and the annulled deposit remains in its table afterwards.
 */
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKDepositSteps.h"
#include "NKTestButtons.h"
#include "NKTreasuryTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QtTest>

namespace {

constexpr int waitMs = NKAccountingTestSession::ReplyTimeoutMs;

} // namespace

// The check deposit in the whole client against the demo records the run
// command makes: the two checks in bolivianos received this month (350 and
// 1200 Bs) deposited today into the bank's account in bolivianos, whose
// balance is 15000 Bs, and the deposit annulled.
class tst_CheckDepositClient : public QObject
{
    Q_OBJECT

public:
    tst_CheckDepositClient();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void depositsAndAnnulsTheDemoChecks();

private:
    // Results are compared as text, so the queries format amounts with printf('%g'): 1550 reads
    // "1550", not "1550.0".
    QString value(const QString& sql) const { return _session.value(sql).toString(); }

    NKAccountingTestSession _session;
};

tst_CheckDepositClient::tst_CheckDepositClient()
    : _session(NKTreasuryTestSession::formNames())
{
}

void tst_CheckDepositClient::initTestCase()
{
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_CheckDepositClient::cleanupTestCase()
{
    _session.finish();
}

void tst_CheckDepositClient::depositsAndAnnulsTheDemoChecks()
{
    for (const char* asked : {"FormAccountingConfig", "FormSalesConfig", "FormExchangeRate", "FormCheck"})
        QVERIFY2(_session.open(QLatin1String(asked)), asked);
    NKComponentBase* deposit = _session.open(QStringLiteral("FormCheckDeposit"));
    NKComponentBase* lines = _session.form(QStringLiteral("FormCheckDepositDetail"));
    QVERIFY(deposit && lines);
    QVERIFY(QTest::qWaitFor([lines] { return lines->initPartComplete(); }, waitMs));
    // Bank 1 must list exactly accounts 1 and 2; account 1 without a given currency makes the step
    // expect currency 1.
    QVERIFY(NKDepositSteps::startDeposit(deposit, "1", {"1", "2"}, "1", QDate::currentDate()));
    QVERIFY(NKDepositSteps::addCheck(lines, "1"));
    QVERIFY(NKDepositSteps::addCheck(lines, "2"));
    QWidget* window = _session.window(deposit);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("checkdepositclient.png")));

    QVERIFY(NKTestButtons::pressAccept(deposit));
    // MAX over an empty table is null and reads as empty text, so the wait ends when the first
    // deposit is stored.
    QVERIFY(QTest::qWaitFor([this] { return !value("SELECT MAX(pkyCheckDeposit) FROM tryCheckDeposit").isEmpty(); },
                            waitMs));
    const QString key = value("SELECT MAX(pkyCheckDeposit) FROM tryCheckDeposit");
    // The two checks together: 350 + 1200 = 1550.
    QCOMPARE(value("SELECT printf('%g', fldTotal) FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key), QString("1550"));
    const QString entry = value("SELECT codAccountEntry FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key);
    // The inner query sorts by account before the lines are joined, which fixes the order of the
    // text: 1102 debited and 1107 credited by the same 1550.
    QCOMPARE(value("SELECT group_concat(line, ' ') FROM (SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                   "printf('%g', fldCredit) AS line FROM actAccountEntryDetail WHERE codAccountEntry = "
                   + entry + " ORDER BY codAccount)"),
             QString("1102|1550|0 1107|0|1550"));
    // 15000 + 1550.
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("16550"));
    // Both checks go to status 2 with the deposit and must be back at 1 once it is annulled.
    QCOMPARE(value("SELECT group_concat(codStatus, ',') FROM tryCheck WHERE pkyCheck IN (1, 2)"), QString("2,2"));

    // The user opens the stored deposit and annuls it.
    QVERIFY(NKAccountingTestSession::reload(deposit));
    QVERIFY(NKAccountingTestSession::edit(deposit, key));
    QVERIFY(NKTreasuryTestSession::pressAnnul(deposit));
    // pressAnnul() only presses the button, so the stored flag is awaited before the rest is
    // compared.
    QVERIFY(QTest::qWaitFor(
        [&] { return value("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key) == "0"; }, waitMs));
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("15000"));
    QCOMPARE(value("SELECT group_concat(codStatus, ',') FROM tryCheck WHERE pkyCheck IN (1, 2)"), QString("1,1"));
    // The entry is disabled, not deleted: a missing row would read as empty text instead of "0".
    QCOMPARE(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
}

QTEST_MAIN(tst_CheckDepositClient)
#include "tst_checkdepositclient.moc"
