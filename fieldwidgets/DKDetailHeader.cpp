#include "DKDetailHeader.h"

DKDetailHeader::DKDetailHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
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
