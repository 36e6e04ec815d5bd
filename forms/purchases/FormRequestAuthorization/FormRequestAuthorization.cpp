/*
 * Governs when an authorization may be edited, saved or annulled, and keeps the material requests
 * it took in step with it. What the lines know, such as the request keys and whether a purchase
 * used them, is asked of the detail component by name through askLines. Validation checks
 * beforehand what the marking and releasing of requests rely on, because those later steps return
 * no verdict and cannot stop the operation. The exchange rate is left to _ratePage, which
 * createUIPost must have created before an add or edit set-up runs.
 */
#include "FormRequestAuthorization.h"

#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKSaveValue.h"
#include "NKTakenRecords.h"

namespace {

const QString linesForm = QStringLiteral("FormRequestAuthorizationDetail");
const QString requestForm = QStringLiteral("FormPurchaseRequest");
// The request's column that points at the authorization that took it.
const QString authorizationColumnRequest = QStringLiteral("FLDRequestAuthorization");

} // namespace

int FormRequestAuthorization::componentType()
{
    return Transaction;
}

QIcon FormRequestAuthorization::icon()
{
    return QIcon();
}

QString FormRequestAuthorization::title()
{
    return tr("Autorización de Pedidos");
}

QString FormRequestAuthorization::componentName()
{
    return QStringLiteral("FormRequestAuthorization");
}

QString FormRequestAuthorization::dbTable()
{
    return QStringLiteral("pchRequestAuthorization");
}

void FormRequestAuthorization::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormRequestAuthorization::createUIPost()
{
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
}

bool FormRequestAuthorization::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormRequestAuthorization::addSetupConf()
{
    _ratePage->showNew();
    xtfDescription->setProperty("TxtValue", QString());
    // A new authorization starts open; this check box is the form's only source for acceptance,
    // read by editCondition, validateFormRecord and the "Accepted" request.
    xbfClosed->setChecked(false);
}

void FormRequestAuthorization::editSetup(const QVariant& values, const QVariant& displayValues,
                                         const QList<int>& modifiers)
{
    // Comes before the base set-up, which receives the record's values; showStored follows in
    // editSetupConf.
    _ratePage->keepSheet();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormRequestAuthorization::editSetupConf()
{
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::ChoosesRates);
}

bool FormRequestAuthorization::annulled() const
{
    // Annulment is read from the panel's button, so without a panel the authorization counts as
    // not annulled.
    return _functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton);
}

// An accepted or annulled authorization no longer changes.
bool FormRequestAuthorization::editCondition()
{
    return !annulled() && !xbfClosed->isChecked();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormRequestAuthorization::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyRequestAuthorization");
    if (request == QLatin1String("FLDAccepted"))
        return QStringLiteral("fldAccepted");
    if (request == QLatin1String("Accepted"))
        return xbfClosed->isChecked();
    if (request == QLatin1String("Editable"))
        return editCondition();
    // Unlike the requests above, this one changes the form: it hands the chosen sheet's key to the
    // rate field and answers with an invalid QVariant, as an unknown request does.
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    return QVariant();
}

// When the detail component is not found the answer is an invalid QVariant, which callers read as
// false or as an empty list.
QVariant FormRequestAuthorization::askLines(const QString& request)
{
    NKComponentBase* lines = requiredComponent(linesForm);
    return lines ? lines->processRequestExec(request, QVariant()) : QVariant();
}

// ---- Save ---------------------------------------------------------------------------------

bool FormRequestAuthorization::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

// Serves both saving and annulling, and logs the reason itself, so callers just return false.
bool FormRequestAuthorization::linesWereUsed()
{
    if (!askLines(QStringLiteral("Used")).toBool())
        return false;
    emit addLogEntry(tr("La autorización ya fue usada por alguna compra"), WarningMessage);
    return true;
}

bool FormRequestAuthorization::requestsCanBeMarked()
{
    const QStringList keys = askLines(QStringLiteral("RequestKeys")).toStringList();
    // With no requests taken there is nothing to mark, so the request form is not needed either.
    if (keys.isEmpty())
        return true;
    if (!requiredComponent(requestForm))
        return false;
    QString refused;
    // Just the verdict and the offending key matter here: with keys "12" and "1a" the save stops
    // and the message names "1a".
    if (NKTakenRecords::wholeNumbers(keys, nullptr, &refused))
        return true;
    emit addLogEntry(tr("La clave '%1' de un pedido de materiales no es válida: no se puede marcar el pedido como "
                        "usado; vuelva a crear la autorización.")
                         .arg(refused),
                     ErrorMessage);
    return false;
}

bool FormRequestAuthorization::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the authorization's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Must follow the wait, so that the base checks see the rate field after its search has ended.
    return NKComponentBase::validateForm(focusWidget);
}

// An open month is needed in every case. While not accepted, the lines must not have been used by
// a purchase; once accepted, that check is skipped but all sellers must be introduced. Request
// keys are checked only when adding, the one action that marks requests.
bool FormRequestAuthorization::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool monthOpen = monthIsOpen();
    const bool accepted = xbfClosed->isChecked();
    if (!accepted && linesWereUsed())
        return false;
    if (!monthOpen)
        return false;
    if (accepted && !askLines(QStringLiteral("AllSellersIntroduced")).toBool())
        return false;
    return _currentAction != Adding || requestsCanBeMarked();
}

// The requests whose lines a new authorization took become used and point
// at it, in the request that stores it.
void FormRequestAuthorization::acceptFormPostCommit()
{
    // Later edits leave the requests' marks as they are.
    if (_currentAction != Adding)
        return;
    const QStringList keys = askLines(QStringLiteral("RequestKeys")).toStringList();
    NKComponentBase* requests = component(requestForm);
    if (keys.isEmpty() || !requests)
        return;
    // Appended to the form's own transaction, so the marks travel with the new authorization. Only
    // its table name is passed, not its key.
    transactionXml() += NKTakenRecords(*requests, authorizationColumnRequest).markUsed(keys, dbTable());
}

// ---- Annulment ----------------------------------------------------------------------------

// An annulled authorization stays annulled; one whose lines an order used
// stands.
bool FormRequestAuthorization::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore || linesWereUsed() || !requiredComponent(requestForm))
        return false;
    // Checked here because enableDisablePreCommitBlocks builds the release from this key and has
    // no way to refuse.
    if (!NKSaveValue::isWholeNumber(xpkRequestAuthorization->text().trimmed())) {
        emit addLogEntry(tr("La autorización no tiene una clave válida: no se puede anular"), ErrorMessage);
        return false;
    }
    return monthIsOpen();
}

// The requests the authorization took are released with its annulment.
QStringList FormRequestAuthorization::enableDisablePreCommitBlocks(bool restore)
{
    // The flag can be ignored because enableDisableValidation turns down every restore.
    Q_UNUSED(restore)
    NKComponentBase* requests = component(requestForm);
    if (!requests)
        return {};
    // Clearing the pointer leaves the released requests no longer tied to this authorization.
    return {NKTakenRecords(*requests, authorizationColumnRequest)
                .release(xpkRequestAuthorization->text(), NKTakenRecords::Pointer::Cleared)};
}
