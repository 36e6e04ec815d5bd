/*
 * Computes a payroll's salary lines from the employees of its branch and keeps the sums they post
 * for the payroll to ask for. A LoadEmployees request runs loadEmployees, which empties the
 * gathered postings, has loadEmployee calculate and write one employee at a time, and then lets
 * postWages add the net pay owed. The requests for accounts, discounts, bonuses and the total wage
 * answer from those same postings, so they tell of the latest load and are empty before the first
 * one. For a closed payroll the load also fills the rows of two other forms, the fixed discounts
 * and the sheets.
 */
#include "FormSalaryPayrollDetail.h"

#include "NKFormPayrollRequests.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSalaryLine.h"

#include <QColor>
#include <QStandardItemModel>

namespace {

const QString payrollForm = QStringLiteral("FormSalaryPayroll");
const QString personForm = QStringLiteral("FormPerson");
const QString fixedDiscountsForm = QStringLiteral("FormSalaryPayrollFixedDiscounts");
const QString sheetsForm = QStringLiteral("FormSalaryPayrollSheets");
const QString contributionsForm = QStringLiteral("FormDiscountException");
const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

constexpr int employeeColumn = NKSalaryLine::EmployeeColumn;
// The employee's values, as the person form gives them.
constexpr int hiringPosition = 9;

const QColor employeeBackground(216, 226, 236);
const QColor cellBackground(255, 255, 255);

} // namespace

FormSalaryPayrollDetail::FormSalaryPayrollDetail() = default;

int FormSalaryPayrollDetail::componentType()
{
    return Detail;
}

QIcon FormSalaryPayrollDetail::icon()
{
    return QIcon();
}

QString FormSalaryPayrollDetail::title()
{
    return tr("Detalle");
}

QString FormSalaryPayrollDetail::componentName()
{
    return QStringLiteral("FormSalaryPayrollDetail");
}

QString FormSalaryPayrollDetail::masterComponent() const
{
    return payrollForm;
}

QString FormSalaryPayrollDetail::dbTable()
{
    return QStringLiteral("hrsSalaryPayrollDetail");
}

void FormSalaryPayrollDetail::uiSetup()
{
    setupUi(this);
}

void FormSalaryPayrollDetail::createUIPost()
{
    const QList<QPair<int, int>> widths{{2, 130}, {3, 80}, {4, 80}, {5, 100}, {6, 60}};
    for (const auto& width : widths)
        xdvSalaryPayrollDetail->setColumnWidth(width.first, width.second);
    // The view opens no editor, and fillModelPost and loadEmployee also mark each cell as not
    // editable, so the computed figures cannot be typed over.
    xdvSalaryPayrollDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void FormSalaryPayrollDetail::fillModelPost()
{
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        for (int column = 0; column < _objectModel->columnCount(); ++column) {
            if (QStandardItem* cell = _objectModel->item(row, column))
                cell->setEditable(false);
        }
    }
}

// The lines agree to an annulment and refuse a restore.
bool FormSalaryPayrollDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    return !restore;
}

QStringList FormSalaryPayrollDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return QStringList();
}

bool FormSalaryPayrollDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// ---- Named requests ------------------------------------------------------------------------

QVariantMap FormSalaryPayrollDetail::variants(const QMap<QString, QString>& map)
{
    QVariantMap answer;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
        answer.insert(entry.key(), entry.value());
    return answer;
}

// The sums are handed out as they stand, without calculating anything, so LoadEmployees has to
// come first. A name not listed here gives an invalid QVariant.
QVariant FormSalaryPayrollDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkySalaryPayrollDetail");
    if (request == QLatin1String("FLDEmployeeMovement"))
        return QStringLiteral("codSalaryPayroll");
    if (request == QLatin1String("AccountData"))
        return variants(_postings.accounts);
    if (request == QLatin1String("FixedDiscountsData"))
        return variants(_postings.fixedDiscounts);
    if (request == QLatin1String("BonusData"))
        return variants(_postings.bonus);
    if (request == QLatin1String("SecBonusData"))
        return variants(_postings.secondBonus);
    if (request == QLatin1String("PrimaData"))
        return variants(_postings.prima);
    if (request == QLatin1String("TotalWage"))
        return _totalWage;
    if (request == QLatin1String("LoadEmployees"))
        return loadEmployees(argument.toString());
    return QVariant();
}

// ---- Loading the employees -----------------------------------------------------------------

bool FormSalaryPayrollDetail::loadEmployees(const QString& branch)
{
    // While a saved payroll is edited its rows stay and are rewritten in place. Otherwise the grid
    // is emptied, because each employee then appends a row and a second load would list everybody
    // twice.
    const bool refreshing = componentCurrentAction() == Editing;
    if (!refreshing && _objectModel->rowCount() > 0)
        _objectModel->removeRows(0, _objectModel->rowCount());
    // The rows of both linked forms are written anew by this load, so the earlier ones go first or
    // they would be doubled.
    for (const QString& linked : {fixedDiscountsForm, sheetsForm}) {
        NKComponentBase* form = component(linked);
        if (form && form->componentObjectModel()->rowCount() > 0)
            form->componentObjectModel()->removeRows(0, form->componentObjectModel()->rowCount());
    }
    // The postings add up over all the employees, so they must start empty at each load.
    _postings.clear();
    _totalWage = QStringLiteral("0");

    NKComponentBase* payroll = component(payrollForm);
    NKComponentBase* persons = component(personForm);
    const QDate period = payroll ? QDate::fromString(
                                       payroll->processRequestExec(QStringLiteral("Period"), QVariant()).toString(),
                                       dateFormat)
                                 : QDate();
    // A missing payroll leaves the period null, so past this check payroll is not null, which the
    // code below relies on. Having nothing to load counts as success.
    if (!persons || !period.isValid())
        return true;
    // Whatever day the period holds, the last of its month is used: 2024-02-10 gives 2024-02-29.
    const QDate periodEnd(period.year(), period.month(), period.daysInMonth());
    NKFormPayrollRequests requests(*this);
    const QList<NKEmployeeLines::Employee> employees =
        NKEmployeeLines::byName(persons->processRequestExec(QStringLiteral("GetEmployeesInfo"), branch).toMap());
    QStringList loaded;
    for (const NKEmployeeLines::Employee& employee : employees) {
        // The first employee that cannot be calculated ends the load. postWages is then not
        // reached and the total wage stays at "0".
        if (!loadEmployee(requests, employee, periodEnd, refreshing, payroll))
            return false;
        loaded << employee.key;
    }
    if (refreshing) {
        // The lines of employees no longer here go.
        NKEmployeeLines lines(*this, employeeColumn);
        for (int row : lines.shownRows()) {
            if (!loaded.contains(NKGridCell::value(_objectModel->item(row, employeeColumn)).simplified()))
                lines.remove(row);
        }
    }
    // The net total is complete only once the loop has passed every employee, so this cannot move
    // up.
    postWages();
    if (payroll->processRequestExec(QStringLiteral("Closed"), QVariant()).toBool())
        writeSheets(*payroll);
    return true;
}

// Calculates one employee's line and writes it to the grid. It returns false only when the
// calculation fails, with its error logged; an employee left without a line because of his hiring
// date still gives true.
bool FormSalaryPayrollDetail::loadEmployee(NKPayrollRequests& requests, const NKEmployeeLines::Employee& employee,
                                           const QDate& periodEnd, bool refreshing, NKComponentBase* payroll)
{
    NKSalaryLine::Employee line;
    line.record = employee.values;
    // Taken before the next line puts the employee's key in the place where the name came.
    line.fullName = employee.values.value(0);
    line.record[0] = employee.key;
    line.hiring = QDate::fromString(employee.values.value(hiringPosition), dateFormat);
    line.periodEnd = periodEnd;
    // Somebody hired after the month gets no line, while somebody hired on its very last day does.
    if (line.hiring.isValid() && line.hiring > periodEnd)
        return true;
    // Counts calendar months and ignores the days: hired 2023-11-20 with a period ending
    // 2024-02-29 gives 12 + 2 - 11 = 3. Without a valid hiring date the count runs from year zero,
    // 24290 for that same period, so it passes for very long service.
    line.monthsOfService = line.hiring.isValid() ? (periodEnd.year() - line.hiring.year()) * 12
            + periodEnd.month() - line.hiring.month()
                                                 : periodEnd.year() * 12 + periodEnd.month();
    // Each employee gets a calculation of his own, but all of them share the postings emptied in
    // loadEmployees.
    NKSalaryLine salary(requests, _postings);
    if (!salary.calculate(line)) {
        emit addLogEntry(salary.error(), WarningMessage);
        return false;
    }
    NKEmployeeLines lines(*this, employeeColumn);
    // A row of -1 means a new line is needed: on a first load for everyone, and on a refresh for
    // an employee the grid does not hold yet.
    int row = refreshing ? lines.rowOf(employee.key) : -1;
    if (row < 0) {
        appendRow();
        row = _objectModel->rowCount() - 1;
    } else {
        lines.markEdited(row);
    }
    const NKSalaryLine::Cells cells = salary.cells();
    // The cells come keyed by column, so a column the calculation does not give keeps what the row
    // had.
    for (auto cell = cells.constBegin(); cell != cells.constEnd(); ++cell) {
        NKGridCell::write(_objectModel, row, cell.key(), cell.value().value, cell.value().display);
        if (QStandardItem* item = _objectModel->item(row, cell.key())) {
            item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
            item->setBackground(cell.key() == employeeColumn ? employeeBackground : cellBackground);
            item->setEditable(false);
        }
    }
    if (payroll && payroll->processRequestExec(QStringLiteral("Closed"), QVariant()).toBool())
        writeFixedDiscounts(*payroll, employee.key);
    return true;
}

// An added payroll has no key to refer to yet, so its table's name and row 0 stand in: a table
// named t would give "LID - t - 0".
QString FormSalaryPayrollDetail::payrollReference(NKComponentBase& payroll)
{
    return payroll.componentCurrentAction() == Editing
        ? payroll.processRequestExec(QStringLiteral("Key"), QVariant()).toString()
        : QStringLiteral("LID - %1 - 0").arg(payroll.dbTable());
}

// The new row is row 0, so no row number has to be looked up, and the rows end in the reverse
// order of the calls. The first value goes to column 1, which leaves column 0 untouched.
void FormSalaryPayrollDetail::prependLinkRow(NKComponentBase& form, const QStringList& values)
{
    form.prependRow();
    QStandardItemModel* grid = form.componentObjectModel();
    for (int column = 1; column <= values.size(); ++column) {
        NKGridCell::write(grid, 0, column, values.at(column - 1));
        if (QStandardItem* item = grid->item(0, column)) {
            item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
            item->setBackground(cellBackground);
        }
    }
}

// Adds a row for each discount concept the contributions form answers with, holding the payroll,
// the employee, the concept's key and its value. Without either form nothing is written and the
// load goes on.
void FormSalaryPayrollDetail::writeFixedDiscounts(NKComponentBase& payroll, const QString& employee)
{
    NKComponentBase* fixedDiscounts = component(fixedDiscountsForm);
    NKComponentBase* contributions = component(contributionsForm);
    if (!fixedDiscounts || !contributions)
        return;
    const QString payrollKey = payrollReference(payroll);
    const QVariantMap concepts =
        contributions->processRequestExec(QStringLiteral("DiscountConcepts"), QString()).toMap();
    for (auto concept = concepts.constBegin(); concept != concepts.constEnd(); ++concept)
        prependLinkRow(*fixedDiscounts, {payrollKey, employee, concept.key(), concept.value().toString()});
}

// Runs once, after all the employees, since the sheets read are gathered over the whole load. They
// are grouped by the name of the form that owns them, and that form is asked for its table; if it
// is absent, its sheets are skipped.
void FormSalaryPayrollDetail::writeSheets(NKComponentBase& payroll)
{
    NKComponentBase* sheets = component(sheetsForm);
    if (!sheets)
        return;
    const QString payrollKey = payrollReference(payroll);
    for (auto read = _postings.sheets.constBegin(); read != _postings.sheets.constEnd(); ++read) {
        NKComponentBase* sheetForm = component(read.key());
        if (!sheetForm)
            continue;
        for (const QString& key : read.value())
            prependLinkRow(*sheets, {payrollKey, sheetForm->dbTable(), key});
    }
}

// Finds the account in two steps: the configuration names the concept for wages payable, and that
// concept's form gives the account. A net total of zero posts nothing but still sets the total
// wage.
void FormSalaryPayrollDetail::postWages()
{
    const QString concept = processRequest(configurationForm, QStringLiteral("WagesPayableConcept"), QVariant()).toString();
    const QString account = NKSalaryLine::payableAccountKey(
        processRequest(QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("ConceptAccount"), concept)
            .toStringList());
    // The employees are owed their net pays, whatever else the wages'
    // payable account takes (a contribution or a provision owed there has
    // its own payable).
    if (_postings.netTotal != TKDouble())
        NKPayrollPostings::subtract(_postings.accounts, account, _postings.netTotal);
    _totalWage = _postings.netTotal.toQString(2);
}
