#ifndef NKRECORDNAVIGATOR_H
#define NKRECORDNAVIGATOR_H

#include <QModelIndex>

class NKComponentBase;
class QStandardItemModel;

// Moves a form from one browsed record to another and loads the record it
// lands on through the form's editSetup. The browsed records may form a
// tree; they are visited a record first, then its children, then its next
// sibling. The current record is the form's _currentIndex, an index of
// column 0 of its set model.
class NKRecordNavigator
{
public:
    explicit NKRecordNavigator(NKComponentBase& form);

    void toFirst();
    void toPrevious();
    void toNext();
    void toLast();
    // index is a row of the form's search model; only the edit set-up runs.
    void toSearchIndex(const QModelIndex& index);

    // Whether the current record is the first one, or the last one in visiting order.
    bool atFirst() const;
    bool atLast() const;

    // The deepest last descendant of index; index itself when it has no
    // children, an invalid index for an invalid one.
    static QModelIndex lastDescendant(const QModelIndex& index);
    // The row of index's top-level ancestor (its own row at the top).
    static int rootRow(const QModelIndex& index);

private:
    enum class TextFields { Kept, Shown };

    // The last record of the set in visiting order; invalid when it is empty.
    QModelIndex lastRecord() const;
    void moveTo(const QModelIndex& index, TextFields textFields);
    void showTextFields();

    NKComponentBase& _form;
    QStandardItemModel* _records;
};

#endif // NKRECORDNAVIGATOR_H
