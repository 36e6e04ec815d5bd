#ifndef NKRECORDQUERY_H
#define NKRECORDQUERY_H

#include "DolvanStandinServerGlobal.h"
#include "NKValueFormatter.h"

#include <QString>
#include <QStringList>
#include <QVector>

class NKColumnInfo;
class NKRowCells;
class NKTableCatalog;
class NKTableInfo;
class QSqlQuery;
struct sqlite3_stmt;

// The SELECT that reads the records of one table the way the forms expect
// them: the table aliased T0, the tables of its foreign keys T1, T2, ... in
// column order (LEFT JOINs, so that a missing record loses nothing), every
// column in table order, the six modifiers, then the label of each foreign
// record. Users of type 2 and above see only the records their type may see
// (visible modifier + 1 at least the user type). Also turns a row of such a
// query into the texts that travel.
class DOLVAN_STANDIN_SERVER_EXPORT NKRecordQuery
{
public:
    // The records are read from `rowsFrom` when it is not empty: a view of
    // the table's rows as the user reads them (NKLinkedRows).
    NKRecordQuery(const NKTableCatalog& catalog, const NKTableInfo& table, int userType,
                  const QString& rowsFrom = QString());

    // "SELECT ... FROM ... LEFT JOIN ...", to be followed by WHERE.
    QString select() const;
    // "SELECT T0.* FROM ...", the table's records that the user sees, to be
    // followed by WHERE, ORDER BY and LIMIT: the records of one block.
    QString records() const;
    // select() over such a SELECT of records, joined to their foreign ones.
    QString selectOver(const QString& records) const;
    // Whether the user's type sees every record of the table.
    bool seesEveryRecord() const;
    // "SELECT COUNT(*) FROM ...", with the joins when `withJoins`.
    QString count(bool withJoins) const;
    // The condition on the key: "T0."pky" = ?".
    QString keyCondition() const;
    // The order of the table's records when none is asked: by key.
    QString keyOrder() const;

    // Texts of the current row: values as rows carry them (format-5 columns
    // in Base64), then the six modifiers.
    QStringList values(const QSqlQuery& query) const;
    // `values` of the current row with foreign keys replaced by the
    // foreign record's label when `resolveKeys`.
    QStringList displayValues(const QSqlQuery& query, QStringList values, bool resolveKeys) const;
    // Values without Base64, without modifiers: a looked-up record.
    QStringList plainValues(const QSqlQuery& query) const;
    QStringList modifiers(const QSqlQuery& query) const;
    // The record's label.
    QString label(const QSqlQuery& query) const;
    // The stored value of a column of the table, by position.
    QString plainValue(const QSqlQuery& query, int column) const;

    // `values` and, when `resolveKeys`, the labels of `displayValues` of the
    // current row of select(), stepped through SQLite's C API, as they travel.
    void rowCells(sqlite3_stmt* statement, bool resolveKeys, NKRowCells* cells) const;

private:
    struct Join
    {
        int column;
        QString alias;
        const NKTableInfo* table;
        NKValueFormatter::Column label;
    };

    QString source() const;
    QString joins() const;
    // The columns read from `rows`, the records aliased T0, and the joins.
    QString selectFrom(const QString& rows) const;

    const NKTableCatalog& m_catalog;
    const NKTableInfo& m_table;
    int m_userType;
    QString m_rowsFrom;
    QVector<Join> m_joins;
    QVector<NKValueFormatter::Column> m_columns;
};

#endif // NKRECORDQUERY_H
