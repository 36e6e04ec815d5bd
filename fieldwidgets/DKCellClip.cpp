#include "DKCellClip.h"

#include <QPainter>

namespace {

// The painter clipped now by a cell clip, and to what. Cells are painted on
// the GUI thread alone.
struct KnownClip
{
    const QPainter* painter = nullptr;
    QRect rect;
};

KnownClip knownClip;

} // namespace

DKCellClip::DKCellClip(QPainter& painter)
    : m_painter(painter)
{
}

DKCellClip::~DKCellClip()
{
    unclip();
}

void DKCellClip::clipTo(const QRect& rect)
{
    if (!m_rect.isNull() && m_rect == rect)
        return;
    m_painter.setClipRect(rect);
    m_rect = rect;
    knownClip = {&m_painter, rect};
}

void DKCellClip::unclip()
{
    if (m_rect.isNull())
        return;
    m_painter.setClipping(false);
    m_rect = QRect();
    if (knownClip.painter == &m_painter)
        knownClip = KnownClip();
}

// The painter's clip is checked to be still the one known (a clip set
// since, inside a style, narrows its bounds).
bool DKCellClip::holds(const QPainter& painter, const QRect& cell)
{
    if (!painter.hasClipping())
        return true;
    return knownClip.painter == &painter && knownClip.rect.contains(cell)
           && painter.clipBoundingRect() == QRectF(knownClip.rect);
}
