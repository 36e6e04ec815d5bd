#ifndef FORMPAYMENTDETAIL_H
#define FORMPAYMENTDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormPaymentDetail.h"

#include <QMap>

class LKDouble;
class QStandardItem;
class QStandardItemModel;
class TKDouble;

// The debts a payment (FormPayment) settles: the open accounts payable of
// its payee, which it pays, and the payee's open accounts receivable, which
// it nets against them, each in a grid of its own. The user types per debt
// the amount paid or netted in the debt's currency; every amount is taken
// into the payment's currency at its two rates and into the accounting
// currency, each debt shows its exchange difference, and a totals row per
// grid sums them. An amount above its debt's balance, a receivables total
// above the payables total or a payables total of nothing marks its cell,
// and the payment is not saved until it is mended.
//
// The grids are the form's own; the detail records (one per debt with an
// amount) are made from them anew at every save, each with the update that
// lowers its debt's balance by the amount, marking it paid when the amount
// settles it. A stored payment shows just the debts it settled, with their
// amounts, totals and the total balance of those debts.
class FormPaymentDetail : public NKComponentBase, public Ui::uiFormPaymentDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of both grids.
    enum GridColumn {
        ConceptColumn,
        DebtColumn,
        DateColumn,
        BalanceColumn,
        CurrencyColumn,
        AmountColumn,
        DifferenceColumn,
        GridColumns
    };
    // Columns of the detail record.
    enum RecordColumn { PayableRecordColumn = 2, ReceivableRecordColumn = 3, TotalRecordColumn = 4 };
    // Roles of a grid's amount cell: the amount in the payment's currency at
    // its official rate and at its current rate (on a totals row, their sums
    // in the accounting currency); of a debt cell, the debt's banking mark.
    enum AmountRole { OfficialRole = Qt::UserRole + 1, CurrentRole = Qt::UserRole + 2, BankingRole = 378 };
    // The grids: receivables netted and payables paid.
    enum class Debts { Receivables, Payables };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

    QStandardItemModel* debtModel(Debts debts) const;

public slots:
    void calculateColTotal(QModelIndex index);
    void calculatePayTotal(QModelIndex index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // A debt the save settles, as its record was made.
    struct Settlement {
        Debts debts;
        QString key;
        QString amount;
        bool settled;
    };

    QTableView* view(Debts debts) const;
    QString debtForm(Debts debts) const;
    int totalsRows() const;
    int debtRows(Debts debts) const;
    QStandardItem* cell(Debts debts, int row, int column) const;
    QString amountText(Debts debts, int row) const;
    QString format(const TKDouble& amount) const;

    // Requests to the payment; an empty answer when it is not loaded.
    QVariant askPayment(const QString& request, const QVariant& argument = QVariant());
    QString toAccounting(const QString& currency, const QString& amount);
    QString currencyName(const QString& currency);
    QString accountingCurrency();

    void connectTotals(bool connected);
    void nameDifferenceHeaders();
    void appendTotalsRow(QStandardItemModel* model);
    void appendBalanceRow(QStandardItemModel* model);
    void convertRow(Debts debts, int row);
    void calculateTotal(Debts debts, const QModelIndex& index);
    void markTotal(Debts debts, bool valid);
    void refreshBanking();

    void loadDebts(Debts debts, const QStringList& payer);
    QStringList savedKeys(Debts debts);
    void takeDebts(Debts debts, const QStringList& rows, int status);
    void showSavedAmounts(Debts debts);
    void recalculateDifferences();
    QVariantMap conceptAmounts(Debts debts);
    QString currentTotal(Debts debts) const;
    bool paysBankTax();
    // The updates that give the stored payment's amounts back to its debts.
    QString restoringUpdates(Debts debts);
    // The update of a debt's balance and paid mark; empty, told, when its
    // form is missing or the amount is no number.
    QString balanceUpdate(Debts debts, const QString& key, const QString& amount, bool settled, bool restoring);

    QStandardItemModel* _collectionModel = nullptr;
    QStandardItemModel* _paymentModel = nullptr;
    LKDouble* _collectionAmounts = nullptr;
    LKDouble* _paymentAmounts = nullptr;
    QMap<QString, QString> _savedCollectionAmounts;
    QMap<QString, QString> _savedPaymentAmounts;
    QList<Settlement> _settlements;
    int _decimals = 2;
    bool _recalculating = false;
    bool _differenceHeaderPending = true;
};

#endif // FORMPAYMENTDETAIL_H
