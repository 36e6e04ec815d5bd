#ifndef NKCLIENTUPDATER_H
#define NKCLIENTUPDATER_H

#include "DolvanConnectorGlobal.h"
#include "ui_uiClientUpdater.h"

#include <QDialog>
#include <QHash>
#include <QMap>

class QStandardItem;
class QStandardItemModel;

// The dialog that brings the client's files up to date from the application
// server. It lists every installed file with its SHA-1 digest and emits the
// update request; its owner sends it and hands back each file the server
// answers. Files whose bytes match their digest are stored in the downloads
// folder; the list file then tells the launcher where each one belongs.
// The dialog replaces the launcher's own files and restarts the launcher,
// which installs the rest.
class DOLVAN_CONNECTOR_EXPORT NKClientUpdater : public QDialog, public Ui::uiClientUpdater
{
    Q_OBJECT

public:
    enum Column { ObjectColumn, PlatformColumn, CurrentSizeColumn, UpdateSizeColumn, FolderColumn };
    // Item role of the object column: "Y" stored for installation, "N" not.
    static constexpr int InstallMarkRole = Qt::UserRole + 1;

    explicit NKClientUpdater(QWidget* parent = nullptr);

    QStandardItemModel* fileModel() const { return m_model; }
    // The last RequestUpdate document built.
    QString requestText() const { return m_requestText; }

    // The folder of the running program, unless another one was set.
    QString applicationFolder() const;
    void setApplicationFolder(const QString& folder);
    // The downloads folder of the application folder.
    QString downloadsFolder() const;

public slots:
    // Lists the files under `dirName` and emits the update request.
    void updateRequest(const QString& dirName);
    // Adds every file under `dirName` to the file list, with folders relative
    // to `baseDirName`; downloads folders are left out.
    void recurseDirectory(const QString& dirName, const QString& baseDirName);
    // Takes one file answered by the server.
    void updateObjectStatus(bool status, const QString& name, const QString& sha1,
                            const QString& message, const QString& relativePath,
                            const QString& contents);
    // Writes the list of stored files and their digests into the INI file
    // `dirName`/`fileName`; false when it cannot be written.
    bool generateDownloadFiles(const QString& dirName, const QString& fileName);
    // Replaces the launcher's files with the verified downloads and restarts
    // the launcher, which installs the rest.
    void beginInstall();
    // Starts the launcher; false when it could not be started.
    bool executeProcess();
    void moveToCenter();
    void setEnableInstall(bool enable);
    void setMessage(const QString& message);
    void setProgress(int progress);
    void setProgressMaximum();

signals:
    // The RequestUpdate document, for the owner to send to the server.
    void updateRequested(QString requestXML);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Ends the application when the dialog closes or the launcher has been
    // restarted.
    virtual void quitApplication();

private:
    struct LocalFile
    {
        QString folder;
        QString sha1;
        qint64 size = 0;
    };

    void createModel();
    QString buildRequestDocument() const;
    void appendRow(const QString& name, const QString& sha1, const QString& currentSize,
                   const QString& folder);
    int findRow(const QString& name) const;
    QStandardItem* item(int row, Column column) const;
    bool storeDownload(int row, const QString& name, const QString& sha1,
                       const QString& relativePath, const QString& contents);
    void refuse(int row, const QString& reason);
    void showResult(int row, const QString& result, const QString& icon, bool stored);
    bool installLauncherFile(const QString& downloadedPath);
    void showCount();

    QMap<QString, LocalFile> m_files;
    QStandardItemModel* m_model = nullptr;
    QString m_requestText;
    QString m_applicationFolder;
    // Verified digests of the files stored during this session.
    QHash<QString, QString> m_storedDigests;
    int m_doneCount = 0;
    int m_totalCount = 0;
};

#endif // NKCLIENTUPDATER_H
