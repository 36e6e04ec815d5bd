/*
 * Enters and annuls the acquisition, removal or transfer of a fixed asset. applyKind arranges the
 * fields for the chosen kind, and the records looked up for an asset or an item come back through
 * setForeignKey to takeAsset or takeItem, which fill the rest. On saving, acceptFormPostCommit
 * copies the fields into a Movement and hands it to _postings, with _changePending telling whether
 * generated documents must be made anew. An annulment is first checked by enableDisableValidation,
 * and enableDisablePreCommitBlocks then supplies the changes that undo the movement in the
 * register and in stock.
 */
#include "FormFixedAssetMovement.h"

#include "NKCategoryLevels.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKValidatorCreator.h"
#include "NKWholeRecordLookup.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>
#include <QStackedWidget>

namespace {

const QString assetForm = QStringLiteral("FormFixedAsset");
const QString itemForm = QStringLiteral("FormItem");
const QString categoryForm = QStringLiteral("FormFixedAssetCategory");
const QString classificationForm = QStringLiteral("FormFixedAssetClassification");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString fixedAssetsConfigForm = QStringLiteral("FormFixedAssetsConfig");
const QString duplicateQuery = QStringLiteral("SELFixedAsset");
const QString laterMovementsQuery = QStringLiteral("SELFixedAssetMovements");
const QString itemStockQuery = QStringLiteral("SELItem");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString placeholder = QStringLiteral("Dummy");
const QString defaultWarranty = QStringLiteral("30");
const QString zero = QStringLiteral("0");
// Thirty seconds: the longest an annulment waits for the generated stock movement to arrive.
constexpr int arrivalTimeoutMs = 30000;
// The movement's column that names the form that generated it.
constexpr int originFormColumn = 12;
// The movement's column of its value, which takes the item's unit cost.
constexpr int valueColumn = 8;

// Empty fields are kept by the split, so each value stays at its column's position.
QStringList rowValues(const QString& row)
{
    return row.split(QLatin1Char('|'));
}

} // namespace

QString FormFixedAssetMovement::acquisition()
{
    return QStringLiteral("1");
}

QString FormFixedAssetMovement::removal()
{
    return QStringLiteral("2");
}

QString FormFixedAssetMovement::transfer()
{
    return QStringLiteral("3");
}

FormFixedAssetMovement::FormFixedAssetMovement()
    : _queries(*this)
    , _postings(*this)
{
}

FormFixedAssetMovement::~FormFixedAssetMovement() = default;

int FormFixedAssetMovement::componentType()
{
    return Transaction;
}

QIcon FormFixedAssetMovement::icon()
{
    return QIcon();
}

QString FormFixedAssetMovement::title()
{
    return tr("Movimiento de Activo Fijo");
}

QString FormFixedAssetMovement::componentName()
{
    return QStringLiteral("FormFixedAssetMovement");
}

QString FormFixedAssetMovement::dbTable()
{
    return QStringLiteral("fasFixedAssetMovement");
}

void FormFixedAssetMovement::uiSetup()
{
    setupUi(this);
}

// On after each activation, until a SetAutomaticBrowse request changes it.
bool FormFixedAssetMovement::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormFixedAssetMovement::editCondition()
{
    // A saved movement is annulled, never changed.
    return false;
}

// The kind is the combo's stored value, "1", "2" or "3", not its visible text; compare it with
// acquisition(), removal() and transfer().
QString FormFixedAssetMovement::kind() const
{
    return xfcType->currentValue();
}

// ---- Set-up -------------------------------------------------------------------------------

void FormFixedAssetMovement::activateInit()
{
    // Set before the base class activates the form, so that an earlier request to switch it off no
    // longer counts.
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

void FormFixedAssetMovement::createUIPost()
{
    // Hidden, but part of the work: the previous branch and employee are what an annulled transfer
    // goes back to, and the third takes the depreciation converted when an acquisition is saved.
    xrfPreviousBranch->hide();
    xrfPreviousPerson->hide();
    xrfAccDepUpdated->hide();
    _firstAdd = true;
    _generateEntry = true;
    // Without the rates form there is no sub-form, so each use of it tests the pointer first.
    if (NKComponentBase* rates = component(ratesForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The rates are shown, not changed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    connectType(true);

    struct Check {
        DKRegularField* field;
        const char* type;
        const char* modifier;
        QString pattern;
        bool mayBeEmpty;
    };
    // The last column tells whether the field may stay empty: the name, the warranty and the
    // amounts may not. The name also has a pattern that admits letters, digits, spaces and a few
    // signs.
    const QList<Check> checks{
        {xrfFactoryKey, "VARCHAR", "50", QString(), true},
        {xrfName, "VARCHAR", "100", QStringLiteral("^[a-zA-Z0-9áéíóúÑñ\\s_.@\\/]+$"), false},
        {xrfWarranty, "MEDIUMINT", "UNSIGNED", QString(), false},
        {xrfAlternativeKey, "VARCHAR", "100", QString(), true},
        {xrfBarcode, "VARCHAR", "50", QString(), true},
        {xrfAccDep, "DECIMAL", "", QString(), false},
        {xrfAccDepUpdated, "DECIMAL", "", QString(), false},
        {xrfOriginalValue, "DECIMAL", "", QString(), false}};
    for (const Check& check : checks) {
        check.field->setValidator(NKValidatorCreator::createValidator(
            check.field, QLatin1String(check.type), QLatin1String(check.modifier), check.pattern));
        check.field->setNull(check.mayBeEmpty);
    }
    xpkFixedAsset->setValidator(NKValidatorCreator::createValidator(xpkFixedAsset, QStringLiteral("BIGINT"),
                                                                    QStringLiteral("UNSIGNED"), QString()));
    for (DKForeignTextField* level : {xtfFamily, xtfSubFamily, xtfGroup, xtfSubGroup}) {
        level->setCustomValidator(NKValidatorCreator::createValidator(level, QStringLiteral("BIGINT"),
                                                                      QStringLiteral("UNSIGNED"), QString()));
        // Only the family is compulsory, since it selects the category's accounts.
        // fillPlaceholders lifts this for the kinds that do not type an asset in.
        level->setNull(level != xtfFamily);
    }
    // The order of the fields is the order of the keys: index 0 is read as the family by the
    // accounting entry, and the Current... requests count on the same order.
    _levels = new NKCategoryLevels({xtfFamily, xtfSubFamily, xtfGroup, xtfSubGroup}, this);
    connect(_levels, &NKCategoryLevels::edited, this, &FormFixedAssetMovement::dataChanged);
    connect(xfcBrand, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormFixedAssetMovement::brandChanged);
    // These fields go into the generated documents, so an edit in them makes the next Accept
    // generate the documents anew.
    connect(xrfValue, &QLineEdit::textChanged, this, &FormFixedAssetMovement::dataChanged);
    connect(xrfDocumentNumber, &QLineEdit::textChanged, this, &FormFixedAssetMovement::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormFixedAssetMovement::dataChanged);
}

void FormFixedAssetMovement::connectDate(bool connected)
{
    // Disconnecting first keeps a single connection however many times this is called; two would
    // ask for the rate twice on each change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormFixedAssetMovement::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormFixedAssetMovement::getExchangeRate);
}

void FormFixedAssetMovement::connectType(bool connected)
{
    // Same pattern as connectDate: repeated calls leave at most one connection.
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &FormFixedAssetMovement::typeChanged);
    if (connected)
        connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FormFixedAssetMovement::typeChanged);
}

// Does nothing when the rates sub-form could not be created.
void FormFixedAssetMovement::askRate(const QString& request, const QVariant& argument)
{
    if (_rateSubForm)
        _rateSubForm->processRequestExec(request, argument);
}

void FormFixedAssetMovement::addSetupConf()
{
    // Neither handler may run while the sub-form is being set up; the rate is asked for explicitly
    // further down, and applyKind is called at the end.
    connectDate(false);
    connectType(false);
    if (_rateSubForm)
        _rateSubForm->addSetup();
    connectDate(true);
    connectType(true);
    _changePending = true;
    // A new movement starts with the last rate for today; a change of date asks again through
    // getExchangeRate.
    askRate(QStringLiteral("GetLastExchangeRate"), QDate::currentDate().toString(dateFormat));
    if (_firstAdd) {
        // The category filters read the classification's paths.
        if (NKComponentBase* classification = component(classificationForm)) {
            // Needed only for the first new record, as _firstAdd is cleared below. Later records
            // find the classification already browsed.
            classification->activateInit();
            classification->processRequestExec(QStringLiteral("Browse"), QVariant());
        }
        if (NKComponentBase* categories = component(categoryForm))
            categories->activateInit();
        _firstAdd = false;
        xrfWarranty->setText(defaultWarranty);
    }
    xtfDescription->setPlainText(QString());
    xtfDescription->setProperty("TxtValue", QString());
    xbfGenerateAccountEntry->setChecked(true);
    xbfGenerateAccountEntry->show();
    // The stock, branch and employee of the previous record must not slip into this one: the
    // postings and the transfer read them from these members, not from visible fields.
    _itemStock = {};
    _assetBranch.clear();
    _assetPerson.clear();
    // Comes after the resets above, because it sets the fields and the entry's check box according
    // to the kind.
    applyKind();
    xbfPrintAccountEntry->hide();
}

void FormFixedAssetMovement::editSetup(const QVariant& values, const QVariant& displayValues,
                                       const QList<int>& modifiers)
{
    // The stored date brings no new rate: the record keeps its own.
    connectDate(false);
    // The date signal stays disconnected until the next addSetupConf, so showing stored records
    // cannot replace their rates.
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormFixedAssetMovement::editSetupConf()
{
    connectType(false);
    if (_rateSubForm)
        _rateSubForm->addSetup();
    // Browses the rate the record was saved with, by its own key, instead of the last one for a
    // date.
    askRate(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    connectType(true);
    NKLedgerRecord::showGeneratingForm(*this, xfcParentComponent, originFormColumn);
    // What a saved movement posted must keep matching its fields, so they are shown but cannot be
    // changed.
    for (QWidget* field : QList<QWidget*>{xrfValue, xfcType, xrfDocumentNumber, xdfDate, xftFixedAsset, xftBranch,
                                          xftPerson, xftItem})
        field->setEnabled(false);
    gbxFixedAsset->hide();
    xbfGenerateAccountEntry->hide();
    xbfPrintAccountEntry->show();
    fillPlaceholders();
    // Comes last, because filling the fields above may have marked the movement as changed.
    _changePending = false;
}

// ---- Kinds --------------------------------------------------------------------------------

void FormFixedAssetMovement::typeChanged(int index)
{
    Q_UNUSED(index)
    applyKind();
}

void FormFixedAssetMovement::fillPlaceholders()
{
    // Removals and transfers hide the group of the new asset, yet its compulsory fields still
    // exist. They get neutral contents and the family becomes optional, so that the hidden group
    // does not stand empty. applyKind clears all this again for an acquisition.
    for (DKRegularField* field : {xrfFactoryKey, xrfName, xrfAlternativeKey, xrfBarcode})
        field->setText(placeholder);
    xpkFixedAsset->setText(placeholder);
    xrfWarranty->setText(defaultWarranty);
    xtfFamily->setNull(true);
    for (DKForeignTextField* level : _levels->fields())
        level->setCurrentValue(QString());
    for (DKRegularField* amount : {xrfAccDep, xrfAccDepUpdated, xrfOriginalValue})
        amount->setText(zero);
}

// An asset is either typed in or looked up. Typing it in shows its group, opens the value and
// leaves the look-up disabled and optional; otherwise the look-up is compulsory and the value is
// fixed.
void FormFixedAssetMovement::showAssetGroup(bool typedIn)
{
    gbxFixedAsset->setVisible(typedIn);
    xrfValue->setEnabled(typedIn);
    xftFixedAsset->setEnabled(!typedIn);
    xftFixedAsset->setNull(typedIn);
}

void FormFixedAssetMovement::applyKind()
{
    _changePending = true;
    const QString current = kind();
    // With no known kind selected the fields stay as they are, though the movement already counts
    // as changed.
    if (current != acquisition() && current != removal() && current != transfer())
        return;
    for (QWidget* field : QList<QWidget*>{xfcType, xrfDocumentNumber, xdfDate})
        field->setEnabled(true);
    const bool adding = _currentAction == Adding;
    if (current == acquisition()) {
        showAssetGroup(true);
        // A new asset has no stored key yet. Left filled, this field would tie the acquisition to
        // an asset that was looked up for another kind.
        xftFixedAsset->setCurrentValue(QString());
        xftBranch->setEnabled(true);
        xftPerson->setEnabled(true);
        for (DKRegularField* field : {xrfFactoryKey, xrfName, xrfAlternativeKey, xrfBarcode})
            field->clear();
        xpkFixedAsset->clear();
        // No brand nor model until the user or the item names them: the
        // first of each list would be saved in their place.
        xfcBrand->setCurrentIndex(-1);
        xfcBrandModel->setCurrentIndex(-1);
        xrfWarranty->setText(defaultWarranty);
        xtfFamily->setNull(false);
        for (DKForeignTextField* level : _levels->fields())
            level->setCurrentValue(QString());
        _levels->forget();
        for (DKRegularField* amount : {xrfAccDep, xrfAccDepUpdated, xrfOriginalValue})
            amount->setText(zero);
        // The item can be chosen only while adding; a stored movement keeps the one it has.
        xftItem->setEnabled(adding);
        if (adding)
            xftItem->setCurrentValue(QString());
        xbfGenerateAccountEntry->setChecked(true);
    } else {
        showAssetGroup(false);
        // Also empties the category levels. takeAsset fills the family afterwards from the asset
        // that is looked up.
        fillPlaceholders();
        // A transfer takes the asset's new branch and employee.
        xftBranch->setEnabled(current == transfer());
        xftPerson->setEnabled(current == transfer());
        // Only an acquisition takes an item out of stock. A leftover key would make the save
        // generate an egress for a removal or a transfer.
        if (adding)
            xftItem->setCurrentValue(QString());
        xftItem->setEnabled(false);
        // A removal posts an entry and a transfer does not. The box is hidden for both, so the
        // user can decline the entry only in an acquisition.
        xbfGenerateAccountEntry->setChecked(current == removal());
    }
    xbfGenerateAccountEntry->setVisible(current == acquisition());
    // The fields were changed by code, so the mapper is told to carry them into the model now.
    if (_widgetMapper)
        _widgetMapper->submit();
}

// ---- Look-ups -----------------------------------------------------------------------------

void FormFixedAssetMovement::brandChanged()
{
    // Changes of index while the form is still being built must not send requests.
    if (!initPartComplete())
        return;
    processRequest(QStringLiteral("FormBrandModel"), QStringLiteral("BrowsePerBrand"), xfcBrand->currentValue());
}

// Marks the generated egress and entry as out of date; acceptFormPostCommit reads the mark and
// clears it.
void FormFixedAssetMovement::dataChanged()
{
    _changePending = true;
}

void FormFixedAssetMovement::getExchangeRate(QDate date)
{
    // The entry and the egress carry both date and rate, so a new date also makes them out of
    // date.
    _changePending = true;
    askRate(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}

void FormFixedAssetMovement::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filters are set before the base class goes on to the panel. A non-empty filter means the
    // field is a category level and must be handled first; the other fields are told apart by
    // pointer.
    const QVariantList levelFilter = _levels->searchFilter(foreignText);
    if (!levelFilter.isEmpty())
        askComponent(categoryForm, QStringLiteral("SetFilterLevel"), levelFilter);
    else if (foreignText == xftPerson)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"));
    else if (foreignText == xftBranch)
        askComponent(QStringLiteral("FormCompanyBranch"), QStringLiteral("SetToOwner"));
    else if (foreignText == xftItem)
        askComponent(itemForm, QStringLiteral("SetProductFilter"));
    NKComponentBase::preShowSearchPanel(foreignText);
}

// The asset and the item are looked up whole: their records fill the movement.
void FormFixedAssetMovement::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                             DKForeignComponent* foreignComp)
{
    // The field is known only as the signal's sender. A call that does not come from one of the
    // two fields, or from no signal at all, goes to the base class.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (!field || (field != xftFixedAsset && field != xftItem)) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    if (sendToServer)
        NKWholeRecordLookup::send(*this, *field, key);
}

void FormFixedAssetMovement::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                           const QString& key, const QString& role, const QString& rowModifiers)
{
    _changePending = true;
    // Status "1" means found. The first modifier of the row is its enabled flag, and only an
    // explicit "0" counts as disabled; a row without modifiers passes.
    const bool found = status == QLatin1String("1");
    const bool enabled = rowModifiers.split(QLatin1Char(',')).value(0) != zero;
    // A removal leaves its asset disabled, so a form that is editing must accept disabled assets,
    // or stored removals would show theirs as not found. Otherwise the asset has to be enabled.
    if (senderWidget == xftFixedAsset->objectName())
        takeAsset(rowValues(row), found && (_currentAction == Editing || enabled));
    else if (senderWidget == xftItem->objectName())
        takeItem(rowValues(row), found && (_currentAction == Adding || enabled));
    else
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

void FormFixedAssetMovement::takeAsset(const QStringList& row, bool accepted)
{
    // Forgetting the branch and employee keeps a transfer from recording those of the asset looked
    // up before.
    if (!accepted) {
        xftFixedAsset->setStatus(DKForeignTextField::Invalid);
        xftFixedAsset->setLabel(DKForeignTextField::notFoundText());
        _assetBranch.clear();
        _assetPerson.clear();
        return;
    }
    NKComponentBase* assets = component(assetForm);
    // The column comes from the register's own header when it knows the field; the fixed position
    // serves when the register is not loaded or answers a negative column.
    const auto value = [assets, &row](const char* field, int position) {
        const int column = assets ? assets->headerFieldsMap(QLatin1String(field)) : -1;
        return row.value(column >= 0 ? column : position);
    };
    // Kept apart from the visible fields, which a transfer overwrites with the new branch and
    // employee. acceptFormPreCommit stores these as the previous ones.
    _assetBranch = value("codCompanyBranch", 16);
    _assetPerson = value("codEmployeeResponsible", 7);
    xftFixedAsset->setLabel(value("fldName", 1));
    xftFixedAsset->setStatus(DKForeignTextField::Valid);
    // A stored movement shows what it recorded, not where the asset is now.
    if (_currentAction != Adding)
        return;
    // The hidden family is what finds the category's accounts for the entry of a removal, so it
    // must be filled here.
    xtfFamily->setCurrentValue(value("codFamily", 2));
    xrfValue->setText(value("fldValue", 18));
    // A removal or a transfer starts from where the asset is.
    for (DKForeignTextField* field : {xftPerson, xftBranch}) {
        field->setCurrentValue(field == xftPerson ? _assetPerson : _assetBranch);
        field->prepareForeignValidation();
    }
    if (_widgetMapper)
        _widgetMapper->submit();
}

void FormFixedAssetMovement::takeItem(const QStringList& row, bool accepted)
{
    // The earlier contents of the asset's fields stay; only the item is marked as not found.
    if (row.isEmpty() || !accepted) {
        xftItem->setStatus(DKForeignTextField::Invalid);
        xftItem->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    // Provisional: the item becomes invalid again below if no usable stock is found for it.
    xftItem->setStatus(DKForeignTextField::Valid);
    NKComponentBase* items = component(itemForm);
    // Same rule as in takeAsset: the header's column first, the fixed position as a fallback.
    const auto value = [items, &row](const char* field, int position) {
        const int column = items ? items->headerFieldsMap(QLatin1String(field)) : -1;
        return row.value(column >= 0 ? column : position);
    };
    // The item's code becomes the asset's code.
    const QString code = value("pkyItem", 0);
    xpkFixedAsset->setText(code);
    xrfName->setText(value("fldName", 1));
    // Set before the model, because a change of brand makes brandChanged ask for the models of
    // that brand.
    xfcBrand->setCurrentValue(value("codBrand", 10));
    xrfFactoryKey->setText(value("fldFactoryKey", 12));
    xrfAlternativeKey->setText(value("fldAlternativeKey", 13));
    xrfBarcode->setText(value("fldBarcode", 14));
    xfcBrandModel->setCurrentValue(value("codBrandModel", 24));
    xftItem->setLabel(value("fldName", 1));
    if (_widgetMapper)
        _widgetMapper->submit();
    if (!readItemStock())
        xftItem->setStatus(DKForeignTextField::Invalid);
}

bool FormFixedAssetMovement::readItemStock()
{
    // Starts from an empty stock with a cost of "0", so a failed query cannot leave the warehouse
    // or account of the item chosen before.
    _itemStock = {};
    _itemStock.unitCost = zero;
    const QString item = xftItem->currentValue().simplified();
    // Only enabled and authorized stock with at least one unit counts, since an acquisition takes
    // one whole unit. The cost is divided by the quantity: 5000 for 10 units gives an asset of
    // 500. The joins bring the warehouse's account and its name, which become the counter account
    // of the entry.
    const NKQueryAnswers::Answer answer = _queries.ask(
        itemStockQuery,
        QStringList{QStringLiteral("T0.codWarehouse"), QStringLiteral("T0.fldCost / T0.fldQuantity"),
                    QStringLiteral("T0.fldDate"), QStringLiteral("T1.codAccount"), QStringLiteral("T2.fldName")}
            .join(QLatin1Char(',')),
        QStringLiteral("invItemMovementConsolidated AS T0, invWarehouse AS T1, actAccount AS T2"),
        QStringLiteral("T0.codItem = %1 AND T0.fldQuantity >= 1 AND T0.codWarehouse = T1.pkyWarehouse AND "
                       "T1.codAccount = T2.pkyAccount AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(item)));
    // A failed query and an empty answer both refuse the item, but with different messages: a
    // fault in the first case, a warning about stock in the second.
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query FixedAssetMovement::SELItem"), FaultMessage);
        return false;
    }
    if (answer.rows.isEmpty()) {
        emit addLogEntry(tr("El item seleccionado no se encuentra en ningún almacén"), WarningMessage);
        return false;
    }
    // Several stock records: the first one answered gives the asset's cost.
    const QStringList values = rowValues(answer.rows.first());
    _itemStock.warehouse = values.value(0);
    // An empty quotient is taken as "0", which makes the method return false at the end.
    _itemStock.unitCost = values.value(1).trimmed().isEmpty() ? zero : values.value(1).trimmed();
    // The first ten characters are the year, month and day; a time after them would keep the text
    // from matching the format.
    _itemStock.date = QDate::fromString(values.value(2).left(10), dateFormat);
    _itemStock.account = values.value(3);
    _itemStock.accountName = values.value(4);
    if (_itemStock.date.isValid())
        xdfIncomingDate->setDate(_itemStock.date);
    // The unit cost is both the original value of the asset and the value the movement posts.
    xrfOriginalValue->setText(_itemStock.unitCost);
    xrfValue->setText(_itemStock.unitCost);
    // takeItem submits the mapper before it reads the stock, so the cost is written straight into
    // the model as well; otherwise the model would keep the earlier value.
    if (QStandardItem* cell = _objectModel ? _objectModel->item(0, valueColumn) : nullptr)
        cell->setData(_itemStock.unitCost, Qt::DisplayRole);
    // Stock without a cost cannot give the asset a value, so takeItem marks the item invalid.
    return _itemStock.unitCost != zero;
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormFixedAssetMovement::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyFixedAssetMovement");
    if (request == QLatin1String("FLDDocumentNumber"))
        return QStringLiteral("fldDocumentNumber");
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    // The requests in this chain that only set something run on to the end and answer with an
    // invalid QVariant.
    if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("SetDataChanged"))
        _changePending = true;
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("CurrentMovementType"))
        return kind();
    else if (request == QLatin1String("GenerateAccount"))
        _generateEntry = argument.toBool();
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("DateValidation"))
        return noLaterMovement(argument.toString().simplified());
    else if (request == QLatin1String("MovValidation"))
        return neitherDepreciatedNorRevalued(argument.toString().simplified());
    // Listed in the order of the level keys: "CurrentGroup" is index 2 and answers the third key.
    // Any other request gives -1 and falls through.
    const QStringList currentLevels{QStringLiteral("CurrentFamily"), QStringLiteral("CurrentSubFamily"),
                                    QStringLiteral("CurrentGroup"), QStringLiteral("CurrentSubGroup")};
    const int level = currentLevels.indexOf(request);
    // The levels exist only after createUIPost, so an earlier request gets no key.
    if (level >= 0 && _levels)
        return _levels->keys().value(level);
    return QVariant();
}

void FormFixedAssetMovement::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The answers to the queries that the checks and readItemStock send arrive here and are handed
    // to _queries, which returns them from ask. The request's name is not needed for that.
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}

// ---- Checks -------------------------------------------------------------------------------

bool FormFixedAssetMovement::validateForm(QWidget** focusWidget)
{
    // The rate may still be on its way after a change of date. Waiting keeps the base class from
    // judging a field that has not been answered yet.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormFixedAssetMovement::monthIsOpen()
{
    // Without the fiscal months the date counts as not authorized.
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed);
}

bool FormFixedAssetMovement::assetKeyIsSafe(const QString& key)
{
    // The key goes into the query bare.
    if (NKSaveValue::isWholeNumber(key))
        return true;
    emit addLogEntry(tr("El código del activo fijo '%1' no es válido").arg(key), WarningMessage);
    return false;
}

bool FormFixedAssetMovement::noLaterMovement(const QString& asset)
{
    // An acquisition has no asset key in this field yet, so there is nothing that could come
    // later.
    if (asset.isEmpty())
        return true;
    if (!assetKeyIsSafe(asset))
        return false;
    // The comparison is strict: another movement on the same day does not stand in the way.
    // Grouping by asset means that an asset without later movements gives no row at all.
    const NKQueryAnswers::Answer answer = _queries.ask(
        laterMovementsQuery, QStringLiteral("codFixedAsset,COUNT(*)"), dbTable(),
        QStringLiteral("codFixedAsset = %1 AND fldDate > '%2' AND sysEnabled = 1 AND sysAuthorized = 1")
            .arg(asset, xdfDate->date().toString(dateFormat)),
        QStringLiteral("codFixedAsset"));
    // A check that could not be made counts as failed, so the movement is neither saved nor
    // annulled on a guess.
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query FixedAssetMovement::SELFixedAssetMovements"), FaultMessage);
        return false;
    }
    const QStringList first = rowValues(answer.rows.value(0));
    // No row and a count of zero both mean that nothing later exists.
    if (answer.rows.isEmpty() || first.value(1).toLongLong() <= 0)
        return true;
    emit addLogEntry(tr("Ya existen movimientos del activo fijo con código '%1' generados en fecha posterior, debe "
                        "anular primero dichos movimientos")
                         .arg(first.value(0)),
                     WarningMessage);
    return false;
}

bool FormFixedAssetMovement::neitherDepreciatedNorRevalued(const QString& asset)
{
    if (asset.isEmpty())
        return true;
    if (!assetKeyIsSafe(asset))
        return false;
    // One positive accumulated figure is enough to refuse. The query looks at enabled and
    // authorized assets only, and a removal takes both marks from its asset, so the removal of a
    // depreciated asset gives no row here and can still be annulled.
    const NKQueryAnswers::Answer answer = _queries.ask(
        laterMovementsQuery, QStringLiteral("pkyFixedAsset,1"), QStringLiteral("fasFixedAsset"),
        QStringLiteral("pkyFixedAsset = %1 AND ((fldAccumulatedRevaluationValue > 0) OR "
                       "(fldAccumulatedDepreciationValue > 0)) AND sysEnabled = 1 AND sysAuthorized = 1")
            .arg(asset));
    // As in noLaterMovement, a failed query refuses.
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query FixedAssetMovement::SELFixedAssetMovements"), FaultMessage);
        return false;
    }
    if (answer.rows.isEmpty())
        return true;
    emit addLogEntry(tr("Ya existen movimientos del activo fijo con código '%1' generados en fecha posterior, debe "
                        "anular primero dichos movimientos")
                         .arg(rowValues(answer.rows.first()).value(0)),
                     WarningMessage);
    return false;
}

// True means "do not save": an invalid key and a failed query return it too, each with its own
// message, and not only an asset that was found.
bool FormFixedAssetMovement::isDuplicateAsset()
{
    const QString key = xpkFixedAsset->text().simplified();
    if (!NKSaveValue::isWholeNumber(key)) {
        emit addLogEntry(tr("El código del activo fijo '%1' no es válido").arg(key), WarningMessage);
        return true;
    }
    // A code stays an annulled asset's: the server holds each code once.
    const NKQueryAnswers::Answer answer = _queries.ask(
        duplicateQuery, QStringLiteral("pkyFixedAsset,fldName,sysEnabled"), QStringLiteral("fasFixedAsset"),
        QStringLiteral("pkyFixedAsset = %1 OR (fldName = %2 AND sysEnabled = 1)")
            .arg(key, NKSqlLiteral::quoted(xrfName->text())));
    // Without an answer the code cannot be taken as free.
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query FixedAssetMovement::SELFixedAsset"), FaultMessage);
        return true;
    }
    if (answer.rows.isEmpty())
        return false;
    // Only the first row is reported, even when the code and the name belong to two different
    // assets.
    const QStringList first = rowValues(answer.rows.first());
    // An annulled asset appears only through its code, since the name is matched among enabled
    // assets alone. The user then learns that another code is needed, not another name.
    if (first.value(0) == key && first.value(2) == QLatin1String("0")) {
        emit addLogEntry(tr("El código '%1' es del activo fijo anulado '%2', y un código no se usa dos veces. Escriba "
                            "otro código y vuelva a aceptar.")
                             .arg(key, first.value(1)),
                         WarningMessage);
        return true;
    }
    emit addLogEntry(tr("Ya existe activo fijo con código '%1' o con nombre '%2' generado ")
                         .arg(first.value(0), first.value(1)),
                     WarningMessage);
    return true;
}

bool FormFixedAssetMovement::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // Only a new acquisition creates an asset; removals and transfers carry placeholders in the
    // code and name, which must not be checked.
    if (_currentAction == Adding && kind() == acquisition() && isDuplicateAsset())
        return false;
    return noLaterMovement(xftFixedAsset->currentValue().simplified());
}

// ---- Save ---------------------------------------------------------------------------------

FixedAssetMovementPostings::Movement FormFixedAssetMovement::currentMovement() const
{
    // A snapshot, so that the postings do not depend on the widgets. The revaluation value stays
    // empty here, because it needs a currency conversion that acceptFormPostCommit makes.
    FixedAssetMovementPostings::Movement movement;
    movement.kind = kind();
    movement.documentNumber = xrfDocumentNumber->text();
    movement.date = xdfDate->date();
    // Keys lose surrounding spaces because they are later checked as whole numbers and joined
    // without quotes.
    movement.exchangeRate = xftExchangeRate->currentValue().simplified();
    // An empty or non-numeric context becomes 0.
    movement.context = xftContext->currentValue().toInt();
    movement.description = xtfDescription->toPlainText();
    movement.value = xrfValue->text().simplified();
    movement.asset = xftFixedAsset->currentValue().simplified();
    movement.branch = xftBranch->currentValue().simplified();
    movement.person = xftPerson->currentValue().simplified();
    movement.item = xftItem->currentValue().simplified();
    movement.itemText = xftItem->labelText();
    movement.stock = _itemStock;
    FixedAssetMovementPostings::NewAsset& asset = movement.newAsset;
    asset.key = xpkFixedAsset->text().simplified();
    asset.name = xrfName->text();
    asset.levels = _levels->keys();
    asset.brand = xfcBrand->currentValue();
    asset.brandModel = xfcBrandModel->currentValue();
    asset.factoryKey = xrfFactoryKey->text();
    asset.alternativeKey = xrfAlternativeKey->text();
    asset.barcode = xrfBarcode->text();
    asset.warranty = xrfWarranty->text();
    asset.accumulatedDepreciation = xrfAccDep->text();
    asset.updatedAccumulatedDepreciation = xrfAccDepUpdated->text();
    asset.originalValue = xrfOriginalValue->text();
    asset.incomingDate = xdfIncomingDate->date();
    // One description serves both the movement and the new asset.
    asset.description = xtfDescription->toPlainText();
    return movement;
}

void FormFixedAssetMovement::acceptFormPreCommit()
{
    // Stores where the asset was before the transfer, in hidden fields of the movement's own
    // record. enableDisableValidation refuses to annul a transfer that lacks them.
    if (kind() == transfer()) {
        xrfPreviousBranch->setText(_assetBranch);
        xrfPreviousPerson->setText(_assetPerson);
        if (_widgetMapper)
            _widgetMapper->submit();
    }
}

void FormFixedAssetMovement::acceptFormPostCommit()
{
    // Only a new movement posts anything.
    if (_currentAction != Adding)
        return;
    FixedAssetMovementPostings::Movement movement = currentMovement();
    if (movement.kind == acquisition()) {
        // The asset's values restated in the revaluation currency.
        const QString accounting = processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
        const QString revaluation =
            processRequest(fixedAssetsConfigForm, QStringLiteral("RevaluationCurrency"), QVariant()).toString();
        // Gives an empty text when there is no rates sub-form, which the check below treats like a
        // failed conversion.
        const auto converted = [&](const QString& amount) {
            return _rateSubForm ? _rateSubForm
                                      ->processRequestExec(QStringLiteral("ConvertCurrency"),
                                                           QVariantList{accounting, revaluation, amount})
                                      .toString()
                                      .simplified()
                                : QString();
        };
        movement.newAsset.revaluationValue = converted(movement.value);
        movement.newAsset.updatedAccumulatedDepreciation = converted(movement.newAsset.accumulatedDepreciation);
        // Refuses the save before anything is generated or appended. _changePending is still as it
        // was, so the next Accept generates whatever was due.
        if (movement.newAsset.revaluationValue.isEmpty() || movement.newAsset.updatedAccumulatedDepreciation.isEmpty()) {
            emit addLogEntry(tr("No es posible convertir el valor del activo fijo a la moneda de actualización: "
                                "revise el tipo de cambio y la configuración de activos fijos"),
                             WarningMessage);
            _validationStatus = false;
            return;
        }
        xrfAccDepUpdated->setText(movement.newAsset.updatedAccumulatedDepreciation);
    }
    // Three conditions: no GenerateAccount request switched the entry off, the box is checked, and
    // the kind is not a transfer.
    const bool generateEntry = _generateEntry && xbfGenerateAccountEntry->isChecked() && movement.kind != transfer();
    // The two fields are told whether a generated record is expected, so this must agree with the
    // postings attempted below.
    xfcAccountEntry->setGenerateRecord(generateEntry);
    xfcItemMovement->setGenerateRecord(!movement.item.isEmpty());
    // What the user completed after a held save is taken as it stands,
    // unless the movement changed meanwhile.
    const bool regenerate = _changePending;
    // Cleared before the postings run, so that after a held save only a new edit sets it again.
    _changePending = false;
    // Without an item this step counts as done. Each later step runs only if the one before
    // succeeded, and the register's changes come last because they go straight into the
    // transaction.
    bool appended = movement.item.isEmpty() || _postings.appendStockEgress(regenerate, movement);
    if (appended && generateEntry)
        appended = _postings.appendEntry(regenerate, movement);
    if (appended)
        appended = _postings.appendAssetChanges(movement);
    // A held save keeps what the user completes in the generated forms
    // (the batches of the egress): the next Accept takes it as it stands,
    // and makes anew only what those forms no longer hold.
    if (!appended)
        _validationStatus = false;
    // A GenerateAccount request that switches the entry off holds until this line; afterwards
    // entries are generated again.
    _generateEntry = true;
}

// ---- Annulment ----------------------------------------------------------------------------

QString FormFixedAssetMovement::itemMovementKey() const
{
    // An empty key and "0" both mean that the movement took no item out of stock.
    const QString key = xfcItemMovement->currentValue().trimmed();
    return key == zero ? QString() : key;
}

bool FormFixedAssetMovement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled movement stays annulled.
    if (restore)
        return false;
    // The annulment changes the asset's record, so its form is closed beforehand.
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(assetForm);
    if (!monthIsOpen())
        return false;
    const QString origin = xfcParentComponent->currentValue().trimmed();
    // A movement generated by another form can be annulled only by way of that form, which passes
    // fromOtherComponent; annulled here alone, the two would no longer agree.
    if (!fromOtherComponent && !origin.isEmpty() && origin != zero) {
        emit addLogEntry(tr("El movimiento de empleado fue generado por otro componente. Debe realizar la operación "
                            "en el componente origen."),
                         WarningMessage);
        return false;
    }
    const QString asset = xftFixedAsset->currentValue().simplified();
    // The first check looks for later movements of the asset, the second for revaluation or
    // depreciation already accumulated on it. Either one stops the annulment.
    if (!noLaterMovement(asset) || !neitherDepreciatedNorRevalued(asset))
        return false;
    // Without both previous keys enableDisablePreCommitBlocks would leave the asset where the
    // transfer put it, while the transfer itself is annulled. Refusing here prevents that.
    if (kind() == transfer()
        && (!FixedAssetMovementPostings::isBareKey(xrfPreviousPerson->text().simplified(), false)
            || !FixedAssetMovementPostings::isBareKey(xrfPreviousBranch->text().simplified(), false))) {
        emit addLogEntry(tr("El traspaso no guardó la sucursal y el responsable anteriores del activo fijo: no es "
                            "posible anularlo"),
                         WarningMessage);
        return false;
    }
    // The last check concerns the generated egress, which has to arrive within the time limit; the
    // callback shows it in its own form. The key is empty when there was no item.
    return NKDocumentArrival::stockMovementMayBeAnnulled(
        *this, itemMovementKey(), [this] { showForeignComponent(xfcItemMovement); }, arrivalTimeoutMs,
        tr("No llegó el movimiento de mercadería del activo fijo: no es posible anularlo"));
}

QStringList FormFixedAssetMovement::enableDisablePreCommitBlocks(bool restore)
{
    // Matches enableDisableValidation, which refuses to restore a movement.
    if (restore)
        return {};
    NKComponentBase* register_ = requiredComponent(assetForm);
    const QString asset = xftFixedAsset->currentValue().simplified();
    QStringList blocks;
    // A register that is not loaded, or a key that is no whole number, adds no change to the
    // asset; the stock part below is still considered.
    if (register_ && NKSaveValue::isWholeNumber(asset)) {
        const QString keep = QStringLiteral("-1");
        const QString current = kind();
        if (current == acquisition()) {
            // The asset the acquisition created is disabled, not deleted, so its code stays taken,
            // as isDuplicateAsset expects.
            blocks << register_->changeModifiersXML(asset, {zero, keep, keep, keep, keep, keep}, false);
        } else if (current == removal()) {
            // Sets back to "1" the same two modifiers, first and third, that appendAssetChanges
            // set to "0" for the removal; "-1" leaves the others alone.
            blocks << register_->changeModifiersXML(asset, {QStringLiteral("1"), keep, QStringLiteral("1"), keep, keep, keep},
                                                    false);
        } else if (current == transfer()) {
            // The asset goes back to where the movement found it (the check
            // before the annulment refused keys that would not travel safely).
            const QString person = xrfPreviousPerson->text().simplified();
            const QString branch = xrfPreviousBranch->text().simplified();
            if (FixedAssetMovementPostings::isBareKey(person, false)
                && FixedAssetMovementPostings::isBareKey(branch, false))
                blocks << register_->editRecord({{asset, person, branch}},
                                                {QStringLiteral("pkyFixedAsset"), QStringLiteral("codEmployeeResponsible"),
                                                 QStringLiteral("codCompanyBranch")},
                                                QString(), false);
        }
    }
    // The egress is annulled along with the movement: its form supplies its own blocks, which join
    // the asset's in one list. Without a generated movement there is nothing to ask for.
    NKComponentBase* movement = itemMovementKey().isEmpty() ? nullptr : component(movementForm);
    if (movement)
        blocks << movement->enableDisablePreCommitBlocks(false);
    return blocks;
}
