#ifndef DKFRAMESTYLE_H
#define DKFRAMESTYLE_H

#include "DolvanQtPluginsGlobal.h"

#include <QProxyStyle>

class QStyleOptionFrame;

// The application's style: the style the application would paint with,
// except that the panel of a line edit with a frame is drawn from a picture
// of it kept in the pixmap cache, where the style would stroke its rounded,
// antialiased frame anew on every paint. The picture is the style's own,
// painted once for each size, state, frame, direction and colours it
// depends on, so what the user sees stays what the style shows: the same
// pixels, but for the two pixels at each corner where the style's stroke of
// the rounded corner meets the straight sides. The stroke blends those twice
// with what lies under the panel, and the picture once, so they may differ
// by one in a colour channel.
//
// Pictures serve only the styles known to paint the panel as the common
// style does (the base filled inside the frame, then a frame that depends on
// the size, the focus and the palette's window and highlight colours alone),
// with opaque solid colours, on a raster painter that paints whole device
// pixels unaltered; everything else the style paints as ever.
class DOLVAN_QTPLUGINS_EXPORT DKFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The most device pixels a picture is kept of; larger panels are painted
    // each time.
    static constexpr int largestPicture = 256 * 1024;

    // Makes the application paint with a frame style over the style it
    // paints with now, unless it does already. Set up before the
    // application's style sheet: a style sheet's style hands what it does
    // not draw itself to the style it was set over.
    static void install();

    // Paints as `base` does (this style owns it), or as the application's
    // desktop style where it is none.
    explicit DKFrameStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    bool servesPanels() const;
    bool drawsFromPicture(const QStyleOptionFrame& frame, const QPainter* painter) const;
    void drawPicture(const QStyleOptionFrame& frame, QPainter* painter, const QWidget* widget) const;
    QPixmap paintedPicture(const QStyleOptionFrame& frame, const QPainter* painter, int ratio,
                           const QWidget* widget) const;
    static QString pictureKey(const QStyleOptionFrame& frame, const QPainter* painter, int ratio);
    static int wholeRatio(const QPainter* painter);

    mutable int _servesPanels = -1;
    // While a picture is painted, the base style's own calls back (the
    // frame inside the panel) are painted as the base style paints them.
    mutable bool _paintingPicture = false;
};

#endif // DKFRAMESTYLE_H
