#ifndef NKSHAREDGRAPHICSCONTEXT_H
#define NKSHAREDGRAPHICSCONTEXT_H

// The OpenGL context that the web engine and the windows of the web views
// share. Qt makes it when QGuiApplication is built with
// Qt::AA_ShareOpenGLContexts, or when the web engine's library is loaded
// before the application: either way at start-up, where it costs tens of MiB
// and up to a second under a display. The client makes it instead just before
// it loads the report browser: the web engine's library, once loaded, finds
// the context in place and renders as it would have from the start.
class NKSharedGraphicsContext
{
public:
    // Makes the shared context unless there is one; false when the platform
    // cannot make one (headless), which leaves the web engine to draw
    // without it.
    static bool ensure();
};

#endif // NKSHAREDGRAPHICSCONTEXT_H
