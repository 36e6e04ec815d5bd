/*
 * Replaces Qt's message handler while it lives, storing each text before handing the message on.
 * The handler is a plain function without an object, so it finds the recorder through a static
 * pointer, guarded with the messages by one mutex.
 */
#include "NKLogRecorder.h"

QMutex NKLogRecorder::_mutex;
NKLogRecorder* NKLogRecorder::_current = nullptr;

NKLogRecorder::NKLogRecorder()
{
    QMutexLocker locker(&_mutex);
    _current = this;
    _previous = qInstallMessageHandler(&NKLogRecorder::record);
}

NKLogRecorder::~NKLogRecorder()
{
    QMutexLocker locker(&_mutex);
    qInstallMessageHandler(_previous);
    _current = nullptr;
}

QStringList NKLogRecorder::messages() const
{
    QMutexLocker locker(&_mutex);
    return _messages;
}

void NKLogRecorder::clear()
{
    QMutexLocker locker(&_mutex);
    _messages.clear();
}

void NKLogRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker locker(&_mutex);
        // A call that waited for the lock while the destructor ran finds no recorder.
        if (!_current)
            return;
        _current->_messages << text;
        previous = _current->_previous;
    }
    // Passed on unlocked, in case the next handler writes a message of its own.
    if (previous)
        previous(type, context, text);
}
