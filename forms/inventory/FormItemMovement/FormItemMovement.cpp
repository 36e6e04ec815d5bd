/*
 * Keeps movements of goods into, out of and between warehouses, and has an accounting entry made
 * for them. The movement's type decides which warehouses are needed, where the lines take their
 * costs from and which accounts the entry uses. The form works with its lines, concepts,
 * warehouses and configurations through requests sent by name, and processRequestExec answers the
 * ones sent to it. In a save, acceptFormPostCommit builds the entry through appendAccountEntry;
 * createSecondAccEntry can add another for a transfer and has to run after that and before
 * acceptFormPost. _sourceSideEntry tells for which side of a transfer the cost centres are
 * answered, so code that changes it must mind who asks next.
 */
#include "FormItemMovement.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSqlLiteral.h"
#include "NKStockDocument.h"
#include "NKStockEntry.h"
#include "NKTransferSecondEntry.h"

#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString lineForm = QStringLiteral("FormItemMovementDetail");
const QString batchForm = QStringLiteral("FormItemMovementDetailBatch");
const QString expenseForm = QStringLiteral("FormTransferExpense");
const QString conceptForm = QStringLiteral("FormItemMovementTypeConcept");
const QString typeForm = QStringLiteral("FormItemMovementType");
const QString configForm = QStringLiteral("FormInventoryConfig");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString purchasesConfigForm = QStringLiteral("FormPurchasesConfig");
// The keys of the type field. entryMakings also passes them on as the number of the entry's type.
const QString ingress = QStringLiteral("1");
const QString egress = QStringLiteral("2");
const QString transfer = QStringLiteral("3");
const QString laterSourceQuery = QStringLiteral("SELCheckDateSource");
const QString laterTargetQuery = QStringLiteral("SELCheckDateTarget");
const QString messageStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");
constexpr int acceptButton = 7;
// sendToFracctal reads the lines' model by position, so these two must follow the columns of the
// lines' form.
constexpr int lineItemColumn = 2;
constexpr int lineQuantityColumn = 4;

} // namespace

// The stock document gets the addresses of four of this form's flags. Both sides work on the same
// switches, so a flag can change here without an assignment in this class.
FormItemMovement::FormItemMovement()
    : _stock(std::make_unique<NKStockDocument>(
          *this, NKStockDocument::Switches{&_verifyOnClose, &_generateAccount, &_autoBrowse, &_dataChangedFlag}))
    // Its lines carry the cost-centre shares their accounts ask; an entry
    // whose shares are incomplete is held for the user.
    , _accountEntry(*this, QStringLiteral("movement"),
                    NKAccountEntryGenerator::CostCenters::apportionedFor(QStringLiteral("FormItemMovement")))
{
}

// Defined here, where NKStockDocument is a complete type: std::unique_ptr needs that to delete it.
FormItemMovement::~FormItemMovement() = default;

int FormItemMovement::componentType()
{
    return Transaction;
}

QIcon FormItemMovement::icon()
{
    return QIcon();
}

QString FormItemMovement::title()
{
    return tr("Movimiento de Mercadería");
}

QString FormItemMovement::componentName()
{
    return QStringLiteral("FormItemMovement");
}

QString FormItemMovement::dbTable()
{
    return QStringLiteral("invItemMovement");
}

bool FormItemMovement::automaticBrowse() const
{
    return _autoBrowse;
}

void FormItemMovement::uiSetup()
{
    setupUi(this);
    // The fields exist only after setupUi, so the stock document cannot get them earlier.
    _stock->setFields({xtfDescription, frmMain, xftExchangeRate, xdfDate, _widgetMapper, lineForm});
}

QString FormItemMovement::currentType() const
{
    return xfcType->currentValue();
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormItemMovement::activateInit()
{
    _autoBrowse = true;
    NKComponentBase::activateInit();
}

void FormItemMovement::createUIPost()
{
    if (_stock->ratesLoaded())
        _stock->createRateSubForm(addStackPage());
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormItemMovement::currencyChanged);
    connect(xfcTypeConcept, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormItemMovement::itemControl);
    // typeChanged is not connected here. The set-ups attach and detach it, so that they decide
    // when a change of type may rearrange the form.
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormItemMovement::enableTransferExp);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(pbtFracctal, &QPushButton::clicked, this, &FormItemMovement::sendToFracctal);
    // The context is the record's own modifier: a movement may go without.
    xftContext->setNull(true);
    // The state a first save expects: the cost centres are answered for the source side, an entry
    // is wanted, and closing asks nothing.
    _sourceSideEntry = true;
    _generateAccount = true;
    _verifyOnClose = false;
}

bool FormItemMovement::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de "
                  "Cambio"));
}

void FormItemMovement::addSetupConf()
{
    // Set-ups run once per record. Without taking the old connections off first, each new record
    // would add one more call of these slots per change.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormItemMovement::getExchangeRate);
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItemMovement::typeChanged);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormItemMovement::getExchangeRate);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItemMovement::typeChanged);
    _stock->newRecordRates(QDate::currentDate());
    for (QWidget* widget : QList<QWidget*>{frmMain, xrfDocumentNumber, xfcType, xfcTypeConcept, xtfDescription,
                                           xdfDate, xftSupplier})
        widget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // Called by hand because the index may be the same as before, in which case no signal comes
    // and the warehouses would keep the state of the last record.
    typeChanged(xfcType->currentIndex());
    // Has to follow typeChanged, which marks the data as changed.
    _dataChangedFlag = false;
    _conceptKey.clear();
    // The next entry must be filled from this record. With the old basis kept, a new movement made
    // of the same values would be taken as unchanged.
    _accountEntry.forget();
    _entryBasis.clear();
    xtfDescription->setProperty("TxtValue", QString());
    xtfDescription->setPlainText(QString());
    xbfPrintAccountEntry->hide();
    gbxFracctal->hide();
}

void FormItemMovement::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The base fills in the stored date; with the slot attached, that would put the last rates for
    // the date in place of the sheet's own. addSetupConf attaches it again.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormItemMovement::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // The list of concepts is filled again for the type, which can lose the selection. The key is
    // kept so that postFillForeignModel can choose it once the list is there.
    const QStandardItem* concept = _objectModel->item(0, TypeConceptColumn);
    _conceptKey = concept ? concept->text() : QString();
}

void FormItemMovement::editSetupConf()
{
    setWidgetEnabled(acceptButton, false);
    for (QWidget* widget : QList<QWidget*>{xrfDocumentNumber, xfcType, xfcTypeConcept, xtfDescription, xdfDate,
                                           xftSupplier})
        widget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // Detached while the sheet's stored rate is shown, then attached once; the disconnect also
    // keeps repeated set-ups from connecting it twice.
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItemMovement::typeChanged);
    _stock->showSheetRates(xftExchangeRate->currentValue());
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItemMovement::typeChanged);
    frmMain->setEnabled(true);
    const QStandardItem* parent = _objectModel->item(0, ParentComponentColumn);
    if (parent && !parent->text().isEmpty())
        xfcParentComponent->setForeignComponentName(parent->text());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    // Comes after the fields are filled, so that opening a record does not count as a change by
    // the user.
    _dataChangedFlag = false;
    xbfPrintAccountEntry->show();
    NKMainWindowBase* host = mainWindow();
    const bool maintenance = host && !host->hawkId().isEmpty();
    gbxFracctal->setVisible(maintenance);
    pbtFracctal->setEnabled(maintenance);
}

void FormItemMovement::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName == conceptForm && !_conceptKey.isEmpty())
        xfcTypeConcept->setCurrentValue(_conceptKey);
    if (foreignComponentName == typeForm) {
        // The types have just arrived, so currentType can now name the one whose concepts are
        // wanted.
        processRequest(conceptForm, QStringLiteral("BrowsePerType"), QVariantList{currentType(), componentName()});
        typeChanged(xfcType->currentIndex());
    }
    _dataChangedFlag = true;
}

// Tells the lines about a newly chosen warehouse when the base has dealt with the key and the
// status is "1".
void FormItemMovement::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                     const QString& key, const QString& role, const QString& rowModifiers)
{
    _dataChangedFlag = true;
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (status != QLatin1String("1"))
        return;
    // Goods leaving a warehouse take their costs from the source, so type "3" with W1 as source
    // sends LoadCosts with "3" and "W1", while choosing its target sends nothing. An ingress has
    // just the target to pass on. Mind the order of the arguments: LoadCosts takes the type first,
    // UpdateWarehouse the key first.
    const QString type = currentType();
    if (senderWidget == xftSourceWarehouse->objectName() && (type == egress || type == transfer))
        processRequest(lineForm, QStringLiteral("LoadCosts"), QVariantList{type, key});
    else if (senderWidget == xftTargetWarehouse->objectName() && type == ingress)
        processRequest(lineForm, QStringLiteral("UpdateWarehouse"), QVariantList{key, type});
}

void FormItemMovement::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Comes before the base's call, so that what is prepared for the warehouse fields already
    // holds when the panel opens.
    _stock->prepareWarehouseSearch(foreignText, xftSourceWarehouse, xftTargetWarehouse);
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots ------------------------------------------------------------------------------

void FormItemMovement::getExchangeRate(QDate date)
{
    _stock->showLastRates(date);
}

void FormItemMovement::currencyChanged()
{
    _dataChangedFlag = true;
}

void FormItemMovement::dataChanged()
{
    _dataChangedFlag = true;
}

void FormItemMovement::sendToFracctal()
{
    // Disabled before anything is sent, so that a second click cannot post the same lines again.
    // editSetupConf enables it when a record is opened.
    pbtFracctal->setEnabled(false);
    const QString type = currentType();
    // A transfer leaves the goods in the company: nothing to tell.
    if (type != ingress && type != egress)
        return;
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* lines = component(lineForm);
    if (!host || !lines)
        return;
    const QStandardItemModel* model = lines->componentObjectModel();
    // The kind tells goods coming in (1) from goods going out (2). The name goes along with the
    // former only.
    const int kind = type == ingress ? 1 : 2;
    // The last row holds the totals.
    for (int row = 0; row < model->rowCount() - 1; ++row) {
        const QStandardItem* item = model->item(row, lineItemColumn);
        const QStandardItem* quantity = model->item(row, lineQuantityColumn);
        const QString key = item ? item->data(NKItemRoles::ValueRole).toString() : QString();
        // A row without an item key has nothing to post; the rows after it are still sent.
        if (key.isEmpty())
            continue;
        const QString name = type == ingress ? item->text() : QString();
        const QString amount = quantity ? quantity->data(NKItemRoles::ValueRole).toString() : QString();
        host->postMaintenanceItem(kind, {key, name, QString(), QString(), amount});
    }
}

// Makes a warehouse field mandatory, or empties and locks it. Emptying matters because the date
// check and the entry read the field whatever the type is, and would otherwise use a warehouse
// left from an earlier choice.
void FormItemMovement::setWarehouseRequired(DKForeignTextField* field, bool required)
{
    field->setNull(!required);
    if (!required) {
        field->setCurrentValue(QString());
        field->setEnabled(false);
        return;
    }
    // The warehouse of a stored movement is shown but cannot be changed.
    field->setEnabled(_currentAction == Adding);
}

void FormItemMovement::selectInventoryCurrency()
{
    xfcCurrency->setEnabled(false);
    const QString currency = processRequest(configForm, QStringLiteral("InventoryCurrency"), QVariant()).toString();
    // An empty answer leaves the selection as it is, though the field is locked either way.
    if (!currency.isEmpty())
        xfcCurrency->setCurrentValue(currency);
}

// Ties the source to the user's own warehouse, if there is one. In typeChanged this has to come
// last, because setWarehouseRequired enables the field again when adding.
void FormItemMovement::takeUserWarehouse()
{
    NKMainWindowBase* host = mainWindow();
    const QString warehouse = host ? host->userWarehouse() : QString();
    if (warehouse.isEmpty())
        return;
    xftSourceWarehouse->setEnabled(false);
    xftSourceWarehouse->setCurrentValue(warehouse);
    xftSourceWarehouse->prepareForeignValidation();
}

// Arranges the form for the chosen type: required warehouses, supplier, currency, and the costs of
// the lines. It also runs outside its signal, from addSetupConf and postFillForeignModel, so it
// must bear being called again with the same type. With no known type it stops after asking for
// the concepts.
void FormItemMovement::typeChanged(int index)
{
    Q_UNUSED(index)
    const QString type = currentType();
    // The chosen type goes into the record first: refilling the concepts
    // puts every field back to what the record holds.
    if (_widgetMapper && _currentAction == Adding)
        _widgetMapper->submit();
    processRequest(conceptForm, QStringLiteral("BrowsePerType"), QVariantList{type, componentName()});
    _dataChangedFlag = true;
    if (type == ingress) {
        setWarehouseRequired(xftSourceWarehouse, false);
        setWarehouseRequired(xftTargetWarehouse, true);
        // Only a loaded company form can judge the supplier's key.
        xftSupplier->setNull(!component(QStringLiteral("FormCompany")));
        // The supplier is emptied on a change to any of the three types, so one chosen for another
        // type is not carried over.
        xftSupplier->setCurrentValue(QString());
        selectInventoryCurrency();
        processRequest(lineForm, QStringLiteral("LoadCosts"), QVariantList{type, NKStockDocument::warehouseKey(xftTargetWarehouse)});
        return;
    }
    if (type != egress && type != transfer)
        return;
    const QString source = NKStockDocument::warehouseKey(xftSourceWarehouse);
    setWarehouseRequired(xftSourceWarehouse, true);
    // A transfer needs both warehouses. For an egress the target is emptied and locked, and the
    // concept's account takes its place in the entry.
    setWarehouseRequired(xftTargetWarehouse, type == transfer);
    xftSupplier->setNull(true);
    xftSupplier->setCurrentValue(QString());
    selectInventoryCurrency();
    processRequest(lineForm, QStringLiteral("LoadCosts"), QVariantList{type, source});
    takeUserWarehouse();
}

void FormItemMovement::itemControl()
{
    _dataChangedFlag = true;
    const bool controls = _stock->ask(conceptForm, QStringLiteral("ControlsItem"), xfcTypeConcept->currentValue()).toBool();
    lblItem->setVisible(controls);
    xftItemControl->setVisible(controls);
    // The field is mandatory just while it is visible; a hidden mandatory field would stop the
    // save with nothing for the user to fill in.
    xftItemControl->setNull(!controls);
}

// Opens the page of expenses for transfers and closes it for the other types. A missing expense
// form, or one that is not a page of the tab, leaves everything as it is.
void FormItemMovement::enableTransferExp()
{
    NKComponentBase* expenses = component(expenseForm);
    if (!expenses || !_detailTab)
        return;
    const int page = _detailTab->indexOf(expenses);
    if (page < 0)
        return;
    const bool isTransfer = currentType() == transfer;
    // Expenses typed before the type was changed must not be saved with an ingress or egress. The
    // lines of a stored movement are left alone.
    if (!isTransfer && _currentAction == Adding)
        expenses->processRequestExec(QStringLiteral("DeleteLines"), QVariant());
    _detailTab->setTabEnabled(page, isTransfer);
}

// ---- Requests ---------------------------------------------------------------------------

QString FormItemMovement::convert(const QString& from, const QString& to, const QString& amount) const
{
    // A movement that names no currency keeps its costs in the inventory's.
    return from.isEmpty() ? amount : _stock->convert(from, to, amount);
}

QString FormItemMovement::costCenter(const DKForeignTextField* field) const
{
    return _stock->ask(warehouseForm, QStringLiteral("CityCostCenter"), field->currentValue()).toString();
}

// Takes up to three values by position: the source warehouse's label, the supplier's label and the
// concept. A shorter list sets just the first ones.
void FormItemMovement::putLabels(const QVariantList& labels)
{
    if (labels.size() > 0)
        xftSourceWarehouse->setLabel(labels.at(0).toString());
    if (labels.size() > 1)
        xftSupplier->setLabel(labels.at(1).toString());
    if (labels.size() < 3)
        return;
    // Unlike the first two, this one is a key. It is chosen only if the current list of concepts
    // holds it; otherwise the selection stays.
    const QString concept = labels.at(2).toString();
    const auto* model = qobject_cast<const QStandardItemModel*>(xfcTypeConcept->model());
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->item(row)->data(NKItemRoles::ValueRole).toString() == concept) {
            xfcTypeConcept->setCurrentValue(concept);
            return;
        }
    }
}

// Answers the requests other forms send by name. An unknown request, or one that lacks what it
// needs, gets an invalid QVariant, which reads as an empty string or false.
QVariant FormItemMovement::processRequestExec(const QString& request, const QVariant& argument)
{
    bool answered = false;
    // The stock document is asked first, so a request it answers never reaches the cases below.
    const QVariant shared = _stock->answer(request, argument, &answered);
    if (answered)
        return shared;
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyItemMovement");
    if (request == QLatin1String("ShowBatch"))
        return xbfShowBatch->isChecked();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetConcept")) {
        // The key is remembered as well as selected: if the list of concepts is filled later,
        // postFillForeignModel chooses it again.
        _conceptKey = argument.toString();
        xfcTypeConcept->setCurrentValue(_conceptKey);
        return QVariant();
    }
    if (request == QLatin1String("Currency"))
        return xfcCurrency->currentValue();
    if (request == QLatin1String("ConvertCurrency")) {
        const QVariantList values = argument.toList();
        if (values.size() < 3)
            return QVariant();
        return convert(values.at(0).toString(), values.at(1).toString(), values.at(2).toString());
    }
    if (request == QLatin1String("ConvertIngressToInvCurrency"))
        return convert(xfcCurrency->currentValue(), _stock->ask(configForm, QStringLiteral("InventoryCurrency")).toString(),
                       argument.toString());
    if (request == QLatin1String("ConvertInvToAccCurrency")) {
        NKComponentBase* accounting = component(QStringLiteral("FormAccountingConfig"));
        if (!accounting)
            return QVariant();
        // The configuration has to be started and waited for before it is asked for its currency.
        accounting->activateInit();
        waitComponentInit(accounting);
        // An ingress has its costs in the movement's own currency, the other types in the
        // inventory's. The source currency has to be picked by type before anything is converted
        // to the accounting one.
        const QString from = currentType() == ingress
                                 ? xfcCurrency->currentValue()
                                 : _stock->ask(configForm, QStringLiteral("InventoryCurrency")).toString();
        return convert(from, accounting->processRequestExec(QStringLiteral("Currency"), QVariant()).toString(),
                       argument.toString());
    }
    if (request == QLatin1String("AcceptNegative"))
        return _stock->ask(warehouseForm, QStringLiteral("AcceptNegative"), xftSourceWarehouse->currentValue()).toBool();
    // An egress has an origin and no destiny, an ingress a destiny and no origin. A transfer
    // answers one of the two at a time: "Origin" with the source's cost centre while
    // _sourceSideEntry is true, "Destiny" with the target's while it is false. The other request
    // gets an invalid value.
    if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        const QString type = currentType();
        const bool origin = request == QLatin1String("Origin");
        if (origin && (type == egress || (type == transfer && _sourceSideEntry)))
            return costCenter(xftSourceWarehouse);
        if (!origin && (type == ingress || (type == transfer && !_sourceSideEntry)))
            return costCenter(xftTargetWarehouse);
        return QVariant();
    }
    if (request == QLatin1String("EnableCriticalWidgets")) {
        const bool enabled = argument.toBool();
        xfcType->setEnabled(enabled);
        // An ingress has no source, so its field stays locked even when the others are released.
        xftSourceWarehouse->setEnabled(enabled && currentType() != ingress);
        return QVariant();
    }
    if (request == QLatin1String("CurrentSourceWarehouse"))
        return xftSourceWarehouse->currentValue();
    if (request == QLatin1String("CurrentTargetWarehouse"))
        return xftTargetWarehouse->currentValue();
    if (request == QLatin1String("CurrentMovementType"))
        return currentType();
    if (request == QLatin1String("CurrentKey"))
        return xpkItemMovement->text();
    if (request == QLatin1String("PutLabels")) {
        putLabels(argument.toList());
        return QVariant();
    }
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormItemMovement::validateForm(QWidget** focusWidget)
{
    // The base checks the fields next, so a look-up of the exchange rate still under way has to
    // end first.
    NKStockDocument::waitForLookUp(xftExchangeRate);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormItemMovement::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

// Checks the month, a date in the future, the two warehouses of a transfer and later movements.
// The month's answer is kept and not acted on at once, so that the user learns of the other
// problems in the same attempt.
bool FormItemMovement::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool open = monthIsOpen();
    // Asked only when an entry will be generated. Today's date passes without a question, and any
    // answer but Ok stops the save.
    if (_generateAccount && xdfDate->date() > QDate::currentDate()) {
        QMessageBox box(QMessageBox::Warning, title(),
                        tr("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setStyleSheet(messageStyle);
        if (box.exec() != QMessageBox::Ok)
            return false;
    }
    if (currentType() == transfer && xftTargetWarehouse->currentValue() == xftSourceWarehouse->currentValue()) {
        emit addLogEntry(tr("No se puede traspasar mercaderia al mismo almacén"), WarningMessage);
        return false;
    }
    // Where the configuration does not control dates, later movements do not matter and the month
    // alone decides.
    if (!processRequest(configForm, QStringLiteral("ControlDate"), QVariant()).toBool())
        return open;
    // The check stands first so that it also runs, and gives its warning, when the month is
    // closed.
    return checkLaterMovements() && open;
}

// Looks for a movement with a later date that touches either warehouse, whether as source or as
// target. It sends one query per filled side, waits, and reads the answers that
// processCustomAnswerExec has stored meanwhile.
bool FormItemMovement::checkLaterMovements()
{
    // A side without a warehouse sends no query, so an answer left from an earlier check would
    // otherwise be taken for this one.
    _laterSourceMovement.clear();
    _laterTargetMovement.clear();
    const QString date = NKSqlLiteral::quoted(xdfDate->date().toString(Qt::ISODate));
    // Both values go in with one call of arg, which fills the marks in a single pass: a percent
    // sign inside a value is not taken for a mark. Disabled or unauthorized movements do not
    // count.
    const QString where = QStringLiteral("fldDate > %1 AND (codSourceWarehouse = %2 OR codTargetWarehouse = %2) "
                                         "AND sysEnabled = 1 AND sysAuthorized = 1");
    const QList<QPair<QString, DKForeignTextField*>> sides{{laterSourceQuery, xftSourceWarehouse},
                                                           {laterTargetQuery, xftTargetWarehouse}};
    bool sent = false;
    for (const auto& side : sides) {
        const QString warehouse = side.second->currentValue().simplified();
        if (warehouse.isEmpty())
            continue;
        selectRecordsXML(side.first, QStringLiteral("pkyItemMovement"), dbTable(),
                         where.arg(date, NKSqlLiteral::quoted(warehouse)), QString(), QString(), true);
        sent = true;
    }
    // With neither warehouse filled there is nothing to compare and nothing to wait for.
    if (!sent)
        return true;
    // A query that brings no answer refuses the save; it is not taken to mean that there are no
    // later movements.
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    // The source is looked at first, and one later movement is enough: a second is not reported.
    for (const QString& later : {_laterSourceMovement, _laterTargetMovement}) {
        if (later.isEmpty())
            continue;
        emit addLogEntry(tr("El movimiento de mercadería con código '%1' tiene un fecha posterior!").arg(later),
                         WarningMessage);
        return false;
    }
    return true;
}

// Stores the key of the first later movement for the side whose query is answered; answers to
// other requests are ignored. No rows or status 0 leaves the side empty, which checkLaterMovements
// reads as nothing found.
void FormItemMovement::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    QString* later = requestName == laterSourceQuery   ? &_laterSourceMovement
                     : requestName == laterTargetQuery ? &_laterTargetMovement
                                                       : nullptr;
    if (!later)
        return;
    later->clear();
    if (status != 0 && !rows.isEmpty())
        *later = rows.first();
}

// Decides whether the movement may be annulled. An annulled one cannot be restored, so that
// request is refused outright.
bool FormItemMovement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    if (restore)
        return false;
    // A movement that another document generated is annulled from there.
    const QStandardItem* parent = _objectModel->item(0, ParentComponentColumn);
    const QString generatedBy = parent ? parent->text() : QString();
    const bool foreign = !generatedBy.isEmpty() && generatedBy != componentName();
    // All of these must hold for the refusal: the user asks from here, the movement has no
    // accounting entry, it is not a transfer, and another form generated it. When the other form
    // itself asks, the check is passed over.
    if (!fromOtherComponent && xfcAccountEntry->currentValue().isEmpty() && currentType() != transfer && foreign) {
        emit addLogEntry(tr("El movimiento de mercadería fue generado por otro componente. Debe realizar la "
                            "operación en el componente origen."),
                         WarningMessage);
        return false;
    }
    if (!monthIsOpen())
        return false;
    // The annulment gives back what the movement's own lines posted.
    if (!_stock->storedLinesArrived({lineForm, batchForm, expenseForm}))
        return false;
    NKComponentBase* lines = component(lineForm);
    if (!lines || !lines->enableDisableValidation(false, false))
        return false;
    // The batches' form is optional and is asked if loaded, while a missing lines' form has
    // already refused the annulment above.
    NKComponentBase* batches = component(batchForm);
    return !batches || batches->enableDisableValidation(false, false);
}

QStringList FormItemMovement::enableDisablePreCommitBlocks(bool restore)
{
    // The blocks keep the order of the list: lines, batches, expenses. Forms that are not loaded
    // add nothing.
    QStringList blocks;
    for (const QString& name : {lineForm, batchForm, expenseForm}) {
        if (NKComponentBase* form = component(name))
            blocks << form->enableDisablePreCommitBlocks(restore);
    }
    return blocks;
}

// ---- Save -------------------------------------------------------------------------------

void FormItemMovement::acceptFormPreCommit()
{
    // The expenses are shared out before the commit, while the entry, which reads the lines' total
    // of expenses, is built after it.
    _stock->ask(expenseForm, QStringLiteral("ExecuteApportion"), QVariant());
}

// Prepares the save's accounting entry and clears what an earlier attempt may have left behind.
// Deleting a record makes no entry.
void FormItemMovement::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // createSecondAccEntry leaves this false, so a new attempt has to start again from the source
    // side.
    _sourceSideEntry = true;
    _dataChangedFlag = false;
    _entryInSave = false;
    xfcAccountEntry->setGenerateRecord(_generateAccount);
    // A failed entry marks the save as not valid, which also keeps createSecondAccEntry from
    // running.
    if (_generateAccount && !appendAccountEntry())
        _validationStatus = false;
}

// Gives the code first and the name second, or an empty list without a key. Callers read it with
// value(), which yields an empty string where an index would fail.
QStringList FormItemMovement::accountOf(const QString& form, const QString& key) const
{
    if (key.isEmpty())
        return QStringList();
    return _stock->ask(form, QStringLiteral("Account"), key).toStringList();
}

QStringList FormItemMovement::transitAccount()
{
    // The purchases' configuration answers [code, name], once it has read
    // its record.
    if (!component(purchasesConfigForm))
        return QStringList();
    return processRequest(purchasesConfigForm, QStringLiteral("TransitAccount"), QVariant()).toStringList();
}

// Goes through the form's own request so that the currency is chosen by type in one place. A
// conversion that could not be made comes back empty, and entryMakings reports it.
QString FormItemMovement::inAccountingCurrency(const QString& amount)
{
    return processRequestExec(QStringLiteral("ConvertInvToAccCurrency"), amount).toString();
}

// Reads the cost centre and account of both warehouses into fields that entryMakings and
// createSecondAccEntry compare. It has to succeed before either of them runs.
bool FormItemMovement::readWarehouseSides()
{
    if (NKComponentBase* warehouses = component(warehouseForm)) {
        warehouses->activateInit();
        if (!waitComponentInit(warehouses))
            return false;
    }
    _sourceCostCenter = costCenter(xftSourceWarehouse);
    _targetCostCenter = costCenter(xftTargetWarehouse);
    _sourceAccount = accountOf(warehouseForm, NKStockDocument::warehouseKey(xftSourceWarehouse)).value(0);
    _targetAccount = accountOf(warehouseForm, NKStockDocument::warehouseKey(xftTargetWarehouse)).value(0);
    return true;
}

// Gathers the head, lines and labels of the entry. False means something is missing and has been
// logged; true with none set means that no entry is needed, and the makings are then left
// unfilled.
bool FormItemMovement::entryMakings(EntryMakings* makings, bool* none)
{
    const QString type = currentType();
    const bool expenses = type == transfer && _stock->ask(expenseForm, QStringLiteral("RowCount")).toInt() > 0;
    // Goods that stay on one account and cost centre change no balance.
    *none = type == transfer && !expenses && _sourceAccount == _targetAccount
        && _sourceCostCenter == _targetCostCenter;
    // Two warehouses on account 1130 and cost centre 5 need no entry for a transfer without
    // expenses. If the second one is on cost centre 6, an entry is still made.
    if (*none)
        return true;
    const QStringList warehouseAccount = accountOf(
        warehouseForm, NKStockDocument::warehouseKey(type == ingress ? xftTargetWarehouse : xftSourceWarehouse));
    // The warehouse account is the target's for an ingress and the source's otherwise. Against it
    // stands the target warehouse for a transfer, or the concept for an ingress or egress.
    const QStringList counterpart = type == transfer
        ? accountOf(warehouseForm, NKStockDocument::warehouseKey(xftTargetWarehouse))
        : accountOf(conceptForm, xfcTypeConcept->currentValue());
    if (warehouseAccount.value(0).isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                            "correspondiente."),
                         WarningMessage);
        return false;
    }
    if (counterpart.value(0).isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del concepto no fue creada, revise el registro correspondiente."),
                         WarningMessage);
        return false;
    }
    const QStringList transit = expenses ? transitAccount() : QStringList();
    // The transit account is needed for the expenses alone, so a transfer without them works where
    // none is configured.
    if (expenses && transit.value(0).isEmpty()) {
        emit addLogEntry(tr("La cuenta de tránsito de compras no está configurada, no es posible contabilizar "
                            "los gastos del traspaso."),
                         WarningMessage);
        return false;
    }
    const QString total = inAccountingCurrency(_stock->ask(lineForm, QStringLiteral("TotalCost")).toString());
    // Without expenses the cost is "0" and not empty, because an empty amount is read below as a
    // failed conversion.
    const QString expenseCost =
        expenses ? inAccountingCurrency(_stock->ask(lineForm, QStringLiteral("ExpCost")).toString()) : QStringLiteral("0");
    if (total.isEmpty() || expenseCost.isEmpty()) {
        emit addLogEntry(tr("No se pudo convertir el costo del movimiento a la moneda contable, revise el tipo de "
                            "cambio."),
                         WarningMessage);
        return false;
    }
    NKAccountEntryGenerator::Head& head = makings->head;
    head.documentNumber = QStringLiteral("INV--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    // The entry is of the movement's own type: ingress, egress or transfer.
    head.type = type.toInt();
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = tr("Generado automáticamente por el movimiento de mercadería número : %1\n%2")
                           .arg(xrfDocumentNumber->text(), xtfDescription->toPlainText());
    bool number = false;
    // An empty context, or one that is not a whole number, is passed on as 0.
    const int context = xftContext->currentValue().trimmed().toInt(&number, 10);
    head.context = number ? context : 0;
    // Every amount with the accounting decimals: with one fewer on the
    // outgoing side a transfer with expenses would not balance.
    const NKStockEntry::Accounts accounts{warehouseAccount.value(0), counterpart.value(0), transit.value(0)};
    makings->lines = NKStockEntry::lines(type == ingress ? NKStockEntry::Ingress : NKStockEntry::Outgoing, accounts,
                                         total, expenseCost, NKAccountingDecimals::of(*this));
    // Labels and lines belong together by index, since fillAccountEntry reads both with the same
    // number.
    makings->labels = QStringList{warehouseAccount.value(1), counterpart.value(1)};
    // With expenses there is one line more than these two labels. The transit account's comes
    // first, so its name goes to the front and the labels become transit, warehouse, counterpart.
    if (makings->lines.size() > makings->labels.size())
        makings->labels.prepend(transit.value(1));
    makings->transfer = type == transfer;
    return true;
}

// Builds the entry and lets it join the save. It returns true without an entry when there is no
// accounting or nothing to post; false stops the save.
bool FormItemMovement::appendAccountEntry()
{
    // An installation without accounting keeps its movements without entries.
    if (!component(NKAccountEntryGenerator::entryForm())) {
        // acceptFormPostCommit has just asked for a record to be generated, so this must be taken
        // back when no entry follows.
        xfcAccountEntry->setGenerateRecord(false);
        return true;
    }
    if (!readWarehouseSides())
        return false;
    EntryMakings makings;
    bool none = false;
    if (!entryMakings(&makings, &none))
        return false;
    if (none) {
        xfcAccountEntry->setGenerateRecord(false);
        return true;
    }
    // The entry is filled anew when what it is made of changed since the
    // last attempt, else taken as the user left it.
    QStringList basis{makings.head.documentNumber, makings.head.date.toString(Qt::ISODate),
                      QString::number(makings.head.type), makings.head.exchangeRate, makings.head.description,
                      QString::number(makings.head.context)};
    for (const NKAccountEntryGenerator::Line& line : qAsConst(makings.lines))
        basis << line.account << line.debit << line.credit;
    // The separator is a control character, not one users type, and it keeps the parts apart: "1"
    // and "23" do not give the same text as "12" and "3".
    const QString joined = basis.join(QChar(0x1f));
    const bool changed = joined != _entryBasis;
    // Stored before the attempt and whatever its result. If the user has to complete the entry and
    // saves again with the same values, the basis is unchanged and that work is kept.
    _entryBasis = joined;
    if (!_accountEntry.append(changed, [this, &makings](NKAccountEntryGenerator& entry) {
            return fillAccountEntry(entry, makings);
        }))
        return false;
    xfcAccountEntry->setGenerateRecord(true);
    // Set only when the entry has been accepted; createSecondAccEntry does nothing without it.
    _entryInSave = true;
    return true;
}

bool FormItemMovement::fillAccountEntry(NKAccountEntryGenerator& entry, const EntryMakings& makings)
{
    if (_objectModel->rowCount() < 1 || !entry.begin(_accountEntry.shares()))
        return false;
    entry.setHead(makings.head);
    // Each line goes on top of the others, the counterpart first. While a
    // transfer's target side is written, "Origin" and "Destiny" answer for
    // that side.
    for (int line = makings.lines.size() - 1; line >= 0; --line) {
        // Lines for transit, source and target are written as 2, 1, 0. The target's line, number
        // 2, is the last in the list, so the flag is false for it and true again for the other
        // two. Without a transfer it stays true throughout.
        _sourceSideEntry = !(makings.transfer && line == makings.lines.size() - 1);
        entry.addLine(makings.lines.at(line), makings.labels.value(line));
        entry.selectLine(makings.lines.at(line).account);
    }
    // createSecondAccEntry refuses to run while this is false, so it must be true when the filling
    // ends.
    _sourceSideEntry = true;
    return true;
}

// Adds a second entry for a transfer between two warehouses that share one account but have
// different cost centres, say account 1130 with centres 5 and 6. Transfers between different
// accounts are fully covered by the first entry.
void FormItemMovement::createSecondAccEntry()
{
    const QStringList source = accountOf(warehouseForm, NKStockDocument::warehouseKey(xftSourceWarehouse));
    const QStringList target = accountOf(warehouseForm, NKStockDocument::warehouseKey(xftTargetWarehouse));
    // Only after the movement's own entry joined a save still going.
    if (!_entryInSave || !_validationStatus || currentType() != transfer || !_sourceSideEntry
        || _sourceCostCenter == _targetCostCenter || source.value(0) != target.value(0))
        return;
    // From here the cost centres are answered for the target. The flag stays false, so a second
    // call within the same save adds nothing; acceptFormPostCommit sets it back.
    _sourceSideEntry = false;
    if (target.value(0).isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                            "correspondiente."),
                         WarningMessage);
        return;
    }
    // The entry forms no longer hold the movement's entry as it joined the
    // save: a later attempt fills it anew.
    _accountEntry.forget();
    // Cleared together with the remembered entry, so that the next comparison in
    // appendAccountEntry finds a change.
    _entryBasis.clear();
    if (NKTransferSecondEntry::append(*this, target))
        return;
    emit addLogEntry(tr("No se pudo generar 2do asiento en el traspaso, probablemente la cuenta de almacén destino "
                        "contiene centros de costo que no se distribuyen automáticamente."),
                     WarningMessage);
    // The movement must not be kept with half of its entries, so the save counts as failed.
    _validationStatus = false;
}

void FormItemMovement::acceptFormPost()
{
    // Ends the time in which a second entry may join.
    _entryInSave = false;
    // The stock document shares this flag, so a finished save sets it back and the next movement
    // gets its entry again.
    _generateAccount = true;
    _dataChangedFlag = false;
}

bool FormItemMovement::closeCondition()
{
    // The record is looked at only if the flag asks for it; otherwise the form closes at once.
    return !_verifyOnClose || recordVerified();
}
