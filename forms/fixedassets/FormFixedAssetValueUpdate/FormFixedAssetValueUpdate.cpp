/*
 * Describes the value update run to its base, NKAssetRunForm, through a style record, and supplies
 * what is particular to it: the load arguments, the condition that finds later runs and the lines
 * of the accounting entry. The entry is built from two sets of account sums: the revaluations
 * handed in by the caller, and the depreciation updates that the detail form keeps from its last
 * calculation. Both sets are balanced against one inflation account.
 */
#include "FormFixedAssetValueUpdate.h"

#include "NKAccountingDecimals.h"
#include "NKAssetRunDetailForm.h"
#include "NKDecimalText.h"
#include "TKDouble.h"

namespace {

NKAssetRunForm::Style runStyle()
{
    NKAssetRunForm::Style style;
    style.keyField = QStringLiteral("pkyFixedAssetValueUpdate");
    style.keyWidget = QStringLiteral("xpkFixedAssetValueUpdate");
    style.detailForm = QStringLiteral("FormFixedAssetValueUpdateDetail");
    style.detailTable = QStringLiteral("fasFixedAssetValueUpdateDetail");
    style.detailRunField = QStringLiteral("codFixedAssetValueUpdate");
    // This list, amountColumns and amountFields run in parallel, so an entry added to or removed
    // from one must be changed in all three. Position 0 pairs the accumulated revaluation with
    // column 3; positions 1 and 2 both take column 4. Those numbers are RevaluationColumn and
    // DepreciationColumn of the detail form.
    style.accumulators = QStringList{QStringLiteral("fldAccumulatedRevaluationValue"),
                                     QStringLiteral("fldAccumulatedDepreciationValue"),
                                     QStringLiteral("fldYearDepreciationValue")};
    // The revaluation raises the first, the depreciation's update the others.
    style.amountColumns = QList<int>{3, 4, 4};
    style.amountFields = QStringList{QStringLiteral("fldRevaluationValue"), QStringLiteral("fldDepreciationUpdateValue"),
                                     QStringLiteral("fldDepreciationUpdateValue")};
    style.closedForms = QStringList{QStringLiteral("FormFixedAsset"), QStringLiteral("FormFixedAssetDepreciation")};
    style.entryDescription = FormFixedAssetValueUpdate::tr("Generado automáticamente por la revaluacion número : %1\n%2");
    style.zeroTotal = FormFixedAssetValueUpdate::tr("El valor total de la revaluacion es 0.");
    return style;
}

} // namespace

FormFixedAssetValueUpdate::FormFixedAssetValueUpdate()
    : NKAssetRunForm(runStyle())
{
}

QString FormFixedAssetValueUpdate::title()
{
    return tr("Actualización de Activo");
}

QString FormFixedAssetValueUpdate::componentName()
{
    return QStringLiteral("FormFixedAssetValueUpdate");
}

QString FormFixedAssetValueUpdate::dbTable()
{
    return QStringLiteral("fasFixedAssetValueUpdate");
}

void FormFixedAssetValueUpdate::uiSetup()
{
    setupUi(this);
}

QVariantList FormFixedAssetValueUpdate::loadArgument() const
{
    return QVariantList{xftCompanyBranch->currentValue(), dateText()};
}

// The text continues a WHERE clause and then opens a second SELECT, so anything appended to it
// would apply to the depreciation runs only. Another value update dated the same day blocks a new
// run but not an annulment, where ">=" could match the run's own date. A depreciation of that day
// counts in both cases.
QString FormFixedAssetValueUpdate::laterRunsWhere(bool annulment) const
{
    // Value updates after the date (on it too, for a new run) and
    // depreciation runs on or after it.
    return QStringLiteral("fldDate %1 '%2'AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT "
                          "pkyFixedAssetDepreciation FROM fasFixedAssetDepreciation WHERE fldDate >= '%2' AND "
                          "sysEnabled = 1 AND sysAuthorized = 1")
        .arg(annulment ? QStringLiteral(">") : QStringLiteral(">="), dateText());
}

QString FormFixedAssetValueUpdate::inflationAccount()
{
    const QVariant answer =
        processRequest(QStringLiteral("FormFixedAssetsConfig"), QStringLiteral("InflationAccount"), QVariant());
    // The answer may be a list or plain text. A list gives its first item, and an empty list an
    // empty account.
    const bool list = answer.type() == QVariant::List || answer.type() == QVariant::StringList;
    return (list ? answer.toList().value(0).toString() : answer.toString()).trimmed();
}

// With debit true, sums of 100 and -30 are passed on as they are for the debit side, and their
// total of 70 goes to the inflation account on the credit side. An empty map still passes an
// inflation amount of zero.
void FormFixedAssetValueUpdate::addGroup(NKAccountEntryGenerator& entry, const QVariantMap& sums, bool debit,
                                         const QString& inflation, int decimals)
{
    TKDouble total(0.0);
    for (auto sum = sums.constBegin(); sum != sums.constEnd(); ++sum) {
        total = total + NKDecimalText::value(sum.value().toString());
        addAmountLine(entry, sum.key(), sum.value().toString(), debit, decimals);
    }
    addAmountLine(entry, inflation, total.toQString(decimals), !debit, decimals);
}

void FormFixedAssetValueUpdate::addEntryLines(NKAccountEntryGenerator& entry, const QVariantMap& sums)
{
    const int decimals = NKAccountingDecimals::of(*this);
    const QString inflation = inflationAccount();
    // Every line goes on top: the depreciation's lines stand above the
    // revaluation's, each group's inflation line above its accounts.
    addGroup(entry, sums, true, inflation, decimals);
    NKAssetRunDetailForm* lines = detail();
    // These sums exist only after the detail form has calculated. Without that form the map is
    // empty. Passing false for debit reverses the sides: an update of 50 is credited to its
    // account and debited to inflation.
    const QVariantMap depreciation =
        lines ? lines->processRequestExec(QStringLiteral("DepreciationTotals"), QVariant()).toMap() : QVariantMap();
    addGroup(entry, depreciation, false, inflation, decimals);
}
