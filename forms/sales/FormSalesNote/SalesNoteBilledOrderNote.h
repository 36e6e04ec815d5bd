#ifndef SALESNOTEBILLEDORDERNOTE_H
#define SALESNOTEBILLEDORDERNOTE_H

#include <QString>

class NKComponentBase;

// What a sales note made from an order note changes of it in its own save:
// the order note is billed (status "2") and marked used by a sales note,
// its counterfoil number is used (status "2", today's use date) and the
// counterfoil book is marked used.
class SalesNoteBilledOrderNote
{
public:
    // The updates, in that order; nothing when the order notes' form is
    // missing or the key is not a whole number.
    static QString updates(NKComponentBase* orderNotes, NKComponentBase& note, const QString& orderNoteKey,
                           const QString& orderNoteNumber, const QString& counterfoilKey);
};

#endif // SALESNOTEBILLEDORDERNOTE_H
