#include "NKGridColumns.h"
#include "NKTestComponent.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int givenWidth = 130;
const QString longName = QStringLiteral("Depósito de efectivo de caja");

} // namespace

// The columns of a grid show their texts whole: each keeps the width the
// form gave it as its least and grows to its widest heading or cell, up to
// a limit; read anew, the lines take the given widths and fit again.
class tst_NKGridColumns : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnsFitTheirTexts_data();
    void columnsFitTheirTexts();
    void cellsWrittenBeforeTheFitFit_data();
    void cellsWrittenBeforeTheFitFit();
    void headingsFit();
    void cellsGivingOnlyTheirHeightFit();
    void columnsTheFormSizesOtherwiseKeepTheirWidths();
    void linesReadAnewTakeTheGivenWidths();
    void passingTextsAndEmptiedGridsLeaveNoWidth();
    void changesFollowTheirLinesWhenTheGridSorts();
    void textsMeasuredBeforeAreMeasuredAgainWhereTheyShowOtherwise_data();
    void textsMeasuredBeforeAreMeasuredAgainWhereTheyShowOtherwise();
    void marksTakeRoomBesideTheirTexts_data();
    void marksTakeRoomBesideTheirTexts();
    void widthsTheFormSetsLaterAreTheLeast();
    void widthsTheUserDragsStay();
    void gridFilledWhileHiddenFitsWhenShown();
    void gridsOfInnerFormsAreLeftToThem();

private:
    // The room the cell needs to show its text whole.
    int needed(int row, int column) const;
    // Drags the right edge of the column's heading `distance` pixels left.
    void narrowByDragging(int column, int distance) const;
    // The columns fit once the work at hand is done.
    static void settle() { QCoreApplication::processEvents(); }

    QStandardItemModel* _lines = nullptr;
    QSortFilterProxyModel* _shown = nullptr;
    QTableView* _grid = nullptr;
};

void tst_NKGridColumns::init()
{
    _grid = new QTableView;
    _lines = new QStandardItemModel(0, 4, _grid);
    _lines->setHorizontalHeaderLabels({"Código", "Nombre", "Cuenta", "Descripción"});
    _shown = new QSortFilterProxyModel(_grid);
    _shown->setSourceModel(_lines);
    _grid->setModel(_shown);
    for (int column = 0; column < 4; ++column)
        _grid->setColumnWidth(column, givenWidth);
    _grid->resize(500, 200);
    // A grid the user sees; one hidden waits to be shown.
    _grid->show();
    NKGridColumns::fit(_grid);
}

void tst_NKGridColumns::cleanup()
{
    delete _grid;
    _grid = nullptr;
}

int tst_NKGridColumns::needed(int row, int column) const
{
    return _grid->sizeHintForIndex(_shown->index(row, column)).width();
}

void tst_NKGridColumns::columnsFitTheirTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("a short name keeps the given width") << "Caja" << givenWidth;
    QTest::newRow("a long name shows whole") << longName << -1;
    QTest::newRow("a very long name stops at the limit") << longName.repeated(4) << NKGridColumns::widestFitted;
}

void tst_NKGridColumns::columnsFitTheirTexts()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    // A line added, then a cell typed over.
    _lines->appendRow({new QStandardItem("1"), new QStandardItem("Caja"), new QStandardItem("1101"),
                       new QStandardItem});
    QCOMPARE(_grid->columnWidth(1), givenWidth);
    _lines->item(0, 1)->setText(name);
    settle();
    if (width < 0)
        QVERIFY2(_grid->columnWidth(1) >= needed(0, 1) && needed(0, 1) > givenWidth,
                 qPrintable(QString::number(_grid->columnWidth(1))));
    else
        QCOMPARE(_grid->columnWidth(1), width);
    // A line appended with a long text widens its column at once.
    _lines->appendRow({new QStandardItem("2"), new QStandardItem("Bancos"),
                       new QStandardItem("Resultados Acumulados de caja"), new QStandardItem});
    settle();
    QVERIFY(_grid->columnWidth(2) >= needed(1, 2));
    QVERIFY(needed(1, 2) > givenWidth);
    // The other columns keep what they were given.
    QCOMPARE(_grid->columnWidth(0), givenWidth);
    QCOMPARE(_grid->columnWidth(3), givenWidth);
}

// Lines added and cells written into them before the grid fits: each
// cell fits with what it holds when the grid fits, also a cell below the
// lines a large insertion measures.
void tst_NKGridColumns::cellsWrittenBeforeTheFitFit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("writtenRow");
    QTest::newRow("a cell of a line just added") << 1 << 0;
    QTest::newRow("a cell of the first of many lines") << 1200 << 0;
    QTest::newRow("a cell below the lines an insertion measures") << 1200 << 1100;
}

void tst_NKGridColumns::cellsWrittenBeforeTheFitFit()
{
    QFETCH(int, lines);
    QFETCH(int, writtenRow);
    _lines->insertRows(0, lines);
    _lines->setItem(writtenRow, 1, new QStandardItem("Caja"));
    _lines->item(writtenRow, 1)->setText(longName);
    settle();
    QVERIFY(needed(writtenRow, 1) > givenWidth);
    QVERIFY2(_grid->columnWidth(1) >= needed(writtenRow, 1), qPrintable(QString::number(_grid->columnWidth(1))));
    QCOMPARE(_grid->columnWidth(2), givenWidth);
}

void tst_NKGridColumns::headingsFit()
{
    _lines->setHeaderData(2, Qt::Horizontal, "Cuenta contable del concepto");
    QVERIFY(_grid->columnWidth(2) >= _grid->horizontalHeader()->sectionSizeHint(2));
    QVERIFY(_grid->columnWidth(2) > givenWidth);
}

// The records the server sends carry their row height as size hint, with
// no width: their texts are measured as the grid shows them.
void tst_NKGridColumns::cellsGivingOnlyTheirHeightFit()
{
    QList<QStandardItem*> line;
    for (const QString& text : {QString("1"), longName, QString("1101"), QString()}) {
        auto* cell = new QStandardItem(text);
        cell->setSizeHint(QSize(-1, 16));
        line << cell;
    }
    _lines->appendRow(line);
    settle();
    QStyleOptionViewItem option;
    option.initFrom(_grid);
    option.text = longName;
    option.features = QStyleOptionViewItem::HasDisplay;
    const int needed = _grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), _grid).width();
    QVERIFY(needed > givenWidth);
    QVERIFY2(_grid->columnWidth(1) >= needed, qPrintable(QString::number(_grid->columnWidth(1))));
    QCOMPARE(_grid->columnWidth(2), givenWidth);
}

void tst_NKGridColumns::columnsTheFormSizesOtherwiseKeepTheirWidths()
{
    _grid->setColumnHidden(0, true);
    _grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    _grid->horizontalHeader()->setStretchLastSection(true);
    const int stretched = _grid->columnWidth(3);
    _lines->appendRow({new QStandardItem(longName), new QStandardItem(longName), new QStandardItem(longName),
                       new QStandardItem(longName.repeated(3))});
    settle();
    QVERIFY(_grid->isColumnHidden(0));
    QVERIFY(_grid->columnWidth(1) >= needed(0, 1));
    // Shown again, the hidden column fits what it came to hold.
    _grid->setColumnHidden(0, false);
    settle();
    QVERIFY2(_grid->columnWidth(0) >= needed(0, 0), qPrintable(QString::number(_grid->columnWidth(0))));
    _grid->setColumnHidden(0, true);
    QCOMPARE(_grid->columnWidth(2), givenWidth);
    // The stretched last column takes what the others leave.
    QVERIFY(_grid->columnWidth(3) <= stretched);
}

void tst_NKGridColumns::linesReadAnewTakeTheGivenWidths()
{
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(longName), new QStandardItem("1101"),
                       new QStandardItem});
    settle();
    QVERIFY(_grid->columnWidth(1) > givenWidth);
    // The lines of another record are read while the grid's proxy stands
    // aside, as the framework reads them, and come back with it.
    _shown->setSourceModel(nullptr);
    _lines->removeRows(0, _lines->rowCount());
    _lines->appendRow({new QStandardItem("2"), new QStandardItem("Bancos"),
                       new QStandardItem("Resultados Acumulados de caja"), new QStandardItem});
    _shown->setSourceModel(_lines);
    QCOMPARE(_grid->columnWidth(1), givenWidth);
    settle();
    QVERIFY(_grid->columnWidth(2) > givenWidth);
    QVERIFY(_grid->columnWidth(2) >= needed(0, 2));
    QCOMPARE(_grid->columnWidth(1), givenWidth);
    QCOMPARE(_grid->columnWidth(0), givenWidth);
}

void tst_NKGridColumns::passingTextsAndEmptiedGridsLeaveNoWidth()
{
    // A text a change holds only while it is worked out leaves no width.
    _lines->appendRow({new QStandardItem("1"), new QStandardItem("Caja"), new QStandardItem("1101"),
                       new QStandardItem});
    _lines->item(0, 2)->setText(QString("1").repeated(60));
    _lines->item(0, 2)->setText("1101");
    settle();
    QCOMPARE(_grid->columnWidth(2), givenWidth);
    // Emptied for a new record, the grid goes back to the given widths.
    _lines->item(0, 1)->setText(longName);
    settle();
    QVERIFY(_grid->columnWidth(1) > givenWidth);
    _lines->setHeaderData(2, Qt::Horizontal, "Cuenta contable del concepto");
    _lines->removeRows(0, _lines->rowCount());
    QCOMPARE(_grid->columnWidth(1), givenWidth);
    // Its headings still show whole.
    settle();
    QVERIFY(_grid->columnWidth(2) >= _grid->horizontalHeader()->sectionSizeHint(2));
    QVERIFY(_grid->columnWidth(2) > givenWidth);
}

// A line changed and sorted elsewhere before the columns fit is measured
// where it went.
void tst_NKGridColumns::changesFollowTheirLinesWhenTheGridSorts()
{
    _shown->setDynamicSortFilter(true);
    _shown->sort(0);
    _lines->appendRow({new QStandardItem("2"), new QStandardItem("Caja"), new QStandardItem("1101"),
                       new QStandardItem});
    _lines->appendRow({new QStandardItem("3"), new QStandardItem("Bancos"), new QStandardItem("1102"),
                       new QStandardItem});
    settle();
    _lines->item(1, 1)->setText(longName);
    _lines->item(1, 0)->setText("1");
    settle();
    const QModelIndex moved = _shown->mapFromSource(_lines->index(1, 1));
    QCOMPARE(moved.row(), 0);
    QVERIFY2(_grid->columnWidth(1) >= needed(0, 1), qPrintable(QString::number(_grid->columnWidth(1))));
    QVERIFY(needed(0, 1) > givenWidth);
}

void tst_NKGridColumns::textsMeasuredBeforeAreMeasuredAgainWhereTheyShowOtherwise_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the grid's font grows") << "grid font";
    QTest::newRow("the grid's style sheet gives a larger font") << "grid style sheet";
    QTest::newRow("the form's style sheet gives a larger font") << "form style sheet";
    QTest::newRow("a cell of a larger font of its own") << "cell font";
    QTest::newRow("a cell of a wider size hint of its own") << "cell size hint";
}

// A text its column measured before takes the width it took then, until
// the grid shows it otherwise, or a cell shows it with more than its text.
void tst_NKGridColumns::textsMeasuredBeforeAreMeasuredAgainWhereTheyShowOtherwise()
{
    QFETCH(QString, change);
    const QString name = QStringLiteral("Caja chica");
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(name), new QStandardItem, new QStandardItem});
    settle();
    QCOMPARE(_grid->columnWidth(1), givenWidth);
    QFont larger = _grid->font();
    larger.setPointSize(larger.pointSize() * 4);
    auto* cell = new QStandardItem(name);
    QWidget form;
    if (change == "form style sheet") {
        _grid->setParent(&form);
        form.setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(larger.pointSize()));
        form.show();
    } else if (change == "grid font")
        _grid->setFont(larger);
    else if (change == "grid style sheet")
        _grid->setStyleSheet(QStringLiteral("QTableView { font-size: %1pt; }").arg(larger.pointSize()));
    else if (change == "cell font")
        cell->setFont(larger);
    else
        cell->setSizeHint(QSize(givenWidth + 40, 16));
    _lines->appendRow({new QStandardItem("2"), cell, new QStandardItem, new QStandardItem});
    settle();
    const int neededWidth = needed(1, 1);
    const int width = _grid->columnWidth(1);
    // The grid is the test's to delete.
    _grid->setParent(nullptr);
    QVERIFY2(neededWidth > givenWidth, qPrintable(QString::number(neededWidth)));
    QVERIFY2(width >= qMin(neededWidth, int(NKGridColumns::widestFitted)), qPrintable(QString::number(width)));
}

void tst_NKGridColumns::marksTakeRoomBesideTheirTexts_data()
{
    QTest::addColumn<QString>("mark");
    QTest::newRow("check boxes, empty then ticked") << "check box";
    QTest::newRow("icons, a small one then a larger one") << "icon";
}

// A text beside a check box or an icon takes more room than the same text
// alone, and each mark (a box empty or ticked, each icon) is measured as
// the grid shows it.
void tst_NKGridColumns::marksTakeRoomBesideTheirTexts()
{
    QFETCH(QString, mark);
    const QString name = QStringLiteral("Caja chica");
    _grid->setColumnWidth(1, 1);
    settle();
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(name), new QStandardItem, new QStandardItem});
    settle();
    const int alone = needed(0, 1);
    QCOMPARE(_grid->columnWidth(1), alone + 1);
    int previous = alone;
    for (int variant = 0; variant < 2; ++variant) {
        auto* marked = new QStandardItem(name);
        if (mark == "check box") {
            marked->setCheckable(true);
            marked->setCheckState(variant == 0 ? Qt::Unchecked : Qt::Checked);
        } else {
            QPixmap picture(QSize(8, 8) * (variant + 1));
            picture.fill(Qt::darkGreen);
            marked->setIcon(QIcon(picture));
        }
        _lines->appendRow({new QStandardItem("2"), marked, new QStandardItem, new QStandardItem});
        settle();
        const int width = needed(_lines->rowCount() - 1, 1);
        QVERIFY2(width > alone && width >= previous, qPrintable(QString::number(width)));
        QCOMPARE(_grid->columnWidth(1), width + 1);
        previous = width;
    }
    if (mark == "icon")
        QVERIFY2(previous > needed(1, 1), "the larger icon takes more room");
}

// A form that sets its widths again later (each time it appends its totals
// row) gives each column a new least; the column still shows its texts,
// and one the form narrows to nothing stays so.
void tst_NKGridColumns::widthsTheFormSetsLaterAreTheLeast()
{
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(longName), new QStandardItem("1101"),
                       new QStandardItem("x")});
    settle();
    _grid->setColumnWidth(1, 60);
    _grid->setColumnWidth(2, givenWidth + 40);
    _grid->setColumnWidth(3, 0);
    settle();
    QVERIFY2(_grid->columnWidth(1) >= needed(0, 1), qPrintable(QString::number(_grid->columnWidth(1))));
    QCOMPARE(_grid->columnWidth(2), givenWidth + 40);
    _lines->item(0, 3)->setText(longName);
    settle();
    QCOMPARE(_grid->columnWidth(3), 0);
    // Read anew, the lines take the widths the form set last.
    _shown->setSourceModel(nullptr);
    _shown->setSourceModel(_lines);
    QCOMPARE(_grid->columnWidth(2), givenWidth + 40);
}

void tst_NKGridColumns::widthsTheUserDragsStay()
{
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(longName), new QStandardItem("1101"),
                       new QStandardItem});
    settle();
    narrowByDragging(1, 60);
    settle();
    QVERIFY2(_grid->columnWidth(1) < needed(0, 1), qPrintable(QString::number(_grid->columnWidth(1))));
}

void tst_NKGridColumns::narrowByDragging(int column, int distance) const
{
    QHeaderView* header = _grid->horizontalHeader();
    // The handle between the column and the next.
    const int handle = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(handle, y));
    QMouseEvent drag(QEvent::MouseMove, QPoint(handle - distance, y), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &drag);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(handle - distance, y));
}

// A grid nobody sees measures nothing; shown, it fits what it came to hold
// as it would have: the widths the user dragged and the form set stay the
// least, and its columns grow to the texts and headings that came.
void tst_NKGridColumns::gridFilledWhileHiddenFitsWhenShown()
{
    _lines->appendRow({new QStandardItem("1"), new QStandardItem(longName), new QStandardItem("1101"),
                       new QStandardItem});
    settle();
    narrowByDragging(1, 60);
    settle();
    const int dragged = _grid->columnWidth(1);
    QVERIFY(dragged < needed(0, 1));

    _grid->hide();
    _lines->appendRow({new QStandardItem("2"), new QStandardItem("Bancos"),
                       new QStandardItem("Resultados Acumulados de caja"), new QStandardItem});
    _lines->setHeaderData(3, Qt::Horizontal, "Descripción larga del concepto");
    _grid->setColumnWidth(0, givenWidth + 20);
    settle();
    QCOMPARE(_grid->columnWidth(1), dragged);
    QCOMPARE(_grid->columnWidth(2), givenWidth);
    QCOMPARE(_grid->columnWidth(3), givenWidth);

    _grid->show();
    settle();
    QCOMPARE(_grid->columnWidth(0), givenWidth + 20);
    QCOMPARE(_grid->columnWidth(1), dragged);
    QVERIFY2(_grid->columnWidth(2) >= needed(1, 2) && needed(1, 2) > givenWidth,
             qPrintable(QString::number(_grid->columnWidth(2))));
    QVERIFY(_grid->columnWidth(3) >= _grid->horizontalHeader()->sectionSizeHint(3));
    QVERIFY(_grid->columnWidth(3) > givenWidth);

    // Read anew while hidden, the lines take the given widths and fit once shown.
    _grid->hide();
    _shown->setSourceModel(nullptr);
    _lines->removeRows(0, _lines->rowCount());
    _lines->appendRow({new QStandardItem("3"), new QStandardItem("Caja"), new QStandardItem("1101"),
                       new QStandardItem(longName)});
    _shown->setSourceModel(_lines);
    settle();
    QCOMPARE(_grid->columnWidth(2), givenWidth);
    _grid->show();
    settle();
    QCOMPARE(_grid->columnWidth(2), givenWidth);
    QVERIFY(_grid->columnWidth(3) >= needed(0, 3));
}

void tst_NKGridColumns::gridsOfInnerFormsAreLeftToThem()
{
    NKTestComponent outer("FormOuter", NKComponentBase::Register);
    auto* inner = new NKTestComponent("FormInner", NKComponentBase::Detail);
    auto* layout = new QVBoxLayout(&outer);
    auto* outerGrid = new QTableView;
    auto* innerGrid = new QTableView(inner);
    layout->addWidget(outerGrid);
    layout->addWidget(inner);
    QStandardItemModel outerLines(1, 1);
    QStandardItemModel innerLines(1, 1);
    outerGrid->setModel(&outerLines);
    innerGrid->setModel(&innerLines);
    NKGridColumns::fitGridsOf(&outer);
    outer.show();
    outerLines.setItem(0, 0, new QStandardItem(longName));
    innerLines.setItem(0, 0, new QStandardItem(longName));
    settle();
    QVERIFY(outerGrid->columnWidth(0) >= outerGrid->sizeHintForIndex(outerLines.index(0, 0)).width());
    QCOMPARE(innerGrid->columnWidth(0), innerGrid->horizontalHeader()->defaultSectionSize());
    // Asked again, a grid keeps its first widths.
    QCOMPARE(NKGridColumns::fit(outerGrid), NKGridColumns::fit(outerGrid));
}

QTEST_MAIN(tst_NKGridColumns)
#include "tst_nkgridcolumns.moc"
