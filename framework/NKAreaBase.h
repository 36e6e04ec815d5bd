#ifndef NKAREABASE_H
#define NKAREABASE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAreaBaseInterface.h"

#include <QObject>

// The base class of every area plug-in. It adds nothing but the interface;
// the host recognises an area by casting the plug-in's instance to it.
class DOLVAN_FRAMEWORK_EXPORT NKAreaBase : public QObject, public NKAreaBaseInterface
{
    Q_OBJECT
    Q_INTERFACES(NKAreaBaseInterface)

public:
    explicit NKAreaBase(QObject* parent = nullptr);
    ~NKAreaBase() override;

    void baseSetup() override;
};

#endif // NKAREABASE_H
