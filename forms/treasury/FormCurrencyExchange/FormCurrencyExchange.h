#ifndef FORMCURRENCYEXCHANGE_H
#define FORMCURRENCYEXCHANGE_H

#include "NKComponentBase.h"
#include "NKPettyCashBalance.h"
#include "NKTreasuryDocument.h"
#include "ui_uiFormCurrencyExchange.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;
class TKDouble;

// Cash of one currency exchanged for cash of another inside one petty-cash
// box of the user: the out total leaves the box in the out currency, the in
// total comes into it in the in currency. Its save stores, in one request,
// the exchange, the in and the out petty-cash movements with their links
// and, when the two totals differ at the exchange's rate, the entry of the
// exchange difference. A stored exchange is only shown; annulling it
// annuls both movements, which give the box its balances back.
class FormCurrencyExchange : public NKComponentBase, public Ui::uiFormCurrencyExchange
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The position of the form that generated the exchange in its record.
    static constexpr int originFormColumn = 12;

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
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    void enablePost(bool annul) override;

public slots:
    void activateInit() override;
    void getExchangeRate(QDate date);
    void currencyOutChanged();
    void currencyInChanged();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void verifyTotal();
    void datChanged();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    enum class Side { In, Out };

    QString currencyOf(Side side) const;
    // Shows the box's balance in the currency of that side.
    void refreshBalance(Side side);
    void setEditableFields(bool enabled);
    QString description() const;
    int context() const;
    // The movement of that side, as the exchange generates it.
    NKTreasuryDocument::PettyCashMovement movement(Side side);
    // Appends the movement of that side and the exchange's link to it;
    // false when the movement was held or could not be made.
    bool appendMovement(Side side);
    // What the in total is worth in the out currency at the exchange's
    // rate; empty when it cannot be converted.
    QString inTotalWorth() const;
    // Appends the entry of the exchange difference when the totals differ;
    // false when it is needed and cannot be made.
    bool appendDifferenceEntry();
    bool loadAccountEntry(const TKDouble& outTotal, const TKDouble& inWorth);
    // Loads the movement of that button into its form, which judges its
    // own annulment; its reversal joins the exchange's.
    bool movementAnnulled(DKForeignComponent* button);

    QPointer<NKComponentBaseEmbedded> _exchangeRateEmbedded;
    NKPettyCashBalance _balances{*this};
    NKTreasuryDocument _treasury{*this};
    // The fragments that reverse what the movements of an annulled
    // exchange did.
    QStringList _reversal;
    bool _isAutomaticBrowse = false;
    bool _isDataChanged = false;
    bool _isEntryBuilt = false;
};

#endif // FORMCURRENCYEXCHANGE_H
