/*
 * Stores cost-centre rules by SQL in the server's database, types shares through the entry forms
 * and reads saved shares back by SQL. The rules stored here take keys from firstTestRule up, and
 * clear() deletes that whole range. complete() works on the entry its forms already show, and
 * stored() finds only what has reached the database.
 */
#include "NKTestCostCenters.h"

#include "DKDetailView.h"
#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKGridCell.h"
#include "NKTestTyping.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// The rules a test stores are numbered from here, above any fixture's.
constexpr int firstTestRule = 9000;
// The account of an entry line.
constexpr int accountColumn = 2;

} // namespace

bool NKTestCostCenters::require(NKFormTestSession& session, const QString& account, const QStringList& types)
{
    // The next free key follows from the count: with two test rules stored it is 9002. This holds
    // because the keys run without gaps and clear() removes them all together.
    int rule = firstTestRule + session.rows(QStringLiteral("SELECT COUNT(*) FROM actAccountCostCenterType WHERE "
                                                           "pkyAccountCostCenterType >= %1")
                                                .arg(firstTestRule))
                                   .value(0)
                                   .toInt();
    for (const QString& type : types) {
        // A type without cost centres ends the call before its own rule is inserted, but rules
        // stored for earlier types stay until clear().
        if (session.rows(QStringLiteral("SELECT COUNT(*) > 0 FROM actCostCenter WHERE codType = %1").arg(type.toInt()))
            != QStringList{QStringLiteral("1")})
            return false;
        const QStringList answer =
            session.rows(QStringLiteral("INSERT INTO actAccountCostCenterType (pkyAccountCostCenterType, codAccount, "
                                        "codCostCenterType) VALUES (%1, %2, %3)")
                             .arg(rule++)
                             .arg(account.toLongLong())
                             .arg(type.toInt()));
        if (!answer.filter(QStringLiteral("error")).isEmpty())
            return false;
    }
    return true;
}

void NKTestCostCenters::clear(NKFormTestSession& session)
{
    session.rows(QStringLiteral("DELETE FROM actAccountCostCenterType WHERE pkyAccountCostCenterType >= %1")
                     .arg(firstTestRule));
}

bool NKTestCostCenters::complete(NKFormTestSession& session, const QString& account,
                                 const QList<QPair<QString, QString>>& shares)
{
    return complete(session, account, 0, shares);
}

bool NKTestCostCenters::complete(NKFormTestSession& session, const QString& account, int occurrence,
                                 const QList<QPair<QString, QString>>& shares)
{
    NKComponentBase* lines = session.form(QStringLiteral("FormAccountEntryDetail"));
    NKComponentBase* costCenters = session.form(QStringLiteral("FormAccountEntryDetailCC"));
    DKDetailView* grid = lines ? lines->detailView() : nullptr;
    if (!grid || !costCenters)
        return false;
    const QStandardItemModel* model = lines->componentObjectModel();
    int seen = 0;
    int row = 0;
    // The last row holds the totals.
    for (; row < model->rowCount() - 1; ++row) {
        // The count goes up only on a matching account. For lines on accounts A, B, A and
        // occurrence 1, row 0 raises seen to 1 and row 2 ends the loop.
        if (NKGridCell::value(model->item(row, accountColumn)) == account && seen++ == occurrence)
            break;
    }
    const QModelIndex cell = lines->componentProxyModel()->mapFromSource(model->index(row, accountColumn));
    // Without a match, row stops at the totals row, which could still map to a valid cell, so the
    // row is tested too. An invalid cell means the proxy does not show the line.
    if (row >= model->rowCount() - 1 || !cell.isValid())
        return false;
    // This comes before the typing because typeShare() is not told which line the shares belong
    // to.
    grid->setCurrentIndex(cell);
    for (const auto& share : shares) {
        if (!NKTestTyping::typeShare(*costCenters, share.first, share.second))
            return false;
    }
    return true;
}

QStringList NKTestCostCenters::stored(const NKFormTestSession& session, const QString& entryKey)
{
    // The %g format drops trailing zeros and keeps six significant digits: 50.0 reads "50" and
    // 33.333333 reads "33.3333".
    return session.rows(
        QStringLiteral("SELECT d.codAccount || '|' || c.codCostCenter || '|' || printf('%g', c.fldPercent) FROM "
                       "actAccountEntryDetailCC c JOIN actAccountEntryDetail d ON c.codAccountEntryDetail = "
                       "d.pkyAccountEntryDetail WHERE c.codAccountEntry = %1 ORDER BY d.codAccount, c.codCostCenter")
            .arg(entryKey.toLongLong()));
}
