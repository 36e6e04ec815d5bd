#include "BKRunGuard.h"
#include "NKClientMainPanel.h"
#include "NKClientMemory.h"
#include "NKQtSpanishTexts.h"
#include "NKSharedGraphicsContext.h"
#include "NKTerminationSignal.h"

#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <memory>

// The client: one main window per company and machine, started hidden behind
// the login form.
int main(int argc, char* argv[])
{
    NKClientMemory::returnLargeBlocks();
    NKSharedGraphicsContext::deferUntilNeeded();
    auto application = std::make_unique<QApplication>(argc, argv);
    NKQtSpanishTexts::install(application.get());
    // Decimal texts are written and read with a point.
    std::setlocale(LC_NUMERIC, "C");

    auto mainWindow = std::make_unique<NKClientMainPanel>();
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/SystemPlugins"));
    mainWindow->loadConfiguration(NKClientMainPanel::configurationFileName());

    int exitCode = 0;
    auto guard =
        std::make_unique<BKRunGuard>(NKClientMainPanel::runGuardKey(mainWindow->company()));
    // Asked by the system to end, the client closes as the user closes it.
    NKTerminationSignal termination;
    if (!guard->fTryToRun()) {
        // The user is told why this client does not open before it ends.
        QMessageBox* notice = NKClientMainPanel::anotherClientNotice(mainWindow->company());
        QObject::connect(&termination, &NKTerminationSignal::terminationRequested, notice, &QMessageBox::reject);
        QObject::connect(notice, &QMessageBox::finished, application.get(), &QCoreApplication::quit);
        notice->show();
        application->exec();
    } else {
        QObject::connect(&termination, &NKTerminationSignal::terminationRequested,
                         mainWindow.get(), &NKClientMainPanel::terminate);
        mainWindow->loadAuthenticationPlugin(QStringLiteral("DolvanAuthenticate"), QString());
        if (mainWindow->loginObject()) {
            exitCode = application->exec();
            if (mainWindow->isHidden())
                mainWindow->delteObjs();
        }
    }

    guard.reset();
    mainWindow.reset();
    application.reset();
    return exitCode;
}
