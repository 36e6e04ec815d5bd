#ifndef NKRECORDLOOKUP_H
#define NKRECORDLOOKUP_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>

// Finds the row of a browse set (a form's set model) by the raw values of
// some of its columns, as a walk from the top finds it (the first row that
// holds them), without walking the set at every question: the rows are
// indexed at the first question after a change and the index is forgotten
// whenever rows come, go or move, the set is reset, or a value of those
// columns changes. For the forms that answer the others' questions from a
// large set, once a line (the stock of a warehouse and an item).
class DOLVAN_FRAMEWORK_EXPORT NKRecordLookup : public QObject
{
    Q_OBJECT

public:
    NKRecordLookup(const QStandardItemModel* records, const QList<int>& columns, QObject* parent = nullptr);

    // The first row whose columns hold those values, one a column in the
    // columns' order; -1 when none does.
    int rowOf(const QStringList& values) const;
    // Whether it finds the rows of that set.
    bool looksIn(const QStandardItemModel* records) const { return _records == records; }

private:
    void index() const;
    void forget();

    QPointer<const QStandardItemModel> _records;
    QList<int> _columns;
    mutable QHash<QStringList, int> _rows;
    mutable bool _indexed = false;
};

#endif // NKRECORDLOOKUP_H
