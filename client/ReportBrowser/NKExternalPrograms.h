#ifndef NKEXTERNALPROGRAMS_H
#define NKEXTERNALPROGRAMS_H

#include "NKReportBrowserExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The one place where the client starts programs of the system: the viewer
// of a printed report, the spreadsheets that open a saved report and the
// web browsers that open a report's address.
//
// A program configured in the group "ExternalPrograms" of the configuration
// file (a command line; the document or address is added as its last
// argument) always wins. Otherwise, on Windows, a document opens through the
// command interpreter's "start" and the other programs are started by their
// own names; elsewhere a program of one of the usual names is started when
// it is installed, and the desktop's opener "xdg-open" opens the document or
// address otherwise. Programs are started detached: the client never waits
// for them.
class DOLVAN_REPORTBROWSER_EXPORT NKExternalPrograms
{
public:
    enum Program { PdfViewer, Excel, Calc, Firefox, Chrome };

    // The key of the program in the configuration group.
    static QString settingName(Program program);
    // Configured command lines keyed by setting name; empty ones are ignored.
    void setCommands(const QMap<QString, QString>& commands);

    // The program and its arguments that open() runs for that document or
    // address; empty when none can be found.
    QStringList commandLine(Program program, const QString& argument) const;
    // Starts the program with the document or address; false when it could
    // not be started.
    bool open(Program program, const QString& argument) const;

private:
    // Names the program goes by on this system, most usual first.
    static QStringList installedNames(Program program);

    QMap<Program, QStringList> _commands;
};

#endif // NKEXTERNALPROGRAMS_H
