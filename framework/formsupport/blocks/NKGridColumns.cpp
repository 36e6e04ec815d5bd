#include "NKGridColumns.h"

#include "NKCellMeasure.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace {

// What a cell shows and the room it takes; a change of other roles (its
// value, its marks, its colour) leaves its width as it was.
bool showsOtherwise(const QVector<int>& roles)
{
    static const QVector<int> shown = {Qt::DisplayRole, Qt::DecorationRole, Qt::FontRole, Qt::SizeHintRole};
    if (roles.isEmpty())
        return true;
    for (int role : roles) {
        if (shown.contains(role))
            return true;
    }
    return false;
}

// Cells of a change or an insertion measured at most: as many as Qt's own
// fitting reads of a column.
constexpr int measuredRows = 1000;
// Changes kept to be measured at once; beyond them the whole grid is.
constexpr int pendingChanges = 256;

} // namespace

NKGridColumns::NKGridColumns(QTableView* grid)
    : QObject(grid)
    , _grid(grid)
{
    _grid->installEventFilter(this);
    hook();
}

void NKGridColumns::fitGridsOf(QWidget* form)
{
    if (!form)
        return;
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        if (grid->model() && holdsItself(form, grid))
            fit(grid);
    }
}

NKGridColumns* NKGridColumns::fit(QTableView* grid)
{
    if (!grid)
        return nullptr;
    auto* columns = grid->findChild<NKGridColumns*>(QString(), Qt::FindDirectChildrenOnly);
    if (!columns)
        return new NKGridColumns(grid);
    if (columns->_model != grid->model())
        columns->hook();
    return columns;
}

// The grid belongs to the form, not to a form shown inside it.
bool NKGridColumns::holdsItself(const QWidget* form, const QWidget* grid)
{
    for (const QWidget* holder = grid->parentWidget(); holder && holder != form; holder = holder->parentWidget()) {
        if (qobject_cast<const NKComponentBase*>(holder) || qobject_cast<const NKComponentBaseEmbedded*>(holder))
            return false;
    }
    return true;
}

void NKGridColumns::hook()
{
    if (_model)
        disconnect(_model, nullptr, this, nullptr);
    if (_header)
        disconnect(_header, nullptr, this, nullptr);
    _header = _grid->horizontalHeader();
    _model = _grid->model();
    _pendingCells.clear();
    _pendingHeadings.clear();
    _cellWidths.forget();
    if (!_model || !_header)
        return;
    takeGivenWidths();
    connect(_model, &QAbstractItemModel::modelReset, this, [this] {
        restoreGivenWidths();
        scheduleFitAll();
    });
    // A grid emptied (a new record) starts again from the given widths.
    connect(_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (_model->rowCount() > 0)
            return;
        restoreGivenWidths();
        scheduleFitAll();
    });
    connect(_model, &QAbstractItemModel::columnsInserted, this, &NKGridColumns::scheduleFitAll);
    connect(_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid() && _model->columnCount() > 0)
            scheduleFitCells(_model->index(first, 0), _model->index(last, _model->columnCount() - 1));
    });
    connect(_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                if (showsOtherwise(roles))
                    scheduleFitCells(topLeft, bottomRight);
            });
    connect(_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    fitHeadings(first, last);
            });
    // A width the form sets is the column's least from then on, and the
    // column fits what it holds again; a column shown again fits what it
    // came to hold while hidden. The widths the user drags stay his.
    connect(_header, &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int newWidth) {
        if (_resizing || newWidth == 0)
            return;
        if (oldWidth > 0) {
            if (column >= _givenWidths.size())
                _givenWidths.resize(column + 1);
            _givenWidths[column] = newWidth;
            if (_userResizing)
                return;
        }
        refit(column);
    });
    _header->viewport()->installEventFilter(this);
    if (_grid->isVisible())
        fitAll();
    else
        _fitAllPending = true;
}

bool NKGridColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _grid && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        _cellWidths.forget();
    // Shown, the grid fits what it came to hold, once the work at hand
    // (that of showing it) is done: before it is painted.
    if (watched == _grid && event->type() == QEvent::Show && hasPending())
        schedule();
    if (_header && watched == _header->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            _userResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            _userResizing = false;
    }
    return QObject::eventFilter(watched, event);
}

void NKGridColumns::refit(int column)
{
    QMetaObject::invokeMethod(this, [this, column] { fitHeadings(column, column); }, Qt::QueuedConnection);
    if (_model->rowCount() > 0)
        scheduleFitCells(_model->index(0, column), _model->index(_model->rowCount() - 1, column));
}

// A hidden column's given width is the one it shows with.
void NKGridColumns::takeGivenWidths()
{
    _givenWidths.clear();
    for (int column = 0; column < _model->columnCount(); ++column)
        _givenWidths << (_grid->isColumnHidden(column) ? _header->defaultSectionSize() : _grid->columnWidth(column));
}

bool NKGridColumns::isFollowed() const
{
    return _header && _model && _model == _grid->model();
}

void NKGridColumns::restoreGivenWidths()
{
    if (!isFollowed())
        return;
    const int columns = qMin(_model->columnCount(), _givenWidths.size());
    const QScopedValueRollback<bool> resizing(_resizing, true);
    for (int column = 0; column < columns; ++column) {
        if (isFitted(column))
            _grid->setColumnWidth(column, _givenWidths.at(column));
    }
}

// Forms set their own widths once their lines are read, and cells may
// hold a passing text while a change is worked out: the columns fit once
// the work at hand is done.
void NKGridColumns::scheduleFitAll()
{
    _fitAllPending = true;
    _pendingCells.clear();
    _pendingHeadings.clear();
    schedule();
}

void NKGridColumns::scheduleFitCells(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (_fitAllPending || !topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    if (_pendingCells.size() >= pendingChanges) {
        scheduleFitAll();
        return;
    }
    const Corners cells{topLeft, bottomRight};
    if (!_pendingCells.contains(cells))
        _pendingCells << cells;
    schedule();
}

void NKGridColumns::schedule()
{
    if (_scheduled || !_grid->isVisible())
        return;
    _scheduled = true;
    QMetaObject::invokeMethod(this, &NKGridColumns::fitPending, Qt::QueuedConnection);
}

// A grid hidden keeps what is pending until it is shown.
void NKGridColumns::fitPending()
{
    _scheduled = false;
    if (!_grid->isVisible())
        return;
    if (_fitAllPending)
        fitAll();
    const QVector<int> headings = _pendingHeadings;
    _pendingHeadings.clear();
    for (int column : headings)
        fitHeadings(column, column);
    const QVector<Corners> pending = _pendingCells;
    _pendingCells.clear();
    // A block inside one measured now (a cell written into a line that
    // came since) measures alike.
    QVector<Cells> measured;
    for (const Corners& corners : pending) {
        // A corner whose line went stands for none.
        const QModelIndex first = corners.first.isValid() ? corners.first : corners.second;
        const QModelIndex last = corners.second.isValid() ? corners.second : corners.first;
        if (!first.isValid())
            continue;
        const int top = qMin(first.row(), last.row());
        const Cells cells{top, qMin(qMax(first.row(), last.row()), top + measuredRows - 1), first.column(),
                          last.column()};
        const auto holds = [&cells](const Cells& block) {
            return block.top <= cells.top && cells.bottom <= block.bottom && block.left <= cells.left
                && cells.right <= block.right;
        };
        if (std::any_of(measured.cbegin(), measured.cend(), holds))
            continue;
        fitCells(cells);
        measured << cells;
    }
}

// The headings the grid fits when it is shown; all of them, when it fits
// everything anew.
void NKGridColumns::awaitHeadings(int first, int last)
{
    if (_fitAllPending)
        return;
    for (int column = qMax(0, first); column <= last; ++column) {
        if (!_pendingHeadings.contains(column))
            _pendingHeadings << column;
    }
}

bool NKGridColumns::hasPending() const
{
    return _fitAllPending || !_pendingCells.isEmpty() || !_pendingHeadings.isEmpty();
}

void NKGridColumns::fitAll()
{
    _fitAllPending = false;
    _pendingHeadings.clear();
    _cellWidths.forget();
    if (!isFollowed())
        return;
    for (int column = 0; column < _model->columnCount(); ++column) {
        if (isFitted(column))
            widen(column, _header->sectionSizeHint(column));
    }
    fitCells({0, _model->rowCount() - 1, 0, _model->columnCount() - 1});
}

void NKGridColumns::fitCells(const Cells& cells)
{
    if (!isFollowed())
        return;
    const int lastRow = std::min({cells.bottom, _model->rowCount() - 1, cells.top + measuredRows - 1});
    const int lastColumn = qMin(cells.right, _model->columnCount() - 1);
    for (int column = cells.left; column <= lastColumn; ++column) {
        // A column at its limit grows no more, whatever its cells hold.
        if (!isFitted(column) || _grid->columnWidth(column) >= widthLimit(column))
            continue;
        int widest = 0;
        for (int row = cells.top; row <= lastRow; ++row)
            widest = qMax(widest, widthOf(_model->index(row, column)));
        widen(column, widest);
    }
}

// A text the column measured before takes the width it took then.
int NKGridColumns::widthOf(const QModelIndex& cell)
{
    const int gridLine = _grid->showGrid() ? 1 : 0;
    return _cellWidths.widthOf(cell, [this, &cell] { return measure(cell); }, _grid) + gridLine;
}

// The cell's own size hint; where the lines give only their height (the
// records the server sends), the room the default delegate would measure
// for its text and picture.
int NKGridColumns::measure(const QModelIndex& cell) const
{
    const int hinted = _grid->sizeHintForIndex(cell).width();
    return hinted >= 0 ? hinted : NKCellMeasure::width(_grid, cell);
}

void NKGridColumns::fitHeadings(int first, int last)
{
    if (!isFollowed())
        return;
    if (!_grid->isVisible()) {
        awaitHeadings(first, last);
        return;
    }
    for (int column = qMax(0, first); column <= last && column < _model->columnCount(); ++column) {
        if (isFitted(column))
            widen(column, _header->sectionSizeHint(column));
    }
}

// Hidden columns (also those a form narrows to nothing), columns the form
// sizes otherwise and the stretched last one keep what they have.
bool NKGridColumns::isFitted(int column) const
{
    const QHeaderView* header = _header;
    if (column >= header->count() || header->isSectionHidden(column) || header->sectionSize(column) == 0
        || header->sectionResizeMode(column) != QHeaderView::Interactive)
        return false;
    if (!header->stretchLastSection())
        return true;
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical != column;
    }
    return true;
}

// The given width, or widestFitted where that is wider.
int NKGridColumns::widthLimit(int column) const
{
    const int given = column < _givenWidths.size() ? _givenWidths.at(column) : 0;
    return qMax(given, widestFitted);
}

void NKGridColumns::widen(int column, int width)
{
    const int fitted = qMin(width, widthLimit(column));
    if (fitted <= _grid->columnWidth(column))
        return;
    const QScopedValueRollback<bool> resizing(_resizing, true);
    _grid->setColumnWidth(column, fitted);
}
