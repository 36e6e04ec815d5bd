/*
 * Works out for each asset how much the run changes its value and its accumulated depreciation.
 * Loading stores the source figures in item roles behind zero amounts; calculating reads those
 * roles, has the master form convert the revaluation-currency figures, and writes the results into
 * the cells. Since the inputs are kept apart from the displayed amounts, a new calculation starts
 * from the same figures. The revaluation sums are returned by calculate, while the depreciation
 * sums wait in a member until they are requested, so calculate must come first.
 */
#include "FormFixedAssetValueUpdateDetail.h"

#include "NKDecimalText.h"

#include <QStandardItemModel>

namespace {

const QString masterForm = QStringLiteral("FormFixedAssetValueUpdate");
// The value before the run keeps the precision of the figures it sums.
constexpr int previousValueDecimals = 10;

NKAssetRunDetailForm::Style detailStyle()
{
    NKAssetRunDetailForm::Style style;
    style.masterForm = masterForm;
    style.keyField = QStringLiteral("pkyFixedAssetValueUpdateDetail");
    style.gridName = QStringLiteral("xdvFixedAssetValueUpdateDetail");
    style.assetsRequest = QStringLiteral("GetFixedAssetsUpdate");
    // The totals passed to writeTotals in calculate follow this same order.
    style.totalColumns = QList<int>{FormFixedAssetValueUpdateDetail::RevaluationColumn,
                                    FormFixedAssetValueUpdateDetail::DepreciationColumn};
    return style;
}

} // namespace

FormFixedAssetValueUpdateDetail::FormFixedAssetValueUpdateDetail()
    : NKAssetRunDetailForm(detailStyle())
{
}

QString FormFixedAssetValueUpdateDetail::title()
{
    return tr("Detalle");
}

QString FormFixedAssetValueUpdateDetail::componentName()
{
    return QStringLiteral("FormFixedAssetValueUpdateDetail");
}

QString FormFixedAssetValueUpdateDetail::dbTable()
{
    return QStringLiteral("fasFixedAssetValueUpdateDetail");
}

void FormFixedAssetValueUpdateDetail::uiSetup()
{
    setupUi(this);
}

// The sums are those of the last calculation, and are empty before the first one or after one that
// failed. Any other request gets a null answer.
QVariant FormFixedAssetValueUpdateDetail::answer(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("DepreciationTotals"))
        return _depreciationTotals;
    return QVariant();
}

// The same role holds a different figure in each column: FirstFigureRole is an account in the
// asset cell, the value in the revaluation cell and the accumulated depreciation in the
// depreciation cell. calculateRow reads them back by the same pairs of column and role, so both
// must change together. A figure lacking from a short list is stored as empty text.
void FormFixedAssetValueUpdateDetail::fillLoadedRow(int row, const QString& asset, const QStringList& figures)
{
    const QString zero = QStringLiteral("0.00");
    _objectModel->setItem(row, AssetColumn,
                          assetCell(asset, figures,
                                     {{FirstFigureRole, figures.value(RevaluationAccountFigure)},
                                      {SecondFigureRole, figures.value(AccumulatedDepreciationAccountFigure)}}));
    _objectModel->setItem(row, RevaluationColumn,
                          figureCell(zero, zero,
                                     {{FirstFigureRole, figures.value(ValueFigure)},
                                      {SecondFigureRole, figures.value(RevaluationCurrencyValueFigure)},
                                      {ThirdFigureRole, figures.value(AccumulatedRevaluationFigure)}}));
    _objectModel->setItem(row, DepreciationColumn,
                          figureCell(zero, zero,
                                     {{FirstFigureRole, figures.value(AccumulatedDepreciationFigure)},
                                      {SecondFigureRole, figures.value(UpdatedAccumulatedDepreciationFigure)}}));
}

// The master form converts, so that the run's own rates apply. A master that is not loaded and an
// answer that is not a number both end as empty text, which calculateRow takes as a failure.
QString FormFixedAssetValueUpdateDetail::converted(const QString& amount)
{
    NKComponentBase* master = component(masterForm);
    const QString text =
        master ? master->processRequestExec(QStringLiteral("UpdateCurrencyValue"), amount).toString() : QString();
    return NKDecimalText::isNumber(text) ? text : QString();
}

// A value of 1000 with an earlier revaluation of 200, converted to 1500, gives a rise of 300 and a
// previous value of 1200. An accumulated depreciation of 400, converted to 450, gives an update of
// 50. A negative result is kept as it is.
bool FormFixedAssetValueUpdateDetail::calculateRow(int row, QVariantMap* revaluations, TKDouble* revaluationTotal,
                                                   TKDouble* depreciationTotal)
{
    const TKDouble value = NKDecimalText::value(figure(row, RevaluationColumn, FirstFigureRole));
    const TKDouble revaluation = NKDecimalText::value(figure(row, RevaluationColumn, ThirdFigureRole));
    const QString depreciationText = figure(row, DepreciationColumn, FirstFigureRole);
    const TKDouble depreciation = NKDecimalText::value(depreciationText);
    // Both conversions come before anything is written, so a row that fails changes neither its
    // cells nor the sums.
    const QString convertedValue = converted(figure(row, RevaluationColumn, SecondFigureRole));
    const QString convertedDepreciation = converted(figure(row, DepreciationColumn, SecondFigureRole));
    // A value the rates do not convert would count as nothing and wipe the
    // asset's value out.
    if (convertedValue.isEmpty() || convertedDepreciation.isEmpty()) {
        emit addLogEntry(tr("No es posible convertir los valores del activo fijo '%1' desde la moneda de "
                            "actualización: revise el tipo de cambio y la configuración de activos fijos")
                             .arg(cellValue(row, AssetColumn)),
                         WarningMessage);
        return false;
    }
    const TKDouble rise = NKDecimalText::value(convertedValue) - value - revaluation;
    const TKDouble update = NKDecimalText::value(convertedDepreciation) - depreciation;
    // The formatted texts are for the cells; the run's totals add the figures themselves.
    const QString riseText = amountText(rise, decimals());
    const QString updateText = amountText(update, decimals());
    *revaluationTotal = *revaluationTotal + rise;
    *depreciationTotal = *depreciationTotal + update;
    writeCell(row, RevaluationColumn, riseText);
    writeCell(row, DepreciationColumn, updateText);
    writeCell(row, PreviousValueColumn, (value + revaluation).toQString(previousValueDecimals));
    writeCell(row, PreviousDepreciationColumn, depreciationText);
    addToSum(revaluations, figure(row, AssetColumn, FirstFigureRole), rise, riseText);
    addToSum(&_depreciationTotals, figure(row, AssetColumn, SecondFigureRole), update, updateText);
    return true;
}

// A null result means that a row could not be converted, whereas an empty map means that there
// were no assets to calculate. The first failing row ends the loop and drops the depreciation
// sums, so no partial sums are left to request.
QVariant FormFixedAssetValueUpdateDetail::calculate()
{
    QVariantMap revaluations;
    // The member outlives the call, so without this a second calculation would add its updates to
    // those of the first.
    _depreciationTotals.clear();
    TKDouble revaluationTotal(0.0);
    TKDouble depreciationTotal(0.0);
    for (int row = 0; row < assetRows(); ++row) {
        if (!calculateRow(row, &revaluations, &revaluationTotal, &depreciationTotal)) {
            _depreciationTotals.clear();
            return QVariant();
        }
    }
    // An empty grid gets no totals.
    if (_objectModel && _objectModel->rowCount() > 0)
        writeTotals({revaluationTotal, depreciationTotal});
    return revaluations;
}
