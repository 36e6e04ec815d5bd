#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKStandinServerRunner.h"
#include "NKTestMessageBoxes.h"

#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString Clerk = QStringLiteral("contable");
const QString ClerkPassword = QStringLiteral("Contable-Clave-1");
const QString Processes[] = {QStringLiteral("FormEquityAdjustment"), QStringLiteral("FormExchangeRateAdjustment"),
                             QStringLiteral("FormInflationAdjustment"), QStringLiteral("FormFiscalYearClosure")};

} // namespace

// Users of type "Usuario" in the demo as the run command starts it, every
// form of the build loaded, working as they work: opening the forms they
// were given from the desk.
class tst_OrdinaryUsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aRefusedRatePageEndsItsWait_data();
    void aRefusedRatePageEndsItsWait();

private:
    int logLines(const QString& text) const;

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
};

void tst_OrdinaryUsers::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));

    // A clerk of type 3 with every right on every form, whose accounting
    // processes do not say they read the rate sheets: the server refuses
    // their rate pages the rates.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO accUser (pkyUser, fldLogin, codType) VALUES (60, '%1', 3)").arg(Clerk)));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
        "SELECT 60, pkyComponent, 1, 1, 1 FROM accComponent")));
    QStringList processes;
    for (const QString& process : Processes)
        processes << QLatin1Char('\'') + process + QLatin1Char('\'');
    QVERIFY(_session->changeDatabase(
        QStringLiteral("DELETE FROM accComponentTable WHERE fldTable LIKE 'actExchangeRate%' AND fldComponent IN (%1)")
            .arg(processes.join(QLatin1Char(',')))));
    QVERIFY(_session->setPassword(Clerk, ClerkPassword));
    // The server reads what the forms use when it starts.
    QVERIFY2(_session->server()->start(&error), qPrintable(error));
    QVERIFY2(_session->logInAs(Clerk, ClerkPassword, &error), qPrintable(error));
    QCOMPARE(_session->panel()->userLogin(), Clerk);
}

void tst_OrdinaryUsers::cleanupTestCase()
{
    _session.reset();
}

int tst_OrdinaryUsers::logLines(const QString& text) const
{
    return _session->panel()->desk()->logModel()->findItems(text, Qt::MatchContains).size();
}

void tst_OrdinaryUsers::aRefusedRatePageEndsItsWait_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& process : Processes)
        QTest::addRow("%s", qPrintable(process)) << process;
}

// The rate page waits for the rates of the process's date; the server's
// refusal is its answer: the form opens with the reason in the log, the
// connection stays and the next form opens.
void tst_OrdinaryUsers::aRefusedRatePageEndsItsWait()
{
    QFETCH(QString, form);
    NKClientMainPanel* panel = _session->panel();
    const QString refusal = QStringLiteral("la tabla 'actExchangeRateDetail' no es del componente '%1'").arg(form);
    const int refusalsBefore = logLines(refusal);

    panel->openComponent(form);
    QVERIFY2(panel->hasComponentWindow(form), "the form did not open on the desk");
    QVERIFY(panel->isServerConnected());
    QTRY_VERIFY_WITH_TIMEOUT(logLines(refusal) > refusalsBefore, ReplyTimeoutMs);
    QVERIFY(panel->closeComponent(form));

    NKComponentBase* accounts = _session->openOnDesk(QStringLiteral("FormAccount"));
    QVERIFY(accounts);
    QVERIFY(accounts->componentSetModel()->rowCount() > 0);
    QVERIFY(panel->isServerConnected());
    QVERIFY(panel->closeComponent(QStringLiteral("FormAccount")));
}

QTEST_MAIN(tst_OrdinaryUsers)
#include "tst_ordinaryusers.moc"
