/*
 * Finds columns by name: column() tries the table's own columns and then the shared modifiers,
 * while indexOf(), and whatever relies on it alone, knows only the table's own.
 */
#include "NKTableInfo.h"

namespace {

const QVector<NKColumnInfo>& modifierColumns()
{
    // Built once and kept for the whole run, because column() hands out pointers into it.
    static const QVector<NKColumnInfo> columns = [] {
        QVector<NKColumnInfo> list;
        for (int i = 0; i < NKColumnInfo::modifierNames().size(); ++i)
            list.append(NKColumnInfo::modifier(i));
        return list;
    }();
    return columns;
}

} // namespace

const NKColumnInfo* NKTableInfo::column(const QString& name) const
{
    const int index = indexOf(name);
    if (index >= 0)
        return &columns.at(index);
    const int modifier = NKColumnInfo::modifierNames().indexOf(name);
    return modifier >= 0 ? &modifierColumns().at(modifier) : nullptr;
}

int NKTableInfo::indexOf(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name == name)
            return i;
    }
    return -1;
}

QString NKTableInfo::labelColumn() const
{
    return indexOf(labelField) >= 0 ? labelField : keyColumn().name;
}

QStringList NKTableInfo::alternativeKeyColumns() const
{
    QStringList names;
    const QStringList listed = inputWhenForeignFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : listed) {
        // Position 0 is the key and -1 an unknown name, so "> 0" keeps only existing columns other
        // than the key.
        if (indexOf(name.trimmed()) > 0)
            names.append(name.trimmed());
    }
    return names;
}

bool NKTableInfo::hasColumnsKeptFromLogs() const
{
    for (const NKColumnInfo& column : columns) {
        if (column.keptFromLogs())
            return true;
    }
    return false;
}
