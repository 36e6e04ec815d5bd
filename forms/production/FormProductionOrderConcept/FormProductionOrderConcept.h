#ifndef FORMPRODUCTIONORDERCONCEPT_H
#define FORMPRODUCTIONORDERCONCEPT_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormProductionOrderConcept.h"

#include <QMap>
#include <QStringList>

class TKDouble;

// The indirect costs of a production order, above a total row: a line per
// production concept, for one product of the order or (empty item) for the
// whole order. In projection mode the user keys the lines and the save
// spreads those of the whole order over the products by quantity; in
// factor mode the save builds the lines again from the production factors
// valid at the order's date. Either way the save tags each line with its
// concept's account, which the order's entry credits, and hands each
// product line its indirect cost.
class FormProductionOrderConcept : public NKComponentBase, public Ui::uiFormProductionOrderConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        OrderColumn = 1,
        ConceptColumn = 2,
        AmountColumn = 3,
        ItemColumn = 4,
        ExpensesConceptColumn = 5,
        FactorColumn = 6,
    };
    // On the concept cell: the account of the concept, set by the save.
    static constexpr int AccountRole = Qt::UserRole + 50;
    static constexpr int AccountNameRole = Qt::UserRole + 51;
    // On the amount cell: the amount the user keyed, which every save
    // spreads or completes again.
    static constexpr int OwnAmountRole = Qt::UserRole + 88;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateForm(QWidget** focusWidget) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup(bool clear) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    NKLineGrid grid() const;
    void connectTotals(bool connected);
    void readDecimals();
    void refreshTotal();
    void tellOrder(const QString& request);
    bool refuse(const QString& text, int row, int column);
    bool checkLines();
    bool askConceptAccounts();
    bool askFactorLines();
    bool spreadOrderLines(const TKDouble& totalQuantity);
    // The line of that concept and product; -1 for none.
    int lineOf(const QString& concept, const QString& item) const;
    // Adds an amount to the line of that concept and product, or makes the
    // line; its own amount (the base of a later save) grows by ownShare.
    void addToLine(const QString& concept, const QString& conceptLabel, const QString& amount, const QString& item,
                   const QString& itemName, bool ownShare);
    // The costs the order's projection foresees, each added to its line.
    void addProjectedCosts(const QVariantList& costs);
    int firstLineWithoutItem() const;
    void prependLine(const QString& concept, const QString& conceptLabel, const QString& amount,
                     const QString& item, const QString& itemName);
    void addProjectedConcepts();
    bool handOverCosts();
    void takeConceptAccounts(const QStringList& rows, int status);
    void takeFactorLines(const QStringList& rows, int status);

    int _decimals = 2;
    bool _tracking = true;
    bool _projectionMode = false;
    bool _answerFailed = false;
    QStringList _seenPairs;
    // Concept -> [account key, account name].
    QMap<QString, QStringList> _conceptAccounts;
    // Product item -> its quantity in the order.
    QVariantMap _itemQuantities;
};

#endif // FORMPRODUCTIONORDERCONCEPT_H
