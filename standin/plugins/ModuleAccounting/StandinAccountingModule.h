#ifndef STANDINACCOUNTINGMODULE_H
#define STANDINACCOUNTINGMODULE_H

#include "NKModuleBase.h"

// The accounting module (the chart of accounts, cost centres and the
// accounting settings), shown on the navigation page of the system area.
class StandinAccountingModule : public NKModuleBase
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

#endif // STANDINACCOUNTINGMODULE_H
