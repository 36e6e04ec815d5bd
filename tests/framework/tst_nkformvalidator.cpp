/*
 * These tests break one thing at a time in an invoice form with two detail pages, lines and taxes,
 * and check what the form then does. Each test starts from a newly built host and set of forms,
 * whose one invoice record has been filled in so that validation passes. The damage is done to a
 * field, a grid cell or a form's own rule, and the form is then driven through runValidation,
 * runAccept or close. Results are read from focus, the current tab and cell, the status texts, the
 * host's log and the requests it was sent.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTimeField.h"
#include "LKDouble.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKTestInvoiceForms.h"
#include "NKTestMainWindow.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// The checks a form runs on its input before it is saved.
class tst_NKFormValidator : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds init and cleanup by name and runs them around every test function, and around
    // each data row of it, so no row sees the damage done by another.
    void init();
    void cleanup();

    void validFormIsReady();
    void firstInvalidFieldTakesTheFocus_data();
    void firstInvalidFieldTakesTheFocus();
    void keyBeingLookedUpCountsAsValid();
    void contextLandsInTheRecordEvenWhenALaterCheckFails();
    void formWithoutFieldsChecksOnlyItsRule();
    void recordRuleDecidesLast();
    void invalidGridCellIsBroughtForward();
    void rowsMarkedForDeletionAreNotChecked();
    void savedLinesAreJudgedByTheirEditors_data();
    void savedLinesAreJudgedByTheirEditors();
    void recordRuleGivesItsOwnReason();
    void detailRuleFailureShowsTheDetailPage();
    void deletingFormDoesNotCheckItsDetails();
    void formThatVerifiesOnCloseClosesOnlyWithAValidRecord_data();
    void formThatVerifiesOnCloseClosesOnlyWithAValidRecord();

private:
    // These helpers stand under plain private, not among the slots, because QtTest would run a
    // private slot without arguments as a test of its own.
    void makeFieldsValid();
    void showInvoice();

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
    // A QPointer becomes null if the form is destroyed elsewhere, so the delete in cleanup cannot
    // hit it a second time.
    QPointer<NKTestHookedForm> _taxes;
};

void tst_NKFormValidator::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host);
    // A second detail form, so that the invoice has two pages.
    _taxes = new NKTestHookedForm(QStringLiteral("FormTestInvoiceTax"), NKComponentBase::Detail,
                                  QStringLiteral("tstInvoiceTax"),
                                  NKTestInvoiceForms::invoiceName);
    _host->addComponent(_taxes);
    _taxes->defineColumns(NKTestInvoiceForms::lineColumns());
    _taxes->createUI();
    _forms->build();
    // Twelve empty cells make the single record, row 0, which the context test later looks up by
    // that number. State "I" is the one the line tests use for a new row.
    _forms->invoice()->appendObjectRow({"", "", "", "", "", "", "", "", "", "", "", ""},
                                       QStringLiteral("I"));
    makeFieldsValid();
}

// The forms were built on a reference to the host, so they go first and the host last.
void tst_NKFormValidator::cleanup()
{
    _forms.reset();
    delete _taxes;
    _host.reset();
}

// These four values are enough for validFormIsReady to pass. A test that wants a failure must undo
// one of them or break something else, so a field that becomes mandatory has to be filled here
// too.
void tst_NKFormValidator::makeFieldsValid()
{
    _forms->field<DKPrimaryKey>("xpkInvoice")->setText(QStringLiteral("7"));
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-1"));
    _forms->field<DKForeignTextField>("xftAccount")->setCurrentValue(QStringLiteral("41"));
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("1"));
}

// A widget reports hasFocus only while its window is active, hence the wait. The QVERIFY leaves
// just this helper when it fails: the test is marked as failed, but the caller's remaining lines
// still run.
void tst_NKFormValidator::showInvoice()
{
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->show();
    QApplication::setActiveWindow(invoice);
    QVERIFY(QTest::qWaitForWindowActive(invoice));
}

void tst_NKFormValidator::validFormIsReady()
{
    NKTestRecordForm* invoice = _forms->invoice();
    QSignalSpy status(invoice, &NKComponentBase::changeStatusBarText);
    QVERIFY(invoice->runValidation());
    // Exactly two texts are expected, one as the check starts and one as it ends, so an extra
    // message sent in between would fail here.
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.at(0).at(0).toString(),
             QStringLiteral("Efectuando validación de datos del componente 'FormTestInvoice title'"));
    QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Listo"));
    QCOMPARE(invoice->commandBar()->lblState->text(), QStringLiteral("Listo"));
    QCOMPARE(invoice->componentState(), int(NKComponentBase::Ready));
}

// The rows pin the order of the checks, not the order in which fields are broken. In the "date"
// row the time field is spoilt first, yet the date must get the focus. Together they require key
// before date before time, and regular before integer before foreign key before time; the order of
// date against regular is left open.
void tst_NKFormValidator::firstInvalidFieldTakesTheFocus_data()
{
    QTest::addColumn<QStringList>("invalid");
    QTest::addColumn<QString>("focused");
    QTest::newRow("key") << QStringList{"xpkInvoice", "xdfDate"} << "xpkInvoice";
    QTest::newRow("date") << QStringList{"xtfTime", "xdfDate"} << "xdfDate";
    QTest::newRow("regular") << QStringList{"xrfNumber", "xifCopies"} << "xrfNumber";
    QTest::newRow("integer") << QStringList{"xifCopies", "xftAccount"} << "xifCopies";
    QTest::newRow("foreign key") << QStringList{"xftAccount", "xtfTime"} << "xftAccount";
    QTest::newRow("time") << QStringList{"xtfTime"} << "xtfTime";
}

void tst_NKFormValidator::firstInvalidFieldTakesTheFocus()
{
    QFETCH(QStringList, invalid);
    QFETCH(QString, focused);
    showInvoice();
    for (const QString& name : invalid) {
        // Each kind of field is made invalid in its own way: key and regular field by emptying
        // them, the foreign key by an empty value, the rest by their status. The final else treats
        // every other name as a time field, so a data row with a new field needs its own branch.
        if (name == QLatin1String("xpkInvoice"))
            _forms->field<DKPrimaryKey>(name)->clear();
        else if (name == QLatin1String("xrfNumber"))
            _forms->field<DKRegularField>(name)->clear();
        else if (name == QLatin1String("xftAccount"))
            _forms->field<DKForeignTextField>(name)->setCurrentValue(QString());
        else if (name == QLatin1String("xdfDate"))
            _forms->field<DKDateField>(name)->setStatus(false);
        else if (name == QLatin1String("xifCopies"))
            _forms->field<DKIntegerField>(name)->setStatus(false);
        else
            _forms->field<DKTimeField>(name)->setStatus(false);
    }
    NKTestRecordForm* invoice = _forms->invoice();
    QSignalSpy status(invoice, &NKComponentBase::changeStatusBarText);
    QVERIFY(!invoice->runValidation());
    QVERIFY(_forms->field<QWidget>(focused)->hasFocus());
    // No message: the field's colour tells what to correct; the form is
    // ready again, as when its own rule refuses.
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Listo"));
    QCOMPARE(invoice->commandBar()->lblState->text(), QStringLiteral("Listo"));
    // A refused field is shown by focus alone here; the host's log must stay empty.
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKFormValidator::keyBeingLookedUpCountsAsValid()
{
    // The account keeps its value 41 from the setup; only its status changes, to that of a lookup
    // still under way.
    _forms->field<DKForeignTextField>("xftAccount")->setStatus(DKForeignTextField::Searching);
    QVERIFY(_forms->invoice()->runValidation());
}

void tst_NKFormValidator::contextLandsInTheRecordEvenWhenALaterCheckFails()
{
    // The 3 differs from the 1 set by makeFieldsValid, so finding 3 in the record proves it was
    // written during this run, although the invalid time makes the run fail.
    _forms->field<DKForeignTextField>("xftContext")->setCurrentValue(QStringLiteral("3"));
    _forms->field<DKTimeField>("xtfTime")->setStatus(false);
    NKTestRecordForm* invoice = _forms->invoice();
    QVERIFY(!invoice->runValidation());
    // The context is kept on the row's vertical header item, under an offset from
    // VerticalModifierRole, and not in a cell of the row.
    QCOMPARE(invoice->componentObjectModel()
                 ->verticalHeaderItem(0)
                 ->data(NKItemRoles::VerticalModifierRole + 4)
                 .toString(),
             QStringLiteral("3"));
}

void tst_NKFormValidator::formWithoutFieldsChecksOnlyItsRule()
{
    // The tax form is validated directly, not through the invoice, and passes until its
    // recordValid is turned off.
    NKTestHookedForm* plain = _taxes;
    QVERIFY(plain->runValidation());
    plain->recordValid = false;
    QVERIFY(!plain->runValidation());
}

void tst_NKFormValidator::recordRuleDecidesLast()
{
    NKTestRecordForm* invoice = _forms->invoice();
    // Every field is still valid, so the refusal can only come from the form's own rule.
    invoice->recordValid = false;
    QSignalSpy status(invoice, &NKComponentBase::changeStatusBarText);
    QVERIFY(!invoice->runValidation());
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Listo"));
    QCOMPARE(invoice->commandBar()->lblState->text(), QStringLiteral("Listo"));
}

void tst_NKFormValidator::invalidGridCellIsBroughtForward()
{
    NKTestLineForm* lines = _forms->lines();
    for (int row = 0; row < 5; ++row)
        lines->appendObjectRow({QString::number(row + 1), "7", "55", "Tornillo", "2"},
                               QStringLiteral("E"));
    // A cell counts as invalid when its ValidRole holds the text "0". Item (3, 2) is the third
    // cell of the fourth line, the one whose first cell reads "4".
    lines->componentObjectModel()->item(3, 2)->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
    QTabWidget* tabs = _forms->invoice()->detailTab();
    // Starting on the tax page makes the switch visible; if the lines were already in front, the
    // test would pass without any switch.
    tabs->setCurrentIndex(1);

    QVERIFY(!_forms->invoice()->runValidation());
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(lines));
    const QModelIndex current = lines->detailView()->currentIndex();
    // The view works on the proxy, so the current index must belong to that model and not to the
    // object model where the cell was marked.
    QCOMPARE(current.model(), lines->componentProxyModel());
    QCOMPARE(current.row(), 3);
    QCOMPARE(current.column(), 2);
}

void tst_NKFormValidator::rowsMarkedForDeletionAreNotChecked()
{
    NKTestLineForm* lines = _forms->lines();
    // The cell is marked invalid just as in the grid test above, so state "D" is what lets the row
    // pass, both on the detail form itself and through the invoice.
    lines->appendObjectRow({"1", "", "55", "Tornillo", "2"}, QStringLiteral("D"));
    lines->componentObjectModel()->item(0, 2)->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
    QVERIFY(lines->runValidation());
    QVERIFY(_forms->invoice()->runValidation());
}

// A value that never went through its cell's editor (written by code,
// pasted) is judged again by that editor when its line is saved: a line
// outside the editor's range stops the save, which names the line and the
// column. Lines the save does not write are left as they are.
void tst_NKFormValidator::savedLinesAreJudgedByTheirEditors_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("told");

    // The message counts rows from 1: the line under test is the second one added, index 1, and is
    // told as "fila 2". The value is quoted as it was entered, so 1e300 appears in that form. An
    // empty told means that the save goes through.
    const QString refused = QStringLiteral("No se grabó 'FormTestInvoiceLine title': la columna 'Cantidad' de la fila "
                                           "2 admite números de 0 a 100 con 2 decimales como máximo; tiene '%1'. "
                                           "Corríjala y vuelva a aceptar.");
    QTest::newRow("edited line, negative") << "E" << "-100" << refused.arg("-100");
    QTest::newRow("new line, beyond the range") << "I" << "1e300" << refused.arg("1e300");
    // 1.125 lies between 0 and 100, so only its third decimal can cause the refusal.
    QTest::newRow("new line, three decimals") << "I" << "1.125" << refused.arg("1.125");
    QTest::newRow("edited line in range") << "E" << "50.5" << "";
    QTest::newRow("stored line left as it is") << "" << "-100" << "";
    QTest::newRow("line marked for deletion") << "D" << "-100" << "";
}

void tst_NKFormValidator::savedLinesAreJudgedByTheirEditors()
{
    QFETCH(QString, state);
    QFETCH(QString, quantity);
    QFETCH(QString, told);

    NKTestLineForm* lines = _forms->lines();
    // A view does not take ownership of a column's delegate, so the editor is given the lines form
    // as its parent.
    auto* quantities = new LKDouble(lines);
    quantities->setRange(0, 100, 2);
    lines->detailView()->setItemDelegateForColumn(4, quantities);
    // The first line is acceptable, so a refusal must single out the second and not merely the
    // first row of the grid.
    lines->appendObjectRow({"1", "7", "55", "Tornillo", "2"}, QStringLiteral("E"));
    lines->appendObjectRow({"2", "7", "56", "Tuerca", quantity}, state);

    _forms->invoice()->runAccept();
    if (told.isEmpty()) {
        QCOMPARE(_host->sentRequests().size(), 1);
        return;
    }
    QVERIFY(_host->sentRequests().isEmpty());
    // value(0) yields an empty entry when nothing was logged, so a missing message fails the
    // comparison instead of reading past the end.
    QCOMPARE(_host->logEntries().value(0).first, told);
    const QModelIndex current = lines->detailView()->currentIndex();
    QCOMPARE(current.row(), 1);
    QCOMPARE(current.column(), 4);
}

// The reason a form's own rule gives is the one told, in place of the
// general one.
void tst_NKFormValidator::recordRuleGivesItsOwnReason()
{
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->recordValid = false;
    invoice->runAccept();
    QCOMPARE(_host->logEntries().value(0).first,
             QStringLiteral("No se grabó 'FormTestInvoice title': el registro no cumple las reglas del formulario. "
                            "Revise sus datos y vuelva a aceptar."));
    // The reason replaces only the text after the colon; the opening that names the form stays.
    // The log keeps the first refusal, which is why the second is read at position 1.
    invoice->recordRefusal = QStringLiteral("el campo 'Importe' debe ser mayor que cero.");
    invoice->runAccept();
    QCOMPARE(_host->logEntries().value(1).first,
             QStringLiteral("No se grabó 'FormTestInvoice title': el campo 'Importe' debe ser mayor que cero."));
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKFormValidator::detailRuleFailureShowsTheDetailPage()
{
    // The lines form is page 0 and the invoice starts on page 1, so the index must change from 1
    // to 0. The detail form must also be back to Ready after its refusal.
    _forms->lines()->recordValid = false;
    QTabWidget* tabs = _forms->invoice()->detailTab();
    tabs->setCurrentIndex(1);
    QVERIFY(!_forms->invoice()->runValidation());
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(_forms->lines()->componentState(), int(NKComponentBase::Ready));
}

void tst_NKFormValidator::deletingFormDoesNotCheckItsDetails()
{
    // The same broken detail rule makes the previous test fail; with the action set to Deleting
    // the invoice must pass. Its own rule stays valid, so nothing is shown here about that one.
    _forms->lines()->recordValid = false;
    _forms->invoice()->setCurrentAction(NKComponentBase::Deleting);
    QVERIFY(_forms->invoice()->runValidation());
}

void tst_NKFormValidator::formThatVerifiesOnCloseClosesOnlyWithAValidRecord_data()
{
    QTest::addColumn<bool>("verifyOnClose");
    QTest::addColumn<bool>("recordValid");
    QTest::addColumn<bool>("closes");
    // An invalid record closes freely here, which shows that recordValid matters on closing only
    // when verifyOnClose is set.
    QTest::newRow("no verification") << false << false << true;
    QTest::newRow("invalid record") << true << false << false;
    QTest::newRow("valid record") << true << true << true;
}

void tst_NKFormValidator::formThatVerifiesOnCloseClosesOnlyWithAValidRecord()
{
    QFETCH(bool, verifyOnClose);
    QFETCH(bool, recordValid);
    QFETCH(bool, closes);
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->verifyOnClose = verifyOnClose;
    invoice->recordValid = recordValid;
    // The form must be visible beforehand, or staying visible after a refused close would mean
    // nothing.
    showInvoice();
    QSignalSpy closeRequests(invoice, &NKComponentBase::closeRequest);

    QCOMPARE(invoice->close(), closes);
    QCOMPARE(invoice->isVisible(), !closes);
    // closeRequest is sent once for a close that happens and not at all for a refused one, so a
    // listener may take it as final.
    QCOMPARE(closeRequests.size(), closes ? 1 : 0);
    // A refused close leaves the other windows usable.
    QVERIFY(!_host->windowsLocked());
}

// The macro supplies main with the application object that widgets need. The moc file is included
// after it because a Q_OBJECT class declared in a source file has its generated code compiled in
// that same file.
QTEST_MAIN(tst_NKFormValidator)
#include "tst_nkformvalidator.moc"
