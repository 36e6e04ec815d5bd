#ifndef NKRECORDLOOKUP_H
#define NKRECORDLOOKUP_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKItemRoles.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>

// Finds the row of a browse set (a form's set model) by the values some of
// its columns hold in one role (their raw values unless told otherwise, or
// the texts they show), as a walk from the top finds it (the first row that
// holds them), without walking the set at every question: the rows are
// indexed at the first question after a change and the index is forgotten
// whenever rows come, go or move, the set is reset, or a value of those
// columns changes. A row with a cell holding nothing in that role is found
// by no values. For the forms that answer the others' questions from a
// large set, once a line (the stock of a warehouse and an item, an item by
// its key).
class DOLVAN_FRAMEWORK_EXPORT NKRecordLookup : public QObject
{
    Q_OBJECT

public:
    NKRecordLookup(const QStandardItemModel* records, const QList<int>& columns,
                   int role = NKItemRoles::ValueRole, QObject* parent = nullptr);

    // The first row whose columns hold those values, one a column in the
    // columns' order; -1 when none does.
    int rowOf(const QStringList& values) const;
    // Whether it finds the rows of that set.
    bool looksIn(const QStandardItemModel* records) const { return _records == records; }

private:
    void index() const;
    void forget();
    // Whether a change of those roles may change what the columns hold.
    bool changesValues(const QVector<int>& roles) const;

    QPointer<const QStandardItemModel> _records;
    QList<int> _columns;
    int _role;
    mutable QHash<QStringList, int> _rows;
    mutable bool _indexed = false;
};

#endif // NKRECORDLOOKUP_H
