/*
 * Drives the human-resources configuration form through a test session and compares what it
 * answers, refuses and stores with the database as SQL reads it. One session and one form are
 * opened before the first case and shared by the rest, so a case that changes the database
 * directly must reload the form before asking it. Qt Test runs the cases in their declared order,
 * and that order matters: the stored answers are compared before later cases save another minimum
 * wage and rename the VAT account. The picture at the end therefore puts those values back before
 * it compares the fields.
 */
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPersonnelTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds for a reply from the server. A wait ends as soon as its signal or
// value arrives, so a passing run does not spend it.
constexpr int waitMs = 10000;

} // namespace

// The human-resources configuration against the stand-in server over real
// TCP: the settings it answers other forms by key from the stored record,
// whether the record is complete, the VAT account as the payroll keys it,
// the overtime surcharge kept a percentage, the payment modality written
// back on saving, empty answers without a record; and the column order of
// every personnel table, which the forms read by position.
class tst_FormHumanResourcesConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void answersTheStoredSettings_data();
    void answersTheStoredSettings();
    void completeOnlyWithEverySetting_data();
    void completeOnlyWithEverySetting();
    void vatAccountName_data();
    void vatAccountName();
    void surchargeStaysAPercentage_data();
    void surchargeStaysAPercentage();
    void savesTheConfiguration();
    void settingsAPayrollCanWorkWith_data();
    void settingsAPayrollCanWorkWith();
    void answersNothingWithoutARecord();
    void columnsInTheFormsOrder_data();
    void columnsInTheFormsOrder();
    void screenshot();

private:
    // Loads the stored record again, as after a save.
    bool reload();
    QString ask(const QString& request) const;

    // Created in initTestCase and released in cleanupTestCase; every form the cases use is
    // obtained through it.
    std::unique_ptr<NKPersonnelTestSession> _session;
    // Not owned here. The same form object serves case after case, so text left in one of its
    // fields is still there when the next case starts.
    NKComponentBase* _configuration = nullptr;
};

// When a check fails here, Qt Test runs none of the cases, which is why they use the session and
// the form without testing them for null.
void tst_FormHumanResourcesConfig::initTestCase()
{
    _session = std::make_unique<NKPersonnelTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _configuration = _session->open("FormHumanResourcesConfig");
    QVERIFY(_configuration);
}

// Qt Test calls this before each case and before each row of a data-driven one. The database is
// not emptied by it: the cases go on reading the stored configuration, and what one case saves is
// what the next one finds.
void tst_FormHumanResourcesConfig::init()
{
    _session->clearRecords();
}

void tst_FormHumanResourcesConfig::cleanupTestCase()
{
    _session.reset();
}

// Returns false when no data arrives within waitMs. The wait counts signals that come while it
// runs the event loop, and the reply comes over a socket, so the request can be sent first and
// waited for afterwards.
bool tst_FormHumanResourcesConfig::reload()
{
    // The database changed behind the server's counts: every record is asked.
    QSignalSpy arrived(_configuration, &NKComponentBase::dataArrived);
    _configuration->browseRecordsXML(_configuration->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(waitMs);
}

// Turns the answer into text, which makes an invalid answer and an empty one look the same. A case
// that must tell them apart calls processRequestExec itself and checks isValid().
QString tst_FormHumanResourcesConfig::ask(const QString& request) const
{
    return _configuration->processRequestExec(request, QVariant()).toString();
}

// One row for each request key. The comparison is between texts, so the format counts too:
// amounts, hours and multipliers carry two decimals ("2362.00"), while days and keys carry none
// ("30", "1").
void tst_FormHumanResourcesConfig::answersTheStoredSettings_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    const QList<QPair<const char*, const char*>> answers{
        {"WagesPayableConcept", "1"}, {"WagesExpenseConcept", "1"}, {"SecondBonusPayableConcept", "2"},
        {"SecondBonusExpenseConcept", "2"}, {"BonusPayableConcept", "2"}, {"CompensationConcept", "3"},
        {"BonusExpenseConcept", "2"}, {"CompensationExpenseConcept", "1"},
        {"EmployerContributionsExpenseConcept", "1"}, {"Currency", "2"}, {"MinimumWage", "2362.00"},
        {"TaxableWage", "8000.00"}, {"SalaryReimbursementExpenseConcept", "1"}, {"ManWorkingHours", "240.00"},
        {"WomanWorkingHours", "220.00"}, {"ManWorkingDays", "30"}, {"WomanWorkingDays", "28"},
        {"HourCharge", "100.00"}, {"ExtraHoursMultiplier", "2.00"}, {"SeniorityBonusApportion", "1"},
        {"VATAccount", "1105"}, {"VATAccountName", "1105-Caja"}, {"SpecialConcept", "1"}, {"PrimaConcept", "2"},
        {"SpecialExpenseConcept", "3"}, {"PrimaExpenseConcept", "3"}, {"AccumulatedVAT", "1"},
        {"SundayMultiplier", "3.00"}};
    for (const auto& answer : answers)
        QTest::newRow(answer.first) << answer.first << answer.second;
}

void tst_FormHumanResourcesConfig::answersTheStoredSettings()
{
    QFETCH(QString, request);
    QTEST(ask(request), "answer");
}

// The number in a row's name is the position of that column in the configuration's table, the same
// order that columnsInTheFormsOrder_data lists, counted from 0. The blank is SQL text put into the
// statement as it stands, so NULL goes without quotes and a text brings its own.
void tst_FormHumanResourcesConfig::completeOnlyWithEverySetting_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<bool>("complete");
    // An empty column name tells the case to leave the record as it is stored.
    QTest::newRow("every setting") << QString() << QString() << true;
    QTest::newRow("no wages payable concept (1)") << "codWagesPayableConcept" << "NULL" << false;
    QTest::newRow("no compensation expense concept (8)") << "codCompensationExpenseConcept" << "NULL" << false;
    QTest::newRow("no number of salaries (9)") << "fldRetirementPayments" << "NULL" << false;
    QTest::newRow("no currency (14)") << "codCurrency" << "NULL" << false;
    QTest::newRow("no reimbursement concept (19)") << "codSalaryReimbursementConcept" << "NULL" << false;
    QTest::newRow("no reimbursement expense (20)") << "codSalaryReimbursementExpenseConcept" << "NULL" << false;
    QTest::newRow("only spaces count as blank") << "codWagesPayableConcept" << "'   '" << false;
    // These last two rows guard the other side: the check must not grow to cover settings the form
    // can do without.
    QTest::newRow("a setting not required (11)") << "codSeniorityWageConcept" << "NULL" << true;
    QTest::newRow("a flag not required (15)") << "fldIndividualPayment" << "NULL" << true;
}

void tst_FormHumanResourcesConfig::completeOnlyWithEverySetting()
{
    QFETCH(QString, column);
    QFETCH(QString, blank);
    QString stored;
    if (!column.isEmpty()) {
        // quote() returns the value as an SQL literal: a text comes with its quotes, a number bare
        // and a missing value as NULL. It can thus go straight back into the UPDATE below without
        // the case knowing the column's type.
        stored = _session->value(QString("SELECT quote(%1) FROM hrsHumanResourcesConfig").arg(column));
        _session->rows(QString("UPDATE hrsHumanResourcesConfig SET %1 = %2").arg(column, blank));
        QVERIFY(reload());
    }
    // The request that other forms send and the form's own method must agree, so both are held
    // against the same expected value.
    QTEST(_configuration->processRequestExec("CurrentCondition", QVariant()).toBool(), "complete");
    QTEST(_configuration->currentCondition(), "complete");
    // Later rows and cases need the complete record, so the setting is put back and loaded again.
    if (!column.isEmpty()) {
        _session->rows(QString("UPDATE hrsHumanResourcesConfig SET %1 = %2").arg(column, stored));
        QVERIFY(reload());
    }
}

// The answer is the account's key, a hyphen, and the name up to its first hyphen without the space
// before it. "Caja - X" of account 1105 gives "1105-Caja", while a name without a hyphen is kept
// whole.
void tst_FormHumanResourcesConfig::vatAccountName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a name with a further part") << "Caja - X" << "1105-Caja";
    QTest::newRow("a plain name") << "Caja Moneda Nacional" << "1105-Caja Moneda Nacional";
    QTest::newRow("a name holding a hyphen stops before it") << "Caja-Chica" << "1105-Caja";
}

void tst_FormHumanResourcesConfig::vatAccountName()
{
    QFETCH(QString, name);
    // The new name stays in the database after the case; screenshot writes back the one it
    // expects.
    _session->rows(QString("UPDATE actAccount SET fldName = '%1' WHERE pkyAccount = 1105").arg(name));
    QVERIFY(reload());
    QTEST(ask("VATAccountName"), "answer");
}

// A figure outside 0 to 100 is moved to the nearer bound, so 150 becomes 100 and -5 becomes 0. An
// empty field stays empty and is not turned into 0.
void tst_FormHumanResourcesConfig::surchargeStaysAPercentage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("above 100") << "150" << "100";
    QTest::newRow("below 0") << "-5" << "0";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("empty") << "" << "";
}

void tst_FormHumanResourcesConfig::surchargeStaysAPercentage()
{
    QFETCH(QString, typed);
    auto* charge = _configuration->findChild<DKRegularField*>("xrfHourCharge");
    charge->setText(typed);
    // Setting the text from code does not make a line edit report that editing finished, so the
    // signal is sent by hand to run the correction. Nothing is saved here; just the text in the
    // field changes.
    emit charge->editingFinished();
    QTEST(charge->text(), "kept");
}

// Saves a new wage and the other payment modality in one go, then checks the stored record first
// and the answer to other forms after it.
void tst_FormHumanResourcesConfig::savesTheConfiguration()
{
    // The record is stored individually paid: the hidden choice shows it.
    auto* global = _configuration->findChild<QRadioButton*>("rbtPaymentGlobal");
    auto* individual = _configuration->findChild<QRadioButton*>("rbtPaymentIndividual");
    QVERIFY(NKFormTestSession::edit(_configuration, "1"));
    QVERIFY(individual->isChecked());
    // isHidden() asks whether the group itself was hidden. A check of isVisible() would also turn
    // false when merely the window around it is not shown.
    QVERIFY(_configuration->findChild<QGroupBox*>("gbxPaymentModality")->isHidden());
    global->setChecked(true);
    _configuration->findChild<DKRegularField*>("xrfMinimumWage")->setText("2500");
    QVERIFY(_session->accept(_configuration));
    // Both columns are read as one text: the wage with two decimals, then 0 for the payment that
    // is no longer individual.
    QCOMPARE(_session->value("SELECT printf('%.2f', fldMinimumWage) || '|' || fldIndividualPayment "
                             "FROM hrsHumanResourcesConfig"),
             QString("2500.00|0"));
    // Others see a saved value once the record came again.
    QTRY_COMPARE_WITH_TIMEOUT(ask("MinimumWage"), QString("2500.00"), waitMs);
}

// Wages above zero, multipliers from 1 to 10, the hours and days of one
// month: a setting typed outside them is refused, naming the field and its
// bounds, and nothing is stored; one within them is stored as typed, a
// decimal comma read as the point.
void tst_FormHumanResourcesConfig::settingsAPayrollCanWorkWith_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");

    // The three places are the field's label, the range in words and the text as typed. The first
    // row thus expects the field 'Salario Mínimo', 'mayores que 0' and '-2500' in one sentence.
    const QString refused = QStringLiteral("No se grabó 'Configuración Recursos Humanos': el campo '%1' admite "
                                           "números %2, y tiene '%3'. Corríjalo y vuelva a aceptar.");
    const QString wage = QStringLiteral("Salario Mínimo");
    QTest::newRow("negative minimum wage") << "xrfMinimumWage" << "fldMinimumWage" << "-2500"
                                           << refused.arg(wage, "mayores que 0", "-2500");
    QTest::newRow("minimum wage of zero") << "xrfMinimumWage" << "fldMinimumWage" << "0"
                                          << refused.arg(wage, "mayores que 0", "0");
    QTest::newRow("negative multiplier") << "xrfExtraHoursMultiplier" << "fldExtraHoursMultiplier" << "-2"
                                         << refused.arg("Multiplicador Horas Extra", "de 1 a 10", "-2");
    QTest::newRow("Sunday multiplier of zero") << "xrfSundayMultiplier" << "fldSundayMultiplier" << "0"
                                               << refused.arg("Multiplicador Horas Domingo", "de 1 a 10", "0");
    QTest::newRow("45 working days") << "xrfManWorkingDays" << "fldManWorkingDays" << "45"
                                     << refused.arg("Días Periodo de Trabajo para Hombre", "de 1 a 31", "45");
    // The upper bound of 744 hours is 31 days of 24 hours, so 800 cannot fit into a month.
    QTest::newRow("more hours than a month has") << "xrfWomanWorkingHours" << "fldWomanWorkingHours" << "800"
                                                 << refused.arg("Horas Periodo de Trabajo para Mujer",
                                                                "mayores que 0 y hasta 744", "800");
    // An empty refusal marks a row whose value must be stored.
    QTest::newRow("minimum wage typed with a comma") << "xrfMinimumWage" << "fldMinimumWage" << "2500,5" << "";
    QTest::newRow("multiplier of 1.5") << "xrfExtraHoursMultiplier" << "fldExtraHoursMultiplier" << "1.5" << "";
}

// Each row types one value and then takes one of two ways: without a refusal text it must be
// saved, otherwise the form must log that exact text, send no update and leave the database as it
// was.
void tst_FormHumanResourcesConfig::settingsAPayrollCanWorkWith()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    // %g drops trailing zeros, so 2500.5 reads as "2500.5" and can be compared with what was
    // typed. arg() replaces %1 and leaves %g alone, since a place marker needs a digit.
    const QString stored = QStringLiteral("SELECT printf('%g', %1) FROM hrsHumanResourcesConfig").arg(column);
    const QString before = _session->value(stored);
    QVERIFY(NKFormTestSession::edit(_configuration, "1"));
    auto* edit = _configuration->findChild<DKRegularField*>(field);
    // Kept to be put back after a refusal, so that the refused figure does not remain in the field
    // for the next row.
    const QString shown = edit->text();
    edit->selectAll();
    edit->del();
    // Typed key by key so that the text passes through whatever the field does with single keys,
    // which setText would skip. The field is emptied first, or the keys would be added to the old
    // figure.
    QTest::keyClicks(edit, typed);
    if (refusal.isEmpty()) {
        QVERIFY(_session->accept(_configuration));
        // The comma row shows the difference: "2500,5" is typed and "2500.5" must be stored. The
        // saved value stays in the database until screenshot resets it.
        QCOMPARE(_session->value(stored), QString(typed).replace(',', '.'));
        return;
    }
    QMetaObject::invokeMethod(_configuration, "acceptForm");
    // The list is searched for an entry equal to the whole sentence, so a message with another
    // label or range does not pass. On failure the logged errors are printed.
    QTRY_VERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal),
                 qPrintable(_session->logTexts(NKComponentBase::ErrorMessage).join('\n')));
    // An unchanged value alone would not prove much, as an update could still be on its way; no
    // update request may have been sent at all.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBUpdate").isEmpty());
    QCOMPARE(_session->value(stored), before);
    edit->setText(shown);
}

// Empties the configuration table, asks the form, and fills the table again from a copy, since the
// cases after this one need the record.
void tst_FormHumanResourcesConfig::answersNothingWithoutARecord()
{
    // The column names are read from the table itself, so a column added later is carried along
    // without a change here.
    const QString columns = _session->value("SELECT group_concat(name, ',') FROM pragma_table_info('hrsHumanResourcesConfig')");
    // A table created from a SELECT takes over the values but not the keys and constraints. The
    // original is therefore emptied and refilled, not replaced by the copy.
    _session->rows("CREATE TABLE keptConfig AS SELECT * FROM hrsHumanResourcesConfig");
    _session->rows("DELETE FROM hrsHumanResourcesConfig");
    QVERIFY(reload());
    // isValid() is checked here because an answer of false or of empty text would still be an
    // answer.
    for (const char* request : {"CurrentCondition", "MinimumWage", "VATAccountName", "ManWorkingDays"})
        QVERIFY2(!_configuration->processRequestExec(request, QVariant()).isValid(), request);
    QVERIFY(!_configuration->currentCondition());
    // The same list fills both places of %1, which pairs the columns by name.
    _session->rows(QString("INSERT INTO hrsHumanResourcesConfig (%1) SELECT %1 FROM keptConfig").arg(columns));
    _session->rows("DROP TABLE keptConfig");
    QVERIFY(reload());
    QVERIFY(_configuration->processRequestExec("CurrentCondition", QVariant()).toBool());
    // Keys that differ from a request only in letter case are no request.
    QVERIFY(!_configuration->processRequestExec("minimumwage", QVariant()).isValid());
    QVERIFY(!_configuration->processRequestExec("Bogus", QVariant()).isValid());
}

// A row gives either the complete list of columns in order or a single "position:name" entry when
// one position is what matters.
void tst_FormHumanResourcesConfig::columnsInTheFormsOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("configuration")
        << "FormHumanResourcesConfig"
        << QStringList{"pkyHumanResourcesConfig", "codWagesPayableConcept", "codWagesExpenseConcept",
                       "codSecondBonusPayableConcept", "codSecondBonusExpenseConcept", "codBonusPayableConcept",
                       "codCompensationForecastConcept", "codBonusExpenseConcept", "codCompensationExpenseConcept",
                       "fldRetirementPayments", "codEmployerContributionsExpenseConcept", "codSeniorityWageConcept",
                       "codOvertimeWageConcept", "codContributionsPayableConcept", "codCurrency",
                       "fldIndividualPayment", "fldLastPaymentDate", "fldMinimumWage", "fldTaxableWage",
                       "codSalaryReimbursementConcept", "codSalaryReimbursementExpenseConcept",
                       "fldManWorkingHours", "fldWomanWorkingHours", "fldManWorkingDays", "fldWomanWorkingDays",
                       "fldHourCharge", "fldExtraHoursMultiplier", "fldSeniorityBonusApportion", "codVATAccount",
                       "codSpecialPayableConcept", "codPrimaPayableConcept", "codSpecialExpenseConcept",
                       "codPrimaExpenseConcept", "fldAccumulatedVAT", "fldSundayMultiplier"};
    QTest::newRow("movements") << "FormEmployeeMovement"
                               << QStringList{"pkyEmployeeMovement", "fldDocumentNumber", "fldDate", "codType",
                                              "codPerson", "codBranch", "codPreviousBranch", "codJob",
                                              "codPreviousJob", "fldPreviousSalary", "fldBasicSalary",
                                              "fldParentComponent", "cosComponentKey", "fldAccumulatedVacation",
                                              "fldAccumulatedVAT", "txtDescription"};
    QTest::newRow("worked-time lines")
        << "FormWorkedTimeDetail"
        << QStringList{"pkyWorkedTimeDetail", "codWorkedTime", "codEmployee", "fldMinimumUnit", "fldQuantity",
                       "fldAbsences", "fldSick", "fldOther", "fldSundayAbsences", "fldVacation", "fldExtraHours",
                       "fldChargeHours", "fldSundayHours", "fldExtraordinaryHours", "fldHolidayHours"};
    QTest::newRow("vacation lines") << "FormVacationDetail"
                                    << QStringList{"pkyVacationDetail", "codVacation", "codEmployee", "fldDays",
                                                   "fldWithPay", "fldSplit"};
    // The sheets keep their used flag in column 5.
    for (const char* sheet : {"FormWorkedTime", "FormVacation", "FormOvertime"})
        QTest::newRow(sheet) << sheet << QStringList{"5:fldUsed"};
}

void tst_FormHumanResourcesConfig::columnsInTheFormsOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, columns);
    NKComponentBase* component = _session->form(form);
    QVERIFY(component);
    // The column names can be read once the form's first part is set up, so the case starts that
    // and waits for it.
    component->activateInit();
    QTRY_VERIFY_WITH_TIMEOUT(component->initPartComplete(), waitMs);
    const QStandardItemModel* records = component->componentObjectModel();
    QStringList names;
    for (int column = 0; column < records->columnCount(); ++column)
        names << records->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
    // "5:fldUsed" is split at the colon into position 5 and the name fldUsed.
    if (columns.size() == 1 && columns.first().contains(':')) {
        const int position = columns.first().section(':', 0, 0).toInt();
        // value() gives an empty text for a position past the end, so a table with too few columns
        // fails the comparison instead of stopping the program.
        QCOMPARE(names.value(position), columns.first().section(':', 1));
        return;
    }
    // The whole list is compared, so an added, missing or moved column fails, even one at the end.
    QCOMPARE(names, columns);
}

// The configuration of the test records (put back as they hold it: earlier
// cases save other figures and rename the VAT account) as the picture shows
// it: every concept and basis by its name, every figure, and the account.
void tst_FormHumanResourcesConfig::screenshot()
{
    // Undoes what savesTheConfiguration and the accepted rows of settingsAPayrollCanWorkWith
    // stored.
    _session->rows("UPDATE hrsHumanResourcesConfig SET fldExtraHoursMultiplier = 2, fldMinimumWage = 2362");
    _session->rows("UPDATE actAccount SET fldName = 'Caja Moneda Nacional' WHERE pkyAccount = 1105");
    QSignalSpy arrived(_configuration, &NKComponentBase::dataArrived);
    _configuration->browseRecordsXML(_configuration->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(10000));
    QVERIFY(NKFormTestSession::edit(_configuration, "1"));
    // A fixed size keeps the picture's dimensions the same from run to run.
    _configuration->resize(900, 620);
    QVERIFY(ScreenshotTestSupport::save(_configuration, QStringLiteral("FormHumanResourcesConfig.png")));
    QStringList shown;
    // Gathered by name prefix and not from a fixed list, so a new field with this prefix must be
    // added to the expected texts below. A list contributes its displayed text, not its key.
    for (const QComboBox* list : _configuration->findChildren<QComboBox*>(QRegularExpression("^xfc")))
        shown << list->objectName() + "=" + list->currentText();
    for (const QLineEdit* line : _configuration->findChildren<QLineEdit*>(QRegularExpression("^xrf")))
        shown << line->objectName() + "=" + line->text();
    // The children come in the order of the widget tree; sorting lets the layout change without
    // touching the expected list, which must itself stay sorted.
    shown.sort();
    QCOMPARE(shown,
             (QStringList{"xfcBonusExpenseConcept=Aguinaldos", "xfcBonusPayableConcept=Aguinaldos por pagar",
                          "xfcCompensationExpenseConcept=Sueldos",
                          "xfcCompensationForecastConcept=Reintegros por pagar",
                          "xfcContributionsPayableConcept=Reintegros por pagar", "xfcCurrency=Dolares",
                          "xfcEmployerContributionsExpenseConcept=Sueldos",
                          "xfcOvertimeWageConcept=Sobre el total ganado", "xfcPrimaExpenseConcept=Prima",
                          "xfcPrimaPayableConcept=Aguinaldos por pagar",
                          "xfcSalaryReimbursementConcept=Reintegros por pagar",
                          "xfcSalaryReimbursementExpenseConcept=Sueldos", "xfcSecondBonusExpenseConcept=Aguinaldos",
                          "xfcSecondBonusPayableConcept=Aguinaldos por pagar",
                          QString::fromUtf8("xfcSeniorityWageConcept=Sobre el salario básico"),
                          "xfcSpecialExpenseConcept=Prima", "xfcSpecialPayableConcept=Sueldos por pagar",
                          "xfcWagesExpenseConcept=Sueldos", "xfcWagesPayableConcept=Sueldos por pagar",
                          "xrfExtraHoursMultiplier=2.00", "xrfHourCharge=100.00", "xrfManWorkingDays=30",
                          "xrfManWorkingHours=240.00", "xrfMinimumWage=2362.00", "xrfSundayMultiplier=3.00",
                          "xrfTaxableWage=8000.00", "xrfWomanWorkingDays=28", "xrfWomanWorkingHours=220.00"}));
    const auto* vat = _configuration->findChild<DKForeignTextField*>("xftVATAccount");
    QVERIFY(vat);
    QCOMPARE(vat->currentValue() + " " + vat->labelText(), QString("1105 Caja Moneda Nacional"));
}

// Supplies main() with the application object the widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FormHumanResourcesConfig)
#include "tst_formhumanresourcesconfig.moc"
