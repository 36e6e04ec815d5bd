#ifndef NKFORMBODY_H
#define NKFORMBODY_H

#include <QScrollArea>

// The part of a record form above its command bar: the designed content,
// the extra panel stack and the detail forms, scrolling together when the
// form's window is smaller than they ask, so that the command bar below
// (accept, cancel and the record navigation) stays in view.
//
// It asks for the whole size of what it holds, so that a window opens at
// the form's designed size; it is content with much less.
class NKFormBody : public QScrollArea
{
    Q_OBJECT

public:
    explicit NKFormBody(QWidget& form);

    // What it holds, at its own size.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif // NKFORMBODY_H
