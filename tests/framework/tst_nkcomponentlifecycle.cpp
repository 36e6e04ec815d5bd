/*
 * Opens, fills and closes NKTestComponent forms inside a test main window and checks which set-up
 * calls, signals, requests and window locks each step leaves behind. Recorded replies reach a form
 * in two ways: handed straight to processXMLRequest, or delivered by timers through
 * serveRecordedReplies when the form itself asks. Where a test hands them over itself, the
 * metadata comes first and the form must be defined before its records follow. Forms belong to a
 * host made anew for each test or data row, and are known to it by name.
 */
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestReplies.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

using NKTestReplies::recorded;

// The life of a form: its opening by kind, its definition and the arrival of
// its records, with a server that answers late or not at all, and its closing.
class tst_NKComponentLifeCycle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingByKind_data();
    void openingByKind();
    void firstOpeningTalksToTheServer();
    void openingEndsWhenTheConnectionDrops();
    void readOnlyColumnsOfADetailForm_data();
    void readOnlyColumnsOfADetailForm();
    void recordsArrived_data();
    void recordsArrived();
    void printMarkerWaitsForAnOwnRecord();
    void browseOfAnotherFormKeepsTheSaveLocked();
    void closingReleasesTheHeldForms();
    void functionPanelShowsTheRecords();

private:
    // Answers the forms' metadata and browse requests with recorded replies,
    // each after a delay; a negative delay leaves the request unanswered.
    void serveRecordedReplies(int metadataDelay, int browseDelay);

    std::unique_ptr<NKTestMainWindow> _host;
};

void tst_NKComponentLifeCycle::init()
{
    // Qt Test calls this before each data row too, so sent requests and activity counts start
    // afresh for every row.
    _host = std::make_unique<NKTestMainWindow>();
}

void tst_NKComponentLifeCycle::cleanup()
{
    // The host is the context object of the reply timers, so destroying it also cancels replies
    // that are still due.
    _host.reset();
}

// Must be called before the form is opened, since a request sent earlier finds no listener. The
// connection ends with the host, so it does not reach into the next test.
void tst_NKComponentLifeCycle::serveRecordedReplies(int metadataDelay, int browseDelay)
{
    connect(_host.get(), &NKTestMainWindow::requestSent, this,
            [this, metadataDelay, browseDelay](const QString& request) {
                const bool metadata = request.contains("<RuradaDBMetadata");
                const int delay = metadata ? metadataDelay : browseDelay;
                // A negative delay silences one kind of request only: with (10, -1) the metadata
                // is answered after 10 ms and a browse never is. Requests of any other kind get no
                // answer either.
                if (delay < 0 || !(metadata || request.contains("<RuradaDBBrowse")))
                    return;
                // Takes what lies between the attribute's opening quote and the next quote: from
                // ObjectName="FormPerson" it keeps FormPerson, which selects the recorded reply.
                const QString name = request.section("ObjectName=\"", 1, 1).section('"', 0, 0);
                const QString reply = recorded(metadata ? "metadata" : "browse", name);
                // The reply comes from the event loop, not from within the requestSent signal, so
                // the sender has finished sending before it is answered. It is captured by value
                // because this handler has returned by then.
                QTimer::singleShot(delay, _host.get(), [this, reply] { _host->deliver(reply); });
            });
}

// "calls" lists the set-up steps in the order they must run. "notes" is the text of the field
// afterwards: "typed" means the opening left it alone, an empty text that it was cleared, and
// "Notas del registro" that it was filled from the record being edited.
void tst_NKComponentLifeCycle::openingByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("notes");
    const QStringList newRecord = {"createUI", "addSetup", "activatePost"};
    QTest::newRow("config") << int(NKComponentBase::Config) << true
                            << QStringList{"createUI", "editSetup", "activatePost"}
                            << "Notas del registro";
    // With no record to edit, a configuration form stops after createUI and leaves the field as it
    // was.
    QTest::newRow("config without its record")
        << int(NKComponentBase::Config) << false << QStringList{"createUI"} << "typed";
    QTest::newRow("register") << int(NKComponentBase::Register) << true << newRecord << "typed";
    QTest::newRow("process") << int(NKComponentBase::Process) << true << newRecord << "typed";
    // Runs the same steps as a register form, but its field is expected to end up empty.
    QTest::newRow("transaction") << int(NKComponentBase::Transaction) << true << newRecord << "";
    // A parameter form prepares a new record but does not go on to activatePost.
    QTest::newRow("parameter") << int(NKComponentBase::Parameter) << true
                               << QStringList{"createUI", "addSetup"} << "typed";
    QTest::newRow("detail") << int(NKComponentBase::Detail) << true << QStringList{"createUI"}
                            << "typed";
    QTest::newRow("tool") << int(NKComponentBase::Tool) << true << QStringList{"createUI"}
                          << "typed";
}

void tst_NKComponentLifeCycle::openingByKind()
{
    QFETCH(int, type);
    QFETCH(bool, withRecord);
    NKTestComponent* form = _host->addTestComponent("FormSettings", type, "sysSettings");
    form->setColumns({"pkySettings", "fldName", "fldNotes"});
    // Definition and data are marked as present beforehand because nobody answers requests in this
    // test.
    form->markDefined();
    form->markDataReceived();
    auto* notes = new DKTextField(form);
    notes->setFieldName("fldNotes");
    notes->setPlainText("typed");
    form->addTextField(notes);
    QStandardItemModel* set = form->componentSetModel();
    if (withRecord) {
        const QStringList values = {"1", "General", "Notas"};
        for (int column = 0; column < 3; ++column) {
            // The shown text and the stored value differ on purpose: "General del registro" is
            // displayed while ValueRole holds "General". The edited values checked below can
            // therefore only match if they were read from ValueRole.
            auto* item = new QStandardItem(values.at(column) + " del registro");
            item->setData(values.at(column), NKItemRoles::ValueRole);
            set->setItem(0, column, item);
        }
        // The six modifiers sit on the first cell alone, in consecutive roles counted from
        // ModifierRole. They are stored as the texts "1" to "6" and must come back as the integers
        // 1 to 6.
        for (int modifier = 0; modifier < 6; ++modifier)
            set->item(0, 0)->setData(QString::number(modifier + 1),
                                     NKItemRoles::ModifierRole + modifier);
    }
    // The record being edited, as the edit set-up would leave it.
    form->componentObjectModel()->setItem(0, 2, new QStandardItem("Notas del registro"));
    form->activate();
    QTEST(form->calls, "calls");
    QTEST(notes->toPlainText(), "notes");
    // Only a configuration form that has its record selects a row on opening; the other rows must
    // leave the current index invalid.
    QCOMPARE(form->currentIndex().isValid(), type == NKComponentBase::Config && withRecord);
    if (type == NKComponentBase::Config && withRecord) {
        QCOMPARE(form->currentIndex(), set->index(0, 0));
        QCOMPARE(form->editedValues.toList(), (QVariantList{"1", "General", "Notas"}));
        QCOMPARE(form->editedModifiers, (QList<int>{1, 2, 3, 4, 5, 6}));
    }
}

void tst_NKComponentLifeCycle::firstOpeningTalksToTheServer()
{
    serveRecordedReplies(30, 30);
    NKTestComponent* form = _host->addTestComponent("FormPerson", NKComponentBase::Register,
                                                    "agnPerson");
    QSignalSpy refreshed(form, &NKComponentBase::dataRefreshed);

    // The checks below do not wait, although each reply takes 30 ms: activate() has to return only
    // after both the definition and the records have come.
    form->activate();
    QCOMPARE(form->calls, (QStringList{"createUI", "addSetup", "activatePost"}));
    QVERIFY(form->initComplete());
    QCOMPARE(form->componentSetModel()->rowCount(), 3);
    QCOMPARE(form->headerFieldsMap("fldDiscount"), 6);
    QCOMPARE(form->componentState(), int(NKComponentBase::Ready));
    // The order matters as well as the number: the definition is asked for before the records.
    QCOMPARE(_host->sentRequests().size(), 2);
    QVERIFY(_host->sentRequests().at(0).contains("<RuradaDBMetadata"));
    QVERIFY(_host->sentRequests().at(1).contains("<RuradaDBBrowse"));
    // Once defined and once when its records came.
    QCOMPARE(refreshed.count(), 2);

    // A second opening sends neither the metadata request nor, while the
    // form is in use, a browse.
    _host->updateComponentActivity("FormPerson", 1);
    form->activate();
    QCOMPARE(_host->sentRequests().size(), 2);
    QCOMPARE(form->uiSetupCalls, 1);
}

void tst_NKComponentLifeCycle::openingEndsWhenTheConnectionDrops()
{
    // The metadata comes; the connection drops once the records are asked for.
    serveRecordedReplies(10, -1);
    NKTestComponent* form = _host->addTestComponent("FormPerson", NKComponentBase::Register,
                                                    "agnPerson");
    // The drop is put off with a zero timer, so the browse request goes out while the connection
    // still stands and the loss falls into the wait for its answer.
    connect(_host.get(), &NKTestMainWindow::requestSent, this, [this](const QString& request) {
        if (request.contains("<RuradaDBBrowse"))
            QTimer::singleShot(0, _host.get(), [this] { _host->setServerConnected(false); });
    });

    form->activate();
    // The two states part here: the definition alone completes the first part, while
    // initComplete() also needs the records.
    QVERIFY(form->initPartComplete());
    QVERIFY(!form->initComplete());
    // No new record is started on a form whose records did not come.
    QCOMPARE(form->calls, QStringList{"createUI"});
}

// "marked" holds the column indexes expected to be read-only. Field names are separated by commas
// and compared with their case, so "fldnote" marks nothing. A name held by two columns marks the
// first only: fldAmount stands at 1 and 3, and just 1 is expected.
void tst_NKComponentLifeCycle::readOnlyColumnsOfADetailForm_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("readOnlyFields");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QList<int>>("marked");
    const QStringList columns = {"pkyLine", "fldAmount", "fldNote", "fldAmount"};
    QTest::newRow("one field") << columns << "fldNote" << true << QList<int>{2};
    QTest::newRow("a name held twice") << columns << "fldAmount" << true << QList<int>{1};
    QTest::newRow("names differ in case") << columns << "fldnote" << true << QList<int>();
    QTest::newRow("two fields") << columns << "fldNote,fldAmount" << true << QList<int>{1, 2};
    QTest::newRow("no grid") << columns << "fldNote" << false << QList<int>();
    QTest::newRow("no list") << columns << "" << true << QList<int>();
}

void tst_NKComponentLifeCycle::readOnlyColumnsOfADetailForm()
{
    QFETCH(QStringList, columns);
    QFETCH(QString, readOnlyFields);
    QFETCH(bool, grid);
    QFETCH(QList<int>, marked);
    NKTestComponent* lines = _host->addTestComponent("FormLines", NKComponentBase::Detail,
                                                     "tstLine", "FormOrder");
    lines->setColumns(columns);
    if (grid)
        lines->setDetailView(new DKDetailView(lines));
    // The second entry of the access list carries the read-only field names. It has to be in place
    // before the form is defined, because the headers are checked right after that step.
    _host->setAccessList("FormLines", {"ModuleSales", readOnlyFields});
    QSignalSpy refreshed(lines, &NKComponentBase::dataRefreshed);

    // The slot is called by its name, so renaming it would still compile and fail only when the
    // test runs.
    QMetaObject::invokeMethod(lines, "setComponentDefined");
    QVERIFY(lines->isDefined());
    // The marks must be the same in both models, the one of the record set and the one of the
    // record being edited.
    for (QStandardItemModel* model : {lines->componentSetModel(), lines->componentObjectModel()}) {
        QList<int> readOnly;
        for (int column = 0; column < columns.size(); ++column) {
            if (model->headerData(column, Qt::Horizontal, NKItemRoles::ReadOnlyRole).toString()
                == "1")
                readOnly << column;
        }
        QCOMPARE(readOnly, marked);
    }
    // A detail form has no records of its own in the search panel.
    QCOMPARE(refreshed.count(), 0);
}

// The rows depart from "own record" to show what decides whether a next record is started. The
// recorded reply counts as maria's: with pedro logged in, nextRecord turns false. "answers" and
// "edits" are the expected numbers of answerArrived and dataArrivedEdit signals.
void tst_NKComponentLifeCycle::recordsArrived_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("nextRecord");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("edits");
    const int adding = NKComponentBase::Adding;
    const int registerForm = NKComponentBase::Register;
    const int transaction = NKComponentBase::Transaction;
    QTest::newRow("own record") << registerForm << adding << "maria" << false << true << 0 << 0;
    QTest::newRow("another user's record")
        << registerForm << adding << "pedro" << false << false << 0 << 0;
    QTest::newRow("not adding") << registerForm << int(NKComponentBase::NoAction) << "maria"
                                << false << false << 0 << 0;
    QTest::newRow("editing") << registerForm << int(NKComponentBase::Editing) << "maria" << false
                             << false << 0 << 1;
    QTest::newRow("detail lines") << int(NKComponentBase::Detail) << adding << "maria" << false
                                  << false << 0 << 0;
    QTest::newRow("transaction") << transaction << adding << "maria" << false << true << 1 << 0;
    // Printing holds back the next record of a transaction only; the register form in the last row
    // starts one although printing is on.
    QTest::newRow("transaction to print")
        << transaction << adding << "maria" << true << false << 1 << 0;
    QTest::newRow("printing other forms") << registerForm << adding << "maria" << true << true
                                          << 0 << 0;
}

void tst_NKComponentLifeCycle::recordsArrived()
{
    QFETCH(int, type);
    QFETCH(int, action);
    QFETCH(QString, login);
    QFETCH(bool, printing);
    QFETCH(bool, nextRecord);
    NKTestComponent* serverConfig = _host->addTestComponent("FormServerConfig",
                                                            NKComponentBase::Config);
    // Stands in for the configuration form that is asked whether to print; any other question gets
    // an invalid value.
    serverConfig->setHandler([printing](const QString& request, const QVariant&) {
        return request == "PrintTransaction" ? QVariant(printing) : QVariant();
    });
    _host->setUserLogin(login);
    NKTestComponent* form = _host->addTestComponent("FormPerson", type, "agnPerson");
    form->processXMLRequest(recorded("metadata"), QString());
    // The definition may be completed after processXMLRequest has returned, so this runs the event
    // loop until it is.
    QTRY_VERIFY(form->isDefined());
    auto* bar = new NKComponentCommandBar(form);
    form->setCommandBar(bar);
    // This first accept comes before the spy exists and is not counted. It leaves the button
    // locked, so the accept at the end is counted only if the reply has released it.
    bar->processAccept();
    QSignalSpy accepts(bar, &NKComponentCommandBar::acceptClicked);
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    QSignalSpy answers(form, &NKComponentBase::answerArrived);
    QSignalSpy edits(form, &NKComponentBase::dataArrivedEdit);
    // The action and the locked windows imitate a save that is waiting for its answer.
    form->setCurrentAction(action);
    _host->setComponentWindowsLocked(true);

    form->processXMLRequest(recorded("append"), QString());
    QCOMPARE(form->calls.contains("addSetup"), nextRecord);
    QCOMPARE(arrived.count(), 1);
    QTEST(int(answers.count()), "answers");
    QTEST(int(edits.count()), "edits");
    QVERIFY(form->dataReceived());
    QVERIFY(!_host->windowsLocked());
    // A user name left on the model would still be there when the next reply arrives.
    QCOMPARE(form->componentObjectModel()->property("ActionUser").toString(), QString());
    // The accept button works again once a save of the record has been answered.
    bar->processAccept();
    // The kind of form plays no part here: detail lines being added release the button too, and
    // only the row without an action keeps it locked.
    const bool saving = action == NKComponentBase::Adding || action == NKComponentBase::Editing;
    QCOMPARE(accepts.count(), saving ? 1 : 0);
}

void tst_NKComponentLifeCycle::printMarkerWaitsForAnOwnRecord()
{
    _host->setUserLogin("pedro");
    NKTestComponent* ledger = _host->addTestComponent("FormPerson", NKComponentBase::Register,
                                                      "agnPerson");
    ledger->processXMLRequest(recorded("metadata"), QString());
    QTRY_VERIFY(ledger->isDefined());
    ledger->setPrintMarker("1");

    // The same reply is handed over twice and only the user changes between them, so the login
    // alone decides whether the marker moves from "1" to the form's name.
    ledger->processXMLRequest(recorded("append"), QString());
    QCOMPARE(ledger->printMarker(), QStringLiteral("1"));

    _host->setUserLogin("maria");
    ledger->processXMLRequest(recorded("append"), QString());
    QCOMPARE(ledger->printMarker(), QStringLiteral("FormPerson"));
}

// A save may open another form before it is sent (the purchases ledger of an
// accounting entry): that form's records arriving do not end the save; the
// saving form's answer does.
void tst_NKComponentLifeCycle::browseOfAnotherFormKeepsTheSaveLocked()
{
    _host->setUserLogin("maria");
    NKTestComponent* saving = _host->addTestComponent("FormPerson", NKComponentBase::Register,
                                                      "agnPerson");
    saving->processXMLRequest(recorded("metadata"), QString());
    QTRY_VERIFY(saving->isDefined());
    NKTestComponent* opened = _host->addTestComponent("FormCountry", NKComponentBase::Register,
                                                      "agnPerson");
    opened->processXMLRequest(recorded("metadata", "FormCountry"), QString());
    QTRY_VERIFY(opened->isDefined());
    saving->setCurrentAction(NKComponentBase::Adding);
    _host->setComponentWindowsLocked(true);

    // The opened form takes in its records completely, yet the windows stay locked because the
    // save belongs to the other form.
    opened->processXMLRequest(recorded("browse", "FormCountry"), QString());
    QVERIFY(opened->dataReceived());
    QVERIFY(_host->windowsLocked());

    saving->processXMLRequest(recorded("append"), QString());
    QVERIFY(!_host->windowsLocked());
    // Its next browse finds the windows as the save left them.
    _host->setComponentWindowsLocked(true);
    // The answer has ended the save, so a lock set afterwards is no longer this form's to release.
    saving->processXMLRequest(recorded("browse"), QString());
    QVERIFY(_host->windowsLocked());
}

// Closing a form must give back each form it holds, whichever way it holds it: through its own
// combo and text fields, as an extra active component, as its detail form, or through the grid
// delegates of that detail form.
void tst_NKComponentLifeCycle::closingReleasesTheHeldForms()
{
    NKTestComponent* order = _host->addTestComponent("FormOrder", NKComponentBase::Transaction,
                                                     "salOrder");
    NKTestComponent* lines = _host->addTestComponent("FormOrderLines", NKComponentBase::Detail,
                                                     "salOrderLine", "FormOrder");
    auto* grid = new DKDetailView(lines);
    // The held form's name runs from the colon to the first comma or the end, with outer blanks
    // cut and inner ones kept: " ForeignCombo :  Form Unit ,ALL" gives "Form Unit". Columns 0 and
    // 1 name no form.
    grid->setDelegates({"", "Hide", "ForeignCombo : FormCurrency,ALL,LABEL,0",
                        "ForeignText : FormItem, FLDActive", " ForeignCombo :  Form Unit ,ALL"});
    lines->setDetailView(grid);
    // These are indexes into the delegates above: columns 4 and 2 are combos, column 3 is a text.
    lines->setGridDelegateColumns({4, 2}, {3});
    auto* country = new DKForeignComboField(order);
    country->setForeignComponentName("FormCountry");
    order->addForeignComboField(country);
    auto* customer = new DKForeignTextField(order);
    customer->setForeignComponentName("FormCustomer");
    order->addForeignTextField(customer);
    order->addExtraActiveComponent("FormExchangeRate");
    auto* bar = new NKComponentCommandBar(order);
    auto* panel = new NKComponentFunctionPanel(order);
    order->setCommandBar(bar);
    order->setFunctionPanel(panel);
    bar->hide();
    panel->hide();
    // A widget deletes its children when it goes out of scope, so the order form has to be
    // detached from it before the test ends.
    QWidget window;
    order->setParent(&window);
    // Has to follow setParent(), which resets the window flags.
    order->setWindowFlags(Qt::Dialog);
    QSignalSpy closed(order, &NKComponentBase::closeRequest);

    const QStringList held = {"FormOrder",      "FormCountry",  "FormCustomer",
                              "FormExchangeRate", "FormOrderLines", "FormCurrency",
                              "Form Unit",      "FormItem"};
    // The second close meets a form that is already detached, and must still release every held
    // form once more: the counts go from -1 to -2.
    for (int time = 1; time <= 2; ++time) {
        QCloseEvent event;
        // Events start out accepted, so without this the check below would pass even if the form
        // did nothing.
        event.ignore();
        QCoreApplication::sendEvent(order, &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(closed.count(), time);
        for (const QString& name : held)
            QCOMPARE(_host->activity(name), -time);
    }
    QCOMPARE(closed.first().first().toString(), QStringLiteral("FormOrder"));
    QVERIFY(!order->parent());
    // The mask leaves only the bits of the window type, so other flags cannot disturb the
    // comparison.
    QVERIFY((order->windowFlags() & Qt::WindowType_Mask) != Qt::Dialog);
    // isHidden() tells whether the widget itself was hidden; isVisible() would be false anyway
    // while its window is not shown.
    QVERIFY(!bar->isHidden());
    QVERIFY(!panel->isHidden());
    QCOMPARE(_host->activity("FormOrderLines"), -2);
    order->setParent(nullptr);
}

void tst_NKComponentLifeCycle::functionPanelShowsTheRecords()
{
    NKTestComponent* form = _host->addTestComponent("FormPerson", NKComponentBase::Register,
                                                    "agnPerson");
    auto* bar = new NKComponentCommandBar(form);
    auto* panel = new NKComponentFunctionPanel(form);
    form->setCommandBar(bar);
    form->setFunctionPanel(panel);
    form->show();

    // Hiding the panel must not touch the search panel, which still has no current form; showing
    // it makes this form the current one.
    form->setFunctionPanelVisible(false);
    QVERIFY(panel->isHidden());
    QVERIFY(_host->searchPanel()->currentComponent().isEmpty());
    form->setFunctionPanelVisible(true);
    QVERIFY(!panel->isHidden());
    QCOMPARE(_host->searchPanel()->currentComponent(), QStringLiteral("FormPerson"));
}

// The class is defined in this source file, so the code moc generates for it has to be included
// here.
QTEST_MAIN(tst_NKComponentLifeCycle)
#include "tst_nkcomponentlifecycle.moc"
