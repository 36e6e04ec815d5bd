#ifndef NKACCOUNTINGTESTSESSION_H
#define NKACCOUNTINGTESTSESSION_H

#include "NKClientTestSession.h"
#include "NKTestFormField.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class NKClientMainPanel;
class NKComponentBase;
class QWidget;

// The whole client with the accounting forms and the stand-ins of the forms
// they name, logged in over TCP to a stand-in server: with the test records
// (a structure 1.1.1, a small chart, a configuration, cost centres and their
// types) or with the accounting tables empty, as in a new installation.
class NKAccountingTestSession
{
public:
    static constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

    // otherForms: forms of the client's folder loaded besides the
    // accounting ones (a process and the documents it reads).
    explicit NKAccountingTestSession(const QStringList& otherForms = QStringList());
    ~NKAccountingTestSession();

    // Makes the working folder with the plug-ins, the user's folders those of
    // tests; once per test program. False, with a warning, when it fails.
    bool enter();
    // A new server, with the test records or without any, and the
    // administrator logged in; false, with a warning, when it fails.
    bool logIn(bool withRecords);
    // A new server with the demo records of every module, as the run
    // command makes it, and the administrator logged in.
    bool logInToDemo();
    void finish();

    NKClientMainPanel* panel() const;
    // The loaded form of that name, its records arrived (a detail form's
    // description only); null when it is not loaded or never finished its start.
    NKComponentBase* form(const QString& name) const;
    // Opens the form's window on the desk, as the navigation does, and
    // waits for its records; the form, or null.
    NKComponentBase* open(const QString& name);
    // The form's window on the desk, for its picture.
    QWidget* window(NKComponentBase* form) const;
    // Opens the browsed record of that key for editing; false when the form
    // holds no such record or did not start editing it.
    static bool edit(NKComponentBase* form, const QString& key);
    // Loads the form's records again from the server and waits for them.
    static bool reload(NKComponentBase* form);

    // The first value of the query's first row in the server's database.
    QVariant value(const QString& sql) const;
    bool changeDatabase(const QString& sql) const;
    // The documents the server received that hold that text.
    QStringList received(const QString& text) const;

private:
    bool logIn(const QStringList& moduleFolders);

    std::unique_ptr<NKClientTestSession> _client;
    QStringList _otherForms;
};

#endif // NKACCOUNTINGTESTSESSION_H
