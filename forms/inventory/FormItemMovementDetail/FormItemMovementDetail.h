#ifndef FORMITEMMOVEMENTDETAIL_H
#define FORMITEMMOVEMENTDETAIL_H

#include "NKComponentBase.h"
#include "NKStockPostings.h"
#include "ui_uiFormItemMovementDetail.h"

#include <QList>
#include <QMap>
#include <QPersistentModelIndex>

class TKDouble;

// The item lines of a stock movement, closed by a totals row. Choosing an
// item fills its stock and, for egresses and transfers, its average unit
// cost; saving the movement posts every line to the consolidated stock in
// the same request, with expressions over the stored totals, and annulling
// it takes the postings back the same way.
class FormItemMovementDetail : public NKComponentBase, public Ui::uiFormItemMovementDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        ItemColumn = 2,
        BarcodeColumn = 3,
        QuantityColumn = 4,
        UnitCostColumn = 5,
        ExpenseColumn = 6,
        TotalColumn = 7,
        StockColumn = 8,
    };
    // The line's local number, on its item cell.
    static constexpr int LineNumberRole = Qt::UserRole + 50;
    // The tag of the generating document's line, on the item cell.
    static constexpr int SourceLineRole = Qt::UserRole + 85;
    static constexpr int WeightRole = Qt::UserRole + 28;
    static constexpr int VolumeRole = Qt::UserRole + 29;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void formatItemAndLoadBatches(const QModelIndex& index);
    // A cell of the grid changed: formatted now, or once its line is
    // complete while lines are filled in bulk.
    void cellChanged(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    void loadBatches(const QModelIndex& index);
    void setComponentDataArrivedPost() override;
    void setComponentRowAddedPost() override;
    void setComponentRowEditedPost() override;

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    using Posting = NKStockPostings::Posting;

    QString movementText(const QString& request) const;
    bool acceptsNegative() const;
    bool mayGoBelowStock(const QString& type, const TKDouble& quantity, const TKDouble& stock) const;
    int lineCount() const;
    QString cellValue(int row, int column) const;
    QString cellText(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Shows a line's total at the accounting decimals and gives it as
    // shown: the line posts that amount to the stock, so the totals row
    // (the movement's entry) adds the lines as shown.
    TKDouble showLineTotal(int row, const TKDouble& total);
    void markQuantity(int row, bool valid, bool warning = false);
    void refreshLineStockAndCost(int row);
    // The line of the record the stock form last appended or updated.
    void refreshFromStock(const QString& request);
    void setDelegateRanges();
    // Hides the key columns and gives the others their widths.
    void showColumns();
    void connectTotals(bool connected);
    void connectFormatting(bool connected);
    // Formats the cells written while lines were filled in bulk.
    void formatHeldCells();
    void sendToBatches(const QString& request, const QVariant& argument);
    // The postings of every line of the movement, with what they do to the
    // stock; false, with the reason for the user, when a line's quantity or
    // cost is not a number.
    bool postings(QList<Posting>* result, QString* refusal) const;
    // Canonical text of a decimal typed in a cell; empty when it is none.
    static QString numberText(const QString& text);
    QString refuseSave(const QString& text, int row);
    bool checkLines();
    bool checkQuantities();

    bool _useBatches = false;
    // Lines are being filled in bulk ("HoldTotals"): the totals wait for
    // the fill's end and are then recomputed once, and the cells written
    // wait in _heldCells (source cells) until their line's item is looked
    // up ("SetItemForeignKey") or the fill ends.
    bool _totalsHeld = false;
    QList<QPersistentModelIndex> _heldCells;
    int _decimalDigits = 2;
    int _lineCounter = 0;
    QMap<QString, QString> _itemCosts;
    bool _stockAvailable = true;
    bool _quantitiesAvailable = true;
    QMap<QString, QString> _lineQuantities;
};

#endif // FORMITEMMOVEMENTDETAIL_H
