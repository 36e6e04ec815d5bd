/*
 * Lets a collection take payment on a payer's receivables: it lists them in a grid, accepts an
 * amount for each, and turns the amounts into stored lines and balance updates. The payer comes by
 * request or from the stored collection, and loadReceivables queries and fills the grid. Cell
 * changes lead to calculateTotal, which converts, sums and marks validity, and validateFormRecord
 * later reads those marks. On save, acceptFormPreCommit must build the lines in _objectModel
 * before acceptFormPostCommit derives updates from them. The grid ends in one summary row while
 * adding and in two otherwise.
 */
#include "FormCollectionDetail.h"

#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveRefusal.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QDate>
#include <QHeaderView>
#include <QStandardItemModel>

namespace {

const QString collectionForm = QStringLiteral("FormCollection");
const QString receivableForm = QStringLiteral("FormAccountsReceivable");
const QString conceptForm = QStringLiteral("FormAccountsReceivableConcept");
const QString currencyForm = QStringLiteral("FormCurrency");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString collectionsConfigForm = QStringLiteral("FormCollectionsConfig");
const QString receivablesQueryName = QStringLiteral("SELAccountsReceivable");
// Used both to parse the collection's date and to write it into the query, so the two ends must
// keep the same form.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString zero = QStringLiteral("0");
const QString zeroShown = QStringLiteral("0.00");
// These two texts are stored in ValidRole and compared as text. They also serve as the paid mark,
// both in PaidInFullRole and in the update sent for a receivable.
const QString valid = QStringLiteral("1");
const QString invalid = QStringLiteral("0");
const QColor validBackground(255, 255, 255);
const QColor invalidBackground(236, 220, 216);
const QColor labelColor(143, 62, 81);
const QColor sumColor(50, 55, 95);
const QColor currencyColor(104, 72, 101);
// The largest amount a line takes: sixteen whole digits.
constexpr quint64 largestAmount = 9999999999999999ULL;
constexpr int boldWeight = 75;
// How the framework shows each column of a receivable's row.
const QList<QPair<int, int>> columnFormats{{FormCollectionDetail::NumberColumn, 1},
                                           {FormCollectionDetail::DateColumn, 8},
                                           {FormCollectionDetail::BalanceColumn, 6},
                                           {FormCollectionDetail::CurrencyColumn, 2},
                                           {FormCollectionDetail::AmountColumn, 4},
                                           {FormCollectionDetail::DifferenceColumn, 6}};
// The values of a row of the receivables' query, in the order of its fields.
enum ReceivableValue { KeyValue, NumberValue, DateValue, CurrencyValue, BalanceValue, ConceptValue,
                       DescriptionValue, BankingValue };

// Blank or whitespace-only text becomes "0", so that a missing answer or an unset role can go into
// arithmetic. Other text is returned untouched: it is neither trimmed nor checked to be a number.
QString orZero(const QString& text)
{
    return text.trimmed().isEmpty() ? zero : text;
}

QStandardItem* readOnlyItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

QStandardItem* sumItem(const QColor& color, const QString& text = QString())
{
    QStandardItem* item = readOnlyItem(text);
    QFont font = item->font();
    font.setWeight(boldWeight);
    item->setFont(font);
    item->setForeground(color);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QStandardItem* captionItem(const QString& text, bool bold)
{
    QStandardItem* item = readOnlyItem(text);
    QFont font = item->font();
    font.setItalic(true);
    if (bold)
        font.setWeight(boldWeight);
    item->setFont(font);
    item->setForeground(labelColor);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The colour is for the user; the ValidRole text is what validateFormRecord tests. A cell that
// never passes through here has an empty role, which counts as neither valid nor invalid. Both
// setters make the model emit dataChanged, so calculateTotal calls this while isCalculating is
// set.
void markValid(QStandardItem* cell, bool isValid)
{
    if (!cell)
        return;
    cell->setBackground(isValid ? validBackground : invalidBackground);
    cell->setData(isValid ? valid : invalid, NKItemRoles::ValidRole);
}

} // namespace

int FormCollectionDetail::componentType()
{
    return Detail;
}

QIcon FormCollectionDetail::icon()
{
    return QIcon();
}

QString FormCollectionDetail::title()
{
    return tr("Cuentas X Cobrar");
}

QString FormCollectionDetail::componentName()
{
    return QStringLiteral("FormCollectionDetail");
}

QString FormCollectionDetail::dbTable()
{
    return QStringLiteral("colCollectionDetail");
}

QString FormCollectionDetail::masterComponent() const
{
    return collectionForm;
}

void FormCollectionDetail::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormCollectionDetail::createUIPost()
{
    // The real number of decimals is asked for in addSetupConf and editSetupConf through
    // readDecimals; until then the fallback keeps the amount editor's range usable.
    decimalDigits = NKAccountingDecimals::fallback;
    isCalculating = false;
    isCaptionPending = true;
    receivablesModel = new QStandardItemModel(0, 6, this);
    // The labels follow the order of the column constants. The call also widens the model to seven
    // columns, one per label, which the rows appended later rely on.
    receivablesModel->setHorizontalHeaderLabels({QStringLiteral("Codigo"), tr("Nro.CxC"), tr("Fecha"), tr("Saldo"),
                                                 tr("Moneda"), tr("Monto"), tr("Dif.TC")});
    tvwCollectionDetail->setModel(receivablesModel);
    const QList<QPair<int, int>> widths{{NumberColumn, 80},  {DateColumn, 80},   {BalanceColumn, 100},
                                        {CurrencyColumn, 50}, {AmountColumn, 100}, {DifferenceColumn, 80}};
    for (const auto& width : widths)
        tvwCollectionDetail->setColumnWidth(width.first, width.second);
    // The concept stays in the model, hidden, because conceptInfo groups the amounts by it.
    tvwCollectionDetail->setColumnHidden(ConceptColumn, true);
    tvwCollectionDetail->setMinimumHeight(50);
    tvwCollectionDetail->setMaximumHeight(150);
    xdvCollectionDetail->hide();
    amountEditor = new LKDouble(this);
    amountEditor->setRange(0, largestAmount, uint(decimalDigits));
    // The delegate serves the amount column alone. The other cells are created as not editable,
    // and fillGrid opens the amount cells only while adding.
    tvwCollectionDetail->setItemDelegateForColumn(AmountColumn, amountEditor);
}

void FormCollectionDetail::readDecimals()
{
    decimalDigits = NKAccountingDecimals::fromAnswer(processRequest(accountingForm, NKAccountingDecimals::request(),
                                                                    QVariant()));
}

// Takes two requests: the accounting configuration gives the currency's key, and the currency form
// turns that key into a name.
QString FormCollectionDetail::accountingCurrencyName()
{
    const QString currency = processRequest(accountingForm, QStringLiteral("Currency"), QVariant()).toString();
    return processRequest(currencyForm, QStringLiteral("Name"), currency).toString();
}

// Runs its requests once in the life of the form. The flag is cleared before asking, so later
// set-ups keep the caption already written.
void FormCollectionDetail::setDifferenceCaption()
{
    if (!isCaptionPending)
        return;
    isCaptionPending = false;
    receivablesModel->setHeaderData(DifferenceColumn, Qt::Horizontal, tr("Dif.TC (%1)").arg(accountingCurrencyName()),
                                    Qt::EditRole);
}

void FormCollectionDetail::followChanges(bool following)
{
    // Disconnecting first means that repeated calls with true leave a single connection. With two,
    // each edit would run calculateTotal twice.
    disconnect(receivablesModel, &QStandardItemModel::dataChanged, this, &FormCollectionDetail::calculateTotal);
    if (following)
        connect(receivablesModel, &QStandardItemModel::dataChanged, this, &FormCollectionDetail::calculateTotal);
}

// The decimals are read before the editor's range is set, since the range takes decimalDigits. The
// grid starts empty, without even a totals row, until a payer is given.
void FormCollectionDetail::addSetupConf()
{
    readDecimals();
    receivablesModel->removeRows(0, receivablesModel->rowCount());
    amountEditor->setRange(0, largestAmount, uint(decimalDigits));
    setDifferenceCaption();
    followChanges(true);
}

void FormCollectionDetail::editSetupConf()
{
    readDecimals();
    // Signals stay off while a stored collection is being opened; fillModelPost connects them
    // again once the grid has its rows.
    followChanges(false);
    setDifferenceCaption();
}

// A stored collection shows the receivables of its lines with the amounts
// collected, under the totals and the payer's balance.
void FormCollectionDetail::fillModelPost()
{
    followChanges(false);
    const QStringList payer = askCollection(QStringLiteral("PayerData")).toStringList();
    // The first value is the kind of payer and the second its key. Without both there is nothing
    // to query, so the grid is left empty and the signals stay disconnected.
    if (payer.value(0).isEmpty() || payer.value(1).isEmpty()) {
        receivablesModel->removeRows(0, receivablesModel->rowCount());
        return;
    }
    loadReceivables(payer);
    // The second summary row must exist before any amount is written. fillGrid has reconnected the
    // signal, so each setText in the loop below runs calculateTotal, and trailingRows counts two
    // rows here. With one row missing, the last receivable would be taken for the totals.
    appendBalanceTotalRow();
    for (int row = 0; row < receivablesModel->rowCount() - 2; ++row) {
        // The number cell shows the document number but carries the receivable's key in ValueRole,
        // and storedAmounts is looked up by that key.
        const QString key = cellValue(row, NumberColumn);
        if (storedAmounts.contains(key))
            receivablesModel->item(row, AmountColumn)->setText(storedAmounts.value(key));
        else
            tvwCollectionDetail->setRowHidden(row, true);
    }
    followChanges(true);
    // Brings the totals up to date through the first receivable. If there is none, row 0 is
    // already the totals row and calculateTotal leaves the sums alone.
    calculateTotal(receivablesModel->index(0, AmountColumn));
    const int totals = receivablesModel->rowCount() - 2;
    if (totals >= 0)
        receivablesModel->item(totals + 1, AmountColumn)->setText(cellText(totals, BalanceColumn));
}

// ---- Other forms ----------------------------------------------------------------------------

NKComponentBase* FormCollectionDetail::collection()
{
    return requiredComponent(collectionForm);
}

// Gives an empty QVariant when the collection form is not available, which convert then reads as
// zero.
QVariant FormCollectionDetail::askCollection(const QString& request, const QVariant& argument)
{
    NKComponentBase* form = collection();
    return form ? form->processRequestExec(request, argument) : QVariant();
}

// The currency goes first and the amount second in the argument list. An empty answer becomes "0",
// so a conversion without a result adds nothing to a sum instead of breaking it.
QString FormCollectionDetail::convert(const QString& request, const QString& currency, const QString& amount)
{
    return orZero(askCollection(request, QStringList{currency, amount}).toString());
}

QString FormCollectionDetail::fixed(const TKDouble& value) const
{
    TKDouble rounded;
    rounded.roundDec(value, decimalDigits);
    QString text = rounded.toQString(decimalDigits);
    if (decimalDigits <= 0)
        return text;
    const int point = text.indexOf(QLatin1Char('.'));
    const int shown = point < 0 ? 0 : text.size() - point - 1;
    if (point < 0)
        text += QLatin1Char('.');
    return text + QString(decimalDigits - shown, QLatin1Char('0'));
}

// ---- Cells ----------------------------------------------------------------------------------

int FormCollectionDetail::trailingRows() const
{
    // While adding, only the totals row closes the grid. Otherwise appendBalanceTotalRow has put
    // the payer's balance below it.
    return _currentAction == Adding ? 1 : 2;
}

int FormCollectionDetail::receivableRows() const
{
    // Never negative, so loops over an emptied grid do not run.
    return qMax(0, receivablesModel->rowCount() - trailingRows());
}

QString FormCollectionDetail::cellText(int row, int column) const
{
    // The displayed text, which is where calculateTotal and recalculateRow read the amount
    // collected.
    return NKGridCell::text(receivablesModel->item(row, column));
}

QString FormCollectionDetail::cellValue(int row, int column) const
{
    // The value kept behind the text, such as the receivable's key behind its number or the
    // currency's key behind its name.
    return NKGridCell::value(receivablesModel->item(row, column));
}

// ---- Loading the payer's receivables ----------------------------------------------------------

FormCollectionDetail::ReceivablesQuery FormCollectionDetail::receivablesQuery(
    const QStringList& columns, const QString& from, const QString& conceptKey, const QString& payerColumn,
    const QString& payerKey, const QString& date, const QStringList& storedKeys, bool adding)
{
    ReceivablesQuery query;
    const QDate day = QDate::fromString(date, dateFormat);
    // A refused input returns a query with every field empty, and loadReceivables recognises the
    // refusal by the empty condition. The date matters only while adding, because the condition
    // for a stored collection does not use it.
    if (!NKSaveValue::isWholeNumber(payerKey.trimmed()) || (adding && !day.isValid()) || columns.size() < 8)
        return query;
    // Takes the alias from the key column, so T1.x gives T1, and the enabled and authorized tests
    // apply to the receivables' table.
    const QString table = columns.value(KeyValue).section(QLatin1Char('.'), 0, 0);
    const QString key = NKSqlLiteral::quoted(payerKey.trimmed());
    if (adding) {
        query.fields = columns.join(QLatin1Char(','));
        // Offers receivables with a balance still owed, dated no later than the collection. The
        // comparison of concept columns joins the two tables; without it each receivable would be
        // paired with every concept. All the arguments go in one arg() call, so a percent sign
        // inside a value is not taken for another place marker.
        query.where = QStringLiteral("%1 = %2 AND %3 > 0 AND %6.sysEnabled = 1 AND %6.sysAuthorized = 1 AND %4 = %5 "
                                     "AND %7 <= %8")
                          .arg(payerColumn, key, columns.value(BalanceValue), columns.value(ConceptValue), conceptKey,
                               table, columns.value(DateValue), NKSqlLiteral::quoted(day.toString(dateFormat)));
    } else {
        QStringList keys;
        for (const QString& stored : storedKeys) {
            // Keys go into the IN list without quotes, so only whole numbers are let through.
            if (NKSaveValue::isWholeNumber(stored.trimmed()))
                keys << stored.trimmed();
        }
        // Cuts the list after the balance, leaving five fields. The concept, description and
        // banking values are therefore absent from these rows, and fillGrid reads the concept and
        // banking only while adding.
        query.fields = columns.mid(0, BalanceValue + 1).join(QLatin1Char(','));
        // A receivable settled by this collection may have no balance left, so the balance test
        // alone would lose it; the stored keys bring it back. With no keys the list becomes IN
        // (NULL), which is still valid SQL and matches nothing.
        query.where = QStringLiteral("%1 = %2 AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1 AND ((%3 > 0) OR (%4 IN "
                                     "(%5)))")
                          .arg(payerColumn, key, columns.value(BalanceValue), columns.value(KeyValue),
                               keys.isEmpty() ? QStringLiteral("NULL") : keys.join(QLatin1Char(',')));
    }
    query.from = from;
    query.orderBy = columns.value(DateValue) + QLatin1Char(',') + columns.value(NumberValue);
    return query;
}

void FormCollectionDetail::loadReceivables(const QStringList& payer)
{
    // The old rows go before anything can fail, so a refused or failed load never leaves another
    // payer's receivables on screen.
    receivablesModel->removeRows(0, receivablesModel->rowCount());
    NKComponentBase* receivables = requiredComponent(receivableForm);
    NKComponentBase* concepts = requiredComponent(conceptForm);
    if (!receivables || !concepts)
        return;
    // Each field name is asked of the receivables form and prefixed with T1, the alias given to
    // its table below.
    const auto column = [receivables](const char* request) {
        return QStringLiteral("T1.%1").arg(receivables->processRequestExec(QLatin1String(request), QVariant()).toString());
    };
    // This order must match ReceivableValue, since the answer's values are read back by those
    // positions.
    const QStringList columns{column("FLDKey"),     column("FLDDocumentNumber"), column("FLDDate"),
                              column("FLDCurrency"), column("FLDBalance"),        column("FLDConcept"),
                              column("FLDDescription"), QStringLiteral("T1.fldBanking")};
    const QString payerColumn = payer.value(0) == QLatin1String("Company") ? column("FLDClient")
                                                                           : column("FLDEmployee");
    const bool adding = _currentAction == Adding;
    // Collected again on each load. While adding it stays empty; for a stored collection it maps
    // each line's receivable to its amount, for the query here and for fillModelPost afterwards.
    storedAmounts.clear();
    if (!adding && _objectModel) {
        for (int row = 0; row < _objectModel->rowCount(); ++row)
            storedAmounts.insert(NKGridCell::value(_objectModel->item(row, LineReceivableColumn)),
                                 NKGridCell::value(_objectModel->item(row, LineAmountColumn)));
    }
    const QString receivableTable = QStringLiteral("%1 AS T1").arg(receivables->dbTable());
    // The concepts' table is needed only for the join made while adding.
    const QString from = adding ? receivableTable + QLatin1Char(',') + QStringLiteral("%1 AS T2").arg(concepts->dbTable())
                                : receivableTable;
    const ReceivablesQuery query = receivablesQuery(
        columns, from, QStringLiteral("T2.%1").arg(concepts->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString()),
        payerColumn, payer.value(1), askCollection(QStringLiteral("CurrentDate")).toString(), storedAmounts.keys(),
        adding);
    // An empty condition means the payer's key or the date was refused. The grid then stays
    // without a totals row, unlike after a query that finds nothing.
    if (query.where.isEmpty()) {
        emit addLogEntry(tr("No se pueden buscar las cuentas por cobrar de '%1' al %2: el código o la fecha no son "
                            "válidos")
                             .arg(payer.value(1), askCollection(QStringLiteral("CurrentDate")).toString()),
                         WarningMessage);
        return;
    }
    const NKQueryAnswers::Answer answer =
        queries.ask(receivablesQueryName, query.fields, query.from, query.where, QString(), query.orderBy);
    if (!answer.succeeded())
        emit addLogEntry(QStringLiteral("Error en el query FormCollectionDetail::processCustomAnswerExec!"),
                         FaultMessage);
    else if (answer.rows.isEmpty())
        emit addLogEntry(QStringLiteral("El cliente no posee ninguna deuda pendiente"), InformationMessage);
    else
        fillGrid(answer.rows);
    // Appended even when the query fails or finds nothing, because the rest of the form takes the
    // last row as a summary row.
    appendTotalsRow();
    tvwCollectionDetail->setColumnHidden(BalanceColumn, !adding);
    tvwCollectionDetail->setColumnHidden(DifferenceColumn, !adding);
    // For a stored collection fillModelPost does this itself, after adding the balance row and the
    // stored amounts.
    if (adding)
        calculateTotal(receivablesModel->index(0, AmountColumn));
}

void FormCollectionDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // Passes the rows and status on to queries, the object loadReceivables asks; answers under
    // another name are ignored.
    if (requestName == receivablesQueryName)
        queries.take(rows, status);
}

void FormCollectionDetail::fillGrid(const QStringList& rows)
{
    // Formatting a row after it has joined the model can emit dataChanged, and calculateTotal
    // would then run on a grid that has no totals row yet.
    followChanges(false);
    const bool adding = _currentAction == Adding;
    // A description is copied only when the payer has exactly one receivable, so there is no doubt
    // which to use. The configuration is asked only once that is known.
    const bool copyDescription =
        adding && rows.size() == 1
        && processRequest(collectionsConfigForm, QStringLiteral("CopyDescription"), QVariant()).toBool();
    NKComponentBase* currencies = requiredComponent(currencyForm);
    QHash<QString, QString> currencyNames;
    for (const QString& answerRow : rows) {
        const QStringList values = answerRow.split(QLatin1Char('|'));
        const QString currency = values.value(CurrencyValue);
        // The name is requested once per currency, however many rows share it. Without the
        // currency form, the key itself is shown.
        if (!currencyNames.contains(currency))
            currencyNames.insert(currency, currencies ? currencies->processRequestExec(QStringLiteral("Name"), currency)
                                                             .toString()
                                                      : currency);
        QList<QStandardItem*> items;
        for (int column = 0; column <= DifferenceColumn; ++column)
            items << readOnlyItem();
        items[NumberColumn]->setText(values.value(NumberValue));
        items[NumberColumn]->setData(values.value(KeyValue), NKItemRoles::ValueRole);
        items[DateColumn]->setText(values.value(DateValue));
        items[BalanceColumn]->setText(values.value(BalanceValue));
        items[BalanceColumn]->setData(values.value(BalanceValue), NKItemRoles::ValueRole);
        items[CurrencyColumn]->setText(currencyNames.value(currency));
        items[CurrencyColumn]->setData(currency, NKItemRoles::ValueRole);
        // The text is what the user sees and edits, and the role holds the plain value; both start
        // at zero so that later reads find a number.
        items[AmountColumn]->setText(zeroShown);
        items[AmountColumn]->setData(zero, NKItemRoles::ValueRole);
        items[AmountColumn]->setEditable(adding);
        items[AmountColumn]->setEnabled(adding);
        items[DifferenceColumn]->setText(zeroShown);
        items[DifferenceColumn]->setData(zero, NKItemRoles::ValueRole);
        if (adding) {
            items[ConceptColumn]->setText(values.value(ConceptValue));
            // The banking flag travels on the number cell under its own role, where decideBanking
            // looks for it.
            items[NumberColumn]->setData(values.value(BankingValue), BankingFlagRole);
        }
        // From here the model owns the items, and the row's cells can still be reached through the
        // list for formatting.
        receivablesModel->appendRow(items);
        if (processAction()) {
            for (const auto& format : columnFormats)
                processAction()->formatItem(items.at(format.first), false, format.second);
        }
    }
    if (copyDescription)
        askCollection(QStringLiteral("SetDescription"), rows.first().split(QLatin1Char('|')).value(DescriptionValue));
    followChanges(true);
}

void FormCollectionDetail::appendTotalsRow()
{
    // The cells follow the column order: two blanks, the label under the date, then balance,
    // currency, amount and difference. calculateTotal later writes over the three zeros.
    QList<QStandardItem*> items{readOnlyItem(), readOnlyItem()};
    QStandardItem* label = captionItem(tr("TOTALES :"), true);
    NKTotalsRow::styleLabel(label);
    label->setForeground(labelColor);
    items << label << sumItem(sumColor, zeroShown) << sumItem(currencyColor, accountingCurrencyName())
          << sumItem(sumColor, zeroShown) << sumItem(sumColor, zeroShown);
    receivablesModel->appendRow(items);
}

void FormCollectionDetail::appendBalanceTotalRow()
{
    // Read before appending, when the last row is still the totals row, whose currency name is
    // reused here.
    const int totals = receivablesModel->rowCount() - 1;
    receivablesModel->appendRow({readOnlyItem(), readOnlyItem(), captionItem(tr("SALDO TOTAL :"), true),
                                 readOnlyItem(), sumItem(currencyColor, cellText(totals, CurrencyColumn)),
                                 sumItem(sumColor)});
}

// ---- Totals and conversion ----------------------------------------------------------------

void FormCollectionDetail::recalculateRow(int row)
{
    QStandardItem* amountCell = receivablesModel->item(row, AmountColumn);
    const QString amount = cellText(row, AmountColumn);
    const QString currency = cellValue(row, CurrencyColumn);
    const QString official = convert(QStringLiteral("ConvertAcrToCollectionOfficial"), currency, amount);
    const QString current = convert(QStringLiteral("ConvertAcrToCollectionCurrent"), currency, amount);
    // Both equivalents are kept on the amount cell so that calculateTotal can add them up without
    // converting every row again.
    amountCell->setData(official, OfficialAmountRole);
    amountCell->setData(current, CurrentAmountRole);
    // What the amount is worth in the accounting currency, less what its
    // equivalent in the collection's currency, at the collection's own
    // rate, is worth there.
    const TKDouble difference =
        TKDouble(convert(QStringLiteral("ConvertCurrency"), currency, amount))
        - TKDouble(convert(QStringLiteral("ConvertCurrency"), askCollection(QStringLiteral("Currency")).toString(),
                           current));
    // If the amount is worth 700.00 directly and its equivalent at the collection's rate is worth
    // 690.00, the difference is 10.00. It is negative in the opposite case. The result goes into
    // both role and text because the totals read the role.
    const QString text = fixed(difference);
    QStandardItem* differenceCell = receivablesModel->item(row, DifferenceColumn);
    differenceCell->setData(text, NKItemRoles::ValueRole);
    differenceCell->setText(text);
}

// Only a change in the amount of a receivable's row recalculates. The writes made here emit
// dataChanged and call this method again, and isCalculating stops those nested calls from
// recalculating without end. Just the changed row is converted anew; the sums then run over all
// the receivables.
void FormCollectionDetail::calculateTotal(const QModelIndex& index)
{
    const int trailing = trailingRows();
    const bool recalculate = index.isValid() && index.column() == AmountColumn
        && index.row() < receivablesModel->rowCount() - trailing && !isCalculating;
    if (recalculate) {
        isCalculating = true;
        if (TKDouble(cellText(index.row(), AmountColumn)) == TKDouble(0.0))
            decideBanking();
        recalculateRow(index.row());
        const QString currency = askCollection(QStringLiteral("Currency")).toString();
        TKDouble balance;
        TKDouble collected;
        TKDouble official;
        TKDouble current;
        TKDouble difference;
        const bool editing = _currentAction == Editing;
        for (int row = 0; row < receivableRows(); ++row) {
            const QString rowCurrency = cellValue(row, CurrencyColumn);
            QStandardItem* amountCell = receivablesModel->item(row, AmountColumn);
            // Receivables may be in different currencies, so balances and amounts are converted to
            // the accounting currency before they are added.
            balance = balance + TKDouble(convert(QStringLiteral("ConvertCurrency"), rowCurrency,
                                                 cellValue(row, BalanceColumn)));
            collected = collected + TKDouble(convert(QStringLiteral("ConvertCurrency"), rowCurrency,
                                                     cellText(row, AmountColumn)));
            // Rows whose amount has not been touched have no equivalents yet, so zero is stored
            // for them before the sums read the roles.
            for (int role : {int(OfficialAmountRole), int(CurrentAmountRole)}) {
                if (amountCell->data(role).toString().isEmpty())
                    amountCell->setData(zero, role);
            }
            official = official + TKDouble(amountCell->data(OfficialAmountRole).toString());
            current = current + TKDouble(amountCell->data(CurrentAmountRole).toString());
            difference = difference + TKDouble(orZero(cellValue(row, DifferenceColumn)));
            // With a balance of 100.00, an amount of 120.00 is marked invalid and 100.00 is valid.
            // When editing the test is skipped, since the balance was already lowered when the
            // collection was added.
            markValid(amountCell, editing
                                      || TKDouble(cellText(row, AmountColumn))
                                          <= TKDouble(orZero(cellValue(row, BalanceColumn))));
        }
        const int totals = receivablesModel->rowCount() - trailing;
        receivablesModel->item(totals, BalanceColumn)->setText(fixed(balance));
        QStandardItem* totalCell = receivablesModel->item(totals, AmountColumn);
        totalCell->setText(fixed(collected));
        // The equivalents were added up in the collection's currency and are converted here, so
        // the totals row holds them in the accounting currency. CurrentTotal answers from the
        // second one.
        totalCell->setData(convert(QStringLiteral("ConvertCurrency"), currency, fixed(official)), OfficialAmountRole);
        totalCell->setData(convert(QStringLiteral("ConvertCurrency"), currency, fixed(current)), CurrentAmountRole);
        receivablesModel->item(totals, DifferenceColumn)->setText(fixed(difference));
        // While adding, a total of zero marks this cell invalid, and validateFormRecord refuses
        // the save because of it.
        markValid(totalCell, editing || collected > TKDouble(0.0));
        isCalculating = false;
    }
    // Runs for every call, even when nothing was recalculated, so the collection hears of changes
    // in other columns too.
    askCollection(QStringLiteral("SetDataChanged"));
}

// A receivable subject to banking that is being collected makes the
// collection ask for its banking type.
void FormCollectionDetail::decideBanking()
{
    // The first row with a banking flag other than zero and an amount above zero settles the
    // matter. The request with false is reached only when no row qualifies.
    for (int row = 0; row < receivablesModel->rowCount() - 1; ++row) {
        const QStandardItem* number = receivablesModel->item(row, NumberColumn);
        const int banking = orZero(number ? number->data(BankingFlagRole).toString() : QString()).toInt();
        if (banking != 0 && TKDouble(orZero(cellValue(row, AmountColumn))) > TKDouble(0.0)) {
            askCollection(QStringLiteral("EnableBanking"), true);
            return;
        }
    }
    askCollection(QStringLiteral("EnableBanking"), false);
}

// Used when the exchange rate changes under amounts already typed. Signals are off during the loop
// so that the sums are made once at the end and not after each cell written.
void FormCollectionDetail::recalculateDifferences()
{
    followChanges(false);
    for (int row = 0; row < receivablesModel->rowCount() - 1; ++row)
        recalculateRow(row);
    followChanges(true);
    calculateTotal(receivablesModel->index(0, AmountColumn));
}

// Adds the amounts by concept, in the accounting currency. Two rows of one concept worth 10.50 and
// 4.50 give a single entry of 15.00. Rows with a zero amount are not skipped. When editing the map
// is empty, because the concepts are loaded only while adding.
QVariantMap FormCollectionDetail::conceptInfo()
{
    QVariantMap amounts;
    if (_currentAction == Editing)
        return amounts;
    for (int row = 0; row < receivablesModel->rowCount() - 1; ++row) {
        const QString concept = cellText(row, ConceptColumn);
        const QString amount =
            convert(QStringLiteral("ConvertCurrency"), cellValue(row, CurrencyColumn), cellText(row, AmountColumn));
        if (amounts.contains(concept))
            amounts[concept] = fixed(TKDouble(amounts.value(concept).toString()) + TKDouble(amount));
        else
            amounts.insert(concept, amount);
    }
    return amounts;
}

// ---- Requests -------------------------------------------------------------------------------

QVariant FormCollectionDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyCollectionDetail")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("FLDCollection"), QStringLiteral("codCollection")},
        {QStringLiteral("FLDAccountsReceivable"), QStringLiteral("codAccountsReceivable")}};
    // Field names are answered first, with no effect on the form; the requests below may change
    // the grid or build updates.
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("SetAccountsReceivable")) {
        const QStringList payer = argument.toStringList();
        // Any other kind of payer is ignored and the grid keeps what it had.
        if (payer.value(0) == QLatin1String("Company") || payer.value(0) == QLatin1String("Employee"))
            loadReceivables(payer);
    } else if (request == QLatin1String("DisableXMLBlock"))
        return receivableUpdates(QStringLiteral("+"), false);
    else if (request == QLatin1String("RecalculateERDif"))
        recalculateDifferences();
    else if (request == QLatin1String("ClearAccountsReceivable"))
        receivablesModel->removeRows(0, receivablesModel->rowCount());
    else if (request == QLatin1String("ConceptInfo"))
        return conceptInfo();
    else if (request == QLatin1String("CurrentTotal")) {
        // An emptied grid has no totals row to read, so zero is answered before the last row is
        // touched.
        if (_currentAction == Editing || receivablesModel->rowCount() == 0)
            return zero;
        return receivablesModel->item(receivablesModel->rowCount() - 1, AmountColumn)->data(CurrentAmountRole)
            .toString();
    }
    return QVariant();
}

// ---- Save -----------------------------------------------------------------------------------

bool FormCollectionDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const int rows = receivablesModel->rowCount();
    const auto lastAmount = [this, rows] { return receivablesModel->index(rows - 1, AmountColumn); };
    // While adding, the last row is the totals row, marked invalid when nothing is collected. If
    // it is the only row it was never marked, so the case of a payer without receivables passes
    // this test and is refused by the next one.
    if (rows > 0 && cellValidity(rows - 1) == invalid) {
        tvwCollectionDetail->setCurrentIndex(lastAmount());
        NKSaveRefusal::give(*this, tr("no se cobra nada. Escriba el importe cobrado de al menos una cuenta y vuelva "
                                      "a aceptar."));
        return false;
    }
    if (rows <= 1) {
        if (rows > 0)
            tvwCollectionDetail->setCurrentIndex(lastAmount());
        emit addLogEntry(tr("No se puede grabar sin realizar por lo menos un cobro"), WarningMessage);
        return false;
    }
    // Stops at the first receivable whose amount exceeds its balance and selects it. The message
    // counts rows from one, so row 0 is named as 1.
    for (int row = 0; row < rows - 1; ++row) {
        if (cellValidity(row) != invalid)
            continue;
        tvwCollectionDetail->setCurrentIndex(receivablesModel->index(row, AmountColumn));
        NKSaveRefusal::give(*this, tr("la fila %1 cobra %2, más que su saldo de %3. Escriba un importe hasta el saldo "
                                      "y vuelva a aceptar.")
                                       .arg(row + 1)
                                       .arg(cellText(row, AmountColumn), cellValue(row, BalanceColumn)));
        return false;
    }
    return true;
}

QString FormCollectionDetail::cellValidity(int row) const
{
    const QStandardItem* cell = receivablesModel->item(row, AmountColumn);
    return cell ? cell->data(NKItemRoles::ValidRole).toString() : QString();
}

// The amounts typed become the collection's lines.
void FormCollectionDetail::acceptFormPreCommit()
{
    if (!_objectModel)
        return;
    // The lines are rebuilt from the grid on each attempt, so a repeated save does not add the
    // same receivable twice.
    _objectModel->removeRows(0, _objectModel->rowCount());
    for (int row = 0; row < receivablesModel->rowCount() - 1; ++row) {
        const QString amount = NKDecimalText::canonical(cellText(row, AmountColumn), decimalDigits);
        // An amount that cannot be put in canonical form, or is not above zero, makes no line.
        if (amount.isEmpty() || !(TKDouble(amount) > TKDouble(0.0)))
            continue;
        appendRow();
        const int line = _objectModel->rowCount() - 1;
        for (int column : {0, 1}) {
            if (QStandardItem* cell = _objectModel->item(line, column))
                cell->setData(valid, NKItemRoles::ValidRole);
        }
        NKGridCell::write(_objectModel, line, LineReceivableColumn, cellValue(row, NumberColumn));
        NKGridCell::write(_objectModel, line, LineAmountColumn, amount);
        // Compares against the whole balance: 150 against 150.00 settles the receivable, while 100
        // leaves it open. The result is kept on the line for receivableUpdates.
        const bool paidInFull = TKDouble(amount) == TKDouble(orZero(cellValue(row, BalanceColumn)));
        _objectModel->item(line, LineAmountColumn)->setData(paidInFull ? valid : invalid, PaidInFullRole);
    }
}

// Each receivable collected has its balance lowered in the same request.
void FormCollectionDetail::acceptFormPostCommit()
{
    // Balances are lowered once, when the collection is first saved; another save must not
    // subtract the amounts again.
    if (_currentAction != Adding)
        return;
    for (const QString& update : receivableUpdates(QStringLiteral("-"), true))
        transactionXml().append(update);
}

// One update per line: the line's amount taken from the receivable's
// balance (sign "-", marking it paid when the line settles it) or given
// back to it (sign "+", open again).
QStringList FormCollectionDetail::receivableUpdates(const QString& balanceSign, bool paidMark)
{
    QStringList updates;
    NKComponentBase* receivables = requiredComponent(receivableForm);
    if (!receivables || !_objectModel)
        return updates;
    // The order of these fields must match the values in each record below: key, balance, paid
    // mark.
    const QStringList fields{receivables->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                             receivables->processRequestExec(QStringLiteral("FLDBalance"), QVariant()).toString(),
                             receivables->processRequestExec(QStringLiteral("FLDIsPayed"), QVariant()).toString()};
    for (int line = 0; line < _objectModel->rowCount(); ++line) {
        const QString key = NKGridCell::value(_objectModel->item(line, LineReceivableColumn)).trimmed();
        const QString amount =
            NKDecimalText::canonical(NKGridCell::value(_objectModel->item(line, LineAmountColumn)), decimalDigits);
        // A line without a usable key or amount sends no update. It also turns _validationStatus
        // false, while the remaining lines are still processed and their updates returned.
        if (!NKSaveValue::isWholeNumber(key) || amount.isEmpty()) {
            emit addLogEntry(tr("La línea de la cuenta por cobrar '%1' no tiene un código o un monto válido")
                                 .arg(key),
                             WarningMessage);
            _validationStatus = false;
            continue;
        }
        const bool paid = paidMark
            && _objectModel->item(line, LineAmountColumn)->data(PaidInFullRole).toString() == valid;
        // The new balance is sent as an expression over the field, such as "b - 100.00" for a
        // balance field b, and not as a figure worked out from what the grid shows.
        updates << receivables->editRecord(
            {{key, QStringLiteral("%1 %2 %3").arg(fields.at(1), balanceSign, amount), paid ? valid : invalid}},
            fields, QString(), false);
    }
    return updates;
}
