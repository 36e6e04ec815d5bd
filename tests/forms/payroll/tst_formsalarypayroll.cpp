#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKOtherTill.h"
#include "NKPayrollReconciliation.h"
#include "NKPayrollTestSession.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int waitMs = 15000;
const QString payrollTable = QStringLiteral("hrsSalaryPayroll");
const QString linesTable = QStringLiteral("hrsSalaryPayrollDetail");
const QString payablesTable = QStringLiteral("payAccountsPayable");
const QString linksTable = QStringLiteral("hrsSalaryPayrollAccountsPayable");

// The columns of the payroll lines a test reads.
enum LineColumn {
    EmployeeColumn = 2,
    TaxFormColumn = 11,
    BasicSalaryColumn = 18,
    BonusesColumn = 29,
    TotalEarnedColumn = 31,
    ContributionsColumn = 32,
    DiscountsColumn = 33,
    CarriedForwardColumn = 38,
    NetPayColumn = 40
};

// The other till of closedTwiceByTwoTills, a process of its own logged in
// to that test's server: it closes the northern branch's payroll of March
// 2024, a new one (no work) or the open one of that key (the work); false
// when it could not (started by NKOtherTill::run).
bool closeAsAnotherTill(quint16 port, const QString& database, const QString& open)
{
    NKPayrollTestSession session;
    QString error;
    if (!session.join(port, database, &error)) {
        qWarning() << "The other till did not log in:" << error;
        return false;
    }
    NKComponentBase* payroll = session.openPayroll();
    if (!payroll)
        return false;
    if (open.isEmpty()) {
        if (!session.startPayroll(QStringLiteral("PL-OTHER"), true))
            return false;
    } else if (!session.closeStored(QStringLiteral("FormSalaryPayroll"), open)) {
        return false;
    }
    const QString closed = QStringLiteral("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldClosed = 1 AND sysEnabled <> 0");
    return session.accept(payroll) && session.rows(closed).value(0) == QLatin1String("1");
}

} // namespace

// The salary payroll against the stand-in server over real TCP: its dates
// and answers; an open payroll saved with its lines only; a closed payroll
// of three employees posting, in its one request, the employees' VAT
// balances, its entry and each payable with its line and link, and
// annulled with all of it; a save the server refuses accepted again and
// landing once; the stored lines, payables and entry reconciled to the
// cent; a payroll of the month closed by another till meanwhile; the
// sheets it stands on marked used and freed; the annulments refused for a
// paid payable, a later payroll on its balances, a closed month and a
// failed check.
class tst_FormSalaryPayroll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void datesOfThePeriod_data();
    void datesOfThePeriod();
    void openPayrollSavesItsLinesOnly();
    void closedPayrollPostsAndIsAnnulled();
    void refusedSaveAcceptedAgain_data();
    void refusedSaveAcceptedAgain();
    void closedPayrollReconciles_data();
    void closedPayrollReconciles();
    void closedTwiceByTwoTills_data();
    void closedTwiceByTwoTills();
    void sheetAnnulledMeanwhileRefusesTheClose();
    void annulmentWaitsForTheLaterPayroll();
    void closedMonthRefusesTheSave();
    void negativeWagesRefuseTheClose();
    void employeeOfAConceptWithoutAccountIsNamed_data();
    void employeeOfAConceptWithoutAccountIsNamed();
    void annulmentsRefused_data();
    void annulmentsRefused();
    void closedOnItsSheetsAndContributions();
    // Last: a session of its own replaces the shared one.
    void missingLinksFormRefusesClosing();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _payroll->findChild<Widget*>(QString::fromLatin1(name));
    }
    bool startPayroll(const QString& number, bool closed, const QDate& period = QDate(2024, 3, 1),
                      int employees = NKPayrollTestSession::NorthernEmployees)
    {
        return _session->startPayroll(number, closed, period, employees);
    }
    bool closePayroll(const QString& number, QString* key);
    QString cell(int row, int column) const;
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }
    QString payrollKey(const QString& number) const;
    // Annuls on the server every payroll in force, freeing their sheets.
    void annulPayrollsInForce();
    // Each line of the payroll: "employee|earned|contributions|discounts|absence|net".
    QStringList lineFigures(const QString& key) const;

    std::unique_ptr<NKPayrollTestSession> _session;
    NKComponentBase* _payroll = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormSalaryPayroll::initTestCase()
{
    _session = std::make_unique<NKPayrollTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _payroll = _session->openPayroll();
    QVERIFY(_payroll);
    _lines = _session->form("FormSalaryPayrollDetail");
    QVERIFY(_session->form("FormSalaryPayrollAccountsPayable") && _session->form("FormSalaryPayrollFixedDiscounts"));
}

void tst_FormSalaryPayroll::init()
{
    _session->clearRecords();
    // Each case starts with no payroll in force.
    annulPayrollsInForce();
}

void tst_FormSalaryPayroll::annulPayrollsInForce()
{
    // The latest first: an earlier one waits for the later ones.
    for (const QString& key : _session->rows("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE sysEnabled <> 0 "
                                             "ORDER BY fldDate DESC"))
        _session->rows("UPDATE hrsSalaryPayroll SET sysEnabled = 0 WHERE pkySalaryPayroll = " + key);
}

void tst_FormSalaryPayroll::cleanupTestCase()
{
    _session.reset();
}

QString tst_FormSalaryPayroll::cell(int row, int column) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(Qt::UserRole).toString() : QString();
}




QString tst_FormSalaryPayroll::payrollKey(const QString& number) const
{
    return value(QStringLiteral("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = '%1' "
                                "AND sysEnabled <> 0")
                     .arg(number));
}

QStringList tst_FormSalaryPayroll::lineFigures(const QString& key) const
{
    return _session->rows("SELECT codEmployee || '|' || printf('%.2f', fldTotalEarned) || '|' || "
                          "printf('%.2f', fldContributions) || '|' || printf('%.2f', fldDiscounts) || '|' || "
                          "printf('%.2f', fldAbsenceDiscount) || '|' || printf('%.2f', fldNetPay) "
                          "FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key + " ORDER BY codEmployee");
}

bool tst_FormSalaryPayroll::closePayroll(const QString& number, QString* key)
{
    if (!startPayroll(number, true) || !_session->accept(_payroll))
        return false;
    *key = value(QStringLiteral("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = '%1'")
                     .arg(number));
    return !key->isEmpty() && NKFormTestSession::edit(_payroll, *key);
}

// ---- Dates and answers -------------------------------------------------------------------

void tst_FormSalaryPayroll::datesOfThePeriod_data()
{
    QTest::addColumn<QDate>("period");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("previous");
    QTest::newRow("leap March") << QDate(2024, 3, 1) << "2024-03-31" << "2024-02-29";
    QTest::newRow("January") << QDate(2024, 1, 15) << "2024-01-31" << "2023-12-31";
    QTest::newRow("December") << QDate(2023, 12, 1) << "2023-12-31" << "2023-11-30";
}

void tst_FormSalaryPayroll::datesOfThePeriod()
{
    QFETCH(QDate, period);
    QFETCH(QString, date);
    QFETCH(QString, previous);
    QVERIFY(_payroll->addCondition());
    _payroll->addSetup();
    field<DKDateField>("xdfPeriod")->setDate(period);
    QCOMPARE(field<DKDateField>("xdfDate")->date().toString("yyyy-MM-dd"), date);
    QCOMPARE(field<DKDateField>("xdfPreviousDate")->date().toString("yyyy-MM-dd"), previous);
    QCOMPARE(_payroll->processRequestExec("Period", QVariant()).toString(), period.toString("yyyy-MM-dd"));
    QCOMPARE(_payroll->processRequestExec("Date", QVariant()).toString(), date);
    QCOMPARE(_payroll->processRequestExec("FLDKey", QVariant()).toString(), QString("pkySalaryPayroll"));
    QCOMPARE(_lines->processRequestExec("FLDEmployeeMovement", QVariant()).toString(), QString("codSalaryPayroll"));
    // A new payroll waits for its lines.
    QVERIFY(!_payroll->validateFormRecord(nullptr));
    QVERIFY(_session->logged(NKComponentBase::WarningMessage, "Datos modificados, genere la planilla nuevamente"));
}

// ---- Saving --------------------------------------------------------------------------------

void tst_FormSalaryPayroll::openPayrollSavesItsLinesOnly()
{
    QVERIFY(startPayroll("PL-OPEN", false));
    // By full name, each employee's line computed.
    QCOMPARE((QStringList{cell(0, EmployeeColumn), cell(1, EmployeeColumn), cell(2, EmployeeColumn)}),
             (QStringList{"23", "28", "30"}));
    QCOMPARE(field<DKRegularField>("xrfMinimumWage")->text(), QString("2362.00"));
    _session->clearRecords();
    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    QCOMPARE(_session->savedTables(), (QStringList{"Insert hrsSalaryPayroll", "Insert hrsSalaryPayrollDetail"}));
    const QString key = value("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-OPEN'");
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows("SELECT fldPeriod, fldDate, fldPreviousDate, fldClosed, codCompanyBranch, fldMinimumWage "
                            "FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key),
             QStringList{"2024-03-01|2024-03-31|2024-02-29|0|2|2362.00"});
    QCOMPARE(_session->rows("SELECT codEmployee FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key
                            + " ORDER BY codEmployee"),
             (QStringList{"23", "28", "30"}));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldParentComponent = 'FormSalaryPayroll'"),
             QString("0"));
}

void tst_FormSalaryPayroll::closedPayrollPostsAndIsAnnulled()
{
    const QString balancesBefore =
        _session->rows("SELECT pkyPerson || ':' || fldAccumulatedVAT FROM agnPerson WHERE pkyPerson IN (23, 28, 30) "
                       "ORDER BY pkyPerson")
            .join(",");
    QVERIFY(startPayroll("PL-'01", true));
    QStringList carried;
    for (int row = 0; row < 3; ++row)
        carried << cell(row, CarriedForwardColumn);
    // Hugo's ten extra hours at twice the hour.
    QCOMPARE(cell(1, 20), QString("258.33"));
    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    const QStringList tables = _session->savedTables();
    // The payroll, the balances, the entry, then each payable followed at
    // once by its line and its link.
    QCOMPARE(tables.mid(0, 4), (QStringList{"Insert hrsSalaryPayroll", "Update agnPerson", "Update agnPerson",
                                            "Update agnPerson"}));
    QVERIFY2(tables.contains("Insert actAccountEntry"), qPrintable(tables.join("; ")));
    const int firstPayable = tables.indexOf("Insert payAccountsPayable");
    QVERIFY(firstPayable > tables.indexOf("Insert actAccountEntry"));
    const int payablesSent = tables.count("Insert payAccountsPayable");
    // The wages and the annual bonus's provision: no contributions, no
    // second bonus or prima.
    QCOMPARE(payablesSent, 2);
    for (int at = firstPayable; at < tables.size() && tables.at(at) == "Insert payAccountsPayable"; at += 3) {
        QCOMPARE(tables.value(at + 1), QString("Insert payAccountsPayableDetail"));
        QCOMPARE(tables.value(at + 2), QString("Insert hrsSalaryPayrollAccountsPayable"));
    }

    const QString key = value("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-''01'");
    QVERIFY(!key.isEmpty());
    const QString entry = value("SELECT codAccountEntry FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, fldDate, codType, fldParentComponent, cosComponentKey "
                            "FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"SPR--2024-03-31|2024-03-31|2|FormSalaryPayroll|" + key});
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                   "WHERE codAccountEntry = " + entry),
             QString("0.00"));
    // The payables, each linked to the payroll once; the wages first, owed
    // what the lines pay.
    const QStringList payables = _session->rows(
        "SELECT pkyAccountsPayable FROM payAccountsPayable WHERE fldParentComponent = 'FormSalaryPayroll' "
        "AND cosComponentKey = '" + key + "' ORDER BY pkyAccountsPayable");
    QCOMPARE(payables.size(), payablesSent);
    QCOMPARE(_session->rows("SELECT codAccountsPayable FROM hrsSalaryPayrollAccountsPayable WHERE codSalaryPayroll = "
                            + key + " ORDER BY codAccountsPayable"),
             payables);
    const QString netPays = value("SELECT printf('%.2f', SUM(fldNetPay)) FROM hrsSalaryPayrollDetail "
                                  "WHERE codSalaryPayroll = " + key);
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codConcept, codSupplier, printf('%.2f', fldTotal), "
                            "printf('%.2f', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable = "
                            + payables.first()),
             QStringList{"SPR--PL-'01|1|2|" + netPays + "|" + netPays});
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayableDetail WHERE codAccountsPayable IN (" + payables.join(",")
                   + ")"),
             QString::number(payables.size()));
    // Each employee's balance carried forward.
    QStringList stored;
    for (const QString& row : _session->rows("SELECT printf('%g', fldAccumulatedVAT) FROM agnPerson "
                                             "WHERE pkyPerson IN (23, 28, 30) ORDER BY pkyPerson"))
        stored << row;
    QCOMPARE(stored, carried);

    // Shown again: closed, read-only.
    QVERIFY(NKFormTestSession::edit(_payroll, key));
    QVERIFY(!_payroll->editCondition());
    QVERIFY(ScreenshotTestSupport::save(_payroll, "FormSalaryPayroll.png"));

    // Annulled with everything it posted.
    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_payroll));
    QVERIFY2(value("SELECT sysEnabled FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key) == "0",
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE sysEnabled = 1 AND pkyAccountsPayable IN ("
                   + payables.join(",") + ")"),
             QString("0"));
    QCOMPARE(_session->rows("SELECT pkyPerson || ':' || fldAccumulatedVAT FROM agnPerson "
                            "WHERE pkyPerson IN (23, 28, 30) ORDER BY pkyPerson")
                 .join(","),
             balancesBefore);
    // Never enabled again.
    QVERIFY(!_payroll->enableDisableValidation(true, false));
}

void tst_FormSalaryPayroll::refusedSaveAcceptedAgain_data()
{
    QTest::addColumn<QString>("refusedTable");
    QTest::newRow("the payroll") << payrollTable;
    QTest::newRow("its entry") << QString("actAccountEntry");
    QTest::newRow("a payable link") << linksTable;
}

void tst_FormSalaryPayroll::refusedSaveAcceptedAgain()
{
    QFETCH(QString, refusedTable);
    const QString number = QStringLiteral("PL-RETRY-%1").arg(QTest::currentDataTag()).left(30);
    QVERIFY(startPayroll(number, true));
    QVERIFY(_session->refuseOnce(refusedTable, NKTestServerSession::Insert, "Planilla rechazada por el servidor"));
    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = '" + number + "'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--" + number + "'"), QString("0"));
    // The user has the payroll back as he left it.
    QCOMPARE(_payroll->property("ForceParentCompany").toString(), QString("0"));
    QVERIFY(field<DKDateField>("xdfPeriod")->isEnabled());
    QVERIFY(NKFormTestSession::acceptEnabled(_payroll));

    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    const QString key = value("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = '" + number + "'");
    QVERIFY(!key.isEmpty());
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = '" + number + "'"), QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key), QString("3"));
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key
                   + "' AND fldParentComponent = 'FormSalaryPayroll'"),
             QString("1"));
    const QString payables = value("SELECT COUNT(*) FROM payAccountsPayable WHERE cosComponentKey = '" + key
                                   + "' AND fldParentComponent = 'FormSalaryPayroll'");
    QCOMPARE(payables, QString("2"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayrollAccountsPayable WHERE codSalaryPayroll = " + key), payables);
}

// The northern branch's March, closed: Carla earns 3000 and 354.30 of
// seniority, Hugo 3100 with ten extra hours (258.33) and the same
// seniority, Julio 2000 and the same. Each line, each payable and each
// entry line in cents; the employees are owed their net pays, whatever
// account a contribution is owed on, and an amount of zero owes nothing.
void tst_FormSalaryPayroll::closedPayrollReconciles_data()
{
    QTest::addColumn<QStringList>("setUp");
    QTest::addColumn<QStringList>("tearDown");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("payables");
    QTest::addColumn<QStringList>("entry");
    const QStringList hugo{"28|3712.63|0.00|0.00|0.00|3712.63"};
    const QStringList month = QStringList{"23|3354.30|0.00|0.00|0.00|3354.30"} + hugo
        + QStringList{"30|2354.30|0.00|0.00|0.00|2354.30"};
    // The annual bonus and the compensation provision each an earned
    // twelfth (279.52, 309.39 and 196.19), owed on 2102.
    const QStringList monthEntry{"2101|0.00|9421.23", "2102|0.00|1570.20", "5102|10991.43|0.00"};
    QTest::newRow("a worked month") << QStringList() << QStringList() << month
                                    << QStringList{"1|2|9421.23", "2|2|785.10"} << monthEntry;
    // Julio's two absences are taken back and his lost Sunday is paid: the
    // wages' expense is what the lines pay for the days.
    QTest::newRow("absences and a lost Sunday")
        << QStringList{"UPDATE hrsWorkedTimeDetail SET fldAbsences = 2, fldSundayAbsences = 1 WHERE pkyWorkedTimeDetail = 12"}
        << QStringList{"UPDATE hrsWorkedTimeDetail SET fldAbsences = 0, fldSundayAbsences = 0 WHERE pkyWorkedTimeDetail = 12"}
        << QStringList{"23|3354.30|0.00|0.00|0.00|3354.30", hugo.first(), "30|2354.30|0.00|0.00|133.33|2220.97"}
        << QStringList{"1|2|9287.90", "2|2|785.10"}
        << QStringList{"2101|0.00|9287.90", "2102|0.00|1570.20", "5102|10858.10|0.00"};
    // Carla owes a percent of her wage to the health fund under the
    // wages' payable concept: 10 % is owed 300 once, the employees their
    // nets; 0 % owes nothing.
    const auto contribution = [](const QString& percent) {
        return QStringList{
            "INSERT INTO hrsFixedDiscounts (pkyFixedDiscounts, fldName, codPaymentConcept, codCompany, "
            "codPayrollConcept, fldIsFixed, fldIsLaboral, fldAmount, fldNonTaxableMin, fldFormat) "
            "VALUES (101, 'Aporte Laboral', 1, 7, 1, 0, 1, " + percent + ", 0, 1)",
            "INSERT INTO hrsDiscountException (pkyDiscountException, codEmployee, codFixedDiscount) VALUES (1, 23, 101)"};
    };
    const QStringList noContribution{"DELETE FROM hrsDiscountException WHERE pkyDiscountException = 1",
                                     "DELETE FROM hrsFixedDiscounts WHERE pkyFixedDiscounts = 101"};
    QTest::newRow("a contribution owed on the wages' account")
        << contribution("10") << noContribution
        << QStringList{"23|3354.30|300.00|0.00|0.00|3054.30", hugo.first(), month.last()}
        << QStringList{"1|2|9121.23", "1|7|300.00", "2|2|785.10"} << monthEntry;
    QTest::newRow("a contribution of zero")
        << contribution("0") << noContribution << month
        << QStringList{"1|2|9421.23", "2|2|785.10"} << monthEntry;
}

void tst_FormSalaryPayroll::closedPayrollReconciles()
{
    QFETCH(QStringList, setUp);
    QFETCH(QStringList, tearDown);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, payables);
    QFETCH(QStringList, entry);
    for (const QString& sql : setUp)
        _session->rows(sql);
    // The records are set back once the payroll no longer stands on them.
    const auto setBack = qScopeGuard([this, tearDown] {
        annulPayrollsInForce();
        for (const QString& sql : tearDown)
            _session->rows(sql);
    });
    const bool started = startPayroll("PL-CUADRE", true);
    const bool accepted = started && _session->accept(_payroll);
    QVERIFY(started);
    QVERIFY2(accepted, qPrintable(_session->allLogs()));
    const QString key = payrollKey("PL-CUADRE");
    QVERIFY2(!key.isEmpty(), qPrintable(_session->allLogs()));
    const NKPayrollReconciliation reconciliation([this](const QString& sql) { return _session->rows(sql); }, key);
    QCOMPARE(reconciliation.stored(), reconciliation.fromLines());
    QCOMPARE(lineFigures(key), lines);
    QCOMPARE(reconciliation.payables(), payables);
    QCOMPARE(reconciliation.entry(), entry);
    QVERIFY(!_session->logged(NKComponentBase::InformationMessage, "cuadra"));
}

// ---- Two tills -----------------------------------------------------------------------------

// Another till closes the branch's payroll of March while this one has its
// own loaded: a new one, or the same open payroll. The server refuses this
// one's save with its reason; nothing of it lands.
void tst_FormSalaryPayroll::closedTwiceByTwoTills_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a new payroll of the month") << false << "ya existe una planilla de sueldos de esa sucursal y mes";
    // The window read the open payroll before the other till closed it.
    QTest::newRow("the open payroll of the month") << true << "fue modificado por otro usuario";
}

void tst_FormSalaryPayroll::closedTwiceByTwoTills()
{
    QFETCH(bool, shared);
    QFETCH(QString, reason);
    QString open;
    if (shared) {
        QVERIFY(startPayroll("PL-SHARED", false));
        QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
        open = payrollKey("PL-SHARED");
        QVERIFY(_session->closeStored("FormSalaryPayroll", open));
    } else {
        QVERIFY(startPayroll("PL-MINE", true));
    }

    QVERIFY(NKOtherTill::run(*_session, open));
    const QString inForce = "SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldClosed = 1 AND sysEnabled <> 0";
    const QString closedByOther = value(inForce);
    QVERIFY(!closedByOther.isEmpty());
    const QString owed = "SELECT COUNT(*) FROM payAccountsPayable WHERE fldParentComponent = 'FormSalaryPayroll'";
    const QString payablesOfOther = value(owed);

    _session->clearRecords();
    _session->accept(_payroll);
    QVERIFY2(_session->allLogs().contains(reason), qPrintable(_session->allLogs()));
    QCOMPARE(_session->rows(inForce), QStringList{closedByOther});
    QCOMPARE(value(owed), payablesOfOther);
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-MINE'"), QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_payroll));
}

// A sheet the lines were computed from is annulled before the payroll is
// saved closed: the server refuses the save; once the sheet is in force
// again, accepting again closes the payroll on it.
void tst_FormSalaryPayroll::sheetAnnulledMeanwhileRefusesTheClose()
{
    QVERIFY(startPayroll("PL-SHEET", true));
    _session->rows("UPDATE hrsWorkedTime SET sysEnabled = 0 WHERE pkyWorkedTime = 10");
    _session->accept(_payroll);
    _session->rows("UPDATE hrsWorkedTime SET sysEnabled = 1 WHERE pkyWorkedTime = 10");
    QVERIFY(payrollKey("PL-SHEET").isEmpty());
    QVERIFY2(_session->allLogs().contains("que la planilla de sueldos usa fue anulada: vuelva a cargar los datos"),
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT fldUsed FROM hrsWorkedTime WHERE pkyWorkedTime = 10"), QString("0"));

    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    const QString key = payrollKey("PL-SHEET");
    QVERIFY(!key.isEmpty());
    QCOMPARE(value("SELECT fldUsed FROM hrsWorkedTime WHERE pkyWorkedTime = 10"), QString("1"));
    QCOMPARE(_session->rows("SELECT fldSheetTable || '|' || codSheet FROM hrsSalaryPayrollSheets "
                            "WHERE codSalaryPayroll = " + key),
             QStringList{"hrsWorkedTime|10"});
}

// Julio declares 85.40 of VAT in March: his balance carried is 85. Another
// document moves it 10 more; April's payroll brings it up to date at the
// rates. March cannot be annulled while April stands on the balance;
// annulled in turn, each gives back only what it changed.
void tst_FormSalaryPayroll::annulmentWaitsForTheLaterPayroll()
{
    QVERIFY(_session->open("FormTaxesForm"));
    _session->rows("INSERT INTO hrsTaxesForm (pkyTaxesForm, fldDocumentNumber, fldDate, fldPeriod, codExchangeRate, "
                   "fldUsed, txtDescription) VALUES (2, 'F-MAR-J', '2024-03-20', '2024-03-01', 1, 0, '')");
    _session->rows("INSERT INTO hrsTaxesFormDetail (pkyTaxesFormDetail, codTaxesForm, codEmployee, fldVAT) "
                   "VALUES (2, 2, 30, 85.40)");
    _session->rows("INSERT INTO hrsWorkedTime (pkyWorkedTime, fldDocumentNumber, fldDate, fldPeriod, codCompanyBranch, "
                   "fldUsed, codExchangeRate, txtDescription, sysEnabled) VALUES (11, 'TT-11', '2024-04-30', "
                   "'2024-04-01', 2, 0, 1, '', 1)");
    _session->rows("INSERT INTO hrsWorkedTimeDetail (pkyWorkedTimeDetail, codWorkedTime, codEmployee, fldMinimumUnit, "
                   "fldQuantity, fldAbsences, fldSick, fldOther, fldSundayAbsences, fldVacation, fldExtraHours, "
                   "fldChargeHours, fldSundayHours, fldExtraordinaryHours, fldHolidayHours) VALUES "
                   "(13, 11, 23, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), (14, 11, 28, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                   "(15, 11, 30, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    const QString julio = "SELECT printf('%g', fldAccumulatedVAT) FROM agnPerson WHERE pkyPerson = 30";
    const QString before = value(julio);
    QString march;
    QVERIFY(closePayroll("PL-MAR-J", &march));
    QCOMPARE(value(julio), QString("85"));
    _session->rows("UPDATE agnPerson SET fldAccumulatedVAT = fldAccumulatedVAT + 10 WHERE pkyPerson = 30");
    QVERIFY(startPayroll("PL-ABR-J", true, QDate(2024, 4, 1)));
    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));
    const QString april = payrollKey("PL-ABR-J");
    QVERIFY(!april.isEmpty());
    const QString aprilCarried =
        value("SELECT printf('%g', fldVATCarriedForward) FROM hrsSalaryPayrollDetail WHERE codEmployee = 30 "
              "AND codSalaryPayroll = " + april);
    QCOMPARE(value("SELECT printf('%g', fldVATBroughtForward) FROM hrsSalaryPayrollDetail WHERE codEmployee = 30 "
                   "AND codSalaryPayroll = " + april),
             QString("95"));
    QCOMPARE(value(julio), aprilCarried);

    QVERIFY(NKFormTestSession::edit(_payroll, march));
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_payroll));
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage,
                              "Ya existen planillas de sueldos cerradas en fecha posterior que usan los saldos de "
                              "crédito fiscal de sus empleados (PL-ABR-J): debe anularlas primero"),
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT sysEnabled FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + march), QString("1"));
    QCOMPARE(value(julio), aprilCarried);

    QVERIFY(NKFormTestSession::edit(_payroll, april));
    QVERIFY(_session->pressAnnulAgreeing(_payroll));
    QCOMPARE(value(julio), QString("95"));
    QVERIFY(NKFormTestSession::edit(_payroll, march));
    QVERIFY(_session->pressAnnulAgreeing(_payroll));
    // What the other document moved stays.
    QCOMPARE(value(julio), QString::number(before.toInt() + 10));

    _session->rows("DELETE FROM hrsTaxesFormDetail WHERE pkyTaxesFormDetail = 2");
    _session->rows("DELETE FROM hrsTaxesForm WHERE pkyTaxesForm = 2");
    _session->rows("DELETE FROM hrsWorkedTimeDetail WHERE codWorkedTime = 11");
    _session->rows("DELETE FROM hrsWorkedTime WHERE pkyWorkedTime = 11");
    _session->rows("UPDATE agnPerson SET fldAccumulatedVAT = " + before + " WHERE pkyPerson = 30");
}

void tst_FormSalaryPayroll::closedMonthRefusesTheSave()
{
    // February 2024 is closed.
    QVERIFY(startPayroll("PL-FEB", true, QDate(2024, 2, 1)));
    QVERIFY(!_session->accept(_payroll));
    QVERIFY(_session->logged(NKComponentBase::WarningMessage, "Fecha no autorizada"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-FEB'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--PL-FEB'"), QString("0"));
}

// Discounts beyond what the lines earn leave the employees owing: nothing
// can be owed to them, and the payroll is not closed.
void tst_FormSalaryPayroll::negativeWagesRefuseTheClose()
{
    QVERIFY(_session->open("FormBonusDiscount"));
    _session->rows("INSERT INTO hrsBonusDiscountConcept (pkyBonusDiscountConcept, codAccount, fldName, fldIsFixed, "
                   "fldIsDiscount, fldAmount) VALUES (201, 2101, 'Préstamo', 0, 1, 0)");
    _session->rows("INSERT INTO hrsBonusDiscount (pkyBonusDiscount, fldDocumentNumber, fldDate, fldPeriod, "
                   "codExchangeRate, fldUsed, txtDescription) VALUES (5, 'BD-NEG', '2024-03-10', '2024-03-01', 1, 0, '')");
    _session->rows("INSERT INTO hrsBonusDiscountDetail (pkyBonusDiscountDetail, codBonusDiscount, codEmployee, "
                   "codConcept, fldAmount) VALUES (5, 5, 23, 201, 10000)");
    const bool started = startPayroll("PL-NEG", true);
    _session->clearRecords();
    if (started)
        _session->accept(_payroll);
    _session->rows("DELETE FROM hrsBonusDiscountDetail WHERE pkyBonusDiscountDetail = 5");
    _session->rows("DELETE FROM hrsBonusDiscount WHERE pkyBonusDiscount = 5");
    _session->rows("DELETE FROM hrsBonusDiscountConcept WHERE pkyBonusDiscountConcept = 201");
    QVERIFY(started);
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage,
                              "No es posible cerrar la planilla: lo que debe con el concepto 1 es negativo (-578.77)"),
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-NEG'"), QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_payroll));
}

// Hugo's wages go to a concept whose account the chart lacks, or to one
// without an account: the lines leave him out, and the user is told whom
// and why.
void tst_FormSalaryPayroll::employeeOfAConceptWithoutAccountIsNamed_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("warning");
    QTest::newRow("an account the chart lacks")
        << "9999"
        << "El empleado Hugo Ortiz Vera (código 28) queda fuera de la lista de empleados: la cuenta 9999 de su "
           "concepto de gasto 90 - Sueldos de planta no está en el plan de cuentas";
    QTest::newRow("no account") << "NULL"
                                << "El empleado Hugo Ortiz Vera (código 28) queda fuera de la lista de empleados: "
                                   "su concepto de gasto 90 - Sueldos de planta no tiene cuenta";
}

void tst_FormSalaryPayroll::employeeOfAConceptWithoutAccountIsNamed()
{
    QFETCH(QString, account);
    QFETCH(QString, warning);
    const QString wages = value("SELECT codWagesExpenseConcept FROM agnPerson WHERE pkyPerson = 28");
    _session->rows("INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount) VALUES (90, "
                   "'Sueldos de planta', " + account + ")");
    _session->rows("UPDATE agnPerson SET codWagesExpenseConcept = 90 WHERE pkyPerson = 28");
    const bool started = startPayroll("PL-UNBOOKED", false, QDate(2024, 3, 1), 2);
    _session->rows("UPDATE agnPerson SET codWagesExpenseConcept = " + wages + " WHERE pkyPerson = 28");
    _session->rows("DELETE FROM payExpensesConcept WHERE pkyExpensesConcept = 90");
    QVERIFY(started);
    QCOMPARE((QStringList{cell(0, EmployeeColumn), cell(1, EmployeeColumn)}), (QStringList{"23", "30"}));
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage, warning), qPrintable(_session->allLogs()));
    // The others' concepts all have their accounts: nobody else is named.
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).filter("queda fuera").size(), 1);
}

// ---- Annulments refused ------------------------------------------------------------------

void tst_FormSalaryPayroll::annulmentsRefused_data()
{
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<QString>("mending");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a payable paid") << "UPDATE payAccountsPayable SET fldBalance = 0 WHERE pkyAccountsPayable = %1"
                                    << "UPDATE payAccountsPayable SET fldBalance = fldTotal WHERE pkyAccountsPayable = %1"
                                    << "Alguna(s) cuentas X pagar ya han sido utilizadas. Códigos: %1";
    QTest::newRow("the check failing")
        << "ALTER TABLE payAccountsPayable RENAME COLUMN fldBalance TO fldOpenBalance"
        << "ALTER TABLE payAccountsPayable RENAME COLUMN fldOpenBalance TO fldBalance"
        << "no se pudo verificar si sus cuentas por pagar";
}

void tst_FormSalaryPayroll::annulmentsRefused()
{
    QFETCH(QString, breaking);
    QFETCH(QString, mending);
    QFETCH(QString, warning);
    QString key;
    QVERIFY(closePayroll(QStringLiteral("PL-KEEP-%1").arg(QTest::currentDataTag()), &key));
    const QString payable = value("SELECT MIN(codAccountsPayable) FROM hrsSalaryPayrollAccountsPayable "
                                  "WHERE codSalaryPayroll = " + key);
    QVERIFY(!payable.isEmpty());
    _session->rows(QString(breaking).replace("%1", payable));
    _session->clearRecords();
    const bool annulled = _session->pressAnnulAgreeing(_payroll);
    _session->rows(QString(mending).replace("%1", payable));
    QVERIFY(!annulled);
    warning.replace("%1", payable);
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage, warning) || _session->logged(NKComponentBase::FaultMessage, warning),
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT sysEnabled FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key), QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE sysEnabled = 0 AND pkyAccountsPayable = " + payable),
             QString("0"));
}

// ---- The sheets and contributions the lines take -------------------------------------------

void tst_FormSalaryPayroll::closedOnItsSheetsAndContributions()
{
    // March's bonus sheet gives Carla a bonus and Hugo a discount, the tax
    // form declares Julio's VAT, and Carla owes 10 % of her wage to the
    // health fund (concept 1, company 7).
    _session->rows("INSERT INTO actAccount (pkyAccount, fldName) VALUES (5150, 'Bonos')");
    _session->rows("INSERT INTO hrsBonusDiscountConcept (pkyBonusDiscountConcept, codAccount, fldName, fldIsFixed, "
                   "fldIsDiscount, fldAmount) VALUES (101, 5150, 'Bono', 0, 0, 0), (102, 2102, 'Anticipo', 0, 1, 0)");
    _session->rows("INSERT INTO hrsBonusDiscount (pkyBonusDiscount, fldDocumentNumber, fldDate, fldPeriod, "
                   "codExchangeRate, fldUsed, txtDescription) VALUES (1, 'BD-MAR', '2024-03-10', '2024-03-01', 1, 0, '')");
    _session->rows("INSERT INTO hrsBonusDiscountDetail (pkyBonusDiscountDetail, codBonusDiscount, codEmployee, "
                   "codConcept, fldAmount) VALUES (1, 1, 23, 101, 150.50), (2, 1, 28, 102, 40)");
    _session->rows("INSERT INTO hrsTaxesForm (pkyTaxesForm, fldDocumentNumber, fldDate, fldPeriod, codExchangeRate, "
                   "fldUsed, txtDescription) VALUES (1, 'F-MAR', '2024-03-20', '2024-03-01', 1, 0, '')");
    _session->rows("INSERT INTO hrsTaxesFormDetail (pkyTaxesFormDetail, codTaxesForm, codEmployee, fldVAT) "
                   "VALUES (1, 1, 30, 85.40)");
    _session->rows("INSERT INTO hrsFixedDiscounts (pkyFixedDiscounts, fldName, codPaymentConcept, codCompany, "
                   "codPayrollConcept, fldIsFixed, fldIsLaboral, fldAmount, fldNonTaxableMin, fldFormat) "
                   "VALUES (101, 'Aporte Laboral', 1, 7, 1, 0, 1, 10, 0, 1)");
    _session->rows("INSERT INTO hrsDiscountException (pkyDiscountException, codEmployee, codFixedDiscount) "
                   "VALUES (1, 23, 101)");
    for (const char* name : {"FormTaxesForm", "FormBonusDiscount"})
        QVERIFY2(_session->open(name), name);

    QVERIFY(startPayroll("PL-SHEETS", true));
    QCOMPARE(cell(0, BonusesColumn).toDouble(), 150.5);
    QCOMPARE(cell(1, DiscountsColumn).toDouble(), 40.0);
    QCOMPARE(cell(2, TaxFormColumn), QString("85.40"));
    const double contributions = qRound(cell(0, BasicSalaryColumn).toDouble() * 10) / 100.0;
    QVERIFY(contributions > 0);
    QCOMPARE(cell(0, ContributionsColumn).toDouble(), contributions);
    QVERIFY2(_session->accept(_payroll), qPrintable(_session->allLogs()));

    // The contribution is owed to the health fund under its concept, with
    // its line and link like the others, and kept as the payroll's fixed
    // discount of Carla.
    const QString key = value("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-SHEETS'");
    QVERIFY(!key.isEmpty());
    const QString owed = value("SELECT pkyAccountsPayable || '|' || printf('%.2f', fldTotal) FROM payAccountsPayable "
                               "WHERE cosComponentKey = '" + key + "' AND fldParentComponent = 'FormSalaryPayroll' "
                               "AND codConcept = 1 AND codSupplier = 7");
    QCOMPARE(owed.section('|', 1), QString::number(contributions, 'f', 2));
    const QString payable = owed.section('|', 0, 0);
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayableDetail WHERE codAccountsPayable = " + payable), QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayrollAccountsPayable WHERE codSalaryPayroll = " + key
                   + " AND codAccountsPayable = " + payable),
             QString("1"));
    QCOMPARE(_session->rows("SELECT codEmployee || '|' || fldConcept || '|' || printf('%.2f', fldAmount) "
                            "FROM hrsSalaryPayrollFixedDiscounts WHERE codSalaryPayroll = " + key),
             QStringList{QString("23|101|%1").arg(contributions, 0, 'f', 2)});
    // The bonus is posted on its account.
    const QString entry = value("SELECT codAccountEntry FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key);
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit)) FROM actAccountEntryDetail WHERE codAccountEntry = " + entry
                   + " AND codAccount = 5150"),
             QString("150.50"));

    // The sheets it stands on are marked used in its save, and freed by
    // its annulment.
    const QString used = "SELECT (SELECT fldUsed FROM hrsWorkedTime WHERE pkyWorkedTime = 10) || "
                         "(SELECT fldUsed FROM hrsTaxesForm WHERE pkyTaxesForm = 1) || "
                         "(SELECT fldUsed FROM hrsBonusDiscount WHERE pkyBonusDiscount = 1)";
    QCOMPARE(value(used), QString("111"));
    QCOMPARE(_session->rows("SELECT fldSheetTable || '|' || codSheet FROM hrsSalaryPayrollSheets WHERE "
                            "codSalaryPayroll = " + key + " ORDER BY fldSheetTable"),
             (QStringList{"hrsBonusDiscount|1", "hrsTaxesForm|1", "hrsWorkedTime|10"}));
    QVERIFY(NKFormTestSession::edit(_payroll, key));
    QVERIFY(_session->pressAnnulAgreeing(_payroll));
    QCOMPARE(value(used), QString("000"));
}

// ---- A form the closing needs missing -------------------------------------------------------

void tst_FormSalaryPayroll::missingLinksFormRefusesClosing()
{
    // Without the form that links its payables, a closed payroll would
    // post payables it could never find again to annul: it is refused,
    // naming the form, and nothing lands.
    _payroll = nullptr;
    _lines = nullptr;
    _session.reset();
    _session = std::make_unique<NKPayrollTestSession>(QStringList{QStringLiteral("FormSalaryPayrollAccountsPayable")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _payroll = _session->openPayroll();
    QVERIFY(_payroll);
    QVERIFY(!_session->form("FormSalaryPayrollAccountsPayable"));
    QVERIFY(startPayroll("PL-NOLINKS", true));
    _session->clearRecords();
    _session->accept(_payroll);
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage,
                    "No es posible cerrar la planilla: falta el formulario FormSalaryPayrollAccountsPayable"),
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-NOLINKS'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--PL-NOLINKS'"),
             QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_payroll));
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormSalaryPayroll, closeAsAnotherTill)

#include "tst_formsalarypayroll.moc"
