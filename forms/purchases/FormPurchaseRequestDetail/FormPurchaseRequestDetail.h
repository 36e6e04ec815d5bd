#ifndef FORMPURCHASEREQUESTDETAIL_H
#define FORMPURCHASEREQUESTDETAIL_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormPurchaseRequestDetail.h"

// The item lines of a material request above a totals row: an item, what it
// is asked for and how many. The totals row shows the sum of the quantities
// while the user edits them. Saving refuses a request without lines, and
// lines of a repeated or missing item.
class FormPurchaseRequestDetail : public NKComponentBase, public Ui::uiFormPurchaseRequestDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        RequestColumn = 1,
        ItemColumn = 2,
        DescriptionColumn = 3,
        QuantityColumn = 4,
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

private:
    NKLineGrid grid() const;
    void followChanges(bool following);
    void allowEditing(bool allowed);
    // The sum of the quantities of the lines shown, in the totals row.
    void refreshTotal();
    bool refuse(const QString& text, int row);

    int _decimalDigits = 2;
};

#endif // FORMPURCHASEREQUESTDETAIL_H
