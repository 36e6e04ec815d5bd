#ifndef FORMEXCHANGERATESALESDETAIL_H
#define FORMEXCHANGERATESALESDETAIL_H

#include "NKRateDetailForm.h"
#include "ui_uiFormExchangeRateSalesDetail.h"

// The sales rates of an exchange-rate record (second detail of
// FormExchangeRate), kept apart from its other rates; a new record starts
// with every sales rate at "1.00".
class FormExchangeRateSalesDetail : public NKRateDetailForm, public Ui::uiFormExchangeRateSalesDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormExchangeRateSalesDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
};

#endif // FORMEXCHANGERATESALESDETAIL_H
