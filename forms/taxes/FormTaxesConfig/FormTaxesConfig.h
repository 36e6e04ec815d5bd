#ifndef FORMTAXESCONFIG_H
#define FORMTAXESCONFIG_H

#include "NKComponentBase.h"
#include "ui_uiFormTaxesConfig.h"

// The company's tax settings in one configuration record: the accounts of
// the transaction tax, of VAT, of pending VAT and of the fiscal debit, the
// tax percents, the ICE per litre, the invoice sheet type, the concepts of
// returns and two printing switches. Other forms read them by key; every
// answer comes from the stored record (the first of the browse set, read by
// column position), never from the edit widgets, and a company that has not
// saved its configuration yet gets empty answers.
class FormTaxesConfig : public NKComponentBase, public Ui::uiFormTaxesConfig
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormTaxesConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void editSetupConf() override;
    bool currentCondition() override;

public slots:
    // A percent above 100 marks its field invalid.
    void validatePercents();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;

private:
    QString value(int column) const;
    QString text(int column) const;
    bool hasAccountsAndTaxPercent() const;
    // The account of a concept, as the concept's form answers it.
    QString conceptAccount(const QString& conceptForm, int conceptColumn);

    // The account fields still wait for the chart's range.
    bool _accountRangePending = false;
};

#endif // FORMTAXESCONFIG_H
