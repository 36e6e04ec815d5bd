/*
 * Runs a sub-form that sits in a titled frame inside a master form, borrowing its columns, table,
 * rights and record operations from an owner form. The constructor builds the model, the mapper
 * and the frame; baseSetup() must follow to copy the owner's columns, build the fields, place the
 * frame and connect to the master. Requests go out as XML under the master's name with this
 * sub-form's instance name attached, and custom queries are tracked by number until answered. On
 * saving, validateForm() checks the fields, then acceptFormXML() turns model changes into a
 * fragment for the master's transaction or vetoes the whole save.
 */
#include "NKComponentBaseEmbedded.h"

#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKEmbeddedFormBuilder.h"
#include "NKDesignedWidgets.h"
#include "NKEmbeddedRecords.h"
#include "NKFieldDelegate.h"
#include "NKFieldLists.h"
#include "NKFieldWidgets.h"
#include "NKFrameworkLog.h"
#include "NKMainWindowBase.h"
#include "NKRequestWriter.h"
#include "NKSaveChanges.h"
#include "NKSaveTransaction.h"

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

// The sub-form starts as a child of the container, but ends up inside the frame, so the container
// is kept in _containerWidget for placeInContainer(). The virtual hooks are left to baseSetup(),
// since a call from this constructor would not reach a derived class.
NKComponentBaseEmbedded::NKComponentBaseEmbedded(int row, int column, const QString& title,
                                                 NKComponentBase* ownerComponent,
                                                 NKComponentBase* parentComponent,
                                                 QWidget* parent)
    : QWidget(parent)
    , _ownerComponent(ownerComponent)
    , _parentComponent(parentComponent)
    , _containerWidget(parent)
    , _gridColumn(column)
    , _gridRow(row)
{
    _objectModel = new QStandardItemModel(this);
    _widgetMapper = new QDataWidgetMapper(this);
    _widgetMapper->setModel(_objectModel);
    // AutoSubmit writes a field to the model when it loses focus, so the field being edited can
    // still hold text the model lacks; acceptFormXML() submits once more for that reason.
    _widgetMapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // The mapper does not take ownership of a delegate it is given, so the delegate is made its
    // child and is deleted with it.
    _widgetMapper->setItemDelegate(new NKFieldDelegate(_widgetMapper));

    _groupBox = new QGroupBox(title);
    auto* layout = new QVBoxLayout(_groupBox);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // Adding the widget to the frame's layout reparents it from the container to the frame. The
    // frame itself has no parent until placeInContainer() puts it in a layout.
    layout->addWidget(this);
}

NKComponentBaseEmbedded::~NKComponentBaseEmbedded() = default;

// The order matters: the owner must be initialised before its columns are read, and the model
// needs those columns before uiSetup() and createUI() run. Registration comes last, so the
// master's fill signal can only reach a sub-form that is already built. Without an owner nothing
// is set up, placed or connected.
void NKComponentBaseEmbedded::baseSetup()
{
    if (!_ownerComponent)
        return;
    _objectModel->setObjectName(embeddedName());
    _ownerComponent->activateInit();
    QStandardItemModel* ownerModel = _ownerComponent->componentObjectModel();
    // An owner without a model gives zero columns, which also keeps the header loop below from
    // touching the null pointer.
    const int columns = ownerModel ? ownerModel->columnCount() : 0;
    _objectModel->setColumnCount(columns);
    // The counter belongs to the owner and is raised before use, so sub-forms sharing an owner get
    // different names. With the counter at 2, a sub-form whose embeddedName() is "Items" becomes
    // "Items-3".
    const int number = ++_ownerComponent->_embeddedCount;
    _instanceName = QStringLiteral("%1-%2").arg(embeddedName()).arg(number);
    for (int column = 0; column < columns; ++column) {
        if (const QStandardItem* header = ownerModel->horizontalHeaderItem(column))
            _objectModel->setHorizontalHeaderItem(column, header->clone());
    }
    uiSetup();
    createUI();
    placeInContainer();
    registerWithMaster();
}

// The row and column given to the constructor count only when the container already has a grid.
void NKComponentBaseEmbedded::placeInContainer()
{
    if (!_containerWidget) {
        qCWarning(lcFramework) << "Sub-form" << _instanceName << "has no container to go in";
        return;
    }
    QLayout* layout = _containerWidget->layout();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addWidget(_groupBox, _gridRow, _gridColumn);
        return;
    }
    // A container laid out otherwise keeps its layout (a widget takes no
    // second one): the frame goes after what it holds.
    if (layout) {
        layout->addWidget(_groupBox);
        return;
    }
    // Constructing the grid on the container installs it there, so a later sub-form in the same
    // container finds a grid and is placed by its own row and column.
    auto* grid = new QGridLayout(_containerWidget);
    grid->addWidget(_groupBox, 0, 0);
}

void NKComponentBaseEmbedded::registerWithMaster()
{
    if (!_parentComponent) {
        qCWarning(lcFramework) << "Sub-form" << _instanceName << "has no master form";
        return;
    }
    // The two signals below are forwarded signal to signal: what this sub-form emits is emitted
    // again by the master. The fill signal runs the other way, from the master to
    // processFillModel().
    _parentComponent->addEmbeddedComponent(this);
    connect(this, &NKComponentBaseEmbedded::actionRequest, _parentComponent,
            &NKComponentBase::actionRequest);
    connect(this, &NKComponentBaseEmbedded::addLogEntry, _parentComponent,
            &NKComponentBase::addLogEntry);
    connect(_parentComponent, &NKComponentBase::fillModelRequestedEmbedded, this,
            &NKComponentBaseEmbedded::processFillModel);
}

void NKComponentBaseEmbedded::createUI()
{
    if (_ownerComponent)
        NKEmbeddedFormBuilder(*this).build();
}

// ---- Accessors and the owner's answers -------------------------------------------

QStandardItemModel* NKComponentBaseEmbedded::componentObjectModel() const
{
    return _objectModel;
}

// This and the other answers taken from the owner fall back to an empty value or false when there
// is no owner, so rights count as refused and record calls return an empty string.
QString NKComponentBaseEmbedded::dbTable()
{
    return _ownerComponent ? _ownerComponent->dbTable() : QString();
}

QString NKComponentBaseEmbedded::instanceName() const
{
    return _instanceName;
}

QString NKComponentBaseEmbedded::title() const
{
    return _groupBox->title();
}

void NKComponentBaseEmbedded::setTitle(const QString& title)
{
    _groupBox->setTitle(title);
}

// Setting the mapper to the index it already has makes it reload the fields from the model,
// overwriting text not yet submitted. With no current row (index -1) nothing happens. The name
// hides QWidget::update(), so a call through this class does not schedule a repaint.
void NKComponentBaseEmbedded::update()
{
    _widgetMapper->setCurrentIndex(_widgetMapper->currentIndex());
}

QStringList NKComponentBaseEmbedded::delegates() const
{
    return _detailView ? _detailView->delegates() : QStringList();
}

void NKComponentBaseEmbedded::setCurrentEditTriggers(QAbstractItemView::EditTriggers triggers)
{
    _savedEditTriggers = triggers;
}

// The form found gets its designed widgets set up before it is handed out. The result is null when
// there is no main window or no form of that name.
NKComponentBase* NKComponentBaseEmbedded::component(const QString& componentName)
{
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* found = host ? host->findComponent(componentName) : nullptr;
    if (found)
        NKDesignedWidgets::setUp(*found);
    return found;
}

NKMainWindowBase* NKComponentBaseEmbedded::mainWindow()
{
    return NKMainWindowBase::mainWindowInstance();
}

// Gives the number of the latest custom query. Read it right after selectRecordsXML(), as the next
// query replaces it, and pass it to waitForCustomRequest().
int NKComponentBaseEmbedded::customRequestNumber() const
{
    return _requestNumber;
}

bool NKComponentBaseEmbedded::addCondition()
{
    return _ownerComponent && _ownerComponent->addCondition();
}

bool NKComponentBaseEmbedded::editCondition()
{
    return _ownerComponent && _ownerComponent->editCondition();
}

bool NKComponentBaseEmbedded::isWriteRead() const
{
    return _ownerComponent && _ownerComponent->isWriteRead();
}

QIcon NKComponentBaseEmbedded::icon() const
{
    return _ownerComponent ? _ownerComponent->icon() : QIcon();
}

QString NKComponentBaseEmbedded::addRecord(const QList<QStringList>& rows,
                                           const QList<QList<int>>& modifiers,
                                           QStringList fields, bool send)
{
    return _ownerComponent ? _ownerComponent->addRecord(rows, modifiers, fields, send) : QString();
}

QString NKComponentBaseEmbedded::deleteRecord(const QStringList& keys, bool send)
{
    return _ownerComponent ? _ownerComponent->deleteRecord(keys, send) : QString();
}

QString NKComponentBaseEmbedded::editRecord(const QList<QStringList>& rows, QStringList fields,
                                            QString where, bool send)
{
    return _ownerComponent ? _ownerComponent->editRecord(rows, fields, where, send) : QString();
}

// ---- Requests ---------------------------------------------------------------------

QVariant NKComponentBaseEmbedded::processRequest(const QString& componentName,
                                                 const QString& request,
                                                 const QVariant& argument)
{
    // The guarded pointer turns null if the form is deleted while it initialises, which is why it
    // is tested again after activateInit(). An invalid QVariant means the form was not found, went
    // away or did not become ready.
    QPointer<NKComponentBase> target = component(componentName);
    if (!target)
        return QVariant();
    target->activateInit();
    if (!target)
        return QVariant();
    const int type = target->componentType();
    const bool ready = (type == NKComponentBase::Detail || type == NKComponentBase::Tool)
        ? target->waitComponentPartInit(target)
        : target->waitComponentInit(target);
    return ready ? target->processRequestExec(request, argument) : QVariant();
}

// The unnamed number is not used. An empty table name stands for the owner's table.
QString NKComponentBaseEmbedded::browseRecordsXML(const QString& tableName, qulonglong,
                                                  bool resolveKeys, bool sendToServer,
                                                  const QString& whereCondition)
{
    // An empty limit in pack 1 asks for every record at once.
    const NKRequestElements children = {
        {QStringLiteral("Table"), tableName.isEmpty() ? dbTable() : tableName},
        {QStringLiteral("ResolveKeys"), resolveKeys ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Limit"), QString()},
        {QStringLiteral("Pack"), QStringLiteral("1")},
        {QStringLiteral("OrderBy"), _orderBy},
        {QStringLiteral("Stats"), QStringLiteral("0,0,0")},
        {QStringLiteral("Where"), whereCondition},
    };
    return request(QStringLiteral("RuradaDBBrowse"), children, sendToServer);
}

QString NKComponentBaseEmbedded::selectRecordsXML(const QString& reqName, const QString& fields,
                                                  const QString& from, const QString& where,
                                                  const QString& groupBy, const QString& orderBy,
                                                  bool sendToServer)
{
    const int number = ++_requestNumber;
    // The number is noted before the request goes out, so an answer arriving while the signal is
    // still being handled finds it and can clear it.
    _pendingRequests.append(number);
    return request(QStringLiteral("RuradaDBSelect"),
                   NKRequestWriter::customQuery(number, reqName, fields, from, where, groupBy,
                                                orderBy),
                   sendToServer);
}

// The text is returned in both cases. With send set it is a whole document and is also emitted;
// otherwise it is a fragment for the caller to pass on.
QString NKComponentBaseEmbedded::request(const QString& action, const NKRequestElements& children,
                                         bool send)
{
    // Under the master's name, naming this sub-form for the answer's way back.
    const QString xml = NKRequestWriter::action(
        send ? NKRequestWriter::Document : NKRequestWriter::Fragment, action,
        _parentComponent ? _parentComponent->componentName() : QString(), children,
        NKRequestWriter::TypeFirst, _instanceName);
    if (send)
        emit actionRequest(xml);
    return xml;
}

// The condition already holds for a number that is not pending. With 4 and 5 pending, the answer
// to 4 ends a wait for 4 while 5 stays in the list.
bool NKComponentBaseEmbedded::waitForCustomRequest(int requestNumber)
{
    return NKComponentWait::until(
        [this, requestNumber] { return !_pendingRequests.contains(requestNumber); });
}

void NKComponentBaseEmbedded::processCustomAnswer(QString requestName, int requestNumber,
                                                  QStringList rowValues, int status)
{
    // The hook runs before the number is cleared, so whoever waits for this request goes on only
    // after the hook has dealt with the answer.
    processCustomAnswerExec(requestName, rowValues, status);
    _pendingRequests.removeAll(requestNumber);
}

// ---- Set-ups ------------------------------------------------------------------------

void NKComponentBaseEmbedded::addSetup()
{
    NKEmbeddedRecords(*this).addSetup();
}

void NKComponentBaseEmbedded::editSetup(const QVariant& values, const QVariant&,
                                        const QList<int>& modifiers)
{
    NKEmbeddedRecords(*this).editSetup(values, modifiers);
}

void NKComponentBaseEmbedded::appendRow()
{
    NKEmbeddedRecords(*this).appendRow();
}

void NKComponentBaseEmbedded::setForeignModels()
{
    NKMainWindowBase* host = mainWindow();
    if (!host)
        return;
    // All sub-forms of one class share the lists, asked under its name.
    host->updateComponentActivity(embeddedName(), 1);
    NKFieldLists(embeddedName(), [this](const QString& text, int messageType) {
        emit addLogEntry(text, messageType);
    }).give(_foreignComboFields, _foreignTextFields);
}

// ---- Validation and the save fragment ------------------------------------------------

bool NKComponentBaseEmbedded::validateForm(QWidget** focusWidget)
{
    using Fields = NKFieldWidgets;
    if (_primaryKey && !_primaryKey->status()) {
        _primaryKey->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!Fields::allValid(_regularFields) || !Fields::allValid(_integerFields)
        || !Fields::allValid(_dateFields))
        return false;
    for (DKForeignTextField* field : qAsConst(_foreignTextFields)) {
        // Only the Invalid state blocks the form; the field's other states pass.
        if (field->status() == DKForeignTextField::Invalid) {
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!Fields::allValid(_timeFields))
        return false;
    // The master asks without a place for the culprit: the sub-form's own
    // rule may still name one, which then gets the focus.
    QWidget* named = nullptr;
    // When the caller supplies a place for the widget, named stays null and setting the focus is
    // left to the caller.
    const bool valid = validateFormRecord(focusWidget ? focusWidget : &named);
    if (!valid && named)
        named->setFocus(Qt::OtherFocusReason);
    return valid;
}

// Builds this sub-form's part of the master's save in _saveFragment, which the writer fills
// directly. It is cleared first so that nothing from an earlier save remains.
QString NKComponentBaseEmbedded::acceptFormXML()
{
    _saveFragment.clear();
    if (!_ownerComponent)
        return _saveFragment;
    NKRequestWriter writer(NKRequestWriter::Fragment, &_saveFragment);
    acceptFormPreCommit();
    // Must come before the changes are collected, or the field still being edited would be missing
    // from them. The hook above runs earlier still, so what it puts into the fields is submitted
    // too.
    _widgetMapper->submit();

    NKComponentBase& owner = *_ownerComponent;
    const int type = owner.componentType();
    const bool ownerIsGrid = type == NKComponentBase::Detail || type == NKComponentBase::Tool;
    // Owners of type Detail or Tool have their values taken as ValueText, the others as
    // DisplayText.
    const NKSaveChanges changes(
        _objectModel, {owner.componentName(), owner.dbTable(), owner.logFlag(), title(), ownerIsGrid},
        ownerIsGrid ? NKSaveChanges::ValueText : NKSaveChanges::DisplayText,
        NKSaveChanges::QuotedExpressions);
    if (!changes.refusal().isEmpty()) {
        emit addLogEntry(changes.refusal(), NKComponentBase::ErrorMessage);
        return vetoMastersSave();
    }
    // With nothing changed, the remaining hooks and the sub-form's own detail forms are skipped as
    // well.
    if (changes.isEmpty())
        return _saveFragment;
    changes.writeUpdate(writer);
    changes.writeInsert(writer, false);
    changes.writeDelete(writer);
    acceptFormPostCommit();
    // The sub-form's own detail forms: those whose master is its class.
    if (!NKSaveTransaction::appendDetailFragments(writer, owner, embeddedName()))
        return vetoMastersSave();
    acceptFormPost();
    return writer.finish();
}

// Changes that cannot travel stop the whole save they belong to.
QString NKComponentBaseEmbedded::vetoMastersSave()
{
    if (_parentComponent)
        _parentComponent->_validationStatus = false;
    _saveFragment.clear();
    return _saveFragment;
}

void NKComponentBaseEmbedded::closeEvent(QCloseEvent* event)
{
    // The activity this sub-form and its fields' forms held while it was shown.
    if (NKMainWindowBase* host = mainWindow()) {
        host->updateComponentActivity(embeddedName(), -1);
        // The count drops once per field, not once per form: two combo fields and one text field
        // on the same foreign form lower it by 3.
        for (const DKForeignComboField* field : qAsConst(_foreignComboFields))
            host->updateComponentActivity(field->foreignComponentName(), -1);
        for (const DKForeignTextField* field : qAsConst(_foreignTextFields))
            host->updateComponentActivity(field->foreignComponentName(), -1);
    }
    event->accept();
}

// ---- Hooks: the base's answers, for the sub-forms to override ----------------------

void NKComponentBaseEmbedded::createUIPost() {}
// Runs once the owner's columns are in the model and before createUI() builds the form.
void NKComponentBaseEmbedded::uiSetup() {}
void NKComponentBaseEmbedded::addSetupConf() {}
void NKComponentBaseEmbedded::deleteSetup() {}
void NKComponentBaseEmbedded::deleteSetupConf() {}
void NKComponentBaseEmbedded::editSetupConf() {}
// Accepts the record by default. An override returning false may store the widget at fault through
// the pointer, which validateForm() always passes as non-null.
bool NKComponentBaseEmbedded::validateFormRecord(QWidget**) { return true; }
void NKComponentBaseEmbedded::processCustomAnswerExec(const QString&, const QStringList&, int) {}
void NKComponentBaseEmbedded::acceptFormPreCommit() {}
// Runs after the sub-form's own changes are written and before its detail forms add theirs;
// acceptFormPost() follows once they have, just before the writer finishes.
void NKComponentBaseEmbedded::acceptFormPostCommit() {}
void NKComponentBaseEmbedded::acceptFormPost() {}
void NKComponentBaseEmbedded::processFillModel() {}
void NKComponentBaseEmbedded::processRefusal() {}
void NKComponentBaseEmbedded::deleteRow(int) {}

