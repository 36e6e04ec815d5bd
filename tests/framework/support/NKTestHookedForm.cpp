/*
 * Extends the test form with columns that carry full metadata, record filters with fixed names and
 * hooks that a test can set around the commit. defineColumns comes first, because it clears both
 * models; appendObjectRow then adds rows to the object model. Several overrides record what the
 * framework asked of the form or hand the form to the test's function.
 */
#include "NKTestHookedForm.h"

#include "DKForeignTextField.h"
#include "NKItemRoles.h"

#include <QStandardItemModel>

NKTestHookedForm::NKTestHookedForm(const QString& name, int type, const QString& table,
                                   const QString& master)
    : NKTestComponent(name, type, table, master)
{
}

void NKTestHookedForm::defineColumns(const QList<NKTestColumn>& columns)
{
    for (QStandardItemModel* model : {componentObjectModel(), componentSetModel()}) {
        model->clear();
        for (int index = 0; index < columns.size(); ++index) {
            const NKTestColumn& column = columns.at(index);
            // Each model gets header items of its own, since a QStandardItemModel owns the items
            // it is given.
            auto* header = new QStandardItem(column.alias);
            header->setData(column.fieldName, NKItemRoles::FieldNameRole);
            header->setData(column.nullText, NKItemRoles::NullRole);
            header->setData(column.type, NKItemRoles::TypeRole);
            header->setData(column.modifier, NKItemRoles::TypeModifierRole);
            header->setData(column.defaultText, NKItemRoles::DefaultRole);
            header->setData(column.regExp, NKItemRoles::RegExpRole);
            header->setData(column.format, NKItemRoles::FormatRole);
            model->setHorizontalHeaderItem(index, header);
        }
    }
    _headerFieldsMap.clear();
    for (int index = 0; index < columns.size(); ++index)
        _headerFieldsMap.insert(columns.at(index).fieldName, index);
    // Marked last, once the headers and the map from field name to column index agree.
    markDefined();
}

QList<QStandardItem*> NKTestHookedForm::valueItems(const QStringList& values)
{
    QList<QStandardItem*> items;
    for (const QString& value : values) {
        auto* item = new QStandardItem(value);
        // The value is stored under ValueRole as well, the role from which the record filters read
        // a key.
        item->setData(value, NKItemRoles::ValueRole);
        items << item;
    }
    return items;
}

void NKTestHookedForm::defineColumns(const QStringList& fieldNames)
{
    QList<NKTestColumn> columns;
    for (const QString& fieldName : fieldNames) {
        NKTestColumn column;
        column.fieldName = fieldName;
        columns << column;
    }
    defineColumns(columns);
}

void NKTestHookedForm::appendObjectRow(const QStringList& values, const QString& state,
                                       const QList<int>& modifiers)
{
    const QList<QStandardItem*> items = valueItems(values);
    // The row's state sits on its first item, so values must hold at least one entry.
    items.first()->setData(state, NKItemRoles::RowStateRole);
    QStandardItemModel* model = componentObjectModel();
    model->appendRow(items);
    auto* header = new QStandardItem;
    // Modifiers go to consecutive roles: for 4 and 6, the text 4 is stored at VerticalModifierRole
    // and 6 at the role after it.
    for (int index = 0; index < modifiers.size(); ++index)
        header->setData(QString::number(modifiers.at(index)),
                        NKItemRoles::VerticalModifierRole + index);
    model->setVerticalHeaderItem(model->rowCount() - 1, header);
}

QString NKTestHookedForm::lastSearchField() const
{
    return _currentSearchField ? _currentSearchField->objectName() : QString();
}

void NKTestHookedForm::postFillForeignModel(const QString& foreignComponentName)
{
    refilledFrom << foreignComponentName;
    NKTestComponent::postFillForeignModel(foreignComponentName);
}

bool NKTestHookedForm::processCustomRecordFilter(const QString& filter, int row)
{
    if (filter != QLatin1String("Odd"))
        return false;
    // The key is in column 0 of the set model; a row without an item there gives false.
    const QStandardItem* key = componentSetModel()->item(row, 0);
    return key && filteredOutKeys.contains(key->data(NKItemRoles::ValueRole).toString());
}

bool NKTestHookedForm::processCustomRecordFilter(const QString& filter, const QVariant& value,
                                                 int row)
{
    // With the filter Not and the value 5, the row whose key is 5 answers true and a row with key
    // 6 false.
    const QStandardItem* key = componentSetModel()->item(row, 0);
    return filter == QLatin1String("Not") && key
        && key->data(NKItemRoles::ValueRole).toString() == value.toString();
}

void NKTestHookedForm::preShowSearchPanel(DKForeignTextField* field)
{
    searchPanelsShown << field->objectName();
}

void NKTestHookedForm::acceptFormPreCommit()
{
    // A hook left unset is skipped; a set one receives the form itself, as in the two methods
    // below.
    if (preCommit)
        preCommit(*this);
}

void NKTestHookedForm::acceptFormPostCommit()
{
    if (postCommit)
        postCommit(*this);
}

void NKTestHookedForm::acceptFormClosingCommit()
{
    if (closingCommit)
        closingCommit(*this);
}
