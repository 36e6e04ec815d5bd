/*
 * Keeps, for each form that refers to this form's records, a one-column list of them, stored in
 * the form's _foreignModels under the requester's name. The filter, format and sorting chosen at
 * creation travel with the model as dynamic properties, so a later rebuild needs just the name.
 * After a reload fillAll rebuilds the lists from the set model and then finishes the grid and
 * tells dependent forms; single changes are patched into the lists without a rebuild. The last two
 * methods work on the requesting side, handing lists to the form's fields and redrawing combos
 * after a refill.
 */
#include "NKForeignModels.h"

#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "NKComponentBase.h"
#include "NKFieldLists.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSearchPanel.h"

#include <QAbstractItemDelegate>
#include <QDataWidgetMapper>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const char recordFilterProperty[] = "RecordFilter";
const char displayFormatProperty[] = "DisplayFormat";
const char sortByKeyProperty[] = "SortByKey";
// This filter value keeps all rows without calling the form's custom filter.
const QString allRecords = QStringLiteral("ALL");

QString recordFilterOf(const QStandardItemModel* model)
{
    return model->property(recordFilterProperty).toString();
}

QString displayFormatOf(const QStandardItemModel* model)
{
    return model->property(displayFormatProperty).toString();
}

// Sorts by the shown text, so "10" comes before "9". Lists marked SortByKey are not sorted at all:
// they keep the order of the set model.
void sortUnlessByKey(QStandardItemModel* model)
{
    if (model->property(sortByKeyProperty).toBool())
        return;
    model->setSortRole(Qt::DisplayRole);
    model->sort(0, Qt::AscendingOrder);
}

// The first item of a list whose key is key; null when none.
QStandardItem* listItemOfKey(const QStandardItemModel* model, const QString& key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row, 0);
        if (item && item->data(NKItemRoles::ValueRole).toString() == key)
            return item;
    }
    return nullptr;
}

} // namespace

NKForeignModels::NKForeignModels(NKComponentBase& form)
    : _form(form)
{
}

// The format is split at "+" first, so a literal cannot contain that sign. With key 7 and label
// Norte, "KEY + ': ' + LABEL" gives "7: Norte" and "KEYLABEL" gives "7 - Norte".
QString NKForeignModels::displayText(const QString& format, const QString& key,
                                     const QString& label)
{
    QString text;
    for (const QString& rawPart : format.split(QLatin1Char('+'))) {
        // Trims the blanks around a part, but also reduces a run of blanks inside a quoted literal
        // to one.
        const QString part = rawPart.simplified();
        if (part.startsWith(QLatin1Char('\'')))
            text += part.mid(1, part.size() - 2);
        else if (part == QLatin1String("KEY"))
            text += key;
        else if (part == QLatin1String("LABEL"))
            text += label;
        else if (part == QLatin1String("KEYLABEL"))
            text += key + QStringLiteral(" - ") + label;
    }
    return text;
}

void NKForeignModels::create(const QString& requester, const QString& recordFilter,
                             const QString& displayFormat, bool sortByKey)
{
    // The first request decides: a second one from the same form leaves the list, its filter and
    // its format unchanged.
    if (_form._foreignModels.contains(requester))
        return;
    // The form is the parent and so deletes the model.
    auto* model = new QStandardItemModel(0, 1, &_form);
    model->setProperty(recordFilterProperty, recordFilter);
    model->setProperty(displayFormatProperty, displayFormat);
    model->setProperty(sortByKeyProperty, sortByKey);
    model->setObjectName(_form.componentName());
    _form._foreignModels.insert(requester, model);
    // Calls rebuild and not fill, so the requester gets no postFillForeignModel call for a list it
    // is only now creating.
    rebuild(model, FilterKind::Plain, QVariant());
}

void NKForeignModels::fill(const QString& requester)
{
    QStandardItemModel* model = _form._foreignModels.value(requester);
    if (!model)
        return;
    rebuild(model, FilterKind::Plain, QVariant());
    finishRefill(requester);
}

void NKForeignModels::fill(const QString& requester, const QString& recordFilter,
                           const QVariant& filterValue)
{
    QStandardItemModel* model = _form._foreignModels.value(requester);
    if (!model)
        return;
    // The filter name is remembered on the model but the value is not. A later plain fill, as from
    // fillAll, applies this filter through the overload that takes no value.
    model->setProperty(recordFilterProperty, recordFilter);
    rebuild(model, FilterKind::WithValue, filterValue);
    finishRefill(requester);
}

void NKForeignModels::finishRefill(const QString& requester)
{
    // A requester that cannot be found is skipped; its list has been refilled all the same.
    if (NKComponentBase* requesting = _form.component(requester))
        requesting->postFillForeignModel(_form.componentName());
}

void NKForeignModels::rebuild(QStandardItemModel* model, FilterKind kind,
                              const QVariant& filterValue)
{
    const QString recordFilter = recordFilterOf(model);
    const QString format = displayFormatOf(model);
    // When the label field is unknown, column 0 is used, and the key serves as its own label.
    const int labelAt = qMax(labelColumn(), 0);
    // The rows are replaced inside the same model object, so fields already attached to it need
    // not be given a new one.
    model->removeRows(0, model->rowCount());
    const int rows = _form._setModel ? _form._setModel->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        if (!keepsRow(recordFilter, kind, filterValue, row))
            continue;
        model->appendRow(listItem(format, setValue(row, 0), setValue(row, labelAt)));
    }
    sortUnlessByKey(model);
}

bool NKForeignModels::keepsRow(const QString& recordFilter, FilterKind kind,
                               const QVariant& value, int row)
{
    if (recordFilter == allRecords)
        return true;
    // The form's filter answers true for a row to leave out, hence the negation below.
    const bool leftOut = kind == FilterKind::Plain
        ? _form.processCustomRecordFilter(recordFilter, row)
        : _form.processCustomRecordFilter(recordFilter, value, row);
    return !leftOut;
}

QStandardItem* NKForeignModels::listItem(const QString& format, const QString& key,
                                         const QString& label) const
{
    auto* item = new QStandardItem(displayText(format, key, label));
    // The key is kept apart from the shown text; listItemOfKey later finds the item by this role,
    // whatever the format.
    item->setData(key, NKItemRoles::ValueRole);
    return item;
}

int NKForeignModels::labelColumn() const
{
    if (!_form._setModel)
        return -1;
    const QString labelField = _form._setModel->property("LabelField").toString();
    return _form._headerFieldsMap.value(labelField, -1);
}

// Needs a set model. In rebuild this holds because without one the row count is 0 and the loop
// does not run.
QString NKForeignModels::setValue(int row, int column) const
{
    const QStandardItem* item = _form._setModel->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

void NKForeignModels::fillAll(bool fillSetModelIfDetail, const QString& componentCaller)
{
    // While the form's own search panel is disabled the whole method is skipped, including the
    // steps after the lists.
    if (_form._searchPanel && !_form._searchPanel->isEnabled())
        return;
    if (!componentCaller.isEmpty()) {
        fill(componentCaller);
    } else {
        // keys() returns a copy, so the loop stays valid even if a requester's reaction to its
        // refill changes the map.
        for (const QString& requester : _form._foreignModels.keys())
            fill(requester);
    }

    const bool detail = _form.componentType() == NKComponentBase::Detail;
    if (detail)
        _form._awaitedLines.releaseGrid();
    // Done only when all lists were refilled, not when a single caller asked for its own.
    if (detail && componentCaller.isEmpty())
        _form._awaitedLines.linesTaken();
    if (detail && _form._detailView)
        _form._detailView->setEditTriggers(_form._savedEditTriggers);
    if (detail && !fillSetModelIfDetail)
        filterGridByMaster();
    // Called once the lists are rebuilt and the grid is released and filtered; the registered
    // forms are told after it.
    _form.fillModelPost();

    for (const QString& name : qAsConst(_form._registeredDataComponents)) {
        if (NKComponentBase* registered = _form.component(name))
            registered->setComponentDataArrivedPost();
    }
    NKMainWindowBase* host = _form.mainWindow();
    if (NKSearchPanel* panel = host ? host->searchPanel() : nullptr)
        panel->setEnabled(true);
}

// Picks the key of the nearest master. At depth 2 the main form's key stands second, as in {"",
// "15"}; deeper, the first entry is the key of the detail directly above. At lower depths the
// filter is set to an empty text, which removes an earlier key.
void NKForeignModels::filterGridByMaster()
{
    if (!_form._proxyModel)
        return;
    QString masterKey;
    if (_form._masterDepth == 2)
        masterKey = _form._masterKeys.value(1);
    else if (_form._masterDepth > 2)
        masterKey = _form._masterKeys.value(0);
    _form._proxyModel->setFilterFixedString(masterKey);
}

void NKForeignModels::appendRecord(const QList<QStandardItem*>& values)
{
    if (values.isEmpty() || !_form._setModel)
        return;
    // The record must already be the last row of the set model, because the filter is asked about
    // that row, while key and label come from values.
    const int row = _form._setModel->rowCount() - 1;
    const QString key = values.first()->data(NKItemRoles::ValueRole).toString();
    // value() gives null for a column beyond the list, and the label is then empty.
    const QStandardItem* labelItem = values.value(qMax(labelColumn(), 0));
    const QString label = labelItem ? labelItem->data(NKItemRoles::ValueRole).toString()
                                    : QString();
    for (QStandardItemModel* model : qAsConst(_form._foreignModels)) {
        if (!keepsRow(recordFilterOf(model), FilterKind::Plain, QVariant(), row))
            continue;
        model->appendRow(listItem(displayFormatOf(model), key, label));
        sortUnlessByKey(model);
    }
}

void NKForeignModels::editRecord(const QStringList& values)
{
    // The values must be in the column order of the set model, with the key first.
    const QString key = values.value(0);
    const int labelAt = labelColumn();
    const QString label = labelAt < 0 ? QString() : values.value(labelAt);
    for (QStandardItemModel* model : qAsConst(_form._foreignModels)) {
        // Lists that filtered the record out do not hold its key and are passed over. Only the
        // text changes; the item's key and place stay.
        if (QStandardItem* item = listItemOfKey(model, key))
            item->setText(displayText(displayFormatOf(model), key, label));
    }
}

void NKForeignModels::deleteRecord(const QString& key)
{
    for (QStandardItemModel* model : qAsConst(_form._foreignModels)) {
        if (QStandardItem* item = listItemOfKey(model, key))
            model->removeRow(item->row());
    }
}

void NKForeignModels::setForeignModels()
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return;
    const QString name = _form.componentName();
    // A form for which the host has a component window takes no lists here.
    if (host->hasComponentWindow(name))
        return;
    host->updateComponentActivity(name, 1);
    NKComponentBase* form = &_form;
    // Messages raised while the lists are handed out go to this form's log.
    NKFieldLists(name, [form](const QString& text, int messageType) {
        emit form->addLogEntry(text, messageType);
    }).give(_form._foreignComboFields, _form._foreignTextFields);
}

void NKForeignModels::showRecordInListsOf(const QString& listForm)
{
    QDataWidgetMapper* mapper = _form._widgetMapper;
    if (!mapper)
        return;
    const int row = mapper->currentIndex();
    if (row < 0) {
        // No record shown yet: every field takes the first record.
        mapper->toFirst();
        return;
    }
    for (DKForeignComboField* combo : qAsConst(_form._foreignComboFields)) {
        const int column = mapper->mappedSection(combo);
        // mappedSection is -1 for a combo that is not mapped to a column.
        if (combo->foreignComponentName() != listForm || column < 0)
            continue;
        // Loads this one combo through the mapper's delegate. Moving or reverting the mapper
        // instead would reload all mapped fields and lose what the user has typed but not saved.
        mapper->itemDelegate()->setEditorData(combo, mapper->model()->index(row, column, mapper->rootIndex()));
    }
}
