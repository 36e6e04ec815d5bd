/*
 * Turns a catalogue into a two-column list and the edited list back into the detail form's
 * records. Filling reads the catalogue's labels and, while the form edits, its records, so those
 * must be loaded by then. Each line carries its catalogue key and its value under ValueRole, and
 * saving reads the lines from there. The form's current action decides whether a save rebuilds the
 * records or merges the list into them. In a merge, the state kept on a record's first cell tells
 * added, changed and deleted records apart.
 */
#include "NKCheckList.h"

#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

#include <QMap>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QString noAmount = QStringLiteral("0.00");
// Both the value a stored tick shows in the list and the text its record holds.
const QString ticked = QStringLiteral("1");
// The states a record carries under RowStateRole; they are compared as text.
const QString inserted = QStringLiteral("I");
const QString edited = QStringLiteral("E");
const QString deleted = QStringLiteral("D");
constexpr int labelWidth = 110;
constexpr int valueWidth = 50;
// The formats of the reply interpreter: an amount, and a tick's icon.
constexpr int amountFormat = 6;
constexpr int tickFormat = 12;

} // namespace

NKCheckList::NKCheckList(NKComponentBase& form, Kind kind, QTableView* view, QAbstractItemDelegate* editor,
                         const QStringList& headers)
    : QObject(&form)
    , _form(form)
    , _kind(kind)
    , _model(new QStandardItemModel(0, 2, &form))
{
    _model->setHorizontalHeaderLabels(headers);
    if (!view)
        return;
    // The model goes in before the widths: they are set on its columns, and the view has none
    // without it.
    view->setModel(_model);
    view->setColumnWidth(LabelColumn, labelWidth);
    view->setColumnWidth(ValueColumn, valueWidth);
    // The view does not take ownership of the delegate, so editor has to live as long as the view
    // uses it.
    if (editor)
        view->setItemDelegateForColumn(ValueColumn, editor);
}

// ---- The list -----------------------------------------------------------------------------

void NKCheckList::fill(const QString& catalogueForm)
{
    // Only the rows go: clear() would drop the header labels set in the constructor as well.
    _model->removeRows(0, _model->rowCount());
    NKComponentBase* catalogue = _form.mainWindow() ? _form.mainWindow()->findComponent(catalogueForm) : nullptr;
    const QMap<QString, QVariant> labels = catalogue ? catalogue->dataBrowseFields(QString()) : QMap<QString, QVariant>();
    // Amounts stand in the order of their keys, ticks in the order of their
    // labels; of two entries of the same label the later key is listed.
    QMap<QString, QString> entries;
    for (auto label = labels.cbegin(); label != labels.cend(); ++label) {
        // Ticks turn the map round, so that the map's own order sorts by label: 1 = Winch, 2 =
        // Crane is listed as Crane, Winch. Keys sort as text, so among amounts "10" comes before
        // "9".
        if (_kind == Amounts)
            entries.insert(label.key(), label.value().toString());
        else
            entries.insert(label.value().toString(), label.key());
    }
    for (auto line = entries.cbegin(); line != entries.cend(); ++line) {
        const QString key = _kind == Amounts ? line.key() : line.value();
        const QString text = _kind == Amounts ? line.value() : line.key();
        QStandardItem* label = NKGridCell::label(text);
        label->setData(key, NKItemRoles::ValueRole);
        auto* value = new QStandardItem;
        const QString stored = storedValue(key);
        // A line without a tick keeps no value at all, which recordValue reads as not ticked. An
        // amount line always gets one, and "0.00" makes no record.
        if (_kind == Amounts || !stored.isEmpty()) {
            const QString shown = stored.isEmpty() ? noAmount : stored;
            value->setData(shown, NKItemRoles::ValueRole);
            value->setText(shown);
        }
        _model->appendRow({label, value});
        // The item has a valid index only once its row is in the model, and showValue turns an
        // invalid one away.
        showValue(value->index());
    }
}

QString NKCheckList::storedValue(const QString& entry) const
{
    // In any other action the records are left unread, so every line starts without a stored
    // value.
    if (_form.componentCurrentAction() != NKComponentBase::Editing)
        return QString();
    const QStandardItemModel* records = _form.componentObjectModel();
    QString value;
    // The last of two records of the same entry shows.
    for (int record = 0; records && record < records->rowCount(); ++record) {
        // A tick counts by its record being there; what the record holds in its value column is
        // not read.
        if (NKGridCell::value(records->item(record, EntryColumn)) == entry)
            value = _kind == Amounts ? NKGridCell::value(records->item(record, ValueRecordColumn)) : ticked;
    }
    return value;
}

bool NKCheckList::setAmount(const QString& key, const QString& amount)
{
    for (int line = 0; line < _model->rowCount(); ++line) {
        // fill lists each key once, so the first match is the only one.
        if (entry(line) != key)
            continue;
        NKGridCell::set(_model->item(line, ValueColumn), amount);
        return true;
    }
    return false;
}

TKDouble NKCheckList::total() const
{
    TKDouble sum(0.0);
    for (int line = 0; line < _model->rowCount(); ++line) {
        if (const QStandardItem* value = _model->item(line, ValueColumn))
            sum = sum + TKDouble(NKGridCell::value(value));
    }
    return sum;
}

// True only when a value was really formatted; the form takes that as the sign to refresh its
// totals. Changes to labels, or to cells of another model, end here.
bool NKCheckList::showValue(const QModelIndex& index)
{
    if (_showing || !index.isValid() || index.model() != _model || index.column() != ValueColumn)
        return false;
    NKComponentProcessAction* interpreter = _form.processAction();
    QStandardItem* value = _model->itemFromIndex(index);
    if (!interpreter || !value)
        return false;
    // Showing the value changes the cell again: that change is no new value.
    _showing = true;
    interpreter->formatItem(value, false, _kind == Amounts ? amountFormat : tickFormat);
    // The flag is reset by hand: a return added before this line would keep every later value from
    // being shown.
    _showing = false;
    return true;
}

QString NKCheckList::entry(int line) const
{
    return NKGridCell::value(_model->item(line, LabelColumn));
}

QString NKCheckList::recordValue(int line) const
{
    const QStandardItem* value = _model->item(line, ValueColumn);
    if (!value)
        return QString();
    const QVariant given = value->data(NKItemRoles::ValueRole);
    // An absent value, an empty text, "0" and "false" all read as no tick; "1" reads as one.
    if (_kind == Ticks)
        return given.toBool() ? ticked : QString();
    // The amount is compared as a number but handed on as its own text: "12.50" stays "12.50",
    // while "0.00" gives an empty text and so no record.
    return TKDouble(given.toString()) > TKDouble(0.0) ? given.toString().trimmed() : QString();
}

// ---- The records --------------------------------------------------------------------------

void NKCheckList::writeRecords(bool apply)
{
    // In any action but these two the records stay untouched.
    const int action = _form.componentCurrentAction();
    if (action == NKComponentBase::Adding)
        writeNewRecords(apply);
    else if (action == NKComponentBase::Editing)
        writeStoredRecords(apply);
}

void NKCheckList::writeNewRecords(bool apply)
{
    QStandardItemModel* records = _form.componentObjectModel();
    records->removeRows(0, records->rowCount());
    if (!apply)
        return;
    // Each record goes on top: they stand in the list's reverse order.
    for (int line = 0; line < _model->rowCount(); ++line) {
        // Lines of 5.00, 0.00 and 7.00 leave two records, 7.00 above 5.00; the zero line is passed
        // over.
        const QString value = recordValue(line);
        if (value.isEmpty())
            continue;
        _form.prependRow();
        writeRecord(0, entry(line), value);
    }
}

void NKCheckList::writeStoredRecords(bool apply)
{
    QStandardItemModel* records = _form.componentObjectModel();
    if (!apply) {
        // Runs from the last record up, as removing a row moves those below it: after row 3 goes,
        // rows 2 to 0 still have their numbers.
        for (int record = records->rowCount() - 1; record >= 0; --record) {
            if (isNewRecord(record))
                records->removeRow(record);
            else
                markRecord(record, deleted);
        }
        return;
    }
    for (int line = 0; line < _model->rowCount(); ++line) {
        const QString key = entry(line);
        const QString value = recordValue(line);
        // Looked up anew for each line, because the lines before it may have removed or added
        // rows.
        const int record = recordOf(key);
        if (record < 0) {
            if (!value.isEmpty()) {
                _form.appendRow();
                writeRecord(records->rowCount() - 1, key, value);
            }
        } else if (isNewRecord(record)) {
            // A record still marked as inserted needs no deletion mark: without a value its row
            // simply goes, and with one it is rewritten and no new state is set.
            if (value.isEmpty())
                records->removeRow(record);
            else
                writeRecord(record, key, value);
        } else if (value.isEmpty()) {
            // The row stays in the model, with the deletion mark as its only change.
            markRecord(record, deleted);
        } else if (_kind == Amounts || isDeletedRecord(record)) {
            // A stored tick stays as it is, unless a refused save had it deleted.
            markRecord(record, edited);
            // An amount is written and marked edited even when it equals the stored one, which
            // also turns a "D" from an earlier attempt back into "E".
            writeRecord(record, key, value);
        }
    }
}

int NKCheckList::recordOf(const QString& entry) const
{
    const QStandardItemModel* records = _form.componentObjectModel();
    for (int record = 0; record < records->rowCount(); ++record) {
        if (NKGridCell::value(records->item(record, EntryColumn)) == entry)
            return record;
    }
    return -1;
}

bool NKCheckList::isNewRecord(int record) const
{
    return recordState(record) == inserted;
}

bool NKCheckList::isDeletedRecord(int record) const
{
    return recordState(record) == deleted;
}

QString NKCheckList::recordState(int record) const
{
    // A record without a first cell has an empty state, so it counts as neither new nor deleted
    // and is treated as a stored one.
    const QStandardItem* first = _form.componentObjectModel()->item(record, 0);
    return first ? first->data(NKItemRoles::RowStateRole).toString() : QString();
}

void NKCheckList::writeRecord(int record, const QString& entry, const QString& value)
{
    QStandardItemModel* records = _form.componentObjectModel();
    NKGridCell::write(records, record, EntryColumn, entry);
    NKGridCell::write(records, record, ValueRecordColumn, value);
}

void NKCheckList::markRecord(int record, const QString& state)
{
    if (QStandardItem* first = _form.componentObjectModel()->item(record, 0))
        first->setData(state, NKItemRoles::RowStateRole);
}
