#ifndef NKACCOUNTRANGE_H
#define NKACCOUNTRANGE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QtGlobal>

class DKForeignTextField;
class LKForeignText;
class NKComponentBase;

// The account keys of full length, lowest and highest, as the chart of
// accounts (FormAccount) tells them; the account fields of a form accept
// only keys in between. Without the chart of accounts the fields keep the
// range they had, so that accounts can still be typed.
class DOLVAN_FRAMEWORK_EXPORT NKAccountRange
{
public:
    // Asks the chart of accounts on behalf of asker (which logs that it is
    // missing when it is).
    explicit NKAccountRange(NKComponentBase& asker);

    // Whether the chart of accounts answered both bounds.
    bool isKnown() const { return _known; }
    quint64 lowest() const { return _lowest; }
    quint64 highest() const { return _highest; }

    // Gives the range to the field's key validator; a field without an
    // unsigned-integer validator, or an unknown range, is left alone.
    void applyTo(DKForeignTextField* field) const;
    void applyTo(const QList<DKForeignTextField*>& fields) const;
    // Gives the range to a grid's account cell editor, unless unknown.
    void applyTo(LKForeignText* editor) const;

private:
    bool _known = false;
    quint64 _lowest = 0;
    quint64 _highest = 0;
};

#endif // NKACCOUNTRANGE_H
