/*
 * Computes an employee's labour and employer contributions and keeps the results for the requests
 * that follow. EmployeeAFP or EmployeePatron runs the query for its kind and returns the total;
 * the account and concept requests then read the breakdowns left by the latest such call. The two
 * kinds have separate accumulators but share one map by fixed discount, which grows until
 * CleanConcepts empties it. The form also browses the discounts of one employee for its grid.
 */
#include "FormDiscountException.h"

#include "NKDecimalText.h"
#include "NKSqlLiteral.h"

#include <QToolButton>

namespace {

const QString labourQuery = QStringLiteral("SELEmployeeAFP");
const QString employerQuery = QStringLiteral("SELEmployeePatron");
// The base amounts enter the query's field list as numbers of this many
// decimals at most, so that the server hands them back with every row.
constexpr int baseDecimals = 6;

} // namespace

FormDiscountException::FormDiscountException()
    : _queries(*this)
{
}

QString FormDiscountException::title()
{
    return tr("Dctos.Fijos AFP - Caja");
}

QString FormDiscountException::componentName()
{
    return QStringLiteral("FormDiscountException");
}

QString FormDiscountException::dbTable()
{
    return QStringLiteral("hrsDiscountException");
}

QString FormDiscountException::masterComponent() const
{
    return QStringLiteral("FormPerson");
}

int FormDiscountException::componentType()
{
    return Detail;
}

QIcon FormDiscountException::icon()
{
    return QIcon();
}

bool FormDiscountException::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormDiscountException::uiSetup()
{
    setupUi(this);
}

void FormDiscountException::createUIPost()
{
    connect(tbtAdd, &QToolButton::clicked, this, &FormDiscountException::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormDiscountException::deleteRow);
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormDiscountException::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyDiscountException");
    if (request == QLatin1String("BrowsePerEmployee")) {
        browsePerEmployee(argument.toList());
        return QVariant();
    }
    // Empties just the map by fixed discount. Without this request, amounts keep adding up over
    // kinds and employees: 12.50 from one call and 7.50 from the next under the same discount read
    // as 20.
    if (request == QLatin1String("CleanConcepts")) {
        _discountConcepts.clear();
        return QVariant();
    }
    if (request == QLatin1String("EmployeeAFP"))
        return employeeContributions(argument.toList(), EmployeeContributions::Labour);
    // Reads what the last EmployeeAFP call stored, so that request must come first; before it the
    // map is empty. The employer's maps depend on EmployeePatron in the same way.
    if (request == QLatin1String("AFPAccounts"))
        return _labour.accounts();
    if (request == QLatin1String("AFPConcepts"))
        return _labour.concepts();
    if (request == QLatin1String("EmployeePatron"))
        return employeeContributions(argument.toList(), EmployeeContributions::Employer);
    if (request == QLatin1String("PatronAccounts"))
        return _employer.accounts();
    if (request == QLatin1String("PatronConcepts"))
        return _employer.concepts();
    if (request == QLatin1String("DiscountConcepts"))
        return _discountConcepts;
    return QVariant();
}

void FormDiscountException::browsePerEmployee(const QVariantList& argument)
{
    // The argument holds the employee's key at position 0, quoted before it enters the condition,
    // and at position 1 a text passed on as the last browse argument.
    const QString where =
        QStringLiteral("codEmployee = %1").arg(NKSqlLiteral::quoted(argument.value(0).toString()));
    browseRecordsXML(dbTable(), 1, true, true, where, true, true, false, false, argument.value(1).toString());
}

QStringList FormDiscountException::employeeContributions(const QVariantList& argument,
                                                         EmployeeContributions::Kind kind)
{
    // A reference, not a copy: the sums must stay in the member for the later account and concept
    // requests.
    EmployeeContributions& contributions = kind == EmployeeContributions::Labour ? _labour : _employer;
    // Cleared before the query, so that a failure leaves a zero total and empty maps instead of
    // the previous employee's figures.
    contributions.clear();
    // The base amounts travel in the field list: only as plain numbers.
    const QString first = NKDecimalText::canonical(argument.value(1).toString(), baseDecimals);
    const QString second = NKDecimalText::canonical(argument.value(2).toString(), baseDecimals);
    // The order must match EmployeeContributions::Value, which reads the values by position; the
    // two bases land at 6 and 7. An empty base becomes 0, since nothing between two commas would
    // break the field list.
    const QString fields = QStringLiteral("T2.codPaymentConcept, T2.codPayrollConcept, T2.codCompany,T2.fldIsFixed, "
                                          "T2.fldAmount, T2.fldNonTaxableMin, %1, %2, T3.codPayableConceptAccount, "
                                          "T4.fldName, T2.pkyFixedDiscounts")
                               .arg(first.isEmpty() ? QStringLiteral("0") : first,
                                    second.isEmpty() ? QStringLiteral("0") : second);
    // fldIsLaboral separates the kinds: 1 selects the labour discounts and 0 the employer's.
    // Discounts that are not both enabled and authorized drop out here and so never reach the
    // sums.
    const QString where =
        QStringLiteral("T1.codEmployee = %1 AND T1.codFixedDiscount = T2.pkyFixedDiscounts AND T2.fldIsLaboral = %2"
                       " AND T2.codPaymentConcept = T3.pkyAccountsPayableConcept  AND T3.codPayableConceptAccount ="
                       " T4.pkyAccount AND T2.sysEnabled = 1 AND T2.sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(argument.value(0).toString()),
                 kind == EmployeeContributions::Labour ? QStringLiteral("1") : QStringLiteral("0"));
    const NKQueryAnswers::Answer answer = _queries.ask(
        kind == EmployeeContributions::Labour ? labourQuery : employerQuery, fields,
        QStringLiteral("hrsDiscountException AS T1, hrsFixedDiscounts AS T2, payAccountsPayableConcept AS T3, "
                       "actAccount AS T4"),
        where);
    // The caller still gets an answer of the usual shape, with a total of zero, so the failure
    // shows in the log and not in the result. The shared map by fixed discount keeps what earlier
    // calls added.
    if (!answer.succeeded()) {
        emit addLogEntry(kind == EmployeeContributions::Labour ? tr("Error en el query de aportes laborales")
                                                                : tr("Error en el query de aportes patronales"),
                         FaultMessage);
        return contributions.answer();
    }
    // Both kinds pass the same map here, which is how one fixed discount's amounts come together
    // whichever request computed them.
    for (const QString& row : answer.rows)
        contributions.add(row, &_discountConcepts);
    return contributions.answer();
}

// Passes the rows and status of an answer to the same object that employeeContributions asks. The
// request name is ignored, so answers are not told apart here by query.
void FormDiscountException::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
