/*
 * Builds the statement that gives a stored check another state. The state keys are fixed here, but
 * the column names are asked of the register form on each call.
 */
#include "NKCheckStatus.h"

#include "NKComponentBase.h"
#include "NKSaveValue.h"

QString NKCheckStatus::checkForm()
{
    return QStringLiteral("FormCheck");
}

QString NKCheckStatus::registered()
{
    return QStringLiteral("1");
}

QString NKCheckStatus::deposited()
{
    return QStringLiteral("2");
}

QString NKCheckStatus::issued()
{
    return QStringLiteral("5");
}

QString NKCheckStatus::annulled()
{
    return QStringLiteral("6");
}

QString NKCheckStatus::update(NKComponentBase& checks, const QString& checkKey, const QString& status)
{
    const QString key = checkKey.trimmed();
    const QString keyColumn = checks.processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString statusColumn = checks.processRequestExec(QStringLiteral("FLDStatus"), QVariant()).toString();
    // Only the key is trimmed. The empty result can be dropped by the caller, as
    // NKCollectionRecords::wayAnnulment does.
    if (!NKSaveValue::isWholeNumber(key) || !NKSaveValue::isWholeNumber(status) || keyColumn.isEmpty()
        || statusColumn.isEmpty())
        return QString();
    return checks.editRecord({{key, status}}, {keyColumn, statusColumn}, QString(), false);
}
