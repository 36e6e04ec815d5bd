#ifndef FORMPAYMENT_H
#define FORMPAYMENT_H

#include "NKBankBalance.h"
#include "NKComponentBase.h"
#include "NKDocumentRates.h"
#include "NKPayee.h"
#include "NKPaymentRecords.h"
#include "ui_uiFormPayment.h"

#include <QDate>

// A payment: one document that pays the open accounts payable of one payee,
// a company or an employee, and nets that payee's open accounts receivable
// against them, both listed in its lines (FormPaymentDetail). The money
// leaves through the route chosen: petty cash ("1"), a check ("2") or a
// bank movement ("3") from one of the company's bank accounts, or a route
// above 100 that has an account of its own. Two exchange-rate pages convert
// between currencies: the payment's own rate, which the user may change,
// and the official one.
//
// Choosing the payee (or another date) loads his open debts into the lines;
// before saving the payment is checked against the fiscal months, the
// banking its payables ask for, its payee and the bank account paid from
// (its currency and balance). A stored payment is read-only.
class FormPayment : public NKComponentBase, public Ui::uiFormPayment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions in the payment's record.
    enum RecordColumn {
        RouteColumn = 3,
        CurrencyColumn = 6,
        BankMovementColumn = 9,
        CheckColumn = 10,
        PettyCashMovementColumn = 11,
        OriginFormColumn = 12
    };

    FormPayment();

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
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    void enablePost(bool annul) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // What the payables paid less the receivables netted came to at the
    // last check, in the accounting currency.
    QString netAmount() const { return _netAmount; }

public slots:
    void verifyPersonOrCompany();
    void getExchangeRate(QDate date);
    void dataChanged();
    void exchangeRateChanged();
    void recalculateERDif();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void searchRecordXML(const QString& key, bool sendToServer = false, const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;
    void bankChanged();
    void setCurrency();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;
    // The save carries the records the payment generates: its means record
    // and its entry, linked to it.
    void acceptFormPostCommit() override;
    // A payment in another currency than the first out of a bank account
    // bears the bank tax, whose records close the save (the save's closing
    // hook).
    Q_INVOKABLE void acceptFormClosingCommit();

private:
    QString route() const;
    bool paysThroughBank() const;
    void connectDate(bool connected);
    void showBankFields(bool shown);
    void showMeans(const QString& route);
    void enableBanking(bool enabled);
    NKPayee payee() const { return NKPayee(*xftClient, *xftEmployee); }
    void loadDebts(const QStringList& payer);
    void clearDebts();
    QVariant askLines(const QString& request, const QVariant& argument = QVariant());
    QString accountingCurrency();
    // [currency, amount] converted at the rate into the target currency.
    QString convert(NKDocumentRates::Rate rate, const QVariant& argument, const QString& target);
    bool bankAccountCovers();

    // The net amount in the payment's currency.
    QString amountPaid();
    QString description();
    NKPaymentRecords::Payment paymentRecord();
    QString paidFrom() const;
    bool appendEntry(bool regenerate);
    NKBankTax::Document bankTaxDocument();
    bool fillEntry();
    // The net amount as the lines stand now.
    void refreshNetAmount();

    NKDocumentRates _rates;
    NKBankBalance _balance;
    NKPaymentRecords _records;
    QString _netAmount;
    int _decimals = 2;
    bool _automaticBrowse = false;
    bool _firstAdd = true;
    bool _generateEntry = true;
    bool _newRate = false;
    // The bank account the last save checked the payment against.
    QString _paidFrom;
    // The payee whose debts the lines list.
    QStringList _debtsOf;
    // What the generated records were last made of.
    QString _generatedFrom;
    // The save being written bears the bank tax.
    bool _bankTaxDue = false;
    // The entry form holds another entry than the payment's own (none yet,
    // or the bank tax's): the next attempt makes the payment's anew.
    bool _entryStale = false;
};

#endif // FORMPAYMENT_H
