/*
 * Implements the common behaviour of a data form: it owns the models, writes read and write
 * requests as XML, and reacts to the interpreted replies. baseSetup must run first, because it
 * creates the models and the reply interpreter; activateInit then asks for the column definition
 * and, if the form browses by itself, the records, and waits for them. Requests leave through the
 * actionRequest signal, replies enter through processXMLRequest, and the interpreter's signals
 * move the state flags on which the waits depend. Building, saving, editing, navigation and
 * foreign lists are handed to helpers constructed on this form for a single call.
 */
#include "NKComponentBase.h"

#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKBrowsePaging.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentProcessAction.h"
#include "NKComponentWait.h"
#include "NKDesignedWidgets.h"
#include "NKFieldDelegate.h"
#include "NKForeignKeys.h"
#include "NKForeignModels.h"
#include "NKFormBuilder.h"
#include "NKFormValidator.h"
#include "NKFrameworkLog.h"
#include "NKFunctionCommands.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordTree.h"
#include "NKRecordEditor.h"
#include "NKRecordNavigator.h"
#include "NKRecordRows.h"
#include "NKRequestWriter.h"
#include "NKSaveTransaction.h"
#include "NKSaveValue.h"
#include "NKSearchPanel.h"
#include "NKUnsavedWork.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QCloseEvent>
#include <QColor>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString databaseConfigName = QStringLiteral("FormDatabaseConfig");
const QString serverConfigName = QStringLiteral("FormServerConfig");
// The extra panel stack has no width until it holds a page.
constexpr int widestStackPage = 99999;

// A request that goes out by itself needs the whole document around it; one that is only returned
// is written as a fragment, which can be put together with others.
NKRequestWriter::Envelope envelopeFor(bool send)
{
    return send ? NKRequestWriter::Document : NKRequestWriter::Fragment;
}

// The counters are dynamic properties of the model. A property that was never set reads as 0, and
// so does a missing model.
qint64 modelCounter(const QStandardItemModel* model, const char* property)
{
    return model ? qint64(model->property(property).toULongLong()) : 0;
}

QString modelText(const QStandardItemModel* model, const char* property)
{
    return model ? model->property(property).toString() : QString();
}

} // namespace

NKComponentBase::NKComponentBase()
{
    NKUnsavedWork::watchUserInput();
}

NKComponentBase::~NKComponentBase()
{
    // The sub-forms die with this form's widgets, after its members: they
    // must no longer strike themselves off its list.
    for (NKComponentBaseEmbedded* subForm : qAsConst(_embeddedComponents))
        disconnect(subForm, &QObject::destroyed, this, nullptr);
    // Nor may a field that loses the focus as the widgets go (a key field
    // then asks for its record) call into the form that is going.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    // Null for signal and slot cuts every connection from this widget to the form, whatever it was
    // made for; connections to other receivers stay.
    for (QWidget* widget : widgets)
        QObject::disconnect(widget, nullptr, this, nullptr);
    // The pop-up search panel is a window of its own, without parent.
    delete _searchPanel;
}

// The type is the index into the list, so the order must match the numbering of the component
// types. A type outside 0 to 6 gives an empty string, which transmissionPolicy takes as having no
// policy.
QString NKComponentBase::componentTypeName(int type)
{
    static const QStringList names = {
        QStringLiteral("Config"),      QStringLiteral("Tool"),      QStringLiteral("Register"),
        QStringLiteral("Transaction"), QStringLiteral("Process"),   QStringLiteral("Parameter"),
        QStringLiteral("Detail"),
    };
    return names.value(type);
}

// The six names stand in the order in which a record's modifiers are kept. insertXml puts them
// after the form's own fields, so a change of order here changes what each modifier is stored as.
QStringList NKComponentBase::modifierFieldNames()
{
    return {QStringLiteral("sysEnabled"),   QStringLiteral("sysEditable"),
            QStringLiteral("sysAuthorized"), QStringLiteral("sysVisible"),
            QStringLiteral("sysContext"),   QStringLiteral("sysAuthorizationGroup")};
}

// ---- Set-up and state -------------------------------------------------------

void NKComponentBase::baseSetup()
{
    // The widgets exist only once the form has been built. The methods that use the command bar,
    // the function panel or the grid test for null, so requests and replies can be handled before
    // that.
    _commandBar = nullptr;
    _functionPanel = nullptr;
    _headerLabel = nullptr;
    _proxyModel = nullptr;
    _detailTab = nullptr;
    _detailView = nullptr;
    _stackedWidget = nullptr;
    _centralFrame = nullptr;
    _requestNumber = 0;
    _embeddedCount = 0;

    const QString name = componentName();
    // The object model holds what the form's fields show, which is why the widget mapper works on
    // it; the set model holds the browsed records, their counters and the column descriptions.
    _objectModel = new QStandardItemModel(this);
    _objectModel->setObjectName(name);
    _setModel = new QStandardItemModel(this);
    _setModel->setObjectName(name);
    _setModel->setProperty("ComponentLabel", title());
    _setModel->setProperty("IsSearchable", isSearchable());

    _searchModel = new QKSortFilterProxyModel(this);
    // A Detail filters its object model, the other types their set model. setProxiesAside compares
    // this source with the model being loaded, so the choice also decides when the proxy steps
    // aside.
    _searchModel->setSourceModel(componentType() == Detail ? _objectModel : _setModel);

    // The pop-up search panel of the key fields is built on first use
    // (NKForeignKeys): most forms never show it.
    delete _searchPanel;
    // The pointer must be cleared along with the delete, since the destructor deletes it once more
    // if no new panel was built meanwhile.
    _searchPanel = nullptr;

    _widgetMapper = new QDataWidgetMapper(this);
    _widgetMapper->setModel(_objectModel);
    // The object model follows the fields as each one loses the focus; a field that still has the
    // focus may hold text that the model does not have yet.
    _widgetMapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // setItemDelegate takes no ownership, so the mapper is given as parent to delete the delegate
    // with itself.
    _widgetMapper->setItemDelegate(new NKFieldDelegate(_widgetMapper));

    // These flags carry the start of the form: _initPending falls in activateInit, _defined rises
    // with the definition and _dataReceived with the records. initPartComplete and initComplete
    // are read from them, so setting one out of turn ends a wait too early.
    _initPending = true;
    _defined = false;
    _uiCreated = false;
    _dataReceived = false;
    _currentAction = NoAction;
    _state = Ready;
    // The form's own name stands for the normal printing rule; the marker "1" asks for one print
    // when the next answer to the user's own change arrives.
    _printMarker = name;

    _processAction = new NKComponentProcessAction(this);
    _processAction->setModels(_objectModel, _setModel);
    connectReplyInterpreter();

    setAttribute(Qt::WA_DeleteOnClose, false);
}

// The interpreter reports what a reply contains through signals. Most of them are handled at once,
// while the reply is still being read; the definition and the two requests to fill models are
// queued and run only when control is back in the event loop. After a reply with a definition
// _defined is therefore still false for a moment, and callers have to wait for it instead of
// reading it straight away.
void NKComponentBase::connectReplyInterpreter()
{
    NKComponentProcessAction* interpreter = _processAction;
    using Interpreter = NKComponentProcessAction;
    // Log entries take the way through restoreAccept instead of going straight out, because an
    // error among them must also release the accept.
    connect(interpreter, &Interpreter::addLogEntry, this, &NKComponentBase::restoreAccept);
    connect(interpreter, &Interpreter::stateChanged, this, &NKComponentBase::setState);
    connect(interpreter, &Interpreter::customAnswerArrived, this,
            &NKComponentBase::processCustomAnswer);
    connect(interpreter, &Interpreter::componentDefined, this,
            &NKComponentBase::setComponentDefined, Qt::QueuedConnection);
    connect(interpreter, &Interpreter::componentDataRequested, this,
            &NKComponentBase::setComponentDataRequested);
    connect(interpreter, &Interpreter::addRecordSetupRequested, this,
            &NKComponentBase::chooseAddOrEdit);
    connect(interpreter, &Interpreter::fillModelRequested, this,
            &NKComponentBase::fillForeignModels, Qt::QueuedConnection);
    connect(interpreter, &Interpreter::fillModelRequestedEmbedded, this,
            &NKComponentBase::fillModelRequestedEmbedded, Qt::QueuedConnection);
    connect(interpreter, &Interpreter::appendRecordRequested, this,
            &NKComponentBase::appendRecordOnForeignModel);
    connect(interpreter, &Interpreter::editRecordRequested, this,
            &NKComponentBase::editRecordOnForeignModel);
    connect(interpreter, &Interpreter::deleteRecordRequested, this,
            &NKComponentBase::deleteRecordOnForeignModel);
    connect(interpreter, &Interpreter::rowAppended, this, &NKComponentBase::rowAppended);
    connect(interpreter, &Interpreter::rowEdited, this, &NKComponentBase::rowEdited);
    connect(interpreter, &Interpreter::rowDeleted, this, &NKComponentBase::rowDeleted);
    connect(interpreter, &Interpreter::recordDisabled, this,
            &NKComponentBase::checkDisableButton);
    connect(interpreter, &Interpreter::recordHidden, this, &NKComponentBase::checkHiddenButton);
    // The search model has to exist by now, which is why baseSetup creates it before it creates
    // the interpreter.
    connect(interpreter, &Interpreter::invalidateView, _searchModel,
            &QSortFilterProxyModel::invalidate);
    connect(interpreter, &Interpreter::currentActionChanged, this,
            &NKComponentBase::setCurrentAction);
    connect(interpreter, &Interpreter::recordsLoading, this,
            [this](QStandardItemModel* model, bool loading) { setProxiesAside(model, loading); });
}

void NKComponentBase::setProxiesAside(QStandardItemModel* model, bool aside)
{
    // A proxy follows rows appended one by one at a cost that grows with
    // every row: while a whole set is read it stands aside, then takes the
    // set back complete.
    if (!aside) {
        // Only proxies that stepped aside come back, and one deleted in the meantime is skipped.
        // They all get the model passed now, so the calls must come in pairs for the same model,
        // first true and then false.
        for (const QPointer<QSortFilterProxyModel>& proxy : qAsConst(_proxiesAside)) {
            if (proxy)
                proxy->setSourceModel(model);
        }
        _proxiesAside.clear();
        return;
    }
    // The two proxies may have different sources, and only one that shows the model being loaded
    // steps aside. _proxyModel is null after baseSetup, hence the test.
    for (QSortFilterProxyModel* proxy : {static_cast<QSortFilterProxyModel*>(_searchModel),
                                         _proxyModel}) {
        if (proxy && proxy->sourceModel() == model) {
            proxy->setSourceModel(nullptr);
            _proxiesAside << proxy;
        }
    }
}

void NKComponentBase::processXMLRequest(const QString& xml, const QString& objectNameEmbedded)
{
    if (!_processAction) {
        qCWarning(lcFramework) << "Reply for" << componentName()
                               << "left out: the form has not been set up";
        return;
    }
    _processAction->processXMLRequest(xml, objectNameEmbedded);
}

NKComponentProcessAction* NKComponentBase::processAction() const
{
    return _processAction;
}

void NKComponentBase::addEmbeddedComponent(NKComponentBaseEmbedded* subForm)
{
    const QString name = subForm->instanceName();
    _embeddedComponents.insert(name, subForm);
    // A sub-form whose container goes before this form leaves no name behind.
    connect(subForm, &QObject::destroyed, this, [this, name, subForm] {
        // A sub-form added later under the same name may own the entry by now, so it is removed
        // only if it still points to the one destroyed. The pointer is compared here, never
        // followed.
        if (_embeddedComponents.value(name) == subForm)
            _embeddedComponents.remove(name);
    });
}

QString NKComponentBase::key()
{
    return _key;
}

void NKComponentBase::setKey(const QString& key)
{
    _key = key;
}

// Configurations, tools and details stay out of the search. For the other types the set model
// carries this answer as a property, and dataRefreshed is emitted when their definition or records
// arrive.
bool NKComponentBase::isSearchable() const
{
    // componentType() is not const, so this const method can ask it only through the cast.
    const int type = const_cast<NKComponentBase*>(this)->componentType();
    return type != Config && type != Tool && type != Detail;
}

int NKComponentBase::componentCurrentAction() const
{
    return _currentAction;
}

int NKComponentBase::componentState() const
{
    return _state;
}

// -1 says that the definition has not arrived and nothing is known yet; from then on a counter
// that was never set reads as 0. The getters below keep the same rule, and browseRecordsXML pages
// with visibles(), where -1 counts as no records.
qint64 NKComponentBase::inserts() const
{
    return _defined ? modelCounter(_setModel, "Inserts") : -1;
}

qint64 NKComponentBase::deletes() const
{
    return _defined ? modelCounter(_setModel, "Deletes") : -1;
}

qint64 NKComponentBase::edits() const
{
    return _defined ? modelCounter(_setModel, "Edits") : -1;
}

qint64 NKComponentBase::totalRecords() const
{
    return _defined ? modelCounter(_setModel, "TotalRecords") : -1;
}

qint64 NKComponentBase::visibles() const
{
    return _defined ? modelCounter(_setModel, "Visibles") : -1;
}

// The form's own pack size, which browseRecordsXML uses under the FormPacks policy. With 100, a
// set of 250 records is cut into packs of 50, 100 and 100.
int NKComponentBase::packMaxCount() const
{
    return 100;
}

// A Detail names its master here; supremeMasterComponent climbs from form to form by this name.
QString NKComponentBase::masterComponent() const
{
    return QString();
}

// The state is stored in any case, but one outside the range from Loading to Validating leaves the
// texts on the command bar and in the status bar as they were.
void NKComponentBase::setState(int state)
{
    _state = state;
    if (state < Loading || state > Validating)
        return;
    // Only the state's own two texts are made: a form changes state with
    // every request and every reply.
    const QStringList texts = stateTexts(state);
    setCommandBarMessage(texts.at(0));
    emit changeStatusBarText(texts.at(1));
    // A request that failed may bring no further answer to end the save, so the error itself has
    // to release the accept.
    if (state == Error)
        releaseAccept();
}

// The first text is the short one for the command bar, the second names the form for the status
// bar. setState reads both by position, so every case must give two.
QStringList NKComponentBase::stateTexts(int state)
{
    switch (state) {
    case Loading:
        return {tr("Cargando Datos ..."), tr("Cargando datos del componente '%1' ...").arg(title())};
    case Saving:
        return {tr("Grabando Datos ..."), tr("Grabando registro del componente '%1' ...").arg(title())};
    case Processing:
        return {tr("Procesando Evento ..."), tr("Procesando evento del componente '%1' ...").arg(title())};
    case Error:
        return {tr("Error !"), tr("Error en el componente '%1'").arg(title())};
    case Validating:
        return {tr("Validando ..."), tr("Efectuando validación de datos del componente '%1'").arg(title())};
    default:
        return {tr("Listo"), tr("Listo")};
    }
}

// Tells the command bar that an accept has been dealt with, but only while a record is being added
// or edited. An error state, an error in the log and the answer to a save all lead here, so one
// save may release the accept more than once.
void NKComponentBase::releaseAccept()
{
    if (_commandBar && (_currentAction == Editing || _currentAction == Adding))
        _commandBar->acceptProcessed();
}

void NKComponentBase::setCommandBarMessage(const QString& message)
{
    if (_commandBar)
        _commandBar->setMessage(message);
}

void NKComponentBase::setCommandBarVisible(bool visible)
{
    if (_commandBar)
        _commandBar->setVisible(visible);
}

void NKComponentBase::setButtonEnabled(int id, bool enabled)
{
    if (_functionPanel)
        _functionPanel->setButtonEnabled(id, enabled);
}

void NKComponentBase::setWidgetEnabled(int id, bool enabled)
{
    if (_commandBar)
        _commandBar->setWidgetEnabled(id, enabled);
}

void NKComponentBase::setCurrentAction(int action)
{
    _currentAction = action;
}

// ---- Accessors --------------------------------------------------------------

NKMainWindowBase* NKComponentBase::mainWindow() const
{
    return NKMainWindowBase::mainWindowInstance();
}

// Looks a form up by name at the host and passes it through the set-up of its designed widgets
// before the caller gets it. The result is null without a host or when the host does not find the
// name, so callers have to test it.
NKComponentBase* NKComponentBase::component(const QString& name) const
{
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* found = host ? host->findComponent(name) : nullptr;
    if (found)
        NKDesignedWidgets::setUp(*found);
    return found;
}

// Asks at once, without starting the form or waiting for its records as processRequest does, so
// the answer rests on what the form holds at this moment. A form that is not found gives an
// invalid QVariant.
QVariant NKComponentBase::askComponent(const QString& name, const QString& request,
                                       const QVariant& argument) const
{
    NKComponentBase* found = component(name);
    return found ? found->processRequestExec(request, argument) : QVariant();
}

QStandardItemModel* NKComponentBase::componentObjectModel() const
{
    return _objectModel;
}

QStandardItemModel* NKComponentBase::componentSetModel() const
{
    return _setModel;
}

QKSortFilterProxyModel* NKComponentBase::componentSearchModel() const
{
    return _searchModel;
}

QSortFilterProxyModel* NKComponentBase::componentProxyModel() const
{
    return _proxyModel;
}

QTabWidget* NKComponentBase::detailTab() const
{
    return _detailTab;
}

DKDetailView* NKComponentBase::detailView() const
{
    return _detailView;
}

// The map is empty until activateInit has filled it from the definition. Callers must pass a field
// that the definition holds: an unknown name gives 0, the number of the first column.
int NKComponentBase::headerFieldsMap(const QString& fieldName) const
{
    return _headerFieldsMap.value(fieldName, 0);
}

// True once the start has run and both definition and records are there; initPartComplete does
// without the records. A form without a table gets there with no reply at all, since the request
// methods set the flags themselves.
bool NKComponentBase::initComplete() const
{
    return !_initPending && _defined && _dataReceived;
}

bool NKComponentBase::initPartComplete() const
{
    return !_initPending && _defined;
}

bool NKComponentBase::storedLinesPending() const
{
    return _awaitedLines.storedLinesPending();
}

int NKComponentBase::customRequestNumber() const
{
    return _requestNumber;
}

// Set while processCustomAnswerExec runs, so that a form can match the answer to the number of its
// request; it goes back to 0 afterwards. Request numbers start at 1, so 0 names no request.
int NKComponentBase::customAnswerNumber() const
{
    return _customAnswerNumber;
}

// Hands out the member itself, so whatever the caller writes stays in the form.
QString& NKComponentBase::transactionXml()
{
    return _transactionXml;
}

QStringList NKComponentBase::extraActiveComponents()
{
    return _extraActiveComponents;
}

// Duplicates are kept: a form registered twice is notified twice of each change.
void NKComponentBase::registerDataComponent(const QString& componentName)
{
    _registeredDataComponents.append(componentName);
}

void NKComponentBase::registerMetadataComponent(const QString& componentName)
{
    _registeredMetadataComponents.append(componentName);
}

QStringList NKComponentBase::registeredDataComponent() const
{
    return _registeredDataComponents;
}

QStringList NKComponentBase::registeredMetadataComponent() const
{
    return _registeredMetadataComponents;
}

// Only remembers the triggers; the grid is not touched here.
void NKComponentBase::setCurrentEditTriggers(QAbstractItemView::EditTriggers triggers)
{
    _savedEditTriggers = triggers;
}

// The record being worked on is in row 0 of the object model, so going to the first row loads it
// into the fields. Call this after the row has been filled, as startNewRecord and
// editConfiguration do.
void NKComponentBase::updateWidgetMapper()
{
    if (_widgetMapper)
        _widgetMapper->toFirst();
}

// Climbs from detail to master until it meets a form that is not a Detail. For a lot form under a
// line form under an order form it gives the order form; if the order form cannot be found, the
// climb ends at the line form.
QString NKComponentBase::supremeMasterComponent()
{
    NKComponentBase* form = this;
    QSet<NKComponentBase*> visited{form};
    while (form->componentType() == Detail) {
        NKComponentBase* master = component(form->masterComponent());
        // Details that name each other as master would keep the loop running forever; the visited
        // set ends it.
        if (!master || visited.contains(master))
            break;
        visited.insert(master);
        form = master;
    }
    return form->componentName();
}

void NKComponentBase::saveCheckpoint(const QString&, const QString&)
{
}

// ---- Requests between forms -------------------------------------------------

QVariant NKComponentBase::processRequest(const QString& componentName, const QString& request,
                                         const QVariant& argument)
{
    // Starting and waiting let other events in, and the target may be deleted during them. The
    // guarded pointer turns null then, which is why it is tested again after the start.
    QPointer<NKComponentBase> target = requiredComponent(componentName);
    if (!target)
        return QVariant();

    target->activateInit();
    if (!target)
        return QVariant();
    // A Detail or a Tool needs only its definition here. activateInit sends no browse for a
    // Detail, so a wait for its records would have nothing to wait for.
    const int type = target->componentType();
    const bool ready = (type == Detail || type == Tool) ? waitComponentPartInit(target)
                                                        : waitComponentInit(target);
    // A target deleted during the wait also counts as not ready, so it is not touched below this
    // point.
    if (!ready) {
        qCWarning(lcFramework) << "Request" << request << "to" << componentName
                               << "not asked: the form did not finish its initialisation";
        return QVariant();
    }
    // Each request that gets this far adds one to the activity that the host counts for a Config
    // or Parameter form. The target was found through the host, so the host is used without a
    // test.
    if (type == Config || type == Parameter)
        mainWindow()->updateComponentActivity(componentName, 1);
    return target->processRequestExec(request, argument);
}

// Like component(), but a form that is not found is also reported to the user as an error.
NKComponentBase* NKComponentBase::requiredComponent(const QString& name)
{
    NKComponentBase* form = component(name);
    if (!form) {
        emit addLogEntry(tr("No se encontró componente '%1', verifique que tenga los accesos "
                            "correspondientes")
                             .arg(name),
                         ErrorMessage);
    }
    return form;
}

bool NKComponentBase::waitComponentInit(NKComponentBase* form)
{
    return waitForForm(form, &NKComponentBase::initComplete);
}

bool NKComponentBase::waitComponentPartInit(NKComponentBase* form)
{
    return waitForForm(form, &NKComponentBase::initPartComplete);
}

// Common wait for both degrees of readiness; ready is initComplete or initPartComplete. The result
// is false for a null form, for one deleted during the wait, for one that the server refused and
// for one still not ready when the wait ends.
bool NKComponentBase::waitForForm(NKComponentBase* form, bool (NKComponentBase::*ready)() const)
{
    // A form ready, and no paused reply for a wait to finish first: the wait
    // would answer at once. Forms ask the ready forms of their lists with
    // every request.
    if (form && (form->*ready)() && !NKComponentProcessAction::hasPausedReplies())
        return true;
    // The form may be deleted while events are handled. The guard then turns null, which ends the
    // wait and makes the result false.
    QPointer<NKComponentBase> guard(form);
    // A refusal is the server's answer: nothing else is coming.
    NKComponentWait::until(
        [&guard, ready] { return !guard || (guard->*ready)() || guard->_initRefused; });
    if (guard && !(guard->*ready)() && guard->_initRefused) {
        qCWarning(lcFramework) << "Wait for" << guard->componentName()
                               << "ended: the server refused its definition or its records";
        // The refusal is logged; the form may ask again.
        guard->setState(Ready);
    }
    // Asked afresh instead of using the result of the wait, because that wait also ends when the
    // form is gone or refused.
    return guard && (guard->*ready)();
}

// A number that is not pending, because it was answered already or never given out, ends the wait
// at once.
bool NKComponentBase::waitForCustomRequest(int requestNumber)
{
    return NKComponentWait::until(
        [this, requestNumber] { return !_pendingRequests.contains(requestNumber); });
}

void NKComponentBase::processCustomAnswer(QString requestName, int requestNumber,
                                          QStringList rowValues, int status)
{
    // The order matters: the number is set before the form's handler runs, and it leaves the
    // pending list only after it. Struck off earlier, a handler that itself waits could let the
    // caller of waitForCustomRequest go on before the results are there.
    _customAnswerNumber = requestNumber;
    processCustomAnswerExec(requestName, rowValues, status);
    _customAnswerNumber = 0;
    _pendingRequests.removeAll(requestNumber);
}

// Brings the form as far as its type needs: widgets, definition, column map, then records and the
// forms of its combo fields. It can be called again at any time, since each step is skipped once
// its result is there; processRequest relies on that and calls it before every request.
void NKComponentBase::activateInit()
{
    // Nearly every browse asks this form for its paging policy through processRequest and so comes
    // through here. Once started it must not begin again.
    if (componentName() == databaseConfigName && !_initPending)
        return;
    if (_initPending) {
        NKDesignedWidgets::setUp(*this);
        // Must fall before the wait below, because initPartComplete stays false as long as this
        // flag is set.
        _initPending = false;
    }
    // The definition is asked for again on each call until it has arrived, so a refused one gets
    // another try. Without a table _defined rises at once and no request goes out.
    if (!_defined)
        requestMetadataXML(dbTable(), true);
    if (!waitComponentPartInit(this))
        return;

    // Filled once, from the columns that the definition gave the set model. If two columns have
    // the same field name, the later one is kept.
    if (_headerFieldsMap.isEmpty() && _setModel) {
        for (int column = 0; column < _setModel->columnCount(); ++column) {
            const QString field = _setModel->headerData(column, Qt::Horizontal,
                                                        NKItemRoles::FieldNameRole)
                                      .toString();
            _headerFieldsMap.insert(field, column);
        }
    }

    // The lines of a Detail belong to a record of its master, so they are not browsed at the
    // start, and its combo forms are not started here either.
    if (componentType() == Detail)
        return;
    NKMainWindowBase* host = mainWindow();
    const bool active = host && host->isComponentActive(componentName());
    // Asks for the last pack, with keys resolved, unless the records are there and the host counts
    // the form as active. forceRetrieveIfDetail has no effect in this call: a Detail has already
    // returned, and the flag for other types is false. The counters held therefore go out as they
    // are, unless the last browse had another condition.
    if (!(_dataReceived && active) && automaticBrowse())
        browseRecordsXML(dbTable(), 0, true, true, QString(), true, false, false, false, QString());

    initialiseForeignComboForms();
}

void NKComponentBase::initialiseForeignComboForms()
{
    // Starting every form before waiting for any lets their requests travel together.
    QList<QPointer<NKComponentBase>> forms;
    for (DKForeignComboField* field : qAsConst(_foreignComboFields)) {
        if (NKComponentBase* form = component(field->foreignComponentName())) {
            form->activateInit();
            forms << form;
        }
    }
    // A form may be deleted while an earlier one is waited for, so null entries are skipped. The
    // first form that does not get ready ends the waiting for the rest, though all of them have
    // been started by then.
    for (const QPointer<NKComponentBase>& form : qAsConst(forms)) {
        if (!form)
            continue;
        const bool ready = form->componentType() == Detail ? waitComponentPartInit(form)
                                                           : waitComponentInit(form);
        if (!ready)
            return;
    }
}

// Starts the form, builds its widgets and then prepares the record that its type begins with: the
// stored one for a Config, a new one for Register, Process, Transaction and Parameter. A Detail
// only drops its current index. activatePost is called only after a successful preparation, and
// not at all for Parameter and Detail forms.
void NKComponentBase::activate()
{
    const bool browsesItself = automaticBrowse();
    activateInit();
    createUI();
    switch (componentType()) {
    case Config:
        editConfiguration();
        break;
    case Register:
    case Process:
        if (startNewRecord(browsesItself))
            activatePost();
        break;
    case Transaction:
        if (startNewRecord(browsesItself)) {
            // A transaction also starts with empty text fields; the clearing must follow addSetup,
            // which prepares the record, and precede activatePost, where the form may write its
            // own texts.
            for (DKTextField* field : qAsConst(_textFields))
                field->clear();
            activatePost();
        }
        break;
    case Parameter:
        startNewRecord(browsesItself);
        break;
    case Detail:
        _currentIndex = QPersistentModelIndex();
        break;
    default:
        break;
    }
}

// A form that does not browse by itself gets no records of its own accord, so in that case only
// the definition is waited for. False means that no new record was prepared.
bool NKComponentBase::startNewRecord(bool withRecords)
{
    const bool ready = withRecords ? waitComponentInit(this) : waitComponentPartInit(this);
    if (!ready)
        return false;
    // A new record has no stored row, so no index may be current. addSetup has to prepare the
    // record before the mapper loads it into the fields.
    _currentIndex = QPersistentModelIndex();
    addSetup();
    updateWidgetMapper();
    return true;
}

// A configuration is edited from row 0 of its set model. If the form does not get ready or that
// row has no first cell, the fields stay as they are and activatePost is not called.
void NKComponentBase::editConfiguration()
{
    if (!waitComponentInit(this) || !_setModel || !_setModel->item(0, 0))
        return;
    QVariantList values;
    QVariantList displays;
    for (int column = 0; column < _setModel->columnCount(); ++column) {
        const QStandardItem* item = _setModel->item(0, column);
        // Raw values and shown texts are gathered in step. A missing cell adds an empty string to
        // both lists, so that every later column keeps its position.
        values << (item ? item->data(NKItemRoles::ValueRole).toString() : QString());
        displays << (item ? item->text() : QString());
    }
    const QStandardItem* first = _setModel->item(0, 0);
    QList<int> modifiers;
    // The six modifiers lie in consecutive roles from ModifierRole on, in the first cell of the
    // row. One that is not set reads as 0.
    for (int modifier = 0; modifier < 6; ++modifier)
        modifiers << first->data(NKItemRoles::ModifierRole + modifier).toInt();
    _currentIndex = first->index();
    editSetup(values, displays, modifiers);
    updateWidgetMapper();
    for (DKTextField* field : qAsConst(_textFields)) {
        const QStandardItem* cell = _objectModel->item(0, headerFieldsMap(field->fieldName()));
        field->setPlainText(cell ? cell->text() : QString());
    }
    activatePost();
}

// Runs queued, after the reply with the definition has been read. Raising _defined is what lets
// waitComponentPartInit end, and only now are there columns that could be marked read-only.
void NKComponentBase::setComponentDefined()
{
    _defined = true;
    if (componentType() == Detail)
        markReadOnlyColumns();
    if (isSearchable())
        emit dataRefreshed(componentName());
}

void NKComponentBase::markReadOnlyColumns()
{
    NKMainWindowBase* host = mainWindow();
    const QString list = host ? host->readOnlyFields(componentName()) : QString();
    if (list.isEmpty() || !_detailView)
        return;
    const QStringList fields = list.split(QLatin1Char(','));
    int marked = 0;
    // The loop ends when as many columns are marked as the list has names: with "Price,Tax" in
    // columns 3 and 5 of 12 it stops after column 5. A name that fits no column makes it run to
    // the last one. Names are compared exactly as they stand between the commas.
    for (int column = 0; column < _setModel->columnCount() && marked < fields.size(); ++column) {
        const QString field = _setModel->headerData(column, Qt::Horizontal,
                                                    NKItemRoles::FieldNameRole)
                                  .toString();
        if (!fields.contains(field))
            continue;
        // Both models, so that the grid's rows and new rows take the mark.
        for (QStandardItemModel* model : {_setModel, _objectModel}) {
            if (QStandardItem* header = model->horizontalHeaderItem(column))
                header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        }
        ++marked;
    }
}

void NKComponentBase::setComponentDataRequested()
{
    // Runs when the records of a reply have been taken in. The properties of the object model say
    // which kind of change the reply answers and which user made it; the steps below depend on
    // whether that was this user's own record, and on whether the form is still adding or editing.
    NKMainWindowBase* host = mainWindow();
    const QString login = host ? host->userLogin() : QString();
    const QString actionType = _objectModel->property("ActionType").toString();
    const bool appended = actionType == QLatin1String("Append");
    const bool answersAChange = appended || actionType == QLatin1String("Edit")
        || actionType == QLatin1String("Delete");
    const bool ownRecord = _objectModel->property("ActionUser").toString() == login;
    const bool mainTransaction
        = _objectModel->property("MainTransaction").toString() == QLatin1String("1");
    const bool soap = host && host->isSoapEnabled();
    const int type = componentType();

    // The user who added a record gets a new one to fill in next.
    if (appended && _currentAction == Adding && type != Detail && automaticBrowse()
        && mainTransaction) {
        // A transaction that is to be printed gets no new record here, because printing goes
        // through editLastSetup and needs the form for the record just saved.
        const bool printing = printsTransactions();
        if (!soap && ownRecord && (type != Transaction || !printing))
            addSetup();
    }

    // Raised before the signals go out, so that whoever reacts to them already finds the form
    // complete.
    _dataReceived = true;
    if (isSearchable())
        emit dataRefreshed(componentName());
    emit dataArrived(componentName());

    if (_currentAction == Editing) {
        releaseAccept();
        emit dataArrivedEdit(componentName());
    }
    if (_currentAction == Adding) {
        releaseAccept();
        // The action is tested a second time because releaseAccept calls into the command bar, and
        // the adding may have ended there.
        if (_currentAction == Adding && automaticBrowse() && type == Transaction && ownRecord
            && mainTransaction && appended) {
            emit answerArrived();
            // The marker test keeps this print apart from the one below: a marker of "1" is served
            // there, once, and is then set back to the form's name.
            if (printsTransactions() && _printMarker == componentName() && !soap)
                printLastRecord();
        }
    }
    if (ownRecord && _printMarker == QLatin1String("1")) {
        printLastRecord();
        _printMarker = componentName();
    }

    // Cleared so that a later reply that names no user is not taken for the answer to this user's
    // change.
    _objectModel->setProperty("ActionUser", QString());
    // The answer to a save's changes ends the save that locked the windows;
    // the records of a form opened or browsed meanwhile (one that the save
    // asked for) do not.
    if (host && answersAChange)
        host->setComponentWindowsLocked(false);
}

// Asks the configuration form directly, without a wait: this runs while a reply is being handled,
// and processRequest could start a wait in the middle of it. A form that is not found counts as
// not printing.
bool NKComponentBase::printsTransactions()
{
    NKComponentBase* serverConfig = component(serverConfigName);
    const QString request = QStringLiteral("PrintTransaction");
    return serverConfig && serverConfig->processRequestExec(request, QVariant()).toBool();
}

void NKComponentBase::printLastRecord()
{
    // After the reply that set this off has been handled completely.
    QMetaObject::invokeMethod(this, "editLastSetup", Qt::QueuedConnection);
    // Queued calls run in the order in which they were posted, so the last record is on the form
    // before it is printed. Both methods are found by name at run time: renaming one of them
    // breaks the printing without a compile error.
    QMetaObject::invokeMethod(this, "functionPrint", Qt::QueuedConnection);
}

void NKComponentBase::setFunctionPanelVisible(bool visible)
{
    if (!_functionPanel)
        return;
    _functionPanel->setVisible(visible);
    NKMainWindowBase* host = mainWindow();
    // Shown with its command bar, a searchable form also takes over the host's search panel.
    // isVisible() is false as well while the form itself is hidden, so a hidden form leaves the
    // panel to the one in use.
    if (visible && _commandBar && _commandBar->isVisible() && isSearchable() && host)
        host->searchPanel()->setModel(_searchModel);
}

bool NKComponentBase::closeCondition()
{
    return true;
}

void NKComponentBase::closeEvent(QCloseEvent* event)
{
    // The form's own condition comes first, so the question about unsaved work is not reached when
    // the form refuses to close anyway.
    if (!closeCondition() || !NKUnsavedWork::confirmDiscard(*this)) {
        event->ignore();
        return;
    }
    // The form leaves its container before the host hears of the closing; as a child it would be
    // deleted together with that container.
    setParent(nullptr);
    emit closeRequest(componentName());
    if (NKMainWindowBase* host = mainWindow()) {
        // Gives back one count of activity for each entry, so a form that is held twice is counted
        // down twice.
        for (const QString& name : heldComponents())
            host->updateComponentActivity(name, -1);
    }
    // The form object outlives its closing, so its window flags and bars are put back for the next
    // time it is shown.
    setWindowFlags(Qt::WindowFlags());
    setFunctionPanelVisible(true);
    setCommandBarVisible(true);
    event->accept();
}

// Lists the form itself, the forms of its foreign fields, the extra ones, and its details with the
// forms of their grids. Repeated names are kept on purpose of the count in closeEvent: a currency
// form used by two fields appears twice. The forms of a detail's grid can be named only if the
// detail itself is found.
QStringList NKComponentBase::heldComponents()
{
    QStringList names{componentName()};
    for (const DKForeignComboField* field : qAsConst(_foreignComboFields))
        names << field->foreignComponentName();
    for (const DKForeignTextField* field : qAsConst(_foreignTextFields))
        names << field->foreignComponentName();
    names << _extraActiveComponents;
    NKMainWindowBase* host = mainWindow();
    const QStringList details = host ? host->detailComponents(componentName()) : QStringList();
    for (const QString& detailName : details) {
        names << detailName;
        if (NKComponentBase* detail = component(detailName))
            names << detail->gridForeignComponents();
    }
    return names;
}

QStringList NKComponentBase::gridForeignComponents() const
{
    // A delegate entry "ForeignCombo : FormCurrency,ALL,LABEL,0" names its form
    // between the first and the second ":", before the first ",".
    const QStringList delegates = _detailView ? _detailView->delegates() : QStringList();
    QStringList names;
    const QList<int> comboColumns = _foreignComboDelegates.keys();
    const QList<int> textColumns = _foreignTextDelegates.keys();
    for (const QList<int>& columns : {comboColumns, textColumns}) {
        for (int column : columns) {
            // The entry shown above first gives " FormCurrency,ALL,LABEL,0", then " FormCurrency",
            // and simplified() removes the blank. A column beyond the end of the list gives an
            // empty name.
            const QString entry = delegates.value(column);
            names << entry.section(QLatin1Char(':'), 1, 1)
                         .section(QLatin1Char(','), 0, 0)
                         .simplified();
        }
    }
    return names;
}

// ---- Read requests ----------------------------------------------------------

QString NKComponentBase::sendOrReturn(const QString& xml, bool send)
{
    // The text is returned in either case. Without send nothing leaves the form, and the caller
    // has to put the text into a request of its own.
    if (send)
        emit actionRequest(xml);
    return xml;
}

// The insert, update, delete and modifier requests share this rule: changes to a detail's lines
// carry "0", those of the other forms "1".
QString NKComponentBase::logFlag()
{
    return componentType() == Detail ? QStringLiteral("0") : QStringLiteral("1");
}

QString NKComponentBase::requestMetadataXML(const QString& tableName, bool sendToServer)
{
    // Without a table there is no definition to wait for, so the form counts as defined at once.
    // No reply arrives in that case, so setComponentDefined is not run by one.
    if (dbTable().isEmpty()) {
        _defined = true;
        return QString();
    }
    // A request that goes out is a new try: a refusal left from the last one would end the wait
    // for it immediately. A text that is only returned leaves the flag alone.
    if (sendToServer)
        _initRefused = false;
    const QString xml = NKRequestWriter::action(envelopeFor(sendToServer),
                                                QStringLiteral("RuradaDBMetadata"),
                                                componentName(),
                                                {{QStringLiteral("Table"), tableName}});
    return sendOrReturn(xml, sendToServer);
}

// Asks the database configuration form, which is started and waited for if need be, and looks the
// policy up under the type's name, such as "RegisterTransmissionPolicy". An unknown type or a
// missing answer gives 0, which fits no policy, so the browse goes out unpaged unless every record
// was asked for.
int NKComponentBase::transmissionPolicy()
{
    const QString kind = componentTypeName(componentType());
    if (kind.isEmpty())
        return 0;
    const QVariantMap parameters =
        processRequest(databaseConfigName, QStringLiteral("dbParameters"), QVariant()).toMap();
    return parameters.value(kind + QStringLiteral("TransmissionPolicy")).toInt();
}

QString NKComponentBase::browseRecordsXML(const QString& tableName, quint64 packNumber,
                                          bool resolveKeys, bool sendToServer,
                                          const QString& whereCondition,
                                          bool forceRetrieveIfDetail, bool fillSetModelIfDetail,
                                          bool forceRetrieveIfNotDetail, bool retrieveAll,
                                          const QString& callerComponent)
{
    // "##Form##" and "#Form#" name another form whose records are browsed.
    if (tableName.startsWith(QLatin1Char('#'))) {
        // "##FormCurrency##" gives "FormCurrency" and asks for every record; "#FormCurrency#"
        // gives the same name and keeps the caller's retrieveAll. The other form then writes the
        // request under its own name and table, so its own state changes and its own signal
        // carries the request.
        const bool everything = tableName.startsWith(QLatin1String("##"));
        const QString otherName = everything ? tableName.section(QLatin1String("##"), 1, 1)
                                             : tableName.section(QLatin1Char('#'), 1, 1);
        NKComponentBase* other = component(otherName);
        if (!other)
            return QString();
        return other->browseRecordsXML(other->dbTable(), packNumber, resolveKeys, sendToServer,
                                       whereCondition, forceRetrieveIfDetail,
                                       fillSetModelIfDetail, forceRetrieveIfNotDetail,
                                       everything || retrieveAll, callerComponent);
    }

    // A form without a table has no records to wait for; it counts as having received them, which
    // lets waitComponentInit end.
    if (dbTable().isEmpty()) {
        _dataReceived = true;
        return QString();
    }

    const bool isDetail = componentType() == Detail;
    NKBrowsePage page = NKBrowsePaging::unpaged();
    // This form holds the policies itself. Asking for them here would make it wait for the very
    // records that this browse is to bring.
    if (componentName() == databaseConfigName) {
        page = NKBrowsePaging::allRecords();
    } else {
        const int policy = transmissionPolicy();
        if (policy == NKBrowsePaging::AllRecords || retrieveAll) {
            page = NKBrowsePaging::allRecords();
        } else if (policy == NKBrowsePaging::HostPacks || policy == NKBrowsePaging::FormPacks) {
            NKMainWindowBase* host = mainWindow();
            // With a host size of 300 and 650 visible records, pack 0 gives the limit "350,300"
            // and pack 3. Without a host the size is 0, and every record is asked for.
            const int packSize = policy == NKBrowsePaging::FormPacks
                ? packMaxCount()
                : (host ? host->configPackMaxCount() : 0);
            page = NKBrowsePaging::page(packSize, visibles(), packNumber);
        }
    }
    if (!page.packMaxCount.isEmpty() && _setModel)
        _setModel->setProperty("PackMaxCount", page.packMaxCount);

    // The counters of the set held now go out as Stats, for example "12,0,3". A new condition or a
    // forced retrieval puts -1 in place of the first, giving "-1,0,3". For a Detail
    // forceRetrieveIfDetail is enough to force it; for the other types both force flags must be
    // set.
    QString inserts = modelText(_setModel, "Inserts");
    if (whereCondition != _lastWhere
        || (forceRetrieveIfDetail && (isDetail || forceRetrieveIfNotDetail))) {
        inserts = QStringLiteral("-1");
        _lastWhere = whereCondition;
    }
    const QString stats = QStringLiteral("%1,%2,%3")
                              .arg(inserts, modelText(_setModel, "Deletes"),
                                   modelText(_setModel, "Edits"));

    const NKRequestElements children = {
        {QStringLiteral("CallerComponent"), callerComponent},
        {QStringLiteral("FillSetModel"),
         isDetail && !fillSetModelIfDetail ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("Table"), tableName.isEmpty() ? dbTable() : tableName},
        {QStringLiteral("ResolveKeys"), resolveKeys ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Limit"), page.limit},
        {QStringLiteral("Pack"), QString::number(page.pack)},
        {QStringLiteral("OrderBy"), _orderBy},
        {QStringLiteral("Stats"), stats},
        {QStringLiteral("Where"), whereCondition},
    };
    const QString xml = NKRequestWriter::action(envelopeFor(sendToServer),
                                                QStringLiteral("RuradaDBBrowse"), componentName(),
                                                children);
    if (sendToServer) {
        _initRefused = false;
        // These lines are not meant for the set model but for the grid. Without this call the grid
        // might go on refusing them, because it still expects the lines of a stored or a new
        // record.
        if (isDetail && !fillSetModelIfDetail)
            _awaitedLines.linesRequested();
        // Set before the request is emitted: a reply handled within the emit would otherwise have
        // its state overwritten with Loading.
        setState(Loading);
    }
    return sendOrReturn(xml, sendToServer);
}

QString NKComponentBase::selectRecordsXML(const QString& reqName, const QString& fields,
                                          const QString& from, const QString& where,
                                          const QString& groupBy, const QString& orderBy,
                                          bool sendToServer)
{
    // The number joins the pending list before anything is sent, so an answer always finds it
    // there. customRequestNumber() gives it to the caller, for waitForCustomRequest. It is listed
    // even if the text is only returned, so the caller must send that text before waiting for the
    // number.
    const int number = ++_requestNumber;
    _pendingRequests.append(number);
    const QString xml = NKRequestWriter::action(
        envelopeFor(sendToServer), QStringLiteral("RuradaDBSelect"), componentName(),
        NKRequestWriter::customQuery(number, reqName, fields, from, where, groupBy, orderBy));
    if (sendToServer)
        setState(Loading);
    return sendOrReturn(xml, sendToServer);
}

void NKComponentBase::searchRecordXMLDelegate(const QString& filter,
                                              const QString& foreignComponentName,
                                              const QString& position, const QString& key,
                                              bool sendToServer)
{
    // The filter is a request put to the foreign form with the key as its argument. Only a valid
    // answer that converts to true lets the key through; otherwise the cell is marked at once and
    // no search is sent.
    if (!filter.simplified().isEmpty()) {
        const QVariant accepted = processRequest(foreignComponentName, filter, key);
        if (!accepted.isValid() || !accepted.toBool()) {
            markCellInvalid(position);
            return;
        }
    }
    searchCellRecord(foreignComponentName, position, key, QStringLiteral("Browse"), sendToServer);
}

QString NKComponentBase::searchCellRecord(const QString& foreignComponentName, const QString& position,
                                          const QString& key, const QString& role, bool sendToServer)
{
    // The cell's position travels as SenderWidget, which is how the answer can be matched to the
    // cell again. If the foreign form is not found the search still goes out, with an empty table.
    NKComponentBase* foreign = component(foreignComponentName);
    const NKRequestElements children = {
        {QStringLiteral("SenderWidget"), position},
        {QStringLiteral("Table"), foreign ? foreign->dbTable() : QString()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), role},
    };
    return sendOrReturn(NKRequestWriter::action(envelopeFor(sendToServer), QStringLiteral("RuradaDBSearch"),
                                                componentName(), children, NKRequestWriter::NameFirst),
                        sendToServer);
}

void NKComponentBase::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                      DKForeignComponent* foreignComp)
{
    QString table;
    QString senderWidget;
    if (role == QLatin1String("Label")) {
        // For the role "Label" both table and widget come from the sender, so the method must be
        // reached through a signal of the foreign text field. The sender is taken before
        // processRequest below, which may handle other events.
        QObject* origin = sender();
        auto* field = qobject_cast<DKForeignTextField*>(origin);
        // Keys start at 1: a key of 0 in a field that may stay empty names
        // no record, and there is nothing to look up.
        if (field && field->nullAllowed() && key.trimmed() == QLatin1String("0")) {
            field->setStatus(DKForeignTextField::Valid);
            field->setLabel(tr("Ninguno"));
            return;
        }
        if (field && !field->recordFilter().simplified().isEmpty()) {
            // The same question as for grid cells: a key that the field's filter does not accept
            // is marked invalid here, without asking the server.
            const QVariant accepted =
                processRequest(field->foreignComponentName(), field->recordFilter(), key);
            if (!accepted.isValid() || !accepted.toBool()) {
                field->setStatus(DKForeignTextField::Invalid);
                field->setLabel(DKForeignTextField::invalidText());
                return;
            }
        }
        NKComponentBase* foreign = field ? component(field->foreignComponentName()) : nullptr;
        if (field && !foreign) {
            markKeyUnverifiable(field);
            return;
        }
        table = foreign ? foreign->dbTable() : QString();
        senderWidget = origin ? origin->objectName() : QString();
    } else if (role == QLatin1String("Complete") || role == QLatin1String("CompleteCustom")) {
        // A record is completed from the table of the foreign component if one is given, and from
        // the form's own table if not. SenderWidget stays empty in the second case.
        if (foreignComp) {
            NKComponentBase* foreign = component(foreignComp->foreignComponentName());
            table = foreign ? foreign->dbTable() : QString();
            senderWidget = foreignComp->objectName();
        } else {
            table = dbTable();
        }
    }
    const NKRequestElements children = {
        {QStringLiteral("SenderWidget"), senderWidget},
        {QStringLiteral("Table"), table},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), role},
    };
    sendOrReturn(NKRequestWriter::action(envelopeFor(sendToServer),
                                         QStringLiteral("RuradaDBSearch"), componentName(),
                                         children, NKRequestWriter::NameFirst),
                 sendToServer);
}

// Without its form the key cannot be looked up (the set-up already said that
// the form is not loaded): the key is kept as it stands, for the server to
// judge, and does not stop the save.
void NKComponentBase::markKeyUnverifiable(DKForeignTextField* field)
{
    field->setStatus(DKForeignTextField::Valid);
    field->setLabel(tr("Sin verificar"));
}

void NKComponentBase::markCellInvalid(const QString& position)
{
    // The raw key stays readable beside the verdict, so 57 becomes "57 - No Válido". A position
    // that leads to no cell is ignored.
    if (QStandardItem* cell = NKForeignKeys(*this).gridCell(position))
        NKForeignKeys::markKeyCell(cell, false,
                                   cell->data(NKItemRoles::ValueRole).toString()
                                       + tr(" - No Válido"));
}

// ---- Write requests ---------------------------------------------------------

QString NKComponentBase::addRecord(const QList<QStringList>& rows,
                                   const QList<QList<int>>& modifiers, QStringList fields,
                                   bool send)
{
    return insertXml(rows, modifiers, fields, false, send);
}

QString NKComponentBase::addRecordKeepingExisting(const QList<QStringList>& rows,
                                                  const QList<QList<int>>& modifiers, QStringList fields)
{
    return insertXml(rows, modifiers, fields, true, false);
}

// Writes one Insert request for all rows, with one Values element per row in the order given.
// addRecord and addRecordKeepingExisting differ only in the KeepExisting element, which is left
// out altogether when not wanted.
QString NKComponentBase::insertXml(const QList<QStringList>& rows, const QList<QList<int>>& modifiers,
                                   QStringList fields, bool keepExisting, bool send)
{
    // Without a list of fields every column of the set model is named in column order, so the
    // values in each row must follow that order too.
    if (fields.isEmpty() && _setModel) {
        for (int column = 0; column < _setModel->columnCount(); ++column)
            fields << _setModel->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole)
                          .toString();
    }
    fields << modifierFieldNames();

    QStringList lineNumbers;
    // Lines are counted from 0 in the order of the Values elements: three rows give "0,1,2".
    for (int line = 0; line < rows.size(); ++line)
        lineNumbers << QString::number(line);

    NKRequestElements children = {
        {QStringLiteral("Table"), dbTable()},
        {QStringLiteral("Fields"), fields.join(QLatin1Char(','))},
        {QStringLiteral("Log"), logFlag()},
        {QStringLiteral("LineNumbers"), lineNumbers.join(QLatin1Char(','))},
    };
    if (keepExisting)
        children.append({QStringLiteral("KeepExisting"), QStringLiteral("1")});
    for (int line = 0; line < rows.size(); ++line) {
        // A short or missing list of modifiers does not stop the insert. value(line) gives an
        // empty list past the end, and completeModifiers makes up what is lacking; the warning is
        // the only trace of it.
        if (line >= modifiers.size() || modifiers.at(line).size() < 6)
            qCWarning(lcFramework) << componentName() << "insert row" << line
                                   << "without its six modifiers: the defaults stand in";
        const QList<int> rowModifiers = NKSaveValue::completeModifiers(modifiers.value(line));
        children.append({QStringLiteral("Values"),
                         NKSaveValue::recordValues(rows.at(line), rowModifiers)});
    }
    return sendOrReturn(NKRequestWriter::action(envelopeFor(send),
                                                QStringLiteral("RuradaDBInsert"), componentName(),
                                                children),
                        send);
}

QString NKComponentBase::editRecord(const QList<QStringList>& rows, QStringList fields,
                                    QString where, bool send)
{
    return updateXml(rows, fields, where, -1, send);
}

QString NKComponentBase::editRecordChangingExactly(const QList<QStringList>& rows,
                                                   const QStringList& fields,
                                                   const QString& where, int records)
{
    return updateXml(rows, fields, where, records, false);
}

// All rows share the one condition, and unlike in an insert no modifier names are added to the
// fields.
QString NKComponentBase::updateXml(const QList<QStringList>& rows, const QStringList& fields,
                                   const QString& where, int exactRows, bool send)
{
    NKRequestElements children = {
        {QStringLiteral("Table"), dbTable()},
        {QStringLiteral("Fields"), fields.join(QLatin1Char(','))},
        {QStringLiteral("Log"), logFlag()},
        {QStringLiteral("Where"), where},
    };
    // A negative number means that no count is demanded, and the element is left out, as for
    // editRecord. 0 is a real demand and is written.
    if (exactRows >= 0)
        children.append({QStringLiteral("ExactRows"), QString::number(exactRows)});
    for (const QStringList& row : rows)
        children.append({QStringLiteral("Values"), NKSaveValue::recordValues(row)});
    return sendOrReturn(NKRequestWriter::action(envelopeFor(send),
                                                QStringLiteral("RuradaDBUpdate"), componentName(),
                                                children),
                        send);
}

QString NKComponentBase::deleteRecord(const QStringList& keys, bool send)
{
    const QList<int> defaults = NKVersion::defaultModifiers();
    NKRequestElements children = {
        {QStringLiteral("Table"), dbTable()},
        {QStringLiteral("Log"), logFlag()},
    };
    for (const QString& key : keys) {
        // A key that cannot be sent is reported and left out by itself; the other keys still go
        // into the request.
        if (!keyIsSendable(key))
            continue;
        children.append({QStringLiteral("Values"), NKSaveValue::deleteValue(key, defaults)});
    }
    // The names of the form's details go along with the deletion; without a host or without
    // details the element is empty.
    NKMainWindowBase* host = mainWindow();
    const QStringList details = host ? host->allDetailComponents(componentName()) : QStringList();
    children.append({QStringLiteral("DetailTables"), details.join(QLatin1Char(','))});
    return sendOrReturn(NKRequestWriter::action(envelopeFor(send),
                                                QStringLiteral("RuradaDBDelete"), componentName(),
                                                children),
                        send);
}

QString NKComponentBase::changeModifiersXML(const QString& key, const QStringList& modifiers,
                                            bool send)
{
    // A refused key gives an empty text, and nothing is sent even if send is true.
    if (!keyIsSendable(key))
        return QString();
    const NKRequestElements children = {
        {QStringLiteral("Table"), dbTable()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Log"), logFlag()},
        {QStringLiteral("Modifiers"), modifiers.join(QLatin1Char(','))},
    };
    return sendOrReturn(NKRequestWriter::action(envelopeFor(send),
                                                QStringLiteral("RuradaDBChangeModifiers"),
                                                componentName(), children,
                                                NKRequestWriter::NameFirst),
                        send);
}

// Guards the requests that name a stored record by its key. The user has been told by the time
// this returns false, so callers only have to leave the key out.
bool NKComponentBase::keyIsSendable(const QString& key)
{
    if (NKSaveValue::isRecordKey(key))
        return true;
    emit addLogEntry(tr("La clave '%1' del componente '%2' no es válida; no se envió.")
                         .arg(key, title()),
                     ErrorMessage);
    return false;
}

QString NKComponentBase::copyRecord(const QList<QStringList>&, QStringList, bool)
{
    return QString();
}

QString NKComponentBase::lockRequestXML(const QString& actionXML, const QStringList& tables,
                                        const QStringList& aliases, const QStringList& modes,
                                        bool sendToServer)
{
    // The action is handed over as a finished piece of XML, apart from the three lists, which
    // become plain text elements.
    const QString xml = NKRequestWriter::document(
        QStringLiteral("LockRequest"),
        {{QStringLiteral("Tables"), tables.join(QLatin1Char(','))},
         {QStringLiteral("Aliases"), aliases.join(QLatin1Char(','))},
         {QStringLiteral("Modes"), modes.join(QLatin1Char(','))}},
        {actionXML});
    return sendOrReturn(xml, sendToServer);
}

// Puts texts that were made without sending into a single ActionRequest, in the order of the list,
// so that they travel together.
QString NKComponentBase::addHeaderToRequestSet(const QStringList& request, bool sendToServer)
{
    return sendOrReturn(NKRequestWriter::document(QStringLiteral("ActionRequest"), {}, request),
                        sendToServer);
}

// ---- Notifications of other forms -------------------------------------------

void NKComponentBase::rowAppended()
{
    // Only forms entered with registerDataComponent hear of the change, in the order of their
    // registration. A name whose form is not found is skipped. Edited and deleted rows are
    // announced in the same way.
    for (const QString& name : qAsConst(_registeredDataComponents)) {
        if (NKComponentBase* form = component(name))
            form->setComponentRowAddedPost();
    }
}

void NKComponentBase::rowEdited()
{
    for (const QString& name : qAsConst(_registeredDataComponents)) {
        if (NKComponentBase* form = component(name))
            form->setComponentRowEditedPost();
    }
}

// The deleted row's key is passed on, since the listening forms could otherwise not tell which
// record has gone.
void NKComponentBase::rowDeleted(QString key)
{
    for (const QString& name : qAsConst(_registeredDataComponents)) {
        if (NKComponentBase* form = component(name))
            form->setComponentRowDeletedPost(key);
    }
}

// ---- Hooks: the base's answers, for the forms to override --------------------

bool NKComponentBase::addCondition()
{
    return true;
}

bool NKComponentBase::currentCondition()
{
    return true;
}

bool NKComponentBase::editCondition()
{
    return true;
}

bool NKComponentBase::isWriteRead() const
{
    return true;
}

// With true, activateInit browses by itself and activate waits for the records. A form that
// answers false is not complete for waitComponentInit until records reach it in some other way.
bool NKComponentBase::automaticBrowse() const
{
    return true;
}

QString NKComponentBase::alternativeKey() const
{
    return QString();
}

bool NKComponentBase::enableDisableValidation(bool, bool)
{
    return true;
}

QStringList NKComponentBase::enableDisablePreCommitBlocks(bool)
{
    return QStringList();
}

NKComponentBaseEmbedded* NKComponentBase::createEmbedded(int, int, const QString&,
                                                         NKComponentBase*, QWidget*)
{
    return nullptr;
}

bool NKComponentBase::processCustomRecordFilter(const QString&, const QVariant&, int)
{
    return false;
}

bool NKComponentBase::processCustomRecordFilter(const QString&, int)
{
    return false;
}

void NKComponentBase::postFillForeignModel(const QString& foreignComponentName)
{
    NKForeignModels(*this).showRecordInListsOf(foreignComponentName);
}

// Stands for addSetup(true); startNewRecord and the handling of a saved record use this call.
void NKComponentBase::addSetup()
{
    addSetup(true);
}

// An error means that the accept under way did not go through, so it is released before the entry
// is passed on. Other messages are passed on without touching it.
void NKComponentBase::restoreAccept(const QString& text, int messageType)
{
    if (messageType == ErrorMessage)
        releaseAccept();
    emit addLogEntry(text, messageType);
}

// The empty hooks from here on are called without a test, as activate does with activatePost and
// rowDeleted with setComponentRowDeletedPost. Each therefore needs a body in the base, even one
// that does nothing.
void NKComponentBase::addSetupConf() {}
void NKComponentBase::copySetup(const QVariant&, const QVariant&) {}
void NKComponentBase::copySetupConf() {}
void NKComponentBase::deleteSetupConf() {}
void NKComponentBase::editSetupConf() {}
void NKComponentBase::enablePost(bool) {}
void NKComponentBase::createUIPost() {}
QString NKComponentBase::acceptFormInitialCommit() { return QString(); }
void NKComponentBase::acceptFormPreCommit() {}
void NKComponentBase::acceptFormPostCommit() {}
void NKComponentBase::acceptFormPost() {}
void NKComponentBase::fillModelPost() {}
void NKComponentBase::processCustomAnswerExec(const QString&, const QStringList&, int) {}
void NKComponentBase::activatePost() {}
void NKComponentBase::copySetupFromIndex(const QModelIndex&) {}
void NKComponentBase::deleteSetupFromIndex(const QModelIndex&) {}
void NKComponentBase::preShowSearchPanel(DKForeignTextField*) {}
void NKComponentBase::setComponentDefinedPost() {}
void NKComponentBase::setComponentDataArrivedPost() {}
void NKComponentBase::setComponentRowAddedPost() {}
void NKComponentBase::setComponentRowDeletedPost(QString) {}
void NKComponentBase::setComponentRowEditedPost() {}
void NKComponentBase::functionExport() {}
// The documents, authorize and editability buttons have no command of their own.
void NKComponentBase::functionShowAttachments() {}
void NKComponentBase::functionAuthorize() {}
void NKComponentBase::functionSetEditable() {}

// ---- Form construction ---------------------------------------------------------

void NKComponentBase::createUI()
{
    NKFormBuilder(*this).build();
}

QStringList NKComponentBase::delegates() const
{
    return _detailView ? _detailView->delegates() : QStringList();
}

QMap<int, LKForeignCombo*> NKComponentBase::foreignComboDelegates() const
{
    return _foreignComboDelegates;
}

QMap<int, LKForeignText*> NKComponentBase::foreignTextDelegates() const
{
    return _foreignTextDelegates;
}

QString NKComponentBase::format(int column) const
{
    return columnDescription(column, NKItemRoles::FormatRole);
}

QString NKComponentBase::type(int column) const
{
    return columnDescription(column, NKItemRoles::TypeRole);
}

QString NKComponentBase::regExp(int column) const
{
    return columnDescription(column, NKItemRoles::RegExpRole);
}

QString NKComponentBase::nullString(int column) const
{
    return columnDescription(column, NKItemRoles::NullRole);
}

QString NKComponentBase::defaultData(int column) const
{
    return columnDescription(column, NKItemRoles::DefaultRole);
}

QString NKComponentBase::modifier(int column) const
{
    return columnDescription(column, NKItemRoles::TypeModifierRole);
}

// The definition describes each column in the header of the set model, one role for each property.
// An unknown column or a role that is not set gives an empty string, the same as a property that
// is empty.
QString NKComponentBase::columnDescription(int column, int role) const
{
    return _setModel ? _setModel->headerData(column, Qt::Horizontal, role).toString() : QString();
}

// Names that are not found are skipped, so the result may be shorter than the list, and positions
// in the two need not match.
QList<NKComponentBase*> NKComponentBase::loadedForms(const QStringList& names) const
{
    QList<NKComponentBase*> forms;
    for (const QString& name : names) {
        if (NKComponentBase* form = component(name))
            forms << form;
    }
    return forms;
}

// Gives back an empty page with a layout for the caller to fill, or null if the form has no stack.
QWidget* NKComponentBase::addStackPage()
{
    if (!_stackedWidget)
        return nullptr;
    _stackedWidget->setMaximumWidth(widestStackPage);
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // Keeps the page at least as large as the minimum its contents need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stack becomes the page's parent here and deletes it, so the caller must not.
    _stackedWidget->addWidget(page);
    return page;
}

// ---- Lists and keys of other forms' records -----------------------------------

void NKComponentBase::setForeignModels()
{
    NKForeignModels(*this).setForeignModels();
}

void NKComponentBase::createForeignModel(const QString& requester, const QString& recordFilter,
                                         const QString& displayFormat, bool sortByKey)
{
    NKForeignModels(*this).create(requester, recordFilter, displayFormat, sortByKey);
}

void NKComponentBase::fillForeignModel(const QString& requester)
{
    NKForeignModels(*this).fill(requester);
}

void NKComponentBase::fillForeignModel(const QString& requester, const QString& recordFilter,
                                       const QVariant& filterValue)
{
    NKForeignModels(*this).fill(requester, recordFilter, filterValue);
}

void NKComponentBase::deleteForeignModel(const QString& requester)
{
    // take() removes the entry before the model dies, so foreignModel() gives out no dangling
    // pointer for it. An unknown requester gives null, and deleting that does nothing.
    delete _foreignModels.take(requester);
}

QStandardItemModel* NKComponentBase::foreignModel(const QString& requester) const
{
    return _foreignModels.value(requester);
}

// Looks only at the form's own combo fields; combos in the columns of a grid do not count.
bool NKComponentBase::hasForeignComboComponent(const QString& componentName) const
{
    for (const DKForeignComboField* field : _foreignComboFields) {
        if (field->foreignComponentName() == componentName)
            return true;
    }
    return false;
}

void NKComponentBase::fillForeignModels(bool fillSetModelIfDetail, QString componentCaller)
{
    NKForeignModels(*this).fillAll(fillSetModelIfDetail, componentCaller);
}

void NKComponentBase::appendRecordOnForeignModel(QList<QStandardItem*> values)
{
    NKForeignModels(*this).appendRecord(values);
}

void NKComponentBase::editRecordOnForeignModel(QStringList values)
{
    NKForeignModels(*this).editRecord(values);
}

void NKComponentBase::deleteRecordOnForeignModel(QString key)
{
    NKForeignModels(*this).deleteRecord(key);
}

void NKComponentBase::setForeignKey(const QString& status, const QString& row,
                                    const QString& senderWidget, const QString& key,
                                    const QString& role, const QString& rowModifiers)
{
    NKForeignKeys(*this).setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

void NKComponentBase::showForeignComponent(DKForeignComponent* foreignComp)
{
    NKForeignKeys(*this).showForeignComponent(foreignComp);
}

void NKComponentBase::showForeignComponent()
{
    // Meant to be reached through a signal of the foreign component; for any other sender the cast
    // gives null, and that is what is passed on.
    showForeignComponent(qobject_cast<DKForeignComponent*>(sender()));
}

void NKComponentBase::showSearchPanel(DKForeignTextField* foreignText)
{
    // sender() is read in the slot itself, because the helper is not the object that received the
    // signal.
    NKForeignKeys(*this).showSearchPanel(foreignText, sender());
}

void NKComponentBase::pasteForeignCode(const QModelIndex& index)
{
    NKForeignKeys(*this).pasteForeignCode(index);
}

QMap<QString, QVariant> NKComponentBase::dataBrowseFields(const QString&)
{
    return NKForeignKeys(*this).fieldMap("BrowseField");
}

QMap<QString, QVariant> NKComponentBase::dataLabelFields(const QString&)
{
    return NKForeignKeys(*this).fieldMap("LabelField");
}

QStringList NKComponentBase::currentMasterKeys(int& depth)
{
    return NKForeignKeys(*this).currentMasterKeys(depth);
}

QList<QStandardItem*> NKComponentBase::childKeys(QStandardItem* item) const
{
    return NKRecordTree::descendants(item);
}

// Each entry is a child's key followed by its modifiers, joined by commas, so for key 45 it starts
// with "45,". Without a model the form's own set model is searched.
QStringList NKComponentBase::childKeys(const QString& key, QStandardItemModel* model) const
{
    QStringList entries;
    QStandardItem* record = NKRecordTree::findRecord(model ? model : _setModel, key);
    for (const QStandardItem* child : NKRecordTree::childRecordsForDelete(record)) {
        entries << (QStringList{NKRecordTree::key(child)} + NKRecordTree::modifiers(child))
                       .join(QLatin1Char(','));
    }
    return entries;
}

QList<QStandardItem*> NKComponentBase::parentItems(QStandardItem* item) const
{
    return NKRecordTree::parentItems(item);
}

// ---- Validation and save ---------------------------------------------------------

bool NKComponentBase::validateForm(QWidget** focusWidget)
{
    return NKFormValidator(*this).validate(focusWidget);
}

void NKComponentBase::acceptForm()
{
    NKSaveTransaction(*this).accept();
}

QString NKComponentBase::acceptFormXML()
{
    return NKSaveTransaction(*this).detailFragment();
}

// The text is thrown away; what counts is the validation status that making it leaves behind. The
// answer comes through currentValidationStatus, so a failure also unlocks the windows.
bool NKComponentBase::recordVerified()
{
    acceptFormXML();
    return currentValidationStatus();
}

// More than a getter: after a failed validation no save follows whose answer would unlock the
// host's windows in setComponentDataRequested, so they are unlocked here.
bool NKComponentBase::currentValidationStatus()
{
    NKMainWindowBase* host = mainWindow();
    if (!_validationStatus && host)
        host->setComponentWindowsLocked(false);
    return _validationStatus;
}

// ---- Record editing -------------------------------------------------------------------

void NKComponentBase::addSetup(bool clear)
{
    NKRecordEditor(*this).prepareAdd(clear);
}

// The second argument is not used when a record is added; editSetup, by contrast, passes on both
// raw and shown values.
void NKComponentBase::addSetup(const QVariant& values, const QVariant&,
                               const QList<int>& modifiers)
{
    NKRecordEditor(*this).prepareAddWithValues(values, modifiers);
}

void NKComponentBase::editSetup(const QVariant& rawValues, const QVariant& displayValues,
                                const QList<int>& modifiers)
{
    NKRecordEditor(*this).prepareEdit(rawValues, displayValues, modifiers);
}

void NKComponentBase::deleteSetup(const QStringList& keys, const QList<QList<int>>& modifiers,
                                  bool ask)
{
    NKRecordEditor(*this).prepareDelete(keys, modifiers, ask);
}

void NKComponentBase::checkDisableButton(QString key)
{
    NKRecordEditor(*this).markDisabled(key);
}

void NKComponentBase::checkHiddenButton(bool hide, QString key)
{
    NKRecordEditor(*this).markHidden(hide, key);
}

void NKComponentBase::chooseAddOrEdit()
{
    NKRecordEditor(*this).startNewRecordIfAllowed();
}

void NKComponentBase::cancelForm()
{
    NKRecordEditor(*this).closeForm();
}

// ---- Function panel commands -----------------------------------------------------

void NKComponentBase::functionShowLog()
{
    NKFunctionCommands(*this).showLog();
}

void NKComponentBase::functionAddRecord()
{
    NKFunctionCommands(*this).addRecord();
}

void NKComponentBase::functionCopyRecord()
{
    NKFunctionCommands(*this).copyRecord();
}

void NKComponentBase::functionSchedule()
{
    NKFunctionCommands(*this).schedule();
}

// printLastRecord also calls this by name, so the name and its being invokable must stay.
void NKComponentBase::functionPrint()
{
    NKFunctionCommands(*this).print();
}

void NKComponentBase::functionDelete()
{
    NKFunctionCommands(*this).deleteRecord();
}

void NKComponentBase::functionHide()
{
    NKFunctionCommands(*this).hide();
}

void NKComponentBase::functionDisable(bool annul)
{
    NKFunctionCommands(*this).annul(annul);
}

// ---- Record navigation and grid rows -----------------------------------------

void NKComponentBase::editFirstSetup()
{
    NKRecordNavigator(*this).toFirst();
}

void NKComponentBase::editPreviousSetup()
{
    NKRecordNavigator(*this).toPrevious();
}

void NKComponentBase::editNextSetup()
{
    NKRecordNavigator(*this).toNext();
}

// Called by name as well, from printLastRecord, which counts on it to show the saved record before
// functionPrint runs.
void NKComponentBase::editLastSetup()
{
    NKRecordNavigator(*this).toLast();
}

void NKComponentBase::editSetupFromIndex(const QModelIndex& index)
{
    NKRecordNavigator(*this).toSearchIndex(index);
}

// Works on the index alone, like currentRootRow below; neither uses the form's current record.
QModelIndex NKComponentBase::searchLastIndex(const QModelIndex& index)
{
    return NKRecordNavigator::lastDescendant(index);
}

int NKComponentBase::currentRootRow(const QModelIndex& index)
{
    return NKRecordNavigator::rootRow(index);
}

void NKComponentBase::appendRow()
{
    NKRecordRows(*this).append();
}

void NKComponentBase::prependRow()
{
    NKRecordRows(*this).prepend();
}

void NKComponentBase::deleteRow()
{
    NKRecordRows(*this).removeCurrent();
}
