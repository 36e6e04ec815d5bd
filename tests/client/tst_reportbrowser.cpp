/*
 * Drives a browser window, and later a client panel that holds one, through loading, zoom,
 * history, printing, saving and handing addresses to other programs. Pages come from a local
 * server that keeps the requests it got, and started programs leave blocks in a record file that
 * is parsed back into name and arguments. The surroundings (HOME, PATH, current folder, scripts)
 * are set up once for the process, while each test begins with a new window and an empty record,
 * log and request list. Tests of the panel first swap that window for the panel. Waits run the
 * event loop, since pages load in it, and return as soon as their condition holds.
 */
#include "NKBrowserWindow.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKLogRecorder.h"
#include "NKTestPageServer.h"
#include "NKNavigationItems.h"
#include "NKViewBase.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Upper bound of a single wait. A wait that is met ends at once, so the full thirty seconds are
// spent only when something fails to come.
constexpr int PageTimeoutMs = 30000;
// The scripts carry this name, not the path of the record, and expand it when they run. That is
// why they can be written before the path is known, as long as the variable is set before a
// program starts.
const QString RecordVariable = QStringLiteral("DOLVAN_PROGRAM_RECORD");

QString stageFolder(const QString& name)
{
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + name;
}

// The report pages of a web server on loopback: "/a", "/b", "/c" and "/p<n>"
// are pages titled after their path; any page under "/Demo/" is a report.
NKTestPageServer::Page reportPage(const QString& target)
{
    // The query is dropped before matching, so "/a?token=5" gets the same page as "/a".
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    if (path == QLatin1String("/a") || path == QLatin1String("/b") || path == QLatin1String("/c")
        || path.startsWith(QLatin1String("/p"))) {
        // "/p22" becomes "P22", which gives the title "Página P22" that the history test looks
        // for.
        const QString name = path.mid(1).toUpper();
        // A page asked with a query tells its address to the console.
        const QString script = target.contains(QLatin1Char('?'))
            ? QStringLiteral("<script>console.error('Abierta ' + location.href)</script>")
            : QString();
        // The "ñ" and "ú" are there to show a lost encoding: the bytes are UTF-8, the page
        // declares it, and the print and save tests look for "ñandú" in what comes out.
        return {"200 OK", QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Página %1</title>"
                                         "</head><body><h1>Ventas del mes %1</h1><p>Total 1.234,50 "
                                         "ñandú</p><a id=\"next\" href=\"/b\">siguiente</a>%2"
                                         "</body></html>")
                              .arg(name, script)
                              .toUtf8()};
    }
    if (path.startsWith(QLatin1String("/Demo/")))
        return {"200 OK", "<html><head><title>Reporte</title></head><body>Reporte</body></html>"};
    return {"404 Not Found", QByteArray()};
}

} // namespace

// The report browser on the web engine, against a web server on loopback,
// with the outside programs replaced by scripts that note how they were
// started; and the host's report and voucher pages shown in it.
class tst_ReportBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this before each test, and for a test with a _data slot before each of its
    // rows; cleanup() follows in the same way, also after a failure.
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowOffersItsTools();
    void addressIsCompleted_data();
    void addressIsCompleted();
    void loadShowsThePage();
    void outsideBrowsersOpenTheAddressGiven();
    void configuredProgramIsStarted();
    void missingProgramIsReported();
    void zoomMovesInSteps();
    void historyMenuOffersEachPageOnceNewestFirst();
    void historyMenuOffersTwentyPagesAtMost();
    void printWritesThePageToAPdfAndOpensIt();
    void failedPrintOpensNoEarlierPdf();
    void spreadsheetsOpenTheSavedPage();
    void disabledActionsLeaveNoMenu();
    void pageMessagesKeepTheTokenOutOfTheLog();
    void reportOpensInTheBrowserWithTheToken();
    void reportsThatCannotBeShown();
    void voucherPageAlsoOpensOutside();

private:
    bool loadPage(const QString& address);
    // One list per finished block, in the order written: the program's name first, then its
    // arguments.
    QList<QStringList> invocations() const;
    bool waitForInvocations(int count) const;
    // Whether the spied signal came, before this call or within the page timeout.
    static bool waitForSignal(QSignalSpy& spy);
    // Whether the condition holds, now or within the page timeout.
    static bool waitUntil(const std::function<bool()>& condition);
    void writeScript(const QString& name);
    void startPanel();
    QStringList deskLog() const;

    std::unique_ptr<NKLogRecorder> _log;
    QString _previousFolder;
    // Holds the home folder, the scripts, the record and the links to the plug-in folders, and
    // takes them away when the test object is destroyed.
    QTemporaryDir _folder;
    QString _programs;
    QString _record;
    // The PATH found at the start. It is put back at the end, and is also what the tests' own PATH
    // is rebuilt from after one of them has replaced it.
    QByteArray _path;
    QByteArray _home;
    NKTestPageServer _pages{reportPage};
    // Either this window or the panel below exists during a test, not both: startPanel() drops the
    // window before it makes the panel.
    std::unique_ptr<NKBrowserWindow> _window;
    std::unique_ptr<NKClientMainPanel> _panel;
};

// The order of the steps matters: HOME changes before the report folder is asked for, and the
// current folder changes before the links are made, since their names are relative to it.
void tst_ReportBrowser::initTestCase()
{
    // The printed and saved reports and the web engine's profile go under
    // the home folder: a home of its own keeps another run of this test
    // (another build on the machine) from removing or taking them meanwhile.
    QVERIFY(_folder.isValid());
    _home = qgetenv("HOME");
    const QString home = _folder.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", home.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // init() deletes this folder with all it contains. Checking here that it lies under the
    // temporary home stops the run before a real folder could be emptied, because QtTest runs no
    // test once initTestCase() has failed.
    QVERIFY(NKBrowserWindow::reportFolder().startsWith(home));
    // After the test library has put its own handler in place.
    _log = std::make_unique<NKLogRecorder>();
    QVERIFY(_pages.start());
    // The host loads the browser's plug-in from a library path, as the
    // program does from its own folder.
    QCoreApplication::addLibraryPath(qEnvironmentVariable("DOLVAN_STAGE_DIR"));
    _programs = _folder.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(_programs));
    // The first three are found by name through PATH; "navegador" is started by its full path, as
    // a configured program.
    for (const QString& name : {QStringLiteral("xdg-open"), QStringLiteral("firefox"),
                                QStringLiteral("scalc"), QStringLiteral("navegador")})
        writeScript(name);
    _record = _folder.filePath(QStringLiteral("programs.txt"));
    qputenv(RecordVariable.toLatin1(), _record.toLocal8Bit());
    _path = qgetenv("PATH");
    // The scripts' folder goes in front, so they are found before installed programs of the same
    // name. The old PATH stays behind it because the scripts need basename and the print test
    // needs pdftotext.
    qputenv("PATH", _programs.toLocal8Bit() + ':' + _path);

    _previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(_folder.path()));
    // The link's own name is relative, so it lands in the temporary folder, where startPanel()
    // names it in the same relative way.
    QVERIFY(QFile::link(stageFolder(QStringLiteral("StandinReports")),
                        QStringLiteral("DolvanReports")));
    QVERIFY(QFile::link(stageFolder(QStringLiteral("StandinVouchers")),
                        QStringLiteral("DolvanVouchers")));
}

// The current folder is left before the temporary one is removed along with the test object.
void tst_ReportBrowser::cleanupTestCase()
{
    _log.reset();
    QDir::setCurrent(_previousFolder);
    qputenv("PATH", _path);
    qputenv("HOME", _home);
}

// A failed QVERIFY in here returns from this helper alone. The test counts as failed, but the
// caller goes on with its next line.
void tst_ReportBrowser::writeScript(const QString& name)
{
    // One block per start: the name, each argument on a line, an empty line.
    QFile script(_programs + QLatin1Char('/') + name);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "{ basename \"$0\"; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; "
                 "done; echo; } >> \"$" + RecordVariable.toLatin1() + "\"\n");
    script.close();
    // Without the execute permission the script could not be started as a program.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Nothing left by an earlier test may count in the next one: invocations are compared as whole
// lists, and the saved report's folder is compared file by file.
void tst_ReportBrowser::init()
{
    QFile::remove(_record);
    QDir(NKBrowserWindow::reportFolder()).removeRecursively();
    _pages.clearRequests();
    _log->clear();
    _window = std::make_unique<NKBrowserWindow>();
    _window->resize(800, 600);
    _window->show();
}

// Also runs after a test that stopped halfway, when either object may be the one alive; resetting
// an empty pointer does nothing. The configuration file goes too, so the next panel starts from
// what startPanel() writes.
void tst_ReportBrowser::cleanup()
{
    _window.reset();
    _panel.reset();
    QFile::remove(NKClientMainPanel::configurationFileName());
}

// The spy is made before load() so that no signal can slip by. False stands both for a load
// reported as failed and for none reported in time.
bool tst_ReportBrowser::loadPage(const QString& address)
{
    QSignalSpy finished(_window.get(), &NKBrowserWindow::loadFinished);
    _window->load(address);
    return waitForSignal(finished) && finished.last().first().toBool();
}

QList<QStringList> tst_ReportBrowser::invocations() const
{
    QFile file(_record);
    QList<QStringList> found;
    // No record yet means no program has written, which is an empty list and not an error.
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QStringList current;
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    // A program may be writing its block right now: what follows the last
    // line break is no line yet, and a block ends only at its empty line.
    lines.removeLast();
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            current << line;
        } else if (!current.isEmpty()) {
            // Only a block closed by its empty line is handed out; lines still in "current" at the
            // end belong to a program that has not finished writing.
            found << current;
            current.clear();
        }
    }
    return found;
}

// Waits for at least this many blocks since the record was last removed, so a caller's counts go
// up within a test. Tests that must rule out extra starts compare the whole list afterwards.
bool tst_ReportBrowser::waitForInvocations(int count) const
{
    // The programs create the record and append to it: the changes of its
    // folder and of the record itself wake the wait.
    QFileSystemWatcher watcher({_folder.path()});
    const auto watchRecord = [this, &watcher] {
        // A watcher cannot take a file that does not exist, so the record is added once the
        // folder's change shows that it has been created.
        if (!watcher.files().contains(_record) && QFileInfo::exists(_record))
            watcher.addPath(_record);
    };
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher, watchRecord);
    // The record may be there already from an earlier start in the same test, in which case the
    // folder need not change again.
    watchRecord();
    // Nothing has to be connected to the record's own change signal: its arrival wakes the event
    // loop, and waitUntil() looks again before the loop next goes to sleep.
    return waitUntil([this, count] { return invocations().size() >= count; });
}

bool tst_ReportBrowser::waitForSignal(QSignalSpy& spy)
{
    // QSignalSpy::wait() notices only signals that come while it runs. Without the first check, a
    // signal already recorded would cost the whole timeout and be reported as missing.
    return !spy.isEmpty() || spy.wait(PageTimeoutMs);
}

// The web engine does its work in this thread's event loop, a step at a time:
// the wait runs that loop and looks again each time it has handled what came,
// never sleeping between looks (QTest::qWaitFor's pauses held every page's
// load up for seconds).
bool tst_ReportBrowser::waitUntil(const std::function<bool()>& condition)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // aboutToBlock comes when the dispatcher has nothing left to handle and is about to sleep, so
    // the condition is looked at after each burst of work. It is called many times and should be
    // quick and change nothing. With the loop as context, the connection ends when this function
    // returns.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
            [&loop, &condition] {
                if (condition())
                    loop.quit();
            });
    limit.start(PageTimeoutMs);
    loop.exec();
    // The loop ends in the same way for success and for timeout; this last look tells them apart.
    return condition();
}

void tst_ReportBrowser::windowOffersItsTools()
{
    QCOMPARE(_window->windowTitle(), QStringLiteral("Dolvan Reports"));
    QCOMPARE(_window->frameStyle(), int(QFrame::Box | QFrame::Raised));
    QCOMPARE(_window->toolBar()->windowTitle(), QStringLiteral("Navegación"));
    QStringList texts;
    for (const QAction* action : _window->toolActions())
        texts << action->text();
    // The order is part of what is checked: other tests reach "Agrandar" as the action at position
    // 1.
    QCOMPARE(texts, (QStringList{"Achicar", "Agrandar", "Historia...", "Imprimir",
                                 "Abrir con Excel", "Abrir con LibreOffice calc",
                                 "Abrir con Firefox", "Abrir con Chrome"}));
    for (const QAction* action : _window->toolActions())
        QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
    QCOMPARE(_window->toolActions().at(1)->shortcuts(),
             QKeySequence::keyBindings(QKeySequence::ZoomIn));

    const QList<QAction*> menu = _window->view()->actions();
    // Four page actions, from Back to Stop, followed by the eight tools: 4 + 8 = 12. With the
    // ActionsContextMenu policy Qt builds the context menu from the widget's own actions, so this
    // list is the menu.
    QCOMPARE(menu.size(), 12);
    QCOMPARE(menu.at(0), _window->view()->pageAction(QWebEnginePage::Back));
    QCOMPARE(menu.at(3), _window->view()->pageAction(QWebEnginePage::Stop));
    QCOMPARE(menu.mid(4), _window->toolActions());
    QCOMPARE(_window->view()->contextMenuPolicy(), Qt::ActionsContextMenu);

    QSpinBox* zoom = _window->zoomBox();
    QCOMPARE(zoom->value(), 100);
    QCOMPARE(zoom->minimum(), 25);
    QCOMPARE(zoom->maximum(), 250);
    QCOMPARE(zoom->singleStep(), 5);
    QCOMPARE(zoom->suffix(), QStringLiteral("%"));
    QCOMPARE(zoom->focusPolicy(), Qt::NoFocus);
    QCOMPARE(_window->progressLabel()->text(), QStringLiteral("Progreso"));
    QCOMPARE(_window->printer()->resolution(), 300);
}

void tst_ReportBrowser::addressIsCompleted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    // The colon before the port must not be taken for the end of a scheme.
    QTest::newRow("no scheme") << "127.0.0.1:8080/Demo/a?x=1" << "http://127.0.0.1:8080/Demo/a?x=1";
    QTest::newRow("http") << "http://reportes/Demo" << "http://reportes/Demo";
    QTest::newRow("https") << "https://reportes/Demo" << "https://reportes/Demo";
    QTest::newRow("file") << "file:///tmp/reporte.html" << "file:///tmp/reporte.html";
}

void tst_ReportBrowser::addressIsCompleted()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QCOMPARE(NKBrowserWindow::completedAddress(text).toString(), address);
}

void tst_ReportBrowser::loadShowsThePage()
{
    const QString address = _pages.address(QStringLiteral("/a"));
    QVERIFY(loadPage(address));
    QCOMPARE(_window->view()->url().toString(), QStringLiteral("http://") + address);
    QCOMPARE(_window->view()->title(), QStringLiteral("Página A"));
    QCOMPARE(_window->progressLabel()->text(), QStringLiteral("Cargada"));
    // The outside browsers get the completed address.
    QCOMPARE(_window->currentAddress(), QStringLiteral("http://") + address);
    QVERIFY(_pages.requests().contains(QStringLiteral("/a")));

    // An empty address is ignored and the last one stays.
    _window->load(QString());
    QCOMPARE(_window->currentAddress(), QStringLiteral("http://") + address);
}

void tst_ReportBrowser::outsideBrowsersOpenTheAddressGiven()
{
    const QString address = _pages.address(QStringLiteral("/a?token=5"));
    _window->setUrl(address);
    QCOMPARE(_window->currentAddress(), address);
    _window->firefox();
    QVERIFY(waitForInvocations(1));

    // Following a link inside the view leaves the address the browsers get.
    QVERIFY(loadPage(QStringLiteral("http://") + _pages.address(QStringLiteral("/b"))));
    // loadPage() has just made "/b" the current address, so the one to be handed out is set again.
    // The view then loads "/c" directly, past the window's own load().
    _window->setUrl(address);
    _window->view()->load(QUrl(QStringLiteral("http://") + _pages.address(QStringLiteral("/c"))));
    _window->chrome();
    QVERIFY(waitForInvocations(2));
    QCOMPARE(invocations(), (QList<QStringList>{{"firefox", address}, {"xdg-open", address}}));
}

void tst_ReportBrowser::configuredProgramIsStarted()
{
    // The command is split into program and argument, the address goes last, and the entry
    // "Firefox" takes the place of the usual program for that button.
    _window->setProgramCommands({{QStringLiteral("Firefox"),
                                  _programs + QStringLiteral("/navegador --private-window")}});
    _window->setUrl(QStringLiteral("http://reportes/Demo/x?token=9"));
    _window->firefox();
    QVERIFY(waitForInvocations(1));
    QCOMPARE(invocations().first(),
             (QStringList{"navegador", "--private-window", "http://reportes/Demo/x?token=9"}));
}

void tst_ReportBrowser::missingProgramIsReported()
{
    QSignalSpy logged(_window.get(), &NKBrowserWindow::warning);
    // With PATH on a folder that does not exist, neither a browser nor xdg-open can be found.
    qputenv("PATH", _folder.filePath(QStringLiteral("nowhere")).toLocal8Bit());
    _window->setUrl(QStringLiteral("http://reportes/Demo/x"));
    _window->chrome();
    // Restored before the checks, because a failed QCOMPARE leaves the function at once and the
    // later tests would then find no scripts.
    qputenv("PATH", _programs.toLocal8Bit() + ':' + _path);
    // There is no wait here: the warning has to be out by the time chrome() returns.
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.first().at(0).toString(),
             QStringLiteral("No se pudo abrir el reporte con el programa 'Chrome'"));
}

void tst_ReportBrowser::zoomMovesInSteps()
{
    for (int press = 0; press < 6; ++press)
        _window->toolActions().at(1)->trigger();
    // Six steps of 5 from 100 give 130, and the view's factor is that value over a hundred, 1.3.
    QCOMPARE(_window->zoomBox()->value(), 130);
    QVERIFY(qFuzzyCompare(_window->view()->zoomFactor(), 1.3));
    // At either end a further step changes nothing: 25 does not go down to 20, nor 250 up to 255.
    _window->zoomBox()->setValue(25);
    _window->zoomOut();
    QCOMPARE(_window->zoomBox()->value(), 25);
    _window->zoomBox()->setValue(250);
    _window->zoomIn();
    QCOMPARE(_window->zoomBox()->value(), 250);
}

void tst_ReportBrowser::historyMenuOffersEachPageOnceNewestFirst()
{
    // Nine loads of three pages. A page visited again must show up once, at its latest visit, so
    // the last round C, B, A decides the order.
    for (int visit = 0; visit < 3; ++visit) {
        for (const char* path : {"/a", "/b", "/c"})
            QVERIFY(loadPage(_pages.address(path)));
    }
    QMenu menu;
    _window->fillHistoryMenu(&menu);
    QStringList titles;
    QStringList addresses;
    for (const QAction* action : menu.actions()) {
        titles << action->text();
        addresses << action->data().toUrl().toString();
    }
    QCOMPARE(titles, (QStringList{"Página C", "Página B", "Página A"}));
    QCOMPARE(addresses.first(), QStringLiteral("http://") + _pages.address("/c"));
}

void tst_ReportBrowser::historyMenuOffersTwentyPagesAtMost()
{
    // Of 22 pages the newest 20 are offered, P22 down to P3; P1 and P2 drop out.
    for (int page = 1; page <= 22; ++page)
        QVERIFY(loadPage(_pages.address(QStringLiteral("/p%1").arg(page))));
    QMenu menu;
    _window->fillHistoryMenu(&menu);
    QCOMPARE(menu.actions().size(), 20);
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("Página P22"));
    QCOMPARE(menu.actions().last()->text(), QStringLiteral("Página P3"));
}

void tst_ReportBrowser::printWritesThePageToAPdfAndOpensIt()
{
    // The second round prints over the first one's PDF, to show that the new page replaces the
    // old.
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        // Otherwise the block of the first round would satisfy the wait for this round's program.
        QFile::remove(_record);
        QVERIFY(loadPage(_pages.address(QLatin1Char('/') + name.toLower())));
        _window->print();
        QVERIFY(waitForInvocations(1));
        QCOMPARE(invocations(),
                 (QList<QStringList>{{"xdg-open", NKBrowserWindow::pdfFileName()}}));

        QProcess text;
        // The "-" as output name makes pdftotext write the text to its standard output. The wait
        // also fails when the program cannot be started, hence the message there.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), NKBrowserWindow::pdfFileName(),
                    QStringLiteral("-")});
        QVERIFY2(text.waitForFinished(PageTimeoutMs), "pdftotext (poppler-utils) is needed");
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Ventas del mes ") + name), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("ñandú")));
        if (name == QLatin1String("B"))
            QVERIFY(!printed.contains(QStringLiteral("Ventas del mes A")));
    }
}

void tst_ReportBrowser::failedPrintOpensNoEarlierPdf()
{
    QVERIFY(loadPage(_pages.address(QStringLiteral("/a"))));
    // Something that cannot be replaced stands where the PDF goes.
    QVERIFY(QDir().mkpath(NKBrowserWindow::pdfFileName() + QStringLiteral("/taken")));
    QSignalSpy logged(_window.get(), &NKBrowserWindow::warning);
    _window->print();
    // The refusal comes before print() returns, and no program may have been started with whatever
    // stands under that name.
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().first().toString().startsWith("No se pudo reemplazar el reporte impreso"));
    QVERIFY(invocations().isEmpty());

    // Once the place is free, printing works again.
    QVERIFY(QDir(NKBrowserWindow::pdfFileName()).removeRecursively());
    _window->print();
    QVERIFY(waitForInvocations(1));
    QVERIFY(QFileInfo(NKBrowserWindow::pdfFileName()).isFile());
}

void tst_ReportBrowser::spreadsheetsOpenTheSavedPage()
{
    // A fixed name, so each save goes over the one before.
    const QString file = NKBrowserWindow::htmlFileName();
    QVERIFY(loadPage(_pages.address(QStringLiteral("/a"))));
    _window->excel();
    // Each start is waited for before the next page is loaded, which keeps the blocks in the order
    // of the calls. The count goes up because the record is not removed in between.
    QVERIFY(waitForInvocations(1));
    QVERIFY(loadPage(_pages.address(QStringLiteral("/b"))));
    _window->excel();
    QVERIFY(waitForInvocations(2));
    _window->scalc();
    QVERIFY(waitForInvocations(3));
    // No Excel here: the desktop opens the file; Calc goes by its own name.
    QCOMPARE(invocations(), (QList<QStringList>{{"xdg-open", file}, {"xdg-open", file},
                                               {"scalc", file}}));

    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(saved.readAll());
    QVERIFY(html.contains(QStringLiteral("Ventas del mes B")));
    QVERIFY(html.contains(QStringLiteral("ñandú")));
    // The second save must replace the file's contents entirely, not add to them.
    QVERIFY(!html.contains(QStringLiteral("Ventas del mes A")));
    // init() removed the folder, so anything besides the report, such as a leftover working copy,
    // would come from these saves.
    QCOMPARE(QDir(NKBrowserWindow::reportFolder()).entryList(QDir::Files),
             QStringList{QStringLiteral("Report.html")});
}

void tst_ReportBrowser::disabledActionsLeaveNoMenu()
{
    // These are the page actions as well as the tools, so Back or Stop must be off too while
    // actions are disabled.
    const QList<QAction*> actions = _window->view()->actions();
    _window->enableActions(false);
    for (const QAction* action : actions)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(!_window->toolBar()->isEnabled());
    QCOMPARE(_window->view()->contextMenuPolicy(), Qt::NoContextMenu);
    _window->enableActions(true);
    QVERIFY(_window->toolActions().first()->isEnabled());
    QVERIFY(_window->toolBar()->isEnabled());
    QCOMPARE(_window->view()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void tst_ReportBrowser::pageMessagesKeepTheTokenOutOfTheLog()
{
    QVERIFY(loadPage(_pages.address(QStringLiteral("/a?token=8812734"))));
    // The page's console message arrives some time after the load is reported, so it is waited
    // for.
    QVERIFY(waitUntil(
        [this] { return !_log->messages().filter(QStringLiteral("Report page:")).isEmpty(); }));
    const QString line = _log->messages().filter(QStringLiteral("Report page:")).first();
    // Proves that the page's message, which contains its full address, did reach the log; only
    // then does the missing token below mean anything.
    QVERIFY2(line.contains(QStringLiteral("Abierta")), qPrintable(line));
    const QStringList messages = _log->messages();
    for (const QString& message : messages)
        QVERIFY2(!message.contains(QStringLiteral("8812734")), qPrintable(message));
}

// ---- The host's report and voucher pages ---------------------------------------

void tst_ReportBrowser::startPanel()
{
    {
        // QSettings writes its file at the latest when it is destroyed. The inner block ends it
        // before the panel reads the configuration.
        QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("ServerConnection/Host"),
                      QStringLiteral("127.0.0.1:%1").arg(_pages.port()));
        file.setValue(QStringLiteral("ServerConnection/Company"), QStringLiteral("Demo"));
    }
    _window.reset();
    _panel = std::make_unique<NKClientMainPanel>();
    _panel->loadConfiguration(NKClientMainPanel::configurationFileName());
    _panel->loadReports(QStringLiteral("DolvanReports"), QString(), QString());
    _panel->loadVouchers(QStringLiteral("DolvanVouchers"), QString());
    // As in writeScript(), a failure here does not stop the calling test, which goes on with its
    // next line.
    QVERIFY(_panel->findReport(QStringLiteral("ReportStandinSales")));
    QVERIFY(_panel->findVoucher(QStringLiteral("VoucherStandinNote")));
}

QStringList tst_ReportBrowser::deskLog() const
{
    QStringList texts;
    const QStandardItemModel* log = _panel->desk()->logModel();
    // The first eleven characters of a row come before the message itself and are cut off so that
    // tests can compare the bare text.
    for (int row = 0; row < log->rowCount(); ++row)
        texts << log->item(row)->text().mid(11);
    return texts;
}

void tst_ReportBrowser::reportOpensInTheBrowserWithTheToken()
{
    startPanel();
    NKViewBase* report = _panel->findReport(QStringLiteral("ReportStandinSales"));
    report->setParameters({QStringLiteral("mes=5")});
    QStandardItemModel tree;
    auto* module = new QStandardItem(QStringLiteral("Administración"));
    module->appendRow(
        NKNavigationItems::reportItem(report->title(), QStringLiteral("ReportStandinSales")));
    tree.appendRow(module);
    // The inner index is the module at the top level, the outer one the report under it; a click
    // is expected to carry the latter.
    const QModelIndex index = tree.index(0, 0, tree.index(0, 0));

    auto* browser = dynamic_cast<NKBrowserWindow*>(_panel->reportBrowser());
    QVERIFY(browser);
    // The second click must ask for the page again in the same window. A new spy in each round
    // keeps the first load's signal from answering for the second.
    for (int click = 0; click < 2; ++click) {
        QSignalSpy finished(browser, &NKBrowserWindow::loadFinished);
        _panel->reportClicked(index);
        QVERIFY(waitForSignal(finished));
        QVERIFY(browser->isVisible());
        const QSize available = QGuiApplication::screens().first()->availableSize();
        // A margin of a fifth at the left and top and three fifths of each side: on an available
        // area of 1000 by 800 the window is at 200, 160 and measures 600 by 480.
        QCOMPARE(browser->pos(), QPoint(int(available.width() * 0.2),
                                        int(available.height() * 0.2)));
        QCOMPARE(browser->size(), QSize(int(available.width() * 0.6),
                                        int(available.height() * 0.6)));
    }
    const QString page = QStringLiteral("/Demo/sales/monthly/index.php?mes=5&token=");
    // Both requests must be equal, so neither parameter may pile up from one click to the next.
    QCOMPARE(_pages.requests().filter(QStringLiteral("/Demo/")), (QStringList{page, page}));
    QCOMPARE(browser->currentAddress(),
             QStringLiteral("http://127.0.0.1:%1%2").arg(_pages.port()).arg(page));
    // The token is added to the address only; the report's own parameters stay as they were set.
    QCOMPARE(report->parameters(), QStringList{QStringLiteral("mes=5")});
    QCOMPARE(report->property("preparations").toInt(), 2);
}

void tst_ReportBrowser::reportsThatCannotBeShown()
{
    startPanel();
    QStandardItemModel tree;
    auto* module = new QStandardItem(QStringLiteral("Administración"));
    module->appendRow(NKNavigationItems::reportItem(QStringLiteral("Otro"),
                                                    QStringLiteral("ReportMissing")));
    tree.appendRow(module);
    // Whatever the panel logged while starting must not count below.
    _panel->desk()->clearLog();

    // An invalid index and a module row are no report, so both clicks pass without a word in the
    // log.
    _panel->reportClicked(QModelIndex());
    _panel->reportClicked(tree.index(0, 0));
    QVERIFY(deskLog().isEmpty());
    _panel->reportClicked(tree.index(0, 0, tree.index(0, 0)));
    QCOMPARE(deskLog(),
             QStringList{QStringLiteral("Reporte 'ReportMissing' no se encontró en _reportMap")});
    QCOMPARE(_panel->desk()->logModel()->item(0)->foreground().color(), QColor(104, 72, 101));

    _panel->showVoucher(QStringLiteral("VoucherMissing"));
    // Still the one line from the report: a voucher that is not found adds none.
    QCOMPARE(deskLog().size(), 1);
    QVERIFY(_pages.requests().isEmpty());
}

void tst_ReportBrowser::voucherPageAlsoOpensOutside()
{
    startPanel();
    auto* browser = dynamic_cast<NKBrowserWindow*>(_panel->reportBrowser());
    QVERIFY(browser);
    // Made before the page is shown, since loading may finish while the outside program is being
    // waited for.
    QSignalSpy finished(browser, &NKBrowserWindow::loadFinished);
    _panel->showVoucher(QStringLiteral("VoucherStandinNote"));
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/Demo/vouchers/note/index.php?token=").arg(_pages.port());
    QVERIFY(waitForInvocations(1));
    QCOMPARE(invocations(), (QList<QStringList>{{"firefox", address}}));
    // The page may have finished loading before the outside browser started.
    QVERIFY(waitForSignal(finished));
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->currentAddress(), address);
}

QTEST_MAIN(tst_ReportBrowser)
#include "tst_reportbrowser.moc"
