#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKPayableLines.h"
#include "NKPayablesTestSession.h"
#include "NKTestCostCenters.h"
#include "FileTestSupport.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>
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

// The tables a request writes, in order, each with the line numbers of its
// insert ("table:numbers"; an update names its table alone).
QStringList sections(const QString& request)
{
    QStringList written;
    const QRegularExpression section(QStringLiteral("<(RuradaDB\\w+)[^>]*>.*?<Table>(\\w+)</Table>(.*?)</\\1>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression numbers(QStringLiteral("<LineNumbers>([^<]*)</LineNumbers>"));
    auto found = section.globalMatch(request);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const QRegularExpressionMatch lineNumbers = numbers.match(match.captured(3));
        written << (match.captured(1) == QLatin1String("RuradaDBInsert")
                        ? match.captured(2) + QLatin1Char(':') + lineNumbers.captured(1)
                        : match.captured(2));
    }
    return written;
}

// What the user types into a document a save shows: its number and the
// supplier's data.
void typeDocument(NKComponentBase* form, const QString& number)
{
    form->findChild<QLineEdit*>("xrfNumber")->setText(number);
    for (const auto& typed : QList<QPair<const char*, const char*>>{{"xrfAuthorization", "29040011077"},
                                                                    {"xrfNIT", "7788990"},
                                                                    {"xrfName", "Importadora Andina"},
                                                                    {"xrfControlCode", "AB-CD-EF"}}) {
        if (auto* edit = form->findChild<QLineEdit*>(typed.first))
            edit->setText(typed.second);
    }
}

const QStringList openedForms{"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                              "FormRegionConfig", "FormDocumentType", "FormCompany", "FormExpensesConcept",
                              "FormRetentionType", "FormAccountsPayableConcept", "FormCurrency", "FormTaxesConfig",
                              "FormPettyCashConfig"};

// Another till, a process of its own: "post <payable> <invoice number>"
// posts the later invoice of the payable's one line, of its whole amount,
// with that number (the test looks at what landed).
bool workAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    const QStringList words = work.split(' ');
    NKPayablesTestSession session;
    QString error;
    if (words.size() != 3 || words.first() != "post" || !session.join(port, database, &error)) {
        qWarning() << "The other till did not start its work:" << work << error;
        return false;
    }
    for (const QString& name : openedForms) {
        if (!session.open(name))
            return false;
    }
    NKComponentBase* payable = session.open("FormAccountsPayable");
    NKComponentBase* lines = session.form("FormAccountsPayableDetail");
    if (!payable || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, 10000)
        || !NKFormTestSession::edit(payable, words.at(1))
        || !QTest::qWaitFor([lines] { return lines->componentProxyModel()->rowCount() == 2; }, 10000))
        return false;
    session.host().setShowingComponents(true);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&session, &words] {
        NKComponentBase* invoice = session.form("FormPurchasesLedger");
        auto* number = invoice ? invoice->findChild<QLineEdit*>("xrfNumber") : nullptr;
        if (!number || !invoice->isVisible())
            return;
        if (number->text().isEmpty())
            typeDocument(invoice, words.at(2));
        invoice->close();
    });
    user.start(20);
    return session.accept(payable);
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
    void lineAmountWrittenPastItsEditor_data();
    void lineAmountWrittenPastItsEditor();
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
    void newPayableSavesItsDocumentsAndEntryInOneRequest();
    void refusedSaveAcceptedAgainLandsEachDocumentOnce_data();
    void refusedSaveAcceptedAgainLandsEachDocumentOnce();
    void entryOfThePayable_data();
    void entryOfThePayable();
    void postingLaterDocument_data();
    void postingLaterDocument();
    void laterInvoicePostedByTwoTillsLandsOnce();
    void importDocumentLineLandsOnItsDocument();
    void commonInvoiceLinesShareOneInvoice();
    void annulmentRefused_data();
    void annulmentRefused();
    void annulledPaymentDoesNotBlock();
    void entryOfAPayablePaidAtOnce_data();
    void entryOfAPayablePaidAtOnce();
    void missingRetentionFormRefusesRetainedLines();
    void entryHeldForItsSharesLandsOnceCompleted();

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
    // The payable of the save tests: two invoice lines, an air ticket and a
    // retained line.
    void typeSavedPayable();
    // The user at the documents a save shows: types each one's number (by
    // its form and gross total) and closes it, cancels it when told to, and
    // changes a later document's gross total when told to.
    void startUser();
    void actAsUser();
    QString saveRequest();
    // The lines of the entry form's grid, top to bottom: "account|debit|credit".
    QStringList entryLines() const;
    QString stored(const QString& sql) const { return _session->rows(sql).value(0); }
    bool refusedByTheServer() const;
    // Stores the taxes' VAT account and waits until their form answers it.
    bool setVatAccount(const QString& account);

    std::unique_ptr<NKPayablesTestSession> _session;
    NKComponentBase* _payable = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _retentions = nullptr;
    QTimer _user;
    // What the user saw: "form:gross", in order.
    QStringList _shown;
    // Documents ("form:gross") the user cancels the next time they show.
    QStringList _cancelNext;
    // The gross total the user gives a later document; empty leaves it.
    QString _postedGross;
    // A picture of the next invoice shown, under this name.
    QString _invoicePicture;
};

void tst_FormAccountsPayable::initTestCase()
{
    _session = std::make_unique<NKPayablesTestSession>(
        QStringList(), QStringList{FileTestSupport::sourcePath("tests/forms/payables/savemodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const QString& name : openedForms)
        QVERIFY2(_session->open(name), qPrintable(name));
    _payable = _session->open("FormAccountsPayable");
    QVERIFY(_payable);
    _lines = _session->form("FormAccountsPayableDetail");
    _retentions = _session->form("FormRetentionDetail");
    QVERIFY(_lines && _retentions);
    QTRY_VERIFY(_lines->initPartComplete());
    QTRY_VERIFY(_retentions->initPartComplete());
    connect(&_user, &QTimer::timeout, this, &tst_FormAccountsPayable::actAsUser);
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
    NKTestCostCenters::clear(*_session);
    _session->clearRecords();
    _shown.clear();
    _cancelNext.clear();
    _postedGross.clear();
    // The invoices stored before are out of the way of the repeated-invoice check.
    _session->rows("UPDATE txsPurchasesLedger SET sysEnabled = 0");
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
    // Typed key by key: the comma is its decimal point, and it holds no
    // more digits than the total it enters.
    adjustment->clear();
    QTest::keyClicks(adjustment, "2,5");
    emit adjustment->editingFinished();
    QCOMPARE(adjustment->text(), QString("2.5"));
    QCOMPARE(total(), QString("102.5"));
    adjustment->clear();
    QTest::keyClicks(adjustment, QString(23, '9'));
    QCOMPARE(adjustment->text(), QString(14, '9'));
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

// An amount written into a line past its cell's editor (by code, pasted)
// that the editor would refuse stops the save, which names the line and
// the column, whatever the totals it made show above the lines.
void tst_FormAccountsPayable::lineAmountWrittenPastItsEditor_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("beyond any amount") << "1e300";
    QTest::newRow("negative") << "-100";
    QTest::newRow("three decimals") << "12.345";
}

void tst_FormAccountsPayable::lineAmountWrittenPastItsEditor()
{
    QFETCH(QString, amount);
    QVERIFY(startPayable());
    addLine(servicesConcept, "6", "10");
    addLine(servicesConcept, "6", amount);
    QVERIFY(!_session->accept(_payable));
    const QString refusal = QString("No se grabó 'Detalle': la columna 'Importe' de la fila 2 admite números de 0 a "
                                    "99999999999 con 2 decimales como máximo; tiene '%1'. Corríjala y vuelva a "
                                    "aceptar.")
                                .arg(amount);
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal), qPrintable(recentLog()));
    QVERIFY(saveRequest().isEmpty());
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
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("retention");
    QTest::addColumn<QString>("grossed");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("warned");
    QTest::newRow("20 %") << "80" << "103" << "100" << QStringList{"80", "20"} << false;
    // Eleven whole digits, as many as a line's amount holds once grossed up;
    // the lines hand their amounts on with ten decimals.
    QTest::newRow("20 % beyond ten digits") << "12345678901.25" << "103" << "15432098626.5625"
                                            << QStringList{"12345678901.25", "3086419725.3125"} << false;
    // Retentions of 100 %: nothing to gross up, no division by zero.
    QTest::newRow("100 %") << "80" << "102" << "80" << QStringList{"80", "80"} << true;
}

void tst_FormAccountsPayable::grossUp()
{
    QFETCH(QString, amount);
    QFETCH(QString, retention);
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::Retentions, amount);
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

// ---- Saving, posting and annulling ---------------------------------------------------------

void tst_FormAccountsPayable::typeSavedPayable()
{
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::Invoice, "100");
    addLine(servicesConcept, DocumentType::Invoice, "200");
    addLine("103", DocumentType::AirTicket, "50");
    addLine(servicesConcept, DocumentType::Retentions, "80");
    selectLine(3);
    addRetention("101");
    QTRY_COMPARE(field<QLineEdit>("ledRetentions")->text().toDouble(), 10.4);
    QCOMPARE(total(), QString("419.6"));
}

void tst_FormAccountsPayable::startUser()
{
    // The save shows each document in a window of its own.
    _session->host().setShowingComponents(true);
    _user.start(20);
}

void tst_FormAccountsPayable::actAsUser()
{
    static const QMap<QString, QString> numbers{{"FormPurchasesLedger:100", "5100"},
                                                {"FormPurchasesLedger:200", "5200"},
                                                {"FormTicket:50", "7050"},
                                                {"FormImportDocument:100", "DUI-100"}};
    for (const QString name : {"FormPurchasesLedger", "FormTicket", "FormImportDocument"}) {
        NKComponentBase* form = _session->form(name);
        auto* gross = form ? form->findChild<QLineEdit*>(name == "FormImportDocument" ? "xrfImportValue"
                                                                                      : "xrfGrossTotal")
                           : nullptr;
        if (!gross || !form->isVisible())
            continue;
        const QString shown = name + ':' + gross->text();
        if (_cancelNext.removeAll(shown) > 0) {
            _shown << shown + " cancelled";
            form->findChild<QPushButton*>("pbtCancel")->click();
            continue;
        }
        auto* number = form->findChild<QLineEdit*>("xrfNumber");
        // A close the check refused is tried again, with what was typed.
        if (number->text().isEmpty()) {
            _shown << shown;
            if (!_invoicePicture.isEmpty()) {
                form->resize(760, 560);
                ScreenshotTestSupport::save(form, std::exchange(_invoicePicture, QString()));
            }
            typeDocument(form, numbers.value(shown, "9" + gross->text()));
            if (!_postedGross.isEmpty())
                gross->setText(_postedGross);
        }
        form->close();
    }
}

QString tst_FormAccountsPayable::saveRequest()
{
    const QStringList sent = _session->takeSentRequests();
    for (auto request = sent.crbegin(); request != sent.crend(); ++request) {
        if (request->contains("RuradaDBInsert") || request->contains("RuradaDBUpdate"))
            return *request;
    }
    return QString();
}

QStringList tst_FormAccountsPayable::entryLines() const
{
    QStringList lines;
    const QStandardItemModel* grid = _session->form("FormAccountEntryDetail")->componentObjectModel();
    // The last row holds the totals.
    for (int row = 0; row < grid->rowCount() - 1; ++row) {
        QStringList line;
        for (int column : {2, 3, 4}) {
            const QStandardItem* cell = grid->item(row, column);
            line << (cell ? NKDecimalText::canonical(cell->data(NKItemRoles::ValueRole).toString(), 4)
                          : QStringLiteral("-1"));
        }
        lines << line.join('|');
    }
    return lines;
}

bool tst_FormAccountsPayable::setVatAccount(const QString& account)
{
    _session->rows("UPDATE txsTaxesConfig SET codVATAccount = " + account);
    NKComponentBase* taxes = _session->form("FormTaxesConfig");
    if (!taxes)
        return false;
    QSignalSpy arrived(taxes, &NKComponentBase::dataArrived);
    taxes->browseRecordsXML(taxes->dbTable(), 0, true, true, QString(), true, false, true);
    const QString expected = account == "NULL" ? QString() : account;
    return arrived.wait(10000) && QTest::qWaitFor([taxes, expected] {
               return taxes->processRequestExec("VATAccount", QVariant()).toString() == expected;
           }, 5000);
}

// Whether the expected tables come in the written ones in that order.
bool inOrder(const QStringList& written, const QStringList& expected)
{
    int from = 0;
    for (const QString& table : expected) {
        from = written.indexOf(table, from);
        if (from < 0)
            return false;
        ++from;
    }
    return true;
}

bool tst_FormAccountsPayable::refusedByTheServer() const
{
    return _session->logTexts(NKComponentBase::ErrorMessage).join('\n').contains(NKTestRefusals::defaultMessage());
}

// Two invoice lines, an air ticket and a retained line: one request holds
// the payable, its invoices numbered 0 and 1, the ticket, the entry and the
// lines naming their documents; each line lands on its own document and
// the payable on its balanced entry.
void tst_FormAccountsPayable::newPayableSavesItsDocumentsAndEntryInOneRequest()
{
    typeSavedPayable();
    _invoicePicture = QStringLiteral("FormAccountsPayable-invoice.png");
    startUser();
    const bool saved = _session->accept(_payable);
    _user.stop();
    QVERIFY2(saved, qPrintable(recentLog()));
    QCOMPARE(_shown, (QStringList{"FormPurchasesLedger:100", "FormPurchasesLedger:200", "FormTicket:50"}));
    const QString request = saveRequest();
    QCOMPARE(request.count("<ActionRequest"), 1);
    const QStringList written = sections(request);
    // The invoices go in one insert, numbered in the order of their lines.
    QVERIFY2(inOrder(written, {"payAccountsPayable:0", "txsPurchasesLedger:0,1", "txsTicket:0", "actAccountEntry:0",
                               "payAccountsPayableDetail:0,1,2,3"}),
             qPrintable(written.join(' ')));
    QCOMPARE(written.filter("txsPurchasesLedger").size(), 1);
    for (const QString& id : {localId("txsPurchasesLedger", 0), localId("txsPurchasesLedger", 1),
                              localId("txsTicket", 0)})
        QCOMPARE(request.count(id), 1);

    const QString payable = stored("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable");
    const QString entry = stored("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(_session->rows("SELECT fldNumber || '|' || printf('%g', fldGrossTotal) || '|' || printf('%g', fldTaxCredit) "
                            "FROM txsPurchasesLedger WHERE cosComponentKey = '" + payable + "' ORDER BY fldNumber"),
             (QStringList{"5100|100|13", "5200|200|26"}));
    QCOMPARE(_session->rows("SELECT fldNumber || '|' || printf('%g', fldGrossTotal) FROM txsTicket "
                            "WHERE cosComponentKey = '" + payable + "'"),
             QStringList{"7050|50"});
    // Each line names its own document.
    QCOMPARE(_session->rows("SELECT printf('%g', D.fldAmount) || '|' || COALESCE(L.fldNumber, T.fldNumber, '-') "
                            "FROM payAccountsPayableDetail D LEFT JOIN txsPurchasesLedger L "
                            "ON D.codDocumentType = 1 AND L.pkyPurchasesLedger = D.fldInvoice "
                            "LEFT JOIN txsTicket T ON D.codDocumentType = 5 AND T.pkyTicket = D.fldInvoice "
                            "WHERE D.codAccountsPayable = " + payable + " ORDER BY D.fldAmount"),
             (QStringList{"50|7050", "80|-", "100|5100", "200|5200"}));
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"1101|0|10.4", "1105|45.5|0", "2101|0|419.6", "5104|384.5|0"}));
    QCOMPARE(stored("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || cosComponentKey "
                    "FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             "ACP--F-100|2|FormAccountsPayable|" + payable);

    // The entry generated: the picture of its lines.
    NKComponentBase* entryForm = _session->form("FormAccountEntry");
    entryForm->resize(820, 560);
    QVERIFY(ScreenshotTestSupport::save(entryForm, QStringLiteral("FormAccountsPayable-entry.png")));

    // Annulled, the payable takes its entry, invoices and ticket with it.
    QVERIFY(NKFormTestSession::edit(_payable, payable));
    QTRY_COMPARE(shownLines(), 4);
    QVERIFY2(_session->pressAnnulAgreeing(_payable), qPrintable(recentLog()));
    QTRY_COMPARE(stored("SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable), QString("0"));
    QCOMPARE(stored("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM txsPurchasesLedger WHERE cosComponentKey = '" + payable + "'"),
             (QStringList{"0", "0"}));
    QCOMPARE(stored("SELECT sysEnabled FROM txsTicket WHERE cosComponentKey = '" + payable + "'"), QString("0"));
}

void tst_FormAccountsPayable::refusedSaveAcceptedAgainLandsEachDocumentOnce_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("firstShown");
    QTest::addColumn<QStringList>("secondShown");
    const QStringList all{"FormPurchasesLedger:100", "FormPurchasesLedger:200", "FormTicket:50"};
    // The server refuses a table's write: the documents are kept as typed.
    QTest::newRow("server refuses the entry") << "actAccountEntry" << all << QStringList();
    QTest::newRow("server refuses the lines") << "payAccountsPayableDetail" << all << QStringList();
    // The user cancels the second invoice: the first is kept.
    QTest::newRow("invoice cancelled")
        << "cancel" << QStringList{"FormPurchasesLedger:100", "FormPurchasesLedger:200 cancelled"}
        << QStringList{"FormPurchasesLedger:200", "FormTicket:50"};
    // The entry finds no VAT account: it stops, the save is held.
    QTest::newRow("entry without its account") << "account" << all << QStringList();
}

// A save refused by the server, by a document's check or by the entry's,
// accepted again: each line's invoice and the ticket land once, as typed,
// each line on its own.
void tst_FormAccountsPayable::refusedSaveAcceptedAgainLandsEachDocumentOnce()
{
    QFETCH(QString, refusal);
    QFETCH(QStringList, firstShown);
    QFETCH(QStringList, secondShown);
    typeSavedPayable();
    const QString payables = "SELECT COUNT(*) FROM payAccountsPayable";
    const QString before = stored(payables);
    const QString invoicesBefore = stored("SELECT COUNT(*) FROM txsPurchasesLedger");
    if (refusal == "cancel")
        _cancelNext << "FormPurchasesLedger:200";
    else if (refusal == "account")
        QVERIFY(setVatAccount("NULL"));
    else
        QVERIFY(_session->refuseOnce(refusal, NKTestServerSession::Insert));
    startUser();
    const bool firstSaved = _session->accept(_payable);
    QCOMPARE(_shown, firstShown);
    QCOMPARE(stored(payables), before);
    if (refusal == "account") {
        QVERIFY(!firstSaved);
        QVERIFY2(lastWarning().contains("el IVA"), qPrintable(recentLog()));
        QVERIFY(setVatAccount("1105"));
    } else if (refusal != "cancel") {
        QVERIFY(refusedByTheServer());
    }
    QVERIFY(NKFormTestSession::acceptEnabled(_payable));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("F-100"));

    _shown.clear();
    const bool saved = _session->accept(_payable);
    _user.stop();
    QVERIFY2(saved, qPrintable(recentLog()));
    QCOMPARE(_shown, secondShown);
    const QString request = saveRequest();
    QCOMPARE(request.count("<Table>txsPurchasesLedger</Table>"), 1);
    QCOMPARE(request.count("<Table>txsTicket</Table>"), 1);
    QCOMPARE(request.count("<Table>actAccountEntry</Table>"), 1);
    QCOMPARE(request.count("'5100'"), 1);
    QCOMPARE(request.count("'5200'"), 1);
    QCOMPARE(stored(payables).toInt(), before.toInt() + 1);
    QCOMPARE(stored("SELECT COUNT(*) FROM txsPurchasesLedger").toInt(), invoicesBefore.toInt() + 2);
    const QString payable = stored("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable");
    QCOMPARE(_session->rows("SELECT printf('%g', D.fldAmount) || '|' || L.fldNumber FROM payAccountsPayableDetail D "
                            "JOIN txsPurchasesLedger L ON L.pkyPurchasesLedger = D.fldInvoice "
                            "WHERE D.codAccountsPayable = " + payable + " AND D.codDocumentType = 1 "
                            "ORDER BY D.fldAmount"),
             (QStringList{"100|5100", "200|5200"}));
    QCOMPARE(stored("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + payable + "'"), QString("1"));
}

void tst_FormAccountsPayable::entryOfThePayable_data()
{
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("adjustment");
    QTest::addColumn<QStringList>("lines");
    // Top to bottom: the lines are made in the reverse order.
    QTest::newRow("invoice 100 with VAT 13")
        << servicesConcept << "1" << "100" << "13" << "0" << QStringList{"1105|13|0", "2101|0|100", "5104|87|0"};
    QTest::newRow("later document, 10 % exempt")
        << "103" << "2" << "100" << "0" << "0" << QStringList{"1107|11.7|0", "2101|0|100", "5104|88.3|0"};
    QTest::newRow("adjustment -5")
        << servicesConcept << "1" << "100" << "13" << "-5"
        << QStringList{"5202|0|5", "1105|13|0", "2101|0|95", "5104|87|0"};
    QTest::newRow("adjustment 5")
        << servicesConcept << "6" << "100" << "0" << "5" << QStringList{"5202|5|0", "2101|0|105", "5104|100|0"};
    // Eleven whole digits, as many as a line's amount holds: the invoice's
    // VAT and the expense it leaves, to the cent, less an adjustment.
    QTest::newRow("invoice beyond ten digits")
        << servicesConcept << "1" << "12345678901.25" << "1604938257.16" << "-0.25"
        << QStringList{"5202|0|0.25", "1105|1604938257.16|0", "2101|0|12345678901", "5104|10740740644.09|0"};
}

// The entry a payable's save prepares, in the accounting currency.
void tst_FormAccountsPayable::entryOfThePayable()
{
    QFETCH(QString, vat);
    QFETCH(QString, concept);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, adjustment);
    QVERIFY(startPayable());
    addLine(concept, type, amount);
    QVERIFY(_lines->validateFormRecord(nullptr));
    lineCell(0, AmountColumn)->setData(vat, DocumentVatRole);
    auto* adjustmentField = field<QLineEdit>("ledAdjustment");
    adjustmentField->setText(adjustment);
    emit adjustmentField->editingFinished();
    QVERIFY(QMetaObject::invokeMethod(_payable, "loadAccountEntry"));
    QTEST(entryLines(), "lines");
    QVERIFY(NKFormTestSession::discard(_session->form("FormAccountEntry")));
}

void tst_FormAccountsPayable::postingLaterDocument_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<bool>("refusedOnce");
    // What another user's document covered of the line after this window
    // read it, and what the line has covered after the posting.
    QTest::addColumn<QString>("coveredMeanwhile");
    QTest::addColumn<QString>("redeemed");
    QTest::newRow("covered whole") << "100" << "1" << "13" << false << "0" << "100";
    QTest::newRow("covered in part") << "60" << "2" << "7.8" << false << "0" << "60";
    // The posting adds to what the line covers on the server.
    QTest::newRow("covered in part meanwhile") << "60" << "2" << "7.8" << false << "30" << "90";
    // Accepted again, the invoice goes as the user completed it, once; the
    // payable, annulled then, takes its posted invoice and entry with it.
    QTest::newRow("refused once, then annulled") << "100" << "1" << "13" << true << "0" << "100";
}

// A stored payable whose line of 100 waits for its later document: Accept
// posts the invoice the user completes with the entry of its VAT; the line
// names it and adds what it covered, and waits on while not covered whole.
void tst_FormAccountsPayable::postingLaterDocument()
{
    QFETCH(QString, gross);
    QFETCH(QString, type);
    QFETCH(QString, vat);
    QFETCH(bool, refusedOnce);
    QFETCH(QString, coveredMeanwhile);
    QFETCH(QString, redeemed);
    QVERIFY(NKFormTestSession::edit(_payable, "52"));
    QTRY_COMPARE(shownLines(), 1);
    QTRY_COMPARE(lineValue(0, KeyColumn), QString("52"));
    _session->rows("UPDATE payAccountsPayableDetail SET fldAmountRedeemed = " + coveredMeanwhile
                   + " WHERE pkyAccountsPayableDetail = 52");
    QVERIFY(NKFormTestSession::acceptEnabled(_payable));
    _postedGross = gross;
    startUser();
    if (refusedOnce) {
        QVERIFY(_session->refuseOnce(linesTable, NKTestServerSession::Update));
        QVERIFY(_session->accept(_payable));
        QVERIFY(refusedByTheServer());
        QCOMPARE(stored("SELECT COUNT(*) FROM txsPurchasesLedger WHERE cosComponentKey = '52'"), QString("0"));
        QVERIFY(NKFormTestSession::acceptEnabled(_payable));
    }
    const bool posted = _session->accept(_payable);
    _user.stop();
    QVERIFY2(posted, qPrintable(recentLog()));
    QCOMPARE(_shown, QStringList{"FormPurchasesLedger:100"});
    const QStringList written = sections(saveRequest());
    QVERIFY2(inOrder(written, {"txsPurchasesLedger:0", "actAccountEntry:0", "payAccountsPayable",
                               "payAccountsPayableDetail"}),
             qPrintable(written.join(' ')));
    QCOMPARE(written.filter("txsPurchasesLedger").size(), 1);
    const QString invoice = stored("SELECT pkyPurchasesLedger FROM txsPurchasesLedger WHERE cosComponentKey = '52'");
    QCOMPARE(stored("SELECT codDocumentType || '|' || fldInvoice || '|' || printf('%g', fldAmountRedeemed) "
                    "FROM payAccountsPayableDetail WHERE pkyAccountsPayableDetail = 52"),
             type + '|' + invoice + '|' + redeemed);
    const QString entry = stored("SELECT codPendingTaxAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = 52");
    QCOMPARE(stored("SELECT codType || '|' || cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QString("4|52"));
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"1105|" + vat + "|0", "1107|0|" + vat}));
    if (refusedOnce) {
        QVERIFY(NKFormTestSession::edit(_payable, "52"));
        QTRY_COMPARE(shownLines(), 1);
        QVERIFY2(_session->pressAnnulAgreeing(_payable), qPrintable(recentLog()));
        QTRY_COMPARE(stored("SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = 52"), QString("0"));
        QCOMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry IN (952, " + entry + ")"),
                 (QStringList{"0", "0"}));
        QCOMPARE(stored("SELECT sysEnabled FROM txsPurchasesLedger WHERE pkyPurchasesLedger = " + invoice),
                 QString("0"));
    }
    // The line waits for its document again.
    _session->rows("DELETE FROM txsPurchasesLedger WHERE cosComponentKey = '52'");
    _session->rows("UPDATE payAccountsPayableDetail SET codDocumentType = 2, fldAmountRedeemed = 0, fldInvoice = NULL "
                   "WHERE pkyAccountsPayableDetail = 52");
}

// Two tills post a later invoice of the whole line of payable 56, each
// having read the line as waiting: the other till's lands; this one's is
// refused with the server's reason, keeps the invoice the user completed
// and gives Accept back; nothing is posted twice.
void tst_FormAccountsPayable::laterInvoicePostedByTwoTillsLandsOnce()
{
    QVERIFY(NKFormTestSession::edit(_payable, "56"));
    QTRY_COMPARE(shownLines(), 1);
    QTRY_COMPARE(lineValue(0, KeyColumn), QString("56"));
    QVERIFY(NKFormTestSession::acceptEnabled(_payable));
    // The other till's invoice has a number of its own: a number stored
    // already is the ledger's own refusal, before any save.
    QVERIFY(NKOtherTill::run(*_session, "post 56 8100"));
    const QString line = "SELECT codDocumentType || '|' || fldInvoice || '|' || printf('%g', fldAmountRedeemed) "
                         "FROM payAccountsPayableDetail WHERE pkyAccountsPayableDetail = 56";
    const QString invoices = "SELECT pkyPurchasesLedger || '|' || fldNumber || '|' || sysEnabled FROM "
                             "txsPurchasesLedger WHERE cosComponentKey = '56'";
    const QStringList othersInvoice = _session->rows(invoices);
    QCOMPARE(othersInvoice.size(), 1);
    const QString othersKey = othersInvoice.value(0).section('|', 0, 0);
    QCOMPARE(othersInvoice.value(0), othersKey + "|8100|1");
    QCOMPARE(stored(line), "1|" + othersKey + "|100");
    const QString entries = "SELECT COUNT(*) FROM actAccountEntry WHERE codType = 4 AND cosComponentKey = '56'";
    QCOMPARE(stored(entries), QString("1"));

    _postedGross = "100";
    startUser();
    const bool answered = _session->accept(_payable);
    _user.stop();
    QVERIFY2(answered, qPrintable(recentLog()));
    QCOMPARE(_shown, QStringList{"FormPurchasesLedger:100"});
    // Whichever of the line's guards the server meets first gives its reason.
    const QRegularExpression reason("No se grabaron los cambios: (las facturas posteriores de la línea ya cubren su "
                                    "importe|la factura posterior de la línea ya fue registrada): vuelva a cargar "
                                    "la cuenta por pagar");
    QVERIFY2(recentLog().contains(reason), qPrintable(recentLog()));
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_payable));
    QCOMPARE(_session->rows(invoices), othersInvoice);
    QCOMPARE(stored(line), "1|" + othersKey + "|100");
    QCOMPARE(stored(entries), QString("1"));
    QCOMPARE(_payable->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(lineValue(0, KeyColumn), QString("56"));
    // The invoice stays as the user completed it.
    QCOMPARE(_session->form("FormPurchasesLedger")->findChild<QLineEdit*>("xrfNumber")->text(), QString("5100"));
    // Accepted again, the invoice goes as the user left it, and is refused again.
    _shown.clear();
    _session->takeSentRequests();
    startUser();
    const bool again = _session->accept(_payable);
    _user.stop();
    QVERIFY2(again, qPrintable(recentLog()));
    QVERIFY(_shown.isEmpty());
    QCOMPARE(saveRequest().count("'5100'"), 1);
    QVERIFY2(recentLog().contains(reason), qPrintable(recentLog()));
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_payable));
    QCOMPARE(_session->rows(invoices), othersInvoice);
    QCOMPARE(stored(line), "1|" + othersKey + "|100");
}

// A line of an import: its customs document, completed by the user, goes
// in the payable's request and the line names it; annulling the payable
// annuls it.
void tst_FormAccountsPayable::importDocumentLineLandsOnItsDocument()
{
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::ImportDocument, "100");
    startUser();
    const bool saved = _session->accept(_payable);
    _user.stop();
    QVERIFY2(saved, qPrintable(recentLog()));
    QCOMPARE(_shown, QStringList{"FormImportDocument:100"});
    const QStringList written = sections(saveRequest());
    QVERIFY2(inOrder(written, {"payAccountsPayable:0", "pchImportDocument:0", "actAccountEntry:0",
                               "payAccountsPayableDetail:0"}),
             qPrintable(written.join(' ')));
    const QString payable = stored("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable");
    const QString document =
        stored("SELECT pkyImportDocument FROM pchImportDocument WHERE cosComponentKey = '" + payable + "'");
    QVERIFY(!document.isEmpty());
    QCOMPARE(stored("SELECT fldNumber || '|' || printf('%g', fldImportValue) FROM pchImportDocument "
                    "WHERE pkyImportDocument = " + document),
             QString("DUI-100|100"));
    QCOMPARE(stored("SELECT codImportDocument FROM payAccountsPayableDetail WHERE codAccountsPayable = " + payable),
             document);
    QVERIFY(NKFormTestSession::edit(_payable, payable));
    QTRY_COMPARE(shownLines(), 1);
    QVERIFY2(_session->pressAnnulAgreeing(_payable), qPrintable(recentLog()));
    QTRY_COMPARE(stored("SELECT sysEnabled FROM pchImportDocument WHERE pkyImportDocument = " + document),
                 QString("0"));
}

// Two lines of one common invoice: one invoice of their whole amount, which
// both lines name, its VAT booked once.
void tst_FormAccountsPayable::commonInvoiceLinesShareOneInvoice()
{
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::CommonInvoice, "100");
    addLine(servicesConcept, DocumentType::CommonInvoice, "50");
    startUser();
    const bool saved = _session->accept(_payable);
    _user.stop();
    QVERIFY2(saved, qPrintable(recentLog()));
    QCOMPARE(_shown, QStringList{"FormPurchasesLedger:150"});
    QCOMPARE(saveRequest().count("<Table>txsPurchasesLedger</Table>"), 1);
    const QString payable = stored("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable");
    const QString invoice =
        stored("SELECT pkyPurchasesLedger FROM txsPurchasesLedger WHERE cosComponentKey = '" + payable + "'");
    QCOMPARE(_session->rows("SELECT fldInvoice FROM payAccountsPayableDetail WHERE codAccountsPayable = " + payable),
             (QStringList{invoice, invoice}));
    const QString entry = stored("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable);
    QCOMPARE(stored("SELECT printf('%g', fldDebit) FROM actAccountEntryDetail WHERE codAccountEntry = " + entry
                    + " AND codAccount = 1105"),
             QString("19.5"));
}

void tst_FormAccountsPayable::annulmentRefused_data()
{
    QTest::addColumn<QString>("payable");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("enabled payment") << "53" << "La cuenta x pagar ya tiene pagos realizados. No es posible anular!";
    QTest::newRow("closed month") << "55" << "Fecha no autorizada";
    QTest::newRow("generated elsewhere")
        << "51" << "La cuenta por pagar fue generada por otro componente. Debe realizar la operación en el "
                   "componente origen.";
}

void tst_FormAccountsPayable::annulmentRefused()
{
    QFETCH(QString, payable);
    QVERIFY(NKFormTestSession::edit(_payable, payable));
    QTRY_COMPARE(shownLines(), 1);
    QVERIFY(!_session->pressAnnulAgreeing(_payable));
    QTEST(lastWarning(), "refusal");
    QCOMPARE(stored("SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable), QString("1"));
}

// A payment that was annulled does not hold the payable's annulment; the
// payable's entry goes with it.
void tst_FormAccountsPayable::annulledPaymentDoesNotBlock()
{
    QVERIFY(NKFormTestSession::edit(_payable, "54"));
    QTRY_COMPARE(shownLines(), 1);
    QVERIFY2(_session->pressAnnulAgreeing(_payable), qPrintable(recentLog()));
    QTRY_COMPARE(stored("SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = 54"), QString("0"));
    QCOMPARE(stored("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = 954"), QString("0"));
}

void tst_FormAccountsPayable::entryOfAPayablePaidAtOnce_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::newRow("bolivianos") << "1" << "100";
    QTest::newRow("dollars") << "2" << "696";
}

// Paying the payable at once from petty cash: its concept's account is
// debited and the petty cash credited with its total in the accounting
// currency, for a payment saved with it.
void tst_FormAccountsPayable::entryOfAPayablePaidAtOnce()
{
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QVERIFY(startPayable(currency));
    addLine(servicesConcept, DocumentType::None, "100");
    QVERIFY(QMetaObject::invokeMethod(_payable, "loadPayAccountEntry"));
    QCOMPARE(entryLines(), (QStringList{"1101|0|" + amount, "2101|" + amount + "|0"}));
    const QStandardItemModel* head = _session->form("FormAccountEntry")->componentObjectModel();
    QCOMPARE(head->item(0, 2)->text(), QString("PAY--ACP--F-100"));
    QCOMPARE(head->item(0, 6)->text(), QString("FormPayment"));
    QCOMPARE(head->item(0, 7)->text(), localId("payPayment", 0));
    QVERIFY(NKFormTestSession::discard(_session->form("FormAccountEntry")));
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

// A payable whose services account needs a branch and a department: its
// entry is held and shown for the user to complete the shares, and nothing
// is sent. Completed, Accept stores the payable and its entry with the
// shares the user typed, once.
void tst_FormAccountsPayable::entryHeldForItsSharesLandsOnceCompleted()
{
    QVERIFY(NKTestCostCenters::require(*_session, "5104", {"1", "2"}));
    const QString payables = "SELECT COUNT(*) FROM payAccountsPayable";
    const QString before = stored(payables);
    QVERIFY(startPayable());
    addLine(servicesConcept, DocumentType::None, "100");
    QVERIFY(!_session->accept(_payable));
    QVERIFY2(lastWarning() == "Falta completar distribución de centros de costo!", qPrintable(recentLog()));
    QCOMPARE(stored(payables), before);
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_payable));

    QVERIFY(NKTestCostCenters::complete(*_session, "5104", {{"10", "60"}, {"11", "40"}, {"21", "100"}}));
    QVERIFY2(_session->accept(_payable), qPrintable(recentLog()));
    QCOMPARE(stored(payables).toInt(), before.toInt() + 1);
    const QString payable = stored("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable");
    QCOMPARE(stored("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + payable + "'"), QString("1"));
    const QString entry = stored("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable);
    QCOMPARE(_session->rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"2101|0|100", "5104|100|0"}));
    QCOMPARE(NKTestCostCenters::stored(*_session, entry), (QStringList{"5104|10|60", "5104|11|40", "5104|21|100"}));
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormAccountsPayable, workAsAnotherTill)
#include "tst_formaccountspayable.moc"
