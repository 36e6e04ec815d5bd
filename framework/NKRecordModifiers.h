#ifndef NKRECORDMODIFIERS_H
#define NKRECORDMODIFIERS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;

// The six modifiers that every record carries, in this order, and where the
// models keep them: on the column-0 item of a browsed record, and on the
// vertical header item of a row of a form's object model.
class DOLVAN_FRAMEWORK_EXPORT NKRecordModifiers
{
public:
    NKRecordModifiers() = delete;

    enum Position {
        Enabled = 0, // 0: the record is annulled
        Editable = 1, // a level compared with the user's type
        Authorized = 2, // 0: pending authorisation
        Visible = 3, // Shown, or hidden
        Context = 4,
        AuthorizationGroup = 5,
    };
    static constexpr int count = 6;
    // The visible modifier of a record that is shown.
    static constexpr int shown = 2;

    // A vertical header item for an object-model row with those modifiers;
    // the defaults stand in for any missing.
    static QStandardItem* headerItem(const QList<int>& modifiers);
    // The modifiers of an object-model row; empty when the row has no header item.
    static QList<int> ofRow(const QStandardItemModel* model, int row);
    // The modifiers of a browsed record, given by any index of its row.
    static QList<int> ofRecord(const QModelIndex& record);
    // The modifiers of a record that a document generates in another form
    // (an item movement, a receivable, a payable, an entry, a client): the
    // defaults, in the document's context.
    static QList<int> inContext(int context);
};

#endif // NKRECORDMODIFIERS_H
