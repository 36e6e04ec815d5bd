#ifndef STANDINSPECIALBONUSDETAIL_H
#define STANDINSPECIALBONUSDETAIL_H

#include "NKComponentBase.h"
#include "NKPayrollPostings.h"
#include "ui_uiStandinSpecialBonusDetail.h"

#include <QMap>

// Stands in for the lines of a special bonus (FormSpecialBonusDetail), in
// the payroll lines' layout: "LoadEmployees" with a branch lists its
// employees by name, each with his basic salary as the bonus (column 31),
// which the user may type over; the labour contributions of the employee's
// fixed discounts (FormDiscountException) are taken from it, the rest is
// his net (column 40). His VAT balance (columns 36 and 38) stays as it is.
// What it posts follows the lines as they stand: "AccountData" debits each
// bonus on the employee's wages account and credits the contributions'
// accounts and the nets on the wages payable's account, "FixedDiscountsData"
// owes each contribution to its company, "TotalWage" is the sum of the nets.
class StandinSpecialBonusDetail : public NKComponentBase, public Ui::uiStandinSpecialBonusDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    bool validateFormRecord(QWidget** focusWidget) override;

private:
    void loadEmployees(const QString& branch);
    // Takes each line's contributions and net again, and what they post.
    void post();
    void writeCell(int row, int column, const QString& value, const QString& display = QString(),
                   bool editable = false);
    static QVariantMap variants(const QMap<QString, QString>& map);

    NKPayrollPostings _postings;
    // The wages account ("code-name") of each employee loaded.
    QMap<QString, QString> _wagesAccounts;
    QString _totalWage;
};

#endif // STANDINSPECIALBONUSDETAIL_H
