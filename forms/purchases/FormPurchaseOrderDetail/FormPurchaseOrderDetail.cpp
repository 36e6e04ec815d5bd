#include "FormPurchaseOrderDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "LKString.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKNoteAmounts.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString itemForm = QStringLiteral("FormItem");
constexpr quint64 amountLimit = 999999999999999ULL;
constexpr quint64 lineTotalLimit = 9999999999999999999ULL;
constexpr quint64 percentLimit = 100;
constexpr int itemKeyWidth = 140;
const QString observationLength = QStringLiteral("200");
const QString observationPattern = QStringLiteral("SPACE");
const QString totalsMark = QStringLiteral("1");

const QList<QPair<int, int>>& columnWidths()
{
    using Form = FormPurchaseOrderDetail;
    static const QList<QPair<int, int>> widths{
        {Form::ItemColumn, 180},        {Form::FactoryCodeColumn, 100}, {Form::NoChargeColumn, 40},
        {Form::QuantityColumn, 60},     {Form::PriceColumn, 60},        {Form::PercentColumn, 60},
        {Form::DiscountColumn, 70},     {Form::TotalColumn, 70},        {Form::StorageUnitColumn, 60},
        {Form::CoefficientColumn, 60},  {Form::WeightColumn, 60},       {Form::VolumeColumn, 60},
        {Form::ObservationColumn, 170}};
    return widths;
}

} // namespace

int FormPurchaseOrderDetail::componentType()
{
    return Detail;
}

QIcon FormPurchaseOrderDetail::icon()
{
    return QIcon();
}

QString FormPurchaseOrderDetail::title()
{
    return tr("Detalle");
}

QString FormPurchaseOrderDetail::componentName()
{
    return QStringLiteral("FormPurchaseOrderDetail");
}

QString FormPurchaseOrderDetail::dbTable()
{
    return QStringLiteral("pchPurchaseOrderDetail");
}

QString FormPurchaseOrderDetail::masterComponent() const
{
    return orderForm;
}

void FormPurchaseOrderDetail::uiSetup()
{
    setupUi(this);
}

// ---- The order ----------------------------------------------------------------------------

QVariant FormPurchaseOrderDetail::askOrder(const QString& request, const QVariant& argument) const
{
    return askComponent(orderForm, request, argument);
}

bool FormPurchaseOrderDetail::orderEditable() const
{
    NKComponentBase* order = component(orderForm);
    return order && order->editCondition();
}

// ---- Cells --------------------------------------------------------------------------------

int FormPurchaseOrderDetail::lineCount() const
{
    return qMax(0, _proxyModel->rowCount() - 1);
}

int FormPurchaseOrderDetail::totalsRow() const
{
    return _proxyModel->rowCount() - 1;
}

QStandardItem* FormPurchaseOrderDetail::cell(int line, int column) const
{
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(line, column)));
}

QString FormPurchaseOrderDetail::cellValue(int line, int column) const
{
    return NKGridCell::value(cell(line, column));
}

TKDouble FormPurchaseOrderDetail::cellAmount(int line, int column) const
{
    return NKDecimalText::value(cellValue(line, column));
}

void FormPurchaseOrderDetail::setCell(int line, int column, const TKDouble& amount)
{
    NKGridCell::set(cell(line, column), amountText(amount));
}

void FormPurchaseOrderDetail::setCellText(int line, int column, const QString& text)
{
    if (QStandardItem* item = cell(line, column))
        item->setText(text);
}

QString FormPurchaseOrderDetail::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimalDigits);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPurchaseOrderDetail::createUIPost()
{
    _recalculating = false;
    _decimalDigits = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("codItem");
    for (const auto& width : columnWidths())
        xdvPurchaseOrderDetail->setColumnWidth(width.first, width.second);
    xdvPurchaseOrderDetail->setMinimumWidth(530);
    auto* discountEditor = new LKDouble(this);
    discountEditor->setRange(0, amountLimit, NKAccountingDecimals::fallback);
    xdvPurchaseOrderDetail->setItemDelegateForColumn(DiscountColumn, discountEditor);
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        if (QStandardItem* header = model->horizontalHeaderItem(DiscountColumn))
            header->setData(QStringLiteral("6"), NKItemRoles::FormatRole);
    }
    setEditorRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(itemKeyWidth);
        items->setUnique(true);
    }
    auto* observationEditor = new LKString(this);
    observationEditor->setParameters(QString(), observationLength, QStringLiteral("NULL"), observationPattern, true);
    xdvPurchaseOrderDetail->setItemDelegateForColumn(ObservationColumn, observationEditor);
    connect(tbtAdd, &QToolButton::clicked, this, &FormPurchaseOrderDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPurchaseOrderDetail::deleteRow);
}

void FormPurchaseOrderDetail::setEditorRanges()
{
    const QList<QPair<int, quint64>> ranges{{QuantityColumn, amountLimit}, {PriceColumn, amountLimit},
                                            {PercentColumn, percentLimit}, {TotalColumn, lineTotalLimit}};
    for (const auto& range : ranges) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvPurchaseOrderDetail->itemDelegateForColumn(range.first)))
            editor->setRange(0, range.second, _decimalDigits);
    }
}

void FormPurchaseOrderDetail::connectTotals(bool connected)
{
    // One connection at most: each change is computed once.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::calculateTotals);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::calculateTotals);
    _totalsConnected = connected;
}

void FormPurchaseOrderDetail::connectFormatting(bool connected)
{
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::formatItem);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::formatItem);
}

void FormPurchaseOrderDetail::allowEditing(bool allowed)
{
    tbtAdd->setEnabled(allowed);
    tbtDelete->setEnabled(allowed);
    xdvPurchaseOrderDetail->setEditTriggers(allowed ? QAbstractItemView::DoubleClicked
                                                          | QAbstractItemView::EditKeyPressed
                                                          | QAbstractItemView::AnyKeyPressed
                                                    : QAbstractItemView::NoEditTriggers);
}

void FormPurchaseOrderDetail::addSetup()
{
    connectTotals(false);
    NKComponentBase::addSetup();
}

void FormPurchaseOrderDetail::addSetupConf()
{
    _requestKeys.clear();
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    appendTotalRow();
    connectTotals(true);
    allowEditing(true);
    _linesFromRequests = false;
    _checkIfEmpty = true;
}

void FormPurchaseOrderDetail::editSetupConf()
{
    connectTotals(false);
    const bool editable = orderEditable();
    tbtAdd->setEnabled(editable);
    tbtDelete->setEnabled(editable);
    if (editable)
        connectTotals(true);
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    _checkIfEmpty = true;
}

void FormPurchaseOrderDetail::fillModelPost()
{
    appendTotalRow();
    const bool editable = orderEditable();
    for (int line = 0; line < lineCount(); ++line) {
        connectFormatting(false);
        setCellText(line, FactoryCodeColumn,
                    askComponent(itemForm, QStringLiteral("FactoryCode"), cellValue(line, ItemColumn)).toString());
        connectFormatting(true);
        if (QStandardItem* quantity = cell(line, QuantityColumn))
            quantity->setData(cellValue(line, QuantityColumn), QuantityLimitRole);
        for (int column : {QuantityColumn, PriceColumn})
            calculateTotals(_proxyModel->index(line, column));
        // Every line's own cells follow the order; the figures the form
        // works out or takes from the item are never typed, as on a new line.
        for (int column : {ItemColumn, FactoryCodeColumn, NoChargeColumn}) {
            if (QStandardItem* item = cell(line, column))
                item->setEditable(editable);
        }
        for (int column : {TotalColumn, StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
            if (QStandardItem* item = cell(line, column))
                item->setEditable(false);
        }
    }
    allowEditing(editable);
    connectTotals(editable);
    _linesFromRequests = true;
}

QStringList FormPurchaseOrderDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- The totals row -----------------------------------------------------------------------

void FormPurchaseOrderDetail::appendTotalRow()
{
    connectFormatting(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        if (QStandardItem* first = _objectModel->item(row, KeyColumn))
            first->setData(totalsMark, NKItemRoles::NotSavedRole);
        for (int column : {ItemColumn, NoChargeColumn, PriceColumn, PercentColumn, StorageUnitColumn,
                           CoefficientColumn, WeightColumn, VolumeColumn, ObservationColumn}) {
            auto* empty = new QStandardItem;
            empty->setEditable(false);
            _objectModel->setItem(row, column, empty);
        }
        auto* label = new QStandardItem(tr("TOTALES :"));
        NKTotalsRow::styleLabel(label);
        _objectModel->setItem(row, FactoryCodeColumn, label);
        for (int column : {QuantityColumn, DiscountColumn, TotalColumn}) {
            if (QStandardItem* sum = _objectModel->item(row, column))
                NKTotalsRow::styleSum(sum);
        }
    }
    connectFormatting(true);
}

// ---- Figures ------------------------------------------------------------------------------

void FormPurchaseOrderDetail::calculateTotals(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int column = index.column();
    const int line = index.row();
    if (column == PercentColumn && !_recalculating) {
        if (line >= lineCount())
            return;
        _recalculating = true;
        setCell(line, DiscountColumn,
                NKNoteAmounts::lineDiscount(cellAmount(line, QuantityColumn), cellAmount(line, PriceColumn),
                                            cellAmount(line, PercentColumn)));
        _recalculating = false;
        return;
    }
    const bool recomputes =
        column == QuantityColumn || column == PriceColumn || column == DiscountColumn || column == KeyColumn;
    if (recomputes && line < lineCount())
        refreshTotals(index);
}

void FormPurchaseOrderDetail::takeTypedDiscount(int line, TKDouble* discount, TKDouble* lineTotal)
{
    const TKDouble gross = cellAmount(line, QuantityColumn) * cellAmount(line, PriceColumn);
    const NKNoteAmounts::TypedDiscount kept = NKNoteAmounts::typedDiscount(gross, *discount, *lineTotal);
    if (kept.capped)
        setCell(line, DiscountColumn, kept.discount);
    *discount = kept.discount;
    *lineTotal = kept.net;
    if (QStandardItem* percent = cell(line, PercentColumn)) {
        percent->setData(amountText(kept.percent), NKItemRoles::ValueRole);
        percent->setText(amountText(kept.percent) + QStringLiteral(" %"));
    }
}

void FormPurchaseOrderDetail::refreshTotals(const QModelIndex& changed)
{
    const int changedLine = changed.isValid() ? changed.row() : -1;
    const int changedColumn = changed.isValid() ? changed.column() : -1;
    TKDouble quantities(0.0);
    TKDouble discounts(0.0);
    TKDouble lineTotals(0.0);
    const bool wasConnected = _totalsConnected;
    for (int line = 0; line < lineCount(); ++line) {
        const TKDouble quantity = cellAmount(line, QuantityColumn);
        const TKDouble price = cellAmount(line, PriceColumn);
        const bool isChanged = line == changedLine;
        connectTotals(false);
        // A new quantity or price keeps the percent and moves the amount.
        if (isChanged && (changedColumn == QuantityColumn || changedColumn == PriceColumn))
            setCell(line, DiscountColumn,
                    NKNoteAmounts::lineDiscount(quantity, price, cellAmount(line, PercentColumn)));
        TKDouble discount = cellAmount(line, DiscountColumn);
        TKDouble lineTotal = quantity * price - discount;
        if (isChanged && changedColumn == DiscountColumn && !_recalculating)
            takeTypedDiscount(line, &discount, &lineTotal);
        setCell(line, TotalColumn, lineTotal);
        connectTotals(wasConnected);
        quantities = quantities + quantity;
        discounts = discounts + discount;
        lineTotals = lineTotals + lineTotal;
    }
    // Shown only: the totals row is no record.
    setCellText(totalsRow(), QuantityColumn, amountText(quantities));
    setCellText(totalsRow(), DiscountColumn, amountText(discounts));
    setCellText(totalsRow(), TotalColumn, amountText(lineTotals));
    askOrder(QStringLiteral("SetGrossTotal"), amountText(lineTotals + discounts));
    askOrder(QStringLiteral("SetPartialDiscount"), amountText(discounts));
}

// ---- Cells the user changes ---------------------------------------------------------------

void FormPurchaseOrderDetail::formatItem(const QModelIndex& index)
{
    const int column = index.column();
    const int line = index.row();
    if (index.isValid() && column == TotalColumn && line == totalsRow())
        askOrder(QStringLiteral("SetDataChanged"));
    if (!index.isValid() || column < FactoryCodeColumn || column > DiscountColumn || line >= lineCount())
        return;
    connectFormatting(false);
    QStandardItem* item = cell(line, column);
    const QStandardItem* header = _objectModel->horizontalHeaderItem(column);
    if (item && _processAction)
        _processAction->formatItem(item, false, header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    if (column == NoChargeColumn) {
        // A line without charge has no price.
        const bool noCharge = item && item->data(NKItemRoles::ValueRole).toBool();
        if (noCharge)
            NKGridCell::set(cell(line, PriceColumn), QStringLiteral("0"));
        if (QStandardItem* price = cell(line, PriceColumn))
            price->setEditable(!noCharge);
    } else if (column == QuantityColumn) {
        markQuantity(line);
    }
    connectFormatting(true);
}

void FormPurchaseOrderDetail::markQuantity(int line)
{
    QStandardItem* quantityCell = cell(line, QuantityColumn);
    if (!quantityCell)
        return;
    const TKDouble quantity = cellAmount(line, QuantityColumn);
    const TKDouble limit = NKDecimalText::value(quantityCell->data(QuantityLimitRole).toString());
    const bool overLimit = _currentAction == Adding && _linesFromRequests && quantity > limit;
    NKGridCell::mark(quantityCell, !(quantity == TKDouble(0.0)) && !overLimit);
}

// ---- Lines --------------------------------------------------------------------------------

void FormPurchaseOrderDetail::prependRow()
{
    _recalculating = true;
    NKComponentBase::prependRow();
    const QBrush white(Qt::white);
    for (int column : {TotalColumn, StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            item->setEditable(false);
    }
    for (int column : {StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column : {StorageUnitColumn, CoefficientColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            NKGridCell::mark(item, true);
    }
    NKGridCell::set(_objectModel->item(0, CoefficientColumn), QStringLiteral("1"));
    for (int column : {WeightColumn, VolumeColumn})
        NKGridCell::set(_objectModel->item(0, column), QStringLiteral("0"));
    if (QStandardItem* total = _objectModel->item(0, TotalColumn))
        total->setText(QStringLiteral("0"));
    if (QStandardItem* item = _objectModel->item(0, ItemColumn)) {
        item->setData(QString(), NKItemRoles::ValueRole);
        item->setText(QString());
    }
    xdvPurchaseOrderDetail->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(0, ItemColumn)));
    askOrder(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("0"));
    _recalculating = false;
}

void FormPurchaseOrderDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    // The totals follow the lines left, also when none is left.
    refreshTotals(QModelIndex());
    if (_proxyModel->rowCount() <= 1)
        askOrder(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormPurchaseOrderDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetProductFilter"));
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseOrderDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDPurchaseOrder"), QStringLiteral("codPurchaseOrder")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDQuantity"), QStringLiteral("fldQuantity")},
        {QStringLiteral("FLDPrice"), QStringLiteral("fldPrice")},
        {QStringLiteral("FLDDiscount"), QStringLiteral("fldDiscount")},
        {QStringLiteral("FLDMaximumStorageUnit"), QStringLiteral("codMaximumStorageUnit")},
        {QStringLiteral("FLDCoefficient"), QStringLiteral("fldStorageUnitCoefficient")}};
    if (request == QLatin1String("Precision"))
        return _decimalDigits;
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("RequestKeys"))
        return _requestKeys;
    if (request == QLatin1String("DelPendingRequests")) {
        _requestKeys.clear();
        return QVariant();
    }
    if (request == QLatin1String("SetCheckIfEmpty")) {
        _checkIfEmpty = argument.toBool();
        return QVariant();
    }
    return QVariant();
}

// ---- Check before saving ------------------------------------------------------------------

bool FormPurchaseOrderDetail::refuse(const QString& text, int line, int column)
{
    emit addLogEntry(text, WarningMessage);
    if (line >= 0)
        xdvPurchaseOrderDetail->setCurrentIndex(_proxyModel->index(line, column));
    return false;
}

bool FormPurchaseOrderDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool deleting = _currentAction == Deleting;
    if (!deleting && _objectModel->rowCount() == 0)
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1, 0);
    if (!deleting && _proxyModel->rowCount() < 2 && _checkIfEmpty)
        return refuse(tr("No es posible grabar detalle sin registros"), -1, 0);
    QStringList items;
    for (int line = 0; line < lineCount(); ++line) {
        const QString item = cellValue(line, ItemColumn).simplified();
        if (items.contains(item))
            return refuse(tr("No es posible grabar detalle con items repetidos"), line, ItemColumn);
        items << item;
        if (!deleting && item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), line, ItemColumn);
        if (cellAmount(line, PriceColumn) == TKDouble(0.0))
            return refuse(tr("No es posible grabar detalle con cost cero"), line, PriceColumn);
    }
    return true;
}
