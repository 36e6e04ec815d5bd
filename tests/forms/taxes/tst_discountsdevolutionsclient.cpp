/*
 * Makes one issued and one received discount note through the client's windows, then checks in the
 * database the note, its payable or receivable and its account entry. initTestCase() logs in once,
 * newNote() brings a note as far as a validated invoice, and each test function presses accept and
 * waits for the stored row before it queries further. Both functions write to the same database,
 * and issuedNoteOnTheDemo() has to run first, since it waits for the table to hold exactly one
 * note.
 */
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int ReplyTimeoutMs = NKAccountingTestSession::ReplyTimeoutMs;

// The forms a note reads and books into, besides the accounting ones.
const QStringList NoteForms = {
    "FormDiscountsDevolutions", "FormDiscountsDevolutionsDetail", "FormSalesLedger",
    "FormPurchasesLedger", "FormSalesInvoiceStatus", "FormPurchaseInvoiceType", "FormTaxesConfig",
    "FormAuthorizationControl", "FormBillingSalesPlace", "FormSalesPlace", "FormAccountsPayable",
    "FormAccountsPayableDetail", "FormAccountsReceivable", "FormAccountsPayableConcept",
    "FormAccountsReceivableConcept", "FormIncomeConcept", "FormRegionConfig", "FormCompany",
    "FormItem"};

} // namespace

// A discount note made in the whole client against the demo records the run
// command makes: the head office's invoice 1501 of the demo's first sales
// note, numbered from the notes authorization, booked with its payable and
// the reversal of the sale's entry.
class tst_DiscountsDevolutionsClient : public QObject
{
    Q_OBJECT

public:
    tst_DiscountsDevolutionsClient();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void issuedNoteOnTheDemo();
    void receivedNoteOnTheDemo();

private:
    // A new note of that kind with the demo's context and the invoice of
    // key 1 of its ledger, in the window on the desk.
    void newNote(bool received, NKComponentBase** note);

    NKAccountingTestSession _session;
};

tst_DiscountsDevolutionsClient::tst_DiscountsDevolutionsClient()
    : _session(NoteForms)
{
}

void tst_DiscountsDevolutionsClient::initTestCase()
{
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_DiscountsDevolutionsClient::cleanupTestCase()
{
    _session.finish();
}

// The note comes back through a pointer because QVERIFY and QCOMPARE need a function that returns
// void. A failed check leaves only this function, so callers ask currentTestFailed() before they
// go on with the note.
void tst_DiscountsDevolutionsClient::newNote(bool received, NKComponentBase** note)
{
    *note = _session.open("FormDiscountsDevolutions");
    QVERIFY(*note);
    // After a save the window shows the saved note: the user adds another.
    if ((*note)->componentCurrentAction() != NKComponentBase::Adding)
        QMetaObject::invokeMethod(*note, "functionAddRecord");
    // The result of invokeMethod() is not looked at, so this check is what shows that the form is
    // really adding.
    QCOMPARE((*note)->componentCurrentAction(), int(NKComponentBase::Adding));
    auto* kind = formField<QAbstractButton>(*note, "xbfIsReceived");
    // The button is clicked only when its state differs, since a click on one already in the
    // wanted state would switch it over. A click also emits clicked(), as it does for a user.
    if (kind->isChecked() != received)
        kind->click();
    auto* rate = formField<DKForeignTextField>(*note, "xftExchangeRate");
    // The rate is filled in without the test typing it. The wait keeps the fields below from being
    // set before it is there.
    QVERIFY(QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, ReplyTimeoutMs));
    // An issued note gets xftContext and then xftSalesLedger, a received one xftContext and then
    // xftPurchasesLedger, each with key 1. The validation ends some time after it is asked for, so
    // the status is polled, and the next field is set only once the one before is valid. The
    // field's name is the failure message, which tells the two rounds apart.
    for (const char* name : {"xftContext", received ? "xftPurchasesLedger" : "xftSalesLedger"}) {
        auto* field = formField<DKForeignTextField>(*note, name);
        field->setCurrentValue("1");
        field->prepareForeignValidation();
        QVERIFY2(QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; },
                                 ReplyTimeoutMs),
                 name);
    }
}

void tst_DiscountsDevolutionsClient::issuedNoteOnTheDemo()
{
    NKComponentBase* note = nullptr;
    newNote(false, &note);
    if (QTest::currentTestFailed())
        return;
    NKComponentBase* lines = _session.form("FormDiscountsDevolutionsDetail");
    QVERIFY(lines);
    // Nothing has been typed into the detail form, so its one row comes from choosing the invoice.
    QCOMPARE(lines->componentObjectModel()->rowCount(), 1);
    QWidget* window = _session.window(note);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, "discountsdevolutionsclient.png"));

    QVERIFY(NKTestButtons::pressAccept(note));
    // Accept returns before the note is stored, so the database is asked again until the row
    // appears.
    QVERIFY(QTest::qWaitFor([&] {
        return _session.value("SELECT COUNT(*) FROM txsDiscountsDevolutions").toInt() == 1;
    }, ReplyTimeoutMs));
    // The save's last answer opens the windows again.
    QVERIFY(QTest::qWaitFor([window] { return window->isEnabled(); }, ReplyTimeoutMs));
    QCOMPARE(_session.value("SELECT fldNumber || '|' || fldAuthorization FROM txsDiscountsDevolutions").toString(),
             QString("1|29040011008"));
    // The note above took number 1, which leaves 2 as the next one of authorization 2.
    QCOMPARE(_session.value("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                            "pkyAuthorizationControl = 2").toInt(), 2);
    // The join runs through the note's own codAccountPayable, so it also proves that the note
    // points to its payable. The document number ends in the note's number, 1, and %g prints the
    // total without trailing zeros: 125.00 becomes 125.
    QCOMPARE(_session.value("SELECT p.fldDocumentNumber || '|' || printf('%g', p.fldTotal) FROM "
                            "payAccountsPayable p JOIN txsDiscountsDevolutions n "
                            "ON n.codAccountPayable = p.pkyAccountsPayable").toString(),
             QString("DDS--1|125"));
    // The sale's credits reversed against the devolutions' account, balanced.
    const QString entry = _session.value("SELECT codAccountEntry FROM txsDiscountsDevolutions").toString();
    // Writes each line of the entry as account:debit:credit, in the account order of the inner
    // select, so one string holds the whole entry. The debits 14.38 and 110.62 add up to the
    // credit of 125.
    QCOMPARE(_session.value(QStringLiteral("SELECT group_concat(codAccount || ':' || printf('%g', fldDebit) "
                                           "|| ':' || printf('%g', fldCredit), ' ') FROM (SELECT * FROM "
                                           "actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY codAccount)")
                                .arg(entry)).toString(),
             QString("2101:0:125 2103:14.38:0 4101:110.62:0"));
}

void tst_DiscountsDevolutionsClient::receivedNoteOnTheDemo()
{
    NKComponentBase* note = nullptr;
    newNote(true, &note);
    if (QTest::currentTestFailed())
        return;
    // The supplier's invoice names no currency: the note is in bolivianos.
    QCOMPARE(formField<QComboBox>(note, "xfcCurrency")->currentText(), QString("Bolivianos"));
    // Number and authorization are typed for a received note, whereas the issued one got both
    // without typing.
    QTest::keyClicks(formField<QLineEdit>(note, "xrfNumber"), "301");
    QTest::keyClicks(formField<QLineEdit>(note, "xrfAuthorization"), "4004001");
    QVERIFY(NKTestButtons::pressAccept(note));
    // Looks for number 301 instead of counting the whole table, which already holds the issued
    // note when both functions run.
    QVERIFY(QTest::qWaitFor([&] {
        return _session.value("SELECT COUNT(*) FROM txsDiscountsDevolutions WHERE fldNumber = '301'").toInt() == 1;
    }, ReplyTimeoutMs));
    // A received note leads to a receivable where the issued one led to a payable. The last of the
    // three values is the key of the currency, 1.
    QCOMPARE(_session.value("SELECT r.fldDocumentNumber || '|' || printf('%g', r.fldTotal) || '|' || r.codCurrency "
                            "FROM colAccountsReceivable r JOIN txsDiscountsDevolutions n "
                            "ON n.codAccountReceivable = r.pkyAccountsReceivable").toString(),
             QString("DDS--301|1000|1"));
    const QString entry =
        _session.value("SELECT codAccountEntry FROM txsDiscountsDevolutions WHERE fldNumber = '301'").toString();
    // The sides are the other way round from the issued note: one debit of 1000 against the
    // credits 110.5 and 889.5, which add up to 1000.
    QCOMPARE(_session.value(QStringLiteral("SELECT group_concat(codAccount || ':' || printf('%g', fldDebit) "
                                           "|| ':' || printf('%g', fldCredit), ' ') FROM (SELECT * FROM "
                                           "actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY codAccount)")
                                .arg(entry)).toString(),
             QString("1103:1000:0 1105:0:110.5 4102:0:889.5"));
}

QTEST_MAIN(tst_DiscountsDevolutionsClient)
#include "tst_discountsdevolutionsclient.moc"
