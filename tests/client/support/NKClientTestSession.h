#ifndef NKCLIENTTESTSESSION_H
#define NKCLIENTTESTSESSION_H

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class NKClientMainPanel;
class NKStandinServerRunner;

// The whole client against the stand-in server over TCP, as the client's
// tests run it: a working directory of plug-in folders (made current by the
// caller), a new database per server, the configuration file, and the main
// window started as the program's main starts it.
class NKClientTestSession : public QObject
{
    Q_OBJECT

public:
    static QString company() { return QStringLiteral("Demo"); }
    static QString companyPassword() { return QStringLiteral("Empresa-Clave-1"); }
    static QString adminPassword() { return QStringLiteral("Admin-Clave-1"); }
    // Every wait ends on its answer; this only bounds a broken exchange.
    static constexpr int ReplyTimeoutMs = 15000;

    // A folder of the build's stage.
    static QString stageFolder(const QString& name);
    // Links the stage's folders of those names into the working directory.
    static bool linkStageFolders(const QStringList& names);
    // Copies the plug-in of that object name from a stage folder into the
    // working directory's DolvanComponents (made when missing), under the
    // file name of another object name when one is given: the host knows a
    // form by the object name of its file.
    static bool copyComponent(const QString& fromFolder, const QString& objectName,
                              const QString& asObjectName = QString());

    explicit NKClientTestSession(const QString& databaseFolder, QObject* parent = nullptr);
    ~NKClientTestSession() override;

    // Creates a new database with the built-in modules and those folders and
    // starts the server on a free port; false with error set when it fails.
    bool startServer(const QStringList& moduleFolders, QString* error);
    // Writes the configuration for the server and the administrator and
    // starts the client, which logs in by itself unless autoLogin is empty.
    bool startClient(const QString& password, const QString& autoLogin = QStringLiteral("1"));
    bool waitForLogin();
    // Ends the client, then the server.
    void finish();

    NKClientMainPanel* panel() const { return _panel.get(); }
    NKStandinServerRunner* server() const { return _server.get(); }
    // The documents the server received, in order, secrets masked.
    QStringList documents() const { return _documents; }
    QStringList received(const QString& text) const;

    // Reads the server's database apart from the server: the first value of
    // the query's first row; invalid when there is none.
    QVariant databaseValue(const QString& sql) const;
    // Changes the database behind the server's back.
    bool changeDatabase(const QString& sql) const;

private:
    QString _databaseFolder;
    QString _databasePath;
    int _databases = 0;
    std::unique_ptr<NKStandinServerRunner> _server;
    std::unique_ptr<NKClientMainPanel> _panel;
    QStringList _documents;
};

#endif // NKCLIENTTESTSESSION_H
