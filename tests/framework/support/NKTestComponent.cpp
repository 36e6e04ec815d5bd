/*
 * Gives framework tests a form they can configure and then question. Setters fix what the form
 * reports about itself, while overrides note in public lists what the framework asked of it.
 */
#include "NKTestComponent.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

NKTestComponent::NKTestComponent(const QString& name, int type, const QString& table,
                                 const QString& master)
    : _name(name)
    , _type(type)
    , _table(table)
    , _master(master)
{
}

void NKTestComponent::setColumns(const QStringList& fieldNames)
{
    for (QStandardItemModel* model : {componentObjectModel(), componentSetModel()}) {
        // The count comes first: setHeaderData refuses a column the model does not have yet.
        model->setColumnCount(fieldNames.size());
        for (int column = 0; column < fieldNames.size(); ++column)
            model->setHeaderData(column, Qt::Horizontal, fieldNames.at(column),
                                 NKItemRoles::FieldNameRole);
    }
}

void NKTestComponent::setGridDelegateColumns(const QList<int>& comboColumns,
                                             const QList<int>& textColumns)
{
    // Only the column numbers are registered; the delegates themselves are null.
    for (int column : comboColumns)
        _foreignComboDelegates.insert(column, nullptr);
    for (int column : textColumns)
        _foreignTextDelegates.insert(column, nullptr);
}

void NKTestComponent::editSetup(const QVariant& values, const QVariant&,
                                const QList<int>& modifiers)
{
    calls << QStringLiteral("editSetup");
    editedValues = values;
    editedModifiers = modifiers;
}

QVariant NKTestComponent::processRequestExec(const QString& request, const QVariant& argument)
{
    requestsAsked << request;
    // The request is noted even without a handler, and the answer is then an invalid QVariant.
    return _handler ? _handler(request, argument) : QVariant();
}

void NKTestComponent::processCustomAnswerExec(const QString& requestName,
                                              const QStringList& rows, int status)
{
    // Rows a and b for a request named list, with status 0, are noted as list:a;b:0.
    customAnswers << QStringLiteral("%1:%2:%3").arg(requestName, rows.join(QLatin1Char(';')))
                         .arg(status);
}
