#ifndef STANDINPRODUCTIONMODULE_H
#define STANDINPRODUCTIONMODULE_H

#include "NKModuleBase.h"

// The production module (production orders, their lines and raw materials,
// recipes and production lines), shown on the navigation page of the system
// area.
class StandinProductionModule : public NKModuleBase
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

#endif // STANDINPRODUCTIONMODULE_H
