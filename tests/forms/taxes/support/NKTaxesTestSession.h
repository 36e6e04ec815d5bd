#ifndef NKTAXESTESTSESSION_H
#define NKTAXESTESTSESSION_H

#include <QString>
#include <QStringList>

#include <memory>

class NKComponentBase;
class NKTestMainWindow;
class NKTestServerSession;

// The tax forms (and every other form the stage holds) in the host double,
// logged in over real TCP to a stand-in server that holds the tax test
// records, with the administrator's rights on the tax forms.
class NKTaxesTestSession
{
public:
    // recordFolders: the folders of test records the server applies after
    // its modules; none gives the tax forms' records (tests/forms/taxes/modules).
    explicit NKTaxesTestSession(const QStringList& recordFolders = QStringList());
    ~NKTaxesTestSession();

    // False, with error set, when the server fails, a tax form is missing or
    // another session's host lives in this program (NKTestMainWindow::soleHost).
    bool start(QString* error);
    // A second client: start() logs in to the server of another session
    // (its port and database) instead of starting one.
    void joinServer(quint16 port, const QString& databasePath);

    NKTestMainWindow& host() { return *_host; }
    NKTestServerSession& server() { return *_server; }
    NKComponentBase* form(const QString& name) const;
    // Opens the form; false when it did not become complete.
    bool open(NKComponentBase* form);
    // Loads the form's records again from the server; false without an answer.
    static bool reload(NKComponentBase* form);
    // The rows a query of the server's database gives, values joined with "|".
    QStringList rows(const QString& sql) const;
    // Saves the form's record and waits for the answer (NKTestServerSession::accept).
    bool accept(NKComponentBase* form);
    // Saves the form's record as the form that generates it does: its save
    // fragment in an ActionRequest of its own; false when the form refuses
    // the record or the server gives no answer.
    bool saveGenerated(NKComponentBase* form);
    // The requests sent since the last call, oldest first.
    QStringList takeSentRequests();
    // Forgets the requests sent and the lines logged so far.
    void clearRecords();

    static QStringList taxForms();

private:
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _server;
    QStringList _recordFolders;
    quint16 _joinedPort = 0;
    QString _joinedDatabase;
    int _requestsTaken = 0;
};

#endif // NKTAXESTESTSESSION_H
