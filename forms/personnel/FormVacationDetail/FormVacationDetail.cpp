#include "FormVacationDetail.h"

#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKEmployeeLines.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "VacationDays.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString vacationForm = QStringLiteral("FormVacation");
const QString personForm = QStringLiteral("FormPerson");
const QString workdayQuery = QStringLiteral("SELWorkday");
const QString holidayQuery = QStringLiteral("SELHoliday");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The columns of the lines, in the server's order.
enum Column { EmployeeColumn = 2, DaysColumn = 3, SplitColumn = 5 };

constexpr int employeeWidth = 140;
constexpr quint64 mostDays = 999;

} // namespace

FormVacationDetail::FormVacationDetail()
    : _queries(*this)
{
}

int FormVacationDetail::componentType()
{
    return Detail;
}

QIcon FormVacationDetail::icon()
{
    return QIcon();
}

QString FormVacationDetail::title()
{
    return tr("Detalle");
}

QString FormVacationDetail::componentName()
{
    return QStringLiteral("FormVacationDetail");
}

QString FormVacationDetail::masterComponent() const
{
    return vacationForm;
}

QString FormVacationDetail::dbTable()
{
    return QStringLiteral("hrsVacationDetail");
}

void FormVacationDetail::uiSetup()
{
    setupUi(this);
}

QVariant FormVacationDetail::processRequestExec(const QString&, const QVariant&)
{
    return QVariant();
}

// ---- Set-ups --------------------------------------------------------------------------------

void FormVacationDetail::createUIPost()
{
    if (LKForeignText* employees = _foreignTextDelegates.value(EmployeeColumn)) {
        employees->setForeignKeyWidth(employeeWidth);
        employees->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormVacationDetail::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormVacationDetail::deleteRow);
    xdvVacationDetail->setColumnWidth(EmployeeColumn, 220);
}

void FormVacationDetail::addSetupConf()
{
    if (auto* days = qobject_cast<LKDouble*>(xdvVacationDetail->itemDelegateForColumn(DaysColumn)))
        days->setRange(0, mostDays, uint(NKAccountingDecimals::of(*this)));
}

// ---- Lines -----------------------------------------------------------------------------------

void FormVacationDetail::enableVacationDates(bool enabled)
{
    if (NKComponentBase* vacation = component(vacationForm))
        vacation->processRequestExec(QStringLiteral("EnableCriticalWidgets"), enabled);
}

void FormVacationDetail::appendRow()
{
    // The days are counted for the dates the vacation shows: they stay.
    enableVacationDates(false);
    NKComponentBase::appendRow();
}

void FormVacationDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    if (_proxyModel && _proxyModel->rowCount() == 0)
        enableVacationDates(true);
}

void FormVacationDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (!foreignText || foreignText->foreignComponentName() != personForm)
        return;
    if (NKComponentBase* persons = component(personForm))
        persons->processRequestExec(QStringLiteral("SetEmployeeFilter"), QVariant());
}

// ---- Counting the days -------------------------------------------------------------------------

void FormVacationDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                       const QString& key, const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // The lines of a saved vacation keep their days.
    if (componentCurrentAction() == Editing || status != QLatin1String("1") || !_proxyModel)
        return;
    bool isRow = false;
    const int shownRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&isRow);
    const QModelIndex record = _proxyModel->mapToSource(_proxyModel->index(shownRow, EmployeeColumn));
    if (!isRow || !record.isValid())
        return;
    countDays(record.row(), NKGridCell::value(_objectModel->item(record.row(), EmployeeColumn)).trimmed());
}

QDate FormVacationDetail::vacationDate(const QString& request)
{
    NKComponentBase* vacation = component(vacationForm);
    return vacation ? QDate::fromString(vacation->processRequestExec(request, QVariant()).toString(), dateFormat)
                    : QDate();
}

void FormVacationDetail::countDays(int row, const QString& employee)
{
    // The key enters the queries' text: only a whole number may.
    if (!NKSaveValue::isWholeNumber(employee)) {
        emit addLogEntry(tr("No es posible contar los días de vacación del empleado '%1'").arg(employee),
                         WarningMessage);
        return;
    }
    const QDate start = vacationDate(QStringLiteral("StartDate"));
    const QDate end = vacationDate(QStringLiteral("EndDate"));
    VacationDays days;
    const NKQueryAnswers::Answer workdays = _queries.ask(
        workdayQuery, QStringLiteral("fldMonday,fldTuesday,fldWednesday,fldThursday,fldFriday,fldSaturday,fldSunday"),
        QStringLiteral("hrsWorkday"), QStringLiteral("codEmployee = %1 AND codCompany = 2").arg(employee));
    if (!workdays.succeeded()) {
        emit addLogEntry(QStringLiteral("Error en el query SELWorkday - FormVacationDetail::processCustomAnswerExec!"),
                         FaultMessage);
    } else if (workdays.rows.isEmpty()) {
        emit addLogEntry(tr("Empleado no tiene jornada laboral definida, se usará la jornada por defecto"),
                         InformationMessage);
        days = VacationDays(start, end, VacationDays::defaultWorkdays());
    } else {
        days = VacationDays(start, end, VacationDays::workdaysFrom(workdays.rows.first()));
    }
    const NKQueryAnswers::Answer holidays = _queries.ask(
        holidayQuery, QStringLiteral("fldDate"), QStringLiteral("hrsHoliday,agnPerson"),
        QStringLiteral("codCompanyBranch = codBranch AND pkyPerson = %1 AND fldDate >= %2 AND fldDate <= %3")
            .arg(employee, NKSqlLiteral::quoted(start.toString(dateFormat)),
                 NKSqlLiteral::quoted(end.toString(dateFormat))),
        QString(), QStringLiteral("fldDate"));
    if (!holidays.succeeded()) {
        emit addLogEntry(QStringLiteral("Error en el query SELHoliday - FormVacationDetail::processCustomAnswerExec!"),
                         FaultMessage);
    } else {
        for (const QString& holiday : holidays.rows)
            days.takeHoliday(QDate::fromString(holiday.trimmed(), dateFormat));
    }
    const QString counted = QString::number(days.days());
    NKGridCell::write(_objectModel, row, DaysColumn, counted);
    if (QStandardItem* split = _objectModel->item(row, SplitColumn))
        split->setData(days.split(), NKItemRoles::ValueRole);
}

void FormVacationDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}

// ---- Check before saving -----------------------------------------------------------------------

bool FormVacationDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKEmployeeLines(*this, EmployeeColumn).valid())
        return false;
    adjustSplits();
    return true;
}

void FormVacationDetail::adjustSplits()
{
    NKEmployeeLines lines(*this, EmployeeColumn);
    for (int row : lines.shownRows()) {
        QStandardItem* split = _objectModel->item(row, SplitColumn);
        if (!split)
            continue;
        const QString current = NKGridCell::value(split);
        const QString adjusted =
            VacationDays::adjustedSplit(current, NKGridCell::value(_objectModel->item(row, DaysColumn)));
        if (adjusted == current)
            continue;
        split->setData(adjusted, NKItemRoles::ValueRole);
        lines.markEdited(row);
    }
}
