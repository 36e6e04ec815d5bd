#ifndef NKKEYRANGE_H
#define NKKEYRANGE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QtGlobal>

class DKForeignTextField;
class DKLineField;
class NKComponentBase;
class QValidator;

// The range of whole-number keys a field accepts: the unsigned validator the
// framework gives a key column, re-ranged by the form. Account fields take
// the range of proper account codes that the chart of accounts answers.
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
    // Gives the fields the range "Min" to "Max" that FormAccount answers;
    // false, leaving the fields as they are, when the chart is not loaded
    // or answers no usable range.
    static bool applyAccountRange(NKComponentBase& form, const QList<DKForeignTextField*>& fields);
};

#endif // NKKEYRANGE_H
