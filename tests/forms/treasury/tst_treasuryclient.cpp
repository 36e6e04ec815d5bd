/*
 * Runs the treasury forms in one logged-in client session and judges their work by what SQL reads
 * back afterwards. The session is entered and logged in before the tests and finished after them,
 * so both tests share its forms and records. A test first opens the forms that the tested one
 * needs, fills and accepts the form, waits until the new row can be read, and then compares
 * totals, balances and states. Amounts are compared as text made by printf('%g'), so 1550.0 reads
 * as 1550.
 */
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKDepositSteps.h"
#include "NKTestButtons.h"
#include "NKTreasuryTestSession.h"
#include "ScreenshotTestSupport.h"

#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"

#include <QDate>
#include <QLineEdit>
#include <QtTest>

namespace {

// Upper limit of the waits on forms and records. They poll, so a quick reply ends them early.
constexpr int waitMs = NKAccountingTestSession::ReplyTimeoutMs;

} // namespace

// The treasury in the whole client against the demo records the run command
// makes: the two checks in bolivianos received this month (350 and 1200 Bs)
// deposited today into the bank's account in bolivianos, whose balance is
// 15000 Bs, and the deposit annulled; an income into the administrator's
// box in La Paz (2500 Bs) and a transfer from it to his box in Santa Cruz
// (300 Bs), the balances following them.
class tst_TreasuryClient : public QObject
{
    Q_OBJECT

public:
    tst_TreasuryClient();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void depositsAndAnnulsTheDemoChecks();
    void movesCashBetweenTheDemoBoxes();

private:
    // Fills a new movement of today in bolivianos as the user would and
    // presses Accept; false when a field refused its value or nothing was
    // stored.
    bool saveMovement(NKComponentBase* movement, const QString& type, const QString& concept, const QString& total,
                      const QString& destiny = QString());
    // Gives the answer as text. The deposit test relies on MAX over a table without rows reading
    // as empty text.
    QString value(const QString& sql) const { return _session.value(sql).toString(); }

    NKAccountingTestSession _session;
};

tst_TreasuryClient::tst_TreasuryClient()
    : _session(NKTreasuryTestSession::formNames())
{
}

void tst_TreasuryClient::initTestCase()
{
    // The session must be entered before anyone can log in. A failure here makes Qt Test skip the
    // test functions.
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_TreasuryClient::cleanupTestCase()
{
    _session.finish();
}

void tst_TreasuryClient::depositsAndAnnulsTheDemoChecks()
{
    for (const char* asked : {"FormAccountingConfig", "FormSalesConfig", "FormExchangeRate", "FormCheck"})
        QVERIFY2(_session.open(QLatin1String(asked)), asked);
    NKComponentBase* deposit = _session.open(QStringLiteral("FormCheckDeposit"));
    // The lines' form is fetched by name after the deposit form is opened, not opened by itself.
    NKComponentBase* lines = _session.form(QStringLiteral("FormCheckDepositDetail"));
    QVERIFY(deposit && lines);
    // The checks are added to this form, so its start must be complete first.
    QVERIFY(QTest::qWaitFor([lines] { return lines->initPartComplete(); }, waitMs));
    QVERIFY(NKDepositSteps::startDeposit(deposit, "1", {"1", "2"}, "1", QDate::currentDate()));
    QVERIFY(NKDepositSteps::addCheck(lines, "1"));
    QVERIFY(NKDepositSteps::addCheck(lines, "2"));
    QWidget* window = _session.window(deposit);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("checkdepositclient.png")));

    QVERIFY(NKTestButtons::pressAccept(deposit));
    // Any key ends this wait, which therefore counts on the table having no deposit before Accept.
    QVERIFY(QTest::qWaitFor([this] { return !value("SELECT MAX(pkyCheckDeposit) FROM tryCheckDeposit").isEmpty(); },
                            waitMs));
    const QString key = value("SELECT MAX(pkyCheckDeposit) FROM tryCheckDeposit");
    // 350 + 1200 = 1550.
    QCOMPARE(value("SELECT printf('%g', fldTotal) FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key), QString("1550"));
    const QString entry = value("SELECT codAccountEntry FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key);
    // The entry must balance: account 1102 is debited 1550 and account 1107 credited 1550. The
    // inner query sorts by account so that the joined text has a fixed order.
    QCOMPARE(value("SELECT group_concat(line, ' ') FROM (SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                   "printf('%g', fldCredit) AS line FROM actAccountEntryDetail WHERE codAccountEntry = "
                   + entry + " ORDER BY codAccount)"),
             QString("1102|1550|0 1107|0|1550"));
    // 15000 + 1550 = 16550.
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("16550"));
    // Both checks go to status 2 with the deposit and must be back at 1 once it is annulled.
    QCOMPARE(value("SELECT group_concat(codStatus, ',') FROM tryCheck WHERE pkyCheck IN (1, 2)"), QString("2,2"));

    // The user opens the stored deposit and annuls it.
    QVERIFY(NKAccountingTestSession::reload(deposit));
    QVERIFY(NKAccountingTestSession::edit(deposit, key));
    QVERIFY(NKTreasuryTestSession::pressAnnul(deposit));
    // Annulling keeps the row and sets its sysEnabled to 0, so the wait looks at the flag and not
    // for a missing row.
    QVERIFY(QTest::qWaitFor(
        [&] { return value("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + key) == "0"; }, waitMs));
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("15000"));
    QCOMPARE(value("SELECT group_concat(codStatus, ',') FROM tryCheck WHERE pkyCheck IN (1, 2)"), QString("1,1"));
    // The accounting entry made by the deposit is switched off with it, not deleted.
    QCOMPARE(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
}

bool tst_TreasuryClient::saveMovement(NKComponentBase* movement, const QString& type, const QString& concept,
                                      const QString& total, const QString& destiny)
{
    if (!QMetaObject::invokeMethod(movement, "functionAddRecord"))
        return false;
    // Sets a combo to a key and waits until the choice lasts. The value is read about every 50 ms
    // and four matching reads in a row are needed, some 200 ms. If a late list changes the value
    // after two matches, the next pass sets the key again and counts from 0.
    const auto pick = [movement](const char* name, const QString& key) {
        auto* combo = movement->findChild<DKForeignComboField*>(name);
        // The concepts of a kind arrive after the kind is picked, and may
        // arrive again: the pick counts once it holds for a while.
        int held = 0;
        return combo && QTest::qWaitFor(
                            [combo, key, &held] {
                                if (combo->currentValue() != key) {
                                    combo->setCurrentValue(key);
                                    held = 0;
                                }
                                QTest::qWait(50);
                                held = combo->currentValue() == key ? held + 1 : 0;
                                return held >= 4;
                            },
                            waitMs);
    };
    auto* rate = movement->findChild<DKForeignTextField*>("xftExchangeRate");
    // The date goes in before the wait for the exchange rate, so that the rate is awaited with the
    // movement's date in place.
    movement->findChild<DKDateField*>("xdfDate")->setDate(QDate::currentDate());
    if (!QTest::qWaitFor([rate] { return rate->status() == DKForeignTextField::Valid; }, waitMs))
        return false;
    // The order matters: || stops at the first failure, and the concept is picked only after its
    // type has held.
    if (!pick("xfcCurrency", "1") || !pick("xfcType", type) || !pick("xfcTypeConcept", concept))
        return false;
    const QList<QPair<QString, QString>> boxes{{"xftPettyCash", "1"}, {"xftDestinyPettyCash", destiny}};
    for (const auto& box : boxes) {
        // An income has no destiny box, so its empty key is skipped and that field is left alone.
        if (box.second.isEmpty())
            continue;
        auto* field = movement->findChild<DKForeignTextField*>(box.first);
        field->setCurrentValue(box.second);
        // Setting the key from code is followed by an explicit validation, whose result is then
        // awaited.
        field->prepareForeignValidation();
        if (!QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; }, waitMs))
            return false;
    }
    auto* edit = movement->findChild<QLineEdit*>("xrfTotal");
    edit->clear();
    QTest::keyClicks(edit, total);
    // QLineEdit emits editingFinished on Enter or loss of focus, and typed keys cause neither, so
    // it is raised by hand.
    QMetaObject::invokeMethod(edit, "editingFinished");
    // Read before Accept: if it were read afterwards, a quickly stored movement would already be
    // counted and the wait would run out.
    const QString before = value("SELECT MAX(pkyPettyCashMovement) FROM ptcPettyCashMovement");
    if (!NKTestButtons::pressAccept(movement))
        return false;
    return QTest::qWaitFor(
        [&] { return value("SELECT MAX(pkyPettyCashMovement) FROM ptcPettyCashMovement") != before; }, waitMs);
}

void tst_TreasuryClient::movesCashBetweenTheDemoBoxes()
{
    for (const char* asked : {"FormAccountingConfig", "FormExchangeRate", "FormPettyCash", "FormPettyCashConfig",
                              "FormPettyCashDetail", "FormPettyCashMovementTypeConcept", "FormAccountEntry"})
        QVERIFY2(_session.open(QLatin1String(asked)), asked);
    NKComponentBase* movement = _session.open(QStringLiteral("FormPettyCashMovement"));
    QVERIFY(movement);
    // Balance of a box in currency 1. QString::arg replaces %1 and leaves '%g' for the SQL printf,
    // as no digit follows its percent sign.
    const auto balance = [this](const char* box) {
        return value(QString("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codPettyCash = %1 AND "
                             "codCurrency = 1")
                         .arg(box));
    };
    QCOMPARE(balance("1"), QString("2500"));
    // Income: 2500 + 150 = 2650.
    QVERIFY(saveMovement(movement, "1", "101", "150"));
    QCOMPARE(balance("1"), QString("2650"));
    // Transfer of 400: box 1 falls from 2650 to 2250 and box 2 rises from 300 to 700.
    QVERIFY(saveMovement(movement, "3", "301", "400", "2"));
    QCOMPARE(balance("1"), QString("2250"));
    QCOMPARE(balance("2"), QString("700"));
    // The register answers the balances as they now are.
    NKComponentBase* boxes = _session.form(QStringLiteral("FormPettyCash"));
    QVERIFY(boxes);
    // The balance is item 1 of the answered list. A shorter list would give 0 through value(1) and
    // fail the comparison instead of reading past its end.
    QCOMPARE(boxes->processRequestExec("Balance", QStringList{"2", "1"}).toStringList().value(1).toDouble(), 700.0);
    QWidget* window = _session.window(movement);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("pettycashclient.png")));
}

// Supplies main with an application object; the moc file is included below because the Q_OBJECT
// class is defined in this source.
QTEST_MAIN(tst_TreasuryClient)
#include "tst_treasuryclient.moc"
