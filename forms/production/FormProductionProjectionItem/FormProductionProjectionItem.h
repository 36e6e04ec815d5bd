#ifndef FORMPRODUCTIONPROJECTIONITEM_H
#define FORMPRODUCTIONPROJECTIONITEM_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormProductionProjectionItem.h"

#include <QMap>

class TKDouble;

// The products a production projection foresees, above a totals row: each
// with the amount to be made and its share of the whole projection, which
// production orders use to spread the projected expenses. The share is
// computed when the projection is saved, from the amounts and the weights
// the projection gives each item family: a line's amount over the amounts
// of its family, times the family's weight. Opening a stored projection
// gives the weights back to the projection, read from the stored shares.
class FormProductionProjectionItem : public NKComponentBase, public Ui::uiFormProductionProjectionItem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        ProjectionColumn = 1,
        ItemColumn = 2,
        AmountColumn = 3,
        PercentColumn = 4,
    };
    // The family of a line's item, on its item cell.
    static constexpr int FamilyRole = Qt::UserRole + 52;
    // Decimals of the shares and of the sums they come from.
    static constexpr int shareDecimals = 10;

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
    void deleteRow() override;
    void prependRow() override;
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    NKLineGrid grid() const;
    void followChanges(bool following);
    void allowEditing(bool allowed);
    void refreshTotal();
    bool refuse(const QString& text, int row);
    // Asks the server the family of every line's item; false, with no query
    // sent, when no line names an item.
    bool askFamilies();
    void takeFamilies(const QStringList& rows);
    // Family -> the sum of the amounts of its lines.
    QMap<QString, TKDouble> familyTotals() const;
    // The weights the stored shares give each family: the share of its
    // first line with an amount, over that line's part of its family.
    QVariantMap storedWeights() const;
    void writeShares();

    // The weights go back to the projection once the families of the lines
    // of the stored projection are known.
    bool _weightsPending = false;
    bool _familiesFound = false;
};

#endif // FORMPRODUCTIONPROJECTIONITEM_H
