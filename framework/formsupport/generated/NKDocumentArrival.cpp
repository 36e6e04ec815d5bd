/*
 * Waits for the data of other forms to arrive, and uses that wait to load linked documents and ask
 * whether they may be annulled. Callers first register what they expect, then start the request,
 * then call wait; the dataArrived signal marks the expected names, and allArrived tells when none
 * is missing. Stored lines are polled on their form instead of signalled. The wait ends on
 * arrival, on the caller's own condition or at the time limit.
 */
#include "NKDocumentArrival.h"

#include "DKForeignComponent.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKForeignKeys.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "NKUnsavedWork.h"

#include <QElapsedTimer>

NKDocumentArrival::NKDocumentArrival(NKComponentBase& form)
    : _form(form)
{
    // Arrivals are matched by the component name in the signal, so one connection serves for every
    // form whose data the document announces.
    connect(&form, &NKComponentBase::dataArrived, this, &NKDocumentArrival::arrived);
}

bool NKDocumentArrival::loadLinked(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs,
                                   const QString& notArrived)
{
    return loadLinked(document, button, button.foreignComponentName(), button.currentValue(), timeLimitMs,
                      notArrived);
}

// Permission has an effect: when the answer is true and there is a host, the form has been asked
// to close.
bool NKDocumentArrival::mayReplaceShown(NKComponentBase& document, const QString& formName)
{
    NKMainWindowBase* host = document.mainWindow();
    NKComponentBase* form = host ? host->findComponent(formName) : nullptr;
    // Only what the user has before his eyes is his work in progress: a
    // record another form generated and saved through its own save, its
    // window closed, is not.
    if (form && form->isVisible() && NKUnsavedWork::hasChanges(*form)) {
        emit document.addLogEntry(tr("'%1' tiene cambios sin guardar: grábelos o descártelos allí y vuelva a "
                                     "intentarlo en '%2'. No se cambió nada.")
                                      .arg(form->title(), document.title()),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    if (host)
        host->closeComponent(formName);
    return true;
}

bool NKDocumentArrival::loadLinked(NKComponentBase& document, DKForeignComponent& button, const QString& formName,
                                   const QString& key, int timeLimitMs, const QString& notArrived)
{
    // The refusal has already been logged with its reason, so notArrived is not added.
    if (!mayReplaceShown(document, formName))
        return false;
    // A form never opened, or only primed (defined without its screen), has
    // nowhere to take the record: it is defined and given its screen first,
    // as the host does with a form it opens.
    NKMainWindowBase* host = document.mainWindow();
    NKComponentBase* form = host ? host->findComponent(formName) : nullptr;
    // Stays true when the form is not found: the record is then still requested, and the wait
    // decides.
    bool arrived = true;
    if (form) {
        if (!form->initPartComplete())
            form->activateInit();
        // Initialisation may fail; then no screen is made and no request is sent.
        arrived = form->initPartComplete();
        if (arrived)
            form->createUI();
    }
    if (arrived) {
        NKDocumentArrival arrival(document);
        // Expected before the request goes out: an arrival under a name not yet expected is
        // ignored.
        arrival.expect(formName);
        // A missing mark left by an earlier lookup would end this wait at once.
        NKForeignKeys::forgetMissingRecord(button);
        document.searchRecordXML(key.trimmed(), true, QStringLiteral("Complete"), &button);
        // A record the server says it no longer keeps is not waited for.
        arrived = arrival.wait(timeLimitMs, [&button] { return NKForeignKeys::linkedRecordMissing(button); });
    }
    if (!arrived)
        emit document.addLogEntry(notArrived, NKComponentBase::WarningMessage);
    return arrived;
}

bool NKDocumentArrival::linkedMayBeAnnulled(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs)
{
    const QString key = button.currentValue().simplified();
    if (!NKSaveValue::isWholeNumber(key)) {
        emit document.addLogEntry(tr("'%1' nombra un documento no válido ('%2'); no se puede anular")
                                      .arg(document.title(), key),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    // The form may be destroyed while the wait runs; the guarded pointer then turns null and is
    // tested again below.
    const QPointer<NKComponentBase> form = document.requiredComponent(button.foreignComponentName());
    if (!form)
        return false;
    const QString notArrived =
        tr("No llegó el documento %1 de '%2'; no se puede anular por ahora").arg(key, document.title());
    bool arrived = loadLinked(document, button, timeLimitMs, notArrived);
    // An arrival only shows that some record came: column 0 of the shown record must equal the
    // requested key. Failures inside loadLinked are logged there, so only a mismatch is reported
    // here.
    if (arrived && !(form && NKShownRecord::text(*form, 0) == key)) {
        arrived = false;
        emit document.addLogEntry(notArrived, NKComponentBase::WarningMessage);
    }
    // The form is asked only after the checks above, which also prove that it still exists.
    const bool agrees = arrived && form->enableDisableValidation(false, true);
    // The document is brought back whether or not the linked form agrees.
    if (NKMainWindowBase* host = document.mainWindow())
        host->openComponent(document.componentName());
    return agrees;
}

void NKDocumentArrival::expect(const QString& documentForm)
{
    // A name expected again keeps its first place in the order, but its arrival is reset and must
    // happen anew.
    if (!_arrived.contains(documentForm))
        _order << documentForm;
    _arrived.insert(documentForm, false);
}

void NKDocumentArrival::expectLines(NKComponentBase& lineForm)
{
    expect(lineForm.componentName());
    // Line forms announce their own data. The unique connection keeps a form registered twice, or
    // already connected by the constructor, from calling arrived twice.
    connect(&lineForm, &NKComponentBase::dataArrived, this, &NKDocumentArrival::arrived, Qt::UniqueConnection);
}

bool NKDocumentArrival::stockMovementMayBeAnnulled(NKComponentBase& document, const QString& movementKey,
                                                   const std::function<void()>& show, int timeLimitMs,
                                                   const QString& notArrived)
{
    NKMainWindowBase* host = document.mainWindow();
    if (host) {
        host->closeComponent(QStringLiteral("FormAccountEntry"));
        host->closeComponent(QStringLiteral("FormItemMovementConsolidated"));
    }
    const QString key = movementKey.trimmed();
    // A document without a movement, its key empty or 0, has nothing to check and may be annulled.
    if (key.isEmpty() || key == QLatin1String("0"))
        return true;
    NKComponentBase* movement = document.requiredComponent(QStringLiteral("FormItemMovement"));
    if (movement && !mayReplaceShown(document, movement->componentName()))
        return false;
    // Stays false when the movement's form is not loaded, so the document may not be annulled
    // then.
    bool arrived = false;
    if (movement) {
        NKDocumentArrival arrival(document);
        // Registered before show, which is expected to start the loading; the reverse order could
        // miss an early arrival.
        arrival.expectStockMovement();
        show();
        // A movement that never comes (refused, gone) ends the wait after a while.
        // The movement's form must then show the very movement the document names.
        arrived = arrival.wait(timeLimitMs) && NKShownRecord::text(*movement, 0) == key;
        if (!arrived)
            emit document.addLogEntry(notArrived, NKComponentBase::WarningMessage);
    }
    const bool valid = arrived && movement->enableDisableValidation(false, true);
    if (host)
        host->openComponent(document.componentName());
    return valid;
}

void NKDocumentArrival::expectStockMovement()
{
    expect(QStringLiteral("FormItemMovement"));
    // A line form that is not loaded brings nothing: it is not waited for.
    NKMainWindowBase* host = _form.mainWindow();
    for (const char* name : {"FormItemMovementDetail", "FormItemMovementDetailBatch"}) {
        if (NKComponentBase* lines = host ? host->findComponent(QLatin1String(name)) : nullptr)
            expectLines(*lines);
    }
}

void NKDocumentArrival::expectStoredLines(NKComponentBase& lineForm)
{
    // Lines must already be pending when this is called; otherwise the form is not tracked at all.
    if (!lineForm.storedLinesPending())
        return;
    if (!_order.contains(lineForm.componentName()))
        _order << lineForm.componentName();
    // Kept apart from the signalled arrivals, since allArrived asks the form itself whether its
    // lines are still pending.
    _storedLines << &lineForm;
}

bool NKDocumentArrival::expects(const QString& formName) const
{
    // Forms awaited only for stored lines appear in the order list and not among the signalled
    // arrivals.
    return _arrived.contains(formName) || _order.contains(formName);
}

QStringList NKDocumentArrival::expected() const
{
    return _order;
}

bool NKDocumentArrival::wait(int timeLimitMs)
{
    return wait(timeLimitMs, [] { return false; });
}

bool NKDocumentArrival::wait(int timeLimitMs, const std::function<bool()>& givenUp)
{
    QElapsedTimer waited;
    waited.start();
    NKComponentWait::until([this, &waited, timeLimitMs, &givenUp] {
        // The limit is passed only when exceeded: with 5000 ms the wait goes on at 5000 and stops
        // from 5001.
        return allArrived() || givenUp() || waited.elapsed() > timeLimitMs;
    });
    // Checked afresh because the wait also ends when given up or out of time; data that came by
    // then still counts as arrived.
    return allArrived();
}

void NKDocumentArrival::arrived(const QString& componentName)
{
    // The test keeps names nobody expects from being added to the arrivals.
    if (_arrived.contains(componentName))
        _arrived[componentName] = true;
}

bool NKDocumentArrival::allArrived() const
{
    for (const QPointer<NKComponentBase>& lines : _storedLines) {
        // A form gone brings nothing more.
        if (lines && lines->storedLinesPending())
            return false;
    }
    // With nothing expected there is no false entry, so the answer is true and a wait ends at
    // once.
    return !_arrived.values().contains(false);
}
