/*
 * Works out which browsed record comes before or after the form's current one and loads it. The
 * public moves only choose a target index; moveTo stores it in the form's _currentIndex, gathers
 * the row's values and modifiers and passes them to editSetup. The form's text fields are then
 * filled from the same index, except after a move from the search model. The position itself
 * belongs to the form, so the navigator keeps no copy that could fall out of step.
 */
#include "NKRecordNavigator.h"

#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKRecordModifiers.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QPointer>
#include <QStandardItemModel>

NKRecordNavigator::NKRecordNavigator(NKComponentBase& form)
    : _form(form)
    , _records(form._setModel)
{
}

void NKRecordNavigator::toFirst()
{
    if (_records && _records->rowCount() > 0)
        moveTo(_records->index(0, 0), TextFields::Shown);
}

void NKRecordNavigator::toLast()
{
    const QModelIndex last = lastRecord();
    if (last.isValid())
        moveTo(last, TextFields::Shown);
}

void NKRecordNavigator::toNext()
{
    const QModelIndex current = _form._currentIndex;
    if (!_records || !current.isValid())
        return;
    // With top rows A and B, and A1 and A2 under A, repeated calls go from A to A1, A2 and then B.
    // From B, index() is asked for a row past the end and returns an invalid index.
    QModelIndex next;
    if (_records->hasChildren(current))
        next = _records->index(0, 0, current);
    else if (!current.parent().isValid())
        next = _records->index(current.row() + 1, 0);
    else if (current.row() + 1 < _records->rowCount(current.parent()))
        next = current.sibling(current.row() + 1, 0);
    else
        next = _records->index(rootRow(current) + 1, 0);
    // Past the last record there is nowhere to go: the record stays.
    if (next.isValid())
        moveTo(next, TextFields::Shown);
}

void NKRecordNavigator::toPrevious()
{
    const QModelIndex current = _form._currentIndex;
    if (!_records || !current.isValid())
        return;
    // Row 0 steps up to its parent; at the very first record the target is that record itself,
    // which is loaded again. Any other row goes to the deepest last record under the sibling
    // above, so B leads to A2 when A holds A1 and A2.
    QModelIndex previous;
    if (current.row() == 0)
        previous = current.parent().isValid() ? current.parent() : current;
    else
        previous = lastDescendant(current.sibling(current.row() - 1, 0));
    if (previous.isValid())
        moveTo(previous, TextFields::Shown);
}

void NKRecordNavigator::toSearchIndex(const QModelIndex& index)
{
    if (!index.isValid() || !_form._searchModel)
        return;
    const QModelIndex record = _form._searchModel->mapToSource(index);
    // A detail form's search model shows its grid rows, not browsed records.
    if (!record.isValid() || record.model() != _records)
        return;
    // The search row may be given by any of its cells, while _currentIndex has to stand on column
    // 0.
    moveTo(record.sibling(record.row(), 0), TextFields::Kept);
}

bool NKRecordNavigator::atFirst() const
{
    if (!_records)
        return true;
    // Compares the raw values of column 0, not the indexes. With no records and no current index
    // both sides are invalid variants, so the answer is true.
    return _form._currentIndex.data(NKItemRoles::ValueRole)
        == _records->index(0, 0).data(NKItemRoles::ValueRole);
}

bool NKRecordNavigator::atLast() const
{
    return QModelIndex(_form._currentIndex) == lastRecord();
}

QModelIndex NKRecordNavigator::lastDescendant(const QModelIndex& index)
{
    if (!index.isValid())
        return QModelIndex();
    const QAbstractItemModel* model = index.model();
    const int children = model->rowCount(index);
    if (children == 0)
        return index;
    return lastDescendant(model->index(children - 1, 0, index));
}

int NKRecordNavigator::rootRow(const QModelIndex& index)
{
    QModelIndex top = index;
    while (top.parent().isValid())
        top = top.parent();
    return top.row();
}

QModelIndex NKRecordNavigator::lastRecord() const
{
    if (!_records || _records->rowCount() == 0)
        return QModelIndex();
    // The last top-level row is followed by its own children, so the search goes on down from it.
    return lastDescendant(_records->index(_records->rowCount() - 1, 0));
}

void NKRecordNavigator::moveTo(const QModelIndex& index, TextFields textFields)
{
    // Set before the fields are shown, because showTextFields reads the record from here.
    _form._currentIndex = index;

    QVariantList rawValues;
    QVariantList displayValues;
    // Columns are counted under the record's own parent, since child rows may have a different
    // number than top-level ones.
    for (int column = 0; column < _records->columnCount(index.parent()); ++column) {
        const QModelIndex cell = index.sibling(index.row(), column);
        rawValues << cell.data(NKItemRoles::ValueRole).toString();
        displayValues << cell.data(Qt::DisplayRole).toString();
    }
    const QList<int> modifiers = NKRecordModifiers::ofRecord(index);

    // The edit set-up may wait for other forms; the form may go meanwhile.
    QPointer<NKComponentBase> form(&_form);
    _form.editSetup(rawValues, displayValues, modifiers);
    if (form && textFields == TextFields::Shown)
        showTextFields();
}

void NKRecordNavigator::showTextFields()
{
    if (_form._widgetMapper)
        _form._widgetMapper->toFirst();
    const QModelIndex record = _form._currentIndex;
    if (!record.isValid())
        return;
    for (DKTextField* field : qAsConst(_form._textFields)) {
        // A field whose name is not in the map falls back to column 0 and shows that cell's raw
        // value.
        const int column = _form._headerFieldsMap.value(field->fieldName(), 0);
        field->setPlainText(record.sibling(record.row(), column)
                                .data(NKItemRoles::ValueRole)
                                .toString());
    }
}
