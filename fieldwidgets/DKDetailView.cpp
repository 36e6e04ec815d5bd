#include "DKDetailView.h"

#include "DKCellClip.h"
#include "DKDetailHeader.h"
#include "DKGridLines.h"
#include "DKGridStyle.h"
#include "DKInsertedRows.h"

#include <QAbstractItemModel>
#include <QBitArray>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <typeinfo>

DKDetailView::DKDetailView(QWidget* parent)
    : QTableView(parent)
    , m_insertedRows(new DKInsertedRows(*this))
{
    setHorizontalHeader(new DKDetailHeader(this));
    setStyle(DKGridStyle::shared());
    // The count of rows changing is told the table view through the grid,
    // which takes that of rows whose pixels it moved.
    QHeaderView* rows = verticalHeader();
    m_countsRows = disconnect(rows, SIGNAL(sectionCountChanged(int,int)), this, SLOT(rowCountChanged(int,int)));
    if (m_countsRows)
        connect(rows, &QHeaderView::sectionCountChanged, this, &DKDetailView::countRows);
    for (QHeaderView* sections : {rows, horizontalHeader()}) {
        connect(sections, &QHeaderView::sectionResized, m_insertedRows, &DKInsertedRows::sectionsChanged);
        connect(sections, &QHeaderView::sectionMoved, m_insertedRows, &DKInsertedRows::sectionsChanged);
    }
}

void DKDetailView::keepColumnHidden(int column)
{
    if (!m_hiddenColumns.contains(column))
        m_hiddenColumns << column;
    setColumnHidden(column, true);
}

void DKDetailView::releaseColumn(int column)
{
    m_hiddenColumns.removeAll(column);
    setColumnHidden(column, false);
}

void DKDetailView::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    if (model) {
        const auto hide = [this] { hideKeptColumns(); };
        m_modelConnections << connect(model, &QAbstractItemModel::columnsInserted, this, hide)
                           << connect(model, &QAbstractItemModel::modelReset, this, hide)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, hide)
                           << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                      &DKDetailView::rowsAboutToBeInsertedHere)
                           << connect(model, &QAbstractItemModel::rowsInserted, this,
                                      &DKDetailView::rowsInsertedHere);
        // The table view lays its items out anew for any heading changed.
        if (disconnect(model, SIGNAL(headerDataChanged(Qt::Orientation,int,int)), this,
                       SLOT(_q_headerDataChanged())))
            m_modelConnections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                          &DKDetailView::headingsChanged);
    }
    hideKeptColumns();
}

void DKDetailView::rowsAboutToBeInsertedHere(const QModelIndex& parent, int first, int last)
{
    if (parent == rootIndex())
        m_insertedRows->aboutToInsert(first, last, m_countsRows && state() == NoState);
}

// Headings changed lay the items out anew, as the table view does it, but
// for those of rows when they are hidden: the grid's cells and geometries
// do not depend on them.
void DKDetailView::headingsChanged(Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal || !verticalHeader()->isHidden())
        scheduleDelayedItemsLayout();
}

void DKDetailView::countRows(int oldCount, int newCount)
{
    if (!m_insertedRows->counted(oldCount, newCount))
        rowCountChanged(oldCount, newCount);
}

// Rows inserted whose pixels moved need only the geometries of the view
// updated; those that did not move as foreseen a layout of its items.
void DKDetailView::rowsInsertedHere(const QModelIndex& parent)
{
    if (parent != rootIndex())
        return;
    switch (m_insertedRows->inserted()) {
    case DKInsertedRows::ByTheView:
        return;
    case DKInsertedRows::Moved:
        if (!updateScrollBarsAlone())
            updateGeometries();
        if (m_insertedRows->keptGeometry())
            return;
        break;
    case DKInsertedRows::Misplaced:
        break;
    }
    scheduleDelayedItemsLayout();
}

// Rows inserted change, of what the table view's update of its geometries
// sets, its scroll bars alone, where its margins and headers stand where
// that update would put them and its scroll bars scroll by items: the
// scroll bars are then set as that update sets them, and the item view
// updates what it updates itself (its editors), without the margins set
// anew, which lays the view's children out again, and the hidden rows'
// header laid out. False, with nothing done, elsewhere.
bool DKDetailView::updateScrollBarsAlone()
{
    QHeaderView* rows = verticalHeader();
    QHeaderView* columns = horizontalHeader();
    if (isRightToLeft() || !rows->isHidden() || verticalScrollMode() != ScrollPerItem
        || horizontalScrollMode() != ScrollPerItem || !headersInPlace() || !fixedRows(*rows))
        return false;
    QSize extent = viewport()->size();
    const QSize most = maximumViewportSize();
    if (uint(most.width()) >= uint(columns->length()) && uint(most.height()) >= uint(rows->length()))
        extent = most;
    fitScrollBar(*horizontalScrollBar(), *columns, extent.width());
    QScrollBar* bar = verticalScrollBar();
    fitScrollBar(*bar, *rows, extent.height());
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rows->setOffsetToLastSection();
    else
        rows->setOffsetToSectionPosition(bar->value());
    QAbstractItemView::updateGeometries();
    return true;
}

// The viewport's margins those of the columns' header alone, and both
// headers where the table view's update of its geometries puts them.
bool DKDetailView::headersInPlace() const
{
    const QHeaderView* columns = horizontalHeader();
    int height = 0;
    if (!columns->isHidden())
        height = qMin(qMax(columns->minimumHeight(), columns->sizeHint().height()), columns->maximumHeight());
    const QRect area = viewport()->geometry();
    return viewportMargins() == QMargins(0, height, 0, 0)
           && columns->geometry() == QRect(area.left(), area.top() - height, area.width(), height)
           && verticalHeader()->geometry() == QRect(area.left(), area.top(), 0, area.height());
}

// Rows none of which the header sizes itself, which its update of its
// geometries would then resize.
bool DKDetailView::fixedRows(const QHeaderView& rows)
{
    for (int row = 0; row < rows.count(); ++row) {
        const QHeaderView::ResizeMode mode = rows.sectionResizeMode(row);
        if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed)
            return false;
    }
    return true;
}

// A scroll bar scrolling by items, set as the table view sets it: its
// range the sections shown less those that fit whole in the extent from
// the last (at least one), its page those, the header's offset none when
// all fit.
void DKDetailView::fitScrollBar(QScrollBar& bar, QHeaderView& sections, int extent)
{
    int fitting = 0;
    for (int length = 0, visual = sections.count() - 1; visual >= 0; --visual) {
        const int logical = sections.logicalIndex(visual);
        if (sections.isSectionHidden(logical))
            continue;
        length += sections.sectionSize(logical);
        if (length > extent)
            break;
        ++fitting;
    }
    fitting = qMax(fitting, 1);
    const int shown = sections.count() - sections.hiddenSectionCount();
    bar.setRange(0, shown - fitting);
    bar.setPageStep(fitting);
    if (fitting >= shown)
        sections.setOffset(0);
    bar.setSingleStep(1);
}

void DKDetailView::hideKeptColumns()
{
    if (!model())
        return;
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
}

QSize DKDetailView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    int height = 2 * frameWidth() + shownLines * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        height += horizontalHeader()->sizeHint().height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += horizontalScrollBar()->sizeHint().height();
    hint.setHeight(qMax(hint.height(), height));
    return hint;
}

namespace {

// The cell editors of the forms' grids, which fill a cell's options and
// paint it as the styled item delegate does (they paint and fill options
// not of their own).
const char* const styledDelegates[] = {"LKCellEditor", "LKBool",        "LKDate",    "LKDouble",
                                       "LKForeignCombo", "LKForeignText", "LKInteger", "LKString"};

// Whether the object is of the class its meta-object names: one of a class
// of its own without Q_OBJECT, derived from a class with it, is not. (The
// names of types as the Itanium C++ ABI and Microsoft's compilers give
// them, of a class outside namespaces; any other is not taken as the
// meta-object's.)
bool ofItsMetaClass(const QObject& object)
{
    const char* type = typeid(object).name();
    const QByteArray name = object.metaObject()->className();
    return type == QByteArray::number(name.size()) + name || type == QByteArrayLiteral("class ") + name;
}

} // namespace

void DKDetailView::paintEvent(QPaintEvent* event)
{
    const QRegion region = event->region();
    const DKGridLines lines(*this, region);
    if (lines.fillable() && paintsCellsItself()) {
        // Asked as the table view asks it; the lines' own colour from a
        // style sheet leaves the painting to the table view.
        QStyleOptionViewItem option = viewOptions();
        style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
        if (lines.coloured()) {
            paintCells(option, lines);
            lines.fill();
            return;
        }
    }
    QTableView::paintEvent(event);
    lines.fill();
}

// Cells no mouse is over (the table view marks the one under it) and that
// nothing is dropped on.
bool DKDetailView::paintsCellsItself() const
{
    return !viewport()->underMouse() && state() != DraggingState;
}

// The cells of the paint's region, as the table view paints them: each
// dirty rectangle's (in the area its lines found for it), a cell once, on
// lines of alternating colours where they alternate. Through a region of
// several rectangles, a cell that lies wholly in its dirty rectangle and
// paints as the styled delegate does (nothing past itself) is painted
// clipped to that rectangle.
void DKDetailView::paintCells(QStyleOptionViewItem option, const DKGridLines& lines)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const int firstRow = qMax(rows->visualIndexAt(0), 0);
    int lastRow = rows->visualIndexAt(rows->height());
    if (lastRow == -1)
        lastRow = model()->rowCount(rootIndex()) - 1;
    int firstColumn = columns->visualIndexAt(0);
    int lastColumn = columns->visualIndexAt(columns->width());
    if (firstColumn == -1)
        firstColumn = 0;
    if (lastColumn == -1)
        lastColumn = columns->count() - 1;
    const int rowCells = lastColumn - firstColumn + 1;
    QBitArray drawn(qMax(0, (lastRow - firstRow + 1) * rowCells));
    const bool alternate = alternatingRowColors();
    QPainter painter(viewport());
    DKCellClip clip(painter);
    const bool clipsCells = lines.areas().size() > 1;
    QStyle* cellStyle = DKGridStyle::itemsStyleOf(*this);
    if (!cellStyle)
        cellStyle = style();
    for (const DKGridLines::DirtyArea& dirtyArea : lines.areas()) {
        const QRect& dirty = dirtyArea.dirty;
        const DKGridLines::Area& area = dirtyArea.area;
        if (area.top < 0)
            continue;
        bool alternateBase = (area.top & 1) && alternate;
        for (int visualRow = area.top; visualRow <= area.bottom; ++visualRow) {
            const int row = rows->logicalIndex(visualRow);
            if (rows->isSectionHidden(row))
                continue;
            const int rowY = rowViewportPosition(row);
            const int rowH = rowHeight(row) - 1;
            for (int visualColumn = area.left; visualColumn <= area.right; ++visualColumn) {
                const int bit = (visualRow - firstRow) * rowCells + visualColumn - firstColumn;
                if (bit < 0 || bit >= drawn.size() || drawn.testBit(bit))
                    continue;
                drawn.setBit(bit);
                const int column = columns->logicalIndex(visualColumn);
                if (columns->isSectionHidden(column))
                    continue;
                const QModelIndex index = model()->index(row, column, rootIndex());
                if (!index.isValid())
                    continue;
                option.rect = QRect(columnViewportPosition(column), rowY, columnWidth(column) - 1, rowH);
                if (alternate)
                    option.features.setFlag(QStyleOptionViewItem::Alternate, alternateBase);
                QAbstractItemDelegate* delegate = itemDelegate(index);
                const bool styled = delegate && fillsOptionsAsStyled(delegate);
                if (clipsCells) {
                    if (styled && dirty.contains(option.rect))
                        clip.clipTo(dirty);
                    else
                        clip.unclip();
                }
                paintCell(painter, *cellStyle, option, index, delegate, styled);
            }
            alternateBase = !alternateBase && alternate;
        }
    }
}

// A cell as the table view paints it: selected, not enabled or with the
// focus as the view and its model say, its row's panel, then the cell by its
// delegate (styled: one that fills the options as the styled delegate does).
// The style is the one the grid's style hands cells to, asked once a paint.
void DKDetailView::paintCell(QPainter& painter, QStyle& style, const QStyleOptionViewItem& option,
                             const QModelIndex& index, QAbstractItemDelegate* delegate, bool styled)
{
    QStyleOptionViewItem cell = option;
    if (selectionModel() && selectionModel()->isSelected(index))
        cell.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) {
        QPalette::ColorGroup group = QPalette::Normal;
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
            cell.state &= ~QStyle::State_Enabled;
            group = QPalette::Disabled;
        }
        cell.palette.setCurrentColorGroup(group);
    }
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus()))
        cell.state |= QStyle::State_HasFocus;
    style.drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
    if (styled)
        paintStyled(painter, style, cell, index, *static_cast<const QStyledItemDelegate*>(delegate));
    else
        delegate->paint(&painter, cell, index);
}

// A cell whose delegate paints it as the styled item delegate does, painted
// so: its options filled as that delegate fills them, its palette given the
// colour of its text from a palette made before, and the cell drawn by the
// style. A cell with a check box or a decoration is left to its delegate,
// given that palette and its options filled in part, which the delegate
// fills again as they were filled.
void DKDetailView::paintStyled(QPainter& painter, QStyle& style, QStyleOptionViewItem& cell, const QModelIndex& index,
                               const QStyledItemDelegate& delegate)
{
    const QVariant text = index.data(Qt::ForegroundRole);
    if (text.canConvert<QBrush>())
        cell.palette = m_textPalettes.withText(cell.palette, qvariant_cast<QBrush>(text));
    if (!fillAsStyled(cell, index, delegate)) {
        delegate.paint(&painter, cell, index);
        return;
    }
    style.drawControl(QStyle::CE_ItemViewItem, &cell, &painter, this);
}

// Fills the options of a cell of text as the styled item delegate does,
// but its text's colour: its font, alignment, text as the delegate words it
// and background. False, with the options filled in part, for a cell with a
// check box or a decoration.
bool DKDetailView::fillAsStyled(QStyleOptionViewItem& option, const QModelIndex& index,
                                const QStyledItemDelegate& delegate)
{
    const auto given = [&index](int role) {
        QVariant value = index.data(role);
        return value.isNull() ? QVariant() : value;
    };
    const QVariant font = given(Qt::FontRole);
    if (font.isValid()) {
        option.font = qvariant_cast<QFont>(font).resolve(option.font);
        option.fontMetrics = QFontMetrics(option.font);
    }
    const QVariant alignment = given(Qt::TextAlignmentRole);
    if (alignment.isValid())
        option.displayAlignment = Qt::Alignment(alignment.toInt());
    option.index = index;
    if (given(Qt::CheckStateRole).isValid() || given(Qt::DecorationRole).isValid())
        return false;
    const QVariant display = given(Qt::DisplayRole);
    if (display.isValid()) {
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = delegate.displayText(display, option.locale);
    }
    option.backgroundBrush = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    option.styleObject = nullptr;
    return true;
}

bool DKDetailView::fillsOptionsAsStyled(QAbstractItemDelegate* delegate)
{
    StyledDelegate& known = m_styledDelegates[delegate];
    if (known.delegate != delegate) {
        known.delegate = delegate;
        known.styled = styledDelegate(delegate);
    }
    return known.styled;
}

// The styled item delegate, or a cell editor known to paint as it does, and
// not of a class derived from them.
bool DKDetailView::styledDelegate(const QAbstractItemDelegate* delegate)
{
    if (!ofItsMetaClass(*delegate))
        return false;
    const QMetaObject* meta = delegate->metaObject();
    for (; meta && meta != &QStyledItemDelegate::staticMetaObject; meta = meta->superClass()) {
        const char* name = meta->className();
        if (std::none_of(std::begin(styledDelegates), std::end(styledDelegates),
                         [name](const char* styled) { return qstrcmp(name, styled) == 0; }))
            return false;
    }
    return meta != nullptr;
}
