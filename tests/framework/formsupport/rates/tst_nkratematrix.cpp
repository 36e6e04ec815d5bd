/*
 * Drives an exchange-rate matrix through its item model and checks what it shows, signals,
 * converts and writes back. Each test starts from a new matrix of three currencies; typing a rate
 * is imitated by setText on a cell, which sets off the matrix's own handling while tracking is on.
 * Rate lines go in through fill and come out through appendAllPairs and writeChangedPairs, which
 * add rows by a callback of the caller. Columns are measured in a real table view, and the reading
 * of the configured decimals is checked on its own.
 */
#include "NKAccountingDecimals.h"
#include "NKItemRoles.h"
#include "NKRateMatrix.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Three currencies whose keys sort as text: "10" before "2".
QMap<QString, QVariant> threeCurrencies()
{
    // QMap orders the keys as text, so positions 1, 2 and 3 are "1", "10" and "2". Cell (1, 3),
    // which most tests type into, is therefore Bolivianos to Dólares and (3, 1) the way back.
    return {{QStringLiteral("2"), QStringLiteral("Dólares")},
            {QStringLiteral("10"), QStringLiteral("Euros")},
            {QStringLiteral("1"), QStringLiteral("Bolivianos")}};
}

// Builds a rate line of five cells: base key in column 2, target key in 3, rate in 4. Columns 0
// and 1 stay blank for the row state and the record value that writeChangedPairs deals with. The
// items have no parent here; the model that appends the row takes them over.
QList<QStandardItem*> line(const QString& base, const QString& target, const QString& rate)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < 5; ++column)
        items << new QStandardItem();
    items[2]->setData(base, NKItemRoles::ValueRole);
    items[3]->setData(target, NKItemRoles::ValueRole);
    // The rate is set both as value and as text, because the tests read lines back by either.
    items[4]->setData(rate, NKItemRoles::ValueRole);
    items[4]->setText(rate);
    return items;
}

} // namespace

// The exchange-rate table: its layout, the inverse kept of a typed rate,
// conversions by the pair's own cell, and the rate lines written from it.
class tst_NKRateMatrix : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layoutOrdersCurrenciesByKeyText();
    void inverseOfTypedRate_data();
    void inverseOfTypedRate();
    void aRateIsANumberAboveZero_data();
    void aRateIsANumberAboveZero();
    void noInverseWhileNotTracking();
    void convertsByThePairsOwnCell_data();
    void convertsByThePairsOwnCell();
    void zeroRateOrUnknownCurrencyDoesNotConvert();
    void fillsFromLinesAndReportsUnknownCurrencies();
    void columnsShowWholeTexts_data();
    void columnsShowWholeTexts();
    void allPairsRowAfterRow();
    void changedPairsUpdateTheirLinesOrAddNew();
    void decimalsOfTheConfiguration_data();
    void decimalsOfTheConfiguration();

private:
    std::unique_ptr<NKRateMatrix> _matrix;
};

// Qt Test calls init before every test function and every data row, so a rate typed in one case
// can't leak into the next. Tracking goes on only after build, so filling in the starting cells
// does not count as typing.
void tst_NKRateMatrix::init()
{
    _matrix = std::make_unique<NKRateMatrix>();
    _matrix->build(threeCurrencies());
    _matrix->setTracking(true);
}

void tst_NKRateMatrix::layoutOrdersCurrenciesByKeyText()
{
    const QStandardItemModel* model = _matrix->model();
    // Three currencies plus the heading row and heading column make 4 by 4; currencyCount leaves
    // the headings out.
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(_matrix->currencyCount(), 3);
    const QStringList keys = {"1", "10", "2"};
    for (int position = 1; position <= 3; ++position) {
        QCOMPARE(model->item(0, position)->data(NKItemRoles::ValueRole).toString(), keys.at(position - 1));
        QCOMPARE(model->item(position, 0)->data(NKItemRoles::ValueRole).toString(), keys.at(position - 1));
        QCOMPARE(model->item(position, 0)->background().color(), QColor(216, 226, 236));
        QCOMPARE(model->item(position, position)->background().color(), QColor(216, 243, 196));
        // The diagonal pairs a currency with itself, so no rate can be typed there.
        QVERIFY(!model->item(position, position)->isEditable());
    }
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("Bolivianos"));
    QCOMPARE(model->item(1, 2)->text(), QStringLiteral("1.00"));
    QCOMPARE(model->item(3, 1)->text(), QStringLiteral("1.00"));
    QVERIFY(model->item(1, 2)->isEditable());
    QVERIFY(!_matrix->hasChanges());
}

void tst_NKRateMatrix::inverseOfTypedRate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inverse");
    // 1 / 6.96 = 0.1437, kept as 0.14.
    QTest::newRow("6.96") << "6.96" << "0.14";
    // 1 / 0.14 = 7.1429, kept as 7.14, so an inverse taken back does not return the 6.96 it came
    // from.
    QTest::newRow("0.14") << "0.14" << "7.14";
    QTest::newRow("whole inverse drops zeros") << "0.5" << "2";
    // The typed rate is not rounded before it is inverted: 0.13 would give 7.69.
    QTest::newRow("0.125 rounds to 8") << "0.125" << "8";
}

void tst_NKRateMatrix::inverseOfTypedRate()
{
    QFETCH(QString, typed);
    QFETCH(QString, inverse);
    // Both spies must exist before the cell is written, since the signals go out during setText.
    // One rateTyped in all means that writing the inverse does not count as typing; otherwise 6.96
    // would give 0.14, and that would turn the typed cell into 7.14.
    QSignalSpy typedSpy(_matrix.get(), &NKRateMatrix::rateTyped);
    QSignalSpy keptSpy(_matrix.get(), &NKRateMatrix::inverseKept);
    _matrix->model()->item(1, 3)->setText(typed);
    QCOMPARE(_matrix->model()->item(3, 1)->text(), inverse);
    QCOMPARE(_matrix->model()->item(1, 3)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(_matrix->model()->item(3, 1)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(typedSpy.count(), 1);
    QCOMPARE(typedSpy.at(0).at(0).toString(), typed);
    QCOMPARE(keptSpy.count(), 1);
    QCOMPARE(_matrix->changedPairs().size(), 2);
}

// A rate that is no number above zero stays as typed, marked invalid and
// named by its currencies, keeps no inverse and converts nothing; a rate
// typed over it puts it right.
void tst_NKRateMatrix::aRateIsANumberAboveZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("zero with decimals") << "0.00";
    QTest::newRow("negative") << "-7";
    QTest::newRow("text") << "siete";
    // The text is not read with a comma as decimal separator, so "6,96" is refused as a whole
    // instead of being cut to 6.
    QTest::newRow("a comma written past the editor") << "6,96";
}

void tst_NKRateMatrix::aRateIsANumberAboveZero()
{
    QFETCH(QString, typed);
    QStandardItem* cell = _matrix->model()->item(1, 3);
    cell->setText(typed);
    QCOMPARE(cell->text(), typed);
    QCOMPARE(cell->data(NKItemRoles::ValidRole).toString(), QStringLiteral("0"));
    // The opposite cell keeps its starting rate, which is why only one pair counts as changed
    // below.
    QCOMPARE(_matrix->model()->item(3, 1)->text(), QStringLiteral("1.00"));
    const QString refusal = QStringLiteral("el tipo de cambio de Bolivianos a Dólares debe ser un número mayor que "
                                           "cero y es '%1'. Escriba el tipo de cambio y vuelva a aceptar.")
                                .arg(typed);
    QCOMPARE(cell->toolTip(), refusal);
    QCOMPARE(_matrix->changedPairs().size(), 1);
    // The refusal is found again from the pairs alone, with the same words as the tooltip, so a
    // caller can check all rates at once without looking at cells.
    QCOMPARE(NKRateMatrix::refusal(_matrix->allPairs()), refusal);
    QString problem;
    QVERIFY(!_matrix->convert("1", "2", "10", &problem).isValid());
    QVERIFY2(problem.contains(typed), qPrintable(problem));

    // The same cell is written again: valid mark, tooltip and inverse must all recover without a
    // rebuild.
    cell->setText(QStringLiteral("6.96"));
    QCOMPARE(cell->data(NKItemRoles::ValidRole).toString(), QStringLiteral("1"));
    QVERIFY(cell->toolTip().isEmpty());
    QCOMPARE(_matrix->model()->item(3, 1)->text(), QStringLiteral("0.14"));
    QVERIFY(NKRateMatrix::refusal(_matrix->allPairs()).isEmpty());
}

void tst_NKRateMatrix::noInverseWhileNotTracking()
{
    // Two separate switches. Without tracking a write leaves the opposite cell alone; with
    // tracking but without marking, the inverse is still kept (1 / 4 = 0.25) and nothing is
    // flagged as changed. The last check covers both writes.
    _matrix->setTracking(false);
    _matrix->model()->item(1, 3)->setText("6.96");
    QCOMPARE(_matrix->model()->item(3, 1)->text(), QStringLiteral("1.00"));
    _matrix->setTracking(true);
    _matrix->setMarkingChanges(false);
    _matrix->model()->item(1, 2)->setText("4");
    QCOMPARE(_matrix->model()->item(2, 1)->text(), QStringLiteral("0.25"));
    QVERIFY(!_matrix->hasChanges());
}

void tst_NKRateMatrix::convertsByThePairsOwnCell_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("converted");
    // Cell (1, 3): 6.96 bolivianos per dollar; its inverse cell holds 0.14.
    QTest::newRow("row first divides") << "1" << "2" << "69.6" << "10";
    // Both directions use the typed 6.96: 10 * 6.96 = 69.6. Going by the rounded inverse would
    // give 10 / 0.14 = 71.43.
    QTest::newRow("row last multiplies") << "2" << "1" << "10" << "69.6";
    // The four decimals come back untouched, so equal keys skip both rate and rounding.
    QTest::newRow("equal keys unchanged") << "2" << "2" << "12.3456" << "12.3456";
    // The "1.00" a new table starts with is no rate: nothing converts at it.
    QTest::newRow("a pair whose rate nobody gave") << "10" << "2" << "5" << "";
}

void tst_NKRateMatrix::convertsByThePairsOwnCell()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, amount);
    QFETCH(QString, converted);
    _matrix->model()->item(1, 3)->setText("6.96");
    // A refused conversion is an invalid QVariant, whose toString is empty; that is what the ""
    // row expects.
    QCOMPARE(_matrix->convert(source, target, amount).toString(), converted);
}

void tst_NKRateMatrix::zeroRateOrUnknownCurrencyDoesNotConvert()
{
    QString problem;
    QVERIFY(!_matrix->convert("1", "99", "10", &problem).isValid());
    QVERIFY(problem.contains("99"));
    // A stored zero rate: no division by it.
    _matrix->setTracking(false);
    _matrix->model()->item(1, 3)->setText("0");
    // Cleared so that the message checked next can't be the one left by the unknown currency.
    problem.clear();
    QVERIFY(!_matrix->convert("1", "2", "10", &problem).isValid());
    QVERIFY(!problem.isEmpty());
    // The way back reads the same zero cell, so it is refused too instead of giving 0.
    QVERIFY(!_matrix->convert("2", "1", "10").isValid());
}

void tst_NKRateMatrix::fillsFromLinesAndReportsUnknownCurrencies()
{
    QStandardItemModel lines;
    lines.appendRow(line("1", "2", "6.960000"));
    lines.appendRow(line("2", "1", "0.14"));
    lines.appendRow(line("1", "7", "3"));
    QSignalSpy typedSpy(_matrix.get(), &NKRateMatrix::rateTyped);
    const QStringList missing = _matrix->fill(lines);
    // A line whose currency is not in the matrix is skipped and named by its keys; the other lines
    // are still taken.
    QCOMPARE(missing, QStringList{"1 > 7"});
    // The stored "6.960000" loses its trailing zeros on the way in.
    QCOMPARE(_matrix->rate("1", "2"), QStringLiteral("6.96"));
    QCOMPARE(_matrix->rate("2", "1"), QStringLiteral("0.14"));
    QCOMPARE(_matrix->rate("1", "10"), QStringLiteral("1.00"));
    // Filling is not typing: no signal goes out and no cell is marked, so freshly loaded rates are
    // not written back as changes.
    QCOMPARE(typedSpy.count(), 0);
    QVERIFY(!_matrix->hasChanges());
}

// Every currency name and rate shows whole, whether the rates arrive
// before or after the matrix is shown, and no column is narrower than
// designed.
void tst_NKRateMatrix::columnsShowWholeTexts_data()
{
    QTest::addColumn<bool>("ratesBeforeShowing");
    QTest::addColumn<bool>("rebuiltWhileShown");
    QTest::addColumn<QString>("rate");
    const QString given = QStringLiteral("1234567.25");
    QTest::newRow("rates arrive after showing") << false << false << given;
    QTest::newRow("rates arrive before showing") << true << false << given;
    QTest::newRow("currencies rebuilt while shown") << false << true << given;
    // Nothing written after the rebuild: the rebuild alone fits the columns.
    QTest::newRow("currencies rebuilt after the rates") << true << true << QStringLiteral("1.00");
}

void tst_NKRateMatrix::columnsShowWholeTexts()
{
    QFETCH(bool, ratesBeforeShowing);
    QFETCH(bool, rebuiltWhileShown);
    QFETCH(QString, rate);
    constexpr int designedWidth = 30;
    QStandardItemModel lines;
    lines.appendRow(line("1", "2", "6.960000"));
    // The wide rate lands in row 3, column 2, under the short name "Euros", so the column must
    // grow for a rate and not just for its heading.
    lines.appendRow(line("2", "10", "1234567.25"));
    QTableView view;
    view.resize(200, 120);
    if (ratesBeforeShowing)
        _matrix->fill(lines);
    _matrix->showIn(&view, 20, designedWidth);
    if (rebuiltWhileShown) {
        // "30" sorts last and adds a fourth currency with a long name. The rebuild puts the rates
        // back to 1.00, which is why the last data row expects that value.
        QMap<QString, QVariant> currencies = threeCurrencies();
        currencies.insert(QStringLiteral("30"), QStringLiteral("Pesos Argentinos"));
        _matrix->build(currencies);
    }
    if (!ratesBeforeShowing)
        _matrix->fill(lines);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QFontMetrics metrics(view.font());
    // The room for text is the column width less the style's margin plus one pixel on both sides.
    // elidedText returns the text unchanged only if it fits there.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const QStandardItemModel* model = _matrix->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const int room = view.columnWidth(column) - margins;
        QVERIFY(view.columnWidth(column) >= designedWidth);
        for (int row = 0; row < model->rowCount(); ++row) {
            // item() gives null for a cell that was never set; it counts as empty text.
            const QString text = model->item(row, column) ? model->item(row, column)->text() : QString();
            QVERIFY2(metrics.elidedText(text, Qt::ElideRight, room) == text,
                     qPrintable(QStringLiteral("'%1' in %2 px").arg(text).arg(room)));
        }
    }
    QCOMPARE(_matrix->rate("2", "10"), rate);
}

void tst_NKRateMatrix::allPairsRowAfterRow()
{
    QStandardItemModel lines(0, 5);
    // The matrix does not create rows itself: the callback must append one blank line per call,
    // which the matrix then fills in. Three currencies give 3 * 2 = 6 pairs, without the diagonal.
    _matrix->appendAllPairs(lines, [&] { lines.appendRow(line(QString(), QString(), QString())); });
    QCOMPARE(lines.rowCount(), 6);
    QStringList pairs;
    for (int row = 0; row < lines.rowCount(); ++row)
        pairs << lines.item(row, 2)->data(NKItemRoles::ValueRole).toString() + ">"
                     + lines.item(row, 3)->data(NKItemRoles::ValueRole).toString() + "="
                     + lines.item(row, 4)->text();
    QCOMPARE(pairs, (QStringList{"1>10=1.00", "1>2=1.00", "10>1=1.00", "10>2=1.00", "2>1=1.00", "2>10=1.00"}));
    QCOMPARE(lines.item(0, 2)->text(), QStringLiteral("Bolivianos"));
}

void tst_NKRateMatrix::changedPairsUpdateTheirLinesOrAddNew()
{
    QStandardItemModel lines(0, 5);
    // A stored record holding only the pair Bolivianos > Dólares.
    lines.appendRow(line("1", "2", "6.90"));
    // The stored line carries "15" in column 1. The added line must take over that value, not the
    // "99" passed to writeChangedPairs.
    lines.item(0, 1)->setData("15", NKItemRoles::ValueRole);
    // One typed rate changes two pairs: 1 > 2 finds its stored line and updates it, while the
    // inverse 2 > 1 has none and gets a new one.
    _matrix->model()->item(1, 3)->setText("6.96");
    _matrix->writeChangedPairs(lines, [&] { lines.appendRow(line(QString(), QString(), QString())); },
                               QStringLiteral("99"));
    QCOMPARE(lines.rowCount(), 2);
    QCOMPARE(lines.item(0, 4)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("6.96"));
    QCOMPARE(lines.item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(lines.item(1, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("15"));
    QCOMPARE(lines.item(1, 2)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("2"));
    QCOMPARE(lines.item(1, 3)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("1"));
    QCOMPARE(lines.item(1, 4)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("0.14"));
}

void tst_NKRateMatrix::decimalsOfTheConfiguration_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("decimals");
    // The decimals are the second element of the answer; the first, 2, is ignored.
    QTest::newRow("element 1") << QVariant(QVariantList{2, 4}) << 4;
    QTest::newRow("no answer") << QVariant() << 2;
    QTest::newRow("short answer") << QVariant(QVariantList{3}) << 2;
    QTest::newRow("unreadable") << QVariant(QVariantList{2, "x"}) << 2;
    // An impossible count falls back to 2 and is not cut down to some maximum.
    QTest::newRow("out of range") << QVariant(QVariantList{2, 99}) << 2;
}

void tst_NKRateMatrix::decimalsOfTheConfiguration()
{
    QFETCH(QVariant, answer);
    QFETCH(int, decimals);
    QCOMPARE(NKAccountingDecimals::fromAnswer(answer), decimals);
}

// The table view needs a full QApplication, which QTEST_MAIN creates when widgets are in use.
QTEST_MAIN(tst_NKRateMatrix)
#include "tst_nkratematrix.moc"
