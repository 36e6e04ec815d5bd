/*
 * Drives the production projection form and the production factors form through their buttons,
 * fields and line models, and checks what reaches a test server. One session and its forms are
 * opened in initTestCase and shared by the tests, so a record saved by one test is still stored
 * when the next one runs. A typical test starts a record with startProjection, fills it with
 * setWeights, addItem and addExpense, then presses Accept through refusalsAfterAccept when the
 * save must be held, or through the session when it must succeed. Results are read from the logged
 * warnings, the sent requests and the stored rows. clearRecords comes before an Accept whose
 * requests are examined, and leaves the stored rows in place.
 */
#include "DKDateField.h"
#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "FileTestSupport.h"
#include "ProductionRequests.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using ProductionRequests::selects;
using ProductionRequests::writes;

// Columns of the projected items.
constexpr int itemColumn = 2;
// addItem writes this column in the source model while itemLines reads it through the proxy; the
// same index serves both, since a sort and filter proxy keeps the column numbers unless columns
// are filtered out.
constexpr int amountColumn = 3;
// The tests read this column but do not write it, because the save computes the share. The share
// stored in fldPercent is a fraction of 1, such as 0.18, not 18.
constexpr int percentColumn = 4;
// Columns of the projected expenses.
constexpr int productionConceptColumn = 2;
constexpr int expensesConceptColumn = 3;
// The two grids number their columns differently: the amount is column 4 here but column 3 for an
// item, so the constants of one grid must not be used on the other.
constexpr int expenseAmountColumn = 4;

// Limit in milliseconds for the explicit qWaitFor calls. The QTRY macros do not use it and keep
// the default limit of Qt Test.
constexpr int waitMs = 10000;
// Both forms are expected to give this same text, also for a factor period. The code of the record
// in the way replaces %1 through arg, which returns a new string and leaves the constant
// unchanged.
const QString overlap = QStringLiteral("La proyección con código : '%1' se cruza con las fechas dadas");

// Splits a comma separated list of form names. Empty parts are dropped, so an empty list or a
// trailing comma adds no blank name to the forms of the session.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The projection and factor period forms with the forms they ask, over a
// server holding the production test records and those of the projections.
class PlanningSession : public NKFormTestSession
{
public:
    // The base class receives the component library with its form names, then the two folders of
    // modules. The forms written out come first and the lists split by names() are appended to
    // them, so a further form that these screens ask for belongs in one of those lists.
    PlanningSession()
        : NKFormTestSession(
              {{QStringLiteral("DolvanComponents"),
                QStringList{"FormProductionProjection", "FormProductionProjectionItem",
                            "FormProductionProjectionItemExpense", "FormProductionFactors", "FormItem",
                            "FormItemCategory", "FormExpensesConcept", "FormExchangeRate", "FormExchangeRateDetail",
                            "FormFiscalMonth", "FormAccountingConfig", "FormDatabaseConfig", "FormTransmissionPolicy",
                            "FormAccount", "FormAccountStructure"}
                    + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_INVENTORY_FORMS)
                    + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_OUTSIDE_FORMS)}},
              QStringList{FileTestSupport::sourcePath("tests/forms/production/modules"),
                          FileTestSupport::sourcePath("tests/forms/production/planningmodules")})
    {
    }
};

// Expects year-month-day, such as 2024-01-31. Text that does not parse gives an invalid QDate and
// no error, so a typing mistake shows up later, as a failed comparison.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

// The production projection against the stand-in server over real TCP: its
// period, which shares no day with another projection, the weights of the
// item families that must add up to 100, the items whose shares the save
// computes from the weights and the amounts, and its indirect expenses;
// then the periods of the production factors, which follow one another.
class tst_FormProductionProjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs these slots in the order they are declared, and the order matters because saved
    // projections stay on the server. periodsSharingDays stores February 2024 and the test after
    // it stores March 2024, both of which would also overlap the row running from 2023-12-01 to
    // 2024-03-31.
    void familiesListedForTheWeights();
    void familyWeights_data();
    void familyWeights();
    void projectionSavedWithItsShares();
    void periodsSharingDays_data();
    void periodsSharingDays();
    void overlappingProjectionRetriedWithOtherDates();
    void linesRefused_data();
    void linesRefused();
    void usedProjectionIsNotChanged();
    void endDateFollowsTheStartDate();
    void factorPeriodBeginsAfterTheLastOne();

private:
    bool startProjection(const QDate& first, const QDate& last);
    QTableWidget* weightsTable() const;
    bool setWeights(const QString& bread, const QString& biscuits);
    QString totalWeight() const;
    bool addItem(const QString& item, const QString& amount);
    bool addExpense(const QString& productionConcept, const QString& expensesConcept, const QString& amount);
    bool showTab(NKComponentBase* form, const QString& title);
    QStringList itemLines() const;
    QStringList refusalsAfterAccept(NKComponentBase* form);

    std::unique_ptr<PlanningSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // These four pointers come from the session and are not deleted here. They are set once in
    // initTestCase and hold for the whole run, so a test finds the form as the previous test left
    // it.
    NKComponentBase* _projection = nullptr;
    NKComponentBase* _items = nullptr;
    NKComponentBase* _expenses = nullptr;
    NKComponentBase* _factors = nullptr;
};

// A failed check here makes Qt Test skip the test functions, so they can use the form pointers
// without testing them again.
void tst_FormProductionProjection::initTestCase()
{
    _session = std::make_unique<PlanningSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _boxes = std::make_unique<NKTestMessageBoxes>();
    for (const char* name : {"FormItem", "FormItemCategory", "FormAccountingConfig", "FormFiscalMonth",
                             "FormExchangeRate", "FormProductionConcept", "FormExpensesConcept"})
        QVERIFY2(_session->open(name), name);
    _projection = _session->open("FormProductionProjection");
    QVERIFY(_projection);
    // The two line forms are fetched with form() and not open(), after the projection form has
    // been opened.
    _items = _session->form("FormProductionProjectionItem");
    _expenses = _session->form("FormProductionProjectionItemExpense");
    QVERIFY(_items && _expenses);
    // The line forms may still be initialising when the projection form is already there. Waiting
    // for both keeps the first test from clicking their add buttons too early.
    QVERIFY(QTest::qWaitFor([this] { return _items->initPartComplete() && _expenses->initPartComplete(); }, waitMs));
    _factors = _session->open("FormProductionFactors");
    QVERIFY(_factors);
}

// Qt Test calls this before each test function and also before each row of a data driven one, so
// the rows of familyWeights, periodsSharingDays and linesRefused start with cleared records too.
void tst_FormProductionProjection::init()
{
    _session->clearRecords();
}

void tst_FormProductionProjection::cleanupTestCase()
{
    // Torn down in the reverse order of creation: the message box helper was made after the
    // session had started, so it goes first.
    _boxes.reset();
    _session.reset();
}

// ---- Helpers -----------------------------------------------------------------------------

// A new projection of that period, as the add button of the function panel
// starts it.
bool tst_FormProductionProjection::startProjection(const QDate& first, const QDate& last)
{
    // Also called while the form still holds an unsaved projection, since several tests end
    // without saving. The check on the current action makes sure that a new record was really
    // begun.
    if (!QMetaObject::invokeMethod(_projection, "functionAddRecord")
        || _projection->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* firstDay = _projection->findChild<DKDateField*>("xdfInitDate");
    auto* lastDay = _projection->findChild<DKDateField*>("xdfEndDate");
    // The start date has to be set first. An end date before the start date is moved to the start
    // date, so setting the end first could clamp it against the start date that the form held
    // before.
    firstDay->setDate(first);
    lastDay->setDate(last);
    // The number is derived from the start date: 2023-12-01 gives PRY-231201.
    _projection->findChild<QLineEdit*>("xrfDocumentNumber")->setText(QStringLiteral("PRY-%1").arg(first.toString("yyMMdd")));
    // Confirms that the end date was not moved by the form and that the weights table has its
    // three rows, two families and the total. The other helpers count on that layout.
    return lastDay->date() == last && weightsTable() && weightsTable()->rowCount() == 3;
}

QTableWidget* tst_FormProductionProjection::weightsTable() const
{
    // Looked up again on each call instead of being kept; the result is null when the form has no
    // such table.
    return _projection->findChild<QTableWidget*>("tblFamilyWeights");
}

// The weights as the user types them, family 1 (breads) first.
bool tst_FormProductionProjection::setWeights(const QString& bread, const QString& biscuits)
{
    QTableWidget* table = weightsTable();
    if (!table || table->rowCount() != 3)
        return false;
    const QStringList weights{bread, biscuits};
    // Row 2 is the total and is left out. A read only editor gives false, because typed keys would
    // not change it and the test would go on with the old weights.
    for (int row = 0; row < 2; ++row) {
        auto* edit = qobject_cast<QLineEdit*>(table->cellWidget(row, 1));
        if (!edit || edit->isReadOnly())
            return false;
        edit->clear();
        // Real key events are sent because setText would not emit textEdited and would bypass the
        // input checks of the editor. An empty string types nothing, which leaves the weight blank
        // after the clear.
        QTest::keyClicks(edit, weights.at(row));
    }
    return true;
}

QString tst_FormProductionProjection::totalWeight() const
{
    QTableWidgetItem* total = weightsTable()->item(2, 1);
    return total ? total->text() : QString();
}

// An item line as the add button makes it and the item editor looks it up,
// with its amount.
bool tst_FormProductionProjection::addItem(const QString& item, const QString& amount)
{
    auto* add = _items->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return false;
    add->click();
    QStandardItemModel* lines = _items->componentObjectModel();
    // The new line is the top one of the grid, but the source model may hold it at another row.
    // The proxy's first row is therefore mapped back, and the source row found here is used for
    // all later access to the line.
    const int row = _items->componentProxyModel()->mapToSource(_items->componentProxyModel()->index(0, 0)).row();
    lines->item(row, itemColumn)->setData(item, NKItemRoles::ValueRole);
    // Setting the code alone does not validate it, so the lookup of the editor is started by hand.
    // The cell is named as a "row,column" string, here "0,2", with the row counted as the grid
    // shows it and not as the source model stores it.
    QMetaObject::invokeMethod(_items, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormItem")),
                              Q_ARG(QString, QStringLiteral("0,%1").arg(itemColumn)), Q_ARG(QString, item),
                              Q_ARG(bool, true));
    // The answer of the lookup arrives later, so the event loop runs until the item is marked
    // valid. An unknown item that is not marked within the limit makes the helper return false.
    if (!QTest::qWaitFor([lines, row] { return lines->item(row, itemColumn)->data(NKItemRoles::ValidRole) == "1"; },
                         waitMs))
        return false;
    // Value and display text are separate roles of a cell, so both are written. itemLines reads
    // the value role, and writing just the display text would leave that value unchanged.
    lines->item(row, amountColumn)->setData(amount, NKItemRoles::ValueRole);
    lines->item(row, amountColumn)->setData(amount, Qt::DisplayRole);
    return true;
}

// An expense line as the concept combos and the amount editor write it.
bool tst_FormProductionProjection::addExpense(const QString& productionConcept, const QString& expensesConcept,
                                              const QString& amount)
{
    auto* add = _expenses->findChild<QToolButton*>("tbtAdd");
    if (!add || !add->isEnabled())
        return false;
    add->click();
    QStandardItemModel* lines = _expenses->componentObjectModel();
    const int row =
        _expenses->componentProxyModel()->mapToSource(_expenses->componentProxyModel()->index(0, 0)).row();
    // Unlike addItem, no lookup is made: the three cells are marked valid directly. This holds for
    // an empty concept too, which lets linesRefused bring a line such as "1||10" as far as the
    // save's own check for blank concepts.
    for (const auto& cell : QList<QPair<int, QString>>{{productionConceptColumn, productionConcept},
                                                       {expensesConceptColumn, expensesConcept},
                                                       {expenseAmountColumn, amount}}) {
        lines->item(row, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        lines->item(row, cell.first)->setData(cell.second, Qt::DisplayRole);
        lines->item(row, cell.first)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    }
    return true;
}

bool tst_FormProductionProjection::showTab(NKComponentBase* form, const QString& title)
{
    // A form without a detail tab gives a null pointer, which ends the loop at once and returns
    // false. The title has to match exactly, accents included.
    QTabWidget* tabs = form->detailTab();
    for (int page = 0; tabs && page < tabs->count(); ++page) {
        if (tabs->tabText(page) == title) {
            tabs->setCurrentIndex(page);
            return true;
        }
    }
    return false;
}

// "item|amount|share" of each item line the grid shows above its total.
QStringList tst_FormProductionProjection::itemLines() const
{
    QStringList lines;
    const QSortFilterProxyModel* grid = _items->componentProxyModel();
    // The last row of the grid is the total, so the loop stops one short: three items and a total
    // give three lines. With an empty grid the condition is false at once.
    for (int row = 0; row + 1 < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column : {itemColumn, amountColumn, percentColumn})
            cells << grid->index(row, column).data(NKItemRoles::ValueRole).toString();
        lines << cells.join('|');
    }
    // Sorted so that the result does not depend on the order in which the grid shows the lines.
    lines.sort();
    return lines;
}

// Presses Accept and gives the warnings of the checks that held the save;
// the test fails when anything was written.
QStringList tst_FormProductionProjection::refusalsAfterAccept(NKComponentBase* form)
{
    // Accept is pressed on a cleared record, and the wait ends when the button is enabled again or
    // the limit has passed. In both cases the sent requests are then searched for an insert or an
    // update. The two failure texts are returned in place of warnings, so a caller looking for its
    // message does not find it and prints what happened instead.
    _session->clearRecords();
    if (!NKTestButtons::pressAccept(form))
        return {QStringLiteral("Accept could not be pressed")};
    QTest::qWaitFor([form] { return NKFormTestSession::acceptEnabled(form); }, waitMs);
    for (const QString& request : _session->takeSentRequests()) {
        if (request.contains("RuradaDBInsert") || request.contains("RuradaDBUpdate"))
            return {QStringLiteral("A write was sent")};
    }
    return _session->logTexts(NKComponentBase::WarningMessage);
}

// ---- The weights of the families ---------------------------------------------------------

// The enabled families, each with a blank weight, above their total.
void tst_FormProductionProjection::familiesListedForTheWeights()
{
    QVERIFY(startProjection(day("2023-06-01"), day("2023-06-30")));
    QTabWidget* tabs = _projection->detailTab();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), QString("Ponderación x Familia"));
    QCOMPARE(tabs->tabText(1), QString("Items"));
    QCOMPARE(tabs->tabText(2), QString("Costos Indirectos"));
    QTableWidget* table = weightsTable();
    QCOMPARE(table->item(0, 0)->text(), QString("1 - Panes"));
    QCOMPARE(table->item(1, 0)->text(), QString("2 - Galletas"));
    QCOMPARE(table->item(2, 0)->text(), QString("TOTAL:   "));
    // A blank editor and a weight of 0 are the same to the form: the cell shows nothing while the
    // Families request answers "0", keyed by the family code.
    QCOMPARE(qobject_cast<QLineEdit*>(table->cellWidget(0, 1))->text(), QString());
    QCOMPARE(_projection->processRequestExec("Families", QVariant()).toMap(),
             (QVariantMap{{"1", "0"}, {"2", "0"}}));
    QVERIFY(ScreenshotTestSupport::save(_projection, QStringLiteral("FormProductionProjectionWeights.png")));
}

void tst_FormProductionProjection::familyWeights_data()
{
    QTest::addColumn<QString>("bread");
    QTest::addColumn<QString>("biscuits");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("hundred");
    // The sums that miss 100 do so by a fraction, 99.5 and 100.01, so a check that rounded to
    // whole numbers would let both through and fail here.
    QTest::newRow("62.5 and 37.5") << "62.5" << "37.5" << "100" << true;
    QTest::newRow("50 and 49.5") << "50" << "49.5" << "99.5" << false;
    QTest::newRow("a blank weight counts as 0") << "" << "100" << "100" << true;
    QTest::newRow("over 100") << "60" << "40.01" << "100.01" << false;
}

// The total shows the sum and tells whether it is exactly 100; a save with
// any other sum is refused before anything is sent.
void tst_FormProductionProjection::familyWeights()
{
    QFETCH(QString, bread);
    QFETCH(QString, biscuits);
    QFETCH(QString, total);
    QFETCH(bool, hundred);
    QVERIFY(startProjection(day("2023-12-01"), day("2023-12-31")));
    QVERIFY(setWeights(bread, biscuits));
    // Compared as numbers, so the way the total is formatted does not matter.
    QCOMPARE(totalWeight().toDouble(), total.toDouble());
    // The user role of the total cell carries the verdict as "1" or "0", and the background colour
    // has to agree with it.
    QCOMPARE(weightsTable()->item(2, 1)->data(Qt::UserRole).toString(), QString(hundred ? "1" : "0"));
    QCOMPARE(weightsTable()->item(2, 1)->background().color().name(), QString(hundred ? "#d8e2ec" : "#ecdcd8"));
    QCOMPARE(_projection->processRequestExec("Families", QVariant()).toMap().value("1").toString(),
             bread.isEmpty() ? QString("0") : bread);
    // The rows that add up to 100 end here, as there is no refusal to look for.
    if (hundred)
        return;
    // One item and one expense are added because a projection without them is refused for its
    // missing lines, as linesRefused shows, and this test is after the refusal of the sum.
    QVERIFY(addItem("201", "10"));
    QVERIFY(addExpense("1", "1", "100"));
    const QStringList refusals = refusalsAfterAccept(_projection);
    QVERIFY2(refusals.contains("El ponderado de las familias debe sumar 100%"), qPrintable(refusals.join('\n')));
}

// ---- A projection saved and opened again -------------------------------------------------

// Weights 60 and 40; breads of 30 and 70, biscuits of 500: shares 0.18, 0.42
// and 0.4, computed at ten decimals in the save's own request. Opened
// again, the weights come back from the shares; a changed amount rewrites
// the shares of the stored lines, sent as edited; then it is annulled.
void tst_FormProductionProjection::projectionSavedWithItsShares()
{
    QVERIFY(startProjection(day("2023-12-01"), day("2023-12-31")));
    QVERIFY(setWeights("60", "40"));
    // Items 201 and 203 are breads and 202 is a biscuit. A share is the family weight times the
    // item's part of the family amount: 0.6 x 30/100 = 0.18, 0.6 x 70/100 = 0.42 and 0.4 x 500/500
    // = 0.4.
    QVERIFY(addItem("201", "30"));
    QVERIFY(addItem("203", "70"));
    QVERIFY(addItem("202", "500"));
    QVERIFY(addExpense("1", "1", "1000"));
    // Another production concept under the same expenses concept.
    QVERIFY(addExpense("2", "1", "250"));
    QVERIFY(showTab(_projection, "Items"));
    QVERIFY(ScreenshotTestSupport::save(_projection, QStringLiteral("FormProductionProjectionItems.png")));
    QVERIFY(showTab(_projection, "Costos Indirectos"));
    QVERIFY(ScreenshotTestSupport::save(_projection, QStringLiteral("FormProductionProjectionExpenses.png")));
    // The expenses' grid shows both lines, newest on top.
    const QSortFilterProxyModel* expenseLines = _expenses->componentProxyModel();
    QVERIFY(expenseLines->rowCount() >= 2);
    QCOMPARE(expenseLines->index(0, expenseAmountColumn).data(NKItemRoles::ValueRole).toString(), QString("250"));
    QCOMPARE(expenseLines->index(1, expenseAmountColumn).data(NKItemRoles::ValueRole).toString(), QString("1000"));
    QVERIFY(ScreenshotTestSupport::save(_expenses, QStringLiteral("FormProductionProjectionItemExpense.png")));
    _session->clearRecords();
    QVERIFY2(_session->accept(_projection), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList sent = _session->takeSentRequests();
    // One write is expected for each table, though three items and two expenses are stored, and
    // the projection itself comes before its lines.
    QCOMPARE(writes(sent), (QStringList{"Insert prdProductionProjection", "Insert prdProductionProjectionItem",
                                        "Insert prdProductionProjectionItemExpense"}));
    // The first request with an insert must hold the item lines. If there is none, value(0) gives
    // an empty string and the checks below fail instead of reading past the list.
    const QString save = sent.filter("RuradaDBInsert").value(0);
    // Each line with its amount and its share, written with up to ten decimals.
    for (const char* line : {"|'201'|'30'|'0.18'|", "|'203'|'70'|'0.42'|", "|'202'|'500'|'0.4'|"})
        QVERIFY2(save.contains(QString::fromLatin1(line)), line);
    const QString key = _session->rows("SELECT pkyProductionProjection FROM prdProductionProjection "
                                       "WHERE fldInitDate = '2023-12-01'").value(0);
    QVERIFY(!key.isEmpty());
    // The %g format drops trailing zeros, so 0.18 compares as text however many decimals were
    // stored.
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%g', fldAmount) || '|' || printf('%g', fldPercent) "
                            "FROM prdProductionProjectionItem WHERE codProductionProjection = " + key
                            + " ORDER BY codItem"),
             (QStringList{"201|30|0.18", "202|500|0.4", "203|70|0.42"}));
    QCOMPARE(_session->rows("SELECT codProductionConcept || '|' || codExpensesConcept || '|' || printf('%g', fldAmount) "
                            "FROM prdProductionProjectionItemExpense WHERE codProductionProjection = " + key
                            + " ORDER BY codProductionConcept"),
             (QStringList{"1|1|1000", "2|1|250"}));

    QVERIFY(NKFormTestSession::edit(_projection, key));
    // The lines and weights of the opened record arrive after edit returns, so they are polled.
    // The weights are not stored as typed: 0.18 + 0.42 gives back 60 for the breads, and 0.4 gives
    // 40 for the biscuits.
    QTRY_COMPARE(itemLines().size(), 3);
    QTRY_COMPARE(totalWeight().toDouble(), 100.0);
    const QVariantMap weights = _projection->processRequestExec("Families", QVariant()).toMap();
    QCOMPARE(weights.value("1").toDouble(), 60.0);
    QCOMPARE(weights.value("2").toDouble(), 40.0);

    QStandardItemModel* lines = _items->componentObjectModel();
    // The line is searched by its item code, because its row after reopening is not known.
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->item(row, itemColumn)->data(NKItemRoles::ValueRole) == "201") {
            lines->item(row, amountColumn)->setData("60", NKItemRoles::ValueRole);
            lines->item(row, amountColumn)->setData("60", Qt::DisplayRole);
            // The state "E" in column 0 marks the line as edited. The test marks item 201 alone,
            // yet the share of 203 must change as well, because both divide the weight of the same
            // family.
            lines->item(row, 0)->setData("E", NKItemRoles::RowStateRole);
        }
    }
    _session->clearRecords();
    QVERIFY2(_session->accept(_projection), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(writes(_session->takeSentRequests()).count("Update prdProductionProjectionItem"), 1);
    // Breads now weigh 60 over 130: 60/130 and 70/130 of 0.6.
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%.10f', fldPercent) FROM prdProductionProjectionItem "
                            "WHERE codProductionProjection = " + key + " ORDER BY codItem"),
             (QStringList{"201|0.2769230769", "202|0.4000000000", "203|0.3230769231"}));
    // The second save has to change the stored projection, not add another one for the same
    // period.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionProjection WHERE fldInitDate = '2023-12-01'"),
             QStringList{"1"});
    // Annulled, it stays so and frees its days.
    QVERIFY(NKFormTestSession::edit(_projection, key));
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_projection));
    // The answer is handed over before the press, since a modal question would hold up the line
    // that follows it.
    _boxes->answer(QMessageBox::Ok);
    QVERIFY2(_session->pressAnnul(_projection), qPrintable(_session->host().logTexts().join('\n')));
    // Annulling keeps the row and sets sysEnabled to 0. Later tests use December 2023 again, which
    // works because a disabled projection no longer counts as an overlap.
    QCOMPARE(_session->rows("SELECT sysEnabled FROM prdProductionProjection WHERE pkyProductionProjection = " + key),
             QStringList{"0"});
    QVERIFY(!_projection->enableDisableValidation(true, false));
}

// ---- Periods -----------------------------------------------------------------------------

void tst_FormProductionProjection::periodsSharingDays_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("free");
    // The stored projection 3 runs from 2024-01-01 to 2024-01-31.
    QTest::newRow("holds its end") << day("2024-01-15") << day("2024-02-15") << false;
    QTest::newRow("the same period") << day("2024-01-01") << day("2024-01-31") << false;
    QTest::newRow("holds it whole") << day("2023-12-01") << day("2024-03-31") << false;
    QTest::newRow("within it") << day("2024-01-10") << day("2024-01-20") << false;
    // The one row that is saved, and it has to stay last: its projection remains stored, and the
    // rows ending on 2024-02-15 and 2024-03-31 would overlap it as well as projection 3.
    QTest::newRow("the month after") << day("2024-02-01") << day("2024-02-28") << true;
}

// A projection shares no day with another enabled one; the query names the
// days and the key as quoted literals.
void tst_FormProductionProjection::periodsSharingDays()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, free);
    QVERIFY(startProjection(first, last));
    QVERIFY(setWeights("100", ""));
    QVERIFY(addItem("201", "10"));
    QVERIFY(addExpense("1", "2", "100"));
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAccept(_projection));
    // Either outcome ends the wait: a refusal enables Accept again, while a save that goes through
    // leaves the form editing the stored record.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_projection) || _projection->componentCurrentAction() == NKComponentBase::Editing);
    const QList<QMap<QString, QString>> queries = selects(_session->takeSentRequests(), "SELProductionProjections");
    QCOMPARE(queries.size(), 1);
    const QString firstDay = first.toString(Qt::ISODate);
    const QString lastDay = last.toString(Qt::ISODate);
    QCOMPARE(queries.first().value("Fields"), QString("pkyProductionProjection"));
    QCOMPARE(queries.first().value("From"), QString("prdProductionProjection"));
    // The three alternatives are a stored period holding the new first day, one holding the new
    // last day, and one lying strictly inside the new period. For 2023-12-01 to 2024-03-31 the
    // January projection is found by the third alone. Strict comparison is enough there, since a
    // shared first or last day already meets one of the first two. The key after the last quote
    // varies, hence startsWith.
    QVERIFY2(queries.first().value("Where").startsWith(
                 QString("((fldInitDate <= '%1' AND fldEndDate >= '%1') OR (fldInitDate <= '%2' AND fldEndDate >= "
                         "'%2') OR (fldInitDate > '%1' AND fldEndDate < '%2')) AND pkyProductionProjection <> '")
                     .arg(firstDay, lastDay)),
             qPrintable(queries.first().value("Where")));
    const QStringList stored = _session->rows(
        QString("SELECT COUNT(*) FROM prdProductionProjection WHERE fldInitDate = '%1' AND fldEndDate = '%2'")
            .arg(firstDay, lastDay));
    // The overlap query is answered before the insert is made, so the saved row is polled for
    // instead of being taken from the count above.
    if (free) {
        QTRY_COMPARE(_session->rows(QString("SELECT COUNT(*) FROM prdProductionProjection WHERE fldInitDate = '%1' "
                                            "AND fldEndDate = '%2'")
                                        .arg(firstDay, lastDay)),
                     QStringList{"1"});
        return;
    }
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains(overlap.arg("3")));
    // Nothing may have been added. The count is 1 just for the row with the same period, where it
    // finds the stored projection 3 itself, and 0 for the other refused periods.
    QCOMPARE(stored, QStringList{first == day("2024-01-01") ? "1" : "0"});
}

// Refused for sharing days, the projection is dated anew and Accept,
// enabled again, saves it once with its lines.
void tst_FormProductionProjection::overlappingProjectionRetriedWithOtherDates()
{
    // Shares the days from 20 to 31 January with projection 3. The weights, items and expense
    // entered now have to survive the refusal, as they are not entered again.
    QVERIFY(startProjection(day("2024-01-20"), day("2024-02-10")));
    QVERIFY(setWeights("50", "50"));
    QVERIFY(addItem("202", "40"));
    QVERIFY(addItem("201", "20"));
    QVERIFY(addExpense("2", "2", "300"));
    QVERIFY(refusalsAfterAccept(_projection).contains(overlap.arg("3")));
    QVERIFY(NKFormTestSession::acceptEnabled(_projection));
    // Moving the start past the old end date takes the end along to 2024-03-01, so the end is set
    // afterwards.
    _projection->findChild<DKDateField*>("xdfInitDate")->setDate(day("2024-03-01"));
    _projection->findChild<DKDateField*>("xdfEndDate")->setDate(day("2024-03-31"));
    _session->clearRecords();
    QVERIFY2(_session->accept(_projection), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = _session->rows("SELECT pkyProductionProjection FROM prdProductionProjection "
                                       "WHERE fldInitDate = '2024-03-01' AND fldEndDate = '2024-03-31'").value(0);
    QVERIFY(!key.isEmpty());
    // Each family has a single item, so each share is the whole weight of its family, 0.5,
    // whatever the amounts of 40 and 20.
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%g', fldPercent) FROM prdProductionProjectionItem "
                            "WHERE codProductionProjection = " + key + " ORDER BY codItem"),
             (QStringList{"201|0.5", "202|0.5"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM prdProductionProjectionItemExpense WHERE codProductionProjection = "
                            + key),
             QStringList{"1"});
}

void tst_FormProductionProjection::linesRefused_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expenses");
    QTest::addColumn<QString>("message");
    // Items as "item|amount", expenses as "production|expenses|amount".
    QTest::newRow("no item") << QStringList{} << QStringList{"1|1|10"}
                             << "No es posible grabar. El detalle no posee ninguna fila";
    // An empty amount and an amount of 0 lead to the same message.
    QTest::newRow("item without amount") << QStringList{"201|"} << QStringList{"1|1|10"}
                                         << "No es posible grabar detalle con montos vacíos";
    QTest::newRow("item of amount 0") << QStringList{"201|0"} << QStringList{"1|1|10"}
                                      << "No es posible grabar detalle con montos vacíos";
    // The two lines have different expenses concepts, so it is the production concept alone that
    // may not repeat. The reverse, one expenses concept under two production concepts, is accepted
    // in projectionSavedWithItsShares.
    QTest::newRow("production concept repeated")
        << QStringList{"201|10"} << QStringList{"1|1|10", "1|2|20"}
        << "No es posible grabar detalle con conceptos de producción repetidos";
    QTest::newRow("no expenses concept") << QStringList{"201|10"} << QStringList{"1||10"}
                                         << "No es posible grabar detalle con conceptos vacíos";
    // The message is the same as for missing items, so the text alone does not tell which of the
    // two grids is empty.
    QTest::newRow("no expense") << QStringList{"201|10"} << QStringList{}
                                << "No es posible grabar. El detalle no posee ninguna fila";
}

// Lines a save refuses, each with its message; nothing is written.
void tst_FormProductionProjection::linesRefused()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, expenses);
    QFETCH(QString, message);
    QVERIFY(startProjection(day("2023-12-01"), day("2023-12-31")));
    // The weights add up to 100, which keeps the refusal of the sum out of the way and lets the
    // checks of the lines decide.
    QVERIFY(setWeights("100", "0"));
    for (const QString& line : items)
        QVERIFY(addItem(line.section('|', 0, 0), line.section('|', 1, 1)));
    // section returns an empty string for an empty field, so "1||10" gives the concepts "1" and ""
    // and the amount "10".
    for (const QString& line : expenses)
        QVERIFY(addExpense(line.section('|', 0, 0), line.section('|', 1, 1), line.section('|', 2, 2)));
    const QStringList refusals = refusalsAfterAccept(_projection);
    QVERIFY2(refusals.contains(message), qPrintable(refusals.join('\n')));
}

// A projection an order used opens with its weights read only, and neither
// its lines nor itself take changes.
void tst_FormProductionProjection::usedProjectionIsNotChanged()
{
    // Record 4 is one of the stored test records and is marked as used.
    QVERIFY(NKFormTestSession::edit(_projection, "4"));
    QVERIFY(_projection->findChild<QCheckBox*>("xbfUsed")->isChecked());
    // The table has to hold rows before the editor of its first row is read below.
    QVERIFY(_projection->findChild<QTableWidget*>("tblFamilyWeights")->rowCount() > 0);
    QVERIFY(qobject_cast<QLineEdit*>(weightsTable()->cellWidget(0, 1))->isReadOnly());
    QVERIFY(!_projection->editCondition());
    // Both values of the first argument are tried, so neither direction of the enabled state may
    // be changed for a used projection.
    QVERIFY(!_projection->enableDisableValidation(false, false));
    QVERIFY(!_projection->enableDisableValidation(true, false));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("La proyección ya fue usada por alguna orden de producción"));
}

// ---- Factor periods ----------------------------------------------------------------------

// An end date before the start date moves to the start date, in either
// form, whichever date the user changes.
void tst_FormProductionProjection::endDateFollowsTheStartDate()
{
    for (NKComponentBase* form : {_projection, _factors}) {
        QVERIFY(QMetaObject::invokeMethod(form, "functionAddRecord"));
        auto* first = form->findChild<DKDateField*>("xdfInitDate");
        auto* last = form->findChild<DKDateField*>("xdfEndDate");
        first->setDate(day("2024-02-10"));
        last->setDate(day("2024-02-20"));
        // The end of 1 February lies before the start of 10 February and is moved up to the 10th.
        last->setDate(day("2024-02-01"));
        QCOMPARE(last->date(), day("2024-02-10"));
        first->setDate(day("2024-02-25"));
        QCOMPARE(last->date(), day("2024-02-25"));
        // The rule works one way: moving the start back to 1 February leaves the end on the 25th,
        // so the period just grows longer.
        first->setDate(day("2024-02-01"));
        QCOMPARE(last->date(), day("2024-02-25"));
    }
}

// Factor period 1 runs to the end of this month: a period starting on that
// day is refused, one starting the next day lands once, after Accept was
// enabled again; then it is annulled.
void tst_FormProductionProjection::factorPeriodBeginsAfterTheLastOne()
{
    // The first of this month plus one month minus one day, which also suits months of different
    // lengths: in February 2024 it gives 1 March less a day, the 29th.
    const QDate monthEnd = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(1).addDays(-1);
    QVERIFY(QMetaObject::invokeMethod(_factors, "functionAddRecord"));
    _factors->findChild<QLineEdit*>("xrfDocumentNumber")->setText("FP-NEXT");
    auto* first = _factors->findChild<DKDateField*>("xdfInitDate");
    auto* last = _factors->findChild<DKDateField*>("xdfEndDate");
    first->setDate(monthEnd);
    // addMonths falls back to the last day of a shorter month, so 31 January gives the end of
    // February. The expected row below uses the same expression and follows it.
    last->setDate(monthEnd.addMonths(1));
    QVERIFY(refusalsAfterAccept(_factors).contains(overlap.arg("1")));
    QVERIFY(NKFormTestSession::acceptEnabled(_factors));
    // Only the start is moved. The end set above is still later than it, so the form leaves the
    // end alone, and the stored row has to show that.
    first->setDate(monthEnd.addDays(1));
    QVERIFY(ScreenshotTestSupport::save(_factors, QStringLiteral("FormProductionFactors.png")));
    _session->clearRecords();
    QVERIFY2(_session->accept(_factors), qPrintable(_session->host().logTexts().join('\n')));
    const QList<QMap<QString, QString>> sent = selects(_session->takeSentRequests(), "SELProductionFactors");
    QCOMPARE(sent.size(), 1);
    // For factors the condition looks at the start date alone: a stored period ending on or after
    // it is in the way. Period 1 ends on monthEnd, so a start on that day is refused and a start
    // one day later is not.
    QVERIFY2(sent.first().value("Where").startsWith(
                 QString("fldEndDate >= '%1' AND pkyProductionFactors <> '").arg(monthEnd.addDays(1).toString(Qt::ISODate))),
             qPrintable(sent.first().value("Where")));
    QCOMPARE(_session->rows("SELECT fldInitDate || '|' || fldEndDate FROM prdProductionFactors "
                            "WHERE fldDocumentNumber = 'FP-NEXT'"),
             QStringList{monthEnd.addDays(1).toString(Qt::ISODate) + '|' + monthEnd.addMonths(1).toString(Qt::ISODate)});
    const QString key =
        _session->rows("SELECT pkyProductionFactors FROM prdProductionFactors WHERE fldDocumentNumber = 'FP-NEXT'")
            .value(0);
    // The saved period is opened again by its key, and the annul button is polled because it
    // becomes enabled some time after the record is requested.
    QVERIFY(NKFormTestSession::edit(_factors, key));
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_factors));
    _boxes->answer(QMessageBox::Ok);
    QVERIFY2(_session->pressAnnul(_factors), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM prdProductionFactors WHERE fldDocumentNumber = 'FP-NEXT'"),
             QStringList{"0"});
}

// Supplies main with an application object and runs the slots of the class. The moc output is
// included after it because a Q_OBJECT class declared in a source file needs its generated code
// compiled in the same unit.
QTEST_MAIN(tst_FormProductionProjection)
#include "tst_formproductionprojection.moc"
