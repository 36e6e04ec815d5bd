/*
 * Shows a generated record in its own window for the user, and closes that window when the
 * generating form takes the record back. The review buttons stand in for the bars hidden here, and
 * are in place before the host shows the form.
 */
#include "NKHeldDocument.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"
#include "NKReviewButtons.h"
#include "NKUnsavedWork.h"

QString NKHeldDocument::mainFrameRequest()
{
    return QStringLiteral("SetMainFrameEnabled");
}

void NKHeldDocument::show(NKComponentBase& generator, NKComponentBase& document, const QString& disablingRequest,
                          bool updateStatus)
{
    document.setFunctionPanelVisible(false);
    document.setCommandBarVisible(false);
    if (!disablingRequest.isEmpty())
        document.processRequestExec(disablingRequest, false);
    NKReviewButtons::prepare(document, generator);
    if (NKMainWindowBase* host = document.mainWindow())
        host->showComponent(document.componentName(), updateStatus);
}

void NKHeldDocument::giveBack(NKComponentBase& document)
{
    // A form not under review is left untouched.
    if (NKReviewButtons::isReviewed(document))
        NKUnsavedWork::closeKeepingWork(document, document);
}
