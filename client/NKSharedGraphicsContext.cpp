#include "NKSharedGraphicsContext.h"

#include "NKClientLog.h"

#include <QCoreApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt's hooks for the application-wide share context, as the web engine uses them.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

void releaseSharedContext()
{
    QOpenGLContext* context = qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

} // namespace

void NKSharedGraphicsContext::deferUntilNeeded()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

bool NKSharedGraphicsContext::ensure()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    if (QOpenGLContext::globalShareContext())
        return true;
    auto* context = new QOpenGLContext;
    if (!context->create()) {
        delete context;
        qCInfo(lcClient) << "No shared OpenGL context on this platform";
        return false;
    }
    qt_gl_set_global_share_context(context);
    // Gone with the application, before the platform it was made on.
    qAddPostRoutine(releaseSharedContext);
    return true;
}
