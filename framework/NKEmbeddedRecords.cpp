/*
 * Fills a sub-form's record model for a new record or for an existing one. Both set-ups empty the
 * model first, get the lists of the foreign columns or fields ready, and end in the sub-form's own
 * hook, addSetupConf() or editSetupConf(). Under a Detail owner no row is put in during set-up and
 * lines come through appendRow(); otherwise the set-up itself makes the single row that the widget
 * mapper shows. Each row carries its state on its first item and its modifiers in its vertical
 * header.
 */
#include "NKEmbeddedRecords.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentProcessAction.h"
#include "NKFieldWidgets.h"
#include "NKFrameworkLog.h"
#include "NKGridLists.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKRecordRows.h"
#include "NKSaveValue.h"

#include <QDataWidgetMapper>
#include <QDate>
#include <QPointer>
#include <QStandardItemModel>
#include <QTime>

namespace {

// A sub-form's new rows carry these modifiers, whatever the installation's
// defaults for new records are.
const QList<int> newRowModifiers = {1, 2, 1, 2, 0, 1};
// Counted from zero: the second column of a line refers to its master record.
constexpr int masterColumn = 1;

} // namespace

NKEmbeddedRecords::NKEmbeddedRecords(NKComponentBaseEmbedded& subForm)
    : _subForm(subForm)
    , _owner(subForm._ownerComponent)
{
}

// A sub-form without an owner counts as a record of fields, so code that runs after a true result
// may use _owner unchecked.
bool NKEmbeddedRecords::isGrid() const
{
    return _owner && _owner->componentType() == NKComponentBase::Detail;
}

// Removes the rows only. The columns and their header data must stay, since new rows, column
// counts and formats are read from them; QStandardItemModel::clear() would drop those too.
void NKEmbeddedRecords::clearRecords()
{
    QStandardItemModel* records = _subForm._objectModel;
    records->removeRows(0, records->rowCount());
}

bool NKEmbeddedRecords::prepareGridLists()
{
    if (NKMainWindowBase* host = _subForm.mainWindow())
        host->updateComponentActivity(_subForm.embeddedName(), 1);
    // Activating the lists' forms runs the event loop: the sub-form may go.
    const QPointer<NKComponentBaseEmbedded> subForm = &_subForm;
    // The pointer is tested last, after prepare() has run. On false the sub-form may no longer
    // exist, so callers must return at once without touching it.
    return NKGridLists(_subForm).prepare(_subForm.embeddedName()) && subForm;
}

void NKEmbeddedRecords::addSetup()
{
    clearRecords();
    if (isGrid()) {
        if (!prepareGridLists())
            return;
    } else {
        // The lists are set before the row is made and shown, so that a combo already has its
        // items when the mapper hands it a value.
        _subForm.setForeignModels();
        appendRow();
    }
    showNow();
    _subForm._widgetMapper->toFirst();
    _subForm.addSetupConf();
}

void NKEmbeddedRecords::showNow()
{
    for (DKDateField* field : qAsConst(_subForm._dateFields))
        field->setDate(QDate::currentDate());
    for (DKTimeField* field : qAsConst(_subForm._timeFields))
        field->setTime(QTime::currentTime());
}

// For a grid, values and modifiers are not used: this only empties it, stops its editing and
// prepares its lists. For a record they become the one row of the model.
void NKEmbeddedRecords::editSetup(const QVariant& values, const QList<int>& modifiers)
{
    clearRecords();
    QStandardItemModel* records = _subForm._objectModel;
    if (isGrid()) {
        // The lines are only read from now on.
        if (DKDetailView* grid = _subForm._detailView) {
            // The triggers in force are saved before they are switched off, as the grid itself
            // does not remember them.
            _subForm._savedEditTriggers = grid->editTriggers();
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        if (!prepareGridLists())
            return;
    } else {
        // The key identifies the record being edited, so the user may not change it.
        if (_subForm._primaryKey)
            _subForm._primaryKey->setEnabled(false);
        _subForm.setForeignModels();
        // One item per column: values beyond the columns are left out, as
        // they would add columns that no field name describes.
        const QVariantList recordValues = values.toList();
        QList<QStandardItem*> items;
        // QList::value() gives an invalid QVariant past the end, which becomes empty text. With 5
        // columns, 3 values leave the last two items empty, and 7 values lose their last two; both
        // cases are logged below.
        for (int column = 0; column < records->columnCount(); ++column)
            items << new QStandardItem(recordValues.value(column).toString());
        if (recordValues.size() != records->columnCount())
            qCWarning(lcFramework) << "Sub-form" << _subForm.instanceName() << "edits"
                                   << recordValues.size() << "values in"
                                   << records->columnCount() << "columns";
        // Marks the row as an existing record under edit, where appendRow() marks new ones with
        // "I". A model without columns has no first item to mark.
        if (!items.isEmpty())
            items.first()->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
        records->appendRow(items);
        records->setVerticalHeaderItem(0, NKRecordModifiers::headerItem(modifiers));
        _subForm._widgetMapper->toFirst();
        // Comes after toFirst(), once the mapper has moved to the record's row.
        for (DKForeignTextField* field : qAsConst(_subForm._foreignTextFields))
            field->prepareForeignValidation();
    }
    _subForm.editSetupConf();
}

void NKEmbeddedRecords::appendRow()
{
    QStandardItemModel* records = _subForm._objectModel;
    const QList<QStandardItem*> items = NKRecordRows::newRowItems(*records);
    if (items.isEmpty())
        return;
    // Taken before the append, when the row count is still the index that the new row will get.
    const int row = records->rowCount();
    records->appendRow(items);
    records->setVerticalHeaderItem(row, NKRecordModifiers::headerItem(newRowModifiers));
    items.first()->setData(QStringLiteral("I"), NKItemRoles::RowStateRole);
    if (!isGrid())
        return;

    // The line belongs to the record of the owner's master that the same
    // save creates.
    NKComponentBase* master = _subForm.component(_owner->masterComponent());
    // Only the value role is written, with a local id built from the master's table and 0; the
    // displayed text is not set here. A line with fewer than two columns has no place for it and
    // is left as it is, without a warning.
    if (master && masterColumn < items.size())
        items.at(masterColumn)
            ->setData(NKSaveValue::localId(master->dbTable(), 0), NKItemRoles::ValueRole);
    else if (!master)
        qCWarning(lcFramework) << "Sub-form" << _subForm.instanceName()
                               << "added a line without the form" << _owner->masterComponent()
                               << "loaded: the line has no master record";
    // Formatting comes last, so the items already hold their state and master id. The format of
    // each cell is read from its column's header, and a form without an interpreter leaves the
    // cells unformatted.
    if (NKComponentProcessAction* interpreter = _owner->processAction()) {
        for (int column = 0; column < items.size(); ++column)
            interpreter->formatItem(
                items.at(column), false,
                records->headerData(column, Qt::Horizontal, NKItemRoles::FormatRole).toInt());
    }
}
