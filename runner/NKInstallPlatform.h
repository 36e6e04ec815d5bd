#ifndef NKINSTALLPLATFORM_H
#define NKINSTALLPLATFORM_H

#include <QCoreApplication>
#include <QList>
#include <QString>

// What installing downloaded files and starting the client mean on the
// platform the client runs on.
//
// On Windows the installed files are in use while the launcher runs, so the
// launcher writes the helper batch file UpgradeHelper.bat, which waits until
// the launcher has quit, copies the downloads into place, removes the list
// file once every copy succeeded and starts the launcher again. Elsewhere the
// launcher copies the files itself.
//
// Entries reach this class already checked: safe names, safe folders and
// downloads that match their digests.
class NKInstallPlatform
{
    Q_DECLARE_TR_FUNCTIONS(NKInstallPlatform)

public:
    enum class Form { Posix, Windows };

    // One file to install: its name and its folder relative to the
    // application folder ("." for the application folder itself).
    struct Entry
    {
        QString name;
        QString folder;
    };

    enum class Outcome {
        Installed,     // every file is in place
        ScriptWritten, // the helper batch file will put them in place
        Failed         // see the error text; the list file stays
    };

    explicit NKInstallPlatform(Form form = currentForm());

    // The form of the platform the client was built for.
    static Form currentForm();
    Form form() const { return m_form; }

    // File name of the host program in the application folder.
    QString hostProgramFileName() const;
    static QString helperScriptName();

    // The helper batch file for `entries`: every path relative to the
    // application folder, quoted, with CR LF line ends.
    static QString helperScriptText(const QList<Entry>& entries);

    // Installs `entries` from the downloads folder of `applicationFolder`, or
    // writes the helper batch file that will. Creates the folders that the
    // entries need. On Failed, `error` receives the text to show.
    Outcome install(const QString& applicationFolder, const QList<Entry>& entries, QString* error) const;

private:
    bool createFolders(const QString& applicationFolder, const QList<Entry>& entries, QString* error) const;
    Outcome copyFiles(const QString& applicationFolder, const QList<Entry>& entries, QString* error) const;
    Outcome writeHelperScript(const QString& applicationFolder, const QList<Entry>& entries,
                              QString* error) const;

    Form m_form;
};

#endif // NKINSTALLPLATFORM_H
