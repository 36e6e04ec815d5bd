/*
 * Tests the delegate that edits foreign keys: how it sets up its editor from the column's header
 * and its own settings, what it writes to the cell for a key's status, and when it asks for a
 * lookup. Storing writes value, shown text, validity, background and row state together. In a
 * shown view, committing a typed key also raises searchRequested, except for a repeated key in a
 * unique column. The tests record these requests and do not answer them, so the cells are checked
 * as the delegate leaves them.
 */
#include "DKForeignTextField.h"
#include "LKForeignText.h"
#include "LKGridFixture.h"
#include "NKUIntValidator.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

// The cell editor of foreign keys: its editor, how it stores a key by the
// key's status, repeated keys, and the lookups it asks for in a real grid.
class tst_LKForeignText : public QObject
{
    Q_OBJECT

private slots:
    void editorIsSetUpForTheCell();
    void headerDecidesNullAndValidator_data();
    void headerDecidesNullAndValidator();
    void storesTheKeyByItsStatus_data();
    void storesTheKeyByItsStatus();
    void repeatedKeyInUniqueColumn_data();
    void repeatedKeyInUniqueColumn();
    void typedKeyIsLookedUpOnce();
    void repeatedKeyIsNotLookedUp();
    void searchPanelKeepsTheEditorOpen();

private:
    static void describeKeyColumn(LKGridFixture* grid);
    static void lookUpItems(LKForeignText* foreign);
};

namespace {

// Column 2 of a 3 × 3 grid holds item keys: whole numbers, not null.
constexpr int KeyColumn = 2;

// Records the lookups the delegate asks for.
struct LookupLog {
    // Recording starts at construction, so a log has to be created before the editing whose
    // lookups it should hold.
    explicit LookupLog(LKForeignText* delegate)
        : spy(delegate, &LKForeignText::searchRequested)
    {
    }

    // Joins the five arguments of each request with bars: filter, form name, cell position as row
    // and column, key, and a flag. Key 31 typed in row 1 reads "sysEnabled =
    // 1|FormItem|1,2|31|true"; with no filter set, the entry starts with the bar.
    QStringList lookups() const
    {
        QStringList entries;
        for (const QList<QVariant>& arguments : spy) {
            entries << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2).toString(),
                                arguments.at(3).toString(), arguments.at(4).toBool() ? "true" : "false");
        }
        return entries;
    }

    QSignalSpy spy;
};

// Null when the editor is of another class. The field still belongs to the unique_ptr, so the
// pointer is good only while that lives.
DKForeignTextField* keyField(const std::unique_ptr<QWidget>& editor)
{
    return qobject_cast<DKForeignTextField*>(editor.get());
}

} // namespace

// Leaves the pattern empty and the null text at the fixture's default "FALSE", which gives a
// column that refuses null and checks its keys as unsigned numbers.
void tst_LKForeignText::describeKeyColumn(LKGridFixture* grid)
{
    grid->describeColumn(KeyColumn, QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"));
}

// Keys of the enabled items of the item form.
void tst_LKForeignText::lookUpItems(LKForeignText* foreign)
{
    foreign->setFilter(QStringLiteral("sysEnabled = 1"));
    foreign->setForeignComponentName(QStringLiteral("FormItem"));
}

void tst_LKForeignText::editorIsSetUpForTheCell()
{
    LKGridFixture grid(3, 3);
    describeKeyColumn(&grid);
    grid.setValue(1, KeyColumn, QStringLiteral("25"));
    LKForeignText foreign;
    lookUpItems(&foreign);
    foreign.setRange(1, 500);

    const std::unique_ptr<QWidget> editor = grid.createEditor(&foreign, 1, KeyColumn);
    DKForeignTextField* field = keyField(editor);
    QVERIFY(field);
    // The editor carries its cell as "row,column", the same text that a lookup request later uses
    // to name the cell.
    QCOMPARE(field->property("Position").toString(), QStringLiteral("1,2"));
    QCOMPARE(field->recordFilter(), QStringLiteral("sysEnabled = 1"));
    QCOMPARE(field->foreignComponentName(), QStringLiteral("FormItem"));
    // The field's label is squeezed to no width, which leaves the cell's room to the key edit and
    // the button.
    QCOMPARE(field->findChild<QLabel*>()->maximumWidth(), 0);
    QCOMPARE(field->foreignKey()->size(), QSize(50, 20));
    QCOMPARE(field->currentValue(), QStringLiteral("25"));
    QCOMPARE(field->status(), 1);

    auto* validator = qobject_cast<NKUIntValidator*>(field->customValidator());
    QVERIFY(validator);
    // The field and its key edit share one validator object, so the bounds checked below are those
    // that apply to typing.
    QCOMPARE(field->foreignKey()->validator(), validator);
    QCOMPARE(validator->min(), 1ULL);
    QCOMPARE(validator->max(), 500ULL);

    // The width applies to editors created after it is set: the next one is 80 wide instead of 50,
    // with the height still 20.
    foreign.setForeignKeyWidth(80);
    const std::unique_ptr<QWidget> wider = grid.createEditor(&foreign, 0, KeyColumn);
    QCOMPARE(keyField(wider)->foreignKey()->size(), QSize(80, 20));
}

void tst_LKForeignText::headerDecidesNullAndValidator_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("nullText");
    QTest::addColumn<qulonglong>("min");
    QTest::addColumn<qulonglong>("max");
    QTest::addColumn<bool>("nullAllowed");
    QTest::addColumn<QString>("validatorClass");
    QTest::addColumn<qulonglong>("validatorMax");
    QTest::newRow("not null") << "" << "FALSE" << 0ULL << 0ULL << false << "NKUIntValidator" << 4294967295ULL;
    QTest::newRow("null") << "" << "TRUE" << 0ULL << 0ULL << true << "NKUIntValidator" << 4294967295ULL;
    // An empty null text allows null just as "TRUE" does; of the texts tried here, "FALSE" alone
    // forbids it.
    QTest::newRow("no null text") << "" << "" << 0ULL << 0ULL << true << "NKUIntValidator" << 4294967295ULL;
    // Equal bounds count as no range: with 7 and 7 the maximum stays 4294967295, the largest
    // unsigned 32-bit number, as it does with 0 and 0 in the rows above.
    QTest::newRow("equal bounds not applied") << "" << "FALSE" << 7ULL << 7ULL << false << "NKUIntValidator"
                                               << 4294967295ULL;
    // A pattern in the header wins over the range 1 to 9. The last 0 is a filler: the maximum is
    // compared only when the validator is an NKUIntValidator.
    QTest::newRow("pattern decides") << "^[A-Z]{2}$" << "FALSE" << 1ULL << 9ULL << false
                                     << "QRegularExpressionValidator" << 0ULL;
}

void tst_LKForeignText::headerDecidesNullAndValidator()
{
    QFETCH(QString, pattern);
    QFETCH(QString, nullText);
    QFETCH(qulonglong, min);
    QFETCH(qulonglong, max);
    QFETCH(bool, nullAllowed);
    QFETCH(QString, validatorClass);
    QFETCH(qulonglong, validatorMax);

    LKGridFixture grid(1, 3);
    grid.describeColumn(KeyColumn, QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), pattern, nullText);
    LKForeignText foreign;
    foreign.setRange(min, max);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&foreign, 0, KeyColumn);
    DKForeignTextField* field = keyField(editor);
    QCOMPARE(field->nullAllowed(), nullAllowed);
    QVERIFY(field->customValidator());
    QCOMPARE(QString::fromLatin1(field->customValidator()->metaObject()->className()), validatorClass);
    if (auto* unsignedValidator = qobject_cast<NKUIntValidator*>(field->customValidator()))
        QCOMPARE(unsignedValidator->max(), validatorMax);
}

// A status of -1 leaves the field with the status it worked out from the key; another number is
// forced on it before storing. The last column is how many dataChanged signals the store should
// raise.
void tst_LKForeignText::storesTheKeyByItsStatus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("changes");
    QTest::newRow("valid") << "31" << -1 << "31" << "1" << QColor(255, 255, 255) << 1;
    QTest::newRow("unchanged key") << "25" << -1 << "25" << "1" << QColor(255, 255, 255) << 0;
    // Key 0 becomes invalid without a forced status. The value keeps the bare key, while the
    // explanation is added to the shown text only.
    QTest::newRow("invalid") << "0" << -1 << "0 - No válido" << "0" << QColor(236, 220, 216) << 1;
    // While a key is being searched, its value is already stored but the cell is not yet valid,
    // and it has a background of its own.
    QTest::newRow("searching") << "31" << 2 << "31 - Buscando ..." << "0" << QColor(199, 184, 203) << 1;
}

void tst_LKForeignText::storesTheKeyByItsStatus()
{
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(QString, display);
    QFETCH(QString, validity);
    QFETCH(QColor, background);
    QFETCH(int, changes);

    LKGridFixture grid(2, 3);
    describeKeyColumn(&grid);
    grid.setValue(1, KeyColumn, QStringLiteral("25"));
    LKForeignText foreign;
    QSignalSpy dataChanged(&foreign, &LKForeignText::dataChanged);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&foreign, 1, KeyColumn);
    DKForeignTextField* field = keyField(editor);
    field->setCurrentValue(key);
    if (status >= 0)
        field->setStatus(status);
    foreign.setModelData(field, &grid.model, grid.cell(1, KeyColumn));

    QCOMPARE(grid.value(1, KeyColumn), key);
    QCOMPARE(grid.display(1, KeyColumn), display);
    QCOMPARE(grid.validity(1, KeyColumn), validity);
    QCOMPARE(grid.background(1, KeyColumn), background);
    // The row is marked as edited even when the key stored is the one it already held.
    QCOMPARE(grid.rowState(1), QStringLiteral("E"));
    QCOMPARE(dataChanged.count(), changes);
    // The signal carries the key the cell held before, so for 25 replaced by 31 it reports "25".
    if (changes)
        QCOMPARE(dataChanged.first().first().toString(), QStringLiteral("25"));
}

void tst_LKForeignText::repeatedKeyInUniqueColumn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("validity");
    // Row 1 holds 40 and is given 25, which row 0 already has: the value becomes "0", and the
    // shown text is the old one with the notice added, "40 - Repetido".
    QTest::newRow("key of another row") << 1 << "25" << "0" << "40 - Repetido" << "0";
    // The search for repeats leaves out the row being edited; otherwise storing a key again
    // unchanged would reject it.
    QTest::newRow("key of its own row") << 0 << "25" << "25" << "25" << "1";
    QTest::newRow("new key") << 1 << "26" << "26" << "26" << "1";
    // Row 2 is empty as well, yet an empty key is not taken for a repeat of it. It is valid
    // because this column, unlike describeKeyColumn's, allows null.
    QTest::newRow("cleared key") << 1 << "" << "" << "" << "1";
}

void tst_LKForeignText::repeatedKeyInUniqueColumn()
{
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, display);
    QFETCH(QString, validity);

    LKGridFixture grid(3, 3);
    grid.describeColumn(KeyColumn, QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QString(),
                        QStringLiteral("TRUE"));
    grid.setValue(0, KeyColumn, QStringLiteral("25"));
    grid.setValue(1, KeyColumn, QStringLiteral("40"));
    LKForeignText foreign;
    foreign.setUnique(true);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&foreign, row, KeyColumn);
    keyField(editor)->setCurrentValue(key);
    foreign.setModelData(editor.get(), &grid.model, grid.cell(row, KeyColumn));

    QCOMPARE(grid.value(row, KeyColumn), value);
    QCOMPARE(grid.display(row, KeyColumn), display);
    QCOMPARE(grid.validity(row, KeyColumn), validity);
}

void tst_LKForeignText::typedKeyIsLookedUpOnce()
{
    LKGridFixture grid(3, 3);
    describeKeyColumn(&grid);
    grid.setValue(1, KeyColumn, QStringLiteral("25"));
    LKForeignText foreign;
    lookUpItems(&foreign);
    LookupLog log(&foreign);
    QSignalSpy dataChanged(&foreign, &LKForeignText::dataChanged);
    QVERIFY(grid.showWith(&foreign, KeyColumn));

    // Each lookup is asked for once the cell already holds the key.
    QStringList valuesAtLookup;
    // Reads the cell at the moment of the signal. A delegate that asked first and stored
    // afterwards would leave "25" in this list.
    connect(&foreign, &LKForeignText::searchRequested, this,
            [&] { valuesAtLookup << grid.value(1, KeyColumn); });

    auto* field = grid.openEditor<DKForeignTextField>(1, KeyColumn);
    QVERIFY(field);
    QCOMPARE(field->currentValue(), QStringLiteral("25"));
    // The editor opens with 25 in it; selecting it makes the typed 31 replace the old key instead
    // of being added to it.
    field->foreignKey()->selectAll();
    QTest::keyClicks(field->foreignKey(), QStringLiteral("31"));
    // Return finishes the edit, and closing the editor also takes the focus from it; the two
    // together must still give a single lookup and a single dataChanged.
    QTest::keyClick(field->foreignKey(), Qt::Key_Return);

    QCOMPARE(log.lookups(), QStringList({ "sysEnabled = 1|FormItem|1,2|31|true" }));
    QCOMPARE(valuesAtLookup, QStringList({ "31" }));
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(grid.value(1, KeyColumn), QStringLiteral("31"));
    QCOMPARE(grid.rowState(1), QStringLiteral("E"));
    QVERIFY(!grid.editorOpen());
}

void tst_LKForeignText::repeatedKeyIsNotLookedUp()
{
    LKGridFixture grid(3, 3);
    describeKeyColumn(&grid);
    grid.setValue(0, KeyColumn, QStringLiteral("25"));
    LKForeignText foreign;
    foreign.setUnique(true);
    LookupLog log(&foreign);
    QVERIFY(grid.showWith(&foreign, KeyColumn));

    auto* field = grid.openEditor<DKForeignTextField>(2, KeyColumn);
    QVERIFY(field);
    QTest::keyClicks(field->foreignKey(), QStringLiteral("25"));
    QTest::keyClick(field->foreignKey(), Qt::Key_Return);

    QCOMPARE(log.lookups(), QStringList());
    QCOMPARE(grid.value(2, KeyColumn), QStringLiteral("0"));
    // The cell was empty before, so nothing stands in front of the notice, unlike "40 - Repetido"
    // in the test above.
    QCOMPARE(grid.display(2, KeyColumn), QStringLiteral(" - Repetido"));
    QCOMPARE(grid.validity(2, KeyColumn), QStringLiteral("0"));
    QVERIFY(!grid.editorOpen());
}

void tst_LKForeignText::searchPanelKeepsTheEditorOpen()
{
    LKGridFixture grid(3, 3);
    describeKeyColumn(&grid);
    LKForeignText foreign;
    foreign.setForeignComponentName(QStringLiteral("FormItem"));
    LookupLog log(&foreign);
    QSignalSpy panel(&foreign, &LKForeignText::panelSearchRequestedOnModel);
    QVERIFY(grid.showWith(&foreign, KeyColumn));

    auto* field = grid.openEditor<DKForeignTextField>(0, KeyColumn);
    QVERIFY(field);
    // The 7 is typed but not committed, so the key edit has a pending change when the focus leaves
    // it.
    QTest::keyClicks(field->foreignKey(), QStringLiteral("7"));
    QTest::mouseClick(field->findChild<QToolButton*>(), Qt::LeftButton);
    QCOMPARE(panel.count(), 1);
    // The signal hands over the field itself, which lets the receiver put the chosen key into it
    // later.
    QCOMPARE(panel.first().first().value<DKForeignTextField*>(), field);

    // The search panel takes the focus: the key edit finishes editing, but
    // the cell stays in edit and nothing is looked up.
    QLineEdit searchPanel;
    searchPanel.show();
    QApplication::setActiveWindow(&searchPanel);
    QVERIFY(QTest::qWaitForWindowActive(&searchPanel));
    searchPanel.setFocus();
    QCOMPARE(log.lookups(), QStringList());
    QVERIFY(grid.editorOpen());

    // The user picks a record in the panel; the framework hands its key back.
    field->setCurrentValue(QStringLiteral("12"));
    // The editor no longer closes on loss of focus once the panel was asked for, so this call is
    // needed to store the key and close it. The lookup is then for 12, the key handed back, and
    // not for the typed 7.
    foreign.commitAndCloseEditor(field);
    QCOMPARE(log.lookups(), QStringList({ "|FormItem|0,2|12|true" }));
    QCOMPARE(grid.value(0, KeyColumn), QStringLiteral("12"));
    QVERIFY(!grid.editorOpen());
}

QTEST_MAIN(tst_LKForeignText)
#include "tst_lkforeigntext.moc"
