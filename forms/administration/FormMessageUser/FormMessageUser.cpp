/*
 * Keeps the recipient rows of a message and answers the requests that other forms send by name
 * through processRequestExec. Each query goes out under a request name and its sender waits;
 * meanwhile the answer reaches processCustomAnswerExec, which stores the rows in the member that
 * the waiting method then returns. When a message is opened, fillModelPost has the logged-in
 * user's own row marked read on the server, and readMarkAccepted changes the row only once the
 * server confirms it. When every row is read, the message form is asked to mark the message read
 * by the group.
 */
#include "FormMessageUser.h"

#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QStandardItemModel>

namespace {

// Component names under which the other forms are looked up. Those forms supply the names of their
// own tables and columns for the queries built here.
const QString messageForm = QStringLiteral("FormMessage");
const QString userForm = QStringLiteral("FormUser");
const QString groupForm = QStringLiteral("FormGroup");
const QString userGroupForm = QStringLiteral("FormUserGroup");

// Request names: each is sent with its query and comes back with the answer, where
// processCustomAnswerExec compares it to choose the member that takes the rows.
const QString messagesQuery = QStringLiteral("SELMessages");
const QString groupUsersQuery = QStringLiteral("SELGroupUsers");
const QString groupUserKeysQuery = QStringLiteral("SELGroupUsersString");

// The read flag is kept and compared as text, both in the model's cells and in the values the
// server sends back.
const QString unread = QStringLiteral("0");
const QString read = QStringLiteral("1");

// Gives a form's answer to a named request as text, for example the name of its key column for
// FLDKey. The pointer is not checked here, so the caller must have done it.
QString ask(NKComponentBase* form, const char* request)
{
    return form->processRequestExec(QString::fromLatin1(request), QVariant()).toString();
}

} // namespace

int FormMessageUser::componentType()
{
    return Detail;
}

QIcon FormMessageUser::icon()
{
    return QIcon();
}

QString FormMessageUser::title()
{
    return tr("Usuarios Destinatarios");
}

QString FormMessageUser::componentName()
{
    return QStringLiteral("FormMessageUser");
}

QString FormMessageUser::masterComponent() const
{
    return messageForm;
}

QString FormMessageUser::dbTable()
{
    return QStringLiteral("comMessageUser");
}

void FormMessageUser::uiSetup()
{
    setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiFormMessageUser"));
}

// AddUsers takes the group's key as text, while UsersString takes a list with the key first and
// the group's text second. An unknown request gives an invalid QVariant.
QVariant FormMessageUser::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("GetUnreadMessages"))
        return unreadMessages();
    if (request == QLatin1String("AllNotRead"))
        return allNotRead();
    if (request == QLatin1String("AddUsers"))
        return addUsers(argument.toString());
    if (request == QLatin1String("UsersString"))
        return usersString(argument);
    return QVariant();
}

bool FormMessageUser::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormMessageUser::addSetupConf()
{
}

void FormMessageUser::editSetupConf()
{
}

void FormMessageUser::createUIPost()
{
    // The server's answer to the edit that sendReadMark requests arrives through this signal, and
    // only then do the rows change.
    connect(processAction(), &NKComponentProcessAction::editRecordRequested, this,
            [this](const QStringList& values) { readMarkAccepted(values); });
    xdvMessageUser->setColumnWidth(UserColumn, 90);
    xdvMessageUser->setColumnWidth(ReadColumn, 50);
}

void FormMessageUser::acceptFormPreCommit()
{
}

// ---- Unread messages ---------------------------------------------------------------

QVariantMap FormMessageUser::unreadMessages()
{
    NKComponentBase* messages = component(messageForm);
    NKComponentBase* users = component(userForm);
    NKMainWindowBase* host = mainWindow();
    // The query needs names from both forms and the user's key from the main window; if one of
    // them is missing the result is an empty map.
    if (!messages || !users || !host)
        return QVariantMap();
    const QString messageTable = messages->dbTable();
    const QString messageKey = ask(messages, "FLDKey");
    const QString userKey = ask(users, "FLDKey");
    // The order matters: keepMessages takes the first value as the map's key and leaves the others
    // in this order, so a caller finds message key, sender's login, subject, date and time at
    // positions 0 to 4.
    const QString fields = QStringList{QStringLiteral("pkyMessageUser"), messageKey, ask(users, "FLDLogin"),
                                       ask(messages, "FLDSubject"), ask(messages, "FLDDate"),
                                       ask(messages, "FLDTime")}
                               .join(QLatin1Char(','));
    const QString tables = QStringList{dbTable(), messageTable, users->dbTable()}.join(QLatin1Char(','));
    // Selects the user's unread recipient rows, each joined to its enabled message. The last
    // comparison joins the user table to the sender, not to the recipient, which is why the login
    // selected above is the sender's. All the values go into one arg call, so a percent sign
    // inside one of them is not taken for a place marker.
    const QString condition =
        QStringLiteral("codUser = %1 AND comMessageUser.fldRead = 0 AND codMessage = %2 AND %3.sysEnabled = 1 "
                       "AND %4 = %5")
            .arg(NKSqlLiteral::quoted(host->userKey()), messageKey, messageTable,
                 ask(messages, "FLDFromUser"), userKey);
    selectRecordsXML(messagesQuery, fields, tables, condition, QString(), QString(), true);
    // The answer is handled by processCustomAnswerExec during this wait, so the member returned
    // next already holds its rows.
    waitForCustomRequest(customRequestNumber());
    return _unreadMessages;
}

void FormMessageUser::keepMessages(const QStringList& rows)
{
    // Each successful answer replaces the whole map, so messages read since the last query do not
    // linger in it.
    _unreadMessages.clear();
    for (const QString& row : rows) {
        // A row "15|4|ana|Hola|2020-01-02|10:30" becomes key "15" with the five values after it.
        // Splitting even an empty row gives one empty string, so takeFirst always has something to
        // take.
        QStringList values = row.split(QLatin1Char('|'));
        const QString key = values.takeFirst();
        _unreadMessages.insert(key, values);
    }
}

// True when no row carries a read flag that is set, which includes a message without rows. The
// text "0" converts to false and "1" to true; a row without a flag cell is passed over.
bool FormMessageUser::allNotRead() const
{
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* flag = _objectModel->item(row, ReadColumn);
        if (flag && flag->data(NKItemRoles::ValueRole).toBool())
            return false;
    }
    return true;
}

// ---- Members of a group ---------------------------------------------------------------

QStringList FormMessageUser::addUsers(const QString& groupKey)
{
    // The members of the group asked for a moment ago are on their way:
    // they are waited for, not asked again.
    if (_groupUsersAsked > 0 && groupKey == _groupAsked) {
        waitForCustomRequest(_groupUsersAsked);
        return _groupLogins;
    }
    // The old rows go before the query is sent, so the form does not show another group's members
    // while it waits or after a failure.
    _objectModel->removeRows(0, _objectModel->rowCount());
    // A failed query leaves no logins of an earlier group behind.
    _groupLogins.clear();
    // The group and the query's number together let a repeated call for the same group join the
    // wait above. The number stays 0 until a query has really been sent.
    _groupAsked = groupKey;
    _groupUsersAsked = 0;
    if (groupKey.isEmpty())
        return _groupLogins;
    NKComponentBase* messages = component(messageForm);
    // The group's text is passed as a function because only a private group needs it; for other
    // groups the message form is not asked. The number is written straight into the member, since
    // processCustomAnswerExec compares it while the wait below is still running.
    const bool asked = selectGroupUsers(groupUsersQuery, groupKey, [messages] {
        return messages ? ask(messages, "GroupText") : QString();
    }, &_groupUsersAsked);
    if (asked)
        waitForCustomRequest(_groupUsersAsked);
    // Nothing is awaited any more: a later call for this same group sends a new query instead of
    // waiting for a number already answered.
    _groupUsersAsked = 0;
    return _groupLogins;
}

// Gives the keys of a group's members, unlike addUsers, which gives their logins and also fills
// the recipient rows. This method leaves the rows untouched, so it can be asked while a message is
// shown.
QStringList FormMessageUser::usersString(const QVariant& group)
{
    // The list holds the group's key, then its text. A missing element reads as an empty string,
    // because value() accepts a position past the end.
    const QVariantList values = group.toList();
    const QString groupText = values.value(1).toString();
    // A failed query sends the planner's task to nobody rather than to the
    // members of an earlier group.
    _groupUserKeys.clear();
    int request = 0;
    if (selectGroupUsers(groupUserKeysQuery, values.value(0).toString(), [groupText] { return groupText; },
                         &request))
        waitForCustomRequest(request);
    return _groupUserKeys;
}

// Sends one of two queries, depending on whether the group is private, and does not wait for the
// answer. Both select the user's key first and the login second, so the code that reads the rows
// need not know which one was sent.
bool FormMessageUser::selectGroupUsers(const QString& requestName, const QString& groupKey,
                                       const std::function<QString()>& groupText, int* requestNumber)
{
    NKComponentBase* users = component(userForm);
    NKComponentBase* groups = component(groupForm);
    NKComponentBase* memberships = component(userGroupForm);
    if (!users || !groups || !memberships) {
        // The caller gets false and must not wait, since no query was sent and requestNumber was
        // not written.
        emit addLogEntry(tr("No se encontraron los componentes de usuarios y grupos: el grupo queda "
                            "sin destinatarios"),
                         FaultMessage);
        return false;
    }
    const QString userKey = ask(users, "FLDKey");
    const QString login = ask(users, "FLDLogin");
    if (groups->processRequestExec(QStringLiteral("IsPrivate"), groupKey).toBool()) {
        // A private group is resolved through the user table alone: for a group whose text is
        // "ana" the condition compares the login column with the quoted "ana".
        selectRecordsXML(requestName, QStringLiteral("%1,%2").arg(userKey, login), users->dbTable(),
                         QStringLiteral("%1 = %2").arg(login, NKSqlLiteral::quoted(groupText())),
                         QString(), QString(), true);
    } else {
        // Other groups go through the membership table: its rows for this group are joined to the
        // users so that each member's login comes along with the key.
        const QString member = ask(memberships, "FLDUser");
        selectRecordsXML(requestName, QStringLiteral("%1,%2").arg(member, login),
                         QStringLiteral("%1,%2").arg(users->dbTable(), memberships->dbTable()),
                         QStringLiteral("%1 = %2 AND %3 = %4")
                             .arg(ask(memberships, "FLDGroup"), NKSqlLiteral::quoted(groupKey), member,
                                  userKey),
                         QString(), QString(), true);
    }
    *requestNumber = customRequestNumber();
    return true;
}

// Rebuilds the recipient rows and the logins from one answer. Rows are prepended while logins are
// appended, so "7|ana" and "9|luis" give the rows luis, ana but the logins ana, luis.
void FormMessageUser::keepGroupUsers(const QStringList& rows)
{
    _objectModel->removeRows(0, _objectModel->rowCount());
    _groupLogins.clear();
    const QBrush transparent(QColor(255, 255, 255, 0));
    for (const QString& row : rows) {
        const QString key = row.section(QLatin1Char('|'), 0, 0);
        const QString login = row.section(QLatin1Char('|'), 1, 1);
        prependRow();
        if (QStandardItem* user = _objectModel->item(0, UserColumn)) {
            // The cell keeps the user's key as its value and shows the login; fillModelPost later
            // finds the user's own row by that value, not by the text shown.
            user->setData(key, NKItemRoles::ValueRole);
            user->setData(login, Qt::DisplayRole);
            user->setBackground(transparent);
            user->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        }
        // A new recipient starts unread, in the stored value as well as in the text shown.
        if (QStandardItem* flag = _objectModel->item(0, ReadColumn)) {
            flag->setData(unread, NKItemRoles::ValueRole);
            flag->setData(unread, Qt::DisplayRole);
        }
        _groupLogins << login;
    }
}

void FormMessageUser::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                              int status)
{
    // A status of 0 means that the query failed. The error is then logged and no rows are stored,
    // so the member keeps what its sender left in it.
    if (requestName == messagesQuery) {
        if (status == 0)
            emit addLogEntry(tr("Error en query de mensajes"), FaultMessage);
        else
            keepMessages(rows);
    } else if (requestName == groupUsersQuery) {
        // The members of a group chosen before the last one are too late.
        if (customAnswerNumber() != _groupUsersAsked)
            return;
        if (status == 0)
            emit addLogEntry(tr("Error en query de grupos de usuarios"), FaultMessage);
        else
            keepGroupUsers(rows);
    } else if (requestName == groupUserKeysQuery) {
        if (status == 0) {
            emit addLogEntry(tr("Error en query de grupos de usuarios (String)"), FaultMessage);
        } else {
            _groupUserKeys.clear();
            for (const QString& row : rows)
                _groupUserKeys << row.section(QLatin1Char('|'), 0, 0);
        }
    }
}

// ---- Reading a message -------------------------------------------------------------------

void FormMessageUser::fillModelPost()
{
    NKMainWindowBase* host = mainWindow();
    // These keys belong to the rows shown before. Once they are dropped, a late answer for such a
    // row no longer announces a first reading.
    _unreadShown.clear();
    bool ownRow = false;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* user = _objectModel->item(row, UserColumn);
        if (host && user && user->data(NKItemRoles::ValueRole).toString() == host->userKey()) {
            ownRow = true;
            sendReadMark(row);
        }
    }
    // A reader's own mark is read when the server has taken it.
    if (!ownRow)
        setGroupReadWhenAllRead();
}

void FormMessageUser::sendReadMark(int row)
{
    // A missing key cell gives an empty key, which the whole-number check below rejects.
    const QString key = _objectModel->item(row, KeyColumn) ? _objectModel->item(row, KeyColumn)->text()
                                                          : QString();
    const QStandardItem* flag = _objectModel->item(row, ReadColumn);
    // The key enters the request as it stands: only a stored record's key does.
    if (!flag || !NKSaveValue::isWholeNumber(key))
        return;
    // Only a row shown unread is remembered. The mark is sent for a row already read too, but its
    // answer then announces nothing.
    if (flag->data(NKItemRoles::ValueRole).toString() == unread)
        _unreadShown << key;
    editRecord({{key, read}}, {QStringLiteral("pkyMessageUser"), QStringLiteral("fldRead")}, QString(),
               true);
}

// The server answered a read mark with the row as it now stands (its key
// and its mark): a message read for the first time leaves the unread ones.
void FormMessageUser::readMarkAccepted(const QStringList& values)
{
    // value() gives an empty key for an empty answer, and the size check below covers a short one,
    // so at() is not reached out of range.
    const QString key = values.value(0);
    if (values.size() < 2 || values.at(1) != read)
        return;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* keyCell = _objectModel->item(row, KeyColumn);
        QStandardItem* flag = _objectModel->item(row, ReadColumn);
        // If another message has been opened meanwhile, no row has this key and the loop changes
        // nothing.
        if (!keyCell || !flag || keyCell->text() != key)
            continue;
        flag->setData(read, NKItemRoles::ValueRole);
        flag->setData(read, Qt::DisplayRole);
    }
    // removeAll finds the key only the first time it is confirmed, so a repeated answer does not
    // emit the signal again.
    if (_unreadShown.removeAll(key) > 0)
        emit customData(key);
    setGroupReadWhenAllRead();
}

// Stops at the first row that is not marked read. A missing flag cell counts as unread here,
// whereas allNotRead passes over it.
void FormMessageUser::setGroupReadWhenAllRead()
{
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* flag = _objectModel->item(row, ReadColumn);
        if (!flag || flag->data(NKItemRoles::ValueRole).toString() != read)
            return;
    }
    if (NKComponentBase* messages = component(messageForm))
        messages->processRequestExec(QStringLiteral("SetGroupRead"), QVariant());
}
