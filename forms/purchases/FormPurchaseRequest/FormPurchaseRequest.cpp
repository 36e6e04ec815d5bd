/*
 * Handles the header of a material request: its date with the exchange rate of that day, and the
 * rules that say when it may still change. The rate page made in createUIPost serves the later
 * set-ups, which tell it whether a new or a stored request is shown. Two facts close a request to
 * changes, the used mark and the annulled state. Other forms reach it by request name, for column
 * names, to learn whether it may be edited, or to hand it a rate sheet.
 */
#include "FormPurchaseRequest.h"

#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"

#include <QHash>

int FormPurchaseRequest::componentType()
{
    return Transaction;
}

QIcon FormPurchaseRequest::icon()
{
    return QIcon();
}

QString FormPurchaseRequest::title()
{
    return tr("Pedido de Materiales");
}

QString FormPurchaseRequest::componentName()
{
    return QStringLiteral("FormPurchaseRequest");
}

QString FormPurchaseRequest::dbTable()
{
    return QStringLiteral("pchPurchaseRequest");
}

void FormPurchaseRequest::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPurchaseRequest::createUIPost()
{
    // The set-ups below call the page directly, so it has to be created here, before the first of
    // them runs.
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
    // The authorization that took the request is written by that
    // authorization only.
    xftRequestAuthorization->hide();
}

bool FormPurchaseRequest::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormPurchaseRequest::addSetupConf()
{
    _ratePage->showNew();
    xtfDescription->setProperty("TxtValue", QString());
}

void FormPurchaseRequest::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // Told to the page before the base class writes the stored values, because that filling also
    // sets the date the page was built on.
    _ratePage->keepSheet();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormPurchaseRequest::editSetupConf()
{
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::ChoosesRates);
}

bool FormPurchaseRequest::annulled() const
{
    // Without a function panel there is no button to read, and the request counts as not annulled.
    return _functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton);
}

// A request an authorization took, or an annulled one, no longer changes.
bool FormPurchaseRequest::editCondition()
{
    // This is also the answer to the Editable request, by which the detail form decides whether
    // its lines and buttons are open.
    return !xbfUsed->isChecked() && !annulled();
}

void FormPurchaseRequest::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filter has to be set on the person form before the base class goes on with the panel.
    if (foreignText == xftEmployee)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseRequest::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPurchaseRequest")},
        {QStringLiteral("FLDUsed"), QStringLiteral("fldUsed")},
        {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")},
        {QStringLiteral("FLDWarehouse"), QStringLiteral("codWarehouse")},
        {QStringLiteral("FLDRequestAuthorization"), QStringLiteral("codRequestAuthorization")}};
    const QString column = columnNames.value(request);
    // A name missing from the table yields an empty text, so FLDUsed answers fldUsed at once,
    // while Editable falls through to the comparisons below.
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("SetExchangeRateKey")) {
        // This request acts and gives no answer: the caller gets an invalid QVariant, as for an
        // unknown name.
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("Editable"))
        return editCondition();
    return QVariant();
}

// ---- Save and annulment -------------------------------------------------------------------

bool FormPurchaseRequest::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormPurchaseRequest::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the request's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Comes after the wait, so that the base class does not judge a rate field whose look-up is
    // still running.
    return NKComponentBase::validateForm(focusWidget);
}

bool FormPurchaseRequest::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return monthIsOpen();
}

// An annulled request stays annulled; a used one is released only by
// annulling the authorization that took it.
bool FormPurchaseRequest::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    // The order decides what the user reads: a restore is refused without a message, a used
    // request with this one, and only then does the month count.
    if (xbfUsed->isChecked()) {
        emit addLogEntry(tr("El requerimiento ya fue usado por alguna autorización de pedido"), WarningMessage);
        return false;
    }
    return monthIsOpen();
}

QStringList FormPurchaseRequest::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}
