/*
 * Holds the retention lines of a whole document in one model and shows them through a proxy
 * filtered on the line column. The model's last row is a total row, which sums, checks and
 * deletions leave out and which carries the current line's key so that it can pass the same
 * filter. A change to a shown amount reaches calculateTotals through the proxy's dataChanged; that
 * rewrites the total row and sends the grand total to the document form. Building the total row
 * leaves this connection off, so its callers here connect again afterwards.
 */
#include "NKRetentionLines.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QBrush>
#include <QFont>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

const QString retentionTypeForm = QStringLiteral("FormRetentionType");
const QString noLine = QStringLiteral("N");
const QString marked = QStringLiteral("1");
constexpr quint64 largestAmount = 999999999999999ULL;
// Decimals of the figures handed back to the caller and of the raw amounts recalculate stores,
// kept apart from the digits used for amounts on screen.
constexpr int handedDecimals = 10;
// Double click, the edit key and any key.
constexpr QAbstractItemView::EditTriggers editableGrid =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
    | QAbstractItemView::AnyKeyPressed;

// Works on the proxy as well as on the source model; a row or column out of range gives an empty
// string.
QString rawValue(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data(NKItemRoles::ValueRole).toString();
}

} // namespace

NKRetentionLines::NKRetentionLines(Names names)
    : _names(std::move(names))
{
}

int NKRetentionLines::componentType()
{
    return Detail;
}

QIcon NKRetentionLines::icon()
{
    return QIcon();
}

// Null when the form has no grid, so callers test the result.
DKDetailView* NKRetentionLines::grid() const
{
    return findChild<DKDetailView*>();
}

QToolButton* NKRetentionLines::button(const char* name) const
{
    return findChild<QToolButton*>(QLatin1String(name));
}

QString NKRetentionLines::amountText(const TKDouble& value) const
{
    return value.toQString(_decimalDigits);
}

void NKRetentionLines::createUIPost()
{
    if (DKDetailView* view = grid()) {
        view->setColumnWidth(TypeColumn, 100);
        view->setColumnWidth(PercentColumn, 70);
        view->setColumnWidth(AmountColumn, 90);
    }
    // A provisional value: addSetupConf and editSetupConf replace it with the digits read for this
    // form and then set the editor ranges again.
    _decimalDigits = NKAccountingDecimals::fallback;
    setEditorRanges();
    // The filter compares the raw value of the line column, not its displayed text. As it is
    // dynamic, writing a line key into a row can show or hide that row at once.
    if (QSortFilterProxyModel* shown = componentProxyModel()) {
        shown->setFilterRole(NKItemRoles::ValueRole);
        shown->setFilterKeyColumn(LineColumn);
        shown->setDynamicSortFilter(true);
    }
    if (QToolButton* add = button("tbtAdd"))
        connect(add, &QToolButton::clicked, this, &NKRetentionLines::prependRow);
    if (QToolButton* remove = button("tbtDelete"))
        connect(remove, &QToolButton::clicked, this, &NKRetentionLines::deleteRow);
}

// Must run again whenever _decimalDigits changes, because the delegates keep the digits they were
// last given.
void NKRetentionLines::setEditorRanges()
{
    DKDetailView* view = grid();
    if (!view)
        return;
    // The key, the expense line and the document stay hidden once the
    // model has its columns.
    for (int column = KeyColumn; column < TypeColumn; ++column)
        view->hideColumn(column);
    // The editors are the columns' item delegates; a column with another kind of delegate, or
    // none, is left as it is.
    if (auto* amount = qobject_cast<LKDouble*>(view->itemDelegateForColumn(AmountColumn)))
        amount->setRange(0, largestAmount, uint(_decimalDigits));
    if (auto* percent = qobject_cast<LKDouble*>(view->itemDelegateForColumn(PercentColumn)))
        percent->setRange(0, 100, uint(_decimalDigits));
}

void NKRetentionLines::connectTotals()
{
    // Dropping the old connection first keeps a single one, however often the set-ups run; a
    // second would run calculateTotals twice for one change.
    disconnectTotals();
    if (QSortFilterProxyModel* shown = componentProxyModel())
        _totalsConnection = connect(shown, &QAbstractItemModel::dataChanged, this,
                                    &NKRetentionLines::calculateTotals);
}

void NKRetentionLines::disconnectTotals()
{
    // Disconnecting an empty handle does nothing, so this may be called at any time.
    disconnect(_totalsConnection);
    _totalsConnection = QMetaObject::Connection();
}

void NKRetentionLines::addSetupConf()
{
    // The digits come first because the editor ranges depend on them. connectTotals must follow
    // appendTotalRow, which leaves the totals disconnected.
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    appendTotalRow();
    connectTotals();
    if (DKDetailView* view = grid())
        view->setEditTriggers(editableGrid);
    for (const char* name : {"tbtAdd", "tbtDelete"}) {
        if (QToolButton* tool = button(name))
            tool->setEnabled(true);
    }
}

void NKRetentionLines::editSetupConf()
{
    // The totals stay disconnected when this returns; fillModelPost and addSetupConf are the
    // places that connect them again.
    disconnectTotals();
    for (const char* name : {"tbtAdd", "tbtDelete"}) {
        if (QToolButton* tool = button(name))
            tool->setEnabled(false);
    }
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
}

void NKRetentionLines::fillModelPost()
{
    // The total row may not exist yet at this point. With four rows and no total row all four are
    // summed; if the last one is already the total row, only the first three are.
    reportGrandTotal(hasTotalRow());
    appendTotalRow();
    if (DKDetailView* view = grid())
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // After a fill no expense line is current: the filter gets a fixed text and the key is cleared
    // until setCurrentLine supplies one.
    if (QSortFilterProxyModel* shown = componentProxyModel())
        shown->setFilterFixedString(noLine);
    _currentLineKey.clear();
    connectTotals();
}

// Only the last row is looked at, and it is recognised by the NotSavedRole mark that
// appendTotalRow sets on its key cell.
bool NKRetentionLines::hasTotalRow() const
{
    const QStandardItemModel* lines = componentObjectModel();
    const QStandardItem* first =
        lines && lines->rowCount() > 0 ? lines->item(lines->rowCount() - 1, KeyColumn) : nullptr;
    return first && first->data(NKItemRoles::NotSavedRole).toString() == marked;
}

// Adds the total row, or resets the one already there, and returns with the totals disconnected. A
// caller that wants totals to follow edits has to call connectTotals afterwards.
void NKRetentionLines::appendTotalRow()
{
    disconnectTotals();
    QStandardItemModel* lines = componentObjectModel();
    // Before the form's definition came its lines have no columns: the
    // set-up made once it came adds the total row.
    if (!lines || lines->columnCount() <= AmountColumn)
        return;
    // Set-ups that follow each other keep one total row.
    if (!hasTotalRow())
        NKComponentBase::appendRow();
    // Whether just added or kept from an earlier set-up, the total row is the last one.
    const int row = lines->rowCount() - 1;
    if (row < 0)
        return;
    for (int column = 0; column < lines->columnCount(); ++column) {
        QStandardItem* cell = lines->item(row, column);
        // A cell without an item gets one here, so the item calls below can rely on every column
        // of this row.
        if (!cell) {
            cell = new QStandardItem;
            lines->setItem(row, column, cell);
        }
        cell->setEditable(false);
        cell->setData(marked, NKItemRoles::ValidRole);
        cell->setBackground(QBrush(Qt::white));
    }
    // This mark is what hasTotalRow looks for; without it the next set-up would append a second
    // total row.
    lines->item(row, KeyColumn)->setData(marked, NKItemRoles::NotSavedRole);
    lines->item(row, KeyColumn)->setData(_currentLineKey, NKItemRoles::ValueRole);
    // The filter reads this column, so the total row needs the current key to be shown along with
    // that expense line's retentions.
    lines->item(row, LineColumn)->setData(_currentLineKey, NKItemRoles::ValueRole);
    QStandardItem* caption = lines->item(row, PercentColumn);
    caption->setData(tr("TOTAL :"), Qt::DisplayRole);
    caption->setData(QString(), NKItemRoles::ValueRole);
    caption->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    captionFont.setItalic(true);
    caption->setFont(captionFont);
    caption->setForeground(QBrush(QColor(143, 62, 81)));
    QStandardItem* total = lines->item(row, AmountColumn);
    // The raw value stays empty: calculateTotals writes the total as display text only.
    total->setData(QString(), NKItemRoles::ValueRole);
    total->setTextAlignment(Qt::AlignCenter);
    QFont totalFont = total->font();
    totalFont.setBold(true);
    total->setFont(totalFont);
    total->setForeground(QBrush(QColor(50, 55, 95)));
    disconnectTotals();
}

TKDouble NKRetentionLines::visibleSum(int column) const
{
    TKDouble sum(0.0);
    const QSortFilterProxyModel* shown = componentProxyModel();
    if (!shown)
        return sum;
    // Stops before the last shown row, the total row. Shown amounts of 10 and 5 above it give 15;
    // with one row or none shown the sum stays 0.
    for (int row = 0; row < shown->rowCount() - 1; ++row)
        sum = sum + NKInvoiceLedger::amount(rawValue(shown, row, column));
    return sum;
}

// Reads the source model, so rows the filter hides count as well.
TKDouble NKRetentionLines::amountOfRows(int rows) const
{
    TKDouble sum(0.0);
    const QStandardItemModel* lines = componentObjectModel();
    for (int row = 0; lines && row < rows; ++row)
        sum = sum + NKInvoiceLedger::amount(rawValue(lines, row, AmountColumn));
    return sum;
}

void NKRetentionLines::reportGrandTotal(bool totalRowAppended)
{
    const QStandardItemModel* lines = componentObjectModel();
    // An empty model gives -1 here when a total row is assumed; the summing loop then does not run
    // and the total is zero.
    const int rows = lines ? lines->rowCount() - (totalRowAppended ? 1 : 0) : 0;
    const QString total = amountText(amountOfRows(rows));
    if (NKComponentBase* document = requiredComponent(_names.documentForm))
        document->processRequestExec(QStringLiteral("SetRetentions"), total);
}

void NKRetentionLines::tellLineForm(const QString& request)
{
    if (NKComponentBase* lineForm = requiredComponent(_names.lineForm))
        lineForm->processRequestExec(request, QVariant());
}

// The index belongs to the proxy, as calculateTotals expects. With no row shown it is invalid, and
// calculateTotals then returns without doing anything.
QModelIndex NKRetentionLines::firstVisibleAmount() const
{
    const QSortFilterProxyModel* shown = componentProxyModel();
    return shown ? shown->index(0, AmountColumn) : QModelIndex();
}

// Takes an index of the proxy, never of the source model, because its row is compared with the
// proxy's row count. A change outside the amount column is ignored.
void NKRetentionLines::calculateTotals(const QModelIndex& index)
{
    QSortFilterProxyModel* shown = componentProxyModel();
    QStandardItemModel* lines = componentObjectModel();
    if (!shown || !lines || !index.isValid() || index.column() != AmountColumn)
        return;
    const int totalRow = lines->rowCount() - 1;
    // The changed cell is in the last shown row, the total row. This is reached when the write
    // further down triggers the slot again, or when only the total row is left on show. The totals
    // are disconnected meanwhile, as writing the "0" would otherwise call this slot once more.
    if (index.row() == shown->rowCount() - 1) {
        disconnectTotals();
        reportGrandTotal();
        if (shown->rowCount() == 1 && totalRow >= 0)
            lines->item(totalRow, AmountColumn)->setData(QStringLiteral("0"), Qt::DisplayRole);
        connectTotals();
        return;
    }
    // The total goes into the last source row, while the sum covers the shown rows only. The grand
    // total below covers the whole document.
    if (totalRow >= 0)
        lines->item(totalRow, AmountColumn)
            ->setData(amountText(visibleSum(AmountColumn)), Qt::DisplayRole);
    reportGrandTotal();
}

void NKRetentionLines::prependRow()
{
    NKComponentBase::prependRow();
    QStandardItemModel* lines = componentObjectModel();
    if (!lines || lines->rowCount() == 0 || lines->columnCount() <= AmountColumn)
        return;
    // Percent and amount are read-only because they follow from the retention type; the user picks
    // only the type.
    for (int column : {PercentColumn, AmountColumn}) {
        QStandardItem* cell = lines->item(0, column);
        cell->setEditable(false);
        cell->setData(marked, NKItemRoles::ValidRole);
        cell->setBackground(QBrush(Qt::white));
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The new line belongs to the current expense line. The key has to be in place before the
    // cursor is set, since the filter decides by it whether the row is shown at proxy row 0.
    lines->item(0, LineColumn)->setData(_currentLineKey, NKItemRoles::ValueRole);
    lines->item(lines->rowCount() - 1, LineColumn)->setData(_currentLineKey, NKItemRoles::ValueRole);
    if (DKDetailView* view = grid())
        view->setCurrentIndex(componentProxyModel()->index(0, TypeColumn));
    tellLineForm(QStringLiteral("DisableAmount"));
}

void NKRetentionLines::deleteRow()
{
    NKComponentBase::deleteRow();
    // The first shown cell stands in for the change. If the last retention went, that cell is in
    // the total row and the total becomes "0".
    calculateTotals(firstVisibleAmount());
    const QSortFilterProxyModel* shown = componentProxyModel();
    // The total row counts as one shown row, so a count of 2 means one retention is left and a
    // count of 1 means none.
    tellLineForm(shown && shown->rowCount() > 1 ? QStringLiteral("DisableAmount")
                                                 : QStringLiteral("EnableAmount"));
}

void NKRetentionLines::setForeignKey(const QString& status, const QString& row,
                                     const QString& senderWidget, const QString& key,
                                     const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // The sender is given as "row,column" of the grid: "2,3" is visible row 2 in the type column.
    // Other columns, a text without a comma and a status other than "1" end here, after the base
    // class has done its part.
    const QStringList position = senderWidget.split(QLatin1Char(','));
    if (position.size() < 2 || position.at(1).toInt() != TypeColumn || status != marked)
        return;
    fillFromType(position.at(0).toInt(), key);
}

bool NKRetentionLines::fillFromType(int visibleRow, const QString& type)
{
    QSortFilterProxyModel* shown = componentProxyModel();
    QStandardItemModel* lines = componentObjectModel();
    // The row given is a visible one, so it is mapped to the source row before any item is
    // touched.
    const QModelIndex visible = shown ? shown->index(visibleRow, TypeColumn) : QModelIndex();
    const int row = visible.isValid() ? shown->mapToSource(visible).row() : -1;
    if (row < 0)
        return false;
    // Watched by a QPointer because the form can be destroyed while it initialises. The line form
    // is a plain pointer, so it is asked for the expense before that wait and not used after it.
    QPointer<NKComponentBase> types = requiredComponent(retentionTypeForm);
    NKComponentBase* lineForm = requiredComponent(_names.lineForm);
    QStringList data;
    QString expense;
    if (types && lineForm) {
        types->activateInit();
        // The line number is the third part of the key between dashes: "10-25-3" gives "3". A key
        // with fewer parts gives an empty text.
        const QString lineNumber =
            _currentLineKey.section(QLatin1Char('-'), 2, 2).simplified();
        expense = lineForm->processRequestExec(QStringLiteral("Expense"), lineNumber).toString();
        if (types && waitComponentInit(types))
            data = types->processRequestExec(QStringLiteral("Data"), type).toStringList();
    }
    QStandardItem* typeCell = lines->item(row, TypeColumn);
    // The type's data is percent, account key and account label, in that order. A form that is not
    // available, a failed wait or a short answer all end up here, and the emptied type makes
    // validateFormRecord refuse the line until another type is chosen.
    if (data.size() < 3) {
        typeCell->setData(QString(), NKItemRoles::ValueRole);
        typeCell->setData(QString(), Qt::DisplayRole);
        typeCell->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
        emit addLogEntry(tr("No se encontraron los datos del tipo de retención '%1': la "
                            "retención no se registra").arg(type),
                         WarningMessage);
        return false;
    }
    typeCell->setData(data.at(1), AccountKeyRole);
    typeCell->setData(data.at(2), AccountLabelRole);
    const TKDouble percent = NKInvoiceLedger::amount(data.at(0));
    QStandardItem* percentCell = lines->item(row, PercentColumn);
    percentCell->setData(data.at(0), NKItemRoles::ValueRole);
    percentCell->setData(data.at(0), Qt::DisplayRole);
    // An expense of 200 at 13 percent gives 200 * 13 / 100 = 26, written with the current decimal
    // digits.
    const QString amount =
        amountText(NKInvoiceLedger::amount(expense) * percent / TKDouble(100.0));
    QStandardItem* amountCell = lines->item(row, AmountColumn);
    // The sums read the raw value and the grid shows the display text, so both are set. While the
    // totals are connected, these writes also refresh the total row and the grand total.
    amountCell->setData(amount, NKItemRoles::ValueRole);
    amountCell->setData(amount, Qt::DisplayRole);
    return true;
}

void NKRetentionLines::setCurrentLine(const QString& key)
{
    _currentLineKey = key;
    QStandardItemModel* lines = componentObjectModel();
    // The total row moves to the new expense line along with the current key.
    if (lines && lines->rowCount() > 0)
        lines->item(lines->rowCount() - 1, LineColumn)->setData(key, NKItemRoles::ValueRole);
    // Without a current expense line a retention would have no line to belong to, so an empty key
    // disables the form.
    setEnabled(!key.isEmpty());
    calculateTotals(firstVisibleAmount());
}

// Expects exactly two keys, the old one and the new one; a list of any other length changes
// nothing. All the document's lines holding the old key are changed, shown or not, and the total
// row is left out.
void NKRetentionLines::replaceLineKey(const QStringList& keys)
{
    QStandardItemModel* lines = componentObjectModel();
    if (!lines || keys.size() != 2)
        return;
    for (int row = 0; row < lines->rowCount() - 1; ++row) {
        QStandardItem* cell = lines->item(row, LineColumn);
        if (cell && cell->data(NKItemRoles::ValueRole).toString() == keys.at(0))
            cell->setData(keys.at(1), NKItemRoles::ValueRole);
    }
}

void NKRetentionLines::deleteLines(const QString& key)
{
    // The row number advances only when nothing was removed, because a removal moves the next row
    // into the same place. The last row, the total row, is never tested.
    QStandardItemModel* lines = componentObjectModel();
    for (int row = 0; lines && row < lines->rowCount() - 1;) {
        if (rawValue(lines, row, LineColumn).simplified() == key)
            lines->removeRow(row);
        else
            ++row;
    }
    // With no expense line shown the grid has no total to refresh, but the
    // document's grand total still changes.
    const QModelIndex shownAmount = firstVisibleAmount();
    if (shownAmount.isValid())
        calculateTotals(shownAmount);
    else
        reportGrandTotal();
}

// Sets the shown retentions anew for another base and returns their sum. A base of 1000 with lines
// of 10 and 5 percent stores 100 and 50 and returns 150, with ten decimals.
QString NKRetentionLines::recalculate(const QString& base)
{
    QSortFilterProxyModel* shown = componentProxyModel();
    QStandardItemModel* lines = componentObjectModel();
    TKDouble sum(0.0);
    if (!shown || !lines)
        return sum.toQString(handedDecimals);
    const TKDouble amount = NKInvoiceLedger::amount(base);
    // All amounts are worked out before the first is written, since each write can run
    // calculateTotals and the dynamic filter. Persistent indexes keep pointing at the right cells
    // if rows move meanwhile.
    QList<QPersistentModelIndex> cells;
    QList<TKDouble> amounts;
    for (int row = 0; row < shown->rowCount() - 1; ++row) {
        const TKDouble retained = amount
            * NKInvoiceLedger::amount(rawValue(shown, row, PercentColumn)) / TKDouble(100.0);
        cells << QPersistentModelIndex(shown->mapToSource(shown->index(row, AmountColumn)));
        amounts << retained;
        sum = sum + retained;
    }
    for (int at = 0; at < cells.size(); ++at) {
        if (cells.at(at).isValid())
            lines->setData(cells.at(at), amounts.at(at).toQString(handedDecimals),
                           NKItemRoles::ValueRole);
    }
    // Makes the proxy filter and sort its rows again after the writes.
    shown->invalidate();
    return sum.toQString(handedDecimals);
}

QVariant NKRetentionLines::processRequestExec(const QString& request, const QVariant& argument)
{
    // The two gross-up requests are answered only when the names allow them; otherwise they get an
    // empty value, like an unknown request.
    if (request == QLatin1String("FLDKey"))
        return _names.keyField;
    if (request == QLatin1String("ReplaceAPD"))
        replaceLineKey(argument.toStringList());
    else if (request == QLatin1String("SetCurrentACD"))
        setCurrentLine(argument.toString());
    else if (request == QLatin1String("DeleteRetentions"))
        deleteLines(argument.toString());
    else if (_names.grossUp && request == QLatin1String("TotalPercent"))
        return visibleSum(PercentColumn).toQString(handedDecimals);
    else if (_names.grossUp && request == QLatin1String("Recalculate"))
        return recalculate(argument.toString());
    return QVariant();
}

bool NKRetentionLines::validateFormRecord(QWidget**)
{
    const QStandardItemModel* lines = componentObjectModel();
    // A record being deleted may hold lines without a type, so the check is skipped for it.
    if (componentCurrentAction() == Deleting || !lines)
        return true;
    // Checks all the document's lines, including those the filter hides; the total row has no type
    // and is left out.
    for (int row = 0; row < lines->rowCount() - 1; ++row) {
        if (rawValue(lines, row, TypeColumn).simplified().isEmpty()) {
            emit addLogEntry(tr("No es posible grabar retenciones con tipos vacíos"),
                             WarningMessage);
            return false;
        }
    }
    return true;
}
