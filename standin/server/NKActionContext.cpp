#include "NKActionContext.h"

NKActionContext::NKActionContext(NKServerDatabase* database, NKServerSession* session)
    : m_database(database)
    , m_session(session)
    , m_access(database, session)
{
}

bool NKActionContext::fail(const QString& message)
{
    if (m_failure.isEmpty())
        m_failure = message;
    return false;
}
