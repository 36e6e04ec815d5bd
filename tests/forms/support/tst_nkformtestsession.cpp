#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKShownKeys.h"
#include "NKTestClerk.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Answers come this much later, so that a picture taken at once would show
// them still on their way.
constexpr int slowAnswersMs = 400;

} // namespace

// The harness of the form tests against the stand-in server over real TCP:
// the run's user logged in (the administrator, or the clerk of type 3 in
// the clerk's run), one host of the forms in a program, a second session
// refused at once and the first one's forms left with their own host;
// pictures taken only once the form's answers have come.
class tst_NKFormTestSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sessionIsTheRunsUser();
    void secondSessionIsRefusedAtOnce();
    void pictureWaitsForTheKeysLookUp();
    void pictureWaitsForTheFormsQuery();

private:
    DKForeignTextField* cityField() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _warehouse = nullptr;
};

void tst_NKFormTestSession::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _warehouse = _session->open("FormWarehouse");
    QVERIFY(_warehouse);
    QVERIFY(cityField());
}

void tst_NKFormTestSession::init()
{
    QVERIFY(_warehouse);
    QVERIFY(NKFormTestSession::edit(_warehouse, "1"));
    QVERIFY(NKAwaitedAnswers::waitFor(_warehouse, "the warehouse shown"));
}

void tst_NKFormTestSession::cleanup()
{
    _session->setReplyDelay(0);
}

void tst_NKFormTestSession::cleanupTestCase()
{
    _warehouse = nullptr;
    _session.reset();
}

DKForeignTextField* tst_NKFormTestSession::cityField() const
{
    return _warehouse->findChild<DKForeignTextField*>("xtfCity");
}

// The administrator holds every right on the forms the session staged; the
// clerk is of type 3 and holds what his login listed: every right on every
// form the server registers, those of no staged plug-in too.
void tst_NKFormTestSession::sessionIsTheRunsUser()
{
    NKTestMainWindow& host = _session->host();
    const bool clerk = NKTestClerk::isAsked();
    QCOMPARE(host.userType(), clerk ? 3 : 1);
    QCOMPARE(host.userLogin(), clerk ? NKTestClerk::login() : QString("admin"));
    const QStringList forms = clerk ? QStringList{"FormWarehouse", "FormSalaryPayroll"} : QStringList{"FormWarehouse"};
    for (const QString& form : forms) {
        QVERIFY2(host.hasReadAccess(form) && host.hasAddAccess(form) && host.hasEditAccess(form)
                     && host.hasDisableAccess(form),
                 qPrintable(form));
    }
    if (!clerk)
        return;
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM accAccessComponent AS A JOIN accUser AS U ON U.pkyUser = A.codUser "
                            "WHERE U.fldLogin = '" + NKTestClerk::login() + "' AND U.codType = 3 "
                            "AND A.fldRead = 1 AND A.fldWrite = 1 AND A.fldDisable = 1"),
             _session->rows("SELECT COUNT(*) FROM accComponent"));
}

void tst_NKFormTestSession::secondSessionIsRefusedAtOnce()
{
    {
        NKInventoryTestSession second;
        QString error;
        QVERIFY(!second.start(&error));
        QCOMPARE(error, NKTestMainWindow::secondHostError());
        QVERIFY(!second.join(_session->port(), _session->databasePath(), &error));
        QCOMPARE(error, NKTestMainWindow::secondHostError());
        QCOMPARE(NKMainWindowBase::mainWindowInstance(), &_session->host());
    }
    // Gone, the refused session leaves the first one's forms their host:
    // a key typed in is still looked up on the server.
    QCOMPARE(NKMainWindowBase::mainWindowInstance(), &_session->host());
    QVERIFY(NKFormTestSession::typeKey(_warehouse, "xtfCity", "2"));
    QCOMPARE(cityField()->labelText(), QString("Santa Cruz"));
}

void tst_NKFormTestSession::pictureWaitsForTheKeysLookUp()
{
    _session->setReplyDelay(slowAnswersMs);
    cityField()->setCurrentValue("2");
    cityField()->prepareForeignValidation();
    QCOMPARE(cityField()->labelText(), DKForeignTextField::searchingText());
    QCOMPARE(NKAwaitedAnswers::of(_warehouse), QStringList{"xtfCity: its key looked up"});

    QVERIFY(ScreenshotTestSupport::save(_warehouse, "HarnessKeyLookedUp.png"));

    QCOMPARE(NKShownKeys::of(_warehouse, {"xtfCity", "xftAccount"}), (QStringList{"Santa Cruz", "Almacén Central"}));
}

void tst_NKFormTestSession::pictureWaitsForTheFormsQuery()
{
    _session->setReplyDelay(slowAnswersMs);
    _warehouse->selectRecordsXML("HarnessProbe", "pkyWarehouse", "invWarehouse", "pkyWarehouse = 1",
                                 QString(), QString(), true);
    const int number = _warehouse->customRequestNumber();
    QCOMPARE(_session->host().unansweredQueries("FormWarehouse"), QList<int>{number});
    QCOMPARE(NKAwaitedAnswers::of(_warehouse), QStringList{"FormWarehouse: a query unanswered"});

    QVERIFY(ScreenshotTestSupport::save(_warehouse, "HarnessQueryAnswered.png"));

    QVERIFY(_session->host().unansweredQueries("FormWarehouse").isEmpty());
}

QTEST_MAIN(tst_NKFormTestSession)
#include "tst_nkformtestsession.moc"
