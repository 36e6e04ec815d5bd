#ifndef FORMCHECK_H
#define FORMCHECK_H

#include "NKComponentBase.h"
#include "ui_uiFormCheck.h"

// The register of checks, received from a client or an employee or issued
// by the company: number, date, currency, party, bank, the own bank account
// of an issued check, state and amounts. Checks are not keyed here: the
// documents that collect or pay by check put a new check into this form
// (pre-filled) and take its record into their own save, setting its state,
// own account and description through the form's requests; the check
// deposits list the checks that may be deposited ("DepositableCondition").
// Its own add, copy, delete and annul commands stay off.
class FormCheck : public NKComponentBase, public Ui::uiFormCheck
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions in the check's record.
    enum RecordColumn {
        BankColumn = 2,
        LocalAccountColumn = 3,
        ReceivedColumn = 8,
        CurrencyColumn = 10,
        StatusColumn = 14,
        OriginFormColumn = 15,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    bool automaticBrowse() const override;
    bool addCondition() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup(const QVariant& values, const QVariant& fields, const QList<int>& modifiers) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;

public slots:
    void activateInit() override;
    void verifyTotal();
    void changeAccountType(const QModelIndex& index);
    void bankChanged(int index);
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // The commands a check never offers, in both set-ups.
    void disableRecordCommands();
    void browseAccountsOfBank();
    // Reloads every bank account and waits for them, so that a check
    // shown next finds its own account in the list.
    void reloadBankAccounts();
    void setStatus(const QString& status);
    void setBankDetail(const QString& account);
    QString storedBankAccount(const QString& check);

    QString _status;
    QString _localAccount;
    QString _bankAccount;
    bool _automaticBrowse = false;
    bool _statusListPending = false;
};

#endif // FORMCHECK_H
