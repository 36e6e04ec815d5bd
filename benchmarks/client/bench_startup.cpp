// What the whole client costs to start and to hold. With every staged
// plug-in installed (the demo as the run command starts it) and the stand-in
// server in a process of its own beside the benchmark, as the run command
// starts it, with the demo's records and a register of 10,000 items: the
// wall-clock and CPU time of the client's thread from its start to logged in
// (and the time the application object took to make before it), and the
// resident memory of the client's whole process (the benchmark's process
// holds the client alone) before the client, after login, after that
// register is opened, and what each business form opened after it adds.
// The whole process is compared with the peer's whole process (quoted:
// 132 MiB after login, under a display), against the target of the peer's
// figure plus 30 MiB.
#include "NKBenchmarkClock.h"
#include "NKBenchmarkFolders.h"
#include "NKBenchmarkServerProcess.h"
#include "NKClientMainPanel.h"
#include "NKClientMemory.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKProcessFigures.h"
#include "NKSharedGraphicsContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int RegisterRecords = 10000;
const QStringList businessForms{QStringLiteral("FormSalesNote"), QStringLiteral("FormItemMovement"),
                                QStringLiteral("FormAccountEntry"), QStringLiteral("FormOrderNote")};
// The peer's start-up to logged in, measured on this machine; its whole
// process after login, under a display (47 MiB of it its graphics driver),
// and after a register of 10,000 records: its figure after login plus the
// 5 MiB the register added to it when it was first measured (78 to 83 MiB).
// The memory's target is the peer's figure plus 30 MiB.
constexpr double PeerStartSeconds = 2.12;
constexpr double PeerLoggedInMiB = 132.0;
constexpr double PeerRegisterMiB = 137.0;
constexpr double TargetMarginMiB = 30.0;

// This process's resident memory now, in kiB; 0 when unknown.
qint64 residentKiB()
{
    return NKProcessFigures::residentKiB(QCoreApplication::applicationPid());
}

QString mebibytes(qint64 kib)
{
    return QString::number(kib / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

// The whole process against the peer's: the ratio and the target's ratio.
QString againstPeer(qint64 kib, double peerMiB)
{
    const double ratio = kib / 1024.0 / peerMiB;
    const double target = (peerMiB + TargetMarginMiB) / peerMiB;
    return QStringLiteral("%1 times the peer's %2 MiB (target at most %3, the peer's + %4 MiB)%5")
        .arg(ratio, 0, 'f', 2)
        .arg(peerMiB, 0, 'f', 0)
        .arg(target, 0, 'f', 2)
        .arg(TargetMarginMiB, 0, 'f', 0)
        .arg(ratio <= target ? QString() : QStringLiteral("  over target"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Memory and windows as the client's own program holds them.
    NKClientMemory::returnLargeBlocks();
    NKSharedGraphicsContext::deferUntilNeeded();
    // Making the application connects to the display (with a graphics
    // context when something asks for one at start-up): part of the start.
    QElapsedTimer applicationWall;
    applicationWall.start();
    QApplication application(argc, argv);
    const qint64 applicationNs = applicationWall.nsecsElapsed();
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    if (!setBenchmarkFolders()) {
        out << "cannot find the checkout from the build's CMake cache" << Qt::endl;
        return 1;
    }
    // The server's program makes the database and serves it, as the run
    // command has them.
    QTemporaryDir serverFolder;
    const QString database = serverFolder.filePath(QStringLiteral("bench.db"));
    const QStringList registerItems{qEnvironmentVariable("DOLVAN_SOURCE_DIR")
                                    + QStringLiteral("/benchmarks/client/modules")};
    NKBenchmarkServerProcess server;
    QString error;
    if (!NKBenchmarkServerProcess::create(database,
                                          {NKClientTestSession::company(), NKClientTestSession::companyPassword(),
                                           NKClientTestSession::adminPassword(), true, registerItems},
                                          &error)
        || !server.start(database, registerItems, serverFolder.filePath(QStringLiteral("server.log")), &error)) {
        out << "cannot start the server: " << error << Qt::endl;
        return 1;
    }
    NKClientTestSession session;
    session.setClientPort(server.port());
    if (!session.enterWholeStage(&error)) {
        out << "cannot prepare the client's folder: " << error << Qt::endl;
        return 1;
    }
    // The register comes in one block, as a user who reads all of it has it.
    {
        QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("ServerConnection/PackMaxCount"), QString::number(2 * RegisterRecords));
    }
    const qint64 beforeClient = residentKiB();

    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = threadCpuNanoseconds();
    if (!session.startClient(NKClientTestSession::adminPassword()) || !session.waitForLogin()) {
        out << "the client did not log in" << Qt::endl;
        return 1;
    }
    const qint64 startWall = wall.nsecsElapsed();
    const qint64 startCpu = threadCpuNanoseconds() - cpuStart;
    const qint64 loggedIn = residentKiB();

    NKComponentBase* itemRegister = session.openOnDesk(QStringLiteral("FormItem"));
    const int registerRows = itemRegister ? itemRegister->componentSetModel()->rowCount() : -1;
    const qint64 afterRegister = residentKiB();

    out << "start-up to logged in: " << QString::number(startWall / 1e9, 'f', 2) << " s wall clock, "
        << QString::number(startCpu / 1e9, 'f', 2) << " s CPU of the client's thread (making the application before: "
        << QString::number(applicationNs / 1e9, 'f', 2) << " s), "
        << QString::number(startWall / 1e9 / PeerStartSeconds, 'f', 2) << " times the peer's " << PeerStartSeconds
        << " s (target: ahead of it)" << (startWall / 1e9 < PeerStartSeconds ? "" : "  over target") << "\n"
        << "resident memory of the client's whole process (the server runs in its own; platform "
        << QGuiApplication::platformName() << ")\n"
        << "  before the client: " << mebibytes(beforeClient) << " (the program and Qt)\n"
        << "  after login: " << mebibytes(loggedIn) << ", " << againstPeer(loggedIn, PeerLoggedInMiB) << "\n"
        << "  after the item register (" << registerRows << " records): " << mebibytes(afterRegister) << ", "
        << againstPeer(afterRegister, PeerRegisterMiB) << "\n";
    qint64 previous = afterRegister;
    for (const QString& form : businessForms) {
        const bool opened = session.openOnDesk(form) != nullptr;
        const qint64 now = residentKiB();
        out << "  " << form << (opened ? " adds " : " did not open; ") << mebibytes(now - previous) << "\n";
        previous = now;
    }
    out.flush();
    session.finish();
    return registerRows >= RegisterRecords ? 0 : 1;
}
