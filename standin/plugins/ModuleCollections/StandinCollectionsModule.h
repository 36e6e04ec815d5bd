#ifndef STANDINCOLLECTIONSMODULE_H
#define STANDINCOLLECTIONSMODULE_H

#include "NKModuleBase.h"

// The collections module (accounts receivable, collections and their lines),
// shown on the navigation page of the system area.
class StandinCollectionsModule : public NKModuleBase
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

#endif // STANDINCOLLECTIONSMODULE_H
