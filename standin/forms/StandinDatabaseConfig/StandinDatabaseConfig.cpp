/*
 * Answers the framework's questions about data transmission from one record, row 0 of the set
 * model. Both requests depend on the same layout: column 0 is passed over, then come the policies
 * and then the real-time switches, each block indexed by component type.
 */
#include "StandinDatabaseConfig.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

namespace {

const QString policySuffix = QStringLiteral("TransmissionPolicy");
const QString realtimeSuffix = QStringLiteral("Realtime");
// Length of each block of columns and upper bound of the types accepted: switches start at column
// 1 + 7 = 8.
constexpr int kindCount = 7;

} // namespace

StandinDatabaseConfig::StandinDatabaseConfig()
{
    _orderBy = QStringLiteral("pkyDatabaseConfig");
}

int StandinDatabaseConfig::componentType()
{
    return Config;
}

QIcon StandinDatabaseConfig::icon()
{
    return QIcon();
}

QString StandinDatabaseConfig::title()
{
    return tr("Configuración de Base de Datos");
}

QString StandinDatabaseConfig::componentName()
{
    return QStringLiteral("FormDatabaseConfig");
}

QString StandinDatabaseConfig::dbTable()
{
    return QString();
}

void StandinDatabaseConfig::uiSetup()
{
}

QVariant StandinDatabaseConfig::processRequestExec(const QString& request,
                                                   const QVariant& argument)
{
    if (request == QLatin1String("dbParameters"))
        return databaseParameters();
    if (request == QLatin1String("isComponentRealTime"))
        return isComponentRealTime(argument.toString());
    return QVariant();
}

bool StandinDatabaseConfig::validateFormRecord(QWidget**)
{
    return true;
}

// Type 2, for instance, takes its policy from column 3 and its switch from column 1 + 7 + 2 = 10,
// under keys made of the type's name and a suffix.
QVariantMap StandinDatabaseConfig::databaseParameters() const
{
    QVariantMap parameters;
    for (int type = 0; type < kindCount; ++type) {
        const QString kind = componentTypeName(type);
        parameters.insert(kind + policySuffix, configurationValue(1 + type));
        parameters.insert(kind + realtimeSuffix, configurationValue(1 + kindCount + type));
    }
    return parameters;
}

// An unknown form gives 0, while a type outside 0 to 6 gives an invalid QVariant, as it has no
// column.
QVariant StandinDatabaseConfig::isComponentRealTime(const QString& componentName)
{
    NKComponentBase* form = component(componentName);
    if (!form)
        return 0;
    const int type = form->componentType();
    if (type < 0 || type >= kindCount)
        return QVariant();
    return configurationValue(1 + kindCount + type);
}

// A cell without an item reads as an empty string.
QString StandinDatabaseConfig::configurationValue(int column) const
{
    const QStandardItem* item = componentSetModel()->item(0, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}
