/*
 * Sets up the monthly bonus and discount sheet and answers the payroll's questions about one
 * employee. A named request goes first to the shared sheet answers; the bonus and discount
 * requests then both end in employeeLines, which differs between them by a flag. That method turns
 * the asked day into a period range, joins sheets, lines, concepts and accounts in one query,
 * hands the rows to setSheetsRead and returns them as display text without the sheet's key.
 */
#include "FormBonusDiscount.h"

#include "NKSqlLiteral.h"

FormBonusDiscount::FormBonusDiscount() = default;

QString FormBonusDiscount::title()
{
    return tr("Bonos y Descuentos");
}

QString FormBonusDiscount::componentName()
{
    return QStringLiteral("FormBonusDiscount");
}

QString FormBonusDiscount::dbTable()
{
    return QStringLiteral("hrsBonusDiscount");
}

void FormBonusDiscount::uiSetup()
{
    // Must come first: it creates the widgets whose pointers are copied into the parts below.
    setupUi(this);
    Parts sheet;
    sheet.date = xdfDate;
    sheet.exchangeRate = xftExchangeRate;
    sheet.used = xbfUsed;
    sheet.usedSheet = UsedSheet::WarnBeforeMonth;
    sheet.usedWarning = tr("La planilla de bonos y descuentos ya fue usada, debe anular primero la planilla de "
                           "sueldos");
    sheet.lines = QStringLiteral("FormBonusDiscountDetail");
    sheet.keyColumn = QStringLiteral("pkyBonusDiscount");
    sheet.documentNumber = xrfDocumentNumber;
    sheet.description = xtfDescription;
    sheet.copied = true;
    setParts(sheet);
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormBonusDiscount::processRequestExec(const QString& request, const QVariant& argument)
{
    // The flag, not the returned value, tells whether the shared code took the request, so an
    // empty variant can still be a valid answer.
    bool answered = false;
    const QVariant sheetAnswered = sheetAnswer(request, argument, &answered);
    if (answered)
        return sheetAnswered;
    if (request == QLatin1String("EmployeeBonus"))
        return employeeLines(argument.toList(), false);
    if (request == QLatin1String("EmployeeDiscounts"))
        return employeeLines(argument.toList(), true);
    return QVariant();
}

QStringList FormBonusDiscount::employeeLines(const QVariantList& argument, bool discounts)
{
    QString first;
    QString last;
    // An empty list is handed over before anything can fail, so an early return does not leave an
    // earlier employee's rows as the latest ones.
    setSheetsRead({});
    if (!monthUpTo(argument.value(1).toString(), &first, &last))
        return QStringList();
    // The sheets of the month by their period, not by their date; the
    // sheet's key comes last.
    const QString where =
        QStringLiteral("T1.pkyBonusDiscount = T2.codBonusDiscount AND  T2.codEmployee = %1 AND T1.fldPeriod >= %2"
                       " AND T1.fldPeriod <= %3 AND T2.codConcept = T3.pkyBonusDiscountConcept "
                       " AND T3.codAccount = T4.pkyAccount AND T3.fldIsDiscount = %4 AND T1.sysEnabled = 1"
                       " AND T1.sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(argument.value(0).toString()), first, last,
                 discounts ? QStringLiteral("1") : QStringLiteral("0"));
    // The field order is a contract: answerLine reads amount, account and name at positions 0, 1
    // and 2, and withoutSheet takes off what follows them.
    const NKQueryAnswers::Answer answer = queries().ask(
        discounts ? QStringLiteral("SELEmployeeDiscounts") : QStringLiteral("SELEmployeeBonus"),
        QStringLiteral("T2.fldAmount, T3.codAccount, T4.fldName, T1.pkyBonusDiscount"),
        QStringLiteral("hrsBonusDiscount AS T1, hrsBonusDiscountDetail AS T2, hrsBonusDiscountConcept AS T3, "
                       "actAccount AS T4"),
        where);
    QStringList lines;
    if (!answer.succeeded()) {
        // A failed query returns the same empty list as an employee without lines; the log entry
        // is what tells them apart.
        emit addLogEntry(discounts ? tr("Error en el query de descuentos") : tr("Error en el query de bonos"),
                         FaultMessage);
        return lines;
    }
    setSheetsRead(answer.rows);
    for (const QString& row : answer.rows)
        lines << answerLine(withoutSheet(row));
    return lines;
}

QString FormBonusDiscount::answerLine(const QString& row)
{
    const QStringList values = row.split(QLatin1Char('|'));
    // One arg call fills the three places, so a "%1" inside an account name stays plain text. A
    // row "150.50|510" lacks the name and gives "150.50-510 - ".
    return QStringLiteral("%1-%2 - %3").arg(values.value(0), values.value(1), values.value(2));
}
