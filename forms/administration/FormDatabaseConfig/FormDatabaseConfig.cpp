/*
 * Turns the columns of one configuration record into answers for other forms. A form's component
 * type serves as an offset into two parallel groups of columns, policies and real-time flags. Both
 * requests read through configurationValue, which returns an invalid value instead of failing when
 * the record isn't there.
 */
#include "FormDatabaseConfig.h"

#include "DKForeignComboField.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QStandardItemModel>

namespace {

constexpr int ComponentTypeCount = 7;
constexpr int FirstPolicyColumn = 1;
// Derived, so that the flags start right after the policies: 1 + 7 = 8. Type 2, for example, has
// its policy in column 3 and its flag in column 10. Changing the count shifts the flags and must
// match the table.
constexpr int FirstRealtimeColumn = FirstPolicyColumn + ComponentTypeCount;

} // namespace

FormDatabaseConfig::FormDatabaseConfig()
{
    _orderBy = QStringLiteral("pkyDatabaseConfig");
}

int FormDatabaseConfig::componentType()
{
    return Config;
}

QIcon FormDatabaseConfig::icon()
{
    return QIcon();
}

QString FormDatabaseConfig::title()
{
    return tr("Configuración BD");
}

QString FormDatabaseConfig::componentName()
{
    return QStringLiteral("FormDatabaseConfig");
}

QString FormDatabaseConfig::dbTable()
{
    return QStringLiteral("dbaDatabaseConfig");
}

void FormDatabaseConfig::uiSetup()
{
    setupUi(this);
    if (NKMainWindowBase* host = mainWindow())
        host->updateComponentActivity(componentName(), 1);
}

void FormDatabaseConfig::createUIPost()
{
    // The policies' names ("Paquetes del cliente") are shown whole.
    for (DKForeignComboField* policy : findChildren<DKForeignComboField*>())
        policy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QVariant FormDatabaseConfig::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("dbParameters"))
        return databaseParameters();
    if (request == QLatin1String("isComponentRealTime"))
        return isComponentRealTime(argument.toString());
    return QVariant();
}

bool FormDatabaseConfig::validateFormRecord(QWidget**)
{
    return true;
}

QVariantMap FormDatabaseConfig::databaseParameters() const
{
    QVariantMap parameters;
    // Column 0 stands for the record as a whole: without it the map stays empty, so a caller can
    // tell a missing configuration from blank settings.
    if (!configurationValue(0).isValid())
        return parameters;
    for (int type = 0; type < ComponentTypeCount; ++type) {
        const QString kind = componentTypeName(type);
        parameters.insert(kind + QStringLiteral("TransmissionPolicy"),
                          configurationValue(FirstPolicyColumn + type).toString());
        parameters.insert(kind + QStringLiteral("Realtime"),
                          configurationValue(FirstRealtimeColumn + type).toString());
    }
    return parameters;
}

QVariant FormDatabaseConfig::isComponentRealTime(const QString& componentName)
{
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* form = host ? host->findComponent(componentName) : nullptr;
    // A missing host or form counts as not real-time, whereas a type outside 0 to 6 gives an
    // invalid value, because its offset would land in a wrong column or past the flags.
    if (!form)
        return false;
    const int type = form->componentType();
    if (type < 0 || type >= ComponentTypeCount)
        return QVariant();
    return configurationValue(FirstRealtimeColumn + type);
}

QVariant FormDatabaseConfig::configurationValue(int column) const
{
    const QStandardItemModel* records = componentSetModel();
    const QStandardItem* item = records ? records->item(0, column) : nullptr;
    return item ? item->data(NKItemRoles::ValueRole) : QVariant();
}
