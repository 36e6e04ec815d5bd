#ifndef NKGENERATEDENTRY_H
#define NKGENERATEDENTRY_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAccountEntryGenerator.h"

#include <QString>

#include <functional>

class NKComponentBase;

// One of the accounting entries a form's save carries when it carries more
// than one (a cash receipt's own entry and its payment's, a closing's
// results and transfer entries). They are filled one after the other in
// the one entry form, each followed in the request by what links it (the
// newest entry's local id), so a save repeated after a refusal finds there
// only the last one. Each entry is kept on its own: filled anew when its
// source changed, else taken as the entry form still holds it (as the user
// mended it while it was shown), else as it joined the last attempt.
//
//     NKGeneratedEntry _receiptEntry{*this, "receipt"};     // members
//     NKGeneratedEntry _paymentEntry{*this, "payment"};
//     // in the post-commit, each followed by its link:
//     if (!_receiptEntry.append(changed, fillReceiptEntry)) ... // veto
class DOLVAN_FRAMEWORK_EXPORT NKGeneratedEntry
{
public:
    // Fills the entry through the generator given (begin, setHead,
    // addLine); false when it could not be made.
    using Fill = std::function<bool(NKAccountEntryGenerator& entry)>;

    // The entry's lines carry their cost-centre shares as shares says;
    // fill begins the entry with shares().
    NKGeneratedEntry(NKComponentBase& generator, const QString& name,
                     const NKAccountEntryGenerator::CostCenters& shares = NKAccountEntryGenerator::CostCenters::none());

    const NKAccountEntryGenerator::CostCenters& shares() const { return _shares; }

    // Appends the entry to the generator's save being written. False when
    // it could not be made or was refused (it is then shown to the user):
    // the generator's save must then fail.
    bool append(bool regenerate, const Fill& fill);
    // The entry as the last attempt took it goes: the next append fills it
    // anew (a new document).
    void forget();

private:
    NKComponentBase& _generator;
    QString _name;
    NKAccountEntryGenerator::CostCenters _shares;
    // Whether the entry was filled for the document since it was last
    // forgotten, and what it joined the last attempt with (empty when it
    // never did).
    bool _filled = false;
    QString _fragments;
};

#endif // NKGENERATEDENTRY_H
