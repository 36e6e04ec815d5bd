/*
 * Runs the product grid of a pre-production note and keeps the recipe-line form in step with it.
 * Edited cells reach validateData through the proxy model and answers about a chosen product reach
 * setForeignKey; from there the raw materials are looked up, rescaled or cleared. The two forms
 * name a line by its row number in this grid, so a row removed here has to be removed there too.
 * Handlers that write cells disconnect validation first and connect it again at their end.
 */
#include "FormPreproductionNoteDetail.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKLineGrid.h"
#include "NKRecipeQuery.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString noteForm = QStringLiteral("FormPreproductionNote");
const QString recipeLinesForm = QStringLiteral("FormPreproductionNoteDetailRecipe");
const QString noGroup = QStringLiteral("N");
const QString found = QStringLiteral("1");
// Above what a signed 32-bit integer holds (2147483647), so a quantity near this limit must not
// pass through an int.
constexpr quint64 largestQuantity = 4000000000ULL;

} // namespace

int FormPreproductionNoteDetail::componentType()
{
    return Detail;
}

QIcon FormPreproductionNoteDetail::icon()
{
    return QIcon();
}

QString FormPreproductionNoteDetail::title()
{
    return tr("Detalle");
}

QString FormPreproductionNoteDetail::componentName()
{
    return QStringLiteral("FormPreproductionNoteDetail");
}

QString FormPreproductionNoteDetail::dbTable()
{
    return QStringLiteral("prdPreproductionNoteDetail");
}

QString FormPreproductionNoteDetail::masterComponent() const
{
    return noteForm;
}

void FormPreproductionNoteDetail::uiSetup()
{
    setupUi(this);
}

QVariant FormPreproductionNoteDetail::askRecipeLines(const QString& request, const QVariant& argument) const
{
    return askComponent(recipeLinesForm, request, argument);
}

// Whoever turns validation off has to turn it on again on every path out, or later edits of the
// grid would leave the raw materials behind.
void FormPreproductionNoteDetail::connectValidation(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormPreproductionNoteDetail::validateData, connected);
}

// The cell of a line by its row in the grid, which is the line's index.
QStandardItem* FormPreproductionNoteDetail::cell(int gridRow, int column) const
{
    // Rows come as the user sees them, so they are mapped to the model before an item is taken. A
    // row of -1, as when no line is current, gives an invalid index and so a null item.
    const QModelIndex index = _proxyModel->mapToSource(_proxyModel->index(gridRow, column));
    return index.isValid() ? _objectModel->itemFromIndex(index) : nullptr;
}

QString FormPreproductionNoteDetail::value(int gridRow, int column) const
{
    return NKGridCell::value(cell(gridRow, column));
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPreproductionNoteDetail::createUIPost()
{
    xdvPreproductionNoteDetail->setColumnWidth(ProductColumn, 150);
    xdvPreproductionNoteDetail->setColumnWidth(QuantityColumn, 80);
    // The delegate may be absent or of another class; the column then simply keeps no range.
    if (auto* quantities = qobject_cast<LKInteger*>(xdvPreproductionNoteDetail->itemDelegateForColumn(QuantityColumn)))
        quantities->setRange(1, largestQuantity);
    if (LKForeignText* products = _foreignTextDelegates.value(ProductColumn))
        products->setUnique(true);
    connect(tbtAdd, &QToolButton::clicked, this, &FormPreproductionNoteDetail::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPreproductionNoteDetail::deleteRow);
    connectValidation(true);
    // Moving to another line changes which raw materials are shown, without touching the data.
    connect(xdvPreproductionNoteDetail->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FormPreproductionNoteDetail::setRecipeFilter);
}

void FormPreproductionNoteDetail::addSetupConf()
{
    xdvPreproductionNoteDetail->setEnabled(true);
}

void FormPreproductionNoteDetail::fillModelPost()
{
    // A stored note is for reading: no line can be added or removed, and its product and quantity
    // cells are locked one by one.
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        for (int column : {ProductColumn, QuantityColumn}) {
            if (QStandardItem* item = _objectModel->item(row, column))
                item->setEditable(false);
        }
    }
    // Until a line becomes current, the recipe grid is filtered by a key that is no row number.
    askRecipeLines(QStringLiteral("SetFilter"), noGroup);
}

// ---- Lines --------------------------------------------------------------------------------

void FormPreproductionNoteDetail::appendRow()
{
    // The production line is locked before the row exists, because the raw materials are looked up
    // with that line's source warehouse.
    askComponent(noteForm, QStringLiteral("SetLineEnabled"), false);
    NKComponentBase::appendRow();
}

// A new line goes with its raw materials, and the lines after it take its
// place in the recipe-line form; with no line left the production line may
// change again.
void FormPreproductionNoteDetail::deleteRow()
{
    // Row number and state are read before the base class deletes the row: afterwards the current
    // index may belong to another line and the item may be gone.
    const int gridRow = xdvPreproductionNoteDetail->currentIndex().row();
    QStandardItem* first = cell(gridRow, KeyColumn);
    if (!first)
        return;
    const QString state = first->data(NKItemRoles::RowStateRole).toString();
    connectValidation(false);
    NKComponentBase::deleteRow();
    // With rows 0, 1 and 2, deleting row 1 makes the old row 2 the new row 1, and its raw
    // materials have to follow. ClearRow would not do here, as it is meant for a line that stays
    // in the grid.
    if (state == QLatin1String("I"))
        askRecipeLines(QStringLiteral("RemoveRow"), QString::number(gridRow));
    if (_proxyModel->rowCount() == 0)
        askComponent(noteForm, QStringLiteral("SetLineEnabled"), true);
    connectValidation(true);
}

// Follows edits of the product and quantity cells while the note is not a stored one; changes of
// the key and note columns have no effect on raw materials.
void FormPreproductionNoteDetail::validateData(const QModelIndex& index)
{
    const int column = index.column();
    if (!index.isValid() || _currentAction == Editing || (column != ProductColumn && column != QuantityColumn))
        return;
    const int gridRow = index.row();
    connectValidation(false);
    if (column == QuantityColumn) {
        // The quantity goes first and the row second, as the recipe-line form reads them by
        // position.
        const bool rescaled = askRecipeLines(QStringLiteral("ReMultiply"),
                                             QVariantList{value(gridRow, QuantityColumn), QString::number(gridRow)})
                                  .toBool();
        // Raw materials computed for no quantity cannot be scaled: the
        // recipe gives them again for the new one.
        if (!rescaled && !value(gridRow, ProductColumn).isEmpty())
            lookUpRecipe(gridRow);
    } else if (NKGridCell::value(cell(gridRow, ProductColumn)).isEmpty()
               || cell(gridRow, ProductColumn)->data(NKItemRoles::ValidRole).toString() != found) {
        // An empty or unfound product loses its raw materials. A found one is left alone here,
        // since setForeignKey has its recipe looked up when the answer about the product arrives.
        askRecipeLines(QStringLiteral("ClearRow"), QString::number(gridRow));
    }
    connectValidation(true);
}

// Raw materials of a new note are grouped by row number, as its lines have no stored key yet;
// those of a stored note are grouped by the key of their product line. An invalid index leaves the
// last filter in place.
void FormPreproductionNoteDetail::setRecipeFilter(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (_currentAction == Adding)
        askRecipeLines(QStringLiteral("SetFilter"), QString::number(index.row()));
    else if (_currentAction == Editing)
        askRecipeLines(QStringLiteral("SetFilter"), value(index.row(), KeyColumn));
}

// ---- The recipe of a product --------------------------------------------------------------

void FormPreproductionNoteDetail::setForeignKey(const QString& status, const QString& row,
                                                const QString& senderWidget, const QString& key,
                                                const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    bool rowRead = false;
    // A sender that begins with "3," stands for grid row 3. A plain widget name gives no number,
    // so rowRead stays false and the base class alone deals with the answer.
    const int gridRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&rowRead);
    QStandardItem* product = rowRead ? cell(gridRow, ProductColumn) : nullptr;
    if (!product || _currentAction == Editing)
        return;
    connectValidation(false);
    if (status == found) {
        lookUpRecipe(gridRow);
    } else {
        // A product that was not found must not keep the raw materials of the one chosen before
        // it.
        NKGridCell::mark(product, false);
        askRecipeLines(QStringLiteral("ClearRow"), QString::number(gridRow));
    }
    connectValidation(true);
}

// Sends the query and waits for it: processCustomAnswerExec takes the answer and sets
// _recipeFound, which is read once the wait is over. Callers have validation disconnected, since
// the product cell is marked here.
void FormPreproductionNoteDetail::lookUpRecipe(int gridRow)
{
    QStandardItem* product = cell(gridRow, ProductColumn);
    NKComponentBase* recipeLines = requiredComponent(recipeLinesForm);
    const NKRecipeQuery query(*this);
    const QString where = query.isComplete() ? query.whereProduct(NKGridCell::value(product)) : QString();
    if (!product || !recipeLines || where.isEmpty()) {
        // Without a product, the recipe-line form or a usable condition, the line is treated as
        // one with no recipe.
        NKGridCell::mark(product, false);
        askRecipeLines(QStringLiteral("ClearRow"), QString::number(gridRow));
        return;
    }
    // The user may change the lines while the answer travels.
    const QPersistentModelIndex productIndex(product->index());
    const QString warehouse = askComponent(noteForm, QStringLiteral("SourceWarehouse")).toString();
    // Reset before sending, so that the result of an earlier lookup cannot count for this one.
    _recipeFound = false;
    // The row number and the quantity are built into the queried fields. Stock values are left out
    // because a note keeps no costs.
    selectRecordsXML(NKRecipeQuery::requestName(),
                     query.fields(QString::number(gridRow), value(gridRow, QuantityColumn),
                                  NKRecipeQuery::StockValue::LeftOut),
                     query.from(warehouse), where, QString(), QString(), true);
    // The persistent index turns invalid when its row is removed meanwhile; then, or when the wait
    // fails, no cell is marked and no raw material is cleared.
    if (!waitForCustomRequest(customRequestNumber()) || !productIndex.isValid())
        return;
    NKGridCell::mark(_objectModel->itemFromIndex(productIndex), _recipeFound);
    if (!_recipeFound)
        askRecipeLines(QStringLiteral("ClearRow"), QString::number(gridRow));
}

void FormPreproductionNoteDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                          int status)
{
    // Hands the rows to the recipe-line form through takeAnswer and keeps the outcome for
    // lookUpRecipe; answers to other requests are ignored.
    if (requestName == NKRecipeQuery::requestName())
        _recipeFound = NKRecipeQuery::takeAnswer(*this, rows, status, component(recipeLinesForm));
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPreproductionNoteDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDPreproductionNote"), QStringLiteral("codPreproductionNote")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDQuantity"), QStringLiteral("fldQuantity")}};
    // A request that is not a field name gives an empty text here and falls through to the
    // commands below.
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("SetDetailEnabled")) {
        tbtAdd->setEnabled(argument.toBool());
        tbtDelete->setEnabled(argument.toBool());
    }
    return QVariant();
}

// A note without product lines cannot be saved, but it can be deleted.
bool FormPreproductionNoteDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting || _objectModel->rowCount() > 0)
        return true;
    emit addLogEntry(tr("No es posible grabar sin detalle"), WarningMessage);
    return false;
}
