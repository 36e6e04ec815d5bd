/*
 * Checks two sets of personnel rules by calling their classes directly, with no form, session or
 * database. The vacation cases build a day count from dates and a workday pattern, take holidays
 * out of it and compare the total with its split by month. The movement cases build one fixed
 * movement, change a value where needed, and compare the column and value lists produced for
 * saving or annulling it, or the refusal given in their place.
 */
#include "EmployeeMovementPersonUpdate.h"
#include "VacationDays.h"

#include <QtTest>

namespace {

// The names are given by position, so their order must follow the fields of Columns. The
// accumulated vacation and VAT are not among them, though the updates for a hiring name those
// columns too.
EmployeeMovementPersonUpdate::Columns personColumns()
{
    return {"pkyPerson",   "fldIsEmployee", "fldActive",     "codJob",
            "codBranch",   "fldBasicSalary", "fldHiringDate", "codDocumentNumber"};
}

// One movement for all the cases, varied by kind. The new job, branch and salary (2, 1, 3500.5)
// differ from the previous ones (1, 2, 3000), so an update that takes the wrong set shows up in
// the comparison.
EmployeeMovementPersonUpdate::Movement movement(const QString& kind)
{
    EmployeeMovementPersonUpdate::Movement movement;
    movement.kind = kind;
    movement.person = "25";
    movement.date = QDate(2024, 3, 15);
    movement.job = "2";
    movement.branch = "1";
    movement.salary = "3500.5";
    movement.accumulatedVacation = "12";
    movement.accumulatedVAT = "350";
    movement.previousJob = "1";
    movement.previousBranch = "2";
    movement.previousSalary = "3000";
    movement.table = "hrsEmployeeMovement";
    return movement;
}

} // namespace

// The rules the personnel forms compute without the server: the vacation
// days a vacation costs an employee and their split by month, the split
// brought in line with typed days, and what a movement writes into its
// person's record and what its annulment writes back.
class tst_PersonnelRules : public QObject
{
    Q_OBJECT

private slots:
    void vacationDays_data();
    void vacationDays();
    void holidaysOutsideTheCountedDaysAreLeftAlone();
    void workdaysFromARow();
    void adjustedSplit_data();
    void adjustedSplit();

    void personUpdates_data();
    void personUpdates();
    void unsafeValuesRefuseTheUpdate_data();
    void unsafeValuesRefuseTheUpdate();
    void conditionQuotesThePerson();
};

// ---- Vacation days ----------------------------------------------------------------------------

void tst_PersonnelRules::vacationDays_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("saturdays");
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("split");

    // 25 March 2021 is a Thursday. March has the 25th, 26th and 29th to 31st, which is 5 days;
    // April has the 1st, 2nd and 5th to 9th, which is 7, as the 10th is a Saturday.
    QTest::newRow("25 March to 10 April 2021") << QDate(2021, 3, 25) << QDate(2021, 4, 10) << false
                                               << QList<QDate>() << 12 << "5-7";
    // Without holidays this would be 2 days in January and 3 in February; the two holidays leave 1
    // in February.
    QTest::newRow("holidays on two working days of February")
        << QDate(2021, 1, 28) << QDate(2021, 2, 3) << false << QList<QDate>{QDate(2021, 2, 2), QDate(2021, 2, 3)}
        << 3 << "2-1";
    QTest::newRow("a holiday on a Sunday off changes nothing")
        << QDate(2021, 1, 28) << QDate(2021, 2, 3) << false << QList<QDate>{QDate(2021, 1, 31)} << 5 << "2-3";
    QTest::newRow("Friday to Monday") << QDate(2021, 3, 26) << QDate(2021, 3, 29) << false << QList<QDate>()
                                      << 2 << "2";
    QTest::newRow("Friday to Monday, working Saturdays")
        << QDate(2021, 3, 26) << QDate(2021, 3, 29) << true << QList<QDate>() << 3 << "3";
    // A reversed period counts nothing but still has a split of "0", unlike an object built
    // without dates, whose split is empty.
    QTest::newRow("end before start") << QDate(2021, 3, 29) << QDate(2021, 3, 26) << false << QList<QDate>()
                                      << 0 << "0";
    // A month in the middle is counted whole: 3 days from 29 January, the 21 working days of
    // February 2024, and Friday 1 March.
    QTest::newRow("three months") << QDate(2024, 1, 29) << QDate(2024, 3, 1) << false << QList<QDate>() << 25
                                  << "3-21-1";
}

void tst_PersonnelRules::vacationDays()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, saturdays);
    QFETCH(QList<QDate>, holidays);
    VacationDays::Workdays workdays = VacationDays::defaultWorkdays();
    // The pattern runs from Monday at 0 to Sunday at 6, so index 5 is Saturday.
    workdays[5] = saturdays;
    VacationDays days(start, end, workdays);
    for (const QDate& holiday : holidays)
        days.takeHoliday(holiday);
    QTEST(days.days(), "days");
    QTEST(days.split(), "split");
}

void tst_PersonnelRules::holidaysOutsideTheCountedDaysAreLeftAlone()
{
    // Without a workday pattern (its query failed) nothing was counted: a
    // holiday has nowhere to go.
    VacationDays none;
    none.takeHoliday(QDate(2021, 2, 2));
    QCOMPARE(none.days(), 0);
    QCOMPARE(none.split(), QString());
    // Holidays before or after the vacation leave its days alone.
    VacationDays days(QDate(2021, 2, 1), QDate(2021, 2, 5), VacationDays::defaultWorkdays());
    days.takeHoliday(QDate(2021, 1, 29));
    days.takeHoliday(QDate(2021, 3, 1));
    QCOMPARE(days.days(), 5);
    QCOMPARE(days.split(), QString("5"));
}

void tst_PersonnelRules::workdaysFromARow()
{
    // Seven flags separated by bars, Monday first; here every day but Sunday is worked.
    QCOMPARE(VacationDays::workdaysFrom("1|1|1|1|1|1|0"), (VacationDays::Workdays{true, true, true, true, true, true, false}));
    // A short or unreadable row works none of the missing days.
    QCOMPARE(VacationDays::workdaysFrom("1|0|x"), (VacationDays::Workdays{true, false, false, false, false, false, false}));
}

// The split is brought to the typed total by changing its last month first, and the number of
// months stays the same.
void tst_PersonnelRules::adjustedSplit_data()
{
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("more days go to the last month") << "5-3" << "10" << "5-5";
    QTest::newRow("fewer days come off the last month") << "5-3" << "6" << "5-1";
    // The split adds up to 8 and the total is 2, so 6 days must go: the last month gives its 3 and
    // drops to 0, and the month before gives the other 3, leaving "2-0".
    QTest::newRow("then off the earlier months") << "5-3" << "2" << "2-0";
    QTest::newRow("an empty split takes the total") << "" << "4" << "4";
    QTest::newRow("a split that adds up stays") << "8-20-6" << "34" << "8-20-6";
    // Months that run out stay in the split as 0, so two months give "0-0" and not a single "0".
    QTest::newRow("never below nothing") << "2-1" << "0" << "0-0";
    QTest::newRow("half a day less") << "5-3" << "7.5" << "5-2.5";
    QTest::newRow("half a day more") << "5-3" << "8.5" << "5-3.5";
}

void tst_PersonnelRules::adjustedSplit()
{
    QFETCH(QString, split);
    QFETCH(QString, total);
    QTEST(VacationDays::adjustedSplit(split, total), "adjusted");
}

// ---- A movement's person ------------------------------------------------------------------------

void tst_PersonnelRules::personUpdates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reversal");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");

    // A hiring sets the accumulated vacation and VAT to the movement's own figures. The document
    // number carries a text built from the movement's table instead of a key.
    QTest::newRow("hiring") << "1" << false
                            << QStringList{"pkyPerson", "fldIsEmployee", "fldActive", "codJob", "codBranch",
                                           "fldBasicSalary", "fldHiringDate", "codDocumentNumber",
                                           "fldAccumulatedVacation", "fldAccumulatedVAT"}
                            << QStringList{"25", "1", "1", "2", "1", "'3500.5'", "'2024-03-15'",
                                           "LID - hrsEmployeeMovement - 0", "12", "350"};
    QTest::newRow("dismissal") << "2" << false << QStringList{"pkyPerson", "fldActive"} << QStringList{"25", "0"};
    QTest::newRow("change") << "3" << false << QStringList{"pkyPerson", "codJob", "codBranch", "fldBasicSalary"}
                            << QStringList{"25", "2", "1", "'3500.5'"};
    // A kind without a rule writes nothing, and personUpdates also expects no refusal for it.
    QTest::newRow("other kind") << "4" << false << QStringList() << QStringList();
    // The accumulated figures are reduced by what the hiring brought and not set to zero. With 20
    // days now in the record, taking off 12 leaves the 8 gained since.
    QTest::newRow("hiring annulled")
        << "1" << true
        << QStringList{"pkyPerson", "fldIsEmployee", "fldActive", "fldAccumulatedVacation", "fldAccumulatedVAT"}
        << QStringList{"25", "0", "0", "fldAccumulatedVacation - '12'", "fldAccumulatedVAT - '350'"};
    QTest::newRow("dismissal annulled") << "2" << true << QStringList{"pkyPerson", "fldIsEmployee", "fldActive"}
                                        << QStringList{"25", "1", "1"};
    // The previous job, branch and salary are written back, not the ones the movement had set.
    QTest::newRow("change annulled") << "3" << true
                                     << QStringList{"pkyPerson", "codJob", "codBranch", "fldBasicSalary"}
                                     << QStringList{"25", "1", "2", "3000"};
}

void tst_PersonnelRules::personUpdates()
{
    QFETCH(QString, kind);
    QFETCH(bool, reversal);
    const EmployeeMovementPersonUpdate movementUpdate(personColumns(), movement(kind));
    const EmployeeMovementPersonUpdate::Update update = reversal ? movementUpdate.reversed() : movementUpdate.saved();
    // Checked first, because a refused update has empty lists too and would pass for a kind that
    // writes nothing.
    QCOMPARE(update.refusal, QString());
    QTEST(update.fields, "fields");
    QTEST(update.values, "values");
}

// Each row spoils one value that its kind and direction really write: the previous salary, for
// example, matters when a change is annulled. A key must be a number, so even a plain name such as
// "Matriz" is refused.
void tst_PersonnelRules::unsafeValuesRefuseTheUpdate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reversal");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("person key with SQL") << "2" << false << "person" << "25 OR 1=1";
    QTest::newRow("job key with SQL") << "3" << false << "job" << "2; DELETE FROM agnPerson";
    QTest::newRow("branch key that is a name") << "1" << false << "branch" << "Matriz";
    QTest::newRow("salary with a quote") << "3" << false << "salary" << "1000' , fldActive = '0";
    QTest::newRow("vacation that is no number") << "1" << true << "vacation" << "5 + fldAccumulatedVAT";
    QTest::newRow("previous salary that is no number") << "3" << true << "previousSalary" << "(SELECT 1)";
    QTest::newRow("no hiring date") << "1" << false << "date" << "";
}

void tst_PersonnelRules::unsafeValuesRefuseTheUpdate()
{
    QFETCH(QString, kind);
    QFETCH(bool, reversal);
    QFETCH(QString, field);
    QFETCH(QString, value);
    EmployeeMovementPersonUpdate::Movement changed = movement(kind);
    // Puts the row's value into the member it names. A name missing from this chain would leave
    // the movement unchanged, and the refusal expected below would not come.
    if (field == "person")
        changed.person = value;
    else if (field == "job")
        changed.job = value;
    else if (field == "branch")
        changed.branch = value;
    else if (field == "salary")
        changed.salary = value;
    else if (field == "vacation")
        changed.accumulatedVacation = value;
    else if (field == "previousSalary")
        changed.previousSalary = value;
    else if (field == "date")
        changed.date = QDate();
    const EmployeeMovementPersonUpdate movementUpdate(personColumns(), changed);
    const EmployeeMovementPersonUpdate::Update update = reversal ? movementUpdate.reversed() : movementUpdate.saved();
    // A refusal is all or nothing: it gives a reason and leaves no columns or values that could be
    // written in part.
    QVERIFY(!update.refusal.isEmpty());
    QVERIFY(update.fields.isEmpty());
    QVERIFY(update.values.isEmpty());
}

// The person's key goes into the condition as one SQL text, with each quote inside it doubled. The
// second key therefore remains a single value to compare with and cannot end the text early.
void tst_PersonnelRules::conditionQuotesThePerson()
{
    EmployeeMovementPersonUpdate::Movement named = movement("2");
    QCOMPARE(EmployeeMovementPersonUpdate(personColumns(), named).condition(), QString("pkyPerson = '25'"));
    named.person = "7' OR '1'='1";
    QCOMPARE(EmployeeMovementPersonUpdate(personColumns(), named).condition(),
             QString("pkyPerson = '7'' OR ''1''=''1'"));
}

// Supplies main(); the .moc include follows because the test class is defined in this source file.
QTEST_MAIN(tst_PersonnelRules)
#include "tst_personnelrules.moc"
