/*
 * Assembles a form's working interface in one pass, keeping nothing of its own: the builder holds
 * a reference and stores what it makes in the form's members. build() collects the field widgets,
 * frames the content as the form's kind asks, then binds the fields and connects the command bar,
 * each step reading members that an earlier one filled. Detail forms are activated while their
 * master is being framed, so the work pauses there until they are ready to be placed. For a detail
 * form with a grid, its list of delegate entries decides the editor of each column and may add
 * columns to the object model.
 */
#include "NKFormBuilder.h"

#include "DKDetailView.h"
#include "DKForeignComponent.h"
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
#include "NKFieldBinding.h"
#include "NKFieldWidgets.h"
#include "NKFormFont.h"
#include "NKFrameworkLog.h"
#include "NKGridColumns.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"
#include "NKUnsavedWork.h"
#include "NKUIntValidator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QStandardItemModel>

namespace {

// The foreign text field whose fieldName() equals this takes a branch of its own in bindFields().
const QString contextFieldName = QStringLiteral("sysContext");
// The characters a grid text column that travels as Base64 accepts.
const QString base64TextPattern = QStringLiteral("[a-zA-Z0-9áéíóúÑñ\\s_.@\\-]*");
// Upper end of the range 0 to 255 that the context field's validator is given.
constexpr int largestContext = 255;

void setNoMargins(QLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// A date shows whole, whatever width the design gave its field.
void showWholeDates(const QList<DKDateField*>& fields)
{
    // Both limits are only raised, never lowered. With a hint of 90, a field designed at most 60
    // wide ends at exactly 90, and one designed for 70 to 120 ends at 90 to 120.
    for (DKDateField* field : fields) {
        const int whole = field->sizeHint().width();
        field->setMinimumWidth(qMax(field->minimumWidth(), whole));
        field->setMaximumWidth(qMax(field->maximumWidth(), whole));
    }
}

} // namespace

// Only a reference is kept, so the form must outlive the builder.
NKFormBuilder::NKFormBuilder(NKComponentBase& form)
    : _form(form)
{
}

// An entry "ForeignText:Product, active" gives "Product" and "active"; an entry without a colon
// gives an empty list. Callers read the list with value(), which returns an empty string past its
// end, so trailing arguments may be left out. A comma cannot be part of an argument, while a
// second colon stays in the text.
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

// Does nothing on a form that is already built or is being built. The steps depend on one another:
// framing and binding use the widget lists that findWidgets() fills, and connectCommandBar() needs
// the bar that frameForm() makes.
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
    // The font is fixed before showWholeDates() reads the size hints of the date fields, since a
    // hint depends on the font in force.
    NKFormFont::holdThroughout(_form);
    findWidgets();
    showWholeDates(_form._dateFields);
    // A Tool form matches neither branch: it keeps its designed layout and gets no function panel,
    // command bar or frame for detail forms.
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
    // The flags change before createUIPost() runs, so the form's own hook finds it marked as
    // built, and a call of build() from there returns at once.
    _form._uiBuilding = false;
    _form._uiCreated = true;
    _form.createUIPost();
    // Last, so that the grids are fitted as createUIPost() left them.
    NKGridColumns::fitGridsOf(&_form);
}

// findChildren() searches the whole subtree, so this has to run before framing places the detail
// forms under this form; their buttons would otherwise be taken for its own.
void NKFormBuilder::findWidgets()
{
    NKFieldWidgets::find(_form);
    _form._foreignComponents = _form.findChildren<DKForeignComponent*>();
}

// ---- Framing -------------------------------------------------------------------

QList<NKComponentBase*> NKFormBuilder::activatedDetailForms()
{
    // The host knows which detail forms belong to this one; without a host the list is empty and
    // the form is framed with no details. Each form is activated before it is returned, so callers
    // can put it straight into a box or a tab.
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return {};
    const QList<NKComponentBase*> details =
        _form.loadedForms(host->detailComponents(_form.componentName()));
    for (NKComponentBase* detail : details)
        detail->activate();
    return details;
}

// Detail forms nested in a detail form stand side by side in titled boxes instead of on tabs. The
// central frame gets its layout here because frameDetail() leaves it without one, unlike
// frameRecord().
void NKFormBuilder::frameDetailForm()
{
    setFrame(NKFormFrame::frameDetail(_form));
    auto* frameLayout = new QHBoxLayout(_form._centralFrame);
    setNoMargins(frameLayout);
    for (NKComponentBase* detail : activatedDetailForms()) {
        auto* box = new QGroupBox(detail->title(), &_form);
        // With the Maximum policy a box never grows past its size hint, so a wide window does not
        // stretch it.
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        auto* boxLayout = new QHBoxLayout(box);
        setNoMargins(boxLayout);
        boxLayout->addWidget(detail);
        frameLayout->addWidget(box);
    }

    // The proxy stands between grid and records before the editors are made, so columns that
    // createGridEditors() inserts into the object model reach the view through it.
    if (_form._detailView) {
        _form._proxyModel = NKFormFrame::gridProxy(_form, _form._objectModel, _form._detailView);
        createGridEditors();
    }
}

void NKFormBuilder::frameForm()
{
    // Hiding changes only the view: bindFields() still binds the key.
    if (_form.componentType() == NKComponentBase::Config && _form._primaryKey)
        _form._primaryKey->hide();
    // The panel has to exist before enableFunctionButtons() sets its buttons. The strips are all
    // made before frameRecord(), which places them in the form's grid.
    createFunctionPanel();
    enableFunctionButtons();
    applyReadOnlyFields();
    _form._commandBar = new NKComponentCommandBar(&_form);
    _form._headerLabel = new NKComponentHeaderLabel(&_form);
    _form._headerLabel->showImage(false);

    setFrame(NKFormFrame::frameRecord(_form, _form._headerLabel, _form._functionPanel,
                                      _form._commandBar));
    // Stays null when there are no detail forms. The tabs go into the layout that frameRecord()
    // gave the central frame, so the frame comes first.
    _form._detailTab = NKFormFrame::addDetailTabs(_form._centralFrame, activatedDetailForms());
}

void NKFormBuilder::setFrame(const NKFormFrame::Parts& parts)
{
    _form._centralFrame = parts.centralFrame;
    _form._stackedWidget = parts.stackedWidget;
}

// The signals go straight to the form's methods, with the form as receiver, so the connections end
// when either object is destroyed. Adding alone passes through a question here.
void NKFormBuilder::createFunctionPanel()
{
    NKComponentBase* form = &_form;
    auto* panel = new NKComponentFunctionPanel(form);
    _form._functionPanel = panel;
    using Panel = NKComponentFunctionPanel;
    using Form = NKComponentBase;
    QObject::connect(panel, &Panel::logClicked, form, &Form::functionShowLog);
    // A new record asked for by the user replaces what he typed: he agrees first.
    QObject::connect(panel, &Panel::addClicked, form, [form] {
        if (NKUnsavedWork::confirmDiscard(*form))
            form->functionAddRecord();
    });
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

// A button needs both the user's right and a form kind that has the function: a user who may
// delete still finds the button off on a Config or Process form. Without a host the buttons keep
// the state the panel gave them.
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

// The names that switchOffReadOnly() returns are used a second time for the foreign components,
// which are then disabled together with the fields of the same name. Without a host the list is
// empty.
void NKFormBuilder::applyReadOnlyFields()
{
    NKMainWindowBase* host = _form.mainWindow();
    const QString list = host ? host->readOnlyFields(_form.componentName()) : QString();
    const QSet<QString> names = NKFieldWidgets::switchOffReadOnly(
        _form, list, NKFieldWidgets::DatesAndTimes::Disabled);
    NKFieldWidgets::disableNamed(_form._foreignComponents, names);
}

// ---- The detail grid -------------------------------------------------------------

void NKFormBuilder::createGridEditors()
{
    // Entries go by position, in ascending order, and count inserted columns too. With columns A,
    // B, C and a ForeignField as entry 1, the model becomes A, new, B, C when that entry is
    // reached, and entry 2 then meets B.
    const QStringList entries = _form.delegates();
    for (int column = 0; column < entries.size(); ++column) {
        const QString& entry = entries.at(column);
        if (entry == QLatin1String("Hide")) {
            // A column may have no header item yet, and the mark needs one to hold it.
            QStandardItem* header = _form._objectModel->horizontalHeaderItem(column);
            if (!header) {
                header = new QStandardItem;
                _form._objectModel->setHorizontalHeaderItem(column, header);
            }
            header->setData(QStringLiteral("1"), NKItemRoles::HiddenColumnRole);
            _form._detailView->keepColumnHidden(column);
            continue;
        }
        // The view does not own a delegate set for a column; the editors are children of the form
        // and live as long as it does.
        if (QAbstractItemDelegate* editor = gridEditor(column, entry))
            _form._detailView->setItemDelegateForColumn(column, editor);
    }
}

// The column number serves both the grid and the form's metadata, so type(), modifier() and
// regExp() must count columns as the delegate list does. Kinds that may carry arguments are
// matched by prefix, the others by their whole name.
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
        // Kept by column so that the form can reach this editor again.
        _form._foreignComboDelegates.insert(column, editor);
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignText"))) {
        const QStringList arguments = delegateArguments(entry);
        auto* editor = new LKForeignText(form);
        // The first argument names the foreign form and the second, which may be missing, is a
        // filter set only when it holds text.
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
        // Format 5 puts the Base64 pattern in place of the column's own expression.
        const QString pattern =
            _form.format(column) == QLatin1String("5") ? base64TextPattern : _form.regExp(column);
        auto* editor = new LKString(form);
        // The last argument is false only for the exact text "FALSE"; an empty null rule gives
        // true.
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
    // An entry that matches no kind leaves the column with the view's default delegate.
    return nullptr;
}

// A column of the form's own, showing a value of another form, inserted
// into the object model at column. Without that form the column still takes
// its place, empty and read-only: the columns after it are read by position.
QAbstractItemDelegate* NKFormBuilder::foreignFieldEditor(int column, const QString& entry)
{
    // For "ForeignField:Customer,name,Name,Data" argument 0 is the foreign form, 2 the column's
    // title and 3 the kind of registration.
    const QStringList arguments = delegateArguments(entry);
    _form._objectModel->insertColumn(column);
    auto* header = new QStandardItem(arguments.value(2));
    // The marks are set before the foreign form is looked up, so a column left empty for lack of
    // that form carries them too.
    header->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    header->setData(QStringLiteral("1"), NKItemRoles::LocalColumnRole);
    _form._objectModel->setHorizontalHeaderItem(column, header);
    NKComponentBase* foreign = _form.component(arguments.value(0));
    if (!foreign) {
        qCWarning(lcFramework) << _form.componentName() << "shows the column" << arguments.value(2)
                               << "empty: its form" << arguments.value(0) << "is not loaded";
        header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        return nullptr;
    }
    // Any other kind registers nothing, yet the column still gets its editor.
    const QString kind = arguments.value(3);
    if (kind == QLatin1String("Metadata"))
        foreign->registerMetadataComponent(_form.componentName());
    else if (kind == QLatin1String("Data"))
        foreign->registerDataComponent(_form.componentName());
    return new LKString(&_form);
}

// ---- Binding -----------------------------------------------------------------------

void NKFormBuilder::bindFields()
{
    // Foreign buttons and the context field are joined to their columns with map(); the remaining
    // fields go through bind() or bindEach().
    NKComponentBase* form = &_form;
    const NKFieldBinding binding(_form, _form._widgetMapper, NKFieldBinding::KeepDefaults);
    if (_form._primaryKey)
        binding.bind(_form._primaryKey);
    binding.bindEach(_form._booleanFields);
    binding.bindEach(_form._foreignComboFields);
    for (DKForeignComponent* button : qAsConst(_form._foreignComponents)) {
        binding.map(button, button->fieldName());
        // qOverload<>() picks the showForeignComponent() that takes no arguments.
        QObject::connect(button, &DKForeignComponent::clicked, form,
                         qOverload<>(&NKComponentBase::showForeignComponent));
    }
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        if (field->fieldName() == contextFieldName) {
            binding.map(field, field->fieldName());
            // The context field's rules are fixed here: 0 to 255, zero included, 1 by default and
            // no null. The validator is a child of the field and goes with it.
            auto* contextValidator = new NKUIntValidator(0, largestContext, field);
            contextValidator->setIncludeZero(true);
            field->setCustomValidator(contextValidator);
            field->setDefaultData(QStringLiteral("1"));
            field->setNull(false);
        } else {
            binding.bind(field);
        }
        // The lookup reads the asking field from the signal's sender.
        QObject::connect(field, &DKForeignTextField::searchRequested, form,
                         [form](const QString& key, bool send) { form->searchRecordXML(key, send); });
        QObject::connect(field, &DKForeignTextField::panelSearchRequested, form,
                         &NKComponentBase::showSearchPanel);
    }
    binding.bindEach(_form._dateFields);
    binding.bindEach(_form._timeFields);
    binding.bindEach(_form._integerFields);
    binding.bindEach(_form._regularFields);
    binding.bindEach(_form._textFields);
}

void NKFormBuilder::connectCommandBar()
{
    // Only frameForm() makes a bar, so for Detail and Tool forms the work ends here.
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
