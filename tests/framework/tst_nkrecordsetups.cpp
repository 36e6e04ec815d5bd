/*
 * Drives three chained forms, a sales note, its lines and the batches of a line, through addSetup
 * and editSetup and compares what is left in the widgets, models, buttons and logged requests with
 * expected values. Fresh forms, a command bar, a function panel and a host window are built before
 * each test and torn down after it. A test links the forms with addSales, hangs its own field
 * widgets on them, seeds leftovers of an earlier record, then makes one set-up call and reads the
 * outcome. Requests never need a server: the host records them, and lastWhere digs the browse
 * condition out of that record.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "LKForeignCombo.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

using Bar = NKComponentCommandBar;
using Panel = NKComponentFunctionPanel;

// A form whose widgets the test places and whose hooks it watches.
class SetupForm : public NKTestComponent
{
    Q_OBJECT

public:
    // The third base argument is built from the name, so FormSalesNote is passed on with
    // tblFormSalesNote. An empty master makes a form that stands at the top of its chain.
    SetupForm(const QString& name, int type, const QString& master = QString())
        : NKTestComponent(name, type, QStringLiteral("tbl") + name, master)
    {
        setAutomaticBrowse(false);
    }

    // This and the adders below hand the form a bare address. The tests pass widgets that live on
    // their own stack and are gone before cleanup() destroys the forms, so nothing may reach for
    // them once the test body has returned.
    void setPrimaryKey(DKPrimaryKey* key) { _primaryKey = key; }
    void addDateField(DKDateField* field) { _dateFields << field; }
    void addTimeField(DKTimeField* field) { _timeFields << field; }
    void addTextField(DKTextField* field) { _textFields << field; }
    void addKeyField(DKForeignTextField* field) { _foreignTextFields << field; }
    void addLinkButton(DKForeignComponent* button) { _foreignComponents << button; }
    void addListColumn(int column, LKForeignCombo* editor)
    {
        _foreignComboDelegates.insert(column, editor);
    }
    // The view and its proxy are set together; the caller still owns both and connects the proxy
    // to a source model if the test needs one.
    void setGrid(DKDetailView* view, QSortFilterProxyModel* proxy)
    {
        _detailView = view;
        setGridProxy(proxy);
    }
    void mapField(const QString& field, int column) { _headerFieldsMap.insert(field, column); }
    void holdActive(const QString& name) { _extraActiveComponents << name; }
    QStringList masterKeys() const { return _masterKeys; }
    QAbstractItemView::EditTriggers savedEditTriggers() const { return _savedEditTriggers; }

    using NKTestComponent::addSetup;
    // These three answers come from public flags that start out permissive, so a test must change
    // a flag before the set-up call that reads it.
    bool isWriteRead() const override { return writeRead; }
    bool addCondition() override { return addAllowed; }
    bool editCondition() override { return editAllowed; }
    // The framework's set-ups, not the test form's records of them.
    void addSetup(bool clear) override
    {
        // Recorded before the framework's work starts, so the entry is there whatever that work
        // does with the form.
        addSetups << clear;
        NKComponentBase::addSetup(clear);
    }
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override
    {
        NKComponentBase::editSetup(values, displayValues, modifiers);
    }
    // The hooks only count, and the base versions are not called. A count of 1 therefore shows
    // that the set-up reached its hook once and not twice.
    void addSetupConf() override { ++addConfs; }
    void editSetupConf() override { ++editConfs; }

    bool writeRead = true;
    bool addAllowed = true;
    bool editAllowed = true;
    // One entry per call with its clear flag, in call order. Comparing with a one-element list
    // checks both that the form was prepared exactly once and with which flag.
    QList<bool> addSetups;
    int addConfs = 0;
    int editConfs = 0;
};

// Builds one model row. The modifiers all sit on the first item under consecutive roles, as text:
// {1, 2, 0} gives "1" at ModifierRole, "2" at ModifierRole + 1 and "0" at ModifierRole + 2. With
// modifiers there must be at least one value, because the first item carries them. The items
// belong to nobody until the row is appended to a model.
QList<QStandardItem*> record(const QStringList& values, const QList<int>& modifiers)
{
    QList<QStandardItem*> row;
    for (const QString& value : values) {
        auto* item = new QStandardItem(value);
        // The same string serves as shown text and as stored value; a test that needs the two to
        // differ has to pass separate lists to editSetup.
        item->setData(value, NKItemRoles::ValueRole);
        row << item;
    }
    for (int k = 0; k < modifiers.size(); ++k)
        row.first()->setData(QString::number(modifiers.at(k)), NKItemRoles::ModifierRole + k);
    return row;
}

} // namespace

// Preparing a sales note (with its lines and their batches) for a new
// record and for an existing one.
class tst_NKRecordSetups : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of a
    // data-driven one, so rows do not inherit forms from each other.
    void init();
    void cleanup();

    void newRecordStartsEmptyAndReady();
    void newRecordButtonsFollowTheRights_data();
    void newRecordButtonsFollowTheRights();
    void newRecordContext_data();
    void newRecordContext();
    void formMayRefuseNewRecords();
    void copyKeepsTheRowsAsANewRecord_data();
    void copyKeepsTheRowsAsANewRecord();
    void newLinesGetTheirLists();
    void newRecordWithValues();
    void editLoadsTheRecordAndItsMarks();
    void editButtonsFollowTheRecordAndTheRights_data();
    void editButtonsFollowTheRecordAndTheRights();
    void editNavigationFollowsThePlaceInTheSet_data();
    void editNavigationFollowsThePlaceInTheSet();
    void editBrowsesTheLinesOfTheRecord();
    void editOfALineBrowsesItsBatches();
    void editWithoutItsMasterLogsTheKeys();

private:
    SetupForm* addForm(const QString& name, int type, const QString& master = QString());
    void addSales(int type);
    void edit(const QStringList& values, const QList<int>& modifiers);
    QString lastWhere(const QString& formName) const;

    std::unique_ptr<NKTestMainWindow> _host;
    // Owns the forms through pointers so that their addresses stay put when the vector grows; the
    // host and the four members below keep those addresses.
    std::vector<std::unique_ptr<SetupForm>> _forms;
    std::unique_ptr<Bar> _bar;
    std::unique_ptr<Panel> _panel;
    // Borrowed from _forms. The first three are usable only between addSales() and cleanup();
    // _config is set by init().
    SetupForm* _note = nullptr;
    SetupForm* _lines = nullptr;
    SetupForm* _batches = nullptr;
    SetupForm* _config = nullptr;
    // What the configuration form replies to UseDefaultContext; an invalid QVariant plays the part
    // of no answer.
    QVariant _useDefaultContext;
};

// Creates a form, registers it with the host under full access and returns a borrowed pointer;
// _forms keeps the ownership. A test that wants narrower rights changes them afterwards.
SetupForm* tst_NKRecordSetups::addForm(const QString& name, int type, const QString& master)
{
    _forms.push_back(std::make_unique<SetupForm>(name, type, master));
    SetupForm* form = _forms.back().get();
    _host->addComponent(form);
    _host->setAccessList(name, NKTestMainWindow::fullAccess());
    // Its metadata and records are in: activating it asks the server nothing.
    form->markDefined();
    form->markDataReceived();
    return form;
}

void tst_NKRecordSetups::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _host->setUserType(1);
    _config = addForm("FormServerConfig", NKComponentBase::Config);
    // The handler reads the member when it is asked, not when it is installed, so a test can still
    // choose the answer after init() has run. Any other request gets an invalid QVariant.
    _config->setHandler([this](const QString& request, const QVariant&) {
        return request == QLatin1String("UseDefaultContext") ? _useDefaultContext : QVariant();
    });
    _bar = std::make_unique<Bar>();
    _panel = std::make_unique<Panel>();
}

// The forms go first because they were given the addresses of the bar and the panel and are
// registered with the host; these must still exist while the forms are being destroyed. The host
// goes last.
void tst_NKRecordSetups::cleanup()
{
    _forms.clear();
    _bar.reset();
    _panel.reset();
    _host.reset();
}

// Links the forms by master name: note, then line, then batch. Only the note's type varies; the
// other two are details. Only the note receives the bar and the panel, so button checks always
// speak about the note.
void tst_NKRecordSetups::addSales(int type)
{
    _note = addForm("FormSalesNote", type);
    _lines = addForm("FormSalesNoteLine", NKComponentBase::Detail, "FormSalesNote");
    _batches = addForm("FormSalesNoteLineBatch", NKComponentBase::Detail, "FormSalesNoteLine");
    // Column order matters: the values passed to the set-ups are matched by position, with the
    // form's own key first. Both details name codSalesNote, the column that the expected browse
    // conditions use.
    _note->setColumns({"pkySalesNote", "fldNumber", "fldNotes"});
    _lines->setColumns({"pkyLine", "codSalesNote", "codItem"});
    _batches->setColumns({"pkyBatch", "codLine", "codSalesNote"});
    _note->setCommandBar(_bar.get());
    _note->setFunctionPanel(_panel.get());
}

// Passes one list as both raw and displayed values, which is enough where the two need not differ.
void tst_NKRecordSetups::edit(const QStringList& values, const QList<int>& modifiers)
{
    QVariantList raw;
    for (const QString& value : values)
        raw << value;
    _note->editSetup(raw, raw, modifiers);
}

// Searches from the newest request back and returns the Where text of the first browse sent for
// that form, or missing() when there was none. The closing quote in the pattern matters: without
// it FormSalesNoteLine would also match requests for FormSalesNoteLineBatch.
QString tst_NKRecordSetups::lastWhere(const QString& formName) const
{
    const QStringList sent = _host->sentRequests();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains(QStringLiteral("ObjectName=\"%1\"").arg(formName))
            && it->contains(QLatin1String("RuradaDBBrowse")))
            return NKTestDocument::elementText(*it, QStringLiteral("Where"));
    }
    return NKTestDocument::missing();
}

// Everything that has to come out empty or current is filled with something else first: an old
// date, an old note text, a checked annul button and a row with key 9. Without these leftovers the
// checks would also pass if addSetup did nothing.
void tst_NKRecordSetups::newRecordStartsEmptyAndReady()
{
    addSales(NKComponentBase::Register);
    DKPrimaryKey key;
    key.setAutoIncrement(true);
    DKDateField date;
    date.setDate(QDate(2001, 1, 1));
    DKTimeField time;
    DKTextField notes;
    notes.setPlainText("Anterior");
    notes.setProperty("TxtValue", "Anterior");
    _note->setPrimaryKey(&key);
    _note->addDateField(&date);
    _note->addTimeField(&time);
    _note->addTextField(&notes);
    // No form of this name is added here; the host only has to count one hold for it, checked
    // below through activity().
    _note->holdActive("FormSalesPlace");
    _note->componentObjectModel()->appendRow(record({"9", "N-9", "x"}, {}));
    _note->componentObjectModel()->setProperty("Desc", "Anterior");
    _panel->setButtonChecked(Panel::DisableButton, true);
    QSignalSpy status(_note, &NKComponentBase::changeStatusBarText);

    // Called without a flag, the set-up clears: both details are recorded with true below, against
    // false when the note is copied with addSetup(false).
    _note->addSetup();
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_lines->componentCurrentAction(), int(NKComponentBase::Adding));
    // The detail forms prepare their own new lines.
    QCOMPARE(_lines->addSetups, QList<bool>{true});
    QCOMPARE(_batches->addSetups, QList<bool>{true});
    QVERIFY(!key.isEnabled());
    const QStandardItemModel* model = _note->componentObjectModel();
    // The old row is replaced and not just removed: one blank row remains, its first item marked
    // "I", while a loaded record carries "E".
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    QCOMPARE(model->item(0, 1)->text(), QString());
    QCOMPARE(date.date(), QDate::currentDate());
    QVERIFY(notes.toPlainText().isEmpty());
    QCOMPARE(notes.property("TxtValue").toString(), QString());
    QCOMPARE(model->property("Desc").toString(), QString());
    QVERIFY(!_panel->buttonChecked(Panel::DisableButton));
    QCOMPARE(_host->activity("FormSalesPlace"), 1);
    QCOMPARE(_note->addConfs, 1);
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(_bar->lblState->text(), QStringLiteral("Listo"));
    QCOMPARE(status.last().first().toString(), QStringLiteral("Listo"));
    // No record is browsed: nowhere to go.
    for (QWidget* button : {_bar->tbtFirst, _bar->tbtPrevious, _bar->tbtNext, _bar->tbtLast})
        QVERIFY(!button->isEnabled());
    QVERIFY(_bar->pbtAccept->isEnabled());
}

void tst_NKRecordSetups::newRecordButtonsFollowTheRights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("writeRead");
    QTest::addColumn<QList<bool>>("buttons"); // 2 add, 4 copy, 5 planner, 6 export, 7 print, 8 delete, 9 authorize, 10 hide, 11 annul
    QTest::addColumn<bool>("accept");
    // User type 1 keeps add, delete and accept although the form's write flag is false, whereas
    // user type 3 in the next row loses them with the same flag. Copy and annul are off in all
    // four rows, since a record that is not saved yet offers neither.
    QTest::newRow("register, user type 1")
        << int(NKComponentBase::Register) << 1 << false
        << QList<bool>{true, false, true, true, true, true, true, true, false} << true;
    QTest::newRow("register, user type 3, form only read")
        << int(NKComponentBase::Register) << 3 << false
        << QList<bool>{false, false, false, true, true, false, true, false, false} << false;
    QTest::newRow("transaction, user type 2")
        << int(NKComponentBase::Transaction) << 2 << true
        << QList<bool>{true, false, true, true, true, false, true, true, false} << true;
    // A configuration form gets no add, delete or hide even for user type 1, yet its changes can
    // still be accepted.
    QTest::newRow("configuration")
        << int(NKComponentBase::Config) << 1 << true
        << QList<bool>{false, false, true, true, true, false, true, false, false} << true;
}

void tst_NKRecordSetups::newRecordButtonsFollowTheRights()
{
    QFETCH(int, type);
    QFETCH(int, userType);
    QFETCH(bool, writeRead);
    QFETCH(QList<bool>, buttons);
    QFETCH(bool, accept);
    addSales(type);
    _host->setUserType(userType);
    _note->writeRead = writeRead;
    // All panel buttons start enabled, so a disabled one is the work of addSetup, and the two
    // checked at the end prove that it left them alone.
    for (QAbstractButton* button : _panel->findChildren<QAbstractButton*>())
        button->setEnabled(true);

    _note->addSetup();
    // The order must follow the list in the buttons column, because the two are compared by
    // position.
    const QList<QAbstractButton*> ids = {_panel->pbtAdd, _panel->pbtCopy, _panel->pbtSchedule,
                                         _panel->pbtExport, _panel->pbtPrint, _panel->pbtDelete,
                                         _panel->pbtAuthorize, _panel->pbtHide, _panel->pbtDisable};
    QList<bool> enabled;
    for (const QAbstractButton* button : ids)
        enabled << button->isEnabled();
    QCOMPARE(enabled, buttons);
    QCOMPARE(_bar->pbtAccept->isEnabled(), accept);
    // History, documents and editability stay as they were.
    QVERIFY(_panel->pbtLog->isEnabled());
    QVERIFY(_panel->pbtSetEditable->isEnabled());
}

void tst_NKRecordSetups::newRecordContext_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("context");
    // Only a true answer gives context 0; false and no answer both leave the field blank.
    QTest::newRow("default context") << QVariant(true) << "0";
    QTest::newRow("no default") << QVariant(false) << "";
    QTest::newRow("no answer") << QVariant() << "";
}

void tst_NKRecordSetups::newRecordContext()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, context);
    addSales(NKComponentBase::Register);
    _useDefaultContext = answer;
    DKForeignTextField field;
    // Here the field is found by its field name, while the tests that take the context from the
    // modifiers mark it by the object name xftContext. It starts as "7" and disabled, so that both
    // the new value and the enabling show.
    field.setFieldName("sysContext");
    field.setCurrentValue("7");
    field.setEnabled(false);
    _note->addKeyField(&field);

    _note->addSetup();
    // Compares the whole list: the configuration must be asked once and for nothing else.
    QCOMPARE(_config->requestsAsked, QStringList{"UseDefaultContext"});
    QCOMPARE(field.currentValue(), context);
    QVERIFY(field.isEnabled());
}

void tst_NKRecordSetups::formMayRefuseNewRecords()
{
    addSales(NKComponentBase::Register);
    // A refusal only closes the accept button. The set-up still runs to its end and leaves the
    // form Ready, not stuck in a busy state.
    _note->addAllowed = false;
    _note->addSetup();
    QVERIFY(!_bar->pbtAccept->isEnabled());
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
}

void tst_NKRecordSetups::copyKeepsTheRowsAsANewRecord_data()
{
    QTest::addColumn<bool>("withKeyField");
    QTest::newRow("with a key field") << true;
    // The copy must not carry the key either: its save would overwrite the original.
    QTest::newRow("without a key field") << false;
}

void tst_NKRecordSetups::copyKeepsTheRowsAsANewRecord()
{
    QFETCH(bool, withKeyField);
    addSales(NKComponentBase::Register);
    DKPrimaryKey key;
    if (withKeyField)
        _note->setPrimaryKey(&key);
    _note->componentObjectModel()->appendRow(record({"9", "N-9", "x"}, {}));
    // Marks the row as a loaded record, so the "I" found afterwards must come from the copy. The
    // key 9 is blanked while N-9 stays, with or without a key widget.
    _note->componentObjectModel()->item(0, 0)->setData("E", NKItemRoles::RowStateRole);

    _note->addSetup(false);
    const QStandardItemModel* model = _note->componentObjectModel();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, 0)->text(), QString());
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("N-9"));
    QCOMPARE(_lines->addSetups, QList<bool>{false});
}

void tst_NKRecordSetups::newLinesGetTheirLists()
{
    addSales(NKComponentBase::Register);
    SetupForm* items = addForm("FormItem", NKComponentBase::Parameter);
    QSortFilterProxyModel grid;
    grid.setSourceModel(_lines->componentObjectModel());
    // A filter left from earlier use would hide new lines that do not match 42; the set-up has to
    // reset it to an empty pattern.
    grid.setFilterFixedString("42");
    DKDetailView view;
    // One entry per column, so the combo belongs to column 2, codItem, the same number given to
    // addListColumn. The blanks around ALL are deliberate: the filter must arrive trimmed.
    view.setDelegates({"String", "String", "ForeignCombo : FormItem, ALL ,LABEL,1"});
    LKForeignCombo itemList;
    _lines->setGrid(&view, &grid);
    _lines->addListColumn(2, &itemList);

    _lines->addSetup(true);
    QCOMPARE(grid.filterRegExp().pattern(), QString());
    // The items form keeps the list under the name of the form that asked for it, so the lookup
    // uses the lines' name and not its own.
    QStandardItemModel* list = items->foreignModel("FormSalesNoteLine");
    QVERIFY(list);
    // Two properties in one comparison: "ALL" from RecordFilter followed by "LABEL" from
    // DisplayFormat.
    QCOMPARE(list->property("RecordFilter").toString() + list->property("DisplayFormat").toString(),
             QStringLiteral("ALLLABEL"));
    // The lines' form and the items' form are held active while the lines are edited.
    QCOMPARE(_host->activity("FormSalesNoteLine"), 1);
    QCOMPARE(_host->activity("FormItem"), 1);
    QCOMPARE(_lines->componentState(), int(NKComponentBase::Ready));
}

void tst_NKRecordSetups::newRecordWithValues()
{
    addSales(NKComponentBase::Register);
    DKTextField notes;
    DKForeignTextField context;
    context.setObjectName("xftContext");
    DKForeignTextField customer;
    customer.setCurrentValue("15");
    _note->addTextField(&notes);
    _note->addKeyField(&context);
    _note->addKeyField(&customer);
    // In this variant the description is a source: it ends up in the notes widget. The plain
    // addSetup() empties the same property instead.
    _note->componentObjectModel()->setProperty("Desc", "Nota copiada");
    // Set beforehand to show that this variant leaves the current action as it finds it, whereas
    // addSetup() switches to Adding.
    _note->setCurrentAction(NKComponentBase::Editing);

    // The context is the fifth modifier, index 4, here 3. The displayed values are invalid, and
    // the text N-10 is then expected from the raw values.
    _note->addSetup(QVariantList{"", "N-10", "y"}, QVariant(), {1, 2, 1, 2, 3, 0});
    const QStandardItemModel* model = _note->componentObjectModel();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("N-10"));
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    QCOMPARE(notes.toPlainText(), QStringLiteral("Nota copiada"));
    QCOMPARE(context.currentValue(), QStringLiteral("3"));
    // Only the context field takes the context.
    QCOMPARE(customer.currentValue(), QStringLiteral("15"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Editing));

    // A detail behaves differently from the note: its old row is dropped and the value "x" is not
    // loaded, so no row is left.
    _lines->componentObjectModel()->appendRow(new QStandardItem("1"));
    _lines->addSetup(QVariantList{"x"}, QVariant(), {});
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
}

void tst_NKRecordSetups::editLoadsTheRecordAndItsMarks()
{
    addSales(NKComponentBase::Transaction);
    DKPrimaryKey key;
    DKTextField notes;
    notes.setFieldName("fldNotes");
    DKForeignTextField context;
    context.setObjectName("xftContext");
    DKForeignComponent customer;
    customer.setForeignComponentName("FormCustomer");
    DKForeignComponent seller;
    seller.setForeignComponentName("FormSeller");
    // Only FormCustomer gets an access list. FormSeller has none, and that alone decides which of
    // the two link buttons ends up enabled.
    _host->setAccessList("FormCustomer", NKTestMainWindow::fullAccess());
    _note->setPrimaryKey(&key);
    _note->addTextField(&notes);
    // Ties the text field to column 2, the third value passed below, which is expected both in the
    // widget and in the model's Desc property.
    _note->mapField("fldNotes", 2);
    _note->addKeyField(&context);
    _note->addLinkButton(&customer);
    _note->addLinkButton(&seller);
    _note->holdActive("FormSalesPlace");
    QSignalSpy annulClicks(_panel.get(), &Panel::disableClicked);

    // The fifth modifier, 7, must arrive in two places: at VerticalModifierRole + 4 of the row
    // header and as the value of the context field, which is locked while editing.
    edit({"12", "N-12", "Entregar en bodega"}, {0, 5, 1, 1, 7, 0});
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_lines->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_batches->componentCurrentAction(), int(NKComponentBase::Editing));
    QVERIFY(!key.isEnabled());
    const QStandardItemModel* model = _note->componentObjectModel();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("12"));
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(model->verticalHeaderItem(0)->data(NKItemRoles::VerticalModifierRole + 4).toInt(), 7);
    QVERIFY(_panel->buttonChecked(Panel::DisableButton));
    QVERIFY(_panel->buttonChecked(Panel::HideButton));
    // Showing the record's state on the annul button must not count as a click, or merely opening
    // an annulled record would set off the annulling action.
    QCOMPARE(annulClicks.size(), 0);
    QCOMPARE(context.currentValue(), QStringLiteral("7"));
    QVERIFY(!context.isEnabled());
    QCOMPARE(notes.toPlainText(), QStringLiteral("Entregar en bodega"));
    QCOMPARE(model->property("Desc").toString(), QStringLiteral("Entregar en bodega"));
    QVERIFY(customer.isEnabled());
    QVERIFY(!seller.isEnabled());
    QCOMPARE(_host->activity("FormSalesPlace"), 1);
    QCOMPARE(_note->editConfs, 1);
    QCOMPARE(_lines->editConfs, 1);
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(_bar->lblState->text(), QStringLiteral("Listo"));
}

void tst_NKRecordSetups::editButtonsFollowTheRecordAndTheRights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<int>>("modifiers");
    QTest::addColumn<bool>("editAllowed");
    QTest::addColumn<QList<bool>>("buttons"); // 5 planner, 6 export, 8 delete, 10 hide, 11 annul
    QTest::addColumn<bool>("accept");
    // The baseline that other rows alter in one place. A 0 at index 1 makes the record read-only,
    // and a 0 at index 2 marks it as pending authorisation.
    const QList<int> plain = {1, 2, 1, 2, 0, 0};
    QTest::newRow("register") << int(NKComponentBase::Register) << 2 << plain << true
                              << QList<bool>{true, true, true, true, false} << true;
    QTest::newRow("read-only record, user type 2")
        << int(NKComponentBase::Register) << 2 << QList<int>{1, 0, 1, 2, 0, 0} << true
        << QList<bool>{true, true, false, false, false} << false;
    // The same read-only record as in the row above: user type 1 keeps delete, hide and accept,
    // which user type 2 loses.
    QTest::newRow("read-only record, user type 1")
        << int(NKComponentBase::Register) << 1 << QList<int>{1, 0, 1, 2, 0, 0} << true
        << QList<bool>{true, true, true, true, false} << true;
    // Pending authorisation switches off only planner and export; the record can still be changed
    // and deleted.
    QTest::newRow("pending authorisation")
        << int(NKComponentBase::Register) << 1 << QList<int>{1, 2, 0, 2, 0, 0} << true
        << QList<bool>{false, false, true, true, false} << true;
    // A transaction is annulled and not deleted, so these two flags swap against a register. It is
    // the only row with annul enabled. A process, below, offers neither, nor hide.
    QTest::newRow("transaction") << int(NKComponentBase::Transaction) << 1 << plain << true
                                 << QList<bool>{true, true, false, true, true} << true;
    QTest::newRow("process") << int(NKComponentBase::Process) << 1 << plain << true
                             << QList<bool>{true, true, false, false, false} << true;
    // The panel stays as for an ordinary register; the form's refusal shows only in the accept
    // button.
    QTest::newRow("form refuses edits") << int(NKComponentBase::Register) << 1 << plain << false
                                        << QList<bool>{true, true, true, true, false} << false;
}

void tst_NKRecordSetups::editButtonsFollowTheRecordAndTheRights()
{
    QFETCH(int, type);
    QFETCH(int, userType);
    QFETCH(QList<int>, modifiers);
    QFETCH(bool, editAllowed);
    QFETCH(QList<bool>, buttons);
    QFETCH(bool, accept);
    addSales(type);
    _host->setUserType(userType);
    _note->editAllowed = editAllowed;

    edit({"12", "N-12", ""}, modifiers);
    QList<bool> enabled;
    for (const QAbstractButton* button : {_panel->pbtSchedule, _panel->pbtExport,
                                          _panel->pbtDelete, _panel->pbtHide,
                                          _panel->pbtDisable})
        enabled << button->isEnabled();
    QCOMPARE(enabled, buttons);
    QCOMPARE(_bar->pbtAccept->isEnabled(), accept);
}

void tst_NKRecordSetups::editNavigationFollowsThePlaceInTheSet_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("child");
    QTest::addColumn<QList<bool>>("navigation"); // first, previous, next, last
    QTest::newRow("first") << 0 << false << QList<bool>{false, false, true, true};
    QTest::newRow("middle") << 1 << false << QList<bool>{true, true, true, true};
    // Row 1 is the last at top level but has a child, so from row 1 there is still a next record;
    // only the child ends the set. With child set, the row number is not used.
    QTest::newRow("deepest last") << 1 << true << QList<bool>{true, true, false, false};
}

void tst_NKRecordSetups::editNavigationFollowsThePlaceInTheSet()
{
    QFETCH(int, row);
    QFETCH(bool, child);
    QFETCH(QList<bool>, navigation);
    addSales(NKComponentBase::Register);
    QStandardItemModel* set = _note->componentSetModel();
    set->appendRow(record({"1", "N-1", ""}, {1, 2, 1, 2, 0, 0}));
    set->appendRow(record({"2", "N-2", ""}, {1, 2, 1, 2, 0, 0}));
    set->item(1, 0)->appendRow(record({"21", "N-21", ""}, {1, 2, 1, 2, 0, 0}));
    const QModelIndex target = child ? set->index(0, 0, set->index(1, 0)) : set->index(row, 0);

    // editSetupFromIndex is given an index of the search model, while target belongs to the set
    // model beneath it, hence the mapping.
    _note->editSetupFromIndex(_note->componentSearchModel()->mapFromSource(target));
    QList<bool> enabled;
    for (const QWidget* button : {static_cast<QWidget*>(_bar->tbtFirst), static_cast<QWidget*>(_bar->tbtPrevious),
                                  static_cast<QWidget*>(_bar->tbtNext), static_cast<QWidget*>(_bar->tbtLast)})
        enabled << button->isEnabled();
    QCOMPARE(enabled, navigation);
}

void tst_NKRecordSetups::editBrowsesTheLinesOfTheRecord()
{
    addSales(NKComponentBase::Register);
    DKPrimaryKey key;
    // Differs on purpose from the "12" passed to edit(): the lines must be browsed by the text of
    // the key widget. Its quote checks the escaping, O'Neil becoming 'O''Neil 7' in the condition.
    key.setText("O'Neil 7");
    _note->setPrimaryKey(&key);
    DKDetailView view;
    QSortFilterProxyModel grid;
    view.setEditTriggers(QAbstractItemView::DoubleClicked);
    _lines->setGrid(&view, &grid);
    _lines->componentObjectModel()->appendRow(new QStandardItem("old line"));

    edit({"12", "N-12", ""}, {1, 2, 1, 2, 0, 0});
    // The second entry is the key of the top record. The first is for a master that is itself a
    // detail, so it is empty here and "31" when the batches of a line are browsed.
    QCOMPARE(_lines->masterKeys(), (QStringList{"", "O'Neil 7"}));
    // The key reaches the condition as one literal.
    QCOMPARE(lastWhere("FormSalesNoteLine"), QStringLiteral("codSalesNote = 'O''Neil 7'"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    // The lines' grid is locked against editing, and its former triggers are kept aside on the
    // form so that they are not lost.
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(_lines->savedEditTriggers(), QAbstractItemView::DoubleClicked);
    QCOMPARE(_host->activity("FormSalesNoteLine"), 1);
}

void tst_NKRecordSetups::editOfALineBrowsesItsBatches()
{
    addSales(NKComponentBase::Register);
    DKPrimaryKey key;
    key.setText("12");
    _note->setPrimaryKey(&key);
    _lines->componentObjectModel()->appendRow(record({"31", "12", "5"}, {}));

    // Raw and displayed values differ here: column 1 must store "12" under ValueRole and show
    // N-12. The note itself is not edited; its key comes from the widget set above.
    _lines->editSetup(QVariantList{"31", "12", "5"}, QVariantList{"31", "N-12", "Tornillo"},
                      {1, 2, 1, 2, 0, 0});
    QCOMPARE(_batches->masterKeys(), (QStringList{"31", "12"}));
    // Under a detail master the condition names the top record, in the browsed table.
    QCOMPARE(lastWhere("FormSalesNoteLineBatch"), QStringLiteral("T0.codSalesNote = '12'"));
    const QStandardItem* first = _lines->componentObjectModel()->item(0, 1);
    QCOMPARE(first->data(NKItemRoles::ValueRole).toString(), QStringLiteral("12"));
    QCOMPARE(first->text(), QStringLiteral("N-12"));
}

void tst_NKRecordSetups::editWithoutItsMasterLogsTheKeys()
{
    // FormMissing is never added, so the chain above this form breaks off and no top key can be
    // found. The expected result is a log entry and an empty condition for the batches, with the
    // form still reaching Ready.
    SetupForm* orphan = addForm("FormOrphanLine", NKComponentBase::Detail, "FormMissing");
    orphan->setColumns({"pkyLine", "codMissing"});
    // A detail of a form that is not loaded.
    SetupForm* batches = addForm("FormOrphanBatch", NKComponentBase::Detail, "FormOrphanLine");
    batches->setColumns({"pkyBatch", "codLine"});
    orphan->editSetup(QVariantList{"1", "2"}, QVariantList{"1", "2"}, {1, 2, 1, 2, 0, 0});
    QVERIFY(_host->logTexts().contains(QStringLiteral("Número incorrecto de llaves en editSetup()")));
    QCOMPARE(lastWhere("FormOrphanBatch"), QString());
    QCOMPARE(orphan->componentState(), int(NKComponentBase::Ready));
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_NKRecordSetups)
#include "tst_nkrecordsetups.moc"
