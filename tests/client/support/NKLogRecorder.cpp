#include "NKLogRecorder.h"

NKLogRecorder* NKLogRecorder::_current = nullptr;

NKLogRecorder::NKLogRecorder()
{
    _current = this;
    _previous = qInstallMessageHandler(&NKLogRecorder::record);
}

NKLogRecorder::~NKLogRecorder()
{
    qInstallMessageHandler(_previous);
    _current = nullptr;
}

void NKLogRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!_current)
        return;
    _current->_messages << text;
    if (_current->_previous)
        _current->_previous(type, context, text);
}
