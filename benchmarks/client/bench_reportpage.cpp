// What the first report page costs the client, against a plain web-view
// program (plainwebview, beside this one) showing the same page.
//
// Each turn starts, one after the other (each going first every other
// turn), the client and the plain program as processes of their own. The
// client logs in, with every staged plug-in and the stand-in report, to the
// stand-in server's program (one process beside the benchmark for all the
// turns), then shows the first report its navigation offers as a click on it
// shows it: the report browser's plug-in loaded, its window shown, the
// report's page asked of the report server. The plain program starts and
// shows the same page. A web server of this program stands in for the report
// server: it answers every page with the same report of a month's sales.
//
// Measured, to the page loaded (the view's loadFinished): the wall clock;
// the CPU time and the memory of every process of the side, the web engine's
// processes with them, summed from /proc (proportional shares, so that
// libraries the processes share count once; resident memory beside). For
// the client what the page adds, from the click, to the client logged in;
// for the plain program all of it, from its start. Prints each side's
// medians and the medians of the turns' ratios against the target.
//
// The web engine needs a display: run it under xvfb-run, e.g.
//     xvfb-run -a -s "-screen 0 1366x768x24" build/benchmarks/bench_reportpage [turns]
// Both sides run with the engine's sandbox off and without the GPU, as the
// tests that show pages run (CONTRIBUTING.md).
#include "NKBenchmarkClock.h"
#include "NKBenchmarkFolders.h"
#include "NKBenchmarkServerProcess.h"
#include "NKClientMainPanel.h"
#include "NKClientMemory.h"
#include "NKClientTestSession.h"
#include "NKNavigationItems.h"
#include "NKProcessFigures.h"
#include "NKReportBrowser.h"
#include "NKSharedGraphicsContext.h"
#include "NKTestPageServer.h"
#include "NKViewBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int DefaultTurns = 5;
constexpr double Target = 1.2;
// Every step waits for its answer; this only bounds a broken run.
constexpr int StepTimeoutMs = 60000;
const char* const ClientOption = "--client";

// ---- The report server -------------------------------------------------------

// A month's sales by seller and item, as the report server renders it.
QByteArray reportPage()
{
    QString rows;
    for (int line = 1; line <= 240; ++line) {
        rows += QStringLiteral("<tr><td>%1</td><td>Vendedor %2</td><td>Artículo %3</td>"
                               "<td class=\"n\">%4</td><td class=\"n\">%5.50</td><td class=\"n\">%6.00</td></tr>\n")
                    .arg(line)
                    .arg(line % 12 + 1)
                    .arg(1000 + line * 7)
                    .arg(line % 9 + 1)
                    .arg(10 + line % 40)
                    .arg((line % 9 + 1) * (10 + line % 40));
    }
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ventas del mes</title><style>"
        "body{font-family:sans-serif;margin:16px;color:#222}h1{font-size:18px}"
        "table{border-collapse:collapse;width:100%}th,td{border:1px solid #bbb;padding:2px 6px;font-size:12px}"
        "th{background:#d8e2ec}tr:nth-child(even){background:#f4f4f4}.n{text-align:right}"
        "</style></head><body><h1>Ventas del mes por vendedor</h1><p>Demo &mdash; mayo</p>"
        "<table><thead><tr><th>N.º</th><th>Vendedor</th><th>Artículo</th><th>Cantidad</th><th>Precio</th>"
        "<th>Total</th></tr></thead><tbody>%1</tbody></table><p id=\"sum\"></p><script>"
        "var total=0;document.querySelectorAll('tbody tr td:last-child').forEach(function(c){"
        "total+=parseFloat(c.textContent);});document.getElementById('sum').textContent="
        "'Total del mes: '+total.toFixed(2);</script></body></html>")
                             .arg(rows);
    return page.toUtf8();
}

// ---- The client's side, in a process of its own ---------------------------------

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray nextLine()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QByteArray();
    return input.readLine().trimmed();
}

// The first report of the navigation's first module; null when none.
NKViewBase* firstReport(NKClientMainPanel* panel)
{
    const QStandardItem* module = panel->reportModel()->item(0);
    const QStandardItem* report = module ? module->child(0) : nullptr;
    return report ? panel->findReport(report->data(NKNavigationItems::NameRole).toString()) : nullptr;
}

int clientSide(int argc, char** argv, quint16 serverPort, quint16 reportPort)
{
    // Memory and windows as the client's own program holds them.
    NKClientMemory::returnLargeBlocks();
    NKSharedGraphicsContext::deferUntilNeeded();
    QApplication application(argc, argv);
    // The program finds the browser's plug-in beside itself.
    QCoreApplication::addLibraryPath(qEnvironmentVariable("DOLVAN_STAGE_DIR"));
    NKClientTestSession session;
    session.setClientPort(serverPort);
    QString error;
    // Every staged plug-in, and the stand-in report as the installed one.
    if (!session.enterWholeStage(&error) || !QFile::remove(QStringLiteral("DolvanReports"))
        || !session.linkStageFolder(QStringLiteral("StandinReports"), QStringLiteral("DolvanReports"))
        || !session.startClient(NKClientTestSession::adminPassword()) || !session.waitForLogin()) {
        say("failed: the client did not log in");
        return 1;
    }
    NKClientMainPanel* panel = session.panel();
    NKViewBase* report = firstReport(panel);
    if (!report) {
        say("failed: the navigation offers no report");
        return 1;
    }
    say("ready");
    if (nextLine() != "go")
        return 1;
    // As a click on the report shows it (reportClicked). The report server
    // listens on the application server's host at the port of the web; the
    // benchmark's on a port of its own, which the address is given.
    QUrl address(panel->pageAddress(report));
    address.setPort(reportPort);
    NKReportBrowser* browser = panel->reportBrowser();
    if (!browser) {
        say("failed: no report browser");
        return 1;
    }
    QSignalSpy loaded(browser->browserWindow(), SIGNAL(loadFinished(bool)));
    panel->showBrowserWindow(address.toString());
    const bool shown = (!loaded.isEmpty() || loaded.wait(StepTimeoutMs)) && loaded.first().first().toBool();
    say(shown ? "shown" : "failed");
    nextLine();
    session.finish();
    return shown ? 0 : 1;
}

// ---- The driver -------------------------------------------------------------------

// What a side's processes used and held, to its page shown.
struct Figures
{
    qint64 wallNs = -1;
    qint64 cpuNs = 0;
    qint64 proportionalKiB = 0;
    qint64 residentKiB = 0;
    int processes = 0;
};

// One side's program, spoken to by lines on its standard input and output.
class Side
{
public:
    explicit Side(const QString& logFile)
    {
        _process.setStandardErrorFile(logFile, QIODevice::Append);
        // A home of its own: the web engine's profile and caches start empty
        // for each run of either side.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), _home.path());
        for (const char* variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            environment.remove(QLatin1String(variable));
        _process.setProcessEnvironment(environment);
    }

    ~Side()
    {
        _process.write("quit\n");
        _process.closeWriteChannel();
        if (!_process.waitForFinished(StepTimeoutMs)) {
            _process.kill();
            _process.waitForFinished(StepTimeoutMs);
        }
    }

    void start(const QString& program, const QStringList& arguments) { _process.start(program, arguments); }
    void send(const QByteArray& line) { _process.write(line + '\n'); }
    qint64 pid() const { return _process.processId(); }

    // The next line the program says, read while the event loop runs (the
    // report server answers in it); empty when it ends or stays silent.
    QByteArray nextLine()
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        limit.start(StepTimeoutMs);
        while (!_process.canReadLine() && _process.state() != QProcess::NotRunning && limit.isActive())
            loop.exec();
        return _process.canReadLine() ? _process.readLine().trimmed() : QByteArray();
    }

private:
    QTemporaryDir _home;
    QProcess _process;
};

Figures shownFigures(qint64 pid, const QElapsedTimer& clock, const NKProcessFigures::Sum& before)
{
    Figures figures;
    figures.wallNs = clock.nsecsElapsed();
    const NKProcessFigures::Sum now = NKProcessFigures::sumOf(NKProcessFigures::tree(pid));
    figures.cpuNs = now.cpuNanoseconds - before.cpuNanoseconds;
    figures.proportionalKiB = now.proportionalKiB - before.proportionalKiB;
    figures.residentKiB = now.residentKiB - before.residentKiB;
    figures.processes = now.processes;
    return figures;
}

void tellFailure(const QByteArray& said, const QString& logFile)
{
    QTextStream(stderr) << "a side did not show the page (" << said << "); its log: " << logFile << Qt::endl;
}

// The client logged in, then its first report; what the page adds.
Figures clientTurn(quint16 serverPort, quint16 reportPort, const QString& logFile, Figures* whole)
{
    Side client(logFile);
    client.start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(ClientOption), QString::number(serverPort), QString::number(reportPort)});
    const QByteArray ready = client.nextLine();
    if (ready != "ready") {
        tellFailure(ready, logFile);
        return {};
    }
    const NKProcessFigures::Sum loggedIn = NKProcessFigures::sumOf(NKProcessFigures::tree(client.pid()));
    QElapsedTimer clock;
    clock.start();
    client.send("go");
    const QByteArray said = client.nextLine();
    if (said != "shown") {
        tellFailure(said, logFile);
        return {};
    }
    const Figures added = shownFigures(client.pid(), clock, loggedIn);
    *whole = shownFigures(client.pid(), clock, {});
    return added;
}

// The plain program from its start to the page shown.
Figures plainTurn(const QString& address, const QString& logFile)
{
    Side plain(logFile);
    QElapsedTimer clock;
    clock.start();
    plain.start(QCoreApplication::applicationDirPath() + QStringLiteral("/plainwebview"), {address});
    const QByteArray said = plain.nextLine();
    if (said != "shown") {
        tellFailure(said, logFile);
        return {};
    }
    return shownFigures(plain.pid(), clock, {});
}

QString mebibytes(qint64 kib)
{
    return QString::number(kib / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

QString seconds(qint64 ns)
{
    return QString::number(ns / 1e9, 'f', 3) + QStringLiteral(" s");
}

// Every turn's figures of both sides: what the page added to the client,
// the client's processes whole at the page, the plain program's.
struct Turns
{
    QString side(const QVector<Figures>& turns) const
    {
        return QStringLiteral("%1 wall clock, %2 CPU, %3 (resident %4), %5 processes")
            .arg(seconds(median(turns, &Figures::wallNs)), seconds(median(turns, &Figures::cpuNs)),
                 mebibytes(median(turns, &Figures::proportionalKiB)), mebibytes(median(turns, &Figures::residentKiB)))
            .arg(median(turns, &Figures::processes));
    }

    // The medians of the turns' ratios of one figure of a side to the
    // plain program's.
    template <typename T>
    double ratio(const QVector<Figures>& side, T Figures::*figure) const
    {
        QVector<double> ratios;
        for (int turn = 0; turn < side.size(); ++turn)
            ratios << double(side.at(turn).*figure) / double(qMax<T>(1, plain.at(turn).*figure));
        return medianOf(ratios);
    }

    template <typename T>
    static T median(const QVector<Figures>& turns, T Figures::*figure)
    {
        QVector<T> values;
        for (const Figures& turn : turns)
            values << turn.*figure;
        return medianOf(values);
    }

    QVector<Figures> client;
    QVector<Figures> clientWhole;
    QVector<Figures> plain;
};

QString verdict(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral(" (target at most ") + QString::number(Target)
        + QLatin1Char(')') + (ratio <= Target ? QString() : QStringLiteral("  over target"));
}

void print(QTextStream& out, const Turns& figures)
{
    const auto mib = [](const QVector<Figures>& side) {
        return mebibytes(Turns::median(side, &Figures::proportionalKiB));
    };
    out << "The first report page, to loaded; every process of the side summed (medians of "
        << figures.client.size() << " turns; memory as proportional shares)\n"
        << "client, what the page adds:    " << figures.side(figures.client) << "\n"
        << "plain program, from its start: " << figures.side(figures.plain) << "\n"
        << "(whole at the page: the client's processes " << mib(figures.clientWhole) << ", "
        << QString::number(figures.ratio(figures.clientWhole, &Figures::proportionalKiB), 'f', 2)
        << " times the plain program's)\n"
        << "client against the plain program (medians of the turns' ratios):\n"
        << "  wall clock " << verdict(figures.ratio(figures.client, &Figures::wallNs)) << "\n"
        << "  CPU time   " << verdict(figures.ratio(figures.client, &Figures::cpuNs)) << "\n"
        << "  memory     " << verdict(figures.ratio(figures.client, &Figures::proportionalKiB)) << " (resident "
        << QString::number(figures.ratio(figures.client, &Figures::residentKiB), 'f', 2) << ")" << Qt::endl;
}

int driver(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    if (!setBenchmarkFolders()) {
        out << "cannot find the checkout from the build's CMake cache" << Qt::endl;
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        out << "the web engine needs a display: run it under xvfb-run" << Qt::endl;
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const int turns = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : DefaultTurns;

    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("bench.db"));
    NKBenchmarkServerProcess server;
    // Every page asked of it is the report.
    NKTestPageServer reports([report = reportPage()](const QString& target) {
        return target.startsWith(QLatin1String("/favicon")) ? NKTestPageServer::Page{"404 Not Found", {}}
                                                            : NKTestPageServer::Page{"200 OK", report};
    });
    QString error;
    if (!NKBenchmarkServerProcess::create(database,
                                          {NKClientTestSession::company(), NKClientTestSession::companyPassword(),
                                           NKClientTestSession::adminPassword(), true, {}},
                                          &error)
        || !server.start(database, {}, folder.filePath(QStringLiteral("server.log")), &error) || !reports.start()) {
        out << "cannot start the servers: " << error << Qt::endl;
        return 1;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1/Demo/sales/monthly/index.php").arg(reports.port());
    const QString clientLog = folder.filePath(QStringLiteral("client.log"));
    const QString plainLog = folder.filePath(QStringLiteral("plain.log"));

    Turns figures;
    for (int turn = 0; turn < turns; ++turn) {
        Figures client;
        Figures plain;
        Figures clientWhole;
        if (turn % 2 == 0) {
            client = clientTurn(server.port(), reports.port(), clientLog, &clientWhole);
            plain = plainTurn(address, plainLog);
        } else {
            plain = plainTurn(address, plainLog);
            client = clientTurn(server.port(), reports.port(), clientLog, &clientWhole);
        }
        if (client.wallNs < 0 || plain.wallNs < 0) {
            // Its logs are kept.
            folder.setAutoRemove(false);
            out << "turn " << turn + 1 << " failed" << Qt::endl;
            return 1;
        }
        figures.client << client;
        figures.clientWhole << clientWhole;
        figures.plain << plain;
        out << "turn " << turn + 1 << ": client " << seconds(client.wallNs) << ", "
            << mebibytes(client.proportionalKiB) << "; plain " << seconds(plain.wallNs) << ", "
            << mebibytes(plain.proportionalKiB) << Qt::endl;
    }
    print(out, figures);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], ClientOption) == 0)
        return clientSide(argc, argv, quint16(QByteArray(argv[2]).toUInt()), quint16(QByteArray(argv[3]).toUInt()));
    return driver(argc, argv);
}
