#ifndef NKGRIDCOLUMNS_H
#define NKGRIDCOLUMNS_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKCellWidths.h"

#include <QObject>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

class QAbstractItemModel;
class QHeaderView;
class QModelIndex;
class QTableView;
class QWidget;

// Keeps the columns of a grid wide enough for their texts. Each column
// keeps the width the form gave it (when the grid was fitted, or since)
// as its least and grows to its widest heading or cell, up to
// widestFitted pixels, as lines come and change; a width the user drags
// stays his. When the grid's lines are read anew (its model reset, as a
// detail grid's is on every record) the columns go back to the given
// widths and fit the new lines. A stretched last column is left to its
// header, a hidden one or one narrowed to nothing to the form. A grid
// nobody sees (a hidden form's, one on a page not shown) measures nothing:
// what it came to hold fits when it is shown.
class DOLVAN_FRAMEWORK_EXPORT NKGridColumns : public QObject
{
    Q_OBJECT

public:
    static constexpr int widestFitted = 300;

    // Fits the grids the form holds itself, not those of the forms shown
    // inside it, taking their widths now as the given ones. A grid is
    // fitted once, however often it is asked.
    static void fitGridsOf(QWidget* form);
    // Fits the grid's columns from now on; the grid already fitted keeps
    // its first widths.
    static NKGridColumns* fit(QTableView* grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NKGridColumns(QTableView* grid);

    static bool holdsItself(const QWidget* form, const QWidget* grid);
    // Follows the grid's present model, its widths now the given ones.
    void hook();
    void takeGivenWidths();
    void restoreGivenWidths();
    // A block of cells, by position.
    struct Cells
    {
        int top;
        int bottom;
        int left;
        int right;
    };
    // A block of cells changed or inserted, by its corners: they follow
    // their cells when the grid sorts its lines before they are measured.
    using Corners = QPair<QPersistentModelIndex, QPersistentModelIndex>;

    void scheduleFitAll();
    void scheduleFitCells(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void schedule();
    void fitPending();
    bool hasPending() const;
    void fitAll();
    void fitCells(const Cells& cells);
    void fitHeadings(int first, int last);
    void awaitHeadings(int first, int last);
    // Fits the column's heading and cells again, once the work at hand is done.
    void refit(int column);
    int widthOf(const QModelIndex& cell);
    int measure(const QModelIndex& cell) const;
    bool isFitted(int column) const;
    int widthLimit(int column) const;
    void widen(int column, int width);

    bool isFollowed() const;

    QTableView* _grid;
    // Gone while the grid is destroyed, its model still telling changes.
    QPointer<QHeaderView> _header;
    QPointer<QAbstractItemModel> _model;
    QVector<int> _givenWidths;
    QVector<Corners> _pendingCells;
    // Columns whose headings changed while the grid was hidden.
    QVector<int> _pendingHeadings;
    // Forgotten with the lines read anew, and when the grid shows them otherwise.
    NKCellWidths _cellWidths;
    bool _fitAllPending = false;
    // The grid's widths change by this object's hand, or by the user's.
    bool _resizing = false;
    bool _userResizing = false;
    bool _scheduled = false;
};

#endif // NKGRIDCOLUMNS_H
