/*
 * Plays the user's part on a check deposit: sets or types values, then keeps the event loop
 * running until the forms show the answers. A deposit is started first with its date, context,
 * bank and account, and checks are added to its lines afterwards. A line is addressed by its row
 * in the grid but written in the model behind it. The steps report failure by false or null, so
 * the calling test makes its own check of each one.
 */
#include "NKDepositSteps.h"

#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int waitMs = 20000;

// Sorted as text, so "10" comes before "2"; the list it is compared with must be in that same
// order.
QStringList listedKeys(const QComboBox* combo)
{
    QStringList keys;
    for (int index = 0; index < combo->count(); ++index)
        keys << combo->itemData(index).toString();
    keys.sort();
    return keys;
}

} // namespace

bool NKDepositSteps::startDeposit(NKComponentBase* deposit, const QString& bank, const QStringList& bankAccounts,
                                  const QString& account, const QDate& date, const QString& accountCurrency)
{
    // The invocation only tells that the method was called; the current action tells whether the
    // form really began a new record.
    if (!QMetaObject::invokeMethod(deposit, "functionAddRecord")
        || deposit->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    deposit->findChild<DKDateField*>(QStringLiteral("xdfDate"))->setDate(date);
    auto* context = deposit->findChild<DKForeignTextField*>(QStringLiteral("xftContext"));
    context->setCurrentValue(QStringLiteral("1"));
    context->prepareForeignValidation();
    auto* banks = deposit->findChild<DKForeignComboField*>(QStringLiteral("xfcBank"));
    auto* accounts = deposit->findChild<DKForeignComboField*>(QStringLiteral("xfcBankDetail"));
    banks->setCurrentValue(bank);
    // The whole list is compared, so accounts left from another bank do not end the wait, and the
    // account is chosen only from the finished list.
    if (!QTest::qWaitFor([&] { return listedKeys(accounts) == bankAccounts; }, waitMs))
        return false;
    accounts->setCurrentValue(account);
    auto* currency = deposit->findChild<DKForeignComboField*>(QStringLiteral("xfcCurrency"));
    auto* rate = deposit->findChild<DKForeignTextField*>(QStringLiteral("xftExchangeRate"));
    // The account in dollars is the second; a later list keeps the choice.
    const QString expectedCurrency = !accountCurrency.isEmpty() ? accountCurrency
        : account == QLatin1String("2")                        ? QStringLiteral("2")
                                                                : QStringLiteral("1");
    // All four must hold at the same moment. Account 2 without a given currency expects currency
    // 2; with accountCurrency "1" it expects 1.
    return QTest::qWaitFor(
        [&] {
            return accounts->currentValue() == account && currency->currentValue() == expectedCurrency
                && !rate->currentValue().isEmpty() && context->status() == DKForeignTextField::Valid;
        },
        waitMs);
}

QStandardItem* NKDepositSteps::lineCell(NKComponentBase* lines, int row, int column)
{
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    // On an empty grid addCheck() passes row -1, which gets past this test; its index is invalid
    // and leads to no item, so the result is null all the same.
    if (row >= grid->rowCount())
        return nullptr;
    return lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
}

bool NKDepositSteps::addCheck(NKComponentBase* lines, const QString& check)
{
    lines->findChild<QToolButton*>(QStringLiteral("tbtAdd"))->click();
    const int row = lines->componentProxyModel()->rowCount() - 1;
    QStandardItem* cell = lineCell(lines, row, CheckColumn);
    if (!cell)
        return false;
    // Emptied before the search, or a value left from before would end the wait below at once.
    cell->setData(QString(), NKItemRoles::ValidRole);
    cell->setData(check, NKItemRoles::ValueRole);
    cell->setText(check);
    // The answer's destination is given as "row,column": the first line's check is "0,2".
    QMetaObject::invokeMethod(lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormCheck")),
                              Q_ARG(QString, QStringLiteral("%1,%2").arg(row).arg(CheckColumn)),
                              Q_ARG(QString, check), Q_ARG(bool, true));
    // Text of any kind in the role ends the wait, so true means that an answer came, not what it
    // said.
    return QTest::qWaitFor([cell] { return !cell->data(NKItemRoles::ValidRole).toString().isEmpty(); }, waitMs);
}
