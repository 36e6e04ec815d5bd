/*
 * Sorts the rows of a record model by their state mark into lists of ready-made values, then
 * writes those lists as request sections. All reading happens in the constructor: "E" rows become
 * updates, "I" rows inserts and "D" rows deletes. The first value or key that cannot travel sets
 * the refusal and ends the reading, which leaves the lists partly filled, so refusal() has to be
 * checked before isEmpty() or any section is written. The member write methods also report their
 * rows to NKSavedRows, which ties the sent values back to the model.
 */
#include "NKSaveChanges.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKReadState.h"
#include "NKRecordTree.h"
#include "NKRequestWriter.h"
#include "NKSaveValue.h"

#include <QStandardItemModel>

namespace {

// Modifiers sit in consecutive roles of a row's vertical header, VerticalModifierRole + 0 to + 5.
constexpr int modifierCount = 6;
const QChar valueSeparator = QLatin1Char('|');
const QChar listSeparator = QLatin1Char(',');

// A missing item counts as unmarked, so a column without a header item is still saved.
bool isMarked(const QStandardItem* item, int role)
{
    return item && item->data(role).toString() == QLatin1String("1");
}

} // namespace

NKSaveChanges::NKSaveChanges(QStandardItemModel* model, const Target& target,
                             CellText cellText, Expressions expressions,
                             const QStandardItemModel* recordTree)
    : _model(model)
    , _target(target)
    , _cellText(cellText)
    , _expressions(expressions)
{
    // Without a model there are no changes and no refusal.
    if (_model)
        collect(recordTree);
}

bool NKSaveChanges::isEmpty() const
{
    return _updateRows.isEmpty() && _insertRows.isEmpty() && _deleteValues.isEmpty();
}

// ---- Rows and values -----------------------------------------------------------------

void NKSaveChanges::collect(const QStandardItemModel* recordTree)
{
    // How each saved column travels, read once from its header for all rows.
    QList<NKSaveColumn> columns;
    for (int column = 0; column < _model->columnCount(); ++column) {
        // _fields, _savedColumns and columns grow together, so one index means the same column in
        // all three. With columns 0 to 2 and column 1 not saved, _savedColumns is {0, 2} and index
        // 1 stands for column 2.
        if (!isSavedColumn(column))
            continue;
        _fields << _model->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
        _savedColumns << column;
        columns << saveColumn(column);
    }

    for (int row = 0; row < _model->rowCount(); ++row) {
        const QStandardItem* first = _model->item(row, 0);
        // The marks of a whole row are kept on its item in column 0; without that item the row has
        // no state to act on.
        if (!first || isMarked(first, NKItemRoles::NotSavedRole))
            continue;
        const QString state = first->data(NKItemRoles::RowStateRole).toString();
        if (state == QLatin1String("E") || state == QLatin1String("I")) {
            const QStringList values = rowValues(row, columns);
            // rowValues reports failure through the refusal, since an empty list is also what a
            // model with no saved columns gives.
            if (!_refusal.isEmpty())
                return;
            if (state == QLatin1String("E")) {
                _updateRows << values.join(valueSeparator);
                // Appended for each edited row, even when the text is empty, to keep it at the
                // same index as the row's values.
                _updateExpected << NKReadState::expected(_model, row, _savedColumns);
                _updatedRows << row;
            } else {
                _insertRows << NKSaveValue::recordValues(values, rowModifiers(row));
                _lineNumbers << QString::number(row);
                _insertedRows << row;
            }
        } else if (state == QLatin1String("D")) {
            if (!addDeleteValues(row, recordTree))
                return;
            _deletedRows << row;
        }
    }
}

bool NKSaveChanges::isSavedColumn(int column) const
{
    return !isMarked(_model->horizontalHeaderItem(column), NKItemRoles::NotSavedRole);
}

NKSaveColumn NKSaveChanges::saveColumn(int column) const
{
    const QStandardItem* header = _model->horizontalHeaderItem(column);
    NKSaveColumn saveColumn;
    // The key is model column 0, not the first column that happens to be saved.
    saveColumn.keyColumn = column == 0;
    if (header) {
        saveColumn.format = header->data(NKItemRoles::FormatRole).toInt();
        saveColumn.defaultText = header->data(NKItemRoles::DefaultRole).toString();
        // Both the caller's choice and the column's own mark are needed; QuotedExpressions
        // overrides the mark.
        saveColumn.unquoted = _expressions == BareExpressions
            && header->data(NKItemRoles::UnquotedRole).toInt() == 1;
    }
    return saveColumn;
}

QStringList NKSaveChanges::rowValues(int row, const QList<NKSaveColumn>& columns)
{
    QStringList values;
    for (int saved = 0; saved < _savedColumns.size(); ++saved) {
        const int column = _savedColumns.at(saved);
        const QString value = NKSaveValue::cellValue(cellText(row, column), columns.at(saved));
        // The server splits a record's values at every "|": such a value
        // would shift the columns after it.
        if (value.contains(valueSeparator)) {
            QString title = _model->headerData(column, Qt::Horizontal).toString();
            if (title.isEmpty())
                title = _model->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole)
                            .toString();
            // Both texts go in through one arg() call, so a "%2" inside a column title is not
            // taken for a placeholder.
            _refusal = NKComponentBase::tr("El campo '%1' de '%2' contiene el carácter '|', que "
                                           "no se puede grabar. Quítelo y vuelva a aceptar.")
                           .arg(title, _target.title);
            return QStringList();
        }
        values << value;
    }
    return values;
}

QString NKSaveChanges::cellText(int row, int column) const
{
    const QStandardItem* item = _model->item(row, column);
    if (!item)
        return QString();
    return item->data(_cellText == ValueText ? int(NKItemRoles::ValueRole) : int(Qt::DisplayRole))
        .toString();
}

QList<int> NKSaveChanges::rowModifiers(int row) const
{
    const QStandardItem* header = _model->verticalHeaderItem(row);
    QStringList texts;
    for (int modifier = 0; header && modifier < modifierCount; ++modifier)
        texts << header->data(NKItemRoles::VerticalModifierRole + modifier).toString();
    return NKSaveValue::modifiersFromTexts(texts);
}

// Values are gathered locally and stored only after the row's own key has passed, so a refused key
// adds nothing of this row. If record 7 has the children 8 and 9, their values come before that of
// 7.
bool NKSaveChanges::addDeleteValues(int row, const QStandardItemModel* recordTree)
{
    const QString key = cellText(row, 0);
    QStringList values;
    if (recordTree) {
        QStandardItem* record = NKRecordTree::findRecord(recordTree, key);
        for (const QStandardItem* child : NKRecordTree::childRecordsForDelete(record)) {
            const QString childKey = NKRecordTree::key(child);
            if (!NKSaveValue::isRecordKey(childKey))
                return refuseInvalidKey(childKey);
            values << NKSaveValue::deleteValue(
                childKey, NKSaveValue::modifiersFromTexts(NKRecordTree::modifiers(child)));
        }
    }
    if (!NKSaveValue::isRecordKey(key))
        return refuseInvalidKey(key);
    _deleteValues << values << NKSaveValue::deleteValue(key, rowModifiers(row));
    return true;
}

// Returns false so that a caller can set the refusal and give up in one statement.
bool NKSaveChanges::refuseInvalidKey(const QString& key)
{
    _refusal = NKComponentBase::tr("La clave '%1' del componente '%2' no es válida; no se envió.")
                   .arg(key, _target.title);
    return false;
}

// ---- Sections ------------------------------------------------------------------------

void NKSaveChanges::writeUpdate(NKRequestWriter& writer) const
{
    if (_updateRows.isEmpty())
        return;
    writeUpdate(writer, _target, _fields, _updateRows, _updateExpected);
    noteRows(NKSavedRows::Update, _updatedRows, _updateRows);
}

void NKSaveChanges::writeUpdate(NKRequestWriter& writer, const Target& target,
                                const QStringList& fields, const QStringList& rows,
                                const QStringList& expected)
{
    writer.startAction(QStringLiteral("RuradaDBUpdate"), target.objectName);
    writer.writeText(QStringLiteral("Table"), target.table);
    writer.writeText(QStringLiteral("Fields"), fields.join(listSeparator));
    writer.writeText(QStringLiteral("Log"), target.logFlag);
    writer.writeText(QStringLiteral("Where"), QString());
    for (int row = 0; row < rows.size(); ++row) {
        writer.writeText(QStringLiteral("Values"), rows.at(row));
        // value() gives an empty text past the end of the list, so expected may be shorter than
        // rows or left out. The element directly follows the Values it belongs to.
        if (!expected.value(row).isEmpty())
            writer.writeText(QStringLiteral("Expected"), expected.at(row));
    }
    writer.endAction();
}

void NKSaveChanges::writeInsert(NKRequestWriter& writer, bool mainTransaction) const
{
    if (_insertRows.isEmpty())
        return;
    // Inserted rows were built with their modifiers, so their fields are named here too; update
    // rows carry none.
    const QStringList fields = _fields + NKComponentBase::modifierFieldNames();
    writer.startAction(QStringLiteral("RuradaDBInsert"), _target.objectName);
    writer.writeText(QStringLiteral("Table"), _target.table);
    writer.writeText(QStringLiteral("Fields"), fields.join(listSeparator));
    if (mainTransaction)
        writer.writeText(QStringLiteral("MainTransaction"), QStringLiteral("1"));
    writer.writeText(QStringLiteral("LineNumbers"), _lineNumbers.join(listSeparator));
    writer.writeText(QStringLiteral("Log"), _target.logFlag);
    for (const QString& row : _insertRows)
        writer.writeText(QStringLiteral("Values"), row);
    writer.endAction();
    noteRows(NKSavedRows::Insert, _insertedRows, _insertRows);
}

void NKSaveChanges::writeDelete(NKRequestWriter& writer) const
{
    if (_deleteValues.isEmpty())
        return;
    startDelete(writer);
    writer.endAction();
    noteRows(NKSavedRows::Delete, _deletedRows, _deleteValues);
}

void NKSaveChanges::writeDelete(NKRequestWriter& writer, const QString& detailTables) const
{
    if (_deleteValues.isEmpty())
        return;
    startDelete(writer);
    writer.writeText(QStringLiteral("DetailTables"), detailTables);
    writer.endAction();
    noteRows(NKSavedRows::Delete, _deletedRows, _deleteValues);
}

// Leaves the action open so that a caller can add elements after the values; the caller must end
// it.
void NKSaveChanges::startDelete(NKRequestWriter& writer) const
{
    writer.startAction(QStringLiteral("RuradaDBDelete"), _target.objectName);
    writer.writeText(QStringLiteral("Table"), _target.table);
    writer.writeText(QStringLiteral("Log"), _target.logFlag);
    for (const QString& value : _deleteValues)
        writer.writeText(QStringLiteral("Values"), value);
}

// For a delete, values can outnumber rows, because child records add values without having a row
// of their own here. The text role passed on is the one cellText read the values from.
void NKSaveChanges::noteRows(NKSavedRows::Section section, const QList<int>& rows,
                             const QStringList& values) const
{
    NKSavedRows::Rows saved;
    saved.model = _model;
    saved.rows = rows;
    saved.kind = _target.gridRows ? NKSavedRows::GridRows : NKSavedRows::RecordRows;
    saved.textRole = _cellText == ValueText ? int(NKItemRoles::ValueRole) : int(Qt::DisplayRole);
    NKSavedRows::noteSection(section, _target.objectName, saved, values);
}
