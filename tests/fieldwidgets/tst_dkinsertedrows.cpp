// Rows inserted into a detail grid: the grid moves the pixels of the rows
// below them and paints only what changed, and what it shows is, pixel for
// pixel, what a repaint of all its cells gives; where moving pixels would
// not hold, it repaints all its cells as Qt's table view does.
#include "DKDetailView.h"
#include "PictureDifference.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int Columns = 4;
constexpr int LineHeight = 20;
const int columnWidths[Columns] = {90, 110, 70, 60};

QList<QStandardItem*> line(const QString& name)
{
    QList<QStandardItem*> cells;
    cells << new QStandardItem(name) << new QStandardItem(QStringLiteral("Descripción de ") + name);
    auto* amount = new QStandardItem(QString::number(name.size() * 12.5, 'f', 2));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setBackground(QColor(255, 230, 150));
    cells << amount << new QStandardItem(QStringLiteral("UN"));
    return cells;
}

// The region of each paint of a widget, gathered.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// A grid of lines in a window of its own, shown active with its current
// cell in the second column of the first line.
class ShownGrid
{
public:
    explicit ShownGrid(int lines)
    {
        grid = new DKDetailView(&window);
        for (int row = 0; row < lines; ++row)
            model.appendRow(line(QStringLiteral("Línea %1").arg(row)));
        grid->setModel(&model);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(LineHeight);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int column = 0; column < Columns; ++column)
            grid->setColumnWidth(column, columnWidths[column]);
        // Five lines and part of a sixth.
        grid->resize(360, 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height() + 5 * LineHeight + 7);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window.resize(grid->size());
        grid->setCurrentIndex(model.index(0, 1));
        log = new PaintLog(grid->viewport());
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return QTest::qWaitFor([this] { return grid->hasFocus(); });
    }

    // Lets the grid lay out and paint what it was asked to.
    void settle()
    {
        for (int round = 0; round < 4; ++round)
            QTest::qWait(5);
    }

    // The grid's cells as the window shows them.
    QImage shown() const
    {
        const QWidget* viewport = grid->viewport();
        const QRect area(viewport->mapTo(&window, QPoint()), viewport->size());
        return window.screen()
            ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    }

    // The rows shown whose cells the region meets.
    QSet<int> rowsMet(const QRegion& region) const
    {
        QSet<int> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QRect band(0, grid->rowViewportPosition(row), grid->viewport()->width(), grid->rowHeight(row));
            if (band.bottom() >= 0 && band.top() < grid->viewport()->height() && region.intersects(band))
                rows << row;
        }
        return rows;
    }

    QWidget window;
    DKDetailView* grid;
    QStandardItemModel model;
    PaintLog* log;
};

QString rowsText(const QSet<int>& rows)
{
    QList<int> sorted = rows.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int row : sorted)
        texts << QString::number(row);
    return texts.join(QLatin1Char(' '));
}

enum Condition {
    Plain,
    Alternating,
    Scrolled,
    ColumnResized,
    RowHidden,
    TwoInsertions,
    Editing,
    Transparent,
    RowHeadings
};

// What a table view's update of its geometries sets: its scroll bars, its
// viewport and its headers' places.
QString geometryOf(QTableView& view)
{
    QStringList parts;
    for (const QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()})
        parts << QStringLiteral("bar %1-%2 page %3 step %4 at %5%6")
                     .arg(bar->minimum())
                     .arg(bar->maximum())
                     .arg(bar->pageStep())
                     .arg(bar->singleStep())
                     .arg(bar->value())
                     .arg(bar->isVisibleTo(&view) ? QString() : QStringLiteral(" hidden"));
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    parts << QStringLiteral("viewport ") + rect(view.viewport()->geometry());
    for (const QHeaderView* header : {view.horizontalHeader(), view.verticalHeader()})
        parts << QStringLiteral("header %1 offset %2").arg(rect(header->geometry())).arg(header->offset());
    return parts.join(QStringLiteral("; "));
}

enum Bars { AsNeeded, VerticalAlwaysOn, WideColumns, NoHeadings, HiddenColumn, ByPixels };

} // namespace

class TestDKInsertedRows : public QObject
{
    Q_OBJECT

private slots:
    void insertedRowsShowAsRepainted_data();
    void insertedRowsShowAsRepainted();
    void geometryFollowsRowsAsAPlainTableView_data();
    void geometryFollowsRowsAsAPlainTableView();
};

void TestDKInsertedRows::insertedRowsShowAsRepainted_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("currentMoves");
    QTest::addColumn<int>("condition");
    QTest::addColumn<bool>("moved");
    // A full grid, its last line cut, and one with room below its lines.
    QTest::newRow("on top, made current") << 8 << 0 << 1 << true << int(Plain) << true;
    QTest::newRow("on top") << 8 << 0 << 1 << false << int(Plain) << true;
    QTest::newRow("two on top, made current") << 8 << 0 << 2 << true << int(Plain) << true;
    QTest::newRow("in the middle, made current") << 8 << 2 << 1 << true << int(Plain) << true;
    QTest::newRow("in the middle") << 8 << 3 << 1 << false << int(Plain) << true;
    QTest::newRow("at the end, made current") << 3 << 3 << 1 << true << int(Plain) << true;
    QTest::newRow("at the end") << 3 << 3 << 1 << false << int(Plain) << true;
    QTest::newRow("on top of a short grid, made current") << 3 << 0 << 1 << true << int(Plain) << true;
    QTest::newRow("into an empty grid, made current") << 0 << 0 << 1 << true << int(Plain) << true;
    // Where the pixels moved would not be those of a repaint.
    QTest::newRow("alternating colours") << 8 << 0 << 1 << true << int(Alternating) << false;
    QTest::newRow("scrolled, above the lines shown") << 12 << 0 << 1 << false << int(Scrolled) << false;
    QTest::newRow("scrolled, among the lines shown") << 12 << 4 << 1 << true << int(Scrolled) << false;
    QTest::newRow("a column resized") << 8 << 0 << 1 << true << int(ColumnResized) << false;
    QTest::newRow("a line hidden") << 8 << 0 << 1 << true << int(RowHidden) << false;
    QTest::newRow("two insertions at once") << 8 << 0 << 1 << true << int(TwoInsertions) << false;
    QTest::newRow("a cell being edited") << 8 << 0 << 1 << false << int(Editing) << false;
    QTest::newRow("a transparent viewport") << 8 << 0 << 1 << true << int(Transparent) << false;
    QTest::newRow("the lines' headings shown") << 8 << 0 << 1 << true << int(RowHeadings) << false;
    QTest::newRow("past the lines shown") << 8 << 7 << 1 << false << int(Plain) << false;
}

// Lines inserted on top, in the middle and at the end of a grid, made
// current or not, show as the grid repainted shows them; where the lines
// below only move, the grid paints no more than the new lines and the
// current cells, old and new (their hidden headings changing nothing);
// where it cannot, it repaints all its cells.
void TestDKInsertedRows::insertedRowsShowAsRepainted()
{
    QFETCH(int, lines);
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(bool, currentMoves);
    QFETCH(int, condition);
    QFETCH(bool, moved);
    ShownGrid shown(lines);
    DKDetailView& grid = *shown.grid;
    grid.setAlternatingRowColors(condition == Alternating);
    if (condition == RowHidden)
        grid.setRowHidden(4, true);
    if (condition == Transparent)
        grid.viewport()->setAutoFillBackground(false);
    if (condition == RowHeadings)
        grid.verticalHeader()->show();
    QVERIFY(shown.show());
    if (condition == Scrolled) {
        grid.verticalScrollBar()->setValue(2);
        QCOMPARE(grid.verticalScrollBar()->value(), 2);
    }
    if (condition == Editing) {
        grid.openPersistentEditor(shown.model.index(1, 1));
        QVERIFY(grid.indexWidget(shown.model.index(1, 1)));
    }
    shown.settle();
    shown.log->painted = QRegion();

    const QPersistentModelIndex oldCurrent = grid.currentIndex();
    if (condition == ColumnResized)
        grid.setColumnWidth(0, 130);
    // The lines inserted at once, then given their texts and headings, as
    // the forms head their lines.
    shown.model.insertRows(at, count);
    for (int row = at; row < at + count; ++row) {
        for (int column = 0; column < Columns; ++column)
            shown.model.setData(shown.model.index(row, column), QStringLiteral("Nueva %1.%2").arg(row).arg(column));
        shown.model.setVerticalHeaderItem(row, new QStandardItem(QStringLiteral("*")));
    }
    if (condition == TwoInsertions)
        shown.model.insertRow(at + count, line(QStringLiteral("Otra")));
    if (currentMoves)
        grid.setCurrentIndex(shown.model.index(at, 1));

    shown.settle();
    const QRegion painted = shown.log->painted;
    const QImage cells = shown.shown();
    grid.viewport()->repaint();
    const QImage repainted = shown.shown();
    QVERIFY(!cells.isNull());
    QVERIFY2(cells == repainted, qPrintable(firstDifference(cells, repainted)));
    if (!moved) {
        QVERIFY2((QRegion(grid.viewport()->rect()) - painted).isEmpty(), qPrintable(rowsText(shown.rowsMet(painted))));
        return;
    }
    QSet<int> changed;
    for (int row = at; row < at + count; ++row)
        changed << row;
    if (currentMoves && oldCurrent.isValid())
        changed << oldCurrent.row();
    if (currentMoves)
        changed << at;
    QCOMPARE(rowsText(shown.rowsMet(painted)), rowsText(changed));
}

void TestDKInsertedRows::geometryFollowsRowsAsAPlainTableView_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("bars");
    QTest::newRow("room left below") << 1 << 3 << int(AsNeeded);
    QTest::newRow("filling the grid, its bar appearing") << 3 << 5 << int(AsNeeded);
    QTest::newRow("a full grid") << 8 << 3 << int(AsNeeded);
    QTest::newRow("its bar always on") << 3 << 5 << int(VerticalAlwaysOn);
    QTest::newRow("wide columns") << 8 << 3 << int(WideColumns);
    QTest::newRow("wide columns, the bars appearing") << 3 << 5 << int(WideColumns);
    QTest::newRow("no column headings") << 3 << 5 << int(NoHeadings);
    QTest::newRow("wide columns, one hidden") << 3 << 5 << int(HiddenColumn);
    QTest::newRow("scrolled by pixels") << 3 << 5 << int(ByPixels);
}

// Lines inserted on top one by one leave the grid's scroll bars, viewport
// and headers, after each, where a plain table view of the same lines puts
// its own.
void TestDKInsertedRows::geometryFollowsRowsAsAPlainTableView()
{
    QFETCH(int, lines);
    QFETCH(int, inserted);
    QFETCH(int, bars);
    ShownGrid shown(lines);
    DKDetailView& grid = *shown.grid;
    QWidget plainWindow;
    QTableView plain(&plainWindow);
    plain.setStyle(grid.style());
    plain.setModel(&shown.model);
    plain.verticalHeader()->hide();
    plain.verticalHeader()->setDefaultSectionSize(LineHeight);
    plain.setSelectionModel(grid.selectionModel());
    for (QTableView* view : {static_cast<QTableView*>(&grid), &plain}) {
        view->setVerticalScrollBarPolicy(bars == VerticalAlwaysOn ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        for (int column = 0; column < Columns; ++column)
            view->setColumnWidth(column, columnWidths[column] * (bars == WideColumns || bars == HiddenColumn ? 2 : 1));
        view->horizontalHeader()->setVisible(bars != NoHeadings);
        view->setColumnHidden(1, bars == HiddenColumn);
        if (bars == ByPixels) {
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        }
    }
    plain.resize(grid.size());
    plainWindow.resize(grid.size());
    plainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plainWindow));
    QVERIFY(shown.show());
    shown.settle();
    QCOMPARE(geometryOf(grid), geometryOf(plain));
    for (int line = 0; line < inserted; ++line) {
        shown.model.insertRow(0, ::line(QStringLiteral("Nueva %1").arg(line)));
        grid.setCurrentIndex(shown.model.index(0, 1));
        shown.settle();
        QCOMPARE(geometryOf(grid), geometryOf(plain));
    }
}

QTEST_MAIN(TestDKInsertedRows)
#include "tst_dkinsertedrows.moc"
