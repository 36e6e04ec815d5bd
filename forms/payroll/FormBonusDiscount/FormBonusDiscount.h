#ifndef FORMBONUSDISCOUNT_H
#define FORMBONUSDISCOUNT_H

#include "NKMonthlySheet.h"
#include "ui_uiFormBonusDiscount.h"

// The monthly sheets of the bonuses and discounts of the employees' pay:
// their lines (kept by the sheet's lines form) give an employee an amount
// of a concept, which says whether it is a bonus or a discount and the
// account it goes to. The payroll asks an employee's bonuses and discounts
// of a month, which the form answers from every enabled, authorized sheet
// whose period lies in that month up to the asked day.
class FormBonusDiscount : public NKMonthlySheet, public Ui::uiFormBonusDiscount
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormBonusDiscount();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

    // A line of the answer: amount, account key and account name, as
    // "150.50-510 - Bonos"; a missing value is empty.
    static QString answerLine(const QString& row);

private:
    QStringList employeeLines(const QVariantList& argument, bool discounts);
};

#endif // FORMBONUSDISCOUNT_H
