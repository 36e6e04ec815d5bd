#ifndef NKSAVETRANSACTION_H
#define NKSAVETRANSACTION_H

#include "NKSaveChanges.h"

#include <QString>

class NKComponentBase;
class NKRequestWriter;

// Saves everything the user changed in a form, its sub-forms and its detail
// forms as one ActionRequest: one section per kind of change (update, insert,
// delete) and table, records created in the same request referred to by
// local ids.
// A detail form gives its master a fragment of its own changes instead.
//
// Nothing is sent when a check fails: the form's validation, a detail form's
// veto, a hook's veto, or a value that cannot travel; the form's windows are
// then unlocked and its accept button works again.
//
// Every attempt is built anew from what the forms hold: the rows a form's
// save hooks added in an earlier attempt that stored nothing are dropped
// before its hooks run again, so that accepting again sends each record once.
class NKSaveTransaction
{
public:
    explicit NKSaveTransaction(NKComponentBase& form);

    // Builds and sends the form's save.
    void accept();
    // This form's changes for its master's save; empty when refused.
    QString detailFragment();
    // Appends the fragment of every loaded detail form of masterName (a form,
    // or a sub-form's class), as form finds them; false when one of them
    // refused its changes.
    static bool appendDetailFragments(NKRequestWriter& writer, const NKComponentBase& form,
                                      const QString& masterName);
    // The reason the form's check gives for refusing the save, unless one
    // was given already (NKSaveRefusal).
    static void giveReason(NKComponentBase& form, const QString& reason);

private:
    // Where the form's sections go.
    NKSaveChanges::Target target() const;
    NKSaveChanges changes(NKSaveChanges::CellText cellText) const;
    void writeLinkUpdate(NKRequestWriter& writer) const;
    QString detailTables() const;
    // Appends the fragment of every sub-form shown in the form, by name.
    void appendSubFormFragments(NKRequestWriter& writer) const;

    // Waits for the stored lines of the form's detail forms that are still
    // on their way; false, the save refused and ended, when they never came
    // (or the form went meanwhile).
    bool storedLinesArrived();
    // Runs one of the form's save hooks: the rows it adds are the save's own.
    template <typename Result>
    Result runHook(Result (NKComponentBase::*hook)());
    void runClosingHook();
    bool validates();
    QString validationRefusal() const;
    void refuse(const QString& reason);
    // Ends a save that sends nothing.
    void stopWithoutSending(bool vetoed);

    NKComponentBase& _form;
};

#endif // NKSAVETRANSACTION_H
