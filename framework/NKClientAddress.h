#ifndef NKCLIENTADDRESS_H
#define NKCLIENTADDRESS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

// The network identity that the client reports when it opens a connection:
// the hardware address of the first network interface, in the system's
// order, that is running and is not the loop-back, and that interface's
// addresses other than loop-back ("127.") and unspecified ("0.0") ones.
// Without such an interface both are empty.
class DOLVAN_FRAMEWORK_EXPORT NKClientAddress
{
public:
    // What the choice needs to know of one network interface.
    struct Interface
    {
        bool running = false;
        bool loopBack = false;
        QString hardwareAddress;
        QStringList addresses;
    };

    static NKClientAddress fromInterfaces(const QList<Interface>& interfaces);
    // The identity of the machine the client runs on.
    static NKClientAddress ofThisMachine();

    QString hardwareAddress() const { return _hardwareAddress; }
    // The addresses joined by ",".
    QString addresses() const { return _addresses.join(QLatin1Char(',')); }

private:
    static bool isReported(const QString& address);

    QString _hardwareAddress;
    QStringList _addresses;
};

#endif // NKCLIENTADDRESS_H
