// The stand-in application server program: creates databases, sets
// passwords and serves clients. See README.md beside this file.
#include "NKDatabaseCreator.h"
#include "NKServerCommandLine.h"
#include "NKStandinServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 1 is the end the signal handler writes to and index 0 the end the event loop watches. Both
// are global because a signal handler receives nothing but the signal's number.
int signalPipe[2] = {-1, -1};

// A handler may only make async-signal-safe calls. write() is one, Qt's functions are not, so the
// handler just passes a byte on; its arrival matters, not its value.
void forwardSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// Ends the event loop cleanly on SIGINT and SIGTERM, so that the database
// is closed.
void quitOnTermination(QCoreApplication* application)
{
    // Without the socket pair no handler is installed, so the signals keep their default action
    // and end the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application);
    // quit() makes exec() return, after which main() unwinds and destroys the server.
    QObject::connect(notifier, &QSocketNotifier::activated, application, &QCoreApplication::quit);
    std::signal(SIGINT, forwardSignal);
    std::signal(SIGTERM, forwardSignal);
}

int fail(const QString& message)
{
    QTextStream(stderr) << "DolvanStandinServer: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DolvanStandinServer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    NKServerCommandLine commandLine;
    QString error;
    if (!commandLine.parse(application.arguments(), &error))
        return fail(error);

    QTextStream out(stdout);
    switch (commandLine.mode()) {
    case NKServerCommandLine::Mode::Create:
        if (!NKDatabaseCreator::create(commandLine.settings(), commandLine.seed(), &error))
            return fail(error);
        out << QCoreApplication::translate("main", "Base de datos creada: %1").arg(commandLine.settings().databasePath)
            << Qt::endl;
        return 0;
    case NKServerCommandLine::Mode::SetPassword:
        if (!NKDatabaseCreator::setPassword(commandLine.settings().databasePath, commandLine.user(),
                                            commandLine.userPassword(), commandLine.settings().hashIterations, &error))
            return fail(error);
        out << QCoreApplication::translate("main", "Contraseña cambiada: %1").arg(commandLine.user()) << Qt::endl;
        return 0;
    case NKServerCommandLine::Mode::Serve:
        break;
    }

    NKStandinServer server(commandLine.settings());
    if (!server.start(&error))
        return fail(error);
    // Create and SetPassword have returned by now without needing an event loop. A signal that
    // arrives while start() is still running therefore has its default effect.
    quitOnTermination(&application);
    // Printed only once start() has succeeded. Qt::endl flushes the line before exec() blocks, so
    // a process reading the output sees it straight away.
    out << QCoreApplication::translate("main", "DolvanStandinServer escucha en %1:%2")
               .arg(commandLine.settings().address.toString())
               .arg(server.port())
        << Qt::endl;
    return application.exec();
}
