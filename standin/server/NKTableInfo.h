#ifndef NKTABLEINFO_H
#define NKTABLEINFO_H

#include "NKColumnInfo.h"

#include <QVector>

// One module table: its properties and its columns in their order. The
// first column is the key; the six modifier columns follow the last one in
// the database and are not listed in `columns`.
class DOLVAN_STANDIN_SERVER_EXPORT NKTableInfo
{
public:
    QString name;
    QString alias;
    QString labelField;
    QString browseField;
    QString inputWhenForeignFields;
    QString rowFilter;
    // The DATE column that dates the table's documents, empty when none
    // does, and the condition under which a record is not bound to its
    // month: see NKClosedMonths.
    QString dateColumn;
    QString dateExemption;
    QVector<NKColumnInfo> columns;

    bool isNull() const { return name.isEmpty(); }
    const NKColumnInfo& keyColumn() const { return columns.first(); }
    // Whether the key is assigned by the database when an insert leaves it
    // empty (integer keys).
    bool hasIntegerKey() const { return keyColumn().storage() == NKColumnInfo::Storage::Integer; }

    // The column of that name among the metadata columns and the six
    // modifiers, or null.
    const NKColumnInfo* column(const QString& name) const;
    // Position among the metadata columns, -1 when absent.
    int indexOf(const QString& name) const;
    // The column that names a record: the label field, or the key.
    QString labelColumn() const;
    // The columns typed to look a record up by besides its key.
    QStringList alternativeKeyColumns() const;
    bool hasColumnsKeptFromLogs() const;
};

#endif // NKTABLEINFO_H
