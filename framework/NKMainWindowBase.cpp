#include "NKMainWindowBase.h"

#include "NKFrameworkLog.h"

#include <QEvent>

// Ends the waits in progress as soon as the main window is asked to close,
// before the host's own close handling runs (which may spin an event loop of
// its own), and allows none until it is shown again.
class NKMainWindowCloseWatcher : public QObject
{
public:
    explicit NKMainWindowCloseWatcher(NKMainWindowBase* window)
        : QObject(window)
        , _window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != _window)
            return false;
        if (event->type() == QEvent::Close) {
            _window->_closing = true;
            _window->interruptWaits();
        } else if (event->type() == QEvent::Show) {
            _window->_closing = false;
        }
        return false;
    }

private:
    NKMainWindowBase* _window;
};

NKMainWindowBase* NKMainWindowBase::_self = nullptr;

NKMainWindowBase::NKMainWindowBase()
    : QMainWindow(nullptr)
{
    if (_self)
        qCWarning(lcFramework) << "A second main window replaces the first as the forms' host";
    _self = this;
    new NKMainWindowCloseWatcher(this);
}

NKMainWindowBase::~NKMainWindowBase()
{
    if (_self == this)
        _self = nullptr;
}

NKMainWindowBase* NKMainWindowBase::mainWindowInstance()
{
    return _self;
}

void NKMainWindowBase::setServerConnected(bool connected)
{
    if (_serverConnected == connected)
        return;
    _serverConnected = connected;
    if (!connected)
        interruptWaits();
}

bool NKMainWindowBase::isServerConnected() const
{
    return _serverConnected;
}

bool NKMainWindowBase::waitsAllowed() const
{
    return _serverConnected && !_closing;
}

void NKMainWindowBase::interruptWaits()
{
    ++_waitInterruptions;
    qCInfo(lcFramework) << "Waits for the server interrupted";
    emit waitsInterrupted();
}

quint64 NKMainWindowBase::waitInterruptions() const
{
    return _waitInterruptions;
}
