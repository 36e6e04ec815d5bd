#ifndef NKASSETRUNDETAILFORM_H
#define NKASSETRUNDETAILFORM_H

#include "NKComponentBase.h"
#include "TKDouble.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QStandardItem;
class QTableView;

// The detail of a fixed-asset run (a depreciation or a value update): one
// read-only row per asset that the run's master asks the register for,
// with the run's amounts of the asset, and a totals row below them. The
// rows are computed only when the master saves a new run ("CalculateValues"),
// from the asset's figures that the load put on the row's cells; the
// framework saves them with the master's record and never the totals row.
class DOLVAN_FRAMEWORK_EXPORT NKAssetRunDetailForm : public NKComponentBase
{
    Q_OBJECT

public:
    // The grid's columns every run shares.
    enum Column { KeyColumn = 0, RunColumn = 1, AssetColumn = 2, FirstAmountColumn = 3 };
    // The positions of an asset's figures in the register's answer.
    enum AssetFigure {
        NameFigure = 0,
        ValueFigure = 1,
        RevaluationCurrencyValueFigure = 2,
        AccumulatedRevaluationFigure = 3,
        AccumulatedDepreciationFigure = 4,
        RevaluationAccountFigure = 5,
        AccumulatedDepreciationAccountFigure = 6,
        DepreciationAccountFigure = 7,
        DepreciationTimeFigure = 8,
        UpdatedAccumulatedDepreciationFigure = 9,
    };
    // The roles of the asset's figures on a loaded row's cells.
    enum FigureRole { FirstFigureRole = 357, SecondFigureRole = 358, ThirdFigureRole = 359, FourthFigureRole = 360 };

    struct Style {
        QString masterForm;
        QString keyField;
        QString gridName;
        // The register's request that answers the run's assets.
        QString assetsRequest;
        // The columns the totals row sums.
        QList<int> totalColumns;
    };

    explicit NKAssetRunDetailForm(const Style& style);

    int componentType() override;
    QIcon icon() override;
    QString masterComponent() const override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // The asset rows, the totals row left out.
    int assetRows() const;
    QString cellValue(int row, int column) const;
    QString figure(int row, int column, int role) const;

protected:
    void createUIPost() override;
    void fillModelPost() override;

    // Puts the register's figures of one asset on a new row.
    virtual void fillLoadedRow(int row, const QString& asset, const QStringList& figures) = 0;
    // Computes every asset row and the totals; an invalid answer when an
    // asset could not be computed (the user told), else the sums by account.
    virtual QVariant calculate() = 0;
    // Answers the master's other requests.
    virtual QVariant answer(const QString& request, const QVariant& argument);

    int decimals() const { return _decimals; }
    // An amount as the grid writes it: a text in exponent form is "0.00".
    QString amountText(const TKDouble& amount, int decimals) const;
    // Writes value and shown text of a cell that exists.
    void writeCell(int row, int column, const QString& text);
    // A new cell of a loaded row showing text, with the asset's figures.
    QStandardItem* figureCell(const QString& value, const QString& shown, const QList<QPair<int, QString>>& figures);
    // The asset cell of a loaded row: its key, shown with its name.
    QStandardItem* assetCell(const QString& asset, const QStringList& figures,
                             const QList<QPair<int, QString>>& accounts);
    // Adds amount to the account's sum in sums: a new account only for an
    // amount other than zero.
    void addToSum(QVariantMap* sums, const QString& account, const TKDouble& amount, const QString& text) const;
    // Writes the totals into the totals row.
    void writeTotals(const QList<TKDouble>& totals);

private:
    void load(const QVariant& argument);
    void appendTotalsRow();
    // A stored row's asset cell shows the key and the name the server gave
    // with it, as a loaded row does.
    void nameStoredAsset(int row);
    void readDecimals();
    void sizeColumns();

    Style _style;
    QTableView* _grid = nullptr;
    int _decimals = 2;
};

#endif // NKASSETRUNDETAILFORM_H
