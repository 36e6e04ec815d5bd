/*
 * Describes the table of forms to other components, which ask for a column by a neutral request
 * name and get its name in the database. It has no widgets to set up, and its record check accepts
 * everything.
 */
#include "StandinComponent.h"

int StandinComponent::componentType()
{
    return Parameter;
}

QIcon StandinComponent::icon()
{
    return QIcon();
}

QString StandinComponent::title()
{
    return tr("Componentes");
}

QString StandinComponent::componentName()
{
    return QStringLiteral("FormComponent");
}

QString StandinComponent::dbTable()
{
    return QStringLiteral("accComponent");
}

void StandinComponent::uiSetup()
{
}

QVariant StandinComponent::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    static const QHash<QString, QString> columns = {
        {QStringLiteral("FLDKey"), QStringLiteral("pkyComponent")},
        {QStringLiteral("FLDModuleName"), QStringLiteral("fldModuleName")},
        {QStringLiteral("FLDType"), QStringLiteral("fldType")},
        {QStringLiteral("FLDName"), QStringLiteral("fldName")},
    };
    // "FLDType" yields "fldType"; an unknown request yields an invalid QVariant, which a caller
    // can tell from a column name.
    const auto column = columns.constFind(request);
    return column == columns.constEnd() ? QVariant() : QVariant(*column);
}

bool StandinComponent::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}
