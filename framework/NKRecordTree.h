#ifndef NKRECORDTREE_H
#define NKRECORDTREE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QStandardItem;
class QStandardItemModel;

// Readers of a record model whose records may hold child records: the
// column-0 item of a record carries its children as child rows.
class DOLVAN_FRAMEWORK_EXPORT NKRecordTree
{
public:
    NKRecordTree() = delete;

    // Every descendant of item's column-0 children, depth first, each before
    // its own children.
    static QList<QStandardItem*> descendants(QStandardItem* item);
    // item's parent, then its parent, up to the top; empty for a null or a
    // top-level item.
    static QList<QStandardItem*> parentItems(QStandardItem* item);
    // The child records of record in the order a delete sends them: for each
    // child, its own child records first, then the child itself.
    static QList<QStandardItem*> childRecordsForDelete(QStandardItem* record);
    // The first column-0 item anywhere in the tree whose text is key.
    static QStandardItem* findRecord(const QStandardItemModel* model, const QString& key);
    // The item in column of the row that record (a column-0 item) heads.
    static QStandardItem* cell(const QStandardItemModel* model, const QStandardItem* record,
                               int column);
    // The record's key: the raw value of its column-0 item.
    static QString key(const QStandardItem* record);
    // The six record modifiers of a set-model record, as text.
    static QStringList modifiers(const QStandardItem* record);
    // Each record's key mapped to the raw value of valueColumn of its row,
    // top-level records and their descendants alike; a later equal key
    // replaces an earlier one.
    static QMap<QString, QVariant> valueMap(const QStandardItemModel* model, int valueColumn);
};

#endif // NKRECORDTREE_H
