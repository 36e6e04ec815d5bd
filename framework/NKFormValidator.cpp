#include "NKFormValidator.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKFieldWidgets.h"
#include "NKForeignKeys.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const QString contextFieldObjectName = QStringLiteral("xftContext");
constexpr int contextModifier = 4;

// A label's text as the user reads it: without its shortcut mark and the
// colon after it.
QString labelText(const QLabel* label)
{
    QString text = label ? label->text() : QString();
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text = text.left(text.size() - 1).trimmed();
    return text;
}

} // namespace

// The label the user reads beside the field: the label whose buddy it is,
// else the label before it on its row of a form or grid layout; empty
// when there is none.
QString NKFormValidator::labelOf(const QWidget* field) const
{
    if (!field)
        return QString();
    for (const QLabel* label : _form.findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return labelText(label);
    }
    const QWidget* parent = field->parentWidget();
    if (auto* form = qobject_cast<QFormLayout*>(parent ? parent->layout() : nullptr))
        return labelText(qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(field))));
    auto* grid = qobject_cast<QGridLayout*>(parent ? parent->layout() : nullptr);
    const int index = grid ? grid->indexOf(const_cast<QWidget*>(field)) : -1;
    if (index < 0)
        return QString();
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QLayoutItem* before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
    return labelText(qobject_cast<const QLabel*>(before ? before->widget() : nullptr));
}

NKFormValidator::NKFormValidator(NKComponentBase& form)
    : _form(form)
{
}

bool NKFormValidator::validate(QWidget** focusWidget)
{
    _form._validationRefusal.clear();
    _form.setState(NKComponentBase::Validating);
    if (_form._primaryKey && !_form._primaryKey->status())
        return refuse(_form._primaryKey, _form._primaryKey->fieldName());
    if (!fieldsValid(_form._dateFields) || !fieldsValid(_form._regularFields)
        || !fieldsValid(_form._integerFields))
        return false;
    storeContext();
    if (!foreignKeysValid() || !subFormsValid())
        return false;
    if (_form._detailView && !gridValid())
        return false;
    if (_form._currentAction != NKComponentBase::Deleting && !detailFormsValid(focusWidget))
        return false;
    if (!fieldsValid(_form._timeFields))
        return false;

    const bool valid = _form.validateFormRecord(focusWidget);
    if (!valid)
        refuseWith(NKComponentBase::tr("No se grabó '%1': el registro no cumple las reglas del "
                                       "formulario. Revise sus datos y vuelva a aceptar.")
                       .arg(_form.title()));
    if (valid || _form.componentType() != NKComponentBase::Detail) {
        _form.setState(NKComponentBase::Ready);
        return valid;
    }
    showPageInMaster();
    return false;
}

template <class Field>
bool NKFormValidator::fieldsValid(const QList<Field*>& fields)
{
    Field* invalid = NKFieldWidgets::firstInvalid(fields);
    return !invalid || refuse(invalid, invalid->fieldName());
}

bool NKFormValidator::refuse(QWidget* field, const QString& fieldName, const QString& detail)
{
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

bool NKFormValidator::refuseIn(const QString& partTitle)
{
    return refuseWith(NKComponentBase::tr("No se grabó '%1': hay un dato no válido en '%2'. "
                                          "Corríjalo y vuelva a aceptar.")
                          .arg(_form.title(), partTitle));
}

QString NKFormValidator::fieldTitle(const QString& fieldName, const QWidget* field) const
{
    const QString label = labelOf(field);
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

bool NKFormValidator::foreignKeysValid()
{
    for (DKForeignTextField* field : qAsConst(_form._foreignTextFields)) {
        const int status = field->status();
        if (status == DKForeignTextField::Valid || status == DKForeignTextField::Searching
            || keyMayPass(field))
            continue;
        const QString key = field->currentValue();
        return refuse(field, field->fieldName(),
                      key.isEmpty() ? NKComponentBase::tr("no puede quedar vacío")
                                    : NKComponentBase::tr("la clave '%1': %2").arg(key, field->labelText()));
    }
    return true;
}

bool NKFormValidator::keyMayPass(const DKForeignTextField* field) const
{
    const QString key = field->currentValue();
    if (key.isEmpty())
        return false;
    const auto loaded = _form._loadedKeys.constFind(field);
    return loaded != _form._loadedKeys.constEnd() && loaded.value() == key;
}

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
        const QStandardItem* first = model->item(row, 0);
        if (first && first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* cell = model->item(row, column);
            if (cell && cell->data(NKItemRoles::ValidRole).toString() == QLatin1String("0")) {
                showPageInMaster();
                selectCell(cell);
                return refuseWith(invalidCellReason(cell));
            }
        }
    }
    return true;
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
    if (first && first->data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1"))
        return NKComponentBase::tr("No se grabó '%1': los totales de '%2' no son válidos. Corríjalos y vuelva "
                                   "a aceptar.")
            .arg(_form.title(), column);
    int shownRow = cell->row();
    if (_form._proxyModel && _form._detailView && _form._detailView->model() == _form._proxyModel) {
        const QModelIndex shown = _form._proxyModel->mapFromSource(cell->index());
        if (shown.isValid())
            shownRow = shown.row();
    }
    return NKComponentBase::tr("No se grabó '%1': la columna '%2' de la fila %3 no es válida. Corríjala y "
                               "vuelva a aceptar.")
        .arg(_form.title(), column)
        .arg(shownRow + 1);
}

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
