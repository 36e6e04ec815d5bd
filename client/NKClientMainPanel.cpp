/*
 * Runs the main window: it connects to the server, drives the login plug-in, loads the plug-ins a
 * login needs and opens forms as desk windows or dialogs. Replies enter through one queued slot,
 * which passes them to the named form or to the negotiation and login readers. A granted login
 * discards the previous session's plug-ins, then loads modules, builds the navigation, and loads
 * forms and reports, each step using maps filled before it. Because a login replaces every form,
 * one that arrives while a form waits is put off.
 */
#include "NKClientMainPanel.h"

#include "NKAreaBase.h"
#include "NKCAuthcomBase.h"
#include "NKCentralWidget.h"
#include "NKClientLog.h"
#include "NKClientStartup.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKDesignedWidgets.h"
#include "NKDiskCache.h"
#include "NKDocumentHead.h"
#include "NKFormWindow.h"
#include "NKMaintenanceClient.h"
#include "NKModuleBase.h"
#include "NKNavigationItems.h"
#include "NKPlanner.h"
#include "NKPluginFolder.h"
#include "NKReportBrowser.h"
#include "NKSearchPanel.h"
#include "NKSharedGraphicsContext.h"
#include "NKTcpClientSocket.h"
#include "NKUnsavedWork.h"
#include "NKVersion.h"
#include "NKViewBase.h"
#include "QKSortFilterProxyModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QCursor>
#include <QLayout>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPluginLoader>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBox>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace {

// Positions of a form's access list, as the Authenticate reply fills it.
enum AccessPosition {
    // Entries 0, 1 and 11 hold text, the others a number read by accessGranted().
    // readComponentAccess() makes lists of exactly AccessListSize entries, so a new position must
    // stay below that value and raise it.
    ModulePosition = 0,
    ReadOnlyFieldsPosition = 1,
    ReadPosition = 2,
    AddPosition = 3,
    CopyPosition = 4,
    DeletePosition = 5,
    DisablePosition = 6,
    EditPosition = 7,
    PrintPosition = 8,
    SchedulePosition = 9,
    ExportPosition = 10,
    KeyPosition = 11,
    AccessListSize = 12
};

// The login plug-in's progress and states, as the login form shows them.
enum LoginState { LoginDisconnected = 0, LoginNegotiated = 1, LoginLoggedIn = 2 };

const QString serverConfigForm = QStringLiteral("FormServerConfig");
const QString recipientsForm = QStringLiteral("FormMessageUser");
const QString databaseConfigForm = QStringLiteral("FormDatabaseConfig");
const QString userForm = QStringLiteral("FormUser");
const QString messageBoxStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");

QFont dockFont()
{
    QFont font(QStringLiteral("Luxi Sans"), 8);
    font.setItalic(false);
    return font;
}

// One step of a plug-in folder scan: which folder, which file, what to say.
struct ScanRules
{
    QString directory;
    // Empty for a scan of the whole folder; otherwise its file pattern is added in front of the
    // extra filters.
    QString objectName;
    // loadComponents() puts the form names of one module here to narrow the scan.
    QStringList extraFilters;
    // Needs a %1, which takes the folder's name.
    QString missingFolderText;
    // Logged for a file that holds no plug-in of the kind; empty: skipped silently.
    QString failureText;
    // Files whose object name the table holds already are skipped.
    bool skipLoaded = true;
};

using LogFunction = std::function<void(const QString&, int)>;

// The host's common scan of a plug-in folder: each file that holds a
// plug-in of the kind is handed to accept with its object name. False when
// the folder is missing.
template<typename Base>
bool scanFolder(const ScanRules& rules, const QMap<QString, Base*>& table, const LogFunction& log,
                const std::function<void(Base*, const QString&)>& accept)
{
    // The table is a reference to the live map that accept fills. With skipLoaded set, a second
    // file of the same object name within one scan is therefore skipped too, and a skipped file is
    // not even loaded.
    const NKPluginFolder folder(rules.directory);
    if (!folder.exists()) {
        log(rules.missingFolderText.arg(rules.directory), NKCentralWidget::Error);
        return false;
    }
    QStringList filters = rules.extraFilters;
    if (!rules.objectName.isEmpty())
        filters.prepend(NKPluginFolder::filePattern(rules.objectName));
    const QList<NKPluginFolder::File> files = folder.files(filters);
    for (const NKPluginFolder::File& file : files) {
        if (rules.skipLoaded && table.contains(file.objectName))
            continue;
        // The cast answers null for a file that failed to load as well as for a plug-in of another
        // kind, so both end in the same failure text.
        Base* plugin = qobject_cast<Base*>(NKPluginFolder::instance(file.path));
        if (plugin)
            accept(plugin, file.objectName);
        else if (!rules.failureText.isEmpty())
            log(rules.failureText.arg(file.objectName), NKCentralWidget::Error);
    }
    return true;
}

// The desk is captured as a bare pointer, so the function must not outlive it; the loaders use it
// only during a scan.
LogFunction deskLog(NKCentralWidget* desk)
{
    return [desk](const QString& text, int type) { desk->addLogEntry(text, type); };
}

// A reply value where "0" means none.
QString optionalKey(const QString& text)
{
    return text == QLatin1String("0") ? QString() : text;
}

// exec() runs an event loop of its own, so timers and queued replies are handled while the box is
// open. The answer may be null when the caller has no use for it.
void showMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    QMessageBox::StandardButtons buttons, int* answer)
{
    QMessageBox box(icon, title, text, buttons, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setStyleSheet(messageBoxStyle);
    const int result = box.exec();
    if (answer)
        *answer = result;
}

// Reading ends at the element's end tag, the document's end or an error.
bool readsOn(const QXmlStreamReader* reader, const QString& endName)
{
    // The element's own start tag carries the same name but is no end tag, so a loop may begin on
    // it. An error also ends the loop, which keeps a broken reply from looping forever.
    return !reader->atEnd() && !reader->hasError()
        && !(reader->isEndElement() && reader->name() == endName);
}

} // namespace

QString NKClientMainPanel::configurationFileName()
{
    return QStringLiteral("DolvanClient.cfg");
}

NKClientMainPanel::NKClientMainPanel()
{
    NKClientStartup::prepareHost();

    _serverSocket = new NKTcpClientSocket(this);
    _planner = new NKPlanner(this);
    _statusBar = statusBar();
    _reportModel = new QStandardItemModel(this);
    _statusBar->setFont(dockFont());

    _windowIcon = QIcon(QStringLiteral(":/Resources/Images/imgDolvanLogo.png"));
    setWindowIcon(_windowIcon);
    setWindowTitle(QStringLiteral("DolvanClient"));
    setStyleSheet(QStringLiteral("QTabBar { font: 7pt \"Luxi Sans\" } \n"));

    _desk = new NKCentralWidget(this);
    setCentralWidget(_desk);
    buildMenuBar();
    buildNavigationDock();
    // Comes after the desk and the dock, because the slots are tied to the socket, the planner and
    // the desk, which all exist by now.
    makeConnections();

    _loginReplyTimer = new QTimer(this);
    // Fires once per start: handleDeferredLoginReply() starts it again for as long as replies are
    // queued.
    _loginReplyTimer->setSingleShot(true);
    _loginReplyTimer->setInterval(LoginReplyRetryMs);
    connect(_loginReplyTimer, &QTimer::timeout, this, &NKClientMainPanel::handleDeferredLoginReply);

    _keepAliveTimer = new QTimer(this);
    connect(_keepAliveTimer, &QTimer::timeout, this, &NKClientMainPanel::keepAlive);
    // Runs from the start, but keepAlive() does nothing until a user is logged in.
    _keepAliveTimer->start(KeepAliveIntervalMs);
}

// The plug-in instances go with the main window, while the application
// still exists: left to the unloading of their libraries they would outlive it.
NKClientMainPanel::~NKClientMainPanel()
{
    // The connection closes with its parent, and the desk's windows change
    // state as the window hides: neither may reach a main window that is going.
    _serverSocket->disconnect(this);
    _desk->disconnect(this);
    deletePluginInstances();
    delete _loginObject;
    delete _reportBrowser;
}

void NKClientMainPanel::deletePluginInstances()
{
    qDeleteAll(_areaMap);
    _areaMap.clear();
    qDeleteAll(_moduleMap);
    _moduleMap.clear();
    // A built master form holds its detail forms: they go with it.
    QList<QPointer<NKComponentBase>> forms;
    // The guarded pointer turns null when a master form takes its detail forms along, so the
    // delete below does nothing for them instead of freeing them twice.
    for (NKComponentBase* form : qAsConst(_componentMap))
        forms << form;
    // Emptied before the forms are deleted, so a lookup by name made during their destruction
    // finds nothing.
    _componentMap.clear();
    for (const QPointer<NKComponentBase>& form : qAsConst(forms))
        delete form;
    qDeleteAll(_reportMap);
    _reportMap.clear();
    qDeleteAll(_voucherMap);
    _voucherMap.clear();
}

void NKClientMainPanel::buildMenuBar()
{
    menuBar()->setFont(dockFont());
    QAction* quit = menuBar()->addAction(tr("&Salir"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void NKClientMainPanel::buildNavigationDock()
{
    const QFont font = dockFont();

    _modulesDock = new QDockWidget(tr("Modulos"), this);
    _modulesDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    _modulesDock->setFont(font);
    _moduleToolBox = new QToolBox(this);
    _moduleToolBox->setStyleSheet(QStringLiteral("* { font: 8pt \"Luxi Sans \" } \n"));
    _modulesDock->setWidget(_moduleToolBox);
    addDockWidget(Qt::LeftDockWidgetArea, _modulesDock);
    _configurationMenu = new QMenu(this);

    _reportsDock = new QDockWidget(tr("Reportes"), this);
    _reportsDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    _reportsDock->setFont(font);
    _reportTree = new QTreeView(this);
    _reportsDock->setWidget(_reportTree);
    _reportTree->setModel(_reportModel);
    _reportTree->setHeaderHidden(true);
    _reportTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addDockWidget(Qt::LeftDockWidgetArea, _reportsDock);
    connect(_reportTree, &QTreeView::clicked, this, &NKClientMainPanel::reportClicked);

    _searchPanel = new NKSearchPanel(this);
    _searchPanel->showLabelField(false);
    connectSearchPanel();

    _searchDock = new QDockWidget(tr("Búsqueda"), this);
    _searchDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                                 | Qt::BottomDockWidgetArea);
    _searchDock->setFont(font);
    _searchDock->setWidget(_searchPanel);
    addDockWidget(Qt::LeftDockWidgetArea, _searchDock);

    // Puts the modules dock on top of the reports dock in one tabbed area; the search dock stays
    // on its own.
    tabifyDockWidget(_reportsDock, _modulesDock);
    _modulesDock->setFocus(Qt::OtherFocusReason);
}

void NKClientMainPanel::connectSearchPanel()
{
    // A double click brings its own index, while the edit button brings none: editRecord() takes
    // the panel's current row and joins the same path.
    connect(_searchPanel, &NKSearchPanel::doubleClicked, this, &NKClientMainPanel::editRecordForm);
    connect(_searchPanel, &NKSearchPanel::editClicked, this, &NKClientMainPanel::editRecord);
    connect(_searchPanel, &NKSearchPanel::newClicked, this, &NKClientMainPanel::insertRecord);
    connect(_searchPanel, &NKSearchPanel::deleteClicked, this, &NKClientMainPanel::deleteRecord);
    connect(_searchPanel, &NKSearchPanel::componentChanged, this,
            &NKClientMainPanel::setSearchPanelAccess);
    connect(_searchPanel, &NKSearchPanel::requestBrowse, this, &NKClientMainPanel::reqBrowse);
}

void NKClientMainPanel::makeConnections()
{
    connect(_serverSocket, &QAbstractSocket::stateChanged, this, &NKClientMainPanel::updateStatus);
    // Queued, so a reply is handled from the event loop once the socket's own code has returned.
    // Handlers may open message boxes or wait for further answers, which should not happen inside
    // the socket's reading.
    connect(_serverSocket, &NKTcpClientSocket::requestArrived, this,
            &NKClientMainPanel::processRequest, Qt::QueuedConnection);
    // Any data counts as a sign of life, even part of a reply, so a long answer does not look like
    // silence to keepAlive().
    connect(_serverSocket, &QIODevice::readyRead, this, [this] { _silentKeepAlives = 0; });
    connect(_desk, &NKCentralWidget::windowStateChanged, this,
            &NKClientMainPanel::updateComponentPanel);
    connect(_desk, &NKCentralWidget::getMessagesRequested, this,
            &NKClientMainPanel::requestMessages);
    connect(_desk, &NKCentralWidget::loadMessageRequested, this, &NKClientMainPanel::loadMessage);
    connect(_planner, &NKPlanner::plannerRequest, this, &NKClientMainPanel::sendRequest,
            Qt::QueuedConnection);
}

void NKClientMainPanel::addLogEntry(const QString& text, int messageType)
{
    _desk->addLogEntry(text, messageType);
}

// ---- Configuration and connection state -------------------------------------

void NKClientMainPanel::loadConfiguration(const QString& fileName)
{
    // Kept for updateStatus(), which writes the opened connection back to the same file.
    _configurationFile = fileName;
    _configuration.load(fileName);
    // Serves a browser created before this load; one created later gets the commands in
    // reportBrowser().
    if (_reportBrowser)
        _reportBrowser->setProgramCommands(_configuration.externalPrograms);
    createMaintenanceClient();
    if (_maintenanceClient)
        qCInfo(lcClient) << "The maintenance service is configured at" << _configuration.hawkHost;
}

// Turns socket states into texts and progress on the login form. The login plug-in may be missing,
// so its calls are guarded while the state of the main window is kept in any case.
void NKClientMainPanel::updateStatus(QAbstractSocket::SocketState status)
{
    NKCAuthcomBase* login = _loginObject;
    switch (status) {
    case QAbstractSocket::UnconnectedState:
        // Cleared before anything is shown. completeLogin() tests it after its long loading, so a
        // connection lost meanwhile does not open the desk.
        _loggedIn = false;
        setServerConnected(false);
        if (login) {
            login->setStateText(tr("Error de conexión. Revise los parámetros."));
            login->setMessage(tr("-"));
            login->showAdvanced(true);
            login->setState(LoginDisconnected);
        }
        showLoginForm();
        break;
    case QAbstractSocket::HostLookupState:
        if (login)
            login->setStateText(tr("Buscando Servidor ..."));
        break;
    case QAbstractSocket::ConnectingState:
        if (login)
            login->setStateText(tr("Conectando ..."));
        break;
    case QAbstractSocket::ConnectedState:
        setServerConnected(true);
        if (login) {
            login->setStateText(tr("Conectado"));
            // Written only once the connection stands, so a failed attempt leaves the file's last
            // working values alone.
            NKClientConfiguration::writeBack(_configurationFile, login->server(), login->port(),
                                             login->company(), login->companyPassword());
            login->showAdvanced(false);
        }
        break;
    case QAbstractSocket::ClosingState:
        if (login)
            login->setStateText(tr("Cerrando Conexión"));
        break;
    default:
        if (login)
            login->setStateText(tr("Desconectado"));
        break;
    }
    // Qt numbers looking up, connecting and connected 1, 2 and 3, which serve as progress
    // directly; other states give 0. The login reply carries on with 4, 5 and 6.
    if (login)
        login->setProgress(status >= QAbstractSocket::HostLookupState
                                   && status <= QAbstractSocket::ConnectedState
                               ? int(status)
                               : 0);
}

QString NKClientMainPanel::serverHost()
{
    return _configuration.host;
}

QString NKClientMainPanel::company()
{
    return _configuration.company;
}

int NKClientMainPanel::configPackMaxCount()
{
    return _configuration.packMaxCountValue();
}

bool NKClientMainPanel::isSoapEnabled()
{
    return _configuration.soap;
}

QString NKClientMainPanel::hawkId()
{
    return _configuration.hawkId;
}

QString NKClientMainPanel::hawkKey()
{
    return _configuration.hawkKey;
}

QString NKClientMainPanel::hawkHost()
{
    return _configuration.hawkHost;
}

QString NKClientMainPanel::hawkPort()
{
    return _configuration.hawkPort;
}

// ---- The login plug-in ----------------------------------------------------

NKCAuthcomBase* NKClientMainPanel::loginObject() const
{
    return _loginObject;
}

void NKClientMainPanel::loadAuthenticationPlugin(const QString& directory,
                                                 const QString& objectName)
{
    // An empty name falls back to the configured plug-in, so the configuration has to be loaded
    // before this call.
    const QString wanted = objectName.isEmpty() ? _configuration.idComponent : objectName;
    if (!loadLoginObject(directory, wanted)) {
        qCInfo(lcClient) << "No login plug-in" << wanted << "in" << directory;
        return;
    }
    prepareLoginObject();
}

bool NKClientMainPanel::loadLoginObject(const QString& directory, const QString& objectName)
{
    const NKPluginFolder folder(directory);
    if (!folder.exists())
        return false;
    const QList<NKPluginFolder::File> files = folder.files();
    for (const NKPluginFolder::File& file : files) {
        // Names are compared before loading, so libraries of other login plug-ins in the folder
        // are not opened. The first file of that name that really holds a login plug-in is taken.
        if (file.objectName != objectName)
            continue;
        if (auto* login = qobject_cast<NKCAuthcomBase*>(NKPluginFolder::instance(file.path))) {
            _loginObject = login;
            return true;
        }
    }
    return false;
}

void NKClientMainPanel::prepareLoginObject()
{
    NKCAuthcomBase* login = _loginObject;
    // Both connections are made before connectToServer() is called on the plug-in below, so that a
    // request it emits there reaches the socket.
    connect(login, &NKCAuthcomBase::authenticateRequested, this, &NKClientMainPanel::sendRequest);
    connect(login, &NKCAuthcomBase::connectToServerRequested, _serverSocket,
            &NKTcpClientSocket::connectToServer);
    login->baseSetup();
    login->uiSetup();
    login->setClientVersion(NKVersion::dolvanClientVersionSimplified());
    login->setCompany(_configuration.company);
    login->setCompanyPassword(_configuration.companyPassword);
    login->setLogin(_configuration.defaultUser);
    login->setPassword(_configuration.defaultPassword);
    login->setAutoLogin(_configuration.autoLogin);
    login->setPort(_configuration.port);
    login->setServer(_configuration.host);
    login->connectToServer(_configuration.host, _configuration.port, _configuration.company,
                           _configuration.companyPassword, _configuration.packMaxCount,
                           _configuration.compressionFactor);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = login->frameGeometry();
        // Moves a copy of the frame so that its centre matches the free screen area; its corner is
        // then the position for the window.
        frame.moveCenter(screen->availableGeometry().center());
        login->move(frame.topLeft());
    }
    login->show();
}

// The login form and the main window take turns: this hides the main window, and showDesk() hides
// the login form.
void NKClientMainPanel::showLoginForm()
{
    if (_loginObject)
        _loginObject->show();
    hide();
}

void NKClientMainPanel::showMainWindow()
{
    if (!_loggedIn) {
        showLoginForm();
        return;
    }
    showDesk();
}

void NKClientMainPanel::showDesk()
{
    // The greeting is a log line, and a new login clears the log in resetPreviousLogin(), so it
    // has to be added after that.
    setGreetings();
    // The whole screen first: where no window manager maximises the window
    // (a virtual display), it still opens at full size.
    if (const QScreen* display = screen())
        setGeometry(display->availableGeometry());
    showMaximized();
    if (_loginObject)
        _loginObject->hide();
}

void NKClientMainPanel::delteObjs()
{
    delete _loginObject;
}

QString NKClientMainPanel::userLogin()
{
    return _loginObject ? _loginObject->login() : QString();
}

// ---- Server messages ---------------------------------------------------------

void NKClientMainPanel::processRequest(QString xmlString)
{
    // Only the root element is read here, from the document's head: a
    // reader of the whole reply would copy it first, and the form reads the
    // reply with its own.
    const NKDocumentHead head(xmlString);
    // Answers for forms have this root. Anything else belongs to the session itself and needs no
    // form.
    if (head.rootName() != QLatin1String("ActionRequest")) {
        processSessionMessage(xmlString);
        return;
    }
    const QXmlStreamAttributes& attributes = head.attributes();
    if (attributes.value(QLatin1String("ObjectType")) != QLatin1String("Component"))
        return;
    const QString name = attributes.value(QLatin1String("ObjectName")).toString();
    // After a login token was sent, replies for the user form are looked at here first. The check
    // has a reader of its own, so a reply it turns down still reaches the form whole.
    if (name == userForm && _tokenAnswersAwaited > 0) {
        QXmlStreamReader reader(xmlString);
        if (takeLoginTokenAnswer(&reader))
            return;
    }
    NKComponentBase* form = _componentMap.value(name);
    // Can happen when the form's plug-in failed to load; the reply is dropped and the user told in
    // the log.
    if (!form) {
        addLogEntry(tr("No se encontró el componente '%1' referido por el servidor").arg(name),
                    NKCentralWidget::Fault);
        return;
    }
    form->processXMLRequest(xmlString, attributes.value(QLatin1String("ObjectNameEmbedded")).toString());
}

// The session's own messages, read on from their root: the negotiation,
// the updates of the client and the login's answer.
void NKClientMainPanel::processSessionMessage(const QString& xmlString)
{
    QXmlStreamReader reader(xmlString);
    // The reader first gives the start of the document, then the root element; two steps therefore
    // reach the root.
    if (!reader.atEnd())
        reader.readNext();
    if (!reader.atEnd())
        reader.readNext();
    // Held as a copy, so the later comparisons still test the root after a handler has moved the
    // reader on.
    const QString root = reader.name().toString();
    if (root == QLatin1String("NegotiateConnection"))
        processNegotiationRequest(&reader);
    if (root == QLatin1String("UpdateFile"))
        processUpdate(false, &reader);
    if (root == QLatin1String("UpdateEnd"))
        processUpdate(true, &reader);
    if (root == QLatin1String("Authenticate"))
        receiveLoginReply(xmlString, &reader);
}

// A login replaces every form: it never runs inside a wait of a form (or of
// the login being handled), which would find its forms gone when it returns.
// Such a reply is handled once that wait is over, in the order of arrival.
void NKClientMainPanel::receiveLoginReply(const QString& xmlString, QXmlStreamReader* reader)
{
    // The third condition keeps the order: with one reply queued, a new one may not overtake it
    // even when nothing waits any more.
    if (_handlingLoginReply || NKComponentWait::isWaiting() || !_deferredLoginReplies.isEmpty()) {
        qCInfo(lcClient) << "A login reply arrived during a wait: it is handled when the wait ends";
        _deferredLoginReplies.append(xmlString);
        // Starting a running timer would begin its interval again and put off the reply already
        // queued.
        if (!_loginReplyTimer->isActive())
            _loginReplyTimer->start();
        return;
    }
    // Stays set until processAuthentication() returns, by whatever path. Message boxes and waits
    // inside it run event loops in which another login reply can arrive.
    const QScopedValueRollback<bool> handling(_handlingLoginReply, true);
    processAuthentication(reader);
}

void NKClientMainPanel::handleDeferredLoginReply()
{
    if (_handlingLoginReply || NKComponentWait::isWaiting()) {
        _loginReplyTimer->start();
        return;
    }
    // The queue cannot be empty here: the timer is started only after a reply was appended or
    // while some remain.
    const QString reply = _deferredLoginReplies.takeFirst();
    QXmlStreamReader reader(reply);
    // Brings the reader to the root element, the place where processSessionMessage() leaves it for
    // a reply handled at once.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    {
        const QScopedValueRollback<bool> handling(_handlingLoginReply, true);
        processAuthentication(&reader);
    }
    // One reply is handled per tick. The flag has been released by the end of the block above, so
    // the next tick finds it free.
    if (!_deferredLoginReplies.isEmpty())
        _loginReplyTimer->start();
}

// The client installs updates through its launcher, never while it runs:
// update replies are read and dropped.
void NKClientMainPanel::processUpdate(bool isFinalPack, QXmlStreamReader* xmlReader)
{
    Q_UNUSED(isFinalPack)
    while (!xmlReader->atEnd()) {
        if (xmlReader->readNext() == QXmlStreamReader::StartElement)
            xmlReader->readElementText(QXmlStreamReader::SkipChildElements);
    }
}

void NKClientMainPanel::sendRequest(QString requestXML)
{
    writeToServer(requestXML);
}

void NKClientMainPanel::writeToServer(const QString& document)
{
    // A compression setting that is no number gives level 0, as toInteger() answers.
    _serverSocket->writeData(document, _configuration.compressionLevel());
}

void NKClientMainPanel::writeConfidentialToServer(const QString& document)
{
    _serverSocket->writeConfidentialData(document, _configuration.compressionLevel());
}

// Gives a full document with its declaration and a single empty root element, as the keep-alive
// message needs.
QString NKClientMainPanel::emptyDocument(const QString& rootName) const
{
    QString document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeEmptyElement(rootName);
    writer.writeEndDocument();
    return document;
}

void NKClientMainPanel::keepAlive()
{
    // A tick before the login or without a connection sends nothing and leaves the silence counter
    // as it is.
    if (!_loggedIn || _serverSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // A server that says nothing while it is awaited is gone, even when its
    // connection stays open.
    _silentKeepAlives = NKComponentWait::isWaiting() ? _silentKeepAlives + 1 : 0;
    // The counter grows only while a form waits for an answer; a tick without a wait sets it to 0,
    // as does any data that arrives. An idle server is therefore never dropped for being quiet.
    if (_silentKeepAlives >= MaxSilentKeepAlives) {
        qCWarning(lcClient) << "The server has not answered for" << _silentKeepAlives
                            << "keep-alive periods: the connection is dropped";
        addLogEntry(tr("El servidor no responde: se cerró la conexión"), NKCentralWidget::Error);
        // Reset before the abort, so that the next connection starts counting at zero.
        _silentKeepAlives = 0;
        // Closes at once without waiting for unsent data. The change to unconnected reaches
        // updateStatus(), which brings the login form back.
        _serverSocket->abort();
        return;
    }
    writeToServer(emptyDocument(QStringLiteral("KeepAlive")));
}

void NKClientMainPanel::terminate()
{
    // Set before close(), because closeEvent() reads it to leave out the question about unsaved
    // work.
    _terminating = true;
    NKComponentWait::endAll();
    // Only a visible window goes through closeEvent(), which clears the login token and then
    // quits. With the window hidden, as during the login, the application is ended directly.
    if (isVisible())
        close();
    else
        QCoreApplication::quit();
}

void NKClientMainPanel::setKeepAliveInterval(int milliseconds)
{
    _keepAliveTimer->start(milliseconds);
}

// ---- Negotiation -------------------------------------------------------------

void NKClientMainPanel::processNegotiationRequest(QXmlStreamReader* xmlReader)
{
    QString serverVersion;
    QString message;
    // Stays null until a Status of 1 is read, and a user list is read only when the model exists.
    // In the reply, Status must therefore come before UserList.
    QStandardItemModel* users = nullptr;
    while (!xmlReader->atEnd()) {
        if (xmlReader->readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xmlReader->name().toString();
        if (name == QLatin1String("Status")) {
            if (xmlReader->readElementText() == QLatin1String("1"))
                users = new QStandardItemModel(this);
        } else if (name == QLatin1String("ServerVersion")) {
            serverVersion = xmlReader->readElementText();
        } else if (name == QLatin1String("Message")) {
            message = xmlReader->readElementText();
        } else if (name == QLatin1String("MessageBox")) {
            int answer = QMessageBox::Cancel;
            showMessageBox(QMessageBox::Information, tr("Actualización de DolvanClient"),
                           xmlReader->readElementText(), QMessageBox::Ok | QMessageBox::Cancel,
                           &answer);
            // Cancelling or closing the box leaves the client. quit() only asks the event loop to
            // end, so the rest of the reply is still read.
            if (answer != QMessageBox::Ok)
                QCoreApplication::quit();
        } else if (name == QLatin1String("UserList") && users) {
            readUserList(xmlReader, users);
        }
    }
    if (!_loginObject)
        return;
    // Without a granted status the login form keeps the list it had.
    if (users)
        _loginObject->setDataModel(users);
    _loginObject->setServerVersion(serverVersion);
    _loginObject->setMessage(message);
    _loginObject->setState(LoginNegotiated);
}

// Starts with the reader on the list's start tag and ends on its end tag, so the caller's loop
// goes on behind the list. Key and Login may come in either order within a user.
void NKClientMainPanel::readUserList(QXmlStreamReader* reader, QStandardItemModel* users)
{
    while (readsOn(reader, QStringLiteral("UserList"))) {
        reader->readNext();
        if (!reader->isStartElement() || reader->name() != QLatin1String("User"))
            continue;
        QString key;
        QString login;
        while (readsOn(reader, QStringLiteral("User"))) {
            reader->readNext();
            if (!reader->isStartElement())
                continue;
            if (reader->name() == QLatin1String("Key"))
                key = reader->readElementText();
            else if (reader->name() == QLatin1String("Login"))
                login = reader->readElementText();
        }
        auto* item = new QStandardItem(_windowIcon, login);
        // The item shows the login; the user's key travels with it under this role.
        item->setData(key, NKNavigationItems::GroupRole);
        users->appendRow(item);
    }
}

// ---- Authentication ----------------------------------------------------------

void NKClientMainPanel::processAuthentication(QXmlStreamReader* xmlReader)
{
    // Cleared first, so a reply without a Status counts as refused.
    _loggedIn = false;
    while (!xmlReader->atEnd()) {
        // Walks through the start tags in document order. Handlers consume what they know; unknown
        // elements are passed over.
        if (xmlReader->readNext() == QXmlStreamReader::StartElement)
            readAuthenticationElement(xmlReader, xmlReader->name().toString());
    }
    if (_loggedIn)
        completeLogin();
    else
        showLoginForm();
}

void NKClientMainPanel::readAuthenticationElement(QXmlStreamReader* reader, const QString& name)
{
    if (name == QLatin1String("Status")) {
        _loggedIn = NKClientConfiguration::toInteger(reader->readElementText()) != 0;
        // The old session is cleared at the moment Status is read. Component, Authorization and
        // unread-message elements must follow it in the reply, or the reset would throw away or
        // miss what they brought.
        if (_loggedIn)
            resetPreviousLogin();
    } else if (name == QLatin1String("UserType")) {
        _userType = NKClientConfiguration::toInteger(reader->readElementText());
    } else if (name == QLatin1String("UserKey")) {
        _userKey = reader->readElementText();
    } else if (name == QLatin1String("UserWarehouse")) {
        _userWarehouse = optionalKey(reader->readElementText());
    } else if (name == QLatin1String("UserWarehouses")) {
        const QString list = reader->readElementText().simplified();
        // Splitting an empty text would give a list with one empty entry, which would look like a
        // warehouse. "3,7" gives two entries.
        _userWarehouses = list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
    } else if (name == QLatin1String("UserSalesPlace")) {
        _userSalesPlace = optionalKey(reader->readElementText());
    } else if (name == QLatin1String("UserPriceList")) {
        _userPriceList = optionalKey(reader->readElementText());
    } else if (name == QLatin1String("UserSeller")) {
        _userSeller = optionalKey(reader->readElementText());
    } else if (name == QLatin1String("UserPettyCash")) {
        _userPettyCash = optionalKey(reader->readElementText());
    } else if (name == QLatin1String("Message")) {
        const QString message = reader->readElementText();
        if (_loginObject)
            _loginObject->setMessage(message);
    } else if (name == QLatin1String("MessageBox")) {
        showMessageBox(QMessageBox::Warning, tr("DolvanClient"), reader->readElementText(),
                       QMessageBox::Ok, nullptr);
    } else if (name == QLatin1String("UserIcon")) {
        readUserIcon(reader->readElementText());
    } else if (name == QLatin1String("UnreadMessages")) {
        _desk->setMessageCount(NKClientConfiguration::toInteger(reader->readElementText()),
                               QString());
    } else if (name == QLatin1String("Component")) {
        readComponentAccess(reader);
    } else if (name == QLatin1String("Authorization")) {
        readAuthorizations(reader);
    }
}

void NKClientMainPanel::resetPreviousLogin()
{
    // Removing a page moves the rest up, so page 0 is taken until none is left. The tool box does
    // not delete the widget it gives up, hence the delete.
    while (_moduleToolBox->count() > 0) {
        QWidget* page = _moduleToolBox->widget(0);
        _moduleToolBox->removeItem(0);
        delete page;
    }
    _searchPanel->clearComponentList();
    _accessMap.clear();
    _componentTabMap.clear();
    _activityMap.clear();
    // Answers to a token of the previous session are no longer expected, so replies for the user
    // form go to the form again.
    _tokenAnswersAwaited = 0;
    _desk->clearLog();
    // Done before the forms are deleted, since prepareComponent() gives the panel a model that it
    // got from a form.
    _searchPanel->clearModel();
    // Must precede the reading of new access data and the later scans: the scans skip names the
    // maps still hold, so old instances left there would be used on for the new user.
    deletePluginInstances();
    closeComponentWindows();
    _moduleComponentMap.clear();
    _authorizationMap.clear();
    _reportModel->removeRows(0, _reportModel->rowCount());
    // The area models belong to the main window, not to the tree views deleted above, so they have
    // to be deleted here.
    qDeleteAll(_areaModelMap);
    _areaModelMap.clear();
    if (_loginObject) {
        _loginObject->setProgress(4);
        _loginObject->setState(LoginLoggedIn);
    }
}

// The forms are gone: so are their desk windows, which held them.
void NKClientMainPanel::closeComponentWindows()
{
    // The values are copied and the map emptied before any window is deleted. A window the user
    // has closed is null by now, and deleting it does nothing.
    const QList<QPointer<QWidget>> windows = _componentWindowMap.values();
    _componentWindowMap.clear();
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

// Makes a file name of the login. Beyond what is encoded anyway, such as a slash, the dot,
// underscore and tilde are forced too: "ana.paz" becomes "ana%2Epaz", and ".." becomes "%2E%2E",
// which no longer points to a parent folder.
QString NKClientMainPanel::userIconCacheName(const QString& login)
{
    return QString::fromLatin1(login.simplified().toUtf8().toPercentEncoding(QByteArray(), "._~"));
}

void NKClientMainPanel::readUserIcon(const QString& encoded)
{
    const QString base = QCoreApplication::applicationDirPath();
    const QString folder = QStringLiteral("User");
    const QString name = userIconCacheName(userLogin());
    QByteArray picture = QByteArray::fromBase64(encoded.toLatin1());
    // A picture in the reply renews the cached one; an empty reply falls back to the picture kept
    // for this login.
    if (!picture.trimmed().isEmpty()) {
        if (!NKDiskCache::setFileContents(base, folder, name, picture))
            qCWarning(lcClient) << "Cannot cache the user's picture";
    } else {
        picture = NKDiskCache::fileContents(base, folder, name);
    }
    // Emptied first, so data that cannot be decoded shows no picture rather than the previous
    // user's.
    _userPicture = QPixmap();
    _userPicture.loadFromData(picture);
    _desk->setUserIcon(_userPicture);
}

void NKClientMainPanel::readComponentAccess(QXmlStreamReader* reader)
{
    if (_loginObject) {
        _loginObject->setProgress(5);
        _loginObject->setStateText(tr("Lista de Accesos"));
        _loginObject->setMessage(tr("Cargando lista de accesos ..."));
    }
    // One element of the reply may fill several positions: Read also decides print and export, and
    // Write decides add, copy, delete, edit and schedule. Disable stands alone, so it is granted
    // separately from Write.
    static const QMap<QString, QList<int>> positions = {
        {QStringLiteral("Module"), {ModulePosition}},
        {QStringLiteral("ReadOnlyFields"), {ReadOnlyFieldsPosition}},
        {QStringLiteral("Read"), {ReadPosition, PrintPosition, ExportPosition}},
        {QStringLiteral("Write"),
         {AddPosition, CopyPosition, DeletePosition, EditPosition, SchedulePosition}},
        {QStringLiteral("Disable"), {DisablePosition}},
        {QStringLiteral("Key"), {KeyPosition}},
    };
    QStringList access;
    // Every position exists from the start, so the assignments below stay in range, and a right
    // the reply leaves out remains empty, which accessGranted() reads as refused.
    for (int i = 0; i < AccessListSize; ++i)
        access.append(QString());
    QString name;
    while (readsOn(reader, QStringLiteral("Component"))) {
        reader->readNext();
        if (!reader->isStartElement())
            continue;
        const QString child = reader->name().toString();
        if (child == QLatin1String("Name")) {
            name = reader->readElementText();
        } else if (positions.contains(child)) {
            const QString text = reader->readElementText();
            for (int position : positions.value(child))
                access[position] = text;
        }
    }
    _accessMap.insert(name, access);
    // The reverse index, from module to its forms. It decides what the user sees: a module without
    // an entry here gets neither an area nor a row in the navigation.
    _moduleComponentMap[access.at(ModulePosition)].append(name);
}

void NKClientMainPanel::readAuthorizations(QXmlStreamReader* reader)
{
    if (_loginObject) {
        _loginObject->setProgress(6);
        _loginObject->setStateText(tr("Autorizaciones Pendientes"));
        _loginObject->setMessage(tr("Cargando lista de autorizaciones pendientes ..."));
    }
    while (readsOn(reader, QStringLiteral("Authorization"))) {
        reader->readNext();
        if (!reader->isStartElement() || reader->name() != QLatin1String("Record"))
            continue;
        // "7|2|K15" is stored under "K15" as the pair 2 and 7. Missing fields count as empty text
        // or 0, and a repeated third field replaces the earlier record, so the count shown is that
        // of distinct keys.
        const QStringList fields = reader->readElementText().split(QLatin1Char('|'));
        // A record cut short by a broken document is not stored.
        if (reader->hasError())
            break;
        _authorizationMap.insert(fields.value(2),
                                 qMakePair(NKClientConfiguration::toInteger(fields.value(1)),
                                           NKClientConfiguration::toInteger(fields.value(0))));
    }
    const int count = _authorizationMap.size();
    _desk->lblAuthorizationRequests->setText(
        tr("- %1 %2 de autorización")
            .arg(QString::number(count), count == 1 ? tr("Solictud") : tr("Solictudes")));
}

void NKClientMainPanel::completeLogin()
{
    // The order matters. Modules load the areas that buildModuleTree() turns into pages;
    // placeComponent() hangs each form under its module's row in those pages; reports look up
    // their modules; and the token needs the user form loaded.
    loadModules(QStringLiteral("DolvanModules"), QString());
    buildModuleTree();
    loadComponents(QStringLiteral("DolvanComponents"), QString(), QString());
    loadReports(QStringLiteral("DolvanReports"), QString(), QString());
    // Drawn for each login, so a page address that carries the token of an earlier session does
    // not match the new one.
    _loginToken = drawLoginToken();
    sendLoginToken(_loginToken);
    // The connection may have dropped while the forms were loading: then the
    // login form is already back and stays.
    if (_loggedIn && isServerConnected()) {
        qCInfo(lcClient) << "Logged in to" << _configuration.company << "as" << userLogin();
        showDesk();
    } else {
        showLoginForm();
    }
}

QString NKClientMainPanel::drawLoginToken()
{
    // Taken from the operating system's generator rather than a seeded sequence; as decimal text
    // it has at most 20 digits.
    return QString::number(QRandomGenerator::system()->generate64());
}

// Stores the login token in the user's record (an empty one, "''", clears it).
void NKClientMainPanel::sendLoginToken(const QString& token)
{
    NKComponentBase* users = _componentMap.value(userForm);
    if (!users) {
        qCWarning(lcClient) << "FormUser is not loaded: the login token is not stored";
        addLogEntry(tr("No se encontró el componente '%1': la sesión no queda registrada en el "
                       "servidor")
                        .arg(userForm),
                    NKCentralWidget::Warning);
        return;
    }
    // Without the user's key there is no record to update. Nothing is sent, so no answer is
    // counted either.
    if (_userKey.isEmpty())
        return;
    const QString fragment = users->editRecord({{_userKey, token}},
                                               {QStringLiteral("pkyUser"),
                                                QStringLiteral("fldAlternativeKey")},
                                               QString(), false);
    QString document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("ActionRequest"));
    // The fragment is XML already and writeDTD() passes it through unchanged; writeCharacters()
    // would escape its tags into text.
    writer.writeDTD(fragment);
    writer.writeEndElement();
    writer.writeEndDocument();
    // The document carries the session's token, so it goes by the confidential way instead of
    // writeToServer().
    writeConfidentialToServer(document);
    // Counts updates whose closing message has not come yet; processRequest() looks for their
    // answers while it is above zero.
    ++_tokenAnswersAwaited;
}

// The answers to the login token's update are the session's own business:
// the user saved nothing, so they are not shown as his save; a refusal is
// told as what it means. The server answers in order, so the first answers
// for the user form after the update are its own: the changed record, then
// the message that ends them.
bool NKClientMainPanel::takeLoginTokenAnswer(QXmlStreamReader* reader)
{
    // Goes to the root and then to its first child, whose name tells the kind of answer.
    while (!reader->atEnd() && !reader->isStartElement())
        reader->readNext();
    if (reader->isStartElement() && reader->name() == QLatin1String("ActionRequest"))
        reader->readNextStartElement();
    const QString kind = reader->name().toString();
    // The changed record is swallowed without lowering the count, because the message that closes
    // the update is still to come.
    if (kind == QLatin1String("EditRecords"))
        return true;
    // Any other answer belongs to the form and is left to the usual path.
    if (kind != QLatin1String("LogMessage"))
        return false;
    --_tokenAnswersAwaited;
    QString status;
    QString message;
    while (reader->readNextStartElement()) {
        if (reader->name() == QLatin1String("Status"))
            status = reader->readElementText();
        else if (reader->name() == QLatin1String("Message"))
            message = reader->readElementText();
        else
            reader->skipCurrentElement();
    }
    // Only a status of 0 is a refusal the user is told of. Any other value, or none, counts as
    // stored.
    if (status.trimmed() == QLatin1String("0"))
        addLogEntry(tr("La sesión no quedó registrada en el servidor: %1").arg(message),
                    NKCentralWidget::Warning);
    else
        qCDebug(lcClient) << "The server stored the login token";
    return true;
}

QString NKClientMainPanel::runGuardKey(const QString& company)
{
    return QStringLiteral("__YkwcfzAyc__%0").arg(company);
}

// The notice comes back unshown and without an owner: the caller shows it, and closing it deletes
// it. It must therefore not be deleted a second time or used after it closes.
QMessageBox* NKClientMainPanel::anotherClientNotice(const QString& company)
{
    const QString text = tr("El cliente de la empresa \"%1\" ya está abierto en este equipo. Use esa ventana: "
                            "este cliente se cierra.")
                             .arg(company);
    qCWarning(lcClient).noquote() << text;
    auto* notice = new QMessageBox(QMessageBox::Information, tr("Cliente ya abierto"), text, QMessageBox::Ok);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    return notice;
}

// Each range includes its start and excludes its end: 02:00 is morning, 12:00 afternoon, 19:00
// night. Night crosses midnight, so it is simply what the other two leave over, up to 01:59.
QString NKClientMainPanel::greetingText(const QTime& time, const QString& login)
{
    if (time >= QTime(2, 0) && time < QTime(12, 0))
        return tr("Buenos días %1 !").arg(login);
    if (time >= QTime(12, 0) && time < QTime(19, 0))
        return tr("Buenas tardes %1 !").arg(login);
    return tr("Buenas noches %1 !").arg(login);
}

void NKClientMainPanel::setGreetings()
{
    addLogEntry(greetingText(QTime::currentTime(), userLogin()), NKCentralWidget::Success);
}

// ---- The logged-in user ------------------------------------------------------

int NKClientMainPanel::userType()
{
    return _userType;
}

QString NKClientMainPanel::userKey()
{
    return _userKey;
}

QString NKClientMainPanel::userWarehouse()
{
    return _userWarehouse;
}

QStringList NKClientMainPanel::userWarehouses()
{
    return _userWarehouses;
}

QString NKClientMainPanel::userSalesPlace()
{
    return _userSalesPlace;
}

QString NKClientMainPanel::userPriceList()
{
    return _userPriceList;
}

QString NKClientMainPanel::userSeller()
{
    return _userSeller;
}

QString NKClientMainPanel::userPettyCash()
{
    return _userPettyCash;
}

QString NKClientMainPanel::sessionToken()
{
    return _loginToken;
}

QStringList NKClientMainPanel::moduleComponents(const QString& moduleName) const
{
    return _moduleComponentMap.value(moduleName);
}

// Grants only for a number other than zero. An empty entry, text that is no number and a position
// past the end of the list all refuse.
bool NKClientMainPanel::accessGranted(const QStringList& access, int position)
{
    bool ok = false;
    const int value = access.value(position).trimmed().toInt(&ok, 10);
    return ok && value != 0;
}

// A form the login reply did not name has no rights at all.
bool NKClientMainPanel::hasAccess(const QString& componentName, int position) const
{
    const auto found = _accessMap.constFind(componentName);
    return found != _accessMap.constEnd() && accessGranted(*found, position);
}

bool NKClientMainPanel::hasReadAccess(const QString& componentName)
{
    return hasAccess(componentName, ReadPosition);
}

bool NKClientMainPanel::hasAddAccess(const QString& componentName)
{
    return hasAccess(componentName, AddPosition);
}

bool NKClientMainPanel::hasCopyAccess(const QString& componentName)
{
    return hasAccess(componentName, CopyPosition);
}

bool NKClientMainPanel::hasDeleteAccess(const QString& componentName)
{
    return hasAccess(componentName, DeletePosition);
}

bool NKClientMainPanel::hasDisableAccess(const QString& componentName)
{
    return hasAccess(componentName, DisablePosition);
}

bool NKClientMainPanel::hasEditAccess(const QString& componentName)
{
    return hasAccess(componentName, EditPosition);
}

bool NKClientMainPanel::hasPrintAccess(const QString& componentName)
{
    return hasAccess(componentName, PrintPosition);
}

bool NKClientMainPanel::hasScheduleAccess(const QString& componentName)
{
    return hasAccess(componentName, SchedulePosition);
}

bool NKClientMainPanel::hasExportAccess(const QString& componentName)
{
    return hasAccess(componentName, ExportPosition);
}

QString NKClientMainPanel::readOnlyFields(const QString& componentName)
{
    // Both lookups have an empty default, so an unknown form gives an empty text.
    return _accessMap.value(componentName).value(ReadOnlyFieldsPosition);
}

// ---- Plug-in loading ---------------------------------------------------------

void NKClientMainPanel::loadModules(const QString& directory, const QString& objectName)
{
    // A request for one module that is loaded already ends here; an empty name scans the whole
    // folder and leaves out the loaded ones file by file.
    if (!objectName.isEmpty() && _moduleMap.contains(objectName))
        return;
    ScanRules rules;
    rules.directory = directory;
    rules.objectName = objectName;
    rules.missingFolderText = tr("No se encontró el directorio de Módulos : '%1'");
    scanFolder<NKModuleBase>(rules, _moduleMap, deskLog(_desk),
                             [this](NKModuleBase* module, const QString& name) {
                                 acceptModule(module, name);
                             });
    _statusBar->showMessage(tr("Listo"));
}

void NKClientMainPanel::acceptModule(NKModuleBase* module, const QString& objectName)
{
    _statusBar->showMessage(tr("Cargando Módulo : '%1'").arg(module->title()));
    // Entered in the map before its setup runs, so code reached from the setup can find the module
    // by name.
    _moduleMap.insert(objectName, module);
    module->baseSetup();
    module->initialize();
    // The area is loaded only when the login gave at least one form of the module. Other modules
    // stay in the map without a place in the navigation.
    if (!_moduleComponentMap.value(module->moduleName()).isEmpty())
        loadAreas(QStringLiteral("DolvanAreas"), module->areaName());
}

void NKClientMainPanel::loadAreas(const QString& directory, const QString& objectName)
{
    // Several modules may name the same area; the first one loads it and the rest stop here.
    if (!objectName.isEmpty() && _areaMap.contains(objectName))
        return;
    ScanRules rules;
    rules.directory = directory;
    rules.objectName = objectName;
    rules.missingFolderText = tr("No se encontró el directorio de Areas : '%1'");
    scanFolder<NKAreaBase>(rules, _areaMap, deskLog(_desk),
                           [this](NKAreaBase* area, const QString& name) {
                               _statusBar->showMessage(
                                   tr("Cargando Area : '%1'").arg(area->title()));
                               _areaMap.insert(name, area);
                               area->baseSetup();
                               area->initialize();
                           });
    _statusBar->showMessage(tr("Listo"));
}

void NKClientMainPanel::loadComponents(const QString& directory, const QString& moduleName,
                                       const QString& objectName)
{
    if (!objectName.isEmpty() && _componentMap.contains(objectName))
        return;
    _detailMap.clear();
    ScanRules rules;
    rules.directory = directory;
    rules.objectName = objectName;
    // A module name limits the scan to the forms the login listed for it. completeLogin() passes
    // none and so scans the folder whole.
    if (!moduleName.isEmpty())
        rules.extraFilters = _moduleComponentMap.value(moduleName);
    rules.missingFolderText = tr("No se encontró el directorio de Componentes : '%1'");
    rules.failureText = tr("No se pudo cargar Componente : '%1'");
    const bool scanned = scanFolder<NKComponentBase>(
        rules, _componentMap, deskLog(_desk),
        [this](NKComponentBase* form, const QString& name) { acceptComponent(form, name); });
    // A missing folder was logged by the scan; waiting for a form that cannot exist would add
    // nothing.
    if (scanned)
        awaitServerConfiguration();
    _statusBar->showMessage(tr("Listo"));
}

void NKClientMainPanel::acceptComponent(NKComponentBase* form, const QString& objectName)
{
    _statusBar->showMessage(tr("Cargando Componente : '%1'").arg(form->title()));
    // This map goes by the file's object name, while the activity counts, the search list and the
    // details go by componentName(). Lookups use one for the other, as setSearchPanelAccess()
    // does, so a form's file name and component name must agree.
    _componentMap.insert(objectName, form);
    form->baseSetup();
    _activityMap.insert(form->componentName(), 0);
    if (form->isSearchable())
        _searchPanel->appendComponent(QIcon(), form->componentName(), form->title());
    // The title becomes the object name because showInWindow() takes the window's title from
    // there.
    form->setObjectName(form->title());
    // Filed under the master's name, so a detail may load before or after its master.
    if (form->componentType() == NKComponentBase::Detail)
        _detailMap[form->masterComponent()].append(form->componentName());
    connectComponent(form);
    placeComponent(form, objectName);
}

void NKClientMainPanel::connectComponent(NKComponentBase* form)
{
    connect(form, &NKComponentBase::actionRequest, this, &NKClientMainPanel::sendRequest);
    connect(form, &NKComponentBase::addLogEntry, _desk, &NKCentralWidget::addLogEntry);
    connect(form, &NKComponentBase::dataRefreshed, _searchPanel, &NKSearchPanel::prepareView);
    connect(form, &NKComponentBase::changeStatusBarText, _statusBar,
            [this](const QString& text) { _statusBar->showMessage(text); });
    // When a form says it closes, its window is forgotten, and the next request makes a new one
    // instead of raising the old.
    connect(form, &NKComponentBase::closeRequest, this,
            &NKClientMainPanel::updateComponentInactiveStatus);
    // A message the user reads for the first time leaves the desk's unread
    // messages.
    if (form->componentName() == recipientsForm)
        connect(form, &NKComponentBase::customData, _desk, &NKCentralWidget::removeNewMessage);
}

void NKClientMainPanel::placeComponent(NKComponentBase* form, const QString& objectName)
{
    const QStringList access = _accessMap.value(objectName);
    // A stored access list always has its full length, so an empty one means the login did not
    // name the form. It stays loaded and can be found by other code, but gets no key and no row.
    if (access.isEmpty())
        return;
    const QString moduleName = access.value(ModulePosition);
    const QString key = access.value(KeyPosition);
    qCDebug(lcClient) << "Form" << objectName << "of module" << moduleName << "key" << key;
    form->setKey(key);

    NKModuleBase* module = _moduleMap.value(moduleName);
    // The way to the row runs from module to area to that area's model, then by the module's
    // title. A gap anywhere gives an empty list, so one message covers a missing module, area or
    // row.
    QStandardItemModel* model = module ? _areaModelMap.value(module->areaName()) : nullptr;
    const QList<QStandardItem*> moduleItems =
        model ? model->findItems(module->title(), Qt::MatchExactly, 0) : QList<QStandardItem*>();
    if (moduleItems.isEmpty()) {
        addLogEntry(tr("No se encontro módulo padre : '%1'").arg(moduleName),
                    NKCentralWidget::Fault);
        return;
    }
    const int group = NKNavigationItems::groupOf(form->componentType());
    // Such kinds of form are not listed in the navigation. Their key is set by now, so they work
    // when opened from elsewhere.
    if (group == 0)
        return;
    NKNavigationItems::insertFormItem(
        moduleItems.first(),
        NKNavigationItems::formItem(form->title(), form->componentName(), group));
}

// Every login waits for the server's configuration form to have its
// definition and its record before the user can go on.
void NKClientMainPanel::awaitServerConfiguration()
{
    NKComponentBase* configuration = _componentMap.value(serverConfigForm);
    if (!configuration) {
        qCWarning(lcClient) << "FormServerConfig is not loaded";
        addLogEntry(tr("No se encontró el componente '%1': se sigue sin la configuración del "
                       "servidor")
                        .arg(serverConfigForm),
                    NKCentralWidget::Warning);
        return;
    }
    // Starts the form's initialisation, then waits for it. A failed wait is only logged and the
    // login goes on; the connection may also drop meanwhile, which completeLogin() checks
    // afterwards.
    configuration->activateInit();
    if (!configuration->waitComponentInit(configuration))
        addLogEntry(tr("La configuración del servidor no llegó"), NKCentralWidget::Warning);
}

void NKClientMainPanel::loadReports(const QString& directory, const QString& unused,
                                    const QString& objectName)
{
    Q_UNUSED(unused)
    ScanRules rules;
    rules.directory = directory;
    rules.objectName = objectName;
    rules.missingFolderText = tr("No se encontró el directorio de Reportes : '%1'");
    rules.failureText = tr("No se pudo cargar Vista : '%1'");
    // A report in the map already is handed over again, unlike modules, areas and forms, which the
    // scan leaves out.
    rules.skipLoaded = false;
    // Filled during the scan with the modules that have reports, and used once for the tree after
    // it.
    QMap<QString, QString> moduleTitles;
    scanFolder<NKViewBase>(rules, _reportMap, deskLog(_desk),
                           [this, &moduleTitles](NKViewBase* view, const QString& name) {
                               qCDebug(lcClient) << "Report" << name;
                               _reportMap.insert(name, view);
                               acceptView(view, tr("Cargando Vista : '%1'"));
                               noteReportModule(view, &moduleTitles);
                           });
    buildReportTree(moduleTitles);
    _statusBar->showMessage(tr("Listo"));
}

// Common to reports and vouchers. The object name is set between the two setup steps, so the
// second one already finds it.
void NKClientMainPanel::acceptView(NKViewBase* view, const QString& loadingText)
{
    _statusBar->showMessage(loadingText.arg(view->title()));
    view->baseSetup();
    view->setObjectName(view->title());
    view->baseSetupPost();
}

void NKClientMainPanel::noteReportModule(NKViewBase* view, QMap<QString, QString>* moduleTitles)
{
    NKModuleBase* module = _moduleMap.value(view->moduleName());
    // Keyed by title, so the tree's module rows come out in title order; of two modules with one
    // title, the first noted stays. Views whose module is not loaded are left out.
    if (module && !moduleTitles->contains(module->title()))
        moduleTitles->insert(module->title(), view->moduleName());
}

void NKClientMainPanel::buildReportTree(const QMap<QString, QString>& moduleTitles)
{
    for (auto it = moduleTitles.constBegin(); it != moduleTitles.constEnd(); ++it) {
        // A module without any form for this user gets no row. Its reports then find no parent
        // below and stay out of the tree as well.
        if (_moduleComponentMap.value(it.value()).isEmpty())
            continue;
        // Never null: noteReportModule() enters only modules that are loaded.
        NKModuleBase* module = _moduleMap.value(it.value());
        _reportModel->appendRow(
            NKNavigationItems::reportModuleItem(module->icon(), it.key(), it.value()));
    }
    for (NKViewBase* view : qAsConst(_reportMap)) {
        NKModuleBase* module = _moduleMap.value(view->moduleName());
        if (!module)
            continue;
        const QList<QStandardItem*> items =
            _reportModel->findItems(module->title(), Qt::MatchExactly, 0);
        if (!items.isEmpty())
            items.first()->appendRow(NKNavigationItems::reportItem(view->title(), view->viewName()));
    }
}

// Vouchers are loaded like reports but get no row in a tree; showVoucher() finds them by name.
void NKClientMainPanel::loadVouchers(const QString& directory, const QString& objectName)
{
    if (!objectName.isEmpty() && _voucherMap.contains(objectName))
        return;
    ScanRules rules;
    rules.directory = directory;
    rules.objectName = objectName;
    rules.missingFolderText = tr("No se encontró el directorio de Comprobantes : '%1'");
    rules.failureText = tr("No se pudo cargar Comprobante : '%1'");
    rules.skipLoaded = false;
    scanFolder<NKViewBase>(rules, _voucherMap, deskLog(_desk),
                           [this](NKViewBase* view, const QString& name) {
                               _voucherMap.insert(name, view);
                               acceptView(view, tr("Cargando Comprobante : '%1'"));
                           });
    _statusBar->showMessage(tr("Listo"));
}

// ---- Navigation --------------------------------------------------------------

void NKClientMainPanel::buildModuleTree()
{
    // By title; of two areas with one title the later in object-name order wins.
    QMap<QString, NKAreaBase*> areasByTitle;
    for (NKAreaBase* area : qAsConst(_areaMap))
        areasByTitle.insert(area->title(), area);
    for (NKAreaBase* area : qAsConst(areasByTitle))
        addAreaPage(area);
}

void NKClientMainPanel::addAreaPage(NKAreaBase* area)
{
    auto* view = new QTreeView(_moduleToolBox);
    // Owned by the main window rather than the view, so resetPreviousLogin() deletes it separately
    // from the page.
    auto* model = new QStandardItemModel(0, 1, this);
    view->setExpandsOnDoubleClick(false);
    view->setHeaderHidden(true);
    view->setFrameShadow(QFrame::Sunken);
    view->setFrameShape(QFrame::Box);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setIconSize(QSize(16, 16));
    view->setModel(model);
    _moduleToolBox->addItem(view, NKNavigationItems::areaIcon(area->icon()), area->title());
    // Registered for placeComponent(), which later adds the forms to the rows made here.
    _areaModelMap.insert(area->areaName(), model);
    for (NKModuleBase* module : qAsConst(_moduleMap)) {
        // Only modules of this area for which the login gave forms; the rest would be rows that
        // lead nowhere.
        if (!_moduleComponentMap.value(module->moduleName()).isEmpty()
            && module->areaName() == area->areaName())
            model->appendRow(NKNavigationItems::moduleItem(module->icon(), module->title(),
                                                           module->moduleName()));
    }
    view->resizeColumnToContents(0);
    connect(view, &QTreeView::clicked, this, &NKClientMainPanel::componentClicked);
}

QStandardItemModel* NKClientMainPanel::areaModel(const QString& areaName) const
{
    return _areaModelMap.value(areaName);
}

void NKClientMainPanel::setNavigationEnabled(bool enabled)
{
    _moduleToolBox->setEnabled(enabled);
}

void NKClientMainPanel::componentClicked(QModelIndex index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    // Opening a form can run an event loop while it waits for the server. With the navigation and
    // the search panel off, a second click cannot start another opening inside the first.
    setNavigationEnabled(false);
    setSearchPanelEnabled(false);
    // A row below another opens the form named in it, while a top-level row is a module and leads
    // to its configuration.
    if (index.parent().isValid())
        prepareComponent(index.data(NKNavigationItems::NameRole).toString());
    else
        openModuleConfiguration(index.data(NKNavigationItems::GroupRole).toString(),
                                index.data(Qt::DisplayRole).toString());
    setSearchPanelEnabled(true);
    setNavigationEnabled(true);
}

// The configuration of a module: the form named after it ("Form" and the
// module's name without "Module", then "Config"), then its other forms of
// the configuration kind, by title.
QStringList NKClientMainPanel::moduleConfigurationForms(const QString& moduleName) const
{
    // mid(6) cuts the six letters of "Module": "ModuleSales" gives "FormSalesConfig".
    const QString named = QStringLiteral("Form%1Config").arg(moduleName.mid(6));
    QMap<QString, QString> others;
    const QStringList forms = _moduleComponentMap.value(moduleName);
    for (const QString& name : forms) {
        NKComponentBase* form = _componentMap.value(name);
        // The form named after the module is left out here because it is put in front below; it
        // would otherwise appear twice.
        if (form && name != named && form->componentType() == NKComponentBase::Config)
            others.insert(form->title(), name);
    }
    QStringList configuration = others.values();
    if (_componentMap.contains(named))
        configuration.prepend(named);
    return configuration;
}

// A module's row opens its configuration form; of several, the user picks
// one in a menu.
void NKClientMainPanel::openModuleConfiguration(const QString& moduleName, const QString& moduleTitle)
{
    const QStringList forms = moduleConfigurationForms(moduleName);
    if (forms.isEmpty()) {
        addLogEntry(tr("El módulo '%1' no tiene formularios de configuración que usted pueda abrir")
                        .arg(moduleTitle),
                    NKCentralWidget::Warning);
        return;
    }
    if (forms.size() == 1) {
        // A single form opens by the full path of a navigation click, search panel included.
        prepareComponent(forms.first());
        return;
    }
    // The menu is reused, so the actions of the module chosen before have to go first.
    _configurationMenu->clear();
    for (const QString& name : forms) {
        QAction* action = _configurationMenu->addAction(_componentMap.value(name)->title());
        // The name is captured by value, as the action fires long after the loop. popup() returns
        // at once, so by then componentClicked() has switched the navigation on again;
        // openComponent() handles its own locking.
        connect(action, &QAction::triggered, this, [this, name] { openComponent(name); });
    }
    _configurationMenu->popup(QCursor::pos());
}

// ---- Shutdown ----------------------------------------------------------------

// Leaving asks first when a form holds typed work, as closing the form does.
void NKClientMainPanel::closeEvent(QCloseEvent* event)
{
    // terminate() skips the question, since there may be nobody to answer it. A refusal leaves the
    // window and the session as they were.
    if (!_terminating && !NKUnsavedWork::confirmLeaving(_componentMap.values())) {
        event->ignore();
        return;
    }
    // Clears the stored token while the server can still be reached. Testing for the user form
    // here avoids the warning sendLoginToken() would log without it.
    if (_serverSocket->state() == QAbstractSocket::ConnectedState
        && _componentMap.contains(userForm))
        sendLoginToken(QStringLiteral("''"));
    // A short event loop gives the socket time to send the last document; quitting directly could
    // lose it.
    QEventLoop wait;
    QTimer::singleShot(ShutdownWaitMs, &wait, &QEventLoop::quit);
    wait.exec();
    if (_loginObject)
        _loginObject->close();
    delete _loginObject;
    event->accept();
    QCoreApplication::quit();
}

void NKClientMainPanel::moveEvent(QMoveEvent* event)
{
    // The active form's panels are placed again whenever the main window moves or changes size.
    _desk->emitActiveWindowState();
    QMainWindow::moveEvent(event);
}

void NKClientMainPanel::resizeEvent(QResizeEvent* event)
{
    _desk->emitActiveWindowState();
    QMainWindow::resizeEvent(event);
}

// ---- Forms on the desk -------------------------------------------------------

NKSearchPanel* NKClientMainPanel::searchPanel()
{
    return _searchPanel;
}

// A form is handed out to be asked: its designed widgets come first.
NKComponentBase* NKClientMainPanel::findComponent(const QString& componentName)
{
    NKComponentBase* form = _componentMap.value(componentName);
    if (form)
        NKDesignedWidgets::setUp(*form);
    return form;
}

NKViewBase* NKClientMainPanel::findReport(const QString& name)
{
    return _reportMap.value(name);
}

NKViewBase* NKClientMainPanel::findVoucher(const QString& name)
{
    return _voucherMap.value(name);
}

QTabWidget* NKClientMainPanel::centralTabWidget()
{
    return _desk->twdComponentView;
}

QStringList NKClientMainPanel::detailComponents(const QString& componentName)
{
    return _detailMap.value(componentName);
}

// Goes two levels down: with B a detail of A and C a detail of B, A gives B and C. Details of C
// are not included.
QStringList NKClientMainPanel::allDetailComponents(const QString& componentName)
{
    QStringList all;
    const QStringList details = _detailMap.value(componentName);
    for (const QString& detail : details)
        all << detail << _detailMap.value(detail);
    return all;
}

void NKClientMainPanel::updateComponentActivity(const QString& componentName, int delta)
{
    // An unknown name starts at 0, so no entry has to exist beforehand.
    _activityMap[componentName] += delta;
    // Only real-time forms report their use. The database configuration form always does, and
    // testing its name first spares it the question about itself.
    if (componentName != databaseConfigForm && !isRealTimeComponent(componentName))
        return;
    // The question may have let other changes of the count run meanwhile.
    const int activity = _activityMap.value(componentName);
    // A second use is not reported: going from 0 to 1 sends 1, from 1 to 2 sends nothing, from 2
    // to 1 sends 1 again and from 1 to 0 sends 0.
    if (activity > 1)
        return;
    if (activity == 0) {
        NKComponentBase* form = _componentMap.value(componentName);
        // The last use of a parameter or configuration form is not reported, so the server is
        // never told that it became inactive. Without a form the type is -1, which matches neither
        // kind.
        const int type = form ? form->componentType() : -1;
        if (type == NKComponentBase::Parameter || type == NKComponentBase::Config)
            return;
    }
    sendObjectStatus(componentName, activity);
}

bool NKClientMainPanel::isRealTimeComponent(const QString& componentName)
{
    NKComponentBase* configuration = _componentMap.value(databaseConfigForm);
    if (!configuration) {
        qCDebug(lcClient) << databaseConfigForm << "is not loaded: no form is real-time";
        return false;
    }
    // The database configuration form answers this. An empty answer counts as false, so an unknown
    // form is not real-time.
    return configuration
        ->processRequest(databaseConfigForm, QStringLiteral("isComponentRealTime"), componentName)
        .toBool();
}

void NKClientMainPanel::sendObjectStatus(const QString& componentName, int activity)
{
    QString document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeEmptyElement(QStringLiteral("ObjectStatus"));
    writer.writeAttribute(QStringLiteral("ObjectType"), QStringLiteral("Component"));
    writer.writeAttribute(QStringLiteral("ObjectName"), componentName);
    writer.writeAttribute(QStringLiteral("Active"), QString::number(activity));
    writer.writeEndDocument();
    writeToServer(document);
}

void NKClientMainPanel::registerComponentTab(const QString& componentName)
{
    // The entry itself marks the form as shown. showComponent() makes one for a dialog too,
    // without a window in _componentWindowMap, so an entry here does not promise a desk window.
    _componentTabMap.insert(componentName, _desk->twdComponentView->currentIndex());
}

int NKClientMainPanel::componentActivity(const QString& componentName) const
{
    return _activityMap.value(componentName);
}

bool NKClientMainPanel::isComponentActive(const QString& componentName)
{
    return _activityMap.value(componentName) > 0;
}

bool NKClientMainPanel::hasComponentWindow(const QString& componentName)
{
    return _componentTabMap.contains(componentName);
}

void NKClientMainPanel::setSearchPanelButtonEnabled(int button, bool enabled)
{
    _searchPanel->setButtonEnabled(button, enabled);
}

void NKClientMainPanel::setSearchPanelEnabled(bool enabled)
{
    _searchPanel->setEnabled(enabled);
}

void NKClientMainPanel::setComponentWindowsLocked(bool locked)
{
    setNavigationEnabled(false);
    setSearchPanelEnabled(false);
    for (auto it = _componentTabMap.constBegin(); it != _componentTabMap.constEnd(); ++it) {
        // Forms shown as dialogs, and windows gone meanwhile, give null here and are left alone.
        if (QWidget* window = _componentWindowMap.value(it.key()))
            window->setEnabled(!locked);
    }
    setSearchPanelEnabled(true);
    setNavigationEnabled(true);
}

void NKClientMainPanel::resetSearchProxy(NKComponentBase* form)
{
    QKSortFilterProxyModel* proxy = form->componentSearchModel();
    // A form without a search model has no filter to clear. For the others, the filter left from
    // the last use is emptied, so that it does not hide records when the form opens again.
    if (!proxy)
        return;
    proxy->setProcessHidingRows(false);
    proxy->setFilter(QMap<QString, QString>());
    proxy->invFilter();
}

// Shows the form in its desk window, making the window on first use.
void NKClientMainPanel::showInWindow(NKComponentBase* form)
{
    const QString name = form->componentName();
    // A form already shown is only brought forward, without a new activation. Its entry goes when
    // the form closes, so the next call takes the full path again.
    if (_componentTabMap.contains(name)) {
        _desk->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(_componentWindowMap.value(name)));
        return;
    }
    form->activate();
    // The form scrolls in a window that fits the desk.
    QMdiSubWindow* window = _desk->addSubWindow(NKFormWindow::deskContent(*form));
    _componentTabMap.insert(name, _desk->twdComponentView->currentIndex());
    // Kept as a guarded pointer: the window deletes itself on closing, and the entry then reads as
    // null.
    _componentWindowMap.insert(name, window);
    if (!window)
        return;
    // addSubWindow() named the window after the widget it was given, which may be a wrapper around
    // the form; the form's own name replaces that.
    window->setWindowTitle(form->objectName());
    if (form->layout())
        form->layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

// Unlike prepareComponent(), leaves the search panel on the form it shows now; the configuration
// menu opens its choices this way.
void NKClientMainPanel::openComponent(const QString& componentName)
{
    setNavigationEnabled(false);
    setSearchPanelEnabled(false);
    if (NKComponentBase* form = _componentMap.value(componentName)) {
        resetSearchProxy(form);
        showInWindow(form);
    } else {
        addLogEntry(tr("Componente '%1' no se encontró en _componentMap").arg(componentName),
                    NKCentralWidget::Fault);
    }
    setSearchPanelEnabled(true);
    setNavigationEnabled(true);
}

void NKClientMainPanel::prepareComponent(QString componentName)
{
    // Goes through findComponent() so that the form's designed widgets exist before its model and
    // window are used.
    NKComponentBase* form = findComponent(componentName);
    if (!form) {
        addLogEntry(tr("Componente '%1' no se encontró en _componentMap").arg(componentName),
                    NKCentralWidget::Fault);
        return;
    }
    if (form->isSearchable()) {
        // The panel takes the form's model first; then both the model's filter and the panel's
        // fields are emptied, so the two agree.
        _searchPanel->setModel(form->componentSearchModel());
        resetSearchProxy(form);
        _searchPanel->clearFilter();
    }
    // A form another form shows as its dialog (a record it generates, held
    // for review) leaves the dialog, keeping its record, and comes to its
    // own window with its bars.
    if (form->isWindow() && form->isVisible())
        NKUnsavedWork::closeKeepingWork(*form, *form);
    // Asked for only when the form is not open yet, and before showInWindow() activates it. A form
    // that is merely raised is not told again.
    if (!_componentTabMap.contains(componentName))
        form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    showInWindow(form);
    form->show();
}

void NKClientMainPanel::showComponent(QString componentName, bool updateStatus)
{
    NKComponentBase* form = _componentMap.value(componentName);
    if (!form) {
        addLogEntry(tr("Componente '%1' no se encontró en _componentMap").arg(componentName),
                    NKCentralWidget::Fault);
        return;
    }
    if (form->isWindow() && form->isVisible()) {
        // Already shown as a dialog: one use, one window.
        form->raise();
        form->activateWindow();
        return;
    }
    // A form open on the desk leaves its window (its close gives back its
    // uses) and comes back as the dialog, which holds them again.
    if (auto* window = qobject_cast<QMdiSubWindow*>(_componentWindowMap.value(componentName))) {
        // Made active before it is closed; closeKeepingWork() then takes the form out with the
        // record it holds.
        _desk->setActiveSubWindow(window);
        NKUnsavedWork::closeKeepingWork(*form, *window);
    }
    // Comes after the window has closed: closing ends in updateComponentInactiveStatus(), which
    // would remove an entry made earlier.
    registerComponentTab(componentName);
    // Gives the dialog back the uses that closing the window released, one for each component the
    // form holds. With false, the counts are left alone.
    if (updateStatus) {
        const QStringList held = form->heldComponents();
        for (const QString& name : held)
            updateComponentActivity(name, 1);
    }
    showAsDialog(form);
}

void NKClientMainPanel::showAsDialog(NKComponentBase* form)
{
    // A dialog of the main window stays in front of it.
    QWidget* parent = form->parentWidget() ? form->parentWidget() : window();
    form->setEnabled(true);
    form->setFunctionPanelVisible(false);
    form->setCommandBarVisible(false);
    // Setting a new parent with window flags hides the widget, so the title and modality follow
    // here and show() comes last.
    form->setParent(parent, Qt::Dialog);
    form->setWindowTitle(form->title());
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    // Done after show(), when the dialog has its final size; centring needs the real width and
    // height.
    centreOnScreen(form);
    form->raise();
    form->activateWindow();
}

// False when the form has no desk window, as with a dialog, and also when the window refused to
// close.
bool NKClientMainPanel::closeComponent(QString componentName)
{
    auto* window = qobject_cast<QMdiSubWindow*>(_componentWindowMap.value(componentName));
    return window && window->close();
}

void NKClientMainPanel::updateComponentInactiveStatus(QString componentName)
{
    if (!_componentMap.contains(componentName)) {
        addLogEntry(tr("No se encontró el componente : '%1' para ponerlo como inactivo")
                        .arg(componentName),
                    NKCentralWidget::Fault);
        return;
    }
    // Forgets where the form was shown, nothing more; the count of its uses is kept by
    // updateComponentActivity().
    _componentTabMap.remove(componentName);
    _componentWindowMap.remove(componentName);
}

void NKClientMainPanel::updateComponentPanel(QMdiSubWindow* subWindow, Qt::WindowStates oldState,
                                             Qt::WindowStates newState)
{
    Q_UNUSED(oldState)
    if (!subWindow)
        return;
    // The function panel shows for the form that becomes active on the desk. showAsDialog() had
    // switched it off if the form was a dialog before.
    if (newState.testFlag(Qt::WindowActive)) {
        if (auto* form = qobject_cast<NKComponentBase*>(NKFormWindow::formIn(subWindow)))
            form->setFunctionPanelVisible(true);
    }
    // The MDI area sets the size of a maximised or minimised window; fitting it to its form would
    // undo that.
    if (newState & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    // A form's window follows its form, within the desk.
    QMdiArea* area = subWindow->mdiArea();
    // Only windows that hold a form in its scrolling wrapper are fitted to the desk. Others take
    // the size of their content.
    if (area && qobject_cast<NKFormWindow*>(subWindow->widget()))
        NKFormWindow::fitToDesk(*subWindow, NKFormWindow::roomOf(*area));
    else
        subWindow->adjustSize();
}

NKComponentBase* NKClientMainPanel::searchPanelComponent()
{
    return _componentMap.value(_searchPanel->currentComponent());
}

void NKClientMainPanel::setSearchPanelAccess(QString componentName)
{
    // The panel may name a form that is not loaded; its buttons then stay as they are.
    NKComponentBase* form = _componentMap.value(componentName);
    if (!form)
        return;
    // User types 0 and 1 may change records in any form; for others the form itself must allow
    // writing. The rights of the login are still needed on top.
    const bool writable = _userType < 2 || form->isWriteRead();
    const bool notConfiguration = form->componentType() != NKComponentBase::Config;
    const bool change = writable && notConfiguration;
    // New, copy, disable and delete need the right and a form open to change, so a configuration
    // form offers none of them. Print and export only read and depend on their right alone.
    _searchPanel->setButtonEnabled(NKSearchPanel::NewButton, hasAddAccess(componentName) && change);
    _searchPanel->setButtonEnabled(NKSearchPanel::CopyButton, hasCopyAccess(componentName) && change);
    _searchPanel->setButtonEnabled(NKSearchPanel::PrintButton, hasPrintAccess(componentName));
    _searchPanel->setButtonEnabled(NKSearchPanel::ExportButton, hasExportAccess(componentName));
    _searchPanel->setButtonEnabled(NKSearchPanel::DisableButton,
                                   hasDisableAccess(componentName) && change);
    _searchPanel->setButtonEnabled(NKSearchPanel::DeleteButton,
                                   hasDeleteAccess(componentName) && change);
}

void NKClientMainPanel::reqBrowse(QString table, qulonglong packNumber, bool resolveKeys,
                                  bool sendToServer, QString whereCondition)
{
    if (NKComponentBase* form = searchPanelComponent())
        form->browseRecordsXML(table, packNumber, resolveKeys, sendToServer, whereCondition, true,
                               false, false, false, QString());
}

void NKClientMainPanel::deleteRecord()
{
    if (NKComponentBase* form = searchPanelComponent())
        form->deleteSetup(_searchPanel->currentKeys(), _searchPanel->currentModifiers(), true);
}

void NKClientMainPanel::insertRecord()
{
    NKComponentBase* form = searchPanelComponent();
    // A new record replaces what the user typed: he agrees first.
    if (!form || !NKUnsavedWork::confirmDiscard(*form))
        return;
    form->addSetup();
    showInWindow(form);
}

void NKClientMainPanel::editRecord()
{
    editRecordForm(_searchPanel->currentIndex());
}

void NKClientMainPanel::editRecordForm(QModelIndex index)
{
    if (!index.isValid())
        return;
    NKComponentBase* form = searchPanelComponent();
    // The record chosen replaces what the user typed: he agrees first.
    if (!form || !NKUnsavedWork::confirmDiscard(*form))
        return;
    // Kept off while the record loads, so that another row cannot be chosen meanwhile.
    setSearchPanelEnabled(false);
    form->editSetupFromIndex(index);
    showInWindow(form);
    // A form with details leaves the panel off when this returns; it is switched on later through
    // setSearchPanelEnabled(), once someone else decides that the details are ready.
    if (detailComponents(form->componentName()).isEmpty())
        setSearchPanelEnabled(true);
}

void NKClientMainPanel::requestMessages()
{
    NKComponentBase* messages = findComponent(recipientsForm);
    if (!messages) {
        addLogEntry(tr("No se encontró componente de mensajería"), NKCentralWidget::Error);
        return;
    }
    // The form answers at once with a map of message keys and values. An answer that is no map
    // becomes an empty one, and the desk shows an empty list.
    _desk->loadMessagesView(
        messages->processRequestExec(QStringLiteral("GetUnreadMessages"), QVariant()).toMap());
}

// Opens a message of the desk's list: the message form shows it once the
// group form (which names the recipients) is ready.
void NKClientMainPanel::loadMessage(QString messageKey)
{
    NKComponentBase* groups = _componentMap.value(QStringLiteral("FormGroup"));
    NKComponentBase* messages = _componentMap.value(QStringLiteral("FormMessage"));
    if (!groups || !messages) {
        addLogEntry(tr("No se encontró componente de mensajería"), NKCentralWidget::Error);
        return;
    }
    groups->activateInit();
    // When the group form does not become ready, the message is not opened at all.
    if (!groups->waitComponentInit(groups))
        return;
    messages->searchRecordXML(messageKey, true, QStringLiteral("Complete"), nullptr);
}

// ---- Reports, planner and maintenance service --------------------------------

QString NKClientMainPanel::reportBrowserPlugin()
{
    return QStringLiteral("DolvanBrowser/DolvanReportBrowser");
}

NKReportBrowser* NKClientMainPanel::reportBrowser()
{
    // Loaded on first use and kept. A failure is not remembered, so the next report tries again.
    if (_reportBrowser)
        return _reportBrowser;
    NKSharedGraphicsContext::ensure();
    // The loader is local, but the library stays loaded after it goes; destroying a QPluginLoader
    // does not unload the plug-in.
    QPluginLoader loader(reportBrowserPlugin());
    auto* factory = qobject_cast<NKReportBrowserFactory*>(loader.instance());
    if (!factory) {
        qCWarning(lcClient) << "No report browser:" << loader.errorString();
        addLogEntry(tr("No se pudo cargar el visor de reportes (%1)").arg(loader.errorString()),
                    NKCentralWidget::Error);
        return nullptr;
    }
    // Guarded, because the browser keeps the log function and may call it when the desk is gone.
    QPointer<NKCentralWidget> desk(_desk);
    _reportBrowser = factory->createReportBrowser([desk](const QString& text) {
        if (desk)
            desk->addLogEntry(text, NKCentralWidget::Warning);
    });
    _reportBrowser->setProgramCommands(_configuration.externalPrograms);
    return _reportBrowser;
}

void NKClientMainPanel::createMaintenanceClient()
{
    delete _maintenanceClient;
    // Cleared at once, because the function may return just below; postMaintenanceItem() takes
    // null to mean that no service is configured.
    _maintenanceClient = nullptr;
    if (!_configuration.hasHawkSettings())
        return;
    NKMaintenanceClient::Credentials credentials;
    credentials.id = _configuration.hawkId;
    credentials.key = _configuration.hawkKey;
    credentials.host = _configuration.hawkHost;
    credentials.port = _configuration.hawkPort;
    _maintenanceClient = new NKMaintenanceClient(credentials, this);
    connect(_maintenanceClient, &NKMaintenanceClient::addLogEntry, _desk,
            &NKCentralWidget::addLogEntry);
}

QString NKClientMainPanel::pageAddress(NKViewBase* view)
{
    // Runs before the parameters are read, so that the address carries the values it sets.
    view->prepare();
    // The view keeps its own parameters; the token travels with this page only.
    const QStringList parameters = view->parameters()
        << NKViewBase::parameter(QStringLiteral("token"), _loginToken);
    return view->pageUrl(parameters);
}

void NKClientMainPanel::reportClicked(QModelIndex index)
{
    // Top-level rows are modules and open nothing; only the reports below them do.
    if (!index.isValid() || index.column() != 0 || !index.parent().isValid())
        return;
    const QString name = index.data(NKNavigationItems::NameRole).toString();
    NKViewBase* view = _reportMap.value(name);
    if (!view) {
        addLogEntry(tr("Reporte '%1' no se encontró en _reportMap").arg(name),
                    NKCentralWidget::Fault);
        return;
    }
    showBrowserWindow(pageAddress(view));
}

void NKClientMainPanel::showVoucher(const QString& voucherName)
{
    NKViewBase* view = _voucherMap.value(voucherName);
    if (!view)
        return;
    // Built once and used for both calls below, so the browser gets the same token and parameters
    // each time.
    const QString address = pageAddress(view);
    NKReportBrowser* browser = reportBrowser();
    // reportBrowser() has already logged why the browser is missing.
    if (!browser)
        return;
    if (view->viewApp() == NKViewBase::ShowInBrowser) {
        browser->browserWindow()->show();
        browser->browserWindow()->raise();
    }
    browser->setUrl(address);
    if (view->viewApp() == NKViewBase::Print)
        browser->firefox();
    showBrowserWindow(address);
}

void NKClientMainPanel::showBrowserWindow(const QString& url)
{
    NKReportBrowser* browser = reportBrowser();
    if (!browser)
        return;
    QWidget* window = browser->browserWindow();
    window->show();
    window->raise();
    browser->setUrl(url);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Without a screen to measure, the browser takes the size of the main window.
    if (screens.isEmpty()) {
        window->resize(size());
        return;
    }
    // Takes 60 percent of the first screen, starting at 20 percent: on 1920 by 1080 the window is
    // 1152 by 648 at 384, 216.
    const QSize available = screens.first()->availableSize();
    window->move(int(available.width() * 0.2), int(available.height() * 0.2));
    window->resize(int(available.width() * 0.6), int(available.height() * 0.6));
}

void NKClientMainPanel::centreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Half of the space left over on each axis: with 1920 by 1040 available, a window of 800 by
    // 600 goes to 560, 220.
    window->move((available.width() - window->width()) / 2,
                 (available.height() - window->height()) / 2);
}

void NKClientMainPanel::setPlannerSubject(const QString& text)
{
    _planner->ledSubject->setText(text);
}

QString NKClientMainPanel::plannerRequestXML(const QStringList& data)
{
    return _planner->plannerRequestXML(data);
}

void NKClientMainPanel::sendPlannerRequest(const QStringList& data)
{
    _planner->sendPlannerRequest(data);
}

void NKClientMainPanel::showPlanner()
{
    _planner->loadGroups();
    _planner->show();
    // After show(), since the centre depends on the size the planner then has.
    centreOnScreen(_planner);
}

// False also tells the caller that no service is configured, a case that is logged with the item's
// first value; an empty item gives an empty text there.
bool NKClientMainPanel::postMaintenanceItem(int kind, const QStringList& item)
{
    if (!_maintenanceClient) {
        addLogEntry(tr("El servicio de mantenimiento no está configurado: el item '%1' no se "
                       "envió a Fracttal")
                        .arg(item.value(0)),
                    NKCentralWidget::Warning);
        return false;
    }
    return _maintenanceClient->postItem(kind, item);
}
