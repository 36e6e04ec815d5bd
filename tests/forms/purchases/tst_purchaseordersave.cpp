/*
 * Plays a user filling in purchase orders and checks the database after each save, refusal and
 * annulment. One session, one order form and its lines form serve all the cases, so each case
 * starts a new order with startOrder() or opens a stored one, and orders are told apart by their
 * number. An order that generates documents takes two Accepts: the first only fills an invoice in
 * the ledger form, and after completeInvoice() the second sends everything. Server answers arrive
 * later than the calls that cause them, which is why so many checks poll.
 */
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPurchaseInvoice.h"
#include "NKPurchasesTestSession.h"
#include "NKShownRecord.h"
#include "NKTestButtons.h"
#include "NKTestFileDialogs.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "FileTestSupport.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {

// Positions in the lines' grid as item() and cell() use them; they have to follow the column order
// of the detail form.
constexpr int itemColumn = 2;
constexpr int factoryCodeColumn = 3;
constexpr int quantityColumn = 5;
constexpr int priceColumn = 6;
constexpr int discountColumn = 8;
constexpr int coefficientColumn = 11;
// The role under which a quantity cell carries the most it may hold, when the line comes from
// purchase requests.
constexpr int quantityLimitRole = Qt::UserRole + 45;

// startOrder() types this supplier into every order, and generatingOrder() expects to find it
// again as the last column of the payable.
const QString supplierKey = QStringLiteral("7");

} // namespace

// The purchase order's save with the documents it generates, its
// annulment, its lines' prices and pending requests and its import from a
// text file, against the stand-in server over real TCP, Accept and the
// annul button pressed as a user does.
class tst_PurchaseOrderSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void taxCreditByCountry_data();
    void taxCreditByCountry();
    void generatingOrder_data();
    void generatingOrder();
    void generatingOrderIsAnnulled();
    void orderRightsCoverWhatItGenerates();
    void refusedPayableIsAcceptedAgain();
    void pendingRequestsAreMarkedAndReleased();
    void annulmentRefused_data();
    void annulmentRefused();
    void lineTakesItsItemAndCataloguePrice();
    void importedFile_data();
    void importedFile();
    void emptyImportedFileIsRefused();
    void pictures();

private:
    // A new order of that number generating its invoice, payable and entry
    // (the discount promotional or not), saved as the user saves it: the
    // invoice completed in the ledger, then Accept again.
    void saveGeneratingOrder(const QString& number, bool promotional, const QString& discount);
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _order->findChild<Widget*>(name);
    }
    // Reports failure by its return value and asserts nothing, so a case can poll it with
    // QTRY_VERIFY; every further try begins the new record again.
    bool startOrder(const QString& number);
    void generate(const QString& documentType, bool promotional);
    // A line of an item chosen by key, with a quantity and a price typed.
    void addLine(const QString& item, const QString& quantity, const QString& price);
    QStandardItem* item(int line, int column) const;
    QString cell(int line, int column, int role = NKItemRoles::ValueRole) const;
    void setCell(int line, int column, const QString& value);
    // The grid has one row more than there are lines. It lies below them, so the lines are rows 0
    // to lineCount() - 1.
    int lineCount() const { return _lines->componentProxyModel()->rowCount() - 1; }
    // The tables written by the last save request, in order.
    QStringList savedTables();
    QString orderKey(const QString& number) const;
    QString writeFile(const QByteArray& content);
    // The user completes the invoice the ledger shows: its number and
    // authorization.
    void completeInvoice(const QString& number);

    std::unique_ptr<NKPurchasesTestSession> _session;
    // The directory and the import files written into it are removed when the test object is
    // destroyed.
    QTemporaryDir _files;
    NKComponentBase* _order = nullptr;
    NKComponentBase* _lines = nullptr;
    // Key of the last order that generatingOrder() checked to the end, for the annulment case to
    // use. It stays empty when that case runs alone.
    QString _generatedOrder;
};

void tst_PurchaseOrderSave::initTestCase()
{
    _session = std::make_unique<NKPurchasesTestSession>(
        QStringList(), QStringList{FileTestSupport::sourcePath("tests/forms/purchases/ordersave")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormItem", "FormWarehouse", "FormCompany", "FormAccountingConfig", "FormFiscalMonth",
                             "FormExchangeRate", "FormTreasuryConfig", "FormRegionConfig", "FormDocumentType",
                             "FormTaxesConfig", "FormPurchasesConfig", "FormPayrollExpenses",
                             "FormRequestAuthorization"})
        QVERIFY2(_session->open(name), name);
    _order = _session->open("FormPurchaseOrder");
    QVERIFY(_order);
    // The lines form is looked up and not opened, so the order form has to be opened first. Its
    // set-up may finish later, hence the polling.
    _lines = _session->form("FormPurchaseOrderDetail");
    QVERIFY(_lines);
    QTRY_VERIFY(_lines->initPartComplete());
    QVERIFY(_files.isValid());
}

void tst_PurchaseOrderSave::init()
{
    _session->clearRecords();
}

void tst_PurchaseOrderSave::cleanupTestCase()
{
    _order = nullptr;
    _lines = nullptr;
    _session.reset();
}

bool tst_PurchaseOrderSave::startOrder(const QString& number)
{
    // The slot is called by name through the meta-object, which returns false if there is no such
    // method. The action is checked as well, because a call that went through does not prove that
    // a new record was begun.
    if (!QMetaObject::invokeMethod(_order, "functionAddRecord")
        || _order->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>("xrfNumber")->setText(number);
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    // These two keys are validated by an answer that comes later. Each is awaited for up to ten
    // seconds before the next is typed, so a key that is not accepted ends the start here.
    for (const auto& key : QList<QPair<const char*, QString>>{{"xftSupplier", supplierKey}, {"xftContext", "1"}}) {
        DKForeignTextField* keyField = field<DKForeignTextField>(key.first);
        keyField->setCurrentValue(key.second);
        keyField->prepareForeignValidation();
        if (!QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, 10000))
            return false;
    }
    // Nothing here types the exchange rate. The order counts as started only when that field has
    // become valid as well.
    return QTest::qWaitFor(
        [this] { return field<DKForeignTextField>("xftExchangeRate")->status() == DKForeignTextField::Valid; },
        10000);
}

void tst_PurchaseOrderSave::generate(const QString& documentType, bool promotional)
{
    auto* generates = field<QCheckBox>("xbfGenAccountPayable");
    QVERIFY(generates->isEnabled());
    // The click goes near the left edge, on the box itself. The default is the centre of the
    // widget, which may lie beyond the text of a wide check box, where a click does nothing.
    QTest::mouseClick(generates, Qt::LeftButton, {}, QPoint(5, generates->height() / 2));
    QVERIFY(generates->isChecked());
    field<DKForeignComboField>("xfcDocumentType")->setCurrentValue(documentType);
    if (promotional)
        QTest::mouseClick(field<QRadioButton>("rbtPromotional"), Qt::LeftButton);
    // Checked in both cases: without the click, the promotional button must be off from the start.
    QCOMPARE(field<QRadioButton>("rbtPromotional")->isChecked(), promotional);
}

QStandardItem* tst_PurchaseOrderSave::item(int line, int column) const
{
    // Line and column are positions in the sorted and filtered grid, so they are mapped to the
    // source model before the item is taken. A position outside the grid gives null.
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(line, column)));
}

QString tst_PurchaseOrderSave::cell(int line, int column, int role) const
{
    const QStandardItem* found = item(line, column);
    return found ? found->data(role).toString() : QStringLiteral("<none>");
}

void tst_PurchaseOrderSave::setCell(int line, int column, const QString& value)
{
    QStandardItem* found = item(line, column);
    QVERIFY(found);
    // Both roles are written, as the value and the shown text are held separately. The cases read
    // the effects on other cells of the line right after this, so the line reacts while the data
    // is being set.
    found->setData(value, NKItemRoles::ValueRole);
    found->setData(value, Qt::DisplayRole);
}

void tst_PurchaseOrderSave::addLine(const QString& itemKey, const QString& quantity, const QString& price)
{
    // The new line becomes row 0 and earlier lines move down by one, which is why everything below
    // addresses row 0.
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    item(0, itemColumn)->setData(itemKey, NKItemRoles::ValueRole);
    // Starts the lookup of the item. Quantity and price are set only after the item has turned
    // valid, so that the typed values come after what the lookup brings.
    _lines->searchRecordXMLDelegate(QStringLiteral("IsProduct"), QStringLiteral("FormItem"), "0,2", itemKey, true);
    QTRY_COMPARE(cell(0, itemColumn, NKItemRoles::ValidRole), QString("1"));
    setCell(0, quantityColumn, quantity);
    setCell(0, priceColumn, price);
}

QStringList tst_PurchaseOrderSave::savedTables()
{
    QString request;
    // The last document with an insert wins. If there is none, the reader gets an empty text and
    // the list stays empty, which saveGeneratingOrder() uses to show that nothing was saved.
    for (const QString& document : _session->takeSentRequests()) {
        if (document.contains("<RuradaDBInsert"))
            request = document;
    }
    QStringList tables;
    QXmlStreamReader reader(request);
    QString kind;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // "RuradaDB" has eight characters, so "RuradaDBInsert" leaves "Insert", and a following
        // Table element with "pchPurchaseOrder" gives "Insert pchPurchaseOrder". The kind holds
        // until the next element with that prefix.
        if (name.startsWith("RuradaDB"))
            kind = name.mid(8);
        else if (name == "Table")
            tables << kind + " " + reader.readElementText();
    }
    return tables;
}

QString tst_PurchaseOrderSave::orderKey(const QString& number) const
{
    // An empty string means that no order of this number is stored; the cases use it for exactly
    // that check.
    return _session->rows(QString("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = '%1'").arg(number))
        .value(0);
}

QString tst_PurchaseOrderSave::writeFile(const QByteArray& content)
{
    // The counter lives across calls, so the files are orden1.txt, orden2.txt and so on, and none
    // overwrites an earlier one.
    static int number = 0;
    const QString path = _files.filePath(QString("orden%1.txt").arg(++number));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void tst_PurchaseOrderSave::completeInvoice(const QString& number)
{
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    // Waits until the ledger shows the prepared invoice, since typing before that would go into a
    // record that is not filled yet.
    QTRY_COMPARE(NKShownRecord::text(*ledger, 21), QString("LID - pchPurchaseOrder - 0"));
    QCOMPARE(ledger->componentCurrentAction(), int(NKComponentBase::Adding));
    NKPurchasesTestSession::typeInvoice(ledger, number);
}

// ---- The ledger's tax credit --------------------------------------------------------------

void tst_PurchaseOrderSave::taxCreditByCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("credit");
    // On 1130 at 13 percent, tax on top is 1130 × 0.13 = 146.9. Tax contained in the amount is
    // 1130 − 1130 / 1.13 = 1130 − 1000 = 130.
    QTest::newRow("tax on top of the net") << "1" << "146.9";
    QTest::newRow("tax contained in the net") << "176" << "130";
    QTest::newRow("another country") << "32" << "0";
}

void tst_PurchaseOrderSave::taxCreditByCountry()
{
    QFETCH(QString, country);
    QFETCH(QString, credit);
    QCOMPARE(NKPurchaseInvoice::taxCredit(country, TKDouble(1130.0), TKDouble(13.0)).toQString(2), credit);
}

// ---- A generating order -------------------------------------------------------------------

void tst_PurchaseOrderSave::saveGeneratingOrder(const QString& number, bool promotional, const QString& discount)
{
    // The checks in here return from this helper only, so callers that go on to read the database
    // first ask currentTestFailed().
    QVERIFY(startOrder(number));
    generate("1", promotional);
    // Both variants reach the same net total: 1130 without a discount, or 1200 less a promotional
    // discount of 70.
    addLine("102", "1", promotional ? "1200" : "1130");
    setCell(0, discountColumn, discount);
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("1130"));
    QVERIFY(NKTestButtons::pressAccept(_order));
    // The invoice waits in the ledger for the user to complete it.
    NKComponentBase* ledgerForm = _session->form("FormPurchasesLedger");
    QTRY_COMPARE(NKShownRecord::text(*ledgerForm, 21), QString("LID - pchPurchaseOrder - 0"));
    QCOMPARE(NKShownRecord::text(*ledgerForm, 22), QString("Generado automáticamente por la orden de compra nro : %1")
                                                        .arg(number));
    // After the first Accept nothing may have been sent or stored; the documents go out together
    // with the second one.
    QVERIFY(savedTables().isEmpty());
    QCOMPARE(orderKey(number), QString());
    completeInvoice("10" + number);
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList tables = savedTables();
    // Exactly one of each is wanted, so a table that is missing and one written twice both fail.
    // The entry has three or four lines but its detail table counts once, so tables are named per
    // block and not per record.
    for (const QString& table : {"Insert pchPurchaseOrder", "Insert txsPurchasesLedger", "Insert payAccountsPayable",
                                 "Insert payAccountsPayableDetail", "Insert actAccountEntry",
                                 "Insert actAccountEntryDetail", "Insert pchPurchaseOrderDetail"})
        QVERIFY2(tables.count(table) == 1, qPrintable(table + QString(": ") + tables.join(", ")));
}

void tst_PurchaseOrderSave::generatingOrder_data()
{
    QTest::addColumn<bool>("promotional");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<QString>("ledger");
    // Entry lines read account|debit|credit and must balance: 983.1 + 146.9 = 1130. The ledger
    // text reads gross|net|tax credit|discount.
    QTest::newRow("functional, no discount")
        << false << "0" << QStringList{"1106|983.1|0", "2101|0|1130", "1105|146.9|0"} << "1130|1130|146.9|0";
    // With the promotional discount the goods are debited before it: 1053.1 + 146.9 = 1200,
    // against credits of 1130 + 70 = 1200.
    QTest::newRow("promotional discount of 70")
        << true << "70" << QStringList{"1106|1053.1|0", "2101|0|1130", "1105|146.9|0", "4102|0|70"}
        << "1130|1130|146.9|70";
}

// The first Accept fills the ledger's invoice and shows it; the second
// sends the order with every document in one request.
void tst_PurchaseOrderSave::generatingOrder()
{
    QFETCH(bool, promotional);
    QFETCH(QString, discount);
    QFETCH(QStringList, entry);
    QFETCH(QString, ledger);
    // Each row needs its own number, because both orders stay in the database and are found by it.
    const QString number = promotional ? "46" : "45";
    saveGeneratingOrder(number, promotional, discount);
    if (QTest::currentTestFailed())
        return;
    const QString key = orderKey(number);
    QVERIFY(!key.isEmpty());
    // The order names its payable and entry; they and the invoice name it.
    const QString origin = QString("fldParentComponent = 'FormPurchaseOrder' AND cosComponentKey = '%1'").arg(key);
    // The balance equals the total on a fresh payable. printf('%g') drops trailing zeros, so the
    // amounts compare as plain text.
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, printf('%g', fldTotal), printf('%g', fldBalance), "
                            "fldBanking, fldProductionPeriod, codSupplier FROM payAccountsPayable WHERE "
                            + origin),
             QStringList{QString("PCO--%1|1130|1130|0|2000-01-01|7").arg(number)});
    // The count is 1 only if the references agree in both directions: the order's two keys point
    // at the payable and the entry, and both of those carry the order's key.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchPurchaseOrder o, payAccountsPayable p, actAccountEntry e "
                            "WHERE o.pkyPurchaseOrder = " + key + " AND o.codAccountPayable = p.pkyAccountsPayable "
                            "AND o.codAccountEntry = e.pkyAccountEntry AND p.cosComponentKey = '" + key + "' AND e.cosComponentKey = '" + key + "'"),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT printf('%g', fldGrossTotal), printf('%g', fldNetTotal), printf('%g', fldTaxCredit), "
                            "printf('%g', fldDiscount) FROM txsPurchasesLedger WHERE fldParentComponent = "
                            "'FormPurchaseOrder' AND cosComponentKey = '" + key + "'"),
             QStringList{ledger});
    QStringList lines = _session->rows("SELECT d.codAccount, printf('%g', d.fldDebit), printf('%g', d.fldCredit) "
                                       "FROM actAccountEntryDetail d, actAccountEntry e WHERE d.codAccountEntry = "
                                       "e.pkyAccountEntry AND e.cosComponentKey = '" + key + "'");
    // The query asks for no order, so both lists are sorted as text before they are compared.
    lines.sort();
    entry.sort();
    QCOMPARE(lines, entry);
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType FROM actAccountEntry WHERE cosComponentKey = '" + key
                            + "'"),
             QStringList{QString("PCO--%1|1").arg(number)});
    // Reached only when every check above has passed. After both rows have run it holds the
    // promotional order, which the next case annuls.
    _generatedOrder = key;
}

void tst_PurchaseOrderSave::generatingOrderIsAnnulled()
{
    // The promotional order saved first when this case runs alone.
    if (_generatedOrder.isEmpty()) {
        saveGeneratingOrder("46", true, "70");
        _generatedOrder = orderKey("46");
    }
    QVERIFY(!_generatedOrder.isEmpty());
    // The order has to be loaded into the form first, as the annul button acts on the record
    // shown.
    QVERIFY(NKFormTestSession::edit(_order, _generatedOrder));
    QVERIFY2(_session->pressAnnulAgreeing(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = _generatedOrder;
    QVERIFY2(_session->rows("SELECT sysEnabled FROM pchPurchaseOrder WHERE pkyPurchaseOrder = " + key)
                 == QStringList{"0"},
             qPrintable(_session->host().logTexts().join('\n')));
    // Annulling switches the documents off and deletes none of them: each table must still hold
    // exactly one record of this order, with sysEnabled 0.
    for (const char* table : {"payAccountsPayable", "actAccountEntry", "txsPurchasesLedger"})
        QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM %1 WHERE fldParentComponent = 'FormPurchaseOrder' "
                                        "AND cosComponentKey = '%2'")
                                    .arg(table, key)),
                 QStringList{"0"});
}

// What the order generates is written with the order's own rights: a user
// who may add no payables, entries or invoices through their forms saves an
// order that generates them, and annuls it with them.
void tst_PurchaseOrderSave::orderRightsCoverWhatItGenerates()
{
    const QStringList generated{QStringLiteral("FormAccountsPayable"), QStringLiteral("FormAccountEntry"),
                                QStringLiteral("FormPurchasesLedger")};
    for (const QString& form : generated)
        _session->host().setAccessList(form, QStringList());
    // The guard gives the rights back on every way out, including the early return of a failed
    // check. Without it the later cases would run with empty access lists.
    const auto restore = qScopeGuard([&] { _session->host().grantFullAccess(generated); });
    saveGeneratingOrder("48", false, "0");
    if (QTest::currentTestFailed())
        return;
    const QString key = orderKey("48");
    QVERIFY(!key.isEmpty());
    QVERIFY(NKFormTestSession::edit(_order, key));
    QVERIFY2(_session->pressAnnulAgreeing(_order), qPrintable(_session->host().logTexts().join('\n')));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM pchPurchaseOrder WHERE pkyPurchaseOrder = " + key),
                 QStringList{"0"});
    for (const char* table : {"payAccountsPayable", "actAccountEntry", "txsPurchasesLedger"})
        QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM %1 WHERE fldParentComponent = 'FormPurchaseOrder' "
                                        "AND cosComponentKey = '%2'")
                                    .arg(table, key)),
                 QStringList{"0"});
    // A right that was missed could also show merely as a message, so the log must hold no text
    // with "permiso".
    QVERIFY2(!_session->host().logTexts().join('\n').contains(QStringLiteral("permiso")),
             qPrintable(_session->host().logTexts().join('\n')));
}

// The server refuses the payable once; the user accepts again and every
// record lands once.
void tst_PurchaseOrderSave::refusedPayableIsAcceptedAgain()
{
    QVERIFY(startOrder("47"));
    generate("1", false);
    addLine("102", "1", "1130");
    QVERIFY(NKTestButtons::pressAccept(_order));
    completeInvoice("1047");
    // Set after the first Accept, which sends no save, so the refusal meets the request of the
    // second one.
    QVERIFY(_session->refuseOnce("payAccountsPayable", NKTestServerSession::Insert, "Cuenta por pagar bloqueada"));
    // The result is left unread because this Accept is meant to fail; the logged error and the
    // database show the outcome.
    _session->accept(_order);
    QTRY_VERIFY(_session->logTexts(NKComponentBase::ErrorMessage).join('\n').contains("Cuenta por pagar bloqueada"));
    // Only the payable was refused, yet the order must not be stored either: the request is taken
    // as a whole or not at all.
    QCOMPARE(orderKey("47"), QString());
    // The form has to become usable again with its contents still in place, otherwise the second
    // try would save something else.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_order));
    QCOMPARE(field<QLineEdit>("xrfNumber")->text(), QString("47"));
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = orderKey("47");
    QVERIFY(!key.isEmpty());
    // One record per table shows that the refused attempt left nothing behind and that the repeat
    // did not write anything twice.
    for (const char* table : {"payAccountsPayable", "actAccountEntry", "txsPurchasesLedger"})
        QCOMPARE(_session->rows(QString("SELECT COUNT(*) FROM %1 WHERE cosComponentKey = '%2'").arg(table, key)),
                 QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchPurchaseOrderDetail WHERE codPurchaseOrder = " + key),
             QStringList{"1"});
}

// ---- Pending requests ---------------------------------------------------------------------

void tst_PurchaseOrderSave::pendingRequestsAreMarkedAndReleased()
{
    QVERIFY(startOrder("OC-REQ"));
    QTest::mouseClick(field<QPushButton>("pbtLoadPurchaseRequests"), Qt::LeftButton);
    // Two authorizations buy 5 and 3 biscuits: one line of 8, 8 at most.
    QTRY_COMPARE(lineCount(), 1);
    QCOMPARE(cell(0, itemColumn), QString("102"));
    QCOMPARE(cell(0, quantityColumn, Qt::DisplayRole), QString("8"));
    QCOMPARE(cell(0, quantityColumn, quantityLimitRole), QString("8"));
    // No price authorized: the supplier's catalogue price.
    QCOMPARE(cell(0, priceColumn), QString("4.5"));
    // While the line comes from purchase requests, the button for adding lines is disabled.
    QVERIFY(!_lines->findChild<QWidget*>("tbtAdd")->isEnabled());
    // The lines form names the authorizations behind its line; they are sorted because their order
    // is not part of the check.
    QStringList keys = _lines->processRequestExec("RequestKeys", {}).toStringList();
    keys.sort();
    QCOMPARE(keys, (QStringList{"331", "341"}));
    // 9 is above the limit of 8 and marks the cell invalid. 8 is valid again, so the limit itself
    // is still allowed.
    setCell(0, quantityColumn, "9");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("0"));
    setCell(0, quantityColumn, "8");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    // This order generates no documents, so a single Accept saves it without the stop in the
    // ledger.
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = orderKey("OC-REQ");
    QVERIFY(!key.isEmpty());
    // Each string reads authorization key|used|order key, and sorting by the first column fixes
    // their order for both comparisons.
    const QString marks = "SELECT pkyRequestAuthorizationDetail, fldUsed, codPurchaseOrder FROM "
                          "pchRequestAuthorizationDetail WHERE pkyRequestAuthorizationDetail IN (331, 341) ORDER BY 1";
    QCOMPARE(_session->rows(marks), (QStringList{"331|1|" + key, "341|1|" + key}));
    // The annulment frees them; they still name the order.
    QVERIFY(NKFormTestSession::edit(_order, key));
    QVERIFY2(_session->pressAnnulAgreeing(_order), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(marks), (QStringList{"331|0|" + key, "341|0|" + key}));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM pchPurchaseOrder WHERE pkyPurchaseOrder = " + key),
             QStringList{"0"});
}

void tst_PurchaseOrderSave::annulmentRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("used by a receipt") << "82" << "La orden de compra ya fue usada, debe anular primero la recepción";
    QTest::newRow("named by an expense sheet")
        << "83" << "Se generó por lo menos una planilla de gastos con esta orden de compra. Código '90'";
}

void tst_PurchaseOrderSave::annulmentRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, message);
    QVERIFY(NKFormTestSession::edit(_order, key));
    // Cleared after the order is loaded, so that a warning found below stems from the annul
    // button.
    _session->clearRecords();
    // The answer is prepared before the button is pressed, because a message box would otherwise
    // hold up the press.
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_order));
    QTRY_VERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(message),
                 qPrintable(_session->host().logTexts().join('\n')));
    // The warning alone is not enough: the order must still be enabled in the database.
    QCOMPARE(_session->rows("SELECT sysEnabled FROM pchPurchaseOrder WHERE pkyPurchaseOrder = " + key),
             QStringList{"1"});
}

// ---- Lines --------------------------------------------------------------------------------

void tst_PurchaseOrderSave::lineTakesItsItemAndCataloguePrice()
{
    QVERIFY(startOrder("OC-CODE"));
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    // An unknown code is not silently dropped: the item cell shows the message and turns invalid.
    // The next code typed into the same line replaces both.
    setCell(0, factoryCodeColumn, "NO-EXISTE");
    QCOMPARE(cell(0, itemColumn, Qt::DisplayRole), QString("Código inválido"));
    QCOMPARE(cell(0, itemColumn, NKItemRoles::ValidRole), QString("0"));
    setCell(0, factoryCodeColumn, "F-102");
    QCOMPARE(cell(0, itemColumn), QString("102"));
    QCOMPARE(cell(0, itemColumn, Qt::DisplayRole), QString("Galletas"));
    // The purchase data at once, the catalogue's price once the change is over.
    QTRY_COMPARE(cell(0, coefficientColumn), QString("12"));
    QCOMPARE(cell(0, priceColumn), QString("4.5"));
    // An item without a catalogue price keeps the price typed.
    addLine("101", "2", "7");
    QCOMPARE(cell(0, factoryCodeColumn, Qt::DisplayRole), QString("F-101"));
    QCOMPARE(cell(0, priceColumn), QString("7"));
}

void tst_PurchaseOrderSave::importedFile_data()
{
    QTest::addColumn<QString>("refusedLine");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("linesKept");
    // The closing separator opens a fourth, empty field, so the line is refused for its number of
    // columns before its values matter.
    QTest::newRow("four fields on line 3") << "A|2|10|" << "tiene número de columnas incorrecto! Fila: '3'"
                                           << QStringList{"101", "104"};
    // "A||5" has its three fields, but no quantity.
    QTest::newRow("no quantity on line 3") << "A||5" << "tiene un valor no numérico en la columna 2! Fila: '3'"
                                           << QStringList{"101", "104"};
    QTest::newRow("negative quantity on line 3")
        << "A|-2|5" << "tiene en la fila 3 el número -2 en la columna 2, que debe ser mayor que cero. Corrija el "
                       "archivo y vuelva a importarlo."
        << QStringList{"101", "104"};
    QTest::newRow("price of zero on line 3")
        << "A|2|0" << "tiene en la fila 3 el número 0 en la columna 3, que debe ser mayor que cero. Corrija el "
                      "archivo y vuelva a importarlo."
        << QStringList{"101", "104"};
}

// A Latin-1 file whose third line is refused: the first two are read,
// nothing is saved; the mended file saves the order.
void tst_PurchaseOrderSave::importedFile()
{
    QFETCH(QString, refusedLine);
    QFETCH(QString, message);
    QFETCH(QStringList, linesKept);
    // The order reads its import files with the encoding named here; the property is set to an
    // empty string again at the end of the case.
    _order->setProperty("importEncoding", "ISO-8859-1");
    QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
    // The file is written as Latin-1 bytes, where Ñ is a single byte. Read as UTF-8 the code would
    // not match, and item 104 would not be found.
    const QString bad = writeFile(latin1->fromUnicode(QString("AZ-Ñ|2|10\nF-101|1|5\n%1\n").arg(refusedLine)));
    // The number is made from the length of the refused line: 7, 4, 6 and 5 characters for the
    // four rows. A new row needs a line of another length, or it would meet an order that is
    // already stored.
    const QString number = QStringLiteral("OC-FILE-%1").arg(refusedLine.size());
    // An order saved just before may still take its answer.
    QTRY_VERIFY(startOrder(number));
    // A line typed by hand, of an item that is not in the file, shows that the import replaces the
    // lines and does not add to them.
    addLine("102", "1", "3");
    NKTestFileDialogs dialogs;
    NKTestMessageBoxes boxes;
    // Both answers are set before the click, as the dialogs open while the click is being handled.
    dialogs.answer(bad);
    boxes.answer(QMessageBox::Cancel);
    QTest::mouseClick(field<QPushButton>("pbtImportOrder"), Qt::LeftButton);
    QTRY_COMPARE(boxes.shown().size(), 1);
    // Only the end of the text is compared, because what stands before the message is not part of
    // the expected text.
    QVERIFY2(boxes.shown().first().text.endsWith(message),
             qPrintable(boxes.shown().first().text + "\n" + _session->host().logTexts().join('\n')));
    QCOMPARE(orderKey(number), QString());
    // The typed line went; the file's lines stay, the item of the non-ASCII
    // code found.
    QStringList kept;
    for (int line = 0; line < lineCount(); ++line)
        kept << cell(line, itemColumn);
    kept.sort();
    QCOMPARE(kept, linesKept);
    // The last line of the grid is the first one of the file, so the imported lines stand in
    // reverse order.
    QCOMPARE(cell(lineCount() - 1, itemColumn, Qt::DisplayRole), QString("Azúcar"));

    // The quantity of F-101 is 3 here and was 1 in the refused file, so the stored 3 proves that
    // the lines come from the mended file.
    const QString good = writeFile(latin1->fromUnicode(QString("AZ-Ñ|2|10\nF-101|3|5\n")));
    dialogs.answer(good);
    QTest::mouseClick(field<QPushButton>("pbtImportOrder"), Qt::LeftButton);
    // Accept is not pressed in this case: a file without errors leads straight to the save.
    QTRY_VERIFY(!orderKey(number).isEmpty());
    // The save's answer reaches the order before the user goes on.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_order));
    QCOMPARE(_session->rows("SELECT codItem, printf('%g', fldQuantity), printf('%g', fldPrice) FROM "
                            "pchPurchaseOrderDetail WHERE codPurchaseOrder = " + orderKey(number)
                            + " ORDER BY codItem"),
             (QStringList{"101|3|5", "104|2|10"}));
    _order->setProperty("importEncoding", QString());
}

void tst_PurchaseOrderSave::emptyImportedFileIsRefused()
{
    QTRY_VERIFY(startOrder("OC-EMPTY"));
    NKTestFileDialogs dialogs;
    // A file of zero bytes gives no lines, and an order without lines is refused with a warning
    // instead of being stored.
    dialogs.answer(writeFile(QByteArray()));
    QTest::mouseClick(field<QPushButton>("pbtImportOrder"), Qt::LeftButton);
    QTRY_VERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar detalle sin registros"));
    QCOMPARE(orderKey("OC-EMPTY"), QString());
}

void tst_PurchaseOrderSave::pictures()
{
    // The number was used before by orderRightsCoverWhatItGenerates(). That does not matter here,
    // as this case stops after the first Accept and sends no save.
    QVERIFY(startOrder("48"));
    generate("1", false);
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Reposición de galletas");
    addLine("102", "1", "1130");
    // A fixed size keeps the picture independent of how large the form was before.
    _order->resize(1100, 560);
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormPurchaseOrderGenerating.png")));
    QVERIFY(NKTestButtons::pressAccept(_order));
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    // The ledger is pictured only once it shows the invoice prepared by the first Accept.
    QTRY_COMPARE(NKShownRecord::text(*ledger, 21), QString("LID - pchPurchaseOrder - 0"));
    ledger->resize(1000, 500);
    QVERIFY(ScreenshotTestSupport::save(ledger, QStringLiteral("FormPurchaseOrderLedgerReview.png")));
}

QTEST_MAIN(tst_PurchaseOrderSave)
#include "tst_purchaseordersave.moc"
