#ifndef FORMEXTRAITEM_H
#define FORMEXTRAITEM_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormExtraItem.h"

#include <QMap>

class TKDouble;

// The extra items a production order consumes beyond its recipes, above a
// totals row. An item is typed, searched or found by its barcode; a new
// order values it from the item's stock in the order's source warehouse
// and marks a quantity the stock does not cover. The order and the stock
// check of its raw materials read the lines ("ItemInfo", "TotalCost").
class FormExtraItem : public NKComponentBase, public Ui::uiFormExtraItem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        OrderColumn = 1,
        ItemColumn = 2,
        BarcodeColumn = 3,
        QuantityColumn = 4,
        UnitCostColumn = 5,
        CostColumn = 6,
        StockColumn = 7,
    };
    // The second and third values the item form gives with a barcode.
    static constexpr int BarcodeExtraRole = Qt::UserRole + 28;
    static constexpr int BarcodeSecondExtraRole = Qt::UserRole + 29;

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
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void formatItemAndLoadBatches(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    // Rows are those of the object model; the last one is the totals row.
    NKLineGrid grid() const;
    QVariant askOrder(const QString& request) const;
    void markQuantity(int row, bool valid);
    QString amountText(const TKDouble& value) const;
    void readDecimals();
    void setEditorRanges();
    void connectFormatting(bool connected);
    void connectTotals(bool connected);
    void setEditable(bool editable);
    void itemFromBarcode(int row);
    void checkQuantity(int row);
    void takeChosenItem(int row, const QString& key);
    void loadStockAndCost(int row);
    void takeStock(int row, const QString& warehouse);
    void clearStock(int row);
    // The totals of the lines; a change of the stock column sums the stock
    // alone.
    void refreshTotals(bool stockOnly);
    TKDouble lineCost(int row, const TKDouble& quantity, const TKDouble& stock) const;
    QVariant itemInfo() const;
    QVariant totalCost() const;
    QVariant itemLines() const;
    void completeFirstLine();

    int _decimals = 2;
    QString _lastBarcode;
    // Item -> the value of its stock in the order's source warehouse.
    QMap<QString, QString> _stockValues;
};

#endif // FORMEXTRAITEM_H
