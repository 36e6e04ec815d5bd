#ifndef NKREQUESTROUTER_H
#define NKREQUESTROUTER_H

#include "NKActionProcessor.h"
#include "NKLoginService.h"
#include "NKServerSettings.h"
#include "NKUpdateService.h"

// Hands each received document to what answers its root element:
// NegotiateConnection and Authenticate, ActionRequest and LockRequest,
// Schedule and RequestUpdate. KeepAlive and ObjectStatus need no answer;
// other roots are ignored.
class DOLVAN_STANDIN_SERVER_EXPORT NKRequestRouter
{
public:
    struct Outcome
    {
        // The answers, each a UTF-8 document.
        NKReplies replies;
        // The connection is to be closed after the replies.
        bool close = false;
    };

    NKRequestRouter(NKServerDatabase* database, const NKServerSettings& settings);

    Outcome route(NKServerSession* session, const NKXmlElement& document);

private:
    // A Schedule document of its own, kept in one transaction.
    void storeSchedule(NKServerSession* session, const NKXmlElement& schedule);

    NKServerDatabase* m_database;
    NKServerSettings m_settings;
    NKLoginService m_login;
    NKActionProcessor m_actions;
    NKUpdateService m_updates;
};

#endif // NKREQUESTROUTER_H
