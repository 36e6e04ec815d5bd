#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPayablesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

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
    void refusedSaveLandsOnceWhenAcceptedAgain();
    void storedPaymentShowsItsDebts();
    void earlyPaymentChecks_data();
    void earlyPaymentChecks();
    void earlyPaymentBrowsesOpenAdvances();
    void bankingThreshold_data();
    void bankingThreshold();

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
    // The row of the debt of that key in the grid; -1 when it is not listed.
    static int rowOf(QStandardItemModel* model, const QString& key);
    // Types an amount into a debt's amount cell through the cell's editor.
    void typeAmount(const char* gridName, const QString& key, const QString& amount);
    static QString cellText(QStandardItemModel* model, int row, int column);
    static bool valid(QStandardItemModel* model, int row, int column);
    // The payment of the usual test: payables 50 (in full) and 60 (40 of
    // its 100 dollars) of supplier 4, netting all of receivable 70.
    bool preparePayment();
    QString storedValue(const QString& sql) const { return _session->rows(sql).value(0); }
    QString lastPayment() const { return storedValue("SELECT MAX(pkyPayment) FROM payPayment"); }
    bool startEarlyPayment();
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
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormCompany", "FormCurrency", "FormAccountsPayable", "FormAccountsReceivable",
                             "FormAccountsPayableConcept", "FormAccountsReceivableConcept",
                             "FormPaymentsConfig", "FormPaymentRoute", "FormCollectionRoute", "FormBank"})
        QVERIFY2(_session->open(name), name);
    _payment = _session->open("FormPayment");
    _lines = _session->form("FormPaymentDetail");
    _early = _session->open("FormEarlyPayment");
    QVERIFY(_payment && _lines && _early);
    QTRY_VERIFY(_lines->initPartComplete());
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
    auto* view = _lines->findChild<QTableView*>(QLatin1String(name));
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

bool tst_FormPayment::startPayment(const QString& payee, const QString& route)
{
    if (!QMetaObject::invokeMethod(_payment, "functionAddRecord")
        || _payment->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>(_payment, "xrfDocumentNumber")->setText(QStringLiteral("PAGO-1"));
    field<DKForeignComboField>(_payment, "xfcCurrency")->setCurrentValue(QStringLiteral("1"));
    field<DKForeignComboField>(_payment, "xfcRoute")->setCurrentValue(route);
    if (!NKFormTestSession::typeKey(_payment, QStringLiteral("xftContext"), QStringLiteral("1"))
        || !NKFormTestSession::typeKey(_payment, QStringLiteral("xftClient"), payee))
        return false;
    // The user leaves the field: an employee typed before is cleared.
    emit field<DKForeignTextField>(_payment, "xftClient")->editingFinished();
    return QTest::qWaitFor([this] { return payables()->rowCount() > 0 && receivables()->rowCount() > 0; }, 10000);
}

int tst_FormPayment::rowOf(QStandardItemModel* model, const QString& key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* debt = model->item(row, debtColumn);
        if (debt && debt->data(NKItemRoles::ValueRole).toString() == key)
            return row;
    }
    return -1;
}

void tst_FormPayment::typeAmount(const char* gridName, const QString& key, const QString& amount)
{
    auto* view = _lines->findChild<QTableView*>(QLatin1String(gridName));
    QVERIFY(view);
    auto* model = qobject_cast<QStandardItemModel*>(view->model());
    const int row = rowOf(model, key);
    QVERIFY2(row >= 0, qPrintable(key));
    const QModelIndex index = model->index(row, amountColumn);
    QVERIFY(model->itemFromIndex(index)->isEditable());
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(amountColumn);
    QWidget* editor = delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    line->setText(amount);
    delegate->setModelData(editor, model, index);
    delete editor;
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
    const bool saved = _session->accept(_payment);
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
    QCOMPARE(inserts.size(), 2);
    QCOMPARE(element(inserts.at(0), "Table"), QString("payPayment"));
    QCOMPARE(element(inserts.at(1), "Table"), QString("payPaymentDetail"));
    QCOMPARE(inserts.at(1).count("LID - payPayment - 0"), 3);
    const QStringList updates = sections(save, "RuradaDBUpdate");
    QStringList tables;
    QStringList values;
    for (const QString& update : updates) {
        // The payment's own links are the framework's.
        if (element(update, "Table") == QLatin1String("payPayment"))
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
    _session->rows("UPDATE payAccountsPayable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsPayable IN (50, 60)");
    _session->rows("UPDATE colAccountsReceivable SET fldBalance = fldTotal, fldIsPayed = 0 WHERE pkyAccountsReceivable = 70");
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
    QCOMPARE(sections(save, "RuradaDBInsert").value(1).count("LID - payPayment - 0"), 3);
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

QTEST_MAIN(tst_FormPayment)
#include "tst_formpayment.moc"
