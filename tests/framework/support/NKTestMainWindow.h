#ifndef NKTESTMAINWINDOW_H
#define NKTESTMAINWINDOW_H

#include "NKMainWindowBase.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class NKComponentBase;
class NKTestComponent;

// The host as the framework's tests need it: it loads and registers forms
// the way the client panel does, routes server replies to them, and records
// what the forms ask of it (requests sent, log lines, activity, locks) so
// that tests can look. Services the tests do not configure answer empty.
class NKTestMainWindow : public NKMainWindowBase
{
    Q_OBJECT

public:
    NKTestMainWindow();
    ~NKTestMainWindow() override;

    // A host for forms loaded from their plug-ins; null when another host
    // lives in this program. A plug-in's form is one object in a process
    // and talks to the host made last, so two hosts of such forms cannot
    // live side by side: a second till is another process (NKOtherTill).
    static std::unique_ptr<NKTestMainWindow> soleHost();
    // Why soleHost gave none, for the test's failure.
    static QString secondHostError();

    // Sets the form up and registers it as the panel's loader does: baseSetup,
    // the map of loaded forms, its master's details, its signals.
    void addComponent(NKComponentBase* form);
    // A test form of its own, registered like any other and gone with the host.
    NKTestComponent* addTestComponent(const QString& name, int type,
                                      const QString& table = QString(),
                                      const QString& master = QString());
    // Forgets the first of its own test forms and deletes it.
    void removeTestComponent(NKTestComponent* form);
    // Loads every form plug-in of a folder with QPluginLoader; the number loaded.
    int loadComponentsFrom(const QString& directory);
    // Hands a server reply to the form it names, as the panel's router does.
    void deliver(const QString& reply);

    void setConfigPackMaxCount(int count) { _packMaxCount = count; }
    void setServer(const QString& host, const QString& company)
    {
        _serverHost = host;
        _company = company;
    }
    void setUserType(int type) { _userType = type; }
    void setUserLogin(const QString& login) { _userLogin = login; }
    // The logged-in user's key; empty until a test gives one.
    void setUserKey(const QString& key) { _userKey = key; }
    // The warehouses assigned to the user, as the login tells them.
    void setUserWarehouses(const QStringList& keys) { _userWarehouses = keys; }
    void setSessionToken(const QString& token) { _sessionToken = token; }
    // The maintenance service the forms reach: its identity (hawkId) and
    // what carries an item there (postMaintenanceItem). Without it the host
    // has no identity and posts nothing.
    using MaintenancePost = std::function<bool(int kind, const QStringList& item)>;
    void setMaintenanceService(const QString& id, MaintenancePost post)
    {
        _maintenanceId = id;
        _maintenancePost = std::move(post);
    }
    // A voucher view that loadVouchers finds under that name (the host does
    // not own it).
    void addVoucher(const QString& name, NKViewBase* view) { _vouchers.insert(name, view); }
    void setComponentWindow(const QString& name, bool open);
    // Whether the forms the host is told to show are shown, as the desk
    // shows them (by default they are not).
    void setShowingComponents(bool showing) { _showingComponents = showing; }
    // The twelve access texts of a form, by position.
    void setAccessList(const QString& name, const QStringList& access);
    // Access texts that allow everything.
    static QStringList fullAccess();
    // Every right on each of those forms.
    void grantFullAccess(const QStringList& names);
    // The rights on each form that a login answer (Authenticate) lists, read
    // as the client panel reads them.
    void setAccessFromLogin(const QString& answer);

    QStringList sentRequests() const { return _sentRequests; }
    QList<QPair<QString, int>> logEntries() const { return _logEntries; }
    QStringList logTexts() const;
    int activity(const QString& name) const { return _activity.value(name); }
    bool windowsLocked() const { return _windowsLocked; }
    QStringList voucherLoads() const { return _voucherLoads; }
    QStringList shownVouchers() const { return _shownVouchers; }
    QStringList browserUrls() const { return _browserUrls; }
    int plannerShown() const { return _plannerShown; }
    // The forms the host was told to close, oldest first.
    QStringList closedComponents() const { return _closedComponents; }
    QString plannerSubject() const { return _plannerSubject; }
    // The numbers of the custom queries that the form and its sub-forms sent
    // and no delivered answer has answered yet.
    QList<int> unansweredQueries(const QString& componentName) const;
    void clearRecords();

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
    void loadComponents(const QString& directory, const QString& objectName,
                        const QString& componentName) override;
    void loadReports(const QString& directory, const QString& objectName,
                     const QString& reportName) override;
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

public slots:
    void showComponent(QString componentName, bool updateStatus = true) override;
    bool closeComponent(QString componentName) override;
    void updateComponentPanel(QMdiSubWindow* subWindow, Qt::WindowStates oldState,
                              Qt::WindowStates newState) override;

signals:
    void requestSent(QString xmlRequest);

private:
    bool hasAccess(const QString& componentName, int position) const;
    // Notes the custom queries a request asks, or forgets those an answer
    // answers.
    void noteQueries(const QString& document, bool asked);

    NKSearchPanel* _searchPanel;
    std::vector<std::unique_ptr<NKTestComponent>> _testComponents;
    QHash<QString, QStringList> _details;
    QHash<QString, QStringList> _access;
    QHash<QString, int> _activity;
    QStringList _sentRequests;
    // Form (and sub-form) name -> numbers of its unanswered custom queries.
    QHash<QString, QList<int>> _unansweredQueries;
    QList<QPair<QString, int>> _logEntries;
    QList<QPointer<QObject>> _pluginInstances;
    QHash<QString, NKViewBase*> _vouchers;
    QStringList _voucherLoads;
    QStringList _shownVouchers;
    QStringList _browserUrls;
    QStringList _componentWindows;
    int _plannerShown = 0;
    QString _plannerSubject;
    QString _sessionToken;
    QString _serverHost = QStringLiteral("127.0.0.1");
    QString _company;
    int _packMaxCount = 100;
    int _userType = 0;
    QString _userLogin;
    QString _userKey;
    QStringList _userWarehouses;
    QStringList _closedComponents;
    bool _showingComponents = false;
    bool _windowsLocked = false;
    QString _maintenanceId;
    MaintenancePost _maintenancePost;
};

#endif // NKTESTMAINWINDOW_H
