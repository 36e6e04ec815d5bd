#ifndef NKTOTALSROW_H
#define NKTOTALSROW_H

#include "DolvanClientBaseObjectsGlobal.h"

class QStandardItem;

// The look of the totals row below the lines of a note's grid: its label
// ("TOTALES :") and the cells holding the sums. The cells are no record's
// and are not edited.
class DOLVAN_FRAMEWORK_EXPORT NKTotalsRow
{
public:
    NKTotalsRow() = delete;

    static void styleLabel(QStandardItem* label);
    static void styleSum(QStandardItem* sum);
};

#endif // NKTOTALSROW_H
