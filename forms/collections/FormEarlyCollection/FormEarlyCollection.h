#ifndef FORMEARLYCOLLECTION_H
#define FORMEARLYCOLLECTION_H

#include "EarlyCollectionRecords.h"
#include "EarlyCollectionAnnulment.h"
#include "NKComponentBase.h"
#include "NKDocumentRates.h"
#include "NKPayee.h"
#include "ui_uiFormEarlyCollection.h"

#include <QDate>

// An early collection ("Anticipos de Clientes y Préstamos"): money a client
// pays in ahead of any debt, or a loan received from an employee. It comes
// in through petty cash ("1"), a check ("2"), a bank movement ("3") into one
// of the company's bank accounts or a card ("4"); since it is owed back, it
// leaves a payable in favour of the client or the employee. Its two
// exchange-rate pages only show the rates of its date. An advance that
// reaches the treasury's banking threshold offers the banking mark and the
// contract it is banked under.
//
// Before saving, the advance is checked against the fiscal months, its
// beneficiary (a client or an employee, not both), its total and, received
// into a bank account, the account's currency. Its save carries, in one
// request, the payable that owes it back, the record of its way (shown to
// the user first), its entry and any bank tax (EarlyCollectionRecords). A
// stored advance is read-only; it is annulled with the records it generated
// (EarlyCollectionAnnulment).
class FormEarlyCollection : public NKComponentBase, public Ui::uiFormEarlyCollection
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormEarlyCollection();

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
    // An advance is annulled with its own payable, entry and means record.
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void enablePost(bool annul) override;

public slots:
    void verifyPersonOrCompany();
    void getExchangeRate(QDate date);
    void dataChanged();
    void exchangeRateChanged();
    void changeBalance();
    void verifyClientOrEmployee();
    void foreignComponentsDataArrived(const QString& compName);
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void bankChanged();
    void setCurrency();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    // The save carries the records the advance generates, linked to it.
    void acceptFormPostCommit() override;

private:
    QString route() const;
    NKPayee beneficiary() const { return NKPayee(*xftClient, *xftEmployee); }
    void connectDate(bool connected);
    // The bank widgets the way asks for while adding: the bank and its
    // account for a bank movement, the bank and the typed account number
    // for a check.
    void showBankFields();
    void setReceiptFieldsEnabled(bool enabled);
    EarlyCollectionRecords::Advance advanceRecord() const;
    // Points the means button at the way's record and sets which of the
    // advance's links the framework writes after the save's records.
    void setGeneratedLinks(bool generated);

    NKDocumentRates _rates;
    EarlyCollectionRecords _records{*this, _rates};
    EarlyCollectionAnnulment _annulment{*this};
    bool _automaticBrowse = false;
    bool _bankMovementInitPending = true;
    bool _generateAccount = true;
    bool _dataChanged = false;
    bool _exchangeRateChanged = false;
    bool _foreignDataArrived = false;
};

#endif // FORMEARLYCOLLECTION_H
