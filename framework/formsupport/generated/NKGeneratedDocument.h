#ifndef NKGENERATEDDOCUMENT_H
#define NKGENERATEDDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QPointer>
#include <QString>

#include <functional>

class NKComponentBase;

// A record that one form (the generating document: a note, a removal, a
// receipt, a depreciation run) generates in another form (an item
// movement, a receivable, a payable, a treasury document) inside its own
// save: filled into that form as a new record, then its save fragment
// taken into the generating form's request. A record the user must
// complete first, or that its form's checks refuse, is held: shown to the
// user, and the generating save waits (NKHeldDocument). The user's next
// Accept takes it as he left it, unless the generating record changed in
// between, which fills it anew: whatever a held save left behind, the
// retried save sends every record once.
//
// The generating form keeps one per generated form for as long as it
// lives, and tells it on each save whether its record changed since the
// last attempt.
class DOLVAN_FRAMEWORK_EXPORT NKGeneratedDocument
{
public:
    // Puts the new record into the form; false, with the user told, when it
    // could not be made.
    using Fill = std::function<bool(NKComponentBase& form)>;

    struct Options
    {
        // A freshly filled record is held for the user before it is sent
        // (batches to choose, a check to register).
        bool holdNewRecord = false;
        // The generating document books the entry: the form books none of
        // its own for this record.
        bool entryByGenerator = true;
        // The request that closes the form's main frame while it is held;
        // empty leaves it open.
        QString disablingRequest;
    };

    // formName: the form the record is generated in.
    NKGeneratedDocument(NKComponentBase& generator, const QString& formName);

    QString formName() const { return _formName; }
    // The loaded form; null, with the user told, when it is not loaded.
    NKComponentBase* form() const;

    // Takes the record into the generating form's save: filled anew when
    // regenerate is true (the generating record changed), when it was
    // never filled, or when its form left the record filled for it; else
    // taken as it stands. True when its fragment joined the save; false
    // when it was held or could not be made (the generating save must then
    // not go).
    bool append(bool regenerate, const Fill& fill, const Options& options);
    // The record this object filled last is no longer the generating
    // record's (a new one began): the next append fills it anew, even one
    // that an earlier attempt of the new record did not reach.
    void forget();

private:
    bool needsFilling(NKComponentBase& form, bool regenerate) const;

    NKComponentBase& _generator;
    QString _formName;
    // The form this object last filled the record into, and which of the
    // form's records that was: one the user began there since is not it.
    QPointer<NKComponentBase> _filled;
    quint64 _filledRecord = 0;
};

#endif // NKGENERATEDDOCUMENT_H
