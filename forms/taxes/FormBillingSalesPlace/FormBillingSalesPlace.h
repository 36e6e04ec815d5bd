#ifndef FORMBILLINGSALESPLACE_H
#define FORMBILLINGSALESPLACE_H

#include "NKComponentBase.h"
#include "ui_uiFormBillingSalesPlace.h"

// Assigns invoice authorizations to sales places. Per sales place and kind
// of document (invoices, or credit and debit notes) one assignment is
// active: saving an active one deactivates the others of its place and kind
// and marks its authorization activated, in the same save. The sales
// invoice asks it for the active authorization of a place
// ("AuthorizationControlData"); an annulled assignment gives none.
class FormBillingSalesPlace : public NKComponentBase, public Ui::uiFormBillingSalesPlace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormBillingSalesPlace();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override;

public slots:
    void activateInit() override;
    void searchRecordXML(const QString& key, bool sendToServer = false,
                         const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;

protected:
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The ten values of the active authorization of a place and kind; ten
    // empty texts when there is none or it cannot be read.
    QStringList authorizationData(const QString& salesPlace, const QString& kind);
    // Asks the server for the highest assignment key; false when the
    // answer did not come.
    bool readHighestKey();
    QString deactivationCondition(const QString& kind) const;
    // Fills the reference group from an authorization's record.
    void showAuthorization(const QStringList& values);

    QString _highestKey;
    QStringList _authorizationData;
    bool _refreshAfterSave = false;
};

#endif // FORMBILLINGSALESPLACE_H
