#ifndef FORMITEMMOVEMENTCONSOLIDATED_H
#define FORMITEMMOVEMENTCONSOLIDATED_H

#include "NKComponentBase.h"
#include "ui_uiFormItemMovementConsolidated.h"

#include <memory>

class NKRecordLookup;
class QTextStream;

// The consolidated stock: one record per warehouse and item with the
// quantity on hand and the total cost of that quantity, every unit cost
// being the total cost divided by the quantity (a moving weighted average).
// The form loads the whole table and answers the other forms' questions of
// cost and quantity from it; it also exports the stock as text.
class FormItemMovementConsolidated : public NKComponentBase, public Ui::uiFormItemMovementConsolidated
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the consolidated table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        WarehouseColumn = 1,
        ItemColumn = 2,
        QuantityColumn = 3,
        CostColumn = 4,
    };

    FormItemMovementConsolidated();
    ~FormItemMovementConsolidated() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool isWriteRead() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    // With records loaded, "new" opens the first of them.
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    // Every browse of the form brings the whole table.
    QString browseRecordsXML(const QString& tableName = QString(), quint64 packNumber = 0,
                             bool resolveKeys = false, bool sendToServer = false,
                             const QString& whereCondition = QString(),
                             bool forceRetrieveIfDetail = true, bool fillSetModelIfDetail = false,
                             bool forceRetrieveIfNotDetail = false, bool retrieveAll = false,
                             const QString& callerComponent = QString()) override;

protected:
    void createUIPost() override;

protected slots:
    void functionExport() override;

private:
    int rowOf(const QVariantList& warehouseAndItem) const;
    // Total cost over quantity with the form's decimals; "0" for no quantity.
    QString unitCost(const QString& cost, const QString& quantity) const;
    QVariantList currentCostAndQuantity(const QVariantList& argument) const;
    QVariantList totalCostAndQuantity(const QVariantList& argument) const;
    // [unit cost, quantity, warehouse, item] of the record of index.
    QVariantList costAndQuantityOf(const QModelIndex& index) const;
    void writeStock(QTextStream& out) const;
    void warnNotSaved(const QString& fileName);

    int _costDecimals = 2;
    // The rows of the stock by warehouse and item.
    mutable std::unique_ptr<NKRecordLookup> _stockRows;
};

#endif // FORMITEMMOVEMENTCONSOLIDATED_H
