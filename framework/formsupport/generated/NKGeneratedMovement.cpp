/*
 * Builds a stock movement from another document's data and puts it into that document's save, by
 * two routes. append works through the movement form: fill writes the head, fillLines the rows,
 * and NKGeneratedDocument takes the form's XML or holds the record. appendIngress writes the
 * records itself as request fragments, tied together by local ids, and adds the stock postings.
 * Both routes stop when conceptPresent does not find the movement's concept. noteLines reads a
 * note's grid into the kind of lines that the first route takes.
 */
#include "NKGeneratedMovement.h"

#include "NKComponentBase.h"
#include "NKGeneratedRecord.h"
#include "NKHeldDocument.h"
#include "NKItemRoles.h"
#include "NKMovementConcepts.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKStockPostings.h"

#include <QBrush>
#include <QMap>
#include <QSet>
#include <QStandardItemModel>

namespace {

const QString movementForm = QStringLiteral("FormItemMovement");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
const QString conceptForm = QStringLiteral("FormItemMovementTypeConcept");
const QString batchForm = QStringLiteral("FormItemBatch");
const QString batchLinesForm = QStringLiteral("FormItemMovementDetailBatch");
const QString inventoryConfigForm = QStringLiteral("FormInventoryConfig");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// The columns of a movement's line that a generated movement fills.
constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;
constexpr int unitCostColumn = 5;
constexpr int expenseColumn = 6;
constexpr int totalCostColumn = 7;

// A cell of the line on top as NKGridCell::write leaves it (its value, its
// text, valid, on white), with more data by role, changed in one go: the
// lines form and its views hear of the cell once, not once a role.
void writeNewLineCell(QStandardItemModel& grid, int column, const QString& value, const QString& text = QString(),
                      const QHash<int, QVariant>& data = {})
{
    if (grid.rowCount() < 1 || column < 0)
        return;
    if (!grid.item(0, column))
        grid.setItem(0, column, new QStandardItem());
    QMap<int, QVariant> roles{{NKItemRoles::ValueRole, value},
                              {Qt::DisplayRole, text.isEmpty() ? value : text},
                              {NKItemRoles::ValidRole, QStringLiteral("1")},
                              {Qt::BackgroundRole, QBrush(Qt::white)}};
    // The extra roles go in last, so one that repeats a role set above, such as ValueRole,
    // replaces it.
    for (auto role = data.cbegin(); role != data.cend(); ++role)
        roles.insert(role.key(), role.value());
    grid.setItemData(grid.index(0, column), roles);
}

} // namespace

QString NKGeneratedMovement::formName()
{
    return movementForm;
}

QString NKGeneratedMovement::linesFormName()
{
    return movementLinesForm;
}

QList<NKGeneratedMovement::Line> NKGeneratedMovement::noteLines(
    NKComponentBase& noteLinesForm, const QList<int>& carriedRoles,
    const std::function<bool(const QStandardItem&)>& movesStock)
{
    QList<Line> lines;
    const QStandardItemModel* rows = noteLinesForm.componentObjectModel();
    QSet<QString> met;
    // Starts at the row before the last, which is left out: with 4 rows it visits 2, 1 and 0. A
    // missing model or an empty grid gives a negative start and so no lines.
    for (int row = rows ? rows->rowCount() - 2 : -1; row >= 0; --row) {
        const QStandardItem* item = rows->item(row, itemColumn);
        const QString key = item ? item->data(NKItemRoles::ValueRole).toString() : QString();
        // One line is made per item, at the place of its lowest row, since the walk goes upwards.
        // Rows A, B, A above the last row give the lines B, A: the lower A is met first, B is put
        // before it, and the upper A is passed over.
        if (key.isEmpty() || met.contains(key))
            continue;
        // Marked before movesStock is asked, so the lowest row decides for its item: if that one
        // is turned down, a higher row with the same key is not tried.
        met.insert(key);
        if (movesStock && !movesStock(*item))
            continue;
        // The quantity is asked of the note's form by item key instead of being read from this
        // row, because the line stands for the item and not for a single row.
        Line line{key, item->text(), noteLinesForm.processRequestExec(QStringLiteral("ItemQty"), key).toString(), {}};
        for (int role : carriedRoles)
            line.itemData.insert(role, item->data(role));
        lines.prepend(line);
    }
    return lines;
}

NKGeneratedMovement::NKGeneratedMovement(NKComponentBase& generator)
    : _generator(generator)
    , _document(generator, movementForm)
{
}

bool NKGeneratedMovement::append(bool regenerate, const Movement& movement, bool holdForBatches)
{
    NKGeneratedDocument::Options options;
    // The inventory configuration is asked only when the caller wants the hold, so holdForBatches
    // false sends the record without a stop for batches whatever the configuration says.
    options.holdNewRecord =
        holdForBatches
        && _generator.processRequest(inventoryConfigForm, QStringLiteral("UseBatches"), QVariant()).toBool();
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    // The lambda holds movement by reference; this is sound because append calls it, if at all,
    // before returning and does not keep it.
    return _document.append(
        regenerate, [this, &movement](NKComponentBase& form) { return fill(form, movement); }, options);
}

bool NKGeneratedMovement::conceptPresent(const Movement& movement) const
{
    return NKMovementConcepts::present(_generator, NKMovementConcepts::Kind::Stock, movement.type, movement.concept);
}

bool NKGeneratedMovement::fill(NKComponentBase& form, const Movement& movement)
{
    NKComponentBase* lines = _generator.requiredComponent(movementLinesForm);
    // Checked before the form is activated, so a missing lines form or concept leaves the movement
    // form as it was. A false from here makes the surrounding append return false, and nothing
    // joins the save.
    if (!lines || !conceptPresent(movement))
        return false;
    form.activate();
    if (!_generator.waitComponentPartInit(&form))
        return false;
    form.processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    NKGeneratedRecord record(form);
    record.set(QStringLiteral("fldDocumentNumber"), movement.documentNumber);
    record.set(QStringLiteral("fldDate"), movement.date.toString(dateFormat));
    record.set(QStringLiteral("codType"), movement.type);
    record.set(QStringLiteral("codTypeConcept"), movement.concept);
    // An empty party or warehouse is not written at all, so the field keeps what the activated
    // form put there. An empty currency is different: it is replaced by the inventory currency.
    if (!movement.party.isEmpty())
        record.set(QStringLiteral("codSupplier"), movement.party);
    if (!movement.sourceWarehouse.isEmpty())
        record.set(QStringLiteral("codSourceWarehouse"), movement.sourceWarehouse);
    if (!movement.targetWarehouse.isEmpty())
        record.set(QStringLiteral("codTargetWarehouse"), movement.targetWarehouse);
    record.set(QStringLiteral("codCurrency"),
               !movement.currency.isEmpty()
                   ? movement.currency
                   : _generator.processRequest(inventoryConfigForm, QStringLiteral("InventoryCurrency"), QVariant())
                         .toString());
    record.set(QStringLiteral("codExchangeRate"), movement.exchangeRate);
    record.set(QStringLiteral("cosComponentKey"), movement.originForm);
    record.set(QStringLiteral("txtDescription"), movement.description);
    record.addTo(NKRecordModifiers::inContext(movement.context));
    // The movement lists the concepts of its type before it takes its own.
    _generator.processRequest(conceptForm, QStringLiteral("BrowsePerType"), QVariantList{movement.type, movementForm});
    form.processRequestExec(QStringLiteral("SetConcept"), movement.concept);
    form.processRequestExec(QStringLiteral("SetDescription"), movement.description);
    fillLines(*lines, movement.lines);
    form.processRequestExec(QStringLiteral("PutLabels"), movement.labels);
    return true;
}

void NKGeneratedMovement::fillLines(NKComponentBase& lines, const QList<Line>& movementLines)
{
    QStandardItemModel* grid = lines.componentObjectModel();
    // The movement's last row is its totals row; every other one goes.
    if (grid->rowCount() > 1)
        grid->removeRows(0, grid->rowCount() - 1);
    // Its totals are recomputed once, when every line is in.
    lines.processRequestExec(QStringLiteral("HoldTotals"), true);
    // Each line goes on top: from the last one up.
    for (int line = movementLines.size() - 1; line >= 0; --line) {
        const Line& movementLine = movementLines.at(line);
        lines.prependRow();
        writeNewLineCell(*grid, itemColumn, movementLine.item, movementLine.itemText, movementLine.itemData);
        writeNewLineCell(*grid, quantityColumn, movementLine.quantity);
        // Comes after the item cell is written, since the look-up is for that item, and before the
        // costs, which it would otherwise overwrite.
        lines.processRequestExec(QStringLiteral("SetItemForeignKey"), QVariant());
        // The item's look-up gives the line its own cost first.
        if (!movementLine.unitCost.isEmpty()) {
            // A given unit cost takes the place of the looked-up one, with no expense and with the
            // total as the caller worked it out; nothing is multiplied here. When unitCost is
            // empty the looked-up costs stay and the line's totalCost is not used.
            writeNewLineCell(*grid, unitCostColumn, movementLine.unitCost);
            writeNewLineCell(*grid, expenseColumn, QStringLiteral("0"));
            writeNewLineCell(*grid, totalCostColumn, movementLine.totalCost, movementLine.totalCostText);
        }
    }
    // No return lies between the two HoldTotals requests; an early exit added to the loop would
    // have to release the hold as well.
    lines.processRequestExec(QStringLiteral("HoldTotals"), false);
}

namespace {

QString quoted(const QString& text)
{
    return NKSqlLiteral::quoted(text);
}

// A key or a number as it travels bare; NULL for none.
QString bare(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("NULL") : value;
}

} // namespace

bool NKGeneratedMovement::appendIngress(const Movement& movement, const QList<IngressLine>& lines, bool batches,
                                        QString* request) const
{
    if (!conceptPresent(movement))
        return false;
    QStringList needed{movementForm, movementLinesForm, NKStockPostings::formName()};
    if (batches)
        needed << batchForm << batchLinesForm;
    // The forms are gathered before anything is built, so the look-ups below find each one. The
    // two batch forms are required only when batches is true.
    QHash<QString, NKComponentBase*> forms;
    for (const QString& name : qAsConst(needed)) {
        NKComponentBase* form = _generator.requiredComponent(name);
        if (!form)
            return false;
        forms.insert(name, form);
    }
    const QList<int> modifiers = NKRecordModifiers::inContext(movement.context);
    const QString currency =
        _generator.processRequest(inventoryConfigForm, QStringLiteral("InventoryCurrency"), QVariant()).toString();
    // Values and column names are matched by position, so a column added to one list needs its
    // partner at the same place in the other. An empty party or warehouse travels as NULL.
    QString fragments = forms.value(movementForm)->addRecord(
        {{QStringLiteral("NULL"), quoted(movement.documentNumber), quoted(movement.date.toString(dateFormat)),
          bare(movement.type), bare(movement.concept), bare(movement.party), bare(movement.sourceWarehouse),
          bare(movement.targetWarehouse), bare(currency), bare(movement.exchangeRate), quoted(movement.originForm),
          NKGeneratedRecord::textLiteral(*forms.value(movementForm), QStringLiteral("txtDescription"), movement.description)}},
        {modifiers},
        {QStringLiteral("pkyItemMovement"), QStringLiteral("fldDocumentNumber"), QStringLiteral("fldDate"),
         QStringLiteral("codType"), QStringLiteral("codTypeConcept"), QStringLiteral("codSupplier"),
         QStringLiteral("codSourceWarehouse"), QStringLiteral("codTargetWarehouse"), QStringLiteral("codCurrency"),
         QStringLiteral("codExchangeRate"), QStringLiteral("cosComponentKey"), QStringLiteral("txtDescription")},
        false);
    // The new movement's key is sent as NULL, so the lines and batch lines refer to it by this
    // local id: its table, and index 0 as the one movement record made here.
    const QString movementId = NKSaveValue::localId(forms.value(movementForm)->dbTable(), 0);
    const QString linesTable = forms.value(movementLinesForm)->dbTable();
    QList<QStringList> movementLines;
    QList<QStringList> batchRecords;
    QList<QStringList> batchLinks;
    QList<QStringList> batchLines;
    QList<QList<int>> lineModifiers;
    QList<NKStockPostings::Posting> postings;
    for (int line = 0; line < lines.size(); ++line) {
        const IngressLine& ingress = lines.at(line);
        // Quantity and costs go in as they are, without the NULL that bare gives for an empty
        // value, so the caller must supply them.
        movementLines << QStringList{QStringLiteral("NULL"), movementId, bare(ingress.item), ingress.quantity,
                                     ingress.unitCost, ingress.expenseShare, ingress.totalCost};
        lineModifiers << modifiers;
        // The posting, like the batch below, carries stockCost, while the movement's line carries
        // the unit and total cost. It is gathered before the batches check because stock is posted
        // with or without batches.
        postings << NKStockPostings::Posting{movement.targetWarehouse, ingress.item, ingress.quantity,
                                             ingress.stockCost, true};
        if (!batches)
            continue;
        const QString batchId = NKSaveValue::localId(forms.value(batchForm)->dbTable(), line);
        // Each line makes one batch with the line's whole quantity: a line of 10 gives a batch of
        // 10 and a batch line of 10. Two lines of the same item make two batches.
        batchRecords << QStringList{QStringLiteral("NULL"), quoted(ingress.batch), bare(movement.targetWarehouse),
                                    bare(ingress.item), ingress.quantity, quoted(ingress.expiry),
                                    bare(ingress.priority), quoted(movement.date.toString(dateFormat)),
                                    ingress.stockCost};
        // The pair follows the two field names given to editRecord below: the key of the batch to
        // change, then its original batch.
        batchLinks << QStringList{batchId, batchId};
        batchLines << QStringList{QStringLiteral("NULL"), NKSaveValue::localId(linesTable, line), movementId, batchId,
                                  ingress.quantity, quoted(ingress.batch), quoted(ingress.expiry),
                                  bare(ingress.priority), QStringLiteral("1")};
    }
    // The fragments follow the links: movement, its lines, the batches, then the batch lines,
    // which name all three. A record placed before one it names would refer to a local id not yet
    // made.
    fragments += forms.value(movementLinesForm)->addRecord(
        movementLines, lineModifiers,
        {QStringLiteral("pkyItemMovementDetail"), QStringLiteral("codItemMovement"), QStringLiteral("codItem"),
         QStringLiteral("fldQuantity"), QStringLiteral("fldUnitCost"), QStringLiteral("fldExpenseShare"),
         QStringLiteral("fldTotalCost")},
        false);
    if (batches && !lines.isEmpty()) {
        NKComponentBase* batchRecordsForm = forms.value(batchForm);
        fragments += batchRecordsForm->addRecord(
            batchRecords, lineModifiers,
            {QStringLiteral("pkyItemBatch"), QStringLiteral("fldID"), QStringLiteral("codWarehouse"),
             QStringLiteral("codItem"), QStringLiteral("fldQuantity"), QStringLiteral("fldExpirationDate"),
             QStringLiteral("fldPriority"), QStringLiteral("fldDate"), QStringLiteral("fldCost")},
            false);
        // Each new batch is its own original batch.
        fragments += batchRecordsForm->editRecord(
            batchLinks,
            {batchRecordsForm->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
             batchRecordsForm->processRequestExec(QStringLiteral("FLDOriginalBatch"), QVariant()).toString()},
            QString(), false);
        fragments += forms.value(batchLinesForm)->addRecord(
            batchLines, lineModifiers,
            {QStringLiteral("pkyItemMovementDetailBatch"), QStringLiteral("codItemMovementDetail"),
             QStringLiteral("codItemMovement"), QStringLiteral("codBatch"), QStringLiteral("fldQuantity"),
             QStringLiteral("fldID"), QStringLiteral("fldExpirationDate"), QStringLiteral("fldPriority"),
             QStringLiteral("codType")},
            false);
    }
    // The postings close the fragments, and the caller's request is touched only after that, so
    // the false returns above leave it unchanged.
    fragments += NKStockPostings::saveFragments(*forms.value(NKStockPostings::formName()), postings);
    *request += fragments;
    return true;
}
