#ifndef STANDINPAYABLESMODULE_H
#define STANDINPAYABLESMODULE_H

#include "NKModuleBase.h"

// The payables module (the accounts payable with their expense lines and
// the expense concepts), shown on the navigation page of the system area.
class StandinPayablesModule : public NKModuleBase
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

#endif // STANDINPAYABLESMODULE_H
