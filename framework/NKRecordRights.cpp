/*
 * Answers each question about the user's rights afresh from the host and the form, so nothing but
 * the host pointer is remembered between calls. Adding, copying, deleting, annulling, editing and
 * scheduling need both the form's entry in the access list and canWrite; reading, printing and
 * exporting need the entry alone. The host is tested first throughout, which makes a missing host
 * a plain refusal.
 */
#include "NKRecordRights.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"

namespace {

// Users of a type below this write on every form; the others where the form allows.
constexpr int writingUserType = 2;
// Users of a type below this may hide records, and hold every right on every
// form.
constexpr int hidingUserType = 3;

} // namespace

NKRecordRights::NKRecordRights(NKComponentBase& form)
    : _form(form)
    , _host(form.mainWindow())
{
}

bool NKRecordRights::canWrite() const
{
    return _host && (_host->userType() < writingUserType || _form.isWriteRead());
}

bool NKRecordRights::writableRecord(const QList<int>& modifiers) const
{
    if (!_host)
        return false;
    // The size test comes first so that at() is not reached on a list too short to hold an
    // editable level. Level 1 gives 2, which admits a user of type 2 but not one of type 3.
    return modifiers.size() <= NKRecordModifiers::Editable
        || modifiers.at(NKRecordModifiers::Editable) + 1 >= _host->userType();
}

bool NKRecordRights::mayRead() const
{
    return _host && _host->hasReadAccess(_form.componentName());
}

bool NKRecordRights::mayAdd() const
{
    return _host && _host->hasAddAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayCopy() const
{
    return _host && _host->hasCopyAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayDelete() const
{
    return _host && _host->hasDeleteAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayAnnul() const
{
    return _host && _host->hasDisableAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayAcceptEdit() const
{
    return _host && _host->hasEditAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayPrint() const
{
    return _host && _host->hasPrintAccess(_form.componentName());
}

bool NKRecordRights::maySchedule() const
{
    return _host && _host->hasScheduleAccess(_form.componentName()) && canWrite();
}

bool NKRecordRights::mayExport() const
{
    return _host && _host->hasExportAccess(_form.componentName());
}

bool NKRecordRights::mayHide() const
{
    // The access list is not asked here. A user of type 2 passes the first test but still depends
    // on the form's isWriteRead through canWrite.
    return _host && _host->userType() < hidingUserType && canWrite();
}

bool NKRecordRights::mayReadForm(const QString& name) const
{
    // Unlike mayRead, types below 3 pass without the access list being consulted.
    return _host && (_host->userType() < hidingUserType || _host->hasReadAccess(name));
}
