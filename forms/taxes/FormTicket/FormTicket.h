#ifndef FORMTICKET_H
#define FORMTICKET_H

#include "NKLedgerForm.h"
#include "ui_uiFormTicket.h"

// The air tickets a supplier bills: purchase documents that give a tax
// credit like a purchase invoice but carry no authorization or control
// code. The payable that books the purchase opens the ticket here
// pre-filled and saves it with its own save.
class FormTicket : public NKLedgerForm, public Ui::uiFormTicket
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormTicket();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void calculateNet() override;
    void getSupplierInfo();
    void cancelClicked();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool closeCondition() override;

private:
    void showTaxNumberCaption();

    bool _verifyOnClose = false;
};

#endif // FORMTICKET_H
