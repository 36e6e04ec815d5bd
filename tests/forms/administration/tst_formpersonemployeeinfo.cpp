/*
 * Checks the SQL text built for the employee-data query and the splitting of an answered row into
 * a key and an entry, with strings alone. query() builds the object under test from fixed table
 * names and columnOf(), so the expected texts can be written out in full. The tests take the query
 * piece by piece: the template with its open places, the tables, the fields, then the finished
 * condition with and without a branch. The order of the fields ties the two halves together, since
 * a row's values are told apart by position alone.
 */
#include "FormPersonEmployeeInfo.h"

#include <QtTest>

namespace {

// The columns that the person, city, branch, job, movement and
// marital-status forms name, as the stand-ins answer them.
QString columnOf(int alias, const QString& request)
{
    // Aliases follow the order of the table names in query(), so 1 is the person.
    // FLDDocumentNumber is answered in two ways: for the person it is the link codDocumentNumber,
    // for the movement the number itself, fldDocumentNumber.
    static const QHash<QString, QString> person = {
        {"FLDKey", "pkyPerson"}, {"FLDFirstName", "fldFirstName"}, {"FLDLastName", "fldLastName"},
        {"FLDMiddleName", "fldMiddleName"}, {"FLDIsEmployee", "fldIsEmployee"},
        {"FLDActive", "fldActive"}, {"FLDJob", "codJob"}, {"FLDBranch", "codBranch"},
        {"FLDCityLocation", "codCityLocation"}, {"FLDHiringDate", "fldHiringDate"},
        {"FLDDocumentNumber", "codDocumentNumber"}, {"FLDHealthFundCode", "fldHealthFundCode"},
        {"FLDMaritalStatus", "codMaritalStatus"}};
    // The empty first entry lets the alias serve as the index: keys.at(2) is pkyCity. An alias
    // above 6 would be out of range.
    static const QStringList keys = {"", "pkyPerson", "pkyCity", "pkyCompanyBranch", "pkyJob",
                                     "pkyEmployeeMovement", "pkyMaritalStatus"};
    // value() answers a request that the hash lacks with a null string.
    if (alias == 1)
        return person.value(request);
    if (request == "FLDKey")
        return keys.at(alias);
    // Besides their keys, these tables are told apart only by the document number; any other
    // request gets the name column.
    return request == "FLDDocumentNumber" ? "fldDocumentNumber" : "fldName";
}

FormPersonEmployeeInfo query()
{
    // A name's place in the list decides its alias, T1 to T6. The concept and account tables are
    // named once and repeated by the query in pairs, from T7 and T8 up to T33 and T34.
    return FormPersonEmployeeInfo({"agnPerson", "agnCity", "agnCompanyBranch", "hrsJob",
                                   "hrsEmployeeMovement", "agnMaritalStatus"},
                                  "payExpensesConcept", "actAccount", columnOf);
}

} // namespace

// The text of the employee-data query and the reading of its rows.
class tst_FormPersonEmployeeInfo : public QObject
{
    Q_OBJECT

private slots:
    void conditionTemplateJoinsFourteenConcepts();
    void tablesGoByAliases();
    void fieldsAreSixtyOne();
    void conditionJoinsEveryLinkOfAnActiveEmployee();
    void branchKeyIsALiteral_data();
    void branchKeyIsALiteral();
    void rowsBecomeEntries();
    void rowsWithoutEveryValueAreRefused_data();
    void rowsWithoutEveryValueAreRefused();
};

void tst_FormPersonEmployeeInfo::conditionTemplateJoinsFourteenConcepts()
{
    const QString text = FormPersonEmployeeInfo::conditionTemplate();
    // The length guards the middle of the text, which startsWith() and endsWith() do not reach.
    QCOMPARE(text.size(), 1436);
    QVERIFY(text.startsWith("%1 = %2 AND %3 = %4 AND %5 = %6 AND %7 = %8 AND %9 = %10 AND "
                            "%11 = 1 AND %12 = 1 AND T1.codWagesExpenseConcept = "
                            "T7.pkyExpensesConcept AND T7.codAccount = T8.pkyAccount AND "));
    QVERIFY(text.endsWith(" AND T1.codPrimaExpenseConcept = T33.pkyExpensesConcept AND "
                          "T33.codAccount = T34.pkyAccount "));
    // The links to the city, branch, job and the rest are still numbered places here, so this
    // count finds the concept links alone.
    QCOMPARE(text.count(" AND T1.cod"), 14);
}

void tst_FormPersonEmployeeInfo::tablesGoByAliases()
{
    // Splitting at the bare comma fixes the format too: a blank after a comma would make the
    // compared names differ.
    const QStringList tables = query().tables().split(',');
    // Six form tables and fourteen pairs of concept and account: 6 + 14 * 2 = 34.
    QCOMPARE(tables.size(), 34);
    QCOMPARE(tables.mid(0, 6),
             (QStringList{"agnPerson AS T1", "agnCity AS T2", "agnCompanyBranch AS T3",
                          "hrsJob AS T4", "hrsEmployeeMovement AS T5", "agnMaritalStatus AS T6"}));
    QCOMPARE(tables.at(6), QString("payExpensesConcept AS T7"));
    QCOMPARE(tables.at(7), QString("actAccount AS T8"));
    QCOMPARE(tables.at(32), QString("payExpensesConcept AS T33"));
    QCOMPARE(tables.at(33), QString("actAccount AS T34"));
}

void tst_FormPersonEmployeeInfo::fieldsAreSixtyOne()
{
    const QStringList fields = query().fields().split(',');
    // Nineteen values of the person and the linked tables, then three for each concept: 19 + 14 *
    // 3 = 61.
    QCOMPARE(fields.size(), FormPersonEmployeeInfo::RowValues);
    QCOMPARE(fields.mid(0, 19),
             (QStringList{"T1.fldFirstName", "T1.fldLastName", "T1.fldMiddleName", "T1.pkyPerson",
                          "T2.pkyCity", "T2.fldName", "T3.pkyCompanyBranch", "T3.fldName",
                          "T4.pkyJob", "T4.fldName", "T1.fldHealthFundCode",
                          "T5.fldDocumentNumber", "T1.fldHiringDate", "T6.pkyMaritalStatus",
                          "T6.fldName", "T1.codGender", "T1.fldMinimumUnit", "T1.fldBasicSalary",
                          "T1.fldAccumulatedVAT"}));
    QCOMPARE(fields.mid(19, 3),
             (QStringList{"T1.codWagesExpenseConcept", "T7.codAccount", "T8.fldName"}));
    // The group of concept k starts at 19 + 3 * (k - 1), so the fourteenth starts at 58.
    QCOMPARE(fields.mid(58, 3),
             (QStringList{"T1.codPrimaExpenseConcept", "T33.codAccount", "T34.fldName"}));
}

void tst_FormPersonEmployeeInfo::conditionJoinsEveryLinkOfAnActiveEmployee()
{
    // An empty branch key adds no filter, so the text ends with the last account link.
    const QString condition = query().condition(QString());
    QVERIFY2(condition.startsWith(
                 "T1.codCityLocation = T2.pkyCity AND T1.codBranch = T3.pkyCompanyBranch AND "
                 "T1.codJob = T4.pkyJob AND T1.codDocumentNumber = T5.pkyEmployeeMovement AND "
                 "T1.codMaritalStatus = T6.pkyMaritalStatus AND T1.fldIsEmployee = 1 AND "
                 "T1.fldActive = 1 AND T1.codWagesExpenseConcept = T7.pkyExpensesConcept AND "
                 "T7.codAccount = T8.pkyAccount AND "),
             qPrintable(condition));
    QVERIFY(condition.endsWith("T33.codAccount = T34.pkyAccount "));
    // A percent sign would mean a numbered place that no column name had filled.
    QVERIFY(!condition.contains('%'));
}

void tst_FormPersonEmployeeInfo::branchKeyIsALiteral_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("ending");
    QTest::newRow("key") << "3" << "T34.pkyAccount AND T1.codBranch = '3'";
    QTest::newRow("quote") << "O'B" << "T34.pkyAccount AND T1.codBranch = 'O''B'";
    // Undoubled, these quotes would close the literal and add an OR to the condition.
    QTest::newRow("statement's end")
        << "1' OR '1' = '1" << "T34.pkyAccount AND T1.codBranch = '1'' OR ''1'' = ''1'";
}

void tst_FormPersonEmployeeInfo::branchKeyIsALiteral()
{
    QFETCH(QString, branch);
    QFETCH(QString, ending);
    const QString condition = query().condition(branch);
    QVERIFY2(condition.endsWith(ending), qPrintable(condition));
    // Nothing but the filter may be added. For the key 3 the ending has 37 characters, 15 of them
    // shared with the unfiltered text, so the condition grows by 22.
    QCOMPARE(condition.size(), query().condition(QString()).size() + ending.size()
                                   - QString("T34.pkyAccount ").size());
    // The employees left out for want of an account, of the same branch.
    const QString unbooked = query().unbookedCondition(branch);
    // Cutting the shared 15 characters off the ending leaves the filter, which both conditions
    // must word alike.
    QVERIFY2(unbooked.endsWith("T3.pkyAccount = T2.codAccount) " + ending.mid(QString("T34.pkyAccount ").size())),
             qPrintable(unbooked));
}

void tst_FormPersonEmployeeInfo::rowsBecomeEntries()
{
    QStringList values = {"Ana", "Quispe", "", "7", "1", "La Paz", "1", "Casa Matriz", "2",
                          "Vendedor", "CS-77", "ALT-001", "2015-02-01", "1", "Soltero", "2", "1",
                          "3500.50", "120.00"};
    for (int k = 1; k <= 14; ++k)
        values << QString::number(k) << QString("A%1").arg(k) << QString("Cuenta %1").arg(k);
    QString key;
    QStringList entry;
    QVERIFY(FormPersonEmployeeInfo::readRow(values.join('|'), &key, &entry));
    QCOMPARE(key, QString("7"));
    QCOMPARE(entry.size(), FormPersonEmployeeInfo::EntryValues);
    // The full name keeps the blank of an empty middle name.
    QCOMPARE(entry.at(0), QString("Ana Quispe "));
    // Three names become one value and the key leaves by its own parameter, so the rest moves down
    // by three: value 4 is entry 1, value 58 is entry 55.
    QCOMPARE(entry.mid(1, 15), values.mid(4, 15));
    QCOMPARE(entry.mid(16, 3), (QStringList{"1", "A1", "Cuenta 1"}));
    QCOMPARE(entry.mid(55, 3), (QStringList{"14", "A14", "Cuenta 14"}));
}

void tst_FormPersonEmployeeInfo::rowsWithoutEveryValueAreRefused_data()
{
    QTest::addColumn<int>("values");
    QTest::newRow("one short") << 60;
    QTest::newRow("one more") << 62;
    QTest::newRow("one") << 1;
}

void tst_FormPersonEmployeeInfo::rowsWithoutEveryValueAreRefused()
{
    QFETCH(int, values);
    // A preset value shows whether a refused row had already written to the key.
    QString key = "unchanged";
    QStringList entry;
    QStringList row;
    while (row.size() < values)
        row << "x";
    QVERIFY(!FormPersonEmployeeInfo::readRow(row.join('|'), &key, &entry));
    QCOMPARE(key, QString("unchanged"));
    QVERIFY(entry.isEmpty());
}

// No widget is used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_FormPersonEmployeeInfo)
#include "tst_formpersonemployeeinfo.moc"
