/*
 * Hooks one SQLite connection with an authorizer, a progress handler and two SQL functions, all of
 * which consult the state of a single guard object. A fragment scope switches the checks on, and a
 * rights scope says what the current user may read. SQLite calls the authorizer while it compiles
 * a statement and the progress handler while it runs one, so a fragment scope has to stay open
 * across both. Read decisions go from forbidden tables through hidden columns to the user's
 * rights, and a refusal by the rights leaves the table's name behind for the error text.
 */
#include "NKSqlGuard.h"

#include "NKReadRights.h"
#include "NKServerLog.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

// Instructions between two looks at the clock: a row or two of a
// statement, so that one whose every row runs a costly function outlasts
// its budget by a call or two of it, not by hundreds of rows.
constexpr int ProgressInterval = 16;

bool isDeniedFunction(const QByteArray& name)
{
    static const QSet<QByteArray> denied = {"load_extension", "readfile", "writefile", "edit",
                                            "fts3_tokenizer"};
    // SQL function names ignore case, so LOAD_EXTENSION is looked up as load_extension; entries in
    // the set must stay lower case.
    return denied.contains(name.toLower());
}

} // namespace

// SQLite keeps the raw `this` in every hook, so the guard has to be destroyed while the handle is
// still open.
NKSqlGuard::NKSqlGuard(sqlite3* handle)
    : m_handle(handle)
{
    sqlite3_set_authorizer(m_handle, &NKSqlGuard::authorize, this);
    sqlite3_progress_handler(m_handle, ProgressInterval, &NKSqlGuard::progress, this);
    sqlite3_create_function_v2(m_handle, "dolvan_reads_table", 1, SQLITE_UTF8, this,
                               &NKSqlGuard::readsTableFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_handle, "dolvan_reads_row", 2, SQLITE_UTF8, this, &NKSqlGuard::readsRowFunction,
                               nullptr, nullptr, nullptr);
}

NKSqlGuard::~NKSqlGuard()
{
    // Registering null callbacks under the same name, argument count and encoding removes the
    // function, so no later SQL can call into a destroyed guard.
    sqlite3_create_function_v2(m_handle, "dolvan_reads_table", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(m_handle, "dolvan_reads_row", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

bool NKSqlGuard::readsWhole(const QString& table) const
{
    return !m_rights || m_rights->reach(table) == NKReadRights::Reach::Whole;
}

void NKSqlGuard::readsTableFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* self = static_cast<const NKSqlGuard*>(sqlite3_user_data(context));
    const auto* table = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    // A NULL table name gives 0, even when no rights are set.
    sqlite3_result_int(context, table && self->readsWhole(QString::fromUtf8(table)) ? 1 : 0);
}

void NKSqlGuard::readsRowFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* self = static_cast<const NKSqlGuard*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const QString table = text ? QString::fromUtf8(text) : QString();
    bool whole = !self->m_fragmentOpen || self->readsWhole(table);
    // Without a valid written key no row gets this exception, and a table only partly readable
    // answers 0.
    if (!whole && self->m_writing && table == self->m_writtenTable && self->m_writtenKey.isValid()) {
        // Keys are compared as text, so a key held as the number 42 matches a row value of 42 or
        // '42'; a NULL row key never matches.
        const QByteArray key = self->m_writtenKey.toString().toUtf8();
        const auto* row = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
        whole = row && key == row;
    }
    sqlite3_result_int(context, whole ? 1 : 0);
}

// Scopes may nest: each saves the state it finds and its destructor puts it back, so they must end
// in reverse order.
NKSqlGuard::FragmentScope::FragmentScope(NKSqlGuard* guard, Purpose purpose, const QString& writtenTable,
                                         const QVariant& writtenKey)
    : m_guard(guard)
    , m_wasOpen(guard->m_fragmentOpen)
    , m_wasWriting(guard->m_writing)
    , m_previousWritten(guard->m_writtenTable)
    , m_previousKey(guard->m_writtenKey)
{
    // Writing is inherited: a Read scope opened inside a Write one still masks columns, because
    // its result may end up in what is stored.
    m_guard->m_writing = m_wasWriting || purpose == Purpose::Write;
    if (purpose == Purpose::Write && !writtenTable.isEmpty()) {
        m_guard->m_writtenTable = writtenTable;
        m_guard->m_writtenKey = writtenKey;
    }
    // Only the outermost scope forgets the last refusal and changes the length limit.
    if (!m_wasOpen) {
        m_guard->m_fragmentOpen = true;
        m_guard->m_refusedTable.clear();
        // The clock is started here only if no request started it. It is not restarted per
        // fragment: with the default 15000 ms, a fragment opened 14000 ms into the request has
        // 1000 ms left.
        if (!m_guard->m_requestTimer.isValid())
            m_guard->m_requestTimer.start();
        // sqlite3_limit returns the value it replaces, which the destructor needs.
        m_previousLength = sqlite3_limit(m_guard->m_handle, SQLITE_LIMIT_LENGTH, FragmentLengthLimit);
    }
}

NKSqlGuard::FragmentScope::~FragmentScope()
{
    m_guard->m_fragmentOpen = m_wasOpen;
    m_guard->m_writing = m_wasWriting;
    m_guard->m_writtenTable = m_previousWritten;
    m_guard->m_writtenKey = m_previousKey;
    // A nested scope never stored a length, so it must leave the limit alone.
    if (!m_wasOpen)
        sqlite3_limit(m_guard->m_handle, SQLITE_LIMIT_LENGTH, m_previousLength);
}

NKSqlGuard::RightsScope::RightsScope(NKSqlGuard* guard, const NKReadRights* rights)
    : m_guard(guard)
{
    // The rights are borrowed, not copied, and must outlive the scope.
    m_guard->m_rights = rights;
}

NKSqlGuard::RightsScope::~RightsScope()
{
    // Goes back to no rights at all, not to earlier ones, so rights scopes must not be nested.
    m_guard->m_rights = nullptr;
}

QString NKSqlGuard::refusalOr(const QString& otherwise) const
{
    // The name outlives the fragment scope, so a caller can still ask after the scope has closed.
    if (m_refusedTable.isEmpty())
        return otherwise;
    return QCoreApplication::translate("NKSqlGuard", "no tiene permiso de lectura en la tabla '%1'")
        .arg(m_refusedTable);
}

int NKSqlGuard::authorize(void* guard, int action, const char* first, const char* second,
                          const char* database, const char* view)
{
    auto* self = static_cast<NKSqlGuard*>(guard);
    if (!self->m_fragmentOpen)
        return SQLITE_OK;
    const int decision = self->decide(action, first, second, database, view);
    if (decision == SQLITE_DENY)
        qCInfo(lcServer) << "refused in a client fragment: action" << action << first << second;
    return decision;
}

int NKSqlGuard::progress(void* guard)
{
    const auto* self = static_cast<const NKSqlGuard*>(guard);
    if (self->m_fragmentOpen && self->m_requestTimer.elapsed() > self->m_timeLimitMs) {
        qCInfo(lcServer) << "interrupted a client fragment: the request ran longer than" << self->m_timeLimitMs
                         << "ms";
        // A nonzero result makes SQLite abandon the statement with SQLITE_INTERRUPT.
        return 1;
    }
    return 0;
}

int NKSqlGuard::decide(int action, const char* first, const char* second, const char* database,
                       const char* view)
{
    switch (action) {
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_READ:
        return read(QString::fromUtf8(first), QString::fromUtf8(second), database, view);
    case SQLITE_FUNCTION:
        // SQLite passes the function's name as the second argument.
        return isDeniedFunction(QByteArray(second)) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

int NKSqlGuard::read(const QString& table, const QString& column, const char* database, const char* view)
{
    if (!mayRead(table, database, view))
        return SQLITE_DENY;
    // Checked before the exceptions below, so neither missing rights nor a written table uncovers
    // these columns. SQLITE_IGNORE lets the statement compile and yields NULL in place of the
    // value.
    if (isSecret(table, column) || (m_writing && m_maskedColumns.contains({table, column})))
        return SQLITE_IGNORE;
    const bool computesFromItsRow =
        m_writing && table == m_writtenTable && !(m_rights && m_rights->readsLinkedRows(table));
    // `view` names the view whose body does the reading. A read of a different table from there is
    // the server's own, but a filtering view shares its table's name, so the user's rights still
    // apply to it.
    if (!m_rights || (view && table != QString::fromUtf8(view)) || computesFromItsRow
        || m_linkedViews.contains(table))
        return SQLITE_OK;
    switch (m_rights->column(table, column)) {
    case NKReadRights::Column::Shown:
        return SQLITE_OK;
    case NKReadRights::Column::Hidden:
        return SQLITE_IGNORE;
    case NKReadRights::Column::Refused:
        break;
    }
    // Only this refusal is remembered; a denied function or server table leaves no name.
    m_refusedTable = table;
    return SQLITE_DENY;
}

bool NKSqlGuard::isSecret(const QString& table, const QString& column) const
{
    return column == QLatin1String("fldPasswordHash") || m_secretColumns.contains({table, column});
}

bool NKSqlGuard::mayRead(const QString& table, const char* database, const char* view) const
{
    if (table.startsWith(QLatin1String("sys"), Qt::CaseInsensitive)
        || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    // A filtered table's rows are read through its view, which has the
    // table's name and lives in the temp schema.
    const QString viewName = QString::fromUtf8(view);
    // An unqualified name finds the temp view before the main table. For a filtered table T, the
    // view's own read of main.T arrives with view T and passes, while a client's main.T arrives
    // without a view and is refused.
    const bool direct = qstrcmp(database, "main") == 0 && table != viewName && !m_linkedViews.contains(viewName);
    return !(direct && m_filteredTables.contains(table));
}
