#ifndef NKBROWSERECORDS_H
#define NKBROWSERECORDS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <Qt>

class QStandardItem;
class QStandardItemModel;

// Reads the records a form holds in its browse set (its set model) by
// position, as forms answer other forms' questions about one record: the
// row of a key, and a cell's raw value as a flag or a text. Only the records
// loaded are searched, never the server.
class DOLVAN_FRAMEWORK_EXPORT NKBrowseRecords
{
public:
    explicit NKBrowseRecords(const QStandardItemModel* records);

    // The first row whose key cell (column 0) holds exactly key under role;
    // -1 when none does.
    int rowOfKey(const QString& key, int role = Qt::DisplayRole) const;
    bool hasCell(int row, int column) const;
    // The raw value of a cell read as a truth value ("1" true, "0" or empty
    // false); false for a cell the row does not have.
    bool flag(int row, int column) const;
    // The raw value of a cell as text; empty for a cell the row does not have.
    QString value(int row, int column) const;
    // The displayed text of a cell; empty for a cell the row does not have.
    QString text(int row, int column) const;

private:
    const QStandardItem* cell(int row, int column) const;

    const QStandardItemModel* _records;
};

#endif // NKBROWSERECORDS_H
