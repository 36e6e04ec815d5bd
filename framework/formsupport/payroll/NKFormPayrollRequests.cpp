/*
 * Carries a request to another form either through the asker's own processRequest() or directly to
 * the form the main window finds; without a window or such a form the direct way answers an
 * invalid QVariant.
 */
#include "NKFormPayrollRequests.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

NKFormPayrollRequests::NKFormPayrollRequests(NKComponentBase& asker)
    : _asker(asker)
{
}

QVariant NKFormPayrollRequests::ask(const QString& form, const QString& request, const QVariant& argument, Way way)
{
    if (way == Channel)
        return _asker.processRequest(form, request, argument);
    NKMainWindowBase* host = _asker.mainWindow();
    NKComponentBase* target = host ? host->findComponent(form) : nullptr;
    return target ? target->processRequestExec(request, argument) : QVariant();
}
