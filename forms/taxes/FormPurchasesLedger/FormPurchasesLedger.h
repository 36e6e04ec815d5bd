#ifndef FORMPURCHASESLEDGER_H
#define FORMPURCHASESLEDGER_H

#include "NKLedgerForm.h"
#include "ui_uiFormPurchasesLedger.h"

class TKDouble;

// The purchases tax ledger: one record per purchase invoice received. The
// form that books the purchase (an accounting entry, a payable, an expense
// sheet) opens the record here pre-filled, the user completes the invoice
// data (typed or read from the invoice's QR text) and the record is saved
// with that form's save. The net taxable amount and the tax credit follow
// the country of the region configuration and the configured VAT rates; a
// new invoice whose number and authorization an enabled one already has is
// refused.
class FormPurchasesLedger : public NKLedgerForm, public Ui::uiFormPurchasesLedger
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormPurchasesLedger();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void changeCCToUpper();
    void calculateNet() override;
    void getSupplierInfo();
    void cancelClicked();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void fillWithQR();

protected:
    void createUIPost() override;
    bool closeCondition() override;

private:
    QString country();
    void applyCountryLayout(const QString& country);
    void computeInverse();
    // The checks on closing with verify on close; false keeps the window open.
    bool mayClose();
    QString amountText(const TKDouble& value) const;

    bool _inverseMode = false;
    bool _verifyOnClose = false;
    bool _payableMode = false;
    QString _payableDate;
    QString _dateLowerLimit;
    QString _controlPeriod;
    QStringList _repeatList;
};

#endif // FORMPURCHASESLEDGER_H
