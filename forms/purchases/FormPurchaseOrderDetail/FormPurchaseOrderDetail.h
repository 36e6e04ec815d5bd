#ifndef FORMPURCHASEORDERDETAIL_H
#define FORMPURCHASEORDERDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormPurchaseOrderDetail.h"

class QStandardItem;
class TKDouble;

// The lines of a purchase order, closed by a totals row: an item, its
// factory code, a quantity, a unit price, a discount given as a percent or
// as an amount (capped at the line's gross amount), the line total and the
// item's purchase storage unit. Every change of a figure recomputes the
// lines and reports the gross total and the sum of the line discounts to
// the order. Saving refuses a detail without lines, and repeated, empty or
// unpriced lines. A line's item comes from its factory code, or its
// factory code from the item chosen; the item's purchase data and, on a
// new order, the supplier's catalogue price follow. Lines also come from a
// text file the order imports, and from the authorized purchase requests
// that wait for an order from the supplier: their lines then carry the
// quantity to buy as their limit, and the keys of the authorization lines
// they came from, which the order's save marks used.
class FormPurchaseOrderDetail : public NKComponentBase, public Ui::uiFormPurchaseOrderDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The grid's columns; 3 and 8 are the form's own, not stored.
    enum Column {
        KeyColumn = 0,
        OrderColumn = 1,
        ItemColumn = 2,
        FactoryCodeColumn = 3,
        NoChargeColumn = 4,
        QuantityColumn = 5,
        PriceColumn = 6,
        PercentColumn = 7,
        DiscountColumn = 8,
        TotalColumn = 9,
        StorageUnitColumn = 10,
        CoefficientColumn = 11,
        WeightColumn = 12,
        VolumeColumn = 13,
        ObservationColumn = 14,
    };
    // The quantity a line may not exceed, on its quantity cell.
    static constexpr int QuantityLimitRole = Qt::UserRole + 45;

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
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void formatItem(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    // The item's purchase data and, on a new order, its catalogue price.
    void loadPriceAndQuantity(int line);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QVariant askOrder(const QString& request, const QVariant& argument = QVariant()) const;
    // Whether the order shown may be changed.
    bool orderEditable() const;
    // Lines are the grid's rows but its last, the totals row.
    int lineCount() const;
    int totalsRow() const;
    // The object-model item of a grid row's cell.
    QStandardItem* cell(int line, int column) const;
    QString cellValue(int line, int column) const;
    TKDouble cellAmount(int line, int column) const;
    void setCell(int line, int column, const TKDouble& amount);
    void setCellText(int line, int column, const QString& text);
    QString amountText(const TKDouble& amount) const;
    void setEditorRanges();
    void connectTotals(bool connected);
    void connectFormatting(bool connected);
    void allowEditing(bool allowed);
    // Recomputes every line and the totals and reports them to the order;
    // changed is the grid cell the user changed (none: a line went).
    void refreshTotals(const QModelIndex& changed);
    // The discount amount typed on a line: the percent follows it, and it
    // is brought down to the line's gross amount.
    void takeTypedDiscount(int line, TKDouble* discount, TKDouble* lineTotal);
    void markQuantity(int line);
    bool refuse(const QString& text, int line, int column);
    // Writes a cell as if the user had chosen it: value, text, valid.
    void writeCell(int line, int column, const QString& value, const QString& text);
    // The item of the factory code typed on the line.
    void takeFactoryCode(int line);
    // loadPriceAndQuantity for the line of that item, once the change
    // being made is over.
    void queuePriceAndQuantity(int line);
    void resetPrice(int line);
    QVariant prependData(const QStringList& fields);
    QVariant loadPurchaseRequests(const QString& supplier);
    void takeRequestKeys(const QStringList& rows, int status);
    void takeRequests(const QStringList& rows, int status);

    int _decimalDigits = 2;
    // The form writes a discount amount or a new line itself.
    bool _recalculating = false;
    bool _totalsConnected = false;
    bool _linesFromRequests = false;
    bool _checkIfEmpty = true;
    QStringList _requestKeys;
};

#endif // FORMPURCHASEORDERDETAIL_H
