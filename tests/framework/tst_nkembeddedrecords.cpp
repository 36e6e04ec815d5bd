/*
 * Checks with Qt Test how a sub-form fills its own record model, sets up its fields and grid
 * columns, and validates itself. Each test starts from a fresh fixture holding three forms that
 * serve foreign keys, adds an owner form whose columns describe the records, and puts a sub-form
 * over that owner. It then drives the sub-form through appendRow(), addSetup(), editSetup() or
 * validateForm() and reads back the model, the widgets, the hook names and the host's activity
 * counts and log. Tests that look at focus must show the master before they validate.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTimeField.h"
#include "LKForeignCombo.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestSubFormMaster.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Foreign lists are asked from the currencies' form under this name, and the host counts the
// sub-forms' set-ups under it.
const QString className = NKTestSubFormMaster::className();
// What a row made by appendRow() must hold in its vertical header, in the order of the roles from
// VerticalModifierRole up.
const QList<int> subFormModifiers = {1, 2, 1, 2, 0, 1};

// Reads the six modifiers from the row's vertical header. A role without a value reads as 0, so a
// missing modifier and a 0 look the same here.
QList<int> rowModifiers(const QStandardItemModel* model, int row)
{
    QList<int> modifiers;
    for (int k = 0; k < 6; ++k)
        modifiers << model->headerData(row, Qt::Vertical, NKItemRoles::VerticalModifierRole + k)
                         .toInt();
    return modifiers;
}

// The default is given as expression text: quotes belong to it, so "'Caja'" is a text and "NULL"
// is no value.
NKTestColumn column(const QString& fieldName, const QString& defaultText,
                    const QString& format = QStringLiteral("3"))
{
    NKTestColumn described;
    described.fieldName = fieldName;
    described.defaultText = defaultText;
    described.format = format;
    return described;
}

} // namespace

// A sub-form's records: a new record, a record to edit and their rows, the
// lists of its fields and grid columns, and its check before its master
// saves.
class tst_NKEmbeddedRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowTakesTheColumnDefaults();
    void newLineBelongsToTheOwnersNewMasterRecord();
    void newRecordOfARecordSubForm();
    void subFormsOfOneClassShareTheirLists();
    void recordToEdit();
    void recordToEditKeepsToTheColumns();
    void gridSubFormIsSetUpWithItsLists();
    void gridOnceEditedIsOnlyRead();
    void firstInvalidFieldTakesTheFocus_data();
    void firstInvalidFieldTakesTheFocus();
    void ownRuleNamesItsFieldWhenTheMasterAsks();

private:
    // A sub-form whose hooks are counted from here on.
    NKTestSubForm* addSubForm(NKTestHookedForm* owner, const NKTestSubForm::Design& design);
    NKTestHookedForm* addRecordOwner();
    NKTestHookedForm* addLineOwner(const QList<NKTestColumn>& columns);
    void showMaster();

    // Owns the host and the forms. The two pointers below only borrow from it and hold for one
    // test.
    std::unique_ptr<NKTestSubFormMaster> _fixture;
    NKTestMainWindow* _host = nullptr;
    NKTestHookedForm* _currencies = nullptr;
};

// Qt Test runs this before each test function and each data row, so no record, log entry or
// activity count passes from one to the next. The three forms serve the foreign keys of the record
// design and must be there before a sub-form is set up.
void tst_NKEmbeddedRecords::init()
{
    _fixture = std::make_unique<NKTestSubFormMaster>();
    _host = &_fixture->host();
    // Kept, unlike the two forms below, because tests ask it for the list it made for the
    // sub-form.
    _currencies = _fixture->addForm("FormTestCurrency", NKComponentBase::Parameter,
                                    {column("codCurrency", "NULL"), column("fldName", "''")});
    _fixture->addForm("FormTestAccount", NKComponentBase::Register, {column("codAccount", "NULL")});
    _fixture->addForm("FormTestContext", NKComponentBase::Parameter,
                      {column("codContext", "NULL")});
}

// Runs after a failed test too. The borrowed pointers are dropped before the fixture that owns
// what they point to.
void tst_NKEmbeddedRecords::cleanup()
{
    _host = nullptr;
    _currencies = nullptr;
    _fixture.reset();
}

NKTestSubForm* tst_NKEmbeddedRecords::addSubForm(NKTestHookedForm* owner,
                                                 const NKTestSubForm::Design& design)
{
    NKTestSubForm* subForm = _fixture->addSubForm(owner, design);
    // Tests compare the whole list of hook names, so any name recorded while the sub-form was
    // being made has to go first.
    subForm->hooks.clear();
    return subForm;
}

// The accounts' form: the invoice's columns, a new one dated by the day it
// is entered.
NKTestHookedForm* tst_NKEmbeddedRecords::addRecordOwner()
{
    QList<NKTestColumn> columns = NKTestInvoiceForms::invoiceColumns();
    // Column 4 is the date, as the values in recordToEdit() show. With no default of its own, a
    // new record lets newRecordOfARecordSubForm() see the current day in the date field.
    columns[4].defaultText = QStringLiteral("NULL");
    return _fixture->addForm("FormTestNote", NKComponentBase::Register, columns);
}

// An owner of type Detail under the invoice. That parent is what gives new lines their reference
// to the invoice's unsaved record.
NKTestHookedForm* tst_NKEmbeddedRecords::addLineOwner(const QList<NKTestColumn>& columns)
{
    return _fixture->addForm("FormTestRate", NKComponentBase::Detail, columns,
                             NKTestInvoiceForms::invoiceName);
}

// A widget reports focus only while its window is active, so the focus tests call this before they
// validate. A failing QVERIFY returns from this helper alone: the failure is recorded and the
// calling test goes on.
void tst_NKEmbeddedRecords::showMaster()
{
    NKTestRecordForm* master = _fixture->master();
    master->show();
    QApplication::setActiveWindow(master);
    QVERIFY(QTest::qWaitForWindowActive(master));
}

void tst_NKEmbeddedRecords::newRowTakesTheColumnDefaults()
{
    NKTestHookedForm* owner = _fixture->addForm(
        "FormTestNote", NKComponentBase::Register,
        {column("codNote", "NULL"), column("fldName", "'Caja'"), column("fldCreated", "CURRENT"),
         column("fldLimit", "0"), column("fldCode", "'1.1'")});
    // Marks the column through its header before any row exists. The row made below takes the
    // state of its cell from it.
    owner->componentObjectModel()->horizontalHeaderItem(4)->setData("1", NKItemRoles::ReadOnlyRole);
    NKTestSubForm* subForm = addSubForm(owner, NKTestSubForm::Design());
    QStandardItemModel* records = subForm->componentObjectModel();

    subForm->appendRow();
    QCOMPARE(records->rowCount(), 1);
    // The state of the whole row lives in its first cell: "I" is a new record, "E" one being
    // edited.
    QCOMPARE(records->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    // The default NULL leaves the key with no raw value at all, not with the text NULL.
    QVERIFY(!records->item(0, 0)->data(NKItemRoles::ValueRole).isValid());
    // The quotes of the default are taken off: "'Caja'" becomes Caja, both as the shown text and
    // as the raw value.
    QCOMPARE(records->item(0, 1)->text(), QStringLiteral("Caja"));
    QCOMPARE(records->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("Caja"));
    // CURRENT is not copied into the cell as text; the cell stays empty.
    QVERIFY(records->item(0, 2)->text().isEmpty());
    QCOMPARE(records->item(0, 3)->text(), QStringLiteral("0"));
    QVERIFY(records->item(0, 3)->isEditable());
    QVERIFY(!records->item(0, 4)->isEditable());
    // A sub-form's new records carry modifiers of their own.
    QCOMPARE(rowModifiers(records, 0), subFormModifiers);
}

void tst_NKEmbeddedRecords::newLineBelongsToTheOwnersNewMasterRecord()
{
    // The second column is the reference to the invoice. Its default, 0, must not survive: the
    // owner's unsaved master record takes its place.
    NKTestHookedForm* owner = addLineOwner(
        {column("codRate", "NULL", "1"), column("codSheet", "0", "2"),
         column("fldOfficial", "1", "12"), column("fldRate", "0", "4")});
    NKTestSubForm* subForm =
        addSubForm(owner, NKTestSubForm::gridDesign({"Hide", "Hide", "Bool", "Double"}));
    QStandardItemModel* records = subForm->componentObjectModel();

    // Two rows, to see that both refer to the same master record: the 0 that ends the reference
    // does not count lines.
    subForm->appendRow();
    subForm->appendRow();
    QCOMPARE(records->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(records->item(row, 1)->data(NKItemRoles::ValueRole).toString(),
                 QStringLiteral("LID - tstInvoice - 0"));
        QCOMPARE(rowModifiers(records, row), subFormModifiers);
    }
    // Decorated as the owner decorates its lines.
    QVERIFY(!records->item(0, 2)->icon().isNull());
    // The flag is told by its icon alone; its 1 is not shown as text.
    QVERIFY(records->item(0, 2)->text().isEmpty());
    QCOMPARE(records->item(0, 3)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
}

void tst_NKEmbeddedRecords::newRecordOfARecordSubForm()
{
    NKTestSubForm* subForm = addSubForm(addRecordOwner(), NKTestSubForm::recordDesign());
    QStandardItemModel* records = subForm->componentObjectModel();
    // A leftover row. The count of 1 after addSetup() proves that the set-up replaces the records
    // and does not add to them.
    records->appendRow(new QStandardItem("old"));

    subForm->addSetup();
    QCOMPARE(records->rowCount(), 1);
    QCOMPARE(records->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    // The fields show the new record: its defaults, and the day for a date without one.
    QCOMPARE(subForm->widgetMapper()->currentIndex(), 0);
    QCOMPARE(subForm->field<DKIntegerField>("xifCopies")->value(), 2);
    QCOMPARE(subForm->field<DKDateField>("xdfDate")->date(), QDate::currentDate());
    QCOMPARE(subForm->hooks, QStringList{"addSetupConf"});
    // The combo lists the currencies' form's records, asked under the class name.
    QStandardItemModel* list = _currencies->foreignModel(className);
    QVERIFY(list);
    // Compares addresses: the combo must use the very list held by the currencies' form, not a
    // copy of it.
    QCOMPARE(subForm->field<DKForeignComboField>("xcfCurrency")->model(), list);
    // The set-up holds its class and its fields' forms active.
    QCOMPARE(_host->activity(className), 1);
    QCOMPARE(_host->activity("FormTestCurrency"), 1);
    QCOMPARE(_host->activity("FormTestAccount"), 1);
    QCOMPARE(_host->activity("FormTestContext"), 1);
}

void tst_NKEmbeddedRecords::subFormsOfOneClassShareTheirLists()
{
    NKTestHookedForm* owner = addRecordOwner();
    NKTestSubForm* first = addSubForm(owner, NKTestSubForm::recordDesign());
    NKTestSubForm* second = addSubForm(owner, NKTestSubForm::recordDesign());
    first->addSetup();
    second->addSetup();
    // Each sub-form has a combo of its own, yet both point to one list, since both asked for it
    // under the same class name.
    QCOMPARE(second->field<DKForeignComboField>("xcfCurrency")->model(),
             first->field<DKForeignComboField>("xcfCurrency")->model());
    // Activity counts set-ups, not classes: two sub-forms raise it to 2, and closing one brings it
    // to 1, so the forms stay active for the other.
    QCOMPARE(_host->activity(className), 2);
    QCOMPARE(_host->activity("FormTestCurrency"), 2);
    // Closing a sub-form lowers what its set-up raised.
    first->close();
    QCOMPARE(_host->activity(className), 1);
    QCOMPARE(_host->activity("FormTestCurrency"), 1);
    QCOMPARE(_host->activity("FormTestAccount"), 1);
}

void tst_NKEmbeddedRecords::recordToEdit()
{
    NKTestSubForm* subForm = addSubForm(addRecordOwner(), NKTestSubForm::recordDesign());
    // One value for each of the owner's twelve columns, in column order: 7 is the key, A-7 the
    // number, and 41, at index 8, the account.
    const QVariantList values = {"7",  "A-7", "Ana",  "10.50", "2024-03-01", "09:00:00",
                                 "3",  "1",   "41",   "2",     "nota",       ""};
    // The last list holds the record's modifiers. They replace those of a new row and come back
    // from the row's header below.
    subForm->editSetup(values, QVariant(), {1, 0, 1, 2, 3, 0});

    QStandardItemModel* records = subForm->componentObjectModel();
    QCOMPARE(records->rowCount(), 1);
    QCOMPARE(records->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(records->item(0, 2)->text(), QStringLiteral("Ana"));
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    QCOMPARE(rowModifiers(records, 0), (QList<int>{1, 0, 1, 2, 3, 0}));
    // The fields show it; its key is no longer typed.
    QCOMPARE(subForm->field<DKRegularField>("xrfNumber")->text(), QStringLiteral("A-7"));
    QCOMPARE(subForm->field<DKDateField>("xdfDate")->date(), QDate(2024, 3, 1));
    QCOMPARE(subForm->field<DKForeignTextField>("xftAccount")->currentValue(),
             QStringLiteral("41"));
    QVERIFY(!subForm->field<DKPrimaryKey>("xpkInvoice")->isEnabled());
    QCOMPARE(subForm->hooks, QStringList{"editSetupConf"});
    // Editing holds the fields' forms active just as adding does.
    QCOMPARE(_host->activity("FormTestCurrency"), 1);
}

void tst_NKEmbeddedRecords::recordToEditKeepsToTheColumns()
{
    NKTestSubForm* subForm = addSubForm(addRecordOwner(), NKTestSubForm::recordDesign());
    QStandardItemModel* records = subForm->componentObjectModel();
    // Two values for twelve columns: the other ten cells are still made, empty, so the record
    // keeps the shape its fields are mapped to.
    subForm->editSetup(QVariantList{"7", "A-7"}, QVariant(), {});
    QCOMPARE(records->columnCount(), 12);
    QCOMPARE(records->item(0, 1)->text(), QStringLiteral("A-7"));
    QVERIFY(records->item(0, 11)->text().isEmpty());

    // Fourteen values, "0" to "13", for twelve columns. "12" and "13" are dropped, so the last
    // cell, at index 11, reads "11" and the model gains no column. The row count of 1 also shows
    // that a second editSetup() replaces the first record.
    QVariantList tooMany;
    for (int value = 0; value < 14; ++value)
        tooMany << QString::number(value);
    subForm->editSetup(tooMany, QVariant(), {});
    QCOMPARE(records->rowCount(), 1);
    QCOMPARE(records->columnCount(), 12);
    QCOMPARE(records->item(0, 11)->text(), QStringLiteral("11"));
}

void tst_NKEmbeddedRecords::gridSubFormIsSetUpWithItsLists()
{
    NKTestHookedForm* owner = addLineOwner(NKTestInvoiceForms::lineColumns());
    // A delegate text names the form after the colon and then its options, parted by commas. The
    // spaces around ALL are there on purpose: the list's filter must come out without them.
    NKTestSubForm* subForm = addSubForm(
        owner, NKTestSubForm::gridDesign({"Hide", "Hide",
                                          "ForeignCombo : FormTestCurrency, ALL ,LABEL,1",
                                          "ForeignText : FormTestItem,IsProduct", "UInteger"}));
    subForm->componentObjectModel()->appendRow(new QStandardItem("old"));

    subForm->addSetup();
    // A record sub-form gets a new row from addSetup(); a grid is only emptied.
    QCOMPARE(subForm->componentObjectModel()->rowCount(), 0);
    QCOMPARE(subForm->hooks, QStringList{"addSetupConf"});
    QStandardItemModel* list = _currencies->foreignModel(className);
    QVERIFY(list);
    QCOMPARE(list->property("RecordFilter").toString(), QStringLiteral("ALL"));
    QCOMPARE(list->property("SortByKey").toBool(), true);
    // Editors are kept by column; 2 is the column with the ForeignCombo delegate.
    LKForeignCombo* editor = subForm->comboEditors().value(2);
    QVERIFY(editor);
    // Parent for the editor made below. An empty index is enough, as only the editor's list is
    // looked at.
    QWidget parent;
    auto* combo = qobject_cast<QComboBox*>(
        editor->createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
    QVERIFY(combo);
    QCOMPARE(combo->model(), list);
    QCOMPARE(_host->activity(className), 1);
    QCOMPARE(_host->activity("FormTestCurrency"), 1);
    // A key column whose form is not loaded is reported through the master.
    QVERIFY(_host->logTexts().contains("Componente 'FormTestItem' no se encuentra cargado"));
}

void tst_NKEmbeddedRecords::gridOnceEditedIsOnlyRead()
{
    NKTestSubForm* subForm =
        addSubForm(addLineOwner(NKTestInvoiceForms::lineColumns()),
                   NKTestSubForm::gridDesign({"Hide", "Hide", "UInteger", "String", "UInteger"}));
    DKDetailView* grid = subForm->detailView();
    // A known trigger, so that the saved value compared below is surely the one the grid had just
    // before editing.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked);
    subForm->componentObjectModel()->appendRow(new QStandardItem("old"));

    subForm->editSetup(QVariantList{"1"}, QVariant(), {});
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(subForm->savedEditTriggers(), QAbstractItemView::DoubleClicked);
    // The values are not rows of a grid: its rows come from a browse.
    QCOMPARE(subForm->componentObjectModel()->rowCount(), 0);
    QCOMPARE(subForm->hooks, QStringList{"editSetupConf"});

    // Adding after an edit does not give the triggers back: the grid stays read-only.
    subForm->addSetup();
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Each row names the fields to spoil and the one that must get the focus. In four of the six the
// expected field comes last in its list, so the order of spoiling cannot explain the result.
// Together they fix this order: key, then regular and integer fields, date, foreign key, time. No
// row settles regular against integer.
void tst_NKEmbeddedRecords::firstInvalidFieldTakesTheFocus_data()
{
    QTest::addColumn<QStringList>("invalid");
    QTest::addColumn<QString>("focused");
    QTest::newRow("key first") << QStringList{"xpkInvoice", "xrfNumber"} << "xpkInvoice";
    QTest::newRow("regular before date") << QStringList{"xdfDate", "xrfNumber"} << "xrfNumber";
    QTest::newRow("integer before date") << QStringList{"xdfDate", "xifCopies"} << "xifCopies";
    QTest::newRow("date before key field") << QStringList{"xftAccount", "xdfDate"} << "xdfDate";
    QTest::newRow("key field before time") << QStringList{"xtfTime", "xftAccount"}
                                           << "xftAccount";
    QTest::newRow("time") << QStringList{"xtfTime"} << "xtfTime";
}

void tst_NKEmbeddedRecords::firstInvalidFieldTakesTheFocus()
{
    QFETCH(QStringList, invalid);
    QFETCH(QString, focused);
    NKTestSubForm* subForm = addSubForm(addRecordOwner(), NKTestSubForm::recordDesign());
    subForm->addSetup();
    showMaster();
    // First a state that passes. Without the successful check below, a later refusal could come
    // from a field that was never filled.
    subForm->field<DKPrimaryKey>("xpkInvoice")->setText("7");
    subForm->field<DKRegularField>("xrfNumber")->setText("A-7");
    // A key still being looked up is no reason to stop.
    subForm->field<DKForeignTextField>("xftAccount")->setStatus(DKForeignTextField::Searching);
    subForm->field<DKForeignTextField>("xftContext")->setStatus(DKForeignTextField::Valid);
    QVERIFY(subForm->validateForm(nullptr));

    // Each kind of field is spoiled in its own way: line fields by clearing them, a foreign key by
    // its status, the others by a false status. The last branch takes any name left as a time
    // field, so a data row with another kind of field needs a branch of its own.
    for (const QString& name : invalid) {
        if (name == QLatin1String("xpkInvoice") || name == QLatin1String("xrfNumber"))
            subForm->field<DKLineField>(name)->clear();
        else if (name == QLatin1String("xftAccount"))
            subForm->field<DKForeignTextField>(name)->setStatus(DKForeignTextField::Invalid);
        else if (name == QLatin1String("xdfDate"))
            subForm->field<DKDateField>(name)->setStatus(false);
        else if (name == QLatin1String("xifCopies"))
            subForm->field<DKIntegerField>(name)->setStatus(false);
        else
            subForm->field<DKTimeField>(name)->setStatus(false);
    }
    QVERIFY(!subForm->validateForm(nullptr));
    QVERIFY(subForm->field<QWidget>(focused)->hasFocus());
    // An invalid field is shown by the focus alone; nothing is logged for it.
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKEmbeddedRecords::ownRuleNamesItsFieldWhenTheMasterAsks()
{
    NKTestSubForm* subForm = addSubForm(addRecordOwner(), NKTestSubForm::recordDesign());
    subForm->addSetup();
    showMaster();
    subForm->field<DKPrimaryKey>("xpkInvoice")->setText("7");
    subForm->field<DKRegularField>("xrfNumber")->setText("A-7");
    // Nothing is looked up in this test, so the two foreign keys are declared valid by hand. Every
    // field then passes and only the sub-form's own rule can refuse.
    for (const char* name : {"xftAccount", "xftContext"})
        subForm->field<DKForeignTextField>(name)->setStatus(DKForeignTextField::Valid);
    // Makes the sub-form's own rule fail, with the amount as the field to blame.
    subForm->recordValid = false;
    subForm->culprit = subForm->field<QWidget>("xrfAmount");

    // The master asks without a place for the culprit.
    QVERIFY(!subForm->validateForm(nullptr));
    QVERIFY(subForm->culprit->hasFocus());
    // Asked with one, the sub-form names it there.
    QWidget* named = nullptr;
    QVERIFY(!subForm->validateForm(&named));
    QCOMPARE(named, subForm->culprit);
}

// Creates the QApplication that widgets need. The include after it brings in the meta-object code
// of a Q_OBJECT class defined in a source file.
QTEST_MAIN(tst_NKEmbeddedRecords)
#include "tst_nkembeddedrecords.moc"
