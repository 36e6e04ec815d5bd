/*
 * Checks the server's SQL layer piece by piece, without starting a server: fragments and values on
 * their way in, stored values on their way out, and the creation of a database from module files.
 * Most tests are tables of cases, where a _data slot lists inputs with their results and the slot
 * of the same name runs once per row. Two of them hold code that uses SQLite's C API directly
 * against the result of the Qt SQL way, which serves as the reference. The tests that need a
 * database make their own, in a temporary folder or in memory, so they share no state and can run
 * alone.
 */
#include "NKColumnInfo.h"
#include "NKDatabaseCreator.h"
#include "NKLocalIdMap.h"
#include "NKPasswordHasher.h"
#include "NKSchemaLoader.h"
#include "NKServerDatabase.h"
#include "NKSqlFragment.h"
#include "NKTestDatabase.h"
#include "NKValueFormatter.h"
#include "NKWriteValue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// Lets a Kind travel in a QVariant, which the test table's column and QFETCH need. It has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(NKWriteValue::Kind)

class tst_NKServerSql : public QObject
{
    Q_OBJECT

private slots:
    void fragmentsAreRewrittenForSqlite_data();
    void fragmentsAreRewrittenForSqlite();
    void tablesAreReadThroughTheirViews_data();
    void tablesAreReadThroughTheirViews();
    void fragmentsThatCouldReshapeAStatementAreRefused_data();
    void fragmentsThatCouldReshapeAStatementAreRefused();
    void writeValuesAreClassified_data();
    void writeValuesAreClassified();
    void localIdsNameTheLastInsertOfTheirLine();
    void rowsSplitOutsideLiterals_data();
    void rowsSplitOutsideLiterals();
    void storedValuesTravelAsTheirColumnSays_data();
    void storedValuesTravelAsTheirColumnSays();
    void numbersReadThroughSqliteTravelAsThroughQtSql_data();
    void numbersReadThroughSqliteTravelAsThroughQtSql();
    void valuesBoundThroughSqliteAsThroughQtSql_data();
    void valuesBoundThroughSqliteAsThroughQtSql();
    void columnDefaultsOfInserts_data();
    void columnDefaultsOfInserts();
    void passwordsAreStoredAsSaltedSlowHashes();
    void sqlFilesSplitIntoWholeStatements();
    void moduleFilesCreateTheirTablesAsTheyGo_data();
    void moduleFilesCreateTheirTablesAsTheyGo();
    void keptStatementsOutliveTheRequestsOthers();
};

// The pairs show what is rewritten and, as important, what must come out unchanged.
void tst_NKServerSql::fragmentsAreRewrittenForSqlite_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("prepared");

    QTest::newRow("plain condition") << QStringLiteral("T0.fldName = 'a;b' AND T1.sysEnabled")
                                     << QStringLiteral("T0.fldName = 'a;b' AND T1.sysEnabled");
    // The name is matched in any case, and the blank before the parenthesis stays where it was.
    QTest::newRow("ISNULL function") << QStringLiteral("ISNULL(fldParent) AND isnull (x)")
                                     << QStringLiteral("dolvan_isnull(fldParent) AND dolvan_isnull (x)");
    // LEFT is a function only when a parenthesis follows; before JOIN it must stay, or the join
    // would be broken.
    QTest::newRow("LEFT and RIGHT functions, not joins")
        << QStringLiteral("a LEFT JOIN b ON RIGHT(b.x, 2) = LEFT(a.y,1)")
        << QStringLiteral("a LEFT JOIN b ON dolvan_right(b.x, 2) = dolvan_left(a.y,1)");
    // Three kinds of quotes shield their content: single ones for texts, double ones and backticks
    // for names.
    QTest::newRow("names inside texts stay") << QStringLiteral("x = 'ISNULL(y)' AND \"RIGHT\" = `LEFT`")
                                             << QStringLiteral("x = 'ISNULL(y)' AND \"RIGHT\" = `LEFT`");
    // A doubled quote doesn't end the text, so the two dashes after it are still inside and are
    // not taken for a comment.
    QTest::newRow("doubled quotes") << QStringLiteral("x = 'O''Brien -- no comment'")
                                    << QStringLiteral("x = 'O''Brien -- no comment'");
    // SQLite gives the backslash no meaning within a text, so the doubled one MySQL needs becomes
    // a single one. The name in double quotes keeps both of its backslashes.
    QTest::newRow("MySQL backslashes") << QStringLiteral("x = 'C:\\\\dir' AND y = \"a\\\\b\"")
                                       << QStringLiteral("x = 'C:\\dir' AND y = \"a\\\\b\"");
    QTest::newRow("in with values") << QStringLiteral("x IN (1, 2) AND y NOT IN (SELECT 1)")
                                    << QStringLiteral("x IN (1, 2) AND y NOT IN (SELECT 1)");
    // An empty fragment is valid and gives an empty result, so callers must look at the error to
    // recognize a refusal.
    QTest::newRow("empty") << QString() << QString();
}

void tst_NKServerSql::tablesAreReadThroughTheirViews_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("renamed");

    // The name occurs as a qualifier, in capitals and inside a subselect, and each becomes the
    // view's name in the view's own spelling.
    QTest::newRow("a table, bare, as a qualifier and whatever its case")
        << QStringLiteral("SELECT ptcMovement.fldTotal FROM PTCMOVEMENT WHERE x IN (SELECT y FROM ptcMovement)")
        << QStringLiteral("SELECT linked_ptcMovement.fldTotal FROM linked_ptcMovement WHERE x IN "
                          "(SELECT y FROM linked_ptcMovement)");
    // The quotes go away together with the name they enclose, in each of the three styles.
    QTest::newRow("a quoted name") << QStringLiteral("SELECT 1 FROM \"ptcMovement\" AS T, [ptcMovement], `ptcMovement`")
                                   << QStringLiteral("SELECT 1 FROM linked_ptcMovement AS T, linked_ptcMovement, "
                                                     "linked_ptcMovement");
    // A name after a dot is left alone, being a column of T or a table whose schema was stated. So
    // "main.ptcMovement" still reaches the table itself, past its view.
    QTest::newRow("a column, a schema's table, a text and a longer name stay")
        << QStringLiteral("SELECT T.ptcMovement, main.ptcMovement.x FROM main.ptcMovement, ptcMovements "
                          "WHERE y = 'ptcMovement'")
        << QStringLiteral("SELECT T.ptcMovement, main.ptcMovement.x FROM main.ptcMovement, ptcMovements "
                          "WHERE y = 'ptcMovement'");
}

// A reader of a table's linked rows reads it, in his SQL, through their
// view: the table's name is read as the view's wherever it names the table.
void tst_NKServerSql::tablesAreReadThroughTheirViews()
{
    QFETCH(QString, fragment);
    QFETCH(QString, renamed);
    // The table is keyed in lower case, while the fragments write it in mixed case and in
    // capitals: the lookup ignores case but depends on the key being lower case.
    QCOMPARE(NKSqlFragment::renamed(fragment, {{QStringLiteral("ptcmovement"), QStringLiteral("linked_ptcMovement")}}),
             renamed);
}

void tst_NKServerSql::fragmentsAreRewrittenForSqlite()
{
    QFETCH(QString, fragment);
    QFETCH(QString, prepared);
    QString error;
    QCOMPARE(NKSqlFragment::prepare(fragment, &error), prepared);
    QVERIFY(error.isEmpty());
}

// A fragment is placed inside a statement the server builds, so it must not end that statement,
// hide the rest of it or ask for values of its own.
void tst_NKServerSql::fragmentsThatCouldReshapeAStatementAreRefused_data()
{
    QTest::addColumn<QString>("fragment");

    QTest::newRow("second statement") << QStringLiteral("1 = 1; DROP TABLE x");
    QTest::newRow("line comment") << QStringLiteral("x = 1 -- AND y");
    QTest::newRow("block comment") << QStringLiteral("x = 1 /* AND y */");
    // Opening and closing parentheses are equal in number here, so counting them is not enough.
    // Followed from the left, the depth falls from 0 to -1 at the first one, which would close a
    // parenthesis of the surrounding statement.
    QTest::newRow("closing a parenthesis") << QStringLiteral("x = 1) OR (1 = 1");
    QTest::newRow("opening a parenthesis") << QStringLiteral("(x = 1");
    // An open quote would swallow the SQL that follows the fragment up to the next quote.
    QTest::newRow("open text") << QStringLiteral("x = 'abc");
    QTest::newRow("open name") << QStringLiteral("\"x = 1");
    // A parameter in the fragment would take one of the values bound for the statement around it,
    // or leave one unbound.
    QTest::newRow("parameter") << QStringLiteral("x = ?");
    QTest::newRow("named parameter") << QStringLiteral("x = :key");
    QTest::newRow("empty IN") << QStringLiteral("x IN ( )");
}

void tst_NKServerSql::fragmentsThatCouldReshapeAStatementAreRefused()
{
    QFETCH(QString, fragment);
    QString error;
    // A refusal shows in two ways, an empty result and a message. The message is the one that
    // tells it from an empty fragment.
    QVERIFY(NKSqlFragment::prepare(fragment, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// The expected text is what remains after unquoting or decoding; for an expression it is the raw
// value.
void tst_NKServerSql::writeValuesAreClassified_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("base64Column");
    QTest::addColumn<NKWriteValue::Kind>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("NULL") << QStringLiteral("NULL") << false << NKWriteValue::Kind::Null << QString();
    // Blanks alone mean NULL, whereas the two quotes of the "empty literal" row mean a text
    // without characters.
    QTest::newRow("empty") << QStringLiteral("  ") << false << NKWriteValue::Kind::Null << QString();
    // The blanks around it go, but the digits stay as sent: "-12.50" keeps its last zero.
    QTest::newRow("number") << QStringLiteral(" -12.50 ") << false << NKWriteValue::Kind::Number
                            << QStringLiteral("-12.50");
    QTest::newRow("literal") << QStringLiteral("'O''Brien'") << false << NKWriteValue::Kind::Text
                             << QStringLiteral("O'Brien");
    // Without the C++ escapes the value reads 'C:\\dir\x'. The doubled backslash becomes one, and
    // the single one before x is kept as it is.
    QTest::newRow("MySQL backslashes") << QStringLiteral("'C:\\\\dir\\x'") << false << NKWriteValue::Kind::Text
                                       << QStringLiteral("C:\\dir\\x");
    QTest::newRow("empty literal") << QStringLiteral("''") << false << NKWriteValue::Kind::Text << QString();
    // It begins and ends with a quote yet is not one literal: the quotes inside are not doubled.
    // Stripping the outer pair would store a text nobody wrote.
    QTest::newRow("two literals") << QStringLiteral("'a' || 'b'") << false << NKWriteValue::Kind::Expression
                                  << QStringLiteral("'a' || 'b'");
    QTest::newRow("unbalanced quote") << QStringLiteral("'a'b'") << false << NKWriteValue::Kind::Expression
                                      << QStringLiteral("'a'b'");
    QTest::newRow("local id") << QStringLiteral("LID - slsSalesNote - 12") << false << NKWriteValue::Kind::LocalId
                              << QStringLiteral("LID - slsSalesNote - 12");
    QTest::newRow("expression") << QStringLiteral("fldBalance - 40") << false << NKWriteValue::Kind::Expression
                                << QStringLiteral("fldBalance - 40");
    // The Base64 hides a whole literal, quotes included: it is decoded first and then unquoted
    // like any other, which lets a line break travel.
    QTest::newRow("base64 literal") << QString::fromLatin1(QByteArray("'línea 1\nlínea 2'").toBase64()) << true
                                    << NKWriteValue::Kind::Text << QStringLiteral("línea 1\nlínea 2");
    QTest::newRow("base64 NULL") << QString::fromLatin1(QByteArray("NULL").toBase64()) << true
                                 << NKWriteValue::Kind::Null << QString();
    // "NULL" is itself four valid Base64 characters, so the plain word has to be recognized before
    // any decoding.
    QTest::newRow("NULL in a base64 column") << QStringLiteral("NULL") << true << NKWriteValue::Kind::Null << QString();
    // Only a literal or NULL is accepted from inside the Base64. Other content is not unwrapped:
    // the value stays an expression whose text is still the encoded one.
    QTest::newRow("base64 of an expression stays unread")
        << QString::fromLatin1(QByteArray("(SELECT 1)").toBase64()) << true << NKWriteValue::Kind::Expression
        << QString::fromLatin1(QByteArray("(SELECT 1)").toBase64());
}

void tst_NKServerSql::writeValuesAreClassified()
{
    QFETCH(QString, raw);
    QFETCH(bool, base64Column);
    QFETCH(NKWriteValue::Kind, kind);
    QFETCH(QString, text);

    const NKWriteValue value = NKWriteValue::parse(raw, base64Column);
    QCOMPARE(value.kind(), kind);
    QCOMPARE(value.text(), text);
    // The table and the line have a meaning for this kind alone, so they are checked just there,
    // against the numbers of the "local id" row.
    if (kind == NKWriteValue::Kind::LocalId) {
        QCOMPARE(value.localTable(), QStringLiteral("slsSalesNote"));
        QCOMPARE(value.localLine(), 12);
    }
}

// A new insert into a table takes over each line number once it stores
// that row: its own values still name the row inserted before it (a tax
// payment whose origin is the payment saved in the same request), and a
// line it does not number stays with the earlier row (records a document
// generates one by one, numbered 0, 1, … across their inserts).
void tst_NKServerSql::localIdsNameTheLastInsertOfTheirLine()
{
    NKLocalIdMap ids;
    ids.add(QStringLiteral("payPayment"), 0, 7);
    ids.add(QStringLiteral("payPayment"), 1, 8);
    QCOMPARE(ids.key(QStringLiteral("payPayment"), 0), QVariant(7));
    ids.add(QStringLiteral("payPayment"), 0, 9);
    QCOMPARE(ids.key(QStringLiteral("payPayment"), 0), QVariant(9));
    QCOMPARE(ids.key(QStringLiteral("payPayment"), 1), QVariant(8));
    ids.add(QStringLiteral("payPayment"), 2, 10);
    QCOMPARE(ids.key(QStringLiteral("payPayment"), 2), QVariant(10));
    QVERIFY(!ids.key(QStringLiteral("payPayment"), 3).isValid());
    QVERIFY(!ids.key(QStringLiteral("tryCheck"), 0).isValid());
}

void tst_NKServerSql::rowsSplitOutsideLiterals_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("plain") << QStringLiteral("NULL|'a'|3") << QStringList{"NULL", "'a'", "3"};
    // In the last value the doubled quote leaves the text open, so the bar right after it doesn't
    // separate: three values, not four.
    QTest::newRow("bar inside a literal") << QStringLiteral("1|'a|b'|'c''|d'") << QStringList{"1", "'a|b'", "'c''|d'"};
    // Empty values are kept. Two bars always make three values, which is what keeps the values
    // aligned with their fields.
    QTest::newRow("empty values") << QStringLiteral("||") << QStringList{"", "", ""};
    // A literal protects its bar even within a function call.
    QTest::newRow("expression with a literal") << QStringLiteral("CONCAT('|', x)|2")
                                               << QStringList{"CONCAT('|', x)", "2"};
}

void tst_NKServerSql::rowsSplitOutsideLiterals()
{
    QFETCH(QString, row);
    QFETCH(QStringList, values);
    QCOMPARE(NKWriteValue::split(row), values);
}

void tst_NKServerSql::storedValuesTravelAsTheirColumnSays_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<int>("format");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("wire");

    // The places are the number after the comma of the modifier: with "12,2", 150.5 is sent as
    // "150.50".
    QTest::newRow("decimal keeps its places") << QStringLiteral("DECIMAL") << QStringLiteral("12,2") << 6
                                              << QVariant(150.5) << QStringLiteral("150.50");
    // SQLite may hold a whole decimal as an integer, so the places must come from the column and
    // not from the type of the stored value.
    QTest::newRow("whole decimal") << QStringLiteral("DECIMAL") << QStringLiteral("12,3") << 4
                                   << QVariant(qlonglong(7)) << QStringLiteral("7.000");
    // The sum is stored as slightly more than 0.3. Without declared places the noise of the last
    // digits is dropped instead of being sent.
    QTest::newRow("decimal without places") << QStringLiteral("DOUBLE") << QString() << 4
                                            << QVariant(0.1 + 0.2) << QStringLiteral("0.3");
    QTest::newRow("integer") << QStringLiteral("INTEGER") << QStringLiteral("UNSIGNED") << 4
                             << QVariant(qlonglong(42)) << QStringLiteral("42");
    QTest::newRow("NULL") << QStringLiteral("VARCHAR") << QStringLiteral("10") << 3 << QVariant(QVariant::String)
                          << QString();
    // The text is encoded from its UTF-8 bytes, which matters for the accented letters.
    QTest::newRow("format 5 travels as Base64") << QStringLiteral("TEXT") << QString() << 5
                                                << QVariant(QStringLiteral("ñandú"))
                                                << QString::fromLatin1(QStringLiteral("ñandú").toUtf8().toBase64());
    QTest::newRow("date") << QStringLiteral("DATE") << QString() << 8 << QVariant(QStringLiteral("2024-02-29"))
                          << QStringLiteral("2024-02-29");
}

void tst_NKServerSql::storedValuesTravelAsTheirColumnSays()
{
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    QFETCH(int, format);
    QFETCH(QVariant, stored);
    QFETCH(QString, wire);

    NKColumnInfo column;
    column.type = type;
    column.typeModifier = modifier;
    column.format = format;
    QCOMPARE(NKValueFormatter::wireText(stored, column), wire);
    // The same value is asked for again with the column marked secret. It must give nothing,
    // whatever the type or the format.
    column.secret = true;
    QCOMPARE(NKValueFormatter::wireText(stored, column), QString());
}

// Each modifier asks for another rounding of the same long list of numbers: 0, 2, 3 or 6 places,
// and none declared.
void tst_NKServerSql::numbersReadThroughSqliteTravelAsThroughQtSql_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::newRow("2 places") << QStringLiteral("DECIMAL") << QStringLiteral("12,2");
    QTest::newRow("3 places") << QStringLiteral("DECIMAL") << QStringLiteral("12,3");
    QTest::newRow("no places") << QStringLiteral("DECIMAL") << QStringLiteral("12,0");
    QTest::newRow("6 places") << QStringLiteral("DECIMAL") << QStringLiteral("20,6");
    QTest::newRow("places undeclared") << QStringLiteral("DOUBLE") << QString();
    QTest::newRow("integer") << QStringLiteral("INTEGER") << QStringLiteral("UNSIGNED");
}

void tst_NKServerSql::numbersReadThroughSqliteTravelAsThroughQtSql()
{
    // The cells of a browse are read through SQLite's C API and written
    // straight as UTF-8; the text must be the one Qt SQL's value would give:
    // ties, negative zero, small negatives, large and non-finite numbers.
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    NKColumnInfo column;
    column.type = type;
    column.typeModifier = modifier;
    column.format = 4;
    // Chosen where two formatters would part. 1.005 and 2.675 have no exact binary form, -0.001
    // rounds to zero at two places and raises the question of its sign, and 2^53 + 1 would change
    // if an integer passed through a double.
    QVector<QVariant> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.005, -0.001, -0.004, 1.005, 2.675,
                                150.5, 1e15, 123456789012.345, 9007199254740993.0, 1e300, -1e-300,
                                qInf(), -qInf(), qlonglong(0), qlonglong(-7), qlonglong(1) << 53,
                                (qlonglong(1) << 53) + 1, std::numeric_limits<qlonglong>::max(),
                                std::numeric_limits<qlonglong>::min()};
    // A xorshift generator with a fixed start gives the same numbers on each run, so a failure can
    // be repeated. The start must not be 0, as the generator would never leave it.
    quint64 state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder lies between 0 and 2,000,000,000,000; taking away half of it gives a range
        // around zero, so negative numbers are tried as well.
        const qlonglong cents = qlonglong(state % 2000000000001ull) - 1000000000000ll;
        // One draw gives four values: two decimal places, three places (with cases halfway between
        // two cents), quarters that binary holds exactly, and an integer.
        values << double(cents) / 100.0 << double(cents) / 1000.0 << double(cents) * 1.25 << qlonglong(cents);
    }

    sqlite3* database = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The statement returns what is bound to it, so each value is read through a real SQLite cell
    // without a table to convert it.
    QCOMPARE(sqlite3_prepare_v2(database, "SELECT ?", -1, &statement, nullptr), SQLITE_OK);
    QByteArray text;
    for (const QVariant& value : qAsConst(values)) {
        // Bound by its own type, so that the cell is REAL or INTEGER as it would be when stored.
        if (value.userType() == QMetaType::Double)
            sqlite3_bind_double(statement, 1, value.toDouble());
        else
            sqlite3_bind_int64(statement, 1, value.toLongLong());
        QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
        // appendPlainText adds to what is there, so the last number has to go first; the buffer is
        // reused for the next one.
        text.truncate(0);
        NKValueFormatter::appendPlainText(&text, statement, 0, NKValueFormatter::column(column));
        // SQLite refuses to bind to a statement that has been stepped and not reset. The text is
        // already copied at this point.
        sqlite3_reset(statement);
        const QByteArray expected = NKValueFormatter::plainText(value, column).toUtf8();
        // Compared by hand so that the failure can name the number along with both texts; the
        // row's name alone wouldn't tell which of the thousands it was.
        if (text != expected)
            QFAIL(qPrintable(QStringLiteral("%1 travels as %2, not %3")
                                 .arg(value.toString(), QString::fromUtf8(text), QString::fromUtf8(expected))));
    }
    // The statement goes first: sqlite3_close does not close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

void tst_NKServerSql::valuesBoundThroughSqliteAsThroughQtSql_data()
{
    QTest::addColumn<QVariant>("value");
    // Nothing, a null text and an empty text are three separate cases, because the two ways of
    // binding must agree on which become NULL and which an empty text.
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("a null text") << QVariant(QString());
    QTest::newRow("an empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("a text") << QVariant(QStringLiteral("Línea 7 'única'"));
    // Must stay a text: as a number it would lose its zeros.
    QTest::newRow("digits as text") << QVariant(QStringLiteral("007"));
    QTest::newRow("an int") << QVariant(-42);
    QTest::newRow("a large integer") << QVariant(std::numeric_limits<qlonglong>::min());
    QTest::newRow("a decimal") << QVariant(1234.5);
    QTest::newRow("a negative zero") << QVariant(-0.0);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
}

void tst_NKServerSql::valuesBoundThroughSqliteAsThroughQtSql()
{
    // An insert binds its values through SQLite's C API on the statement Qt
    // SQL prepared: each must be stored with the type and value Qt SQL's
    // binding stores (a column without a declared type keeps either).
    QFETCH(QVariant, value);
    QTemporaryDir folder;
    const QString connection = QStringLiteral("binding");
    {
        // The block ends the life of the query and the database object before removeDatabase
        // below, which expects the connection to be out of use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(folder.filePath(QStringLiteral("binding.db")));
        QVERIFY(database.open());
        QSqlQuery query(database);
        // With a declared type SQLite might convert what it is given, "007" into 7 in a numeric
        // column, and hide a difference between the bindings.
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (side, v)")));
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (side, v) VALUES (?, ?)")));
        query.bindValue(0, QStringLiteral("qt"));
        query.bindValue(1, value);
        QVERIFY(query.exec());

        // The statement still belongs to the query, which finalizes it; here it is only bound,
        // stepped and reset.
        sqlite3_stmt* statement = NKServerDatabase::statementOf(query);
        QVERIFY(statement);
        QCOMPARE(sqlite3_db_handle(statement), NKServerDatabase::handleOf(database));
        // SQLite counts parameters from 1 and Qt from 0, so this is the same place as bindValue(0)
        // above.
        NKServerDatabase::bindValue(statement, 1, QStringLiteral("c"));
        NKServerDatabase::bindValue(statement, 2, value);
        QCOMPARE(sqlite3_step(statement), SQLITE_DONE);
        // Ends the insert before the query prepares another statement in its place.
        sqlite3_reset(statement);

        // typeof tells the storage class and quote the exact value. The order puts side "c" before
        // "qt".
        QVERIFY(query.exec(QStringLiteral("SELECT side, typeof(v), quote(v) FROM t ORDER BY side")));
        QStringList stored;
        while (query.next())
            stored << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() + QLatin1Char(' ')
                    + query.value(2).toString();
        QCOMPARE(stored.size(), 2);
        // Cuts "c " and "qt ", two and three characters, so that what remains is type and value
        // and must be equal.
        QCOMPARE(stored.at(0).mid(2), stored.at(1).mid(3));
    }
    QSqlDatabase::removeDatabase(connection);
}

// The description keeps its defaults as SQL text: "NULL" is the word, and a text default comes
// with its quotes.
void tst_NKServerSql::columnDefaultsOfInserts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("nullable");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QVariant>("expected");

    const QVariant null;
    // Numbers and flags left out of an insert read 0, never NULL: forms read
    // them back as numbers.
    QTest::newRow("number that may be empty") << "INTEGER" << "TRUE" << "NULL" << QVariant("0");
    QTest::newRow("number that may not be empty") << "INTEGER" << "FALSE" << "NULL" << QVariant("0");
    QTest::newRow("number given") << "DECIMAL" << "TRUE" << "1.5" << QVariant("1.5");
    // An expression is not evaluated for the default; a number column falls back to 0.
    QTest::newRow("number from an expression") << "INTEGER" << "TRUE" << "now()" << QVariant("0");
    QTest::newRow("text that may be empty") << "VARCHAR" << "TRUE" << "NULL" << null;
    // A text column that may not be NULL gets an empty text, where the one above it may stay NULL.
    QTest::newRow("text that may not be empty") << "VARCHAR" << "FALSE" << "NULL" << QVariant("");
    QTest::newRow("text given") << "VARCHAR" << "FALSE" << "'Bs'" << QVariant("Bs");
}

void tst_NKServerSql::columnDefaultsOfInserts()
{
    NKColumnInfo column;
    QFETCH(QString, type);
    column.type = type;
    QFETCH(QString, nullable);
    column.nullText = nullable;
    QFETCH(QString, defaultText);
    column.defaultText = defaultText;
    QFETCH(QVariant, expected);
    // Both checks are needed, since a null value and an empty text give the same toString().
    QCOMPARE(column.defaultValue().isNull(), expected.isNull());
    QCOMPARE(column.defaultValue().toString(), expected.toString());
}

void tst_NKServerSql::passwordsAreStoredAsSaltedSlowHashes()
{
    const QString password = QStringLiteral("contraseña-larga");
    const QString first = NKPasswordHasher::hash(password);
    // Hashing the same password again must give another string, because each hash has its own
    // salt; yet both verify.
    const QString second = NKPasswordHasher::hash(password);
    // The method and the number of iterations are written at the head of the hash, so verification
    // can read them from there.
    QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(NKPasswordHasher::DefaultIterations)));
    QVERIFY(first != second);
    QVERIFY(!first.contains(password));
    QVERIFY(NKPasswordHasher::verify(password, first));
    QVERIFY(NKPasswordHasher::verify(password, second));
    // Differs from the password in the case of its last letter alone.
    QVERIFY(!NKPasswordHasher::verify(QStringLiteral("contraseña-largA"), first));
    // An account without a stored hash must not accept a password, and neither must a hash that
    // claims a single iteration.
    QVERIFY(!NKPasswordHasher::verify(password, QString()));
    QVERIFY(!NKPasswordHasher::verify(password, QStringLiteral("pbkdf2-sha256$1$AAAA$AAAA")));
    // weakness() answers with a reason, or with an empty text when the password is acceptable.
    QVERIFY(!NKPasswordHasher::weakness(QStringLiteral("corta")).isEmpty());
    QVERIFY(NKPasswordHasher::weakness(password).isEmpty());
}

void tst_NKServerSql::sqlFilesSplitIntoWholeStatements()
{
    // Holds semicolons that don't end a statement, one inside a text and those between BEGIN and
    // END, and a last statement that has none at all. Cutting at each semicolon would give more
    // than the three pieces expected.
    const QString text = QStringLiteral("-- heading\nINSERT INTO t VALUES ('a;b');\n"
                                        "CREATE TRIGGER x AFTER INSERT ON t BEGIN SELECT 1; SELECT 2; END;\n"
                                        "SELECT 3\n-- trailing comment\n");
    const QStringList statements = NKSchemaLoader::statements(text);
    QCOMPARE(statements.size(), 3);
    // A comment ahead of a statement stays part of it instead of becoming a statement of its own.
    QCOMPARE(statements.at(0), QStringLiteral("-- heading\nINSERT INTO t VALUES ('a;b');"));
    QVERIFY(statements.at(1).endsWith(QStringLiteral("END;")));
    QVERIFY(statements.at(2).startsWith(QStringLiteral("SELECT 3")));
}

namespace {

// sysTable and sysColumn rows of a table `name` with a key and a name, and a
// reference to `foreign` when it is given.
QString describedTable(const QString& name, const QString& foreign = QString())
{
    // The list of columns is left without its semicolon, so that the reference can be added as one
    // more row. The six quotes given as default of fldName are SQL for a stored text of two
    // quotes, the empty literal.
    QString text = QStringLiteral("INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField) "
                                  "VALUES ('%1', '%1', 'fldName', 'fldName');\n"
                                  "INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, "
                                  "fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable) VALUES\n"
                                  "('%1', 'pkyKey', 'Código', '', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),\n"
                                  "('%1', 'fldName', 'Nombre', '', 'FALSE', 'VARCHAR', '40', '''''', '', 3, '')")
                       .arg(name);
    // The reference may be NULL and has the default 0, so a table can leave it unset.
    if (!foreign.isEmpty())
        text += QStringLiteral(",\n('%1', 'codForeign', 'Otra', '', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '%2')")
                    .arg(name, foreign);
    return text + QStringLiteral(";\n");
}

} // namespace

void tst_NKServerSql::moduleFilesCreateTheirTablesAsTheyGo_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("errorPart");

    // The rows follow the description in the same file, so the table has to exist by the time the
    // insert is reached.
    const QString first = describedTable(QStringLiteral("tstFirst"))
        + QStringLiteral("INSERT INTO tstFirst (pkyKey, fldName) VALUES (1, 'uno');\n");
    // Reads the row of the first file: "uno" and key 1 become "uno y dos" with codForeign 1. Then
    // it describes a third table after those inserts and fills it from the second, which works
    // only if tables are created along the way and not once per file.
    const QString second = describedTable(QStringLiteral("tstSecond"), QStringLiteral("tstFirst"))
        + QStringLiteral("INSERT INTO tstSecond (pkyKey, fldName, codForeign) "
                         "SELECT 2, fldName || ' y dos', pkyKey FROM tstFirst;\n")
        + describedTable(QStringLiteral("tstThird"))
        + QStringLiteral("INSERT INTO tstThird (pkyKey, fldName) SELECT 3, fldName FROM tstSecond;\n");
    QTest::newRow("each file fills its tables and reads an earlier file's") << QStringList{first, second}
                                                                             << QString();
    // A column without the sysTable row of its table. The name is filled in by each case below,
    // and the error must mention it.
    const QString orphan = QStringLiteral(
        "INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, "
        "fldDefault, fldRegExp, fldFormat, fldForeignTable) "
        "VALUES ('%1', 'fldExtra', 'Extra', '', 'TRUE', 'INTEGER', '', '0', '', 1, '');\n");
    QTest::newRow("a column of a table nobody described") << QStringList{first, orphan.arg(QStringLiteral("tstNowhere"))}
                                                          << QStringLiteral("tstNowhere");
    // The table exists here, but it is the server's own, and a module file may not add columns to
    // it.
    QTest::newRow("a column of a server table") << QStringList{first, orphan.arg(QStringLiteral("sysSetting"))}
                                                << QStringLiteral("sysSetting");
}

void tst_NKServerSql::moduleFilesCreateTheirTablesAsTheyGo()
{
    QFETCH(QStringList, files);
    QFETCH(QString, errorPart);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (int index = 0; index < files.size(); ++index) {
        // The index in the name puts the files in order, which counts because the second reads
        // what the first stored. Each file is closed at the end of its pass, so it is complete on
        // disk before the creation reads it.
        QFile file(folder.filePath(QStringLiteral("zz%1test.sql").arg(index)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(files.at(index).toUtf8());
    }
    NKServerSettings settings;
    settings.databasePath = folder.filePath(QStringLiteral("test.db"));
    // The same folder holds the module files and the new database.
    settings.moduleFolders = QStringList{folder.path()};
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.administratorPassword = QStringLiteral("Clave-de-prueba-7");
    QString error;
    const bool created = NKDatabaseCreator::create(settings, seed, &error);
    // A case that expects an error ends here, as there is no finished database to look into.
    if (!errorPart.isEmpty()) {
        QVERIFY(!created);
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        return;
    }
    QVERIFY2(created, qPrintable(error));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("created"));
        database.setDatabaseName(settings.databasePath);
        QVERIFY(database.open());
        // The two tables are joined without a condition, so exactly one row comes out if each
        // holds exactly one. The second next() checks that no insert ran twice.
        QSqlQuery query(QStringLiteral("SELECT T.fldName, S.codForeign FROM tstThird T, tstSecond S"), database);
        QVERIFY(query.next());
        // This text has passed through all three tables, from "uno" in the first to the name
        // stored in the third.
        QCOMPARE(query.value(0).toString(), QStringLiteral("uno y dos"));
        QCOMPARE(query.value(1).toInt(), 1);
        QVERIFY(!query.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("created"));
}

// The server keeps its own prepared statements; code of a request may hold
// one while it asks for many others (a row loop asking for the closed
// months, say): the kept ones are let go between requests only.
void tst_NKServerSql::keptStatementsOutliveTheRequestsOthers()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    NKServerSettings settings;
    QString error;
    QVERIFY2(NKTestDatabase::create(&settings, folder.filePath(QStringLiteral("kept.db")), QStringLiteral("Prueba"),
                                    QStringLiteral("Clave-de-empresa-7"), QStringLiteral("Clave-de-prueba-7"), &error),
             qPrintable(error));
    NKServerDatabase database(settings);
    QVERIFY2(database.open(&error), qPrintable(error));
    QVERIFY2(database.begin(&error), qPrintable(error));
    // The pointer is borrowed: the database keeps the statement, so nothing here deletes it.
    QSqlQuery* held = database.cachedQuery(QStringLiteral("SELECT 41 + 1"), &error);
    QVERIFY2(held, qPrintable(error));
    // Each text is different, so none of the 600 can be answered with a statement already kept;
    // the store has to grow while one of its statements is held.
    for (int index = 0; index < 600; ++index)
        QVERIFY2(database.cachedQuery(QStringLiteral("SELECT %1").arg(index), &error), qPrintable(error));
    // Run only after the others were asked for: had the store dropped or moved the statement in
    // the meantime, this pointer would be dangling.
    QVERIFY(held->exec());
    QVERIFY(held->next());
    QCOMPARE(held->value(0).toInt(), 42);
    // Closes the open read before the transaction is rolled back.
    held->finish();
    database.rollback();
    // The next request starts afresh and still gets its statements.
    QVERIFY2(database.begin(&error), qPrintable(error));
    // The statement is asked for again instead of using the old pointer, which is not to be relied
    // on once its request has ended.
    QSqlQuery* again = database.cachedQuery(QStringLiteral("SELECT 41 + 1"), &error);
    QVERIFY2(again, qPrintable(error));
    QVERIFY(again->exec());
    QVERIFY(again->next());
    QCOMPARE(again->value(0).toInt(), 42);
    again->finish();
    database.rollback();
}

QTEST_MAIN(tst_NKServerSql)
#include "tst_nkserversql.moc"
