/*
 * Brings a document forward with its function panel and command bar hidden.
 */
#include "NKHeldDocument.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

QString NKHeldDocument::mainFrameRequest()
{
    return QStringLiteral("SetMainFrameEnabled");
}

void NKHeldDocument::show(NKComponentBase& document, const QString& disablingRequest, bool updateStatus)
{
    document.setFunctionPanelVisible(false);
    document.setCommandBarVisible(false);
    // The request goes out before the form is shown, and an empty name means that nothing is
    // disabled.
    if (!disablingRequest.isEmpty())
        document.processRequestExec(disablingRequest, false);
    if (NKMainWindowBase* host = document.mainWindow())
        host->showComponent(document.componentName(), updateStatus);
}
