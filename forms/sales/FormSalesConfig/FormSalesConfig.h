#ifndef FORMSALESCONFIG_H
#define FORMSALESCONFIG_H

#include "NKComponentBase.h"
#include "ui_uiFormSalesConfig.h"

// The sales module's configuration record: the switches and defaults that
// the sales and order notes and their lines obey (order-number control,
// discounts, locked prices, the check account, the company and receivable
// concept of credit-card payments, the default description...). Other forms
// ask it by key; every answer comes from the stored record (the first of
// the browse set, read by column position), and a company that has not
// saved its configuration yet gets empty answers.
class FormSalesConfig : public NKComponentBase, public Ui::uiFormSalesConfig
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalesConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void editSetupConf() override;

protected:
    void createUIPost() override;

private:
    QString value(int column) const;
    // The account of the credit-card concept, as the concept's form answers
    // it: always two texts, key and label.
    QStringList cardAccount();
    // The caption of the client switch follows the country's tax number.
    void showTaxNumberCaption();

    // The check account still waits for the chart's range.
    bool _accountRangePending = false;
};

#endif // FORMSALESCONFIG_H
