/*
 * Adds up an employee's overtime hours by kind, from the first of a month to the day asked, for
 * other forms that request them. The request goes from processRequestExec to employeeOvertime,
 * which queries the stored documents and their lines, and then to hoursByKind, which sums the
 * rows. An answer to it has five numbers, all zeros when the date is not valid or the query fails.
 * The rest fits the form into the monthly sheet it is based on and lets a caller switch automatic
 * browsing off until the next activation.
 */
#include "FormOvertime.h"

#include "NKSqlLiteral.h"

#include <QDate>

namespace {

const QString overtimeQuery = QStringLiteral("SELEmployeeOvertime");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Sets both the length of the answer and the highest kind that is counted.
constexpr int overtimeKinds = 5;

QStringList zeros()
{
    return QStringList(QVector<QString>(overtimeKinds, QStringLiteral("0")).toList());
}

} // namespace

FormOvertime::FormOvertime() = default;

QString FormOvertime::title()
{
    return tr("Trabajo Adicional");
}

QString FormOvertime::componentName()
{
    return QStringLiteral("FormOvertime");
}

QString FormOvertime::dbTable()
{
    return QStringLiteral("hrsOvertime");
}

void FormOvertime::uiSetup()
{
    setupUi(this);
    // Filled in after setupUi, because the widget pointers copied here are set only when it
    // creates the widgets.
    Parts sheet;
    sheet.date = xdfDate;
    sheet.used = xbfUsed;
    sheet.usedSheet = UsedSheet::NotAsked;
    sheet.generatedBy = xfcParentComponent;
    sheet.copied = true;
    setParts(sheet);
}

// ---- Life cycle ------------------------------------------------------------------------------

void FormOvertime::activateInit()
{
    // Switched on before the base activation, so that automaticBrowse() already answers true
    // during it. A SetAutomaticBrowse request made earlier is thereby overridden.
    _automaticBrowse = true;
    NKMonthlySheet::activateInit();
}

bool FormOvertime::automaticBrowse() const
{
    return _automaticBrowse;
}

void FormOvertime::createUIPost()
{
    NKMonthlySheet::createUIPost();
    xfcParentComponent->hide();
    lblParentComponent->hide();
}

void FormOvertime::addSetupConf()
{
    NKMonthlySheet::addSetupConf();
    // The shown text and the TxtValue property are separate, so both are emptied for a new
    // document.
    xtfDescription->setPlainText(QString());
    xtfDescription->setProperty("TxtValue", QString());
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormOvertime::processRequestExec(const QString& request, const QVariant& argument)
{
    // This and the next request answer with column names, not with the values on screen.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyOvertime");
    if (request == QLatin1String("FLDDocumentNumber"))
        return QStringLiteral("fldDocumentNumber");
    if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
        return QVariant();
    }
    if (request == QLatin1String("EmployeeOvertime"))
        return employeeOvertime(argument.toList());
    return QVariant();
}

QStringList FormOvertime::employeeOvertime(const QVariantList& argument)
{
    // The arguments are the employee's key, the day as yyyy-MM-dd and, optionally, a context.
    // value() gives an empty variant for a missing position, so a shorter list is allowed.
    const QString employee = argument.value(0).toString();
    const QDate date = QDate::fromString(argument.value(1).toString(), dateFormat);
    const QString context = argument.value(2).toString();
    if (!date.isValid())
        return zeros();
    // For 2024-03-20 the range runs from 2024-03-01 to 2024-03-20, so later documents of that
    // month stay out. The values are put in by one arg call, which does not look for place markers
    // inside the inserted texts.
    QString where = QStringLiteral("%1 = %2 AND T1.fldDate >= %3 AND T1.fldDate <= %4 AND T1.pkyOvertime = T2.codOvertime")
                        .arg(QStringLiteral("T2.codEmployee"), NKSqlLiteral::quoted(employee),
                             NKSqlLiteral::quoted(QDate(date.year(), date.month(), 1).toString(dateFormat)),
                             NKSqlLiteral::quoted(date.toString(dateFormat)));
    // Of one context when one is asked.
    if (!context.simplified().isEmpty())
        where += QStringLiteral(" AND T1.sysContext = %1").arg(NKSqlLiteral::quoted(context));
    where += QStringLiteral(" AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1");
    // hoursByKind reads the columns by position, so the kind must stay first and the hours second.
    const NKQueryAnswers::Answer answer = queries().ask(overtimeQuery, QStringLiteral("T2.codType,T2.fldHours"),
                                                        QStringLiteral("hrsOvertime AS T1, hrsOvertimeDetail AS T2"),
                                                        where);
    if (!answer.succeeded()) {
        // The caller gets the same zeros as for an employee without overtime; only the log entry
        // tells the failure.
        emit addLogEntry(tr("Error en el query de tiempo extra"), FaultMessage);
        return zeros();
    }
    return hoursByKind(answer.rows);
}

QStringList FormOvertime::hoursByKind(const QStringList& rows)
{
    // Kind 1 is summed at index 0 and kind 5 at index 4.
    QList<qint64> sums;
    for (int kind = 0; kind < overtimeKinds; ++kind)
        sums << 0;
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        bool kindRead = false;
        bool hoursRead = false;
        // Rows "1|4", "3|2", "1|3" and "6|9" give 7, 0, 2, 0, 0: kind 6 is out of range. A row
        // such as "2|1.5" is skipped whole, because 1.5 does not parse as an integer.
        const qint64 kind = values.value(0).trimmed().toLongLong(&kindRead);
        const qint64 hours = values.value(1).trimmed().toLongLong(&hoursRead);
        if (kindRead && hoursRead && kind >= 1 && kind <= overtimeKinds)
            sums[int(kind) - 1] += hours;
    }
    QStringList answer;
    for (qint64 sum : qAsConst(sums))
        answer << QString::number(sum);
    return answer;
}
