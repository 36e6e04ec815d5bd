#ifndef FORMPETTYCASHMOVEMENT_H
#define FORMPETTYCASHMOVEMENT_H

#include "NKComponentBase.h"
#include "NKPettyCashBalance.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormPettyCashMovement.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;

// Cash that comes into a petty-cash box (an income, type "1"), leaves it
// (an expense, "2") or passes from one box to another (a transfer, "3").
// Users enter movements here; collections, bank movements and currency
// exchanges generate them in their own saves, driving the form by its
// requests. The save stores the movement, its accounting entry and the new
// balances of the boxes it touches (FormPettyCashDetail) in one request;
// an annulment gives the balances back. A stored movement is only shown.
class FormPettyCashMovement : public NKComponentBase, public Ui::uiFormPettyCashMovement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the movement's record that the form reads.
    enum RecordColumn {
        PettyCashColumn = 2,
        DestinyColumn = 3,
        CurrencyColumn = 4,
        TypeColumn = 5,
        ConceptColumn = 6,
        TotalColumn = 7,
        EntryColumn = 9,
        OriginFormColumn = 10,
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
    void loadAccountEntry();
    void getExchangeRate(QDate date);
    void typeChanged(int index);
    void currencyChanged();
    void createSecondAccEntry();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void verifyTotal();
    void datChanged();
    void activateInit() override;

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
        QString pettyCash;
        QString destiny;
        QString currency;
        QString type;
        QString total;
        QString entry;
    };

    QString currentType() const;
    // The balance of the box in the currency, shown and checked against
    // the total.
    void selectPettyCashBalance(const QString& pettyCash, const QString& currency);
    void selectDestinyPettyCashBalance(const QString& pettyCash, const QString& currency);
    bool monthIsOpen();
    bool futureDateAccepted();
    bool conceptAllowed();
    QString cityCostCenter(const QString& pettyCash);
    QString convertToAccountingCurrency(const QString& amount);
    QString entryDescription() const;
    void setDescription(const QString& text);
    void setEditableFields(bool enabled);
    // The balance fragments of the save; false when one cannot be made.
    bool appendBalances();
    StoredMovement storedMovement(const QString& key);
    QStringList reversal(const StoredMovement& stored);

    QPointer<NKComponentBaseEmbedded> _exchangeRateEmbedded;
    NKPettyCashBalance _balances{*this};
    NKQueryAnswers _queries{*this};
    StoredMovement _annulled;
    // The balance fragments of the annulment under way.
    QStringList _reversal;
    QString _pendingConcept;
    QString _destinyBalance;
    QString _originCostCenter;
    QString _destinyCostCenter;
    bool _isAutomaticBrowse = false;
    bool _isDataChanged = false;
    bool _isOriginSide = true;
    bool _isEntryBuilt = false;
    bool _generateAccount = true;
    bool _hasOriginBalance = true;
};

#endif // FORMPETTYCASHMOVEMENT_H
