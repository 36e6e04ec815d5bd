/*
 * Supplies what the inflation adjustment adds to the shared adjustment form: its names, the
 * selection of accounts and the lines of its entry. readAdjustments() makes the process object
 * compute one adjustment per account, and lines() later reads those results from the same object,
 * so it depends on that reading having been done. The amounts are rounded one by one, and a line
 * on the configured inflation account offsets their sum.
 */
#include "FormInflationAdjustment.h"

#include "DKPrimaryKey.h"
#include "NKAdjustmentProcess.h"
#include "TKDouble.h"

namespace {

const QString configForm = QStringLiteral("FormAccountingConfig");
// A total within half a cent needs no balancing line.
const TKDouble balancedTotal(QStringLiteral("0.005"));

} // namespace

FormInflationAdjustment::FormInflationAdjustment() = default;

QString FormInflationAdjustment::title()
{
    return tr("Ajuste X Inflación");
}

QString FormInflationAdjustment::componentName()
{
    return QStringLiteral("FormInflationAdjustment");
}

QString FormInflationAdjustment::dbTable()
{
    return QStringLiteral("actInflationAdjustment");
}

void FormInflationAdjustment::uiSetup()
{
    setupUi(this);
}

QString FormInflationAdjustment::keyField() const
{
    return xpkInflationAdjustment->fieldName();
}

// ---- The entry ----------------------------------------------------------------------

QString FormInflationAdjustment::documentPrefix() const
{
    return QStringLiteral("INA--");
}

QString FormInflationAdjustment::entryDescription() const
{
    // The text is returned with %1 and %2 still in it for the caller to fill, so a translation has
    // to keep both.
    return tr("Generado automáticamente por el proceso de ajuste por inflación: %1\n%2");
}

bool FormInflationAdjustment::readAdjustments()
{
    // The factors come first because the query needs them; when they can't be had, && stops before
    // querying and the result is false.
    NKAdjustmentProcess::Factors factors;
    return process()->factors(&factors)
        && process()->queryAdjustments(QStringLiteral("T1.fldForInflationAdjustment = 1"), false, factors);
}

// A positive adjustment (a debit balance that grew) debits the account, a
// negative one credits it; the inflation account takes the opposite of the
// sum of the rounded adjustments.
QList<NKAccountEntryGenerator::Line> FormInflationAdjustment::lines()
{
    // Without the configuration component, or with an empty answer from it, the account stays
    // empty and the check below ends the method before any line is made.
    const QString inflationAccount = component(configForm)
        ? processRequest(configForm, QStringLiteral("InflationAccount"), QVariant()).toStringList().value(0)
        : QString();
    if (inflationAccount.trimmed().isEmpty()) {
        emit addLogEntry(tr("No está configurada la cuenta de ajuste por inflación"), WarningMessage);
        return {};
    }
    QList<NKAccountEntryGenerator::Line> result;
    const TKDouble zero(0.0);
    TKDouble total(0.0);
    // Held in a local so that both iterators belong to the same map; its order also makes the
    // lines come out sorted by key.
    const QMap<QString, TKDouble> adjustments = process()->adjustments();
    for (auto adjustment = adjustments.cbegin(); adjustment != adjustments.cend(); ++adjustment) {
        if (NKAdjustmentProcess::negligible(adjustment.value()))
            continue;
        // The sum is built from rounded amounts, the ones the lines carry, so the balancing line
        // matches them: 10.00 and -4.00 give a debit, a credit and 6.00 credited to the inflation
        // account.
        const TKDouble amount = NKAdjustmentProcess::rounded(adjustment.value());
        total = total + amount;
        // A line of zero on both sides is no line of an entry.
        if (amount == zero)
            continue;
        const QString text = NKAdjustmentProcess::amountText(amount);
        result << NKAccountEntryGenerator::Line{adjustment.key(), amount > zero ? text : QString(),
                                                amount > zero ? QString() : text};
    }
    if (NKAdjustmentProcess::magnitude(total) > balancedTotal) {
        const QString text = NKAdjustmentProcess::amountText(total);
        result << NKAccountEntryGenerator::Line{inflationAccount, total > zero ? QString() : text,
                                                total > zero ? text : QString()};
    }
    return result;
}
