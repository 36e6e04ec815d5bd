/*
 * Fetches a city's cost centre through the asking form in one blocking call. While ask waits, the
 * asker has to pass the answer to takeAnswer, which leaves it in _costCenter for ask to return.
 * The two methods work together through that field and the query's name.
 */
#include "NKCityCostCenter.h"

#include "NKComponentBase.h"
#include "NKSaveValue.h"

namespace {

const QString cityFormName = QStringLiteral("FormCity");

} // namespace

QString NKCityCostCenter::requestName()
{
    return QStringLiteral("SELCityCostCenter");
}

NKCityCostCenter::NKCityCostCenter(NKComponentBase& asker)
    : _asker(asker)
{
}

QString NKCityCostCenter::ask(const QString& cityKey)
{
    // The key enters the query's text: only a whole number may.
    if (!NKSaveValue::isWholeNumber(cityKey))
        return QString();
    NKComponentBase* city = _asker.requiredComponent(cityFormName);
    if (!city)
        return QString();
    const QString keyColumn = city->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString costCenterColumn =
        city->processRequestExec(QStringLiteral("FLDCostCenter"), QVariant()).toString();
    // Emptied first, so that a wait that succeeds without takeAnswer storing anything cannot
    // return the previous city's value.
    _costCenter.clear();
    _asker.selectRecordsXML(requestName(), costCenterColumn, city->dbTable(),
                            QStringLiteral("%1 = %2").arg(keyColumn, cityKey), QString(), QString(),
                            true);
    if (!_asker.waitForCustomRequest(_asker.customRequestNumber()))
        return QString();
    return _costCenter;
}

bool NKCityCostCenter::takeAnswer(const QString& name, const QStringList& rows, int status)
{
    if (name != requestName())
        return false;
    // A nonzero status counts as success; value(0) gives an empty text when no row came.
    _costCenter = status != 0 ? rows.value(0) : QString();
    return true;
}
