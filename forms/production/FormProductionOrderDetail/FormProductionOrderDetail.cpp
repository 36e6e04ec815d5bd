/*
 * Keeps the grid of a production order's lines in step with two other forms: the order it belongs
 * to and the form that holds the raw materials. Both are reached by named requests. Cell changes
 * come in through validateData and recipe look-ups through setForeignKey; either may lead to
 * lookUpRecipe, which sends two queries, waits, and reads the outcome from members that
 * processCustomAnswerExec fills meanwhile. Code that writes cells turns validation off first and
 * on again at the end, so that its own writes are not taken for the user's. The last row holds the
 * totals, so a grid with one row has no lines.
 */
#include "FormProductionOrderDetail.h"

#include "DKDetailView.h"
#include "LKDate.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "LKString.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecipeLines.h"
#include "NKRecipeQuery.h"
#include "NKSqlLiteral.h"
#include "ProjectedCosts.h"
#include "TKDouble.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const QString orderForm = QStringLiteral("FormProductionOrder");
const QString recipeLinesForm = QStringLiteral("FormProductionOrderDetailRecipe");
const QString itemForm = QStringLiteral("FormItem");
const QString notesForm = QStringLiteral("FormPreproductionNote");
const QString noteLinesForm = QStringLiteral("FormPreproductionNoteDetail");
const QString inventoryConfigForm = QStringLiteral("FormInventoryConfig");
const QString recipeItemQuery = QStringLiteral("SELRecipeItem");
const QString notesQuery = QStringLiteral("SELNotes");
// The key of no product line: the recipe-line form shows none.
const QString noGroup = QStringLiteral("N");
// Compared both with the status that setForeignKey receives and with the ValidRole mark of a cell.
const QString found = QStringLiteral("1");
// More than the 2147483647 a signed 32-bit integer can hold, hence the 64-bit type.
constexpr quint64 largestQuantity = 4000000000ULL;
constexpr int lowestPriority = 100;

TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

} // namespace

int FormProductionOrderDetail::componentType()
{
    return Detail;
}

QIcon FormProductionOrderDetail::icon()
{
    return QIcon();
}

QString FormProductionOrderDetail::title()
{
    return tr("Detalle");
}

QString FormProductionOrderDetail::componentName()
{
    return QStringLiteral("FormProductionOrderDetail");
}

QString FormProductionOrderDetail::dbTable()
{
    return QStringLiteral("prdProductionOrderDetail");
}

QString FormProductionOrderDetail::masterComponent() const
{
    return orderForm;
}

void FormProductionOrderDetail::uiSetup()
{
    setupUi(this);
}

// ---- Asking the other forms -------------------------------------------------------------

QVariant FormProductionOrderDetail::askOrder(const QString& request) const
{
    return askComponent(orderForm, request);
}

QVariant FormProductionOrderDetail::askRecipeLines(const QString& request, const QVariant& argument) const
{
    return askComponent(recipeLinesForm, request, argument);
}

// ---- Cells ------------------------------------------------------------------------------

QString FormProductionOrderDetail::rowKey(int row) const
{
    // The key lives on the product cell, where prependLine puts it. A row that never got one, such
    // as the totals row, answers an empty string.
    const QStandardItem* product = grid().cell(row, ProductColumn);
    return product ? product->data(RowKeyRole).toString() : QString();
}

NKLineGrid FormProductionOrderDetail::grid() const
{
    // Built from the two model pointers at each call and used as a temporary, so no copy has to be
    // kept up to date.
    return NKLineGrid(_objectModel, _proxyModel);
}

// Turned off before cells are written by code and on again afterwards. Nested helpers such as
// prependLine and lookUpRecipe leave it alone, so that the caller's pair covers them whole.
void FormProductionOrderDetail::connectValidation(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormProductionOrderDetail::validateData, connected);
}

// Stays off while the grid is set up or loaded, and goes on once the totals row is in place.
void FormProductionOrderDetail::connectTotals(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormProductionOrderDetail::calculateTotals, connected);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormProductionOrderDetail::createUIPost()
{
    _rowKeys = 0;
    // Must exist before addSetupConf runs, which uses it unchecked. It is a child of this form, so
    // Qt deletes it with the form.
    _projected = new ProjectedCosts(*this);
    // The cast gives null when the column has some other delegate, which then keeps its own range.
    if (auto* quantities = qobject_cast<LKInteger*>(xdvProductionOrderDetail->itemDelegateForColumn(QuantityColumn)))
        quantities->setRange(1, largestQuantity);
    connect(tbtAdd, &QToolButton::clicked, this, &FormProductionOrderDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormProductionOrderDetail::deleteRow);
    connectValidation(true);
    for (int column : {RecipeColumn, ProductColumn}) {
        if (LKForeignText* editor = _foreignTextDelegates.value(column))
            editor->setUnique(true);
    }
    // The product comes from the recipe and the indirect cost from the
    // save: neither is typed in a new line.
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        for (int column : {ProductColumn, IndirectCostColumn}) {
            if (QStandardItem* header = model->horizontalHeaderItem(column))
                header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        }
    }
    // Has to come before the widths: the loop that starts at BatchIdColumn runs to the model's
    // last column and would not reach columns inserted later.
    addBatchColumns();
    const QList<QPair<int, int>> widths{{RecipeColumn, 150}, {ProductColumn, 150}, {QuantityColumn, 50},
                                        {IndirectCostColumn, 70}};
    for (const auto& width : widths)
        xdvProductionOrderDetail->setColumnWidth(width.first, width.second);
    for (int column = BatchIdColumn; column < _objectModel->columnCount(); ++column)
        xdvProductionOrderDetail->setColumnWidth(column, 50);
    // Bound to the selection model the view has at this moment. Setting another model on the view
    // would give it a new selection model without this connection. The slot takes the new current
    // index and ignores the previous one.
    connect(xdvProductionOrderDetail->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FormProductionOrderDetail::setRecipeFilter);
}

// The batch of each product, which the product ingress takes: columns of
// the form's own, never saved with the line.
void FormProductionOrderDetail::addBatchColumns()
{
    const QList<QPair<int, QString>> columns{
        {BatchIdColumn, tr("ID")}, {ExpiryColumn, tr("Exp.")}, {PriorityColumn, tr("Prioridad")}};
    // The columns go in by rising index, 6, 7, 8, since QStandardItemModel refuses to insert
    // beyond its current column count. Any column already at 6 or later moves to the right.
    for (const auto& column : columns) {
        _objectModel->insertColumn(column.first);
        auto* header = new QStandardItem(column.second);
        header->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
        header->setData(QStringLiteral("1"), NKItemRoles::LocalColumnRole);
        _objectModel->setHorizontalHeaderItem(column.first, header);
    }
    auto* batchIds = new LKString(this);
    batchIds->setParameters(QString(), QStringLiteral("60"), QString(), QString(), true);
    auto* priorities = new LKInteger(this);
    priorities->setParameters(QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QString());
    // The editor accepts priorities from 1 to 100, both included.
    priorities->setRange(1, lowestPriority);
    xdvProductionOrderDetail->setItemDelegateForColumn(BatchIdColumn, batchIds);
    xdvProductionOrderDetail->setItemDelegateForColumn(ExpiryColumn, new LKDate(this));
    xdvProductionOrderDetail->setItemDelegateForColumn(PriorityColumn, priorities);
}

void FormProductionOrderDetail::addSetup(bool clear)
{
    // Totals are not followed while the base set-up works on the models; addSetupConf connects
    // them again after it has appended a totals row.
    connectTotals(false);
    NKComponentBase::addSetup(clear);
}

void FormProductionOrderDetail::addSetupConf()
{
    // Tried again for every new order, because the order form or its tabs may not have been there
    // before; once the tab exists the call does nothing.
    createProjectedCostsTab();
    // Keys are unique within one new order only: they restart at 0 here, and the notes taken up
    // for the previous order are forgotten with them.
    _rowKeys = 0;
    _loadedNotes.clear();
    _reportChanges = true;
    xdvProductionOrderDetail->setEnabled(true);
    // An answer that is missing or invalid converts to false, which hides the batch columns.
    const bool batches = processRequest(inventoryConfigForm, QStringLiteral("UseBatches"), QVariant()).toBool();
    for (int column : {BatchIdColumn, ExpiryColumn, PriorityColumn})
        xdvProductionOrderDetail->setColumnHidden(column, !batches);
    appendTotalRow();
    connectTotals(true);
}

void FormProductionOrderDetail::editSetupConf()
{
    _reportChanges = true;
    // Hidden whatever the inventory configuration says: batch data is not saved with a line, so a
    // stored order has none to show.
    for (int column : {BatchIdColumn, ExpiryColumn, PriorityColumn})
        xdvProductionOrderDetail->hideColumn(column);
    connectTotals(false);
}

void FormProductionOrderDetail::fillModelPost()
{
    // Both buttons stay off for a loaded order until a "SetDetailEnabled" request turns them on.
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    // Runs before the totals row is appended, so the rows locked here are the loaded lines.
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        for (int column : {ProductColumn, QuantityColumn}) {
            if (QStandardItem* item = grid().cell(row, column))
                item->setEditable(false);
        }
    }
    appendTotalRow();
    // The sums are written before the totals are connected, so this first write does not call
    // calculateTotals.
    refreshTotals();
    connectTotals(true);
    askRecipeLines(QStringLiteral("SetFilter"), noGroup);
    // No product is current: the first one the user picks shows its raw
    // materials.
    xdvProductionOrderDetail->selectionModel()->clearCurrentIndex();
}

// ---- The totals row ---------------------------------------------------------------------

void FormProductionOrderDetail::appendTotalRow()
{
    // The base class appends an ordinary row, which makeTotalsRow then turns into the totals row,
    // with its label under the product and sums under quantity and indirect cost.
    NKComponentBase::appendRow();
    grid().makeTotalsRow(ProductColumn, tr("TOTALES :"), {QuantityColumn, IndirectCostColumn}, OrderColumn);
}

void FormProductionOrderDetail::calculateTotals(const QModelIndex& index)
{
    const int row = grid().rowOf(index);
    const int column = index.column();
    // refreshTotals writes to these same two columns, but in the totals row. The row test drops
    // those changes; without it each refresh would set off another.
    if (row < 0 || row >= grid().lineCount() || (column != QuantityColumn && column != IndirectCostColumn))
        return;
    refreshTotals();
}

// The sums of the lines the grid shows, the totals row itself aside.
void FormProductionOrderDetail::refreshTotals()
{
    // A negative row means that the grid shows no totals row, so there is nowhere to write.
    const int totalsRow = grid().shownTotalsRow();
    if (totalsRow < 0)
        return;
    // Two shown lines with quantities 10 and 5 and indirect costs 2 and 1 give 15 and 3. Lines the
    // grid does not show are left out of both sums.
    TKDouble quantities(0.0);
    TKDouble costs(0.0);
    for (int row : grid().shownLines()) {
        quantities = quantities + number(grid().value(row, QuantityColumn));
        costs = costs + number(grid().value(row, IndirectCostColumn));
    }
    grid().setText(totalsRow, QuantityColumn, quantities.toQString(NKRecipeLines::fullDecimals));
    grid().setText(totalsRow, IndirectCostColumn, costs.toQString(NKRecipeLines::fullDecimals));
}

// ---- Lines ------------------------------------------------------------------------------

void FormProductionOrderDetail::prependRow()
{
    connectValidation(false);
    prependLine();
    connectValidation(true);
}

// Leaves validation to the caller, which lets takeNotes add many lines under a single
// disconnection.
void FormProductionOrderDetail::prependLine()
{
    NKComponentBase::prependRow();
    // The new line is at row 0 and pushes the others down, so a row number could not identify it.
    // The counter gives 0 to the first line, 1 to the second, and never goes back on a deletion,
    // so the raw materials of a removed line cannot pass to a later one.
    if (QStandardItem* product = grid().cell(0, ProductColumn))
        product->setData(QString::number(_rowKeys++), RowKeyRole);
    askOrder(QStringLiteral("EvaluateRO"));
    askOrder(QStringLiteral("SetDataChanged"));
}

void FormProductionOrderDetail::deleteRow()
{
    if (_currentAction == Editing)
        return;
    askOrder(QStringLiteral("SetDataChanged"));
    const int row = grid().rowOf(xdvProductionOrderDetail->currentIndex());
    if (row < 0 || row >= grid().lineCount())
        return;
    connectValidation(false);
    // State and key are read before the base class deletes, because a new line's cells are gone
    // afterwards. An empty state or "E" stands for a line that is already stored.
    const QString state = grid().cell(row, KeyColumn)->data(NKItemRoles::RowStateRole).toString();
    const bool stored = state.isEmpty() || state == QLatin1String("E");
    const QString key = rowKey(row);
    // A stored line stays, marked deleted, with its raw materials; a new
    // one goes with them.
    NKComponentBase::deleteRow();
    if (!stored)
        askRecipeLines(QStringLiteral("RemoveRow"), key);
    // Called directly, as calculateTotals reacts to a cell of an existing line and not to the loss
    // of one.
    refreshTotals();
    // At most the totals row is left, so the order is asked to evaluate itself again, as it is
    // when a line is added.
    if (_proxyModel->rowCount() <= 1)
        askOrder(QStringLiteral("EvaluateRO"));
    connectValidation(true);
}

void FormProductionOrderDetail::validateData(const QModelIndex& index)
{
    // Comes before the column test, so a change in a batch column also counts as a change of the
    // order. "UpdateData" can silence the report.
    if (_reportChanges)
        askOrder(QStringLiteral("SetDataChanged"));
    const int row = grid().rowOf(index);
    const int column = index.column();
    if (row < 0 || row >= grid().lineCount() || _currentAction == Editing
        || (column != ProductColumn && column != QuantityColumn))
        return;
    connectValidation(false);
    if (column == QuantityColumn) {
        // No answer at all also reads as false. The component check that follows then prevents a
        // look-up with no recipe-line form to take its result.
        const bool rescaled =
            askRecipeLines(QStringLiteral("ReMultiply"), QVariantList{grid().value(row, QuantityColumn), rowKey(row)})
                .toBool();
        // Raw materials computed for no quantity cannot be scaled: the
        // recipe gives them again for the new one.
        if (!rescaled && component(recipeLinesForm))
            lookUpRecipe(row);
    } else if (grid().cell(row, ProductColumn)->data(NKItemRoles::ValidRole).toString() != found) {
        // The product cell is not marked as found, so the raw materials tied to this line's key
        // are dropped.
        askRecipeLines(QStringLiteral("ClearRow"), rowKey(row));
    }
    connectValidation(true);
}

// The raw materials of a new order are tied to row keys, those of a stored order to the line's own
// record key. The current action decides which of the two is sent as the filter.
void FormProductionOrderDetail::setRecipeFilter(const QModelIndex& index)
{
    const int row = grid().rowOf(index);
    // An index that is not in the grid, such as the invalid one left by clearCurrentIndex, keeps
    // the filter as it is.
    if (row < 0)
        return;
    if (_currentAction == Adding)
        askRecipeLines(QStringLiteral("SetFilter"), rowKey(row));
    else if (_currentAction == Editing)
        askRecipeLines(QStringLiteral("SetFilter"), grid().value(row, KeyColumn));
}

// ---- The recipe of a line ---------------------------------------------------------------

void FormProductionOrderDetail::setForeignKey(const QString& status, const QString& row,
                                              const QString& senderWidget, const QString& key,
                                              const QString& role, const QString& rowModifiers)
{
    // The base class handles the look-up first, for every column and action; what follows concerns
    // the recipe column of an order that is not being edited.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (_currentAction == Editing)
        return;
    bool rowRead = false;
    bool columnRead = false;
    // The sender is a "row,column" pair counted in the proxy model: "3,2" is the recipe cell of
    // shown row 3. A sender that does not parse as two numbers belongs to something other than a
    // grid cell and ends here.
    const int proxyRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&rowRead);
    const int column = senderWidget.section(QLatin1Char(','), 1, 1).toInt(&columnRead);
    if (!rowRead || !columnRead || column != RecipeColumn)
        return;
    // Sorting or filtering can make shown rows differ from object-model rows, and the methods
    // below expect the latter.
    const int line = grid().rowOf(_proxyModel->index(proxyRow, column));
    if (line < 0 || line >= grid().lineCount())
        return;
    connectValidation(false);
    if (status == found) {
        lookUpRecipe(line);
    } else {
        // No recipe: no raw materials, and no product either.
        askRecipeLines(QStringLiteral("ClearRow"), rowKey(line));
        writeProduct(line, QString(), QString());
    }
    connectValidation(true);
}

// Sends one query for the recipe's product and one for its raw materials, then blocks until they
// are answered. processCustomAnswerExec runs during the wait and leaves the outcome in
// _recipeFound and the two product members. Both answers set _recipeFound, so the later one
// decides. Callers must have validation turned off, since cells are written at the end.
void FormProductionOrderDetail::lookUpRecipe(int row)
{
    NKComponentBase* recipeLines = requiredComponent(recipeLinesForm);
    const NKRecipeQuery query(*this);
    QStandardItem* recipeCell = grid().cell(row, RecipeColumn);
    if (!recipeCell)
        return;
    // Without the forms the look-up names the recipe gives no raw materials.
    if (!recipeLines || !query.isComplete()) {
        NKGridCell::mark(recipeCell, false);
        return;
    }
    // The user may change the lines while the answers travel.
    const QPersistentModelIndex recipeIndex(recipeCell->index());
    // Recipe, row key and warehouse are copied before anything is sent. The persistent index alone
    // follows the row during the wait and turns invalid if the row is removed.
    const QString recipe = NKGridCell::value(recipeCell);
    const QString key = rowKey(row);
    const QString warehouse = askOrder(QStringLiteral("SourceWarehouse")).toString();
    // Reset first, so that the result of an earlier look-up cannot be taken for this line's.
    _recipeFound = false;
    _recipeProductKey.clear();
    _recipeProductName.clear();
    // Each row of this answer comes back as "key|name" of the item the recipe makes.
    selectRecordsXML(recipeItemQuery, QStringLiteral("invItem.pkyItem, invItem.fldName"),
                     QStringLiteral("invItem, prdRecipe"),
                     QStringLiteral("pkyItem = codItem AND pkyRecipe = %1").arg(NKSqlLiteral::key(recipe)), QString(),
                     QString(), true);
    selectRecordsXML(NKRecipeQuery::requestName(), query.fields(key, grid().value(row, QuantityColumn)),
                     query.from(warehouse), query.whereRecipe(recipe), QString(), QString(), true);
    const bool answered = waitForCustomRequest(customRequestNumber());
    // Without an answer, or with the line gone, no cell is written.
    if (!answered || !recipeIndex.isValid())
        return;
    // The row is read again from the index: a line added at the top during the wait would have
    // moved this one from row 0 to row 1.
    const int line = recipeIndex.row();
    NKGridCell::mark(grid().cell(line, RecipeColumn), _recipeFound);
    if (!_recipeFound)
        askRecipeLines(QStringLiteral("ClearRow"), key);
    // Written whether or not the recipe was found. If just the raw materials failed, the product
    // from the first answer still goes in; if the first answer had no item, both texts are empty.
    writeProduct(line, _recipeProductKey, _recipeProductName);
}

void FormProductionOrderDetail::writeProduct(int row, const QString& key, const QString& name)
{
    // A product without a name shows its key instead.
    NKGridCell::write(_objectModel, row, ProductColumn, key, name.isEmpty() ? key : name);
}

// ---- Projected costs --------------------------------------------------------------------

void FormProductionOrderDetail::createProjectedCostsTab()
{
    NKComponentBase* order = component(orderForm);
    QTabWidget* tabs = order ? order->detailTab() : nullptr;
    // With a tab already made, returning here also prevents a second connection, which would run
    // fillConsolidated twice per change.
    if (_projected->hasTab() || !tabs)
        return;
    _projected->createTab(tabs);
    // Connected after the tab is inserted, so a change of current tab caused by the insertion does
    // not reach the slot.
    connect(tabs, &QTabWidget::currentChanged, this, &FormProductionOrderDetail::fillConsolidated);
}

void FormProductionOrderDetail::fillConsolidated(int tab)
{
    const QString projection = askOrder(QStringLiteral("Projection")).toString().simplified();
    // Emptied before the tests, so each early return leaves an empty table. An empty table counts
    // as complete, and projectionConcepts then answers an empty list.
    _projected->clear();
    if (tab != 0 || projection.isEmpty())
        return;
    QMap<QString, QString> quantities;
    for (int row : grid().shownLines()) {
        // One shown line whose indirect cost is marked "0" stops the whole projection. A cell with
        // no mark yet is let through.
        const QString mark = grid().cell(row, IndirectCostColumn)->data(NKItemRoles::ValidRole).toString();
        if (!mark.isEmpty() && mark.toInt() == 0)
            return;
        const QString quantity = grid().value(row, QuantityColumn).simplified();
        // Keyed by product, with a blank quantity sent as "0".
        quantities.insert(grid().value(row, ProductColumn).simplified(), quantity.isEmpty() ? QStringLiteral("0")
                                                                                            : quantity);
    }
    _projected->refresh(projection, quantities);
}

// The costs, or no answer when they could not all be read.
QVariant FormProductionOrderDetail::projectionConcepts() const
{
    // An invalid answer means the costs are unknown; an empty list means there are none.
    return _projected->isComplete() ? QVariant(_projected->concepts()) : QVariant();
}

// ---- Pending pre-production notes -------------------------------------------------------

void FormProductionOrderDetail::loadNotes()
{
    NKComponentBase* notes = requiredComponent(notesForm);
    NKComponentBase* noteLines = requiredComponent(noteLinesForm);
    if (!notes || !noteLines)
        return;
    // Asks a form for the name of one of its fields, so the query follows the forms' own
    // definitions.
    const auto column = [](NKComponentBase* form, const char* request) {
        return form->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const QString item = column(noteLines, "FLDItem");
    // With each product, the notes it came from: the order marks those used.
    const QString fields = QStringLiteral("%1,SUM(%2),GROUP_CONCAT(DISTINCT %3)")
                               .arg(item, column(noteLines, "FLDQuantity"),
                                    notes->dbTable() + QLatin1Char('.') + column(notes, "FLDKey"));
    const QString from = notes->dbTable() + QLatin1Char(',') + noteLines->dbTable();
    const QString line = askOrder(QStringLiteral("ProductionLine")).toString();
    // Takes enabled notes not yet used, joined to their lines, for the order's production line.
    // The arg() call with several texts replaces all markers in one pass, so a "%" inside a value
    // is not replaced again.
    const QString where = QStringLiteral("%1 = 1 AND %2 = 0 AND %3 = %4 AND %5 = %6")
                              .arg(notes->dbTable() + QStringLiteral(".sysEnabled"), column(notes, "FLDIsUsed"),
                                   column(notes, "FLDKey"), column(noteLines, "FLDPreproductionNote"),
                                   column(notes, "FLDProductionLine"), NKSqlLiteral::key(line));
    // Emptied before asking, so a failed query leaves no keys from an earlier load.
    _loadedNotes.clear();
    selectRecordsXML(notesQuery, fields, from, where, item, QString(), true);
    // The rows are not returned here: processCustomAnswerExec passes them to takeNotes when the
    // answer arrives.
    waitForCustomRequest(customRequestNumber());
}

void FormProductionOrderDetail::takeNotes(const QStringList& rows)
{
    connectValidation(false);
    for (const QString& row : rows) {
        // A row "5|12|3,7" means product 5, quantity 12 in all, taken from notes 3 and 7. value()
        // gives an empty text for a missing field.
        const QStringList fields = row.split(QLatin1Char('|'));
        // A note with several products appears in several rows, yet its key is kept once.
        for (const QString& note : fields.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!_loadedNotes.contains(note.trimmed()))
                _loadedNotes << note.trimmed();
        }
        // Each new line lands at row 0, where its cells are then filled, so the grid ends up in
        // the reverse order of the answer.
        prependLine();
        NKGridCell::set(grid().cell(0, ProductColumn), fields.value(0));
        const QString quantity = NKDecimalText::canonical(fields.value(1), NKRecipeLines::fullDecimals);
        NKGridCell::set(grid().cell(0, QuantityColumn), quantity);
    }
    // Each product is looked up for its name; the user picks its recipe.
    for (int row = 0; row < grid().lineCount(); ++row) {
        // The look-up addresses its cell by shown row, in the same "row,column" form that
        // setForeignKey parses. Lines the proxy hides have no such row and are skipped.
        const QModelIndex product = _proxyModel->mapFromSource(_objectModel->index(row, ProductColumn));
        if (product.isValid())
            searchRecordXMLDelegate(QString(), itemForm, QStringLiteral("%1,%2").arg(product.row()).arg(ProductColumn),
                                    grid().value(row, ProductColumn), true);
    }
    askRecipeLines(QStringLiteral("SetFilter"), noGroup);
    connectValidation(true);
}

void FormProductionOrderDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                        int status)
{
    // The projection sees each answer first and returns true for its own, which ends the handling
    // here.
    if (_projected->takeAnswer(requestName, rows, status))
        return;
    if (requestName == recipeItemQuery) {
        _recipeProductKey.clear();
        _recipeProductName.clear();
        if (status == 0)
            emit addLogEntry(tr("No se encontró la receta"), WarningMessage);
        else if (rows.isEmpty())
            emit addLogEntry(tr("No se encontró item de la receta"), WarningMessage);
        for (const QString& row : rows) {
            _recipeProductKey = row.section(QLatin1Char('|'), 0, 0);
            _recipeProductName = row.section(QLatin1Char('|'), 1, 1);
        }
        // A query that worked but returned no row counts as not found too.
        _recipeFound = status != 0 && !rows.isEmpty();
    } else if (requestName == NKRecipeQuery::requestName()) {
        // Replaces the result that the item query left in _recipeFound.
        _recipeFound = NKRecipeQuery::takeAnswer(*this, rows, status, component(recipeLinesForm));
    } else if (requestName == notesQuery) {
        if (status == 0)
            emit addLogEntry(tr("Error en query de notas acumuladas"), FaultMessage);
        else
            takeNotes(rows);
    }
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormProductionOrderDetail::items() const
{
    QVariantMap quantities;
    for (int row : grid().shownLines()) {
        const QString item = grid().value(row, ProductColumn);
        // For a product on several lines, the quantity of the first shown one is kept.
        if (!quantities.contains(item))
            quantities.insert(item, grid().value(row, QuantityColumn));
    }
    return quantities;
}

QString FormProductionOrderDetail::totalQuantity() const
{
    // Added up from the lines, so the result does not depend on a totals row being present.
    TKDouble sum(0.0);
    for (int row : grid().shownLines())
        sum = sum + number(grid().value(row, QuantityColumn));
    return sum.toQString(NKRecipeLines::fullDecimals);
}

QVariant FormProductionOrderDetail::rowNumber(const QString& key) const
{
    // The answer is the line's present row, which changes as lines are added: after two new lines,
    // key "0" is at row 1. Stored lines and the totals row have empty keys, so an empty key must
    // match nothing.
    for (int row = 0; !key.isEmpty() && row < _objectModel->rowCount(); ++row) {
        if (rowKey(row) == key)
            return QString::number(row);
    }
    return QVariant();
}

QVariant FormProductionOrderDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // The totals row is one of the rows counted, so a line exists only from two rows on.
    if (request == QLatin1String("HasItems"))
        return _proxyModel->rowCount() > 1;
    if (request == QLatin1String("LoadOrders")) {
        loadNotes();
        return QVariant();
    }
    if (request == QLatin1String("LoadedNotes"))
        return _loadedNotes;
    if (request == QLatin1String("SetDetailEnabled")) {
        tbtAdd->setEnabled(argument.toBool());
        tbtDelete->setEnabled(argument.toBool());
        return QVariant();
    }
    if (request == QLatin1String("SelectRow")) {
        // Changing the current index also runs setRecipeFilter, so the raw materials follow the
        // selection.
        xdvProductionOrderDetail->selectionModel()->setCurrentIndex(
            _proxyModel->index(argument.toInt(), ProductColumn), QItemSelectionModel::ClearAndSelect);
        return QVariant();
    }
    if (request == QLatin1String("TotalQty"))
        return totalQuantity();
    if (request == QLatin1String("TotalConsolidated")) {
        // Acts as if the first tab had been opened. The refresh waits for its answer, so
        // "ProjectionConcepts" can be requested right after this.
        fillConsolidated(0);
        return totalQuantity();
    }
    if (request == QLatin1String("ProjectionConcepts"))
        return projectionConcepts();
    if (request == QLatin1String("Items"))
        return items();
    if (request == QLatin1String("UpdateData")) {
        _reportChanges = argument.toBool();
        return QVariant();
    }
    if (request == QLatin1String("RowNumber"))
        return rowNumber(argument.toString());
    return QVariant();
}

// ---- Check before saving ----------------------------------------------------------------

bool FormProductionOrderDetail::refuse(const QString& text)
{
    // Returns false so that a check can log its reason and fail in one statement.
    emit addLogEntry(text, WarningMessage);
    return false;
}

// Stops at the first failed check and logs just that reason. Fewer than two rows means that there
// is nothing but the totals row.
bool FormProductionOrderDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_objectModel->rowCount() < 2)
        return refuse(tr("No es posible grabar sin detalle"));
    // Products are compared by their key text, so two lines without a product are also refused as
    // repeated.
    QSet<QString> products;
    for (int row = 0; row < grid().lineCount(); ++row) {
        const QString product = grid().value(row, ProductColumn);
        if (products.contains(product))
            return refuse(tr("No es posible grabar items repetidos"));
        products.insert(product);
    }
    // A line without quantity would make nothing, and its costs could not be
    // shared out.
    for (int row = 0; row < grid().lineCount(); ++row) {
        // Lines marked "D" are to be deleted, so their quantity does not matter.
        const bool deleted = grid().cell(row, KeyColumn)->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D");
        if (!deleted && number(grid().value(row, QuantityColumn)) == TKDouble(0.0))
            return refuse(tr("No es posible grabar items sin cantidad"));
    }
    return true;
}
