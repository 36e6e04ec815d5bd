#ifndef FORMBANKMOVEMENT_H
#define FORMBANKMOVEMENT_H

#include "NKBankBalance.h"
#include "NKComponentBase.h"
#include "NKPettyCashBalance.h"
#include "NKQueryAnswers.h"
#include "NKTreasuryDocument.h"
#include "ui_uiFormBankMovement.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;

// Money paid into one of the company's bank accounts (type "1") or taken
// out of it ("2"), under a concept of that type; concept "1" takes cash out
// of a petty-cash box into the account. Users enter movements here; the
// collections, payments and sales notes generate them in their own saves,
// driving the form by its requests. The save stores the movement, the
// account's new balance, its accounting entry, the box's movement and, in
// a currency other than "1", the bank tax (NKBankTax) in one request; an
// annulment gives the balance back. A stored movement is only shown.
class FormBankMovement : public NKComponentBase, public Ui::uiFormBankMovement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the movement's record that the form reads.
    enum RecordColumn {
        BankColumn = 2,
        BankAccountColumn = 3,
        CurrencyColumn = 4,
        TypeColumn = 5,
        ConceptColumn = 6,
        TotalColumn = 7,
        OriginFormColumn = 12,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool automaticBrowse() const override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetup() override;
    using NKComponentBase::addSetup;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    void enablePost(bool annul) override;

public slots:
    void activateInit() override;
    void loadAccountEntry();
    void getExchangeRate(QDate date);
    void typeChanged();
    void currencyChanged();
    void accountChanged();
    void verifyTotal();
    void exchangeRateChanged();
    void dataChanged();
    void initShowSearchPanel(DKForeignTextField* foreignText);
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // What a stored movement holds, read from the server by its key.
    struct StoredMovement
    {
        bool found = false;
        QString bankAccount;
        QString currency;
        QString type;
        QString concept;
        QString total;
        QString entry;
        QString pettyCashMovement;
        QString pettyCash;
        QDate date;
    };

    QString currentType() const;
    QString currentConcept() const;
    int context() const;
    // The balance of the account, kept with its currency.
    bool selectBankBalance(const QString& account);
    bool askAccount();
    // The bank tax's percentage; 0 when the treasury answers none.
    QString bankTaxPercent();
    bool monthIsOpen();
    bool pettyCashCovers();
    QString convert(NKComponentBaseEmbedded* rates, const QString& from, const QString& to, const QString& amount);
    QString accountingCurrency();
    QString entryDescription() const;
    // What the movement's generated treasury records take from it: the box's
    // movement and the bank tax.
    NKTreasuryDocument::Source treasurySource();
    void setDescription(const QString& text);
    void setEditableFields(bool enabled);
    void enablePettyCash();
    // Whether the search panel offers that form's list.
    void setSearchable(const QString& formName, bool searchable);
    // The save's parts after the movement's own record; false when one
    // cannot be made (the user told why): the save must not go.
    // What the generated records are made of.
    QString generationBasis() const;
    bool appendBalance();
    bool appendPettyCashMovement(bool changed);
    bool appendAccountEntry(bool changed);
    bool appendBankTax();
    StoredMovement storedMovement(const QString& key);
    void waitForConcepts();
    // False, the user told, when the concepts' list a driving form asked
    // for does not come.
    bool conceptsArrived();
    bool boxMovementAllowsAnnulment();
    QStringList reversal(const StoredMovement& stored, const QString& amount);

    QPointer<NKComponentBaseEmbedded> _exchangeRateEmbedded;
    QPointer<NKComponentBaseEmbedded> _officialRateEmbedded;
    NKBankBalance _bankBalance{*this};
    NKPettyCashBalance _boxBalance{*this};
    NKQueryAnswers _queries{*this};
    NKTreasuryDocument _treasury{*this};
    StoredMovement _annulled;
    // The balance fragments of the annulment under way.
    QStringList _reversal;
    QString _bankAccountKey;
    QString _bankCurrency = QStringLiteral("1");
    QString _balance = QStringLiteral("0");
    int _decimalDigits = 2;
    bool _isAutomaticBrowse = true;
    bool _isDataChanged = false;
    bool _isExchangeRateChanged = false;
    bool _followBankCurrency = false;
    bool _generateAccount = true;
    bool _generateTax = true;
    bool _isBankAccountValid = true;
    bool _isEntryBuilt = false;
    // What the generated records of the last save attempt were made of.
    QString _generatedFrom;
    bool _isWaitingForConcept = false;
    // The box's movement of the annulment under way judged it and gives its
    // reversal.
    bool _boxJudged = false;
};

#endif // FORMBANKMOVEMENT_H
