/*
 * Pins down how text and keys are written into SQL. Each test slot runs once per row of the slot
 * with the same name plus _data, which Qt Test calls first. One test compares quoted text with the
 * exact literal expected, another reads the literal back through readLiteral and checks that the
 * text after it is untouched, and the last checks which keys may go without quotes.
 */
#include "NKSqlLiteral.h"

#include <QtTest>

namespace {

// Reads a MySQL string literal from the start of `sql` the way the server
// does, returning its value and how many characters it spans; -1 when the
// literal is not closed.
QString readLiteral(const QString& sql, int* length)
{
    QString value;
    *length = -1;
    if (!sql.startsWith(QLatin1Char('\'')))
        return value;
    for (int i = 1; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A backslash hands over the next character as it stands, so an escaped quote does not
        // close the literal and two backslashes read as one.
        if (c == QLatin1Char('\\') && i + 1 < sql.size()) {
            value += sql.at(++i);
        } else if (c == QLatin1Char('\'')) {
            // Two quotes in a row stand for one. In 'O''B' the quote at 2 is followed by another,
            // so one is added and reading goes on at B; the quote at 5 has no partner and closes
            // the literal, giving a length of 6.
            if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('\'')) {
                value += c;
                ++i;
            } else {
                *length = i + 1;
                return value;
            }
        } else {
            value += c;
        }
    }
    // Reached only when no closing quote was found: length is still -1 and the value holds what
    // was read so far.
    return value;
}

} // namespace

class tst_NKSqlLiteral : public QObject
{
    Q_OBJECT

private slots:
    void quotesAndDoubles_data();
    void quotesAndDoubles();
    void serverReadsBackTheWholeTextAsOneLiteral_data();
    void serverReadsBackTheWholeTextAsOneLiteral();
    void keysGoBareOnlyAsWholeNumbers_data();
    void keysGoBareOnlyAsWholeNumbers();
};

void tst_NKSqlLiteral::quotesAndDoubles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "Comercial" << "'Comercial'";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("one quote") << "O'B" << "'O''B'";
    // Each of the two quotes is doubled to make four, and the enclosing pair brings it to six.
    QTest::newRow("only quotes") << "''" << "''''''";
    QTest::newRow("backslashes") << "C:\\dir\\" << "'C:\\\\dir\\\\'";
    QTest::newRow("accents kept") << "Año Ñandú" << "'Año Ñandú'";
}

void tst_NKSqlLiteral::quotesAndDoubles()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(NKSqlLiteral::quoted(text), literal);
}

void tst_NKSqlLiteral::serverReadsBackTheWholeTextAsOneLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("closing quote and condition") << "x' OR '1'='1";
    QTest::newRow("comment") << "x'; DELETE FROM tblUser; -- ";
    // Shows why backslashes must be doubled as well as quotes. With quotes alone doubled, the
    // backslash would take the first quote of the pair and the second would close the literal
    // right after x'.
    QTest::newRow("escaped quote") << "x\\' OR 1=1 -- ";
    QTest::newRow("trailing backslash") << "x\\";
    QTest::newRow("quote after backslash") << "\\''\\";
}

void tst_NKSqlLiteral::serverReadsBackTheWholeTextAsOneLiteral()
{
    QFETCH(QString, text);
    // Whatever follows the literal in a condition must stay outside it.
    const QString condition = NKSqlLiteral::quoted(text) + QStringLiteral(" AND T0.b LIKE 'y'");
    int length = 0;
    QCOMPARE(readLiteral(condition, &length), text);
    QCOMPARE(condition.mid(length), QStringLiteral(" AND T0.b LIKE 'y'"));
}

void tst_NKSqlLiteral::keysGoBareOnlyAsWholeNumbers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole number") << "12" << "12";
    QTest::newRow("negative") << "-3" << "-3";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("blank around") << " 12" << "' 12'";
    // A regular expression ending in $ can also match before a final line break, so this row
    // demands that the whole key be digits.
    QTest::newRow("line break after") << "12\n" << "'12\n'";
    QTest::newRow("decimal") << "1.5" << "'1.5'";
    QTest::newRow("condition") << "1 OR 1=1" << "'1 OR 1=1'";
    QTest::newRow("quote") << "1' OR '1'='1" << "'1'' OR ''1''=''1'";
    // Unicode counts these characters as digits, and QChar::isDigit accepts them, yet the key must
    // still be quoted.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << QString::fromUtf8("'\u0661\u0662'");
}

void tst_NKSqlLiteral::keysGoBareOnlyAsWholeNumbers()
{
    QFETCH(QString, key);
    QFETCH(QString, written);
    QCOMPARE(NKSqlLiteral::key(key), written);
}

QTEST_APPLESS_MAIN(tst_NKSqlLiteral)
#include "tst_nksqlliteral.moc"
