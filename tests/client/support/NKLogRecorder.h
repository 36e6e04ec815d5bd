#ifndef NKLOGRECORDER_H
#define NKLOGRECORDER_H

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Keeps every message written through Qt's logging while it lives, from any
// thread (the stand-in server logs from its own), and still passes each one
// on: tests look in it for what must never be written.
class NKLogRecorder
{
public:
    NKLogRecorder();
    ~NKLogRecorder();
    NKLogRecorder(const NKLogRecorder&) = delete;
    NKLogRecorder& operator=(const NKLogRecorder&) = delete;

    QStringList messages() const;
    void clear();

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static QMutex _mutex;
    static NKLogRecorder* _current;
    QStringList _messages;
    QtMessageHandler _previous = nullptr;
};

#endif // NKLOGRECORDER_H
