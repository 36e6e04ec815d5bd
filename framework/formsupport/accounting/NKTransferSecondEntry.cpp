/*
 * Turns the entry held in the entry forms round and adds it to the generator's save a second time.
 * It works directly on the lines form's model: it checks that a new two-line entry is there, drops
 * the accounts' shares, changes the first account if asked, swaps the amounts and lets the entry
 * form write its XML.
 */
#include "NKTransferSecondEntry.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QStandardItemModel>

namespace {

enum LineColumn { AccountColumn = 2, DebitColumn = 3, CreditColumn = 4 };
// Two lines above the totals row.
constexpr int transferRows = 3;

} // namespace

bool NKTransferSecondEntry::append(NKComponentBase& generator, const QStringList& firstLine)
{
    NKMainWindowBase* host = generator.mainWindow();
    NKComponentBase* entry = host ? host->findComponent(NKAccountEntryGenerator::entryForm()) : nullptr;
    NKComponentBase* lines = host ? host->findComponent(NKAccountEntryGenerator::linesForm()) : nullptr;
    QStandardItemModel* model = lines ? lines->componentObjectModel() : nullptr;
    // Everything is checked before the first change, so a return here leaves the lines and the
    // shares as they were.
    if (!entry || !model || model->rowCount() < transferRows
        || entry->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    QStringList accounts{NKGridCell::value(model->item(0, AccountColumn)), NKGridCell::value(model->item(1, AccountColumn))};
    if (!firstLine.isEmpty())
        accounts << firstLine.value(0);
    // The replacement account may equal one already on the lines; without duplicates each
    // account's shares are deleted once.
    accounts.removeDuplicates();
    if (NKComponentBase* shares = host->findComponent(NKAccountEntryGenerator::sharesForm())) {
        for (const QString& account : qAsConst(accounts))
            shares->processRequestExec(QStringLiteral("DeleteAccount"), account);
        shares->processRequestExec(QStringLiteral("LoadApportionRules"), generator.componentName());
    }
    if (!firstLine.isEmpty()) {
        NKGridCell::write(model, 0, AccountColumn, firstLine.value(0), firstLine.value(1));
        lines->processRequestExec(QStringLiteral("SelectAccountCell"), firstLine.value(0));
    }
    // The amounts change sides; the texts shown stay.
    const QString amount = NKGridCell::value(model->item(0, CreditColumn));
    // The amount is read before any cell is overwritten. A first line crediting 500 ends with
    // debit 500 and credit 0, the second with debit 0 and credit 500.
    const QString zero = QStringLiteral("0");
    const QList<QPair<QPair<int, int>, QString>> cells{
        {{0, DebitColumn}, amount}, {{0, CreditColumn}, zero}, {{1, DebitColumn}, zero}, {{1, CreditColumn}, amount}};
    for (const auto& cell : cells) {
        if (QStandardItem* item = model->item(cell.first.first, cell.first.second)) {
            item->setData(cell.second, NKItemRoles::ValueRole);
            item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        }
    }
    // A generated entry's type is accepted while the entry is not keyed by hand.
    entry->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const QString fragment = entry->acceptFormXML();
    // An entry is taken when its validation passed and it produced XML; either one alone is not
    // enough.
    const bool taken = entry->currentValidationStatus() && !fragment.isEmpty();
    // Switched back on whether or not the entry was taken, so a refusal does not leave the entry
    // form in the generated state.
    entry->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    if (taken)
        generator.transactionXml() += fragment;
    return taken;
}
