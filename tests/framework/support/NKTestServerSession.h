#ifndef NKTESTSERVERSESSION_H
#define NKTESTSERVERSESSION_H

#include "NKTcpClientSocket.h"
#include "NKTestRefusals.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class NKComponentBase;
class NKStandinServer;
class NKTestMainWindow;

// A stand-in server started in-process on a free port over a new database
// (the built-in modules and the given module folders), and the host double
// logged in to it as the administrator (or, when the run asks for him, as
// the clerk of type 3 with every right, NKTestClerk) over the client's real
// connection: the forms' requests go to the server and its answers come back
// to the forms the way the client panel routes them.
class NKTestServerSession : public QObject
{
    Q_OBJECT

public:
    NKTestServerSession(NKTestMainWindow* host, const QStringList& moduleFolders,
                        QObject* parent = nullptr);
    ~NKTestServerSession() override;

    // Creates the database, starts the server, connects and logs in; false
    // with error set when a step fails.
    bool start(QString* error);
    // Connects and logs in to the server another session started, as a
    // second till of the same company; false with error set when a step
    // fails.
    bool join(quint16 port, const QString& databasePath, QString* error);
    // Where the server listens.
    quint16 port() const;

    // Answers reach the forms this much later; 0 passes them on in the next
    // turn of the event loop, as the client panel does.
    void setReplyDelay(int milliseconds) { _replyDelay = milliseconds; }
    // The connection goes down as when the network fails.
    void dropConnection();
    // Runs the action once, when the next answer to a query of that name
    // has come and before it reaches the forms: what another user does
    // between a form's reading and its save, which goes on from what the
    // form read.
    void beforeAnswer(const QString& requestName, const std::function<void()>& action);

    // Loads into the host the stand-in forms staged for tests and the
    // client's own forms, among them the database configuration that every
    // browse asks how records travel; how many stand-in forms it loaded, -1
    // when the database configuration is missing.
    int loadForms();

    // Gives the host the user's rights on each of those forms as the client
    // panel holds them: the administrator's every right; the clerk's rights
    // are those his login answer listed, taken as he logged in.
    void grantUserAccess(const QStringList& forms);

    NKTcpClientSocket& socket() { return _socket; }
    // The server's SQLite file, for tests that look at the rows it keeps.
    QString databasePath() const;
    // The rows a query of the server's database gives, each row's values
    // joined with "|"; a single "error: ..." row when the query fails.
    QStringList rows(const QString& sql) const;
    // The answers for forms received so far, in order.
    QStringList receivedReplies() const { return _replies; }
    // Presses the form's accept button as a user does and waits until the
    // save's final answer has reached the form, every answer before it with
    // it; false when no insert or update was sent or no final answer came.
    // A button the user could not press (disabled, or hidden in the form)
    // fails the running test.
    bool accept(NKComponentBase* form);
    // Saves the form's record as the form that generates it does: its save
    // fragment in an ActionRequest of its own; false when the form refuses
    // the record or the server gives no answer.
    bool saveGenerated(NKComponentBase* form);
    // Presses the annul button of the form's function panel as a user does
    // (it annuls the record shown, or enables an annulled one again) and
    // waits until the answers to the change have reached the form (the
    // server's refusal, or every changed record's answer); false when no
    // change was sent (a check held it, or a question was answered no) or
    // the answers did not come. A button the user could not press fails the
    // running test. Message boxes are the test's to answer.
    bool pressAnnul(NKComponentBase* form);

    // The kinds of write the server can be made to refuse.
    enum Write { Insert = NKTestRefusals::Insert, Update = NKTestRefusals::Update };
    // The server refuses the next write of that kind into table, with that
    // reason, and takes every later one: the whole save that carries it is
    // rolled back, and accepting again stores it. False, with a warning,
    // when the refusal could not be set up.
    bool refuseOnce(const QString& table, Write write,
                    const QString& message = NKTestRefusals::defaultMessage());
    // Puts the browsed record of that key in edit mode; false when the form
    // holds no such record or did not start editing it.
    static bool edit(NKComponentBase* form, const QString& key);

private:
    bool logIn(QString* error);
    // The requests a press of a button sent, joined; empty when the button
    // could not be pressed or sent nothing.
    QString requestsSentBy(const std::function<bool()>& press);
    // The next document with that root, waited for a bounded time; empty when none came.
    QString nextDocument(const QString& root);
    void route(const QString& document);

    NKTestMainWindow* _host;
    QStringList _moduleFolders;
    QTemporaryDir _folder;
    std::unique_ptr<NKStandinServer> _server;
    NKTcpClientSocket _socket;
    QStringList _pending;
    QStringList _replies;
    // The final answers (LogMessage) handed to the forms so far, and the
    // answers to changed record modifiers.
    int _deliveredFinalAnswers = 0;
    int _deliveredModifierAnswers = 0;
    bool _loggedIn = false;
    int _replyDelay = 0;
    QString _heldRequestName;
    std::function<void()> _beforeHeldAnswer;
    // The server of another session that this one joined.
    quint16 _joinedPort = 0;
    QString _joinedDatabase;
};

#endif // NKTESTSERVERSESSION_H
