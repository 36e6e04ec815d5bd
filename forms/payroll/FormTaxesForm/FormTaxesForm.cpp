/*
 * Runs the monthly sheet of employee taxes and answers one employee's VAT amount for a month.
 * uiSetup hands the widgets and the lines form to the base, which does the sheet's common work
 * from them. A request goes to the base first and reaches the tax query only when the base leaves
 * it unanswered. Before a save, the lines form is told to compute its VAT.
 */
#include "FormTaxesForm.h"

#include "NKSqlLiteral.h"

namespace {

const QString linesForm = QStringLiteral("FormTaxesFormDetail");
const QString taxesQuery = QStringLiteral("SELEmployeeTaxes");

} // namespace

FormTaxesForm::FormTaxesForm() = default;

QString FormTaxesForm::title()
{
    return tr("Formulario de Impuestos");
}

QString FormTaxesForm::componentName()
{
    return QStringLiteral("FormTaxesForm");
}

QString FormTaxesForm::dbTable()
{
    return QStringLiteral("hrsTaxesForm");
}

void FormTaxesForm::uiSetup()
{
    setupUi(this);
    Parts sheet;
    sheet.date = xdfDate;
    sheet.exchangeRate = xftExchangeRate;
    sheet.used = xbfUsed;
    sheet.usedSheet = UsedSheet::WarnAfterMonth;
    sheet.usedWarning = tr("El formulario de impuestos ya fue usado, debe anular primero la planilla de sueldos");
    sheet.lines = linesForm;
    sheet.keyColumn = QStringLiteral("pkyTaxesForm");
    sheet.documentNumber = xrfDocumentNumber;
    sheet.description = xtfDescription;
    setParts(sheet);
}

void FormTaxesForm::acceptFormPreCommit()
{
    // With no lines form at hand, the save goes on with the lines as they stand.
    if (NKComponentBase* lines = component(linesForm))
        lines->processRequestExec(QStringLiteral("CalcVAT"), QVariant());
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormTaxesForm::processRequestExec(const QString& request, const QVariant& argument)
{
    // The flag tells whether the base took the request, since its answer alone may be an empty
    // value.
    bool answered = false;
    const QVariant sheetAnswered = sheetAnswer(request, argument, &answered);
    if (answered)
        return sheetAnswered;
    if (request == QLatin1String("EmployeeTaxes"))
        return employeeTaxes(argument.toList());
    return QVariant();
}

// The argument holds the employee's key, then the day. An unusable day, a failed query and a month
// with no tax form give "0" alike; only the failed query is logged here.
QString FormTaxesForm::employeeTaxes(const QVariantList& argument)
{
    QString first;
    QString last;
    // Cleared first, so that an early return does not leave the sheets of an earlier request.
    setSheetsRead({});
    if (!monthUpTo(argument.value(1).toString(), &first, &last))
        return QStringLiteral("0");
    // The tax forms of the month by their period, not by their date; the
    // form's key comes last.
    const QString where = QStringLiteral("T1.pkyTaxesForm = T2.codTaxesForm AND T2.codEmployee = %1 AND T1.fldPeriod >= %2"
                                         " AND T1.fldPeriod <= %3  AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1")
                              .arg(NKSqlLiteral::quoted(argument.value(0).toString()), first, last);
    const NKQueryAnswers::Answer answer = queries().ask(
        taxesQuery, QStringLiteral("T2.fldVAT,T1.pkyTaxesForm"), QStringLiteral("hrsTaxesForm AS T1, hrsTaxesFormDetail AS T2"),
        where);
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query de impuestos por empleado"), FaultMessage);
        return QStringLiteral("0");
    }
    // Only the first line counts, as the server wrote it.
    if (answer.rows.isEmpty())
        return QStringLiteral("0");
    // Keeps only the row the answer is taken from, in the column order of the query: the VAT, then
    // the form's key.
    setSheetsRead(answer.rows.mid(0, 1));
    return withoutSheet(answer.rows.first());
}
