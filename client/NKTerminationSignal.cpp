/*
 * Carries SIGTERM and SIGINT from the signal handler to the event loop through a socket pair. The
 * handler writes the signal's number as one byte to end 0; the notifier on end 1 then has
 * readSignal() take it and emit terminationRequested(). The pair is static because a signal
 * handler receives no object.
 */
#include "NKTerminationSignal.h"

#include "NKClientLog.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int NKTerminationSignal::_socketPair[2] = {-1, -1};

NKTerminationSignal::NKTerminationSignal(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, _socketPair) != 0) {
        // No handler is installed in this case, so both signals keep the action they had.
        qCWarning(lcClient) << "The client cannot watch for termination requests";
        return;
    }
    _notifier = new QSocketNotifier(_socketPair[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &NKTerminationSignal::readSignal);

    struct sigaction action = {};
    action.sa_handler = &NKTerminationSignal::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

NKTerminationSignal::~NKTerminationSignal()
{
    // Default actions return before the ends close, so no later signal makes the handler write to
    // a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    for (int& end : _socketPair) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

// Runs inside the signal handler: only an async-signal-safe write.
void NKTerminationSignal::handleSignal(int number)
{
    const char byte = char(number);
    if (_socketPair[0] >= 0)
        [[maybe_unused]] const ssize_t written = ::write(_socketPair[0], &byte, 1);
}

void NKTerminationSignal::readSignal()
{
    char byte = 0;
    if (::read(_socketPair[1], &byte, 1) == 1) {
        qCInfo(lcClient) << "Asked by the system to end (signal" << int(byte) << ")";
        emit terminationRequested();
    }
}
