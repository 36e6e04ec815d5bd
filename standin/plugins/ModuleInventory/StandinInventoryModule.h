#ifndef STANDININVENTORYMODULE_H
#define STANDININVENTORYMODULE_H

#include "NKModuleBase.h"

// The inventory module (items, categories, warehouses, stock), shown on the
// navigation page of the system area.
class StandinInventoryModule : public NKModuleBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKModuleBaseInterface_iid)
    Q_INTERFACES(NKModuleBaseInterface)

public:
    QIcon icon() override;
    QString title() override;
    QString moduleName() override;
    QString moduleKey() override;
    void initialize() override;
    QString areaName() override;
};

#endif // STANDININVENTORYMODULE_H
