#ifndef FORMTICKET_H
#define FORMTICKET_H

#include "NKComponentBase.h"
#include "ui_uiFormTicket.h"

// The air tickets a supplier bills: purchase documents that give a tax
// credit like a purchase invoice but carry no authorization or control
// code. The payable that books the purchase opens the ticket here
// pre-filled and saves it with its own save.
class FormTicket : public NKComponentBase, public Ui::uiFormTicket
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormTicket();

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
    void calculateNet();
    void getSupplierInfo();
    void cancelClicked();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTaxNumberCaption();

    bool _automaticBrowse = true;
    bool _verifyOnClose = false;
    int _decimalDigits = 2;
};

#endif // FORMTICKET_H
