#ifndef FORMCHECKDEPOSIT_H
#define FORMCHECKDEPOSIT_H

#include "NKBankBalance.h"
#include "NKComponentBase.h"
#include "ui_uiFormCheckDeposit.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;

// The deposit of received checks into one of the company's bank accounts:
// its date, bank and account (whose currency is the deposit's), the
// exchange-rate record of the day, a description and the deposited checks,
// the lines of FormCheckDepositDetail, whose total, converted into the
// deposit's currency, the lines write here. The deposit is valued twice:
// at its own rate (its rate page, which the user may change) for the checks
// it takes out of the portfolio, and at the official rate (the second page)
// for the money in the bank.
//
// Saving a new deposit stores in one request the deposit, a new rate
// record when the user changed the rate, the accounting entry (the bank
// account's ledger account debited, the checks account credited, the
// difference of the valuations on the exchange-difference account), the
// links to the new rate, the balance increase of the account, the lines and
// the new state of each check (deposited). A stored deposit is read-only;
// annulling it takes its total off the balance while the bank still holds
// it, gives its checks back to the portfolio and annuls its entry.
class FormCheckDeposit : public NKComponentBase, public Ui::uiFormCheckDeposit
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions in the deposit's record.
    enum RecordColumn { BankColumn = 2, BankAccountColumn = 3, CurrencyColumn = 4, OriginFormColumn = 7 };

    FormCheckDeposit();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    bool automaticBrowse() const override;
    bool addCondition() override;
    bool editCondition() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    // Prepares the deposit's entry in the entry forms; false, told, when it
    // cannot be made (no checks account, no exchange-difference account when
    // the valuations differ, an amount that cannot be converted).
    bool loadAccountEntry();
    void getExchangeRate(QDate date);
    void bankChanged(int index);
    void accountChanged();
    void verifyTotal();
    void exchangeRateChanged();
    void dataChanged();
    void activateInit() override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // What an annulment reverses, read from the stored deposit.
    struct StoredDeposit {
        QString account;
        QString total;
        QStringList checks;
    };

    void takeAccount();
    void keepChosenAccount();
    void connectDate(bool connected);
    void connectAccounts(bool connected);
    void resetRatePages();
    QVariant convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& target);
    QString accountingCurrency();
    void setTotals(const QVariant& totals);
    // The entry, taken as the last attempt left it or made anew; false
    // when it cannot be made or its form refuses it.
    bool appendEntry(bool regenerate);
    void appendRateLinks();
    bool appendBalanceIncrease();
    bool readStoredDeposit();
    QString selectedAccount() const;

    QPointer<NKComponentBaseEmbedded> _depositRates;
    QPointer<NKComponentBaseEmbedded> _officialRates;
    QString _chosenAccount;
    NKBankBalance _balance;
    StoredDeposit _stored;
    bool _automaticBrowse = false;
    bool _dataChanged = false;
    bool _generateEntry = true;
    bool _newRate = false;
    bool _accountPending = false;
};

#endif // FORMCHECKDEPOSIT_H
