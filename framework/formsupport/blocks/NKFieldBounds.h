#ifndef NKFIELDBOUNDS_H
#define NKFIELDBOUNDS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QPointer>
#include <QString>

class NKComponentBase;
class QLineEdit;
class QWidget;

// The bounds of a form's number fields beyond what their columns hold, as
// the form's user expects them (a minimum wage above zero, at most 31
// working days in a period). The form's own rule checks them at the save:
// a number out of its bounds refuses the save, naming the field by its
// label and saying the bounds, and the field takes the focus. An empty
// field is left to its column's rule.
//
//     _bounds.add(xrfMinimumWage, "0", QString(), NKFieldBounds::Lowest::Excluded);
//     ... in validateFormRecord:  if (!_bounds.check(focusWidget)) return false;
class DOLVAN_FRAMEWORK_EXPORT NKFieldBounds
{
public:
    enum class Lowest { Included, Excluded };

    explicit NKFieldBounds(NKComponentBase& form);

    // The field's number lies from lowest (included or not) to highest; an
    // empty highest leaves the top to the column.
    void add(QLineEdit* field, const QString& lowest, const QString& highest, Lowest lowestIs = Lowest::Included);
    // True when every field is within its bounds; otherwise refuses the
    // form's save (NKSaveRefusal) and names the field.
    bool check(QWidget** focusWidget) const;

private:
    struct Bound {
        QPointer<QLineEdit> field;
        QString lowest;
        QString highest;
        Lowest lowestIs;
    };
    QString refusal(const Bound& bound) const;
    // The bounds in words: "de 1 a 31", "mayores que 0".
    static QString range(const Bound& bound);

    NKComponentBase& _form;
    QList<Bound> _bounds;
};

#endif // NKFIELDBOUNDS_H
