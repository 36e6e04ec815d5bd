/*
 * Drives requests between forms held in a test main window and checks the answer, the log and the
 * messages sent. The server's part is played by timers: a test queues an action such as marking a
 * form as defined or dropping the connection, then makes a blocking call, and the action fires in
 * the event loop running inside that call. So the timer has to be queued before the call it is
 * meant to end. Qt Test runs init and cleanup around each test and each data row, so forms, log
 * and sent requests start afresh.
 */
#include "DKForeignComboField.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QtTest>

#include <memory>

// Forms asking other forms by name, and the waits that go with it.
class tst_NKComponentRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFormIsReportedAndAnsweredEmpty();
    void loadedFormAnswersAfterItsSetUp();
    void formAsksItself();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, so the two must be renamed together.
    void configAndParameterFormsCountAsInUse_data();
    void configAndParameterFormsCountAsInUse();
    void waitsForTheTargetToBeReady_data();
    void waitsForTheTargetToBeReady();
    void waitEndsWhenTheConnectionDrops();
    void waitEndsWhenTheMainWindowCloses();
    void waitDoesNotStartWithoutConnection();
    void waitEndsWhenTheTargetGoesAway();
    void customQueryWaitEndsWithItsAnswer();
    void aWaitEndsOnAnAnswerPostedToIt();
    void customQueryWaitEndsWhenTheConnectionDrops();
    void firstBrowseOfAnInactiveForm();
    void databaseConfigInitialisesOnce();
    void formsOfForeignCombosAreInitialisedToo();
    void supremeMaster();
    void registeredFormsHearOfChangedRows();

private:
    static void later(int milliseconds, std::function<void()> action);

    // Replaced by init before each test. The two form pointers below belong to the current host
    // and are set again along with it.
    std::unique_ptr<NKTestMainWindow> _host;
    NKTestComponent* _config = nullptr;
    NKTestComponent* _caller = nullptr;
};

void tst_NKComponentRequests::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _config = _host->addTestComponent("FormDatabaseConfig", NKComponentBase::Config);
    // The configuration form answers whatever it is asked with an empty map, so a request that
    // reaches it gets a valid variant without the test having to prepare anything.
    _config->setHandler([](const QString&, const QVariant&) { return QVariantMap(); });
    _caller = _host->addTestComponent("FormPayment", NKComponentBase::Transaction);
}

void tst_NKComponentRequests::cleanup()
{
    // Dropping the host here rather than in the next init keeps one test's window from living on
    // between tests.
    _host.reset();
}

void tst_NKComponentRequests::later(int milliseconds, std::function<void()> action)
{
    // The timer has no context object, so ending a test does not cancel it. The action must fire
    // while the pointers it captured are alive, in practice during the blocking call that follows.
    QTimer::singleShot(milliseconds, std::move(action));
}

void tst_NKComponentRequests::missingFormIsReportedAndAnsweredEmpty()
{
    const QVariant answer = _caller->processRequest("FormExchangeRate", "CurrentRate", 5);
    QVERIFY(!answer.isValid());
    // Exactly one entry: the failed lookup is reported once, and the caller gets an invalid
    // variant instead of waiting for a form that is not there.
    QCOMPARE(_host->logEntries().size(), 1);
    QCOMPARE(_host->logEntries().at(0).first,
             QStringLiteral("No se encontró componente 'FormExchangeRate', verifique que tenga "
                            "los accesos correspondientes"));
    QCOMPARE(_host->logEntries().at(0).second, int(NKComponentBase::ErrorMessage));
}

void tst_NKComponentRequests::loadedFormAnswersAfterItsSetUp()
{
    NKTestComponent* accounting
        = _host->addTestComponent("FormAccountingConfig", NKComponentBase::Register);
    accounting->setHandler([](const QString& request, const QVariant& argument) -> QVariant {
        if (request == QLatin1String("DecimalDigits"))
            return 2;
        if (request == QLatin1String("IsOpen"))
            return argument.toString() == QLatin1String("2021-03");
        return QVariant();
    });

    QCOMPARE(_caller->processRequest("FormAccountingConfig", "DecimalDigits", QVariant()),
             QVariant(2));
    QCOMPARE(_caller->processRequest("FormAccountingConfig", "IsOpen", "2021-03"), QVariant(true));
    // The handler compares names exactly, so "decimaldigits" falls through to the invalid variant.
    // With the empty log checked below, this separates a loaded form that has no answer from a
    // form that is not loaded, which is logged.
    QVERIFY(
        !_caller->processRequest("FormAccountingConfig", "decimaldigits", QVariant()).isValid());
    // Three requests were made, yet the interface was set up once: the first request does the
    // set-up and the later ones find it done.
    QCOMPARE(accounting->uiSetupCalls, 1);
    QVERIFY(accounting->initComplete());
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKComponentRequests::formAsksItself()
{
    _caller->setHandler([](const QString& request, const QVariant&) -> QVariant {
        return request == QLatin1String("FLDKey") ? QVariant("pkyPayment") : QVariant();
    });
    // The caller is both asker and target here. The request still goes through the lookup by name
    // and triggers the form's own set-up, which had not run before.
    QCOMPARE(_caller->processRequest("FormPayment", "FLDKey", QVariant()),
             QVariant("pkyPayment"));
    QCOMPARE(_caller->uiSetupCalls, 1);
}

void tst_NKComponentRequests::configAndParameterFormsCountAsInUse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("activity");
    // The expected activity is 2 because the test asks twice and each request to such a form adds
    // one that is not taken back. The other types stay at 0 however often they are asked.
    QTest::newRow("config") << int(NKComponentBase::Config) << 2;
    QTest::newRow("parameter") << int(NKComponentBase::Parameter) << 2;
    QTest::newRow("register") << int(NKComponentBase::Register) << 0;
    QTest::newRow("detail") << int(NKComponentBase::Detail) << 0;
    QTest::newRow("tool") << int(NKComponentBase::Tool) << 0;
}

void tst_NKComponentRequests::configAndParameterFormsCountAsInUse()
{
    QFETCH(int, type);
    _host->addTestComponent("FormTarget", type);
    _caller->processRequest("FormTarget", "Anything", QVariant());
    _caller->processRequest("FormTarget", "Anything", QVariant());
    QTEST(_host->activity("FormTarget"), "activity");
}

void tst_NKComponentRequests::waitsForTheTargetToBeReady_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("needsRecords");
    // Detail and tool forms may answer once they are defined; register and config forms must have
    // their records as well.
    QTest::newRow("detail") << int(NKComponentBase::Detail) << false;
    QTest::newRow("tool") << int(NKComponentBase::Tool) << false;
    QTest::newRow("register") << int(NKComponentBase::Register) << true;
    QTest::newRow("config") << int(NKComponentBase::Config) << true;
}

void tst_NKComponentRequests::waitsForTheTargetToBeReady()
{
    QFETCH(int, type);
    QFETCH(bool, needsRecords);
    NKTestComponent* target
        = _host->addTestComponent("FormTarget", type, "tstTarget", "FormPayment");
    bool recordsWhenAsked = false;
    // Capturing locals by reference is fine here because the handler runs inside the
    // processRequest call below, before this function returns. It notes whether the records were
    // there at the moment of asking, which a check after the call could not tell.
    target->setHandler([&](const QString&, const QVariant&) {
        recordsWhenAsked = target->dataReceived();
        return QVariant("answer");
    });
    // The server's metadata comes first, its records a little later; a form
    // that answers without records gets none until it has answered, so a busy
    // machine firing both timers in one pass cannot blur the two cases.
    later(5, [target] { target->markDefined(); });
    if (needsRecords)
        later(40, [target] { target->markDataReceived(); });

    QCOMPARE(_caller->processRequest("FormTarget", "Anything", QVariant()), QVariant("answer"));
    QCOMPARE(recordsWhenAsked, needsRecords);
    // value(0) gives an empty default when nothing was sent, so a missing request fails the check
    // instead of reading past the end of the list.
    QVERIFY(_host->sentRequests().value(0).contains("<RuradaDBMetadata"));
    QCOMPARE(target->dataReceived(), needsRecords);
}

void tst_NKComponentRequests::waitEndsWhenTheConnectionDrops()
{
    NKTestComponent* target
        = _host->addTestComponent("FormTarget", NKComponentBase::Register, "tstTarget");
    // The target is never marked as defined, so the dropped connection is what ends this wait.
    later(20, [this] { _host->setServerConnected(false); });
    QVERIFY(!_caller->processRequest("FormTarget", "Anything", QVariant()).isValid());
    // An invalid answer alone could also come from a handler with nothing to say. The empty list
    // shows that the target was not asked at all after the wait failed.
    QVERIFY(target->requestsAsked.isEmpty());
}

void tst_NKComponentRequests::waitEndsWhenTheMainWindowCloses()
{
    NKTestComponent* target
        = _host->addTestComponent("FormTarget", NKComponentBase::Register, "tstTarget");
    _host->show();
    later(20, [this] { _host->close(); });
    QVERIFY(!_caller->processRequest("FormTarget", "Anything", QVariant()).isValid());
    QVERIFY(target->requestsAsked.isEmpty());
}

void tst_NKComponentRequests::waitDoesNotStartWithoutConnection()
{
    NKTestComponent* target
        = _host->addTestComponent("FormTarget", NKComponentBase::Register, "tstTarget");
    // No timer is queued for this first request, so it has to return by itself; a wait started
    // here would have nothing to end it.
    _host->setServerConnected(false);
    QVERIFY(!_caller->processRequest("FormTarget", "Anything", QVariant()).isValid());
    QVERIFY(target->requestsAsked.isEmpty());

    // The same form is asked again once the connection is back, showing that the refused request
    // did not leave it unusable.
    _host->setServerConnected(true);
    later(5, [target] {
        target->markDefined();
        target->markDataReceived();
    });
    target->setHandler([](const QString&, const QVariant&) { return QVariant(1); });
    QCOMPARE(_caller->processRequest("FormTarget", "Anything", QVariant()), QVariant(1));
}

void tst_NKComponentRequests::waitEndsWhenTheTargetGoesAway()
{
    auto* target = new NKTestComponent("FormTarget", NKComponentBase::Register, "tstTarget");
    _host->addComponent(target);
    // The form is destroyed while waitComponentInit is still working with it, so the wait has to
    // notice this and return false. The pointer must not be used after the call.
    later(20, [target] { delete target; });
    QVERIFY(!_caller->waitComponentInit(target));
}

// An answer that reaches the waiting form through a posted event (a reply
// handed on in a later turn of the event loop) ends the wait without the
// loop going to sleep first: the wait returns on the answer, not on the
// next event after it.
void tst_NKComponentRequests::aWaitEndsOnAnAnswerPostedToIt()
{
    bool answered = false;
    int sleeps = 0;
    QMetaObject::invokeMethod(this, [&answered] { answered = true; }, Qt::QueuedConnection);
    // aboutToBlock is emitted just before the event loop goes to sleep, so the counter stays at 0
    // if the posted call is handled and the wait returns in the same pass.
    const QMetaObject::Connection counting = connect(QAbstractEventDispatcher::instance(),
                                                     &QAbstractEventDispatcher::aboutToBlock, [&sleeps] { ++sleeps; });
    const bool ended = NKComponentWait::until([&answered] { return answered; });
    // Disconnect before the checks: a failing QVERIFY returns at once, and the dispatcher outlives
    // this function, so a connection left behind would write to a counter that no longer exists.
    disconnect(counting);
    QVERIFY(ended);
    QCOMPARE(sleeps, 0);
}

void tst_NKComponentRequests::customQueryWaitEndsWithItsAnswer()
{
    _caller->selectRecordsXML("Balance", "fldBalance", "payAccountsPayable", "pky = 1",
                              QString(), QString(), true);
    // Read the number before the next query, which takes a new one. If this query has number 7,
    // the next has 8; answering 7 ends the wait and leaves 8 pending, so an unrelated open query
    // does not hold it up.
    const int number = _caller->customRequestNumber();
    _caller->selectRecordsXML("Other", "x", "y", "z");
    later(10, [this, number] {
        _caller->answerCustomRequest("Balance", number, {"12.50|USD"}, 1);
    });
    QVERIFY(_caller->waitForCustomRequest(number));
    QCOMPARE(_caller->customAnswers, QStringList{"Balance:12.50|USD:1"});
    QCOMPARE(_caller->pendingRequests(), QList<int>{number + 1});

    // A repeated answer finds nothing left to remove.
    _caller->answerCustomRequest("Balance", number, {}, 0);
    QCOMPARE(_caller->pendingRequests(), QList<int>{number + 1});
    // Waiting for a number that is already answered succeeds at once; no timer is left here to end
    // a real wait.
    QVERIFY(_caller->waitForCustomRequest(number));
}

void tst_NKComponentRequests::customQueryWaitEndsWhenTheConnectionDrops()
{
    _caller->selectRecordsXML("Balance", "fldBalance", "payAccountsPayable", "", QString(),
                              QString(), true);
    const int number = _caller->customRequestNumber();
    later(20, [this] { _host->setServerConnected(false); });
    QVERIFY(!_caller->waitForCustomRequest(number));
    // Giving up the wait does not withdraw the query: its number stays in the pending list.
    QCOMPARE(_caller->pendingRequests(), QList<int>{number});
}

void tst_NKComponentRequests::firstBrowseOfAnInactiveForm()
{
    NKTestComponent* person
        = _host->addTestComponent("FormPerson", NKComponentBase::Register, "agnPerson");
    // Marked as defined and filled beforehand, so activateInit has nothing to wait for and the
    // single message it sends is the browse, not a metadata request.
    person->markDefined();
    person->markDataReceived();

    person->activateInit();
    QCOMPARE(_host->sentRequests().size(), 1);
    QVERIFY(_host->sentRequests().at(0).contains("<RuradaDBBrowse"));

    // An activity of 1 means the form is in use, and activating it again sends no second browse.
    _host->updateComponentActivity("FormPerson", 1);
    person->activateInit();
    QCOMPARE(_host->sentRequests().size(), 1);

    // Activity goes back from 1 to 0, which would allow a browse again, so the unchanged count of
    // 1 is down to automatic browsing being switched off.
    person->setAutomaticBrowse(false);
    _host->updateComponentActivity("FormPerson", -1);
    person->activateInit();
    QCOMPARE(_host->sentRequests().size(), 1);
    QCOMPARE(person->uiSetupCalls, 1);
}

void tst_NKComponentRequests::databaseConfigInitialisesOnce()
{
    // The plain configuration form from init has to go first, because forms are found by name and
    // the new one uses the same name.
    _host->removeTestComponent(_config);
    NKTestComponent* config = _host->addTestComponent("FormDatabaseConfig",
                                                      NKComponentBase::Config, "sysDatabaseConfig");
    config->markDefined();
    config->activateInit();
    QCOMPARE(config->uiSetupCalls, 1);
    QCOMPARE(_host->sentRequests().size(), 1);
    // The records have still not arrived, yet the second activation neither repeats the set-up nor
    // sends another request.
    config->activateInit();
    QCOMPARE(config->uiSetupCalls, 1);
    QCOMPARE(_host->sentRequests().size(), 1);
}

void tst_NKComponentRequests::formsOfForeignCombosAreInitialisedToo()
{
    NKTestComponent* currency = _host->addTestComponent("FormCurrency", NKComponentBase::Register);
    NKTestComponent* lines = _host->addTestComponent("FormLines", NKComponentBase::Detail,
                                                     "tstLines", "FormPayment");
    // Three cases in one activation: a form that is ready without waiting, a detail form that must
    // first be defined by the timer below, and a name with no loaded form, which must not stop the
    // others.
    for (const char* name : {"FormCurrency", "FormLines", "FormNotLoaded"}) {
        auto* field = new DKForeignComboField(_caller);
        field->setForeignComponentName(name);
        _caller->addForeignComboField(field);
    }
    later(10, [lines] { lines->markDefined(); });

    _caller->activateInit();
    QCOMPARE(currency->uiSetupCalls, 1);
    QVERIFY(currency->initComplete());
    QCOMPARE(lines->uiSetupCalls, 1);
    // For a detail form partial initialisation is enough: it is defined but has no records, and
    // the caller's activation returns all the same.
    QVERIFY(lines->initPartComplete());
    QVERIFY(!lines->dataReceived());
}

void tst_NKComponentRequests::supremeMaster()
{
    _host->addTestComponent("FormSalesNote", NKComponentBase::Transaction);
    NKTestComponent* lines = _host->addTestComponent("FormSalesNoteDetail", NKComponentBase::Detail,
                                                     QString(), "FormSalesNote");
    NKTestComponent* batches = _host->addTestComponent(
        "FormSalesNoteBatch", NKComponentBase::Detail, QString(), "FormSalesNoteDetail");
    NKTestComponent* orphan = _host->addTestComponent("FormOrphan", NKComponentBase::Detail,
                                                      QString(), "FormNotLoaded");
    // FormLoopA names FormLoopB before that form has been added. This works because masters are
    // looked up by name when the question is asked, not when the form is added.
    NKTestComponent* loopA
        = _host->addTestComponent("FormLoopA", NKComponentBase::Detail, QString(), "FormLoopB");
    _host->addTestComponent("FormLoopB", NKComponentBase::Detail, QString(), "FormLoopA");

    // The walk goes from FormSalesNoteBatch to FormSalesNoteDetail to FormSalesNote, which has no
    // master and is the result.
    QCOMPARE(batches->supremeMasterComponent(), QStringLiteral("FormSalesNote"));
    QCOMPARE(lines->supremeMasterComponent(), QStringLiteral("FormSalesNote"));
    QCOMPARE(_caller->supremeMasterComponent(), QStringLiteral("FormPayment"));
    // When the named master is not loaded the walk cannot leave the form, so the form itself is
    // the result.
    QCOMPARE(orphan->supremeMasterComponent(), QStringLiteral("FormOrphan"));
    // From FormLoopA the walk reaches FormLoopB, whose master is the starting form again. It stops
    // there instead of circling and gives the last form reached.
    QCOMPARE(loopA->supremeMasterComponent(), QStringLiteral("FormLoopB"));
}

void tst_NKComponentRequests::registeredFormsHearOfChangedRows()
{
    NKTestComponent* listener = _host->addTestComponent("FormListener", NKComponentBase::Register);
    _caller->registerDataComponent("FormListener");
    // A name can be registered without its form being loaded. It stays in the list, and the
    // notices below pass over it and still reach the other form.
    _caller->registerDataComponent("FormNotLoaded");
    _caller->registerMetadataComponent("FormListener");

    _caller->rowAppended();
    _caller->rowEdited();
    _caller->rowDeleted("17");
    // The listener is registered for both data and metadata but hears of each row change once. The
    // key of the deleted row is passed on with the notice.
    QCOMPARE(listener->notifications, (QStringList{"added", "edited", "deleted 17"}));
    QCOMPARE(_caller->registeredDataComponent(), (QStringList{"FormListener", "FormNotLoaded"}));
    QCOMPARE(_caller->registeredMetadataComponent(), QStringList{"FormListener"});
}

// Qt Test finds the tests through the class's meta-object, so a new test must be a private slot.
// The moc include below is needed because the Q_OBJECT class is declared in a source file, not in
// a header.
QTEST_MAIN(tst_NKComponentRequests)
#include "tst_nkcomponentrequests.moc"
