/*
 * Reads one petty-cash balance from the server and builds the save fragments that move it. Both
 * paths first check the keys, then have the balances' form loaded and initialised, because the
 * table and column names come from that form and not from constants here. Reading goes through an
 * instance: ask() sends the query and waits, while the asker hands incoming rows to takeAnswer(),
 * which feeds the same _answers object. change() and insert() are static, wait for no query answer
 * and return text for the caller's own save, with an empty string meaning that nothing could be
 * built.
 */
#include "NKPettyCashBalance.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPettyCashBalance, "dolvan.formsupport.pettycashbalance", QtInfoMsg)

namespace {

// The balance keeps every decimal the amount brings.
constexpr int balanceDecimals = 10;

// Filled by position in definedBalances(), so the order of the fields must match the order of the
// list there.
struct Columns
{
    QString key;
    QString box;
    QString currency;
    QString balance;
    QString table;
};

// The balances' form with its definition and the names of its columns;
// null when it is not loaded (the user is told) or the wait was given up.
NKComponentBase* definedBalances(NKComponentBase& asker, Columns& columns)
{
    // Held weakly because activation and the wait below may let the form be destroyed; the pointer
    // then turns null instead of dangling, which is why it is tested again after activateInit().
    QPointer<NKComponentBase> balances = asker.requiredComponent(NKPettyCashBalance::balancesForm());
    if (!balances)
        return nullptr;
    balances->activateInit();
    if (!balances || !asker.waitComponentPartInit(balances))
        return nullptr;
    const auto name = [&balances](const char* request) {
        return balances->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    columns = {name("FLDKey"), name("FLDPettyCash"), name("FLDCurrency"), name("FLDBalance"), balances->dbTable()};
    return balances;
}

// Surrounding blanks are tolerated here, so whoever builds a condition or a record from these keys
// has to trim them again.
bool areKeys(const QString& box, const QString& currency)
{
    return NKSaveValue::isWholeNumber(box.trimmed()) && NKSaveValue::isWholeNumber(currency.trimmed());
}

} // namespace

QString NKPettyCashBalance::balancesForm()
{
    return QStringLiteral("FormPettyCashDetail");
}

NKPettyCashBalance::NKPettyCashBalance(NKComponentBase& asker)
    : _asker(asker)
    , _answers(asker)
{
}

// A refused key or a missing form returns before a query is sent, with the default balance: found
// false and amount "0". The caller gets that same result when the query fails or returns no rows.
NKPettyCashBalance::Balance NKPettyCashBalance::ask(const QString& requestName, const QString& box,
                                                    const QString& currency)
{
    Balance balance;
    Columns columns;
    if (!areKeys(box, currency) || !definedBalances(_asker, columns))
        return balance;
    // The multi-argument arg() replaces all the markers in one pass, so a percent sign inside a
    // value is not taken for another marker. The box goes in unquoted, after areKeys() has
    // required a whole number.
    const NKQueryAnswers::Answer answer =
        _answers.ask(requestName, columns.balance, columns.table,
                     QStringLiteral("%1 = %2 AND %3 = %4")
                         .arg(columns.box, box.trimmed(), columns.currency, NKSqlLiteral::quoted(currency.trimmed())));
    if (!answer.arrived)
        qCWarning(lcPettyCashBalance) << "The balance of box" << box << "did not arrive";
    if (answer.succeeded() && !answer.rows.isEmpty()) {
        balance.found = true;
        balance.amount = answer.rows.first();
    }
    return balance;
}

// Must be called from the asker's answer handler, or the wait in ask() is never given its rows.
bool NKPettyCashBalance::takeAnswer(const QStringList& rows, int status)
{
    return _answers.take(rows, status);
}

QString NKPettyCashBalance::change(NKComponentBase& asker, const QString& box, const QString& currency,
                                   const QString& amount, Change change)
{
    const QString canonical = NKDecimalText::canonical(amount, balanceDecimals);
    Columns columns;
    if (canonical.isEmpty() || !areKeys(box, currency))
        return QString();
    NKComponentBase* balances = definedBalances(asker, columns);
    if (!balances)
        return QString();
    // The sign is folded into the operator so that the expression never carries two signs.
    // Increasing by "-50" gives negative true and adding false, hence "balance - 50"; decreasing
    // by "-50" gives "balance + 50".
    const bool negative = canonical.startsWith(QLatin1Char('-'));
    const bool adding = (change == Change::Increase) != negative;
    // The record is picked by box and currency in the condition, so the caller need not know its
    // key.
    return balances->editRecord(
        {{QStringLiteral("0"), QStringLiteral("%1 %2 %3").arg(columns.balance, adding ? QStringLiteral("+")
                                                                                        : QStringLiteral("-"),
                                                                negative ? canonical.mid(1) : canonical)}},
        {columns.balance, columns.balance},
        QStringLiteral("%1 = %2 AND %3 = %4")
            .arg(columns.box, NKSqlLiteral::quoted(box.trimmed()), columns.currency,
                 NKSqlLiteral::quoted(currency.trimmed())),
        false);
}

QString NKPettyCashBalance::insert(NKComponentBase& asker, const QString& box, const QString& currency,
                                   const QString& amount)
{
    const QString canonical = NKDecimalText::canonical(amount, balanceDecimals);
    Columns columns;
    // With negatives refused, the amount can be put straight after the plus sign below. The
    // creation comes before the update in the returned text, since the update names its record by
    // the table's local id 0.
    if (canonical.isEmpty() || canonical.startsWith(QLatin1Char('-')) || !areKeys(box, currency))
        return QString();
    NKComponentBase* balances = definedBalances(asker, columns);
    if (!balances)
        return QString();
    // Another till may have made the balance since this one asked: the
    // server creates it empty only when it is missing, and the amount is
    // added to whichever record it is.
    return balances->addRecordKeepingExisting(
               {{QStringLiteral("NULL"), box.trimmed(), currency.trimmed(), QStringLiteral("0")}},
               {NKVersion::defaultModifiers()})
        + balances->editRecord({{NKSaveValue::localId(columns.table, 0),
                                 QStringLiteral("%1 + %2").arg(columns.balance, canonical)}},
                               {columns.key, columns.balance}, QString(), false);
}
