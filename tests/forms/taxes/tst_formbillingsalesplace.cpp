/*
 * Tests how authorizations are assigned to sales places, mostly by saving assignments and reading
 * the table back. choose() fills the form and waits until the authorization is valid, accept()
 * saves, and activeAssignments() gives the active rows as place|authorization|bill. The functions
 * share one database and build on each other: place 1 starts with 1|1|1, changes to 1|2|1, gains
 * 1|3|0 and returns to 1|1|1. The last function deletes every assignment, so it has to stay last.
 */
#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "NKComponentBase.h"
#include "NKTaxesFormTest.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QtTest>


namespace {

const QString LongKey = QStringLiteral("9rCB7Sv4X29d)5k7N%3ab89p-3(5[A");

// The answer when there is nothing to give: ten empty strings, as many entries as a full answer
// has, so that a reader can still go by position. The vector is filled with null strings, which
// compare equal to empty ones.
QStringList noData()
{
    return QStringList(QVector<QString>(10).toList());
}

} // namespace

// The assignments of authorizations to sales places against the stand-in
// server over real TCP: the authorization data the sales invoice reads, the
// reference group of a chosen authorization, the single active assignment
// per place and kind kept in one save, and a picture of the form.
class tst_FormBillingSalesPlace : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void authorizationData_data();
    void authorizationData();
    void chosenAuthorizationIsShown();
    void unknownAuthorizationIsNotFound();
    void activeAssignmentIsNotEdited();
    void newActiveAssignmentReplacesTheOld();
    void inactiveAssignmentChangesNothingElse();
    void editedAssignmentSwitchedOn();
    void annulmentNeedsAnOpenMonth();
    void picture();
    void firstAssignmentOfAnEmptyTable();

private:
    void choose(const QString& salesPlace, const QString& authorization, bool active);
    QStringList activeAssignments();
};

void tst_FormBillingSalesPlace::initTestCase()
{
    QString error;
    QVERIFY2(openForm("FormBillingSalesPlace", &error), qPrintable(error));
    QVERIFY(_session->open(_session->form("FormAuthorizationControl")));
}

void tst_FormBillingSalesPlace::cleanupTestCase()
{
    closeSession();
}

void tst_FormBillingSalesPlace::init()
{
    QVERIFY(_form);
    startNewRecord();
}

// Fills in an assignment without saving it. The validation ends some time after
// prepareForeignValidation(), so QTRY_COMPARE polls the status, for five seconds by default. Only
// a key that proves valid gets through, which is why the test of an unknown authorization sets the
// field itself.
void tst_FormBillingSalesPlace::choose(const QString& salesPlace, const QString& authorization,
                                       bool active)
{
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue(salesPlace);
    auto* chosen = field<DKForeignTextField>("xftAuthorizationControl");
    chosen->setCurrentValue(authorization);
    chosen->prepareForeignValidation();
    QTRY_COMPARE(chosen->status(), int(DKForeignTextField::Valid));
    field<DKBooleanField>("xbfActive")->setChecked(active);
}

QStringList tst_FormBillingSalesPlace::activeAssignments()
{
    // Disabled rows are left out even if they are still marked active. Within a place the bill
    // flag sorts notes (0) before invoices (1), hence expected lists such as "1|3|0", "1|2|1".
    return _session->rows("SELECT codSalesPlace, codAuthorizationControl, fldIsBill FROM "
                          "txsBillingSalesPlace WHERE fldActive = 1 AND sysEnabled = 1 "
                          "ORDER BY codSalesPlace, fldIsBill");
}

void tst_FormBillingSalesPlace::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Asignación de Dosificación"));
    QCOMPARE(_form->dbTable(), QString("txsBillingSalesPlace"));
    QVERIFY(_form->enableDisablePreCommitBlocks(false).isEmpty());
    for (const char* name : {"xfcSalesPlace", "xftAuthorizationControl", "xbfActive"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    // Date, bill flag and next number are there to be read: the first two are disabled, the third
    // is read-only.
    QVERIFY(!field<QWidget>("xdfDate")->isEnabled());
    QVERIFY(!field<QWidget>("xbfIsBill")->isEnabled());
    QVERIFY(field<QLineEdit>("ledNextNumber")->isReadOnly());
    // The request name is case-sensitive; in lower case it gets no answer, not even the ten empty
    // strings.
    QVERIFY(!_form->processRequestExec("authorizationcontroldata", QStringList{"1", "1"}).isValid());
}

void tst_FormBillingSalesPlace::authorizationData_data()
{
    QTest::addColumn<QStringList>("place");
    QTest::addColumn<QStringList>("data");
    // The argument is the sales place and the bill flag, 1 for invoices and 0 for notes. In the
    // answer the authorization number stands second, the end number seventh and the next number,
    // 1503, eighth.
    QTest::newRow("invoices of place 1")
        << QStringList{"1", "1"}
        << QStringList{"1", "29040011007", "1", LongKey, "1", "2007-12-31", "999999999", "1503",
                       "0", "0"};
    QTest::newRow("notes of place 1") << QStringList{"1", "0"} << noData();
    QTest::newRow("annulled assignment") << QStringList{"2", "1"} << noData();
    QTest::newRow("place without assignment") << QStringList{"3", "1"} << noData();
    // The place is taken as a plain value: a text with quotes and OR in it names no place and must
    // not widen the search to the others.
    QTest::newRow("quote in the place") << QStringList{"1' OR '1' = '1", "1"} << noData();
    // An empty argument list gets the full ten entries too, not a shorter answer.
    QTest::newRow("no argument") << QStringList{} << noData();
}

void tst_FormBillingSalesPlace::authorizationData()
{
    QFETCH(QStringList, place);
    QTEST(_form->processRequestExec("AuthorizationControlData", place).toStringList(), "data");
    // The answer carries the key: it is never written out.
    for (const QString& line : _session->host().logTexts())
        QVERIFY(!line.contains(LongKey));
}

void tst_FormBillingSalesPlace::chosenAuthorizationIsShown()
{
    choose("1", "2", false);
    auto* chosen = field<DKForeignTextField>("xftAuthorizationControl");
    QCOMPARE(chosen->labelText(), QString("Servicios - 29040011008"));
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 1);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 5000);
    QCOMPARE(field<QLineEdit>("ledNextNumber")->text(), QString("1"));
    QVERIFY(field<DKBooleanField>("xbfIsBill")->isChecked());
    // A second choice in the same record has to replace all that the first one showed: the bill
    // flag goes from on to off and the end number from 5000 to 800.
    choose("1", "3", false);
    QVERIFY(!field<DKBooleanField>("xbfIsBill")->isChecked());
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 800);
}

void tst_FormBillingSalesPlace::unknownAuthorizationIsNotFound()
{
    // A valid choice comes first, so that the reference group has figures to keep; its end number
    // is 5000.
    choose("1", "2", false);
    auto* chosen = field<DKForeignTextField>("xftAuthorizationControl");
    // Done without choose(), which would fail on a status other than Valid.
    chosen->setCurrentValue("99");
    chosen->prepareForeignValidation();
    QTRY_COMPARE(chosen->status(), int(DKForeignTextField::Invalid));
    QCOMPARE(chosen->labelText(), DKForeignTextField::notFoundText());
    // The reference group keeps what it showed.
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 5000);
}

void tst_FormBillingSalesPlace::activeAssignmentIsNotEdited()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    QVERIFY(field<DKBooleanField>("xbfActive")->isChecked());
    // Assignment 1 is still active at this point. Once another has replaced it, the same record
    // does open for editing, as editedAssignmentSwitchedOn() shows.
    QVERIFY(!_form->editCondition());
    QVERIFY(!field<QWidget>("xfcSalesPlace")->isEnabled());
    QVERIFY(!field<QWidget>("xftAuthorizationControl")->isEnabled());
}

void tst_FormBillingSalesPlace::newActiveAssignmentReplacesTheOld()
{
    // The state the test records give: invoices of place 1 on authorization 1.
    // editedAssignmentSwitchedOn() calls this function only while that row is still active, so the
    // check holds there as well.
    QCOMPARE(activeAssignments(), QStringList{"1|1|1"});
    choose("1", "2", true);
    QVERIFY(_session->accept(_form));
    // One save: the new assignment, the old one switched off, the
    // authorization activated.
    const QStringList saves = _session->takeSentRequests().filter("<RuradaDBInsert");
    // The insert and the update must be found in the same request. Sent apart, a failure between
    // them could leave two active assignments or none.
    QCOMPARE(saves.size(), 1);
    QVERIFY(saves.first().contains("RuradaDBUpdate"));
    QCOMPARE(activeAssignments(), QStringList{"1|2|1"});
    QCOMPARE(_session->rows("SELECT fldActivated FROM txsAuthorizationControl "
                            "WHERE pkyAuthorizationControl = 2"),
             QStringList{"1"});
    // Entry 1 is the authorization number. The records were not reloaded by the test, so the form
    // has to answer from the new assignment right after its save.
    QCOMPARE(_form->processRequestExec("AuthorizationControlData", QStringList{"1", "1"})
                 .toStringList()
                 .value(1),
             QString("29040011008"));

    // Notes of the same place keep the invoices' assignment.
    _form->addSetup();
    // Authorization 3 is one for notes, so the new row has bill flag 0 and does not compete with
    // 1|2|1; both stay active.
    choose("1", "3", true);
    QVERIFY(_session->accept(_form));
    QCOMPARE(activeAssignments(), (QStringList{"1|3|0", "1|2|1"}));
}

void tst_FormBillingSalesPlace::inactiveAssignmentChangesNothingElse()
{
    // Read from the database instead of written out, since the active rows depend on which
    // functions have run before.
    const QStringList before = activeAssignments();
    choose("1", "1", false);
    QVERIFY(_session->accept(_form));
    QCOMPARE(activeAssignments(), before);
    // One row is the assignment of the test records, the other the inactive one just saved: the
    // same place and authorization may be stored more than once.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM txsBillingSalesPlace WHERE codSalesPlace = 1 "
                            "AND codAuthorizationControl = 1"),
             QStringList{"2"});
}

void tst_FormBillingSalesPlace::editedAssignmentSwitchedOn()
{
    // Assignment 1, no longer active, opens for editing with its place and
    // authorization locked; switched on, it is the place's invoices' one again.
    // Replaced first when this case runs alone.
    if (activeAssignments().contains("1|1|1"))
        newActiveAssignmentReplacesTheOld();
    // The call above is an ordinary function call, so a failure in it does not end this function
    // by itself.
    if (QTest::currentTestFailed())
        return;
    // Assignment 1 was switched off by the save of another record, so the records are read again
    // before it is opened.
    QVERIFY(NKTaxesTestSession::reload(_form));
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    QVERIFY(_form->editCondition());
    QVERIFY(!field<QWidget>("xfcSalesPlace")->isEnabled());
    QVERIFY(!field<QWidget>("xftAuthorizationControl")->isEnabled());
    auto* active = field<DKBooleanField>("xbfActive");
    QVERIFY(active->isEnabled());
    active->setChecked(true);
    // The authorization was not typed here, but it still has to be valid before the record is
    // saved.
    QTRY_COMPARE(field<DKForeignTextField>("xftAuthorizationControl")->status(),
                 int(DKForeignTextField::Valid));
    QVERIFY(_session->accept(_form));
    // Switching assignment 1 on has switched the one of authorization 2 off in turn: 1|2|1 is
    // gone, while the notes' 1|3|0 is untouched.
    QCOMPARE(activeAssignments(), (QStringList{"1|3|0", "1|1|1"}));
}

void tst_FormBillingSalesPlace::annulmentNeedsAnOpenMonth()
{
    // Without the fiscal months the month cannot be checked: no annulment.
    QVERIFY(!_form->enableDisableValidation(false, false));
    // init() has emptied the log, so this line was written by the refusal just above.
    QVERIFY(_session->host().logTexts().contains("Fecha no autorizada"));
    // An annulled assignment is not enabled again.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

// A new assignment of the head office to the services' authorization, as
// the user sees it with the authorization's figures.
void tst_FormBillingSalesPlace::picture()
{
    _form->addSetup();
    // The assignment is shown as active but never accepted, so the picture changes nothing in the
    // database.
    choose("1", "2", true);
    _form->resize(540, 420);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormBillingSalesPlace.png")));
    QCOMPARE(field<DKForeignComboField>("xfcSalesPlace")->currentText(), QString("Casa Matriz"));
    QCOMPARE(field<DKForeignTextField>("xftAuthorizationControl")->labelText(), QString("Servicios - 29040011008"));
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 1);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 5000);
    QCOMPARE(field<QLineEdit>("ledNextNumber")->text(), QString("1"));
    QVERIFY(field<DKBooleanField>("xbfIsBill")->isChecked());
    QVERIFY(field<DKBooleanField>("xbfActive")->isChecked());
}

void tst_FormBillingSalesPlace::firstAssignmentOfAnEmptyTable()
{
    // rows() serves here to run a statement that gives no rows. It changes the server's table
    // only, and the reload that follows makes the form see it empty.
    _session->rows("DELETE FROM txsBillingSalesPlace");
    QVERIFY(NKTaxesTestSession::reload(_form));
    _form->addSetup();
    // Forgets what the reload and the new record have sent, so that only the requests from here on
    // are searched.
    _session->clearRecords();
    choose("3", "3", true);
    QVERIFY(_session->accept(_form));
    const QStringList saves = _session->takeSentRequests().filter("RuradaDBUpdate");
    QCOMPARE(saves.size(), 1);
    // With no earlier assignment in the table, the update's condition is bounded by key 0. The
    // less-than sign is looked for in its escaped form because the request is XML. The new row
    // itself must not be switched off by that update, which the last check confirms with 3|3|0.
    QVERIFY2(saves.first().contains("pkyBillingSalesPlace &lt;= 0"), qPrintable(saves.first()));
    QCOMPARE(activeAssignments(), QStringList{"3|3|0"});
}

QTEST_MAIN(tst_FormBillingSalesPlace)
#include "tst_formbillingsalesplace.moc"
