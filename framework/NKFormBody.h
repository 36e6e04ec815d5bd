#ifndef NKFORMBODY_H
#define NKFORMBODY_H

#include <QScrollArea>

// The part of a record form above its command bar: the designed content,
// the extra panel stack and the detail forms, scrolling together when the
// form's window is smaller than they ask, so that the command bar below
// (accept, cancel and the record navigation) stays in view.
//
// It asks for the whole size of what it holds, and at least the size the
// form was designed at (its size when the body is made), so that a window
// opens at the form's designed size. In a desk window it is content with
// much less and scrolls; elsewhere (a dialog, a form not shown) it is never
// smaller than what it holds asks.
class NKFormBody : public QScrollArea
{
    Q_OBJECT

public:
    explicit NKFormBody(QWidget& form);

    // What it holds, at its own size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The bodies of a form scroll (squeezed) or not, as the form enters a
    // desk window or leaves it.
    static void setSqueezed(QWidget& form, bool squeezed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QSize _designed;
    bool _squeezed = false;
};

#endif // NKFORMBODY_H
