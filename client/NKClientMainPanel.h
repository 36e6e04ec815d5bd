#ifndef NKCLIENTMAINPANEL_H
#define NKCLIENTMAINPANEL_H

#include "NKClientConfiguration.h"
#include "NKMainWindowBase.h"

#include <QAbstractSocket>
#include <QIcon>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class NKAreaBase;
class NKReportBrowser;
class NKCAuthcomBase;
class NKCentralWidget;
class NKMaintenanceClient;
class NKPlanner;
class NKTcpClientSocket;
class QDockWidget;
class QMenu;
class QMessageBox;
class QStandardItem;
class QStandardItemModel;
class QStatusBar;
class QTime;
class QTimer;
class QToolBox;
class QTreeView;
class QXmlStreamReader;

// The client's main window and the one host of the forms. It owns the server
// connection and the logged-in user, loads the login, module, area, form,
// report and voucher plug-ins, routes every request of the forms to the
// server and every reply of the server to its form, keeps the connection
// alive and shows the navigation docks and the desk.
class NKClientMainPanel : public NKMainWindowBase
{
    Q_OBJECT

public:
    // How often a logged-in client tells the server it is still there.
    static constexpr int KeepAliveIntervalMs = 20000;
    // While the client waits for the server, this many keep-alive periods
    // without a byte from it drop the connection, which ends every wait.
    static constexpr int MaxSilentKeepAlives = 3;
    // How often a login reply put off by a wait looks whether the wait is over.
    static constexpr int LoginReplyRetryMs = 50;
    // How long the shutdown waits for its last request to leave.
    static constexpr int ShutdownWaitMs = 1000;
    // The file the client reads its settings from, in the working directory.
    static QString configurationFileName();

    NKClientMainPanel();
    ~NKClientMainPanel() override;

    // ---- NKMainWindowBase -------------------------------------------------
    NKSearchPanel* searchPanel() override;
    NKComponentBase* findComponent(const QString& componentName) override;
    NKViewBase* findReport(const QString& name) override;
    NKViewBase* findVoucher(const QString& name) override;
    QTabWidget* centralTabWidget() override;
    QStringList detailComponents(const QString& componentName) override;
    QStringList allDetailComponents(const QString& componentName) override;
    QString serverHost() override;
    QString company() override;
    void loadAuthenticationPlugin(const QString& directory, const QString& objectName) override;
    void loadConfiguration(const QString& fileName) override;
    void loadAreas(const QString& directory, const QString& objectName) override;
    void loadComponents(const QString& directory, const QString& moduleName,
                        const QString& objectName) override;
    void loadReports(const QString& directory, const QString& unused,
                     const QString& objectName) override;
    void loadVouchers(const QString& directory, const QString& objectName) override;
    void loadModules(const QString& directory, const QString& objectName) override;
    void showVoucher(const QString& voucherName) override;
    int configPackMaxCount() override;
    int userType() override;
    QString userKey() override;
    QString userLogin() override;
    QString userWarehouse() override;
    QStringList userWarehouses() override;
    QString userSalesPlace() override;
    QString userPriceList() override;
    QString userSeller() override;
    QString userPettyCash() override;
    QString sessionToken() override;
    void updateComponentActivity(const QString& componentName, int delta) override;
    void registerComponentTab(const QString& componentName) override;
    bool isComponentActive(const QString& componentName) override;
    bool hasComponentWindow(const QString& componentName) override;
    void setSearchPanelButtonEnabled(int button, bool enabled) override;
    void setSearchPanelEnabled(bool enabled) override;
    void setNavigationEnabled(bool enabled) override;
    void setPlannerSubject(const QString& text) override;
    QString plannerRequestXML(const QStringList& data) override;
    void sendPlannerRequest(const QStringList& data) override;
    void showBrowserWindow(const QString& url) override;
    void showPlanner() override;
    void setComponentWindowsLocked(bool locked) override;
    bool isSoapEnabled() override;
    QString hawkId() override;
    QString hawkKey() override;
    QString hawkHost() override;
    QString hawkPort() override;
    bool postMaintenanceItem(int kind, const QStringList& item) override;
    bool hasReadAccess(const QString& componentName) override;
    bool hasAddAccess(const QString& componentName) override;
    bool hasCopyAccess(const QString& componentName) override;
    bool hasDeleteAccess(const QString& componentName) override;
    bool hasDisableAccess(const QString& componentName) override;
    bool hasEditAccess(const QString& componentName) override;
    bool hasPrintAccess(const QString& componentName) override;
    bool hasScheduleAccess(const QString& componentName) override;
    bool hasExportAccess(const QString& componentName) override;
    QString readOnlyFields(const QString& componentName) override;
    void openComponent(const QString& componentName) override;

    // ---- What start-up and the tests read ---------------------------------
    // The login plug-in's window; null before it is loaded and after shutdown.
    NKCAuthcomBase* loginObject() const;
    bool isLoggedIn() const { return _loggedIn; }
    NKCentralWidget* desk() const { return _desk; }
    NKPlanner* planner() const { return _planner; }
    // The report browser, loaded and made the first time a page is shown:
    // the web engine starts only when the user asks for a report. Null (and
    // the desk told why) when its plug-in cannot be loaded.
    NKReportBrowser* reportBrowser();
    // Where the browser's plug-in is looked for: the name QPluginLoader
    // finds in the program's folder or another library path.
    static QString reportBrowserPlugin();
    // The client of the maintenance service; null unless it is configured.
    NKMaintenanceClient* maintenanceClient() const { return _maintenanceClient; }
    NKTcpClientSocket* serverSocket() const { return _serverSocket; }
    QToolBox* moduleToolBox() const { return _moduleToolBox; }
    // The menu of a module's configuration forms, shown by a click on the
    // row of a module that has several.
    QMenu* configurationMenu() const { return _configurationMenu; }
    QStandardItemModel* reportModel() const { return _reportModel; }
    // The navigation model of an area page; null when the area has none.
    QStandardItemModel* areaModel(const QString& areaName) const;
    const NKClientConfiguration& configuration() const { return _configuration; }
    QPixmap userPicture() const { return _userPicture; }
    int pendingAuthorizations() const { return _authorizationMap.size(); }
    QStringList moduleComponents(const QString& moduleName) const;
    // How many uses of the form are open.
    int componentActivity(const QString& componentName) const;
    // Changes the keep-alive interval (tests use a short one).
    void setKeepAliveInterval(int milliseconds);
    // Ends the program as the user would close it, from any wait: the waits
    // in progress end and no new one starts.
    void terminate();

    // The key of the single-instance guard: one client per company and machine.
    static QString runGuardKey(const QString& company);
    // The message that tells the user why a second client of that company
    // does not open; deleted when closed.
    static QMessageBox* anotherClientNotice(const QString& company);
    // The greeting of the log for that time of day.
    static QString greetingText(const QTime& time, const QString& login);
    // A new login token: an unsigned 64-bit number from the system's secure
    // random source, in decimal.
    static QString drawLoginToken();
    // Whether the text at that position of an access list grants the right:
    // a decimal integer other than 0, blanks around it allowed.
    static bool accessGranted(const QStringList& access, int position);
    // The name under which the user's picture is cached: the login with its
    // blanks simplified and every character that could leave the cache
    // folder or end the name part of its file percent-encoded.
    static QString userIconCacheName(const QString& login);
    // The address of a view's page for this session: the view's address and
    // page, then its parameters and the login token, always the last one.
    QString pageAddress(NKViewBase* view);

public slots:
    void editRecordForm(QModelIndex index);
    void processAuthentication(QXmlStreamReader* xmlReader);
    void processNegotiationRequest(QXmlStreamReader* xmlReader);
    void processRequest(QString xmlString);
    void processSessionMessage(const QString& xmlString);
    void processUpdate(bool isFinalPack, QXmlStreamReader* xmlReader);
    void sendRequest(QString requestXML);
    void setGreetings();
    void showMainWindow();
    // Greets the user and shows the main window over the login form.
    void showDesk();
    void updateStatus(QAbstractSocket::SocketState status);
    void updateComponentPanel(QMdiSubWindow* subWindow, Qt::WindowStates oldState,
                              Qt::WindowStates newState) override;
    void keepAlive();
    void delteObjs();
    void componentClicked(QModelIndex index);
    void prepareComponent(QString componentName);
    void reportClicked(QModelIndex index);
    void showComponent(QString componentName, bool updateStatus = true) override;
    bool closeComponent(QString componentName) override;
    void setSearchPanelAccess(QString componentName);
    void updateComponentInactiveStatus(QString componentName);
    void reqBrowse(QString table, qulonglong packNumber, bool resolveKeys, bool sendToServer,
                   QString whereCondition);
    void requestMessages();
    void loadMessage(QString messageKey);
    void deleteRecord();
    void editRecord();
    void insertRecord();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Construction.
    void buildMenuBar();
    void buildNavigationDock();
    void connectSearchPanel();
    void makeConnections();

    // Login plug-in.
    bool loadLoginObject(const QString& directory, const QString& objectName);
    void prepareLoginObject();
    void showLoginForm();

    // Negotiation and authentication replies.
    void receiveLoginReply(const QString& xmlString, QXmlStreamReader* reader);
    void handleDeferredLoginReply();
    void readUserList(QXmlStreamReader* reader, QStandardItemModel* users);
    void resetPreviousLogin();
    void closeComponentWindows();
    // Deletes every module, area, form, report and voucher and empties their tables.
    void deletePluginInstances();
    void readAuthenticationElement(QXmlStreamReader* reader, const QString& name);
    void readUserIcon(const QString& encoded);
    void readComponentAccess(QXmlStreamReader* reader);
    void readAuthorizations(QXmlStreamReader* reader);
    void completeLogin();
    void sendLoginToken(const QString& token);
    // Takes an answer to the login token's update; false when the document
    // is something else for the user form.
    bool takeLoginTokenAnswer(QXmlStreamReader* reader);

    // Plug-in loading.
    void acceptModule(NKModuleBase* module, const QString& objectName);
    void acceptComponent(NKComponentBase* form, const QString& objectName);
    void connectComponent(NKComponentBase* form);
    void placeComponent(NKComponentBase* form, const QString& objectName);
    void acceptView(NKViewBase* view, const QString& loadingText);
    // Remembers the title of the view's module, the first view of a title winning.
    void noteReportModule(NKViewBase* view, QMap<QString, QString>* moduleTitles);
    void buildReportTree(const QMap<QString, QString>& moduleTitles);
    void awaitServerConfiguration();
    void buildModuleTree();
    void addAreaPage(NKAreaBase* area);
    QStringList moduleConfigurationForms(const QString& moduleName) const;
    void openModuleConfiguration(const QString& moduleName, const QString& moduleTitle);

    // Forms on the desk.
    bool hasAccess(const QString& componentName, int position) const;
    // Asks FormDatabaseConfig whether the form announces its use to the server.
    bool isRealTimeComponent(const QString& componentName);
    void sendObjectStatus(const QString& componentName, int activity);
    void showAsDialog(NKComponentBase* form);
    // Moves the window to the centre of the primary screen's available area.
    static void centreOnScreen(QWidget* window);
    void writeToServer(const QString& document);
    void writeConfidentialToServer(const QString& document);
    // An XML document made of one empty element.
    QString emptyDocument(const QString& rootName) const;
    void showInWindow(NKComponentBase* form);
    void resetSearchProxy(NKComponentBase* form);
    NKComponentBase* searchPanelComponent();
    void addLogEntry(const QString& text, int messageType);

    // The maintenance service.
    void createMaintenanceClient();

    QIcon _windowIcon;
    QPixmap _userPicture;
    QString _userWarehouse;
    QString _userSalesPlace;
    QString _userPriceList;
    QString _userSeller;
    QString _userPettyCash;
    QString _loginToken;
    // Updates of the login token whose answers have not arrived.
    int _tokenAnswersAwaited = 0;
    QStringList _userWarehouses;
    QMap<QString, QStandardItemModel*> _areaModelMap;
    QMap<QString, QPair<int, int>> _authorizationMap;
    QStandardItemModel* _reportModel = nullptr;
    QToolBox* _moduleToolBox = nullptr;
    QMenu* _configurationMenu = nullptr;
    QTreeView* _reportTree = nullptr;
    bool _loggedIn = false;
    QDockWidget* _modulesDock = nullptr;
    QDockWidget* _reportsDock = nullptr;
    QDockWidget* _searchDock = nullptr;
    QMap<QString, QStringList> _detailMap;
    QMap<QString, QStringList> _moduleComponentMap;
    QMap<QString, QStringList> _accessMap;
    QMap<QString, int> _componentTabMap;
    QMap<QString, QPointer<QWidget>> _componentWindowMap;
    QMap<QString, int> _activityMap;
    QStatusBar* _statusBar = nullptr;
    NKClientConfiguration _configuration;
    QString _configurationFile;
    QPointer<NKCAuthcomBase> _loginObject;
    NKCentralWidget* _desk = nullptr;
    NKTcpClientSocket* _serverSocket = nullptr;
    NKPlanner* _planner = nullptr;
    NKReportBrowser* _reportBrowser = nullptr;
    NKMaintenanceClient* _maintenanceClient = nullptr;
    QMap<QString, NKAreaBase*> _areaMap;
    QMap<QString, NKViewBase*> _reportMap;
    QMap<QString, NKViewBase*> _voucherMap;
    QString _userKey;
    int _userType = 0;
    NKSearchPanel* _searchPanel = nullptr;
    QTimer* _keepAliveTimer = nullptr;
    QTimer* _loginReplyTimer = nullptr;
    int _silentKeepAlives = 0;
    bool _handlingLoginReply = false;
    // The program is told to end: it leaves without asking.
    bool _terminating = false;
    QStringList _deferredLoginReplies;
};

#endif // NKCLIENTMAINPANEL_H
