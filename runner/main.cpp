// The launcher: runs the first-run wizard when there is no configuration,
// installs pending updates behind its splash window and, two seconds later,
// starts the client (or the helper batch file that finishes an update).

#include "NKClientLocalUpdater.h"
#include "NKClientWizard.h"
#include "NKProductInfo.h"
#include "NKUpdateFiles.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>

namespace {

constexpr int SplashDurationMs = 2000;

void installQtTranslation(QApplication& application, QTranslator& translator)
{
    // For the locale "es_ES" this looks for "qt_es_ES" and then for shorter names such as "qt_es".
    // The application does not take ownership of the translator, so the caller has to keep it
    // alive.
    if (translator.load(QStringLiteral("qt_") + QLocale::system().name(),
                        QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTranslator qtTranslator;
    // Comes before the wizard is built, so that Qt's own button texts are already translated.
    installQtTranslation(application, qtTranslator);

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication::setApplicationName(QStringLiteral("DolvanClient"));
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/SystemPlugins"));
    QCoreApplication::setOrganizationName(NKProductInfo::organizationName());
    QCoreApplication::setOrganizationDomain(NKProductInfo::organizationDomain());
    QApplication::setQuitOnLastWindowClosed(true);
    application.setStyleSheet(QStringLiteral("* { font: 75 8pt \"Lucida\" } "));

    NKClientLocalUpdater splash;
    splash.setWindowFlags(splash.windowFlags() | Qt::FramelessWindowHint);
    NKClientWizard wizard;
    // The wizard runs only when the file is missing. Cancelling it ends the program before the
    // splash window appears.
    if (!QFile::exists(NKClientWizard::configurationFileName()) && wizard.exec() != QDialog::Accepted)
        return 0;

    splash.show();
    // After a failed installation the splash window still shows for its time, but no program is
    // started.
    if (!splash.installPendingUpdate(NKUpdateFiles::downloadsFolderName()))
        splash.setStartChoice(NKClientLocalUpdater::StartNothing);

    // The installation above has already returned, so its duration does not shorten the two
    // seconds.
    QTimer::singleShot(SplashDurationMs, &application, &QCoreApplication::quit);
    // Connected before exec so that every way of leaving the event loop through quit, by the timer
    // or by closing the last window, runs executeProcess.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &splash, &NKClientLocalUpdater::executeProcess);
    return application.exec();
}
