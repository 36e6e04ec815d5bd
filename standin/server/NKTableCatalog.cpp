/*
 * Loads the modules' metadata into memory and answers lookups over it. loadTables() must run
 * before loadComponents(), because the later loaders look in m_tables to learn whether their own
 * tables are described and to check the columns that balances name. loadComponents() goes on to
 * the tables each form uses and then to the balance sources, and each step clears what it is about
 * to refill. Several lookups return pointers into the loaded containers, so those hold only until
 * the next load.
 */
#include "NKTableCatalog.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>


const QString NKTableCatalog::ComponentTable = QStringLiteral("accComponent");
const QString NKTableCatalog::ComponentTablesTable = QStringLiteral("accComponentTable");
const QString NKTableCatalog::BalanceSourceTable = QStringLiteral("accBalanceSource");

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKTableCatalog", text);
}

bool run(QSqlQuery& query, const QString& sql, QString* error)
{
    // Must be set before exec(); it spares the query from keeping rows already passed, as the
    // loaders walk each result once.
    query.setForwardOnly(true);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

bool NKTableCatalog::loadTables(const QSqlDatabase& database, QString* error, TableScope scope)
{
    // The same condition is appended to the sysTable and the sysColumn queries, since both have a
    // fldTable. If only one were narrowed, columns would turn up for tables that were not read,
    // and the load would fail on them.
    const QString where = scope == TableScope::Every
        ? QString()
        : QStringLiteral(" WHERE fldTable NOT IN (SELECT name FROM main.sqlite_master WHERE type = 'table')");
    // Cleared before anything is read, so after a false return the catalog holds only what was
    // read up to the failure, not the previous contents.
    m_tables.clear();
    m_tableOrder.clear();
    m_references.clear();
    QSqlQuery tables(database);
    if (!run(tables,
             QStringLiteral("SELECT fldTable, fldAlias, fldLabelField, fldBrowseField, "
                            "fldInputWhenForeignFields, fldRowFilter, fldDateColumn, fldDateExemption FROM sysTable")
                 + where + QStringLiteral(" ORDER BY rowid"),
             error))
        return false;
    while (tables.next()) {
        NKTableInfo table;
        table.name = tables.value(0).toString();
        table.alias = tables.value(1).toString();
        table.labelField = tables.value(2).toString();
        table.browseField = tables.value(3).toString();
        table.inputWhenForeignFields = tables.value(4).toString();
        table.rowFilter = tables.value(5).toString().trimmed();
        // Trimmed so that a text of blanks counts as no date column, which checkDateColumns()
        // tests with isEmpty().
        table.dateColumn = tables.value(6).toString().trimmed();
        table.dateExemption = tables.value(7).toString().trimmed();
        m_tables.insert(table.name, table);
        m_tableOrder.append(table.name);
    }
    QSqlQuery columns(database);
    // The order by pkyColumn is what puts the columns in their places: the first one appended to a
    // table becomes its key.
    if (!run(columns,
             QStringLiteral("SELECT fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, "
                            "fldDefault, fldRegExp, fldFormat, fldForeignTable, fldSecret, fldMasked "
                            "FROM sysColumn")
                 + where + QStringLiteral(" ORDER BY pkyColumn"),
             error))
        return false;
    while (columns.next()) {
        const QString tableName = columns.value(0).toString();
        // The iterator gives the table stored in the hash, not a copy, so the append below fills
        // the catalog's own entry. A column whose table was not read makes the whole load fail.
        auto table = m_tables.find(tableName);
        if (table == m_tables.end()) {
            *error = tr("la columna '%1' describe la tabla '%2', que no está en sysTable")
                         .arg(columns.value(1).toString(), tableName);
            return false;
        }
        NKColumnInfo column;
        column.name = columns.value(1).toString();
        column.alias = columns.value(2).toString();
        column.toolTip = columns.value(3).toString();
        column.nullText = columns.value(4).toString();
        column.type = columns.value(5).toString().toUpper();
        column.typeModifier = columns.value(6).toString();
        column.defaultText = columns.value(7).toString();
        column.regExp = columns.value(8).toString();
        column.format = columns.value(9).toInt();
        column.foreignTable = columns.value(10).toString();
        column.secret = columns.value(11).toInt() != 0;
        column.masked = columns.value(12).toInt() != 0;
        table->columns.append(column);
        // Filed under the table referred to, the reverse of how the metadata states it: if codBank
        // of accBill points to accBank, then references("accBank") gives (accBill, codBank). The
        // table referred to need not be loaded itself.
        if (!column.foreignTable.isEmpty())
            m_references[column.foreignTable].append({tableName, column.name});
    }
    // Has to wait until the columns of every table are in, since a date column is looked up among
    // them.
    return checkDateColumns(error);
}

bool NKTableCatalog::checkDateColumns(QString* error) const
{
    for (const NKTableInfo& table : m_tables) {
        if (table.dateColumn.isEmpty())
            continue;
        const NKColumnInfo* column = table.column(table.dateColumn);
        if (!column || !column->isDate()) {
            *error = tr("la columna '%1' que fecha los registros de '%2' no es una columna DATE de la tabla")
                         .arg(table.dateColumn, table.name);
            return false;
        }
    }
    return true;
}

bool NKTableCatalog::loadComponents(const QSqlDatabase& database, QString* error)
{
    m_components.clear();
    m_componentIndex.clear();
    // A database whose modules describe no accComponent has no forms, which is not an error.
    if (!m_tables.contains(ComponentTable))
        return true;
    QSqlQuery query(database);
    if (!run(query,
             QStringLiteral("SELECT pkyComponent, fldName, fldModuleName, fldType, fldTable, "
                            "fldMasterComponent FROM main.accComponent ORDER BY pkyComponent"),
             error))
        return false;
    while (query.next()) {
        NKComponentInfo component;
        component.key = query.value(0).toLongLong();
        component.name = query.value(1).toString();
        component.module = query.value(2).toString();
        component.type = query.value(3).toInt();
        component.table = query.value(4).toString();
        component.master = query.value(5).toString();
        // The size before the append is the position the form is about to take: 0 for the first, 1
        // for the second. Positions are kept rather than pointers because the vector may move its
        // elements as it grows.
        m_componentIndex.insert(component.name, m_components.size());
        m_components.append(component);
    }
    return loadComponentTables(database, error);
}

// Sorts each row into one of four maps by two questions: whether fldWrite is set and whether
// fldColumns lists anything. A row with fldWrite 1 and "fldBalance, fldDate" goes to
// m_columnsWritten with those two columns; the same row without a list goes to m_tablesWritten as
// a whole table. Rows with fldWrite 0 go to m_columnsRead or m_tablesRead in the same way.
bool NKTableCatalog::loadComponentTables(const QSqlDatabase& database, QString* error)
{
    m_tablesRead.clear();
    m_columnsRead.clear();
    m_tablesWritten.clear();
    m_columnsWritten.clear();
    // Balance sources do not depend on accComponentTable, so they are loaded even when it is not
    // described.
    if (!m_tables.contains(ComponentTablesTable))
        return loadBalanceSources(database, error);
    QSqlQuery query(database);
    if (!run(query,
             QStringLiteral("SELECT fldComponent, fldTable, fldWrite, fldColumns, fldRelative FROM main.accComponentTable"),
             error))
        return false;
    while (query.next()) {
        const QString component = query.value(0).toString();
        const QString table = query.value(1).toString();
        // Empty parts are skipped so that a missing or empty list gives no columns at all, which
        // the branches below read as the whole table.
        const QStringList columns = query.value(3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (query.value(2).toInt() != 0 && !columns.isEmpty()) {
            // operator[] creates the entry on first use, so several rows for the same form and
            // table add their columns to one set.
            ColumnsChanged& changed = m_columnsWritten[component][table];
            for (const QString& column : columns)
                changed.columns.insert(column.trimmed());
            changed.relative = query.value(4).toInt() != 0;
        } else if (query.value(2).toInt() != 0) {
            m_tablesWritten[component].insert(table);
        } else if (columns.isEmpty()) {
            m_tablesRead[component].insert(table);
        } else {
            QSet<QString>& read = m_columnsRead[component][table];
            for (const QString& column : columns)
                read.insert(column.trimmed());
        }
    }
    return loadBalanceSources(database, error);
}

bool NKTableCatalog::loadBalanceSources(const QSqlDatabase& database, QString* error)
{
    m_balanceSources.clear();
    if (!m_tables.contains(BalanceSourceTable))
        return true;
    QSqlQuery query(database);
    if (!run(query, QStringLiteral("SELECT fldTable, fldColumn, fldSource, fldLink, fldAmount FROM main.accBalanceSource"),
             error))
        return false;
    while (query.next()) {
        // The braces fill BalanceSource in the order its fields are declared, so the SELECT list,
        // these values and the struct must change together.
        BalanceSource source{query.value(0).toString().trimmed(), query.value(1).toString().trimmed(),
                             query.value(2).toString().trimmed(), query.value(3).toString().trimmed(),
                             query.value(4).toString().trimmed()};
        // Each name is checked here, so whoever uses a source can count on both tables and both
        // columns existing. The amount is only required to be present: its SQL is not examined.
        // One bad row makes the load fail.
        const NKTableInfo* moved = table(source.table);
        const NKTableInfo* moving = table(source.source);
        if (!moved || !moved->column(source.column) || !moving || !moving->column(source.link)
            || source.amount.isEmpty()) {
            *error = tr("'%1' de '%2' no se mueve por registros de '%3': la tabla, la columna o el monto no existen")
                         .arg(source.column, source.table, source.source);
            return false;
        }
        m_balanceSources.append(source);
    }
    return true;
}

// The first match in load order is returned, as a pointer into m_balanceSources.
const NKTableCatalog::BalanceSource* NKTableCatalog::balanceSource(const QString& table, const QString& column) const
{
    for (const BalanceSource& source : m_balanceSources) {
        if (source.table == table && source.column == column)
            return &source;
    }
    return nullptr;
}

QVector<NKTableCatalog::BalanceSource> NKTableCatalog::balancesMovedBy(const QString& source) const
{
    QVector<BalanceSource> moved;
    for (const BalanceSource& balance : m_balanceSources) {
        if (balance.source == source)
            moved.append(balance);
    }
    return moved;
}

const NKTableInfo* NKTableCatalog::table(const QString& name) const
{
    const auto found = m_tables.constFind(name);
    return found == m_tables.constEnd() ? nullptr : &found.value();
}

const NKComponentInfo* NKTableCatalog::component(const QString& name) const
{
    const auto found = m_componentIndex.constFind(name);
    return found == m_componentIndex.constEnd() ? nullptr : &m_components.at(found.value());
}

const NKComponentInfo* NKTableCatalog::chainTop(const NKComponentInfo* component) const
{
    // The step count is bounded by the number of forms so that masters naming each other cannot
    // loop for ever: with two forms A and B, each the master of the other, the walk from A goes to
    // B and back to A and ends there. A master that is not loaded ends it at the last form found,
    // and a null component comes back as null.
    for (int depth = 0; component && !component->master.isEmpty() && depth < m_components.size(); ++depth) {
        const NKComponentInfo* master = this->component(component->master);
        if (!master)
            break;
        component = master;
    }
    return component;
}

QVector<const NKComponentInfo*> NKTableCatalog::owners(const QString& table) const
{
    QVector<const NKComponentInfo*> found;
    for (const NKComponentInfo& component : m_components) {
        if (component.table == table)
            found.append(&component);
    }
    return found;
}

QVector<const NKComponentInfo*> NKTableCatalog::detailForms(const QString& form) const
{
    QVector<const NKComponentInfo*> found;
    QStringList masters{form};
    // A breadth-first walk by index, because the list grows while it is walked: each detail found
    // is appended as a master whose own details are still to be sought. From F with detail D1,
    // which has detail D2, masters becomes F, D1, D2 and the result is D1, D2. The contains() test
    // keeps a form from being listed twice and ends circular chains.
    for (int i = 0; i < masters.size(); ++i) {
        for (const NKComponentInfo& component : m_components) {
            if (component.isDetail() && component.master == masters.at(i) && !masters.contains(component.name)) {
                found.append(&component);
                masters.append(component.name);
            }
        }
    }
    return found;
}

QVector<QPair<QString, const NKTableInfo*>> NKTableCatalog::masterLinks(const NKComponentInfo& detail) const
{
    QVector<QPair<QString, const NKTableInfo*>> links;
    const NKTableInfo* own = table(detail.table);
    if (!own || !detail.isDetail())
        return links;
    // Climbs from the nearest master upwards, so links to closer masters come first. It goes on
    // only while the master is a detail itself.
    for (const NKComponentInfo* master = component(detail.master); master;
         master = master->isDetail() ? component(master->master) : nullptr) {
        const NKTableInfo* masterTable = table(master->table);
        // A master without a known table, or one that shares the detail's table, gives no link,
        // but the climb continues past it.
        if (!masterTable || masterTable == own)
            continue;
        const QString keyName = masterTable->keyColumn().name;
        const QString named =
            keyName.startsWith(QLatin1String("pky")) ? QLatin1String("cod") + keyName.mid(3) : QString();
        for (const NKColumnInfo& column : own->columns) {
            // A declared reference decides by itself; the name counts only for a column that
            // declares none. So codItemMovement declared as pointing to another table is not taken
            // for a link to this master. A key without the "pky" prefix offers no name to match.
            if (column.foreignTable == masterTable->name || (column.foreignTable.isEmpty() && column.name == named))
                links.append({column.name, masterTable});
        }
    }
    return links;
}

QVector<QPair<QString, QString>> NKTableCatalog::references(const QString& table) const
{
    // value() gives an empty list for a table nothing refers to.
    return m_references.value(table);
}
