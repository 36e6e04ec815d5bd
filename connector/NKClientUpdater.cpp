/*
 * Compares the installed files with the server's and stores what is newer. updateRequest() hashes
 * the local files into m_files, makes a table row for each and emits the request; it comes first
 * because updateObjectStatus() matches answers to those rows by name. A file that passes the
 * checks of storeDownload() gets the mark "Y" on its row and an entry in m_storedDigests.
 * generateDownloadFiles() writes the marked rows to the list file, while beginInstall() relies on
 * the kept digests to install the launcher's own files before it starts the launcher.
 */
#include "NKClientUpdater.h"

#include "NKConnectorLog.h"
#include "NKUpdateFiles.h"
#include "NKVersion.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyle>
#include <QXmlStreamWriter>

namespace {

const QColor itemTextColour(50, 55, 95);
// Shown as the update size until a download is stored, and as the current size of a file that is
// not installed.
const QString sizeUnknown = QStringLiteral("-");

QString imagePath(const char* name)
{
    return QStringLiteral(":/Resources/Images/") + QLatin1String(name) + QStringLiteral(".png");
}

// The icon and tool tip that show the platform the client runs on.
struct PlatformLook
{
    QString icon;
    QString toolTip;
};

// Text that is not a number converts to 0 and takes the default case: the look is then empty and
// the platform cell has neither icon nor tool tip.
PlatformLook platformLook()
{
    const int platform = NKVersion::operatingSystem().toInt();
    switch (platform) {
    case 1: return { imagePath("imgLogoLinux32"), QStringLiteral("Linux 32 bits") };
    case 2: return { imagePath("imgLogoLinux64"), QStringLiteral("Linux 64 bits") };
    case 3: return { imagePath("imgLogoWindows32"), QStringLiteral("Windows 32 bits") };
    case 4: return { imagePath("imgLogoWindows64"), QStringLiteral("Windows 64 bits") };
    default: return {};
    }
}

QStandardItem* newItem(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QStandardItem(text);
    item->setForeground(itemTextColour);
    item->setTextAlignment(alignment);
    return item;
}

QStandardItem* newSizeItem(const QString& text)
{
    return newItem(text, Qt::AlignRight | Qt::AlignVCenter);
}

QStandardItem* newPlatformItem()
{
    const PlatformLook look = platformLook();
    QStandardItem* item = newItem(QString());
    if (!look.icon.isEmpty())
        item->setIcon(QIcon(look.icon));
    item->setToolTip(look.toolTip);
    return item;
}

// Base64 text as the server sends it, without the line breaks or blanks a
// writer may have put in it.
QByteArray compactBase64(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    // storeDownload() decodes with AbortOnBase64DecodingErrors, which would reject the whole file
    // for a single line break. For example, "QUJD", a line break and "REVG" become "QUJDREVG".
    bytes.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray())
        .replace('\t', QByteArray());
    return bytes;
}

} // namespace

NKClientUpdater::NKClientUpdater(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    setWindowTitle(tr("Progreso de Actualizaciones"));
    setWindowIcon(QIcon(imagePath("imgDolvanLogo")));
    moveToCenter();
    createModel();

    connect(pbtCancel, &QPushButton::clicked, this, &QWidget::close);
    // The Escape key rejects the dialog, which hides it without a close event. Closing it here
    // sends one, so closeEvent() ends the application in this case too.
    connect(this, &QDialog::rejected, this, &QWidget::close);
    connect(pbtInstall, &QPushButton::clicked, this, &NKClientUpdater::beginInstall);
}

QString NKClientUpdater::applicationFolder() const
{
    return m_applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_applicationFolder;
}

void NKClientUpdater::setApplicationFolder(const QString& folder)
{
    m_applicationFolder = folder;
}

QString NKClientUpdater::downloadsFolder() const
{
    return applicationFolder() + QLatin1Char('/') + NKUpdateFiles::downloadsFolderName();
}

void NKClientUpdater::createModel()
{
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({ tr("Objeto"), tr("SO"), tr("Tamaño Actual"),
                                         tr("Tamaño Actualización"), tr("Ruta") });
    tvwFiles->setModel(m_model);
    // Set after setModel(), since the view has no columns to size before that. The fifth column,
    // the folder, keeps the view's own width.
    const int widths[] = { 200, 30, 110, 110 };
    for (int column = 0; column < 4; ++column)
        tvwFiles->setColumnWidth(column, widths[column]);
}

void NKClientUpdater::updateRequest(const QString& dirName)
{
    m_files.clear();
    m_requestText.clear();
    recurseDirectory(dirName, dirName);

    pbrProgress->setMaximum(m_files.size());
    m_doneCount = 0;
    m_totalCount = m_files.size();
    // With 12 files found the label starts at "0 / 12"; an answer for a name not in the table
    // later raises the total to 13.
    showCount();
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        appendRow(file.key(), file->sha1, QString::number(file->size), file->folder);

    m_requestText = buildRequestDocument();
    emit updateRequested(m_requestText);
}

// Sends just the name and digest of each file; folder and size stay in the dialog. The files come
// in name order, because m_files is a QMap.
QString NKClientUpdater::buildRequestDocument() const
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RequestUpdate"));
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file) {
        xml.writeStartElement(QStringLiteral("File"));
        xml.writeTextElement(QStringLiteral("Name"), file.key());
        xml.writeTextElement(QStringLiteral("Sha1"), file->sha1.trimmed());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void NKClientUpdater::recurseDirectory(const QString& dirName, const QString& baseDirName)
{
    const QDir dir(dirName);
    const QDir base(baseDirName);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        const QString sha1 = NKUpdateFiles::fileSha1Base64(file.filePath());
        // An empty digest is taken as a file that cannot be read: it is reported and left out of
        // the request, and the walk goes on.
        if (sha1.isEmpty()) {
            setMessage(tr("No se pudo abrir el archivo : %1").arg(file.filePath()));
            continue;
        }
        // With the base C:/App, the file C:/App/plugins/a.dll gets the folder "plugins".
        QString folder = base.relativeFilePath(file.absolutePath());
        if (folder.isEmpty())
            folder = NKUpdateFiles::applicationFolderValue();
        // The key is the bare file name, the same key that findRow() uses for the answers. A file
        // of the same name found later in another folder replaces this entry.
        m_files.insert(file.fileName(), { folder, sha1, file.size() });
    }

    // Symbolic links are left out, so a link to a parent folder does not make the walk recurse
    // without end.
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Unsorted);
    for (const QFileInfo& folder : folders) {
        // Skipped at every depth, so that files waiting for installation are not reported as
        // installed ones.
        if (folder.fileName() != NKUpdateFiles::downloadsFolderName())
            recurseDirectory(folder.filePath(), baseDirName);
    }
}

// The items must follow the order of the Column enum, through which item() reads them back.
// showResult() later adds its lines to the tool tip set here.
void NKClientUpdater::appendRow(const QString& name, const QString& sha1, const QString& currentSize,
                                const QString& folder)
{
    QStandardItem* object = newItem(name);
    object->setIcon(QIcon(imagePath("imgFileNotDownloaded")));
    object->setToolTip(tr("Sha1 : %1").arg(sha1));
    m_model->appendRow({ object, newPlatformItem(), newSizeItem(currentSize), newSizeItem(sizeUnknown),
                         newItem(folder) });
}

// Compares the whole name, case included, and returns the first match, or -1 when the table has
// none.
int NKClientUpdater::findRow(const QString& name) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (item(row, ObjectColumn)->text() == name)
            return row;
    }
    return -1;
}

QStandardItem* NKClientUpdater::item(int row, Column column) const
{
    return m_model->item(row, column);
}

// An answer ends in one of three ways: a failed status marks an error, a listed file with empty
// contents counts as already up to date, and the rest goes to storeDownload(). An unlisted file
// with empty contents also goes there and is refused, because zero bytes are not written.
void NKClientUpdater::updateObjectStatus(bool status, const QString& name, const QString& sha1,
                                         const QString& message, const QString& relativePath,
                                         const QString& contents)
{
    setMessage(message);
    int row = findRow(name);
    // Kept from before the row is added, since the cases below must still tell an installed file
    // from a new one.
    const bool listed = row >= 0;
    if (!listed) {
        ++m_totalCount;
        appendRow(name, sha1, sizeUnknown, relativePath);
        row = m_model->rowCount() - 1;
    }
    item(row, FolderColumn)->setText(relativePath);

    if (!status) {
        // The server could not give this file: nothing of it is stored.
        showResult(row, QString(), imagePath("imgError"), false);
    } else if (listed && contents.isEmpty()) {
        ++m_doneCount;
        showResult(row, QString(), imagePath("imgFileAlreadyInstalled"), false);
    } else if (storeDownload(row, name, sha1, relativePath, contents)) {
        const QString size = QString::number(QFileInfo(downloadsFolder() + QLatin1Char('/') + name).size());
        item(row, UpdateSizeColumn)->setText(size);
        // A new file has no installed size, so both size columns show the size of the download.
        if (!listed)
            item(row, CurrentSizeColumn)->setText(size);
    }
    showCount();
}

// The name, folder, Base64 and digest checks all come before the disk is touched. An answer
// refused by them leaves an earlier download of that name in place, though its row is then marked
// "N".
bool NKClientUpdater::storeDownload(int row, const QString& name, const QString& sha1,
                                    const QString& relativePath, const QString& contents)
{
    if (!NKUpdateFiles::isDownloadName(name) || !NKUpdateFiles::isSafeFolder(relativePath)) {
        qCWarning(lcConnector) << "refused an update file with an unsafe name or folder:" << name
                               << relativePath;
        refuse(row, tr("Nombre o carpeta no permitidos: el archivo no se grabó"));
        return false;
    }
    // Without the abort option Qt skips invalid characters, and damaged text would be reported as
    // a wrong digest instead.
    const auto decoded = QByteArray::fromBase64Encoding(compactBase64(contents),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        refuse(row, tr("El contenido recibido no es Base64 válido: el archivo no se grabó"));
        return false;
    }
    const QByteArray bytes = *decoded;
    const QString digest = sha1.trimmed();
    if (NKUpdateFiles::sha1Base64(bytes) != digest) {
        qCWarning(lcConnector) << "refused an update file whose SHA-1 does not match:" << name;
        refuse(row, tr("La firma SHA-1 no coincide con el contenido recibido: el archivo no se grabó"));
        return false;
    }

    QFile file(downloadsFolder() + QLatin1Char('/') + name);
    // The old file has to go first because ReadWrite does not truncate: 10 new bytes written over
    // 25 old ones would leave 15 old bytes at the end.
    if (file.exists() && !file.remove()) {
        refuse(row, tr("No se pudo borrar archivo : '%1' de la carpeta 'Downloads'").arg(name));
        return false;
    }
    // Empty contents count as a failed write. flush() is part of the test because write() may only
    // fill a buffer, so a full disk can show up as late as here.
    const bool written = !bytes.isEmpty() && file.open(QIODevice::ReadWrite)
        && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        refuse(row, tr("No se pudo grabar archivo : '%1' de la carpeta 'Downloads'").arg(name));
        return false;
    }
    // Every stored file becomes executable, whatever its type; on Unix the mode is 755, so only
    // the owner may write.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::ExeOther);

    // Recorded only once the file is completely written, as installLauncherFile() takes a digest
    // found here as proof of a download made in this session.
    m_storedDigests.insert(name, digest);
    ++m_doneCount;
    showResult(row, tr("Archivo grabado"), imagePath("imgFileAlreadyDownloaded"), true);
    return true;
}

void NKClientUpdater::refuse(int row, const QString& reason)
{
    showResult(row, reason, imagePath("imgError"), false);
}

// The tool tip gathers the results of successive answers, while the icon and the install mark show
// just the latest one.
void NKClientUpdater::showResult(int row, const QString& result, const QString& icon, bool stored)
{
    QStandardItem* object = item(row, ObjectColumn);
    if (!result.isEmpty())
        object->setToolTip(object->toolTip() + QStringLiteral("\n* ") + result);
    object->setIcon(QIcon(icon));
    object->setData(stored ? QStringLiteral("Y") : QStringLiteral("N"), InstallMarkRole);
}

void NKClientUpdater::showCount()
{
    lblFiles->setText(QStringLiteral("%1 / %2").arg(m_doneCount).arg(m_totalCount));
}

// Writes each stored name as a key in two groups, with its folder in the first and its digest in
// the second. Entries already in the file under other names are kept.
bool NKClientUpdater::generateDownloadFiles(const QString& dirName, const QString& fileName)
{
    // Stored files passed the name checks; their folder is checked again here
    // because a later answer for the same name may have changed it.
    QStringList stored;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (item(row, ObjectColumn)->data(InstallMarkRole).toString() == QLatin1String("Y")
            && NKUpdateFiles::isSafeFolder(item(row, FolderColumn)->text()))
            stored << item(row, ObjectColumn)->text();
    }

    const QString path = dirName + QLatin1Char('/') + fileName;
    QSettings list(path, QSettings::IniFormat);
    list.beginGroup(NKUpdateFiles::filesGroup());
    for (const QString& name : qAsConst(stored))
        list.setValue(name, item(findRow(name), FolderColumn)->text());
    list.endGroup();
    list.beginGroup(NKUpdateFiles::digestsGroup());
    for (const QString& name : qAsConst(stored))
        list.setValue(name, m_storedDigests.value(name));
    list.endGroup();
    // Writes the file now; otherwise QSettings would do so later and status() could not yet tell
    // of a failed write.
    list.sync();
    if (list.status() != QSettings::NoError) {
        setMessage(tr("No se pudo escribir la lista de archivos descargados : %1").arg(path));
        return false;
    }
    return true;
}

void NKClientUpdater::beginInstall()
{
    setMessage(tr("Comenzando instalación de nuevas versiones"));
    const QFileInfoList downloads = QDir(downloadsFolder()).entryInfoList(QDir::Files | QDir::NoSymLinks,
                                                                          QDir::Unsorted);
    for (const QFileInfo& download : downloads) {
        // Files of other objects stay in the downloads folder for the launcher, which finds them
        // through the list file.
        if (download.fileName() == NKUpdateFiles::listFileName()
            || NKVersion::file2Object(download.fileName(), 0) != NKUpdateFiles::launcherObjectName())
            continue;
        // The first failure ends the installation with its message on show. The launcher is not
        // started, and launcher files already replaced stay replaced.
        if (!installLauncherFile(download.filePath()))
            return;
    }
    if (executeProcess())
        quitApplication();
}

// True lets beginInstall() go on, also when the file was merely skipped; false stops it, after a
// message has been set.
bool NKClientUpdater::installLauncherFile(const QString& downloadedPath)
{
    const QString name = QFileInfo(downloadedPath).fileName();
    const QString digest = m_storedDigests.value(name);
    if (digest.isEmpty()) {
        // Left by an earlier update: only what this session verified is installed here.
        qCInfo(lcConnector) << "left alone a launcher file not downloaded now:" << downloadedPath;
        return true;
    }
    // Hashed again from disk, because the file may have changed between its download and the click
    // on install.
    if (!NKUpdateFiles::fileMatchesSha1(downloadedPath, digest)) {
        setMessage(tr("La firma SHA-1 no coincide, no se instaló el archivo : %1").arg(downloadedPath));
        return false;
    }
    const QString installed = applicationFolder() + QLatin1Char('/') + name;
    switch (NKUpdateFiles::installFile(downloadedPath, installed)) {
    case NKUpdateFiles::InstallResult::Installed:
        return true;
    case NKUpdateFiles::InstallResult::RemoveFailed:
        setMessage(tr("No se pudo borrar archivo : %1").arg(installed));
        return false;
    case NKUpdateFiles::InstallResult::CopyFailed:
        break;
    }
    setMessage(tr("No se pudo copiar archivo : %1").arg(downloadedPath));
    return false;
}

bool NKClientUpdater::executeProcess()
{
    // Started detached, so that the launcher lives on when this application quits right
    // afterwards. Success means that the process was started, not that it keeps running.
    const QString program = applicationFolder() + QLatin1Char('/') + NKUpdateFiles::launcherObjectName();
    if (QProcess::startDetached(program, {}))
        return true;
    setMessage(tr("No se pudo iniciar el programa : %1").arg(program));
    return false;
}

// Uses the dialog's current size, so the constructor calls it after setupUi(). Without a primary
// screen the dialog stays where it is.
void NKClientUpdater::moveToCenter()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

void NKClientUpdater::setEnableInstall(bool enable)
{
    pbtInstall->setEnabled(enable);
}

void NKClientUpdater::setMessage(const QString& message)
{
    lblMessage->setText(message);
}

void NKClientUpdater::setProgress(int progress)
{
    pbrProgress->setValue(progress);
}

void NKClientUpdater::setProgressMaximum()
{
    // The maximum is the number of local files, which need not equal the number of answers, so the
    // end of the update fills the bar directly.
    pbrProgress->setValue(pbrProgress->maximum());
}

void NKClientUpdater::closeEvent(QCloseEvent* event)
{
    // The base class comes first because it decides whether the event is accepted; if the dialog
    // stays open, the application must not quit.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        quitApplication();
}

void NKClientUpdater::quitApplication()
{
    QCoreApplication::quit();
}
