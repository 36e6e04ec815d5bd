/*
 * Builds the accounting entry of an equity adjustment in two stages that share _equityAccounts.
 * readAdjustments first asks for the configured equity accounts and waits; the answer reaches
 * processAnswer, which fills the map, and its keys then restrict the adjustment query run by
 * process(). Afterwards lines() joins the adjustments held by process() with that map and turns
 * them into debit and credit lines. It therefore needs a completed readAdjustments before it. The
 * remaining methods supply the titles, table, key and texts of the form.
 */
#include "FormEquityAdjustment.h"

#include "DKPrimaryKey.h"
#include "NKAdjustmentProcess.h"

namespace {

const QString equityAccountsQuery = QStringLiteral("SELEquityAccounts");
const QChar separator = QLatin1Char('|');

} // namespace

FormEquityAdjustment::FormEquityAdjustment() = default;

QString FormEquityAdjustment::title()
{
    return tr("Ajuste del Patrimonio");
}

QString FormEquityAdjustment::componentName()
{
    return QStringLiteral("FormEquityAdjustment");
}

QString FormEquityAdjustment::dbTable()
{
    return QStringLiteral("actEquityAdjustment");
}

void FormEquityAdjustment::uiSetup()
{
    setupUi(this);
}

QString FormEquityAdjustment::keyField() const
{
    return xpkEquityAdjustment->fieldName();
}

// ---- The entry ----------------------------------------------------------------------

QString FormEquityAdjustment::documentPrefix() const
{
    return QStringLiteral("EQA--");
}

QString FormEquityAdjustment::entryDescription() const
{
    // Both placeholders are returned unfilled, so whoever uses this text has to supply the two
    // values.
    return tr("Generado automáticamente por el proceso de ajuste de patrimonio: %1\n%2");
}

bool FormEquityAdjustment::readAdjustments()
{
    // Cleared before the request goes out, because readEquityAccounts can only set it; a failure
    // left from an earlier run would otherwise reject a good answer.
    _queryFailed = false;
    selectRecordsXML(equityAccountsQuery,
                     QStringLiteral("T1.codEquityAccount,T2.fldName,T1.codApplicationAccount,T3.fldName,"
                                    "T1.codExpenseAccount,T4.fldName"),
                     QStringLiteral("actEquityAdjustmentAccount AS T1,actAccount as T2,actAccount AS T3,"
                                    "actAccount AS T4"),
                     QStringLiteral("T1.codEquityAccount = T2.pkyAccount AND T1.codApplicationAccount = "
                                    "T3.pkyAccount AND T1.codExpenseAccount = T4.pkyAccount"),
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()) || _queryFailed)
        return false;
    const QString keys = NKAdjustmentProcess::keyList(_equityAccounts.keys());
    // No equity account: nothing to ask, and "IN ()" is no query.
    if (keys.isEmpty())
        return true;
    NKAdjustmentProcess::Factors factors;
    // The factors must be filled before queryAdjustments receives them; && keeps that order and
    // skips the second query when the first step fails.
    return process()->factors(&factors)
        && process()->queryAdjustments(QStringLiteral("T1.pkyAccount IN (%1)").arg(keys), true, factors);
}

void FormEquityAdjustment::processAnswer(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName == equityAccountsQuery)
        readEquityAccounts(rows, status);
}

void FormEquityAdjustment::readEquityAccounts(const QStringList& rows, int status)
{
    // Emptied before the status is looked at, so a failed query leaves no accounts of an earlier
    // run for lines() to book on.
    _equityAccounts.clear();
    if (status == 0) {
        _queryFailed = true;
        emit addLogEntry(tr("Error en el query de SELAccounts"), FaultMessage);
        return;
    }
    if (rows.isEmpty())
        emit addLogEntry(tr("No existen datos en el periodo seleccionado"), WarningMessage);
    for (const QString& row : rows) {
        Destination destination;
        // A row holds key and name of the equity, application and expense accounts, in that order:
        // from "10|Capital|20|Reserve|30|Loss", sections 2 to 3 give "20|Reserve" and sections 4
        // to 5 give "30|Loss".
        destination.application = row.section(separator, 2, 3);
        destination.expense = row.section(separator, 4, 5);
        _equityAccounts.insert(row.section(separator, 0, 0), destination);
    }
}

// A positive adjustment credits the application account and debits the
// expense account; a negative one the other way round. Accounts shared by
// several equity accounts take the sum of their rounded adjustments.
QList<NKAccountEntryGenerator::Line> FormEquityAdjustment::lines()
{
    QMap<QString, TKDouble> application;
    QMap<QString, TKDouble> expense;
    const QMap<QString, TKDouble> adjustments = process()->adjustments();
    for (auto adjustment = adjustments.cbegin(); adjustment != adjustments.cend(); ++adjustment) {
        if (NKAdjustmentProcess::negligible(adjustment.value()) || !_equityAccounts.contains(adjustment.key()))
            continue;
        const TKDouble amount = NKAdjustmentProcess::rounded(adjustment.value());
        const Destination destination = _equityAccounts.value(adjustment.key());
        // The same amount goes into both maps, which keeps the two sides of the entry equal.
        // Adjustments of 10 and -4 that share an application account leave 6 there.
        application[destination.application] = application.value(destination.application, TKDouble(0.0)) + amount;
        expense[destination.expense] = expense.value(destination.expense, TKDouble(0.0)) + amount;
    }
    QList<NKAccountEntryGenerator::Line> result;
    const auto append = [&result](const QMap<QString, TKDouble>& totals, bool creditWhenPositive) {
        const TKDouble zero(0.0);
        for (auto total = totals.cbegin(); total != totals.cend(); ++total) {
            const TKDouble amount = NKAdjustmentProcess::rounded(total.value());
            // A line of zero on both sides is no line of an entry.
            if (amount == zero)
                continue;
            const QString account = total.key().section(separator, 0, 0);
            const QString text = NKAdjustmentProcess::amountText(amount);
            // For the application total 6, true == true gives a credit; for -6, false == true
            // gives a debit. The expense call passes false and so gets the opposite side.
            const bool credit = (amount > zero) == creditWhenPositive;
            result << NKAccountEntryGenerator::Line{account, credit ? QString() : text, credit ? text : QString()};
        }
    };
    append(application, true);
    append(expense, false);
    return result;
}
