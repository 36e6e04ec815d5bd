#include "DKFrameStyle.h"
#include "NKClientMainPanel.h"
#include "NKClientStartup.h"
#include "NKMath.h"
#include "NKTestMainWindow.h"
#include "TKDouble.h"

#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The number library's own precisions, before any host sets its own.
constexpr int libraryBits = 53;
constexpr int libraryDigits = 10;

using HostMaker = std::function<std::unique_ptr<QMainWindow>()>;

// A salary of 14 integer digits raised 10 %, as a payroll form computes it.
QString raisedSalary()
{
    TKDouble raised;
    raised.roundDec(TKDouble(QStringLiteral("12345678901234.56")) * TKDouble(QStringLiteral("1.10")), 2);
    return raised.toQString(2);
}

} // namespace

Q_DECLARE_METATYPE(HostMaker)

// The client's main window and the hosts of the tests start the same way:
// whichever of them a form runs under, it counts money with the client's
// precision, amounts beyond ten significant digits included, and paints
// through the client's style.
class tst_ClientStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void hostsStartAtTheClientsPrecision_data();
    void hostsStartAtTheClientsPrecision();
    void hostsPaintThroughTheClientsStyle_data();
    void hostsPaintThroughTheClientsStyle();

private:
    QTemporaryDir _home;
};

void tst_ClientStartup::initTestCase()
{
    // The client's window writes its configuration into the working folder.
    QVERIFY(_home.isValid());
    QVERIFY(QDir::setCurrent(_home.path()));
}

void tst_ClientStartup::init()
{
    NKMath::setGlobalPrecision(libraryBits);
    NKMath::setOutputPrecision(libraryDigits);
    // The application's own style, as it starts.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_ClientStartup::hostsStartAtTheClientsPrecision_data()
{
    QTest::addColumn<HostMaker>("makeHost");
    QTest::newRow("client") << HostMaker([] { return std::make_unique<NKClientMainPanel>(); });
    QTest::newRow("test host") << HostMaker([] { return std::make_unique<NKTestMainWindow>(); });
}

void tst_ClientStartup::hostsStartAtTheClientsPrecision()
{
    QFETCH(HostMaker, makeHost);
    // Without a host's start-up the raise loses its last digits.
    QCOMPARE(raisedSalary(), QStringLiteral("13580246790000"));

    const std::unique_ptr<QMainWindow> host = makeHost();

    QCOMPARE(NKMath::globalPrecision(), NKClientStartup::workingPrecisionBits);
    QCOMPARE(NKMath::outputPrecision(), NKClientStartup::outputDigits);
    QCOMPARE(raisedSalary(), QStringLiteral("13580246791358.02"));
}

void tst_ClientStartup::hostsPaintThroughTheClientsStyle_data()
{
    hostsStartAtTheClientsPrecision_data();
}

void tst_ClientStartup::hostsPaintThroughTheClientsStyle()
{
    QFETCH(HostMaker, makeHost);
    QVERIFY(!qobject_cast<DKFrameStyle*>(QApplication::style()));

    const std::unique_ptr<QMainWindow> host = makeHost();

    const auto* style = qobject_cast<DKFrameStyle*>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->metaObject()->className(), "QFusionStyle");
}

QTEST_MAIN(tst_ClientStartup)
#include "tst_clientstartup.moc"
