#include "FormProductionOrder.h"

#include "NKComponentBaseEmbedded.h"
#include "NKDetailTabs.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>

namespace {

const QString linesForm = QStringLiteral("FormProductionOrderDetail");
const QString recipeLinesForm = QStringLiteral("FormProductionOrderDetailRecipe");
const QString conceptsForm = QStringLiteral("FormProductionOrderConcept");
const QString extraItemsForm = QStringLiteral("FormExtraItem");
const QString lineForm = QStringLiteral("FormProductionLine");
const QString projectionForm = QStringLiteral("FormProductionProjection");
const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString found = QStringLiteral("1");

} // namespace

int FormProductionOrder::componentType()
{
    return Transaction;
}

QIcon FormProductionOrder::icon()
{
    return QIcon();
}

QString FormProductionOrder::title()
{
    return tr("Orden de Producción");
}

QString FormProductionOrder::componentName()
{
    return QStringLiteral("FormProductionOrder");
}

QString FormProductionOrder::dbTable()
{
    return QStringLiteral("prdProductionOrder");
}

void FormProductionOrder::uiSetup()
{
    setupUi(this);
}

// An order is keyed once; a stored one is shown, never saved again.
bool FormProductionOrder::editCondition()
{
    return false;
}

QVariant FormProductionOrder::askLines(const QString& request, const QVariant& argument) const
{
    return askComponent(linesForm, request, argument);
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormProductionOrder::createUIPost()
{
    _firstActivation = true;
    for (DKForeignComponent* button : {xfcItemMovementOut, xfcItemMovementIn, xfcAccountEntry})
        button->setGenerateRecord(false);
    if (NKComponentBase* rates = component(rateForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormProductionOrder::dataChanged);
    connect(xftProjection, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    // The context is the record's own modifier: an order may go without.
    xftContext->setNull(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xbfPrintIndirectCosts->hide();
}

void FormProductionOrder::activateNeighbours(const QStringList& names)
{
    if (!_firstActivation)
        return;
    _firstActivation = false;
    for (const QString& name : names) {
        if (NKComponentBase* form = component(name))
            form->activateInit();
    }
    if (NKComponentBase* stock = component(stockForm))
        waitComponentInit(stock);
}

void FormProductionOrder::addSetupConf()
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormProductionOrder::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormProductionOrder::getExchangeRate);
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                         QDate::currentDate().toString(dateFormat));
    }
    _dataChanged = true;
    _sourceWarehouse.clear();
    _targetWarehouse.clear();
    setLineAndProjectionEnabled(true);
    xfcItemMovementOut->setEnabled(false);
    xfcItemMovementIn->setEnabled(false);
    // The product lines wait for a valid production line.
    askLines(QStringLiteral("SetDetailEnabled"), false);
    activateNeighbours({stockForm, lineForm, QStringLiteral("FormItemMovement"), QStringLiteral("FormProductionConcept"),
                        QStringLiteral("FormWarehouse")});
    xtfDescription->setProperty("TxtValue", QString());
    xfcAccountEntry->setEnabled(false);
    xbfPrintAccountEntry->hide();
    NKDetailTabs(*this).setCurrent(linesForm);
}

void FormProductionOrder::editSetupConf()
{
    setLineAndProjectionEnabled(false);
    xfcItemMovementOut->setEnabled(true);
    xfcItemMovementIn->setEnabled(true);
    activateNeighbours({stockForm, lineForm, QStringLiteral("FormItemMovement")});
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormProductionOrder::getExchangeRate);
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        _rateSubForm->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    askLines(QStringLiteral("SetDetailEnabled"), false);
    xfcAccountEntry->setEnabled(true);
    xbfPrintAccountEntry->show();
    NKDetailTabs(*this).setCurrent(linesForm);
}

void FormProductionOrder::setLineAndProjectionEnabled(bool enabled)
{
    xftProductionLine->setEnabled(enabled);
    xftProjection->setEnabled(enabled);
}

// ---- Slots ------------------------------------------------------------------------------

void FormProductionOrder::getExchangeRate(QDate date)
{
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    _dataChanged = true;
}

void FormProductionOrder::dataChanged()
{
    _dataChanged = true;
}

// ---- Key lookups ------------------------------------------------------------------------

// A new order asks for the whole record of its projection: whether the
// projection was annulled decides whether the order may absorb it.
void FormProductionOrder::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                          DKForeignComponent* foreignComp)
{
    if (_currentAction == Adding && sender() == xftProjection) {
        searchCellRecord(xftProjection->foreignComponentName(), xftProjection->objectName(), key,
                         QStringLiteral("Complete"), sendToServer);
        return;
    }
    NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
}

void FormProductionOrder::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    _dataChanged = true;
    const bool projection = senderWidget == xftProjection->objectName();
    if (_currentAction == Editing || !projection)
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (_currentAction == Editing)
        return;
    if (senderWidget == xftProductionLine->objectName())
        takeProductionLine(status, key);
    else if (projection)
        takeProjection(status, row, rowModifiers);
}

void FormProductionOrder::takeProductionLine(const QString& status, const QString& key)
{
    if (status.toInt() == 0) {
        askLines(QStringLiteral("SetDetailEnabled"), false);
        _sourceWarehouse.clear();
        _targetWarehouse.clear();
        return;
    }
    // The line goes into the record before the notes of the line are read.
    if (_widgetMapper)
        _widgetMapper->submit();
    askLines(QStringLiteral("LoadOrders"));
    askLines(QStringLiteral("SetDetailEnabled"), true);
    const QVariantList warehouses = processRequest(lineForm, QStringLiteral("Warehouses"), key).toList();
    _sourceWarehouse = warehouses.value(0).toString();
    _targetWarehouse = warehouses.value(1).toString();
}

void FormProductionOrder::takeProjection(const QString& status, const QString& row, const QString& rowModifiers)
{
    const QStringList record = row.split(QLatin1Char('|'));
    bool readable = false;
    const int enabledModifier = rowModifiers.split(QLatin1Char(',')).value(0).toInt(&readable);
    const bool enabled = readable && enabledModifier != 0;
    if (status == found && enabled) {
        xftProjection->setLabel(record.value(1));
        xftProjection->setStatus(DKForeignTextField::Valid);
        if (_widgetMapper)
            _widgetMapper->submit();
        return;
    }
    xftProjection->setStatus(DKForeignTextField::Invalid);
    xftProjection->setLabel(status == found ? tr("Proyección ya ha sido anulada") : DKForeignTextField::notFoundText());
}

// ---- Requests ---------------------------------------------------------------------------

bool FormProductionOrder::lineIsValid() const
{
    return xftProductionLine->status() == DKForeignTextField::Valid;
}

void FormProductionOrder::evaluateLocks()
{
    bool hasLines = false;
    for (const QString& detail : {linesForm, conceptsForm, extraItemsForm}) {
        hasLines = askComponent(detail, QStringLiteral("HasItems")).toBool();
        if (hasLines)
            break;
    }
    setLineAndProjectionEnabled(!hasLines);
}

QVariant FormProductionOrder::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("EvaluateRO")) {
        evaluateLocks();
        return QVariant();
    }
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("SetDataChanged")) {
        _dataChanged = true;
        return QVariant();
    }
    if (request == QLatin1String("ShowIndirect"))
        return xbfPrintIndirectCosts->isChecked();
    if (request == QLatin1String("DataChanged"))
        return _dataChanged;
    if (request == QLatin1String("SetLineEnabled")) {
        setLineAndProjectionEnabled(argument.toBool());
        return QVariant();
    }
    if (request == QLatin1String("Projection"))
        return xftProjection->status() == DKForeignTextField::Valid ? xftProjection->currentValue().simplified()
                                                                    : QString();
    if (request == QLatin1String("SourceWarehouse"))
        return lineIsValid() ? _sourceWarehouse : QString();
    if (request == QLatin1String("TargetWarehouse"))
        return lineIsValid() ? _targetWarehouse : QString();
    if (request == QLatin1String("ProductionLine"))
        return lineIsValid() ? xftProductionLine->currentValue() : QStringLiteral("0");
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
        return QVariant();
    }
    return QVariant();
}

// ---- Save -------------------------------------------------------------------------------

// The product lines and their raw materials are the order: without their
// forms its save would lose them.
bool FormProductionOrder::documentFormsLoaded()
{
    return requiredComponent(linesForm) && requiredComponent(recipeLinesForm);
}

bool FormProductionOrder::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!documentFormsLoaded())
        return false;
    const QDate date = xdfDate->date();
    if (!NKFiscalMonth::isOpen(*this, date, xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    if (date <= QDate::currentDate())
        return true;
    return NKFormMessage::confirmed(
        title(), tr("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
}

// Saving an order generates its raw-material egress, its product ingress
// and its entry in the same request; until the order builds them, no order
// is stored without them.
void FormProductionOrder::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    _validationStatus = false;
    emit addLogEntry(tr("La orden de producción no se grabó: la generación de sus movimientos de inventario y "
                        "de su asiento aún no está disponible"),
                     WarningMessage);
}
