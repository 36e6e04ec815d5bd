/*
 * Runs the register of persons, with sections for employees and sellers that follow two check
 * boxes, and answers other forms' requests about persons by name. Some answers are read from the
 * records already loaded, after ensureRecords has made sure they are there. Others need a query:
 * the method sends it and waits, processCustomAnswerExec passes the rows to a keep method, and the
 * waiting method returns the member filled there. While _settingUp is true, switching the employee
 * section leaves the salary and fund codes alone, so that building the form does not wipe a
 * record's values.
 */
#include "FormPerson.h"

#include "FormPersonEmployeeInfo.h"
#include "NKBrowseRecords.h"
#include "NKDetailTabs.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSearchFilter.h"
#include "NKValidatorCreator.h"
#include "QKSortFilterProxyModel.h"

#include <QLoggingCategory>
#include <QStandardItemModel>

namespace {

// The category starts at the info level: warnings are written by default, debug messages are not.
Q_LOGGING_CATEGORY(lcFormPerson, "dolvan.forms.person", QtInfoMsg)

// The columns other forms ask for by name, in the order they are compared.
const QList<QPair<QString, QString>> columnRequests = {
    {QStringLiteral("FLDKey"), QStringLiteral("pkyPerson")},
    {QStringLiteral("FLDFirstName"), QStringLiteral("fldFirstName")},
    {QStringLiteral("FLDLastName"), QStringLiteral("fldLastName")},
    {QStringLiteral("FLDMiddleName"), QStringLiteral("fldMiddleName")},
    {QStringLiteral("FLDIsEmployee"), QStringLiteral("fldIsEmployee")},
    {QStringLiteral("FLDActive"), QStringLiteral("fldActive")},
    {QStringLiteral("FLDJob"), QStringLiteral("codJob")},
    {QStringLiteral("FLDBranch"), QStringLiteral("codBranch")},
    {QStringLiteral("FLDCityLocation"), QStringLiteral("codCityLocation")},
    {QStringLiteral("FLDBasicSalary"), QStringLiteral("fldBasicSalary")},
    {QStringLiteral("FLDHiringDate"), QStringLiteral("fldHiringDate")},
    {QStringLiteral("FLDDocumentNumber"), QStringLiteral("codDocumentNumber")},
    {QStringLiteral("FLDHealthFundCode"), QStringLiteral("fldHealthFundCode")},
    {QStringLiteral("FLDMaritalStatus"), QStringLiteral("codMaritalStatus")},
};

const QString salesCommissionForm = QStringLiteral("FormSalesCommission");
const QString personAddressForm = QStringLiteral("FormPersonAddress");
const QString humanResourcesConfigForm = QStringLiteral("FormHumanResourcesConfig");
const QString expensesConceptForm = QStringLiteral("FormExpensesConcept");
// The detail forms that only an employee's record uses.
const QStringList employeeDetailForms = {
    QStringLiteral("FormDiscountException"), QStringLiteral("FormEmployeeLanguage"),
    QStringLiteral("FormEmployeeCourse"), QStringLiteral("FormEmployeeDocument"),
    QStringLiteral("FormEmployeeDependent"),
};
// The forms whose tables the employee data joins, after the person's own:
// aliases T2 to T6, then the expense concepts and their accounts.
const QStringList employeeInfoForms = {
    QStringLiteral("FormCity"), QStringLiteral("FormCompanyBranch"), QStringLiteral("FormJob"),
    QStringLiteral("FormEmployeeMovement"), QStringLiteral("FormMaritalStatus"),
};
const QString accountForm = QStringLiteral("FormAccount");

// Names sent with the queries and compared again in processCustomAnswerExec to tell which answer
// has come.
const QString basicDataQuery = QStringLiteral("SELEmpData");
const QString employeeInfoQuery = QStringLiteral("SELEmployeeInfo");
const QString unbookedQuery = QStringLiteral("SELEmployeeUnbooked");
// Name of the record filter that processCustomRecordFilter recognises. The request of the same
// text in processRequestExec is a separate thing, which asks about one person's key.
const QString sellerFilter = QStringLiteral("IsSeller");
const QString zeroAmount = QStringLiteral("0.00");

} // namespace

// The cost center helper is tied to this form: cityCostCenter gives it a city, and
// processCustomAnswerExec offers it every answer before looking at it.
FormPerson::FormPerson()
    : _cityCostCenter(*this)
{
}

int FormPerson::componentType()
{
    return Register;
}

QIcon FormPerson::icon()
{
    return QIcon();
}

QString FormPerson::title()
{
    return tr("Persona");
}

QString FormPerson::componentName()
{
    return QStringLiteral("FormPerson");
}

QString FormPerson::dbTable()
{
    return QStringLiteral("agnPerson");
}

void FormPerson::uiSetup()
{
    setupUi(this);
    // Stays true until a record is on the built form, so check box changes before then do not
    // reset the salary and the fund codes.
    _settingUp = true;
}

bool FormPerson::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// ---- Life cycle ------------------------------------------------------------------

void FormPerson::activateInit()
{
    // The order and the label column are set before the base class activates the form, so they are
    // in place when it does its work.
    _orderBy = QStringLiteral("fldLastName, fldMiddleName, fldFirstName");
    // The search panel names a person by the last name.
    if (_setModel)
        _setModel->setProperty("LabelFieldColumnForce", QString::number(LastNameColumn));
    NKComponentBase::activateInit();
}

void FormPerson::createUIPost()
{
    // The category is a small unsigned whole number, and it may be left empty, as the warning in
    // addComissions tells the user.
    xftCategory->setCustomValidator(NKValidatorCreator::createValidator(
        xftCategory, QStringLiteral("SMALLINT"), QStringLiteral("UNSIGNED"), QString()));
    xftCategory->setNull(true);
    const QString unsignedDecimal = QStringLiteral("UDECIMAL");
    ledCommission->setValidator(
        NKValidatorCreator::createValidator(ledCommission, unsignedDecimal, QString(), QString()));
    xrfAccumulatedVAT->setCustomValidator(NKValidatorCreator::createValidator(
        xrfAccumulatedVAT, unsignedDecimal, QString(), QString()));
    // The salary and the hiring date are shown here but cannot be typed. The salary is still set
    // by code, when the employee section is reset.
    xrfBasicSalary->setEnabled(false);
    xdfHiringDate->setEnabled(false);
    gbxMinimumUnit->hide();

    connect(xbfCanSell, &QCheckBox::toggled, this, &FormPerson::enableSellerSection);
    // Qt calls the slots in the order they are connected, so the employee section switches first
    // and the seller box after it. Unticking the employee box can then untick the seller box,
    // whose own signal hides the commissions.
    connect(xbfIsEmployee, &QCheckBox::toggled, this, &FormPerson::enableEmployeeSection);
    connect(xbfIsEmployee, &QCheckBox::toggled, this, &FormPerson::changeSellerStatus);
    connect(pbtAddItems, &QPushButton::clicked, this, &FormPerson::addComissions);
    connect(pbtRemoveItems, &QPushButton::clicked, this, &FormPerson::removeComissions);

    // The special concept is hidden from the user, yet setDefaultExpenseConcepts still gives its
    // field a value.
    lblSpecialExpenseConcept->hide();
    xfcSpecialExpenseConcept->hide();
}

// Prepares the form for a new person, who starts as neither employee nor seller, paid by the hour
// and with the configured expense concepts.
void FormPerson::addSetupConf()
{
    xbfIsEmployee->setChecked(false);
    xbfCanSell->setChecked(false);
    clearCategory();

    const NKDetailTabs tabs(*this);
    // toggled is emitted only when a box really changes. If both boxes were already clear, the
    // calls above triggered nothing, so the sections are put in their state explicitly here.
    gbxCommissions->hide();
    tabs.setEnabled(salesCommissionForm, false);
    changeSellerStatus(xbfIsEmployee->isChecked());
    // This also empties the birth city. Salary and fund codes are reset too, except while the form
    // is still being set up.
    enableEmployeeSection(false);
    rbtHour->setChecked(true);
    tabs.setCurrent(personAddressForm);
    setDefaultExpenseConcepts();
    endSetUp();
}

void FormPerson::editSetupConf()
{
    // The seller box is settled first, because for a person who is not an employee it is cleared
    // here; the next line then reads its final state. Both are called directly since loading a
    // record with the same state emits no signal.
    changeSellerStatus(xbfIsEmployee->isChecked());
    enableSellerSection(xbfCanSell->isChecked());
    clearCategory();
    NKDetailTabs(*this).setCurrent(personAddressForm);

    // The working-time unit is not bound to the radio buttons: it is read here and written back in
    // acceptFormPreCommit. "1" means by the hour; "0", an empty text or a missing cell selects by
    // the day.
    const QStandardItem* minimumUnit = _objectModel->item(0, MinimumUnitColumn);
    const bool byHour = minimumUnit && QVariant(minimumUnit->text()).toBool();
    (byHour ? rbtHour : rbtDay)->setChecked(true);
    endSetUp();
}

// A record is on the built form: from now on a change of the employee
// check box is the user's, even when the records arrived while the form
// was still being built (its first fillModelPost then had nothing to do).
void FormPerson::endSetUp()
{
    // If the form is not built yet, the flag stays set and fillModelPost clears it when records
    // arrive later.
    if (_uiCreated)
        _settingUp = false;
}

void FormPerson::fillModelPost()
{
    // The widgets cannot be adjusted before the form is built; endSetUp then takes over the ending
    // of the set-up.
    if (!_uiCreated)
        return;
    // Records arriving never change what the fields show.
    switchEmployeeSection(xbfIsEmployee->checkState() == Qt::Checked, false);
    _settingUp = false;
}

void FormPerson::postFillForeignModel(const QString& foreignComponentName)
{
    // The defaults are set again once the concepts have been filled in, but only for a person
    // being added; otherwise the concepts stored with an existing person would be replaced.
    if (foreignComponentName == expensesConceptForm && _currentAction == Adding)
        setDefaultExpenseConcepts();
}

// Brings into the record what the fields do not write themselves, just before it is saved.
void FormPerson::acceptFormPreCommit()
{
    // The category serves addComissions, so whatever was left in it is declared valid before the
    // commit.
    xftCategory->setStatus(DKForeignTextField::Valid);
    QStandardItem* minimumUnit = _objectModel->item(0, MinimumUnitColumn);
    if (!minimumUnit) {
        qCWarning(lcFormPerson) << "The record being saved has no working-time unit column";
        return;
    }
    // Written to the display role because editSetupConf reads the cell through text(), which
    // returns that role.
    minimumUnit->setData(rbtHour->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                         Qt::DisplayRole);
}

void FormPerson::acceptFormPost()
{
    clearCategory();
}

// Empties the two fields used to add commissions. The status is set after the value, so the empty
// category passes the check in addComissions.
void FormPerson::clearCategory()
{
    xftCategory->setCurrentValue(QString());
    xftCategory->setStatus(DKForeignTextField::Valid);
    ledCommission->setText(zeroAmount);
}

// Copies the configured expense concepts into the eight combo boxes. If the configuration form is
// missing or does not become ready, the boxes keep what they hold.
void FormPerson::setDefaultExpenseConcepts()
{
    NKComponentBase* configuration = component(humanResourcesConfigForm);
    if (!configuration)
        return;
    // The configuration answers from its own records, so it is activated and waited for before
    // being asked.
    configuration->activateInit();
    if (!waitComponentInit(configuration))
        return;
    // Each request name is paired with the box that takes its answer; a new concept needs only
    // another pair here.
    const QList<QPair<QString, DKForeignComboField*>> concepts = {
        {QStringLiteral("WagesExpenseConcept"), xfcWagesExpenseConcept},
        {QStringLiteral("SecondBonusExpenseConcept"), xfcSecondBonusExpenseConcept},
        {QStringLiteral("BonusExpenseConcept"), xfcBonusExpenseConcept},
        {QStringLiteral("CompensationExpenseConcept"), xfcCompensationExpenseConcept},
        {QStringLiteral("EmployerContributionsExpenseConcept"),
         xfcEmployerContributionsExpenseConcept},
        {QStringLiteral("SalaryReimbursementExpenseConcept"), xfcSalaryReimbursementExpenseConcept},
        {QStringLiteral("SpecialExpenseConcept"), xfcSpecialExpenseConcept},
        {QStringLiteral("PrimaExpenseConcept"), xfcPrimaExpenseConcept},
    };
    // All answers are collected before the first box changes. Keys and boxes share the same index,
    // so both loops must run over the same list.
    QStringList keys;
    for (const auto& concept : concepts)
        keys << configuration->processRequestExec(concept.first, QVariant()).toString();
    for (int i = 0; i < concepts.size(); ++i)
        concepts.at(i).second->setCurrentValue(keys.at(i));
}

// ---- Employee and seller sections --------------------------------------------------

void FormPerson::enableEmployeeSection(bool enable)
{
    switchEmployeeSection(enable, true);
}

// Enables or disables what only an employee uses. With resetValues, as when the user changes the
// box, old values are cleared in both directions; fillModelPost passes false, because the values
// on the form are then the record's own.
void FormPerson::switchEmployeeSection(bool enable, bool resetValues)
{
    xtfBirthCity->setEnabled(enable);
    if (resetValues)
        xtfBirthCity->setCurrentValue(QString());
    xifRetirementAge->setEnabled(enable);
    xfcEmployeeType->setEnabled(enable);

    xrfHealthFundCode->setEnabled(enable);
    xrfRetirementPensionCode->setEnabled(enable);
    // The birth city above is cleared even during set-up, but these three are not: at that time
    // the box may change because a record is being loaded, and its salary and codes must survive.
    if (resetValues && !_settingUp) {
        xrfBasicSalary->setText(zeroAmount);
        xrfHealthFundCode->clear();
        xrfRetirementPensionCode->clear();
    }

    const NKDetailTabs tabs(*this);
    for (const QString& detail : employeeDetailForms)
        tabs.setEnabled(detail, enable);

    // An employee must have a birth city, so the field may be empty only while the section is
    // disabled.
    xtfBirthCity->setNull(!enable);
    xdfBirthDate->setEnabled(enable);
}

void FormPerson::enableSellerSection(bool enable)
{
    gbxCommissions->setVisible(enable);
    NKDetailTabs(*this).setEnabled(salesCommissionForm, enable);
}

// Only an employee can sell. Clearing the seller box emits its toggled signal if it was ticked,
// and enableSellerSection then hides the commissions and disables their tab.
void FormPerson::changeSellerStatus(bool status)
{
    xbfCanSell->setEnabled(status);
    if (!status)
        xbfCanSell->setChecked(false);
}

void FormPerson::addComissions()
{
    // An empty category left by clearCategory counts as valid, so this stops only a category that
    // was typed and not accepted.
    if (xftCategory->status() != DKForeignTextField::Valid) {
        emit addLogEntry(tr("Debe escoger una categoría válida o dejar vacío el campo"),
                         WarningMessage);
        return;
    }
    const QString commission =
        ledCommission->text().isEmpty() ? zeroAmount : ledCommission->text();
    if (NKComponentBase* commissions = requiredComponent(salesCommissionForm)) {
        // The commission form receives the category first and the percentage text second, and does
        // the work for its items itself. An empty percentage was turned into "0.00" above.
        commissions->processRequestExec(QStringLiteral("AddCommission"),
                                        QStringList{xftCategory->currentValue(), commission});
    }
}

// Removing is adding with a commission of "0.00": the same path runs, including the check of the
// category.
void FormPerson::removeComissions()
{
    ledCommission->setText(zeroAmount);
    addComissions();
}

// ---- Record filter -------------------------------------------------------------------

bool FormPerson::processCustomRecordFilter(const QString& filter, int row)
{
    // The result says whether the row is to be hidden. A filter this form does not know hides
    // nothing.
    if (filter != sellerFilter)
        return false;
    const NKBrowseRecords records(_setModel);
    // Without both flags it cannot be told whether the person sells, so the row is hidden and the
    // gap is logged.
    if (!records.hasCell(row, IsEmployeeColumn) || !records.hasCell(row, CanSellColumn)) {
        emit addLogEntry(tr("No se encontró persona para filtrar combo box en el modelo "
                            "_componentSetModel (%1)")
                             .arg(title()),
                         FaultMessage);
        return true;
    }
    // A row stays only when both flags are set: an employee who cannot sell is hidden, and so is a
    // person marked as seller who is not an employee.
    return !(records.flag(row, IsEmployeeColumn) && records.flag(row, CanSellColumn));
}

// ---- Named requests ----------------------------------------------------------------------

QVariant FormPerson::processRequestExec(const QString& request, const QVariant& argument)
{
    // The column names are tried first and returned as plain text. The requests after them may
    // load records or wait for the server; an unknown request gives an invalid QVariant.
    for (const auto& columnRequest : columnRequests) {
        if (request == columnRequest.first)
            return columnRequest.second;
    }
    if (request == QLatin1String("IsSeller"))
        return isSeller(argument.toString());
    if (request == QLatin1String("IsEmployee"))
        return isEmployee(argument.toString());
    if (request == QLatin1String("GetEmployees"))
        return employees(argument.toStringList());
    if (request == QLatin1String("GetEmployeesInfo"))
        return employeesInfo(argument.toString());
    if (request == QLatin1String("SetEmployeeFilter")) {
        showOnly(QStringLiteral("fldIsEmployee"));
        return QVariant();
    }
    if (request == QLatin1String("SetSellerFilter")) {
        showOnly(QStringLiteral("fldCanSell"));
        return QVariant();
    }
    if (request == QLatin1String("CityCostCenter"))
        return cityCostCenter(argument.toString());
    if (request == QLatin1String("EmployeeBasicData"))
        return employeeBasicData(argument.toList());
    return QVariant();
}

// False also covers a key that is not found and records that could not be loaded, so a caller
// cannot tell these from a person who does not sell.
bool FormPerson::isSeller(const QString& key)
{
    if (!ensureRecords())
        return false;
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key);
    return row >= 0 && records.flag(row, IsEmployeeColumn) && records.flag(row, CanSellColumn);
}

bool FormPerson::isEmployee(const QString& key)
{
    if (!ensureRecords())
        return false;
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key);
    return row >= 0 && records.flag(row, IsEmployeeColumn);
}

// Makes the loaded records usable before they are searched. If they have been received and the
// form is active nothing is sent; otherwise the form is activated and waited for, and false means
// they did not arrive.
bool FormPerson::ensureRecords()
{
    NKMainWindowBase* host = mainWindow();
    if (_dataReceived && host && host->isComponentActive(componentName()))
        return true;
    activateInit();
    return waitComponentInit(this);
}

// Gives the active employees by key, without the keys in leftOut. The map orders its keys as text,
// so "10" comes before "9".
QVariantMap FormPerson::employees(const QStringList& leftOut)
{
    QVariantMap employees;
    if (!ensureRecords())
        return employees;
    const NKBrowseRecords records(_setModel);
    for (int row = 0; _setModel && row < _setModel->rowCount(); ++row) {
        const QString key = records.text(row, KeyColumn);
        if (!records.flag(row, IsEmployeeColumn) || !records.flag(row, ActiveColumn)
            || leftOut.contains(key))
            continue;
        // The name is joined as first, last and middle name, for example "Ana Rojas Luisa", which
        // is not the order used for sorting in activateInit.
        employees.insert(key, QStringList{records.text(row, FirstNameColumn),
                                          records.text(row, LastNameColumn),
                                          records.text(row, MiddleNameColumn)}
                                  .join(QLatin1Char(' ')));
    }
    return employees;
}

QVariant FormPerson::employeesInfo(const QString& branchKey)
{
    // Cleared here and not in keepEmployeesInfo, so a failed or empty answer leaves an empty map
    // instead of the data of an earlier branch.
    _employeesInfo.clear();
    if (!ensureRecords())
        return _employeesInfo;

    // The order of this list is relied on below: positions 0 to 4 are the joined forms, 5 the
    // expense concepts and the last one the accounts. If a form is missing the result is invalid,
    // not an empty map.
    QList<NKComponentBase*> forms;
    for (const QString& name : employeeInfoForms + QStringList{expensesConceptForm, accountForm}) {
        NKComponentBase* form = requiredComponent(name);
        if (!form)
            return QVariant();
        forms << form;
    }
    // The person's own table comes first, so position 0 stands for alias T1 and positions 1 to 5
    // for T2 to T6.
    QStringList formTables{dbTable()};
    for (int i = 0; i < employeeInfoForms.size(); ++i)
        formTables << forms.at(i)->dbTable();
    // Finds a column's name by table alias. Alias 1 is this form; alias 2 gives forms.at(0), the
    // cities, and alias 6 gives forms.at(4), the marital statuses. The list is captured by
    // reference and must outlive the query object.
    const auto columnOf = [this, &forms](int alias, const QString& request) {
        NKComponentBase* form = alias == 1 ? this : forms.at(alias - 2);
        return form->processRequestExec(request, QVariant()).toString();
    };
    const FormPersonEmployeeInfo query(formTables, forms.at(employeeInfoForms.size())->dbTable(),
                                       forms.last()->dbTable(), columnOf);
    // Whom the joins below leave out for want of an account is said first.
    selectRecordsXML(unbookedQuery, query.unbookedFields(), query.unbookedTables(), query.unbookedCondition(branchKey),
                     QString(), QString(), true);
    // The first answer is waited for before the second query is sent, so its warnings are logged
    // ahead of the employee list. A failure of the first does not stop the second.
    waitForCustomRequest(customRequestNumber());
    selectRecordsXML(employeeInfoQuery, query.fields(), query.tables(),
                     query.condition(branchKey), QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _employeesInfo;
}

QVariant FormPerson::cityCostCenter(const QString& key)
{
    // Looks only among the records already loaded, comparing the key with the stored value, not
    // with the text shown. A key that is not found gives an invalid QVariant.
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    if (row < 0)
        return QVariant();
    return _cityCostCenter.ask(records.value(row, CityColumn));
}

// Gives one text per employee, under the person's key, with the values in the order of the fields
// listed below.
QVariantMap FormPerson::employeeBasicData(const QVariantList& keys)
{
    QStringList wholeKeys;
    for (const QVariant& key : keys) {
        // The keys enter the query's text: only whole numbers may.
        if (NKSaveValue::isWholeNumber(key.toString()))
            wholeKeys << key.toString();
        else
            qCWarning(lcFormPerson) << "Employee data not asked for the key" << key.toString();
    }
    // With no usable key the condition would end in an empty IN list, which is not valid SQL, so
    // nothing is asked.
    if (wholeKeys.isEmpty())
        return QVariantMap();
    const QString key = processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    // The key must stay first, because keepBasicData uses it as the map's key; callers read the
    // other five by position.
    const QStringList fields = {
        key,
        processRequestExec(QStringLiteral("FLDBasicSalary"), QVariant()).toString(),
        processRequestExec(QStringLiteral("FLDBranch"), QVariant()).toString(),
        processRequestExec(QStringLiteral("FLDJob"), QVariant()).toString(),
        QStringLiteral("fldAccumulatedVacation"),
        QStringLiteral("fldAccumulatedVAT"),
    };
    // Keys 3, "x" and 8 give the condition "pkyPerson IN (3,8)"; the one in the middle was logged
    // and left out.
    selectRecordsXML(basicDataQuery, fields.join(QLatin1Char(',')), dbTable(),
                     QStringLiteral("%1 IN (%2)").arg(key, wholeKeys.join(QLatin1Char(','))),
                     QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _employeeBasicData;
}

// Limits the search list to the records whose given field is "1". Without a search model there is
// nothing to limit.
void FormPerson::showOnly(const QString& field)
{
    QKSortFilterProxyModel* search = componentSearchModel();
    if (!search)
        return;
    search->setProcessHidingRows(true);
    NKSearchFilter::showOnly(search, {{field, QStringLiteral("1")}});
}

// ---- Answers of the form's queries ---------------------------------------------------

void FormPerson::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                         int status)
{
    // The cost center helper sees each answer first and returns true for its own, which ends the
    // matter here.
    if (_cityCostCenter.takeAnswer(requestName, rows, status))
        return;
    if (requestName == basicDataQuery)
        keepBasicData(rows, status);
    else if (requestName == employeeInfoQuery)
        keepEmployeesInfo(rows, status);
    else if (requestName == unbookedQuery)
        warnUnbooked(rows, status);
}

void FormPerson::keepBasicData(const QStringList& rows, int status)
{
    // Cleared before the status is checked, so a failed query gives an empty map and not the
    // employees of the last call.
    _employeeBasicData.clear();
    if (status == 0) {
        emit addLogEntry(QStringLiteral("Error en el query FormPerson::SELEmpData!"), FaultMessage);
        return;
    }
    const QChar separator = QLatin1Char('|');
    // The first value becomes the key and the rest stays one text: "3|2500.00|1|4|0|0.00" is
    // stored under "3" as "2500.00|1|4|0|0.00".
    for (const QString& row : rows)
        _employeeBasicData.insert(row.section(separator, 0, 0), row.section(separator, 1));
}

// Tells the user which employees will be missing from the list and why. It only logs: the list
// itself comes from the next query.
void FormPerson::warnUnbooked(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("No se pudo verificar que las cuentas de los conceptos de gasto de los empleados "
                            "estén en el plan de cuentas"),
                         FaultMessage);
        return;
    }
    for (const QString& row : rows) {
        FormPersonEmployeeInfo::Unbooked unbooked;
        if (!FormPersonEmployeeInfo::readUnbooked(row, &unbooked))
            continue;
        const QString concept = QStringLiteral("%1 - %2").arg(unbooked.concept, unbooked.conceptName);
        // An empty account means that the concept has none; otherwise the account is named but
        // absent from the chart of accounts. Both texts take all their values in one arg call, so
        // a percent sign in a name is left as it is.
        const QString warning =
            unbooked.account.isEmpty()
                ? tr("El empleado %1 (código %2) queda fuera de la lista de empleados: su concepto de gasto %3 no "
                     "tiene cuenta")
                      .arg(unbooked.name, unbooked.key, concept)
                : tr("El empleado %1 (código %2) queda fuera de la lista de empleados: la cuenta %3 de su concepto "
                     "de gasto %4 no está en el plan de cuentas")
                      .arg(unbooked.name, unbooked.key, unbooked.account, concept);
        emit addLogEntry(warning, WarningMessage);
    }
}

void FormPerson::keepEmployeesInfo(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(QStringLiteral("Error en el query FormPerson::processCustomAnswerExec!"),
                         FaultMessage);
        return;
    }
    // An answer without rows is not an error but an empty list, so it is reported as a warning.
    if (rows.isEmpty()) {
        emit addLogEntry(QStringLiteral("No existen empleados habilitados !"), WarningMessage);
        return;
    }
    for (const QString& row : rows) {
        QString key;
        QStringList entry;
        // readRow splits the row into key and entry. A row it refuses is logged and left out, and
        // the others are still stored.
        if (FormPersonEmployeeInfo::readRow(row, &key, &entry))
            _employeesInfo.insert(key, entry);
        else
            qCWarning(lcFormPerson) << "An employee's data row without its"
                                    << FormPersonEmployeeInfo::RowValues << "values was left out";
    }
}
