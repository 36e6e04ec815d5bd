#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKLogRecorder.h"
#include "NKReportBrowser.h"
#include "NKSharedGraphicsContext.h"

#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The libraries of the web engine and of the report browser mapped into this
// process, each named once.
QStringList loadedBrowserLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    static const QRegularExpression library(
        QStringLiteral("/(libQt5WebEngine\\w*|libDolvanReportBrowser)\\.so"));
    QStringList found;
    QRegularExpressionMatchIterator match =
        library.globalMatch(QString::fromLocal8Bit(maps.readAll()));
    while (match.hasNext()) {
        const QString name = match.next().captured(1);
        if (!found.contains(name))
            found << name;
    }
    found.sort();
    return found;
}

// Whether the condition holds within the page timeout, looked at ten times
// a second while the event loop runs (the web engine works in it).
bool becomesTrue(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(100);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

} // namespace

// The client, as its program starts it on a display, logs in over TCP
// without the web engine and without OpenGL; the first page shown loads the
// report browser's plug-in and the engine, which finds the shared graphics
// context in place and draws the page.
class tst_ReportBrowserLoading : public QObject
{
    Q_OBJECT

public:
    static void initMain() { NKSharedGraphicsContext::deferUntilNeeded(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void webEngineComesWithTheFirstPage();

private:
    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKLogRecorder> _log;
};

void tst_ReportBrowserLoading::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _log = std::make_unique<NKLogRecorder>();
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder({}, &error), qPrintable(error));
    QVERIFY2(_session->startServer(QStringList(), &error), qPrintable(error));
}

void tst_ReportBrowserLoading::cleanupTestCase()
{
    if (_session)
        _session->finish();
    _session.reset();
    _log.reset();
}

void tst_ReportBrowserLoading::webEngineComesWithTheFirstPage()
{
    QVERIFY(_session->startClient(NKClientTestSession::adminPassword()));
    QVERIFY(_session->waitForLogin());
    QCOMPARE(loadedBrowserLibraries(), QStringList());
    QVERIFY(!QOpenGLContext::globalShareContext());

    NKClientMainPanel* panel = _session->panel();
    // Without its plug-in the client says so and goes on.
    const QString page = QStringLiteral("data:text/html,<html><body></body></html>");
    panel->showBrowserWindow(page);
    QVERIFY(!panel->reportBrowser());
    QVERIFY(!panel->desk()->logModel()->findItems(
        QStringLiteral("No se pudo cargar el visor de reportes"), Qt::MatchContains).isEmpty());
    QCOMPARE(loadedBrowserLibraries(), QStringList());

    // The program finds the plug-in in its own folder, a library path.
    QCoreApplication::addLibraryPath(qEnvironmentVariable("DOLVAN_STAGE_DIR"));
    panel->showBrowserWindow(
        QStringLiteral("data:text/html,<html><body style=\"background: rgb(0, 128, 0)\"></body></html>"));
    NKReportBrowser* browser = panel->reportBrowser();
    QVERIFY(browser);
    QVERIFY(browser->browserWindow()->isVisible());
    QCOMPARE(loadedBrowserLibraries(),
             (QStringList{QStringLiteral("libDolvanReportBrowser"),
                          QStringLiteral("libQt5WebEngineCore"),
                          QStringLiteral("libQt5WebEngineWidgets")}));
    // The engine started with the shared context the client made for it.
    QVERIFY(QOpenGLContext::globalShareContext());
    const QStringList complaints =
        _log->messages().filter(QRegularExpression(QStringLiteral(
            "initialized from a plugin|used before QtWebEngine::initialize")));
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
    // The page is drawn in the window on the screen.
    QWidget* window = browser->browserWindow();
    const auto pageColour = [window] {
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 3);
    };
    QVERIFY(becomesTrue([&] { return pageColour() == QColor(0, 128, 0); }));

    // The next page goes to the same window.
    panel->showBrowserWindow(QStringLiteral("about:blank"));
    QCOMPARE(panel->reportBrowser(), browser);
}

QTEST_MAIN(tst_ReportBrowserLoading)
#include "tst_reportbrowserloading.moc"
