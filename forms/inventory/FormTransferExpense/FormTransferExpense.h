#ifndef FORMTRANSFEREXPENSE_H
#define FORMTRANSFEREXPENSE_H

#include "NKComponentBase.h"
#include "ui_uiFormTransferExpense.h"

#include <QMap>

// The purchase expense sheets whose costs a transfer adds to the goods it
// carries. Each row names a sheet and the amount it brings (what its entry
// posted to the purchases transit account). Before the movement is saved,
// the form spreads the sheets' costs over the movement's lines by the
// apportionment method of each cost's purchase concept, and the save marks
// the sheets used; annulling the movement opens them again.
class FormTransferExpense : public NKComponentBase, public Ui::uiFormTransferExpense
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        SheetColumn = 2,
        AmountColumn = 3,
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
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                 const QString& position, const QString& key,
                                 bool sendToServer = false) override;
    void appendTotalRow();
    void calculateApportionment();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Rows of the grid without the total row, and their cells.
    int expenseRowCount() const;
    QStandardItem* cell(int row, int column) const;
    QString cellValue(int row, int column) const;
    void connectTotals(bool connected);
    void setAmountRange();
    // The sheets named in the grid, each with its used flag: the update of
    // the sheets' table, or empty text when there is nothing to mark.
    QString usedFlagUpdate(const QString& flag);
    void loadExpenseAmounts();
    void addSheetLine(const QString& row, const QString& movementCurrency, const QString& vatPercent);
    // The sheet chosen in a cell: whether it may be used, as the cell shows.
    bool acceptSheet(QStandardItem* sheet, const QString& status, const QStringList& fields,
                     const QString& rowModifiers);
    void markSheet(QStandardItem* sheet, bool valid, const QString& text);
    void loadTransitAmount(const QString& sheetKey);
    void refuseApportionment(const QString& text);

    int _decimalDigits = 2;
    bool _apportionmentValid = true;
    QString _transitAmount = QStringLiteral("0");
    QMap<QString, QString> _expenseAmounts;
};

#endif // FORMTRANSFEREXPENSE_H
