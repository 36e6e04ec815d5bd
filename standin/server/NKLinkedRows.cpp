#include "NKLinkedRows.h"

#include "NKReadRights.h"
#include "NKServerDatabase.h"
#include "NKSqlFragment.h"
#include "NKTableBuilder.h"
#include "NKTableCatalog.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString ViewPrefix = QStringLiteral("linked_");
const QString KeysPrefix = QStringLiteral("linkedkeys_");

// The view of the keys of a table's linked rows.
QString keysView(const QString& table)
{
    return KeysPrefix + table;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("NKLinkedRows", text);
}

QString quoted(const QString& name)
{
    return NKTableBuilder::quoted(name);
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The keys that the column of a record of `source` holds, of the records
// the reader sees (its row filter and his type let him) of a table he
// reads whole.
QString keysIn(const NKTableInfo& source, const QString& column, const QString& rowFilter)
{
    return QStringLiteral("SELECT %1 FROM main.%2 WHERE dolvan_reads_table(%3) AND sysVisible + 1 >= "
                          "dolvan_user_type() AND (%4)")
        .arg(quoted(column), quoted(source.name), literal(source.name), rowFilter);
}

// The tables of a form and of its detail forms.
QVector<const NKTableInfo*> chainTables(const NKTableCatalog& catalog, const NKComponentInfo& form)
{
    QVector<const NKTableInfo*> tables;
    if (const NKTableInfo* own = catalog.table(form.table))
        tables.append(own);
    for (const NKComponentInfo* detail : catalog.detailForms(form.name)) {
        const NKTableInfo* table = catalog.table(detail->table);
        if (table && !tables.contains(table))
            tables.append(table);
    }
    return tables;
}

// Per table, the SELECTs of the keys of its linked rows, in an order where
// a table comes after every table whose keys' view they read.
class KeySources
{
public:
    void add(const QString& table, const QString& select)
    {
        QStringList& found = m_selects[table];
        if (found.contains(select))
            return;
        if (found.isEmpty())
            m_order.append(table);
        found.append(select);
        m_changed = true;
    }
    bool has(const QString& table) const { return m_selects.contains(table); }
    QStringList of(const QString& table) const { return m_selects.value(table); }
    const QStringList& order() const { return m_order; }
    bool takeChanged()
    {
        const bool changed = m_changed;
        m_changed = false;
        return changed;
    }

private:
    QHash<QString, QStringList> m_selects;
    QStringList m_order;
    bool m_changed = false;
};

// A table with a row filter has no views of linked rows: they would read
// its rows around the filter.
bool linkable(const NKTableInfo* table)
{
    return table && table->rowFilter.isEmpty();
}

// The records of a form's tables name the records its save generates.
bool addGenerated(const NKTableCatalog& catalog, KeySources* keys, QString* error)
{
    for (const NKComponentInfo& document : catalog.components()) {
        if (document.isDetail())
            continue;
        const QSet<QString> generated = catalog.tablesWritten(document.name);
        const QVector<const NKTableInfo*> sources = chainTables(catalog, document);
        for (const QString& name : generated) {
            const NKTableInfo* table = catalog.table(name);
            if (!linkable(table))
                continue;
            for (const NKTableInfo* source : sources) {
                QString filter = QStringLiteral("1");
                if (!source->rowFilter.isEmpty() && (filter = NKLinkedRows::rowFilter(*source, error)).isEmpty())
                    return false;
                for (const NKColumnInfo& column : source->columns) {
                    if (column.foreignTable == table->name && column.name != source->keyColumn().name)
                        keys->add(table->name, keysIn(*source, column.name, filter));
                }
            }
        }
    }
    return true;
}

// A detail form's rows are linked with the master's row they belong to (a
// line of a line, such as a batch, names the top record or its own line).
bool addLines(const NKTableCatalog& catalog, KeySources* keys)
{
    for (const NKComponentInfo& form : catalog.components()) {
        if (!form.isDetail())
            continue;
        for (const auto& link : catalog.masterLinks(form)) {
            const NKTableInfo* master = link.second;
            const NKTableInfo* table = catalog.table(form.table);
            if (linkable(table) && keys->has(master->name))
                keys->add(table->name, QStringLiteral("SELECT %1 FROM main.%2 WHERE %3 IN (SELECT %4 FROM %5)")
                                           .arg(quoted(table->keyColumn().name), quoted(table->name),
                                                quoted(link.first), quoted(master->keyColumn().name),
                                                quoted(keysView(master->name))));
        }
    }
    return keys->takeChanged();
}

// The columns every reader of the table by its keys reads: its display
// columns, and the links of a detail form's rows to their masters.
QSet<QString> shownToEveryReader(const NKTableCatalog& catalog, const NKTableInfo& table)
{
    QSet<QString> shown = NKReadRights::displayColumns(table);
    for (const NKComponentInfo* owner : catalog.owners(table.name)) {
        for (const auto& link : catalog.masterLinks(*owner))
            shown.insert(link.first);
    }
    return shown;
}

// The rows of a table as its view gives them: whole for whoever reads the
// table whole (or the row a write computes from), but their secret and
// masked columns for whoever reads them as linked rows, their key and
// display columns for the others. Plain columns, not expressions, in the
// first: a column of the view keeps its table's type, and compares with a
// quoted number as the table's does.
QString maskedRows(const NKTableCatalog& catalog, const NKTableInfo& table)
{
    const QSet<QString> shown = shownToEveryReader(catalog, table);
    const QString key = quoted(table.keyColumn().name);
    const QString readsRow = QStringLiteral("dolvan_reads_row(%1, %2)").arg(literal(table.name), key);
    const QString linked =
        QStringLiteral("%1 IN (SELECT %1 FROM %2)").arg(key, quoted(keysView(table.name)));
    QStringList whole;
    QStringList named;
    QStringList keys;
    for (const NKColumnInfo& column : table.columns) {
        const QString name = quoted(column.name);
        const QString empty = QStringLiteral("NULL AS %1").arg(name);
        whole.append(name);
        named.append(column.keptFromLogs() ? empty : name);
        keys.append(!column.keptFromLogs() && shown.contains(column.name) ? name : empty);
    }
    for (QStringList* columns : {&whole, &named, &keys})
        *columns += NKColumnInfo::modifierNames();
    const QString rows = QStringLiteral("SELECT %1 FROM main.%2 WHERE %3");
    const QString from = quoted(table.name);
    return rows.arg(whole.join(QLatin1String(", ")), from, readsRow) + QLatin1String(" UNION ALL ")
        + rows.arg(named.join(QLatin1String(", ")), from, QStringLiteral("NOT %1 AND %2").arg(readsRow, linked))
        + QLatin1String(" UNION ALL ")
        + rows.arg(keys.join(QLatin1String(", ")), from, QStringLiteral("NOT %1 AND NOT %2").arg(readsRow, linked));
}

bool run(QSqlQuery& query, const QString& sql, const QString& table, QString* error)
{
    if (query.exec(sql))
        return true;
    *error = tr("no se pudo preparar la vista de los registros vinculados de '%1': %2")
                 .arg(table, NKServerDatabase::errorText(query));
    return false;
}

} // namespace

QString NKLinkedRows::viewName(const QString& table)
{
    return ViewPrefix + table;
}

bool NKLinkedRows::isLinked(const QSqlDatabase& database, const NKTableInfo& table, const QVariant& key)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                      .arg(quoted(keysView(table.name)), quoted(table.keyColumn().name)));
    query.addBindValue(key);
    return query.exec() && query.next();
}

QString NKLinkedRows::rowFilter(const NKTableInfo& table, QString* error)
{
    QString problem;
    const QString condition = NKSqlFragment::prepare(table.rowFilter, &problem);
    if (condition.isEmpty())
        *error = tr("el filtro de filas de '%1' no sirve: %2").arg(table.name, problem);
    return condition;
}

bool NKLinkedRows::createViews(const QSqlDatabase& database, const NKTableCatalog& catalog, QSet<QString>* linked,
                               QSet<QString>* views, QString* error)
{
    KeySources sources;
    if (!addGenerated(catalog, &sources, error))
        return false;
    sources.takeChanged();
    while (addLines(catalog, &sources)) {
    }
    linked->clear();
    views->clear();
    QSqlQuery query(database);
    for (const QString& name : sources.order()) {
        const NKTableInfo& table = *catalog.table(name);
        const QString keys = QStringLiteral("CREATE TEMP VIEW %1 (%2) AS %3")
                                 .arg(quoted(keysView(name)), quoted(table.keyColumn().name),
                                      sources.of(name).join(QLatin1String(" UNION ")));
        const QString rows =
            QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoted(viewName(name)), maskedRows(catalog, table));
        if (!run(query, keys, name, error) || !run(query, rows, name, error))
            return false;
        linked->insert(name);
        views->insert(keysView(name));
        views->insert(viewName(name));
    }
    return true;
}
