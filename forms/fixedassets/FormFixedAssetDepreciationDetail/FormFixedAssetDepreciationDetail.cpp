/*
 * Works out the straight-line depreciation of one month for the assets loaded into a run's grid.
 * fillLoadedRow stores each asset's accounts and figures as roles of two cells, and calculate
 * later reads them back row by row through calculateRow. The amounts go into the grid, the column
 * total goes to writeTotals, and the sums by account are returned as the map from which the run
 * makes its entry. An invalid QVariant instead of a map means that a row could not be converted.
 */
#include "FormFixedAssetDepreciationDetail.h"

#include "NKDecimalText.h"

#include <QStandardItemModel>

namespace {

const QString masterForm = QStringLiteral("FormFixedAssetDepreciation");

NKAssetRunDetailForm::Style detailStyle()
{
    NKAssetRunDetailForm::Style style;
    style.masterForm = masterForm;
    style.keyField = QStringLiteral("pkyFixedAssetDepreciationDetail");
    style.gridName = QStringLiteral("xdvFixedAssetDepreciationDetail");
    style.assetsRequest = QStringLiteral("GetFixedAssetsDepreciation");
    style.totalColumns = QList<int>{FormFixedAssetDepreciationDetail::AmountColumn};
    return style;
}

} // namespace

FormFixedAssetDepreciationDetail::FormFixedAssetDepreciationDetail()
    : NKAssetRunDetailForm(detailStyle())
{
}

QString FormFixedAssetDepreciationDetail::title()
{
    return tr("Detalle");
}

QString FormFixedAssetDepreciationDetail::componentName()
{
    return QStringLiteral("FormFixedAssetDepreciationDetail");
}

QString FormFixedAssetDepreciationDetail::dbTable()
{
    return QStringLiteral("fasFixedAssetDepreciationDetail");
}

void FormFixedAssetDepreciationDetail::uiSetup()
{
    setupUi(this);
}

void FormFixedAssetDepreciationDetail::fillLoadedRow(int row, const QString& asset, const QStringList& figures)
{
    const QString zero = QStringLiteral("0.00");
    // calculateRow reads these roles back by number: the first is the account to credit, the
    // second the account to debit, the third the depreciation time. Change both places together.
    _objectModel->setItem(row, AssetColumn,
                          assetCell(asset, figures,
                                     {{FirstFigureRole, figures.value(AccumulatedDepreciationAccountFigure)},
                                      {SecondFigureRole, figures.value(DepreciationAccountFigure)},
                                      {ThirdFigureRole, figures.value(DepreciationTimeFigure)}}));
    // The visible amount starts at zero until calculate runs. The value and the accumulated
    // revaluation together make the depreciable amount, and the accumulated depreciation limits
    // it.
    _objectModel->setItem(row, AmountColumn,
                          figureCell(zero, zero,
                                     {{FirstFigureRole, figures.value(ValueFigure)},
                                      {SecondFigureRole, figures.value(RevaluationCurrencyValueFigure)},
                                      {ThirdFigureRole, figures.value(AccumulatedRevaluationFigure)},
                                      {FourthFigureRole, figures.value(AccumulatedDepreciationFigure)}}));
}

// Sums, total and cells are touched only after the conversion has succeeded, so a row that fails
// leaves all three as they were.
bool FormFixedAssetDepreciationDetail::calculateRow(int row, QVariantMap* sums, TKDouble* total)
{
    const QString asset = cellValue(row, AssetColumn);
    const TKDouble depreciable = NKDecimalText::value(figure(row, AmountColumn, FirstFigureRole))
        + NKDecimalText::value(figure(row, AmountColumn, ThirdFigureRole));
    const TKDouble accumulated = NKDecimalText::value(figure(row, AmountColumn, FourthFigureRole));
    const QString time = figure(row, AssetColumn, ThirdFigureRole);
    TKDouble amount(0.0);
    // Keeps the division below from a zero or unreadable time. The row still gets an amount of
    // zero and the run goes on.
    if (!NKDecimalText::isNumber(time) || NKDecimalText::value(time) <= TKDouble(0.0)) {
        emit addLogEntry(tr("La familia del activo fijo '%1' no tiene tiempo de depreciación: el activo no se "
                            "deprecia")
                             .arg(asset),
                         WarningMessage);
    } else {
        // With a depreciable amount of 1200 over 60 the month takes 20. If 1190 is already
        // accumulated, 1200 - 20 - 1190 falls below 1, so the month takes 1200 - 1190 - 1 = 9.
        amount = depreciable / NKDecimalText::value(time);
        // The last depreciation leaves a book value of exactly 1.
        if (depreciable - amount - accumulated < TKDouble(1.0))
            amount = depreciable - accumulated - TKDouble(1.0);
    }
    // The suffix separates the debit and credit sums of one account. A negative amount stands only
    // if earlier rows already put both keys into the sums, so the row order matters.
    const QString debit = figure(row, AssetColumn, SecondFigureRole) + QStringLiteral("-D");
    const QString credit = figure(row, AssetColumn, FirstFigureRole) + QStringLiteral("-H");
    // An amount below zero goes back only where the entry posts it too:
    // the register and the entry never part.
    if (amount < TKDouble(0.0) && !(sums->contains(debit) && sums->contains(credit)))
        amount = TKDouble(0.0);
    const QString text = amountText(amount, decimals());
    // A zero amount needs no exchange rate, so it is not converted.
    QString updated = QStringLiteral("0");
    if (amount != TKDouble(0.0)) {
        NKComponentBase* master = component(masterForm);
        updated = master ? master->processRequestExec(QStringLiteral("RevaluationCurrencyValue"), text).toString()
                         : QString();
        if (!NKDecimalText::isNumber(updated)) {
            emit addLogEntry(tr("No es posible convertir la depreciación del activo fijo '%1' a la moneda de "
                                "actualización: revise el tipo de cambio y la configuración de activos fijos")
                                 .arg(asset),
                             WarningMessage);
            return false;
        }
    }
    *total = *total + amount;
    writeCell(row, AmountColumn, text);
    writeCell(row, AccumulatedColumn, amountText(amount + accumulated, decimals()));
    writeCell(row, UpdatedAmountColumn, updated.trimmed());
    addToSum(sums, debit, amount, text);
    addToSum(sums, credit, amount, text);
    return true;
}

// Stops at the first row that fails; the rows before it keep what was written. Without rows the
// result is an empty but valid map.
QVariant FormFixedAssetDepreciationDetail::calculate()
{
    QVariantMap sums;
    TKDouble total(0.0);
    for (int row = 0; row < assetRows(); ++row) {
        if (!calculateRow(row, &sums, &total))
            return QVariant();
    }
    if (_objectModel && _objectModel->rowCount() > 0)
        writeTotals({total});
    return sums;
}
