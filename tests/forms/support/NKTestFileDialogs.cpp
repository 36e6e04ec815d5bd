#include "NKTestFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

NKTestFileDialogs::NKTestFileDialogs()
{
    connect(&_poll, &QTimer::timeout, this, &NKTestFileDialogs::answerOpenDialog);
    _poll.start(5);
}

void NKTestFileDialogs::answerOpenDialog()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    _captions << dialog->windowTitle();
    if (_answers.isEmpty()) {
        ++_unexpected;
        dialog->reject();
        return;
    }
    const QString fileName = _answers.takeFirst();
    if (fileName.isEmpty()) {
        dialog->reject();
        return;
    }
    dialog->selectFile(fileName);
    QMetaObject::invokeMethod(dialog, "accept");
}
