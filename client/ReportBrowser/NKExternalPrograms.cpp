/*
 * Works out which command opens a document or address and starts it detached. setCommands() stores
 * the configured commands already split into program and arguments; commandLine() prefers those
 * and otherwise falls back to the platform's choice. open() runs the result, taking its first
 * element as the program and the rest as arguments.
 */
#include "NKExternalPrograms.h"

#include "NKReportBrowserLog.h"

#include <QProcess>
#include <QStandardPaths>

QString NKExternalPrograms::settingName(Program program)
{
    switch (program) {
    case PdfViewer:
        return QStringLiteral("PdfViewer");
    case Excel:
        return QStringLiteral("Excel");
    case Calc:
        return QStringLiteral("Calc");
    case Firefox:
        return QStringLiteral("Firefox");
    case Chrome:
        return QStringLiteral("Chrome");
    }
    return QString();
}

void NKExternalPrograms::setCommands(const QMap<QString, QString>& commands)
{
    // Each call replaces the whole set: a program missing from the new map returns to its default.
    _commands.clear();
    for (Program program : {PdfViewer, Excel, Calc, Firefox, Chrome}) {
        // Quotes keep a path with spaces together: "/opt/my office/calc" -n gives two parts. A
        // missing or blank entry gives none and is not stored.
        const QStringList command = QProcess::splitCommand(commands.value(settingName(program)));
        if (!command.isEmpty())
            _commands.insert(program, command);
    }
}

QStringList NKExternalPrograms::installedNames(Program program)
{
    switch (program) {
    case PdfViewer:
        // No name of its own: the viewer is left to the system's opener in commandLine().
        return {};
    case Excel:
        return {QStringLiteral("excel")};
    case Calc:
        return {QStringLiteral("scalc"), QStringLiteral("localc")};
    case Firefox:
        return {QStringLiteral("firefox")};
    case Chrome:
        return {QStringLiteral("chrome"), QStringLiteral("google-chrome"),
                QStringLiteral("chromium")};
    }
    return {};
}

QStringList NKExternalPrograms::commandLine(Program program, const QString& argument) const
{
    if (_commands.contains(program))
        return QStringList(_commands.value(program)) << argument;
#ifdef Q_OS_WIN
    if (program == PdfViewer)
        return {QStringLiteral("cmd"), QStringLiteral("/C"), QStringLiteral("start"), QString(),
                argument};
    // The first name is taken without looking for it, so a missing program shows only when open()
    // fails to start it.
    return {installedNames(program).value(0), argument};
#else
    const QStringList names = installedNames(program);
    // The first name found wins, so the order of installedNames() is the order of preference.
    for (const QString& name : names) {
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return {name, argument};
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return {QStringLiteral("xdg-open"), argument};
    return {};
#endif
}

bool NKExternalPrograms::open(Program program, const QString& argument) const
{
    QStringList command = commandLine(program, argument);
    if (command.isEmpty()) {
        qCWarning(lcReportBrowser) << "No program to open with" << settingName(program);
        return false;
    }
    const QString name = command.takeFirst();
    // The argument may be a report's address, which carries the session's token.
    qCInfo(lcReportBrowser) << "Starting" << name << "for" << settingName(program);
    if (QProcess::startDetached(name, command))
        return true;
    qCWarning(lcReportBrowser) << "Could not start" << name;
    return false;
}
