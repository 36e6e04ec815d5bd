#ifndef FORMSALESLEDGER_H
#define FORMSALESLEDGER_H

#include "NKLedgerForm.h"
#include "ui_uiFormSalesLedger.h"

// The sales tax ledger: one record per sales invoice issued. The sales
// documents open the record here pre-filled, manage the invoice number
// through it and save it with their own save. The form computes the net
// taxable amount and the tax debit at the configured VAT rate, refuses an
// invoice whose number, authorization and tax number another one has, and
// lets the user declare an issued invoice lost.
class FormSalesLedger : public NKLedgerForm, public Ui::uiFormSalesLedger
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalesLedger();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void calculateNet() override;
    void getClientInfo();
    void changeToLost();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;

private:
    // An issued invoice may be declared lost by a user who may edit the ledger.
    bool mayDeclareLost();
    // Sets the captions by country and answers whether the country is known.
    bool applyCountryCaptions(QString* country);
};

#endif // FORMSALESLEDGER_H
