#include "NKRecordEditor.h"

#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKFormMessage.h"
#include "NKFormWindow.h"
#include "NKGridLists.h"
#include "NKItemRoles.h"
#include "NKReadState.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKRecordNavigator.h"
#include "NKRecordRights.h"
#include "NKRecordSnapshot.h"
#include "NKSaveValue.h"
#include "NKSearchPanel.h"
#include "NKSqlLiteral.h"
#include "NKUnsavedWork.h"
#include "QKSortFilterProxyModel.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QDateTime>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

using Bar = NKComponentCommandBar;
using Panel = NKComponentFunctionPanel;

// A form that creates no records of its own keeps accept grey on a new
// one: the bar says why beside the button, as does the button's tip. A form
// gives its own reason as the button's tip; else the reason is the usual one.
void explainNoNewRecords(Bar* bar, const QString& title)
{
    if (!bar)
        return;
    // A tip that is already there is kept, so a second new record on the same form reuses the text
    // the first one set.
    if (bar->pbtAccept->toolTip().isEmpty())
        bar->pbtAccept->setToolTip(
            NKRecordEditor::tr("Los registros de '%1' no se crean aquí: los crea el documento que los origina.")
                .arg(title));
    // Reading the tip back makes bar and button show the same reason, whichever source it came
    // from.
    bar->setMessage(bar->pbtAccept->toolTip());
}

const QString serverConfigName = QStringLiteral("FormServerConfig");
// Names a dynamic property of the object model that carries the record's text from takeDescription
// to showTexts; a new record empties it.
const char* const descriptionProperty = "Desc";
const char* const keptText = "TxtValue";

} // namespace

// Holds the form by reference, so the editor must not outlive it. The main window is asked for
// once here and may be null; the add, edit and delete preparations test it before they start.
NKRecordEditor::NKRecordEditor(NKComponentBase& form)
    : _form(form)
    , _host(form.mainWindow())
{
}

void NKRecordEditor::setDetailActions(const QStringList& names, int action)
{
    // Names without a form behind them are skipped, so a detail that is not built does not stop
    // the others.
    for (const QString& name : names) {
        if (NKComponentBase* detail = _form.component(name))
            detail->_currentAction = action;
    }
}

// Common start of add and edit; delete sets its action itself and leaves the start counter, the
// loaded keys and the search filter alone. The loaded keys belong to the record shown before, so
// they go here, and showContext notes them again for an existing record.
void NKRecordEditor::startAction(int action, const QStringList& detailNames)
{
    _form._currentAction = action;
    ++_form._recordStarts;
    _form._loadedKeys.clear();
    if (_form._searchPanel)
        _form._searchPanel->clearFilter();
    setDetailActions(detailNames, action);
}

void NKRecordEditor::holdExtraActiveForms()
{
    for (const QString& name : qAsConst(_form._extraActiveComponents))
        _host->updateComponentActivity(name, 1);
}

DKForeignTextField* NKRecordEditor::contextField() const
{
    // The first field that matches by either name wins. Callers must expect null, and
    // setDefaultContext checks the field name once more because a match by object name alone is
    // not enough there.
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        if (field->fieldName() == QLatin1String("sysContext")
            || field->objectName() == QLatin1String("xftContext"))
            return field;
    }
    return nullptr;
}

// Gives the same text to all text fields, as the model keeps one description for the whole record.
void NKRecordEditor::showTexts(const QString& text)
{
    for (DKTextField* field : qAsConst(_form._textFields))
        field->setPlainText(text);
}

// ---- New record --------------------------------------------------------------------------

void NKRecordEditor::prepareAdd(bool clear)
{
    if (!_host || !_form._objectModel)
        return;
    NKUnsavedWork::reset(_form);
    // The calls below run the form's own set-up code, which may delete the form. The pointer then
    // turns null, and _form must not be touched any more.
    const QPointer<NKComponentBase> form(&_form);
    const QString name = _form.componentName();
    const QStringList details = _host->detailComponents(name);
    startAction(NKComponentBase::Adding, details);
    holdExtraActiveForms();
    // A key that the numbering supplies cannot be typed; any other key has to be entered for a new
    // record.
    if (_form._primaryKey)
        _form._primaryKey->setEnabled(!_form._primaryKey->autoIncrement());

    QStandardItemModel* model = _form._objectModel;
    if (clear) {
        model->removeRows(0, model->rowCount());
    } else if (QStandardItem* first = model->item(0, 0)) {
        // The copy becomes a new record: without its key it cannot
        // overwrite the record it was copied from.
        first->setData(QString(), Qt::DisplayRole);
        // Replaces the state the copied row had, such as the E that fillRecordRow gives a loaded
        // record, so that the copy counts as new.
        first->setData(QStringLiteral("I"), NKItemRoles::RowStateRole);
    }

    // A detail form gets neither a first row nor command buttons here: its grid is emptied of old
    // expectations and its lists are prepared. Its activity is updated when the form at the top of
    // its chain has no window.
    if (_form.componentType() == NKComponentBase::Detail) {
        if (!_host->hasComponentWindow(NKGridLists::chainTop(_form)))
            _host->updateComponentActivity(name, 1);
        keepNewRecordLines();
        // Stops when the lists cannot be prepared, or when preparing them has destroyed the form;
        // the state then does not reach Ready.
        if (!NKGridLists(_form, _form).prepare(name) || !form)
            return;
    } else {
        _form.setForeignModels();
        if (!form)
            return;
        // A copy already has its row 0, so a row is appended just for an empty start. It must
        // exist before the mapper moves to it below.
        if (clear)
            _form.appendRow();
        enableButtonsForNewRecord();
        if (_form._widgetMapper)
            _form._widgetMapper->toFirst();
    }

    // The same clear flag goes down to the details, so a copied record asks them for a copy as
    // well and a blank one for blank lines.
    for (const QString& detailName : details) {
        if (NKComponentBase* detail = _form.component(detailName))
            detail->addSetup(clear);
        if (!form)
            return;
    }
    // Runs for copies too: a copied record gets today's date and the current time and loses its
    // texts, whatever the original held.
    clearFieldsForNewRecord();
    setDefaultContext();
    if (!form)
        return;
    model->setProperty(descriptionProperty, QString());
    // Writes the defaults set by code into row 0. Without it the model would keep the old values
    // of those fields until the mapper submitted for another reason.
    if (_form._widgetMapper)
        _form._widgetMapper->submit();
    _form.addSetupConf();
    // The condition can take accept away but does not grant it: when it holds, the state chosen
    // from the user's rights stays. It is asked after addSetupConf, so that the form's own set-up
    // can influence the answer.
    if (!_form.addCondition())
        _form.setWidgetEnabled(Bar::AcceptButton, false);
    _form.setState(NKComponentBase::Ready);
    // Comes after the Ready state, which ends the set-up with its own message in the bar and would
    // replace the explanation.
    if (!_form.addCondition())
        explainNoNewRecords(_form._commandBar, _form.title());
}

void NKRecordEditor::keepNewRecordLines()
{
    // Lines of the record shown before, still on their way, are no longer
    // awaited: neither they nor that record's key touch the new lines.
    _form._awaitedLines.keepNewRecordLines();
    // The new record has no stored key yet, so its lines must not stay tied to the keys loadDetail
    // took from the earlier master.
    _form._masterKeys.clear();
    _form._masterDepth = 0;
    // An empty fixed string matches all rows; a filter left from the earlier record could hide the
    // new lines.
    if (_form._proxyModel)
        _form._proxyModel->setFilterFixedString(QString());
    // Counterpart of holdGrid in loadDetail: the saved triggers are put back when the grid was
    // held, so a grid that was not held keeps its current ones.
    if (_form._awaitedLines.releaseGrid() && _form._detailView)
        _form._detailView->setEditTriggers(_form._savedEditTriggers);
}

void NKRecordEditor::enableButtonsForNewRecord()
{
    const NKRecordRights rights(_form);
    const int type = _form.componentType();
    const bool config = type == NKComponentBase::Config;
    // A new record has no place among the records found, so previous and next are off, while first
    // and last still lead back into a search result that has rows.
    const bool hasRecords = _form._searchModel && _form._searchModel->rowCount() > 0;
    _form.setWidgetEnabled(Bar::PreviousButton, false);
    _form.setWidgetEnabled(Bar::NextButton, false);
    _form.setWidgetEnabled(Bar::FirstButton, hasRecords);
    _form.setWidgetEnabled(Bar::LastButton, hasRecords);
    // User type 1 may accept without further checks. Other users need both a form open for writing
    // and edit access to the component; one of the two is not enough.
    const bool mayAccept = _host->userType() == 1
        || (_form.isWriteRead() && _host->hasEditAccess(_form.componentName()));
    _form.setWidgetEnabled(Bar::AcceptButton, mayAccept);

    // The checked state still belongs to the record shown before, and a new record cannot be
    // annulled yet.
    if (_form._functionPanel)
        _form._functionPanel->setButtonChecked(Panel::DisableButton, false);
    // These three form types do not offer delete even to a user who holds the right.
    const bool deletesHere = !config && type != NKComponentBase::Transaction
        && type != NKComponentBase::Process;
    _form.setButtonEnabled(Panel::AddButton, rights.mayAdd() && !config);
    _form.setButtonEnabled(Panel::CopyButton, false);
    _form.setButtonEnabled(Panel::ScheduleButton, rights.maySchedule());
    _form.setButtonEnabled(Panel::ExportButton, rights.mayExport());
    _form.setButtonEnabled(Panel::PrintButton, rights.mayPrint());
    _form.setButtonEnabled(Panel::DeleteButton, rights.mayDelete() && deletesHere);
    _form.setButtonEnabled(Panel::AuthorizeButton, true);
    _form.setButtonEnabled(Panel::HideButton, !config && rights.canWrite());
    _form.setButtonEnabled(Panel::DisableButton, false);
}

void NKRecordEditor::clearFieldsForNewRecord()
{
    // Date and time are read once, so fields of the same kind start with identical values even if
    // the clock moves on during the loop.
    const QDate today = QDate::currentDate();
    const QTime now = QTime::currentTime();
    for (DKDateField* field : qAsConst(_form._dateFields))
        field->setDate(today);
    for (DKTimeField* field : qAsConst(_form._timeFields))
        field->setTime(now);
    for (DKTextField* field : qAsConst(_form._textFields)) {
        // Setting a text first makes the field report the change of clearing it.
        field->setPlainText(QStringLiteral(" "));
        field->clear();
        field->setProperty(keptText, QString());
    }
}

void NKRecordEditor::setDefaultContext()
{
    // The request below may let other code run that deletes the field, hence the guarded pointer
    // and the second test after it.
    QPointer<DKForeignTextField> field = contextField();
    if (!field || field->fieldName() != QLatin1String("sysContext"))
        return;
    const bool useDefault =
        _form.processRequest(serverConfigName, QStringLiteral("UseDefaultContext"),
                             QVariant(QString()))
            .toBool();
    if (!field)
        return;
    // A true answer selects context 0; otherwise the field is left without a context for the user
    // to choose. The value must be set before validation is prepared, which works on the current
    // one.
    field->setCurrentValue(useDefault ? QStringLiteral("0") : QString());
    field->prepareForeignValidation();
    field->setEnabled(true);
}

void NKRecordEditor::prepareAddWithValues(const QVariant& values, const QList<int>& modifiers)
{
    QStandardItemModel* model = _form._objectModel;
    if (!model)
        return;
    model->removeRows(0, model->rowCount());
    // For a detail form the call ends with an empty, unfiltered model; the values and modifiers
    // are not used.
    if (_form.componentType() == NKComponentBase::Detail) {
        if (_form._proxyModel)
            _form._proxyModel->setFilterFixedString(QString());
        return;
    }
    _form.appendRow();
    const QVariantList columns = values.toList();
    // Values go to row 0 by position. Those beyond the row's cells are dropped: three values for a
    // row of two cells fill columns 0 and 1. A variant that is no list leaves the row as appended.
    for (int column = 0; column < columns.size(); ++column) {
        if (QStandardItem* item = model->item(0, column))
            item->setData(columns.at(column), Qt::DisplayRole);
    }
    showTexts(model->property(descriptionProperty).toString());
    DKForeignTextField* context = contextField();
    // The modifier list is not completed here as it is in prepareEdit, so its length is tested
    // before the context is read.
    if (context && modifiers.size() > NKRecordModifiers::Context)
        context->setCurrentValue(QString::number(modifiers.at(NKRecordModifiers::Context)));
    // Moves to the row after it is filled, so that the mapped widgets load the given values
    // instead of blank cells.
    if (_form._widgetMapper)
        _form._widgetMapper->toFirst();
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields))
        field->prepareForeignValidation();
}

// ---- Existing record ------------------------------------------------------------------------

void NKRecordEditor::prepareEdit(const QVariant& rawValues, const QVariant& displayValues,
                                 const QList<int>& modifiers)
{
    if (!_host || !_form._objectModel)
        return;
    NKUnsavedWork::reset(_form);
    const QPointer<NKComponentBase> form(&_form);
    // Takes in the details of all levels, since loadDetails walks the same list itself; prepareAdd
    // names the form's own details and leaves further levels to their addSetup.
    startAction(NKComponentBase::Editing, _host->allDetailComponents(_form.componentName()));
    _form.setState(NKComponentBase::Loading);
    holdExtraActiveForms();
    // The key identifies the stored record, so it stays locked whether or not the numbering
    // supplies it.
    if (_form._primaryKey)
        _form._primaryKey->setEnabled(false);
    _form._objectModel->removeRows(0, _form._objectModel->rowCount());
    _form.setForeignModels();
    if (!form)
        return;
    // Must come before the row and the buttons: showRecordState and showContext read positions
    // with at(), which needs a full list.
    const QList<int> recordModifiers = NKSaveValue::completeModifiers(modifiers);
    fillRecordRow(rawValues, displayValues, recordModifiers);

    // The order of the two operands matters: a detail form skips showRecordState, so its
    // navigation, messages and panel stay untouched and editCondition alone decides on accept.
    const bool mayEdit = _form.componentType() == NKComponentBase::Detail
        || showRecordState(recordModifiers);
    takeDescription();
    if (_form._widgetMapper)
        _form._widgetMapper->toFirst();
    // Follows the mapper's move to row 0, so that the foreign keys noted there are those of this
    // record and not of the one before.
    showContext(recordModifiers);
    // A failed list or a destroyed form ends the set-up here, without the texts, the final buttons
    // or the Ready state.
    if (!loadDetails() || !form)
        return;

    showTexts(_form._objectModel->property(descriptionProperty).toString());
    _form.editSetupConf();
    // Decided again after the form's own set-up. Both must hold: a writable record stays closed
    // when editCondition refuses, and a read-only one is not opened by it.
    _form.setWidgetEnabled(Bar::AcceptButton, _form.editCondition() && mayEdit);
    for (DKForeignComponent* button : qAsConst(_form._foreignComponents))
        button->setEnabled(_host->hasReadAccess(button->foreignComponentName()));
    _form.setState(NKComponentBase::Ready);
}

void NKRecordEditor::fillRecordRow(const QVariant& rawValues, const QVariant& displayValues,
                                   const QList<int>& modifiers)
{
    // Other variant types add no row, so a single plain value leaves the model empty.
    if (rawValues.type() != QVariant::List && rawValues.type() != QVariant::StringList)
        return;
    const QVariantList raw = rawValues.toList();
    const QVariantList display = displayValues.toList();
    // Detail cells keep key and shown text apart; other forms hold the raw value as the display
    // and ignore displayValues. For raw 7 shown as Norte, a detail cell holds both, another form's
    // cell just 7.
    const bool detail = _form.componentType() == NKComponentBase::Detail;
    QList<QStandardItem*> row;
    for (int column = 0; column < raw.size(); ++column) {
        auto* item = new QStandardItem;
        if (detail) {
            item->setData(raw.at(column), NKItemRoles::ValueRole);
            // value() yields an invalid variant past the end, so a display list shorter than the
            // raw one leaves those cells without text instead of failing.
            item->setData(display.value(column), Qt::DisplayRole);
        } else {
            item->setData(raw.at(column), Qt::DisplayRole);
        }
        row << item;
    }
    if (row.isEmpty())
        return;
    // Set on the first cell, which is why an empty row has to leave the method before this point.
    row.first()->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    // The record as the form's records hold it, read from the server.
    QStringList read;
    for (const QVariant& value : raw)
        read << value.toString();
    NKReadState::keep(row.first(), read);
    QStandardItemModel* model = _form._objectModel;
    model->appendRow(row);
    // The row just appended is the last one, and its modifiers travel in its vertical header.
    model->setVerticalHeaderItem(model->rowCount() - 1, NKRecordModifiers::headerItem(modifiers));
}

bool NKRecordEditor::showRecordState(const QList<int>& modifiers)
{
    const NKRecordRights rights(_form);
    const int type = _form.componentType();
    enableNavigation();

    // The three flags are independent, but the bar has room for one message: pending authorization
    // comes first, then hidden, then annulled. A record both hidden and annulled reads as hidden,
    // while the panel shows both buttons checked.
    const bool annulled = modifiers.at(NKRecordModifiers::Enabled) == 0;
    const bool hidden = modifiers.at(NKRecordModifiers::Visible) != NKRecordModifiers::shown;
    const bool authorized = modifiers.at(NKRecordModifiers::Authorized) != 0;
    // Shown while the record's lines load; the set-up ends with "Listo".
    if (!authorized)
        _form.setCommandBarMessage(tr("Registro pendiente de autorización"));
    else if (hidden)
        _form.setCommandBarMessage(tr("Registro oculto"));
    else if (annulled)
        _form.setCommandBarMessage(tr("Registro deshabilitado"));
    // The panel sets checked states without signalling clicks.
    if (_form._functionPanel) {
        _form._functionPanel->setButtonChecked(Panel::DisableButton, annulled);
        _form._functionPanel->setButtonChecked(Panel::HideButton, hidden);
    }
    // Annulling is offered for transactions alone, and the right to do it is still required.
    _form.setButtonEnabled(Panel::DisableButton,
                           rights.mayAnnul() && type == NKComponentBase::Transaction);

    // The record's modifiers and the user's right to accept edits must both allow it. The result
    // is returned because prepareEdit sets accept once more at the end.
    const bool mayEdit = rights.writableRecord(modifiers) && rights.mayAcceptEdit();
    // A record that is not writable loses hide and delete whatever the user's rights; for a
    // writable one, form type and rights decide.
    if (rights.writableRecord(modifiers)) {
        const bool deletesHere = type != NKComponentBase::Config
            && type != NKComponentBase::Transaction && type != NKComponentBase::Process;
        _form.setButtonEnabled(Panel::HideButton,
                               type != NKComponentBase::Process && rights.canWrite());
        _form.setButtonEnabled(Panel::DeleteButton, rights.mayDelete() && deletesHere);
    } else {
        _form.setButtonEnabled(Panel::HideButton, false);
        _form.setButtonEnabled(Panel::DeleteButton, false);
    }
    _form.setWidgetEnabled(Bar::AcceptButton, mayEdit);
    // Scheduling and exporting wait for authorization, even when the user holds the rights.
    _form.setButtonEnabled(Panel::ScheduleButton, authorized && rights.maySchedule());
    _form.setButtonEnabled(Panel::ExportButton, authorized && rights.mayExport());
    return mayEdit;
}

void NKRecordEditor::enableNavigation()
{
    const NKRecordNavigator navigator(_form);
    // A single record is first and last at once, which turns all four buttons off.
    const bool first = navigator.atFirst();
    const bool last = navigator.atLast();
    _form.setWidgetEnabled(Bar::FirstButton, !first);
    _form.setWidgetEnabled(Bar::PreviousButton, !first);
    _form.setWidgetEnabled(Bar::NextButton, !last);
    _form.setWidgetEnabled(Bar::LastButton, !last);
}

void NKRecordEditor::takeDescription()
{
    QStandardItemModel* model = _form._objectModel;
    // There is one property for the whole model, so with several text fields the last one whose
    // column has an item provides the text.
    for (const DKTextField* field : qAsConst(_form._textFields)) {
        const int column = _form._headerFieldsMap.value(field->fieldName(), 0);
        if (const QStandardItem* item = model->item(0, column))
            model->setProperty(descriptionProperty, item->text());
    }
}

void NKRecordEditor::showContext(const QList<int>& modifiers)
{
    // Matches by object name alone, unlike contextField. The context of an existing record is
    // shown but locked.
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        if (field->objectName() == QLatin1String("xftContext")) {
            field->setCurrentValue(QString::number(modifiers.at(NKRecordModifiers::Context)));
            field->setEnabled(false);
        }
    }
    // A loop of its own, between setting the context and preparing validation: the keys are noted
    // as loaded, before validation has a chance to change a field.
    for (const DKForeignTextField* field : qAsConst(_form._foreignTextFields))
        _form._loadedKeys.insert(field, field->currentValue());
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields))
        field->prepareForeignValidation();
}

bool NKRecordEditor::loadDetails()
{
    const QPointer<NKComponentBase> form(&_form);
    // Loads in the order the main window lists the details, passing over names without a form. The
    // form is tested after each one, because loading can destroy it.
    for (const QString& name : _host->allDetailComponents(_form.componentName())) {
        NKComponentBase* detail = _form.component(name);
        if (detail && !loadDetail(*detail))
            return false;
        if (!form)
            return false;
    }
    return true;
}

bool NKRecordEditor::loadDetail(NKComponentBase& detail)
{
    const QPointer<NKComponentBase> detailForm(&detail);
    NKComponentBase* master = detail.component(detail.masterComponent());
    // Set before the master's keys are asked for, as the call takes the depth as an argument. The
    // keys in turn must be in place before detailCondition reads them.
    detail._masterDepth = 1;
    detail._masterKeys = master ? master->currentMasterKeys(detail._masterDepth) : QStringList();
    // Its grid stays read-only until its lines have arrived; asked for again
    // before they came, it keeps the triggers it had before the first time.
    if (detail._detailView && detail._awaitedLines.holdGrid()) {
        detail._savedEditTriggers = detail._detailView->editTriggers();
        detail._detailView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Works from the keys just stored; an empty condition means that no usable key or column was
    // found.
    const QString condition = detailCondition(detail, master);

    // Lines of the record shown before go first, so that they do not mix with the ones about to be
    // requested.
    if (detail._objectModel)
        detail._objectModel->removeRows(0, detail._objectModel->rowCount());
    detail.editSetupConf();
    detail.browseRecordsXML(detail.dbTable(), 1, true, true, condition, true, false, false, false,
                            QString());
    // A detail that vanished is no failure of the record: true lets the remaining details load,
    // and loadDetails tests the main form itself.
    if (!detailForm)
        return true;
    // Asked for last, the record's own lines are the ones the grid awaits.
    if (!condition.isEmpty())
        detail._awaitedLines.awaitStoredRecord(masterColumn(master), detail._masterKeys.at(1));
    if (!_host->hasComponentWindow(NKGridLists::chainTop(detail))) {
        _host->updateComponentActivity(detail.componentName(), 1);
        detail.activateInit();
        // Activation may run the detail's own code, so its pointer is tested again before its
        // lists are prepared.
        if (!detailForm)
            return true;
    }
    return NKGridLists(detail, _form).prepare(_form.componentName());
}

QString NKRecordEditor::detailCondition(NKComponentBase& detail, NKComponentBase* master) const
{
    const QStringList keys = detail._masterKeys;
    // The key compared below is the second of exactly two. Any other count is logged and gives an
    // empty condition.
    if (keys.size() != 2) {
        emit _form.addLogEntry(tr("Número incorrecto de llaves en editSetup()"),
                               NKComponentBase::FaultMessage);
        return QString();
    }
    // The database field name comes from the set model's column header, so without that model or
    // column no condition can be built.
    const QStandardItem* header = detail._setModel
        ? detail._setModel->horizontalHeaderItem(masterColumn(master))
        : nullptr;
    if (!header)
        return QString();
    const bool underDetail = master && master->componentType() == NKComponentBase::Detail;
    const QString field = header->data(NKItemRoles::FieldNameRole).toString();
    // For field CODE and key 15 this gives CODE = and the quoted 15, or T0.CODE = under a detail
    // master. The three values are put in by one arg call, so a percent mark inside a key is not
    // taken for another placeholder.
    return QStringLiteral("%1%2 = %3")
        .arg(underDetail ? QStringLiteral("T0.") : QString(), field,
             NKSqlLiteral::quoted(keys.at(1)));
}

// A null master counts as a top-level one and gives column 1, so callers need not test it first.
int NKRecordEditor::masterColumn(NKComponentBase* master)
{
    // Lines under a detail master hold the top record's key first.
    return master && master->componentType() == NKComponentBase::Detail ? 2 : 1;
}

// ---- Delete ---------------------------------------------------------------------------

void NKRecordEditor::prepareDelete(const QStringList& keys, const QList<QList<int>>& modifiers,
                                   bool ask)
{
    QStandardItemModel* model = _form._objectModel;
    if (!model || !_host || keys.isEmpty())
        return;
    const QString name = _form.componentName();
    const QStringList details = _host->detailComponents(name);
    QList<NKComponentBase*> detailForms;
    for (const QString& detail : details) {
        if (NKComponentBase* form = _form.component(detail))
            detailForms << form;
    }
    // Has to be taken before the actions, the state and the rows change, since a declined question
    // restores from it.
    NKRecordSnapshot before(_form, detailForms);

    _form._currentAction = NKComponentBase::Deleting;
    setDetailActions(details, NKComponentBase::Deleting);
    _form.setState(NKComponentBase::Loading);

    // From here the model holds one row per key to delete instead of the record shown.
    model->removeRows(0, model->rowCount());
    const NKRecordRights rights(_form);
    // Puts the key in the same role that fillRecordRow uses for the raw value on this type of
    // form.
    const int keyRole = _form.componentType() == NKComponentBase::Detail ? int(NKItemRoles::ValueRole)
                                                                         : int(Qt::DisplayRole);
    QStringList readOnly;
    for (int i = 0; i < keys.size(); ++i) {
        // value() gives an empty list when there are fewer modifier lists than keys, and
        // completing it makes it readable by position.
        const QList<int> recordModifiers = NKSaveValue::completeModifiers(modifiers.value(i));
        auto* item = new QStandardItem;
        item->setData(keys.at(i), keyRole);
        // A read-only record still gets its row but no D mark, and its key is kept for the message
        // to the user.
        if (rights.writableRecord(recordModifiers))
            item->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
        else
            readOnly << keys.at(i);
        model->appendRow(item);
        model->setVerticalHeaderItem(model->rowCount() - 1,
                                     NKRecordModifiers::headerItem(recordModifiers));
    }
    _form.deleteSetupConf();

    // Five keys with two read-only ones leave three: the question then speaks of 3 records and
    // lists the other two. With none left, nothing is asked or saved.
    const int deleting = keys.size() - readOnly.size();
    if (deleting < 1) {
        NKFormMessage::warn(_form.title(),
                            tr("\n\n* Los registros seleccionados son de solo lectura por lo que "
                               "no se eliminarán :\n  %1")
                                .arg(readOnly.join(QStringLiteral(", "))));
        _form.setState(NKComponentBase::Ready);
        return;
    }
    if (ask) {
        QString question = deleting == 1
            ? tr("Está seguro que desea eliminar el registro ?")
            : tr("Está seguro que desea eliminar %1 registros ?").arg(deleting);
        if (!readOnly.isEmpty())
            question += tr("\n\n* Los siguientes registros son de solo lectura por lo que no se "
                           "eliminarán :\n  %1")
                            .arg(readOnly.join(QStringLiteral(", ")));
        if (!NKFormMessage::confirmed(_form.title(), question)) {
            // Nothing marked here may reach a later save.
            before.restore();
            _form.setState(NKComponentBase::Ready);
            return;
        }
    }

    // Done after the user has agreed, so that a declined question finds the lines still there.
    // Details of all levels are emptied, and no line goes along with the deletion.
    for (const QString& detail : _host->allDetailComponents(name)) {
        NKComponentBase* form = _form.component(detail);
        if (form && form->_objectModel)
            form->_objectModel->removeRows(0, form->_objectModel->rowCount());
    }
    // The action is still Deleting at this point, and that together with the D marks is what the
    // save works from.
    _form.acceptForm();
    _form.setState(NKComponentBase::Ready);
}

// ---- Marks of the server's answers ------------------------------------------------------

bool NKRecordEditor::showsRecord(const QString& key) const
{
    // Row 0 is the record shown, and its first cell holds the key as display text. Without a model
    // or a row nothing is shown, so no key matches.
    const QStandardItem* first = _form._objectModel ? _form._objectModel->item(0, 0) : nullptr;
    return first && first->text() == key;
}

void NKRecordEditor::markDisabled(const QString& key)
{
    // The answer may arrive after the user has moved on to another record, whose buttons and
    // pending changes must stay as they are.
    if (!showsRecord(key))
        return;
    // The panel sets a checked state without signalling a click.
    if (_form._functionPanel)
        _form._functionPanel->setButtonChecked(NKComponentFunctionPanel::DisableButton, true);
    _form.setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    // An annulled record takes no more changes: the form shows it as
    // stored, and nothing the user did in it before is pending.
    NKUnsavedWork::reset(_form);
}

void NKRecordEditor::markHidden(bool hidden, const QString& key)
{
    // Hiding changes just the button: accept and the user's unsaved work remain, unlike with an
    // annulled record.
    if (showsRecord(key) && _form._functionPanel)
        _form._functionPanel->setButtonChecked(NKComponentFunctionPanel::HideButton, hidden);
}

// ---- New record and closing --------------------------------------------------------------

void NKRecordEditor::startNewRecordIfAllowed()
{
    // Follows the same rule as the Add button in enableButtonsForNewRecord, so a Config form does
    // not start a new record even when the right exists.
    if (NKRecordRights(_form).mayAdd() && _form.componentType() != NKComponentBase::Config)
        _form.addSetup();
}

void NKRecordEditor::closeForm()
{
    // Esc on an open drop-down or calendar closes that pop-up alone.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    // The form's own window: never a window the form only lies in.
    NKFormWindow::close(_form);
}
