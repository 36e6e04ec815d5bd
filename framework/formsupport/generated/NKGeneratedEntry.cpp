/*
 * Adds one accounting entry to the generator's transaction XML from the first source that serves:
 * the entry form if resume still finds the entry there, the fragments kept from the last
 * successful append, or a new fill. forget drops both the flag and the fragments, which leaves
 * only the fill.
 */
#include "NKGeneratedEntry.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

NKGeneratedEntry::NKGeneratedEntry(NKComponentBase& generator, const QString& name,
                                   const NKAccountEntryGenerator::CostCenters& shares)
    : _generator(generator)
    , _name(name)
    , _shares(shares)
{
}

bool NKGeneratedEntry::append(bool regenerate, const Fill& fill)
{
    NKAccountEntryGenerator entry(_generator, _name);
    // Only an entry filled for this document is taken again.
    if (regenerate || !_filled)
        forget();
    const bool held = _filled && entry.resume(_shares);
    if (!held && !_fragments.isEmpty()) {
        // Another entry of the same save took the entry form since.
        _generator.transactionXml() += _fragments;
        return true;
    }
    if (!held) {
        if (NKMainWindowBase* host = _generator.mainWindow())
            host->closeComponent(NKAccountEntryGenerator::entryForm());
        if (!fill(entry) || !entry.resume(_shares))
            return false;
        _filled = true;
    }
    if (!entry.appendTo(_generator.transactionXml())) {
        // A refused entry must not go out later from the older fragments; _filled stays true, so a
        // retry tries resume first.
        _fragments.clear();
        return false;
    }
    _fragments = entry.fragments();
    return true;
}

void NKGeneratedEntry::forget()
{
    _filled = false;
    _fragments.clear();
}
