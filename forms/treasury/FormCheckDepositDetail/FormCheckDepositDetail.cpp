/*
 * Keeps the lines of a check deposit, each naming a check whose currency and amount are taken from
 * the check register. A look-up started by searchRecordXMLDelegate is answered in setForeignKey,
 * which takes or refuses the check and has the totals made again. The mark in ValidRole on the
 * check's cell decides whether a line counts; the deposit's form converts the amounts and receives
 * the sums. Before a new deposit is saved the checks are tested once more against the server, and
 * their change of state then joins the deposit's own transaction.
 */
#include "FormCheckDepositDetail.h"

#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKCheckStatus.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString depositForm = QStringLiteral("FormCheckDeposit");
const QString currencyForm = QStringLiteral("FormCurrency");
// Names the read that checksStillDepositable waits for, so that processCustomAnswerExec can pick
// out its answer.
const QString depositableQuery = QStringLiteral("SELDepositable");
const QString completeRole = QStringLiteral("Complete");
constexpr int checkKeyWidth = 140;
// How the framework shows the check's currency and its amount.
constexpr int currencyFormat = 2;
constexpr int amountFormat = 6;

} // namespace

int FormCheckDepositDetail::componentType()
{
    return Detail;
}

QIcon FormCheckDepositDetail::icon()
{
    return QIcon();
}

QString FormCheckDepositDetail::title()
{
    return tr("Cheques");
}

QString FormCheckDepositDetail::componentName()
{
    return QStringLiteral("FormCheckDepositDetail");
}

QString FormCheckDepositDetail::dbTable()
{
    return QStringLiteral("tryCheckDepositDetail");
}

QString FormCheckDepositDetail::masterComponent() const
{
    return depositForm;
}

void FormCheckDepositDetail::uiSetup()
{
    setupUi(this);
}

void FormCheckDepositDetail::createUIPost()
{
    const QList<QPair<int, int>> widths{{CheckColumn, 180}, {CurrencyColumn, 50}, {AmountColumn, 80}};
    for (const auto& width : widths)
        xdvCheckDepositDetail->setColumnWidth(width.first, width.second);
    markCheckColumns();
    if (LKForeignText* checks = _foreignTextDelegates.value(CheckColumn)) {
        checks->setForeignKeyWidth(checkKeyWidth);
        // validateFormRecord looks for repeated checks again before the save, so the rule does not
        // rest on this setting alone.
        checks->setUnique(true);
    }
    // A new line is empty and changes no total, so the base's slot is enough; deleting goes
    // through this form's deleteRow, which totals again.
    connect(tbtAdd, &QToolButton::clicked, this, &NKComponentBase::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormCheckDepositDetail::deleteRow);
}

void FormCheckDepositDetail::markCheckColumns()
{
    // Currency and amount belong to the check and are only shown here: the marks keep them out of
    // the save and out of the user's hands. Set once when the form is built and again after stored
    // lines are filled in.
    for (const auto& column : {qMakePair(int(CurrencyColumn), currencyFormat), qMakePair(int(AmountColumn), amountFormat)}) {
        QStandardItem* header = _objectModel->horizontalHeaderItem(column.first);
        if (!header)
            continue;
        header->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
        header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        header->setData(QString::number(column.second), NKItemRoles::FormatRole);
    }
}

// ---- Cells ------------------------------------------------------------------------------

int FormCheckDepositDetail::lines() const
{
    // Counts the rows of the view. Before there is a proxy the answer is 0, so the loops over the
    // lines do nothing.
    return _proxyModel ? _proxyModel->rowCount() : 0;
}

QStandardItem* FormCheckDepositDetail::cell(int row, int column) const
{
    if (!_proxyModel || row < 0 || row >= lines())
        return nullptr;
    // Rows are those of the view while the items live in the source model; without the mapping, a
    // sorted or filtered view would hand out another line's cell.
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(row, column)));
}

QString FormCheckDepositDetail::value(int row, int column) const
{
    return NKGridCell::value(cell(row, column));
}

void FormCheckDepositDetail::refuse(int row, const QString& display)
{
    QStandardItem* check = cell(row, CheckColumn);
    if (!check)
        return;
    // The line stays visible with the reason in its text, but the mark keeps it out of
    // calculateTotals. Currency and amount are emptied so that no figures of a check taken earlier
    // remain beside it.
    NKGridCell::mark(check, false);
    check->setText(display);
    for (int column : {CurrencyColumn, AmountColumn}) {
        if (QStandardItem* taken = cell(row, column)) {
            taken->setData(QString(), NKItemRoles::ValueRole);
            taken->setText(QString());
        }
    }
}

// The check's currency (shown by its name) and amount, on a line that
// counts in the totals.
void FormCheckDepositDetail::takeCheck(int row, const QStringList& check)
{
    QStandardItem* checkCell = cell(row, CheckColumn);
    QStandardItem* currency = cell(row, CurrencyColumn);
    QStandardItem* amount = cell(row, AmountColumn);
    // All three cells must be there before the first is written, so a check is taken whole or not
    // at all.
    if (!checkCell || !currency || !amount)
        return;
    NKGridCell::mark(checkCell, true);
    checkCell->setText(check.value(CheckLabel));
    const QString currencyKey = check.value(CheckCurrency);
    // The key is kept as the cell's value and the name only as its text, because the conversion of
    // the totals works with the key.
    currency->setData(currencyKey, NKItemRoles::ValueRole);
    currency->setText(processRequest(currencyForm, QStringLiteral("Name"), currencyKey).toString());
    NKGridCell::set(amount, check.value(CheckAmount));
}

// ---- Choosing a check -------------------------------------------------------------------

void FormCheckDepositDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (!foreignText || foreignText->foreignComponentName() != NKCheckStatus::checkForm())
        return;
    // The panel lists only the checks that may be deposited.
    if (NKComponentBase* checks = component(NKCheckStatus::checkForm()))
        checks->browseRecordsXML(checks->dbTable(), 0, true, true,
                                 checks->processRequestExec(QStringLiteral("DepositableCondition"), QVariant()).toString(),
                                 false, false, true, false, QString());
}

void FormCheckDepositDetail::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                     const QString& position, const QString& key, bool sendToServer)
{
    // A filter is the name of a request that the foreign form answers with yes or no for this key;
    // no valid answer counts as no. An empty filter, as fillModelPost passes, goes straight to the
    // look-up.
    if (!filter.simplified().isEmpty()) {
        const QVariant accepted = processRequest(foreignComponentName, filter, key);
        if (!accepted.isValid() || !accepted.toBool()) {
            // The position reads row,column: 3,1 is the cell in row 3, column 1. setForeignKey
            // gets its cell in the same form.
            const QStringList cellAt = position.split(QLatin1Char(','));
            const int row = cellAt.value(0).toInt();
            refuse(row, value(row, cellAt.value(1).toInt()) + tr(" - No Válido"));
            return;
        }
    }
    // The check's whole record: its state, currency and amount.
    searchCellRecord(foreignComponentName, position, key, completeRole, sendToServer);
}

void FormCheckDepositDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                           const QString& key, const QString& role, const QString& rowModifiers)
{
    Q_UNUSED(key)
    Q_UNUSED(role)
    Q_UNUSED(rowModifiers)
    const QStringList position = senderWidget.split(QLatin1Char(','));
    const int line = position.value(0).toInt();
    const int column = position.value(1).toInt();
    // The answer comes after the look-up was sent, and the line may have been deleted meanwhile; a
    // cell that is not there is reported instead of written to.
    if (!_proxyModel || !_proxyModel->index(line, column).isValid() || column != CheckColumn) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    const bool editing = componentCurrentAction() == Editing;
    // The record's fields are parted by bars, and the Check constants are their positions in it.
    const QStringList check = row.split(QLatin1Char('|'));
    const bool found = status.toInt() != 0;
    // The register's own test of a check that may be deposited; a stored
    // deposit shows its checks whatever became of them.
    const bool depositable = check.value(CheckReceived).toInt() != 0
        && check.value(CheckStatusValue).toInt() == NKCheckStatus::registered().toInt();
    // A check that has already been deposited is refused on a new deposit but taken on a stored
    // one, where that is its normal state; refusing it there would empty the line and drop it from
    // the total.
    if (found && (editing || depositable))
        takeCheck(line, check);
    else
        refuse(line, value(line, CheckColumn) + tr(" - No válido"));
    // On a stored deposit the two cells are locked and formatted one by one as well, after the
    // check was taken or refused and their contents written.
    if (editing) {
        for (const auto& shown : {qMakePair(int(CurrencyColumn), currencyFormat), qMakePair(int(AmountColumn), amountFormat)}) {
            if (QStandardItem* taken = cell(line, shown.first)) {
                taken->setEditable(false);
                if (_processAction)
                    _processAction->formatItem(taken, false, shown.second);
            }
        }
    }
    // Done after a refusal too, since the line may have counted until now.
    calculateTotals();
}

void FormCheckDepositDetail::fillModelPost()
{
    // On a new deposit a check is looked up when it is chosen; only stored lines arrive with
    // nothing but the check's key to start from.
    if (componentCurrentAction() != Editing)
        return;
    // The stored lines show their checks as the register holds them now.
    for (int row = 0; row < lines(); ++row)
        searchRecordXMLDelegate(QString(), NKCheckStatus::checkForm(), QStringLiteral("%1,%2").arg(row).arg(CheckColumn),
                                value(row, CheckColumn), true);
    markCheckColumns();
}

void FormCheckDepositDetail::deleteRow()
{
    // The line must be gone before the totals are made, or its check would still be counted.
    NKComponentBase::deleteRow();
    calculateTotals();
}

// ---- Totals -----------------------------------------------------------------------------

QVariant FormCheckDepositDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // The deposit's form sends CalculateTotals when its account or its rate changes. The sums go
    // back through its SetTotals request, not as the answer to this one.
    Q_UNUSED(argument)
    if (request == QLatin1String("CalculateTotals"))
        calculateTotals();
    return QVariant();
}

// The checks that count, converted into the deposit's currency at its rate
// and at the official one.
void FormCheckDepositDetail::calculateTotals()
{
    NKComponentBase* deposit = component(depositForm);
    if (!deposit)
        return;
    const int decimals = NKAccountingDecimals::of(*this);
    TKDouble total(0.0);
    TKDouble official(0.0);
    for (int row = 0; row < lines(); ++row) {
        const QStandardItem* check = cell(row, CheckColumn);
        // Refused lines, and those not yet marked valid, add nothing to either sum.
        if (!check || check->data(NKItemRoles::ValidRole).toString() != QLatin1String("1"))
            continue;
        // Only the source currency and the amount are sent; the deposit's form adds its own
        // currency as the target.
        const QVariantList line{value(row, CurrencyColumn), value(row, AmountColumn)};
        total = total + NKDecimalText::value(deposit->processRequestExec(QStringLiteral("ConvertToReal"), line).toString());
        official = official
            + NKDecimalText::value(deposit->processRequestExec(QStringLiteral("ConvertToOfficial"), line).toString());
    }
    // The sums are brought to the accounting decimals once, at the end: three lines converted to
    // 0.004 each make 0.01 at two decimals, not 0.00. The order counts, as the deposit takes the
    // first sum for its total.
    deposit->processRequestExec(QStringLiteral("SetTotals"),
                                QStringList{total.toQString(decimals), official.toQString(decimals)});
}

// ---- The checks before saving -----------------------------------------------------------

bool FormCheckDepositDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (componentCurrentAction() == Deleting)
        return true;
    if (lines() == 0) {
        emit addLogEntry(tr("No es posible grabar. El depósito no posee ningún cheque"), WarningMessage);
        return false;
    }
    QStringList checks;
    for (int row = 0; row < lines(); ++row) {
        // Blanks around a key are dropped, so that 15 with a space before it and 15 without are
        // found to be the same check.
        const QString check = value(row, CheckColumn).simplified();
        QString refusal;
        if (check.isEmpty())
            refusal = tr("No es posible grabar con cheques vacíos");
        else if (checks.contains(check))
            refusal = tr("No es posible grabar con cheques repetidos");
        if (!refusal.isEmpty()) {
            emit addLogEntry(refusal, WarningMessage);
            // Leads the user to the first line at fault; later ones show up at the next attempt.
            xdvCheckDepositDetail->setCurrentIndex(_proxyModel->index(row, CheckColumn));
            return false;
        }
        checks << check;
    }
    // Only a new deposit asks the server: the checks of a stored one have already left the state
    // the condition demands and would fail it.
    return componentCurrentAction() != Adding || checksStillDepositable();
}

bool FormCheckDepositDetail::checksStillDepositable()
{
    // A check can be deposited or change its state elsewhere after it was chosen here, so the
    // register's own condition is put to the server again just before the save.
    NKComponentBase* checkRegister = requiredComponent(NKCheckStatus::checkForm());
    if (!checkRegister)
        return false;
    QStringList keys;
    for (int row = 0; row < lines(); ++row) {
        const QString key = value(row, CheckColumn).simplified();
        // Only whole numbers go into the query text. A key left out here is not in the answer
        // either, so its line is refused further down.
        if (NKSaveValue::isWholeNumber(key))
            keys << key;
    }
    const QString keyColumn = checkRegister->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    // Both are reset before asking: the flag tells a read that failed from one that found no
    // depositable check, as the list is empty in either case.
    _depositable.clear();
    _depositableAnswered = false;
    if (!keys.isEmpty()) {
        // For checks 12 and 15 the condition ends in IN (12,15), so the answer holds those of the
        // two that may still be deposited.
        selectRecordsXML(depositableQuery, keyColumn, checkRegister->dbTable(),
                         QStringLiteral("(%1) AND %2 IN (%3)")
                             .arg(checkRegister->processRequestExec(QStringLiteral("DepositableCondition"), QVariant()).toString(),
                                  keyColumn, keys.join(QLatin1Char(','))),
                         QString(), QString(), true);
        waitForCustomRequest(customRequestNumber());
    }
    if (!keys.isEmpty() && !_depositableAnswered) {
        emit addLogEntry(tr("No se pudo comprobar el estado de los cheques del depósito"), WarningMessage);
        return false;
    }
    for (int row = 0; row < lines(); ++row) {
        const QString key = value(row, CheckColumn).simplified();
        if (_depositable.contains(key))
            continue;
        emit addLogEntry(tr("El cheque %1 ya no puede depositarse: fue depositado o cambió de estado")
                             .arg(NKGridCell::text(cell(row, CheckColumn))),
                         WarningMessage);
        // Comes after the message, which still needs the check's own text from the cell that
        // refuse() writes over.
        refuse(row, key + tr(" - No válido"));
        xdvCheckDepositDetail->setCurrentIndex(_proxyModel->index(row, CheckColumn));
        calculateTotals();
        return false;
    }
    return true;
}

void FormCheckDepositDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != depositableQuery)
        return;
    // Status 0 is a read that failed: the flag stays down, and checksStillDepositable says that
    // the state could not be tested instead of blaming a check.
    _depositableAnswered = status != 0;
    _depositable = _depositableAnswered ? rows : QStringList();
}

// ---- The save ---------------------------------------------------------------------------

// Every deposited check leaves the portfolio in the deposit's own save.
void FormCheckDepositDetail::acceptFormPostCommit()
{
    if (componentCurrentAction() == Deleting)
        return;
    // The pointer also serves as the sign of success: null from the start, or set to null at the
    // first update that cannot be built, it ends the loop and refuses the save.
    NKComponentBase* checks = requiredComponent(NKCheckStatus::checkForm());
    for (int row = 0; checks && row < lines(); ++row) {
        const QString update = NKCheckStatus::update(*checks, value(row, CheckColumn), NKCheckStatus::deposited());
        if (update.isEmpty()) {
            checks = nullptr;
            break;
        }
        transactionXml() += update;
    }
    // A deposit is not stored unless the change of state could be built for all its checks;
    // otherwise one could be in the deposit and still be offered for another.
    if (!checks)
        _validationStatus = false;
}
