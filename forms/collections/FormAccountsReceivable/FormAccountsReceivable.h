#ifndef FORMACCOUNTSRECEIVABLE_H
#define FORMACCOUNTSRECEIVABLE_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountsReceivable.h"

#include <QPointer>

class NKComponentBaseEmbedded;

// A receivable: what a client company or an employee owes under a
// receivable concept (the account debited) and an income concept (the
// account credited), in a currency at the exchange rate of its date, with
// the balance that collections lower and the mark of being collected in
// full. A user enters receivables here; sales, order and discount notes and
// collections generate them inside their own saves, and a receivable made
// that way points back to its record. A receivable the user saves books
// its own entry in the same request; one whose amount reaches the
// treasury's banking threshold says under which contract it is banked.
class FormAccountsReceivable : public NKComponentBase, public Ui::uiFormAccountsReceivable
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of the record that the form reads.
    enum Column { CurrencyColumn = 8, ParentComponentColumn = 12 };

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
    void postFillForeignModel(const QString& foreignComponentName) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;

public slots:
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void verifyTotal();
    void verifyClientOrEmployee();
    void dataChanged();
    void loadAccountEntry();
    void getExchangeRate(QDate date);
    void verifyCollectionDate();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;

private:
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QString accountingCurrency();
    // The receivable's total in the accounting currency; empty when it
    // cannot be converted.
    QString totalInAccountingCurrency();
    bool monthIsOpen();
    void reconnectDebtor();
    void setCoreFieldsEnabled(bool enabled);
    void showBankingFields(bool shown);
    void setDescription(const QString& text);

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    bool _autoBrowse = true;
    bool _dataChangedFlag = false;
    // The next save books the receivable's own entry (and asks about a
    // future date); a generating document turns it off for one save.
    bool _generateAccount = true;
    // Whether the last loadAccountEntry put the entry into the save.
    bool _entryAppended = false;
};

#endif // FORMACCOUNTSRECEIVABLE_H
