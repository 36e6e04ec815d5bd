#ifndef FORMPRODUCTIONORDERDETAIL_H
#define FORMPRODUCTIONORDERDETAIL_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormProductionOrderDetail.h"

class ProjectedCosts;
class TKDouble;

// The products of a production order: each line names a recipe, the
// recipe's product and the quantity to make, with optional batch data,
// above a totals row. Choosing a recipe fills the line's raw materials in
// the recipe-line form, which the line's quantity rescales; every new line
// carries a row key that ties its raw materials to it. A new order also
// takes up the products of its line's pending pre-production notes, whose
// keys it answers ("LoadedNotes") for the order to mark them used. The
// costs the order's projection foresees for its products show in a tab of
// the order's own.
class FormProductionOrderDetail : public NKComponentBase, public Ui::uiFormProductionOrderDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        OrderColumn = 1,
        RecipeColumn = 2,
        ProductColumn = 3,
        QuantityColumn = 4,
        IndirectCostColumn = 5,
        BatchIdColumn = 6,
        ExpiryColumn = 7,
        PriorityColumn = 8,
    };
    // The row key of a new line, on its product cell.
    static constexpr int RowKeyRole = Qt::UserRole + 77;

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

public slots:
    void validateData(const QModelIndex& index);
    void deleteRow() override;
    void prependRow() override;
    void setRecipeFilter(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    // The projected costs of the order's products, refreshed when their tab
    // (the first) shows and emptied when another does.
    void fillConsolidated(int tab);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Rows are those of the object model; the last one is the totals row.
    NKLineGrid grid() const;
    QVariant askOrder(const QString& request) const;
    QVariant askRecipeLines(const QString& request, const QVariant& argument) const;
    QString rowKey(int row) const;
    void connectValidation(bool connected);
    void connectTotals(bool connected);
    void addBatchColumns();
    void refreshTotals();
    // A new line at the top with the next row key; the master hears of it.
    void prependLine();
    // Looks the line's recipe up and hands its raw materials to the
    // recipe-line form.
    void lookUpRecipe(int row);
    void writeProduct(int row, const QString& key, const QString& name);
    void loadNotes();
    void takeNotes(const QStringList& rows);
    QVariant items() const;
    QString totalQuantity() const;
    QVariant rowNumber(const QString& key) const;
    bool refuse(const QString& text);
    void createProjectedCostsTab();
    QVariant projectionConcepts() const;

    qint64 _rowKeys = 0;
    bool _reportChanges = false;
    bool _recipeFound = false;
    QString _recipeProductKey;
    QString _recipeProductName;
    // The keys of the pre-production notes whose products the last load took up.
    QStringList _loadedNotes;
    ProjectedCosts* _projected = nullptr;
};

#endif // FORMPRODUCTIONORDERDETAIL_H
