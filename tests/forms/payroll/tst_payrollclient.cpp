#include "DKBooleanField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKGridCell.h"
#include "NKPayrollReconciliation.h"
#include "NKTestButtons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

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
// loaded, logged in to the demo: once each branch's worked time of this
// month is keyed, a payroll of this month keyed on the desk, its employees
// loaded and saved closed, lands with its entry and each payable linked to
// it, all of them what its lines show, to the cent.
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
    // The branch's worked-time sheet of this month keyed and saved as the
    // user does.
    bool workedTimeKeyed(const QString& number, const QString& branch);
    QStringList rows(const QString& sql) const { return _session->databaseRows(sql); }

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

bool tst_PayrollClient::workedTimeKeyed(const QString& number, const QString& branch)
{
    NKComponentBase* sheet = _session->openOnDesk(QStringLiteral("FormWorkedTime"));
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormWorkedTimeDetail"));
    if (!sheet || !lines)
        return false;
    // After a save the window shows the saved sheet: the user adds another.
    if (sheet->componentCurrentAction() != NKComponentBase::Adding)
        QMetaObject::invokeMethod(sheet, "functionAddRecord");
    if (sheet->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    sheet->findChild<QLineEdit*>(QStringLiteral("xrfDocumentNumber"))->setText(number);
    auto* field = sheet->findChild<DKForeignTextField*>(QStringLiteral("xftCompanyBranch"));
    field->setCurrentValue(branch);
    field->prepareForeignValidation();
    if (!keyContext(sheet)
        || !QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; },
                            NKClientTestSession::ReplyTimeoutMs))
        return false;
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("pbtLoad")), Qt::LeftButton);
    if (!QTest::qWaitFor([lines] { return lines->componentProxyModel()->rowCount() > 0; },
                         NKClientTestSession::ReplyTimeoutMs))
        return false;
    QSignalSpy log(sheet, &NKComponentBase::addLogEntry);
    if (!NKTestButtons::pressAccept(sheet))
        return false;
    const bool saved = QTest::qWaitFor([&log] { return logTexts(log).contains(QLatin1String("Se grabaron los cambios")); },
                                       NKClientTestSession::ReplyTimeoutMs);
    return saved
        && _session
                   ->databaseValue("SELECT COUNT(*) FROM hrsWorkedTimeDetail T2 JOIN hrsWorkedTime T1 ON "
                                   "T1.pkyWorkedTime = T2.codWorkedTime WHERE T1.fldDocumentNumber = '" + number + "'")
                   .toInt()
        > 0;
}

void tst_PayrollClient::payrollClosedOnTheDesk()
{
    // Ana works at the head office, Luis at the other branch.
    QVERIFY(workedTimeKeyed(QStringLiteral("TT-DEMO-1"), QStringLiteral("1")));
    QVERIFY(workedTimeKeyed(QStringLiteral("TT-DEMO-2"), QStringLiteral("2")));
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
    // The net pays the user sees.
    QStringList shown;
    const QStandardItemModel* grid = lines->componentObjectModel();
    for (int row = 0; row < grid->rowCount(); ++row) {
        shown << QStringLiteral("%1|%2").arg(NKGridCell::value(grid->item(row, 2)),
                                             NKPayrollReconciliation::cents(TKDouble(NKGridCell::value(grid->item(row, 40)))));
    }
    shown.sort();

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

    // What the lines showed is what was stored, and every payable and
    // entry line is what the lines add up to, on the demo's accounts: the
    // wages on 2102, the bonus on 2107, the contributions to the pension
    // fund on 2108, the compensation's provision on 2109, the VAT withheld
    // on 2104, Luis's advance taken back on 1103, the expense on 5102.
    QCOMPARE(rows("SELECT codEmployee || '|' || printf('%.2f', fldNetPay) FROM hrsSalaryPayrollDetail "
                  "WHERE codSalaryPayroll = " + key + " ORDER BY codEmployee"),
             shown);
    const NKPayrollReconciliation reconciliation([this](const QString& sql) { return rows(sql); }, key);
    QCOMPARE(reconciliation.stored(), reconciliation.fromLines());
    const NKPayrollReconciliation::Sums& sums = reconciliation.sums();
    const auto cents = &NKPayrollReconciliation::cents;
    const TKDouble contributions = sums.labourContributions + sums.employerContributions + sums.solidarity;
    QStringList entry{"1103|0.00|" + cents(sums.discounts), "2102|0.00|" + cents(sums.net),
                      "2104|0.00|" + cents(sums.withheld), "2107|0.00|" + cents(sums.provisions),
                      "2108|0.00|" + cents(contributions), "2109|0.00|" + cents(sums.provisions),
                      QStringLiteral("5102|%1|0.00")
                          .arg(cents(sums.earnedLessAbsences + sums.provisions + sums.provisions
                                     + sums.employerContributions))};
    // An amount of zero gives no line.
    entry.erase(std::remove_if(entry.begin(), entry.end(),
                               [](const QString& line) { return line.endsWith(QLatin1String("|0.00|0.00")); }),
                entry.end());
    QCOMPARE(reconciliation.entry(), entry);
    QCOMPARE(reconciliation.payables(), (QStringList{"11|2|" + cents(sums.net), "12|2|" + cents(sums.provisions),
                                                     "13|6|" + cents(contributions)}));
    // Ana's production bonus, and Luis's transport bonus and advance, of
    // this month's sheet; his fixed 5 to the fund over the 10 % of wages.
    QCOMPARE(rows("SELECT codEmployee || '|' || printf('%.2f', fldBonuses) || '|' || printf('%.2f', fldDiscounts) "
                  "FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key + " ORDER BY codEmployee"),
             (QStringList{"1|350.00|0.00", "2|150.00|500.00"}));
    QVERIFY(sums.labourContributions > TKDouble(5.0));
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
