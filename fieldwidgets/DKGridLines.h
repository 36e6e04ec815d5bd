#ifndef DKGRIDLINES_H
#define DKGRIDLINES_H

#include "DolvanQtPluginsGlobal.h"

#include <QColor>
#include <QRegion>
#include <QVector>

class DKCellClip;
class QImage;
class QTableView;

// The lines of a table view's grid over one paint of it. Qt's table view
// strokes each line with a cosmetic pen, pixel by pixel, where a solid,
// opaque line of one pixel is a rectangle filled at once. While such a
// paint lasts the view's style answers the view, asking for the colour of
// its lines, a transparent one (through lineColour), so that the view
// paints its cells as ever and strokes nothing; the lines are then filled
// in over the same dirty rectangles, in the colour the style had. Where the
// view's lines are not so simple (dashed, in a colour not opaque, cells
// spanning others, hidden lines walked for alternating colours, right to
// left) or a style sheet gives their colour, the view draws them as ever.
class DOLVAN_QTPLUGINS_EXPORT DKGridLines
{
public:
    // The lines of a paint of the view over the region, about to begin.
    DKGridLines(const QTableView& view, const QRegion& region);
    ~DKGridLines();
    DKGridLines(const DKGridLines&) = delete;
    DKGridLines& operator=(const DKGridLines&) = delete;

    // The colour of lines the style answers the widget, given the colour
    // it would answer: transparent while the widget paints with its lines
    // to be filled in.
    static int lineColour(const QWidget* widget, int colour);

    // Whether the lines of this paint are to be filled in, if the style
    // lets them.
    bool fillable() const { return _taking; }
    // Whether the style let them, answering the view the colour of its
    // lines (a style sheet's colour is its own).
    bool coloured() const { return _colour.isValid(); }

    // Fills the lines in, once the view has painted its cells, if the
    // style let them be filled.
    void fill() const;

    // A dirty rectangle of a paint, cut to the grid as the table view cuts
    // it, and the visual sections it meets; none (top -1) when it meets no
    // cell.
    struct Area
    {
        QRect rect;
        int top = -1;
        int bottom = -1;
        int left = -1;
        int right = -1;
    };
    static Area areaOf(const QTableView& view, const QRect& dirty);

    // Each dirty rectangle of the region and its area, found once for the
    // paint where its lines are to be filled in (fillable).
    struct DirtyArea
    {
        QRect dirty;
        Area area;
    };
    const QVector<DirtyArea>& areas() const { return _areas; }

    // How many lines the grids' paints have filled in so far; a line the
    // region of a paint does not meet is not filled.
    static int linesFilled();

private:
    bool fills();
    bool spansIn(const Area& area) const;
    void fillArea(QPainter& painter, const Area& area, DKCellClip* clip) const;
    void fillLine(QPainter& painter, const QRect& line, Qt::Orientation orientation, QImage& stroke,
                  const QRect& area, DKCellClip* clip) const;

    const QTableView& _view;
    const QRegion _region;
    QVector<DirtyArea> _areas;
    // The colour the style had, taken while the paint lasts.
    mutable QColor _colour;
    const DKGridLines* _outer = nullptr;
    bool _taking = false;
};

#endif // DKGRIDLINES_H
