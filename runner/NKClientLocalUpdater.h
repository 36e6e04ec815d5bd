#ifndef NKCLIENTLOCALUPDATER_H
#define NKCLIENTLOCALUPDATER_H

#include "NKInstallPlatform.h"
#include "ui_uiClientLocalUpdater.h"

#include <QDialog>

// The launcher's splash window and the installer of the updates that the
// update client left in the downloads folder. Every listed file is checked
// (a plain name, a folder inside the application folder, bytes that match
// their SHA-1 digest) before any of them is installed; the list file is
// removed only once the installation has succeeded. At quit it starts the
// client, or on Windows the helper batch file that finishes the update.
class NKClientLocalUpdater : public QDialog, public Ui::uiClientLocalUpdater
{
    Q_OBJECT

public:
    enum StartChoice {
        StartNothing = 0,
        StartHostProgram = 1,
        StartHelperScript = 2
    };

    explicit NKClientLocalUpdater(QWidget* parent = nullptr);

    // The folder of the running program, unless another one was set.
    QString applicationFolder() const;
    void setApplicationFolder(const QString& folder);

    const NKInstallPlatform& installPlatform() const { return m_platform; }
    void setInstallPlatform(const NKInstallPlatform& platform);

    int startChoice() const { return m_startChoice; }
    void setStartChoice(int choice);

    // Installs what the list file of the subfolder `folderName` names. True
    // when the client may start: nothing was pending, the update is in place
    // (or, on Windows, will be put in place by the helper batch file), or the
    // list was refused and the installed files were left untouched. False
    // when the installation failed; the list file then stays for the next
    // start.
    bool installPendingUpdate(const QString& folderName);

public slots:
    // Starts what the start choice says; false when it could not be started.
    bool executeProcess();

protected:
    // Shows an installer failure: a modal warning over the splash.
    virtual void showWarning(const QString& text);

private:
    bool readCheckedEntries(const QString& downloadsFolder, QList<NKInstallPlatform::Entry>* entries,
                            QString* refusal) const;
    bool removeListFile(const QString& listPath);

    NKInstallPlatform m_platform;
    QString m_applicationFolder;
    int m_startChoice = StartNothing;
};

#endif // NKCLIENTLOCALUPDATER_H
