#ifndef FORMCOLLECTIONDETAIL_H
#define FORMCOLLECTIONDETAIL_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormCollectionDetail.h"

#include <QMap>

class LKDouble;
class QStandardItem;
class QStandardItemModel;
class TKDouble;

// The lines of a collection (FormCollection): one per receivable of the
// payer that the collection settles in part or in full. The user types no
// line: the grid lists every open receivable of the payer chosen on the
// collection, the user types the amount collected on each, and the form
// converts each amount into the collection's currency and into the
// accounting currency, works out the exchange difference and keeps a totals
// row. The save turns the amounts into the lines of the hidden record grid
// and lowers, in the same request, each receivable's balance; an annulment
// gives the receivables their amounts back.
class FormCollectionDetail : public NKComponentBase, public Ui::uiFormCollectionDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the grid of receivables.
    enum GridColumn {
        ConceptColumn = 0,
        NumberColumn = 1,
        DateColumn = 2,
        BalanceColumn = 3,
        CurrencyColumn = 4,
        AmountColumn = 5,
        DifferenceColumn = 6,
    };
    // Columns of the stored lines.
    enum LineColumn { LineReceivableColumn = 2, LineAmountColumn = 3 };
    enum Role {
        // On an amount cell: the amount in the collection's currency, at the
        // official rate and at the collection's own.
        OfficialAmountRole = Qt::UserRole + 1,
        CurrentAmountRole = Qt::UserRole + 2,
        // On a line's amount: "1" when it settles the receivable's balance.
        PaidInFullRole = Qt::UserRole + 1,
        // On a receivable's number: whether it is subject to banking.
        BankingFlagRole = Qt::UserRole + 122,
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
    void addSetupConf() override;
    void editSetupConf() override;

    // The query of a payer's receivables: its fields, tables and condition.
    // columns: the receivable's key, number, date, currency, balance,
    // concept, description and banking columns, aliased T1; conceptKey:
    // the concept's key column, aliased T2.
    struct ReceivablesQuery {
        QString fields;
        QString from;
        QString where;
        QString orderBy;
    };
    // Empty when the payer's key or the date cannot enter a query's text
    // (a key that is not a whole number, a date that is not one).
    static ReceivablesQuery receivablesQuery(const QStringList& columns, const QString& from,
                                             const QString& conceptKey, const QString& payerColumn,
                                             const QString& payerKey, const QString& date,
                                             const QStringList& storedKeys, bool adding);

public slots:
    void calculateTotal(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    NKComponentBase* collection();
    QVariant askCollection(const QString& request, const QVariant& argument = QVariant());
    QString convert(const QString& request, const QString& currency, const QString& amount);
    QString fixed(const TKDouble& value) const;
    void readDecimals();
    void setDifferenceCaption();
    void followChanges(bool following);
    void loadReceivables(const QStringList& payer);
    void fillGrid(const QStringList& rows);
    void appendTotalsRow();
    void appendBalanceTotalRow();
    void recalculateDifferences();
    void recalculateRow(int row);
    void decideBanking();
    int trailingRows() const;
    int receivableRows() const;
    QString cellText(int row, int column) const;
    QString cellValue(int row, int column) const;
    QString cellValidity(int row) const;
    QStringList receivableUpdates(const QString& balanceSign, bool paidMark);
    QVariantMap conceptInfo();
    QString accountingCurrencyName();

    QStandardItemModel* receivablesModel = nullptr;
    LKDouble* amountEditor = nullptr;
    NKQueryAnswers queries{*this};
    int decimalDigits = 2;
    bool isCalculating = false;
    bool isCaptionPending = true;
    QMap<QString, QString> storedAmounts;
};

#endif // FORMCOLLECTIONDETAIL_H
