#ifndef NKCOMPONENTBASEEMBEDDED_H
#define NKCOMPONENTBASEEMBEDDED_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKRequestWriter.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class DKBooleanField;
class DKDateField;
class DKDetailView;
class DKForeignComboField;
class DKForeignTextField;
class DKIntegerField;
class DKPrimaryKey;
class DKRegularField;
class DKTextField;
class DKTimeField;
class LKForeignCombo;
class LKForeignText;
class NKComponentBase;
class NKMainWindowBase;
class QCloseEvent;
class QDataWidgetMapper;
class QFrame;
class QGroupBox;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;

// A small form that one form (its owner) offers for placing inside the
// window of another (its master). It borrows its table, columns and record
// operations from the owner and the name its requests travel under from the
// master: its browses and custom queries go out under the master's name
// with its own instance name as ObjectNameEmbedded, and the master's reply
// interpreter hands the answers back to it.
//
// The order of the virtual operations and of the slots is part of the
// contract with the form plug-ins that derive sub-forms.
class DOLVAN_FRAMEWORK_EXPORT NKComponentBaseEmbedded : public QWidget
{
    Q_OBJECT

    friend class NKComponentBase;
    friend class NKComponentProcessAction;
    friend class NKEmbeddedFormBuilder;
    friend class NKEmbeddedRecords;
    friend class NKGridLists;
    friend class NKFieldWidgets;
    friend class NKFormValidator;

public:
    NKComponentBaseEmbedded(int row, int column, const QString& title,
                            NKComponentBase* ownerComponent, NKComponentBase* parentComponent,
                            QWidget* parent);
    ~NKComponentBaseEmbedded() override;

    // Names the sub-form, builds it and places it in the master's container.
    void baseSetup();
    void createUI();
    void setForeignModels();
    // The sub-form's save fragment, which the master's save inserts.
    QString acceptFormXML();

    QStandardItemModel* componentObjectModel() const;
    // The owner's table.
    QString dbTable();
    // embeddedName(), "-" and a number that no other sub-form of the owner has.
    QString instanceName() const;
    QString title() const;
    void setTitle(const QString& title);
    // Shows the current row of the record model in the widgets again.
    void update();
    void setCurrentEditTriggers(QAbstractItemView::EditTriggers triggers);
    NKComponentBase* component(const QString& componentName);
    NKMainWindowBase* mainWindow();

    // ---- Virtual operations, in contract order -----------------------------
    virtual void createUIPost();
    virtual bool addCondition();
    virtual bool editCondition();
    virtual bool isWriteRead() const;
    virtual QIcon icon() const;
    virtual QString embeddedTitle() = 0;
    // The subclass's class name: the records' model name, the stem of the
    // instance name, and the name its activity and detail forms go by.
    virtual QString embeddedName() = 0;
    virtual void uiSetup();
    virtual void addSetup();
    virtual void addSetupConf();
    virtual QString addRecord(const QList<QStringList>& rows, const QList<QList<int>>& modifiers,
                              QStringList fields, bool send);
    virtual void deleteSetup();
    virtual void deleteSetupConf();
    virtual QString deleteRecord(const QStringList& keys, bool send);
    virtual void editSetup(const QVariant& values, const QVariant& displayValues,
                           const QList<int>& modifiers);
    virtual void editSetupConf();
    virtual QString editRecord(const QList<QStringList>& rows, QStringList fields, QString where,
                               bool send);
    // A named request to another form, which is initialised first if needed.
    virtual QVariant processRequest(const QString& componentName, const QString& request,
                                    const QVariant& argument);
    // The sub-form's handler of the named requests its masters send it.
    virtual QVariant processRequestExec(const QString& request, const QVariant& argument) = 0;

protected:
    virtual bool validateFormRecord(QWidget** focusWidget);
    // The answer of one of the sub-form's custom queries: its rows and
    // status 1, or 0 when the query failed.
    virtual void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                         int status);
    virtual void acceptFormPreCommit();
    virtual void acceptFormPostCommit();
    virtual void acceptFormPost();

public slots:
    void appendRow();
    void deleteRow(int row);
    // All the sub-form's records at once.
    virtual QString browseRecordsXML(const QString& tableName = QString(),
                                     qulonglong packNumber = 0, bool resolveKeys = false,
                                     bool sendToServer = false,
                                     const QString& whereCondition = QString());
    // A custom query; its number is customRequestNumber() right afterwards.
    virtual QString selectRecordsXML(const QString& reqName, const QString& fields,
                                     const QString& from, const QString& where,
                                     const QString& groupBy = QString(),
                                     const QString& orderBy = QString(),
                                     bool sendToServer = false);

protected slots:
    void processCustomAnswer(QString requestName, int requestNumber, QStringList rowValues,
                             int status);
    // Runs after records arrived for any sub-form of the master.
    virtual void processFillModel();
    // Runs when the server refused a request of this sub-form: no records
    // are coming for it, so whatever waits for them ends here.
    virtual void processRefusal();

signals:
    void actionRequest(QString xmlRequest);
    void addLogEntry(QString text, int messageType);
    void customData(QString text);

public:
    // Number of the sub-form's last custom query (selectRecordsXML).
    int customRequestNumber() const;

protected:
    bool validateForm(QWidget** focusWidget);
    QStringList delegates() const;
    // Waits, spinning the event loop, until the custom query of that number
    // has been answered; false when the wait ended without the answer (the
    // connection dropped or the main window closed).
    bool waitForCustomRequest(int requestNumber);

    void closeEvent(QCloseEvent* event) override;

    QString _instanceName;
    DKPrimaryKey* _primaryKey = nullptr;
    DKDetailView* _detailView = nullptr;
    QList<DKBooleanField*> _booleanFields;
    QList<DKDateField*> _dateFields;
    QList<DKForeignComboField*> _foreignComboFields;
    QList<DKForeignTextField*> _foreignTextFields;
    QList<DKIntegerField*> _integerFields;
    QList<DKRegularField*> _regularFields;
    QList<DKTextField*> _textFields;
    QList<DKTimeField*> _timeFields;
    QMap<int, LKForeignCombo*> _foreignComboDelegates;
    QMap<int, LKForeignText*> _foreignTextDelegates;
    NKComponentBase* _ownerComponent = nullptr;
    NKComponentBase* _parentComponent = nullptr;
    QWidget* _containerWidget = nullptr;
    QGroupBox* _groupBox = nullptr;
    QDataWidgetMapper* _widgetMapper = nullptr;
    QStandardItemModel* _objectModel = nullptr;
    QSortFilterProxyModel* _proxyModel = nullptr;
    QStackedWidget* _stackedWidget = nullptr;
    QFrame* _centralFrame = nullptr;
    QTabWidget* _detailTab = nullptr;
    QAbstractItemView::EditTriggers _savedEditTriggers;
    QString _orderBy;
    QString _saveFragment;
    int _requestNumber = 0;
    QList<int> _pendingRequests;
    int _gridColumn = 0;
    int _gridRow = 0;

private:
    void placeInContainer();
    void registerWithMaster();
    QString vetoMastersSave();
    // One request of this sub-form, sent when send is true; its text.
    QString request(const QString& action, const NKRequestElements& children, bool send);
};

#endif // NKCOMPONENTBASEEMBEDDED_H
