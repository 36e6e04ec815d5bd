#ifndef NKTABLECATALOG_H
#define NKTABLECATALOG_H

#include "NKComponentInfo.h"
#include "NKTableInfo.h"

#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QVector>

// What the server knows of the modules: every table with its columns (from
// sysTable and sysColumn) and every form of the client (from accComponent).
class DOLVAN_STANDIN_SERVER_EXPORT NKTableCatalog
{
public:
    static const QString ComponentTable;

    // Which described tables loadTables() reads.
    enum class TableScope { Every, NotYetCreated };

    // Reads the tables' metadata; false with `error` when it is unusable.
    // NotYetCreated reads only the tables that have no SQLite table yet,
    // which is what creating them needs while module files are applied.
    bool loadTables(const QSqlDatabase& database, QString* error, TableScope scope = TableScope::Every);
    // Reads the forms; run again whenever accComponent changes.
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

    // Columns of every table that hold keys of `table`: (table, column).
    QVector<QPair<QString, QString>> references(const QString& table) const;

private:
    // Every table's date column, when it names one, is a DATE column of it.
    bool checkDateColumns(QString* error) const;

    QHash<QString, NKTableInfo> m_tables;
    QStringList m_tableOrder;
    QHash<QString, QVector<QPair<QString, QString>>> m_references;
    QVector<NKComponentInfo> m_components;
    QHash<QString, int> m_componentIndex;
};

#endif // NKTABLECATALOG_H
