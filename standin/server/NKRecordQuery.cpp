/*
 * Builds the SELECT and COUNT texts that read one table's records together with the labels of the
 * records they refer to, and turns the rows back into text. The constructor settles the joins
 * once; the statement builders and the row readers walk that same list, so they agree on
 * positions. A row holds the table's columns, then the six modifiers, then one label per join, and
 * the readers find values by position alone. A change to the order in selectFrom() must be matched
 * in values(), modifiers(), displayValues() and rowCells().
 */
#include "NKRecordQuery.h"

#include "NKRowCells.h"
#include "NKTableBuilder.h"
#include "NKTableCatalog.h"
#include "NKValueFormatter.h"

#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Must equal the number of names in NKColumnInfo::modifierNames(), which selectFrom() selects, or
// the labels would be read from the wrong position.
constexpr int ModifierCount = 6;

// Users of these types see every record.
constexpr int LastUnrestrictedType = 1;

} // namespace

NKRecordQuery::NKRecordQuery(const NKTableCatalog& catalog, const NKTableInfo& table, int userType,
                             const QString& rowsFrom)
    : m_catalog(catalog)
    , m_table(table)
    , m_userType(userType)
    , m_rowsFrom(rowsFrom.isEmpty() ? table.name : rowsFrom)
{
    int alias = 0;
    for (int i = 0; i < m_table.columns.size(); ++i) {
        const QString& foreign = m_table.columns.at(i).foreignTable;
        if (foreign.isEmpty())
            continue;
        // The number advances even when the catalog lacks the foreign table, so an alias follows
        // the foreign key's place among the columns: with three foreign keys and the second
        // unknown, the joins are T1 and T3.
        ++alias;
        if (const NKTableInfo* table = m_catalog.table(foreign))
            m_joins.append({i, QStringLiteral("T%1").arg(alias), table,
                            NKValueFormatter::column(*table->column(table->labelColumn()))});
    }
    for (const NKColumnInfo& column : m_table.columns)
        m_columns.append(NKValueFormatter::column(column));
}

bool NKRecordQuery::seesEveryRecord() const
{
    return m_userType <= LastUnrestrictedType;
}

QString NKRecordQuery::source() const
{
    const QString table = NKTableBuilder::quoted(m_rowsFrom);
    if (seesEveryRecord())
        return table + QLatin1String(" AS T0");
    // A user of type 3 gets the rows whose sysVisible is 2 or more. A NULL sysVisible makes the
    // comparison NULL, so that row is left out. The subquery keeps the alias T0, so the rest of
    // the statement reads the same for any user type.
    return QStringLiteral("(SELECT * FROM %1 WHERE sysVisible + 1 >= %2) AS T0").arg(table).arg(m_userType);
}

QString NKRecordQuery::joins() const
{
    QString text;
    for (const Join& join : m_joins) {
        text += QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.%3 = T0.%4")
                    .arg(NKTableBuilder::quoted(join.table->name), join.alias,
                         NKTableBuilder::quoted(join.table->keyColumn().name),
                         NKTableBuilder::quoted(m_table.columns.at(join.column).name));
    }
    return text;
}

QString NKRecordQuery::select() const
{
    return selectFrom(source());
}

QString NKRecordQuery::records() const
{
    return QLatin1String("SELECT T0.* FROM ") + source();
}

QString NKRecordQuery::selectOver(const QString& records) const
{
    // A limit inside `records` applies before the joins, so foreign records are looked up for that
    // block's rows alone.
    return selectFrom(QStringLiteral("(%1) AS T0").arg(records));
}

QString NKRecordQuery::selectFrom(const QString& rows) const
{
    QStringList columns;
    for (const NKColumnInfo& column : m_table.columns)
        columns.append(QLatin1String("T0.") + NKTableBuilder::quoted(column.name));
    for (const QString& modifier : NKColumnInfo::modifierNames())
        columns.append(QLatin1String("T0.") + modifier);
    for (const Join& join : m_joins)
        columns.append(join.alias + QLatin1Char('.') + NKTableBuilder::quoted(join.table->labelColumn()));
    return QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(QLatin1String(", ")), rows, joins());
}

QString NKRecordQuery::count(bool withJoins) const
{
    // The joins are needed when the condition added later names T1, T2 and so on; otherwise the
    // count can go without them.
    return QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(source(), withJoins ? joins() : QString());
}

QString NKRecordQuery::keyCondition() const
{
    return QLatin1String("T0.") + NKTableBuilder::quoted(m_table.keyColumn().name) + QLatin1String(" = ?");
}

QString NKRecordQuery::keyOrder() const
{
    return QLatin1String("T0.") + NKTableBuilder::quoted(m_table.keyColumn().name);
}

QStringList NKRecordQuery::values(const QSqlQuery& query) const
{
    QStringList values;
    values.reserve(m_table.columns.size() + ModifierCount);
    for (int i = 0; i < m_table.columns.size(); ++i)
        values.append(NKValueFormatter::wireText(query.value(i), m_table.columns.at(i)));
    return values + modifiers(query);
}

QStringList NKRecordQuery::displayValues(const QSqlQuery& query, QStringList values, bool resolveKeys) const
{
    if (!resolveKeys)
        return values;
    // With 10 columns the modifiers sit at positions 10 to 15 and the first label at 16.
    const int firstLabel = m_table.columns.size() + ModifierCount;
    for (int j = 0; j < m_joins.size(); ++j) {
        const QVariant label = query.value(firstLabel + j);
        // A NULL label, as from an empty key or a missing foreign record, leaves the key's own
        // text in place.
        if (label.isNull())
            continue;
        const NKTableInfo* foreign = m_joins.at(j).table;
        values[m_joins.at(j).column] = NKValueFormatter::plainText(label, *foreign->column(foreign->labelColumn()));
    }
    return values;
}

QStringList NKRecordQuery::plainValues(const QSqlQuery& query) const
{
    QStringList values;
    values.reserve(m_table.columns.size());
    for (int i = 0; i < m_table.columns.size(); ++i)
        values.append(plainValue(query, i));
    return values;
}

QString NKRecordQuery::plainValue(const QSqlQuery& query, int column) const
{
    return NKValueFormatter::plainText(query.value(column), m_table.columns.at(column));
}

QStringList NKRecordQuery::modifiers(const QSqlQuery& query) const
{
    QStringList modifiers;
    const int first = m_table.columns.size();
    for (int i = 0; i < ModifierCount; ++i)
        modifiers.append(query.value(first + i).toString());
    return modifiers;
}

QString NKRecordQuery::label(const QSqlQuery& query) const
{
    return plainValue(query, m_table.indexOf(m_table.labelColumn()));
}

void NKRecordQuery::rowCells(sqlite3_stmt* statement, bool resolveKeys, NKRowCells* cells) const
{
    cells->clear();
    const int columns = m_columns.size();
    for (int i = 0; i < columns; ++i) {
        NKValueFormatter::appendWireText(cells->startCell(), statement, i, m_columns.at(i));
        cells->endCell();
    }
    for (int i = 0; i < ModifierCount; ++i) {
        NKValueFormatter::appendPlainText(cells->startCell(), statement, columns + i, NKValueFormatter::Column());
        cells->endCell();
    }
    if (!resolveKeys)
        return;
    const int firstLabel = columns + ModifierCount;
    for (int j = 0; j < m_joins.size(); ++j) {
        if (sqlite3_column_type(statement, firstLabel + j) == SQLITE_NULL)
            continue;
        // The label is added beside the foreign key's cell rather than written over it, so the
        // same cells serve both the Row and the RowDisp element.
        NKValueFormatter::appendPlainText(cells->startLabel(m_joins.at(j).column), statement, firstLabel + j,
                                          m_joins.at(j).label);
        cells->endLabel();
    }
}
