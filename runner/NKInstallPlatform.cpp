/*
 * Puts downloaded files into the application folder in one of two ways, chosen by the form the
 * object was built with. Installing first creates the target folders, then either copies the files
 * at once or writes a batch file that copies them later. Each step stops at its first failure and
 * writes a text for the user through `error`, which therefore has to point to a string. Nothing is
 * rolled back: files copied before a failure stay in place.
 */
#include "NKInstallPlatform.h"

#include "NKRunnerLog.h"
#include "NKUpdateFiles.h"
#include "NKVersion.h"

#include <QDir>
#include <QFile>

namespace {

const char* const scriptLineEnd = "\r\n";

// A path relative to the application folder as the command interpreter
// writes it, in double quotes. The names have been checked, so they hold no
// quote, percent sign or other character the interpreter would read.
QString quotedWindowsPath(const QString& folder, const QString& name)
{
    // Folder "lib/x" and name "y.dll" become "lib\x\y.dll" in quotes. Folder "." gives ".\y.dll",
    // which still names the application folder as long as the batch file runs there.
    QString path = folder + QLatin1Char('/') + name;
    return QLatin1Char('"') + path.replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('"');
}

QString folderPath(const QString& applicationFolder, const QString& folder)
{
    // cleanPath drops the "." that stands for the application folder itself, so "/app" with "."
    // yields "/app" rather than "/app/.".
    return QDir::cleanPath(applicationFolder + QLatin1Char('/') + folder);
}

} // namespace

NKInstallPlatform::NKInstallPlatform(Form form)
    : m_form(form)
{
}

NKInstallPlatform::Form NKInstallPlatform::currentForm()
{
    const QString platform = NKVersion::operatingSystem();
    // Any other value counts as Posix, where the launcher copies the files itself.
    return platform == QLatin1String("3") || platform == QLatin1String("4") ? Form::Windows : Form::Posix;
}

QString NKInstallPlatform::hostProgramFileName() const
{
    return m_form == Form::Windows ? QStringLiteral("DolvanClientPanel.exe") : QStringLiteral("DolvanClientPanel");
}

QString NKInstallPlatform::helperScriptName()
{
    return QStringLiteral("UpgradeHelper.bat");
}

QString NKInstallPlatform::helperScriptText(const QList<Entry>& entries)
{
    const QString downloads = NKUpdateFiles::downloadsFolderName();
    const QString list = quotedWindowsPath(downloads, NKUpdateFiles::listFileName());
    const QString end = QLatin1String(scriptLineEnd);

    // Two waits of about a second each, while the launcher quits.
    QString text = QStringLiteral("@ping 127.0.0.1 -n 2 -w 1000 > nul ") + end
        + QStringLiteral("@ping 127.0.0.1 -n 2 -w 1000> nul ") + end;
    // A failed copy ends the batch: the list file stays and nothing starts,
    // so the next start of the launcher tries again.
    for (const Entry& entry : entries) {
        // /Y keeps copy from asking before it overwrites a file; the batch file would otherwise
        // wait for an answer.
        text += QStringLiteral("copy /Y ") + quotedWindowsPath(downloads, entry.name) + QLatin1Char(' ')
            + quotedWindowsPath(entry.folder, entry.name) + QStringLiteral(" || exit /b 1") + end;
    }
    // The existence test, not the result of del, decides whether the deletion worked. The launcher
    // is started only once the list file is gone, so it does not find the same list again.
    text += QStringLiteral("del ") + list + end
        + QStringLiteral("if exist ") + list + QStringLiteral(" exit /b 1") + end
        + NKUpdateFiles::launcherObjectName();
    return text;
}

NKInstallPlatform::Outcome NKInstallPlatform::install(const QString& applicationFolder,
                                                      const QList<Entry>& entries, QString* error) const
{
    // The folders have to exist before either branch, since neither the copy nor the batch text
    // creates one.
    if (!createFolders(applicationFolder, entries, error))
        return Outcome::Failed;
    return m_form == Form::Windows ? writeHelperScript(applicationFolder, entries, error)
                                   : copyFiles(applicationFolder, entries, error);
}

bool NKInstallPlatform::createFolders(const QString& applicationFolder, const QList<Entry>& entries,
                                      QString* error) const
{
    for (const Entry& entry : entries) {
        // mkpath also succeeds for a folder that already exists, so several entries may share one.
        if (!QDir().mkpath(folderPath(applicationFolder, entry.folder))) {
            *error = tr("No se puede crear directorio : %1").arg(entry.folder);
            return false;
        }
    }
    return true;
}

NKInstallPlatform::Outcome NKInstallPlatform::copyFiles(const QString& applicationFolder,
                                                        const QList<Entry>& entries, QString* error) const
{
    const QString downloads = folderPath(applicationFolder, NKUpdateFiles::downloadsFolderName());
    for (const Entry& entry : entries) {
        const QString source = downloads + QLatin1Char('/') + entry.name;
        const QString target = folderPath(applicationFolder, entry.folder) + QLatin1Char('/') + entry.name;
        int fileError = 0;
        switch (NKUpdateFiles::installFile(source, target, &fileError)) {
        case NKUpdateFiles::InstallResult::Installed:
            qCInfo(lcRunner) << "installed" << target;
            // Goes on with the next entry of the for loop; both failure cases leave the method.
            // Installed is thus returned only after the last entry, or at once for an empty list.
            continue;
        case NKUpdateFiles::InstallResult::RemoveFailed:
            *error = tr("No se puede borrar archivo : %1\r\n").arg(entry.name) + tr("Error : ")
                + QString::number(fileError);
            return Outcome::Failed;
        case NKUpdateFiles::InstallResult::CopyFailed:
            *error = tr("No se puede copiar el archivo : %1").arg(entry.name);
            return Outcome::Failed;
        }
    }
    return Outcome::Installed;
}

NKInstallPlatform::Outcome NKInstallPlatform::writeHelperScript(const QString& applicationFolder,
                                                                const QList<Entry>& entries,
                                                                QString* error) const
{
    // Latin-1 takes one byte per character, and the size of this array is what the write below is
    // compared with.
    const QByteArray text = helperScriptText(entries).toLatin1();
    QFile script(applicationFolder + QLatin1Char('/') + helperScriptName());
    // The chain stops at its first failing step, so an old script that cannot be removed is never
    // opened. The flush belongs to the test because write may only fill the buffer, and a full
    // disk would show up later.
    const bool written = (!script.exists() || script.remove())
        && script.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && script.write(text) == text.size() && script.flush();
    if (!written) {
        *error = tr("No se puede escribir el archivo : %1").arg(script.fileName());
        return Outcome::Failed;
    }
    return Outcome::ScriptWritten;
}
