/*
 * Drives the check register form and the account lines of the bank form through one session that
 * initTestCase starts and the cases share. A case first brings a form into a state, by putting in
 * a check record, opening a stored record or showing a bank, then asks the form by request name
 * and compares answers, widget states, sent requests and log texts. Values that may arrive later
 * are polled for, while those expected at once are compared directly. Forms stay open between
 * cases, so a case must set up what it relies on. One case saves an account to the table and is
 * declared last.
 */
#include "DKBooleanField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTreasuryTestSession.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Upper limit for a poll, not a fixed delay: the waiting macros return as soon as their condition
// holds.
constexpr int waitMs = 20000;
// Columns of a bank account's line.
constexpr int numberColumn = 2;
constexpr int cityColumn = 4;
constexpr int currencyColumn = 5;
constexpr int ledgerColumn = 6;
constexpr int balanceColumn = 7;

// A check's record in the order of its table, as the documents that
// collect or pay with it put it into the register.
QStringList checkRecord(bool received, const QString& bank, const QString& account)
{
    // Order matters, as the form reads the fields by position. Counting from 0, the bank is at 2,
    // the own account at 3, the received flag at 8 and the state at 14. Flag and state go
    // together: a received check gets 1 and 1, an issued one 0 and 5.
    return {QString(), QStringLiteral("123456"), bank, account, QString(), QStringLiteral("3"), QString(),
            QStringLiteral("Distribuidora El Sol"), received ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("2021-03-15"), QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("500"),
            QString(), received ? QStringLiteral("1") : QStringLiteral("5"), QStringLiteral("FormPayment"),
            QStringLiteral("LID - payPayment - 0"), QString()};
}

} // namespace

// The check register and the bank accounts of a bank against the stand-in
// server over real TCP: their requests as case tables, the check put into
// the register by a document (received or issued), a stored check shown,
// and a bank's accounts with their checks before saving.
class tst_FormCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here and feeds each case from the slot
    // of the same name ending in _data. accountsOfOneBank expects three accounts in total, and
    // newAccountNeverSavesItsBalance, which stores one more, comes after it.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void checkDescribesItself_data();
    void checkDescribesItself();
    void registeredStates_data();
    void registeredStates();
    void ownAccountOfAStoredCheck_data();
    void ownAccountOfAStoredCheck();
    void nominalTotal_data();
    void nominalTotal();
    void documentPutsAReceivedCheck();
    void documentPutsAnIssuedCheck();
    void storedCheckIsShownReadOnly();
    void partyLabels();
    void accountsDescribeThemselves_data();
    void accountsDescribeThemselves();
    void accountAnswers_data();
    void accountAnswers();
    void accountsOfOneBank();
    void accountNumbersChecked_data();
    void accountNumbersChecked();
    void newAccountNeverSavesItsBalance();

private:
    // Searches the check form's children at every depth by object name. The result is null when
    // the name or the widget class does not match, and the callers use it directly, so both must
    // be right.
    template <class Widget>
    Widget* checkField(const char* name) const
    {
        return _check->findChild<Widget*>(QLatin1String(name));
    }
    // Setters such as SetStatus go through here as well as questions; for those the callers mostly
    // drop the answer.
    QVariant ask(NKComponentBase* form, const char* request, const QVariant& argument = QVariant()) const;
    // Puts a check into the register as a document does.
    void putCheck(const QStringList& record);
    // Returns once the grid has as many lines as the bank has accounts in the table.
    void showBank(const QString& bank);

    // The forms below are plain pointers obtained from this session. The fixture never deletes
    // them and sets them to null before it ends the session.
    std::unique_ptr<NKTreasuryTestSession> _session;
    NKComponentBase* _check = nullptr;
    NKComponentBase* _accounts = nullptr;
    NKComponentBase* _banks = nullptr;
};

// A failed check here makes Qt Test skip the cases, so they can use the three form pointers
// without testing them for null.
void tst_FormCheck::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _banks = _session->open(QStringLiteral("FormBank"));
    _check = _session->open(QStringLiteral("FormCheck"));
    // Fetched with form() rather than open(), and after FormBank is open: the accounts are a
    // detail form with FormBank as its master, shown inside its window.
    _accounts = _session->form(QStringLiteral("FormBankDetail"));
    QVERIFY(_banks && _check && _accounts);
    // Waiting runs the event loop, which lets the server's answers in while the form finishes its
    // start.
    QVERIFY(QTest::qWaitFor([this] { return _accounts->initPartComplete(); }, waitMs));
}

void tst_FormCheck::cleanupTestCase()
{
    _check = nullptr;
    _accounts = nullptr;
    _banks = nullptr;
    _session.reset();
}

void tst_FormCheck::init()
{
    // Qt Test calls this before each data row as well as before each plain case, so cases that
    // count requests or read the first log text start with fresh records.
    _session->clearRecords();
}

QVariant tst_FormCheck::ask(NKComponentBase* form, const char* request, const QVariant& argument) const
{
    // Without an argument the form receives an invalid QVariant. A request that the check form
    // does not know gives an invalid QVariant back, which checkDescribesItself verifies.
    return form->processRequestExec(QLatin1String(request), argument);
}

void tst_FormCheck::putCheck(const QStringList& record)
{
    _check->activate();
    // The same list is passed for both record arguments. The form is then in its Adding action, as
    // documentPutsAReceivedCheck confirms.
    _check->addSetup(record, record, {1, 2, 1, 2, 0, 0});
}

// A failed check in this helper leaves only the helper: the calling case carries on, so its own
// comparisons must still make sense then.
void tst_FormCheck::showBank(const QString& bank)
{
    QVERIFY(NKFormTestSession::edit(_banks, bank));
    // The bank's lines come after every answer asked before them; a bank
    // without lines shows none at once, so their answer is awaited itself.
    QTRY_VERIFY_WITH_TIMEOUT(!_accounts->storedLinesPending(), waitMs);
    // The expected number comes from the table itself, so it stays right when the test data
    // changes: bank 1 gives 2, bank 3 gives 0. The bank goes into the SQL without quotes and must
    // therefore be a plain number.
    const int rows = _session->rows(QStringLiteral("SELECT COUNT(*) FROM tryBankDetail WHERE codBank = %1").arg(bank))
                         .value(0)
                         .toInt();
    QTRY_COMPARE_WITH_TIMEOUT(_accounts->componentProxyModel()->rowCount(), rows, waitMs);
}

// ---- The check register -----------------------------------------------------------------

void tst_FormCheck::checkDescribesItself_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    // Answers are compared as exact text, so the spacing and the order of the two conditions count
    // too.
    QTest::newRow("depositable") << "DepositableCondition" << "fldReceived = 1 AND codStatus = 1";
    QTest::newRow("key") << "FLDKey" << "pkyCheck";
    QTest::newRow("status") << "FLDStatus" << "codStatus";
    QTest::newRow("own account") << "FLDLocalAccount" << "codLocalAccount";
}

void tst_FormCheck::checkDescribesItself()
{
    QFETCH(QString, request);
    // QTEST compares with the named column of the current data row. The text made by qPrintable
    // lives until the end of this statement, which covers the call to ask.
    QTEST(ask(_check, qPrintable(request)).toString(), "answer");
    QCOMPARE(_check->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_check->title(), QString("Cheque"));
    QCOMPARE(_check->dbTable(), QString("tryCheck"));
    // Checks come from the documents: the register adds none itself.
    QVERIFY(!_check->addCondition());
    QVERIFY(!ask(_check, "Unknown").isValid());
}

void tst_FormCheck::registeredStates_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("registered");
    // Just the two states that checkRecord gives to new checks, 1 and 5, count as registered; an
    // empty state does not.
    QTest::newRow("received") << "1" << true;
    QTest::newRow("issued") << "5" << true;
    QTest::newRow("deposited") << "2" << false;
    QTest::newRow("3") << "3" << false;
    QTest::newRow("4") << "4" << false;
    QTest::newRow("annulled") << "6" << false;
    QTest::newRow("none") << "" << false;
}

void tst_FormCheck::registeredStates()
{
    QFETCH(QString, status);
    // Each row starts from a received check in state 1, which is registered. A false answer
    // therefore shows that SetStatus took effect.
    putCheck(checkRecord(true, "2", QString()));
    // The state just set is the one judged.
    QVERIFY(ask(_check, "SetStatus", status).isNull());
    QTEST(ask(_check, "IsRegistered").toBool(), "registered");
    if (!status.isEmpty())
        QCOMPARE(checkField<DKForeignComboField>("xfcStatus")->currentValue(), status);
}

void tst_FormCheck::ownAccountOfAStoredCheck_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("asked");
    // The last column says whether a request may go out. Check 99 is a proper key, so it is asked
    // for and simply not found, whereas a text that is not a plain number gets an empty answer
    // without reaching the server.
    QTest::newRow("issued check") << "7" << "1" << true;
    QTest::newRow("received check: none") << "1" << "" << true;
    QTest::newRow("unknown check") << "99" << "" << true;
    QTest::newRow("not a key") << "7 OR 1 = 1" << "" << false;
    QTest::newRow("empty") << "" << "" << false;
}

void tst_FormCheck::ownAccountOfAStoredCheck()
{
    QFETCH(QString, check);
    QTEST(ask(_check, "BankAccount", check).toString(), "account");
    // Taking the requests right after the question leaves those of this row. For check 7 one of
    // them must carry pkyCheck = 7 as its complete Where element, and the answer is account 1.
    const QStringList sent = _session->takeSentRequests().filter("SELBankAccount");
    QTEST(!sent.isEmpty(), "asked");
    if (!sent.isEmpty())
        QVERIFY(sent.first().contains(QStringLiteral("<Where>pkyCheck = %1</Where>").arg(check)));
}

void tst_FormCheck::nominalTotal_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("valid");
    // The amount must be above zero: 0 and -10 are refused, 0.01 is accepted.
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-10" << false;
    QTest::newRow("a cent") << "0.01" << true;
    QTest::newRow("not a number") << "abc" << false;
}

void tst_FormCheck::nominalTotal()
{
    QFETCH(QString, total);
    auto* field = checkField<DKRegularField>("xrfNominalTotal");
    field->setText(total);
    // No key or focus event ends the edit here, so it is ended by name through the meta object.
    // invokeMethod returns false if the field has no such method.
    QVERIFY(QMetaObject::invokeMethod(field, "editingFinished"));
    QTEST(field->status(), "valid");
}

void tst_FormCheck::documentPutsAReceivedCheck()
{
    putCheck(checkRecord(true, "2", QString()));
    QCOMPARE(_check->componentCurrentAction(), int(NKComponentBase::Adding));
    // A received check is drawn on somebody else's account: bank and foreign account are open for
    // entry, while the own account is closed and its list empty. The amount in words may be left
    // out.
    QVERIFY(checkField<QWidget>("xfcBank")->isEnabled());
    QVERIFY(checkField<QWidget>("xrfForeignAccount")->isEnabled());
    QVERIFY(!checkField<QWidget>("xfcLocalAccount")->isEnabled());
    QCOMPARE(checkField<DKForeignComboField>("xfcLocalAccount")->count(), 0);
    QVERIFY(checkField<DKRegularField>("xrfLiteral")->nullAllowed());
    QCOMPARE(checkField<DKForeignComboField>("xfcBank")->currentValue(), QString("2"));
    QCOMPARE(checkField<DKForeignComboField>("xfcStatus")->currentValue(), QString("1"));
    QVERIFY(ask(_check, "IsRegistered").toBool());
    // Accept stays the document's, and so does the annulment.
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(_check));
    QVERIFY(!_check->findChild<NKComponentFunctionPanel*>()->buttonEnabled(NKComponentFunctionPanel::DisableButton));
    ask(_check, "SetDescription", QStringLiteral("Cobranza de marzo, primera quincena"));
    // Looked up as a plain QWidget, so the text is read through its property and not through a
    // method of the field's class.
    QCOMPARE(checkField<QWidget>("xtfDescription")->property("TxtValue").toString(),
             QString("Cobranza de marzo, primera quincena"));
    QTRY_COMPARE_WITH_TIMEOUT(checkField<DKForeignTextField>("xftCompany")->labelText(), QString("Distribuidora El Sol"),
                              waitMs);
    // A fixed size keeps the screenshot's dimensions the same from run to run.
    _check->resize(620, 360);
    QVERIFY2(ScreenshotTestSupport::widgetsOfOtherFontSize(_check).isEmpty(),
             qPrintable(ScreenshotTestSupport::widgetsOfOtherFontSize(_check).join(", ")));
    QVERIFY(ScreenshotTestSupport::save(_check, QStringLiteral("FormCheck.png")));
}

void tst_FormCheck::documentPutsAnIssuedCheck()
{
    putCheck(checkRecord(false, "1", "1"));
    // An issued check is drawn on an account of its bank, and spells its amount out.
    for (const char* name : {"xfcBank", "xfcLocalAccount", "xrfForeignAccount"})
        QVERIFY2(!checkField<QWidget>(name)->isEnabled(), name);
    QVERIFY(!checkField<DKRegularField>("xrfLiteral")->nullAllowed());
    auto* ownAccounts = checkField<DKForeignComboField>("xfcLocalAccount");
    // The list fills after putCheck returns, hence the poll. The 2 entries match the two accounts
    // that accountsOfOneBank finds for bank 1.
    QTRY_COMPARE_WITH_TIMEOUT(ownAccounts->count(), 2, waitMs);
    ask(_check, "SetBankDetail", "2");
    QCOMPARE(ask(_check, "CurrentLocalAccount").toString(), QString("2"));
    // Column 3 is where checkRecord put account 1, so the change to 2 has reached the form's model
    // and not just its answer.
    QCOMPARE(_check->componentObjectModel()->item(0, 3)->text(), QString("2"));
    QVERIFY(ask(_check, "IsRegistered").toBool());
}

void tst_FormCheck::storedCheckIsShownReadOnly()
{
    // Check 7 is an issued one drawn on account 1, the same that ownAccountOfAStoredCheck asks
    // about.
    QVERIFY(NKFormTestSession::edit(_check, "7"));
    // Its lists come first when this case runs alone.
    QVERIFY(NKAwaitedAnswers::waitFor(_check, QStringLiteral("the stored check")));
    QCOMPARE(checkField<DKForeignComboField>("xfcStatus")->currentValue(), QString("5"));
    // The selection can appear only once the list of own accounts has arrived, so it is polled
    // for, unlike the state above.
    QTRY_COMPARE_WITH_TIMEOUT(checkField<DKForeignComboField>("xfcLocalAccount")->currentValue(), QString("1"), waitMs);
    auto* origin = checkField<DKForeignComponent>("xfcParentComponent");
    QCOMPARE(origin->foreignComponentName(), QString("FormPayment"));
    QCOMPARE(origin->property("Disable").toString(), QString("0"));
    // For a stored check the fields are closed whatever its kind, including the bank, which is
    // open while a received check is being added.
    for (const char* name : {"xdfDate", "xftCompany", "xfcCurrency", "xfcBank", "xfcLocalAccount",
                             "xrfForeignAccount", "xrfNominalTotal"})
        QVERIFY2(!checkField<QWidget>(name)->isEnabled(), name);
    const auto* panel = _check->findChild<NKComponentFunctionPanel*>();
    QVERIFY(!panel->buttonEnabled(NKComponentFunctionPanel::DisableButton));
    QVERIFY(ask(_check, "IsRegistered").toBool());

    // A received check keeps its foreign account closed while shown.
    QVERIFY(NKFormTestSession::edit(_check, "1"));
    // documentPutsAReceivedCheck finds this field open for the same kind of check, so it is
    // showing a stored record that closes it.
    QVERIFY(!checkField<QWidget>("xrfForeignAccount")->isEnabled());
    QCOMPARE(checkField<DKForeignComboField>("xfcLocalAccount")->count(), 0);
    // The pointer from the first check still serves: the field is reused, and its origin changes
    // from FormPayment to FormSalesNote.
    QCOMPARE(origin->foreignComponentName(), QString("FormSalesNote"));
}

void tst_FormCheck::partyLabels()
{
    putCheck(checkRecord(true, "2", QString()));
    auto* company = checkField<DKForeignTextField>("xftCompany");
    auto* employee = checkField<DKForeignTextField>("xftEmployee");
    QTRY_COMPARE_WITH_TIMEOUT(company->labelText(), QString("Distribuidora El Sol"), waitMs);
    // A text is planted first, so that the empty label below proves the request cleared it and not
    // merely that it was never filled.
    employee->setLabel(QStringLiteral("Otro"));
    // The effect of GetLabel is on the two labels, not in its answer: CLI clears the employee's
    // and fills the company's, another kind clears the company's.
    ask(_check, "GetLabel", "CLI");
    QVERIFY(employee->labelText().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(company->labelText(), QString("Distribuidora El Sol"), waitMs);
    // Any other party kind is an employee's check.
    ask(_check, "GetLabel", "");
    QVERIFY(company->labelText().isEmpty());
}

// ---- The accounts of a bank -------------------------------------------------------------

void tst_FormCheck::accountsDescribeThemselves_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::newRow("bank") << "FLDBank" << "codBank";
    QTest::newRow("number") << "FLDAccountNumber" << "fldNumber";
    QTest::newRow("key") << "FLDKey" << "pkyBankDetail";
    QTest::newRow("currency") << "FLDCurrency" << "codCurrency";
    QTest::newRow("balance") << "FLDBalance" << "fldBalance";
    QTest::newRow("ledger account") << "FLDAccount" << "codAccount";
}

// No bank is shown here: these answers must not depend on the lines loaded.
void tst_FormCheck::accountsDescribeThemselves()
{
    QFETCH(QString, request);
    QTEST(ask(_accounts, qPrintable(request)).toString(), "answer");
    QCOMPARE(_accounts->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_accounts->title(), QString("Cuentas"));
    QCOMPARE(_accounts->masterComponent(), QString("FormBank"));
    QCOMPARE(_accounts->dbTable(), QString("tryBankDetail"));
}

void tst_FormCheck::accountAnswers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("logged");
    // Account answers with a list, the ledger account's number and name; the other requests answer
    // with a single text, held here as a list of one.
    QTest::newRow("ledger account") << "Account" << "2" << QStringList{"112", "Bancos"} << "";
    // The answer is an empty list, and the log must also hold a fault text equal to the one given
    // here.
    QTest::newRow("account without ledger account")
        << "Account" << "3" << QStringList() << "No se encontrola cuenta configurada! ( FormBankDetail )";
    QTest::newRow("currency") << "Currency" << "2" << QStringList{"2"} << "";
    QTest::newRow("currency of none") << "Currency" << "99" << QStringList{""} << "";
    QTest::newRow("city cost centre") << "CityCostCenter" << "1" << QStringList{"10"} << "";
    // The whole argument is looked up as one value that matches no account, so the answer is
    // empty, as for account 99.
    QTest::newRow("a quote stays in its literal") << "Currency" << "1' OR '1' = '1" << QStringList{""} << "";
}

void tst_FormCheck::accountAnswers()
{
    QFETCH(QString, request);
    QFETCH(QString, account);
    const QVariant answered = ask(_accounts, qPrintable(request), account);
    QFETCH(QStringList, answer);
    if (request == QLatin1String("Account"))
        QCOMPARE(answered.toStringList(), answer);
    else
        QCOMPARE(answered.toString(), answer.value(0));
    QFETCH(QString, logged);
    // An empty column means the log is not looked at, not that it must be empty.
    if (!logged.isEmpty())
        QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).contains(logged));
}

void tst_FormCheck::accountsOfOneBank()
{
    // The argument is the bank followed by the name of the asking form. Bank 1 gives 2 accounts,
    // an empty bank the 3 of all banks.
    ask(_accounts, "BrowsePerBank", QStringList{"1", "FormCheck"});
    QTRY_COMPARE_WITH_TIMEOUT(_accounts->componentSetModel()->rowCount(), 2, waitMs);
    // Exactly one request may carry this bank: the browse must not be sent twice.
    QCOMPARE(_session->takeSentRequests().filter("codBank = '1'").size(), 1);
    ask(_accounts, "BrowsePerBank", QStringList{"", "FormCheck"});
    QTRY_COMPARE_WITH_TIMEOUT(_accounts->componentSetModel()->rowCount(), 3, waitMs);

    // The city of an account the grid shows: the accounts of the bank shown.
    showBank("1");
    // Answered from the lines in the grid: account 2 belongs to bank 1 and has a city, account 3
    // is not among the lines shown and gives an empty text.
    QCOMPARE(ask(_accounts, "City", "2").toString(), QString("2"));
    QCOMPARE(ask(_accounts, "City", "3").toString(), QString());
    // The accounts a search lists, narrowed to one bank and widened again.
    ask(_accounts, "SetFilterBank", "2");
    QCOMPARE(_accounts->componentSearchModel()->rowCount(), 0);
    ask(_accounts, "SetFilterBank", "1");
    QCOMPARE(_accounts->componentSearchModel()->rowCount(), 2);
    // Widening again yields 2, the accounts of the bank shown, not the 3 that browsing without a
    // bank found above.
    ask(_accounts, "SetFilterBank", "");
    QCOMPARE(_accounts->componentSearchModel()->rowCount(), 2);
    // Stored accounts keep their currency and ledger account.
    const QSortFilterProxyModel* grid = _accounts->componentProxyModel();
    QCOMPARE(grid->rowCount(), 2);
    for (int column : {currencyColumn, ledgerColumn}) {
        // The grid may sort or filter, so its row is mapped back to the model before the item is
        // fetched. A missing item counts as not locked, which keeps the poll going instead of
        // reading through null.
        const auto cellLocked = [&] {
            const QStandardItem* cell =
                _accounts->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(0, column)));
            return cell && !cell->isEditable();
        };
        QTRY_VERIFY_WITH_TIMEOUT(cellLocked(), waitMs);
    }
    _banks->resize(700, 380);
    // The accounts form sits inside the bank's window, so fonts are checked on that part while the
    // screenshot takes the whole window.
    const auto* accounts = _banks->findChild<QWidget*>(QStringLiteral("uiFormBankDetail"));
    QVERIFY(accounts);
    QVERIFY2(ScreenshotTestSupport::widgetsOfOtherFontSize(accounts).isEmpty(),
             qPrintable(ScreenshotTestSupport::widgetsOfOtherFontSize(accounts).join(", ")));
    QVERIFY(ScreenshotTestSupport::save(_banks, QStringLiteral("FormBankDetail.png")));
}

void tst_FormCheck::accountNumbersChecked_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("currentRow");
    // Surrounding blanks are ignored in the comparison, so both numbers are 4000-1 and the second
    // line, row 1, is the one pointed at. Letter case does count, so ABC-1 and abc-1 pass
    // together; their -1 is not looked at.
    QTest::newRow("blanks around") << QStringList{"4000-1", " 4000-1 "} << "No es posible grabar con cuentas repetidas" << 1;
    QTest::newRow("letter case") << QStringList{"ABC-1", "abc-1"} << "" << -1;
    QTest::newRow("empty first") << QStringList{"", "4000-2"} << "No es posible grabar con cuentas vacías" << 0;
    // A number made of blanks alone counts as empty.
    QTest::newRow("empty last") << QStringList{"4000-3", "  "} << "No es posible grabar con cuentas vacías" << 1;
}

void tst_FormCheck::accountNumbersChecked()
{
    QFETCH(QStringList, numbers);
    // A new bank starts without lines, which makes the expected rows 0 and 1 those of the two
    // numbers appended below.
    QVERIFY(QMetaObject::invokeMethod(_banks, "functionAddRecord"));
    QStandardItemModel* lines = _accounts->componentObjectModel();
    for (const QString& number : numbers) {
        QVERIFY(QMetaObject::invokeMethod(_accounts, "appendRow"));
        // appendRow adds at the end, so the new line is the last one. Its cell gets the number
        // both as value and as displayed text.
        QStandardItem* cell = lines->item(lines->rowCount() - 1, numberColumn);
        cell->setData(number, NKItemRoles::ValueRole);
        cell->setText(number);
    }
    QWidget* focus = nullptr;
    QFETCH(QString, refusal);
    // An empty refusal doubles as the expectation that validation succeeds.
    QCOMPARE(static_cast<NKComponentBaseInterface*>(_accounts)->validateFormRecord(&focus), refusal.isEmpty());
    if (refusal.isEmpty())
        return;
    // The first warning must be the refusal; with none logged, value(0) is an empty text and the
    // comparison fails.
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).value(0), refusal);
    // Validation also moves the grid to the offending number, so the user lands on the cell to
    // correct.
    QTEST(_accounts->detailView()->currentIndex().row(), "currentRow");
    QCOMPARE(_accounts->detailView()->currentIndex().column(), numberColumn);
}

void tst_FormCheck::newAccountNeverSavesItsBalance()
{
    // Bank 3 has no accounts, so the line appended below is its only one.
    showBank("3");
    QCOMPARE(_accounts->componentProxyModel()->rowCount(), 0);
    QVERIFY(QMetaObject::invokeMethod(_accounts, "appendRow"));
    QStandardItemModel* lines = _accounts->componentObjectModel();
    const int row = lines->rowCount() - 1;
    const QList<QPair<int, QString>> cells{{numberColumn, "7000-0001"}, {cityColumn, "1"}, {currencyColumn, "1"},
                                           {ledgerColumn, "112"}, {balanceColumn, "99999"}};
    // As the user types them: each cell valid.
    for (const auto& cell : cells) {
        lines->item(row, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        // The values go straight into the model, past the cell editors, so the mark of a valid
        // cell has to be set by hand.
        lines->item(row, cell.first)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        lines->item(row, cell.first)->setText(cell.second);
    }
    // The user cannot type into the balance; the 99999 got there through the model, to show that
    // saving leaves it out even when the cell holds a value.
    QVERIFY(!lines->item(row, balanceColumn)->isEditable());
    // Drops the requests made so far, so that the save is looked for among those sent by accept.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_banks), qPrintable(_session->host().logTexts().join("; ")));
    const QString save = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "tryBankDetail");
    // Must come before the next check, which an empty text would pass as well.
    QVERIFY(!save.isEmpty());
    QVERIFY(!save.contains("fldBalance"));
    // Read back from the table as bank, currency, ledger account and balance: the balance is 0 and
    // not the 99999 in the cell.
    QCOMPARE(_session->rows("SELECT codBank, codCurrency, codAccount, fldBalance FROM tryBankDetail "
                            "WHERE fldNumber = '7000-0001'"),
             QStringList{"3|1|112|0"});
}

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FormCheck)
#include "tst_formcheck.moc"
