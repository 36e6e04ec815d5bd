/*
 * Decides whether a form's record may be saved and words the reason when it may not. validate()
 * clears the last reason and judge() runs the checks in a fixed order, stopping at the first
 * failure. The refuse methods leave a text in the form's _validationRefusal and return false, so a
 * check can end by returning their result. Grid checks walk the object model and map a bad cell to
 * the proxy, to select it and to number its row as the user sees it. Detail and embedded forms are
 * judged through their own validateForm(), and a detail form's reason is handed up to its master.
 */
#include "NKFormValidator.h"

#include "LKCellEditor.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKFieldLabel.h"
#include "NKFieldWidgets.h"
#include "NKForeignKeys.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

// storeContext() finds the context field by this object name, not by its field name.
const QString contextFieldObjectName = QStringLiteral("xftContext");
// Added to VerticalModifierRole to give the header role that holds the context value.
constexpr int contextModifier = 4;

} // namespace

// With no state besides the reference, a validator can be made on the spot for another form, as
// detailLineRefusal() does.
NKFormValidator::NKFormValidator(NKComponentBase& form)
    : _form(form)
{
}

// The old reason has to be cleared first, because refuseWith() keeps a text that is already there.
// focusWidget is only passed on, to the detail forms and to the form's own rule.
bool NKFormValidator::validate(QWidget** focusWidget)
{
    _form._validationRefusal.clear();
    _form.setState(NKComponentBase::Validating);
    // Judged, the form is ready again whatever the outcome: a refusal is
    // told by its reason, never by a "Validando ..." left in sight.
    const bool valid = judge(focusWidget);
    _form.setState(NKComponentBase::Ready);
    return valid;
}

// The first failing check ends the judgement, so later ones may count on the earlier ones having
// passed.
bool NKFormValidator::judge(QWidget** focusWidget)
{
    if (_form._primaryKey && !_form._primaryKey->status())
        return refuse(_form._primaryKey, _form._primaryKey->fieldName());
    if (!fieldsValid(_form._dateFields) || !fieldsValid(_form._regularFields)
        || !fieldsValid(_form._integerFields))
        return false;
    // Stored ahead of the form's own rule, which then finds the current context in the model.
    storeContext();
    if (!foreignKeysValid() || !subFormsValid())
        return false;
    if (_form._detailView && !gridValid())
        return false;
    // When a record is being deleted, neither its detail forms nor its cell editors are asked.
    if (_form._currentAction != NKComponentBase::Deleting && !detailFormsValid(focusWidget))
        return false;
    if (!fieldsValid(_form._timeFields))
        return false;

    bool valid = _form.validateFormRecord(focusWidget);
    // This general text takes effect only when validateFormRecord() left no reason of its own.
    if (!valid)
        refuseWith(NKComponentBase::tr("No se grabó '%1': el registro no cumple las reglas del "
                                       "formulario. Revise sus datos y vuelva a aceptar.")
                       .arg(_form.title()));
    else if (_form._currentAction != NKComponentBase::Deleting)
        valid = linesWithinTheirEditors();
    // A refused detail form may lie on a tab that is not in front; its page is brought up so the
    // user sees what to correct.
    if (!valid && _form.componentType() == NKComponentBase::Detail)
        showPageInMaster();
    return valid;
}

// An empty list passes, since firstInvalid() then finds nothing. Otherwise refuse() records the
// reason and supplies the false.
template <class Field>
bool NKFormValidator::fieldsValid(const QList<Field*>& fields)
{
    Field* invalid = NKFieldWidgets::firstInvalid(fields);
    return !invalid || refuse(invalid, invalid->fieldName());
}

// Looks for a refused line in the form's own grid first, then in its detail forms. Only when there
// is none does the field get the focus and its title the blame; detail, if given, follows in
// brackets.
bool NKFormValidator::refuse(QWidget* field, const QString& fieldName, const QString& detail)
{
    // A field that the lines fill (a total, a discount) goes wrong with a
    // line that holds what its column's editor refuses: the line is named.
    QString line = refusedLine();
    if (line.isEmpty())
        line = detailLineRefusal();
    if (!line.isEmpty())
        return refuseWith(line);
    field->setFocus(Qt::OtherFocusReason);
    const QString title = fieldTitle(fieldName, field);
    return refuseWith(detail.isEmpty()
                          ? NKComponentBase::tr("No se grabó '%1': el campo '%2' no es válido. "
                                                "Corríjalo y vuelva a aceptar.")
                                .arg(_form.title(), title)
                          : NKComponentBase::tr("No se grabó '%1': el campo '%2' no es válido (%3). "
                                                "Corríjalo y vuelva a aceptar.")
                                .arg(_form.title(), title, detail));
}

// The first reason stands: a later check does not run once one failed, but
// a form's own rule may have given a more precise one already.
bool NKFormValidator::refuseWith(const QString& reason)
{
    if (_form._validationRefusal.isEmpty())
        _form._validationRefusal = reason;
    return false;
}

// Names only the part: used for embedded forms, and for a detail form that left no reason.
bool NKFormValidator::refuseIn(const QString& partTitle)
{
    return refuseWith(NKComponentBase::tr("No se grabó '%1': hay un dato no válido en '%2'. "
                                          "Corríjalo y vuelva a aceptar.")
                          .arg(_form.title(), partTitle));
}

// Tries the field's label, then its column's header, then the field name, and at last the widget's
// object name. A name missing from the map gives column -1, for which no header is asked.
QString NKFormValidator::fieldTitle(const QString& fieldName, const QWidget* field) const
{
    const QString label = NKFieldLabel::of(_form, field);
    if (!label.isEmpty())
        return label;
    const int column = _form._headerFieldsMap.value(fieldName, -1);
    const QString title = _form._objectModel && column >= 0
        ? _form._objectModel->headerData(column, Qt::Horizontal).toString()
        : QString();
    if (!title.isEmpty())
        return title;
    return fieldName.isEmpty() ? field->objectName() : fieldName;
}

// The value goes into the vertical header of row 0, whatever the number of rows; a model without
// rows stores nothing. The header item is made when the row has none.
void NKFormValidator::storeContext()
{
    QStandardItemModel* model = _form._objectModel;
    if (!model || model->rowCount() == 0)
        return;
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        if (field->objectName() != contextFieldObjectName)
            continue;
        QStandardItem* header = model->verticalHeaderItem(0);
        if (!header) {
            header = new QStandardItem;
            model->setVerticalHeaderItem(0, header);
        }
        header->setData(field->currentValue(), NKItemRoles::VerticalModifierRole + contextModifier);
    }
}

// A key whose lookup is still running passes, so saving does not wait for the answer.
bool NKFormValidator::foreignKeysValid()
{
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        const int status = field->status();
        if (status == DKForeignTextField::Valid || status == DKForeignTextField::Searching
            || keyMayPass(field))
            continue;
        // Key 12 with the label "No existe" is told as "la clave '12': No existe". One arg() call
        // fills in both texts, so a percent sign in the key is not read as a place marker.
        const QString key = field->currentValue();
        return refuse(field, field->fieldName(),
                      key.isEmpty() ? NKComponentBase::tr("no puede quedar vacío")
                                    : NKComponentBase::tr("la clave '%1': %2").arg(key, field->labelText()));
    }
    return true;
}

// A key that the lookup does not confirm may stay if it equals the one kept in _loadedKeys: a
// record loaded with 15 can be saved with 15, but a 16 typed over it must be found. An empty key
// never passes this way.
bool NKFormValidator::keyMayPass(const DKForeignTextField* field) const
{
    const QString key = field->currentValue();
    if (key.isEmpty())
        return false;
    const auto loaded = _form._loadedKeys.constFind(field);
    return loaded != _form._loadedKeys.constEnd() && loaded.value() == key;
}

// Null entries are skipped. The first embedded form that refuses ends the loop.
bool NKFormValidator::subFormsValid()
{
    for (NKComponentBaseEmbedded* subForm : qAsConst(_form._embeddedComponents)) {
        if (subForm && !subForm->validateForm(nullptr))
            return refuseIn(subForm->title());
    }
    return true;
}

// Rows marked for deletion are left out: the grid no longer shows them, so
// an invalid cell there could never be put right.
bool NKFormValidator::gridValid()
{
    const QStandardItemModel* model = _form._objectModel;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The state of a whole row is kept on its cell in column 0.
        const QStandardItem* first = model->item(row, 0);
        if (first && first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* cell = model->item(row, column);
            // Only an explicit "0" refuses; a cell without the mark passes.
            if (cell && cell->data(NKItemRoles::ValidRole).toString() == QLatin1String("0")) {
                showPageInMaster();
                selectCell(cell);
                return refuseWith(invalidCellReason(cell));
            }
        }
    }
    return true;
}

// Comes after the form's own rule, so cells that the rule changes are judged as well.
bool NKFormValidator::linesWithinTheirEditors()
{
    const QString refusal = refusedLine();
    return refusal.isEmpty() || refuseWith(refusal);
}

// Judges only rows in state "I" or "E" and returns an empty text when there is no grid or nothing
// is refused. On a refusal it also brings the form's page forward and selects the cell, even when
// refuse() called it to explain a bad field.
QString NKFormValidator::refusedLine()
{
    const QStandardItemModel* model = _form._objectModel;
    if (!_form._detailView || !model)
        return QString();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* first = model->item(row, 0);
        const QString state = first ? first->data(NKItemRoles::RowStateRole).toString() : QString();
        if (state != QLatin1String("I") && state != QLatin1String("E"))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* cell = model->item(row, column);
            const QString refusal = cell ? editorRefusal(cell, model->index(row, column)) : QString();
            if (refusal.isEmpty())
                continue;
            showPageInMaster();
            selectCell(cell);
            return refusal;
        }
    }
    return QString();
}

// Runs refusedLine() on each loaded detail form, so the text names that form and the cell is
// selected in its grid. Deleting is left out here as it is in judge().
QString NKFormValidator::detailLineRefusal() const
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host || _form._currentAction == NKComponentBase::Deleting)
        return QString();
    for (NKComponentBase* detail : _form.loadedForms(host->allDetailComponents(_form.componentName()))) {
        const QString refusal = NKFormValidator(*detail).refusedLine();
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString NKFormValidator::editorRefusal(const QStandardItem* cell, const QModelIndex& source) const
{
    // A grid or a cell the user does not edit shows what the form works
    // out; its editor has nothing to judge.
    DKDetailView* grid = _form._detailView;
    // A column with another kind of delegate, or none, gives null here and cannot refuse.
    const auto* editor = qobject_cast<const LKCellEditor*>(grid->itemDelegateForColumn(source.column()));
    if (!editor || !cell->isEditable() || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        return QString();
    // The editor is given an index of the model the grid shows. A row that the proxy filters out
    // has no such index and keeps its source one.
    QModelIndex index = source;
    if (grid->model() == _form._proxyModel && _form._proxyModel) {
        const QModelIndex shown = _form._proxyModel->mapFromSource(index);
        if (shown.isValid())
            index = shown;
    }
    const QString refusal = editor->refusal(index);
    if (refusal.isEmpty())
        return QString();
    return NKComponentBase::tr("No se grabó '%1': la columna '%2' de la fila %3 %4. Corríjala y vuelva a "
                               "aceptar.")
        .arg(_form.title(), _form._objectModel->headerData(source.column(), Qt::Horizontal).toString())
        .arg(shownRow(cell) + 1)
        .arg(refusal);
}

// Counts from zero, so callers add 1: model row 4 shown as proxy row 2 is told as row 3. A row the
// proxy filters out, or a grid without the proxy, gives the model's own row.
int NKFormValidator::shownRow(const QStandardItem* cell) const
{
    if (_form._proxyModel && _form._detailView && _form._detailView->model() == _form._proxyModel) {
        const QModelIndex shown = _form._proxyModel->mapFromSource(cell->index());
        if (shown.isValid())
            return shown.row();
    }
    return cell->row();
}

// The reason the cell gives (its tool tip), else its column and the row as
// the grid shows it: the totals row is no numbered line.
QString NKFormValidator::invalidCellReason(const QStandardItem* cell) const
{
    const QString reason = cell->data(Qt::ToolTipRole).toString().trimmed();
    if (!reason.isEmpty())
        return NKComponentBase::tr("No se grabó '%1': %2. Corríjalo y vuelva a aceptar.")
            .arg(_form.title(), reason);
    const QStandardItemModel* model = _form._objectModel;
    const QString column = model->headerData(cell->column(), Qt::Horizontal).toString();
    const QStandardItem* first = model->item(cell->row(), 0);
    // The mark on the first cell tells a totals row, which is named by its column alone.
    if (first && first->data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1"))
        return NKComponentBase::tr("No se grabó '%1': los totales de '%2' no son válidos. Corríjalos y vuelva "
                                   "a aceptar.")
            .arg(_form.title(), column);
    return NKComponentBase::tr("No se grabó '%1': la columna '%2' de la fila %3 no es válida. Corríjala y "
                               "vuelva a aceptar.")
        .arg(_form.title(), column)
        .arg(shownRow(cell) + 1);
}

// A view takes only indexes of its own model. When the grid shows neither the proxy nor the object
// model, or the row is filtered out, the selection stays as it was.
void NKFormValidator::selectCell(const QStandardItem* cell)
{
    DKDetailView* grid = _form._detailView;
    QModelIndex index = cell->index();
    if (grid->model() == _form._proxyModel && _form._proxyModel)
        index = _form._proxyModel->mapFromSource(index);
    else if (grid->model() != _form._objectModel)
        return;
    if (index.isValid())
        grid->setCurrentIndex(index);
}

bool NKFormValidator::detailFormsValid(QWidget** focusWidget)
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return true;
    for (NKComponentBase* detail : _form.loadedForms(host->allDetailComponents(_form.componentName()))) {
        // The detail form's own reason is preferred, as it names the field or line at fault; its
        // title alone is the fallback.
        if (!detail->validateForm(focusWidget))
            return detail->_validationRefusal.isEmpty() ? refuseIn(detail->title())
                                                        : refuseWith(detail->_validationRefusal);
    }
    return true;
}

// A detail form of a detail form sits in its master's frame; the page that
// holds it is then one of a form further up the chain of masters.
void NKFormValidator::showPageInMaster()
{
    // Climbs from master to master and stops at the first tab page that is this form or holds it.
    // The limit on levels ends the climb even if masters name each other in a circle.
    NKComponentBase* master = _form.component(_form.masterComponent());
    for (int level = 0; master && level < NKForeignKeys::deepestMasterChain; ++level) {
        if (QTabWidget* tabs = master->_detailTab) {
            for (int page = 0; page < tabs->count(); ++page) {
                QWidget* pageWidget = tabs->widget(page);
                if (pageWidget == &_form || pageWidget->isAncestorOf(&_form)) {
                    tabs->setCurrentIndex(page);
                    return;
                }
            }
        }
        master = master->component(master->masterComponent());
    }
}
