#ifndef NKFILEPROMPT_H
#define NKFILEPROMPT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// Asks the user for a file to read, as a form's import does, or for a file
// to write, as a form's export does: the file
// dialog, then, when the file exists, whether to replace it. Both are modal
// windows of the client's own, never the desktop's, so that every session
// shows them alike.
class DOLVAN_FRAMEWORK_EXPORT NKFilePrompt
{
    Q_DECLARE_TR_FUNCTIONS(NKFilePrompt)

public:
    NKFilePrompt() = delete;

    // The file chosen to write; empty when the user cancelled the dialog.
    // The dialog itself does not ask about an existing file.
    static QString saveFileName(QWidget* parent, const QString& caption);
    // The file chosen to read; empty when the user cancelled the dialog.
    static QString openFileName(QWidget* parent, const QString& caption);
    // Whether the file may be written: it does not exist yet, or the user
    // replaces it. title is the question's window title.
    static bool mayWrite(QWidget* parent, const QString& title, const QString& fileName);
};

#endif // NKFILEPROMPT_H
