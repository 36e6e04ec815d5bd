#ifndef FORMEXCHANGERATEDETAIL_H
#define FORMEXCHANGERATEDETAIL_H

#include "NKRateDetailForm.h"
#include "ui_uiFormExchangeRateDetail.h"

// The rates of an exchange-rate record (detail of FormExchangeRate), shown
// as a currency-by-currency table. It also offers the exchange-rate page
// that documents embed (FormExchangeRateDetailEmbedded), and tells the
// forms that query its lines the names of their columns.
class FormExchangeRateDetail : public NKRateDetailForm, public Ui::uiFormExchangeRateDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormExchangeRateDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    NKComponentBaseEmbedded* createEmbedded(int row, int column, const QString& title,
                                            NKComponentBase* master, QWidget* parent) override;
};

#endif // FORMEXCHANGERATEDETAIL_H
