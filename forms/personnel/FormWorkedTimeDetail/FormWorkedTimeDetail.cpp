#include "FormWorkedTimeDetail.h"

#include "LKDouble.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"

#include <QColor>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString sheetForm = QStringLiteral("FormWorkedTime");
const QString personForm = QStringLiteral("FormPerson");
const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString vacationForm = QStringLiteral("FormVacation");
const QString overtimeForm = QStringLiteral("FormOvertime");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The columns of the lines, in the server's order.
enum Column {
    EmployeeColumn = 2,
    MinimumUnitColumn = 3,
    QuantityColumn = 4,
    FirstAbsenceColumn = 5,
    LastAbsenceColumn = 8,
    VacationColumn = 9,
    ExtraHoursColumn = 10,
    ChargeHoursColumn = 11,
    SundayHoursColumn = 12,
    ExtraordinaryHoursColumn = 13,
    HolidayHoursColumn = 14,
};

// The employee's values the lines take, as the person form gives them.
enum EmployeeValue { FullName = 0, HiringDate = 9, Gender = 12, MinimumUnit = 13 };

// The hours of each kind of overtime (1 to 5, in the answer's order) and
// the column they go to.
const QList<QPair<int, int>>& overtimeColumns()
{
    static const QList<QPair<int, int>> columns{{0, ExtraHoursColumn},
                                                {1, ChargeHoursColumn},
                                                {3, SundayHoursColumn},
                                                {4, ExtraordinaryHoursColumn},
                                                {2, HolidayHoursColumn}};
    return columns;
}
constexpr int overtimeKinds = 5;

const QColor employeeBackground(216, 226, 236);
const QColor cellBackground(255, 255, 255);
constexpr int employeeWidth = 140;
constexpr quint64 mostDays = 30;
constexpr quint64 mostHours = 399;
constexpr uint dayDecimals = 2;

const QAbstractItemView::EditTriggers editableTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

FormWorkedTimeDetail::FormWorkedTimeDetail() = default;

int FormWorkedTimeDetail::componentType()
{
    return Detail;
}

QIcon FormWorkedTimeDetail::icon()
{
    return QIcon();
}

QString FormWorkedTimeDetail::title()
{
    return tr("Detalle");
}

QString FormWorkedTimeDetail::componentName()
{
    return QStringLiteral("FormWorkedTimeDetail");
}

QString FormWorkedTimeDetail::masterComponent() const
{
    return sheetForm;
}

QString FormWorkedTimeDetail::dbTable()
{
    return QStringLiteral("hrsWorkedTimeDetail");
}

void FormWorkedTimeDetail::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups --------------------------------------------------------------------------------

void FormWorkedTimeDetail::createUIPost()
{
    // The columns the load fills are not typed.
    const QList<int> filled{EmployeeColumn,     MinimumUnitColumn,        VacationColumn,
                            ExtraHoursColumn,   ChargeHoursColumn,        SundayHoursColumn,
                            ExtraordinaryHoursColumn, HolidayHoursColumn};
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        for (int column : filled) {
            if (QStandardItem* header = model ? model->horizontalHeaderItem(column) : nullptr)
                header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        }
    }
    if (LKForeignText* employees = _foreignTextDelegates.value(EmployeeColumn)) {
        employees->setForeignKeyWidth(employeeWidth);
        employees->setUnique(true);
    }
    for (int column = FirstAbsenceColumn; column <= VacationColumn; ++column) {
        if (auto* days = qobject_cast<LKDouble*>(xdvWorkedTimeDetail->itemDelegateForColumn(column)))
            days->setRange(0, mostDays, dayDecimals);
    }
    if (auto* quantity = qobject_cast<LKInteger*>(xdvWorkedTimeDetail->itemDelegateForColumn(QuantityColumn)))
        quantity->setRange(0, mostDays);
    for (int column = ExtraHoursColumn; column <= HolidayHoursColumn; ++column) {
        if (auto* hours = qobject_cast<LKInteger*>(xdvWorkedTimeDetail->itemDelegateForColumn(column)))
            hours->setRange(0, mostHours);
    }
    xdvWorkedTimeDetail->setColumnWidth(EmployeeColumn, 220);
}

void FormWorkedTimeDetail::setGridEditable(bool editable)
{
    const QAbstractItemView::EditTriggers triggers = editable ? editableTriggers : QAbstractItemView::NoEditTriggers;
    setCurrentEditTriggers(triggers);
    xdvWorkedTimeDetail->setEditTriggers(triggers);
}

void FormWorkedTimeDetail::addSetupConf()
{
    // A new sheet's lines are typed, whatever sheet was shown before.
    setGridEditable(true);
}

void FormWorkedTimeDetail::editSetupConf()
{
    setGridEditable(false);
}

void FormWorkedTimeDetail::fillModelPost()
{
    if (componentCurrentAction() != Editing)
        return;
    NKComponentBase* sheet = component(sheetForm);
    setGridEditable(sheet && sheet->editCondition());
}

bool FormWorkedTimeDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return NKEmployeeLines(*this, EmployeeColumn).valid();
}

// ---- Named requests ---------------------------------------------------------------------------

QVariant FormWorkedTimeDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("LoadEmployees"))
        loadEmployees(argument.toString());
    return QVariant();
}

// ---- Loading the employees ----------------------------------------------------------------------

int FormWorkedTimeDetail::workingDays(int periodDays, const QDate& hiring, const QDate& firstDay)
{
    const int before = hiring.isValid() && hiring > firstDay ? int(firstDay.daysTo(hiring)) : 0;
    return std::max(0, periodDays - before);
}

void FormWorkedTimeDetail::loadEmployees(const QString& branch)
{
    NKComponentBase* persons = requiredComponent(personForm);
    NKComponentBase* sheet = requiredComponent(sheetForm);
    if (!persons || !sheet)
        return;
    const bool refreshing = componentCurrentAction() == Editing;
    if (!refreshing && _objectModel->rowCount() > 0)
        _objectModel->removeRows(0, _objectModel->rowCount());

    Month month;
    const QDate period = QDate::fromString(sheet->processRequestExec(QStringLiteral("Period"), QVariant()).toString(),
                                           dateFormat);
    if (!period.isValid())
        return;
    month.firstDay = QDate(period.year(), period.month(), 1);
    month.lastDay = month.firstDay.addMonths(1).addDays(-1);
    month.context = sheet->processRequestExec(QStringLiteral("Context"), QVariant()).toString();
    month.vacations = requiredComponent(vacationForm);
    month.overtime = requiredComponent(overtimeForm);

    const QList<Employee> employees =
        NKEmployeeLines::byName(persons->processRequestExec(QStringLiteral("GetEmployeesInfo"), branch).toMap());
    QStringList loaded;
    for (const Employee& employee : employees) {
        if (fillEmployee(employee, month, refreshing))
            loaded << employee.key;
    }
    if (!refreshing)
        return;
    // The lines of employees who are no longer employed here go.
    NKEmployeeLines lines(*this, EmployeeColumn);
    for (int row : lines.shownRows()) {
        if (!loaded.contains(NKGridCell::value(_objectModel->item(row, EmployeeColumn)).simplified()))
            lines.remove(row);
    }
}

bool FormWorkedTimeDetail::fillEmployee(const Employee& employee, const Month& month, bool refreshing)
{
    const QDate hiring = QDate::fromString(employee.values.value(HiringDate), dateFormat);
    if (hiring.isValid() && hiring > month.lastDay)
        return false;
    NKEmployeeLines lines(*this, EmployeeColumn);
    int row = refreshing ? lines.rowOf(employee.key) : -1;
    const bool newLine = row < 0;
    if (newLine) {
        appendRow();
        row = _objectModel->rowCount() - 1;
    }
    const QVariantList asked{employee.key, month.lastDay.toString(dateFormat), month.context};
    const QVariantList hours = month.overtime
        ? month.overtime->processRequestExec(QStringLiteral("EmployeeOvertime"), asked).toList()
        : QVariantList();
    if (hours.size() == overtimeKinds) {
        for (const auto& kind : overtimeColumns()) {
            const QString value = hours.at(kind.first).toString();
            fillCell(row, kind.second, value, value, cellBackground, false);
        }
    }
    const QString vacation = month.vacations
        ? month.vacations->processRequestExec(QStringLiteral("EmployeeVacation"), asked).toString()
        : QStringLiteral("0");
    fillCell(row, VacationColumn, vacation, vacation, cellBackground, false);
    if (newLine) {
        fillCell(row, EmployeeColumn, employee.key,
                 QStringLiteral("%1 - %2").arg(employee.key, employee.values.value(FullName)), employeeBackground,
                 false);
        const QString unit = employee.values.value(MinimumUnit);
        fillCell(row, MinimumUnitColumn, unit, unit, cellBackground, false);
        const QString days = workingDaysOf(employee, month.firstDay);
        fillCell(row, QuantityColumn, days, days, cellBackground, true);
    } else {
        markCell(row, EmployeeColumn, employeeBackground, false);
        markCell(row, MinimumUnitColumn, cellBackground, false);
        markCell(row, QuantityColumn, cellBackground, true);
        lines.markEdited(row);
    }
    return true;
}

QString FormWorkedTimeDetail::workingDaysOf(const Employee& employee, const QDate& firstDay)
{
    const QString gender = employee.values.value(Gender);
    QString request;
    if (gender == QLatin1String("1"))
        request = QStringLiteral("ManWorkingDays");
    else if (gender == QLatin1String("2"))
        request = QStringLiteral("WomanWorkingDays");
    else
        return QString();
    const uint periodDays = processRequest(configurationForm, request, QVariant()).toString().toUInt();
    const QDate hiring = QDate::fromString(employee.values.value(HiringDate), dateFormat);
    return QString::number(workingDays(int(periodDays), hiring, firstDay));
}

void FormWorkedTimeDetail::fillCell(int row, int column, const QString& value, const QString& display,
                                    const QColor& background, bool editable)
{
    NKGridCell::write(_objectModel, row, column, value, display);
    markCell(row, column, background, editable);
}

void FormWorkedTimeDetail::markCell(int row, int column, const QColor& background, bool editable)
{
    QStandardItem* cell = _objectModel->item(row, column);
    if (!cell)
        return;
    cell->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    cell->setBackground(background);
    cell->setEditable(editable);
}
