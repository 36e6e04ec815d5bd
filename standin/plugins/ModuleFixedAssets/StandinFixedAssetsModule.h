#ifndef STANDINFIXEDASSETSMODULE_H
#define STANDINFIXEDASSETSMODULE_H

#include "NKModuleBase.h"

// The fixed-assets module (the asset categories, their classification and
// the register of the assets), shown on the navigation page of the system
// area.
class StandinFixedAssetsModule : public NKModuleBase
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

#endif // STANDINFIXEDASSETSMODULE_H
