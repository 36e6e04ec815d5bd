#include "NKTestCostCenters.h"

#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKTestTyping.h"

namespace {

// The rules a test stores are numbered from here, above any fixture's.
constexpr int firstTestRule = 9000;

} // namespace

bool NKTestCostCenters::require(NKFormTestSession& session, const QString& account, const QStringList& types)
{
    int rule = firstTestRule + session.rows(QStringLiteral("SELECT COUNT(*) FROM actAccountCostCenterType WHERE "
                                                           "pkyAccountCostCenterType >= %1")
                                                .arg(firstTestRule))
                                   .value(0)
                                   .toInt();
    for (const QString& type : types) {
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
    NKComponentBase* lines = session.form(QStringLiteral("FormAccountEntryDetail"));
    NKComponentBase* costCenters = session.form(QStringLiteral("FormAccountEntryDetailCC"));
    if (!lines || !costCenters)
        return false;
    lines->processRequestExec(QStringLiteral("SelectAccountCell"), account);
    for (const auto& share : shares) {
        if (!NKTestTyping::typeShare(*costCenters, share.first, share.second))
            return false;
    }
    return true;
}

QStringList NKTestCostCenters::stored(const NKFormTestSession& session, const QString& entryKey)
{
    return session.rows(
        QStringLiteral("SELECT d.codAccount || '|' || c.codCostCenter || '|' || printf('%g', c.fldPercent) FROM "
                       "actAccountEntryDetailCC c JOIN actAccountEntryDetail d ON c.codAccountEntryDetail = "
                       "d.pkyAccountEntryDetail WHERE c.codAccountEntry = %1 ORDER BY d.codAccount, c.codCostCenter")
            .arg(entryKey.toLongLong()));
}
