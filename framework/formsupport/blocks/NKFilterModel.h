#ifndef NKFILTERMODEL_H
#define NKFILTERMODEL_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QSortFilterProxyModel>

// Shows the source rows whose key (the filter role of the filter key
// column) is exactly the filter pattern; every row when the pattern is
// blank. A grid of the lines of several documents shows those of one with
// it: "N", the key of no line, shows none.
class DOLVAN_FRAMEWORK_EXPORT NKFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit NKFilterModel(QObject* parent = nullptr);

    // Shows the rows of that key.
    void showKey(const QString& key);
    QString shownKey() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

#endif // NKFILTERMODEL_H
