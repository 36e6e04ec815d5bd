/*
 * Keeps the expense lines of an account payable in a grid whose last row holds their sum. A typed
 * change goes to validateData, which tells the payable's form and, for an amount, has refreshTotal
 * write the sum, settle the banking question and pass the total on. Lines of type 3 also steer the
 * retention form, which is filtered to the current line. For a save, validateFormRecord checks the
 * lines and leaves document amounts in item roles, and acceptFormPreCommit writes the document
 * ids. Two numberings run side by side: shownLines and shownCell count rows of the proxy model,
 * recordLines and cell rows of the source model.
 */
#include "FormAccountsPayableDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKLineGrid.h"
#include "NKPayableLines.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <utility>

using namespace NKPayableLines;

namespace {

const QString payableForm = QStringLiteral("FormAccountsPayable");
// Serves both as the table of the lines and as the name their local ids are built from, so localId
// and renumberDocuments must use the same text.
const QString linesTable = QStringLiteral("payAccountsPayableDetail");
const QString retentionsForm = QStringLiteral("FormRetentionDetail");
const QString treasuryConfigForm = QStringLiteral("FormTreasuryConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
// A set flag in the item roles and the status of a found key are both compared with this text.
const QString marked = QStringLiteral("1");
// What the retention grid shows when no line of type 3 is current.
const QString noLine = QStringLiteral("N");
// Upper bound of the amount editor. It does not fit in 32 bits, hence the 64-bit type.
constexpr quint64 largestAmount = 99999999999ULL;
// Amounts handed to the retention lines and back.
constexpr int handedDecimals = 10;
// The payable of a ticket must be in this currency.
const QString ticketCurrency = QStringLiteral("1");
// Compared with the Country answer of FormRegionConfig in lineChecks: where they are equal, a
// second line of type Later is refused.
const QString countryOfOneLaterDocument = QStringLiteral("176");
// Concepts of fixed assets, which need the fixed-assets module.
const QStringList fixedAssetConcepts{QStringLiteral("20"), QStringLiteral("5")};

} // namespace

int FormAccountsPayableDetail::componentType()
{
    return Detail;
}

QIcon FormAccountsPayableDetail::icon()
{
    return QIcon();
}

QString FormAccountsPayableDetail::title()
{
    return tr("Detalle");
}

QString FormAccountsPayableDetail::componentName()
{
    return QStringLiteral("FormAccountsPayableDetail");
}

QString FormAccountsPayableDetail::dbTable()
{
    return linesTable;
}

QString FormAccountsPayableDetail::masterComponent() const
{
    return payableForm;
}

void FormAccountsPayableDetail::uiSetup()
{
    setupUi(this);
}

QVariant FormAccountsPayableDetail::askPayable(const QString& request, const QVariant& argument) const
{
    return askComponent(payableForm, request, argument);
}

// ---- Cells --------------------------------------------------------------------------------

int FormAccountsPayableDetail::shownLines() const
{
    // The last row of the proxy is the totals row and does not count. Before that row is appended
    // the grid may be empty, and the lower bound then gives 0 rather than -1.
    return qMax(0, _proxyModel->rowCount() - 1);
}

// Takes a row of the proxy and returns the source model's item, so what is written to it reaches
// the model itself. A position outside the proxy gives null.
QStandardItem* FormAccountsPayableDetail::shownCell(int line, int column) const
{
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(line, column)));
}

// Accepts indexes of the proxy only: a source index with the same row number could mean another
// line. The totals row is turned down as well.
bool FormAccountsPayableDetail::isShownLine(const QModelIndex& index) const
{
    return index.isValid() && index.model() == _proxyModel && index.row() < shownLines();
}

// Gives source rows in ascending order, which fillCommonInvoice and the counting in
// renumberDocuments rely on. Rows marked as not saved, such as the totals row, rows in state D and
// rows without a key cell are left out, so the numbers may have gaps.
QList<int> FormAccountsPayableDetail::recordLines() const
{
    QList<int> rows;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* first = _objectModel->item(row, KeyColumn);
        if (!first || first->data(NKItemRoles::NotSavedRole).toString() == marked
            || first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            continue;
        rows << row;
    }
    return rows;
}

QStandardItem* FormAccountsPayableDetail::cell(int row, int column) const
{
    return _objectModel->item(row, column);
}

QString FormAccountsPayableDetail::value(int row, int column) const
{
    return NKGridCell::value(cell(row, column)).trimmed();
}

QString FormAccountsPayableDetail::lineType(int row) const
{
    return value(row, DocumentTypeColumn);
}

// Built from the number kept in the key cell, not from the row's present position. The id
// therefore stays the same when rows above are removed, until renumberDocuments changes the
// number.
QString FormAccountsPayableDetail::localId(int row) const
{
    const QStandardItem* key = cell(row, KeyColumn);
    return NKSaveValue::localId(linesTable, key ? key->data(SequenceRole).toLongLong() : 0);
}

// A stored line is named by its key, a new one by its local id. loadRetentions filters the
// retention form by this text.
QString FormAccountsPayableDetail::lineReference(int row) const
{
    const QString key = value(row, KeyColumn);
    return key.isEmpty() ? localId(row) : key;
}

QString FormAccountsPayableDetail::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimals);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormAccountsPayableDetail::createUIPost()
{
    xdvAccountsPayableDetail->setColumnWidth(ConceptColumn, 120);
    xdvAccountsPayableDetail->setColumnWidth(DocumentTypeColumn, 120);
    xdvAccountsPayableDetail->setColumnWidth(AmountColumn, 80);
    // What a later document covered is never typed.
    if (QStandardItem* header = _objectModel->horizontalHeaderItem(RedeemedColumn))
        header->setData(marked, NKItemRoles::ReadOnlyRole);
    // The configured decimals are read by the set-ups and by fillModelPost; until one of them runs
    // the fallback applies.
    _decimals = NKAccountingDecimals::fallback;
    setAmountEditors();
    connect(tbtAdd, &QToolButton::clicked, this, &FormAccountsPayableDetail::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormAccountsPayableDetail::deleteRow);
    follow(true);
    if (QItemSelectionModel* selection = xdvAccountsPayableDetail->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &FormAccountsPayableDetail::loadRetentions);
}

// The editor takes the decimals as they are at this call, so a later change of _decimals reaches
// it only through another call.
void FormAccountsPayableDetail::setAmountEditors()
{
    if (auto* amount = qobject_cast<LKDouble*>(xdvAccountsPayableDetail->itemDelegateForColumn(AmountColumn)))
        amount->setRange(0, largestAmount, uint(_decimals));
}

// Switches the calls to validateData on or off. Code that writes cells itself turns them off first
// and on again afterwards, or its own writes would count as typed changes.
void FormAccountsPayableDetail::follow(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormAccountsPayableDetail::validateData, following);
}

void FormAccountsPayableDetail::addSetupConf()
{
    // Set before any line exists, so that the first refreshTotal already hands its sum to the
    // payable. The ChangeTotal request can turn this off later.
    _totalToMaster = true;
    _decimals = NKAccountingDecimals::of(*this);
    xdvAccountsPayableDetail->setEnabled(true);
    tbtAdd->setEnabled(true);
    tbtDelete->setEnabled(true);
    xdvAccountsPayableDetail->setColumnHidden(InvoiceColumn, true);
    xdvAccountsPayableDetail->setColumnHidden(ImportDocumentColumn, true);
    xdvAccountsPayableDetail->setColumnWidth(ConceptColumn, 180);
    setAmountEditors();
    // The totals row has to be there before the first line: appendRow looks for it to place new
    // lines above it, and shownLines always takes one row off.
    appendTotalsRow();
    // No line is current yet, so the retention form starts with nothing shown and an empty
    // reference.
    if (NKComponentBase* retentions = component(retentionsForm)) {
        retentions->componentProxyModel()->setFilterFixedString(noLine);
        retentions->processRequestExec(QStringLiteral("SetCurrentACD"), QString());
    }
}

void FormAccountsPayableDetail::editSetupConf()
{
    _decimals = NKAccountingDecimals::of(*this);
    setAmountEditors();
    // Stays off while the stored lines are filled in; fillModelPost turns it on again.
    follow(false);
    xdvAccountsPayableDetail->setColumnHidden(InvoiceColumn, false);
    xdvAccountsPayableDetail->setColumnHidden(ImportDocumentColumn, false);
}

void FormAccountsPayableDetail::fillModelPost()
{
    _decimals = NKAccountingDecimals::of(*this);
    // Stored lines open without adding or deleting; the SetDetailEnabled request switches both
    // buttons.
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    const QStringList documentTypes{DocumentType::CommonInvoice, DocumentType::AirTicket, DocumentType::Invoice};
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        // Locks a run of neighbouring columns, so it depends on the order of the column constants:
        // a column placed between ConceptColumn and RedeemedColumn is locked too.
        for (int column = ConceptColumn; column <= RedeemedColumn; ++column) {
            if (QStandardItem* item = cell(row, column))
                item->setEditable(false);
        }
        // The generated document shows as its key.
        if (documentTypes.contains(lineType(row))) {
            if (QStandardItem* invoice = cell(row, InvoiceColumn))
                invoice->setText(NKGridCell::value(invoice));
        }
    }
    // The totals row must be appended before validateData is called, since the index handed over
    // counts as a line only when a totals row follows it.
    follow(true);
    appendTotalsRow();
    // Acts as if the first amount had been typed, which computes the sum and the banking answer
    // for the loaded lines. With no lines the index is the totals row and no sum is computed.
    validateData(_proxyModel->index(0, AmountColumn));
    for (int row : recordLines()) {
        if (lineType(row) == QLatin1String(DocumentType::Later))
            askPayable(QStringLiteral("EnableEdit"));
    }
}

void FormAccountsPayableDetail::appendTotalsRow()
{
    // Calls the base class's appendRow, not the one below, which would number the row as a line,
    // ask the payable for EnableCurrency and move the cursor.
    follow(false);
    NKComponentBase::appendRow();
    NKLineGrid(_objectModel, _proxyModel)
        .makeTotalsRow(DocumentTypeColumn, tr("TOTAL :"), {AmountColumn}, PayableColumn);
    follow(true);
}

// ---- Lines --------------------------------------------------------------------------------

void FormAccountsPayableDetail::appendRow()
{
    // Counted before the append, when the totals row is included. With three lines it is 4, and
    // the new line gets number 3, which is also the source row it ends up in.
    const int rowsBefore = _objectModel->rowCount();
    NKComponentBase::appendRow();
    int row = _objectModel->rowCount() - 1;
    const QStandardItem* last = cell(row - 1, KeyColumn);
    // The new line goes above the totals row.
    if (last && last->data(NKItemRoles::NotSavedRole).toString() == marked) {
        // takeRow hands back only the cells, so the row's header item is taken out beforehand and
        // set again at the new place.
        QStandardItem* modifiers = _objectModel->takeVerticalHeaderItem(row);
        const QList<QStandardItem*> items = _objectModel->takeRow(row);
        --row;
        _objectModel->insertRow(row, items);
        _objectModel->setVerticalHeaderItem(row, modifiers);
    }
    if (QStandardItem* key = cell(row, KeyColumn))
        key->setData(QString::number(qMax(0, rowsBefore - 1)), SequenceRole);
    // The payable's currency is closed to change once a line exists; deleteRow opens it again when
    // no line is left.
    askPayable(QStringLiteral("EnableCurrency"), false);
    // Mapped only now, because the row number changed when the line was moved above the totals. A
    // row the proxy does not show leaves the cursor where it was.
    const QModelIndex concept = _proxyModel->mapFromSource(_objectModel->index(row, ConceptColumn));
    if (concept.isValid())
        xdvAccountsPayableDetail->setCurrentIndex(concept);
}

void FormAccountsPayableDetail::deleteRow()
{
    const QModelIndex current = xdvAccountsPayableDetail->currentIndex();
    NKComponentBase* retentions = component(retentionsForm);
    // Must come before the row is removed, as the local id that names the retentions is read from
    // the row's key cell. It is done only while adding.
    if (isShownLine(current) && retentions && _currentAction == Adding) {
        const int row = _proxyModel->mapToSource(current).row();
        retentions->processRequestExec(QStringLiteral("DeleteRetentions"), localId(row));
    }
    NKComponentBase::deleteRow();
    // The total follows the lines left, also when none is left.
    refreshTotal();
    // One remaining row is the totals row, so no line is left.
    if (_proxyModel->rowCount() <= 1)
        askPayable(QStringLiteral("EnableCurrency"), true);
}

void FormAccountsPayableDetail::validateData(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Asked before the line is checked, so a change in the totals row also marks the payable as
    // changed.
    askPayable(QStringLiteral("SetDataChanged"));
    if (!isShownLine(index))
        return;
    if (index.column() == DocumentTypeColumn) {
        // A new document type makes the line's retentions void: the retention form is first
        // pointed at the line, or at none if the type is no longer 3, and while adding the
        // retentions kept under its local id are deleted.
        loadRetentions(index);
        NKComponentBase* retentions = component(retentionsForm);
        if (retentions && _currentAction == Adding)
            retentions->processRequestExec(QStringLiteral("DeleteRetentions"),
                                           localId(_proxyModel->mapToSource(index).row()));
        return;
    }
    if (index.column() == AmountColumn)
        refreshTotal();
}

void FormAccountsPayableDetail::refreshTotal()
{
    // Writing the sum changes a cell of the same model; following is off so that this does not
    // come back through validateData.
    follow(false);
    TKDouble total(0.0);
    for (int line = 0; line < shownLines(); ++line)
        total = total + NKDecimalText::value(NKGridCell::value(shownCell(line, AmountColumn)));
    // Told from the unrounded sum, before it is turned into text with the accounting decimals.
    tellBanking(total);
    const QString text = amountText(total);
    if (QStandardItem* sum = shownCell(_proxyModel->rowCount() - 1, AmountColumn))
        NKGridCell::set(sum, text);
    // While ChangeTotal has switched this off, the totals row and the banking answer are still
    // kept up to date; only the payable's own total is left alone.
    if (_totalToMaster)
        askPayable(QStringLiteral("SetTotal"), text);
    follow(true);
}

// The payable must be banked when its lines reach the treasury's banking
// threshold in the accounting currency; never without a threshold.
void FormAccountsPayableDetail::tellBanking(const TKDouble& total)
{
    const TKDouble threshold = NKDecimalText::value(
        processRequest(treasuryConfigForm, QStringLiteral("BankingThreshold"), QVariant()).toString());
    const QString currency = askPayable(QStringLiteral("Currency")).toString();
    const QString accountingCurrency =
        processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    TKDouble converted = total;
    // In a foreign currency the lines are converted one by one and the results added, so the
    // passed total is not used. In the accounting currency it is compared as it is.
    if (currency != accountingCurrency) {
        converted = TKDouble(0.0);
        for (int line = 0; line < shownLines(); ++line) {
            const QString amount = NKGridCell::value(shownCell(line, AmountColumn));
            converted = converted
                + NKDecimalText::value(askPayable(QStringLiteral("ConvertCurrency"),
                                                  QStringList{currency, accountingCurrency, amount})
                                           .toString());
        }
    }
    // Reaching the threshold is enough: with a threshold of 1000, a converted sum of 1000 asks for
    // banking and 999.99 does not.
    askPayable(QStringLiteral("ShowBanking"), threshold > TKDouble(0.0) && converted >= threshold);
}

// ---- Retentions ---------------------------------------------------------------------------

void FormAccountsPayableDetail::loadRetentions(const QModelIndex& index)
{
    NKComponentBase* retentions = component(retentionsForm);
    if (!retentions)
        return;
    // Stays empty unless the index is a line of type 3, for the totals row and for an invalid
    // index alike.
    QString reference;
    if (isShownLine(index)) {
        const int row = _proxyModel->mapToSource(index).row();
        if (lineType(row) == QLatin1String(DocumentType::Retentions))
            reference = lineReference(row);
    }
    // An empty fixed string would let every retention through the filter, so the text for no line
    // stands in for it. SetCurrentACD does get the empty reference.
    retentions->componentProxyModel()->setFilterFixedString(reference.isEmpty() ? noLine : reference);
    retentions->processRequestExec(QStringLiteral("SetCurrentACD"), reference);
}

// The lines' new rows carry the line numbers of their rows in the save:
// the documents generated for them, and the retentions of a line, name
// them by those numbers.
void FormAccountsPayableDetail::acceptFormPreCommit()
{
    // The ids are written into cells of the lines, and with following on each write would pass for
    // a typed change.
    follow(false);
    renumberDocuments();
    follow(true);
}

void FormAccountsPayableDetail::nameInsertedDocuments(const QVariantList& ids)
{
    // The first map holds invoices and tickets, the second import documents, both keyed by the
    // line's source row as text. Rows must therefore not move between the numbering and this
    // lookup.
    const QVariantMap invoices = ids.value(0).toMap();
    const QVariantMap imports = ids.value(1).toMap();
    for (int row : recordLines()) {
        // Only new lines are named; a stored line already has its documents. A new line whose row
        // is not in the map gets an empty text.
        if (!value(row, KeyColumn).isEmpty())
            continue;
        const QString type = lineType(row);
        if (type == QLatin1String(DocumentType::Invoice) || type == QLatin1String(DocumentType::CommonInvoice)
            || type == QLatin1String(DocumentType::AirTicket))
            NKGridCell::set(cell(row, InvoiceColumn), invoices.value(QString::number(row)).toString());
        else if (type == QLatin1String(DocumentType::ImportDocument))
            NKGridCell::set(cell(row, ImportDocumentColumn), imports.value(QString::number(row)).toString());
    }
}

void FormAccountsPayableDetail::renumberDocuments()
{
    // Takes the ids and empties the member in one step, so they serve one save only. Without ids,
    // the next save falls back to local ids.
    const QVariantList documentIds = std::exchange(_documentIds, QVariantList());
    if (!documentIds.isEmpty())
        nameInsertedDocuments(documentIds);
    NKComponentBase* retentions = component(retentionsForm);
    int invoices = 0;
    int tickets = 0;
    int imports = 0;
    int commonInvoice = -1;
    for (int row : recordLines()) {
        // A stored line keeps the documents it names.
        if (!value(row, KeyColumn).isEmpty())
            continue;
        const QString type = lineType(row);
        // With inserted ids at hand the document cells are already filled, and local ids would
        // overwrite them. Only the lines of type 3 still need their number adjusted.
        if (!documentIds.isEmpty() && type != QLatin1String(DocumentType::Retentions))
            continue;
        if (type == QLatin1String(DocumentType::Invoice)) {
            // Each kind of document counts from 0 for itself. New lines of the types invoice,
            // common invoice, ticket, common invoice, invoice get purchase ledger entries 0 and 1,
            // ticket 0, ledger entry 1 again, and ledger entry 2.
            NKGridCell::set(cell(row, InvoiceColumn), NKSaveValue::localId(QStringLiteral("txsPurchasesLedger"), invoices++));
        } else if (type == QLatin1String(DocumentType::CommonInvoice)) {
            // The first common invoice line takes a number from the invoice counter, and the later
            // ones reuse it, so that all of them point to one ledger entry.
            if (commonInvoice < 0)
                commonInvoice = invoices++;
            NKGridCell::set(cell(row, InvoiceColumn), NKSaveValue::localId(QStringLiteral("txsPurchasesLedger"), commonInvoice));
        } else if (type == QLatin1String(DocumentType::AirTicket)) {
            NKGridCell::set(cell(row, InvoiceColumn), NKSaveValue::localId(QStringLiteral("txsTicket"), tickets++));
        } else if (type == QLatin1String(DocumentType::ImportDocument)) {
            NKGridCell::set(cell(row, ImportDocumentColumn),
                            NKSaveValue::localId(QStringLiteral("pchImportDocument"), imports++));
        } else if (type == QLatin1String(DocumentType::Retentions) && retentions) {
            QStandardItem* key = cell(row, KeyColumn);
            // The number already matches the row, so the retentions carry the right id.
            if (key->data(SequenceRole).toString() == QString::number(row))
                continue;
            // Moves the retentions from the old local id to the new one. This has to precede the
            // change of the number, because localId still reads the old one here.
            retentions->processRequestExec(QStringLiteral("ReplaceAPD"),
                                           QStringList{localId(row), NKSaveValue::localId(linesTable, row)});
            key->setData(QString::number(row), SequenceRole);
        }
    }
}

QVariant FormAccountsPayableDetail::grossUpRetentions()
{
    // Raises each amount of type 3 so that what remains after its retentions is the amount typed.
    // Returns the sum of all amounts before the raise, then the retained sum.
    TKDouble total(0.0);
    TKDouble retained(0.0);
    for (int line = 0; line < shownLines(); ++line) {
        QStandardItem* amountCell = shownCell(line, AmountColumn);
        const TKDouble amount = NKDecimalText::value(NKGridCell::value(amountCell));
        total = total + amount;
        if (lineType(amountCell->row()) != QLatin1String(DocumentType::Retentions))
            continue;
        // The first line of type 3 stops the method when the form is absent, so no amount has been
        // changed by then. The caller sees an invalid answer.
        NKComponentBase* retentions = requiredComponent(retentionsForm);
        if (!retentions)
            return QVariant();
        // TotalPercent and Recalculate do not name a line, so the retention form is pointed at
        // this one first.
        loadRetentions(_proxyModel->index(line, AmountColumn));
        const TKDouble share =
            NKDecimalText::value(retentions->processRequestExec(QStringLiteral("TotalPercent"), QVariant()).toString())
            / TKDouble(100.0);
        // An amount of 875 with retentions of 12.5 percent has a share of 0.125 and becomes 875 /
        // 0.875 = 1000. From a share of 1 on, the divisor would be zero or negative, so the amount
        // stays as typed and a warning is logged.
        TKDouble grossed = amount;
        if (share < TKDouble(1.0)) {
            grossed = amount / (TKDouble(1.0) - share);
            amountCell->setData(grossed.toQString(handedDecimals), NKItemRoles::ValueRole);
        } else {
            emit addLogEntry(tr("Las retenciones de la línea %1 llegan al 100 %: su importe no se incrementa "
                                "(grossing up)")
                                 .arg(line + 1),
                             WarningMessage);
        }
        retained = retained
            + NKDecimalText::value(retentions
                                       ->processRequestExec(QStringLiteral("Recalculate"),
                                                            grossed.toQString(handedDecimals))
                                       .toString());
    }
    return QStringList{total.toQString(handedDecimals), retained.toQString(handedDecimals)};
}

// ---- Key lookups --------------------------------------------------------------------------

// A concept typed into a line is looked up whole: its exempt percent and
// whether it controls items come with it.
void FormAccountsPayableDetail::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                        const QString& position, const QString& key,
                                                        bool sendToServer)
{
    // The position is the text "line,column", with the line counted in the proxy. Columns other
    // than the concept go the base class's way.
    if (position.section(QLatin1Char(','), 1, 1).toInt() != ConceptColumn) {
        NKComponentBase::searchRecordXMLDelegate(filter, foreignComponentName, position, key, sendToServer);
        return;
    }
    if (!filter.simplified().isEmpty()) {
        // The filter is the name of a request that the foreign component answers for the typed
        // key. An invalid answer counts as a refusal: the cell is marked and no search is started.
        const QVariant accepted = processRequest(foreignComponentName, filter, key);
        if (!accepted.isValid() || !accepted.toBool()) {
            if (QStandardItem* concept = shownCell(position.section(QLatin1Char(','), 0, 0).toInt(), ConceptColumn)) {
                NKGridCell::mark(concept, false);
                concept->setText(NKGridCell::value(concept) + tr(" - No Válido"));
            }
            return;
        }
    }
    searchCellRecord(foreignComponentName, position, key, QStringLiteral("Complete"), sendToServer);
}

void FormAccountsPayableDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                              const QString& key, const QString& role, const QString& rowModifiers)
{
    const QStringList position = senderWidget.split(QLatin1Char(','));
    // A sender that is not of the form "line,column" is an ordinary widget and is left to the base
    // class, like the other columns.
    if (position.size() != 2 || position.at(1).toInt() != ConceptColumn) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    QStandardItem* concept = shownCell(position.at(0).toInt(), ConceptColumn);
    if (status != marked) {
        if (concept) {
            NKGridCell::mark(concept, false);
            concept->setText(NKGridCell::value(concept) + tr(" - No válido"));
        }
        return;
    }
    if (!concept) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    // The fields are separated by bars: field 1 is the text shown, field 3 the item control, field
    // 4 the exempt percent. For "7|Rent|x|1|30" the cell shows Rent, controls items and is 30
    // percent exempt. A field the record lacks gives an empty text.
    const QStringList record = row.split(QLatin1Char('|'));
    concept->setData(key, NKItemRoles::ValueRole);
    concept->setData(record.value(4), ExemptPercentRole);
    concept->setData(record.value(3), ItemControlRole);
    concept->setText(record.value(1));
    NKGridCell::mark(concept, true);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormAccountsPayableDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // Other components reach the lines through these names. Requests that only change something,
    // and unknown ones, answer with an invalid value.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyAccountsPayableDetail");
    if (request == QLatin1String("FLDDocumentType"))
        return QStringLiteral("codDocumentType");
    if (request == QLatin1String("FLDInvoice"))
        return QStringLiteral("fldInvoice");
    if (request == QLatin1String("ChangeTotal"))
        _totalToMaster = argument.toBool();
    else if (request == QLatin1String("DisableAmount"))
        setCurrentAmountEditable(false);
    else if (request == QLatin1String("EnableAmount"))
        setCurrentAmountEditable(true);
    else if (request == QLatin1String("Expense"))
        return expense(argument.toString());
    else if (request == QLatin1String("DocumentIds"))
        _documentIds = argument.toList();
    else if (request == QLatin1String("GrossUpRetentions"))
        return grossUpRetentions();
    else if (request == QLatin1String("TotalPost"))
        return totalPost();
    else if (request == QLatin1String("SetDetailEnabled")) {
        tbtAdd->setEnabled(argument.toBool());
        tbtDelete->setEnabled(argument.toBool());
    } else if (request == QLatin1String("SelectRow"))
        selectRow(argument.toInt());
    return QVariant();
}

void FormAccountsPayableDetail::setCurrentAmountEditable(bool editable)
{
    // Works on the line under the cursor, so the asker depends on the current position; on the
    // totals row or with no current cell nothing happens.
    const QModelIndex current = xdvAccountsPayableDetail->currentIndex();
    if (!isShownLine(current))
        return;
    if (QStandardItem* amount = shownCell(current.row(), AmountColumn))
        amount->setEditable(editable);
}

QVariant FormAccountsPayableDetail::expense(const QString& sequence) const
{
    // Finds the line by the number kept in its key cell, not by its position. No match gives an
    // invalid value, which is different from an amount of zero.
    for (int line = 0; line < shownLines(); ++line) {
        const QStandardItem* key = shownCell(line, KeyColumn);
        if (key && key->data(SequenceRole).toString() == sequence)
            return NKGridCell::value(shownCell(line, AmountColumn));
    }
    return QVariant();
}

QString FormAccountsPayableDetail::totalPost() const
{
    // Adds what the lines of type Later carry in the gross role of their redeemed cell, not their
    // own amounts.
    TKDouble total(0.0);
    for (int line = 0; line < shownLines(); ++line) {
        if (lineType(shownCell(line, KeyColumn)->row()) != QLatin1String(DocumentType::Later))
            continue;
        const QStandardItem* redeemed = shownCell(line, RedeemedColumn);
        total = total + NKDecimalText::value(redeemed ? redeemed->data(LaterGrossRole).toString() : QString());
    }
    return amountText(total);
}

void FormAccountsPayableDetail::selectRow(int row)
{
    // The row is one of the proxy; a number outside it gives an invalid index and leaves the
    // selection alone.
    const QModelIndex concept = _proxyModel->index(row, ConceptColumn);
    if (!concept.isValid())
        return;
    xdvAccountsPayableDetail->setCurrentIndex(concept);
    xdvAccountsPayableDetail->selectRow(row);
}

// ---- Check before saving ------------------------------------------------------------------

bool FormAccountsPayableDetail::refuse(const QString& text)
{
    // Returns false so that a check can log its text and fail in one statement.
    emit addLogEntry(text, WarningMessage);
    return false;
}

bool FormAccountsPayableDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QList<int> lines = recordLines();
    // Deleted lines and the totals row are not among these, so a grid whose lines were all deleted
    // is refused too.
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar sin ningún concepto de gasto"));
    const QString country = processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant())
                                .toString();
    const TKDouble threshold = NKDecimalText::value(
        processRequest(treasuryConfigForm, QStringLiteral("BankingThreshold"), QVariant()).toString());
    const bool banking = askPayable(QStringLiteral("Banking")).toBool();
    bool laterSeen = false;
    QStringList documents;
    for (int row : lines) {
        // Lines before the refused one already carry their document amounts; the next attempt
        // writes them anew.
        const QString refusal = lineChecks(row, country, &laterSeen, &documents);
        if (!refusal.isEmpty())
            return refuse(refusal);
    }
    // The list has one entry per line, except that all common invoice lines share one. Three
    // common invoice lines count 1 and pass, while an invoice and a line of type 3 count 2 and are
    // refused.
    if (banking && threshold > TKDouble(0.0) && documents.size() > 1)
        return refuse(tr("El monto debe ser bancarizado y solo debe existir una factura para poder realizar el "
                         "control"));
    return true;
}

// The checks of one line, in order; the first refusal's text, or empty
// when the line passes. A line that passes carries the amounts of its
// document for the payable's save.
QString FormAccountsPayableDetail::lineChecks(int row, const QString& country, bool* laterSeen,
                                              QStringList* documents)
{
    const QString type = lineType(row);
    QStandardItem* concept = cell(row, ConceptColumn);
    // The item control comes with the looked-up concept in setForeignKey, so this depends on the
    // concept having been taken from its record.
    if (concept && concept->data(ItemControlRole).toBool() && value(row, ItemColumn).isEmpty())
        return tr("El concepto de gasto requiere controla un item.");
    if (type != QLatin1String(DocumentType::CommonInvoice) || !documents->contains(type))
        documents->append(type);
    if (type == QLatin1String(DocumentType::AirTicket) && askPayable(QStringLiteral("Currency")).toString() != ticketCurrency)
        return tr("Cuando el detalle contiene tipo de documento 'Boleto' solo se permite realizar la operación en "
                  "Bs.");
    if (type == QLatin1String(DocumentType::Later)) {
        // The flag lives in the caller and outlasts the single line. Outside that country it is
        // set but refuses nothing.
        if (country == countryOfOneLaterDocument && *laterSeen)
            return tr("Solo se permite un documento de tipo 'Posterior'");
        *laterSeen = true;
    }
    if (fixedAssetConcepts.contains(value(row, ConceptColumn)) && !component(QStringLiteral("FormFixedAssetsConfig")))
        return tr("El módulo de activos fijos no se encuentra instalado, debe cambiar de concepto de gasto");
    const TKDouble amount = NKDecimalText::value(value(row, AmountColumn));
    // Refuses negative amounts as well as zero.
    if (!(amount > TKDouble(0.0)))
        return tr("No es posible grabar con gastos iguales a cero");
    if (type == QLatin1String(DocumentType::Retentions) && !component(retentionsForm)) {
        // Its retentions could be neither kept nor linked to it.
        requiredComponent(retentionsForm);
        return tr("Las retenciones de la línea %1 no se pueden registrar").arg(row + 1);
    }
    if (type == QLatin1String(DocumentType::Invoice) || type == QLatin1String(DocumentType::Later)) {
        // A line that is a document of its own passes on its amount as typed and its exempt part:
        // 200 with an exempt percent of 30 gives 60.
        cell(row, AmountColumn)->setData(value(row, AmountColumn), DocumentAmountRole);
        if (concept)
            concept->setData(amountText(amount * NKDecimalText::value(concept->data(ExemptPercentRole).toString())
                                        / TKDouble(100.0)),
                             ExemptAmountRole);
    } else if (type == QLatin1String(DocumentType::CommonInvoice)) {
        fillCommonInvoice(row);
    }
    return QString();
}

// The lines of type 7 make one invoice: the first carries its amount and
// exempt amount, each line its own.
void FormAccountsPayableDetail::fillCommonInvoice(int row)
{
    QStandardItem* invoice = cell(row, InvoiceColumn);
    const QList<int> lines = recordLines();
    // The exempt part of one line by its own concept's percent; the lines of a common invoice may
    // differ in it. Nothing is rounded here, only the sum further down.
    const auto exempt = [this](int line) {
        const QStandardItem* concept = cell(line, ConceptColumn);
        return NKDecimalText::value(value(line, AmountColumn))
            * NKDecimalText::value(concept ? concept->data(ExemptPercentRole).toString() : QString())
            / TKDouble(100.0);
    };
    bool first = true;
    for (int line : lines) {
        // The rows ascend, so nothing from here on can come before this line.
        if (line >= row)
            break;
        if (lineType(line) == QLatin1String(DocumentType::CommonInvoice))
            first = false;
    }
    TKDouble amount = NKDecimalText::value(value(row, AmountColumn));
    TKDouble exemptAmount = exempt(row);
    // With 100 at 30 percent exempt in row 0 and 50 at 0 percent in row 2, row 0 carries 150 and
    // 30, and row 2 carries 50 and 0.
    if (first) {
        for (int line : lines) {
            if (line <= row || lineType(line) != QLatin1String(DocumentType::CommonInvoice))
                continue;
            amount = amount + NKDecimalText::value(value(line, AmountColumn));
            exemptAmount = exemptAmount + exempt(line);
        }
    }
    // Tells the line that stands for the whole invoice from the others, whose amounts are already
    // contained in it. Adding up the document amounts of all lines would count the others twice.
    if (invoice)
        invoice->setData(first ? marked : QStringLiteral("0"), CommonInvoiceRole);
    cell(row, AmountColumn)->setData(first ? amountText(amount) : value(row, AmountColumn), DocumentAmountRole);
    if (QStandardItem* concept = cell(row, ConceptColumn))
        concept->setData(amountText(exemptAmount), ExemptAmountRole);
}
