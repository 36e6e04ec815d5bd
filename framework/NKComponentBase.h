#ifndef NKCOMPONENTBASE_H
#define NKCOMPONENTBASE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAwaitedLines.h"
#include "NKComponentBaseInterface.h"

#include <QAbstractItemView>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class DKBooleanField;
class DKDateField;
class DKDetailView;
class DKForeignComboField;
class DKForeignComponent;
class DKForeignTextField;
class DKIntegerField;
class DKPrimaryKey;
class DKRegularField;
class DKTextField;
class DKTimeField;
class LKForeignCombo;
class LKForeignText;
class NKComponentBaseEmbedded;
class NKComponentCommandBar;
class NKComponentFunctionPanel;
class NKComponentHeaderLabel;
class NKComponentProcessAction;
class NKMainWindowBase;
class NKSearchPanel;
class QCloseEvent;
class QDataWidgetMapper;
class QFrame;
class QKSortFilterProxyModel;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;

// The base class of every form plug-in. It owns the form's record models,
// its reply interpreter, its pop-up search panel and its widget mapper, keeps
// the state that the host, the other forms and the server's replies share,
// builds the form's requests to the server and answers the host and the other
// forms through NKComponentBaseInterface.
//
// The order of the virtual operations below (those of the interface first,
// then the class's own) is part of the binary contract with every form
// plug-in; so is the order of the Qt slots, which forms and the host invoke
// by name. Add new virtual operations and slots only after the last ones.
class DOLVAN_FRAMEWORK_EXPORT NKComponentBase : public QWidget, public NKComponentBaseInterface
{
    Q_OBJECT
    Q_INTERFACES(NKComponentBaseInterface)

    friend class NKComponentProcessAction;
    friend class NKComponentBaseEmbedded;
    friend class NKRecordNavigator;
    friend class NKRecordRows;
    friend class NKFunctionCommands;
    friend class NKRecordEditor;
    friend class NKGridLists;
    friend class NKFormBuilder;
    friend class NKFormValidator;
    friend class NKSaveTransaction;
    friend class NKForeignModels;
    friend class NKForeignKeys;
    friend class NKFieldWidgets;
    friend class NKFieldBinding;
    friend class NKDesignedWidgets;

public:
    // The form's kind; each name is also the kind word of the configuration
    // keys "<Kind>TransmissionPolicy" and "<Kind>Realtime".
    enum ComponentType {
        Config = 0,
        Tool = 1,
        Register = 2,
        Transaction = 3,
        Process = 4,
        Parameter = 5,
        Detail = 6,
    };

    enum ComponentState {
        Loading = 0,
        Saving = 1,
        Processing = 2,
        Ready = 3,
        Error = 4,
        Validating = 5,
    };

    enum CurrentAction {
        NoAction = 0,
        Adding = 1,
        Editing = 2,
        Deleting = 3,
    };

    // Second argument of addLogEntry; selects the icon of the host's log entry.
    enum LogMessageType {
        ErrorMessage = 0,
        FaultMessage = 1,
        WarningMessage = 2,
        InformationMessage = 3,
        OkMessage = 4,
    };

    NKComponentBase();
    ~NKComponentBase() override;

    // The kind word of a component type ("Config" ... "Detail"); empty
    // outside 0..6.
    static QString componentTypeName(int type);
    // Database columns of the six record modifiers, in modifier order.
    static QStringList modifierFieldNames();

    // ---- NKComponentBaseInterface --------------------------------------
    void baseSetup() override;
    QString key() override;
    void setKey(const QString& key) override;
    bool isSearchable() const override;
    int componentCurrentAction() const override;
    int componentState() const override;
    qint64 inserts() const override;
    qint64 deletes() const override;
    qint64 edits() const override;
    qint64 totalRecords() const override;
    int packMaxCount() const override;
    QMap<QString, QVariant> dataBrowseFields(const QString& componentName) override;
    QMap<QString, QVariant> dataLabelFields(const QString& componentName) override;
    QString masterComponent() const override;
    QVariant processRequest(const QString& componentName, const QString& request,
                            const QVariant& argument) override;
    void processXMLRequest(const QString& xml, const QString& objectNameEmbedded) override;
    void addSetup(bool clear) override;
    void addSetup() override;
    void addSetupConf() override;
    QString addRecord(const QList<QStringList>& rows, const QList<QList<int>>& modifiers,
                      QStringList fields, bool send) override;
    void copySetup(const QVariant& values, const QVariant& displayValues) override;
    void copySetupConf() override;
    QString copyRecord(const QList<QStringList>& rows, QStringList fields, bool send) override;
    void deleteSetup(const QStringList& keys, const QList<QList<int>>& modifiers,
                     bool ask) override;
    void deleteSetupConf() override;
    QString deleteRecord(const QStringList& keys, bool send) override;
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override;
    void editSetupConf() override;
    QString editRecord(const QList<QStringList>& rows, QStringList fields, QString where,
                       bool send) override;

protected:
    bool validateForm(QWidget** focusWidget) override;

public:
    // ---- The class's own virtual operations ------------------------------
    virtual bool addCondition();
    virtual bool currentCondition();
    virtual bool editCondition();
    virtual bool isWriteRead() const;
    virtual bool automaticBrowse() const;
    virtual QString alternativeKey() const;
    // A new record pre-filled with values (a list by column); fields is not used.
    virtual void addSetup(const QVariant& values, const QVariant& fields,
                          const QList<int>& modifiers);
    virtual QStringList extraActiveComponents();
    // restore is true when a disabled record is enabled again; false refuses the change.
    virtual bool enableDisableValidation(bool restore, bool fromOtherComponent);
    virtual QStringList enableDisablePreCommitBlocks(bool restore);
    // Creates a sub-form of this form for master; null when the form offers none.
    virtual NKComponentBaseEmbedded* createEmbedded(int row, int column, const QString& title,
                                                    NKComponentBase* master, QWidget* parent);
    virtual void createUI();
    // The list of foreignComponentName's records came again: its combos show
    // the record's value; the other fields keep what they show.
    virtual void postFillForeignModel(const QString& foreignComponentName);
    virtual void setForeignKey(const QString& status, const QString& row,
                               const QString& senderWidget, const QString& key,
                               const QString& role, const QString& rowModifiers);
    // True leaves the row out of a foreign model.
    virtual bool processCustomRecordFilter(const QString& filter, const QVariant& value, int row);
    virtual bool processCustomRecordFilter(const QString& filter, int row);
    virtual void enablePost(bool annul);

protected:
    virtual void createUIPost();
    virtual QString acceptFormInitialCommit();
    virtual void acceptFormPreCommit();
    virtual void acceptFormPostCommit();
    virtual void acceptFormPost();
    virtual void fillModelPost();
    // The answer of one of this form's custom queries: its rows (values joined
    // with "|") and status 1, or 0 when the query failed.
    virtual void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                         int status);

    // ---- Qt slots, in meta-object order ----------------------------------
public slots:
    void appendRecordOnForeignModel(QList<QStandardItem*> values);
    void deleteRecordOnForeignModel(QString key);
    void editRecordOnForeignModel(QStringList values);
    void fillForeignModels(bool fillSetModelIfDetail, QString componentCaller);
    virtual void activate();
    virtual void activateInit();
    virtual void activatePost();
    virtual void setCommandBarVisible(bool visible);
    virtual void setFunctionPanelVisible(bool visible);
    // One ActionRequest document holding the given fragments verbatim.
    virtual QString addHeaderToRequestSet(const QStringList& request, bool sendToServer = false);
    virtual QString browseRecordsXML(const QString& tableName = QString(), quint64 packNumber = 0,
                                     bool resolveKeys = false, bool sendToServer = false,
                                     const QString& whereCondition = QString(),
                                     bool forceRetrieveIfDetail = true,
                                     bool fillSetModelIfDetail = false,
                                     bool forceRetrieveIfNotDetail = false,
                                     bool retrieveAll = false,
                                     const QString& callerComponent = QString());
    // A LockRequest document around actionXML.
    virtual QString lockRequestXML(const QString& actionXML, const QStringList& tables,
                                   const QStringList& aliases, const QStringList& modes,
                                   bool sendToServer = false);
    // A custom query; its number is customRequestNumber() right afterwards.
    virtual QString selectRecordsXML(const QString& reqName, const QString& fields,
                                     const QString& from, const QString& where,
                                     const QString& groupBy = QString(),
                                     const QString& orderBy = QString(),
                                     bool sendToServer = false);
    virtual QString requestMetadataXML(const QString& tableName, bool sendToServer = false);
    virtual void copySetupFromIndex(const QModelIndex& index);
    virtual void deleteSetupFromIndex(const QModelIndex& index);
    virtual void editSetupFromIndex(const QModelIndex& index);
    virtual void appendRow();
    virtual void prependRow();
    virtual void deleteRow();
    // position is the cell's "row,column" in the detail grid's proxy model.
    virtual void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                         const QString& position, const QString& key,
                                         bool sendToServer = false);
    virtual void searchRecordXML(const QString& key, bool sendToServer = false,
                                 const QString& role = QStringLiteral("Label"),
                                 DKForeignComponent* foreignComp = nullptr);
    virtual void restoreAccept(const QString& text, int messageType);

protected slots:
    void pasteForeignCode(const QModelIndex& index);

public slots:
    void setCommandBarMessage(const QString& message);

protected slots:
    void processCustomAnswer(QString requestName, int requestNumber, QStringList rowValues,
                             int status);
    void showSearchPanel(DKForeignTextField* foreignText);

public slots:
    virtual void preShowSearchPanel(DKForeignTextField* foreignText);

protected slots:
    virtual void acceptForm();
    void cancelForm();
    void editFirstSetup();
    void editPreviousSetup();
    void editNextSetup();
    void editLastSetup();

public slots:
    void setState(int state);
    void setCurrentAction(int action);
    void setComponentDefined();
    virtual void setComponentDefinedPost();
    virtual void setComponentDataArrivedPost();
    virtual void setComponentRowAddedPost();
    void rowAppended();
    virtual void setComponentRowDeletedPost(QString key);
    void rowDeleted(QString key);
    virtual void setComponentRowEditedPost();
    void rowEdited();

protected slots:
    virtual void setComponentDataRequested();
    virtual void showForeignComponent(DKForeignComponent* foreignComp);
    virtual void showForeignComponent();
    void functionShowLog();
    void functionAddRecord();
    void functionShowAttachments();
    void functionCopyRecord();
    void functionSchedule();
    virtual void functionExport();
    void functionPrint();
    void functionDelete();
    void functionAuthorize();
    void functionHide();
    void functionDisable(bool annul);
    void functionSetEditable();
    void chooseAddOrEdit();
    void checkDisableButton(QString key);
    void checkHiddenButton(bool hide, QString key);

protected:
    // ---- Virtual operations added since (after every one above) ----------
    // Whether the form's window may close now; false keeps it open. Every
    // window may close unless the form says otherwise.
    virtual bool closeCondition();

signals:
    void actionRequest(QString xmlRequest);
    void addLogEntry(QString text, int messageType);
    void changeStatusBarText(QString text);
    void closeRequest(QString componentName);
    void dataRefreshed(QString componentName);
    void dataArrived(QString componentName);
    void answerArrived();
    void dataArrivedEdit(QString componentName);
    void fillModelRequestedEmbedded();
    void customData(QVariant data);

public:
    // ---- Non-virtual members ----------------------------------------------
    // The host window: the same pointer as NKMainWindowBase::mainWindowInstance().
    NKMainWindowBase* mainWindow() const;

    QStandardItemModel* componentObjectModel() const;
    QStandardItemModel* componentSetModel() const;
    QKSortFilterProxyModel* componentSearchModel() const;
    QSortFilterProxyModel* componentProxyModel() const;
    QTabWidget* detailTab() const;
    DKDetailView* detailView() const;

    // Column of a database field in the models; 0 when the field is unknown.
    int headerFieldsMap(const QString& fieldName) const;
    // Set up, defined and with its records.
    bool initComplete() const;
    // Set up and defined; its records need not have arrived.
    bool initPartComplete() const;
    // A line form whose master shows a stored record: whether that record's
    // lines are still on their way (until then the grid holds none of them).
    bool storedLinesPending() const;
    qint64 visibles() const;

    // Waits, spinning the event loop, until the form is complete (or only
    // defined). Each returns true when the condition holds, false when the
    // wait ended without it: the connection dropped, the main window closed,
    // or the form went away.
    bool waitComponentInit(NKComponentBase* form);
    bool waitComponentPartInit(NKComponentBase* form);
    // Waits until this form's custom query of that number has been answered.
    bool waitForCustomRequest(int requestNumber);

    // Number of the form's last custom query (selectRecordsXML).
    int customRequestNumber() const;
    // Number of the custom query whose answer processCustomAnswerExec is
    // being given; 0 outside it. A form that asks again before an earlier
    // answer came tells the earlier answer by it.
    int customAnswerNumber() const;
    // The save request being written; hooks append fragments to it.
    QString& transactionXml();

    void registerDataComponent(const QString& componentName);
    void registerMetadataComponent(const QString& componentName);
    QStringList registeredDataComponent() const;
    QStringList registeredMetadataComponent() const;

    // Function panel buttons 1..12 and command bar widgets 1..7.
    void setButtonEnabled(int id, bool enabled);
    void setWidgetEnabled(int id, bool enabled);
    void setCurrentEditTriggers(QAbstractItemView::EditTriggers triggers);
    void updateWidgetMapper();

    // The form at the top of a Detail form's chain of masters; the form itself
    // for any other form, and for a Detail form whose master is not loaded.
    QString supremeMasterComponent();
    // The forms whose activity an open use of this form holds: the form, the
    // forms of its foreign fields, its extra active forms, its detail forms
    // and the forms of their grid editors. Closing the form gives it back.
    QStringList heldComponents();
    void saveCheckpoint(const QString& name, const QString& value);

    // The search of the record whose key was typed in a grid cell (position:
    // the cell's "row,column"); role "Browse" answers its label, "Complete"
    // its whole record.
    QString searchCellRecord(const QString& foreignComponentName, const QString& position, const QString& key,
                             const QString& role, bool sendToServer);
    // One record's new modifiers, "-1" leaving a modifier unchanged.
    QString changeModifiersXML(const QString& key, const QStringList& modifiers, bool send);

    // How many records the form has begun (added, copied or opened): tells
    // one record shown from the next.
    quint64 recordStarts() const { return _recordStarts; }

    // The reader of this form's server replies; null before baseSetup.
    NKComponentProcessAction* processAction() const;

    // The loaded form of that name, as component() gives it; when it is not
    // loaded, the user is told (the form may lack the access to it) and the
    // answer is null.
    NKComponentBase* requiredComponent(const QString& name);
    // What the form does with its own new record when a save's reply brings
    // it: "1" prints it (once), the form's own name leaves it to the form's
    // own printing of transactions.
    void setPrintMarker(const QString& marker) { _printMarker = marker; }

    // ---- Form construction ------------------------------------------------
    // The grid's delegate list, one entry per column; empty without a grid.
    QStringList delegates() const;
    QMap<int, LKForeignCombo*> foreignComboDelegates() const;
    QMap<int, LKForeignText*> foreignTextDelegates() const;
    // The column's description from the metadata; empty for an unknown column.
    QString format(int column) const;
    QString type(int column) const;
    QString regExp(int column) const;
    QString nullString(int column) const;
    QString defaultData(int column) const;
    QString modifier(int column) const;
    // A new page of the extra panel stack beside the form, with a grid layout.
    QWidget* addStackPage();

    // ---- Lists and keys of other forms' records -----------------------------
    // Gives every foreign combo of the form the list its foreign form serves.
    void setForeignModels();
    // On the foreign form: the list served to requester, built unless it exists.
    void createForeignModel(const QString& requester, const QString& recordFilter,
                            const QString& displayFormat, bool sortByKey);
    // Rebuilds requester's list from the records now held.
    void fillForeignModel(const QString& requester);
    void fillForeignModel(const QString& requester, const QString& recordFilter,
                          const QVariant& filterValue);
    void deleteForeignModel(const QString& requester);
    // The list served to requester; null when there is none.
    QStandardItemModel* foreignModel(const QString& requester) const;
    // Whether one of the form's foreign combos lists that form's records.
    bool hasForeignComboComponent(const QString& componentName) const;
    // The keys of the records above this one along the chain of masters;
    // depth counts the forms visited (callers pass 0).
    QStringList currentMasterKeys(int& depth);
    // Every descendant of item, each before its own children.
    QList<QStandardItem*> childKeys(QStandardItem* item) const;
    // The child records of the record with that key (in the set model when
    // model is null), deepest first: "key,m1,...,m6" each.
    QStringList childKeys(const QString& key, QStandardItemModel* model = nullptr) const;
    // item's parent, its parent, up to the top.
    QList<QStandardItem*> parentItems(QStandardItem* item) const;

    // ---- Save -------------------------------------------------------------
    // Inserts written like addRecord's fragment, except that a row whose
    // values of a unique index of the table some record already holds
    // leaves that record standing: its key then answers for the row (the
    // line's local id), so that an update later in the same save, naming
    // the line's local id, changes whichever record it is. For records that
    // peers may have created meanwhile (the stock of an item in a
    // warehouse), whatever this client last read.
    QString addRecordKeepingExisting(const QList<QStringList>& rows, const QList<QList<int>>& modifiers,
                                     QStringList fields = QStringList());
    // An update written like editRecord's fragment that the server refuses,
    // with all of the save, unless it changes exactly that many records: a
    // step that must take every record it names (those the condition
    // selects, or the rows' keys), whatever another till did to them
    // meanwhile.
    QString editRecordChangingExactly(const QList<QStringList>& rows, const QStringList& fields,
                                      const QString& where, int records);
    // This form's changes as a fragment of its master's save; empty when the
    // form refuses them (its validation status is then false).
    QString acceptFormXML();
    // Whether the save goes on; false also unlocks the host's form windows.
    bool currentValidationStatus();
    // Runs the save's checks on the record shown without sending anything,
    // for a form that is to be closed only with a valid record; true when
    // they pass.
    bool recordVerified();

protected:
    // The loaded form of that name, null when it is not loaded.
    NKComponentBase* component(const QString& name) const;
    // The answer of the loaded form of that name to request; an empty answer
    // when the form is not loaded (nothing is waited for and nobody is told).
    QVariant askComponent(const QString& name, const QString& request,
                          const QVariant& argument = QVariant()) const;
    // The deepest last descendant of index in the set model; index itself
    // when it has no children.
    QModelIndex searchLastIndex(const QModelIndex& index);
    // The row of index's top-level ancestor in the set model.
    int currentRootRow(const QModelIndex& index);

    void closeEvent(QCloseEvent* event) override;

private:
    void connectReplyInterpreter();
    void setProxiesAside(QStandardItemModel* model, bool aside);
    // Enters a sub-form made for this form as its master.
    void addEmbeddedComponent(NKComponentBaseEmbedded* subForm);
    // The first set-up of a Config form: its single record, for editing.
    void editConfiguration();
    // A new record once the form is ready; false when the wait was given up.
    bool startNewRecord(bool withRecords);
    void markReadOnlyColumns();
    // Whether FormServerConfig asks for new transactions to be printed.
    bool printsTransactions();
    void printLastRecord();
    QStringList gridForeignComponents() const;
    // Lets the command bar's accept button work again after a failed or
    // answered save of a record being added or edited.
    void releaseAccept();
    // The command bar's message and the status bar's text of a state.
    QStringList stateTexts(int state);
    bool waitForForm(NKComponentBase* form, bool (NKComponentBase::*ready)() const);
    QString sendOrReturn(const QString& xml, bool send);
    // An insert of rows, sent or returned; keepExisting as addRecordKeepingExisting.
    QString insertXml(const QList<QStringList>& rows, const QList<QList<int>>& modifiers, QStringList fields,
                      bool keepExisting, bool send);
    // An update of rows, sent or returned; exactRows as
    // editRecordChangingExactly, or -1 for any number of records.
    QString updateXml(const QList<QStringList>& rows, const QStringList& fields, const QString& where,
                      int exactRows, bool send);
    QString logFlag();
    int transmissionPolicy();
    bool keyIsSendable(const QString& key);
    void markCellInvalid(const QString& position);
    void markKeyUnverifiable(DKForeignTextField* field);
    QString columnDescription(int column, int role) const;
    // The loaded forms of those names, in order; names not loaded are left out.
    QList<NKComponentBase*> loadedForms(const QStringList& names) const;
    void initialiseForeignComboForms();

protected:
    bool _dataReceived = false;
    QString _printMarker;
    NKComponentCommandBar* _commandBar = nullptr;
    NKComponentFunctionPanel* _functionPanel = nullptr;
    NKComponentHeaderLabel* _headerLabel = nullptr;
    NKComponentProcessAction* _processAction = nullptr;
    NKSearchPanel* _searchPanel = nullptr;
    bool _initPending = true;
    bool _defined = false;
    // The server refused the definition or the records asked last, before
    // the form had both: waiting for them would never end.
    bool _initRefused = false;
    bool _uiCreated = false;
    int _currentAction = NoAction;
    int _state = Ready;
    QString _key;
    QString _saveFragment;
    QString _lastWhere;
    QString _orderBy;
    QStringList _registeredMetadataComponents;
    QStringList _registeredDataComponents;
    QPersistentModelIndex _currentIndex;
    QDataWidgetMapper* _widgetMapper = nullptr;
    QMap<QString, int> _headerFieldsMap;
    QMap<QString, QStandardItemModel*> _foreignModels;
    QStandardItemModel* _objectModel = nullptr;
    QStandardItemModel* _setModel = nullptr;
    QKSortFilterProxyModel* _searchModel = nullptr;
    QSortFilterProxyModel* _proxyModel = nullptr;
    QStackedWidget* _stackedWidget = nullptr;
    QFrame* _centralFrame = nullptr;
    QTabWidget* _detailTab = nullptr;
    QAbstractItemView::EditTriggers _savedEditTriggers;
    int _requestNumber = 0;
    QList<int> _pendingRequests;
    int _customAnswerNumber = 0;
    quint64 _recordStarts = 0;
    DKDetailView* _detailView = nullptr;
    QList<DKForeignComboField*> _foreignComboFields;
    QList<DKForeignTextField*> _foreignTextFields;
    QList<DKTextField*> _textFields;
    QMap<int, LKForeignCombo*> _foreignComboDelegates;
    QMap<int, LKForeignText*> _foreignTextDelegates;
    QMap<QString, NKComponentBaseEmbedded*> _embeddedComponents;
    QStringList _extraActiveComponents;
    int _embeddedCount = 0;

    bool _validationStatus = true;
    // Why the last check of the form's input refused it, for the user.
    QString _validationRefusal;
    QString _transactionXml;
    // The keys of the form's key fields as the record being edited was
    // loaded; empty while a new record is prepared.
    QMap<const DKForeignTextField*, QString> _loadedKeys;

    // The field widgets of the form, found by form construction in the
    // order of the object tree.
    DKPrimaryKey* _primaryKey = nullptr;
    QList<DKBooleanField*> _booleanFields;
    QList<DKDateField*> _dateFields;
    QList<DKForeignComponent*> _foreignComponents;
    QList<DKIntegerField*> _integerFields;
    QList<DKRegularField*> _regularFields;
    QList<DKTimeField*> _timeFields;
    // The key field (or grid cell editor) whose search panel is open.
    QPointer<DKForeignTextField> _currentSearchField;
    QPointer<LKForeignText> _currentSearchDelegate;
    // What currentMasterKeys last gave this form, and its depth.
    QStringList _masterKeys;
    int _masterDepth = 0;
    // On a detail form: whose lines its grid takes from the server's answers.
    NKAwaitedLines _awaitedLines;
    // Form construction is under way (it may wait for detail forms).
    bool _uiBuilding = false;

private:
    // The proxies that stand aside while a whole set of records is read.
    QList<QPointer<QSortFilterProxyModel>> _proxiesAside;
    // Its designed widgets are built, or being built: NKDesignedWidgets's.
    bool _designedWidgetsSetUp = false;
};

#endif // NKCOMPONENTBASE_H
