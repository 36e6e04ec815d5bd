#ifndef NKFIELDDELEGATE_H
#define NKFIELDDELEGATE_H

#include <QItemDelegate>

// Carries values between a form's record and its fields (the delegate of
// the form's widget mapper). Esc in a field is the form's, as everywhere
// in it: the form's cancel asks before anything typed is lost. The field
// keeps what the user typed; the usual delegate would put the record's
// value back and swallow the key.
class NKFieldDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif // NKFIELDDELEGATE_H
