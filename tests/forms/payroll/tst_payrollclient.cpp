#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKGridCell.h"
#include "NKPayrollReconciliation.h"
#include "NKSalaryLine.h"
#include "NKTestButtons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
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

// The month every document of the test is keyed for: March of the year the
// demo opens (the year it is made in), a month of no holiday and of neither
// employee's anniversary.
QDate payrollMonth()
{
    return QDate(QDate::currentDate().year(), 3, 1);
}

QString sqlDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The demo's records of this month (the bonus and discount sheet, the tax
// form, the overtime and the vacation) moved to the payroll's month, and its
// two employees hired as many years before it as they were before March
// 2026 (Ana eleven years and a month, Luis thirteen years and eight), so
// that what the documents give is the same whatever day the test runs.
QStringList demoOfThePayrollsMonth()
{
    const QDate month = payrollMonth();
    const QString first = sqlDate(month);
    return {QStringLiteral("UPDATE hrsBonusDiscount SET fldDate = '%1', fldPeriod = '%1'").arg(first),
            QStringLiteral("UPDATE hrsTaxesForm SET fldDate = '%1', fldPeriod = '%1'").arg(first),
            QStringLiteral("UPDATE hrsOvertime SET fldDate = '%1'").arg(first),
            QStringLiteral("UPDATE hrsVacation SET fldStartDate = '%1', fldEndDate = '%2'")
                .arg(first, sqlDate(month.addDays(2))),
            QStringLiteral("UPDATE agnPerson SET fldHiringDate = '%1' WHERE pkyPerson = 1")
                .arg(sqlDate(QDate(month.year() - 11, 2, 1))),
            QStringLiteral("UPDATE agnPerson SET fldHiringDate = '%1' WHERE pkyPerson = 2")
                .arg(sqlDate(QDate(month.year() - 14, 7, 15)))};
}

// The date fields a document is keyed with, by their names.
using KeyedDates = QList<QPair<QString, QDate>>;

} // namespace

Q_DECLARE_METATYPE(KeyedDates)

// The payroll in the client the run command starts, every staged form
// loaded, logged in to the demo: once each branch's worked time of the
// month is keyed, a payroll of that month keyed on the desk, its employees
// loaded and saved closed, lands with its entry and each payable linked to
// it, all of them what its lines show, to the cent; a special bonus the
// same way.
class tst_PayrollClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void documentClosedOnTheDesk_data();
    void documentClosedOnTheDesk();
    void reimbursementRaisesTheSalaries();

private:
    // Types the context of a document keyed on the desk and waits for its
    // exchange rate.
    static bool keyContext(NKComponentBase* document);
    // The branch's worked-time sheet of the payroll's month keyed and saved
    // as the user does.
    bool workedTimeKeyed(const QString& number, const QString& branch);
    QStringList rows(const QString& sql) const { return _session->databaseRows(sql); }

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_PayrollClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _session->setDatabaseChanges(demoOfThePayrollsMonth());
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
    sheet->findChild<DKDateField*>(QStringLiteral("xdfDate"))->setDate(payrollMonth());
    sheet->findChild<DKDateField*>(QStringLiteral("xdfPeriod"))->setDate(payrollMonth());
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

void tst_PayrollClient::documentClosedOnTheDesk_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("number");
    QTest::addColumn<KeyedDates>("dates");
    // The branches whose worked time of the month is keyed first.
    QTest::addColumn<QStringList>("workedTime");
    // Each line as the grid shows it and as it is stored: employee, bonuses,
    // seniority bonus, total earned, contributions, discounts, VAT withheld,
    // net pay.
    QTest::addColumn<QStringList>("lines");
    // The entry's lines, "account|debit|credit", by account.
    QTest::addColumn<QStringList>("entry");
    // The payables, "concept|supplier|total", sorted.
    QTest::addColumn<QStringList>("payables");

    const QDate month = payrollMonth();
    const QDate monthEnd(month.year(), month.month(), month.daysInMonth());
    // The payroll: Ana's 30 days of 4500, her overtime (6 extra hours at
    // twice 18.75 an hour, 4 Sunday hours at three times) and production bonus,
    // Luis's 30 days of 5200, his 3 surcharged hours and transport bonus;
    // both 26 % of three minimum wages of seniority, 10 % of the wage to
    // the fund (Luis 5 more), Luis's advance taken back. Ana's declared VAT
    // covers her tax: nothing withheld. The entry: the net pays owed on
    // 2102, the advance back on 1103, a twelfth of each total earned as
    // the annual bonus's provision on 2107 and as the compensation's on
    // 2109, the labour contributions and the employer's 1.71 % of the wage
    // (76.95 and 88.92) on 2108, their sum as expense on 5102.
    QTest::newRow("payroll") << "FormSalaryPayroll" << "hrsSalaryPayroll" << "PL-DEMO-1"
                             << KeyedDates{{"xdfPeriod", month}} << QStringList{"1", "2"}
                             << QStringList{"1|350.00|1842.36|7142.36|450.00|0.00|0.00|6692.36",
                                            "2|150.00|1842.36|7257.36|525.00|500.00|0.00|6232.36"}
                             << QStringList{"1103|0.00|500.00", "2102|0.00|12924.72", "2107|0.00|1199.98",
                                            "2108|0.00|1140.87", "2109|0.00|1199.98", "5102|16965.55|0.00"}
                             << QStringList{"11|2|12924.72", "12|2|1199.98", "13|6|1140.87"};
    // The special bonus: a basic salary each, 10 % of it to the fund (Luis
    // 5 more); no provision, no employer's contribution.
    QTest::newRow("special bonus") << "FormSpecialBonus" << "hrsSpecialBonus" << "BA-DEMO-1"
                                   << KeyedDates{{"xdfStartPeriod", QDate(month.year(), 1, 1)},
                                                 {"xdfEndPeriod", monthEnd}}
                                   << QStringList{}
                                   << QStringList{"1|0.00|0.00|4500.00|450.00|0.00|0.00|4050.00",
                                                  "2|0.00|0.00|5200.00|525.00|0.00|0.00|4675.00"}
                                   << QStringList{"2102|0.00|8725.00", "2108|0.00|975.00", "5102|9700.00|0.00"}
                                   << QStringList{"11|2|8725.00", "13|6|975.00"};
}

void tst_PayrollClient::documentClosedOnTheDesk()
{
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, number);
    QFETCH(KeyedDates, dates);
    QFETCH(QStringList, workedTime);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entry);
    QFETCH(QStringList, payables);
    // Ana works at the head office, Luis at the other branch.
    for (const QString& branch : workedTime)
        QVERIFY(workedTimeKeyed(QStringLiteral("TT-DEMO-") + branch, branch));
    NKComponentBase* document = _session->openOnDesk(form);
    QVERIFY(document);
    QCOMPARE(document->componentCurrentAction(), int(NKComponentBase::Adding));
    NKComponentBase* grid = _session->panel()->findComponent(form + QStringLiteral("Detail"));
    QVERIFY(grid);
    QSignalSpy log(document, &NKComponentBase::addLogEntry);

    document->findChild<DKRegularField*>("xrfDocumentNumber")->setText(number);
    for (const auto& date : dates)
        document->findChild<DKDateField*>(date.first)->setDate(date.second);
    QVERIFY(keyContext(document));
    document->findChild<DKBooleanField*>("xbfClosed")->click();
    QTest::mouseClick(document->findChild<QPushButton*>("pbtLoad"), Qt::LeftButton);
    // The demo's two employees, every branch.
    QTRY_COMPARE_WITH_TIMEOUT(grid->componentObjectModel()->rowCount(), 2, NKClientTestSession::ReplyTimeoutMs);
    const QList<int> columns{NKSalaryLine::EmployeeColumn, 29, 30, NKSalaryLine::TotalEarnedColumn, 32, 33,
                             NKSalaryLine::WithheldColumn, NKSalaryLine::NetPayColumn};
    QStringList shown;
    const QStandardItemModel* model = grid->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns) {
            const QString value = NKGridCell::value(model->item(row, column));
            cells << (column == NKSalaryLine::EmployeeColumn ? value
                                                              : NKPayrollReconciliation::cents(TKDouble(value)));
        }
        shown << cells.join(QLatin1Char('|'));
    }
    shown.sort();
    QCOMPARE(shown, lines);

    QVERIFY(NKTestButtons::pressAccept(document));
    const QString key = table.mid(3);
    const QString closedKey = QStringLiteral("SELECT pky%1 FROM %2 WHERE fldDocumentNumber = '%3' AND fldClosed = 1 "
                                             "AND codAccountEntry IS NOT NULL")
                                  .arg(key, table, number);
    QTRY_VERIFY2_WITH_TIMEOUT(_session->databaseValue(closedKey).isValid(), qPrintable(logTexts(log)),
                              NKClientTestSession::ReplyTimeoutMs);
    const QString stored = _session->databaseValue(closedKey).toString();

    // What the lines showed is what was stored, and the entry and every
    // payable are what the lines add up to, on the demo's accounts.
    QCOMPARE(rows(QStringLiteral("SELECT codEmployee || '|' || printf('%.2f', fldBonuses) || '|' || "
                                 "printf('%.2f', fldSeniorityBonus) || '|' || printf('%.2f', fldTotalEarned) || '|' || "
                                 "printf('%.2f', fldContributions) || '|' || printf('%.2f', fldDiscounts) || '|' || "
                                 "printf('%.2f', fldVATWithheld) || '|' || printf('%.2f', fldNetPay) "
                                 "FROM %1Detail WHERE cod%2 = %3 ORDER BY codEmployee")
                      .arg(table, key, stored)),
             lines);
    QCOMPARE(rows(QStringLiteral("SELECT codAccount || '|' || printf('%.2f', SUM(fldDebit)) || '|' || "
                                 "printf('%.2f', SUM(fldCredit)) FROM actAccountEntryDetail WHERE codAccountEntry = "
                                 "(SELECT codAccountEntry FROM %1 WHERE pky%2 = %3) GROUP BY codAccount "
                                 "ORDER BY codAccount")
                      .arg(table, key, stored)),
             entry);
    QCOMPARE(rows(QStringLiteral("SELECT codConcept || '|' || codSupplier || '|' || printf('%.2f', fldTotal) "
                                 "FROM payAccountsPayable WHERE fldParentComponent = '%1' AND cosComponentKey = '%2' "
                                 "ORDER BY codConcept, codSupplier")
                      .arg(form, stored)),
             payables);
    // One link for each payable.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM %1AccountsPayable WHERE cod%2 = %3")
                                         .arg(table, key, stored))
                 .toInt(),
             payables.size());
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
