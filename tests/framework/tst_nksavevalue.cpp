/*
 * Checks how NKSaveValue turns cell text, record keys, modifier lists and numeric changes into the
 * strings used for saving. Most checks are table driven: a data function fills rows of input and
 * expected output, and the test function of the same name runs once for each row. The rest compare
 * fixed inputs directly. The expected strings are exact, so a change in quoting, spacing or
 * separators makes a row fail.
 */
#include "NKSaveValue.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QtTest>

// Qt Test finds the private slots through the meta-object and pairs a test with its data function
// by the _data suffix, so both names must be changed together.
class tst_NKSaveValue : public QObject
{
    Q_OBJECT

private slots:
    void cellValue_data();
    void cellValue();
    void localIdsAreRecognisedOnlyWhole_data();
    void localIdsAreRecognisedOnlyWhole();
    void modifiersAreCompletedToSix();
    void recordAndDeleteValues();
    void relativeChange_data();
    void relativeChange();
};

void tst_NKSaveValue::cellValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keyColumn");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("unquoted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << "Ana" << false << 0 << "" << false << "'Ana'";
    QTest::newRow("quote doubled") << "O'Brien" << false << 0 << "" << false << "'O''Brien'";
    // The quote inside the text is doubled, so everything after it remains part of one quoted
    // literal.
    QTest::newRow("injection stays a literal")
        << "x'); DELETE FROM agnPerson; --" << false << 0 << "" << false
        << "'x''); DELETE FROM agnPerson; --'";
    QTest::newRow("number quoted") << "12.50" << false << 4 << "0" << false << "'12.50'";
    // Empty or blank text is replaced by defaultText exactly as given, without added quotes: 0
    // here, not '0'.
    QTest::newRow("empty gives default") << "" << false << 4 << "0" << false << "0";
    QTest::newRow("blank gives default") << "  " << false << 0 << "NULL" << false << "NULL";
    // An empty key yields NULL even though this row's defaultText is empty.
    QTest::newRow("empty key") << "" << true << 0 << "" << false << "NULL";
    QTest::newRow("key bare") << "42" << true << 0 << "" << false << "42";
    QTest::newRow("local id key bare") << "LID - slsSalesNote - 0" << true << 0 << "" << false
                                       << "LID - slsSalesNote - 0";
    // A key column alone does not earn bare output; text that is neither a number nor a whole
    // local id is quoted like ordinary text.
    QTest::newRow("key that is no number") << "4 OR 1=1" << true << 0 << "" << false
                                           << "'4 OR 1=1'";
    QTest::newRow("local id bare") << "LID - actAccountEntry - 3" << false << 0 << "" << false
                                   << "LID - actAccountEntry - 3";
    QTest::newRow("only looks like a local id")
        << "LID - x'; DROP TABLE t; --" << false << 0 << "" << false
        << "'LID - x''; DROP TABLE t; --'";
    QTest::newRow("boolean true") << "true" << false << 12 << "" << false << "1";
    QTest::newRow("boolean one") << "1" << false << 12 << "" << false << "1";
    QTest::newRow("boolean false") << "false" << false << 12 << "" << false << "0";
    // With format 12 an empty cell becomes 0, and the NULL default is ignored.
    QTest::newRow("boolean empty") << "" << false << 12 << "NULL" << false << "0";
    // The unquoted flag passes the text through as it stands, so its inner quotes are not doubled.
    QTest::newRow("expression column") << "CONCAT('2021', seq)" << false << 0 << "" << true
                                       << "CONCAT('2021', seq)";
    // Order matters: the text is quoted and its quotes doubled first, then the UTF-8 bytes of that
    // whole literal are encoded. Encoding first would give a different string.
    QTest::newRow("base64 of the quoted text")
        << "Año 'bueno'" << false << 5 << "" << false
        << QString::fromLatin1(QStringLiteral("'Año ''bueno'''").toUtf8().toBase64());
    QTest::newRow("base64 empty gives default") << "" << false << 5 << "''" << false << "''";
}

void tst_NKSaveValue::cellValue()
{
    QFETCH(QString, text);
    QFETCH(bool, keyColumn);
    QFETCH(int, format);
    QFETCH(QString, defaultText);
    QFETCH(bool, unquoted);
    NKSaveColumn column;
    column.keyColumn = keyColumn;
    column.format = format;
    column.defaultText = defaultText;
    column.unquoted = unquoted;
    // QTEST fetches the "expected" column itself, which is why it has no QFETCH above.
    QTEST(NKSaveValue::cellValue(text, column), "expected");
}

void tst_NKSaveValue::localIdsAreRecognisedOnlyWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("localId");
    QTest::addColumn<bool>("recordKey");
    // The input comes from localId() itself, so this row ties the builder to the recogniser.
    QTest::newRow("local id") << NKSaveValue::localId("payPayment", 0) << true << true;
    QTest::newRow("number") << "1234" << false << true;
    QTest::newRow("negative") << "-7" << false << true;
    QTest::newRow("decimal") << "1.5" << false << false;
    QTest::newRow("prefix only") << "LID - " << false << false;
    // A valid start is not enough; the match must cover the whole text.
    QTest::newRow("trailing text") << "LID - t - 1 OR 1=1" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void tst_NKSaveValue::localIdsAreRecognisedOnlyWhole()
{
    QFETCH(QString, text);
    QTEST(NKSaveValue::isLocalId(text), "localId");
    QTEST(NKSaveValue::isRecordKey(text), "recordKey");
}

void tst_NKSaveValue::modifiersAreCompletedToSix()
{
    // The defaults are read from NKVersion, so these checks hold if the default values change, as
    // long as there are six.
    const QList<int> defaults = NKVersion::defaultModifiers();
    QCOMPARE(NKSaveValue::completeModifiers({}), defaults);
    QCOMPARE(NKSaveValue::completeModifiers({0, 0}).mid(0, 2), (QList<int>{0, 0}));
    // Given values keep their positions and only the missing tail is filled, here from index 2
    // onward.
    QCOMPARE(NKSaveValue::completeModifiers({0, 0}).mid(2), defaults.mid(2));
    // A seventh value is dropped.
    QCOMPARE(NKSaveValue::completeModifiers({1, 2, 3, 4, 5, 6, 7}), (QList<int>{1, 2, 3, 4, 5, 6}));
}

void tst_NKSaveValue::recordAndDeleteValues()
{
    QCOMPARE(NKSaveValue::recordValues({"'a'", "NULL"}, {1, 1, 1, 1, 0, 0}),
             QStringLiteral("'a'|NULL|1|1|1|1|0|0"));
    // Without modifiers the result ends after the last value, with no trailing separator.
    QCOMPARE(NKSaveValue::recordValues({"5", "'b'"}), QStringLiteral("5|'b'"));
    // Deletion joins the key and modifiers with commas, whereas recordValues uses a vertical bar.
    QCOMPARE(NKSaveValue::deleteValue("17", {1, 1, 1, 1, 3, 0}), QStringLiteral("17,1,1,1,1,3,0"));
}

void tst_NKSaveValue::relativeChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a rise") << "12.5" << 2 << "fldBalance + 12.5";
    // The sign becomes the operator and the number is written as its magnitude, so -85 gives "-
    // 85", not "+ -85".
    QTest::newRow("a fall") << "-85" << 2 << "fldBalance - 85";
    QTest::newRow("none") << "0" << 2 << "fldBalance + 0";
    // Rounding applies to the magnitude: 12.3456 at two decimals becomes 12.35, after the minus.
    QTest::newRow("rounded to the decimals") << "-12.3456" << 2 << "fldBalance - 12.35";
    QTest::newRow("whole") << "3.4" << 0 << "fldBalance + 3";
}

void tst_NKSaveValue::relativeChange()
{
    QFETCH(QString, change);
    QFETCH(int, decimals);
    QTEST(NKSaveValue::relativeChange(QStringLiteral("fldBalance"), TKDouble(change), decimals), "expected");
}

// The generated main creates no application object, so tests added here must not depend on one.
// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_NKSaveValue)
#include "tst_nksavevalue.moc"
