#ifndef NKTESTMESSAGEBOXES_H
#define NKTESTMESSAGEBOXES_H

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the modal message boxes that the code under test opens, with the
// answers queued in order, and remembers what each box said. A box that
// finds no queued answer is answered with its escape button and counted as
// unexpected.
class NKTestMessageBoxes : public QObject
{
    Q_OBJECT

public:
    struct Shown
    {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QString styleSheet;
    };

    NKTestMessageBoxes();

    void answer(QMessageBox::StandardButton button) { _answers << button; }
    QList<Shown> shown() const { return _shown; }
    int unexpected() const { return _unexpected; }

private:
    void answerOpenBox();

    QTimer _poll;
    QList<QMessageBox::StandardButton> _answers;
    QList<Shown> _shown;
    int _unexpected = 0;
};

#endif // NKTESTMESSAGEBOXES_H
