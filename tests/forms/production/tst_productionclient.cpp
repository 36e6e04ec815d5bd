/*
 * Runs a complete client against a demo server and checks the production forms from the user's
 * side of the desk. One session is started before the tests and shared by them, so what one test
 * stores is there for the next. A scenario opens a form on the desk, finds its companion forms
 * through the main panel, writes into their item models and waits in the event loop for the
 * server's replies. The outcome is then read with SQL straight from the database, so a form
 * showing the right thing is not enough.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Empty parts are dropped, so an empty list adds no form at all instead of one with an empty name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for production.
QList<NKClientTestSession::Form> installedForms()
{
    // The detail forms are listed under their own names because they are components of their own:
    // the tests fetch them from the panel by these names, not as children of the order or the
    // note.
    const QStringList forms{"FormProductionOrder", "FormProductionOrderDetail", "FormProductionOrderDetailRecipe",
                            "FormExtraItem", "FormProductionOrderConcept", "FormProductionProjection",
                            "FormProductionProjectionItem", "FormProductionProjectionItemExpense",
                            "FormProductionFactors", "FormPreproductionNote", "FormPreproductionNoteDetail",
                            "FormPreproductionNoteDetailRecipe", "FormExpensesConcept", "FormItem", "FormItemCategory", "FormItemMovementConsolidated",
                            "FormWarehouse", "FormExchangeRate", "FormExchangeRateDetail", "FormAccountingConfig",
                            "FormFiscalMonth", "FormItemMovement", "FormItemMovementDetail",
                            "FormItemMovementTypeConcept", "FormItemBatch", "FormItemMovementDetailBatch",
                            "FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                            "FormAccountStructure", "FormAccountCostCenterType", "FormCostCenter"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_PRODUCTION_FORMS)
                                               + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                                               + names(STANDIN_ACCOUNTING_FORMS));
}

// Each entry of the spy is the argument list of one emission, and the text is its first argument.
// value(0) gives an empty string for an entry without arguments. The result serves as the failure
// message, so that a timeout shows what the client logged.
QString logTexts(const QSignalSpy& log)
{
    QStringList texts;
    for (const QList<QVariant>& entry : log)
        texts.append(entry.value(0).toString());
    return texts.join(QLatin1Char('\n'));
}

// These columns belong to the order's lines. The note's lines have another layout, with the item
// in column 2 and the quantity in column 3, so the constants must not be used there.
constexpr int recipeColumn = 2;
constexpr int productColumn = 3;
constexpr int quantityColumn = 4;

} // namespace

// The production module in the whole client, logged in to a server with the
// demo's tables and records: its forms on the module's page, and an order
// keyed on the desk on the bottling line, which takes up the line's pending
// notes, gets its raw materials from the recipe and a carton box by its
// barcode, and passes the checks of its Accept.
class tst_ProductionClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in the order they are declared. The order test counts on the demo's
    // opening stock, and the note test copes with an order form that an earlier test left on the
    // desk, so a new test that moves stock belongs after them.
    void moduleListsTheProductionForms();
    void orderKeyedOnTheDesk();
    void noteKeyedOnTheDeskAndTakenUp();
    void projectionOpenedWithItsWeights();

private:
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_ProductionClient::initTestCase()
{
    // Switched on before the session exists, so that standard paths asked for while the client
    // starts already lead to the test folders and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // A failure here keeps Qt Test from running the test functions, which is why they use the
    // session without checking it again.
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_ProductionClient::cleanupTestCase()
{
    _session.reset();
}

void tst_ProductionClient::moduleListsTheProductionForms()
{
    // The names are looked for one by one and not compared as a whole list, so the module may hold
    // further forms. The form's name is the message and tells which one is missing.
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleProduction"));
    for (const char* form : {"FormProductionOrder", "FormProductionLine", "FormRecipe", "FormProductionConcept",
                             "FormPreproductionNote", "FormProductionProjection", "FormProductionFactors"})
        QVERIFY2(listed.contains(form), form);
}

void tst_ProductionClient::orderKeyedOnTheDesk()
{
    // The order comes up ready for a new record without a button being pressed, as the comparison
    // of its current action shows.
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormProductionOrder"));
    QVERIFY(order);
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    NKClientMainPanel* panel = _session->panel();
    NKComponentBase* lines = panel->findComponent(QStringLiteral("FormProductionOrderDetail"));
    NKComponentBase* materials = panel->findComponent(QStringLiteral("FormProductionOrderDetailRecipe"));
    NKComponentBase* extras = panel->findComponent(QStringLiteral("FormExtraItem"));
    QVERIFY(lines && materials && extras);
    // Attached before the first field is filled, so that messages from the look-ups are kept as
    // well as those of Accept.
    QSignalSpy log(order, &NKComponentBase::addLogEntry);

    // The bottling line: its notes still to be made give 24 + 12 soft drinks.
    order->findChild<QLineEdit*>("xrfDocumentNumber")->setText("OP-DEMO-1");
    // Setting the value does not settle whether it is valid: the validation is started by hand and
    // its result comes later. Hence the wait for Valid before the lines are looked at.
    auto* line = order->findChild<DKForeignTextField*>("xftProductionLine");
    line->setCurrentValue("1");
    line->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(line->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
    QStandardItemModel* products = lines->componentObjectModel();
    QTRY_COMPARE(products->rowCount(), 2);
    // The two notes are for the same product and are summed into one row for item 101: 24 + 12 =
    // 36. Values are compared as text, so their formatting counts too.
    QCOMPARE(products->item(0, productColumn)->data(NKItemRoles::ValueRole).toString(), QString("101"));
    QCOMPARE(products->item(0, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("36"));

    // Its recipe: sugar, concentrate, bottles and caps, all in stock.
    products->item(0, recipeColumn)->setData("1", NKItemRoles::ValueRole);
    // The slot is found by name and argument types at run time, so the compiler does not notice a
    // changed signature; it would show up as a timeout of the wait below. The cell is given as
    // text, row before column: "0,2" is the recipe of the first line, whose value was put into the
    // model just before.
    QMetaObject::invokeMethod(lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")),
                              Q_ARG(QString, QStringLiteral("0,%1").arg(recipeColumn)), Q_ARG(QString, "1"),
                              Q_ARG(bool, true));
    QStandardItemModel* rawMaterials = materials->componentObjectModel();
    QTRY_COMPARE_WITH_TIMEOUT(rawMaterials->rowCount(), 4, NKClientTestSession::ReplyTimeoutMs);
    // Collected by item so that the order of the rows does not matter. A repeated item would
    // overwrite its earlier entry, but four rows giving four keys prove that each item has one
    // row.
    QMap<QString, QString> required;
    for (int row = 0; row < rawMaterials->rowCount(); ++row) {
        required.insert(rawMaterials->item(row, 3)->data(NKItemRoles::ValueRole).toString(),
                        rawMaterials->item(row, 4)->data(NKItemRoles::ValueRole).toString());
        QCOMPARE(rawMaterials->item(row, 5)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    }
    // The recipe scaled to 36 units: 0.2 of item 401 each gives 7.2, 0.05 of item 402 each gives
    // 1.8, and one each of 403 and 405 gives 36.
    QCOMPARE(required, (QMap<QString, QString>{{"401", "7.2"}, {"402", "1.8"}, {"403", "36"}, {"405", "36"}}));
    // The view works on the proxy model, so the index has to come from the proxy and not from the
    // source model. With the first product current, the materials' own proxy must let all four
    // rows through.
    lines->detailView()->setCurrentIndex(lines->componentProxyModel()->index(0, productColumn));
    QCOMPARE(materials->componentProxyModel()->rowCount(), 4);

    // Three carton boxes by their barcode: 80 in stock worth 400.
    extras->findChild<QToolButton*>("tbtAdd")->click();
    QStandardItemModel* extraLines = extras->componentObjectModel();
    // The quantity goes in before the barcode, so it is already there when the barcode brings the
    // item and the cost is worked out. Each cell gets its value under both roles: the checks read
    // ValueRole, and DisplayRole is the text shown.
    for (const auto& cell : QList<QPair<int, QString>>{{4, "3"}, {3, "7771234500455"}}) {
        extraLines->item(0, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        extraLines->item(0, cell.first)->setData(cell.second, Qt::DisplayRole);
    }
    // The cost follows the average of the stock: 400 / 80 = 5 a box, times 3 boxes = 15. It is
    // awaited because it depends on what the barcode finds.
    QTRY_COMPARE_WITH_TIMEOUT(extraLines->item(0, 6)->data(NKItemRoles::ValueRole).toString(), QString("15"),
                              NKClientTestSession::ReplyTimeoutMs);
    // Only the barcode was written, so a name in this column shows that the look-up filled the
    // rest of the row. text() reads the display role.
    QCOMPARE(extraLines->item(0, 2)->text(), QString("Caja de cartón"));

    // The order was the last form opened on the desk, so its window is the active one. It gets a
    // fixed size before the picture is taken.
    const QMdiArea* area = panel->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    area->activeSubWindow()->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormProductionOrderClient.png")));

    // Accept: the stock covers the order, which lands with its movements
    // and its entry in one request.
    const QStringList before = _session->documents();
    QVERIFY(NKTestButtons::pressAccept(order));
    // All three links have to be set, so an order row without its outgoing movement, its incoming
    // movement or its accounting entry does not count as stored. The wait below calls this again
    // and again until it holds.
    const auto stored = [this] {
        return _session->databaseValue("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = "
                                       "'OP-DEMO-1' AND codItemMovementOut IS NOT NULL AND codItemMovementIn IS NOT "
                                       "NULL AND codAccountEntry IS NOT NULL")
                   .toInt()
            == 1;
    };
    // The message is put together after the wait has ended, so it includes what was logged while
    // waiting.
    QTRY_VERIFY2_WITH_TIMEOUT(stored(), qPrintable(logTexts(log)), NKClientTestSession::ReplyTimeoutMs);
    // The Spanish words mean "have already been used". An order taking up its notes for the first
    // time must not log them, even if it was stored.
    QVERIFY2(!logTexts(log).contains("ya han sido usados"), qPrintable(logTexts(log)));
    // The server's thread hands over what it received after it may have
    // stored it: the request is awaited, not only its rows.
    const auto sentInserts = [this, &before] {
        // The documents listed before Accept was pressed are skipped by their number, which is why
        // the list was copied before pressing it.
        const QStringList sent = _session->documents().mid(before.size());
        // Documents are counted, not inserts: a document with many inserts counts once. A count of
        // 1 therefore shows that the order, its movements and its entry travelled together.
        return std::count_if(sent.cbegin(), sent.cend(),
                             [](const QString& document) { return document.contains("RuradaDBInsert"); });
    };
    QTRY_COMPARE(sentInserts(), 1);
    // The month's factors charge the 36 soft drinks 18 of labour and 9 of
    // electricity, credited to their concepts' accounts; the entry balances.
    const QString entry("(SELECT codAccountEntry FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-DEMO-1')");
    // The factors come to 0.5 of labour and 0.25 of electricity a unit: 36 x 0.5 = 18 and 36 x
    // 0.25 = 9. The inner ORDER BY fixes the order in which group_concat joins the rows, and '%g'
    // drops trailing zeros, so that the result can be compared as one text.
    QCOMPARE(_session->databaseValue("SELECT group_concat(codAccount || '|' || printf('%g', fldCredit), ',') FROM "
                                     "(SELECT codAccount, fldCredit FROM actAccountEntryDetail WHERE codAccountEntry = "
                                     + entry + " AND codAccount IN (5102, 5104) ORDER BY codAccount)")
                 .toString(),
             QString("5102|18,5104|9"));
    // The tolerance of QCOMPARE is relative, so against 0.0 it leaves no slack and the sums must
    // cancel out. An entry without lines would give NULL and read as 0 too, but the check above
    // has already found lines in it.
    QCOMPARE(_session->databaseValue("SELECT SUM(fldDebit) - SUM(fldCredit) FROM actAccountEntryDetail "
                                     "WHERE codAccountEntry = " + entry).toDouble(),
             0.0);
    // The raw materials and the boxes left the central warehouse; the 36
    // soft drinks joined the 45 Santa Cruz held.
    QCOMPARE(_session->databaseValue("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                                     "WHERE codWarehouse = 1 AND codItem = 406").toString(),
             QString("77"));
    // Warehouse 2 receives the finished product: 45 held before plus 36 made gives 81.
    QCOMPARE(_session->databaseValue("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                                     "WHERE codWarehouse = 2 AND codItem = 101").toString(),
             QString("81"));
}

// A note of ten bottles of water keyed on the water line, with their
// bottles and caps from the central warehouse; the next order of the line
// takes it up with the line's other note (48) and marks both used.
void tst_ProductionClient::noteKeyedOnTheDeskAndTakenUp()
{
    // The first half stores a note and waits until it is in the database; only then does the
    // second half open the order, which has to find that note among the pending ones of the line.
    NKComponentBase* note = _session->openOnDesk(QStringLiteral("FormPreproductionNote"));
    QVERIFY(note);
    QCOMPARE(note->componentCurrentAction(), int(NKComponentBase::Adding));
    NKClientMainPanel* panel = _session->panel();
    NKComponentBase* noteLines = panel->findComponent(QStringLiteral("FormPreproductionNoteDetail"));
    NKComponentBase* noteMaterials = panel->findComponent(QStringLiteral("FormPreproductionNoteDetailRecipe"));
    QVERIFY(noteLines && noteMaterials);
    QSignalSpy log(note, &NKComponentBase::addLogEntry);
    note->findChild<QLineEdit*>("xrfDocumentNumber")->setText("NPP-DEMO");
    note->findChild<DKDateField*>("xdfDate")->setDate(QDate::currentDate());
    auto* line = note->findChild<DKForeignTextField*>("xftProductionLine");
    line->setCurrentValue("2");
    line->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(line->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
    auto* add = noteLines->findChild<QToolButton*>("tbtAdd");
    // The button is not enabled until the note has what it needs, and click() on a disabled button
    // does nothing. Without this wait there might be no row 0 to write to.
    QTRY_VERIFY(add->isEnabled());
    add->click();
    QStandardItemModel* products = noteLines->componentObjectModel();
    products->item(0, 2)->setData("102", NKItemRoles::ValueRole);
    // The item is looked up for cell "0,2" in the same way as the order's recipe. The look-up
    // brings the two materials, whose arrival is awaited before the quantity is keyed.
    QMetaObject::invokeMethod(noteLines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormItem")), Q_ARG(QString, QStringLiteral("0,2")),
                              Q_ARG(QString, "102"), Q_ARG(bool, true));
    QStandardItemModel* materials = noteMaterials->componentObjectModel();
    QTRY_COMPARE_WITH_TIMEOUT(materials->rowCount(), 2, NKClientTestSession::ReplyTimeoutMs);
    // Keyed after the materials are there, so this checks that a later change of quantity reaches
    // the rows already listed. At one unit a bottle, 10 bottles need 10 of the first material.
    products->item(0, 3)->setData("10", NKItemRoles::ValueRole);
    products->item(0, 3)->setData("10", Qt::DisplayRole);
    QTRY_COMPARE(materials->item(0, 4)->data(NKItemRoles::ValueRole).toString(), QString("10"));
    const QMdiArea* area = panel->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormPreproductionNoteClient.png")));
    QVERIFY(NKTestButtons::pressAccept(note));
    // The join counts the material rows of this note, so 2 proves both that the note was stored
    // and that its two materials came with it.
    const QString noteRows("SELECT COUNT(*) FROM prdPreproductionNote N, prdPreproductionNoteDetailRecipe R WHERE "
                           "N.fldDocumentNumber = 'NPP-DEMO' AND R.codPreproductionNote = N.pkyPreproductionNote");
    QTRY_VERIFY2_WITH_TIMEOUT(_session->databaseValue(noteRows).toInt() == 2, qPrintable(logTexts(log)),
                              NKClientTestSession::ReplyTimeoutMs);

    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormProductionOrder"));
    QVERIFY(order);
    // The form may still be on the desk with the order of the earlier test, in which case it is
    // not adding. A new record is then started by hand; the check on invokeMethod shows that the
    // slot could be called.
    if (order->componentCurrentAction() != NKComponentBase::Adding)
        QVERIFY(QMetaObject::invokeMethod(order, "functionAddRecord"));
    // The order gets a spy of its own, so that a failure while saving it is not reported with the
    // note's messages.
    QSignalSpy orderLog(order, &NKComponentBase::addLogEntry);
    NKComponentBase* lines = panel->findComponent(QStringLiteral("FormProductionOrderDetail"));
    NKComponentBase* orderMaterials = panel->findComponent(QStringLiteral("FormProductionOrderDetailRecipe"));
    QVERIFY(lines && orderMaterials);
    order->findChild<QLineEdit*>("xrfDocumentNumber")->setText("OP-DEMO-2");
    auto* orderLine = order->findChild<DKForeignTextField*>("xftProductionLine");
    orderLine->setCurrentValue("2");
    orderLine->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(orderLine->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
    QStandardItemModel* orderProducts = lines->componentObjectModel();
    QTRY_COMPARE(orderProducts->rowCount(), 2);
    // 48 of the line's other note plus the 10 just keyed makes 58, which shows that the new note
    // was taken up without being named anywhere in the order.
    QCOMPARE(orderProducts->item(0, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("58"));
    orderProducts->item(0, recipeColumn)->setData("2", NKItemRoles::ValueRole);
    QMetaObject::invokeMethod(lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")),
                              Q_ARG(QString, QStringLiteral("0,%1").arg(recipeColumn)), Q_ARG(QString, "2"),
                              Q_ARG(bool, true));
    // The materials have to be in their rows before Accept is pressed, or the order would be
    // checked and sent without them.
    QTRY_COMPARE_WITH_TIMEOUT(orderMaterials->componentObjectModel()->rowCount(), 2,
                              NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(order));
    QTRY_VERIFY2_WITH_TIMEOUT(_session->databaseValue("SELECT COUNT(*) FROM prdProductionOrder WHERE "
                                                      "fldDocumentNumber = 'OP-DEMO-2'")
                                      .toInt()
                                  == 1,
                              qPrintable(logTexts(orderLog)), NKClientTestSession::ReplyTimeoutMs);
    // Sorting by number makes the joined text predictable. Comparing it whole also proves that the
    // line has these two notes and no third one left out of the order.
    QCOMPARE(_session->databaseValue("SELECT group_concat(fldDocumentNumber || '|' || fldIsUsed, ',') FROM "
                                     "(SELECT fldDocumentNumber, fldIsUsed FROM prdPreproductionNote WHERE "
                                     "codProductionLine = 2 ORDER BY fldDocumentNumber)")
                 .toString(),
             QString("NPP-0003|1,NPP-DEMO|1"));
}

// The month's projection opened on the desk: the enabled families listed,
// the weight of food (its two soft drinks) read back from their shares.
void tst_ProductionClient::projectionOpenedWithItsWeights()
{
    NKComponentBase* projection = _session->openOnDesk(QStringLiteral("FormProductionProjection"));
    QVERIFY(projection);
    const QKSortFilterProxyModel* search = projection->componentSearchModel();
    QTRY_VERIFY_WITH_TIMEOUT(search->rowCount() >= 1, NKClientTestSession::ReplyTimeoutMs);
    // The search starts at the first row and column and stops at the first exact hit. It needs a
    // valid start index, which an empty model cannot give, so the wait for a row has to come
    // first.
    const QModelIndexList found =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("1"), 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The index belongs to the search model, from which the form takes the record to edit.
    projection->editSetupFromIndex(found.first());
    QCOMPARE(projection->componentCurrentAction(), int(NKComponentBase::Editing));
    auto* weights = projection->findChild<QTableWidget*>("tblFamilyWeights");
    QVERIFY(weights);
    // The families arrive some time after the record is opened, so the request is repeated until
    // the map holds 100 under key 1. The table is read afterwards, when the same weight must be on
    // show.
    QTRY_COMPARE_WITH_TIMEOUT(projection->processRequestExec("Families", QVariant()).toMap().value("1").toString(),
                              QString("100"), NKClientTestSession::ReplyTimeoutMs);
    QCOMPARE(weights->item(weights->rowCount() - 1, 1)->text(), QString("100"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormProductionProjectionClient.png")));
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_ProductionClient)
#include "tst_productionclient.moc"
