#ifndef STANDINTAXESMODULE_H
#define STANDINTAXESMODULE_H

#include "NKModuleBase.h"

// The taxes module (tax algorithms and configuration, retention types,
// invoice authorizations and their sales places), shown on the navigation
// page of the system area.
class StandinTaxesModule : public NKModuleBase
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

#endif // STANDINTAXESMODULE_H
