/*
 * Qt tests that drive LKInteger and LKDouble as item delegates on the small grid of LKGridFixture.
 * Most of them go through storeText, which fills a fresh editor and hands it to setModelData; one
 * types keys into a shown view instead. What the store did is then read back from the model:
 * value, display text, a validity flag of "1" or "0", background colour and the state letter of
 * the row. Refused text is not dropped: it is stored and flagged, except that a decimal text
 * without digits becomes "0.00".
 */
#include "LKDouble.h"
#include "LKGridFixture.h"
#include "LKInteger.h"

#include <QLineEdit>

// The cell editors of whole and decimal numbers, and the row marking they
// share with every cell editor.
class tst_LKNumberCells : public QObject
{
    Q_OBJECT

private slots:
    void editingMarksTheRow_data();
    void editingMarksTheRow();
    void integerCellJudgesText_data();
    void integerCellJudgesText();
    void integerCellTypedInTheGrid();
    void doubleCellJudgesText_data();
    void doubleCellJudgesText();
    void doubleCellDefaultsToOneDecimalUpToOne();

private:
    static void storeText(LKGridFixture* grid, QAbstractItemDelegate* delegate, const QString& text);
};

namespace {

// The backgrounds expected beside validity "1" and validity "0".
const QColor White(255, 255, 255);
const QColor Invalid(236, 220, 216);

} // namespace

// Opens an editor on the cell (0, 1), writes `text` in it as it stands and
// stores it.
void tst_LKNumberCells::storeText(LKGridFixture* grid, QAbstractItemDelegate* delegate, const QString& text)
{
    // A new editor is made on each call and deleted at its end, so settings changed on the
    // delegate between two calls meet an editor created after them.
    const std::unique_ptr<QWidget> editor = grid->createEditor(delegate, 0, 1);
    auto* lineEdit = qobject_cast<QLineEdit*>(editor.get());
    // On failure QVERIFY returns from this helper alone; the calling test goes on to its own
    // comparisons.
    QVERIFY(lineEdit);
    // setText does not consult the validator of a QLineEdit, so text that could not be typed still
    // reaches setModelData and is judged there.
    lineEdit->setText(text);
    delegate->setModelData(lineEdit, &grid->model, grid->cell(0, 1));
}

void tst_LKNumberCells::editingMarksTheRow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // "I" and "D" outlive an edit; the other starting states, the empty one included, turn into
    // "E".
    QTest::newRow("inserted stays inserted") << "I" << "I";
    QTest::newRow("deleted stays deleted") << "D" << "D";
    QTest::newRow("unmarked becomes edited") << "" << "E";
    QTest::newRow("edited stays edited") << "E" << "E";
    QTest::newRow("other state becomes edited") << "X" << "E";
}

void tst_LKNumberCells::editingMarksTheRow()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    LKGridFixture grid(2, 2);
    grid.setRowState(0, before);
    // A neighbour with a mark of its own, to show that storing in row 0 leaves row 1 as it was.
    grid.setRowState(1, QStringLiteral("I"));
    LKInteger integer;
    LKDouble decimal;
    // The casts give both elements one type, without which the loop could not deduce its list.
    for (QAbstractItemDelegate* delegate : { static_cast<QAbstractItemDelegate*>(&integer),
                                             static_cast<QAbstractItemDelegate*>(&decimal) }) {
        // The first delegate has already changed the mark, so it is put back. Otherwise LKDouble
        // would start from "E" in the rows that begin with "" or "X".
        grid.setRowState(0, before);
        storeText(&grid, delegate, QStringLiteral("1"));
        QCOMPARE(grid.rowState(0), after);
        QCOMPARE(grid.rowState(1), QStringLiteral("I"));
    }
}

void tst_LKNumberCells::integerCellJudgesText_data()
{
    // Two pairs of bounds travel in each row: min and max for setRange, signedMin and signedMax
    // for setSignedRange. The pair a row has no use for stays at 0 and 0.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<qulonglong>("min");
    QTest::addColumn<qulonglong>("max");
    QTest::addColumn<qlonglong>("signedMin");
    QTest::addColumn<qlonglong>("signedMax");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    const QString u = QStringLiteral("UNSIGNED");
    QTest::newRow("unsigned 0..10 takes zero") << "INTEGER" << u << 0ULL << 10ULL << 0LL << 0LL << "0" << true;
    QTest::newRow("unsigned 0..10 takes ten") << "INTEGER" << u << 0ULL << 10ULL << 0LL << 0LL << "10" << true;
    QTest::newRow("unsigned 0..10 refuses 11") << "INTEGER" << u << 0ULL << 10ULL << 0LL << 0LL << "11" << false;
    QTest::newRow("unsigned 1..10 refuses zero") << "INTEGER" << u << 1ULL << 10ULL << 0LL << 0LL << "0" << false;
    // Bounds of 0 and 0 mean no range here; taken literally they would refuse 65535.
    QTest::newRow("unsigned without range") << "SMALLINT" << u << 0ULL << 0ULL << 0LL << 0LL << "65535" << true;
    QTest::newRow("unsigned empty") << "SMALLINT" << u << 0ULL << 0ULL << 0LL << 0LL << "" << true;
    QTest::newRow("signed -5..5 refuses -6") << "INTEGER" << "" << 0ULL << 0ULL << -5LL << 5LL << "-6" << false;
    QTest::newRow("signed -5..5 takes 5") << "INTEGER" << "" << 0ULL << 0ULL << -5LL << 5LL << "5" << true;
    // A signed range whose top is 0 is left out of the judgement: -100 passes although it is below
    // -5.
    QTest::newRow("signed -5..0 not applied") << "INTEGER" << "" << 0ULL << 0ULL << -5LL << 0LL << "-100" << true;
    // Both ranges are 0 and 0, so what refuses 128 is the type itself.
    QTest::newRow("tinyint over the top") << "TINYINT" << "" << 0ULL << 0ULL << 0LL << 0LL << "128" << false;
    // With this type even letters count as valid, since no validator judges them.
    QTest::newRow("type without validator") << "DATE" << "" << 0ULL << 0ULL << 0LL << 0LL << "abc" << true;
}

void tst_LKNumberCells::integerCellJudgesText()
{
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    QFETCH(qulonglong, min);
    QFETCH(qulonglong, max);
    QFETCH(qlonglong, signedMin);
    QFETCH(qlonglong, signedMax);
    QFETCH(QString, text);
    QFETCH(bool, valid);

    LKGridFixture grid(1, 2);
    // No data row stores "7", so the comparisons below cannot pass on a value that was left
    // untouched.
    grid.setValue(0, 1, QStringLiteral("7"));
    LKInteger integer;
    integer.setParameters(type, modifier, QString());
    integer.setRange(min, max);
    integer.setSignedRange(signedMin, signedMax);

    storeText(&grid, &integer, text);
    // The text is expected unchanged even where it is refused; validity and colour carry the
    // verdict, and the row is marked edited either way.
    QCOMPARE(grid.value(0, 1), text);
    QCOMPARE(grid.display(0, 1), text);
    QCOMPARE(grid.validity(0, 1), valid ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(grid.background(0, 1), valid ? White : Invalid);
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKNumberCells::integerCellTypedInTheGrid()
{
    LKGridFixture grid(2, 2);
    grid.setValue(0, 1, QStringLiteral("4"));
    grid.setRowState(1, QStringLiteral("I"));
    LKInteger integer;
    integer.setParameters(QStringLiteral("SMALLINT"), QStringLiteral("UNSIGNED"), QString());
    QVERIFY(grid.showWith(&integer, 1));

    auto* editor = grid.openEditor<QLineEdit>(0, 1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("4"));
    // With the old "4" selected, the first key replaces it instead of adding to it.
    editor->selectAll();
    // The "x" is turned away at the keyboard while the digits around it go in, which leaves "12".
    QTest::keyClicks(editor, QStringLiteral("1x2"));
    // Return makes the view commit the editor and close it, so setModelData is not called by hand
    // here.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.value(0, 1), QStringLiteral("12"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
    QVERIFY(!grid.editorOpen());
    QCOMPARE(grid.rowState(1), QStringLiteral("I"));
}

void tst_LKNumberCells::doubleCellJudgesText_data()
{
    // The expected value has its own column because it can differ from the text written in the
    // editor.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");
    QTest::newRow("two decimals") << "12.34" << "12.34" << true;
    QTest::newRow("top of the range") << "100.00" << "100.00" << true;
    QTest::newRow("over the range") << "100.01" << "100.01" << false;
    QTest::newRow("three decimals") << "12.345" << "12.345" << false;
    // A text that could still become a number is kept as it stands, but it is not valid when
    // stored.
    QTest::newRow("unfinished") << "12." << "12." << false;
    // From here on the texts hold no digit. Zero with two decimals is stored in their place, and
    // the flag is still "0" although 0.00 lies within 0..100: the verdict is on what was written.
    QTest::newRow("empty") << "" << "0.00" << false;
    QTest::newRow("blank") << "  " << "0.00" << false;
    QTest::newRow("minus alone") << "-" << "0.00" << false;
    QTest::newRow("point alone") << "." << "0.00" << false;
}

void tst_LKNumberCells::doubleCellJudgesText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(bool, valid);

    LKGridFixture grid(1, 2);
    LKDouble decimal;
    // Bottom, top and number of decimals: 100.00 passes, 100.01 is over the top and 12.345 has a
    // decimal too many.
    decimal.setRange(0, 100, 2);
    storeText(&grid, &decimal, text);
    QCOMPARE(grid.value(0, 1), stored);
    QCOMPARE(grid.display(0, 1), stored);
    QCOMPARE(grid.validity(0, 1), valid ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(grid.background(0, 1), valid ? White : Invalid);
    QCOMPARE(grid.rowState(0), QStringLiteral("E"));
}

void tst_LKNumberCells::doubleCellDefaultsToOneDecimalUpToOne()
{
    LKGridFixture grid(1, 2);
    LKDouble decimal;
    // No setRange has been called yet. 0.5 fits the defaults, 0.25 has two decimals and 2 is above
    // the top of one.
    storeText(&grid, &decimal, QStringLiteral("0.5"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
    storeText(&grid, &decimal, QStringLiteral("0.25"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("0"));
    storeText(&grid, &decimal, QStringLiteral("2"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("0"));

    // Sixteen whole digits and two decimals, with the text exactly on the top, which belongs to
    // the range.
    decimal.setRange(0, 9999999999999999ULL, 2);
    storeText(&grid, &decimal, QStringLiteral("9999999999999999.00"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
    // Plainly converted to a signed 64-bit number this top would be -1 and 123.45 would lie above
    // it; the range has to keep it as a very high top.
    decimal.setRange(0, std::numeric_limits<quint64>::max(), 2);
    storeText(&grid, &decimal, QStringLiteral("123.45"));
    QCOMPARE(grid.validity(0, 1), QStringLiteral("1"));
}

// Widgets need the QApplication this macro creates. The moc output is included below because a
// class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_LKNumberCells)
#include "tst_lknumbercells.moc"
