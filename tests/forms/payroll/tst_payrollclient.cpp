#include "DKBooleanField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKTestButtons.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

QString logTexts(const QSignalSpy& log)
{
    QStringList texts;
    for (const QList<QVariant>& entry : log)
        texts.append(entry.value(0).toString());
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// The payroll in the client the run command starts, every staged form
// loaded, logged in to the demo: a payroll of this month keyed on the desk,
// its employees loaded and saved closed, lands with its entry and each
// payable linked to it.
class tst_PayrollClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void payrollClosedOnTheDesk();

private:
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_PayrollClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
}

void tst_PayrollClient::cleanupTestCase()
{
    _session.reset();
}

void tst_PayrollClient::payrollClosedOnTheDesk()
{
    NKComponentBase* payroll = _session->openOnDesk(QStringLiteral("FormSalaryPayroll"));
    QVERIFY(payroll);
    QCOMPARE(payroll->componentCurrentAction(), int(NKComponentBase::Adding));
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormSalaryPayrollDetail"));
    QVERIFY(lines);
    QSignalSpy log(payroll, &NKComponentBase::addLogEntry);

    payroll->findChild<DKRegularField*>("xrfDocumentNumber")->setText("PL-DEMO-1");
    auto* context = payroll->findChild<DKForeignTextField*>("xftContext");
    context->setCurrentValue("1");
    context->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(context->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
    auto* rate = payroll->findChild<DKForeignTextField*>("xftExchangeRate");
    QTRY_VERIFY_WITH_TIMEOUT(!rate->currentValue().isEmpty() && rate->status() != DKForeignTextField::Searching,
                             NKClientTestSession::ReplyTimeoutMs);
    payroll->findChild<DKBooleanField*>("xbfClosed")->click();
    payroll->findChild<QPushButton*>("pbtLoad")->click();
    // The demo's two employees, every branch.
    QTRY_COMPARE_WITH_TIMEOUT(lines->componentObjectModel()->rowCount(), 2, NKClientTestSession::ReplyTimeoutMs);

    QVERIFY(NKTestButtons::pressAccept(payroll));
    const auto closed = [this] {
        return _session
                   ->databaseValue("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-DEMO-1' "
                                   "AND fldClosed = 1 AND codAccountEntry IS NOT NULL")
                   .toInt()
            == 1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(closed(), qPrintable(logTexts(log)), NKClientTestSession::ReplyTimeoutMs);
    const QString key =
        _session->databaseValue("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-DEMO-1'")
            .toString();
    const int payables = _session
                             ->databaseValue("SELECT COUNT(*) FROM payAccountsPayable WHERE fldParentComponent = "
                                             "'FormSalaryPayroll' AND cosComponentKey = '" + key + "'")
                             .toInt();
    QVERIFY(payables > 0);
    QCOMPARE(_session
                 ->databaseValue("SELECT COUNT(*) FROM hrsSalaryPayrollAccountsPayable WHERE codSalaryPayroll = " + key)
                 .toInt(),
             payables);
    QCOMPARE(_session->databaseValue("SELECT COUNT(*) FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key)
                 .toInt(),
             2);
}

QTEST_MAIN(tst_PayrollClient)

#include "tst_payrollclient.moc"
