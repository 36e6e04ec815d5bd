#ifndef NKMOVEMENTCONCEPTS_H
#define NKMOVEMENTCONCEPTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QString>

class NKComponentBase;

// The concepts under which documents generate their stock, petty-cash and
// bank movements (a receipt's stock comes in under "701", a payment leaves
// the box under "3"): each must be stored, under the movement's type,
// before anything of the document's save is filled or shown, since a
// movement form given a concept its list lacks keeps another in its place.
// Asked of the server through the concepts' own form.
class DOLVAN_FRAMEWORK_EXPORT NKMovementConcepts
{
    Q_DECLARE_TR_FUNCTIONS(NKMovementConcepts)

public:
    enum class Kind { Stock, PettyCash, Bank };

    NKMovementConcepts() = delete;

    // True when the concept of that key is stored under that movement type,
    // or when the installation has not the concepts' form (the movement
    // form then judges its concept itself). False, the user told which
    // concept of which movements is missing and that nothing was saved,
    // when it is not stored or could not be asked.
    static bool present(NKComponentBase& asker, Kind kind, const QString& type, const QString& concept);
};

#endif // NKMOVEMENTCONCEPTS_H
