/*
 * Supplies what is particular to the monthly depreciation run, while NKAssetRunForm carries the
 * run itself. runStyle hands the base the names of the fields, tables and forms it works with, and
 * the overrides add the family field, the period, the queries for later runs and the lines of the
 * accounting entry. The date is kept on the last day of its month while a run is being added: a
 * change goes through periodChanged to setPeriod, which moves the date, asks for its rates and
 * requests a reload.
 */
#include "FormFixedAssetDepreciation.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKExchangeRatePage.h"
#include "NKSqlLiteral.h"

namespace {

const QString categoryForm = QStringLiteral("FormFixedAssetCategory");

NKAssetRunForm::Style runStyle()
{
    NKAssetRunForm::Style style;
    style.keyField = QStringLiteral("pkyFixedAssetDepreciation");
    style.keyWidget = QStringLiteral("xpkFixedAssetDepreciation");
    style.detailForm = QStringLiteral("FormFixedAssetDepreciationDetail");
    style.detailTable = QStringLiteral("fasFixedAssetDepreciationDetail");
    style.detailRunField = QStringLiteral("codFixedAssetDepreciation");
    // The three lists belong together by position: the first two accumulators go with column 3 and
    // fldAmount, the last with column 5 and fldUpdatedAmount. A change to one list needs the same
    // change in the others.
    style.accumulators = QStringList{QStringLiteral("fldAccumulatedDepreciationValue"),
                                     QStringLiteral("fldYearDepreciationValue"),
                                     QStringLiteral("fldUpdatedAccumulatedDepreciationValue")};
    // The month's amount raises the first two, its value in the
    // revaluation currency the third.
    style.amountColumns = QList<int>{3, 3, 5};
    style.amountFields = QStringList{QStringLiteral("fldAmount"), QStringLiteral("fldAmount"),
                                     QStringLiteral("fldUpdatedAmount")};
    style.closedForms = QStringList{QStringLiteral("FormFixedAsset"), QStringLiteral("FormFixedAssetValueUpdate")};
    style.entryDescription = FormFixedAssetDepreciation::tr("Generado automáticamente por la depreciacion número : %1\n%2");
    style.zeroTotal = FormFixedAssetDepreciation::tr("El valor total de depreciacion es 0.");
    return style;
}

} // namespace

QDate FormFixedAssetDepreciation::monthEnd(const QDate& date)
{
    // Goes to the first of the month, one month on and one day back, so month lengths need no
    // table. From 10 February in a leap year: 1 February, 1 March, 29 February.
    return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
}

FormFixedAssetDepreciation::FormFixedAssetDepreciation()
    : NKAssetRunForm(runStyle())
{
}

QString FormFixedAssetDepreciation::title()
{
    return tr("Depreciación de Activo");
}

QString FormFixedAssetDepreciation::componentName()
{
    return QStringLiteral("FormFixedAssetDepreciation");
}

QString FormFixedAssetDepreciation::dbTable()
{
    return QStringLiteral("fasFixedAssetDepreciation");
}

void FormFixedAssetDepreciation::uiSetup()
{
    setupUi(this);
}

void FormFixedAssetDepreciation::createUIPost()
{
    NKAssetRunForm::createUIPost();
    connect(xtfFamily, &DKForeignTextField::editingFinished, this, &NKAssetRunForm::dataChanged);
}

void FormFixedAssetDepreciation::followPeriod(bool following)
{
    // Disconnecting first leaves at most one connection, however often following is asked for; two
    // would run periodChanged twice for one change.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormFixedAssetDepreciation::periodChanged);
    if (following)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormFixedAssetDepreciation::periodChanged);
}

void FormFixedAssetDepreciation::setPeriod(const QDate& date)
{
    // The period is a month, dated by its last day; its rates are those
    // of that day, asked once.
    followPeriod(false);
    // Moving the date emits dateChanged. If the signal were still connected, periodChanged would
    // enter setPeriod again and the rates would be asked a second time.
    xdfDate->setDate(monthEnd(date));
    followPeriod(true);
    ratePage()->showLastRatesOf(xdfDate->date());
    setReloadNeeded();
}

void FormFixedAssetDepreciation::prepareNewRun()
{
    // The period chooses the rates, not each day the user passes.
    ratePage()->keepSheet();
    xftProductionProjection->setEnabled(true);
    // Moves the date already shown to its month end and, by its last steps, also starts following
    // the user's changes.
    setPeriod(xdfDate->date());
}

void FormFixedAssetDepreciation::periodChanged(QDate date)
{
    if (_currentAction == Adding)
        setPeriod(date);
}

void FormFixedAssetDepreciation::editSetupConf()
{
    // The date of a saved run must not be moved or fetch new rates, so it is no longer followed.
    followPeriod(false);
    xftProductionProjection->setEnabled(false);
    NKAssetRunForm::editSetupConf();
}

void FormFixedAssetDepreciation::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Only families can be chosen here. Level 1 has no upper levels, so the level alone is enough
    // for the category's filter, which must be set before the panel opens.
    if (foreignText == xtfFamily)
        askComponent(categoryForm, QStringLiteral("SetFilterLevel"), QStringList{QStringLiteral("1")});
    NKAssetRunForm::preShowSearchPanel(foreignText);
}

QVariantList FormFixedAssetDepreciation::loadArgument() const
{
    // The order is family, branch, date, as in the depreciationWhere of the asset form.
    return QVariantList{xtfFamily->currentValue(), xftCompanyBranch->currentValue(), dateText()};
}

// The text continues a condition begun by the caller's query and adds the depreciation runs
// through a UNION. For an annulment only strictly later dates count, which leaves out the run
// itself. For a new run the same date counts too: with family 4, a run of that day matters if it
// covers family 4 or has no family, while a run of a later day matters for any family. Without a
// family, each run from that day on counts.
QString FormFixedAssetDepreciation::laterRunsWhere(bool annulment) const
{
    const QString family = xtfFamily->currentValue().trimmed();
    // Later value updates, and the depreciation runs that cover the family.
    if (annulment)
        return QStringLiteral("fldDate > '%2' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT "
                              "pkyFixedAssetDepreciation FROM fasFixedAssetDepreciation WHERE (fldDate > '%2' AND "
                              "(codFamily IS NULL OR codFamily = %1)) AND sysEnabled = 1 AND sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(family), dateText());
    if (!family.isEmpty())
        return QStringLiteral("fldDate > '%2' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT "
                              "pkyFixedAssetDepreciation FROM fasFixedAssetDepreciation WHERE (fldDate > '%2' OR "
                              "(fldDate = '%2'  AND (codFamily IS NULL OR codFamily = %1))) AND sysEnabled = 1 AND "
                              "sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(family), dateText());
    return QStringLiteral("fldDate > '%1' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT "
                          "pkyFixedAssetDepreciation FROM fasFixedAssetDepreciation WHERE fldDate >= '%1' AND "
                          "sysEnabled = 1 AND sysAuthorized = 1")
        .arg(dateText());
}

void FormFixedAssetDepreciation::addEntryLines(NKAccountEntryGenerator& entry, const QVariantMap& sums)
{
    const int decimals = NKAccountingDecimals::of(*this);
    // Each line goes on top: the last key's line stands first.
    for (auto sum = sums.constBegin(); sum != sums.constEnd(); ++sum) {
        // The key carries two parts joined by a hyphen. For 5201-D the line gets 5201 and a true
        // flag; another second part, or none, gives false.
        const QStringList parts = sum.key().split(QLatin1Char('-'));
        addAmountLine(entry, parts.value(0), sum.value().toString(), parts.value(1) == QLatin1String("D"), decimals);
    }
}
