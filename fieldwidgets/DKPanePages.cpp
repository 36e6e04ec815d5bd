#include "DKPanePages.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cstring>

DKPanePages::DKPanePages(QTabWidget* tabWidget)
    : QObject(tabWidget)
    , _tabWidget(tabWidget)
    , _stack(tabWidget->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"),
                                                   Qt::FindDirectChildrenOnly))
{
}

DKPanePages::~DKPanePages()
{
    unserve();
}

void DKPanePages::paneLaid(const QWidget* widget, const QPixmap& picture, const QRect& pictureRect)
{
    if (DKPanePages* pages = of(widget))
        pages->laid(picture, pictureRect);
}

DKPanePages* DKPanePages::of(const QWidget* widget)
{
    if (!qobject_cast<const QTabWidget*>(widget))
        return nullptr;
    return widget->findChild<DKPanePages*>(QString(), Qt::FindDirectChildrenOnly);
}

// The pane is laid at every paint of the tab widget, before its pages paint
// in the same round: a page paints what the pane last showed.
void DKPanePages::laid(const QPixmap& picture, const QRect& pictureRect)
{
    if (!_stack)
        return;
    const QRect area = _stack->geometry();
    if (picture.isNull()) {
        _picture = QPixmap();
        _opaque = false;
    } else if (picture.cacheKey() != _picture.cacheKey() || pictureRect != _pictureRect || area != _readArea) {
        _picture = picture;
        _pictureRect = pictureRect;
        _readArea = area;
        readPicture(area);
    }
    serve(_opaque);
}

// Whether the picture is opaque over the stacked widget's area, and of one
// colour there.
void DKPanePages::readPicture(const QRect& area)
{
    _opaque = false;
    _oneColour = false;
    if (area.isEmpty() || !_pictureRect.contains(area))
        return;
    const int ratio = qRound(_picture.devicePixelRatio());
    const QImage image = _picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect pixels((area.topLeft() - _pictureRect.topLeft()) * ratio, area.size() * ratio);
    if (!image.rect().contains(pixels))
        return;
    const auto line = [&](int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(pixels.top() + y)) + pixels.left();
    };
    const auto opaqueLine = [&](const QRgb* pixel) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(pixel[x]) != 255)
                return false;
        }
        return true;
    };
    const QRgb* first = line(0);
    if (!opaqueLine(first))
        return;
    bool oneColour = std::count(first, first + pixels.width(), first[0]) == pixels.width();
    const size_t lineBytes = size_t(pixels.width()) * sizeof(QRgb);
    for (int y = 1; y < pixels.height(); ++y) {
        const QRgb* next = line(y);
        if (std::memcmp(next, first, lineBytes) == 0)
            continue;
        if (!opaqueLine(next))
            return;
        oneColour = false;
    }
    _opaque = true;
    _oneColour = oneColour;
    _colour = first[0];
}

bool DKPanePages::coversPages(const QRect& area) const
{
    return _stack->frameShape() == QFrame::NoFrame && !_stack->autoFillBackground()
        && !_stack->testAttribute(Qt::WA_StyledBackground) && area == _stack->geometry();
}

// A page paints no background of its own, and no one else made it opaque.
bool DKPanePages::servable(const QWidget* page) const
{
    if (page->autoFillBackground() || page->testAttribute(Qt::WA_StyledBackground))
        return false;
    return _pages.contains(const_cast<QWidget*>(page)) || !page->testAttribute(Qt::WA_OpaquePaintEvent);
}

void DKPanePages::serve(bool opaque)
{
    const bool covered = opaque && coversPages(_readArea);
    QList<QPointer<QWidget>> served;
    for (int index = 0; index < _stack->count(); ++index) {
        QWidget* page = _stack->widget(index);
        if (!servable(page))
            continue;
        if (!_pages.contains(page))
            page->installEventFilter(this);
        served << page;
        const bool pageOpaque = covered && QRect(QPoint(), _readArea.size()).contains(page->geometry());
        if (page->testAttribute(Qt::WA_OpaquePaintEvent) == pageOpaque)
            continue;
        page->setAttribute(Qt::WA_OpaquePaintEvent, pageOpaque);
        // What a page painted while opaque the tab widget paints again.
        if (!pageOpaque)
            page->update();
    }
    for (const QPointer<QWidget>& page : qAsConst(_pages)) {
        if (page && !served.contains(page)) {
            page->removeEventFilter(this);
            if (page->testAttribute(Qt::WA_OpaquePaintEvent)) {
                page->setAttribute(Qt::WA_OpaquePaintEvent, false);
                page->update();
            }
        }
    }
    _pages = served;
}

void DKPanePages::unserve()
{
    _opaque = false;
    for (const QPointer<QWidget>& page : qAsConst(_pages)) {
        if (!page)
            continue;
        page->removeEventFilter(this);
        if (page->testAttribute(Qt::WA_OpaquePaintEvent)) {
            page->setAttribute(Qt::WA_OpaquePaintEvent, false);
            page->update();
        }
    }
    _pages.clear();
}

bool DKPanePages::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        auto* page = static_cast<QWidget*>(watched);
        if (!page->testAttribute(Qt::WA_OpaquePaintEvent))
            break;
        if (servable(page) && _stack && page->parentWidget() == _stack)
            paintPage(page, static_cast<QPaintEvent*>(event));
        else
            serve(_opaque);
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        if (_stack)
            serve(_opaque);
        break;
    default:
        break;
    }
    return false;
}

// What the pane shows under the page, before the page paints itself.
void DKPanePages::paintPage(QWidget* page, QPaintEvent* event) const
{
    QPainter painter(page);
    if (_oneColour) {
        painter.fillRect(event->rect(), QColor::fromRgba(_colour));
        return;
    }
    painter.drawPixmap(_pictureRect.topLeft() - _readArea.topLeft() - page->pos(), _picture);
}
