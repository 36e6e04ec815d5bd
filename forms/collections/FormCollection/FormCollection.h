#ifndef FORMCOLLECTION_H
#define FORMCOLLECTION_H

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
// two exchange rates: its own and the official one. A saved collection is
// never edited; it is annulled, and its receivables get their amounts back.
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
        BankMovementColumn = 10,
        CheckColumn = 11,
        PettyCashMovementColumn = 12,
        ReceivableColumn = 13,
        ParentComponentColumn = 14,
    };
    // The ways of collection that name a record of their own; the keys
    // above this one are ways with an account of their own.
    static constexpr int lastWayWithRecord = 100;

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
    void acceptFormPostCommit() override;
    void acceptFormPost() override;

private:
    // The form of a way that names a record, with the column of that record.
    struct Way {
        QString form;
        QString field;
        const char* caption;
        int column;
    };
    static const Way* wayOf(const QString& route);
    QString route() const;
    bool addingWithRoute(const QString& way) const;
    void showBankFields();
    void setDescription(const QString& text);
    void enableBanking(bool enabled);
    void reconnectPayer(bool connected);
    QStringList payerData() const;
    QVariant convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& to);
    QString accountingCurrency();
    QVariant askDetail(const QString& request, const QVariant& argument = QVariant());
    bool monthIsOpen();
    bool wayRecordAllowsAnnulment(const QString& way);
    bool loadWayRecord(const Way& way);

    QPointer<NKComponentBaseEmbedded> exchangeRateEmbedded;
    QPointer<NKComponentBaseEmbedded> officialRateEmbedded;
    bool isAutomaticBrowse = true;
    bool isDataChanged = false;
    bool generateAccount = true;
    bool bankMovementInitPending = true;
};

#endif // FORMCOLLECTION_H
