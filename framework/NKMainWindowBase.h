#ifndef NKMAINWINDOWBASE_H
#define NKMAINWINDOWBASE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

class NKComponentBase;
class NKModuleBase;
class NKSearchPanel;
class NKViewBase;
class QMdiSubWindow;
class QTabWidget;

// The host as the forms see it: an abstract main window that the client
// panel implements. Exactly one exists per process; forms, sub-forms and
// views reach it through mainWindowInstance() without being handed a pointer.
//
// The order of the pure operations is part of the contract with every
// plug-in: new operations go after the existing ones, never between them.
class DOLVAN_FRAMEWORK_EXPORT NKMainWindowBase : public QMainWindow
{
    Q_OBJECT

public:
    NKMainWindowBase();
    ~NKMainWindowBase() override;

    static NKMainWindowBase* mainWindowInstance();

    virtual NKSearchPanel* searchPanel() = 0;
    // The loaded form of that object name; null when it is not loaded (no
    // access, or no plug-in file). Never creates one.
    virtual NKComponentBase* findComponent(const QString& componentName) = 0;
    virtual NKViewBase* findReport(const QString& name) = 0;
    virtual NKViewBase* findVoucher(const QString& name) = 0;
    virtual QTabWidget* centralTabWidget() = 0;
    // Names of the loaded forms whose masterComponent is that form, in load order.
    virtual QStringList detailComponents(const QString& componentName) = 0;
    // Each detail form of that form followed by its own detail forms (two levels).
    virtual QStringList allDetailComponents(const QString& componentName) = 0;
    virtual QString serverHost() = 0;
    virtual QString company() = 0;
    virtual void loadAuthenticationPlugin(const QString& directory, const QString& objectName) = 0;
    virtual void loadConfiguration(const QString& fileName) = 0;
    virtual void loadAreas(const QString& directory, const QString& objectName) = 0;
    virtual void loadComponents(const QString& directory, const QString& objectName,
                                const QString& componentName) = 0;
    virtual void loadReports(const QString& directory, const QString& objectName,
                             const QString& reportName) = 0;
    virtual void loadVouchers(const QString& directory, const QString& objectName) = 0;
    virtual void loadModules(const QString& directory, const QString& objectName) = 0;
    virtual void showVoucher(const QString& voucherName) = 0;
    // Records per browse pack for the paging policy that follows the configuration.
    virtual int configPackMaxCount() = 0;
    virtual int userType() = 0;
    virtual QString userKey() = 0;
    virtual QString userLogin() = 0;
    virtual QString userWarehouse() = 0;
    virtual QStringList userWarehouses() = 0;
    virtual QString userSalesPlace() = 0;
    virtual QString userPriceList() = 0;
    virtual QString userSeller() = 0;
    virtual QString userPettyCash() = 0;
    virtual QString sessionToken() = 0;
    virtual void updateComponentActivity(const QString& componentName, int delta) = 0;
    virtual void registerComponentTab(const QString& componentName) = 0;
    virtual bool isComponentActive(const QString& componentName) = 0;
    virtual bool hasComponentWindow(const QString& componentName) = 0;
    // Buttons 1 new, 2 edit, 3 copy, 4 print, 5 export, 6 disable, 7 delete.
    virtual void setSearchPanelButtonEnabled(int button, bool enabled) = 0;
    virtual void setSearchPanelEnabled(bool enabled) = 0;
    virtual void setNavigationEnabled(bool enabled) = 0;
    virtual void setPlannerSubject(const QString& text) = 0;
    virtual QString plannerRequestXML(const QStringList& data) = 0;
    virtual void sendPlannerRequest(const QStringList& data) = 0;
    virtual void showBrowserWindow(const QString& url) = 0;
    virtual void showPlanner() = 0;
    // True disables every open form window while a save is in flight; false
    // enables them again.
    virtual void setComponentWindowsLocked(bool locked) = 0;
    virtual bool isSoapEnabled() = 0;
    virtual QString hawkId() = 0;
    virtual QString hawkKey() = 0;
    virtual QString hawkHost() = 0;
    virtual QString hawkPort() = 0;
    virtual bool postMaintenanceItem(int kind, const QStringList& item) = 0;
    // Access rights of a form: false when the form has no access entry.
    virtual bool hasReadAccess(const QString& componentName) = 0;
    virtual bool hasAddAccess(const QString& componentName) = 0;
    virtual bool hasCopyAccess(const QString& componentName) = 0;
    virtual bool hasDeleteAccess(const QString& componentName) = 0;
    virtual bool hasDisableAccess(const QString& componentName) = 0;
    virtual bool hasEditAccess(const QString& componentName) = 0;
    virtual bool hasPrintAccess(const QString& componentName) = 0;
    virtual bool hasScheduleAccess(const QString& componentName) = 0;
    virtual bool hasExportAccess(const QString& componentName) = 0;
    // Comma-separated names of the fields the user may only read.
    virtual QString readOnlyFields(const QString& componentName) = 0;
    virtual void openComponent(const QString& componentName) = 0;

    // The loaded module plug-ins, by object name.
    QMap<QString, NKModuleBase*> loadedModules() const { return _moduleMap; }

    // Whether the server connection is up. The host reports every change;
    // losing it ends the waits in progress.
    void setServerConnected(bool connected);
    bool isServerConnected() const;
    // Whether a form may wait for the server or another form now: the
    // connection is up and the main window is not closing.
    bool waitsAllowed() const;

    // Ends every wait for the server or for another form that is in
    // progress now. Losing the connection and closing the main window do it.
    void interruptWaits();
    // Grows by one with every interruption; a wait ends when it changes.
    quint64 waitInterruptions() const;

public slots:
    virtual void showComponent(QString componentName, bool updateStatus = true) = 0;
    virtual bool closeComponent(QString componentName) = 0;
    virtual void updateComponentPanel(QMdiSubWindow* subWindow, Qt::WindowStates oldState,
                                      Qt::WindowStates newState) = 0;

signals:
    void waitsInterrupted();

protected:
    // The loaded forms by object name, kept in the order of their names,
    // with an index beside them for the look-ups by name that forms make
    // with every request between them. Changed only through insert, remove
    // and clear, which change the index with it; read in order as the map
    // itself.
    class ComponentMap
    {
    public:
        using Map = QMap<QString, NKComponentBase*>;

        NKComponentBase* value(const QString& name) const { return _index.value(name); }
        bool contains(const QString& name) const { return _index.contains(name); }
        void insert(const QString& name, NKComponentBase* form)
        {
            _map.insert(name, form);
            _index.insert(name, form);
        }
        int remove(const QString& name)
        {
            _index.remove(name);
            return _map.remove(name);
        }
        void clear()
        {
            _map.clear();
            _index.clear();
        }
        QList<NKComponentBase*> values() const { return _map.values(); }
        Map::const_iterator begin() const { return _map.cbegin(); }
        Map::const_iterator end() const { return _map.cend(); }
        operator const Map&() const { return _map; }

    private:
        Map _map;
        QHash<QString, NKComponentBase*> _index;
    };

    static NKMainWindowBase* _self;

    QMap<QString, NKModuleBase*> _moduleMap;
    ComponentMap _componentMap;

private:
    friend class NKMainWindowCloseWatcher;

    bool _serverConnected = true;
    bool _closing = false;
    quint64 _waitInterruptions = 0;
};

#endif // NKMAINWINDOWBASE_H
