/*
 * Shares the answering among connections in turns. queue() puts a connection in line and starts
 * the timer; a timeout takes the first in line, if any, and forget() must remove a connection
 * before its pointer goes stale.
 */
#include "NKRequestTurns.h"

#include "NKServerConnection.h"

#include <QTimer>

#include <utility>

NKRequestTurns::NKRequestTurns(OthersSent othersSent, QObject* parent)
    : QObject(parent)
    , m_othersSent(std::move(othersSent))
    , m_nextTurn(new QTimer(this))
{
    // A timer, not a queued call: the event loop reads the sockets that are
    // ready before it fires, so that their documents join the line first.
    m_nextTurn->setSingleShot(true);
    m_nextTurn->setInterval(0);
    connect(m_nextTurn, &QTimer::timeout, this, &NKRequestTurns::takeTurn);
}

void NKRequestTurns::queue(NKServerConnection* connection)
{
    if (connection != m_answered && !m_waiting.contains(connection))
        m_waiting.append(connection);
    if (!m_nextTurn->isActive())
        m_nextTurn->start();
}

void NKRequestTurns::forget(NKServerConnection* connection)
{
    m_waiting.removeAll(connection);
    if (m_answered == connection)
        m_answered = nullptr;
}

void NKRequestTurns::takeTurn()
{
    // Cleared first, so that queue() accepts this connection again, behind those already waiting.
    if (NKServerConnection* answered = std::exchange(m_answered, nullptr))
        answered->readFrames();
    if (m_waiting.isEmpty())
        return;
    m_answered = m_waiting.takeFirst();
    m_answered->answerWaiting();
    // A connection alone in line keeps its turn. forget() may clear m_answered during these calls,
    // hence the repeated checks.
    while (m_answered && m_waiting.isEmpty() && !m_othersSent(m_answered)) {
        m_answered->readFrames();
        if (!m_answered || !m_answered->hasWaitingDocument())
            break;
        m_answered->answerWaiting();
    }
    m_nextTurn->start();
}
