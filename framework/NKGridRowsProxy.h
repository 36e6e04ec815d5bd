#ifndef NKGRIDROWSPROXY_H
#define NKGRIDROWSPROXY_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QSortFilterProxyModel>

// What a detail form's grid shows of its lines: the lines of the master's
// record (the fixed-string filter on the master's key column), never a line
// the user deleted; it stays in the form's model, marked, for the save.
class DOLVAN_FRAMEWORK_EXPORT NKGridRowsProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

#endif // NKGRIDROWSPROXY_H
