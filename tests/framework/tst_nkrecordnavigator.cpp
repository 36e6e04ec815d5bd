/*
 * Drives a form's first, last, next and previous slots over a tree of browsed records and checks
 * which records get loaded. browse() fills the form's set model, moveTo() picks a starting record
 * through the search model, and navigate() calls a slot by its name. The loads arrive in
 * editSetup() of NavigatedForm, which logs the key and keeps the arguments for the tests to
 * compare. init() gives each test a new window and form, so a log starts empty and no record is
 * current.
 */
#include "DKTextField.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// A browsed record: its key, name and note, and its child records.
struct Record
{
    // The name and note cells are not stored here; recordRow() makes them from the key, so "B1"
    // gets "Name B1" and "Note B1".
    QString key;
    QList<Record> children;
};

// A form that remembers the records its edit set-up was asked to load.
class NavigatedForm : public NKTestComponent
{
    Q_OBJECT

public:
    NavigatedForm()
        : NKTestComponent(QStringLiteral("FormItem"), Register, QStringLiteral("invItem"))
    {
    }

    void addTextField(DKTextField* field) { _textFields << field; }
    // Ties a field name to the column whose value the field shows. A field that is added without
    // an entry here is the case of the unknown field below.
    void mapField(const QString& field, int column) { _headerFieldsMap.insert(field, column); }
    QString currentKey() const { return _currentIndex.data(NKItemRoles::ValueRole).toString(); }
    QModelIndex lastIndexOf(const QModelIndex& index) { return searchLastIndex(index); }
    int rootRowOf(const QModelIndex& index) { return currentRootRow(index); }

    // Replaces the loading of a real form and does not call the base. The log grows by one key per
    // call, while the last values are overwritten, so they describe the latest load.
    void editSetup(const QVariant& rawValues, const QVariant& displayValues,
                   const QList<int>& modifiers) override
    {
        // value(0) gives an invalid variant for an empty list, so such a load would be logged as
        // an empty key.
        loaded << rawValues.toList().value(0).toString();
        lastRaw = rawValues.toList();
        lastDisplay = displayValues.toList();
        lastModifiers = modifiers;
    }

    QStringList loaded;
    QVariantList lastRaw;
    QVariantList lastDisplay;
    QList<int> lastModifiers;
};

// Builds the cells of one record with a raw value and an upper-case text, "Name B1" against "NAME
// B1", so that a test can tell which of the two the form passed on.
QList<QStandardItem*> recordRow(const QString& key)
{
    QList<QStandardItem*> row;
    const QStringList values = {key, QStringLiteral("Name ") + key, QStringLiteral("Note ") + key};
    for (const QString& value : values) {
        auto* item = new QStandardItem(value.toUpper());
        item->setData(value, NKItemRoles::ValueRole);
        row << item;
    }
    // Six modifiers go on the key cell in consecutive roles, numbered from ten times the key's
    // length: "A" gets 10 to 15 and "B1" gets 20 to 25. They are stored as strings, while
    // editSetup() receives them as integers.
    for (int k = 0; k < 6; ++k)
        row.first()->setData(QString::number(key.size() * 10 + k), NKItemRoles::ModifierRole + k);
    return row;
}

// Child records hang under the first cell of their parent's row, the key cell. An empty list of
// children ends the recursion.
void addRecords(QStandardItem* parent, const QList<Record>& records)
{
    for (const Record& record : records) {
        const QList<QStandardItem*> row = recordRow(record.key);
        parent->appendRow(row);
        addRecords(row.first(), record.children);
    }
}

} // namespace

// Moving through the browsed records of a form, a tree visited a record
// first, then its children, then its next sibling.
class tst_NKRecordNavigator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void visitsTheTreeInOrder_data();
    void visitsTheTreeInOrder();
    void deeperRecordsGoOnToTheNextTopRecord();
    void firstAndLast();
    void nothingHappensWithoutARecord();
    void loadsTheRecordsValuesAndModifiers();
    void textFieldsShowTheLoadedRow();
    void searchIndexLoadsTheRecordItShows();
    void lastIndexAndRootRow();

private:
    void browse(const QList<Record>& records);
    void moveTo(const QString& key);
    void navigate(const char* slot);

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NavigatedForm> _form;
};

void tst_NKRecordNavigator::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _form = std::make_unique<NavigatedForm>();
    _host->addComponent(_form.get());
    _form->setColumns({QStringLiteral("pkyItem"), QStringLiteral("fldName"),
                       QStringLiteral("fldNote")});
}

// The form is destroyed first, while the window it was added to still exists.
void tst_NKRecordNavigator::cleanup()
{
    _form.reset();
    _host.reset();
}

void tst_NKRecordNavigator::browse(const QList<Record>& records)
{
    addRecords(_form->componentSetModel()->invisibleRootItem(), records);
}

// Makes a record current the way a click in the search panel does.
void tst_NKRecordNavigator::moveTo(const QString& key)
{
    // The search starts at the first top record and needs MatchRecursive to reach child records
    // such as A11. It stops at one hit, so keys within a test's tree should be distinct.
    const QModelIndexList found = _form->componentSetModel()->match(
        _form->componentSetModel()->index(0, 0), NKItemRoles::ValueRole, key, 1,
        Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(key));
    // editSetupFromIndex() takes an index of the search model, while match() ran on the set model,
    // so the index is mapped first.
    _form->editSetupFromIndex(_form->componentSearchModel()->mapFromSource(found.first()));
    QCOMPARE(_form->currentKey(), key);
    // Choosing the start record is itself a load. It is dropped from the log so that the tests see
    // the navigation steps alone.
    _form->loaded.clear();
}

void tst_NKRecordNavigator::navigate(const char* slot)
{
    // invokeMethod() returns false for a name that is no invokable method, so a misspelt slot
    // fails the test instead of doing nothing.
    QVERIFY(QMetaObject::invokeMethod(_form.get(), slot));
}

void tst_NKRecordNavigator::visitsTheTreeInOrder_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("visited");
    QTest::newRow("next from A") << "editNextSetup" << "A" << QStringList{"B", "B1", "B2", "C"};
    // Going back from C enters B at its last child B2, not at B itself. The fifth step starts on
    // A, where nothing comes before, and loads A once more.
    QTest::newRow("previous from C") << "editPreviousSetup" << "C"
                                     << QStringList{"B2", "B1", "B", "A", "A"};
    QTest::newRow("previous from B1") << "editPreviousSetup" << "B1" << QStringList{"B", "A"};
}

void tst_NKRecordNavigator::visitsTheTreeInOrder()
{
    QFETCH(QString, slot);
    QFETCH(QString, from);
    QFETCH(QStringList, visited);
    browse({{"A", {}}, {"B", {{"B1", {}}, {"B2", {}}}}, {"C", {}}});
    moveTo(from);

    // One step is made per expected key, so the repeated A of the backward case counts as a step
    // too.
    for (int step = 0; step < visited.size(); ++step)
        navigate(slot.toLatin1().constData());
    QCOMPARE(_form->loaded, visited);
}

void tst_NKRecordNavigator::deeperRecordsGoOnToTheNextTopRecord()
{
    // A11 is A1's last child and A1 is A's, but A1 has a later sibling A2:
    // next from A11 skips it and goes on after A.
    browse({{"A", {{"A1", {{"A11", {}}}}, {"A2", {}}}}, {"B", {}}});
    moveTo("A11");
    navigate("editNextSetup");
    QCOMPARE(_form->loaded, QStringList{"B"});
}

void tst_NKRecordNavigator::firstAndLast()
{
    // The last record is the deepest last child, reached through C and C2 to C21, and not the last
    // top record C.
    browse({{"A", {}}, {"B", {}}, {"C", {{"C1", {}}, {"C2", {{"C21", {}}}}}}});
    navigate("editLastSetup");
    navigate("editFirstSetup");
    QCOMPARE(_form->loaded, (QStringList{"C21", "A"}));
    QCOMPARE(_form->currentKey(), QStringLiteral("A"));
}

void tst_NKRecordNavigator::nothingHappensWithoutARecord()
{
    for (const char* slot : {"editFirstSetup", "editLastSetup", "editNextSetup",
                             "editPreviousSetup"})
        navigate(slot);
    browse({{"A", {}}, {"B", {}}});
    // Records exist now but none is current. Next and previous must not choose one by themselves,
    // and an invalid index must not load anything either.
    navigate("editNextSetup");
    navigate("editPreviousSetup");
    _form->editSetupFromIndex(QModelIndex());
    QVERIFY(_form->loaded.isEmpty());

    // Past the last record there is nowhere to go: the last one stays current.
    navigate("editLastSetup");
    navigate("editNextSetup");
    // A single load of B means that next at the end does not load again, unlike previous on the
    // first record, which does.
    QCOMPARE(_form->loaded, QStringList{"B"});
    QCOMPARE(_form->currentKey(), QStringLiteral("B"));
}

void tst_NKRecordNavigator::loadsTheRecordsValuesAndModifiers()
{
    browse({{"A", {}}, {"BB", {{"B1", {}}}}});
    navigate("editLastSetup");
    // B1 is the last record as the child of BB. Its raw values keep their case and its texts are
    // in capitals, so swapped arguments would show.
    QCOMPARE(_form->lastRaw, (QVariantList{"B1", "Name B1", "Note B1"}));
    QCOMPARE(_form->lastDisplay, (QVariantList{"B1", "NAME B1", "NOTE B1"}));
    QCOMPARE(_form->lastModifiers, (QList<int>{20, 21, 22, 23, 24, 25}));
}

void tst_NKRecordNavigator::textFieldsShowTheLoadedRow()
{
    DKTextField note;
    note.setFieldName(QStringLiteral("fldNote"));
    DKTextField unknown;
    unknown.setFieldName(QStringLiteral("fldMissing"));
    _form->addTextField(&note);
    // This field gets no mapField() entry, on purpose.
    _form->addTextField(&unknown);
    _form->mapField(QStringLiteral("fldNote"), 2);
    browse({{"A", {{"A1", {}}}}, {"B", {}}});

    navigate("editFirstSetup");
    // The field shows the raw value "Note A"; the cell's text would be "NOTE A".
    QCOMPARE(note.toPlainText(), QStringLiteral("Note A"));
    navigate("editNextSetup");
    QCOMPARE(note.toPlainText(), QStringLiteral("Note A1"));
    // A field that is not a column shows the key's column.
    QCOMPARE(unknown.toPlainText(), QStringLiteral("A1"));
}

void tst_NKRecordNavigator::searchIndexLoadsTheRecordItShows()
{
    DKTextField note;
    note.setFieldName(QStringLiteral("fldNote"));
    _form->addTextField(&note);
    // The field is fully mapped, as in the test above, so its staying empty cannot come from a
    // missing column.
    _form->mapField(QStringLiteral("fldNote"), 2);
    browse({{"A", {}}, {"B", {}}, {"C", {}}});
    // The panel sorts the records backwards: its row 0 is the set's row 2.
    _form->componentSearchModel()->sort(0, Qt::DescendingOrder);

    // The index points at the name column, yet the whole record has to load with its key. Using
    // the panel's row 0 unmapped would load A.
    _form->editSetupFromIndex(_form->componentSearchModel()->index(0, 1));
    QCOMPARE(_form->loaded, QStringList{"C"});
    QCOMPARE(_form->currentKey(), QStringLiteral("C"));
    // Only the navigation buttons fill the text fields.
    QVERIFY(note.toPlainText().isEmpty());
}

void tst_NKRecordNavigator::lastIndexAndRootRow()
{
    browse({{"A", {}}, {"B", {{"B1", {}}, {"B2", {{"B21", {}}}}}}});
    const QStandardItemModel* set = _form->componentSetModel();
    const QModelIndex b = set->index(1, 0);
    // The inner index is B2, the second child of B, and the outer one is its only child B21, two
    // levels below the top.
    const QModelIndex b21 = set->index(0, 0, set->index(1, 0, b));
    QCOMPARE(_form->lastIndexOf(b), b21);
    // A record without children is its own last index, and an invalid index stays invalid.
    QCOMPARE(_form->lastIndexOf(set->index(0, 0)), set->index(0, 0));
    QVERIFY(!_form->lastIndexOf(QModelIndex()).isValid());
    QCOMPARE(_form->rootRowOf(b21), 1);
    QCOMPARE(_form->rootRowOf(set->index(0, 0)), 0);
}

// The tests create a main window and text fields, so they need the full application object and not
// the guiless one.
QTEST_MAIN(tst_NKRecordNavigator)
#include "tst_nkrecordnavigator.moc"
