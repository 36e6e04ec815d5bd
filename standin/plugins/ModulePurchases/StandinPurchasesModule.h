#ifndef STANDINPURCHASESMODULE_H
#define STANDINPURCHASESMODULE_H

#include "NKModuleBase.h"

// The purchases module (the purchases configuration and the purchase
// orders), shown on the navigation page of the system area.
class StandinPurchasesModule : public NKModuleBase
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

#endif // STANDINPURCHASESMODULE_H
