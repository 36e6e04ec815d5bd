/*
 * Drives two fixed-asset run forms the way a user would and checks the outcome in the forms, in
 * the requests sent and in the database. One session, opened before the first case, is shared to
 * the end, so what one case saves is there for the cases after it. The early cases only calculate
 * or query; then a depreciation of November 2026 is saved, a value update of December follows, and
 * the last case annuls both in reverse order. The balances read at the start are the yardstick for
 * refused saves and for the annulments. Cases that build on a saved run call savedBefore(), which
 * lets them run alone too.
 */
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKAssetAccumulators.h"
#include "NKComponentBase.h"
#include "NKFixedAssetsTestSession.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKMovementSteps.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString depreciationForm = QStringLiteral("FormFixedAssetDepreciation");
const QString valueUpdateForm = QStringLiteral("FormFixedAssetValueUpdate");
// Looked for word for word in the session's logs, both when a save is refused and when an
// annulment is, so it has to match the text the forms report.
const QString laterRuns = QStringLiteral("Ya existen movimientos de actualización o depreciación posteriores a la "
                                         "fecha, debe anular primero dichos movimientos");
// An upper limit, not a pause: the waits that use it end as soon as their condition holds.
constexpr int waitMs = 10000;

// A map of sums as "key=amount" texts, in key order.
QStringList entries(const QVariantMap& sums)
{
    // Comparing texts instead of variants makes a number 148.5 equal to the string "148.5", while
    // "0.00" and "0" stay different. A failed comparison can also print the two lists.
    QStringList texts;
    for (auto sum = sums.constBegin(); sum != sums.constEnd(); ++sum)
        texts << QStringLiteral("%1=%2").arg(sum.key(), sum.value().toString());
    return texts;
}

} // namespace

// The depreciation and value-update runs against the stand-in server over
// real TCP: the period and the later-run checks, each run's amounts, its
// save with its rows, entry and accumulators in one request, a save the
// server refuses once and the user accepts again, the checks that refuse
// a save, and the annulments that put the accumulators back.
class tst_FormFixedAssetRuns : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order they are declared here, and later cases count on
    // runs saved by earlier ones, so moving a slot changes what the following cases find.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void periodIsTheMonthEnd_data();
    void periodIsTheMonthEnd();
    void laterRunQueries_data();
    void laterRunQueries();
    void depreciationAmounts_data();
    void depreciationAmounts();
    void revaluationAmounts_data();
    void revaluationAmounts();
    void accumulatorAmountsMustBeNumbers_data();
    void accumulatorAmountsMustBeNumbers();
    // From here on cases write runs to the database. The cases above expect no later run on
    // record, so they have to stay above this one.
    void depreciationRunSavesOnceAfterRefusal();
    void depreciationRefusals_data();
    void depreciationRefusals();
    // Expects assets 40 and 41 at their starting balances, so it has to stay ahead of the case
    // that saves the value update.
    void unconvertedValuesRefuseTheRevaluation();
    void valueUpdateRunSaves();
    void annulmentsPutTheAccumulatorsBack();

private:
    // A new run of that date and document number, its rates chosen.
    bool start(NKComponentBase* run, const QDate& date, const QString& number);
    // Presses "Cargar Datos" as the user does.
    bool pressLoad(NKComponentBase* run);
    // Gives the first text of the result, or an empty string when the query finds no row, since
    // QStringList::value() tolerates a missing index.
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }
    // The earlier case run first when the run it saves (that document
    // number in that table) is not on record: this case runs alone.
    void savedBefore(void (tst_FormFixedAssetRuns::*earlierCase)(), const QString& table,
                     const QString& documentNumber);
    // Joins the log texts with line breaks, so one contains() searches them all and a failed check
    // can print them whole.
    QString logs() const { return _session->host().logTexts().join('\n'); }
    // Each asset's "accumulated depreciation|year|updated|revaluation".
    QStringList accumulators(const QString& assets) const;
    // One text per row, the totals row included as the last one. Expected lists therefore need one
    // more entry than there are assets, or have to be cut.
    QStringList shownColumn(NKComponentBase* detail, int column) const;
    template <class Widget>
    Widget* field(NKComponentBase* form, const char* name) const
    {
        // Finds a child by object name and type together; the result is null when the form has no
        // child that matches both.
        return form->findChild<Widget*>(QLatin1String(name));
    }

    // Owns the session alone. The form pointers below are plain pointers used without ownership,
    // and are not to be used once the session is gone.
    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _depreciation = nullptr;
    NKComponentBase* _valueUpdate = nullptr;
    NKComponentBase* _depreciationDetail = nullptr;
    NKComponentBase* _valueUpdateDetail = nullptr;
    // Balances of the six assets before any run, in key order: positions 0 to 3 are assets 9, 10,
    // 11 and 13 of the depreciation, positions 4 and 5 are assets 40 and 41 of the value update.
    // The mid() calls below rely on that split.
    QStringList _accumulatorsBefore;
};

void tst_FormFixedAssetRuns::initTestCase()
{
    QString error;
    _session = NKMovementSteps::accountingSession(
        QStringList{depreciationForm, "FormFixedAssetDepreciationDetail", valueUpdateForm,
                    "FormFixedAssetValueUpdateDetail", "FormFixedAsset", "FormFixedAssetCategory",
                    "FormFixedAssetClassification", "FormFixedAssetMovement", "FormCompany", "FormPerson",
                    "FormExpensesConcept", "FormProductionProjection"}
            + NKFixedAssetsTestSession::documentStandins(),
        {FileTestSupport::sourcePath("tests/forms/fixedassets/runmodules")}, &error);
    // A session that could not be set up comes back null, and the error text then tells why. A
    // failure in initTestCase makes QtTest skip all the cases.
    QVERIFY2(_session, qPrintable(error));
    // These three are opened ahead of the run forms; the configuration form is used again later,
    // when a case changes its revaluation currency.
    for (const char* name : {"FormFixedAssetCategory", "FormFixedAsset", "FormFixedAssetsConfig"})
        QVERIFY2(_session->open(name), name);
    _depreciation = _session->open(depreciationForm);
    _valueUpdate = _session->open(valueUpdateForm);
    QVERIFY(_depreciation && _valueUpdate);
    // The detail forms are looked up, not opened, and only after both run forms are open.
    _depreciationDetail = _session->form("FormFixedAssetDepreciationDetail");
    _valueUpdateDetail = _session->form("FormFixedAssetValueUpdateDetail");
    QVERIFY(_depreciationDetail && _valueUpdateDetail);
    // Must be read before any case saves. The query sorts by key, so the order written here does
    // not matter, but the set of assets does.
    _accumulatorsBefore = accumulators("9, 10, 11, 13, 40, 41");
}

void tst_FormFixedAssetRuns::init()
{
    // QtTest calls init() before each data row as well as before each plain case, so clearing
    // happens between the rows of one table too.
    _session->clearRecords();
}

void tst_FormFixedAssetRuns::cleanupTestCase()
{
    // The form pointers are cleared before the session is destroyed, so none of them is left
    // pointing at a form that went with it.
    _depreciation = _valueUpdate = _depreciationDetail = _valueUpdateDetail = nullptr;
    _session.reset();
}

// Returns false as soon as a step fails. The date goes in before the context, and the method
// returns only once the exchange rate has a valid value, so callers can load and calculate
// straight away.
bool tst_FormFixedAssetRuns::start(NKComponentBase* run, const QDate& date, const QString& number)
{
    // Each case starts from a new run, as the user's "add" gives it.
    if (!QMetaObject::invokeMethod(run, "functionAddRecord")
        || run->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<DKDateField>(run, "xdfDate")->setDate(date);
    field<DKRegularField>(run, "xrfDocumentNumber")->setText(number);
    auto* rate = field<DKForeignTextField>(run, "xftExchangeRate");
    // Typing the context is what the rate waits on. The rate can arrive later than the key, so the
    // event loop is kept running until the field holds a value and reports it valid, or the limit
    // passes.
    return NKFormTestSession::typeKey(run, "xftContext", "1")
        && QTest::qWaitFor(
            [rate] { return !rate->currentValue().isEmpty() && rate->status() == DKForeignTextField::Valid; }, waitMs);
}

bool tst_FormFixedAssetRuns::pressLoad(NKComponentBase* run)
{
    // A click sent to a disabled button does nothing, so the button's state is checked first and
    // reported. True means only that the click was sent, not that any asset was loaded.
    auto* load = field<QPushButton>(run, "pbtLoad");
    if (!load || !load->isEnabled() || !load->isVisibleTo(run))
        return false;
    QTest::mouseClick(load, Qt::LeftButton);
    return true;
}

QStringList tst_FormFixedAssetRuns::accumulators(const QString& assets) const
{
    // Each text starts with the asset's key, as in "10:100|100|100|0". The %g format drops
    // trailing zeros, so 1199.0 reads 1199, and QString::arg() leaves it alone because it replaces
    // only numbered markers such as %1. The list of assets goes into the SQL as it is given.
    return _session->rows(QStringLiteral("SELECT pkyFixedAsset || ':' || printf('%g', fldAccumulatedDepreciationValue) "
                                         "|| '|' || printf('%g', fldYearDepreciationValue) || '|' || printf('%g', "
                                         "fldUpdatedAccumulatedDepreciationValue) || '|' || printf('%g', "
                                         "fldAccumulatedRevaluationValue) FROM fasFixedAsset WHERE pkyFixedAsset IN "
                                         "(%1) ORDER BY pkyFixedAsset")
                              .arg(assets));
}

QStringList tst_FormFixedAssetRuns::shownColumn(NKComponentBase* detail, int column) const
{
    QStringList texts;
    QStandardItemModel* rows = detail->componentObjectModel();
    // A cell without an item gives an empty text instead of being left out, so positions in the
    // list stay equal to row numbers.
    for (int row = 0; row < rows->rowCount(); ++row)
        texts << (rows->item(row, column) ? rows->item(row, column)->text() : QString());
    return texts;
}

void tst_FormFixedAssetRuns::periodIsTheMonthEnd_data()
{
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QDate>("period");
    // The chosen day lies inside the month, so a date left as typed would fail: 15 March has to
    // become 31 March. The 2024 row tells a real calendar from a fixed 28 days for February.
    QTest::newRow("mid-March") << QDate(2026, 3, 15) << QDate(2026, 3, 31);
    QTest::newRow("leap February") << QDate(2024, 2, 10) << QDate(2024, 2, 29);
    QTest::newRow("December") << QDate(2026, 12, 2) << QDate(2026, 12, 31);
}

void tst_FormFixedAssetRuns::periodIsTheMonthEnd()
{
    QFETCH(QDate, chosen);
    QFETCH(QDate, period);
    // The run starts in November, a month none of the rows uses, so the period that is checked can
    // only come from the date set next.
    QVERIFY(start(_depreciation, QDate(2026, 11, 3), "P-1"));
    field<DKDateField>(_depreciation, "xdfDate")->setDate(chosen);
    // The field itself moves to the end of the month, and the form's "Date" request must answer
    // the same day as ISO text, the format the queries compare with.
    QCOMPARE(field<DKDateField>(_depreciation, "xdfDate")->date(), period);
    QCOMPARE(_depreciation->processRequestExec("Date", {}).toString(), period.toString("yyyy-MM-dd"));
}

void tst_FormFixedAssetRuns::laterRunQueries_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("annulment");
    QTest::addColumn<QString>("where");
    // An annulment looks for strictly later dates, because the run being annulled stands on the
    // date itself. A depreciation is held back only by runs of its own family or by runs of all
    // families, which carry a NULL family.
    QTest::newRow("depreciation annulled")
        << depreciationForm << "1" << true
        << "fldDate > '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT pkyFixedAssetDepreciation "
           "FROM fasFixedAssetDepreciation WHERE (fldDate > '2026-11-30' AND (codFamily IS NULL OR codFamily = '1')) "
           "AND sysEnabled = 1 AND sysAuthorized = 1";
    // For a save, a later run of any family counts, but on the same date only one of the same
    // family or of all families does. With family 1 saved on 30 November, family 2 may still be
    // run for that day.
    QTest::newRow("depreciation of a family")
        << depreciationForm << "1" << false
        << "fldDate > '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT pkyFixedAssetDepreciation "
           "FROM fasFixedAssetDepreciation WHERE (fldDate > '2026-11-30' OR (fldDate = '2026-11-30'  AND (codFamily "
           "IS NULL OR codFamily = '1'))) AND sysEnabled = 1 AND sysAuthorized = 1";
    // A run of all families overlaps each single family, so any depreciation on the same date
    // already stands in its way: the comparison turns from > to >= and the family condition goes.
    QTest::newRow("depreciation of all families")
        << depreciationForm << "" << false
        << "fldDate > '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT pkyFixedAssetDepreciation "
           "FROM fasFixedAssetDepreciation WHERE fldDate >= '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1";
    // Annulling a value update leaves its own date out of the first half of the UNION, but a
    // depreciation of that same date still counts. The missing space before AND is part of the
    // text compared.
    QTest::newRow("value update annulled")
        << valueUpdateForm << "" << true
        << "fldDate > '2026-11-30'AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT pkyFixedAssetDepreciation "
           "FROM fasFixedAssetDepreciation WHERE fldDate >= '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1";
    // Saving differs from annulling in the first half alone, where >= also finds a run on the very
    // same date.
    QTest::newRow("value update saved")
        << valueUpdateForm << "" << false
        << "fldDate >= '2026-11-30'AND sysEnabled = 1 AND sysAuthorized = 1 UNION SELECT pkyFixedAssetDepreciation "
           "FROM fasFixedAssetDepreciation WHERE fldDate >= '2026-11-30' AND sysEnabled = 1 AND sysAuthorized = 1";
    // A family key that would change the query is quoted, quotes doubled.
    QTest::newRow("family with a quote")
        << depreciationForm << "1' OR '1'='1" << true
        << "(codFamily IS NULL OR codFamily = '1'' OR ''1''=''1')";
}

void tst_FormFixedAssetRuns::laterRunQueries()
{
    QFETCH(QString, form);
    QFETCH(QString, family);
    QFETCH(bool, annulment);
    QFETCH(QString, where);
    NKComponentBase* run = _session->form(form);
    QVERIFY(start(run, QDate(2026, 11, 30), "Q-1"));
    // The same code serves both forms. Where a form has no family field the pointer is null and
    // the row's empty family is not used.
    if (auto* families = field<DKForeignTextField>(run, "xtfFamily"))
        families->setCurrentValue(family);
    // Choosing the date, context and family may itself send queries. Taking the last one away here
    // leaves the query of the next request as the one examined.
    _session->takeLastSelect();
    // No run stands yet: the query finds nothing.
    QVERIFY(run->processRequestExec("DateValidation", annulment).toBool());
    const QString select = NKFixedAssetsTestSession::readBack(_session->takeLastSelect());
    // Only the request's name and the conditions are compared, by contains(), so other parts of
    // the query may change without breaking this case.
    QVERIFY2(select.contains("<RequestName>SELMovements</RequestName>"), qPrintable(select));
    QVERIFY2(select.contains(where), qPrintable(select));
}

void tst_FormFixedAssetRuns::depreciationAmounts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("accumulated");
    QTest::addColumn<QVariantMap>("sums");
    QTest::addColumn<QString>("warning");
    // Keys in text order ("10" before "9"); 1200 over 12 months is 100; a
    // book value of 1 left; 0.5 below it given back where its accounts
    // are summed already.
    QTest::newRow("furniture") << "1" << QStringList{"100", "0", "-0.5", "49", "148.5"}
                               << QStringList{"100", "1199", "1199", "1199", ""}
                               << QVariantMap{{"5105-D", "148.5"}, {"1209-H", "148.5"}} << "";
    // 0.5 below a book value of 1, with no account summed: nothing moves.
    QTest::newRow("vehicle below its last unit")
        << "2" << QStringList{"0", "0"} << QStringList{"1199.5", ""} << QVariantMap{} << "";
    // Without a depreciation time there is no monthly amount, so the asset stays at 0 and a
    // message names it. Here asset 31 is named, although the row asks for family 3.
    QTest::newRow("no depreciation time") << "3" << QStringList{"0", "0"} << QStringList{"0", ""} << QVariantMap{}
                                          << "La familia del activo fijo '31' no tiene tiempo de depreciación";
}

void tst_FormFixedAssetRuns::depreciationAmounts()
{
    QFETCH(QString, family);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, accumulated);
    QFETCH(QVariantMap, sums);
    QFETCH(QString, warning);
    // The detail form is asked directly, without a run form and without saving, so no balance
    // changes. Loading comes first, because the calculation works on the rows loaded.
    _depreciationDetail->processRequestExec("LoadFixedAssets", QVariantList{family, "", "2026-11-30"});
    // The expected amounts include the totals row, so their number is also the number of rows:
    // four assets of family 1 make five rows.
    QCOMPARE(_depreciationDetail->componentObjectModel()->rowCount(), amounts.size());
    QCOMPARE(entries(_depreciationDetail->processRequestExec("CalculateValues", {}).toMap()), entries(sums));
    QCOMPARE(shownColumn(_depreciationDetail, 3), amounts);
    QStringList accumulatedShown = shownColumn(_depreciationDetail, 4);
    // The last row belongs to the totals and its accumulated cell is not under test, so it is
    // blanked to match the empty text in the table.
    accumulatedShown.last() = QString();
    QCOMPARE(accumulatedShown, accumulated);
    QCOMPARE(shownColumn(_depreciationDetail, 2).last(), QStringLiteral("TOTALES :"));
    // The message is looked for only where the row expects one; the other rows do not claim that
    // the log stays empty.
    if (!warning.isEmpty())
        QVERIFY2(logs().contains(warning), qPrintable(logs()));
}

void tst_FormFixedAssetRuns::revaluationAmounts_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("revaluations");
    QTest::addColumn<QStringList>("updates");
    QTest::addColumn<QStringList>("previousValues");
    QTest::addColumn<QVariantMap>("sums");
    QTest::addColumn<QVariantMap>("depreciationSums");
    // H = R' - V - AR, I = RD' - AD; the value before keeps 10 decimals.
    QTest::newRow("a tenth up") << "2" << QStringList{"100", "50", "150"} << QStringList{"30", "10", "40"}
                                << QStringList{"1000", "500"} << QVariantMap{{"3106", "150"}}
                                << QVariantMap{{"1212", "40"}};
    // +10 and -10 on one account: an entry of 0.00; nothing to update: no entry.
    QTest::newRow("up and down") << "3" << QStringList{"10", "-10", "0"} << QStringList{"0", "0", "0"}
                                 << QStringList{"1000.75", "1000"} << QVariantMap{{"3106", "0.00"}} << QVariantMap{};
    // When no asset moves, both maps are empty. That differs from movements that cancel out, which
    // still leave their account with a sum of 0.00.
    QTest::newRow("unchanged") << "4" << QStringList{"0", "0", "0"} << QStringList{"0", "0", "0"}
                               << QStringList{"800", "300"} << QVariantMap{} << QVariantMap{};
}

void tst_FormFixedAssetRuns::revaluationAmounts()
{
    QFETCH(QString, branch);
    QFETCH(QStringList, revaluations);
    QFETCH(QStringList, updates);
    QFETCH(QStringList, previousValues);
    QFETCH(QVariantMap, sums);
    QFETCH(QVariantMap, depreciationSums);
    // Unlike the depreciation amounts, these need a started run, since the assets' values are
    // converted with the rates chosen on it.
    QVERIFY(start(_valueUpdate, QDate(2026, 12, 15), "A-1"));
    _valueUpdateDetail->processRequestExec("LoadFixedAssets", QVariantList{branch, "2026-12-15"});
    QCOMPARE(entries(_valueUpdateDetail->processRequestExec("CalculateValues", {}).toMap()), entries(sums));
    QCOMPARE(entries(_valueUpdateDetail->processRequestExec("DepreciationTotals", {}).toMap()),
             entries(depreciationSums));
    QCOMPARE(shownColumn(_valueUpdateDetail, 3), revaluations);
    QCOMPARE(shownColumn(_valueUpdateDetail, 4), updates);
    // The previous values have no expected text for the totals row, so the shown column is cut to
    // the assets before it is compared.
    QCOMPARE(shownColumn(_valueUpdateDetail, 5).mid(0, previousValues.size()), previousValues);
}

void tst_FormFixedAssetRuns::accumulatorAmountsMustBeNumbers_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expression");
    // An empty expression marks a row that must be refused. Spaces around a number are accepted
    // and do not reach the SQL, but an amount that holds anything beyond a number is refused, as
    // is a key that is not a number, since both become part of a statement.
    QTest::newRow("plain") << "10" << "100" << "fldAccumulatedDepreciationValue - 100";
    QTest::newRow("decimals") << "10" << " 0.5 " << "fldAccumulatedDepreciationValue - 0.5";
    QTest::newRow("empty") << "10" << "" << "";
    QTest::newRow("expression") << "10" << "100 + (SELECT 1)" << "";
    QTest::newRow("two statements") << "10" << "1; DELETE FROM fasFixedAsset" << "";
    QTest::newRow("key not a number") << "10 OR 1=1" << "100" << "";
}

void tst_FormFixedAssetRuns::accumulatorAmountsMustBeNumbers()
{
    QFETCH(QString, asset);
    QFETCH(QString, amount);
    QFETCH(QString, expression);
    // One field is named, so each asset brings one amount. Direction::Lower gives the subtraction
    // an annulment needs; a save adds instead.
    const NKAssetAccumulators accumulators(*_depreciation, {"fldAccumulatedDepreciationValue"});
    // Starts with a text of its own, so that the empty fragment expected after a refusal proves
    // that update() cleared it and did not merely leave it untouched.
    QString fragment = QStringLiteral("left over");
    const bool made = accumulators.update({{asset, {amount}}}, NKAssetAccumulators::Direction::Lower, &fragment);
    QCOMPARE(made, !expression.isEmpty());
    if (made) {
        QVERIFY2(fragment.contains(expression), qPrintable(fragment));
        return;
    }
    QCOMPARE(fragment, QString());
    QVERIFY2(logs().contains(QStringLiteral("Los importes del activo fijo '%1' no son válidos").arg(asset)),
             qPrintable(logs()));
}

void tst_FormFixedAssetRuns::depreciationRunSavesOnceAfterRefusal()
{
    // 10 November becomes the period 30 November. Document number 12 is what savedBefore() later
    // searches for, so the two have to change together.
    QVERIFY(start(_depreciation, QDate(2026, 11, 10), "12"));
    QVERIFY(NKFormTestSession::typeKey(_depreciation, "xtfFamily", "1"));
    field<DKTextField>(_depreciation, "xtfDescription")->setPlainText("Enero");
    QVERIFY(pressLoad(_depreciation));
    // Counts are compared with these readings and not with fixed numbers, so the case does not
    // depend on how many runs or entries the database starts with.
    const QString runsBefore = value("SELECT COUNT(*) FROM fasFixedAssetDepreciation");
    const QString entriesBefore = value("SELECT COUNT(*) FROM actAccountEntry");

    // The server refuses the assets' update: nothing of the save lands.
    QVERIFY(_session->refuseOnce("fasFixedAsset", NKTestServerSession::Update));
    // accept() is true even for this refused save, so its result does not prove that anything was
    // stored; the counts that follow do.
    QVERIFY(_session->accept(_depreciation));
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetDepreciation"), runsBefore);
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry"), entriesBefore);
    QCOMPARE(accumulators("9, 10, 11, 13"), _accumulatorsBefore.mid(0, 4));
    // The user must be able to try again from the same form, without loading the assets or typing
    // the data a second time.
    QVERIFY(NKFormTestSession::acceptEnabled(_depreciation));

    // Accepted again: the run, its entry, its rows and the rise, once.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_depreciation), qPrintable(logs()));
    const QString request = NKFixedAssetsTestSession::saveInto(_session->takeSentRequests(), "fasFixedAssetDepreciation");
    // The closing tag is part of each search text because fasFixedAsset is also the start of the
    // other table names. A missing table gives -1, which the chain of comparisons rejects along
    // with a wrong order.
    const int runAt = request.indexOf("<Table>fasFixedAssetDepreciation</Table>");
    const int entryAt = request.indexOf("<Table>actAccountEntry</Table>");
    const int assetsAt = request.indexOf("<Table>fasFixedAsset</Table>");
    const int rowsAt = request.indexOf("<Table>fasFixedAssetDepreciationDetail</Table>");
    QVERIFY2(runAt >= 0 && entryAt > runAt && assetsAt > entryAt && rowsAt > assetsAt, qPrintable(request));
    // The rise is written as an addition to the stored column, not as a new balance, and goes to
    // three columns alike. The amount keeps its sign, so giving back half a unit reads "+ -0.5".
    for (const char* expression :
         {"10|fldAccumulatedDepreciationValue + 100|fldYearDepreciationValue + 100|"
          "fldUpdatedAccumulatedDepreciationValue + 100",
          "13|fldAccumulatedDepreciationValue + -0.5", "9|fldAccumulatedDepreciationValue + 49"})
        QVERIFY2(request.contains(expression), qPrintable(request));
    QVERIFY2(!request.contains("11|fldAccumulatedDepreciationValue"), "an asset left as it was is not updated");
    QVERIFY2(!request.contains("TOTALES"), "the totals row is no record");

    // Exactly one more of each after two attempts: the refused one left nothing behind and the
    // second was not stored twice.
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetDepreciation").toInt(), runsBefore.toInt() + 1);
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry").toInt(), entriesBefore.toInt() + 1);
    // Asset 9 rose by 49 to 1199 and its year's total to 99. Asset 13 came down from 1199.5 to
    // 1199, so its year's total is below zero. Asset 11 had nothing left to depreciate.
    QCOMPARE(accumulators("9, 10, 11, 13"),
             (QStringList{"9:1199|99|1199|0", "10:100|100|100|0", "11:1199|0|1199|0", "13:1199|-0.5|1199|0"}));
    // The highest key is taken as the run just saved.
    const QString run = value("SELECT MAX(pkyFixedAssetDepreciation) FROM fasFixedAssetDepreciation");
    QCOMPARE(value(QString("SELECT fldDate || '|' || codFamily FROM fasFixedAssetDepreciation WHERE "
                           "pkyFixedAssetDepreciation = %1")
                       .arg(run)),
             QStringLiteral("2026-11-30|1"));
    // Asset 11 is recorded with amount 0 although its balance was not updated, so the run lists
    // all the assets it covered. The last figure is the accumulated value after the run.
    QCOMPARE(_session->rows(QString("SELECT codFixedAsset || '|' || printf('%g', fldAmount) || '|' || printf('%g', "
                                    "fldAccumulatedDepreciationValue) FROM fasFixedAssetDepreciationDetail WHERE "
                                    "codFixedAssetDepreciation = %1 ORDER BY codFixedAsset")
                                .arg(run)),
             (QStringList{"9|49|1199", "10|100|100", "11|0|1199", "13|-0.5|1199"}));
    // The entry: type 4, its document and two-line description, the run
    // as its origin; the depreciation's debit above the accumulated credit.
    const QString entry = value(QString("SELECT codAccountEntry FROM fasFixedAssetDepreciation WHERE "
                                        "pkyFixedAssetDepreciation = %1")
                                    .arg(run));
    QCOMPARE(value(QString("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                           "cosComponentKey || '|' || txtDescription FROM actAccountEntry WHERE pkyAccountEntry = %1")
                       .arg(entry)),
             QString("FAD--12|4|FormFixedAssetDepreciation|%1|Generado automáticamente por la depreciacion número "
                     ": 12\nEnero")
                 .arg(run));
    // Sorting by the line's own key checks the order in which the lines were stored, not only
    // their amounts. Debit and credit are both 148.5, the total of the rows.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "pkyAccountEntryDetail")
                                .arg(entry)),
             (QStringList{"5105|148.5|0", "1209|0|148.5"}));
    // The stored run shows its rows and their total.
    QVERIFY(NKFormTestSession::edit(_depreciation, run));
    // The rows of a stored run may arrive after the form opens, so the check is repeated until
    // they do. Index 4 is the totals row below four assets, and value() gives an empty text while
    // it is not there yet.
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(_depreciationDetail, 3).value(4), QStringLiteral("148.5"), waitMs);
    _depreciation->resize(760, 680);
    QVERIFY(ScreenshotTestSupport::save(_depreciation, QStringLiteral("FormFixedAssetDepreciation.png")));
}

void tst_FormFixedAssetRuns::depreciationRefusals_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QDate>("period");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("changedAfterLoad");
    QTest::addColumn<QString>("message");
    // Each row breaks one condition. October comes before the saved run of 30 November, and a run
    // of all families on 5 November lands on that run's own date, while the December rows pass the
    // date check and are stopped by something else.
    QTest::newRow("later run") << "1" << QDate(2026, 10, 5) << true << false << laterRuns;
    QTest::newRow("same date, all families") << "" << QDate(2026, 11, 5) << true << false << laterRuns;
    QTest::newRow("closed month") << "1" << QDate(2027, 1, 5) << true << false << "Fecha no autorizada";
    QTest::newRow("data changed") << "1" << QDate(2026, 12, 5) << true << true
                                  << "Datos modificados, cargue los activos fijos nuevamente nuevamente";
    // Family 3 has rows to save, but they add up to 0, so this refusal is a different one from
    // having no rows at all.
    QTest::newRow("total 0") << "3" << QDate(2026, 12, 5) << true << false << "El valor total de depreciacion es 0.";
    QTest::newRow("nothing loaded") << "1" << QDate(2026, 12, 5) << false << false
                                    << "No es posible grabar sin filas en el detalle";
}

void tst_FormFixedAssetRuns::savedBefore(void (tst_FormFixedAssetRuns::*earlierCase)(), const QString& table,
                                         const QString& documentNumber)
{
    // The search is by document number, so it also finds a run that was annulled later. The
    // earlier case is called as a plain method: init() does not run in between, and a failed check
    // only ends that method, so callers have to ask currentTestFailed().
    if (value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fldDocumentNumber = '%2'").arg(table, documentNumber))
        == QLatin1String("0"))
        (this->*earlierCase)();
}

void tst_FormFixedAssetRuns::depreciationRefusals()
{
    QFETCH(QString, family);
    QFETCH(QDate, period);
    QFETCH(bool, load);
    QFETCH(bool, changedAfterLoad);
    QFETCH(QString, message);
    // The run of November the earlier case saved.
    savedBefore(&tst_FormFixedAssetRuns::depreciationRunSavesOnceAfterRefusal, "fasFixedAssetDepreciation", "12");
    // Without the November run the rows that expect a later run would fail for a misleading
    // reason, so the case ends here.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(start(_depreciation, period, "R-1"));
    if (!family.isEmpty())
        QVERIFY(NKFormTestSession::typeKey(_depreciation, "xtfFamily", family));
    else
        field<DKForeignTextField>(_depreciation, "xtfFamily")->setCurrentValue(QString());
    if (load)
        QVERIFY(pressLoad(_depreciation));
    if (changedAfterLoad)
        field<DKRegularField>(_depreciation, "xrfDocumentNumber")->setText("R-2");
    const QString runs = value("SELECT COUNT(*) FROM fasFixedAssetDepreciation");
    // Here accept() must be false, since the form's own checks stop the save, unlike a refusal by
    // the server, where accept() is true. Accepting stays enabled so that the user can correct the
    // data.
    QVERIFY(!_session->accept(_depreciation));
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetDepreciation"), runs);
    QVERIFY2(logs().contains(message), qPrintable(logs()));
    QVERIFY(NKFormTestSession::acceptEnabled(_depreciation));
}

void tst_FormFixedAssetRuns::unconvertedValuesRefuseTheRevaluation()
{
    // The configuration names a revaluation currency the run's rates lack.
    NKComponentBase* config = _session->form("FormFixedAssetsConfig");
    QStandardItem* currency =
        config->componentSetModel()->item(0, config->headerFieldsMap("codRevaluationCurrency"));
    QVERIFY(currency);
    // The change is made in the form's model only, and the kept value is what puts it back for the
    // cases that follow.
    const QString kept = currency->data(NKItemRoles::ValueRole).toString();
    currency->setData("9", NKItemRoles::ValueRole);
    QVERIFY(start(_valueUpdate, QDate(2026, 12, 15), "C-1"));
    QVERIFY(NKFormTestSession::typeKey(_valueUpdate, "xftCompanyBranch", "2"));
    QVERIFY(pressLoad(_valueUpdate));
    const QString runs = value("SELECT COUNT(*) FROM fasFixedAssetValueUpdate");
    // The result is stored and checked only after the currency is back, because a failed QVERIFY
    // returns at once and would skip the line that restores it.
    const bool sent = _session->accept(_valueUpdate);
    currency->setData(kept, NKItemRoles::ValueRole);
    // Counting the value as nothing would wipe the asset out: the save is
    // refused, naming the asset.
    QVERIFY(!sent);
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetValueUpdate"), runs);
    QVERIFY2(logs().contains("No es posible convertir los valores del activo fijo '40'"), qPrintable(logs()));
    QCOMPARE(accumulators("40, 41"), _accumulatorsBefore.mid(4));
}

void tst_FormFixedAssetRuns::valueUpdateRunSaves()
{
    // A run of one other family on the same date is no later run.
    QVERIFY(start(_depreciation, QDate(2026, 11, 30), "S-1"));
    QVERIFY(NKFormTestSession::typeKey(_depreciation, "xtfFamily", "2"));
    QVERIFY(_depreciation->processRequestExec("DateValidation", false).toBool());

    QVERIFY(start(_valueUpdate, QDate(2026, 12, 15), "7"));
    QVERIFY(NKFormTestSession::typeKey(_valueUpdate, "xftCompanyBranch", "2"));
    field<DKTextField>(_valueUpdate, "xtfDescription")->setPlainText("Revalorización");
    QVERIFY(pressLoad(_valueUpdate));
    // Taken before saving, totals row included, to be compared with the names shown when the
    // stored run is opened again.
    const QStringList assetsShown = shownColumn(_valueUpdateDetail, 2);
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_valueUpdate), qPrintable(logs()));
    const QString request = NKFixedAssetsTestSession::saveInto(_session->takeSentRequests(), "fasFixedAssetValueUpdate");
    const int runAt = request.indexOf("<Table>fasFixedAssetValueUpdate</Table>");
    const int entryAt = request.indexOf("<Table>actAccountEntry</Table>");
    const int assetsAt = request.indexOf("<Table>fasFixedAsset</Table>");
    const int rowsAt = request.indexOf("<Table>fasFixedAssetValueUpdateDetail</Table>");
    QVERIFY2(runAt >= 0 && entryAt > runAt && assetsAt > entryAt && rowsAt > assetsAt, qPrintable(request));
    // A value update moves the revaluation by one amount and the accumulated and yearly
    // depreciation by another: 100 and 30 for asset 40, 50 and 10 for asset 41.
    for (const char* expression : {"40|fldAccumulatedRevaluationValue + 100|fldAccumulatedDepreciationValue + 30|"
                                   "fldYearDepreciationValue + 30",
                                   "41|fldAccumulatedRevaluationValue + 50|fldAccumulatedDepreciationValue + 10|"
                                   "fldYearDepreciationValue + 10"})
        QVERIFY2(request.contains(expression), qPrintable(request));

    QCOMPARE(accumulators("40, 41"), (QStringList{"40:330|30|330|100", "41:110|10|110|50"}));
    const QString run = value("SELECT MAX(pkyFixedAssetValueUpdate) FROM fasFixedAssetValueUpdate");
    QCOMPARE(_session->rows(QString("SELECT codFixedAsset || '|' || printf('%g', fldRevaluationValue) || '|' || "
                                    "printf('%g', fldDepreciationUpdateValue) || '|' || printf('%g', fldPreviousValue) "
                                    "|| '|' || printf('%g', fldPreviousDepreciationValue) FROM "
                                    "fasFixedAssetValueUpdateDetail WHERE codFixedAssetValueUpdate = %1 ORDER BY "
                                    "codFixedAsset")
                                .arg(run)),
             (QStringList{"40|100|30|1000|300", "41|50|10|500|100"}));
    // Top down: inflation debit 40, accumulated depreciation credit 40,
    // inflation credit 150, revaluation debit 150.
    const QString entry = value(QString("SELECT codAccountEntry FROM fasFixedAssetValueUpdate WHERE "
                                        "pkyFixedAssetValueUpdate = %1")
                                    .arg(run));
    // Account 512 appears twice, since its debit of 40 and credit of 150 are stored as separate
    // lines and not netted to 110. Each side of the entry adds up to 190.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "pkyAccountEntryDetail")
                                .arg(entry)),
             (QStringList{"512|40|0", "1212|0|40", "512|0|150", "3106|150|0"}));
    QCOMPARE(value(QString("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent FROM "
                           "actAccountEntry WHERE pkyAccountEntry = %1")
                       .arg(entry)),
             QStringLiteral("FAD--7|4|FormFixedAssetValueUpdate"));
    QVERIFY(NKFormTestSession::edit(_valueUpdate, run));
    // With two assets, index 2 is the totals row. Once it shows 150 the rows are there, so the
    // checks after it need no wait of their own.
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(_valueUpdateDetail, 3).value(2), QStringLiteral("150"), waitMs);
    QCOMPARE(shownColumn(_valueUpdateDetail, 4).value(2), QStringLiteral("40"));
    // Each asset named as the new run named it.
    QCOMPARE(shownColumn(_valueUpdateDetail, 2), assetsShown);
    QVERIFY2(assetsShown.value(0).startsWith(QStringLiteral("40 - ")), qPrintable(assetsShown.join(", ")));
    _valueUpdate->resize(900, 620);
    QVERIFY(ScreenshotTestSupport::save(_valueUpdate, QStringLiteral("FormFixedAssetValueUpdate.png")));
}

void tst_FormFixedAssetRuns::annulmentsPutTheAccumulatorsBack()
{
    // The depreciation and value update runs the earlier cases saved.
    savedBefore(&tst_FormFixedAssetRuns::depreciationRunSavesOnceAfterRefusal, "fasFixedAssetDepreciation", "12");
    savedBefore(&tst_FormFixedAssetRuns::valueUpdateRunSaves, "fasFixedAssetValueUpdate", "7");
    if (QTest::currentTestFailed())
        return;
    const QString depreciationRun = value("SELECT MAX(pkyFixedAssetDepreciation) FROM fasFixedAssetDepreciation");
    const QString valueUpdateRun = value("SELECT MAX(pkyFixedAssetValueUpdate) FROM fasFixedAssetValueUpdate");
    // Read with both runs in place, to show that the refused annulment below changes nothing.
    const QStringList raised = accumulators("9, 10, 11, 13, 40, 41");

    // The value update after the depreciation's period holds it.
    QVERIFY(NKFormTestSession::edit(_depreciation, depreciationRun));
    QVERIFY(!_session->pressAnnulAgreeing(_depreciation));
    QVERIFY2(logs().contains(laterRuns), qPrintable(logs()));
    QCOMPARE(accumulators("9, 10, 11, 13, 40, 41"), raised);

    // The value update goes first, then the depreciation: each lowers
    // exactly what it raised, and its entry goes with it.
    QVERIFY(NKFormTestSession::edit(_valueUpdate, valueUpdateRun));
    QVERIFY2(_session->pressAnnulAgreeing(_valueUpdate), qPrintable(logs()));
    // Only assets 40 and 41 are back at this point; the depreciation's four assets are still
    // raised until its own annulment.
    QCOMPARE(accumulators("40, 41"), _accumulatorsBefore.mid(4));
    QVERIFY(NKFormTestSession::edit(_depreciation, depreciationRun));
    // The detail shows another run meanwhile: the stored rows still count.
    _depreciationDetail->processRequestExec("LoadFixedAssets", QVariantList{"2", "", "2026-11-30"});
    QVERIFY2(_session->pressAnnulAgreeing(_depreciation), qPrintable(logs()));
    QCOMPARE(accumulators("9, 10, 11, 13, 40, 41"), _accumulatorsBefore);
    // Neither record is deleted: the run and its entry stay on file with sysEnabled at 0, which is
    // why the annulled run can still be found by its key.
    QCOMPARE(value(QString("SELECT E.sysEnabled || '|' || R.sysEnabled FROM actAccountEntry AS E, "
                           "fasFixedAssetDepreciation AS R WHERE R.pkyFixedAssetDepreciation = %1 AND "
                           "E.pkyAccountEntry = R.codAccountEntry")
                       .arg(depreciationRun)),
             QStringLiteral("0|0"));
    // An annulled run stays annulled.
    QVERIFY(!_depreciation->enableDisableValidation(true, false));
    QVERIFY(!_valueUpdate->enableDisableValidation(true, false));
}

// Supplies main() with the application object that the forms need. The moc file is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_FormFixedAssetRuns)
#include "tst_formfixedassetruns.moc"
