/*
 * Picks the network interface that stands for this machine and keeps its hardware address and
 * reportable addresses. ofThisMachine copies the system's interfaces into plain structures and
 * leaves the choice to fromInterfaces, which therefore also works on a list made by hand.
 */
#include "NKClientAddress.h"

#include <QNetworkInterface>

NKClientAddress NKClientAddress::fromInterfaces(const QList<Interface>& interfaces)
{
    NKClientAddress identity;
    for (const Interface& candidate : interfaces) {
        if (!candidate.running || candidate.loopBack)
            continue;
        identity._hardwareAddress = candidate.hardwareAddress;
        for (const QString& address : candidate.addresses) {
            if (isReported(address))
                identity._addresses.append(address);
        }
        // The first match ends the search even if all of its addresses are filtered out; the
        // hardware address then stands alone.
        break;
    }
    return identity;
}

NKClientAddress NKClientAddress::ofThisMachine()
{
    QList<Interface> interfaces;
    const QList<QNetworkInterface> systemInterfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& systemInterface : systemInterfaces) {
        Interface candidate;
        candidate.running = systemInterface.flags().testFlag(QNetworkInterface::IsRunning);
        candidate.loopBack = systemInterface.flags().testFlag(QNetworkInterface::IsLoopBack);
        candidate.hardwareAddress = systemInterface.hardwareAddress();
        const QList<QNetworkAddressEntry> entries = systemInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            candidate.addresses.append(entry.ip().toString());
        interfaces.append(candidate);
    }
    return fromInterfaces(interfaces);
}

bool NKClientAddress::isReported(const QString& address)
{
    // Only the start of the text is compared, so IPv6 addresses pass this test.
    return !address.startsWith(QLatin1String("127.")) && !address.startsWith(QLatin1String("0.0"));
}
