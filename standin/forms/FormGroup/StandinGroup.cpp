/*
 * Serves the group records and answers whether a group is private and which private group bears a
 * login's name. Both answers come from a database request that is sent, waited for and collected
 * through `_found`, which the answer handler fills. A lookup therefore blocks its caller until the
 * wait ends.
 */
#include "StandinGroup.h"

#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

namespace {

// Marks the request when it is sent and identifies its answer, so both places must use the same
// name.
const QString groupQuery = QStringLiteral("SELGroup");

} // namespace

int StandinGroup::componentType()
{
    return Register;
}

QIcon StandinGroup::icon()
{
    return QIcon();
}

QString StandinGroup::title()
{
    return tr("Grupos");
}

QString StandinGroup::componentName()
{
    return QStringLiteral("FormGroup");
}

QString StandinGroup::dbTable()
{
    return QStringLiteral("accGroup");
}

void StandinGroup::uiSetup()
{
    setupUi(this);
}

QVariant StandinGroup::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyGroup");
    if (request == QLatin1String("FLDName"))
        return QStringLiteral("fldName");
    if (request == QLatin1String("IsPrivate"))
        return isPrivate(argument.toString());
    if (request == QLatin1String("GroupKey"))
        return privateGroupOf(argument.toString());
    return QVariant();
}

bool StandinGroup::validateFormRecord(QWidget** focusWidget)
{
    // A name of blanks alone counts as empty; the caller then receives the field to focus.
    if (!xrfName->text().trimmed().isEmpty())
        return true;
    *focusWidget = xrfName;
    return false;
}

bool StandinGroup::isPrivate(const QString& groupKey)
{
    // The key goes into the condition unquoted, so anything but a whole number is turned away
    // first.
    if (!NKSaveValue::isWholeNumber(groupKey))
        return false;
    return firstValue(QStringLiteral("fldPrivate"), QStringLiteral("pkyGroup = %1").arg(groupKey))
        == QLatin1String("1");
}

QString StandinGroup::privateGroupOf(const QString& login)
{
    if (login.isEmpty())
        return QString();
    // An empty result means that no private group of this name was found or that the request
    // failed.
    return firstValue(QStringLiteral("pkyGroup"),
                      QStringLiteral("fldName = %1 AND fldPrivate = 1").arg(NKSqlLiteral::quoted(login)));
}

QString StandinGroup::firstValue(const QString& field, const QString& condition)
{
    // Cleared first, because a failed or empty answer leaves `_found` untouched and the previous
    // lookup's value would be returned.
    _found.clear();
    selectRecordsXML(groupQuery, field, dbTable(), condition, QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _found;
}

void StandinGroup::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                           int status)
{
    // Only the first row counts, up to its first bar: "12|Ventas" gives "12". Status 0 is treated
    // as failure.
    if (requestName == groupQuery && status != 0 && !rows.isEmpty())
        _found = rows.first().section(QLatin1Char('|'), 0, 0);
}
