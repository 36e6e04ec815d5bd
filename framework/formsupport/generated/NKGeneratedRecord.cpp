/*
 * Gathers a record's values by column name and hands them to the form in the order of its table.
 * The constructor lays out one empty text per column, set() fills them through column() or notes
 * the name as missing, and addTo() reports the missing names and starts the adding. textLiteral()
 * stands apart and needs no gathered record.
 */
#include "NKGeneratedRecord.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"

#include <QCoreApplication>
#include <QStandardItemModel>

NKGeneratedRecord::NKGeneratedRecord(NKComponentBase& form)
    : _form(form)
{
    // Without a model there are no values, so set() then notes each field as missing.
    const QStandardItemModel* model = form.componentObjectModel();
    for (int column = 0; model && column < model->columnCount(); ++column)
        _values << QString();
}

int NKGeneratedRecord::column(const QString& field) const
{
    const int found = _form.headerFieldsMap(field);
    // Column 0 also stands for an unknown field.
    if (found == 0) {
        const QStandardItemModel* model = _form.componentObjectModel();
        const bool isKey = model && model->headerData(0, Qt::Horizontal, NKItemRoles::FieldNameRole).toString() == field;
        return isKey ? 0 : -1;
    }
    // The list keeps the size it had at construction; a column beyond it counts as missing, so
    // set() never writes outside the list.
    return found < _values.size() ? found : -1;
}

void NKGeneratedRecord::set(const QString& field, const QString& value)
{
    const int at = column(field);
    if (at < 0) {
        _missing << field;
        return;
    }
    _values[at] = value;
}

void NKGeneratedRecord::addTo(const QList<int>& modifiers)
{
    // Missing columns do not hold the record back: it is added with the values that found their
    // place.
    if (!_missing.isEmpty())
        emit _form.addLogEntry(QCoreApplication::translate("NKGeneratedRecord",
                                                           "El formulario '%1' no tiene las columnas: %2")
                                   .arg(_form.title(), _missing.join(QStringLiteral(", "))),
                               NKComponentBase::FaultMessage);
    _form.addSetup(QVariant(_values), QVariant(_values), modifiers);
}

QString NKGeneratedRecord::textLiteral(const NKComponentBase& form, const QString& field, const QString& text)
{
    // A field the form does not have keeps the column's initial format, and the text is still
    // written.
    NKSaveColumn column;
    column.defaultText = QStringLiteral("''");
    if (const QStandardItemModel* record = form.componentSetModel()) {
        for (int index = 0; index < record->columnCount(); ++index) {
            const QStandardItem* header = record->horizontalHeaderItem(index);
            if (header && header->data(NKItemRoles::FieldNameRole).toString() == field)
                column.format = header->data(NKItemRoles::FormatRole).toInt();
        }
    }
    return NKSaveValue::cellValue(text, column);
}
