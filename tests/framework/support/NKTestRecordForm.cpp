/*
 * Builds the designed widgets in uiSetup(), not in the constructor, and counts the calls.
 */
#include "NKTestRecordForm.h"

NKTestRecordForm::NKTestRecordForm(const QString& name, int type, const QString& table)
    : NKTestHookedForm(name, type, table)
{
}

void NKTestRecordForm::uiSetup()
{
    ++uiSetupCalls;
    setupUi(this);
}
