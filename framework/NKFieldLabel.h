#ifndef NKFIELDLABEL_H
#define NKFIELDLABEL_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class QWidget;

// The label the user reads beside a field of a form, as refusals name it.
class DOLVAN_FRAMEWORK_EXPORT NKFieldLabel
{
public:
    NKFieldLabel() = delete;

    // The label of the form whose buddy the field is, else the label before
    // it on its row of a form or grid layout, without its shortcut mark and
    // the colon after it; empty when there is none.
    static QString of(const QWidget& form, const QWidget* field);
};

#endif // NKFIELDLABEL_H
