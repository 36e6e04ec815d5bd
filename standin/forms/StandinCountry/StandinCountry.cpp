/*
 * Describes the stnCountry table to the form framework as a Parameter form ordered by name, and
 * answers three named requests: its key column, its name column, and the name of the country with
 * a given key. That last answer is read from the records in the set model, so no query is sent for
 * it.
 */
#include "StandinCountry.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

StandinCountry::StandinCountry()
{
    _orderBy = QStringLiteral("fldName");
}

int StandinCountry::componentType()
{
    return Parameter;
}

QIcon StandinCountry::icon()
{
    return QIcon();
}

QString StandinCountry::title()
{
    return tr("Países");
}

QString StandinCountry::componentName()
{
    return QStringLiteral("FormStandinCountry");
}

QString StandinCountry::dbTable()
{
    return QStringLiteral("stnCountry");
}

void StandinCountry::uiSetup()
{
    setupUi(this);
}

QVariant StandinCountry::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyCountry");
    if (request == QLatin1String("FLDName"))
        return QStringLiteral("fldName");
    if (request == QLatin1String("CountryName"))
        return countryName(argument.toString());
    return QVariant();
}

// A name made of blanks alone counts as missing. The focus widget is set only on refusal.
bool StandinCountry::validateFormRecord(QWidget** focusWidget)
{
    if (!xrfName->text().trimmed().isEmpty())
        return true;
    *focusWidget = xrfName;
    return false;
}

// Scans the rows for the first whose column 0 holds the key in its value role, then takes the
// display text of the name column.
QString StandinCountry::countryName(const QString& key) const
{
    const QStandardItemModel* countries = componentSetModel();
    const int nameColumn = headerFieldsMap(QStringLiteral("fldName"));
    for (int row = 0; row < countries->rowCount(); ++row) {
        const QStandardItem* item = countries->item(row, 0);
        if (item && item->data(NKItemRoles::ValueRole).toString() == key) {
            const QStandardItem* name = countries->item(row, nameColumn);
            return name ? name->text() : QString();
        }
    }
    return QString();
}
