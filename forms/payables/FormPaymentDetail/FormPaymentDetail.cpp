/*
 * Lists a payee's open payables and receivables in two grids and turns the amounts typed there
 * into payment records and balance updates. Loading a kind of debt empties its grid, queries the
 * server, waits while the answer fills the rows, and closes with a totals row. An edited amount is
 * then converted through the payment form, summed and marked valid or not, and the save is refused
 * while a mark says invalid. Saving goes in two steps that share _settlements: the pre-commit
 * makes the records and notes each settlement, the post-commit writes the balance updates from
 * those notes.
 */
#include "FormPaymentDetail.h"

#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSqlLiteral.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QStandardItemModel>

namespace {

// The other forms are reached by these names through component and processRequest; none of their
// headers is included here.
const QString paymentForm = QStringLiteral("FormPayment");
const QString payablesForm = QStringLiteral("FormAccountsPayable");
const QString receivablesForm = QStringLiteral("FormAccountsReceivable");
const QString payableConceptsForm = QStringLiteral("FormAccountsPayableConcept");
const QString receivableConceptsForm = QStringLiteral("FormAccountsReceivableConcept");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString currencyForm = QStringLiteral("FormCurrency");
// The query name comes back with the answer, and processCustomAnswerExec uses it to pick the grid,
// so asking and answering must share these constants.
const QString payablesQuery = QStringLiteral("SELAccountsPayable");
const QString receivablesQuery = QStringLiteral("SELAccountsReceivable");
// Written out here, while the debts' other columns are asked of the form that owns them.
const QString bankingColumn = QStringLiteral("fldBanking");
// Besides being an amount, this exact text is compared with ValidRole to find a refused cell and
// is written as the flag of a debt not fully paid, so it can't become "0.00".
const QString zero = QStringLiteral("0");
const QString zeroShown = QStringLiteral("0.00");
// The largest amount a cell takes: sixteen nines.
constexpr quint64 amountLimit = 9999999999999999ULL;
const QColor currencyColour(104, 72, 101);
// How the framework shows a debt row's cells, from the debt to the
// difference.
const QList<int> debtFormats{1, 8, 6, 2, 4, 6};

// A QStandardItem is editable by default, so cells start closed and the one the user may type in
// is opened explicitly. The caller owns the item until its row is appended to a model.
QStandardItem* readOnlyItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

int FormPaymentDetail::componentType()
{
    return Detail;
}

QIcon FormPaymentDetail::icon()
{
    return QIcon();
}

QString FormPaymentDetail::title()
{
    return tr("Detalle");
}

QString FormPaymentDetail::componentName()
{
    return QStringLiteral("FormPaymentDetail");
}

QString FormPaymentDetail::dbTable()
{
    return QStringLiteral("payPaymentDetail");
}

QString FormPaymentDetail::masterComponent() const
{
    return paymentForm;
}

void FormPaymentDetail::uiSetup()
{
    setupUi(this);
}

// Builds the two grids once. The models stay empty and their signals unconnected here; the set-ups
// connect them when the accounting settings can be read.
void FormPaymentDetail::createUIPost()
{
    // A provisional value: each set-up replaces it with the configured number of decimals.
    _decimals = NKAccountingDecimals::fallback;
    _recalculating = false;
    _differenceHeaderPending = true;
    const QStringList headers[] = {
        {tr("Codigo"), tr("Nro.CxC"), tr("Fecha"), tr("Saldo"), tr("Moneda"), tr("Monto"), tr("Dif.TC")},
        {tr("Codigo"), tr("Nro.CxP"), tr("Fecha"), tr("Saldo"), tr("Moneda"), tr("Monto"), tr("Dif.TC")}};
    _collectionModel = new QStandardItemModel(0, GridColumns, this);
    _collectionModel->setHorizontalHeaderLabels(headers[0]);
    _paymentModel = new QStandardItemModel(0, GridColumns, this);
    _paymentModel->setHorizontalHeaderLabels(headers[1]);
    tvwCollectionDetail->setModel(_collectionModel);
    tvwPaymentDetail->setModel(_paymentModel);
    _collectionAmounts = new LKDouble(this);
    _paymentAmounts = new LKDouble(this);
    const QList<QPair<QTableView*, LKDouble*>> grids{{tvwCollectionDetail, _collectionAmounts},
                                                     {tvwPaymentDetail, _paymentAmounts}};
    const QList<QPair<int, int>> widths{{DebtColumn, 50},     {DateColumn, 60},   {BalanceColumn, 60},
                                        {CurrencyColumn, 50}, {AmountColumn, 60}, {DifferenceColumn, 60}};
    for (const auto& grid : grids) {
        for (const auto& width : widths)
            grid.first->setColumnWidth(width.first, width.second);
        // Hidden from the user but still needed: conceptAmounts and paysBankTax read the concept
        // from this column.
        grid.first->setColumnHidden(ConceptColumn, true);
        grid.first->setMinimumHeight(50);
        grid.first->setMaximumHeight(150);
        // Uses the fallback decimals; addSetupConf sets the range again once the configured ones
        // are known.
        grid.second->setRange(0, amountLimit, _decimals);
        grid.first->setItemDelegateForColumn(AmountColumn, grid.second);
    }
    xdvPaymentDetail->hide();
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormPaymentDetail::addSetupConf()
{
    NKComponentBase::addSetupConf();
    // Must come before the ranges below, which take these decimals, and before any total is
    // formatted.
    _decimals = NKAccountingDecimals::of(*this);
    _collectionModel->removeRows(0, _collectionModel->rowCount());
    _paymentModel->removeRows(0, _paymentModel->rowCount());
    for (LKDouble* amounts : {_collectionAmounts, _paymentAmounts})
        amounts->setRange(0, amountLimit, _decimals);
    nameDifferenceHeaders();
    // Last, so that edits start to be totalled only when decimals, ranges and headers are in
    // place.
    connectTotals(true);
}

// Leaves the totals disconnected: fillModelPost connects them again after it has put all the rows
// of the stored payment in place.
void FormPaymentDetail::editSetupConf()
{
    NKComponentBase::editSetupConf();
    _decimals = NKAccountingDecimals::of(*this);
    connectTotals(false);
    nameDifferenceHeaders();
}

// Drops both connections before making them, because Qt keeps duplicate connections and a second
// connect would run the whole calculation twice for each edit. This makes it harmless to call in
// any state.
void FormPaymentDetail::connectTotals(bool connected)
{
    disconnect(_collectionModel, &QStandardItemModel::dataChanged, this, &FormPaymentDetail::calculateColTotal);
    disconnect(_paymentModel, &QStandardItemModel::dataChanged, this, &FormPaymentDetail::calculatePayTotal);
    if (!connected)
        return;
    connect(_collectionModel, &QStandardItemModel::dataChanged, this, &FormPaymentDetail::calculateColTotal);
    connect(_paymentModel, &QStandardItemModel::dataChanged, this, &FormPaymentDetail::calculatePayTotal);
}

// The differences are in the accounting currency, named once.
void FormPaymentDetail::nameDifferenceHeaders()
{
    // Asking for the currency and its name goes through two other forms, so the flag spares that
    // on later set-ups.
    if (!_differenceHeaderPending)
        return;
    _differenceHeaderPending = false;
    const QString name = currencyName(accountingCurrency());
    for (QStandardItemModel* model : {_paymentModel, _collectionModel})
        model->setHeaderData(DifferenceColumn, Qt::Horizontal, tr("Dif.TC (%1)").arg(name), Qt::EditRole);
}

// ---- Cells ------------------------------------------------------------------------------

QStandardItemModel* FormPaymentDetail::debtModel(Debts debts) const
{
    // Everything that works on either kind of debt gets its grid here, so that the two kinds can
    // share the same code.
    return debts == Debts::Payables ? _paymentModel : _collectionModel;
}

QTableView* FormPaymentDetail::view(Debts debts) const
{
    return debts == Debts::Payables ? tvwPaymentDetail : tvwCollectionDetail;
}

QString FormPaymentDetail::debtForm(Debts debts) const
{
    return debts == Debts::Payables ? payablesForm : receivablesForm;
}

// A new payment has its totals row below the debts; a stored one its
// balance row too.
int FormPaymentDetail::totalsRows() const
{
    return componentCurrentAction() == Adding ? 1 : 2;
}

// Counts without the rows the form adds: a new payment with 4 rows has 3 debts, a stored one with
// 5 rows also has 3. An emptied grid would give a negative count, hence the floor at 0.
int FormPaymentDetail::debtRows(Debts debts) const
{
    return qMax(0, debtModel(debts)->rowCount() - totalsRows());
}

// Null when the row or column has no item, as in the difference column of the balance row; callers
// must check before writing.
QStandardItem* FormPaymentDetail::cell(Debts debts, int row, int column) const
{
    return debtModel(debts)->item(row, column);
}

QString FormPaymentDetail::amountText(Debts debts, int row) const
{
    return NKGridCell::text(cell(debts, row, AmountColumn));
}

QString FormPaymentDetail::format(const TKDouble& amount) const
{
    return amount.toQString(_decimals);
}

// ---- Requests to other forms ------------------------------------------------------------

QVariant FormPaymentDetail::askPayment(const QString& request, const QVariant& argument)
{
    // Without a payment form the answer is an invalid QVariant, which callers read as an empty
    // text, an empty list or false.
    NKComponentBase* payment = component(paymentForm);
    return payment ? payment->processRequestExec(request, argument) : QVariant();
}

// The payment form does the conversion, since it holds the rates; the argument is a list with the
// currency first and the amount second.
QString FormPaymentDetail::toAccounting(const QString& currency, const QString& amount)
{
    return askPayment(QStringLiteral("ConvertCurrency"), QStringList{currency, amount}).toString();
}

QString FormPaymentDetail::currencyName(const QString& currency)
{
    return processRequest(currencyForm, QStringLiteral("Name"), currency).toString();
}

QString FormPaymentDetail::accountingCurrency()
{
    return processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
}

// ---- Rows the form adds -----------------------------------------------------------------

void FormPaymentDetail::appendTotalsRow(QStandardItemModel* model)
{
    // Every column gets an item, so the label, sums and currency can be set by position. The sums
    // start at 0.00 and stay so when no debt was found, because calculateTotal returns early
    // without debts.
    QList<QStandardItem*> row;
    for (int column = 0; column < GridColumns; ++column)
        row << readOnlyItem();
    row[DateColumn]->setText(tr("TOTALES :"));
    NKTotalsRow::styleLabel(row[DateColumn]);
    for (int column : {int(BalanceColumn), int(AmountColumn), int(DifferenceColumn)}) {
        row[column]->setText(zeroShown);
        NKTotalsRow::styleSum(row[column]);
    }
    // The debts may be in different currencies, so their sums are kept in the accounting currency
    // and the row names that one.
    row[CurrencyColumn]->setText(currencyName(accountingCurrency()));
    NKTotalsRow::styleSum(row[CurrencyColumn]);
    row[CurrencyColumn]->setForeground(currencyColour);
    model->appendRow(row);
}

void FormPaymentDetail::appendBalanceRow(QStandardItemModel* model)
{
    // The totals row must already be the last one: its currency is copied from there. Called
    // before appendTotalsRow, this would copy a debt's currency or find no row.
    const int above = model->rowCount() - 1;
    QList<QStandardItem*> row;
    // Stops short of the difference column, so the balance row has no item there. The amount is
    // left empty for fillModelPost to fill when the totals are known.
    for (int column = 0; column < DifferenceColumn; ++column)
        row << readOnlyItem();
    row[DateColumn]->setText(tr("SALDO TOTAL :"));
    NKTotalsRow::styleLabel(row[DateColumn]);
    row[CurrencyColumn]->setText(NKGridCell::text(model->item(above, CurrencyColumn)));
    NKTotalsRow::styleSum(row[CurrencyColumn]);
    row[CurrencyColumn]->setForeground(currencyColour);
    NKTotalsRow::styleSum(row[AmountColumn]);
    model->appendRow(row);
}

// ---- Conversions and totals -------------------------------------------------------------

// The amount in the payment's currency at both rates, and its exchange
// difference: its accounting value at the official rate less the accounting
// value of what it is worth in the payment's currency at the current rate.
void FormPaymentDetail::convertRow(Debts debts, int row)
{
    QStandardItem* amount = cell(debts, row, AmountColumn);
    if (!amount)
        return;
    // The currency's key is kept as the cell's value while its text is the name, so the
    // conversions must read the value.
    const QString currency = NKGridCell::value(cell(debts, row, CurrencyColumn));
    const QStringList line{currency, amount->text()};
    amount->setData(askPayment(QStringLiteral("ConvertAcrToPaymentOfficial"), line).toString(), OfficialRole);
    const QString current = askPayment(QStringLiteral("ConvertAcrToPaymentCurrent"), line).toString();
    amount->setData(current, CurrentRole);
    // For example, a debt worth 380.00 in the accounting currency that comes to 375.00 at the
    // payment's current rate, in a payment made in the accounting currency, has a difference of
    // 380.00 - 375.00 = 5.00. A higher current rate makes it negative.
    const TKDouble official = NKDecimalText::value(toAccounting(currency, amount->text()));
    const TKDouble atCurrent =
        NKDecimalText::value(toAccounting(askPayment(QStringLiteral("Currency")).toString(), current));
    if (QStandardItem* difference = cell(debts, row, DifferenceColumn)) {
        // Stored both as value and as text, since calculateTotal adds up the value while the user
        // sees the text.
        const QString text = format(official - atCurrent);
        difference->setData(text, NKItemRoles::ValueRole);
        difference->setText(text);
    }
}

void FormPaymentDetail::calculateColTotal(QModelIndex index)
{
    calculateTotal(Debts::Receivables, index);
}

void FormPaymentDetail::calculatePayTotal(QModelIndex index)
{
    calculateTotal(Debts::Payables, index);
}

// Converts only the row that changed, then adds up all rows again from the conversions each one
// keeps in its roles. The new total is checked against the other grid's.
void FormPaymentDetail::calculateTotal(Debts debts, const QModelIndex& index)
{
    QStandardItemModel* model = debtModel(debts);
    // Lets through just amounts of debt rows. Writes to the totals and balance rows, and those
    // this method makes itself while _recalculating is set, also raise dataChanged and would
    // otherwise call it again without end.
    if (!index.isValid() || index.column() != AmountColumn || index.row() >= debtRows(debts) || _recalculating)
        return;
    _recalculating = true;
    if (debts == Debts::Payables && NKDecimalText::value(amountText(debts, index.row())) == TKDouble(0.0))
        refreshBanking();
    convertRow(debts, index.row());
    const bool editing = componentCurrentAction() == Editing;
    TKDouble balances(0.0), amounts(0.0), official(0.0), current(0.0), differences(0.0);
    for (int row = 0; row < debtRows(debts); ++row) {
        QStandardItem* amount = cell(debts, row, AmountColumn);
        if (!amount)
            continue;
        const QString currency = NKGridCell::value(cell(debts, row, CurrencyColumn));
        const QString balance = NKGridCell::value(cell(debts, row, BalanceColumn));
        balances = balances + NKDecimalText::value(toAccounting(currency, balance));
        amounts = amounts + NKDecimalText::value(toAccounting(currency, amount->text()));
        // A debt not converted yet has no amounts in these roles; it gets a plain 0 so that it
        // adds nothing.
        for (int role : {int(OfficialRole), int(CurrentRole)}) {
            if (amount->data(role).toString().isEmpty())
                amount->setData(zero, role);
        }
        official = official + NKDecimalText::value(amount->data(OfficialRole).toString());
        current = current + NKDecimalText::value(amount->data(CurrentRole).toString());
        differences = differences + NKDecimalText::value(NKGridCell::value(cell(debts, row, DifferenceColumn)));
        // A debt can't be paid beyond its balance: with 50.00 open, 50.00 passes and 50.01 is
        // marked. A stored payment is exempt because its debts' balances were already lowered by
        // it.
        NKGridCell::mark(amount, editing || NKDecimalText::value(amount->text()) <= NKDecimalText::value(balance));
    }
    // The first row after the debts in both layouts: index 3 for 3 debts, whether a balance row
    // follows or not.
    const int totalsRow = model->rowCount() - totalsRows();
    const QString paymentCurrency = askPayment(QStringLiteral("Currency")).toString();
    if (QStandardItem* balanceTotal = model->item(totalsRow, BalanceColumn))
        balanceTotal->setText(format(balances));
    if (QStandardItem* amountTotal = model->item(totalsRow, AmountColumn)) {
        amountTotal->setText(format(amounts));
        // The two sums are in the payment's currency and are brought to the accounting one here.
        // They travel in the cell's roles beside the shown total, and currentTotal later answers
        // from CurrentRole.
        amountTotal->setData(toAccounting(paymentCurrency, format(official)), OfficialRole);
        amountTotal->setData(toAccounting(paymentCurrency, format(current)), CurrentRole);
    }
    if (QStandardItem* differenceTotal = model->item(totalsRow, DifferenceColumn))
        differenceTotal->setText(format(differences));
    if (debts == Debts::Receivables) {
        const QStandardItem* paid = _paymentModel->item(_paymentModel->rowCount() - totalsRows(), AmountColumn);
        const QString payables = paid ? paid->text() : zero;
        const TKDouble paidTotal = NKDecimalText::value(payables);
        // Receivables may be netted only up to the payables paid: against 500.00, a net of 500.00
        // passes and 600.00 doesn't. The comparison as text lets through a sum that differs only
        // past the decimals shown, such as 500.004 against 500.00 with two decimals.
        markTotal(debts, editing || format(amounts) == payables
                             || (amounts >= TKDouble(0.0) && amounts <= paidTotal));
    } else {
        // Unlike the receivables, which may stay at zero, the payables must come to more than
        // zero, or there is nothing to pay.
        markTotal(debts, editing || amounts > TKDouble(0.0));
        // A changed payables total moves the limit of the receivables, so their total is judged
        // again here even though none of their amounts changed. Lowering the payables from 500.00
        // to 300.00 makes a net of 400.00 invalid.
        const QStandardItem* netted =
            _collectionModel->item(_collectionModel->rowCount() - totalsRows(), AmountColumn);
        if (netted) {
            const TKDouble nettedTotal = NKDecimalText::value(netted->text());
            markTotal(Debts::Receivables,
                      editing || (nettedTotal >= TKDouble(0.0) && nettedTotal <= amounts));
        }
    }
    _recalculating = false;
    // Comes after the flag is released and the totals are written, so that whatever the payment
    // form asks back is answered with finished totals.
    askPayment(QStringLiteral("SetDataChanged"));
}

// Does nothing on a grid without its totals row, as when the payee's debts have been cleared.
void FormPaymentDetail::markTotal(Debts debts, bool valid)
{
    QStandardItemModel* model = debtModel(debts);
    if (QStandardItem* total = model->item(model->rowCount() - totalsRows(), AmountColumn))
        NKGridCell::mark(total, valid);
}

// A payable marked for banking that is still paid makes the payment go
// through a bank.
void FormPaymentDetail::refreshBanking()
{
    for (int row = 0; row < _paymentModel->rowCount() - 1; ++row) {
        const QStandardItem* debt = _paymentModel->item(row, DebtColumn);
        const QStandardItem* amount = _paymentModel->item(row, AmountColumn);
        if (!debt || !amount)
            continue;
        // An empty mark counts as 0, no banking. The first payable that is marked and has an
        // amount above zero decides for the whole payment, so the search ends there; only when
        // none is found is banking switched off.
        const QString banking = debt->data(BankingRole).toString().trimmed();
        if ((banking.isEmpty() ? 0 : banking.toInt()) != 0
            && NKDecimalText::value(NKGridCell::value(amount)) > TKDouble(0.0)) {
            askPayment(QStringLiteral("EnableBanking"), true);
            return;
        }
    }
    askPayment(QStringLiteral("EnableBanking"), false);
}

void FormPaymentDetail::recalculateDifferences()
{
    // Each conversion writes to the amount cells; left connected, every row would set off a full
    // recalculation of its grid.
    connectTotals(false);
    for (Debts debts : {Debts::Payables, Debts::Receivables}) {
        for (int row = 0; row < debtModel(debts)->rowCount() - 1; ++row)
            convertRow(debts, row);
    }
    connectTotals(true);
    // The signals were off, so the totals are asked for directly; any debt row serves as the
    // trigger, and with none the calls return at once. The payables come second and judge the
    // receivables' total against their own fresh one.
    calculateColTotal(_collectionModel->index(0, AmountColumn));
    calculatePayTotal(_paymentModel->index(0, AmountColumn));
}

// ---- Loading a payee's debts ------------------------------------------------------------

// The keys of the stored payment's debts of that kind, their amounts kept.
QStringList FormPaymentDetail::savedKeys(Debts debts)
{
    const int column = debts == Debts::Payables ? PayableRecordColumn : ReceivableRecordColumn;
    QMap<QString, QString>& saved = debts == Debts::Payables ? _savedPaymentAmounts : _savedCollectionAmounts;
    // Without this, amounts of a payment shown earlier would still be found by showSavedAmounts.
    saved.clear();
    QStringList keys;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        // A record settles either a payable or a receivable, so the key of the other kind is empty
        // and the record is left to the other call.
        const QString key = NKGridCell::value(_objectModel->item(row, column)).simplified();
        if (key.isEmpty())
            continue;
        saved.insert(key, NKGridCell::value(_objectModel->item(row, TotalRecordColumn)));
        keys << NKSqlLiteral::quoted(key);
    }
    return keys;
}

// Fills one grid from start to end: empty it, ask the server for the debts, wait, add the totals
// row. The payer is a list of two, its kind ("Company" or else an employee) and its key. If a
// needed form is missing the grid stays empty, without even a totals row.
void FormPaymentDetail::loadDebts(Debts debts, const QStringList& payer)
{
    QStandardItemModel* model = debtModel(debts);
    model->removeRows(0, model->rowCount());
    NKComponentBase* debtsForm = requiredComponent(debtForm(debts));
    NKComponentBase* conceptsForm =
        requiredComponent(debts == Debts::Payables ? payableConceptsForm : receivableConceptsForm);
    if (!debtsForm || !conceptsForm)
        return;
    const bool payables = debts == Debts::Payables;
    // The payables' columns go by their table's alias; the receivables' bare.
    const QString alias = payables ? QStringLiteral("T1.") : QString();
    const auto column = [debtsForm, &alias](const char* request) -> QString {
        return alias + debtsForm->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const bool company = payer.value(0) == QLatin1String("Company");
    const QString payerColumn = column(company ? (payables ? "FLDSupplier" : "FLDClient") : "FLDEmployee");
    const QString payerKey = NKSqlLiteral::quoted(payer.value(1));
    const QString key = column("FLDKey");
    const QString date = column("FLDDate");
    const QString documentNumber = column("FLDDocumentNumber");
    const QString records = payables ? QStringLiteral("T1") : debtsForm->dbTable();
    // Payables whose sysVisible is below this are left out: for user type 3 only those with 2 or
    // more are listed. Without a main window the limit is 0.
    const QString visible = QString::number(mainWindow() ? mainWindow()->userType() - 1 : 0);
    // takeDebts reads the answer by position, so the order of these fields, and of those added
    // below, must match its indexes.
    QStringList fields{key, documentNumber, date, column("FLDCurrency"), column("FLDBalance")};
    QStringList from{payables ? debtsForm->dbTable() + QStringLiteral(" AS T1") : debtsForm->dbTable()};
    QString where;
    if (componentCurrentAction() == Adding) {
        // A new payment asks for the concept at position 5. The payables then add their
        // description, which puts banking at 7; the receivables have none, so theirs is at 6.
        fields << column("FLDConcept");
        if (payables)
            fields << column("FLDDescription");
        fields << alias + bankingColumn;
        from << (payables ? conceptsForm->dbTable() + QStringLiteral(" AS T2") : conceptsForm->dbTable());
        // A new payment lists debts with an open balance, enabled and authorized, dated no later
        // than the payment. The condition that ties a debt to its concept is essential: with two
        // tables in the query and no link, each debt would come once per concept.
        const QString conceptKey = (payables ? QStringLiteral("T2.") : QString())
            + conceptsForm->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
        where = QStringLiteral("%1 = %2 AND %3 > 0 AND %4.sysEnabled = 1 AND %4.sysAuthorized = 1")
                    .arg(payerColumn, payerKey, column("FLDBalance"), records);
        if (payables)
            where += QStringLiteral(" AND T1.sysVisible >= %1").arg(visible);
        where += QStringLiteral(" AND %1 = %2 AND %3 <= %4")
                     .arg(column("FLDConcept"), conceptKey, date,
                          NKSqlLiteral::quoted(askPayment(QStringLiteral("CurrentDate")).toString()));
    } else {
        // A stored payment leaves out the tests on balance and date, because a debt it paid in
        // full has no balance left and must still be found. The keys of its records pick the debts
        // instead.
        const QStringList keys = savedKeys(debts);
        const QString enabled = payables ? QStringLiteral("T1.sysEnabled = 1 AND T1.sysAuthorized = 1")
                                         : QStringLiteral("sysEnabled = 1 AND sysAuthorized = 1");
        where = QStringLiteral("%1 = %2 AND %3").arg(payerColumn, payerKey, enabled);
        // An empty IN list isn't valid SQL. Without keys all the payee's enabled debts come, and
        // showSavedAmounts hides those the payment didn't settle.
        if (!keys.isEmpty())
            where += QStringLiteral(" AND (%1 IN (%2))").arg(key, keys.join(QLatin1Char(',')));
        if (payables)
            where += QStringLiteral(" AND T1.sysVisible >= %1").arg(visible);
    }
    selectRecordsXML(payables ? payablesQuery : receivablesQuery, fields.join(QLatin1Char(',')),
                     from.join(QLatin1Char(',')), where, QString(),
                     date + QLatin1Char(',') + documentNumber, true);
    // The debts are appended by processCustomAnswerExec when the answer arrives. The totals row
    // has to wait for it: added earlier, it would end up above the debts, while all the counting
    // here takes it to be below them.
    waitForCustomRequest(customRequestNumber());
    appendTotalsRow(model);
    const bool editing = componentCurrentAction() == Editing;
    // A hidden balance column is still filled and summed; fillModelPost takes the balance row's
    // figure from that sum.
    view(debts)->setColumnHidden(BalanceColumn, editing);
    view(debts)->setColumnHidden(DifferenceColumn, editing);
    // Sets the balances' sum and the marks of a fresh grid. For a stored payment the balance row
    // is still to come and the debts would be counted wrongly, so fillModelPost does this later.
    if (componentCurrentAction() == Adding)
        calculateTotal(debts, model->index(0, AmountColumn));
}

void FormPaymentDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName == payablesQuery)
        takeDebts(Debts::Payables, rows, status);
    else if (requestName == receivablesQuery)
        takeDebts(Debts::Receivables, rows, status);
}

// Turns each answer row into a grid row. On a failed query or an empty answer it only logs a
// message, and loadDebts still adds the totals row.
void FormPaymentDetail::takeDebts(Debts debts, const QStringList& rows, int status)
{
    const bool payables = debts == Debts::Payables;
    if (status == 0) {
        emit addLogEntry(payables ? QStringLiteral("Error en el query PAY - FormPaymentDetail::processCustomAnswerExec!")
                                  : QStringLiteral("Error en el query COL - FormPaymentDetail::processCustomAnswerExec!"),
                         FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit addLogEntry(payables ? tr("No existen deudas pendientes") : tr("El cliente no posee ninguna deuda pendiente"),
                         InformationMessage);
        return;
    }
    QStandardItemModel* model = debtModel(debts);
    const bool adding = componentCurrentAction() == Adding;
    const bool editing = componentCurrentAction() == Editing;
    connectTotals(false);
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        QList<QStandardItem*> cells;
        for (int column = 0; column < GridColumns; ++column)
            cells << readOnlyItem();
        // The user sees the key and the document number, as in "15 - 0042", while the value holds
        // the bare key 15. The records, the balance updates and the match with saved amounts all
        // rely on that value.
        cells[DebtColumn]->setText(values.value(0) + QStringLiteral(" - ") + values.value(1));
        cells[DebtColumn]->setData(values.value(0), NKItemRoles::ValueRole);
        cells[DateColumn]->setText(values.value(2));
        cells[BalanceColumn]->setText(values.value(4));
        cells[BalanceColumn]->setData(values.value(4), NKItemRoles::ValueRole);
        cells[CurrencyColumn]->setData(values.value(3), NKItemRoles::ValueRole);
        cells[CurrencyColumn]->setText(currencyName(values.value(3)));
        for (int column : {int(AmountColumn), int(DifferenceColumn)}) {
            cells[column]->setText(zeroShown);
            cells[column]->setData(zero, NKItemRoles::ValueRole);
        }
        // The only cell open to the user; in a stored payment it's disabled as well.
        cells[AmountColumn]->setEditable(true);
        if (editing) {
            cells[AmountColumn]->setEnabled(false);
        } else if (adding) {
            cells[ConceptColumn]->setText(values.value(5));
            const QString banking = values.value(payables ? 7 : 6).trimmed();
            cells[DebtColumn]->setData(banking.isEmpty() ? zero : banking, BankingRole);
            // A receivable to be banked is netted only through a bank.
            if (!payables && banking == QLatin1String("1"))
                cells[AmountColumn]->setEditable(false);
            // The description is copied only when the payee has a single payable, as with several
            // there would be no telling which one to take.
            if (payables && rows.size() == 1
                && processRequest(QStringLiteral("FormPaymentsConfig"), QStringLiteral("CopyDescription"), QVariant())
                       .toBool())
                askPayment(QStringLiteral("SetDescription"), values.value(6));
        }
        // The formats are listed from the debt column on, so the column's distance from it is the
        // index; a column added in between needs its own format in debtFormats.
        if (_processAction) {
            for (int column = DebtColumn; column <= DifferenceColumn; ++column)
                _processAction->formatItem(cells[column], false, debtFormats.at(column - DebtColumn));
        }
        model->appendRow(cells);
    }
    // Connected again for a new payment only. A stored one still gets its balance row and saved
    // amounts, and each of these writes would start a calculation on unfinished rows.
    connectTotals(componentCurrentAction() == Adding);
}

// A stored payment shows just the debts it settled, with their amounts.
void FormPaymentDetail::showSavedAmounts(Debts debts)
{
    const QMap<QString, QString>& saved = debts == Debts::Payables ? _savedPaymentAmounts : _savedCollectionAmounts;
    // Relies on the balance row being there: debtRows takes two rows off a stored payment, and
    // without it the last debt would be passed over.
    for (int row = 0; row < debtRows(debts); ++row) {
        const QString key = NKGridCell::value(cell(debts, row, DebtColumn));
        const bool settled = saved.contains(key);
        if (settled) {
            if (QStandardItem* amount = cell(debts, row, AmountColumn))
                amount->setText(saved.value(key));
        }
        view(debts)->setRowHidden(row, !settled);
    }
}

void FormPaymentDetail::fillModelPost()
{
    // Shows a stored payment. The order matters: debts with their totals rows, then the balance
    // rows, then the saved amounts, and only then the calculation, which sums those amounts.
    connectTotals(false);
    const QStringList payer = askPayment(QStringLiteral("PayerData")).toStringList();
    // Without a payee there is nothing to ask for; both grids are left empty and the totals
    // disconnected.
    if (payer.value(0).isEmpty() || payer.value(1).isEmpty()) {
        _collectionModel->removeRows(0, _collectionModel->rowCount());
        _paymentModel->removeRows(0, _paymentModel->rowCount());
        return;
    }
    loadDebts(Debts::Receivables, payer);
    loadDebts(Debts::Payables, payer);
    appendBalanceRow(_collectionModel);
    appendBalanceRow(_paymentModel);
    showSavedAmounts(Debts::Receivables);
    showSavedAmounts(Debts::Payables);
    connectTotals(true);
    calculatePayTotal(_paymentModel->index(0, AmountColumn));
    calculateColTotal(_collectionModel->index(0, AmountColumn));
    for (QStandardItemModel* model : {_collectionModel, _paymentModel}) {
        const int last = model->rowCount() - 1;
        // The totals row is next to last and holds the balances' sum, which becomes the figure of
        // the balance row. The signals are connected by now, but calculateTotal ignores this row.
        if (QStandardItem* balance = model->item(last, AmountColumn))
            balance->setText(NKGridCell::text(model->item(last - 1, BalanceColumn)));
    }
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormPaymentDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // Other forms build their queries by asking for a column under its public name, so a renamed
    // column needs changing only in this table.
    static const QList<QPair<QString, QString>> columns{{"FLDKey", "pkyPaymentDetail"},
                                                        {"FLDTotal", "fldTotal"},
                                                        {"FLDPayment", "codPayment"},
                                                        {"FLDAccountsPayable", "codAccountsPayable"},
                                                        {"FLDAccountsReceivable", "codAccountsReceivable"}};
    for (const auto& column : columns) {
        if (request == column.first)
            return column.second;
    }
    if (request == QLatin1String("ITF"))
        return paysBankTax();
    // The requests that load, clear or recalculate act on the grids and fall through to the
    // invalid QVariant at the end, as does an unknown request.
    if (request == QLatin1String("SetAccountsPayable"))
        loadDebts(Debts::Payables, argument.toStringList());
    else if (request == QLatin1String("SetAccountsReceivable"))
        loadDebts(Debts::Receivables, argument.toStringList());
    else if (request == QLatin1String("DisableColXMLBlock"))
        return restoringUpdates(Debts::Receivables);
    else if (request == QLatin1String("DisablePayXMLBlock"))
        return restoringUpdates(Debts::Payables);
    else if (request == QLatin1String("RecalculateERDif"))
        recalculateDifferences();
    else if (request == QLatin1String("ClearAccountsReceivable"))
        _collectionModel->removeRows(0, _collectionModel->rowCount());
    else if (request == QLatin1String("ClearAccountsPayable"))
        _paymentModel->removeRows(0, _paymentModel->rowCount());
    else if (request == QLatin1String("ConceptColInfo"))
        return conceptAmounts(Debts::Receivables);
    else if (request == QLatin1String("ConceptPayInfo"))
        return conceptAmounts(Debts::Payables);
    else if (request == QLatin1String("CurrentColTotal"))
        return currentTotal(Debts::Receivables);
    else if (request == QLatin1String("CurrentPayTotal"))
        return currentTotal(Debts::Payables);
    return QVariant();
}

// Per concept, what the payment settles of it in the accounting currency.
QVariantMap FormPaymentDetail::conceptAmounts(Debts debts)
{
    QVariantMap amounts;
    // The concept column is filled only while adding, so a stored payment has nothing to group by.
    if (componentCurrentAction() == Editing)
        return amounts;
    QStandardItemModel* model = debtModel(debts);
    for (int row = 0; row < model->rowCount() - 1; ++row) {
        const QString concept = NKGridCell::text(model->item(row, ConceptColumn));
        const QString converted =
            toAccounting(NKGridCell::value(model->item(row, CurrencyColumn)), amountText(debts, row));
        // Two debts of one concept worth 100.00 and 50.00 give a single entry of 150.00. A concept
        // is listed even if none of its debts has an amount.
        amounts.insert(concept, amounts.contains(concept)
                                    ? format(NKDecimalText::value(amounts.value(concept).toString())
                                             + NKDecimalText::value(converted))
                                    : converted);
    }
    return amounts;
}

// The total at the payment's current rate; empty before any debt came.
QString FormPaymentDetail::currentTotal(Debts debts) const
{
    QStandardItemModel* model = debtModel(debts);
    const QStandardItem* total = model->item(model->rowCount() - totalsRows(), AmountColumn);
    return total ? total->data(CurrentRole).toString() : QString();
}

// True as soon as one payable with an amount above zero has the bank tax's own concept from the
// treasury settings; a listed payable left at zero doesn't count.
bool FormPaymentDetail::paysBankTax()
{
    const QString concept =
        processRequest(QStringLiteral("FormTreasuryConfig"), QStringLiteral("BankTaxConcept"), QVariant()).toString();
    for (int row = 0; row < _paymentModel->rowCount() - 1; ++row) {
        if (NKDecimalText::value(amountText(Debts::Payables, row)) > TKDouble(0.0)
            && NKGridCell::text(_paymentModel->item(row, ConceptColumn)) == concept)
            return true;
    }
    return false;
}

// ---- The check before saving ------------------------------------------------------------

bool FormPaymentDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const int last = _paymentModel->rowCount() - 1;
    // In a new payment the last row is the totals row. calculateTotal leaves its mark there, so a
    // payables total that isn't above zero is refused first and the cell selected.
    const QModelIndex lastAmount = _paymentModel->index(last, AmountColumn);
    const QStandardItem* payablesTotal = _paymentModel->item(last, AmountColumn);
    if (payablesTotal && payablesTotal->data(NKItemRoles::ValidRole).toString() == zero) {
        tvwPaymentDetail->setCurrentIndex(lastAmount);
        return false;
    }
    // One row or none means there are no payables, just the totals row at most. An invalid index
    // can't be selected, hence the test.
    if (_paymentModel->rowCount() <= 1) {
        if (lastAmount.isValid())
            tvwPaymentDetail->setCurrentIndex(lastAmount);
        emit addLogEntry(tr("No se puede grabar sin realizar por lo menos un pago"), WarningMessage);
        return false;
    }
    // Covers the single amounts of both grids as well as the receivables' total, so an amount
    // above its balance or a net above the payables stops the save.
    for (QStandardItemModel* model : {_collectionModel, _paymentModel}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem* amount = model->item(row, AmountColumn);
            if (amount && amount->data(NKItemRoles::ValidRole).toString() == zero)
                return false;
        }
    }
    return true;
}

// ---- The save ---------------------------------------------------------------------------

// One record per debt with an amount, made from the grids at every save.
void FormPaymentDetail::acceptFormPreCommit()
{
    // Each attempt notes its settlements afresh. Kept from a failed one, they would lower the same
    // balances twice in acceptFormPostCommit.
    _settlements.clear();
    // The records an earlier attempt made are gone: the framework drops them.
    if (componentCurrentAction() != Adding)
        return;
    for (Debts debts : {Debts::Payables, Debts::Receivables}) {
        const int keyColumn = debts == Debts::Payables ? PayableRecordColumn : ReceivableRecordColumn;
        for (int row = 0; row < debtModel(debts)->rowCount() - 1; ++row) {
            // The amount is put in canonical form with the accounting decimals before it is
            // tested, so the record, the settlement and the comparison with the balance all use
            // the same figure. Debts left at zero make no record.
            const QString amount = NKDecimalText::canonical(amountText(debts, row), _decimals);
            if (NKDecimalText::value(amount) <= TKDouble(0.0))
                continue;
            const QString key = NKGridCell::value(cell(debts, row, DebtColumn));
            appendRow();
            const int record = _objectModel->rowCount() - 1;
            for (int column : {0, 1}) {
                if (QStandardItem* item = _objectModel->item(record, column))
                    item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
            }
            NKGridCell::write(_objectModel, record, keyColumn, key);
            NKGridCell::write(_objectModel, record, TotalRecordColumn, amount);
            const TKDouble balance = NKDecimalText::value(NKGridCell::value(cell(debts, row, BalanceColumn)));
            // Paid in full only if the amount equals the balance: 50.00 of 50.00 marks the debt as
            // paid, while 20.00 leaves it open with 30.00.
            _settlements << Settlement{debts, key, amount, bool(NKDecimalText::value(amount) == balance)};
        }
    }
}

// Each settled debt's balance lowered by its amount, the receivables first.
void FormPaymentDetail::acceptFormPostCommit()
{
    for (Debts debts : {Debts::Receivables, Debts::Payables}) {
        for (const Settlement& settlement : qAsConst(_settlements)) {
            if (settlement.debts != debts)
                continue;
            const QString update = balanceUpdate(debts, settlement.key, settlement.amount, settlement.settled, false);
            // Empty means that the debts' form is missing or the amount is no valid number. The
            // save's status is then set to failed and no further update is added.
            if (update.isEmpty()) {
                _validationStatus = false;
                return;
            }
            transactionXml() += update;
        }
    }
}

// Gives back what the payment took, working from its stored records instead of the grids. Each
// debt gets its amount added to its balance and its paid flag back to 0.
QString FormPaymentDetail::restoringUpdates(Debts debts)
{
    const int keyColumn = debts == Debts::Payables ? PayableRecordColumn : ReceivableRecordColumn;
    QString updates;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QString key = NKGridCell::value(_objectModel->item(row, keyColumn)).simplified();
        if (!key.isEmpty())
            updates += balanceUpdate(debts, key, NKGridCell::value(_objectModel->item(row, TotalRecordColumn)), false,
                                     true);
    }
    return updates;
}

// Builds the update of one debt without sending it. The new balance is an expression on the
// column, such as the balance column followed by "- 20.00", so the server reckons from the balance
// it holds at that moment, not from the one loaded into the grid.
QString FormPaymentDetail::balanceUpdate(Debts debts, const QString& key, const QString& amount, bool settled,
                                         bool restoring)
{
    NKComponentBase* debtsForm = requiredComponent(debtForm(debts));
    // Only a number enters the expression the server evaluates.
    const QString canonical = NKDecimalText::canonical(amount, _decimals);
    // A negative amount is refused too, since subtracting it would raise the balance instead of
    // lowering it.
    if (!debtsForm || canonical.isEmpty() || canonical.startsWith(QLatin1Char('-'))) {
        if (debtsForm)
            emit addLogEntry(tr("El importe %1 no es un número válido").arg(amount), WarningMessage);
        return QString();
    }
    const auto column = [debtsForm](const char* request) {
        return debtsForm->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const QString balance = column("FLDBalance");
    // The values and the columns are matched by position: key, balance, paid flag. A partial
    // payment or a restored one writes the flag as 0.
    return debtsForm->editRecord(
        {{NKSqlLiteral::key(key), QStringLiteral("%1 %2 %3").arg(balance, restoring ? QStringLiteral("+") : QStringLiteral("-"), canonical),
          settled ? QStringLiteral("1") : zero}},
        {column("FLDKey"), balance, column("FLDIsPayed")}, QString(), false);
}
