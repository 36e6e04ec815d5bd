/*
 * Holds the lines of a sales note in an editable grid whose last row shows the totals. A changed
 * cell goes from lineChanged or calculateTotals through cellChanged to changeLine, which merges
 * the changes of one line into a LineChange; addLine then rewrites that line's figures and
 * showTotals the totals row and the note's own totals. Sums kept by line let one change be added
 * without reading the other lines, and a batch delays the totals until several writes are done.
 * Item data, stock, prices and commissions come from other forms by named requests, and checkLines
 * decides whether the lines may be saved.
 */
#include "FormSalesNoteDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKGridCell.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKRecordRows.h"
#include "NKNoteAmounts.h"
#include "NKRequestWriter.h"
#include "NKSalesLineTaxes.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

const QString noteForm = QStringLiteral("FormSalesNote");
const QString itemForm = QStringLiteral("FormItem");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString salesConfigForm = QStringLiteral("FormSalesConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
// An item or note of this type is not held to the stock: quantityAccepted lets it exceed it,
// checkLines skips such items and GenItemMov does not count them as goods to move.
const QString serviceType = QStringLiteral("2");
// Left out of checkLines together with the services, so these items may repeat and are not
// compared with the stock.
const QString unlistedType = QStringLiteral("3");
const QColor validColour(255, 255, 255);
// Shown on a price that no list has confirmed: a new line starts with it, and putSupply or putLine
// changes it to validColour once a price above zero arrives.
const QColor unlistedPriceColour(255, 212, 177);
constexpr double amountLimit = 999999999999999.0;
constexpr double totalLimit = 9999999999999999999.0;
// Keys of the totals' texts shown: a column's roles, one after the other.
constexpr int rolesPerColumn = Qt::UserRole + 1024;
constexpr int editTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed;

const TKDouble zero(0.0);
const TKDouble hundred(100.0);

TKDouble amountOf(const QString& text)
{
    return NKInvoiceLedger::amount(text);
}

// Gives a cell its mark, colour and valid role in one change: the line's
// slots that a mark starts (the quantity's check) run once, on the cell
// marked whole.
void markWhole(QStandardItem* cell, bool valid)
{
    NKGridCell::setRoles(cell, NKGridCell::marks(valid));
}

} // namespace

// One type serves for a line's figures and for the totals of all lines, which is what allows
// recalculate to take an old line out of the total and put the new one in.
struct FormSalesNoteDetail::Sums
{
    TKDouble quantity = zero;
    TKDouble discount = zero;
    TKDouble net = zero;
    TKDouble commission = zero;
    TKDouble stock = zero;
    TKDouble vat = zero;
    TKDouble amount87 = zero;
    TKDouble discountVat = zero;
    TKDouble discount87 = zero;
    TKDouble it = zero;
    TKDouble exempt = zero;
    TKDouble ice = zero;

    // Adds (sign 1) or takes away (sign -1) what a line adds.
    void add(const Sums& line, int sign)
    {
        const auto apply = [sign](TKDouble& sum, const TKDouble& value) {
            sum = sign > 0 ? sum + value : sum - value;
        };
        apply(quantity, line.quantity);
        apply(discount, line.discount);
        apply(net, line.net);
        apply(commission, line.commission);
        apply(stock, line.stock);
        apply(vat, line.vat);
        apply(amount87, line.amount87);
        apply(discountVat, line.discountVat);
        apply(discount87, line.discount87);
        apply(it, line.it);
        apply(exempt, line.exempt);
        apply(ice, line.ice);
    }
};

// Remembers what each line last added, so that a change in one line needs neither the cells nor
// the taxes of the others. It is valid for one action and one country, and its size must equal the
// grid's rows, totals row included; recalculate checks all of this before relying on it.
struct FormSalesNoteDetail::LineCache
{
    // By row of the grid (new lines go on top). A row inserted since is not
    // known yet: it adds nothing to the total until it is computed.
    std::deque<Sums> lines;
    std::deque<bool> known;
    int unknown = 0;
    Sums total;
    // What every line's figures were computed with.
    int action = NKComponentBase::NoAction;
    QString country;

    // Keeps the two lists in step with the grid when rows come in. The new entries are zeros
    // marked unknown, and total is left alone: with lines known, known and one row put on top, the
    // marks become unknown, known, known and unknown is 1.
    void insertRows(int first, int count)
    {
        lines.insert(lines.begin() + first, size_t(count), Sums());
        known.insert(known.begin() + first, size_t(count), false);
        unknown += count;
    }
};

// Says what addLine must write anew for a changed line and what it must take from the cells as
// they stand. Several changes of the same line can be merged into one before anything is computed.
struct FormSalesNoteDetail::LineChange
{
    enum Discount {
        DiscountAsIs,
        // Written to the cell: kept as written.
        DiscountWritten,
        DiscountFromPercent,
        // Typed by the user: capped at the line's gross amount, its
        // percent shown beside.
        DiscountTyped,
    };
    enum Commission {
        CommissionAsIs,
        CommissionWritten,
        // The net amount's share at the line's commission percent.
        CommissionFromNet,
        // The seller's commission brought for the item.
        CommissionLoaded,
    };
    // The price against its list price, where the list price is a floor.
    bool markPrice = false;
    Discount discount = DiscountAsIs;
    Commission commission = CommissionAsIs;
    // The percent the commission is computed with, as it was at the change;
    // without it, the line's as it is.
    std::optional<QString> commissionPercent;
    int totalsShown = 0;

    // Adds a later change: what it does to a cell replaces what this did.
    void add(const LineChange& later)
    {
        // The price mark and the totals to show accumulate, while the discount and the commission
        // follow the last change that touched them. A percent change followed by a typed amount
        // ends as DiscountTyped, and a stock change in between alters neither. The commission's
        // percent travels with its mode, so an older percent is not paired with a newer mode.
        markPrice = markPrice || later.markPrice;
        if (later.discount != DiscountAsIs)
            discount = later.discount;
        if (later.commission != CommissionAsIs) {
            commission = later.commission;
            commissionPercent = later.commissionPercent;
        }
        totalsShown |= later.totalsShown;
    }
};

struct FormSalesNoteDetail::PendingLine
{
    // Follows the line as lines are put before it.
    QPersistentModelIndex line;
    LineChange change;
};

struct FormSalesNoteDetail::Supply
{
    // The item's stock in the note's warehouse, as its text.
    QString stock;
    // From the note's price list, in the note's currency; asked only with
    // the price.
    bool priced = false;
    QString price = QStringLiteral("0");
    QString discountPercent = QStringLiteral("0");
};

FormSalesNoteDetail::FormSalesNoteDetail() = default;

// Defined here because the structs held by unique pointers are complete only in this source file;
// a destructor generated where they are merely declared would not compile.
FormSalesNoteDetail::~FormSalesNoteDetail() = default;

int FormSalesNoteDetail::componentType()
{
    return Detail;
}

QIcon FormSalesNoteDetail::icon()
{
    return QIcon();
}

QString FormSalesNoteDetail::title()
{
    return tr("Detalle");
}

QString FormSalesNoteDetail::componentName()
{
    return QStringLiteral("FormSalesNoteDetail");
}

QString FormSalesNoteDetail::dbTable()
{
    return QStringLiteral("slsSalesNoteDetail");
}

QString FormSalesNoteDetail::masterComponent() const
{
    return noteForm;
}

void FormSalesNoteDetail::uiSetup()
{
    setupUi(this);
}

// ---- Asking the other forms -----------------------------------------------------------

QVariant FormSalesNoteDetail::askNote(const QString& request, const QVariant& argument) const
{
    return askComponent(noteForm, request, argument);
}

QString FormSalesNoteDetail::noteText(const QString& request) const
{
    return askNote(request).toString();
}

// ---- Cells ------------------------------------------------------------------------------

int FormSalesNoteDetail::gridRows() const
{
    return _proxyModel ? _proxyModel->rowCount() : 0;
}

int FormSalesNoteDetail::lineCount() const
{
    // The last row of the grid is the totals row, so four rows mean three lines, numbered 0 to 2.
    // This holds only once appendTotalRow has run; an empty grid gives 0 and not -1.
    return qMax(0, gridRows() - 1);
}

bool FormSalesNoteDetail::isLine(int row) const
{
    return row >= 0 && row < lineCount();
}

// Rows are the grid's as shown, and the proxy translates them to the model's. The result is null
// for a row or column that does not exist, so whoever uses the item directly must check it.
QStandardItem* FormSalesNoteDetail::cell(int row, int column) const
{
    // The grid gives no index of a row beyond its own, and no index finds
    // an item.
    if (!_proxyModel)
        return nullptr;
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(row, column)));
}

QString FormSalesNoteDetail::value(int row, int column) const
{
    return cellData(row, column, NKItemRoles::ValueRole);
}

QString FormSalesNoteDetail::cellData(int row, int column, int role) const
{
    const QStandardItem* found = cell(row, column);
    return found ? found->data(role).toString() : QString();
}

QString FormSalesNoteDetail::text(int row, int column) const
{
    return NKGridCell::text(cell(row, column));
}

TKDouble FormSalesNoteDetail::amount(int row, int column) const
{
    return amountOf(value(row, column));
}

void FormSalesNoteDetail::write(int row, int column, const QString& text)
{
    NKGridCell::set(cell(row, column), text);
}

// Returns the amount read back from the text just written, so that a caller going on with it works
// with the figure the cell holds, at _decimals places, and not with digits that the cell lost.
TKDouble FormSalesNoteDetail::writeAmount(int row, int column, const TKDouble& amount)
{
    const QString text = amount.toQString(_decimals);
    write(row, column, text);
    return amountOf(text);
}

void FormSalesNoteDetail::markCell(int row, int column, bool valid)
{
    if (QStandardItem* found = cell(row, column))
        markWhole(found, valid);
}

bool FormSalesNoteDetail::cellValid(int row, int column) const
{
    const QStandardItem* found = cell(row, column);
    // A missing cell, or one that was never marked, counts as not valid; loadPriceAndQuantity and
    // loadCommission depend on this to give no price or commission to a line without an accepted
    // item.
    return found && found->data(NKItemRoles::ValidRole).toString() == QLatin1String("1");
}

// Turns on or off the computation that follows a change in the grid. Code that fills several cells
// turns it off, writes, turns it on and then asks for the computation itself, because nothing
// changed in between is noticed.
void FormSalesNoteDetail::connectTotals(bool connected)
{
    _totalsConnected = connected;
    // Disconnected in both cases, so that asking twice for the connection still leaves a single
    // one and a change is not computed twice.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormSalesNoteDetail::lineChanged);
    if (connected) {
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormSalesNoteDetail::lineChanged);
        // A cell's looks follow its line's figures.
        disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormSalesNoteDetail::formatChanged);
        // Qt calls slots in the order of their connection. Connecting the formatting again after
        // lineChanged puts it last, so it sees the line already recomputed.
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormSalesNoteDetail::formatChanged);
    } else {
        // What changes meanwhile passes the totals by.
        forgetLineSums();
    }
}

void FormSalesNoteDetail::connectFormatting(bool connected)
{
    // This is a flag and not a counter: the first call with true ends the hold, however many calls
    // with false came before. A method that lifts the hold therefore must not be called in the
    // middle of writes that still need it.
    _formattingHeld = !connected;
}

// An empty role list means in Qt that anything may have changed, so it also starts the quantity's
// check. Only the first cell of the changed range is formatted.
void FormSalesNoteDetail::formatChanged(const QModelIndex& index, const QModelIndex& last, const QVector<int>& roles)
{
    Q_UNUSED(last)
    if (_formattingHeld)
        return;
    // The quantity's check reads its value, not its text: a change of its
    // text alone (a typed quantity's text, written after its value) checks
    // nothing anew.
    const bool textAlone = !roles.isEmpty() && std::all_of(roles.cbegin(), roles.cend(), [](int role) {
        return role == Qt::DisplayRole || role == Qt::EditRole;
    });
    formatLineCell(index, !textAlone);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormSalesNoteDetail::createUIPost()
{
    _totalsGuard = false;
    // A starting value for the editors set up below; readConfiguration replaces it with the
    // configured number of places and sets the editors' ranges again.
    _decimals = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("T0.codItem");
    if (NKComponentBase* stock = component(stockForm))
        stock->activateInit();
    const QList<QPair<int, int>> widths{{ItemColumn, 180}, {BarcodeColumn, 100}, {BonusColumn, 60},
                                        {QuantityColumn, 60}, {PriceColumn, 60}, {DiscountPercentColumn, 60},
                                        {DiscountColumn, 70}, {NetColumn, 90}, {CommissionColumn, 70},
                                        {StockColumn, 70}, {ExemptColumn, 90}};
    for (const auto& width : widths)
        xdvSalesNoteDetail->setColumnWidth(width.first, width.second);
    xdvSalesNoteDetail->setMinimumWidth(550);
    // Both models get the same marks on their headers, so the computed columns are read-only
    // whichever of them is in use.
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        for (int column : {NetColumn, CommissionColumn, VatColumn, IceColumn}) {
            if (QStandardItem* header = model->horizontalHeaderItem(column))
                header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        }
        if (QStandardItem* header = model->horizontalHeaderItem(DiscountColumn))
            header->setData(QStringLiteral("6"), NKItemRoles::FormatRole);
    }
    auto* discountEditor = new LKDouble(this);
    discountEditor->setRange(0, amountLimit, 2);
    xdvSalesNoteDetail->setItemDelegateForColumn(DiscountColumn, discountEditor);
    setDelegateRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn))
        items->setForeignKeyWidth(140);
    connect(tbtAdd, &QToolButton::clicked, this, &FormSalesNoteDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormSalesNoteDetail::deleteRow);
    // A new line adds nothing until it is computed; lines removed, moved or
    // filled anew leave the sums of the lines behind.
    connect(_proxyModel, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Lines already added up stay valid when rows are inserted, so the sums are only widened.
        // Without sums, or with a position beyond them, there is nothing to widen and the next
        // computation reads every line.
        if (_lineCache && size_t(first) <= _lineCache->lines.size())
            _lineCache->insertRows(first, last - first + 1);
        else
            forgetLineSums();
    });
    connect(_proxyModel, &QAbstractItemModel::rowsRemoved, this, &FormSalesNoteDetail::forgetLineSums);
    connect(_proxyModel, &QAbstractItemModel::rowsMoved, this, &FormSalesNoteDetail::forgetLineSums);
    connect(_proxyModel, &QAbstractItemModel::layoutChanged, this, &FormSalesNoteDetail::forgetLineSums);
    connect(_proxyModel, &QAbstractItemModel::modelReset, this, &FormSalesNoteDetail::forgetLineSums);
    _extraActiveComponents << stockForm;
    connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormSalesNoteDetail::formatChanged);
}

void FormSalesNoteDetail::setDelegateRanges()
{
    const QList<QPair<int, QPair<double, double>>> ranges{
        {QuantityColumn, {0, amountLimit}},     {PriceColumn, {0, amountLimit}},
        {DiscountPercentColumn, {0, 100}},      {NetColumn, {0, totalLimit}},
        {CommissionColumn, {0, totalLimit}},    {ExemptColumn, {0, 100}}};
    // Columns whose editor is not an LKDouble are skipped. The exempt percent keeps two places
    // whatever the configuration says, while the others follow _decimals, which is why this runs
    // again after that number is read.
    for (const auto& range : ranges) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvSalesNoteDetail->itemDelegateForColumn(range.first)))
            editor->setRange(range.second.first, range.second.second,
                             range.first == ExemptColumn ? 2 : _decimals);
    }
}

void FormSalesNoteDetail::readConfiguration()
{
    // Comes before the new number of places is read: a line still waiting is computed here with
    // the places it was entered under, and sums made with the old number are not mixed with new
    // ones.
    forgetLineSums();
    _decimals = NKAccountingDecimals::of(*this);
    setDelegateRanges();
}

// The totals stay disconnected while the base class prepares the grid for a new note; addSetupConf
// connects them again once the totals row exists.
void FormSalesNoteDetail::addSetup()
{
    connectTotals(false);
    NKComponentBase::addSetup();
}

void FormSalesNoteDetail::addSetupConf()
{
    _totalsGuard = false;
    readConfiguration();
    // The three rates are kept as text for the life of the set-up. The VAT and ICE rates stand in
    // for items that carry -1 as their own, and the IT percent enters every line's taxes.
    _vatPercent = processRequest(taxesConfigForm, QStringLiteral("VATPercent"), QVariant()).toString();
    _iceRate = processRequest(taxesConfigForm, QStringLiteral("ICE"), QVariant()).toString();
    _itPercent = processRequest(taxesConfigForm, QStringLiteral("ITPercent"), QVariant()).toString();
    // The row must be there before the totals are connected, since the last row is taken for the
    // totals row whatever it holds: without it, the last line would be left out of the sums.
    appendTotalRow();
    connectTotals(true);
    xdvSalesNoteDetail->setEditTriggers(QAbstractItemView::EditTriggers(editTriggers));
    xdvSalesNoteDetail->setColumnWidth(StockColumn, 70);
    for (int column : {ExemptColumn, VatColumn, IceColumn})
        xdvSalesNoteDetail->setColumnWidth(column, 90);
    tbtAdd->setEnabled(true);
    tbtDelete->setEnabled(true);
    _blockPrice = processRequest(salesConfigForm, QStringLiteral("BlockPrice"), QVariant()).toBool();
    // These settings act on the lines later: the first two lock the price and the discount cells
    // of new lines, and the price list limit makes changeOf ask for a price to be marked when it
    // falls below its list price.
    _disableDetailDiscount =
        processRequest(salesConfigForm, QStringLiteral("DisableDetailDiscount"), QVariant()).toBool();
    _priceListLimit = processRequest(salesConfigForm, QStringLiteral("PriceListLimit"), QVariant()).toBool();
}

void FormSalesNoteDetail::editSetupConf()
{
    _totalsGuard = false;
    connectTotals(false);
    hideStoredColumns();
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    readConfiguration();
    // The sums were just forgotten, so this one change of the first line's quantity makes
    // recalculateAll add up every line. In a grid without lines row 0 is the totals row, and
    // cellChanged ignores it.
    calculateTotals(_proxyModel->index(0, QuantityColumn));
}

void FormSalesNoteDetail::fillModelPost()
{
    appendTotalRow();
    // Held because formatLineCell would take each barcode written here for a typed one and look
    // its item up again through barcodeTyped.
    connectFormatting(false);
    for (int row = 0; row < lineCount(); ++row) {
        const QString item = value(row, ItemColumn);
        if (item.isEmpty())
            continue;
        const QVariantList barcode = askComponent(itemForm, QStringLiteral("Barcode"), item).toList();
        if (!barcode.isEmpty())
            if (QStandardItem* found = cell(row, BarcodeColumn))
                found->setText(barcode.first().toString());
    }
    connectFormatting(true);
    // Every line loaded is a changed one, recomputed in one pass.
    if (!_calculating) {
        const QScopedValueRollback<bool> running(_calculating, true);
        forgetLineSums();
        // Treated as a change of price, so that each line's discount amount is worked out from its
        // percent and the totals are shown once at the end. The guard above sets _calculating, so
        // the cells written in this pass start no computation of their own.
        recalculate(AllLines, changeOf(PriceColumn, {}));
    }
    xdvSalesNoteDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (_currentAction == Editing)
        hideStoredColumns();
    // Connecting keeps the sums that were just built, unlike disconnecting, so the next change of
    // a single line can already be added without a full pass.
    connectTotals(true);
}

// A stored note shows neither the stock nor the exempt and VAT percents.
void FormSalesNoteDetail::hideStoredColumns()
{
    for (int column : {StockColumn, ExemptColumn, VatColumn})
        xdvSalesNoteDetail->setColumnWidth(column, 0);
}

// The lines contribute no fragment of their own when the note is disabled or enabled again.
QStringList FormSalesNoteDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return QStringList();
}

void FormSalesNoteDetail::acceptFormPostCommit() {}

// ---- The totals row ---------------------------------------------------------------------

void FormSalesNoteDetail::appendTotalRow()
{
    // Held because a change in the net or commission cell of the totals row makes formatLineCell
    // tell the note that its data changed, and building the row is no such change.
    connectFormatting(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        // These columns have no total. They get empty cells that cannot be edited, so the user
        // cannot type into the totals row.
        for (int column : {ItemColumn, BonusColumn, PriceColumn, DiscountPercentColumn}) {
            auto* empty = new QStandardItem;
            empty->setEditable(false);
            _objectModel->setItem(row, column, empty);
        }
        auto* label = new QStandardItem(tr("TOTALES :"));
        NKTotalsRow::styleLabel(label);
        _objectModel->setItem(row, BarcodeColumn, label);
        for (int column : {QuantityColumn, DiscountColumn, NetColumn, CommissionColumn, StockColumn, IceColumn}) {
            QStandardItem* total = _objectModel->item(row, column);
            if (!total) {
                total = new QStandardItem;
                _objectModel->setItem(row, column, total);
            }
            if (column == StockColumn) {
                total->setEditable(false);
                total->setTextAlignment(Qt::AlignCenter);
            } else {
                NKTotalsRow::styleSum(total);
            }
        }
        // The mark on the key cell keeps this row out of what is saved as the note's lines.
        if (QStandardItem* first = _objectModel->item(row, KeyColumn))
            first->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    }
    connectFormatting(true);
}

void FormSalesNoteDetail::lineChanged(const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles)
{
    Q_UNUSED(last)
    // A line's figures are computed from its cells' values (and the stock's
    // text) and three roles of their own: a change of what a cell only shows
    // (its mark, colour, flags, or the text of a value) changes none of them.
    static const QVector<int> computedFrom{NKItemRoles::ValueRole, ListPriceRole, UnitIceRole,
                                           CommissionPercentRole};
    const bool shownText = first.column() == StockColumn && roles.contains(Qt::DisplayRole);
    if (roles.isEmpty() || shownText
        || std::any_of(roles.cbegin(), roles.cend(), [](int role) { return computedFrom.contains(role); }))
        cellChanged(first, roles);
}

void FormSalesNoteDetail::calculateTotals(const QModelIndex& index)
{
    // Passing no roles makes the cell count as wholly changed, so the line is computed even when
    // nothing was written to it just now.
    cellChanged(index, {});
}

void FormSalesNoteDetail::cellChanged(const QModelIndex& index, const QVector<int>& roles)
{
    // The form's own writes notify changes; a recomputation already running
    // takes them into account, so they start none of their own.
    if (_calculating || !index.isValid() || !_proxyModel)
        return;
    const QScopedValueRollback<bool> running(_calculating, true);
    const int row = index.row();
    const int column = index.column();
    // While prependLine holds _totalsGuard, a change of the percent skips this branch and then
    // drops out below, since the percent is not among the watched columns; the line being made is
    // not computed from it.
    if (column == DiscountPercentColumn && !_totalsGuard) {
        if (isLine(row))
            changeLine(row, changeOf(column, roles));
        return;
    }
    static const QList<int> watched{BonusColumn,      QuantityColumn, PriceColumn, DiscountColumn,
                                    CommissionColumn, StockColumn,    ExemptColumn};
    if (!watched.contains(column) || row >= gridRows() - 1)
        return;
    // The bonus is no figure of the line itself. It acts through the price, so bonusChanged
    // decides whether the line has to be computed at all.
    if (column == BonusColumn) {
        bonusChanged(row);
        return;
    }
    changeLine(row, changeOf(column, roles));
}

// Translates a changed column into the work its line needs. A quantity, price or percent has the
// discount worked out from the percent; a discount amount is kept and the percent follows it;
// stock and exempt leave both alone, and the line is merely added up again.
FormSalesNoteDetail::LineChange FormSalesNoteDetail::changeOf(int column, const QVector<int>& roles) const
{
    LineChange change;
    // The percent has no total of its own, so its change shows the same totals as a change of the
    // discount amount.
    change.totalsShown = totalsShownBy(column == DiscountPercentColumn ? DiscountColumn : column);
    const bool valueChanged = roles.isEmpty() || roles.contains(NKItemRoles::ValueRole);
    switch (column) {
    case QuantityColumn:
    case PriceColumn:
    case DiscountPercentColumn:
        change.markPrice = column == PriceColumn && _priceListLimit;
        change.discount = LineChange::DiscountFromPercent;
        return commissionFromNet(change);
    case DiscountColumn:
        // The same cell is written by code and typed by the user. With _totalsGuard held the
        // amount is taken as it is; otherwise it is capped and its percent is recalculated.
        change.discount = _totalsGuard ? LineChange::DiscountWritten : LineChange::DiscountTyped;
        return commissionFromNet(change);
    // On its own a written commission is computed like an untouched one: addLine reads the cell.
    // The difference appears when changes are merged, where it replaces a waiting
    // CommissionFromNet, so the written amount is not overwritten. A change of other roles, such
    // as the percent, leaves the waiting mode as it is.
    case CommissionColumn:
        if (valueChanged)
            change.commission = LineChange::CommissionWritten;
        return change;
    default:
        return change;
    }
}

FormSalesNoteDetail::LineChange FormSalesNoteDetail::commissionFromNet(LineChange change) const
{
    // The commission follows the net amount only in a new note; in any other action the amount in
    // the cell is kept and simply added up.
    if (_currentAction == Adding)
        change.commission = LineChange::CommissionFromNet;
    return change;
}

// Collects changes for at most one line. Outside a batch the line is computed at once; inside one
// it waits, so that writing a price and then a discount percent costs one computation. A change in
// another line first computes the one waiting.
void FormSalesNoteDetail::changeLine(int row, const LineChange& change)
{
    if (_pendingLine && _pendingLine->line.row() != row)
        computePendingLine();
    if (!_pendingLine) {
        _pendingLine = std::make_unique<PendingLine>();
        _pendingLine->line = QPersistentModelIndex(_proxyModel->index(row, 0));
    }
    LineChange& pending = _pendingLine->change;
    pending.add(change);
    // The percent is fixed at the moment of the change, because the cell's percent may be replaced
    // before the waiting line is computed. Merging a later commission change clears it, so it is
    // then read again.
    if (pending.commission == LineChange::CommissionFromNet && !pending.commissionPercent)
        pending.commissionPercent = cellData(row, CommissionColumn, CommissionPercentRole);
    // A typed discount does not wait even in a batch: it is capped by the gross amount as it
    // stands now, and a later write to the quantity or price would move that limit.
    if (_totalsBatch == 0 || change.discount == LineChange::DiscountTyped)
        computePendingLine();
}

void FormSalesNoteDetail::computePendingLine()
{
    // Taken out of the member before anything is computed, so that a nested call finds nothing
    // waiting and the line is not computed twice. The persistent index gives the current row: a
    // line waiting at row 0 is computed at row 1 after another was put on top.
    const std::unique_ptr<PendingLine> pending = std::move(_pendingLine);
    // A line removed since is no longer added up.
    if (!pending || !pending->line.isValid())
        return;
    const QScopedValueRollback<bool> running(_calculating, true);
    recalculate(pending->line.row(), pending->change);
}

TKDouble FormSalesNoteDetail::discountFromPercent(int row, const TKDouble& quantity, const TKDouble& price)
{
    // The amount comes back as the cell holds it, so the discount that addLine subtracts from the
    // gross is exactly the one shown.
    return writeAmount(row, DiscountColumn,
                       NKNoteAmounts::lineDiscount(quantity, price, amount(row, DiscountPercentColumn)));
}

// A line given as a bonus costs nothing: its price is set to 0 and locked. When the mark is
// removed the price becomes editable again but keeps its value, so no figure changes and nothing
// is computed.
void FormSalesNoteDetail::bonusChanged(int row)
{
    QStandardItem* price = cell(row, PriceColumn);
    if (!price)
        return;
    const QString bonus = value(row, BonusColumn);
    const bool given = bonus == QLatin1String("1") || bonus.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    price->setEditable(!given);
    if (!given)
        return;
    NKGridCell::setRoles(price, {{NKItemRoles::ValueRole, QStringLiteral("0")}, {Qt::DisplayRole, QStringLiteral("0.00")}});
    // Asked for explicitly, because cellChanged is still running and the price written above
    // therefore starts no computation.
    changeLine(row, changeOf(PriceColumn, {}));
}

// Drops the sums kept by line, which makes the next computation read every line. Needed whenever
// rows change places or disappear, or cells change without being noticed, because the sums are
// found by row number alone.
void FormSalesNoteDetail::forgetLineSums()
{
    // A line's changes waiting are computed as the lines were.
    if (_pendingLine)
        computePendingLine();
    _lineCache.reset();
}

// Within a batch the region form is asked once and the answer kept until the batch ends. Outside
// one it is asked each time, so a changed configuration is noticed by the next computation.
QString FormSalesNoteDetail::country()
{
    if (_totalsBatch > 0 && _batchCountry)
        return *_batchCountry;
    const QString country =
        processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant()).toString();
    if (_totalsBatch > 0)
        _batchCountry = country;
    return country;
}

// Adds one changed line to the kept totals when they still hold, and otherwise computes all lines.
// With a net total of 250 and a line going from 100 to 80, the total becomes 250 - 100 + 80 = 230
// without reading another line.
void FormSalesNoteDetail::recalculate(int changedRow, const LineChange& change)
{
    const QString country = this->country();
    LineCache* cache = _lineCache.get();
    // Only the changed line may be one not known yet.
    const bool incremental = cache && isLine(changedRow) && cache->lines.size() == size_t(gridRows())
        && cache->action == _currentAction && cache->country == country
        && cache->unknown <= (cache->known.at(size_t(changedRow)) ? 0 : 1);
    // A row that is no line, such as the -1 passed by deleteRow, also leads here, as do a
    // different number of rows, another action or country, and another line whose figures are not
    // known yet.
    if (!incremental) {
        recalculateAll(changedRow, change, country);
        return;
    }
    Sums line;
    addLine(changedRow, change, country, line);
    const size_t at = size_t(changedRow);
    // A known line first takes its old figures out of the total. An unknown one has added nothing
    // so far, so it only becomes known.
    if (cache->known.at(at)) {
        cache->total.add(cache->lines.at(at), -1);
    } else {
        cache->known[at] = true;
        --cache->unknown;
    }
    cache->total.add(line, 1);
    cache->lines[at] = line;
    writeTotals(change.totalsShown, cache->total);
}

// Computes every line and builds the sums anew. Only the changed line, or each one when AllLines
// is passed, gets the change; the others keep their discount and commission, though their net
// amount and taxes are written again.
void FormSalesNoteDetail::recalculateAll(int changedRow, const LineChange& change, const QString& country)
{
    auto cache = std::make_unique<LineCache>();
    cache->action = _currentAction;
    cache->country = country;
    // The totals row adds nothing.
    cache->lines.resize(size_t(gridRows()));
    // Sized with the totals row included, because recalculate compares the size with the grid's
    // rows. All entries count as known: the lines are computed just below and the totals row adds
    // zeros.
    cache->known.resize(size_t(gridRows()), true);
    const LineChange unchanged;
    for (int row = 0; row < lineCount(); ++row) {
        Sums& line = cache->lines[size_t(row)];
        addLine(row, row == changedRow || changedRow == AllLines ? change : unchanged, country, line);
        cache->total.add(line, 1);
    }
    writeTotals(change.totalsShown, cache->total);
    _lineCache = std::move(cache);
}

// Computes one line, writes its results to its cells and adds its figures to sums, which the
// caller passes empty. For quantity 3, price 10 and discount 5, the gross is 30 and the net 25; a
// commission percent of 4 then gives 1. The order matters: taxes and commission need the net left
// after the discount has been settled.
void FormSalesNoteDetail::addLine(int row, const LineChange& change, const QString& country, Sums& sums)
{
    const TKDouble stock = amountOf(text(row, StockColumn));
    const TKDouble quantity = amount(row, QuantityColumn);
    const TKDouble price = amount(row, PriceColumn);
    // A price equal to the list price is valid: against a list price of 10, a price of 10 is
    // accepted and 9.50 is marked.
    if (change.markPrice)
        markCell(row, PriceColumn, price >= amountOf(cellData(row, PriceColumn, ListPriceRole)));
    TKDouble discount = change.discount == LineChange::DiscountFromPercent ? discountFromPercent(row, quantity, price)
                                                                          : amount(row, DiscountColumn);
    const TKDouble gross = quantity * price;
    sums.quantity = sums.quantity + quantity;
    sums.discount = sums.discount + discount;
    TKDouble net = gross - discount;
    TKDouble ice = zero;
    // In a new note the ICE is the quantity times the amount for one unit, so 3 units at 1.50 give
    // 4.50. A stored note reads the line's amount from its cell, and in any other action the line
    // adds none.
    if (_currentAction == Adding)
        ice = quantity * amountOf(cellData(row, IceColumn, UnitIceRole));
    else if (_currentAction == Editing)
        ice = amount(row, IceColumn);
    if (change.discount == LineChange::DiscountTyped)
        typedDiscount(row, gross, discount, net, sums);
    const NKSalesLineTaxes::Taxes taxes = NKSalesLineTaxes::of(
        country, {net, amount(row, ExemptColumn), amount(row, VatColumn), ice, discount, amountOf(_itPercent)});
    const TKDouble lineNet = writeAmount(row, NetColumn, net);
    // The tax parts have no columns in a line, so they are kept as roles of its exempt cell, where
    // itemInfo reads them to split the sales by category.
    NKGridCell::setRoles(cell(row, ExemptColumn), {{LineVatRole, taxes.vat.toQString(_decimals)},
                                                   {Line87Role, taxes.amount87.toQString(_decimals)},
                                                   {DiscountVatRole, taxes.discountVat.toQString(_decimals)},
                                                   {Discount87Role, taxes.discount87.toQString(_decimals)}});
    if (_currentAction == Adding)
        writeAmount(row, IceColumn, ice);
    sums.vat = sums.vat + taxes.vat;
    sums.amount87 = sums.amount87 + taxes.amount87;
    sums.discountVat = sums.discountVat + taxes.discountVat;
    sums.discount87 = sums.discount87 + taxes.discount87;
    sums.net = sums.net + net;
    sums.ice = sums.ice + ice;
    sums.it = sums.it + taxes.it;
    sums.exempt = sums.exempt + taxes.exemptAmount;
    // Both computed modes take the percent of lineNet, the net as its cell holds it; they differ
    // only in whether the multiplication or the division comes first. The percent fixed in the
    // change is preferred to the one in the cell.
    TKDouble commission;
    if (change.commission == LineChange::CommissionFromNet || change.commission == LineChange::CommissionLoaded) {
        const TKDouble percent = amountOf(change.commissionPercent.value_or(
            cellData(row, CommissionColumn, CommissionPercentRole)));
        commission = writeAmount(row, CommissionColumn,
                                 change.commission == LineChange::CommissionLoaded ? (lineNet * percent) / hundred
                                                                                    : lineNet * (percent / hundred));
    } else {
        commission = amount(row, CommissionColumn);
    }
    sums.stock = sums.stock + stock;
    sums.commission = sums.commission + commission;
}

// A discount amount typed by the user: at most the line's gross amount, and
// its percent of it shown beside.
void FormSalesNoteDetail::typedDiscount(int row, const TKDouble& gross, TKDouble& discount, TKDouble& net, Sums& sums)
{
    const NKNoteAmounts::TypedDiscount kept = NKNoteAmounts::typedDiscount(gross, discount, net);
    // The typed amount was already added to the sum, so it is exchanged for the one kept: for a
    // gross of 100 and a typed 120, the sum goes 120 - 120 + 100 = 100.
    if (kept.capped) {
        writeAmount(row, DiscountColumn, kept.discount);
        sums.discount = sums.discount - discount + kept.discount;
    }
    net = kept.net;
    discount = kept.discount;
    const QString percent = kept.percent.toQString(_decimals);
    // The value stays a bare number and only the shown text gets the percent sign. As _calculating
    // is held, this write does not come back as a changed percent, which would replace the typed
    // amount by one worked out from a shortened percent.
    NKGridCell::setRoles(cell(row, DiscountPercentColumn),
                         {{NKItemRoles::ValueRole, percent}, {Qt::DisplayRole, QString(percent + QStringLiteral(" %"))}});
}

// Picks the totals a column's change can move. Stock and commission touch just their own total,
// while any other column may change the net, and through it the commission and the totals sent to
// the note.
int FormSalesNoteDetail::totalsShownBy(int changedColumn)
{
    return changedColumn == StockColumn ? StockTotal
        : changedColumn == CommissionColumn ? CommissionTotal
                                            : CommissionTotal | LineTotals;
}

void FormSalesNoteDetail::writeTotals(int shown, const Sums& sums)
{
    // In a batch nothing is shown yet: the totals to show add up over the changes, while the sums
    // are replaced each time, since the latest ones already include the earlier changes.
    if (_totalsBatch > 0) {
        _pendingTotals |= shown;
        *_batchSums = sums;
        return;
    }
    showTotals(shown, sums);
}

// Runs changes with the totals held back and shows them once at the end. Batches may be nested, as
// when putLines puts in lines that each open their own; only the outermost one shows anything.
void FormSalesNoteDetail::inTotalsBatch(const std::function<void()>& changes)
{
    if (_totalsBatch == 0) {
        _pendingTotals = 0;
        _batchSums = std::make_unique<Sums>();
    }
    ++_totalsBatch;
    changes();
    // Computed while the batch still counts, so that the totals of the waiting line join those
    // shown below and are not shown apart.
    if (_totalsBatch == 1)
        computePendingLine();
    if (--_totalsBatch > 0)
        return;
    // Taken out of the member before being shown, because showing the totals asks the note, and a
    // batch started from there must begin with sums of its own.
    const std::unique_ptr<Sums> sums = std::move(_batchSums);
    _batchCountry.reset();
    if (_pendingTotals)
        showTotals(_pendingTotals, *sums);
}

void FormSalesNoteDetail::showTotals(int shown, const Sums& sums)
{
    const int totals = gridRows() - 1;
    if (totals < 0)
        return;
    // What each totals cell is to show, written whole once worked out.
    struct TotalCell
    {
        QStandardItem* found;
        QMap<int, QVariant> roles;
    };
    QMap<int, TotalCell> totalCells;
    // Gathers the roles of each totals cell first, so that a cell with several of them, such as
    // the exempt one with its tax parts, is written in a single change.
    const auto show = [&](int column, int role, const TKDouble& sum) {
        auto total = totalCells.find(column);
        if (total == totalCells.end())
            total = totalCells.insert(column, {cell(totals, column), {}});
        if (total->found)
            showSum(total->found, role, sum, total->roles);
    };
    const auto writeShown = [&] {
        for (const TotalCell& total : qAsConst(totalCells))
            NKGridCell::setRoles(total.found, total.roles);
    };
    if (shown & StockTotal)
        show(StockColumn, Qt::DisplayRole, sums.stock);
    if (shown & CommissionTotal)
        show(CommissionColumn, Qt::DisplayRole, sums.commission);
    if (!(shown & LineTotals)) {
        writeShown();
        return;
    }
    show(QuantityColumn, Qt::DisplayRole, sums.quantity);
    show(DiscountColumn, Qt::DisplayRole, sums.discount);
    show(NetColumn, Qt::DisplayRole, sums.net);
    show(VatColumn, Qt::DisplayRole, sums.vat);
    show(ExemptColumn, Qt::DisplayRole, sums.exempt);
    show(IceColumn, Qt::DisplayRole, sums.ice);
    // From here on the totals have no column of their own. They are stored as roles of the VAT and
    // exempt cells of the totals row, from which processRequestExec answers ITTotal, TaxTotal87
    // and the discount tax requests.
    show(VatColumn, ItTotalRole, sums.it);
    show(ExemptColumn, LineVatRole, sums.vat);
    show(ExemptColumn, Line87Role, sums.amount87);
    show(ExemptColumn, DiscountVatRole, sums.discountVat);
    show(ExemptColumn, Discount87Role, sums.discount87);
    writeShown();
    // The note receives the gross amount, worked out as net plus discount: 25 and 5 are sent as 30
    // and 5, along with the number of places they were written with.
    askNote(QStringLiteral("SetLineTotals"), QStringList{(sums.net + sums.discount).toQString(_decimals),
                                                         sums.discount.toQString(_decimals), QString::number(_decimals)});
}

void FormSalesNoteDetail::showSum(QStandardItem* total, int role, const TKDouble& sum, QMap<int, QVariant>& written)
{
    // Gives each pair of column and role its own number as long as the role is below
    // rolesPerColumn. With Qt::UserRole at 256 that constant is 1280, so the shown text of column
    // 2 has the key 2560.
    const int key = total->column() * rolesPerColumn + role;
    const auto shown = _shownSums.constFind(key);
    // The cell's text is compared as well as the sum, because a totals row made anew has empty
    // cells while the remembered sum may be the same; without this they would stay empty.
    if (shown != _shownSums.cend() && shown->decimals == _decimals && shown->sum == sum
        && total->data(role).toString() == shown->text)
        return;
    const QString text = sum.toQString(_decimals);
    written.insert(role, text);
    _shownSums.insert(key, {sum, _decimals, text});
}

// ---- Lines ------------------------------------------------------------------------------

void FormSalesNoteDetail::prependRow()
{
    inTotalsBatch([this] { prependLine(); });
}

void FormSalesNoteDetail::prependLine()
{
    // Discount texts written while the line is being made are not typed by the user. The guard
    // keeps them from being capped and from rewriting the percent.
    const QScopedValueRollback<bool> guard(_totalsGuard, true);
    bool computed = false;
    NKRecordRows(*this).prepend([&](const QList<QStandardItem*>& cells) { computed = prepareLine(cells); });
    if (gridRows() == 0)
        return;
    // Passed as a change of the shown text alone, the way the grid reports a new stock. It has to
    // wait until here because the line had no row while prepareLine filled its cells.
    if (computed)
        cellChanged(_proxyModel->index(0, StockColumn), {Qt::DisplayRole, Qt::EditRole});
    xdvSalesNoteDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
    // With a line in the grid the note's critical widgets are disabled; deleteRow enables them
    // again when the last line is gone.
    askNote(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("0"));
}

// Fills the cells of a new line before they are in the grid and returns whether the line must
// still be computed afterwards. Writing zeros directly spares that computation for an ordinary
// empty line.
bool FormSalesNoteDetail::prepareLine(const QList<QStandardItem*>& cells)
{
    giveNewLineLooks(cells);
    const bool stockShown = giveNewLineTexts(cells);
    // The stock shown is what a line's stock sum takes: the line is
    // computed as for a changed stock, once it is in the grid. A line that
    // adds nothing is given here what its computation writes.
    const bool computed = stockShown && _totalsConnected && !_calculating && gridRows() > 0;
    if (!computed || !addsNothing(cells))
        return computed;
    const QString zeroText = zero.toQString(_decimals);
    NKGridCell::set(cells.value(NetColumn), zeroText);
    if (_currentAction == Adding)
        NKGridCell::set(cells.value(IceColumn), zeroText);
    if (QStandardItem* exempt = cells.value(ExemptColumn)) {
        for (int role : {LineVatRole, Line87Role, DiscountVatRole, Discount87Role})
            exempt->setData(zeroText, role);
    }
    return false;
}

void FormSalesNoteDetail::giveNewLineLooks(const QList<QStandardItem*>& cells)
{
    // The locks on the discount and the price apply to a new note only, as the settings behind
    // them are read by addSetupConf.
    if (_currentAction == Adding && _disableDetailDiscount) {
        for (int column : {DiscountPercentColumn, DiscountColumn})
            if (QStandardItem* found = cells.value(column))
                found->setEditable(false);
    }
    if (QStandardItem* price = cells.value(PriceColumn)) {
        price->setBackground(QBrush(unlistedPriceColour));
        if (_currentAction == Adding && _blockPrice)
            price->setEditable(false);
    }
    if (QStandardItem* stock = cells.value(StockColumn)) {
        stock->setEditable(false);
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Returns whether the stock's text had to be changed to 0, which prepareLine treats as a change of
// stock. The cells belong to no grid yet and notify nobody, so the formatting is called here
// directly.
bool FormSalesNoteDetail::giveNewLineTexts(const QList<QStandardItem*>& cells)
{
    const QString none = QStringLiteral("0");
    QStandardItem* stock = cells.value(StockColumn);
    const bool stockShown = stock && stock->text() != none;
    if (stockShown)
        stock->setText(none);
    // The discount and the commission take their formats again with their
    // texts, as a line's cells changed in the grid do.
    const bool formatted = !_formattingHeld && gridRows() > 0;
    for (int column : {DiscountColumn, CommissionColumn}) {
        QStandardItem* found = cells.value(column);
        if (!found || found->text() == none)
            continue;
        found->setText(none);
        if (formatted)
            formatCell(found, column);
    }
    NKGridCell::set(cells.value(ItemColumn), QString());
    return stockShown;
}

// Whether a new line's cells, as they start (its stock shown as none),
// give it no amount, tax or commission: its figures are then zeros
// whatever its taxes.
bool FormSalesNoteDetail::addsNothing(const QList<QStandardItem*>& cells) const
{
    const auto amountAt = [&cells](int column, int role) {
        const QStandardItem* found = cells.value(column);
        return amountOf(found ? found->data(role).toString() : QString());
    };
    const TKDouble quantity = amountAt(QuantityColumn, NKItemRoles::ValueRole);
    const TKDouble ice = _currentAction == Adding ? quantity * amountAt(IceColumn, UnitIceRole)
                                                  : amountAt(IceColumn, NKItemRoles::ValueRole);
    return quantity * amountAt(PriceColumn, NKItemRoles::ValueRole) == zero
        && amountAt(DiscountColumn, NKItemRoles::ValueRole) == zero
        && amountAt(CommissionColumn, NKItemRoles::ValueRole) == zero && ice == zero;
}

void FormSalesNoteDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    // As for a changed quantity, also when no line is left: the totals then
    // go back to zero.
    if (!_calculating) {
        const QScopedValueRollback<bool> running(_calculating, true);
        forgetLineSums();
        // No row takes the change, as -1 is no line; it only selects which totals are shown, here
        // the commission, the line totals and those the note receives.
        recalculate(-1, changeOf(QuantityColumn, {}));
    }
    if (gridRows() <= 1)
        askNote(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormSalesNoteDetail::clearLines()
{
    // The number of lines is read once, so the loop ends after that many calls. Each time the top
    // line is made current before deleteRow is called, and the totals row is not counted.
    for (int line = lineCount(); line > 0; --line) {
        xdvSalesNoteDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
        deleteRow();
    }
}

void FormSalesNoteDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetAllFilter"));
}

// ---- Item entry -------------------------------------------------------------------------

void FormSalesNoteDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    Q_UNUSED(role)
    Q_UNUSED(rowModifiers)
    inTotalsBatch([&] { putItem(status, row, senderWidget, key); });
}

void FormSalesNoteDetail::putItem(const QString& status, const QString& row, const QString& senderWidget,
                                  const QString& key)
{
    // The sender is a grid position such as "0,3", row and then column, in the form that
    // barcodeTyped also builds. Anything that does not read as two numbers, or names another
    // column than the item's, is ignored without a message.
    const QStringList position = senderWidget.split(QLatin1Char(','));
    bool rowRead = false;
    bool columnRead = false;
    const int line = position.value(0).toInt(&rowRead);
    const int column = position.value(1).toInt(&columnRead);
    if (!rowRead || !columnRead || column != ItemColumn)
        return;
    if (!isLine(line)) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    // An item that was not found keeps its line: the cell is marked invalid and shows the key with
    // a note after it, and no price, stock or tax is asked for.
    if (status != QLatin1String("1")) {
        markCell(line, ItemColumn, false);
        if (QStandardItem* item = cell(line, ItemColumn))
            item->setText(value(line, ItemColumn) + tr(" - No válido"));
        return;
    }
    NKComponentBase* items = component(itemForm);
    QString barcode;
    if (items) {
        items->activateInit();
        waitComponentInit(items);
        barcode = items->processRequestExec(QStringLiteral("Barcode"), key).toList().value(0).toString();
    }
    // The price comes over the network, and the interface breathes while it
    // is awaited: asked before the line is written, it shows the line once,
    // whole.
    const bool supplied = _currentAction != Editing;
    // The item's key must already be in the cell, because askSupply reads it from there and the
    // code below writes only the name. In a stored note no supply is asked, so its price and stock
    // stay as they were.
    const std::optional<Supply> supply = supplied ? askSupply(line, true) : std::nullopt;
    // The item's record arrives in its table's order; its columns are
    // found by name, as the item form's metadata places them.
    const QStringList record = row.split(QLatin1Char('|'));
    const auto field = [&](const char* name) {
        return items ? record.value(items->headerFieldsMap(QLatin1String(name)), QString()) : QString();
    };
    QString vat = field("fldTax");
    // A tax of -1 means that the item has no rate of its own and takes the configured one; a rate
    // of 0 is a real value and stays 0. The ICE rate below follows the same rule.
    if (amountOf(vat) == TKDouble(-1.0))
        vat = _vatPercent;
    const TKDouble volume = amountOf(field("fldItemVolume"));
    TKDouble rate = amountOf(field("fldICE"));
    if (rate == TKDouble(-1.0))
        rate = amountOf(_iceRate);
    // The ICE of one unit is its volume times the rate: 0.75 at a rate of 2 gives 1.50. An item
    // without volume bears none.
    const QString unitIce = volume > zero ? (volume * rate).toQString(_decimals) : QStringLiteral("0");
    // The barcode written below must not be taken for a typed one, which would send the same
    // search again.
    connectFormatting(false);
    QMap<int, QVariant> itemRoles = NKGridCell::marks(true);
    itemRoles.insert(Qt::DisplayRole, field("fldName"));
    itemRoles.insert(CategoryRole, field("codFamily"));
    itemRoles.insert(ItemTypeRole, field("codType"));
    NKGridCell::setRoles(cell(line, ItemColumn), itemRoles);
    if (QStandardItem* found = cell(line, BarcodeColumn))
        found->setText(barcode);
    connectFormatting(true);
    if (_currentAction == Adding) {
        write(line, ExemptColumn, field("fldExempt"));
        write(line, VatColumn, vat);
        if (QStandardItem* ice = cell(line, IceColumn))
            ice->setData(unitIce, UnitIceRole);
    }
    if (supply)
        putSupply(line, *supply);
    else if (supplied)
        putUnsupplied(line);
    // Comes last because it needs the item already marked valid, and because its commission mode
    // must replace the one left by the price and discount writes merged in the same batch.
    loadCommission(line);
}

// The item's whole record is asked, not only its name: the line takes the
// item's taxes, category and type from it. The item column names no record
// filter, so no filter question goes before.
void FormSalesNoteDetail::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                  const QString& position, const QString& key, bool sendToServer)
{
    Q_UNUSED(filter)
    NKComponentBase* foreign = component(foreignComponentName);
    const NKRequestElements children{
        {QStringLiteral("SenderWidget"), position},
        {QStringLiteral("Table"), foreign ? foreign->dbTable() : QString()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), QStringLiteral("Complete")},
    };
    if (sendToServer)
        emit actionRequest(NKRequestWriter::action(NKRequestWriter::Document, QStringLiteral("RuradaDBSearch"),
                                                   componentName(), children, NKRequestWriter::NameFirst));
}

void FormSalesNoteDetail::formatItem(const QModelIndex& index)
{
    formatLineCell(index, true);
}

void FormSalesNoteDetail::formatLineCell(const QModelIndex& index, bool checkQuantity)
{
    // The totals row is not formatted. A change of its net or commission shows that the lines
    // changed, and the note is told so.
    const int totals = gridRows() - 1;
    if (index.row() == totals && (index.column() == NetColumn || index.column() == CommissionColumn)) {
        askNote(QStringLiteral("SetDataChanged"));
        return;
    }
    const int column = index.column();
    if (!index.isValid() || column < BarcodeColumn || (column > DiscountColumn && column != CommissionColumn)
        || !isLine(index.row()))
        return;
    // Formatting and checking write to cells themselves; without the hold each of those writes
    // would come back here.
    connectFormatting(false);
    if (QStandardItem* changed = cell(index.row(), column))
        formatCell(changed, column);
    if (column == BarcodeColumn)
        barcodeTyped(index.row());
    else if (column == QuantityColumn && checkQuantity)
        quantityTyped(index.row());
    connectFormatting(true);
}

void FormSalesNoteDetail::formatCell(QStandardItem* changed, int column)
{
    if (_processAction) {
        const QStandardItem* header = _objectModel->horizontalHeaderItem(column);
        // The format comes from the column's header, and a header without one counts as 0.
        _processAction->formatItem(changed, false, header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    }
    if (column == CommissionColumn)
        markWhole(changed, amountOf(NKGridCell::value(changed)) >= zero);
}

// Looks up a typed barcode and fills the item's cell with the name and key found. The price, stock
// and commission come a moment later, and the server is asked for the item's full record, which
// reaches the line through putItem.
void FormSalesNoteDetail::barcodeTyped(int row)
{
    const QString barcode = text(row, BarcodeColumn);
    if (barcode.isEmpty())
        return;
    const QVariantList found = askComponent(itemForm, QStringLiteral("KeyFromBarcode"), barcode).toList();
    QStandardItem* item = cell(row, ItemColumn);
    if (!item)
        return;
    // A found item answers with its key and its name, so a shorter answer means that no item has
    // this barcode. The line stays, with its item marked invalid.
    if (found.size() < 2) {
        item->setText(tr("Código inválido"));
        markCell(row, ItemColumn, false);
        return;
    }
    const QString key = found.at(0).toString();
    item->setText(found.at(1).toString());
    item->setData(key, NKItemRoles::ValueRole);
    markCell(row, ItemColumn, true);
    // Put off until the event loop runs again, since this method is called from within a cell's
    // change with the formatting held. The row is kept as a number, so both calls check again that
    // it is still a line.
    QTimer::singleShot(0, this, [this, row] {
        loadPriceAndQuantity(row, true);
        loadCommission(row);
    });
    searchRecordXMLDelegate(QString(), itemForm, QStringLiteral("%1,%2").arg(row).arg(ItemColumn), key, true);
}

void FormSalesNoteDetail::quantityTyped(int row)
{
    const QString quantityText = value(row, QuantityColumn);
    // With the quantity or the price still empty the line is not complete enough to judge, and its
    // mark stays as it was.
    if (quantityText.isEmpty() || value(row, PriceColumn).isEmpty())
        return;
    markCell(row, QuantityColumn, quantityAccepted(row, amountOf(quantityText)));
}

// A quantity above the line's stock is refused, unless the note or the item
// is a service, or the note accepts a negative stock.
bool FormSalesNoteDetail::quantityAccepted(int row, const TKDouble& quantity)
{
    const QString itemType = cellData(row, ItemColumn, ItemTypeRole);
    const bool above = quantity > amountOf(text(row, StockColumn));
    // A quantity of 6 against a stock of 5 is refused for goods but accepted for a service. The
    // note is asked about negative stock only when the quantity is above it, so an ordinary
    // quantity costs no such question.
    bool valid = quantity != zero;
    if (valid && above && noteText(QStringLiteral("NoteType")) != serviceType && itemType != serviceType)
        valid = false;
    if (above && askNote(QStringLiteral("AcceptNegative")).toBool())
        valid = true;
    return valid;
}

// Asks for the supply of a line and writes it, or clears the line when its item is not valid or
// the note has no warehouse. With putPrice false the stock alone is refreshed, which keeps the
// price an order note brought. A stored note is not touched.
void FormSalesNoteDetail::loadPriceAndQuantity(int row, bool putPrice)
{
    if (_currentAction == Editing || !isLine(row))
        return;
    const std::optional<Supply> supply = cellValid(row, ItemColumn) ? askSupply(row, putPrice) : std::nullopt;
    if (supply)
        putSupply(row, *supply);
    else
        putUnsupplied(row);
}

std::optional<FormSalesNoteDetail::Supply> FormSalesNoteDetail::askSupply(int row, bool withPrice)
{
    // Without a warehouse there is no stock to ask for, and the caller then treats the line as
    // unsupplied.
    const QString warehouse = noteText(QStringLiteral("CurrentWarehouse"));
    if (warehouse.isEmpty() || !cell(row, ItemColumn))
        return std::nullopt;
    const QString currency = noteText(QStringLiteral("CurrentCurrency"));
    const QString item = value(row, ItemColumn);
    const QVariantList stockList = askComponent(stockForm, QStringLiteral("TotalCostAndQuantity"),
                                                QVariantList{warehouse, item}).toList();
    Supply supply;
    supply.priced = withPrice;
    if (withPrice) {
        const QString priceList = processRequest(noteForm, QStringLiteral("PriceList"), QVariant()).toString();
        // A note without a price list leaves the defaults of Supply: price 0 and no discount. The
        // line then shows the colour of an unlisted price.
        if (!priceList.isEmpty()) {
            // The answer holds the price, the discount percent and the currency, in that order; a
            // price in a named currency is converted by the note.
            const QStringList answer = processRequest(QStringLiteral("FormPriceList"), QStringLiteral("PriceAndCurrency"),
                                                      QVariantList{priceList, item}).toStringList();
            supply.discountPercent = answer.value(1);
            // A list that names no currency prices in the note's.
            const QString listCurrency = answer.value(2).simplified();
            supply.price = listCurrency.isEmpty()
                               ? answer.value(0)
                               : askNote(QStringLiteral("ConvertCurrency"),
                                         QVariantList{listCurrency, currency, answer.value(0)}).toString();
        }
    }
    const QString stock = stockList.value(1).toString();
    supply.stock = stock.isEmpty() ? QStringLiteral("0") : stock;
    return supply;
}

void FormSalesNoteDetail::putSupply(int row, const Supply& supply)
{
    // The stock is written before the quantity is judged at the end, because quantityAccepted
    // compares it with the stock cell's text.
    const TKDouble quantity = amount(row, QuantityColumn);
    if (QStandardItem* stockCell = cell(row, StockColumn))
        stockCell->setText(supply.stock);
    if (supply.priced) {
        // Rounded before it is stored, so that the list price and the line's price are the same
        // text. With the limit on, the price is therefore valid as it arrives and is marked only
        // when it is lowered afterwards.
        TKDouble listed = amountOf(supply.price);
        listed = listed.roundDec(listed, _decimals);
        // The list price is the price the line takes.
        const QString price = listed.toQString(_decimals);
        NKGridCell::setRoles(cell(row, PriceColumn),
                             {{Qt::BackgroundRole, QBrush(listed > zero ? validColour : unlistedPriceColour)},
                              {ListPriceRole, price},
                              {NKItemRoles::ValueRole, price},
                              {Qt::DisplayRole, price}});
        write(row, DiscountPercentColumn, supply.discountPercent);
    }
    // The stock arrived: the quantity is judged as a typed one is.
    markCell(row, QuantityColumn, quantityAccepted(row, quantity));
}

// A line without a valid item, or of a note without warehouse.
void FormSalesNoteDetail::putUnsupplied(int row)
{
    // There is no stock to compare with here, so a quantity is valid as soon as it is not zero.
    const TKDouble quantity = amount(row, QuantityColumn);
    if (QStandardItem* stock = cell(row, StockColumn))
        stock->setText(QStringLiteral("0"));
    if (QStandardItem* price = cell(row, PriceColumn)) {
        const QString shown = price->text().endsWith(QLatin1Char('$')) ? QStringLiteral("0") : QStringLiteral("0.00");
        NKGridCell::setRoles(price, {{Qt::DisplayRole, shown}, {NKItemRoles::ValueRole, QStringLiteral("0")}});
    }
    write(row, DiscountPercentColumn, QStringLiteral("0.00"));
    markCell(row, QuantityColumn, quantity != zero);
}

void FormSalesNoteDetail::loadCommission(int row)
{
    if (_currentAction == Editing || !isLine(row))
        return;
    const QString seller = noteText(QStringLiteral("CurrentSeller"));
    QString percent = QStringLiteral("0");
    // The percent stays 0 unless the item is valid, the note has a seller and the sales
    // configuration uses commissions; only then is the commission form asked.
    if (cellValid(row, ItemColumn) && !seller.isEmpty()
        && processRequest(salesConfigForm, QStringLiteral("Commission"), QVariant()).toBool())
        percent = askComponent(QStringLiteral("FormSalesCommission"), QStringLiteral("Commission"),
                               QVariantList{seller, value(row, ItemColumn)}).toString();
    // The percent and the amount it gives, computed with the line.
    inTotalsBatch([&] {
        // The write is itself noticed as a change of the commission cell, but with no mode of its
        // own. The batch merges it with the change below, so the line is computed once with the
        // new percent.
        if (QStandardItem* found = cell(row, CommissionColumn))
            found->setData(percent.isEmpty() ? QStringLiteral("0") : percent, CommissionPercentRole);
        LineChange change;
        change.commission = LineChange::CommissionLoaded;
        change.commissionPercent = percent;
        change.totalsShown = totalsShownBy(CommissionColumn);
        changeLine(row, change);
    });
}

// ---- Lines copied from an order note ------------------------------------------------------

void FormSalesNoteDetail::putLines(const QStringList& lines)
{
    // Goes from the bottom up, so that removing a row does not shift the ones still to be removed.
    // The totals row stays in place.
    for (int row = lineCount() - 1; row >= 0; --row)
        _objectModel->removeRow(_proxyModel->mapToSource(_proxyModel->index(row, 0)).row());
    inTotalsBatch([&] {
        // Each line is put on top of the previous one, so the last of the list ends as the first
        // row.
        for (const QString& line : lines)
            putLine(line);
    });
}

// Takes one line as text parted by bars: key, quantity, price, discount percent, name, barcode,
// category, type, VAT and ICE, counted from 0 to 9. A field that is not there reads as empty. The
// new line is row 0 throughout, so nothing may be put above it before this ends.
void FormSalesNoteDetail::putLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    QString vat = fields.value(8);
    if (amountOf(vat) == TKDouble(-1.0))
        vat = _vatPercent;
    QString ice = fields.value(9);
    if (amountOf(ice) == TKDouble(-1.0))
        ice = _iceRate;
    prependRow();
    // Totals and formatting are both held while the cells are filled, so a half-written line is
    // neither computed nor checked, and its barcode is not looked up.
    connectTotals(false);
    connectFormatting(false);
    write(0, VatColumn, vat);
    if (QStandardItem* iceCell = cell(0, IceColumn))
        iceCell->setData(ice, UnitIceRole);
    QMap<int, QVariant> itemRoles = NKGridCell::marks(true);
    itemRoles.insert(NKItemRoles::ValueRole, fields.value(0));
    itemRoles.insert(CategoryRole, fields.value(6));
    itemRoles.insert(ItemTypeRole, fields.value(7));
    itemRoles.insert(Qt::DisplayRole, fields.value(4));
    NKGridCell::setRoles(cell(0, ItemColumn), itemRoles);
    if (QStandardItem* barcode = cell(0, BarcodeColumn))
        barcode->setText(fields.value(5));
    write(0, QuantityColumn, fields.value(1));
    markCell(0, QuantityColumn, true);
    write(0, PriceColumn, fields.value(2));
    if (amountOf(fields.value(2)) > zero)
        if (QStandardItem* price = cell(0, PriceColumn))
            price->setBackground(QBrush(validColour));
    write(0, DiscountPercentColumn, fields.value(3));
    connectTotals(true);
    connectFormatting(true);
    // The stock is asked but not the price, so the price and discount copied from the order note
    // stand. The quantity's mark given above is replaced by a real check against that stock.
    loadPriceAndQuantity(0, false);
    loadCommission(0);
    // The writes above passed the totals by, so the line's three figures are announced here.
    // Within the batch opened by putLines they merge into a single computation.
    for (int column : {QuantityColumn, PriceColumn, DiscountPercentColumn})
        calculateTotals(_proxyModel->index(0, column));
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormSalesNoteDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    const int totals = gridRows() - 1;
    const auto totalRole = [&](int column, int role) {
        const QStandardItem* found = cell(totals, column);
        return found ? found->data(role).toString() : QString();
    };
    if (request == QLatin1String("SetEnabled")) {
        const bool enabled = argument.toBool();
        tbtAdd->setEnabled(enabled);
        tbtDelete->setEnabled(enabled);
        xdvSalesNoteDetail->setEditTriggers(enabled ? QAbstractItemView::EditTriggers(editTriggers)
                                                    : QAbstractItemView::NoEditTriggers);
        return QVariant();
    }
    if (request == QLatin1String("SetAdding")) {
        // Done before the action changes, so that a waiting line is still computed under the old
        // one; the ICE and the commission depend on the action.
        forgetLineSums();
        setCurrentAction(Adding);
        return QVariant();
    }
    if (request == QLatin1String("GenItemMov")) {
        // True as soon as one line is not a service, since only goods make an item movement; a
        // note of services alone, or without lines, answers false.
        for (int row = 0; row < lineCount(); ++row)
            if (cellData(row, ItemColumn, ItemTypeRole) != serviceType)
                return true;
        return false;
    }
    if (request == QLatin1String("EditPrice")) {
        const QVariantList values = argument.toList();
        const int row = values.value(0).toInt();
        // Expects the row, the price, the exempt percent and the VAT percent. A shorter list or a
        // row that is no line changes nothing. The line's figures are not computed here;
        // CalculateTotal does that once the lines are changed.
        if (isLine(row) && values.size() >= 4) {
            connectTotals(false);
            connectFormatting(false);
            write(row, PriceColumn, values.at(1).toString());
            write(row, ExemptColumn, values.at(2).toString());
            write(row, VatColumn, values.at(3).toString());
            connectTotals(true);
            connectFormatting(true);
        }
        return QVariant();
    }
    if (request == QLatin1String("TaxTotal"))
        return text(totals, VatColumn);
    if (request == QLatin1String("ITTotal"))
        return totalRole(VatColumn, ItTotalRole);
    if (request == QLatin1String("TaxTotal87"))
        return totalRole(ExemptColumn, Line87Role);
    if (request == QLatin1String("DiscountTaxTotal"))
        return totalRole(ExemptColumn, DiscountVatRole);
    if (request == QLatin1String("DiscountTaxTotal87"))
        return totalRole(ExemptColumn, Discount87Role);
    if (request == QLatin1String("TotalExempt"))
        return text(totals, ExemptColumn);
    if (request == QLatin1String("ICETotal"))
        return text(totals, IceColumn);
    if (request == QLatin1String("CalculateTotal")) {
        // Asked after lines changed apart from the totals: every line again.
        forgetLineSums();
        calculateTotals(_proxyModel->index(0, PriceColumn));
        return QVariant();
    }
    // Answers from what the last checkLines collected, so it must be asked after the lines were
    // checked. Items that the check skips, and unknown ones, answer 0.
    if (request == QLatin1String("ItemQty"))
        return _itemQuantities.value(argument.toString(), QStringLiteral("0"));
    if (request == QLatin1String("PutLines")) {
        putLines(argument.toStringList());
        return QVariant();
    }
    if (request == QLatin1String("Precision"))
        return _decimals;
    if (request == QLatin1String("Clear")) {
        clearLines();
        return QVariant();
    }
    if (request == QLatin1String("ItemInfo"))
        return itemInfo();
    if (request == QLatin1String("Items"))
        return serviceQuantities();
    return QVariant();
}

// Adds up by item category the amount booked as sales. In the plain case it is the net less the
// line's VAT: 100 with a VAT of 13 gives 87. With an account for debited VAT, nothing is taken
// off.
QVariantMap FormSalesNoteDetail::itemInfo()
{
    // What every line is booked with: the sales place's account of debited
    // VAT, the country, the taxes' debit account and the document's type.
    const QString salesPlace = noteText(QStringLiteral("SalesPlace"));
    const QString debitedVat =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("SalesAccounts"), salesPlace).toList().value(8).toString();
    const QString country = processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"),
                                           QVariant()).toString();
    const QString debit = processRequest(taxesConfigForm, QStringLiteral("DebitAccount"), QVariant()).toString();
    const QString type = noteText(QStringLiteral("DocType"));
    QVariantMap amounts;
    for (int row = 0; row < lineCount(); ++row) {
        const TKDouble net = amount(row, NetColumn);
        const TKDouble discount = amount(row, DiscountColumn);
        const QStandardItem* taxes = cell(row, ExemptColumn);
        const TKDouble amount87 = amountOf(taxes ? taxes->data(Line87Role).toString() : QString());
        const TKDouble discount87 = amountOf(taxes ? taxes->data(Discount87Role).toString() : QString());
        const TKDouble tax = debitedVat.simplified().isEmpty()
                                 ? amountOf(taxes ? taxes->data(LineVatRole).toString() : QString())
                                 : zero;
        TKDouble sales = net - tax;
        if (!debit.simplified().isEmpty() && type != QLatin1String("6") && type != QLatin1String("7")
            && discount >= TKDouble(QStringLiteral("0.0001")) && country != QLatin1String("176"))
            // With the tax debited apart, the sales account takes the line before its discount.
            sales = debitedVat.simplified().isEmpty() ? amount87 + discount87 : net + discount;
        const QString category = cellData(row, ItemColumn, CategoryRole);
        // The sums pass from line to line as text with _decimals places, so each category's
        // running total is kept at that precision.
        const TKDouble sum = amounts.contains(category) ? amountOf(amounts.value(category).toString()) + sales : sales;
        amounts.insert(category, sum.toQString(_decimals));
    }
    return amounts;
}

QVariantMap FormSalesNoteDetail::serviceQuantities() const
{
    QVariantMap quantities;
    for (int row = 0; row < lineCount(); ++row) {
        const QString item = value(row, ItemColumn);
        // A service that appears on several lines is listed once, with the quantity of its first
        // line.
        if (cellData(row, ItemColumn, ItemTypeRole) == serviceType && !quantities.contains(item))
            quantities.insert(item, value(row, QuantityColumn));
    }
    return quantities;
}

// ---- Check before saving ----------------------------------------------------------------

bool FormSalesNoteDetail::refuseSave(const QString& text, int row)
{
    emit addLogEntry(text, WarningMessage);
    if (row >= 0)
        xdvSalesNoteDetail->setCurrentIndex(_proxyModel->index(row, ItemColumn));
    return false;
}

bool FormSalesNoteDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return checkLines();
}

bool FormSalesNoteDetail::checkLines()
{
    // An empty model and one holding just the totals row are told apart by their messages. When
    // the note is being deleted both are accepted.
    if (_currentAction != Deleting) {
        if (_objectModel->rowCount() == 0)
            return refuseSave(tr("No es posible grabar. El detalle no posee ninguna fila"), -1);
        if (gridRows() < 2)
            return refuseSave(tr("No es posible grabar detalle sin registros"), -1);
    }
    // Emptied on each check and then filled line by line, so after a refusal it holds only the
    // lines read up to that point.
    _itemQuantities.clear();
    QMap<QString, QString> stockOf;
    QMap<QString, TKDouble> priceOf;
    for (int row = 0; row < lineCount(); ++row) {
        const QString item = value(row, ItemColumn).simplified();
        const QString type = cellData(row, ItemColumn, ItemTypeRole).simplified();
        if (type == serviceType || type == unlistedType)
            continue;
        const TKDouble quantity = amountOf(value(row, QuantityColumn));
        const TKDouble price = amountOf(value(row, PriceColumn));
        stockOf.insert(item, text(row, StockColumn).simplified());
        // The quantities of a repeated item are added up: 3 sold and 1 given free count as 4
        // against the stock.
        _itemQuantities.insert(item, _itemQuantities.contains(item)
                                         ? (amountOf(_itemQuantities.value(item)) + quantity).toQString(_decimals)
                                         : value(row, QuantityColumn).simplified());
        if (priceOf.contains(item)) {
            const TKDouble earlier = priceOf.value(item);
            // An item may stand once with a price and once as a bonus: 10 and then 0 passes, while
            // 10 and then 12, or 0 and then 0, is refused.
            if ((earlier > zero && price > zero) || (earlier == zero && price == zero))
                return refuseSave(
                    tr("No es posible grabar detalle con items repetidos excepto si uno de ellos es una bonificación"),
                    row);
        }
        priceOf.insert(item, price);
        if (_currentAction != Deleting && item.isEmpty())
            return refuseSave(tr("No es posible grabar detalle con items vacíos"), row);
    }
    // A note that accepts negative stock skips the comparison, but only after the checks on empty
    // and repeated items have passed.
    if (askNote(QStringLiteral("AcceptNegative")).toBool())
        return true;
    return checkStock(stockOf);
}

// Compares the whole quantity of each item with its stock, which the check made on typing does not
// do: two lines of 3 against a stock of 5 each pass alone, yet their total of 6 is refused here.
bool FormSalesNoteDetail::checkStock(const QMap<QString, QString>& stockOf)
{
    for (auto total = _itemQuantities.cbegin(); total != _itemQuantities.cend(); ++total) {
        if (amountOf(total.value()) > amountOf(stockOf.value(total.key())))
            return refuseSave(tr("Item con código '%1' excede la cantidad total en stock").arg(total.key()), -1);
    }
    return true;
}
