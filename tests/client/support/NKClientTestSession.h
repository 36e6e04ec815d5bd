#ifndef NKCLIENTTESTSESSION_H
#define NKCLIENTTESTSESSION_H

#include "NKTestRefusals.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

class NKClientMainPanel;
class QSqlQuery;
class NKComponentBase;
class QMdiSubWindow;
class NKStandinServerRunner;

// The whole client against the stand-in server over TCP, as the client's
// tests run it: a working directory of its own with the plug-in folders, a
// new database per server, the configuration file, and the main window
// started as the program's main starts it.
class NKClientTestSession : public QObject
{
    Q_OBJECT

public:
    static QString company() { return QStringLiteral("Demo"); }
    static QString companyPassword() { return QStringLiteral("Empresa-Clave-1"); }
    static QString adminPassword() { return QStringLiteral("Admin-Clave-1"); }
    // Every wait ends on its answer; this only bounds a broken exchange.
    static constexpr int ReplyTimeoutMs = 15000;

    // A form plug-in of the stage: its folder, its object name, and the
    // object name the host is to know it by (empty: the same), since the
    // host knows a form by the object name of its file.
    struct Form
    {
        QString folder;
        QString objectName;
        QString asObjectName;
    };
    // The database configuration and the ways records travel.
    static QList<Form> databaseConfigurationForms();
    // The stand-in forms of people, their telephones and countries.
    static QList<Form> personForms();
    // The administration forms of users, their rights, messages and tasks,
    // with the stand-ins of the forms they name.
    static QList<Form> administrationForms();
    // An installation's forms: the database configuration and the named
    // forms, all in the folder of the forms an installation brings along.
    static QList<Form> installedForms(const QStringList& names);

    // A folder of the build's stage.
    static QString stageFolder(const QString& name);

    explicit NKClientTestSession(QObject* parent = nullptr);
    // Goes back to the working directory it found.
    ~NKClientTestSession() override;

    // Makes a new working directory current: the stage's login, module,
    // area, report and voucher folders, the forms every login needs (the user form and the
    // server's configuration) and the given forms, each form once.
    bool enterWorkingFolder(const QList<Form>& forms, QString* error);
    // Links a stage folder into the working directory under a name of its
    // own, in place of the link of that name there.
    bool linkStageFolder(const QString& name, const QString& linkName);

    // Creates a new database with the built-in modules and those folders and
    // starts the server on a free port; false with error set when it fails.
    bool startServer(const QStringList& moduleFolders, QString* error);
    // Whether the databases made from now on hold the modules' demo records,
    // as the demo's does (they do not by default).
    void setDemoRecords(bool demo) { _demoRecords = demo; }
    // Statements run on each database made from now on once it holds its
    // records, before the client logs in, as the server's own work: a
    // test's fixture over the demo's records (dated in a month of its
    // choosing, say).
    void setDatabaseChanges(const QStringList& statements) { _databaseChanges = statements; }
    // Writes the configuration for the server and the user (the
    // administrator unless said) and starts the client, which logs in by
    // itself unless autoLogin is empty.
    bool startClient(const QString& password, const QString& autoLogin = QStringLiteral("1"),
                     const QString& login = QStringLiteral("admin"));
    bool waitForLogin();
    // The size of the client's window on a 1366x768 screen, the smallest the
    // client is used on (the test platform's own screen is smaller): the
    // window's size once logIn() logged in.
    static QSize screenSize() { return QSize(1366, 768); }
    // The client started next connects to that port (a relay before the
    // server) instead of the server's own; 0 for the server's.
    void setClientPort(quint16 port) { _clientPort = port; }
    // A new server with those module folders, its database changed as
    // setDatabaseChanges said, and the administrator logged in, the client's
    // window at screenSize().
    bool logIn(const QStringList& moduleFolders, QString* error);
    // A new client logged in as that user of the server that runs, its
    // window at screenSize().
    bool logInAs(const QString& login, const QString& password, QString* error);
    // A new working directory with those forms, then a new server with the
    // demo's records and the administrator logged in, as a module's test of
    // the whole client starts.
    bool logInToDemo(const QList<Form>& forms, QString* error);
    // The demo as the run command starts it: a new working directory that
    // links every staged plug-in folder (all the forms of the build), a new
    // server with the demo's records and the administrator logged in.
    bool logInToWholeDemo(QString* error);
    // Makes a new working directory current that links every staged plug-in
    // folder, as the demo's; false with error set when it fails.
    bool enterWholeStage(QString* error);
    // Ends the client, then the server.
    void finish();

    NKClientMainPanel* panel() const { return _panel.get(); }
    // The keys of the records the form's search shows, sorted.
    static QStringList searchKeys(NKComponentBase* form);
    NKStandinServerRunner* server() const { return _server.get(); }
    // The documents the server received, in order, secrets masked.
    QStringList documents() const { return _documents; }
    QStringList received(const QString& text) const;

    // Reads the server's database apart from the server: the first value of
    // the query's first row; invalid when there is none.
    QVariant databaseValue(const QString& sql) const;
    // The same, every row of the query, its values joined with "|".
    QStringList databaseRows(const QString& sql) const;
    // Changes the database behind the server's back, as the server's own
    // work, which the modules' rules leave alone.
    bool changeDatabase(const QString& sql) const;
    // The server refuses the next write of that kind into table once, with
    // that reason (NKTestRefusals); false, with a warning, when it could not
    // be set up.
    bool refuseOnce(const QString& table, NKTestRefusals::Write write,
                    const QString& message = NKTestRefusals::defaultMessage()) const;
    // Stores a user's password, as the server's administrator does.
    bool setPassword(const QString& login, const QString& password) const;
    // Adds a user of type "Usuario" under that key with every right on the
    // forms of those modules (their detail forms share their masters'
    // rights) and none on the others, and gives him the password, as the
    // administrator does in the forms "Usuario" and "Accesos X Componente".
    bool addModuleUser(int key, const QString& login, const QString& password, const QStringList& modules) const;
    // Opens the form on the desk and waits until it holds its records; null
    // when it did not open or its records did not come.
    NKComponentBase* openOnDesk(const QString& form) const;
    // Clicks the form's entry under the module (its name) in the navigation,
    // as a user opens it; false when the navigation has no such entry.
    bool clickNavigationEntry(const QString& module, const QString& form) const;
    // Makes the client's window the active one, as the user's click on it
    // does (a message box answered leaves none active); false when it did
    // not become active.
    bool activateMainWindow() const;
    // The desk's active window; null when none is active.
    QMdiSubWindow* activeDeskWindow() const;
    // The titles of the forms the system area lists under that module's
    // title; empty when the area does not list the module.
    QStringList moduleForms(const QString& moduleTitle) const;

private:
    void readDatabase(const QString& sql, const std::function<void(QSqlQuery&)>& read) const;
    bool copyForm(const Form& form);

    QString _previousFolder;
    QTemporaryDir _folder;
    QString _databasePath;
    int _databases = 0;
    bool _demoRecords = false;
    QStringList _databaseChanges;
    quint16 _clientPort = 0;
    std::unique_ptr<NKStandinServerRunner> _server;
    std::unique_ptr<NKClientMainPanel> _panel;
    QStringList _documents;
};

#endif // NKCLIENTTESTSESSION_H
