#include "DKInsertedRows.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimerEvent>

namespace {

// A viewport whose background is filled with one opaque colour, so that
// pixels scrolled in it are those a repaint would give, and that no widget
// (an editor, a widget of an index) covers.
bool plainViewport(const QWidget& viewport)
{
    if (!viewport.autoFillBackground() || viewport.testAttribute(Qt::WA_StyledBackground))
        return false;
    const QBrush& background = viewport.palette().brush(viewport.backgroundRole());
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return false;
    for (const QObject* child : viewport.children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible())
            return false;
    }
    return true;
}

bool fixedSize(QHeaderView::ResizeMode mode)
{
    return mode == QHeaderView::Interactive || mode == QHeaderView::Fixed;
}

} // namespace

DKInsertedRows::DKInsertedRows(QTableView& view)
    : QObject(&view)
    , _view(view)
{
}

void DKInsertedRows::aboutToInsert(int first, int last, bool quiet)
{
    if (_depth++ > 0) {
        _insertion.sound = false;
        return;
    }
    const bool movable = quiet && this->movable();
    holdTurn();
    _insertion = Insertion();
    if (!movable)
        return;
    const QHeaderView* rows = _view.verticalHeader();
    QWidget* viewport = _view.viewport();
    _insertion.first = first;
    _insertion.count = last - first + 1;
    _insertion.rowsBefore = rows->count();
    _insertion.top = insertionTop(first);
    _insertion.height = _insertion.count * rows->defaultSectionSize();
    _insertion.viewport = viewport->geometry();
    _insertion.horizontal = _view.horizontalScrollBar()->value();
    if (_insertion.top < 0 || _insertion.top >= viewport->height() || _insertion.height <= 0)
        return;
    _insertion.scrolled = true;
    _insertion.sound = true;
    viewport->scroll(0, _insertion.height,
                     QRect(0, _insertion.top, viewport->width(), viewport->height() - _insertion.top));
}

bool DKInsertedRows::counted(int oldCount, int newCount)
{
    if (_depth == 0)
        return false;
    if (_depth > 1 || !_insertion.sound || _insertion.counted || oldCount != _insertion.rowsBefore
        || newCount != oldCount + _insertion.count) {
        _insertion.sound = false;
        _insertion.leftToTheView = true;
        return false;
    }
    _insertion.counted = true;
    return true;
}

DKInsertedRows::Outcome DKInsertedRows::inserted()
{
    if (_depth == 0 || --_depth > 0 || _insertion.leftToTheView || (!_insertion.scrolled && !_insertion.counted))
        return ByTheView;
    return _insertion.counted && _insertion.sound && inPlace() ? Moved : Misplaced;
}

bool DKInsertedRows::keptGeometry() const
{
    return _view.viewport()->geometry() == _insertion.viewport && _view.verticalScrollBar()->value() == 0
           && _view.verticalHeader()->offset() == 0 && _view.horizontalScrollBar()->value() == _insertion.horizontal;
}

void DKInsertedRows::sectionsChanged()
{
    _insertion.sound = false;
    holdTurn();
}

void DKInsertedRows::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == _turn.timerId())
        _turn.stop();
    else
        QObject::timerEvent(event);
}

// The view, shown and painting, painted as its rows are laid out, not
// scrolled down, not changed in this turn of the event loop.
bool DKInsertedRows::movable() const
{
    const QHeaderView* rows = _view.verticalHeader();
    const QWidget* viewport = _view.viewport();
    return !_turn.isActive() && _view.isVisible() && viewport->isVisible() && viewport->updatesEnabled()
           && plainViewport(*viewport) && !_view.alternatingRowColors() && rows->hiddenSectionCount() == 0
           && !rows->sectionsMoved() && !rows->stretchLastSection() && rows->offset() == 0
           && _view.verticalScrollBar()->value() == 0 && !spansShown();
}

// Whether a cell shown spans others.
bool DKInsertedRows::spansShown() const
{
    const QHeaderView* rows = _view.verticalHeader();
    const QHeaderView* columns = _view.horizontalHeader();
    const int height = _view.viewport()->height();
    const int lastRow = rows->logicalIndexAt(height - 1) == -1 ? rows->count() - 1 : rows->logicalIndexAt(height - 1);
    const int firstColumn = qMax(columns->visualIndexAt(0), 0);
    const int lastColumn = columns->visualIndexAt(columns->width() - 1) == -1 ? columns->count() - 1
                                                                             : columns->visualIndexAt(columns->width() - 1);
    for (int row = qMax(rows->logicalIndexAt(0), 0); row <= lastRow; ++row) {
        for (int visual = firstColumn; visual <= lastColumn; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (_view.rowSpan(row, column) != 1 || _view.columnSpan(row, column) != 1)
                return true;
        }
    }
    return false;
}

// Where in the viewport the rows inserted at first begin: the top of the
// row there now, or the end of the rows.
int DKInsertedRows::insertionTop(int first) const
{
    const QHeaderView* rows = _view.verticalHeader();
    return first < rows->count() ? rows->sectionViewportPosition(first) : rows->length() - rows->offset();
}

// The rows inserted where they were foreseen, of the height foreseen, the
// rows below them after them, none hidden and the view not scrolled.
bool DKInsertedRows::inPlace() const
{
    const QHeaderView* rows = _view.verticalHeader();
    const int last = _insertion.first + _insertion.count - 1;
    return rows->count() == _insertion.rowsBefore + _insertion.count && rows->hiddenSectionCount() == 0
           && !rows->sectionsMoved() && rows->offset() == 0 && fixedSize(rows->sectionResizeMode(_insertion.first))
           && rows->sectionViewportPosition(_insertion.first) == _insertion.top
           && rows->sectionViewportPosition(last) + rows->sectionSize(last) == _insertion.top + _insertion.height;
}

void DKInsertedRows::holdTurn()
{
    if (!_turn.isActive())
        _turn.start(0, this);
}
