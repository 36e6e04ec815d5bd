#ifndef DKFRAMESTYLE_H
#define DKFRAMESTYLE_H

#include "DolvanQtPluginsGlobal.h"

#include <QProxyStyle>
#include <QVarLengthArray>

class QStyleOptionFrame;
class QStyleOptionTabWidgetFrame;

// The application's style: the style the application would paint with,
// except that the panel of a line edit with a frame, a spin box (date and
// time fields too), a combo box and the pane of a tab widget are drawn from
// a picture of them kept in the pixmap cache. The style strokes a line
// edit's rounded, antialiased frame anew on every paint; it keeps pictures
// of spin and combo boxes itself, but under its palette's key, which a style
// sheet's colours make anew on every paint; it fills and frames the whole
// pane of a tab widget under every field of its page that paints again.
// Each picture is the style's own, painted once for each size, state,
// parts, direction, painter hints and colours it depends on, so what the
// user sees stays what the style shows: the same pixels, but for the two
// pixels at each corner of a line edit where the style's stroke of the
// rounded corner meets the straight sides. The stroke blends those twice
// with what lies under the panel, the picture once, so they may differ by
// one in a colour channel.
//
// While a tab widget's pane is laid from its picture, its pages paint what
// the picture shows under them themselves (DKPanePages), so that a field
// painted again paints nothing of the tab widget and its parents.
//
// Pictures serve only the styles known to paint these as their keys tell
// (the line-edit panel the common style's, the base filled inside the frame
// and then the frame; spin and combo boxes from a picture of their own; the
// pane a fill and lines of its rectangle, each pixel the same whatever
// region of it a paint lets show), with plain colours (an opaque base for a
// panel), on a raster painter that paints whole device pixels unaltered;
// everything else the style paints as ever.
class DOLVAN_QTPLUGINS_EXPORT DKFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The most device pixels a picture is kept of; larger ones are painted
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

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // A tab widget's pages paint the pane under them themselves
    // (DKPanePages) while the pane is laid from its picture.
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    using KeyNumbers = QVarLengthArray<quint32, 64>;

    bool servesPictures() const;
    int pictureRatio(const QStyleOption& option, const QPainter* painter) const;
    static int wholeRatio(const QPainter* painter);
    static bool framedPanel(const QStyleOptionFrame& frame);
    static bool keyedLook(const QStyleOption& option, const QPainter* painter, int ratio, KeyNumbers& numbers);
    static QString pictureKey(const KeyNumbers& numbers);
    bool drawsPanelPicture(const QStyleOptionFrame& frame, QPainter* painter, const QWidget* widget) const;
    bool drawsPanePicture(const QStyleOptionTabWidgetFrame& pane, QPainter* painter, const QWidget* widget) const;
    template<typename Box>
    bool drawsBoxPicture(ComplexControl control, const Box& box, QPainter* painter, const QWidget* widget) const;
    template<typename Paint>
    QPixmap drawPicture(const KeyNumbers& numbers, const QRect& rect, int ratio, QPainter* painter, Paint paint) const;

    mutable int _servesPictures = -1;
    // While a picture is painted, the base style's own calls back (the
    // frame inside the panel) are painted as the base style paints them.
    mutable bool _paintingPicture = false;
};

#endif // DKFRAMESTYLE_H
