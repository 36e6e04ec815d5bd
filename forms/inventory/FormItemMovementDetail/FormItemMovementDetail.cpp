/*
 * Keeps the lines of an inventory movement in a grid whose last row holds the totals, so loops
 * over lines stop one row short of the model. The movement form is asked for the type and
 * warehouses, the item form for barcodes, and the consolidated stock form for cost and quantity on
 * hand. A change in a cell runs through two switchable connections, one formatting and checking
 * the cell and one recalculating totals, and bulk writes turn them off or hold them. On saving,
 * the lines are checked, partly by a query to the server, and then turned into stock postings for
 * the same transaction. Annulling reverses those postings.
 */
#include "FormItemMovementDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKComponentProcessAction.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKStockPostings.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QDate>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <utility>

namespace {

const QString movementForm = QStringLiteral("FormItemMovement");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString itemForm = QStringLiteral("FormItem");
const QString batchForm = QStringLiteral("FormItemMovementDetailBatch");
// Compared as text with the movement's CurrentMovementType. An ingress adds to the target
// warehouse, an egress takes from the source, and a transfer does both.
const QString ingress = QStringLiteral("1");
const QString egress = QStringLiteral("2");
const QString transfer = QStringLiteral("3");
// Names given to the two server queries. The reply comes back to processCustomAnswerExec under the
// same name, which decides how its rows are read.
const QString quantityQuery = QStringLiteral("SELQuantity");
const QString stockQuery = QStringLiteral("SELStock");
const QColor validColour(255, 255, 255);
const QColor invalidColour(236, 220, 216);
// Upper bounds of the number editors. A line total is a quantity times a cost, so it gets more
// room than either of them.
constexpr quint64 amountLimit = 999999999999999ULL;
constexpr quint64 totalLimit = 9999999999999999999ULL;
// Decimals kept of a typed quantity in the stock expressions: all it has.
constexpr int quantityDecimals = 10;
// Put on the view when lines may be typed into; NoEditTriggers takes its place when they may not.
constexpr int editTriggers = 26;

// The text as a decimal; 0 when it holds none.
TKDouble decimal(const QString& text)
{
    return NKDecimalText::value(text);
}

// The text when it holds a decimal, else "0".
QString decimalText(const QString& text)
{
    return NKDecimalText::isNumber(text) ? text : QStringLiteral("0");
}

// Compares as decimals, so that texts such as "0", "0.00" and an empty cell, which decimal() turns
// into 0, are alike.
bool isZero(const TKDouble& value)
{
    return value == TKDouble(QStringLiteral("0"));
}

} // namespace

int FormItemMovementDetail::componentType()
{
    return Detail;
}

QIcon FormItemMovementDetail::icon()
{
    return QIcon();
}

QString FormItemMovementDetail::title()
{
    return tr("Detalle");
}

QString FormItemMovementDetail::componentName()
{
    return QStringLiteral("FormItemMovementDetail");
}

QString FormItemMovementDetail::dbTable()
{
    return QStringLiteral("invItemMovementDetail");
}

QString FormItemMovementDetail::masterComponent() const
{
    return movementForm;
}

void FormItemMovementDetail::uiSetup()
{
    setupUi(this);
}

// ---- Asking the other forms -----------------------------------------------------------

QString FormItemMovementDetail::movementText(const QString& request) const
{
    // Asked again at each use and not kept here, so a changed type or warehouse is seen by the
    // next check.
    return askComponent(movementForm, request).toString();
}

bool FormItemMovementDetail::acceptsNegative() const
{
    return askComponent(movementForm, QStringLiteral("AcceptNegative")).toBool();
}

// An egress of more than the stock that the movement allows; the movement
// is asked only then.
bool FormItemMovementDetail::mayGoBelowStock(const QString& type, const TKDouble& quantity,
                                             const TKDouble& stock) const
{
    return type != ingress && quantity > stock && acceptsNegative();
}

void FormItemMovementDetail::sendToBatches(const QString& request, const QVariant& argument)
{
    // Without batches the request is dropped here, so callers need not test the setting before
    // they send.
    if (_useBatches)
        askComponent(batchForm, request, argument);
}

// ---- Cells ------------------------------------------------------------------------------

int FormItemMovementDetail::lineCount() const
{
    // The last row is the totals row: a model of 3 rows has 2 lines. An empty model, before that
    // row is appended, gives 0 and not -1.
    return qMax(0, _objectModel->rowCount() - 1);
}

// Quantities, costs and item keys are read through this one. The stock cell is filled with setText
// alone, so its readers use cellText instead.
QString FormItemMovementDetail::cellValue(int row, int column) const
{
    return NKGridCell::value(_objectModel->item(row, column));
}

QString FormItemMovementDetail::cellText(int row, int column) const
{
    return NKGridCell::text(_objectModel->item(row, column));
}

void FormItemMovementDetail::setCell(int row, int column, const QString& text)
{
    QStandardItem* cell = _objectModel->item(row, column);
    // A row may lack an item in this column, and a total or cost written to it must not be lost,
    // so the cell is made on demand.
    if (!cell) {
        cell = new QStandardItem;
        _objectModel->setItem(row, column, cell);
    }
    NKGridCell::set(cell, text);
}

// Marks the quantity cell of a row of the source model. A warning concerns a quantity that is
// accepted although it exceeds the stock: the cell keeps its valid mark "1" but gets the colour of
// an invalid one.
void FormItemMovementDetail::markQuantity(int row, bool valid, bool warning)
{
    QStandardItem* cell = _objectModel->item(row, QuantityColumn);
    if (!cell)
        return;
    cell->setBackground(QBrush(valid && !warning ? validColour : invalidColour));
    cell->setData(valid ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
    // The reason an invalid quantity gives, which a refused save tells.
    QString reason;
    if (!valid) {
        // The shown texts go into the message. With 6 asked and 4 in stock the user reads both
        // numbers; a quantity of zero, or one that is no number, gets the other reason.
        const QString quantity = cellText(row, QuantityColumn).trimmed();
        reason = isZero(decimal(cellValue(row, QuantityColumn)))
            ? tr("la cantidad no puede ser cero")
            : tr("se piden %1 y solo hay %2 en existencia").arg(quantity, cellText(row, StockColumn).trimmed());
    }
    // A valid cell gets an empty value, which removes the reason left by an earlier failed check.
    cell->setData(valid ? QVariant() : QVariant(reason), Qt::ToolTipRole);
}

QString FormItemMovementDetail::numberText(const QString& text)
{
    // Callers take an empty result as "not a number" and refuse the line, so the result must be
    // tested before it goes into a posting or a query.
    return NKDecimalText::canonical(text, quantityDecimals);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormItemMovementDetail::createUIPost()
{
    // Stands until addSetupConf or editSetupConf reads the configured decimals.
    _decimalDigits = NKAccountingDecimals::fallback;
    // Qualified by the browse's alias: the movement, joined for its label,
    // has an item column of its own.
    _orderBy = QStringLiteral("T0.codItem");
    // Started early because the set-ups later wait for it, and stock, cost and postings all depend
    // on its records.
    if (NKComponentBase* stock = component(stockForm))
        stock->activateInit();
    showColumns();
    xdvItemMovementDetail->setColumnWidth(StockColumn, 60);
    xdvItemMovementDetail->setMinimumWidth(547);
    // Marked on the headers of both models, so the mark is there whichever of the two holds the
    // rows. Expense and total are not typed into the grid.
    for (int column : {ExpenseColumn, TotalColumn}) {
        for (QStandardItemModel* model : {_objectModel, _setModel}) {
            if (QStandardItem* header = model->horizontalHeaderItem(column))
                header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        }
    }
    setDelegateRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(140);
        items->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormItemMovementDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormItemMovementDetail::deleteRow);
    // Moving to another line makes the batch form follow it. setForeignKey takes this connection
    // away while it fills a cell.
    if (QItemSelectionModel* selection = xdvItemMovementDetail->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &FormItemMovementDetail::loadBatches);
    _extraActiveComponents << stockForm;
}

// Must run again after each change of _decimalDigits, since the editors keep the decimals they
// were last given. A column whose delegate is not an LKDouble is passed over.
void FormItemMovementDetail::setDelegateRanges()
{
    for (int column : {QuantityColumn, UnitCostColumn, ExpenseColumn, TotalColumn}) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvItemMovementDetail->itemDelegateForColumn(column)))
            editor->setRange(0, column == TotalColumn ? totalLimit : amountLimit, _decimalDigits);
    }
}

void FormItemMovementDetail::connectTotals(bool connected)
{
    // Disconnecting first keeps a second call with true from connecting twice, which would run the
    // calculation twice for each change.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormItemMovementDetail::calculateTotals);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormItemMovementDetail::calculateTotals);
}

void FormItemMovementDetail::connectFormatting(bool connected)
{
    // A plain switch that does not count its calls: a method that ends with
    // connectFormatting(true) turns formatting on for its caller too. Code that needs it off must
    // switch it off after such a call, as fillModelPost does after appendTotalRow.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormItemMovementDetail::cellChanged);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormItemMovementDetail::cellChanged);
}

void FormItemMovementDetail::cellChanged(const QModelIndex& index)
{
    // A line filled in bulk has its cells written a role at a time: each
    // written cell is formatted once, when the line is complete.
    const bool lineCell = index.isValid() && index.column() >= ItemColumn && index.column() <= UnitCostColumn
        && index.row() < _proxyModel->rowCount() - 1;
    // Changes outside the lines, such as those of the totals row, go straight through even while
    // totals are held, so the movement still hears of a new total.
    if (!_totalsHeld || !lineCell) {
        formatItemAndLoadBatches(index);
        return;
    }
    // Kept as a persistent index of the source model, because rows prepended before the hold ends
    // would shift a plain row number. Several roles written to one cell leave a single entry.
    const QPersistentModelIndex cell(_proxyModel->mapToSource(index));
    if (!_heldCells.contains(cell))
        _heldCells << cell;
}

void FormItemMovementDetail::formatHeldCells()
{
    // The list is emptied before the walk, so a cell that changes during formatting lands in a
    // fresh list and not in the one being read.
    const QList<QPersistentModelIndex> cells = std::exchange(_heldCells, {});
    for (const QPersistentModelIndex& cell : cells) {
        // The index turns invalid when its row was removed in the meantime.
        if (cell.isValid())
            formatItemAndLoadBatches(_proxyModel->mapFromSource(cell));
    }
}

void FormItemMovementDetail::addSetup()
{
    // The base set-up changes the model while there may be no totals row to write to. addSetupConf
    // connects the totals again once that row exists.
    connectTotals(false);
    NKComponentBase::addSetup();
}

void FormItemMovementDetail::addSetupConf()
{
    _useBatches = processRequest(QStringLiteral("FormInventoryConfig"), QStringLiteral("UseBatches"),
                                 QVariant()).toBool();
    // The decimals are read before the editor ranges are set from them and before a total is
    // written with them.
    _decimalDigits = NKAccountingDecimals::of(*this);
    setDelegateRanges();
    // The totals row comes before the connection, because calculateTotals takes the last row for
    // the totals row whatever it holds.
    appendTotalRow();
    connectTotals(true);
    // The stock form answers cost and quantity from its loaded table, so it has to be ready before
    // the first item is chosen.
    if (NKComponentBase* stock = component(stockForm))
        waitComponentInit(stock);
    xdvItemMovementDetail->setEditTriggers(QAbstractItemView::EditTriggers(editTriggers));
    tbtAdd->setEnabled(true);
    tbtDelete->setEnabled(true);
    // An invalid index selects no line, which clears the choice left from the previous movement.
    if (_useBatches)
        loadBatches(QModelIndex());
    frmMain->setEnabled(true);
    // prependRow raises the counter before using it, so the first line of a new movement is number
    // 1.
    _lineCounter = 0;
    xdvItemMovementDetail->setColumnWidth(StockColumn, 60);
}

void FormItemMovementDetail::editSetupConf()
{
    _useBatches = processRequest(QStringLiteral("FormInventoryConfig"), QStringLiteral("UseBatches"),
                                 QVariant()).toBool();
    // A stored movement keeps its lines: rows are neither added nor removed until
    // SetMainFrameEnabled says otherwise.
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    // Stays off while the stored lines are loaded; fillModelPost connects it again after adding
    // the totals row.
    connectTotals(false);
    _decimalDigits = NKAccountingDecimals::of(*this);
    setDelegateRanges();
    if (NKComponentBase* stock = component(stockForm)) {
        stock->activateInit();
        waitComponentInit(stock);
    }
    if (_useBatches)
        loadBatches(QModelIndex());
    frmMain->setEnabled(true);
    _lineCounter = 0;
    // Stock on hand is not refreshed for a stored line, so the column is folded to no width here
    // and opened again by addSetupConf.
    xdvItemMovementDetail->setColumnWidth(StockColumn, 0);
}

void FormItemMovementDetail::fillModelPost()
{
    // Runs when the stored lines are in the model, so that the totals row ends up below them.
    appendTotalRow();
    // Called directly, as the connection is still off. The row passed only has to be a line: the
    // calculation goes over all lines, and the column just chooses between the stock sum and the
    // other sums.
    calculateTotals(_proxyModel->index(0, QuantityColumn));
    calculateTotals(_proxyModel->index(0, UnitCostColumn));
    // Showing a stored line's barcode is no barcode typed: it must not look
    // the item up again (two items may share a barcode).
    connectFormatting(false);
    for (int row = 0; row < lineCount(); ++row) {
        const QVariantList barcode = askComponent(itemForm, QStringLiteral("Barcode"), cellValue(row, ItemColumn)).toList();
        if (QStandardItem* cell = _objectModel->item(row, BarcodeColumn))
            cell->setText(barcode.value(0).toString());
    }
    connectFormatting(true);
    // Stored lines open for reading; SetMainFrameEnabled gives the edit triggers back.
    xdvItemMovementDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connectTotals(true);
}

void FormItemMovementDetail::setComponentDataArrivedPost() {}

// ---- The totals row ---------------------------------------------------------------------

void FormItemMovementDetail::showColumns()
{
    // The keys of a line and of its movement stay out of sight.
    xdvItemMovementDetail->hideColumn(KeyColumn);
    xdvItemMovementDetail->hideColumn(KeyColumn + 1);
    const QList<QPair<int, int>> widths{{ItemColumn, 180}, {BarcodeColumn, 100}, {QuantityColumn, 60},
                                        {UnitCostColumn, 60}, {ExpenseColumn, 60}, {TotalColumn, 80}};
    for (const auto& width : widths)
        xdvItemMovementDetail->setColumnWidth(width.first, width.second);
}

void FormItemMovementDetail::appendTotalRow()
{
    // Widths and hidden columns are applied again each time the lines are rebuilt.
    showColumns();
    // The cells written below belong to the totals row and must not be formatted or looked up as
    // items.
    connectFormatting(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        auto* empty = new QStandardItem;
        empty->setEditable(false);
        // A fresh cell without key or line number. Loops that also visit the totals row skip it,
        // or file it under an empty key, because of this.
        _objectModel->setItem(row, ItemColumn, empty);
        auto* label = new QStandardItem(tr("TOTALES :"));
        QFont labelFont = label->font();
        labelFont.setBold(true);
        labelFont.setItalic(true);
        label->setFont(labelFont);
        label->setForeground(QBrush(QColor(143, 62, 81)));
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setEditable(false);
        _objectModel->setItem(row, BarcodeColumn, label);
        for (int column = QuantityColumn; column <= StockColumn; ++column) {
            QStandardItem* cell = _objectModel->item(row, column);
            if (!cell) {
                cell = new QStandardItem;
                _objectModel->setItem(row, column, cell);
            }
            cell->setEditable(false);
            cell->setTextAlignment(Qt::AlignCenter);
            // The stock sum stays centred and read-only like its neighbours, but without the bold
            // face and colour.
            if (column == StockColumn)
                continue;
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setForeground(QBrush(QColor(50, 55, 95)));
        }
        // The row is a sum and no line of the movement, hence the not-saved mark on its first
        // cell.
        if (QStandardItem* first = _objectModel->item(row, KeyColumn))
            first->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    }
    connectFormatting(true);
}

// Recalculates the whole grid for a change in one line. Changes in the totals row and in the total
// column are ignored because this method writes both: reacting to them would make it call itself.
void FormItemMovementDetail::calculateTotals(const QModelIndex& index)
{
    const int column = index.column();
    if (_totalsHeld || !index.isValid() || index.row() >= _proxyModel->rowCount() - 1
        || (column < QuantityColumn || column > StockColumn || column == TotalColumn))
        return;
    const int totalsRow = _objectModel->rowCount() - 1;
    TKDouble stockTotal(0.0);
    for (int row = 0; row < totalsRow; ++row)
        stockTotal = stockTotal + decimal(cellText(row, StockColumn));
    // A change of stock renews only the stock sum. Line totals wait for a change of quantity, unit
    // cost or expense.
    if (column == StockColumn) {
        if (QStandardItem* cell = _objectModel->item(totalsRow, StockColumn))
            cell->setText(stockTotal.toQString(_decimalDigits));
        return;
    }
    const bool typedCosts = movementText(QStringLiteral("CurrentMovementType")) == ingress;
    TKDouble quantities(0.0), unitCosts(0.0), expenses(0.0), totals(0.0);
    for (int row = 0; row < totalsRow; ++row) {
        const TKDouble quantity = decimal(cellValue(row, QuantityColumn));
        const TKDouble unitCost = decimal(cellValue(row, UnitCostColumn));
        const TKDouble expense = decimal(cellValue(row, ExpenseColumn));
        quantities = quantities + quantity;
        unitCosts = unitCosts + unitCost;
        expenses = expenses + expense;
        TKDouble total(0.0);
        if (_currentAction == Editing) {
            // A stored line keeps the total it was posted with.
            total = decimal(cellValue(row, TotalColumn));
        } else if (typedCosts) {
            // For 3 units at 2.50 with an expense of 1 the line total is 8.50.
            total = quantity * unitCost + expense;
        } else {
            const QString item = cellValue(row, ItemColumn);
            const TKDouble stock = decimal(cellText(row, StockColumn));
            // Works from the total cost of the stock and not from the rounded unit cost. With 3 in
            // stock costing 10, taking all 3 gives 10 * 3 / 3 = 10, while the shown unit cost of
            // 3.33 would give 9.99. Without stock or a known cost the total stays 0, which also
            // avoids dividing by zero.
            if (_itemCosts.contains(item) && !isZero(stock))
                total = decimal(_itemCosts.value(item)) * quantity / stock;
        }
        // Adds the amount as shown, so the column agrees with its sum: two totals of 1.004 shown
        // with 2 decimals as 1.00 make 2.00 and not 2.008.
        totals = totals + showLineTotal(row, total);
    }
    const QList<QPair<int, TKDouble>> sums{{QuantityColumn, quantities}, {UnitCostColumn, unitCosts},
                                           {ExpenseColumn, expenses}, {TotalColumn, totals}};
    for (const auto& sum : sums) {
        if (QStandardItem* cell = _objectModel->item(totalsRow, sum.first))
            cell->setText(sum.second.toQString(_decimalDigits));
    }
}

TKDouble FormItemMovementDetail::showLineTotal(int row, const TKDouble& total)
{
    const QString shown = total.toQString(_decimalDigits);
    setCell(row, TotalColumn, shown);
    // Read back from the text, so the caller gets the rounded amount and not the one it passed.
    return decimal(shown);
}

// ---- Lines ------------------------------------------------------------------------------

void FormItemMovementDetail::prependRow()
{
    // The new line is filled cell by cell; formatted now, its empty cells would be checked as if
    // the user had typed them.
    connectFormatting(false);
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    NKComponentBase::prependRow();
    xdvItemMovementDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
    ++_lineCounter;
    const QString lineNumber = QString::number(_lineCounter);
    sendToBatches(QStringLiteral("PrependRow"), lineNumber);
    if (QStandardItem* stock = _objectModel->item(0, StockColumn)) {
        stock->setEditable(false);
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stock->setText(QStringLiteral("0"));
    }
    // The cost of goods coming in is typed; for the other types it is derived from the stock and
    // must not be changed by hand.
    if (QStandardItem* cost = _objectModel->item(0, UnitCostColumn))
        cost->setEditable(type == ingress);
    if (QStandardItem* item = _objectModel->item(0, ItemColumn)) {
        item->setData(lineNumber, LineNumberRole);
        item->setData(QString(), NKItemRoles::ValueRole);
        item->setText(QString());
    }
    // Setting the current cell above may have selected the batches before the line had its number,
    // so they are selected again now.
    loadBatches(_proxyModel->index(0, ItemColumn));
    // Lines depend on the movement's type and warehouse, so its critical widgets are locked from
    // the first line on. deleteRow unlocks them when no line is left.
    askComponent(movementForm, QStringLiteral("EnableCriticalWidgets"), QStringLiteral("0"));
    connectFormatting(true);
}

void FormItemMovementDetail::deleteRow()
{
    const QModelIndex current = xdvItemMovementDetail->currentIndex();
    if (_useBatches && current.isValid() && current.row() < _proxyModel->rowCount() - 1) {
        // The batches are removed first, because the line number is read from the row that is
        // about to go.
        const QModelIndex item = _proxyModel->mapToSource(_proxyModel->index(current.row(), ItemColumn));
        sendToBatches(QStringLiteral("RemoveItem"), item.data(LineNumberRole).toString());
    }
    NKComponentBase::deleteRow();
    // Removing a row sends no dataChanged, so the sums have to be asked for here.
    for (int column : {BarcodeColumn, QuantityColumn, UnitCostColumn, StockColumn})
        calculateTotals(_proxyModel->index(0, column));
    // One row left means that only the totals row remains.
    if (_proxyModel->rowCount() <= 1)
        askComponent(movementForm, QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormItemMovementDetail::loadBatches(const QModelIndex& index)
{
    if (!_useBatches)
        return;
    // The totals row, the key columns and an invalid index stand for "no line", and the batch form
    // is told so with an empty text.
    if (!index.isValid() || index.column() < ItemColumn || index.row() >= _proxyModel->rowCount() - 1) {
        sendToBatches(QStringLiteral("SelectItem"), QString());
        return;
    }
    const QModelIndex source = _proxyModel->mapToSource(index);
    // A line being added has no record key yet and is known by its line number; a stored one is
    // known by its key.
    if (_currentAction == Adding)
        sendToBatches(QStringLiteral("SelectItem"),
                      _objectModel->item(source.row(), ItemColumn)->data(LineNumberRole).toString());
    else if (_currentAction == Editing)
        sendToBatches(QStringLiteral("SelectItem"), cellValue(source.row(), KeyColumn));
}

void FormItemMovementDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The request goes to the item form whichever field opens the panel, so the field itself is
    // not looked at.
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetProductFilter"));
}

// ---- Item entry -------------------------------------------------------------------------

void FormItemMovementDetail::formatItemAndLoadBatches(const QModelIndex& index)
{
    const int totalsRow = _proxyModel->rowCount() - 1;
    // The grand total has changed, and the movement has to learn of it. This test comes before the
    // return below, which leaves the totals row out.
    if (index.column() == TotalColumn && index.row() == totalsRow)
        askComponent(movementForm, QStringLiteral("SetDataChanged"));
    if (!index.isValid() || index.column() < ItemColumn || index.column() > UnitCostColumn
        || index.row() >= totalsRow)
        return;
    // Formatting writes to the cell it was called for, and with the connection on each write would
    // bring control back here.
    connectFormatting(false);
    const int row = _proxyModel->mapToSource(index).row();
    QStandardItem* cell = _objectModel->item(row, index.column());
    if (cell && _processAction) {
        // The format is kept in the column's header; 0 is used where there is no header.
        const int format = _objectModel->horizontalHeaderItem(index.column())
                               ? _objectModel->horizontalHeaderItem(index.column())
                                     ->data(NKItemRoles::FormatRole).toInt()
                               : 0;
        _processAction->formatItem(cell, false, format);
    }
    if (index.column() == BarcodeColumn && cell && !cell->text().simplified().isEmpty()) {
        const QVariantList found = askComponent(itemForm, QStringLiteral("KeyFromBarcode"), cell->text()).toList();
        QStandardItem* item = _objectModel->item(row, ItemColumn);
        if (!found.isEmpty() && item) {
            item->setData(found.at(0).toString(), NKItemRoles::ValueRole);
            // The position is passed as "row,column" of the source model. setForeignKey takes the
            // same form apart to find the line that receives the item.
            searchRecordXMLDelegate(QString(), itemForm, QStringLiteral("%1,%2").arg(row).arg(ItemColumn),
                                    found.at(0).toString());
        } else if (item) {
            // An unknown barcode leaves the line with an item cell marked invalid, for which
            // refreshLineStockAndCost then shows no stock and no cost.
            item->setText(tr("Código inválido"));
            NKGridCell::mark(item, false);
        }
    } else if (index.column() == QuantityColumn && !cellValue(row, QuantityColumn).isEmpty()
               && !cellValue(row, UnitCostColumn).isEmpty()) {
        const QString type = movementText(QStringLiteral("CurrentMovementType"));
        const TKDouble quantity = decimal(cellValue(row, QuantityColumn));
        const TKDouble stock = decimal(cellText(row, StockColumn));
        // With 5 in stock, 6 is invalid for an egress and valid for an ingress, while 0 is refused
        // for both. A movement that accepts negative stock lets the 6 pass through the next test.
        bool valid = !isZero(quantity) && (quantity <= stock || type == ingress);
        if (mayGoBelowStock(type, quantity, stock))
            valid = true;
        markQuantity(row, valid);
        // Sent whether or not the quantity is valid, so the batch form works with the number the
        // line shows.
        sendToBatches(QStringLiteral("ChangeTotal"), cellValue(row, QuantityColumn));
    }
    connectFormatting(true);
}

void FormItemMovementDetail::setForeignKey(const QString& status, const QString& row,
                                           const QString& senderWidget, const QString& key,
                                           const QString& role, const QString& rowModifiers)
{
    // Both reactions stay off while the cells are filled: writing the barcode must not look the
    // item up again, nor a moving selection reload the batches.
    connectFormatting(false);
    QItemSelectionModel* selection = xdvItemMovementDetail->selectionModel();
    if (selection)
        disconnect(selection, &QItemSelectionModel::currentChanged, this, &FormItemMovementDetail::loadBatches);
    // The base fills the item cell first; the steps below read its key and its valid mark.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // A sender that is a grid cell reads like "0,2", row 0 and column 2. Other senders do not
    // parse as two numbers and need nothing beyond the base's work.
    const QStringList position = senderWidget.split(QLatin1Char(','));
    bool rowRead = false;
    bool columnRead = false;
    const int line = position.value(0).toInt(&rowRead);
    const int column = position.value(1).toInt(&columnRead);
    if (rowRead && columnRead && column == ItemColumn && status == QLatin1String("1")
        && line >= 0 && line < lineCount()) {
        QVariantList barcode;
        if (NKComponentBase* items = component(itemForm)) {
            // The item form must be ready before it is asked, or the barcode, weight and volume
            // would be missing from the line.
            items->activateInit();
            waitComponentInit(items);
            barcode = items->processRequestExec(QStringLiteral("Barcode"), key).toList();
        }
        // Writes the stock cell that SetTotalStock sends to the batch form a few lines below, so
        // it has to come first.
        refreshLineStockAndCost(line);
        const QString type = movementText(QStringLiteral("CurrentMovementType"));
        // Only goods leaving the source warehouse are picked from its existing batches.
        if (_useBatches && type != ingress && _currentAction == Adding) {
            const QString lineNumber = _objectModel->item(line, ItemColumn)->data(LineNumberRole).toString();
            sendToBatches(QStringLiteral("LoadBatches"),
                          QVariantList{lineNumber, key, movementText(QStringLiteral("CurrentSourceWarehouse"))});
            sendToBatches(QStringLiteral("SetTotalStock"),
                          QVariantList{cellText(line, StockColumn), lineNumber});
        }
        if (QStandardItem* barcodeCell = _objectModel->item(line, BarcodeColumn))
            barcodeCell->setText(barcode.value(0).toString());
        if (QStandardItem* item = _objectModel->item(line, ItemColumn)) {
            // The answer is the barcode followed by the weight and the volume; a shorter one
            // leaves the two roles as they were.
            if (barcode.size() >= 3) {
                item->setData(barcode.at(1), WeightRole);
                item->setData(barcode.at(2), VolumeRole);
            }
        }
    }
    connectFormatting(true);
    if (selection)
        connect(selection, &QItemSelectionModel::currentChanged, this, &FormItemMovementDetail::loadBatches);
}

void FormItemMovementDetail::refreshLineStockAndCost(int row)
{
    // A stored line keeps the cost it was posted with, whatever the stock costs today.
    if (_currentAction == Editing)
        return;
    const QString warehouse = movementText(QStringLiteral("CurrentSourceWarehouse"));
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    if (QStandardItem* cost = _objectModel->item(row, UnitCostColumn))
        cost->setEditable(type == ingress);
    if (row >= lineCount())
        return;
    const TKDouble quantity = decimal(cellValue(row, QuantityColumn));
    QStandardItem* item = _objectModel->item(row, ItemColumn);
    // Stock belongs to a warehouse and an item, so without both there is nothing to ask for and
    // the line falls to the zeros at the end.
    if (item && item->data(NKItemRoles::ValidRole).toString() == QLatin1String("1")
        && !warehouse.isEmpty()) {
        const QVariantList record = askComponent(stockForm, QStringLiteral("TotalCostAndQuantity"),
                                        QVariantList{warehouse, cellValue(row, ItemColumn)}).toList();
        // A missing record yields an empty list; both values then become "0" and not an empty
        // text.
        const QString totalCost = decimalText(record.value(0).toString());
        const QString onHand = decimalText(record.value(1).toString());
        if (QStandardItem* stockCell = _objectModel->item(row, StockColumn))
            stockCell->setText(onHand);
        const TKDouble stock(onHand);
        if (type != ingress) {
            TKDouble unit(0.0);
            // A total cost of 10 for 3 units gives 3.33 with 2 decimals. With no stock the cost is
            // 0 and nothing is divided.
            if (!isZero(stock))
                unit = TKDouble(totalCost) / stock;
            unit = unit.roundDec(unit, _decimalDigits);
            setCell(row, UnitCostColumn, unit.toQString(_decimalDigits));
            // The unrounded total cost is kept by item, since calculateTotals needs it to avoid
            // the error of the rounded unit cost.
            _itemCosts.insert(cellValue(row, ItemColumn), totalCost);
        }
        const bool valid = !isZero(quantity) && (quantity <= stock || type == ingress);
        // Going below stock is allowed here but shown in the warning colour.
        if (mayGoBelowStock(type, quantity, stock))
            markQuantity(row, true, true);
        else
            markQuantity(row, valid);
        return;
    }
    if (QStandardItem* stockCell = _objectModel->item(row, StockColumn))
        stockCell->setText(QStringLiteral("0"));
    if (QStandardItem* cost = _objectModel->item(row, UnitCostColumn)) {
        // The text keeps the form it had: a cell ending in "$" gets a bare "0", others get "0.00".
        cost->setText(cost->text().endsWith(QLatin1Char('$')) ? QStringLiteral("0") : QStringLiteral("0.00"));
        cost->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
    }
    // With the stock taken as 0, only an ingress can hold a valid quantity.
    markQuantity(row, type == ingress && !isZero(quantity));
}

// ---- Stock after the server's replies ---------------------------------------------------

void FormItemMovementDetail::setComponentRowAddedPost()
{
    // The stock form names its record by the kind of change, so additions and edits need different
    // requests but share the same refresh.
    refreshFromStock(QStringLiteral("LastAddedCostAndQuantity"));
}

void FormItemMovementDetail::setComponentRowEditedPost()
{
    refreshFromStock(QStringLiteral("LastEditedCostAndQuantity"));
}

void FormItemMovementDetail::refreshFromStock(const QString& request)
{
    if (_currentAction == Editing || _objectModel->rowCount() == 0)
        return;
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    // The answer is unit cost, quantity, warehouse and item, in this order. It differs from
    // TotalCostAndQuantity, whose first value is the total cost, so nothing is divided by the
    // quantity below.
    const QVariantList record = askComponent(stockForm, request).toList();
    const QString warehouse = record.value(2).toString();
    const QString item = record.value(3).toString();
    // A change in another warehouse does not touch these lines. An empty warehouse means that
    // there was no record to tell of.
    if (warehouse.isEmpty() || warehouse != movementText(QStringLiteral("CurrentSourceWarehouse")))
        return;
    int row = -1;
    for (int line = 0; line < lineCount() && row < 0; ++line) {
        // The first match is enough, because a movement with repeated items is refused by
        // checkLines.
        if (cellValue(line, ItemColumn) == item)
            row = line;
    }
    if (row < 0)
        return;
    connectFormatting(false);
    const QString unitText = decimalText(record.value(0).toString());
    const QString onHand = decimalText(record.value(1).toString());
    if (type != ingress) {
        TKDouble unit(unitText);
        setCell(row, UnitCostColumn, unit.roundDec(unit, _decimalDigits).toQString(_decimalDigits));
    }
    if (QStandardItem* stockCell = _objectModel->item(row, StockColumn))
        stockCell->setText(onHand);
    // The stock may have changed under a quantity typed earlier, so that quantity is judged again.
    const TKDouble quantity = decimal(cellValue(row, QuantityColumn));
    const TKDouble stock(onHand);
    if (mayGoBelowStock(type, quantity, stock))
        markQuantity(row, true, true);
    else
        markQuantity(row, !isZero(quantity) && (quantity <= stock || type == ingress));
    connectFormatting(true);
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormItemMovementDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // Counts the totals row too; the answers below subtract it or read it on purpose.
    const int rows = _objectModel->rowCount();
    if (request == QLatin1String("SetMainFrameEnabled")) {
        const bool enabled = argument.toBool();
        tbtAdd->setEnabled(enabled);
        tbtDelete->setEnabled(enabled);
        xdvItemMovementDetail->setEditTriggers(enabled ? QAbstractItemView::EditTriggers(editTriggers)
                                                       : QAbstractItemView::NoEditTriggers);
        return QVariant();
    }
    if (request == QLatin1String("TotalCost") || request == QLatin1String("ExpCost")) {
        if (rows == 0)
            return 0;
        if (request == QLatin1String("ExpCost"))
            return cellText(rows - 1, ExpenseColumn);
        // Cuts the text at the first space, so "12.50 $" is answered as "12.50".
        return cellText(rows - 1, TotalColumn).section(QLatin1Char(' '), 0, 0);
    }
    if (request == QLatin1String("RowCount"))
        return rows - 1;
    // Both requests look for the first line with the item: one answers whether it is there, the
    // other moves the selection to it.
    if (request == QLatin1String("SelectItemCell") || request == QLatin1String("ItemExists")) {
        for (int row = 0; row < lineCount(); ++row) {
            if (cellValue(row, ItemColumn) != argument.toString())
                continue;
            if (request == QLatin1String("ItemExists"))
                return true;
            xdvItemMovementDetail->setCurrentIndex(
                _proxyModel->mapFromSource(_objectModel->index(row, ItemColumn)));
            return QVariant();
        }
        return request == QLatin1String("ItemExists") ? QVariant(false) : QVariant();
    }
    if (request == QLatin1String("ItemDetailLines") || request == QLatin1String("CurrentCosts")
        || request == QLatin1String("CurrentItems") || request == QLatin1String("CurrentLines")) {
        // One map for four requests: item to row, or line number to cost, item or row. The loop
        // takes in the totals row, whose item cell has no line number, so the maps by line number
        // hold an entry under the empty key. Of two rows with the same key the later one stays.
        QVariantMap answer;
        for (int row = 0; row < rows; ++row) {
            const QStandardItem* item = _objectModel->item(row, ItemColumn);
            const QString lineNumber = item ? item->data(LineNumberRole).toString() : QString();
            if (request == QLatin1String("ItemDetailLines"))
                answer.insert(cellValue(row, ItemColumn), row);
            else if (request == QLatin1String("CurrentCosts"))
                answer.insert(lineNumber, cellValue(row, UnitCostColumn));
            else if (request == QLatin1String("CurrentItems"))
                answer.insert(lineNumber, cellValue(row, ItemColumn));
            else
                answer.insert(lineNumber, QString::number(row));
        }
        return answer;
    }
    if (request == QLatin1String("ItemInfo")) {
        QVariantMap answer;
        for (int row = 0; row < lineCount(); ++row) {
            const QStandardItem* item = _objectModel->item(row, ItemColumn);
            const QString tag = item ? item->data(SourceLineRole).toString().simplified() : QString();
            const QString value = cellValue(row, TotalColumn).simplified();
            // Adds up the totals of lines that share a source tag: 2.00 and 3.50 under one tag
            // give 5.50. Lines without a tag are summed together under the empty key.
            if (!answer.contains(tag)) {
                answer.insert(tag, value);
                continue;
            }
            answer.insert(tag, (decimal(answer.value(tag).toString()) + decimal(value)).toQString(_decimalDigits));
        }
        return answer;
    }
    if (request == QLatin1String("LoadCosts")) {
        if (argument.toList().value(0).toString() == ingress && lineCount() > 0)
            xdvItemMovementDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
        return QVariant();
    }
    // Brackets a bulk fill. While held, changed cells are only noted and calculateTotals returns
    // at once, which spares a full recalculation for each cell written.
    if (request == QLatin1String("HoldTotals")) {
        _totalsHeld = argument.toBool();
        if (!_totalsHeld) {
            // The flag is already down at this point. Cells are formatted first, so the sums that
            // follow are taken from the finished values.
            formatHeldCells();
            calculateTotals(_proxyModel->index(0, StockColumn));
            calculateTotals(_proxyModel->index(0, QuantityColumn));
        }
        return QVariant();
    }
    if (request == QLatin1String("SetItemForeignKey")) {
        if (lineCount() == 0)
            return QVariant();
        // Acts on row 0, the line just prepended. Its waiting cells are formatted before the item
        // is set as if it had been chosen by hand.
        formatHeldCells();
        setForeignKey(QStringLiteral("1"), cellText(0, ItemColumn), QStringLiteral("0,2"),
                      cellValue(0, ItemColumn), QStringLiteral("Browse"), QString());
        calculateTotals(_proxyModel->index(0, QuantityColumn));
        // Checks the quantity once more, now against the stock that setForeignKey has just
        // brought.
        formatItemAndLoadBatches(_proxyModel->index(0, QuantityColumn));
        return QVariant();
    }
    if (request == QLatin1String("CalculateExtra")) {
        if (rows == 0)
            return QVariant();
        TKDouble sum(0.0);
        for (int row = 0; row < lineCount(); ++row) {
            // Takes the typed formula for whatever type of movement, expense included, and does
            // not go back to the cost of the stock.
            const TKDouble total = decimal(cellValue(row, QuantityColumn)) * decimal(cellValue(row, UnitCostColumn))
                                   + decimal(cellValue(row, ExpenseColumn));
            sum = sum + showLineTotal(row, total);
        }
        if (QStandardItem* cell = _objectModel->item(rows - 1, TotalColumn))
            cell->setText(sum.toQString(_decimalDigits));
        return QVariant();
    }
    return QVariant();
}

// ---- Stock posting ----------------------------------------------------------------------

bool FormItemMovementDetail::postings(QList<Posting>* result, QString* refusal) const
{
    // Turns the lines into changes of the consolidated stock. The save, the annulment and its
    // validation all start from this list, so they agree on warehouses and amounts. On a refusal
    // the text is set, false is returned and the result is left untouched.
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    const QString source = movementText(QStringLiteral("CurrentSourceWarehouse"));
    const QString target = movementText(QStringLiteral("CurrentTargetWarehouse"));
    QList<Posting> into;
    QList<Posting> outOf;
    for (int row = 0; row < lineCount(); ++row) {
        const QString item = cellValue(row, ItemColumn).simplified();
        if (item.isEmpty())
            continue;
        const QString quantity = numberText(cellValue(row, QuantityColumn));
        // An empty total or expense counts as 0. An empty quantity gets no such default and
        // refuses the line.
        const QString total = numberText(cellValue(row, TotalColumn).isEmpty() ? QStringLiteral("0")
                                                                                : cellValue(row, TotalColumn));
        const QString expense = numberText(cellValue(row, ExpenseColumn).isEmpty()
                                               ? QStringLiteral("0") : cellValue(row, ExpenseColumn));
        if (quantity.isEmpty() || total.isEmpty() || expense.isEmpty()) {
            *refusal = tr("La cantidad o el costo del item '%1' no es un número").arg(item);
            return false;
        }
        if (type == ingress || type == transfer) {
            QString cost = total;
            if (type == ingress) {
                // The cost of an ingress is in the movement's currency and the stock is kept in
                // the inventory's. A transfer takes its cost from the stock, so it is not
                // converted.
                cost = numberText(askComponent(movementForm, QStringLiteral("ConvertIngressToInvCurrency"), total).toString());
                if (cost.isEmpty()) {
                    *refusal = tr("No se pudo convertir el costo del item '%1' a la moneda de inventarios")
                                   .arg(item);
                    return false;
                }
            }
            into << Posting{target, item, quantity, TKDouble(cost).toQString(_decimalDigits), true};
        }
        if (type == egress || type == transfer) {
            // The expense is no part of what the source warehouse held. A transfer with a total of
            // 12 and an expense of 2 adds 12 to the target and takes 10 from the source.
            const TKDouble net = TKDouble(total) - TKDouble(expense);
            outOf << Posting{source, item, quantity, net.toQString(_decimalDigits), false};
        }
    }
    *result = into + outOf;
    return true;
}

void FormItemMovementDetail::acceptFormPostCommit()
{
    NKComponentBase* stock = component(stockForm);
    QList<Posting> lines;
    QString refusal;
    // The stock form is only required when there is something to post; a movement without lines
    // passes without it.
    if (!postings(&lines, &refusal) || (!lines.isEmpty() && !stock)) {
        emit addLogEntry(refusal.isEmpty() ? tr("No se puede actualizar el stock consolidado: el "
                                                "formulario de stock no está cargado")
                                           : refusal,
                         WarningMessage);
        // Tells the caller that the save must not go on: the movement would be stored without its
        // change of stock.
        _validationStatus = false;
        return;
    }
    // Appended to the movement's own transaction, so the stock and the movement are sent together.
    if (!lines.isEmpty())
        transactionXml() += NKStockPostings::saveFragments(*stock, lines);
}

QStringList FormItemMovementDetail::enableDisablePreCommitBlocks(bool restore)
{
    NKComponentBase* stock = component(stockForm);
    QList<Posting> lines;
    QString refusal;
    if (!stock || !postings(&lines, &refusal) || lines.isEmpty())
        return {};
    const QStringList fields = NKStockPostings::fields(*stock);
    // The values added to each update below follow the order of this list: key, quantity, cost and
    // date.
    const QString& quantityField = fields.at(1);
    const QString& costField = fields.at(2);
    const QString date = NKStockPostings::changeDate();
    QList<QStringList> updates;
    for (const Posting& line : qAsConst(lines)) {
        const QString key = NKStockPostings::recordKey(*stock, line);
        // One line without a stock record drops the whole block, so the stock is not updated for
        // some lines and left alone for others.
        if (!NKSaveValue::isRecordKey(key))
            return {};
        // Annulling takes back what the save did; restoring does it again.
        const bool adds = restore ? line.adds : !line.adds;
        // An ingress of 5 was posted as "+ 5": annulling it writes "- 5" and restoring it "+ 5"
        // again. For an egress the signs are the other way round.
        const QString sign = adds ? QStringLiteral("+") : QStringLiteral("-");
        // The server gets an expression and not a result, so the change applies to the quantity
        // the record has at that moment. The number went through numberText and can stand
        // unquoted.
        const QString quantity = QStringLiteral("%1 %2 %3").arg(quantityField, sign, line.quantity);
        // When the quantity comes to 0 the cost is set to 0 as well. With 5 units costing 10.01
        // and 5 taken back at 10.00, a cost of 0.01 would otherwise remain on no goods.
        const QString cost = QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %2 %3 %4 END")
                                 .arg(quantity, costField, sign, line.cost);
        updates << QStringList{key, quantity, cost, date};
    }
    return {stock->editRecord(updates, fields, QString(), false)};
}

// ---- Checks -----------------------------------------------------------------------------

QString FormItemMovementDetail::refuseSave(const QString& text, int row)
{
    // The row is one of the proxy model, as the checks walk it; -1 means that no line is to blame
    // and the selection stays.
    emit addLogEntry(text, WarningMessage);
    if (row >= 0)
        xdvItemMovementDetail->setCurrentIndex(_proxyModel->index(row, ItemColumn));
    return text;
}

bool FormItemMovementDetail::validateFormRecord(QWidget** focusWidget)
{
    // The order matters: the query to the server is only sent for lines that are complete and not
    // repeated.
    Q_UNUSED(focusWidget)
    return checkLines() && checkQuantities();
}

bool FormItemMovementDetail::checkLines()
{
    if (_currentAction != Deleting) {
        if (_objectModel->rowCount() == 0) {
            refuseSave(tr("No es posible grabar. El detalle no posee ninguna fila"), -1);
            return false;
        }
        // With fewer than 2 rows there is nothing but the totals row.
        if (_proxyModel->rowCount() < 2) {
            refuseSave(tr("No es posible grabar detalle sin registros"), -1);
            return false;
        }
    }
    QStringList seen;
    for (int row = 0; row < _proxyModel->rowCount() - 1; ++row) {
        const QString item = _proxyModel->index(row, ItemColumn).data(NKItemRoles::ValueRole).toString().simplified();
        // An item may stand in one line only, because stock, cost and quantities are looked up by
        // item in several methods here.
        if (seen.contains(item)) {
            refuseSave(tr("No es posible grabar detalle con items repetidos"), row);
            return false;
        }
        seen << item;
        if (_currentAction != Deleting && item.isEmpty()) {
            refuseSave(tr("No es posible grabar detalle con items vacíos"), row);
            return false;
        }
    }
    return true;
}

bool FormItemMovementDetail::checkQuantities()
{
    NKComponentBase* stock = component(stockForm);
    const bool batches = processRequest(QStringLiteral("FormInventoryConfig"), QStringLiteral("UseBatches"),
                                        QVariant()).toBool();
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    // Assumed until the reply says otherwise: processCustomAnswerExec sets the flag while this
    // method waits.
    _quantitiesAvailable = true;
    // There is nothing to ask when stock may go negative, when batches are in use, when goods come
    // in, or when no stock form is there to name the table and its fields.
    if (acceptsNegative() || batches || type == ingress || !stock)
        return true;
    const QString itemField = stock->processRequestExec(QStringLiteral("FLDItem"), {}).toString();
    const QString quantityField = stock->processRequestExec(QStringLiteral("FLDQuantity"), {}).toString();
    QStringList conditions;
    for (int row = 0; row < _proxyModel->rowCount() - 1; ++row) {
        const QString item = _proxyModel->index(row, ItemColumn).data(NKItemRoles::ValueRole).toString().simplified();
        const QString quantity = numberText(_proxyModel->index(row, QuantityColumn).data(NKItemRoles::ValueRole).toString());
        if (quantity.isEmpty()) {
            refuseSave(tr("La cantidad del item '%1' no es un número").arg(item), row);
            return false;
        }
        // Asks for the items that fall short: a line of 6 units looks for a record with a quantity
        // below 6. No rows in the reply therefore means that the query found no shortage.
        conditions << QStringLiteral("(%1 = %2 AND %3 < %4)")
                          .arg(itemField, NKSqlLiteral::quoted(item), quantityField, quantity);
    }
    const QString where = QStringLiteral("%1 = %2 AND (%3) AND sysEnabled = 1 AND sysAuthorized = 1")
                              .arg(stock->processRequestExec(QStringLiteral("FLDWarehouse"), {}).toString(),
                                   NKSqlLiteral::quoted(movementText(QStringLiteral("CurrentSourceWarehouse"))),
                                   conditions.join(QStringLiteral(" OR ")));
    selectRecordsXML(quantityQuery, itemField, stock->dbTable(), where, QString(), QString(), true);
    // Holds the save until the reply has been handled. A wait that fails refuses the save, since
    // the flag would still have its first value.
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    return _quantitiesAvailable;
}

bool FormItemMovementDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    NKComponentBase* stock = component(stockForm);
    QList<Posting> lines;
    QString refusal;
    if (!postings(&lines, &refusal)) {
        emit addLogEntry(refusal, WarningMessage);
        return false;
    }
    // Every record the annulment gives back to or takes from must be there.
    for (const Posting& line : qAsConst(lines)) {
        // Checked here with a message for the user, because enableDisablePreCommitBlocks gives up
        // silently on a missing record.
        if (!stock || !NKSaveValue::isRecordKey(NKStockPostings::recordKey(*stock, line))) {
            emit addLogEntry(tr("No se encontro el item '%1' en el stock consolidado").arg(line.item),
                             FaultMessage);
            return false;
        }
    }
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    // Annulling an egress gives goods back, so there is no shortage to look for.
    if (type == egress)
        return true;
    _stockAvailable = true;
    _lineQuantities.clear();
    QStringList items;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QString item = cellValue(row, ItemColumn);
        // Skips the totals row, which this loop also visits.
        if (item.isEmpty())
            continue;
        _lineQuantities.insert(item, cellValue(row, QuantityColumn));
        items << NKSqlLiteral::quoted(item);
    }
    if (items.isEmpty())
        return true;
    const QString warehouseField = stock->processRequestExec(QStringLiteral("FLDWarehouse"), {}).toString();
    const QString itemField = stock->processRequestExec(QStringLiteral("FLDItem"), {}).toString();
    const QString quantityField = stock->processRequestExec(QStringLiteral("FLDQuantity"), {}).toString();
    // An annulled ingress or transfer takes its goods out of the warehouse that received them, so
    // the target is asked and not the source.
    const QString where = QStringLiteral("%1 = %2 AND %3 IN (%4) AND sysEnabled = 1 AND sysAuthorized = 1")
                              .arg(warehouseField,
                                   NKSqlLiteral::quoted(movementText(QStringLiteral("CurrentTargetWarehouse"))),
                                   itemField, items.join(QLatin1Char(',')));
    // The two columns come back as one text per row, "item|quantity", and the quantities noted
    // above are matched to them by item.
    selectRecordsXML(stockQuery, itemField + QLatin1Char(',') + quantityField, stock->dbTable(), where,
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    return _stockAvailable;
}

void FormItemMovementDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                     int status)
{
    if (requestName == quantityQuery) {
        if (status == 0) {
            _quantitiesAvailable = false;
            emit addLogEntry(tr("Error en el query de cantidades consolidadas !"), FaultMessage);
        } else if (rows.isEmpty()) {
            _quantitiesAvailable = true;
        } else {
            _quantitiesAvailable = false;
            emit addLogEntry(tr("Los items con códigos : '%1' ya han sido usados recientemente por lo que ya "
                                "no existen en stock")
                                 .arg(rows.join(QLatin1Char(','))),
                             WarningMessage);
        }
        return;
    }
    if (requestName != stockQuery)
        return;
    if (status == 0) {
        emit addLogEntry(tr("Error en el query SELStock !"), FaultMessage);
        _stockAvailable = false;
        return;
    }
    // The items to be taken back must have stock records, so finding none of them stops the
    // annulment.
    if (rows.isEmpty()) {
        emit addLogEntry(tr("No existen registros de los items seleccionados en la tabla de consolidados !"),
                         FaultMessage);
        _stockAvailable = false;
        return;
    }
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        const QString item = parts.value(0);
        const TKDouble stock = decimal(parts.value(1));
        const TKDouble quantity = decimal(_lineQuantities.value(item));
        // With the row "A1|4" and a line of 6 for A1 the annulment is refused. The first shortage
        // ends the loop, so one message is given even if more items fall short.
        if (quantity > stock) {
            emit addLogEntry(tr("No existe la suficiente cantidad del item com código '%1' en el almacén").arg(item),
                             WarningMessage);
            _stockAvailable = false;
            return;
        }
    }
}
