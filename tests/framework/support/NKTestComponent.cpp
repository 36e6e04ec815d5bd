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
        model->setColumnCount(fieldNames.size());
        for (int column = 0; column < fieldNames.size(); ++column)
            model->setHeaderData(column, Qt::Horizontal, fieldNames.at(column),
                                 NKItemRoles::FieldNameRole);
    }
}

QVariant NKTestComponent::processRequestExec(const QString& request, const QVariant& argument)
{
    requestsAsked << request;
    return _handler ? _handler(request, argument) : QVariant();
}

void NKTestComponent::processCustomAnswerExec(const QString& requestName,
                                              const QStringList& rows, int status)
{
    customAnswers << QStringLiteral("%1:%2:%3").arg(requestName, rows.join(QLatin1Char(';')))
                         .arg(status);
}
