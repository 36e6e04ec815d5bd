#ifndef NKTERMINATIONSIGNAL_H
#define NKTERMINATIONSIGNAL_H

#include <QObject>

class QSocketNotifier;

// Turns the system's requests to end the program (SIGTERM, SIGINT) into a
// Qt signal delivered by the event loop, so that the client can close as the
// user would close it: the session is ended on the server before it quits.
// One instance per process.
class NKTerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit NKTerminationSignal(QObject* parent = nullptr);
    ~NKTerminationSignal() override;

signals:
    void terminationRequested();

private:
    void readSignal();
    static void handleSignal(int number);

    static int _socketPair[2];
    QSocketNotifier* _notifier = nullptr;
};

#endif // NKTERMINATIONSIGNAL_H
