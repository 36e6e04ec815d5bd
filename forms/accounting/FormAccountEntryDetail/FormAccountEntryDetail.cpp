/*
 * Keeps the debit and credit lines of an entry, with an unsaved totals row at the end. A cell
 * change reaches onDataChanged, which sums the lines again when an amount or a row state changed,
 * then checks the cell and, for a new account, has the shares form load that line's cost centres.
 * Lines are known to the shares form by a key of account and row number. Two flags hold the
 * handler back: _tracking is off while a record is set up or filled, _writing during the form's
 * own cell writes, except the adjusted amount in adjustTotal.
 */
#include "FormAccountEntryDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKEntryAmounts.h"
#include "NKItemRoles.h"
#include "NKMath.h"

#include <QFont>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString entryForm = QStringLiteral("FormAccountEntry");
const QString sharesForm = QStringLiteral("FormAccountEntryDetailCC");
const QString accountForm = QStringLiteral("FormAccount");
const QString taxesForm = QStringLiteral("FormTaxesConfig");
// Value of NotSavedRole on the key cell of the totals row. lineRows and totalRow tell the totals
// from the lines by it, not by position.
const QString totalMark = QStringLiteral("1");
const QColor wrongColour(236, 220, 216);
const QColor labelColour(143, 62, 81);
const QColor totalColour(50, 55, 95);
constexpr int accountWidth = 180;
constexpr int amountWidth = 90;
constexpr int accountKeyWidth = 140;
constexpr quint64 largestAmountDigits = 15;

} // namespace

FormAccountEntryDetail::FormAccountEntryDetail()
{
    _orderBy = QStringLiteral("codAccount");
}

int FormAccountEntryDetail::componentType()
{
    return Detail;
}

QIcon FormAccountEntryDetail::icon()
{
    return QIcon();
}

QString FormAccountEntryDetail::title()
{
    return tr("Detalle");
}

QString FormAccountEntryDetail::componentName()
{
    return QStringLiteral("FormAccountEntryDetail");
}

QString FormAccountEntryDetail::dbTable()
{
    return QStringLiteral("actAccountEntryDetail");
}

QString FormAccountEntryDetail::masterComponent() const
{
    return entryForm;
}

void FormAccountEntryDetail::uiSetup()
{
    setupUi(this);
}

// ---- Set-up -----------------------------------------------------------------

void FormAccountEntryDetail::createUIPost()
{
    _allowRepeat = false;
    _loadCC = true;
    _decimals = NKAccountingDecimals::fallback;
    xdvAccountEntryDetail->setColumnWidth(AccountColumn, accountWidth);
    xdvAccountEntryDetail->setColumnWidth(DebitColumn, amountWidth);
    xdvAccountEntryDetail->setColumnWidth(CreditColumn, amountWidth);
    connect(tbtAdd, &QToolButton::clicked, this, &FormAccountEntryDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormAccountEntryDetail::deleteRow);
    // The connection stays in place for the life of the form. Loading is kept out by _tracking and
    // _writing, not by disconnecting.
    connect(componentObjectModel(), &QStandardItemModel::dataChanged, this, &FormAccountEntryDetail::onDataChanged);
    if (QItemSelectionModel* selection = xdvAccountEntryDetail->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { loadCostCenters(current); });
}

void FormAccountEntryDetail::addSetup()
{
    // The handler must be off before the base class touches the model. addSetupConf turns it on
    // again once the totals row exists.
    _tracking = false;
    NKComponentBase::addSetup();
}

void FormAccountEntryDetail::addSetupConf()
{
    readDecimals();
    appendTotalRow();
    _tracking = true;
    setEditorRanges();
    _rowCounter = 0;
    _lineKeys.clear();
}

void FormAccountEntryDetail::editSetupConf()
{
    // Stays off until fillModelPost has numbered the lines and summed them, so that filling an
    // entry does not count as a change by the user.
    _tracking = false;
    readDecimals();
    _loadCC = true;
    setEditorRanges();
    _rowCounter = 0;
    _lineKeys.clear();
}

void FormAccountEntryDetail::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
    // The editors accept amounts from 0 up to fifteen nines, so a negative amount cannot be keyed
    // in either column.
    const quint64 largest = NKMath::uexp(10, largestAmountDigits) - 1;
    for (int column : {DebitColumn, CreditColumn}) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvAccountEntryDetail->itemDelegateForColumn(column)))
            editor->setRange(0, largest, uint(_decimals));
    }
}

void FormAccountEntryDetail::setEditorRanges()
{
    LKForeignText* accounts = foreignTextDelegates().value(AccountColumn);
    if (!accounts)
        return;
    // The key width is set even when the chart of accounts is not loaded. The range of accepted
    // accounts then stays as it was, because its limits come from that form's "Min" and "Max"
    // answers.
    accounts->setForeignKeyWidth(accountKeyWidth);
    if (NKComponentBase* chart = component(accountForm))
        accounts->setRange(chart->processRequestExec(QStringLiteral("Min"), QVariant()).toULongLong(),
                           chart->processRequestExec(QStringLiteral("Max"), QVariant()).toULongLong());
}

void FormAccountEntryDetail::fillModelPost()
{
    appendTotalRow();
    // Each loaded line takes its model row as its number: three lines get 0, 1 and 2, and the
    // counter goes to 3, the number of the next line added. The shares form can name a loaded line
    // only after this step.
    const QList<int> lines = lineRows();
    _writing = true;
    for (int row : lines)
        componentObjectModel()->item(row, KeyColumn)->setData(QString::number(row), RowNumberRole);
    _writing = false;
    _rowCounter = lines.size();
    calculateTotals(componentObjectModel()->index(0, DebitColumn));
    _tracking = true;
}

// ---- Lines --------------------------------------------------------------------

QList<int> FormAccountEntryDetail::lineRows() const
{
    QList<int> rows;
    const QStandardItemModel* model = componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* key = model->item(row, KeyColumn);
        // A deleted line may still be in the model with state "D". It is left out here, so it no
        // longer counts in the totals, the checks or the key searches.
        if (!key || key->data(NKItemRoles::NotSavedRole).toString() == totalMark
            || key->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            continue;
        rows << row;
    }
    return rows;
}

int FormAccountEntryDetail::totalRow() const
{
    const QStandardItemModel* model = componentObjectModel();
    // The search runs from the bottom because the totals row is appended after the lines and new
    // lines go in at the top.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* key = model->item(row, KeyColumn);
        if (key && key->data(NKItemRoles::NotSavedRole).toString() == totalMark)
            return row;
    }
    return -1;
}

QString FormAccountEntryDetail::text(int row, int column) const
{
    const QStandardItem* item = componentObjectModel()->item(row, column);
    if (!item)
        return QString();
    // The stored value wins over the shown text. The text serves for cells that were given no
    // value, so a cell holding both must have both updated, as setAmount does.
    const QVariant value = item->data(NKItemRoles::ValueRole);
    return value.isValid() ? value.toString() : item->text();
}

QString FormAccountEntryDetail::lineKey(int row) const
{
    // For account 1101 on the line numbered 2 the key is "1101-2". It changes with the account,
    // and the shares form then sees a different line. The number keeps two lines on the same
    // account apart.
    const QStandardItem* key = componentObjectModel()->item(row, KeyColumn);
    return text(row, AccountColumn).trimmed() + QLatin1Char('-')
        + (key ? key->data(RowNumberRole).toString() : QString());
}

void FormAccountEntryDetail::prependRow()
{
    // _lineKeys is indexed by model row, and a line inserted at the top shifts the rows below it.
    // Kept entries would be compared with the wrong lines.
    _lineKeys.clear();
    NKComponentBase::prependRow();
    if (QStandardItem* key = componentObjectModel()->item(0, KeyColumn)) {
        _writing = true;
        key->setData(QString::number(_rowCounter), RowNumberRole);
        _writing = false;
    }
    ++_rowCounter;
}

void FormAccountEntryDetail::deleteRow()
{
    _lineKeys.clear();
    // The view works on the proxy model, so its current index has to be mapped before it is used
    // as a model row. The totals row is refused.
    const QModelIndex current = componentProxyModel()->mapToSource(xdvAccountEntryDetail->currentIndex());
    if (current.isValid() && current.row() != totalRow()) {
        const QString key = lineKey(current.row());
        // The shares are dropped only when no other line has the same key, since they are stored
        // by key and would be lost for the other line too. The key is read before the base class
        // deletes the line.
        int sameKey = 0;
        for (int row : lineRows())
            sameKey += lineKey(row) == key ? 1 : 0;
        if (sameKey == 1 && component(sharesForm))
            processRequest(sharesForm, QStringLiteral("DeleteAccount"), key);
        NKComponentBase::deleteRow();
    }
    calculateTotals(componentObjectModel()->index(0, DebitColumn));
}

void FormAccountEntryDetail::appendTotalRow()
{
    // Set-up and filling both call this, so a second call must leave the existing row alone.
    if (totalRow() >= 0)
        return;
    _writing = true;
    QStandardItemModel* model = componentObjectModel();
    QList<QStandardItem*> items;
    // At least five columns are created, so the amount cells below exist even when the model has
    // no columns yet.
    for (int column = 0; column < qMax(model->columnCount(), CreditColumn + 1); ++column) {
        auto* item = new QStandardItem();
        item->setEditable(false);
        items << item;
    }
    model->appendRow(items);
    // Until this mark is set the appended row looks like a line to lineRows. _writing keeps the
    // handler from acting on it in between.
    items.at(KeyColumn)->setData(totalMark, NKItemRoles::NotSavedRole);
    QStandardItem* label = items.at(AccountColumn);
    label->setText(tr("TOTAL REGISTROS :"));
    QFont labelFont = label->font();
    labelFont.setBold(true);
    labelFont.setItalic(true);
    label->setFont(labelFont);
    label->setForeground(labelColour);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int column : {DebitColumn, CreditColumn}) {
        QStandardItem* total = items.at(column);
        QFont totalFont = total->font();
        totalFont.setBold(true);
        total->setFont(totalFont);
        total->setForeground(totalColour);
        total->setTextAlignment(Qt::AlignCenter);
        total->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
        total->setText(QStringLiteral("0"));
    }
    _writing = false;
}

void FormAccountEntryDetail::markValid(int row, int column, bool valid)
{
    QStandardItem* item = componentObjectModel()->item(row, column);
    if (!item)
        return;
    item->setBackground(valid ? QBrush(Qt::white) : QBrush(wrongColour));
    // The colour is for the user and ValidRole for the code: "1" for a valid cell, "0" for a wrong
    // one.
    item->setData(valid ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
}

void FormAccountEntryDetail::setAmount(int row, int column, const QString& amount)
{
    QStandardItem* item = componentObjectModel()->item(row, column);
    if (!item)
        return;
    // This makes two model changes, the value and then the text. With _writing off and _tracking
    // on, each of them reaches onDataChanged.
    item->setData(amount, NKItemRoles::ValueRole);
    item->setText(amount);
}

void FormAccountEntryDetail::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>& roles)
{
    if (_writing || !_tracking)
        return;
    // Totals go first. Both functions set _writing and clear it at their end, so they have to run
    // one after the other and not inside each other.
    if (changesTotals(topLeft.column(), bottomRight.column(), roles))
        calculateTotals(topLeft);
    formatItemAndLoadCC(topLeft);
}

// The totals are the sums of the amounts of the lines that are records:
// a change of an amount, of a line's state or of what marks the totals row
// changes them; a line's mark, colour or account does not.
bool FormAccountEntryDetail::changesTotals(int firstColumn, int lastColumn, const QVector<int>& roles)
{
    const auto within = [&](int column) { return column >= firstColumn && column <= lastColumn; };
    const auto changed = [&roles](std::initializer_list<int> read) {
        // An empty role list is Qt's way of saying that anything may have changed, so it counts as
        // a match.
        return roles.isEmpty()
            || std::any_of(read.begin(), read.end(), [&roles](int role) { return roles.contains(role); });
    };
    // DisplayRole counts next to ValueRole because text() falls back to the shown text. A value
    // change over columns 2 to 3 touches Debit and gives true, while one in column 2 alone, or a
    // new row number on the key cell, gives false.
    return ((within(DebitColumn) || within(CreditColumn)) && changed({NKItemRoles::ValueRole, Qt::DisplayRole}))
        || (within(KeyColumn) && changed({NKItemRoles::RowStateRole, NKItemRoles::NotSavedRole}));
}

void FormAccountEntryDetail::calculateTotals(const QModelIndex& index)
{
    const int totals = totalRow();
    // The index is used only to ignore a missing cell and the totals row itself. Whichever line it
    // names, all the lines are summed.
    if (!index.isValid() || totals < 0 || index.row() == totals)
        return;
    _writing = true;
    QString debit = QStringLiteral("0");
    QString credit = QStringLiteral("0");
    for (int row : lineRows()) {
        // Lines are added with 10 decimals and brought to the accounting decimals once, at the
        // end. With 2 decimals, three lines of 0.004 make 0.012 and show 0.01, where cutting each
        // line first would give 0.00.
        debit = NKEntryAmounts::sum(debit, text(row, DebitColumn), 10);
        credit = NKEntryAmounts::sum(credit, text(row, CreditColumn), 10);
    }
    const QString debitTotal = NKEntryAmounts::sum(debit, QStringLiteral("0"), _decimals);
    const QString creditTotal = NKEntryAmounts::sum(credit, QStringLiteral("0"), _decimals);
    setAmount(totals, DebitColumn, debitTotal);
    setAmount(totals, CreditColumn, creditTotal);
    // The comparison takes the sums with 10 decimals and the accounting decimals as a separate
    // argument, not the two shown totals.
    const bool balanced = NKEntryAmounts::balanced(debit, credit, _decimals);
    markValid(totals, DebitColumn, balanced);
    markValid(totals, CreditColumn, balanced);
    // The reason the totals give, which a refused save tells.
    const QString reason =
        balanced ? QString() : tr("el asiento no cuadra: Debe %1, Haber %2").arg(debitTotal, creditTotal);
    for (const int column : {int(DebitColumn), int(CreditColumn)}) {
        if (QStandardItem* total = componentObjectModel()->item(totals, column))
            total->setData(balanced ? QVariant() : QVariant(reason), Qt::ToolTipRole);
    }
    _writing = false;
}

void FormAccountEntryDetail::formatItemAndLoadCC(const QModelIndex& index)
{
    // The key and entry columns are not keyed by the user, and the totals row has its own marking
    // in calculateTotals.
    if (!index.isValid() || index.column() <= EntryColumn || index.row() == totalRow())
        return;
    const int row = index.row();
    _writing = true;
    // Tells the entry form that its lines were changed. This happens for each tracked cell change
    // from the account column on, whether or not the cell turns out valid.
    if (component(entryForm))
        processRequest(entryForm, QStringLiteral("DataChanged"), QVariant());
    if (index.column() == AccountColumn) {
        const QStandardItem* account = componentObjectModel()->item(row, AccountColumn);
        if (text(row, AccountColumn).trimmed().isEmpty())
            markValid(row, AccountColumn, false);
        else if (account && account->data(NKItemRoles::ValidRole).toString() == QLatin1String("1")
                 && _lineKeys.value(row) != lineKey(row)) {
            // Remembers the last key handled for this row, so that a later change of the same
            // cell's mark or colour does not load the shares again. It is stored even while
            // "LoadCC" is off.
            _lineKeys[row] = lineKey(row);
            if (_loadCC)
                sendLoadCostCenters({lineKey(row), QString::number(row), text(row, KeyColumn)});
        }
    } else if (index.column() == DebitColumn || index.column() == CreditColumn) {
        const QString debit = text(row, DebitColumn);
        const QString credit = text(row, CreditColumn);
        // The pair is judged once both cells hold something. A wrong pair marks just the cell that
        // was changed, while a right pair clears both, since either may have been marked earlier.
        if (!debit.isEmpty() && !credit.isEmpty()) {
            if (NKEntryAmounts::lineIsWrong(debit, credit)) {
                markValid(row, index.column(), false);
            } else {
                markValid(row, DebitColumn, true);
                markValid(row, CreditColumn, true);
            }
        }
    }
    _writing = false;
}

void FormAccountEntryDetail::sendLoadCostCenters(const QStringList& line)
{
    // The list holds the line key, the model row and the record key, which is empty for a line not
    // stored yet. The second is not the row number inside the key: after two lines are added to an
    // empty entry, the top one has key number 1 and model row 0.
    if (component(sharesForm))
        processRequest(sharesForm, QStringLiteral("LoadCostCenters"), line);
}

void FormAccountEntryDetail::loadCostCenters(const QModelIndex& index)
{
    if (!_loadCC)
        return;
    const QModelIndex source = componentProxyModel()->mapToSource(index);
    const QStandardItem* account =
        source.isValid() ? componentObjectModel()->item(source.row(), AccountColumn) : nullptr;
    if (!source.isValid() || source.column() != AccountColumn || source.row() == totalRow() || !account
        || account->data(NKItemRoles::ValidRole).toString() == QLatin1String("0")) {
        // Three empty texts make the shares form empty its tree. This happens on the totals row,
        // on an invalid account and also when the current cell is in another column, so shares
        // show only while the account cell is current.
        sendLoadCostCenters({QString(), QString(), QString()});
        return;
    }
    const int row = source.row();
    sendLoadCostCenters({lineKey(row), QString::number(row), text(row, KeyColumn)});
}

void FormAccountEntryDetail::adjustTotal()
{
    const int totals = totalRow();
    if (totals < 0)
        return;
    const QString debit = text(totals, DebitColumn);
    const QString credit = text(totals, CreditColumn);
    int side = -1;
    QString missing;
    // The smaller side receives the difference. With debit 100.00 and credit 99.99 the missing
    // 0.01 goes to credit, and a first credit line of 60.00 becomes 60.01. The figures are read
    // from the totals row, so it must be up to date.
    if (NKEntryAmounts::isPositive(NKEntryAmounts::difference(debit, credit, 10))) {
        side = CreditColumn;
        missing = NKEntryAmounts::difference(debit, credit, 10);
    } else if (NKEntryAmounts::isPositive(NKEntryAmounts::difference(credit, debit, 10))) {
        side = DebitColumn;
        missing = NKEntryAmounts::difference(credit, debit, 10);
    }
    if (side < 0)
        return;
    for (int row : lineRows()) {
        // Takes the first line that already has an amount on that side. When there is none,
        // nothing is changed and the entry stays unbalanced.
        if (!NKEntryAmounts::isPositive(text(row, side)))
            continue;
        const QString adjusted = NKEntryAmounts::sum(text(row, side), missing, _decimals);
        _writing = true;
        // The mark is written with the handler off and the amount with it on, because the amount
        // alone has to start a new sum.
        markValid(row, side, true);
        _writing = false;
        // The change of the amount recomputes the totals.
        setAmount(row, side, adjusted);
        return;
    }
}

void FormAccountEntryDetail::selectCell(int row, int column)
{
    const QModelIndex proxy = componentProxyModel()->mapFromSource(componentObjectModel()->index(row, column));
    // A row without a place in the proxy model cannot be selected, and the current cell then stays
    // where it is.
    if (!proxy.isValid())
        return;
    // The shares shown are the selected line's, also when it was the
    // current one already and the check showed another's meanwhile.
    if (proxy == xdvAccountEntryDetail->currentIndex())
        loadCostCenters(proxy);
    else
        xdvAccountEntryDetail->setCurrentIndex(proxy);
}

QVariant FormAccountEntryDetail::vatDebits()
{
    QStringList debits;
    if (!component(taxesForm))
        return debits;
    const QString vatAccount = processRequest(taxesForm, QStringLiteral("VATAccount"), QVariant()).toString();
    // Gives one amount per line debited to the VAT account, in line order. Credits to that account
    // are left out.
    for (int row : lineRows()) {
        if (text(row, AccountColumn) == vatAccount && NKEntryAmounts::isPositive(text(row, DebitColumn)))
            debits << text(row, DebitColumn);
    }
    return debits;
}

// ---- Requests -------------------------------------------------------------------

QVariant FormAccountEntryDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDAccountEntry"))
        return QStringLiteral("codAccountEntry");
    if (request == QLatin1String("FLDAccount"))
        return QStringLiteral("codAccount");
    if (request == QLatin1String("FLDDebit"))
        return QStringLiteral("fldDebit");
    if (request == QLatin1String("FLDCredit"))
        return QStringLiteral("fldCredit");
    if (request == QLatin1String("AccountRowNumber")) {
        // The argument is a line's record key and the answer its line key, empty when no line
        // matches. The shares form uses it to tie its stored records to lines.
        for (int row : lineRows()) {
            if (text(row, KeyColumn) == argument.toString())
                return lineKey(row);
        }
        return QString();
    }
    if (request == QLatin1String("AccountRowNumberExists")) {
        // Here the argument is a line key. It stops matching once the line is deleted or its
        // account changes, which is how the shares form finds shares left behind.
        for (int row : lineRows()) {
            if (lineKey(row) == argument.toString())
                return true;
        }
        return false;
    }
    if (request == QLatin1String("AllowRepeat"))
        _allowRepeat = argument.toBool();
    else if (request == QLatin1String("EnableConnections"))
        _tracking = argument.toBool();
    else if (request == QLatin1String("LoadCC"))
        _loadCC = argument.toBool();
    else if (request == QLatin1String("HasVATAccount"))
        return vatDebits();
    else if (request == QLatin1String("AdjustTotal"))
        adjustTotal();
    else if (request == QLatin1String("SelectAccountCell")) {
        const QList<int> lines = lineRows();
        for (int row : lines) {
            if (text(row, AccountColumn) == argument.toString()) {
                selectCell(row, AccountColumn);
                return QVariant();
            }
        }
        // No line has the account, so the cursor goes to the first line's debit, or to the totals
        // row in an entry without lines.
        selectCell(lines.isEmpty() ? totalRow() : lines.first(), DebitColumn);
    } else if (request == QLatin1String("SelectAccountCellRowNumber")) {
        for (int row : lineRows()) {
            // Compares with the number stored on the key cell, the part of the line key after the
            // dash, and not with the model row.
            if (componentObjectModel()->item(row, KeyColumn)->data(RowNumberRole).toString() == argument.toString()) {
                selectCell(row, AccountColumn);
                return QVariant();
            }
        }
        selectCell(totalRow(), DebitColumn);
    }
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------

bool FormAccountEntryDetail::validateForm(QWidget** focusWidget)
{
    // Sends the lines again before the checks. Model rows shift when a line is added, and a line
    // whose account cell was not visited may have no shares yet. The shares form thus gets current
    // rows and tests the distribution of each line.
    if (_loadCC) {
        for (int row : lineRows())
            sendLoadCostCenters({lineKey(row), QString::number(row), text(row, KeyColumn)});
    }
    return NKComponentBase::validateForm(focusWidget);
}

bool FormAccountEntryDetail::validateFormRecord(QWidget**)
{
    // A deletion is let through without looking at the lines, as nothing in them is going to be
    // stored.
    if (componentCurrentAction() == Deleting)
        return true;
    const QList<int> lines = lineRows();
    if (lines.isEmpty()) {
        emit addLogEntry(tr("No es posible grabar. El detalle no posee ninguna fila"), WarningMessage);
        return false;
    }
    // Stops at the first line without an account and moves the cursor there. The balance is not
    // tested here; the totals row carries that result in ValidRole.
    for (int row : lines) {
        if (text(row, AccountColumn).trimmed().isEmpty()) {
            emit addLogEntry(tr("No es posible grabar detalle con cuentas vacías"), WarningMessage);
            selectCell(row, AccountColumn);
            return false;
        }
    }
    return true;
}
