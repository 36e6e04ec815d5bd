#ifndef NKRECORDKEYS_H
#define NKRECORDKEYS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;

// Finds a record of a form's model by its key as a walk of the model finds
// it (the first column-0 item, child records included, whose raw value or
// text is the key), without walking the model at every question: the keys
// are indexed at the first question after a change. Records removed leave
// the index without them; rows that come or move, columns that come or go,
// a reset or a key cell written make it start again at the next question.
// A save's answer edits its records one by one, which walked the whole
// model for each.
class DOLVAN_FRAMEWORK_EXPORT NKRecordKeys : public QObject
{
    Q_OBJECT

public:
    explicit NKRecordKeys(QStandardItemModel* records, QObject* parent = nullptr);

    // The record whose key is key; null when the model holds none (or the
    // key is empty).
    QStandardItem* item(const QString& key);

private:
    void index();
    void add(QStandardItem* item);
    void forget();
    void letGo(const QModelIndex& parent, int first, int last);
    bool letGoOf(QStandardItem* item);
    void watch();

    QPointer<QStandardItemModel> _records;
    // Each key's first record in the walk's order, and how many hold it.
    QHash<QString, QStandardItem*> _first;
    QHash<QString, int> _holders;
    QList<QMetaObject::Connection> _watching;
    bool _indexed = false;
};

#endif // NKRECORDKEYS_H
