#ifndef NKENTRYTESTSESSION_H
#define NKENTRYTESTSESSION_H

#include "NKTestServerSession.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class NKComponentBase;
class NKTestMainWindow;

// The exchange-rate and entry forms with the forms they name, loaded as
// plug-ins from the stage into the host double, which is logged in over
// real TCP to a stand-in server holding the given test records.
class NKEntryTestSession
{
public:
    // forms: the client's forms taken from the stage besides the stand-ins
    // of outside forms; recordFolders: module folders of test records.
    NKEntryTestSession(const QStringList& forms, const QStringList& recordFolders);
    ~NKEntryTestSession();

    // False, with error set, when a plug-in is missing, the server fails or
    // another session's host lives in this program (NKTestMainWindow::soleHost).
    bool start(QString* error);
    // The same, logged in to the server of another session (its port and
    // database) as a second till.
    bool join(quint16 port, const QString& databasePath, QString* error);
    quint16 port() const;
    QString databasePath() const;

    NKTestMainWindow& host() { return *_host; }
    NKComponentBase* form(const QString& name) const;
    // The requests the forms sent since the last call, oldest first.
    QStringList takeSentRequests();
    // The rows a query of the server's database gives, values joined with "|".
    QStringList rows(const QString& sql) const;
    // Presses the form's accept button as a user does and waits for the
    // save's answer; false when nothing was written or no answer came.
    bool accept(NKComponentBase* form);
    // The server refuses the next write of that kind into table once.
    bool refuseOnce(const QString& table, NKTestServerSession::Write write);

private:
    bool stagePlugins(QString* error);
    // Logs in (to a new server, or to the one at port) and loads the forms.
    bool logIn(quint16 port, const QString& databasePath, QString* error);

    QStringList _forms;
    QStringList _recordFolders;
    QTemporaryDir _plugins;
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _server;
    int _requestsTaken = 0;
};

#endif // NKENTRYTESTSESSION_H
