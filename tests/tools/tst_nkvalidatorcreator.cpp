/*
 * Checks which validator is created for a column's pattern, type and modifier, and how that
 * validator judges a text. Each table row names the expected class, one input and its state, and
 * the test creates the validator, compares its class by name and lets it judge the input. The rows
 * also fix the precedence: a pattern decides before the type, except that a decimal column keeps
 * its decimal validator and has the pattern applied within it. A second table covers types that
 * get no validator at all.
 */
#include "NKIntValidator.h"
#include "NKUIntValidator.h"
#include "NKValidatorCreator.h"

#include <QRegularExpressionValidator>
#include <QtTest>

Q_DECLARE_METATYPE(QValidator::State)

class tst_NKValidatorCreator : public QObject
{
    Q_OBJECT

private slots:
    void createsTheValidatorOfAColumn_data();
    void createsTheValidatorOfAColumn();
    void otherTypesGetNoValidator_data();
    void otherTypesGetNoValidator();
};

void tst_NKValidatorCreator::createsTheValidatorOfAColumn_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // The classes are compared as text through the meta object, so the test also tells apart a
    // class whose header it does not include.
    const QString uInt = QStringLiteral("NKUIntValidator");
    const QString sInt = QStringLiteral("NKIntValidator");
    const QString regExp = QStringLiteral("QRegularExpressionValidator");
    const QString decimal = QStringLiteral("NKDecimalValidator");
    // Pattern, type and modifier are converted from Latin-1, so they must stay plain ASCII here.
    // Inputs with accents are passed as QString instead.
    const auto row = [](const char* name, const char* pattern, const char* type, const char* modifier,
                        const QString& className, const QString& input, QValidator::State state) {
        QTest::newRow(name) << QString::fromLatin1(pattern) << QString::fromLatin1(type)
                            << QString::fromLatin1(modifier) << className << input << state;
    };

    // The keyword gives the same year range whatever the type says: INTEGER, VARCHAR or none. 1899
    // is only Intermediate because it is below the range, while 3000 is above it.
    row("year before", "YEAR", "INTEGER", "", uInt, "1899", QValidator::Intermediate);
    row("year first", "YEAR", "VARCHAR", "", uInt, "1900", QValidator::Acceptable);
    row("year after", "YEAR", "", "", uInt, "3000", QValidator::Invalid);
    row("space pattern", "SPACE", "INTEGER", "UNSIGNED", regExp, QStringLiteral("Ñandú del Perú, S.A."),
        QValidator::Acceptable);
    row("space pattern refuses ;", "SPACE", "", "", regExp, "a;b", QValidator::Invalid);
    row("text pattern", "TEXT", "VARCHAR", "100", regExp, "Pago (50%) = $10 & {x} [y] #3 a/b\\c*+",
        QValidator::Acceptable);
    row("text pattern refuses ¿", "TEXT", "VARCHAR", "100", regExp, QStringLiteral("¿qué?"), QValidator::Invalid);
    // With a pattern the INTEGER type is not consulted, so letters are accepted.
    row("own pattern", "^[A-Z]{3}$", "INTEGER", "", regExp, "ABC", QValidator::Acceptable);
    // Two of the three letters match as far as they go, so typing may continue.
    row("own pattern partly typed", "^[A-Z]{3}$", "INTEGER", "", regExp, "AB", QValidator::Intermediate);
    // In lower case the word is no keyword but an ordinary regular expression matching the letters
    // "year", which 1950 cannot begin.
    row("keyword case matters", "year", "", "", regExp, "1950", QValidator::Invalid);
    // A pattern that does not compile still yields a validator, not null, and this one refuses the
    // text instead of letting it through.
    row("broken pattern accepts nothing", "([", "", "", regExp, "x", QValidator::Invalid);

    row("decimal", "", "DECIMAL", "20,10", decimal, "-12.5", QValidator::Acceptable);
    // The decimal type reads no plus sign: "+3" would be taken as 0.
    row("decimal with plus", "", "DECIMAL", "", decimal, "+3", QValidator::Invalid);
    row("decimal with exponent", "", "DECIMAL", "", decimal, "1e3", QValidator::Invalid);
    row("decimal point being typed", "", "DECIMAL", "", decimal, "12.", QValidator::Intermediate);
    row("decimal comma", "", "DECIMAL", "16,2", decimal, "12,5", QValidator::Acceptable);
    // A modifier of 16,2 leaves 16 - 2 = 14 digits before the point. This text uses all 14 and
    // both decimals; the next row has one integer digit too many.
    row("decimal of 14 integer digits", "", "DECIMAL", "16,2", decimal, "99999999999999.99", QValidator::Acceptable);
    row("decimal of 15 integer digits", "", "DECIMAL", "16,2", decimal, "999999999999999", QValidator::Invalid);
    row("decimal beyond its decimals", "", "DECIMAL", "16,2", decimal, "1.234", QValidator::Invalid);
    // Four decimals pass where two are allowed because the surplus ones are zeros and do not
    // change the value; the 4 in 1.234 does.
    row("decimal of another column's zeros", "", "DECIMAL", "16,2", decimal, "113.0000", QValidator::Acceptable);
    row("unsigned decimal", "", "UDECIMAL", "", decimal, "3.25", QValidator::Acceptable);
    row("unsigned decimal refuses minus", "", "UDECIMAL", "", decimal, "-1", QValidator::Invalid);
    // The pattern itself knows only the point, so the comma has to count as a point by the time
    // the pattern is matched.
    row("own pattern of a decimal takes the comma", "^[0-9]+(\\.[0-9]*)?$", "DECIMAL", "14,2", decimal, "12,5",
        QValidator::Acceptable);
    // The pattern would take any number of digits, but 14,2 leaves 12 before the point and this
    // text has 13. Both conditions must hold.
    row("own pattern of a decimal within its digits", "^[0-9]+(\\.[0-9]*)?$", "DECIMAL", "14,2", decimal,
        "1234567890123", QValidator::Invalid);
    row("varchar", "", "VARCHAR", "100", regExp, QStringLiteral("josé.pérez@empresa-1"), QValidator::Acceptable);
    row("varchar refuses blanks", "", "VARCHAR", "100", regExp, "a b", QValidator::Invalid);

    row("tinyint unsigned top", "", "TINYINT", "UNSIGNED", uInt, "255", QValidator::Acceptable);
    row("tinyint unsigned above", "", "TINYINT", "UNSIGNED", uInt, "256", QValidator::Invalid);
    row("tinyint lone minus", "", "TINYINT", "", sInt, "-", QValidator::Intermediate);
    row("tinyint bottom", "", "TINYINT", "", sInt, "-128", QValidator::Acceptable);
    // A signed number outside its range is Intermediate at either end, as 128 is below, while an
    // unsigned one above its top is Invalid. Code that blocks typing on Invalid alone therefore
    // lets such signed numbers be typed, though they are never Acceptable.
    row("tinyint below", "", "TINYINT", "", sInt, "-129", QValidator::Intermediate);
    row("tinyint top", "", "TINYINT", "", sInt, "127", QValidator::Acceptable);
    row("tinyint above", "", "TINYINT", "", sInt, "128", QValidator::Intermediate);
    row("tinyint not a number", "", "TINYINT", "", sInt, "1x", QValidator::Invalid);
    // An empty text passes for an unsigned column, although a typed zero is refused.
    row("smallint unsigned empty", "", "SMALLINT", "UNSIGNED", uInt, "", QValidator::Acceptable);
    row("smallint unsigned zero", "", "SMALLINT", "UNSIGNED", uInt, "0", QValidator::Invalid);
    row("smallint unsigned leading zero", "", "SMALLINT", "UNSIGNED", uInt, "05", QValidator::Invalid);
    row("smallint unsigned top", "", "SMALLINT", "UNSIGNED", uInt, "65535", QValidator::Acceptable);
    row("smallint unsigned above", "", "SMALLINT", "UNSIGNED", uInt, "65536", QValidator::Invalid);
    row("smallint unsigned negative", "", "SMALLINT", "UNSIGNED", uInt, "-1", QValidator::Invalid);
    row("smallint bottom", "", "SMALLINT", "", sInt, "-32768", QValidator::Acceptable);
    row("smallint below", "", "SMALLINT", "", sInt, "-32769", QValidator::Intermediate);
    row("smallint top", "", "SMALLINT", "", sInt, "32767", QValidator::Acceptable);
    row("smallint above", "", "SMALLINT", "", sInt, "32768", QValidator::Intermediate);
    row("mediumint unsigned top", "", "MEDIUMINT", "UNSIGNED", uInt, "16777215", QValidator::Acceptable);
    row("mediumint unsigned above", "", "MEDIUMINT", "UNSIGNED", uInt, "16777216", QValidator::Invalid);
    row("mediumint bottom", "", "MEDIUMINT", "", sInt, "-8388608", QValidator::Acceptable);
    row("mediumint above", "", "MEDIUMINT", "", sInt, "8388608", QValidator::Intermediate);
    row("integer unsigned top", "", "INTEGER", "UNSIGNED", uInt, "4294967295", QValidator::Acceptable);
    row("integer unsigned above", "", "INTEGER", "UNSIGNED", uInt, "4294967296", QValidator::Invalid);
    row("integer bottom", "", "INTEGER", "", sInt, "-2147483648", QValidator::Acceptable);
    row("integer above", "", "INTEGER", "", sInt, "2147483648", QValidator::Intermediate);
    row("bigint unsigned top", "", "BIGINT", "UNSIGNED", uInt, "18446744073709551615", QValidator::Acceptable);
    row("bigint unsigned beyond", "", "BIGINT", "UNSIGNED", uInt, "18446744073709551616", QValidator::Invalid);
    // The signed 64-bit range stops one short of both limits: the extreme values themselves are
    // only Intermediate. A number that does not fit into 64 bits at all is Invalid.
    row("bigint bottom", "", "BIGINT", "", sInt, "-9223372036854775807", QValidator::Acceptable);
    row("bigint 64-bit minimum", "", "BIGINT", "", sInt, "-9223372036854775808", QValidator::Intermediate);
    row("bigint top", "", "BIGINT", "", sInt, "9223372036854775806", QValidator::Acceptable);
    row("bigint 64-bit maximum", "", "BIGINT", "", sInt, "9223372036854775807", QValidator::Intermediate);
    row("bigint beyond 64 bits", "", "BIGINT", "", sInt, "9223372036854775808", QValidator::Invalid);
    // The modifier must be exactly UNSIGNED to select the unsigned validator. With anything added
    // the column counts as signed, and -1 is accepted.
    row("other modifier is signed", "", "INTEGER", "UNSIGNED ZEROFILL", sInt, "-1", QValidator::Acceptable);
}

void tst_NKValidatorCreator::createsTheValidatorOfAColumn()
{
    QFETCH(QString, pattern);
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    QFETCH(QString, className);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    // The warnings are announced only for a pattern that does not compile, because Qt Test fails a
    // test whose announced message never arrives. An empty pattern means that there is none.
    const bool brokenPattern = !pattern.isEmpty() && !QRegularExpression(pattern).isValid();
    if (brokenPattern) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a valid regular expression")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid QRegularExpression")));
    }
    // Owns the validator as its parent and deletes it on leaving the function, also when a failed
    // check returns early.
    QObject owner;
    QValidator* validator = NKValidatorCreator::createValidator(&owner, type, modifier, pattern);
    QVERIFY(validator);
    QCOMPARE(validator->parent(), &owner);
    QCOMPARE(QString::fromLatin1(validator->metaObject()->className()), className);
    int pos = input.size();
    QCOMPARE(validator->validate(input, pos), state);
}

void tst_NKValidatorCreator::otherTypesGetNoValidator_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("date") << "DATE";
    // Type names are matched by case, so this is not the SMALLINT that gets a validator in the
    // other table.
    QTest::newRow("lower-case keyword") << "smallint";
    QTest::newRow("no type") << "";
}

void tst_NKValidatorCreator::otherTypesGetNoValidator()
{
    QFETCH(QString, type);
    QObject owner;
    QVERIFY(!NKValidatorCreator::createValidator(&owner, type, QStringLiteral("UNSIGNED"), QString()));
    // Besides the null result, nothing may be left behind as a child of the owner.
    QVERIFY(owner.children().isEmpty());
}

QTEST_GUILESS_MAIN(tst_NKValidatorCreator)
#include "tst_nkvalidatorcreator.moc"
