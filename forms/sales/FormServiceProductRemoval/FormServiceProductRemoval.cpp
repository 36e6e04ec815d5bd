/*
 * Gathers the products used up by a warehouse's services and hands them on to be booked. While
 * adding, a change of warehouse or date reads the warehouse's last removal date from the server,
 * then has the lines form load that range. Changes to the inputs raise _changePending, which
 * acceptFormPostCommit uses to choose between building the movement anew and keeping the one the
 * user completed. Rates are asked of an embedded form, and the chosen one arrives through the
 * SetExchangeRateKey request. Annulment is checked in enableDisableValidation, and its request
 * fragments come from the item movement's form.
 */
#include "FormServiceProductRemoval.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormServiceProductRemovalDetail");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString lastRemovalQuery = QStringLiteral("SELDate");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Thirty seconds, the limit given to the annulment check for the item movement to arrive.
constexpr int arrivalTimeoutMs = 30000;

} // namespace

FormServiceProductRemoval::FormServiceProductRemoval()
    : _documents(*this)
    , _lastRemovalDate(firstDate())
{
}

FormServiceProductRemoval::~FormServiceProductRemoval() = default;

// Lower end of the range for a warehouse without earlier removals. It is written in the same form
// as dateFormat because it takes the place of a date read from the server.
QString FormServiceProductRemoval::firstDate()
{
    return QStringLiteral("2000-01-01");
}

int FormServiceProductRemoval::componentType()
{
    return Transaction;
}

QIcon FormServiceProductRemoval::icon()
{
    return QIcon();
}

QString FormServiceProductRemoval::title()
{
    return tr("Baja de items por servicios");
}

QString FormServiceProductRemoval::componentName()
{
    return QStringLiteral("FormServiceProductRemoval");
}

QString FormServiceProductRemoval::dbTable()
{
    return QStringLiteral("slsServiceProductRemoval");
}

void FormServiceProductRemoval::uiSetup()
{
    setupUi(this);
}

// ---- Set-up -------------------------------------------------------------------------------

void FormServiceProductRemoval::createUIPost()
{
    // Without the rates form the pointer stays null, which is why each later use tests it.
    if (NKComponentBase* rates = component(ratesForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The rates are shown, not changed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // Number and context go into the documents but don't affect which sales are gathered, so they
    // only raise the flag. The warehouse does affect it, so its signal reloads the lines.
    connect(xrfDocumentNumber, &QLineEdit::textChanged, this, &FormServiceProductRemoval::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormServiceProductRemoval::dataChanged);
    connect(xfcWarehouse, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormServiceProductRemoval::loadItems);
}

// Disconnects first in both cases, so repeated calls with true leave a single connection. With
// two, one date change would ask for the rate and load the lines twice.
void FormServiceProductRemoval::connectDate(bool connected)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormServiceProductRemoval::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormServiceProductRemoval::getExchangeRate);
}

void FormServiceProductRemoval::askRate(const QString& request, const QString& argument)
{
    if (_rateSubForm)
        _rateSubForm->processRequestExec(request, argument);
}

void FormServiceProductRemoval::addSetupConf()
{
    xdfDate->setEnabled(true);
    xrfDocumentNumber->setEnabled(true);
    _amountDigits = NKAccountingDecimals::of(*this);
    // The date signal stays off while the embedded form is set up, so a date change in that time
    // starts no rate request or load of lines.
    connectDate(false);
    if (_rateSubForm)
        _rateSubForm->addSetup();
    connectDate(true);
    // Nothing has been built for a new removal yet, so the flag starts raised and the first save
    // builds the movement.
    _changePending = true;
    askRate(QStringLiteral("GetLastExchangeRate"), QDate::currentDate().toString(dateFormat));
    loadItems();
    // The accounting entry is only created by the save, so there is none to print yet.
    xbfPrintAccountEntry->hide();
}

void FormServiceProductRemoval::editSetupConf()
{
    xdfDate->setEnabled(false);
    xrfDocumentNumber->setEnabled(false);
    connectDate(false);
    if (_rateSubForm)
        _rateSubForm->addSetup();
    // Asks for the rate stored with the removal by its key, not for the latest one at a date,
    // which may have changed since.
    askRate(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    connectDate(true);
    _amountDigits = NKAccountingDecimals::of(*this);
    xbfPrintAccountEntry->show();
}

bool FormServiceProductRemoval::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir planilla sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormServiceProductRemoval::editCondition()
{
    // A saved removal is annulled, never changed.
    return false;
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormServiceProductRemoval::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyServiceProductRemoval");
    if (request == QLatin1String("Key"))
        return xpkServiceProductRemoval->text();
    if (request == QLatin1String("Number"))
        return xrfDocumentNumber->text();
    if (request == QLatin1String("Date"))
        return xdfDate->date().toString(dateFormat);
    // The one request that changes the form instead of reading it. It has no answer, so it falls
    // through to the invalid variant.
    if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    return QVariant();
}

// ---- Slots --------------------------------------------------------------------------------

void FormServiceProductRemoval::getExchangeRate(QDate date)
{
    // The date picks the rate and is also the upper end of the range of sales, so both are fetched
    // again.
    askRate(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    loadItems();
    _changePending = true;
}

void FormServiceProductRemoval::dataChanged()
{
    _changePending = true;
}

void FormServiceProductRemoval::loadItems()
{
    // The warehouse combo also signals when its index is set by code. Without this test, showing a
    // stored removal could replace its lines with newly gathered ones.
    if (componentCurrentAction() != Adding)
        return;
    _changePending = true;
    NKComponentBase* lines = component(linesForm);
    if (!lines)
        return;
    const QString warehouse = xfcWarehouse->currentValue().trimmed();
    // If the wait was given up, the start of the range is unknown, so the lines are left as they
    // are.
    if (!readLastRemovalDate(warehouse))
        return;
    // The order is start, end, warehouse. With a last removal on the 10th and the form's date on
    // the 31st, sales after the 10th and up to the 31st are gathered; those of the 10th belong to
    // the earlier removal.
    lines->processRequestExec(QStringLiteral("LoadItems"),
                              QVariantList{_lastRemovalDate, xdfDate->date().toString(dateFormat), warehouse});
}

bool FormServiceProductRemoval::readLastRemovalDate(const QString& warehouse)
{
    // Reset before asking, so that a skipped or failed query can't leave the date of the
    // previously chosen warehouse in place.
    _lastRemovalDate = firstDate();
    // No warehouse chosen yet: no removal of it, and no sales either.
    if (!NKSaveValue::isRecordKey(warehouse))
        return true;
    // Only enabled removals count: once the latest is annulled, the range starts again at the one
    // before it, and its sales can be gathered anew.
    selectRecordsXML(lastRemovalQuery, QStringLiteral("MAX(T0.fldDate)"),
                     QStringLiteral("slsServiceProductRemoval AS T0"),
                     QStringLiteral("T0.sysEnabled = 1 AND T0.codWarehouse = %1").arg(NKSqlLiteral::quoted(warehouse)),
                     QString(), QString(), true);
    // The result only tells whether the wait ended with an answer. The date itself reaches
    // _lastRemovalDate through processCustomAnswerExec.
    return waitForCustomRequest(customRequestNumber());
}

void FormServiceProductRemoval::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                        int status)
{
    if (requestName == lastRemovalQuery)
        takeLastRemovalDate(rows, status);
}

void FormServiceProductRemoval::takeLastRemovalDate(const QStringList& rows, int status)
{
    // MAX over no removal gives one empty row: the warehouse had none yet.
    const QString last = status != 0 && !rows.isEmpty() ? rows.first().trimmed() : QString();
    // A failed status, no rows, an empty row and a text that is no date all end at the first date,
    // so the start of the range can be parsed in each case.
    _lastRemovalDate = QDate::fromString(last, dateFormat).isValid() ? last : firstDate();
}

// ---- Checks -------------------------------------------------------------------------------

bool FormServiceProductRemoval::validateForm(QWidget** focusWidget)
{
    // A save may come while the rate is still being looked up. The base checks run once the field
    // has stopped searching, so they see its settled state.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

// Used for saving and for annulling alike, since both depend on the month of the removal's date.
// On refusal the focus goes to the date, the field that caused it.
bool FormServiceProductRemoval::monthIsOpen()
{
    // Without the fiscal months the date counts as not authorized.
    if (NKLedgerRecord::monthIsOpen(*this, xdfDate->date()))
        return true;
    xdfDate->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FormServiceProductRemoval::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return monthIsOpen();
}

// ---- Save ---------------------------------------------------------------------------------

ServiceProductRemovalDocuments::Removal FormServiceProductRemoval::currentRemoval() const
{
    // Takes the inputs as they stand at the call, so the movement and the entry each get current
    // values. The digits are the exception: they were read in addSetupConf or editSetupConf.
    ServiceProductRemovalDocuments::Removal removal;
    removal.documentNumber = xrfDocumentNumber->text();
    removal.date = xdfDate->date();
    removal.warehouse = xfcWarehouse->currentValue();
    removal.warehouseLabel = xfcWarehouse->currentText();
    removal.exchangeRate = xftExchangeRate->currentValue();
    removal.description = xtfDescription->toPlainText();
    removal.context = xftContext->currentValue().toInt();
    removal.amountDigits = _amountDigits;
    return removal;
}

void FormServiceProductRemoval::acceptFormPostCommit()
{
    if (componentCurrentAction() != Adding)
        return;
    xfcAccountEntry->setGenerateRecord(true);
    xfcItemMovement->setGenerateRecord(true);
    // A movement completed by the user after a held save is taken as it
    // stands, unless the removal changed meanwhile.
    if (_changePending) {
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(QStringLiteral("FormItem"));
    }
    // The flag is passed on and then cleared. If the save is held, the next attempt passes false
    // and keeps the user's movement, unless an input has raised the flag again.
    const bool appended = _documents.appendMovement(_changePending, currentRemoval());
    _changePending = false;
    // The entry is tried only after the movement was appended, and a failure of either one marks
    // the validation as failed.
    if (!appended || !_documents.appendEntry(currentRemoval()))
        _validationStatus = false;
}

// ---- Annulment ----------------------------------------------------------------------------

QString FormServiceProductRemoval::itemMovementKey() const
{
    const QString key = xfcItemMovement->currentValue().trimmed();
    return key == QLatin1String("0") ? QString() : key;
}

bool FormServiceProductRemoval::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // An annulled removal stays annulled.
    if (restore || !monthIsOpen())
        return false;
    // Comes after the month check, so a closed month refuses at once instead of after a wait for
    // the movement.
    const bool valid = NKDocumentArrival::stockMovementMayBeAnnulled(
        *this, itemMovementKey(), [this] { showForeignComponent(xfcItemMovement); }, arrivalTimeoutMs,
        tr("No llegó el movimiento de mercadería de la baja: no es posible anularla"));
    NKComponentBase* lines = component(linesForm);
    // The lines form is asked last, and only when the movement allows the annulment.
    return valid && (!lines || lines->enableDisableValidation(false, false));
}

QStringList FormServiceProductRemoval::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return QStringList();
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(QStringLiteral("FormItemMovementConsolidated"));
    NKComponentBase* movement = itemMovementKey().isEmpty() ? nullptr : component(movementForm);
    // The movement's own form supplies the fragments that reverse the stock. A removal without a
    // movement has no stock to give back and adds none.
    return movement ? movement->enableDisablePreCommitBlocks(false) : QStringList();
}
