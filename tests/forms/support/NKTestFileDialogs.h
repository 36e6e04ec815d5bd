#ifndef NKTESTFILEDIALOGS_H
#define NKTESTFILEDIALOGS_H

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the modal file dialogs that the code under test opens, with the
// file names queued in order, typed into the dialog's file name box (an
// empty name cancels the dialog), and remembers each dialog's caption. A
// dialog that finds no queued name, or has no file name box, is cancelled
// and counted as unexpected.
class NKTestFileDialogs : public QObject
{
    Q_OBJECT

public:
    NKTestFileDialogs();

    void answer(const QString& fileName) { _answers << fileName; }
    QStringList captions() const { return _captions; }
    int unexpected() const { return _unexpected; }

private:
    void answerOpenDialog();

    QTimer _poll;
    QStringList _answers;
    QStringList _captions;
    int _unexpected = 0;
};

#endif // NKTESTFILEDIALOGS_H
