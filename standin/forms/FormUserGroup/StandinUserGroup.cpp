/*
 * Keeps the pairs of user and group, and checks a pair before it is saved. Validation first wants
 * both combos filled, then asks the server whether the pair is stored already. That answer arrives
 * through the custom answer handler, which leaves it in a flag that the waiting check reads.
 */
#include "StandinUserGroup.h"

#include "NKSaveValue.h"

namespace {

const QString memberQuery = QStringLiteral("SELMembership");

} // namespace

int StandinUserGroup::componentType()
{
    return Register;
}

QIcon StandinUserGroup::icon()
{
    return QIcon();
}

QString StandinUserGroup::title()
{
    return tr("Usuarios X Grupo");
}

QString StandinUserGroup::componentName()
{
    return QStringLiteral("FormUserGroup");
}

QString StandinUserGroup::dbTable()
{
    return QStringLiteral("accUserGroup");
}

void StandinUserGroup::uiSetup()
{
    setupUi(this);
}

QVariant StandinUserGroup::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDUser"))
        return QStringLiteral("codUser");
    if (request == QLatin1String("FLDGroup"))
        return QStringLiteral("codGroup");
    return QVariant();
}

bool StandinUserGroup::validateFormRecord(QWidget** focusWidget)
{
    // The user is looked at first, so when both are empty the focus goes to the user.
    DKForeignComboField* empty = xfcUser->currentValue().isEmpty()
        ? xfcUser
        : (xfcGroup->currentValue().isEmpty() ? xfcGroup : nullptr);
    if (empty) {
        *focusWidget = empty;
        return false;
    }
    if (!isMemberAlready())
        return true;
    *focusWidget = xfcUser;
    emit addLogEntry(tr("%1 ya pertenece al grupo %2: un usuario está una sola vez en cada grupo.")
                         .arg(xfcUser->currentText(), xfcGroup->currentText()),
                     WarningMessage);
    return false;
}

// Whether another membership of the chosen user in the chosen group is
// stored; also when the server cannot be asked, so that nothing doubtful
// is saved.
bool StandinUserGroup::isMemberAlready()
{
    const QString user = xfcUser->currentValue();
    const QString group = xfcGroup->currentValue();
    const QString own = xpkUserGroup->text().simplified();
    // Both keys are put straight into the query text, so nothing but whole numbers may get past
    // here.
    if (!NKSaveValue::isWholeNumber(user) || !NKSaveValue::isWholeNumber(group))
        return false;
    QString where = QStringLiteral("codUser = %1 AND codGroup = %2").arg(user, group);
    // A stored record must not find itself when it is saved again. Record 12 with user 7 and group
    // 3 asks for codUser = 7 AND codGroup = 3 AND pkyUserGroup <> 12.
    if (NKSaveValue::isWholeNumber(own))
        where += QStringLiteral(" AND pkyUserGroup <> %1").arg(own);
    // Set before asking: if no answer comes, the flag still says found and the save is refused.
    _memberFound = true;
    selectRecordsXML(memberQuery, QStringLiteral("pkyUserGroup"), dbTable(), where, QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _memberFound;
}

void StandinUserGroup::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // A status of 0 counts as found, as does any row; just a good answer without rows clears the
    // flag.
    if (requestName == memberQuery)
        _memberFound = status == 0 || !rows.isEmpty();
}
