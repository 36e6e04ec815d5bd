/*
 * Brings a record generated in another form into the generating form's save request. append has
 * the caller's function fill the form when needsFilling finds no earlier fill to reuse, then
 * either adds the form's XML to the generator's transaction or leaves the record held. The form
 * pointer and record number kept from the last fill let a repeated save recognise its own record.
 */
#include "NKGeneratedDocument.h"

#include "NKComponentBase.h"
#include "NKHeldDocument.h"
#include "NKMainWindowBase.h"

NKGeneratedDocument::NKGeneratedDocument(NKComponentBase& generator, const QString& formName)
    : _generator(generator)
    , _formName(formName)
{
}

NKComponentBase* NKGeneratedDocument::form() const
{
    return _generator.requiredComponent(_formName);
}

bool NKGeneratedDocument::needsFilling(NKComponentBase& form, bool regenerate) const
{
    // If the fill was record 7, a retry takes it as it stands while the form is still adding
    // record 7; once recordStarts gives 8, it is filled again.
    return regenerate || _filled != &form || form.componentCurrentAction() != NKComponentBase::Adding
        || form.recordStarts() != _filledRecord;
}

void NKGeneratedDocument::forget()
{
    _filled = nullptr;
}

bool NKGeneratedDocument::append(bool regenerate, const Fill& fill, const Options& options)
{
    QPointer<NKComponentBase> form = this->form();
    if (!form)
        return false;
    form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const bool fresh = needsFilling(*form, regenerate);
    bool filled = true;
    if (fresh) {
        // Its window showed another record, or this one as it was.
        if (NKMainWindowBase* host = _generator.mainWindow())
            host->closeComponent(_formName);
        // Cleared before the fill, so that after a failed one the next append fills again.
        _filled = nullptr;
        filled = fill(*form);
        if (filled && form) {
            _filled = form;
            _filledRecord = form->recordStarts();
        }
    }
    if (!form)
        return false;
    if (options.entryByGenerator)
        form->processRequestExec(QStringLiteral("GenerateAccount"), false);
    const bool held = filled && fresh && options.holdNewRecord;
    if (!held)
        NKHeldDocument::giveBack(*form);
    if (!form)
        return false;
    const QString fragment = filled && !held ? form->acceptFormXML() : QString();
    const bool appended = !held && filled && form->currentValidationStatus() && !fragment.isEmpty();
    if (appended)
        _generator.transactionXml() += fragment;
    // A record that could not be made (the user was told why) has nothing
    // to show.
    else if (filled)
        NKHeldDocument::show(_generator, *form, options.disablingRequest, !regenerate);
    if (options.entryByGenerator)
        form->processRequestExec(QStringLiteral("GenerateAccount"), true);
    form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    return appended;
}
