#ifndef FORMSALESLEDGER_H
#define FORMSALESLEDGER_H

#include "NKComponentBase.h"
#include "ui_uiFormSalesLedger.h"

// The sales tax ledger: one record per sales invoice issued. The sales
// documents open the record here pre-filled, manage the invoice number
// through it and save it with their own save. The form computes the net
// taxable amount and the tax debit at the configured VAT rate, refuses an
// invoice whose number, authorization and tax number another one has, and
// lets the user declare an issued invoice lost.
class FormSalesLedger : public NKComponentBase, public Ui::uiFormSalesLedger
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalesLedger();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    bool editCondition() override;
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
    void calculateNet();
    void getClientInfo();
    void changeToLost();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Sets the captions by country and answers whether the country is known.
    bool applyCountryCaptions(QString* country);
    bool invoiceExists();

    bool _automaticBrowse = true;
    bool _duplicateFound = false;
    int _decimalDigits = 2;
};

#endif // FORMSALESLEDGER_H
