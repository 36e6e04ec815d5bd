#include "NKReadRights.h"

#include "NKTableCatalog.h"

#include <QRegularExpression>

namespace {

bool isRowId(const QString& column)
{
    return column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0;
}

} // namespace

NKReadRights::NKReadRights(const NKTableCatalog& catalog, const QSet<QString>& wholeTables,
                           const QHash<QString, QSet<QString>>& someColumns, const QSet<QString>& linkedTables)
    : m_everything(false)
    , m_linked(linkedTables)
{
    QStringList reached;
    for (const QString& table : wholeTables) {
        m_reach.insert(table, Reach::Whole);
        m_linkable.insert(table);
        reached.append(table);
    }
    for (auto read = someColumns.constBegin(); read != someColumns.constEnd(); ++read) {
        const NKTableInfo* table = catalog.table(read.key());
        if (!table || m_reach.contains(table->name))
            continue;
        QSet<QString> shown = displayColumns(*table);
        for (const QString& name : read.value()) {
            const NKColumnInfo* column = table->column(name);
            if (column && !column->keptFromLogs())
                shown.insert(column->name);
        }
        m_reach.insert(table->name, Reach::Keys);
        m_shown.insert(table->name, shown);
        reached.append(table->name);
    }
    // Whatever a readable table refers to, and what that refers to, shows
    // its keys and labels.
    for (int i = 0; i < reached.size(); ++i) {
        const NKTableInfo* table = catalog.table(reached.at(i));
        if (!table)
            continue;
        const bool whole = m_reach.value(table->name) == Reach::Whole;
        for (const NKColumnInfo& column : table->columns) {
            const NKTableInfo* foreign = catalog.table(column.foreignTable);
            if (!foreign)
                continue;
            if (whole)
                m_linkable.insert(foreign->name);
            if (m_reach.contains(foreign->name))
                continue;
            m_reach.insert(foreign->name, Reach::Keys);
            m_shown.insert(foreign->name, displayColumns(*foreign));
            reached.append(foreign->name);
        }
    }
    // A table of keys alone that links tables he reads, or that those name
    // themselves (the members of the groups a message goes to), holds
    // nothing but links between records his own forms show: it is read by
    // its keys too. A table reached only through a third one (a box's
    // keeper, a configuration's group) opens no links of its own.
    const QStringList tables = catalog.tableNames();
    for (const QString& name : tables) {
        const NKTableInfo* table = catalog.table(name);
        if (m_reach.contains(name) || !linksReachedTables(*table))
            continue;
        m_reach.insert(name, Reach::Keys);
        QSet<QString> shown;
        for (const NKColumnInfo& column : table->columns)
            shown.insert(column.name);
        for (const QString& modifier : NKColumnInfo::modifierNames())
            shown.insert(modifier);
        m_shown.insert(name, shown);
    }
}

bool NKReadRights::linksReachedTables(const NKTableInfo& table) const
{
    int links = 0;
    for (const NKColumnInfo& column : table.columns) {
        if (column.name == table.keyColumn().name)
            continue;
        if (column.foreignTable.isEmpty() || !m_linkable.contains(column.foreignTable))
            return false;
        ++links;
    }
    return links >= 2;
}

QSet<QString> NKReadRights::displayColumns(const NKTableInfo& table)
{
    QSet<QString> shown{table.keyColumn().name, table.labelColumn()};
    if (table.indexOf(table.browseField) >= 0)
        shown.insert(table.browseField);
    const QStringList alternatives = table.alternativeKeyColumns();
    for (const QString& column : alternatives)
        shown.insert(column);
    // A row filter reads its columns inside the filtering view, whoever
    // reads the table: they are shown.
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (QRegularExpressionMatchIterator words = word.globalMatch(table.rowFilter); words.hasNext();) {
        const QString name = words.next().captured();
        if (table.indexOf(name) >= 0)
            shown.insert(name);
    }
    for (const NKColumnInfo& column : table.columns) {
        if (column.keptFromLogs())
            shown.remove(column.name);
    }
    for (const QString& modifier : NKColumnInfo::modifierNames())
        shown.insert(modifier);
    return shown;
}

NKReadRights::Reach NKReadRights::reach(const QString& table) const
{
    return m_everything ? Reach::Whole : m_reach.value(table, Reach::None);
}

NKReadRights::Column NKReadRights::column(const QString& table, const QString& column) const
{
    switch (reach(table)) {
    case Reach::Whole:
        return Column::Shown;
    case Reach::None:
        return Column::Refused;
    case Reach::Keys:
        break;
    }
    return column.isEmpty() || isRowId(column) || m_shown.value(table).contains(column) ? Column::Shown
                                                                                       : Column::Hidden;
}
