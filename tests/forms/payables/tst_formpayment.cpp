#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKPayablesTestSession.h"
#include "NKShownKeys.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString supplier = QStringLiteral("4");
const QString bankedSupplier = QStringLiteral("5");
const QString ownAccountRoute = QStringLiteral("101");
// Columns of the debts' grids.
constexpr int conceptColumn = 0;
constexpr int debtColumn = 1;
constexpr int balanceColumn = 3;
constexpr int amountColumn = 5;
constexpr int differenceColumn = 6;
constexpr int currentRole = Qt::UserRole + 2;

QStringList sections(const QString& request, const QString& tag)
{
    QStringList found;
    QRegularExpression section(QStringLiteral("<%1 [^>]*>.*?</%1>").arg(tag),
                               QRegularExpression::DotMatchesEverythingOption);
    auto matches = section.globalMatch(request);
    while (matches.hasNext())
        found << matches.next().captured(0);
    return found;
}

QString element(const QString& section, const QString& name)
{
    QRegularExpression value(QStringLiteral("<%1>(.*?)</%1>").arg(name), QRegularExpression::DotMatchesEverythingOption);
    QString text = value.match(section).captured(1);
    const QList<QPair<QString, QString>> entities{
        {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& entity : entities)
        text.replace(entity.first, entity.second);
    return text;
}

QStandardItemModel* grid(NKComponentBase* lines, const char* name)
{
    auto* view = lines->findChild<QTableView*>(QLatin1String(name));
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

// The forms a payment asks, then the payment with its lines and the early
// payment; false, with a warning, when one of them did not open.
bool openPayments(NKPayablesTestSession& session)
{
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormCompany", "FormCurrency", "FormAccountsPayable", "FormAccountsReceivable",
                             "FormAccountsPayableConcept", "FormAccountsReceivableConcept", "FormPaymentsConfig",
                             "FormPaymentRoute", "FormCollectionRoute", "FormBank", "FormPayment", "FormEarlyPayment"}) {
        if (!session.open(name)) {
            qWarning("The payment's form %s did not open", name);
            return false;
        }
    }
    NKComponentBase* lines = session.form("FormPaymentDetail");
    return lines && QTest::qWaitFor([lines] { return lines->initPartComplete(); }, 10000);
}

// A new payment to the payee through the route, in bolivianos, with his
// debts loaded into the lines' grids.
bool startPayment(NKComponentBase* payment, NKComponentBase* lines, const QString& payee, const QString& route)
{
    if (!QMetaObject::invokeMethod(payment, "functionAddRecord")
        || payment->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    payment->findChild<QLineEdit*>(QStringLiteral("xrfDocumentNumber"))->setText(QStringLiteral("PAGO-1"));
    payment->findChild<DKForeignComboField*>(QStringLiteral("xfcCurrency"))->setCurrentValue(QStringLiteral("1"));
    payment->findChild<DKForeignComboField*>(QStringLiteral("xfcRoute"))->setCurrentValue(route);
    if (!NKFormTestSession::typeKey(payment, QStringLiteral("xftContext"), QStringLiteral("1"))
        || !NKFormTestSession::typeKey(payment, QStringLiteral("xftClient"), payee))
        return false;
    // The user leaves the field: an employee typed before is cleared.
    emit payment->findChild<DKForeignTextField*>(QStringLiteral("xftClient"))->editingFinished();
    QStandardItemModel* payables = grid(lines, "tvwPaymentDetail");
    QStandardItemModel* receivables = grid(lines, "tvwCollectionDetail");
    return payables && receivables
        && QTest::qWaitFor([payables, receivables] { return payables->rowCount() > 0 && receivables->rowCount() > 0; },
                           10000);
}

int rowOf(QStandardItemModel* model, const QString& key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* debt = model->item(row, debtColumn);
        if (debt && debt->data(NKItemRoles::ValueRole).toString() == key)
            return row;
    }
    return -1;
}

// Types an amount into a debt's amount cell through the cell's editor, as
// a user does; false when the debt is not listed or its cell is not editable.
bool typeAmount(NKComponentBase* lines, const char* gridName, const QString& key, const QString& amount)
{
    auto* view = lines->findChild<QTableView*>(QLatin1String(gridName));
    auto* model = view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
    const int row = model ? rowOf(model, key) : -1;
    if (row < 0)
        return false;
    const QModelIndex index = model->index(row, amountColumn);
    if (!model->itemFromIndex(index)->isEditable())
        return false;
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(amountColumn);
    QWidget* editor = delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line) {
        line->setText(amount);
        delegate->setModelData(editor, model, index);
    }
    delete editor;
    return line != nullptr;
}

// Another till, a process of its own: "pay <payable> <amount>" pays the
// amount of that payable of supplier 4 in a payment of its own (the test
// looks at what landed).
bool workAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    const QStringList words = work.split(' ');
    NKPayablesTestSession session;
    QString error;
    if (words.size() != 3 || words.first() != "pay" || !session.join(port, database, &error)
        || !openPayments(session)) {
        qWarning() << "The other till did not start its work:" << work << error;
        return false;
    }
    NKComponentBase* payment = session.form("FormPayment");
    NKComponentBase* lines = session.form("FormPaymentDetail");
    return startPayment(payment, lines, supplier, ownAccountRoute)
        && typeAmount(lines, "tvwPaymentDetail", words.at(1), words.at(2)) && session.accept(payment);
}

} // namespace

// The payment, its debts and the early payment against the stand-in server
// over real TCP: the open debts of a payee loaded into the grids, amounts
// judged and totalled, the named requests, the checks before saving, the
// one request that stores a payment with its lines and the balances of
// the debts it settles (and what landed), a save the server refuses and
// the user accepts again, a stored payment shown again, the early
// payment's checks, open advances and banking threshold, and pictures.
class tst_FormPayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void answersColumnNames_data();
    void answersColumnNames();
    void payeeListsOpenDebts();
    void debtQueriesQuoteTheirValues();
    void amountsAreJudged_data();
    void amountsAreJudged();
    void conceptsSumAcrossCurrencies();
    void noPaymentIsSavedSilently();
    void bankedPayablesAskForABank_data();
    void bankedPayablesAskForABank();
    void savesLinesAndBalances();
    void payableAnotherTillPaidMeanwhileIsRefused();
    void refusedSaveLandsOnceWhenAcceptedAgain();
    void storedPaymentShowsItsDebts();
    void earlyPaymentChecks_data();
    void earlyPaymentChecks();
    void earlyPaymentBrowsesOpenAdvances();
    void bankingThreshold_data();
    void bankingThreshold();
    void paysByCheckWithItsRecords();
    void annulsThePaymentByCheck();
    void annulmentRefusals_data();
    void annulmentRefusals();
    void paysAndAnnulsByBankMovement();
    void earlyPaymentByBankLeavesAReceivable();
    void annulsTheEarlyPayment();
    void earlyPaymentAnnulmentRefusals_data();
    void earlyPaymentAnnulmentRefusals();
    void routeGivenItsAccountLandsOnce_data();
    void routeGivenItsAccountLandsOnce();
    void chosenRouteSurvivesItsListReadAgain();
    void earlyPaymentTaxEntryIsNumberedAsTheAdvance();

private:
    template <class Widget>
    static Widget* field(NKComponentBase* form, const char* name)
    {
        return form->findChild<Widget*>(QLatin1String(name));
    }
    QStandardItemModel* grid(const char* name) const;
    QStandardItemModel* payables() const { return grid("tvwPaymentDetail"); }
    QStandardItemModel* receivables() const { return grid("tvwCollectionDetail"); }
    // A new payment to the payee through the route, in bolivianos, with his
    // debts loaded.
    bool startPayment(const QString& payee, const QString& route = ownAccountRoute);
    // Types an amount into a debt's amount cell through the cell's editor.
    void typeAmount(const char* gridName, const QString& key, const QString& amount);
    static QString cellText(QStandardItemModel* model, int row, int column);
    static bool valid(QStandardItemModel* model, int row, int column);
    // The payment of the usual test: payables 50 (in full) and 60 (40 of
    // its 100 dollars) of supplier 4, netting all of receivable 70.
    bool preparePayment();
    QString storedValue(const QString& sql) const { return _session->rows(sql).value(0); }
    // The last payment a user saved; a bank tax's payment names the payment
    // that generated it.
    QString lastPayment() const
    {
        return storedValue("SELECT MAX(pkyPayment) FROM payPayment WHERE cosComponentKey IS NULL");
    }
    bool startEarlyPayment();
    // Chooses account of bank 1 to pay from, in the currency.
    void chooseBankAccount(NKComponentBase* form, const QString& account, const QString& currency);
    // The first Accept of a document paid through a means record shows the
    // record; the second sends everything. Answers the save request.
    // complete: what the user completes in the record shown.
    QString acceptConfirming(NKComponentBase* form, const QString& meansForm, const QString& picture = QString(),
                             const std::function<void(NKComponentBase*)>& complete = nullptr);
    // Writes the amount in words on a check shown, as the user does.
    static void writeCheckLiteral(NKComponentBase* check);
    // The tables of a request's inserts and updates, in order, "+" marking
    // an insert.
    static QStringList writes(const QString& request);
    // The form's records as the server holds them now.
    static bool browseAgain(NKComponentBase* form);
    QString lastWarning() const
    {
        const QStringList warnings = _session->logTexts(NKComponentBase::WarningMessage);
        return warnings.isEmpty() ? QString() : warnings.last();
    }
    QString log() const { return _session->host().logTexts().join("; "); }

    std::unique_ptr<NKPayablesTestSession> _session;
    NKComponentBase* _payment = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _early = nullptr;
};

void tst_FormPayment::initTestCase()
{
    _session = std::make_unique<NKPayablesTestSession>(
        QStringList(), QStringList{FileTestSupport::sourcePath("tests/forms/payables/paymentmodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(openPayments(*_session));
    _payment = _session->form("FormPayment");
    _lines = _session->form("FormPaymentDetail");
    _early = _session->form("FormEarlyPayment");
    QVERIFY(_payment && _lines && _early);
}

void tst_FormPayment::cleanupTestCase()
{
    _payment = nullptr;
    _lines = nullptr;
    _early = nullptr;
    _session.reset();
}

void tst_FormPayment::init()
{
    _session->clearRecords();
}

QStandardItemModel* tst_FormPayment::grid(const char* name) const
{
    return ::grid(_lines, name);
}

bool tst_FormPayment::startPayment(const QString& payee, const QString& route)
{
    return ::startPayment(_payment, _lines, payee, route);
}

void tst_FormPayment::typeAmount(const char* gridName, const QString& key, const QString& amount)
{
    QVERIFY2(::typeAmount(_lines, gridName, key, amount), qPrintable(key));
}

QString tst_FormPayment::cellText(QStandardItemModel* model, int row, int column)
{
    const QStandardItem* cell = model->item(row, column);
    return cell ? cell->text() : QStringLiteral("<none>");
}

bool tst_FormPayment::valid(QStandardItemModel* model, int row, int column)
{
    const QStandardItem* cell = model->item(row, column);
    return cell && cell->data(NKItemRoles::ValidRole).toString() == QLatin1String("1")
        && cell->background().color() == QColor(255, 255, 255);
}

bool tst_FormPayment::preparePayment()
{
    if (!startPayment(supplier))
        return false;
    typeAmount("tvwPaymentDetail", "50", "300");
    typeAmount("tvwPaymentDetail", "60", "40");
    typeAmount("tvwCollectionDetail", "70", "150");
    return !QTest::currentTestFailed();
}

// ---- Requests ---------------------------------------------------------------------------

void tst_FormPayment::answersColumnNames_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("column");
    QTest::newRow("payment key") << "FormPayment" << "FLDKey" << "pkyPayment";
    QTest::newRow("payment rate") << "FormPayment" << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("payment entry") << "FormPayment" << "FLDAccountEntry" << "codAccountEntry";
    QTest::newRow("line payable") << "FormPaymentDetail" << "FLDAccountsPayable" << "codAccountsPayable";
    QTest::newRow("line receivable") << "FormPaymentDetail" << "FLDAccountsReceivable" << "codAccountsReceivable";
    QTest::newRow("early key") << "FormEarlyPayment" << "FLDKey" << "pkyEarlyPayment";
    QTest::newRow("early rate") << "FormEarlyPayment" << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("early total") << "FormEarlyPayment" << "FLDTotal" << "fldTotal";
    QTest::newRow("unknown") << "FormPayment" << "FLDNothing" << "";
}

void tst_FormPayment::answersColumnNames()
{
    QFETCH(QString, form);
    QFETCH(QString, request);
    QFETCH(QString, column);
    QCOMPARE(_session->form(form)->processRequestExec(request, QVariant()).toString(), column);
}

// ---- The debts of a payee ---------------------------------------------------------------

// Open payables dated up to the payment, by date, each at "0.00"; neither
// a settled payable nor one dated later; a banked receivable read-only.
void tst_FormPayment::payeeListsOpenDebts()
{
    QVERIFY(startPayment(supplier));
    QStringList listed;
    for (int row = 0; row < payables()->rowCount() - 1; ++row) {
        listed << payables()->item(row, debtColumn)->data(NKItemRoles::ValueRole).toString();
        QCOMPARE(cellText(payables(), row, amountColumn), QString("0.00"));
    }
    QCOMPARE(listed, QStringList({"50", "51", "60"}));
    QCOMPARE(cellText(payables(), 0, debtColumn), QString("50 - CXP-50"));
    QCOMPARE(cellText(payables(), 0, conceptColumn), QString("21"));
    QCOMPARE(cellText(payables(), payables()->rowCount() - 1, 2), QString("TOTALES :"));
    QVERIFY(rowOf(receivables(), "70") >= 0);
    QVERIFY(receivables()->item(rowOf(receivables(), "70"), amountColumn)->isEditable());
    QVERIFY(!receivables()->item(rowOf(receivables(), "71"), amountColumn)->isEditable());
    auto* view = _lines->findChild<QTableView*>(QStringLiteral("tvwPaymentDetail"));
    QVERIFY(view->isColumnHidden(conceptColumn));
    QVERIFY(payables()->headerData(differenceColumn, Qt::Horizontal).toString().startsWith("Dif.TC ("));
    // A payee not found empties both lists.
    QVERIFY(!NKFormTestSession::typeKey(_payment, QStringLiteral("xftClient"), QStringLiteral("999")));
    QTRY_COMPARE(payables()->rowCount(), 0);
    QCOMPARE(receivables()->rowCount(), 0);
    QCOMPARE(_lines->processRequestExec("CurrentPayTotal", QVariant()).toString(), QString());
}

void tst_FormPayment::debtQueriesQuoteTheirValues()
{
    _session->takeLastSelect();
    QVERIFY(startPayment(supplier));
    const QStringList selects = _session->takeSentRequests().filter("SELAccountsPayable");
    QVERIFY(!selects.isEmpty());
    const QString where = element(selects.last(), "Where");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY2(where.startsWith("T1.codSupplier = '4' AND T1.fldBalance > 0 AND T1.sysEnabled = 1"), qPrintable(where));
    QVERIFY2(where.contains("T1.sysVisible >= ") && where.endsWith("T1.fldDate <= '" + today + "'"), qPrintable(where));
    QCOMPARE(element(selects.last(), "OrderBy"), QString("T1.fldDate,T1.fldDocumentNumber"));
    // A typed key cannot end the literal and change the query.
    QVERIFY(!NKFormTestSession::typeKey(_payment, QStringLiteral("xftEmployee"), QStringLiteral("1' OR '1'='1")));
    QVERIFY(QMetaObject::invokeMethod(_payment, "verifyPersonOrCompany"));
    _lines->processRequestExec("SetAccountsPayable", QStringList{"Employee", "1' OR '1'='1"});
    const QString injected = element(_session->takeSentRequests().filter("SELAccountsPayable").last(), "Where");
    QVERIFY2(injected.startsWith("T1.codEmployee = '1'' OR ''1''=''1'"), qPrintable(injected));
    QCOMPARE(payables()->rowCount(), 1);
}

// An amount up to its balance is white, a cent more pink; receivables up
// to the payables' total, a cent more refused.
void tst_FormPayment::amountsAreJudged_data()
{
    QTest::addColumn<QString>("payable50");
    QTest::addColumn<QString>("receivable70");
    QTest::addColumn<bool>("payableValid");
    QTest::addColumn<bool>("receivablesValid");
    QTest::newRow("balance") << "300" << "150" << true << true;
    QTest::newRow("cent above balance") << "300.01" << "0" << false << true;
    QTest::newRow("receivables as payables") << "150" << "150" << true << true;
    QTest::newRow("receivables a cent above") << "149.99" << "150" << true << false;
}

void tst_FormPayment::amountsAreJudged()
{
    QFETCH(QString, payable50);
    QFETCH(QString, receivable70);
    QFETCH(bool, payableValid);
    QFETCH(bool, receivablesValid);
    QVERIFY(startPayment(supplier));
    typeAmount("tvwPaymentDetail", "50", payable50);
    typeAmount("tvwCollectionDetail", "70", receivable70);
    QCOMPARE(valid(payables(), rowOf(payables(), "50"), amountColumn), payableValid);
    QCOMPARE(valid(receivables(), receivables()->rowCount() - 1, amountColumn), receivablesValid);
    QCOMPARE(cellText(payables(), payables()->rowCount() - 1, amountColumn), QString(payable50));
    // The exchange difference of a debt at the payment's own rates is none.
    QCOMPARE(cellText(payables(), rowOf(payables(), "50"), differenceColumn), QString("0"));
}

void tst_FormPayment::conceptsSumAcrossCurrencies()
{
    QVERIFY(startPayment(supplier));
    typeAmount("tvwPaymentDetail", "50", "100");
    typeAmount("tvwPaymentDetail", "60", "10");
    const QString dollars =
        _payment->processRequestExec("ConvertCurrency", QStringList{"2", "10"}).toString();
    QCOMPARE(dollars, QString("69.6"));
    const QVariantMap concepts = _lines->processRequestExec("ConceptPayInfo", QVariant()).toMap();
    QCOMPARE(concepts.keys(), QStringList({"21"}));
    QCOMPARE(concepts.value("21").toString(), QString("169.6"));
    // The payables' total at the current rate, in the accounting currency.
    QCOMPARE(_lines->processRequestExec("CurrentPayTotal", QVariant()).toString(), QString("169.6"));
    QCOMPARE(payables()->item(payables()->rowCount() - 1, amountColumn)->data(currentRole).toString(),
             QString("169.6"));
}

// ---- The checks before saving -----------------------------------------------------------

void tst_FormPayment::noPaymentIsSavedSilently()
{
    QVERIFY(startPayment(supplier));
    const int warnings = _session->logTexts(NKComponentBase::WarningMessage).size();
    QVERIFY(!_session->accept(_payment));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).size(), warnings);
    auto* view = _lines->findChild<QTableView*>(QStringLiteral("tvwPaymentDetail"));
    QCOMPARE(view->currentIndex().row(), payables()->rowCount() - 1);
    QVERIFY(_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty());
    QVERIFY(NKFormTestSession::acceptEnabled(_payment));
}

// A payable to be banked goes out by check or bank movement, or through a
// route of its own account; the account paid from holds the payment.
void tst_FormPayment::bankedPayablesAskForABank_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("petty cash") << "1" << "" << "500"
                                << "Se está pagando una cuenta sujeta a bancarización por lo que solo puede escoger "
                                   "cheque o trfs.bancaria en la vía de pago";
    QTest::newRow("own account") << ownAccountRoute << "" << "500" << "";
    QTest::newRow("bank, balance as payment") << "3" << "1" << "500" << "";
    QTest::newRow("check, balance as payment") << "2" << "1" << "500" << "";
    QTest::newRow("bank, a cent short") << "3" << "1" << "499.99"
                                        << "No existe suficiente dinero en la cuenta de banco escogida";
    QTest::newRow("account in dollars") << "3" << "2" << "500"
                                        << "Se debe escoger una cuenta de banco con la misma moneda del pago";
}

void tst_FormPayment::bankedPayablesAskForABank()
{
    QFETCH(QString, route);
    QFETCH(QString, account);
    QFETCH(QString, balance);
    QFETCH(QString, refusal);
    _session->rows("UPDATE tryBankDetail SET fldBalance = " + balance + " WHERE pkyBankDetail = 1");
    QVERIFY(startPayment(bankedSupplier, route));
    typeAmount("tvwPaymentDetail", "64", "500");
    QVERIFY(field<QLabel>(_payment, "lblType")->isVisibleTo(_payment));
    QVERIFY(NKFormTestSession::typeKey(_payment, QStringLiteral("xftType"), QStringLiteral("1")));
    if (!account.isEmpty()) {
        auto* bank = field<DKForeignComboField>(_payment, "xfcBank");
        auto* accounts = field<DKForeignComboField>(_payment, "xfcBankDetail");
        bank->setCurrentValue(QStringLiteral("1"));
        QTRY_VERIFY(accounts->findData(account, Qt::UserRole) >= 0);
        accounts->setCurrentValue(account);
        field<DKForeignComboField>(_payment, "xfcCurrency")->setCurrentValue(QStringLiteral("1"));
    }
    // A check or a bank movement is shown before it goes.
    const bool throughBank = route == QLatin1String("2") || route == QLatin1String("3");
    const bool saved = refusal.isEmpty() && throughBank
        ? (route == QLatin1String("2")
               ? acceptConfirming(_payment, QStringLiteral("FormCheck"), QString(), writeCheckLiteral)
               : acceptConfirming(_payment, QStringLiteral("FormBankMovement")))
              .contains("RuradaDB")
        : _session->accept(_payment);
    if (refusal.isEmpty()) {
        QVERIFY2(saved, qPrintable(_session->host().logTexts().join("; ")));
        QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable = 64"),
                 QString("0"));
        _session->rows("UPDATE payAccountsPayable SET fldBalance = 500, fldIsPayed = 0 WHERE pkyAccountsPayable = 64");
    } else {
        QVERIFY(!saved);
        QVERIFY2(lastWarning() == refusal, qPrintable(log()));
        QVERIFY(NKFormTestSession::acceptEnabled(_payment));
    }
}

// ---- The save ---------------------------------------------------------------------------

// One request: the payment, its three lines (the payables first), then the
// receivable's balance and the payables' balances; a debt paid in full is
// marked paid.
void tst_FormPayment::savesLinesAndBalances()
{
    QVERIFY(preparePayment());
    QVERIFY(ScreenshotTestSupport::save(_lines, QStringLiteral("FormPaymentDetail.png")));
    QVERIFY(ScreenshotTestSupport::save(_payment, QStringLiteral("FormPayment.png")));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_payment), qPrintable(_session->host().logTexts().join("; ")));
    const QStringList saves = _session->takeSentRequests().filter("<Table>payPayment</Table>");
    QCOMPARE(saves.size(), 1);
    const QString save = saves.first();
    const QStringList inserts = sections(save, "RuradaDBInsert");
    // A payment through a route with an account of its own makes no means
    // record: only its entry.
    QCOMPARE(inserts.size(), 4);
    QCOMPARE(element(inserts.at(0), "Table"), QString("payPayment"));
    QCOMPARE(element(inserts.at(1), "Table"), QString("actAccountEntry"));
    QCOMPARE(element(inserts.at(3), "Table"), QString("payPaymentDetail"));
    QCOMPARE(inserts.at(3).count("LID - payPayment - 0"), 3);
    const QStringList updates = sections(save, "RuradaDBUpdate");
    QStringList tables;
    QStringList values;
    for (const QString& update : updates) {
        // The payment's own links are the framework's; the entry numbers
        // itself in its month.
        if (element(update, "Table") == QLatin1String("payPayment")
            || element(update, "Table") == QLatin1String("actFiscalMonth"))
            continue;
        tables << element(update, "Table");
        values << element(update, "Values");
    }
    QCOMPARE(tables, QStringList({"colAccountsReceivable", "payAccountsPayable", "payAccountsPayable"}));
    QCOMPARE(values, QStringList({"70|fldBalance - 150|1", "50|fldBalance - 300|1", "60|fldBalance - 40|0"}));
    QVERIFY(save.indexOf("<Table>payPaymentDetail</Table>") < save.indexOf("<Table>colAccountsReceivable</Table>"));

    const QString payment = lastPayment();
    QCOMPARE(_session->rows("SELECT COALESCE(codAccountsPayable, '') || '|' || COALESCE(codAccountsReceivable, '') || "
                            "'|' || printf('%g', fldTotal) FROM payPaymentDetail WHERE codPayment = "
                            + payment + " ORDER BY pkyPaymentDetail"),
             QStringList({"50||300", "60||40", "|70|150"}));
    QCOMPARE(_session->rows("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM payAccountsPayable "
                            "WHERE pkyAccountsPayable IN (50, 60) ORDER BY pkyAccountsPayable"),
             QStringList({"0|1", "60|0"}));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM colAccountsReceivable "
                         "WHERE pkyAccountsReceivable = 70"),
             QString("0|1"));
    QCOMPARE(storedValue("SELECT codClient || '|' || codRoute || '|' || codCurrency FROM payPayment WHERE pkyPayment = "
                         + payment),
             QString("4|101|1"));
    // The payables' concept account is debited, the receivables' credited,
    // and the route's own account credited with the net amount.
    const QString entry = storedValue("SELECT codAccountEntry FROM payPayment WHERE pkyPayment = " + payment);
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry
                            + " ORDER BY codAccount, fldDebit"),
             QStringList({"1101|0|150", "2101|0|428.4", "2101|578.4|0"}));
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable IN (50, 60)");
    _session->rows("UPDATE colAccountsReceivable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsReceivable = 70");
}

// This till pays payable 50 in full (300) while another till pays 200 of
// it. The server refuses this till's payment whole and says why; what the
// user typed stays and Accept is offered again; mended to the 100 left,
// the payment lands once and the payable is paid, though this till took
// 100 for less than its balance.
void tst_FormPayment::payableAnotherTillPaidMeanwhileIsRefused()
{
    QVERIFY(startPayment(supplier));
    typeAmount("tvwPaymentDetail", "50", "300");
    QVERIFY(NKOtherTill::run(*_session, "pay 50 200"));
    const QString payable = "SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM payAccountsPayable "
                            "WHERE pkyAccountsPayable = 50";
    QCOMPARE(storedValue(payable), QString("100|0"));
    const QString othersPayment = lastPayment();

    QVERIFY(_session->accept(_payment));
    QVERIFY2(log().contains("la cuenta por pagar ya no tiene saldo suficiente: vuelva a cargar", Qt::CaseInsensitive),
             qPrintable(log()));
    QCOMPARE(lastPayment(), othersPayment);
    QCOMPARE(storedValue(payable), QString("100|0"));
    QCOMPARE(cellText(payables(), rowOf(payables(), "50"), amountColumn), QString("300"));
    QCOMPARE(_payment->componentCurrentAction(), int(NKComponentBase::Adding));
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_payment));

    typeAmount("tvwPaymentDetail", "50", "100");
    QVERIFY2(_session->accept(_payment), qPrintable(log()));
    QCOMPARE(storedValue(payable), QString("0|1"));
    const QString payment = lastPayment();
    QVERIFY(payment != othersPayment);
    QCOMPARE(_session->rows("SELECT codAccountsPayable || '|' || printf('%g', fldTotal) FROM payPaymentDetail WHERE "
                            "codPayment > " + othersPayment),
             QStringList{"50|100"});
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal WHERE pkyAccountsPayable = 50");
}

void tst_FormPayment::refusedSaveLandsOnceWhenAcceptedAgain()
{
    QVERIFY(preparePayment());
    const QString before = lastPayment();
    QVERIFY(_session->refuseOnce(QStringLiteral("payPaymentDetail"), NKTestServerSession::Insert));
    QVERIFY(_session->accept(_payment));
    QCOMPARE(lastPayment(), before);
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable = 50"),
             QString("300"));
    QVERIFY(NKFormTestSession::acceptEnabled(_payment));
    // What the user typed is still there.
    QCOMPARE(cellText(payables(), rowOf(payables(), "60"), amountColumn), QString("40"));

    _session->takeSentRequests();
    QVERIFY2(_session->accept(_payment), qPrintable(_session->host().logTexts().join("; ")));
    const QString save = _session->takeSentRequests().filter("<Table>payPayment</Table>").value(0);
    QCOMPARE(sections(save, "RuradaDBInsert").filter("<Table>payPaymentDetail</Table>").value(0).count(
                 "LID - payPayment - 0"),
             3);
    QCOMPARE(sections(save, "RuradaDBUpdate").filter(QRegularExpression("<Table>(colAccountsReceivable|payAccountsPayable)</Table>")).size(), 3);
    const QString payment = lastPayment();
    QVERIFY(payment != before);
    QCOMPARE(storedValue("SELECT COUNT(*) FROM payPaymentDetail WHERE codPayment = " + payment), QString("3"));
    QCOMPARE(_session->rows("SELECT printf('%g', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable IN (50, 60) "
                            "ORDER BY pkyAccountsPayable"),
             QStringList({"0", "60"}));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 70"),
             QString("0"));
}

// A stored payment shows just its debts with their amounts, a totals row
// and a balance row per grid, and gives its amounts back when annulled.
void tst_FormPayment::storedPaymentShowsItsDebts()
{
    // The payment the refused save stored once accepted again, saved first
    // when this case runs alone.
    if (lastPayment().isEmpty())
        refusedSaveLandsOnceWhenAcceptedAgain();
    const QString payment = lastPayment();
    QVERIFY2(!payment.isEmpty(), "the save tests store a payment first");
    QVERIFY(NKFormTestSession::edit(_payment, payment));
    QTRY_COMPARE(cellText(payables(), payables()->rowCount() - 1, 2), QString("SALDO TOTAL :"));
    auto* view = _lines->findChild<QTableView*>(QStringLiteral("tvwPaymentDetail"));
    QStringList shown;
    for (int row = 0; row < payables()->rowCount() - 2; ++row) {
        if (!view->isRowHidden(row))
            shown << payables()->item(row, debtColumn)->data(NKItemRoles::ValueRole).toString() + "="
                    + cellText(payables(), row, amountColumn);
    }
    QCOMPARE(shown, QStringList({"50=300.00", "60=40.00"}));
    QCOMPARE(cellText(payables(), payables()->rowCount() - 2, 2), QString("TOTALES :"));
    QVERIFY(view->isColumnHidden(balanceColumn) && view->isColumnHidden(differenceColumn));
    QCOMPARE(cellText(receivables(), receivables()->rowCount() - 1, 2), QString("SALDO TOTAL :"));
    QVERIFY(!NKFormTestSession::acceptEnabled(_payment));

    const QString restoring = _lines->processRequestExec("DisablePayXMLBlock", QVariant()).toString();
    QStringList values;
    for (const QString& update : sections(restoring, "RuradaDBUpdate"))
        values << element(update, "Values");
    QCOMPARE(values, QStringList({"50|fldBalance + 300|0", "60|fldBalance + 40|0"}));
    QCOMPARE(sections(_lines->processRequestExec("DisableColXMLBlock", QVariant()).toString(), "RuradaDBUpdate").size(),
             1);
}

// ---- The early payment ------------------------------------------------------------------

bool tst_FormPayment::startEarlyPayment()
{
    if (!QMetaObject::invokeMethod(_early, "functionAddRecord")
        || _early->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>(_early, "xrfDocumentNumber")->setText(QStringLiteral("ANT-1"));
    field<DKForeignComboField>(_early, "xfcCurrency")->setCurrentValue(QStringLiteral("1"));
    return NKFormTestSession::typeKey(_early, QStringLiteral("xftContext"), QStringLiteral("1"));
}

void tst_FormPayment::earlyPaymentChecks_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("refusal");
    const QString payee = "Se debe escoger o un cliente o un empleado para asignar la cuenta x cobrar";
    const QString notPositive = "El total no puede ser menor o igual a cero";
    const QString noMoney = "No se tiene suficiente dinero en la cuenta";
    QTest::newRow("both payees") << "4" << "1" << "100" << "1" << "" << payee;
    QTest::newRow("no payee") << "" << "" << "100" << "1" << "" << payee;
    QTest::newRow("total 0") << "4" << "" << "0" << "1" << "" << notPositive;
    QTest::newRow("no total") << "4" << "" << "" << "3" << "1" << notPositive;
    QTest::newRow("negative total") << "4" << "" << "-5" << "1" << "" << notPositive;
    QTest::newRow("petty cash") << "4" << "" << "100" << "1" << "" << "";
    QTest::newRow("bank, balance as total") << "4" << "" << "500" << "3" << "1" << "";
    QTest::newRow("bank, a cent more") << "4" << "" << "500.01" << "3" << "1" << noMoney;
    QTest::newRow("check from a dollar account") << "4" << "" << "100" << "2" << "2"
                                                 << "La moneda del cheque no coincide con el de la cuenta";
    QTest::newRow("bank from a dollar account") << "4" << "" << "100" << "3" << "2"
                                                << "La moneda no coincide con el de la cuenta";
}

void tst_FormPayment::earlyPaymentChecks()
{
    QFETCH(QString, company);
    QFETCH(QString, employee);
    QFETCH(QString, total);
    QFETCH(QString, route);
    QFETCH(QString, account);
    QFETCH(QString, refusal);
    _session->rows("UPDATE tryBankDetail SET fldBalance = 500 WHERE pkyBankDetail = 1");
    QVERIFY(startEarlyPayment());
    field<DKForeignTextField>(_early, "xftClient")->setCurrentValue(company);
    field<DKForeignTextField>(_early, "xftEmployee")->setCurrentValue(employee);
    field<DKForeignComboField>(_early, "xfcRoute")->setCurrentValue(route);
    field<QLineEdit>(_early, "xrfTotal")->setText(total);
    if (!account.isEmpty()) {
        auto* accounts = field<DKForeignComboField>(_early, "xfcBankDetail");
        field<DKForeignComboField>(_early, "xfcBank")->setCurrentValue(QStringLiteral("1"));
        QTRY_VERIFY(accounts->findData(account, Qt::UserRole) >= 0);
        accounts->setCurrentValue(account);
        field<DKForeignComboField>(_early, "xfcCurrency")->setCurrentValue(QStringLiteral("1"));
    }
    QWidget* focus = nullptr;
    const bool passes = _early->validateFormRecord(&focus);
    QVERIFY2(passes == refusal.isEmpty(), qPrintable(log()));
    if (!refusal.isEmpty())
        QVERIFY2(lastWarning() == refusal, qPrintable(log()));
}

void tst_FormPayment::earlyPaymentBrowsesOpenAdvances()
{
    _session->takeSentRequests();
    QCOMPARE(_early->processRequestExec("BrowseOpen", QVariant()), QVariant());
    const QStringList browses = _session->takeSentRequests().filter("<Table>colEarlyPayment</Table>");
    QCOMPARE(browses.size(), 1);
    QCOMPARE(element(browses.first(), "Where"),
             QString("T0.codEmployee IS NOT NULL AND T0.fldIsPayed = 0 AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1"));
    QTRY_VERIFY(_early->initComplete());
}

// Banking offered from the threshold on, inclusive; below it hidden and
// reset; without a threshold left as it was.
void tst_FormPayment::bankingThreshold_data()
{
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("shown");
    QTest::newRow("at threshold") << "10000" << "10000" << true;
    QTest::newRow("a cent below") << "10000" << "9999.99" << false;
    QTest::newRow("no threshold keeps them") << "0" << "1" << true;
}

void tst_FormPayment::bankingThreshold()
{
    QFETCH(QString, threshold);
    QFETCH(QString, total);
    QFETCH(bool, shown);
    QVERIFY(startEarlyPayment());
    auto* banking = field<QCheckBox>(_early, "xbfBanking");
    auto* contract = field<QLineEdit>(_early, "xrfContract");
    auto* totalField = field<QLineEdit>(_early, "xrfTotal");
    // Shown and filled first, from a large advance.
    QVERIFY(_session->setBankingThreshold("10000"));
    totalField->setText(QStringLiteral("20000"));
    QVERIFY(QMetaObject::invokeMethod(_early, "changeBalance"));
    QVERIFY(banking->isVisibleTo(_early));
    banking->setChecked(true);
    contract->setText(QStringLiteral("C-15"));

    QVERIFY(_session->setBankingThreshold(threshold));
    totalField->setText(total);
    QVERIFY(QMetaObject::invokeMethod(_early, "changeBalance"));
    QCOMPARE(field<QLineEdit>(_early, "xrfBalance")->text(), total);
    QCOMPARE(banking->isVisibleTo(_early), shown);
    QCOMPARE(field<QLabel>(_early, "lblContract")->isVisibleTo(_early), shown);
    QCOMPARE(banking->isChecked(), shown);
    QCOMPARE(contract->text(), shown ? QString("C-15") : QString("0"));
    if (QTest::currentDataTag() == QLatin1String("at threshold"))
        QVERIFY(ScreenshotTestSupport::save(_early, QStringLiteral("FormEarlyPayment.png")));
    QVERIFY(_session->setBankingThreshold("1000"));
}

// ---- The records a payment generates ------------------------------------------------------

void tst_FormPayment::chooseBankAccount(NKComponentBase* form, const QString& account, const QString& currency)
{
    auto* accounts = field<DKForeignComboField>(form, "xfcBankDetail");
    field<DKForeignComboField>(form, "xfcBank")->setCurrentValue(QStringLiteral("1"));
    QTRY_VERIFY(accounts->findData(account, Qt::UserRole) >= 0);
    accounts->setCurrentValue(account);
    field<DKForeignComboField>(form, "xfcCurrency")->setCurrentValue(currency);
}

void tst_FormPayment::writeCheckLiteral(NKComponentBase* check)
{
    auto* literal = field<QLineEdit>(check, "xrfLiteral");
    literal->clear();
    QTest::keyClicks(literal, QStringLiteral("Cien dolares"));
    emit literal->editingFinished();
}

QString tst_FormPayment::acceptConfirming(NKComponentBase* form, const QString& meansForm, const QString& picture,
                                          const std::function<void(NKComponentBase*)>& complete)
{
    NKComponentBase* means = _session->form(meansForm);
    if (!means)
        return QStringLiteral("<no %1>").arg(meansForm);
    _session->host().setShowingComponents(true);
    means->hide();
    _session->takeSentRequests();
    if (!NKTestButtons::pressAccept(form) || !QTest::qWaitFor([means] { return means->isVisible(); }, 10000))
        return QStringLiteral("<%1 not shown: %2>").arg(meansForm, log());
    // Nothing was sent, and the user may accept again.
    if (!_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty() || !NKFormTestSession::acceptEnabled(form))
        return QStringLiteral("<sent before the record was seen>");
    if (!picture.isEmpty() && !ScreenshotTestSupport::save(means, picture))
        return QStringLiteral("<no picture>");
    if (complete)
        complete(means);
    means->hide();
    _session->host().setShowingComponents(false);
    if (!_session->accept(form))
        return QStringLiteral("<not saved: %1>").arg(log());
    return _session->takeSentRequests().filter(QStringLiteral("<Table>%1</Table>").arg(form->dbTable())).value(0);
}

bool tst_FormPayment::browseAgain(NKComponentBase* form)
{
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    form->browseRecordsXML(form->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000);
}

QStringList tst_FormPayment::writes(const QString& request)
{
    QStringList tables;
    QRegularExpression section(QStringLiteral("<(RuradaDBInsert|RuradaDBUpdate) [^>]*>.*?</\\1>"),
                               QRegularExpression::DotMatchesEverythingOption);
    auto matches = section.globalMatch(request);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        tables << (match.captured(1) == QLatin1String("RuradaDBInsert") ? QStringLiteral("+") : QString())
                + element(match.captured(0), "Table");
    }
    return tables;
}

// A dollar payment by check: the first Accept shows the check, the second
// sends the payment, its lines, the check, the account's balance lowered,
// the entry and every link in one request.
void tst_FormPayment::paysByCheckWithItsRecords()
{
    _session->rows("UPDATE tryBankDetail SET fldBalance = 1000 WHERE pkyBankDetail = 2");
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable = 60");
    QVERIFY(startPayment(supplier, QStringLiteral("2")));
    chooseBankAccount(_payment, QStringLiteral("2"), QStringLiteral("2"));
    typeAmount("tvwPaymentDetail", "60", "100");
    const QString save = acceptConfirming(_payment, QStringLiteral("FormCheck"), QStringLiteral("FormPaymentCheck.png"),
                                          writeCheckLiteral);
    QVERIFY2(save.contains("RuradaDB"), qPrintable(save));
    // The payment, its check, the account's balance, the check's link, the
    // entry, the lines and the debt they settle, the payment's links; then
    // the bank tax: its payable, line, entry and link, its movement, the
    // balance, its payment and line, the movement's link, its entry and
    // the link to it.
    QCOMPARE(writes(save).join(' '),
             QString("+payPayment +tryCheck tryBankDetail tryCheck +actAccountEntry actFiscalMonth "
                     "+actAccountEntryDetail +payPaymentDetail payAccountsPayable payPayment "
                     "+payAccountsPayable +payAccountsPayableDetail +actAccountEntry actFiscalMonth "
                     "+actAccountEntryDetail payAccountsPayable +tryBankMovement tryBankDetail +payPayment "
                     "+payPaymentDetail tryBankMovement +actAccountEntry actFiscalMonth +actAccountEntryDetail "
                     "payPayment"));
    const QStringList updates = sections(save, "RuradaDBUpdate");
    // The account drawn on loses the check's amount.
    QCOMPARE(element(updates.value(0), "Values").section('|', 1), QString("fldBalance - 100"));
    QVERIFY2(element(updates.value(0), "Where").contains("'2'"), qPrintable(updates.value(0)));
    QCOMPARE(element(updates.value(1), "Values"), QString("LID - tryCheck - 0|2|5"));
    // The payment's own links are written before any record of the bank
    // tax could take their local ids.
    const QString ownLinks = QStringLiteral("LID - payPayment - 0|LID - tryCheck - 0|LID - actAccountEntry - 0");
    QVERIFY2(save.indexOf(ownLinks) > 0 && save.indexOf(ownLinks) < save.indexOf("<Table>tryBankMovement</Table>"),
             qPrintable(save));

    const QString payment = lastPayment();
    QCOMPARE(storedValue("SELECT codCompany || '|' || codLocalAccount || '|' || codStatus || '|' || fldReceived || '|' || "
                         "codCurrency || '|' || printf('%g', fldNominalTotal) || '|' || fldParentComponent || '|' || "
                         "cosComponentKey FROM tryCheck WHERE pkyCheck = (SELECT codCheck FROM payPayment WHERE "
                         "pkyPayment = " + payment + ")"),
             QString("4|2|5|0|2|100|FormPayment|" + payment));
    // Lowered by the check and by the bank tax of 0.3 % on it.
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2"), QString("899.7"));
    const QString entry = storedValue("SELECT codAccountEntry FROM payPayment WHERE pkyPayment = " + payment);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(storedValue("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                         "cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QString("PAY--PAGO-1|2|FormPayment|" + payment));
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             QStringList({"1101|0|696", "2101|696|0"}));

    // Every local id landed on its own record: the tax payable and payment
    // name the payment, the tax movement the tax payment, each its entry.
    const QString taxPayable = storedValue("SELECT pkyAccountsPayable || '|' || fldDocumentNumber || '|' || "
                                           "printf('%g', fldTotal) || '|' || codAccountEntry FROM payAccountsPayable "
                                           "WHERE cosComponentKey = '" + payment + "'");
    QCOMPARE(taxPayable.section('|', 1, 2), QString("PAY--PAGO-1|0.3"));
    QVERIFY(taxPayable.section('|', 3) != entry && !taxPayable.section('|', 3).isEmpty());
    const QString taxPayment = storedValue("SELECT pkyPayment || '|' || codBankMovement || '|' || codAccountEntry "
                                           "FROM payPayment WHERE cosComponentKey = '" + payment + "'");
    QVERIFY2(!taxPayment.isEmpty(), "the bank tax is paid");
    QCOMPARE(storedValue("SELECT printf('%g', fldTotal) || '|' || codBankAccount || '|' || cosComponentKey FROM "
                         "tryBankMovement WHERE pkyBankMovement = " + taxPayment.section('|', 1, 1)),
             QString("0.3|2|" + taxPayment.section('|', 0, 0)));
    QCOMPARE(storedValue("SELECT codAccountsPayable FROM payPaymentDetail WHERE codPayment = "
                         + taxPayment.section('|', 0, 0)),
             taxPayable.section('|', 0, 0));
    const QStringList entries{entry, taxPayable.section('|', 3), taxPayment.section('|', 2)};
    QCOMPARE(QSet<QString>(entries.cbegin(), entries.cend()).size(), 3);
    // The entry form keeps the last entry the save made: the tax payment's.
    QVERIFY(ScreenshotTestSupport::save(_session->form("FormAccountEntry"), QStringLiteral("FormPaymentBankTaxEntry.png")));
}

// Annulling the check payment gives the check's amount back to the account
// it was drawn on (not the one the form shows now), annuls the check and
// gives the payable back what the payment took.
void tst_FormPayment::annulsThePaymentByCheck()
{
    // Paid by check first when this case runs alone.
    if (storedValue("SELECT COUNT(*) FROM payPayment WHERE codCheck IS NOT NULL") == QLatin1String("0"))
        paysByCheckWithItsRecords();
    const QString payment = lastPayment();
    QVERIFY2(!payment.isEmpty(), "the check payment is stored first");
    const QString check = storedValue("SELECT codCheck FROM payPayment WHERE pkyPayment = " + payment);
    QVERIFY(!check.isEmpty());
    QVERIFY(NKFormTestSession::edit(_payment, payment));
    QTRY_VERIFY(!field<DKForeignComponent>(_payment, "xfcAccountEntry")->currentValue().isEmpty());
    _session->takeSentRequests();
    QVERIFY2(_session->pressAnnulAgreeing(_payment), qPrintable(log()));
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    const QStringList restored = sections(annulment, "RuradaDBUpdate").filter("<Table>tryBankDetail</Table>");
    QCOMPARE(restored.size(), 1);
    QCOMPARE(element(restored.first(), "Values").section('|', 1), QString("fldBalance + 100"));
    QVERIFY2(element(restored.first(), "Where").contains("'2'"), qPrintable(restored.first()));
    QTRY_COMPARE(storedValue("SELECT codStatus FROM tryCheck WHERE pkyCheck = " + check), QString("6"));
    // The check's amount comes back; the bank tax the bank charged stays.
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2"), QString("999.7"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM payAccountsPayable "
                         "WHERE pkyAccountsPayable = 60"),
             QString("100|0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM payPayment WHERE pkyPayment = " + payment), QString("0"));
}

void tst_FormPayment::annulmentRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("generated by another form")
        << "UPDATE payPayment SET codAccountEntry = NULL"
        << "El pago fue generado por otro componente. Debe realizar la operación en el componente origen.";
    QTest::newRow("check moved on") << "UPDATE tryCheck SET codStatus = 3"
                                    << "El cheque cambió de estado, ya no es posible anular";
    QTest::newRow("check gone") << "UPDATE payPayment SET codCheck = 0" << "No se cargó el cheque correctamente.";
}

// A payment is not annulled when its entry is another form's, or its check
// is gone or has since been deposited; nothing is sent.
void tst_FormPayment::annulmentRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QVERIFY(startPayment(supplier, QStringLiteral("2")));
    chooseBankAccount(_payment, QStringLiteral("1"), QStringLiteral("1"));
    _session->rows("UPDATE tryBankDetail SET fldBalance = 500 WHERE pkyBankDetail = 1");
    typeAmount("tvwPaymentDetail", "51", "10");
    const QString save = acceptConfirming(_payment, QStringLiteral("FormCheck"), QString(), writeCheckLiteral);
    QVERIFY2(save.contains("RuradaDB"), qPrintable(save));
    const QString payment = lastPayment();
    const QString which = change.contains("payPayment")
        ? QString(" WHERE pkyPayment = " + payment)
        : QString(" WHERE pkyCheck = (SELECT codCheck FROM payPayment WHERE pkyPayment = " + payment + ")");
    _session->rows(change + which);
    QVERIFY(browseAgain(_payment));
    QVERIFY(NKFormTestSession::edit(_payment, payment));
    _session->takeSentRequests();
    QVERIFY(!_session->pressAnnulAgreeing(_payment));
    QVERIFY2(lastWarning() == refusal, qPrintable(log()));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(storedValue("SELECT sysEnabled FROM payPayment WHERE pkyPayment = " + payment), QString("1"));
}

// A payment by bank movement: the movement form shows the withdrawal
// (concept 4) first; the next Accept sends it with the account's balance
// it lowers. Annulling the payment annuls the movement through its link
// and gives its account the amount back.
void tst_FormPayment::paysAndAnnulsByBankMovement()
{
    _session->rows("UPDATE tryBankDetail SET fldBalance = 500 WHERE pkyBankDetail = 1");
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable = 51");
    QVERIFY(startPayment(supplier, QStringLiteral("3")));
    chooseBankAccount(_payment, QStringLiteral("1"), QStringLiteral("1"));
    typeAmount("tvwPaymentDetail", "51", "10");
    const QString save = acceptConfirming(_payment, QStringLiteral("FormBankMovement"));
    QVERIFY2(save.contains("RuradaDB"), qPrintable(save));
    QCOMPARE(writes(save).mid(0, 3).join(' '), QString("+payPayment +tryBankMovement tryBankDetail"));
    const QString payment = lastPayment();
    const QString movement = storedValue("SELECT codBankMovement FROM payPayment WHERE pkyPayment = " + payment);
    QCOMPARE(storedValue("SELECT codBankAccount || '|' || codType || '|' || codTypeConcept || '|' || "
                         "printf('%g', fldTotal) || '|' || fldParentComponent || '|' || cosComponentKey "
                         "FROM tryBankMovement WHERE pkyBankMovement = " + movement),
             QString("1|2|4|10|FormPayment|" + payment));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("490"));

    QVERIFY(NKFormTestSession::edit(_payment, payment));
    QTRY_VERIFY(!field<DKForeignComponent>(_payment, "xfcAccountEntry")->currentValue().isEmpty());
    QVERIFY2(_session->pressAnnulAgreeing(_payment), qPrintable(log()));
    QTRY_COMPARE(storedValue("SELECT sysEnabled FROM payPayment WHERE pkyPayment = " + payment), QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + movement), QString("0"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("500"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM payAccountsPayable "
                         "WHERE pkyAccountsPayable = 51"),
             QString("200|0"));
}

// An advance paid by bank movement: its receivable, the movement (concept
// 3) with the account's balance it lowers, and its entry travel in its save.
void tst_FormPayment::earlyPaymentByBankLeavesAReceivable()
{
    _session->rows("UPDATE tryBankDetail SET fldBalance = 500 WHERE pkyBankDetail = 1");
    QVERIFY(startEarlyPayment());
    QVERIFY(NKFormTestSession::typeKey(_early, QStringLiteral("xftClient"), supplier));
    field<DKForeignComboField>(_early, "xfcRoute")->setCurrentValue(QStringLiteral("3"));
    field<DKForeignComboField>(_early, "xfcConcept")->setCurrentValue(QStringLiteral("31"));
    chooseBankAccount(_early, QStringLiteral("1"), QStringLiteral("1"));
    auto* total = field<QLineEdit>(_early, "xrfTotal");
    total->setText(QStringLiteral("200"));
    emit total->editingFinished();
    // The movement the picture shows: a withdrawal for an advance, from
    // the account chosen.
    const auto shown = [](NKComponentBase* movement) {
        QCOMPARE(NKShownKeys::of(movement, {"xftType", "xftTypeConcept", "xftBank", "xftBankAccount"}),
                 (QStringList{"Retiro", "Anticipo a proveedor", "Banco Andino", "1000-2233-44"}));
    };
    const QString save = acceptConfirming(_early, QStringLiteral("FormBankMovement"),
                                          QStringLiteral("FormEarlyPaymentMovement.png"), shown);
    QVERIFY2(save.contains("RuradaDB"), qPrintable(save));
    QCOMPARE(writes(save).join(' '),
             QString("+colEarlyPayment +colAccountsReceivable +tryBankMovement tryBankDetail tryBankMovement "
                     "+actAccountEntry actFiscalMonth +actAccountEntryDetail colEarlyPayment"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("300"));
    const QString early = storedValue("SELECT MAX(pkyEarlyPayment) FROM colEarlyPayment");
    QCOMPARE(storedValue("SELECT fldDocumentNumber || '|' || codConcept || '|' || codClient || '|' || "
                         "printf('%g', fldTotal) || '|' || printf('%g', fldBalance) || '|' || cosComponentKey "
                         "FROM colAccountsReceivable WHERE pkyAccountsReceivable = (SELECT codAccountsReceivable "
                         "FROM colEarlyPayment WHERE pkyEarlyPayment = " + early + ")"),
             QString("EPY--ANT-1|31|4|200|200|" + early));
    QCOMPARE(storedValue("SELECT codBankAccount || '|' || codType || '|' || codTypeConcept || '|' || "
                         "printf('%g', fldTotal) || '|' || fldParentComponent FROM tryBankMovement WHERE "
                         "pkyBankMovement = (SELECT codBankMovement FROM colEarlyPayment WHERE pkyEarlyPayment = "
                         + early + ")"),
             QString("1|2|3|200|FormEarlyPayment"));
    const QString entry = storedValue("SELECT codAccountEntry FROM colEarlyPayment WHERE pkyEarlyPayment = " + early);
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY fldDebit"),
             QStringList({"1101|0|200", "1101|200|0"}));
}

void tst_FormPayment::annulsTheEarlyPayment()
{
    // The bank advance stored first when this case runs alone.
    if (storedValue("SELECT COUNT(*) FROM colEarlyPayment") == QLatin1String("0"))
        earlyPaymentByBankLeavesAReceivable();
    const QString early = storedValue("SELECT MAX(pkyEarlyPayment) FROM colEarlyPayment");
    QVERIFY2(!early.isEmpty(), "the bank advance is stored first");
    QVERIFY(NKFormTestSession::edit(_early, early));
    QVERIFY2(_session->pressAnnulAgreeing(_early), qPrintable(log()));
    QTRY_COMPARE(storedValue("SELECT sysEnabled FROM colEarlyPayment WHERE pkyEarlyPayment = " + early), QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = (SELECT "
                         "codAccountsReceivable FROM colEarlyPayment WHERE pkyEarlyPayment = " + early + ")"),
             QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = (SELECT codAccountEntry "
                         "FROM colEarlyPayment WHERE pkyEarlyPayment = " + early + ")"),
             QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = (SELECT codBankMovement "
                         "FROM colEarlyPayment WHERE pkyEarlyPayment = " + early + ")"),
             QString("0"));
    // The movement's amount comes back to its account.
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("500"));
}

// ---- What the user mends, and chooses ---------------------------------------------------

namespace {

// Chooses the list's item of that key with the keys, as a user does; false
// when the list has none.
bool chooseWithKeys(DKForeignComboField* list, const QString& key)
{
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < list->count() && list->currentValue() != key; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    return list->currentValue() == key;
}

// Reads the list form's records again from the server and waits until the
// list that shows them is filled anew.
bool readAgain(NKComponentBase* listForm, DKForeignComboField* list)
{
    QSignalSpy refilled(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy arrived(listForm, &NKComponentBase::dataArrived);
    listForm->browseRecordsXML(listForm->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000) && (!refilled.isEmpty() || refilled.wait(10000));
}

} // namespace

// A route of its own account that has none, or one the chart of accounts
// does not hold, refuses the payment, nothing sent, the account named; once
// the route is given an account of the chart, the next Accept builds the
// entry anew and the payment lands once, booked on that account.
void tst_FormPayment::routeGivenItsAccountLandsOnce_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("named");
    QTest::newRow("none") << QStringLiteral("NULL") << QStringLiteral("(vacía)");
    QTest::newRow("outside the chart") << QStringLiteral("9999") << QStringLiteral("9999");
}

void tst_FormPayment::routeGivenItsAccountLandsOnce()
{
    QFETCH(QString, account);
    QFETCH(QString, named);
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable = 51");
    _session->rows("UPDATE payPaymentRoute SET codPaymentRouteAccount = " + account + " WHERE pkyPaymentRoute = 101");
    NKComponentBase* routes = _session->form("FormPaymentRoute");
    auto* route = field<DKForeignComboField>(_payment, "xfcRoute");
    QVERIFY(routes && readAgain(routes, route));
    QVERIFY(startPayment(supplier));
    QVERIFY(chooseWithKeys(route, ownAccountRoute));
    // A document number of the row's own: each row's payment lands once.
    const QString number = QStringLiteral("PAGO-RUTA-") + QString::fromLatin1(QTest::currentDataTag());
    field<QLineEdit>(_payment, "xrfDocumentNumber")->setText(number);
    typeAmount("tvwPaymentDetail", "51", "10");
    const QString before = lastPayment();
    QVERIFY(!_session->accept(_payment));
    QVERIFY2(log().contains(QStringLiteral("Pago: el asiento contable usa la cuenta '%1'").arg(named)), qPrintable(log()));
    QCOMPARE(lastPayment(), before);
    QVERIFY(NKFormTestSession::acceptEnabled(_payment));

    _session->rows("UPDATE payPaymentRoute SET codPaymentRouteAccount = 2101 WHERE pkyPaymentRoute = 101");
    QVERIFY(readAgain(routes, route));
    QCOMPARE(route->currentValue(), ownAccountRoute);
    QVERIFY2(_session->accept(_payment), qPrintable(log()));
    QCOMPARE(storedValue("SELECT COUNT(*) FROM payPayment WHERE fldDocumentNumber = '" + number + "'"), QString("1"));
    const QString payment = lastPayment();
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = (SELECT codAccountEntry FROM payPayment "
                            "WHERE pkyPayment = " + payment + ") ORDER BY fldDebit"),
             QStringList({"2101|0|10", "2101|10|0"}));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable = 51"),
             QString("190"));
}

// The route the user chooses stands when the routes' list is read again
// (another form asked for it meanwhile), and the payment goes that way.
void tst_FormPayment::chosenRouteSurvivesItsListReadAgain()
{
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable = 51");
    QVERIFY(startPayment(supplier, QStringLiteral("1")));
    auto* route = field<DKForeignComboField>(_payment, "xfcRoute");
    QVERIFY(chooseWithKeys(route, ownAccountRoute));
    QVERIFY(readAgain(_session->form("FormPaymentRoute"), route));
    QCOMPARE(route->currentValue(), ownAccountRoute);
    field<QLineEdit>(_payment, "xrfDocumentNumber")->setText(QStringLiteral("PAGO-ELEGIDA"));
    typeAmount("tvwPaymentDetail", "51", "10");
    QVERIFY2(_session->accept(_payment), qPrintable(log()));
    QCOMPARE(storedValue("SELECT codRoute FROM payPayment WHERE fldDocumentNumber = 'PAGO-ELEGIDA'"),
             ownAccountRoute);
}

// A dollar advance paid from the dollar account bears the bank tax: its
// payable takes the collections' prefix, the payable's entry the advance's.
void tst_FormPayment::earlyPaymentTaxEntryIsNumberedAsTheAdvance()
{
    _session->rows("UPDATE tryBankDetail SET fldBalance = 1000 WHERE pkyBankDetail = 2");
    QVERIFY(startEarlyPayment());
    field<QLineEdit>(_early, "xrfDocumentNumber")->setText(QStringLiteral("ANT-USD"));
    QVERIFY(NKFormTestSession::typeKey(_early, QStringLiteral("xftClient"), supplier));
    field<DKForeignComboField>(_early, "xfcRoute")->setCurrentValue(QStringLiteral("3"));
    field<DKForeignComboField>(_early, "xfcConcept")->setCurrentValue(QStringLiteral("31"));
    chooseBankAccount(_early, QStringLiteral("2"), QStringLiteral("2"));
    auto* total = field<QLineEdit>(_early, "xrfTotal");
    total->setText(QStringLiteral("100"));
    emit total->editingFinished();
    const QString save = acceptConfirming(_early, QStringLiteral("FormBankMovement"));
    QVERIFY2(save.contains("RuradaDB"), qPrintable(save));
    QCOMPARE(storedValue("SELECT p.fldDocumentNumber || '|' || e.fldDocumentNumber FROM payAccountsPayable p JOIN "
                         "actAccountEntry e ON e.pkyAccountEntry = p.codAccountEntry WHERE p.fldDocumentNumber LIKE "
                         "'%ANT-USD'"),
             QString("COL--ANT-USD|EPY--ANT-USD"));
}

void tst_FormPayment::earlyPaymentAnnulmentRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a cent of it used") << "UPDATE colEarlyPayment SET fldBalance = fldTotal - 0.01"
                                       << "Ya se generaron movimientos relacionados al anticipo de cliente. No es "
                                          "posible anular";
    QTest::newRow("generated by another form")
        << "UPDATE colEarlyPayment SET codAccountEntry = NULL"
        << "El anticipo fue generado por otro componente. Debe realizar la operación en el componente origen.";
    QTest::newRow("movement gone") << "UPDATE colEarlyPayment SET codBankMovement = NULL"
                                   << "No se cargó el movimiento correctamente.";
}

void tst_FormPayment::earlyPaymentAnnulmentRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QVERIFY(startEarlyPayment());
    QVERIFY(NKFormTestSession::typeKey(_early, QStringLiteral("xftClient"), supplier));
    field<DKForeignComboField>(_early, "xfcRoute")->setCurrentValue(QStringLiteral("3"));
    field<DKForeignComboField>(_early, "xfcConcept")->setCurrentValue(QStringLiteral("31"));
    chooseBankAccount(_early, QStringLiteral("1"), QStringLiteral("1"));
    _session->rows("UPDATE tryBankDetail SET fldBalance = 500 WHERE pkyBankDetail = 1");
    auto* total = field<QLineEdit>(_early, "xrfTotal");
    total->setText(QStringLiteral("50"));
    emit total->editingFinished();
    QVERIFY2(acceptConfirming(_early, QStringLiteral("FormBankMovement")).contains("RuradaDB"), qPrintable(log()));
    const QString early = storedValue("SELECT MAX(pkyEarlyPayment) FROM colEarlyPayment");
    _session->rows(change + " WHERE pkyEarlyPayment = " + early);
    QVERIFY(browseAgain(_early));
    QVERIFY(NKFormTestSession::edit(_early, early));
    _session->takeSentRequests();
    QVERIFY(!_session->pressAnnulAgreeing(_early));
    QVERIFY2(lastWarning() == refusal, qPrintable(log()));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(storedValue("SELECT sysEnabled FROM colEarlyPayment WHERE pkyEarlyPayment = " + early), QString("1"));
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormPayment, workAsAnotherTill)
#include "tst_formpayment.moc"
