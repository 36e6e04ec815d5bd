#ifndef FORMACCOUNTINGCONFIG_H
#define FORMACCOUNTINGCONFIG_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountingConfig.h"

// The company's accounting settings, one record: the base currency, the
// accounts that the closing, the adjustments and the rounding book to, the
// currency of inflation adjustments and the numbers of decimal places. Almost
// every document form asks it "DecimalDigits" (element 1: the decimals of
// amounts and rates) and "Currency". The answers are read by position from
// the stored record, never from the edit widgets; with no record stored they
// keep their shape: two decimals, empty keys, empty account pairs.
class FormAccountingConfig : public NKComponentBase, public Ui::uiFormAccountingConfig
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAccountingConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool currentCondition() override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void activate() override;

protected:
    void createUIPost() override;

private:
    bool hasStoredRecord() const;
    // The raw value at that position of the stored record; empty without one.
    QString storedValue(int position) const;
    // [key, shown text] of the account at that position.
    QVariantList accountPair(int position) const;
    QVariantList decimalDigits() const;
    bool accountsAreSet() const;
    void lockCurrencyOnceEntriesExist();
    void setAccountRanges();

    bool _rangesPending = true;
};

#endif // FORMACCOUNTINGCONFIG_H
