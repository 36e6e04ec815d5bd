#include "NKItemRoles.h"
#include "NKRecordLookup.h"

#include <QStandardItemModel>
#include <QtTest>

#include <functional>

namespace {

constexpr int WarehouseColumn = 1;
constexpr int ItemColumn = 2;

QStandardItem* valueCell(const QString& value)
{
    auto* cell = new QStandardItem(value);
    cell->setData(value, NKItemRoles::ValueRole);
    return cell;
}

// A stock row: its key, warehouse and item.
QList<QStandardItem*> stockRow(const QString& key, const QString& warehouse, const QString& item)
{
    return {valueCell(key), valueCell(warehouse), valueCell(item)};
}

using Change = std::function<void(QStandardItemModel&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

// The row of a warehouse and an item found in a stock set as a walk from
// the top finds it, before and after the set changes under the index.
class tst_NKRecordLookup : public QObject
{
    Q_OBJECT

private slots:
    void rowAfterAChange_data();
    void rowAfterAChange();
    void otherSetsAndQuestions();
    void rowByTheTextShown();
};

void tst_NKRecordLookup::rowAfterAChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("row");
    const Change none = [](QStandardItemModel&) {};
    QTest::newRow("found") << none << QStringList{"1", "B"} << 1;
    QTest::newRow("the first of two") << none << QStringList{"2", "A"} << 2;
    QTest::newRow("not held") << none << QStringList{"3", "A"} << -1;
    QTest::newRow("values in another order") << none << QStringList{"B", "1"} << -1;
    QTest::newRow("a row put on top")
        << Change([](QStandardItemModel& stock) { stock.insertRow(0, stockRow("9", "1", "C")); })
        << QStringList{"1", "B"} << 2;
    QTest::newRow("the new row on top")
        << Change([](QStandardItemModel& stock) { stock.insertRow(0, stockRow("9", "1", "C")); })
        << QStringList{"1", "C"} << 0;
    QTest::newRow("a row gone")
        << Change([](QStandardItemModel& stock) { stock.removeRow(0); }) << QStringList{"1", "B"} << 0;
    QTest::newRow("an item changed")
        << Change([](QStandardItemModel& stock) { stock.item(1, ItemColumn)->setData("Z", NKItemRoles::ValueRole); })
        << QStringList{"1", "Z"} << 1;
    QTest::newRow("an item replaced")
        << Change([](QStandardItemModel& stock) { stock.setItem(1, ItemColumn, valueCell("Y")); })
        << QStringList{"1", "Y"} << 1;
    QTest::newRow("its text changed, not its value")
        << Change([](QStandardItemModel& stock) { stock.item(1, ItemColumn)->setText("Z"); })
        << QStringList{"1", "B"} << 1;
    QTest::newRow("a key changed")
        << Change([](QStandardItemModel& stock) { stock.item(1, 0)->setData("7", NKItemRoles::ValueRole); })
        << QStringList{"1", "B"} << 1;
    QTest::newRow("sorted")
        << Change([](QStandardItemModel& stock) { stock.sort(ItemColumn, Qt::DescendingOrder); })
        << QStringList{"1", "B"} << 0;
    QTest::newRow("emptied") << Change([](QStandardItemModel& stock) { stock.removeRows(0, stock.rowCount()); })
                             << QStringList{"1", "B"} << -1;
}

void tst_NKRecordLookup::rowAfterAChange()
{
    QFETCH(Change, change);
    QFETCH(QStringList, asked);
    QFETCH(int, row);
    QStandardItemModel stock;
    stock.appendRow(stockRow("10", "1", "A"));
    stock.appendRow(stockRow("11", "1", "B"));
    stock.appendRow(stockRow("12", "2", "A"));
    stock.appendRow(stockRow("13", "2", "A"));
    const NKRecordLookup lookup(&stock, {WarehouseColumn, ItemColumn});
    // Indexed before the change.
    QCOMPARE(lookup.rowOf({"1", "A"}), 0);
    change(stock);
    QCOMPARE(lookup.rowOf(asked), row);
}

void tst_NKRecordLookup::otherSetsAndQuestions()
{
    QStandardItemModel stock;
    stock.appendRow(stockRow("10", "1", "A"));
    auto gone = std::make_unique<QStandardItemModel>();
    gone->appendRow(stockRow("10", "1", "A"));
    const NKRecordLookup lookup(&stock, {WarehouseColumn, ItemColumn});
    const NKRecordLookup ofGone(gone.get(), {WarehouseColumn, ItemColumn});
    QVERIFY(lookup.looksIn(&stock));
    QVERIFY(!lookup.looksIn(gone.get()));
    QCOMPARE(lookup.rowOf({"1"}), -1);
    QCOMPARE(lookup.rowOf({"1", "A", "x"}), -1);
    QCOMPARE(ofGone.rowOf({"1", "A"}), 0);
    gone.reset();
    QCOMPARE(ofGone.rowOf({"1", "A"}), -1);
    const NKRecordLookup ofNone(nullptr, {WarehouseColumn});
    QCOMPARE(ofNone.rowOf({"1"}), -1);
}

// Found by the text its key shows (an item as other forms name it): a cell
// showing another text than its raw value is found by the text, one that
// shows nothing by no text, not even an empty one, and a text changed is
// found at once.
void tst_NKRecordLookup::rowByTheTextShown()
{
    QStandardItemModel items;
    items.appendRow(stockRow("10", "1", "A"));
    items.appendRow(new QStandardItem);
    items.item(1, 0)->setData(QString(), NKItemRoles::ValueRole);
    items.appendRow(stockRow("30", "1", "C"));
    items.item(2, 0)->setText(QStringLiteral("30 - Arroz"));
    const NKRecordLookup lookup(&items, {0}, Qt::DisplayRole);
    QCOMPARE(lookup.rowOf({"10"}), 0);
    QCOMPARE(lookup.rowOf({"30 - Arroz"}), 2);
    QCOMPARE(lookup.rowOf({"30"}), -1);
    QCOMPARE(lookup.rowOf({QString()}), -1);
    items.item(0, 0)->setText(QStringLiteral("11"));
    QCOMPARE(lookup.rowOf({"10"}), -1);
    QCOMPARE(lookup.rowOf({"11"}), 0);
    // A raw value changed alone changes nothing of what is shown.
    items.item(2, 0)->setData(QStringLiteral("31"), NKItemRoles::ValueRole);
    QCOMPARE(lookup.rowOf({"30 - Arroz"}), 2);
}

QTEST_GUILESS_MAIN(tst_NKRecordLookup)
#include "tst_nkrecordlookup.moc"
