/*
 * Tests the delegate that edits a key by choosing it from a combo box. Each list item carries its
 * shown text and, under ValueRole, its key. Opening the editor turns the cell's key into a list
 * position; storing writes the chosen item's text and key back to the cell, together with
 * validity, background and row state. The last test does this in a shown view, where a change of
 * choice commits by itself.
 */
#include "LKForeignCombo.h"
#include "LKGridFixture.h"

#include <QComboBox>

// The cell editor of keys chosen from a list.
class tst_LKForeignCombo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each of its data rows, so every run
    // starts from a newly filled list.
    void init();
    void editorShowsTheList();
    void editorSelectsTheCellsKey_data();
    void editorSelectsTheCellsKey();
    void storesTheChosenItem();
    void textOfNoItemLeavesTheCellEmpty();
    void choosingInTheGridStoresAtOnce();

private:
    // The combo boxes show this very model, not a copy, so it has to outlive the delegates and
    // editors that the tests create on the stack.
    QStandardItemModel m_currencies;
};

void tst_LKForeignCombo::init()
{
    m_currencies.clear();
    const QList<QPair<QString, QString>> items { { QStringLiteral("Bolivianos"), QStringLiteral("1") },
                                                 { QStringLiteral("Dólares"), QStringLiteral("2") },
                                                 { QStringLiteral("Euros"), QStringLiteral("Eu") } };
    for (const auto& item : items) {
        auto* row = new QStandardItem(item.first);
        row->setData(item.second, NKItemRoles::ValueRole);
        // The model takes ownership of the item, and clear() at the next init() deletes it.
        m_currencies.appendRow(row);
    }
}

void tst_LKForeignCombo::editorShowsTheList()
{
    LKGridFixture grid(1, 1);
    LKForeignCombo combo;
    combo.setModel(&m_currencies);
    // Calls createEditor directly, without loading the cell, so the index 0 checked below is where
    // the box starts and not the result of a key search.
    const std::unique_ptr<QWidget> editor(combo.createEditor(&grid.editorParent, QStyleOptionViewItem(),
                                                             grid.cell(0, 0)));
    auto* comboBox = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(comboBox);
    QCOMPARE(comboBox->model(), &m_currencies);
    QCOMPARE(comboBox->maxVisibleItems(), 15);
    QCOMPARE(comboBox->currentIndex(), 0);
}

void tst_LKForeignCombo::editorSelectsTheCellsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("found") << "2" << 1;
    QTest::newRow("letters") << "Eu" << 2;
    // Keys are compared with their letter case, so "eu" does not find "Eu". No row here uses key
    // "1", so an expected 0 stands for a key that was not found.
    QTest::newRow("letter case differs") << "eu" << 0;
    QTest::newRow("missing") << "9" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_LKForeignCombo::editorSelectsTheCellsKey()
{
    QFETCH(QString, key);
    QFETCH(int, selected);

    LKGridFixture grid(1, 1);
    grid.setValue(0, 0, key);
    LKForeignCombo combo;
    combo.setModel(&m_currencies);
    QSignalSpy commits(&combo, &QAbstractItemDelegate::commitData);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&combo, 0, 0);
    QCOMPARE(qobject_cast<QComboBox*>(editor.get())->currentIndex(), selected);
    QCOMPARE(commits.count(), 0);
}

void tst_LKForeignCombo::storesTheChosenItem()
{
    LKGridFixture grid(1, 2);
    LKForeignCombo combo;
    combo.setModel(&m_currencies);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&combo, 0, 1);
    auto* comboBox = qobject_cast<QComboBox*>(editor.get());
    // An index change would otherwise make the delegate commit, as choosingInTheGridStoresAtOnce
    // shows; blocked, the explicit setModelData call is the one store tested.
    comboBox->blockSignals(true);
    comboBox->setCurrentIndex(2);
    comboBox->blockSignals(false);
    combo.setModelData(comboBox, &grid.model, grid.cell(0, 1));
    QCOMPARE(grid.display(0, 1), QStringLiteral("Euros"));
    QCOMPARE(grid.value(0, 1), QStringLiteral("Eu"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
    QCOMPARE(grid.background(0, 1), QColor(Qt::white));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKForeignCombo::textOfNoItemLeavesTheCellEmpty()
{
    LKGridFixture grid(1, 2);
    grid.setValue(0, 1, QStringLiteral("2"));
    LKForeignCombo combo;
    combo.setModel(&m_currencies);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&combo, 0, 1);
    auto* comboBox = qobject_cast<QComboBox*>(editor.get());
    // Made editable so that the box can hold a text that no list item has.
    comboBox->setEditable(true);
    comboBox->setEditText(QStringLiteral("Pesos"));
    combo.setModelData(comboBox, &grid.model, grid.cell(0, 1));
    // The old key "2" is not kept when the text matches no item: text and key are both emptied and
    // the cell is marked not valid, yet the row still counts as edited.
    QCOMPARE(grid.display(0, 1), QString());
    QCOMPARE(grid.value(0, 1), QString());
    QCOMPARE(grid.validity(0, 1), QStringLiteral("0"));
    QCOMPARE(grid.background(0, 1), QColor(236, 220, 216));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKForeignCombo::choosingInTheGridStoresAtOnce()
{
    LKGridFixture grid(1, 2);
    grid.setValue(0, 1, QStringLiteral("2"));
    LKForeignCombo combo;
    combo.setModel(&m_currencies);
    QVERIFY(grid.showWith(&combo, 1));

    auto* comboBox = grid.openEditor<QComboBox>(0, 1);
    QVERIFY(comboBox);
    QCOMPARE(comboBox->currentIndex(), 1);
    QVERIFY(grid.editorOpen());
    // Opening the editor moved the box to index 1 for key "2", but that must not mark the row as
    // edited.
    QCOMPARE(grid.rowState(0), QString());

    // Signals are not blocked here, so the change acts as a user's choice: index 0 stores key "1"
    // with its text and closes the editor, with no further call.
    comboBox->setCurrentIndex(0);
    QCOMPARE(grid.value(0, 1), QStringLiteral("1"));
    QCOMPARE(grid.display(0, 1), QStringLiteral("Bolivianos"));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
    QVERIFY(!grid.editorOpen());
}

QTEST_MAIN(tst_LKForeignCombo)
#include "tst_lkforeigncombo.moc"
