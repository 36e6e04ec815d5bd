/*
 * Checks how NKClientAddress chooses one network interface from a list and reports it as a
 * hardware address and a comma-joined address text. Hand-built interface lists go through
 * fromInterfaces, so those rows give the same result on any machine. The last test calls
 * ofThisMachine on the real interfaces, where it can check just which addresses must not appear.
 * The tests share no mutable state and run without an application object.
 */
#include "NKClientAddress.h"

#include <QtTest>

using Interfaces = QList<NKClientAddress::Interface>;
// The data table carries its values as QVariant, so the list type must be known to the meta-type
// system. addColumn and QFETCH both name it through the alias, and the two must agree.
Q_DECLARE_METATYPE(Interfaces)

namespace {

NKClientAddress::Interface interface(bool running, bool loopBack, const QString& hardwareAddress,
                                     const QStringList& addresses)
{
    NKClientAddress::Interface result;
    result.running = running;
    result.loopBack = loopBack;
    result.hardwareAddress = hardwareAddress;
    result.addresses = addresses;
    return result;
}

const NKClientAddress::Interface LoopBack =
    interface(true, true, QStringLiteral("00:00:00:00:00:00"), {"127.0.0.1", "::1"});

} // namespace

// The identity the client reports on connecting: which interface it names
// and which of its addresses.
class tst_NKClientAddress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this table with the test of the same name by the _data suffix and runs that
    // test once per row. Renaming one without the other breaks the pairing.
    void reportsTheFirstRunningInterfaceThatIsNotTheLoopBack_data();
    void reportsTheFirstRunningInterfaceThatIsNotTheLoopBack();
    void thisMachineReportsNoLoopBackAddress();
};

void tst_NKClientAddress::reportsTheFirstRunningInterfaceThatIsNotTheLoopBack_data()
{
    QTest::addColumn<Interfaces>("interfaces");
    QTest::addColumn<QString>("hardwareAddress");
    QTest::addColumn<QString>("addresses");

    // The link-local address carries a scope suffix, %eth0. The expected text keeps it, so
    // addresses are passed on as given and not normalised.
    const auto wired = interface(true, false, QStringLiteral("52:54:00:12:34:56"),
                                 {"192.168.1.20", "fe80::5054:ff:fe12:3456%eth0"});
    const auto wireless =
        interface(true, false, QStringLiteral("AA:BB:CC:DD:EE:FF"), {"10.0.0.7"});

    // With nothing to report both texts are empty. A null and an empty QString compare equal, so
    // either result passes.
    QTest::newRow("no interfaces") << Interfaces{} << QString() << QString();
    QTest::newRow("only the loop-back") << Interfaces{LoopBack} << QString() << QString();
    QTest::newRow("loop-back first")
        << Interfaces{LoopBack, wired} << QStringLiteral("52:54:00:12:34:56")
        << QStringLiteral("192.168.1.20,fe80::5054:ff:fe12:3456%eth0");
    QTest::newRow("only the first running one")
        << Interfaces{wireless, wired} << QStringLiteral("AA:BB:CC:DD:EE:FF")
        << QStringLiteral("10.0.0.7");
    QTest::newRow("a stopped interface is skipped")
        << Interfaces{interface(false, false, QStringLiteral("11:22:33:44:55:66"), {"172.16.0.2"}),
                      wireless}
        << QStringLiteral("AA:BB:CC:DD:EE:FF") << QStringLiteral("10.0.0.7");
    QTest::newRow("loop-back and unspecified addresses left out")
        << Interfaces{interface(true, false, QStringLiteral("52:54:00:00:00:01"),
                                {"127.0.1.1", "0.0.0.0", "10.0.0.9", "100.0.0.1"})}
        << QStringLiteral("52:54:00:00:00:01") << QStringLiteral("10.0.0.9,100.0.0.1");
    // Having no address does not disqualify an interface: it is still chosen, and its hardware
    // address is reported beside an empty list.
    QTest::newRow("running without addresses")
        << Interfaces{interface(true, false, QStringLiteral("52:54:00:00:00:02"), {})}
        << QStringLiteral("52:54:00:00:00:02") << QString();
}

void tst_NKClientAddress::reportsTheFirstRunningInterfaceThatIsNotTheLoopBack()
{
    QFETCH(Interfaces, interfaces);
    QFETCH(QString, hardwareAddress);
    QFETCH(QString, addresses);

    const NKClientAddress identity = NKClientAddress::fromInterfaces(interfaces);
    QCOMPARE(identity.hardwareAddress(), hardwareAddress);
    QCOMPARE(identity.addresses(), addresses);
}

void tst_NKClientAddress::thisMachineReportsNoLoopBackAddress()
{
    // A machine with no usable interface gives an empty text. Skipping empty parts then leaves no
    // entries, and the test passes without a check.
    const QStringList addresses =
        NKClientAddress::ofThisMachine().addresses().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& address : addresses) {
        QVERIFY2(!address.startsWith(QLatin1String("127.")), qPrintable(address));
        QVERIFY2(!address.startsWith(QLatin1String("0.0")), qPrintable(address));
        QVERIFY2(address != QLatin1String("::1"), qPrintable(address));
    }
}

QTEST_APPLESS_MAIN(tst_NKClientAddress)
#include "tst_nkclientaddress.moc"
