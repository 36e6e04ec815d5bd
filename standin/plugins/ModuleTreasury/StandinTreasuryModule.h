#ifndef STANDINTREASURYMODULE_H
#define STANDINTREASURYMODULE_H

#include "NKModuleBase.h"

// The treasury module (banks and their accounts, the register of checks and
// the deposits of received checks), shown on the navigation page of the
// system area.
class StandinTreasuryModule : public NKModuleBase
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

#endif // STANDINTREASURYMODULE_H
