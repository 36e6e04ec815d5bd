/*
 * Runs the personnel forms inside the whole client, logged in to a demo server, and checks in the
 * database what reaches it. Each case gets its form through one shared session, fills the fields,
 * looks up foreign keys and presses accept, then polls until the server has stored the result. The
 * cases change the demo's data as they go: the record counts are compared before the hiring adds a
 * movement, and the worked-time sheet needs the hired employee, whom it hires itself when that has
 * not happened yet.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

const QStringList PersonnelForms = {"FormHumanResourcesConfig", "FormEmployeeMovement", "FormWorkedTime",
                                    "FormWorkedTimeDetail",     "FormVacation",         "FormVacationDetail",
                                    "FormOvertime"};

// Splits a comma-separated text, so "A,B" gives A and B. An empty text gives one empty entry,
// because split() keeps empty parts.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// The forms an installation's client holds for the personnel module.
QList<NKClientTestSession::Form> installedForms()
{
    return NKClientTestSession::installedForms(
        PersonnelForms + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS)
        + names(STANDIN_ACCOUNTING_FORMS)
        + QStringList{"FormPerson", "FormCompany", "FormAccount", "FormAccountingConfig", "FormExchangeRateDetail",
                      "FormExchangeRate", "FormFiscalMonth", "FormAccountsPayableConcept", "FormItemCategory",
                      "FormExpensesConcept"});
}

} // namespace

// The personnel module in the whole client, logged in to a server with the
// demo's tables and records, as the run command shows it: its forms on the
// module's page and on the desk with the demo's records, the configuration
// saved, an employee hired, and a worked-time sheet of this month loaded
// with the demo's employees and saved.
class tst_PersonnelClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsThePersonnelForms();
    void formsOpenWithTheDemoRecords_data();
    void formsOpenWithTheDemoRecords();
    void configurationSaved();
    void employeeHired();
    void workedTimeSheetLoadedAndSaved();

private:
    NKComponentBase* openActive(const QString& form);
    bool lookUp(NKComponentBase* form, const char* name, const QString& key);
    static void accept(NKComponentBase* form);
    // The answer is compared as text, so a number must match in its written form: a stored 2500 is
    // "2500", not "2500.00".
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_PersonnelClient::initTestCase()
{
    // Sends the standard locations for settings and data to separate test folders. It comes before
    // the session so that paths asked for from then on are the test ones.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_PersonnelClient::cleanupTestCase()
{
    _session.reset();
}

// Returns the form once its window is the active one on the desk, or null when it cannot be opened
// or does not come to the front in time.
NKComponentBase* tst_PersonnelClient::openActive(const QString& form)
{
    NKComponentBase* component = _session->openOnDesk(form);
    if (!component)
        return nullptr;
    // A window opened before is brought to the front, as the user does.
    QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    // Called again and again by qWaitFor: each pass activates the form's window if another one is
    // in front, then reports whether it is now active. Repeating both steps covers a window that
    // is not active at the first try.
    const auto inFront = [area, component] {
        for (QMdiSubWindow* window : area->subWindowList()) {
            if (NKFormWindow::formIn(window) == component && area->activeSubWindow() != window)
                area->setActiveSubWindow(window);
        }
        return area->activeSubWindow() && NKFormWindow::formIn(area->activeSubWindow()) == component;
    };
    return QTest::qWaitFor(inFront, ReplyTimeoutMs) ? component : nullptr;
}

// Enters a key as a user would and waits until the field reports it as valid. The key must be set
// before the validation starts, and the name must be that of an existing field. A key that is not
// confirmed in time gives false.
bool tst_PersonnelClient::lookUp(NKComponentBase* form, const char* name, const QString& key)
{
    auto* field = form->findChild<DKForeignTextField*>(QString::fromLatin1(name));
    field->setCurrentValue(key);
    field->prepareForeignValidation();
    return QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; }, ReplyTimeoutMs);
}

// Returns nothing because QVERIFY leaves the function with a plain return. That return ends this
// helper and not the case calling it, so the case goes on to its own checks of the database.
void tst_PersonnelClient::accept(NKComponentBase* form)
{
    QVERIFY(NKTestButtons::pressAccept(form));
}

// The module may list further forms. The two detail forms are not looked for here.
void tst_PersonnelClient::moduleListsThePersonnelForms()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleHumanResources"));
    for (const QString& form : {"FormHumanResourcesConfig", "FormEmployeeMovement", "FormWorkedTime",
                                "FormVacation", "FormOvertime"})
        QVERIFY2(listed.contains(form), qPrintable(form));
}

// The counts are those of the untouched demo. employeeHired stores another movement, so these rows
// have to run before it.
void tst_PersonnelClient::formsOpenWithTheDemoRecords_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("records");
    QTest::newRow("configuration") << "FormHumanResourcesConfig" << 1;
    QTest::newRow("movements") << "FormEmployeeMovement" << 2;
    QTest::newRow("vacations") << "FormVacation" << 1;
    QTest::newRow("overtime") << "FormOvertime" << 1;
}

void tst_PersonnelClient::formsOpenWithTheDemoRecords()
{
    QFETCH(QString, form);
    NKComponentBase* component = _session->openOnDesk(form);
    QVERIFY(component);
    // Counted without a further wait: the records must be there when openOnDesk returns.
    QTEST(component->componentSearchModel()->rowCount(), "records");
}

void tst_PersonnelClient::configurationSaved()
{
    NKComponentBase* configuration = openActive("FormHumanResourcesConfig");
    QVERIFY(configuration);
    QVERIFY(configuration->currentCondition());
    configuration->findChild<DKRegularField*>("xrfMinimumWage")->setText("2500");
    accept(configuration);
    // The database is polled first and the form second, because the form answers from the record
    // it has loaded. The same wage reads "2500" in the table and "2500.00" in the answer.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT fldMinimumWage FROM hrsHumanResourcesConfig"), QString("2500"),
                              ReplyTimeoutMs);
    // The other forms are answered the saved value once the record came again.
    QTRY_COMPARE_WITH_TIMEOUT(configuration->processRequestExec("MinimumWage", QVariant()).toString(),
                              QString("2500.00"), ReplyTimeoutMs);
}

// Hires person 3 through a new movement and checks that the person's own record was changed along
// with it. workedTimeSheetLoadedAndSaved calls it as well.
void tst_PersonnelClient::employeeHired()
{
    NKComponentBase* movement = openActive("FormEmployeeMovement");
    QVERIFY(movement);
    // The form must have opened on a new record, or the texts below would overwrite an existing
    // movement.
    QCOMPARE(movement->componentCurrentAction(), int(NKComponentBase::Adding));
    movement->findChild<DKForeignComboField*>("xfcType")->setCurrentValue("1");
    movement->findChild<QLineEdit*>("xrfDocumentNumber")->setText("ALT-0003");
    QVERIFY(lookUp(movement, "xftContext", "1"));
    QVERIFY(lookUp(movement, "xftPerson", "3"));
    QVERIFY(lookUp(movement, "xftJob", "3"));
    QVERIFY(lookUp(movement, "xftBranch", "1"));
    movement->findChild<QLineEdit*>("xrfBasicSalary")->setText("3200");
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    // Taken before accepting, while the window still shows the filled-in fields.
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormEmployeeMovement-desk.png")));
    accept(movement);
    // The four columns are joined into one text: employee 1, active 1, branch 1 and job 3 give
    // "1113". If one of them were NULL the whole text would be NULL, so a half-written record does
    // not pass.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT fldIsEmployee || fldActive || codBranch || codJob FROM agnPerson "
                                    "WHERE pkyPerson = 3"),
                              QString("1113"), ReplyTimeoutMs);
    // The person's record must point to the movement that did the hiring, by that movement's key.
    QCOMPARE(value("SELECT codDocumentNumber FROM agnPerson WHERE pkyPerson = 3"),
             value("SELECT pkyEmployeeMovement FROM hrsEmployeeMovement WHERE fldDocumentNumber = 'ALT-0003'"));
}

void tst_PersonnelClient::workedTimeSheetLoadedAndSaved()
{
    // Carmen hired first when this case runs alone.
    if (value("SELECT fldIsEmployee FROM agnPerson WHERE pkyPerson = 3") != QLatin1String("1"))
        employeeHired();
    NKComponentBase* sheet = openActive("FormWorkedTime");
    // The lines belong to a form of their own, which is fetched from the panel and not opened on
    // the desk.
    NKComponentBase* lines = _session->panel()->findComponent("FormWorkedTimeDetail");
    QVERIFY(sheet && lines);
    QCOMPARE(sheet->componentCurrentAction(), int(NKComponentBase::Adding));
    sheet->findChild<QLineEdit*>("xrfDocumentNumber")->setText("TT-DEMO");
    QVERIFY(lookUp(sheet, "xftContext", "1"));
    QVERIFY(lookUp(sheet, "xftCompanyBranch", "1"));
    QTest::mouseClick(sheet->findChild<QPushButton*>("pbtLoad"), Qt::LeftButton);
    // Ana works at the head office, and so does Carmen since her hiring.
    QTRY_COMPARE_WITH_TIMEOUT(lines->componentProxyModel()->rowCount(), 2, ReplyTimeoutMs);
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormWorkedTime-desk.png")));
    accept(sheet);
    // The lines are counted through their sheet's document number. Once both are stored, the
    // values below can be read without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT COUNT(*) FROM hrsWorkedTimeDetail T2 JOIN hrsWorkedTime T1 "
                                    "ON T1.pkyWorkedTime = T2.codWorkedTime WHERE T1.fldDocumentNumber = 'TT-DEMO'"),
                              QString("2"), ReplyTimeoutMs);
    // Ana's overtime of this month and her vacation reached her line.
    QCOMPARE(value("SELECT printf('%g', T2.fldVacation) || '|' || T2.fldExtraHours || '|' || T2.fldSundayHours "
                   "FROM hrsWorkedTimeDetail T2 JOIN hrsWorkedTime T1 ON T1.pkyWorkedTime = T2.codWorkedTime "
                   "WHERE T1.fldDocumentNumber = 'TT-DEMO' AND T2.codEmployee = 1"),
             QString("2|6|4"));
}

// Supplies main() with the application object that the client's windows need.
QTEST_MAIN(tst_PersonnelClient)
#include "tst_personnelclient.moc"
