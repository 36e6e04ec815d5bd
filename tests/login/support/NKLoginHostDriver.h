#ifndef NKLOGINHOSTDRIVER_H
#define NKLOGINHOSTDRIVER_H

#include <QAbstractSocket>
#include <QObject>
#include <QString>

class NKCAuthcomBase;
class NKTcpClientSocket;
class QXmlStreamReader;

// Plays the client shell's part in a login, for the tests: owns the one
// connection, routes the login plug-in's requests to it, and reads the
// NegotiateConnection and Authenticate replies and the connection's states
// back into the plug-in the way the shell does.
class NKLoginHostDriver : public QObject
{
    Q_OBJECT

public:
    // The configuration keys that a login uses.
    struct Settings
    {
        QString host = QStringLiteral("127.0.0.1");
        QString port;
        QString company;
        QString companyPassword;
        QString defaultUser;
        QString defaultPassword;
        QString autoLogin;
        QString packMaxCount = QStringLiteral("100");
        QString compressionFactor = QStringLiteral("5");
    };

    explicit NKLoginHostDriver(NKCAuthcomBase* login, QObject* parent = nullptr);

    // The file in `folder` that holds the plug-in of that object name, found
    // as the shell finds it; empty when there is none.
    static QString pluginFile(const QString& folder, const QString& objectName);

    // The shell's start-up calls, in its order, ending with the connection.
    void start(const Settings& settings);

    bool isLoggedIn() const { return _loggedIn; }
    // The text of the last MessageBox of an Authenticate reply.
    QString lastMessageBox() const { return _lastMessageBox; }

signals:
    // The NegotiateConnection reply has been fed to the plug-in.
    void negotiated();
    // The Authenticate reply has been fed to the plug-in.
    void authenticated(bool loggedIn);
    // The connection ended or could not be made.
    void disconnected();

private slots:
    void updateStatus(QAbstractSocket::SocketState state);
    void sendRequest(const QString& request);
    void processRequest(const QString& message);

private:
    void processNegotiation(QXmlStreamReader& reader);
    void processAuthentication(QXmlStreamReader& reader);

    NKCAuthcomBase* _login;
    NKTcpClientSocket* _socket;
    int _compressionFactor = 0;
    bool _loggedIn = false;
    QString _lastMessageBox;
};

#endif // NKLOGINHOSTDRIVER_H
