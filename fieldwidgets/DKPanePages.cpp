/*
 * Lets the pages of a tab widget, and line edits on them, count as opaque by painting the pane's
 * picture under them first, so that Qt need not paint what lies beneath. Each time the pane is
 * laid, the picture is read again if it or its place changed, then the pages are marked opaque or
 * not, and after them their line edits. An event filter on those widgets fills in the background
 * ahead of their own painting and judges them again as they move, change parent or gain children.
 * The opaque attribute and the filter must go together: an opaque widget that nobody fills would
 * show stale pixels.
 */
#include "DKPanePages.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cstring>

// The stack is found by the object name Qt gives it inside a tab widget; if none is found, laid
// does nothing.
DKPanePages::DKPanePages(QTabWidget* tabWidget)
    : QObject(tabWidget)
    , _stack(tabWidget->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"),
                                                   Qt::FindDirectChildrenOnly))
{
}

DKPanePages::~DKPanePages()
{
    // The pages can outlive this object, and once it is gone nothing would fill the background of
    // those still marked opaque.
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
    // Direct children only, so that the object of a tab widget nested in a page is not taken for
    // this one's.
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
        // With no picture the serve below takes the opaque attribute back.
        _opaque = false;
    } else if (picture.cacheKey() != _picture.cacheKey() || pictureRect != _pictureRect || area != _readArea) {
        // Turning a pixmap into an image is costly and this runs at every paint, so the pixels are
        // read only when the picture, its place or the stack's area changed.
        _picture = picture;
        _pictureRect = pictureRect;
        _readArea = area;
        readPicture(area);
    }
    // Needed for an unchanged picture too, since pages or their fields may have come, gone or
    // changed since.
    serve(_opaque);
}

// Whether the picture is opaque over the stacked widget's area, and of one
// colour there.
void DKPanePages::readPicture(const QRect& area)
{
    // Cleared first, so that each early return below leaves the pages not opaque.
    _opaque = false;
    _oneColour = false;
    if (area.isEmpty() || !_pictureRect.contains(area))
        return;
    const int ratio = qRound(_picture.devicePixelRatio());
    const QImage image = _picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The area in the picture's own device pixels: at ratio 2, a picture at (0, 28) and a 100 x 50
    // area at (2, 30) give 200 x 100 pixels from (4, 4).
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
        // A line equal to the first is as opaque as that one and needs no look at its pixels. One
        // that differs rules out a single colour, even if it is uniform itself.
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
    // The stack must paint nothing between pane and pages, and must still lie where the picture
    // was read.
    return _stack->frameShape() == QFrame::NoFrame && !_stack->autoFillBackground()
        && !_stack->testAttribute(Qt::WA_StyledBackground) && area == _stack->geometry();
}

// A page paints no background of its own, and no one else made it opaque.
bool DKPanePages::servable(const QWidget* page) const
{
    if (page->autoFillBackground() || page->testAttribute(Qt::WA_StyledBackground))
        return false;
    // A page already in _pages may have the attribute from here, so it does not count against it.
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
        // Pages are placed from the stack's corner: in a 200 x 100 stack, a page of that size at
        // (0, 0) fits, while one at (0, 10) reaches past the area read and stays unopaque.
        const bool pageOpaque = covered && QRect(QPoint(), _readArea.size()).contains(page->geometry());
        // Without this skip a page that is not opaque would ask for an update at every paint, and
        // so keep the painting going.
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
    // Replaced only now, because servable and the filter check above need the former list, while
    // serveFields needs the new one.
    _pages = served;
    serveFields();
}

// The line edits of the opaque pages of one colour that lie on nothing but
// their page, and the widgets laid with them.
void DKPanePages::serveFields()
{
    QList<QPointer<QWidget>> fields;
    QList<QPointer<QWidget>> siblings;
    for (const QPointer<QWidget>& page : qAsConst(_pages)) {
        // A page of a derived class may paint something of its own under a field, which the
        // field's one-colour fill would hide.
        if (!_oneColour || !page || !page->testAttribute(Qt::WA_OpaquePaintEvent)
            || page->metaObject() != &QWidget::staticMetaObject)
            continue;
        for (QObject* child : page->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow())
                continue;
            // Siblings are watched as well, since one that moves can come to lie under a field.
            if (!_fields.contains(widget) && !_siblings.contains(widget))
                widget->installEventFilter(this);
            (servableField(widget) ? fields : siblings) << widget;
        }
    }
    for (const QPointer<QWidget>& field : qAsConst(fields))
        setFieldOpaque(field, true);
    for (const QList<QPointer<QWidget>>* watched : {&_fields, &_siblings}) {
        for (const QPointer<QWidget>& widget : *watched) {
            if (!widget || fields.contains(widget) || siblings.contains(widget))
                continue;
            widget->removeEventFilter(this);
            setFieldOpaque(widget, false);
        }
    }
    for (const QPointer<QWidget>& sibling : qAsConst(siblings))
        setFieldOpaque(sibling, false);
    // The lists change last: setFieldOpaque takes the attribute back only from widgets still in
    // _fields.
    _fields = fields;
    _siblings = siblings;
}

// A line edit that paints no background of its own, over no widget laid
// before it on its page.
bool DKPanePages::servableField(const QWidget* field) const
{
    if (!qobject_cast<const QLineEdit*>(field) || field->autoFillBackground()
        || field->testAttribute(Qt::WA_StyledBackground) || !field->mask().isEmpty()
        || (!_fields.contains(const_cast<QWidget*>(field)) && field->testAttribute(Qt::WA_OpaquePaintEvent)))
        return false;
    const QRect area = field->geometry();
    for (const QObject* child : field->parent()->children()) {
        // Children are listed from the bottom up, so those after the field lie over it and do not
        // matter.
        if (child == field)
            return true;
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden() && widget->geometry().intersects(area))
            return false;
    }
    return true;
}

void DKPanePages::setFieldOpaque(QWidget* field, bool opaque)
{
    if (!field || field->testAttribute(Qt::WA_OpaquePaintEvent) == opaque)
        return;
    // An opaque attribute that was not set here is left alone.
    if (!opaque && !_fields.contains(field))
        return;
    field->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // What a field painted under it while opaque its page paints again.
    if (!opaque)
        field->update();
}

// A widget of a page moved, sized, shown, hidden or raised: a line edit
// laid after it that it now lies under paints as ever.
void DKPanePages::siblingMoved(const QWidget* sibling)
{
    const QObjectList& children = sibling->parent()->children();
    const int place = children.indexOf(const_cast<QWidget*>(sibling));
    for (int index = 0; index < _fields.size(); ++index) {
        QWidget* field = _fields.at(index);
        if (!field || field->parent() != sibling->parent())
            continue;
        // A field that itself changed is judged in full. For another widget only fields above it
        // count: one at place 1 affects an overlapped field at place 3, not one at place 0.
        const bool under = field == sibling ? !servableField(field)
                                             : !sibling->isHidden() && sibling->geometry().intersects(field->geometry())
                                                   && children.indexOf(field) > place;
        if (!under)
            continue;
        // Must come before the removal, or setFieldOpaque would ignore the field. It stays watched
        // as a sibling, and a later serveFields can take it up again.
        setFieldOpaque(field, false);
        _fields.removeAt(index--);
        _siblings << field;
    }
}

void DKPanePages::unserve()
{
    _opaque = false;
    _oneColour = false;
    // With _oneColour false no field qualifies, so this releases all fields and siblings.
    serveFields();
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
    auto* widget = static_cast<QWidget*>(watched);
    const bool page = widget->parentWidget() == _stack;
    switch (event->type()) {
    case QEvent::Paint:
        // Under a widget that is not opaque Qt has already painted the background.
        if (!widget->testAttribute(Qt::WA_OpaquePaintEvent))
            break;
        if (!page) {
            if (_fields.contains(widget) && _oneColour)
                QPainter(widget).fillRect(static_cast<QPaintEvent*>(event)->rect(), QColor::fromRgba(_colour));
        } else if (servable(widget)) {
            paintPage(widget, static_cast<QPaintEvent*>(event));
        } else {
            // The page has come to paint its own background since it was served, so it is
            // released.
            serve(_opaque);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (!page)
            siblingMoved(widget);
        else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            serve(_opaque);
        break;
    case QEvent::ParentChange:
        serve(_opaque);
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // A child just added may still be under construction and not yet known as a line edit; it
        // then counts as a sibling until the fields are next served.
        if (page)
            serveFields();
        break;
    default:
        break;
    }
    // The event goes on to the widget, which paints itself over the fill.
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
    // The picture's corner in page coordinates: a picture at (0, 28), a stack at (2, 30) and a
    // page at (0, 0) give (-2, -2).
    painter.drawPixmap(_pictureRect.topLeft() - _readArea.topLeft() - page->pos(), _picture);
}
