/*
 * Handles messages from the current user to a group. While one is being added, the sender is
 * preset and the recipients form is asked for the logins of the chosen group; saving stamps the
 * time before the commit and appends a broadcast element with those logins after it. Browsing is
 * limited to messages the user sent or can receive through a group. Several requests return column
 * names, so that other forms can build SQL on this table without knowing them.
 */
#include "FormMessage.h"

#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QDateTime>
#include <QStandardItemModel>

namespace {

const QString recipientsForm = QStringLiteral("FormMessageUser");
const QString groupForm = QStringLiteral("FormGroup");
const QString userGroupForm = QStringLiteral("FormUserGroup");
const QString userForm = QStringLiteral("FormUser");

} // namespace

int FormMessage::componentType()
{
    return Transaction;
}

QIcon FormMessage::icon()
{
    return QIcon();
}

QString FormMessage::title()
{
    return tr("Mensaje");
}

QString FormMessage::componentName()
{
    return QStringLiteral("FormMessage");
}

QString FormMessage::dbTable()
{
    return QStringLiteral("comMessage");
}

void FormMessage::uiSetup()
{
    setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiFormMessage"));
}

QVariant FormMessage::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyMessage");
    if (request == QLatin1String("FLDSubject"))
        return QStringLiteral("fldSubject");
    if (request == QLatin1String("FLDDate"))
        return QStringLiteral("fldDate");
    if (request == QLatin1String("FLDTime"))
        return QStringLiteral("fldTime");
    if (request == QLatin1String("FLDFromUser"))
        return QStringLiteral("codFromUser");
    if (request == QLatin1String("SetGroupRead")) {
        setGroupRead();
        return QVariant();
    }
    // While initialisation is pending, the combo box is not consulted and the text is empty.
    if (request == QLatin1String("GroupText"))
        return _initPending ? QString() : xfcToGroup->currentText();
    return QVariant();
}

bool FormMessage::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// ---- Life cycle ------------------------------------------------------------------

void FormMessage::createUIPost()
{
    if (NKMainWindowBase* host = mainWindow())
        _userKey = host->userKey();
    connect(processAction(), &NKComponentProcessAction::rowAppended, this, &FormMessage::messageAdded);
}

void FormMessage::addSetupConf()
{
    // The sender goes into the record's cell as well as the combo box, whose list may still be
    // loading; postFillForeignModel selects the user again once it has arrived.
    setCell(FromUserColumn, _userKey);
    // The recipients of the group still chosen are taken again.
    if (xfcFromUser->currentValue() == _userKey)
        addUsers();
    // Must follow the test above: once the user is selected here, that test could no longer tell
    // whether the combo box already had the user.
    xfcFromUser->setCurrentValue(_userKey);
}

void FormMessage::editSetupConf()
{
}

// Refuses whatever the record holds. setGroupRead does not depend on this, as it calls editRecord
// directly.
bool FormMessage::editCondition()
{
    return false;
}

bool FormMessage::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    // Allowed only while the recipients form answers "AllNotRead" with true; if that form is
    // absent, the answer is no. Restoring has already been refused.
    NKComponentBase* recipients = component(recipientsForm);
    return recipients
        && recipients->processRequestExec(QStringLiteral("AllNotRead"), QVariant()).toBool();
}

void FormMessage::postFillForeignModel(const QString& foreignComponentName)
{
    // The lists are also filled while a stored message is shown; its sender and recipients must
    // not change then.
    if (_currentAction != Adding)
        return;
    if (foreignComponentName == userForm) {
        xfcFromUser->setCurrentValue(_userKey);
    } else if (foreignComponentName == groupForm) {
        // Lists can be filled more than once while adding. Without the disconnect each fill would
        // add a connection, and after three fills one choice of group would run addUsers three
        // times.
        disconnect(xfcToGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &FormMessage::addUsers);
        connect(xfcToGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FormMessage::addUsers);
        // Called directly because the group already selected changes no index after the connection
        // is made.
        addUsers();
    }
}

// Replaces the previous logins, so only the group chosen last is broadcast to.
// acceptFormPostCommit reads them when the message is saved.
void FormMessage::addUsers()
{
    _recipientLogins =
        askComponent(recipientsForm, QStringLiteral("AddUsers"), xfcToGroup->currentValue()).toStringList();
}

void FormMessage::messageAdded()
{
    emit customData(QVariant());
}

// ---- Save ------------------------------------------------------------------------

void FormMessage::acceptFormPreCommit()
{
    // The message carries the moment it was written on this client.
    const QDateTime now = QDateTime::currentDateTime();
    // Cells and widgets take their values from a single clock reading, so date and time belong
    // together even around midnight and the screen matches the record.
    setCell(DateColumn, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    setCell(TimeColumn, now.time().toString(QStringLiteral("hh:mm:ss")));
    xdfDate->setDate(now.date());
    xtfTime->setTime(now.time());
}

void FormMessage::acceptFormPostCommit()
{
    // Works on a copy, so the sender's login does not pile up in _recipientLogins. Recipients u1
    // and u2 with sender u3 give Logins="u1,u2,u3". Escaping keeps a quote or ampersand in a login
    // from breaking the attribute.
    QStringList logins = _recipientLogins;
    logins << xfcFromUser->currentText();
    transactionXml() += QStringLiteral("<BroadcastUsers Logins=\"%1\"></BroadcastUsers>")
                            .arg(logins.join(QLatin1Char(',')).toHtmlEscaped());
}

// Writes both roles, so the stored value and the displayed text agree; a column without a cell is
// skipped silently.
void FormMessage::setCell(int column, const QString& value)
{
    if (QStandardItem* cell = _objectModel->item(0, column)) {
        cell->setData(value, NKItemRoles::ValueRole);
        cell->setData(value, Qt::DisplayRole);
    }
}

// ---- Requests ----------------------------------------------------------------------

QString FormMessage::browseRecordsXML(const QString& tableName, quint64 packNumber, bool resolveKeys,
                                      bool sendToServer, const QString& whereCondition,
                                      bool forceRetrieveIfDetail, bool fillSetModelIfDetail,
                                      bool forceRetrieveIfNotDetail, bool retrieveAll,
                                      const QString& callerComponent)
{
    // The caller's condition is dropped and the visibility condition takes its place, so a browse
    // cannot be narrowed through that argument.
    Q_UNUSED(whereCondition)
    return NKComponentBase::browseRecordsXML(tableName, packNumber, resolveKeys, sendToServer,
                                             visibleMessages(), forceRetrieveIfDetail,
                                             fillSetModelIfDetail, forceRetrieveIfNotDetail,
                                             retrieveAll, callerComponent);
}

// Joins up to three alternatives with OR: sent by the user, addressed to the group named like the
// user's login, or to a group the user belongs to. If a group form is absent, its alternative is
// left out. The outer parentheses keep the ORs together when the condition is combined with others
// by AND.
QString FormMessage::visibleMessages() const
{
    NKMainWindowBase* host = mainWindow();
    const QString userKey = NKSqlLiteral::quoted(host ? host->userKey() : QString());
    QStringList alternatives{QStringLiteral("codFromUser = %1").arg(userKey)};
    if (NKComponentBase* groups = component(groupForm)) {
        // The group form supplies its own column names, so this query follows its table. The plain
        // = expects at most one group with that name.
        const QString key = groups->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
        const QString name = groups->processRequestExec(QStringLiteral("FLDName"), QVariant()).toString();
        alternatives << QStringLiteral("codToGroup = (SELECT %1 FROM %2 WHERE %3 = %4)")
                            .arg(key, groups->dbTable(), name,
                                 NKSqlLiteral::quoted(host ? host->userLogin() : QString()));
    }
    if (NKComponentBase* memberships = component(userGroupForm)) {
        const QString group =
            memberships->processRequestExec(QStringLiteral("FLDGroup"), QVariant()).toString();
        const QString user =
            memberships->processRequestExec(QStringLiteral("FLDUser"), QVariant()).toString();
        alternatives << QStringLiteral("codToGroup IN (SELECT %1 FROM %2 WHERE %3 = %4)")
                            .arg(group, memberships->dbTable(), user, userKey);
    }
    return QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

void FormMessage::setGroupRead()
{
    // A reader who may not write messages leaves the group's mark to the
    // server, which sets it when the last recipient reads the message.
    NKMainWindowBase* host = mainWindow();
    if (!host || !host->hasEditAccess(componentName()))
        return;
    const QStandardItem* key = _objectModel->item(0, KeyColumn);
    // The key enters the request as it stands: only a stored record's key does.
    if (!key || !NKSaveValue::isWholeNumber(key->text()))
        return;
    // Values and field names pair up by position: the key comes first to pick the record, then "1"
    // goes into fldRead.
    editRecord({{key->text(), QStringLiteral("1")}},
               {QStringLiteral("pkyMessage"), QStringLiteral("fldRead")}, QString(), true);
}
