/*
 * Drives the real production order form, its detail forms and the pre-production note form through
 * a client session against a test server. It then checks three things: the cells of the grids, the
 * requests the client sent and the rows in the database. Small helpers do what the user does
 * (start an order, set its line, add a product, pick a recipe) and wait for the answers, so a case
 * reads as a sequence of user steps. The cases share one session and its database and run in the
 * order of their declaration. A case may thus rest on what earlier ones saved, and those needing
 * other module folders or fresh records open a new session first.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKFormTestSession.h"
#include "NKItemRoles.h"
#include "NKRecipeQuery.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "ProductionRequests.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using ProductionRequests::selects;
using ProductionRequests::writes;

// Columns of the product lines.
constexpr int recipeColumn = 2;
// The product cell carries two things: the item's key under ValueRole and, under rowKeyRole, the
// key that ties the line to its raw materials.
constexpr int productColumn = 3;
constexpr int quantityColumn = 4;
constexpr int productBatchColumn = 6;
// Key of a product line within the order being keyed, counted from 0 in the order the lines were
// added. Raw materials repeat it under secondValueRole of their stock cell, which is how
// materialsOf finds the ones of a line. It is not the row in the grid: new lines go on top, so key
// 0 moves down as lines are added.
constexpr int rowKeyRole = Qt::UserRole + 77;
// Columns of the raw materials.
constexpr int materialColumn = 3;
constexpr int requiredColumn = 4;
constexpr int stockColumn = 5;
constexpr int costColumn = 6;
// What this role holds depends on the cell of the raw material: on the required quantity it is the
// product quantity the line was computed for, on the cost it is the cost of one unit, and on the
// stock it is the key of the product line.
constexpr int secondValueRole = Qt::UserRole + 1;
// Columns of the extra items.
constexpr int itemColumn = 2;
constexpr int barcodeColumn = 3;
constexpr int extraQuantityColumn = 4;
constexpr int unitCostColumn = 5;
constexpr int lineCostColumn = 6;
constexpr int extraStockColumn = 7;
// The indirect cost lines.
constexpr int conceptColumn = 2;
constexpr int amountColumn = 3;
constexpr int conceptItemColumn = 4;

// Compared with QColor::name(), which writes lower-case #rrggbb, so these texts must stay in lower
// case. A cell nobody coloured reads as black, not as white, so a comparison with white also shows
// that the form judged the cell.
const QString white = QStringLiteral("#ffffff");
const QString pink = QStringLiteral("#ecdcd8");
// Limit of the helpers' own waits. The QTRY macros keep the shorter default limit of Qt Test. A
// helper that waits for something that does not come costs its case these ten seconds before it
// returns false.
constexpr int waitMs = 10000;

// Splits a comma-separated list such as the STANDIN_ macros hold. Blanks around a name are kept,
// so the lists must be written without them.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// The production order with the inventory and accounting forms it asks and
// the stand-ins of the outside forms, over a server holding the production
// test records.
class ProductionSession : public NKFormTestSession
{
public:
    // leftOut names forms the session is to do without, as missingRawMaterialsFormIsNamed needs.
    // moreModules are folders put after the common production modules, which is how a case
    // switches to projected costs or to batches.
    explicit ProductionSession(const QStringList& leftOut = {}, const QStringList& moreModules = {})
        : NKFormTestSession(
              {{QStringLiteral("DolvanComponents"),
                QStringList{"FormProductionOrder", "FormProductionOrderDetail", "FormProductionOrderDetailRecipe",
                            "FormExtraItem", "FormProductionOrderConcept", "FormProductionProjection",
                            "FormProductionProjectionItem", "FormProductionProjectionItemExpense",
                            "FormExpensesConcept", "FormPreproductionNote", "FormPreproductionNoteDetail",
                            "FormPreproductionNoteDetailRecipe", "FormItem", "FormItemCategory",
                            "FormWarehouse",
                            "FormItemMovementConsolidated", "FormItemMovement", "FormItemMovementDetail",
                            "FormItemMovementTypeConcept", "FormItemBatch", "FormItemMovementDetailBatch",
                            "FormExchangeRate", "FormExchangeRateDetail",
                            "FormFiscalMonth", "FormAccountingConfig", "FormDatabaseConfig", "FormTransmissionPolicy",
                            "FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                            "FormAccountStructure", "FormAccountCostCenterType", "FormCostCenter"}
                    + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_INVENTORY_FORMS)
                    + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_OUTSIDE_FORMS)}},
              QStringList{FileTestSupport::sourcePath("tests/forms/production/modules")} + moreModules, leftOut)
    {
    }
};

// A null item gives an empty text, which equals none of the expected colours, so a cell that is
// not there fails the comparison instead of crashing the run.
QString colour(const QStandardItem* item)
{
    return item ? item->background().color().name() : QString();
}

} // namespace

// The production order against the stand-in server over real TCP: the
// order on its production line with the line's pending notes, products
// whose recipes fill their raw materials with stock and costs, extra items
// found by barcode and valued from the stock, the stock check that Accept
// runs, a stored order shown, and the values of the lines as case tables.
class tst_FormProductionOrder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order they are declared here, and the cases lean on it:
    // records saved by one stay in the database for the next until a case opens a new session.
    // Moving a case can therefore change the counts and stocks another one expects.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void lineGivesItsWarehousesAndNotes();
    void unknownLineLeavesTheProductsLocked();
    void productsTakeTheirRecipes();
    void quantityRescalesTheRawMaterials();
    void rawMaterialsFollowTheCurrentProduct();
    void removedProductTakesItsRawMaterials();
    void totalsOfTheQuantities();
    void rowKeysRestartWithEachOrder();
    void recipeWithoutRawMaterialsIsMarked();
    void newRawMaterialLines_data();
    void newRawMaterialLines();
    void rawMaterialsRescaled_data();
    void rawMaterialsRescaled();
    void groupsAreShownByTheirExactKey();
    void extraItemFoundByBarcode();
    void unknownBarcodeIsMarked();
    void extraItemsSummedPerItem();
    void projectionOfTheOrder_data();
    void projectionOfTheOrder();
    void checksOfTheOrderRecord();
    void productLinesRefusedAtSave_data();
    void productLinesRefusedAtSave();
    void recipeQueryKeepsKeysAndQuantitiesInTheirPlace();
    // First case that saves an order. It expects no stock movement in the database and only the
    // one order of the test records, so a case that saves on the same session has to stand after
    // it.
    void orderSavedOnceAfterTheStockAndTheServerRefusedIt();
    // Annuls the order saved by the case above and expects the stocks to return to what they were
    // before it. An order saved between the two on this session would break those figures.
    void annulmentReversesTheOrdersOwnMovements();
    void projectionAndNotesFollowTheOrder();
    void factorsMakeTheIndirectCosts();
    void storedOrderIsShown();
    void indirectCostLinesRefused_data();
    void indirectCostLinesRefused();
    void projectionModeSpreadsTheOrderLines();
    void projectedCostsOfTheProducts();
    void orderLineMergesWithTheProductsLine();
    void projectedCostsAddedToTheLines();
    void conceptsOfOneAccountMakeOneEntryLine();
    void batchesTakenInTheSecondAccept();
    void noteRecipeGroupsRemoved_data();
    void noteRecipeGroupsRemoved();
    void noteStockVerdict_data();
    void noteStockVerdict();
    void noteWithoutRawMaterialsRefused();
    void storedNoteDeletedOnlyWhileUnused();
    void noteTakenUpByAnOrderOfItsLine();
    void noteShowsTheRawMaterialsOfItsCurrentLine();
    void notesAreTakenByTheKeysTheOrderLoaded();
    // Last: a session of its own.
    void missingRawMaterialsFormIsNamed();

private:
    // Finds a widget of the order form by its object name at any depth. The pointer belongs to the
    // form and dies with the session, so it is not to be kept across openSession.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _order->findChild<Widget*>(name);
    }
    bool openSession(const QStringList& moreModules = {});
    bool startProjectionOrder(const QString& number, const QString& projection = QString());
    int addConceptLine(const QString& concept, const QString& amount, const QString& item);
    QStringList conceptLines() const;
    bool startOrder();
    bool setLine(const QString& key);
    int addProduct();
    void setProductQuantity(int row, const QString& quantity);
    bool pickRecipe(int row, const QString& recipe, const QString& product);
    void selectProduct(int row);
    int addExtraItem(const QString& quantity);
    void typeBarcode(int row, const QString& barcode);
    bool chooseExtraItem(int row, const QString& item);
    bool annul(const QString& key);
    bool showTab(const QString& title);
    bool openNote(const QString& line);
    bool addNoteProduct(const QString& item, const QString& quantity);
    QStringList noteMaterials() const;
    QStandardItem* productCell(int row, int column) const;
    QStandardItem* materialCell(int row, int column) const;
    QStandardItem* extraCell(int row, int column) const;
    QStringList materialsOf(const QString& rowKey) const;
    QStringList shownMaterials() const;

    // Owns the server, the client and, through them, the forms the raw pointers below refer to.
    // Replacing it invalidates those pointers, so openSession clears those of the order first.
    std::unique_ptr<ProductionSession> _session;
    // Answers the message boxes for the whole run and outlives a change of session. Its list of
    // shown boxes keeps growing, so cases compare with the size it had when they began.
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // The order and its detail forms, owned by the session. They are set again with each new
    // session and are null while there is none.
    NKComponentBase* _order = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _materials = nullptr;
    NKComponentBase* _extras = nullptr;
    NKComponentBase* _concepts = nullptr;
    // The note form and its details, set by openNote. openSession does not touch them, so after a
    // new session openNote has to run before anything reads them.
    NKComponentBase* _note = nullptr;
    NKComponentBase* _noteLines = nullptr;
    NKComponentBase* _noteMaterials = nullptr;
    // True while the current session is the one with the projection modules, which spares
    // startProjectionOrder from opening it again. A case that opens another session has to set it
    // back to false, or the next projection case would run on the wrong modules.
    bool _projectionMode = false;
};

// A failed check here makes Qt Test skip the cases, so a server that does not start shows up once
// and not as a crash on null forms in each of them.
void tst_FormProductionOrder::initTestCase()
{
    QVERIFY(openSession());
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

// A server with the test records, and those of the further module folders,
// and the order open in its client.
bool tst_FormProductionOrder::openSession(const QStringList& moreModules)
{
    // Cleared before the session goes, so a start that fails below leaves null pointers and not
    // pointers to destroyed forms.
    _lines = _materials = _extras = _concepts = _order = nullptr;
    // The old session has to be gone before the new one is made. Assigning straight away would
    // build the second one while the first still runs.
    _session.reset();
    _session = std::make_unique<ProductionSession>(QStringList(), moreModules);
    QString error;
    // The reason is printed here because callers only see false in their QVERIFY.
    if (!_session->start(&error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    // Forms opened ahead of the order. The first one that does not open ends the set-up, and the
    // order is not tried.
    for (const char* name : {"FormItemMovementConsolidated", "FormItem", "FormWarehouse", "FormInventoryConfig",
                             "FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormProductionLine",
                             "FormRecipe", "FormPreproductionNote", "FormProductionConfig"}) {
        if (!_session->open(name))
            return false;
    }
    _order = _session->open("FormProductionOrder");
    // The details are not opened on their own. They are asked from the session by name once the
    // order is open, and a null here means the order came up without that detail.
    _lines = _session->form("FormProductionOrderDetail");
    _materials = _session->form("FormProductionOrderDetailRecipe");
    _extras = _session->form("FormExtraItem");
    _concepts = _session->form("FormProductionOrderConcept");
    // The null checks stand first because the wait calls methods on the four details. It is needed
    // as well: details finish their set-up after open returns, and a case that starts earlier
    // would find them incomplete.
    return _order && _lines && _materials && _extras && _concepts
        && QTest::qWaitFor(
               [this] {
                   return _lines->initPartComplete() && _materials->initPartComplete()
                       && _extras->initPartComplete() && _concepts->initPartComplete();
               },
               waitMs);
}

// Runs before each case and before each row of a data-driven one. It drops recorded requests and
// log texts, so a case sees only its own; the rows in the database stay as earlier cases left
// them.
void tst_FormProductionOrder::init()
{
    _session->clearRecords();
}

void tst_FormProductionOrder::cleanupTestCase()
{
    // The boxes go before the session, in the reverse of the order they were made in.
    _boxes.reset();
    _session.reset();
}

// ---- Helpers -----------------------------------------------------------------------------

QStandardItem* tst_FormProductionOrder::productCell(int row, int column) const
{
    // Reads the source model, not what the grid shows through its proxy. Row 0 is the line added
    // last and the final row holds the totals, so with two products the rows are 0 and 1 and the
    // totals stand at 2. A cell outside the model is null.
    return _lines->componentObjectModel()->item(row, column);
}

QStandardItem* tst_FormProductionOrder::materialCell(int row, int column) const
{
    // Takes no notice of the filter: the model holds the raw materials of the whole order, the
    // newest on top and without a totals row. What the user sees of it is read by shownMaterials.
    return _materials->componentObjectModel()->item(row, column);
}

QStandardItem* tst_FormProductionOrder::extraCell(int row, int column) const
{
    // Same layout as the products: the newest extra item at row 0 and the totals in the last row.
    return _extras->componentObjectModel()->item(row, column);
}

// Begins a new order, dropping whatever was keyed and not saved. invokeMethod only tells that the
// slot exists and was called, so the current action is checked too: it shows the form really went
// into adding.
bool tst_FormProductionOrder::startOrder()
{
    if (!QMetaObject::invokeMethod(_order, "functionAddRecord"))
        return false;
    return _order->componentCurrentAction() == NKComponentBase::Adding;
}

bool tst_FormProductionOrder::setLine(const QString& key)
{
    auto* line = field<DKForeignTextField>("xftProductionLine");
    // Setting the value alone looks nothing up; the validation sends the search. The wait ends on
    // any verdict, so an unknown key gives false at once and does not use up the whole limit. When
    // it returns true the products of the line's pending notes are already in the grid, and cases
    // count them without waiting.
    line->setCurrentValue(key);
    line->prepareForeignValidation();
    return QTest::qWaitFor([line] { return line->status() != DKForeignTextField::Searching; }, waitMs)
        && line->status() == DKForeignTextField::Valid;
}

// A new product line as the add button makes it; its row in the grid.
int tst_FormProductionOrder::addProduct()
{
    // A missing or disabled button gives -1. It is disabled while the order has no valid
    // production line, so a case that forgets setLine fails here.
    auto* add = _lines->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return -1;
    add->click();
    // The form puts the new line on top, so its row is 0 and the earlier ones move down by one.
    // After three calls the first product stands at row 2 and the totals at row 3.
    return 0;
}

// What the quantity editor writes.
void tst_FormProductionOrder::setProductQuantity(int row, const QString& quantity)
{
    QStandardItem* cell = productCell(row, quantityColumn);
    // A failed check leaves only this helper, not the case that called it, which runs on and fails
    // at its next comparison.
    QVERIFY(cell);
    // The form recomputes totals and raw materials when these roles change, so no editor needs to
    // be opened. Both are written because forms and tests read the value from one role and the
    // shown text from the other.
    cell->setData(quantity, NKItemRoles::ValueRole);
    cell->setData(quantity, Qt::DisplayRole);
}

// The recipe key as the cell editor takes it and asks for its record.
bool tst_FormProductionOrder::pickRecipe(int row, const QString& recipe, const QString& product)
{
    // The product the look-up writes tells that its answers came.
    productCell(row, productColumn)->setData(QString(), NKItemRoles::ValueRole);
    productCell(row, recipeColumn)->setData(recipe, NKItemRoles::ValueRole);
    // The request names its cell as "row,column" of the grid, so the model row is translated
    // through the proxy first. With a sorted grid the two can differ, and the answer would land on
    // another line.
    const QModelIndex cell = _lines->componentProxyModel()->mapFromSource(
        _lines->componentObjectModel()->index(row, recipeColumn));
    // Called by name, so the argument types have to match the slot exactly. The result is not
    // looked at: a mismatch shows up as the wait below running out.
    QMetaObject::invokeMethod(_lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")),
                              Q_ARG(QString, QStringLiteral("%1,%2").arg(cell.row()).arg(recipeColumn)),
                              Q_ARG(QString, recipe), Q_ARG(bool, true));
    // True once the product of the recipe stands in the line, false after the time limit. Cases
    // read the raw materials right after it, without a further wait.
    return QTest::qWaitFor(
        [this, row, product] {
            return productCell(row, productColumn)->data(NKItemRoles::ValueRole).toString() == product;
        },
        waitMs);
}

// The product line as the user clicks it (on its recipe: the product of a
// stored line takes no clicks).
void tst_FormProductionOrder::selectProduct(int row)
{
    // The view works on the proxy, so it needs the index of the grid and not that of the model.
    // Changing the current line is what makes the form filter its raw materials.
    const QModelIndex cell = _lines->componentProxyModel()->mapFromSource(
        _lines->componentObjectModel()->index(row, recipeColumn));
    _lines->detailView()->setCurrentIndex(cell);
}

int tst_FormProductionOrder::addExtraItem(const QString& quantity)
{
    auto* add = _extras->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return -1;
    add->click();
    // The quantity goes in before the item is known, so the line's cost can be computed as soon as
    // the item's stock and unit cost arrive.
    QStandardItem* cell = extraCell(0, extraQuantityColumn);
    cell->setData(quantity, NKItemRoles::ValueRole);
    cell->setData(quantity, Qt::DisplayRole);
    return 0;
}

// What the barcode editor writes: the value first, then the text shown.
void tst_FormProductionOrder::typeBarcode(int row, const QString& barcode)
{
    QStandardItem* cell = extraCell(row, barcodeColumn);
    cell->setData(barcode, NKItemRoles::ValueRole);
    cell->setData(barcode, Qt::DisplayRole);
}

// The item key as the cell editor takes it and asks for its record.
bool tst_FormProductionOrder::chooseExtraItem(int row, const QString& item)
{
    // The unit cost tells that the answers came. It is emptied first, because a line that already
    // had one would end the wait below before anything was answered.
    extraCell(row, itemColumn)->setData(item, NKItemRoles::ValueRole);
    extraCell(row, unitCostColumn)->setData(QString(), NKItemRoles::ValueRole);
    const QModelIndex cell = _extras->componentProxyModel()->mapFromSource(
        _extras->componentObjectModel()->index(row, itemColumn));
    QMetaObject::invokeMethod(_extras, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormItem")),
                              Q_ARG(QString, QStringLiteral("%1,%2").arg(cell.row()).arg(itemColumn)),
                              Q_ARG(QString, item), Q_ARG(bool, true));
    return QTest::qWaitFor(
        [this, row] { return !extraCell(row, unitCostColumn)->data(NKItemRoles::ValueRole).toString().isEmpty(); },
        waitMs);
}

bool tst_FormProductionOrder::showTab(const QString& title)
{
    // Tabs are found by the title the user reads, so a changed title makes this return false.
    // Selecting the tab that is already current emits no change, so a case that needs a tab to
    // load its data again has to leave it first.
    QTabWidget* tabs = _order->detailTab();
    for (int page = 0; tabs && page < tabs->count(); ++page) {
        if (tabs->tabText(page) == title) {
            tabs->setCurrentIndex(page);
            return true;
        }
    }
    return false;
}

QStringList tst_FormProductionOrder::materialsOf(const QString& rowKey) const
{
    // Keeps the order of the model, which is the reverse of the recipe's because each raw material
    // is put on top: flour then yeast in the recipe read as 302, 301. The comparison with the key
    // is exact, so "1" does not match "10".
    QStringList found;
    const QStandardItemModel* model = _materials->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row, stockColumn)->data(secondValueRole).toString() == rowKey)
            found << model->item(row, materialColumn)->data(NKItemRoles::ValueRole).toString();
    }
    return found;
}

QStringList tst_FormProductionOrder::shownMaterials() const
{
    // Reads the grid through its filter, unlike materialsOf. The list is sorted so that expected
    // values do not depend on the order in which the answers were put in.
    QStringList shown;
    const QSortFilterProxyModel* grid = _materials->componentProxyModel();
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->index(row, materialColumn).data(NKItemRoles::ValueRole).toString();
    shown.sort();
    return shown;
}

// ---- The forms ---------------------------------------------------------------------------

void tst_FormProductionOrder::describesItself()
{
    // The details form a chain: product lines and extra items hang from the order, and the raw
    // materials hang from the product lines, not from the order itself. The enum is cast because
    // QCOMPARE wants the same type on both sides.
    QCOMPARE(_order->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_order->dbTable(), QString("prdProductionOrder"));
    QCOMPARE(_order->title(), QString("Orden de Producción"));
    QCOMPARE(_lines->masterComponent(), QString("FormProductionOrder"));
    QCOMPARE(_lines->dbTable(), QString("prdProductionOrderDetail"));
    QCOMPARE(_materials->masterComponent(), QString("FormProductionOrderDetail"));
    QCOMPARE(_materials->dbTable(), QString("prdProductionOrderDetailRecipe"));
    QCOMPARE(_extras->masterComponent(), QString("FormProductionOrder"));
    QCOMPARE(_extras->title(), QString("Insumos Extra"));
    QCOMPARE(_order->objectName(), QString("uiFormProductionOrder"));
}

// ---- The order on its line ---------------------------------------------------------------

void tst_FormProductionOrder::lineGivesItsWarehousesAndNotes()
{
    // Follows the order from no line to a line with notes. Before the line is set, no product can
    // be added and the order answers "0" as its line.
    QVERIFY(startOrder());
    QVERIFY(!_lines->findChild<QToolButton*>("tbtAdd")->isEnabled());
    QCOMPARE(_order->processRequestExec("ProductionLine", {}), QVariant(QString("0")));
    // The records are dropped just before the line is set, so the query for the notes found below
    // can only come from setLine.
    _session->clearRecords();
    QVERIFY(setLine("1"));
    QCOMPARE(_order->processRequestExec("SourceWarehouse", {}), QVariant(QString("1")));
    QCOMPARE(_order->processRequestExec("TargetWarehouse", {}), QVariant(QString("2")));
    QCOMPARE(_order->processRequestExec("ProductionLine", {}), QVariant(QString("1")));
    QVERIFY(_lines->findChild<QToolButton*>("tbtAdd")->isEnabled());

    // The enabled, unused notes of line 1 summed per product: bread 5 + 3,
    // biscuits 4; the last answer row on top, each line with its own key.
    const QList<QMap<QString, QString>> notes = selects(_session->takeSentRequests(), "SELNotes");
    QCOMPARE(notes.size(), 1);
    // Besides item and quantity, each answer row brings the keys of the notes summed into it; the
    // save later marks exactly these as used. DISTINCT matters when one note holds the same item
    // twice, as its key would otherwise come twice.
    QCOMPARE(notes.first().value("Fields"),
             QString("codItem,SUM(fldQuantity),GROUP_CONCAT(DISTINCT prdPreproductionNote.pkyPreproductionNote)"));
    QCOMPARE(notes.first().value("From"), QString("prdPreproductionNote,prdPreproductionNoteDetail"));
    QCOMPARE(notes.first().value("Where"),
             QString("prdPreproductionNote.sysEnabled = 1 AND fldIsUsed = 0 AND pkyPreproductionNote = "
                     "codPreproductionNote AND codProductionLine = 1"));
    QCOMPARE(notes.first().value("GroupBy"), QString("codItem"));
    // Two products from the notes and the totals row. Bread is answered first and gets key 0, then
    // the biscuits get key 1 and go above it, so the keys run against the rows.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    QCOMPARE(productCell(0, productColumn)->data(NKItemRoles::ValueRole).toString(), QString("202"));
    QCOMPARE(productCell(0, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("4"));
    QCOMPARE(productCell(0, productColumn)->data(rowKeyRole).toString(), QString("1"));
    QCOMPARE(productCell(1, productColumn)->data(NKItemRoles::ValueRole).toString(), QString("201"));
    QCOMPARE(productCell(1, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("8"));
    QCOMPARE(productCell(1, productColumn)->data(rowKeyRole).toString(), QString("0"));
    // Each product is looked up for its name.
    QTRY_COMPARE(productCell(0, productColumn)->text(), QString("Galletas de vainilla"));
    // The names are polled because they come from a search of their own for each item, after the
    // line is already in the grid with its key and quantity.
    QTRY_COMPARE(productCell(1, productColumn)->text(), QString("Pan de molde"));
    QCOMPARE(productCell(2, quantityColumn)->text(), QString("12"));
    // Lines lock the line and the projection.
    QVERIFY(!field<DKForeignTextField>("xftProductionLine")->isEnabled());
    QVERIFY(!field<DKForeignTextField>("xftProjection")->isEnabled());
}

// A line that is not found gives empty warehouses but "0" as the line, the same answer as before
// any line was chosen. The grid keeps only its totals row.
void tst_FormProductionOrder::unknownLineLeavesTheProductsLocked()
{
    QVERIFY(startOrder());
    QVERIFY(!setLine("99"));
    QCOMPARE(_order->processRequestExec("SourceWarehouse", {}), QVariant(QString()));
    QCOMPARE(_order->processRequestExec("TargetWarehouse", {}), QVariant(QString()));
    QCOMPARE(_order->processRequestExec("ProductionLine", {}), QVariant(QString("0")));
    QVERIFY(!_lines->findChild<QToolButton*>("tbtAdd")->isEnabled());
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
}

// ---- Products and their raw materials ----------------------------------------------------

void tst_FormProductionOrder::productsTakeTheirRecipes()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    _session->clearRecords();
    QVERIFY(pickRecipe(0, "1", "201"));

    const QStringList sent = _session->takeSentRequests();
    const QList<QMap<QString, QString>> recipeItem = selects(sent, "SELRecipeItem");
    QCOMPARE(recipeItem.size(), 1);
    QCOMPARE(recipeItem.first().value("Fields"), QString("invItem.pkyItem, invItem.fldName"));
    QCOMPARE(recipeItem.first().value("From"), QString("invItem, prdRecipe"));
    QCOMPARE(recipeItem.first().value("Where"), QString("pkyItem = codItem AND pkyRecipe = 1"));
    const QList<QMap<QString, QString>> recipe = selects(sent, "SELRecipe");
    QCOMPARE(recipe.size(), 1);
    // The leading 0 is the key of the product line and the 10 its quantity, sent along as
    // constants so that each answer row brings both back. The seven fields stand in the order in
    // which the raw-material form takes them in PrependRow; changing one order means changing the
    // other.
    QCOMPARE(recipe.first().value("Fields"),
             QString("0,prdRecipeDetail.codItem,prdRecipeDetail.fldQuantity,invItemMovementConsolidated.fldQuantity,"
                     "invItem.fldName,10,invItemMovementConsolidated.fldCost"));
    // The stock is read from warehouse 1, the source warehouse of the line. The LEFT JOIN keeps a
    // raw material that has no stock row there; an inner join would drop it from the recipe
    // without notice.
    QCOMPARE(recipe.first().value("From"),
             QString("prdRecipe,prdRecipeDetail LEFT JOIN invItemMovementConsolidated ON prdRecipeDetail.codItem = "
                     "invItemMovementConsolidated.codItem AND invItemMovementConsolidated.codWarehouse = 1,invItem"));
    QCOMPARE(recipe.first().value("Where"),
             QString("prdRecipe.pkyRecipe = 1 AND prdRecipeDetail.codRecipe = prdRecipe.pkyRecipe AND pkyItem = "
                     "prdRecipeDetail.codItem"));

    // Bread for 10: five of flour (stock 100 worth 500) and one of yeast
    // (stock 10 worth 50), both covered.
    QCOMPARE(productCell(0, productColumn)->text(), QString("Pan de molde"));
    QCOMPARE(productCell(0, recipeColumn)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    // Both carry the key 0 of the bread line. For 10 loaves at 0.5 of flour that is 5, at 500 ÷
    // 100 = 5 a unit, so 25; yeast takes 0.1 × 10 = 1 at 50 ÷ 10 = 5.
    QCOMPARE(materialsOf("0"), QStringList({"302", "301"}));
    const QMap<QString, QStringList> expected{{"301", {"Harina", "5", "100.0000", "25", "5", white}},
                                              {"302", {"Levadura", "1", "10.0000", "5", "5", white}}};
    // Each row is looked up in the expected values by its item, so this loop does not depend on
    // the order of the rows. The stock is compared as the text the server sent, with its four
    // decimals.
    for (int row = 0; row < 2; ++row) {
        const QString item = materialCell(row, materialColumn)->data(NKItemRoles::ValueRole).toString();
        const QStringList values{materialCell(row, materialColumn)->text(),
                                 materialCell(row, requiredColumn)->data(NKItemRoles::ValueRole).toString(),
                                 materialCell(row, stockColumn)->data(NKItemRoles::ValueRole).toString(),
                                 materialCell(row, costColumn)->data(NKItemRoles::ValueRole).toString(),
                                 materialCell(row, costColumn)->data(secondValueRole).toString(),
                                 colour(materialCell(row, stockColumn))};
        QCOMPARE(values, expected.value(item));
    }

    // Biscuits for 10 need 2 of sugar, of which there is 1: short.
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    QVERIFY(pickRecipe(0, "2", "202"));
    QCOMPARE(materialsOf("1"), QStringList({"303", "301"}));
    // The biscuits' raw materials went on top, so row 0 is sugar and the bread's two moved to rows
    // 2 and 3. Sugar costs 2 × 7 = 14. Being short marks the stock cell as not valid, but the line
    // keeps its full quantity and cost.
    QCOMPARE(materialCell(0, materialColumn)->data(NKItemRoles::ValueRole).toString(), QString("303"));
    QCOMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("2"));
    QCOMPARE(materialCell(0, costColumn)->data(NKItemRoles::ValueRole).toString(), QString("14"));
    QCOMPARE(colour(materialCell(0, stockColumn)), pink);
    QCOMPARE(materialCell(0, stockColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(materialCell(1, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("2.5"));
    QCOMPARE(materialCell(1, costColumn)->data(NKItemRoles::ValueRole).toString(), QString("12.5"));
    // The cost of a product line is the sum over its raw materials: 25 + 5 = 30 for the bread and
    // 14 + 12.5 = 26.5 for the biscuits. It is asked by the line's key, not by its row.
    QCOMPARE(_materials->processRequestExec("Cost", "0"), QVariant(QString("30")));
    QCOMPARE(_materials->processRequestExec("Cost", "1"), QVariant(QString("26.5")));

    // Picking the recipe again replaces the line's raw materials.
    QVERIFY(pickRecipe(1, "1", "201"));
    QVERIFY(pickRecipe(1, "1", "201"));
    // The bread is at row 1 now but still has key 0. Two further look-ups that added their raw
    // materials would have left eight rows; four shows that each one cleared the group first.
    QCOMPARE(materialsOf("0"), QStringList({"302", "301"}));
    QCOMPARE(_materials->componentObjectModel()->rowCount(), 4);
}

void tst_FormProductionOrder::quantityRescalesTheRawMaterials()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    QVERIFY(pickRecipe(0, "1", "201"));
    _session->clearRecords();
    setProductQuantity(0, "4");
    // Row 1 is the flour. It is scaled from what it was computed for: 5 ÷ 10 × 4 = 2, at the same
    // unit cost of 5, so 10. Yeast gives 1 ÷ 10 × 4 = 0.4. The quantity it now stands for is kept
    // beside it for the next change.
    QCOMPARE(materialCell(1, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("2"));
    QCOMPARE(materialCell(1, costColumn)->data(NKItemRoles::ValueRole).toString(), QString("10"));
    QCOMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("0.4"));
    QCOMPARE(materialCell(0, requiredColumn)->data(secondValueRole).toString(), QString("4"));
    // Scaling needs no question to the server. The recipe is asked again only when there is no
    // earlier quantity to scale from, as the next steps show.
    QVERIFY(selects(_session->takeSentRequests(), "SELRecipe").isEmpty());

    // A recipe picked before any quantity gives raw materials for none; the
    // quantity typed then asks the recipe again instead of scaling from 0.
    QCOMPARE(addProduct(), 0);
    _session->clearRecords();
    QVERIFY(pickRecipe(0, "2", "202"));
    // The sixth field of the recipe query is the product quantity. None keyed travels as 0 and not
    // as an empty field, which would break the query.
    QCOMPARE(selects(_session->takeSentRequests(), "SELRecipe").value(0).value("Fields").section(',', 5, 5),
             QString("0"));
    // Nothing is needed for a quantity of 0, so the sugar is not short yet and its cell stays
    // white.
    QCOMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("0"));
    QCOMPARE(colour(materialCell(0, stockColumn)), white);
    setProductQuantity(0, "6");
    // Polled, because this time the figure comes from a new answer: 6 × 0.2 = 1.2 of sugar. With 1
    // in stock the line turns out short.
    QTRY_COMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("1.2"));
    const QList<QMap<QString, QString>> again = selects(_session->takeSentRequests(), "SELRecipe");
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().value("Fields").section(',', 5, 5), QString("6"));
    QCOMPARE(materialsOf("1"), QStringList({"303", "301"}));
    QCOMPARE(colour(materialCell(0, stockColumn)), pink);
}

void tst_FormProductionOrder::rawMaterialsFollowTheCurrentProduct()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "2");
    QVERIFY(pickRecipe(0, "1", "201"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "2");
    QVERIFY(pickRecipe(0, "2", "202"));
    // Row 1 is the bread, added first and pushed down by the biscuits. Flour is in both recipes,
    // so only the second item of the list tells which group is shown.
    selectProduct(1);
    QCOMPARE(shownMaterials(), QStringList({"301", "302"}));
    selectProduct(0);
    QCOMPARE(shownMaterials(), QStringList({"301", "303"}));
    // The totals row is no product: it shows none.
    selectProduct(2);
    QVERIFY(shownMaterials().isEmpty());
}

void tst_FormProductionOrder::removedProductTakesItsRawMaterials()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "2");
    QVERIFY(pickRecipe(0, "1", "201"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "3");
    QVERIFY(pickRecipe(0, "2", "202"));
    QVERIFY(!field<DKForeignTextField>("xftProductionLine")->isEnabled());
    selectProduct(0);
    _lines->findChild<QToolButton*>("tbtDelete")->click();
    // One product and the totals row are left. The removed line had key 1 and stood at row 0.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 2);
    QVERIFY(materialsOf("1").isEmpty());
    QCOMPARE(materialsOf("0").size(), 2);
    // The keys of the remaining lines do not change when one is removed: the bread keeps key 0 and
    // moves from row 1 to row 0. RowNumber turns a key into a row and gives an invalid value for a
    // key that is gone.
    QCOMPARE(_lines->processRequestExec("RowNumber", "1"), QVariant());
    QCOMPARE(_lines->processRequestExec("RowNumber", "0"), QVariant(QString("0")));
    // The totals row is not deleted.
    selectProduct(1);
    _lines->findChild<QToolButton*>("tbtDelete")->click();
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 2);
    selectProduct(0);
    _lines->findChild<QToolButton*>("tbtDelete")->click();
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    // With the last product gone the total falls back to 0 and the production line can be chosen
    // again. It was locked because the raw materials were valued in that line's warehouse.
    QCOMPARE(_lines->processRequestExec("HasItems", {}), QVariant(false));
    QCOMPARE(productCell(0, quantityColumn)->text(), QString("0"));
    QVERIFY(field<DKForeignTextField>("xftProductionLine")->isEnabled());
}

void tst_FormProductionOrder::totalsOfTheQuantities()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(_lines->processRequestExec("HasItems", {}), QVariant(false));
    QCOMPARE(_lines->processRequestExec("TotalQty", {}), QVariant(QString("0")));
    for (const char* quantity : {"5", "3", "2"}) {
        QCOMPARE(addProduct(), 0);
        setProductQuantity(0, quantity);
    }
    // The lines stand at rows 2, 1 and 0 with 5, 3 and 2, and the totals below them at row 3.
    // Changing the middle one to 4 gives 5 + 4 + 2 = 11.
    QCOMPARE(productCell(3, quantityColumn)->text(), QString("10"));
    QCOMPARE(_lines->processRequestExec("TotalQty", {}), QVariant(QString("10")));
    setProductQuantity(1, "4");
    QCOMPARE(productCell(3, quantityColumn)->text(), QString("11"));
    QCOMPARE(_lines->processRequestExec("HasItems", {}), QVariant(true));
}

void tst_FormProductionOrder::rowKeysRestartWithEachOrder()
{
    // The second round starts while the first order still holds unsaved lines. If the count of
    // keys ran on, its lines would get 2 and 3, and raw materials could be tied to the wrong
    // product.
    for (int order = 0; order < 2; ++order) {
        QVERIFY(startOrder());
        QVERIFY(setLine("3"));
        QCOMPARE(addProduct(), 0);
        QCOMPARE(addProduct(), 0);
        QCOMPARE(productCell(1, productColumn)->data(rowKeyRole).toString(), QString("0"));
        QCOMPARE(productCell(0, productColumn)->data(rowKeyRole).toString(), QString("1"));
    }
}

void tst_FormProductionOrder::recipeWithoutRawMaterialsIsMarked()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "1");
    // Recipe 3 does name a product, so the pick succeeds, but it lists no raw materials. The line
    // keeps its product and only the recipe cell is marked.
    QVERIFY(pickRecipe(0, "3", "202"));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No se encontró receta para el item seleccionado"));
    QCOMPARE(productCell(0, recipeColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(colour(productCell(0, recipeColumn)), pink);
    QVERIFY(materialsOf("0").isEmpty());

    // A recipe the search does not find leaves the line without product.
    productCell(0, recipeColumn)->setData("77", NKItemRoles::ValueRole);
    QMetaObject::invokeMethod(_lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")), Q_ARG(QString, QStringLiteral("0,2")),
                              Q_ARG(QString, QStringLiteral("77")), Q_ARG(bool, true));
    // The product was 202 until now, so waiting for the empty value really waits for the answer to
    // the failed search.
    QTRY_COMPARE(productCell(0, productColumn)->data(NKItemRoles::ValueRole).toString(), QString());
    QCOMPARE(productCell(0, recipeColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
}

// ---- Raw-material lines as cases ---------------------------------------------------------

void tst_FormProductionOrder::newRawMaterialLines_data()
{
    // [per unit, stock, stock value, multiplier] -> required, cost, unit cost, stock shown, short.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<bool>("shortOfStock");
    // Required is 2 × 5 = 10, the unit cost 100 ÷ 10 = 10 and the cost 10 × 10 = 100. A stock
    // equal to what is required is enough.
    QTest::newRow("covered") << QStringList{"2", "10", "100", "5"} << QStringList{"10", "100", "10", "10"} << false;
    // Without stock there is nothing to divide the value by, so the unit cost and the cost are 0
    // although the value is 50. The 6 required are still missing, so the line is short. With a
    // multiplier of 0, as in the next row, nothing is needed and an empty stock suffices.
    QTest::newRow("empty stock") << QStringList{"2", "", "50", "3"} << QStringList{"6", "0", "0", "0"} << true;
    QTest::newRow("empty stock, nothing needed") << QStringList{"2", "", "50", "0"}
                                                 << QStringList{"0", "0", "0", "0"} << false;
    // An empty stock value works out as 1, not as 0: 1 ÷ 4 = 0.25 a unit and 2 × 0.25 = 0.5 for
    // the line.
    QTest::newRow("empty stock value") << QStringList{"1", "4", "", "2"} << QStringList{"2", "0.5", "0.25", "4"}
                                       << false;
    // The stock falls short of 2 by a hundred-billionth, which the comparison leaves out, so
    // rounding in stored stocks does not mark a line. In the row below the gap is a ten-millionth
    // and counts.
    QTest::newRow("short beyond ten decimals") << QStringList{"1", "1.99999999999", "10", "2"}
                                               << QStringList{"2", "10", "5", "1.99999999999"} << false;
    QTest::newRow("short") << QStringList{"1", "1.9999999", "10", "2"} << QStringList{"2", "10", "5", "1.9999999"}
                           << true;
}

void tst_FormProductionOrder::newRawMaterialLines()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, line);
    QFETCH(bool, shortOfStock);
    // Only a started order is needed: the values go straight to the raw-material form, so no
    // recipe and no answer of the server take part.
    QVERIFY(startOrder());
    _materials->processRequestExec("PrependRow", QVariantList{"7", "301", fields.at(0), fields.at(1), "Harina",
                                                              fields.at(3), fields.at(2)});
    // Required, cost, unit cost and stock, in the order of the expected list. Note that the
    // request takes the multiplier before the stock value, while the data rows list them the other
    // way round.
    const QStringList written{materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(),
                              materialCell(0, costColumn)->data(NKItemRoles::ValueRole).toString(),
                              materialCell(0, costColumn)->data(secondValueRole).toString(),
                              materialCell(0, stockColumn)->data(NKItemRoles::ValueRole).toString()};
    QCOMPARE(written, line);
    QCOMPARE(materialCell(0, stockColumn)->data(NKItemRoles::ValidRole).toString(),
             shortOfStock ? QString("0") : QString("1"));
    QCOMPARE(colour(materialCell(0, stockColumn)), shortOfStock ? pink : white);
    // The product line's key lands on the stock cell and the multiplier on the required cell.
    // materialsOf and ReMultiply depend on these places.
    QCOMPARE(materialCell(0, stockColumn)->data(secondValueRole).toString(), QString("7"));
    QCOMPARE(materialCell(0, requiredColumn)->data(secondValueRole).toString(), fields.at(3));
}

void tst_FormProductionOrder::rawMaterialsRescaled_data()
{
    // Built for multiplier 5 with 10 required at unit cost 2; rescaled to M.
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("shortOfStock");
    // Scaling to 8 gives 10 ÷ 5 × 8 = 16, more than the stock of 12, at 2 a unit: 32. The verdict
    // on the stock is thus taken again with each change of quantity, not only when the line is
    // made.
    QTest::newRow("more") << "8" << "16" << "32" << true;
    QTest::newRow("less") << "2" << "4" << "8" << false;
    QTest::newRow("none") << "0" << "0" << "0" << false;
}

void tst_FormProductionOrder::rawMaterialsRescaled()
{
    QFETCH(QString, multiplier);
    QFETCH(QString, required);
    QFETCH(QString, cost);
    QFETCH(bool, shortOfStock);
    QVERIFY(startOrder());
    // Group 3 is put in first and so ends up at row 1, below group 4. Its unit cost is 24 ÷ 12 =
    // 2.
    _materials->processRequestExec("PrependRow", QVariantList{"3", "301", "2", "12", "Harina", "5", "24"});
    _materials->processRequestExec("PrependRow", QVariantList{"4", "302", "1", "1", "Levadura", "1", "9"});
    // ReMultiply takes the new quantity first and then the group. True means the group was scaled;
    // false, as for group 5 below, tells the caller to ask the recipe again.
    QCOMPARE(_materials->processRequestExec("ReMultiply", QVariantList{multiplier, "3"}), QVariant(true));
    QCOMPARE(materialCell(1, requiredColumn)->data(NKItemRoles::ValueRole).toString(), required);
    QCOMPARE(materialCell(1, requiredColumn)->data(secondValueRole).toString(), multiplier);
    QCOMPARE(materialCell(1, costColumn)->data(NKItemRoles::ValueRole).toString(), cost);
    QCOMPARE(colour(materialCell(1, stockColumn)), shortOfStock ? pink : white);
    // The other product line's raw material is left as it was.
    QCOMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("1"));
    // A group computed for no quantity is not divided by it.
    _materials->processRequestExec("PrependRow", QVariantList{"5", "303", "1", "1", "Azucar", "0", "7"});
    // The group was computed for 0, so there is no ratio to scale by. The line stays as it was,
    // with 0 required.
    QCOMPARE(_materials->processRequestExec("ReMultiply", QVariantList{"3", "5"}), QVariant(false));
    QCOMPARE(materialCell(0, requiredColumn)->data(NKItemRoles::ValueRole).toString(), QString("0"));
}

void tst_FormProductionOrder::groupsAreShownByTheirExactKey()
{
    QVERIFY(startOrder());
    for (const char* key : {"1", "10", "21", "1"})
        _materials->processRequestExec("PrependRow", QVariantList{key, key, "1", "5", "x", "1", "5"});
    // "10" and "21" both contain a 1, so a filter on a part of the text would show four rows here.
    // Only the two lines of group 1 may appear.
    _materials->processRequestExec("SetFilter", "1");
    QCOMPARE(_materials->componentProxyModel()->rowCount(), 2);
    _materials->processRequestExec("SetFilter", "10");
    QCOMPARE(_materials->componentProxyModel()->rowCount(), 1);
    // "N" is the key of no group and gives an empty grid.
    _materials->processRequestExec("SetFilter", "N");
    QCOMPARE(_materials->componentProxyModel()->rowCount(), 0);
    _materials->processRequestExec("ClearRow", "1");
    // Counted in the model, because the filter still hides everything. The two lines of group 1
    // are gone, and removing a group that does not exist changes nothing.
    QCOMPARE(_materials->componentObjectModel()->rowCount(), 2);
    _materials->processRequestExec("RemoveRow", "99");
    QCOMPARE(_materials->componentObjectModel()->rowCount(), 2);
}

// ---- Extra items -------------------------------------------------------------------------

void tst_FormProductionOrder::extraItemFoundByBarcode()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    // What the extra items answer while there are none: no items, a count of 0, a cost of "0" and
    // an empty map. The totals row is not counted as an item.
    QCOMPARE(_extras->processRequestExec("HasItems", {}), QVariant(false));
    QCOMPARE(_extras->processRequestExec("RowCount", {}), QVariant(0));
    QCOMPARE(_extras->processRequestExec("TotalCost", {}), QVariant(QString("0")));
    QVERIFY(_extras->processRequestExec("ItemInfo", {}).toMap().isEmpty());
    QCOMPARE(addExtraItem("4"), 0);
    _session->clearRecords();
    typeBarcode(0, "7790306");
    QTRY_COMPARE(extraCell(0, itemColumn)->text(), QString("Caja de carton"));
    // Two waits, since the name and the cost come with different answers: the barcode gives the
    // item and the item gives its stock. The cost is 4 × 12.5 = 50.
    QTRY_COMPARE(extraCell(0, lineCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("50"));
    QCOMPARE(extraCell(0, itemColumn)->data(NKItemRoles::ValueRole).toString(), QString("306"));
    QCOMPARE(extraCell(0, extraStockColumn)->text(), QString("8.0000"));
    QCOMPARE(extraCell(0, unitCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("12.5"));
    QCOMPARE(colour(extraCell(0, extraQuantityColumn)), white);
    // Row 1 is the totals row. With a single item it repeats that item's figures.
    QCOMPARE(extraCell(1, extraQuantityColumn)->text(), QString("4"));
    QCOMPARE(extraCell(1, unitCostColumn)->text(), QString("12.5"));
    QCOMPARE(extraCell(1, lineCostColumn)->text(), QString("50"));
    QCOMPARE(extraCell(1, extraStockColumn)->text(), QString("8"));
    // An extra item alone makes the order count as changed and locks its production line, even
    // without any product.
    QCOMPARE(_order->processRequestExec("DataChanged", {}), QVariant(true));
    QVERIFY(!field<DKForeignTextField>("xftProductionLine")->isEnabled());

    // The quantity is checked against the stock.
    const QList<QPair<QString, QString>> quantities{{"9", pink}, {"0", pink}, {"3", white}};
    // The stock is 8: 9 is more than there is and 0 is no quantity, so both are refused, and 3
    // fits. The valid one comes last so that the cost checked afterwards is 3 × 12.5 = 37.5.
    for (const auto& quantity : quantities) {
        QStandardItem* cell = extraCell(0, extraQuantityColumn);
        cell->setData(quantity.first, NKItemRoles::ValueRole);
        cell->setData(quantity.first, Qt::DisplayRole);
        QCOMPARE(colour(cell), quantity.second);
    }
    QCOMPARE(extraCell(0, lineCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("37.5"));
    QCOMPARE(_extras->processRequestExec("TotalCost", {}), QVariant(QString("37.5")));
    QCOMPARE(_extras->processRequestExec("ItemExists", "306"), QVariant(true));
    QCOMPARE(_extras->processRequestExec("ItemExists", "307"), QVariant(false));

    // The same barcode typed again is not looked up again.
    _session->clearRecords();
    typeBarcode(0, "7790306");
    // Showing that nothing was sent needs a settled form. Without this wait a search still on its
    // way would be missed and the check would pass for the wrong reason.
    QVERIFY(NKAwaitedAnswers::waitFor(_extras, "the answers to the barcode"));
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBSearch"));
}

void tst_FormProductionOrder::unknownBarcodeIsMarked()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addExtraItem("1"), 0);
    typeBarcode(0, "0000000");
    // Compared at once and not polled: the mark has to be there when writing the barcode returns.
    // The message stands in the item cell, which holds no item in this case.
    QCOMPARE(extraCell(0, itemColumn)->text(), QString("Código inválido"));
    QCOMPARE(extraCell(0, itemColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(colour(extraCell(0, itemColumn)), pink);
}

void tst_FormProductionOrder::extraItemsSummedPerItem()
{
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    // Yeast is worth 50 for 10: lines of 2 and 3 cost 10 and 15.
    const QList<QPair<QString, QString>> lines{{"302", "2"}, {"302", "3"}, {"306", "4"}};
    for (const auto& line : lines) {
        QCOMPARE(addExtraItem(line.second), 0);
        QVERIFY(chooseExtraItem(0, line.first));
    }
    // The lines lie in reverse: boxes at row 0, the yeast of 3 at row 1, the yeast of 2 at row 2
    // and the totals at row 3.
    QCOMPARE(extraCell(1, lineCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("15"));
    QCOMPARE(extraCell(2, lineCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("10"));
    const QVariantMap info = _extras->processRequestExec("ItemInfo", {}).toMap();
    // ItemInfo joins lines of one item into quantity, cost, unit cost and name: 2 + 3 = 5 of yeast
    // cost 10 + 15 = 25. RowCount still counts the three lines, and ItemDetailLines tells how many
    // of them each item has.
    QCOMPARE(info.value("302").toStringList(), QStringList({"5", "25", "5", "Levadura"}));
    QCOMPARE(info.value("306").toStringList(), QStringList({"4", "50", "12.5", "Caja de carton"}));
    QCOMPARE(_extras->processRequestExec("RowCount", {}), QVariant(3));
    QCOMPARE(_extras->processRequestExec("TotalCost", {}), QVariant(QString("75")));
    QCOMPARE(_extras->processRequestExec("ItemDetailLines", {}).toMap().value("302"), QVariant(2));
    QCOMPARE(extraCell(3, lineCostColumn)->text(), QString("75"));
    // Deleting one of several lines leaves the order locked; the last one
    // frees it.
    for (int row = 2; row >= 0; --row) {
        _extras->detailView()->setCurrentIndex(_extras->componentProxyModel()->index(row, itemColumn));
        _extras->findChild<QToolButton*>("tbtDelete")->click();
        QCOMPARE(field<DKForeignTextField>("xftProductionLine")->isEnabled(), row == 0);
    }
    QCOMPARE(extraCell(0, lineCostColumn)->text(), QString("0"));
}

// ---- The order's record ------------------------------------------------------------------

void tst_FormProductionOrder::projectionOfTheOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("answer");
    QTest::newRow("in force") << "1" << int(DKForeignTextField::Valid) << "PRY-1" << "1";
    // An annulled projection is found by the search but still refused, with a message of its own,
    // so being in the database is not enough. In both refused cases the order answers an empty
    // projection.
    QTest::newRow("annulled") << "2" << int(DKForeignTextField::Invalid) << "Proyección ya ha sido anulada" << "";
    QTest::newRow("missing") << "99" << int(DKForeignTextField::Invalid) << DKForeignTextField::notFoundText() << "";
}

void tst_FormProductionOrder::projectionOfTheOrder()
{
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(QString, label);
    QFETCH(QString, answer);
    QVERIFY(startOrder());
    auto* projection = field<DKForeignTextField>("xftProjection");
    // The records are dropped after the value is set and before the validation, so the one request
    // expected below is the search the validation sends.
    projection->setCurrentValue(key);
    _session->clearRecords();
    projection->prepareForeignValidation();
    QTRY_VERIFY(projection->status() != DKForeignTextField::Searching);
    QCOMPARE(projection->status(), status);
    QCOMPARE(projection->labelText(), label);
    QCOMPARE(_order->processRequestExec("Projection", {}), QVariant(answer));
    // The order asks for the whole record, to see whether it was annulled.
    QStringList sent = _session->takeSentRequests().filter("xftProjection");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().contains("<RuradaDBSearch ObjectName=\"FormProductionOrder\""));
    QVERIFY(sent.first().contains("<SenderWidget>xftProjection</SenderWidget>"));
    QVERIFY(sent.first().contains("<Table>prdProductionProjection</Table>"));
    QVERIFY(sent.first().contains("<Role>Complete</Role>"));
}

void tst_FormProductionOrder::checksOfTheOrderRecord()
{
    QVERIFY(startOrder());
    // The boxes are shared by the whole run, so only the growth of their number says anything
    // about this case.
    const int boxesBefore = _boxes->shown().size();
    auto* date = field<DKDateField>("xdfDate");
    date->setDate(QDate::currentDate());
    QVERIFY(_order->validateFormRecord(nullptr));
    QCOMPARE(_boxes->shown().size(), boxesBefore);

    // Its month is not open in the test records, so the date is refused with a warning in the log
    // and without a box.
    date->setDate(QDate(2020, 3, 15));
    _session->clearRecords();
    QVERIFY(!_order->validateFormRecord(nullptr));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{"Fecha no autorizada"});

    // A date after today asks first; only Ok lets it through.
    date->setDate(QDate::currentDate().addDays(1));
    // On the last day of a month tomorrow lies in a month that is closed. The date would then be
    // refused before the question is reached, so that step is skipped on such days.
    const bool nextMonth = QDate::currentDate().addDays(1).month() != QDate::currentDate().month();
    if (nextMonth)
        QSKIP("Tomorrow falls in a month the records leave closed");
    // The answer has to be set before the check that opens the box. Cancel keeps the record back
    // and Ok lets the same date pass, so two boxes are shown in all.
    _boxes->answer(QMessageBox::Cancel);
    QVERIFY(!_order->validateFormRecord(nullptr));
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(_order->validateFormRecord(nullptr));
    QCOMPARE(_boxes->shown().size(), boxesBefore + 2);
    QCOMPARE(_boxes->shown().last().text,
             QString("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
    QCOMPARE(_boxes->shown().last().title, QString("Orden de Producción"));
}

void tst_FormProductionOrder::productLinesRefusedAtSave_data()
{
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QString>("message");
    QTest::newRow("no lines") << QStringList() << QStringList() << "No es posible grabar sin detalle";
    // The two lines have quantities, so the repeated item is the only thing wrong with them that
    // this check looks at. In the next row the items differ and only the empty quantity is wrong.
    QTest::newRow("repeated product") << QStringList{"1", "2"} << QStringList{"201", "201"}
                                      << "No es posible grabar items repetidos";
    QTest::newRow("no quantity") << QStringList{"3", ""} << QStringList{"201", "202"}
                                 << "No es posible grabar items sin cantidad";
}

void tst_FormProductionOrder::productLinesRefusedAtSave()
{
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, products);
    QFETCH(QString, message);
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    for (int line = 0; line < products.size(); ++line) {
        QCOMPARE(addProduct(), 0);
        // The product is written straight into its cell without a recipe, so the lines have no raw
        // materials. The expected list holds one message, which shows that the checks of the lines
        // come first and stop at the first failure.
        productCell(0, productColumn)->setData(products.at(line), NKItemRoles::ValueRole);
        setProductQuantity(0, quantities.at(line));
    }
    _session->clearRecords();
    QVERIFY(!_lines->validateFormRecord(nullptr));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{message});
}

// The keys and quantities of the recipe query are its own: a key travels as
// one literal, a quantity only as a number.
void tst_FormProductionOrder::recipeQueryKeepsKeysAndQuantitiesInTheirPlace()
{
    const NKRecipeQuery query(*_lines);
    QVERIFY(query.isComplete());
    // A key that is a plain number goes in bare, as in productsTakeTheirRecipes; anything else
    // becomes one quoted text that matches no recipe.
    QCOMPARE(query.whereRecipe("1 OR 1=1"),
             QString("prdRecipe.pkyRecipe = '1 OR 1=1' AND prdRecipeDetail.codRecipe = prdRecipe.pkyRecipe AND "
                     "pkyItem = prdRecipeDetail.codItem"));
    // What does not read as a number counts as 0. A decimal comma would otherwise be taken as a
    // separator and shift the fields after it, and blanks and trailing zeros are dropped: " 2.50 "
    // gives 2.5.
    QCOMPARE(query.fields("0", "").section(',', 5, 5), QString("0"));
    QCOMPARE(query.fields("0", "1,5").section(',', 5, 5), QString("0"));
    QCOMPARE(query.fields("0", " 2.50 ").section(',', 5, 5), QString("2.5"));
    // Quotes inside the key are doubled, so it stays one literal up to its closing quote and the
    // rest of the FROM clause follows unchanged.
    QVERIFY(query.from("1' OR '1'='1").contains("codWarehouse = '1'' OR ''1''=''1',invItem"));
}

// ---- Accept ------------------------------------------------------------------------------

void tst_FormProductionOrder::orderSavedOnceAfterTheStockAndTheServerRefusedIt()
{
    // Walks one order through three presses of Accept: refused for lack of stock, refused by the
    // server in the middle of the writes, and saved. The form keeps what was typed in between, so
    // only the biscuits' quantity is changed.
    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-1");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    QVERIFY(pickRecipe(0, "1", "201"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    QVERIFY(pickRecipe(0, "2", "202"));
    QCOMPARE(addExtraItem("4"), 0);
    typeBarcode(0, "7790306");
    QTRY_COMPARE(extraCell(0, lineCostColumn)->data(NKItemRoles::ValueRole).toString(), QString("50"));
    selectProduct(0);
    _order->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrder.png")));
    QVERIFY(showTab("Insumos Extra"));
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrderExtraItems.png")));
    QVERIFY(showTab("Detalle"));

    // Sugar is short: the server says so and nothing is sent.
    _session->clearRecords();
    // Only presses the button, because this save is expected to end in a warning; the wait is for
    // that text.
    QVERIFY(NKTestButtons::pressAccept(_order));
    QTRY_VERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                    .contains("Los items con códigos : '303' ya han sido usados por lo que ya no existen en stock"));
    const QStringList sent = _session->takeSentRequests();
    const QList<QMap<QString, QString>> stock = selects(sent, "SELQuantity");
    QVERIFY(!stock.isEmpty());
    QCOMPARE(stock.first().value("Fields"), QString("codItem"));
    QCOMPARE(stock.first().value("From"), QString("invItemMovementConsolidated"));
    // The first four conditions are the single raw-material lines, the newest product first. Then
    // come the sums for each item in the order of their keys, and last the extra item. Flour needs
    // 2.5 + 5 = 7.5 together: without the sums, lines that fit one by one could still take more
    // than there is.
    QCOMPARE(stock.first().value("Where"),
             QString("codWarehouse = 1 AND ((codItem = '303' AND fldQuantity < 2) OR (codItem = '301' AND "
                     "fldQuantity < 2.5) OR (codItem = '302' AND fldQuantity < 1) OR (codItem = '301' AND "
                     "fldQuantity < 5) OR (codItem = '301' AND fldQuantity < 7.5) OR (codItem = '302' AND "
                     "fldQuantity < 1) OR (codItem = '303' AND fldQuantity < 2) OR (codItem = '306' AND "
                     "fldQuantity < 4)) AND sysEnabled = 1 AND sysAuthorized = 1"));
    for (const QString& request : sent)
        QVERIFY(!request.contains("RuradaDBInsert"));
    // A refused save has to give the button back, or the user could not correct the order and try
    // again.
    QVERIFY(_order->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept")->isEnabled());

    // The user makes half the biscuits, for the sugar there is. The server
    // refuses the stock's update once: nothing lands, and the order stays
    // as typed.
    setProductQuantity(0, "5");
    const QString biscuits = productCell(0, productColumn)->data(rowKeyRole).toString();
    // Half the biscuits take 1 of sugar at 7 and 1.25 of flour at 5, so 7 + 6.25 = 13.25. Waiting
    // for it makes sure that Accept below works with the new quantities.
    QTRY_COMPARE(_materials->processRequestExec("Cost", biscuits), QVariant(QString("13.25")));
    // The server refuses the next update of the stock once and then serves as usual. That update
    // comes after the order and a movement were inserted, so the counts below show whether those
    // were taken back.
    QVERIFY(_session->refuseOnce("invItemMovementConsolidated", NKTestServerSession::Update, "Stock bloqueado"));
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_order));
    QTRY_VERIFY2(!_session->logTexts(NKComponentBase::ErrorMessage).filter("Stock bloqueado").isEmpty(),
                 qPrintable(_session->host().logTexts().join('\n')));
    // The one order counted is that of the test records; the new one was rolled back together with
    // its movement.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionOrder"), QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovement"), QStringList{"0"});
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("OP-1"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);

    // Accept again: the order and everything it generates land once.
    _session->clearRecords();
    QTRY_VERIFY(_order->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept")->isEnabled());
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList saved = writes(_session->takeSentRequests());
    // The order's row goes in first and is updated after each movement and after the account
    // entry. It is the row that holds their keys, in codItemMovementOut, codItemMovementIn and
    // codAccountEntry.
    const QStringList expected{"Insert prdProductionOrder", "Insert invItemMovement", "Insert invItemMovementDetail",
                               "Update invItemMovementConsolidated", "Update prdProductionOrder",
                               "Insert invItemMovement", "Insert invItemMovementDetail",
                               "Insert invItemMovementConsolidated", "Update invItemMovementConsolidated",
                               "Update prdProductionOrder", "Insert actAccountEntry", "Insert actAccountEntryDetail",
                               "Insert prdProductionOrderDetail", "Update prdProductionOrder"};
    int from = 0;
    // Looks for each expected write after the place of the one before, so their order is fixed
    // while other writes may stand in between. A write that comes too early is not found, and the
    // message tells from where the search began.
    for (const QString& write : expected) {
        const int at = saved.indexOf(write, from);
        QVERIFY2(at >= 0, qPrintable(write + " after " + QString::number(from) + " in " + saved.join(", ")));
        from = at + 1;
    }
    QVERIFY2(_session->rows("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-1'")
                 == QStringList{"1"},
             qPrintable(_session->rows("SELECT * FROM prdProductionOrder").join('\n') + '\n'
                        + _session->host().logTexts().join('\n')));
    const QString order("(SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-1')");
    // Each movement has only one warehouse: the ingress has the target 2 and no source, the egress
    // the source 1 and no target. Joining through the order's two columns also shows that it
    // points at both.
    QCOMPARE(_session->rows("SELECT M.codType, M.codTypeConcept, M.codSourceWarehouse, M.codTargetWarehouse, "
                            "M.cosComponentKey FROM invItemMovement M, prdProductionOrder O "
                            "WHERE O.fldDocumentNumber = 'OP-1' AND M.pkyItemMovement IN "
                            "(O.codItemMovementOut, O.codItemMovementIn) ORDER BY M.codType"),
             (QStringList{"1|703||2|FormProductionOrder", "2|803|1||FormProductionOrder"}));
    // Two in the whole table: the attempt the server refused left none behind.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovement"), QStringList{"2"});
    // The raw materials and the extra boxes leave warehouse 1, each once.
    QCOMPARE(_session->rows("SELECT D.codItem, D.fldQuantity FROM invItemMovementDetail D, prdProductionOrder O "
                            "WHERE O.fldDocumentNumber = 'OP-1' AND D.codItemMovement = O.codItemMovementOut "
                            "ORDER BY D.codItem"),
             (QStringList{"301|6.25", "302|1", "303|1", "306|4"}));
    // Each product at its recipe's cost and its share of the boxes (50 over
    // 10 and 5): the bread 30 + 33.33, the biscuits 13.25 + 16.67.
    QCOMPARE(_session->rows("SELECT D.codItem, D.fldQuantity, D.fldUnitCost, printf('%.4f', D.fldTotalCost) "
                            "FROM invItemMovementDetail D, prdProductionOrder O WHERE O.fldDocumentNumber = 'OP-1' "
                            "AND D.codItemMovement = O.codItemMovementIn ORDER BY D.codItem"),
             (QStringList{"201|10|6.33|63.3333", "202|5|5.98|29.9167"}));
    // Flour falls by 6.25 at 5, to 93.75 worth 468.75, and sugar to exactly 0. The boxes go from 8
    // to 4, worth 50. Cocoa in warehouse 1 and the flour in warehouse 2 were not part of the order
    // and stay. The products' values are stored with two decimals, 63.33 and 29.92.
    QCOMPARE(_session->rows("SELECT codWarehouse, codItem, fldQuantity, fldCost FROM invItemMovementConsolidated "
                            "ORDER BY codWarehouse, codItem"),
             (QStringList{"1|301|93.75|468.75", "1|302|9|45", "1|303|0|0", "1|306|4|50", "1|308|20|100",
                          "2|201|10|63.33", "2|202|5|29.92", "2|301|5|30"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionOrderDetail WHERE codProductionOrder = " + order),
             QStringList{"2"});
    // The entry of the order: the raw materials and the boxes (43.25 + 50)
    // leave the source warehouse's account for the target's.
    const QString entry =
        _session->rows("SELECT codAccountEntry FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-1'").value(0);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey = " + order
                            + " FROM actAccountEntry"),
             QStringList{"PRD--OP-1|3|FormProductionOrder|1"});
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"115|0|93.25", "116|93.25|0"}));
    // Line 3 had no pending notes: those of the other lines stay pending.
    QCOMPARE(_session->rows("SELECT pkyPreproductionNote FROM prdPreproductionNote WHERE fldIsUsed = 0 "
                            "ORDER BY pkyPreproductionNote"),
             (QStringList{"1", "2", "3", "5"}));
}

// ---- Annulment ---------------------------------------------------------------------------

bool tst_FormProductionOrder::annul(const QString& key)
{
    // The record has to be shown with its lines before it can be annulled, and more than one row
    // means that at least one product joined the totals row.
    if (!NKFormTestSession::edit(_order, key)
        || !QTest::qWaitFor([this] { return _lines->componentObjectModel()->rowCount() > 1; }, waitMs))
        return false;
    _boxes->answer(QMessageBox::Ok);
    // Throws away what loading the order sent, so a caller can read the requests of the annulment
    // alone afterwards.
    _session->takeSentRequests();
    QMetaObject::invokeMethod(_order, "functionDisable", Q_ARG(bool, true));
    // Success is read from the database and not from the form. An annulment that is refused
    // changes nothing there, so it runs into the time limit and gives false.
    return QTest::qWaitFor(
        [this, key] {
            return _session->rows("SELECT sysEnabled FROM prdProductionOrder WHERE pkyProductionOrder = " + key)
                == QStringList{"0"};
        },
        waitMs);
}

// The order saved above gives back what its movements moved; the ingress
// refusing (its products already left the target warehouse) sends nothing.
void tst_FormProductionOrder::annulmentReversesTheOrdersOwnMovements()
{
    // Saved first when this case runs alone.
    if (_session->rows("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-1'").value(0) == "0")
        orderSavedOnceAfterTheStockAndTheServerRefusedIt();
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-1'").value(0);
    QVERIFY(!order.isEmpty());
    const QString stock("SELECT codWarehouse || '|' || codItem || '|' || printf('%g', fldQuantity) "
                        "FROM invItemMovementConsolidated ORDER BY codWarehouse, codItem");
    // Kept to prove that the stock is back as saved once the change made by hand below is undone.
    const QStringList saved = _session->rows(stock);
    // The bread went elsewhere meanwhile: the ingress cannot be taken back.
    _session->rows("UPDATE invItemMovementConsolidated SET fldQuantity = 1 WHERE codWarehouse = 2 AND codItem = 201");
    QVERIFY(!annul(order));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM prdProductionOrder WHERE pkyProductionOrder = " + order),
             QStringList{"1"});
    // The refusal comes before anything is written: the egress is not reversed either, although it
    // could have been.
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBUpdate"));
    _session->rows("UPDATE invItemMovementConsolidated SET fldQuantity = 10 WHERE codWarehouse = 2 AND codItem = 201");
    QCOMPARE(_session->rows(stock), saved);

    QVERIFY2(annul(order), qPrintable(_session->host().logTexts().join('\n')));
    // The stocks are those from before the order: flour 93.75 + 6.25 = 100 and sugar 0 + 1. The
    // rows the ingress made for the products stay, with 0, and are not deleted.
    QCOMPARE(_session->rows(stock),
             (QStringList{"1|301|100", "1|302|10", "1|303|1", "1|306|8", "1|308|20", "2|201|0", "2|202|0",
                          "2|301|5"}));
    // The movements are disabled and not removed, both of them, and the order still points at
    // them.
    QCOMPARE(_session->rows("SELECT M.sysEnabled FROM invItemMovement M, prdProductionOrder O "
                            "WHERE O.pkyProductionOrder = " + order + " AND M.pkyItemMovement IN "
                            "(O.codItemMovementOut, O.codItemMovementIn)"),
             (QStringList{"0", "0"}));
    // Its entry with it.
    QCOMPARE(_session->rows("SELECT E.sysEnabled FROM actAccountEntry E, prdProductionOrder O "
                            "WHERE O.pkyProductionOrder = " + order + " AND E.pkyAccountEntry = O.codAccountEntry"),
             QStringList{"0"});
    QCOMPARE(_session->rows("SELECT DISTINCT D.sysEnabled FROM actAccountEntryDetail D, prdProductionOrder O "
                            "WHERE O.pkyProductionOrder = " + order + " AND D.codAccountEntry = O.codAccountEntry"),
             QStringList{"0"});
    // An annulled order stays annulled.
    QVERIFY(!_order->enableDisableValidation(true, false));
}

// An order on a line with pending notes and a projection: the projection
// is used and the notes of that line only; its annulment releases the
// projection that no other order uses.
void tst_FormProductionOrder::projectionAndNotesFollowTheOrder()
{
    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-2");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    auto* projection = field<DKForeignTextField>("xftProjection");
    projection->setCurrentValue("1");
    projection->prepareForeignValidation();
    QTRY_COMPARE(projection->status(), int(DKForeignTextField::Valid));
    QVERIFY(setLine("1"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    // Products that come from notes have an item and a quantity but no recipe. Each needs one
    // picked before the order can be accepted.
    QVERIFY(pickRecipe(0, "2", "202"));
    QVERIFY(pickRecipe(1, "1", "201"));
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList sentSave = _session->takeSentRequests();
    const QStringList saved = writes(sentSave);
    // The first half guards the second: indexOf gives -1 for a write that is missing, and that
    // would count as coming before any movement.
    QVERIFY2(saved.indexOf("Update prdProductionProjection") >= 0
                 && saved.indexOf("Update prdProductionProjection") < saved.indexOf("Insert invItemMovement"),
             qPrintable(saved.join(", ")));
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-2'").value(0);
    QVERIFY(!order.isEmpty());
    // Marked as used as soon as one order rests on it.
    QCOMPARE(_session->rows("SELECT fldUsed FROM prdProductionProjection WHERE pkyProductionProjection = 1"),
             QStringList{"1"});
    // Line 2's note and the annulled note of line 1 stay as they were.
    QCOMPARE(_session->rows("SELECT pkyPreproductionNote || '|' || fldIsUsed FROM prdPreproductionNote "
                            "ORDER BY pkyPreproductionNote"),
             (QStringList{"1|1", "2|1", "3|0", "4|1", "5|0"}));
    // The notes' quantities go through to the ingress: bread 5 + 3 = 8 and biscuits 4.
    QCOMPARE(_session->rows("SELECT D.codItem || '|' || printf('%g', D.fldQuantity) FROM invItemMovementDetail D, "
                            "prdProductionOrder O WHERE O.pkyProductionOrder = " + order
                            + " AND D.codItemMovement = O.codItemMovementIn ORDER BY D.codItem"),
             (QStringList{"201|8", "202|4"}));

    QVERIFY(NKFormTestSession::edit(_order, order));
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 3);
    _order->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrderSaved.png")));
    QVERIFY2(annul(order), qPrintable(_session->host().logTexts().join('\n')));
    const QList<QMap<QString, QString>> others = selects(_session->takeSentRequests(), "SELProjections");
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.first().value("Fields"), QString("pkyProductionOrder"));
    QCOMPARE(others.first().value("From"), QString("prdProductionOrder"));
    // Asks whether another order in force still uses the projection, leaving out the one being
    // annulled. No answer row means that the projection can be released.
    QCOMPARE(others.first().value("Where"),
             QString("codProjection = 1 AND pkyProductionOrder <> %1 AND sysEnabled = 1 AND sysAuthorized = 1")
                 .arg(order));
    QCOMPARE(_session->rows("SELECT fldUsed FROM prdProductionProjection WHERE pkyProductionProjection = 1"),
             QStringList{"0"});
}

// Factor mode: the save builds the indirect costs from the factors of the
// order's date (2.5 of energy and 1 of labour per cake, for 4 cakes), hands
// them to the product, whose ingress carries them, and credits each
// concept's account in the entry.
void tst_FormProductionOrder::factorsMakeTheIndirectCosts()
{
    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-3");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    // Keyed before the recipe, as the raw materials are computed for it. The factors are looked up
    // only at the save.
    setProductQuantity(0, "4");
    QVERIFY(pickRecipe(0, "4", "203"));
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QList<QMap<QString, QString>> factors = selects(_session->takeSentRequests(), "SELItems");
    QVERIFY(!factors.isEmpty());
    // The query may be sent more than once during a save, and each time it has to carry the
    // order's date and the one product.
    for (const QMap<QString, QString>& query : factors)
        QCOMPARE(query.value("Where"),
             QString("pkyProductionFactors = codMaster AND fldInitDate <= '%1' AND fldEndDate >= '%1' AND "
                     "codItem IN (203) AND prdProductionFactors.sysEnabled = 1 AND "
                     "prdProductionFactors.sysAuthorized = 1")
                 .arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-3'").value(0);
    QVERIFY(!order.isEmpty());
    // Each amount is the factor times the quantity: 2.5 × 4 = 10 for energy and 1 × 4 = 4 for
    // labour. The factor is stored beside it.
    QCOMPARE(_session->rows("SELECT codProductionConcept, codItem, printf('%g', fldAmount), printf('%g', fldFactor) "
                            "FROM prdProductionOrderConcept WHERE codProductionOrder = " + order
                            + " ORDER BY codProductionConcept"),
             (QStringList{"1|203|10|2.5", "2|203|4|1"}));
    // The sum of both concepts, 10 + 4. In the ingress below the unit cost stays at 10 ÷ 4 = 2.5
    // for the cocoa alone, while the total of 24 includes these 14.
    QCOMPARE(_session->rows("SELECT printf('%g', fldIndirectCost) FROM prdProductionOrderDetail "
                            "WHERE codProductionOrder = " + order),
             QStringList{"14"});
    // The cakes come in at their cocoa (10) and their indirect costs (14).
    QCOMPARE(_session->rows("SELECT D.codItem, printf('%g', D.fldUnitCost), printf('%g', D.fldTotalCost) "
                            "FROM invItemMovementDetail D, prdProductionOrder O WHERE O.pkyProductionOrder = "
                            + order + " AND D.codItemMovement = O.codItemMovementIn"),
             QStringList{"203|2.5|24"});
    // The entry balances: 10 of raw materials, 10 of energy and 4 of labour on the credit side
    // against 24 on the debit side.
    QCOMPARE(_session->rows("SELECT D.codAccount, printf('%g', D.fldDebit), printf('%g', D.fldCredit) "
                            "FROM actAccountEntryDetail D, prdProductionOrder O WHERE O.pkyProductionOrder = "
                            + order + " AND D.codAccountEntry = O.codAccountEntry ORDER BY D.codAccount"),
             (QStringList{"115|0|10", "116|24|0", "511|0|10", "512|0|4"}));

    QVERIFY(NKFormTestSession::edit(_order, order));
    QVERIFY(showTab("Costos Indirectos"));
    // Two concepts and the total row.
    QTRY_COMPARE(_session->form("FormProductionOrderConcept")->componentProxyModel()->rowCount(), 3);
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrderIndirectCosts.png")));
    QVERIFY(ScreenshotTestSupport::save(_concepts, QStringLiteral("FormProductionOrderConcept.png")));
    QVERIFY(showTab("Detalle"));
}

// ---- A stored order ----------------------------------------------------------------------

void tst_FormProductionOrder::storedOrderIsShown()
{
    // Order 50 comes with the test records: two product lines, two raw materials for each and one
    // extra item. Products and extra items have a totals row besides; the raw materials have none.
    QVERIFY(NKFormTestSession::edit(_order, "50"));
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 3);
    QTRY_COMPARE(_materials->componentObjectModel()->rowCount(), 4);
    QTRY_COMPARE(_extras->componentObjectModel()->rowCount(), 2);
    QVERIFY(!field<DKForeignTextField>("xftProductionLine")->isEnabled());
    QVERIFY(!_lines->findChild<QToolButton*>("tbtAdd")->isEnabled());
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 3);
    QCOMPARE(productCell(2, quantityColumn)->text(), QString("6"));
    // The raw materials of product line 1 only, not those of line 10.
    QVERIFY(_materials->componentProxyModel()->rowCount() == 0);
    int lineOne = -1;
    for (int row = 0; row < 2; ++row) {
        if (productCell(row, 0)->data(NKItemRoles::ValueRole).toString() == QLatin1String("1"))
            lineOne = row;
    }
    QVERIFY(lineOne >= 0);
    selectProduct(lineOne);
    QCOMPARE(shownMaterials(), QStringList({"301", "302"}));
    // The extra item shows its barcode and its stored cost.
    QCOMPARE(extraCell(0, barcodeColumn)->text(), QString("7790306"));
    // Row 1 is the totals row, and its 25 is the stored cost of the one extra item.
    QCOMPARE(extraCell(1, lineCostColumn)->text(), QString("25"));
    QCOMPARE(_extras->detailView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(ScreenshotTestSupport::save(_extras, QStringLiteral("FormExtraItem.png")));
    auto* bar = _order->findChild<NKComponentCommandBar*>();
    QVERIFY(!bar->findChild<QPushButton*>("pbtAccept")->isEnabled());
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrderStored.png")));
}

// Without the raw-material form a recipe gives nothing and no order passes
// its checks; the user is told which form is missing.
// ---- Projection mode -----------------------------------------------------------------------

// A new order of bread (3) and biscuits (1) on the third line, on a server
// whose indirect costs follow the projection (switched to on first use).
bool tst_FormProductionOrder::startProjectionOrder(const QString& number, const QString& projection)
{
    // Opens the session with the projection modules once and keeps it for the cases that follow,
    // so their orders pile up in one database. Each case gives its order a number of its own to
    // find it by.
    if (!_projectionMode) {
        if (!openSession({FileTestSupport::sourcePath("tests/forms/production/projectionmodules")}))
            return false;
        _projectionMode = true;
    }
    // Indirect costs can be keyed by hand in this mode, so their add button has to be enabled on a
    // new order before any product is there.
    if (!startOrder() || !_concepts->findChild<QToolButton*>("tbtAdd")->isEnabled())
        return false;
    field<QLineEdit>("xrfDocumentNumber")->setText(number);
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    // Before the line and the products, since products lock this field.
    if (!projection.isEmpty()) {
        auto* projectionField = field<DKForeignTextField>("xftProjection");
        projectionField->setCurrentValue(projection);
        projectionField->prepareForeignValidation();
        if (!QTest::qWaitFor([projectionField] { return projectionField->status() == DKForeignTextField::Valid; },
                             waitMs))
            return false;
    }
    // The biscuit is added first and the loaves second, so the loaves end at row 0 and the biscuit
    // at row 1. The order in which cases expect the shares follows from this.
    if (!setLine("3") || addProduct() != 0)
        return false;
    setProductQuantity(0, "1");
    if (!pickRecipe(0, "2", "202") || addProduct() != 0)
        return false;
    setProductQuantity(0, "3");
    return pickRecipe(0, "1", "201");
}

// A line keyed as the user does: the add button, then the concept, the
// amount and the product (none: the whole order).
int tst_FormProductionOrder::addConceptLine(const QString& concept, const QString& amount, const QString& item)
{
    // Gives -1 when the button is missing or disabled. The new line is on top, so it is written at
    // row 0.
    auto* add = _concepts->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return -1;
    add->click();
    QStandardItemModel* lines = _concepts->componentObjectModel();
    for (const auto& cell : QList<QPair<int, QString>>{{conceptColumn, concept}, {amountColumn, amount},
                                                       {conceptItemColumn, item}}) {
        // Value, text and a valid mark, as if the look-up had found the key. A concept or item
        // that is wrong on purpose thus gets past the cells, and it is left to the checks of the
        // save to refuse it.
        lines->item(0, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        lines->item(0, cell.first)->setData(cell.second, Qt::DisplayRole);
        lines->item(0, cell.first)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    }
    return 0;
}

// "concept|item|amount" of each line above the total row.
QStringList tst_FormProductionOrder::conceptLines() const
{
    QStringList lines;
    const QStandardItemModel* model = _concepts->componentObjectModel();
    // The last row is the total and is left out. A model without rows gives an upper bound of -1,
    // so the loop does not run.
    for (int row = 0; row < model->rowCount() - 1; ++row) {
        QStringList cells;
        for (int column : {conceptColumn, conceptItemColumn, amountColumn})
            cells << model->item(row, column)->data(NKItemRoles::ValueRole).toString();
        lines << cells.join('|');
    }
    return lines;
}

void tst_FormProductionOrder::indirectCostLinesRefused_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    const QString repeated("No es posible grabar detalle con conceptos de producción repetidos usando el mismo item");
    const QString notFound("Item usado en costos indirectos no se encontró en el detalle");
    // Lines as "concept|amount|item", keyed in this order (each on top).
    QTest::newRow("same concept and product") << QStringList{"1|10|201", "1|5|201"} << repeated;
    // A line without a product stands for the whole order. Here it is keyed first and the
    // product's own line above it, which is refused. Keyed the other way round the two are merged,
    // as orderLineMergesWithTheProductsLine shows.
    QTest::newRow("concept again for the whole order") << QStringList{"1|5|", "1|10|201"} << repeated;
    QTest::newRow("no concept") << QStringList{"|10|201"} << QString("No es posible grabar detalle con conceptos vacíos");
    // A text that is no number has a message of its own. An empty or a negative amount shares the
    // message for zero.
    QTest::newRow("amount not a number") << QStringList{"1|abc|201"} << QString("Monto no válido");
    QTest::newRow("no amount") << QStringList{"1||201"} << QString("Monto no puede ser cero");
    QTest::newRow("negative amount") << QStringList{"1|-5|201"} << QString("Monto no puede ser cero");
    QTest::newRow("product not on the order") << QStringList{"1|10|203"} << notFound;
}

// The lines the save refuses, each with its message; nothing is sent.
void tst_FormProductionOrder::indirectCostLinesRefused()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    // Starts a new order on each data row, so lines of the refused one before are gone.
    QVERIFY(startProjectionOrder("OP-R"));
    for (const QString& line : lines) {
        // Empty parts are kept by the split, so a missing concept, amount or item stays in its
        // place and is keyed as an empty text.
        const QStringList cells = line.split('|');
        QCOMPARE(addConceptLine(cells.value(0), cells.value(1), cells.value(2)), 0);
    }
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_order));
    // The text is looked for among the warnings and not compared with the whole log, so other
    // messages of the save do not matter.
    QTRY_VERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(message),
                 qPrintable(_session->host().logTexts().join('\n')));
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBInsert"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-R'"),
             QStringList{"0"});
}

// Energy of 100 for the whole order is shared by quantity: 75 to the 3
// loaves, 25 to the biscuit (the last product line's share on top), each
// product's ingress carries its share and the entry credits the concept's
// account. A save the server refuses keeps the shares; accepted again, they
// land once.
void tst_FormProductionOrder::projectionModeSpreadsTheOrderLines()
{
    QVERIFY(startProjectionOrder("OP-P"));
    // One line for the whole order. There are 3 + 1 = 4 pieces, so each carries 25.
    QCOMPARE(addConceptLine("1", "100", QString()), 0);
    QCOMPARE(_concepts->processRequestExec("Total", QVariant()).toString(), QString("100"));
    // Refusing the indirect costs hits the save after the shares were worked out and written to
    // the grid, which is the state the second Accept has to cope with.
    QVERIFY(_session->refuseOnce("prdProductionOrderConcept", NKTestServerSession::Insert, "Costos bloqueados"));
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_order));
    QTRY_VERIFY(!_session->logTexts(NKComponentBase::ErrorMessage).filter("Costos bloqueados").isEmpty());
    // The line of the whole order is gone and its two shares stand in its place. The next Accept
    // finds only lines with a product and has nothing left to share out.
    QCOMPARE(conceptLines(), (QStringList{"1|202|25", "1|201|75"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-P'"),
             QStringList{"0"});

    _session->clearRecords();
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_order));
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-P'").value(0);
    QVERIFY(!order.isEmpty());
    QCOMPARE(_session->rows("SELECT codProductionConcept, codItem, printf('%g', fldAmount) FROM "
                            "prdProductionOrderConcept WHERE codProductionOrder = " + order + " ORDER BY codItem"),
             (QStringList{"1|201|75", "1|202|25"}));
    // The product lines store the same shares as their indirect cost, so the concept lines and the
    // product lines have to agree.
    QCOMPARE(_session->rows("SELECT codItem, printf('%g', fldIndirectCost) FROM prdProductionOrderDetail "
                            "WHERE codProductionOrder = " + order + " ORDER BY codItem"),
             (QStringList{"201|75", "202|25"}));
    // The loaves' raw materials cost 9 and the biscuit's 2.65.
    QCOMPARE(_session->rows("SELECT D.codItem, printf('%g', D.fldTotalCost) FROM invItemMovementDetail D, "
                            "prdProductionOrder O WHERE O.pkyProductionOrder = " + order
                            + " AND D.codItemMovement = O.codItemMovementIn ORDER BY D.codItem"),
             (QStringList{"201|84", "202|27.65"}));
    // The raw materials credit 9 + 2.65 = 11.65 and the concept its 100, which together make the
    // debit of 111.65. The whole order gives one line per account, not one per product.
    QCOMPARE(_session->rows("SELECT D.codAccount, printf('%g', D.fldDebit), printf('%g', D.fldCredit) "
                            "FROM actAccountEntryDetail D, prdProductionOrder O WHERE O.pkyProductionOrder = "
                            + order + " AND D.codAccountEntry = O.codAccountEntry ORDER BY D.codAccount"),
             (QStringList{"115|0|11.65", "116|111.65|0", "511|0|100"}));
}

// Projection 1 foresees 200 loaves at a share of 10 and 100 biscuits at 5
// of its expenses (energy 1000, labour 400): 50 loaves carry 50 × 10 × 1000
// ÷ 200 = 2500 of energy and 1000 of labour, 10 biscuits 500 and 200, shown
// by the products' names; the keys enter the query as whole numbers.
void tst_FormProductionOrder::projectedCostsOfTheProducts()
{
    QVERIFY(startOrder());
    // Set before the products, which would lock it. Here the projection supplies the costs to
    // show; no concept line is keyed.
    auto* projection = field<DKForeignTextField>("xftProjection");
    projection->setCurrentValue("1");
    projection->prepareForeignValidation();
    QTRY_COMPARE(projection->status(), int(DKForeignTextField::Valid));
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "10");
    QVERIFY(pickRecipe(0, "2", "202"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "50");
    QVERIFY(pickRecipe(0, "1", "201"));
    _session->clearRecords();
    QVERIFY(showTab("Costos Proyectados"));
    const QList<QMap<QString, QString>> queries = selects(_session->takeSentRequests(), "SELGetProjection");
    // Showing the tab asks once for all products of the order. Their keys enter the list as
    // 201,202, in order of size and not in the order of the grid.
    QCOMPARE(queries.size(), 1);
    QCOMPARE(queries.first().value("Where"),
             QString("T0.pkyProductionProjection = 1 AND T1.codProductionProjection = 1 AND "
                     "T2.codProductionProjection = 1 AND T1.codItem IN (201,202) AND T1.codItem = T3.pkyItem AND "
                     "T2.codProductionConcept = T4.pkyProductionConcept"));
    auto* view = _order->findChild<QTableView*>("tvwProjectedCosts");
    QVERIFY(view);
    QStringList shown;
    // Name of the product, name of the concept and amount, one row for each pair. Biscuits: 10 × 5
    // × 1000 ÷ 100 = 500 of energy and 10 × 5 × 400 ÷ 100 = 200 of labour.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << view->model()->index(row, column).data().toString();
        shown << cells.join('|');
    }
    QCOMPARE(shown, (QStringList{"Galletas de vainilla|Energia|500", "Galletas de vainilla|Mano de obra indirecta|200",
                                 "Pan de molde|Energia|2500", "Pan de molde|Mano de obra indirecta|1000"}));
    const QVariantList concepts = _lines->processRequestExec("ProjectionConcepts", {}).toList();
    QCOMPARE(concepts.size(), 4);
    // The same costs as other forms get them: concept key, item key, concept name, item name and
    // amount. The third entry is the first one of the bread.
    QCOMPARE(concepts.value(2).toStringList(), (QStringList{"1", "201", "Energia", "Pan de molde", "2500"}));
    QVERIFY(ScreenshotTestSupport::save(_order, QStringLiteral("FormProductionOrderProjectedCosts.png")));
    // Another tab empties them; showing them again gives the same.
    QVERIFY(showTab("Detalle"));
    // Emptied on leaving, so costs worked out for earlier quantities are not shown when the user
    // returns after a change.
    QCOMPARE(view->model()->rowCount(), 0);
    QVERIFY(showTab("Costos Proyectados"));
    QCOMPARE(view->model()->rowCount(), 4);
    QVERIFY(showTab("Detalle"));
}

// Energy for the whole order keyed above the loaves' own energy line:
// the loaves' share joins their line (20 + 75), the biscuit gets a line of
// its own, and the order is saved.
void tst_FormProductionOrder::orderLineMergesWithTheProductsLine()
{
    QVERIFY(startProjectionOrder("OP-M"));
    // The product's own line has to be keyed first, so that the line of the whole order ends above
    // it. The opposite order is one of the refused cases.
    QCOMPARE(addConceptLine("1", "20", "201"), 0);
    QCOMPARE(addConceptLine("1", "100", QString()), 0);
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-M'").value(0);
    QVERIFY(!order.isEmpty());
    // The whole order's 100 is split over 4 pieces: 75 joins the loaves' 20 and makes 95, and the
    // biscuit gets 25. No line without a product is stored.
    QCOMPARE(_session->rows("SELECT codProductionConcept, codItem, printf('%g', fldAmount) FROM "
                            "prdProductionOrderConcept WHERE codProductionOrder = " + order + " ORDER BY codItem"),
             (QStringList{"1|201|95", "1|202|25"}));
}

// An order on projection 1 with 3 loaves and a biscuit: the projected
// energy of the loaves (3 × 10 × 1000 ÷ 200 = 150) adds to their own line
// of 75, the other projected costs become lines of their own; a save the
// server refuses, accepted again, adds nothing twice.
void tst_FormProductionOrder::projectedCostsAddedToTheLines()
{
    QVERIFY(startProjectionOrder("OP-Y", "1"));
    QCOMPARE(addConceptLine("1", "75", "201"), 0);
    // Refuses the first save at the point where the projected costs have already been worked out,
    // to see whether the second save adds them once more.
    QVERIFY(_session->refuseOnce("prdProductionOrderConcept", NKTestServerSession::Insert, "Costos bloqueados"));
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_order));
    QTRY_VERIFY(!_session->logTexts(NKComponentBase::ErrorMessage).filter("Costos bloqueados").isEmpty());
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_order));
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    const QString order =
        _session->rows("SELECT pkyProductionOrder FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-Y'").value(0);
    QVERIFY(!order.isEmpty());
    // Loaves: 75 + 150 of energy and 3 × 10 × 400 ÷ 200 = 60 of labour. Biscuit: 1 × 5 × 1000 ÷
    // 100 = 50 and 1 × 5 × 400 ÷ 100 = 20. Adding the projected energy twice would have given the
    // loaves 375.
    QCOMPARE(_session->rows("SELECT codProductionConcept, codItem, printf('%g', fldAmount) FROM "
                            "prdProductionOrderConcept WHERE codProductionOrder = " + order
                            + " ORDER BY codItem, codProductionConcept"),
             (QStringList{"1|201|225", "2|201|60", "1|202|50", "2|202|20"}));
}

// Energy and gas book to one account: the entry credits it once, with both.
void tst_FormProductionOrder::conceptsOfOneAccountMakeOneEntryLine()
{
    QVERIFY(startProjectionOrder("OP-G"));
    // Two concepts for the same product are no repetition: the check looks at concept and product
    // together.
    QCOMPARE(addConceptLine("1", "30", "201"), 0);
    QCOMPARE(addConceptLine("3", "20", "201"), 0);
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    // A single row is expected, so two credits of 30 and 20 on this account would fail although
    // their sum is right.
    QCOMPARE(_session->rows("SELECT D.codAccount || '|' || printf('%g', D.fldCredit) FROM actAccountEntryDetail D, "
                            "prdProductionOrder O WHERE O.fldDocumentNumber = 'OP-G' AND "
                            "D.codAccountEntry = O.codAccountEntry AND D.codAccount = 511"),
             QStringList{"511|50"});
}

// With batches in use the first Accept fills the egress and shows it for
// the user to check its batches, sending nothing; the next Accept sends the
// order with the flour drawn from batch A and the loaves' own batch, of
// priority 10 and expiring today when the user gave neither.
void tst_FormProductionOrder::batchesTakenInTheSecondAccept()
{
    // The session with the projection modules is about to be replaced, so the mark has to go with
    // it.
    _projectionMode = false;
    QVERIFY(openSession({FileTestSupport::sourcePath("tests/forms/production/batchmodules")}));
    // Lets the session really show its forms. The case recognises the end of the first Accept by
    // the movement becoming visible.
    _session->host().setShowingComponents(true);
    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-B");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "4");
    QVERIFY(pickRecipe(0, "1", "201"));
    // The name of the loaves' batch is written after the recipe was picked. Priority and expiry
    // are left empty so that the save has to supply them.
    productCell(0, productBatchColumn)->setData("L-PAN", NKItemRoles::ValueRole);
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_order));
    // The egress is filled in by the movement form itself, which is asked from the session as the
    // order's details are.
    NKComponentBase* movement = _session->form("FormItemMovement");
    QVERIFY(movement);
    QTRY_VERIFY(movement->isVisible());
    // Both waits are needed: the movement has to be on view and the order ready to be accepted
    // again, or the second press would find the button disabled.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_order));
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBInsert"));

    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-B'"),
             QStringList{"1"});
    // Four loaves take 4 × 0.5 = 2 of flour. It comes out of batch A, and batch B is left at 40.
    QCOMPARE(_session->rows("SELECT fldID || '|' || printf('%g', fldQuantity) FROM invItemBatch "
                            "WHERE codItem = 301 ORDER BY fldID"),
             (QStringList{"A|58", "B|40"}));
    // The new batch lies in the target warehouse 2 with the 4 loaves made.
    QCOMPARE(_session->rows("SELECT fldID, codWarehouse, printf('%g', fldQuantity), fldPriority, fldExpirationDate "
                            "FROM invItemBatch WHERE codItem = 201"),
             QStringList{"L-PAN|2|4|10|" + QDate::currentDate().toString(Qt::ISODate)});
}

void tst_FormProductionOrder::missingRawMaterialsFormIsNamed()
{
    // Cleared before the session goes, as in openSession, which cannot be used here: it demands
    // the very form this case leaves out. Only the order and its lines are set again, so the
    // helpers for raw materials and extra items must not be called.
    _lines = _materials = _extras = _concepts = _order = nullptr;
    _session.reset();
    _session = std::make_unique<ProductionSession>(QStringList{"FormProductionOrderDetailRecipe"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Fewer forms than openSession opens; they are enough to set a line and look up a recipe.
    for (const char* name : {"FormItemMovementConsolidated", "FormItem", "FormProductionLine", "FormRecipe"})
        QVERIFY2(_session->open(name), name);
    _order = _session->open("FormProductionOrder");
    QVERIFY(_order);
    _lines = _session->form("FormProductionOrderDetail");
    QVERIFY(_lines);
    QTRY_VERIFY(_lines->initPartComplete());
    QVERIFY(startOrder());
    QVERIFY(setLine("3"));
    QCOMPARE(addProduct(), 0);
    setProductQuantity(0, "2");
    _session->clearRecords();
    productCell(0, recipeColumn)->setData("1", NKItemRoles::ValueRole);
    // Written out instead of calling pickRecipe, which would wait for a product and takes its
    // absence as a failure. "0,2" is row 0 and the recipe column.
    QMetaObject::invokeMethod(_lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")), Q_ARG(QString, QStringLiteral("0,2")),
                              Q_ARG(QString, QStringLiteral("1")), Q_ARG(bool, true));
    const QString missing("No se encontró componente 'FormProductionOrderDetailRecipe', verifique que tenga los "
                          "accesos correspondientes");
    QTRY_VERIFY(_session->logTexts(NKComponentBase::ErrorMessage).contains(missing));
    QCOMPARE(productCell(0, recipeColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    // Without a form to take the raw materials the recipe is not even asked for.
    QVERIFY(selects(_session->takeSentRequests(), "SELRecipe").isEmpty());
    _session->clearRecords();
    QVERIFY(!_order->validateFormRecord(nullptr));
    // The check of the order repeats the message exactly once, although the user saw it when
    // picking the recipe. The records were dropped in between, so this one comes from the check.
    QCOMPARE(_session->logTexts(NKComponentBase::ErrorMessage), QStringList{missing});
}

// ---- Pre-production notes ----------------------------------------------------------------

// A new note on that production line, as the user starts it; its products
// may be keyed once the line was found.
bool tst_FormProductionOrder::openNote(const QString& line)
{
    // Opens the form on each call and starts a new note, dropping one that was not saved. With an
    // empty line it stops after the heading: such a note cannot take products from the user, which
    // is enough for cases that fill the raw materials by request.
    _note = _session->open("FormPreproductionNote");
    _noteLines = _session->form("FormPreproductionNoteDetail");
    _noteMaterials = _session->form("FormPreproductionNoteDetailRecipe");
    // The order of the conditions matters: the forms are checked for null before the wait uses
    // them, and the new note is started only after both details are ready.
    if (!_note || !_noteLines || !_noteMaterials
        || !QTest::qWaitFor([this] { return _noteLines->initPartComplete() && _noteMaterials->initPartComplete(); },
                            waitMs)
        || !QMetaObject::invokeMethod(_note, "functionAddRecord"))
        return false;
    _note->findChild<QLineEdit*>("xrfDocumentNumber")->setText("NP-" + line);
    _note->findChild<DKDateField*>("xdfDate")->setDate(QDate::currentDate());
    if (line.isEmpty())
        return true;
    auto* lineField = _note->findChild<DKForeignTextField*>("xftProductionLine");
    lineField->setCurrentValue(line);
    lineField->prepareForeignValidation();
    // Waits for any verdict and then asks for the good one, so an unknown line ends at once.
    return QTest::qWaitFor([lineField] { return lineField->status() != DKForeignTextField::Searching; }, waitMs)
        && lineField->status() == DKForeignTextField::Valid;
}

// A product line as the add button makes it (at the bottom), the product
// as its editor looks it up, then its quantity.
bool tst_FormProductionOrder::addNoteProduct(const QString& item, const QString& quantity)
{
    auto* add = _noteLines->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return false;
    add->click();
    // Notes put a new line at the bottom and have no totals row, unlike the order. The request
    // below takes the row of the grid and the cells are reached by the row of the model, so both
    // are kept.
    const int row = _noteLines->componentProxyModel()->rowCount() - 1;
    QStandardItemModel* lines = _noteLines->componentObjectModel();
    const int modelRow = _noteLines->componentProxyModel()->mapToSource(_noteLines->componentProxyModel()->index(row, 0)).row();
    lines->item(modelRow, 2)->setData(item, NKItemRoles::ValueRole);
    QMetaObject::invokeMethod(_noteLines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormItem")), Q_ARG(QString, QStringLiteral("%1,2").arg(row)),
                              Q_ARG(QString, item), Q_ARG(bool, true));
    // Any verdict ends the wait, a bad one too: a product without a recipe still gives true, and
    // the case itself looks at the mark.
    if (!QTest::qWaitFor([lines, modelRow] { return !lines->item(modelRow, 2)->data(NKItemRoles::ValidRole).toString().isEmpty(); },
                         waitMs))
        return false;
    // The quantity follows the look-up on purpose. The raw materials may then have arrived for no
    // quantity, and the form has to bring them up to the one keyed.
    lines->item(modelRow, 3)->setData(quantity, NKItemRoles::ValueRole);
    lines->item(modelRow, 3)->setData(quantity, Qt::DisplayRole);
    return true;
}

// "product line|item|quantity|stock" of every raw material of the note.
QStringList tst_FormProductionOrder::noteMaterials() const
{
    // Sorted texts, so cases need not know in which order the answers arrived. The first part is
    // the index of the product line, counted from 0.
    QStringList found;
    const QStandardItemModel* model = _noteMaterials->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row)
        found << QStringList{model->item(row, stockColumn)->data(secondValueRole).toString(),
                             model->item(row, materialColumn)->data(NKItemRoles::ValueRole).toString(),
                             model->item(row, requiredColumn)->data(NKItemRoles::ValueRole).toString(),
                             model->item(row, stockColumn)->data(NKItemRoles::ValueRole).toString()}
                     .join('|');
    found.sort();
    return found;
}

void tst_FormProductionOrder::noteRecipeGroupsRemoved_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("left");
    // Raw materials 1, 2, 3, 4, 5 of the product lines 1, 2, 2, 3, 4.
    QTest::newRow("removed line 2") << "RemoveRow" << "2" << QStringList{"1|1", "2|4", "3|5"};
    // Nothing stands after the last line, so no other group changes its number.
    QTest::newRow("removed the last line") << "RemoveRow" << "4" << QStringList{"1|1", "2|2", "2|3", "3|4"};
    QTest::newRow("removed line 0") << "RemoveRow" << "0" << QStringList{"0|1", "1|2", "1|3", "2|4", "3|5"};
    QTest::newRow("cleared line 2") << "ClearRow" << "2" << QStringList{"1|1", "3|4", "4|5"};
}

// The raw materials of a removed product line go and those of every later
// line follow its index down; clearing a line renumbers none.
void tst_FormProductionOrder::noteRecipeGroupsRemoved()
{
    QFETCH(QString, request);
    QFETCH(QString, key);
    QFETCH(QStringList, left);
    QVERIFY(openNote(QString()));
    const QStringList groups{"1", "2", "2", "3", "4"};
    for (int material = 0; material < groups.size(); ++material)
        _noteMaterials->processRequestExec("PrependRow", QVariantList{groups.at(material), QString::number(material + 1),
                                                                      "1", "10", "Material", "1"});
    _noteMaterials->processRequestExec(request, key);
    QStringList found;
    const QStandardItemModel* model = _noteMaterials->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row)
        found << model->item(row, stockColumn)->data(secondValueRole).toString() + '|'
                + model->item(row, materialColumn)->data(NKItemRoles::ValueRole).toString();
    // The lines were put on top one after another and so lie in reverse; sorting makes them
    // comparable with the lists of the data rows.
    found.sort();
    QCOMPARE(found, left);
}

void tst_FormProductionOrder::noteStockVerdict_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("perUnit");
    QTest::addColumn<QString>("background");
    // The need is 2 × 3 = 6. The four rows put the stock at it, just above it, just below it and
    // at nothing; an empty stock counts as 0.
    QTest::newRow("stock equal to the need") << "6" << "2" << white;
    QTest::newRow("stock above the need") << "6.5" << "2" << white;
    QTest::newRow("stock below the need") << "5.99" << "2" << QString("#ecddc6");
    QTest::newRow("no stock") << "" << "2" << QString("#ecddc6");
}

// A raw material is short when its stock is below what its product line
// needs (3 of the product here), on a colour of its own; never when equal.
void tst_FormProductionOrder::noteStockVerdict()
{
    QFETCH(QString, stock);
    QFETCH(QString, perUnit);
    QFETCH(QString, background);
    QVERIFY(openNote(QString()));
    // The request has the order of the one in the production order, less the stock value at the
    // end: notes show quantities and no costs.
    _noteMaterials->processRequestExec("PrependRow", QVariantList{"0", "301", perUnit, stock, "Harina", "3"});
    QCOMPARE(colour(_noteMaterials->componentObjectModel()->item(0, stockColumn)), background);
}

// A product without a recipe is marked and holds its note back; a note
// whose raw materials were cleared is refused for that.
void tst_FormProductionOrder::noteWithoutRawMaterialsRefused()
{
    QVERIFY(openNote("3"));
    // Item 306 exists, so its look-up is answered, but no recipe makes it.
    QVERIFY(addNoteProduct("306", "2"));
    QTRY_VERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                    .contains("No se encontró receta para el item seleccionado"));
    QCOMPARE(_noteLines->componentObjectModel()->item(0, 2)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(_noteMaterials->componentObjectModel()->rowCount(), 0);
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_note));
    // The button coming back shows that the save has ended. Only then does the absence of an
    // insert mean anything.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_note));
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBInsert"));

    QVERIFY(openNote("3"));
    QVERIFY(addNoteProduct("201", "2"));
    // Loaves have a recipe of two raw materials, and the line is in order until its group is
    // cleared below. That leaves a product marked as good without any raw material, which the
    // first half cannot show.
    QTRY_COMPARE(_noteMaterials->componentObjectModel()->rowCount(), 2);
    _noteMaterials->processRequestExec("ClearRow", "0");
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar sin receta"),
                 qPrintable(_session->host().logTexts().join('\n')));
    for (const QString& request : _session->takeSentRequests())
        QVERIFY(!request.contains("RuradaDBInsert"));
}

// A stored note is not changed; while no order used it, it may be deleted.
void tst_FormProductionOrder::storedNoteDeletedOnlyWhileUnused()
{
    QVERIFY(openNote(QString()));
    // Looks the button up each time, because its state belongs to the note shown at that moment.
    const auto deleteEnabled = [this] {
        const auto* button = _note->findChild<QAbstractButton*>(QStringLiteral("pbtDelete"));
        return button && button->isEnabled();
    };
    // Note 4 of the test records was already used by an order, so it can be neither deleted nor
    // annulled.
    QVERIFY(NKFormTestSession::edit(_note, "4"));
    QVERIFY(_note->findChild<QCheckBox*>("xbfIsUsed")->isChecked());
    QVERIFY(!deleteEnabled());
    QVERIFY(!NKFormTestSession::annulEnabled(_note));
    QVERIFY(NKFormTestSession::edit(_note, "1"));
    QVERIFY(!_note->findChild<QCheckBox*>("xbfIsUsed")->isChecked());
    QVERIFY(deleteEnabled());
    QVERIFY(!_note->findChild<DKForeignTextField*>("xftProductionLine")->isEnabled());
    // Even an unused note cannot be edited. Deleting it is the only change left.
    QVERIFY(!_note->editCondition());
}

// The raw materials' grid of a note shows those of the product line the
// user stands on: the loaves' flour and yeast, not the cake's.
void tst_FormProductionOrder::noteShowsTheRawMaterialsOfItsCurrentLine()
{
    // A fresh session brings back the full stocks, which the texts below contain: 100 of flour, 10
    // of yeast and 20 of cocoa.
    _projectionMode = false;
    QVERIFY(openSession());
    QVERIFY(openNote("3"));
    QVERIFY(addNoteProduct("201", "4"));
    QVERIFY(addNoteProduct("203", "2"));
    // Four loaves take 2 of flour and 0.4 of yeast, and two cakes take 1 of cocoa. Waiting for all
    // three makes sure that both recipes are in before the grid is looked at.
    QTRY_COMPARE(noteMaterials(), (QStringList{"0|301|2|100.0000", "0|302|0.4|10.0000", "1|308|1|20.0000"}));
    auto* products = _noteLines->findChild<QAbstractItemView*>(QStringLiteral("xdvPreproductionNoteDetail"));
    QVERIFY(products);
    // New lines of a note go to the bottom, so row 0 is the loaves. The cake was added last, so
    // the move is needed to see the loaves' raw materials.
    products->setCurrentIndex(_noteLines->componentProxyModel()->index(0, 2));
    const QSortFilterProxyModel* shown = _noteMaterials->componentProxyModel();
    QTRY_COMPARE(shown->rowCount(), 2);
    QStringList materials;
    for (int row = 0; row < shown->rowCount(); ++row)
        materials << shown->index(row, materialColumn).data(NKItemRoles::ValueRole).toString() + '|'
                         + shown->index(row, requiredColumn).data(NKItemRoles::ValueRole).toString();
    materials.sort();
    QCOMPARE(materials, (QStringList{"301|2", "302|0.4"}));
    _note->resize(900, 520);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormPreproductionNoteDetailRecipe.png")));
}

// A note of the pastry line with loaves and a cake: their raw materials
// from their recipes in the line's source warehouse, the loaves' scaled
// from a first look-up made before their quantity was keyed. Saved, it
// lands with each raw material tied to its product line; an order of the
// line takes its quantities up and marks it used, and leaves the notes of
// the other lines as they were.
void tst_FormProductionOrder::noteTakenUpByAnOrderOfItsLine()
{
    _projectionMode = false;
    // The exact list of notes at the end of this case needs a database in which no other case has
    // saved or used any.
    QVERIFY(openSession());
    QVERIFY(openNote("3"));
    auto* lineField = _note->findChild<DKForeignTextField*>("xftProductionLine");
    QCOMPARE(_note->processRequestExec("SourceWarehouse", {}).toString(), QString("1"));
    QVERIFY(addNoteProduct("201", "4"));
    // The first product locks the line, because the raw materials were looked up in that line's
    // warehouse.
    QVERIFY(!lineField->isEnabled());
    QVERIFY(addNoteProduct("203", "2"));
    QTRY_COMPARE(noteMaterials(), (QStringList{"0|301|2|100.0000", "0|302|0.4|10.0000", "1|308|1|20.0000"}));
    _note->resize(900, 520);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormPreproductionNote.png")));
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    // Compared as a whole and not as a sequence with gaps: saving a note writes its three tables
    // and moves no stock.
    QCOMPARE(writes(_session->takeSentRequests()),
             (QStringList{"Insert prdPreproductionNote", "Insert prdPreproductionNoteDetail",
                          "Insert prdPreproductionNoteDetailRecipe"}));
    const QString note =
        _session->rows("SELECT pkyPreproductionNote FROM prdPreproductionNote WHERE fldDocumentNumber = 'NP-3'").value(0);
    QVERIFY(!note.isEmpty());
    // Each raw material is joined to its product line by the stored key of that line. While keying
    // they were tied by the index only, so this shows that the index was turned into the right
    // key.
    QCOMPARE(_session->rows("SELECT D.codItem || '|' || R.codItem || '|' || printf('%g', R.fldQuantity) FROM "
                            "prdPreproductionNoteDetail D, prdPreproductionNoteDetailRecipe R WHERE "
                            "R.codPreproductionNoteDetail = D.pkyPreproductionNoteDetail AND R.codPreproductionNote = "
                            + note + " AND D.codPreproductionNote = " + note + " ORDER BY R.codItem"),
             (QStringList{"201|301|2", "201|302|0.4", "203|308|1"}));

    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-N");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    QVERIFY(setLine("3"));
    // The saved note gives two products. The answers come by item, 201 and then 203, each put on
    // top, so the cake is at row 0 and the loaves at row 1.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    QVERIFY(pickRecipe(0, "4", "203"));
    QVERIFY(pickRecipe(1, "1", "201"));
    QCOMPARE(productCell(1, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("4"));
    _session->clearRecords();
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    // The note's own key is not known beforehand and is added to the expected list. It comes last
    // because new keys are higher than those of the records.
    QCOMPARE(_session->rows("SELECT pkyPreproductionNote || '|' || fldIsUsed FROM prdPreproductionNote "
                            "ORDER BY pkyPreproductionNote"),
             (QStringList{"1|0", "2|0", "3|0", "4|1", "5|0", note + "|1"}));
}

// The order loaded line 1's pending notes 1 and 2; another order used note
// 2 meanwhile: the server refuses this save whole and Accept comes back.
// With note 2 given back and another note of the line keyed meanwhile, the
// order lands and marks the notes it loaded, never the one it did not.
void tst_FormProductionOrder::notesAreTakenByTheKeysTheOrderLoaded()
{
    const QString notes = QStringLiteral("SELECT pkyPreproductionNote || '|' || fldIsUsed FROM prdPreproductionNote "
                                         "WHERE pkyPreproductionNote IN (1, 2, 60) ORDER BY pkyPreproductionNote");
    QCOMPARE(_session->rows(notes), (QStringList{"1|0", "2|0"}));
    QVERIFY(startOrder());
    field<QLineEdit>("xrfDocumentNumber")->setText("OP-K");
    field<DKDateField>("xdfDate")->setDate(QDate::currentDate());
    QVERIFY(setLine("1"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    QVERIFY(pickRecipe(0, "2", "202"));
    QVERIFY(pickRecipe(1, "1", "201"));
    // Changed in the database behind the form's back, as another user's order would do it. The
    // order still holds the keys 1 and 2 it loaded.
    _session->rows("UPDATE prdPreproductionNote SET fldIsUsed = 1 WHERE pkyPreproductionNote = 2");
    const QString orders = QStringLiteral("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-K'");
    _session->clearRecords();
    // True here only says that the save was answered, since a refused one gives it too. Whether
    // the order was stored is decided by the count below.
    QVERIFY(_session->accept(_order));
    QVERIFY2(_session->host().logTexts().join('\n').contains(
                 QString::fromUtf8("una nota de preproducción ya fue usada por otra orden de producción")),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(orders), QStringList{"0"});
    // Note 1 could have been taken but was not: the marking is undone together with the order.
    QCOMPARE(_session->rows(notes), (QStringList{"1|0", "2|1"}));
    QVERIFY(_order->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept")->isEnabled());

    _session->rows("UPDATE prdPreproductionNote SET fldIsUsed = 0 WHERE pkyPreproductionNote = 2");
    // Note 60 belongs to the same line and is pending, so a save that marked notes by their line
    // would take it although its products are not in the order.
    _session->rows("INSERT INTO prdPreproductionNote (pkyPreproductionNote, fldDocumentNumber, fldDate, "
                   "codProductionLine) VALUES (60, 'NP-60', date('now'), 1)");
    QVERIFY2(_session->accept(_order), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(orders), QStringList{"1"});
    // Only the loaded keys are marked. The lines were not loaded again after the refusal, so the
    // second Accept works with the same keys as the first.
    QCOMPARE(_session->rows(notes), (QStringList{"1|1", "2|1", "60|0"}));
}

// Supplies a main function with the application object widgets need. The include below is required
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_FormProductionOrder)
#include "tst_formproductionorder.moc"
