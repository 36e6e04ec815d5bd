#ifndef FORMORDERNOTE_H
#define FORMORDERNOTE_H

#include "NKComponentBase.h"
#include "NKContactLists.h"
#include "NKGeneratedMovement.h"
#include "NKTreasuryDocument.h"
#include "ui_uiFormOrderNote.h"

#include <QPointer>

class NKComponentBaseEmbedded;
class NKDiscountFields;
class TKDouble;

// Quotations and order notes: a client's order of items from a warehouse,
// numbered from a counterfoil book, with its gross total, global and line
// discounts and net total. Saving an order (type "2") generates, in the
// same request, its item movement, its receivable and its accounting
// entry; saving any note marks its counterfoil number used. A note in force
// is annulled with its counterfoil number. The sales note picks open notes
// and copies their lines.
class FormOrderNote : public NKComponentBase, public Ui::uiFormOrderNote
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
        DescriptionColumn = 22,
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
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void getExchangeRate(QDate date);
    void typeChanged(int index);
    void currencyChanged();
    void calculateGlobalDiscount();
    void calculateTotal();
    void calculateDiscount();
    void getSellerAndWarehouse();
    void saveCurrentDesc();
    void exchangeRateChanged();
    void recalculateER();
    void dataChanged();
    void activatePost() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    QString currentType() const;
    QString numberText() const;
    int precision() const;
    TKDouble amount(const QString& text) const;
    QString amountText(const TKDouble& value) const;
    QString baseCurrency();
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    NKDiscountFields discountFields() const;
    QVariant browseOwnRecords(const QString& condition);
    void submitFields();
    bool monthIsOpen();
    bool numberIsDue();
    // The update that points a record created in this save to the exchange
    // rate the page inserts in it.
    QString rateLink(NKComponentBase& form) const;
    void setLinkedRecordGenerated(bool generated);
    // The documents of an order, each appended to the save; false holds the
    // save, with the document that needs the user shown.
    bool appendItemMovement();
    bool appendReceivable();
    bool appendAccountEntry();
    NKGeneratedMovement::Movement itemMovement();
    // The receivable of a note sold on credit.
    NKTreasuryDocument::Receivable receivable();
    // The note's context, which its documents take.
    int context() const;
    QString documentNumber() const;
    QString documentDescription() const;
    void closeDocuments();
    // Opens the note's receivable and item movement and waits, for a while,
    // until their records have come (arrived false when they did not); the
    // forms it opened, with their line forms.
    QStringList openDocuments(bool* arrived);
    bool documentsMayBeAnnulled();

    NKGeneratedMovement _movement{*this};
    NKTreasuryDocument _treasury{*this};
    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    QPointer<NKComponentBaseEmbedded> _officialRateSubForm;
    bool _changePending = false;
    bool _rateChangePending = false;
    bool _linkedFormsPending = true;
    QString _counterfoilKey;
    bool _counterfoilUsed = false;
    bool _numberValid = false;
    NKContactLists::Keys _storedContacts;
    QString _defaultDescription;
    QString _defaultType;
    bool _numberControl = false;
};

#endif // FORMORDERNOTE_H
