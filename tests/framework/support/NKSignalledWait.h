#ifndef NKSIGNALLEDWAIT_H
#define NKSIGNALLEDWAIT_H

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

// A wait of a test for what a signal tells: the condition is looked at
// again each time the sender emits the signal, not polled, so the wait
// costs the thread nothing between emissions. Once the condition holds the
// wait stops looking and asks its loop to end once: the rest of that turn
// (a reply applied, a form's own wait for its next answer) neither pays
// for more looks nor has its waits woken again and again.
class NKSignalledWait
{
public:
    NKSignalledWait() = delete;

    // Whether done held, at once or within timeoutMs.
    template <typename Sender, typename Signal>
    static bool until(const Sender* sender, Signal signal, const std::function<bool()>& done,
                      int timeoutMs)
    {
        if (done())
            return true;
        QEventLoop loop;
        bool held = false;
        QMetaObject::Connection look;
        look = QObject::connect(sender, signal, &loop, [&] {
            if (!done())
                return;
            held = true;
            QObject::disconnect(look);
            loop.quit();
        });
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        loop.exec();
        QObject::disconnect(look);
        return held || done();
    }
};

#endif // NKSIGNALLEDWAIT_H
