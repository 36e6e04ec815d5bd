#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKCollectionsTestSession.h"
#include "NKDepositSteps.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString collectionForm = QStringLiteral("FormCollection");
const QString detailForm = QStringLiteral("FormCollectionDetail");
const QDate marchDate(2021, 3, 15);
const QDate closedDate(2021, 4, 12);
constexpr int waitMs = 10000;
constexpr int amountColumn = 5;
constexpr int validRole = NKItemRoles::ValidRole;

// The text of one element of the first request that holds it.
QString element(const QStringList& requests, const QString& name)
{
    for (const QString& request : requests) {
        QXmlStreamReader reader(request);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == name)
                return reader.readElementText();
        }
    }
    return QString();
}

// A session of the collection and its lines over the collections' own
// records, with more forms when given.
std::unique_ptr<NKCollectionsTestSession> collectionSession(const QStringList& moreForms = QStringList())
{
    return std::make_unique<NKCollectionsTestSession>(
        QStringList{"FormCollection", "FormCollectionDetail", "FormBankDetail"}
            + NKCollectionsTestSession::savingForms() + moreForms,
        QStringList{"tests/forms/collections/collectionmodules"});
}

// The forms a collection asks open, then the collection; null, with a
// warning, when one of them did not open.

NKComponentBase* openCollection(NKCollectionsTestSession& session)
{
    // The user keeps petty-cash box 1.
    session.host().setUserKey("1");
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormAccountsReceivable", "FormAccountsReceivableConcept", "FormCurrency",
                             "FormCollectionsConfig", "FormCheck", "FormCollectionRoute", "FormPettyCashConfig",
                             "FormSalesConfig", "FormBank", "FormAccountsPayableConcept", "FormExpensesConcept",
                             "FormAccountsPayable", "FormPayment"}) {
        if (!session.open(name)) {
            qWarning("The collection's form %s did not open", name);
            return nullptr;
        }
    }
    return session.open(collectionForm);
}

// A new collection dated date, in currency, by way 101 (a way with an
// account of its own), of the payer in payerField; false when a field did
// not take its value.
bool startCollection(NKComponentBase* form, const QDate& date, const char* payerField, const QString& payer,
                     const QString& currency, const QString& number)
{
    if (form->componentCurrentAction() == NKComponentBase::Adding)
        NKFormTestSession::discard(form);
    if (!QMetaObject::invokeMethod(form, "functionAddRecord")
        || form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* rate = form->findChild<DKForeignTextField*>("xftExchangeRate");
    form->findChild<DKDateField*>("xdfDate")->setDate(date);
    if (!QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, waitMs))
        return false;
    form->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue(currency);
    form->findChild<DKForeignComboField*>("xfcRoute")->setCurrentValue("101");
    form->findChild<QLineEdit*>("xrfDocumentNumber")->setText(number);
    return NKFormTestSession::typeKey(form, payerField, payer);
}

// Types an amount into a Monto cell as a user does: the cell's editor
// opens and takes the keys, and the user goes on to another line.
bool typeAmount(QTableView* grid, int row, const QString& amount)
{
    const QModelIndex index = grid->model()->index(row, amountColumn);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (!editor)
        return false;
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, amount);
    grid->setCurrentIndex(index.sibling(row + 1, amountColumn));
    QCoreApplication::processEvents();
    return !grid->indexWidget(index);
}

// The other till's deposit of the received check into bank 1's account 2
// (in bolivianos); false when it did not land.
bool depositCheck(NKCollectionsTestSession& session, const QString& check)
{
    NKComponentBase* deposit = session.open(QStringLiteral("FormCheckDeposit"));
    NKComponentBase* lines = session.form(QStringLiteral("FormCheckDepositDetail"));
    if (!deposit || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, waitMs))
        return false;
    const QStringList accounts = session.rows(
        QStringLiteral("SELECT pkyBankDetail FROM tryBankDetail WHERE codBank = 1 ORDER BY CAST(pkyBankDetail AS TEXT)"));
    return NKDepositSteps::startDeposit(deposit, QStringLiteral("1"), accounts, QStringLiteral("2"), marchDate,
                                        QStringLiteral("1"))
        && NKDepositSteps::addCheck(lines, check) && session.accept(deposit)
        && session.rows(QStringLiteral("SELECT codStatus FROM tryCheck WHERE pkyCheck = %1").arg(check))
               == QStringList{QStringLiteral("2")};
}

// Another till, a process of its own: "collect <row> <amount>" collects
// the amount of employee 5's receivable listed in that row, in a
// collection of its own; "deposit <check>" deposits the received check
// (the test looks at what landed).
bool workAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    const QStringList words = work.split(' ');
    const bool deposits = words.size() == 2 && words.first() == "deposit";
    std::unique_ptr<NKCollectionsTestSession> session = collectionSession(
        deposits ? QStringList{"FormCheckDeposit", "FormCheckDepositDetail", "FormExchangeRateSalesDetail"}
                 : QStringList());
    QString error;
    if (!(deposits || (words.size() == 3 && words.first() == "collect")) || !session->join(port, database, &error)) {
        qWarning() << "The other till did not start its work:" << work << error;
        return false;
    }
    NKComponentBase* form = openCollection(*session);
    if (deposits)
        return form && depositCheck(*session, words.at(1));
    auto* grid = form ? session->form(detailForm)->findChild<QTableView*>("tvwCollectionDetail") : nullptr;
    return grid && startCollection(form, marchDate, "xftEmployee", "5", "1", "COB-OTRA")
        && QTest::qWaitFor([grid] { return grid->model()->rowCount() > 1; }, waitMs)
        && typeAmount(grid, words.at(1).toInt(), words.at(2)) && session->accept(form);
}

} // namespace

// The collection against the stand-in server over real TCP: the payer's
// open receivables listed with their amounts, totals and exchange
// differences; a collection saved with its lines and the balances it
// lowers, shown again and annulled; a save the server refuses, accepted
// again; the checks before saving, the banking type that receivables
// subject to banking require, and the named requests.
class tst_FormCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void bankFieldsFollowTheWay();
    void clientAndEmployeeExcludeEachOther();
    void columnNames_data();
    void columnNames();
    void requestsAnswer();
    void receivablesOfThePayer_data();
    void receivablesOfThePayer();
    void receivablesQueryIsSafe();
    void bankingTypeFollowsTheAmounts();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void savedReloadedAndAnnulled();
    void refusedSaveAcceptedAgain();
    void receivableAnotherTillCollectedMeanwhileIsRefused();
    // After the saves above: it collects from employee 5.
    void futureDateIsAskedAbout();
    void annulmentsRefused();
    void checkCollectionsAnnulled_data();
    void checkCollectionsAnnulled();
    // Client 7's collections through the ways that generate records.
    void bankTransferWithItsBankTax();
    void eachWaySavesItsRecord_data();
    void eachWaySavesItsRecord();
    void refusedSaveTakesItsRecordsOnce();
    void ownRateBooksTheExchangeDifference();
    void employeeCheckHasNoDrawer();
    void bankTaxFaults_data();
    void bankTaxFaults();
    void wayRecordAnnulmentRefused_data();
    void wayRecordAnnulmentRefused();
    // Last: the other till's deposit stays in bank 1's account 2.
    void checkDepositedByAnotherTillKeepsItsCollection();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new collection dated date, in currency, by way 101 (a way with an
    // account of its own), of the payer in payerField; false when a field
    // did not take its value.
    bool startCollection(const QDate& date, const char* payerField, const QString& payer,
                         const QString& currency = "1", const QString& number = "COB-1");
    bool typeAmount(int row, const QString& amount);
    bool typeOwnRate(const QString& rate);
    QAbstractItemModel* grid() const { return _grid->model(); }
    QString cell(int row, int column) const { return grid()->index(row, column).data().toString(); }
    QString cellData(int row, int column, int role) const
    {
        return grid()->index(row, column).data(role).toString();
    }
    QStringList column(int column) const;
    QString saveRequest();
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }
    QString log() const { return _session->host().logTexts().join("; "); }
    QString storedValue(const QString& sql) const { return _session->rows(sql).value(0); }
    // A new collection of client 7 by the way; a bank transfer from bank 1's
    // account (1 in dollars, 2 in bolivianos) in the account's currency.
    bool startWay(const QString& way, const QString& number, const QString& currency = "1",
                  const QString& bankAccount = QString());
    // Presses Accept as the user does and answers the save request
    // (NKCollectionsTestSession::acceptReviewing).
    QString acceptWay(const QString& wayForm, bool reviewed, const QString& picture = QString(),
                      const std::function<void(NKComponentBase*)>& complete = nullptr, QString* failure = nullptr)
    {
        return _session->acceptReviewing(_form, wayForm, reviewed, picture, complete, failure);
    }
    static QStringList writes(const QString& request) { return NKCollectionsTestSession::writes(request); }
    bool setBankTax(const QString& percent) { return _session->setBankTax(percent); }
    QStringList entryLines(const QString& entry) const { return _session->entryLines(entry); }
    bool entryBalanced(const QString& entry) const { return _session->entryBalanced(entry); }

    std::unique_ptr<NKCollectionsTestSession> _session;
    NKComponentBase* _form = nullptr;
    NKComponentBase* _detail = nullptr;
    QTableView* _grid = nullptr;
};

void tst_FormCollection::initTestCase()
{
    _session = collectionSession();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = openCollection(*_session);
    QVERIFY(_form);
    _detail = _session->form(detailForm);
    QVERIFY(_detail);
    _grid = _detail->findChild<QTableView*>("tvwCollectionDetail");
    QVERIFY(_grid);
}

void tst_FormCollection::init()
{
    _session->clearRecords();
}

void tst_FormCollection::cleanupTestCase()
{
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

bool tst_FormCollection::startCollection(const QDate& date, const char* payerField, const QString& payer,
                                         const QString& currency, const QString& number)
{
    return ::startCollection(_form, date, payerField, payer, currency, number);
}

bool tst_FormCollection::typeAmount(int row, const QString& amount)
{
    return ::typeAmount(_grid, row, amount);
}

// The user types the collection's own rate of the dollar on its rate page.
bool tst_FormCollection::typeOwnRate(const QString& rate)
{
    QTableView* rates = _form->findChildren<QTableView*>("tvwExchangeRateDetail").value(1);
    if (!rates)
        return false;
    QModelIndex dollar;
    for (int row = 0; row < rates->model()->rowCount() && !dollar.isValid(); ++row) {
        for (int column = 0; column < rates->model()->columnCount(); ++column) {
            if (rates->model()->index(row, column).data().toString() == "6.96")
                dollar = rates->model()->index(row, column);
        }
    }
    if (!dollar.isValid())
        return false;
    rates->setCurrentIndex(dollar);
    rates->edit(dollar);
    auto* editor = qobject_cast<QLineEdit*>(rates->indexWidget(dollar));
    if (!editor)
        return false;
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, rate);
    rates->setCurrentIndex(dollar.sibling(dollar.row(), dollar.column() == 0 ? 1 : 0));
    QCoreApplication::processEvents();
    return true;
}

QStringList tst_FormCollection::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < grid()->rowCount(); ++row) {
        if (!_grid->isRowHidden(row))
            texts << cell(row, column);
    }
    return texts;
}

QString tst_FormCollection::saveRequest()
{
    return _session->takeSentRequests().filter("<RuradaDBInsert").value(0);
}

// ---- Screen and requests -------------------------------------------------------------------

void tst_FormCollection::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Cobro"));
    QCOMPARE(_form->dbTable(), QString("colCollection"));
    QCOMPARE(_detail->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_detail->title(), QString("Cuentas X Cobrar"));
    QCOMPARE(_detail->dbTable(), QString("colCollectionDetail"));
    QCOMPARE(_detail->masterComponent(), collectionForm);
    QVERIFY(startCollection(marchDate, "xftClient", "3"));
    // The rate is only ever chosen by the rate page.
    QVERIFY(!field<DKForeignTextField>("xftExchangeRate")->isEnabled());
    QCOMPARE(field<QLabel>("lblCurrency")->text(), QString("Vía :"));
    QVERIFY(!field<QLineEdit>("ledAdjustment")->isHidden());
    QVERIFY(field<DKForeignTextField>("xftType")->isHidden());
    QVERIFY(field<DKForeignComponent>("xfcMovement")->isHidden());
    QCOMPARE(grid()->headerData(6, Qt::Horizontal).toString(), QString("Dif.TC (Bolivianos)"));
    QCOMPARE(grid()->headerData(5, Qt::Horizontal).toString(), QString("Monto"));
    QVERIFY(_grid->isColumnHidden(0));
}

void tst_FormCollection::bankFieldsFollowTheWay()
{
    QVERIFY(QMetaObject::invokeMethod(_form, "functionAddRecord"));
    auto* route = field<DKForeignComboField>("xfcRoute");
    // A new collection comes in through petty cash.
    QCOMPARE(route->currentValue(), QString("1"));
    const auto bankShown = [this] {
        return !field<QComboBox>("xfcBank")->isHidden() && !field<QComboBox>("xfcBankDetail")->isHidden()
            && !field<QLabel>("lblBank")->isHidden() && !field<QLabel>("lblBankDetail")->isHidden();
    };
    QVERIFY(!bankShown());
    route->setCurrentValue("3");
    QVERIFY(bankShown());
    route->setCurrentValue("2");
    QVERIFY(!bankShown());
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormCollection::clientAndEmployeeExcludeEachOther()
{
    QVERIFY(startCollection(marchDate, "xftClient", "3"));
    QTRY_COMPARE(column(1).value(0), QString("CXC-7"));
    // Typing the employee clears the client and lists the employee's
    // receivables; typing the client again clears the employee.
    QVERIFY(NKFormTestSession::typeKey(_form, "xftEmployee", "5"));
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), QString());
    QTRY_COMPARE(column(1), (QStringList{"CXC-11", "CXC-15", ""}));
    QVERIFY(NKFormTestSession::typeKey(_form, "xftClient", "3"));
    QCOMPARE(field<DKForeignTextField>("xftEmployee")->currentValue(), QString());
    QTRY_COMPARE(column(1).value(0), QString("CXC-7"));
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormCollection::columnNames_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("column");
    QTest::newRow("key") << collectionForm << "FLDKey" << "pkyCollection";
    QTest::newRow("concept") << collectionForm << "FLDConcept" << "codConcept";
    QTest::newRow("date") << collectionForm << "FLDDate" << "fldDate";
    QTest::newRow("currency") << collectionForm << "FLDCurrency" << "codCurrency";
    QTest::newRow("rate") << collectionForm << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("entry") << collectionForm << "FLDAccountEntry" << "codAccountEntry";
    QTest::newRow("line key") << detailForm << "FLDKey" << "pkyCollectionDetail";
    QTest::newRow("line total") << detailForm << "FLDTotal" << "fldTotal";
    QTest::newRow("line collection") << detailForm << "FLDCollection" << "codCollection";
    QTest::newRow("line receivable") << detailForm << "FLDAccountsReceivable" << "codAccountsReceivable";
    // Names are matched exactly.
    QTest::newRow("letter case") << detailForm << "fldKey" << "";
}

void tst_FormCollection::columnNames()
{
    QFETCH(QString, form);
    QFETCH(QString, request);
    QFETCH(QString, column);
    QCOMPARE(_session->form(form)->processRequestExec(request, QVariant()).toString(), column);
}

void tst_FormCollection::requestsAnswer()
{
    QVERIFY(startCollection(marchDate, "xftClient", "3"));
    // One dollar is 6.96 bolivianos at the test's rates (amounts at four decimals); an amount that is
    // missing is converted as 0.
    QCOMPARE(_form->processRequestExec("ConvertCurrency", QStringList{"2", "100"}).toString(), QString("696"));
    QCOMPARE(_form->processRequestExec("ConvertCurrency", QStringList{"2"}).toString(), QString("0"));
    QCOMPARE(_form->processRequestExec("ConvertAcrToCollectionCurrent", QStringList{"2", "10"}).toString(),
             QString("69.6"));
    QCOMPARE(_form->processRequestExec("CurrentDate", QVariant()).toString(), QString("2021-03-15"));
    QCOMPARE(_form->processRequestExec("Currency", QVariant()).toString(), QString("1"));
    QCOMPARE(_form->processRequestExec("PayerData", QVariant()).toStringList(), (QStringList{"Company", "3"}));
    QVERIFY(!_form->processRequestExec("NoSuchRequest", QVariant()).isValid());

    // A client whose look-up failed is no payer yet.
    QVERIFY(!NKFormTestSession::typeKey(_form, "xftClient", "999"));
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Invalid));
    QCOMPARE(_form->processRequestExec("PayerData", QVariant()).toStringList(), (QStringList{"", ""}));
    // ...and the grid no longer lists anyone's receivables.
    QTRY_COMPARE(grid()->rowCount(), 0);

    // The banking type: shown and required, or hidden and emptied.
    auto* type = field<DKForeignTextField>("xftType");
    _form->processRequestExec("EnableBanking", true);
    QVERIFY(!type->isHidden());
    type->setCurrentValue("1");
    _form->processRequestExec("EnableBanking", true);
    QCOMPARE(type->currentValue(), QString("1"));
    _form->processRequestExec("EnableBanking", false);
    QVERIFY(type->isHidden());
    QCOMPARE(type->currentValue(), QString());
}

// ---- The payer's receivables ---------------------------------------------------------------

void tst_FormCollection::receivablesOfThePayer_data()
{
    QTest::addColumn<QString>("payerField");
    QTest::addColumn<QString>("payer");
    QTest::addColumn<QString>("ownRate");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("differences");
    // The open receivables of the payer dated up to the collection, oldest
    // first; the totals row gives, in bolivianos, the balances (a dollar is
    // 6.96), the amounts collected and the exchange differences, each at the
    // accounting's four decimals. A line keeps its difference as loaded
    // until an amount is typed on it.
    QTest::newRow("client")
        << "xftClient" << "3" << "" << QStringList{"CXC-7", "SLN-8", "CXC-9", "CXC-10", ""}
        << QStringList{"100", "", "10", ""} << QStringList{"2946.0000", "169.6000", "0.0000"}
        << QStringList{"0.0000", "0.00", "0.0000", "0.00"};
    QTest::newRow("employee")
        << "xftEmployee" << "5" << "" << QStringList{"CXC-11", "CXC-15", ""} << QStringList{"80", "50"}
        << QStringList{"428.0000", "428.0000", "0.0000"} << QStringList{"0.0000", "0.0000"};
    // The collection's own rate differs from the official one: the dollars
    // collected are worth 69.60 Bs. officially and 70 Bs. at the
    // collection's rate. A new rate recalculates every line.
    QTest::newRow("own rate")
        << "xftClient" << "3" << "7" << QStringList{"CXC-7", "SLN-8", "CXC-9", "CXC-10", ""}
        << QStringList{"100", "", "10", ""} << QStringList{"2946.0000", "169.6000", "-0.4000"}
        << QStringList{"0.0000", "0.0000", "-0.4000", "0.0000"};
}

void tst_FormCollection::receivablesOfThePayer()
{
    QFETCH(QString, payerField);
    QFETCH(QString, payer);
    QFETCH(QString, ownRate);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, differences);
    QVERIFY(startCollection(marchDate, qPrintable(payerField), payer));
    QTRY_COMPARE(column(1), numbers);
    if (!ownRate.isEmpty())
        QVERIFY(typeOwnRate(ownRate));
    for (int row = 0; row < amounts.size(); ++row) {
        if (!amounts.at(row).isEmpty())
            QVERIFY(typeAmount(row, amounts.at(row)));
    }
    const int totalsRow = grid()->rowCount() - 1;
    QCOMPARE(cell(totalsRow, 2), QString("TOTALES :"));
    QCOMPARE(cell(totalsRow, 4), QString("Bolivianos"));
    QCOMPARE((QStringList{cell(totalsRow, 3), cell(totalsRow, 5), cell(totalsRow, 6)}), totals);
    QStringList shownDifferences;
    for (int row = 0; row < totalsRow; ++row)
        shownDifferences << cell(row, 6);
    QCOMPARE(shownDifferences, differences);
    // Something was collected: the totals cell is valid.
    QCOMPARE(cellData(totalsRow, amountColumn, validRole), QString("1"));
    QVERIFY(NKFormTestSession::discard(_form));
}

// The payer and the date enter the query as literals; a key that is not a
// whole number enters no query at all.
void tst_FormCollection::receivablesQueryIsSafe()
{
    QVERIFY(startCollection(marchDate, "xftClient", "3"));
    const QStringList sent = _session->takeSentRequests().filter("SELAccountsReceivable");
    QCOMPARE(element(sent, "Where"),
             QString("T1.codClient = '3' AND T1.fldBalance > 0 AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1 AND "
                     "T1.codConcept = T2.pkyAccountsReceivableConcept AND T1.fldDate <= '2021-03-15'"));
    QCOMPARE(element(sent, "OrderBy"), QString("T1.fldDate,T1.fldDocumentNumber"));

    _detail->processRequestExec("SetAccountsReceivable", QStringList{"Company", "3' OR '1' = '1"});
    QVERIFY(_session->takeSentRequests().filter("SELAccountsReceivable").isEmpty());
    QVERIFY2(!warnings().filter("No se pueden buscar las cuentas por cobrar").isEmpty(),
             qPrintable(warnings().join('\n')));
    // A kind of payer other than a company or an employee loads nothing.
    _detail->processRequestExec("SetAccountsReceivable", QStringList{"Supplier", "3"});
    QVERIFY(_session->takeSentRequests().filter("SELAccountsReceivable").isEmpty());
    QVERIFY(NKFormTestSession::discard(_form));
}

// Collecting a receivable subject to banking requires the banking type;
// collecting nothing of it again hides and empties it.
void tst_FormCollection::bankingTypeFollowsTheAmounts()
{
    QVERIFY(startCollection(marchDate, "xftClient", "3"));
    QTRY_COMPARE(cell(3, 1), QString("CXC-10"));
    auto* type = field<DKForeignTextField>("xftType");
    QVERIFY(typeAmount(0, "10"));
    QVERIFY(type->isHidden());
    QVERIFY(typeAmount(3, "500"));
    QVERIFY(!type->isHidden());
    type->setCurrentValue("1");
    // Other amounts leave it as it is.
    QVERIFY(typeAmount(3, "600"));
    QVERIFY(!type->isHidden());
    QCOMPARE(type->currentValue(), QString("1"));
    QVERIFY(typeAmount(3, "0"));
    QVERIFY(type->isHidden());
    QCOMPARE(type->currentValue(), QString());
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- Checks --------------------------------------------------------------------------------

void tst_FormCollection::checksBeforeSaving_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("banking");
    QTest::addColumn<QString>("told");
    const QString payer = "Se debe escoger o un cliente o un empleado para asignar la cuenta x cobrar";
    QTest::newRow("closed month") << closedDate << "3" << "101" << "10" << false << "Fecha no autorizada";
    QTest::newRow("no payer") << marchDate << "" << "101" << "10" << false << payer;
    // The lines say what is wrong with them and what to do.
    QTest::newRow("nothing collected")
        << marchDate << "3" << "101" << "" << false
        << "No se grabó 'Cuentas X Cobrar': no se cobra nada. Escriba el importe cobrado de al menos una cuenta y "
           "vuelva a aceptar.";
    QTest::newRow("above the balance") << marchDate << "3" << "101" << "250.01" << false
                                       << "No se grabó 'Cuentas X Cobrar': la fila 1 cobra 250.01, más que su saldo de";
    QTest::newRow("banking by another way")
        << marchDate << "3" << "101" << "10" << true
        << "Se está cobrando una cuenta sujeta a bancarización por lo que solo puede escoger cheque o trfs.bancaria "
           "en la vía de cobro";
}

void tst_FormCollection::checksBeforeSaving()
{
    QFETCH(QDate, date);
    QFETCH(QString, client);
    QFETCH(QString, way);
    QFETCH(QString, amount);
    QFETCH(bool, banking);
    QFETCH(QString, told);
    QVERIFY(startCollection(date, "xftClient", "3", "1", "COB-CHK"));
    QTRY_COMPARE(cell(0, 1), QString("CXC-7"));
    if (!amount.isEmpty())
        QVERIFY(typeAmount(0, amount));
    if (banking) {
        QVERIFY(typeAmount(3, "10"));
        QVERIFY(NKFormTestSession::typeKey(_form, "xftType", "1"));
    }
    if (client.isEmpty())
        field<DKForeignTextField>("xftClient")->setCurrentValue(QString());
    field<DKForeignComboField>("xfcRoute")->setCurrentValue(way);
    QVERIFY(!_session->accept(_form));
    // What the user was told, as a warning or as the save's refusal.
    const QStringList said = warnings() + _session->logTexts(NKComponentBase::ErrorMessage);
    QVERIFY2(!said.filter(told).isEmpty(), qPrintable(said.join('\n')));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBInsert").isEmpty());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-CHK'"),
             QStringList{"0"});
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    if (amount.isEmpty())
        QCOMPARE(cellData(grid()->rowCount() - 1, amountColumn, validRole), QString("0"));
    if (amount == "250.01") {
        // The cell above the balance is marked.
        QCOMPARE(cellData(0, amountColumn, validRole), QString("0"));
        QCOMPARE(grid()->index(0, amountColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(236, 220, 216));
        QVERIFY(typeAmount(0, "250"));
        QCOMPARE(cellData(0, amountColumn, validRole), QString("1"));
    }
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormCollection::futureDateIsAskedAbout()
{
    const QDate tomorrow = QDate::currentDate().addDays(1);
    QVERIFY(startCollection(tomorrow, "xftEmployee", "5", "1", "COB-FUT"));
    QTRY_COMPARE(cell(0, 1), QString("CXC-11"));
    QVERIFY(typeAmount(0, "1"));
    {
        NKTestMessageBoxes boxes;
        boxes.answer(QMessageBox::Cancel);
        QVERIFY(!_session->accept(_form));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, QString("Cobro"));
        QCOMPARE(boxes.shown().first().text,
                 QString("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
    }
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-FUT'"),
             QStringList{"0"});
    // A collection that another form generates asks nothing.
    _form->processRequestExec("GenerateAccount", false);
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Cancel);
    QVERIFY(_session->accept(_form));
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(_session->rows("SELECT fldDate FROM colCollection WHERE fldDocumentNumber = 'COB-FUT'"),
             QStringList{tomorrow.toString("yyyy-MM-dd")});
}

// ---- Save, reload and annulment ------------------------------------------------------------

void tst_FormCollection::savedReloadedAndAnnulled()
{
    QVERIFY(startCollection(marchDate, "xftEmployee", "5", "1", "COB-100"));
    QTRY_COMPARE(column(1), (QStringList{"CXC-11", "CXC-15", ""}));
    // One receivable collected in full, one in part.
    QVERIFY(typeAmount(0, "80"));
    QVERIFY(typeAmount(1, "20"));
    _form->window()->resize(1000, 560);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "FormCollectionNew.png"));
    QVERIFY(_session->accept(_form));
    const QString request = saveRequest();
    // A way with an account of its own: the collection, its entry, its
    // lines and the receivables they lower, then its link to the entry.
    QCOMPARE(writes(request).join(' '),
             QString("+colCollection +actAccountEntry actFiscalMonth(pkyFiscalMonth,fldSequence) "
                     "+actAccountEntryDetail +colCollectionDetail "
                     "colAccountsReceivable(pkyAccountsReceivable,fldBalance,fldIsPayed) "
                     "colAccountsReceivable(pkyAccountsReceivable,fldBalance,fldIsPayed) "
                     "colCollection(pkyCollection,codAccountEntry)"));
    QCOMPARE(NKCollectionsTestSession::outline(request).filter("colAccountsReceivable"),
             (QStringList{"Update colAccountsReceivable pkyAccountsReceivable,fldBalance,fldIsPayed = "
                          "11|fldBalance - 80|1",
                          "Update colAccountsReceivable pkyAccountsReceivable,fldBalance,fldIsPayed = "
                          "15|fldBalance - 20|0"}));
    const QString key =
        _session->rows("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-100'").value(0);
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDate, codRoute, codClient IS NULL, codEmployee, codCurrency, codExchangeRate "
                            "FROM colCollection WHERE pkyCollection = " + key),
             QStringList{"2021-03-15|101|1|5|1|1"});
    QCOMPARE(_session->rows("SELECT codAccountsReceivable, printf('%g', fldTotal) FROM colCollectionDetail "
                            "WHERE codCollection = " + key + " ORDER BY codAccountsReceivable"),
             (QStringList{"11|80", "15|20"}));
    QCOMPARE(_session->rows("SELECT pkyAccountsReceivable, printf('%g', fldBalance), fldIsPayed FROM "
                            "colAccountsReceivable WHERE pkyAccountsReceivable IN (11, 15) ORDER BY 1"),
             (QStringList{"11|0|1", "15|30|0"}));

    // Shown again: the lines with their amounts, the payer's other open
    // receivables hidden, the payer's balance under the totals.
    _session->takeSentRequests();
    QVERIFY(NKFormTestSession::edit(_form, key));
    // 80 Bs. and 20 $ collected are 219.20 Bs.; 30 $ are still owed.
    QTRY_COMPARE(column(5), (QStringList{"80.00", "20.00", "219.2000", "208.8000"}));
    QCOMPARE(column(1), (QStringList{"CXC-11", "CXC-15", "", ""}));
    QCOMPARE(cell(grid()->rowCount() - 1, 2), QString("SALDO TOTAL :"));
    // The payer's open receivables and those of its lines, paid off or not.
    QCOMPARE(element(_session->takeSentRequests().filter("SELAccountsReceivable"), "Where"),
             QString("T1.codEmployee = '5' AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1 AND ((T1.fldBalance > 0) "
                     "OR (T1.pkyAccountsReceivable IN (11,15)))"));
    QVERIFY(_grid->isColumnHidden(3));
    QVERIFY(!field<DKDateField>("xdfDate")->isEnabled());
    QVERIFY(!field<DKForeignTextField>("xftEmployee")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcMovement")->isHidden());
    QCOMPARE(_detail->processRequestExec("CurrentTotal", QVariant()).toString(), QString("0"));
    QVERIFY(_detail->processRequestExec("ConceptInfo", QVariant()).toMap().isEmpty());
    _form->window()->resize(1000, 560);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "FormCollection.png"));

    // Annulled: the receivables get their amounts back and are open again.
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM colCollection WHERE pkyCollection = " + key),
                 QStringList{"0"});
    QTRY_COMPARE(_session->rows("SELECT pkyAccountsReceivable, printf('%g', fldBalance), fldIsPayed FROM "
                                "colAccountsReceivable WHERE pkyAccountsReceivable IN (11, 15) ORDER BY 1"),
                 (QStringList{"11|80|0", "15|50|0"}));
    // An annulled collection is never restored.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

void tst_FormCollection::refusedSaveAcceptedAgain()
{
    QVERIFY(startCollection(marchDate, "xftClient", "3", "1", "COB-101"));
    QTRY_COMPARE(cell(2, 1), QString("CXC-9"));
    QVERIFY(typeAmount(0, "250"));
    QVERIFY(typeAmount(1, "100"));
    QVERIFY(typeAmount(2, "30"));
    QVERIFY(_session->refuseOnce("colCollection", NKTestServerSession::Insert, "Cobranza rechazada por el servidor"));
    QVERIFY(_session->accept(_form));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-101'"),
             QStringList{"0"});
    QCOMPARE(_session->rows("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable "
                            "IN (7, 8, 9) ORDER BY 1"),
             (QStringList{"100", "250", "500"}));
    // What the user typed stays; Accept is offered again and stores it once.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));
    QCOMPARE(cell(2, amountColumn).toDouble(), 30.0);
    _session->clearRecords();
    QVERIFY(_session->accept(_form));
    const QString key =
        _session->rows("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-101'").value(0);
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows("SELECT codAccountsReceivable, printf('%g', fldTotal) FROM colCollectionDetail WHERE "
                            "codCollection = " + key + " ORDER BY 1"),
             (QStringList{"7|250", "8|100", "9|30"}));
    QCOMPARE(_session->rows("SELECT pkyAccountsReceivable, printf('%g', fldBalance), fldIsPayed FROM "
                            "colAccountsReceivable WHERE pkyAccountsReceivable IN (7, 8, 9) ORDER BY 1"),
             (QStringList{"7|0|1", "8|400|0", "9|70|0"}));

    // Its three lines give three reversals, one per line in their order.
    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_COMPARE(column(1).size(), 5);
    QStringList reversals;
    for (const QVariant& fragment : _detail->processRequestExec("DisableXMLBlock", QVariant()).toList())
        reversals << NKCollectionsTestSession::outline(fragment.toString());
    QCOMPARE(reversals, (QStringList{"Update colAccountsReceivable pkyAccountsReceivable,fldBalance,fldIsPayed = "
                                     "7|fldBalance + 250|0",
                                     "Update colAccountsReceivable pkyAccountsReceivable,fldBalance,fldIsPayed = "
                                     "8|fldBalance + 100|0",
                                     "Update colAccountsReceivable pkyAccountsReceivable,fldBalance,fldIsPayed = "
                                     "9|fldBalance + 30|0"}));
}

// This till collects employee 5's receivable 11 in full (80) while
// another till collects 30 of it. The server refuses this till's
// collection whole and says why; what the user typed stays and Accept is
// offered again; mended to the 50 left, the collection lands once and the
// receivable is collected, though this till took 50 for less than its
// balance.
void tst_FormCollection::receivableAnotherTillCollectedMeanwhileIsRefused()
{
    QVERIFY(startCollection(marchDate, "xftEmployee", "5", "1", "COB-102"));
    QTRY_COMPARE(column(1), (QStringList{"CXC-11", "CXC-15", ""}));
    QVERIFY(typeAmount(0, "80"));
    QVERIFY(NKOtherTill::run(*_session, "collect 0 30"));
    const QString receivable = "SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM colAccountsReceivable "
                               "WHERE pkyAccountsReceivable = 11";
    QCOMPARE(storedValue(receivable), QString("50|0"));

    QVERIFY(_session->accept(_form));
    QVERIFY2(log().contains("la cuenta por cobrar ya no tiene saldo suficiente: vuelva a cargar", Qt::CaseInsensitive),
             qPrintable(log()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-102'"),
             QStringList{"0"});
    QCOMPARE(storedValue(receivable), QString("50|0"));
    QCOMPARE(cell(0, amountColumn).toDouble(), 80.0);
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));

    QVERIFY(typeAmount(0, "50"));
    QVERIFY2(_session->accept(_form), qPrintable(log()));
    QCOMPARE(storedValue(receivable), QString("0|1"));
    const QStringList collections =
        _session->rows("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber IN ('COB-102', 'COB-OTRA') "
                       "ORDER BY fldDocumentNumber");
    QCOMPARE(collections.size(), 2);
    QCOMPARE(_session->rows("SELECT codAccountsReceivable || '|' || printf('%g', fldTotal) FROM colCollectionDetail "
                            "WHERE codCollection = " + collections.first()),
             QStringList{"11|50"});
    // Both collections given back for the next cases, the other till's
    // browsed first.
    QVERIFY(_session->refresh(collectionForm));
    for (const QString& key : collections) {
        QVERIFY(NKFormTestSession::edit(_form, key));
        QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
        QVERIFY(_session->pressAnnulAgreeing(_form));
        QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM colCollection WHERE pkyCollection = " + key),
                     QStringList{"0"});
    }
    QCOMPARE(storedValue(receivable), QString("80|0"));
}

void tst_FormCollection::annulmentsRefused()
{
    // Collection 40 was generated by a payment: it is annulled there.
    QVERIFY(NKFormTestSession::edit(_form, "40"));
    QTRY_COMPARE(_detail->componentObjectModel()->rowCount(), 1);
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_form));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QVERIFY2(warnings().contains("La cobranza fue generada por otro componente. Debe realizar la operación en el "
                                 "componente origen."),
             qPrintable(warnings().join('\n')));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM colCollection WHERE pkyCollection = 40"), QStringList{"1"});
    // The payment itself may annul it, with its lines' reversals.
    QVERIFY(_form->enableDisableValidation(false, true));
    QCOMPARE(_form->enableDisablePreCommitBlocks(false).size(), 1);
}

// A collection by check annuls its check with it, unless the check has
// left the portfolio since.
void tst_FormCollection::checkCollectionsAnnulled_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("annulled");
    QTest::addColumn<QString>("checkStatus");
    QTest::newRow("check in the portfolio") << "41" << true << "6";
    QTest::newRow("check deposited") << "42" << false << "2";
}

void tst_FormCollection::checkCollectionsAnnulled()
{
    QFETCH(QString, key);
    QFETCH(bool, annulled);
    QFETCH(QString, checkStatus);
    const QString balance = "SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 12";
    const double before = _session->rows(balance).value(0).toDouble();
    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_COMPARE(_detail->componentObjectModel()->rowCount(), 1);
    QCOMPARE(field<QLabel>("lblMovement")->text(), QString("Cheque"));
    QVERIFY(!field<DKForeignComponent>("xfcMovement")->isHidden());
    QCOMPARE(field<DKForeignComponent>("xfcMovement")->currentValue(), key);
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    QCOMPARE(_session->pressAnnulAgreeing(_form), annulled);
    if (!annulled)
        QVERIFY2(warnings().contains("El cheque cambió de estado, ya no es posible anular"),
                 qPrintable(warnings().join('\n')));
    QTRY_COMPARE(_session->rows("SELECT T0.sysEnabled, T1.codStatus FROM colCollection T0, tryCheck T1 WHERE "
                                "T0.pkyCollection = " + key + " AND T1.pkyCheck = " + key),
                 QStringList{QString(annulled ? "0" : "1") + "|" + checkStatus});
    // The line's 10 go back to its receivable with the annulment only.
    QCOMPARE(_session->rows(balance).value(0).toDouble(), before + (annulled ? 10 : 0));
}

// This till annuls collection 45, whose check it reads in the portfolio;
// another till deposits the check before this till's annulment is sent.
// The server refuses the annulment whole and says why: the check stays
// deposited, the collection and its receivable as they were.
void tst_FormCollection::checkDepositedByAnotherTillKeepsItsCollection()
{
    const QString balance =
        "SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 12";
    const QString before = storedValue(balance);
    QVERIFY(NKFormTestSession::edit(_form, "45"));
    QTRY_COMPARE(_detail->componentObjectModel()->rowCount(), 1);
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    // The stored lines are read once the check was judged registered.
    bool deposited = false;
    _session->beforeAnswer("SELStoredRows",
                           [this, &deposited] { deposited = NKOtherTill::run(*_session, "deposit 45"); });
    _session->pressAnnulAgreeing(_form);
    _session->beforeAnswer(QString(), nullptr);
    QVERIFY(deposited);
    QTRY_VERIFY2(log().contains("el cheque ya fue depositado: anule primero el depósito"), qPrintable(log()));
    QCOMPARE(_session->rows("SELECT T0.sysEnabled, T1.codStatus FROM colCollection T0, tryCheck T1 WHERE "
                            "T0.pkyCollection = 45 AND T1.pkyCheck = 45"),
             QStringList{"1|2"});
    QCOMPARE(storedValue(balance), before);
    QCOMPARE(storedValue("SELECT COUNT(*) FROM tryCheckDepositDetail WHERE codCheck = 45"), QString("1"));
}

// ---- Collections through the ways that generate records ----------------------------------

bool tst_FormCollection::startWay(const QString& way, const QString& number, const QString& currency,
                                  const QString& bankAccount)
{
    if (!startCollection(marchDate, "xftClient", "7", currency, number))
        return false;
    field<DKForeignComboField>("xfcRoute")->setCurrentValue(way);
    if (bankAccount.isEmpty())
        return true;
    auto* accounts = field<DKForeignComboField>("xfcBankDetail");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    if (!QTest::qWaitFor([accounts, bankAccount] { return accounts->findData(bankAccount, Qt::UserRole) >= 0; },
                         waitMs))
        return false;
    accounts->setCurrentValue(bankAccount);
    return accounts->currentValue() == bankAccount;
}

// Way "3" in dollars bears the bank tax: the collection, its bank movement
// (shown first) with the account's balance, its entry, the tax payable
// with its line and entry, the tax's movement, balance, payment, line and
// entry, then the lines and the receivables they lower, in one request.
void tst_FormCollection::bankTransferWithItsBankTax()
{
    QVERIFY(setBankTax("0.15"));
    QVERIFY(startWay("3", "COB-300", "2", "1"));
    QTRY_COMPARE(column(1).mid(0, 3), (QStringList{"CXC-20", "CXC-21", "CXC-22"}));
    // 348 Bs. in full and 100 of the 3000 dollars: 1044 Bs., 150 dollars.
    QVERIFY(typeAmount(0, "348"));
    QVERIFY(typeAmount(1, "100"));
    _form->window()->resize(1000, 560);
    QString failure;
    const QString save = acceptWay("FormBankMovement", true, "FormCollectionBankMovement.png", nullptr, &failure);
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    // The collection; its bank movement, the account's balance and the
    // movement's kind; its entry; its own links; the tax payable, its line,
    // entry and link; the tax's movement, balance, payment, line, link,
    // entry and link; then the lines and the receivables they lower.
    const QString written = writes(save).join(' ');
    QVERIFY2(written
                 == QString("+colCollection +tryBankMovement tryBankDetail(fldBalance,fldBalance) "
                     "tryBankMovement(pkyBankMovement,codTypeConcept,codBankAccount) +actAccountEntry "
                     "actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                     "colCollection(pkyCollection,codAccountEntry,codBankMovement) +payAccountsPayable "
                     "+payAccountsPayableDetail +actAccountEntry actFiscalMonth(pkyFiscalMonth,fldSequence) "
                     "+actAccountEntryDetail payAccountsPayable(pkyAccountsPayable,codAccountEntry) +tryBankMovement "
                     "tryBankDetail(fldBalance,fldBalance) +payPayment +payPaymentDetail "
                     "tryBankMovement(pkyBankMovement,cosComponentKey) +actAccountEntry "
                     "actFiscalMonth(pkyFiscalMonth,fldSequence) +actAccountEntryDetail "
                     "payPayment(pkyPayment,codAccountEntry) +colCollectionDetail "
                     "colAccountsReceivable(pkyAccountsReceivable,fldBalance,fldIsPayed) "
                     "colAccountsReceivable(pkyAccountsReceivable,fldBalance,fldIsPayed)"),
             qPrintable(written));
    // The collection's own links go before the tax's records.
    QVERIFY(save.contains("LID - colCollection - 0|LID - actAccountEntry - 0|LID - tryBankMovement - 0"));

    const QString key = storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-300'");
    QVERIFY(!key.isEmpty());
    const QString movement = storedValue("SELECT codBankMovement FROM colCollection WHERE pkyCollection = " + key);
    QCOMPARE(storedValue("SELECT codBank || '|' || codBankAccount || '|' || codCurrency || '|' || codType || '|' || "
                         "codTypeConcept || '|' || printf('%g', fldTotal) || '|' || fldParentComponent || '|' || "
                         "cosComponentKey FROM tryBankMovement WHERE pkyBankMovement = " + movement),
             "1|1|2|1|2|150|FormCollection|" + key);
    // Up by the collection, down by its tax of 0.15 %.
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"),
             QString("2149.78"));
    QCOMPARE(_session->rows("SELECT pkyAccountsReceivable || '|' || printf('%g', fldBalance) || '|' || fldIsPayed "
                            "FROM colAccountsReceivable WHERE pkyAccountsReceivable IN (20, 21) ORDER BY 1"),
             (QStringList{"20|0|1", "21|2900|0"}));
    const QString entry = storedValue("SELECT codAccountEntry FROM colCollection WHERE pkyCollection = " + key);
    QCOMPARE(storedValue("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                         "cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             "COL--COB-300|1|FormCollection|" + key);
    QCOMPARE(entryLines(entry), (QStringList{"112|1044|0", "113|0|1044"}));
    // The tax, paid at once: its payable, payment and movement, each entry
    // balanced in bolivianos at the collection's rate.
    const QString payable = storedValue("SELECT pkyAccountsPayable FROM payAccountsPayable WHERE "
                                        "fldParentComponent = 'FormCollection' AND cosComponentKey = " + key);
    QCOMPARE(storedValue("SELECT fldDocumentNumber || '|' || codSupplier || '|' || printf('%g', fldTotal) || '|' || "
                         "fldIsPayed FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable),
             QString("COL--COB-300|3|0.225|1"));
    const QString payment = storedValue("SELECT pkyPayment FROM payPayment WHERE cosComponentKey = " + key);
    QCOMPARE(storedValue("SELECT T0.fldDocumentNumber || '|' || T1.codAccountsPayable || '|' || "
                         "printf('%g', T1.fldTotal) || '|' || T2.codType || '|' || T2.codTypeConcept || '|' || "
                         "T2.cosComponentKey FROM payPayment T0, payPaymentDetail T1, tryBankMovement T2 WHERE "
                         "T1.codPayment = T0.pkyPayment AND T2.pkyBankMovement = T0.codBankMovement AND "
                         "T0.pkyPayment = " + payment),
             "BNK--|" + payable + "|0.225|2|4|" + payment);
    for (const QString& taxEntry :
         {storedValue("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable),
          storedValue("SELECT codAccountEntry FROM payPayment WHERE pkyPayment = " + payment)}) {
        QVERIFY2(entryBalanced(taxEntry), qPrintable(entryLines(taxEntry).join(' ')));
        QVERIFY(taxEntry != entry);
    }
    QVERIFY(entryBalanced(entry));

    // The saved collection, and its annulment: its lines give the
    // receivables their amounts back, its movement and entry are annulled
    // and the account gives back what the collection brought in.
    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_COMPARE(field<DKForeignComponent>("xfcMovement")->currentValue(), movement);
    QCOMPARE(field<QLabel>("lblMovement")->text(), QString("Mov.Banco"));
    QTRY_COMPARE(column(1).mid(0, 2), (QStringList{"CXC-20", "CXC-21"}));
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->labelText(), QString("Comercial Norte"));
    _form->window()->resize(1000, 560);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "FormCollectionBankTransfer.png"));
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    QVERIFY2(_session->pressAnnulAgreeing(_form), qPrintable(log()));
    QTRY_COMPARE(storedValue("SELECT sysEnabled FROM colCollection WHERE pkyCollection = " + key), QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + movement), QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"),
             QString("1999.78"));
    QCOMPARE(_session->rows("SELECT pkyAccountsReceivable || '|' || printf('%g', fldBalance) || '|' || fldIsPayed "
                            "FROM colAccountsReceivable WHERE pkyAccountsReceivable IN (20, 21) ORDER BY 1"),
             (QStringList{"20|348|0", "21|3000|0"}));
}

// Every way but the bank transfer outside the first currency: the record
// it generates, linked both ways, the balance it moves, the entry on the
// way's account; then the annulment that undoes them.
void tst_FormCollection::eachWaySavesItsRecord_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("wayForm");
    QTest::addColumn<bool>("reviewed");
    QTest::addColumn<QString>("bankAccount");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QStringList>("balances");
    QTest::addColumn<QString>("debited");
    QTest::addColumn<QString>("annulled");
    const QString cash = "SELECT codPettyCash || '|' || codType || '|' || codTypeConcept || '|' || printf('%g', "
                         "fldTotal) || '|' || fldParentComponent || '|' || cosComponentKey FROM ptcPettyCashMovement "
                         "WHERE pkyPettyCashMovement = %1";
    QTest::newRow("petty cash")
        << "1" << "FormPettyCashMovement" << true << "" << cash << "1|1|1|10|FormCollection|%1"
        << "SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"
        << QStringList{"2500", "2510", "2500"} << "111"
        << "SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = %1";
    // A check received from the client, in the portfolio; annulled with
    // the collection.
    QTest::newRow("check")
        << "2" << "FormCheck" << false << ""
        << "SELECT fldReceived || '|' || codCompany || '|' || fldName || '|' || codStatus || '|' || "
           "printf('%g', fldNominalTotal) || '|' || fldParentComponent || '|' || cosComponentKey FROM tryCheck "
           "WHERE pkyCheck = %1"
        << "1|7|Comercial Norte|1|10|FormCollection|%1" << "" << QStringList() << "114"
        << "SELECT codStatus FROM tryCheck WHERE pkyCheck = %1";
    QTest::newRow("bank in bolivianos")
        << "3" << "FormBankMovement" << true << "2"
        << "SELECT codBankAccount || '|' || codType || '|' || codTypeConcept || '|' || printf('%g', fldTotal) || "
           "'|' || fldParentComponent || '|' || cosComponentKey FROM tryBankMovement WHERE pkyBankMovement = %1"
        << "2|1|2|10|FormCollection|%1"
        << "SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2"
        << QStringList{"1000", "1010", "1000"} << "112"
        << "SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = %1";
    // The card company owes the amount.
    QTest::newRow("card")
        << "4" << "FormAccountsReceivable" << false << ""
        << "SELECT codConcept || '|' || codClient || '|' || printf('%g', fldTotal) || '|' || printf('%g', "
           "fldBalance) || '|' || fldParentComponent || '|' || cosComponentKey FROM colAccountsReceivable WHERE "
           "pkyAccountsReceivable = %1"
        << "1|6|10|10|FormCollection|%1" << "" << QStringList() << "113"
        << "SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = %1";
    // A way with an account of its own generates no record, only the entry.
    QTest::newRow("own account") << "101" << "" << false << "" << "" << "" << "" << QStringList() << "111" << "";
}

void tst_FormCollection::eachWaySavesItsRecord()
{
    QFETCH(QString, way);
    QFETCH(QString, wayForm);
    QFETCH(bool, reviewed);
    QFETCH(QString, bankAccount);
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QFETCH(QString, balance);
    QFETCH(QStringList, balances);
    QFETCH(QString, debited);
    QFETCH(QString, annulled);
    const QString number = "COB-W" + way;
    QVERIFY(startWay(way, number, "1", bankAccount));
    QTRY_VERIFY(column(1).contains("CXC-22"));
    QVERIFY(typeAmount(column(1).indexOf("CXC-22"), "10"));
    const QString owed = "SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 22";
    const double owedBefore = storedValue(owed).toDouble();
    if (!balance.isEmpty())
        QCOMPARE(storedValue(balance), balances.value(0));
    // The user chooses the box the cash goes into.
    const std::function<void(NKComponentBase*)> chooseBox = [](NKComponentBase* cash) {
        QVERIFY(NKFormTestSession::typeKey(cash, "xftPettyCash", "1"));
    };
    QString failure;
    const QString save =
        acceptWay(wayForm, reviewed, QString(), way == "1" ? chooseBox : std::function<void(NKComponentBase*)>(),
                  &failure);
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    const QString key =
        storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = '" + number + "'");
    QVERIFY2(!key.isEmpty(), qPrintable(log()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = '" + number + "'"),
             QStringList{"1"});
    const QString entry = storedValue("SELECT codAccountEntry FROM colCollection WHERE pkyCollection = " + key);
    QCOMPARE(storedValue("SELECT fldDocumentNumber || '|' || fldParentComponent || '|' || cosComponentKey FROM "
                         "actAccountEntry WHERE pkyAccountEntry = " + entry),
             "COL--" + number + "|FormCollection|" + key);
    QCOMPARE(entryLines(entry), (QStringList{debited + "|10|0", "113|0|10"}));
    const QString linked = storedValue("SELECT COALESCE(codPettyCashMovement, codCheck, codBankMovement, "
                                       "codAccountsReceivable, '') FROM colCollection WHERE pkyCollection = " + key);
    if (record.isEmpty()) {
        QCOMPARE(linked, QString());
    } else {
        QVERIFY(!linked.isEmpty());
        QVERIFY2(storedValue(record.arg(linked)) == expected.arg(key),
                 qPrintable(record.arg(linked) + " -> " + storedValue(record.arg(linked))));
    }
    if (!balance.isEmpty())
        QCOMPARE(storedValue(balance), balances.value(1));
    QCOMPARE(storedValue(owed).toDouble(), owedBefore - 10);

    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    QVERIFY2(_session->pressAnnulAgreeing(_form), qPrintable(log()));
    QTRY_COMPARE(storedValue("SELECT sysEnabled FROM colCollection WHERE pkyCollection = " + key), QString("0"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(storedValue(owed).toDouble(), owedBefore);
    if (!annulled.isEmpty())
        QCOMPARE(storedValue(annulled.arg(linked)), QString(way == "2" ? "6" : "0"));
    if (!balance.isEmpty())
        QCOMPARE(storedValue(balance), balances.value(2));
}

// The server refuses the tax's payment once: nothing lands; the next
// Accept sends the collection and every record it generates once.
void tst_FormCollection::refusedSaveTakesItsRecordsOnce()
{
    QVERIFY(setBankTax("0.15"));
    QVERIFY(startWay("3", "COB-301", "2", "1"));
    QTRY_VERIFY(column(1).contains("CXC-21"));
    QVERIFY(typeAmount(column(1).indexOf("CXC-21"), "10"));
    QVERIFY(_session->refuseOnce("payPayment", NKTestServerSession::Insert, "Pago rechazado por el servidor"));
    QString failure;
    QVERIFY2(!acceptWay("FormBankMovement", true, QString(), nullptr, &failure).isEmpty(), qPrintable(failure));
    QCOMPARE(storedValue("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-301'"), QString("0"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 21"),
             QString("3000"));
    // What the user typed stays; Accept is offered again.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("COB-301"));
    QVERIFY2(!acceptWay("FormBankMovement", false, QString(), nullptr, &failure).isEmpty(), qPrintable(failure));
    const QString key = storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-301'");
    QVERIFY2(!key.isEmpty(), qPrintable(log()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-301'"),
             QStringList{"1"});
    for (const char* table : {"tryBankMovement", "payAccountsPayable", "payPayment", "actAccountEntry"})
        QCOMPARE(storedValue(QString("SELECT COUNT(*) FROM %1 WHERE cosComponentKey = %2 AND fldParentComponent = "
                                     "'FormCollection'")
                                 .arg(table, key)),
                 QString("1"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colCollectionDetail WHERE codCollection = " + key), QStringList{"1"});
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 21"),
             QString("2990"));
}

// Dollars collected at the collection's own rate of 7 are worth more than
// at the official 6.96: the entry books the difference on the exchange
// account, and the new rate, inserted with the save, is named by the
// petty-cash movement, the collection and its entry.
void tst_FormCollection::ownRateBooksTheExchangeDifference()
{
    QVERIFY(startWay("1", "COB-TC"));
    QTRY_VERIFY(column(1).contains("CXC-21"));
    QVERIFY(typeOwnRate("7"));
    QVERIFY(typeAmount(column(1).indexOf("CXC-21"), "10"));
    const std::function<void(NKComponentBase*)> chooseBox = [](NKComponentBase* cash) {
        QVERIFY(NKFormTestSession::typeKey(cash, "xftPettyCash", "1"));
    };
    QString failure;
    const QString save = acceptWay("FormPettyCashMovement", true, QString(), chooseBox, &failure);
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    const QStringList written = writes(save);
    for (const char* link : {"ptcPettyCashMovement(pkyPettyCashMovement,codExchangeRate)",
                             "colCollection(pkyCollection,codExchangeRate)",
                             "actAccountEntry(pkyAccountEntry,codExchangeRate)"})
        QVERIFY2(written.contains(link), qPrintable(written.join(' ')));
    QVERIFY2(written.indexOf("+actExchangeRate") < written.indexOf("+ptcPettyCashMovement"),
             qPrintable(written.join(' ')));
    const QString key = storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-TC'");
    QVERIFY(!key.isEmpty());
    const QString rate = storedValue("SELECT codExchangeRate FROM colCollection WHERE pkyCollection = " + key);
    QVERIFY(rate != "1");
    const QString entry = storedValue("SELECT codAccountEntry FROM colCollection WHERE pkyCollection = " + key);
    QCOMPARE(storedValue("SELECT codExchangeRate FROM actAccountEntry WHERE pkyAccountEntry = " + entry), rate);
    QCOMPARE(storedValue("SELECT codExchangeRate FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = (SELECT "
                         "codPettyCashMovement FROM colCollection WHERE pkyCollection = " + key + ")"),
             rate);
    QVERIFY2(entryBalanced(entry), qPrintable(entryLines(entry).join(' ')));
    const QStringList lines = entryLines(entry);
    QVERIFY2(lines.filter(QRegularExpression("^513\\|")).size() == 1, qPrintable(lines.join(' ')));
}

// A check an employee pays with names the employee, no client and no
// drawer; the entry names the employee as debtor.
void tst_FormCollection::employeeCheckHasNoDrawer()
{
    QVERIFY(startCollection(marchDate, "xftEmployee", "5", "1", "COB-EMP"));
    field<DKForeignComboField>("xfcRoute")->setCurrentValue("2");
    QTRY_VERIFY(column(1).contains("CXC-11"));
    QVERIFY(typeAmount(column(1).indexOf("CXC-11"), "1"));
    QString failure;
    QVERIFY2(!acceptWay("FormCheck", false, QString(), nullptr, &failure).isEmpty(), qPrintable(failure));
    const QString key = storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-EMP'");
    QVERIFY(!key.isEmpty());
    QCOMPARE(storedValue("SELECT COALESCE(codCompany, 'none') || '|' || codEmployee || '|' || fldName || '|' || "
                         "fldReceived FROM tryCheck WHERE pkyCheck = (SELECT codCheck FROM colCollection WHERE "
                         "pkyCollection = " + key + ")"),
             QString("none|5||1"));
    const QString description = storedValue("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = "
                                            "(SELECT codAccountEntry FROM colCollection WHERE pkyCollection = "
                                            + key + ")");
    QVERIFY2(description.contains("COB-EMP. Deudor : Quispe"), qPrintable(description));
}

// Faults of the bank tax: a percentage that bears a payable but no
// payment still links the collection to its movement (it can be
// annulled); a bank without its company, a tax concept without its
// account or a receivable concept without its account refuse the save,
// the user told why, and nothing lands.
void tst_FormCollection::bankTaxFaults_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("mend");
    QTest::addColumn<QString>("refreshed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("payable without payment") << "0.0001" << "" << "" << "" << "";
    QTest::newRow("bank without company")
        << "0.15" << "UPDATE agnBank SET codCompany = NULL" << "UPDATE agnBank SET codCompany = 3" << "FormBank"
        << "El impuesto a las transacciones no se generó: la empresa del banco ('') no es válido.";
    QTest::newRow("tax concept without account")
        << "0.15" << "UPDATE payAccountsPayableConcept SET codPayableConceptAccount = NULL WHERE "
                     "pkyAccountsPayableConcept = 1"
        << "UPDATE payAccountsPayableConcept SET codPayableConceptAccount = 212 WHERE pkyAccountsPayableConcept = 1"
        << "FormAccountsPayableConcept"
        << "El impuesto a las transacciones no se generó: los conceptos del impuesto no tienen cuenta contable.";
    QTest::newRow("receivable concept without account")
        << "0.15" << "UPDATE colAccountsReceivableConcept SET codReceivableConceptAccount = NULL WHERE "
                     "pkyAccountsReceivableConcept = 1"
        << "UPDATE colAccountsReceivableConcept SET codReceivableConceptAccount = 113 WHERE "
           "pkyAccountsReceivableConcept = 1"
        << "FormAccountsReceivableConcept"
        << "La cuenta contable del concepto '1' no fue creada, revise el registro correspondiente.";
}

void tst_FormCollection::bankTaxFaults()
{
    QFETCH(QString, percent);
    QFETCH(QString, fault);
    QFETCH(QString, mend);
    QFETCH(QString, refreshed);
    QFETCH(QString, refusal);
    QVERIFY(setBankTax(percent));
    if (!fault.isEmpty()) {
        _session->rows(fault);
        QVERIFY(_session->refresh(refreshed));
    }
    const QString number = QString("COB-F%1").arg(QTest::currentDataTag()).left(20);
    QVERIFY(startWay("3", number, "2", "1"));
    QTRY_VERIFY(column(1).contains("CXC-21"));
    QVERIFY(typeAmount(column(1).indexOf("CXC-21"), "1000"));
    QString failure;
    const QString save = acceptWay("FormBankMovement", true, QString(), nullptr, &failure);
    if (!fault.isEmpty()) {
        _session->rows(mend);
        QVERIFY(_session->refresh(refreshed));
    }
    if (!refusal.isEmpty()) {
        QVERIFY(save.isEmpty());
        QVERIFY2(log().contains(refusal), qPrintable(log()));
        QCOMPARE(storedValue("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = '" + number + "'"),
                 QString("0"));
        QVERIFY(NKFormTestSession::acceptEnabled(_form));
        QVERIFY(NKFormTestSession::discard(_form));
        return;
    }
    QVERIFY2(!save.isEmpty(), qPrintable(failure));
    const QString key =
        storedValue("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = '" + number + "'");
    QCOMPARE(storedValue("SELECT printf('%g', fldTotal) FROM payAccountsPayable WHERE cosComponentKey = " + key),
             QString("0.001"));
    QCOMPARE(storedValue("SELECT COUNT(*) FROM payPayment WHERE cosComponentKey = " + key), QString("0"));
    const QString movement = storedValue("SELECT codBankMovement FROM colCollection WHERE pkyCollection = " + key);
    QCOMPARE(storedValue("SELECT codType || '|' || cosComponentKey FROM tryBankMovement WHERE pkyBankMovement = "
                         + movement),
             "1|" + key);
    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    QVERIFY2(_session->pressAnnulAgreeing(_form), qPrintable(log()));
    QTRY_COMPARE(storedValue("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + movement),
                 QString("0"));
}

void tst_FormCollection::wayRecordAnnulmentRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning");
    QTest::newRow("closed month") << "43" << "Fecha no autorizada";
    QTest::newRow("bank transfer without its movement") << "44" << "No se cargó el movimiento correctamente.";
}

void tst_FormCollection::wayRecordAnnulmentRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, warning);
    QVERIFY(NKFormTestSession::edit(_form, key));
    QTRY_COMPARE(_detail->componentObjectModel()->rowCount(), 1);
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_form));
    QVERIFY2(warnings().contains(warning), qPrintable(log()));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(storedValue("SELECT sysEnabled FROM colCollection WHERE pkyCollection = " + key), QString("1"));
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormCollection, workAsAnotherTill)
#include "tst_formcollection.moc"
