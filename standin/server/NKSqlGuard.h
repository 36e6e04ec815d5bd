#ifndef NKSQLGUARD_H
#define NKSQLGUARD_H

#include "DolvanStandinServerGlobal.h"

#include <QElapsedTimer>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

class NKReadRights;

// Keeps what clients send from doing more than reading. While a fragment
// scope is open, SQLite's authorizer allows only SELECT, reads and
// functions: every write, schema change, PRAGMA, ATTACH, transaction
// statement and recursive query is refused, and so is every read of the
// server's own tables (names starting with "sys") and every direct read of
// a table that is only to be read through its filtering view. Secret
// columns (the session token, password hashes) read as NULL in any
// expression, and so do masked ones (control keys) in what a write
// evaluates. While a request's read rights are set, every table a fragment
// reads (in its FROM, joins, sub-selects or expressions) is read as they
// allow: whole, with the columns they hide read as NULL, or not at all
// (the statement is refused). What a row filter reads of other tables is
// the server's own reading. One request has one time budget: a progress
// handler, looking at the clock every few steps, interrupts any
// fragment once the request has run longer than the time limit; and no
// text or blob a fragment makes may grow beyond the fragment length limit.
// Outside a scope the server's own statements run unrestricted. SQL may ask
// dolvan_reads_table('t'): 1 when the request's user reads table t whole
// (or no read rights are set), else 0; and dolvan_reads_row('t', key): 1
// also outside a fragment, and for the row a write computes its value from
// (NKLinkedRows reads the other rows as the rights allow). A user who reads
// a table's linked rows through their view writes that table computing from
// the view, never from the other rows of the table itself.
class DOLVAN_STANDIN_SERVER_EXPORT NKSqlGuard
{
public:
    // What a fragment is evaluated for: a write stores what it reads.
    enum class Purpose { Read, Write };

    explicit NKSqlGuard(sqlite3* handle);
    ~NKSqlGuard();
    NKSqlGuard(const NKSqlGuard&) = delete;
    NKSqlGuard& operator=(const NKSqlGuard&) = delete;

    // Longest text or blob a fragment may make or read.
    static constexpr int FragmentLengthLimit = 16 * 1024 * 1024;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    // A new request starts: its fragments share one time budget.
    void beginRequest() { m_requestTimer.start(); }
    // Whether the request has run longer than the time limit: its work
    // stops there, however cheap each of its statements is.
    bool budgetSpent() const { return m_requestTimer.isValid() && m_requestTimer.elapsed() > m_timeLimitMs; }
    int timeLimit() const { return m_timeLimitMs; }
    // Columns whose values fragments never see: (table, column).
    void setSecretColumns(const QSet<QPair<QString, QString>>& columns) { m_secretColumns = columns; }
    // Columns a write's fragments never see: (table, column).
    void setMaskedColumns(const QSet<QPair<QString, QString>>& columns) { m_maskedColumns = columns; }
    // Tables read only through a view of the same name (row filters).
    void setFilteredTables(const QSet<QString>& tables) { m_filteredTables = tables; }
    // The server's views of linked rows (NKLinkedRows): they decide
    // themselves, row by row, what the reader of the request reads; what
    // they read is the server's own reading.
    void setLinkedViews(const QSet<QString>& views) { m_linkedViews = views; }

    // Why the rights refused the last statement of a fragment, in the
    // user's words, or `otherwise` when they did not.
    QString refusalOr(const QString& otherwise) const;

    // Set while one request runs: what its user may read.
    class RightsScope
    {
    public:
        RightsScope(NKSqlGuard* guard, const NKReadRights* rights);
        ~RightsScope();
        RightsScope(const RightsScope&) = delete;
        RightsScope& operator=(const RightsScope&) = delete;

    private:
        NKSqlGuard* m_guard;
    };

    // Open while a statement built from client text is prepared and run.
    // A write's value is computed from the row it writes: the columns of
    // `writtenTable` read as they are (but masked ones), whatever the read
    // rights, since whoever may write a row may compute it from what it
    // holds (a balance less what the save takes).
    class FragmentScope
    {
    public:
        explicit FragmentScope(NKSqlGuard* guard, Purpose purpose = Purpose::Read,
                               const QString& writtenTable = QString(), const QVariant& writtenKey = QVariant());
        ~FragmentScope();
        FragmentScope(const FragmentScope&) = delete;
        FragmentScope& operator=(const FragmentScope&) = delete;

    private:
        NKSqlGuard* m_guard;
        bool m_wasOpen;
        bool m_wasWriting;
        QString m_previousWritten;
        QVariant m_previousKey;
        int m_previousLength = 0;
    };

private:
    static int authorize(void* guard, int action, const char* first, const char* second,
                         const char* database, const char* view);
    static int progress(void* guard);
    static void readsTableFunction(sqlite3_context* context, int count, sqlite3_value** values);
    static void readsRowFunction(sqlite3_context* context, int count, sqlite3_value** values);
    bool readsWhole(const QString& table) const;
    int decide(int action, const char* first, const char* second, const char* database, const char* view);
    int read(const QString& table, const QString& column, const char* database, const char* view);
    bool mayRead(const QString& table, const char* database, const char* view) const;
    bool isSecret(const QString& table, const QString& column) const;

    sqlite3* m_handle;
    bool m_fragmentOpen = false;
    bool m_writing = false;
    QString m_writtenTable;
    QVariant m_writtenKey;
    const NKReadRights* m_rights = nullptr;
    QString m_refusedTable;
    int m_timeLimitMs = 15000;
    QElapsedTimer m_requestTimer;
    QSet<QString> m_filteredTables;
    QSet<QString> m_linkedViews;
    QSet<QPair<QString, QString>> m_secretColumns;
    QSet<QPair<QString, QString>> m_maskedColumns;
};

#endif // NKSQLGUARD_H
