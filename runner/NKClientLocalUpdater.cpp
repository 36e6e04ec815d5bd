/*
 * Checks and installs a downloaded update, then starts the program that should follow.
 * installPendingUpdate looks for the list file, has readCheckedEntries verify everything it names,
 * and passes the entries to the install platform. What to start afterwards is kept in
 * m_startChoice, which executeProcess reads, so the installation has to come before the start.
 * Problems are shown through showWarning, which blocks until the user closes it.
 */
#include "NKClientLocalUpdater.h"

#include "NKProductInfo.h"
#include "NKRunnerLog.h"
#include "NKUpdateFiles.h"
#include "NKVersion.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStyle>

NKClientLocalUpdater::NKClientLocalUpdater(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    lblVersion->setText(NKVersion::dolvanClientVersionSimplified());
    lblVersionAlias->setText(NKVersion::dolvanClientAlias());
    label_3->setText(NKProductInfo::tagLine());
    label_5->setText(NKProductInfo::webAddress());
    // Centres the window in the area that task bars leave free. Without a screen it keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

QString NKClientLocalUpdater::applicationFolder() const
{
    return m_applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_applicationFolder;
}

void NKClientLocalUpdater::setApplicationFolder(const QString& folder)
{
    m_applicationFolder = folder;
}

void NKClientLocalUpdater::setInstallPlatform(const NKInstallPlatform& platform)
{
    m_platform = platform;
}

void NKClientLocalUpdater::setStartChoice(int choice)
{
    m_startChoice = choice;
}

bool NKClientLocalUpdater::installPendingUpdate(const QString& folderName)
{
    // Holds for every outcome except a written helper script. It stays set even when the
    // installation fails, so callers must go by the return value.
    m_startChoice = StartHostProgram;
    const QDir application(applicationFolder());
    if (!application.exists(folderName)) {
        lblSystemObject->setText(tr("No existen actualizaciones disponibles."));
        // A missing folder means that nothing is pending. It is created for later downloads, and
        // only a failure to create it counts as an error.
        if (application.mkdir(folderName))
            return true;
        const QString failure = tr("No se puede crear directorio : ") + folderName;
        lblSystemObject->setText(failure);
        showWarning(failure);
        return false;
    }

    const QString downloadsFolder = application.filePath(folderName);
    const QString listPath = downloadsFolder + QLatin1Char('/') + NKUpdateFiles::listFileName();
    // A folder without a list file has nothing to install, whatever else it contains.
    if (!QFile::exists(listPath))
        return true;

    lblSystemObject->setText(tr("Actualizando software cliente"));
    QList<NKInstallPlatform::Entry> entries;
    QString message;
    if (!readCheckedEntries(downloadsFolder, &entries, &message)) {
        // Nothing was touched: the installed client can still start, and the
        // list stays until an update replaces the refused files.
        qCWarning(lcRunner) << "refused the pending update:" << message;
        lblSystemObject->setText(tr("Actualización rechazada"));
        showWarning(message);
        return true;
    }

    switch (m_platform.install(applicationFolder(), entries, &message)) {
    case NKInstallPlatform::Outcome::Failed:
        showWarning(message);
        return false;
    case NKInstallPlatform::Outcome::ScriptWritten:
        // Returns without removing the list, because the files are not in place until the script
        // has run.
        m_startChoice = StartHelperScript;
        return true;
    case NKInstallPlatform::Outcome::Installed:
        break;
    }
    // The list goes last: if it stayed behind, the next start would install the same update again.
    // A failed removal therefore makes the whole call return false, although the files are
    // installed.
    return removeListFile(listPath);
}

// Works in two passes over the list: the first collects each file name with its target folder, the
// second checks them against the digests group. The first failed check ends the work with its
// reason in refusal. By then entries is already filled, so the caller must not use it after false.
bool NKClientLocalUpdater::readCheckedEntries(const QString& downloadsFolder,
                                              QList<NKInstallPlatform::Entry>* entries,
                                              QString* refusal) const
{
    QSettings list(downloadsFolder + QLatin1Char('/') + NKUpdateFiles::listFileName(), QSettings::IniFormat);
    // Catches a list that cannot be opened or is not valid INI, which would otherwise look like a
    // list without entries.
    if (list.status() != QSettings::NoError) {
        *refusal = tr("No se puede leer la lista de actualizaciones descargadas.");
        return false;
    }
    list.beginGroup(NKUpdateFiles::filesGroup());
    // allKeys, not childKeys: a name with a separator must be seen to be refused.
    const QStringList names = list.allKeys();
    for (const QString& name : names)
        entries->append({ name, list.value(name).toString() });
    list.endGroup();

    list.beginGroup(NKUpdateFiles::digestsGroup());
    for (const NKInstallPlatform::Entry& entry : qAsConst(*entries)) {
        // The name is checked first because it becomes part of the path whose bytes are read
        // below.
        if (!NKUpdateFiles::isDownloadName(entry.name)) {
            *refusal = tr("La lista de actualizaciones nombra un archivo no permitido : %1").arg(entry.name);
            return false;
        }
        if (!NKUpdateFiles::isSafeFolder(entry.folder)) {
            *refusal = tr("La lista de actualizaciones nombra una carpeta no permitida : %1").arg(entry.folder);
            return false;
        }
        const QString source = downloadsFolder + QLatin1Char('/') + entry.name;
        // The digest is stored under the same key as the file, but in the digests group.
        if (!NKUpdateFiles::fileMatchesSha1(source, list.value(entry.name).toString())) {
            *refusal = tr("La firma SHA-1 del archivo descargado no coincide : %1").arg(entry.name);
            return false;
        }
    }
    return true;
}

bool NKClientLocalUpdater::removeListFile(const QString& listPath)
{
    if (QFile::remove(listPath))
        return true;
    showWarning(tr("No se puede actualizar el archivo descargado de definiciones del cliente"));
    return false;
}

// StartNothing and unknown choices return false without a log entry; a program that fails to start
// is logged.
bool NKClientLocalUpdater::executeProcess()
{
    QString program;
    switch (m_startChoice) {
    case StartHostProgram:
        program = m_platform.hostProgramFileName();
        break;
    case StartHelperScript:
        program = NKInstallPlatform::helperScriptName();
        break;
    default:
        return false;
    }
    const QString folder = applicationFolder();
    const QString path = folder + QLatin1Char('/') + program;
    // A detached process goes on running after the launcher quits. It gets the application folder
    // as its working directory.
    if (QProcess::startDetached(path, {}, folder))
        return true;
    qCWarning(lcRunner) << "could not start" << path;
    return false;
}

void NKClientLocalUpdater::showWarning(const QString& text)
{
    QMessageBox::warning(this, tr("Error"), text, QMessageBox::Ok);
}
