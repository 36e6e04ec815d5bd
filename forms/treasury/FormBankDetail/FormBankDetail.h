#ifndef FORMBANKDETAIL_H
#define FORMBANKDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormBankDetail.h"

// The company's own accounts at one bank, the lines of the bank register
// (FormBank): number, kind, city, currency, ledger account and balance.
// Every list of own bank accounts in the treasury shows its records: the
// forms narrow it to one bank ("BrowsePerBank") and ask it an account's
// ledger account, currency, city and the cost centre of its city. The
// balance is moved only by the documents that put money into an account or
// take it out, in their own saves; this form shows it and never saves it.
class FormBankDetail : public NKComponentBase, public Ui::uiFormBankDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        NumberColumn = 2,
        TypeColumn = 3,
        CityColumn = 4,
        CurrencyColumn = 5,
        AccountColumn = 6,
        BalanceColumn = 7,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void activateInit() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // [bank key, caller]: the accounts of that bank (all of them for an
    // empty key), loaded into the caller's lists.
    void browsePerBank(const QVariant& argument);
    void setFilterBank(const QString& bank);
    // The city of an account among the rows the grid shows.
    QString city(const QString& account) const;
    // The answers of the account's named queries; empty when the query
    // failed or found nothing.
    QStringList ledgerAccount(const QString& account);
    QString currency(const QString& account);
    QString cityCostCenter(const QString& account);
    // Sends the query and waits for its answer.
    void ask(const QString& requestName, const QString& fields, const QString& from, const QString& where);
    static QString firstRow(const QStringList& rows, int status);

    QStringList _ledgerAccount;
    QString _currency;
    QString _cityCostCenter;
};

#endif // FORMBANKDETAIL_H
