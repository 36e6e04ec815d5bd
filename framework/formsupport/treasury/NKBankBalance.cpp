/*
 * Reads a bank account's balance from the server and builds the update that moves it, both with
 * column names taken from the accounts' form. ask() clears the stored answer, sends the query and
 * waits; during that wait the asker's answer handler must pass the rows to takeAnswer(), which
 * fills the balance, currency and found mark that ask() then reports on. change() is independent
 * of that state and only returns the text of an update.
 */
#include "NKBankBalance.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKSqlLiteral.h"

#include <QPointer>

namespace {

// The balance keeps every decimal the amount brings.
constexpr int balanceDecimals = 10;
const QString zero = QStringLiteral("0");

QString column(NKComponentBase& accounts, const char* request)
{
    return accounts.processRequestExec(QLatin1String(request), QVariant()).toString();
}

// The accounts' form with its definition; null, the user told when it is
// not loaded, when it is missing or the wait for it was given up.
NKComponentBase* definedAccounts(NKComponentBase& asker)
{
    // A guarded pointer, because the form may be destroyed while it initialises or is waited for;
    // it then reads as null instead of dangling.
    QPointer<NKComponentBase> accounts = asker.requiredComponent(NKBankBalance::accountsForm());
    if (!accounts)
        return nullptr;
    accounts->activateInit();
    return accounts && asker.waitComponentPartInit(accounts) ? accounts.data() : nullptr;
}

} // namespace

NKBankBalance::NKBankBalance(NKComponentBase& asker)
    : _asker(asker)
{
}

QString NKBankBalance::accountsForm()
{
    return QStringLiteral("FormBankDetail");
}

QString NKBankBalance::query()
{
    return QStringLiteral("SELBankBalance");
}

QString NKBankBalance::change(NKComponentBase& asker, const QString& account, const QString& amount, Change change)
{
    const QString canonical = NKDecimalText::canonical(amount, balanceDecimals);
    if (account.trimmed().isEmpty() || canonical.isEmpty())
        return QString();
    NKComponentBase* accounts = definedAccounts(asker);
    if (!accounts)
        return QString();
    const bool negative = canonical.startsWith(QLatin1Char('-'));
    // A negative amount flips the operation and loses its sign, so the expression never carries
    // two signs: an increase by -50 becomes "balance - 50", a decrease by -50 becomes "balance +
    // 50".
    const bool adding = (change == Change::Increase) != negative;
    const QString balance = column(*accounts, "FLDBalance");
    const QString key = column(*accounts, "FLDKey");
    return accounts->editRecord(
        {{zero, QStringLiteral("%1 %2 %3").arg(balance, adding ? QStringLiteral("+") : QStringLiteral("-"),
                                                negative ? canonical.mid(1) : canonical)}},
        {balance, balance}, QStringLiteral("%1 = %2").arg(key, NKSqlLiteral::quoted(account.trimmed())), false);
}

bool NKBankBalance::ask(const QString& account)
{
    _balance = zero;
    _currency.clear();
    _found = false;
    NKComponentBase* accounts = definedAccounts(_asker);
    if (!accounts)
        return false;
    // Currency goes before balance here, and takeAnswer() splits the row in that same order;
    // change both together.
    _asker.selectRecordsXML(query(),
                            QStringLiteral("%1,%2").arg(column(*accounts, "FLDCurrency"), column(*accounts, "FLDBalance")),
                            accounts->dbTable(),
                            QStringLiteral("%1 = %2").arg(column(*accounts, "FLDKey"), NKSqlLiteral::quoted(account.trimmed())),
                            QString(), QString(), true);
    // An answer that arrives is not enough: the found mark is set only by a row that takeAnswer()
    // accepted.
    return _asker.waitForCustomRequest(_asker.customRequestNumber()) && _found;
}

bool NKBankBalance::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    // Answers to the asker's other queries are left to it, with the stored balance unchanged.
    if (requestName != query())
        return false;
    _balance = zero;
    _currency.clear();
    _found = false;
    // The two texts are the server's words as the user knows them.
    if (status == 0) {
        emit _asker.addLogEntry(QStringLiteral("Error en el query !"), NKComponentBase::FaultMessage);
    } else if (rows.isEmpty()) {
        emit _asker.addLogEntry(QStringLiteral("No existe la cuenta de banco !"), NKComponentBase::FaultMessage);
    } else {
        // A row "1|2500.00" gives currency "1" and balance "2500.00"; value() yields an empty text
        // for a missing column rather than reading out of range.
        const QStringList values = rows.first().split(QLatin1Char('|'));
        _currency = values.value(0);
        _balance = values.value(1);
        _found = true;
    }
    return true;
}
