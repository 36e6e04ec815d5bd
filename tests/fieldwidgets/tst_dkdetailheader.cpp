#include "DKDetailHeader.h"
#include "DKDetailView.h"

#include <functional>

#include <QHBoxLayout>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QWindow>
#include <QtTest>

namespace {

// Counts the headings the header asks for while it measures itself.
class CountingModel : public QStandardItemModel
{
public:
    CountingModel()
        : QStandardItemModel(3, 3)
    {
        setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"),
                                   QStringLiteral("Cantidad")});
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            ++headingsAsked;
        return QStandardItemModel::headerData(section, orientation, role);
    }
    mutable int headingsAsked = 0;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

QStandardItemModel* linesModel(int lines, QObject* parent)
{
    auto* model = new QStandardItemModel(lines, 5, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"),
                                      QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                                      QStringLiteral("Importe")});
    for (int row = 0; row < lines; ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    }
    return model;
}

// Lets the widgets paint what they were asked to.
void paintPending()
{
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the widget shows on the screen now, as it was painted last.
QImage shown(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint());
    return window->windowHandle()->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// The widget painted whole now, as the screen holds it.
QImage pictured(QWidget* widget, QImage::Format format)
{
    return widget->grab().toImage().convertToFormat(format);
}

// A change of the selection, made by the test of a grid's model.
struct SelectionStep
{
    const char* name;
    std::function<void(QItemSelectionModel&, QAbstractItemModel&)> make;
};

QVector<SelectionStep> selectionSteps()
{
    using Flags = QItemSelectionModel;
    const auto lastRow = [](const QAbstractItemModel& model) { return model.rowCount() - 1; };
    return {
        {"one line",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.setCurrentIndex(model.index(0, 1), Flags::ClearAndSelect | Flags::Rows);
         }},
        {"two lines",
         [lastRow](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.select(model.index(lastRow(model), 0), Flags::Select | Flags::Rows);
         }},
        {"the current line moved",
         [lastRow](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.setCurrentIndex(model.index(lastRow(model) / 2, 1), Flags::ClearAndSelect | Flags::Rows);
         }},
        // Every column wholly selected, by ranges of a line each.
        {"every line, one at a time",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.clearSelection();
             for (int row = model.rowCount() - 1; row >= 0; --row)
                 selection.select(model.index(row, 0), Flags::Select | Flags::Rows);
         }},
        {"a line left out",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.select(model.index(0, 0), Flags::Deselect | Flags::Rows);
         }},
        {"a column",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.select(model.index(0, 2), Flags::ClearAndSelect | Flags::Columns);
         }},
        {"its neighbour column too",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.select(model.index(0, 3), Flags::Select | Flags::Columns);
         }},
        // The columns selected are no more wholly.
        {"a line added",
         [](QItemSelectionModel&, QAbstractItemModel& model) { model.insertRow(0); }},
        {"one cell",
         [](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.setCurrentIndex(model.index(0, 4), Flags::ClearAndSelect);
         }},
        {"a line again",
         [lastRow](QItemSelectionModel& selection, QAbstractItemModel& model) {
             selection.setCurrentIndex(model.index(lastRow(model), 4), Flags::ClearAndSelect | Flags::Rows);
         }},
        {"cleared",
         [](QItemSelectionModel& selection, QAbstractItemModel&) { selection.clearSelection(); }},
    };
}

} // namespace

class tst_DKDetailHeader : public QObject
{
    Q_OBJECT

private slots:
    void measuresAgainOnlyWhatDecidesItsSize_data();
    void measuresAgainOnlyWhatDecidesItsSize();
    void keepsItsSizeHintUntilWhatDecidesItChanges_data();
    void keepsItsSizeHintUntilWhatDecidesItChanges();
    void showsTheSelectionAsQtsHeader_data();
    void showsTheSelectionAsQtsHeader();
    void keyingLinesPaintsNoSection_data();
    void keyingLinesPaintsNoSection();
};

// A detail grid's header measures its headings again when a heading changes
// or a section sized by its cells' contents gets another cell, never for a
// cell that decides nothing of its size (once it did for every cell written).
void tst_DKDetailHeader::measuresAgainOnlyWhatDecidesItsSize_data()
{
    QTest::addColumn<bool>("sizedByContents");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("measuresAgain");
    QTest::newRow("a cell's text") << false << false << false;
    QTest::newRow("a heading") << false << true << true;
    QTest::newRow("a cell of a section sized by its contents") << true << false << true;
}

void tst_DKDetailHeader::measuresAgainOnlyWhatDecidesItsSize()
{
    QFETCH(bool, sizedByContents);
    QFETCH(bool, heading);
    QFETCH(bool, measuresAgain);
    CountingModel model;
    DKDetailView grid;
    grid.setModel(&model);
    auto* header = qobject_cast<DKDetailHeader*>(grid.horizontalHeader());
    QVERIFY(header);
    QVERIFY(header->sectionsClickable());
    QVERIFY(header->highlightSections());
    if (sizedByContents)
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QSize before = header->sizeHint();
    const int widthBefore = header->sectionSize(0);
    model.headingsAsked = 0;

    const QString longer = QStringLiteral("Un texto bastante más largo que su encabezado");
    if (heading)
        model.setHeaderData(0, Qt::Horizontal, longer);
    else
        model.setData(model.index(1, 0), longer);
    QCOMPARE(header->sizeHint().height(), before.height());
    QCOMPARE(model.headingsAsked > 0, measuresAgain);
    if (sizedByContents)
        QTRY_VERIFY(header->sectionSize(0) > widthBefore);
}

namespace {

// A change made to a grid of the counting model, its header or what holds it.
using GridChange = std::function<void(QWidget& holder, DKDetailView& grid, CountingModel& model)>;

QIcon anIcon()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::darkGreen);
    return QIcon(picture);
}

} // namespace

Q_DECLARE_METATYPE(GridChange)

void tst_DKDetailHeader::keepsItsSizeHintUntilWhatDecidesItChanges_data()
{
    QTest::addColumn<GridChange>("change");
    QTest::addColumn<bool>("measuresAgain");
    const auto header = [](DKDetailView& grid) { return grid.horizontalHeader(); };
    QTest::newRow("columns widened") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        for (int column = 0; column < 3; ++column)
            header(grid)->resizeSection(column, header(grid)->sectionSize(column) + 40);
    }) << false;
    QTest::newRow("a section's resize mode") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        header(grid)->setSectionResizeMode(1, QHeaderView::Stretch);
    }) << false;
    QTest::newRow("a heading longer") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Descripción del artículo vendido"));
    }) << true;
    QTest::newRow("a heading's font") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        QFont larger;
        larger.setPointSize(20);
        model.setHeaderData(2, Qt::Horizontal, larger, Qt::FontRole);
    }) << true;
    QTest::newRow("a heading's icon") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        model.setHeaderData(0, Qt::Horizontal, anIcon(), Qt::DecorationRole);
    }) << true;
    QTest::newRow("a column added") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        model.insertColumn(1);
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Un encabezado nuevo y largo"));
    }) << true;
    QTest::newRow("a column taken away") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        model.removeColumn(1);
    }) << true;
    QTest::newRow("the headings read anew") << GridChange([](QWidget&, DKDetailView&, CountingModel& model) {
        model.clear();
        model.setColumnCount(3);
        model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    }) << true;
    QTest::newRow("a section hidden") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        header(grid)->hideSection(1);
    }) << true;
    QTest::newRow("the sort indicator shown") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        header(grid)->setSortIndicatorShown(true);
    }) << true;
    QTest::newRow("the header's font") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        QFont larger = header(grid)->font();
        larger.setPointSize(18);
        header(grid)->setFont(larger);
    }) << true;
    QTest::newRow("a style sheet on the header") << GridChange([header](QWidget&, DKDetailView& grid, CountingModel&) {
        header(grid)->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 9px 14px }"));
    }) << true;
    QTest::newRow("a style sheet on what holds the grid") << GridChange([](QWidget& holder, DKDetailView&, CountingModel&) {
        holder.setStyleSheet(QStringLiteral("* { font: 16pt \"Luxi Sans\" }"));
    }) << true;
    QTest::newRow("the grid disabled, its sections padded so") << GridChange([](QWidget& holder, DKDetailView& grid,
                                                                                 CountingModel&) {
        holder.setStyleSheet(QStringLiteral("QHeaderView::section:disabled { padding: 12px 20px }"));
        grid.setEnabled(false);
    }) << true;
    QTest::newRow("another model") << GridChange([](QWidget& holder, DKDetailView& grid, CountingModel&) {
        auto* other = new CountingModel;
        other->setParent(&holder);
        other->setHeaderData(1, Qt::Horizontal, QStringLiteral("Otra descripción más larga"));
        grid.setModel(other);
    }) << true;
}

// Qt's header measures all its headings again for every section resized;
// this one keeps its size hint while nothing it rests on changes, and
// measures the size Qt's header measures once something does.
void tst_DKDetailHeader::keepsItsSizeHintUntilWhatDecidesItChanges()
{
    QFETCH(GridChange, change);
    QFETCH(bool, measuresAgain);
    CountingModel model;
    QWidget holder;
    auto* grid = new DKDetailView(&holder);
    (new QHBoxLayout(&holder))->addWidget(grid);
    grid->setModel(&model);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QHeaderView* header = grid->horizontalHeader();
    header->sizeHint();
    model.headingsAsked = 0;

    change(holder, *grid, model);
    const QSize kept = header->sizeHint();
    const auto* other = dynamic_cast<const CountingModel*>(grid->model());
    const int asked = model.headingsAsked + (other && other != &model ? other->headingsAsked : 0);
    QCOMPARE(asked > 0, measuresAgain);
    header = grid->horizontalHeader();
    // What Qt's header measures, its own size hint forgotten.
    const int width = header->sectionSize(0);
    header->resizeSection(0, width + 1);
    header->resizeSection(0, width);
    QCOMPARE(kept, header->QHeaderView::sizeHint());
}

void tst_DKDetailHeader::showsTheSelectionAsQtsHeader_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("hiddenColumn");
    QTest::addColumn<int>("width");
    // Every look a section takes of the selection, in colours of its own.
    const QString sheet = QStringLiteral(
        "* { font: 8pt \"Luxi Sans\" }"
        " QHeaderView::section { background: white; border: 1px solid gray }"
        " QHeaderView::section:checked { background: #FFE0A0 }"
        " QHeaderView::section:pressed { background: #A0C0FF }"
        " QHeaderView::section:next-selected { border-right: 3px solid red }"
        " QHeaderView::section:previous-selected { border-left: 3px solid green }");
    QTest::newRow("a grid of one line") << 1 << QString() << -1 << 700;
    QTest::newRow("a grid of several lines") << 4 << QString() << -1 << 700;
    QTest::newRow("under a style sheet") << 4 << sheet << -1 << 700;
    QTest::newRow("one line under a style sheet") << 1 << sheet << -1 << 700;
    // The sections a header looks at are those that show.
    QTest::newRow("a column hidden") << 4 << sheet << 3 << 700;
    QTest::newRow("the last sections out of sight") << 4 << sheet << -1 << 420;
}

// After every change of the selection the header shows what Qt's header
// shows painted whole, though it paints again only the sections whose look
// changed. (Qt's own header leaves the edge a section draws by its
// neighbour's selection as it was when only the neighbour changed.)
void tst_DKDetailHeader::showsTheSelectionAsQtsHeader()
{
    QFETCH(int, lines);
    QFETCH(QString, sheet);
    QFETCH(int, hiddenColumn);
    QFETCH(int, width);
    QWidget window;
    window.setStyleSheet(sheet);
    auto* layout = new QHBoxLayout(&window);
    auto* grid = new QTableView;
    auto* header = new DKDetailHeader(grid);
    grid->setHorizontalHeader(header);
    auto* plainGrid = new QTableView;
    layout->addWidget(grid);
    layout->addWidget(plainGrid);
    QStandardItemModel* model = linesModel(lines, &window);
    grid->setModel(model);
    plainGrid->setModel(model);
    plainGrid->setSelectionModel(grid->selectionModel());
    QHeaderView* plain = plainGrid->horizontalHeader();
    QVERIFY(plain->highlightSections());
    QVERIFY(plain->sectionsClickable());
    for (int column = 0; column < model->columnCount(); ++column) {
        grid->setColumnWidth(column, 60);
        plainGrid->setColumnWidth(column, 60);
    }
    if (hiddenColumn >= 0) {
        grid->setColumnHidden(hiddenColumn, true);
        plainGrid->setColumnHidden(hiddenColumn, true);
    }
    window.resize(width, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    paintPending();
    QCOMPARE(header->size(), plain->size());

    for (const SelectionStep& step : selectionSteps()) {
        step.make(*grid->selectionModel(), *model);
        paintPending();
        const QImage picture = shown(header);
        QVERIFY2(!picture.isNull(), step.name);
        QVERIFY2(picture == pictured(header, picture.format()), step.name);
        QVERIFY2(picture == pictured(plain, picture.format()), step.name);
    }
}

void tst_DKDetailHeader::keyingLinesPaintsNoSection_data()
{
    QTest::addColumn<bool>("linesAdded");
    QTest::addColumn<bool>("cutOff");
    QTest::newRow("the selected line moved") << false << false;
    // As the sales note keys its lines: each new one first, with a heading.
    QTest::newRow("a headed line added first and selected") << true << false;
    // A grid wider than the window it shows in, its last sections cut off.
    QTest::newRow("a line added to a grid cut off") << true << true;
}

// Selecting another line of a grid of several lines changes no section's
// look, nor does a line added or its heading: the header paints nothing
// (once it painted all its sections again for each).
void tst_DKDetailHeader::keyingLinesPaintsNoSection()
{
    QFETCH(bool, linesAdded);
    QFETCH(bool, cutOff);
    QWidget window;
    auto* grid = new DKDetailView(&window);
    QStandardItemModel* model = linesModel(3, grid);
    grid->setModel(model);
    // Room for every line, that no scroll bar narrows the header.
    grid->resize(400, 300);
    window.resize(cutOff ? 250 : 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QItemSelectionModel* selection = grid->selectionModel();
    const auto selectLine = [selection, model](int row) {
        selection->setCurrentIndex(model->index(row, 1),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    selectLine(0);
    paintPending();
    PaintCounter counter(grid->horizontalHeader()->viewport());

    for (int line = 1; line < 5; ++line) {
        if (linesAdded) {
            model->insertRow(0, {new QStandardItem(QStringLiteral("Nueva %1").arg(line))});
            model->setVerticalHeaderItem(0, new QStandardItem(QString::number(line)));
            selectLine(0);
        } else {
            selectLine(line % model->rowCount());
        }
        paintPending();
    }
    QVERIFY(grid->viewport()->isVisible());
    QCOMPARE(counter.paints, 0);

    // A whole column selected changes the look of its section and its
    // neighbours'.
    selection->select(model->index(0, 2), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
    paintPending();
    QVERIFY(counter.paints > 0);
}

QTEST_MAIN(tst_DKDetailHeader)
#include "tst_dkdetailheader.moc"
