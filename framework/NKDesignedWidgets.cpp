#include "NKDesignedWidgets.h"

#include "NKComponentBase.h"

namespace {

// Kept on the form itself, so that it lives and dies with it.
const char setUpProperty[] = "dolvanDesignedWidgetsSetUp";

} // namespace

void NKDesignedWidgets::setUp(NKComponentBase& form)
{
    if (areSetUp(form))
        return;
    form.setProperty(setUpProperty, true);
    form.uiSetup();
}

bool NKDesignedWidgets::areSetUp(const NKComponentBase& form)
{
    return form.property(setUpProperty).toBool();
}
