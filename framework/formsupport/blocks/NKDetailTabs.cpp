/*
 * Finds a detail form by name through the master's main window and acts on its page in the
 * master's tab widget.
 */
#include "NKDetailTabs.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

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
    // QTabWidget::indexOf gives -1 as well for a widget that is not one of its pages.
    return tabs->indexOf(detail);
}

void NKDetailTabs::setEnabled(const QString& detailName, bool enabled) const
{
    const int index = indexOf(detailName);
    // An index from 0 up also tells that detailTab() was not null.
    if (index >= 0)
        _master.detailTab()->setTabEnabled(index, enabled);
}

void NKDetailTabs::setCurrent(const QString& detailName) const
{
    const int index = indexOf(detailName);
    if (index >= 0)
        _master.detailTab()->setCurrentIndex(index);
}
