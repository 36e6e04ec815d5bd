#ifndef STANDINADMINISTRATIONMODULE_H
#define STANDINADMINISTRATIONMODULE_H

#include "NKModuleBase.h"

// The administration module (users, access rights, the server's settings),
// shown on the navigation page of the system area.
class StandinAdministrationModule : public NKModuleBase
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

#endif // STANDINADMINISTRATIONMODULE_H
