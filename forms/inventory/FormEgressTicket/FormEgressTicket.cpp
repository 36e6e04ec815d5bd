/*
 * Runs the egress ticket's form: it prepares the fields for a new or a stored ticket, answers
 * requests from other forms, checks a save or an annulment, and builds the accounting entry. Work
 * on rates, warehouses and currency conversion is passed to NKStockDocument, and the search for
 * later documents to NKLaterDocuments. In a save, the expenses are apportioned before the commit
 * step, the entry is loaded after it, and a stored ticket is then shown again. The entry takes its
 * costs from the line form and its accounts from the configuration and warehouse forms, so those
 * have to answer before it can be built.
 */
#include "FormEgressTicket.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKEntryAmounts.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKLaterDocuments.h"
#include "NKStockDocument.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString lineForm = QStringLiteral("FormEgressTicketDetail");
const QString batchForm = QStringLiteral("FormEgressTicketDetailBatch");
const QString expenseForm = QStringLiteral("FormTransferExpense");
const QString configForm = QStringLiteral("FormInventoryConfig");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString purchasesForm = QStringLiteral("FormPurchasesConfig");
constexpr int acceptButton = 7;

} // namespace

// The helper receives pointers to four of the ticket's flags, so the flags can change without any
// assignment here. They are declared ahead of the helper in the class, so their initial values are
// in place before it is constructed.
FormEgressTicket::FormEgressTicket()
    : _stock(std::make_unique<NKStockDocument>(
          *this, NKStockDocument::Switches{&_verifyOnClose, &_generateAccount, &_autoBrowse, &_dataChangedFlag}))
    , _laterDocuments(std::make_unique<NKLaterDocuments>(*this, QStringLiteral("pkyEgressTicket")))
{
}

// Defined here because the header only declares the two helper classes, and unique_ptr needs the
// complete types to destroy them.
FormEgressTicket::~FormEgressTicket() = default;

int FormEgressTicket::componentType()
{
    return Transaction;
}

QIcon FormEgressTicket::icon()
{
    return QIcon();
}

QString FormEgressTicket::title()
{
    return tr("Boleta de Salida");
}

QString FormEgressTicket::componentName()
{
    return QStringLiteral("FormEgressTicket");
}

QString FormEgressTicket::dbTable()
{
    return QStringLiteral("dspEgressTicket");
}

bool FormEgressTicket::automaticBrowse() const
{
    return _autoBrowse;
}

void FormEgressTicket::uiSetup()
{
    setupUi(this);
    // The widgets exist only once setupUi has run, so the helper can't be given them earlier.
    _stock->setFields({xtfDescription, frmMain, xftExchangeRate, xdfDate, _widgetMapper, lineForm});
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormEgressTicket::activateInit()
{
    // Set before the base call, so that automaticBrowse answers true while it runs.
    _autoBrowse = true;
    NKComponentBase::activateInit();
}

void FormEgressTicket::createUIPost()
{
    // The sub-form for the rates is created only when the helper reports them as loaded.
    if (_stock->ratesLoaded())
        _stock->createRateSubForm(addStackPage());
    _generateAccount = true;
    _verifyOnClose = false;
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    // The context is the record's own modifier: a ticket may go without.
    xftContext->setNull(true);
}

bool FormEgressTicket::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de "
                  "Cambio"));
}

void FormEgressTicket::addSetupConf()
{
    // This set-up runs for each new ticket. Removing the connection first keeps a single one, as a
    // second would look the rates up twice for one change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormEgressTicket::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormEgressTicket::getExchangeRate);
    // A new ticket starts with today's rates; after that, each change of date looks them up again
    // through getExchangeRate.
    _stock->newRecordRates(QDate::currentDate());
    for (QWidget* widget : QList<QWidget*>{frmMain, xrfDocumentNumber, xtfDescription, xdfDate, xftDistributor})
        widget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    _dataChangedFlag = false;
    xtfDescription->setPlainText(QString());
    xtfDescription->setProperty("TxtValue", QString());
}

void FormEgressTicket::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // Loading a stored ticket sets its date. With the signal still connected, that would replace
    // the ticket's own rates with the last ones for the date. The next new ticket connects it
    // again.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormEgressTicket::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormEgressTicket::editSetupConf()
{
    // A stored ticket opens locked: its number, description, date and distributor cannot be
    // edited, and the accept button is off. The account entry field, disabled for a new ticket,
    // becomes available.
    setWidgetEnabled(acceptButton, false);
    for (QWidget* widget : QList<QWidget*>{xrfDocumentNumber, xtfDescription, xdfDate, xftDistributor})
        widget->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    // The rates shown come from the exchange rate record the ticket holds, not from a look-up by
    // date.
    _stock->showSheetRates(xftExchangeRate->currentValue());
    frmMain->setEnabled(true);
    // The name of the form that generated the ticket is read from its record. The item may be
    // absent or empty, and then the field keeps the form name it had.
    const QStandardItem* parent = _objectModel->item(0, ParentComponentColumn);
    if (parent && !parent->text().isEmpty())
        xfcParentComponent->setForeignComponentName(parent->text());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _dataChangedFlag = false;
}

// A key set from another form counts as a change, and is flagged before the base class handles it.
void FormEgressTicket::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                     const QString& key, const QString& role, const QString& rowModifiers)
{
    _dataChangedFlag = true;
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

void FormEgressTicket::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The helper receives both warehouse fields besides the one being searched, and must prepare
    // the search before the base class goes on with it.
    _stock->prepareWarehouseSearch(foreignText, xftSourceWarehouse, xftTargetWarehouse);
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots ------------------------------------------------------------------------------

void FormEgressTicket::getExchangeRate(QDate date)
{
    _stock->showLastRates(date);
}

void FormEgressTicket::currencyChanged()
{
    _dataChangedFlag = true;
}

void FormEgressTicket::dataChanged()
{
    _dataChangedFlag = true;
}

// ---- Requests ---------------------------------------------------------------------------

QString FormEgressTicket::convert(const QString& from, const QString& to, const QString& amount) const
{
    return _stock->convert(from, to, amount);
}

// Converts from the inventory currency to the accounting currency. The result is empty when the
// accounting configuration form is not loaded, and loadAccountEntry refuses an empty total.
QString FormEgressTicket::toAccountingCurrency(const QString& amount)
{
    NKComponentBase* accounting = component(accountingForm);
    if (!accounting)
        return QString();
    // The accounting form has to finish its initialization before it is asked for its currency.
    accounting->activateInit();
    waitComponentInit(accounting);
    return convert(_stock->ask(configForm, QStringLiteral("InventoryCurrency")).toString(),
                   accounting->processRequestExec(QStringLiteral("Currency"), QVariant()).toString(), amount);
}

// A shorter list is accepted: with one label only the source warehouse's changes, and with none
// neither does.
void FormEgressTicket::putLabels(const QVariantList& labels)
{
    if (labels.size() > 0)
        xftSourceWarehouse->setLabel(labels.at(0).toString());
    if (labels.size() > 1)
        xftDistributor->setLabel(labels.at(1).toString());
}

QVariant FormEgressTicket::processRequestExec(const QString& request, const QVariant& argument)
{
    // The flag tells a null answer given by the helper from a request it does not handle. The
    // helper goes first, so a name it answers never reaches the comparisons below.
    bool answered = false;
    const QVariant shared = _stock->answer(request, argument, &answered);
    if (answered)
        return shared;
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyEgressTicket");
    if (request == QLatin1String("ConvertCurrency")) {
        const QVariantList values = argument.toList();
        // The request needs the source currency, the target currency and the amount, in that
        // order; with fewer values the answer is null.
        if (values.size() < 3)
            return QVariant();
        return convert(values.at(0).toString(), values.at(1).toString(), values.at(2).toString());
    }
    if (request == QLatin1String("ConvertInvToAccCurrency"))
        return toAccountingCurrency(argument.toString());
    if (request == QLatin1String("CurrentSourceWarehouse"))
        return NKStockDocument::warehouseKey(xftSourceWarehouse);
    if (request == QLatin1String("CurrentTargetWarehouse"))
        return NKStockDocument::warehouseKey(xftTargetWarehouse);
    if (request == QLatin1String("CurrentKey"))
        return xpkEgressTicket->text();
    if (request == QLatin1String("PutLabels"))
        putLabels(argument.toList());
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormEgressTicket::validateForm(QWidget** focusWidget)
{
    // A look-up still pending on the exchange rate must end first, or the base class would
    // validate a field that is not yet settled.
    NKStockDocument::waitForLookUp(xftExchangeRate);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormEgressTicket::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormEgressTicket::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool open = monthIsOpen();
    // When date control is switched off in the inventory configuration, the open month alone
    // decides.
    if (!processRequest(configForm, QStringLiteral("ControlDate"), QVariant()).toBool())
        return open;
    // The search for later documents stands to the left of the month's result, so it runs even
    // when the month is closed. Changing the order would skip it in that case.
    return _laterDocuments->noneLater(xdfDate->date(), xftSourceWarehouse->currentValue(),
                                      xftTargetWarehouse->currentValue())
           && open;
}

// Answers to the ticket's queries are handed to the later documents helper, which judges them.
void FormEgressTicket::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    _laterDocuments->takeAnswer(requestName, rows, status);
}

// Only an annulment can pass, as restoring a ticket is always refused. The month, the arrival of
// the stored lines, the lines and the batches are checked in that order, and the first refusal
// ends the checks. A detail form that is not loaded does not block.
bool FormEgressTicket::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    if (!monthIsOpen())
        return false;
    // The annulment gives back what the ticket's own lines posted.
    if (!_stock->storedLinesArrived({lineForm, batchForm}))
        return false;
    NKComponentBase* lines = component(lineForm);
    if (lines && !lines->enableDisableValidation(false, false))
        return false;
    NKComponentBase* batches = component(batchForm);
    return !batches || batches->enableDisableValidation(false, false);
}

NKComponentBase* FormEgressTicket::ownDetail(const QString& name) const
{
    // A form of this name may be loaded as the detail of another movement. Checking its master
    // keeps the ticket from acting on lines that belong to that movement.
    NKComponentBase* form = component(name);
    return form && form->masterComponent() == QLatin1String("FormEgressTicket") ? form : nullptr;
}

QStringList FormEgressTicket::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    // The blocks are collected in a fixed order: lines, batches, then transfer expenses. Forms
    // that are not the ticket's own details add nothing.
    for (const QString& name : {lineForm, batchForm, expenseForm}) {
        if (NKComponentBase* form = ownDetail(name))
            blocks << form->enableDisablePreCommitBlocks(restore);
    }
    return blocks;
}

// ---- Save and the accounting entry ------------------------------------------------------

void FormEgressTicket::acceptFormPreCommit()
{
    // The transfer expenses of a movement are that movement's: the ticket
    // neither spreads them nor opens their sheets.
    if (NKComponentBase* expenses = ownDetail(expenseForm))
        expenses->processRequestExec(QStringLiteral("ExecuteApportion"), QVariant());
}

void FormEgressTicket::acceptFormPostCommit()
{
    // Deleting a ticket generates no entry.
    if (_currentAction == Deleting)
        return;
    xfcAccountEntry->setGenerateRecord(_generateAccount);
    // entryAccounts asks this form for the accounts of both warehouses, so it has to be ready
    // before the entry is loaded.
    if (NKComponentBase* warehouses = component(warehouseForm)) {
        warehouses->activateInit();
        waitComponentInit(warehouses);
    }
    _dataChangedFlag = false;
    setWidgetEnabled(acceptButton, false);
    // An installation without accounting keeps its tickets without entries.
    if (!component(NKAccountEntryGenerator::entryForm()))
        xfcAccountEntry->setGenerateRecord(false);
    else if (_generateAccount) {
        loadAccountEntry();
        // A ticket without its entry would leave the books behind the stock.
        if (!_entryAppended)
            _validationStatus = false;
    }
    _dataChangedFlag = false;
    // Back to the default, so that a save made without an entry does not switch off the entry of
    // the next one.
    _generateAccount = true;
}

bool FormEgressTicket::entryAccounts(NKStockEntry::Accounts* accounts, const QString& expenses)
{
    // The account is the first item of the warehouse's answer; an empty answer gives an empty
    // account, which is refused below.
    const auto account = [this](const DKForeignTextField* warehouse) {
        return _stock->ask(warehouseForm, QStringLiteral("Account"), warehouse->currentValue()).toStringList().value(0);
    };
    accounts->warehouse = account(xftSourceWarehouse);
    accounts->counterpart = account(xftTargetWarehouse);
    if (accounts->warehouse.isEmpty() || accounts->counterpart.isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                            "correspondiente."),
                         WarningMessage);
        return false;
    }
    // Without positive expenses the transit account is neither needed nor looked up, so a missing
    // purchases configuration does not stop such a ticket.
    if (!NKEntryAmounts::isPositive(expenses))
        return true;
    // The expenses the lines carry leave the purchases' transit account.
    accounts->transit =
        processRequest(purchasesForm, QStringLiteral("TransitAccount"), QVariant()).toStringList().value(0).trimmed();
    if (!accounts->transit.isEmpty())
        return true;
    emit addLogEntry(tr("La cuenta de tránsito de compras no está configurada: no es posible cargar los gastos de "
                        "la boleta al asiento."),
                     WarningMessage);
    return false;
}

// With a total cost of 1000 of which 100 are expenses, the target warehouse's account is debited
// with 1000, the source warehouse's is credited with 900 and the transit account with 100.
void FormEgressTicket::loadAccountEntry()
{
    // Cleared first, so that each early return below counts as a failure. After a save,
    // acceptFormPostCommit then marks the validation as failed.
    _entryAppended = false;
    if (_objectModel->rowCount() == 0)
        return;
    // The line form gives both costs in the inventory currency, while the entry is kept in the
    // accounting currency.
    const QString total = toAccountingCurrency(_stock->ask(lineForm, QStringLiteral("TotalCost")).toString());
    const QString expenses = toAccountingCurrency(_stock->ask(lineForm, QStringLiteral("ExpCost")).toString());
    if (total.trimmed().isEmpty() || !TKDouble::isReadable(total) || !TKDouble::isReadable(expenses)) {
        emit addLogEntry(tr("No fue posible leer el costo total de la boleta en la moneda contable."),
                         WarningMessage);
        return;
    }
    NKStockEntry::Accounts accounts;
    if (!entryAccounts(&accounts, expenses))
        return;
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return;
    NKAccountEntryGenerator::Head head;
    // Ticket number 125 gives the document number INV--125.
    head.documentNumber = QStringLiteral("INV--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    head.type = NKAccountEntryGenerator::stockDocumentEntryType;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    // Both values are filled in by one call, so a "%1" typed in the description stays as text and
    // is not replaced.
    head.description = tr("Generado automáticamente por el movimiento de mercadería número : %1\n%2")
                           .arg(xrfDocumentNumber->text(), xtfDescription->toPlainText());
    entry.setHead(head);
    // Goods leave the source warehouse for the target warehouse.
    NKStockEntry::addTo(entry, NKStockEntry::lines(NKStockEntry::Outgoing, accounts, total, expenses,
                                                   NKAccountingDecimals::of(*this)));
    if (NKComponentBase* batches = component(batchForm))
        batches->processRequestExec(QStringLiteral("RemoveExtraLines"), QVariant());
    // Only the result of this step marks the entry as part of the save; building the lines is not
    // enough.
    _entryAppended = entry.appendTo(transactionXml());
}

// The current index belongs to the source model, so it is mapped to the search model before the
// ticket is loaded from it. Nothing is reloaded for a new ticket or without a valid index.
void FormEgressTicket::acceptFormPost()
{
    // A stored ticket saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

bool FormEgressTicket::closeCondition()
{
    // The record is verified only when the flag asks for it; otherwise the form may close at once.
    return !_verifyOnClose || recordVerified();
}
