#ifndef NKREADRIGHTS_H
#define NKREADRIGHTS_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QSet>
#include <QString>

class NKTableCatalog;
class NKTableInfo;

// What one user may read of each module table in the SQL a client sends:
// the whole row of the tables he may read (those of the forms he may read,
// see NKAccessControl), only the key and display columns of a table that
// those reach through foreign keys, at any depth (its label and browse
// fields, the codes typed to look a record up, the columns its row filter
// reads and the six modifiers: what a form shows of a record it refers
// to), the same of a table of keys alone that links tables he reads or
// that those refer to themselves (a group's members, for who reads the
// messages sent to groups), and nothing of any other table. Secret and masked
// columns are never display columns.
class DOLVAN_STANDIN_SERVER_EXPORT NKReadRights
{
public:
    enum class Reach { Whole, Keys, None };
    // What a read of one column gives: its value, NULL, or the refusal of
    // the whole statement.
    enum class Column { Shown, Hidden, Refused };

    // Every table whole: a user with every right.
    NKReadRights() = default;
    // `wholeTables` whole, the tables of `someColumns` by their key and
    // display columns and those named (never a secret or masked one), what
    // they reach by their keys, nothing else.
    // `linkedTables` are read by their keys, their linked rows whole
    // through their views (NKLinkedRows).
    NKReadRights(const NKTableCatalog& catalog, const QSet<QString>& wholeTables,
                 const QHash<QString, QSet<QString>>& someColumns = {}, const QSet<QString>& linkedTables = {});

    Reach reach(const QString& table) const;
    // Whether the user reads the table's linked rows whole through their
    // view, the table itself by its keys.
    bool readsLinkedRows(const QString& table) const { return m_linked.contains(table); }
    // A read of `column` of `table`; an empty column stands for the table
    // read without any of its columns (its rows counted).
    Column column(const QString& table, const QString& column) const;

    // The key and display columns of a table (its label and browse fields,
    // the codes typed to look a record up, the columns its row filter reads
    // and the six modifiers), never a secret or masked one.
    static QSet<QString> displayColumns(const NKTableInfo& table);

private:
    // Whether the table holds only its key and keys of linkable tables.
    bool linksReachedTables(const NKTableInfo& table) const;

    bool m_everything = true;
    QHash<QString, Reach> m_reach;
    // The columns shown of each table reached by its keys.
    QHash<QString, QSet<QString>> m_shown;
    // The tables read whole and those they refer to directly: the only ones
    // a table of keys alone may link and still be read.
    QSet<QString> m_linkable;
    QSet<QString> m_linked;
};

#endif // NKREADRIGHTS_H
