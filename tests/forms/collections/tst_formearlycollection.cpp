/*
 * Drives one customer-advance form through its screen, checks, requests, save and annulment, and
 * reads the outcome back with SQL. One session and one form instance serve the whole run, so rows,
 * balances and configuration left by one test are there for the next. Tests that enter an advance
 * go through startAdvance, or startWay on top of it, then press Accept and compare the request
 * that was sent with the rows that were stored. Annulment tests start from fixture advances known
 * by their keys. Tests that change shared state, such as the threshold, the bank tax or the access
 * list, put it back before they end.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKCollectionsTestSession.h"
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Used both as the name the session opens the form by and as the key of its access list; the SQL
// texts spell the same name out, because stored records carry it in fldParentComponent.
const QString earlyForm = QStringLiteral("FormEarlyCollection");
// The month in which saves are accepted. The April date in checksBeforeSaving_data falls in a
// closed one, so moving this date also moves the expected texts "2021-03-15".
const QDate marchDate(2021, 3, 15);
// Upper limit in milliseconds for the waits inside the helpers. They return false when it runs
// out, and the calling test then fails on its QVERIFY.
constexpr int waitMs = 10000;

} // namespace

// The early collection against the stand-in server over real TCP: its
// identity and screen, the bank widgets its way asks for, the banking
// fields that follow the treasury's threshold, the checks that hold a save,
// the named requests other forms send it, its save: the advance with its
// payable, the record of its way, its entry and the bank tax in one
// request, each record once however often Accept is pressed, and the
// annulment of stored advances with the records their saves generated.
class tst_FormEarlyCollection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, init before each test and each data
    // row, and cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Tests run in the order they are declared here, and what they store stays. A test moved up or
    // down may therefore meet other bank or petty-cash balances than it does now.
    void describesItself();
    void newAdvanceScreen();
    void bankFieldsFollowTheWay_data();
    void bankFieldsFollowTheWay();
    void bankingFollowsTheThreshold_data();
    void bankingFollowsTheThreshold();
    void storedAdvanceIsReadOnly();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void bankAccountInAnotherCurrency();
    void columnNames_data();
    void columnNames();
    void requestsAnswer();
    void eachWaySavesItsRecords_data();
    void eachWaySavesItsRecords();
    void dollarsIntoTheBankBearTheBankTax_data();
    void dollarsIntoTheBankBearTheBankTax();
    void retriedSaveLandsOnce_data();
    void retriedSaveLandsOnce();
    void generatedRecordsRefused_data();
    void generatedRecordsRefused();
    void annulsItsOwnRecords_data();
    // Annuls fixture advances 71 to 74 for good and needs 75 in force throughout;
    // annulmentNeedsTheRight, further down, relies on 75 as well.
    void annulsItsOwnRecords();
    void annulmentsRefused_data();
    void annulmentsRefused();
    void originAnnulsWhatItGenerated();
    void annulmentNeedsTheRight();

private:
    // findChild matches the object name and the type together and gives null when no child fits
    // both. Widget must therefore be the child's class or a base of it: xrfBankDetail is fetched
    // as QLineEdit to be filled and as DKRegularField to ask nullAllowed.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new advance dated in March 2021 in bolivianos, in context 1; false
    // when the form did not start one or a field did not take its value.
    bool startAdvance();
    // Stores the threshold, has the treasury form load it again and waits until that form answers
    // with the new number. False when the refresh fails or the answer does not arrive in time.
    bool setBankingThreshold(const QString& threshold);
    // A new advance of 100 by the way, of the beneficiary in
    // beneficiaryField, with the advances' payables concept; a bank
    // movement into bank 1's account (1 in dollars, 2 in bolivianos), a
    // check drawn on bank 1's account number as typed.
    bool startWay(const QString& way, const QString& number, const char* beneficiaryField, const QString& beneficiary,
                  const QString& currency = "1", const QString& bankAccount = QString());
    // The key of the advance stored under that number.
    QString storedKey(const QString& number) const
    {
        // The number is joined into the SQL text, so it must hold no single quote. Callers check
        // the key for empty before they use it in further queries.
        return value("SELECT pkyEarlyCollection FROM payEarlyCollection WHERE fldDocumentNumber = '" + number + "'");
    }
    QString value(const QString& sql) const { return _session->storedValue(sql); }
    // All the texts of the host, whatever their kind; warnings narrows the check to the messages
    // logged as warnings.
    QStringList log() const { return _session->host().logTexts(); }
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }
    // Gives the first row, or an empty string when there is none, because QStringList::value
    // accepts an index past the end.
    QString stored(const QString& sql) const { return _session->rows(sql).value(0); }
    // Whether the advance and the payable, payable line and entry it links
    // are in force: one "1" or "0" each, in that order.
    QStringList inForce(const QString& advance) const;

    // Owned here and released in cleanupTestCase.
    std::unique_ptr<NKCollectionsTestSession> _session;
    // Obtained from the session and not deleted here. It must not be used once the session is
    // gone.
    NKComponentBase* _form = nullptr;
};

// Any failure here stops the run before the first test, since each test needs the session and the
// form.
void tst_FormEarlyCollection::initTestCase()
{
    // The session is given the forms it has to know first, and then the directories with the
    // modules of this group of tests.
    _session = std::make_unique<NKCollectionsTestSession>(
        QStringList{earlyForm, "FormBankDetail"} + NKCollectionsTestSession::savingForms(),
        QStringList{"tests/forms/collections/collectionmodules", "tests/forms/collections/earlymodules"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _session->host().setUserKey("1");
    // The configuration, catalogue and record forms are opened before the advance itself. Some are
    // fetched or refreshed by name later on, such as FormTreasuryConfig, FormSalesConfig and
    // FormAccountsPayable. FormPettyCashMovement is not in this list; annulsItsOwnRecords opens it
    // for itself.
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormCurrency", "FormPaymentRoute", "FormAccountsPayableConcept", "FormBank",
                             "FormAccountsPayable", "FormCheck", "FormPettyCashConfig", "FormSalesConfig",
                             "FormAccountsReceivableConcept", "FormExpensesConcept", "FormPayment"})
        QVERIFY2(_session->open(name), name);
    // The only instance the tests use. A test that leaves an advance half typed hands it to the
    // next one, hence the discard at the end of many tests.
    _form = _session->open(earlyForm);
    QVERIFY(_form);
}

void tst_FormEarlyCollection::init()
{
    // Checks on logged texts and sent requests count on starting from nothing in each data row.
    // Stored rows are not touched: annulsItsOwnRecords makes the same call between loading an
    // advance and annulling it, and still reads its row afterwards.
    _session->clearRecords();
}

void tst_FormEarlyCollection::cleanupTestCase()
{
    _session.reset();
}

// Uses the form's own command to begin, then fills what a save needs besides the beneficiary,
// concept and total. The rate has to arrive before the rest is typed.
bool tst_FormEarlyCollection::startAdvance()
{
    // A failed QVERIFY leaves its test at once and skips the discard at its end. Dropping the open
    // advance here keeps that failure from spreading to the next test.
    if (_form->componentCurrentAction() == NKComponentBase::Adding)
        NKFormTestSession::discard(_form);
    // invokeMethod only tells that the slot was found and called, so the form's action is asked
    // too, to know that an advance was really begun.
    if (!QMetaObject::invokeMethod(_form, "functionAddRecord")
        || _form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    // The rate is looked up for the date, and its answer comes through the event loop. Going on
    // without it would let a save meet an empty rate.
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    field<DKDateField>("xdfDate")->setDate(marchDate);
    if (!QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, waitMs))
        return false;
    // Currency 1 is the boliviano and 2 the dollar. startWay may replace this choice and the
    // number afterwards.
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    field<QLineEdit>("xrfDocumentNumber")->setText("ANT-1");
    return NKFormTestSession::typeKey(_form, "xftContext", "1");
}

// The wait is on the form's answer and not on the table, because the advance asks the treasury
// form and would otherwise still compare with the former threshold.
bool tst_FormEarlyCollection::setBankingThreshold(const QString& threshold)
{
    // The text goes into the statement without quotes, so it has to be a plain number such as
    // "1000".
    _session->rows(QStringLiteral("UPDATE tryTreasuryConfig SET fldBankingThreshold = %1").arg(threshold));
    if (!_session->refresh(QStringLiteral("FormTreasuryConfig")))
        return false;
    NKComponentBase* treasury = _session->form(QStringLiteral("FormTreasuryConfig"));
    // Both sides are compared as numbers, so "1000" and an answer of 1000.00 count as equal. A
    // treasury form that was not found gives false here instead of being called.
    return treasury
        && QTest::qWaitFor(
            [treasury, threshold] {
                return treasury->processRequestExec("BankingThreshold", QVariant()).toDouble() == threshold.toDouble();
            },
            waitMs);
}

// Builds on startAdvance and leaves the advance ready for Accept, without pressing it. Ways are 1
// petty cash, 2 check, 3 bank movement and 4 card. The last return of either path tells whether a
// chosen value was really taken, so that a missing catalogue row shows up here and not as a
// puzzling refusal at the save.
bool tst_FormEarlyCollection::startWay(const QString& way, const QString& number, const char* beneficiaryField,
                                       const QString& beneficiary, const QString& currency, const QString& bankAccount)
{
    if (!startAdvance())
        return false;
    // Replaces the "ANT-1" of startAdvance. Tests that store an advance pass a number of their
    // own, which storedKey later finds it by.
    field<QLineEdit>("xrfDocumentNumber")->setText(number);
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    // Concept 2 is the one whose account, 213, the entries are expected to credit.
    field<DKForeignComboField>("xfcConcept")->setCurrentValue("2");
    field<DKForeignComboField>("xfcRoute")->setCurrentValue(way);
    field<QLineEdit>("xrfTotal")->setText("100");
    // A month after the advance's date, so that the stored payable shows which of the two dates
    // went into which column.
    field<DKDateField>("xdfPaymentDate")->setDate(QDate(2021, 4, 15));
    // setText does not emit the signals of a user's edit, textEdited and editingFinished.
    // changeBalance is therefore called directly, so that the balance follows the 100 just set.
    if (!QMetaObject::invokeMethod(_form, "changeBalance")
        || !NKFormTestSession::typeKey(_form, beneficiaryField, beneficiary))
        return false;
    // A check needs its bank and the typed account number; the number comes back as
    // fldForeignAccount in the stored check.
    if (way == "2") {
        field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
        field<QLineEdit>("xrfBankDetail")->setText("2001-4455-99");
    }
    if (bankAccount.isEmpty())
        return field<DKForeignComboField>("xfcConcept")->currentValue() == "2";
    auto* accounts = field<DKForeignComboField>("xfcBankDetail");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    // The list of accounts is filled after the bank is chosen, so the wait is for an item that
    // carries the wanted key. Setting the value earlier would find nothing to select.
    if (!QTest::qWaitFor([accounts, bankAccount] { return accounts->findData(bankAccount, Qt::UserRole) >= 0; },
                         waitMs))
        return false;
    accounts->setCurrentValue(bankAccount);
    return accounts->currentValue() == bankAccount;
}

// ---- Identity and screen -------------------------------------------------------------------

void tst_FormEarlyCollection::describesItself()
{
    // Asked of the form as opened, without starting an advance: these are properties of the form,
    // not of a record.
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Anticipos de Clientes y Préstamos"));
    QCOMPARE(_form->componentName(), earlyForm);
    QCOMPARE(_form->dbTable(), QString("payEarlyCollection"));
    QVERIFY(_form->masterComponent().isEmpty());
    // A stored advance is never changed.
    QVERIFY(!_form->editCondition());
    QCOMPARE(field<QLabel>("label_12")->text(), QString("CxP : "));
    QCOMPARE(field<QLabel>("label_7")->text(), QString("A Pagar :"));
    QCOMPARE(field<QCheckBox>("xbfIsPayed")->text(), QString("Cancelada ?"));
    QCOMPARE(field<DKForeignComboField>("xfcRoute")->property("_foreignComponentName").toString(),
             QString("FormPaymentRoute"));
    QCOMPARE(field<DKForeignComboField>("xfcConcept")->property("_foreignComponentName").toString(),
             QString("FormAccountsPayableConcept"));
    // The payable and the entry are the advance's own records from the
    // start; the means button points at the bank movement until a way
    // re-binds it.
    QVERIFY(field<DKForeignComponent>("xfcAccountsPayable")->property("_generateRecord").toBool());
    // Together with the payable's, this flag is what the later saves show in effect: one Accept
    // also produces the payable and the entry.
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->property("_generateRecord").toBool());
    QCOMPARE(field<DKForeignComponent>("xfcMovement")->property("_foreignComponentName").toString(),
             QString("FormBankMovement"));
    // The typed account number takes at most 50 characters.
    auto* account = field<DKRegularField>("xrfBankDetail");
    QCOMPARE(account->maxLength(), 50);
    // Sixty digits are offered so that ten have to be cut; a text of 50 or fewer would pass
    // without any limit at all.
    account->setText(QString(60, QLatin1Char('7')));
    QVERIFY(account->text().size() <= 50);
    // The form is shared, so the digits must not wait in the field for a later test.
    account->clear();
}

void tst_FormEarlyCollection::newAdvanceScreen()
{
    QVERIFY(startAdvance());
    // Petty cash is the way a new advance starts with, which is why the bank fields below are
    // hidden without choosing anything.
    QCOMPARE(field<DKForeignComboField>("xfcRoute")->currentValue(), QString("1"));
    // isVisibleTo asks whether a widget would show if the form did, so the answer does not depend
    // on the window being on screen.
    for (const char* hidden : {"xbfIsPayed", "lblBalance", "xrfBalance", "xfcMovement", "lblMovement",
                               "xbfPrintAccountEntry", "lblBank", "xfcBank", "lblBankDetail", "xfcBankDetail",
                               "xrfBankDetail"})
        QVERIFY2(!_form->findChild<QWidget*>(hidden)->isVisibleTo(_form), hidden);
    for (const char* enabled : {"xftClient", "xftEmployee", "xfcRoute", "xdfDate", "xfcConcept", "xfcCurrency",
                                "xrfTotal"})
        QVERIFY2(_form->findChild<QWidget*>(enabled)->isEnabled(), enabled);
    // There is no payable or entry to open before the save; storedAdvanceIsReadOnly finds both
    // buttons enabled.
    QVERIFY(!field<DKForeignComponent>("xfcAccountsPayable")->isEnabled());
    QVERIFY(!field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QVERIFY(NKFormTestSession::typeKey(_form, "xftClient", "3"));
    field<QLineEdit>("xrfTotal")->setText("250");
    // A fixed size keeps the picture from depending on how large an earlier test left the window.
    _form->window()->resize(900, 360);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "FormEarlyCollectionNew.png"));
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormEarlyCollection::bankFieldsFollowTheWay_data()
{
    // The bank and its labels depend on one flag. The account has two: it is chosen from our own
    // accounts for a bank movement, or typed for a check, and no way shows both.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("bank");
    QTest::addColumn<bool>("accountChosen");
    QTest::addColumn<bool>("accountTyped");
    QTest::newRow("petty cash") << "1" << false << false << false;
    QTest::newRow("check") << "2" << true << false << true;
    QTest::newRow("bank movement") << "3" << true << true << false;
    QTest::newRow("card") << "4" << false << false << false;
}

void tst_FormEarlyCollection::bankFieldsFollowTheWay()
{
    QFETCH(QString, way);
    QFETCH(bool, bank);
    QFETCH(bool, accountChosen);
    QFETCH(bool, accountTyped);
    // Each row starts a new advance, so the way is always changed from petty cash and nothing is
    // left over from the row before.
    QVERIFY(startAdvance());
    field<DKForeignComboField>("xfcRoute")->setCurrentValue(way);
    for (const char* name : {"lblBank", "xfcBank", "lblBankDetail"})
        QCOMPARE(_form->findChild<QWidget*>(name)->isVisibleTo(_form), bank);
    QCOMPARE(field<QWidget>("xfcBankDetail")->isVisibleTo(_form), accountChosen);
    auto* typed = field<DKRegularField>("xrfBankDetail");
    QCOMPARE(typed->isVisibleTo(_form), accountTyped);
    // Only a check requires the account number it is drawn on.
    QCOMPARE(typed->nullAllowed(), !accountTyped);
    QVERIFY(NKFormTestSession::discard(_form));
}

// The threshold is in bolivianos, the accounting currency.
void tst_FormEarlyCollection::bankingFollowsTheThreshold_data()
{
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("shown");
    // The threshold itself counts as reached: 1000 against 1000 shows the fields, 999.99 hides
    // them.
    QTest::newRow("at the threshold") << "1000" << "1" << "1000" << true;
    QTest::newRow("a cent below") << "1000" << "1" << "999.99" << false;
    // With a threshold of 0 an advance of 1 is enough, so 0 does not switch the fields off.
    QTest::newRow("no threshold keeps them") << "0" << "1" << "1" << true;
    // Dollars are compared in bolivianos, at 6.96 the dollar.
    QTest::newRow("100 dollars reach 500") << "500" << "2" << "100" << true;
    // 70 dollars are 487.20 bolivianos, below 500, while the 100 of the row above are 696. Without
    // the conversion both rows would hide the fields, since 100 is below 500 as well.
    QTest::newRow("70 dollars fall short of 500") << "500" << "2" << "70" << false;
}

// Goes through two states: fields shown and filled first, then the row's own threshold, currency
// and total. Starting from filled fields is what proves that hiding them also empties them.
void tst_FormEarlyCollection::bankingFollowsTheThreshold()
{
    QFETCH(QString, threshold);
    QFETCH(QString, currency);
    QFETCH(QString, total);
    QFETCH(bool, shown);
    QVERIFY(startAdvance());
    auto* banking = field<QCheckBox>("xbfBanking");
    auto* contract = field<QLineEdit>("xrfContract");
    auto* totalField = field<QLineEdit>("xrfTotal");
    // Shown and filled first, from a large advance.
    QVERIFY(setBankingThreshold("1000"));
    totalField->setText("5000");
    QVERIFY(QMetaObject::invokeMethod(_form, "changeBalance"));
    QVERIFY(banking->isVisibleTo(_form));
    banking->setChecked(true);
    contract->setText("C-9");

    // The threshold changes before the currency and the total, and changeBalance then compares all
    // three once they are in place.
    QVERIFY(setBankingThreshold(threshold));
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    totalField->setText(total);
    QVERIFY(QMetaObject::invokeMethod(_form, "changeBalance"));
    // A new advance has nothing used of it yet, so its balance is the total, character for
    // character.
    QCOMPARE(field<QLineEdit>("xrfBalance")->text(), total);
    QCOMPARE(banking->isVisibleTo(_form), shown);
    QCOMPARE(field<QLabel>("lblContract")->isVisibleTo(_form), shown);
    // Shown fields keep what was filled in; hidden ones are reset, the box unticked and the
    // contract back to "0", so that no value goes into a save unseen.
    QCOMPARE(banking->isChecked(), shown);
    QCOMPARE(contract->text(), shown ? QString("C-9") : QString("0"));
    // Back to the threshold the test began with, as the treasury form and its row are shared with
    // the tests that follow.
    QVERIFY(setBankingThreshold("1000"));
    QVERIFY(NKFormTestSession::discard(_form));
}

// A stored advance shows the record of its way and opens its payable and
// entry; what it was received as can no longer be changed.
void tst_FormEarlyCollection::storedAdvanceIsReadOnly()
{
    // Advance 1 is a fixture row received in petty cash, hence the petty-cash form and link column
    // expected below.
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("ANT-STORED"));
    auto* movement = field<DKForeignComponent>("xfcMovement");
    QVERIFY(movement->isVisibleTo(_form));
    QVERIFY(field<QLabel>("lblMovement")->isVisibleTo(_form));
    // The button pointed at FormBankMovement when the form was opened. Loading a stored advance
    // binds it to the form and the column of its own way.
    QCOMPARE(movement->property("_foreignComponentName").toString(), QString("FormPettyCashMovement"));
    QCOMPARE(movement->property("_fieldName").toString(), QString("codPettyCashMovement"));
    for (const char* locked : {"xfcRoute", "xdfDate", "xftClient", "xftEmployee", "xfcConcept", "xfcCurrency",
                               "xrfTotal"})
        QVERIFY2(!_form->findChild<QWidget*>(locked)->isEnabled(), locked);
    QVERIFY(field<DKForeignComponent>("xfcAccountsPayable")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QVERIFY(field<QCheckBox>("xbfPrintAccountEntry")->isVisibleTo(_form));
    // The bank fields serve only to enter a new advance, so a stored one does not show them.
    for (const char* hidden : {"lblBank", "xfcBank", "lblBankDetail", "xfcBankDetail", "xrfBankDetail"})
        QVERIFY2(!_form->findChild<QWidget*>(hidden)->isVisibleTo(_form), hidden);
    // Leaving a stored advance for a new one has to work too, and it takes the shared form off the
    // record before the next test.
    QVERIFY(QMetaObject::invokeMethod(_form, "functionAddRecord"));
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- Checks --------------------------------------------------------------------------------

void tst_FormEarlyCollection::checksBeforeSaving_data()
{
    // An empty client, employee or total means that the field is left without a value. Exactly one
    // of client and employee has to be given, so the first two rows expect the same text.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("warning");
    const QString beneficiary = "Se debe escoger o un cliente o un empleado para asignar la cuenta x pagar";
    const QString notPositive = "El total no puede ser menor o igual a cero";
    QTest::newRow("neither client nor employee") << marchDate << "" << "" << "100" << beneficiary;
    QTest::newRow("client and employee") << marchDate << "3" << "5" << "100" << beneficiary;
    QTest::newRow("total 0") << marchDate << "3" << "" << "0" << notPositive;
    // An empty total is stopped as an invalid field, with a message that names it, and not by the
    // rule on zero and below.
    QTest::newRow("no total") << marchDate << "" << "5" << ""
                              << "No se grabó 'Anticipos de Clientes y Préstamos': el campo 'Total' no es válido. "
                                 "Corríjalo y vuelva a aceptar.";
    // One cent below zero is the closest negative amount, so the limit is tested on both its sides
    // together with the row for 0.
    QTest::newRow("negative total") << marchDate << "3" << "" << "-0.01" << notPositive;
    QTest::newRow("closed month") << QDate(2021, 4, 12) << "3" << "" << "100" << "Fecha no autorizada";
}

// Each check holds the save: nothing is written and the advance stays as
// typed, to be mended and accepted again.
void tst_FormEarlyCollection::checksBeforeSaving()
{
    QFETCH(QDate, date);
    QFETCH(QString, client);
    QFETCH(QString, employee);
    QFETCH(QString, total);
    QFETCH(QString, warning);
    QVERIFY(startAdvance());
    // Another date brings another look-up of the rate, and Accept is pressed only once it has
    // answered. Otherwise the missing rate could refuse the save before the month is checked.
    if (date != marchDate) {
        auto* rate = field<DKForeignTextField>("xftExchangeRate");
        field<DKDateField>("xdfDate")->setDate(date);
        QTRY_VERIFY(!rate->currentValue().isEmpty());
    }
    if (!client.isEmpty())
        QVERIFY(NKFormTestSession::typeKey(_form, "xftClient", client));
    if (!employee.isEmpty())
        QVERIFY(NKFormTestSession::typeKey(_form, "xftEmployee", employee));
    field<QLineEdit>("xrfTotal")->setText(total);
    QVERIFY(!_session->accept(_form));
    // contains on a string list compares whole entries, so the expected warning must be the full
    // text and not a part of it.
    QVERIFY2(log().contains(warning), qPrintable(log().join('\n')));
    // Not only is no row stored: no insert was sent, so the form itself stopped the save and not
    // the server.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBInsert").isEmpty());
    // "ANT-1" comes from startAdvance. The tests that do store an advance use other numbers, so a
    // count of 0 holds whatever ran before.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = 'ANT-1'"),
             QStringList{"0"});
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("ANT-1"));
    QVERIFY(NKFormTestSession::acceptEnabled(_form));
    QVERIFY(NKFormTestSession::discard(_form));
}

// Received into a bank account, the advance is in the account's currency:
// bank 1's account 1 keeps dollars.
void tst_FormEarlyCollection::bankAccountInAnotherCurrency()
{
    // The advance starts in bolivianos, currency 1, which is what makes it clash with the dollar
    // account chosen below.
    QVERIFY(startAdvance());
    QVERIFY(NKFormTestSession::typeKey(_form, "xftClient", "3"));
    field<QLineEdit>("xrfTotal")->setText("100");
    field<DKForeignComboField>("xfcRoute")->setCurrentValue("3");
    auto* accounts = field<DKForeignComboField>("xfcBankDetail");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    // The accounts of bank 1 arrive after the bank is chosen, as in startWay.
    QTRY_VERIFY(accounts->findData("1", Qt::UserRole) >= 0);
    accounts->setCurrentValue("1");
    QVERIFY(!_session->accept(_form));
    const QString refusal = "La moneda no coincide con el de la cuenta";
    QVERIFY2(log().contains(refusal), qPrintable(log().join('\n')));
    // The refusal leaves the currency alone; choosing the right one is up to the user.
    QCOMPARE(field<DKForeignComboField>("xfcCurrency")->currentValue(), QString("1"));
    // In dollars it passes the currency check.
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("2");
    // Removes the refusal of the first try, so that a failure of the next check prints its own
    // texts only.
    _session->clearRecords();
    QWidget* focus = nullptr;
    // The validation is called by itself instead of pressing Accept, so the advance is checked
    // again but not saved. The pointer receives the widget to be corrected, which this test does
    // not look at.
    QVERIFY2(_form->validateFormRecord(&focus), qPrintable(log().join('\n')));
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- Requests ------------------------------------------------------------------------------

void tst_FormEarlyCollection::columnNames_data()
{
    QTest::addColumn<QString>("request");
    // The answers are kept as QVariant because an unanswered request gives an invalid one, which
    // is not the same as an empty text.
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("concept") << "FLDConcept" << QVariant("codConcept");
    QTest::newRow("date") << "FLDDate" << QVariant("fldDate");
    QTest::newRow("currency") << "FLDCurrency" << QVariant("codCurrency");
    QTest::newRow("total") << "FLDTotal" << QVariant("fldTotal");
    QTest::newRow("entry") << "FLDAccountEntry" << QVariant("codAccountEntry");
    // No key column is given out, nor anything for an unknown request.
    QTest::newRow("no key") << "FLDKey" << QVariant();
    QTest::newRow("unknown") << "Nothing" << QVariant();
}

// No advance is started first: the answers are names of columns and do not depend on a record.
void tst_FormEarlyCollection::columnNames()
{
    QFETCH(QString, request);
    QFETCH(QVariant, answer);
    QCOMPARE(_form->processRequestExec(request, QVariant()), answer);
}

void tst_FormEarlyCollection::requestsAnswer()
{
    // The record requests below read the fields of an advance still being typed, so nothing has to
    // be stored for them.
    QVERIFY(startAdvance());
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("2");
    QCOMPARE(_form->processRequestExec("Currency", QVariant()).toString(), QString("2"));
    QCOMPARE(_form->processRequestExec("CurrentDate", QVariant()).toString(), QString("2021-03-15"));
    QCOMPARE(_form->processRequestExec("PrintAccountEntry", QVariant()).toBool(), false);
    // A client's advance names the client, an employee's loan the employee.
    QVERIFY(NKFormTestSession::typeKey(_form, "xftClient", "3"));
    QCOMPARE(_form->processRequestExec("BeneficiaryData", QVariant()).toStringList(),
             QStringList({"Company", "3"}));
    // The client is emptied before the employee is typed, since an advance has one beneficiary;
    // BeneficiaryData answers with his kind and his key.
    field<DKForeignTextField>("xftClient")->setCurrentValue(QString());
    QVERIFY(NKFormTestSession::typeKey(_form, "xftEmployee", "5"));
    QCOMPARE(_form->processRequestExec("BeneficiaryData", QVariant()).toStringList(),
             QStringList({"Employee", "5"}));

    // Requests that set something answer with an invalid QVariant, so their effect is read from
    // the widget instead.
    QCOMPARE(_form->processRequestExec("SetMainFrameEnabled", false), QVariant());
    QVERIFY(!field<QWidget>("frmMain")->isEnabled());
    _form->processRequestExec("SetMainFrameEnabled", true);
    QVERIFY(field<QWidget>("frmMain")->isEnabled());

    // A document number holding a place marker stays as typed.
    _form->processRequestExec("SetDescription", QString("Anticipo %1 de marzo"));
    // The text is checked in the editor and in its TxtValue property, since the two are set apart
    // from each other and could differ.
    auto* description = field<QPlainTextEdit>("xtfDescription");
    QCOMPARE(description->toPlainText(), QString("Anticipo %1 de marzo"));
    QCOMPARE(description->property("TxtValue").toString(), QString("Anticipo %1 de marzo"));

    QCOMPARE(_form->processRequestExec("SetAutomaticBrowse", false), QVariant());
    QVERIFY(!_form->automaticBrowse());
    // Switched on again for the sake of the later tests, which use the same form.
    _form->processRequestExec("SetAutomaticBrowse", true);
    QVERIFY(_form->automaticBrowse());
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- The save -----------------------------------------------------------------------------

// Every way but a bank movement outside the first currency: one request
// holds the advance, the payable owing it back with its line, the record of
// the way (shown to the user first), the entry and the advance's links.
void tst_FormEarlyCollection::eachWaySavesItsRecords_data()
{
    // Each row holds what to type, then the expected request, the record of the way, the payable,
    // its line and the account debited. Empty wayForm and record mean that the way leaves no
    // record.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("beneficiaryField");
    QTest::addColumn<QString>("beneficiary");
    QTest::addColumn<QString>("bankAccount");
    QTest::addColumn<QString>("wayForm");
    QTest::addColumn<QString>("writes");
    // A query in which %1 stands for the key of the advance, not known before the save. The %g of
    // its printf is left alone by arg, which replaces only a percent sign followed by a digit.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    // Concept, supplier, employee, total and balance: "2|3||100|100" is concept 2 owed to supplier
    // 3, with no employee, 100 in total and 100 still open.
    QTest::addColumn<QString>("payable");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("debited");
    // A plus stands before a table that gets a new row; brackets list the columns of a row that is
    // changed. %1 takes the writes of the way, with their closing space, and %2 its link column
    // with its leading comma. A card puts nothing in either place, and the text still joins up
    // with single spaces.
    const QString advanceWrites = "+payEarlyCollection +payAccountsPayable +payAccountsPayableDetail %1"
                                  "+actAccountEntry actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                                  "payEarlyCollection(pkyEarlyCollection%2,codAccountsPayable,codAccountEntry)";
    QTest::newRow("petty cash, a client's advance")
        << "1" << "xftClient" << "3" << "" << "FormPettyCashMovement"
        << advanceWrites.arg("+ptcPettyCashMovement ptcPettyCashDetail(fldBalance,fldBalance) ",
                             ",codPettyCashMovement")
        << "SELECT codPettyCash || '|' || codType || '|' || codTypeConcept || '|' || printf('%g', fldTotal) || '|' || "
           "fldParentComponent || '|' || cosComponentKey FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = "
           "(SELECT codPettyCashMovement FROM payEarlyCollection WHERE pkyEarlyCollection = %1)"
        << "1|1|4|100|FormEarlyCollection|%1" << "2|3||100|100" << "1|6|100" << "111";
    // A loan of an employee, received as a check drawn on his account.
    QTest::newRow("check, an employee's loan")
        << "2" << "xftEmployee" << "5" << "" << "FormCheck" << advanceWrites.arg("+tryCheck ", ",codCheck")
        << "SELECT fldReceived || '|' || codBank || '|' || fldForeignAccount || '|' || COALESCE(codCompany, '') || "
           "'|' || codEmployee || '|' || codStatus || '|' || printf('%g', fldNominalTotal) || '|' || "
           "fldParentComponent || '|' || cosComponentKey FROM tryCheck WHERE pkyCheck = (SELECT codCheck FROM "
           "payEarlyCollection WHERE pkyEarlyCollection = %1)"
        << "1|1|2001-4455-99||5|1|100|FormEarlyCollection|%1" << "2||5|100|100" << "2|6|100" << "114";
    // The last part, 1100, is the balance of account 2 after 100 came in, so the account must
    // stand at 1000 when this row runs. A test placed earlier that moves this account would change
    // the figure.
    QTest::newRow("bank movement in bolivianos")
        << "3" << "xftClient" << "3" << "2" << "FormBankMovement"
        << advanceWrites.arg("+tryBankMovement tryBankDetail(fldBalance,fldBalance) "
                             "tryBankMovement(pkyBankMovement,codTypeConcept,codBankAccount) ",
                             ",codBankMovement")
        << "SELECT codBankAccount || '|' || codType || '|' || codTypeConcept || '|' || printf('%g', fldTotal) || '|' "
           "|| fldParentComponent || '|' || cosComponentKey || '|' || (SELECT printf('%g', fldBalance) FROM "
           "tryBankDetail WHERE pkyBankDetail = 2) FROM tryBankMovement WHERE pkyBankMovement = (SELECT "
           "codBankMovement FROM payEarlyCollection WHERE pkyEarlyCollection = %1)"
        << "2|1|5|100|FormEarlyCollection|%1|1100" << "2|3||100|100" << "1|6|100" << "112";
    // A card leaves no record of its own: the card company owes it back,
    // under the sales configuration's card concept.
    QTest::newRow("card") << "4" << "xftClient" << "3" << "" << "" << advanceWrites.arg("", "") << "" << ""
                          << "1|6||100|100" << "1|6|100" << "113";
}

// Saves one advance by the row's way, then follows its links outward: the advance, its payable and
// line, the record of the way and the entry. The stored advance is opened last, to see the button
// bound to that record.
void tst_FormEarlyCollection::eachWaySavesItsRecords()
{
    QFETCH(QString, way);
    QFETCH(QString, beneficiaryField);
    QFETCH(QString, beneficiary);
    QFETCH(QString, bankAccount);
    QFETCH(QString, wayForm);
    QFETCH(QString, writes);
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QFETCH(QString, payable);
    QFETCH(QString, line);
    QFETCH(QString, debited);
    // A place marker in the number stays as typed in every description.
    const QString number = "ANT-%2-" + way;
    // The number holds a %2, so the expected texts further down are joined with + and not with
    // arg, which would put a value in its place.
    QVERIFY(startWay(way, number, qPrintable(beneficiaryField), beneficiary, "1", bankAccount));
    // The payable owes the beneficiary as the advance shows him.
    const QString creditor = field<DKForeignTextField>(qPrintable(beneficiaryField))->labelText();
    // An empty name would make the comparison of the payable's description pass without any
    // creditor in it.
    QVERIFY(!creditor.isEmpty());
    // A petty-cash movement lacks its cash box when it is shown, and the user has to choose one. A
    // failed QVERIFY in here leaves only the lambda, but it still marks the test as failed.
    const auto chooseBox = [](NKComponentBase* cash) {
        QVERIFY(NKFormTestSession::typeKey(cash, "xftPettyCash", "1"));
    };
    QString failure;
    // Returns the text of the request, or nothing when the save did not get that far, with the
    // reason in failure. A card has no form to review, so its third argument is false and no
    // window is expected.
    const QString save = _session->acceptReviewing(
        _form, wayForm, !wayForm.isEmpty(), QString(),
        way == "1" ? chooseBox : std::function<void(NKComponentBase*)>(), &failure);
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    // The order counts as much as the contents: later writes refer to rows added before them, and
    // the advance's links come last.
    QCOMPARE(NKCollectionsTestSession::writes(save).join(' '), writes);
    const QString key = storedKey(number);
    QVERIFY2(!key.isEmpty(), qPrintable(log().join('\n')));
    QCOMPARE(value("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = '" + number + "'"),
             QString("1"));
    QCOMPARE(value("SELECT codRoute || '|' || printf('%g', fldTotal) || '|' || printf('%g', fldBalance) FROM "
                   "payEarlyCollection WHERE pkyEarlyCollection = " + key),
             way + "|100|100");

    // The payable owes the advance back, whole, with its one line.
    const QString owed = value("SELECT codAccountsPayable FROM payEarlyCollection WHERE pkyEarlyCollection = " + key);
    QVERIFY(!owed.isEmpty());
    // The payable is numbered after the advance with "ECO--" in front, names the advance as its
    // origin and takes over both dates. It starts unpaid.
    QCOMPARE(value("SELECT fldDocumentNumber || '|' || fldDate || '|' || fldPaymentDate || '|' || fldParentComponent "
                   "|| '|' || cosComponentKey || '|' || fldIsPayed FROM payAccountsPayable WHERE pkyAccountsPayable = "
                   + owed),
             QString("ECO--" + number + "|2021-03-15|2021-04-15|FormEarlyCollection|" + key + "|0"));
    // In SQL, joining with || gives NULL as soon as one part is NULL. The supplier and the
    // employee, of which one is empty, therefore go through COALESCE.
    QCOMPARE(value("SELECT codConcept || '|' || COALESCE(codSupplier, '') || '|' || COALESCE(codEmployee, '') || "
                   "'|' || printf('%g', fldTotal) || '|' || printf('%g', fldBalance) FROM payAccountsPayable WHERE "
                   "pkyAccountsPayable = " + owed),
             payable);
    // Read as a list, so that a second line on the payable would also fail the comparison.
    QCOMPARE(_session->rows("SELECT codExpensesConcept || '|' || codDocumentType || '|' || printf('%g', fldAmount) "
                            "FROM payAccountsPayableDetail WHERE codAccountsPayable = " + owed),
             QStringList{line});
    QCOMPARE(value("SELECT txtDescription FROM payAccountsPayable WHERE pkyAccountsPayable = " + owed),
             QString("Generado automáticamente por el anticipo a pagar nro. : " + number + ". Acreedor : " + creditor
                     + "\n"));

    // The payables form browses on its own again after the save.
    QVERIFY(_session->form("FormAccountsPayable")->automaticBrowse());
    // The record of the way names the advance.
    if (!record.isEmpty())
        QCOMPARE(value(record.arg(key)), expected.arg(key));
    // The entry debits the way's account and credits the concept's.
    const QString entry = value("SELECT codAccountEntry FROM payEarlyCollection WHERE pkyEarlyCollection = " + key);
    QCOMPARE(value("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                   "cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QString("ECO--" + number + "|1|FormEarlyCollection|" + key));
    // Each line reads account, debit, credit. The credit goes to 213, the account of the advance's
    // concept 2, for a card too, although its payable is under concept 1.
    QCOMPARE(_session->entryLines(entry), (QStringList{debited + "|100|0", "213|0|100"}));
    // The stored advance shows the record of its way.
    QVERIFY(NKFormTestSession::edit(_form, key));
    if (!wayForm.isEmpty()) {
        QCOMPARE(field<DKForeignComponent>("xfcMovement")->property("_foreignComponentName").toString(), wayForm);
        QVERIFY(field<DKForeignComponent>("xfcMovement")->isVisibleTo(_form));
    }
    // One picture is enough, and the bank movement is the way chosen for it. Both look-ups are
    // awaited so that it does not show fields still being filled.
    if (way == "3") {
        // Once the client's and the rate's look-ups answered.
        for (const char* found : {"xftClient", "xftExchangeRate"})
            QTRY_VERIFY(field<DKForeignTextField>(found)->status() == DKForeignTextField::Valid);
        _form->window()->resize(900, 360);
        QVERIFY(ScreenshotTestSupport::save(_form->window(), "FormEarlyCollectionStored.png"));
    }
}

// A bank movement in dollars bears the bank tax: the advance links itself
// to its payable, entry and bank movement before the tax's records take
// their local ids, also when the tax is too small to be paid.
void tst_FormEarlyCollection::dollarsIntoTheBankBearTheBankTax_data()
{
    // Each row has a number of its own, because both advances stay stored in the same database.
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("balance");
    // 5 % of 100 is 5, and it is paid from the same account: 2000 + 100 - 5 = 2095.
    QTest::newRow("5 %") << "5" << "ANT-B5" << true << "5" << "2095";
    // 0.0001 % of 100 is 0.0001. The payable for it is still made, but no payment, so the account
    // keeps 2000 + 100 = 2100.
    QTest::newRow("0.0001 % is owed, not paid") << "0.0001" << "ANT-B0" << false << "0.0001" << "2100";
}

void tst_FormEarlyCollection::dollarsIntoTheBankBearTheBankTax()
{
    QFETCH(QString, percent);
    QFETCH(QString, number);
    QFETCH(bool, paid);
    QFETCH(QString, tax);
    QFETCH(QString, balance);
    QVERIFY(_session->setBankTax(percent));
    // Sets a known starting balance, so that the expected one does not depend on what earlier
    // tests moved through this account.
    _session->rows("UPDATE tryBankDetail SET fldBalance = 2000 WHERE pkyBankDetail = 1");
    QVERIFY(startWay("3", number, "xftClient", "3", "2", "1"));
    QString failure;
    const QString save = _session->acceptReviewing(_form, "FormBankMovement", true,
                                                   paid ? QString("FormEarlyCollectionBankMovement.png") : QString(),
                                                   nullptr, &failure);
    // Put back right after the save and ahead of the checks on it, so that a failed save does not
    // leave the odd rate behind. retriedSaveLandsOnce counts on 0.3.
    QVERIFY(_session->setBankTax("0.3"));
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    // The writes that are added to the request when the tax is paid; with the unpaid tax the
    // request ends at the link of the tax payable.
    const QString payment = "+tryBankMovement tryBankDetail(fldBalance,fldBalance) +payPayment +payPaymentDetail "
                            "tryBankMovement(pkyBankMovement,cosComponentKey) +actAccountEntry "
                            "actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                            "payPayment(pkyPayment,codAccountEntry)";
    // The advance, its payable, bank movement and entry, its own links,
    // the tax payable with its line, entry and link, then the tax's payment.
    const QString written = NKCollectionsTestSession::writes(save).join(' ');
    QVERIFY2(written
                 == "+payEarlyCollection +payAccountsPayable +payAccountsPayableDetail +tryBankMovement "
                    "tryBankDetail(fldBalance,fldBalance) "
                    "tryBankMovement(pkyBankMovement,codTypeConcept,codBankAccount) +actAccountEntry "
                    "actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                    "payEarlyCollection(pkyEarlyCollection,codAccountsPayable,codAccountEntry,codBankMovement) "
                    "+payAccountsPayable +payAccountsPayableDetail +actAccountEntry "
                    "actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                    "payAccountsPayable(pkyAccountsPayable,codAccountEntry)"
                        + (paid ? " " + payment : QString()),
             qPrintable(written));
    // The 0 names the first new record of each table in this request. The tax puts a second row in
    // payAccountsPayable and in actAccountEntry, and links made after it could name those instead.
    QVERIFY(save.contains("LID - payEarlyCollection - 0|LID - payAccountsPayable - 0|LID - actAccountEntry - 0|"
                          "LID - tryBankMovement - 0"));

    const QString key = storedKey(number);
    QVERIFY2(!key.isEmpty(), qPrintable(log().join('\n')));
    // The advance names its own records, not the tax's.
    QCOMPARE(value("SELECT T1.fldDocumentNumber || '|' || printf('%g', T1.fldTotal) || '|' || "
                   "printf('%g', T2.fldTotal) || '|' || T2.codTypeConcept || '|' || T3.fldDocumentNumber FROM "
                   "payEarlyCollection T0, payAccountsPayable T1, tryBankMovement T2, actAccountEntry T3 WHERE "
                   "T1.pkyAccountsPayable = T0.codAccountsPayable AND T2.pkyBankMovement = T0.codBankMovement AND "
                   "T3.pkyAccountEntry = T0.codAccountEntry AND T0.pkyEarlyCollection = " + key),
             QString("ECO--" + number + "|100|100|5|ECO--" + number));
    // 100 dollars at the official 6.96.
    const QString entry = value("SELECT codAccountEntry FROM payEarlyCollection WHERE pkyEarlyCollection = " + key);
    // The entry is kept in bolivianos although the advance is in dollars, so both of its sides
    // carry 696.
    QCOMPARE(_session->entryLines(entry), (QStringList{"112|696|0", "213|0|696"}));
    // The tax owed to the bank's company, with its own entry.
    const QString taxPayable = value("SELECT pkyAccountsPayable FROM payAccountsPayable WHERE fldParentComponent = "
                                     "'FormEarlyCollection' AND cosComponentKey = " + key
                                     + " AND codConcept = 1");
    // Both payables name the advance as their origin; the concept tells them apart, 1 for the tax
    // and 2 for the advance's own.
    QVERIFY(!taxPayable.isEmpty());
    QCOMPARE(value("SELECT fldDocumentNumber || '|' || codConcept || '|' || printf('%g', fldTotal) FROM "
                   "payAccountsPayable WHERE pkyAccountsPayable = " + taxPayable),
             QString("ECO--" + number + "|1|" + tax));
    const QString taxEntry =
        value("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + taxPayable);
    // The two payables must not share one entry, which would book the tax together with the
    // advance.
    QVERIFY(taxEntry != entry);
    QVERIFY(_session->entryBalanced(taxEntry));
    QCOMPARE(value("SELECT COUNT(*) FROM payPayment WHERE cosComponentKey = " + key), QString(paid ? "1" : "0"));
    // An unpaid tax leaves no payment line at all, rather than a line of 0.
    QCOMPARE(_session->rows("SELECT printf('%g', fldTotal) FROM payPaymentDetail WHERE codAccountsPayable = "
                            + taxPayable),
             paid ? QStringList{tax} : QStringList());
    // Up by the advance, down by the tax paid.
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), balance);
}

// A save the server refuses, or a check holds, is mended and accepted
// again: every record lands once, the line of the payable not doubled and
// the money in once.
void tst_FormEarlyCollection::retriedSaveLandsOnce_data()
{
    // refused names the table whose insert the server turns down; when it is empty, the first try
    // is held by the form because of its total.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("bankAccount");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("balance");
    // What the account or the cash box gains in the end. For dollars into the bank it is 100 less
    // the tax of 0.3 %, 99.7.
    QTest::addColumn<double>("received");
    // How many payables name the advance: one of its own, and a second for the tax when the money
    // goes into the bank in dollars.
    QTest::addColumn<QString>("payables");
    QTest::addColumn<QString>("number");
    const QString cash = "SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1";
    QTest::newRow("refused by the server") << "1" << "1" << "" << "payAccountsPayableDetail" << "100"
                                           << "ptcPettyCashMovement" << cash << 100.0 << "1" << "ANT-R1";
    QTest::newRow("held by its total") << "1" << "1" << "" << "" << "0" << "ptcPettyCashMovement" << cash << 100.0
                                       << "1" << "ANT-R2";
    // The tax's entries took the entry form's place of the advance's own.
    QTest::newRow("refused at the bank tax's payment")
        << "3" << "2" << "1" << "payPayment" << "100" << "tryBankMovement"
        << "SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1" << 99.7 << "2" << "ANT-R3";
}

// Fails once on purpose, checks that nothing was kept, then accepts the same advance again and
// counts its records. A record left over from the first try would show up as a count of 2 or as
// money received twice.
void tst_FormEarlyCollection::retriedSaveLandsOnce()
{
    QFETCH(QString, way);
    QFETCH(QString, currency);
    QFETCH(QString, bankAccount);
    QFETCH(QString, refused);
    QFETCH(QString, total);
    QFETCH(QString, means);
    QFETCH(QString, balance);
    QFETCH(double, received);
    QFETCH(QString, payables);
    QFETCH(QString, number);
    // Earlier tests have moved these balances, so the test compares the difference and not a fixed
    // sum.
    const double before = value(balance).toDouble();
    QVERIFY(startWay(way, number, "xftClient", "3", currency, bankAccount));
    // Replaces the 100 of startWay; a total of 0 is what holds the first try in the second row.
    field<QLineEdit>("xrfTotal")->setText(total);
    const QString wayForm = way == "1" ? "FormPettyCashMovement" : "FormBankMovement";
    std::function<void(NKComponentBase*)> complete;
    if (way == "1")
        complete = [](NKComponentBase* movement) {
            QVERIFY(NKFormTestSession::typeKey(movement, "xftPettyCash", "1"));
        };
    QString failure;
    if (refused.isEmpty()) {
        QVERIFY(!_session->accept(_form));
        QVERIFY2(log().contains("El total no puede ser menor o igual a cero"), qPrintable(log().join('\n')));
        field<QLineEdit>("xrfTotal")->setText("100");
    } else {
        // The refusal applies to one insert only, so the second Accept gets through without
        // anything being reset.
        QVERIFY(_session->refuseOnce(refused, NKTestServerSession::Insert, "Rechazado por el servidor"));
        // A request text is expected even here: the save was sent, and it was the server that
        // refused it.
        QVERIFY2(!_session->acceptReviewing(_form, wayForm, true, QString(), complete, &failure).isEmpty(),
                 qPrintable(failure));
    }
    // The refused insert is not that of the advance itself, yet the advance is not stored either:
    // the request is kept as a whole or not at all.
    QCOMPARE(value("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = '" + number + "'"),
             QString("0"));
    QCOMPARE(value(balance).toDouble(), before);
    // What the user typed stays; Accept is offered again and stores it once.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), number);
    // Separates the second try from the first, whose messages would otherwise be mixed with its
    // own.
    _session->clearRecords();
    // The record of the way is shown for review now only if the first try never got that far, as
    // when the total held it. After a refusal by the server the user has already seen it.
    const QString save = _session->acceptReviewing(_form, wayForm, refused.isEmpty(), QString(), complete, &failure);
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    const QString key = storedKey(number);
    QVERIFY2(!key.isEmpty(), qPrintable(log().join('\n')));
    QCOMPARE(value("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = '" + number + "'"),
             QString("1"));
    // Counts by origin, so it also finds a record that the advance does not link to, such as one
    // left over from the first try.
    const QString generated = "SELECT COUNT(*) FROM %1 WHERE fldParentComponent = 'FormEarlyCollection' AND "
                              "cosComponentKey = " + key;
    QCOMPARE(value(generated.arg(means)), QString("1"));
    QCOMPARE(value(generated.arg("actAccountEntry")), QString("1"));
    QCOMPARE(value(generated.arg("payAccountsPayable")), payables);
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayableDetail WHERE codAccountsPayable = (SELECT "
                   "codAccountsPayable FROM payEarlyCollection WHERE pkyEarlyCollection = " + key + ")"),
             QString("1"));
    // The advance names its own entry, booked on the payables concept.
    const QString entry = value("SELECT codAccountEntry FROM payEarlyCollection WHERE pkyEarlyCollection = " + key);
    // The second line is the credit and its first part the account. 213 marks the advance's own
    // entry; one made for the tax would show another account.
    QCOMPARE(_session->entryLines(entry).value(1).section('|', 0, 0), QString("213"));
    // Sums such as one with 99.7 are not exact in a double, hence the small margin instead of an
    // equal sign.
    QVERIFY(qAbs(value(balance).toDouble() - (before + received)) < 0.00001);
}

// What the generated records need and the configuration lacks refuses the
// save with its reason: nothing is written, the advance stays as typed.
void tst_FormEarlyCollection::generatedRecordsRefused_data()
{
    // undo has to give back exactly the fixture's value, because the later tests run on the same
    // configuration.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("refreshed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("card company not configured")
        << "UPDATE slsSalesConfig SET codCardSupplier = NULL" << "UPDATE slsSalesConfig SET codCardSupplier = 6"
        << "FormSalesConfig"
        << "La configuración de ventas no indica el concepto ni la empresa de las tarjetas: no es posible registrar "
           "el anticipo con tarjeta.";
    QTest::newRow("concept without account")
        << "UPDATE payAccountsPayableConcept SET codPayableConceptAccount = NULL WHERE pkyAccountsPayableConcept = 2"
        << "UPDATE payAccountsPayableConcept SET codPayableConceptAccount = 213 WHERE pkyAccountsPayableConcept = 2"
        << "FormAccountsPayableConcept"
        << "El concepto de la cuenta por pagar o la vía del anticipo no tiene cuenta contable: no se generó el "
           "asiento y el anticipo no se grabó.";
}

// Uses the card for both rows: it has no record to review, so a plain accept is enough and the
// refusal can come only from the generated records.
void tst_FormEarlyCollection::generatedRecordsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, undo);
    QFETCH(QString, refreshed);
    QFETCH(QString, refusal);
    _session->rows(change);
    // The forms hold the configuration as they loaded it, so a changed row takes effect only after
    // its form is refreshed.
    QVERIFY(_session->refresh(refreshed));
    QVERIFY(startWay("4", "ANT-F", "xftClient", "3"));
    // The result is kept and checked only after the configuration is restored. A QVERIFY placed
    // here would leave the test at once and skip the undo.
    const bool saved = _session->accept(_form);
    _session->rows(undo);
    QVERIFY(_session->refresh(refreshed));
    QVERIFY(!saved);
    QVERIFY2(log().contains(refusal), qPrintable(log().join('\n')));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBInsert").isEmpty());
    QCOMPARE(value("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = 'ANT-F'"), QString("0"));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("ANT-F"));
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- Annulment ----------------------------------------------------------------------------

QStringList tst_FormEarlyCollection::inForce(const QString& advance) const
{
    // One row per line of the payable, so a payable with two lines would not equal the single
    // entry the callers expect. The entry is joined with LEFT JOIN: if it is missing, the row
    // stays and the joined text is NULL instead of the advance dropping out.
    return _session->rows(
        "SELECT T0.sysEnabled || '|' || T1.sysEnabled || '|' || T2.sysEnabled || '|' || T3.sysEnabled FROM "
        "payEarlyCollection T0 JOIN payAccountsPayable T1 ON T1.pkyAccountsPayable = T0.codAccountsPayable JOIN "
        "payAccountsPayableDetail T2 ON T2.codAccountsPayable = T1.pkyAccountsPayable LEFT JOIN actAccountEntry T3 "
        "ON T3.pkyAccountEntry = T0.codAccountEntry WHERE T0.pkyEarlyCollection = " + advance);
}

// Each way's stored advance (whose generated records are fixture rows):
// the annulment loads the payable, entry and means record its links name,
// annuls them with it in one request and gives back what the movement
// added; the windows of the payables and the petty-cash movements show
// another advance's records meanwhile, and those stay in force.
void tst_FormEarlyCollection::annulsItsOwnRecords_data()
{
    // change is what the account or cash box loses again, namely the amount its movement had
    // brought in. Where means or balance is empty, that check is left out.
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("annulledMeans");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<double>("change");
    const QString box = "SELECT fldBalance FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1";
    QTest::newRow("petty cash") << "71"
                                << "SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = 71"
                                << "0" << box << -300.0;
    // A check is disabled and also moves to status 6; the other means records are only disabled.
    QTest::newRow("check") << "72" << "SELECT sysEnabled || '|' || codStatus FROM tryCheck WHERE pkyCheck = 72"
                           << "0|6" << "" << 0.0;
    QTest::newRow("bank movement") << "73"
                                   << "SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = 73" << "0"
                                   << "SELECT fldBalance FROM tryBankDetail WHERE pkyBankDetail = 2" << -150.0;
    // A card leaves no record of its way: the payable and the entry go.
    QTest::newRow("card") << "74" << "" << "" << "" << 0.0;
}

void tst_FormEarlyCollection::annulsItsOwnRecords()
{
    QFETCH(QString, advance);
    QFETCH(QString, means);
    QFETCH(QString, annulledMeans);
    QFETCH(QString, balance);
    QFETCH(double, change);
    // Advance 75's payable, and below its cash movement, are put in the windows on purpose. An
    // annulment that took whatever those windows show would hit the records of 75, which the end
    // of the test checks.
    QVERIFY(NKFormTestSession::edit(_session->form("FormAccountsPayable"), "75"));
    NKComponentBase* cash = _session->open("FormPettyCashMovement");
    QVERIFY(cash);
    QVERIFY(NKFormTestSession::edit(cash, "75"));
    // Makes sure that all four records start in force; otherwise the zeros expected later would
    // prove nothing.
    QCOMPARE(inForce(advance), QStringList{"1|1|1|1"});
    const double before = balance.isEmpty() ? 0.0 : stored(balance).toDouble();

    QVERIFY(NKFormTestSession::edit(_form, advance));
    // The button is waited for, as it comes on only some time after the record is loaded.
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    // Loading the advance has sent requests of its own, and the count further down is for the
    // annulment alone.
    _session->clearRecords();
    QVERIFY2(_session->pressAnnulAgreeing(_form), qPrintable(log().join('\n')));
    // The answer of the server comes later than the press, so the state is asked repeatedly until
    // all four are off.
    QTRY_COMPARE(inForce(advance), QStringList{"0|0|0|0"});
    // A single request, so the four records and the balance change together and none can be
    // annulled without the others.
    QCOMPARE(_session->takeSentRequests().filter("RuradaDBChangeModifiers").size(), 1);
    if (!means.isEmpty())
        QCOMPARE(stored(means), annulledMeans);
    if (!balance.isEmpty())
        QCOMPARE(stored(balance).toDouble(), before + change);
    // The other advance's records stay as they were.
    QCOMPARE(inForce("75"), QStringList{"1|1|1|1"});
    QCOMPARE(stored("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = 75"), QString("1"));
    // An annulled advance is never restored.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

// Each refusal sends nothing: the advance and its records stay in force.
void tst_FormEarlyCollection::annulmentsRefused_data()
{
    // Each fixture advance, 76 to 83, has one thing that stands in the way, so that its own
    // message is the one reached.
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("warning");
    QTest::newRow("payable paid elsewhere") << "76" << "La cuenta x pagar ya tiene pagos realizados. No es posible anular!";
    QTest::newRow("generated by another form")
        << "77" << "El anticipo de cliente fue generado por otro componente. Debe realizar la operación en el "
                   "componente origen.";
    QTest::newRow("check no longer registered") << "78" << "El cheque cambió de estado, ya no es posible anular";
    QTest::newRow("closed month") << "79" << "Fecha no autorizada";
    QTest::newRow("balance below total")
        << "80" << "Ya se generaron movimientos relacionados al anticipo de cliente. No es posible anular";
    QTest::newRow("means key 0") << "81" << "No se cargó el movimiento correctamente.";
    // Here the link names a payable that does not exist any more, while advance 83 has no link at
    // all. The first is asked for and does not arrive, the second is seen at once, and the
    // messages differ.
    QTest::newRow("payable gone") << "82" << "No llegó el registro generado por el documento: no es posible anular";
    QTest::newRow("no payable") << "83" << "No se cargó la cuenta por pagar del anticipo correctamente.";
}

void tst_FormEarlyCollection::annulmentsRefused()
{
    QFETCH(QString, advance);
    QFETCH(QString, warning);
    const QString enabled = "SELECT sysEnabled FROM payEarlyCollection WHERE pkyEarlyCollection = " + advance;
    QVERIFY(NKFormTestSession::edit(_form, advance));
    // The button is on in all these cases: the refusal comes when it is pressed, not by switching
    // it off beforehand.
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    _session->clearRecords();
    // Started right before the press, so that loading the advance does not count towards the
    // limit.
    QElapsedTimer answered;
    answered.start();
    QVERIFY(!_session->pressAnnulAgreeing(_form));
    QVERIFY2(warnings().contains(warning), qPrintable(warnings().join('\n')));
    // A record the server no longer keeps is not waited for.
    QVERIFY2(answered.elapsed() < 10000, qPrintable(QString::number(answered.elapsed())));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(stored(enabled), QString("1"));
    // Looks for a linked payable that was annulled rather than for one in force, so that it also
    // holds for the advances whose payable is gone or was never linked.
    QCOMPARE(stored("SELECT COUNT(*) FROM payAccountsPayable WHERE sysEnabled = 0 AND pkyAccountsPayable = "
                    "(SELECT codAccountsPayable FROM payEarlyCollection WHERE pkyEarlyCollection = " + advance + ")"),
             QString("0"));
}

// An advance another form generated is annulled by that form, which the
// origin check then lets through to the others.
void tst_FormEarlyCollection::originAnnulsWhatItGenerated()
{
    // The same advance that annulmentsRefused finds blocked when its own button is pressed.
    QVERIFY(NKFormTestSession::edit(_form, "77"));
    _session->clearRecords();
    // The first argument is false for an annulment and the second says that the origin form is
    // asking. That second one is the only difference from the refused case.
    QVERIFY(_form->enableDisableValidation(false, true));
    // filter looks for a part of the text, unlike contains, so any wording that mentions the other
    // component would be found.
    QVERIFY2(warnings().filter("otro componente").isEmpty(), qPrintable(warnings().join(QLatin1Char('\n'))));
    QVERIFY(_form->enableDisablePreCommitBlocks(false).isEmpty());
}

// Without the annul right the button is off, and the annul command asks
// the right again, whatever its button showed.
void tst_FormEarlyCollection::annulmentNeedsTheRight()
{
    // Full access with one place changed: the seventh, index 6, is the right to annul.
    QStringList withoutAnnul = NKTestMainWindow::fullAccess();
    withoutAnnul[6] = "0";
    // Set before the advance is loaded, so that the button already reflects the missing right when
    // it is checked.
    _session->host().setAccessList(earlyForm, withoutAnnul);
    QVERIFY(NKFormTestSession::edit(_form, "75"));
    QVERIFY(!NKFormTestSession::annulEnabled(_form));
    _session->clearRecords();
    // Calls the command itself and so goes around the button that is off. The result is not
    // tested, because the proof is that no request goes out.
    QMetaObject::invokeMethod(_form, "functionDisable", Q_ARG(bool, true));
    // Given back ahead of the last checks, as a failing one would leave the test without restoring
    // the access for others.
    _session->host().setAccessList(earlyForm, NKTestMainWindow::fullAccess());
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(inForce("75"), QStringList{"1|1|1|1"});
}

// Creates the application object and runs the class. The moc file is included below because a
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(tst_FormEarlyCollection)
#include "tst_formearlycollection.moc"
