#ifndef FORMPURCHASEORDER_H
#define FORMPURCHASEORDER_H

#include "NKComponentBase.h"
#include "NKContactLists.h"
#include "PurchaseOrderDocuments.h"
#include "ui_uiFormPurchaseOrder.h"

#include <QHash>
#include <QSet>

#include <memory>

class NKDiscountFields;
class NKExchangeRatePage;

// The purchase order: a supplier, a warehouse, a delivery address and
// contact phones, a currency with the exchange rate of the order's date,
// the document type of the expected invoice, the gross total of its lines,
// their discounts and a global discount, the net total, and a description.
// Its lines (FormPurchaseOrderDetail) are saved with it. A new order shows
// the banking fields when its net total reaches the treasury's banking
// threshold. An order may be changed only while it is open, generated no
// payable and is not annulled. An order that generates its payable books,
// in its own save, the invoice it expects, the payable and the accounting
// entry; a new order marks the authorized request lines it took up as used
// by it, and its annulment releases them with its payable. Its lines may
// also come from a text file.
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

    FormPurchaseOrder();
    ~FormPurchaseOrder() override;

    // The encoding of the import files (a codec name such as
    // "ISO-8859-1"); empty for the system's 8-bit encoding.
    Q_PROPERTY(QString importEncoding READ importEncoding WRITE setImportEncoding)
    QString importEncoding() const { return _importEncoding; }
    void setImportEncoding(const QString& encoding) { _importEncoding = encoding; }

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
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void loadPurchaseRequests();
    void delPendingRequests();
    void calculateGlobalDiscount();
    void calculateTotal();
    void calculateDiscount();
    void dataChanged();
    void showDocType();
    void importData();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QVariant askLines(const QString& request, const QVariant& argument = QVariant()) const;
    int precision() const;
    NKDiscountFields discountFields() const;
    // The amount converted at the order's exchange rate.
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QVariant browseOpenOrders();
    void submitFields();
    PurchaseOrderDocuments::Order currentOrder() const;
    bool generatesDocuments() const;
    // The user may add orders, and so the documents an order generates.
    bool mayGenerate();
    void markRequestLines();
    // The annulment's checks of the payable and of the expense sheets.
    bool payableAgrees();
    bool expenseSheetsAllow();
    bool findInvoices();
    // Asks the server for the keys of a query and waits; false, with the
    // user told, when no answer came.
    bool storedKeys(const QString& query, const QString& keyColumn, const QString& table, const QString& where,
                    QStringList* keys);
    // Reads the file's lines into the order's lines; false, with the user
    // told, when a line is refused.
    bool importLines(const QString& fileName);

    NKExchangeRatePage* _ratePage = nullptr;
    bool _firstAddSetup = true;
    // The header changed since the order's generated documents were built.
    bool _orderChanged = false;
    NKContactLists::Keys _storedContacts;
    std::unique_ptr<PurchaseOrderDocuments> _documents;
    // The annulment's queries answered, and the keys each found.
    QSet<QString> _answeredQueries;
    QHash<QString, QStringList> _queryKeys;
    // The ledger's invoices of the order being annulled.
    QStringList _invoiceKeys;
    QString _importEncoding;
};

#endif // FORMPURCHASEORDER_H
