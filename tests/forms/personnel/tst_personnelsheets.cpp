/*
 * Drives the worked-time, vacation and overtime forms as a user would and checks their answers,
 * their lines and the rows they leave in the database. One session is started once and lends its
 * forms to all the tests, which run in the order their slots are declared. Nothing here restores
 * the database between tests, so what one saves or annuls is still there for the next. Values are
 * written into line models through item roles, while lines are counted through the proxy model, so
 * a row number belongs either to the source or to what is shown.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "DKTextField.h"
#include "NKItemRoles.h"
#include "NKPersonnelTestSession.h"
#include "NKTestButtons.h"
#include "NKTestDocument.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds, not a fixed pause: the waits that use it end as soon as their
// condition holds.
constexpr int waitMs = 10000;

// The columns of the worked-time lines.
enum WorkedTimeColumn { EmployeeColumn = 2, QuantityColumn = 4, AbsencesColumn = 5, VacationColumn = 9 };
// The columns of the vacation lines.
enum VacationColumn { DaysColumn = 3, SplitColumn = 5 };

} // namespace

// The monthly sheets against the stand-in server over real TCP: the worked
// time, vacation days and overtime hours of an employee in a month that
// they answer the payroll and each other, each asker reading its own
// query's answer; a worked-time sheet loaded with the employees of a
// branch, their vacation days and hours, saved, and refreshed after a
// hiring and a dismissal; a vacation whose days discount the branch's
// holidays; the checks before saving and annulling.
class tst_PersonnelSheets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these by name: the first before all tests, the second before each test and
    // each of its data rows, the last at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // A slot ending in _data only fills the table; Qt Test then runs the slot of the same name
    // once for each row.
    void workedTimeOfAMonth_data();
    void workedTimeOfAMonth();
    void vacationOfAMonth_data();
    void vacationOfAMonth();
    void overtimeOfAMonth_data();
    void overtimeOfAMonth();
    void overlappingAsksReadTheirOwnAnswers();

    void branchOfTheEnterpriseOnly();
    void sheetLoadedSavedAndRefreshed();
    void refusedSheetSavesItsLinesOnce();
    void linesThatRefuseTheSave_data();
    void linesThatRefuseTheSave();
    void loadingNeedsASheetBeingWritten();
    void closedMonthRefusesTheSheet();
    void sheetAnnulments_data();
    void sheetAnnulments();
    void vacationDaysDiscountHolidays();
    void overtimeDocument();

private:
    // Searches all descendants for both the object name and the type, and gives null when either
    // differs. Callers use the result at once, so a widget renamed in a form must be renamed here
    // too.
    template <class Widget>
    static Widget* field(NKComponentBase* form, const char* name)
    {
        return form->findChild<Widget*>(QString::fromLatin1(name));
    }
    bool startSheet(const QDate& period, const QString& branch, const QString& context);
    bool setKey(NKComponentBase* form, const char* name, const QString& key);
    QString cell(NKComponentBase* lines, int row, int column) const;
    int shownRows(NKComponentBase* lines) const;
    int rowOf(NKComponentBase* lines, const QString& employee) const;
    bool addVacationLine(const QString& employee);
    bool annul(NKComponentBase* form, const QString& key);

    // Declared before the boxes and started before them; cleanupTestCase releases the two in the
    // opposite order.
    std::unique_ptr<NKPersonnelTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // Borrowed from the session in initTestCase and never deleted here; they are not to be used
    // once the session is reset.
    NKComponentBase* _workedTime = nullptr;
    NKComponentBase* _workedTimeLines = nullptr;
    NKComponentBase* _vacation = nullptr;
    NKComponentBase* _vacationLines = nullptr;
    NKComponentBase* _overtime = nullptr;
};

// A failed check returns at once, and Qt Test then runs no test at all, so the tests may use the
// form pointers without checking them again.
void tst_PersonnelSheets::initTestCase()
{
    _session = std::make_unique<NKPersonnelTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson", "FormAccountingConfig"})
        QVERIFY2(_session->open(name), name);
    _workedTime = _session->open("FormWorkedTime");
    _vacation = _session->open("FormVacation");
    _overtime = _session->open("FormOvertime");
    // The line forms are fetched rather than opened, after the sheets they belong to have been
    // opened.
    _workedTimeLines = _session->form("FormWorkedTimeDetail");
    _vacationLines = _session->form("FormVacationDetail");
    QVERIFY(_workedTime && _vacation && _overtime && _workedTimeLines && _vacationLines);
    // The line forms finish their set-up in the event loop, so the test waits for both before
    // touching their models.
    QTRY_VERIFY_WITH_TIMEOUT(_workedTimeLines->initPartComplete() && _vacationLines->initPartComplete(), waitMs);
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

void tst_PersonnelSheets::init()
{
    // Tests count warnings and look for sent requests, so what an earlier test or data row left in
    // the log must not be found.
    _session->clearRecords();
}

void tst_PersonnelSheets::cleanupTestCase()
{
    _boxes.reset();
    _session.reset();
}

// Takes a row of the source model, not a shown one. A missing item and an empty value both read as
// an empty string, so a comparison with "0" fails on either.
QString tst_PersonnelSheets::cell(NKComponentBase* lines, int row, int column) const
{
    const QStandardItem* item = lines->componentObjectModel()->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

// Counts through the proxy, so lines it filters out are left out and the number can be lower than
// the source model's row count.
int tst_PersonnelSheets::shownRows(NKComponentBase* lines) const
{
    return lines->componentProxyModel()->rowCount();
}

// Searches only the shown lines but returns the source row, which suits cell() and item() and not
// an index of the proxy. The result is -1 when no shown line has exactly this key; " 21 " would
// not match "21".
int tst_PersonnelSheets::rowOf(NKComponentBase* lines, const QString& employee) const
{
    const QSortFilterProxyModel* shown = lines->componentProxyModel();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex record = shown->mapToSource(shown->index(row, EmployeeColumn));
        if (cell(lines, record.row(), EmployeeColumn) == employee)
            return record.row();
    }
    return -1;
}

// True means that the search ended in time, not that the key was found: branch 3 gives true and
// leaves the field Invalid. Callers that care must read the status.
bool tst_PersonnelSheets::setKey(NKComponentBase* form, const char* name, const QString& key)
{
    auto* keyField = field<DKForeignTextField>(form, name);
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() != DKForeignTextField::Searching; }, waitMs);
}

bool tst_PersonnelSheets::startSheet(const QDate& period, const QString& branch, const QString& context)
{
    // A successful invoke only says that the method ran; the current action tells whether the form
    // really began a new record.
    if (!QMetaObject::invokeMethod(_workedTime, "functionAddRecord")
        || _workedTime->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    // Callers pass the first day of a month, and 27 days later is the 28th, a day that February
    // has too. For 2024-03-01 the date is 2024-03-28 and the number below is TT-202403.
    field<DKDateField>(_workedTime, "xdfDate")->setDate(period.addDays(27));
    field<DKDateField>(_workedTime, "xdfPeriod")->setDate(period);
    field<QLineEdit>(_workedTime, "xrfDocumentNumber")->setText("TT-" + period.toString("yyyyMM"));
    // The context is looked up only if the branch's search ended; a time-out on either makes the
    // whole start fail.
    return setKey(_workedTime, "xftCompanyBranch", branch) && setKey(_workedTime, "xftContext", context);
}

// Gives the result of pressing the button, not of the annulment: it is true as well for records
// whose annulment is then refused with a warning.
bool tst_PersonnelSheets::annul(NKComponentBase* form, const QString& key)
{
    if (!NKFormTestSession::edit(form, key))
        return false;
    // Cleared after opening the record, so that the warnings found later come from the annulment
    // alone.
    _session->clearRecords();
    // The answer has to be ready before the press, since the question comes up while the button is
    // being handled.
    _boxes->answer(QMessageBox::Ok);
    return NKTestButtons::pressAnnul(form);
}

// ---- What the sheets answer --------------------------------------------------------------------

void tst_PersonnelSheets::workedTimeOfAMonth_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("answer");
    // The answer has eleven places, and an employee without a sheet that counts gets eleven zeros
    // rather than an empty list.
    const QStringList none = QVector<QString>(11, "0").toList();
    // 20 days less 3 absences and a lost Sunday; amounts of one decimal.
    QTest::newRow("worked days less the absences")
        << "21" << "2024-05-31" << QStringList{"16", "2.5", "3", "4", "7.5", "10", "0", "3", "0", "1", "1"};
    // The three absences are still reported in the third place while the worked days stop at 0
    // instead of going negative.
    QTest::newRow("never below nothing") << "22" << "2024-05-31"
                                         << QStringList{"0", "0", "3", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("a sheet dated on the asked day counts")
        << "21" << "2024-05-15" << QStringList{"16", "2.5", "3", "4", "7.5", "10", "0", "3", "0", "1", "1"};
    // With the row before, this fixes the limit to the day: the same sheet answers when asked on
    // 15 May and not on 14 May.
    QTest::newRow("a sheet dated after the asked day does not") << "21" << "2024-05-14" << none;
    QTest::newRow("an annulled sheet does not") << "23" << "2024-05-31" << none;
    // The text must be compared as one key. Were its quote to end the key, the condition '1'='1'
    // would hold for any row and the answer would not be zeros.
    QTest::newRow("a key with a quote finds nothing") << "21' OR '1'='1" << "2024-05-31" << none;
}

void tst_PersonnelSheets::workedTimeOfAMonth()
{
    QFETCH(QString, employee);
    QFETCH(QString, date);
    QTEST(_workedTime->processRequestExec("EmployeeWorkedTime", QVariantList{employee, date}).toStringList(),
          "answer");
    // A failed query could also look like nothing found, so the zeros count only when no fault was
    // logged.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
}

void tst_PersonnelSheets::vacationOfAMonth_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("days");
    // Ana's vacation from 20 January to 10 March, split 8-20-6.
    QTest::newRow("the first month") << "21" << "2024-01-31" << "8";
    // The part is chosen by how many months the asked one lies after the start: January takes the
    // first of 8-20-6, February the second, March the third.
    QTest::newRow("a month inside") << "21" << "2024-02-29" << "20";
    QTest::newRow("the last month") << "21" << "2024-03-31" << "6";
    QTest::newRow("a vacation of one month") << "23" << "2024-03-31" << "6";
    // The month's 6 days are answered whole as soon as the vacation has begun, not just those gone
    // by on the asked day.
    QTest::newRow("starting before the asked day") << "23" << "2024-03-08" << "6";
    QTest::newRow("starting after the asked day") << "23" << "2024-03-04" << "0";
    QTest::newRow("no vacation") << "22" << "2024-03-31" << "0";
}

void tst_PersonnelSheets::vacationOfAMonth()
{
    QFETCH(QString, employee);
    QFETCH(QString, date);
    // A third argument is passed here; vacationDaysDiscountHolidays asks the same thing with the
    // employee and date alone.
    QTEST(_vacation->processRequestExec("EmployeeVacation", QVariantList{employee, date, "1"}).toString(), "days");
}

void tst_PersonnelSheets::overtimeOfAMonth_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QStringList>("hours");
    QTest::newRow("rows of three kinds; unknown kinds ignored") << "23" << "" << QStringList{"5", "0", "0", "5", "0"};
    // A context of blanks does not filter, just like the empty one above. The hours are then the
    // sums of the next two rows: 7 + 4 = 11 in the second place, 5 + 0 = 5 in the first.
    QTest::newRow("every context") << "21" << "  " << QStringList{"5", "11", "8", "6", "9"};
    QTest::newRow("one context") << "21" << "1" << QStringList{"5", "7", "8", "6", "9"};
    QTest::newRow("another context") << "21" << "2" << QStringList{"0", "4", "0", "0", "0"};
    // Neither the hours of context 1 nor those of all contexts may come back: the whole text is
    // one context that no row has.
    QTest::newRow("a context with a quote") << "21" << "1' OR '1'='1" << QStringList{"0", "0", "0", "0", "0"};
}

void tst_PersonnelSheets::overtimeOfAMonth()
{
    QFETCH(QString, employee);
    QFETCH(QString, context);
    QTEST(_overtime->processRequestExec("EmployeeOvertime", QVariantList{employee, "2024-03-31", context})
              .toStringList(),
          "hours");
}

void tst_PersonnelSheets::overlappingAsksReadTheirOwnAnswers()
{
    // While the first ask waits for its answer, a second form asks for
    // another employee; each reads the answer of its own query.
    _session->setReplyDelay(40);
    QStringList nested;
    // A timer of 0 ms fires only when the event loop runs, and that first happens while the ask
    // below waits for its answer.
    QTimer::singleShot(0, this, [this, &nested] {
        nested = _workedTime->processRequestExec("EmployeeWorkedTime", QVariantList{"22", "2024-05-31"}).toStringList();
    });
    const QStringList first =
        _workedTime->processRequestExec("EmployeeWorkedTime", QVariantList{"21", "2024-05-31"}).toStringList();
    // Put back before the checks: a failed check leaves the function, and the delay would slow the
    // tests that follow.
    _session->setReplyDelay(0);
    QCOMPARE(first.value(0), QString("16"));
    // Trying again runs the event loop, so the check also works if the timer fires only after the
    // first ask has returned.
    QTRY_COMPARE_WITH_TIMEOUT(nested.value(0), QString("0"), waitMs);
    // The 3 absences tell employee 22's own answer from the eleven zeros of an employee without a
    // sheet.
    QCOMPARE(nested.value(2), QString("3"));
}

// ---- The worked-time sheet ----------------------------------------------------------------------

void tst_PersonnelSheets::branchOfTheEnterpriseOnly()
{
    // The start succeeds although branch 3 is refused, because setKey only waits for the search to
    // end; the status below is the real check.
    QVERIFY(startSheet(QDate(2024, 3, 1), "3", "1"));
    QCOMPARE(field<DKForeignTextField>(_workedTime, "xftCompanyBranch")->status(), int(DKForeignTextField::Invalid));
    // The same new sheet takes another branch, so a refused key does not block the field.
    QVERIFY(setKey(_workedTime, "xftCompanyBranch", "2"));
    QCOMPARE(field<DKForeignTextField>(_workedTime, "xftCompanyBranch")->status(), int(DKForeignTextField::Valid));
}

void tst_PersonnelSheets::sheetLoadedSavedAndRefreshed()
{
    QVERIFY(startSheet(QDate(2024, 3, 1), "1", "1"));
    QVERIFY(field<QWidget>(_workedTime, "xdfPeriod")->isEnabled());
    // The checks follow the click without waiting: the load must have finished, answers included,
    // when the click returns.
    QTest::mouseClick(field<QPushButton>(_workedTime, "pbtLoad"), Qt::LeftButton);
    // Ana, Bruno and Fernando work at the head office; Diego starts in April.
    QCOMPARE(shownRows(_workedTimeLines), 3);
    const QSortFilterProxyModel* shown = _workedTimeLines->componentProxyModel();
    QCOMPARE(shown->index(0, EmployeeColumn).data(Qt::DisplayRole).toString(), QString("21 - Ana Quispe Mamani"));
    QCOMPARE(shown->index(1, EmployeeColumn).data(Qt::DisplayRole).toString(), QString("22 - Bruno Rojas Vaca"));
    QCOMPARE(shown->index(2, EmployeeColumn).data(Qt::DisplayRole).toString(),
             QString("26 - Fernando Mendez Rios"));
    // Source rows, as cell() needs them; the proxy's order checked above may differ from the
    // source's.
    const int ana = rowOf(_workedTimeLines, "21");
    const int bruno = rowOf(_workedTimeLines, "22");
    // A woman's 28 days; a man hired on the 20th of a 30-day period works 11.
    QCOMPARE(cell(_workedTimeLines, ana, QuantityColumn), QString("28"));
    // The hiring day itself counts: 30 - 20 + 1 = 11.
    QCOMPARE(cell(_workedTimeLines, bruno, QuantityColumn), QString("11"));
    // Ana's vacation in March and her hours of the sheet's context, the
    // hours of kinds 1, 2, 4, 5 and 3 in columns 10 to 14.
    QCOMPARE(cell(_workedTimeLines, ana, VacationColumn), QString("6"));
    // The overtime form answers context 1 with 5, 7, 8, 6, 9 for kinds 1 to 5. The columns put
    // kind 3 last, so the same hours read 5, 7, 6, 9, 8 here.
    QStringList hours;
    for (int column = 10; column <= 14; ++column)
        hours << cell(_workedTimeLines, ana, column);
    QCOMPARE(hours, (QStringList{"5", "7", "6", "9", "8"}));
    // Vacation days come from the vacation sheet and are locked, while the worked days may be
    // corrected by hand.
    QVERIFY(!_workedTimeLines->componentObjectModel()->item(ana, VacationColumn)->isEditable());
    QVERIFY(_workedTimeLines->componentObjectModel()->item(ana, QuantityColumn)->isEditable());
    // Accept is back once the lines are loaded.
    QVERIFY(_workedTime->findChild<NKComponentCommandBar*>()->pbtAccept->isEnabled());
    // A fixed size gives the picture the same dimensions on each run.
    _workedTime->resize(780, 560);
    QVERIFY(ScreenshotTestSupport::save(_workedTime, QStringLiteral("FormWorkedTime.png")));
    QVERIFY(_session->accept(_workedTime));
    // The sheet just accepted has the highest key, so no key has to be passed back by the form.
    const QString sheet = _session->value("SELECT MAX(pkyWorkedTime) FROM hrsWorkedTime");
    // The sheet keeps the exchange rates of its date, which its page showed.
    QCOMPARE(_session->value(QString("SELECT codExchangeRate FROM hrsWorkedTime WHERE pkyWorkedTime = %1").arg(sheet)),
             QString("1"));
    // Each row comes back as its columns joined by a bar. Employee 21 keeps 5 hours of kind 1 as
    // extra and 8 of kind 3 as holiday hours; 26, with a whole period, has 30 days.
    QCOMPARE(_session->rows(QString("SELECT codEmployee, fldQuantity, fldVacation, fldExtraHours, fldHolidayHours "
                                    "FROM hrsWorkedTimeDetail WHERE codWorkedTime = %1 ORDER BY codEmployee")
                                .arg(sheet)),
             (QStringList{"21|28|6|5|8", "22|11|0|0|0", "26|30|0|0|0"}));

    // Elena is hired at the head office and Fernando leaves it.
    _session->rows("UPDATE agnPerson SET fldIsEmployee = 1, fldActive = 1, codBranch = 1, codJob = 1, "
                   "fldHiringDate = '2024-03-11', codDocumentNumber = 1 WHERE pkyPerson = 25");
    // Written straight to the database, so the open form knows nothing of either change until it
    // loads again.
    _session->rows("UPDATE agnPerson SET fldActive = 0 WHERE pkyPerson = 26");
    QVERIFY(NKFormTestSession::edit(_workedTime, sheet));
    // These are the stored lines, still with employee 26. The count is 3 after loading too, so the
    // checks by key below are what prove the exchange.
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(_workedTimeLines), 3, waitMs);
    QVERIFY(!field<QWidget>(_workedTime, "xdfPeriod")->isEnabled());
    // The user had put an absence on Ana's line.
    const int anaAgain = rowOf(_workedTimeLines, "21");
    // Writing into the model bypasses the editor, so the row's state is set by hand on the next
    // line.
    _workedTimeLines->componentObjectModel()->item(anaAgain, AbsencesColumn)->setData("2", NKItemRoles::ValueRole);
    _workedTimeLines->componentObjectModel()->item(anaAgain, 0)->setData("E", NKItemRoles::RowStateRole);
    QTest::mouseClick(field<QPushButton>(_workedTime, "pbtLoad"), Qt::LeftButton);
    // Each employee keeps their own line; Elena gets one, Fernando's goes.
    QCOMPARE(shownRows(_workedTimeLines), 3);
    QCOMPARE(rowOf(_workedTimeLines, "26"), -1);
    // The 2 absences survive only if the line was kept; one built anew would have lost them.
    QCOMPARE(cell(_workedTimeLines, rowOf(_workedTimeLines, "21"), AbsencesColumn), QString("2"));
    // Hired on the 11th and counted over 28 days: 28 - 11 + 1 = 18. Over 30 days it would be 20.
    QCOMPARE(cell(_workedTimeLines, rowOf(_workedTimeLines, "25"), QuantityColumn), QString("18"));
    QVERIFY(_session->accept(_workedTime));
    // The absences are stored beside the days and not taken off them: employee 21 still has 28.
    QCOMPARE(_session->rows(QString("SELECT codEmployee, fldQuantity, fldAbsences FROM hrsWorkedTimeDetail "
                                    "WHERE codWorkedTime = %1 ORDER BY codEmployee")
                                .arg(sheet)),
             (QStringList{"21|28|2", "22|11|0", "25|18|0"}));
}

void tst_PersonnelSheets::refusedSheetSavesItsLinesOnce()
{
    // The server refuses the lines of the first save.
    _session->rows("CREATE TRIGGER refuseLines BEFORE INSERT ON hrsWorkedTimeDetail "
                   "BEGIN SELECT RAISE(ABORT, 'Detalle rechazado'); END");
    // The trigger above refuses inserts into the lines' table only, so the sheet's own row could
    // be written if the two were not saved together.
    QVERIFY(startSheet(QDate(2024, 7, 1), "2", "2"));
    QTest::mouseClick(field<QPushButton>(_workedTime, "pbtLoad"), Qt::LeftButton);
    QCOMPARE(shownRows(_workedTimeLines), 2);
    const QString sheets = "SELECT COUNT(*) FROM hrsWorkedTime WHERE fldDocumentNumber = 'TT-202407'";
    // True even though the server refuses: here accept() is false only when the form's own checks
    // stop the save, as in linesThatRefuseTheSave. The stored rows tell the outcome.
    QVERIFY(_session->accept(_workedTime));
    // Not even the sheet's own row may remain when its lines are refused.
    QCOMPARE(_session->value(sheets), QString("0"));
    // The server's text may be logged as an error or as a fault; either will do, but the user must
    // get it.
    QVERIFY(!(_session->logTexts(NKComponentBase::ErrorMessage) + _session->logTexts(NKComponentBase::FaultMessage))
                 .filter("Detalle rechazado")
                 .isEmpty());
    QVERIFY(_workedTime->findChild<NKComponentCommandBar*>()->pbtAccept->isEnabled());
    // Dropped before the second save, and also because later tests save lines into the same table.
    _session->rows("DROP TRIGGER refuseLines");
    // Nothing is loaded or typed again: the second save must send the lines still held by the
    // form.
    QVERIFY(_session->accept(_workedTime));
    QCOMPARE(_session->value(sheets), QString("1"));
    // Two lines, as loaded. Four would mean that the refused attempt was sent again along with the
    // new one.
    QCOMPARE(_session->value("SELECT COUNT(*) FROM hrsWorkedTimeDetail T2 JOIN hrsWorkedTime T1 ON "
                             "T1.pkyWorkedTime = T2.codWorkedTime WHERE T1.fldDocumentNumber = 'TT-202407'"),
             QString("2"));
}

void tst_PersonnelSheets::linesThatRefuseTheSave_data()
{
    QTest::addColumn<QStringList>("employees");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no line") << QStringList() << "No es posible grabar. El detalle no posee ningún registro";
    // The second key has blanks around it and must still count as the same employee, so keys are
    // compared trimmed.
    QTest::newRow("an employee twice") << QStringList{"21", " 21 "} << "No es posible grabar con empleados repetidos";
    // Blanks alone count as no employee.
    QTest::newRow("a line without employee") << QStringList{"21", "  "}
                                             << "No es posible grabar con campos de empleado vacío";
}

void tst_PersonnelSheets::linesThatRefuseTheSave()
{
    QFETCH(QStringList, employees);
    QFETCH(QString, warning);
    // Earlier tests have saved sheets, so the count is compared with what it was and not with a
    // fixed number.
    const QString before = _session->value("SELECT COUNT(*) FROM hrsWorkedTime");
    QVERIFY(startSheet(QDate(2024, 4, 1), "2", "1"));
    for (const QString& employee : employees) {
        QVERIFY(QMetaObject::invokeMethod(_workedTimeLines, "appendRow"));
        // The new line is the last of the source model, whatever place the proxy shows it in.
        const int row = _workedTimeLines->componentObjectModel()->rowCount() - 1;
        // Keys the look-up found: only the lines' own check is left.
        QStandardItem* key = _workedTimeLines->componentObjectModel()->item(row, EmployeeColumn);
        key->setData(employee, NKItemRoles::ValueRole);
        key->setData("1", NKItemRoles::ValidRole);
    }
    QVERIFY(!_session->accept(_workedTime));
    // The list must hold an entry equal to the whole warning; part of the text is not enough. On
    // failure the logged warnings are printed.
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(warning),
             qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QCOMPARE(_session->value("SELECT COUNT(*) FROM hrsWorkedTime"), before);
}

void tst_PersonnelSheets::loadingNeedsASheetBeingWritten()
{
    // A used sheet is shown, not changed: nothing is loaded into it.
    _session->rows("INSERT INTO hrsWorkedTime (pkyWorkedTime, fldDocumentNumber, fldDate, fldPeriod, "
                   "codCompanyBranch, fldUsed, codExchangeRate, txtDescription) VALUES "
                   "(40, 'TT-USADA', '2024-04-30', '2024-04-01', 1, 1, 1, '')");
    // Read anew: the sheet came behind the server's counts of changes.
    QSignalSpy arrived(_workedTime, &NKComponentBase::dataArrived);
    _workedTime->browseRecordsXML(_workedTime->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(waitMs));
    QVERIFY(NKFormTestSession::edit(_workedTime, "40"));
    // The sheet opens but does not allow changes, since it was stored with fldUsed at 1.
    QVERIFY(!_workedTime->editCondition());
    // Opening the sheet sends requests of its own; only those caused by the click may be looked
    // at.
    _session->clearRecords();
    QTest::mouseClick(field<QPushButton>(_workedTime, "pbtLoad"), Qt::LeftButton);
    // Refused before asking the server: no employee query may have gone out.
    QVERIFY(_session->takeSentRequests().filter("SELEmployeeInfo").isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).size(), 1);
    // The refusal must leave the form usable, not disabled as if a load were still running.
    QVERIFY(_workedTime->isEnabled());
}

void tst_PersonnelSheets::closedMonthRefusesTheSheet()
{
    QVERIFY(startSheet(QDate(2024, 2, 1), "2", "1"));
    // Set after startSheet, which had put 28 February in the field.
    field<DKDateField>(_workedTime, "xdfDate")->setDate(QDate(2024, 2, 10));
    QTest::mouseClick(field<QPushButton>(_workedTime, "pbtLoad"), Qt::LeftButton);
    // Lines are needed here: without them the save would be stopped by the check for an empty
    // sheet and the date would prove nothing.
    QVERIFY(shownRows(_workedTimeLines) > 0);
    QVERIFY(!_session->accept(_workedTime));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
}

void tst_PersonnelSheets::sheetAnnulments_data()
{
    // An empty warning marks a record that must really be annulled; with a warning it must stay
    // enabled.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("table");
    QTest::newRow("a used vacation") << "FormVacation" << "4"
                                     << "El registro de vacación ya fue usado, debe anular primero el registro de "
                                        "tiempo trabajado correspondiente"
                                     << "hrsVacation";
    QTest::newRow("a generated overtime document")
        << "FormOvertime" << "5"
        << "El movimiento de empleado fue generado por otro componente. Debe realizar la operación en el "
           "componente origen."
        << "hrsOvertime";
    QTest::newRow("an overtime document") << "FormOvertime" << "1" << QString() << "hrsOvertime";
    QTest::newRow("a worked-time sheet") << "FormWorkedTime" << "1" << QString() << "hrsWorkedTime";
}

void tst_PersonnelSheets::sheetAnnulments()
{
    QFETCH(QString, form);
    QFETCH(QString, key);
    QFETCH(QString, warning);
    QFETCH(QString, table);
    NKComponentBase* sheet = _session->form(form);
    // The form itself names its key column, so one query serves all three tables.
    const QString enabled = QString("SELECT sysEnabled FROM %1 WHERE %2 = %3")
                                .arg(table, sheet->processRequestExec("FLDKey", {}).toString(), key);
    QVERIFY(annul(sheet, key));
    if (warning.isEmpty()) {
        // The annulment reaches the database after the press returns, so the flag is read until it
        // turns to 0.
        QTRY_COMPARE_WITH_TIMEOUT(_session->value(enabled), QString("0"), waitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(_session->logTexts(NKComponentBase::WarningMessage).contains(warning), waitMs);
        // Read only after the warning has arrived, when the form has already decided.
        QCOMPARE(_session->value(enabled), QString("1"));
        // Refused at once: the month is not asked.
        QVERIFY(!_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
    }
    // An annulled sheet is never enabled again.
    QVERIFY(!sheet->enableDisableValidation(true, false));
}

// ---- The vacation sheet -------------------------------------------------------------------------

bool tst_PersonnelSheets::addVacationLine(const QString& employee)
{
    if (!QMetaObject::invokeMethod(_vacationLines, "appendRow"))
        return false;
    // The look-up below takes the shown row, while the items belong to the source model; hence the
    // mapping for the key's item.
    const int shownRow = shownRows(_vacationLines) - 1;
    const QSortFilterProxyModel* shown = _vacationLines->componentProxyModel();
    QStandardItem* key = _vacationLines->componentObjectModel()->itemFromIndex(
        shown->mapToSource(shown->index(shownRow, EmployeeColumn)));
    if (!key)
        return false;
    key->setData(employee, NKItemRoles::ValueRole);
    // The mark is emptied so that the look-up has to find the employee, unlike
    // linesThatRefuseTheSave, which sets it to 1 itself.
    key->setData(QString(), NKItemRoles::ValidRole);
    // The cell is given as text, shown row and column: "0,2" for the first line.
    _vacationLines->searchRecordXMLDelegate("IsEmployee", "FormPerson", QString("%1,%2").arg(shownRow).arg(EmployeeColumn),
                                            employee, true);
    // The count ends with the month split.
    QStandardItem* split = _vacationLines->componentObjectModel()->item(key->row(), SplitColumn);
    // A split is written only at the end of the count, so a text there means that the days are
    // ready too. A time-out gives false.
    return QTest::qWaitFor([split] { return !split->data(NKItemRoles::ValueRole).toString().isEmpty(); }, waitMs);
}

void tst_PersonnelSheets::vacationDaysDiscountHolidays()
{
    QVERIFY(QMetaObject::invokeMethod(_vacation, "functionAddRecord"));
    QVERIFY(field<QWidget>(_vacation, "xdfStartDate")->isEnabled());
    // From Thursday 28 January to Wednesday 3 February 2021: seven days over two months, with one
    // weekend.
    field<DKDateField>(_vacation, "xdfStartDate")->setDate(QDate(2021, 1, 28));
    field<DKDateField>(_vacation, "xdfEndDate")->setDate(QDate(2021, 2, 3));
    field<QLineEdit>(_vacation, "xrfDocumentNumber")->setText("VAC-2021");
    QVERIFY(setKey(_vacation, "xftContext", "1"));
    // Ana at the head office, which rests on 2 and 3 February and on a Sunday.
    QVERIFY(addVacationLine("21"));
    // The dates stay while the vacation has lines.
    QVERIFY(!field<QWidget>(_vacation, "xdfStartDate")->isEnabled());
    // Bruno at the head office too, working Saturdays; Carla at the
    // northern branch, which rests on 1 February.
    QVERIFY(addVacationLine("22"));
    QVERIFY(addVacationLine("23"));
    const int ana = rowOf(_vacationLines, "21");
    const int bruno = rowOf(_vacationLines, "22");
    const int carla = rowOf(_vacationLines, "23");
    // The 28th, the 29th and 1 February remain, without the weekend and the two holidays: two days
    // in January and one in February.
    QCOMPARE(cell(_vacationLines, ana, DaysColumn), QString("3"));
    QCOMPARE(cell(_vacationLines, ana, SplitColumn), QString("2-1"));
    // The same days plus Saturday the 30th, which falls in January: 3-1.
    QCOMPARE(cell(_vacationLines, bruno, DaysColumn), QString("4"));
    QCOMPARE(cell(_vacationLines, bruno, SplitColumn), QString("3-1"));
    // Without the weekend and 1 February, the 28th, the 29th and 2 and 3 February remain: 2-2.
    QCOMPARE(cell(_vacationLines, carla, DaysColumn), QString("4"));
    QCOMPARE(cell(_vacationLines, carla, SplitColumn), QString("2-2"));
    // Ana takes two days more: the split follows them on saving.
    _vacationLines->componentObjectModel()->item(ana, DaysColumn)->setData("5", NKItemRoles::ValueRole);
    _vacation->resize(700, 420);
    QVERIFY(ScreenshotTestSupport::save(_vacation, QStringLiteral("FormVacation.png")));
    QVERIFY(_session->accept(_vacation));
    const QString vacation = _session->value("SELECT MAX(pkyVacation) FROM hrsVacation");
    // The two days added go to the last month: 2-1 becomes 2-3, and the parts add up to 5 again.
    QCOMPARE(_session->rows(QString("SELECT codEmployee, fldDays, fldSplit FROM hrsVacationDetail WHERE codVacation = %1 "
                                    "ORDER BY codEmployee")
                                .arg(vacation)),
             (QStringList{"21|5|2-3", "22|4|3-1", "23|4|2-2"}));
    // February is the second month of the split 2-3, so the form answers 3 from the vacation just
    // saved.
    QCOMPARE(_vacation->processRequestExec("EmployeeVacation", QVariantList{"21", "2021-02-28"}).toString(),
             QString("3"));

    // Taking every line away frees the dates of a new vacation.
    QVERIFY(QMetaObject::invokeMethod(_vacation, "functionAddRecord"));
    // No dates are entered this time; a single line is enough to lock them.
    QVERIFY(addVacationLine("21"));
    QVERIFY(!field<QWidget>(_vacation, "xdfEndDate")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(_vacationLines, "deleteRow"));
    QCOMPARE(shownRows(_vacationLines), 0);
    QVERIFY(field<QWidget>(_vacation, "xdfEndDate")->isEnabled());
}

// ---- The overtime document ---------------------------------------------------------------------

void tst_PersonnelSheets::overtimeDocument()
{
    auto* panel = _overtime->findChild<NKComponentFunctionPanel*>();
    QVERIFY(panel);
    const QAbstractButton* copy = panel->findChild<QAbstractButton*>("pbtCopy");
    QVERIFY(copy);
    // A stored document may be copied by who has the right.
    QVERIFY(NKFormTestSession::edit(_overtime, "2"));
    // Asked relative to the panel, so the answer is the button's own state even if the panel or
    // the form around it is disabled.
    QVERIFY(copy->isEnabledTo(panel));
    // The form that generated a document is not shown here.
    QVERIFY(field<QWidget>(_overtime, "xfcParentComponent")->isHidden());
    // isHidden() tells that the widget itself was hidden; a plain visibility check would also fail
    // for a form that is not on screen.
    QVERIFY(field<QWidget>(_overtime, "lblParentComponent")->isHidden());
    // A new one starts without a description and is not copied.
    QVERIFY(QMetaObject::invokeMethod(_overtime, "functionAddRecord"));
    // There is nothing stored to copy yet, so adding must switch off the button that was enabled
    // for document 2.
    QVERIFY(!copy->isEnabledTo(panel));
    QCOMPARE(field<DKTextField>(_overtime, "xtfDescription")->toPlainText(), QString());
    // The host's request to browse by itself holds until the form opens again.
    _overtime->processRequestExec("SetAutomaticBrowse", false);
    QVERIFY(!_overtime->automaticBrowse());
    // Opening again sets automatic browsing back on, which undoes the request made just above.
    _overtime->activateInit();
    QVERIFY(_overtime->automaticBrowse());
    QCOMPARE(_overtime->processRequestExec("FLDDocumentNumber", {}).toString(), QString("fldDocumentNumber"));
    // Only fills the field for the picture: the document is not accepted, so this number is not
    // stored.
    field<QLineEdit>(_overtime, "xrfDocumentNumber")->setText("HE-0009");
    _overtime->resize(640, 300);
    QVERIFY(ScreenshotTestSupport::save(_overtime, QStringLiteral("FormOvertime.png")));
}

// Supplies a main() with an application object, which widgets need. The class is declared in a
// source file, so its moc output has to be included below.
QTEST_MAIN(tst_PersonnelSheets)
#include "tst_personnelsheets.moc"
