#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKEntryTestSession.h"
#include "NKItemRoles.h"
#include "NKRateMatrix.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int answerTimeoutMs = 20000;

} // namespace

// The rate lines of an exchange-rate record and the exchange-rate page that
// documents embed, against the stand-in server over real TCP with three
// four currencies ("1", "10", "2", "3", in that order): a new record writes
// the twelve lines of its table, an edited one the pairs changed, the sales rates start
// at "1.00", and the page shows the rates designated for a date, converts
// by them and saves typed rates as a new record.
class tst_FormExchangeRateDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newRecordWritesEveryPair();
    void editedRecordWritesTheChangedPairs();
    void salesRatesStartAtOne();
    void refusedNewRecordStoresEachLineOnce_data();
    void refusedNewRecordStoresEachLineOnce();
    void pageShowsConvertsAndSavesRates();

private:
    bool accept(NKComponentBase* form) { return _session->accept(form); }
    // Prepares a new record and waits until its rates came from the record
    // designated for its date.
    void addRecord();
    // A new record with bolivianos per dollar and dollars per euro typed as
    // the user types them, saved.
    void storeRates(const QString& bolivianosPerDollar, const QString& dollarsPerEuro);
    QStringList storedLines(const QString& table);
    NKRateMatrix* matrixOf(QObject* form) const;
    static bool wholeRows(const QTableView* grid);

    std::unique_ptr<NKEntryTestSession> _session;
    NKComponentBase* _exchangeRate = nullptr;
    NKComponentBase* _rates = nullptr;
};

void tst_FormExchangeRateDetail::initTestCase()
{
    _session = std::make_unique<NKEntryTestSession>(
        QStringList{"FormExchangeRate", "FormExchangeRateDetail", "FormExchangeRateSalesDetail"},
        QStringList{FileTestSupport::sourcePath("tests/forms/accounting/ratemodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _exchangeRate = _session->form("FormExchangeRate");
    _rates = _session->form("FormExchangeRateDetail");
    QVERIFY(_exchangeRate);
    QVERIFY(_rates);
    _exchangeRate->activate();
    QVERIFY(_exchangeRate->initComplete());
}

void tst_FormExchangeRateDetail::cleanupTestCase()
{
    _exchangeRate = nullptr;
    _rates = nullptr;
    _session.reset();
}

void tst_FormExchangeRateDetail::addRecord()
{
    _exchangeRate->addSetup();
    QTRY_VERIFY_WITH_TIMEOUT(_session->host().unansweredQueries("FormExchangeRate").isEmpty(),
                             answerTimeoutMs);
}

void tst_FormExchangeRateDetail::storeRates(const QString& bolivianosPerDollar, const QString& dollarsPerEuro)
{
    addRecord();
    NKRateMatrix* matrix = matrixOf(_rates);
    QVERIFY(matrix);
    QVERIFY(matrix->setRate("1", "2", bolivianosPerDollar));
    QVERIFY(matrix->setRate("2", "10", dollarsPerEuro));
    QVERIFY(accept(_exchangeRate));
    const QStringList lines = storedLines("actExchangeRateDetail");
    QVERIFY2(lines.contains("1>2=" + bolivianosPerDollar), qPrintable(lines.join(' ')));
    QVERIFY2(lines.contains("2>10=" + dollarsPerEuro), qPrintable(lines.join(' ')));
}

// Whether each of the grid's rows is as high as its text in the grid's
// font (a row clipped to its half shows no rate).
bool tst_FormExchangeRateDetail::wholeRows(const QTableView* grid)
{
    if (!grid || !grid->model() || grid->model()->rowCount() == 0)
        return false;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->rowHeight(row) < grid->fontMetrics().height())
            return false;
    }
    return true;
}

NKRateMatrix* tst_FormExchangeRateDetail::matrixOf(QObject* form) const
{
    return form ? form->findChild<NKRateMatrix*>() : nullptr;
}

QStringList tst_FormExchangeRateDetail::storedLines(const QString& table)
{
    return _session->rows(QStringLiteral("SELECT codBaseCurrency || '>' || codTargetCurrency || '=' "
                                        "|| fldRate FROM %1 WHERE codExchangeRate = "
                                        "(SELECT MAX(pkyExchangeRate) FROM actExchangeRate) "
                                        "ORDER BY codBaseCurrency, codTargetCurrency")
                             .arg(table));
}

void tst_FormExchangeRateDetail::newRecordWritesEveryPair()
{
    addRecord();
    NKRateMatrix* matrix = matrixOf(_rates);
    QVERIFY(matrix);
    QStandardItemModel* model = matrix->model();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("1"));
    QCOMPARE(model->item(0, 2)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("10"));
    QCOMPARE(model->item(0, 3)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("2"));
    // Bolivianos per dollar, typed as the user does: the inverse follows.
    model->item(1, 3)->setText("6.96");
    QCOMPARE(model->item(3, 1)->text(), QStringLiteral("0.14"));
    // No rate is zero: the cell keeps what was typed and the save is refused,
    // naming the pair, until a rate is typed.
    model->item(1, 2)->setText("0");
    QCOMPARE(model->item(1, 2)->text(), QStringLiteral("0"));
    QVERIFY(!accept(_exchangeRate));
    QVERIFY(!_session->host().logTexts().filter("debe ser un número mayor que cero y es '0'").isEmpty());
    model->item(1, 2)->setText("0.01");
    QVERIFY(accept(_exchangeRate));
    const QStringList lines = storedLines("actExchangeRateDetail");
    QCOMPARE(lines.size(), 12);
    QVERIFY2(lines.contains("1>2=6.96"), qPrintable(lines.join(' ')));
    QVERIFY2(lines.contains("2>1=0.14"), qPrintable(lines.join(' ')));
    QVERIFY2(lines.contains("1>10=0.01"), qPrintable(lines.join(' ')));
    ScreenshotTestSupport::OnTheDesk desk(_exchangeRate);
    QVERIFY(desk.save("formexchangeratedetail.png"));
    QVERIFY(wholeRows(_rates->findChild<QTableView*>("tvwExchangeRateDetail")));
}

void tst_FormExchangeRateDetail::editedRecordWritesTheChangedPairs()
{
    storeRates("6.96", "0.95");
    if (QTest::currentTestFailed())
        return;
    // The record just saved, opened again.
    const QString key = _session->rows("SELECT MAX(pkyExchangeRate) FROM actExchangeRate").value(0);
    QVERIFY(NKTestServerSession::edit(_exchangeRate, key));
    NKRateMatrix* matrix = matrixOf(_rates);
    QVERIFY(QTest::qWaitFor([&] { return matrix->rate("1", "2") == QLatin1String("6.96"); },
                            answerTimeoutMs));
    matrix->model()->item(3, 2)->setText("0.92");
    QCOMPARE(matrix->rate("10", "2"), QStringLiteral("1.09"));
    QVERIFY(accept(_exchangeRate));
    const QStringList lines = storedLines("actExchangeRateDetail");
    QCOMPARE(lines.size(), 12);
    QVERIFY2(lines.contains("2>10=0.92"), qPrintable(lines.join(' ')));
    QVERIFY2(lines.contains("10>2=1.09"), qPrintable(lines.join(' ')));
    QVERIFY2(lines.contains("1>2=6.96"), qPrintable(lines.join(' ')));
}

void tst_FormExchangeRateDetail::salesRatesStartAtOne()
{
    NKComponentBase* sales = _session->form("FormExchangeRateSalesDetail");
    QVERIFY(sales);
    storeRates("6.96", "0.92");
    if (QTest::currentTestFailed())
        return;
    _exchangeRate->addSetup();
    // The rates start from the record designated for the new record's date.
    QVERIFY(QTest::qWaitFor([this] { return matrixOf(_rates)->rate("10", "2") == QLatin1String("1.09"); },
                            answerTimeoutMs));
    QCOMPARE(matrixOf(_rates)->rate("1", "2"), QStringLiteral("6.96"));
    NKRateMatrix* matrix = matrixOf(sales);
    QVERIFY(matrix);
    QCOMPARE(matrix->currencyCount(), 4);
    for (const NKRateMatrix::Pair& pair : matrix->allPairs())
        QCOMPARE(pair.rate, QStringLiteral("1.00"));
    // As the desk shows it: the sales page of the exchange-rate window,
    // each rate's row as high as its text.
    QTabWidget* pages = _exchangeRate->detailTab();
    QVERIFY(pages);
    pages->setCurrentWidget(sales);
    QCOMPARE(pages->currentWidget(), static_cast<QWidget*>(sales));
    {
        ScreenshotTestSupport::OnTheDesk desk(_exchangeRate);
        QVERIFY(desk.save("FormExchangeRateSalesDetail.png"));
        QVERIFY(wholeRows(sales->findChild<QTableView*>("tvwExchangeRateSalesDetail")));
    }
    QVERIFY(accept(_exchangeRate));
    QCOMPARE(storedLines("actExchangeRateSalesDetail").size(), 12);
    QVERIFY(storedLines("actExchangeRateDetail").contains("10>2=1.09"));
}

void tst_FormExchangeRateDetail::refusedNewRecordStoresEachLineOnce_data()
{
    QTest::addColumn<QString>("refusedTable");
    QTest::newRow("the record refused") << "actExchangeRate";
    QTest::newRow("its rates refused") << "actExchangeRateDetail";
    QTest::newRow("its sales rates refused") << "actExchangeRateSalesDetail";
}

// A new record whose save the server refuses once: accepting again stores
// the record once with each pair's rate once in both tables, the rates the
// user typed as typed.
void tst_FormExchangeRateDetail::refusedNewRecordStoresEachLineOnce()
{
    QFETCH(QString, refusedTable);
    NKRateMatrix* sales = matrixOf(_session->form("FormExchangeRateSalesDetail"));
    QVERIFY(sales);
    storeRates("6.96", "0.92");
    if (QTest::currentTestFailed())
        return;
    _exchangeRate->addSetup();
    QVERIFY(QTest::qWaitFor([this] { return matrixOf(_rates)->rate("1", "2") == QLatin1String("6.96"); },
                            answerTimeoutMs));
    QVERIFY(sales->setRate("1", "2", "6.90"));
    const QString records = _session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0);
    QVERIFY(_session->refuseOnce(refusedTable, NKTestServerSession::Insert));
    _session->takeSentRequests();
    QVERIFY(accept(_exchangeRate));
    const QString refusal = _session->host().logEntries().last().first;
    QVERIFY2(refusal.startsWith("No se grabaron los cambios: ") && refusal.endsWith(NKTestRefusals::defaultMessage()),
             qPrintable(refusal));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0), records);
    QVERIFY(_exchangeRate->findChild<QAbstractButton*>("pbtAccept")->isEnabled());

    QVERIFY(accept(_exchangeRate));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0), QString::number(records.toInt() + 1));
    const QStringList sent = _session->takeSentRequests();
    const QString retried = sent.filter("<RuradaDBInsert").value(1);
    for (const QString& table : {"actExchangeRateDetail", "actExchangeRateSalesDetail"}) {
        const QStringList lines = storedLines(table);
        QCOMPARE(lines.size(), 12);
        QCOMPARE(QSet<QString>(lines.cbegin(), lines.cend()).size(), 12);
        QCOMPARE(retried.count(QStringLiteral("<Table>%1</Table>").arg(table)), 1);
    }
    QCOMPARE(NKTestDocument::elementTexts(retried, "Values").size(), 1 + 12 + 12);
    QVERIFY(storedLines("actExchangeRateSalesDetail").contains("1>2=6.9"));
    QVERIFY(storedLines("actExchangeRateDetail").contains("1>2=6.96"));
}

void tst_FormExchangeRateDetail::pageShowsConvertsAndSavesRates()
{
    storeRates("6.96", "0.92");
    if (QTest::currentTestFailed())
        return;
    addRecord();
    QWidget page;
    NKComponentBaseEmbedded* rates = _rates->createEmbedded(0, 0, "Tipo de Cambio", _exchangeRate, &page);
    QVERIFY(rates);
    rates->addSetup();
    rates->processRequestExec("WaitForRate", true);
    rates->processRequestExec("GetLastExchangeRate", QDate::currentDate().toString("yyyy-MM-dd"));
    NKRateMatrix* matrix = matrixOf(rates);
    QVERIFY(matrix);
    QCOMPARE(matrix->rate("1", "2"), QStringLiteral("6.96"));
    QCOMPARE(rates->processRequestExec("ConvertCurrency", QVariantList{"1", "2", "69.6"}).toString(),
             QStringLiteral("10"));
    QCOMPARE(rates->processRequestExec("ConvertCurrency", QVariantList{"2", "1", "10"}).toString(),
             QStringLiteral("69.6"));
    QVERIFY(!rates->processRequestExec("ConvertCurrency", QVariantList{"1", "99", "10"}).isValid());
    // Nothing typed: the page adds nothing to a save.
    QVERIFY(rates->acceptFormXML().isEmpty());
    matrix->model()->item(1, 3)->setText("7");
    const QString fragment = rates->acceptFormXML();
    QCOMPARE(fragment.count("<RuradaDBInsert"), 2);
    QVERIFY(fragment.indexOf("actExchangeRate\"") < fragment.indexOf("actExchangeRateDetail"));
    QCOMPARE(fragment.count("LID - actExchangeRate - 0"), 12);
    page.resize(360, 120);
    QVERIFY(ScreenshotTestSupport::save(&page, "formexchangeratedetailembedded.png"));
}

QTEST_MAIN(tst_FormExchangeRateDetail)
#include "tst_formexchangeratedetail.moc"
