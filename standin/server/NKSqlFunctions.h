#ifndef NKSQLFUNCTIONS_H
#define NKSQLFUNCTIONS_H

#include "DolvanStandinServerGlobal.h"

struct sqlite3;

// The MySQL functions the clients' fragments use and SQLite lacks:
// one-argument ISNULL, LEFT and RIGHT (reached as dolvan_isnull, dolvan_left
// and dolvan_right, see NKSqlFragment), YEAR, MONTH, DAY, CONCAT,
// CONCAT_WS, IF, NOW, CURDATE, CURTIME, LPAD, RPAD, TRUNCATE, LOCATE and
// DATEDIFF. Numbers become text the way MySQL writes them (a real without
// trailing zeros). Also dolvan_user() and dolvan_user_type(): the user the
// request being served belongs to, for the tables' row filters.
class DOLVAN_STANDIN_SERVER_EXPORT NKSqlFunctions
{
public:
    // Registers the functions on `handle`; false when SQLite refused one.
    explicit NKSqlFunctions(sqlite3* handle);
    NKSqlFunctions(const NKSqlFunctions&) = delete;
    NKSqlFunctions& operator=(const NKSqlFunctions&) = delete;

    bool isValid() const { return m_valid; }

    void setUser(qint64 key, int type);
    qint64 userKey() const { return m_userKey; }
    int userType() const { return m_userType; }

private:
    bool m_valid = true;
    qint64 m_userKey = 0;
    int m_userType = 0;
};

#endif // NKSQLFUNCTIONS_H
