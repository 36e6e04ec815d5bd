#ifndef FORMRECEIPTOFGOODS_H
#define FORMRECEIPTOFGOODS_H

#include "NKComponentBase.h"
#include "ReceiptDocuments.h"
#include "ui_uiFormReceiptOfGoods.h"

#include <memory>

class NKExchangeRatePage;
class TKDouble;
class ReceiptAnnulment;

// The receipt of goods: the arrival of purchased goods at a warehouse, one
// document per delivery of a supplier, against a purchase order. Picking
// the order fills the supplier, the warehouse and the lines (its lines in
// the receipt's currency with the extra costs of its expense sheets spread
// over them); the lines report the gross and net totals, to which a
// document with retentions (type "3") adds its exchange-difference
// adjustment. A receipt may be paid at once from the user's petty-cash
// box, and may discount an early payment. A stored receipt is not changed:
// it is annulled, which reverses the documents it generated and opens its
// order again.
class FormReceiptOfGoods : public NKComponentBase, public Ui::uiFormReceiptOfGoods
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the looked-up records that the form reads.
    enum OrderField {
        OrderSupplierField = 4,
        OrderWarehouseField = 8,
        OrderCurrencyField = 9,
        OrderPayableField = 11,
        OrderDocumentTypeField = 18,
    };
    enum EarlyPaymentField { EarlyPaymentLabelField = 1, EarlyPaymentValueField = 6, EarlyPaymentPaidField = 12 };

    FormReceiptOfGoods();
    ~FormReceiptOfGoods() override;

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
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // What the generated documents and the receipt's save read.
    bool createsMovements() const { return _createMovements; }
    QString earlyPaymentValue() const { return _earlyPaymentValue; }
    QStringList pettyCashBalance() const { return _pettyCashBalance; }
    bool receiptChanged() const { return _receiptChanged; }

public slots:
    void getExchangeRate(QDate date);
    void currencyChanged();
    void exchangeRateChanged();
    void dataChanged();
    void recalculateDetail();
    void calculateTotal();
    void searchRecordXML(const QString& key, bool sendToServer = false, const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void showPettyCash(bool enabled);
    void showExempt();
    // The invoice held for the user was dropped with its cancel button
    // ("CancelClicked"): the save stops and the next Accept fills it anew.
    void cancelTransaction(QVariant event);

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    friend class ReceiptAnnulment;

    QVariant askLines(const QString& request, const QVariant& argument = QVariant()) const;
    int precision();
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QString documentType() const;
    bool hasRetentions() const;
    // The adjustment of a document with retentions; 0 for any other.
    TKDouble adjustment() const;
    void setGrossTotal(const QString& gross);
    void setNetTotal(const QString& net);
    QString grossWithoutAdjustment();
    void enableCriticalWidgets(bool enabled);
    void submitFields();
    void connectDate(bool connected);
    void connectCash(bool connected);

    // The answers of the order and early-payment look-ups.
    void takeOrder(const QString& status, const QStringList& fields, const QString& rowModifiers);
    void takeEarlyPayment(const QString& status, const QStringList& fields, const QString& rowModifiers);
    // A look-up answer shorter than the positions read: the key is not valid.

    // What the generated documents copy of the receipt shown.
    ReceiptDocuments::Receipt currentReceipt() const;
    // The user may add receipts, and so the documents a receipt generates.
    bool mayGenerate();

    // The checks of a save.
    bool pettyCashCovers();
    bool newerExpenseSheets();

    NKExchangeRatePage* _ratePage = nullptr;
    ReceiptAnnulment* _annulment = nullptr;
    std::unique_ptr<ReceiptDocuments> _documents;
    bool _receiptChanged = false;
    bool _retentionsResetEnabled = true;
    bool _createMovements = false;
    QString _purchaseCurrency;
    QString _earlyPaymentValue;
    QStringList _pettyCashBalance;
    bool _newerExpenseSheetFound = false;
    bool _sheetsAnswered = false;
};

#endif // FORMRECEIPTOFGOODS_H
