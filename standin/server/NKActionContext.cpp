/*
 * Carries the state that one request's sections share and turns a spent time budget into an
 * ordinary request failure.
 */
#include "NKActionContext.h"

#include "NKServerDatabase.h"
#include "NKSqlGuard.h"

#include <QCoreApplication>

NKActionContext::NKActionContext(NKServerDatabase* database, NKServerSession* session)
    : m_database(database)
    , m_session(session)
    , m_access(database, session)
{
}

bool NKActionContext::withinBudget()
{
    const NKSqlGuard* guard = m_database->guard();
    if (!guard->budgetSpent())
        return true;
    // The limit is divided by 1000 for the message, so 1500 reads as 1.5 segundos.
    return fail(QCoreApplication::translate("NKActionContext",
                                            "la petición tardó más de %1 segundos y se canceló")
                    .arg(guard->timeLimit() / 1000.0, 0, 'f', 1));
}

bool NKActionContext::fail(const QString& message)
{
    // An empty message would leave hasFailed() false.
    if (m_failure.isEmpty())
        m_failure = message;
    return false;
}
