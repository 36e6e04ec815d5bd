#ifndef DKCELLCLIP_H
#define DKCELLCLIP_H

#include "DolvanQtPluginsGlobal.h"

#include <QRect>

class QPainter;

// A painter's clip to one rectangle of a paint's region, over the cells
// (or grid lines) lying wholly inside it. The raster painter clips every
// draw against a region of several rectangles span by span, against one
// rectangle at once; a grid painting its cells through such a region clips
// each cell so to the rectangle that holds it. The grid style's cells,
// which paint nothing past themselves, then paint under that clip as under
// none (holds).
class DOLVAN_QTPLUGINS_EXPORT DKCellClip
{
public:
    explicit DKCellClip(QPainter& painter);
    ~DKCellClip();
    DKCellClip(const DKCellClip&) = delete;
    DKCellClip& operator=(const DKCellClip&) = delete;

    // Clips the painter to the rectangle, unless it clips to it already.
    void clipTo(const QRect& rect);
    // Lifts the painter's clip, if this clip set one.
    void unclip();

    // Whether the painter's clip, if it has one, is a clip of these to a
    // rectangle holding the cell.
    static bool holds(const QPainter& painter, const QRect& cell);

private:
    QPainter& m_painter;
    QRect m_rect;
};

#endif // DKCELLCLIP_H
