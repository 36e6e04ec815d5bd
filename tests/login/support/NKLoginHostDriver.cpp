/*
 * Ties a login window to one socket in both directions: what the window asks for goes out through
 * the socket, and replies and socket states come back as calls on the window. The constructor does
 * the wiring, so start only fills the window in and has it ask for the connection. A reply is
 * dispatched on its root element to one of two parsers, and each parser ends with a signal that a
 * test can wait for.
 */
#include "NKLoginHostDriver.h"

#include "NKCAuthcomBase.h"
#include "NKTcpClientSocket.h"
#include "NKVersion.h"

#include <QDir>
#include <QStandardItemModel>
#include <QXmlStreamReader>

namespace {

constexpr int UserKeyRole = Qt::UserRole + 1;

} // namespace

NKLoginHostDriver::NKLoginHostDriver(NKCAuthcomBase* login, QObject* parent)
    : QObject(parent)
    , _login(login)
    , _socket(new NKTcpClientSocket(this))
{
    connect(_socket, &QAbstractSocket::stateChanged, this, &NKLoginHostDriver::updateStatus);
    // Queued, so a reply is handled from the event loop after the socket code that emitted it has
    // returned. The handlers may then send a new request without re-entering that code.
    connect(_socket, &NKTcpClientSocket::requestArrived, this,
            &NKLoginHostDriver::processRequest, Qt::QueuedConnection);
    connect(_login, &NKCAuthcomBase::authenticateRequested, this, &NKLoginHostDriver::sendRequest);
    connect(_login, &NKCAuthcomBase::connectToServerRequested, _socket,
            &NKTcpClientSocket::connectToServer);
}

// QDir lists by name unless told otherwise, so the first match in that order wins. A folder that
// does not exist lists nothing and also gives the empty result.
QString NKLoginHostDriver::pluginFile(const QString& folder, const QString& objectName)
{
    const QDir directory(folder);
    const QStringList files = directory.entryList(QDir::Files);
    for (const QString& file : files) {
        if (NKVersion::file2Object(file, 0) == objectName)
            return directory.absoluteFilePath(file);
    }
    return QString();
}

void NKLoginHostDriver::start(const Settings& settings)
{
    // Set before the connection is asked for, since sendRequest uses it for every write. Text that
    // is not a number gives 0.
    _compressionFactor = settings.compressionFactor.toInt();
    _login->baseSetup();
    _login->uiSetup();
    _login->setClientVersion(NKVersion::dolvanClientVersionSimplified());
    _login->setCompany(settings.company);
    _login->setCompanyPassword(settings.companyPassword);
    _login->setLogin(settings.defaultUser);
    _login->setPassword(settings.defaultPassword);
    _login->setAutoLogin(settings.autoLogin);
    _login->setPort(settings.port);
    _login->setServer(settings.host);
    // Goes through the login, not straight to the socket: the login answers with
    // connectToServerRequested, which the constructor tied to the socket.
    _login->connectToServer(settings.host, settings.port, settings.company,
                            settings.companyPassword, settings.packMaxCount,
                            settings.compressionFactor);
    _login->show();
}

void NKLoginHostDriver::updateStatus(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        // The login must not outlive its connection, so isLoggedIn turns false before disconnected
        // is emitted.
        _loggedIn = false;
        _login->setStateText(tr("Error de conexión. Revise los parámetros."));
        _login->setMessage(QStringLiteral("-"));
        _login->showAdvanced(true);
        _login->setState(0);
        _login->setProgress(0);
        emit disconnected();
        break;
    case QAbstractSocket::HostLookupState:
        _login->setStateText(tr("Buscando Servidor ..."));
        _login->setProgress(1);
        break;
    case QAbstractSocket::ConnectingState:
        _login->setStateText(tr("Conectando ..."));
        _login->setProgress(2);
        break;
    case QAbstractSocket::ConnectedState:
        _login->setStateText(tr("Conectado"));
        _login->showAdvanced(false);
        _login->setProgress(3);
        break;
    case QAbstractSocket::ClosingState:
        _login->setStateText(tr("Cerrando Conexión"));
        _login->setProgress(0);
        break;
    default:
        _login->setStateText(tr("Desconectado"));
        _login->setProgress(0);
        break;
    }
}

void NKLoginHostDriver::sendRequest(const QString& request)
{
    _socket->writeData(request, _compressionFactor);
}

void NKLoginHostDriver::processRequest(const QString& message)
{
    QXmlStreamReader reader(message);
    // A message without a root element is dropped, and so is one with another root than the two
    // below; neither emits a signal.
    if (!reader.readNextStartElement())
        return;
    if (reader.name() == QLatin1String("NegotiateConnection"))
        processNegotiation(reader);
    else if (reader.name() == QLatin1String("Authenticate"))
        processAuthentication(reader);
}

// Walks the elements at whatever depth they stand. The list exists only once a Status of exactly 1
// has been read, so a User counts only after it.
void NKLoginHostDriver::processNegotiation(QXmlStreamReader& reader)
{
    QStandardItemModel* users = nullptr;
    QString serverVersion;
    QString message;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("Status")) {
            if (reader.readElementText() == QLatin1String("1"))
                users = new QStandardItemModel(this);
        } else if (reader.name() == QLatin1String("ServerVersion")) {
            serverVersion = reader.readElementText();
        } else if (reader.name() == QLatin1String("Message")) {
            message = reader.readElementText();
        } else if (reader.name() == QLatin1String("User") && users) {
            auto* user = new QStandardItem;
            // Stops at the end tag of User. Unknown children are skipped whole, as entering one
            // would let its end tag stop the loop early.
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("Key"))
                    user->setData(reader.readElementText(), UserKeyRole);
                else if (reader.name() == QLatin1String("Login"))
                    user->setText(reader.readElementText());
                else
                    reader.skipCurrentElement();
            }
            users->appendRow(user);
        }
    }
    if (users)
        _login->setDataModel(users);
    _login->setServerVersion(serverVersion);
    _login->setMessage(message);
    // Comes after the list, version and message, because with automatic login this call itself
    // sends the authentication request.
    _login->setState(1);
    emit negotiated();
}

void NKLoginHostDriver::processAuthentication(QXmlStreamReader& reader)
{
    // Stays false when the reply has no Status, or one that toInt reads as 0.
    bool loggedIn = false;
    bool accessListStarted = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("Status")) {
            loggedIn = reader.readElementText().toInt() != 0;
            if (loggedIn) {
                _login->setProgress(4);
                _login->setState(2);
            }
        } else if (reader.name() == QLatin1String("Message")) {
            _login->setMessage(reader.readElementText());
        } else if (reader.name() == QLatin1String("MessageBox")) {
            _lastMessageBox = reader.readElementText();
        } else if (reader.name() == QLatin1String("Component") && !accessListStarted) {
            // Only the first Component moves the window on; the rest of the list would just repeat
            // the same texts.
            accessListStarted = true;
            _login->setProgress(5);
            _login->setStateText(tr("Lista de Accesos"));
            _login->setMessage(tr("Cargando lista de accesos ..."));
        }
    }
    // Stored before the signal, so a slot that asks isLoggedIn gets the new value.
    _loggedIn = loggedIn;
    emit authenticated(loggedIn);
}
