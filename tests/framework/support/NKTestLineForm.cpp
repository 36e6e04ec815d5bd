/*
 * Fixes a test line form's type as Detail and sets up its designed widgets, counting each set-up.
 */
#include "NKTestLineForm.h"

NKTestLineForm::NKTestLineForm(const QString& name, const QString& table, const QString& master)
    : NKTestHookedForm(name, NKComponentBase::Detail, table, master)
{
}

void NKTestLineForm::uiSetup()
{
    ++uiSetupCalls;
    setupUi(this);
}
