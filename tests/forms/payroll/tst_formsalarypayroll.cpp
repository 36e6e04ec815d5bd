#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QPushButton>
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
enum LineColumn { EmployeeColumn = 2, TotalEarnedColumn = 31, CarriedForwardColumn = 38, NetPayColumn = 40 };

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The payroll with the personnel forms it asks, the entry and payable forms
// its closing fills and the stand-ins of the forms it names, over the
// personnel tests' records and the payroll's own.
class PayrollSession : public NKFormTestSession
{
public:
    PayrollSession()
        : NKFormTestSession(
              {{QStringLiteral("DolvanComponents"),
                QStringList{"FormSalaryPayroll", "FormSalaryPayrollDetail", "FormHumanResourcesConfig", "FormEmployeeMovement",
                            "FormWorkedTime", "FormWorkedTimeDetail", "FormPerson", "FormCompany", "FormAccount",
                            "FormAccountStructure", "FormAccountingConfig", "FormAccountEntry",
                            "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccountCostCenterType",
                            "FormCostCenter", "FormAccountsPayable", "FormAccountsPayableDetail",
                            "FormExpensesConcept", "FormRetentionDetail", "FormRetentionType", "FormExchangeRate",
                            "FormExchangeRateDetail", "FormFiscalMonth", "FormDatabaseConfig",
                            "FormTransmissionPolicy", "FormItemCategory", "FormItem", "FormPriceList",
                            "FormPriceListDetail"}
                    + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                    + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
                    + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS)
                    + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)
                    + names(STANDIN_INVENTORY_FORMS)},
               {QStringLiteral("StandinPayrollComponents"), names(STANDIN_PAYROLL_FORMS)}},
              {FileTestSupport::sourcePath("tests/forms/personnel/modules"),
               FileTestSupport::sourcePath("tests/forms/payroll/modules")})
    {
    }
};

} // namespace

// The salary payroll against the stand-in server over real TCP: its dates
// and answers; an open payroll saved with its lines only; a closed payroll
// of three employees posting, in its one request, the employees' VAT
// balances, its entry and each payable with its line and link, and
// annulled with all of it; a save the server refuses accepted again and
// landing once; an entry the lines leave unbalanced, balanced and told;
// the annulments refused for a paid payable, a closed month and a failed
// check.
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
    void refusedSaveAcceptedAgain();
    void unbalancedEntryIsBalancedAndTold();
    void closedMonthRefusesTheSave();
    void annulmentsRefused_data();
    void annulmentsRefused();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _payroll->findChild<Widget*>(QString::fromLatin1(name));
    }
    // A new payroll of the northern branch for March 2024, its lines loaded
    // as the user loads them; false when a step did not take.
    bool startPayroll(const QString& number, bool closed, const QDate& period = QDate(2024, 3, 1));
    bool closePayroll(const QString& number, QString* key);
    QString cell(int row, int column) const;
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }
    bool logged(int type, const QString& text) const;
    QString allLogs() const;
    // The tables of the save request's sections, in order.
    QStringList savedTables();

    std::unique_ptr<PayrollSession> _session;
    NKComponentBase* _payroll = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormSalaryPayroll::initTestCase()
{
    _session = std::make_unique<PayrollSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson", "FormAccountingConfig",
                             "FormWorkedTime", "FormAccountsPayableConcept", "FormSeniorityBonus"})
        QVERIFY2(_session->open(name), name);
    _payroll = _session->open("FormSalaryPayroll");
    QVERIFY(_payroll);
    _lines = _session->form("FormSalaryPayrollDetail");
    NKComponentBase* links = _session->form("FormSalaryPayrollAccountsPayable");
    NKComponentBase* discounts = _session->form("FormSalaryPayrollFixedDiscounts");
    QVERIFY(_lines && links && discounts);
    QTRY_VERIFY_WITH_TIMEOUT(
        _lines->initPartComplete() && links->initPartComplete() && discounts->initPartComplete(), waitMs);
}

void tst_FormSalaryPayroll::init()
{
    _session->clearRecords();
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

bool tst_FormSalaryPayroll::logged(int type, const QString& text) const
{
    const QStringList texts = _session->logTexts(type);
    return std::any_of(texts.cbegin(), texts.cend(), [&text](const QString& line) { return line.contains(text); });
}

QString tst_FormSalaryPayroll::allLogs() const
{
    QStringList texts;
    for (const auto& entry : _session->host().logEntries())
        texts << entry.first;
    return texts.join(QLatin1String("\n"));
}

QStringList tst_FormSalaryPayroll::savedTables()
{
    const QString request = _session->takeSentRequests().filter("<RuradaDBInsert").value(0);
    QStringList tables;
    const QStringList sections = NKTestDocument::sections(request);
    const QStringList named = NKTestDocument::elementTexts(request, "Table");
    for (int section = 0; section < sections.size() && section < named.size(); ++section)
        tables << QStringLiteral("%1 %2").arg(sections.at(section).mid(8), named.at(section));
    return tables;
}

bool tst_FormSalaryPayroll::startPayroll(const QString& number, bool closed, const QDate& period)
{
    if (!_payroll->addCondition()) {
        qWarning("the payroll refused a new record");
        return false;
    }
    _payroll->addSetup();
    field<DKRegularField>("xrfDocumentNumber")->setText(number);
    field<DKDateField>("xdfPeriod")->setDate(period);
    if (!NKFormTestSession::typeKey(_payroll, "xftCompanyBranch", "2")
        || !NKFormTestSession::typeKey(_payroll, "xftContext", "1")) {
        qWarning("the branch or the context was not found");
        return false;
    }
    if (field<DKBooleanField>("xbfClosed")->isChecked() != closed)
        field<DKBooleanField>("xbfClosed")->click();
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    if (!QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1")
                                      && rate->status() != DKForeignTextField::Searching; },
                         waitMs)) {
        qWarning("the exchange rate is '%s'", qPrintable(rate->currentValue()));
        return false;
    }
    field<QPushButton>("pbtLoad")->click();
    const int lines = _lines->componentObjectModel()->rowCount();
    if (lines != 3) {
        qWarning("%d lines loaded (%d employees, period %s): %s", lines,
                 _session->form("FormPerson")->processRequestExec("GetEmployeesInfo", "2").toMap().size(),
                 qPrintable(_payroll->processRequestExec("Period", QVariant()).toString()),
                 qPrintable((_session->logTexts(NKComponentBase::WarningMessage)
                             + _session->logTexts(NKComponentBase::FaultMessage))
                                .join(QLatin1String("; "))));
    }
    return lines == 3;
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
    QVERIFY(logged(NKComponentBase::WarningMessage, "Datos modificados, genere la planilla nuevamente"));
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
    QVERIFY2(_session->accept(_payroll), qPrintable(allLogs()));
    QCOMPARE(savedTables(), (QStringList{"Insert hrsSalaryPayroll", "Insert hrsSalaryPayrollDetail"}));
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
    QVERIFY2(_session->accept(_payroll), qPrintable(allLogs()));
    const QStringList tables = savedTables();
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
             qPrintable(allLogs()));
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

void tst_FormSalaryPayroll::refusedSaveAcceptedAgain()
{
    QVERIFY(startPayroll("PL-RETRY", true));
    QVERIFY(_session->refuseOnce(payrollTable, NKTestServerSession::Insert, "Planilla rechazada por el servidor"));
    QVERIFY2(_session->accept(_payroll), qPrintable(allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-RETRY'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--PL-RETRY'"), QString("0"));
    // The user has the payroll back as he left it.
    QCOMPARE(_payroll->property("ForceParentCompany").toString(), QString("0"));
    QVERIFY(field<DKDateField>("xdfPeriod")->isEnabled());
    QVERIFY(NKFormTestSession::acceptEnabled(_payroll));

    QVERIFY2(_session->accept(_payroll), qPrintable(allLogs()));
    const QString key = value("SELECT pkySalaryPayroll FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-RETRY'");
    QVERIFY(!key.isEmpty());
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-RETRY'"), QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = " + key), QString("3"));
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key
                   + "' AND fldParentComponent = 'FormSalaryPayroll'"),
             QString("1"));
    const QString payables = value("SELECT COUNT(*) FROM payAccountsPayable WHERE cosComponentKey = '" + key
                                   + "' AND fldParentComponent = 'FormSalaryPayroll'");
    QCOMPARE(payables, QString("2"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayrollAccountsPayable WHERE codSalaryPayroll = " + key), payables);
}

void tst_FormSalaryPayroll::unbalancedEntryIsBalancedAndTold()
{
    // Julio's lost Sunday is paid neither in his wage nor in his net pay:
    // the entry misses it.
    _session->rows("UPDATE hrsWorkedTimeDetail SET fldSundayAbsences = 1 WHERE pkyWorkedTimeDetail = 12");
    QVERIFY(startPayroll("PL-UNBALANCED", true));
    QVERIFY2(_session->accept(_payroll), qPrintable(allLogs()));
    _session->rows("UPDATE hrsWorkedTimeDetail SET fldSundayAbsences = 0 WHERE pkyWorkedTimeDetail = 12");
    QVERIFY(logged(NKComponentBase::InformationMessage, "no cuadraba"));
    const QString entry =
        value("SELECT codAccountEntry FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-UNBALANCED'");
    QVERIFY(!entry.isEmpty());
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("1"));
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                   "WHERE codAccountEntry = " + entry),
             QString("0.00"));
}

void tst_FormSalaryPayroll::closedMonthRefusesTheSave()
{
    // February 2024 is closed.
    QVERIFY(startPayroll("PL-FEB", true, QDate(2024, 2, 1)));
    QVERIFY(!_session->accept(_payroll));
    QVERIFY(logged(NKComponentBase::WarningMessage, "Fecha no autorizada"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryPayroll WHERE fldDocumentNumber = 'PL-FEB'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--PL-FEB'"), QString("0"));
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
    QVERIFY2(logged(NKComponentBase::WarningMessage, warning) || logged(NKComponentBase::FaultMessage, warning),
             qPrintable(allLogs()));
    QCOMPARE(value("SELECT sysEnabled FROM hrsSalaryPayroll WHERE pkySalaryPayroll = " + key), QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE sysEnabled = 0 AND pkyAccountsPayable = " + payable),
             QString("0"));
}

QTEST_MAIN(tst_FormSalaryPayroll)

#include "tst_formsalarypayroll.moc"
