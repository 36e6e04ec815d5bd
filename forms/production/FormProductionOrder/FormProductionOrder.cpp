/*
 * Keys a production order and sends in one request what it brings about: its stock egress and
 * ingress, its accounting entry, and the used marks of its projection and notes. Choosing a
 * production line opens the product lines and supplies the two warehouses, while other forms read
 * and steer the order through named requests. _dataChanged remembers whether anything changed
 * since the last save attempt. A save appends its parts to the shared transaction in a fixed
 * order; an annulment first gathers every reversal in enableDisableValidation, and
 * enableDisablePreCommitBlocks then hands them over.
 */
#include "FormProductionOrder.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBaseEmbedded.h"
#include "NKDetailTabs.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKDocumentArrival.h"
#include "NKFormMessage.h"
#include "NKGridCell.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTakenRecords.h"
#include "ProductionOrderEntry.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormProductionOrderDetail");
const QString recipeLinesForm = QStringLiteral("FormProductionOrderDetailRecipe");
const QString conceptsForm = QStringLiteral("FormProductionOrderConcept");
const QString extraItemsForm = QStringLiteral("FormExtraItem");
const QString lineForm = QStringLiteral("FormProductionLine");
const QString projectionForm = QStringLiteral("FormProductionProjection");
const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString notesForm = QStringLiteral("FormPreproductionNote");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString found = QStringLiteral("1");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString projectionsQuery = QStringLiteral("SELProjections");
// A movement that never comes (refused, gone) ends the wait after a while.
constexpr int arrivalTimeoutMs = 30000;

} // namespace

FormProductionOrder::FormProductionOrder()
    : _stock(*this)
{
}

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
    // The movements and their links are appended by appendStock, so their buttons generate
    // nothing; the entry's button is switched on by appendEntry once an entry has been made.
    for (DKForeignComponent* button : {xfcItemMovementOut, xfcItemMovementIn, xfcAccountEntry})
        button->setGenerateRecord(false);
    // The exchange-rate form is optional: without it _rateSubForm is not set here, which is why
    // each use checks it.
    if (NKComponentBase* rates = component(rateForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // An edit of any of these fields makes the next save fill the egress anew, since the movement
    // is built from the order's values.
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormProductionOrder::dataChanged);
    // Connected by text, so dataChanged has to stay declared as a slot; a mismatch would show up
    // at run time, not when compiling.
    connect(xftProjection, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    // The context is the record's own modifier: an order may go without.
    xftContext->setNull(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xbfPrintIndirectCosts->hide();
}

// Initialises the forms this one works with, once per screen. The two set-ups pass different lists
// but share the flag, so the list of whichever runs first is the one that counts.
void FormProductionOrder::activateNeighbours(const QStringList& names)
{
    if (!_firstActivation)
        return;
    // Cleared before the loop, so a set-up that runs again during the activation does not start it
    // twice.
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
    // Disconnected first because set-ups repeat: a second connection would ask for the rate twice
    // at each change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormProductionOrder::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormProductionOrder::getExchangeRate);
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        // A new order starts with today's rate; a later change of date asks again through
        // getExchangeRate.
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                         QDate::currentDate().toString(dateFormat));
    }
    // No egress has been filled for this order yet, so its first save must do it.
    _dataChanged = true;
    // Warehouses left from the previous order must not reach this one before a production line is
    // chosen.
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
    // A stored order is shown as it was saved, so its production line and projection stay locked.
    setLineAndProjectionEnabled(false);
    xfcItemMovementOut->setEnabled(true);
    xfcItemMovementIn->setEnabled(true);
    activateNeighbours({stockForm, lineForm, QStringLiteral("FormItemMovement")});
    // The date no longer drives the rate here: the embedded form shows the rate stored with the
    // order, whatever newer ones exist.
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
    // The movements carry the order's date, so a new date makes a filled egress outdated even when
    // the rate stays the same.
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
    // sender() names the projection field while a slot called by its signal runs; searches started
    // otherwise go to the base class.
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
    // Set for every answer, found or not, as any of these keys may change what the movements
    // contain.
    _dataChanged = true;
    const bool projection = senderWidget == xftProjection->objectName();
    // For a new order the base class is passed over on projection answers: takeProjection sets the
    // label and status itself, so that it can refuse an annulled one.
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
    // Zero is the status of a line that was not found, and an empty or unreadable status counts as
    // zero too. The product lines are closed and the old warehouses forgotten.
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
    // The source warehouse comes first and the target second; an answer with fewer values leaves
    // empty texts.
    const QVariantList warehouses = processRequest(lineForm, QStringLiteral("Warehouses"), key).toList();
    _sourceWarehouse = warehouses.value(0).toString();
    _targetWarehouse = warehouses.value(1).toString();
}

void FormProductionOrder::takeProjection(const QString& status, const QString& row, const QString& rowModifiers)
{
    // The record's fields are separated by bars and the second one is the label: "7|North" shows
    // "North".
    const QStringList record = row.split(QLatin1Char('|'));
    bool readable = false;
    // The first modifier tells whether the projection is enabled: "1,1" is accepted and "0,1" is
    // taken as annulled. A missing or unreadable modifier also counts as annulled.
    const int enabledModifier = rowModifiers.split(QLatin1Char(',')).value(0).toInt(&readable);
    const bool enabled = readable && enabledModifier != 0;
    if (status == found && enabled) {
        xftProjection->setLabel(record.value(1));
        xftProjection->setStatus(DKForeignTextField::Valid);
        if (_widgetMapper)
            _widgetMapper->submit();
        return;
    }
    // With this status the Projection request answers an empty text, so the save marks no
    // projection as used.
    xftProjection->setStatus(DKForeignTextField::Invalid);
    xftProjection->setLabel(status == found ? tr("Proyección ya ha sido anulada") : DKForeignTextField::notFoundText());
}

// ---- Requests ---------------------------------------------------------------------------

bool FormProductionOrder::lineIsValid() const
{
    return xftProductionLine->status() == DKForeignTextField::Valid;
}

// One line in any of the three forms is enough to lock: an order without products but with one
// extra item keeps its production line and projection. They are freed when all three are empty.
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

// Other forms use these names to read and steer the order; an unknown name gets an invalid value,
// not an error.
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
    // Answers a key only while the field holds an accepted projection; callers take an empty text
    // as none.
    if (request == QLatin1String("Projection"))
        return xftProjection->status() == DKForeignTextField::Valid ? xftProjection->currentValue().simplified()
                                                                    : QString();
    // Judged by the field's status, not by the stored member, which may still hold the warehouse
    // of the last found line while the user types another.
    if (request == QLatin1String("SourceWarehouse"))
        return lineIsValid() ? _sourceWarehouse : QString();
    if (request == QLatin1String("TargetWarehouse"))
        return lineIsValid() ? _targetWarehouse : QString();
    // Without a found line the answer is "0", so callers must not test it for being empty.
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
    // The closed month is checked before the future date, so a date that is refused anyway raises
    // no second matter.
    if (!NKFiscalMonth::isOpen(*this, date, xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    return NKFormMessage::futureDateAccepted(title(), date);
}

// ---- The records the save generates ---------------------------------------------------

ProductionOrderStock::Order FormProductionOrder::stockOrder() const
{
    // Read from the fields at each call, so the egress, the ingress and the entry are all built
    // from the values on the screen. An empty context becomes 0.
    ProductionOrderStock::Order order;
    order.documentNumber = xrfDocumentNumber->text();
    order.date = xdfDate->date();
    order.exchangeRate = xftExchangeRate->currentValue();
    order.sourceWarehouse = _sourceWarehouse;
    order.targetWarehouse = _targetWarehouse;
    order.description = xtfDescription->toPlainText();
    order.context = xftContext->currentValue().simplified().toInt();
    return order;
}

QString FormProductionOrder::orderLocalId() const
{
    // An order being saved has no stored key yet, so the other records of the same request refer
    // to it by this local id.
    return NKSaveValue::localId(QStringLiteral("prdProductionOrder"), 0);
}

// The order points at the newest movement of its save.
QString FormProductionOrder::linkUpdate(const QString& field, const QString& movementTable)
{
    // Values and field names pair up by position: the order's id with its key field, the
    // movement's id with the field passed in.
    return editRecord({{orderLocalId(), NKSaveValue::localId(movementTable, 0)}},
                      {QStringLiteral("pkyProductionOrder"), field}, QString(), false);
}

void FormProductionOrder::appendProjectionUsed()
{
    const QString projection = processRequestExec(QStringLiteral("Projection"), QVariant()).toString();
    // Keeps out an empty text, the usual case of an order without projection, and anything else
    // that is no number, since the value goes into the condition unquoted.
    if (!NKSaveValue::isWholeNumber(projection))
        return;
    NKComponentBase* projections = requiredComponent(projectionForm);
    if (!projections)
        return;
    const QString keyField = projections->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    transactionXml() += projections->editRecord(
        {{projection, QStringLiteral("1")}},
        {keyField, projections->processRequestExec(QStringLiteral("FLDUsed"), QVariant()).toString()},
        QStringLiteral("%1 = %2").arg(keyField, projection), false);
}

// The pre-production notes the order took up are used now, by the keys it
// loaded: a note keyed meanwhile stays pending, and one another order used
// meanwhile makes the server refuse the save.
void FormProductionOrder::appendNotesUsed()
{
    NKComponentBase* notes = component(notesForm);
    const QStringList loaded = askLines(QStringLiteral("LoadedNotes")).toStringList();
    QStringList keys;
    // With no notes loaded nothing is appended, as the condition below would have an empty list of
    // keys.
    if (!notes || !NKTakenRecords::wholeNumbers(loaded, &keys, nullptr) || keys.isEmpty())
        return;
    const QString keyField = notes->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString usedField = notes->processRequestExec(QStringLiteral("FLDIsUsed"), QVariant()).toString();
    // The condition names the notes: loaded keys 7 and 9 give a list of (7,9), and both are marked
    // used by one update.
    transactionXml() += notes->editRecord({{QStringLiteral("0"), QStringLiteral("1")}}, {keyField, usedField},
                                          QStringLiteral("%1 IN (%2)").arg(keyField, keys.join(QLatin1Char(','))),
                                          false);
}

// The egress, filled anew when the order changed since the last attempt
// (with batches in use it is then shown for the user to choose them, and
// the save waits), then the ingress, each linked to the order.
bool FormProductionOrder::appendStock(bool regenerate)
{
    NKComponentBase* movements = _stock.movementForm();
    if (!movements)
        return false;
    if (!_stock.appendEgress(regenerate, stockOrder()))
        return false;
    // Must come right after the egress and before the ingress: the link points at the newest
    // movement, which after the next step is the ingress.
    transactionXml() += linkUpdate(QStringLiteral("codItemMovementOut"), movements->dbTable());
    QString ingress;
    // Collected apart and appended once complete, so an ingress that fails adds no part of itself
    // to the transaction.
    if (!_stock.appendIngress(stockOrder(), &ingress))
        return false;
    transactionXml() += ingress;
    transactionXml() += linkUpdate(QStringLiteral("codItemMovementIn"), movements->dbTable());
    return true;
}

// The entry, booked anew on every attempt; the framework links it to the
// order at the end of the request.
bool FormProductionOrder::appendEntry()
{
    // Switched off until the new entry is made, so that a failure below cannot leave the button
    // generating one; closing the entry form drops what an earlier attempt left there.
    xfcAccountEntry->setGenerateRecord(false);
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    if (!ProductionOrderEntry(*this).appendTo(stockOrder(), transactionXml()))
        return false;
    xfcAccountEntry->setGenerateRecord(true);
    return true;
}

// The order's save carries everything it generates, once: the projection
// marked used, its egress and its ingress with their links, the notes it
// took up and its entry. A movement held for the user, or a record that
// cannot be made, holds the save; the next Accept sends it all again as it
// then stands.
void FormProductionOrder::acceptFormPostCommit()
{
    if (_currentAction != Adding)
        return;
    // Taken and cleared before the steps run. If the egress is held for choosing batches and
    // nothing else changes, the next Accept finds false and keeps the choice; a change made
    // meanwhile sets it again and the egress is refilled.
    const bool regenerate = _dataChanged;
    _dataChanged = false;
    appendProjectionUsed();
    // Notes and entry are not added when the stock is held, because the next Accept goes through
    // all the steps again.
    if (!appendStock(regenerate)) {
        _validationStatus = false;
        return;
    }
    appendNotesUsed();
    if (!appendEntry())
        _validationStatus = false;
}

// ---- Annulment --------------------------------------------------------------------------

// The movement that button names, with its lines and batches, loaded into
// the movement's form.
bool FormProductionOrder::loadMovement(DKForeignComponent* button, NKComponentBase& movements)
{
    // Prepared before the button opens the movement, so that an answer that comes quickly is not
    // missed.
    NKDocumentArrival arrival(*this);
    arrival.expectStockMovement();
    showForeignComponent(button);
    const QStandardItemModel* record = movements.componentObjectModel();
    // The record is read after the wait, and its first cell has to equal the key on the button: a
    // form still showing another movement does not pass.
    if (arrival.wait(arrivalTimeoutMs) && record
        && NKGridCell::text(record->item(0, 0)).simplified() == button->currentValue().simplified())
        return true;
    emit addLogEntry(tr("No llegó el movimiento de mercadería %1 de la orden: no es posible anularla")
                         .arg(button->currentValue()),
                     WarningMessage);
    return false;
}

// The order's own movement of that button, judged and reversed by its
// form while that form shows it.
bool FormProductionOrder::reverseMovement(DKForeignComponent* button)
{
    const QString key = button->currentValue().simplified();
    // Both movements are needed to annul, so an order lacking the key of either cannot be
    // annulled.
    if (!NKSaveValue::isWholeNumber(key)) {
        emit addLogEntry(tr("La orden no tiene registrado su movimiento de mercadería: no es posible anularla"),
                         WarningMessage);
        return false;
    }
    NKComponentBase* movements = requiredComponent(movementForm);
    if (!movements || !loadMovement(button, *movements) || !movements->enableDisableValidation(false, true))
        return false;
    // Collected at once, because the same form is used for the other movement next and would then
    // show that one.
    _reversals << movements->enableDisablePreCommitBlocks(false);
    return true;
}

// The projection goes back to unused when no other enabled order uses it.
bool FormProductionOrder::askProjectionRelease()
{
    const QString projection = xftProjection->currentValue().simplified();
    const QString order = xpkProductionOrder->text().simplified();
    // True means the annulment may go on, not that the projection is released: an order without
    // projection has nothing to release.
    if (projection.isEmpty())
        return true;
    if (!NKSaveValue::isWholeNumber(projection) || !NKSaveValue::isWholeNumber(order))
        return true;
    // The order itself is left out of the search, as it is still enabled at this point and would
    // always be found.
    selectRecordsXML(projectionsQuery, QStringLiteral("pkyProductionOrder"), dbTable(),
                     QStringLiteral("codProjection = %1 AND pkyProductionOrder <> %2 AND sysEnabled = 1 AND "
                                    "sysAuthorized = 1")
                         .arg(projection, order),
                     QString(), QString(), true);
    // When no answer comes, it is unknown whether another order uses the projection, and the
    // annulment is refused.
    return waitForCustomRequest(customRequestNumber());
}

void FormProductionOrder::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != projectionsQuery)
        return;
    _projectionRelease.clear();
    // After a failed query the release stays empty, so the projection remains marked as used.
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de proyecciones usadas."), FaultMessage);
        return;
    }
    // No rows means no other enabled order uses the projection; a single row is enough to keep it
    // used.
    NKComponentBase* projections = rows.isEmpty() ? component(projectionForm) : nullptr;
    if (!projections)
        return;
    _projectionRelease << projections->editRecord(
        {{xftProjection->currentValue().simplified(), QStringLiteral("0")}},
        {projections->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
         projections->processRequestExec(QStringLiteral("FLDUsed"), QVariant()).toString()},
        QString(), false);
}

// An annulled order stays annulled. Both movements must come and accept
// their annulment, or nothing is sent.
bool FormProductionOrder::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    NKMainWindowBase* host = mainWindow();
    // Closed first so that the movements are loaded afresh and not taken from a form left open.
    if (host) {
        host->closeComponent(QStringLiteral("FormAccountEntry"));
        host->closeComponent(movementForm);
        host->closeComponent(stockForm);
    }
    // An earlier attempt may have stopped halfway, and its reversals must not be sent with this
    // one.
    _reversals.clear();
    _projectionRelease.clear();
    // The ingress is not loaded when the egress could not be reversed.
    const bool reversed = reverseMovement(xfcItemMovementOut) && reverseMovement(xfcItemMovementIn);
    // Loading the movements opens their form, so the order is brought back whether or not they
    // were reversed.
    if (host)
        host->openComponent(componentName());
    if (!reversed) {
        // The egress may have been collected before the ingress failed; half a reversal must not
        // remain.
        _reversals.clear();
        return false;
    }
    return askProjectionRelease();
}

// Returns what enableDisableValidation gathered, so that has to run first: the egress, then the
// ingress, then the projection's release if there is one.
QStringList FormProductionOrder::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return QStringList();
    return _reversals + _projectionRelease;
}
