#include "DKForeignTextField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKDeskInput.h"
#include "NKDeskWork.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString Buyer = QStringLiteral("comprador");
const QString BuyerPassword = QStringLiteral("Comprador-Clave-1");
const QString PurchasesModule = QStringLiteral("ModulePurchases");
const QString OrderForm = QStringLiteral("FormPurchaseOrder");
const QString OrderLinesForm = QStringLiteral("FormPurchaseOrderDetail");
const QString ReceiptForm = QStringLiteral("FormReceiptOfGoods");
const QString LedgerForm = QStringLiteral("FormPurchasesLedger");
// Importadora Andina, whose catalogue prices the cola at 58; the demo's
// open order from it, of 1170.
const QString Supplier = QStringLiteral("4");
const QString Cola = QStringLiteral("101");
const QString DemoOrder = QStringLiteral("1");
// An invoice whose VAT stays pending: the order's payable and entry go
// with it, no invoice to type; an invoice, typed in the purchases ledger.
const QString PendingInvoice = QStringLiteral("2");
const QString Invoice = QStringLiteral("1");
// Columns of the order's lines.
constexpr int ItemColumn = 2;
constexpr int QuantityColumn = 5;
constexpr int PriceColumn = 6;

} // namespace

// The demo as the run command starts it, every staged plug-in loaded, and a
// buyer logged in: a user of type "Usuario" given every right on the forms
// of Compras and none on the others, as the administrator gives them. He
// opens his documents from the navigation and keys them as a user does: a
// purchase order whose payable and entry it generates, and the demo's open
// order received with its invoice typed in the purchases ledger, which
// generates the stock entry, the payable, the invoice and the entry. Each
// lands with what it generated, linked; is found again; and its annulment
// reverses all of it. A save the server refuses lands once when he accepts
// again, and no message names a form he never opened.
class tst_DemoBuyer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buyerIsGivenThePurchasingFormsOnly();
    void orderWithItsPayableIsSavedFoundAgainAndAnnulled();
    void receiptIsSavedOnceFoundAgainAndAnnulled();

private:
    // Types the item and its quantity into a new line of the order, as a
    // user does; the catalogue's price comes with the item.
    void keyOrderLine(const QString& item, const QString& quantity, const QString& price);
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }
    QString logged() const { return _work->logged(); }

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    std::unique_ptr<NKDeskWork> _work;
};

void tst_DemoBuyer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
    QVERIFY(_session->addModuleUser(30, Buyer, BuyerPassword, {PurchasesModule}));
    QVERIFY2(_session->logInAs(Buyer, BuyerPassword, &error), qPrintable(error));
    QCOMPARE(_session->panel()->userLogin(), Buyer);
    _work = std::make_unique<NKDeskWork>(*_session, *_boxes);
}

void tst_DemoBuyer::init()
{
    _work->clearLog();
    QVERIFY(_session->activateMainWindow());
}

void tst_DemoBuyer::cleanupTestCase()
{
    _work.reset();
    _session.reset();
}

void tst_DemoBuyer::keyOrderLine(const QString& item, const QString& quantity, const QString& price)
{
    NKComponentBase* order = _session->panel()->findComponent(OrderForm);
    NKComponentBase* lines = _session->panel()->findComponent(OrderLinesForm);
    QVERIFY(order && lines);
    QTabWidget* tabs = order->detailTab();
    QVERIFY(tabs);
    const int tab = tabs->indexOf(lines);
    QVERIFY(tab >= 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    auto* view = lines->findChild<QTableView*>(QStringLiteral("xdvPurchaseOrderDetail"));
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    NKDeskInput::addLineWithKey(lines, view, ItemColumn, item);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(0, PriceColumn).data().toString(), price, ReplyTimeoutMs);
    NKDeskInput::typeIntoCell(view, QuantityColumn, quantity);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(order->findChild<QLineEdit*>(QStringLiteral("xrfNetTotal"))->text().toDouble(),
                              quantity.toDouble() * price.toDouble(), ReplyTimeoutMs);
}

// The navigation shows him the module of purchasing alone.
void tst_DemoBuyer::buyerIsGivenThePurchasingFormsOnly()
{
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    QStringList modules;
    for (int row = 0; row < area->rowCount(); ++row)
        modules << area->item(row)->text() + ": " + _session->moduleForms(area->item(row)->text()).join(", ");
    QVERIFY2(area->rowCount() == 1, qPrintable(modules.join('\n')));
    const QStringList forms = _session->moduleForms(area->item(0)->text());
    for (const QString& title : {QStringLiteral("Orden de Compra"), QStringLiteral("Recepción de Mercadería")})
        QVERIFY2(forms.contains(title), qPrintable(forms.join(", ")));
}

// Twenty boxes of cola at the catalogue's 58, an invoice whose VAT stays
// pending: the first Accept is refused by the server at the payable, the
// second lands the order with its payable and its entry, linked; found
// again, the order is annulled with both.
void tst_DemoBuyer::orderWithItsPayableIsSavedFoundAgainAndAnnulled()
{
    NKComponentBase* order = _work->startAdding(PurchasesModule, OrderForm);
    QVERIFY(order);
    NKDeskInput::type(order->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("OC-100"));
    NKDeskInput::choose(order, "xfcWarehouse", QStringLiteral("1"));
    NKDeskInput::choose(order, "xfcCurrency", QStringLiteral("1"));
    NKDeskInput::typeKey(order, "xftSupplier", Supplier);
    NKDeskInput::typeKey(order, "xftContext", QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(order->findChild<DKForeignTextField*>("xftExchangeRate")->status(),
                              int(DKForeignTextField::Valid), ReplyTimeoutMs);
    auto* generates = order->findChild<QCheckBox*>(QStringLiteral("xbfGenAccountPayable"));
    QVERIFY(generates && generates->isEnabled());
    QTest::mouseClick(generates, Qt::LeftButton, {}, QPoint(5, generates->height() / 2));
    QVERIFY(generates->isChecked());
    NKDeskInput::choose(order, "xfcDocumentType", PendingInvoice);
    keyOrderLine(Cola, QStringLiteral("20"), QStringLiteral("58"));

    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM pchPurchaseOrder) || '|' || (SELECT COUNT(*) "
                                          "FROM payAccountsPayable) || '|' || (SELECT COUNT(*) FROM actAccountEntry)");
    const QString before = value(counts);
    QVERIFY(_session->refuseOnce(QStringLiteral("payAccountsPayable"), NKTestRefusals::Insert));
    QVERIFY(NKTestButtons::pressAccept(order));
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(NKTestRefusals::defaultMessage()), qPrintable(logged()),
                              ReplyTimeoutMs);
    QCOMPARE(value(counts), before);
    QTRY_VERIFY(order->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());
    QVERIFY2(_work->acceptSaved(order), qPrintable(logged()));
    QCOMPARE(value(counts), NKDeskWork::grownBy(before, {1, 1, 1}));
    const QString key = value("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-100'");
    QVERIFY(!key.isEmpty());
    const QString ofOrder = " FROM pchPurchaseOrder WHERE pkyPurchaseOrder = " + key;
    QCOMPARE(value("SELECT codSupplier || '|' || codWarehouse || '|' || printf('%g', fldNetTotal) || '|' || "
                   "codDocumentType || '|' || codStatus" + ofOrder),
             QString("4|1|1160|2|1"));
    QCOMPARE(value("SELECT group_concat(codItem || ':' || printf('%g', fldQuantity) || ':' || printf('%g', fldPrice)) "
                   "FROM pchPurchaseOrderDetail WHERE codPurchaseOrder = " + key),
             QString("101:20:58"));
    // The payable of the 1160 owed to the supplier, and the entry that
    // books it, each naming the order.
    const QString payable = value("SELECT codAccountPayable" + ofOrder);
    QCOMPARE(value("SELECT codSupplier || '|' || printf('%g', fldTotal) || '|' || printf('%g', fldBalance) || '|' || "
                   "sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable),
             QString("4|1160|1160|1"));
    const QString entry = value("SELECT codAccountEntry" + ofOrder);
    QCOMPARE(value("SELECT fldParentComponent || '|' || cosComponentKey FROM actAccountEntry WHERE "
                   "pkyAccountEntry = " + entry),
             "FormPurchaseOrder|" + key);
    const QString lines = " FROM actAccountEntryDetail WHERE codAccountEntry = " + entry;
    QCOMPARE(value("SELECT SUM(fldDebit) = SUM(fldCredit) AND SUM(fldDebit) > 0" + lines), QString("1"));
    _work->noRefusalLogged();

    _work->openFromList(order, key);
    QTRY_COMPARE_WITH_TIMEOUT(order->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("1160"), ReplyTimeoutMs);
    QCOMPARE(order->findChild<DKForeignTextField*>("xftSupplier")->currentValue(), Supplier);
    NKComponentBase* orderLines = _session->panel()->findComponent(OrderLinesForm);
    QTRY_COMPARE_WITH_TIMEOUT(orderLines->componentObjectModel()->rowCount(), 2, ReplyTimeoutMs);

    _work->annul(order);
    QCOMPARE(value("SELECT sysEnabled" + ofOrder), QString("0"));
    QCOMPARE(value("SELECT (SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable
                   + ") || '|' || (SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry + ")"),
             QString("0|0"));
    _work->noRefusalLogged();
}

// The demo's order received with its invoice typed in the purchases
// ledger: the server refuses the stock movement of the first save; the
// second lands the receipt once with its stock entry, payable, invoice and
// entry, and the order used. Found again, the receipt is annulled: the
// goods leave again, the payable, the invoice and the entry are annulled
// and the order is open again.
void tst_DemoBuyer::receiptIsSavedOnceFoundAgainAndAnnulled()
{
    NKComponentBase* receipt = _work->startAdding(PurchasesModule, ReceiptForm);
    QVERIFY(receipt);
    NKDeskInput::type(receipt->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("F-2001"));
    NKDeskInput::typeKey(receipt, "xftPurchaseOrder", DemoOrder);
    NKDeskInput::choose(receipt, "xfcDocumentType", Invoice);
    NKDeskInput::typeKey(receipt, "xftContext", QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(receipt->findChild<QLineEdit*>(QStringLiteral("xrfGrossTotal"))->text(),
                              QString("1170"), ReplyTimeoutMs);
    const QString stock = QStringLiteral("SELECT group_concat(codItem || ':' || printf('%g', fldQuantity)) FROM "
                                         "(SELECT codItem, fldQuantity FROM invItemMovementConsolidated WHERE "
                                         "codWarehouse = 1 AND codItem IN (101, 102) ORDER BY codItem)");
    const QString stockBefore = value(stock);
    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM pchReceiptOfGoods) || '|' || (SELECT "
                                          "COUNT(*) FROM invItemMovement) || '|' || (SELECT COUNT(*) FROM "
                                          "payAccountsPayable) || '|' || (SELECT COUNT(*) FROM txsPurchasesLedger) "
                                          "|| '|' || (SELECT COUNT(*) FROM actAccountEntry)");
    const QString countsBefore = value(counts);

    QVERIFY(NKTestButtons::pressAccept(receipt));
    NKComponentBase* ledger = _session->panel()->findComponent(LedgerForm);
    QVERIFY(ledger);
    QTRY_VERIFY_WITH_TIMEOUT(ledger->isVisible(), ReplyTimeoutMs);
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("2001"));
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfAuthorization")), QStringLiteral("29040011007"));
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfControlCode")), QStringLiteral("4a1f3b7c"));
    QVERIFY(_session->refuseOnce(QStringLiteral("invItemMovement"), NKTestRefusals::Insert));
    auto* reviewAccept = ledger->findChild<QAbstractButton*>(QStringLiteral("pbtReviewAccept"));
    QVERIFY(reviewAccept);
    QTest::mouseClick(reviewAccept, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(NKTestRefusals::defaultMessage()), qPrintable(logged()),
                              ReplyTimeoutMs);
    QCOMPARE(value(counts), countsBefore);
    QCOMPARE(value(stock), stockBefore);
    QVERIFY(_session->activateMainWindow());
    QTRY_VERIFY(receipt->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());
    QVERIFY2(_work->acceptSaved(receipt), qPrintable(logged()));

    QCOMPARE(value(counts), NKDeskWork::grownBy(countsBefore, {1, 1, 1, 1, 1}));
    const QString key = value("SELECT pkyReceiptOfGoods FROM pchReceiptOfGoods WHERE fldNumber = 'F-2001'");
    QVERIFY(!key.isEmpty());
    const QString ofReceipt = " FROM pchReceiptOfGoods WHERE pkyReceiptOfGoods = " + key;
    QCOMPARE(value("SELECT m.codTypeConcept || '|' || o.codStatus || '|' || l.fldControlCode || '|' || "
                   "printf('%g', p.fldBalance) || '|' || e.fldParentComponent FROM pchReceiptOfGoods r JOIN "
                   "invItemMovement m ON m.pkyItemMovement = r.codItemMovement JOIN pchPurchaseOrder o ON "
                   "o.pkyPurchaseOrder = r.codPurchaseOrder JOIN payAccountsPayable p ON p.pkyAccountsPayable = "
                   "r.codAccountPayable JOIN actAccountEntry e ON e.pkyAccountEntry = r.codAccountEntry JOIN "
                   "txsPurchasesLedger l ON l.cosComponentKey = r.pkyReceiptOfGoods AND l.fldParentComponent = "
                   "'FormReceiptOfGoods' WHERE r.pkyReceiptOfGoods = " + key),
             QString("701|2|4A-1F-3B-7C|1170|FormReceiptOfGoods"));
    // Ten boxes of six bottles of cola, 24 packs of twelve of water.
    QCOMPARE(value(stock), QStringLiteral("101:%1,102:%2")
                               .arg(stockBefore.section(',', 0, 0).section(':', 1).toDouble() + 60)
                               .arg(stockBefore.section(',', 1, 1).section(':', 1).toDouble() + 288));
    const QString movement = value("SELECT codItemMovement" + ofReceipt);
    const QString payable = value("SELECT codAccountPayable" + ofReceipt);
    const QString entry = value("SELECT codAccountEntry" + ofReceipt);
    QCOMPARE(value("SELECT SUM(fldDebit) = SUM(fldCredit) AND SUM(fldDebit) > 0 FROM actAccountEntryDetail WHERE "
                   "codAccountEntry = " + entry),
             QString("1"));
    _work->noRefusalLogged();

    _work->openFromList(receipt, key);
    QTRY_COMPARE_WITH_TIMEOUT(receipt->findChild<QLineEdit*>("xrfNumber")->text(), QString("F-2001"), ReplyTimeoutMs);
    QCOMPARE(receipt->findChild<DKForeignTextField*>("xftPurchaseOrder")->currentValue(), DemoOrder);

    _work->annul(receipt);
    QCOMPARE(value("SELECT sysEnabled" + ofReceipt), QString("0"));
    QCOMPARE(value("SELECT (SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = " + movement
                   + ") || '|' || (SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable
                   + ") || '|' || (SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry
                   + ") || '|' || (SELECT sysEnabled FROM txsPurchasesLedger WHERE fldParentComponent = "
                     "'FormReceiptOfGoods' AND cosComponentKey = " + key
                   + ") || '|' || (SELECT codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = 1)"),
             QString("0|0|0|0|1"));
    QCOMPARE(value(stock), stockBefore);
    _work->noRefusalLogged();
}

QTEST_MAIN(tst_DemoBuyer)
#include "tst_demobuyer.moc"
