#include "NKDesignedWidgets.h"

#include "NKComponentBase.h"

void NKDesignedWidgets::setUp(NKComponentBase& form)
{
    if (areSetUp(form))
        return;
    // Marked first: what uiSetup asks of the form finds it set up.
    form._designedWidgetsSetUp = true;
    form.uiSetup();
}

bool NKDesignedWidgets::areSetUp(const NKComponentBase& form)
{
    return form._designedWidgetsSetUp;
}
