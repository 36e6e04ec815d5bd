/*
 * Fills a style option from the cell's roles through a temporary default delegate, then asks the
 * view's style how wide an item with that content is.
 */
#include "NKCellMeasure.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// The default delegate, for its reading of a cell's roles into the style's
// option.
class DefaultDelegate : public QStyledItemDelegate
{
public:
    int width(const QAbstractItemView* view, const QModelIndex& cell) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        // The font and icon size must be set before initStyleOption(), which starts from them when
        // it reads the cell's roles.
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        initStyleOption(&option, cell);
        return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
    }
};

} // namespace

int NKCellMeasure::width(const QAbstractItemView* view, const QModelIndex& cell)
{
    return DefaultDelegate().width(view, cell);
}
