#ifndef FORMPRODUCTIONORDERDETAILRECIPE_H
#define FORMPRODUCTIONORDERDETAILRECIPE_H

#include "NKComponentBase.h"
#include "ui_uiFormProductionOrderDetailRecipe.h"

#include <QMap>

// The raw materials of every product line of a production order, in one
// grid that shows those of the product line current in the product-line
// form. The product-line form fills, rescales and empties each product
// line's raw materials; each carries its stock in the order's source
// warehouse, marked short when it does not cover the need, and the cost of
// the quantity. Before the order is saved the server's stock is checked
// for every raw material and extra item, summed over the whole order.
class FormProductionOrderDetailRecipe : public NKComponentBase, public Ui::uiFormProductionOrderDetailRecipe
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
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

public slots:
    void validateData(const QModelIndex& index);
    void prependRow() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    bool validateForm(QWidget** focusWidget) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    void readDecimals();
    void showStockColumns(bool shown);
    void showGroup(const QString& key);
    QVariant prependLine(const QVariantList& fields);
    QString groupCost(const QString& productLine) const;
    // The stock the order asks of the source warehouse: the raw materials
    // of all its product lines and its extra items, each item once with
    // its summed quantity; false when the stock does not cover it or the
    // check could not be made.
    bool stockCovers();
    void addToSummary(const QString& item, const QStringList& line);

    int _decimals = 2;
    bool _stockConfirmed = false;
    // Item -> [total quantity, total cost, unit cost, name] of the order.
    QMap<QString, QStringList> _summary;
};

#endif // FORMPRODUCTIONORDERDETAILRECIPE_H
