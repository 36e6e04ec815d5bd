// What the whole client costs to start and to hold. With every staged
// plug-in installed (the demo as the run command starts it) and the server
// on a thread of its own with the demo's records: the wall-clock and CPU
// time of the client's thread from its start to logged in (and the time the
// application object took to make before it), its resident
// memory then (the process's growth since the server started: the server
// lives in the same process), after a register of 10,000 records is opened,
// and what each business form opened after it adds.
#include "NKBenchmarkClock.h"
#include "NKBenchmarkFolders.h"
#include "NKClientMainPanel.h"
#include "NKClientMemory.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKSharedGraphicsContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextStream>

namespace {

constexpr int RegisterRecords = 10000;
const QStringList businessForms{QStringLiteral("FormSalesNote"), QStringLiteral("FormItemMovement"),
                                QStringLiteral("FormAccountEntry"), QStringLiteral("FormOrderNote")};

// The process's resident memory now, in kiB; 0 when unknown.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression resident(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    return resident.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

QString mebibytes(qint64 kib)
{
    return QString::number(kib / 1024.0, 'f', 1) + QStringLiteral(" MiB");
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
    NKClientTestSession session;
    QString error;
    session.setDemoRecords(true);
    if (!session.enterWholeStage(&error) || !session.startServer({}, &error)) {
        out << "cannot start the server: " << error << Qt::endl;
        return 1;
    }
    const QString items = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 100001 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO invItem (pkyItem, fldName, codType, fldFactoryKey, fldBarcode) "
        "SELECT i, 'Artículo ' || i, 1, 'REG-' || i, '99' || i FROM n").arg(100000 + RegisterRecords);
    if (!session.changeDatabase(items)) {
        out << "cannot add the register's records" << Qt::endl;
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
        << QString::number(applicationNs / 1e9, 'f', 2) << " s)\n"
        << "resident memory before the client: " << mebibytes(beforeClient) << " (the server and its database)\n"
        << "client after login: " << mebibytes(loggedIn - beforeClient) << " (process " << mebibytes(loggedIn)
        << ")\n"
        << "client after the item register (" << registerRows << " records): "
        << mebibytes(afterRegister - beforeClient) << " (process " << mebibytes(afterRegister) << ")\n";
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
