#ifndef NKRECORDROWS_H
#define NKRECORDROWS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>

#include <functional>

class NKComponentBase;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

// Adds and removes rows of a form's object model: the row of a record being
// added, with the column defaults and the default record modifiers, and the
// rows of a detail grid, each new one linked to its master record (by a
// local id while the master is new too, else by the master's key). A row
// added while the form's save hooks run is the save's own, marked so on its
// first item: the hooks build it from what the form holds, on every attempt
// to save anew.
class DOLVAN_FRAMEWORK_EXPORT NKRecordRows
{
public:
    // What a form gives the cells of its new row (filled, linked and
    // decorated) before the row goes into the model: the model holds it
    // from the start and tells of one new row, not of each cell changed.
    using Preparation = std::function<void(const QList<QStandardItem*>& cells)>;

    explicit NKRecordRows(NKComponentBase& form);

    void append();
    void prepend(const Preparation& prepare = Preparation());
    // Removes the grid's current row, or its last row when none is current.
    // A row the server holds is marked deleted and hidden, to be deleted by
    // the next save; a row added since is dropped; a local row stays.
    void removeCurrent();
    // Removes the grid's row of that object-model row the same way; nothing
    // when the grid does not show it.
    void removeRecord(int modelRow);
    // Drops the rows an earlier attempt to save generated that the server
    // never stored (still marked inserted): the hooks of this attempt
    // generate them again from what the form holds now.
    void dropUnsavedGeneratedRows();

    // While one lives, the rows added to the form are its save's own.
    class Generating
    {
    public:
        explicit Generating(const NKComponentBase& form);
        ~Generating();
        Generating(const Generating&) = delete;
        Generating& operator=(const Generating&) = delete;

    private:
        const NKComponentBase& _form;
        bool _outer;
    };

    // The items of a new row of records: each column's default as it
    // starts a cell (without its quotes; none where the server fills it),
    // not editable in a read-only column.
    static QList<QStandardItem*> newRowItems(const QStandardItemModel& records);

private:
    enum class Place { First, Last };

    void add(Place place, const Preparation& prepare = Preparation());
    // The cells a new row starts with: the columns' defaults and, for a
    // detail form (decorated), the cells a value is required in marked and
    // every cell but the master's links formatted. Worked out for a
    // model's first row, and again after its headers or columns changed;
    // copied for the rows after.
    QList<QStandardItem*> startCells(QStandardItemModel& model, bool decorated);
    // The cells of a new row, before it goes into the model.
    void linkToMaster(const QList<QStandardItem*>& cells);
    // Marks the cells a value is required in.
    void markRequiredCells(const QList<QStandardItem*>& cells);
    // Has the reply interpreter format those columns' cells as it formats
    // arrived ones.
    void formatCells(const QList<QStandardItem*>& cells, const QList<int>& columns);
    // The object-model row behind a row of the grid's proxy.
    QModelIndex gridRecord(int proxyRow) const;
    void remove(int proxyRow);

    NKComponentBase& _form;
};

#endif // NKRECORDROWS_H
