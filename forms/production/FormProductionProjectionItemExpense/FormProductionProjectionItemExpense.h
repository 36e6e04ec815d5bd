#ifndef FORMPRODUCTIONPROJECTIONITEMEXPENSE_H
#define FORMPRODUCTIONPROJECTIONITEMEXPENSE_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormProductionProjectionItemExpense.h"

// The indirect expenses a production projection foresees for its period,
// above a totals row: per production concept, the expenses concept it is
// booked under and the amount. Production orders that absorb the
// projection spread these amounts over their products by the items'
// shares. A production concept appears once; expenses concepts may repeat.
class FormProductionProjectionItemExpense : public NKComponentBase, public Ui::uiFormProductionProjectionItemExpense
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        ProjectionColumn = 1,
        ProductionConceptColumn = 2,
        ExpensesConceptColumn = 3,
        AmountColumn = 4,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup(bool clear) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    NKLineGrid grid() const;
    void followChanges(bool following);
    void allowEditing(bool allowed);
    void readDecimals();
    void refreshTotal();
    bool refuse(const QString& text, int row, int column);

    int _decimalDigits = 2;
};

#endif // FORMPRODUCTIONPROJECTIONITEMEXPENSE_H
