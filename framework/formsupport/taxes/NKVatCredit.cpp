/*
 * Works out the VAT a salary line withholds and the credit balance it passes on. settle() reads
 * the rate and the untaxed wage from the configuration forms, sets the tax against the declared
 * VAT and a capped credit, then covers what is still due from the balance brought. Success leaves
 * the figures in settlement() and takes the withheld VAT from the postings; failure leaves cleared
 * figures, a text in error() and the postings untouched.
 */
#include "NKVatCredit.h"

#include "NKPayrollLog.h"
#include "NKPayrollPostings.h"

namespace {

const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString taxesForm = QStringLiteral("FormTaxesConfig");
const QString payrollForm = QStringLiteral("FormSalaryPayroll");

TKDouble whole(const TKDouble& amount)
{
    return NKPayrollPostings::rounded(amount, 0);
}

QString text0(const TKDouble& amount)
{
    return amount.toQString(0);
}

} // namespace

NKVatCredit::NKVatCredit(NKPayrollRequests& requests, NKPayrollPostings& postings)
    : _requests(requests)
    , _postings(postings)
{
}

QString NKVatCredit::ask(const QString& form, const QString& request, const QVariant& argument,
                         NKPayrollRequests::Way way)
{
    return _requests.ask(form, request, argument, way).toString();
}

bool NKVatCredit::settle(const TKDouble& total, const TKDouble& contributions, const TKDouble& solidarity,
                         const QString& declared, const QString& balance)
{
    _settlement = Settlement();
    _error.clear();
    const TKDouble hundred(100.0);
    const TKDouble zero;
    const TKDouble rate = TKDouble(ask(taxesForm, QStringLiteral("VATPercent"), QVariant())) / hundred;
    const TKDouble taxable = NKPayrollPostings::rounded(total - contributions - solidarity);
    // The untaxed part is capped at the taxable pay so that the base cannot go negative: pay of
    // 3000 against a wage of 4000 gives a base of 0.
    TKDouble exempt(ask(configurationForm, QStringLiteral("TaxableWage"), QVariant()));
    if (taxable < exempt)
        exempt = taxable;
    const TKDouble base = taxable - exempt;
    const TKDouble tax = whole(base * rate);
    const TKDouble declaredVat(declared);
    const TKDouble limit = whole(exempt * rate);
    const bool accumulated = _requests.ask(configurationForm, QStringLiteral("AccumulatedVAT"), QVariant(),
                                           NKPayrollRequests::Channel)
                                 .toBool();
    TKDouble credit;
    // Accumulating grants the full limit once pay passes the untaxed wage, even above the tax. At
    // 13 percent, pay of 5000 with 4000 untaxed gives tax 130 and limit 520: the credit is 520
    // when accumulating, 130 otherwise.
    if (accumulated)
        credit = taxable > exempt ? limit : zero;
    else
        credit = tax > limit ? limit : tax;
    credit = whole(credit);
    // At most one of these two is above zero: with tax 780 and credit 520, a declared 100 leaves
    // 160 due, a declared 400 leaves 140 in favour.
    const TKDouble due = tax > declaredVat + credit ? whole(tax - declaredVat - credit) : zero;
    const TKDouble inFavour = declaredVat + credit > tax ? whole(declaredVat + credit - tax) : zero;
    const TKDouble brought = whole(TKDouble(balance));
    const QString updated =
        ask(payrollForm, QStringLiteral("UpdateValue"), text0(brought), NKPayrollRequests::Direct).trimmed();
    if (updated.isEmpty()) {
        _error = tr("No es posible actualizar el saldo de crédito fiscal de la planilla: no tiene tipo de cambio "
                    "para convertirlo");
        return false;
    }
    const TKDouble current = whole(TKDouble(updated));
    const TKDouble update = whole(current - brought);
    const TKDouble available = current + inFavour;
    // While something is due nothing is in favour, so available equals current: 160 due against 52
    // uses up the 52 and withholds 108.
    const TKDouble used = whole(due > available ? current : due);
    const TKDouble withheld = whole(due - used);
    NKPayrollPostings::subtract(_postings.accounts, ask(configurationForm, QStringLiteral("VATAccountName"), QVariant()),
                                withheld, 0);
    _settlement = {brought, update, available - used, withheld};

    qCDebug(lcPayroll) << total.toQString(2) << taxable.toQString(2);
    qCDebug(lcPayroll) << base.toQString(2);
    for (const TKDouble& amount : {tax, declaredVat, limit, credit, due, inFavour, brought})
        qCDebug(lcPayroll) << text0(amount);
    qCDebug(lcPayroll) << "-------";
    for (const TKDouble& amount : {current, update, available, used, withheld, available - used})
        qCDebug(lcPayroll) << text0(amount);
    return true;
}
