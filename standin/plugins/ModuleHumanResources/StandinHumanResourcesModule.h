#ifndef STANDINHUMANRESOURCESMODULE_H
#define STANDINHUMANRESOURCESMODULE_H

#include "NKModuleBase.h"

// The human-resources module (the personnel configuration, the employee
// movements and the monthly worked-time, vacation and overtime sheets),
// shown on the navigation page of the system area.
class StandinHumanResourcesModule : public NKModuleBase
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

#endif // STANDINHUMANRESOURCESMODULE_H
