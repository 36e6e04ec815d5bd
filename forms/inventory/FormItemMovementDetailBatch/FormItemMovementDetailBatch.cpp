/*
 * Splits each item line of a stock movement into batches and prepares the matching changes to the
 * batch register when the movement is saved or annulled. One model holds the batch rows of every
 * line, tagged with the line's key, and a filter shows one line's rows at a time, closed by a
 * total row. Egress and transfer rows are loaded from the register and filled from the line's
 * quantity, while ingress rows are typed by the user. Saving turns the rows into records and
 * register changes in one transaction text. The _writing flag keeps the form's own cell writes
 * from re-entering the totals.
 */
#include "FormItemMovementDetailBatch.h"

#include "LKDate.h"
#include "LKDouble.h"
#include "LKInteger.h"
#include "LKString.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKFilterModel.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QDate>
#include <QFont>
#include <QScopedValueRollback>
#include <QStandardItemModel>

namespace {

const QString movementForm = QStringLiteral("FormItemMovement");
const QString lineForm = QStringLiteral("FormItemMovementDetail");
const QString registerForm = QStringLiteral("FormItemBatch");
const QString configForm = QStringLiteral("FormInventoryConfig");
const QString ingress = QStringLiteral("1");
const QString egress = QStringLiteral("2");
const QString transfer = QStringLiteral("3");
const QString noLine = QStringLiteral("N");
// The names the three selects are sent under; processCustomAnswerExec tells their answers apart by
// them.
const QString batchesQuery = QStringLiteral("SELBatches");
const QString quantityQuery = QStringLiteral("SELQuantity");
const QString usedBatchesQuery = QStringLiteral("SELUsedBatches");
// The side of a stored batch record, kept in its TypeColumn: quantity put into a batch, or taken
// out of one. The texts equal the ingress and egress codes above but mean something else: a
// transfer writes one record of each side for every batch it draws from.
const QString intoBatch = QStringLiteral("1");
const QString outOfBatch = QStringLiteral("2");
// Besides setting flags, this text also serves as a number: the default quantity of a new batch
// row, the priority of the row for stock without a batch, and the success entry at the head of
// _usedBatches.
const QString yes = QStringLiteral("1");
const QColor validColour(255, 255, 255);
// Decimals kept of a quantity written into the register's expressions.
constexpr int quantityDecimals = 10;
constexpr quint64 quantityLimit = 9999999999999999ULL;
// Batches are read in ascending priority, so 1 is drawn from first and this value last.
constexpr int lowestPriority = 100;

// The text as a number; blank and what is no number count as 0.
TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

bool isZero(const TKDouble& value)
{
    return value == TKDouble(QStringLiteral("0"));
}

// The quantity as the register's expressions take it; empty when the text
// is no number.
QString quantityText(const QString& text)
{
    // A blank quantity is a valid zero, whereas text that is no number gives an empty result.
    // Callers rely on the difference: they refuse an empty result, but a zero on an egress or
    // transfer only means the batch is not used.
    if (text.simplified().isEmpty())
        return QStringLiteral("0");
    return NKDecimalText::canonical(text, quantityDecimals);
}

// A read-only cell whose shown text and ValueRole start out equal. Sums and saves read ValueRole,
// since the shown text of a quantity may be a pair such as "3 / 5".
QStandardItem* fixedCell(const QString& text)
{
    auto* cell = new QStandardItem(text);
    cell->setData(text, NKItemRoles::ValueRole);
    cell->setEditable(false);
    return cell;
}

// Gives an empty text for a missing cell, so callers can read a model row without checking that
// each of its cells was created.
QString value(const QStandardItem* cell, int role = NKItemRoles::ValueRole)
{
    return cell ? cell->data(role).toString() : QString();
}

} // namespace

int FormItemMovementDetailBatch::componentType()
{
    return Detail;
}

QIcon FormItemMovementDetailBatch::icon()
{
    return QIcon();
}

QString FormItemMovementDetailBatch::title()
{
    return tr("Mov.Lotes");
}

QString FormItemMovementDetailBatch::componentName()
{
    return QStringLiteral("FormItemMovementDetailBatch");
}

QString FormItemMovementDetailBatch::dbTable()
{
    return QStringLiteral("invItemMovementDetailBatch");
}

// The records hang from the item lines, but the movement's type, date and key are asked of the
// movement form directly, through movementText.
QString FormItemMovementDetailBatch::masterComponent() const
{
    return lineForm;
}

void FormItemMovementDetailBatch::uiSetup()
{
    setupUi(this);
}

QString FormItemMovementDetailBatch::movementText(const QString& request) const
{
    return askComponent(movementForm, request).toString();
}

// The register's field names are asked of its own form, so the SQL built here follows that form's
// naming.
QString FormItemMovementDetailBatch::registerName(const QString& request) const
{
    return askComponent(registerForm, request).toString();
}

bool FormItemMovementDetailBatch::readUseBatches()
{
    // The component is tested first, so a missing configuration form counts as batches not being
    // used. The setting is read again at every set-up, check and save instead of being trusted
    // from an earlier call.
    _useBatches = component(configForm)
        && processRequest(configForm, QStringLiteral("UseBatches"), QVariant()).toBool();
    return _useBatches;
}

void FormItemMovementDetailBatch::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
    // The delegate is created in createUIPost; giving it the decimals here keeps what the user can
    // type in line with what calculateTotals shows.
    if (auto* quantities = qobject_cast<LKDouble*>(tvwItemMovementDetailBatch->itemDelegateForColumn(GridQuantity)))
        quantities->setRange(0, quantityLimit, uint(_decimals));
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormItemMovementDetailBatch::createUIPost()
{
    // A starting value until readDecimals runs in one of the set-ups.
    _decimals = NKAccountingDecimals::fallback;
    _batchModel = new QStandardItemModel(0, 4, this);
    _batchModel->setHorizontalHeaderLabels({tr("ID"), tr("Cantidad"), tr("Expiración"), tr("Prioridad")});
    _batchProxy = new NKFilterModel(this);
    _batchProxy->setSourceModel(_batchModel);
    // Every row carries its line's key under LineKeyRole on its first cell, and the filter looks
    // only there. A row added without that key would not show up with its line.
    _batchProxy->setFilterRole(LineKeyRole);
    _batchProxy->setFilterKeyColumn(GridId);
    _batchProxy->showKey(noLine);
    tvwItemMovementDetailBatch->setModel(_batchProxy);
    xdvItemMovementDetailBatch->hide();
    auto* priorities = new LKInteger(this);
    priorities->setParameters(QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QString());
    priorities->setRange(1, lowestPriority);
    tvwItemMovementDetailBatch->setItemDelegateForColumn(GridId, new LKString(this));
    tvwItemMovementDetailBatch->setItemDelegateForColumn(GridQuantity, new LKDouble(this));
    tvwItemMovementDetailBatch->setItemDelegateForColumn(GridExpiration, new LKDate(this));
    tvwItemMovementDetailBatch->setItemDelegateForColumn(GridPriority, priorities);
    const QList<int> widths{70, 70, 65, 50};
    for (int column = 0; column < widths.size(); ++column)
        tvwItemMovementDetailBatch->setColumnWidth(column, widths.at(column));
    connect(tbtAdd, &QToolButton::clicked, this, &FormItemMovementDetailBatch::prependModelRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormItemMovementDetailBatch::deleteModelRow);
    // The totals follow the user's edits; the form's own writes are guarded.
    connect(_batchProxy, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { calculateTotals(topLeft); });
}

// The guard spans the whole base set-up, so cells written during it do not set off the totals.
void FormItemMovementDetailBatch::addSetup()
{
    QScopedValueRollback<bool> writing(_writing, true);
    NKComponentBase::addSetup();
}

// Starts a new movement with no line selected and no rows left from the previous one. With batches
// switched off, the grid and its buttons stay disabled.
void FormItemMovementDetailBatch::addSetupConf()
{
    _batchProxy->showKey(noLine);
    readDecimals();
    _batchModel->removeRows(0, _batchModel->rowCount());
    const bool enabled = readUseBatches();
    for (QWidget* widget : QList<QWidget*>{tvwItemMovementDetailBatch, tbtAdd, tbtDelete})
        widget->setEnabled(enabled);
}

// A stored movement's batches can be looked at but not changed, whatever the configuration says.
void FormItemMovementDetailBatch::editSetupConf()
{
    readUseBatches();
    for (QWidget* widget : QList<QWidget*>{tbtAdd, tbtDelete, tvwItemMovementDetailBatch})
        widget->setEnabled(false);
    readDecimals();
}

// ---- The batch grid ---------------------------------------------------------------------

QStandardItem* FormItemMovementDetailBatch::gridCell(int proxyRow, int column) const
{
    // Callers count rows as the user sees them, within one line. The source model holds the rows
    // of all lines, so the position has to be mapped before a cell is fetched.
    const QModelIndex index = _batchProxy->mapToSource(_batchProxy->index(proxyRow, column));
    return _batchModel->itemFromIndex(index);
}

// Recomputes the whole shown line. The first row only serves as an index that passes the checks in
// calculateTotals, which then goes over all the rows; when the total row stands alone, nothing is
// computed.
void FormItemMovementDetailBatch::calculateFirstRow()
{
    calculateTotals(_batchProxy->index(0, GridQuantity));
}

// The row must be appended after the line's batch rows, because the other methods take the last
// shown row to be the total. It carries two flags: NotBatchRole, shared with the row for stock
// without a batch, makes the save skip it, and TotalRowRole lets everyLineHasItsBatches see that
// the line's batches were set up.
void FormItemMovementDetailBatch::appendTotalRow(const QString& lineKey)
{
    QScopedValueRollback<bool> writing(_writing, true);
    auto* caption = fixedCell(tr("TOTAL :"));
    caption->setForeground(QColor(143, 62, 81));
    caption->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    captionFont.setItalic(true);
    caption->setFont(captionFont);
    caption->setData(lineKey, LineKeyRole);
    caption->setData(yes, NotBatchRole);
    caption->setData(yes, TotalRowRole);
    auto* sum = fixedCell(QStringLiteral("0.00"));
    // Takes away the value fixedCell stored with the text, so the row has no sum until
    // calculateTotals writes one.
    sum->setData(QVariant(), NKItemRoles::ValueRole);
    sum->setForeground(QColor(50, 55, 95));
    sum->setTextAlignment(Qt::AlignCenter);
    QFont sumFont = sum->font();
    sumFont.setBold(true);
    sum->setFont(sumFont);
    QList<QStandardItem*> row{caption, sum};
    for (int column = GridExpiration; column <= GridPriority; ++column) {
        auto* empty = fixedCell(QString());
        empty->setBackground(validColour);
        row << empty;
    }
    _batchModel->appendRow(row);
    _batchProxy->invalidate();
}

void FormItemMovementDetailBatch::calculateTotals(const QModelIndex& index)
{
    // Writes made under the guard, edits of other columns and changes to the total row itself stop
    // here. Without the guard, the texts set below would emit dataChanged and call this method
    // again.
    if (_writing || !index.isValid() || index.column() != GridQuantity
        || index.row() >= _batchProxy->rowCount() - 1)
        return;
    QScopedValueRollback<bool> writing(_writing, true);
    // Held quantities matter only while a new egress or transfer is being entered. An ingress
    // creates its batches, and a stored movement has already taken its quantities.
    const bool drawing = movementText(QStringLiteral("CurrentMovementType")) != ingress && _currentAction == Adding;
    const int totalRow = _batchProxy->rowCount() - 1;
    TKDouble sum(0.0);
    TKDouble available(0.0);
    for (int row = 0; row < totalRow; ++row) {
        QStandardItem* cell = gridCell(row, GridQuantity);
        const TKDouble quantity = number(value(cell));
        sum = sum + quantity;
        if (!drawing)
            continue;
        // On a quantity cell BatchRole is what the batch holds; on the ID cell the same role is
        // the batch's key in the register.
        const TKDouble held = number(value(cell, BatchRole));
        available = available + held;
        cell->setText(QStringLiteral("%1 / %2").arg(quantity.toQString(_decimals), held.toQString(_decimals)));
        NKGridCell::mark(cell, held >= quantity);
    }
    QStandardItem* total = gridCell(totalRow, GridQuantity);
    // While editing, no line quantity is compared and the sum stands for itself, so the two halves
    // of the total agree. While adding, LineTotalRole has the quantity that changeTotal received
    // from the line.
    const TKDouble lineQuantity = _currentAction == Editing ? sum : number(value(total, LineTotalRole));
    total->setData(available.toQString(_decimals), AvailableSumRole);
    total->setData(sum.toQString(_decimals), NKItemRoles::ValueRole);
    // For batches holding 5 and 10 and a line of 12 filled as 5 and 7, the total pairs 12 with 12
    // and AvailableSumRole gets 15.
    total->setText(QStringLiteral("%1 / %2").arg(sum.toQString(_decimals), lineQuantity.toQString(_decimals)));
    // Sums that read the same at the shown decimals count as equal, so a difference too small to
    // be seen does not mark the line.
    NKGridCell::mark(total, sum == lineQuantity || sum.toQString(_decimals) == lineQuantity.toQString(_decimals));
}

// Adds a batch of quantity 1 and priority 10, expiring on the movement's date, all for the user to
// change. It goes to the top of the source model, which keeps the line's total row last.
void FormItemMovementDetailBatch::prependBatchRow(const QString& lineKey, bool withAvailable)
{
    QScopedValueRollback<bool> writing(_writing, true);
    auto* id = new QStandardItem();
    id->setData(lineKey, LineKeyRole);
    auto* quantity = new QStandardItem(yes);
    quantity->setData(yes, NKItemRoles::ValueRole);
    if (withAvailable)
        quantity->setData(yes, BatchRole);
    const QString today = movementText(QStringLiteral("CurrentDate"));
    auto* expiration = new QStandardItem(today);
    expiration->setData(today, NKItemRoles::ValueRole);
    auto* priority = new QStandardItem(QStringLiteral("10"));
    priority->setData(QStringLiteral("10"), NKItemRoles::ValueRole);
    const QList<QStandardItem*> row{id, quantity, expiration, priority};
    for (QStandardItem* cell : row)
        cell->setTextAlignment(Qt::AlignVCenter);
    _batchModel->insertRow(0, row);
}

void FormItemMovementDetailBatch::prependModelRow()
{
    // Every shown line ends in a total row, so no rows at all means there is no line to add a
    // batch to.
    const int totalRow = _batchProxy->rowCount() - 1;
    if (totalRow < 0)
        return;
    // The rows shown share one line key, so it is read from the row above the total, or from the
    // total itself when that is the only row.
    const QString lineKey = value(gridCell(qMax(totalRow - 1, 0), GridId), LineKeyRole);
    prependBatchRow(lineKey, false);
    calculateFirstRow();
    _batchProxy->invalidate();
}

void FormItemMovementDetailBatch::deleteModelRow()
{
    const QModelIndex current = tvwItemMovementDetailBatch->currentIndex();
    // A line keeps one batch row at least, and its total row.
    if (!current.isValid() || current.row() >= _batchProxy->rowCount() - 1 || _batchProxy->rowCount() < 3)
        return;
    // The shown position is mapped to the source model first; used directly, it could remove a
    // batch of another line.
    _batchModel->removeRow(_batchProxy->mapToSource(current).row());
    calculateFirstRow();
    _batchProxy->invalidate();
}

// Takes out the line's batch rows, its row for stock without a batch and its total row alike,
// since all carry the key. The counter moves on only when a row stays, because a removal brings
// the next row to the same position.
void FormItemMovementDetailBatch::removeLine(const QString& lineKey)
{
    QScopedValueRollback<bool> writing(_writing, true);
    for (int row = 0; row < _batchModel->rowCount();) {
        if (value(_batchModel->item(row, GridId), LineKeyRole) == lineKey)
            _batchModel->removeRow(row);
        else
            ++row;
    }
}

void FormItemMovementDetailBatch::showLine(const QString& lineKey)
{
    _batchProxy->showKey(lineKey);
}

// Rows are added and removed by hand only on a new ingress. The rows of an egress or transfer
// stand for batches that exist in the register, and with no line selected a new row would have no
// owner.
void FormItemMovementDetailBatch::setButtonsFor(const QString& lineKey)
{
    const bool enabled = lineKey != noLine && _currentAction != Editing
        && movementText(QStringLiteral("CurrentMovementType")) == ingress;
    tbtAdd->setEnabled(enabled);
    tbtDelete->setEnabled(enabled);
}

// Takes the line's new quantity and spreads it over the line's rows. The cells are written in a
// guarded block that ends before calculateFirstRow, which would otherwise return without
// computing.
void FormItemMovementDetailBatch::changeTotal(const QString& quantity)
{
    const int totalRow = _batchProxy->rowCount() - 1;
    if (totalRow < 0)
        return;
    {
        QScopedValueRollback<bool> writing(_writing, true);
        gridCell(totalRow, GridQuantity)->setData(quantity, LineTotalRole);
        if (movementText(QStringLiteral("CurrentMovementType")) == ingress) {
            // One batch takes the whole line; several are the user's to fill.
            if (totalRow == 1) {
                // A zero or blank line quantity gives the batch 1, the same default as a new row,
                // instead of a zero that rowsAreValid would refuse on an ingress.
                const QString single = isZero(number(quantity)) ? yes : quantity.simplified();
                QStandardItem* cell = gridCell(0, GridQuantity);
                cell->setData(single, NKItemRoles::ValueRole);
                cell->setText(single);
            }
        } else {
            // The stock without a batch first, then the batches in the
            // order they were loaded: priority, then expiration.
            TKDouble rest = number(quantity);
            // With rows holding 5 and 10 and a line of 12, the first gives 5 and leaves 7, and the
            // second gives 7 and leaves 0. A line of 20 takes 5 and 10, and the last 5 finds no
            // batch: the sum of 15 differs from 20, so the total row is marked as not matching.
            for (int row = 0; row < totalRow; ++row) {
                QStandardItem* cell = gridCell(row, GridQuantity);
                const TKDouble held = number(value(cell, BatchRole));
                const TKDouble taken = rest <= held ? rest : held;
                rest = rest - taken;
                cell->setData(taken.toQString(_decimals), NKItemRoles::ValueRole);
                cell->setText(taken.toQString(_decimals));
            }
        }
    }
    calculateFirstRow();
}

// ---- Batches of the source warehouse ----------------------------------------------------

void FormItemMovementDetailBatch::loadBatches(const QVariantList& argument)
{
    // The argument holds the line key, the item and the source warehouse, in that order. The key
    // is kept in a member because fillBatches runs from the answer to the select, where the
    // argument is no longer at hand.
    _currentLineKey = argument.value(0).toString();
    const QString item = argument.value(1).toString();
    const QString warehouse = argument.value(2).toString();
    NKComponentBase* batches = component(registerForm);
    if (!batches)
        return;
    removeLine(_currentLineKey);
    QStringList columns;
    // The order of these fields is the order fillBatches reads them back in: ID, quantity,
    // expiration, priority and key at positions 0 to 4.
    for (const char* request : {"FLDID", "FLDQuantity", "FLDExpirationDate", "FLDPriority", "FLDKey"})
        columns << registerName(QLatin1String(request));
    const QString fields = columns.join(QLatin1Char(','));
    // Only batches that still hold something and are enabled and authorized are offered.
    const QString where = QStringLiteral("%1 = %2 AND %3 = %4 AND %5 > 0 AND sysEnabled = 1 AND sysAuthorized = 1")
                              .arg(registerName(QStringLiteral("FLDWarehouse")), NKSqlLiteral::quoted(warehouse),
                                   registerName(QStringLiteral("FLDItem")), NKSqlLiteral::quoted(item),
                                   registerName(QStringLiteral("FLDQuantity")));
    // This order also decides which batch is drawn from first, since changeTotal fills the rows
    // from the top down.
    const QString order = QStringLiteral("%1,%2").arg(registerName(QStringLiteral("FLDPriority")),
                                                      registerName(QStringLiteral("FLDExpirationDate")));
    selectRecordsXML(batchesQuery, fields, batches->dbTable(), where, QString(), order, true);
    waitForCustomRequest(customRequestNumber());
}

// Rebuilds the line from the select's answer. An answer without batches still gets a total row,
// which tells an item that has none from a line whose load failed.
void FormItemMovementDetailBatch::fillBatches(const QStringList& rows)
{
    {
        QScopedValueRollback<bool> writing(_writing, true);
        removeLine(_currentLineKey);
        for (const QString& row : rows) {
            const QStringList fields = row.split(QLatin1Char('|'));
            auto* id = fixedCell(fields.value(0));
            id->setData(_currentLineKey, LineKeyRole);
            // The batch's register key, which the save needs to subtract from the right batch; the
            // shown ID is only its label.
            id->setData(fields.value(4), BatchRole);
            const QString held = number(fields.value(1)).toQString(_decimals);
            auto* quantity = new QStandardItem(QStringLiteral("0 / %1").arg(held));
            quantity->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
            quantity->setData(fields.value(1), BatchRole);
            _batchModel->appendRow({id, quantity, fixedCell(fields.value(2)), fixedCell(fields.value(3))});
        }
        showLine(_currentLineKey);
    }
    // This has to stay outside the guarded block above, or calculateFirstRow would return without
    // computing the totals.
    if (_currentLineKey != noLine) {
        appendTotalRow(_currentLineKey);
        calculateFirstRow();
    }
}

// Receives the item's stock and the line key, and shows the part of the stock that belongs to no
// batch as a row of its own. It needs the total row fillBatches appends, so the batches must be
// loaded first.
void FormItemMovementDetailBatch::setTotalStock(const QVariantList& argument)
{
    const int totalRow = _batchProxy->rowCount() - 1;
    if (totalRow < 0)
        return;
    const QString stock = argument.value(0).toString().simplified().isEmpty() ? QStringLiteral("0")
                                                                              : argument.value(0).toString();
    const QString lineKey = argument.value(1).toString();
    gridCell(totalRow, GridQuantity)->setData(stock, TotalStockRole);
    // Brings AvailableSumRole up to date before it is read. For an item without batches the role
    // stays blank and counts as 0, so its whole stock goes to the row added below.
    calculateFirstRow();
    const TKDouble available = number(value(gridCell(_batchProxy->rowCount() - 1, GridQuantity), AvailableSumRole));
    const TKDouble held = number(stock);
    if (held == available || held.toQString(_decimals) == available.toQString(_decimals))
        return;
    {
        QScopedValueRollback<bool> writing(_writing, true);
        // With a stock of 20 and batches holding 15, the row offers 5. It goes first in the line,
        // so changeTotal uses up this stock before touching a batch, and NotBatchRole keeps it out
        // of the saved records.
        const QString rest = (held - available).toQString(_decimals);
        auto* caption = fixedCell(tr("*** SIN LOTE ***"));
        caption->setData(lineKey, LineKeyRole);
        caption->setData(yes, NotBatchRole);
        caption->setTextAlignment(Qt::AlignVCenter);
        auto* quantity = new QStandardItem(QStringLiteral("0 / %1").arg(rest));
        quantity->setTextAlignment(Qt::AlignVCenter);
        quantity->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
        quantity->setData(rest, BatchRole);
        _batchModel->insertRow(0, {caption, quantity, fixedCell(movementText(QStringLiteral("CurrentDate"))),
                                   fixedCell(yes)});
    }
    _batchProxy->invalidate();
    calculateFirstRow();
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormItemMovementDetailBatch::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyItemMovementDetailBatch");
    // Only the field name request gives a value back; the others act on the grid and fall through
    // to the empty result.
    if (request == QLatin1String("RemoveItem")) {
        removeLine(argument.toString());
        calculateFirstRow();
        _batchProxy->invalidate();
    } else if (request == QLatin1String("PrependRow")) {
        // For an egress or transfer nothing is added here, as its rows and its total come from
        // LoadBatches.
        if (movementText(QStringLiteral("CurrentMovementType")) == ingress) {
            prependBatchRow(argument.toString(), true);
            appendTotalRow(argument.toString());
        }
    } else if (request == QLatin1String("SelectItem")) {
        const QString lineKey = argument.toString();
        setButtonsFor(lineKey);
        showLine(lineKey);
        if (!lineKey.simplified().isEmpty())
            calculateFirstRow();
    } else if (request == QLatin1String("ChangeTotal")) {
        changeTotal(argument.toString());
    } else if (request == QLatin1String("LoadBatches")) {
        loadBatches(argument.toList());
    } else if (request == QLatin1String("SetTotalStock")) {
        setTotalStock(argument.toList());
    }
    return QVariant();
}

void FormItemMovementDetailBatch::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                          int status)
{
    // A status of 0 is a failed query. A failed load adds no rows and no total, and that missing
    // total is what later stops the save.
    if (requestName == batchesQuery) {
        if (status == 0) {
            emit addLogEntry(tr("No se pudo cargar lotes"), FaultMessage);
            return;
        }
        fillBatches(rows);
    } else if (requestName == quantityQuery) {
        // The select looks for batches that hold less than the movement needs, so an empty answer
        // is the good one.
        _quantitiesAvailable = status != 0 && rows.isEmpty();
        if (status == 0)
            emit addLogEntry(tr("Error en el query de cantidades de lotes !"), FaultMessage);
        else if (!rows.isEmpty())
            emit addLogEntry(tr("Los lotes con códigos : '%1' ya han sido usados recientemente por lo que ya no "
                                "existen en stock")
                                 .arg(rows.join(QLatin1Char(','))),
                             WarningMessage);
    } else if (requestName == usedBatchesQuery) {
        // The first entry tells whether the query succeeded and the batch keys follow it, so a
        // failed query cannot be taken for one that found no used batches.
        _usedBatches = QStringList{status == 0 ? QStringLiteral("0") : yes};
        if (status == 0) {
            emit addLogEntry(tr("No se pudieron cargar lotes usados"), FaultMessage);
            return;
        }
        for (const QString& row : rows)
            _usedBatches << row.section(QLatin1Char('|'), 0, 0);
    }
}

// ---- Stored batch lines -----------------------------------------------------------------

void FormItemMovementDetailBatch::fillModelPost()
{
    // Rebuilds the grid from the stored records in two passes: first the batch rows of all lines,
    // then a total for each line. The second pass must show each line before computing it, because
    // the totals work on the filtered rows; the last line stays shown.
    const bool transferMovement = movementText(QStringLiteral("CurrentMovementType")) == transfer;
    QStringList lines;
    {
        QScopedValueRollback<bool> writing(_writing, true);
        _batchModel->removeRows(0, _batchModel->rowCount());
        for (int row = 0; row < _objectModel->rowCount(); ++row) {
            const auto record = [this, row](int column) { return value(_objectModel->item(row, column)); };
            // A transfer shows the batches it took from, not those it made.
            if (transferMovement && record(TypeColumn) == intoBatch)
                continue;
            auto* id = fixedCell(record(IdColumn));
            id->setData(record(LineColumn), LineKeyRole);
            _batchModel->appendRow({id, fixedCell(record(QuantityColumn)), fixedCell(record(ExpirationColumn)),
                                    fixedCell(record(PriorityColumn))});
            if (!lines.contains(record(LineColumn)))
                lines << record(LineColumn);
        }
    }
    for (const QString& line : qAsConst(lines)) {
        showLine(line);
        appendTotalRow(line);
        calculateFirstRow();
    }
    _batchProxy->invalidate();
}

// ---- Save -------------------------------------------------------------------------------

void FormItemMovementDetailBatch::acceptFormPreCommit()
{
    // Records and register changes are written only while adding, and only if the movement itself
    // has passed its checks.
    NKComponentBase* movement = component(movementForm);
    // A stored movement's batches are as its save left them.
    if (!readUseBatches() || !movement || !movement->currentValidationStatus() || _currentAction != Adding)
        return;
    if (!writeBatchRecords())
        _validationStatus = false;
}

// The values must come in the order of the column list below. Cells the model lacks are created,
// and each one is flagged valid, since the values were checked before the call.
void FormItemMovementDetailBatch::fillRecord(int row, const QStringList& values)
{
    const QList<int> columns{LineColumn, BatchColumn, QuantityColumn, IdColumn, ExpirationColumn, PriorityColumn,
                             TypeColumn};
    for (int index = 0; index < columns.size(); ++index) {
        QStandardItem* cell = _objectModel->item(row, columns.at(index));
        if (!cell) {
            cell = new QStandardItem();
            _objectModel->setItem(row, columns.at(index), cell);
        }
        cell->setData(values.value(index), NKItemRoles::ValueRole);
        cell->setText(values.value(index));
        cell->setData(yes, NKItemRoles::ValidRole);
    }
}

// Turns the grid into batch records and register changes. The transaction text is touched only
// after every row has passed its checks, so returning false halfway leaves it as it was.
bool FormItemMovementDetailBatch::writeBatchRecords()
{
    NKComponentBase* batches = component(registerForm);
    NKComponentBase* lines = component(lineForm);
    if (!batches || !lines) {
        emit addLogEntry(tr("No es posible grabar los lotes: el registro de lotes no está cargado."), FaultMessage);
        return false;
    }
    batches->activateInit();
    if (!waitComponentPartInit(batches))
        return false;
    QScopedValueRollback<bool> writing(_writing, true);
    // Records from an earlier attempt to save are dropped, so that trying again does not write
    // them twice.
    _objectModel->removeRows(0, _objectModel->rowCount());
    // Both maps are keyed by the line key found on the batch rows: one gives the line's item, the
    // other the number that its local identifier is made from.
    const QVariantMap items = lines->processRequestExec(QStringLiteral("CurrentItems"), QVariant()).toMap();
    const QVariantMap lineRows = lines->processRequestExec(QStringLiteral("CurrentLines"), QVariant()).toMap();
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    const QString keyField = registerName(QStringLiteral("FLDKey"));
    const QString quantityField = registerName(QStringLiteral("FLDQuantity"));
    const QString target = NKSqlLiteral::quoted(movementText(QStringLiteral("CurrentTargetWarehouse")));
    const QString today = NKSqlLiteral::quoted(QDate::currentDate().toString(Qt::ISODate));
    QList<QStringList> newBatches;
    QList<QList<int>> modifiers;
    QList<QStringList> ownOriginals;
    QList<QStringList> taken;
    for (int row = 0; row < _batchModel->rowCount(); ++row) {
        const QStandardItem* id = _batchModel->item(row, GridId);
        if (value(id, NotBatchRole) == yes)
            continue;
        const QString quantity = quantityText(value(_batchModel->item(row, GridQuantity)));
        const QString priority = value(_batchModel->item(row, GridPriority)).simplified();
        const QString batchKey = value(id, BatchRole);
        const bool drawing = type == egress || type == transfer;
        if (quantity.isEmpty() || !NKSaveValue::isWholeNumber(priority)
            || (drawing && !NKSaveValue::isWholeNumber(batchKey))) {
            emit addLogEntry(tr("No es posible grabar el lote '%1': su cantidad, su prioridad o su código no es un "
                                "número.")
                                 .arg(value(id)),
                             WarningMessage);
            return false;
        }
        // The grid lists every batch of the item, used or not; those the line takes nothing from
        // leave no record. On an ingress, a zero is refused earlier by rowsAreValid.
        if (drawing && isZero(TKDouble(quantity)))
            continue;
        const QString lineKey = value(id, LineKeyRole);
        const QString line = NKSaveValue::localId(lines->dbTable(), lineRows.value(lineKey).toLongLong());
        const QString expiration = value(_batchModel->item(row, GridExpiration)).simplified();
        const QString item = items.value(lineKey).toString();
        if (type == ingress || type == transfer) {
            // The new batch has no key yet, so its record refers to it by a local identifier built
            // from its position in newBatches. The position is the list's size before the batch is
            // added: 0 for the first, 1 for the second.
            const QString newBatch = NKSaveValue::localId(batches->dbTable(), newBatches.size());
            appendRow();
            fillRecord(_objectModel->rowCount() - 1,
                       {line, newBatch, quantity, value(id), expiration, priority, intoBatch});
            newBatches << QStringList{QStringLiteral("NULL"),
                                      type == transfer ? batchKey : QStringLiteral("NULL"),
                                      NKSqlLiteral::quoted(value(id)),
                                      target,
                                      NKSqlLiteral::quoted(item),
                                      quantity,
                                      expiration.isEmpty() ? QStringLiteral("NULL") : NKSqlLiteral::quoted(expiration),
                                      priority,
                                      today};
            modifiers << NKVersion::defaultModifiers();
            ownOriginals << QStringList{newBatch, newBatch};
        }
        if (drawing) {
            appendRow();
            fillRecord(_objectModel->rowCount() - 1,
                       {line, batchKey, quantity, value(id), expiration, priority, outOfBatch});
            // The change is an expression over the stored quantity, not a number worked out here,
            // so a change made to the batch since it was loaded is not overwritten. Transferring 4
            // out of a batch lowers it by 4 and adds a batch of 4 in the target warehouse.
            taken << QStringList{batchKey, QStringLiteral("%1 - %2").arg(quantityField, quantity)};
        }
    }
    QString& transaction = transactionXml();
    if (!newBatches.isEmpty()) {
        const QString originalField = registerName(QStringLiteral("FLDOriginalBatch"));
        // Named fields: the register has columns the insert does not fill.
        const QStringList fields{keyField,
                                 originalField,
                                 registerName(QStringLiteral("FLDID")),
                                 registerName(QStringLiteral("FLDWarehouse")),
                                 registerName(QStringLiteral("FLDItem")),
                                 quantityField,
                                 registerName(QStringLiteral("FLDExpirationDate")),
                                 registerName(QStringLiteral("FLDPriority")),
                                 registerName(QStringLiteral("FLDDate"))};
        transaction += batches->addRecord(newBatches, modifiers, fields, false);
        // Must follow the insert: it sets each new ingress batch's original to the batch itself,
        // which has to exist by then.
        if (type == ingress)
            transaction += batches->editRecord(ownOriginals, {keyField, originalField}, QString(), false);
    }
    if (!taken.isEmpty())
        transaction += batches->editRecord(taken, {keyField, quantityField}, QString(), false);
    return true;
}

// ---- Checks -----------------------------------------------------------------------------

bool FormItemMovementDetailBatch::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!readUseBatches() || _currentAction != Adding)
        return true;
    const QString type = movementText(QStringLiteral("CurrentMovementType"));
    NKComponentBase* lines = component(lineForm);
    if (!lines || lines->processRequestExec(QStringLiteral("RowCount"), QVariant()).toInt() <= 0) {
        emit addLogEntry(tr("No es posible grabar detalle sin registros"), WarningMessage);
        return false;
    }
    // The checks on the grid come first, and the register is asked only once they pass. An ingress
    // skips that query because it draws from no batch.
    const QStringList lineKeys = lines->processRequestExec(QStringLiteral("CurrentLines"), QVariant()).toMap().keys();
    if (!everyLineHasItsBatches(lineKeys) || !rowsAreValid(type == ingress))
        return false;
    return type == ingress || batchesStillHold();
}

bool FormItemMovementDetailBatch::everyLineHasItsBatches(const QStringList& lineKeys)
{
    QStringList withTotals;
    for (int row = 0; row < _batchModel->rowCount(); ++row) {
        const QStandardItem* caption = _batchModel->item(row, GridId);
        if (value(caption, TotalRowRole) == yes)
            withTotals << value(caption, LineKeyRole);
    }
    for (const QString& lineKey : lineKeys) {
        // A line whose batches did not load has nothing to compare.
        if (!lineKey.isEmpty() && !withTotals.contains(lineKey)) {
            emit addLogEntry(tr("No es posible grabar. La suma de lotes de alguno de los items, no coincide con la "
                                "cantidad total."),
                             WarningMessage);
            return false;
        }
    }
    return true;
}

// The loop includes the total rows, and that is how a sum that differs from the line's quantity is
// caught. Only an explicit "0" fails, so a cell that was never marked passes.
bool FormItemMovementDetailBatch::rowsAreValid(bool ingressMovement)
{
    for (int row = 0; row < _batchModel->rowCount(); ++row) {
        const QStandardItem* cell = _batchModel->item(row, GridQuantity);
        if (value(cell, NKItemRoles::ValidRole) == QLatin1String("0")) {
            emit addLogEntry(tr("No es posible grabar. La suma de lotes de alguno de los items, no coincide con la "
                                "cantidad total."),
                             WarningMessage);
            return false;
        }
        if (ingressMovement && isZero(number(value(cell)))) {
            emit addLogEntry(tr("No es posible grabar el ingreso con lotes con cantidad igual a cero."),
                             WarningMessage);
            return false;
        }
    }
    return true;
}

// Asks the register for batches that now hold less than this movement takes, as other movements
// may have used them since they were loaded. Taking 4 from a batch asks whether that batch holds
// less than 4, and a batch found that way stops the save.
bool FormItemMovementDetailBatch::batchesStillHold()
{
    NKComponentBase* batches = component(registerForm);
    if (!batches)
        return false;
    const QString keyField = registerName(QStringLiteral("FLDKey"));
    const QString quantityField = registerName(QStringLiteral("FLDQuantity"));
    QStringList conditions;
    for (int row = 0; row < _batchModel->rowCount(); ++row) {
        const QString quantity = quantityText(value(_batchModel->item(row, GridQuantity)));
        if (quantity.isEmpty() || isZero(TKDouble(quantity)))
            continue;
        const QString batchKey = value(_batchModel->item(row, GridId), BatchRole);
        conditions << QStringLiteral("(%1 = %2 AND %3 < %4)")
                          .arg(keyField, NKSqlLiteral::quoted(batchKey), quantityField, quantity);
    }
    const QString enabled = QStringLiteral("sysEnabled = 1 AND sysAuthorized = 1");
    const QString where = conditions.isEmpty()
        ? enabled
        : QStringLiteral("(%1) AND %2").arg(conditions.join(QStringLiteral(" OR ")), enabled);
    // Cleared before the request, so a query that gets no answer refuses the save instead of
    // reusing an earlier result.
    _quantitiesAvailable = false;
    selectRecordsXML(quantityQuery, keyField, batches->dbTable(), where, QString(), QString(), true);
    return waitForCustomRequest(customRequestNumber()) && _quantitiesAvailable;
}

bool FormItemMovementDetailBatch::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // A movement with batches is not enabled again.
    if (restore)
        return false;
    if (!readUseBatches())
        return true;
    // These stored values go into the register expressions built by enableDisablePreCommitBlocks,
    // so the annulment is refused if one of them is not a number.
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        if (quantityText(value(_objectModel->item(row, QuantityColumn))).isEmpty()
            || !NKSaveValue::isWholeNumber(value(_objectModel->item(row, BatchColumn)))) {
            emit addLogEntry(tr("No es posible anular: un lote del movimiento no tiene un código o una cantidad "
                                "válidos."),
                             WarningMessage);
            return false;
        }
    }
    // An egress only gives quantities back to batches that exist.
    if (movementText(QStringLiteral("CurrentMovementType")) == egress)
        return true;
    return usedBatchesAllowAnnulment();
}

// Annulling an ingress or transfer takes back what it put into its batches, so each must still
// hold at least that much. If a movement put 10 into a batch that now holds 7, the select returns
// that batch and the annulment is refused.
bool FormItemMovementDetailBatch::usedBatchesAllowAnnulment()
{
    NKComponentBase* batches = component(registerForm);
    NKComponentBase* movement = component(movementForm);
    if (!batches || !movement)
        return false;
    const QString batchKey = QStringLiteral("T0.%1").arg(registerName(QStringLiteral("FLDKey")));
    const QString batchQuantity = QStringLiteral("T0.%1").arg(registerName(QStringLiteral("FLDQuantity")));
    const QString fields = QStringList{batchKey, QStringLiteral("T0.%1").arg(registerName(QStringLiteral("FLDID"))),
                                       batchQuantity, QStringLiteral("T1.fldQuantity")}
                               .join(QLatin1Char(','));
    const QString from = QStringLiteral("%1 T0,%2 T1,%3 T2").arg(batches->dbTable(), dbTable(), movement->dbTable());
    const QString where = QStringLiteral("%1 = %2 AND %3 > %4 AND %5 = %6 AND %7 = 1 AND %5 = %8 AND "
                                         "T2.sysEnabled = 1 AND T2.sysAuthorized = 1")
                              .arg(batchKey, QStringLiteral("T1.codBatch"), QStringLiteral("T1.fldQuantity"),
                                   batchQuantity, QStringLiteral("T1.codItemMovement"),
                                   NKSqlLiteral::quoted(movementText(QStringLiteral("CurrentKey"))),
                                   QStringLiteral("T1.codType"),
                                   QStringLiteral("T2.%1").arg(movementText(QStringLiteral("FLDKey"))));
    // Emptied first, so that without an answer there is no success entry and the annulment is
    // refused.
    _usedBatches.clear();
    selectRecordsXML(usedBatchesQuery, fields, from, where, QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()) || _usedBatches.value(0) != yes)
        return false;
    const QStringList used = _usedBatches.mid(1);
    if (used.isEmpty())
        return true;
    emit addLogEntry(tr("Existen lotes que tuvieron movimientos posteriores, ya no es posible anular. Códigos : '%1'")
                         .arg(used.join(QStringLiteral(", "))),
                     WarningMessage);
    return false;
}

// Builds the register changes that undo a movement from its stored records, not from the grid,
// which leaves out the batches a transfer made.
QStringList FormItemMovementDetailBatch::enableDisablePreCommitBlocks(bool restore)
{
    NKComponentBase* batches = component(registerForm);
    if (restore || !readUseBatches() || !batches)
        return {};
    batches->activateInit();
    if (!waitComponentPartInit(batches))
        return {};
    const QString quantityField = registerName(QStringLiteral("FLDQuantity"));
    QList<QStringList> rows;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QString quantity = quantityText(value(_objectModel->item(row, QuantityColumn)));
        // Each side is reversed: a record of 4 put into a batch subtracts 4, and one of 4 taken
        // out adds 4 back. A transfer has both, so the target batch goes down and the source batch
        // goes up.
        const QString side = value(_objectModel->item(row, TypeColumn)) == intoBatch ? QStringLiteral("-")
                                                                                     : QStringLiteral("+");
        rows << QStringList{value(_objectModel->item(row, BatchColumn)),
                            QStringLiteral("%1 %2 %3").arg(quantityField, side, quantity)};
    }
    if (rows.isEmpty())
        return {};
    return {batches->editRecord(rows, {registerName(QStringLiteral("FLDKey")), quantityField}, QString(), false)};
}
