#ifndef NKREVIEWBUTTONS_H
#define NKREVIEWBUTTONS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QDialogButtonBox>
#include <QPointer>

class NKComponentBase;

// The Aceptar and Cancelar of a record another form generated, shown to the
// user in a window of its own before the generating form's save may go
// (NKHeldDocument): they stand below the record, in place of the form's
// own command bar, whose Accept would save the record alone. Both close the
// window keeping what the user did there; Aceptar then presses the
// generating form's Accept, which sends the record with the generating
// one. They go away with the window, however it closes; the window closes,
// keeping the record, when the generating form closes (its record cancelled
// or its window closed).
//
// One for a form, made the first time it is held.
class DOLVAN_FRAMEWORK_EXPORT NKReviewButtons : public QDialogButtonBox
{
    Q_OBJECT

public:
    // The form's buttons, made when it has none; they answer for generator
    // from now on and are shown with the form.
    static NKReviewButtons* prepare(NKComponentBase& document, NKComponentBase& generator);
    // Whether the form is shown in a window of its own for review.
    static bool isReviewed(NKComponentBase& document);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NKReviewButtons(NKComponentBase& document);
    void close(bool goOn);

    NKComponentBase& _document;
    QPointer<NKComponentBase> _generator;
    QMetaObject::Connection _generatorClosing;
};

#endif // NKREVIEWBUTTONS_H
