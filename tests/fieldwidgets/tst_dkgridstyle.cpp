// The grid style paints what the application's style paints: a grid of
// cells of every kind is pictured through it and through the plain style,
// and the pictures must be the same pixel for pixel.
#include "DKDetailView.h"
#include "DKGridLines.h"
#include "DKGridStyle.h"
#include "PictureDifference.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {

enum Column { LeftColumn, RightColumn, CentreColumn, NarrowColumn, ColumnCount };

const int columnWidths[ColumnCount] = {110, 90, 70, 60};

QStandardItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QStandardItem(text);
    item->setData(int(alignment), Qt::TextAlignmentRole);
    return item;
}

// A grid's lines, one kind of cell after another.
void fillCells(QStandardItemModel& model)
{
    model.setColumnCount(ColumnCount);
    model.setHorizontalHeaderLabels({"Artículo", "Importe", "Unidad", "Nota"});
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignHCenter | Qt::AlignVCenter;
    model.appendRow({cell("Tornillo 3/8"), cell("1.250,00", right), cell("UN", centre), cell("ok")});
    // Too wide for its cell: the style elides it.
    model.appendRow({cell("Arandela"), cell("12,50", right), cell("KG", centre),
                     cell("Descripción demasiado larga para la celda")});
    // The selected line.
    model.appendRow({cell("Tuerca"), cell("3,75", right), cell("UN", centre), cell("sel")});
    QStandardItem* coloured = cell("Perno rojo");
    coloured->setBackground(QColor(255, 230, 150));
    coloured->setForeground(QColor(170, 0, 0));
    QStandardItem* amount = cell("-40,00", right);
    amount->setForeground(Qt::red);
    model.appendRow({coloured, amount, cell("", centre), cell("")});
    QStandardItem* checked = cell("Con IVA");
    checked->setCheckable(true);
    checked->setCheckState(Qt::Checked);
    QStandardItem* unchecked = cell("");
    unchecked->setCheckable(true);
    unchecked->setCheckState(Qt::Unchecked);
    model.appendRow({checked, cell("0,00", right), unchecked, cell("dos\nlíneas")});
    model.appendRow({cell(""), cell(""), cell(""), cell("")});
}

void sizeGrid(QTableView& grid, int lineHeight = 20)
{
    for (int column = 0; column < ColumnCount; ++column)
        grid.setColumnWidth(column, columnWidths[column]);
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(lineHeight);
    grid.resize(420, 200);
}

// The grid pictured through the style it has, then through the
// application's own.
struct Pictures
{
    QImage styled;
    QImage plain;
};

Pictures picture(QTableView& grid, QStyle* gridStyle)
{
    Pictures pictures;
    grid.setStyle(gridStyle);
    pictures.styled = grid.grab().toImage();
    grid.setStyle(QApplication::style());
    pictures.plain = grid.grab().toImage();
    grid.setStyle(gridStyle);
    return pictures;
}

// A cell of the grid painted by its delegate through the grid's style, as a
// painter clipped to the clip rectangle (a null one: not clipped) paints it
// on a white picture.
QImage paintedCell(const QTableView& grid, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& clip)
{
    QImage picture(option.rect.size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    if (!clip.isNull())
        painter.setClipRect(clip);
    grid.itemDelegate()->paint(&painter, option, index);
    return picture;
}

// The lines of a form's grid, coloured and lettered by their cells: texts
// in colours of their own (some alike, as a brush and as a colour), on
// backgrounds of their own, bold or larger, aligned every way, and cells
// that are not enabled.
void fillLooks(QStandardItemModel& model)
{
    model.setColumnCount(ColumnCount);
    model.setHorizontalHeaderLabels({"Artículo", "Importe", "Unidad", "Nota"});
    const QColor wine(143, 62, 81);
    const QColor ink(50, 55, 95);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int line = 0; line < 9; ++line) {
        QStandardItem* item = cell(QStringLiteral("Artículo %1").arg(8 - line));
        QStandardItem* amount = cell(QString::number(line * 12.5, 'f', 2), right);
        QStandardItem* unit = cell(line % 2 ? "UN" : "KG", Qt::AlignHCenter | Qt::AlignVCenter);
        QStandardItem* note = cell(QStringLiteral("nota %1").arg(line));
        item->setForeground(QBrush(line % 3 ? wine : ink));
        amount->setData(line % 2 ? QVariant(wine) : QVariant(QBrush(ink)), Qt::ForegroundRole);
        unit->setForeground(QBrush(Qt::darkGreen));
        if (line % 4 == 1) {
            amount->setBackground(QColor(255, 212, 177));
            note->setBackground(QColor(216, 226, 236));
            note->setForeground(QBrush(wine));
        }
        if (line % 4 == 2) {
            QFont bold;
            bold.setBold(true);
            item->setFont(bold);
            QFont larger;
            larger.setPointSize(12);
            amount->setFont(larger);
            unit->setData(int(Qt::AlignTop | Qt::AlignLeft), Qt::TextAlignmentRole);
            note->setData(int(Qt::AlignBottom | Qt::AlignRight), Qt::TextAlignmentRole);
        }
        if (line == 3) {
            for (QStandardItem* shut : {item, amount, note})
                shut->setEnabled(false);
        }
        model.appendRow({item, amount, unit, note});
    }
}

// A form's own delegate of a column, which words the column's texts its way.
class ShoutingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(value, locale).toUpper();
    }
};

// A form's own delegate painting a cell in its palette's text colour, which
// it takes as the grid gives it, not as the styled delegate would set it.
class InkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        painter->fillRect(option.rect.adjusted(2, 2, -2, -2), option.palette.text());
    }
};

void setUpGrid(QTableView& grid, QAbstractItemModel* model, bool ownDelegate, bool alternating, bool focused)
{
    // Neither grid takes the focus of its own when the window shows.
    if (!focused)
        grid.setFocusPolicy(Qt::NoFocus);
    grid.setModel(model);
    if (ownDelegate) {
        grid.setItemDelegateForColumn(RightColumn, new ShoutingDelegate(&grid));
        grid.setItemDelegateForColumn(NarrowColumn, new InkDelegate(&grid));
    }
    grid.setAlternatingRowColors(alternating);
    sizeGrid(grid);
    grid.resize(420, 230);
    grid.setCurrentIndex(model->index(1, RightColumn));
    grid.selectionModel()->select(model->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A detail grid and a plain table view side by side in the window, each
// set up alike over the model with the grid lines' style.
struct SideBySide
{
    DKDetailView* detail;
    QTableView* plain;
};

SideBySide sideBySide(QWidget& window, const QString& sheet, QAbstractItemModel* model, bool ownDelegate,
                      bool alternating, bool focused, int lines)
{
    window.setStyleSheet(sheet);
    window.resize(860, 240);
    const SideBySide grids{new DKDetailView(&window), new QTableView(&window)};
    grids.plain->move(430, 0);
    for (QTableView* grid : {static_cast<QTableView*>(grids.detail), grids.plain}) {
        setUpGrid(*grid, model, ownDelegate, alternating, focused);
        grid->setGridStyle(Qt::PenStyle(lines));
    }
    return grids;
}

// Shows the window, active where its grids are to take the focus.
bool shown(QWidget& window, bool focused)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    if (!focused)
        return true;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The grid's cells as the grid paints them, with the focus or not.
QImage cellsOf(QTableView& grid, bool focused)
{
    if (focused) {
        grid.setFocus();
        if (!QTest::qWaitFor([&grid] { return grid.hasFocus(); }))
            return QImage();
    }
    return grid.viewport()->grab().toImage();
}

} // namespace

class TestDKGridStyle : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsThePlainStyle_data();
    void paintsAsThePlainStyle();
    void paintsCellsLaidOutOtherwiseAsThePlainStyle_data();
    void paintsCellsLaidOutOtherwiseAsThePlainStyle();
    void paintsPartsAsThePlainStyle_data();
    void paintsPartsAsThePlainStyle();
    void fillsOnlyTheLinesItsRegionMeets();
    void paintsAsAPlainTableView_data();
    void paintsAsAPlainTableView();
    void paintsThroughManyRectanglesAsAPlainTableView_data();
    void paintsThroughManyRectanglesAsAPlainTableView();
    void paintsCheckedAndDecoratedCellsAsAPlainTableView_data();
    void paintsCheckedAndDecoratedCellsAsAPlainTableView();
    void handsItemsToTheGridStyle_data();
    void handsItemsToTheGridStyle();
    void shapesEachTextOnce();
    void keepsBoundedTextsFollowingTheFont();
};

void TestDKGridStyle::paintsAsThePlainStyle_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("scrolled");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<bool>("hiding");
    QTest::addColumn<int>("lines");
    const QString sheet = QStringLiteral("* { font: 8pt \"Luxi Sans\" } QTableView { gridline-color: #C0C0C0 }");
    // A sheet as the desk's, which leaves the grid's lines their style's colour.
    const QString fontSheet = QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
    QTest::newRow("plain") << QString() << false << 0 << false << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("focused") << QString() << true << 0 << false << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("style sheet") << sheet << true << 0 << false << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("font style sheet") << fontSheet << true << 0 << false << true << 20 << false << int(Qt::SolidLine);
    // Cells and header labels starting left of the grid.
    QTest::newRow("scrolled") << sheet << false << 37 << false << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("scrolled under a font style sheet") << fontSheet << false << 37 << false << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("alternating lines") << QString() << true << 0 << true << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("alternating lines under a style sheet") << sheet << false << 0 << true << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("alternating lines under a font style sheet")
        << fontSheet << false << 0 << true << true << 20 << false << int(Qt::SolidLine);
    QTest::newRow("disabled") << QString() << false << 0 << false << false << 20 << false << int(Qt::SolidLine);
    QTest::newRow("disabled under a style sheet") << sheet << false << 0 << true << false << 20 << false << int(Qt::SolidLine);
    // Lines lower than their texts, which the cells clip.
    QTest::newRow("low lines") << QString() << true << 0 << false << true << 9 << false << int(Qt::SolidLine);
    QTest::newRow("low lines under a style sheet") << sheet << false << 0 << true << true << 11 << false << int(Qt::SolidLine);
    // A line and a column hidden, which their neighbours' lines skip.
    QTest::newRow("hidden line and column") << QString() << true << 0 << false << true << 20 << true << int(Qt::SolidLine);
    QTest::newRow("hidden line and column, alternating lines") << fontSheet << false << 0 << true << true << 20
                                                                << true << int(Qt::SolidLine);
    // Lines of a pattern, which starts anew with each line.
    QTest::newRow("dotted lines") << QString() << true << 0 << false << true << 20 << false << int(Qt::DotLine);
    QTest::newRow("dotted lines under a font style sheet")
        << fontSheet << false << 0 << true << true << 20 << true << int(Qt::DotLine);
    QTest::newRow("dotted lines, scrolled") << fontSheet << false << 37 << false << true << 20 << false
                                            << int(Qt::DotLine);
    QTest::newRow("dashed lines, low") << QString() << false << 0 << true << true << 9 << false
                                       << int(Qt::DashDotLine);
}

// Every cell of the table: aligned left, right and centred, elided, selected,
// coloured, checked, of two lines, empty, and the current cell with the focus,
// on lines of alternating colours or not, enabled or not, high enough for
// their texts or lower, with a line and a column hidden or not; the grid's
// lines, solid, dotted or dashed, which the grid style has the grid fill in unless a style sheet
// colours them; the header's labels as well under a style sheet, which the
// grid's header follows.
void TestDKGridStyle::paintsAsThePlainStyle()
{
    QFETCH(QString, sheet);
    QFETCH(bool, focused);
    QFETCH(int, scrolled);
    QFETCH(bool, alternating);
    QFETCH(bool, enabled);
    QFETCH(int, lineHeight);
    QFETCH(bool, hiding);
    QFETCH(int, lines);
    QWidget window;
    window.setStyleSheet(sheet);
    auto* grid = new DKDetailView(&window);
    QStandardItemModel model;
    fillCells(model);
    grid->setModel(&model);
    grid->setAlternatingRowColors(alternating);
    grid->setEnabled(enabled);
    grid->setGridStyle(Qt::PenStyle(lines));
    sizeGrid(*grid, lineHeight);
    if (hiding) {
        grid->setRowHidden(1, true);
        grid->setColumnHidden(CentreColumn, true);
    }
    if (scrolled) {
        grid->resize(250, 200);
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    window.resize(grid->size());
    grid->setCurrentIndex(model.index(0, RightColumn));
    grid->selectionModel()->select(model.index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (focused) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }
    grid->horizontalScrollBar()->setValue(scrolled);
    QCOMPARE(grid->horizontalScrollBar()->value(), scrolled);

    const Pictures pictures = picture(*grid, DKGridStyle::shared());
    QVERIFY(!pictures.styled.isNull());
    QVERIFY2(pictures.styled == pictures.plain, qPrintable(firstDifference(pictures.styled, pictures.plain)));
}

void TestDKGridStyle::paintsCellsLaidOutOtherwiseAsThePlainStyle_data()
{
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<bool>("decorationSelected");
    QTest::addColumn<int>("decorationPosition");
    QTest::addColumn<bool>("selected");
    const int left = QStyleOptionViewItem::Left;
    const int bottom = QStyleOptionViewItem::Bottom;
    QTest::newRow("by a clipping painter") << true << true << left << false;
    QTest::newRow("selected, by a clipping painter") << true << true << left << true;
    QTest::newRow("selected, the decoration not") << false << false << left << true;
    QTest::newRow("selected, the decoration below") << false << true << bottom << true;
}

// Cells that a view other than a grid lays out, or that a painter clipping
// already paints, are painted as the plain style paints them too.
void TestDKGridStyle::paintsCellsLaidOutOtherwiseAsThePlainStyle()
{
    QFETCH(bool, clipped);
    QFETCH(bool, decorationSelected);
    QFETCH(int, decorationPosition);
    QFETCH(bool, selected);
    QTableView grid;
    QStandardItemModel model;
    fillCells(model);
    grid.setModel(&model);
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.showDecorationSelected = decorationSelected;
    option.decorationPosition = QStyleOptionViewItem::Position(decorationPosition);
    if (selected)
        option.state |= QStyle::State_Selected;
    option.rect = QRect(4, 4, 110, 20);
    const QRect clip = clipped ? QRect(0, 0, 40, 16) : QRect();
    const QModelIndex cells[] = {model.index(0, LeftColumn), model.index(0, RightColumn), model.index(3, LeftColumn)};
    for (const QModelIndex& index : cells) {
        grid.setStyle(DKGridStyle::shared());
        const QImage styled = paintedCell(grid, option, index, clip);
        grid.setStyle(QApplication::style());
        const QImage plain = paintedCell(grid, option, index, clip);
        QVERIFY2(styled == plain, qPrintable(index.data().toString() + ": " + firstDifference(styled, plain)));
    }
}

void TestDKGridStyle::paintsPartsAsThePlainStyle_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("solid") << int(Qt::SolidLine) << QString();
    QTest::newRow("dotted") << int(Qt::DotLine) << QString();
    QTest::newRow("dotted under a font style sheet") << int(Qt::DotLine) << QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
    QTest::newRow("dashed") << int(Qt::DashLine) << QString();
}

// A grid painted in parts, as a line keyed repaints a few cells: the lines
// of each dirty rectangle are those the table view draws over it, their
// pattern starting where the rectangle does, and cells updated alone show
// no lines of theirs.
void TestDKGridStyle::paintsPartsAsThePlainStyle()
{
    QFETCH(int, lines);
    QFETCH(QString, sheet);
    QWidget window;
    window.setStyleSheet(sheet);
    auto* grid = new DKDetailView(&window);
    QStandardItemModel model;
    fillLooks(model);
    grid->setModel(&model);
    grid->setGridStyle(Qt::PenStyle(lines));
    sizeGrid(*grid);
    window.resize(grid->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QRegion twoParts(QRect(3, 25, 151, 38));
    twoParts += QRect(187, 80, 96, 61);
    // Cells as the grid updates them, without their lines, with a line
    // whole, as a line keyed and the cells changed in the line below it.
    QRegion cells(QRect(0, grid->rowViewportPosition(0), grid->viewport()->width(), grid->rowHeight(0)));
    for (int column : {LeftColumn, RightColumn, NarrowColumn})
        cells += grid->visualRect(model.index(1, column));
    const QRegion parts[] = {QRegion(QRect(13, 4, 200, 45)), QRegion(QRect(111, 21, 1, 60)), twoParts, cells};
    for (const QRegion& part : parts) {
        QImage pictures[2];
        for (QImage& picture : pictures) {
            grid->setStyle(&picture == pictures ? static_cast<QStyle*>(DKGridStyle::shared()) : QApplication::style());
            picture = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            grid->viewport()->render(&picture, QPoint(), part);
        }
        QVERIFY(pictures[0] != QImage(pictures[0].size(), pictures[0].format()));
        QVERIFY2(pictures[0] == pictures[1], qPrintable(firstDifference(pictures[0], pictures[1])));
    }
}

// A paint fills in only the lines its region meets: cells updated alone,
// whose rectangles leave their lines out, fill none, and a line whole fills
// the line under it and those between its cells.
void TestDKGridStyle::fillsOnlyTheLinesItsRegionMeets()
{
    QWidget window;
    auto* grid = new DKDetailView(&window);
    QStandardItemModel model;
    fillLooks(model);
    grid->setModel(&model);
    grid->setGridStyle(Qt::DotLine);
    sizeGrid(*grid);
    window.resize(grid->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QImage picture(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QRegion cells;
    for (int column : {LeftColumn, CentreColumn, NarrowColumn})
        cells += grid->visualRect(model.index(2, column));
    int filled = DKGridLines::linesFilled();
    grid->viewport()->render(&picture, QPoint(), cells);
    QCOMPARE(DKGridLines::linesFilled() - filled, 0);

    const QRect line(0, grid->rowViewportPosition(2), grid->viewport()->width(), grid->rowHeight(2));
    filled = DKGridLines::linesFilled();
    grid->viewport()->render(&picture, QPoint(), QRegion(line));
    QCOMPARE(DKGridLines::linesFilled() - filled, 1 + ColumnCount);
}

void TestDKGridStyle::paintsAsAPlainTableView_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("ownDelegate");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("repaletted");
    QTest::addColumn<int>("lines");
    const QString fontSheet = QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
    const QString lineSheet = QStringLiteral("QTableView { gridline-color: #C0C0C0 }");
    QTest::newRow("plain") << QString() << false << false << false << false << false << true << false << int(Qt::SolidLine);
    QTest::newRow("focused") << QString() << false << false << false << false << true << true << false << int(Qt::SolidLine);
    QTest::newRow("font style sheet") << fontSheet << false << false << false << false << true << true << false << int(Qt::SolidLine);
    QTest::newRow("line style sheet") << lineSheet << false << false << false << true << false << true << false << int(Qt::SolidLine);
    QTest::newRow("sorted") << fontSheet << true << false << false << false << true << true << false << int(Qt::SolidLine);
    QTest::newRow("filtered") << QString() << false << true << false << true << false << true << false << int(Qt::SolidLine);
    QTest::newRow("sorted and filtered") << fontSheet << true << true << false << true << true << true << false << int(Qt::SolidLine);
    QTest::newRow("a column's own delegate") << QString() << false << false << true << false << true << true << false << int(Qt::SolidLine);
    QTest::newRow("a column's own delegate, sorted") << fontSheet << true << false << true << true << false << true << false << int(Qt::SolidLine);
    QTest::newRow("disabled") << QString() << false << false << false << false << false << false << false << int(Qt::SolidLine);
    QTest::newRow("disabled under a style sheet") << fontSheet << true << false << false << true << false << false << false << int(Qt::SolidLine);
    // The grids' palette changed after they painted with it.
    QTest::newRow("palette changed") << QString() << false << false << false << true << true << true << true << int(Qt::SolidLine);
    QTest::newRow("palette changed under a style sheet")
        << fontSheet << true << false << true << false << false << true << true << int(Qt::SolidLine);
    QTest::newRow("dotted lines") << fontSheet << true << true << true << true << true << true << false
                                  << int(Qt::DotLine);
    QTest::newRow("dotted lines, disabled") << QString() << false << false << false << false << false << false
                                            << false << int(Qt::DotLine);
    // Sheets with rules of their own for the grid's items.
    const QString itemSheet = fontSheet + QStringLiteral(" QTableView::item { color: #208040 }");
    const QString selectedSheet =
        QStringLiteral("QTableView::item:selected { color: #F0E0A0; background: #305070 } QTableView { font: 8pt }");
    const QString indicatorSheet = fontSheet + QStringLiteral(" QTableView::indicator { width: 9px; height: 9px }");
    QTest::newRow("item style sheet") << itemSheet << false << false << false << true << true << true << false
                                      << int(Qt::SolidLine);
    QTest::newRow("selected items' style sheet") << selectedSheet << true << false << true << false << true << true
                                                 << false << int(Qt::SolidLine);
    QTest::newRow("indicator style sheet") << indicatorSheet << false << false << false << false << true << true
                                           << false << int(Qt::SolidLine);
}

// A detail grid, with its own delegate, style and lines, paints its cells as
// a plain table view with the styled delegate paints them: texts in colours
// of their own, on backgrounds of their own, in fonts of their own, aligned
// every way, not enabled, selected, current with the focus, through a
// proxy sorting and filtering the lines, and columns with a form's own
// delegates.
void TestDKGridStyle::paintsAsAPlainTableView()
{
    QFETCH(QString, sheet);
    QFETCH(bool, sorted);
    QFETCH(bool, filtered);
    QFETCH(bool, ownDelegate);
    QFETCH(bool, alternating);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(bool, repaletted);
    QFETCH(int, lines);
    QStandardItemModel model;
    fillLooks(model);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    if (sorted)
        proxy.sort(LeftColumn);
    if (filtered) {
        proxy.setFilterKeyColumn(NarrowColumn);
        proxy.setFilterRegularExpression(QStringLiteral("^nota [^25]$"));
    }
    QWidget window;
    const SideBySide grids = sideBySide(window, sheet, &proxy, ownDelegate, alternating, focused, lines);
    DKDetailView* const detail = grids.detail;
    QTableView* const plain = grids.plain;
    window.setEnabled(enabled);
    QVERIFY(shown(window, focused));
    QVERIFY(detail->style() != plain->style());

    QImage detailCells = cellsOf(*detail, focused);
    QImage plainCells = cellsOf(*plain, focused);
    QVERIFY(!detailCells.isNull());
    QVERIFY2(detailCells == plainCells, qPrintable(firstDifference(detailCells, plainCells)));
    if (repaletted) {
        const QImage before = detailCells;
        QPalette palette = detail->palette();
        palette.setColor(QPalette::Highlight, QColor(40, 120, 60));
        palette.setColor(QPalette::HighlightedText, QColor(250, 240, 200));
        palette.setColor(QPalette::AlternateBase, QColor(235, 235, 250));
        for (QTableView* grid : {static_cast<QTableView*>(detail), plain})
            grid->setPalette(palette);
        detailCells = cellsOf(*detail, focused);
        plainCells = cellsOf(*plain, focused);
        QVERIFY(detailCells != before);
        QVERIFY2(detailCells == plainCells, qPrintable(firstDifference(detailCells, plainCells)));
    }
}

void TestDKGridStyle::paintsThroughManyRectanglesAsAPlainTableView_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("ownDelegate");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("lines");
    const QString fontSheet = QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
    QTest::newRow("plain") << QString() << false << false << false << int(Qt::SolidLine);
    QTest::newRow("focused, own delegates") << QString() << true << true << true << int(Qt::SolidLine);
    QTest::newRow("font style sheet, alternating") << fontSheet << false << true << false << int(Qt::SolidLine);
    QTest::newRow("dotted lines, own delegates") << fontSheet << true << false << true << int(Qt::DotLine);
}

// A detail grid painted through a region of several rectangles, as a line
// inserted repaints the new line, the lines current before and after and
// cells changed, paints as a plain table view painted through it: cells
// wholly inside a rectangle, cells cut by one or lying in two, the current
// cell with the focus and cells of a form's own delegates.
void TestDKGridStyle::paintsThroughManyRectanglesAsAPlainTableView()
{
    QFETCH(QString, sheet);
    QFETCH(bool, ownDelegate);
    QFETCH(bool, alternating);
    QFETCH(bool, focused);
    QFETCH(int, lines);
    QStandardItemModel model;
    fillLooks(model);
    QWidget window;
    const SideBySide grids = sideBySide(window, sheet, &model, ownDelegate, alternating, focused, lines);
    DKDetailView* const detail = grids.detail;
    QTableView* const plain = grids.plain;
    QVERIFY(shown(window, focused));

    const int width = detail->viewport()->width();
    const auto line = [detail, width](int row) {
        return QRect(0, detail->rowViewportPosition(row), width, detail->rowHeight(row));
    };
    QRegion region = line(0);
    region += line(1) | line(2);
    for (int column : {LeftColumn, CentreColumn, NarrowColumn})
        region += detail->visualRect(model.index(4, column));
    region += QRect(55, detail->rowViewportPosition(6) + 4, 170, 27);
    region += QRect(detail->columnViewportPosition(CentreColumn) + 9, detail->rowViewportPosition(5), 1, 60);
    QVERIFY(region.rectCount() > 4);

    QImage pictures[2];
    for (QTableView* grid : {static_cast<QTableView*>(detail), plain}) {
        if (focused) {
            grid->setFocus();
            QVERIFY(QTest::qWaitFor([grid] { return grid->hasFocus(); }));
        }
        QImage& picture = pictures[grid == plain];
        picture = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        grid->viewport()->render(&picture, QPoint(), region);
    }
    QImage blank(pictures[0].size(), pictures[0].format());
    blank.fill(Qt::white);
    QVERIFY(pictures[0] != blank);
    QVERIFY2(pictures[0] == pictures[1], qPrintable(firstDifference(pictures[0], pictures[1])));
}

void TestDKGridStyle::paintsCheckedAndDecoratedCellsAsAPlainTableView_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("focused");
    QTest::newRow("plain") << QString() << false;
    QTest::newRow("focused, under a font style sheet") << QStringLiteral("* { font: 7pt \"Luxi Sans\" }") << true;
}

// Cells with a check box or an icon, in fonts and alignments of their own,
// which the grid leaves to their delegate with their options filled in
// part, paint as a plain table view paints them.
void TestDKGridStyle::paintsCheckedAndDecoratedCellsAsAPlainTableView()
{
    QFETCH(QString, sheet);
    QFETCH(bool, focused);
    QStandardItemModel model;
    fillLooks(model);
    QPixmap swatch(10, 10);
    swatch.fill(QColor(60, 140, 90));
    QFont bold;
    bold.setBold(true);
    for (int line = 0; line < model.rowCount(); ++line) {
        QStandardItem* checked = model.item(line, line % 2 ? LeftColumn : NarrowColumn);
        checked->setCheckable(true);
        checked->setCheckState(line % 3 ? Qt::Checked : Qt::Unchecked);
        QStandardItem* decorated = model.item(line, CentreColumn);
        decorated->setIcon(QIcon(swatch));
        decorated->setFont(bold);
        decorated->setTextAlignment(line % 2 ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignHCenter | Qt::AlignTop);
    }
    QWidget window;
    const SideBySide grids = sideBySide(window, sheet, &model, false, false, focused, int(Qt::SolidLine));
    QVERIFY(shown(window, focused));
    const QImage detailCells = cellsOf(*grids.detail, focused);
    const QImage plainCells = cellsOf(*grids.plain, focused);
    QVERIFY(!detailCells.isNull());
    QVERIFY2(detailCells == plainCells, qPrintable(firstDifference(detailCells, plainCells)));
}

void TestDKGridStyle::handsItemsToTheGridStyle_data()
{
    QTest::addColumn<QString>("windowSheet");
    QTest::addColumn<QString>("gridSheet");
    QTest::addColumn<bool>("proxied");
    QTest::addColumn<bool>("handed");
    const QString fontSheet = QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
    QTest::newRow("no style sheet") << QString() << QString() << false << true;
    QTest::newRow("a font sheet") << fontSheet << QString() << false << true;
    QTest::newRow("the grid's own sheet") << QString() << QStringLiteral("font: 8pt; color: #202020") << false << true;
    QTest::newRow("a sheet of other parts") << QStringLiteral("QComboBox::drop-down { width: 12px }") << QString()
                                            << false << true;
    QTest::newRow("a rule for items") << fontSheet + QStringLiteral(" QTableView::item { color: red }") << QString()
                                      << false << false;
    QTest::newRow("a rule for items, spaced") << QString() << QStringLiteral("QTableView::  ITEM:hover { color: red }")
                                              << false << false;
    QTest::newRow("a rule for indicators") << QStringLiteral("*::indicator { width: 9px }") << QString() << false
                                           << false;
    QTest::newRow("a sheet from a file") << QStringLiteral("file:///nada.qss") << QString() << false << false;
    QTest::newRow("another proxy between") << QString() << QString() << true << false;
    QTest::newRow("another proxy under a sheet") << fontSheet << QString() << true << false;
}

// The grid style paints a grid's cells itself where the grid's style would
// hand them to it as they are, under no style sheet or one with no rules
// for items, and does not where a sheet's rules or another proxy style
// stand between.
void TestDKGridStyle::handsItemsToTheGridStyle()
{
    QFETCH(QString, windowSheet);
    QFETCH(QString, gridSheet);
    QFETCH(bool, proxied);
    QFETCH(bool, handed);
    QWidget window;
    window.setStyleSheet(windowSheet);
    auto* grid = new DKDetailView(&window);
    if (proxied) {
        auto* proxy = new QProxyStyle(new DKGridStyle);
        proxy->setParent(grid);
        grid->setStyle(proxy);
    }
    grid->setStyleSheet(gridSheet);
    DKGridStyle* const items = DKGridStyle::itemsStyleOf(*grid);
    if (!handed) {
        QVERIFY(!items);
        return;
    }
    QCOMPARE(items, DKGridStyle::shared());
    QCOMPARE(grid->style() == items, windowSheet.isEmpty() && gridSheet.isEmpty());
}

// A text painted again is drawn as it was shaped the first time.
void TestDKGridStyle::shapesEachTextOnce()
{
    DKGridStyle style;
    QTableView grid;
    grid.setStyle(&style);
    QStandardItemModel model;
    fillCells(model);
    grid.setModel(&model);
    sizeGrid(grid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    grid.grab();
    const int shaped = style.shapedTexts();
    // The texts of the lines but the check boxes' and the empty ones.
    QVERIFY2(shaped >= 12, qPrintable(QString::number(shaped)));
    grid.grab();
    QCOMPARE(style.shapedTexts(), shaped);
}

// A style keeping few texts holds no more than those, paints the texts it
// let go as the plain style does, and a new font is shaped anew; a font
// only bolder paints as the plain style paints it too.
void TestDKGridStyle::keepsBoundedTextsFollowingTheFont()
{
    const int kept = 5;
    DKGridStyle style(kept);
    QTableView grid;
    QStandardItemModel model;
    model.setColumnCount(2);
    for (int row = 0; row < 8; ++row)
        model.appendRow({cell(QStringLiteral("Línea %1").arg(row)), cell(QString::number(row * 1.5, 'f', 2),
                                                                          Qt::AlignRight | Qt::AlignVCenter)});
    grid.setModel(&model);
    grid.resize(260, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    Pictures pictures = picture(grid, &style);
    QCOMPARE(style.shapedTexts(), kept);
    QVERIFY2(pictures.styled == pictures.plain, qPrintable(firstDifference(pictures.styled, pictures.plain)));
    const QImage smaller = pictures.styled;

    const QFont font = grid.font();
    QFont larger = font;
    larger.setPointSize(larger.pointSize() + 4);
    grid.setFont(larger);
    pictures = picture(grid, &style);
    QCOMPARE(style.shapedTexts(), kept);
    QVERIFY(pictures.styled != smaller);
    QVERIFY2(pictures.styled == pictures.plain, qPrintable(firstDifference(pictures.styled, pictures.plain)));

    // A font of the same size, bold, is drawn in its own weight.
    QFont bold = font;
    bold.setBold(true);
    grid.setFont(bold);
    pictures = picture(grid, &style);
    QVERIFY(pictures.styled != smaller);
    QVERIFY2(pictures.styled == pictures.plain, qPrintable(firstDifference(pictures.styled, pictures.plain)));
}

QTEST_MAIN(TestDKGridStyle)
#include "tst_dkgridstyle.moc"
