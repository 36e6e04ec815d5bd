#ifndef FORMACCOUNTENTRY_H
#define FORMACCOUNTENTRY_H

#include "NKComponentBase.h"
#include "NKEntryInvoices.h"
#include "ui_uiFormAccountEntry.h"

#include <QDate>

// The accounting entry: a dated header with type, numbers, exchange rate
// and description, whose debit and credit lines are FormAccountEntryDetail
// and their cost-centre shares FormAccountEntryDetailCC. The server numbers
// a new entry in its save from the month's sequence, which the same save
// increments. Types 1 to 9 belong to entries other forms generate: a
// hand-keyed entry may not take them, and a generated entry is neither
// edited nor annulled here.
class FormAccountEntry : public NKComponentBase, public Ui::uiFormAccountEntry
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        TransactionNumberColumn = 1,
        DocumentNumberColumn = 2,
        DateColumn = 3,
        TypeColumn = 4,
        ExchangeRateColumn = 5,
        ParentComponentColumn = 6,
        ComponentKeyColumn = 7,
        DescriptionColumn = 8,
    };

    FormAccountEntry();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool addCondition() override;
    bool editCondition() override;
    bool automaticBrowse() const override;
    QStringList extraActiveComponents() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

public slots:
    void activateInit() override;
    void dataChanged();
    void getExchangeRate(QDate date);

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    bool closeCondition() override;

private:
    QString cell(int column) const;
    int typeCode() const;
    bool monthIsOpen();
    void setExchangeRateKey(const QString& key);
    void setDescription(const QString& text);
    void setMainFrameEnabled(bool enabled);
    void connectDate(bool connected);
    void numberNewEntry();
    void incrementSequence();

    NKComponentBaseEmbedded* _exchangeRatePage = nullptr;
    // The number expression last written into a new entry.
    QString _numberExpression;
    bool _automaticBrowse = true;
    bool _verifyOnClose = false;
    bool _linesChanged = false;
    bool _formDataChanged = false;
    // The enabled purchase invoices the open entry generated.
    QStringList _purchaseLedgerKeys;
    // The purchase invoices of a new entry's VAT lines, as the user completed them.
    NKEntryInvoices _invoices{*this};
};

#endif // FORMACCOUNTENTRY_H
