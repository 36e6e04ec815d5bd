/*
 * Drives the item record window and answers what other forms ask about the loaded items. The
 * setups for a new and for a stored record both propose measure units, check the tax and show or
 * hide the vehicle parts, and the slots repeat that work as fields change. The category fields
 * form a chain in which a changed key clears the level below, while the brand's key decides which
 * models are asked for. Requests come by name into processRequestExec, and those about a stored
 * item find its row in _setModel before they read its columns.
 */
#include "FormItem.h"

#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKRowHiding.h"
#include "NKSearchPanel.h"
#include "NKUIntValidator.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const QString categoryForm = QStringLiteral("FormItemCategory");
const QString brandModelForm = QStringLiteral("FormBrandModel");
const QString measureUnitForm = QStringLiteral("FormMeasureUnit");

// These are compared as text with both xfcType and the type column. A vehicle also counts as a
// product in IsProduct and SetProductFilter, so a further type has to be added to each request
// that should accept it.
const QString productType = QStringLiteral("1");
const QString serviceType = QStringLiteral("2");
const QString vehicleType = QStringLiteral("4");

const QString weightUnit = QStringLiteral("101");
const QString volumeUnit = QStringLiteral("201");
const QString proposedWarranty = QStringLiteral("33");

// Highest values the validators accept, with 0 as the lowest: a warranty of 9999 fits and 10000
// does not.
constexpr quint64 mostWarrantyDays = 9999;
constexpr quint64 mostMinimumStock = 999999;
constexpr quint64 mostMaximumStock = 99999999;

// Request -> the item table's column it names.
const QList<QPair<QString, QString>> columnRequests = {
    {QStringLiteral("FLDKey"), QStringLiteral("pkyItem")},
    {QStringLiteral("FLDName"), QStringLiteral("fldName")},
    {QStringLiteral("FLDItemWeight"), QStringLiteral("fldPackagedItemWeight")},
    {QStringLiteral("FLDItemVolume"), QStringLiteral("fldPackagedItemVolume")},
    {QStringLiteral("FLDType"), QStringLiteral("codType")},
    {QStringLiteral("FLDBarcode"), QStringLiteral("fldBarcode")},
    {QStringLiteral("FLDMaximumStorageUnit"), QStringLiteral("codMaximumStorageUnit")},
    {QStringLiteral("FLDMinimumStorageUnit"), QStringLiteral("codMinimumStorageUnit")},
    {QStringLiteral("FLDStorageUnitCoefficient"), QStringLiteral("fldStorageUnitCoefficient")},
    {QStringLiteral("FLDInUse"), QStringLiteral("fldInUse")},
    {QStringLiteral("FLDFamily"), QStringLiteral("codFamily")},
    {QStringLiteral("FLDSubFamily"), QStringLiteral("codSubFamily")},
    {QStringLiteral("FLDGroup"), QStringLiteral("codGroup")},
    {QStringLiteral("FLDSubGroup"), QStringLiteral("codSubGroup")},
};

// A field that already carries an NKUIntValidator keeps that object and only gets the new range.
// With no validator, or one of another class, the cast gives null and a new one is set.
void setUIntRange(DKRegularField* field, quint64 highest)
{
    if (auto* validator = qobject_cast<NKUIntValidator*>(field->customValidator()))
        validator->setRange(0, highest);
    else
        field->setCustomValidator(new NKUIntValidator(0, highest, field));
}

} // namespace

int FormItem::componentType()
{
    return Register;
}

QIcon FormItem::icon()
{
    return QIcon();
}

QString FormItem::title()
{
    return tr("Item");
}

QString FormItem::componentName()
{
    return QStringLiteral("FormItem");
}

QString FormItem::dbTable()
{
    return QStringLiteral("invItem");
}

QString FormItem::alternativeKey() const
{
    return QStringLiteral("fldBarcode");
}

void FormItem::uiSetup()
{
    setupUi(this);
}

bool FormItem::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// ---- Life cycle --------------------------------------------------------------------

void FormItem::activateInit()
{
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

void FormItem::createUIPost()
{
    // Arms the warranty proposal, which addSetupConf uses up with the first new record.
    _firstAddPending = true;
    setUIntRange(xrfWarranty, mostWarrantyDays);
    setUIntRange(xrfMinimumStock, mostMinimumStock);
    setUIntRange(xrfMaximumStock, mostMaximumStock);
    connect(xrfTax, &QLineEdit::editingFinished, this, &FormItem::checkTax);
    setCategoryChainConnected(true);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItem::showExtraReg);
    connect(xfcBrand, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormItem::brandChanged);
    // Hidden but still in use: proposeMeasureUnits reads and writes its value.
    xfcVolumeMeasureUnit->hide();
}

// Called with false and then true around the filling of a stored item, so it has to work in both
// directions at any time. The unique connection keeps a repeated call with true from running the
// slot twice for one edit.
void FormItem::setCategoryChainConnected(bool connected)
{
    for (DKForeignTextField* level : {xtfFamily, xtfSubFamily, xtfGroup, xtfSubGroup}) {
        if (connected)
            connect(level, &DKForeignTextField::editingFinished, this, &FormItem::changeCategoryStatus,
                    Qt::UniqueConnection);
        else
            disconnect(level, &DKForeignTextField::editingFinished, this, &FormItem::changeCategoryStatus);
    }
}

void FormItem::proposeMeasureUnits(bool keepStored)
{
    // The unit form is started and waited for before the two boxes are given a key, so that its
    // initialisation is not still running at that point. Without that form the keys are set all
    // the same.
    if (NKComponentBase* units = requiredComponent(measureUnitForm)) {
        units->activateInit();
        waitComponentInit(units);
    }
    // A stored item keeps the units it has; only a missing one is proposed.
    if (!keepStored || xfcWeightMeasureUnit->currentValue().isEmpty())
        xfcWeightMeasureUnit->setCurrentValue(weightUnit);
    // Each unit is judged apart: a stored item with a weight unit but no volume unit keeps the
    // first and is proposed 201 for the second.
    if (!keepStored || xfcVolumeMeasureUnit->currentValue().isEmpty())
        xfcVolumeMeasureUnit->setCurrentValue(volumeUnit);
}

void FormItem::addSetupConf()
{
    // The first new record after the window is created gets 33 as its warranty; later ones are
    // left with what the field holds.
    if (_firstAddPending) {
        _firstAddPending = false;
        xrfWarranty->setText(proposedWarranty);
    }
    proposeMeasureUnits(false);
    // The proposals belong to the new record, whatever refills the fields.
    if (_widgetMapper)
        _widgetMapper->submit();
    // The tax of the record shown is checked, not the mark of an earlier one.
    checkTax();
    // Called directly because currentIndexChanged stays silent when the new record starts with the
    // type or brand already selected.
    showExtraReg();
    brandChanged();
    // From here on postFillForeignModel finds nothing to put back, so the model of an item edited
    // earlier does not reach the new record.
    _savedBrandModel.clear();
}

void FormItem::editSetup(const QVariant& values, const QVariant& displayValues,
                         const QList<int>& modifiers)
{
    // Filling in a stored item never clears one of its categories.
    setCategoryChainConnected(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    setCategoryChainConnected(true);
}

// Does the checks of addSetupConf but respects what the record holds. An invalid _currentIndex
// leaves _savedBrandModel empty, and a later arrival of the models then selects nothing.
void FormItem::editSetupConf()
{
    proposeMeasureUnits(true);
    // The model of the item being edited, kept across the reload of the
    // models that its brand brings.
    _savedBrandModel = _currentIndex.isValid()
        ? _currentIndex.sibling(_currentIndex.row(), BrandModelColumn).data(NKItemRoles::ValueRole).toString()
        : QString();
    checkTax();
    showExtraReg();
    // Read once the fields show the stored record; acceptFormPreCommit compares the box with this
    // value.
    _storedInUse = xbfIsUsed->isChecked();
}

// An edit writes the in-use mark only when the user changed it: a contract
// that marked the vehicle meanwhile keeps its mark.
void FormItem::acceptFormPreCommit()
{
    // A new record sends the mark whatever its value. In an edit, a box that was clear when loaded
    // and is still clear is held back; once ticked it differs from _storedInUse and is sent.
    sendInUseMark(_currentAction != Editing || xbfIsUsed->isChecked() != _storedInUse);
}

// The role stays on the header between saves, so both outcomes are written: "1" keeps the column
// out of the save and an empty string lifts what an earlier edit left there.
void FormItem::sendInUseMark(bool send)
{
    // Column 0 is refused together with negative answers, so the key column can't be marked by
    // mistake.
    const int column = headerFieldsMap(QStringLiteral("fldInUse"));
    if (QStandardItem* header = column > 0 ? _objectModel->horizontalHeaderItem(column) : nullptr)
        header->setData(send ? QString() : QStringLiteral("1"), NKItemRoles::NotSavedRole);
}

void FormItem::restoreAccept(const QString& text, int messageType)
{
    NKComponentBase::restoreAccept(text, messageType);
    // A successful save makes the box the new point of comparison. Otherwise, with a stored mark
    // that was clear, ticking and saving, then clearing the box again, would look like no change
    // and the second edit would not be sent.
    if (messageType == OkMessage)
        _storedInUse = xbfIsUsed->isChecked();
}

void FormItem::fillModelPost()
{
    // An empty value is handed on here too, unlike in postFillForeignModel.
    xfcBrandModel->setCurrentValue(_savedBrandModel);
}

// Brands and models arrive separately. New brands lead to a request for the models of the current
// brand, and when those arrive the remembered model is selected again, since the refill may have
// moved the selection.
void FormItem::postFillForeignModel(const QString& foreignComponentName)
{
    if (foreignComponentName == brandModelForm) {
        if (!_savedBrandModel.isEmpty())
            xfcBrandModel->setCurrentValue(_savedBrandModel);
    } else if (foreignComponentName == QLatin1String("FormBrand")) {
        brandChanged();
    }
}

// ---- Slots ----------------------------------------------------------------------------

void FormItem::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The list holds the wanted level first and then the keys of the levels above it, from the
    // family down, which is the order setFilterLevel of the category form reads. For the subgroup
    // that is "4", family, subfamily, group. Other fields return before the category form is
    // touched.
    QVariantList levels;
    if (foreignText == xtfFamily)
        levels = {QStringLiteral("1")};
    else if (foreignText == xtfSubFamily)
        levels = {QStringLiteral("2"), xtfFamily->currentValue()};
    else if (foreignText == xtfGroup)
        levels = {QStringLiteral("3"), xtfFamily->currentValue(), xtfSubFamily->currentValue()};
    else if (foreignText == xtfSubGroup)
        levels = {QStringLiteral("4"), xtfFamily->currentValue(), xtfSubFamily->currentValue(),
                  xtfGroup->currentValue()};
    else
        return;
    if (NKComponentBase* categories = component(categoryForm))
        categories->processRequestExec(QStringLiteral("SetFilterLevel"), levels);
}

void FormItem::changeCategoryStatus()
{
    // sender() is only set while a signal is being delivered, so a direct call of this slot
    // matches no level and does nothing.
    QObject* level = sender();
    if (level == xtfFamily)
        chainLevel(xtfFamily, xtfSubFamily, _lastFamily);
    else if (level == xtfSubFamily)
        chainLevel(xtfSubFamily, xtfGroup, _lastSubFamily);
    else if (level == xtfGroup)
        chainLevel(xtfGroup, xtfSubGroup, _lastGroup);
}

void FormItem::chainLevel(DKForeignTextField* level, DKForeignTextField* below, QString& lastKey)
{
    const QString key = level->currentValue();
    // Enabling and clearing follow different rules: the level below is open only under a valid,
    // non-empty key, yet it is emptied only when the key differs from the last one seen. Going
    // from family 5 to 7 clears the subfamily; leaving the field again with 7 keeps it.
    below->setEnabled(level->status() == DKForeignTextField::Valid && !key.isEmpty());
    if (key != lastKey) {
        lastKey = key;
        below->setCurrentValue(QString());
    }
}

void FormItem::checkTax()
{
    const QString text = xrfTax->text().simplified();
    bool number = false;
    text.toDouble(&number);
    if (!number) {
        xrfTax->setStatus(false);
        return;
    }
    const TKDouble tax(text);
    // Accepts 0 to 100 with both ends, and -1 as the single value outside that range: 21 and -1
    // pass, -5 and 101 do not.
    xrfTax->setStatus(tax == TKDouble(-1.0) || (tax >= TKDouble(0.0) && tax <= TKDouble(100.0)));
}

void FormItem::showExtraReg()
{
    // Shows the vehicle frame and the detail tabs together for type 4 and hides both for the
    // others. detailTab may give null, hence the test.
    const bool vehicle = xfcType->currentValue() == vehicleType;
    frmVehicle->setVisible(vehicle);
    if (QTabWidget* details = detailTab())
        details->setVisible(vehicle);
}

void FormItem::brandChanged()
{
    // Once the models of this brand have been loaded, postFillForeignModel selects the remembered
    // one.
    processRequest(brandModelForm, QStringLiteral("BrowsePerBrand"), xfcBrand->currentValue());
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormItem::processRequestExec(const QString& request, const QVariant& argument)
{
    // Column names are tried first, by the whole request name, so a request added further down
    // must not reuse a name from this table.
    for (const auto& column : columnRequests) {
        if (column.first == request)
            return column.second;
    }
    const QString text = argument.toString();
    // The Current requests answer from the window's fields, saved or not. The category form builds
    // its classification conditions from the four category answers.
    if (request == QLatin1String("CurrentFamily"))
        return xtfFamily->currentValue();
    if (request == QLatin1String("CurrentSubFamily"))
        return xtfSubFamily->currentValue();
    if (request == QLatin1String("CurrentGroup"))
        return xtfGroup->currentValue();
    if (request == QLatin1String("CurrentSubGroup"))
        return xtfSubGroup->currentValue();
    if (request == QLatin1String("CurrentType"))
        return xfcType->currentValue();
    if (request == QLatin1String("IsProduct"))
        return isOfType(text, {productType, vehicleType});
    if (request == QLatin1String("IsVehicle"))
        return isOfType(text, {vehicleType});
    if (request == QLatin1String("IsService"))
        return isOfType(text, {serviceType});
    if (request == QLatin1String("SetServiceFilter")) {
        showTypes({serviceType});
        return QVariant();
    }
    if (request == QLatin1String("SetAllFilter")) {
        showAllTypes();
        return QVariant();
    }
    if (request == QLatin1String("SetProductFilter")) {
        showTypes({productType, vehicleType});
        return QVariant();
    }
    if (request == QLatin1String("SetVehicleFilter")) {
        showTypes({vehicleType});
        return QVariant();
    }
    if (request == QLatin1String("FactoryCode"))
        return factoryCode(text);
    if (request == QLatin1String("KeyFromFactoryCode"))
        return keyAndName(rowOf(text, FactoryKeyColumn));
    if (request == QLatin1String("Barcode"))
        return barcode(text);
    if (request == QLatin1String("KeyFromBarcode"))
        return keyAndName(rowOf(text, BarcodeColumn));
    if (request == QLatin1String("PurchaseData"))
        return purchaseData(text);
    if (request == QLatin1String("SetInUseXML"))
        return inUseUpdate(argument.toList());
    // An unknown request gives the same invalid QVariant as the filter requests, so a caller can't
    // tell the two apart by the answer.
    return QVariant();
}

int FormItem::rowOf(const QString& text, int column) const
{
    // Other forms ask for items by key once a line: the keys' rows are
    // looked up, not walked, while the loaded items stay as they are.
    if (column == KeyColumn) {
        // The lookup is tied to one model, so it is built on first use and again when _setModel
        // has become another object.
        if (!_keyRows || !_keyRows->looksIn(_setModel))
            _keyRows = std::make_unique<NKRecordLookup>(_setModel, QList<int>{KeyColumn}, Qt::DisplayRole);
        return _keyRows->rowOf({text});
    }
    // Other columns are searched cell by cell, with case respected: "ab1" does not find "AB1".
    // When several items show the same text, the first found wins.
    const QList<QStandardItem*> found = _setModel->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive, column);
    return found.isEmpty() ? -1 : found.first()->row();
}

bool FormItem::isOfType(const QString& key, const QStringList& types) const
{
    // An unknown key is of no type, so a false answer to IsProduct does not mean that the item is
    // a service.
    const int row = rowOf(key, KeyColumn);
    return row >= 0 && types.contains(NKBrowseRecords(_setModel).value(row, TypeColumn));
}

void FormItem::showTypes(const QStringList& types)
{
    const NKBrowseRecords records(_setModel);
    // The function given to mark answers true for the rows that stay in the list.
    NKRowHiding::mark(_searchModel, _setModel,
                      [&](int row) { return types.contains(records.value(row, TypeColumn)); });
}

void FormItem::showAllTypes()
{
    // Hiding is switched off as a whole, and the filter is emptied as well, so neither narrows the
    // list any longer.
    _searchModel->setProcessHidingRows(false);
    _searchModel->setFilter({});
}

QVariant FormItem::factoryCode(const QString& key) const
{
    // An unknown item gives an invalid QVariant, while an item without a factory code gives a
    // valid one with empty text.
    const int row = rowOf(key, KeyColumn);
    return row < 0 ? QVariant() : QVariant(NKBrowseRecords(_setModel).value(row, FactoryKeyColumn));
}

QVariantList FormItem::keyAndName(int row) const
{
    // Takes rowOf's -1 directly, so a code or barcode that is not found ends as an empty list;
    // callers should check the size before they read the key and name.
    if (row < 0)
        return QVariantList();
    const NKBrowseRecords records(_setModel);
    return QVariantList{records.value(row, KeyColumn), records.value(row, NameColumn)};
}

QVariantList FormItem::barcode(const QString& key)
{
    // The panel's filter is cleared even when the key turns out to be unknown, a side effect the
    // other readers here don't have.
    if (_searchPanel)
        _searchPanel->clearFilter();
    const int row = rowOf(key, KeyColumn);
    if (row < 0)
        return QVariantList();
    const NKBrowseRecords records(_setModel);
    return QVariantList{records.value(row, BarcodeColumn), records.value(row, WeightColumn),
                        records.value(row, VolumeColumn)};
}

QVariantList FormItem::purchaseData(const QString& key) const
{
    const int row = rowOf(key, KeyColumn);
    if (row < 0)
        return QVariantList();
    const NKBrowseRecords records(_setModel);
    // The order is the contract with the callers: largest storage unit as value and as shown text,
    // coefficient, weight, volume, then the smallest unit as value and text. Add new values at the
    // end.
    return QVariantList{records.value(row, MaximumStorageUnitColumn),
                        records.text(row, MaximumStorageUnitColumn),
                        records.value(row, CoefficientColumn),
                        records.value(row, WeightColumn),
                        records.value(row, VolumeColumn),
                        records.value(row, MinimumStorageUnitColumn),
                        records.text(row, MinimumStorageUnitColumn)};
}

QString FormItem::inUseUpdate(const QVariantList& argument)
{
    // value() gives an invalid QVariant past the end of the list, so a short argument can be read
    // here and is refused below by its size.
    const QString key = argument.value(0).toString();
    const QString inUse = argument.value(1).toString();
    // Only a loaded item, marked in use or not, enters the caller's save.
    const bool known = argument.size() >= 2
        && NKBrowseRecords(_setModel).rowOfKey(key, NKItemRoles::ValueRole) >= 0;
    if (!known || (inUse != QLatin1String("0") && inUse != QLatin1String("1"))) {
        emit addLogEntry(tr("No se puede marcar el uso del item '%1' con el valor '%2'").arg(key, inUse),
                         FaultMessage);
        return QString();
    }
    // For {"15", "1"} this describes one record with pkyItem 15 and fldInUse 1, and the resulting
    // text goes back to the caller. A refused request returns an empty string after writing to the
    // log.
    return editRecord({QStringList{key, inUse}}, {QStringLiteral("pkyItem"), QStringLiteral("fldInUse")},
                      QString(), false);
}
