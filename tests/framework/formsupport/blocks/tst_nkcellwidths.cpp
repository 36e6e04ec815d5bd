#include "NKCellWidths.h"

#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

// A plain text new to its column takes the room the column measured beside
// its texts and its own width: to the pixel what the grid measures, also
// for texts of figures alone, whose widths are summed where their font
// lets them.
class tst_NKCellWidths : public QObject
{
    Q_OBJECT

private slots:
    void textsTakeTheWidthTheGridMeasures_data();
    void textsTakeTheWidthTheGridMeasures();
    void cellsShowingMoreThanATextAreMeasured_data();
    void cellsShowingMoreThanATextAreMeasured();
    void cellsReadAsTheirModelsGiveThem_data();
    void cellsReadAsTheirModelsGiveThem();

private:
    // A grid of one column, shown under `styleSheet` in `font`.
    static QTableView* grid(const QString& styleSheet, bool bold);
    // The cell's width as `widths` takes it, and whether it measured it.
    static int widthOf(NKCellWidths& widths, QTableView* grid, int row, bool* measured);
    // Two texts of different widths measured: the column's room beside them.
    static void takeRoom(NKCellWidths& widths, QTableView* grid, const QVariant& font = QVariant());
    static QStandardItem* item(const QString& text, const QVariant& font);
};

namespace {

const QString deskSheet = QStringLiteral("* { font: 7pt \"Luxi Sans\" }");

QStringList texts()
{
    return {QString(""),
            QStringLiteral("0"),
            QStringLiteral("0123456789"),
            QStringLiteral("1.234.567,89"),
            QStringLiteral("-0,50"),
            QStringLiteral("Depósito año ÁÉÍÓÚ Ñandú pingüino"),
            QStringLiteral("WWWWMMMM"),
            QStringLiteral("iiiilll"),
            QStringLiteral("AV To Wa kerning"),
            QStringLiteral("  leading spaces"),
            QStringLiteral("trailing spaces   "),
            QStringLiteral("   "),
            QStringLiteral("fi ffl"),
            QStringLiteral("Tornillo hexagonal M8 x 40 acero inoxidable A2 (caja de 100 unidades)"),
            QStringLiteral("€ $ % & / ( ) = ?")};
}

// Amounts, quantities and codes as grids show them, and figures in every
// order: beside each other, in runs, alone.
QStringList figureTexts()
{
    QStringList figures{QStringLiteral("7"),          QStringLiteral("11"),        QStringLiteral("-"),
                        QStringLiteral("..."),        QStringLiteral("0.00"),      QStringLiteral("-1,234,567.89"),
                        QStringLiteral("2269.93"),    QStringLiteral("4899985"),   QStringLiteral("1-1.1,1"),
                        QStringLiteral("0123456789"), QStringLiteral("9876543210"), QStringLiteral("--,,..")};
    QRandomGenerator shuffled(20261220);
    const QString set = QStringLiteral("0123456789.,-");
    for (int text = 0; text < 60; ++text) {
        QString figure;
        for (int length = 1 + text % 14; length > 0; --length)
            figure += set.at(shuffled.bounded(set.size()));
        figures << figure;
    }
    return figures;
}

} // namespace

QTableView* tst_NKCellWidths::grid(const QString& styleSheet, bool bold)
{
    auto* view = new QTableView;
    auto* model = new QStandardItemModel(0, 1, view);
    view->setModel(model);
    if (bold) {
        QFont font = view->font();
        font.setBold(true);
        view->setFont(font);
    }
    view->setStyleSheet(styleSheet);
    view->show();
    return view;
}

int tst_NKCellWidths::widthOf(NKCellWidths& widths, QTableView* grid, int row, bool* measured)
{
    const QModelIndex cell = grid->model()->index(row, 0);
    *measured = false;
    return widths.widthOf(
        cell,
        [grid, cell, measured] {
            *measured = true;
            return grid->sizeHintForIndex(cell).width();
        },
        grid);
}

QStandardItem* tst_NKCellWidths::item(const QString& text, const QVariant& font)
{
    auto* cell = new QStandardItem(text);
    cell->setData(font, Qt::FontRole);
    return cell;
}

void tst_NKCellWidths::takeRoom(NKCellWidths& widths, QTableView* grid, const QVariant& font)
{
    auto* model = static_cast<QStandardItemModel*>(grid->model());
    model->appendRow(item(QStringLiteral("1"), font));
    model->appendRow(item(QStringLiteral("Caja chica"), font));
    bool measured = false;
    widthOf(widths, grid, 0, &measured);
    widthOf(widths, grid, 1, &measured);
}

void tst_NKCellWidths::textsTakeTheWidthTheGridMeasures_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("bold");
    // The font the cells give themselves, if any.
    QTest::addColumn<QVariant>("cellFont");
    QTest::addColumn<QString>("delegate");
    // Whether the delegate leaves no room its texts would tell.
    QTest::addColumn<bool>("measuredEach");
    QFont boldCell;
    boldCell.setBold(true);
    QFont largerCell;
    largerCell.setPointSize(11);
    QTest::newRow("no style sheet") << QString() << false << QVariant() << "default" << false;
    QTest::newRow("no style sheet, bold") << QString() << true << QVariant() << "default" << false;
    QTest::newRow("the desk's font rule") << deskSheet << false << QVariant() << "default" << false;
    QTest::newRow("the desk's font rule, bold") << deskSheet << true << QVariant() << "default" << false;
    QTest::newRow("the desk's font rule, cells bold") << deskSheet << false << QVariant(boldCell) << "default"
                                                      << false;
    QTest::newRow("the desk's font rule, cells larger") << deskSheet << false << QVariant(largerCell) << "default"
                                                        << false;
    QTest::newRow("items padded by the sheet") << deskSheet + " QTableView::item { padding: 0 7px; }" << false
                                               << QVariant() << "default" << false;
    QTest::newRow("a delegate showing its texts signed") << deskSheet << false << QVariant() << "signed" << false;
    // Its figures, in bold at this size, stand closer beside others than
    // alone: their texts are laid out whole.
    QTest::newRow("a font whose figures take other advances beside others")
        << QStringLiteral("* { font: bold 7pt \"DejaVu Math TeX Gyre\" }") << false << QVariant() << "default" << false;
    QTest::newRow("a font whose figures are all as wide")
        << QStringLiteral("* { font: 8pt \"DejaVu Sans Mono\" }") << false << QVariant() << "default" << false;
    QTest::newRow("a delegate leaving more room beside longer texts")
        << deskSheet << false << QVariant() << "widening" << true;
}

namespace {

// Shows its texts as percentages.
class SignedDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(value, locale) + QStringLiteral(" %");
    }
};

// Leaves more room beside a longer text.
class WideningDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(3 * index.data().toString().size(), 0);
    }
};

} // namespace

void tst_NKCellWidths::textsTakeTheWidthTheGridMeasures()
{
    QFETCH(QString, styleSheet);
    QFETCH(bool, bold);
    QFETCH(QVariant, cellFont);
    QFETCH(QString, delegate);
    QFETCH(bool, measuredEach);
    QScopedPointer<QTableView> view(grid(styleSheet, bold));
    if (delegate == "signed")
        view->setItemDelegate(new SignedDelegate(view.data()));
    else if (delegate == "widening")
        view->setItemDelegate(new WideningDelegate(view.data()));
    NKCellWidths widths;
    takeRoom(widths, view.data(), cellFont);
    auto* model = static_cast<QStandardItemModel*>(view->model());
    // Each new to the column.
    QStringList shown = texts() + figureTexts();
    shown.removeDuplicates();
    for (const QString& text : qAsConst(shown)) {
        model->appendRow(item(text, cellFont));
        const int row = model->rowCount() - 1;
        bool measured = !measuredEach;
        const int width = widthOf(widths, view.data(), row, &measured);
        QCOMPARE(width, view->sizeHintForIndex(model->index(row, 0)).width());
        QVERIFY2(measured == measuredEach, qPrintable(text));
    }
}

void tst_NKCellWidths::cellsShowingMoreThanATextAreMeasured_data()
{
    QTest::addColumn<QString>("shows");
    QTest::newRow("no text") << "no text";
    QTest::newRow("two lines") << "two lines";
    QTest::newRow("a check box") << "check box";
    QTest::newRow("an icon") << "icon";
    QTest::newRow("a number") << "number";
}

void tst_NKCellWidths::cellsShowingMoreThanATextAreMeasured()
{
    QFETCH(QString, shows);
    QScopedPointer<QTableView> view(grid(deskSheet, false));
    NKCellWidths widths;
    takeRoom(widths, view.data());
    auto* cell = new QStandardItem(QStringLiteral("Caja"));
    if (shows == "no text") {
        cell->setData(QVariant(), Qt::DisplayRole);
    } else if (shows == "two lines") {
        cell->setText(QStringLiteral("Caja\nchica"));
    } else if (shows == "check box") {
        cell->setCheckable(true);
        cell->setCheckState(Qt::Checked);
    } else if (shows == "icon") {
        QPixmap picture(12, 12);
        picture.fill(Qt::darkGreen);
        cell->setIcon(QIcon(picture));
    } else {
        cell->setData(1234, Qt::DisplayRole);
    }
    auto* model = static_cast<QStandardItemModel*>(view->model());
    model->appendRow(cell);
    bool measured = false;
    const int width = widthOf(widths, view.data(), model->rowCount() - 1, &measured);
    QVERIFY(measured);
    QCOMPARE(width, view->sizeHintForIndex(cell->index()).width());
}

namespace {

// Shows its texts in capitals and bold.
class ShoutingItem : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;
    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStandardItem::data(role).toString().toUpper();
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QStandardItem::data(role);
    }
};

// Gives its texts a unit of its own.
class UnitsModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant value = QStandardItemModel::data(index, role);
        return role == Qt::DisplayRole && value.isValid() ? QVariant(value.toString() + QStringLiteral(" kg")) : value;
    }
};

// Shows no line holding a 3, and gives its texts a sign of its own.
class SigningProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant value = QSortFilterProxyModel::data(index, role);
        return role == Qt::DisplayRole && value.isValid() ? QVariant(QStringLiteral("+") + value.toString()) : value;
    }
};

} // namespace

void tst_NKCellWidths::cellsReadAsTheirModelsGiveThem_data()
{
    // The item model: "standard", one giving its texts a unit, or one whose
    // lines hang under a parent line.
    QTest::addColumn<QString>("items");
    // The proxies between it and the grid, from the grid's side: "sorting"
    // (descending, hiding the lines holding a 3) or "signing".
    QTest::addColumn<QStringList>("proxies");
    // Whether some items show otherwise than as they hold them.
    QTest::addColumn<bool>("shouting");
    QTest::newRow("standard items") << "standard" << QStringList() << false;
    QTest::newRow("sorted") << "standard" << QStringList{"sorting"} << false;
    QTest::newRow("sorted twice") << "standard" << QStringList{"sorting", "sorting"} << false;
    QTest::newRow("sorted, items of their own") << "standard" << QStringList{"sorting"} << true;
    QTest::newRow("a model giving units, sorted") << "units" << QStringList{"sorting"} << false;
    QTest::newRow("a proxy signing, sorted") << "standard" << QStringList{"signing", "sorting"} << false;
    QTest::newRow("sorted, signed by a proxy") << "standard" << QStringList{"sorting", "signing"} << false;
    QTest::newRow("lines under a parent, sorted") << "tree" << QStringList{"sorting"} << false;
}

// A cell takes the width of what its model gives, whatever stands between
// the item and the grid, and a cell without an item takes what the grid
// measures for it.
void tst_NKCellWidths::cellsReadAsTheirModelsGiveThem()
{
    QFETCH(QString, items);
    QFETCH(QStringList, proxies);
    QFETCH(bool, shouting);
    QScopedPointer<QTableView> view(grid(deskSheet, false));
    auto* model = items == "units" ? new UnitsModel(view.data()) : new QStandardItemModel(view.data());
    QStandardItem* parent = model->invisibleRootItem();
    if (items == "tree") {
        parent = new QStandardItem(QStringLiteral("Pedido"));
        model->appendRow(parent);
    }
    const QStringList shown = texts() + QStringList{"Caja", "Caja", "33", "Tornillo", "caja"};
    for (int line = 0; line < shown.size(); ++line) {
        QStandardItem* cell = shouting && line % 2 ? new ShoutingItem(shown.at(line)) : new QStandardItem(shown.at(line));
        parent->appendRow({cell, line % 3 ? new QStandardItem(QString::number(line)) : nullptr});
    }
    QAbstractItemModel* seen = model;
    for (auto proxy = proxies.crbegin(); proxy != proxies.crend(); ++proxy) {
        auto* through = *proxy == "signing" ? new SigningProxy(view.data()) : new QSortFilterProxyModel(view.data());
        through->setSourceModel(seen);
        through->setRecursiveFilteringEnabled(true);
        if (*proxy == "sorting") {
            through->setFilterRegularExpression(QStringLiteral("^[^3]*$"));
            through->sort(0, Qt::DescendingOrder);
        }
        seen = through;
    }
    view->setModel(seen);
    if (items == "tree")
        view->setRootIndex(seen->index(0, 0));
    NKCellWidths widths;
    const QModelIndex root = view->rootIndex();
    QVERIFY(seen->rowCount(root) > 10);
    // Each cell twice: measured or laid out, then as measured before.
    for (int turn = 0; turn < 2; ++turn) {
        for (int row = 0; row < seen->rowCount(root); ++row) {
            for (int column = 0; column < 2; ++column) {
                const QModelIndex cell = seen->index(row, column, root);
                const int width = widths.widthOf(cell, [&view, cell] { return view->sizeHintForIndex(cell).width(); },
                                                 view.data());
                QCOMPARE(width, view->sizeHintForIndex(cell).width());
            }
        }
    }
    // Reading a cell makes it no item.
    for (int line = 0; line < shown.size(); line += 3)
        QVERIFY(!parent->child(line, 1));
}

QTEST_MAIN(tst_NKCellWidths)
#include "tst_nkcellwidths.moc"
