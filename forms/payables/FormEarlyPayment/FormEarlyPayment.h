#ifndef FORMEARLYPAYMENT_H
#define FORMEARLYPAYMENT_H

#include "NKBankBalance.h"
#include "NKComponentBase.h"
#include "NKDocumentRates.h"
#include "NKPayee.h"
#include "NKPaymentRecords.h"
#include "ui_uiFormEarlyPayment.h"

#include <QDate>

// An early payment ("Anticipo a Rendir"): money advanced to an employee or
// a company, to be accounted for later. It carries its own total in its
// currency, a receivables concept and the receivable the advance leaves
// open, and pays through petty cash ("1"), a check ("2") or a bank movement
// ("3") from one of the company's bank accounts. Its two exchange-rate
// pages only show the rates of its date. An advance that reaches the
// treasury's banking threshold offers the banking mark and the contract it
// is banked under.
//
// Before saving, the advance is checked against the fiscal months, its
// payee (a company or an employee, not both), its total and, paid from a
// bank account, the account's currency and balance. A stored advance is
// read-only.
class FormEarlyPayment : public NKComponentBase, public Ui::uiFormEarlyPayment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormEarlyPayment();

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
    void enablePost(bool annul) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void getExchangeRate(QDate date);
    void dataChanged();
    void exchangeRateChanged();
    void changeBalance();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void bankChanged();
    void setCurrency();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;
    // The save carries the records the advance generates: the receivable
    // it leaves open, its means record and its entry, linked to it.
    void acceptFormPostCommit() override;
    // An advance in another currency than the first out of a bank account
    // bears the bank tax, whose records close the save (the save's closing
    // hook).
    Q_INVOKABLE void acceptFormClosingCommit();

private:
    QString route() const;
    NKPayee payee() const { return NKPayee(*xftClient, *xftEmployee); }
    void connectDate(bool connected);
    void showBankFields(bool shown);
    void setPayFieldsEnabled(bool enabled);
    void browseOpen();
    // The account paid from is in the advance's currency and holds its
    // total.
    bool bankAccountCovers(const QString& currencyRefusal);

    bool paidByCard() const;
    QString description();
    NKTreasuryDocument::Receivable receivable();
    NKPaymentRecords::Payment paymentRecord();
    QString paidFrom() const;
    bool appendReceivable(bool regenerate);
    bool appendEntry(bool regenerate);
    NKBankTax::Document bankTaxDocument();
    bool fillEntry();

    NKBankBalance _balance;
    NKDocumentRates _rates;
    NKPaymentRecords _records;
    bool _automaticBrowse = false;
    bool _firstAdd = true;
    bool _generateEntry = true;
    bool _newRate = false;
    // The bank account the last save checked the payment against.
    QString _paidFrom;
    // What the generated records were last made of.
    QString _generatedFrom;
    // The save being written bears the bank tax.
    bool _bankTaxDue = false;
    // The entry form holds another entry than the advance's own (none yet,
    // or the bank tax's): the next attempt makes the advance's anew.
    bool _entryStale = false;
};

#endif // FORMEARLYPAYMENT_H
