/*
 * Holds the rates in an item model whose first row and column are currency headers, and keeps both
 * directions of a pair consistent as rates are typed. Rates come in from record lines or by
 * typing, each change passes through the model's dataChanged signal, and the results go back to
 * the lines as ordered pairs. Roles on the cells carry what the text cannot: whether the rate was
 * given, whether it is valid and whether it changed. Three flags govern the signal handling: one
 * enables tracking, one stops the matrix reacting to its own writes, and one holds back column
 * fitting during bulk work. The table must be built before rates are filled or set, since cells
 * are found through the headers.
 */
#include "NKRateMatrix.h"

#include "DKFieldStatus.h"
#include "LKDouble.h"
#include "NKDecimalText.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKMath.h"
#include "TKDouble.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QColor headerColour(216, 226, 236);
const QColor diagonalColour(216, 243, 196);
const QString initialRate = QStringLiteral("1.00");
const QString changedMark = QStringLiteral("E");
// Set on a cell whose rate came from the record's lines or was typed: the
// "1.00" a new table starts with is no rate anybody gave.
constexpr int GivenRole = Qt::UserRole + 40;
constexpr quint64 largestRate = 9999999;
constexpr int rowHeight = 16;

// The caller hands the item to a model, which then owns it.
QStandardItem* fixedItem(const QColor& colour)
{
    auto* item = new QStandardItem();
    item->setBackground(colour);
    item->setEditable(false);
    return item;
}

} // namespace

NKRateMatrix::NKRateMatrix(QObject* parent)
    : QObject(parent)
    , _model(new QStandardItemModel(this))
{
    // One corner is enough here because an item reports its changes cell by cell.
    connect(_model, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { keepInverse(topLeft); });
    connect(_model, &QStandardItemModel::dataChanged, this, &NKRateMatrix::fitColumns);
    connect(_model, &QStandardItemModel::columnsInserted, this, &NKRateMatrix::fitColumns);
    connect(_model, &QStandardItemModel::rowsInserted, this, &NKRateMatrix::fitColumns);
}

void NKRateMatrix::setDecimals(int decimals)
{
    // Out of range values are pulled to the nearest end: -1 becomes 0 and 12 becomes 10.
    _decimals = qBound(0, decimals, 10);
}

void NKRateMatrix::build(const QMap<QString, QVariant>& currencies)
{
    // Keeps keepInverse from taking the initial rates for typed ones.
    _writing = true;
    // The columns are fitted once, to the whole table.
    _fittingHeld = true;
    // Drops the old cells together with their given, valid and changed marks.
    _model->clear();
    // One more than the currencies, for the headers: two currencies make a 3 x 3 table with two
    // rate cells.
    const int size = currencies.size() + 1;
    _model->setRowCount(size);
    _model->setColumnCount(size);
    _model->setItem(0, 0, fixedItem(diagonalColour));
    int position = 1;
    // QMap keeps its keys in text order: "10" before "2".
    for (auto currency = currencies.cbegin(); currency != currencies.cend(); ++currency, ++position) {
        QStandardItem* header = fixedItem(headerColour);
        header->setText(currency.value().toString());
        header->setData(currency.key(), NKItemRoles::ValueRole);
        _model->setItem(0, position, header);
        // A model item can sit in one cell only, so the column header is a copy of the row header.
        _model->setItem(position, 0, header->clone());
        _model->setItem(position, position, fixedItem(diagonalColour));
        // Each pass fills the row right of the diagonal and the column below it, so both triangles
        // are complete at the end.
        for (int other = position + 1; other < size; ++other) {
            _model->setItem(position, other, new QStandardItem(initialRate));
            _model->setItem(other, position, new QStandardItem(initialRate));
        }
    }
    // Released before the call below, as fitColumns returns at once while the hold is on.
    _fittingHeld = false;
    _writing = false;
    fitColumns();
}

int NKRateMatrix::currencyCount() const
{
    // A table not yet built has no rows, which would otherwise count as -1.
    return qMax(0, _model->rowCount() - 1);
}

void NKRateMatrix::showIn(QTableView* view, int minimumColumnWidth, int defaultColumnWidth)
{
    if (!view)
        return;
    view->setModel(_model);
    auto* editor = new LKDouble(view);
    // The editor takes the decimals as they are now; a later setDecimals reaches it through
    // another showIn.
    editor->setRange(0, largestRate, uint(_decimals));
    view->setItemDelegate(editor);
    view->setTabKeyNavigation(false);
    view->horizontalHeader()->setMinimumSectionSize(minimumColumnWidth);
    view->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < _model->rowCount(); ++row)
        view->setRowHeight(row, rowHeight);
    // Set before fitting, which does nothing without a view. The pointer clears itself when the
    // view is destroyed.
    _view = view;
    _columnWidth = defaultColumnWidth;
    fitColumns();
}

void NKRateMatrix::fitColumns()
{
    // A view that has since been given another model is left alone.
    if (_fittingHeld || !_view || _view->model() != _model)
        return;
    for (int column = 0; column < _model->columnCount(); ++column) {
        _view->resizeColumnToContents(column);
        if (_view->columnWidth(column) < _columnWidth)
            _view->setColumnWidth(column, _columnWidth);
    }
}

int NKRateMatrix::rowsHeight(const QTableView* view)
{
    // Adds up the rows alone; a margin is for the caller to add, as NKRateDetailForm does.
    int height = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        height += view->rowHeight(row);
    return height;
}

int NKRateMatrix::columnsWidth(const QTableView* view)
{
    int width = 0;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        width += view->columnWidth(column);
    return width;
}

// Serves for columns too, because build puts each currency's header at the same position in row 0
// and column 0.
int NKRateMatrix::rowOfKey(const QString& key) const
{
    for (int row = 1; row < _model->rowCount(); ++row) {
        const QStandardItem* header = _model->item(row, 0);
        if (header && header->data(NKItemRoles::ValueRole).toString() == key)
            return row;
    }
    return -1;
}

QStandardItem* NKRateMatrix::rateItem(int row, int column) const
{
    // Turns away the -1 of an unknown key, the headers and the diagonal, so callers can pass the
    // results of rowOfKey untested.
    if (row < 1 || column < 1 || row == column)
        return nullptr;
    return _model->item(row, column);
}

QStringList NKRateMatrix::fill(const QStandardItemModel& lines)
{
    QStringList missing;
    // Tracking is suspended and later restored: both directions come from their own lines, so a
    // loaded rate must neither overwrite its opposite nor count as a change.
    const bool tracking = _tracking;
    _tracking = false;
    // The columns are fitted once, to all the rates.
    _fittingHeld = true;
    for (int line = 0; line < lines.rowCount(); ++line) {
        const auto value = [&](int column) {
            const QStandardItem* item = lines.item(line, column);
            return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
        };
        const QStandardItem* rateCell = lines.item(line, LineRateColumn);
        QStandardItem* cell = rateItem(rowOfKey(value(LineBaseColumn)), rowOfKey(value(LineTargetColumn)));
        // A line whose two currencies are the same falls on the diagonal and is reported as well.
        if (!cell || !rateCell) {
            missing << QStringLiteral("%1 > %2").arg(value(LineBaseColumn), value(LineTargetColumn));
            continue;
        }
        // Stored rates read with the rate decimals ("6.960000" shows 6.96).
        cell->setText(TKDouble(rateCell->text()).toQString(_decimals));
        // Lets convert tell this rate from an initial one with the same text.
        cell->setData(true, GivenRole);
    }
    _tracking = tracking;
    _fittingHeld = false;
    fitColumns();
    return missing;
}

QString NKRateMatrix::rate(const QString& baseKey, const QString& targetKey) const
{
    const QStandardItem* cell = rateItem(rowOfKey(baseKey), rowOfKey(targetKey));
    return cell ? cell->text() : QString();
}

bool NKRateMatrix::setRate(const QString& baseKey, const QString& targetKey, const QString& rate)
{
    QStandardItem* cell = rateItem(rowOfKey(baseKey), rowOfKey(targetKey));
    if (!cell)
        return false;
    cell->setText(rate);
    // Needed as well when the rate equals the text already there: setText then reports no change,
    // and setting this flag for the first time is what triggers keepInverse.
    cell->setData(true, GivenRole);
    return true;
}

void NKRateMatrix::keepInverse(const QModelIndex& index)
{
    // The writes below raise dataChanged again. Without the flag a typed 6.96 would write 0.14
    // opposite, and that 0.14 would come back and replace 6.96 with 7.14.
    if (_writing || !_tracking || !index.isValid())
        return;
    QStandardItem* cell = _model->itemFromIndex(index);
    if (!cell)
        return;
    // Sent before the text is judged, so listeners also receive text that is no rate.
    emit rateTyped(cell->text());
    QStandardItem* opposite = rateItem(index.column(), index.row());
    if (!rateItem(index.row(), index.column()) || !opposite)
        return;
    // Raised before the marks are set, since colours, tips and roles trigger dataChanged just as
    // text does.
    _writing = true;
    const bool typedRate = isRate(cell->text());
    markRate(cell, typedRate);
    if (!typedRate) {
        // Nothing stands in for a rate that is not one: the save refuses it.
        if (_markingChanges)
            cell->setData(changedMark, NKItemRoles::RowStateRole);
        // The opposite cell keeps its former rate and inverseKept is not emitted.
        _writing = false;
        return;
    }
    markRate(opposite, true);
    cell->setData(true, GivenRole);
    opposite->setData(true, GivenRole);
    const TKDouble typed(NKDecimalText::value(cell->text()));
    // Scaling by a power of ten turns rounding to the decimals into rounding to a whole number.
    // With 2 decimals, 1 / 6.96 = 0.14367... becomes 14.367..., then 14, then 0.14.
    const TKDouble scale(double(NKMath::uexp(10, quint64(_decimals))));
    TKDouble scaled;
    scaled.roundToInt((TKDouble(1) / typed) * scale);
    opposite->setText((scaled / scale).toQString(_decimals));
    // Both cells are marked, so one typed rate makes two changed pairs and both of their lines are
    // written.
    if (_markingChanges) {
        cell->setData(changedMark, NKItemRoles::RowStateRole);
        opposite->setData(changedMark, NKItemRoles::RowStateRole);
    }
    // Cleared before the signal, so a rate set by a listener is handled like any other.
    _writing = false;
    emit inverseKept();
}

QVariant NKRateMatrix::convert(const QString& sourceKey, const QString& targetKey,
                               const QString& amount, QString* problem) const
{
    // The amount goes back as it came, neither rounded nor checked, even for a currency that is
    // not in the table.
    if (sourceKey == targetKey)
        return amount;
    const int row = rowOfKey(sourceKey);
    int column = -1;
    for (int candidate = 1; candidate < _model->columnCount(); ++candidate) {
        const QStandardItem* header = _model->item(0, candidate);
        if (header && header->data(NKItemRoles::ValueRole).toString() == targetKey)
            column = candidate;
    }
    // Picks the cell above the diagonal for either direction, which avoids the rounded inverse. At
    // 6.96, 69.60 of the first currency gives 69.60 / 6.96 = 10.00 of the second, while
    // multiplying by 0.14 would give 9.74.
    const QStandardItem* cell = row < column ? rateItem(row, column) : rateItem(column, row);
    if (row < 0 || column < 0 || !cell) {
        if (problem)
            *problem = tr("No hay tipo de cambio entre las monedas %1 y %2").arg(sourceKey, targetKey);
        return QVariant();
    }
    if (!isRate(cell->text())) {
        if (problem)
            *problem = tr("El tipo de cambio entre las monedas %1 y %2 es '%3', no un número mayor que cero: no "
                          "se puede convertir")
                           .arg(sourceKey, targetKey, cell->text());
        qCWarning(lcFramework) << "Rate of" << sourceKey << targetKey << "is no rate: no conversion";
        return QVariant();
    }
    // The initial "1.00" passes the test above as a number over zero, so this flag alone separates
    // it from a real rate of 1.00.
    if (!cell->data(GivenRole).toBool()) {
        if (problem)
            *problem = tr("Falta el tipo de cambio entre las monedas %1 y %2: no se puede convertir")
                           .arg(sourceKey, targetKey);
        qCWarning(lcFramework) << "No rate given between" << sourceKey << targetKey << ": no conversion";
        return QVariant();
    }
    // Above zero by the checks before it, so the division has a valid divisor.
    const TKDouble rateValue(NKDecimalText::value(cell->text()));
    const TKDouble value(amount);
    const TKDouble result = row < column ? value / rateValue : value * rateValue;
    return result.toQString(_decimals);
}

bool NKRateMatrix::isRate(const QString& text)
{
    // The text is tested as a number before its value is compared; zero and negative numbers are
    // no rates.
    return NKDecimalText::isNumber(text) && NKDecimalText::value(text) > TKDouble(0);
}

void NKRateMatrix::markRate(QStandardItem* cell, bool isRate)
{
    if (!cell)
        return;
    if (isRate) {
        // An invalid QVariant removes the role, and the view goes back to its own background.
        cell->setData(QVariant(), Qt::BackgroundRole);
        cell->setData(QVariant(), Qt::ToolTipRole);
        cell->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        return;
    }
    cell->setBackground(DKFieldStatus::invalidColor());
    // The same sentence as the one that refuses the save, so the tip and the refusal agree.
    cell->setToolTip(notARate(pairAt(cell->row(), cell->column())));
    cell->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
}

QString NKRateMatrix::notARate(const Pair& pair)
{
    return tr("el tipo de cambio de %1 a %2 debe ser un número mayor que cero y es '%3'. Escriba el tipo de "
              "cambio y vuelva a aceptar.")
        .arg(pair.baseName, pair.targetName, pair.rate);
}

QString NKRateMatrix::refusal(const QList<Pair>& pairs)
{
    for (const Pair& pair : pairs) {
        // Stops at the first bad pair; the others surface one at a time on later attempts.
        if (!isRate(pair.rate))
            return notARate(pair);
    }
    return QString();
}

// The headers and the cell are used without a null test, so row and column must name a rate cell,
// which callers make sure of through rateItem.
NKRateMatrix::Pair NKRateMatrix::pairAt(int row, int column) const
{
    const QStandardItem* base = _model->item(row, 0);
    const QStandardItem* target = _model->item(0, column);
    return Pair{base->data(NKItemRoles::ValueRole).toString(), base->text(),
                target->data(NKItemRoles::ValueRole).toString(), target->text(),
                _model->item(row, column)->text()};
}

// N currencies give N x (N - 1) pairs, so three give six; the diagonal is left out by rateItem.
QList<NKRateMatrix::Pair> NKRateMatrix::allPairs() const
{
    QList<Pair> pairs;
    for (int row = 1; row < _model->rowCount(); ++row) {
        for (int column = 1; column < _model->columnCount(); ++column) {
            if (rateItem(row, column))
                pairs << pairAt(row, column);
        }
    }
    return pairs;
}

QList<NKRateMatrix::Pair> NKRateMatrix::changedPairs() const
{
    QList<Pair> pairs;
    for (int row = 1; row < _model->rowCount(); ++row) {
        for (int column = 1; column < _model->columnCount(); ++column) {
            const QStandardItem* cell = rateItem(row, column);
            // The mark is set by keepInverse and goes away when build replaces the cells.
            if (cell && cell->data(NKItemRoles::RowStateRole).toString() == changedMark)
                pairs << pairAt(row, column);
        }
    }
    return pairs;
}

bool NKRateMatrix::hasChanges() const
{
    return !changedPairs().isEmpty();
}

void NKRateMatrix::setLineCell(QStandardItemModel& lines, int row, int column,
                               const QString& value, const QString& text)
{
    QStandardItem* item = lines.item(row, column);
    if (!item) {
        item = new QStandardItem();
        lines.setItem(row, column, item);
    }
    // The role holds the key that look-ups compare and the text holds what is shown; for a rate
    // both are the same.
    item->setData(value, NKItemRoles::ValueRole);
    item->setText(text);
}

void NKRateMatrix::appendAllPairs(QStandardItemModel& lines,
                                  const std::function<void()>& appendLine) const
{
    for (const Pair& pair : allPairs()) {
        appendLine();
        // appendLine adds at the end, so the last row is the new one. Its key and record columns
        // stay as appendLine left them.
        const int line = lines.rowCount() - 1;
        if (line < 0)
            return;
        setLineCell(lines, line, LineBaseColumn, pair.baseKey, pair.baseName);
        setLineCell(lines, line, LineTargetColumn, pair.targetKey, pair.targetName);
        setLineCell(lines, line, LineRateColumn, pair.rate, pair.rate);
    }
}

void NKRateMatrix::writeChangedPairs(QStandardItemModel& lines,
                                     const std::function<void()>& appendLine,
                                     const QString& recordKey) const
{
    const auto value = [&lines](int line, int column) {
        const QStandardItem* item = lines.item(line, column);
        return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
    };
    for (const Pair& pair : changedPairs()) {
        int found = -1;
        // The search ends at the first line of the pair. Direction matters: A to B and B to A are
        // different lines.
        for (int line = 0; line < lines.rowCount() && found < 0; ++line) {
            if (value(line, LineBaseColumn) == pair.baseKey && value(line, LineTargetColumn) == pair.targetKey)
                found = line;
        }
        if (found >= 0) {
            setLineCell(lines, found, LineRateColumn, pair.rate, pair.rate);
            // A line the save inserts stays inserted.
            QStandardItem* key = lines.item(found, LineKeyColumn);
            // The mark goes on the key cell, which stands for the state of the whole line.
            if (key && key->data(NKItemRoles::RowStateRole).toString() != QLatin1String("I"))
                key->setData(changedMark, NKItemRoles::RowStateRole);
            continue;
        }
        // The record's key as its stored lines hold it.
        const QString record = lines.rowCount() > 0 ? value(0, LineRecordColumn) : recordKey;
        appendLine();
        const int line = lines.rowCount() - 1;
        if (line < 0)
            return;
        // A blank record in the first line also falls back to recordKey.
        setLineCell(lines, line, LineRecordColumn, record.isEmpty() ? recordKey : record,
                    record.isEmpty() ? recordKey : record);
        setLineCell(lines, line, LineBaseColumn, pair.baseKey, pair.baseName);
        setLineCell(lines, line, LineTargetColumn, pair.targetKey, pair.targetName);
        setLineCell(lines, line, LineRateColumn, pair.rate, pair.rate);
    }
}
