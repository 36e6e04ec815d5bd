/*
 * Runs one movement form through hirings, changes, dismissals and their annulments, checking the
 * requests it sends, the messages it logs and the rows the server holds afterwards. Most cases key
 * a movement with start(), let the session accept it, pick the request out with lastSave() and
 * read the outcome back with SQL; annul() then takes the movement back. The session, the message
 * box helper and the form are shared, so rows saved by one case are still there for the next. Qt
 * Test runs the slots in the order they are declared, and the last one swaps the session for one
 * without the person form.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKPersonnelTestSession.h"
#include "NKTestButtons.h"
#include "NKTestDocument.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// Upper limit for each polled wait, in milliseconds. The waits end as soon as their condition
// holds, so a large value costs time only when something fails.
constexpr int waitMs = 10000;
// Used both to recognise a save among the sent requests and as the expected first table of that
// save.
const QString movementTable = QStringLiteral("hrsEmployeeMovement");

// A movement as the user keys it.
struct Movement
{
    // The cases fill this struct by position, so the order of the fields must not change. The kind
    // is the key of the list entry: 1 for a hiring, 2 for a dismissal, 3 for a change.
    QString kind;
    QString person;
    QDate date;
    // Left empty, the job, the branch and the salary are not keyed, and the form keeps what it has
    // already put there.
    QString job;
    QString branch;
    QString salary;
    // Unlike the three before, this and the VAT are written even when empty, which clears the
    // field.
    QString vacation;
    QString vat;
    QString number;
};

} // namespace

// The employee movements against the stand-in server over real TCP: a
// hiring, a change and a dismissal each saved in one request with the
// update of their person, which lands in the person's record; their
// annulment restoring the person; the refusals before saving and before
// annulling; a save the server refuses accepted again; and what the form
// answers the forms that ask it.
class tst_FormEmployeeMovement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each case and before each data row.
    void init();
    void cleanupTestCase();

    void answers();
    void previousSalaryQuery_data();
    void previousSalaryQuery();
    void laterMovements_data();
    void laterMovements();
    void laterMovementsAskNothingWithoutPersons();
    void movementsOfAReimbursementSheet();
    void kindShowsItsFields();
    void personGivesTheCurrentData();
    void salaryMustBeAboveZero_data();
    void salaryMustBeAboveZero();

    void hiringUpdatesThePerson();
    void changeUpdatesThePerson();
    void dismissalUpdatesThePerson();
    void refusedMovements_data();
    void refusedMovements();
    void refusedSaveAcceptedAgainLandsOnce();
    void hiringAsTheClerkTypesIt();
    void refusedAnnulments_data();
    void refusedAnnulments();
    void screenshot();
    // Has to stay the last case, because it replaces the session and the form that the others
    // share.
    void withoutThePersonFormNothingIsWritten();

private:
    // Finds a widget of the form by its object name. findChild() gives null for an unknown name or
    // a wrong widget type, and the callers use the result unchecked, so a renamed field ends the
    // run with a crash instead of a failed check.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _movement->findChild<Widget*>(QString::fromLatin1(name));
    }
    // True means that the search has ended, not that the key exists.
    bool lookUp(const char* name, const QString& key);
    bool chooseKind(const QString& kind);
    bool start(const Movement& movement);
    QString lastMovementOf(const QString& person) const;
    // The columns are a piece of SQL, so a case can join several into one text.
    QString person(const QString& key, const QString& columns) const;
    QString lastSave();
    // True means that the annul button was pressed; whether the annulment went through has to be
    // checked afterwards.
    bool annul(const QString& key);

    std::unique_ptr<NKPersonnelTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // Comes from the session's open(), so it must be fetched again whenever the session is
    // replaced.
    NKComponentBase* _movement = nullptr;
};

// A failure here makes Qt Test skip the cases, so they can rely on the session, the form and the
// boxes being there. The session has to be started before any form is opened.
void tst_FormEmployeeMovement::initTestCase()
{
    _session = std::make_unique<NKPersonnelTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson"})
        QVERIFY2(_session->open(name), name);
    _movement = _session->open("FormEmployeeMovement");
    QVERIFY(_movement);
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

// Drops what earlier cases logged and sent. laterMovements() compares the whole list of warnings,
// so a text left over from the previous row would make it fail. The rows in the server's tables
// are not restored here.
void tst_FormEmployeeMovement::init()
{
    _session->clearRecords();
}

// Releases in the reverse order of creation, the message boxes before the session.
void tst_FormEmployeeMovement::cleanupTestCase()
{
    _boxes.reset();
    _session.reset();
}

// Keys a foreign key and has the form look it up. The reply arrives over TCP, so the wait must
// keep the event loop running, which qWaitFor() does. A key that is not found also ends the
// search: for person 999 this returns true and the field's status is Invalid.
bool tst_FormEmployeeMovement::lookUp(const char* name, const QString& key)
{
    auto* keyField = field<DKForeignTextField>(name);
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() != DKForeignTextField::Searching; }, waitMs);
}

// Picks a kind by its key and reads it back, so a key missing from the list gives false instead of
// leaving another kind chosen unnoticed.
bool tst_FormEmployeeMovement::chooseKind(const QString& kind)
{
    // The kinds are listed once their form's records came.
    auto* kinds = field<DKForeignComboField>("xfcType");
    // Three entries are needed, one for each kind the cases use. Choosing before they have arrived
    // would find nothing to select.
    if (!QTest::qWaitFor([kinds] { return kinds->count() >= 3; }, waitMs))
        return false;
    kinds->setCurrentValue(kind);
    return kinds->currentValue() == kind;
}

// Opens a new record and keys the movement without accepting it. The order matters, because
// choosing a kind and finding a person both make the form fill in fields by itself; the movement's
// own values have to come after them.
bool tst_FormEmployeeMovement::start(const Movement& movement)
{
    // invokeMethod() tells only that the slot was called, so the action is checked too: a form
    // that did not enter adding mode would be keyed for nothing.
    if (!QMetaObject::invokeMethod(_movement, "functionAddRecord")
        || _movement->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    if (!chooseKind(movement.kind))
        return false;
    field<DKDateField>("xdfDate")->setDate(movement.date);
    field<QLineEdit>("xrfDocumentNumber")->setText(movement.number);
    // The person's look-up puts the current branch, job and salary in the form. For person 23 that
    // is branch 2, job 2 and 3000, which a change to branch 1, job 3 and 3300 then overwrites
    // below. Keyed earlier, those values would be lost.
    if (!lookUp("xftContext", "1") || !lookUp("xftPerson", movement.person))
        return false;

    // Skipping empty values lets a dismissal, whose job, branch and salary are disabled, keep what
    // the person's look-up gave.
    if (!movement.job.isEmpty() && !lookUp("xftJob", movement.job))
        return false;
    if (!movement.branch.isEmpty() && !lookUp("xftBranch", movement.branch))
        return false;
    if (!movement.salary.isEmpty())
        field<QLineEdit>("xrfBasicSalary")->setText(movement.salary);
    // setText() places the text directly, without key events; hiringAsTheClerkTypesIt() covers
    // real typing.
    field<QLineEdit>("xrfAccumulatedVacation")->setText(movement.vacation);
    field<QLineEdit>("xrfAccumulatedVAT")->setText(movement.vat);
    return true;
}

// The highest key is taken as the newest movement, which holds while keys grow with each insert.
// Annulled movements count too, since sysEnabled is not looked at.
QString tst_FormEmployeeMovement::lastMovementOf(const QString& person) const
{
    return _session->value(QString("SELECT MAX(pkyEmployeeMovement) FROM hrsEmployeeMovement WHERE codPerson = %1")
                               .arg(person));
}

// Callers join columns with ||, where a single NULL makes the whole text NULL, and wrap amounts in
// printf('%g') so that 3300.0 reads as 3300.
QString tst_FormEmployeeMovement::person(const QString& key, const QString& columns) const
{
    return _session->value(QString("SELECT %1 FROM agnPerson WHERE pkyPerson = %2").arg(columns, key));
}

// Takes the requests sent so far and searches them from the newest back. Look-ups travel the same
// way, so a request counts only if it names the movement table and has an insert section. Since
// the requests are taken out, callers keep the result instead of asking twice. Without a match the
// text is empty and the comparisons that follow fail.
QString tst_FormEmployeeMovement::lastSave()
{
    const QStringList sent = _session->takeSentRequests();
    for (int index = sent.size() - 1; index >= 0; --index) {
        if (NKTestDocument::elementTexts(sent.at(index), "Table").contains(movementTable)
            && NKTestDocument::sections(sent.at(index)).contains("RuradaDBInsert"))
            return sent.at(index);
    }
    return QString();
}

// Shows the movement, waits for its person and presses the annul button with the confirmation
// already prepared.
bool tst_FormEmployeeMovement::annul(const QString& key)
{
    if (!NKFormTestSession::edit(_movement, key))
        return false;
    // The person's look-up of the movement shown gives its state.
    auto* personField = field<DKForeignTextField>("xftPerson");
    if (!QTest::qWaitFor([personField] { return personField->status() == DKForeignTextField::Valid; }, waitMs))
        return false;
    // Clears what loading the record logged and sent, so that the caller sees the messages and
    // requests of the annulment alone.
    _session->clearRecords();
    // The answer has to be set before the button is pressed, so that it is ready when the question
    // appears.
    _boxes->answer(QMessageBox::Ok);
    return NKTestButtons::pressAnnul(_movement);
}

// ---- What the form answers ------------------------------------------------------------------

void tst_FormEmployeeMovement::answers()
{
    QCOMPARE(_movement->processRequestExec("FLDKey", {}).toString(), QString("pkyEmployeeMovement"));
    QCOMPARE(_movement->processRequestExec("FLDDocumentNumber", {}).toString(), QString("fldDocumentNumber"));
    // Keyed but never accepted: the two requests below are answered from what is on screen, not
    // from a stored row.
    QVERIFY(start({"3", "23", QDate(2024, 3, 20), "3", "1", "3300", "", "", "TRF-23"}));
    QCOMPARE(_movement->processRequestExec("CurrentDate", {}).toString(), QString("2024-03-20"));
    QCOMPARE(_movement->processRequestExec("CurrentMovementType", {}).toString(), QString("3"));
    _movement->processRequestExec("SetAutomaticBrowse", false);
    QVERIFY(!_movement->automaticBrowse());
    // Activating the form switches the automatic browse on again after a caller has switched it
    // off.
    _movement->activateInit();
    QVERIFY(_movement->automaticBrowse());
    // An unknown request gives an invalid QVariant, which a caller can tell apart from an empty
    // answer.
    QVERIFY(!_movement->processRequestExec("NoSuchRequest", {}).isValid());
}

void tst_FormEmployeeMovement::previousSalaryQuery_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("query");
    // The key goes unquoted at the end of this text, which is why anything but a number gives no
    // query at all, while an empty key leaves the text open after the equals sign.
    const QString text = "SELECT fldPreviousSalary FROM hrsEmployeeMovement WHERE pkyEmployeeMovement = ";
    QTest::newRow("a movement") << "12" << text + "12";
    QTest::newRow("no movement still ends with the sign") << "" << text;
    QTest::newRow("SQL instead of a key answers nothing") << "12 OR 1=1" << QString();
    QTest::newRow("a local id answers nothing") << "LID - hrsEmployeeMovement - 0" << QString();
}

void tst_FormEmployeeMovement::previousSalaryQuery()
{
    QFETCH(QString, key);
    // QTEST compares with the value of the named column in the current data row.
    QTEST(_movement->processRequestExec("QRYPreviousSalary", key).toString(), "query");
}

void tst_FormEmployeeMovement::laterMovements_data()
{
    // The list holds a flag, the date and then any number of persons. The flag is 1 when a
    // movement is being annulled and 0 when a new one is being entered.
    QTest::addColumn<QVariantList>("argument");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("warning");
    const QString later = "Ya existen movimientos de la persona con código '%1' generados en fecha posterior, "
                          "debe anular primero dichos movimientos";
    // Hugo (28) changed branch on 3 June 2024.
    QTest::newRow("the same day does not block an annulment") << QVariantList{"1", "2024-06-03", "28"} << true
                                                              << QString();
    QTest::newRow("the same day blocks a new movement") << QVariantList{"0", "2024-06-03", "28"} << false
                                                        << later.arg("28");
    QTest::newRow("after the last movement") << QVariantList{"0", "2024-06-04", "28"} << true << QString();
    // Both persons have movements after this date, yet a single warning is expected.
    QTest::newRow("the first person with later ones is named")
        << QVariantList{"0", "2019-01-01", "21", "28"} << false << later.arg("21");
    QTest::newRow("an annulled or foreign person has none") << QVariantList{"0", "2024-01-01", "25"} << true
                                                            << QString();
    // The answer is false, as for a person with later movements, but the warning says that the
    // check could not be made.
    QTest::newRow("a key that is no number is refused")
        << QVariantList{"0", "2024-01-01", "28) OR (1=1"} << false
        << "No es posible verificar los movimientos de la persona con código '28) OR (1=1' en la fecha '2024-01-01'";
}

void tst_FormEmployeeMovement::laterMovements()
{
    QFETCH(QVariantList, argument);
    QFETCH(QString, warning);
    QTEST(_movement->processRequestExec("DateValidation", argument).toBool(), "none");
    const QStringList warnings = _session->logTexts(NKComponentBase::WarningMessage);
    // The list is compared whole, so an extra warning fails the row as much as a missing one.
    if (warning.isEmpty())
        QVERIFY(warnings.isEmpty());
    else
        QCOMPARE(warnings, QStringList{warning});
    const QString query = _session->takeLastSelect();
    // The request is XML, so the greater-than sign appears escaped. The comparison has to be
    // strict for an annulment: with the day itself included, a movement of 3 June would block its
    // own annulment.
    if (argument.value(0).toString() == "1")
        QVERIFY2(query.contains("fldDate &gt; '2024-06-03'"), qPrintable(query));
}

void tst_FormEmployeeMovement::laterMovementsAskNothingWithoutPersons()
{
    // Throws away any earlier query, so that an empty text afterwards proves that none was sent.
    _session->takeLastSelect();
    QVERIFY(_movement->processRequestExec("DateValidation", QVariantList{"0", "2024-06-03"}).toBool());
    QCOMPARE(_session->takeLastSelect(), QString());
}

void tst_FormEmployeeMovement::movementsOfAReimbursementSheet()
{
    // Sheet 12 raised Ana's salary from 3800.
    QVariantMap expected{{"21", "3800.00|1|1"}};
    // The answer is keyed by person, here person 21 alone.
    QCOMPARE(_movement->processRequestExec("MovementData", "12").toMap(), expected);
    QVERIFY(_movement->processRequestExec("MovementData", "13").toMap().isEmpty());
    _session->takeLastSelect();
    // A blank sheet number is settled without asking the server, which the empty last query
    // confirms.
    QVERIFY(_movement->processRequestExec("MovementData", "  ").toMap().isEmpty());
    QCOMPARE(_session->takeLastSelect(), QString());
    // A key with a quote stays inside its literal.
    QVERIFY(_movement->processRequestExec("MovementData", "12' OR '1'='1").toMap().isEmpty());
    // An empty map could also come from a query that failed, so the log must show no fault either.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
}

// ---- Keying a movement -------------------------------------------------------------------------

void tst_FormEmployeeMovement::kindShowsItsFields()
{
    // Goes through the kinds on a single new record, so each switch must also undo what the kind
    // before it showed or disabled.
    QVERIFY(QMetaObject::invokeMethod(_movement, "functionAddRecord"));
    QVERIFY(chooseKind("1"));
    auto* kind = field<DKForeignComboField>("xfcType");
    // A hiring starts at the minimum wage and takes the accumulated amounts.
    QCOMPARE(NKDecimalText::canonical(field<QLineEdit>("xrfBasicSalary")->text(), 2), QString("2362"));
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also depend
    // on the form being on screen.
    for (const char* name : {"xrfAccumulatedVacation", "xrfAccumulatedVAT", "lblAccumulatedVacation", "lblAccumulatedVAT"})
        QVERIFY2(!field<QWidget>(name)->isHidden(), name);
    QVERIFY(field<QWidget>("xftJob")->isEnabled());
    kind->setCurrentValue("2");
    for (const char* name : {"xrfAccumulatedVacation", "xrfAccumulatedVAT", "lblAccumulatedVacation", "lblAccumulatedVAT"})
        QVERIFY2(field<QWidget>(name)->isHidden(), name);
    // On a dismissal these fields can be seen but not changed.
    for (const char* name : {"xftJob", "xftBranch", "xrfBasicSalary"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    kind->setCurrentValue("3");
    QVERIFY(field<QWidget>("xrfAccumulatedVAT")->isHidden());
    QVERIFY(field<QWidget>("xftBranch")->isEnabled());
    // The previous values stay out of sight while a change is keyed, though they are stored with
    // it, as changeUpdatesThePerson() checks.
    for (const char* name : {"xftPreviousBranch", "xftPreviousJob", "xrfPreviousSalary"})
        QVERIFY2(field<QWidget>(name)->isHidden(), name);
}

void tst_FormEmployeeMovement::personGivesTheCurrentData()
{
    QVERIFY(QMetaObject::invokeMethod(_movement, "functionAddRecord"));
    QVERIFY(chooseKind("3"));
    // No branch, job or salary has been keyed here, so the values compared below can come only
    // from the person's record.
    QVERIFY(lookUp("xftPerson", "23"));
    QCOMPARE(field<DKForeignTextField>("xftPerson")->labelText(), QString::fromUtf8("Suárez, Paz Carla"));
    QCOMPARE(field<DKForeignTextField>("xftBranch")->currentValue(), QString("2"));
    QCOMPARE(field<DKForeignTextField>("xftJob")->currentValue(), QString("2"));
    // canonical() leaves out the trailing decimals, so the check does not depend on how the field
    // formats the amount.
    QCOMPARE(NKDecimalText::canonical(field<QLineEdit>("xrfBasicSalary")->text(), 2), QString("3000"));
    // Switching the kind keeps showing the person's data.
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    QCOMPARE(field<DKForeignTextField>("xftBranch")->currentValue(), QString("2"));
    // The person was looked up whole.
    QVERIFY(!_session->takeSentRequests().filter("<Role>Complete</Role>").filter("agnPerson").isEmpty());
    // A person that does not exist is not found and gives nothing.
    QVERIFY(lookUp("xftPerson", "999"));
    // The cast gives QCOMPARE the same type on both sides.
    QCOMPARE(field<DKForeignTextField>("xftPerson")->status(), int(DKForeignTextField::Invalid));
    // The branch of person 23 must not stay behind, or a movement could carry the data of somebody
    // else.
    QCOMPARE(field<DKForeignTextField>("xftBranch")->currentValue(), QString());
}

void tst_FormEmployeeMovement::salaryMustBeAboveZero_data()
{
    QTest::addColumn<QString>("salary");
    QTest::addColumn<bool>("valid");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("blank") << "   " << false;
    // The smallest amount above zero with two decimals marks the lower edge of the valid range.
    QTest::newRow("a cent") << "0.01" << true;
}

void tst_FormEmployeeMovement::salaryMustBeAboveZero()
{
    QFETCH(QString, salary);
    QVERIFY(QMetaObject::invokeMethod(_movement, "functionAddRecord"));
    // The kind goes first, because choosing a hiring writes the minimum wage into the salary and
    // would replace the amount under test.
    QVERIFY(chooseKind("1"));
    auto* salaryField = field<DKRegularField>("xrfBasicSalary");
    salaryField->setText(salary);
    QTEST(salaryField->status(), "valid");
}

// ---- Saving --------------------------------------------------------------------------------------

void tst_FormEmployeeMovement::hiringUpdatesThePerson()
{
    // Elena (25) is hired in February, a month already closed: a hiring may.
    QVERIFY(start({"1", "25", QDate(2024, 2, 15), "2", "1", "3000.50", "12", "350", "ALT-25"}));
    QVERIFY(_session->accept(_movement));
    // Kept in a variable, because the checks below read several parts of the same request.
    const QString save = lastSave();
    // The movement, then its person's update, in the one request.
    QCOMPARE(NKTestDocument::sections(save), (QStringList{"RuradaDBInsert", "RuradaDBUpdate"}));
    QCOMPARE(NKTestDocument::elementTexts(save, "Table"), (QStringList{movementTable, "agnPerson"}));
    // Index 1 is the second statement, the update of the person; index 0 belongs to the insert of
    // the movement.
    QCOMPARE(NKTestDocument::elementTexts(save, "Fields").value(1),
             QString("pkyPerson,fldIsEmployee,fldActive,codJob,codBranch,fldBasicSalary,fldHiringDate,"
                     "codDocumentNumber,fldAccumulatedVacation,fldAccumulatedVAT"));
    // An insert has no condition, so the update's is the first one in the request.
    QCOMPARE(NKTestDocument::elementTexts(save, "Where").value(0), QString("pkyPerson = '25'"));
    // The movement has no key yet when the request is built, so the person's document number
    // carries the local id. The server replaces it with the new key, as the person's record shows
    // below. The salary keyed as 3000.50 travels as 3000.5.
    QCOMPARE(NKTestDocument::elementTexts(save, "Values").value(1),
             QString("25|1|1|2|1|'3000.5'|'2024-02-15'|LID - hrsEmployeeMovement - 0|12|350"));
    const QString movement = lastMovementOf("25");
    QVERIFY(!movement.isEmpty());
    QCOMPARE(person("25", "fldIsEmployee || '|' || fldActive || '|' || codJob || '|' || codBranch || '|' || "
                          "printf('%g', fldBasicSalary) || '|' || fldHiringDate || '|' || codDocumentNumber || '|' || "
                          "printf('%g', fldAccumulatedVacation) || '|' || printf('%g', fldAccumulatedVAT)"),
             QString("1|1|2|1|3000.5|2024-02-15|%1|12|350").arg(movement));

    // Annulled, the person is no employee and the amounts leave.
    QVERIFY(annul(movement));
    // The press returns before the server has answered, so the row is polled until its sysEnabled
    // turns 0.
    QTRY_COMPARE_WITH_TIMEOUT(_session->value(QString("SELECT sysEnabled FROM hrsEmployeeMovement WHERE "
                                                      "pkyEmployeeMovement = %1").arg(movement)),
                              QString("0"), waitMs);
    QCOMPARE(person("25", "fldIsEmployee || '|' || fldActive || '|' || printf('%g', fldAccumulatedVacation) || '|' || "
                          "printf('%g', fldAccumulatedVAT)"),
             QString("0|0|0|0"));
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    // The amounts are subtracted from what is stored, not set to a fixed value: 12 - 12 and 350 -
    // 350 give the zeros seen above. Anything added to the balances in between would therefore
    // remain.
    QCOMPARE(NKTestDocument::elementTexts(annulment, "Values").filter("fldAccumulated"),
             QStringList{"25|0|0|fldAccumulatedVacation - '12'|fldAccumulatedVAT - '350'"});
}

void tst_FormEmployeeMovement::changeUpdatesThePerson()
{
    // Carla (23) moves from the northern branch to the head office.
    QVERIFY(start({"3", "23", QDate(2024, 3, 20), "3", "1", "3300", "", "", "TRF-23"}));
    QVERIFY(_session->accept(_movement));
    const QString save = lastSave();
    QCOMPARE(NKTestDocument::elementTexts(save, "Table"), (QStringList{movementTable, "agnPerson"}));
    // A change sends four values: the person, the job, the branch and the salary. The balances and
    // the hiring date stay out of it, so they cannot be overwritten.
    QCOMPARE(NKTestDocument::elementTexts(save, "Values").value(1), QString("23|3|1|'3300'"));
    const QString movement = lastMovementOf("23");
    // The movement keeps what the person had before it.
    QCOMPARE(_session->value(QString("SELECT codBranch || '|' || codPreviousBranch || '|' || codJob || '|' || "
                                     "codPreviousJob || '|' || printf('%g', fldPreviousSalary) FROM hrsEmployeeMovement "
                                     "WHERE pkyEmployeeMovement = %1").arg(movement)),
             QString("1|2|3|2|3000"));
    QCOMPARE(person("23", "codJob || '|' || codBranch || '|' || printf('%g', fldBasicSalary)"), QString("3|1|3300"));

    // The previous values stored in the movement are what the person returns to: job 2, branch 2
    // and 3000.
    QVERIFY(annul(movement));
    QTRY_COMPARE_WITH_TIMEOUT(person("23", "codJob || '|' || codBranch || '|' || printf('%g', fldBasicSalary)"),
                              QString("2|2|3000"), waitMs);
}

void tst_FormEmployeeMovement::dismissalUpdatesThePerson()
{
    // Job, branch and salary are left empty, so start() does not touch them.
    QVERIFY(start({"2", "26", QDate(2024, 3, 25), "", "", "", "", "", "BAJ-26"}));
    QVERIFY(_session->accept(_movement));
    // Only the active flag changes. The person stays marked as an employee, which is why the
    // record reads 1|0 and not 0|0.
    QCOMPARE(NKTestDocument::elementTexts(lastSave(), "Values").value(1), QString("26|0"));
    QCOMPARE(person("26", "fldIsEmployee || '|' || fldActive"), QString("1|0"));
    const QString movement = lastMovementOf("26");

    QVERIFY(annul(movement));
    QTRY_COMPARE_WITH_TIMEOUT(person("26", "fldIsEmployee || '|' || fldActive"), QString("1|1"), waitMs);
}

void tst_FormEmployeeMovement::refusedMovements_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("warning");
    // Each row breaks a different rule: the state the kind requires of the person, the order of
    // the dates or the open month.
    QTest::newRow("hiring an active person") << "1" << "21" << QDate(2024, 3, 5)
                                             << "La persona selecciona ya está activa, no es posible darle de alta "
                                                "nuevamente.";
    QTest::newRow("dismissing an inactive person") << "2" << "27" << QDate(2024, 3, 5)
                                                   << "La persona selecciona no se encuentra activa, no es posible "
                                                      "darle de baja.";
    QTest::newRow("changing an inactive person") << "3" << "27" << QDate(2024, 3, 5)
                                                 << "La persona selecciona no se encuentra activa, no es posible "
                                                    "realizar transferencia.";
    // The change of 3 June 2024 comes after this date, so the new movement would fall behind it.
    QTest::newRow("a later movement exists") << "3" << "28" << QDate(2024, 3, 15)
                                             << "Ya existen movimientos de la persona con código '28' generados en "
                                                "fecha posterior, debe anular primero dichos movimientos";
    // February is refused for a change, while hiringUpdatesThePerson() saves a hiring in that same
    // month.
    QTest::newRow("a closed month") << "3" << "21" << QDate(2024, 2, 10) << "Fecha no autorizada";
}

void tst_FormEmployeeMovement::refusedMovements()
{
    QFETCH(QString, kind);
    QFETCH(QString, person);
    QFETCH(QDate, date);
    QFETCH(QString, warning);
    // Compared again after the refusal: an unchanged highest key shows that no row was added.
    const QString before = lastMovementOf(person);
    QVERIFY(start({kind, person, date, "1", "1", "2600", "", "", "RECHAZO"}));
    // The form's own checks make accept() return false, unlike a refusal by the server.
    QVERIFY(!_session->accept(_movement));
    // On failure the warnings and errors are printed together, which shows which other rule
    // stopped the movement.
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(warning),
             qPrintable((_session->logTexts(NKComponentBase::WarningMessage)
                         + _session->logTexts(NKComponentBase::ErrorMessage)).join('\n')));
    QCOMPARE(lastMovementOf(person), before);
    // The movement stays on screen for correction.
    QCOMPARE(_movement->componentCurrentAction(), int(NKComponentBase::Adding));
}

// A trigger makes the server reject the insert. The update of the person goes in the same request,
// so the case also checks that one does not land without the other: the person must keep job 1,
// branch 1 and 4000. Person 21 is left with the new values at the end.
void tst_FormEmployeeMovement::refusedSaveAcceptedAgainLandsOnce()
{
    // The server refuses the movement the first time it is accepted.
    _session->rows("CREATE TRIGGER refuseMovement BEFORE INSERT ON hrsEmployeeMovement "
                   "WHEN NEW.codPerson = 21 BEGIN SELECT RAISE(ABORT, 'Movimiento rechazado'); END");
    QVERIFY(start({"3", "21", QDate(2024, 4, 2), "2", "2", "4200", "", "", "TRF-21"}));
    const QString before = lastMovementOf("21");
    // True although nothing is stored: the form's checks passed, and the refusal comes from the
    // server.
    QVERIFY(_session->accept(_movement));
    QCOMPARE(lastMovementOf("21"), before);
    QCOMPARE(person("21", "codJob || '|' || codBranch || '|' || printf('%g', fldBasicSalary)"), QString("1|1|4000"));
    // The user sees why, and accepts again once the server takes it.
    QVERIFY(!_session->logTexts(NKComponentBase::ErrorMessage).filter("Movimiento rechazado").isEmpty()
            || !_session->logTexts(NKComponentBase::FaultMessage).filter("Movimiento rechazado").isEmpty()
            || !_session->logTexts(NKComponentBase::WarningMessage).filter("Movimiento rechazado").isEmpty());
    // From here the second attempt can succeed. Nothing is keyed again, so the form must have kept
    // the whole movement after the refusal.
    _session->rows("DROP TRIGGER refuseMovement");
    // Removes the refused save, so that lastSave() can find only the second one.
    _session->takeSentRequests();
    QVERIFY(_session->accept(_movement));
    const QString save = lastSave();
    QCOMPARE(NKTestDocument::sections(save), (QStringList{"RuradaDBInsert", "RuradaDBUpdate"}));
    // Exactly one row carries this document number, so the first attempt left nothing behind.
    QCOMPARE(_session->value("SELECT COUNT(*) FROM hrsEmployeeMovement WHERE codPerson = 21 AND "
                             "fldDocumentNumber = 'TRF-21'"),
             QString("1"));
    QCOMPARE(person("21", "codJob || '|' || codBranch || '|' || printf('%g', fldBasicSalary)"), QString("2|2|4200"));
}

// A hiring typed key by key: a salary with a decimal comma is the salary
// stored; a negative accumulated vacation is refused, naming the field, and
// the vacation put right, the same Accept hires the person once.
void tst_FormEmployeeMovement::hiringAsTheClerkTypesIt()
{
    // Person 27 may have movements already, so the new one is recognised by a highest key that
    // differs from this.
    const QString before = lastMovementOf("27");
    // The salary and the vacation are left empty here and typed below.
    QVERIFY(start({"1", "27", QDate(2024, 3, 12), "2", "1", "", "", "0", "ALT-27"}));
    // keyClicks() sends one key event per character, so the text passes through whatever the field
    // does with typed input, which setText() would bypass. Clearing first keeps the new text from
    // being added to the old.
    const auto type = [this](const char* name, const QString& keys) {
        auto* edit = field<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, keys);
    };
    type("xrfBasicSalary", "2500,5");
    type("xrfAccumulatedVacation", "-3");
    QVERIFY(!_session->accept(_movement));
    const QString refusal = "No se grabó 'Movimiento de Empleado': el campo 'Vacaciones Acumuladas' admite números "
                            "desde 0, y tiene '-3'. Corríjalo y vuelva a aceptar.";
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal),
             qPrintable(_session->logTexts(NKComponentBase::ErrorMessage).join('\n')));
    QCOMPARE(lastMovementOf("27"), before);

    // Only the refused field is typed again; the salary of 2500,5 must have survived the refusal
    // to be stored as 2500.5.
    type("xrfAccumulatedVacation", "4,5");
    QVERIFY(_session->accept(_movement));
    const QString movement = lastMovementOf("27");
    QVERIFY(movement != before);
    QCOMPARE(person("27", "fldIsEmployee || '|' || fldActive || '|' || printf('%g', fldBasicSalary) || '|' || "
                          "printf('%g', fldAccumulatedVacation)"),
             QString("1|1|2500.5|4.5"));
    // The person is left as the other cases expect him.
    QVERIFY(annul(movement));
    QTRY_COMPARE_WITH_TIMEOUT(person("27", "fldActive"), QString("0"), waitMs);
}

// The first column is the key of a movement among the test records, not of a person.
void tst_FormEmployeeMovement::refusedAnnulments_data()
{
    QTest::addColumn<QString>("movement");
    QTest::addColumn<QString>("warning");
    QTest::newRow("generated by a reimbursement")
        << "10"
        << "El movimiento de empleado fue generado por otro componente. Debe realizar la operación en el "
           "componente origen.";
    QTest::newRow("a later movement of the person")
        << "8"
        << "Ya existen movimientos de la persona con código '28' generados en fecha posterior, debe anular "
           "primero dichos movimientos";
    // In these last three rows the person's state no longer matches what the movement left: a
    // hiring or a change needs the person still active, a dismissal needs the person still
    // inactive.
    QTest::newRow("the hiring of a person who left")
        << "11" << "La persona selecciona no está activa, no es posible anular el movimiento.";
    QTest::newRow("the dismissal of a person active again")
        << "12" << "La persona selecciona se encuentra activa, no es posible anular el movimiento.";
    QTest::newRow("the change of a person who left")
        << "13" << "La persona selecciona no se encuentra activa, no es posible anular transferencia.";
}

void tst_FormEmployeeMovement::refusedAnnulments()
{
    QFETCH(QString, movement);
    QFETCH(QString, warning);
    // Takes employee flag, active flag and branch of all persons in one text, for example 111 for
    // an active employee of branch 1, so a change to anyone would show.
    const QString people = _session->value("SELECT group_concat(fldIsEmployee || fldActive || codBranch, ',') FROM agnPerson");
    // True even though the annulment is refused, since the button was pressed; the warning is what
    // tells the outcome.
    QVERIFY(annul(movement));
    QTRY_VERIFY_WITH_TIMEOUT(_session->logTexts(NKComponentBase::WarningMessage).contains(warning), waitMs);
    // The annulment must stop before anything is sent, not be turned down by the server.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->value(QString("SELECT sysEnabled FROM hrsEmployeeMovement WHERE pkyEmployeeMovement = %1")
                                 .arg(movement)),
             QString("1"));
    QCOMPARE(_session->value("SELECT group_concat(fldIsEmployee || fldActive || codBranch, ',') FROM agnPerson"), people);
    // Nor is an annulled movement ever enabled again.
    QVERIFY(!_movement->enableDisableValidation(true, false));
}

// Elena Vargas hired as a seller at the head office, as the picture shows
// it: each key with what it names, the kind, the salary and balances.
void tst_FormEmployeeMovement::screenshot()
{
    // The hiring is keyed and shown but not accepted, so this case stores nothing.
    QVERIFY(start({"1", "25", QDate(2024, 5, 2), "2", "1", "3000", "4", "120", "ALT-25B"}));
    // A fixed size keeps the picture's dimensions the same from run to run.
    _movement->resize(680, 320);
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormEmployeeMovement.png")));
    QStringList named;
    for (const char* name : {"xftPerson", "xftBranch", "xftJob", "xftContext"}) {
        const auto* key = field<DKForeignTextField>(name);
        // Checked before the text is read, because only a key that was found has a name to show
        // beside it.
        QCOMPARE(key->status(), int(DKForeignTextField::Valid));
        named << key->currentValue() + " " + key->labelText();
    }
    QCOMPARE(named, (QStringList{"25 Vargas, Cruz Elena", "1 Casa Matriz", "2 Vendedor", "1 General"}));
    QCOMPARE(field<QComboBox>("xfcType")->currentText(), QString("Alta"));
    QStringList figures;
    for (const char* name : {"xrfBasicSalary", "xrfAccumulatedVacation", "xrfAccumulatedVAT", "xrfDocumentNumber"})
        figures << field<QLineEdit>(name)->text();
    // These are the texts as they appear on screen, without canonical(), since the picture shows
    // them that way.
    QCOMPARE(figures, (QStringList{"3000", "4", "120", "ALT-25B"}));
    QCOMPARE(field<DKDateField>("xdfDate")->date(), QDate(2024, 5, 2));
}

// The movement changes its person: where the person form is missing (a user
// without access to it) neither a movement nor its annulment is sent.
void tst_FormEmployeeMovement::withoutThePersonFormNothingIsWritten()
{
    // The old session goes before the new one is made, so the two never exist together. The form
    // pointer is stale from here until open() sets it again.
    _session.reset();
    _session = std::make_unique<NKPersonnelTestSession>(QStringList(), QStringList{"FormPerson"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig"})
        QVERIFY2(_session->open(name), name);
    _movement = _session->open("FormEmployeeMovement");
    QVERIFY(_movement);
    const QString missing = "No se encontró componente 'FormPerson', verifique que tenga los accesos correspondientes";

    // start() can succeed here because a look-up counts as done once its search ends, whatever it
    // found.
    QVERIFY(start({"3", "26", QDate(2024, 3, 25), "3", "1", "3000", "", "", "TRF-26"}));
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(missing),
             qPrintable(_session->logTexts(NKComponentBase::ErrorMessage).join('\n')));
    // The new session starts from the original test records, so the movement that
    // dismissalUpdatesThePerson() added for this person is not among them.
    QCOMPARE(lastMovementOf("26"), QString("5"));

    _session->clearRecords();
    // annul() would wait for the person to be found before pressing. Here the button is pressed
    // without that condition.
    QVERIFY(NKFormTestSession::edit(_movement, "5"));
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_movement));
    // The message is waited for first; only then does the absence of an annulment request mean
    // that the attempt is over.
    QTRY_VERIFY_WITH_TIMEOUT(_session->logTexts(NKComponentBase::ErrorMessage).contains(missing), waitMs);
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->value("SELECT sysEnabled FROM hrsEmployeeMovement WHERE pkyEmployeeMovement = 5"), QString("1"));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FormEmployeeMovement)
#include "tst_formemployeemovement.moc"
