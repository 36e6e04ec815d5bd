#ifndef NKLINEGRID_H
#define NKLINEGRID_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

class QAbstractItemView;
class QSortFilterProxyModel;
class QWidget;
class QStandardItem;
class QStandardItemModel;

// The lines of a detail form's grid above its totals row: rows of the
// form's record model, of which the last is the totals row, shown through
// the grid's proxy (which hides deleted lines and those of other records).
class DOLVAN_FRAMEWORK_EXPORT NKLineGrid
{
public:
    NKLineGrid(QStandardItemModel* lines, const QSortFilterProxyModel* grid);

    // The rows of the record model but the totals row.
    int lineCount() const;
    // The record row of a grid index; -1 for none.
    int rowOf(const QModelIndex& gridIndex) const;
    // The record rows of the lines the grid shows, in its order, and the
    // row of the totals row it shows last (-1 when it shows no row).
    QList<int> shownLines() const;
    int shownTotalsRow() const;

    QStandardItem* cell(int row, int column) const;
    QString value(int row, int column) const;
    QString text(int row, int column) const;
    // The text shown; the value stays.
    void setText(int row, int column, const QString& text) const;

    // Makes the last row the totals row: cells of its own that take no
    // edits and no checks, the label and the sums styled, marked as no
    // record, and carrying the key the grid shows in masterColumn so that
    // the grid of a stored record shows it too.
    void makeTotalsRow(int labelColumn, const QString& label, const QList<int>& sumColumns, int masterColumn) const;
    // Takes away a totals row the lines end with, so that a form filling
    // its lines again keeps one: answers that fill the lines for other
    // forms leave the lines as they are, an earlier totals row included.
    void removeTrailingTotalsRow() const;

    // Whether a change of the grid at that index changes the sum of that
    // column: a change of a line in the column, not of the totals row.
    bool changesSum(const QModelIndex& gridIndex, int column) const;
    // Writes the sum of the column over the lines shown into the totals row
    // shown, with at most that many decimals; nothing without one.
    void refreshSum(int column, int decimals) const;
    // Lets the user edit the grid's cells as a line grid is edited (a double
    // click, the edit key or any key) and use its buttons, or neither.
    static void allowEditing(QAbstractItemView* view, const QList<QWidget*>& buttons, bool allowed);
    // Connects a slot of the form to the grid's changes, or only
    // disconnects it: never twice.
    template <class Form>
    static void follow(const QAbstractItemModel* grid, Form* form, void (Form::*slot)(const QModelIndex&),
                       bool following)
    {
        QObject::disconnect(grid, &QAbstractItemModel::dataChanged, form, slot);
        if (following)
            QObject::connect(grid, &QAbstractItemModel::dataChanged, form, slot);
    }

private:
    QStandardItemModel* _lines;
    const QSortFilterProxyModel* _grid;
};

#endif // NKLINEGRID_H
