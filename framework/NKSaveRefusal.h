#ifndef NKSAVEREFUSAL_H
#define NKSAVEREFUSAL_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// Why a form's own rule (its validateFormRecord, or a sub-form's on its
// behalf) refuses the save, in the user's words: what is wrong, named by
// its label, and what to do. The save tells it as
// "No se grabó '<form's title>': <reason>" in place of its general
// refusal; the first reason of a check stands.
class DOLVAN_FRAMEWORK_EXPORT NKSaveRefusal
{
public:
    NKSaveRefusal() = delete;

    static void give(NKComponentBase& form, const QString& reason);
};

#endif // NKSAVEREFUSAL_H
