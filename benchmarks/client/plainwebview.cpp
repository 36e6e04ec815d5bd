// A plain web-view program: Qt WebEngine's view showing the page of the
// address it is given, in a window of the size of the client's report
// window, and nothing else. The report page benchmark compares the client
// with it. It says "shown" (or "failed") on its standard output when the page
// has loaded, and ends at the first line or the end of its standard input.
#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        view.resize(screen->availableSize() * 0.6);
    QObject::connect(&view, &QWebEngineView::loadFinished,
                     [](bool ok) { QTextStream(stdout) << (ok ? "shown" : "failed") << Qt::endl; });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return application.exec();
}
