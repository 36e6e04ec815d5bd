#ifndef NKFORMMESSAGE_H
#define NKFORMMESSAGE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class QDate;

// The message boxes that a form shows about its records: warning boxes
// without a parent, modal, in the forms' small font.
class DOLVAN_FRAMEWORK_EXPORT NKFormMessage
{
public:
    NKFormMessage() = delete;

    // Asks with Ok and Cancel; true only when the answer is Ok.
    static bool confirmed(const QString& title, const QString& text);
    // Tells with a single Cancel button.
    static void warn(const QString& title, const QString& text);
    // A record dated after today is saved only when the user agrees.
    static bool futureDateAccepted(const QString& title, const QDate& date);
};

#endif // NKFORMMESSAGE_H
