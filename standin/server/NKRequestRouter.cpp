/*
 * Dispatches one received document by its root element and gathers the answers, together with
 * whether the connection is to end. Login, actions and updates are handled by member services; a
 * schedule is stored here, in a transaction of its own, and its failure is logged rather than
 * answered. Update requests are served once the session is negotiated, so that step has to come
 * first.
 */
#include "NKRequestRouter.h"

#include "NKReplyWriter.h"
#include "NKScheduleService.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKServerSession.h"
#include "NKSqlFunctions.h"
#include "NKSqlGuard.h"
#include "NKXmlElement.h"

#include <QCoreApplication>

namespace {

// The class is no QObject, so the translation context is named by hand.
QString tr(const char* text)
{
    return QCoreApplication::translate("NKRequestRouter", text);
}

} // namespace

NKRequestRouter::NKRequestRouter(NKServerDatabase* database, const NKServerSettings& settings)
    : m_database(database)
    , m_settings(settings)
    , m_login(database, settings)
    , m_actions(database)
    , m_updates(settings.updatesFolder, settings.maxUpdateFileSize)
{
}

NKRequestRouter::Outcome NKRequestRouter::route(NKServerSession* session, const NKXmlElement& document)
{
    Outcome outcome;
    m_database->guard()->beginRequest();
    const QString root = document.name();
    if (root == QLatin1String("NegotiateConnection")) {
        outcome.replies.append(m_login.negotiate(session, document));
        // The reply stays in the outcome even when the connection is to close. With a limit of 3,
        // a session not yet negotiated closes once it counts 3 failures; a negotiated one stays
        // open whatever the count.
        outcome.close = !session->isNegotiated() && session->loginFailures() >= m_settings.maxLoginFailures;
    } else if (root == QLatin1String("Authenticate")) {
        outcome.replies.append(m_login.authenticate(session, document));
        outcome.close = !session->isLoggedIn() && session->loginFailures() >= m_settings.maxLoginFailures;
    } else if (root == QLatin1String("ActionRequest") || root == QLatin1String("LockRequest")) {
        outcome.replies = m_actions.process(session, document);
    } else if (root == QLatin1String("KeepAlive")) {
        // Keeps the connection alive; nothing to answer.
    } else if (root == QLatin1String("ObjectStatus")) {
        // Which real-time forms are in use; the stand-in pushes nothing to them.
        qCDebug(lcServer) << "form" << document.attribute(QStringLiteral("ObjectName")) << "in use"
                          << document.attribute(QStringLiteral("Active"));
    } else if (root == QLatin1String("Schedule")) {
        storeSchedule(session, document);
    } else if (root == QLatin1String("RequestUpdate")) {
        if (session->isNegotiated()) {
            for (const QByteArray& answer : m_updates.answer(document))
                outcome.replies.append(answer);
        } else {
            NKReplyWriter refusal(QStringLiteral("UpdateEnd"));
            refusal.add(QStringLiteral("Status"), QStringLiteral("0"));
            refusal.add(QStringLiteral("Message"), tr("Primero debe conectarse a una empresa"));
            outcome.replies.append(refusal.finish());
        }
    } else {
        qCInfo(lcServer) << "ignored a document whose root is" << root;
    }
    return outcome;
}

void NKRequestRouter::storeSchedule(NKServerSession* session, const NKXmlElement& schedule)
{
    QString error;
    // Without a transaction there is nothing to roll back, so the schedule is dropped with a log
    // entry.
    if (!m_database->begin(&error)) {
        qCWarning(lcServer) << "cannot keep a schedule:" << error;
        return;
    }
    m_database->functions()->setUser(session->userKey(), session->userType());
    // commit() runs only when store() succeeds, and a failure of either falls through to the
    // rollback, which keeps a schedule from being half stored.
    if (NKScheduleService::store(m_database, *session, schedule, &error) && m_database->commit(&error))
        return;
    m_database->rollback();
    qCInfo(lcServer) << "refused a schedule:" << error;
}
