/*
 * Each edit gets a fresh foreign key field, set up from the members here and the column's header
 * data. A search request from it commits the cell, asks for the lookup and closes the editor, in
 * that order. Opening the search panel suspends this and the normal end of an edit, until the
 * overload that takes the editor stores the picked key. Two flags shared by all edits carry that
 * state, and createEditor resets them.
 */
#include "LKForeignText.h"

#include "DKFieldStatus.h"
#include "DKForeignTextField.h"
#include "NKItemRoles.h"
#include "NKUIntValidator.h"
#include "NKValidatorCreator.h"

namespace {

// Dynamic property by which an editor carries its cell, since addPosition gets no index, only the
// sender.
const char* const PositionProperty = "Position";

QString headerText(const QModelIndex& index, int role)
{
    return index.model()->headerData(index.column(), Qt::Horizontal, role).toString();
}

QString described(const QString& key, const QString& description)
{
    return key + QStringLiteral(" - ") + description;
}

} // namespace

LKForeignText::LKForeignText(QObject* parent)
    : LKCellEditor(parent)
{
}

void LKForeignText::setFilter(const QString& filter)
{
    m_filter = filter;
}

void LKForeignText::setForeignComponentName(const QString& name)
{
    m_foreignComponentName = name;
}

void LKForeignText::setForeignKeyWidth(int width)
{
    m_foreignKeyWidth = width;
}

void LKForeignText::setUnique(bool unique)
{
    m_unique = unique;
}

void LKForeignText::setRange(quint64 min, quint64 max)
{
    m_min = min;
    m_max = max;
}

QWidget* LKForeignText::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    // Both flags belong to the delegate, not to an editor, so a new edit starts with lookups
    // allowed and no panel open. They are mutable because this override is const.
    m_searchArmed = true;
    m_panelSearchActive = false;

    auto* editor = new DKForeignTextField(parent);
    editor->setProperty(PositionProperty, QStringLiteral("%1,%2").arg(index.row()).arg(index.column()));
    editor->setRecordFilter(m_filter);
    editor->setForeignComponentName(m_foreignComponentName);
    editor->setLabelWidth(0);
    editor->setForeignKeyWidth(uint(qMax(0, m_foreignKeyWidth)));

    QValidator* validator = NKValidatorCreator::createValidator(
        editor, headerText(index, NKItemRoles::TypeRole), headerText(index, NKItemRoles::TypeModifierRole),
        headerText(index, NKItemRoles::RegExpRole));
    // Only the exact header text FALSE forbids null; a column without that header data yields an
    // empty text and allows it.
    editor->setNull(headerText(index, NKItemRoles::NullRole) != QLatin1String("FALSE"));
    editor->setCustomValidator(validator);
    auto* unsignedValidator = qobject_cast<NKUIntValidator*>(validator);
    if (unsignedValidator && m_min != m_max)
        unsignedValidator->setRange(m_min, m_max);

    connect(editor, &DKForeignTextField::searchRequested, this, &LKForeignText::addPosition);
    connect(editor, &DKForeignTextField::panelSearchRequested, this, &LKForeignText::panelSearchRequested);
    connect(editor, &DKForeignTextField::editingFinished, this,
            qOverload<>(&LKForeignText::commitAndCloseEditor));
    return editor;
}

void LKForeignText::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<DKForeignTextField*>(editor))
        field->setCurrentValue(cellValue(index));
}

void LKForeignText::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* field = qobject_cast<DKForeignTextField*>(editor);
    if (!field)
        return;
    // Read before setCellText overwrites the cell, since both the signal and the text of a
    // repeated key need the old key.
    const QString previous = cellValue(index);
    const QString key = field->currentValue();
    const int status = field->status();
    // The signal goes out while the model still holds the old key. The cast is needed because the
    // signal is not const and this override is.
    if (previous != key)
        emit const_cast<LKForeignText*>(this)->dataChanged(previous);
    setCellText(model, index, key);
    showStatus(model, index, status, key);

    // Runs after showStatus so that a repeat overrides a valid mark: the cell turns invalid and
    // its value becomes "0". Later search requests are then ignored until the next createEditor
    // arms them again.
    if (m_unique && status != DKForeignTextField::Invalid && repeatedRow(model, index, key) >= 0) {
        m_searchArmed = false;
        markValidity(model, index, false);
        model->setData(index, QStringLiteral("0"), NKItemRoles::ValueRole);
        model->setData(index, described(previous, tr("Repetido")), Qt::DisplayRole);
    }
    markRowEdited(model, index);
}

void LKForeignText::showStatus(QAbstractItemModel* model, const QModelIndex& index, int status,
                               const QString& key) const
{
    // A status outside these three leaves the cell's marks and display text as they are.
    switch (status) {
    case DKForeignTextField::Invalid:
        markValidity(model, index, false);
        model->setData(index, described(key, DKForeignTextField::invalidText()), Qt::DisplayRole);
        break;
    case DKForeignTextField::Valid:
        markValidity(model, index, true);
        break;
    case DKForeignTextField::Searching:
        markCell(model, index, DKFieldStatus::searchingColor(), false);
        model->setData(index, described(key, DKForeignTextField::searchingText()), Qt::DisplayRole);
        break;
    default:
        break;
    }
}

// The first other row of the column that holds `key`; -1 when none does. An
// empty key (a cell allowed to stay empty) repeats nothing.
int LKForeignText::repeatedRow(const QAbstractItemModel* model, const QModelIndex& index,
                               const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (int row = 0; row < model->rowCount(index.parent()); ++row) {
        if (row != index.row() && cellValue(model->index(row, index.column(), index.parent())) == key)
            return row;
    }
    return -1;
}

void LKForeignText::addPosition(const QString& key, bool sendToServer)
{
    auto* editor = qobject_cast<DKForeignTextField*>(sender());
    if (!editor || !m_searchArmed || m_panelSearchActive)
        return;
    // The commit comes first so that the cell is stored before the form is asked about its key.
    // Closing comes last because the editor's filter, form name and position are still read here.
    emit commitData(editor);
    const QString position = editor->property(PositionProperty).toString();
    emit searchRequested(editor->recordFilter(), editor->foreignComponentName(), position, key, sendToServer);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void LKForeignText::panelSearchRequested(DKForeignTextField* foreignText)
{
    m_panelSearchActive = true;
    emit panelSearchRequestedOnModel(foreignText);
}

void LKForeignText::commitAndCloseEditor()
{
    // While the panel is open the edit must survive, since the picked key is handed back through
    // this same editor.
    if (!m_panelSearchActive)
        LKCellEditor::commitAndCloseEditor();
}

void LKForeignText::commitAndCloseEditor(DKForeignTextField* editor)
{
    if (!editor)
        return;
    // Cleared first, so that a search request raised from here on is no longer dropped by
    // addPosition on account of the panel.
    m_panelSearchActive = false;
    emit commitData(editor);
    editor->prepareForeignValidation();
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
