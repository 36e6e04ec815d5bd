#ifndef FORMSALESNOTE_H
#define FORMSALESNOTE_H

#include "NKComponentBase.h"
#include "NKGeneratedMovement.h"
#include "NKTreasuryDocument.h"
#include "ui_uiFormSalesNote.h"

#include <QPointer>
#include <QVector>

#include <optional>

class NKComponentBaseEmbedded;
class SalesNoteAnnulment;
class TKDouble;

// The sales note ("Nota de Venta"): a sale to a client, with its date, type
// (which also says how it is paid), warehouse, sales place, currency and
// rate, seller, price list, delivery address and phones, the totals and
// discounts that its lines report, and a description. Notes are added and
// viewed, never edited. The client is picked by key or found by the tax
// number typed; a tax number no client has makes the save create the client
// in the same request.
class NKAccountEntryGenerator;

class FormSalesNote : public NKComponentBase, public Ui::uiFormSalesNote
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the note's record that the form reads.
    enum Column {
        DeliveryAddressColumn = 6,
        FixedPhoneColumn = 7,
        MobilePhoneColumn = 8,
        TypeColumn = 13,
        AccountReceivableColumn = 18,
        PettyCashMovementColumn = 22,
        CheckColumn = 23,
        BankMovementColumn = 24,
        DescriptionColumn = 27,
    };
    // Positions of a vehicle contract's record that the form reads.
    enum ContractColumn {
        ContractClientColumn = 4,
        ContractBilledTotalColumn = 35,
        ContractBilledColumn = 45,
        ContractObservationsColumn = 47,
    };
    // Positions of an order note's record that the form reads.
    enum OrderNoteColumn {
        OrderNoteLabelColumn = 1,
        OrderNoteNumberColumn = 2,
        OrderNoteStatusColumn = 3,
        OrderNoteSellerColumn = 4,
        OrderNoteClientColumn = 5,
        OrderNoteWarehouseColumn = 9,
        OrderNoteCurrencyColumn = 11,
        OrderNoteRateColumn = 12,
        OrderNoteTypeColumn = 13,
        OrderNoteUsedColumn = 18,
        OrderNoteDescriptionColumn = 22,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    // The note's own check before a save: an open fiscal month, a date in
    // the future only when the user agrees, the counterfoil book of a picked
    // order note, an open invoice authorization with time and numbers left,
    // the ICE accounts of the sales place and a bank account in the note's
    // currency. It keeps the authorization's data for the save.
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
    // A stored note is annulled, never enabled again (SalesNoteAnnulment).
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void searchRecordXML(const QString& key, bool sendToServer = false, const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;

public slots:
    void enableType();
    void getExchangeRate(QDate date);
    void typeChanged(int index);
    void dataChanged();
    void currencyChanged();
    void calculateGlobalDiscount();
    void calculateGlobalDiscountPercent();
    void calculateTotal();
    void calculateDiscount();
    void exchangeRateChanged();
    void saveCurrentDesc();
    void recalculateER();
    void calculateChange();
    void getCompany();
    QString addCompany();
    void activatePost() override;
    void bankChanged();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void enableLoadCompanyFromID(bool enable);

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    QString acceptFormInitialCommit() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    friend class SalesNoteAnnulment;

    // What a payment kind shows, hides and generates.
    struct PaymentKind;
    static PaymentKind paymentKind(const QString& type);

    QVariant askConfig(const QString& form, const QString& request);
    int linesPrecision() const;
    TKDouble fieldAmount(const QWidget* field) const;
    // The lines' gross total and partial discount (amount texts) shown,
    // and the totals worked out from them at the lines' precision.
    void showLineTotals(const QString& gross, const QString& partialDiscount, int linesDigits);
    // What the totals worked out after the lines' are worked out from (the
    // fields' texts, the precisions) and come to (the fields' texts and
    // marks), as they stand now.
    struct LineTotalsState
    {
        QVector<QString> texts;
        QVector<int> figures;
        bool operator==(const LineTotalsState& other) const
        {
            return texts == other.texts && figures == other.figures;
        }
    };
    LineTotalsState lineTotalsState(int linesDigits) const;
    // The global discount's share of what the partial discount leaves of
    // the gross total, at the lines' precision.
    void showGlobalDiscount(int linesDigits);
    void connectTaxNumber(bool connected);
    void setBankingShown(bool shown);
    void setTaxNumberCaptions();
    void setPaymentKind(const PaymentKind& kind);
    void applyClientFound(const QStringList& values);
    QStringList clientRecord(const QString& row, const QString& key, const QString& role) const;
    // The client field empty with `label` and `status`, the name and the
    // total sold with it.
    void showNoClient(const QString& label, int status);
    void applyNewClient();
    // The look-up by tax number failed: nobody knows whether the client
    // exists, so none is made of the number.
    void applyClientNotLookedUp();
    QString userDefault(const QString& value, const QString& fallback) const;
    void askClientKey(const QString& taxNumber);
    void answerClientKey(const QStringList& rows, int status);
    void answerNamedClientKey(const QStringList& rows, int status);
    void refuseClientKey(const QString& label);
    void setCriticalWidgetsEnabled(bool enabled);
    QString convert(NKComponentBaseEmbedded* page, const QVariant& argument) const;

    // The active invoice authorization of the sales place, as the check
    // before save read it; empty texts when there is none.
    struct Authorization {
        QString key;
        QString number;
        QString billType;
        QString controlKey;
        QString taxAlgorithm;
        QString emissionLimitDate;
        QString endNumber;
        QString nextNumber;
        bool closed = false;
        bool contingency = false;
    };
    // The number column's settings while the server's numbering expression
    // stands in the number field.
    struct NumberSettings {
        bool saved = false;
        QVariant typeModifier;
        QVariant type;
        QVariant unquoted;
        int maxLength = 0;
        QString text;
    };

    void takeOrderNote(const QString& status, const QString& row, const QString& role);
    void takeOrderNoteValues(const QStringList& values, const QString& label);
    void takeVehicleContract(const QString& status, const QString& row);
    void copyOrderNoteLines(const QString& orderNote);
    bool answerNoteRequest(const QString& request, const QVariant& argument, QVariant* answer);
    bool numberExists(const QString& number);
    void takeExchangeRateKey(const QString& key);
    // The note's context, which its documents take.
    int context() const;
    QList<int> documentModifiers() const;
    QString toAccountingCurrency(const QString& amount);
    QString documentReference() const;
    QString documentDescription() const;
    QString noteLocalId() const;
    bool prepareDocument(NKComponentBase* document);
    bool takeFragment(NKComponentBase* document, const QString& disablingRequest);
    void holdSave(NKComponentBase* document, const QString& disablingRequest);
    void appendRateUpdate(NKComponentBase* document);
    void appendInvoice();
    void appendAuthorizationAndControlCode(NKComponentBase* ledger);
    void loadInvoice(NKComponentBase* ledger);
    // The status a saved invoice is stored with: issued, or issued by
    // hand under a contingency authorization.
    QString issuedInvoiceStatus() const;
    bool appendPaymentDocument(const QString& type);
    // What the note's cash, check, bank movement or receivable takes from it.
    NKTreasuryDocument::Source treasurySource();
    void loadPettyCashMovement(NKComponentBase* movement);
    void loadCheck(NKComponentBase& checks);
    void markInvoiceForPrinting(bool invoiced);
    void loadBankMovement(NKComponentBase* movement);
    void loadAccReceivable(NKComponentBase* receivable, const QString& type);
    bool appendItemMovement();
    NKGeneratedMovement::Movement itemMovement();
    bool appendAccountEntry(bool movesStock);
    bool loadAccountEntry(NKAccountEntryGenerator& entry, bool movesStock);
    QStringList paymentAccount(const QStringList& salesAccounts);
    // Amounts by "account|name", in ascending order.
    using AccountAmounts = QMap<QString, QString>;
    bool addCategoryAmounts(const QVariantMap& amounts, int accountPosition, const QString& missingText,
                            AccountAmounts* byAccount);
    void addTaxLines(NKAccountEntryGenerator& entry, const QStringList& accounts, const QString& country,
                     const QString& debitAccount);
    bool monthIsOpen();
    bool futureDateAccepted();
    bool counterfoilKnown();
    bool mayInvoice();
    bool authorizationAllowsNote();
    bool iceAccountsExist();
    bool bankAccountInNoteCurrency();
    void readAuthorization();
    QString numberExpression() const;
    // The number the server gave the note inserted earlier in the same save.
    QString savedNumberExpression() const;
    // The seller's notes of the note's month, as a FROM clause (alias T1).
    QString sellersNotesOfTheMonth() const;
    // The text as the server completes it, an SQL value: the note's number
    // after the reference ("SLN--") the text quotes.
    QString withServerNumber(const QString& text) const;
    void appendServerNumberReferences();
    int numberColumn() const;
    void putNumberExpression();
    void restoreNumberField();

    SalesNoteAnnulment* _annulment = nullptr;
    NKGeneratedMovement _movement{*this};
    NKTreasuryDocument _treasury{*this};
    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    QPointer<NKComponentBaseEmbedded> _officialRateSubForm;
    bool _newClientPending = false;
    bool _clientNotLookedUp = false;
    bool _rateChangePending = false;
    bool _linkedFormsPending = true;
    bool _changePending = false;
    bool _billsOrder = false;
    QString _savedDeliveryAddress;
    QString _savedFixedPhone;
    QString _savedMobilePhone;
    QString _defaultDescription;
    int _amountDigits = 2;
    // The totals' state when they were last worked out after the lines'.
    std::optional<LineTotalsState> _lineTotalsWorkedOut;
    QString _newClientCode;
    QString _newClientFragment;
    QString _orderNoteNumber;
    QString _counterfoilKey = QStringLiteral("0");
    Authorization _authorization;
    bool _generateDocNumber = false;
    NumberSettings _numberSettings;
    QString _documentNumber;
    bool _numberFound = false;
    QString _contractBilledTotal;
};

#endif // FORMSALESNOTE_H
