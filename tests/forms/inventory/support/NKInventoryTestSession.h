#ifndef NKINVENTORYTESTSESSION_H
#define NKINVENTORYTESTSESSION_H

#include "NKFormTestSession.h"

// The inventory forms with the outside forms they name, loaded as plug-ins
// from the stage into the host double, which is logged in over real TCP to
// a stand-in server that holds the inventory's test records.
class NKInventoryTestSession : public NKFormTestSession
{
public:
    // Every form but those left out, with the chart of accounts the
    // inventory's records name.
    explicit NKInventoryTestSession(const QStringList& leftOut = {});
    // Every form and the extra ones taken from the stage, but those left
    // out, over the inventory's records and then those of the extra module
    // folders.
    NKInventoryTestSession(const QStringList& extraForms, const QStringList& extraModuleFolders,
                           const QStringList& leftOut = {});

    // The forms that generate and store accounting entries, with the
    // configurations and fiscal months they ask.
    static QStringList entryForms();
};

#endif // NKINVENTORYTESTSESSION_H
