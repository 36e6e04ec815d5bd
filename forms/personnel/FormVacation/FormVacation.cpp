/*
 * Works out how many vacation days an employee has in a month, and offers the vacation on screen
 * to other forms field by field. An EmployeeVacation request leads to a query for the vacations
 * that touch the span from the first of the month to the day asked. monthDays then picks from each
 * row the part of its split that belongs to that month and adds the parts up. Requests the base
 * sheet knows are answered there first, and the two dates are locked or unlocked together by
 * request.
 */
#include "FormVacation.h"

#include "NKDecimalText.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDate>

namespace {

const QString linesForm = QStringLiteral("FormVacationDetail");
const QString vacationQuery = QStringLiteral("SELEmployeeVacation");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// A row of the vacation query.
enum VacationValue { StartValue, EndValue, SplitValue, FromValue, ToValue };

} // namespace

FormVacation::FormVacation() = default;

QString FormVacation::title()
{
    return tr("Vacaciones");
}

QString FormVacation::componentName()
{
    return QStringLiteral("FormVacation");
}

QString FormVacation::dbTable()
{
    return QStringLiteral("hrsVacation");
}

void FormVacation::uiSetup()
{
    setupUi(this);
    // The parts point at widgets, so they can be filled in only after setupUi has created them.
    Parts sheet;
    sheet.date = xdfStartDate;
    sheet.exchangeRate = xftExchangeRate;
    sheet.used = xbfUsed;
    sheet.usedSheet = UsedSheet::RefuseAtOnce;
    sheet.usedWarning = tr("El registro de vacación ya fue usado, debe anular primero el registro de tiempo "
                           "trabajado correspondiente");
    sheet.lines = linesForm;
    setParts(sheet);
}

void FormVacation::createUIPost()
{
    NKMonthlySheet::createUIPost();
    // Kept in the record as they come, never chosen here.
    for (QWidget* hidden : QList<QWidget*>{xfcTime, xfcType, lblTime, lblType})
        hidden->hide();
}

bool FormVacation::addCondition()
{
    // The base's refusal stands and leaves the dates as they were. Once adding is allowed, both
    // dates are opened, since an EnableCriticalWidgets request for an earlier vacation may have
    // left them disabled.
    if (!NKMonthlySheet::addCondition())
        return false;
    processRequestExec(QStringLiteral("EnableCriticalWidgets"), true);
    return true;
}

// ---- Named requests -------------------------------------------------------------------------

QVariant FormVacation::processRequestExec(const QString& request, const QVariant& argument)
{
    bool answered = false;
    // The separate flag is needed because an empty QVariant can be a proper answer; the returned
    // value alone would not show whether the base knew the request.
    const QVariant sheetAnswered = sheetAnswer(request, argument, &answered);
    if (answered)
        return sheetAnswered;
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyVacation");
    // From here to the description, the answers come from the widgets and so follow the vacation
    // on screen, including edits not saved yet.
    if (request == QLatin1String("Key"))
        return xpkVacation->text();
    if (request == QLatin1String("Number"))
        return xrfDocumentNumber->text();
    if (request == QLatin1String("StartDate"))
        return xdfStartDate->date().toString(dateFormat);
    if (request == QLatin1String("EndDate"))
        return xdfEndDate->date().toString(dateFormat);
    if (request == QLatin1String("Description"))
        return xtfDescription->toPlainText();
    if (request == QLatin1String("EnableCriticalWidgets")) {
        const bool enabled = argument.toBool();
        xdfStartDate->setEnabled(enabled);
        xdfEndDate->setEnabled(enabled);
        return QVariant();
    }
    if (request == QLatin1String("EmployeeVacation"))
        return employeeVacation(argument.toList());
    return QVariant();
}

QString FormVacation::employeeVacation(const QVariantList& argument)
{
    // Expects the employee's key and then the day as yyyy-MM-dd. A missing or unreadable day gives
    // "0" without a query.
    const QString employee = argument.value(0).toString();
    const QDate date = QDate::fromString(argument.value(1).toString(), dateFormat);
    if (!date.isValid())
        return QStringLiteral("0");
    const QString from = NKSqlLiteral::quoted(QDate(date.year(), date.month(), 1).toString(dateFormat));
    const QString to = NKSqlLiteral::quoted(date.toString(dateFormat));
    // The month's limits are selected as columns too, so each row brings its own span and
    // monthDays needs nothing else. The column order must match VacationValue. The three date
    // conditions take vacations that start in the span, end in it, or begin before and finish
    // after it.
    const NKQueryAnswers::Answer answer = queries().ask(
        vacationQuery, QStringLiteral("T1.fldStartDate, T1.fldEndDate,T2.fldSplit, %1, %2").arg(from, to),
        QStringLiteral("hrsVacation AS T1, hrsVacationDetail AS T2"),
        QStringLiteral("T1.pkyVacation = T2.codVacation AND T2.codEmployee = %1 AND ((T1.fldStartDate >= %2 AND "
                       "T1.fldStartDate <= %3) OR (T1.fldEndDate >= %2 AND T1.fldEndDate <= %3) OR "
                       "(T1.fldStartDate < %2 AND T1.fldEndDate > %3))  AND T1.sysEnabled = 1 AND "
                       "T1.sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(employee), from, to));
    if (!answer.succeeded()) {
        // A failed query also answers "0", so the log entry is the only sign that the figure was
        // not really counted.
        emit addLogEntry(tr("Error en el query de vacaciones"), FaultMessage);
        return QStringLiteral("0");
    }
    return monthDays(answer.rows);
}

QString FormVacation::monthDays(const QStringList& rows)
{
    TKDouble total(QStringLiteral("0"));
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        const QDate start = QDate::fromString(values.value(StartValue), dateFormat);
        const QDate end = QDate::fromString(values.value(EndValue), dateFormat);
        const QDate from = QDate::fromString(values.value(FromValue), dateFormat);
        const QDate to = QDate::fromString(values.value(ToValue), dateFormat);
        // The split holds one figure per calendar month, joined by "-". A vacation from 2024-03-27
        // to 2024-05-04 with "5-30-4" gives 5 when asked for March 31, 30 for April 30 and 4 for
        // May 31.
        const QStringList parts = values.value(SplitValue).split(QLatin1Char('-'));
        // The start is tested first and the branches exclude each other, so a vacation that both
        // starts and ends in the span is counted once, by its first figure. One that surrounds the
        // span adds nothing unless its split has a second figure.
        if (from <= start && start <= to)
            total = total + NKDecimalText::value(parts.first());
        else if (from <= end && end <= to)
            total = total + NKDecimalText::value(parts.last());
        else if (start < from && end > to && parts.size() >= 2)
            total = total + NKDecimalText::value(parts.at(1));
    }
    return total.toQString(1);
}
