#ifndef STANDINVEHICLESMODULE_H
#define STANDINVEHICLESMODULE_H

#include "NKModuleBase.h"

// The vehicles module (the maintenance concepts and orders, with the
// catalogues they name), shown on the navigation page of the system area.
class StandinVehiclesModule : public NKModuleBase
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

#endif // STANDINVEHICLESMODULE_H
