/*
 * Copies the object model's rows and row headers and the forms' current actions when constructed,
 * and puts them back in restore. The copied items belong to the snapshot until restore hands them
 * to the model; if that never happens, the destructor deletes them. The forms are held by weak
 * pointers, so one destroyed in between is skipped.
 */
#include "NKRecordSnapshot.h"

#include "NKComponentBase.h"

#include <QStandardItemModel>

NKRecordSnapshot::NKRecordSnapshot(NKComponentBase& form, const QList<NKComponentBase*>& details)
{
    _forms << &form;
    for (NKComponentBase* detail : details)
        _forms << detail;
    for (const QPointer<NKComponentBase>& each : qAsConst(_forms))
        _actions << each->componentCurrentAction();

    const QStandardItemModel* model = form.componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* item = model->item(row, column);
            items << (item ? item->clone() : new QStandardItem);
        }
        _rows.push_back(items);
        // A row without a header item is kept as null, so that _headers stays in step with _rows.
        const QStandardItem* header = model->verticalHeaderItem(row);
        _headers << (header ? header->clone() : nullptr);
    }
}

NKRecordSnapshot::~NKRecordSnapshot()
{
    for (const QList<QStandardItem*>& items : _rows)
        qDeleteAll(items);
    qDeleteAll(_headers);
}

// Good for one call: the copies go to the model, so a second call would leave the model empty.
void NKRecordSnapshot::restore()
{
    for (int i = 0; i < _forms.size(); ++i) {
        if (_forms.at(i))
            _forms.at(i)->setCurrentAction(_actions.at(i));
    }
    NKComponentBase* form = _forms.first();
    if (!form)
        return;
    QStandardItemModel* model = form->componentObjectModel();
    model->removeRows(0, model->rowCount());
    for (std::size_t row = 0; row < _rows.size(); ++row) {
        model->appendRow(_rows.at(row));
        if (QStandardItem* header = _headers.at(int(row)))
            model->setVerticalHeaderItem(int(row), header);
    }
    // The model owns them now.
    _rows.clear();
    _headers.clear();
    form->updateWidgetMapper();
}
