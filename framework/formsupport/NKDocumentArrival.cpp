/*
 * Holds a caller back until the forms it names have received their records, and builds on that the
 * checks made before a linked document or stock movement is annulled. Expected names start as
 * false in _arrived and dataArrived turns them true, while stored lines are polled through
 * storedLinesPending. Expectations must be registered before the request goes out, because an
 * arrival under an unknown name is ignored. wait() ends when all is in or the time limit has
 * passed.
 */
#include "NKDocumentArrival.h"

#include "DKForeignComponent.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"

#include <QElapsedTimer>

NKDocumentArrival::NKDocumentArrival(NKComponentBase& form)
    : _form(form)
{
    connect(&form, &NKComponentBase::dataArrived, this, &NKDocumentArrival::arrived);
}

bool NKDocumentArrival::loadLinked(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs)
{
    return loadLinked(document, button, button.foreignComponentName(), button.currentValue(), timeLimitMs);
}

bool NKDocumentArrival::loadLinked(NKComponentBase& document, DKForeignComponent& button, const QString& formName,
                                   const QString& key, int timeLimitMs)
{
    if (NKMainWindowBase* host = document.mainWindow())
        host->closeComponent(formName);
    NKDocumentArrival arrival(document);
    // Comes before the search: expect() sets the name to false, so registering it later would wipe
    // out an arrival already noted.
    arrival.expect(formName);
    document.searchRecordXML(key.trimmed(), true, QStringLiteral("Complete"), &button);
    return arrival.wait(timeLimitMs);
}

bool NKDocumentArrival::linkedMayBeAnnulled(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs)
{
    const QString key = button.currentValue().simplified();
    // Tested before the linked form is asked for, so a blank or malformed key costs no loading and
    // no waiting.
    if (!NKSaveValue::isWholeNumber(key)) {
        emit document.addLogEntry(tr("'%1' nombra un documento no válido ('%2'); no se puede anular")
                                      .arg(document.title(), key),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    const QPointer<NKComponentBase> form = document.requiredComponent(button.foreignComponentName());
    // The order matters: the record must be in before the form is asked for its verdict, and form
    // is tested a second time because the wait can outlive it.
    const bool agrees = form && linkedArrived(document, button, *form, key, timeLimitMs) && form
        && form->enableDisableValidation(false, true);
    // Runs whether or not the linked form agreed, so the user ends up back on the document.
    if (NKMainWindowBase* host = document.mainWindow())
        host->openComponent(document.componentName());
    return agrees;
}

bool NKDocumentArrival::linkedArrived(NKComponentBase& document, DKForeignComponent& button, NKComponentBase& form,
                                      const QString& key, int timeLimitMs)
{
    const QPointer<NKComponentBase> guarded(&form);
    form.activateInit();
    // A form that is not initialised is refused here, before its widgets are built and a record is
    // requested.
    if (!document.waitComponentInit(guarded)) {
        emit document.addLogEntry(tr("El formulario '%1' no está listo; no se puede anular por ahora")
                                      .arg(button.foreignComponentName()),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    // The record fills the form's fields once they are built.
    guarded->createUI();
    // A record that never comes (refused, gone) ends the wait after a while.
    if (loadLinked(document, button, timeLimitMs) && guarded && NKShownRecord::text(*guarded, 0) == key)
        return true;
    emit document.addLogEntry(tr("No llegó el documento %1 de '%2'; no se puede anular por ahora")
                                  .arg(key, document.title()),
                              NKComponentBase::WarningMessage);
    return false;
}

void NKDocumentArrival::expect(const QString& documentForm)
{
    // Expecting a name again resets it to false but keeps its first place in the order, so
    // expected() lists no duplicates.
    if (!_arrived.contains(documentForm))
        _order << documentForm;
    _arrived.insert(documentForm, false);
}

void NKDocumentArrival::expectLines(NKComponentBase& lineForm)
{
    expect(lineForm.componentName());
    // Line forms announce their own arrival, so each needs its own connection. The unique type
    // keeps a form expected twice from being connected twice.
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
    // No movement was made for the document, so nothing stands in the way of annulling it and no
    // form is loaded.
    if (key.isEmpty() || key == QLatin1String("0"))
        return true;
    NKComponentBase* movement = document.requiredComponent(QStringLiteral("FormItemMovement"));
    bool arrived = false;
    if (movement) {
        NKDocumentArrival arrival(document);
        // Registered before show() runs, since show() is what sets the loading off.
        arrival.expectStockMovement();
        show();
        // A movement that never comes (refused, gone) ends the wait after a while.
        arrived = arrival.wait(timeLimitMs);
        if (!arrived)
            emit document.addLogEntry(notArrived, NKComponentBase::WarningMessage);
    }
    // A timeout leaves arrived false, so the movement is then refused without being asked for
    // validation.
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
    // With nothing pending there is nothing to wait for, and the form does not appear in
    // expected() either.
    if (!lineForm.storedLinesPending())
        return;
    if (!_order.contains(lineForm.componentName()))
        _order << lineForm.componentName();
    // These forms are not entered in _arrived, because allArrived() asks them directly. That is
    // why expects() looks in _order as well.
    _storedLines << &lineForm;
}

bool NKDocumentArrival::expects(const QString& formName) const
{
    return _arrived.contains(formName) || _order.contains(formName);
}

QStringList NKDocumentArrival::expected() const
{
    return _order;
}

bool NKDocumentArrival::wait(int timeLimitMs)
{
    QElapsedTimer waited;
    waited.start();
    NKComponentWait::until([this, &waited, timeLimitMs] { return allArrived() || waited.elapsed() > timeLimitMs; });
    // Asked once more after the loop: a timeout gives false, but data that came in at the last
    // moment still counts.
    return allArrived();
}

void NKDocumentArrival::arrived(const QString& componentName)
{
    // Names nobody expects are dropped, so the map holds expected forms only.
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
    // With nothing expected the map has no false value, so the answer is true and a wait succeeds.
    return !_arrived.values().contains(false);
}
