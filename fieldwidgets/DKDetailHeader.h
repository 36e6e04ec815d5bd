#ifndef DKDETAILHEADER_H
#define DKDETAILHEADER_H

#include "DolvanQtPluginsGlobal.h"

#include <QHeaderView>

// The column header of a detail grid. Qt's header forgets the size it
// measured whenever any cell of the grid changes, though only its headings
// decide it, so a grid keyed line by line measured all its headings again
// for every cell written. This header keeps its size while only cells
// change; a heading changed, a section added or a section that sizes itself
// by its contents measures again as before.
class DOLVAN_QTPLUGINS_EXPORT DKDetailHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit DKDetailHeader(QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

private:
    bool sizesByContents(int first, int last) const;
};

#endif // DKDETAILHEADER_H
