#ifndef STANDINSALESMODULE_H
#define STANDINSALESMODULE_H

#include "NKModuleBase.h"

// The sales module (sales configuration, sales places, price lists and the
// counterfoil books of order notes), shown on the navigation page of the
// system area.
class StandinSalesModule : public NKModuleBase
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

#endif // STANDINSALESMODULE_H
