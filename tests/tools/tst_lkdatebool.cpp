/*
 * Tests the delegates that edit dates and yes/no values in a grid cell. Some tests create the
 * editor through the fixture without a view and call setModelData themselves; two open it in a
 * shown view and drive it by keys or a click, so that the delegate's own commit and close are
 * covered too. The results are read back from the cell's roles and from the row state, which the
 * fixture keeps on column 0.
 */
#include "LKBool.h"
#include "LKDate.h"
#include "LKGridFixture.h"

#include <QCheckBox>
#include <QDateEdit>

// The cell editors of dates and of yes/no columns.
class tst_LKDateBool : public QObject
{
    Q_OBJECT

private slots:
    void dateEditorShape();
    void dateEditorOpensAtTheCellsDate_data();
    void dateEditorOpensAtTheCellsDate();
    void dateIsStoredAsText();
    void dateTypedInTheGridIsKept();
    void boolEditorShowsTheCell_data();
    void boolEditorShowsTheCell();
    void boolIsStoredAsOneOrZero();
    void oneClickStoresTheTick();
};

void tst_LKDateBool::dateEditorShape()
{
    LKGridFixture grid(1, 1);
    LKDate date;
    const std::unique_ptr<QWidget> editor = grid.createEditor(&date, 0, 0);
    auto* dateEdit = qobject_cast<QDateEdit*>(editor.get());
    QVERIFY(dateEdit);
    QCOMPARE(dateEdit->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(dateEdit->maximumDate(), QDate(2099, 12, 31));
    // The day after the maximum is not refused but brought back to it: 2100-01-01 becomes
    // 2099-12-31.
    dateEdit->setDate(QDate(2100, 1, 1));
    QCOMPARE(dateEdit->date(), QDate(2099, 12, 31));
}

void tst_LKDateBool::dateEditorOpensAtTheCellsDate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("shown");
    // Read from a fresh QDateEdit rather than written out, so the expected date is whatever Qt
    // starts with. Text that cannot be read as a date leaves the editor there.
    const QDate editorDefault = QDateEdit().date();
    QTest::newRow("date") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("empty") << "" << editorDefault;
    QTest::newRow("other format") << "29/02/2024" << editorDefault;
    // The format is right but 2023 has no 29 February, unlike 2024 in the first row.
    QTest::newRow("impossible date") << "2023-02-29" << editorDefault;
}

void tst_LKDateBool::dateEditorOpensAtTheCellsDate()
{
    QFETCH(QString, value);
    QFETCH(QDate, shown);

    LKGridFixture grid(1, 1);
    grid.setValue(0, 0, value);
    LKDate date;
    const std::unique_ptr<QWidget> editor = grid.createEditor(&date, 0, 0);
    QCOMPARE(qobject_cast<QDateEdit*>(editor.get())->date(), shown);
}

void tst_LKDateBool::dateIsStoredAsText()
{
    LKGridFixture grid(2, 2);
    // Row 1 starts as "D" and row 0 unmarked: storing a date turns the unmarked row into "E" but
    // must not overwrite "D".
    grid.setRowState(1, QStringLiteral("D"));
    LKDate date;
    for (int row : { 0, 1 }) {
        const std::unique_ptr<QWidget> editor = grid.createEditor(&date, row, 1);
        qobject_cast<QDateEdit*>(editor.get())->setDate(QDate(2023, 7, 5));
        date.setModelData(editor.get(), &grid.model, grid.cell(row, 1));
        QCOMPARE(grid.value(row, 1), QStringLiteral("2023-07-05"));
        QCOMPARE(grid.display(row, 1), QStringLiteral("2023-07-05"));
        // The date delegate stores no validity, so the role still reads as empty text.
        QCOMPARE(grid.validity(row, 1), QString());
    }
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
    QCOMPARE(grid.rowState(1), QStringLiteral("D"));
}

// A date typed key by key in the grid's editor, separators and all, is the
// date stored.
void tst_LKDateBool::dateTypedInTheGridIsKept()
{
    LKGridFixture grid(1, 2);
    grid.setValue(0, 1, QStringLiteral("2026-03-05"));
    LKDate date;
    QVERIFY(grid.showWith(&date, 1));
    auto* editor = grid.openEditor<QDateEdit>(0, 1);
    QVERIFY(editor);
    // The typed date differs from 2026-03-05 in year, month and day, so a section that lost its
    // keys would show in the stored value.
    QTest::keyClicks(editor, QStringLiteral("2025-11-15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.value(0, 1), QStringLiteral("2025-11-15"));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKDateBool::boolEditorShowsTheCell_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_LKDateBool::boolEditorShowsTheCell()
{
    QFETCH(QString, value);
    QFETCH(bool, ticked);

    LKGridFixture grid(1, 1);
    grid.setValue(0, 0, value);
    LKBool yesNo;
    // The spies are attached before the editor exists, so a commit or close raised while the
    // cell's value is loaded would be counted. Loading "1" ticks the box, and that change must not
    // be taken for the user's.
    QSignalSpy commits(&yesNo, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(&yesNo, &QAbstractItemDelegate::closeEditor);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&yesNo, 0, 0);
    QCOMPARE(qobject_cast<QCheckBox*>(editor.get())->isChecked(), ticked);
    QCOMPARE(commits.count(), 0);
    QCOMPARE(closes.count(), 0);
    QCOMPARE(grid.rowState(0), QString());
}

void tst_LKDateBool::boolIsStoredAsOneOrZero()
{
    LKGridFixture grid(1, 2);
    LKBool yesNo;
    const std::unique_ptr<QWidget> editor = grid.createEditor(&yesNo, 0, 1);
    auto* checkBox = qobject_cast<QCheckBox*>(editor.get());
    for (bool ticked : { true, false }) {
        // With its signals blocked, changing the box cannot make the delegate commit and close by
        // itself; the setModelData call below is what stores the tick.
        checkBox->blockSignals(true);
        checkBox->setChecked(ticked);
        checkBox->blockSignals(false);
        yesNo.setModelData(checkBox, &grid.model, grid.cell(0, 1));
        QCOMPARE(grid.cell(0, 1).data(NKItemRoles::ValueRole), QVariant(ticked ? 1 : 0));
        QCOMPARE(grid.cell(0, 1).data(Qt::DisplayRole), QVariant(ticked ? 1 : 0));
    }
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKDateBool::oneClickStoresTheTick()
{
    LKGridFixture grid(1, 2);
    // The cell starts ticked, so one click has to turn 1 into 0.
    grid.setValue(0, 1, QStringLiteral("1"));
    LKBool yesNo;
    QVERIFY(grid.showWith(&yesNo, 1));

    auto* checkBox = grid.openEditor<QCheckBox>(0, 1);
    QVERIFY(checkBox);
    QVERIFY(checkBox->isChecked());
    QVERIFY(grid.editorOpen());
    // Nothing follows the click, neither Return nor a change of focus: the click alone has to
    // store the value and close the editor.
    checkBox->click();
    QCOMPARE(grid.cell(0, 1).data(NKItemRoles::ValueRole), QVariant(0));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
    QVERIFY(!grid.editorOpen());
}

QTEST_MAIN(tst_LKDateBool)
#include "tst_lkdatebool.moc"
