#ifndef NKDESIGNEDWIDGETS_H
#define NKDESIGNEDWIDGETS_H

#include "DolvanClientBaseObjectsGlobal.h"

class NKComponentBase;

// A form's designed widgets (what its uiSetup makes), built once. Whatever
// a form answers may read them, so every path that hands a form out to be
// asked (the host's findComponent, a form's component()) and the form's own
// activation build them first: no request reaches a form whose widgets do
// not exist yet, whether or not it was ever opened.
class DOLVAN_FRAMEWORK_EXPORT NKDesignedWidgets
{
public:
    // Builds the form's designed widgets unless they are built.
    static void setUp(NKComponentBase& form);
    static bool areSetUp(const NKComponentBase& form);
};

#endif // NKDESIGNEDWIDGETS_H
