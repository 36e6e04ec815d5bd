#ifndef NKLINKEDROWS_H
#define NKLINKEDROWS_H

#include "DolvanStandinServerGlobal.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class NKTableCatalog;
class NKTableInfo;

// The records a document names and their lines: the entry, stock movement,
// box movement or receivable that a sales note's save generated, with the
// entry's and the movement's lines. Whoever reads the document's table
// whole reads them whole too (but their secret and masked columns), though
// he may read their tables only by their keys: annulling the document
// loads them into their forms.
//
// Of a table a form's save generates, the rows named by a column of a
// record of that form's tables that refers to them are linked; of the table
// of a detail form, the rows whose master (NKTableCatalog::masterLinks) is a
// linked row. Each such table gets two views in the temp schema: one of the
// keys of its rows linked for the reader of the request under way, and one
// of its rows (viewName()): its display columns as they are, each other
// column only in the rows the reader reads whole, empty in the others (and
// the secret and masked ones only for whoever reads the table whole). The
// server reads a linked reader's records of the table, and his SQL reads
// the table, through that view; everyone else reads the table itself. Who
// reads what is asked of the guard (NKSqlGuard's dolvan_reads_table and
// dolvan_reads_row): the row a write computes from is read whole. A table
// with a row filter has no such views: a view of it would read its rows
// around the filter.
class DOLVAN_STANDIN_SERVER_EXPORT NKLinkedRows
{
public:
    // The view of a table's rows for whoever reads its linked rows.
    static QString viewName(const QString& table);
    // Whether the record `key` of `table` is one of the linked rows of the
    // reader of the request under way.
    static bool isLinked(const QSqlDatabase& database, const NKTableInfo& table, const QVariant& key);

    // Makes the views for the catalog's forms and tables, the temp schema
    // holding none of them; `linked` gets the tables that have them,
    // `views` the views' names. False with `error` when one could not be
    // made.
    static bool createViews(const QSqlDatabase& database, const NKTableCatalog& catalog, QSet<QString>* linked,
                            QSet<QString>* views, QString* error);
    // The condition a table's row filter makes of its rows; empty, with
    // `error`, when it is not one the server admits.
    static QString rowFilter(const NKTableInfo& table, QString* error);
};

#endif // NKLINKEDROWS_H
