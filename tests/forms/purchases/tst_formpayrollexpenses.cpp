#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPurchasesTestSession.h"
#include "NKShownRecord.h"
#include "NKTestButtons.h"
#include "NKTestCostCenters.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The purchase expense sheet and its lines against the stand-in server
// over real TCP: the sheet's named requests and total, the lines' nets and
// totals row, the purchase order's look-up, the checks before saving, a
// sheet keyed and saved as the user presses Accept, read back, saved once
// after the server refused it, and annulled with the documents it
// generated.
class tst_FormPayrollExpenses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void answersItsColumns_data();
    void answersItsColumns();
    void totalFollowsLinesAndRetentions();
    void cashAndTransferSwitches();
    void linesRecomputeTheirNets();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void savedWithItsLinesAndReadBack();
    void refusedSaveLandsOnceOnAcceptAgain();
    void creditSheetBooksItsRecordsInOneRequest();
    void refusedInvoicesLandOnceEachAsAccepted();
    void invoiceAndEntryFollowTheTaxes_data();
    void invoiceAndEntryFollowTheTaxes();
    void cashSheetTakesTheBoxBalance_data();
    void cashSheetTakesTheBoxBalance();
    void retentionsStayWithTheirLines();
    void storedSheetShowsItsLines_data();
    void storedSheetShowsItsLines();
    void annulment();
    void annulmentFollowsTheOrder_data();
    void annulmentFollowsTheOrder();
    void orderLookUpAnswers_data();
    void orderLookUpAnswers();
    void annulmentReversesItsOwnDocuments_data();
    void annulmentReversesItsOwnDocuments();
    void annulmentRefusals_data();
    void annulmentRefusals();
    void laterInvoicesRegistered();
    void laterInvoicesOfAClosedMonthWait();
    void entryHeldForItsSharesLandsOnceCompleted();
    void laterInvoicesEntryHeldForItsSharesLandsOnceCompleted();

private:
    enum Column { ConceptColumn = 2, TypeColumn = 3, AmountColumn = 4, NetColumn = 6, InvoiceColumn = 7 };
    static constexpr int retentionTypeColumn = 3;
    struct Line
    {
        QString concept;
        QString type;
        QString amount;
    };

    bool startSheet(const QString& number);
    // Adds a line with the add button and keys it as the user does.
    void addLine(const Line& line);
    void key(int gridRow, int column, const QString& value);
    QStandardItem* item(int gridRow, int column) const;
    QString cell(int gridRow, int column) const;
    int lineCount() const { return _lines->componentProxyModel()->rowCount() - 1; }
    QString sheetsNumbered(const QString& number) const;
    // The stored sheets' documents that are annulled, as "table key".
    QStringList annulledDocuments() const;
    QStringList annulmentsSent();
    QString sheetKey(const QString& number) const;
    // The sheet's lines as "type:net:ledger net:invoice number", by net.
    QStringList linesWithInvoices(const QString& number) const;
    // The invoice the ledger holds for the user, of that gross total, for
    // the sheet origin names: he types its number, authorization and
    // control code and closes it.
    void completeInvoice(const QString& gross, const QString& number,
                         const QString& origin = QStringLiteral("LID - pchPayrollExpenses - 0"));
    // Presses Accept once per invoice, completing each as the ledger shows
    // it, then Accept for the save; false when the save sent nothing.
    bool acceptCompletingInvoices(const QList<QPair<QString, QString>>& invoices,
                                  const QString& origin = QStringLiteral("LID - pchPayrollExpenses - 0"));
    // The region's country and the VAT percent, as their forms read them.
    void useTaxes(const QString& country, const QString& vatPercent);
    // Adds a retention of type 1 (1.5 %) to the line of that grid row.
    void addRetention(int gridRow);
    // The entry's type, number and origin, then its lines by account.
    QString entry(const QString& key) const;
    bool logged(const QString& text) const
    {
        return _session->logTexts(NKComponentBase::WarningMessage).contains(text);
    }
    template <class Widget>
    Widget* field(const char* name) const
    {
        return formField<Widget>(_sheet, QLatin1String(name));
    }
    QVariant ask(const QString& request, const QVariant& argument = QVariant()) const
    {
        return _sheet->processRequestExec(request, argument);
    }

    std::unique_ptr<NKPurchasesTestSession> _session;
    NKComponentBase* _sheet = nullptr;
    NKComponentBase* _lines = nullptr;
};

namespace {

// The positions of the rights to annul and to edit in a form's access texts.
constexpr int annulAccessPosition = 6;
constexpr int editAccessPosition = 7;

} // namespace

void tst_FormPayrollExpenses::initTestCase()
{
    _session = std::make_unique<NKPurchasesTestSession>(
        QStringList(), QStringList{FileTestSupport::sourcePath("tests/forms/purchases/expensesheet")},
        QStringList{QStringLiteral("FormPurchaseRetentionDetail"), QStringLiteral("FormPettyCash"),
                    QStringLiteral("FormPettyCashMovement"), QStringLiteral("FormPettyCashMovementTypeConcept")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _session->host().setUserKey(QStringLiteral("1"));
    for (const char* name : {"FormCompany", "FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate",
                             "FormTreasuryConfig", "FormDocumentType", "FormPurchasesConfig", "FormPurchaseConcept",
                             "FormPurchaseOrder", "FormTaxesConfig", "FormRegionConfig", "FormPettyCash",
                             "FormPettyCashDetail"})
        QVERIFY2(_session->open(name), name);
    _sheet = _session->open("FormPayrollExpenses");
    QVERIFY(_sheet);
    _lines = _session->form("FormPayrollExpensesDetail");
    QVERIFY(_lines);
}

void tst_FormPayrollExpenses::init()
{
    QVERIFY(_sheet);
    NKTestCostCenters::clear(*_session);
    _session->clearRecords();
}

void tst_FormPayrollExpenses::cleanupTestCase()
{
    _sheet = nullptr;
    _lines = nullptr;
    _session.reset();
}

bool tst_FormPayrollExpenses::startSheet(const QString& number)
{
    if (!QMetaObject::invokeMethod(_sheet, "functionAddRecord")
        || _sheet->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>("xrfNumber")->setText(number);
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    // A sheet for a transfer names no purchase order.
    auto* transfer = field<QCheckBox>("xbfIsTransfer");
    QTest::mouseClick(transfer, Qt::LeftButton, {}, QPoint(5, transfer->height() / 2));
    // A new sheet keeps the last one's way of paying: this one is on credit.
    auto* cash = field<QCheckBox>("xbfIsCash");
    if (cash->isChecked())
        QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    if (!NKFormTestSession::typeKey(_sheet, "xftSupplier", "7") || !NKFormTestSession::typeKey(_sheet, "xftContext", "1"))
        return false;
    return QTest::qWaitFor(
        [this] { return field<DKForeignTextField>("xftExchangeRate")->status() == DKForeignTextField::Valid; },
        10000);
}

QStandardItem* tst_FormPayrollExpenses::item(int gridRow, int column) const
{
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(gridRow, column)));
}

QString tst_FormPayrollExpenses::cell(int gridRow, int column) const
{
    const QStandardItem* found = item(gridRow, column);
    return found ? found->data(NKItemRoles::ValueRole).toString() : QStringLiteral("<none>");
}

void tst_FormPayrollExpenses::key(int gridRow, int column, const QString& value)
{
    QStandardItem* found = item(gridRow, column);
    QVERIFY(found);
    found->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    found->setData(value, Qt::DisplayRole);
    found->setData(value, NKItemRoles::ValueRole);
}

void tst_FormPayrollExpenses::addLine(const Line& line)
{
    const int before = lineCount();
    QTest::mouseClick(_lines->findChild<QToolButton*>("tbtAdd"), Qt::LeftButton);
    QCOMPARE(lineCount(), before + 1);
    // The new line is the grid's first.
    key(0, ConceptColumn, line.concept);
    key(0, TypeColumn, line.type);
    key(0, AmountColumn, line.amount);
}

QString tst_FormPayrollExpenses::sheetsNumbered(const QString& number) const
{
    return _session
        ->rows(QStringLiteral("SELECT fldTotal, codSupplier, sysEnabled, (SELECT group_concat(codDocumentType || ':' || "
                              "printf('%g', fldRealTotal) || ':' || printf('%g', fldNetAmount), ' ') FROM (SELECT * FROM pchPayrollExpensesDetail "
                              "WHERE codPayrollExpenses = pkyPayrollExpenses ORDER BY fldRealTotal)) "
                              "FROM pchPayrollExpenses WHERE fldNumber = '%1'")
                   .arg(number))
        .join(QLatin1Char(';'));
}

QString tst_FormPayrollExpenses::sheetKey(const QString& number) const
{
    return _session->rows(QStringLiteral("SELECT pkyPayrollExpenses FROM pchPayrollExpenses WHERE fldNumber = '%1'")
                              .arg(number))
        .value(0);
}

QStringList tst_FormPayrollExpenses::linesWithInvoices(const QString& number) const
{
    return _session->rows(
        QStringLiteral("SELECT d.codDocumentType || ':' || printf('%g', d.fldNetAmount) || ':' || "
                       "printf('%g', d.fldLedgerNetAmount) || ':' || IFNULL(l.fldNumber, '') FROM "
                       "pchPayrollExpensesDetail d JOIN pchPayrollExpenses s ON s.pkyPayrollExpenses = "
                       "d.codPayrollExpenses LEFT JOIN txsPurchasesLedger l ON l.pkyPurchasesLedger = d.codInvoice "
                       "WHERE s.fldNumber = '%1' ORDER BY d.fldNetAmount")
            .arg(number));
}

void tst_FormPayrollExpenses::completeInvoice(const QString& gross, const QString& number, const QString& origin)
{
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    QVERIFY(ledger);
    QTRY_VERIFY(ledger->isVisible());
    QCOMPARE(ledger->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(NKShownRecord::text(*ledger, 21), origin);
    QCOMPARE(ledger->findChild<QLineEdit*>("xrfGrossTotal")->text(), gross);
    NKPurchasesTestSession::typeInvoice(ledger, number);
    ledger->hide();
}

bool tst_FormPayrollExpenses::acceptCompletingInvoices(const QList<QPair<QString, QString>>& invoices,
                                                       const QString& origin)
{
    _session->host().setShowingComponents(true);
    for (const auto& invoice : invoices) {
        if (!NKTestButtons::pressAccept(_sheet))
            return false;
        completeInvoice(invoice.first, invoice.second, origin);
        if (QTest::currentTestFailed())
            return false;
    }
    _session->host().setShowingComponents(false);
    _session->takeSentRequests();
    return _session->accept(_sheet);
}

void tst_FormPayrollExpenses::useTaxes(const QString& country, const QString& vatPercent)
{
    _session->rows(QStringLiteral("UPDATE agnRegionConfig SET codCountry = %1").arg(country));
    _session->rows(QStringLiteral("UPDATE txsTaxesConfig SET fldVATPercent = %1").arg(vatPercent));
    for (const char* name : {"FormRegionConfig", "FormTaxesConfig"}) {
        NKComponentBase* form = _session->form(name);
        QVERIFY(form);
        QSignalSpy arrived(form, &NKComponentBase::dataArrived);
        form->browseRecordsXML(form->dbTable(), 0, true, true, QString(), true, false, true);
        QVERIFY(arrived.wait(20000));
    }
    QCOMPARE(_sheet->processRequest("FormTaxesConfig", "VATPercent", QVariant()).toDouble(), vatPercent.toDouble());
}

void tst_FormPayrollExpenses::addRetention(int gridRow)
{
    NKComponentBase* retentions = _session->form("FormPurchaseRetentionDetail");
    QVERIFY(retentions);
    _lines->findChild<DKDetailView*>()->setCurrentIndex(_lines->componentProxyModel()->index(gridRow, AmountColumn));
    QSortFilterProxyModel* shown = retentions->componentProxyModel();
    const int before = shown->rowCount();
    QTest::mouseClick(retentions->findChild<QToolButton*>("tbtAdd"), Qt::LeftButton);
    QCOMPARE(shown->rowCount(), before + 1);
    // The retention type keyed into the new retention.
    shown->setData(shown->index(0, retentionTypeColumn), "1", NKItemRoles::ValueRole);
    retentions->setForeignKey("1", QString(), QString("0,%1").arg(retentionTypeColumn), "1", "Label", QString());
}

QString tst_FormPayrollExpenses::entry(const QString& key) const
{
    const QString id = key.isEmpty() ? QStringLiteral("-1") : key;
    const QStringList head = _session->rows(
        QStringLiteral("SELECT codType, fldDocumentNumber, fldParentComponent, cosComponentKey FROM actAccountEntry "
                       "WHERE pkyAccountEntry = %1")
            .arg(id));
    const QStringList lines = _session->rows(
        QStringLiteral("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM actAccountEntryDetail "
                       "WHERE codAccountEntry = %1 ORDER BY codAccount, fldCredit, fldDebit")
            .arg(id));
    return (head + lines).join(QLatin1Char(';'));
}

// ---- Requests -----------------------------------------------------------------------------

void tst_FormPayrollExpenses::answersItsColumns_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    const QList<QStringList> answers{
        {"FormPayrollExpenses", "FLDKey", "pkyPayrollExpenses"},
        {"FormPayrollExpenses", "FLDPurchaseOrder", "codPurchaseOrder"},
        {"FormPayrollExpenses", "FLDCurrency", "codCurrency"},
        {"FormPayrollExpenses", "FLDAccountEntry", "codAccountEntry"},
        {"FormPayrollExpenses", "FLDUsed", "fldUsed"},
        {"FormPayrollExpenses", "FLDDate", "fldDate"},
        {"FormPayrollExpenses", "FLDTotal", "fldTotal"},
        {"FormPayrollExpenses", "OpenCondition", "T0.fldUsed = 0 AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1"},
        {"FormPayrollExpensesDetail", "FLDKey", "pkyPayrollExpensesDetail"},
        {"FormPayrollExpensesDetail", "FLDPayrollExpenses", "codPayrollExpenses"},
        {"FormPayrollExpensesDetail", "FLDPurchaseConcept", "codPurchaseConcept"},
        {"FormPayrollExpensesDetail", "FLDDocumentType", "codDocumentType"},
        {"FormPayrollExpensesDetail", "FLDAmount", "fldRealTotal"},
        {"FormPayrollExpensesDetail", "FLDInvoice", "codInvoice"},
        {"FormPayrollExpensesDetail", "FLDNetAmount", "fldNetAmount"},
        {"FormPayrollExpensesDetail", "Unknown", ""}};
    for (const QStringList& answer : answers)
        QTest::newRow(qPrintable(answer.value(0) + " " + answer.value(1))) << answer.value(0) << answer.value(1)
                                                                           << answer.value(2);
}

void tst_FormPayrollExpenses::answersItsColumns()
{
    QFETCH(QString, form);
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QCOMPARE(_session->form(form)->processRequestExec(request, QVariant()).toString(), answer);
}

// The lines' net total less the retentions is the sheet's total; new
// retentions replace the old ones in it.
void tst_FormPayrollExpenses::totalFollowsLinesAndRetentions()
{
    QVERIFY(startSheet("PG-requests"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("0"));
    field<QLineEdit>("ledRetentions")->setText("13.00");
    ask("SetTotal", "100.00");
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("87"));
    ask("SetRetentions", "10");
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("90"));
    QCOMPARE(field<QLineEdit>("ledRetentions")->text(), QString("10"));
    QCOMPARE(ask("CurrentSupplier").toString(), QString("7"));
    QCOMPARE(ask("CurrentCurrency").toString(), QString("1"));
    QCOMPARE(ask("CurrentDate").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    // A supplier whose look-up failed is no supplier.
    QVERIFY(!NKFormTestSession::typeKey(_sheet, "xftSupplier", "999"));
    QCOMPARE(ask("CurrentSupplier").toString(), QString());
    QVERIFY(NKFormTestSession::discard(_sheet));
}

void tst_FormPayrollExpenses::cashAndTransferSwitches()
{
    QVERIFY(startSheet("PG-switches"));
    auto* order = field<DKForeignTextField>("xftPurchaseOrder");
    auto* transfer = field<QCheckBox>("xbfIsTransfer");
    // startSheet ticked the transfer: no order asked.
    QVERIFY(transfer->isChecked());
    QVERIFY(order->nullAllowed());
    QTest::mouseClick(transfer, Qt::LeftButton, {}, QPoint(5, transfer->height() / 2));
    QVERIFY(!order->nullAllowed());
    QCOMPARE(order->currentValue(), QString());
    auto* cash = field<QCheckBox>("xbfIsCash");
    auto* box = field<DKForeignTextField>("xftPettyCash");
    QVERIFY(box->isHidden());
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    QVERIFY(!box->isHidden() && !field<QLabel>("lblPettyCash")->isHidden());
    QVERIFY(!box->nullAllowed());
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    QVERIFY(box->isHidden() && box->nullAllowed());
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// ---- Lines --------------------------------------------------------------------------------

// Each line's net is its amount written with the accounting decimals; the
// totals row and the sheet's total follow every amount, also a deleted
// line's.
void tst_FormPayrollExpenses::linesRecomputeTheirNets()
{
    QVERIFY(startSheet("PG-lines"));
    addLine({"1", "3", "100.004"});
    addLine({"2", "1", "30.5"});
    QCOMPARE(cell(0, NetColumn), QString("30.5"));
    QCOMPARE(cell(1, NetColumn), QString("100"));
    const int totals = lineCount();
    QCOMPARE(cell(totals, TypeColumn), QString());
    QCOMPARE(item(totals, TypeColumn)->text(), QString("TOTAL :"));
    QCOMPARE(cell(totals, NetColumn), QString("130.5"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("130.5"));
    QCOMPARE(_lines->processRequestExec("TotalPost", QVariant()).toString(), QString("0"));
    // The totals row is not deleted; the last line is.
    auto* grid = _lines->findChild<DKDetailView*>();
    grid->setCurrentIndex(_lines->componentProxyModel()->index(totals, AmountColumn));
    QTest::mouseClick(_lines->findChild<QToolButton*>("tbtDelete"), Qt::LeftButton);
    QCOMPARE(lineCount(), 2);
    for (int left = 2; left > 0; --left) {
        grid->setCurrentIndex(_lines->componentProxyModel()->index(0, AmountColumn));
        QTest::mouseClick(_lines->findChild<QToolButton*>("tbtDelete"), Qt::LeftButton);
        QCOMPARE(lineCount(), left - 1);
    }
    QCOMPARE(cell(0, AmountColumn), QString("0"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("0"));
    QVERIFY(NKFormTestSession::discard(_sheet));
}

void tst_FormPayrollExpenses::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no line") << QString() << 0 << "No es posible grabar sin ningún concepto de gasto";
    QTest::newRow("nothing spent") << "0" << 0 << "No es posible grabar con gastos iguales a cero";
    QTest::newRow("closed month") << "10" << 3650 << "Fecha no autorizada";
}

void tst_FormPayrollExpenses::checksBeforeSaving()
{
    QFETCH(QString, amount);
    QFETCH(int, daysBack);
    QFETCH(QString, refusal);
    const QString number = QStringLiteral("PG-refused-") + QTest::currentDataTag();
    QVERIFY(startSheet(number));
    if (!amount.isEmpty())
        addLine({"1", "3", amount});
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate().addDays(-daysBack));
    QVERIFY(NKTestButtons::pressAccept(_sheet));
    QTRY_VERIFY2(logged(refusal), qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QCOMPARE(sheetsNumbered(number), QString());
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// ---- Save ---------------------------------------------------------------------------------

// Keyed with a line with retentions and an invoice registered later, the
// sheet lands with both lines as they were typed; the later invoice stays
// one to register later.
void tst_FormPayrollExpenses::savedWithItsLinesAndReadBack()
{
    QVERIFY(startSheet("PG-saved"));
    addLine({"1", "3", "100"});
    addLine({"2", "2", "30"});
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(sheetsNumbered("PG-saved"), QString("130|7|1|2:30:30 3:100:100"));
    const QStringList sent = _session->takeSentRequests().filter("pchPayrollExpensesDetail");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().contains("LID - pchPayrollExpenses - 0"));
    // The payable's lines name the later invoice "2", any other line "6",
    // the last line first; the entry puts the later invoice's VAT on the
    // pending VAT.
    const QStringList link = _session->rows("SELECT codAccountPayable, codAccountEntry FROM pchPayrollExpenses WHERE "
                                            "fldNumber = 'PG-saved'")
                                 .value(0)
                                 .split('|');
    QCOMPARE(_session->rows(QStringLiteral("SELECT codDocumentType, printf('%g', fldAmount) FROM "
                                           "payAccountsPayableDetail WHERE codAccountsPayable = %1 "
                                           "ORDER BY pkyAccountsPayableDetail")
                                .arg(link.value(0))),
             QStringList({"6|100", "2|30"}));
    QCOMPARE(entry(link.value(1)).section(';', 1), QString("1106|126.1|0;1107|3.9|0;2101|0|130"));
}

// The server refuses the lines once; Accept pressed again sends the sheet
// and its lines once, as the user left them.
void tst_FormPayrollExpenses::refusedSaveLandsOnceOnAcceptAgain()
{
    QVERIFY(startSheet("PG-retry"));
    addLine({"1", "3", "45.5"});
    addLine({"2", "3", "4.5"});
    QVERIFY(_session->refuseOnce(QStringLiteral("pchPayrollExpensesDetail"), NKTestServerSession::Insert));
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(sheetsNumbered("PG-retry"), QString());
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QCOMPARE(lineCount(), 2);
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("50"));
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(sheetsNumbered("PG-retry"), QString("50|7|1|3:4.5:4.5 3:45.5:45.5"));
}

// A sheet on credit with lines of an invoice, of retentions (two of 1.5 %
// on one account) and of an invoice again: each invoice waits in the
// ledger for the user to complete it; then one request carries, in order,
// the sheet, the two invoices numbered in the order of the lines, the
// payable with a line per expense line, the entry, the lines with their
// retentions and the sheet's links. Each invoice line names its own
// invoice; the VAT is 13 % on top of the net; the entry balances the goods
// in transit, the invoices' VAT and the retention with the payable.
void tst_FormPayrollExpenses::creditSheetBooksItsRecordsInOneRequest()
{
    QVERIFY(startSheet("PG-credit"));
    addLine({"1", "1", "100"});
    addLine({"2", "3", "50"});
    addLine({"1", "1", "30"});
    // The grid shows the last line keyed first.
    addRetention(1);
    addRetention(1);
    QCOMPARE(field<QLineEdit>("ledRetentions")->text(), QString("1.5"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("178.5"));
    QVERIFY2(acceptCompletingInvoices({{"30", "501"}, {"100", "502"}}),
             qPrintable(_session->host().logTexts().join('\n')));
    const QStringList writes = _session->writesOfLastSave(QStringLiteral("pchPayrollExpenses"));
    const QString key = sheetKey("PG-credit");
    QVERIFY2(!key.isEmpty(), qPrintable(_session->host().logTexts().join('\n') + writes.join(", ")));
    QCOMPARE(writes.mid(0, 7), QStringList({"Insert pchPayrollExpenses", "Insert txsPurchasesLedger",
                                            "Insert txsPurchasesLedger", "Insert payAccountsPayable",
                                            "Insert payAccountsPayableDetail", "Insert actAccountEntry",
                                            "Update actFiscalMonth"}));
    QCOMPARE(writes.mid(7), QStringList({"Insert actAccountEntryDetail", "Insert pchPayrollExpensesDetail",
                                         "Insert txsPurchaseRetentionDetail", "Update pchPayrollExpenses"}));
    QCOMPARE(linesWithInvoices("PG-credit"), QStringList({"1:30:30:501", "3:50:50:", "1:100:100:502"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldNumber, printf('%g', fldGrossTotal), printf('%g', fldNetTotal), "
                                           "printf('%g', fldTaxCredit), codSupplier, fldParentComponent, "
                                           "cosComponentKey FROM txsPurchasesLedger WHERE cosComponentKey = '%1' "
                                           "ORDER BY fldNumber")
                                .arg(key)),
             QStringList({QString("501|30|30|3.9|7|FormPayrollExpenses|%1").arg(key),
                          QString("502|100|100|13|7|FormPayrollExpenses|%1").arg(key)}));
    const QStringList links = _session->rows(
        QStringLiteral("SELECT codAccountPayable, codAccountEntry, IFNULL(codPettyCashMovement, '') FROM "
                       "pchPayrollExpenses WHERE pkyPayrollExpenses = %1")
            .arg(key));
    QCOMPARE(links.size(), 1);
    const QStringList link = links.first().split('|');
    QCOMPARE(link.value(2), QString());
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber, codConcept, codSupplier, printf('%g', fldTotal), "
                                           "printf('%g', fldBalance), fldIsPayed, fldParentComponent, cosComponentKey "
                                           "FROM payAccountsPayable WHERE pkyAccountsPayable = %1")
                                .arg(link.value(0))),
             QStringList({QString("PEX--PG-credit|2|7|178.5|178.5|0|FormPayrollExpenses|%1").arg(key)}));
    // The lines' whole nets, the last expense line first.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codExpensesConcept, codDocumentType, printf('%g', fldAmount) FROM "
                                           "payAccountsPayableDetail WHERE codAccountsPayable = %1 "
                                           "ORDER BY pkyAccountsPayableDetail")
                                .arg(link.value(0))),
             QStringList({"2|6|100", "2|6|50", "2|6|30"}));
    QCOMPARE(entry(link.value(1)), QString("2|PYE--PG-credit|FormPayrollExpenses|%1;1105|16.9|0;1106|163.1|0;"
                                           "2101|0|1.5;2101|0|178.5")
                                       .arg(key));
}

// The server refuses the first invoice once. Accept pressed again sends
// each invoice line's invoice once, as the user completed it, never the
// one the ledger shows last twice.
void tst_FormPayrollExpenses::refusedInvoicesLandOnceEachAsAccepted()
{
    QVERIFY(startSheet("PG-invoices-retry"));
    addLine({"1", "1", "40"});
    addLine({"2", "1", "20"});
    QVERIFY(_session->refuseOnce(QStringLiteral("txsPurchasesLedger"), NKTestServerSession::Insert));
    QVERIFY(acceptCompletingInvoices({{"20", "601"}, {"40", "602"}}));
    QCOMPARE(sheetKey("PG-invoices-retry"), QString());
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(_session->accept(_sheet));
    const QString key = sheetKey("PG-invoices-retry");
    QVERIFY(!key.isEmpty());
    QCOMPARE(linesWithInvoices("PG-invoices-retry"), QStringList({"1:20:20:601", "1:40:40:602"}));
    for (const char* table : {"txsPurchasesLedger", "payAccountsPayable", "actAccountEntry"})
        QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fldParentComponent = "
                                               "'FormPayrollExpenses' AND cosComponentKey = '%2'")
                                    .arg(table, key)),
                 QStringList({table == QLatin1String("txsPurchasesLedger") ? "2" : "1"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT printf('%g', d.fldAmount) FROM payAccountsPayableDetail d JOIN "
                                           "payAccountsPayable p ON p.pkyAccountsPayable = d.codAccountsPayable WHERE "
                                           "p.cosComponentKey = '%1' ORDER BY d.pkyAccountsPayableDetail")
                                .arg(key)),
             QStringList({"40", "20"}));
    const QString entryKey =
        _session->rows(QStringLiteral("SELECT codAccountEntry FROM pchPayrollExpenses WHERE pkyPayrollExpenses = %1")
                           .arg(key))
            .value(0);
    QCOMPARE(entry(entryKey), QString("2|PYE--PG-invoices-retry|FormPayrollExpenses|%1;1105|7.8|0;1106|52.2|0;"
                                      "2101|0|60")
                                  .arg(key));
}

void tst_FormPayrollExpenses::invoiceAndEntryFollowTheTaxes_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("vatPercent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("entryLines");
    QTest::newRow("VAT on top of the net") << "1" << "13" << "100" << "13" << "1105|13|0;1106|87|0;2101|0|100";
    QTest::newRow("VAT within the net") << "176" << "18" << "118" << "18" << "1105|18|0;1106|100|0;2101|0|118";
    QTest::newRow("no VAT") << "1" << "0" << "100" << "0" << "1106|100|0;2101|0|100";
}

// The invoice's tax credit follows the region's country and the VAT
// percent; the entry books it on the VAT account, and books no VAT line
// without VAT.
void tst_FormPayrollExpenses::invoiceAndEntryFollowTheTaxes()
{
    QFETCH(QString, country);
    QFETCH(QString, vatPercent);
    QFETCH(QString, amount);
    QFETCH(QString, credit);
    QFETCH(QString, entryLines);
    useTaxes(country, vatPercent);
    const QString number = QStringLiteral("PG-taxes-") + QTest::currentDataTag();
    QVERIFY(startSheet(number));
    addLine({"1", "1", amount});
    const bool saved = acceptCompletingInvoices({{amount, "70" + vatPercent}});
    useTaxes("1", "13");
    QVERIFY2(saved, qPrintable(_session->host().logTexts().join('\n')));
    const QString key = sheetKey(number);
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows(QStringLiteral("SELECT printf('%g', fldTaxCredit) FROM txsPurchasesLedger WHERE "
                                           "cosComponentKey = '%1'")
                                .arg(key)),
             QStringList({credit}));
    const QString entryKey =
        _session->rows(QStringLiteral("SELECT codAccountEntry FROM pchPayrollExpenses WHERE pkyPayrollExpenses = %1")
                           .arg(key))
            .value(0);
    QCOMPARE(entry(entryKey).section(';', 1), entryLines);
}

void tst_FormPayrollExpenses::cashSheetTakesTheBoxBalance_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("saved");
    QTest::newRow("the whole balance") << "60" << true;
    QTest::newRow("a cent more") << "60.01" << false;
}

// A sheet paid at once from the user's box of 60: its whole balance is
// paid, the cash leaving the box once with the box's balance in the same
// request and no payable; a cent more is refused and nothing is saved.
void tst_FormPayrollExpenses::cashSheetTakesTheBoxBalance()
{
    QFETCH(QString, amount);
    QFETCH(bool, saved);
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 60 WHERE pkyPettyCashDetail = 1");
    const QString number = QStringLiteral("PG-cash-") + amount;
    QVERIFY(startSheet(number));
    auto* cash = field<QCheckBox>("xbfIsCash");
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    QVERIFY(cash->isChecked());
    QVERIFY(NKFormTestSession::typeKey(_sheet, "xftPettyCash", "1"));
    addLine({"1", "3", amount});
    _session->takeSentRequests();
    if (saved) {
        QVERIFY2(_session->accept(_sheet), qPrintable(_session->host().logTexts().join('\n')));
    } else {
        QVERIFY(NKTestButtons::pressAccept(_sheet));
        QTRY_VERIFY2(logged("La caja chica seleccionada solo tiene como saldo : 60"),
                     qPrintable(_session->host().logTexts().join('\n')));
        QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
        QCOMPARE(sheetKey(number), QString());
        QVERIFY(NKFormTestSession::discard(_sheet));
    }
    const QString key = sheetKey(number);
    QCOMPARE(_session->rows("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({saved ? "0" : "60"}));
    if (!saved)
        return;
    const QStringList writes = _session->writesOfLastSave(QStringLiteral("pchPayrollExpenses"));
    QCOMPARE(writes.mid(0, 3), QStringList({"Insert pchPayrollExpenses", "Insert ptcPettyCashMovement",
                                            "Update ptcPettyCashDetail"}));
    QVERIFY2(!writes.contains("Insert payAccountsPayable"), qPrintable(writes.join(", ")));
    const QStringList link = _session->rows(QStringLiteral("SELECT IFNULL(codAccountPayable, ''), codAccountEntry, "
                                                           "codPettyCashMovement FROM pchPayrollExpenses WHERE "
                                                           "pkyPayrollExpenses = %1")
                                                .arg(key))
                                 .value(0)
                                 .split('|');
    QCOMPARE(link.value(0), QString());
    QCOMPARE(_session->rows(QStringLiteral("SELECT codPettyCash, codType, codTypeConcept, printf('%g', fldTotal), "
                                           "fldParentComponent, cosComponentKey FROM ptcPettyCashMovement WHERE "
                                           "pkyPettyCashMovement = %1")
                                .arg(link.value(2))),
             QStringList({QString("1|2|7|60|FormPayrollExpenses|%1").arg(key)}));
    QCOMPARE(entry(link.value(1)),
             QString("2|PYE--%1|FormPayrollExpenses|%2;1101|0|60;1106|60|0").arg(number, key));
}

// Two lines with retentions keyed one above the other, each retained on
// its own amount: saved, each line keeps its own retention, although the
// lines' numbers in the save are not the tags they were keyed under.
void tst_FormPayrollExpenses::retentionsStayWithTheirLines()
{
    QVERIFY(startSheet("PG-retained"));
    addLine({"1", "3", "100"});
    addLine({"2", "3", "50"});
    for (int row : {0, 1})
        addRetention(row);
    QCOMPARE(field<QLineEdit>("ledRetentions")->text(), QString("2.25"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("147.75"));
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(_session->rows("SELECT printf('%g', d.fldRealTotal) || ':' || printf('%g', r.fldAmount) "
                            "FROM txsPurchaseRetentionDetail r JOIN pchPayrollExpensesDetail d "
                            "ON d.pkyPayrollExpensesDetail = r.codPayrollExpensesDetail JOIN pchPayrollExpenses s "
                            "ON s.pkyPayrollExpenses = d.codPayrollExpenses WHERE s.fldNumber = 'PG-retained' "
                            "ORDER BY 1"),
             QStringList({"100:1.5", "50:0.75"}));
}

void tst_FormPayrollExpenses::storedSheetShowsItsLines_data()
{
    QTest::addColumn<bool>("mayEdit");
    QTest::newRow("with the right to edit") << true;
    QTest::newRow("without it") << false;
}

// A stored sheet shows its lines read-only above their totals; its line of
// an invoice registered later lets a user who may edit sheets edit it.
void tst_FormPayrollExpenses::storedSheetShowsItsLines()
{
    QFETCH(bool, mayEdit);
    QStringList access = NKTestMainWindow::fullAccess();
    access[editAccessPosition] = mayEdit ? "1" : "0";
    _session->host().setAccessList("FormPayrollExpenses", access);
    const bool edited = NKFormTestSession::edit(_sheet, "90");
    QTRY_COMPARE(lineCount(), 2);
    const bool acceptOffered = NKFormTestSession::acceptEnabled(_sheet);
    _session->host().grantFullAccess({"FormPayrollExpenses"});
    QVERIFY(edited);
    QCOMPARE(acceptOffered, mayEdit);
    QCOMPARE(cell(lineCount(), NetColumn), QString("130"));
    QVERIFY(!_lines->findChild<QToolButton*>("tbtAdd")->isEnabled());
    QVERIFY(!_lines->findChild<DKDetailView*>()->isColumnHidden(InvoiceColumn));
    QCOMPARE(_lines->processRequestExec("TotalPost", QVariant()).toString(), QString("26.1"));
    for (const char* hidden : {"xbfIsCash", "xftPettyCash", "xbfIsTransfer", "xfcAccountPayableConcept"})
        QVERIFY2(field<QWidget>(hidden)->isHidden(), hidden);
    QVERIFY(!field<QWidget>("xbfPrintAccountEntry")->isHidden());
    for (const char* fixed : {"xrfNumber", "xfcCurrency", "xftSupplier", "xftPurchaseOrder"})
        QVERIFY2(!field<QWidget>(fixed)->isEnabled(), fixed);
    if (mayEdit) {
        _sheet->resize(900, 500);
        QVERIFY(ScreenshotTestSupport::save(_sheet, QStringLiteral("FormPayrollExpenses.png")));
    }
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// A sheet saved here on credit with an invoice line is annulled with the
// invoice, the payable and the entry its save generated.
void tst_FormPayrollExpenses::annulment()
{
    QVERIFY(startSheet("PG-annulled"));
    addLine({"1", "3", "12"});
    addLine({"2", "1", "30"});
    QVERIFY(acceptCompletingInvoices({{"30", "901"}}));
    const QString key = sheetKey("PG-annulled");
    QVERIFY(!key.isEmpty());
    QVERIFY(NKFormTestSession::edit(_sheet, key));
    QVERIFY(_session->pressAnnulAgreeing(_sheet));
    QCOMPARE(sheetsNumbered("PG-annulled"), QString("42|7|0|3:12:12 1:30:30"));
    QCOMPARE(_session->rows("SELECT p.sysEnabled || '|' || e.sysEnabled FROM pchPayrollExpenses s JOIN "
                            "payAccountsPayable p ON p.pkyAccountsPayable = s.codAccountPayable JOIN actAccountEntry e "
                            "ON e.pkyAccountEntry = s.codAccountEntry WHERE s.pkyPayrollExpenses = " + key),
             QStringList{"0|0"});
    QCOMPARE(_session->rows("SELECT fldNumber || '|' || sysEnabled FROM txsPurchasesLedger WHERE cosComponentKey = '"
                            + key + "'"),
             QStringList{"901|0"});
}

void tst_FormPayrollExpenses::annulmentFollowsTheOrder_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("enabledAfter");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("order still open") << "92" << "0" << QString();
    QTest::newRow("order received") << "91" << "1"
                                    << "Se generó la recepción de la orden de compre. No es posible anular planilla";
}

// A sheet whose order a receipt took is no longer annulled; the server is
// asked about the order by its key.
void tst_FormPayrollExpenses::annulmentFollowsTheOrder()
{
    QFETCH(QString, sheet);
    QFETCH(QString, enabledAfter);
    QFETCH(QString, refusal);
    QVERIFY(NKFormTestSession::edit(_sheet, sheet));
    _session->pressAnnulAgreeing(_sheet);
    const QString asked = _session->takeSentRequests().filter("SELPurchaseOrder").value(0);
    QVERIFY2(asked.contains("pkyPurchaseOrder = " + QString(sheet == "91" ? "61" : "60")), qPrintable(asked));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM pchPayrollExpenses WHERE pkyPayrollExpenses = " + sheet)
                     .value(0),
                 enabledAfter);
    if (!refusal.isEmpty()) {
        QVERIFY(logged(refusal));
        QVERIFY(NKFormTestSession::discard(_sheet));
    }
}

// ---- The purchase order ------------------------------------------------------------------

void tst_FormPayrollExpenses::orderLookUpAnswers_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("label");
    QTest::newRow("open order") << "60" << true << "OC-60";
    QTest::newRow("order a receipt used") << "61" << false << "Orden usada";
    QTest::newRow("annulled order") << "62" << false << "Orden anulada";
    QTest::newRow("no such order") << "999" << false << DKForeignTextField::notFoundText();
}

// The order of a new sheet is asked whole and judged; a sheet saved with
// an open order is stored with it, marked used.
void tst_FormPayrollExpenses::orderLookUpAnswers()
{
    QFETCH(QString, order);
    QFETCH(bool, valid);
    QFETCH(QString, label);
    const QString number = QStringLiteral("PG-order-") + order;
    QVERIFY(startSheet(number));
    // Not for a transfer: the sheet needs its order.
    auto* transfer = field<QCheckBox>("xbfIsTransfer");
    QTest::mouseClick(transfer, Qt::LeftButton, {}, QPoint(5, transfer->height() / 2));
    _session->takeSentRequests();
    QCOMPARE(NKFormTestSession::typeKey(_sheet, "xftPurchaseOrder", order), valid);
    const QString asked = _session->takeSentRequests().filter("RuradaDBSearch").value(0);
    QVERIFY2(asked.contains("<Role>Complete</Role>") && asked.contains("<Table>pchPurchaseOrder</Table>"),
             qPrintable(asked));
    QCOMPARE(field<DKForeignTextField>("xftPurchaseOrder")->labelText(), label);
    QCOMPARE(ask("CurrentPurchaseOrder").toString(), valid ? order : QString());
    if (!valid) {
        QVERIFY(NKFormTestSession::discard(_sheet));
        return;
    }
    addLine({"1", "3", "15"});
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(_session->rows("SELECT codPurchaseOrder, fldUsed FROM pchPayrollExpenses WHERE fldNumber = '" + number
                            + "'"),
             QStringList{order + "|1"});
}

// ---- Annulment of the generated documents -------------------------------------------------

QStringList tst_FormPayrollExpenses::annulledDocuments() const
{
    static const QList<QPair<QString, QString>> documents{
        {"pchPayrollExpenses", "93, 94, 95, 96, 97, 98"},
        {"pchPayrollExpensesDetail", "9301, 9302, 9303, 9304, 9401, 9501, 9601, 9701, 9801"},
        {"actAccountEntry", "930, 934, 941, 950, 961, 980"},
        {"actAccountEntryDetail", "9301, 9302, 9341, 9342, 9411, 9412, 9801, 9802"},
        {"payAccountsPayable", "931, 951, 981"},
        {"payAccountsPayableDetail", "9311, 9312, 9313, 9314, 9511, 9811"},
        {"txsPurchasesLedger", "935, 936, 955, 987"},
        {"ptcPettyCashMovement", "940, 960"}};
    QStringList annulled;
    for (const auto& table : documents)
        annulled << _session->rows(
            QStringLiteral("SELECT '%1 ' || pky%2 FROM %1 WHERE sysEnabled = 0 AND pky%2 IN (%3)")
                .arg(table.first, table.first.mid(3), table.second));
    annulled.sort();
    return annulled;
}

QStringList tst_FormPayrollExpenses::annulmentsSent()
{
    return _session->takeSentRequests().filter("RuradaDBChangeModifiers");
}

void tst_FormPayrollExpenses::annulmentReversesItsOwnDocuments_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("annulled");
    QTest::addColumn<QString>("boxBalance");
    QTest::newRow("on credit") << "93"
                               << QStringList{"actAccountEntry 930",
                                              "actAccountEntry 934",
                                              "actAccountEntryDetail 9301",
                                              "actAccountEntryDetail 9302",
                                              "actAccountEntryDetail 9341",
                                              "actAccountEntryDetail 9342",
                                              "payAccountsPayable 931",
                                              "payAccountsPayableDetail 9311",
                                              "payAccountsPayableDetail 9312",
                                              "payAccountsPayableDetail 9313",
                                              "payAccountsPayableDetail 9314",
                                              "pchPayrollExpenses 93",
                                              "pchPayrollExpensesDetail 9301",
                                              "pchPayrollExpensesDetail 9302",
                                              "pchPayrollExpensesDetail 9303",
                                              "pchPayrollExpensesDetail 9304",
                                              "txsPurchasesLedger 935",
                                              "txsPurchasesLedger 936"}
                               << "50";
    QTest::newRow("paid in cash") << "94"
                                  << QStringList{"actAccountEntry 941", "actAccountEntryDetail 9411",
                                                 "actAccountEntryDetail 9412", "pchPayrollExpenses 94",
                                                 "pchPayrollExpensesDetail 9401", "ptcPettyCashMovement 940"}
                                  << "75";
}

// Annulling a stored sheet annuls in one request its entry, its payable
// or cash movement, the ledger invoices of its invoice lines and the entry
// of its invoice registered later, each with its lines; the box gets its
// cash back. Another sheet's documents, open in their own windows, stay
// as they are.
void tst_FormPayrollExpenses::annulmentReversesItsOwnDocuments()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, annulled);
    QFETCH(QString, boxBalance);
    NKComponentBase* payables = _session->open("FormAccountsPayable");
    QVERIFY(payables);
    QVERIFY(NKFormTestSession::edit(payables, "981"));
    const QStringList before = annulledDocuments();
    QVERIFY(NKFormTestSession::edit(_sheet, sheet));
    QVERIFY(NKFormTestSession::annulEnabled(_sheet));
    _session->clearRecords();
    QVERIFY2(_session->pressAnnulAgreeing(_sheet),
             qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QCOMPARE(annulmentsSent().size(), 1);
    QStringList added = annulledDocuments();
    for (const QString& earlier : before)
        added.removeOne(earlier);
    QCOMPARE(added, annulled);
    QCOMPARE(_session->rows("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 93"),
             QStringList{boxBalance});
    // Annulled, it is not enabled again.
    QVERIFY(!_sheet->enableDisableValidation(true, false));
}

void tst_FormPayrollExpenses::annulmentRefusals_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("mayAnnul");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("payable already paid") << "95" << true
                                          << "La cuenta x pagar ya tiene pagos realizados. No es posible anular!";
    QTest::newRow("cash movement of a closed month") << "96" << true << "Fecha no autorizada";
    QTest::newRow("sheet of a closed month") << "97" << true << "Fecha no autorizada";
    QTest::newRow("without the right to annul") << "98" << false
                                                << "No tiene permiso para anular la planilla de gastos";
}

// A sheet whose generated documents may not go is not annulled, nor any of
// them: the user is told why.
void tst_FormPayrollExpenses::annulmentRefusals()
{
    QFETCH(QString, sheet);
    QFETCH(bool, mayAnnul);
    QFETCH(QString, refusal);
    QStringList access = NKTestMainWindow::fullAccess();
    access[annulAccessPosition] = mayAnnul ? "1" : "0";
    _session->host().setAccessList("FormPayrollExpenses", access);
    const QStringList before = annulledDocuments();
    const bool edited = NKFormTestSession::edit(_sheet, sheet);
    const bool annulOffered = NKFormTestSession::annulEnabled(_sheet);
    // Another form may ask the sheet too, whatever its button shows.
    if (!mayAnnul)
        QVERIFY(!_sheet->enableDisableValidation(false, true));
    else if (edited && annulOffered)
        _session->pressAnnulAgreeing(_sheet);
    _session->host().grantFullAccess({"FormPayrollExpenses"});
    QVERIFY(edited);
    QCOMPARE(annulOffered, mayAnnul);
    QTRY_VERIFY2(logged(refusal), qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QVERIFY(annulmentsSent().isEmpty());
    QCOMPARE(annulledDocuments(), before);
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// ---- Registering the later invoices ---------------------------------------------------------

// A stored sheet with two lines whose invoices come later: Accept
// registers them as the user completes them, with the entry moving their
// VAT out of the pending-VAT account; the lines become invoice lines that
// name their records, the sheet names the entry. The server refuses the
// lines' update once: Accept pressed again lands every record once.
void tst_FormPayrollExpenses::laterInvoicesRegistered()
{
    QVERIFY(NKFormTestSession::edit(_sheet, "89"));
    QTRY_COMPARE(lineCount(), 3);
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(_session->refuseOnce(QStringLiteral("pchPayrollExpensesDetail"), NKTestServerSession::Update));
    // The ledger shows the later invoices in the order of the lines.
    QVERIFY(acceptCompletingInvoices({{"30", "801"}, {"20", "802"}}, "89"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM txsPurchasesLedger WHERE cosComponentKey = '89'"),
             QStringList{"0"});
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(_session->accept(_sheet));
    QCOMPARE(_session->writesOfLastSave(QStringLiteral("pchPayrollExpenses")).filter(QRegularExpression(
                 "actAccountEntry$|txsPurchasesLedger|pchPayrollExpenses")),
             QStringList({"Insert actAccountEntry", "Insert txsPurchasesLedger", "Insert txsPurchasesLedger",
                          "Update pchPayrollExpenses", "Update pchPayrollExpensesDetail",
                          "Update pchPayrollExpensesDetail"}));
    QCOMPARE(linesWithInvoices("PG-89"), QStringList({"1:20:20:802", "1:30:30:801", "3:50:50:"}));
    QCOMPARE(_session->rows("SELECT fldNumber || '|' || printf('%g', fldTaxCredit) || '|' || fldParentComponent FROM "
                            "txsPurchasesLedger WHERE cosComponentKey = '89' ORDER BY fldNumber"),
             QStringList({"801|3.9|FormPayrollExpenses", "802|2.6|FormPayrollExpenses"}));
    // One entry of type 4 names the sheet; the sheet names it.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE codType = 4 AND cosComponentKey = '89'"),
             QStringList{"1"});
    const QString pendingEntry = _session->rows("SELECT codPendingTaxAccountEntry FROM pchPayrollExpenses "
                                                "WHERE pkyPayrollExpenses = 89")
                                     .value(0);
    QCOMPARE(entry(pendingEntry), QString("4|PYE--PG-89|FormPayrollExpenses|89;1105|6.5|0;1107|0|6.5"));
    // Read again, it has nothing left to register.
    QTRY_VERIFY(!NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// The registration of a sheet of a closed month is refused before anything
// is asked of the user or sent; Accept stays offered.
void tst_FormPayrollExpenses::laterInvoicesOfAClosedMonthWait()
{
    QVERIFY(NKFormTestSession::edit(_sheet, "88"));
    QTRY_COMPARE(lineCount(), 1);
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(!_session->accept(_sheet));
    QVERIFY(logged("Fecha no autorizada"));
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QCOMPARE(_session->rows("SELECT codDocumentType, IFNULL(codInvoice, '') FROM pchPayrollExpensesDetail "
                            "WHERE pkyPayrollExpensesDetail = 8801"),
             QStringList{"2|"});
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// A sheet whose goods in transit need a branch and a department: its
// entry is held and shown for the user to complete the shares, and nothing
// is sent. Completed, Accept stores the sheet, its payable and its entry
// with the shares the user typed, each once.
void tst_FormPayrollExpenses::entryHeldForItsSharesLandsOnceCompleted()
{
    QVERIFY(NKTestCostCenters::require(*_session, "1106", {"1", "2"}));
    QVERIFY(startSheet("PG-shares"));
    addLine({"1", "3", "50"});
    QVERIFY(!_session->accept(_sheet));
    QVERIFY2(logged("Falta completar distribución de centros de costo!"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(sheetsNumbered("PG-shares"), QString());
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_sheet));

    QVERIFY(NKTestCostCenters::complete(*_session, "1106", {{"10", "60"}, {"11", "40"}, {"20", "100"}}));
    QVERIFY2(_session->accept(_sheet), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(sheetsNumbered("PG-shares"), QString("50|7|1|3:50:50"));
    const QString key = sheetKey("PG-shares");
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payAccountsPayable WHERE cosComponentKey = '" + key + "'"),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key + "'"),
             QStringList{"1"});
    const QString stored =
        _session->rows("SELECT codAccountEntry FROM pchPayrollExpenses WHERE pkyPayrollExpenses = " + key).value(0);
    QCOMPARE(entry(stored), QString("2|PYE--PG-shares|FormPayrollExpenses|%1;1106|50|0;2101|0|50").arg(key));
    QCOMPARE(NKTestCostCenters::stored(*_session, stored), QStringList({"1106|10|60", "1106|11|40", "1106|20|100"}));
}

// The later registration's entry moves the VAT onto an account that needs
// a project: held, completed by the user, it lands once with its share,
// the invoice registered with it.
void tst_FormPayrollExpenses::laterInvoicesEntryHeldForItsSharesLandsOnceCompleted()
{
    QVERIFY(NKTestCostCenters::require(*_session, "1105", {"3"}));
    QVERIFY(NKFormTestSession::edit(_sheet, "87"));
    QTRY_COMPARE(lineCount(), 1);
    QVERIFY(!_session->accept(_sheet));
    QVERIFY2(logged("Falta completar distribución de centros de costo!"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '87'"), QStringList{"0"});
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_sheet));

    QVERIFY(NKTestCostCenters::complete(*_session, "1105", {{"30", "100"}}));
    QVERIFY2(acceptCompletingInvoices({{"40", "871"}}, "87"), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '87'"), QStringList{"1"});
    QCOMPARE(linesWithInvoices("PG-87"), QStringList{"1:40:40:871"});
    const QString pendingEntry =
        _session->rows("SELECT codPendingTaxAccountEntry FROM pchPayrollExpenses WHERE pkyPayrollExpenses = 87").value(0);
    QCOMPARE(entry(pendingEntry), QString("4|PYE--PG-87|FormPayrollExpenses|87;1105|5.2|0;1107|0|5.2"));
    QCOMPARE(NKTestCostCenters::stored(*_session, pendingEntry), QStringList{"1105|30|100"});
    QVERIFY(NKFormTestSession::discard(_sheet));
}

QTEST_MAIN(tst_FormPayrollExpenses)
#include "tst_formpayrollexpenses.moc"
