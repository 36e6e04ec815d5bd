/*
 * Drives an invoice form and its detail form of lines on a main window double, and checks the
 * single XML request that accepting them builds. A test fills the object models and fields,
 * marking rows "I", "E" or "D" for insert, edit or delete, and then accepts through runAccept,
 * acceptClicks or clickAccept. The host records the request, and the test reads it back as text or
 * through NKTestDocument. Where the server's reply matters, answerNewInvoice hands it to the
 * forms, and the rows, the accept button and the window lock are checked afterwards. Hooks set on
 * the forms add fragments or veto the save.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKTestDocument.h"
#include "NKTestInvoiceForms.h"
#include "NKTestMainWindow.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Stands for the key of an invoice that has none yet. Lines carry it as their codInvoice, and the
// save writes it bare, whereas a stored key goes as a quoted literal such as '7'.
const QString invoiceLocalId = QStringLiteral("LID - tstInvoice - 0");

// The whole save of a new invoice with two lines, whose hooks add a planner
// entry first and a message's recipients after the invoice.
const QString newInvoiceSave = QStringLiteral(R"(<?xml version="1.0"?>
<ActionRequest><Schedule><Subject>Cobrar</Subject></Schedule><RuradaDBInsert ObjectType="Component" ObjectName="FormTestInvoice">
        <Table>tstInvoice</Table>
        <Fields>codInvoice,fldNumber,fldCustomerName,fldAmount,fldDate,fldTime,fldCopies,fldPaid,codAccount,codCurrency,txtNotes,codVoucher,sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup</Fields>
        <MainTransaction>1</MainTransaction>
        <LineNumbers>0</LineNumbers>
        <Log>1</Log>
        <Values>NULL|'A-1'|'O''Brien'|0.00|'2024-03-01'|'10:15:00'|'3'|1|'41'|1|J1BhZ2FyCmVuIG1hcnpvJw==|NULL|1|1|1|1|4|0</Values>
    </RuradaDBInsert><BroadcastUsers>ana</BroadcastUsers>
<RuradaDBInsert ObjectType="Component" ObjectName="FormTestInvoiceLine">
    <Table>tstInvoiceLine</Table>
    <Fields>codInvoiceLine,codInvoice,codItem,fldDescription,fldQuantity,sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup</Fields>
    <LineNumbers>0,1</LineNumbers>
    <Log>0</Log>
    <Values>NULL|LID - tstInvoice - 0|'55'|'Tornillo'|'2'|1|1|1|1|1|0</Values>
    <Values>NULL|LID - tstInvoice - 0|'56'|'Tuerca'|1|1|1|1|1|1|0</Values>
</RuradaDBInsert><RuradaDBUpdate ObjectType="Component" ObjectName="FormTestInvoice">
        <Table>tstInvoice</Table>
        <Fields>codInvoice,codVoucher</Fields>
        <Log>1</Log>
        <Where></Where>
        <Values>LID - tstInvoice - 0|LID - tstVoucher - 0</Values>
    </RuradaDBUpdate>
</ActionRequest>
)");

// A reply of the server to one of the invoice forms.
QString answer(const QString& form, const QString& kind, const QString& children)
{
    // The three-argument arg() fills every place in one pass, so a percent sign inside the
    // children is not taken for another placeholder. %2 is used twice, to open and close the
    // element.
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" "
                          "ObjectName=\"%1\"><%2>%3</%2></ActionRequest>")
        .arg(form, kind, children);
}

// The mark of a whole row sits on the item of its first column. Empty means stored and unchanged;
// "I", "E" and "D" decide whether the row is inserted, updated or deleted by the next save.
QString rowState(const QStandardItemModel* model, int row)
{
    return model->item(row, 0)->data(NKItemRoles::RowStateRole).toString();
}

} // namespace

// Saving a form, its detail forms and their links as one request.
class tst_NKSaveTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeSaveOfANewInvoiceWithTwoLines();
    void sentSaveHoldsTheWindowsAndTheAcceptButton();
    void editedRecordAndEditedLines();
    void deletedRecordSendsItsChildRecordsFirst();
    void linkUpdateNeedsANewRecordAndALoadedForm_data();
    void linkUpdateNeedsANewRecordAndALoadedForm();
    void closingHookWritesAfterTheLinkUpdate_data();
    void closingHookWritesAfterTheLinkUpdate();
    void nothingChangedShowsReadyAndSendsNothing();
    void formWithoutTableSendsNothing();
    void failedValidationSendsNothing();
    void vetoesReleaseTheWindowsAndTheAcceptButton_data();
    void vetoesReleaseTheWindowsAndTheAcceptButton();
    void anEarlierVetoDoesNotStandAgainstTheNextSave();
    void valueHoldingTheSeparatorIsRefused_data();
    void valueHoldingTheSeparatorIsRefused();
    void textFieldsGetTheirTextBack();
    void currentValidationStatusUnlocksAfterAVeto();
    void answeredSaveLeavesEveryRowAsTheServerStoredIt();
    void refusedSaveKeepsEveryChangeForTheNextAccept();
    void acceptComesBackAsTheClickFoundItWhenNothingIsStored_data();
    void acceptComesBackAsTheClickFoundItWhenNothingIsStored();
    void rowsTheHooksAddAreBuiltAnewOnEveryAttempt_data();
    void rowsTheHooksAddAreBuiltAnewOnEveryAttempt();

private:
    // The server's answers to the save of a new invoice with two lines: the
    // records it created, then the final answer.
    void answerNewInvoice(const QString& status);
    void fillNewInvoice();
    void fillLines(const QString& masterKey, const QString& state);
    // Clicks accept twice; how many clicks reached the form.
    int acceptClicks(int clicks);
    // Clicks the accept button as a user does; false when it is disabled.
    bool clickAccept();
    bool acceptEnabled() const;

    // Declared before the forms, which are built on it: members are destroyed in reverse order, so
    // the forms go first even if cleanup() did not run.
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
};

// Qt Test calls this before each test function and again for each of its data rows, so no hook,
// lock, logged entry or recorded request passes from one case to the next.
void tst_NKSaveTransaction::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host);
    // The voucher form has to be loaded for a new invoice's save to end with the update that links
    // codVoucher. Without it that update is left out, as the "form not loaded" case below shows.
    _host->addTestComponent(QStringLiteral("FormTestVoucher"), NKComponentBase::Register,
                            QStringLiteral("tstVoucher"));
    _forms->build();
}

void tst_NKSaveTransaction::cleanup()
{
    // The forms were built on the host, so they are released while it still exists.
    _forms.reset();
    _host.reset();
}

// Leaves the form as a user does who has typed a new invoice: one row marked "I", both forms in
// the Adding action, the fields filled through their widgets. The amount and the currency are left
// alone on purpose, so the save shows what goes out for untouched fields: 0.00 and 1. The
// apostrophe in O'Brien tests quoting, since it must travel doubled.
void tst_NKSaveTransaction::fillNewInvoice()
{
    NKTestRecordForm* invoice = _forms->invoice();
    // Twelve empty cells, one for each column from codInvoice to codVoucher. The sys columns are
    // not cells of the row.
    invoice->appendObjectRow(QVector<QString>(12).toList(), QStringLiteral("I"));
    invoice->updateWidgetMapper();
    invoice->setCurrentAction(NKComponentBase::Adding);
    _forms->lines()->setCurrentAction(NKComponentBase::Adding);
    // The key is left to the server: the expected save carries NULL in its place.
    _forms->field<DKPrimaryKey>("xpkInvoice")->setAutoIncrement(true);
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-1"));
    _forms->field<DKRegularField>("xrfCustomerName")->setText(QStringLiteral("O'Brien"));
    _forms->field<DKDateField>("xdfDate")->setDate(QDate(2024, 3, 1));
    _forms->field<DKTimeField>("xtfTime")->setCurrentValue(QStringLiteral("10:15:00"));
    _forms->field<DKIntegerField>("xifCopies")->setValue(3);
    _forms->field<DKBooleanField>("xbfPaid")->setChecked(true);
    _forms->field<DKForeignTextField>("xftAccount")->setCurrentValue(QStringLiteral("41"));
    // Ends up in sysContext, the 4 near the end of the invoice's values in newInvoiceSave.
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("4"));
    _forms->field<DKTextField>("xtxNotes")->setPlainText(QStringLiteral("Pagar\nen marzo"));
}

// Adds two lines with no key of their own under the given invoice key. The second has no quantity,
// and a save must send 1 for it, as the second Values of the lines in newInvoiceSave shows.
void tst_NKSaveTransaction::fillLines(const QString& masterKey, const QString& state)
{
    NKTestLineForm* lines = _forms->lines();
    lines->appendObjectRow({"", masterKey, "55", "Tornillo", "2"}, state);
    lines->appendObjectRow({"", masterKey, "56", "Tuerca", ""}, state);
}

void tst_NKSaveTransaction::answerNewInvoice(const QString& status)
{
    if (status == QLatin1String("1")) {
        // Row holds the values to keep and RowDisp the texts to show: account 41 is shown as
        // "Caja" and currency 1 as "Peso".
        _forms->invoice()->processXMLRequest(
            answer(NKTestInvoiceForms::invoiceName, "AppendRecords",
                   "<Message>Se agregó el registro '70' en 'Facturas'</Message><Login>ana</Login>"
                   "<MainTransaction>1</MainTransaction>"
                   "<Row>70|A-1|O'Brien|0.00|2024-03-01|10:15:00|3|1|41|1|UGFnYXI=||1|1|1|1|4|0</Row>"
                   "<RowDisp>70|A-1|O'Brien|0.00|2024-03-01|10:15:00|3|1|Caja|Peso|UGFnYXI=||"
                   "1|1|1|1|4|0</RowDisp>"),
            QString());
        // The second cell of each line differs between the two: 70 is the invoice's key, A-1 the
        // number shown for it. The test of the answered save checks both.
        _forms->lines()->processXMLRequest(
            answer(NKTestInvoiceForms::linesName, "AppendRecords",
                   "<Message>Se agregaron 2 registros en 'Líneas'</Message><Login>ana</Login>"
                   "<Row>80|70|55|Tornillo|2|1|1|1|1|1|0</Row>"
                   "<RowDisp>80|A-1|Tornillo M4|Tornillo|2|1|1|1|1|1|0</RowDisp>"
                   "<Row>81|70|56|Tuerca|1|1|1|1|1|1|0</Row>"
                   "<RowDisp>81|A-1|Tuerca M4|Tuerca|1|1|1|1|1|1|0</RowDisp>"),
            QString());
        // The link to the voucher created with it.
        _forms->invoice()->processXMLRequest(
            answer(NKTestInvoiceForms::invoiceName, "EditRecords",
                   "<Fields>codInvoice,codVoucher</Fields><Row>70|5</Row><RowDisp>70|5</RowDisp>"),
            QString());
    }
    _forms->invoice()->processXMLRequest(
        answer(NKTestInvoiceForms::invoiceName, "LogMessage",
               "<Status>" + status + "</Status><Message>Respuesta</Message>"),
        QString());
}

// Calls the bar's handler directly and counts the signals it lets through, so the result tells
// whether the bar still held an earlier accept. Two calls give 1 while a save waits for its
// answer, and 2 when the first one ended without sending anything.
int tst_NKSaveTransaction::acceptClicks(int clicks)
{
    NKComponentCommandBar* bar = _forms->invoice()->commandBar();
    QSignalSpy accepted(bar, &NKComponentCommandBar::acceptClicked);
    for (int click = 0; click < clicks; ++click)
        bar->processAccept();
    return accepted.size();
}

bool tst_NKSaveTransaction::clickAccept()
{
    QPushButton* accept = _forms->invoice()->commandBar()->pbtAccept;
    // A disabled button swallows a mouse click without a word, so without this check the function
    // would report a click that never reached the form.
    if (!accept->isEnabled())
        return false;
    QTest::mouseClick(accept, Qt::LeftButton);
    return true;
}

bool tst_NKSaveTransaction::acceptEnabled() const
{
    return _forms->invoice()->commandBar()->pbtAccept->isEnabled();
}

// Compares the request character by character, so the order of its parts counts: what
// initialCommit holds, the insert of the invoice, what postCommit appends, the insert of the
// lines, and the link update at the end. A change of spacing in the generated XML also fails here.
void tst_NKSaveTransaction::wholeSaveOfANewInvoiceWithTwoLines()
{
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->initialCommit = QStringLiteral("<Schedule><Subject>Cobrar</Subject></Schedule>");
    invoice->postCommit = [](NKTestHookedForm& form) {
        form.transactionXml().append(QStringLiteral("<BroadcastUsers>ana</BroadcastUsers>"));
    };
    invoice->runAccept();

    QCOMPARE(_host->sentRequests(), QStringList{newInvoiceSave});
    // The form keeps the document after sending it, the same text the host got.
    QCOMPARE(invoice->transactionXml(), newInvoiceSave);
    // The post-accept step runs once for the form that was accepted and not for its detail form,
    // although the lines went out in the same request.
    QCOMPARE(invoice->acceptFormPostCalls, 1);
    QCOMPARE(_forms->lines()->acceptFormPostCalls, 0);
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKSaveTransaction::sentSaveHoldsTheWindowsAndTheAcceptButton()
{
    fillNewInvoice();
    // The second click comes while the first save is still unanswered and must not reach the form,
    // or the invoice would be sent twice.
    QCOMPARE(acceptClicks(2), 1);
    QCOMPARE(_host->sentRequests().size(), 1);
    QVERIFY(_host->windowsLocked());
    QCOMPARE(_forms->invoice()->componentState(), int(NKComponentBase::Saving));
    QVERIFY(_forms->invoice()->validationStatus());
    // A failed answer lets the user accept again.
    _forms->invoice()->restoreAccept(QStringLiteral("Registro duplicado"),
                                     NKComponentBase::ErrorMessage);
    QCOMPARE(acceptClicks(1), 1);
}

// Puts one line of each kind next to an edited invoice. By row number: 0 is edited, 1 unchanged, 2
// new, 3 deleted, and 4 is new but marked as not saved. Rows 1 and 4 must leave no trace in the
// request.
void tst_NKSaveTransaction::editedRecordAndEditedLines()
{
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->appendObjectRow({"7", "A-1", "Ana", "12.50", "2024-03-01", "10:15:00", "3", "false",
                              "41", "2", "Nota", "9"},
                             QStringLiteral("E"));
    invoice->updateWidgetMapper();
    invoice->setCurrentAction(NKComponentBase::Editing);
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("1"));
    // Emptied fields send their columns' defaults.
    _forms->field<DKRegularField>("xrfCustomerName")->clear();
    // The row was loaded with "Ana" and 12.50; once cleared, the update sends '' for the customer
    // and 0.00 for the amount.
    _forms->field<DKRegularField>("xrfAmount")->clear();
    NKTestLineForm* lines = _forms->lines();
    lines->appendObjectRow({"31", "7", "55", "Tornillo", "4"}, QStringLiteral("E"));
    lines->appendObjectRow({"32", "7", "57", "Arandela", "1"}, QString());
    lines->appendObjectRow({"", "7", "56", "Tuerca", "1"}, QStringLiteral("I"));
    lines->appendObjectRow({"33", "", "58", "Clavo", "1"}, QStringLiteral("D"), {1, 1, 1, 2, 1, 0});
    // A local row, such as a total, is never saved.
    lines->appendObjectRow({"", "7", "59", "Total", ""}, QStringLiteral("I"));
    lines->componentObjectModel()->item(4, 0)->setData(QStringLiteral("1"),
                                                       NKItemRoles::NotSavedRole);
    invoice->runAccept();

    const QString save = _host->sentRequests().value(0);
    // The invoice's own update goes first, and then the lines grouped by kind: inserts, updates,
    // deletes. The order of the rows in the model does not decide the order of these groups.
    QCOMPARE(NKTestDocument::sections(save),
             (QStringList{"RuradaDBUpdate", "RuradaDBInsert", "RuradaDBUpdate", "RuradaDBDelete"}));
    // A deleted row sends no columns, just its key and its six modifiers joined by commas. The 2
    // in "33,1,1,1,2,1,0" is the fourth modifier given to that row above.
    QCOMPARE(NKTestDocument::elementTexts(save, "Values"),
             (QStringList{"7|'A-1'|''|0.00|'2024-03-01'|'10:15:00'|'3'|0|'41'|1|J05vdGEn|'9'",
                          "NULL|'7'|'56'|'Tuerca'|'1'|1|1|1|1|1|0",
                          "31|'7'|'55'|'Tornillo'|'4'",
                          "33,1,1,1,2,1,0"}));
    QCOMPARE(NKTestDocument::elementTexts(save, "Where"), (QStringList{QString(), QString()}));
    // Rows the server never gave expect nothing of their records.
    QCOMPARE(NKTestDocument::elementTexts(save, "Expected"), QStringList());
    // The line number is the row's place in the model, not a count of inserted lines: the new line
    // stands at row 2, after two stored ones.
    QCOMPARE(NKTestDocument::elementTexts(save, "LineNumbers"), QStringList{"2"});
    // The invoice's section asks for logging and the three sections of its lines do not.
    QCOMPARE(NKTestDocument::elementTexts(save, "Log"), (QStringList{"1", "0", "0", "0"}));
    // Deleting a line names no detail tables; deleting the invoice itself does, as the next test
    // shows.
    QCOMPARE(NKTestDocument::elementText(save, "DetailTables"), QString());
    // The insert of a new invoice carries this element, while updating a stored one does not.
    QVERIFY(NKTestDocument::elementTexts(save, "MainTransaction").isEmpty());
}

// Records can hang from one another in the set model. Deleting one must also delete everything
// below it, the deepest first, so that no record goes before those it holds.
void tst_NKSaveTransaction::deletedRecordSendsItsChildRecordsFirst()
{
    NKTestRecordForm* invoice = _forms->invoice();
    // Record 7 holds 8, which holds 9, and 10.
    QStandardItemModel* set = invoice->componentSetModel();
    // Builds one node of the tree with its key and its six modifiers in consecutive roles from
    // ModifierRole on. The fourth modifier differs from node to node, so a key sent with another
    // record's modifiers would be noticed.
    const auto record = [](const QString& key, const QString& visible) {
        auto* item = new QStandardItem(key);
        item->setData(key, NKItemRoles::ValueRole);
        const QStringList modifiers{"1", "1", "1", visible, "1", "0"};
        for (int modifier = 0; modifier < modifiers.size(); ++modifier)
            item->setData(modifiers.at(modifier), NKItemRoles::ModifierRole + modifier);
        return item;
    };
    QStandardItem* seven = record("7", "1");
    QStandardItem* eight = record("8", "2");
    seven->appendRow(eight);
    eight->appendRow(record("9", "3"));
    seven->appendRow(record("10", "4"));
    set->appendRow(seven);
    // Depth first, children before their parent: below 7 comes 8, whose child 9 is listed before
    // it, and then 10. Record 7 itself is not in the list.
    QCOMPARE(invoice->childKeys(QStringLiteral("7")),
             (QStringList{"9,1,1,1,3,1,0", "8,1,1,1,2,1,0", "10,1,1,1,4,1,0"}));

    invoice->appendObjectRow({"7", "", "", "", "", "", "", "", "", "", "", ""},
                             QStringLiteral("D"), {1, 1, 1, 1, 1, 0});
    invoice->setCurrentAction(NKComponentBase::Deleting);
    // The lines are set as not valid, yet the request below is still expected: the state of the
    // detail form must not hold back the deletion of its invoice.
    _forms->lines()->recordValid = false;
    invoice->runAccept();

    const QString save = _host->sentRequests().value(0);
    QCOMPARE(NKTestDocument::sections(save), QStringList{"RuradaDBDelete"});
    // The child keys come in the order childKeys gave them, and record 7 closes the list.
    QCOMPARE(NKTestDocument::elementTexts(save, "Values"),
             (QStringList{"9,1,1,1,3,1,0", "8,1,1,1,2,1,0", "10,1,1,1,4,1,0", "7,1,1,1,1,1,0"}));
    QCOMPARE(NKTestDocument::elementText(save, "DetailTables"), QStringLiteral("tstInvoiceLine"));
}

// Each row changes one condition of the link update: the form's action, or whether the voucher
// form is loaded. No lines are added, so a RuradaDBUpdate in the request can be nothing but the
// link.
void tst_NKSaveTransaction::linkUpdateNeedsANewRecordAndALoadedForm_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("voucherLoaded");
    QTest::addColumn<QStringList>("sections");
    const QStringList linked{"RuradaDBInsert", "RuradaDBUpdate"};
    QTest::newRow("new record") << int(NKComponentBase::Adding) << true << linked;
    QTest::newRow("edited record") << int(NKComponentBase::Editing) << true
                                   << QStringList{"RuradaDBInsert"};
    QTest::newRow("form not loaded") << int(NKComponentBase::Adding) << false
                                     << QStringList{"RuradaDBInsert"};
}

void tst_NKSaveTransaction::linkUpdateNeedsANewRecordAndALoadedForm()
{
    QFETCH(int, action);
    QFETCH(bool, voucherLoaded);
    QFETCH(QStringList, sections);
    if (!voucherLoaded)
        _host->removeTestComponent(
            static_cast<NKTestComponent*>(_host->findComponent(QStringLiteral("FormTestVoucher"))));
    fillNewInvoice();
    // Set after fillNewInvoice, which leaves the action as Adding. The row keeps its "I" mark, so
    // the edited case still sends an insert; what drops the link is the action, not the mark.
    _forms->invoice()->setCurrentAction(action);
    _forms->invoice()->runAccept();
    QCOMPARE(NKTestDocument::sections(_host->sentRequests().value(0)), sections);
}

// The edited case expects the closing hook to add nothing, since its fragment is written only when
// the form is adding. The veto case expects no request at all.
void tst_NKSaveTransaction::closingHookWritesAfterTheLinkUpdate_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("veto");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("new record") << int(NKComponentBase::Adding) << false
                                << QStringList{"RuradaDBInsert", "RuradaDBUpdate", "RuradaDBInsert"};
    QTest::newRow("edited record: no link, no closing") << int(NKComponentBase::Editing) << false
                                                        << QStringList{"RuradaDBInsert"};
    QTest::newRow("closing veto") << int(NKComponentBase::Adding) << true << QStringList();
}

// A new record's last fragments come after the update that links it to what
// it generated, so their local ids cannot shadow that link's; a veto there
// still stops the save.
void tst_NKSaveTransaction::closingHookWritesAfterTheLinkUpdate()
{
    QFETCH(int, action);
    QFETCH(bool, veto);
    QFETCH(QStringList, sections);
    fillNewInvoice();
    NKTestHookedForm* invoice = _forms->invoice();
    invoice->setCurrentAction(action);
    // The fragment is appended before the veto, so the veto case also shows that a document
    // already complete is held back.
    invoice->closingCommit = [veto](NKTestHookedForm& form) {
        form.transactionXml() += QStringLiteral("<RuradaDBInsert Name=\"Closing\"><Table>tstClosing</Table></RuradaDBInsert>");
        if (veto)
            form.setValidationStatus(false);
    };
    invoice->runAccept();
    // value(0) gives an empty string when nothing was sent, where first() would fail; the veto
    // case relies on it.
    const QString save = _host->sentRequests().value(0);
    QCOMPARE(NKTestDocument::sections(save), sections);
    // Comparing the section names would not tell the two inserts apart, so the closing table's
    // name is looked up by its position in the text.
    if (!sections.isEmpty() && action == int(NKComponentBase::Adding))
        QVERIFY(save.indexOf(QStringLiteral("RuradaDBUpdate")) < save.indexOf(QStringLiteral("tstClosing")));
}

// The row carries no mark, and that makes it unchanged: the fields are filled here so that an
// empty required field is not what stops the save. With nothing to send, the save ends at once as
// Ready, unlocks the windows and lets the second click through.
void tst_NKSaveTransaction::nothingChangedShowsReadyAndSendsNothing()
{
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->appendObjectRow(QVector<QString>(12).toList(), QString());
    invoice->updateWidgetMapper();
    invoice->setCurrentAction(NKComponentBase::Editing);
    _forms->field<DKPrimaryKey>("xpkInvoice")->setText(QStringLiteral("7"));
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-1"));
    _forms->field<DKForeignTextField>("xftAccount")->setCurrentValue(QStringLiteral("41"));
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("1"));
    QSignalSpy status(invoice, &NKComponentBase::changeStatusBarText);

    QCOMPARE(acceptClicks(2), 2);
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(!_host->windowsLocked());
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Listo"));
    QCOMPARE(invoice->commandBar()->lblState->text(), QStringLiteral("Listo"));
    QCOMPARE(invoice->componentState(), int(NKComponentBase::Ready));
    QVERIFY(invoice->validationStatus());
}

void tst_NKSaveTransaction::formWithoutTableSendsNothing()
{
    // Released before the new set is made. Assigning alone would build the new forms while the old
    // ones were still on the host.
    _forms.reset();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host, NKComponentBase::Register);
    // Built without a table name. Its row is marked "I" and would otherwise be saved, so the
    // missing table is what must end the accept with a false validation status and no request.
    auto* tableless = new NKTestHookedForm(QStringLiteral("FormTestTableless"),
                                           NKComponentBase::Register);
    _host->addComponent(tableless);
    tableless->appendObjectRow({"1"}, QStringLiteral("I"));
    tableless->runAccept();
    QVERIFY(!tableless->validationStatus());
    QVERIFY(_host->sentRequests().isEmpty());
    delete tableless;
}

void tst_NKSaveTransaction::failedValidationSendsNothing()
{
    fillNewInvoice();
    _forms->field<DKRegularField>("xrfNumber")->clear();
    // Locked beforehand, so the check below shows that the failed validation itself releases the
    // windows.
    _host->setComponentWindowsLocked(true);
    // The number was emptied and validation fails each time, but the bar is free again after each
    // attempt, so both clicks arrive.
    QCOMPARE(acceptClicks(2), 2);
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(!_host->windowsLocked());
    QVERIFY(!_forms->invoice()->validationStatus());
}

void tst_NKSaveTransaction::vetoesReleaseTheWindowsAndTheAcceptButton_data()
{
    QTest::addColumn<QString>("vetoing");
    QTest::newRow("detail form") << NKTestInvoiceForms::linesName;
    QTest::newRow("the form's own hook") << NKTestInvoiceForms::invoiceName;
}

// The two vetoes come at different moments: the lines object before their part is written, the
// invoice's hook after its own part is. Either way the whole request is dropped, the form returns
// to Ready and the post-accept step does not run.
void tst_NKSaveTransaction::vetoesReleaseTheWindowsAndTheAcceptButton()
{
    QFETCH(QString, vetoing);
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    const auto veto = [](NKTestHookedForm& form) { form.setValidationStatus(false); };
    if (vetoing == NKTestInvoiceForms::linesName)
        _forms->lines()->preCommit = veto;
    else
        _forms->invoice()->postCommit = veto;

    QCOMPARE(acceptClicks(2), 2);
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(!_host->windowsLocked());
    QVERIFY(!_forms->invoice()->validationStatus());
    QCOMPARE(_forms->invoice()->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(_forms->invoice()->acceptFormPostCalls, 0);
}

// A veto leaves a false validation status on the lines form. The next accept has to start from a
// fresh status, or a single veto would block every later save of the same window.
void tst_NKSaveTransaction::anEarlierVetoDoesNotStandAgainstTheNextSave()
{
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    _forms->lines()->preCommit = [](NKTestHookedForm& form) { form.setValidationStatus(false); };
    _forms->invoice()->runAccept();
    QVERIFY(_host->sentRequests().isEmpty());

    _forms->lines()->preCommit = nullptr;
    _forms->invoice()->runAccept();
    QCOMPARE(_host->sentRequests().size(), 1);
    // One list for the insert of the invoice and one for that of the lines; the link update has
    // none. Both lines are there, so the first attempt lost nothing.
    QCOMPARE(NKTestDocument::elementTexts(_host->sentRequests().value(0), "LineNumbers"),
             (QStringList{"0", "0,1"}));
}

// An empty refusal means the save must go out. Values are joined with '|', so "Pérez | Hijos" sent
// as it stands would read as two values and shift every column after it. The notes may hold the
// character because they travel encoded.
void tst_NKSaveTransaction::valueHoldingTheSeparatorIsRefused_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("in the record")
        << "Pérez | Hijos" << "" << "Tornillo"
        << "El campo 'Cliente' de 'FormTestInvoice title' contiene el carácter '|', que no se "
           "puede grabar. Quítelo y vuelva a aceptar.";
    QTest::newRow("in a line")
        << "Pérez" << "" << "a|b"
        << "El campo 'Descripción' de 'FormTestInvoiceLine title' contiene el carácter '|', que "
           "no se puede grabar. Quítelo y vuelva a aceptar.";
    QTest::newRow("text sent as Base64 travels") << "Pérez" << "a|b" << "Tornillo" << "";
}

void tst_NKSaveTransaction::valueHoldingTheSeparatorIsRefused()
{
    QFETCH(QString, customer);
    QFETCH(QString, notes);
    QFETCH(QString, description);
    QFETCH(QString, refusal);
    fillNewInvoice();
    _forms->field<DKRegularField>("xrfCustomerName")->setText(customer);
    _forms->field<DKTextField>("xtxNotes")->setPlainText(notes);
    _forms->lines()->appendObjectRow({"", invoiceLocalId, "55", description, "2"},
                                     QStringLiteral("I"));

    QCOMPARE(acceptClicks(1), 1);
    // Sent and refused exclude each other, and the windows stay locked just when a request is
    // waiting for its answer.
    QCOMPARE(_host->sentRequests().isEmpty(), !refusal.isEmpty());
    QCOMPARE(_host->windowsLocked(), refusal.isEmpty());
    if (refusal.isEmpty())
        return;
    QCOMPARE(_host->logEntries(), (QList<QPair<QString, int>>{{refusal, 0}}));
    // The refusal leaves the bar free: the user can correct the text and accept again.
    QCOMPARE(acceptClicks(1), 1);
}

// The hook writes into the notes while the save is being built. After the accept, both the editor
// and its TxtValue property must hold what the user had typed, so a text a hook puts there during
// the save does not stay on screen.
void tst_NKSaveTransaction::textFieldsGetTheirTextBack()
{
    fillNewInvoice();
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->postCommit = [this](NKTestHookedForm&) {
        _forms->field<DKTextField>("xtxNotes")->setPlainText(QStringLiteral("cambiado"));
    };
    invoice->runAccept();
    auto* notes = _forms->field<DKTextField>("xtxNotes");
    QCOMPARE(notes->toPlainText(), QStringLiteral("Pagar\nen marzo"));
    QCOMPARE(notes->property("TxtValue").toString(), QStringLiteral("Pagar\nen marzo"));
}

// This getter has a side effect: when the status is false it also unlocks the windows. With a true
// status it leaves the lock as it was, which a save waiting for its answer depends on.
void tst_NKSaveTransaction::currentValidationStatusUnlocksAfterAVeto()
{
    NKTestRecordForm* invoice = _forms->invoice();
    _host->setComponentWindowsLocked(true);
    QVERIFY(invoice->currentValidationStatus());
    QVERIFY(_host->windowsLocked());
    invoice->setValidationStatus(false);
    QVERIFY(!invoice->currentValidationStatus());
    QVERIFY(!_host->windowsLocked());
}

void tst_NKSaveTransaction::answeredSaveLeavesEveryRowAsTheServerStoredIt()
{
    // The invoice form does not browse by itself: after the save it goes on
    // showing the invoice it added.
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->runAccept();
    QCOMPARE(_host->sentRequests().size(), 1);
    answerNewInvoice(QStringLiteral("1"));

    // The invoice is the stored record now, open for editing.
    QStandardItemModel* record = invoice->componentObjectModel();
    QCOMPARE(record->item(0, 0)->text(), QStringLiteral("70"));
    // The voucher key comes from the separate EditRecords reply, which names two columns; the
    // other cells must keep what AppendRecords gave them.
    QCOMPARE(record->item(0, 11)->text(), QStringLiteral("5"));
    QCOMPARE(rowState(record, 0), QStringLiteral("E"));
    QCOMPARE(invoice->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_forms->lines()->componentCurrentAction(), int(NKComponentBase::Editing));
    // Each line took its key and its invoice's, and counts as stored.
    QStandardItemModel* lines = _forms->lines()->componentObjectModel();
    // The replies fill the two rows that were sent instead of adding the stored lines beside them,
    // which would give four.
    QCOMPARE(lines->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(lines->item(row, 0)->data(NKItemRoles::ValueRole).toString(),
                 QString::number(80 + row));
        QCOMPARE(lines->item(row, 1)->data(NKItemRoles::ValueRole).toString(),
                 QStringLiteral("70"));
        QCOMPARE(lines->item(row, 1)->text(), QStringLiteral("A-1"));
        // An empty mark keeps the lines out of the next save: the second request below has no
        // section but the invoice's update.
        QCOMPARE(rowState(lines, row), QString());
    }

    // Accepting again updates the invoice and adds nothing.
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-2"));
    invoice->runAccept();
    QCOMPARE(_host->sentRequests().size(), 2);
    const QString second = _host->sentRequests().last();
    QCOMPARE(NKTestDocument::sections(second), QStringList{"RuradaDBUpdate"});
    const QString values = NKTestDocument::elementText(second, "Values");
    QVERIFY2(values.startsWith(QStringLiteral("70|'A-2'|")), qPrintable(values));
    // The link the save wrote stays.
    QVERIFY2(values.endsWith(QStringLiteral("|'5'")), qPrintable(values));
    // The update expects the invoice as the server answered it, the link
    // included, each value a literal, the Base64 text as it travels.
    QCOMPARE(NKTestDocument::elementTexts(second, "Expected"),
             QStringList{"'70'|'A-1'|'O''Brien'|'0.00'|'2024-03-01'|'10:15:00'|'3'|'1'|'41'|'1'|'UGFnYXI='|'5'"});
}

// After a refusal the marks and the Adding action must survive, because the next request is built
// from them. A row that lost its "I" would be left out of the second save without any notice.
void tst_NKSaveTransaction::refusedSaveKeepsEveryChangeForTheNextAccept()
{
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->runAccept();
    const QString first = _host->sentRequests().last();
    answerNewInvoice(QStringLiteral("0"));

    // Nothing was stored: every row keeps its mark, and accepting again
    // sends the same save.
    QStandardItemModel* lines = _forms->lines()->componentObjectModel();
    QCOMPARE(rowState(invoice->componentObjectModel(), 0), QStringLiteral("I"));
    QCOMPARE(rowState(lines, 0), QStringLiteral("I"));
    QCOMPARE(rowState(lines, 1), QStringLiteral("I"));
    QCOMPARE(invoice->componentCurrentAction(), int(NKComponentBase::Adding));
    invoice->runAccept();
    QCOMPARE(_host->sentRequests().size(), 2);
    // Equal down to the text: the refused attempt leaves no fragment behind in the document and no
    // changed value in the rows.
    QCOMPARE(_host->sentRequests().last(), first);

    // The answers of that second save settle the rows.
    answerNewInvoice(QStringLiteral("1"));
    QCOMPARE(rowState(invoice->componentObjectModel(), 0), QStringLiteral("E"));
    QCOMPARE(rowState(lines, 1), QString());
    QCOMPARE(lines->item(1, 0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("81"));
}

void tst_NKSaveTransaction::acceptComesBackAsTheClickFoundItWhenNothingIsStored_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("held by the form's hook") << "held";
    QTest::newRow("held by a detail form") << "held by the lines";
    QTest::newRow("refused by the server") << "refused";
}

// A form's hook disables the accept button while it builds its documents,
// as a form does against a second click. Whoever then stops the save, the
// user gets the button back to mend and accept again.
void tst_NKSaveTransaction::acceptComesBackAsTheClickFoundItWhenNothingIsStored()
{
    QFETCH(QString, end);
    fillNewInvoice();
    fillLines(invoiceLocalId, QStringLiteral("I"));
    NKTestRecordForm* invoice = _forms->invoice();
    // The hook disables the button in all three cases but vetoes in just one. In "held by the
    // lines" the veto comes from the other form, so the button must come back even though the hook
    // that disabled it did not stop the save.
    invoice->postCommit = [&end](NKTestHookedForm& form) {
        form.commandBar()->setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
        if (end == QLatin1String("held"))
            form.setValidationStatus(false);
    };
    if (end == QLatin1String("held by the lines"))
        _forms->lines()->preCommit = [](NKTestHookedForm& form) { form.setValidationStatus(false); };
    QVERIFY(acceptEnabled());
    QVERIFY(clickAccept());
    const bool sent = end == QLatin1String("refused");
    QCOMPARE(_host->sentRequests().size(), sent ? 1 : 0);
    if (sent) {
        // While the answer is awaited the button stays as the hook left it; the refusal is what
        // brings it back.
        QVERIFY(!acceptEnabled());
        answerNewInvoice(QStringLiteral("0"));
    }
    QVERIFY(acceptEnabled());
    QVERIFY(!_host->windowsLocked());

    // The mended save goes out whole with the next click.
    invoice->postCommit = nullptr;
    _forms->lines()->preCommit = nullptr;
    QVERIFY(clickAccept());
    // A refused save had already sent one request, and a held one none, so the mended save is the
    // second or the first.
    QCOMPARE(_host->sentRequests().size(), sent ? 2 : 1);
    QCOMPARE(NKTestDocument::elementTexts(_host->sentRequests().last(), "LineNumbers"),
             (QStringList{"0", "0,1"}));
}

// Crosses both actions with both ways of storing nothing: "held" stops the save before it is sent,
// "refused" lets it go out and answers it with status 0.
void tst_NKSaveTransaction::rowsTheHooksAddAreBuiltAnewOnEveryAttempt_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("end");
    QTest::newRow("new invoice refused") << int(NKComponentBase::Adding) << "refused";
    QTest::newRow("new invoice held") << int(NKComponentBase::Adding) << "held";
    QTest::newRow("edited invoice refused") << int(NKComponentBase::Editing) << "refused";
    QTest::newRow("edited invoice held") << int(NKComponentBase::Editing) << "held";
}

// The lines' hook writes lines of its own at every save from what the form
// holds, as forms write the lines of generated documents: on a stored
// invoice it replaces the stored lines, marking every line deleted and
// adding its own. A first attempt that stores nothing leaves nothing behind
// for the next one to send again: the next request carries each line once.
void tst_NKSaveTransaction::rowsTheHooksAddAreBuiltAnewOnEveryAttempt()
{
    QFETCH(int, action);
    QFETCH(QString, end);
    const bool adding = action == NKComponentBase::Adding;
    NKTestRecordForm* invoice = _forms->invoice();
    NKTestLineForm* lines = _forms->lines();
    if (adding) {
        fillNewInvoice();
        lines->appendObjectRow({"", invoiceLocalId, "55", "Tornillo", "2"}, QStringLiteral("I"));
    } else {
        invoice->appendObjectRow({"7", "A-1", "Ana", "12.50", "2024-03-01", "10:15:00", "3", "false", "41",
                                  "2", "Nota", "9"},
                                 QStringLiteral("E"));
        invoice->updateWidgetMapper();
        invoice->setCurrentAction(NKComponentBase::Editing);
        _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("1"));
        lines->setCurrentAction(NKComponentBase::Editing);
        lines->appendObjectRow({"31", "7", "55", "Tornillo", "4"}, QString());
        lines->appendObjectRow({"32", "7", "57", "Arandela", "1"}, QString());
    }
    // Runs at every accept. On a stored invoice the first run marks rows 0 and 1 as "D" and adds
    // "Flete" as row 2. If that row were still there at the second run, it would be marked too and
    // another one added after it.
    lines->preCommit = [adding](NKTestHookedForm& form) {
        QStandardItemModel* model = form.componentObjectModel();
        if (!adding) {
            for (int row = 0; row < model->rowCount(); ++row)
                model->item(row, 0)->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
        }
        form.appendRow();
        // appendRow puts the new line at the end, so its number is taken after the call.
        const int row = model->rowCount() - 1;
        // Columns 2, 3 and 4 are the item, the description and the quantity. Each cell gets its
        // value, its shown text and its valid mark, as an editor would leave it.
        for (const auto& cell : QList<QPair<int, QString>>{{2, "60"}, {3, "Flete"}, {4, "1"}}) {
            model->item(row, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
            model->item(row, cell.first)->setData(cell.second, Qt::DisplayRole);
            model->item(row, cell.first)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        }
    };
    if (end == QLatin1String("held"))
        invoice->postCommit = [](NKTestHookedForm& form) { form.setValidationStatus(false); };

    QVERIFY(clickAccept());
    if (end == QLatin1String("refused")) {
        QCOMPARE(_host->sentRequests().size(), 1);
        answerNewInvoice(QStringLiteral("0"));
    } else {
        QVERIFY(_host->sentRequests().isEmpty());
    }
    // Only the invoice's veto is lifted. The lines' hook stays and runs again, which is what the
    // test is about.
    invoice->postCommit = nullptr;
    // Empties what the host recorded, so the checks below see the second attempt alone, whether or
    // not the first one sent a request.
    _host->clearRecords();
    QVERIFY(clickAccept());
    QVERIFY2(_host->logEntries().isEmpty(), qPrintable(_host->logEntries().value(0).first));
    QCOMPARE(_host->sentRequests().size(), 1);
    const QString save = _host->sentRequests().last();
    const QStringList values = NKTestDocument::elementTexts(save, "Values");
    QCOMPARE(values.filter("'Flete'").size(), 1);
    if (adding) {
        QCOMPARE(values.filter("'Tornillo'").size(), 1);
        // "Tornillo" is row 0 and "Flete" row 1. A line left over from the first attempt would
        // make this "0,1,2".
        QCOMPARE(NKTestDocument::elementTexts(save, "LineNumbers"), (QStringList{"0", "0,1"}));
    } else {
        // The stored lines are deleted once, each by its key.
        QCOMPARE(NKTestDocument::sections(save),
                 (QStringList{"RuradaDBUpdate", "RuradaDBInsert", "RuradaDBDelete"}));
        QCOMPARE(values.filter(QRegularExpression("^3[12],")).size(), 2);
    }
    // The typed line and the hook's line for a new invoice; the two stored lines and the hook's
    // line for an edited one.
    QCOMPARE(lines->componentObjectModel()->rowCount(), adding ? 2 : 3);
}

// Provides main() with the application object that widgets need, and runs the private slots of the
// class as tests.
QTEST_MAIN(tst_NKSaveTransaction)
#include "tst_nksavetransaction.moc"
