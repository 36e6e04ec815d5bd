#ifndef NKKEYRANGE_H
#define NKKEYRANGE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QtGlobal>

class DKLineField;
class QValidator;

// The range of whole-number keys a field accepts: the unsigned validator the
// framework gives a key column, re-ranged by the form (NKAccountRange gives
// account fields the range the chart of accounts answers).
class DOLVAN_FRAMEWORK_EXPORT NKKeyRange
{
public:
    NKKeyRange() = delete;

    // Sets the range of an unsigned validator; false when the validator is
    // not one (the column is not an unsigned key) and nothing changed.
    static bool apply(QValidator* validator, quint64 min, quint64 max);
    // The same for a key field, whose text is then judged again: a key
    // loaded under the old range is valid or invalid under the new one.
    static bool apply(DKLineField* field, quint64 min, quint64 max);
    // A small whole number from 0 to max (a code, a format).
    static bool applyFromZero(DKLineField* field, quint64 max);
};

#endif // NKKEYRANGE_H
