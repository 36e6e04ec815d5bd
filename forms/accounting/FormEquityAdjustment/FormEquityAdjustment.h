#ifndef FORMEQUITYADJUSTMENT_H
#define FORMEQUITYADJUSTMENT_H

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "ui_uiFormEquityAdjustment.h"

#include <QMap>

class NKAdjustmentProcess;

// The equity adjustment: revalues the movements of the period on the equity
// accounts by the change of the inflation currency between the first and
// the last day of the period, and books the adjustment on the application
// and expense accounts assigned to each equity account, in one entry saved
// with the process.
class FormEquityAdjustment : public NKComponentBase, public Ui::uiFormEquityAdjustment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormEquityAdjustment();

    bool addCondition() override;
    bool editCondition() override;
    bool enableDisableValidation(bool enable, bool fromOtherComponent) override;
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void activateInit() override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // An equity account's application and expense accounts, each "key|name".
    struct Destination {
        QString application;
        QString expense;
    };
    bool readAdjustments();
    void readEquityAccounts(const QStringList& rows, int status);
    QList<NKAccountEntryGenerator::Line> lines() const;

    NKAdjustmentProcess* _process = nullptr;
    QMap<QString, Destination> _equityAccounts;
    bool _queryFailed = false;
};

#endif // FORMEQUITYADJUSTMENT_H
