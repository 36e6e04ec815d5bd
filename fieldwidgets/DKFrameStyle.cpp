#include "DKFrameStyle.h"

#include "NKFieldWidgetsLog.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <cmath>
#include <iterator>

namespace {

// The styles whose line-edit panel is the common style's, the base filled
// inside the frame's width and then the frame, whose frame depends on its
// size, its focus and the palette's window and highlight colours alone.
const char* const panelStyles[] = {"QFusionStyle"};

bool whole(qreal value)
{
    return value == std::floor(value);
}

// A number of a picture's key as two characters of it.
void appendKeyNumber(QString& key, quint32 number)
{
    key.append(QChar(ushort(number >> 16)));
    key.append(QChar(ushort(number & 0xffff)));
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

} // namespace

void DKFrameStyle::install()
{
    static QPointer<DKFrameStyle> installed;
    if (installed)
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->objectName());
    if (!base) {
        qCWarning(lcFieldWidgets) << "the application's style" << QApplication::style()->objectName()
                                  << "cannot be made again: its line edits paint as ever";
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

void DKFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && drawsFromPicture(*frame, painter)) {
            drawPicture(*frame, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool DKFrameStyle::servesPanels() const
{
    if (_servesPanels < 0) {
        const char* name = baseStyle()->metaObject()->className();
        _servesPanels = 0;
        for (const char* known : panelStyles) {
            if (qstrcmp(name, known) == 0)
                _servesPanels = 1;
        }
    }
    return _servesPanels == 1;
}

// A panel with a frame, of a size worth keeping, in opaque solid base and
// solid window and highlight colours, painted by a raster painter that
// paints whole device pixels as they are: the picture's pixels inside the
// frame are the base's and what the frame painted over it, its outer pixels
// the frame's alone, so that the picture laid over what lies under the
// panel gives the pixels the style paints there (those the style's stroke
// blends twice, rounding each blend, by one in a channel at most).
bool DKFrameStyle::drawsFromPicture(const QStyleOptionFrame& frame, const QPainter* painter) const
{
    if (_paintingPicture || frame.lineWidth <= 0 || frame.rect.isEmpty() || !servesPanels())
        return false;
    if (!painter->isActive() || painter->paintEngine()->type() != QPaintEngine::Raster
        || painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->brush().style() != Qt::NoBrush)
        return false;
    const QPalette& palette = frame.palette;
    const QBrush& base = palette.brush(QPalette::Base);
    if (base.style() != Qt::SolidPattern || base.color().alpha() != 255
        || palette.brush(QPalette::Window).style() != Qt::SolidPattern
        || palette.brush(QPalette::Highlight).style() != Qt::SolidPattern)
        return false;
    const qint64 ratio = wholeRatio(painter);
    return ratio > 0 && qint64(frame.rect.width()) * frame.rect.height() * ratio * ratio <= largestPicture;
}

void DKFrameStyle::drawPicture(const QStyleOptionFrame& frame, QPainter* painter, const QWidget* widget) const
{
    const int ratio = wholeRatio(painter);
    const QString key = pictureKey(frame, painter, ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = paintedPicture(frame, painter, ratio, widget);
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame.rect.topLeft(), picture);
}

// The panel as the base style paints it on a transparent picture, with the
// painter's hints.
QPixmap DKFrameStyle::paintedPicture(const QStyleOptionFrame& frame, const QPainter* painter, int ratio,
                                     const QWidget* widget) const
{
    QPixmap picture(frame.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QStyleOptionFrame atOrigin(frame);
    atOrigin.rect.moveTo(0, 0);
    QPainter picturePainter(&picture);
    picturePainter.setRenderHints(painter->renderHints());
    const PaintingPicture painting(_paintingPicture);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &picturePainter, widget);
    return picture;
}

// Everything the panel's picture depends on: its size and device pixels,
// state, frame, direction, the painter's hints and the colours of the base,
// the window (the frame's outline) and the highlight (the focus frame).
QString DKFrameStyle::pictureKey(const QStyleOptionFrame& frame, const QPainter* painter, int ratio)
{
    const QPalette& palette = frame.palette;
    const quint32 numbers[] = {quint32(frame.rect.width()),
                               quint32(frame.rect.height()),
                               quint32(ratio),
                               quint32(frame.state),
                               quint32(frame.lineWidth),
                               quint32(frame.midLineWidth),
                               quint32(frame.features),
                               quint32(frame.frameShape),
                               quint32(frame.direction),
                               quint32(painter->renderHints()),
                               palette.color(QPalette::Base).rgba(),
                               palette.color(QPalette::Window).rgba(),
                               palette.color(QPalette::Highlight).rgba()};
    QString key = QStringLiteral("dk-lineedit-panel:");
    key.reserve(key.size() + 2 * int(std::size(numbers)));
    for (const quint32 number : numbers)
        appendKeyNumber(key, number);
    return key;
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
