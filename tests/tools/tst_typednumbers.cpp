/*
 * Qt Test cases that send key presses to a DKRegularField and to the line editor a grid opens on a
 * cell, then compare the resulting text and validity with a table. Each _data function fills the
 * rows for the test whose name it extends, and Qt Test runs that test once per row. The last test
 * types nothing: it writes the cell directly and compares the message that LKDouble::refusal
 * returns. Fields, grids and editors are built anew for each row, while the NKMath precision is
 * set once for the whole run.
 */
#include "DKRegularField.h"
#include "LKDouble.h"
#include "LKGridFixture.h"
#include "NKMath.h"
#include "NKValidatorCreator.h"

#include <QLineEdit>

// Numbers as a user types them, key by key, into the field of a decimal
// column and into a grid's decimal cell: the comma or the point as the
// decimal separator, never more digits than the column holds, a minus sign
// only where the column or the range takes one. And what the save asks of
// a cell's value that was written past the editor.
class tst_TypedNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedIntoAField_data();
    void typedIntoAField();
    void typedIntoACell_data();
    void typedIntoACell();
    void cellValueWrittenPastTheEditor_data();
    void cellValueWrittenPastTheEditor();
};

namespace {

// Longer than the 14, 12 or 16 integer digits allowed by the rows that use it, so the surplus keys
// have to be dropped one by one while the earlier ones stay.
const QString nines23(23, QLatin1Char('9'));

} // namespace

void tst_TypedNumbers::initTestCase()
{
    // Qt Test calls this slot once, before the first row of any test.
    NKMath::setGlobalPrecision(150);
}

void tst_TypedNumbers::typedIntoAField_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valid");

    QTest::newRow("decimal comma") << "DECIMAL" << "16,2" << "150,50" << "150.50" << true;
    QTest::newRow("decimal point") << "DECIMAL" << "16,2" << "150.50" << "150.50" << true;
    // The first comma becomes the point and the second is dropped, yet the 0 typed after it still
    // goes in: 1.50.
    QTest::newRow("a second separator") << "DECIMAL" << "16,2" << "1,5,0" << "1.50" << true;
    // A 16,2 column leaves 16 - 2 = 14 integer digits, so the last nine of the 23 keys are lost.
    QTest::newRow("23 nines in 14 integer digits") << "DECIMAL" << "16,2" << nines23 << QString(14, '9') << true;
    QTest::newRow("decimals beyond the column") << "DECIMAL" << "16,2" << "20,505" << "20.50" << true;
    // A third decimal is accepted when it is a zero, since the value stays the same; the 5 in the
    // row above is not.
    QTest::newRow("zeros beyond the column's decimals") << "DECIMAL" << "16,2" << "20,500" << "20.500" << true;
    QTest::newRow("integer digits after the decimals") << "DECIMAL" << "6,2" << "1234,5" << "1234.5" << true;
    QTest::newRow("minus in a signed column") << "DECIMAL" << "12,2" << "-20,5" << "-20.5" << true;
    QTest::newRow("minus in an unsigned column") << "UDECIMAL" << "12,2" << "-20,5" << "20.5" << true;
    QTest::newRow("plus sign") << "DECIMAL" << "12,2" << "+3" << "3" << true;
    QTest::newRow("letters") << "DECIMAL" << "12,2" << "1a2" << "12" << true;
    // A trailing separator has to stay in the text, or no decimal could follow it, but the field
    // does not count as valid until one does.
    QTest::newRow("separator left open") << "DECIMAL" << "12,2" << "7," << "7." << false;
    QTest::newRow("column of no given digits") << "DECIMAL" << "" << "123456789012345678,5"
                                               << "123456789012345678.5" << true;
}

// The field as the form construction binds it to its column.
void tst_TypedNumbers::typedIntoAField()
{
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    QFETCH(QString, keys);

    DKRegularField field;
    field.setCustomValidator(NKValidatorCreator::createValidator(&field, type, modifier, QString()));
    field.setType(type);
    QTest::keyClicks(&field, keys);
    // QTEST fetches the expected value itself from the named column, so "shown" and "valid" have
    // no QFETCH above.
    QTEST(field.text(), "shown");
    QTEST(field.status(), "valid");
}

void tst_TypedNumbers::typedIntoACell_data()
{
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<qulonglong>("max");
    QTest::addColumn<uint>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");

    // Sixteen nines, more than the 12 integer digits of a 14,2 column, so there the column sets
    // the limit. With no column digits the range does, and 16 nines remain.
    const qulonglong wide = 9999999999999999ULL;
    QTest::newRow("decimal comma") << "14,2" << wide << 2u << "150,50" << "150.50" << true;
    QTest::newRow("decimal point") << "14,2" << wide << 2u << "150.50" << "150.50" << true;
    QTest::newRow("column narrower than the range") << "14,2" << wide << 2u << nines23 << QString(12, '9') << true;
    QTest::newRow("column's decimals narrower") << "14,2" << wide << 4u << "1,2345" << "1.23" << true;
    // 150 would pass the maximum of 100, so the final 0 is refused and 15 stays.
    QTest::newRow("range narrower than the column") << "14,2" << 100ULL << 2u << "150" << "15" << true;
    QTest::newRow("minus where the range starts at zero") << "14,2" << wide << 2u << "-5" << "5" << true;
    QTest::newRow("column of no given digits") << "" << wide << 2u << nines23 << QString(16, '9') << true;
}

// The cell is typed in the grid, as a user does, and stored on Return.
void tst_TypedNumbers::typedIntoACell()
{
    QFETCH(QString, modifier);
    QFETCH(qulonglong, max);
    QFETCH(uint, decimals);
    QFETCH(QString, keys);

    LKGridFixture grid(1, 2);
    grid.describeColumn(1, QStringLiteral("DECIMAL"), modifier);
    LKDouble amounts;
    amounts.setRange(0, max, decimals);
    QVERIFY(grid.showWith(&amounts, 1));
    auto* editor = grid.openEditor<QLineEdit>(0, 1);
    QVERIFY(editor);
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QTEST(grid.value(0, 1), "stored");
    // The grid gives validity as text; the comparison turns it into the bool that QTEST needs to
    // match the column's type.
    QTEST(grid.validity(0, 1) == QLatin1String("1"), "valid");
}

void tst_TypedNumbers::cellValueWrittenPastTheEditor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");

    // The upper bound named is the column's, 14 - 2 = 12 integer digits and two decimals, although
    // the editor's range is set to sixteen nines.
    const QString range = QStringLiteral("admite números de 0 a 999999999999.99 con 2 decimales como máximo; ");
    QTest::newRow("in range") << "150.5" << "";
    // Decimals past the second pass while they are zeros; 1.125 below is refused.
    QTest::newRow("stored with the column's zeros") << "150.500000" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("negative") << "-100" << range + "tiene '-100'";
    QTest::newRow("beyond the column") << "1e300" << range + "tiene '1e300'";
    QTest::newRow("13 integer digits") << "1234567890123" << range + "tiene '1234567890123'";
    QTest::newRow("three decimals") << "1.125" << range + "tiene '1.125'";
    // The comma is turned into a point only while typing. In a value already in the cell it is
    // refused.
    QTest::newRow("a comma written by code") << "1,5" << range + "tiene '1,5'";
    QTest::newRow("text") << "abc" << range + "tiene 'abc'";
}

void tst_TypedNumbers::cellValueWrittenPastTheEditor()
{
    QFETCH(QString, value);

    LKGridFixture grid(1, 2);
    grid.describeColumn(1, QStringLiteral("DECIMAL"), QStringLiteral("14,2"));
    grid.setValue(0, 1, value);
    LKDouble amounts;
    amounts.setRange(0, 9999999999999999ULL, 2);
    QTEST(amounts.refusal(grid.cell(0, 1)), "refusal");
    // An editor whose range no form set judges nothing.
    LKDouble unset;
    // This holds for the refused rows too: the same '-100' gives an empty message here.
    QVERIFY(unset.refusal(grid.cell(0, 1)).isEmpty());
}

QTEST_MAIN(tst_TypedNumbers)
#include "tst_typednumbers.moc"
