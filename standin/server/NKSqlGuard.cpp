#include "NKSqlGuard.h"

#include "NKServerLog.h"

#include <sqlite3.h>

namespace {

// Instructions between two looks at the clock.
constexpr int ProgressInterval = 10000;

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
        m_guard->m_fragmentTimer.start();
    }
}

NKSqlGuard::FragmentScope::~FragmentScope()
{
    m_guard->m_fragmentOpen = m_wasOpen;
}

int NKSqlGuard::authorize(void* guard, int action, const char* first, const char* second,
                          const char* database, const char* view)
{
    const auto* self = static_cast<const NKSqlGuard*>(guard);
    if (!self->m_fragmentOpen || self->allows(action, first, second, database, view))
        return SQLITE_OK;
    qCInfo(lcServer) << "refused in a client fragment: action" << action << first << second;
    return SQLITE_DENY;
}

int NKSqlGuard::progress(void* guard)
{
    const auto* self = static_cast<const NKSqlGuard*>(guard);
    if (self->m_fragmentOpen && self->m_fragmentTimer.elapsed() > self->m_timeLimitMs) {
        qCInfo(lcServer) << "interrupted a client fragment after" << self->m_timeLimitMs << "ms";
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
