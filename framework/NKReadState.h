#ifndef NKREADSTATE_H
#define NKREADSTATE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class QStandardItem;
class QStandardItemModel;

// What the server last gave of the record a row of a form's object model
// holds: the values of the record's columns, in the server's order and as
// the models keep them (Base64 texts decoded), on the row's first item.
// A save that updates the record sends them beside its values as the state
// it expects (an Expected element, each value a quoted literal in the
// form the server answers it), so that the server refuses the update when
// another user changed the record meanwhile. Rows the server never gave
// (new ones, rows a form fills itself) expect nothing.
//
// A row takes what the server gives: the records a browse brings into a
// grid or a form, and what the answers of a save that landed say of the
// records it wrote.
class DOLVAN_FRAMEWORK_EXPORT NKReadState
{
public:
    NKReadState() = delete;

    // The row's record was read as `values`.
    static void keep(QStandardItem* first, const QStringList& values);
    // An answer of the server (Row texts, Base64 texts encoded) gives the
    // row's record: the fields named (the key's first, else the answer is
    // another table's and is left), or every column in order when no
    // field is named. A row that knew nothing of its record before takes
    // the answer only when it gives every column.
    static void takeAnswer(QStandardItem* first, const QStringList& fields, const QStringList& texts);
    // Nothing is known of the row's record any more.
    static void forget(QStandardItem* first);
    // The Expected text of the row for the model's columns `columns` (those
    // a save sends, in order): each value read as a quoted literal, nothing
    // for a column the server does not hold; empty when the row holds no
    // read state.
    static QString expected(const QStandardItemModel* model, int row, const QList<int>& columns);

private:
    // Per server column, the model column that shows it: every column but
    // those the form keeps for itself.
    static QList<int> serverColumns(const QStandardItemModel* model);
};

#endif // NKREADSTATE_H
