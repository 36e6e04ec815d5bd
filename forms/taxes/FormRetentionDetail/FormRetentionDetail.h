#ifndef FORMRETENTIONDETAIL_H
#define FORMRETENTIONDETAIL_H

#include "NKRetentionLines.h"
#include "ui_uiFormRetentionDetail.h"

// The retentions of a payable document's expense lines; the payable's
// line form may gross an expense up through them ("TotalPercent",
// "Recalculate").
class FormRetentionDetail : public NKRetentionLines, public Ui::uiFormRetentionDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormRetentionDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
};

#endif // FORMRETENTIONDETAIL_H
