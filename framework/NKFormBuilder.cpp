#include "NKFormBuilder.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "LKBool.h"
#include "LKDate.h"
#include "LKDouble.h"
#include "LKForeignCombo.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "LKString.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentHeaderLabel.h"
#include "NKComponentProcessAction.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"
#include "NKUIntValidator.h"
#include "NKValidatorCreator.h"

#include <QDataWidgetMapper>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString contextFieldName = QStringLiteral("sysContext");
// The characters a grid text column that travels as Base64 accepts.
const QString base64TextPattern = QStringLiteral("[a-zA-Z0-9áéíóúÑñ\\s_.@\\-]*");
constexpr int largestContext = 255;
constexpr int decimalPointAndSign = 2;

void setNoMargins(QLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// Disables the widgets whose field is one of names.
template <class Field>
void disableNamed(const QList<Field*>& fields, const QSet<QString>& names)
{
    for (Field* field : fields) {
        if (names.contains(field->fieldName()))
            field->setEnabled(false);
    }
}

// Makes read-only (still selectable) the widgets whose field is one of names.
template <class Field>
void makeReadOnlyNamed(const QList<Field*>& fields, const QSet<QString>& names)
{
    for (Field* field : fields) {
        if (names.contains(field->fieldName()))
            field->setReadOnly(true);
    }
}

} // namespace

NKFormBuilder::NKFormBuilder(NKComponentBase& form)
    : _form(form)
{
}

QStringList NKFormBuilder::delegateArguments(const QString& entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    QStringList arguments = entry.mid(colon + 1).split(QLatin1Char(','));
    for (QString& argument : arguments)
        argument = argument.simplified();
    return arguments;
}

void NKFormBuilder::build()
{
    // Activating the detail forms waits for their metadata; a construction
    // asked for meanwhile must not build a second frame.
    if (_form._uiCreated || _form._uiBuilding)
        return;
    // Without its columns nothing could be bound; the next opening builds it.
    if (!_form._defined) {
        qCWarning(lcFramework) << _form.componentName()
                               << "not built: its metadata has not arrived";
        return;
    }
    _form._uiBuilding = true;
    findWidgets();
    const int type = _form.componentType();
    if (type == NKComponentBase::Detail)
        frameDetailForm();
    else if (type != NKComponentBase::Tool)
        frameForm();
    bindFields();
    connectCommandBar();
    // Every edited grid cell is decorated again.
    if (type == NKComponentBase::Detail && _form._processAction)
        QObject::connect(_form._objectModel, &QStandardItemModel::dataChanged,
                         _form._processAction, &NKComponentProcessAction::formatItemFromIndex);
    _form._uiBuilding = false;
    _form._uiCreated = true;
    _form.createUIPost();
}

void NKFormBuilder::findWidgets()
{
    _form._detailView = _form.findChild<DKDetailView*>();
    _form._primaryKey = _form.findChild<DKPrimaryKey*>();
    _form._booleanFields = _form.findChildren<DKBooleanField*>();
    _form._dateFields = _form.findChildren<DKDateField*>();
    _form._foreignComboFields = _form.findChildren<DKForeignComboField*>();
    _form._foreignComponents = _form.findChildren<DKForeignComponent*>();
    _form._foreignTextFields = _form.findChildren<DKForeignTextField*>();
    _form._integerFields = _form.findChildren<DKIntegerField*>();
    _form._regularFields = _form.findChildren<DKRegularField*>();
    _form._textFields = _form.findChildren<DKTextField*>();
    _form._timeFields = _form.findChildren<DKTimeField*>();
}

// ---- Framing -------------------------------------------------------------------

QWidget* NKFormBuilder::takeDesignedContent()
{
    QLayout* designed = _form.layout();
    if (!designed)
        return nullptr;
    QLayoutItem* first = designed->itemAt(0);
    QWidget* content = first ? first->widget() : nullptr;
    delete designed;
    return content;
}

void NKFormBuilder::createContainers()
{
    _form._centralFrame = new QFrame(&_form);
    _form._centralFrame->setObjectName(QStringLiteral("frmDetail"));
    _form._stackedWidget = new QStackedWidget(&_form);
    _form._stackedWidget->setObjectName(QStringLiteral("stwExtra"));
    _form._stackedWidget->setFrameShape(QFrame::Box);
    _form._stackedWidget->setFrameShadow(QFrame::Sunken);
    _form._stackedWidget->setMaximumWidth(0);
}

QList<NKComponentBase*> NKFormBuilder::activatedDetailForms()
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return {};
    const QList<NKComponentBase*> details =
        _form.loadedForms(host->detailComponents(_form.componentName()));
    for (NKComponentBase* detail : details)
        detail->activate();
    return details;
}

void NKFormBuilder::frameDetailForm()
{
    QWidget* content = takeDesignedContent();
    createContainers();
    auto* frameLayout = new QHBoxLayout(_form._centralFrame);
    setNoMargins(frameLayout);
    for (NKComponentBase* detail : activatedDetailForms()) {
        auto* box = new QGroupBox(detail->title(), &_form);
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        auto* boxLayout = new QHBoxLayout(box);
        setNoMargins(boxLayout);
        boxLayout->addWidget(detail);
        frameLayout->addWidget(box);
    }

    auto* grid = new QGridLayout;
    if (content)
        grid->addWidget(content, 0, 0);
    grid->addWidget(_form._stackedWidget, 0, 1);
    grid->addWidget(_form._centralFrame, 0, 2);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    _form.setLayout(grid);

    if (_form._detailView) {
        createGridProxy();
        createGridEditors();
    }
}

void NKFormBuilder::frameForm()
{
    if (_form.componentType() == NKComponentBase::Config && _form._primaryKey)
        _form._primaryKey->hide();
    createFunctionPanel();
    enableFunctionButtons();
    applyReadOnlyFields();
    _form._commandBar = new NKComponentCommandBar(&_form);
    _form._headerLabel = new NKComponentHeaderLabel(&_form);
    _form._headerLabel->showImage(false);

    QWidget* content = takeDesignedContent();
    createContainers();
    _form._centralFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* frameLayout = new QVBoxLayout(_form._centralFrame);
    for (NKComponentBase* detail : activatedDetailForms()) {
        if (!_form._detailTab) {
            _form._detailTab = new QTabWidget(_form._centralFrame);
            _form._detailTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            frameLayout->addWidget(_form._detailTab);
        }
        _form._detailTab->addTab(detail, QIcon(), detail->title());
    }

    auto* grid = new QGridLayout;
    grid->addWidget(_form._headerLabel, 0, 0, 1, 2);
    grid->addWidget(_form._functionPanel, 1, 0, 1, 2);
    if (content)
        grid->addWidget(content, 2, 0, 1, 1);
    grid->addWidget(_form._stackedWidget, 2, 1, 1, 1);
    grid->addWidget(_form._centralFrame, 3, 0, 1, 2);
    grid->addWidget(_form._commandBar, 4, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    _form.setLayout(grid);
}

void NKFormBuilder::createFunctionPanel()
{
    NKComponentBase* form = &_form;
    auto* panel = new NKComponentFunctionPanel(form);
    _form._functionPanel = panel;
    using Panel = NKComponentFunctionPanel;
    using Form = NKComponentBase;
    QObject::connect(panel, &Panel::logClicked, form, &Form::functionShowLog);
    QObject::connect(panel, &Panel::addClicked, form, &Form::functionAddRecord);
    QObject::connect(panel, &Panel::docsClicked, form, &Form::functionShowAttachments);
    QObject::connect(panel, &Panel::copyClicked, form, &Form::functionCopyRecord);
    QObject::connect(panel, &Panel::scheduleClicked, form, &Form::functionSchedule);
    QObject::connect(panel, &Panel::exportClicked, form, &Form::functionExport);
    QObject::connect(panel, &Panel::printClicked, form, &Form::functionPrint);
    QObject::connect(panel, &Panel::deleteClicked, form, &Form::functionDelete);
    QObject::connect(panel, &Panel::authorizeClicked, form, &Form::functionAuthorize);
    QObject::connect(panel, &Panel::hideClicked, form, &Form::functionHide);
    QObject::connect(panel, &Panel::disableClicked, form, &Form::functionDisable);
    QObject::connect(panel, &Panel::setEditableClicked, form, &Form::functionSetEditable);
}

void NKFormBuilder::enableFunctionButtons()
{
    if (!_form.mainWindow())
        return;
    const int type = _form.componentType();
    const bool config = type == NKComponentBase::Config;
    const bool process = type == NKComponentBase::Process;
    const NKRecordRights rights(_form);

    using Panel = NKComponentFunctionPanel;
    NKComponentFunctionPanel* panel = _form._functionPanel;
    panel->setButtonEnabled(Panel::AddButton, rights.mayAdd() && !config);
    panel->setButtonEnabled(Panel::CopyButton, rights.mayCopy() && !config);
    panel->setButtonEnabled(Panel::ScheduleButton, rights.maySchedule());
    panel->setButtonEnabled(Panel::ExportButton, rights.mayExport());
    panel->setButtonEnabled(Panel::PrintButton, rights.mayPrint());
    panel->setButtonEnabled(Panel::DeleteButton, rights.mayDelete() && !config && !process);
    panel->setButtonEnabled(Panel::AuthorizeButton, true);
    panel->setButtonEnabled(Panel::HideButton, rights.canWrite() && !config);
    panel->setButtonEnabled(Panel::DisableButton, rights.mayAnnul() && !config && !process);
}

void NKFormBuilder::applyReadOnlyFields()
{
    NKMainWindowBase* host = _form.mainWindow();
    const QString list = host ? host->readOnlyFields(_form.componentName()) : QString();
    if (list.isEmpty())
        return;
    QSet<QString> names;
    for (const QString& name : list.split(QLatin1Char(','))) {
        if (!name.isEmpty())
            names.insert(name);
    }
    disableNamed(_form._booleanFields, names);
    disableNamed(_form._foreignComboFields, names);
    disableNamed(_form._foreignComponents, names);
    disableNamed(_form._foreignTextFields, names);
    disableNamed(_form._dateFields, names);
    disableNamed(_form._timeFields, names);
    makeReadOnlyNamed(_form._regularFields, names);
    makeReadOnlyNamed(_form._integerFields, names);
    makeReadOnlyNamed(_form._textFields, names);
}

// ---- The detail grid -------------------------------------------------------------

void NKFormBuilder::createGridProxy()
{
    auto* proxy = new QSortFilterProxyModel(&_form);
    proxy->setSourceModel(_form._objectModel);
    proxy->setFilterRole(NKItemRoles::ValueRole);
    proxy->setFilterKeyColumn(1);
    proxy->setDynamicSortFilter(true);
    _form._proxyModel = proxy;
    _form._detailView->setModel(proxy);
}

void NKFormBuilder::createGridEditors()
{
    const QStringList entries = _form.delegates();
    for (int column = 0; column < entries.size(); ++column) {
        const QString& entry = entries.at(column);
        if (entry == QLatin1String("Hide")) {
            QStandardItem* header = _form._objectModel->horizontalHeaderItem(column);
            if (!header) {
                header = new QStandardItem;
                _form._objectModel->setHorizontalHeaderItem(column, header);
            }
            header->setData(QStringLiteral("1"), NKItemRoles::HiddenColumnRole);
            _form._detailView->hideColumn(column);
            continue;
        }
        if (QAbstractItemDelegate* editor = gridEditor(column, entry))
            _form._detailView->setItemDelegateForColumn(column, editor);
    }
}

QAbstractItemDelegate* NKFormBuilder::gridEditor(int column, const QString& entry)
{
    NKComponentBase* form = &_form;
    if (entry == QLatin1String("UInteger") || entry == QLatin1String("Integer")) {
        auto* editor = new LKInteger(form);
        editor->setParameters(_form.type(column), _form.modifier(column), _form.regExp(column));
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignCombo"))) {
        auto* editor = new LKForeignCombo(form);
        _form._foreignComboDelegates.insert(column, editor);
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignText"))) {
        const QStringList arguments = delegateArguments(entry);
        auto* editor = new LKForeignText(form);
        editor->setForeignComponentName(arguments.value(0));
        if (!arguments.value(1).isEmpty())
            editor->setFilter(arguments.value(1));
        QObject::connect(editor, &LKForeignText::searchRequested, form,
                         &NKComponentBase::searchRecordXMLDelegate);
        QObject::connect(editor, &LKForeignText::panelSearchRequestedOnModel, form,
                         &NKComponentBase::showSearchPanel);
        _form._foreignTextDelegates.insert(column, editor);
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignField")))
        return foreignFieldEditor(column, entry);
    if (entry.startsWith(QLatin1String("String"))) {
        const QString pattern =
            _form.format(column) == QLatin1String("5") ? base64TextPattern : _form.regExp(column);
        auto* editor = new LKString(form);
        editor->setParameters(_form.defaultData(column), _form.modifier(column),
                              _form.nullString(column), pattern,
                              _form.nullString(column) != QLatin1String("FALSE"));
        return editor;
    }
    if (entry.startsWith(QLatin1String("Date")))
        return new LKDate(form);
    if (entry == QLatin1String("Bool"))
        return new LKBool(form);
    if (entry == QLatin1String("Double"))
        return new LKDouble(form);
    return nullptr;
}

// A column of the form's own, showing a value of another form, inserted
// into the object model at column.
QAbstractItemDelegate* NKFormBuilder::foreignFieldEditor(int column, const QString& entry)
{
    const QStringList arguments = delegateArguments(entry);
    NKComponentBase* foreign = _form.component(arguments.value(0));
    if (!foreign)
        return nullptr;
    _form._objectModel->insertColumn(column);
    auto* header = new QStandardItem(arguments.value(2));
    header->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    header->setData(QStringLiteral("1"), NKItemRoles::LocalColumnRole);
    _form._objectModel->setHorizontalHeaderItem(column, header);
    const QString kind = arguments.value(3);
    if (kind == QLatin1String("Metadata"))
        foreign->registerMetadataComponent(_form.componentName());
    else if (kind == QLatin1String("Data"))
        foreign->registerDataComponent(_form.componentName());
    return new LKString(&_form);
}

// ---- Binding -----------------------------------------------------------------------

NKFormBuilder::Column NKFormBuilder::columnAt(int index) const
{
    Column column;
    column.index = index;
    column.type = _form.type(index);
    column.modifier = _form.modifier(index);
    column.defaultText = _form.defaultData(index);
    column.nullText = _form.nullString(index);
    column.regExp = _form.regExp(index);
    column.format = _form.format(index);
    return column;
}

NKFormBuilder::Column NKFormBuilder::column(const QString& fieldName) const
{
    const int index = _form._headerFieldsMap.value(fieldName, -1);
    return index < 0 ? Column() : columnAt(index);
}

void NKFormBuilder::map(QWidget* widget, int column)
{
    _form._widgetMapper->addMapping(widget, column);
}

QValidator* NKFormBuilder::validator(QWidget* owner, const Column& column) const
{
    return NKValidatorCreator::createValidator(owner, column.type, column.modifier,
                                               column.regExp);
}

void NKFormBuilder::bindFields()
{
    NKComponentBase* form = &_form;
    if (DKPrimaryKey* key = _form._primaryKey) {
        const Column keyColumn = columnAt(0);
        map(key, 0);
        key->setCustomValidator(validator(key, keyColumn));
        key->setDefaultData(keyColumn.defaultText);
    }
    for (DKBooleanField* field : qAsConst(_form._booleanFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setDefaultData(c.defaultText);
    }
    for (DKForeignComboField* field : qAsConst(_form._foreignComboFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setDefaultData(c.defaultText);
    }
    for (DKForeignComponent* button : qAsConst(_form._foreignComponents)) {
        const Column c = column(button->fieldName());
        if (c.index >= 0)
            map(button, c.index);
        QObject::connect(button, &DKForeignComponent::clicked, form,
                         qOverload<>(&NKComponentBase::showForeignComponent));
    }
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        const Column c = column(field->fieldName());
        if (c.index >= 0)
            map(field, c.index);
        if (field->fieldName() == contextFieldName) {
            auto* contextValidator = new NKUIntValidator(0, largestContext, field);
            contextValidator->setIncludeZero(true);
            field->setCustomValidator(contextValidator);
            field->setDefaultData(QStringLiteral("1"));
            field->setNull(false);
        } else if (c.index >= 0) {
            QValidator* keyValidator = validator(field, c);
            field->setDefaultData(c.defaultText);
            field->setNull(c.nullAllowed());
            field->setCustomValidator(keyValidator);
        }
        // The lookup reads the asking field from the signal's sender.
        QObject::connect(field, &DKForeignTextField::searchRequested, form,
                         [form](const QString& key, bool send) { form->searchRecordXML(key, send); });
        QObject::connect(field, &DKForeignTextField::panelSearchRequested, form,
                         &NKComponentBase::showSearchPanel);
    }
    for (DKDateField* field : qAsConst(_form._dateFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setDefaultData(QDate::fromString(c.defaultText, QStringLiteral("yyyy-MM-dd")));
    }
    for (DKTimeField* field : qAsConst(_form._timeFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setDefaultData(QTime::fromString(c.defaultText, QStringLiteral("hh:mm:ss")));
    }
    for (DKIntegerField* field : qAsConst(_form._integerFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setDefaultData(c.defaultText.toInt());
    }
    for (DKRegularField* field : qAsConst(_form._regularFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        map(field, c.index);
        field->setCustomValidator(validator(field, c));
        field->setDefaultData(c.defaultText);
        field->setType(c.type);
        field->setNull(c.nullAllowed());
        bool isNumber = false;
        if (c.type == QLatin1String("DECIMAL")) {
            const int digits = c.modifier.section(QLatin1Char(','), 0, 0).toInt(&isNumber);
            if (isNumber && digits > 0)
                field->setMaxLength(digits + decimalPointAndSign);
        } else if (c.type == QLatin1String("VARCHAR")) {
            const int length = c.modifier.toInt(&isNumber);
            if (isNumber && length > 0)
                field->setMaxLength(length);
        }
    }
    for (DKTextField* field : qAsConst(_form._textFields)) {
        const Column c = column(field->fieldName());
        if (c.index < 0)
            continue;
        field->setDefaultData(c.defaultText);
        map(field, c.index);
        const int length = c.modifier.toInt();
        const int format = c.format.toInt();
        if (length != 0 && (format == 3 || format == 5))
            field->setMaxLength(length);
    }
}

void NKFormBuilder::connectCommandBar()
{
    NKComponentCommandBar* bar = _form._commandBar;
    if (!bar)
        return;
    NKComponentBase* form = &_form;
    using Bar = NKComponentCommandBar;
    using Form = NKComponentBase;
    QObject::connect(bar, &Bar::acceptClicked, form, &Form::acceptForm);
    QObject::connect(bar, &Bar::cancelClicked, form, &Form::cancelForm);
    QObject::connect(bar, &Bar::toFirstClicked, form, &Form::editFirstSetup);
    QObject::connect(bar, &Bar::toPreviousClicked, form, &Form::editPreviousSetup);
    QObject::connect(bar, &Bar::toNextClicked, form, &Form::editNextSetup);
    QObject::connect(bar, &Bar::toLastClicked, form, &Form::editLastSetup);
}
