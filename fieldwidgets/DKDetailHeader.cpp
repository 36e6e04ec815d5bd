#include "DKDetailHeader.h"

#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPaintEvent>

namespace {

// What of a section's picture the selection decides, and whether the window
// was active when it was painted.
enum Look : quint8 {
    UnknownLook = 0,
    Known = 0x01,
    Intersected = 0x02,
    WhollySelected = 0x04,
    PreviousSelected = 0x08,
    NextSelected = 0x10,
    ActiveWindow = 0x20,
};

// A section's look: whether its column holds a selected cell, and whether
// its column and its neighbours' are wholly selected.
quint8 lookOf(const QHeaderView& header, int section, bool intersected, bool active, DKSelectedColumns& wholly)
{
    quint8 look = Known;
    if (active)
        look |= ActiveWindow;
    if (intersected)
        look |= Intersected;
    if (wholly(section))
        look |= WhollySelected;
    const int visual = header.visualIndex(section);
    if (visual > 0 && wholly(header.logicalIndex(visual - 1)))
        look |= PreviousSelected;
    if (visual + 1 < header.count() && wholly(header.logicalIndex(visual + 1)))
        look |= NextSelected;
    return look;
}

} // namespace

DKDetailHeader::DKDetailHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
    // Neighbours change with the order of the sections.
    connect(this, &QHeaderView::sectionMoved, this, &DKDetailHeader::forgetLooks);
}

// Measured again when something the size rests on changed; Qt's header
// keeps what it measured also for some of those (its sort indicator shown,
// it disabled) until a section is resized.
QSize DKDetailHeader::sizeHint() const
{
    ensurePolished();
    Measured now = measuredNow();
    if (!m_measured || !measuredAlike(*m_measured, now)) {
        now.size = measuredSize();
        m_measured = now;
    }
    return m_measured->size;
}

// As Qt's header measures its size when it has none kept: its first and
// its last hundred sections shown, each of them once.
QSize DKDetailHeader::measuredSize() const
{
    constexpr int measuredAtEachEnd = 100;
    const int sections = count();
    QSize size(0, 0);
    int section = 0;
    for (int measured = 0; measured < measuredAtEachEnd && section < sections; ++section) {
        if (isSectionHidden(section))
            continue;
        ++measured;
        size = size.expandedTo(sectionSizeFromContents(section));
    }
    const int first = qMax(section, sections - measuredAtEachEnd);
    for (int last = sections - 1, measured = 0; last >= first && measured < measuredAtEachEnd; --last) {
        if (isSectionHidden(last))
            continue;
        ++measured;
        size = size.expandedTo(sectionSizeFromContents(last));
    }
    return size;
}

// As Qt's header measures itself: the headings of the sections shown, in
// the header's font and style, for its state and sort indicator.
DKDetailHeader::Measured DKDetailHeader::measuredNow() const
{
    Measured now;
    now.hidden.reserve(count());
    for (int section = 0; section < count(); ++section)
        now.hidden << isSectionHidden(section);
    now.sortIndicator = isSortIndicatorShown();
    now.enabled = isEnabled();
    now.direction = layoutDirection();
    now.style = style();
    now.font = font();
    return now;
}

bool DKDetailHeader::measuredAlike(const Measured& one, const Measured& other)
{
    return one.hidden == other.hidden && one.sortIndicator == other.sortIndicator && one.enabled == other.enabled
           && one.direction == other.direction && one.style == other.style && one.font == other.font;
}

void DKDetailHeader::forgetSize()
{
    m_measured.reset();
}

// A font, style, screen or state changed, which the style may measure
// headings by.
bool DKDetailHeader::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::DynamicPropertyChange:
    case QEvent::ParentChange:
        forgetSize();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

void DKDetailHeader::setModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    forgetLooks();
    forgetSize();
    // Headings that may be others, told before Qt's header lays itself out
    // for them.
    if (model) {
        const auto forgetSize = [this] { this->forgetSize(); };
        m_modelConnections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                      [this](Qt::Orientation headings) {
                                          if (headings == orientation())
                                              this->forgetSize();
                                      })
                           << connect(model, &QAbstractItemModel::columnsInserted, this, forgetSize)
                           << connect(model, &QAbstractItemModel::columnsRemoved, this, forgetSize)
                           << connect(model, &QAbstractItemModel::columnsMoved, this, forgetSize)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, forgetSize)
                           << connect(model, &QAbstractItemModel::modelReset, this, forgetSize);
    }
    QHeaderView::setModel(model);
    if (!model)
        return;
    // Sections that are other columns than they were when painted.
    const auto forget = [this] { forgetLooks(); };
    m_modelConnections << connect(model, &QAbstractItemModel::columnsInserted, this, forget)
                       << connect(model, &QAbstractItemModel::columnsRemoved, this, forget)
                       << connect(model, &QAbstractItemModel::columnsMoved, this, forget)
                       << connect(model, &QAbstractItemModel::layoutChanged, this, forget)
                       << connect(model, &QAbstractItemModel::modelReset, this, forget);
    // Lines added or taken away change which columns are wholly selected.
    m_modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                  [this] {
                                      if (followsLooks() && linesAddedMayChangeLooks())
                                          updateChangedLooks();
                                  })
                       << connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
                              if (followsLooks())
                                  updateChangedLooks();
                          });
    // Qt's views lay themselves out again, and a header paints all of itself
    // again, for a heading changed of either orientation; a grid that heads
    // every line it gets would paint its column header whole for every line.
    // Only its own headings lay the header out.
    if (disconnect(model, SIGNAL(headerDataChanged(Qt::Orientation, int, int)), this,
                   SLOT(_q_headerDataChanged()))) {
        m_modelConnections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                      [this](Qt::Orientation headings) {
                                          if (headings == orientation())
                                              scheduleDelayedItemsLayout();
                                      });
    }
}

void DKDetailHeader::setSelectionModel(QItemSelectionModel* selectionModel)
{
    forgetLooks();
    QHeaderView::setSelectionModel(selectionModel);
}

void DKDetailHeader::setRootIndex(const QModelIndex& index)
{
    forgetLooks();
    forgetSize();
    QHeaderView::setRootIndex(index);
}

void DKDetailHeader::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QVector<int>& roles)
{
    if (topLeft.isValid() && bottomRight.isValid() && sizesByContents(topLeft.column(), bottomRight.column()))
        QHeaderView::dataChanged(topLeft, bottomRight, roles);
}

// Whether a section among those columns takes the width of its cells.
bool DKDetailHeader::sizesByContents(int first, int last) const
{
    for (int section = qMax(0, first); section <= last && section < count(); ++section) {
        if (sectionResizeMode(section) == ResizeToContents)
            return true;
    }
    return false;
}

void DKDetailHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (followsLooks()) {
        updateChangedLooks();
    } else {
        forgetLooks();
        QHeaderView::selectionChanged(selected, deselected);
    }
}

// Paints again the sections whose look changed, and those never painted
// whole with the look they have now, of those that can show; only the looks
// of those are worked out.
void DKDetailHeader::updateChangedLooks()
{
    if (!isVisible() || !updatesEnabled())
        return;
    const int sections = count();
    const bool known = m_paintedLooks.size() == sections;
    const QRegion visible = viewport()->visibleRegion();
    const QItemSelectionModel* selection = selectionModel();
    const QModelIndex root = rootIndex();
    const bool active = window()->isActiveWindow();
    DKSelectedColumns whollySelected(*selection, root, sections);
    for (int section = 0; section < sections; ++section) {
        if (!shows(section, visible))
            continue;
        if (!known
            || m_paintedLooks.at(section)
                   != lookOf(*this, section, selection->columnIntersectsSelection(section, root), active,
                             whollySelected))
            updateSection(section);
    }
}

// Whether some of the section can show, where its parents do not cut it off.
bool DKDetailHeader::shows(int section, const QRegion& visible) const
{
    return !isSectionHidden(section)
           && visible.intersects(QRect(sectionViewportPosition(section), 0, sectionSize(section),
                                       viewport()->height()));
}

void DKDetailHeader::paintEvent(QPaintEvent* event)
{
    m_painting = followsLooks();
    if (m_painting) {
        m_paintingActive = window()->isActiveWindow();
        m_paintingRegion = event->region();
        m_paintingVisible = viewport()->visibleRegion();
        m_paintingColumns.emplace(*selectionModel(), rootIndex(), count());
    } else {
        forgetLooks();
    }
    QHeaderView::paintEvent(event);
    m_painting = false;
    m_paintingColumns.reset();
    m_paintingRegion = QRegion();
    m_paintingVisible = QRegion();
}

void DKDetailHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (m_painting)
        notePainted(rect, logicalIndex);
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

// A horizontal header that highlights the sections of the selection, with
// no button held on it (a pressed section shows no selection).
bool DKDetailHeader::followsLooks() const
{
    return orientation() == Qt::Horizontal && highlightSections() && sectionsClickable() && model()
           && selectionModel() && QGuiApplication::mouseButtons() == Qt::NoButton;
}

// The look of a section painted now, its columns' selection asked once for
// the whole paint.
quint8 DKDetailHeader::paintingLook(int section) const
{
    return lookOf(*this, section, selectionModel()->columnIntersectsSelection(section, rootIndex()),
                  m_paintingActive, *m_paintingColumns);
}

// Lines added leave no column wholly selected that was not, nor make one
// hold a selected cell that held none: they change only sections shown
// wholly selected or by a neighbour wholly selected, or not known, of those
// that can show.
bool DKDetailHeader::linesAddedMayChangeLooks() const
{
    if (m_paintedLooks.size() != count())
        return true;
    const QRegion visible = viewport()->visibleRegion();
    for (int section = 0; section < m_paintedLooks.size(); ++section) {
        const quint8 look = m_paintedLooks.at(section);
        if ((look == UnknownLook || (look & (WhollySelected | PreviousSelected | NextSelected)))
            && shows(section, visible))
            return true;
    }
    return false;
}

// Keeps the look the section is painted with when all of it that can show
// (its parents cut off the rest) is painted; a section painted in part shows
// what it is no more sure of.
void DKDetailHeader::notePainted(const QRect& rect, int logicalIndex) const
{
    const int sections = count();
    if (logicalIndex < 0 || logicalIndex >= sections)
        return;
    if (m_paintedLooks.size() != sections)
        m_paintedLooks = QVector<quint8>(sections, UnknownLook);
    const bool whole = m_paintingVisible.intersected(rect).subtracted(m_paintingRegion).isEmpty();
    m_paintedLooks[logicalIndex] = whole ? paintingLook(logicalIndex) : quint8(UnknownLook);
}

void DKDetailHeader::forgetLooks()
{
    m_paintedLooks.clear();
}
