// The grid style paints what the application's style paints: a grid of
// cells of every kind is pictured through it and through the plain style,
// and the pictures must be the same pixel for pixel.
#include "DKDetailView.h"
#include "DKGridStyle.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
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

void sizeGrid(QTableView& grid)
{
    for (int column = 0; column < ColumnCount; ++column)
        grid.setColumnWidth(column, columnWidths[column]);
    grid.verticalHeader()->setDefaultSectionSize(20);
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

// Where two pictures first differ, for the failure's message.
QString firstDifference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(one.width()).arg(one.height()).arg(other.width()).arg(other.height());
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
        }
    }
    return QString();
}

} // namespace

class TestDKGridStyle : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsThePlainStyle_data();
    void paintsAsThePlainStyle();
    void shapesEachTextOnce();
    void keepsBoundedTextsFollowingTheFont();
};

void TestDKGridStyle::paintsAsThePlainStyle_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("scrolled");
    const QString sheet = QStringLiteral("* { font: 8pt \"Luxi Sans\" } QTableView { gridline-color: #C0C0C0 }");
    QTest::newRow("plain") << QString() << false << 0;
    QTest::newRow("focused") << QString() << true << 0;
    QTest::newRow("style sheet") << sheet << true << 0;
    // Cells and header labels starting left of the grid.
    QTest::newRow("scrolled") << sheet << false << 37;
}

// Every cell of the table: aligned left, right and centred, elided, selected,
// coloured, checked, of two lines, empty, and the current cell with the focus;
// the header's labels as well under a style sheet, which the grid's header
// follows.
void TestDKGridStyle::paintsAsThePlainStyle()
{
    QFETCH(QString, sheet);
    QFETCH(bool, focused);
    QFETCH(int, scrolled);
    QWidget window;
    window.setStyleSheet(sheet);
    auto* grid = new DKDetailView(&window);
    QStandardItemModel model;
    fillCells(model);
    grid->setModel(&model);
    sizeGrid(*grid);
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
// let go as the plain style does, and a new font is shaped anew.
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

    QFont larger = grid.font();
    larger.setPointSize(larger.pointSize() + 4);
    grid.setFont(larger);
    pictures = picture(grid, &style);
    QCOMPARE(style.shapedTexts(), kept);
    QVERIFY(pictures.styled != smaller);
    QVERIFY2(pictures.styled == pictures.plain, qPrintable(firstDifference(pictures.styled, pictures.plain)));
}

QTEST_MAIN(TestDKGridStyle)
#include "tst_dkgridstyle.moc"
