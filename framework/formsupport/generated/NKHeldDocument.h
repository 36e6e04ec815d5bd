#ifndef NKHELDDOCUMENT_H
#define NKHELDDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// A record that a form generates in another form, held back from the
// generating save for the user: its window is shown in front, under the
// form's title, for him to complete or mend it (batches to choose, a check
// to register, what its checks refused), without its command bar and
// function panel, since the generating form's Accept sends it: its
// Aceptar and Cancelar (NKReviewButtons) close it, Aceptar pressing the
// generating form's Accept. Its main frame is closed when the form answers
// the disabling request. The generating save does not go; the user's next
// Accept takes the record as he left it.
class DOLVAN_FRAMEWORK_EXPORT NKHeldDocument
{
public:
    NKHeldDocument() = delete;

    // The request that closes a document's main frame, the usual one.
    static QString mainFrameRequest();

    // Shows the document that generator holds; an empty disablingRequest
    // leaves its frame open. updateStatus is passed on to the host's
    // showComponent.
    static void show(NKComponentBase& generator, NKComponentBase& document,
                     const QString& disablingRequest = mainFrameRequest(), bool updateStatus = true);
    // The generating form takes the record into its save, as its Aceptar
    // does: a window still showing it for review closes, keeping the
    // record, and the form has its own bars again.
    static void giveBack(NKComponentBase& document);
};

#endif // NKHELDDOCUMENT_H
