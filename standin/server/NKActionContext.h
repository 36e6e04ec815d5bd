#ifndef NKACTIONCONTEXT_H
#define NKACTIONCONTEXT_H

#include "NKAccessControl.h"
#include "NKLocalIdMap.h"
#include "NKReply.h"

#include <QString>

class NKServerDatabase;
class NKServerSession;
class NKXmlElement;

// Everything the sections of one request share while they run in its
// transaction: the database, the connection's session and the user's
// rights, the keys of the rows inserted so far, the answers written so far
// and the first failure.
class DOLVAN_STANDIN_SERVER_EXPORT NKActionContext
{
public:
    NKActionContext(NKServerDatabase* database, NKServerSession* session);

    NKServerDatabase* database() const { return m_database; }
    NKServerSession* session() const { return m_session; }
    NKAccessControl& access() { return m_access; }
    NKLocalIdMap& localIds() { return m_localIds; }

    // An answer, its document in UTF-8 or already framed.
    void addReply(const NKReply& reply) { m_replies.append(reply); }
    const NKReplies& replies() const { return m_replies; }

    // Records why the request fails; the first failure wins. Returns false
    // so that a section can "return context.fail(...)".
    bool fail(const QString& message);
    bool hasFailed() const { return !m_failure.isEmpty(); }
    // False, failing the request, once it has run longer than its time
    // budget: every write section, row and record counts, however cheap
    // its statements (literals only) are.
    bool withinBudget();
    QString failure() const { return m_failure; }

private:
    NKServerDatabase* m_database;
    NKServerSession* m_session;
    NKAccessControl m_access;
    NKLocalIdMap m_localIds;
    NKReplies m_replies;
    QString m_failure;
};

#endif // NKACTIONCONTEXT_H
