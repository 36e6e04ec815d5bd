#ifndef NKRECORDSNAPSHOT_H
#define NKRECORDSNAPSHOT_H

#include <QList>
#include <QPointer>

#include <vector>

class NKComponentBase;
class QStandardItem;

// What a form shows and does before a preparation changes it: the rows of
// its object model with their modifiers, and the current actions of the
// form and of some detail forms. Put back when the user declines what was
// prepared, so that nothing prepared reaches a later save.
class NKRecordSnapshot
{
public:
    NKRecordSnapshot(NKComponentBase& form, const QList<NKComponentBase*>& details);
    ~NKRecordSnapshot();

    NKRecordSnapshot(const NKRecordSnapshot&) = delete;
    NKRecordSnapshot& operator=(const NKRecordSnapshot&) = delete;

    void restore();

private:
    QList<QPointer<NKComponentBase>> _forms;
    QList<int> _actions;
    std::vector<QList<QStandardItem*>> _rows;
    QList<QStandardItem*> _headers;
};

#endif // NKRECORDSNAPSHOT_H
