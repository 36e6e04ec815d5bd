#ifndef NKFORMTESTSESSION_H
#define NKFORMTESTSESSION_H

#include "NKTestServerSession.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class NKComponentBase;
class NKTestMainWindow;

// Forms loaded as plug-ins from the stage into the host double, which is
// logged in over real TCP to a stand-in server that holds the test records.
class NKFormTestSession
{
public:
    // Stage folder -> the forms taken from it.
    using StagedForms = QList<QPair<QString, QStringList>>;

    // The staged forms but those left out, over a server with the built-in
    // modules and the given module folders.
    NKFormTestSession(const StagedForms& forms, const QStringList& moduleFolders,
                      const QStringList& leftOut = {});
    virtual ~NKFormTestSession();

    // False, with error set, when a plug-in is missing, the server fails or
    // the session has no host of its own: one made while another session
    // lives in this program has none (NKTestMainWindow::soleHost).
    bool start(QString* error);
    // The same, logged in to the server of another session (its port and
    // database) as a second till.
    bool join(quint16 port, const QString& databasePath, QString* error);
    quint16 port() const;
    QString databasePath() const;
    // Answers reach the forms this much later (0: in the next turn).
    void setReplyDelay(int milliseconds);
    // The action runs once before the next answer to a query of that name
    // reaches the forms (NKTestServerSession::beforeAnswer).
    void beforeAnswer(const QString& requestName, const std::function<void()>& action);

    NKTestMainWindow& host() { return *_host; }
    NKComponentBase* form(const QString& name) const;
    // The form of that name, activated and with its records; null, with a
    // warning, when it is missing or its records did not come.
    NKComponentBase* open(const QString& name);
    // The requests the forms sent since the last call, oldest first.
    QStringList takeSentRequests();
    // The last select the forms sent since the last call of either, or empty
    // text when they sent none.
    QString takeLastSelect();
    // Forgets the requests sent and the lines logged so far.
    void clearRecords();
    // Whether the form's detail tab of that title is enabled; false, with a
    // warning, when the form has no such tab.
    static bool tabEnabled(NKComponentBase* form, const QString& title);
    // Puts the browsed record of that key in edit mode; false when the form
    // holds no such record or did not start editing it.
    static bool edit(NKComponentBase* form, const QString& key);
    // The keys of the records the form's search shows, sorted.
    static QStringList shownKeys(NKComponentBase* form);
    // The keys of the browsed records that the form's record filter keeps,
    // in browse order.
    static QStringList keysKept(NKComponentBase* form, const QString& filter);
    // The lines logged of that message type, oldest first.
    QStringList logTexts(int messageType) const;
    // The rows a query of the server's database gives, each row's values
    // joined with "|".
    QStringList rows(const QString& sql) const;
    // Presses the form's accept button as a user does and waits until the
    // save's answer has reached the form; false when no insert or update was
    // sent or no answer came. A button the user could not press fails the
    // running test.
    bool accept(NKComponentBase* form);
    // Saves the form's record as the form that generates it does
    // (NKTestServerSession::saveGenerated).
    bool saveGenerated(NKComponentBase* form);
    // The same with the annul button of the form's function panel.
    bool pressAnnul(NKComponentBase* form);
    // The same, the user agreeing (Ok) to the annulment's question.
    bool pressAnnulAgreeing(NKComponentBase* form);
    // The server refuses the next write of that kind into table once (see
    // NKTestServerSession::refuseOnce).
    bool refuseOnce(const QString& table, NKTestServerSession::Write write,
                    const QString& message = NKTestRefusals::defaultMessage());
    // Whether the form's Accept button is enabled.
    static bool acceptEnabled(NKComponentBase* form);
    // Whether the annul button of the form's function panel is enabled.
    static bool annulEnabled(NKComponentBase* form);
    // Types a key into the form's key field and waits until its look-up has
    // ended; false when the key was not found valid.
    static bool typeKey(NKComponentBase* form, const QString& field, const QString& key);
    // Closes the form by its cancel command as its user does, agreeing to
    // discard what was typed when asked; false when anything other than
    // that one question was asked.
    static bool discard(NKComponentBase* form);

private:
    // Whether the session has a host of its own and its plug-ins staged.
    bool prepare(QString* error);
    bool stagePlugins(QString* error);
    void loadForms();

    StagedForms _forms;
    QStringList _moduleFolders;
    QStringList _leftOut;
    QTemporaryDir _plugins;
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _server;
    int _requestsTaken = 0;
};

#endif // NKFORMTESTSESSION_H
