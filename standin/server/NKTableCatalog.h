#ifndef NKTABLECATALOG_H
#define NKTABLECATALOG_H

#include "NKComponentInfo.h"
#include "NKTableInfo.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QVector>

// What the server knows of the modules: every table with its columns (from
// sysTable and sysColumn), every form of the client (from accComponent) and
// the tables outside its own chain that a form reads to do its work or
// writes within its own save (from accComponentTable), and the balances
// that records of one table move in another's (from accBalanceSource).
class DOLVAN_STANDIN_SERVER_EXPORT NKTableCatalog
{
public:
    static const QString ComponentTable;
    static const QString ComponentTablesTable;
    static const QString BalanceSourceTable;

    // Which described tables loadTables() reads.
    enum class TableScope { Every, NotYetCreated };

    // Reads the tables' metadata; false with `error` when it is unusable.
    // NotYetCreated reads only the tables that have no SQLite table yet,
    // which is what creating them needs while module files are applied.
    bool loadTables(const QSqlDatabase& database, QString* error, TableScope scope = TableScope::Every);
    // Reads the forms and the tables they use; run again whenever
    // accComponent or accComponentTable changes.
    bool loadComponents(const QSqlDatabase& database, QString* error);

    // The table of that name, or null.
    const NKTableInfo* table(const QString& name) const;
    QStringList tableNames() const { return m_tableOrder; }

    // The form of that name, or null.
    const NKComponentInfo* component(const QString& name) const;
    // Every form, in key order.
    const QVector<NKComponentInfo>& components() const { return m_components; }
    // The top of a detail form's chain of masters (the form itself when it
    // has none).
    const NKComponentInfo* chainTop(const NKComponentInfo* component) const;
    // The forms whose table is `table`.
    QVector<const NKComponentInfo*> owners(const QString& table) const;
    // The form's detail forms, and theirs, at any depth.
    QVector<const NKComponentInfo*> detailForms(const QString& form) const;
    // The columns of a detail form's table that name a record of a table of
    // its chain of masters, with that table: those that refer to it, or, of
    // a column that refers to no table, the one named after its key
    // (codItemMovement for pkyItemMovement).
    QVector<QPair<QString, const NKTableInfo*>> masterLinks(const NKComponentInfo& detail) const;

    // The tables outside its chain that the form reads to do its work, as
    // its module declares them.
    QSet<QString> tablesRead(const QString& component) const { return m_tablesRead.value(component); }
    // The tables outside its chain of which the form reads only some
    // columns, with those columns.
    QHash<QString, QSet<QString>> columnsRead(const QString& component) const
    {
        return m_columnsRead.value(component);
    }
    // The tables outside its chain whose records the form generates within
    // its own save; it reads them only when they are declared read too.
    QSet<QString> tablesWritten(const QString& component) const { return m_tablesWritten.value(component); }
    // Some columns of records of another form that a form's save changes
    // without generating records of that form (a bank account's balance, a
    // contract's billed marks); `relative` when it changes them only by an
    // amount added to or taken from what is stored.
    struct ColumnsChanged
    {
        QSet<QString> columns;
        bool relative = false;
    };
    // The tables outside its chain of which the form's save changes only
    // some columns, with those columns.
    QHash<QString, ColumnsChanged> columnsWritten(const QString& component) const
    {
        return m_columnsWritten.value(component);
    }

    // A column of a table's records (a bank account's balance) that the
    // records of another table move (its bank movements), as the modules
    // declare it in accBalanceSource: `link` is the column of the moving
    // record that names the moved one, `amount` the SQL that gives what one
    // such record in force moves the column by, over the moving record as S
    // and the moved one as B.
    struct BalanceSource
    {
        QString table;
        QString column;
        QString source;
        QString link;
        QString amount;
    };
    // What moves `column` of the records of `table`; null when nothing does.
    const BalanceSource* balanceSource(const QString& table, const QString& column) const;
    // The balances the records of `source` move.
    QVector<BalanceSource> balancesMovedBy(const QString& source) const;

    // Columns of every table that hold keys of `table`: (table, column).
    QVector<QPair<QString, QString>> references(const QString& table) const;

private:
    // Every table's date column, when it names one, is a DATE column of it.
    bool checkDateColumns(QString* error) const;
    bool loadComponentTables(const QSqlDatabase& database, QString* error);
    bool loadBalanceSources(const QSqlDatabase& database, QString* error);

    QHash<QString, NKTableInfo> m_tables;
    QStringList m_tableOrder;
    QHash<QString, QVector<QPair<QString, QString>>> m_references;
    QVector<NKComponentInfo> m_components;
    QHash<QString, int> m_componentIndex;
    QHash<QString, QSet<QString>> m_tablesRead;
    QHash<QString, QHash<QString, QSet<QString>>> m_columnsRead;
    QHash<QString, QSet<QString>> m_tablesWritten;
    QHash<QString, QHash<QString, ColumnsChanged>> m_columnsWritten;
    QVector<BalanceSource> m_balanceSources;
};

#endif // NKTABLECATALOG_H
