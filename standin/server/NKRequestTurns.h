#ifndef NKREQUESTTURNS_H
#define NKREQUESTTURNS_H

#include "DolvanStandinServerGlobal.h"

#include <QList>
#include <QObject>

#include <functional>

class NKServerConnection;
class QTimer;

// Answers the connections that wait with a whole document in turn: a
// connection that sent many goes behind those that became ready while it
// was answered, so that no client holds the server for the others however
// many requests it sends at once. A turn answers one document, and the
// next ones the same client sent for as long as no other peer has sent
// anything (a lone client's requests are answered as they come). Between
// two turns the event loop reads what every peer sent.
class DOLVAN_STANDIN_SERVER_EXPORT NKRequestTurns : public QObject
{
    Q_OBJECT

public:
    // `othersSent` tells whether a peer other than the given connection has
    // sent what nobody read yet, or a new one waits to be let in.
    using OthersSent = std::function<bool(const NKServerConnection*)>;

    explicit NKRequestTurns(OthersSent othersSent, QObject* parent = nullptr);

    // The connection has a document waiting: it joins the end of the line.
    void queue(NKServerConnection* connection);
    // The connection is gone.
    void forget(NKServerConnection* connection);

private:
    void takeTurn();

    OthersSent m_othersSent;
    QTimer* m_nextTurn;
    QList<NKServerConnection*> m_waiting;
    // Answered in the last turn: it reads on, and queues again, next turn.
    NKServerConnection* m_answered = nullptr;
};

#endif // NKREQUESTTURNS_H
