/*
 * Reaches a detail form's tab page through the detail's component name, and clears the row states
 * of a master's details. The tab widget, main window and detail are looked up on each call, so a
 * form loaded or closed in between is handled, and a missing one turns the call into a no-op.
 */
#include "NKDetailTabs.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QStandardItemModel>
#include <QTabWidget>

NKDetailTabs::NKDetailTabs(NKComponentBase& master)
    : _master(master)
{
}

int NKDetailTabs::indexOf(const QString& detailName) const
{
    QTabWidget* tabs = _master.detailTab();
    NKMainWindowBase* host = _master.mainWindow();
    NKComponentBase* detail = host ? host->findComponent(detailName) : nullptr;
    if (!tabs || !detail)
        return -1;
    return tabs->indexOf(detail);
}

void NKDetailTabs::setEnabled(const QString& detailName, bool enabled) const
{
    const int index = indexOf(detailName);
    if (index >= 0)
        _master.detailTab()->setTabEnabled(index, enabled);
}

void NKDetailTabs::setCurrent(const QString& detailName) const
{
    const int index = indexOf(detailName);
    if (index >= 0)
        _master.detailTab()->setCurrentIndex(index);
}

void NKDetailTabs::clearRowStates() const
{
    NKMainWindowBase* host = _master.mainWindow();
    if (!host)
        return;
    for (const QString& name : host->detailComponents(_master.componentName())) {
        NKComponentBase* detail = host->findComponent(name);
        QStandardItemModel* rows = detail ? detail->componentObjectModel() : nullptr;
        // The null test sits in the loop condition, so a detail that is not loaded is skipped and
        // the remaining ones are still cleared.
        for (int row = 0; rows && row < rows->rowCount(); ++row) {
            if (QStandardItem* first = rows->item(row, 0))
                first->setData(QString(), NKItemRoles::RowStateRole);
        }
    }
}
