/*
 * Keeps the list of own accounts of a bank and answers questions about single accounts. Most
 * answers come from the server: a method clears its result field, ask() sends a named query and
 * waits, processCustomAnswerExec() fills the field by query name, and the method returns it. The
 * city is instead read from the grid. Other requests give column names for use in conditions, or
 * narrow the list to one bank. Before a save, the account numbers are checked for blanks and
 * repeats.
 */
#include "FormBankDetail.h"

#include "LKForeignText.h"
#include "NKAccountRange.h"
#include "NKItemRoles.h"
#include "NKSearchFilter.h"
#include "NKSqlLiteral.h"
#include "QKSortFilterProxyModel.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString bankForm = QStringLiteral("FormBank");
const QString cityForm = QStringLiteral("FormCity");
// Each query name is sent with the request and comes back with the answer, where it decides which
// field is filled. The names must therefore differ from one another.
const QString ledgerAccountQuery = QStringLiteral("SELAccount");
const QString currencyQuery = QStringLiteral("SELCurrency");
const QString cityCostCenterQuery = QStringLiteral("SELCityCostCenter");
const QString bankField = QStringLiteral("codBank");
constexpr int accountKeyWidth = 140;

// Marks a header of both record models: new cells and arriving rows of the
// column take the mark.
void markHeader(const QList<QStandardItemModel*>& models, int column, int role)
{
    // Entries of the list may be null; such a model is passed over.
    for (QStandardItemModel* model : models) {
        QStandardItem* header = model ? model->horizontalHeaderItem(column) : nullptr;
        // A column without a header item yields null, so one is created to carry the mark. The
        // model takes ownership of it.
        if (!header && model) {
            header = new QStandardItem;
            model->setHorizontalHeaderItem(column, header);
        }
        if (header)
            header->setData(QStringLiteral("1"), role);
    }
}

} // namespace

int FormBankDetail::componentType()
{
    return Detail;
}

QIcon FormBankDetail::icon()
{
    return QIcon();
}

QString FormBankDetail::title()
{
    return tr("Cuentas");
}

QString FormBankDetail::componentName()
{
    return QStringLiteral("FormBankDetail");
}

QString FormBankDetail::dbTable()
{
    return QStringLiteral("tryBankDetail");
}

QString FormBankDetail::masterComponent() const
{
    return bankForm;
}

void FormBankDetail::uiSetup()
{
    setupUi(this);
}

void FormBankDetail::activateInit()
{
    // Set before the base class starts up, so that the order is already in place when it runs.
    _orderBy = QStringLiteral("fldNumber");
    NKComponentBase::activateInit();
}

void FormBankDetail::createUIPost()
{
    // Pairs of column and width in pixels; columns not listed keep their width.
    const QList<QPair<int, int>> widths{
        {NumberColumn, 90}, {TypeColumn, 90}, {CityColumn, 100}, {CurrencyColumn, 50}, {AccountColumn, 180}};
    for (const auto& width : widths)
        xdvBankDetail->setColumnWidth(width.first, width.second);
    // The balance is the documents' to move: shown, never typed nor saved.
    markHeader({_objectModel, _setModel}, BalanceColumn, NKItemRoles::NotSavedRole);
    markHeader({_objectModel, _setModel}, BalanceColumn, NKItemRoles::ReadOnlyRole);
    // value() gives null when the column has no delegate, and then neither width nor range is set.
    if (LKForeignText* accounts = _foreignTextDelegates.value(AccountColumn)) {
        accounts->setForeignKeyWidth(accountKeyWidth);
        NKAccountRange(*this).applyTo(accounts);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &NKComponentBase::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &NKComponentBase::deleteRow);
}

// A stored account keeps its currency and ledger account: the balance and
// the entries of the documents rest on them.
void FormBankDetail::fillModelPost()
{
    // Locks the rows present after a load. A row added later with the add button is not touched
    // here, so its currency and ledger account can still be chosen.
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        for (int column : {CurrencyColumn, AccountColumn}) {
            // item() is null for a cell that was never filled.
            if (QStandardItem* cell = _objectModel->item(row, column))
                cell->setEditable(false);
        }
    }
    // Sent after the locking, so listeners find the rows in their final state.
    emit customData(QVariant());
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormBankDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // The "FLD" requests answer with database column names, so that other forms can build
    // conditions without spelling the names themselves.
    if (request == QLatin1String("FLDBank"))
        return bankField;
    if (request == QLatin1String("FLDAccountNumber"))
        return QStringLiteral("fldNumber");
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyBankDetail");
    if (request == QLatin1String("FLDCurrency"))
        return QStringLiteral("codCurrency");
    if (request == QLatin1String("FLDBalance"))
        return QStringLiteral("fldBalance");
    if (request == QLatin1String("FLDAccount"))
        return QStringLiteral("codAccount");
    // From here on, requests that act rather than ask fall through to the empty answer at the end.
    if (request == QLatin1String("BrowsePerBank"))
        browsePerBank(argument);
    else if (request == QLatin1String("City"))
        return city(argument.toString());
    else if (request == QLatin1String("Account"))
        return ledgerAccount(argument.toString());
    else if (request == QLatin1String("Currency"))
        return currency(argument.toString());
    else if (request == QLatin1String("CityCostCenter"))
        return cityCostCenter(argument.toString());
    else if (request == QLatin1String("SetFilterBank"))
        setFilterBank(argument.toString());
    return QVariant();
}

void FormBankDetail::browsePerBank(const QVariant& argument)
{
    const QStringList bankAndCaller = argument.toStringList();
    // value() gives empty text for a missing entry, so a shorter list is accepted: without a bank
    // the accounts of all banks are loaded.
    const QString bank = bankAndCaller.value(0).trimmed();
    // The key is quoted because it becomes part of the query text. A blank key gives no condition
    // at all rather than a comparison with empty text.
    const QString condition =
        bank.isEmpty() ? QString() : QStringLiteral("%1 = %2").arg(bankField, NKSqlLiteral::quoted(bank));
    browseRecordsXML(dbTable(), 0, true, true, condition, true, true, false, false, bankAndCaller.value(1));
}

void FormBankDetail::setFilterBank(const QString& bank)
{
    QKSortFilterProxyModel* records = componentSearchModel();
    // Without a search model there is nothing to narrow, and the request has no effect.
    if (!records)
        return;
    QMap<QString, QString> filter;
    // An empty key leaves the filter without entries, so no bank is singled out.
    if (!bank.isEmpty())
        filter.insert(bankField, bank);
    records->setProcessHidingRows(true);
    NKSearchFilter::showOnly(records, filter);
}

QString FormBankDetail::city(const QString& account) const
{
    // Looks at the rows of the grid and sends no query, so an account of another bank that is not
    // loaded gives empty text. A missing grid ends the loop at once.
    const QSortFilterProxyModel* grid = componentProxyModel();
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        // Compares the stored value under ValueRole, not the text the cell displays.
        const QModelIndex key = grid->index(row, KeyColumn);
        if (key.data(NKItemRoles::ValueRole).toString() == account)
            return grid->index(row, CityColumn).data(NKItemRoles::ValueRole).toString();
    }
    return QString();
}

// ---- Named queries ----------------------------------------------------------------------

void FormBankDetail::ask(const QString& requestName, const QString& fields, const QString& from,
                         const QString& where)
{
    selectRecordsXML(requestName, fields, from, where, QString(), QString(), true);
    // The answer is handled by processCustomAnswerExec() before this returns, which is why callers
    // can read their result field on the next line. The request number is read after the send
    // because it is that request the wait is for.
    waitForCustomRequest(customRequestNumber());
}

QStringList FormBankDetail::ledgerAccount(const QString& account)
{
    // Cleared first, so that a query without an answer gives an empty list and not the ledger
    // account of the one asked before.
    _ledgerAccount.clear();
    // Joins the bank account with the chart of accounts to get key and name in one query. The
    // result is a list with the key at 0 and the name at 1.
    ask(ledgerAccountQuery, QStringLiteral("codAccount, fldName"), QStringLiteral("tryBankDetail, actAccount"),
        QStringLiteral("pkyBankDetail = %1 and codAccount = pkyAccount").arg(NKSqlLiteral::quoted(account)));
    return _ledgerAccount;
}

QString FormBankDetail::currency(const QString& account)
{
    // Cleared for the same reason as in ledgerAccount(): an old currency must not pass for the new
    // answer.
    _currency.clear();
    ask(currencyQuery, QStringLiteral("codCurrency"), dbTable(),
        QStringLiteral("pkyBankDetail = %1").arg(NKSqlLiteral::quoted(account)));
    return _currency;
}

QString FormBankDetail::cityCostCenter(const QString& account)
{
    // Cleared even before the test for the city form, so no old value is left in the field when
    // that form is absent.
    _cityCostCenter.clear();
    NKComponentBase* cities = component(cityForm);
    if (!cities)
        return QString();
    // FormCity names its own key and cost centre columns, so the join follows that form. Both
    // variables hold column names, not values.
    const QString cityKey = cities->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString costCenter = cities->processRequestExec(QStringLiteral("FLDCostCenter"), QVariant()).toString();
    // The column names carry no table prefix, so the query needs them to be unique across the two
    // tables.
    ask(cityCostCenterQuery, costCenter, QStringLiteral("%1,%2").arg(cities->dbTable(), dbTable()),
        QStringLiteral("codCity = %1 AND pkyBankDetail = %2").arg(cityKey, NKSqlLiteral::quoted(account)));
    return _cityCostCenter;
}

QString FormBankDetail::firstRow(const QStringList& rows, int status)
{
    // Status 0 means the query failed. A query that succeeded without rows also gives empty text,
    // and rows after the first are ignored.
    return status != 0 && !rows.isEmpty() ? rows.first() : QString();
}

// Receives the answers while ask() is waiting. Names other than the three known ones are ignored.
void FormBankDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName == cityCostCenterQuery) {
        _cityCostCenter = firstRow(rows, status);
    } else if (requestName == currencyQuery) {
        _currency = firstRow(rows, status);
    } else if (requestName == ledgerAccountQuery) {
        _ledgerAccount.clear();
        // Only the ledger account query reports a failure or a missing row to the log; the other
        // two leave their field empty without a message.
        if (status == 0) {
            emit addLogEntry(tr("Error en el query! ( FormBankDetail )"), FaultMessage);
        } else if (rows.isEmpty()) {
            emit addLogEntry(tr("No se encontrola cuenta configurada! ( FormBankDetail )"), FaultMessage);
        } else {
            for (const QString& row : rows) {
                // A row holds its fields joined by "|": "15|Caja" becomes "15" and "Caja". If the
                // second field is missing, value(1) adds empty text, so each row still gives two
                // entries.
                const QStringList values = row.split(QLatin1Char('|'));
                _ledgerAccount << values.value(0) << values.value(1);
            }
        }
    }
}

// ---- The check before saving ------------------------------------------------------------

bool FormBankDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QSortFilterProxyModel* grid = componentProxyModel();
    // The numbers accepted so far; each row is compared with those above it.
    QStringList numbers;
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        const QModelIndex cell = grid->index(row, NumberColumn);
        // Blanks at the ends are dropped and inner runs reduced to one, so " 100  200" and "100
        // 200" count as the same number. Case still matters: "12-a" and "12-A" differ.
        const QString number = cell.data(NKItemRoles::ValueRole).toString().simplified();
        QString refusal;
        // Tested before the repeat, so a second empty row is reported as empty.
        if (number.isEmpty())
            refusal = tr("No es posible grabar con cuentas vacías");
        else if (numbers.contains(number))
            refusal = tr("No es posible grabar con cuentas repetidas");
        if (!refusal.isEmpty()) {
            emit addLogEntry(refusal, WarningMessage);
            // Moves the cursor to the refused cell. With "10", "20", "10" that is the third row,
            // the later of the two equal ones.
            xdvBankDetail->setCurrentIndex(cell);
            // Stops at the first refusal, so the user sees one message per attempt.
            return false;
        }
        numbers << number;
    }
    // A grid without rows also passes, so a bank may be saved without accounts as far as this
    // check goes.
    return true;
}
