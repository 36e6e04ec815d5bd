/*
 * Answers a connection's two opening messages, in order: negotiate accepts a company and lists the
 * enabled users, then authenticate, which refuses a session that has not negotiated, checks the
 * user and builds the login answer. Both ask the throttle before looking at a password, and report
 * a wrong one to the session and to the throttle before refusing. The session carries the company
 * and the user from one step to the next. After a good login the answer gathers the default
 * records, the outcome of a password change, the configured extras and the access list.
 */
#include "NKLoginService.h"

#include "NKAccessControl.h"
#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKServerSession.h"
#include "NKSqlFunctions.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Besides naming the reply, this value is what refusal compares with to decide whether the server
// version goes into the answer.
const QString NegotiateRoot = QStringLiteral("NegotiateConnection");
const QString AuthenticateRoot = QStringLiteral("Authenticate");

// The user's default records, in the order of the answer's elements.
const QStringList& defaultElements()
{
    // Paired by index with the columns 3 to 7 that findUser selects: a change of order here needs
    // the same change in that query.
    static const QStringList elements = {QStringLiteral("UserWarehouse"), QStringLiteral("UserSalesPlace"),
                                         QStringLiteral("UserPriceList"), QStringLiteral("UserSeller"),
                                         QStringLiteral("UserPettyCash")};
    return elements;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("NKLoginService", text);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The settings are read once, here; a later change to them does not reach the hash iterations or
// the throttle. The database is kept as a plain pointer and must outlive the service.
NKLoginService::NKLoginService(NKServerDatabase* database, const NKServerSettings& settings)
    : m_database(database)
    , m_hashIterations(settings.hashIterations)
    , m_throttle(settings.loginFailuresBeforeDelay, settings.loginDelayMs, settings.maxLoginDelayMs)
{
}

// A try made too early counts against the session but is not passed to the throttle's failed(), so
// it does not lengthen the wait it ran into.
QByteArray NKLoginService::throttled(NKServerSession* session, const QString& root, const QStringList& keys)
{
    const qint64 wait = m_throttle.waitMs(keys);
    if (wait <= 0)
        return QByteArray();
    session->countLoginFailure();
    qCInfo(lcServer) << "refused a try that must wait" << wait << "ms more:" << keys.join(QLatin1String(", "));
    // Rounds up, so that the user is never told a time that is too short: 1 ms gives 1 second,
    // 1000 ms still 1, and 1001 ms gives 2.
    const int seconds = int((wait + 999) / 1000);
    return refusal(root, QCoreApplication::translate("NKLoginService",
                                                     "Hubo demasiados intentos fallidos; vuelva a intentarlo en %n "
                                                     "segundo(s)",
                                                     nullptr, seconds));
}

QString NKLoginService::serverVersion()
{
    return QStringLiteral("2.1.0");
}

// Every refusal has Status 0 and a message for the user; the one for a negotiation also tells the
// server version, as the accepted answer does.
QByteArray NKLoginService::refusal(const QString& root, const QString& message) const
{
    NKReplyWriter reply(root);
    reply.add(QStringLiteral("Status"), QStringLiteral("0"));
    if (root == NegotiateRoot)
        reply.add(QStringLiteral("ServerVersion"), serverVersion());
    reply.add(QStringLiteral("Message"), message);
    return reply.finish();
}

// Binds the name as a parameter and compares the password with the stored hash. A query that
// cannot be prepared or run ends like an unknown company: refused, with the error text dropped.
bool NKLoginService::verifyCompany(const QString& company, const QString& password)
{
    QString error;
    QSqlQuery* query = m_database->cachedQuery(
        QStringLiteral("SELECT fldPasswordHash FROM sysCompany WHERE fldName = ?"), &error);
    QString hash;
    if (query) {
        query->bindValue(0, company);
        if (query->exec() && query->next())
            hash = query->value(0).toString();
        // The cached statement is kept for the next call, so its result is released here, whether
        // or not a row came.
        query->finish();
    }
    // No row, a failed query or an empty stored hash all come here, and the time of a verification
    // is spent before refusing.
    if (hash.isEmpty()) {
        NKPasswordHasher::spendVerificationTime();
        return false;
    }
    return NKPasswordHasher::verify(password, hash);
}

// A correct company password does not clear the failures of the address: only a successful
// authenticate calls the throttle's succeeded().
QByteArray NKLoginService::negotiate(NKServerSession* session, const NKXmlElement& request)
{
    const QString company = request.childText(QStringLiteral("Company"));
    // Done before any check, so that a refused negotiation does not leave the session in the state
    // of an earlier one.
    session->reset();
    const QStringList keys{NKLoginThrottle::addressKey(session->peerAddress())};
    const QByteArray wait = throttled(session, NegotiateRoot, keys);
    if (!wait.isEmpty())
        return wait;
    if (!verifyCompany(company, request.childText(QStringLiteral("CompanyPassword")))) {
        session->countLoginFailure();
        m_throttle.failed(keys);
        qCInfo(lcServer) << "refused a negotiation for the company" << company;
        return refusal(NegotiateRoot, tr("La empresa o su contraseña no son correctas"));
    }
    bool ok = false;
    const int level = request.childText(QStringLiteral("CompressionFactor")).trimmed().toInt(&ok);
    // A missing or unreadable compression factor is passed on as -1: " 6 " gives 6, while "" or
    // "high" gives -1.
    session->negotiate(company, ok ? level : -1);

    NKReplyWriter reply(NegotiateRoot);
    reply.add(QStringLiteral("Status"), QStringLiteral("1"));
    reply.add(QStringLiteral("ServerVersion"), serverVersion());
    reply.add(QStringLiteral("Message"), tr("Conectado a la empresa '%1'").arg(company));
    reply.startElement(QStringLiteral("UserList"));
    QString error;
    QSqlQuery* users = m_database->cachedQuery(
        QStringLiteral("SELECT pkyUser, fldLogin FROM main.accUser WHERE sysEnabled <> 0 ORDER BY fldLogin"), &error);
    // When the list cannot be read the negotiation still succeeds, with an empty UserList element.
    if (users && users->exec()) {
        while (users->next()) {
            reply.startElement(QStringLiteral("User"));
            reply.add(QStringLiteral("Key"), users->value(0).toString());
            reply.add(QStringLiteral("Login"), users->value(1).toString());
            reply.endElement();
        }
        users->finish();
    }
    reply.endElement();
    return reply.finish();
}

// Fills `user` only when it returns true. The inner join makes a user without a sysCredential row
// unknown, just like a disabled one.
bool NKLoginService::findUser(const QString& login, User* user)
{
    QString error;
    QSqlQuery* query = m_database->cachedQuery(
        QStringLiteral("SELECT U.pkyUser, U.codType, U.fldLogin, U.codWarehouse, U.codSalesPlace, U.codPriceList, "
                       "U.codSeller, U.codPettyCash, C.fldPasswordHash FROM main.accUser AS U "
                       "JOIN sysCredential AS C ON C.codUser = U.pkyUser WHERE U.fldLogin = ? AND U.sysEnabled <> 0"),
        &error);
    if (!query)
        return false;
    query->bindValue(0, login);
    const bool found = query->exec() && query->next();
    if (found) {
        user->key = query->value(0).toLongLong();
        user->type = query->value(1).toInt();
        user->login = query->value(2).toString();
        // Columns 3 to 7 are the default records, in the order of defaultElements(). A null or
        // empty one becomes "0", so the list has five entries and the positions hold.
        for (int i = 3; i < 8; ++i) {
            const QString value = query->value(i).toString();
            user->defaults.append(value.isEmpty() ? QStringLiteral("0") : value);
        }
        user->passwordHash = query->value(8).toString();
    }
    query->finish();
    return found;
}

// The order matters: negotiated session, throttle, password, and only then the session's login, on
// which the rest of the answer builds.
QByteArray NKLoginService::authenticate(NKServerSession* session, const NKXmlElement& request)
{
    if (!session->isNegotiated())
        return refusal(AuthenticateRoot, tr("Primero debe conectarse a una empresa"));
    const QString login = request.childText(QStringLiteral("Login")).trimmed();
    // The name and the address are both counted, and the longer wait of the two applies: changing
    // the name does not escape the wait of the address.
    const QStringList keys{NKLoginThrottle::userKey(login), NKLoginThrottle::addressKey(session->peerAddress())};
    const QByteArray wait = throttled(session, AuthenticateRoot, keys);
    if (!wait.isEmpty())
        return wait;
    User user;
    const bool known = findUser(login, &user);
    if (!known)
        NKPasswordHasher::spendVerificationTime();
    // An unknown name skips verify, as there is no hash to compare with, having spent its time
    // above. Both cases share one message, so the answer does not tell them apart.
    if (!known || !NKPasswordHasher::verify(request.childText(QStringLiteral("Password")), user.passwordHash)) {
        session->countLoginFailure();
        m_throttle.failed(keys);
        qCInfo(lcServer) << "refused a login as" << login;
        return refusal(AuthenticateRoot, tr("El usuario o la contraseña no son correctos"));
    }
    m_throttle.succeeded(keys);
    session->logIn(user.key, user.type, user.login);
    // Set before addLoginExtras runs the stored SQL on this database, so that functions called
    // from it already have the new user.
    m_database->functions()->setUser(user.key, user.type);
    qCInfo(lcServer) << user.login << "logged in to" << session->company();

    NKReplyWriter reply(AuthenticateRoot);
    reply.add(QStringLiteral("Status"), QStringLiteral("1"));
    reply.add(QStringLiteral("UserType"), QString::number(user.type));
    reply.add(QStringLiteral("UserKey"), QString::number(user.key));
    for (int i = 0; i < defaultElements().size(); ++i)
        reply.add(defaultElements().at(i), user.defaults.value(i, QStringLiteral("0")));
    reply.add(QStringLiteral("Message"), tr("Bienvenido, %1").arg(user.login));
    // Looked at only after the current password was verified. A new one that is refused or cannot
    // be stored does not undo the login: Status stays 1 and MessageBox carries the reason.
    const QString newPassword = request.childText(QStringLiteral("NewPassword"));
    if (!newPassword.isEmpty())
        reply.add(QStringLiteral("MessageBox"), changePassword(user, newPassword));
    reply.add(QStringLiteral("UserIcon"), QString());
    addLoginExtras(&reply, user.key);
    // Created after logIn, because it works from the session, which must already hold this user.
    NKAccessControl access(m_database, session);
    const auto list = access.accessList();
    for (const auto& entry : list) {
        reply.startElement(QStringLiteral("Component"));
        reply.add(QStringLiteral("Name"), entry.first.name);
        reply.add(QStringLiteral("Module"), entry.second.module);
        reply.add(QStringLiteral("ReadOnlyFields"), entry.second.readOnlyFields.join(QLatin1Char(',')));
        reply.add(QStringLiteral("Read"), flag(entry.second.read));
        reply.add(QStringLiteral("Write"), flag(entry.second.write));
        reply.add(QStringLiteral("Disable"), flag(entry.second.disable));
        reply.add(QStringLiteral("Key"), QString::number(entry.second.key));
        reply.endElement();
    }
    return reply.finish();
}

// Returns the text to show the user in each outcome. The error of a failed store goes to the log
// alone, and the user gets a general message.
QString NKLoginService::changePassword(const User& user, const QString& newPassword)
{
    const QString weakness = NKPasswordHasher::weakness(newPassword);
    if (!weakness.isEmpty())
        return tr("La contraseña no se cambió: %1").arg(weakness);
    QString error;
    if (!NKDatabaseCreator::storePassword(m_database->connection(), user.key, newPassword, m_hashIterations, &error)) {
        qCWarning(lcServer) << "cannot store a new password:" << error;
        return tr("La contraseña no se pudo cambiar");
    }
    qCInfo(lcServer) << user.login << "changed the password";
    return tr("Su contraseña se cambió");
}

// Runs the queries of sysLoginQuery in key order, which is also the order of their elements in the
// answer. One that fails is left out and the others still run.
void NKLoginService::addLoginExtras(NKReplyWriter* reply, qint64 userKey)
{
    QSqlQuery extras(m_database->connection());
    extras.setForwardOnly(true);
    QStringList added;
    if (extras.exec(QStringLiteral("SELECT fldElement, fldKind, fldQuery FROM sysLoginQuery ORDER BY pkyLoginQuery"))) {
        while (extras.next()) {
            const QString element = extras.value(0).toString();
            if (addLoginExtra(reply, element, extras.value(1).toString(), extras.value(2).toString(), userKey))
                added.append(element);
        }
    }
    // These two elements are in the answer even when no query gives them or theirs failed, so a
    // reader of the answer finds them with a neutral value.
    if (!added.contains(QStringLiteral("UnreadMessages")))
        reply->add(QStringLiteral("UnreadMessages"), QStringLiteral("0"));
    if (!added.contains(QStringLiteral("UserWarehouses")))
        reply->add(QStringLiteral("UserWarehouses"), QString());
}

// The kind chooses the form. With the rows (3, Ana) and (7, Luis), "records" gives the Record
// children "3|Ana" and "7|Luis", "value" gives "3", and another kind gives the first column
// joined, "3,7".
bool NKLoginService::addLoginExtra(NKReplyWriter* reply, const QString& element, const QString& kind,
                                   const QString& sql, qint64 userKey)
{
    QSqlQuery query(m_database->connection());
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":userKey"), userKey);
    // Checked before the element is started, so a failed query leaves nothing half written in the
    // reply.
    if (!query.exec()) {
        qCWarning(lcServer) << "login query" << element << "failed:" << NKServerDatabase::errorText(query);
        return false;
    }
    const bool records = kind == QLatin1String("records");
    const int columns = query.record().count();
    QStringList values;
    if (records)
        reply->startElement(element);
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i).toString());
        if (records)
            reply->add(QStringLiteral("Record"), row.join(QLatin1Char('|')));
        else
            values.append(row.value(0));
        // A single value needs the first row alone; with no rows the element is still written,
        // empty.
        if (kind == QLatin1String("value"))
            break;
    }
    if (records)
        reply->endElement();
    else
        reply->add(element, values.join(QLatin1Char(',')));
    return true;
}
