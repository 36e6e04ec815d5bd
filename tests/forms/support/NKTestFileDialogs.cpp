#include "NKTestFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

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
    // The name is typed into the dialog's file name box, as a user types it:
    // whatever folder the dialog shows, a full path names that file.
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox) {
        ++_unexpected;
        dialog->reject();
        return;
    }
    nameBox->setText(fileName);
    QMetaObject::invokeMethod(dialog, "accept");
}
