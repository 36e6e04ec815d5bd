#ifndef FORMPURCHASEORDER_H
#define FORMPURCHASEORDER_H

#include "NKComponentBase.h"
#include "NKContactLists.h"
#include "ui_uiFormPurchaseOrder.h"

class NKDiscountFields;
class NKExchangeRatePage;

// The purchase order: a supplier, a warehouse, a delivery address and
// contact phones, a currency with the exchange rate of the order's date,
// the document type of the expected invoice, the gross total of its lines,
// their discounts and a global discount, the net total, and a description.
// Its lines (FormPurchaseOrderDetail) are saved with it. A new order shows
// the banking fields when its net total reaches the treasury's banking
// threshold. An order may be changed only while it is open, generated no
// payable and is not annulled.
class FormPurchaseOrder : public NKComponentBase, public Ui::uiFormPurchaseOrder
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the order's record that the form reads.
    enum Column {
        AddressColumn = 5,
        FixedPhoneColumn = 6,
        MobilePhoneColumn = 7,
        DiscountFunctionalColumn = 19,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void loadPurchaseRequests();
    void delPendingRequests();
    void calculateGlobalDiscount();
    void calculateTotal();
    void calculateDiscount();
    void dataChanged();
    void showDocType();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;

private:
    QVariant askLines(const QString& request, const QVariant& argument = QVariant()) const;
    int precision() const;
    NKDiscountFields discountFields() const;
    // The amount converted at the order's exchange rate.
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QVariant browseOpenOrders();
    void submitFields();

    NKExchangeRatePage* _ratePage = nullptr;
    bool _firstAddSetup = true;
    // The header changed since the order's generated documents were built.
    bool _orderChanged = false;
    NKContactLists::Keys _storedContacts;
};

#endif // FORMPURCHASEORDER_H
