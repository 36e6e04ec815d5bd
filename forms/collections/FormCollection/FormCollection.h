#ifndef FORMCOLLECTION_H
#define FORMCOLLECTION_H

#include "NKCollectionRecords.h"
#include "NKComponentBase.h"
#include "ui_uiFormCollection.h"

#include <QPointer>

class NKComponentBaseEmbedded;

// The collection of money owed to the company: a client company or an
// employee pays one or more of their receivables, and the money comes in
// through one way of collection (petty cash, a check, a bank transfer, a
// card, or a way with an account of its own, keyed above 100). The
// receivables paid are the lines of the collection, kept by its detail form
// (FormCollectionDetail), which converts every amount at the collection's
// two exchange rates: its own and the official one. Its save carries, in
// one request, the record of its way (a petty-cash or bank movement, shown
// to the user first, a check received or a card's receivable), its entry
// and, for a bank transfer outside the first currency, the bank tax. A
// saved collection is never edited; it is annulled with the records it
// generated, and its receivables get their amounts back.
class FormCollection : public NKComponentBase, public Ui::uiFormCollection
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the record that the form reads.
    enum Column {
        RouteColumn = 3,
        CurrencyColumn = 7,
        ParentComponentColumn = 14,
    };
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool automaticBrowse() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void enablePost(bool annul) override;

public slots:
    void verifyPersonOrCompany();
    void getExchangeRate(QDate date);
    void dataChanged();
    void exchangeRateChanged();
    void recalculateERDif();
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void bankChanged();
    void payerStatusChanged(int status);

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    // The save carries the records the collection generates: the record of
    // its way, its entry and the bank tax, linked to it.
    void acceptFormPostCommit() override;
    void acceptFormPost() override;

private:
    QString route() const;
    bool addingWithRoute(const QString& way) const;
    void showBankFields();
    void setDescription(const QString& text);
    void enableBanking(bool enabled);
    QStringList payerData() const;
    QVariant convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& to);
    QString accountingCurrency();
    QVariant askDetail(const QString& request, const QVariant& argument = QVariant());
    bool monthIsOpen();
    // Points the link button at the record the way makes.
    void pointAtWay(const NKCollectionRecords::Way& way);

    // The collection's total in the accounting currency: its lines' and the
    // adjustment.
    QString totalInAccounting();
    QString debtorName() const;
    QString description(const QString& debtor);
    NKCollectionRecords::Collection collectionRecord();
    bool appendEntry(bool regenerate);
    bool fillEntry();
    // The bank tax a bank transfer outside the first currency bears.
    bool appendBankTax();

    QPointer<NKComponentBaseEmbedded> exchangeRateEmbedded;
    QPointer<NKComponentBaseEmbedded> officialRateEmbedded;
    NKCollectionRecords _records{*this};
    bool isAutomaticBrowse = true;
    bool isDataChanged = false;
    bool isExchangeRateChanged = false;
    bool generateAccount = true;
    bool bankMovementInitPending = true;
    int decimalDigits = 2;
    // The total the last save worked with, in the accounting currency.
    QString collectionTotal;
    // What the generated records were last made of.
    QString _generatedFrom;
    // The entry form holds another entry than the collection's own (the
    // bank tax's): the next attempt makes the collection's anew.
    bool _entryStale = false;
};

#endif // FORMCOLLECTION_H
