#ifndef FORMPURCHASEREQUEST_H
#define FORMPURCHASEREQUEST_H

#include "NKComponentBase.h"
#include "ui_uiFormPurchaseRequest.h"

class NKExchangeRatePage;

// The material request: an employee asks for items for a warehouse, on a
// date with the exchange rate of that day. Its item lines
// (FormPurchaseRequestDetail) are saved with it. A request authorization
// that takes up its lines marks it used and points at itself; from then on
// the request is neither changed nor annulled, until annulling that
// authorization releases it.
class FormPurchaseRequest : public NKComponentBase, public Ui::uiFormPurchaseRequest
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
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
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;

private:
    bool annulled() const;
    // Whether the month of the request's date still takes records.
    bool monthIsOpen();

    NKExchangeRatePage* _ratePage = nullptr;
};

#endif // FORMPURCHASEREQUEST_H
