#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "NKVehiclesTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Positions in the lines' grid model. The key column also carries the mark that tells a heading
// from a record.
enum LineColumn { KeyColumn = 0, ConceptColumn = 2, CheckedColumn = 3, RatingColumn = 4, AssessmentColumn = 5 };

// Orders of the first date can be saved; the second falls in a month the server holds as closed.
const QDate openDate(2025, 5, 15);
const QDate closedDate(2025, 6, 15);

// The lines the server keeps of the order of that number.
const QString storedLines = QStringLiteral(
    "SELECT d.codMaintenanceConcept || '|' || printf('%g', d.fldRating) || '|' || d.fldAssessment "
    "FROM vhcMaintenanceOrderDetail d JOIN vhcMaintenanceOrder o ON d.codMaintenanceOrder = o.pkyMaintenanceOrder "
    "WHERE o.fldDocumentNumber = '%1' ORDER BY d.codMaintenanceConcept");

// The concepts in the order the lines list them under their categories.
const QStringList conceptTexts{"Accesorios", "  Radio",  "Carrocería", "  Pintura", "  Parabrisas",
                               "Motor",      "  Aceite", "  Correa",   "  Bujías"};

// The detail sections of a save request.
QString lineSections(const QString& request)
{
    // The lazy .*? ends each match at the nearest closing tag; a greedy one would run from the
    // first section to the last and return them as one. The dot must match line breaks too, as a
    // section may span several lines.
    static const QRegularExpression sections(
        QStringLiteral("<Table>vhcMaintenanceOrderDetail</Table>.*?</RuradaDBInsert>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    auto matches = sections.globalMatch(request);
    while (matches.hasNext())
        found << matches.next().captured(0);
    return found.join('\n');
}

} // namespace

// The maintenance concepts, orders and their rated lines against the stand-in
// server over real TCP: the concepts grouped by category, the lines loaded
// once per press, the rating scale, an order and its rated lines stored by
// one request without its headings, stored once after a refused save, its
// annulment, the closed month, the fields' limits, the rights, and a picture
// of a rated order.
class tst_FormMaintenanceOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void conceptsByCategory();
    void loadingTwiceLeavesOneSetOfLines();
    void headingsAreNoRecords();
    void ratingScale_data();
    void ratingScale();
    void onlyTheRatingGivesTheWord();
    void orderSavedWithItsRatedLines();
    void refusedOrderIsStoredOnceWhenAcceptedAgain();
    void orderWithoutLinesIsRefused();
    void orderOfHeadingsStoresNoLine();
    void storedOrderIsReadOnly();
    void annulment();
    void closedMonthRefusesSaveAndAnnulment();
    void fieldLimits_data();
    void fieldLimits();
    void loadingNeedsTheRightToAdd();
    void answers();
    void pictureOfARatedOrder();
    void pictureOfAConcept();

private:
    // Finds a widget of the order form by its object name; the caller names the class it expects.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_order, name);
    }
    // A new order of that date and number, with its vehicle and data.
    void startOrder(const QDate& date, const QString& number);
    // A new order of that number with concepts 1, 3 and 10 rated, accepted:
    // six lines stored.
    void saveRatedOrder(const QString& number);
    void pressLoad();
    // Row numbers in these tests are those of this proxy, the model the grid shows, not of the
    // source model beneath it.
    QSortFilterProxyModel* lines() const { return _lines->componentProxyModel(); }
    // The grid row of the concept's line; -1 when none shows it.
    int lineOf(const QString& concept) const;
    void rate(const QString& concept, const QString& rating);
    // Looks the line up on each call, because row numbers change when lines are loaded or deleted.
    QModelIndex cell(const QString& concept, int column) const;
    QStringList shownConcepts() const;
    QString orderCount(const QString& number) const;
    QString logged() const;

    // Owns the session. The three pointers below are borrowed from it and must not be used once it
    // is reset.
    std::unique_ptr<NKVehiclesTestSession> _session;
    NKComponentBase* _order = nullptr;
    NKComponentBase* _lines = nullptr;
    DKDetailView* _grid = nullptr;
};

void tst_FormMaintenanceOrder::initTestCase()
{
    _session = std::make_unique<NKVehiclesTestSession>();
    QString error;
    // The text filled in by start becomes the failure message.
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormItem"})
        QVERIFY2(_session->open(name), name);
    _order = _session->open("FormMaintenanceOrder");
    QVERIFY(_order);
    // Available by name once the order form has been opened.
    _lines = _session->form("FormMaintenanceOrderDetail");
    QVERIFY(_lines);
    _grid = _lines->findChild<DKDetailView*>("xdvMaintenanceOrderDetail");
    QVERIFY(_grid);
}

void tst_FormMaintenanceOrder::init()
{
    // Tests count requests and search the log, so what an earlier test left there would give wrong
    // results.
    _session->clearRecords();
}

void tst_FormMaintenanceOrder::cleanupTestCase()
{
    // The pointers are cleared before the session they point into is destroyed.
    _order = nullptr;
    _lines = nullptr;
    _grid = nullptr;
    _session.reset();
}

QString tst_FormMaintenanceOrder::logged() const
{
    // Log texts of the host window in one string, used for searching and as a failure message.
    return _session->host().logTexts().join('\n');
}

// The checks in here end this helper but not the test that called it, which goes on unless it asks
// currentTestFailed.
void tst_FormMaintenanceOrder::startOrder(const QDate& date, const QString& number)
{
    QVERIFY(QMetaObject::invokeMethod(_order, "functionAddRecord"));
    QCOMPARE(_order->componentCurrentAction(), int(NKComponentBase::Adding));
    // A new order must begin with an empty grid, whatever the test before left in it.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    field<DKDateField>("xdfDate")->setDate(date);
    field<DKRegularField>("xrfDocumentNumber")->setText(number);
    field<DKTimeField>("xtfTime")->setTime(QTime(10, 15));
    // A new order starts without a context: the user names one.
    QVERIFY(NKVehiclesTestSession::typeKey(_order, "xftContext", "1"));
    QVERIFY(NKVehiclesTestSession::typeKey(_order, "xftCompanyBranch", "1"));
    QVERIFY(NKVehiclesTestSession::typeKey(_order, "xftResponsible", "1"));
    QVERIFY(NKVehiclesTestSession::typeKey(_order, "xftVehicle", "301"));
    // These values come back in the stored row that orderSavedWithItsRatedLines compares.
    field<DKRegularField>("xrfMileage")->setText("45600");
    field<DKRegularField>("xrfFuel")->setText("30");
    field<DKTextField>("xtfExtraData")->setPlainText("Cambio de aceite");
    // The rates of the date are those of the only sheet.
    QTRY_COMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QString("1"));
}

void tst_FormMaintenanceOrder::pressLoad()
{
    auto* load = field<QPushButton>("pbtLoad");
    // A click on a disabled button does nothing, so without this check a failed load would show up
    // only later, as missing lines.
    QVERIFY(load->isEnabled());
    load->click();
}

int tst_FormMaintenanceOrder::lineOf(const QString& concept) const
{
    for (int row = 0; row < lines()->rowCount(); ++row) {
        // The value role holds the concept's key, while the display text is its indented name.
        const QModelIndex index = lines()->index(row, ConceptColumn);
        // Rows marked "1" are headings and are passed over. Category and concept keys overlap: 1
        // is both the category Motor and the concept Aceite, so a key alone would not tell the two
        // kinds of row apart.
        if (index.data(NKItemRoles::ValueRole).toString() == concept
            && lines()->index(row, KeyColumn).data(NKItemRoles::NotSavedRole).toString() != "1")
            return row;
    }
    return -1;
}

QModelIndex tst_FormMaintenanceOrder::cell(const QString& concept, int column) const
{
    // For a concept without a line the row is -1 and the index invalid, so its data reads as
    // empty. Callers that must have the line check lineOf first, as rate does.
    return lines()->index(lineOf(concept), column);
}

void tst_FormMaintenanceOrder::rate(const QString& concept, const QString& rating)
{
    QVERIFY2(lineOf(concept) >= 0, qPrintable(concept));
    QVERIFY(NKVehiclesTestSession::typeInCell(_grid, cell(concept, RatingColumn), rating));
}

QStringList tst_FormMaintenanceOrder::shownConcepts() const
{
    // Takes the display texts from top to bottom, headings included.
    QStringList shown;
    for (int row = 0; row < lines()->rowCount(); ++row)
        shown << lines()->index(row, ConceptColumn).data().toString();
    return shown;
}

QString tst_FormMaintenanceOrder::orderCount(const QString& number) const
{
    // A count gives one row, so "0" means that no such order exists; an empty result would differ
    // from "0" and fail the comparison.
    return _session->rows(QString("SELECT COUNT(*) FROM vhcMaintenanceOrder WHERE fldDocumentNumber = '%1'").arg(number))
        .value(0);
}

// ---- Concepts and lines ---------------------------------------------------------------------

void tst_FormMaintenanceOrder::conceptsByCategory()
{
    NKComponentBase* concepts = _session->form("FormMaintenanceConcept");
    QVERIFY(concepts);
    // The answer is a map of maps: category name to concept key to concept name.
    const QVariantMap categories = concepts->processRequestExec("GetConcepts", QVariant()).toMap();
    // Categories by name; a disabled category keeps its enabled concepts.
    QCOMPARE(categories.keys(), (QStringList{"Accesorios", QString::fromUtf8("Carrocería"), "Motor"}));
    QCOMPARE(categories.value("Accesorios").toMap(), (QVariantMap{{"20", "Radio"}}));
    // Concepts by their code as text; a disabled concept is left out.
    const QVariantMap engine = categories.value("Motor").toMap();
    // The keys are strings, so "10" sorts before "9". The grid follows the same order and shows
    // Correa above Bujías.
    QCOMPARE(engine.keys(), (QStringList{"1", "10", "9"}));
    QCOMPARE(engine.value("9").toString(), QString::fromUtf8("Bujías"));
    QCOMPARE(categories.value(QString::fromUtf8("Carrocería")).toMap().keys(), (QStringList{"3", "4"}));
    // The enabled flag in the condition is the concept's own, not its category's. It is the last
    // select that is examined, so no other query may run in between.
    QVERIFY(_session->takeLastSelect().contains("codCategory = pkyMaintenanceConceptCategory AND "
                                                "vhcMaintenanceConcept.sysEnabled"));
    // Without an enabled concept there is nothing to rate.
    _session->rows("UPDATE vhcMaintenanceConcept SET sysEnabled = 0");
    QVERIFY(concepts->processRequestExec("GetConcepts", QVariant()).toMap().isEmpty());
    // Puts the concepts back for the following tests. Concept 5 stays disabled; enabling it too
    // would add a line to the grids they compare.
    _session->rows("UPDATE vhcMaintenanceConcept SET sysEnabled = 1 WHERE pkyMaintenanceConcept <> 5");
}

void tst_FormMaintenanceOrder::loadingTwiceLeavesOneSetOfLines()
{
    startOrder(openDate, "OM-20");
    pressLoad();
    // The second press must leave 9 rows, not 18.
    pressLoad();
    QCOMPARE(shownConcepts(), conceptTexts);
    // Row 1 is Radio, the concept with key 20 under the first heading.
    QCOMPARE(lines()->index(1, ConceptColumn).data(NKItemRoles::ValueRole).toString(), QString("20"));
    QCOMPARE(cell("10", ConceptColumn).data().toString(), QString("  Correa"));
    // Headings in their colour, bold and italic; concepts bold and upright.
    const QModelIndex heading = lines()->index(0, ConceptColumn);
    QCOMPARE(heading.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(143, 62, 81));
    QVERIFY(heading.data(Qt::FontRole).value<QFont>().bold() && heading.data(Qt::FontRole).value<QFont>().italic());
    const QModelIndex concept = cell("1", ConceptColumn);
    QCOMPARE(concept.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(8, 92, 63));
    QVERIFY(concept.data(Qt::FontRole).value<QFont>().bold() && !concept.data(Qt::FontRole).value<QFont>().italic());
    // The concept's name is fixed by the load; the user fills in the rating beside it.
    QVERIFY(!(concept.flags() & Qt::ItemIsEditable));
    QVERIFY(cell("1", RatingColumn).flags() & Qt::ItemIsEditable);
    // No line is rated yet, and a heading has no word.
    for (int row = 0; row < lines()->rowCount(); ++row)
        QCOMPARE(lines()->index(row, AssessmentColumn).data().toString(), QString());
}

void tst_FormMaintenanceOrder::headingsAreNoRecords()
{
    startOrder(openDate, "OM-21");
    pressLoad();
    // The places of Accesorios, Carrocería and Motor in the loaded list: each is followed by its
    // concepts, one, two and three of them.
    for (int row : {0, 2, 5}) {
        // This mark is what lineOf uses to pass over headings.
        QCOMPARE(lines()->index(row, KeyColumn).data(NKItemRoles::NotSavedRole).toString(), QString("1"));
        // Nor does it show the flag of a concept's mark.
        QVERIFY(lines()->index(row, CheckedColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
        for (int column : {ConceptColumn, CheckedColumn, RatingColumn, AssessmentColumn})
            QVERIFY(!(lines()->index(row, column).flags() & Qt::ItemIsEditable));
    }
    // A heading is not deleted.
    _grid->setCurrentIndex(lines()->index(2, ConceptColumn));
    // deleteRow acts on the current row. The check here says only that the call was made; the
    // unchanged list below shows that it removed nothing.
    QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    QCOMPARE(shownConcepts(), conceptTexts);
}

void tst_FormMaintenanceOrder::ratingScale_data()
{
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QColor>("colour");
    // Three colours cover eight words: red for the three lowest, yellow for the next two, green
    // for the rest.
    const QColor red(0xff, 0, 0);
    const QColor yellow(0xff, 0xff, 0);
    const QColor green(0, 0xff, 0);
    QTest::newRow("0") << "0" << "MAL ESTADO" << red;
    QTest::newRow("10") << "10" << "MAL ESTADO" << red;
    // An upper bound belongs to the lower word: 10 is still MAL ESTADO and 10.01 has the next one.
    QTest::newRow("10.01") << "10.01" << "REPARACION URGENTE" << red;
    QTest::newRow("20") << "20" << "REPARACION URGENTE" << red;
    QTest::newRow("29") << "29" << "CAMBIO DE PARTES" << red;
    // The colour turns between 29 and 29.5, together with the word.
    QTest::newRow("29.5") << "29.5" << "PROGRAMAR CAMBIO" << yellow;
    QTest::newRow("44") << "44" << "PROGRAMAR CAMBIO" << yellow;
    QTest::newRow("59") << "59" << "VERIFICAR PROXIMO MANTENIMIENTO" << yellow;
    // The same kind of bound at 59: a hundredth more turns yellow into green.
    QTest::newRow("59.01") << "59.01" << "BUENO" << green;
    QTest::newRow("79") << "79" << "BUENO" << green;
    QTest::newRow("80") << "80" << "OPTIMO" << green;
    QTest::newRow("89") << "89" << "OPTIMO" << green;
    QTest::newRow("89.01") << "89.01" << "EXCELENTE" << green;
    QTest::newRow("100") << "100" << "EXCELENTE" << green;
}

void tst_FormMaintenanceOrder::ratingScale()
{
    QFETCH(QString, rating);
    QFETCH(QString, word);
    QFETCH(QColor, colour);
    // The first row of data starts the order and the later ones rate the same line again. The word
    // and colour must therefore replace those of the previous rating, not just fill an empty cell.
    if (_order->componentCurrentAction() != NKComponentBase::Adding || lineOf("9") < 0) {
        startOrder(openDate, "OM-22");
        pressLoad();
    }
    rate("9", rating);
    // The word must be in both the shown text and the value role, and the colour must follow from
    // the same rating.
    const QModelIndex assessment = cell("9", AssessmentColumn);
    QCOMPARE(assessment.data().toString(), word);
    QCOMPARE(assessment.data(NKItemRoles::ValueRole).toString(), word);
    QCOMPARE(assessment.data(Qt::ForegroundRole).value<QBrush>().color(), colour);
}

void tst_FormMaintenanceOrder::onlyTheRatingGivesTheWord()
{
    startOrder(openDate, "OM-23");
    pressLoad();
    rate("4", "85");
    QCOMPARE(cell("4", AssessmentColumn).data().toString(), QString("OPTIMO"));
    // The word can be overwritten by hand; the user's text stays until the rating changes.
    QVERIFY(NKVehiclesTestSession::typeInCell(_grid, cell("4", AssessmentColumn), "REVISADO"));
    QCOMPARE(cell("4", AssessmentColumn).data().toString(), QString("REVISADO"));
    // Changing another cell of the line must not work the word out again, or REVISADO would turn
    // back into OPTIMO.
    QVERIFY(lines()->setData(cell("4", CheckedColumn), "1", NKItemRoles::ValueRole));
    QCOMPARE(cell("4", AssessmentColumn).data().toString(), QString("REVISADO"));
    // A rating below the scale, which its editor does not take, has no word.
    QVERIFY(lines()->setData(cell("4", RatingColumn), "-1", NKItemRoles::ValueRole));
    // A new rating does replace the typed word, here with nothing, as -1 has no place on the
    // scale.
    QCOMPARE(cell("4", AssessmentColumn).data().toString(), QString());
    QVERIFY(!cell("4", AssessmentColumn).data(Qt::ForegroundRole).isValid());
}

// ---- Saves ----------------------------------------------------------------------------------

void tst_FormMaintenanceOrder::saveRatedOrder(const QString& number)
{
    startOrder(openDate, number);
    pressLoad();
    // Concepts 4, 9 and 20 are left unrated on purpose, so that the save also covers lines without
    // a rating.
    rate("1", "85");
    rate("10", "25");
    rate("3", "50");
    QVERIFY2(_session->accept(_order), qPrintable(logged()));
}

void tst_FormMaintenanceOrder::orderSavedWithItsRatedLines()
{
    saveRatedOrder("OM-10");
    // A failed check inside saveRatedOrder leaves only that helper, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    const QStringList saves = _session->takeSavesOf("vhcMaintenanceOrder");
    // A second request would mean that the order and its lines were saved apart, and one could be
    // stored without the other.
    QCOMPARE(saves.size(), 1);
    // The lines travel in the order's own request; the headings do not.
    const QString sent = lineSections(saves.first());
    // Counts the reference to the order that each line carries: six concepts, six references. A
    // heading sent along would raise the count.
    QCOMPARE(sent.count("LID - vhcMaintenanceOrder - 0"), 6);
    for (const char* heading : {"Accesorios", "Motor"})
        QVERIFY2(!saves.first().contains(heading), heading);
    // The first five characters of the time are compared, so 10:15 matches whether or not seconds
    // are stored.
    QCOMPARE(_session->rows("SELECT fldDocumentNumber || '|' || fldDate || '|' || substr(fldTime, 1, 5) || '|' || "
                            "codCompanyBranch || '|' || codResponsible || '|' || codVehicle || '|' || fldMileage || "
                            "'|' || fldFuel || '|' || codExchangeRate || '|' || txtExtraData "
                            "FROM vhcMaintenanceOrder WHERE fldDocumentNumber = 'OM-10'"),
             QStringList{"OM-10|2025-05-15|10:15|1|1|301|45600|30|1|Cambio de aceite"});
    // The server sorts the codes as numbers, so 9 comes before 10, unlike in the grid. An unrated
    // line is stored as 0 with an empty word, while a typed 0 would have given MAL ESTADO.
    QCOMPARE(_session->rows(storedLines.arg("OM-10")),
             (QStringList{"1|85|OPTIMO", "3|50|VERIFICAR PROXIMO MANTENIMIENTO", "4|0|", "9|0|",
                          "10|25|CAMBIO DE PARTES", "20|0|"}));
}

void tst_FormMaintenanceOrder::refusedOrderIsStoredOnceWhenAcceptedAgain()
{
    // The refusal strikes the insert of a line and not of the order, so a server that kept the
    // order alone would be found out by the count below.
    QVERIFY(_session->refuseOnce("vhcMaintenanceOrderDetail", NKTestServerSession::Insert,
                                 "Detalle de la orden rechazado por el servidor"));
    startOrder(openDate, "OM-11");
    pressLoad();
    rate("1", "95");
    rate("9", "15");
    // accept is true here although nothing gets stored. What the server did has to be read from
    // the log and the table.
    QVERIFY(_session->accept(_order));
    QVERIFY2(logged().contains("Detalle de la orden rechazado por el servidor"), qPrintable(logged()));
    // The order shares its request with the refused line and must not be stored without it.
    QCOMPARE(orderCount("OM-11"), QString("0"));
    // The order stays as the user left it, ready to be accepted again.
    QCOMPARE(_order->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_order));
    QVERIFY(field<QPushButton>("pbtLoad")->isEnabled());
    QCOMPARE(field<DKRegularField>("xrfDocumentNumber")->text(), QString("OM-11"));
    QCOMPARE(cell("1", AssessmentColumn).data().toString(), QString("EXCELENTE"));
    // Kept for comparison with the second attempt. If no save had been sent, this would be empty
    // and the comparison below would fail.
    const QString refused = lineSections(_session->takeSavesOf("vhcMaintenanceOrder").value(0));

    QVERIFY2(_session->accept(_order), qPrintable(logged()));
    const QStringList saves = _session->takeSavesOf("vhcMaintenanceOrder");
    QCOMPARE(saves.size(), 1);
    // The same lines must be sent again, with none lost or doubled by the failed attempt.
    QCOMPARE(lineSections(saves.first()), refused);
    QCOMPARE(orderCount("OM-11"), QString("1"));
    // The refusal was for one time only, so the second attempt stores the six lines, rated or not.
    QCOMPARE(_session->rows(storedLines.arg("OM-11")),
             (QStringList{"1|95|EXCELENTE", "3|0|", "4|0|", "9|15|REPARACION URGENTE", "10|0|", "20|0|"}));
}

void tst_FormMaintenanceOrder::orderWithoutLinesIsRefused()
{
    startOrder(openDate, "OM-12");
    // The load button was not pressed, so the grid is empty. The form refuses by itself: no save
    // request is sent.
    QVERIFY(!_session->accept(_order));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar sin filas en el detalle"));
    QVERIFY(_session->takeSavesOf("vhcMaintenanceOrder").isEmpty());
    // The user can still load the lines and accept the same order.
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_order));
    QCOMPARE(orderCount("OM-12"), QString("0"));
}

void tst_FormMaintenanceOrder::orderOfHeadingsStoresNoLine()
{
    startOrder(openDate, "OM-13");
    pressLoad();
    // These are the keys of the six loaded concepts. Each cell is looked up right before its
    // deletion, since the rows below move up.
    for (const char* concept : {"20", "3", "4", "1", "10", "9"}) {
        _grid->setCurrentIndex(cell(concept, RatingColumn));
        QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    }
    // A heading stays even when its last concept is gone.
    QCOMPARE(shownConcepts(), (QStringList{"Accesorios", QString::fromUtf8("Carrocería"), "Motor"}));
    // The three headings still count as rows of the grid, so the warning about an empty detail
    // does not appear and the order is stored without lines.
    QVERIFY2(_session->accept(_order), qPrintable(logged()));
    QVERIFY(!logged().contains("No es posible grabar sin filas en el detalle"));
    QCOMPARE(orderCount("OM-13"), QString("1"));
    QCOMPARE(_session->rows(storedLines.arg("OM-13")), QStringList());
}

void tst_FormMaintenanceOrder::storedOrderIsReadOnly()
{
    QVERIFY(NKFormTestSession::edit(_order, "1"));
    // The lines arrive after the order, so the count is awaited. A stored order shows its three
    // records without headings, as headings are not saved.
    QTRY_COMPARE(lines()->rowCount(), 3);
    QVERIFY(!NKVehiclesTestSession::acceptEnabled(_order));
    QVERIFY(!field<QPushButton>("pbtLoad")->isEnabled());
    for (const char* name : {"xdfDate", "xrfDocumentNumber", "xrfMileage", "xrfFuel", "xtfTime"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    // Pressing the button anyway loads nothing into a stored order.
    QVERIFY(QMetaObject::invokeMethod(_order, "loadMaintenanceConcepts"));
    // A load would have changed the three rows, so the form's own method has to refuse, not just
    // the disabled button.
    QCOMPARE(lines()->rowCount(), 3);
    // The stored words keep their text, coloured by their ratings.
    const QList<QPair<QString, QColor>> words = {{"1", QColor(0, 0xff, 0)},
                                                 {"10", QColor(0xff, 0, 0)},
                                                 {"3", QColor(0xff, 0xff, 0)}};
    // Expected colours by concept key: green for 1, red for 10 and yellow for 3.
    for (const auto& word : words) {
        const QModelIndex assessment = cell(word.first, AssessmentColumn);
        // The colour may come after the row itself, so it is awaited.
        QTRY_COMPARE(assessment.data(Qt::ForegroundRole).value<QBrush>().color(), word.second);
        for (int column : {CheckedColumn, RatingColumn, AssessmentColumn})
            QVERIFY(!(cell(word.first, column).flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(cell("10", AssessmentColumn).data().toString(), QString("CAMBIO DE PARTES"));
    QCOMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QString("1"));
}

// ---- Annulment ----------------------------------------------------------------------------

void tst_FormMaintenanceOrder::annulment()
{
    saveRatedOrder("OM-20");
    if (QTest::currentTestFailed())
        return;
    const QString key =
        _session->rows("SELECT pkyMaintenanceOrder FROM vhcMaintenanceOrder WHERE fldDocumentNumber = 'OM-20'").value(0);
    QVERIFY(!key.isEmpty());
    // A user without the right to annul finds the button off.
    QStringList noAnnulling = NKTestMainWindow::fullAccess();
    // Entry 6 of the access list governs annulling; the other entries stay granted, so the button
    // can be off for this reason alone.
    noAnnulling[6] = "0";
    _session->host().setAccessList("FormMaintenanceOrder", noAnnulling);
    // The order is opened after the right is taken away, and again after it is given back, so that
    // the button is set up under the rights in force.
    QVERIFY(NKFormTestSession::edit(_order, key));
    QVERIFY(!NKVehiclesTestSession::annulEnabled(_order));
    _session->host().setAccessList("FormMaintenanceOrder", NKTestMainWindow::fullAccess());

    QVERIFY(NKFormTestSession::edit(_order, key));
    // The six lines must be in the grid before annulling, as the request is expected to cover them
    // too.
    QTRY_COMPARE(lines()->rowCount(), 6);
    // Drops the requests sent while opening, so the ones read below come from the annulment.
    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_order));
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").join('\n');
    // The order's lines are annulled along with it.
    QVERIFY(annulment.contains("vhcMaintenanceOrderDetail"));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM vhcMaintenanceOrder WHERE pkyMaintenanceOrder = " + key),
                 QStringList{"0"});
    // DISTINCT folds the six lines into their different values, so a single "0" proves that none
    // is still enabled.
    QCOMPARE(_session->rows("SELECT DISTINCT sysEnabled FROM vhcMaintenanceOrderDetail WHERE codMaintenanceOrder = "
                            + key),
             QStringList{"0"});
    // An annulled order is never enabled again.
    QVERIFY(!_order->enableDisableValidation(true, false));
    QVERIFY(!_lines->enableDisableValidation(true, false));
    QVERIFY(NKFormTestSession::edit(_order, key));
    QTRY_COMPARE(lines()->rowCount(), 6);
    _session->clearRecords();
    // With the order already annulled, the press must come to nothing: no request leaves and the
    // stored flag stays 0.
    QVERIFY(!_session->pressAnnulAgreeing(_order));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->rows("SELECT sysEnabled FROM vhcMaintenanceOrder WHERE pkyMaintenanceOrder = " + key),
             QStringList{"0"});
}

void tst_FormMaintenanceOrder::closedMonthRefusesSaveAndAnnulment()
{
    startOrder(closedDate, "OM-14");
    // The lines are loaded so that the refusal can come from the date and not from an empty
    // detail.
    pressLoad();
    QVERIFY(!_session->accept(_order));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
    // The form refused before saving, so the server has no trace of the order.
    QCOMPARE(orderCount("OM-14"), QString("0"));

    // Order 2 is dated in the closed June.
    QVERIFY(NKFormTestSession::edit(_order, "2"));
    // Waits until the order and its single line are loaded; an earlier press would not test the
    // date of order 2.
    QTRY_COMPARE(lines()->rowCount(), 1);
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_order));
    // Refused by the form itself: the request to change the flag is not sent.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
    // Still enabled, as annulling in a closed month must change nothing.
    QCOMPARE(_session->rows("SELECT sysEnabled FROM vhcMaintenanceOrder WHERE pkyMaintenanceOrder = 2"),
             QStringList{"1"});
}

// ---- Fields and rights --------------------------------------------------------------------

void tst_FormMaintenanceOrder::fieldLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valid");
    QTest::newRow("most mileage") << "xrfMileage" << "9999999" << "9999999" << true;
    // Too large a number can be typed and stays visible, but makes the field invalid: 9999999
    // passes and 10000000 does not.
    QTest::newRow("mileage above the most") << "xrfMileage" << "10000000" << "10000000" << false;
    QTest::newRow("most fuel") << "xrfFuel" << "999" << "999" << true;
    QTest::newRow("fuel above the most") << "xrfFuel" << "1000" << "1000" << false;
    // A letter is stopped while typing, so "3a" leaves a valid "3".
    QTest::newRow("no letters") << "xrfFuel" << "3a" << "3" << true;
}

void tst_FormMaintenanceOrder::fieldLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    startOrder(openDate, "OM-15");
    // Without lines the order would be refused for that reason, and the limit would not be what is
    // tested.
    pressLoad();
    auto* limited = field<DKRegularField>(name);
    // startOrder has already filled the field, so the typed keys would otherwise be added to its
    // text.
    limited->clear();
    QTest::keyClicks(limited, typed);
    // QTEST compares with the data column "shown" directly, which is why that column is not
    // fetched above.
    QTEST(limited->text(), "shown");
    QCOMPARE(limited->status(), valid);
    // Rows with a valid value end here and store no order.
    if (valid)
        return;
    QVERIFY(!_session->accept(_order));
    QVERIFY2(logged().contains("no es válido"), qPrintable(logged()));
    QCOMPARE(orderCount("OM-15"), QString("0"));
}

void tst_FormMaintenanceOrder::loadingNeedsTheRightToAdd()
{
    startOrder(openDate, "OM-16");
    QStringList noAdding = NKTestMainWindow::fullAccess();
    // Entry 3 of the access list governs adding.
    noAdding[3] = "0";
    _session->host().setAccessList("FormMaintenanceOrder", noAdding);
    // The right is withdrawn after the order was begun, so the press itself must check it; the
    // state of the button is judged only after addSetup.
    field<QPushButton>("pbtLoad")->click();
    QCOMPARE(lines()->rowCount(), 0);
    // addSetup applies the rights in force to the button: off without the right, and on again once
    // it is restored.
    _order->addSetup();
    QVERIFY(!field<QPushButton>("pbtLoad")->isEnabled());
    // The access list is kept by the host that all tests share, so full access must be restored.
    _session->host().setAccessList("FormMaintenanceOrder", NKTestMainWindow::fullAccess());
    _order->addSetup();
    QVERIFY(field<QPushButton>("pbtLoad")->isEnabled());
}

void tst_FormMaintenanceOrder::answers()
{
    startOrder(openDate, "OM-17");
    QCOMPARE(_order->processRequestExec("FLDKey", QVariant()).toString(), QString("pkyMaintenanceOrder"));
    QCOMPARE(_order->processRequestExec("Number", QVariant()).toString(), QString("OM-17"));
    // The date is answered as year-month-day text, whatever the field displays.
    QCOMPARE(_order->processRequestExec("Date", QVariant()).toString(), QString("2025-05-15"));
    QCOMPARE(_order->processRequestExec("Key", QVariant()).toString(), field<QLineEdit>("xpkMaintenanceOrder")->text());
    // An unknown question is answered with an invalid variant, so a caller can tell it from an
    // empty answer.
    QVERIFY(!_order->processRequestExec("Unknown", QVariant()).isValid());
    QCOMPARE(_lines->processRequestExec("FLDKey", QVariant()).toString(), QString("pkyMaintenanceOrderDetail"));
    // The sheet the rate page chose goes into the field and the record.
    _order->processRequestExec("SetExchangeRateKey", "1");
    QCOMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QString("1"));
    // headerFieldsMap turns the field's name into its column in the order's model, whose row 0 is
    // the record being edited.
    const QStandardItem* sheet = _order->componentObjectModel()->item(0, _order->headerFieldsMap("codExchangeRate"));
    // item gives null for a cell that was never set, so this is checked before its text is read.
    QVERIFY(sheet);
    QCOMPARE(sheet->text(), QString("1"));
}

void tst_FormMaintenanceOrder::pictureOfARatedOrder()
{
    startOrder(openDate, "OM-18");
    pressLoad();
    // The four ratings are spread over the scale, so the picture shows green, red and yellow
    // words.
    rate("1", "85");
    rate("10", "25");
    rate("9", "50");
    rate("3", "100");
    // A fixed size keeps pictures of different runs comparable.
    _order->resize(900, 650);
    // A widget with another font size fails the test, and the message lists the ones found.
    QVERIFY2(ScreenshotTestSupport::widgetsOfOtherFontSize(_order).isEmpty(),
             qPrintable(ScreenshotTestSupport::widgetsOfOtherFontSize(_order).join(", ")));
    QVERIFY(ScreenshotTestSupport::save(_order, "FormMaintenanceOrder.png"));
    // The three categories' headings and their six concepts, four rated
    // with the word of their rating.
    QCOMPARE(lines()->rowCount(), 9);
    const QList<QPair<QString, QString>> words{{"1", "OPTIMO"},
                                               {"10", "CAMBIO DE PARTES"},
                                               {"9", "VERIFICAR PROXIMO MANTENIMIENTO"},
                                               {"3", "EXCELENTE"}};
    // The words are checked in the model as well, since saving the picture does not judge what it
    // shows.
    for (const auto& word : words)
        QCOMPARE(cell(word.first, AssessmentColumn).data().toString(), word.second);
}

// A concept as the user sees it, its category looked up.
void tst_FormMaintenanceOrder::pictureOfAConcept()
{
    NKComponentBase* concepts = _session->open("FormMaintenanceConcept");
    QVERIFY(concepts);
    // Concept 9 is Bujías, stored under category 1.
    QVERIFY(NKFormTestSession::edit(concepts, "9"));
    QCOMPARE(concepts->findChild<QLineEdit*>("xrfName")->text(), QString::fromUtf8("Bujías"));
    auto* category = concepts->findChild<DKForeignTextField*>("xtfCategory");
    QVERIFY(category);
    QCOMPARE(category->currentValue(), QString("1"));
    // The category's name is looked up after its key is set. The label is read once the field is
    // valid, or it could still lack the name.
    QTRY_COMPARE(category->status(), int(DKForeignTextField::Valid));
    QCOMPARE(category->labelText(), QString("Motor"));
    QVERIFY(ScreenshotTestSupport::save(concepts, "FormMaintenanceConcept.png"));
}

// Supplies main with an application object, which the forms' widgets need.
QTEST_MAIN(tst_FormMaintenanceOrder)
#include "tst_formmaintenanceorder.moc"
