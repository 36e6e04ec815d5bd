#include "DKDetailHeader.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPaintEvent>

DKDetailHeader::DKDetailHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
    // Neighbours change with the order of the sections.
    connect(this, &QHeaderView::sectionMoved, this, &DKDetailHeader::forgetLooks);
}

void DKDetailHeader::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    forgetLooks();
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
}

void DKDetailHeader::setSelectionModel(QItemSelectionModel* selectionModel)
{
    forgetLooks();
    QHeaderView::setSelectionModel(selectionModel);
}

void DKDetailHeader::setRootIndex(const QModelIndex& index)
{
    forgetLooks();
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

// Paints again the sections whose look the change changed, and those never
// painted whole with the look they have now.
void DKDetailHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (!followsLooks()) {
        forgetLooks();
        QHeaderView::selectionChanged(selected, deselected);
        return;
    }
    if (!isVisible() || !updatesEnabled())
        return;
    const QVector<quint8> looks = currentLooks();
    const bool known = m_paintedLooks.size() == looks.size();
    for (int section = 0; section < looks.size(); ++section) {
        if (!isSectionHidden(section) && (!known || m_paintedLooks.at(section) != looks.at(section)))
            updateSection(section);
    }
}

void DKDetailHeader::paintEvent(QPaintEvent* event)
{
    m_painting = followsLooks();
    if (m_painting) {
        m_paintingLooks = currentLooks();
        m_paintingRegion = event->region();
    } else {
        forgetLooks();
    }
    QHeaderView::paintEvent(event);
    m_painting = false;
    m_paintingRegion = QRegion();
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

// Each logical section's look as the header paints it now.
QVector<quint8> DKDetailHeader::currentLooks() const
{
    const int sections = count();
    const QItemSelectionModel* selection = selectionModel();
    const QModelIndex root = rootIndex();
    QVector<bool> wholly(sections);
    for (int section = 0; section < sections; ++section)
        wholly[section] = selection->isColumnSelected(section, root);
    const quint8 active = window()->isActiveWindow() ? ActiveWindow : UnknownLook;
    QVector<quint8> looks(sections);
    for (int section = 0; section < sections; ++section) {
        const int visual = visualIndex(section);
        quint8 look = Known | active;
        if (selection->columnIntersectsSelection(section, root))
            look |= Intersected;
        if (wholly.at(section))
            look |= WhollySelected;
        if (visual > 0 && wholly.at(logicalIndex(visual - 1)))
            look |= PreviousSelected;
        if (visual + 1 < sections && wholly.at(logicalIndex(visual + 1)))
            look |= NextSelected;
        looks[section] = look;
    }
    return looks;
}

// Keeps the look the section is painted with when all of it that shows is
// painted; a section painted in part shows what it is no more sure of.
void DKDetailHeader::notePainted(const QRect& rect, int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= m_paintingLooks.size())
        return;
    if (m_paintedLooks.size() != m_paintingLooks.size())
        m_paintedLooks = QVector<quint8>(m_paintingLooks.size(), UnknownLook);
    const QRect shown = rect & viewport()->rect();
    const bool whole = m_paintingRegion.rectCount() == 1 ? m_paintingRegion.boundingRect().contains(shown)
                                                         : QRegion(shown).subtracted(m_paintingRegion).isEmpty();
    m_paintedLooks[logicalIndex] = whole ? m_paintingLooks.at(logicalIndex) : quint8(UnknownLook);
}

void DKDetailHeader::forgetLooks()
{
    m_paintedLooks.clear();
}
