#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPayableLines.h"
#include "NKPayablesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace NKPayableLines;

namespace {

const QString supplierKey = QStringLiteral("4");
const QString payableConcept = QStringLiteral("21");
const QString servicesConcept = QStringLiteral("101");
const QString linesTable = QStringLiteral("payAccountsPayableDetail");

QString localId(const QString& table, int line)
{
    return QStringLiteral("LID - %1 - %2").arg(table).arg(line);
}

} // namespace

// The account payable with its expense lines and their retentions against
// the stand-in server over real TCP: the total as the lines, retentions and
// the exchange adjustment change it, the named requests that set it, the
// checks of the lines, the banking threshold, the local ids of the
// documents a save generates for the lines, the grossing-up of retained
// lines, a keyed payable's save fragment whose retentions name their
// renumbered line and land with it, what the outside forms' stand-ins
// answer, and a picture of a payable with its lines.
class tst_FormAccountsPayable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void adjustmentEntersTheTotal();
    void setRequests();
    void verifyOnCloseKeepsAnUncheckedPayableOpen();
    void lineChecks_data();
    void lineChecks();
    void bankingThreshold_data();
    void bankingThreshold();
    void localIdsOfTheGeneratedDocuments_data();
    void localIdsOfTheGeneratedDocuments();
    void grossUp_data();
    void grossUp();
    void keyedPayableLandsWithItsRetentions();
    void storedPayableTakesAcceptForItsLaterDocument_data();
    void storedPayableTakesAcceptForItsLaterDocument();
    void outsideFormsAnswer_data();
    void outsideFormsAnswer();
    void missingRetentionFormRefusesRetainedLines();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _payable->findChild<Widget*>(name);
    }
    bool startPayable(const QString& currency = QStringLiteral("1"));
    bool takeKey(const char* name, const QString& key);
    // A new line of a concept, as the concept's look-up answers it, with a
    // document type and an amount typed.
    void addLine(const QString& concept, const QString& type, const QString& amount);
    // The lines' grid rows (lines, then the totals row).
    int shownLines() const { return _lines->componentProxyModel()->rowCount() - 1; }
    QStandardItem* lineCell(int line, int column) const;
    QString lineValue(int line, int column) const;
    void selectLine(int line);
    // A retention of that type on the current line, as the server's look-up
    // of the retention type answers it.
    void addRetention(const QString& type);
    QString total() const { return field<QLineEdit>("xrfTotal")->text(); }
    QString lastWarning() const;
    // The last lines logged, for a failure's message.
    QString recentLog() const;
    bool setThreshold(const QString& threshold);

    std::unique_ptr<NKPayablesTestSession> _session;
    NKComponentBase* _payable = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _retentions = nullptr;
};

void tst_FormAccountsPayable::initTestCase()
{
    _session = std::make_unique<NKPayablesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormRegionConfig", "FormDocumentType", "FormCompany", "FormExpensesConcept",
                             "FormRetentionType", "FormAccountsPayableConcept", "FormCurrency"})
        QVERIFY2(_session->open(name), name);
    _payable = _session->open("FormAccountsPayable");
    QVERIFY(_payable);
    _lines = _session->form("FormAccountsPayableDetail");
    _retentions = _session->form("FormRetentionDetail");
    QVERIFY(_lines && _retentions);
    QTRY_VERIFY(_lines->initPartComplete());
    QTRY_VERIFY(_retentions->initPartComplete());
}

void tst_FormAccountsPayable::cleanupTestCase()
{
    _payable = nullptr;
    _lines = nullptr;
    _retentions = nullptr;
    _session.reset();
}

void tst_FormAccountsPayable::init()
{
    _session->clearRecords();
}

bool tst_FormAccountsPayable::takeKey(const char* name, const QString& key)
{
    DKForeignTextField* keyField = field<DKForeignTextField>(name);
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, 10000);
}

bool tst_FormAccountsPayable::startPayable(const QString& currency)
{
    if (!QMetaObject::invokeMethod(_payable, "functionAddRecord")
        || _payable->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>("xrfDocumentNumber")->setText(QStringLiteral("F-100"));
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    return takeKey("xftConcept", payableConcept) && takeKey("xftSupplier", supplierKey) && takeKey("xftContext", "1")
        && QTest::qWaitFor([this] { return shownLines() == 0; }, 5000);
}

QStandardItem* tst_FormAccountsPayable::lineCell(int line, int column) const
{
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(line, column)));
}

QString tst_FormAccountsPayable::lineValue(int line, int column) const
{
    const QStandardItem* cell = lineCell(line, column);
    return cell ? cell->data(NKItemRoles::ValueRole).toString() : QStringLiteral("<none>");
}

void tst_FormAccountsPayable::addLine(const QString& concept, const QString& type, const QString& amount)
{
    _lines->findChild<QToolButton*>("tbtAdd")->click();
    const int line = shownLines() - 1;
    QVERIFY(line >= 0);
    // Each key typed, looked up by the server.
    const QList<QPair<int, QPair<QString, QString>>> keys{
        {ConceptColumn, {QStringLiteral("FormExpensesConcept"), concept}},
        {DocumentTypeColumn, {QStringLiteral("FormDocumentType"), type}}};
    for (const auto& key : keys) {
        lineCell(line, key.first)->setData(key.second.second, NKItemRoles::ValueRole);
        _lines->searchRecordXMLDelegate(QString(), key.second.first, QStringLiteral("%1,%2").arg(line).arg(key.first),
                                        key.second.second, true);
        QTRY_COMPARE(lineCell(line, key.first)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    }
    QStandardItem* amountCell = lineCell(line, AmountColumn);
    amountCell->setData(amount, NKItemRoles::ValueRole);
    amountCell->setData(amount, Qt::DisplayRole);
}

void tst_FormAccountsPayable::selectLine(int line)
{
    _lines->processRequestExec(QStringLiteral("SelectRow"), line);
}

void tst_FormAccountsPayable::addRetention(const QString& type)
{
    QToolButton* add = _retentions->findChild<QToolButton*>("tbtAdd");
    QVERIFY(add && add->isEnabled());
    add->click();
    QSortFilterProxyModel* shown = _retentions->componentProxyModel();
    shown->setData(shown->index(0, 3), type, NKItemRoles::ValueRole);
    _retentions->searchRecordXMLDelegate(QString(), QStringLiteral("FormRetentionType"), QStringLiteral("0,3"), type,
                                         true);
    QTRY_COMPARE(shown->index(0, 3).data(NKItemRoles::ValidRole).toString(), QString("1"));
}

QString tst_FormAccountsPayable::lastWarning() const
{
    return _session->logTexts(NKComponentBase::WarningMessage).value(
        _session->logTexts(NKComponentBase::WarningMessage).size() - 1);
}

QString tst_FormAccountsPayable::recentLog() const
{
    const QStringList logged = _session->host().logTexts();
    return logged.mid(logged.size() - 4).join('\n');
}

void tst_FormAccountsPayable::describesItself()
{
    QCOMPARE(_payable->componentName(), QString("FormAccountsPayable"));
    QCOMPARE(_payable->dbTable(), QString("payAccountsPayable"));
    QCOMPARE(_lines->dbTable(), linesTable);
    // Other forms read the payable's columns by name.
    QCOMPARE(_payable->processRequestExec("FLDAccountEntry", QVariant()).toString(), QString("codAccountEntry"));
    QCOMPARE(_payable->headerFieldsMap("codAccountEntry"), 15);
    QCOMPARE(_payable->headerFieldsMap("fldParentComponent"), 11);
    QCOMPARE(_lines->processRequestExec("FLDDocumentType", QVariant()).toString(), QString("codDocumentType"));
}

// Total 100, an adjustment of 5 makes 105, then of 7 makes 107.
void tst_FormAccountsPayable::adjustmentEntersTheTotal()
{
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::None, "100");
    QCOMPARE(total(), QString("100"));
    auto* adjustment = field<QLineEdit>("ledAdjustment");
    for (const auto& step : QList<QPair<QString, QString>>{{"5", "105"}, {"7", "107"}, {"0", "100"}}) {
        adjustment->setText(step.first);
        emit adjustment->editingFinished();
        QCOMPARE(total(), step.second);
    }
}

// "SetTotal" 1000 with 130 retained makes 870, "SetRetentions" 50 then 950;
// after "CalcTotal" false neither changes it.
void tst_FormAccountsPayable::setRequests()
{
    QVERIFY(startPayable());
    _payable->processRequestExec("SetRetentions", "130");
    _payable->processRequestExec("SetTotal", "1000");
    QCOMPARE(total(), QString("870"));
    _payable->processRequestExec("SetRetentions", "50");
    QCOMPARE(total(), QString("950"));
    _payable->processRequestExec("CalcTotal", false);
    _payable->processRequestExec("SetTotal", "2000");
    _payable->processRequestExec("SetRetentions", "10");
    QCOMPARE(total(), QString("950"));
    _payable->processRequestExec("CalcTotal", true);
}

// Shown by a generating form for the user to mend, a payable of no amount
// does not close: its checks tell why.
void tst_FormAccountsPayable::verifyOnCloseKeepsAnUncheckedPayableOpen()
{
    QVERIFY(startPayable());
    _payable->processRequestExec("SetVerifyOnClose", true);
    QCloseEvent closing;
    QCoreApplication::sendEvent(_payable, &closing);
    _payable->processRequestExec("SetVerifyOnClose", false);
    QVERIFY(!closing.isAccepted());
    const QString refusal = "No se grabó 'Cuenta X Pagar': el campo 'Total' no es válido";
    QVERIFY2(_session->host().logTexts().join('\n').contains(refusal), qPrintable(recentLog()));
}

void tst_FormAccountsPayable::lineChecks_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("refusal");
    const QString zero = "No es posible grabar con gastos iguales a cero";
    QTest::newRow("no line") << "1" << QStringList() << "No es posible grabar sin ningún concepto de gasto";
    QTest::newRow("zero amount") << "1" << QStringList{"101:6:0"} << zero;
    QTest::newRow("a cent") << "1" << QStringList{"101:6:0.01"} << "";
    QTest::newRow("first failing line") << "1" << QStringList{"101:6:10", "101:6:0"} << zero;
    QTest::newRow("ticket in dollars") << "2" << QStringList{"103:5:50"}
                                       << "Cuando el detalle contiene tipo de documento 'Boleto' solo se permite "
                                          "realizar la operación en Bs.";
    QTest::newRow("ticket in bolivianos") << "1" << QStringList{"103:5:50"} << "";
    QTest::newRow("item not named") << "1" << QStringList{"104:6:10"}
                                    << "El concepto de gasto requiere controla un item.";
    QTest::newRow("banked common invoice") << "1" << QStringList{"101:7:600", "101:7:600"} << "";
    QTest::newRow("banked two invoices") << "1" << QStringList{"101:1:600", "101:7:600"}
                                         << "El monto debe ser bancarizado y solo debe existir una factura para "
                                            "poder realizar el control";
}

void tst_FormAccountsPayable::lineChecks()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, lines);
    QFETCH(QString, refusal);
    QVERIFY(startPayable(currency));
    for (const QString& line : lines) {
        const QStringList parts = line.split(':');
        addLine(parts.at(0), parts.at(1), parts.at(2));
    }
    const int warnings = _session->logTexts(NKComponentBase::WarningMessage).size();
    QCOMPARE(_lines->validateFormRecord(nullptr), refusal.isEmpty());
    if (refusal.isEmpty())
        QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).size(), warnings);
    else
        QCOMPARE(lastWarning(), refusal);
}

bool tst_FormAccountsPayable::setThreshold(const QString& threshold)
{
    return _session->setBankingThreshold(threshold);
}

void tst_FormAccountsPayable::bankingThreshold_data()
{
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("banked");
    QTest::newRow("at the threshold") << "1000" << "1000" << true;
    QTest::newRow("below it") << "1000" << "999.99" << false;
    QTest::newRow("above it") << "1000" << "5000" << true;
    QTest::newRow("no threshold") << "0" << "5000" << false;
}

void tst_FormAccountsPayable::bankingThreshold()
{
    QFETCH(QString, threshold);
    QFETCH(QString, amount);
    QVERIFY(setThreshold(threshold));
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::None, amount);
    auto* banking = field<DKBooleanField>("xbfBanking");
    QTEST(!banking->isHidden(), "banked");
    QTEST(banking->isChecked(), "banked");
    QVERIFY(setThreshold("1000"));
}

void tst_FormAccountsPayable::localIdsOfTheGeneratedDocuments_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QStringList>("imports");
    const QString ledger = "txsPurchasesLedger";
    QTest::newRow("1,7,7") << QStringList{"1", "7", "7"}
                           << QStringList{localId(ledger, 0), localId(ledger, 1), localId(ledger, 1)}
                           << QStringList{"", "", ""};
    QTest::newRow("7,1") << QStringList{"7", "1"} << QStringList{localId(ledger, 0), localId(ledger, 1)}
                         << QStringList{"", ""};
    QTest::newRow("ticket and import") << QStringList{"5", "4"} << QStringList{localId("txsTicket", 0), ""}
                                       << QStringList{"", localId("pchImportDocument", 0)};
}

// The documents the save generates for the lines are named by local ids
// before the save; the lines' fragment carries them.
void tst_FormAccountsPayable::localIdsOfTheGeneratedDocuments()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, invoices);
    QFETCH(QStringList, imports);
    QVERIFY(startPayable());
    for (const QString& type : types)
        addLine(type == "5" ? "103" : servicesConcept, type, "10");
    _payable->processRequestExec("GenerateAccount", false);
    const QString fragment = _payable->acceptFormXML();
    _payable->processRequestExec("GenerateAccount", true);
    QVERIFY2(_payable->currentValidationStatus(), qPrintable(recentLog()));
    for (int line = 0; line < types.size(); ++line) {
        QCOMPARE(lineValue(line, InvoiceColumn), invoices.at(line));
        QCOMPARE(lineValue(line, ImportDocumentColumn), imports.at(line));
        for (const QString& id : {invoices.at(line), imports.at(line)})
            QVERIFY2(id.isEmpty() || fragment.contains(id), qPrintable(id));
    }
}

void tst_FormAccountsPayable::grossUp_data()
{
    QTest::addColumn<QString>("retention");
    QTest::addColumn<QString>("grossed");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("warned");
    QTest::newRow("20 %") << "103" << "100" << QStringList{"80", "20"} << false;
    // Retentions of 100 %: nothing to gross up, no division by zero.
    QTest::newRow("100 %") << "102" << "80" << QStringList{"80", "80"} << true;
}

void tst_FormAccountsPayable::grossUp()
{
    QFETCH(QString, retention);
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::Retentions, "80");
    selectLine(0);
    addRetention(retention);
    const int warnings = _session->logTexts(NKComponentBase::WarningMessage).size();
    QTEST(_lines->processRequestExec("GrossUpRetentions", QVariant()).toStringList(), "answer");
    QTEST(lineValue(0, AmountColumn), "grossed");
    QTEST(_session->logTexts(NKComponentBase::WarningMessage).size() > warnings, "warned");
}

// Two retained lines, the first deleted: the retentions of the second name
// its renumbered line in the fragment, and land with their line.
void tst_FormAccountsPayable::keyedPayableLandsWithItsRetentions()
{
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::Retentions, "500");
    addLine(servicesConcept, DocumentType::Retentions, "1000");
    selectLine(1);
    addRetention("100");
    addRetention("101");
    QTRY_COMPARE(field<QLineEdit>("ledRetentions")->text().toDouble(), 255.0);
    selectLine(0);
    _lines->findChild<QToolButton*>("tbtDelete")->click();
    QCOMPARE(shownLines(), 1);
    QCOMPARE(lineValue(0, AmountColumn), QString("1000"));
    QCOMPARE(total(), QString("745"));
    selectLine(0);
    _payable->resize(820, 620);
    QVERIFY(ScreenshotTestSupport::save(_payable, QStringLiteral("FormAccountsPayable.png")));

    _payable->processRequestExec("GenerateAccount", false);
    const QString fragment = _payable->acceptFormXML();
    _payable->processRequestExec("GenerateAccount", true);
    QVERIFY2(_payable->currentValidationStatus(), qPrintable(recentLog()));
    QVERIFY2(fragment.contains(localId(linesTable, 0)), qPrintable(fragment));
    QVERIFY(!fragment.contains(localId(linesTable, 1)));

    const QString payables = "SELECT COUNT(*) FROM payAccountsPayable";
    const int before = _session->rows(payables).value(0).toInt();
    _payable->addHeaderToRequestSet({fragment}, true);
    QTRY_COMPARE(_session->rows(payables).value(0).toInt(), before + 1);
    const QString payable = _session->rows("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable").value(0);
    QCOMPARE(_session->rows("SELECT codSupplier, printf('%.2f', fldTotal) FROM payAccountsPayable "
                            "WHERE pkyAccountsPayable = " + payable),
             QStringList{"4|745.00"});
    const QStringList line = _session->rows("SELECT pkyAccountsPayableDetail, codDocumentType, printf('%g', fldAmount) "
                                            "FROM payAccountsPayableDetail WHERE codAccountsPayable = " + payable);
    QCOMPARE(line.size(), 1);
    QVERIFY(line.value(0).endsWith("|3|1000"));
    const QString lineKey = line.value(0).section('|', 0, 0);
    QCOMPARE(_session->rows("SELECT codAccountsPayableDetail, codRetentionType, printf('%g', fldAmount) "
                            "FROM txsRetentionDetail WHERE codAccountsPayable = " + payable
                            + " ORDER BY codRetentionType"),
             (QStringList{lineKey + "|100|125", lineKey + "|101|130"}));
}

void tst_FormAccountsPayable::storedPayableTakesAcceptForItsLaterDocument_data()
{
    QTest::addColumn<QString>("payable");
    QTest::addColumn<bool>("mayEdit");
    QTest::addColumn<bool>("acceptEnabled");
    QTest::newRow("later document") << "50" << true << true;
    QTest::newRow("later document, no right to edit") << "50" << false << false;
    QTest::newRow("no later document") << "51" << true << false;
}

// A stored payable is read-only, but a line waiting for its later document
// gives Accept back to a user who may accept an edit.
void tst_FormAccountsPayable::storedPayableTakesAcceptForItsLaterDocument()
{
    QFETCH(QString, payable);
    QFETCH(bool, mayEdit);
    QStringList access = NKTestMainWindow::fullAccess();
    access[7] = mayEdit ? "1" : "0";
    _session->host().setAccessList("FormAccountsPayable", access);
    QVERIFY(NKFormTestSession::edit(_payable, payable));
    QTRY_COMPARE(shownLines(), 1);
    QTRY_COMPARE(lineValue(0, KeyColumn), payable);
    QVERIFY(!lineCell(0, AmountColumn)->isEditable());
    QTEST(_payable->findChild<QPushButton*>("pbtAccept")->isEnabled(), "acceptEnabled");
    _session->host().setAccessList("FormAccountsPayable", NKTestMainWindow::fullAccess());
}

void tst_FormAccountsPayable::outsideFormsAnswer_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("answer");
    QTest::newRow("currency name") << "FormCurrency" << "Name" << "2" << QStringList{"Dolares"};
    QTest::newRow("petty-cash route") << "FormPaymentRoute" << "Account" << "1" << QStringList{"1101", "Caja"};
    QTest::newRow("check route") << "FormPaymentRoute" << "Account" << "2" << QStringList();
    QTest::newRow("own route") << "FormPaymentRoute" << "Account" << "101"
                               << QStringList{"2101", "Cuentas por Pagar"};
    QTest::newRow("card collection") << "FormCollectionRoute" << "Account" << "4" << QStringList();
    QTest::newRow("bank route") << "FormCollectionRoute" << "Account" << "3" << QStringList{"1104", "Inventarios"};
    QTest::newRow("bank's company") << "FormBank" << "Company" << "1" << QStringList{"4"};
    QTest::newRow("banking threshold") << "FormTreasuryConfig" << "BankingThreshold" << "" << QStringList{"1000"};
    QTest::newRow("bank tax") << "FormTreasuryConfig" << "BankTaxPercent" << "" << QStringList{"0.3"};
    QTest::newRow("bank tax concept") << "FormTreasuryConfig" << "BankTaxConcept" << "" << QStringList{"21"};
    QTest::newRow("bank tax expense") << "FormTreasuryConfig" << "BankTaxApplication" << "" << QStringList{"101"};
    QTest::newRow("copy description") << "FormPaymentsConfig" << "CopyDescription" << "" << QStringList{"1"};
    QTest::newRow("outstanding assets") << "FormFixedAssetsConfig" << "OutstandingAccount" << ""
                                        << QStringList{"1104", "Inventarios"};
}

// What the stand-ins of the outside forms answer the payables.
void tst_FormAccountsPayable::outsideFormsAnswer()
{
    QFETCH(QString, form);
    QFETCH(QString, request);
    QFETCH(QString, argument);
    QVERIFY(_session->open(form));
    const QVariant answer = _payable->processRequest(form, request, argument);
    QStringList answered = answer.toStringList();
    if (answer.type() == QVariant::String)
        answered = QStringList{answer.toString()};
    answered.removeAll(QString());
    if (request == "BankTaxPercent" || request == "BankingThreshold")
        answered = QStringList{QString::number(answered.value(0).toDouble())};
    QTEST(answered, "answer");
}

// Without the retention lines' form a retained line could keep none of its
// retentions: the lines are refused with the missing form named, without a
// crash. Runs last: it logs in anew without that form.
void tst_FormAccountsPayable::missingRetentionFormRefusesRetainedLines()
{
    cleanupTestCase();
    _session = std::make_unique<NKPayablesTestSession>(QStringList{"FormRetentionDetail"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormRegionConfig", "FormDocumentType", "FormCompany", "FormExpensesConcept",
                             "FormAccountsPayableConcept", "FormCurrency"})
        QVERIFY2(_session->open(name), name);
    _payable = _session->open("FormAccountsPayable");
    QVERIFY(_payable);
    _lines = _session->form("FormAccountsPayableDetail");
    QVERIFY(_lines);
    QTRY_VERIFY(_lines->initPartComplete());
    QVERIFY(!_session->form("FormRetentionDetail"));

    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::Retentions, "100");
    QVERIFY(!_lines->validateFormRecord(nullptr));
    QCOMPARE(lastWarning(), QString("Las retenciones de la línea 1 no se pueden registrar"));
    QVERIFY(_session->logTexts(NKComponentBase::ErrorMessage).join('\n').contains("FormRetentionDetail"));
}

QTEST_MAIN(tst_FormAccountsPayable)
#include "tst_formaccountspayable.moc"
