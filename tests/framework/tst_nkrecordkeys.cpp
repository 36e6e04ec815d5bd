/*
 * Checks that NKRecordKeys finds a record by its raw value or its text, on an untouched model and
 * after the model has changed under it. fill() builds a small tree of records, item() of the index
 * turns a key into that record's key item, and nameOf() turns the item into the name that the
 * tests compare. The table test asks the index once before it makes a change, so the second lookup
 * meets an index that was already in use. The other tests delete records through the items found,
 * or destroy the model before the index.
 */
#include "NKItemRoles.h"
#include "NKRecordKeys.h"

#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int NameColumn = 1;

// A record's row: its key item (raw value and text) and a name that tells
// the rows apart.
QList<QStandardItem*> record(const QString& value, const QString& text, const QString& name)
{
    // Text and raw value are given apart so that a row can differ in the two, as the record with
    // value "20" and text "Veinte" does. That shows which of the two a lookup matched.
    auto* key = new QStandardItem(text);
    key->setData(value, NKItemRoles::ValueRole);
    return {key, new QStandardItem(name)};
}

// The name on the row of a found record; empty for none.
QString nameOf(const QStandardItemModel& model, const QStandardItem* found)
{
    if (!found)
        return QString();
    // QStandardItem::parent() gives null for a top-level item, so the invisible root takes its
    // place; without it, names of top records could not be read.
    const QStandardItem* parent = found->parent() ? found->parent() : model.invisibleRootItem();
    // The name is read from the row where the item stands now, so a row that moved still gives its
    // own name. A missing cell reads as an empty name.
    const QStandardItem* name = parent->child(found->row(), NameColumn);
    return name ? name->text() : QString();
}

// Ten, twenty (by its text "Veinte", with two child records), and two
// records of key 30.
void fill(QStandardItemModel& model)
{
    // The changes in the data table address these rows by number: a is row 0, b is row 1, c is row
    // 2 and d is row 3. Changing the order here changes what those lambdas remove or edit.
    model.appendRow(record("10", "10", "a"));
    model.appendRow(record("20", "Veinte", "b"));
    model.item(1)->appendRow(record("21", "21", "b1"));
    model.item(1)->appendRow(record("22", "22", "b2"));
    model.appendRow(record("30", "30", "c"));
    model.appendRow(record("30", "30 bis", "d"));
}

using Change = std::function<void(QStandardItemModel&)>;

} // namespace

// Lets QVariant hold a Change, which addColumn() and QFETCH need. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

// A form's records found by their keys as a walk from the top finds them
// (the first record, child records after all their parent's rows, by its
// raw value or its text), before and after the model changes under the
// index.
class tst_NKRecordKeys : public QObject
{
    Q_OBJECT

private slots:
    void recordAfterAChange_data();
    void recordAfterAChange();
    void recordsRemovedOneByOne();
    void modelGoneOrNone();
};

void tst_NKRecordKeys::recordAfterAChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("name");
    // Typed as Change and not auto, because the test table checks the type of the value streamed
    // in against its column; a bare lambda has a type of its own. The lambdas below are wrapped in
    // Change() for the same reason.
    const Change none = [](QStandardItemModel&) {};
    QTest::newRow("by its value") << none << "10" << "a";
    QTest::newRow("by its text") << none << "Veinte" << "b";
    QTest::newRow("a child record") << none << "22" << "b2";
    QTest::newRow("the first of two") << none << "30" << "c";
    QTest::newRow("the other by its text") << none << "30 bis" << "d";
    QTest::newRow("not held") << none << "99" << "";
    QTest::newRow("no key") << none << "" << "";
    QTest::newRow("a row put on top")
        << Change([](QStandardItemModel& model) { model.insertRow(0, record("50", "50", "new")); }) << "50"
        << "new";
    QTest::newRow("an old row under a new one")
        << Change([](QStandardItemModel& model) { model.insertRow(0, record("50", "50", "new")); }) << "10"
        << "a";
    // Record c keeps its key 30 but is no longer the first to hold it, so the answer has to move
    // to the row put above it.
    QTest::newRow("a row of a held key put on top")
        << Change([](QStandardItemModel& model) { model.insertRow(0, record("30", "30", "top")); }) << "30"
        << "top";
    QTest::newRow("a child record added")
        << Change([](QStandardItemModel& model) { model.item(1)->appendRow(record("23", "23", "b3")); }) << "23"
        << "b3";
    QTest::newRow("a row gone") << Change([](QStandardItemModel& model) { model.removeRow(0); }) << "10" << "";
    QTest::newRow("a row left when another goes")
        << Change([](QStandardItemModel& model) { model.removeRow(0); }) << "Veinte" << "b";
    QTest::newRow("the first of two gone")
        << Change([](QStandardItemModel& model) { model.removeRow(2); }) << "30" << "d";
    QTest::newRow("the second of two gone")
        << Change([](QStandardItemModel& model) { model.removeRow(3); }) << "30" << "c";
    QTest::newRow("a parent gone with its children")
        << Change([](QStandardItemModel& model) { model.removeRow(1); }) << "22" << "";
    QTest::newRow("a child record gone")
        << Change([](QStandardItemModel& model) { model.item(1)->removeRow(1); }) << "22" << "";
    QTest::newRow("its sibling left")
        << Change([](QStandardItemModel& model) { model.item(1)->removeRow(1); }) << "21" << "b1";
    // takeRow() hands the items to the caller, who must delete them; removeRow() deletes them
    // itself.
    QTest::newRow("a row taken out")
        << Change([](QStandardItemModel& model) { qDeleteAll(model.takeRow(0)); }) << "10" << "";
    QTest::newRow("re-keyed")
        << Change([](QStandardItemModel& model) { model.item(0)->setData("11", NKItemRoles::ValueRole); })
        << "11" << "a";
    QTest::newRow("its text changed")
        << Change([](QStandardItemModel& model) { model.item(1)->setText("Twenty"); }) << "Veinte" << "";
    QTest::newRow("a child re-keyed")
        << Change([](QStandardItemModel& model) { model.item(1)->child(0)->setData("29", NKItemRoles::ValueRole); })
        << "29" << "b1";
    QTest::newRow("a key replaced")
        << Change([](QStandardItemModel& model) { model.setItem(0, 0, record("12", "12", "").first()); }) << "10"
        << "";
    // setItem() replaces the key cell alone. The name cell of row 0 stays, so the new key 12 is
    // found on the row still named "a".
    QTest::newRow("the replacing key")
        << Change([](QStandardItemModel& model) { model.setItem(0, 0, record("12", "12", "").first()); }) << "12"
        << "a";
    QTest::newRow("a name written")
        << Change([](QStandardItemModel& model) { model.item(0, NameColumn)->setText("z"); }) << "10" << "z";
    QTest::newRow("a key coloured")
        << Change([](QStandardItemModel& model) { model.item(0)->setBackground(Qt::red); }) << "10" << "a";
    // Sorted by name downwards, the top rows stand as d, c, b, a, so d is now the first record
    // with key 30.
    QTest::newRow("sorted")
        << Change([](QStandardItemModel& model) { model.sort(NameColumn, Qt::DescendingOrder); }) << "30" << "d";
    // The keys move to column 1 and the new column 0 holds no items, so nothing is found. Were the
    // key item still returned, nameOf() would read "10" from column 1 and the check would fail.
    QTest::newRow("a column put before the keys")
        << Change([](QStandardItemModel& model) { model.insertColumn(0); }) << "10" << "";
    QTest::newRow("emptied") << Change([](QStandardItemModel& model) { model.removeRows(0, model.rowCount()); })
                             << "10" << "";
    QTest::newRow("cleared") << Change([](QStandardItemModel& model) { model.clear(); }) << "Veinte" << "";
}

void tst_NKRecordKeys::recordAfterAChange()
{
    QFETCH(Change, change);
    QFETCH(QString, asked);
    QFETCH(QString, name);
    QStandardItemModel model;
    fill(model);
    NKRecordKeys keys(&model);
    // Indexed before the change.
    QCOMPARE(nameOf(model, keys.item("10")), QStringLiteral("a"));
    // The change comes after a first lookup on purpose: an index that had not been asked yet could
    // pass by reading the model afresh.
    change(model);
    QCOMPARE(nameOf(model, keys.item(asked)), name);
}

// As a delete's answer takes records away: each asked for after the one
// before it went, a record's children going with it.
void tst_NKRecordKeys::recordsRemovedOneByOne()
{
    QStandardItemModel model;
    fill(model);
    model.appendRow(record("20", "20", "e"));
    NKRecordKeys keys(&model);
    // Keys 30 and 20 are held twice, so a second request must reach the later record. "Veinte"
    // finds nothing once b is gone, because e has the text "20"; 22 went with its parent b.
    const QList<QPair<QString, QString>> asked{{"30", "c"}, {"20", "b"}, {"22", ""}, {"Veinte", ""},
                                               {"30", "d"}, {"10", "a"}, {"20", "e"}, {"30", ""}};
    for (const auto& [key, name] : asked) {
        QStandardItem* found = keys.item(key);
        QCOMPARE(nameOf(model, found), name);
        if (found) {
            // The position is taken from the item just before the removal, since earlier removals
            // moved the rows. The removal deletes the item, so found must not be used after it.
            const QModelIndex index = found->index();
            model.removeRow(index.row(), index.parent());
        }
    }
    QCOMPARE(model.rowCount(), 0);
}

void tst_NKRecordKeys::modelGoneOrNone()
{
    auto model = std::make_unique<QStandardItemModel>();
    fill(*model);
    NKRecordKeys keys(model.get());
    QVERIFY(keys.item("10"));
    // The index outlives its model here and must answer null instead of an item that was deleted
    // with the model.
    model.reset();
    QCOMPARE(keys.item("10"), nullptr);
    NKRecordKeys ofNone(nullptr);
    QCOMPARE(ofNone.item("10"), nullptr);
}

// Items and models need no window, so a QCoreApplication is enough for this test.
QTEST_GUILESS_MAIN(tst_NKRecordKeys)
#include "tst_nkrecordkeys.moc"
