#ifndef FORMREQUESTAUTHORIZATIONDETAIL_H
#define FORMREQUESTAUTHORIZATIONDETAIL_H

#include "NKComponentBase.h"
#include "NKLineGrid.h"
#include "ui_uiFormRequestAuthorizationDetail.h"

class ConsolidatedRequests;

// The lines of a request authorization above a totals row. They are not
// typed: a new authorization takes every line of the enabled, authorized
// material requests that no authorization used yet, and the user fixes per
// line the quantity to buy, the unit price and the supplier; the line's
// cost and the column totals follow. A line a purchase order used is
// locked. The authorization asks which requests were taken ("RequestKeys"),
// whether every line to buy names its supplier and whether an order used a
// line; beside the lines, a consolidated view sums them per item.
class FormRequestAuthorizationDetail : public NKComponentBase, public Ui::uiFormRequestAuthorizationDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        AuthorizationColumn = 1,
        ItemColumn = 2,
        ReferenceColumn = 3,
        RequestedColumn = 4,
        StockColumn = 5,
        BuyingColumn = 6,
        PriceColumn = 7,
        CostColumn = 8,
        SellerColumn = 9,
        UsedColumn = 10,
        OrderColumn = 11,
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
    void addSetup(bool clear) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    void fillConsolidated(int newTab);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    NKLineGrid grid() const;
    void followChanges(bool following);
    void readDecimals();
    // Sums a figure's column (and, for the quantity to buy and the price,
    // the lines' costs) into the totals row.
    void sumColumn(int column);
    void sumFigures();
    void lockCells(int row, const QList<int>& columns);
    // The pending request lines: the keys of their requests, then the lines.
    void loadPendingLines();
    void takeRequestKeys(const QStringList& rows, int status);
    void takePendingLines(const QStringList& rows, int status);
    bool takePendingLine(const QString& row);
    bool allSellersIntroduced();
    bool anyLineUsed() const;
    bool refuse(const QString& text, int row, int column);

    int _decimalDigits = 2;
    bool _firstAddSetup = true;
    ConsolidatedRequests* _consolidated = nullptr;
    // The requests whose lines were taken, each once.
    QStringList _purchaseRequestKeys;
};

#endif // FORMREQUESTAUTHORIZATIONDETAIL_H
