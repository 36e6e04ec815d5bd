#include "DKFrameStyle.h"

#include "DKPanePages.h"
#include "NKFieldWidgetsLog.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>

#include <cmath>

namespace {

// The style whose pictures depend on nothing but what their keys hold: its
// line-edit panel is the common style's, the base filled inside the frame's
// width and then a frame of its size, focus and colours; its spin and combo
// boxes are painted whole on a picture of their own and laid in one piece;
// its tab widget's pane is a fill and lines of the pane's size, shape and
// colours, painted without regard to what lies under it.
const char* const knownStyle = "QFusionStyle";

// What a complex control's key starts with, apart from a primitive's.
constexpr quint32 complexControlKey = 0x10000;

bool whole(qreal value)
{
    return value == std::floor(value);
}

// While it lives, the style's calls are those of a picture being painted.
class PaintingPicture
{
public:
    explicit PaintingPicture(bool& painting)
        : _painting(painting)
    {
        _painting = true;
    }
    ~PaintingPicture() { _painting = false; }
    PaintingPicture(const PaintingPicture&) = delete;
    PaintingPicture& operator=(const PaintingPicture&) = delete;

private:
    bool& _painting;
};

template<typename Option>
Option movedToOrigin(const Option& option)
{
    Option moved(option);
    moved.rect.moveTo(0, 0);
    return moved;
}

// The parts of a spin box that its picture shows besides its frame and
// controls: its buttons' symbols and the steps they take.
quint32 boxParts(const QStyleOptionSpinBox& spinBox)
{
    return quint32(spinBox.buttonSymbols) | quint32(spinBox.stepEnabled) << 8;
}

// Of a combo box: whether its text is edited.
quint32 boxParts(const QStyleOptionComboBox& comboBox)
{
    return quint32(comboBox.editable);
}

} // namespace

void DKFrameStyle::install()
{
    static QPointer<DKFrameStyle> installed;
    if (installed)
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->objectName());
    if (!base) {
        qCWarning(lcFieldWidgets) << "the application's style" << QApplication::style()->objectName()
                                  << "cannot be made again: its fields paint as ever";
        return;
    }
    installed = new DKFrameStyle(base);
    QApplication::setStyle(installed);
}

DKFrameStyle::DKFrameStyle(QStyle* base)
    : QProxyStyle(base)
{
    setObjectName(baseStyle()->objectName());
}

void DKFrameStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    auto* tabWidget = qobject_cast<QTabWidget*>(widget);
    if (tabWidget && servesPictures() && !tabWidget->findChild<DKPanePages*>(QString(), Qt::FindDirectChildrenOnly))
        new DKPanePages(tabWidget);
}

void DKFrameStyle::unpolish(QWidget* widget)
{
    if (qobject_cast<QTabWidget*>(widget))
        delete widget->findChild<DKPanePages*>(QString(), Qt::FindDirectChildrenOnly);
    QProxyStyle::unpolish(widget);
}

void DKFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && drawsPanelPicture(*frame, painter, widget))
            return;
    }
    if (element == PE_FrameTabWidget) {
        const auto* pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (pane && drawsPanePicture(*pane, painter, widget))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DKFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    const auto* spinBox = control == CC_SpinBox ? qstyleoption_cast<const QStyleOptionSpinBox*>(option) : nullptr;
    const auto* comboBox = control == CC_ComboBox ? qstyleoption_cast<const QStyleOptionComboBox*>(option) : nullptr;
    if ((spinBox && drawsBoxPicture(control, *spinBox, painter, widget))
        || (comboBox && drawsBoxPicture(control, *comboBox, painter, widget)))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A line edit's panel from its picture, where one serves.
bool DKFrameStyle::drawsPanelPicture(const QStyleOptionFrame& frame, QPainter* painter, const QWidget* widget) const
{
    const int ratio = framedPanel(frame) ? pictureRatio(frame, painter) : 0;
    KeyNumbers numbers{quint32(PE_PanelLineEdit), quint32(frame.lineWidth), quint32(frame.midLineWidth),
                       quint32(frame.features), quint32(frame.frameShape)};
    if (ratio == 0 || !keyedLook(frame, painter, ratio, numbers))
        return false;
    const QStyleOptionFrame moved = movedToOrigin(frame);
    drawPicture(numbers, frame.rect, ratio, painter, [&](QPainter* picture) {
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &moved, picture, widget);
    });
    return true;
}

// A tab widget's pane from its picture, where one serves. The picture
// holds a pixel around the pane too: at more device pixels a pixel than
// one, the lines of its frame stray over its edge. Where its tab bar and
// selected tab lie is kept from the pane's corner.
bool DKFrameStyle::drawsPanePicture(const QStyleOptionTabWidgetFrame& pane, QPainter* painter,
                                    const QWidget* widget) const
{
    const int ratio = pictureRatio(pane, painter);
    const QPoint margin(1, 1);
    QStyleOptionTabWidgetFrame moved(pane);
    moved.rect.moveTo(margin);
    const QPoint offset = pane.rect.topLeft() - margin;
    moved.tabBarRect.translate(-offset);
    moved.selectedTabRect.translate(-offset);
    KeyNumbers numbers{quint32(PE_FrameTabWidget), quint32(pane.lineWidth), quint32(pane.midLineWidth),
                       quint32(pane.shape)};
    for (const QSize& size : {pane.tabBarSize, pane.leftCornerWidgetSize, pane.rightCornerWidgetSize})
        numbers << quint32(size.width()) << quint32(size.height());
    for (const QRect& rect : {moved.tabBarRect, moved.selectedTabRect})
        numbers << quint32(rect.x()) << quint32(rect.y()) << quint32(rect.width()) << quint32(rect.height());
    if (ratio == 0 || !keyedLook(pane, painter, ratio, numbers)) {
        if (!_paintingPicture)
            DKPanePages::paneLaid(widget, QPixmap(), QRect());
        return false;
    }
    // Through the proxy, as the base style's own calls back are: a style
    // over this one sees the pane the base style paints on its picture.
    const QRect pictureRect(offset, pane.rect.size() + QSize(2, 2));
    const QPixmap picture = drawPicture(numbers, pictureRect, ratio, painter, [&](QPainter* picturePainter) {
        proxy()->drawPrimitive(PE_FrameTabWidget, &moved, picturePainter, widget);
    });
    DKPanePages::paneLaid(widget, picture, pictureRect);
    return true;
}

// A spin or combo box from its picture, where one serves.
template<typename Box>
bool DKFrameStyle::drawsBoxPicture(ComplexControl control, const Box& box, QPainter* painter,
                                   const QWidget* widget) const
{
    const int ratio = pictureRatio(box, painter);
    KeyNumbers numbers{complexControlKey + quint32(control), quint32(box.subControls), quint32(box.activeSubControls),
                       quint32(box.frame), boxParts(box)};
    if (ratio == 0 || !keyedLook(box, painter, ratio, numbers))
        return false;
    const Box moved = movedToOrigin(box);
    drawPicture(numbers, box.rect, ratio, painter, [&](QPainter* picture) {
        QProxyStyle::drawComplexControl(control, &moved, picture, widget);
    });
    return true;
}

bool DKFrameStyle::servesPictures() const
{
    if (_servesPictures < 0)
        _servesPictures = qstrcmp(baseStyle()->metaObject()->className(), knownStyle) == 0 ? 1 : 0;
    return _servesPictures == 1;
}

// The device pixels a pixel of the picture of the option takes across,
// where a picture serves: not while one is painted, of a size worth keeping,
// for a raster painter that paints whole device pixels as they are. 0 where
// none serves.
int DKFrameStyle::pictureRatio(const QStyleOption& option, const QPainter* painter) const
{
    if (_paintingPicture || option.rect.isEmpty() || !servesPictures())
        return 0;
    if (!painter->isActive() || painter->paintEngine()->type() != QPaintEngine::Raster
        || painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->brush().style() != Qt::NoBrush)
        return 0;
    const int ratio = wholeRatio(painter);
    const qint64 pixels = qint64(option.rect.width()) * option.rect.height() * ratio * ratio;
    return pixels <= largestPicture ? ratio : 0;
}

// The device pixels a pixel of the painter takes across, where its
// transform is at most a whole scale and a move by whole device pixels;
// 0 where it is anything else.
int DKFrameStyle::wholeRatio(const QPainter* painter)
{
    const QTransform& transform = painter->deviceTransform();
    const qreal ratio = transform.m11();
    if (transform.type() > QTransform::TxScale || transform.m22() != ratio || ratio < 1 || !whole(ratio))
        return 0;
    if (!whole(transform.dx()) || !whole(transform.dy()))
        return 0;
    return int(ratio);
}

// A panel with a frame over an opaque base: the picture's pixels inside the
// frame are the base's and what the frame painted over it, its outer pixels
// the frame's alone, so that the picture laid over what lies under the
// panel gives the pixels the style paints there (those the style's stroke
// blends twice, rounding each blend, by one in a channel at most).
bool DKFrameStyle::framedPanel(const QStyleOptionFrame& frame)
{
    const QBrush& base = frame.palette.brush(QPalette::Base);
    return frame.lineWidth > 0 && base.style() == Qt::SolidPattern && base.color().alpha() == 255;
}

// What every picture depends on, after the numbers of its key: its size and
// device pixels, state, direction, the font's resolution its arrows are
// sized by, the painter's hints and the colours of the palette, and which of
// its brushes are unset. False where a brush of the palette is more than a
// colour.
bool DKFrameStyle::keyedLook(const QStyleOption& option, const QPainter* painter, int ratio, KeyNumbers& numbers)
{
    numbers << quint32(option.rect.width()) << quint32(option.rect.height()) << quint32(ratio)
            << quint32(option.state) << quint32(option.direction) << quint32(option.fontMetrics.fontDpi() * 64)
            << quint32(painter->renderHints());
    quint32 unset = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& brush = option.palette.brush(QPalette::ColorRole(role));
        if (brush.style() == Qt::NoBrush)
            unset |= 1u << role;
        else if (brush.style() != Qt::SolidPattern)
            return false;
        numbers << brush.color().rgba();
    }
    numbers << unset;
    return true;
}

// The key's numbers, two characters each, after a name of the style's own.
QString DKFrameStyle::pictureKey(const KeyNumbers& numbers)
{
    const QLatin1String name("dk-frame-style:");
    QString key(name.size() + 2 * numbers.size(), Qt::Uninitialized);
    QChar* next = key.data();
    for (const char letter : name)
        *next++ = QLatin1Char(letter);
    for (const quint32 number : numbers) {
        *next++ = QChar(ushort(number >> 16));
        *next++ = QChar(ushort(number & 0xffff));
    }
    return key;
}

// Lays the picture the numbers key, painted first where it is not kept, and
// gives it back: `paint` paints on a transparent picture of the rectangle's
// size, with the painter's hints, what lies in the rectangle moved to the
// picture's origin.
template<typename Paint>
QPixmap DKFrameStyle::drawPicture(const KeyNumbers& numbers, const QRect& rect, int ratio, QPainter* painter,
                               Paint paint) const
{
    const QString key = pictureKey(numbers);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter picturePainter(&picture);
        picturePainter.setRenderHints(painter->renderHints());
        const PaintingPicture painting(_paintingPicture);
        paint(&picturePainter);
        picturePainter.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
    return picture;
}
