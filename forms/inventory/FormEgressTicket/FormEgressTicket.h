#ifndef FORMEGRESSTICKET_H
#define FORMEGRESSTICKET_H

#include "NKComponentBase.h"
#include "NKStockEntry.h"
#include "ui_uiFormEgressTicket.h"

#include <memory>

class NKLaterDocuments;
class NKStockDocument;

// An egress ticket: items handed out of a source warehouse into a target
// warehouse through a distributor. Its line forms carry the items; the
// ticket checks dates and warehouses before a save and generates its
// accounting entry in its own save: the target warehouse's account is
// debited with the ticket's total cost, the source warehouse's account is
// credited with that cost less the expenses it carries, and the purchases
// transit account with the expenses.
class FormEgressTicket : public NKComponentBase, public Ui::uiFormEgressTicket
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The position of the generating form's name in the ticket's record.
    enum Column { ParentComponentColumn = 12 };

    FormEgressTicket();
    ~FormEgressTicket() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool automaticBrowse() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void activateInit() override;
    void loadAccountEntry();
    void getExchangeRate(QDate date);
    void currencyChanged();
    void dataChanged();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    bool closeCondition() override;

private:
    // The loaded form of that name when it is one of the ticket's details.
    NKComponentBase* ownDetail(const QString& name) const;
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QString toAccountingCurrency(const QString& amount);
    bool monthIsOpen();
    void putLabels(const QVariantList& labels);
    // The accounts of the entry: the source warehouse's, the target
    // warehouse's and, when the lines carry expenses, the purchases'
    // transit account; false, told to the user, when one is missing.
    bool entryAccounts(NKStockEntry::Accounts* accounts, const QString& expenses);

    bool _autoBrowse = true;
    bool _verifyOnClose = false;
    bool _dataChangedFlag = false;
    bool _generateAccount = true;
    // Whether the last loadAccountEntry put the entry into the save.
    bool _entryAppended = false;
    std::unique_ptr<NKStockDocument> _stock;
    std::unique_ptr<NKLaterDocuments> _laterDocuments;
};

#endif // FORMEGRESSTICKET_H
