/*
 * Tests of LKString, the delegate that edits text cells through a DKRegularField. setParameters
 * comes first, since the editors are created from its settings: default text, length, pattern and
 * whether null is allowed. The tests look at those settings on the editor, then store text through
 * setModelData, and last type into a shown view. Refused text leaves the old value in the model,
 * yet the cell is flagged "0" and coloured and the row is marked as edited.
 */
#include "DKRegularField.h"
#include "LKGridFixture.h"
#include "LKString.h"

// The cell editor of text columns.
class tst_LKString : public QObject
{
    Q_OBJECT

private slots:
    void editorTakesTheColumnsSettings();
    void lengthComesFromTheTypeModifier_data();
    void lengthComesFromTheTypeModifier();
    void storesOnlyAcceptedText_data();
    void storesOnlyAcceptedText();
    void textTypedInTheGrid();
};

void tst_LKString::editorTakesTheColumnsSettings()
{
    LKGridFixture grid(1, 2);
    LKString text;
    text.setParameters(QStringLiteral("Sin nombre"), QStringLiteral("20"), QStringLiteral("TRUE"),
                       QStringLiteral("SPACE"), true);
    // The editor has a parent but is owned here. Declared after the grid, it is destroyed first
    // and so leaves its parent before the parent goes.
    const std::unique_ptr<QWidget> editor(text.createEditor(&grid.editorParent, QStyleOptionViewItem(),
                                                            grid.cell(0, 1)));
    auto* field = qobject_cast<DKRegularField*>(editor.get());
    QVERIFY(field);
    // The first parameter is both the text a new editor shows and its default data.
    QCOMPARE(field->text(), QStringLiteral("Sin nombre"));
    QCOMPARE(field->defaultData(), QStringLiteral("Sin nombre"));
    QCOMPARE(field->maxLength(), 20);
    QVERIFY(field->nullAllowed());
    // The pattern SPACE yields a custom validator, and it must be the one the line edit really
    // uses.
    QVERIFY(field->customValidator());
    QCOMPARE(field->validator(), field->customValidator());

    grid.setValue(0, 1, QStringLiteral("Juan Pérez"));
    // Loading the cell replaces the default text shown since creation.
    text.setEditorData(field, grid.cell(0, 1));
    QCOMPARE(field->text(), QStringLiteral("Juan Pérez"));
}

void tst_LKString::lengthComesFromTheTypeModifier_data()
{
    QTest::addColumn<QString>("typeModifier");
    QTest::addColumn<int>("maxLength");
    // The limit of an untouched QLineEdit is asked for, which spares the test a fixed number.
    const int unlimited = QLineEdit().maxLength();
    QTest::newRow("number") << "45" << 45;
    // Zero does not mean a field of no characters: like an empty or non-numeric modifier, it
    // leaves the limit of a plain QLineEdit.
    QTest::newRow("zero") << "0" << unlimited;
    QTest::newRow("empty") << "" << unlimited;
    QTest::newRow("not a number") << "UNSIGNED" << unlimited;
}

void tst_LKString::lengthComesFromTheTypeModifier()
{
    QFETCH(QString, typeModifier);
    QFETCH(int, maxLength);

    LKGridFixture grid(1, 1);
    LKString text;
    text.setParameters(QString(), typeModifier, QStringLiteral("FALSE"), QString(), false);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&text, 0, 0);
    QCOMPARE(qobject_cast<QLineEdit*>(editor.get())->maxLength(), maxLength);
}

void tst_LKString::storesOnlyAcceptedText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("nullAllowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");
    QTest::newRow("word") << "" << false << "Ana_01" << "Ana_01" << true;
    QTest::newRow("Spanish letters") << "" << false << "Muñoz" << "Muñoz" << true;
    // With no pattern given a space is refused, so the cell keeps "antes"; the next row takes the
    // same text under SPACE.
    QTest::newRow("space refused by the type") << "" << false << "Ana María" << "antes" << false;
    QTest::newRow("space taken by SPACE") << "SPACE" << false << "Ana María" << "Ana María" << true;
    // The pattern wants exactly three digits and "12" has two.
    QTest::newRow("own pattern refuses") << "^[0-9]{3}$" << false << "12" << "antes" << false;
    QTest::newRow("empty without null") << "" << false << "" << "antes" << false;
    QTest::newRow("empty with null") << "" << true << "" << "" << true;
    // Allowing null excuses an empty text, not one with a refused character.
    QTest::newRow("refused with null") << "" << true << "a b" << "antes" << false;
}

void tst_LKString::storesOnlyAcceptedText()
{
    QFETCH(QString, pattern);
    QFETCH(bool, nullAllowed);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, valid);

    LKGridFixture grid(1, 2);
    // None of the typed texts equals this one, so finding it afterwards means the store was
    // refused.
    grid.setValue(0, 1, QStringLiteral("antes"));
    LKString text;
    text.setParameters(QString(), QStringLiteral("60"), nullAllowed ? "TRUE" : "FALSE", pattern, nullAllowed);
    const std::unique_ptr<QWidget> editor = grid.createEditor(&text, 0, 1);
    // Set from code, the text passes by the validator and the length limit does not cut these
    // short; the refusal has to come from setModelData.
    qobject_cast<QLineEdit*>(editor.get())->setText(typed);
    text.setModelData(editor.get(), &grid.model, grid.cell(0, 1));

    QCOMPARE(grid.value(0, 1), stored);
    QCOMPARE(grid.display(0, 1), stored);
    QCOMPARE(grid.validity(0, 1), valid ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(grid.background(0, 1), valid ? QColor(Qt::white) : QColor(236, 220, 216));
    // The row counts as edited even when the value stayed the same.
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKString::textTypedInTheGrid()
{
    LKGridFixture grid(1, 2);
    // A row marked as inserted must still be so after the edit.
    grid.setRowState(0, QStringLiteral("I"));
    LKString text;
    text.setParameters(QString(), QStringLiteral("10"), QStringLiteral("FALSE"), QStringLiteral("SPACE"), false);
    QVERIFY(grid.showWith(&text, 1));

    auto* field = grid.openEditor<DKRegularField>(0, 1);
    QVERIFY(field);
    // The pattern turns "#" away. "Calle 5 12" then has ten characters, the limit set above, so
    // the remaining " norte" finds no room.
    QTest::keyClicks(field, QStringLiteral("Calle 5 #12 norte"));
    QCOMPARE(field->text(), QStringLiteral("Calle 5 12"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(grid.value(0, 1), QStringLiteral("Calle 5 12"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
    QCOMPARE(grid.rowState(0), QStringLiteral("I"));
    QVERIFY(!grid.editorOpen());
}

QTEST_MAIN(tst_LKString)
#include "tst_lkstring.moc"
