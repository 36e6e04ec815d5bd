/*
 * Keeps the expense sheets charged to a transfer movement and spreads their costs over the
 * movement's lines. Choosing a sheet checks its record and fills the row's amount from a query on
 * the transit account. An apportion request later collects the costs of the chosen sheets through
 * a second query and writes each line's share into the lines form. Both answers arrive in one
 * handler while the sender waits, and pass on through member variables. A failure on the apportion
 * path clears a shared flag that blocks the saving of a transfer. The grid's last row is a total,
 * so loops over expenses stop before it.
 */
#include "FormTransferExpense.h"

#include "DKForeignTextField.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKCostApportionment.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString movementForm = QStringLiteral("FormItemMovement");
const QString linesForm = QStringLiteral("FormItemMovementDetail");
const QString sheetForm = QStringLiteral("FormPayrollExpenses");
const QString sheetLinesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString conceptForm = QStringLiteral("FormPurchaseConcept");
const QString entryLinesForm = QStringLiteral("FormAccountEntryDetail");
const QString sheetLinesQuery = QStringLiteral("SELPayrollExpenses");
const QString transitQuery = QStringLiteral("SELTransitAccount");
// The movement type whose sheets are checked on saving. With any other type validateFormRecord
// accepts at once.
const QString transfer = QStringLiteral("3");
constexpr quint64 largestAmount = 999999999999999ULL;

// The lines of the movement that the apportionment reads and writes.
enum LineColumn { ItemColumn = 2, QuantityColumn = 4, UnitCostColumn = 5, ExpenseColumn = 6 };
// Weight and volume have no columns of their own here: they are read from a line's item cell under
// these two roles.
constexpr int weightRole = Qt::UserRole + 28;
constexpr int volumeRole = Qt::UserRole + 29;

// Positions of a sheet's record as the search gives it.
enum SheetField { SheetKey = 0, SheetDate = 1, SheetLabel = 3, SheetClosedBy = 5, SheetUsed = 13 };
// One more than the highest position read (13), so a record of at least this size can be indexed
// with each SheetField.
constexpr int sheetFieldCount = 14;
// Positions of a record's modifiers.
enum Modifier { EnabledModifier = 0, AuthorizedModifier = 2 };

// Sets the stored value and the shown text together, so that calculations and the grid agree. On a
// cell of this form's grid, a change can therefore emit dataChanged twice.
void setCellText(QStandardItem* item, const QString& text)
{
    item->setData(text, NKItemRoles::ValueRole);
    item->setText(text);
}

QFont totalFont(const QFont& base)
{
    QFont font = base;
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    return font;
}

} // namespace

int FormTransferExpense::componentType()
{
    return Detail;
}

QIcon FormTransferExpense::icon()
{
    return QIcon();
}

QString FormTransferExpense::title()
{
    return tr("Gastos");
}

QString FormTransferExpense::componentName()
{
    return QStringLiteral("FormTransferExpense");
}

QString FormTransferExpense::dbTable()
{
    return QStringLiteral("invTransferExpense");
}

QString FormTransferExpense::masterComponent() const
{
    return movementForm;
}

void FormTransferExpense::uiSetup()
{
    setupUi(this);
}

// Counts the rows without the total row: four proxy rows give three expenses. An empty proxy gives
// 0 instead of -1, and so does a form whose proxy does not exist yet.
int FormTransferExpense::expenseRowCount() const
{
    return _proxyModel ? qMax(0, _proxyModel->rowCount() - 1) : 0;
}

// Takes a row as the grid numbers it and maps it to the source model. A position outside the proxy
// maps to an invalid index and gives null, so callers that may be out of range test the result.
QStandardItem* FormTransferExpense::cell(int row, int column) const
{
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(row, column)));
}

QString FormTransferExpense::cellValue(int row, int column) const
{
    return NKGridCell::value(cell(row, column));
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormTransferExpense::createUIPost()
{
    _decimalDigits = NKAccountingDecimals::fallback;
    xdvTransferExpense->setColumnWidth(SheetColumn, 100);
    xdvTransferExpense->setColumnWidth(AmountColumn, 100);
    if (LKForeignText* sheets = foreignTextDelegates().value(SheetColumn)) {
        sheets->setForeignKeyWidth(140);
        sheets->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormTransferExpense::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormTransferExpense::deleteRow);
    connectTotals(true);
}

// Switches the automatic recalculation off while rows are built in code. The unique connection
// keeps repeated calls with true from stacking up, so one change does not run calculateTotals
// several times.
void FormTransferExpense::connectTotals(bool connected)
{
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormTransferExpense::calculateTotals,
                Qt::UniqueConnection);
    else
        disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormTransferExpense::calculateTotals);
}

// Replaces the fallback set in createUIPost with the decimals in force, for the totals and the
// apportionment as well as the editor. If the column has another kind of delegate, only the
// editor's range is left as it was.
void FormTransferExpense::setAmountRange()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
    if (auto* amounts = qobject_cast<LKDouble*>(xdvTransferExpense->itemDelegateForColumn(AmountColumn)))
        amounts->setRange(0, largestAmount, uint(_decimalDigits));
}

void FormTransferExpense::addSetupConf()
{
    xdvTransferExpense->setEnabled(true);
    setAmountRange();
    appendTotalRow();
    _transitAmount = QStringLiteral("0");
    tbtAdd->setEnabled(true);
    tbtDelete->setEnabled(true);
}

void FormTransferExpense::editSetupConf()
{
    // From here until appendTotalRow connects again, cells written to the grid neither recalculate
    // the total nor tell the movement that its data changed.
    connectTotals(false);
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    setAmountRange();
}

void FormTransferExpense::fillModelPost()
{
    // Has to come before the sum: calculateTotals takes the last row for the total and would
    // otherwise leave out the last stored expense and overwrite its amount.
    appendTotalRow();
    // The sheets of a stored movement are shown, not changed.
    xdvTransferExpense->setEnabled(false);
    // The first expense row merely stands for a changed amount; the sum covers them all. In a
    // movement without expenses, row 0 is the total row and nothing is summed.
    calculateTotals(_proxyModel->index(0, AmountColumn));
}

void FormTransferExpense::prependRow()
{
    // The base class inserts the row first, so the index passed on below refers to the grid as it
    // is after the insertion.
    NKComponentBase::prependRow();
    if (_currentAction == Adding)
        calculateTotals(_proxyModel->index(0, AmountColumn));
}

void FormTransferExpense::deleteRow()
{
    NKComponentBase::deleteRow();
    if (_currentAction == Adding)
        calculateTotals(_proxyModel->index(0, AmountColumn));
}

// ---- The total row ----------------------------------------------------------------------

void FormTransferExpense::appendTotalRow()
{
    // Each setItem and format change below would otherwise emit dataChanged and start a
    // recalculation on a half-built total row.
    connectTotals(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        auto* mark = new QStandardItem;
        mark->setEditable(false);
        // The mark sits in the key column and sets the total row apart from the expenses, which
        // are records to be saved.
        mark->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
        _objectModel->setItem(row, KeyColumn, mark);
        // The new row may lack items in these columns. They are created here because the caption
        // and the total are used below without a null test.
        for (int column : {SheetColumn, AmountColumn}) {
            if (!_objectModel->item(row, column))
                _objectModel->setItem(row, column, new QStandardItem);
        }
        QStandardItem* caption = _objectModel->item(row, SheetColumn);
        caption->setText(tr("TOTALES :"));
        caption->setForeground(QBrush(QColor(143, 62, 81)));
        caption->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBackground(QBrush(Qt::white));
        caption->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        caption->setFont(totalFont(caption->font()));
        caption->setEditable(false);
        QStandardItem* total = _objectModel->item(row, AmountColumn);
        total->setForeground(QBrush(QColor(50, 55, 95)));
        total->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        total->setFont(totalFont(total->font()));
        total->setEditable(false);
    }
    // Makes the proxy filter and sort again now that the new row has its contents, still before
    // recalculation is connected.
    _proxyModel->invalidate();
    connectTotals(true);
}

void FormTransferExpense::calculateTotals(const QModelIndex& index)
{
    // Sent before the column test, so a change in any column marks the movement as changed, not
    // just a new amount.
    askComponent(movementForm, QStringLiteral("SetDataChanged"));
    // Writing the total below emits dataChanged for the last row, which calls this method again.
    // Refusing that row is what ends the recursion.
    if (!index.isValid() || index.column() != AmountColumn || index.row() >= _proxyModel->rowCount() - 1)
        return;
    // Adds up afresh on every call instead of adjusting the old total. Empty amounts count as 0:
    // "10.50", "" and "4.25" give 14.75 with two decimals.
    TKDouble sum(0.0);
    for (int row = 0; row < expenseRowCount(); ++row) {
        const QString amount = cellValue(row, AmountColumn);
        sum = sum + TKDouble(amount.isEmpty() ? QStringLiteral("0") : amount);
    }
    if (QStandardItem* total = cell(_proxyModel->rowCount() - 1, AmountColumn))
        setCellText(total, sum.toQString(_decimalDigits));
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormTransferExpense::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    // A form not opened yet has no sheets to answer for.
    if (!_proxyModel || !_objectModel)
        return request == QLatin1String("RowCount") ? QVariant(0) : QVariant();
    if (request == QLatin1String("RowCount"))
        return expenseRowCount();
    if (request == QLatin1String("ExecuteApportion")) {
        // Raised first because the steps below only ever clear it. Their order matters too: the
        // costs have to be loaded before they can be spread, and the lines recalculated after
        // their shares are written.
        _apportionmentValid = true;
        calculateTotals(_proxyModel->index(0, AmountColumn));
        loadExpenseAmounts();
        calculateApportionment();
        // Without sheets the lines keep the totals they were given: working
        // them out again from rounded unit costs would change them.
        if (expenseRowCount() > 0)
            askComponent(linesForm, QStringLiteral("CalculateExtra"));
        return QVariant();
    }
    if (request == QLatin1String("TransitAmount"))
        return _transitAmount;
    if (request == QLatin1String("DeleteLines")) {
        // Removes just the expenses. The total row comes after them and stays, so expenseRowCount
        // remains correct.
        if (expenseRowCount() > 0)
            _proxyModel->removeRows(0, expenseRowCount());
        return QVariant();
    }
    if (request == QLatin1String("Precision"))
        return _decimalDigits;
    return QVariant();
}

// ---- The amounts to apportion ------------------------------------------------------------

void FormTransferExpense::refuseApportionment(const QString& text)
{
    // The refusal outlasts this call: the flag stays down, and a transfer cannot be saved, until
    // another ExecuteApportion request raises it.
    emit addLogEntry(text, WarningMessage);
    _apportionmentValid = false;
}

void FormTransferExpense::loadExpenseAmounts()
{
    // Cleared before the early return below, so that a movement whose sheets were removed does not
    // keep the costs of the previous run.
    _expenseAmounts.clear();
    QStringList keys;
    for (int row = 0; row < expenseRowCount(); ++row) {
        const QString key = cellValue(row, SheetColumn).simplified();
        // Blank rows are left out. With no key at all the method returns early, since an empty IN
        // list is not valid in standard SQL.
        if (!key.isEmpty())
            keys << NKSqlLiteral::quoted(key);
    }
    if (keys.isEmpty())
        return;
    NKComponentBase* sheetLines = component(sheetLinesForm);
    NKComponentBase* sheets = component(sheetForm);
    NKComponentBase* concepts = component(conceptForm);
    // The three forms supply the table and field names of the query, so all of them must be
    // loaded. The first one missing is named in the message and the apportionment is refused.
    for (const auto& needed : {qMakePair(sheetLines, sheetLinesForm), qMakePair(sheets, sheetForm),
                               qMakePair(concepts, conceptForm)}) {
        if (!needed.first) {
            refuseApportionment(tr("No es posible prorratear los gastos: el formulario '%1' no está cargado.")
                                    .arg(needed.second));
            return;
        }
    }
    const auto line = [sheetLines](const char* request) {
        return sheetLines->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const auto sheet = [sheets](const char* request) {
        return sheets->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const auto concept = [concepts](const char* request) {
        return concepts->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // The order of these fields is what addSheetLine relies on: document type at 0, amount at 1,
    // sheet currency at 2, apportionment method at 3 and net amount at 4. A change here needs the
    // same change there.
    const QString fields = QStringLiteral("T1.%1, T1.%2, T2.%3, T3.%4, T1.%5")
                               .arg(line("FLDDocumentType"), line("FLDAmount"), sheet("FLDCurrency"),
                                    concept("FLDApportionmentMethod"), line("FLDNetAmount"));
    const QString from = QStringLiteral("%1 AS T1, %2 AS T2, %3 AS T3")
                             .arg(sheetLines->dbTable(), sheets->dbTable(), concepts->dbTable());
    // Joins each sheet line to its sheet and to its concept, which gives the method. Lines without
    // a matching concept, and sheets that are disabled or unauthorized, drop out of the result.
    const QString where = QStringLiteral("T1.%1 = T2.%2 AND T2.%3 IN (%4) AND T1.%5 = T3.%6 AND T2.sysEnabled = 1 "
                                         "AND T2.sysAuthorized = 1")
                              .arg(line("FLDPayrollExpenses"), sheet("FLDKey"), sheet("FLDKey"),
                                   keys.join(QLatin1Char(',')), line("FLDPurchaseConcept"), concept("FLDKey"));
    selectRecordsXML(sheetLinesQuery, fields, from, where, QString(), QString(), true);
    // The rows are handled during this wait, so _expenseAmounts is filled by the time
    // calculateApportionment runs. Without an answer the apportionment is refused, not run on
    // missing costs.
    if (!waitForCustomRequest(customRequestNumber()))
        refuseApportionment(tr("No llegó la respuesta del query de gastos de planilla."));
}

void FormTransferExpense::addSheetLine(const QString& row, const QString& movementCurrency,
                                       const QString& vatPercent)
{
    const QStringList parts = row.split(QLatin1Char('|'));
    // A row such as "1|118|USD|2|100" splits into the five parts needed: an amount of 118 and a
    // net amount of 100, both in USD. Fewer parts are refused before at() reads them; further
    // parts are ignored.
    if (parts.size() < 5) {
        refuseApportionment(tr("Línea de planilla de gastos ilegible: '%1'").arg(row));
        return;
    }
    const QString& documentType = parts.at(0);
    const QString& sheetCurrency = parts.at(2);
    const QString& method = parts.at(3);
    const auto converted = [&](const QString& value) {
        return askComponent(movementForm, QStringLiteral("ConvertCurrency"),
                   QStringList{sheetCurrency, movementCurrency, value})
            .toString();
    };
    const QString amount = converted(parts.at(1));
    const QString net = converted(parts.at(4));
    // An empty answer is refused as well as an unreadable one, so a conversion that gave nothing
    // stops the apportionment instead of entering it as a cost.
    if (!TKDouble::isReadable(amount) || !TKDouble::isReadable(net) || amount.isEmpty() || net.isEmpty()) {
        refuseApportionment(tr("No fue posible convertir los gastos de planilla a la moneda del movimiento."));
        return;
    }
    // This is a warning only: the line's cost is still added below and the apportionment stays
    // valid.
    if (documentType == QLatin1String("2"))
        emit addLogEntry(tr("Planilla de gastos a prorratear tiene datos cuya factura no ha sido introducida."),
                         WarningMessage);
    // The cost of the line is worked out with six decimals more than the accounting uses, for
    // example 8 against 2, while addCost gets the accounting precision. Costs are gathered under
    // the line's method.
    NKCostApportionment::addCost(
        _expenseAmounts, method,
        NKCostApportionment::sheetLineCost(documentType, amount, net, vatPercent, _decimalDigits + 6),
        _decimalDigits);
}

void FormTransferExpense::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                  int status)
{
    if (requestName == transitQuery) {
        const QString sum = rows.value(0).trimmed();
        // SUM over no rows gives null in SQL, so the answer can be blank even when the query
        // succeeded. Blank, unreadable and failed answers all become "0", which keeps the amount
        // cell numeric.
        _transitAmount = status != 0 && TKDouble::isReadable(sum) && !sum.isEmpty() ? sum : QStringLiteral("0");
        if (status == 0)
            emit addLogEntry(tr("Error en el query de la cta. contable de gastos de planilla ! ( "
                                "FormTransferExpense )"),
                             FaultMessage);
        return;
    }
    if (requestName != sheetLinesQuery)
        return;
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de gastos de planilla ! ( FormTransferExpense )"), FaultMessage);
        _apportionmentValid = false;
        return;
    }
    // No rows means no costs to spread, which is not a failure: the flag keeps its value.
    if (rows.isEmpty())
        return;
    QString movementCurrency = askComponent(movementForm, QStringLiteral("Currency")).toString();
    // A movement that names no currency keeps its costs in the inventory's.
    if (movementCurrency.isEmpty())
        movementCurrency = processRequest(QStringLiteral("FormInventoryConfig"), QStringLiteral("InventoryCurrency"),
                                          QVariant())
                               .toString();
    // The movement's currency and the VAT percentage are the same for all rows, so they are asked
    // for once, before the loop.
    const QString vatPercent = processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATPercent"),
                                              QVariant())
                                   .toString();
    // A refused row does not stop the loop. The others are still read, so each problem is logged,
    // but the cleared flag keeps the shares from being written.
    for (const QString& row : rows)
        addSheetLine(row, movementCurrency, vatPercent);
}

// ---- Apportionment ----------------------------------------------------------------------

void FormTransferExpense::calculateApportionment()
{
    if (expenseRowCount() == 0)
        return;
    NKComponentBase* lineForm = component(linesForm);
    if (!lineForm) {
        refuseApportionment(tr("No es posible prorratear los gastos: el formulario '%1' no está cargado.")
                                .arg(linesForm));
        return;
    }
    QStandardItemModel* lines = lineForm->componentObjectModel();
    // Reads a line's cell, by default its value role, and gives an empty string where the model
    // has no item.
    const auto value = [lines](int row, int column, int role = NKItemRoles::ValueRole) {
        const QStandardItem* item = lines->item(row, column);
        return item ? item->data(role).toString() : QString();
    };
    QList<NKCostApportionment::Line> spreadLines;
    // The last row of the lines model is not spread over: five rows give four lines. No other row
    // is skipped, because the shares are written back by position.
    for (int row = 0; row < lines->rowCount() - 1; ++row)
        spreadLines << NKCostApportionment::Line{value(row, ItemColumn, Qt::DisplayRole),
                                                 value(row, QuantityColumn), value(row, ItemColumn, weightRole),
                                                 value(row, ItemColumn, volumeRole),
                                                 value(row, UnitCostColumn), QString()};
    const NKCostApportionment spread(_expenseAmounts, spreadLines);
    for (const QString& warning : spread.warnings())
        emit addLogEntry(warning, WarningMessage);
    // A valid spread does not raise the flag again. If loading the costs has already failed, the
    // method stops below and the expense cells of the lines keep what they had.
    if (!spread.isValid())
        _apportionmentValid = false;
    if (!_apportionmentValid)
        return;
    emit addLogEntry(tr("Se cargaron exitosamente los costos extra"), OkMessage);
    const QStringList shares = spread.shares(_decimalDigits);
    // Share n belongs to spread line n and therefore to model row n. Cells that do not exist yet
    // are created, since an item is needed to hold the share.
    for (int row = 0; row < shares.size(); ++row) {
        QStandardItem* share = lines->item(row, ExpenseColumn);
        if (!share) {
            share = new QStandardItem;
            lines->setItem(row, ExpenseColumn, share);
        }
        setCellText(share, shares.at(row));
    }
}

// ---- Checks -----------------------------------------------------------------------------

bool FormTransferExpense::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (askComponent(movementForm, QStringLiteral("CurrentMovementType")).toString() != transfer)
        return true;
    // Holds the outcome of the latest ExecuteApportion request, so a failure there is still known
    // when the user saves.
    if (!_apportionmentValid) {
        emit addLogEntry(tr("El peso total o volúmen total de los items es cero y se está prorrateando por el "
                            "método respectivo. No es posible grabar."),
                         WarningMessage);
        return false;
    }
    // Keys are compared after simplified(), so extra spaces do not hide a repeated sheet. The
    // first row refused is selected in the grid and ends the check.
    QStringList seen;
    for (int row = 0; row < expenseRowCount(); ++row) {
        const QString key = cellValue(row, SheetColumn).simplified();
        QString refusal;
        if (seen.contains(key))
            refusal = tr("No es posible grabar detalle con planillas de gastos repetidas");
        else if (key.isEmpty() && _currentAction != Deleting)
            refusal = tr("No es posible grabar detalle con planillas de gasto vacías");
        seen << key;
        if (refusal.isEmpty())
            continue;
        emit addLogEntry(refusal, WarningMessage);
        xdvTransferExpense->setCurrentIndex(_proxyModel->index(row, SheetColumn));
        return false;
    }
    return true;
}

// ---- Choosing a sheet -------------------------------------------------------------------

void FormTransferExpense::preShowSearchPanel(DKForeignTextField* foreignText)
{
    NKComponentBase* sheets = component(sheetForm);
    // Only the search for a sheet is narrowed to open ones, by the condition the sheets' own form
    // supplies. Other foreign fields, or a sheet form that is not loaded, get the base behaviour.
    if (!foreignText || foreignText->foreignComponentName() != sheetForm || !sheets) {
        NKComponentBase::preShowSearchPanel(foreignText);
        return;
    }
    const QString openSheets = sheets->processRequestExec(QStringLiteral("OpenCondition"), QVariant()).toString();
    sheets->browseRecordsXML(sheets->dbTable(), 0, true, true, openSheets, false, false, true, false, QString());
}

void FormTransferExpense::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                  const QString& position, const QString& key,
                                                  bool sendToServer)
{
    if (_currentAction != Adding) {
        NKComponentBase::searchRecordXMLDelegate(filter, foreignComponentName, position, key, sendToServer);
        return;
    }
    // The whole record of the sheet: its checks read more than its label.
    searchCellRecord(foreignComponentName, position, key, QStringLiteral("Complete"), sendToServer);
}

void FormTransferExpense::markSheet(QStandardItem* sheet, bool valid, const QString& text)
{
    NKGridCell::mark(sheet, valid);
    sheet->setText(text);
}

bool FormTransferExpense::acceptSheet(QStandardItem* sheet, const QString& status, const QStringList& fields,
                                      const QString& rowModifiers)
{
    // The modifiers arrive as a comma-separated list: in "1,0,1" the first and third values say
    // enabled and authorized. A list with fewer than three values counts as neither.
    const QStringList modifiers = rowModifiers.split(QLatin1Char(','));
    // A disabled or unauthorized sheet is no open sheet, whatever its key.
    const bool enabledAndAuthorized = modifiers.size() > AuthorizedModifier
                                      && modifiers.at(EnabledModifier).trimmed() == QLatin1String("1")
                                      && modifiers.at(AuthorizedModifier).trimmed() == QLatin1String("1");
    // The size is tested before the fields are read, because at() must not go past the end of a
    // short record. An open sheet has "0" as its used field and nobody in its closed-by field.
    const bool valid = status.toInt() != 0 && fields.size() >= sheetFieldCount && enabledAndAuthorized
                       && fields.at(SheetUsed).trimmed() == QLatin1String("0")
                       && fields.at(SheetClosedBy).simplified().isEmpty();
    const QString key = sheet->data(NKItemRoles::ValueRole).toString();
    if (!valid) {
        markSheet(sheet, false, key + tr(" - No válido"));
        return false;
    }
    markSheet(sheet, true, QStringLiteral("%1 - %2").arg(fields.at(SheetKey), fields.at(SheetLabel)));
    const QString movementDate = askComponent(movementForm, QStringLiteral("CurrentDate")).toString();
    // The dates are compared as text, which follows the calendar only when both are written year
    // first with fixed widths. A sheet of the same day as the movement is accepted; an empty
    // movement date sorts before any sheet date and is refused.
    if (movementDate < fields.at(SheetDate)) {
        markSheet(sheet, false, key + tr(" - Fecha de la planilla en el futuro"));
        return false;
    }
    return true;
}

void FormTransferExpense::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    // The sender is given as "row,column" in grid positions. Answers for columns other than the
    // sheet's are ignored.
    const int gridRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt();
    if (senderWidget.section(QLatin1Char(','), 1, 1).toInt() != SheetColumn)
        return;
    if (_currentAction != Adding) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    const QModelIndex index = _proxyModel->index(gridRow, SheetColumn);
    QStandardItem* sheet = index.isValid() ? _objectModel->itemFromIndex(_proxyModel->mapToSource(index)) : nullptr;
    if (!sheet) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    // acceptSheet runs first because it also marks the cell as valid or not. The amount is loaded
    // only for status "1", which is narrower than the nonzero status acceptSheet takes.
    if (!acceptSheet(sheet, status, row.split(QLatin1Char('|')), rowModifiers) || status != QLatin1String("1"))
        return;
    // Returns after the wait for the query, so _transitAmount then belongs to this sheet. Writing
    // it into the amount cell emits dataChanged, which brings the total up to date.
    loadTransitAmount(key);
    if (QStandardItem* amount = cell(gridRow, AmountColumn))
        setCellText(amount, _transitAmount);
}

void FormTransferExpense::loadTransitAmount(const QString& sheetKey)
{
    NKComponentBase* sheets = component(sheetForm);
    NKComponentBase* entryLines = component(entryLinesForm);
    const QString account =
        processRequest(QStringLiteral("FormPurchasesConfig"), QStringLiteral("TransitAccount"), QVariant())
            .toStringList()
            .value(0)
            .trimmed();
    // Reset before the checks and the query, so that a failure leaves "0" and not the amount of
    // the sheet chosen before.
    _transitAmount = QStringLiteral("0");
    if (!sheets || !entryLines || account.isEmpty()) {
        emit addLogEntry(tr("No es posible leer el monto en tránsito de la planilla: falta la cuenta de tránsito "
                            "de compras o el formulario de la planilla."),
                         WarningMessage);
        return;
    }
    const auto sheet = [sheets](const char* request) {
        return sheets->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const auto line = [entryLines](const char* request) {
        return entryLines->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // Limits the sum to the accounting entry of this one sheet and, within it, to lines on the
    // transit account. The debits of those lines make up the row's amount.
    const QString where = QStringLiteral("T1.%1 = T2.%2 AND T2.%3 = %4 AND T1.%5 = %6 AND T2.sysEnabled = 1 AND "
                                         "T2.sysAuthorized = 1")
                              .arg(line("FLDAccountEntry"), sheet("FLDAccountEntry"), sheet("FLDKey"),
                                   NKSqlLiteral::quoted(sheetKey), line("FLDAccount"), NKSqlLiteral::quoted(account));
    selectRecordsXML(transitQuery, QStringLiteral("SUM(T1.%1)").arg(line("FLDDebit")),
                     QStringLiteral("%1 AS T1, %2 AS T2").arg(entryLines->dbTable(), sheets->dbTable()), where,
                     QString(), QString(), true);
    // processCustomAnswerExec stores the sum during this wait. When no answer comes, the "0" set
    // above stays.
    waitForCustomRequest(customRequestNumber());
}

// ---- The sheets' used flag --------------------------------------------------------------

QString FormTransferExpense::usedFlagUpdate(const QString& flag)
{
    NKComponentBase* sheets = component(sheetForm);
    if (!sheets)
        return QString();
    QList<QStringList> records;
    for (int row = 0; row < expenseRowCount(); ++row) {
        const QString key = cellValue(row, SheetColumn).simplified();
        // Rows whose text is not a usable record key, such as blank ones, are passed over, so the
        // update names chosen sheets only.
        if (NKSaveValue::isRecordKey(key))
            records << QStringList{key, flag};
    }
    // An empty string tells the callers that there is nothing to update. The same holds when the
    // sheet form is not loaded.
    if (records.isEmpty())
        return QString();
    const QStringList fields{sheets->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                             sheets->processRequestExec(QStringLiteral("FLDUsed"), QVariant()).toString()};
    // Each record pairs a key with its new flag, in the same order as the fields: key first, used
    // flag second.
    return sheets->editRecord(records, fields, QString(), false);
}

void FormTransferExpense::acceptFormPostCommit()
{
    // Added to the movement's own transaction text, so the sheets are flagged as used together
    // with it. With no sheets the added string is empty and the text is unchanged.
    transactionXml() += usedFlagUpdate(QStringLiteral("1"));
}

QStringList FormTransferExpense::enableDisablePreCommitBlocks(bool restore)
{
    // Annulling the movement opens its sheets again; enabling it again
    // uses them again.
    const QString update = usedFlagUpdate(restore ? QStringLiteral("1") : QStringLiteral("0"));
    // Gives an empty list when there is no update, so the caller does not receive a blank block.
    return update.isEmpty() ? QStringList() : QStringList{update};
}
