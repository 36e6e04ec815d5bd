/*
 * Builds a two-line transfer, attaches expense sheets to it and follows them through choice, save
 * and annulment. Almost every test begins with startTransfer and adds sheets with chooseSheet,
 * which types a key and waits for the verdict; accepting the movement form then saves or refuses
 * the whole transfer. Results are checked at three points: the cells of the grids, the requests
 * sent to the server and the stored rows. The session and its database are shared by the tests, so
 * a test that marks sheets used has to open them again for the ones that follow.
 */
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKMovementSteps.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// sheetColumn and amountColumn belong to the grid of expense sheets; expenseShareColumn and
// unitCostColumn belong to the grid of the transfer's lines.
constexpr int sheetColumn = 2;
constexpr int amountColumn = 3;
constexpr int expenseShareColumn = 6;
// Role under which column 2 of a transfer line keeps the weight, beside the value the same cell
// holds.
constexpr int weightRole = Qt::UserRole + 28;
constexpr int unitCostColumn = 5;
// Sheets are judged against this date: one of the same day is accepted, a later one is refused.
const QDate transferDate(2024, 3, 15);
// Yields one text with key and used flag of four sheets, such as "11:0 12:0 13:1 14:0", so a
// single comparison covers the sheets that should change and those that should not.
const QString sheetFlags = QStringLiteral(
    "SELECT group_concat(pkyPayrollExpenses || ':' || fldUsed, ' ') FROM pchPayrollExpenses "
    "WHERE pkyPayrollExpenses IN (11, 12, 13, 14)");

} // namespace

// The expense sheets of a transfer against the stand-in server over real
// TCP: choosing a sheet by its key (refused when it is used, annulled, not
// authorized, settled or dated later), the amount it brings from its
// entry, the spread of the sheets' costs over the transfer's lines in the
// transfer's own save, which also marks the sheets used, the annulment that
// opens them again, and the totals of zero that refuse the save.
class tst_FormTransferExpense : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void chosenSheets_data();
    void chosenSheets();
    void refusedSheetIsNotMarkedUsed();
    void searchPanelListsOpenSheets();
    void repeatedOrEmptySheetsRefuseTheSave_data();
    void repeatedOrEmptySheetsRefuseTheSave();
    void transferWithExpensesEndToEnd();
    void zeroTotalsRefuseTheSave_data();
    void zeroTotalsRefuseTheSave();
    void screenshotOfTheExpenses();

private:
    bool startTransfer();
    // Adds a row on top and types the sheet's key into it, as the grid's
    // editor does, waiting for the server's answer.
    bool chooseSheet(const QString& key);
    // Reads the grid as shown, through the proxy model, where the total row follows the sheets.
    QString sheetCell(int row, int column, int role = NKItemRoles::ValueRole) const;

    std::unique_ptr<NKInventoryTestSession> _session;
    // Built on the session and on the movement and line forms, so it must not outlive them.
    std::unique_ptr<NKMovementSteps> _steps;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // The three forms come from the session and are never deleted here.
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _expenses = nullptr;
};

void tst_FormTransferExpense::initTestCase()
{
    // Adds the two expense sheet forms to the usual entry forms, and a module folder kept beside
    // these tests.
    _session = std::make_unique<NKInventoryTestSession>(
        NKInventoryTestSession::entryForms()
            + QStringList{"FormPayrollExpenses", "FormPayrollExpensesDetail"},
        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/expensemodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Opens the forms the transfer works with before the movement form itself; a failure reports
    // the name of the form that did not open.
    for (const char* name : {"FormItemMovementConsolidated", "FormItem", "FormWarehouse", "FormAccountingConfig",
                             "FormFiscalMonth", "FormPayrollExpenses", "FormPurchaseConcept"})
        QVERIFY2(_session->open(name), name);
    _movement = _session->open("FormItemMovement");
    QVERIFY(_movement);
    _lines = _session->form("FormItemMovementDetail");
    _expenses = _session->form("FormTransferExpense");
    QVERIFY(_lines && _expenses);
    QTRY_VERIFY(_lines->initPartComplete() && _expenses->initPartComplete());
    // Created after both forms have finished their initial part, because the steps act on them
    // directly.
    _steps = std::make_unique<NKMovementSteps>(*_session, _movement, _lines);
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

void tst_FormTransferExpense::init()
{
    _session->clearRecords();
}

void tst_FormTransferExpense::cleanupTestCase()
{
    // The steps hold on to the session they were built with, so the session is released last.
    _steps.reset();
    _boxes.reset();
    _session.reset();
}

bool tst_FormTransferExpense::startTransfer()
{
    // Item 101 goes in with quantity 3 and item 102 with 4. New lines land on top, so 102 is row 0
    // and 101 is row 1. The calls are chained, so a failed start adds no lines.
    return _steps->start("3", "1", "2", QString(), transferDate) && _steps->addLine("101", "3") && _steps->addLine("102", "4");
}

QString tst_FormTransferExpense::sheetCell(int row, int column, int role) const
{
    QSortFilterProxyModel* shown = _expenses->componentProxyModel();
    // A row beyond the last gives an invalid index and therefore an empty text, not a crash.
    return shown->index(row, column).data(role).toString();
}

// True means that a verdict arrived, not that the sheet was accepted; callers read ValidRole for
// that. The new row becomes row 0, so the sheet chosen last is the topmost.
bool tst_FormTransferExpense::chooseSheet(const QString& key)
{
    if (!QMetaObject::invokeMethod(_expenses, "prependRow"))
        return false;
    // The cell is located through the proxy because the row is addressed as shown, while the item
    // to write lives in the source model.
    QSortFilterProxyModel* shown = _expenses->componentProxyModel();
    QStandardItem* cell =
        _expenses->componentObjectModel()->itemFromIndex(shown->mapToSource(shown->index(0, sheetColumn)));
    if (!cell)
        return false;
    cell->setData(key, NKItemRoles::ValueRole);
    // The verdict is emptied before the request goes out, since the wait below ends as soon as it
    // holds any text.
    cell->setData(QString(), NKItemRoles::ValidRole);
    // The answer is directed to a cell given as "row,column", here "0,2", the row just added.
    _expenses->searchRecordXMLDelegate(QString(), "FormPayrollExpenses", QString("0,%1").arg(sheetColumn), key,
                                       true);
    // Both "1" for accepted and "0" for refused end the wait; without an answer it gives up after
    // 10 seconds.
    return QTest::qWaitFor([cell] { return !cell->data(NKItemRoles::ValidRole).toString().isEmpty(); }, 10000);
}

// ---- Choosing sheets --------------------------------------------------------------------

void tst_FormTransferExpense::chosenSheets_data()
{
    QTest::addColumn<QString>("key");
    // "1" for an accepted sheet and "0" for a refused one, as the cell's ValidRole holds it.
    QTest::addColumn<QString>("valid");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("amount");
    QTest::newRow("open sheet: its debits in transit") << "11" << "1" << "11 - PG-11" << "100";
    QTest::newRow("dated the day of the transfer") << "12" << "1" << "12 - PG-12" << "89";
    // A refused sheet leaves the row's amount as it was.
    QTest::newRow("used") << "13" << "0" << "13 - No válido" << "0";
    QTest::newRow("annulled") << "14" << "0" << "14 - No válido" << "0";
    QTest::newRow("not authorized") << "15" << "0" << "15 - No válido" << "0";
    // Sheet 16 still appears in the search panel; it is refused only when it is chosen.
    QTest::newRow("settled by another document") << "16" << "0" << "16 - No válido" << "0";
    // The one refusal with a text of its own, so the user learns that the date is the reason.
    QTest::newRow("dated after the transfer") << "17" << "0" << "17 - Fecha de la planilla en el futuro" << "0";
    QTest::newRow("no such sheet") << "99" << "0" << "99 - No válido" << "0";
}

void tst_FormTransferExpense::chosenSheets()
{
    QFETCH(QString, key);
    QFETCH(QString, valid);
    QFETCH(QString, shown);
    QFETCH(QString, amount);
    QVERIFY(startTransfer());
    // The expenses can be entered once a transfer has been started.
    QVERIFY(_session->tabEnabled(_movement, "Gastos"));
    QVERIFY(chooseSheet(key));
    QCOMPARE(sheetCell(0, sheetColumn, NKItemRoles::ValidRole), valid);
    QCOMPARE(sheetCell(0, sheetColumn, Qt::DisplayRole), shown);
    QCOMPARE(sheetCell(0, amountColumn), amount);
    // The sheet's whole record was asked for, and the transit sum of its
    // entry with the key as a literal.
    const QStringList sent = _session->takeSentRequests();
    QVERIFY(!sent.filter("<Role>Complete</Role>").isEmpty());
    // The transit sum is expected for accepted sheets only. The key may be quoted with plain
    // apostrophes or with their XML entities, so both spellings pass.
    if (valid == "1") {
        const QString transit = sent.filter("SELTransitAccount").value(0);
        QVERIFY2(transit.contains("T2.pkyPayrollExpenses = &apos;" + key + "&apos;")
                     || transit.contains("T2.pkyPayrollExpenses = '" + key + "'"),
                 qPrintable(transit));
        // The total row adds the amounts up.
        QCOMPARE(sheetCell(1, amountColumn), amount);
    }
}

void tst_FormTransferExpense::refusedSheetIsNotMarkedUsed()
{
    // The flags are compared with their state before the attempt, so the test does not depend on
    // what earlier tests left.
    const QString before = _session->rows(sheetFlags).value(0);
    QVERIFY(startTransfer());
    QVERIFY(chooseSheet("14"));
    QCOMPARE(sheetCell(0, sheetColumn, NKItemRoles::ValidRole), QString("0"));
    QVERIFY(!_session->accept(_movement));
    // The refusal has to come before anything is sent: no update request may name the sheets'
    // table.
    QVERIFY(_session->takeSentRequests().filter("pchPayrollExpenses").filter("RuradaDBUpdate").isEmpty());
    QCOMPARE(_session->rows(sheetFlags).value(0), before);
}

void tst_FormTransferExpense::searchPanelListsOpenSheets()
{
    QVERIFY(startTransfer());
    // Stands in for the form's own sheet field; the component name tells the handler which form is
    // about to be searched.
    DKForeignTextField sheets;
    sheets.setForeignComponentName("FormPayrollExpenses");
    QMetaObject::invokeMethod(_expenses, "preShowSearchPanel", Q_ARG(DKForeignTextField*, &sheets));
    const QString browse = _session->takeSentRequests().filter("RuradaDBBrowse").filter("pchPayrollExpenses").value(0);
    QVERIFY2(browse.contains("T0.fldUsed = 0 AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1"), qPrintable(browse));
    // 13 is used, 14 annulled and 15 not authorized, so the filter drops them. 16 and 17 pass it,
    // and are refused only on being chosen, for their settlement and their date.
    QTRY_COMPARE(NKFormTestSession::shownKeys(_session->form("FormPayrollExpenses")),
                 QStringList({"11", "12", "16", "17"}));
}

void tst_FormTransferExpense::repeatedOrEmptySheetsRefuseTheSave_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("warning");
    // Row the grid's current cell must be in after the refusal; -1 skips that check.
    QTest::addColumn<int>("currentRow");
    // The second row naming the sheet becomes the grid's current cell.
    QTest::newRow("the same sheet twice") << QStringList{"11", "11"}
                                          << "No es posible grabar detalle con planillas de gastos repetidas" << 1;
    // The column's own check finds the empty sheet first.
    QTest::newRow("a row without sheet")
        << QStringList{"11", ""}
        << "No se grabó 'Gastos': la columna 'Planilla' de la fila 1 no es válida. Corríjala y vuelva a aceptar."
        << -1;
}

void tst_FormTransferExpense::repeatedOrEmptySheetsRefuseTheSave()
{
    QFETCH(QStringList, sheets);
    QFETCH(QString, warning);
    QFETCH(int, currentRow);
    // Counted beforehand, so the refusal can be shown to have stored no movement.
    const QString movements = _session->rows("SELECT COUNT(*) FROM invItemMovement").value(0);
    QVERIFY(startTransfer());
    for (const QString& sheet : sheets) {
        // An empty key adds a row and leaves it untouched. Being the last one added it is row 0,
        // which the warning, counting from 1, calls "fila 1".
        if (sheet.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(_expenses, "prependRow"));
        else
            QVERIFY(chooseSheet(sheet));
    }
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(_session->host().logTexts().contains(warning), qPrintable(_session->host().logTexts().join('\n')));
    // With sheet 11 in rows 0 and 1, the current cell has to be the sheet column of row 1.
    if (currentRow >= 0) {
        auto* grid = _expenses->findChild<DKDetailView*>("xdvTransferExpense");
        QCOMPARE(grid->currentIndex().row(), currentRow);
        QCOMPARE(grid->currentIndex().column(), sheetColumn);
    }
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovement").value(0), movements);
    QVERIFY(_session->takeSentRequests().filter("pchPayrollExpenses").filter("RuradaDBUpdate").isEmpty());
}

// ---- The spread in the transfer's save --------------------------------------------------

void tst_FormTransferExpense::transferWithExpensesEndToEnd()
{
    QVERIFY(startTransfer());
    // Central's colas cost 10 each and weigh 2.1, its waters 5 and 0.65.
    QCOMPARE(_steps->cell(1, unitCostColumn).toDouble(), 10.0);
    QCOMPARE(_steps->cell(0, unitCostColumn).toDouble(), 5.0);
    QVERIFY(chooseSheet("11"));
    QVERIFY(chooseSheet("12"));
    // RowCount leaves out the total row, which is row 2 of the grid and shows 100 + 89 = 189.
    QCOMPARE(_expenses->processRequestExec("RowCount", {}).toInt(), 2);
    QCOMPARE(sheetCell(2, amountColumn), QString("189"));

    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList sent = _session->takeSentRequests();
    // The sheets' costs by their concepts' methods, the keys as literals.
    const QString costs = sent.filter("SELPayrollExpenses").value(0);
    // The keys follow the grid from top to bottom, so 12, chosen last, comes first.
    QVERIFY2(costs.contains("IN (&apos;12&apos;,&apos;11&apos;)") || costs.contains("IN ('12','11')"),
             qPrintable(costs));
    // One request stores the movement, its lines with their shares, the
    // sheets it names and marks those sheets used.
    const QStringList saves = sent.filter("invTransferExpense").filter("RuradaDBInsert");
    // Exactly one request may carry the insert, so the transfer cannot be stored without its
    // sheets being marked, or the reverse.
    QCOMPARE(saves.size(), 1);
    const QString save = saves.first();
    QVERIFY(save.contains("invItemMovementDetail"));
    QVERIFY(save.contains("<Table>pchPayrollExpenses</Table>"));
    QVERIFY(save.contains("<Fields>pkyPayrollExpenses,fldUsed</Fields>"));
    QVERIFY(save.contains("<Values>12|1</Values>") && save.contains("<Values>11|1</Values>"));

    // The highest key is the movement just saved. Sheet 11 spreads 100 by value and sheet 12
    // spreads 89 by weight. Item 101 takes 100 * 30/50 = 60 and 89 * 6.3/8.9 = 63, a share of 123,
    // and with its own 30 costs 153. Item 102 takes 40 and 26, a share of 66, and with its own 20
    // costs 86.
    const QString movement = _session->rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);
    // Value 100 over values 20 and 30, weight 89 over weights 2.6 and 6.3.
    QCOMPARE(_session->rows(QString("SELECT codItem || ':' || printf('%g', fldExpenseShare) || ':' || "
                                    "printf('%g', fldTotalCost) FROM invItemMovementDetail WHERE "
                                    "codItemMovement = %1 ORDER BY codItem")
                                .arg(movement)),
             QStringList({"101:123:153", "102:66:86"}));
    // The amount of each sheet is kept with the movement, apart from the shares on the lines.
    QCOMPARE(_session->rows(QString("SELECT codPayrollExpenses || ':' || printf('%g', fldAmount) FROM "
                                    "invTransferExpense WHERE codItemMovement = %1 ORDER BY 1")
                                .arg(movement)),
             QStringList({"11:100", "12:89"}));
    // 11 and 12 are now used. 13 was used before, and 14 remains unused because it is annulled,
    // not spent.
    QCOMPARE(_session->rows(sheetFlags).value(0), QString("11:1 12:1 13:1 14:0"));
    QVERIFY(_session->logTexts(NKComponentBase::OkMessage).contains("Se cargaron exitosamente los costos extra"));
    // The movement's entry travels in the same request and balances: the
    // target takes the lines' whole cost (50 of goods, 189 of expenses),
    // the source gives its 50 and the transit account the expenses.
    QVERIFY(save.contains("<Table>actAccountEntry</Table>"));
    // Common tail of the two queries below: the entry's details, reached through the entry key
    // stored in the movement.
    const QString entry = QString("FROM actAccountEntryDetail d JOIN invItemMovement m ON d.codAccountEntry = "
                                  "m.codAccountEntry WHERE m.pkyItemMovement = %1")
                              .arg(movement);
    // Each row reads account:debit:credit. The target's debit of 239 is 50 of goods plus 189 of
    // expenses, matched by credits of 50 and 189.
    QCOMPARE(_session->rows("SELECT d.codAccount || ':' || printf('%g', d.fldDebit) || ':' || "
                            "printf('%g', d.fldCredit) " + entry + " ORDER BY d.codAccount"),
             QStringList({"11501:0:50", "11502:239:0", "21105:0:189"}));
    QCOMPARE(_session->rows("SELECT printf('%g', SUM(d.fldDebit) - SUM(d.fldCredit)) " + entry),
             QStringList{"0"});

    // Annulling the transfer opens its sheets again, in the same request.
    QVERIFY(NKFormTestSession::edit(_movement, movement));
    // The stored sheets arrive after the edit has begun, and the annulment has to name both of
    // them, so their rows are awaited first.
    QTRY_COMPARE(_expenses->processRequestExec("RowCount", {}).toInt(), 2);
    // Discards the requests of the edit, leaving those of the annulment to be examined.
    _session->takeSentRequests();
    // The reply is set before the button is pressed, so it is ready when the message box asks.
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_movement));
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    QVERIFY2(annulment.contains("<Table>pchPayrollExpenses</Table>"),
             qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(annulment.contains("<Values>12|0</Values>") && annulment.contains("<Values>11|0</Values>"));
    // 11 and 12 return to 0 while 13 keeps its 1: only the transfer's own sheets are opened. The
    // tests that follow choose 11 and 12 again and rely on this.
    QTRY_COMPARE(_session->rows(sheetFlags).value(0), QString("11:0 12:0 13:1 14:0"));
}

void tst_FormTransferExpense::zeroTotalsRefuseTheSave_data()
{
    QTest::addColumn<QString>("sheet");
    // Role of the line cell to be set to zero. It also decides the column: the weight lies in
    // column 2, the value in the unit cost column.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("warning");
    // Sheet 12 is spread by weight and sheet 11 by value, so each is paired with the quantity its
    // method divides by.
    QTest::newRow("by weight, items without weight")
        << "12" << int(weightRole)
        << "El peso total es cero, y se está prorrateando por este método. No será posible grabar el registro.";
    QTest::newRow("by value, lines worth nothing")
        << "11" << int(NKItemRoles::ValueRole)
        << "El valor total es cero, y se está prorrateando por este método. No será posible grabar el registro.";
}

void tst_FormTransferExpense::zeroTotalsRefuseTheSave()
{
    QFETCH(QString, sheet);
    QFETCH(int, role);
    QFETCH(QString, warning);
    const QString movements = _session->rows("SELECT COUNT(*) FROM invItemMovement").value(0);
    QVERIFY(startTransfer());
    // Both lines lose what the sheet's method spreads by.
    const int column = role == weightRole ? 2 : unitCostColumn;
    // Both lines have to be zeroed, because a single line with weight or value left would give a
    // total above zero to divide by.
    QVERIFY(_steps->setCell(0, column, "0", role));
    QVERIFY(_steps->setCell(1, column, "0", role));
    QVERIFY(chooseSheet(sheet));
    QVERIFY(!_session->accept(_movement));
    // Two warnings are expected: one naming the total that is zero, and a general one that refuses
    // the save.
    const QStringList warnings = _session->logTexts(NKComponentBase::WarningMessage);
    QVERIFY2(warnings.contains(warning), qPrintable(warnings.join('\n')));
    QVERIFY2(warnings.contains("El peso total o volúmen total de los items es cero y se está prorrateando por el "
                               "método respectivo. No es posible grabar."),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovement").value(0), movements);
    // With nothing to divide by, the line's share stays at zero.
    QCOMPARE(_steps->cell(0, expenseShareColumn).toDouble(), 0.0);
}

void tst_FormTransferExpense::screenshotOfTheExpenses()
{
    QVERIFY(startTransfer());
    QVERIFY(chooseSheet("11"));
    QVERIFY(chooseSheet("14"));
    _movement->resize(900, 600);
    QTabWidget* tabs = _movement->findChild<QTabWidget*>();
    QVERIFY(tabs);
    // The tab is looked up by its title, so its position does not matter. If no title matched, the
    // current tab would stay as it was and the comparison after the picture would fail.
    for (int index = 0; index < tabs->count(); ++index) {
        if (tabs->tabText(index) == "Gastos")
            tabs->setCurrentIndex(index);
    }
    QVERIFY(ScreenshotTestSupport::save(_movement, "FormTransferExpense.png"));
    // The expenses' tab the picture shows: the annulled sheet refused, the
    // open one with its debits in transit, and their total.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Gastos"));
    QStringList shown;
    // The proxy's row count includes the total row, so it is compared as well.
    for (int row = 0; row < _expenses->componentProxyModel()->rowCount(); ++row)
        shown << sheetCell(row, sheetColumn, Qt::DisplayRole) + "|" + sheetCell(row, amountColumn, Qt::DisplayRole);
    // Sheet 14 was chosen last and stands on top. Its refused row counts as 0, so the total
    // remains the 100 of sheet 11.
    QCOMPARE(shown, (QStringList{QString::fromUtf8("14 - No válido|0"), "11 - PG-11|100", "TOTALES :|100"}));
    QCOMPARE(_movement->findChild<DKForeignTextField*>("xftTargetWarehouse")->labelText(), QString("Despachos"));
}

QTEST_MAIN(tst_FormTransferExpense)
#include "tst_formtransferexpense.moc"
