#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKPurchasesTestSession.h"
#include "NKTestButtons.h"
#include "NKTestCostCenters.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "FileTestSupport.h"
#include "ScreenshotTestSupport.h"
#include "TKDouble.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;
constexpr int unitCostColumn = 5;
constexpr int extraCostColumn = 6;
constexpr int amountColumn = 7;
constexpr int taxColumn = 8;
constexpr int costColumn = 9;
constexpr int orderedQuantityRole = Qt::UserRole + 28;
constexpr int coefficientRole = Qt::UserRole + 29;
constexpr int netPriceRole = Qt::UserRole + 50;

// A line of the receipt as the grid shows it.
struct Line {
    QString quantity;
    QString amount;
    QString extraCost;
    QString cost;
};

} // namespace

Q_DECLARE_METATYPE(Line)

// What landed, asked of the server: a query of the saved receipt's key (%1)
// and its rows joined by ";".
using Landed = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Landed)

// The receipt of goods against the stand-in server over real TCP, as a
// user fills it: a purchase order picked fills the lines in the receipt's
// units and currency and spreads the extra costs of the order's expense
// sheets over them, the totals go to the header, retentions are taken,
// the save's checks refuse what they must, and Accept is pressed again
// once the reason went away.
class tst_ReceiptOfGoods : public QObject
{
    Q_OBJECT

public:
    // The other till of the race case: "receive <order>" saves a receipt of
    // that order; false when it did not land.
    // Does the task of another till started by NKOtherTill::run.
    bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task);

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void orderFillsLinesAndSpreadsCosts_data();
    void orderFillsLinesAndSpreadsCosts();
    void orderLinePricedPerMinimumUnit_data();
    void orderLinePricedPerMinimumUnit();
    void adjustmentAndRetentions();
    void lookUpAnswers_data();
    void lookUpAnswers();
    void checksRefuseTheSave_data();
    void checksRefuseTheSave();
    void balanceRaisedLetsTheSaveThrough();
    void refusedSaveLandsOnceOnAcceptAgain();
    void heldInvoiceKeepsToTheReceiptsPeriod();
    void orderReceivedByAnotherTillIsRefused();
    void zeroQuantityLinesAreCleaned();
    void costIntoTheTaxIsTakenOnce();
    void annulmentReversesItsOwnDocuments();
    void cashReceiptSavesItsDocumentsInOneRequest();
    void refusedCashSaveLandsOnceWithTheMendedEntry();
    void receiptSavedHereIsAnnulledWithItsDocuments();
    void orderWithItsOwnPayableBooksTheGoodsOutOfTransit();
    void payingInCashNeedsTheRightToAddReceipts();
    void documentsCarryTheirFigures_data();
    void documentsCarryTheirFigures();
    void entryHeldForItsSharesLandsOnceCompleted();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _receipt->findChild<Widget*>(name);
    }
    // A new receipt with the supplier's document number and a document type.
    bool startReceipt(const QString& number, const QString& documentType = QStringLiteral("2"));
    bool pickOrder(const QString& order);
    // The purchasing session with the receipt's records and the forms of
    // the documents a receipt generates.
    static std::unique_ptr<NKPurchasesTestSession> session();
    // Opens the forms a receipt asks, then the receipt's.
    bool openForms();
    // The object-model row of the line of that item; -1 for none.
    int rowOfItem(const QString& item) const;
    QString cell(int row, int column, int role = Qt::DisplayRole) const;
    int lineCount() const { return _lines->componentProxyModel()->rowCount() - 1; }
    int totalsRow() const;
    QString receiptsOf(const QString& number);
    void takeRetention(const QString& type);
    bool refusedWith(const QString& text) const;
    void payInCash(const QString& box);
    // The writes of the save that carried the receipt: "Insert table" or
    // "Update table", in the request's order.
    QStringList writesOfTheSave();
    QString receiptKey(const QString& number);
    // The entry's key, type, document number and origin, with its lines
    // "account|debit|credit" in account order.
    QString entry(const QString& key);
    // The rice in the central warehouse.
    double stock();
    // Sets columns of configuration forms' records ("Form:column=value"),
    // as if the configuration said so; what they held goes back in.
    QStringList configure(const QStringList& settings);
    // The user types the supplier's invoice into the ledger it shows.
    void typeInvoice(NKComponentBase& ledger, const QString& discount);
    // The user balances the entry shown to him on the payable's line.
    void balanceOnThePayable();

    std::unique_ptr<NKPurchasesTestSession> _session;
    NKComponentBase* _receipt = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_ReceiptOfGoods::initTestCase()
{
    _session = session();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(openForms());
}

std::unique_ptr<NKPurchasesTestSession> tst_ReceiptOfGoods::session()
{
    return std::make_unique<NKPurchasesTestSession>(
        QStringList(), QStringList{FileTestSupport::sourcePath("tests/forms/purchases/receipt")},
        QStringList{QStringLiteral("FormReceiptOfGoods"), QStringLiteral("FormReceiptOfGoodsDetail"),
                    QStringLiteral("FormEarlyPayment"), QStringLiteral("FormPettyCash"),
                    QStringLiteral("FormPettyCashMovement"), QStringLiteral("FormPettyCashMovementTypeConcept"),
                    QStringLiteral("FormItemMovement"), QStringLiteral("FormItemMovementDetail"),
                    QStringLiteral("FormItemMovementDetailBatch"), QStringLiteral("FormItemBatch"),
                    QStringLiteral("FormItemMovementConsolidated"),
                    QStringLiteral("FormItemMovementTypeConcept"), QStringLiteral("FormPayment"),
                    QStringLiteral("FormPaymentDetail")});
}

bool tst_ReceiptOfGoods::openForms()
{
    _session->host().setUserKey(QStringLiteral("1"));
    for (const char* name :
         {"FormItem", "FormWarehouse", "FormCompany", "FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate",
          "FormTreasuryConfig", "FormRegionConfig", "FormDocumentType", "FormTaxesConfig", "FormPurchasesConfig",
          "FormInventoryConfig", "FormStorageUnit", "FormPurchaseConcept", "FormPayrollExpenses", "FormPurchaseOrder",
          "FormPettyCash", "FormPettyCashDetail", "FormRetentionType", "FormEarlyPayment"}) {
        if (!_session->open(name))
            return false;
    }
    _receipt = _session->open("FormReceiptOfGoods");
    _lines = _session->form("FormReceiptOfGoodsDetail");
    return _receipt && _lines && QTest::qWaitFor([this] { return _lines->initPartComplete(); }, 10000);
}

void tst_ReceiptOfGoods::init()
{
    NKTestCostCenters::clear(*_session);
    _session->clearRecords();
    // Each case starts from the open orders and the box of the records: the
    // receipts earlier cases saved of them are annulled, so the server lets
    // the orders open again.
    const QString orders = QStringLiteral("(70, 71, 72, 73, 74, 77, 79, 90, 91, 92)");
    _session->rows("UPDATE pchReceiptOfGoods SET sysEnabled = 0 WHERE codPurchaseOrder IN " + orders);
    _session->rows("UPDATE pchPurchaseOrder SET codStatus = 1 WHERE pkyPurchaseOrder IN " + orders);
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 99.99 WHERE pkyPettyCashDetail = 1");
}

void tst_ReceiptOfGoods::cleanupTestCase()
{
    _receipt = nullptr;
    _lines = nullptr;
    _session.reset();
}

bool tst_ReceiptOfGoods::startReceipt(const QString& number, const QString& documentType)
{
    if (!QMetaObject::invokeMethod(_receipt, "functionAddRecord")
        || _receipt->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>("xrfNumber")->setText(number);
    if (!documentType.isEmpty())
        field<DKForeignComboField>("xfcDocumentType")->setCurrentValue(documentType);
    if (!NKFormTestSession::typeKey(_receipt, "xftContext", QStringLiteral("1")))
        return false;
    return QTest::qWaitFor(
        [this] { return field<DKForeignTextField>("xftExchangeRate")->status() == DKForeignTextField::Valid; },
        10000);
}

bool tst_ReceiptOfGoods::pickOrder(const QString& order)
{
    if (!NKFormTestSession::typeKey(_receipt, "xftPurchaseOrder", order))
        return false;
    for (const char* name : {"xftSupplier", "xftWarehouse"}) {
        auto* taken = field<DKForeignTextField>(name);
        if (!QTest::qWaitFor([taken] { return taken->status() == DKForeignTextField::Valid; }, 10000))
            return false;
    }
    return true;
}

int tst_ReceiptOfGoods::rowOfItem(const QString& item) const
{
    QStandardItemModel* model = _lines->componentObjectModel();
    for (int row = 0; row < model->rowCount() - 1; ++row) {
        const QStandardItem* cell = model->item(row, itemColumn);
        if (cell && cell->data(NKItemRoles::ValueRole).toString() == item)
            return row;
    }
    return -1;
}

QString tst_ReceiptOfGoods::cell(int row, int column, int role) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(role).toString() : QStringLiteral("<none>");
}

int tst_ReceiptOfGoods::totalsRow() const
{
    return _lines->componentObjectModel()->rowCount() - 1;
}

QString tst_ReceiptOfGoods::receiptsOf(const QString& number)
{
    return _session
        ->rows(QStringLiteral("SELECT codPurchaseOrder, fldGrossTotal, fldNetTotal, fldRetentions, "
                              "(SELECT COUNT(*) FROM pchReceiptOfGoodsDetail WHERE codReceiptOfGoods = "
                              "pkyReceiptOfGoods) FROM pchReceiptOfGoods WHERE fldNumber = '%1'")
                   .arg(number))
        .join(QLatin1Char(';'));
}

void tst_ReceiptOfGoods::takeRetention(const QString& type)
{
    auto* add = _lines->findChild<QToolButton*>("tbtAdd2");
    QVERIFY(add && !add->isHidden());
    QTest::mouseClick(add, Qt::LeftButton);
    auto* retentions = _lines->findChild<QAbstractItemView*>("tvwRetentions");
    const int row = retentions->model()->rowCount() - 1;
    QVERIFY(row >= 0);
    // The retention type's key typed into the new row's type cell.
    _lines->searchRecordXMLDelegate(QString(), QStringLiteral("FormRetentionType"), QStringLiteral("%1,0").arg(row),
                                    type, true);
    QTRY_COMPARE(retentions->model()->index(row, 0).data(NKItemRoles::ValidRole).toString(), QString("1"));
}

bool tst_ReceiptOfGoods::refusedWith(const QString& text) const
{
    for (const QString& logged : _session->logTexts(NKComponentBase::WarningMessage)
                                     + _session->logTexts(NKComponentBase::FaultMessage)
                                     + _session->logTexts(NKComponentBase::ErrorMessage)) {
        if (logged.contains(text))
            return true;
    }
    return false;
}

// ---- Lines from the order -----------------------------------------------------------------

void tst_ReceiptOfGoods::orderFillsLinesAndSpreadsCosts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Line>("expected");
    // The expense sheets cost 3 by value (250 in all) and 15 by weight per
    // box (1, 20 and 9 of 30): biscuits 0.5184 + 0.5, cola 1.44 + 10,
    // rice 1.0416 + 4.5.
    QTest::newRow("biscuits: 2 boxes of 12 at 24 less 10 %") << "102" << Line{"24", "43.2", "1.02", "44.22"};
    QTest::newRow("cola: 10 boxes of 6 at 12") << "101" << Line{"60", "120", "11.44", "131.44"};
    QTest::newRow("rice: 5 units at 17.36") << "104" << Line{"5", "86.8", "5.54", "92.34"};
}

void tst_ReceiptOfGoods::orderFillsLinesAndSpreadsCosts()
{
    QFETCH(QString, item);
    QFETCH(Line, expected);
    QVERIFY(startReceipt(QStringLiteral("R-70-") + item));
    QVERIFY(pickOrder("70"));
    QCOMPARE(lineCount(), 3);
    const int row = rowOfItem(item);
    QVERIFY2(row >= 0, qPrintable(item));
    QCOMPARE(cell(row, quantityColumn), expected.quantity);
    QCOMPARE(cell(row, amountColumn), expected.amount);
    QCOMPARE(cell(row, extraCostColumn), expected.extraCost);
    QCOMPARE(cell(row, costColumn), expected.cost);
    QCOMPARE(cell(row, taxColumn), QString("0"));
    // The totals row closes the grid with the order's worth and the costs.
    QCOMPARE(cell(totalsRow(), itemColumn), QString("TOTALES :"));
    QCOMPARE(cell(totalsRow(), extraCostColumn), QString("18"));
    QCOMPARE(cell(totalsRow(), amountColumn), QString("250"));
    QCOMPARE(cell(totalsRow(), costColumn), QString("268"));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("250"));
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("250"));
    if (item == QLatin1String("101")) {
        _receipt->resize(1100, 600);
        QVERIFY(ScreenshotTestSupport::save(_receipt, QStringLiteral("FormReceiptOfGoodsExtraCosts.png")));
    }
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->currentValue(), QString("7"));
    QCOMPARE(field<DKForeignTextField>("xftWarehouse")->currentValue(), QString("1"));
    // The sheets of the order, once each; the annulled one not; what they
    // posted to the goods in transit.
    QStringList sheets = _lines->processRequestExec("PayrollExpenses", QVariant()).toStringList();
    sheets.sort();
    QCOMPARE(sheets, QStringList({"80", "81"}));
    QCOMPARE(_lines->processRequestExec("TransitAmount", QVariant()).toString().toDouble(), 18.0);
    if (item != QLatin1String("104"))
        return;
    // The receipt is saved with its three lines.
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptsOf(QStringLiteral("R-70-104")), QString("70|250|250|0|3"));
    QCOMPARE(_session->rows("SELECT fldQuantity, fldExtraCost, fldTotalCost FROM pchReceiptOfGoodsDetail "
                            "WHERE codItem = 101"),
             QStringList({"60|11.44|131.44"}));
}

void tst_ReceiptOfGoods::orderLinePricedPerMinimumUnit_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("netPrice");
    // 2 boxes of 12 biscuits at 24 with 10 % off the line and 5 % off the
    // order: functional discounts lower the amount and the unit price,
    // promotional ones neither.
    QTest::newRow("functional discounts") << "71" << "40.8" << "1.7";
    QTest::newRow("promotional discounts") << "72" << "48" << "2";
}

void tst_ReceiptOfGoods::orderLinePricedPerMinimumUnit()
{
    QFETCH(QString, order);
    QFETCH(QString, amount);
    QFETCH(QString, netPrice);
    QVERIFY(startReceipt(QStringLiteral("R-") + order, QStringLiteral("3")));
    QVERIFY(pickOrder(order));
    QCOMPARE(lineCount(), 1);
    QCOMPARE(cell(0, quantityColumn), QString("24"));
    QCOMPARE(cell(0, quantityColumn, orderedQuantityRole), QString("2"));
    QCOMPARE(cell(0, quantityColumn, coefficientRole), QString("12"));
    QCOMPARE(cell(0, amountColumn), amount);
    QCOMPARE(cell(0, unitCostColumn, netPriceRole), netPrice);
    // A document with retentions bears no VAT: the unit cost is the price.
    QCOMPARE(cell(0, taxColumn), QString("0"));
    QCOMPARE(cell(0, unitCostColumn), netPrice);
}

void tst_ReceiptOfGoods::adjustmentAndRetentions()
{
    QVERIFY(startReceipt(QStringLiteral("R-73"), QStringLiteral("3")));
    QVERIFY(pickOrder("73"));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("1000"));
    auto* adjustment = field<QLineEdit>("ledAdjustment");
    adjustment->setText(QStringLiteral("10"));
    emit adjustment->editingFinished();
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("1010"));
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("1010"));
    QCOMPARE(_receipt->processRequestExec("GrossTotal", QVariant()).toString(), QString("1000"));
    // 1.5 % of the gross total without the adjustment; the percent as the
    // retention type holds it.
    takeRetention(QStringLiteral("1"));
    QCOMPARE(field<QLineEdit>("xrfRetentions")->text(), QString("15"));
    const QVariantMap byAccount = _lines->processRequestExec("Retentions", QVariant()).toMap();
    QCOMPARE(byAccount.keys(), QStringList({"2101"}));
    QCOMPARE(byAccount.value("2101").toString(), QString("15"));
    const QVariantMap detail = _lines->processRequestExec("RetentionsDetail", QVariant()).toMap();
    QCOMPARE(detail.keys(), QStringList({"0"}));
    QCOMPARE(detail.value("0").toString(), QString("1|1.50|15"));
    _receipt->resize(1100, 600);
    QVERIFY(ScreenshotTestSupport::save(_receipt, QStringLiteral("FormReceiptOfGoodsRetentions.png")));
    _session->takeSentRequests();
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptsOf(QStringLiteral("R-73")), QString("73|1010|1010|15|1"));
    // On credit, with retentions: the payable owes the gross less the
    // retentions, its line carries the gross, and the retention record
    // names the payable and its line inserted just before it.
    const QStringList writes = writesOfTheSave();
    QCOMPARE(writes.mid(0, 5), QStringList({"Insert pchReceiptOfGoods", "Insert payAccountsPayable",
                                            "Insert payAccountsPayableDetail", "Insert txsRetentionDetail",
                                            "Insert invItemMovement"}));
    QVERIFY(!writes.contains("Insert txsPurchasesLedger") && !writes.contains("Insert payPayment"));
    const QString receipt = receiptKey(QStringLiteral("R-73"));
    const QStringList link = _session->rows(QStringLiteral("SELECT codAccountPayable, codAccountEntry FROM "
                                                           "pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
                                                .arg(receipt))
                                 .join(',')
                                 .split('|');
    QCOMPARE(link.size(), 2);
    QCOMPARE(_session->rows(QStringLiteral("SELECT p.fldTotal + 0, p.fldBalance + 0, p.fldIsPayed, d.fldAmount + 0, "
                                           "r.codRetentionType, r.fldPercent + 0, r.fldAmount + 0 FROM "
                                           "payAccountsPayable p JOIN payAccountsPayableDetail d ON "
                                           "d.codAccountsPayable = p.pkyAccountsPayable JOIN txsRetentionDetail r ON "
                                           "r.codAccountsPayable = p.pkyAccountsPayable AND "
                                           "r.codAccountsPayableDetail = d.pkyAccountsPayableDetail WHERE "
                                           "p.pkyAccountsPayable = %1")
                                .arg(link.at(0))),
             QStringList({"995|995|0|1010|1|1.5|15"}));
    // The goods at 1000 and the adjustment of 10 against the retention and
    // the payable.
    QCOMPARE(entry(link.at(1)),
             QString("1|ROG--R-73|FormReceiptOfGoods|%1|1;1104|1000|0;2101|0|15;2101|0|995;5202|10|0").arg(receipt));
}

// ---- Look-ups -----------------------------------------------------------------------------

void tst_ReceiptOfGoods::lookUpAnswers_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("label");
    QTest::newRow("an open order") << "xftPurchaseOrder" << "77" << true << "OC-77";
    QTest::newRow("an order a receipt used") << "xftPurchaseOrder" << "75" << false << "Orden usada";
    QTest::newRow("an annulled order") << "xftPurchaseOrder" << "76" << false << "Orden anulada";
    QTest::newRow("an order that does not exist") << "xftPurchaseOrder" << "99" << false
                                                  << DKForeignTextField::notFoundText();
    QTest::newRow("an open early payment") << "xftEarlyPayment" << "40" << true << "2020-06-01";
    QTest::newRow("an early payment paid") << "xftEarlyPayment" << "41" << false << "Anticipo pagado";
    QTest::newRow("an early payment of nobody") << "xftEarlyPayment" << "42" << false << "No válido";
    QTest::newRow("the user's petty-cash box") << "xftPettyCash" << "1" << true << "Caja Compras";
    QTest::newRow("another user's box") << "xftPettyCash" << "2" << false << DKForeignTextField::invalidText();
}

void tst_ReceiptOfGoods::lookUpAnswers()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, key);
    QFETCH(bool, valid);
    QFETCH(QString, label);
    QVERIFY(startReceipt(QStringLiteral("R-lookup")));
    QCOMPARE(NKFormTestSession::typeKey(_receipt, fieldName, key), valid);
    QCOMPARE(field<DKForeignTextField>(qPrintable(fieldName))->labelText(), label);
    // The order and the early payment are asked whole, whatever the field
    // asks for its label.
    if (fieldName != QLatin1String("xftPettyCash"))
        QVERIFY(_session->takeSentRequests().join(QString()).contains("<Role>Complete</Role>"));
}

// ---- Checks of the save -------------------------------------------------------------------

void tst_ReceiptOfGoods::checksRefuseTheSave_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("retention");
    QTest::addColumn<QString>("adjustment");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("dated tomorrow, the question cancelled")
        << "77" << QString() << 1 << QString() << QString() << "0.00" << QString();
    QTest::newRow("an expense sheet of the order dated later")
        << "74" << QString() << 0 << QString() << QString() << "0.00"
        << "Se encontró al menos una planilla cuya fecha es mayor a la fecha en la cual se desea hacer la "
           "recepción.\nCódigos: '84'";
    QTest::newRow("retentions of nothing") << "73" << "3" << 0 << QString() << QString() << "0"
                                           << "Las retenciones no pueden ser igual a cero";
    QTest::newRow("no adjustment") << "73" << "3" << 0 << QString() << "1" << ""
                                   << "El ajuste debe tener un valor numérico";
    QTest::newRow("paid from a box with 99.99 of 100")
        << "77" << QString() << 0 << "1" << QString() << "0.00"
        << "La caja chica seleccionada solo tiene como saldo : 99.99";
    // Goods that owe nothing, or less than nothing, would come in with no
    // payable and no entry and leave their order open to be received again.
    const QString notPositive = QStringLiteral("El total neto de la recepción debe ser mayor que 0: revise las "
                                               "cantidades, el ajuste y el tipo de cambio. No se grabó nada.");
    QTest::newRow("rice given for nothing") << "91" << "2" << 0 << QString() << QString() << "0.00" << notPositive;
    QTest::newRow("an adjustment of -1000 on 1000")
        << "73" << "3" << 0 << QString() << "1" << "-1000" << notPositive;
    QTest::newRow("an adjustment of -1200 on 1000")
        << "73" << "3" << 0 << QString() << "1" << "-1200" << notPositive;
}

void tst_ReceiptOfGoods::checksRefuseTheSave()
{
    QFETCH(QString, order);
    QFETCH(QString, documentType);
    QFETCH(int, daysAhead);
    QFETCH(QString, box);
    QFETCH(QString, retention);
    QFETCH(QString, adjustment);
    QFETCH(QString, refusal);
    const QString number = QStringLiteral("R-refused-%1").arg(order);
    QVERIFY(startReceipt(number, documentType));
    QVERIFY(pickOrder(order));
    if (!retention.isEmpty())
        takeRetention(retention);
    auto* adjustmentField = field<QLineEdit>("ledAdjustment");
    adjustmentField->setText(adjustment);
    emit adjustmentField->editingFinished();
    field<QDateEdit>("xdfDate")->setDate(QDate::currentDate().addDays(daysAhead));
    if (!box.isEmpty()) {
        auto* cash = field<QCheckBox>("xbfIsCash");
        QVERIFY(!cash->isHidden());
        QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
        QVERIFY(!field<DKForeignTextField>("xftPettyCash")->isHidden());
        QVERIFY(NKFormTestSession::typeKey(_receipt, "xftPettyCash", box));
    }
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Cancel);
    QVERIFY(NKTestButtons::pressAccept(_receipt));
    QVERIFY(NKFormTestSession::acceptEnabled(_receipt));
    QCOMPARE(receiptsOf(number), QString());
    if (refusal.isEmpty()) {
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text,
                 QString("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
    } else {
        QVERIFY2(refusedWith(refusal), qPrintable((_session->logTexts(NKComponentBase::ErrorMessage)
                                                     + _session->logTexts(NKComponentBase::WarningMessage))
                                                        .join('\n')));
    }
}

// Held by the balance check, the receipt goes through once the box holds
// the gross total: Accept pressed again, as the user left it.
void tst_ReceiptOfGoods::balanceRaisedLetsTheSaveThrough()
{
    QVERIFY(startReceipt(QStringLiteral("R-cash")));
    QVERIFY(pickOrder("77"));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("100"));
    auto* cash = field<QCheckBox>("xbfIsCash");
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    QVERIFY(NKFormTestSession::typeKey(_receipt, "xftPettyCash", "1"));
    QVERIFY(NKTestButtons::pressAccept(_receipt));
    QVERIFY(refusedWith("La caja chica seleccionada solo tiene como saldo : 99.99"));
    QCOMPARE(receiptsOf(QStringLiteral("R-cash")), QString());
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 100 WHERE pkyPettyCashDetail = 1");
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptsOf(QStringLiteral("R-cash")), QString("77|100|100|0|1"));
}

// The server refuses the lines once; Accept pressed again sends the
// receipt and its line once, as the user left them.
void tst_ReceiptOfGoods::refusedSaveLandsOnceOnAcceptAgain()
{
    QVERIFY(startReceipt(QStringLiteral("R-retry")));
    QVERIFY(pickOrder("77"));
    QVERIFY(_session->refuseOnce(QStringLiteral("pchReceiptOfGoodsDetail"), NKTestServerSession::Insert));
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptsOf(QStringLiteral("R-retry")), QString());
    QVERIFY(NKFormTestSession::acceptEnabled(_receipt));
    QCOMPARE(lineCount(), 1);
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptsOf(QStringLiteral("R-retry")), QString("77|100|100|0|1"));
}

// The invoice a receipt holds for the user to type lies in the receipt's
// period: dated in another open month, the ledger neither closes its
// window nor lets Accept take it, and says why; dated back, Accept stores
// the receipt with it once. Its cancel button drops it, and the save with
// it: the next Accept fills it anew.
void tst_ReceiptOfGoods::heldInvoiceKeepsToTheReceiptsPeriod()
{
    const QStringList before =
        configure({QStringLiteral("FormTaxesConfig:fldVATPercent=13"), QStringLiteral("FormTaxesConfig:codVATAccount=1107")});
    const auto restore = qScopeGuard([this, &before] {
        configure(before);
        _session->host().setShowingComponents(false);
    });
    const QString otherPeriod = QStringLiteral("Periodo de la factura es distinto al del registro que la generó");
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    QVERIFY(ledger);
    auto* date = ledger->findChild<QDateEdit*>("xdfDate");
    auto* cancel = ledger->findChild<QPushButton*>("pbtCancel");
    auto* number = ledger->findChild<QLineEdit*>("xrfNumber");
    QVERIFY(date && cancel && number);
    QVERIFY(startReceipt(QStringLiteral("R-period"), QStringLiteral("1")));
    QVERIFY(pickOrder("90"));
    _session->host().setShowingComponents(true);

    QVERIFY(NKTestButtons::pressAccept(_receipt));
    QTRY_VERIFY(ledger->isVisible());
    QVERIFY(cancel->isVisible());
    typeInvoice(*ledger, QString());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!ledger->isVisible());
    QCOMPARE(receiptKey(QStringLiteral("R-period")), QString());
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_receipt));

    QVERIFY(NKTestButtons::pressAccept(_receipt));
    QTRY_VERIFY(ledger->isVisible());
    QCOMPARE(number->text(), QString());
    typeInvoice(*ledger, QString());
    date->setDate(QDate(2024, 3, 15));
    _session->clearRecords();
    ledger->close();
    QVERIFY(ledger->isVisible());
    QVERIFY2(refusedWith(otherPeriod), qPrintable(_session->host().logTexts().join('\n')));
    _session->clearRecords();
    QVERIFY(!_session->accept(_receipt));
    QVERIFY2(refusedWith(otherPeriod), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(receiptKey(QStringLiteral("R-period")), QString());

    date->setDate(QDate::currentDate());
    ledger->close();
    QTRY_VERIFY(!ledger->isVisible());
    _session->host().setShowingComponents(false);
    QVERIFY2(_session->accept(_receipt), qPrintable(_session->host().logTexts().join('\n')));
    const QString receipt = receiptKey(QStringLiteral("R-period"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(QStringLiteral("SELECT substr(fldDate, 1, 7) FROM txsPurchasesLedger WHERE "
                                           "fldParentComponent = 'FormReceiptOfGoods' AND cosComponentKey = '%1'")
                                .arg(receipt)),
             QStringList{QDate::currentDate().toString(QStringLiteral("yyyy-MM"))});
}

// Two tills receive order 77: the other one first. This one's save is
// refused whole by the server: no second receipt, payable or stock entry;
// what the user typed stays and Accept comes back.
void tst_ReceiptOfGoods::orderReceivedByAnotherTillIsRefused()
{
    QVERIFY(startReceipt(QStringLiteral("R-77-here")));
    QVERIFY(pickOrder("77"));
    const double stockBefore = stock();
    const QString payables = QStringLiteral("SELECT COUNT(*) FROM payAccountsPayable");
    const QString payablesBefore = _session->rows(payables).value(0);
    QVERIFY(NKOtherTill::run(*_session, QStringLiteral("receive 77")));
    QCOMPARE(receiptsOf(QStringLiteral("R-77-other")), QString("77|100|100|0|1"));
    QCOMPARE(stock(), stockBefore + 5);
    const QString payablesOfTheOther = _session->rows(payables).value(0);

    _session->clearRecords();
    QVERIFY(_session->accept(_receipt));
    QVERIFY2(refusedWith(QStringLiteral("la orden de compra ya fue recibida o anulada: vuelva a cargarla y elija otra")),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(receiptsOf(QStringLiteral("R-77-here")), QString());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchReceiptOfGoods WHERE codPurchaseOrder = 77 AND sysEnabled <> 0"),
             QStringList{"1"});
    QCOMPARE(stock(), stockBefore + 5);
    QCOMPARE(_session->rows(payables).value(0), payablesOfTheOther);
    QVERIFY(payablesBefore.toInt() <= payablesOfTheOther.toInt());
    QVERIFY(NKFormTestSession::acceptEnabled(_receipt));
    QCOMPARE(field<QLineEdit>("xrfNumber")->text(), QString("R-77-here"));
    QCOMPARE(lineCount(), 1);
}

bool tst_ReceiptOfGoods::actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    _session = session();
    QString error;
    if (!_session->join(port, database, &error) || !openForms()) {
        qWarning() << "The other till did not start:" << error;
        return false;
    }
    const QString order = task.section(QLatin1Char(' '), 1);
    const QString number = QStringLiteral("R-%1-other").arg(order);
    return startReceipt(number) && pickOrder(order) && _session->accept(_receipt)
        && !receiptsOf(number).isEmpty();
}

void tst_ReceiptOfGoods::zeroQuantityLinesAreCleaned()
{
    QVERIFY(startReceipt(QStringLiteral("R-zero")));
    QVERIFY(pickOrder("70"));
    QStandardItemModel* model = _lines->componentObjectModel();
    const QStringList zeros{"0", "0.00", " 0 "};
    for (int row = 0; row < zeros.size(); ++row)
        model->item(row, quantityColumn)->setData(zeros.at(row), NKItemRoles::ValueRole);
    QCOMPARE(lineCount(), 3);
    _lines->processRequestExec("CleanZeroRows", QVariant());
    QCOMPARE(lineCount(), 0);
    QCOMPARE(cell(totalsRow(), itemColumn), QString("TOTALES :"));
}

// 50 spread by value and 10 by value into the tax over lines worth 30 and
// 70: 15 and 35 of cost, 3 and 7 of tax. A quantity typed again spreads
// anew from the lines' own tax: the shares are not added a second time.
void tst_ReceiptOfGoods::costIntoTheTaxIsTakenOnce()
{
    QVERIFY(startReceipt(QStringLiteral("R-79")));
    QVERIFY(pickOrder("79"));
    const int rice = rowOfItem("104");
    const int cola = rowOfItem("101");
    QVERIFY(rice >= 0 && cola >= 0);
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(cell(rice, extraCostColumn), QString("15"));
        QCOMPARE(cell(cola, extraCostColumn), QString("35"));
        QCOMPARE(cell(rice, taxColumn), QString("3"));
        QCOMPARE(cell(cola, taxColumn), QString("7"));
        QCOMPARE(cell(totalsRow(), taxColumn), QString("10"));
        QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("100"));
        QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("90"));
        // The rice's quantity typed again.
        QStandardItem* quantity = _lines->componentObjectModel()->item(rice, quantityColumn);
        quantity->setData(QStringLiteral("3"), NKItemRoles::ValueRole);
        quantity->setData(QStringLiteral("3"), Qt::DisplayRole);
    }
}

// Annulling a stored receipt annuls, in one request, the payable, the
// cash movement and the stock entry its links name and the invoices naming
// it in the purchases ledger, gives the box its cash and the warehouse its
// stock back and opens the order again; another payable of the supplier,
// open in its own window, stays as it is.
void tst_ReceiptOfGoods::annulmentReversesItsOwnDocuments()
{
    for (const char* name : {"FormItemMovementConsolidated", "FormItemMovement", "FormPettyCashMovement"})
        QVERIFY2(_session->open(name), name);
    NKComponentBase* payables = _session->open("FormAccountsPayable");
    QVERIFY(payables);
    QVERIFY(NKFormTestSession::edit(payables, "953"));
    QVERIFY(NKFormTestSession::edit(_receipt, "95"));
    QTRY_COMPARE(lineCount(), 1);
    QVERIFY(NKFormTestSession::annulEnabled(_receipt));
    // Receipts saved before brought goods of their own.
    const double stockBefore = stock();
    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_receipt));
    QStringList annulments;
    for (const QString& request : _session->takeSentRequests()) {
        if (request.contains("RuradaDBChangeModifiers"))
            annulments << request;
    }
    QCOMPARE(annulments.size(), 1);
    const auto enabled = [this](const QString& table, const QString& key) {
        return _session->rows(QStringLiteral("SELECT sysEnabled FROM %1 WHERE pky%2 = %3")
                                  .arg(table, table.mid(3), key))
            .join(QLatin1Char(','));
    };
    QCOMPARE(enabled("pchReceiptOfGoods", "95"), QString("0"));
    QCOMPARE(enabled("payAccountsPayable", "951"), QString("0"));
    QCOMPARE(enabled("payAccountsPayable", "953"), QString("1"));
    QCOMPARE(enabled("ptcPettyCashMovement", "952"), QString("0"));
    QCOMPARE(enabled("invItemMovement", "950"), QString("0"));
    QCOMPARE(_session->rows("SELECT pkyPurchasesLedger, sysEnabled FROM txsPurchasesLedger "
                            "WHERE pkyPurchasesLedger BETWEEN 960 AND 962 ORDER BY 1"),
             QStringList({"960|0", "961|0", "962|1"}));
    QCOMPARE(_session->rows("SELECT codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = 78"), QStringList({"1"}));
    // The five boxes it brought leave the warehouse again.
    QCOMPARE(stock(), stockBefore - 5);
    QCOMPARE(_session->rows("SELECT fldBalance FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"199.99"}));
    // Annulled, it is not annulled again.
    QVERIFY(!_receipt->enableDisableValidation(true, false));
}

// ---- The save with the documents it generates ----------------------------------------------

void tst_ReceiptOfGoods::payInCash(const QString& box)
{
    auto* cash = field<QCheckBox>("xbfIsCash");
    QVERIFY(!cash->isHidden());
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(5, cash->height() / 2));
    QVERIFY(NKFormTestSession::typeKey(_receipt, "xftPettyCash", box));
}

QStringList tst_ReceiptOfGoods::writesOfTheSave()
{
    return _session->writesOfLastSave(QStringLiteral("pchReceiptOfGoods"));
}

double tst_ReceiptOfGoods::stock()
{
    return _session->rows("SELECT fldQuantity + 0 FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND codItem = 104")
        .value(0, QStringLiteral("0"))
        .toDouble();
}

QString tst_ReceiptOfGoods::receiptKey(const QString& number)
{
    return _session->rows(QStringLiteral("SELECT pkyReceiptOfGoods FROM pchReceiptOfGoods WHERE fldNumber = '%1'")
                              .arg(number))
        .join(QLatin1Char(','));
}

QString tst_ReceiptOfGoods::entry(const QString& key)
{
    const QStringList head = _session->rows(
        QStringLiteral("SELECT codType, fldDocumentNumber, fldParentComponent, cosComponentKey, sysEnabled FROM "
                       "actAccountEntry WHERE pkyAccountEntry = %1")
            .arg(key.isEmpty() ? QStringLiteral("-1") : key));
    const QStringList lines = _session->rows(
        QStringLiteral("SELECT codAccount, fldDebit + 0, fldCredit + 0 FROM actAccountEntryDetail WHERE codAccountEntry "
                       "= %1 ORDER BY codAccount, fldCredit, fldDebit")
            .arg(key.isEmpty() ? QStringLiteral("-1") : key));
    return (head + lines).join(QLatin1Char(';'));
}

// A receipt of an invoice paid from the user's box: one request carries,
// in order, the receipt, the invoice of the purchases ledger, the payable
// paid at once, the stock entry, the receipt's entry and the receipt's link
// to it, the order used, the cash leaving the box with the box's balance,
// the payment with its line and the movement's link to it, the payment's
// entry and the payment's link to that one, then the lines and the links
// of the documents (the stock and the entries' numbering follow their own
// records). Each link lands on its own entry.
void tst_ReceiptOfGoods::cashReceiptSavesItsDocumentsInOneRequest()
{
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 150 WHERE pkyPettyCashDetail = 1");
    QVERIFY(startReceipt(QStringLiteral("R-cash-1"), QStringLiteral("1")));
    QVERIFY(pickOrder("77"));
    payInCash("1");
    // The invoice goes to the purchases ledger, which shows it: the user
    // types the supplier's invoice number, authorization and control code
    // there.
    _session->host().setShowingComponents(true);
    QVERIFY(NKTestButtons::pressAccept(_receipt));
    QCOMPARE(receiptKey(QStringLiteral("R-cash-1")), QString());
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    QVERIFY(ledger);
    QTRY_VERIFY(ledger->isVisible());
    QVERIFY(_session->logTexts(NKComponentBase::ErrorMessage).join('\n').contains("Libro de Compras"));
    QCOMPARE(ledger->findChild<QLineEdit*>("xrfGrossTotal")->text(), QString("100"));
    const QList<QPair<QString, QString>> typed{
        {"xrfNumber", "4411"}, {"xrfAuthorization", "7904006306693"}, {"xrfControlCode", "7B-0F-A1-C3"}};
    for (const auto& field : typed) {
        auto* edit = ledger->findChild<QLineEdit*>(field.first);
        QVERIFY(edit);
        edit->setText(field.second);
        emit edit->editingFinished();
    }
    ledger->window()->resize(900, 600);
    QVERIFY(ScreenshotTestSupport::save(ledger->window(), QStringLiteral("FormReceiptOfGoodsLedgerReviewed.png")));
    ledger->hide();
    _session->host().setShowingComponents(false);
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_receipt), qPrintable(_session->host().logTexts().join('\n')));
    const QString receipt = receiptKey(QStringLiteral("R-cash-1"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(writesOfTheSave(),
             QStringList({"Insert pchReceiptOfGoods", "Insert txsPurchasesLedger", "Insert payAccountsPayable",
                          "Insert payAccountsPayableDetail", "Insert invItemMovement", "Insert invItemMovementDetail",
                          "Update invItemMovementConsolidated", "Insert actAccountEntry", "Update actFiscalMonth",
                          "Insert actAccountEntryDetail", "Update pchReceiptOfGoods", "Update pchPurchaseOrder",
                          "Insert ptcPettyCashMovement", "Update ptcPettyCashDetail", "Insert payPayment",
                          "Insert payPaymentDetail", "Update ptcPettyCashMovement", "Insert actAccountEntry",
                          "Update actFiscalMonth", "Insert actAccountEntryDetail", "Update payPayment",
                          "Insert pchReceiptOfGoodsDetail", "Update pchReceiptOfGoods"}));
    const QStringList links = _session->rows(
        QStringLiteral("SELECT codAccountEntry, codAccountPayable, codItemMovement, codPettyCashMovement FROM "
                       "pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
            .arg(receipt));
    QCOMPARE(links.size(), 1);
    const QStringList link = links.first().split('|');
    // The receipt's own entry: the goods against the payable.
    QCOMPARE(entry(link.at(0)), QString("1|ROG--R-cash-1|FormReceiptOfGoods|%1|1;1104|100|0;2101|0|100").arg(receipt));
    // The payment, from the box, with its entry: the payable against the box.
    const QStringList payments = _session->rows(
        QStringLiteral("SELECT pkyPayment, fldDocumentNumber, codRoute, codClient, codAccountEntry, "
                       "codPettyCashMovement, fldParentComponent, cosComponentKey FROM payPayment WHERE "
                       "fldDocumentNumber = 'ROG--R-cash-1'"));
    QCOMPARE(payments.size(), 1);
    const QStringList payment = payments.first().split('|');
    QCOMPARE(payment.mid(1, 3), QStringList({"ROG--R-cash-1", "1", "7"}));
    QCOMPARE(payment.mid(5), QStringList({link.at(3), "FormReceiptOfGoods", receipt}));
    QCOMPARE(entry(payment.at(4)), QString("2|PAY--|FormPayment|%1|1;1101|0|100;2101|100|0").arg(payment.at(0)));
    QCOMPARE(_session->rows(QStringLiteral("SELECT codPayment, codAccountsPayable, fldTotal + 0 FROM payPaymentDetail "
                                           "WHERE codPayment = %1")
                                .arg(payment.at(0))),
             QStringList({QStringLiteral("%1|%2|100").arg(payment.at(0), link.at(1))}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldTotal + 0, fldBalance + 0, fldIsPayed, fldDocumentNumber FROM "
                                           "payAccountsPayable WHERE pkyAccountsPayable = %1")
                                .arg(link.at(1))),
             QStringList({"100|0|1|ROG--R-cash-1"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT codPettyCash, codType, fldTotal + 0, cosComponentKey FROM "
                                           "ptcPettyCashMovement WHERE pkyPettyCashMovement = %1")
                                .arg(link.at(3))),
             QStringList({QStringLiteral("1|2|100|%1").arg(payment.at(0))}));
    // The box lowered once, the order used, the goods in the warehouse at cost.
    QCOMPARE(_session->rows("SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"50"}));
    QCOMPARE(_session->rows("SELECT codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = 77"), QStringList({"2"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT codItem, fldQuantity + 0, fldUnitCost + 0 FROM invItemMovementDetail "
                                           "WHERE codItemMovement = %1")
                                .arg(link.at(2))),
             QStringList({"104|5|20"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldNumber, fldGrossTotal + 0 FROM txsPurchasesLedger WHERE "
                                           "cosComponentKey = '%1'")
                                .arg(receipt)),
             QStringList({"4411|100"}));
    _receipt->resize(1100, 600);
    QVERIFY(ScreenshotTestSupport::save(_receipt, QStringLiteral("FormReceiptOfGoodsPaidInCash.png")));
}

// The server refuses the payment once. The user mends the payment's entry
// the form still shows and presses Accept again: every record lands once,
// the receipt's entry as it was taken and the payment's with the mend, each
// link on its own entry, the box lowered once.
void tst_ReceiptOfGoods::refusedCashSaveLandsOnceWithTheMendedEntry()
{
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 150 WHERE pkyPettyCashDetail = 1");
    QVERIFY(startReceipt(QStringLiteral("R-cash-2"), QStringLiteral("2")));
    QVERIFY(pickOrder("77"));
    payInCash("1");
    QVERIFY(_session->refuseOnce(QStringLiteral("payPayment"), NKTestServerSession::Insert));
    QVERIFY(_session->accept(_receipt));
    QCOMPARE(receiptKey(QStringLiteral("R-cash-2")), QString());
    QVERIFY(NKFormTestSession::acceptEnabled(_receipt));
    auto* description = _session->form("FormAccountEntry")->findChild<DKTextField*>("xtfDescription");
    QVERIFY(description);
    QVERIFY2(description->toPlainText().startsWith("Generado automáticamente por la CxP nro : R-cash-2"),
             qPrintable(description->toPlainText()));
    description->setPlainText(QStringLiteral("Pago en efectivo revisado"));
    QVERIFY(_session->accept(_receipt));
    const QString receipt = receiptKey(QStringLiteral("R-cash-2"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    const QString receiptEntry =
        _session->rows(QStringLiteral("SELECT codAccountEntry FROM pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
                           .arg(receipt))
            .join(',');
    QCOMPARE(entry(receiptEntry), QString("1|ROG--R-cash-2|FormReceiptOfGoods|%1|1;1104|100|0;2101|0|100").arg(receipt));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE fldDocumentNumber = 'ROG--R-cash-2'"),
             QStringList({"1"}));
    const QStringList payment =
        _session->rows("SELECT pkyPayment, codAccountEntry FROM payPayment WHERE fldDocumentNumber = 'ROG--R-cash-2'")
            .join(',')
            .split('|');
    QCOMPARE(payment.size(), 2);
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '%1' AND "
                                           "fldParentComponent = 'FormPayment'")
                                .arg(payment.at(0))),
             QStringList({"1"}));
    QCOMPARE(entry(payment.at(1)), QString("2|PAY--|FormPayment|%1|1;1101|0|100;2101|100|0").arg(payment.at(0)));
    QCOMPARE(_session->rows(QStringLiteral("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = %1")
                                .arg(payment.at(1))),
             QStringList({"Pago en efectivo revisado"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'ROG--R-cash-2'"),
             QStringList({"1"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM ptcPettyCashMovement WHERE cosComponentKey = '%1'")
                                .arg(payment.at(0))),
             QStringList({"1"}));
    QCOMPARE(_session->rows("SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"50"}));
}

// A receipt paid in cash saved here is annulled: the payable, the cash
// movement and the stock entry its links name, its entry, and the payment
// with its entry that name the receipt as their origin are annulled in one
// request; the box has its cash back, the warehouse gives the goods back
// and the order is open again. A payment of the payable made elsewhere
// holds the annulment while it is in force.
void tst_ReceiptOfGoods::receiptSavedHereIsAnnulledWithItsDocuments()
{
    for (const char* name : {"FormItemMovementConsolidated", "FormItemMovement", "FormPettyCashMovement"})
        QVERIFY2(_session->open(name), name);
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 150 WHERE pkyPettyCashDetail = 1");
    const double stockBefore = stock();
    QVERIFY(startReceipt(QStringLiteral("R-annulled"), QStringLiteral("2")));
    QVERIFY(pickOrder("77"));
    payInCash("1");
    QVERIFY(_session->accept(_receipt));
    const QString receipt = receiptKey(QStringLiteral("R-annulled"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"50"}));
    const QStringList link = _session->rows(QStringLiteral("SELECT codAccountPayable, codItemMovement, "
                                                           "codPettyCashMovement, codAccountEntry FROM "
                                                           "pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
                                                .arg(receipt))
                                 .join(',')
                                 .split('|');
    QCOMPARE(link.size(), 4);
    const QStringList payments =
        _session->rows("SELECT pkyPayment, codAccountEntry FROM payPayment WHERE fldDocumentNumber = 'ROG--R-annulled'");
    QCOMPARE(payments.size(), 1);
    const QStringList payment = payments.first().split('|');
    QCOMPARE(stock(), stockBefore + 5);
    // A payment the user made later from the payments window holds the
    // annulment: only the receipt's own payment is the receipt's to reverse.
    _session->rows(QStringLiteral("INSERT INTO payPayment (pkyPayment, fldDocumentNumber, fldDate, codRoute, "
                                  "codClient, codCurrency, codExchangeRate, fldParentComponent, cosComponentKey, "
                                  "txtDescription, sysEnabled) VALUES (990, 'PAG-990', date('now'), 1, 4, 1, 1, "
                                  "'FormPayment', '990', '', 1)"));
    _session->rows(QStringLiteral("INSERT INTO payPaymentDetail (pkyPaymentDetail, codPayment, codAccountsPayable, "
                                  "fldTotal) VALUES (990, 990, %1, 1)")
                       .arg(link.at(0)));
    QVERIFY(NKFormTestSession::edit(_receipt, receipt));
    QTRY_COMPARE(lineCount(), 1);
    _session->takeSentRequests();
    QVERIFY(!_session->pressAnnulAgreeing(_receipt));
    QVERIFY(refusedWith(QStringLiteral("La cuenta x pagar ya tiene pagos realizados. No es posible anular!")));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysEnabled FROM pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
                                .arg(receipt)),
             QStringList({"1"}));
    // Once that payment is annulled, the receipt annuls its own documents.
    _session->rows(QStringLiteral("UPDATE payPayment SET sysEnabled = 0 WHERE pkyPayment = 990"));
    QVERIFY(NKFormTestSession::edit(_receipt, receipt));
    QTRY_COMPARE(lineCount(), 1);
    QVERIFY(NKFormTestSession::annulEnabled(_receipt));
    _session->takeSentRequests();
    QVERIFY(_session->pressAnnulAgreeing(_receipt));
    QCOMPARE(_session->takeSentRequests().filter("RuradaDBChangeModifiers").size(), 1);
    const auto enabled = [this](const QString& table, const QString& key) {
        return _session->rows(QStringLiteral("SELECT sysEnabled FROM %1 WHERE pky%2 = %3")
                                  .arg(table, table.mid(3), key))
            .join(QLatin1Char(','));
    };
    QCOMPARE(enabled("pchReceiptOfGoods", receipt), QString("0"));
    QCOMPARE(enabled("payAccountsPayable", link.at(0)), QString("0"));
    QCOMPARE(enabled("invItemMovement", link.at(1)), QString("0"));
    QCOMPARE(enabled("ptcPettyCashMovement", link.at(2)), QString("0"));
    QCOMPARE(enabled("actAccountEntry", link.at(3)), QString("0"));
    QCOMPARE(enabled("payPayment", payment.at(0)), QString("0"));
    QCOMPARE(enabled("actAccountEntry", payment.at(1)), QString("0"));
    QCOMPARE(_session->rows("SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"150"}));
    QCOMPARE(_session->rows("SELECT codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = 77"), QStringList({"1"}));
    QCOMPARE(stock(), stockBefore);
}

// The order booked its own payable and put the goods in transit: the
// receipt makes no invoice, payable or payment of its own; it brings the
// goods in and moves them from the transit account to the warehouse's,
// and uses the order up.
void tst_ReceiptOfGoods::orderWithItsOwnPayableBooksTheGoodsOutOfTransit()
{
    QVERIFY(startReceipt(QStringLiteral("R-60"), QString()));
    QVERIFY(pickOrder("60"));
    QVERIFY(field<QCheckBox>("xbfIsCash")->isHidden());
    _session->takeSentRequests();
    QVERIFY(_session->accept(_receipt));
    const QString receipt = receiptKey(QStringLiteral("R-60"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList writes = writesOfTheSave();
    for (const char* table : {"txsPurchasesLedger", "payAccountsPayable", "payPayment", "ptcPettyCashMovement"})
        QVERIFY2(!writes.contains(QStringLiteral("Insert %1").arg(QLatin1String(table))), table);
    const QStringList link = _session->rows(QStringLiteral("SELECT codAccountEntry, codItemMovement, "
                                                           "COALESCE(codAccountPayable, '') FROM pchReceiptOfGoods "
                                                           "WHERE pkyReceiptOfGoods = %1")
                                                .arg(receipt))
                                 .join(',')
                                 .split('|');
    QCOMPARE(link.size(), 3);
    QCOMPARE(link.at(2), QString());
    QCOMPARE(entry(link.at(0)), QString("1|ROG--R-60|FormReceiptOfGoods|%1|1;1104|150|0;1106|0|150").arg(receipt));
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM invItemMovementDetail WHERE codItemMovement = %1")
                                .arg(link.at(1))),
             QStringList({"2"}));
    QCOMPARE(_session->rows("SELECT codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = 60"), QStringList({"2"}));
}

// What a receipt generates is written with the right to add receipts: a
// user who may add neither payments nor box movements pays in cash; one who
// lost the right to add receipts while he keyed one is told so and nothing
// is saved, and given it again, Accept pressed again saves the receipt
// with one payment.
void tst_ReceiptOfGoods::payingInCashNeedsTheRightToAddReceipts()
{
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 150 WHERE pkyPettyCashDetail = 1");
    const QStringList generating{QStringLiteral("FormPayment"), QStringLiteral("FormPettyCashMovement")};
    for (const QString& form : generating)
        _session->host().setAccessList(form, QStringList());
    const auto restore = qScopeGuard([&] { _session->host().grantFullAccess(generating); });
    QVERIFY(startReceipt(QStringLiteral("R-no-right")));
    QVERIFY(pickOrder("77"));
    payInCash("1");
    _session->host().setAccessList(QStringLiteral("FormReceiptOfGoods"), QStringList());
    QVERIFY(NKTestButtons::pressAccept(_receipt));
    _session->host().grantFullAccess({QStringLiteral("FormReceiptOfGoods")});
    QVERIFY(refusedWith("No tiene permiso para añadir recepciones de mercadería"));
    QCOMPARE(receiptKey(QStringLiteral("R-no-right")), QString());
    QVERIFY(NKFormTestSession::acceptEnabled(_receipt));
    QVERIFY(_session->accept(_receipt));
    QVERIFY(!receiptKey(QStringLiteral("R-no-right")).isEmpty());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payPayment WHERE fldDocumentNumber = 'ROG--R-no-right'"),
             QStringList({"1"}));
    QCOMPARE(_session->rows("SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 1"),
             QStringList({"50"}));
}

void tst_ReceiptOfGoods::typeInvoice(NKComponentBase& ledger, const QString& discount)
{
    // The supplier's invoices each have their own number.
    static int invoices = 4500;
    const QList<QPair<QString, QString>> typed{{"xrfNumber", QString::number(++invoices)},
                                               {"xrfAuthorization", "7904006306693"},
                                               {"xrfControlCode", "7B-0F-A1-C3"},
                                               {"xrfDiscount", discount}};
    for (const auto& field : typed) {
        auto* edit = ledger.findChild<QLineEdit*>(field.first);
        QVERIFY(edit);
        if (field.second.isEmpty())
            continue;
        edit->setText(field.second);
        emit edit->editingFinished();
    }
}

void tst_ReceiptOfGoods::balanceOnThePayable()
{
    NKComponentBase* lines = _session->form("FormAccountEntryDetail");
    QVERIFY(lines);
    QStandardItemModel* grid = lines->componentObjectModel();
    TKDouble debits(0.0);
    TKDouble credits(0.0);
    int payable = -1;
    // The last line is the totals line.
    for (int row = 0; row < grid->rowCount() - 1; ++row) {
        debits = debits + NKDecimalText::value(NKGridCell::value(grid->item(row, 3)));
        credits = credits + NKDecimalText::value(NKGridCell::value(grid->item(row, 4)));
        if (NKGridCell::value(grid->item(row, 2)) == QLatin1String("2101"))
            payable = row;
    }
    QVERIFY(payable >= 0);
    const TKDouble owed = NKDecimalText::value(NKGridCell::value(grid->item(payable, 4))) - (credits - debits);
    NKGridCell::set(grid->item(payable, 4), owed.toQString(2));
}

QStringList tst_ReceiptOfGoods::configure(const QStringList& settings)
{
    QStringList before;
    for (const QString& setting : settings) {
        const QString form = setting.section(QLatin1Char(':'), 0, 0);
        const QString column = setting.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        NKComponentBase* config = _session->form(form);
        QStandardItem* cell = config ? config->componentSetModel()->item(0, config->headerFieldsMap(column)) : nullptr;
        if (!cell) {
            qWarning("No configuration of %s", qPrintable(setting));
            continue;
        }
        before.prepend(QStringLiteral("%1:%2=%3").arg(form, column, cell->data(NKItemRoles::ValueRole).toString()));
        cell->setData(setting.section(QLatin1Char('='), 1), NKItemRoles::ValueRole);
    }
    return before;
}

void tst_ReceiptOfGoods::documentsCarryTheirFigures_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("documentType");
    // The receipt's date when not today: it chooses the rates.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("box");
    // The documents the Accepts show the user in turn, each completed as he
    // does: the invoice typed (with the discount), the batches seen, the
    // entry balanced on the payable's line.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<Landed>("landed");
    const QString entryLines = QStringLiteral(
        "SELECT codAccount, fldDebit + 0, fldCredit + 0 FROM actAccountEntryDetail WHERE codAccountEntry = (%1) "
        "AND codAccount IN (%2) ORDER BY codAccount");
    const QString receiptEntry = QStringLiteral("SELECT codAccountEntry FROM pchReceiptOfGoods WHERE "
                                                "pkyReceiptOfGoods = %1");
    const QString taxCredit = QStringLiteral("SELECT fldTaxCredit + 0, fldGrossTotal + 0 FROM txsPurchasesLedger "
                                             "WHERE fldParentComponent = 'FormReceiptOfGoods' AND cosComponentKey = "
                                             "'%1'");
    const QString movement = QStringLiteral("SELECT codItem, fldQuantity + 0 FROM invItemMovementDetail WHERE "
                                            "codItemMovement = (SELECT codItemMovement FROM pchReceiptOfGoods WHERE "
                                            "pkyReceiptOfGoods = %1)");
    const QStringList invoice{QStringLiteral("FormPurchasesLedger")};
    const QStringList taxedAtThirteen{QStringLiteral("FormTaxesConfig:fldVATPercent=13"),
                                      QStringLiteral("FormTaxesConfig:codVATAccount=1107")};
    // 1130 at 13 % in Bolivia: 146.9. (Where the tax is within the price,
    // country 176, a receipt takes no invoice of this type.) It comes
    // right after a receipt saved in the same form: its invoice held, it
    // still makes its own stock entry, not the one saved before.
    QTest::newRow("the tax credit in Bolivia")
        << taxedAtThirteen << "R-credit-1" << "90" << "1" << QDate() << QString() << invoice
        << QString() << Landed{{taxCredit, "146.9|1130"}, {movement, "104|10"}};
    // A discount of 11.30 on the invoice: 9.83 net of the 13 % tax, 1.47
    // of tax. Nothing in the entry takes it off the debit: the user owes
    // the supplier that much less.
    QTest::newRow("the purchase discount")
        << (taxedAtThirteen + QStringList{"FormTaxesConfig:codDebitAccount=2102"}) << "R-discount" << "90" << "1"
        << QDate() << QString() << (invoice + QStringList{"FormAccountEntry"}) << "11.30"
        << Landed{{entryLines.arg(receiptEntry, "2101, 2102, 4102"), "2101|0|1118.7;2102|0|1.47;4102|0|9.83"}};
    // 500 dollars paid from the box on the last day of 2019, when a dollar
    // was 6.9 bolivianos: the payment's entry books 3450 bolivianos on both
    // sides.
    QTest::newRow("paid in dollars")
        << QStringList{"FormInventoryConfig:codInventoryCurrency=2"} << "R-dollars" << "92" << "2"
        << QDate(2019, 12, 31) << "1" << QStringList() << QString()
        << Landed{{entryLines.arg("SELECT codAccountEntry FROM payPayment WHERE fldParentComponent = "
                                  "'FormReceiptOfGoods' AND cosComponentKey = '%1'",
                                  "1101, 2101"),
                   "1101|0|3450;2101|3450|0"},
                  {"SELECT fldBalance + 0 FROM ptcPettyCashDetail WHERE pkyPettyCashDetail = 3", "500"}};
    // Stock kept by batches: the stock entry is shown with its batch lines
    // for the user to choose them before anything is saved.
    QTest::newRow("stock by batches")
        << QStringList{"FormInventoryConfig:fldUseBatches=1"} << "R-batches" << "77" << "2" << QDate()
        << QString() << QStringList{"FormItemMovement"} << QString() << Landed{{movement, "104|5"}};
}

// What a receipt's save generates carries the receipt's figures, as the
// user completes and accepts it.
void tst_ReceiptOfGoods::documentsCarryTheirFigures()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, number);
    QFETCH(QString, order);
    QFETCH(QString, documentType);
    QFETCH(QDate, date);
    QFETCH(QString, box);
    QFETCH(QStringList, shown);
    QFETCH(QString, discount);
    QFETCH(Landed, landed);
    const QStringList before = configure(settings);
    const auto restore = qScopeGuard([this, &before] {
        configure(before);
        _session->host().setShowingComponents(false);
    });
    QVERIFY(startReceipt(number, documentType));
    if (date.isValid()) {
        field<QDateEdit>("xdfDate")->setDate(date);
        auto* rates = field<DKForeignTextField>("xftExchangeRate");
        QTRY_VERIFY(rates->currentValue() == QLatin1String("3") && rates->status() == DKForeignTextField::Valid);
    }
    QVERIFY(pickOrder(order));
    if (!box.isEmpty())
        payInCash(box);
    _session->host().setShowingComponents(true);
    for (const QString& name : shown) {
        QVERIFY(NKTestButtons::pressAccept(_receipt));
        NKComponentBase* document = _session->form(name);
        QVERIFY(document);
        QTRY_VERIFY2(document->isVisible(), qPrintable(name));
        QCOMPARE(receiptKey(number), QString());
        if (name == QLatin1String("FormItemMovement")) {
            NKComponentBase* batches = _session->form("FormItemMovementDetailBatch");
            QVERIFY(batches && batches->isVisible());
        } else if (name == QLatin1String("FormAccountEntry")) {
            balanceOnThePayable();
        } else {
            typeInvoice(*document, discount);
        }
        document->hide();
    }
    _session->host().setShowingComponents(false);
    QVERIFY2(_session->accept(_receipt), qPrintable(_session->host().logTexts().join('\n')));
    const QString receipt = receiptKey(number);
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    for (const auto& query : landed)
        QCOMPARE(_session->rows(query.first.arg(receipt)).join(QLatin1Char(';')), query.second);
}

// A receipt whose goods account needs a project: its entry is held and
// shown for the user to complete the share, and nothing is sent.
// Completed, Accept stores the receipt and its entry with the share once.
void tst_ReceiptOfGoods::entryHeldForItsSharesLandsOnceCompleted()
{
    QVERIFY(NKTestCostCenters::require(*_session, "1104", {"3"}));
    QVERIFY(startReceipt(QStringLiteral("R-shares")));
    QVERIFY(pickOrder("77"));
    QVERIFY(!_session->accept(_receipt));
    QVERIFY2(refusedWith("Falta completar distribución de centros de costo!"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(receiptKey(QStringLiteral("R-shares")), QString());
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_receipt));

    QVERIFY(NKTestCostCenters::complete(*_session, "1104", {{"30", "100"}}));
    QVERIFY2(_session->accept(_receipt), qPrintable(_session->host().logTexts().join('\n')));
    const QString receipt = receiptKey(QStringLiteral("R-shares"));
    QVERIFY2(!receipt.isEmpty(), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE fldDocumentNumber = 'ROG--R-shares'"),
             QStringList({"1"}));
    const QString stored =
        _session->rows(QStringLiteral("SELECT codAccountEntry FROM pchReceiptOfGoods WHERE pkyReceiptOfGoods = %1")
                           .arg(receipt))
            .value(0);
    QCOMPARE(entry(stored), QString("1|ROG--R-shares|FormReceiptOfGoods|%1|1;1104|100|0;2101|0|100").arg(receipt));
    QCOMPARE(NKTestCostCenters::stored(*_session, stored), QStringList({"1104|30|100"}));
}

namespace {

bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    tst_ReceiptOfGoods test;
    return test.actAsTheOtherTill(port, database, task);
}

} // namespace

NK_TEST_MAIN_WITH_OTHER_TILL(tst_ReceiptOfGoods, actAsTheOtherTill)
#include "tst_receiptofgoods.moc"
