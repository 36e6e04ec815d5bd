#ifndef NKSHAREDGRAPHICSCONTEXT_H
#define NKSHAREDGRAPHICSCONTEXT_H

// The OpenGL context that the web engine and the windows of the web views
// share. Qt makes it when QGuiApplication is built with
// Qt::AA_ShareOpenGLContexts, or when the web engine's library is loaded
// before the application: either way at start-up, where it costs tens of MiB
// and up to a second under a display. The client makes it instead just before
// it loads the report browser: the web engine's library, once loaded, finds
// the context in place and renders as it would have from the start.
//
// Until then the client's windows are plain raster windows: on X11 a window
// that may hold OpenGL widgets gets a visual chosen through GLX, which loads
// the system's OpenGL driver (about 50 MiB with Mesa's software renderer)
// with the first window shown.
class NKSharedGraphicsContext
{
public:
    // Before the application is made: windows stay raster until ensure().
    static void deferUntilNeeded();
    // Makes the shared context unless there is one; false when the platform
    // cannot make one (headless), which leaves the web engine to draw
    // without it.
    // Windows made from then on may hold OpenGL widgets.
    static bool ensure();
};

#endif // NKSHAREDGRAPHICSCONTEXT_H
