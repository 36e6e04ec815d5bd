/*
 * Works the person form through its own widgets and then compares what the server's database
 * holds. Each test starts from the new record that init() sets up, calls edit() when it needs a
 * stored person, changes fields by name and saves with the session's accept(). The session is
 * started once for the whole run, and Qt Test runs the slots in the order in which the class
 * declares them, so what one test stores can matter to a later one. Persons 7 (Ana) and 9 (Luis)
 * are shared in this way.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKAgendaTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Tabs are looked up by their title, so these texts must match the form's own, letter for letter.
const QStringList employeeTabs = {"Dctos.Fijos AFP - Caja", "Idiomas", "Cursos", "Documentos",
                                  "Dependientes"};
const QString commissionTab = QStringLiteral("Comisiones");
const QString addressTab = QStringLiteral("Direcciones");

} // namespace

// The person form opened as the client opens it, against the stand-in
// server over real TCP: a new person and an edited one saved and read back
// from the server's database, the employee and seller parts switched by
// their check boxes, the commission buttons, and a picture of the form.
class tst_FormPersonEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensWithANewPerson();
    void employeeAndSellerParts();
    void newPersonIsStored_data();
    void newPersonIsStored();
    // Must run before uncheckingEmployeeResetsSalaryAndFunds(), which also edits Luis and leaves
    // him stored with no salary and no longer an employee.
    void editedEmployeeIsStored();
    void uncheckingEmployeeResetsSalaryAndFunds();
    void reloadedRecordsLeaveTheShownRecordAlone();
    void refusedSaveKeepsTheNewAddressForTheNextAccept();
    void commissionButtons();
    void picture();

private:
    // Finds a widget of the form by name; the type asked for must be the one the form gives to
    // that name.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_person, name);
    }
    bool tabEnabled(const QString& title) const;
    // Puts the person of that key in the form, as a click in the search does.
    void edit(const QString& key);

    std::unique_ptr<NKAgendaTestSession> _session;
    // Obtained from the session and not deleted here; valid only while the session lives.
    NKComponentBase* _person = nullptr;
};

// The tests share one session and the form it opened; each starts from a
// new record, as after a save.
void tst_FormPersonEndToEnd::initTestCase()
{
    _session = std::make_unique<NKAgendaTestSession>();
    QString error;
    // A failure here ends the run before any test, and the text from start() tells why.
    QVERIFY2(_session->start(&error), qPrintable(error));
    _person = _session->form("FormPerson");
    QVERIFY(_person);
    // The form has to be activated first; the tests then count on its finished set-up and on its
    // detail tabs.
    _person->activate();
    QVERIFY(_person->initComplete());
    QVERIFY(_person->detailTab());
}

void tst_FormPersonEndToEnd::init()
{
    QVERIFY(_person);
    // Drops whatever the test before left unsaved in the fields and makes the form add again.
    _person->addSetup();
    // Comes after addSetup(), so that what the set-up itself logs or selects is not taken for the
    // work of the test.
    _session->clearRecords();
}

void tst_FormPersonEndToEnd::cleanupTestCase()
{
    // Cleared before the session goes, so that no pointer to its form outlives it.
    _person = nullptr;
    _session.reset();
}

bool tst_FormPersonEndToEnd::tabEnabled(const QString& title) const
{
    return NKAgendaTestSession::tabEnabled(_person, title);
}

void tst_FormPersonEndToEnd::edit(const QString& key)
{
    // A failed check returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY2(NKAgendaTestSession::edit(_person, key), qPrintable("No person " + key));
    // Reading the key back proves that the form shows this person and not the one before.
    QCOMPARE(field<DKPrimaryKey>("xpkPerson_2")->text(), key);
}

void tst_FormPersonEndToEnd::opensWithANewPerson()
{
    QCOMPARE(_person->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_person->windowTitle(), QString("Form"));
    QCOMPARE(_person->componentSetModel()->property("LabelFieldColumnForce").toString(),
             QString("3"));
    QVERIFY(!field<DKBooleanField>("xbfIsEmployee")->isChecked());
    QVERIFY(!field<DKBooleanField>("xbfCanSell")->isChecked());
    QVERIFY(!field<DKBooleanField>("xbfCanSell")->isEnabled());
    QVERIFY(field<QRadioButton>("rbtHour")->isChecked());
    // isHidden() tells whether the widget itself was hidden, whatever page is in front and whether
    // or not the form is on the screen.
    QVERIFY(field<QGroupBox>("gbxMinimumUnit")->isHidden());
    QVERIFY(field<QGroupBox>("gbxCommissions")->isHidden());
    QVERIFY(field<QLabel>("lblSpecialExpenseConcept")->isHidden());
    QVERIFY(field<DKForeignComboField>("xfcSpecialExpenseConcept")->isHidden());
    QCOMPARE(field<QLineEdit>("ledCommission")->text(), QString("0.00"));
    // These are open to employees only, or not to be typed at all; a new person starts with the
    // employee box unchecked.
    for (const char* name : {"xrfBasicSalary", "xdfHiringDate", "xtfJob", "xtfBranch",
                                "xtfEmployeeMovement", "xbfActive", "xtfBirthCity",
                                "xdfBirthDate", "xifRetirementAge", "xfcEmployeeType"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    for (const QString& tab : employeeTabs + QStringList{commissionTab})
        QVERIFY2(!tabEnabled(tab), qPrintable(tab));
    QCOMPARE(_person->detailTab()->tabText(_person->detailTab()->currentIndex()), addressTab);

    // The expense concepts that the human-resources configuration names.
    const QList<QPair<QString, QString>> concepts = {
        {"xfcWagesExpenseConcept", "1"}, {"xfcSecondBonusExpenseConcept", "2"},
        {"xfcBonusExpenseConcept", "2"}, {"xfcCompensationExpenseConcept", "1"},
        {"xfcEmployerContributionsExpenseConcept", "1"},
        {"xfcSalaryReimbursementExpenseConcept", "1"}, {"xfcSpecialExpenseConcept", "2"},
        {"xfcPrimaExpenseConcept", "2"}};
    // The special concept is in the list as well: its combo is hidden, yet it must carry its
    // value.
    for (const auto& concept : concepts)
        QCOMPARE(field<DKForeignComboField>(concept.first)->currentValue(), concept.second);
}

void tst_FormPersonEndToEnd::employeeAndSellerParts()
{
    auto* employee = field<DKBooleanField>("xbfIsEmployee");
    auto* seller = field<DKBooleanField>("xbfCanSell");
    // One box drives the whole part: it opens the seller box, the personal fields and the employee
    // tabs.
    employee->setChecked(true);
    QVERIFY(seller->isEnabled());
    for (const char* name : {"xtfBirthCity", "xdfBirthDate", "xifRetirementAge",
                                "xfcEmployeeType", "xrfHealthFundCode"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    // Job, branch, hiring and salary belong to the employee movements.
    for (const char* name : {"xrfBasicSalary", "xdfHiringDate", "xtfJob", "xtfBranch"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    for (const QString& tab : employeeTabs)
        QVERIFY2(tabEnabled(tab), qPrintable(tab));
    // An employee must say where he was born.
    QVERIFY(!field<DKForeignTextField>("xtfBirthCity")->nullAllowed());

    seller->setChecked(true);
    // isVisibleTo() asks whether the group would show if the form did, so the form need not be on
    // the screen.
    QVERIFY(field<QGroupBox>("gbxCommissions")->isVisibleTo(_person));
    QVERIFY(tabEnabled(commissionTab));

    // No longer an employee: no longer a seller either.
    employee->setChecked(false);
    QVERIFY(!seller->isChecked());
    QVERIFY(!seller->isEnabled());
    QVERIFY(field<QGroupBox>("gbxCommissions")->isHidden());
    for (const QString& tab : employeeTabs + QStringList{commissionTab})
        QVERIFY2(!tabEnabled(tab), qPrintable(tab));
    // The demand for a birth city goes away with the employee, or a plain person could not be
    // saved without one.
    QVERIFY(field<DKForeignTextField>("xtfBirthCity")->nullAllowed());
}

void tst_FormPersonEndToEnd::newPersonIsStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("byHour");
    QTest::addColumn<QString>("unit");
    // Each row stores a person of its own, so the keys differ. The unit is stored as 1 for the
    // hour and 0 for the day.
    QTest::newRow("by the hour") << "20" << true << "1";
    QTest::newRow("by the day") << "21" << false << "0";
}

void tst_FormPersonEndToEnd::newPersonIsStored()
{
    QFETCH(QString, key);
    QFETCH(bool, byHour);
    QFETCH(QString, unit);
    field<DKPrimaryKey>("xpkPerson_2")->setText(key);
    field<DKRegularField>("xrfFirstName_2")->setText("Juana");
    // The quote must come through the save unharmed and read back as typed.
    field<DKRegularField>("xrfLastName_2")->setText("O'Higgins");
    field<DKRegularField>("xrfMiddleName_2")->setText("Paz");
    field<DKForeignTextField>("xtfCityLocation_2")->setCurrentValue("2");
    // Checked before the fields below are filled, since the birth city, birth date, health fund
    // code and retirement age are disabled until then.
    field<DKBooleanField>("xbfIsEmployee")->setChecked(true);
    field<DKBooleanField>("xbfCanSell")->setChecked(true);
    field<DKForeignTextField>("xtfBirthCity")->setCurrentValue("1");
    field<DKDateField>("xdfBirthDate")->setDate(QDate(1990, 5, 17));
    field<DKRegularField>("xrfHealthFundCode")->setText("CS-20");
    field<DKIntegerField>("xifRetirementAge")->setValue(62);
    field<DKRegularField>("xrfAccumulatedVAT")->setText("15.50");
    // The working-time unit is kept in hidden radio buttons.
    field<QRadioButton>(byHour ? "rbtHour" : "rbtDay")->setChecked(true);

    // Returns once the save has been answered; whether the data were stored is for the query below
    // to tell.
    QVERIFY(_session->accept(_person));
    // rows() gives one text per record with the values joined by '|'. The 15.50 typed comes back
    // as the number 15.5, and the closing 1 and 2 are the wages and prima concepts, which the test
    // never touches: they come from the defaults of a new person.
    QCOMPARE(_session->rows(
                 "SELECT fldFirstName, fldLastName, fldMiddleName, codCityLocation, fldIsEmployee, "
                 "fldCanSell, codBirthCity, fldBirthDate, fldHealthFundCode, fldRetirementAge, "
                 "fldAccumulatedVAT, fldMinimumUnit, codWagesExpenseConcept, codPrimaExpenseConcept "
                 "FROM agnPerson WHERE pkyPerson = " + key),
             QStringList{"Juana|O'Higgins|Paz|2|1|1|1|1990-05-17|CS-20|62|15.5|" + unit + "|1|2"});
    // The form is ready for the next person.
    QCOMPARE(_person->componentCurrentAction(), int(NKComponentBase::Adding));
    // Checked and stored a moment ago, the box must not carry over to the next person.
    QVERIFY(!field<DKBooleanField>("xbfIsEmployee")->isChecked());
    QVERIFY(field<QRadioButton>("rbtHour")->isChecked());
}

void tst_FormPersonEndToEnd::editedEmployeeIsStored()
{
    // Luis works by the day.
    edit("9");
    // The opposite of a new record's default, so the button must have been set from the stored
    // unit.
    QVERIFY(field<QRadioButton>("rbtDay")->isChecked());
    QVERIFY(field<DKBooleanField>("xbfIsEmployee")->isChecked());
    QVERIFY(!field<DKBooleanField>("xbfCanSell")->isChecked());
    QVERIFY(field<DKBooleanField>("xbfCanSell")->isEnabled());
    // Luis is an employee but no seller; the commissions follow the seller box, not the employee
    // box.
    QVERIFY(field<QGroupBox>("gbxCommissions")->isHidden());
    QCOMPARE(field<DKRegularField>("xrfHealthFundCode")->text(), QString("CS-99"));
    QCOMPARE(_person->detailTab()->tabText(_person->detailTab()->currentIndex()), addressTab);

    // Only the name and the unit are changed, so any other difference in the row would come from
    // the save itself.
    field<DKRegularField>("xrfMiddleName_2")->setText("Rojas Vda.");
    field<QRadioButton>("rbtHour")->setChecked(true);
    QVERIFY(_session->accept(_person));
    // What the form does not show as editable stays as it was.
    QCOMPARE(_session->rows("SELECT fldMiddleName, fldMinimumUnit, fldBasicSalary, codJob, "
                            "codBranch, fldHealthFundCode, fldRetirementPensionCode, codBirthCity "
                            "FROM agnPerson WHERE pkyPerson = 9"),
             QStringList{"Rojas Vda.|1|4200|1|2|CS-99|NUA-9|2"});

    // Ana works by the hour and may sell.
    edit("7");
    QVERIFY(field<QRadioButton>("rbtHour")->isChecked());
    QVERIFY(field<DKBooleanField>("xbfCanSell")->isChecked());
    QVERIFY(field<QGroupBox>("gbxCommissions")->isVisibleTo(_person));
    QVERIFY(tabEnabled(commissionTab));
}

void tst_FormPersonEndToEnd::uncheckingEmployeeResetsSalaryAndFunds()
{
    // Luis, a stored employee, stops being one.
    edit("9");
    // Shows that there is a salary to lose, as otherwise the 0.00 below would prove nothing.
    QVERIFY(field<DKRegularField>("xrfBasicSalary")->text().startsWith("4200"));
    auto* employee = field<DKBooleanField>("xbfIsEmployee");
    QVERIFY(employee->isChecked());
    // A real click, not setChecked(): on a Qt button only click() also emits clicked(), as the
    // user's press does.
    employee->click();
    QVERIFY(!employee->isChecked());
    // The reset shows in the fields at once, before anything is saved.
    QCOMPARE(field<DKRegularField>("xrfBasicSalary")->text(), QString("0.00"));
    QCOMPARE(field<DKRegularField>("xrfHealthFundCode")->text(), QString());
    QCOMPARE(field<DKRegularField>("xrfRetirementPensionCode")->text(), QString());
    QVERIFY(_session->accept(_person));
    // The salary is stored as 0 and both codes come back empty, hence the two closing bars with
    // nothing after them.
    QCOMPARE(_session->rows("SELECT fldIsEmployee, fldCanSell, fldBasicSalary, fldHealthFundCode, "
                            "fldRetirementPensionCode FROM agnPerson WHERE pkyPerson = 9"),
             QStringList{"0|0|0||"});
}

void tst_FormPersonEndToEnd::refusedSaveKeepsTheNewAddressForTheNextAccept()
{
    NKComponentBase* addresses = _session->form("FormPersonAddress");
    QVERIFY(addresses);
    QStandardItemModel* lines = addresses->componentObjectModel();
    edit("7");
    // The addresses may arrive after edit() returns, so the check is repeated until they do. Both
    // must be there before a row is added, or the new one would not be row 2.
    QTRY_COMPARE(lines->rowCount(), 2);
    // A new address of Ana's under a key another address holds.
    addresses->appendRow();
    // Fills a cell of the new row as an editor would leave it: the value, the text shown and the
    // mark that it is valid.
    const auto setCell = [lines](int column, const QString& value) {
        lines->item(2, column)->setData(value, NKItemRoles::ValueRole);
        lines->item(2, column)->setData(value, Qt::DisplayRole);
        lines->item(2, column)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    };
    // The key 1 is already taken, so the server must refuse the insert.
    setCell(0, QStringLiteral("1"));
    setCell(2, QStringLiteral("Av. Arce 2631"));
    const QString count = QStringLiteral(
        "SELECT COUNT(*) FROM agnPersonAddress WHERE fldAddress = 'Av. Arce 2631'");

    // True even though the save is refused: accept() reports that the exchange took place, and the
    // refusal shows in the form's state on the next line.
    QVERIFY(_session->accept(_person));
    QCOMPARE(_person->componentState(), int(NKComponentBase::Error));
    QCOMPARE(_session->rows(count), QStringList{"0"});
    // Nothing was stored, so nothing of the change is lost.
    QCOMPARE(lines->item(2, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));

    // With an empty key the row no longer clashes, and the same line can be stored without being
    // typed again.
    setCell(0, QString());
    QVERIFY(_session->accept(_person));
    QCOMPARE(_session->rows(count), QStringList{"1"});
    // The mark goes only once the row is stored.
    QCOMPARE(lines->item(2, 0)->data(NKItemRoles::RowStateRole).toString(), QString());
    // A further save must not insert the address a second time, so the count stays at 1.
    QVERIFY(_session->accept(_person));
    QCOMPARE(_session->rows(count), QStringList{"1"});
}

void tst_FormPersonEndToEnd::reloadedRecordsLeaveTheShownRecordAlone()
{
    edit("7");
    // The form's records are read again (another pack, another form's save):
    // the employee shown keeps every value.
    _person->fillForeignModels(false, QString());
    QCOMPARE(field<DKRegularField>("xrfHealthFundCode")->text(), QString("CS-77"));
    QCOMPARE(field<DKRegularField>("xrfRetirementPensionCode")->text(), QString("NUA-7"));
    QCOMPARE(field<DKForeignTextField>("xtfBirthCity")->currentValue(), QString("1"));
    QVERIFY(field<DKRegularField>("xrfBasicSalary")->text().startsWith("3500.5"));
}

void tst_FormPersonEndToEnd::commissionButtons()
{
    // Ana sells: the items of category 2 at 4 %, saved with her.
    edit("7");
    field<DKBooleanField>("xbfIsEmployee")->setChecked(true);
    field<DKBooleanField>("xbfCanSell")->setChecked(true);
    // Category 2 holds the items 2 and 4, the ones expected in the table below.
    field<DKForeignTextField>("xftCategory")->setCurrentValue("2");
    field<QLineEdit>("ledCommission")->setText("4");
    NKComponentBase* sales = _session->form("FormSalesCommission");
    QVERIFY(sales);
    // The button only prepares the lines; they reach the table with the save of the person.
    field<QPushButton>("pbtAddItems")->click();
    QVERIFY(_session->accept(_person));
    // The query joins item and commission into one text, and %g drops the idle decimals, so 4 % on
    // item 2 reads "2:4".
    QCOMPARE(_session->rows("SELECT codItem || ':' || printf('%g', fldCommission) FROM hrsSalesCommission "
                            "WHERE codEmployee = 7 ORDER BY codItem"),
             (QStringList{"2:4", "4:4"}));
    // The sales lines ask her commission on an item; none is "0".
    QCOMPARE(sales->processRequestExec("Commission", QStringList{"7", "4"}).toString(), QString("4.00"));
    QCOMPARE(sales->processRequestExec("Commission", QStringList{"7", "1"}).toString(), QString("0"));
    // A key with a quote in it matches no employee and gets the same "0" as an item without
    // commission.
    QCOMPARE(sales->processRequestExec("Commission", QStringList{"7'", "4"}).toString(), QString("0"));

    // Read back, her items show in the commissions' grid.
    edit("7");
    const QStandardItemModel* commissions = sales->componentObjectModel();
    // The lines are waited for, since they may come after the person is shown.
    QTRY_COMPARE(commissions->rowCount(), 2);
    QStringList items;
    for (int row = 0; row < commissions->rowCount(); ++row)
        items << commissions->item(row, 2)->data(NKItemRoles::ValueRole).toString();
    // Sorted because the order of the rows in the grid is not what is tested.
    items.sort();
    QCOMPARE(items, (QStringList{"2", "4"}));
    QVERIFY(ScreenshotTestSupport::save(sales, QStringLiteral("FormSalesCommission.png")));

    // Removed: the same items, stored again at no commission.
    field<DKForeignTextField>("xftCategory")->setCurrentValue("2");
    field<QPushButton>("pbtRemoveItems")->click();
    QCOMPARE(field<QLineEdit>("ledCommission")->text(), QString("0.00"));
    QVERIFY(_session->accept(_person));
    // The rows stay in the table with a commission of 0; removing does not delete them.
    QCOMPARE(_session->rows("SELECT codItem || ':' || printf('%g', fldCommission) FROM hrsSalesCommission "
                            "WHERE codEmployee = 7 ORDER BY codItem"),
             (QStringList{"2:0", "4:0"}));

    // A key that the category form does not know.
    edit("7");
    // Forgets the selects and messages of edit(), so that what is found below comes from the
    // button alone.
    _session->clearRecords();
    field<DKForeignTextField>("xftCategory")->setCurrentValue("99");
    // Set by hand, so that the test need not wait for a look-up of the key 99.
    field<DKForeignTextField>("xftCategory")->setStatus(DKForeignTextField::Invalid);
    field<QPushButton>("pbtAddItems")->click();
    // No select means that the button stopped at the category and asked the server for no items;
    // the warning is the only one logged.
    QVERIFY(_session->takeLastSelect().isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{"Debe escoger una categoría válida o dejar vacío el campo"});
}

void tst_FormPersonEndToEnd::picture()
{
    edit("7");
    // The keys of the record are looked up in their forms.
    for (const char* name : {"xtfCityLocation_2", "xtfJob", "xtfBirthCity", "xtfBranch",
                             "xtfEmployeeMovement"})
        QTRY_COMPARE(field<DKForeignTextField>(name)->status(), int(DKForeignTextField::Valid));
    QCOMPARE(field<DKForeignTextField>("xtfJob")->labelText(), QString("Vendedor"));
    QCOMPARE(field<DKForeignTextField>("xtfEmployeeMovement")->labelText(), QString("ALT-001"));
    // A fixed size keeps the pictures comparable from one run to the next.
    _person->resize(1100, 820);
    QVERIFY(ScreenshotTestSupport::save(_person, QStringLiteral("FormPerson.png")));
    _person->findChild<QTabWidget*>("twdInfo")->setCurrentIndex(1);
    QVERIFY(ScreenshotTestSupport::save(_person, QStringLiteral("FormPerson-payroll.png")));
}

// The form is made of widgets, so this main creates a full QApplication.
QTEST_MAIN(tst_FormPersonEndToEnd)
#include "tst_formpersonendtoend.moc"
