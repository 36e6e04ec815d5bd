#ifndef FORMPURCHASESCONFIG_H
#define FORMPURCHASESCONFIG_H

#include "NKComponentBase.h"
#include "ui_uiFormPurchasesConfig.h"

// The purchasing settings of the company, one record: the payable and
// expense concepts of ordinary purchases and of imports, the account of the
// goods in transit and that of the purchase discounts. The purchasing
// documents (and the stock movements, for the goods in transit) ask it by
// name; every answer comes from the stored record, read by column position,
// and a company that has not saved its configuration yet gets empty
// answers.
class FormPurchasesConfig : public NKComponentBase, public Ui::uiFormPurchasesConfig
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
    void editSetupConf() override;

protected:
    void createUIPost() override;

private:
    bool hasConfiguration() const;
    QString value(int column) const;
    QString text(int column) const;
    // A column's value and shown text: an account key and its name.
    QStringList valueAndText(int column) const;
    // The account of the concept in that column, as the concept's form
    // answers it: its key and name, or nothing.
    QStringList conceptAccount(const QString& conceptForm, int column);

    // The account fields still wait for the chart's range.
    bool _accountRangePending = false;
};

#endif // FORMPURCHASESCONFIG_H
