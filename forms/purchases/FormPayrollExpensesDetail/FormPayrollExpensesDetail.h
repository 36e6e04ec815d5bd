#ifndef FORMPAYROLLEXPENSESDETAIL_H
#define FORMPAYROLLEXPENSESDETAIL_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormPayrollExpensesDetail.h"

// The expense lines of a purchase expense sheet above a totals row: a
// purchase concept, a document type (1 invoice, 2 invoice registered later,
// 3 with retentions), the amount and the net amount that follows from it.
// Every change of an amount recomputes the nets and tells the sheet its new
// total; the lines of type 3 own the retentions of FormPurchaseRetentionDetail,
// which name their line by its local id until it is saved.
class FormPayrollExpensesDetail : public NKComponentBase, public Ui::uiFormPayrollExpensesDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        SheetColumn = 1,
        ConceptColumn = 2,
        DocumentTypeColumn = 3,
        AmountColumn = 4,
        DeductionColumn = 5,
        NetColumn = 6,
        InvoiceColumn = 7,
        LedgerNetColumn = 8,
    };
    // The tag of a line, which makes its local id while it is new.
    enum Role { LineTagRole = 355 };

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
    void appendRow() override;
    void deleteRow() override;
    void loadRetentions(const QModelIndex& index);
    void validateData(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

private:
    NKLineGrid grid() const;
    void followChanges(bool following);
    void appendTotalRow();
    void setAmountDecimals();
    // Recomputes every line's net amount and the totals; tells the sheet.
    void recalculate();
    QString localId(int row) const;
    QString tag(int row) const;
    void setAmountsEditable(bool editable);
    QVariant askRetentions(const QString& request, const QVariant& argument);
    void showRetentionsOf(const QString& line);
    bool refuse(const QString& text);

    int _decimalDigits = 2;
    int _nextTag = 0;
};

#endif // FORMPAYROLLEXPENSESDETAIL_H
