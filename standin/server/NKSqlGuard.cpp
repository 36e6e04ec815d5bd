#include "NKSqlGuard.h"

#include "NKServerLog.h"

#include <sqlite3.h>

namespace {

// Instructions between two looks at the clock: short enough that no
// fragment outlasts its budget by more than a moment.
constexpr int ProgressInterval = 500;

bool isDeniedFunction(const QByteArray& name)
{
    static const QSet<QByteArray> denied = {"load_extension", "readfile", "writefile", "edit",
                                            "fts3_tokenizer"};
    return denied.contains(name.toLower());
}

} // namespace

NKSqlGuard::NKSqlGuard(sqlite3* handle)
    : m_handle(handle)
{
    sqlite3_set_authorizer(m_handle, &NKSqlGuard::authorize, this);
    sqlite3_progress_handler(m_handle, ProgressInterval, &NKSqlGuard::progress, this);
}

NKSqlGuard::~NKSqlGuard()
{
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

NKSqlGuard::FragmentScope::FragmentScope(NKSqlGuard* guard)
    : m_guard(guard)
    , m_wasOpen(guard->m_fragmentOpen)
{
    if (!m_wasOpen) {
        m_guard->m_fragmentOpen = true;
        if (!m_guard->m_requestTimer.isValid())
            m_guard->m_requestTimer.start();
        m_previousLength = sqlite3_limit(m_guard->m_handle, SQLITE_LIMIT_LENGTH, FragmentLengthLimit);
    }
}

NKSqlGuard::FragmentScope::~FragmentScope()
{
    m_guard->m_fragmentOpen = m_wasOpen;
    if (!m_wasOpen)
        sqlite3_limit(m_guard->m_handle, SQLITE_LIMIT_LENGTH, m_previousLength);
}

int NKSqlGuard::authorize(void* guard, int action, const char* first, const char* second,
                          const char* database, const char* view)
{
    const auto* self = static_cast<const NKSqlGuard*>(guard);
    if (!self->m_fragmentOpen)
        return SQLITE_OK;
    if (self->allows(action, first, second, database, view))
        return action == SQLITE_READ && self->isSecret(first, second) ? SQLITE_IGNORE : SQLITE_OK;
    qCInfo(lcServer) << "refused in a client fragment: action" << action << first << second;
    return SQLITE_DENY;
}

int NKSqlGuard::progress(void* guard)
{
    const auto* self = static_cast<const NKSqlGuard*>(guard);
    if (self->m_fragmentOpen && self->m_requestTimer.elapsed() > self->m_timeLimitMs) {
        qCInfo(lcServer) << "interrupted a client fragment: the request ran longer than" << self->m_timeLimitMs
                         << "ms";
        return 1;
    }
    return 0;
}

bool NKSqlGuard::allows(int action, const char* first, const char* second, const char* database,
                        const char* view) const
{
    switch (action) {
    case SQLITE_SELECT:
        return true;
    case SQLITE_READ:
        return mayRead(QString::fromUtf8(first), database, view);
    case SQLITE_FUNCTION:
        return !isDeniedFunction(QByteArray(second));
    default:
        return false;
    }
}

bool NKSqlGuard::isSecret(const char* table, const char* column) const
{
    return table && column
        && (qstrcmp(column, "fldPasswordHash") == 0
            || m_secretColumns.contains({QString::fromUtf8(table), QString::fromUtf8(column)}));
}

bool NKSqlGuard::mayRead(const QString& table, const char* database, const char* view) const
{
    if (table.startsWith(QLatin1String("sys"), Qt::CaseInsensitive)
        || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    // A filtered table's rows are read through its view, which has the
    // table's name and lives in the temp schema.
    const bool direct = qstrcmp(database, "main") == 0 && table != QString::fromUtf8(view);
    return !(direct && m_filteredTables.contains(table));
}
