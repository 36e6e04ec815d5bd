#include "DKGridLines.h"

#include "DKCellClip.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QVector>

namespace {

// The lines of the paint under way, that the style is asked about.
const DKGridLines* painting = nullptr;

// The lines the grids' paints filled in.
int filledLines = 0;

// A line as the table view's pen strokes it where it starts, along its
// length: its pattern starts anew with each line.
struct Stroke
{
    Qt::Orientation orientation;
    int length;
    QRgb colour;
    Qt::PenStyle style;
    QImage image;
};

// How many strokes are kept: a paint's lines are of one length across and
// one down, and the lengths follow the dirty rectangles.
constexpr int keptStrokes = 8;

// The stroke the view's pen draws of a line of the length, from its start,
// on a transparent picture: its pixels of the opaque colour replace what is
// under them, as the pen's do.
const QImage& strokeOf(Qt::Orientation orientation, int length, const QColor& colour, Qt::PenStyle style)
{
    static QVector<Stroke> strokes;
    static int oldest = 0;
    for (const Stroke& stroke : qAsConst(strokes)) {
        if (stroke.orientation == orientation && stroke.length == length && stroke.colour == colour.rgba()
            && stroke.style == style)
            return stroke.image;
    }
    const bool across = orientation == Qt::Horizontal;
    QImage image(across ? length : 1, across ? 1 : length, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(colour, 0, style));
    painter.drawLine(0, 0, across ? length - 1 : 0, across ? 0 : length - 1);
    painter.end();
    const Stroke stroke{orientation, length, colour.rgba(), style, image};
    if (strokes.size() < keptStrokes) {
        strokes.append(stroke);
        return strokes.last().image;
    }
    const int place = oldest;
    oldest = (oldest + 1) % keptStrokes;
    strokes[place] = stroke;
    return strokes[place].image;
}

} // namespace

DKGridLines::DKGridLines(const QTableView& view, const QRegion& region)
    : _view(view)
    , _region(region)
    , _outer(painting)
{
    if (fills()) {
        _taking = true;
        painting = this;
    }
}

DKGridLines::~DKGridLines()
{
    if (_taking)
        painting = _outer;
}

int DKGridLines::lineColour(const QWidget* widget, int colour)
{
    if (!painting || !painting->_taking || widget != &painting->_view || qAlpha(QRgb(colour)) != 255)
        return colour;
    painting->_colour = QColor::fromRgba(QRgb(colour));
    return int(qRgba(0, 0, 0, 0));
}

// A grid the table view paints with lines of a pattern of Qt's between the
// cells, left to right, where each dirty rectangle's lines are those of the
// sections it meets; its paint draws nothing when its headers have no
// sections or it has no delegate. The areas of the dirty rectangles are
// kept for the paint.
bool DKGridLines::fills()
{
    const QHeaderView* rows = _view.verticalHeader();
    const QHeaderView* columns = _view.horizontalHeader();
    if (!_view.showGrid() || _view.gridStyle() == Qt::NoPen || _view.gridStyle() == Qt::CustomDashLine
        || _view.isRightToLeft() || !_view.model()
        || !_view.itemDelegate() || rows->count() == 0 || columns->count() == 0)
        return false;
    if (_view.alternatingRowColors() && rows->sectionsHidden())
        return false;
    _areas.reserve(_region.rectCount());
    for (const QRect& dirty : _region) {
        const Area area = areaOf(_view, dirty);
        if (spansIn(area)) {
            _areas.clear();
            return false;
        }
        _areas.append({dirty, area});
    }
    return true;
}

bool DKGridLines::spansIn(const Area& area) const
{
    if (area.top < 0)
        return false;
    const QHeaderView* rows = _view.verticalHeader();
    const QHeaderView* columns = _view.horizontalHeader();
    for (int visualRow = area.top; visualRow <= area.bottom; ++visualRow) {
        const int row = rows->logicalIndex(visualRow);
        for (int visualColumn = area.left; visualColumn <= area.right; ++visualColumn) {
            const int column = columns->logicalIndex(visualColumn);
            if (_view.rowSpan(row, column) != 1 || _view.columnSpan(row, column) != 1)
                return true;
        }
    }
    return false;
}

// The dirty rectangle cut to the grid's sections, as the table view cuts it.
DKGridLines::Area DKGridLines::areaOf(const QTableView& view, const QRect& dirty)
{
    const QHeaderView* rows = view.verticalHeader();
    const QHeaderView* columns = view.horizontalHeader();
    Area area;
    area.rect = dirty;
    area.rect.setBottom(qMin(dirty.bottom(), rows->length() - rows->offset() - 1));
    area.rect.setRight(qMin(dirty.right(), columns->length() - columns->offset() - 1));
    if (!area.rect.isValid())
        return Area();
    area.left = columns->visualIndexAt(area.rect.left());
    area.right = columns->visualIndexAt(area.rect.right());
    if (area.left == -1)
        area.left = 0;
    if (area.right == -1)
        area.right = columns->count() - 1;
    area.bottom = rows->visualIndexAt(area.rect.bottom());
    if (area.bottom == -1)
        area.bottom = rows->count() - 1;
    area.top = rows->visualIndexAt(area.rect.top());
    if (area.top == -1 || area.top > area.bottom)
        return Area();
    while (area.bottom > area.top && rows->isSectionHidden(rows->logicalIndex(area.bottom)))
        --area.bottom;
    return area;
}

void DKGridLines::fill() const
{
    if (!_taking || !_colour.isValid())
        return;
    QPainter painter(_view.viewport());
    // Through a region of several rectangles, a line lying wholly in its
    // area is filled clipped to the area (as cells are).
    DKCellClip clip(painter);
    for (const DirtyArea& dirty : _areas) {
        if (dirty.area.top >= 0)
            fillArea(painter, dirty.area, _areas.size() > 1 ? &clip : nullptr);
    }
}

// The line under each line of cells, across the rectangle, and the line
// right of each column, down it.
void DKGridLines::fillArea(QPainter& painter, const Area& area, DKCellClip* clip) const
{
    const QHeaderView* rows = _view.verticalHeader();
    const QHeaderView* columns = _view.horizontalHeader();
    QImage across;
    for (int visual = area.top; visual <= area.bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row))
            continue;
        const int y = _view.rowViewportPosition(row) + _view.rowHeight(row) - 1;
        fillLine(painter, QRect(QPoint(area.rect.left(), y), QPoint(area.rect.right(), y)), Qt::Horizontal, across,
                 area.rect, clip);
    }
    QImage down;
    for (int visual = area.left; visual <= area.right; ++visual) {
        const int column = columns->logicalIndex(visual);
        if (columns->isSectionHidden(column))
            continue;
        const int x = _view.columnViewportPosition(column) + _view.columnWidth(column) - 1;
        fillLine(painter, QRect(QPoint(x, area.rect.top()), QPoint(x, area.rect.bottom())), Qt::Vertical, down,
                 area.rect, clip);
    }
}

// A line of an area that the paint's region meets (the region clips a line
// it does not meet whole): a solid one filled, another drawn from the
// stroke of the area's lines of its orientation, made for the first. Given
// a clip, a line inside the area is filled clipped to it, another not.
void DKGridLines::fillLine(QPainter& painter, const QRect& line, Qt::Orientation orientation, QImage& stroke,
                           const QRect& area, DKCellClip* clip) const
{
    if (!_region.intersects(line))
        return;
    if (clip && area.contains(line))
        clip->clipTo(area);
    else if (clip)
        clip->unclip();
    ++filledLines;
    const Qt::PenStyle style = _view.gridStyle();
    if (style == Qt::SolidLine) {
        painter.fillRect(line, _colour);
        return;
    }
    if (stroke.isNull())
        stroke = strokeOf(orientation, orientation == Qt::Horizontal ? line.width() : line.height(), _colour, style);
    painter.drawImage(line.topLeft(), stroke);
}

int DKGridLines::linesFilled()
{
    return filledLines;
}
