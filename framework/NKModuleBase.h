#ifndef NKMODULEBASE_H
#define NKMODULEBASE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKModuleBaseInterface.h"

#include <QObject>

// The base class of every module plug-in. It adds nothing but the interface;
// the host recognises a module by casting the plug-in's instance to it.
class DOLVAN_FRAMEWORK_EXPORT NKModuleBase : public QObject, public NKModuleBaseInterface
{
    Q_OBJECT
    Q_INTERFACES(NKModuleBaseInterface)

public:
    explicit NKModuleBase(QObject* parent = nullptr);
    ~NKModuleBase() override;

    void baseSetup() override;
};

#endif // NKMODULEBASE_H
