#include "NKFormValidator.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKFieldWidgets.h"
#include "NKForeignKeys.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const QString contextFieldObjectName = QStringLiteral("xftContext");
constexpr int contextModifier = 4;

} // namespace

NKFormValidator::NKFormValidator(NKComponentBase& form)
    : _form(form)
{
}

bool NKFormValidator::validate(QWidget** focusWidget)
{
    _form.setState(NKComponentBase::Validating);
    if (_form._primaryKey && !_form._primaryKey->status())
        return refuse(_form._primaryKey);
    using Fields = NKFieldWidgets;
    if (!Fields::allValid(_form._dateFields) || !Fields::allValid(_form._regularFields)
        || !Fields::allValid(_form._integerFields))
        return false;
    storeContext();
    if (!foreignKeysValid() || !subFormsValid())
        return false;
    if (_form._detailView && !gridValid())
        return false;
    if (_form._currentAction != NKComponentBase::Deleting && !detailFormsValid(focusWidget))
        return false;
    if (!Fields::allValid(_form._timeFields))
        return false;

    const bool valid = _form.validateFormRecord(focusWidget);
    if (valid || _form.componentType() != NKComponentBase::Detail) {
        _form.setState(NKComponentBase::Ready);
        return valid;
    }
    showPageInMaster();
    return false;
}

bool NKFormValidator::refuse(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    return false;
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
        if (status != DKForeignTextField::Valid && status != DKForeignTextField::Searching)
            return refuse(field);
    }
    return true;
}

bool NKFormValidator::subFormsValid()
{
    for (NKComponentBaseEmbedded* subForm : qAsConst(_form._embeddedComponents)) {
        if (subForm && !subForm->validateForm(nullptr))
            return false;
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
                return false;
            }
        }
    }
    return true;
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
            return false;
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
