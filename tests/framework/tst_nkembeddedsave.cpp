/*
 * Checks the XML that a sub-form hands to its master's save, and what its rows become once the
 * server answers. Tests put rows with a state letter into the sub-form's model, then either ask
 * for the fragment with acceptFormXML() or run the invoice's runAccept() and read the request kept
 * by the test host. The owner lends the sub-form its columns and its object name; detail forms
 * hung on the master's class add sections after the sub-form's own. The type of master decides
 * where the fragments stand in the request, so the fixture can be rebuilt with another type.
 */
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKItemRoles.h"
#include "NKRecordTree.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "NKTestSubFormMaster.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Also the parent name under which a test adds a detail form that belongs to the sub-form and not
// to its owner.
const QString className = NKTestSubFormMaster::className();
// One delegate for each of the five line columns. The tests split this at the commas, so no entry
// may hold a comma itself.
const QString lineDelegates = QStringLiteral("Hide,Hide,UInteger,String,UInteger");

// An account edited and another opened in a sub-form of a Register owner:
// the update first, every text quoted, the expressions column too.
const QString recordFragment = QStringLiteral(R"(
<RuradaDBUpdate ObjectType="Component" ObjectName="FormTestNote">
    <Table>tstOwned</Table>
    <Fields>codNote,fldName,fldFormula,fldPaid</Fields>
    <Log>1</Log>
    <Where></Where>
    <Values>7|'O''Brien'|'fldLimit + 1'|1</Values>
</RuradaDBUpdate>
<RuradaDBInsert ObjectType="Component" ObjectName="FormTestNote">
    <Table>tstOwned</Table>
    <Fields>codNote,fldName,fldFormula,fldPaid,sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup</Fields>
    <LineNumbers>1</LineNumbers>
    <Log>1</Log>
    <Values>NULL|'Caja'|'2'|0|1|2|1|2|0|1</Values>
</RuradaDBInsert>)");

// The alias is the name the user sees: a refused value is reported under it and not under the
// field name.
NKTestColumn column(const QString& fieldName, const QString& alias,
                    const QString& format = QStringLiteral("3"))
{
    NKTestColumn described;
    described.fieldName = fieldName;
    described.alias = alias;
    described.defaultText = QStringLiteral("NULL");
    described.format = format;
    return described;
}

// A reply of the server to a form.
QString answer(const QString& form, const QString& kind, const QString& children)
{
    // The three texts go in with one call, so a percent sign inside the children is not taken for
    // a place to fill. The kind is used twice, to open and to close its element.
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" "
                          "ObjectName=\"%1\"><%2>%3</%2></ActionRequest>")
        .arg(form, kind, children);
}

// A fragment as the child elements of a root, for the document readers.
QString wrapped(const QString& fragment)
{
    // A fragment can hold several sibling elements, and an XML document needs a single root.
    return QStringLiteral("<Fragment>") + fragment + QStringLiteral("</Fragment>");
}

} // namespace

// A sub-form's changes, saved as a fragment of its master's request under
// its owner's name, and the master's save that carries them.
class tst_NKEmbeddedSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unchangedRowsGiveNoFragment();
    void recordSubFormSendsItsUpdateThenItsInsert();
    void gridSubFormSendsRawValuesAndBareKeys();
    void subFormsDetailFormsFollowItsSections();
    void refusedDetailFormStopsTheMastersSave();
    void valueHoldingTheSeparatorStopsTheMastersSave();
    void mastersSaveCarriesEverySubForm_data();
    void mastersSaveCarriesEverySubForm();
    void invalidSubFormStopsTheMastersSave();
    void answeredSaveGivesEachSubFormRowItsKey();

private:
    // A sub-form whose hooks are counted from here on.
    NKTestSubForm* addSubForm(NKTestHookedForm* owner, const NKTestSubForm::Design& design,
                              const QString& title = QStringLiteral("Tipo de Cambio"));
    NKTestHookedForm* addNoteOwner();
    NKTestHookedForm* addRateOwner();
    // An empty state stands for an unchanged row. The default modifiers differ from the 1, 2, 1,
    // 2, 0, 1 of a row made by the sub-form, so the two can be told apart in a fragment.
    static void appendRow(NKTestSubForm* subForm, const QStringList& values, const QString& state,
                          const QList<int>& modifiers = {1, 1, 1, 1, 1, 0});
    void buildMaster(int type);
    void fillNewInvoice();
    // A new invoice and two grid sub-forms of one rates' owner, each with a
    // new line of it; the sub-form made second, named second, holds the
    // second line.
    // Returns the first (official) and the second (current) sub-form.
    QPair<NKTestSubForm*, NKTestSubForm*> addRateSubFormsWithNewLines(NKTestHookedForm* owner);

    // Owns the host and the forms that the two pointers below borrow.
    std::unique_ptr<NKTestSubFormMaster> _fixture;
    NKTestMainWindow* _host = nullptr;
    NKTestInvoiceForms* _forms = nullptr;
};

// The usual master is a document. A test that needs another type calls buildMaster() again.
void tst_NKEmbeddedSave::init()
{
    buildMaster(NKComponentBase::Transaction);
}

void tst_NKEmbeddedSave::cleanup()
{
    _host = nullptr;
    _forms = nullptr;
    _fixture.reset();
}

// Tears the old fixture down before the new one is made. Assigning alone would build the second
// while the first still lives, and the borrowed pointers would for a moment refer to a destroyed
// host.
void tst_NKEmbeddedSave::buildMaster(int type)
{
    cleanup();
    _fixture = std::make_unique<NKTestSubFormMaster>(type);
    _host = &_fixture->host();
    _forms = &_fixture->forms();
}

NKTestSubForm* tst_NKEmbeddedSave::addSubForm(NKTestHookedForm* owner,
                                              const NKTestSubForm::Design& design,
                                              const QString& title)
{
    NKTestSubForm* subForm = _fixture->addSubForm(owner, design, title);
    subForm->hooks.clear();
    return subForm;
}

// Notes: a key, a name, a column whose values the form writes as
// expressions, and a flag.
NKTestHookedForm* tst_NKEmbeddedSave::addNoteOwner()
{
    NKTestHookedForm* owner =
        _fixture->addForm("FormTestNote", NKComponentBase::Register,
                          {column("codNote", "Código", "1"), column("fldName", "Nombre"),
                           column("fldFormula", "Fórmula"), column("fldPaid", "Pagada", "12")});
    // Column 2 is marked as holding expressions. The mark is there to show that a record sub-form
    // quotes the column all the same: recordFragment expects 'fldLimit + 1' in quotes.
    owner->componentObjectModel()->horizontalHeaderItem(2)->setData(1, NKItemRoles::UnquotedRole);
    return owner;
}

// The rates are details of the invoice, so their second column refers to it: "LID - tstInvoice -
// 0" until the invoice has a key.
NKTestHookedForm* tst_NKEmbeddedSave::addRateOwner()
{
    return _fixture->addForm("FormTestRate", NKComponentBase::Detail,
                             NKTestInvoiceForms::lineColumns(), NKTestInvoiceForms::invoiceName);
}

// Builds a row by hand, with the state and modifiers a test chooses. It needs at least one value,
// since the state is kept in the first cell.
void tst_NKEmbeddedSave::appendRow(NKTestSubForm* subForm, const QStringList& values,
                                   const QString& state, const QList<int>& modifiers)
{
    QStandardItemModel* records = subForm->componentObjectModel();
    const QList<QStandardItem*> items = NKTestHookedForm::valueItems(values);
    items.first()->setData(state, NKItemRoles::RowStateRole);
    records->appendRow(items);
    auto* header = new QStandardItem;
    for (int k = 0; k < modifiers.size(); ++k)
        header->setData(modifiers.at(k), NKItemRoles::VerticalModifierRole + k);
    // Only after the row is appended does rowCount() - 1 point to it. The model takes over the
    // header item, as it does the cells.
    records->setVerticalHeaderItem(records->rowCount() - 1, header);
}

// Leaves the invoice ready to be saved as a new record. Its own fields must pass their check, or a
// stopped save would tell nothing about the sub-form under test.
void tst_NKEmbeddedSave::fillNewInvoice()
{
    NKTestRecordForm* invoice = _forms->invoice();
    _forms->build();
    // Twelve empty values, one for each column of the invoice, in a row marked as new.
    invoice->appendObjectRow(QVector<QString>(12).toList(), QStringLiteral("I"));
    invoice->updateWidgetMapper();
    invoice->setCurrentAction(NKComponentBase::Adding);
    // The key is left to the server, so an empty key field is no reason to refuse the save.
    _forms->field<DKPrimaryKey>("xpkInvoice")->setAutoIncrement(true);
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-1"));
    _forms->field<DKForeignTextField>("xftAccount")->setCurrentValue(QStringLiteral("41"));
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("1"));
}

QPair<NKTestSubForm*, NKTestSubForm*>
tst_NKEmbeddedSave::addRateSubFormsWithNewLines(NKTestHookedForm* owner)
{
    const NKTestSubForm::Design grid =
        NKTestSubForm::gridDesign(lineDelegates.split(QLatin1Char(',')));
    NKTestSubForm* first = addSubForm(owner, grid, QStringLiteral("Tipo de Cambio Oficial"));
    NKTestSubForm* second = addSubForm(owner, grid);
    fillNewInvoice();
    // The second sub-form is filled first, against the order of making. When the save then carries
    // Primera before Segunda, the order of filling cannot be the cause.
    appendRow(second, {"", "LID - tstInvoice - 0", "56", "Segunda", "2"}, QStringLiteral("I"));
    appendRow(first, {"", "LID - tstInvoice - 0", "55", "Primera", "1"}, QStringLiteral("I"));
    return {first, second};
}

void tst_NKEmbeddedSave::unchangedRowsGiveNoFragment()
{
    NKTestSubForm* subForm = addSubForm(addNoteOwner(), NKTestSubForm::Design());
    // The detail form has a new row of its own, so it would have something to send if it were
    // asked.
    NKTestHookedForm* tax = _fixture->addForm("FormTestNoteTax", NKComponentBase::Detail,
                                              {column("codTax", "Código", "1")}, className);
    int taxAsked = 0;
    // The hook refers to a local variable, so it is good only while this test function runs.
    tax->preCommit = [&taxAsked](NKTestHookedForm&) { ++taxAsked; };
    tax->appendObjectRow({""}, QStringLiteral("I"));
    appendRow(subForm, {"7", "Ana", "", "1"}, QString());

    // A null and an empty string compare equal, so either one passes as no fragment.
    QCOMPARE(subForm->acceptFormXML(), QString());
    QCOMPARE(subForm->saveFragment(), QString());
    // Nothing to save: no hook after the first, and its detail forms are not asked.
    QCOMPARE(subForm->hooks, QStringList{"acceptFormPreCommit"});
    QCOMPARE(taxAsked, 0);
}

void tst_NKEmbeddedSave::recordSubFormSendsItsUpdateThenItsInsert()
{
    NKTestSubForm* subForm = addSubForm(addNoteOwner(), NKTestSubForm::Design());
    // Traced into the update: the key 7 goes bare, O'Brien becomes 'O''Brien' with its quote
    // doubled, and true becomes 1.
    appendRow(subForm, {"7", "O'Brien", "fldLimit + 1", "true"}, QStringLiteral("E"));
    // The new row's key goes out as NULL and its untouched flag as 0. The 1|2|1|2|0|1 that ends
    // the insert are the modifiers of the new row.
    subForm->appendRow();
    QStandardItemModel* records = subForm->componentObjectModel();
    records->item(1, 1)->setText(QStringLiteral("Caja"));
    records->item(1, 2)->setText(QStringLiteral("2"));
    // The raw value of a record sub-form is not what it saves.
    records->item(1, 1)->setData(QStringLiteral("Banco"), NKItemRoles::ValueRole);

    // Compares the whole text, so line breaks and the order of elements count as well as the
    // values.
    const QString fragment = subForm->acceptFormXML();
    QCOMPARE(fragment, recordFragment);
    QCOMPARE(subForm->saveFragment(), recordFragment);
    QCOMPARE(subForm->hooks,
             (QStringList{"acceptFormPreCommit", "acceptFormPostCommit", "acceptFormPost"}));
}

void tst_NKEmbeddedSave::gridSubFormSendsRawValuesAndBareKeys()
{
    NKTestHookedForm* owner = addRateOwner();
    // The owner's records know a child of the deleted line: the sub-form's
    // delete names only its own.
    auto* deleted = new QStandardItem(QStringLiteral("33"));
    deleted->setData(QStringLiteral("33"), NKItemRoles::ValueRole);
    auto* child = new QStandardItem(QStringLiteral("34"));
    child->setData(QStringLiteral("34"), NKItemRoles::ValueRole);
    deleted->appendRow(child);
    // These are the owner's records, apart from the sub-form's. The child 34 must leave no trace
    // in the fragment, which is why the DetailTables element is expected to be absent.
    owner->componentSetModel()->appendRow(deleted);
    NKTestSubForm* subForm =
        addSubForm(owner, NKTestSubForm::gridDesign(lineDelegates.split(QLatin1Char(','))));
    appendRow(subForm, {"31", "7", "55", "Tornillo", "4"}, QStringLiteral("E"));
    // Changes what the cell shows and leaves its raw value. The update must carry 'Tornillo': a
    // grid saves raw values, where a record sub-form saves the shown text.
    subForm->componentObjectModel()->item(0, 3)->setText(QStringLiteral("Tornillo (caja)"));
    // Gives "NULL|LID - tstInvoice - 0|NULL|''|'1'" and then the row's modifiers. The reference to
    // the invoice goes without quotes, so that it is not taken for a text.
    subForm->appendRow();
    // A deleted row sends its key and modifiers only, here "33,1,1,1,2,1,0". The fourth modifier
    // is 2 so that the list is seen to come from this row and not from the defaults.
    appendRow(subForm, {"33", "7", "58", "Clavo", "1"}, QStringLiteral("D"), {1, 1, 1, 2, 1, 0});

    const QString fragment = wrapped(subForm->acceptFormXML());
    QCOMPARE(NKTestDocument::sections(fragment),
             (QStringList{"RuradaDBUpdate", "RuradaDBInsert", "RuradaDBDelete"}));
    QVERIFY(fragment.contains(
        "<RuradaDBDelete ObjectType=\"Component\" ObjectName=\"FormTestRate\">"));
    // Each section says 0 here, against 1 in recordFragment, whose owner is a Register form.
    QCOMPARE(NKTestDocument::elementTexts(fragment, "Log"), (QStringList{"0", "0", "0"}));
    QCOMPARE(NKTestDocument::elementTexts(fragment, "Values"),
             (QStringList{"31|'7'|'55'|'Tornillo'|'4'",
                          "NULL|LID - tstInvoice - 0|NULL|''|'1'|1|2|1|2|0|1", "33,1,1,1,2,1,0"}));
    QCOMPARE(NKTestDocument::elementText(fragment, "LineNumbers"), QStringLiteral("1"));
    // missing() stands for an element that is not there, which differs from an empty one.
    QCOMPARE(NKTestDocument::elementText(fragment, "DetailTables"), NKTestDocument::missing());
    QCOMPARE(NKTestDocument::elementText(fragment, "MainTransaction"), NKTestDocument::missing());
}

void tst_NKEmbeddedSave::subFormsDetailFormsFollowItsSections()
{
    NKTestSubForm* subForm = addSubForm(addNoteOwner(), NKTestSubForm::Design());
    NKTestHookedForm* tax =
        _fixture->addForm("FormTestNoteTax", NKComponentBase::Detail,
                          {column("codTax", "Código", "1"), column("codNote", "Nota")}, className);
    // Refers to the unsaved note of the sub-form by the note's table, tstOwned, much as lines
    // refer to the unsaved invoice.
    tax->appendObjectRow({"", "LID - tstOwned - 0"}, QStringLiteral("I"));
    subForm->appendRow();

    const QString fragment = wrapped(subForm->acceptFormXML());
    QCOMPARE(NKTestDocument::sections(fragment), (QStringList{"RuradaDBInsert", "RuradaDBInsert"}));
    // The closing quote matters: without it, the search for FormTestNote would also find
    // FormTestNoteTax.
    QVERIFY(fragment.indexOf("ObjectName=\"FormTestNoteTax\"")
            > fragment.indexOf("ObjectName=\"FormTestNote\""));
    // The last section is the detail form's. Its reference goes out bare, followed by its own
    // modifiers.
    QCOMPARE(NKTestDocument::elementTexts(fragment, "Values").last(),
             QStringLiteral("NULL|LID - tstOwned - 0|1|1|1|1|1|0"));
    QCOMPARE(subForm->hooks,
             (QStringList{"acceptFormPreCommit", "acceptFormPostCommit", "acceptFormPost"}));
}

void tst_NKEmbeddedSave::refusedDetailFormStopsTheMastersSave()
{
    NKTestSubForm* subForm = addSubForm(addNoteOwner(), NKTestSubForm::Design());
    NKTestHookedForm* tax = _fixture->addForm("FormTestNoteTax", NKComponentBase::Detail,
                                              {column("codTax", "Código", "1")}, className);
    tax->appendObjectRow({""}, QStringLiteral("I"));
    tax->recordValid = false;
    subForm->appendRow();
    NKTestRecordForm* master = _forms->invoice();
    // Set to true first, so that the false found below can only come from the refusal.
    master->setValidationStatus(true);

    // The sub-form has an insert of its own, but one refusing detail form empties the whole
    // fragment.
    QCOMPARE(subForm->acceptFormXML(), QString());
    QVERIFY(!master->validationStatus());
    // The refusal comes between the last two hooks: acceptFormPost does not run, as there is
    // nothing to hand over.
    QCOMPARE(subForm->hooks, (QStringList{"acceptFormPreCommit", "acceptFormPostCommit"}));
}

void tst_NKEmbeddedSave::valueHoldingTheSeparatorStopsTheMastersSave()
{
    fillNewInvoice();
    NKTestSubForm* subForm =
        addSubForm(addNoteOwner(), NKTestSubForm::Design(), QStringLiteral("Cuenta"));
    // Values are parted by '|' in the request, so Caja|Banco would read as two values and shift
    // those after it.
    appendRow(subForm, {"7", "Caja|Banco", "", "1"}, QStringLiteral("E"));

    _forms->invoice()->runAccept();
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(!_forms->invoice()->validationStatus());
    // A refused save must leave the windows usable.
    QVERIFY(!_host->windowsLocked());
    // value(0) gives an empty pair when nothing was logged, so the comparison fails without
    // reading past the end. The message names the column by its alias and the sub-form by its
    // title.
    QCOMPARE(_host->logEntries().value(0),
             qMakePair(QStringLiteral("El campo 'Nombre' de 'Cuenta' contiene el carácter '|', "
                                      "que no se puede grabar. Quítelo y vuelva a aceptar."),
                       int(NKComponentBase::ErrorMessage)));
}

void tst_NKEmbeddedSave::mastersSaveCarriesEverySubForm_data()
{
    QTest::addColumn<int>("masterType");
    // The object name of each section, in the order it stands in the request.
    QTest::addColumn<QStringList>("savedBy");
    // Sub-forms go in name order, before a record form's own sections and
    // after a document's.
    QTest::newRow("record") << int(NKComponentBase::Register)
                            << QStringList{"FormTestRate", "FormTestRate", "FormTestInvoice"};
    QTest::newRow("document") << int(NKComponentBase::Transaction)
                              << QStringList{"FormTestInvoice", "FormTestRate", "FormTestRate"};
}

void tst_NKEmbeddedSave::mastersSaveCarriesEverySubForm()
{
    QFETCH(int, masterType);
    QFETCH(QStringList, savedBy);
    // Replaces the fixture that init() made, before any form is added, since forms belong to the
    // fixture they were added to.
    buildMaster(masterType);
    NKTestSubForm* official = addRateSubFormsWithNewLines(addRateOwner()).first;

    _forms->invoice()->runAccept();
    // One request for the invoice and both sub-forms. The check also guards the first() below, as
    // a failure leaves the test here.
    QCOMPARE(_host->sentRequests().size(), 1);
    const QString save = _host->sentRequests().first();
    QCOMPARE(NKTestDocument::sections(save),
             (QStringList{"RuradaDBInsert", "RuradaDBInsert", "RuradaDBInsert"}));
    QStringList objects;
    // Each piece after the first starts inside an insert's opening tag; mid(1) drops what precedes
    // the first insert. From ObjectName="FormTestRate"> the first cut leaves FormTestRate"> and
    // the second, at the quote, FormTestRate.
    for (const QString& section : save.split(QStringLiteral("<RuradaDBInsert")).mid(1)) {
        const QString named = section.section(QStringLiteral("ObjectName=\""), 1);
        objects << named.section(QLatin1Char('"'), 0, 0);
    }
    QCOMPARE(objects, savedBy);
    const QStringList values = NKTestDocument::elementTexts(save, "Values");
    // 0 for the record master and 1 for the document. The two rate sections stand together in both
    // cases, so the second is at first + 1.
    const int first = savedBy.indexOf("FormTestRate");
    QVERIFY(values.value(first).contains("'Primera'"));
    QVERIFY(values.value(first + 1).contains("'Segunda'"));
    // A sub-form's save is a fragment of its master's: it sends nothing itself.
    QVERIFY(!official->saveFragment().startsWith("<?xml"));
}

void tst_NKEmbeddedSave::invalidSubFormStopsTheMastersSave()
{
    fillNewInvoice();
    NKTestSubForm* subForm = addSubForm(addRateOwner(), NKTestSubForm::gridDesign(
                                                            lineDelegates.split(QLatin1Char(','))));
    // The new line gives the sub-form something to save, so the refusal and not an empty fragment
    // is what stops the request.
    subForm->appendRow();
    subForm->recordValid = false;

    _forms->invoice()->runAccept();
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(!_host->windowsLocked());
    // The user is told which part of the form holds the invalid data.
    QCOMPARE(_host->logEntries().size(), 1);
    const QPair<QString, int> told = _host->logEntries().first();
    QCOMPARE(told.second, int(NKComponentBase::ErrorMessage));
    // Only the start of the message is checked: the invoice's title and, as the place of the
    // invalid data, the sub-form's title.
    QVERIFY2(told.first.startsWith(QStringLiteral("No se grabó '%1': hay un dato no válido en '%2'")
                                       .arg(_forms->invoice()->title(), subForm->title())),
             qPrintable(told.first));

    // A sub-form's own reason is told in its master's name.
    subForm->recordRefusal = QStringLiteral("la tasa de Euros debe ser mayor que cero.");
    // The second try adds one entry to the log, found at index 1; the first entry is still there.
    _forms->invoice()->runAccept();
    QVERIFY(_host->sentRequests().isEmpty());
    QCOMPARE(_host->logEntries().value(1).first,
             QStringLiteral("No se grabó '%1': la tasa de Euros debe ser mayor que cero.").arg(_forms->invoice()->title()));
}

void tst_NKEmbeddedSave::answeredSaveGivesEachSubFormRowItsKey()
{
    // Two grid sub-forms of one owner: their inserts travel under the same
    // name, and the server answers them in the order of the request.
    NKTestHookedForm* owner = addRateOwner();
    const auto [official, current] = addRateSubFormsWithNewLines(owner);
    _forms->invoice()->runAccept();
    QCOMPARE(_host->sentRequests().size(), 1);

    // The server's answer for the invoice: its new key is 70, which both lines must end up
    // referring to.
    _forms->invoice()->processXMLRequest(
        answer(NKTestInvoiceForms::invoiceName, "AppendRecords",
               "<Login>ana</Login><MainTransaction>1</MainTransaction>"
               "<Row>70|A-1||0.00||||0|41|1|||1|1|1|1|1|0</Row>"),
        QString());
    // Each line starts with its own new key, 90 or 91, and then the invoice's 70. The owner
    // receives the answers, not the sub-forms, so only their order tells which sub-form a key
    // belongs to.
    for (const QString& line : {QStringLiteral("90|70|55|Primera|1"),
                                QStringLiteral("91|70|56|Segunda|2")})
        owner->processXMLRequest(answer("FormTestRate", "AppendRecords",
                                        "<Login>ana</Login><Row>" + line + "|1|1|1|1|1|0</Row>"
                                        "<RowDisp>" + line + "|1|1|1|1|1|0</RowDisp>"),
                                 QString());
    // Until the final answer, nothing changes.
    QStandardItemModel* officialRows = official->componentObjectModel();
    QCOMPARE(officialRows->item(0, 0)->data(NKItemRoles::RowStateRole).toString(),
             QStringLiteral("I"));
    // The final answer, with status 1, is what lets the keys received so far reach the rows.
    _forms->invoice()->processXMLRequest(
        answer(NKTestInvoiceForms::invoiceName, "LogMessage",
               "<Status>1</Status><Message>Se grabaron los cambios</Message>"),
        QString());

    const QList<QPair<NKTestSubForm*, QString>> expected = {{official, "90"}, {current, "91"}};
    for (const auto& subForm : expected) {
        const QStandardItemModel* rows = subForm.first->componentObjectModel();
        QCOMPARE(rows->item(0, 0)->data(NKItemRoles::ValueRole).toString(), subForm.second);
        // The reference "LID - tstInvoice - 0" has given way to the invoice's real key.
        QCOMPARE(rows->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("70"));
        // The state is cleared along with it, so the row counts as unchanged and another save
        // would not insert it again.
        QCOMPARE(rows->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QString());
    }
}

// Provides main() with the QApplication that the forms need. The meta-object code of the class
// above comes in through the include that follows.
QTEST_MAIN(tst_NKEmbeddedSave)
#include "tst_nkembeddedsave.moc"
