#ifndef FORMRECEIPTOFGOODSDETAIL_H
#define FORMRECEIPTOFGOODSDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormReceiptOfGoodsDetail.h"

#include <QMap>

class NKLineGrid;
class QStandardItem;
class QStandardItemModel;
class TKDouble;

// The lines of a receipt of goods, closed by a totals row. They come from
// the purchase order the receipt names: each order line in the receipt's
// currency, counted in the item's minimum storage units and priced per
// unit, with its tax for the invoices that bear VAT. The extra costs of the
// order's expense sheets are spread over the lines by weight, volume or
// value, into their cost or (method "6") into their tax, and the gross and
// net totals go to the receipt. Beside the lines, the retentions withheld
// from the supplier: a retention type, its percent of the gross total and
// the amount.
class FormReceiptOfGoodsDetail : public NKComponentBase, public Ui::uiFormReceiptOfGoodsDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The grid's columns; 3 is the form's own, not stored.
    enum Column {
        KeyColumn = 0,
        ReceiptColumn = 1,
        ItemColumn = 2,
        FactoryCodeColumn = 3,
        QuantityColumn = 4,
        UnitCostColumn = 5,
        ExtraCostColumn = 6,
        AmountColumn = 7,
        TaxColumn = 8,
        CostColumn = 9,
        PurchaseUnitColumn = 10,
        MinimumUnitColumn = 11,
        CoefficientColumn = 12,
    };
    // What the cells keep besides their values: on the quantity the
    // quantity ordered (in purchase units) and the coefficient; on the unit
    // cost the net unit price; on the cost the cost before the extra costs;
    // on the coefficient the item's weight and volume per purchase unit.
    enum Role {
        OrderedQuantityRole = Qt::UserRole + 28,
        CoefficientRole = Qt::UserRole + 29,
        CostBeforeExtrasRole = Qt::UserRole + 28,
        WeightRole = Qt::UserRole + 28,
        VolumeRole = Qt::UserRole + 29,
        NetPriceRole = Qt::UserRole + 50,
        RetentionAccountRole = Qt::UserRole + 99,
    };
    enum RetentionColumn { RetentionTypeColumn = 0, RetentionPercentColumn = 1, RetentionAmountColumn = 2 };

    FormReceiptOfGoodsDetail();
    ~FormReceiptOfGoodsDetail() override;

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

    QStandardItemModel* retentions() const { return _retentions; }

public slots:
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                 const QString& position, const QString& key, bool sendToServer = false) override;
    void addRetention();
    void delRetention();
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void appendTotalRow();
    void calculateApportionment(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QVariant askReceipt(const QString& request, const QVariant& argument = QVariant()) const;
    NKLineGrid lines() const;
    QStandardItem* cell(int row, int column) const;
    QString cellValue(int row, int column, int role) const;
    TKDouble cellAmount(int row, int column, int role) const;
    void writeAmount(int row, int column, const TKDouble& amount, int decimals = -1);
    void writeCell(int row, int column, const QString& value, const QString& text);
    QString amountText(const TKDouble& amount) const;
    void followQuantities(bool following);
    void setEditorRanges();
    // The names a query asks of the forms that own the columns.
    QString columnOf(const QString& form, const char* request) const;
    // The amount in the receipt's currency.
    QString converted(const QString& fromCurrency, const QString& amount) const;

    // The order's lines and its expense sheets.
    void fillFromOrder(const QString& order);
    void loadPayrollExpenses(const QString& order);
    void takeOrderLines(const QStringList& rows, int status);
    // Writes one order line on the grid's first row; false when the line
    // cannot be priced per unit (no quantity or coefficient).
    bool takeOrderLine(const QStringList& values, bool functional, const QString& orderCurrency,
                       const QString& receiptCurrency);
    void takeExpenseSheets(const QStringList& rows, int status);
    void cleanZeroRows();

    // The spread and the totals.
    void spreadExtraCosts(const QList<int>& shown);
    void reportTotals(const QList<int>& shown);

    // Retentions.
    void recalculateRetentions();
    void takeRetentionType(int row, const QString& status, const QString& record, const QString& senderWidget);
    QVariantMap retentionsByAccount();
    QVariantMap retentionsDetail() const;
    void showRetentions(bool shown);
    bool retentionsValid() const;

    bool refuse(const QString& text, int proxyRow = -1);
    void loadItemPurchaseData(int proxyRow);

    int _decimalDigits = 2;
    bool _extraCostsReady = true;
    QString _transitAmount;
    QStringList _payrollExpensesKeys;
    QMap<QString, QString> _extraCosts;
    QStandardItemModel* _retentions = nullptr;
};

#endif // FORMRECEIPTOFGOODSDETAIL_H
