/*
 * Drives a purchase order form and its detail lines against a server, typing into the form's
 * fields and the grid's cells, then comparing what is shown, sent and stored. One session and one
 * pair of forms serve all the cases, so a case that needs an order first starts a new one through
 * startOrder or opens a stored one by its key. Lines go in through addLine and setCell, and the
 * forms answer with discounts, totals, marks and log messages. Server answers arrive through the
 * event loop, so the checks that depend on them wait with QTRY macros, signal spies or qWaitFor.
 * Saves are checked twice, in the request as sent and in the database rows. The data-driven cases
 * carry their inputs and expected figures in the matching _data functions.
 */
#include "DKBooleanField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKFiscalMonth.h"
#include "NKItemRoles.h"
#include "NKPurchasesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Positions of the grid's columns, counted from 0. describesItself compares the stored ones with
// their field names, so a column moved in the form shows up there before the figures of other
// cases go astray.
constexpr int itemColumn = 2;
constexpr int factoryCodeColumn = 3;
constexpr int noChargeColumn = 4;
constexpr int quantityColumn = 5;
constexpr int priceColumn = 6;
constexpr int percentColumn = 7;
constexpr int discountColumn = 8;
constexpr int totalColumn = 9;
constexpr int coefficientColumn = 11;
// Role of a quantity cell that holds the stored quantity of a line read back, 3 for the line of
// item 101 in the save case.
constexpr int quantityLimitRole = Qt::UserRole + 45;

// The supplier startOrder enters; the expected save record and the CurrentSupplier answer carry
// the same key.
const QString supplierKey = QStringLiteral("7");
const QString supplierName = QStringLiteral("Importadora Andina");

} // namespace

// Purchase orders against the stand-in server over real TCP: a new order's
// start, its amounts, banking fields and lines, the checks of its lines and
// of the texts read back by position, an order with two lines saved in one
// request as the user presses Accept and read back, a save the server
// refuses and the user accepts again, the orders that may no longer change,
// what the fiscal months and the region configuration answer the
// purchasing documents, and pictures of an order and of its totals.
class tst_FormPurchaseOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and again before each data row.
    void init();
    void cleanupTestCase();

    void describesItself();
    void newOrderStartState();
    void generatingOrderOffersTheDocumentTypes();
    void dateOfANewOrderTakesItsExchangeRate();
    void amounts_data();
    void amounts();
    void negativeNetIsMarked();
    void bankingThreshold_data();
    void bankingThreshold();
    void lineFigures();
    void linesLockTheOrderAndTheirTotalsFollow();
    void lineWithoutCharge();
    void lineChecks_data();
    void lineChecks();
    void separatorIsRefused_data();
    void separatorIsRefused();
    void orderWithTwoLinesIsSavedAndReadBack();
    void refusedSaveIsAcceptedAgain();
    void ordersThatNoLongerChange_data();
    void ordersThatNoLongerChange();
    void openOrdersForTheReceipt();
    void fiscalMonthOfADate_data();
    void fiscalMonthOfADate();
    void countryOfTheRegion_data();
    void countryOfTheRegion();
    void pictures();

private:
    // Finds a child of the order form by object name and type. It gives null when either does not
    // match, and most callers use the result at once, so a renamed widget ends the run with a
    // crash and not with a failed comparison.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _order->findChild<Widget*>(name);
    }
    // Returns false as soon as a step fails or times out; callers wrap it in QVERIFY so that the
    // case stops there.
    bool startOrder(const QString& number, const QString& currency = QStringLiteral("1"));
    // A new line of an item, as the item's look-up answers it, with a
    // quantity and a price typed.
    void addLine(const QString& item, const QString& name, const QString& quantity, const QString& price);
    // Types a value into a line's cell.
    void setCell(int line, int column, const QString& value);
    // The line is the row as the grid shows it, not the row of the source model.
    QStandardItem* item(int line, int column) const;
    // Reads the stored value unless a role is given; the text shown to the user can differ, as
    // with the percent 100 shown as "100 %".
    QString cell(int line, int column, int role = NKItemRoles::ValueRole) const;
    // The totals row is the last one of the grid: with two lines it is row 2, with none it is row
    // 0.
    int totalsLine() const { return _lines->componentProxyModel()->rowCount() - 1; }
    QString text(const char* name) const { return field<QLineEdit>(name)->text(); }
    // Gives the order its gross total and line discount directly, so that amounts can be tested
    // without lines.
    void setNet(const QString& gross, const QString& partial);
    // The inserts and updates of the last save request: the table and the
    // fields of each, then one line of values for each record.
    QStringList lastSave();

    // The two form pointers come from this session and are not deleted here; cleanupTestCase
    // clears them before it ends the session.
    std::unique_ptr<NKPurchasesTestSession> _session;
    NKComponentBase* _order = nullptr;
    NKComponentBase* _lines = nullptr;
    // Key of the order saved by orderWithTwoLinesIsSavedAndReadBack. It stays empty until that
    // case has run, which openOrdersForTheReceipt tests for.
    QString _savedKey;
};

void tst_FormPurchaseOrder::initTestCase()
{
    // The session has to be started before a form is opened, and its error text becomes the
    // failure message.
    _session = std::make_unique<NKPurchasesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // These forms are opened before the order because the later look-ups and questions are
    // addressed to them by name, such as FormItem for a line's item and FormFiscalMonth for a
    // date.
    for (const char* name : {"FormItem", "FormWarehouse", "FormCompany", "FormAccountingConfig", "FormFiscalMonth",
                             "FormExchangeRate", "FormTreasuryConfig", "FormRegionConfig", "FormDocumentType"})
        QVERIFY2(_session->open(name), name);
    _order = _session->open("FormPurchaseOrder");
    QVERIFY(_order);
    // The detail form is not opened on its own: it is asked for by name once the order is open.
    _lines = _session->form("FormPurchaseOrderDetail");
    QVERIFY(_lines);
    // The lines finish their start in the event loop, so the first case must not begin before they
    // report it.
    QTRY_VERIFY(_lines->initPartComplete());
}

void tst_FormPurchaseOrder::init()
{
    // Cases compare log messages and sent requests; without this, a warning left by an earlier
    // case or row could satisfy or spoil the next comparison.
    _session->clearRecords();
}

void tst_FormPurchaseOrder::cleanupTestCase()
{
    _order = nullptr;
    _lines = nullptr;
    _session.reset();
}

// Starts a new order and brings it to the point where lines can be added: number, currency and
// warehouse first, then supplier and context, both confirmed by the server, and at last the
// supplier's own addresses and phones.
bool tst_FormPurchaseOrder::startOrder(const QString& number, const QString& currency)
{
    // invokeMethod only tells whether the slot could be called, so the form's action is checked as
    // well to be sure that it is adding.
    if (!QMetaObject::invokeMethod(_order, "functionAddRecord")
        || _order->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>("xrfNumber")->setText(number);
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    // The supplier's addresses and phones take the place of those listed.
    QSignalSpy addresses(field<DKForeignComboField>("xfcAddress")->model(), &QAbstractItemModel::rowsRemoved);
    // Both spies have to exist before the supplier is entered, since a spy records only the
    // signals emitted after it was made.
    QSignalSpy phones(field<DKForeignComboField>("xfcMovilContactPhone")->model(), &QAbstractItemModel::rowsRemoved);
    const QList<QPair<const char*, QString>> keys{{"xftSupplier", supplierKey}, {"xftContext", QStringLiteral("1")}};
    // Each key is sent for validation and awaited before the next one is entered, so a false
    // result comes from the first key that did not become valid in 10 seconds.
    for (const auto& key : keys) {
        DKForeignTextField* keyField = field<DKForeignTextField>(key.first);
        keyField->setCurrentValue(key.second);
        keyField->prepareForeignValidation();
        if (!QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, 10000))
            return false;
    }
    // Waits until both lists have dropped rows, so that a case that picks an address does not pick
    // from the former list. A list that drops no row makes this time out and the start fail.
    return QTest::qWaitFor([&addresses, &phones] { return !addresses.isEmpty() && !phones.isEmpty(); }, 10000);
}

QStandardItem* tst_FormPurchaseOrder::item(int line, int column) const
{
    // The grid's row is mapped back to the source model, which holds the items. A position outside
    // the grid gives an invalid index, and itemFromIndex then returns null.
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(line, column)));
}

QString tst_FormPurchaseOrder::cell(int line, int column, int role) const
{
    const QStandardItem* found = item(line, column);
    return found ? found->data(role).toString() : QStringLiteral("<none>");
}

// The QVERIFY in here returns from this helper only; the calling case goes on to its next
// statement.
void tst_FormPurchaseOrder::setCell(int line, int column, const QString& value)
{
    QStandardItem* found = item(line, column);
    QVERIFY(found);
    // The model reports each change as it is made, so the form can react to the value before the
    // display text is written. A figure the form corrects in reply, such as a discount of 20
    // brought down to 15, is therefore compared by its value.
    found->setData(value, NKItemRoles::ValueRole);
    found->setData(value, Qt::DisplayRole);
}

// The parameter named item hides the member function of that name, which is why the function is
// called through this.
void tst_FormPurchaseOrder::addLine(const QString& item, const QString& name, const QString& quantity,
                                   const QString& price)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    // An empty item skips the look-up and leaves a line without an item, which the "empty item"
    // row of lineChecks needs.
    if (!item.isEmpty()) {
        // The item typed, looked up by the server.
        this->item(0, itemColumn)->setData(item, NKItemRoles::ValueRole);
        _lines->searchRecordXMLDelegate(QStringLiteral("IsProduct"), QStringLiteral("FormItem"), "0,2", item, true);
        // The look-up is answered by the server later; the mark "1" in the valid role tells that
        // the item was found, and only then is its name compared.
        QTRY_COMPARE(cell(0, itemColumn, NKItemRoles::ValidRole), QString("1"));
        QCOMPARE(cell(0, itemColumn, Qt::DisplayRole), name);
    }
    setCell(0, quantityColumn, quantity);
    setCell(0, priceColumn, price);
}

void tst_FormPurchaseOrder::setNet(const QString& gross, const QString& partial)
{
    // The net follows from both amounts: a gross of 1000 and a partial discount of 50 leave 950
    // when there is no global discount.
    _order->processRequestExec("SetGrossTotal", gross);
    _order->processRequestExec("SetPartialDiscount", partial);
}

// Reduces the save to a list of texts that can be compared in one go. Look-up requests sent in
// between are passed over, and without a save the list is empty.
QStringList tst_FormPurchaseOrder::lastSave()
{
    const QStringList sent = _session->takeSentRequests();
    QString request;
    // The match is overwritten on each pass, so the last insert or update request is the one that
    // counts.
    for (const QString& document : sent) {
        if (document.contains("<RuradaDBInsert") || document.contains("<RuradaDBUpdate"))
            request = document;
    }
    QStringList outline;
    QXmlStreamReader reader(request);
    QString kind;
    QString table;
    // Start elements alone are of interest; readElementText moves the reader on to the end of the
    // element it reads.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // The first 8 letters, "RuradaDB", are cut off, leaving "Insert" or "Update". Kind and
        // table are kept until the Fields element that follows, which joins them into one text
        // such as "Insert pchPurchaseOrder" and the field list.
        if (name == "RuradaDBInsert" || name == "RuradaDBUpdate")
            kind = name.mid(8);
        else if (name == "Table")
            table = reader.readElementText();
        else if (name == "Fields")
            outline << QString("%1 %2 %3").arg(kind, table, reader.readElementText());
        else if (name == "Values")
            outline << reader.readElementText();
    }
    return outline;
}

// ---- The form ----------------------------------------------------------------------------

void tst_FormPurchaseOrder::describesItself()
{
    QCOMPARE(_order->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_order->dbTable(), QString("pchPurchaseOrder"));
    QCOMPARE(_order->title(), QString("Orden de Compra"));
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->masterComponent(), QString("FormPurchaseOrder"));
    QCOMPARE(_lines->title(), QString("Detalle"));
    // The form answers a question such as FLDKey with the name of its database column; each pair
    // holds the question and the expected column.
    const QList<QPair<QString, QString>> orderColumns{{"FLDKey", "pkyPurchaseOrder"},
                                                      {"FLDStatus", "codStatus"},
                                                      {"FLDIsDiscountFunctional", "fldIsDiscountFunctional"},
                                                      {"FLDGlobalDiscount", "fldGlobalDiscountPercent"}};
    for (const auto& column : orderColumns)
        QCOMPARE(_order->processRequestExec(column.first, {}), QVariant(column.second));
    const QList<QPair<QString, QString>> lineColumns{{"FLDPurchaseOrder", "codPurchaseOrder"},
                                                     {"FLDItem", "codItem"},
                                                     {"FLDQuantity", "fldQuantity"},
                                                     {"FLDPrice", "fldPrice"},
                                                     {"FLDDiscount", "fldDiscount"},
                                                     {"FLDMaximumStorageUnit", "codMaximumStorageUnit"},
                                                     {"FLDCoefficient", "fldStorageUnitCoefficient"}};
    for (const auto& column : lineColumns)
        QCOMPARE(_lines->processRequestExec(column.first, {}), QVariant(column.second));
    // A question the form does not know gets an invalid QVariant, which differs from an empty
    // text.
    QCOMPARE(_order->processRequestExec("Unknown", {}), QVariant());
    QCOMPARE(_lines->processRequestExec("Precision", {}), QVariant(2));
    // The grid: the two columns of its own among the stored ones, which the
    // receipt of goods and the order's lines read by position.
    const QStandardItemModel* lines = _lines->componentObjectModel();
    // The columns run from 0 to 14, so the observation in column 14 is the last one.
    QCOMPARE(lines->columnCount(), 15);
    QCOMPARE(lines->headerData(factoryCodeColumn, Qt::Horizontal).toString(), QString("Código de fábrica"));
    QCOMPARE(lines->headerData(discountColumn, Qt::Horizontal).toString(), QString("Dsc.Efectivo"));
    // Position and stored field of each column checked. The two display columns, factory code and
    // discount amount, have captions compared above and no field here.
    const QList<QPair<int, QString>> stored{{itemColumn, "codItem"},          {noChargeColumn, "fldIsBonus"},
                                            {quantityColumn, "fldQuantity"},  {priceColumn, "fldPrice"},
                                            {percentColumn, "fldDiscount"},   {totalColumn, "fldTotal"},
                                            {10, "codMaximumStorageUnit"},    {coefficientColumn, "fldStorageUnitCoefficient"},
                                            {14, "fldObservation"}};
    for (const auto& column : stored)
        QCOMPARE(lines->headerData(column.first, Qt::Horizontal, NKItemRoles::FieldNameRole).toString(),
                 column.second);
    // The captions as the users know them.
    QCOMPARE(_order->findChild<QLabel*>("lblNumber")->text(), QString("Nro.Documento :"));
    QCOMPARE(field<QCheckBox>("xbfGenAccountPayable")->text(), QString("Generar CxP ?"));
    QCOMPARE(field<QPushButton>("pbtLoadPurchaseRequests")->text(),
             QString("Cargar Requerimientos de Compra ( Autorizados )"));
    QCOMPARE(_order->findChild<QLabel*>("lblContract")->text(), QString("Nro.Contrato a bancarizar:"));
}

void tst_FormPurchaseOrder::newOrderStartState()
{
    QVERIFY(startOrder("OC-1"));
    QCOMPARE(field<DKForeignTextField>("xftStatus")->currentValue(), QString("1"));
    // A new order shows its amounts as "0" and not as empty texts.
    for (const char* zero : {"xrfGrossTotal", "ledTotalDiscount", "ledGlobalDiscount", "xrfNetTotal",
                             "xrfTotalDiscountPercent"})
        QCOMPARE(text(zero), QString("0"));
    // isHidden tells whether the widget itself was hidden, so it can be checked without the window
    // being on screen, where isVisible would be false for its children.
    QVERIFY(field<QCheckBox>("xbfPrintAccountEntry")->isHidden());
    QVERIFY(!field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QVERIFY(!field<DKForeignComponent>("xfcAccountPayable")->isEnabled());
    QVERIFY(field<QPushButton>("pbtImportOrder")->isEnabled());
    QVERIFY(!field<QPushButton>("pbtLoadPurchaseRequests")->isHidden());
    // Today's exchange rate, chosen by the rate page.
    QTRY_COMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QString("2"));
    // Without generating a payable the document type stays hidden and the
    // discounts are functional.
    QVERIFY(field<DKForeignComboField>("xfcDocumentType")->isHidden());
    // Functional is not just preselected but fixed: both buttons are disabled until the order
    // generates a payable.
    QVERIFY(field<QRadioButton>("rbtFunctional")->isChecked());
    QVERIFY(!field<QRadioButton>("rbtFunctional")->isEnabled());
    QVERIFY(!field<QRadioButton>("rbtPromotional")->isEnabled());
    // The lines hold their totals row only.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 1);
    // With no lines the totals row is row 0. Its caption stands in the factory code column, and
    // the mark in column 0 says that it is not saved.
    QCOMPARE(cell(0, factoryCodeColumn, Qt::DisplayRole), QString("TOTALES :"));
    QCOMPARE(cell(0, 0, NKItemRoles::NotSavedRole), QString("1"));
    // What the order answers when asked about itself; keys come as texts, the enabled state as a
    // bool.
    QCOMPARE(_order->processRequestExec("CurrentSupplier", {}), QVariant(supplierKey));
    QCOMPARE(_order->processRequestExec("Status", {}), QVariant("1"));
    QCOMPARE(_order->processRequestExec("IsEnabled", {}), QVariant(true));
    QCOMPARE(_order->processRequestExec("CurrentDate", {}),
             QVariant(QDate::currentDate().toString("yyyy-MM-dd")));
    QCOMPARE(_order->processRequestExec("Destiny", {}), QVariant("CC-CBBA"));
    // A new order that generates no payable may still change;
    // generatingOrderOffersTheDocumentTypes shows the opposite answer once the box is ticked.
    QVERIFY(_order->editCondition());
}

void tst_FormPurchaseOrder::generatingOrderOffersTheDocumentTypes()
{
    QVERIFY(startOrder("OC-2"));
    auto* generate = field<QCheckBox>("xbfGenAccountPayable");
    // A click toggles the box and emits clicked as the user's would, which setChecked does not do.
    generate->click();
    QVERIFY(generate->isChecked());
    auto* types = field<DKForeignComboField>("xfcDocumentType");
    QVERIFY(!types->isHidden());
    QVERIFY(field<QRadioButton>("rbtPromotional")->isEnabled());
    // The purchase options only: the sales note (4) is none.
    QStringList offered;
    for (int index = 0; index < types->count(); ++index)
        offered << types->itemData(index, NKItemRoles::ValueRole).toString();
    // The list is compared whole, so an option too many, one missing or a changed order fails.
    QCOMPARE(offered, (QStringList{"1", "2", "3"}));
    NKComponentBase* documentTypes = _session->form("FormDocumentType");
    // The document type form is asked about single keys as well: 3 is among those offered, while 4
    // and 99 are not.
    QCOMPARE(documentTypes->processRequestExec("PurchaseOptions", "3"), QVariant(true));
    QCOMPARE(documentTypes->processRequestExec("PurchaseOptions", "4"), QVariant(false));
    QCOMPARE(documentTypes->processRequestExec("PurchaseOptions", "99"), QVariant(false));
    // A generating order can no longer change once saved.
    QVERIFY(!_order->editCondition());
    // Unticking has to undo the earlier effects: the document types hide again and the discounts
    // return to functional, no longer open to choice.
    generate->click();
    QVERIFY(types->isHidden());
    QVERIFY(field<QRadioButton>("rbtFunctional")->isChecked());
    QVERIFY(!field<QRadioButton>("rbtPromotional")->isEnabled());
}

void tst_FormPurchaseOrder::dateOfANewOrderTakesItsExchangeRate()
{
    QVERIFY(startOrder("OC-11"));
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    QTRY_COMPARE(rate->currentValue(), QString("2"));
    auto* date = field<QDateEdit>("xdfDate");
    // This date belongs to rate 1 and today to rate 2; going there and back shows that each change
    // of date looks up the rate anew.
    date->setDate(QDate(2020, 3, 2));
    QTRY_COMPARE(rate->currentValue(), QString("1"));
    date->setDate(QDate::currentDate());
    QTRY_COMPARE(rate->currentValue(), QString("2"));
    // A stored order keeps the rate it was saved with.
    QVERIFY(NKFormTestSession::edit(_order, "60"));
    // Order 60 has two lines, so three rows with the totals tell that the stored order has
    // arrived.
    QTRY_COMPARE(_lines->componentProxyModel()->rowCount(), 3);
    QCOMPARE(rate->currentValue(), QString("1"));
    date->setDate(QDate::currentDate());
    // Today would give a new order rate 2. The answers are awaited first, because a comparison
    // made at once would pass before a late answer had the chance to replace the rate.
    QVERIFY(NKAwaitedAnswers::waitFor(_order, "the answers to the new date"));
    QCOMPARE(rate->currentValue(), QString("1"));
}

// ---- Amounts ------------------------------------------------------------------------------

void tst_FormPurchaseOrder::amounts_data()
{
    // The first three columns are typed in; the other four are what the form has to show for them.
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("globalPercent");
    QTest::addColumn<QString>("shownPercent");
    QTest::addColumn<QString>("globalAmount");
    QTest::addColumn<QString>("partialPercent");
    QTest::addColumn<QString>("net");
    QTest::newRow("global 10 %") << "200" << "0" << "10" << "10" << "20" << "0" << "180";
    // The percent is held between 0 and 100: 150 becomes 100, so the discount is 200 and the net
    // 0, and in the next row -5 becomes 0 and the net stays 200.
    QTest::newRow("above 100 %") << "200" << "0" << "150" << "100" << "200" << "0" << "0";
    QTest::newRow("below 0 %") << "200" << "0" << "-5" << "0" << "0" << "0" << "200";
    QTest::newRow("line discounts") << "1000" << "50" << "0" << "0" << "0" << "5" << "950";
    // The global percent is taken from the gross and not from what the line discounts leave: 10 %
    // of 1000 is 100, not 95, and the net is 1000 - 50 - 100 = 850.
    QTest::newRow("both on the gross") << "1000" << "50" << "10" << "10" << "100" << "5" << "850";
    // Without a gross there is nothing to divide the line discount by; its percent has to read 0.
    QTest::newRow("no gross") << "0" << "0" << "10" << "10" << "0" << "0" << "0";
    // Large amounts must keep all their digits and not turn into a rounded or exponent form: 10 %
    // of 123456789012.5 is 12345678901.25.
    QTest::newRow("beyond ten digits") << "123456789012.5" << "0" << "10" << "10" << "12345678901.25" << "0"
                                       << "111111110111.25";
}

void tst_FormPurchaseOrder::amounts()
{
    QFETCH(QString, gross);
    QFETCH(QString, partial);
    QFETCH(QString, globalPercent);
    QVERIFY(startOrder("OC-3"));
    setNet(gross, partial);
    auto* percent = field<DKRegularField>("xrfGlobalDiscountPercent");
    percent->setText(globalPercent);
    // setText does not emit editingFinished, so the signal is sent by hand to make the form take
    // the percent as if the user had left the field.
    emit percent->editingFinished();
    // QTEST compares with the column of the current data row that has the given name. The field
    // shows the corrected percent, not the typed one.
    QTEST(percent->text(), "shownPercent");
    QTEST(text("ledGlobalDiscount"), "globalAmount");
    QTEST(text("xrfTotalDiscountPercent"), "partialPercent");
    QTEST(text("xrfNetTotal"), "net");
    // A net of 0 still counts as valid, as the row with 150 % shows; only a net below 0 is marked.
    QVERIFY(field<DKRegularField>("xrfNetTotal")->status());
    // Whoever asks the order for its global discount gets the corrected percent too, 100 where 150
    // was typed.
    QCOMPARE(_order->processRequestExec("GlobalDiscount", {}), QVariant(percent->text()));
}

void tst_FormPurchaseOrder::negativeNetIsMarked()
{
    QVERIFY(startOrder("OC-4"));
    // A line of 20 with 10 % off: the order takes the gross 20 and the
    // line discount 2.
    addLine("101", "Gaseosa Cola", "2", "10");
    // 10 % of 2 x 10 gives the line discount of 2. It is needed here because a global discount
    // stops at 100 % and on its own brings the net down to 0 but not below.
    setCell(0, percentColumn, "10");
    auto* percent = field<DKRegularField>("xrfGlobalDiscountPercent");
    percent->setText("150");
    emit percent->editingFinished();
    QCOMPARE(percent->text(), QString("100"));
    QCOMPARE(text("ledGlobalDiscount"), QString("20"));
    // The net is 20 - 2 - 20 = -2, as both discounts are taken from the gross.
    QCOMPARE(text("xrfNetTotal"), QString("-2"));
    QVERIFY(!field<DKRegularField>("xrfNetTotal")->status());
    // The percent is within its range, yet it is marked together with the net, and the amount
    // beside it changes colour.
    QVERIFY(!percent->status());
    QCOMPARE(field<QLineEdit>("ledGlobalDiscount")->styleSheet(), QString("background-color: #ECDCD8"));
    // The framework's check of the fields refuses such an order.
    const QString before = _session->rows("SELECT COUNT(*) FROM pchPurchaseOrder").value(0);
    // accept returns false here, and the count of orders stays the same, so nothing was stored.
    QVERIFY(!_session->accept(_order));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchPurchaseOrder").value(0), before);
    percent->setText("10");
    emit percent->editingFinished();
    // With 10 % the net is 20 - 2 - 2 = 16, and the three marks have to go away again.
    QCOMPARE(text("xrfNetTotal"), QString("16"));
    QVERIFY(field<DKRegularField>("xrfNetTotal")->status());
    QVERIFY(percent->status());
    QCOMPARE(field<QLineEdit>("ledGlobalDiscount")->styleSheet(), QString("background-color: #D8E2EC"));
}

void tst_FormPurchaseOrder::bankingThreshold_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("net");
    QTest::addColumn<bool>("shown");
    // The treasury banks from 50000 bolivianos on; a dollar is 6.96.
    QTest::newRow("above, in bolivianos") << "1" << "60000" << true;
    // The threshold itself counts: exactly 50000 shows the banking fields.
    QTest::newRow("at the threshold") << "1" << "50000" << true;
    QTest::newRow("below, in bolivianos") << "1" << "40000" << false;
    // The net is converted before it is compared: 8000 dollars are 55680 bolivianos, above the
    // threshold, while 7000 dollars are 48720, below it.
    QTest::newRow("dollars above once converted") << "2" << "8000" << true;
    QTest::newRow("dollars below once converted") << "2" << "7000" << false;
}

void tst_FormPurchaseOrder::bankingThreshold()
{
    QFETCH(QString, currency);
    QFETCH(QString, net);
    QFETCH(bool, shown);
    QVERIFY(startOrder("OC-5", currency));
    // 60000 is above the threshold in either currency, so the banking fields are shown and can be
    // filled in before the net of the row is set.
    setNet("60000", "0");
    auto* banking = field<QCheckBox>("xbfBanking");
    auto* contract = field<QLineEdit>("xrfContract");
    QVERIFY(!banking->isHidden());
    banking->setChecked(true);
    contract->setText("C-9");
    setNet(net, "0");
    QCOMPARE(!banking->isHidden(), shown);
    QCOMPARE(!contract->isHidden(), shown);
    QCOMPARE(!_order->findChild<QLabel*>("lblContract")->isHidden(), shown);
    // Hiding the fields also empties them: the tick goes and the contract reads "0", so an order
    // below the threshold keeps no banking data. Above it, what was entered stays.
    QCOMPARE(banking->isChecked(), shown);
    QCOMPARE(contract->text(), shown ? QString("C-9") : QString("0"));
}

// ---- Lines --------------------------------------------------------------------------------

void tst_FormPurchaseOrder::lineFigures()
{
    QVERIFY(startOrder("OC-6"));
    addLine("101", "Gaseosa Cola", "3", "5");
    // The line is 3 x 5 = 15; 10 % of it is 1.5, which leaves 13.5.
    setCell(0, percentColumn, "10");
    QCOMPARE(cell(0, discountColumn), QString("1.5"));
    QCOMPARE(cell(0, totalColumn), QString("13.5"));
    // The order took the gross total and then the lines' discount.
    QCOMPARE(text("xrfGrossTotal"), QString("15"));
    QCOMPARE(text("ledTotalDiscount"), QString("1.5"));
    QCOMPARE(text("xrfTotalDiscountPercent"), QString("10"));
    QCOMPARE(text("xrfNetTotal"), QString("13.5"));
    // An amount typed above the gross amount is brought down to it.
    setCell(0, discountColumn, "20");
    // 20 is more than the gross of 15, so the amount becomes 15, the percent 100 and the line's
    // total 0.
    QCOMPARE(cell(0, discountColumn), QString("15"));
    QCOMPARE(cell(0, percentColumn), QString("100"));
    QCOMPARE(cell(0, percentColumn, Qt::DisplayRole), QString("100 %"));
    QCOMPARE(cell(0, totalColumn), QString("0"));
    QCOMPARE(text("xrfNetTotal"), QString("0"));
    // A new quantity keeps the percent; a new amount gives the percent.
    setCell(0, quantityColumn, "4");
    // The percent is still 100, and 4 x 5 = 20, so the amount rises to 20.
    QCOMPARE(cell(0, discountColumn), QString("20"));
    setCell(0, discountColumn, "5");
    // The other way round: an amount of 5 out of 20 gives 25 % and leaves 15.
    QCOMPARE(cell(0, percentColumn), QString("25"));
    QCOMPARE(cell(0, totalColumn), QString("15"));
    addLine("102", "Galletas", "2", "4.25");
    QCOMPARE(cell(0, totalColumn), QString("8.5"));
    // The totals row shows the sums and stores nothing.
    const int totals = totalsLine();
    // Quantities 4 + 2, discounts 5 + 0 and totals 15 + 8.5. They are read in the display role, as
    // the sums are only shown.
    QCOMPARE(cell(totals, quantityColumn, Qt::DisplayRole), QString("6"));
    QCOMPARE(cell(totals, discountColumn, Qt::DisplayRole), QString("5"));
    QCOMPARE(cell(totals, totalColumn, Qt::DisplayRole), QString("23.5"));
    // The gross is 20 + 8.5 = 28.5, before the discount of 5; the net is 23.5, the same as the sum
    // in the totals row.
    QCOMPARE(text("xrfGrossTotal"), QString("28.5"));
    QCOMPARE(text("xrfNetTotal"), QString("23.5"));
    // A line takes its item's storage unit and coefficient, and a zero
    // quantity is marked.
    QCOMPARE(cell(0, coefficientColumn), QString("12"));
    setCell(0, quantityColumn, "0");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("0"));
    setCell(0, quantityColumn, "2");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
}

void tst_FormPurchaseOrder::linesLockTheOrderAndTheirTotalsFollow()
{
    QVERIFY(startOrder("OC-7"));
    addLine("101", "Gaseosa Cola", "2", "10");
    // Currency, supplier and warehouse can no longer be changed while the order has a line, and
    // they are released when the last line goes.
    for (const char* name : {"xfcCurrency", "xftSupplier", "xfcWarehouse"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    QCOMPARE(text("xrfGrossTotal"), QString("20"));
    auto* grid = _lines->findChild<DKDetailView*>("xdvPurchaseOrderDetail");
    // deleteRow works on the grid's current row, so the line is made current first.
    grid->setCurrentIndex(_lines->componentProxyModel()->index(0, itemColumn));
    QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 1);
    for (const char* name : {"xfcCurrency", "xftSupplier", "xfcWarehouse"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    // The order no longer counts the line that went.
    QCOMPARE(text("xrfGrossTotal"), QString("0"));
    QCOMPARE(text("xrfNetTotal"), QString("0"));
    // The totals row has moved up to row 0 and shows 0 again.
    QCOMPARE(cell(0, totalColumn, Qt::DisplayRole), QString("0"));
    // The totals row itself is never deleted.
    grid->setCurrentIndex(_lines->componentProxyModel()->index(0, itemColumn));
    QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 1);
}

void tst_FormPurchaseOrder::lineWithoutCharge()
{
    QVERIFY(startOrder("OC-8"));
    addLine("101", "Gaseosa Cola", "2", "10");
    // Marking the line as free of charge sets its price to 0 and locks the cell, and the order's
    // gross drops from 20 to 0.
    setCell(0, noChargeColumn, "1");
    QCOMPARE(cell(0, priceColumn), QString("0"));
    QVERIFY(!item(0, priceColumn)->isEditable());
    QCOMPARE(text("xrfGrossTotal"), QString("0"));
    // Such a line has no cost, which the lines refuse.
    QVERIFY(!_lines->validateFormRecord(nullptr));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar detalle con cost cero"));
    setCell(0, noChargeColumn, "0");
    // Removing the mark unlocks the price, so that it can be typed again.
    QVERIFY(item(0, priceColumn)->isEditable());
}

void tst_FormPurchaseOrder::lineChecks_data()
{
    // Items and prices go together by index. A current line of -1 means that the position of the
    // grid's current cell is not compared.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<bool>("checkIfEmpty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("currentLine");
    QTest::addColumn<int>("currentColumn");
    QTest::newRow("totals row only") << QStringList() << QStringList() << true
                                     << "No es posible grabar detalle sin registros" << -1 << -1;
    // The same empty grid passes when the check for an empty detail is switched off.
    QTest::newRow("totals row only, not checked") << QStringList() << QStringList() << false << "" << -1 << -1;
    // Lines are added on top: the last listed is the first line.
    QTest::newRow("repeated item") << QStringList{"101", "102", "101"} << QStringList{"1", "2", "3"} << true
                                   << "No es posible grabar detalle con items repetidos" << 2 << itemColumn;
    QTest::newRow("empty item") << QStringList{"101", ""} << QStringList{"1", "2"} << true
                                << QString::fromUtf8("No es posible grabar detalle con items vacíos") << 0
                                << itemColumn;
    QTest::newRow("price 0") << QStringList{"101", "102"} << QStringList{"0", "2"} << true
                             << "No es posible grabar detalle con cost cero" << 1 << priceColumn;
    QTest::newRow("two priced lines") << QStringList{"101", "102"} << QStringList{"1", "2"} << true << "" << -1 << -1;
}

void tst_FormPurchaseOrder::lineChecks()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, prices);
    QFETCH(bool, checkIfEmpty);
    QFETCH(QString, message);
    QFETCH(int, currentLine);
    QFETCH(int, currentColumn);
    QVERIFY(startOrder("OC-9"));
    for (int index = 0; index < items.size(); ++index)
        addLine(items.at(index), items.at(index) == "101" ? "Gaseosa Cola" : "Galletas", "1", prices.at(index));
    _lines->processRequestExec("SetCheckIfEmpty", checkIfEmpty);
    // The messages are compared as a whole list below, so whatever was logged while the lines were
    // typed has to go first.
    _session->clearRecords();
    QCOMPARE(_lines->validateFormRecord(nullptr), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{message});
    if (currentLine >= 0) {
        // The check moves the grid to the cell at fault; the view's index is already in the grid's
        // own order and needs no mapping.
        const QModelIndex current = _lines->findChild<DKDetailView*>("xdvPurchaseOrderDetail")->currentIndex();
        QCOMPARE(current.row(), currentLine);
        QCOMPARE(current.column(), currentColumn);
    }
    // The lines form is shared by all cases, so the check is switched on again after the row that
    // turned it off.
    _lines->processRequestExec("SetCheckIfEmpty", true);
}

void tst_FormPurchaseOrder::separatorIsRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    // The number is refused as an invalid field, while the description gets a message about the
    // character itself; the two rows cover both ways.
    QTest::newRow("number") << "OC|10" << "Pedido"
                            << QString::fromUtf8("No se grabó 'Orden de Compra': el campo 'Nro.Documento' no es "
                                                 "válido. Corríjalo y vuelva a aceptar.");
    QTest::newRow("description") << "OC-10" << "Pedido|urgente"
                                 << QString::fromUtf8("El campo 'Glosa' contiene el carácter '|', que no se puede "
                                                      "grabar. Quítelo y vuelva a aceptar.");
}

// The receipt of goods reads an order's whole record as one text whose
// values "|" separates: neither the number nor the description may hold
// it.
void tst_FormPurchaseOrder::separatorIsRefused()
{
    QFETCH(QString, number);
    QFETCH(QString, description);
    QFETCH(QString, message);
    // The start succeeds even with "OC|10", since the refusal is expected only when the order is
    // accepted.
    QVERIFY(startOrder(number));
    field<QPlainTextEdit>("xtfDescription")->setPlainText(description);
    addLine("101", "Gaseosa Cola", "1", "10");
    const QString before = _session->rows("SELECT COUNT(*) FROM pchPurchaseOrder").value(0);
    _session->clearRecords();
    QVERIFY(!_session->accept(_order));
    // The message is looked for in the host's log, and the whole log is printed if it is not
    // there.
    QVERIFY2(_session->host().logTexts().contains(message),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchPurchaseOrder").value(0), before);
    // Accept has to stay enabled so that the user can correct the text and try again.
    QVERIFY(field<QPushButton>("pbtAccept")->isEnabled());
}

// ---- Save ---------------------------------------------------------------------------------

void tst_FormPurchaseOrder::orderWithTwoLinesIsSavedAndReadBack()
{
    QVERIFY(startOrder("OC-100"));
    // The supplier's addresses and phones fill their lists.
    QCOMPARE(field<DKForeignComboField>("xfcAddress")->count(), 2);
    QCOMPARE(field<DKForeignComboField>("xfcMovilContactPhone")->count(), 2);
    // startOrder has already waited for the supplier's lists, so these keys can be chosen at once.
    field<DKForeignComboField>("xfcAddress")->setCurrentValue("72");
    field<DKForeignComboField>("xfcFixedContactPhone")->setCurrentValue("71");
    field<DKForeignComboField>("xfcMovilContactPhone")->setCurrentValue("72");
    // The apostrophe shows that the text is quoted properly: it is doubled in the request and
    // single again in the stored row.
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Pedido de D'Orbigny");
    addLine("101", "Gaseosa Cola", "3", "5");

    setCell(0, percentColumn, "10");
    addLine("102", "Galletas", "2", "4");
    auto* percent = field<DKRegularField>("xrfGlobalDiscountPercent");
    percent->setText("10");
    emit percent->editingFinished();
    // The gross is 15 + 8 = 23, the line discount 1.5 and the global discount 2.3, which leaves
    // 19.2.
    QCOMPARE(text("xrfNetTotal"), QString("19.2"));
    // Drops the look-up traffic so far, leaving the requests of this save for lastSave to read.
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // One request: the order, then its two lines (the totals row is no
    // line), each with the modifiers of a new record; the description is
    // the Base64 of its quoted text.
    const QString modifiers = QStringLiteral("sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
    // The new records have NULL as their key, so the lines name their order by table and record,
    // "LID - pchPurchaseOrder - 0". They come in the grid's order, 102 before 101. The discount
    // percent sent is 1.5 of 23, rounded to 6.52.
    QCOMPARE(lastSave(),
             (QStringList{
                 "Insert pchPurchaseOrder pkyPurchaseOrder,fldDate,fldNumber,codStatus,codSupplier,codAddress,"
                 "codFixedContactPhone,codMovilContactPhone,codWarehouse,codCurrency,codExchangeRate,"
                 "fldGenAccountPayable,fldGrossTotal,fldTotalDiscountPercent,fldGlobalDiscountPercent,fldNetTotal,"
                 "codAccountEntry,codAccountPayable,codDocumentType,fldIsDiscountFunctional,txtDescription,"
                     + modifiers,
                 QString("NULL|'%1'|'OC-100'|'1'|'7'|'72'|'71'|'72'|'1'|'1'|'2'|0|'23'|'6.52'|'10'|'19.2'|NULL|NULL|'1'|1|"
                         "%2|1|2|1|2|1|0")
                     .arg(today, QString::fromLatin1(QByteArray("'Pedido de D''Orbigny'").toBase64())),
                 "Insert pchPurchaseOrderDetail pkyPurchaseOrderDetail,codPurchaseOrder,codItem,fldIsBonus,"
                 "fldQuantity,fldPrice,fldDiscount,fldTotal,codMaximumStorageUnit,fldStorageUnitCoefficient,"
                 "fldWeight,fldVolume,fldObservation,"
                     + modifiers,
                 "NULL|LID - pchPurchaseOrder - 0|'102'|0|'2'|'4'|'0'|'8'|'1'|'12'|'0.000'|'0.000'|''|1|2|1|2|0|0",
                 "NULL|LID - pchPurchaseOrder - 0|'101'|0|'3'|'5'|'10'|'13.5'|'1'|'6'|'0.000'|'0.000'|''|1|2|1|2|0|0"}));
    // The highest key is taken as that of the order just saved; the checks below and
    // openOrdersForTheReceipt rely on it.
    _savedKey = _session->rows("SELECT MAX(pkyPurchaseOrder) FROM pchPurchaseOrder").value(0);
    // The %g format drops trailing zeros, so 10.0 compares as "10"; each row comes back as one
    // text with its values separated by "|".
    QCOMPARE(_session->rows(QString("SELECT fldNumber, codStatus, codSupplier, codAddress, codWarehouse, "
                                    "printf('%g', fldGrossTotal), printf('%g', fldGlobalDiscountPercent), "
                                    "printf('%g', fldNetTotal), fldIsDiscountFunctional, txtDescription "
                                    "FROM pchPurchaseOrder WHERE pkyPurchaseOrder = %1")
                                .arg(_savedKey)),
             QStringList{"OC-100|1|7|72|1|23|10|19.2|1|Pedido de D'Orbigny"});
    // The join over the saved key shows that the lines were stored under the real key of their
    // order.
    QCOMPARE(_session->rows(QString("SELECT codItem, printf('%g', fldQuantity), printf('%g', fldPrice), "
                                    "printf('%g', fldDiscount), printf('%g', fldTotal) FROM pchPurchaseOrderDetail "
                                    "WHERE codPurchaseOrder = %1 ORDER BY codItem")
                                .arg(_savedKey)),
             (QStringList{"101|3|5|10|13.5", "102|2|4|0|8"}));

    // Read back: the stored lines with their discount amounts, factory
    // codes and totals; the order may still change.
    QVERIFY(NKFormTestSession::edit(_order, _savedKey));
    QTRY_COMPARE(_lines->componentProxyModel()->rowCount(), 3);
    // The order in which the lines come back is not relied on: the line of 101 is looked up, and 1
    // - line101 is the other one.
    const int line101 = cell(0, itemColumn) == "101" ? 0 : 1;
    // The discount amount is not among the stored fields; it is worked out again as 10 % of 15.
    QCOMPARE(cell(line101, discountColumn), QString("1.5"));
    QCOMPARE(cell(line101, factoryCodeColumn, Qt::DisplayRole), QString("F-101"));
    // Compared as a number, so that the way the quantity is written does not matter.
    QCOMPARE(cell(line101, quantityColumn, quantityLimitRole).toDouble(), 3.0);
    QCOMPARE(cell(1 - line101, factoryCodeColumn, Qt::DisplayRole), QString("F-102"));
    // The totals row shows 13.5 + 8 = 21.5, before the global discount of 2.3 that the order's net
    // takes off.
    QCOMPARE(cell(2, totalColumn, Qt::DisplayRole), QString("21.5"));
    QCOMPARE(text("xrfGrossTotal"), QString("23"));
    QCOMPARE(text("ledGlobalDiscount"), QString("2.3"));
    QCOMPARE(text("xrfNetTotal"), QString("19.2"));
    QVERIFY(_order->editCondition());
    QVERIFY(field<QPushButton>("pbtAccept")->isEnabled());
    QVERIFY(_lines->findChild<QWidget*>("tbtAdd")->isEnabled());
    QVERIFY(item(1 - line101, itemColumn)->isEditable());
    QVERIFY(!item(1 - line101, totalColumn)->isEditable());
    // The address can be shown only once the supplier's list has arrived, hence the wait.
    QTRY_COMPARE(field<DKForeignComboField>("xfcAddress")->currentValue(), QString("72"));
    QCOMPARE(field<DKForeignComboField>("xfcMovilContactPhone")->currentValue(), QString("72"));
    QVERIFY(field<QRadioButton>("rbtFunctional")->isChecked());
    QVERIFY(!field<QCheckBox>("xbfPrintAccountEntry")->isHidden());
    // A net of 19.2 is far below the banking threshold.
    QVERIFY(field<QCheckBox>("xbfBanking")->isHidden());
    // On a stored order the number is fixed and purchase requests can no longer be loaded, unlike
    // on a new one.
    QVERIFY(!field<QLineEdit>("xrfNumber")->isEnabled());
    QVERIFY(field<QPushButton>("pbtLoadPurchaseRequests")->isHidden());
}

void tst_FormPurchaseOrder::refusedSaveIsAcceptedAgain()
{
    // The server refuses the lines of an order once; the user accepts again.
    _session->rows("CREATE TRIGGER refuseOrderLine BEFORE INSERT ON pchPurchaseOrderDetail "
                   "BEGIN SELECT RAISE(ABORT, 'Detalle bloqueado'); END");
    QVERIFY(startOrder("OC-200"));
    addLine("101", "Gaseosa Cola", "3", "5");
    addLine("102", "Galletas", "2", "4");
    _session->clearRecords();
    // accept returns true although the server refuses the lines: the order passed the form's own
    // checks and was sent. The refusal shows in the error log and in the count below.
    QVERIFY(_session->accept(_order));
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).filter("Detalle bloqueado").size() == 1,
             qPrintable(_session->host().logTexts().join('\n')));
    const QString count = "SELECT COUNT(*) FROM pchPurchaseOrder WHERE fldNumber = 'OC-200'";
    // The order itself was not refused, yet it is not stored either: the request is kept as a
    // whole or not at all.
    QCOMPARE(_session->rows(count), QStringList{"0"});
    // What the user typed stays, and Accept may be pressed again.
    QCOMPARE(text("xrfNumber"), QString("OC-200"));
    // Both lines and the totals row are still in the grid.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 3);
    // The trigger has to go before the second attempt, and it would also block the lines of later
    // cases.
    _session->rows("DROP TRIGGER refuseOrderLine");
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(count), QStringList{"1"});
    // Each item is stored once, so the second attempt sent both lines and left no trace of the
    // first.
    QCOMPARE(_session->rows("SELECT codItem FROM pchPurchaseOrderDetail WHERE codPurchaseOrder = "
                            "(SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-200') "
                            "ORDER BY codItem"),
             (QStringList{"101", "102"}));
    QTRY_VERIFY(field<QPushButton>("pbtAccept")->isEnabled());
}

void tst_FormPurchaseOrder::ordersThatNoLongerChange_data()
{
    QTest::addColumn<QString>("key");
    // Each key is a stored order with two lines that sum to 150, so one set of checks serves the
    // three reasons.
    QTest::newRow("generated its payable") << "60";
    QTest::newRow("used by a receipt") << "61";
    QTest::newRow("annulled") << "62";
}

void tst_FormPurchaseOrder::ordersThatNoLongerChange()
{
    QFETCH(QString, key);
    QVERIFY(NKFormTestSession::edit(_order, key));
    QTRY_COMPARE(_lines->componentProxyModel()->rowCount(), 3);
    QVERIFY(!_order->editCondition());
    // The refusal has to reach all the controls: Accept, the buttons that add and delete lines,
    // and the grid's own editing.
    QVERIFY(!field<QPushButton>("pbtAccept")->isEnabled());
    QVERIFY(!_lines->findChild<QWidget*>("tbtAdd")->isEnabled());
    QVERIFY(!_lines->findChild<QWidget*>("tbtDelete")->isEnabled());
    const auto* grid = _lines->findChild<DKDetailView*>("xdvPurchaseOrderDetail");
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Every line's cells follow the order, the second as the first.
    for (int line = 0; line < 2; ++line) {
        // Covers the columns the user would edit as well as computed ones; the message names line
        // and column of the cell that is still editable.
        for (int column : {itemColumn, factoryCodeColumn, noChargeColumn, totalColumn, coefficientColumn})
            QVERIFY2(!item(line, column)->isEditable(), qPrintable(QString("%1,%2").arg(line).arg(column)));
    }
    // The figures are still those of the lines.
    QCOMPARE(cell(2, totalColumn, Qt::DisplayRole), QString("150"));
}

// The receipt of goods lists the open orders, enabled and authorized.
void tst_FormPurchaseOrder::openOrdersForTheReceipt()
{
    // The order saved first when this case runs alone.
    if (_savedKey.isEmpty())
        orderWithTwoLinesIsSavedAndReadBack();
    // The spy is set up before the question, because the answer itself is empty and the records
    // arrive later with the signal.
    QSignalSpy arrived(_order, &NKComponentBase::dataArrived);
    QCOMPARE(_order->processRequestExec("BrowseOpen", {}), QVariant());
    QVERIFY(arrived.wait(20000));
    const QStringList shown = NKFormTestSession::shownKeys(_order);
    // Order 60 may no longer change, since it generated its payable, but it is still open for a
    // receipt. Those used by a receipt or annulled, 61 and 62, must not be listed.
    QVERIFY2(shown.contains("60") && shown.contains(_savedKey), qPrintable(shown.join(',')));
    QVERIFY2(!shown.contains("61") && !shown.contains("62"), qPrintable(shown.join(',')));
}

// ---- What the purchasing documents ask of two outside forms -------------------------------

void tst_FormPurchaseOrder::fiscalMonthOfADate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("month");
    QTest::addColumn<bool>("open");
    QTest::newRow("March 2024") << QDate(2024, 3, 15) << QStringList{"2024", "3", "1"} << true;
    QTest::newRow("March 2020, closed") << QDate(2020, 3, 10) << QStringList{"2020", "3", "1"} << false;
    // A month without a record counts as closed, not as open.
    QTest::newRow("a month without records") << QDate(2019, 11, 2) << QStringList{"2019", "11", "1"} << false;
}

void tst_FormPurchaseOrder::fiscalMonthOfADate()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, month);
    QFETCH(bool, open);
    NKComponentBase* months = _session->form("FormFiscalMonth");
    // The same question is put in two ways, to the form with the month's key values and through
    // NKFiscalMonth with a date; both have to agree.
    QCOMPARE(months->processRequestExec("CheckMonthStatus", month).toBool(), open);
    auto* dateField = field<QDateEdit>("xdfDate");
    QCOMPARE(NKFiscalMonth::isOpen(*_order, date, dateField), open);
    // The warning must appear for a closed month and stay away for an open one, which relies on
    // init having emptied the log before this row.
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"), !open);
}

void tst_FormPurchaseOrder::countryOfTheRegion_data()
{
    QTest::addColumn<QString>("country");
    QTest::newRow("1") << "1";
    QTest::newRow("176") << "176";
}

void tst_FormPurchaseOrder::countryOfTheRegion()
{
    QFETCH(QString, country);
    // The change is written straight to the database, so the form has to read its record again
    // before it can answer with the new country.
    _session->rows(QString("UPDATE agnRegionConfig SET codCountry = %1").arg(country));
    NKComponentBase* region = _session->form("FormRegionConfig");
    QSignalSpy arrived(region, &NKComponentBase::dataArrived);
    region->browseRecordsXML(region->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // The question goes through the order to the region form, the way a purchasing document would
    // ask it.
    QCOMPARE(_order->processRequest("FormRegionConfig", "Country", QVariant()).toString(), country);
}

void tst_FormPurchaseOrder::pictures()
{
    QVERIFY(startOrder("OC-300"));
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Reposición de bebidas");
    addLine("101", "Gaseosa Cola", "3", "5");
    setCell(0, percentColumn, "10");
    addLine("102", "Galletas", "2", "4");
    // A fixed size keeps the picture's extent the same from run to run.
    _order->resize(1100, 560);
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormPurchaseOrder.png")));
    // The totals the picture shows: 8 and 13.5 after the line's 10 %.
    QStringList totals;
    for (const char* name : {"xrfGrossTotal", "xrfTotalDiscountPercent", "xrfNetTotal"})
        totals << text(name);
    // The net is 23 - 1.5 = 21.5, as no global discount is set; 1.5 of 23 is shown as 6.52 %.
    QCOMPARE(totals, (QStringList{"23", "6.52", "21.5"}));
    QStringList lines;
    // Runs up to and including the totals row, whose item, price and percent cells are empty.
    for (int line = 0; line <= totalsLine(); ++line) {
        QStringList cells;
        for (int column : {itemColumn, quantityColumn, priceColumn, percentColumn, discountColumn, totalColumn})
            cells << cell(line, column, Qt::DisplayRole);
        lines << cells.join('|');
    }
    // Each line as the grid shows it (the last added on top), then the
    // totals: item, quantity, price, discount percent and amount, total.
    QCOMPARE(lines, (QStringList{"Galletas|2|4|0|0|8", "Gaseosa Cola|3|5|10|1.5|13.5", "|5|||1.5|21.5"}));
    auto* grid = _lines->findChild<DKDetailView*>("xdvPurchaseOrderDetail");
    // The lines picture is only 160 high, so the grid is scrolled to bring the totals row into
    // view.
    grid->scrollTo(_lines->componentProxyModel()->index(totalsLine(), totalColumn));
    _lines->resize(900, 160);
    QVERIFY(ScreenshotTestSupport::save(_lines, QStringLiteral("FormPurchaseOrderDetail.png")));
}

// Supplies main, which creates the application object and runs the private slots as test cases.
// The moc file has to be included below because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(tst_FormPurchaseOrder)
#include "tst_formpurchaseorder.moc"
