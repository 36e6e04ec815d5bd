/*
 * Declares the retention lines as a plugin component that adds no state of its own: the base class
 * holds the behaviour, and identity, table, master and widget setup are overridden here.
 */
#ifndef FORMPURCHASERETENTIONDETAIL_H
#define FORMPURCHASERETENTIONDETAIL_H

#include "NKRetentionLines.h"
#include "ui_uiFormPurchaseRetentionDetail.h"

// The retentions of a purchase expense sheet's lines.
class FormPurchaseRetentionDetail : public NKRetentionLines, public Ui::uiFormPurchaseRetentionDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormPurchaseRetentionDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
};

#endif // FORMPURCHASERETENTIONDETAIL_H
