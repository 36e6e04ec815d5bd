#ifndef FORMPURCHASESLEDGER_H
#define FORMPURCHASESLEDGER_H

#include "NKComponentBase.h"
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
class FormPurchasesLedger : public NKComponentBase, public Ui::uiFormPurchasesLedger
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormPurchasesLedger();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    bool automaticBrowse() const override;
    // A record pre-filled by the form that generates it: a new record, its
    // values, and the amounts computed from them.
    void addSetup(const QVariant& values, const QVariant& fields,
                  const QList<int>& modifiers) override;
    using NKComponentBase::addSetup;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override;

public slots:
    void changeCCToUpper();
    void calculateNet();
    void getSupplierInfo();
    void cancelClicked();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void fillWithQR();

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString country();
    void applyCountryLayout(const QString& country);
    void computeInverse();
    bool invoiceExists();
    // The checks on closing with verify on close; false keeps the window open.
    bool mayClose();
    QString amountText(const TKDouble& value) const;

    bool _automaticBrowse = true;
    bool _duplicateFound = false;
    bool _inverseMode = false;
    bool _verifyOnClose = false;
    bool _payableMode = false;
    int _decimalDigits = 2;
    QString _payableDate;
    QString _dateLowerLimit;
    QString _controlPeriod;
    QStringList _repeatList;
};

#endif // FORMPURCHASESLEDGER_H
