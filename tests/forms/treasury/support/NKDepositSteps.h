#ifndef NKDEPOSITSTEPS_H
#define NKDEPOSITSTEPS_H

#include <QDate>
#include <QString>
#include <QStringList>

class NKComponentBase;
class QStandardItem;

// What a user does on a check deposit (FormCheckDeposit with its lines,
// FormCheckDepositDetail), for the deposit's tests and the whole client's:
// the records hold bank account 1 in bolivianos and account 2 in dollars.
namespace NKDepositSteps {

// The columns of a deposit's line.
enum LineColumn { CheckColumn = 2, CurrencyColumn = 3, AmountColumn = 4 };

// Starts a new deposit into the bank's account, dated and in context 1;
// false when the deposit did not start, the bank's accounts (all the bank
// has, sorted) did not come, or the account, its currency (by default the
// treasury records': account 2 in dollars, the others in bolivianos) and
// the day's rate were not taken.
bool startDeposit(NKComponentBase* deposit, const QString& bank, const QStringList& bankAccounts,
                  const QString& account, const QDate& date, const QString& accountCurrency = QString());
// The cell of a line as the grid shows it; null past the last line.
QStandardItem* lineCell(NKComponentBase* lines, int row, int column);
// Adds a line, types the check's key and waits for the register's answer.
bool addCheck(NKComponentBase* lines, const QString& check);

} // namespace NKDepositSteps

#endif // NKDEPOSITSTEPS_H
