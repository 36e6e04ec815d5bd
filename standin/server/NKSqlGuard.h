#ifndef NKSQLGUARD_H
#define NKSQLGUARD_H

#include "DolvanStandinServerGlobal.h"

#include <QElapsedTimer>
#include <QPair>
#include <QSet>
#include <QString>

struct sqlite3;

// Keeps what clients send from doing more than reading. While a fragment
// scope is open, SQLite's authorizer allows only SELECT, reads and
// functions: every write, schema change, PRAGMA, ATTACH, transaction
// statement and recursive query is refused, and so is every read of the
// server's own tables (names starting with "sys") and every direct read of
// a table that is only to be read through its filtering view. Secret
// columns (the session token, password hashes) read as NULL in any
// expression. One request has one time budget: a progress handler, looking
// at the clock every few hundred steps, interrupts any fragment once the
// request has run longer than the time limit; and no text or blob a fragment
// makes may grow beyond the fragment length limit.
// Outside a scope the server's own statements run unrestricted.
class DOLVAN_STANDIN_SERVER_EXPORT NKSqlGuard
{
public:
    explicit NKSqlGuard(sqlite3* handle);
    ~NKSqlGuard();
    NKSqlGuard(const NKSqlGuard&) = delete;
    NKSqlGuard& operator=(const NKSqlGuard&) = delete;

    // Longest text or blob a fragment may make or read.
    static constexpr int FragmentLengthLimit = 16 * 1024 * 1024;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    // A new request starts: its fragments share one time budget.
    void beginRequest() { m_requestTimer.start(); }
    // Columns whose values fragments never see: (table, column).
    void setSecretColumns(const QSet<QPair<QString, QString>>& columns) { m_secretColumns = columns; }
    // Tables read only through a view of the same name (row filters).
    void setFilteredTables(const QSet<QString>& tables) { m_filteredTables = tables; }

    // Open while a statement built from client text is prepared and run.
    class FragmentScope
    {
    public:
        explicit FragmentScope(NKSqlGuard* guard);
        ~FragmentScope();
        FragmentScope(const FragmentScope&) = delete;
        FragmentScope& operator=(const FragmentScope&) = delete;

    private:
        NKSqlGuard* m_guard;
        bool m_wasOpen;
        int m_previousLength = 0;
    };

private:
    static int authorize(void* guard, int action, const char* first, const char* second,
                         const char* database, const char* view);
    static int progress(void* guard);
    bool allows(int action, const char* first, const char* second, const char* database,
                const char* view) const;
    bool mayRead(const QString& table, const char* database, const char* view) const;
    bool isSecret(const char* table, const char* column) const;

    sqlite3* m_handle;
    bool m_fragmentOpen = false;
    int m_timeLimitMs = 15000;
    QElapsedTimer m_requestTimer;
    QSet<QString> m_filteredTables;
    QSet<QPair<QString, QString>> m_secretColumns;
};

#endif // NKSQLGUARD_H
