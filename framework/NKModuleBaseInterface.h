#ifndef NKMODULEBASEINTERFACE_H
#define NKMODULEBASEINTERFACE_H

#include <QIcon>
#include <QString>
#include <QtPlugin>

// The plug-in interface of a module: a group of forms in the host's
// navigation (accounting, inventory, ...). The host loads the modules after
// a login, keeps them by object name and places each one on the navigation
// page of its area.
//
// The declaration order is the binary contract between the host and every
// module plug-in: add new operations only after the last.
class NKModuleBaseInterface
{
public:
    virtual ~NKModuleBaseInterface() = default;

    virtual void baseSetup() = 0;
    // The module's icon in the navigation; a null icon gets the host's default.
    virtual QIcon icon() = 0;
    // The module's display title (the text of its navigation item).
    virtual QString title() = 0;
    // The module's name as the server's access list names it.
    virtual QString moduleName() = 0;
    // A short key of the module of its own choosing.
    virtual QString moduleKey() = 0;
    // Called once right after baseSetup.
    virtual void initialize() = 0;
    // Object name of the area plug-in whose navigation page shows the module.
    virtual QString areaName() = 0;
};

// Identifier of the interface, with its version. The leading qualifier is ours.
#define NKModuleBaseInterface_iid "org.dolvan.client.NKModuleBaseInterface/1.19.0"

Q_DECLARE_INTERFACE(NKModuleBaseInterface, NKModuleBaseInterface_iid)

#endif // NKMODULEBASEINTERFACE_H
