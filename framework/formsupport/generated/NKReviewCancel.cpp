#include "NKReviewCancel.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

#include <QPointer>

void NKReviewCancel::dismiss(NKComponentBase& document)
{
    QPointer<NKComponentBase> shown(&document);
    document.processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
    if (NKMainWindowBase* host = document.mainWindow())
        host->closeComponent(document.componentName());
    // A window the host does not hold (shown on its own) is closed here.
    if (shown && shown->isVisible())
        shown->close();
}
