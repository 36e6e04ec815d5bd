#include "DKBooleanField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKTestButtons.h"

#include <QLineEdit>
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
    void specialBonusClosedOnTheDesk();
    void reimbursementRaisesTheSalaries();

private:
    // Types the context of a document keyed on the desk and waits for its
    // exchange rate.
    static bool keyContext(NKComponentBase* document);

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

bool tst_PayrollClient::keyContext(NKComponentBase* document)
{
    auto* context = document->findChild<DKForeignTextField*>("xftContext");
    context->setCurrentValue("1");
    context->prepareForeignValidation();
    auto* rate = document->findChild<DKForeignTextField*>("xftExchangeRate");
    return QTest::qWaitFor(
        [context, rate] {
            return context->status() == DKForeignTextField::Valid && !rate->currentValue().isEmpty()
                && rate->status() != DKForeignTextField::Searching;
        },
        NKClientTestSession::ReplyTimeoutMs);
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
    QVERIFY(keyContext(payroll));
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

void tst_PayrollClient::specialBonusClosedOnTheDesk()
{
    NKComponentBase* bonus = _session->openOnDesk(QStringLiteral("FormSpecialBonus"));
    QVERIFY(bonus);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormSpecialBonusDetail"));
    QVERIFY(lines);
    QSignalSpy log(bonus, &NKComponentBase::addLogEntry);
    bonus->findChild<DKRegularField*>("xrfDocumentNumber")->setText("BA-DEMO-1");
    QVERIFY(keyContext(bonus));
    bonus->findChild<DKBooleanField*>("xbfClosed")->click();
    bonus->findChild<QPushButton*>("pbtLoad")->click();
    QTRY_COMPARE_WITH_TIMEOUT(lines->componentObjectModel()->rowCount(), 2, NKClientTestSession::ReplyTimeoutMs);

    QVERIFY(NKTestButtons::pressAccept(bonus));
    const auto closed = [this] {
        return _session
                   ->databaseValue("SELECT COUNT(*) FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-DEMO-1' "
                                   "AND fldClosed = 1 AND codAccountEntry IS NOT NULL")
                   .toInt()
            == 1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(closed(), qPrintable(logTexts(log)), NKClientTestSession::ReplyTimeoutMs);
    const QString key =
        _session->databaseValue("SELECT pkySpecialBonus FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-DEMO-1'")
            .toString();
    const int payables = _session
                             ->databaseValue("SELECT COUNT(*) FROM payAccountsPayable WHERE fldParentComponent = "
                                             "'FormSpecialBonus' AND cosComponentKey = '" + key + "'")
                             .toInt();
    QVERIFY(payables > 0);
    QCOMPARE(_session
                 ->databaseValue("SELECT COUNT(*) FROM hrsSpecialBonusAccountsPayable WHERE codSpecialBonus = " + key)
                 .toInt(),
             payables);
}

void tst_PayrollClient::reimbursementRaisesTheSalaries()
{
    const QString salaries = QStringLiteral(
        "SELECT group_concat(pkyPerson || ':' || printf('%g', fldBasicSalary)) FROM agnPerson WHERE pkyPerson IN (1, 2)");
    const QString before = _session->databaseValue(salaries).toString();
    NKComponentBase* sheet = _session->openOnDesk(QStringLiteral("FormSalaryReimbursement"));
    QVERIFY(sheet);
    QSignalSpy log(sheet, &NKComponentBase::addLogEntry);
    sheet->findChild<DKRegularField*>("xrfDocumentNumber")->setText("RI-DEMO-1");
    QVERIFY(keyContext(sheet));
    // 100 more for everybody.
    sheet->findChild<QLineEdit*>("ledAmountBasic")->setText("100");
    sheet->findChild<QPushButton*>("pbtApplyBasic")->click();
    QVERIFY(NKTestButtons::pressAccept(sheet));
    const auto raised = [this] {
        return _session
                   ->databaseValue("SELECT COUNT(*) FROM hrsEmployeeMovement WHERE fldDocumentNumber = 'SRI--RI-DEMO-1'")
                   .toInt()
            == 2;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(raised(), qPrintable(logTexts(log)), NKClientTestSession::ReplyTimeoutMs);
    QStringList expected;
    for (const QString& person : before.split(',')) {
        expected << QStringLiteral("%1:%2").arg(person.section(':', 0, 0)).arg(person.section(':', 1).toDouble() + 100);
    }
    QCOMPARE(_session->databaseValue(salaries).toString(), expected.join(','));
}

QTEST_MAIN(tst_PayrollClient)

#include "tst_payrollclient.moc"
