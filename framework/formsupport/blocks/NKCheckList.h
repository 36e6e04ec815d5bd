#ifndef NKCHECKLIST_H
#define NKCHECKLIST_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QObject>
#include <QString>

class NKComponentBase;
class QAbstractItemDelegate;
class QModelIndex;
class QStandardItemModel;
class QStringList;
class QTableView;
class TKDouble;

// The screen of a detail form that shows a whole catalogue as a check-list:
// one line per catalogue entry, its label beside the value the user gives
// it (an amount, or a tick), in place of the form's own grid of records.
// Just before the master gathers the form's rows the list becomes the
// detail's records, each holding its entry at column 2 and its amount (or
// "1") at column 3; only an amount above zero, or a tick, makes a record.
// A new master record gets its records anew at every save; a stored one
// keeps its records, changed or marked deleted as the list now says, and
// gets records for the values it did not have. Writing the records again
// after a refused save gives the same records: a record the refused
// attempt added is changed or dropped, never added twice.
class DOLVAN_FRAMEWORK_EXPORT NKCheckList : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        // An amount per entry, listed by the entry's key.
        Amounts,
        // A tick per entry, listed by the entry's label.
        Ticks,
    };
    enum ListColumn { LabelColumn = 0, ValueColumn = 1 };
    enum RecordColumn { EntryColumn = 2, ValueRecordColumn = 3 };

    // The list, owned by the form, is shown in view with the two headers;
    // its values are edited with editor (the one the form's hidden grid made
    // for the record's value column).
    NKCheckList(NKComponentBase& form, Kind kind, QTableView* view, QAbstractItemDelegate* editor,
                const QStringList& headers);

    QStandardItemModel* model() const { return _model; }

    // Lists every record of the catalogue form by its browse text: amounts
    // at "0.00" and no ticks, or, while the form edits its master's stored
    // record, the values of its records. A catalogue form that is not
    // loaded lists nothing.
    void fill(const QString& catalogueForm);
    // Gives the entry of that key the amount; false when no line has it.
    bool setAmount(const QString& key, const QString& amount);
    // The sum of the amounts.
    TKDouble total() const;
    // Writes the list into the form's records, for the action the form is
    // in; with apply false the entries do not apply to the master record (a
    // vehicle's equipment on an item of another type): a new record gets
    // none, a stored one loses them.
    void writeRecords(bool apply = true);
    // Shows the value of the line of index as an amount or a tick; false
    // when index is no value, or while a value is being shown.
    bool showValue(const QModelIndex& index);

private:
    // The entry of a line and the value its record takes; an empty value
    // makes no record.
    QString entry(int line) const;
    QString recordValue(int line) const;
    // The form's record holding the entry; -1 when none does.
    int recordOf(const QString& entry) const;
    bool isNewRecord(int record) const;
    bool isDeletedRecord(int record) const;
    QString recordState(int record) const;
    void writeRecord(int record, const QString& entry, const QString& value);
    void markRecord(int record, const QString& state);
    void writeNewRecords(bool apply);
    void writeStoredRecords(bool apply);
    // A value shown from the stored records while the form edits them.
    QString storedValue(const QString& entry) const;

    NKComponentBase& _form;
    Kind _kind;
    QStandardItemModel* _model;
    bool _showing = false;
};

#endif // NKCHECKLIST_H
