#include "FormWorkedTime.h"

#include "NKComponentCommandBar.h"
#include "NKDecimalText.h"
#include "NKRecordRights.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDate>

namespace {

const QString linesForm = QStringLiteral("FormWorkedTimeDetail");
const QString workedTimeQuery = QStringLiteral("SELEmployeeWorkedTime");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The columns of the sheets' lines the answer is read from, in its order.
enum WorkedValue { Quantity, Vacation, Absences, Sick, Other, ExtraHours, ChargeHours, SundayHours,
                   ExtraordinaryHours, HolidayHours, SundayAbsences, WorkedValues };

QStringList zeros()
{
    return QStringList(QVector<QString>(WorkedValues, QStringLiteral("0")).toList());
}

} // namespace

FormWorkedTime::FormWorkedTime() = default;

QString FormWorkedTime::title()
{
    return tr("Tiempo Trabajado");
}

QString FormWorkedTime::componentName()
{
    return QStringLiteral("FormWorkedTime");
}

QString FormWorkedTime::dbTable()
{
    return QStringLiteral("hrsWorkedTime");
}

void FormWorkedTime::uiSetup()
{
    setupUi(this);
    Parts sheet;
    sheet.date = xdfDate;
    sheet.exchangeRate = xftExchangeRate;
    sheet.used = xbfUsed;
    sheet.usedSheet = UsedSheet::WarnBeforeMonth;
    sheet.usedWarning = tr("La planilla de tiempo trabajado ya fue usada, debe anular primero la planilla "
                           "de sueldos");
    sheet.lines = linesForm;
    sheet.keyColumn = QStringLiteral("pkyWorkedTime");
    sheet.documentNumber = xrfDocumentNumber;
    sheet.description = xtfDescription;
    setParts(sheet);
}

// ---- Set-ups --------------------------------------------------------------------------------

void FormWorkedTime::createUIPost()
{
    NKMonthlySheet::createUIPost();
    connect(pbtLoad, &QPushButton::clicked, this, &FormWorkedTime::loadEmployees);
}

void FormWorkedTime::addSetupConf()
{
    NKMonthlySheet::addSetupConf();
    xdfPeriod->setEnabled(true);
}

void FormWorkedTime::editSetupConf()
{
    // The month of a saved sheet stays.
    xdfPeriod->setEnabled(false);
    NKMonthlySheet::editSetupConf();
}

// ---- Loading the employees ------------------------------------------------------------------

bool FormWorkedTime::mayLoad()
{
    const NKRecordRights rights(*this);
    const int action = componentCurrentAction();
    if (action == Adding && rights.mayAdd())
        return true;
    if (action == Editing && rights.mayAcceptEdit() && editCondition())
        return true;
    emit addLogEntry(tr("No es posible cargar los datos: la planilla no se está añadiendo ni puede "
                        "modificarse con sus permisos"),
                     WarningMessage);
    return false;
}

void FormWorkedTime::loadEmployees()
{
    if (!mayLoad())
        return;
    setEnabled(false);
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    setState(Loading);
    if (NKComponentBase* lines = requiredComponent(linesForm))
        lines->processRequestExec(QStringLiteral("LoadEmployees"), xftCompanyBranch->currentValue().simplified());
    setState(Ready);
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
    setEnabled(true);
}

// ---- Named requests -------------------------------------------------------------------------

QVariant FormWorkedTime::processRequestExec(const QString& request, const QVariant& argument)
{
    bool answered = false;
    const QVariant sheetAnswered = sheetAnswer(request, argument, &answered);
    if (answered)
        return sheetAnswered;
    if (request == QLatin1String("Period"))
        return xdfPeriod->date().toString(dateFormat);
    if (request == QLatin1String("Branch"))
        return xftCompanyBranch->currentValue().simplified();
    if (request == QLatin1String("Context"))
        return xftContext->currentValue().simplified();
    if (request == QLatin1String("EmployeeWorkedTime"))
        return employeeWorkedTime(argument.toList());
    return QVariant();
}

QStringList FormWorkedTime::employeeWorkedTime(const QVariantList& argument)
{
    const QString employee = argument.value(0).toString();
    const QDate date = QDate::fromString(argument.value(1).toString(), dateFormat);
    setSheetsRead({});
    if (!date.isValid())
        return zeros();
    const QDate firstDay(date.year(), date.month(), 1);
    // The sheet's key comes last.
    const NKQueryAnswers::Answer answer = queries().ask(
        workedTimeQuery,
        QStringLiteral("T2.fldQuantity,T2.fldVacation,T2.fldAbsences,T2.fldSick,T2.fldOther,T2.fldExtraHours,"
                       "T2.fldChargeHours,T2.fldSundayHours,T2.fldExtraordinaryHours,T2.fldHolidayHours,"
                       "T2.fldSundayAbsences,T1.pkyWorkedTime"),
        QStringLiteral("hrsWorkedTime AS T1, hrsWorkedTimeDetail AS T2"),
        QStringLiteral("T1.pkyWorkedTime = T2.codWorkedTime AND %1 = %2 AND T1.fldDate >= %3 AND T1.fldDate <= %4 "
                       "AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1")
            .arg(QStringLiteral("T2.codEmployee"), NKSqlLiteral::quoted(employee),
                 NKSqlLiteral::quoted(firstDay.toString(dateFormat)),
                 NKSqlLiteral::quoted(date.toString(dateFormat))));
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query de tiempo trabajado"), FaultMessage);
        return zeros();
    }
    // Only the first line counts.
    setSheetsRead(answer.rows.mid(0, 1));
    return workedTime(answer.rows);
}

QStringList FormWorkedTime::workedTime(const QStringList& rows)
{
    if (rows.isEmpty())
        return zeros();
    // Only the first line counts.
    const QStringList values = rows.first().split(QLatin1Char('|'));
    if (values.size() < WorkedValues)
        return zeros();
    QList<TKDouble> numbers;
    for (int value = 0; value < WorkedValues; ++value)
        numbers << NKDecimalText::value(values.at(value));
    TKDouble worked = numbers.at(Quantity) - numbers.at(Absences) - numbers.at(SundayAbsences);
    const TKDouble none(QStringLiteral("0"));
    if (worked < none)
        worked = none;
    numbers[Quantity] = worked;
    QStringList answer;
    for (const TKDouble& number : qAsConst(numbers))
        answer << number.toQString(1);
    return answer;
}
