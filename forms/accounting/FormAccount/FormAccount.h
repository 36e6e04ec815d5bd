#ifndef FORMACCOUNT_H
#define FORMACCOUNT_H

#include "NKComponentBase.h"
#include "ui_uiFormAccount.h"

#include <QSet>

// The chart of accounts: one record per account, its code shaped by the
// account structure (FormAccountStructure). The user types only proper
// accounts (every level's segment non-zero); as soon as the typed code is
// complete, every missing parent account gets a small sub-form in the side
// panel where the user names it, and the save stores the account with its
// new parents. Other forms ask it "IsProper", "Min" and "Max" for their
// account fields, "FLDKey" and "FLDName" for their queries and
// "BalanceAccounts" for the balance of the balance-sheet accounts, and
// "Missing" for which of a list of codes the chart does not hold.
class FormAccount : public NKComponentBase, public Ui::uiFormAccount
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAccount();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    void addSetupConf() override;
    void editSetupConf() override;
    NKComponentBaseEmbedded* createEmbedded(int row, int column, const QString& title,
                                            NKComponentBase* master, QWidget* parent) override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    bool processCustomRecordFilter(const QString& filter, int row) override;

    // Sub-forms side by side in a row of the side panel, for that many
    // missing accounts.
    static int subFormsPerRow(int missing);

public slots:
    void generateFatherAccounts();

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The structure's total digits, kept as the form's; 0 without a structure.
    quint64 structureDigits();
    QList<int> structureLevels();
    bool isProper(const QString& code);
    QVariantMap balanceAccounts();
    QStringList missingAccounts(const QStringList& codes);
    void setCodeRange();
    void collapseSidePanel();
    // Every page of the side panel goes, with the sub-forms it holds.
    void clearSidePanel();
    void showCurrency(bool shown);
    void setDetailTabShown(bool shown);

    quint64 _totalDigits = 0;
    QSet<QString> _heldAccounts;
};

#endif // FORMACCOUNT_H
