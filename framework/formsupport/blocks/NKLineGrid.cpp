/*
 * Works with two row numberings at once: rows of the record model and rows of its proxy, with
 * rowOf() leading from the second to the first. Cells are read and written by record row, while
 * the lines to sum and the totals row to fill are chosen by their place in the grid.
 * makeTotalsRow() must have run before the totals row carries its mark, styles and key.
 */
#include "NKLineGrid.h"

#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QAbstractItemView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

NKLineGrid::NKLineGrid(QStandardItemModel* lines, const QSortFilterProxyModel* grid)
    : _lines(lines)
    , _grid(grid)
{
}

int NKLineGrid::lineCount() const
{
    return _lines ? qMax(0, _lines->rowCount() - 1) : 0;
}

int NKLineGrid::rowOf(const QModelIndex& gridIndex) const
{
    return gridIndex.isValid() && _grid ? _grid->mapToSource(gridIndex).row() : -1;
}

QList<int> NKLineGrid::shownLines() const
{
    QList<int> rows;
    // The last grid row is left out as the totals row: of 4 grid rows, 0 to 2 are mapped. An empty
    // grid gives the bound -1 and no turn.
    for (int gridRow = 0; _grid && gridRow < _grid->rowCount() - 1; ++gridRow)
        rows << rowOf(_grid->index(gridRow, 0));
    return rows;
}

int NKLineGrid::shownTotalsRow() const
{
    // Found by place alone, without looking at the row's mark.
    return _grid && _grid->rowCount() > 0 ? rowOf(_grid->index(_grid->rowCount() - 1, 0)) : -1;
}

QStandardItem* NKLineGrid::cell(int row, int column) const
{
    return _lines ? _lines->item(row, column) : nullptr;
}

QString NKLineGrid::value(int row, int column) const
{
    return NKGridCell::value(cell(row, column));
}

QString NKLineGrid::text(int row, int column) const
{
    return NKGridCell::text(cell(row, column));
}

void NKLineGrid::setText(int row, int column, const QString& text) const
{
    if (QStandardItem* item = cell(row, column))
        item->setText(text);
}

void NKLineGrid::makeTotalsRow(int labelColumn, const QString& label, const QList<int>& sumColumns,
                               int masterColumn) const
{
    // The row must exist already: the last one is filled and none is appended.
    const int row = _lines ? _lines->rowCount() - 1 : -1;
    if (row < 0)
        return;
    for (int column = 0; column < _lines->columnCount(); ++column) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        // The model takes ownership and deletes the item that stood there, so pointers got from
        // cell() for this row before are dead afterwards.
        _lines->setItem(row, column, item);
    }
    cell(row, labelColumn)->setText(label);
    NKTotalsRow::styleLabel(cell(row, labelColumn));
    for (int column : sumColumns)
        NKTotalsRow::styleSum(cell(row, column));
    // The mark removeTrailingTotalsRow() looks for, in column 0 as well.
    cell(row, 0)->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    // The filter pattern is copied as it stands now; a later change of the filter does not reach
    // this cell.
    if (_grid)
        cell(row, masterColumn)->setData(_grid->filterRegExp().pattern(), NKItemRoles::ValueRole);
}

void NKLineGrid::removeTrailingTotalsRow() const
{
    const int last = _lines ? _lines->rowCount() - 1 : -1;
    const QStandardItem* first = last >= 0 ? _lines->item(last, 0) : nullptr;
    // Without the mark the last row is an ordinary line and stays.
    if (first && first->data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1"))
        _lines->removeRow(last);
}

bool NKLineGrid::changesSum(const QModelIndex& gridIndex, int column) const
{
    const int row = rowOf(gridIndex);
    // Leaving out the totals row keeps the sum refreshSum() writes there from counting as a change
    // that needs a new sum.
    return gridIndex.column() == column && row >= 0 && row != shownTotalsRow();
}

void NKLineGrid::refreshSum(int column, int decimals) const
{
    const int totalsRow = shownTotalsRow();
    if (totalsRow < 0)
        return;
    TKDouble sum(0.0);
    for (int row : shownLines())
        sum = sum + NKDecimalText::value(value(row, column));
    // Decimals are applied to the finished sum, not to each line, so rounding differences do not
    // add up.
    NKGridCell::set(cell(totalsRow, column), sum.toQString(decimals));
}

void NKLineGrid::allowEditing(QAbstractItemView* view, const QList<QWidget*>& buttons, bool allowed)
{
    for (QWidget* button : buttons)
        button->setEnabled(allowed);
    view->setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}
