#ifndef NKCELLMEASURE_H
#define NKCELLMEASURE_H

#include "DolvanToolWidgetsGlobal.h"

class QAbstractItemView;
class QModelIndex;

// The room a cell's text and picture take in a view, as the default
// delegate measures them, whatever size hint its item carries: the records
// the server sends carry their row's height alone, which the view's own
// measure takes for the whole.
class DOLVAN_TOOLWIDGETS_EXPORT NKCellMeasure
{
public:
    NKCellMeasure() = delete;

    static int width(const QAbstractItemView* view, const QModelIndex& cell);
};

#endif // NKCELLMEASURE_H
