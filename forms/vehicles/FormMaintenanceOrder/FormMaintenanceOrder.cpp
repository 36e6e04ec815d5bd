/*
 * Runs the window of a maintenance order on top of NKComponentBase: it sets the widgets up for a
 * new or a stored order, checks the order before it is saved and holds Accept off while a new one
 * is under way. The lines live in a form of their own, reached through lines(), which is asked to
 * load concepts, counted before a save and consulted before an annulment. The date drives the
 * exchange rates shown, so its signal is cut while a stored order is filled in. _savePending ties
 * a later error answer to the order that was sent.
 */
#include "FormMaintenanceOrder.h"

#include "NKComponentCommandBar.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKIntValidator.h"
#include "NKRecordRights.h"
#include "NKStockDocument.h"
#include "QKSortFilterProxyModel.h"

#include <QStackedWidget>

namespace {

const QString linesForm = QStringLiteral("FormMaintenanceOrderDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
constexpr qint64 highestMileage = 9999999;
constexpr qint64 highestFuel = 999;
constexpr int acceptButton = NKComponentCommandBar::AcceptButton;

} // namespace

FormMaintenanceOrder::FormMaintenanceOrder()
    : _rates(*this)
{
}

int FormMaintenanceOrder::componentType()
{
    return Transaction;
}

QIcon FormMaintenanceOrder::icon()
{
    return QIcon();
}

QString FormMaintenanceOrder::title()
{
    return tr("Orden de Mantenimiento");
}

QString FormMaintenanceOrder::componentName()
{
    return QStringLiteral("FormMaintenanceOrder");
}

QString FormMaintenanceOrder::dbTable()
{
    return QStringLiteral("vhcMaintenanceOrder");
}

void FormMaintenanceOrder::uiSetup()
{
    setupUi(this);
}

NKComponentBase* FormMaintenanceOrder::lines() const
{
    return component(linesForm);
}

bool FormMaintenanceOrder::mayAddOrders()
{
    // The rights are asked for at each call and not kept, so both the set-up and a refused save
    // get the current answer.
    return NKRecordRights(*this).mayAdd();
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormMaintenanceOrder::createUIPost()
{
    if (_rates.available())
        _rates.create(addStackPage());
    // The rates are shown, not changed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xrfMileage->setCustomValidator(new NKIntValidator(0, highestMileage, xrfMileage));
    xrfFuel->setCustomValidator(new NKIntValidator(0, highestFuel, xrfFuel));
    connect(pbtLoad, &QPushButton::clicked, this, &FormMaintenanceOrder::loadMaintenanceConcepts);
}

QList<QWidget*> FormMaintenanceOrder::orderWidgets() const
{
    // Both set-ups walk this one list. A field left out of it would keep whatever enabled state it
    // had when a stored order is shown.
    return {xdfDate, xftContext, xrfDocumentNumber, xftCompanyBranch, xtfTime, xftResponsible, xrfFuel, xrfMileage};
}

void FormMaintenanceOrder::setDateConnected(bool connected)
{
    // Disconnecting first keeps the connection single: a second call with true would otherwise run
    // getExchangeRate twice for each change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormMaintenanceOrder::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormMaintenanceOrder::getExchangeRate);
}

bool FormMaintenanceOrder::addCondition()
{
    // An order can be added once at least one exchange rate is on record; the text passed along
    // tells the user so.
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir planilla sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormMaintenanceOrder::editCondition()
{
    // A saved order is annulled, never changed.
    return false;
}

void FormMaintenanceOrder::addSetupConf()
{
    // Clears a flag left by an earlier save that went through, so that a later error is not taken
    // for the refusal of this new order.
    _savePending = false;
    for (QWidget* widget : orderWidgets())
        widget->setEnabled(true);
    pbtLoad->setEnabled(mayAddOrders());
    setDateConnected(true);
    _rates.newRecordRates(QDate::currentDate());
}

void FormMaintenanceOrder::editSetup(const QVariant& values, const QVariant& displayValues,
                                     const QList<int>& modifiers)
{
    // The stored date shows the order's own rates, not the last of its day.
    setDateConnected(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormMaintenanceOrder::editSetupConf()
{
    _savePending = false;
    for (QWidget* widget : orderWidgets())
        widget->setEnabled(false);
    pbtLoad->setEnabled(false);
    setDateConnected(false);
    // The rates come from the sheet key stored with the order, not from its date. The date signal
    // returns only after they are shown.
    _rates.showSheetRates(xftExchangeRate->currentValue());
    setDateConnected(true);
}

// ---- Slots --------------------------------------------------------------------------------

void FormMaintenanceOrder::getExchangeRate(QDate date)
{
    _rates.showLastRates(date);
}

void FormMaintenanceOrder::loadMaintenanceConcepts()
{
    // Only a new order takes the concepts, and only from a user who may add it.
    if (_currentAction != Adding || !mayAddOrders())
        return;
    // The lines form fills itself and its answer carries nothing, so the result is dropped.
    // Without a lines form the button does nothing.
    if (NKComponentBase* orderLines = lines())
        orderLines->processRequestExec(QStringLiteral("LoadMaintenanceConcepts"), QVariant());
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormMaintenanceOrder::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyMaintenanceOrder");
    if (request == QLatin1String("Key"))
        return xpkMaintenanceOrder->text();
    if (request == QLatin1String("Number"))
        return xrfDocumentNumber->text();
    if (request == QLatin1String("Date"))
        return xdfDate->date().toString(dateFormat);
    // This request acts and does not answer: it falls through to the invalid QVariant, which an
    // unknown request gets too.
    if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    return QVariant();
}

// ---- Checks and save ----------------------------------------------------------------------

bool FormMaintenanceOrder::validateForm(QWidget** focusWidget)
{
    // A rate lookup still on its way has to end before the base checks the fields, or the check
    // would judge a key that is not settled yet.
    NKStockDocument::waitForLookUp(xftExchangeRate);
    return NKComponentBase::validateForm(focusWidget);
}

// Both the save, through validateFormRecord, and the annulment ask this, so an order of a closed
// month can be neither stored nor annulled.
bool FormMaintenanceOrder::monthIsOpen()
{
    // Without the fiscal months no date is authorized.
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed);
}

bool FormMaintenanceOrder::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return monthIsOpen();
}

void FormMaintenanceOrder::acceptFormPreCommit()
{
    // Heading lines count: an order of headings alone stores no line.
    NKComponentBase* orderLines = lines();
    if (orderLines && orderLines->componentObjectModel()->rowCount() > 0)
        return;
    emit addLogEntry(tr("No es posible grabar sin filas en el detalle"), WarningMessage);
    // This hook returns nothing, so the refusal is passed on through the status member.
    _validationStatus = false;
}

void FormMaintenanceOrder::acceptFormPost()
{
    if (_currentAction == Adding) {
        // The order went out: it is not accepted or loaded again meanwhile.
        _savePending = true;
        setWidgetEnabled(acceptButton, false);
        pbtLoad->setEnabled(false);
    } else if (_currentAction == Editing && _currentIndex.isValid()) {
        // The current index belongs to the source model and has to be mapped to the search model
        // before the order is set up from it again.
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
    }
}

void FormMaintenanceOrder::restoreAccept(const QString& text, int messageType)
{
    // A refused new order stays as the user left it, to be mended and
    // accepted again.
    if (messageType == ErrorMessage && _savePending && _currentAction == Adding) {
        _savePending = false;
        setWidgetEnabled(acceptButton, true);
        // Loading comes back only with the right to add, by the same rule as in addSetupConf.
        pbtLoad->setEnabled(mayAddOrders());
    }
    NKComponentBase::restoreAccept(text, messageType);
}

// ---- Annulment ----------------------------------------------------------------------------

bool FormMaintenanceOrder::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // An annulled order stays annulled.
    if (restore || !monthIsOpen())
        return false;
    NKComponentBase* orderLines = lines();
    // The lines form has the last word, asked with restore false; without one the order's own
    // checks are enough.
    return !orderLines || orderLines->enableDisableValidation(false, false);
}

QStringList FormMaintenanceOrder::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}
