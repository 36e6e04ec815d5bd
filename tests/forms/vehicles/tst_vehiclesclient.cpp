/*
 * Drives the vehicle forms through a logged-in client session and checks each outcome against the
 * database and, for some saves, against the request the server received. One session and one
 * database serve all the cases, which QtTest runs in the order they are declared, so records
 * changed by one case stay changed for the next. A typical case opens a form on the desk, waits
 * for lookups to answer, types, accepts, and then polls the database until the saved values
 * appear. Waiting is done with the QTRY macros and qWaitFor, which keep the event loop running so
 * that replies can arrive. The case that closes a contract needs the contract made by the case
 * before it, and makes it itself when it is absent.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

QStringList names(const char* list)
{
    // Skipping empty parts makes an empty list give no names at all instead of one empty name;
    // "A,B" gives two.
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms of an installation's vehicles: ours, the item, company and
// person forms they ask, the rate page, the fiscal months and the outside
// forms staged beside them.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormVehicleDetail",  "FormMaintenanceConcept", "FormMaintenanceOrder",
                            "FormMaintenanceOrderDetail", "FormItem",   "FormItemCategory",
                            "FormCompany",        "FormPerson",             "FormExchangeRate",
                            "FormExchangeRateDetail", "FormFiscalMonth", "FormVehicleContract",
                            "FormVehicleContractExtra", "FormContractVehicleInsurance", "FormVehicleEquipmentDetail",
                            "FormOrderNote",      "FormOrderNoteDetail",    "FormOrderNoteCounterfoil",
                            "FormPriceList",      "FormPriceListDetail",    "FormWarehouse",
                            "FormItemMovementConsolidated", "FormAccountingConfig"};
    // The lists are joined into one before the session resolves them to forms; the administration
    // forms come already resolved and are appended to the result.
    return NKClientTestSession::installedForms(forms + names(STANDIN_VEHICLES_FORMS) + names(STANDIN_INVENTORY_FORMS)
                                               + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                                               + names(STANDIN_SALES_FORMS))
        + NKClientTestSession::administrationForms();
}

// Opens the cell's editor, types the text and goes on to the line below,
// which leaves the text in the cell.
bool typeInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    // The cell becomes current before its editor opens, because the text is later handed over by
    // moving the current cell away from it.
    view->setCurrentIndex(index);
    view->edit(index);
    // indexWidget also returns an editor opened by edit(). The cast gives null when no editor
    // opened or when it is not a line edit, and the caller then gets false with nothing typed.
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
    if (!editor)
        return false;
    // Editors open with the cell's old text; selecting it makes the first key replace it instead
    // of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Leaving the cell is what commits: the view writes the editor's text to the model and closes
    // the editor when the current index changes.
    view->setCurrentIndex(index.sibling(index.row() + 1, index.column()));
    QCoreApplication::processEvents();
    // An editor still attached to the cell means the cell was not left properly, so the typing
    // counts as failed.
    return !view->indexWidget(index);
}

// Reports a missing or disabled button as false. Calling click() on a disabled button does nothing
// and gives no sign of it, so the case would otherwise only fail later, at some wait far from the
// cause.
bool clickEnabled(QWidget* form, const QString& button)
{
    auto* found = form->findChild<QAbstractButton*>(button);
    if (!found || !found->isEnabled())
        return false;
    found->click();
    return true;
}

} // namespace

// The vehicles module in the whole client, logged in to a server with the
// demo's records: the module lists its forms, a vehicle's data is changed
// and saved with its item from the desk, a maintenance order is rated,
// saved and annulled from the desk, and a rental contract is made from a
// quotation in place of an open one, then closed.
class tst_VehiclesClient : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these two by name, before the first case and after the last; they are not cases
    // themselves.
    void initTestCase();
    void cleanupTestCase();

    // Declaration order is running order. Keep the closing case after the one that makes the
    // contract, as it works on that record.
    void moduleListsItsForms();
    void vehicleDataSavedFromTheDesk();
    void vehiclePickedTwiceIsSavedOnce();
    void ratedOrderSavedAndAnnulledFromTheDesk();
    void contractFromAQuotationReplacesAnOpenOne();
    void closingAContractEndsItsReminder();

private:
    // Types the key into the form's key field and waits for its lookup.
    bool typeKey(NKComponentBase* form, const QString& field, const QString& key);
    // The sections of the last save request the server received that
    // changed table, "Insert vhcVehicleContract" and the like, in order.
    QStringList savedSections(const QString& table) const;
    // A query that finds no row and one that finds empty text both read as an empty string here.
    // Where the existence of a row is the question, the cases call databaseValue and test isValid
    // instead.
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }
    bool editOnDesk(NKComponentBase* form, const QString& key);

    // Created by initTestCase and destroyed by cleanupTestCase; every case in between uses it
    // without checking it for null.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_VehiclesClient::initTestCase()
{
    // Has to come before the session is made, so that whatever is looked up through QStandardPaths
    // from then on lands in the test locations and not in the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // A failure here stops QtTest from running any case, which is why none of them checks the
    // login again.
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_VehiclesClient::cleanupTestCase()
{
    _session.reset();
}

// Finds the key in the form's own search list, loads that record and tells whether the form is now
// editing. It returns false while the list does not hold the key, so after a save it can be polled
// until the list has caught up. QTRY macros evaluate their expression repeatedly, so the record
// may be loaded more than once; that must stay harmless.
bool tst_VehiclesClient::editOnDesk(NKComponentBase* form, const QString& key)
{
    const QKSortFilterProxyModel* search = form->componentSearchModel();
    const QModelIndexList found =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, key, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    form->editSetupFromIndex(found.first());
    return form->componentCurrentAction() == NKComponentBase::Editing;
}

void tst_VehiclesClient::moduleListsItsForms()
{
    // Titles are compared as the user sees them, accents included, hence the UTF-8 conversion.
    // Only the presence of the three titles below is required; further forms in the module do not
    // fail the case, and a missing one prints the whole list.
    const QStringList forms = _session->moduleForms(QString::fromUtf8("Vehículos"));
    for (const char* title : {"Orden de Mantenimiento", "Concepto de Mantenimiento", "Tipos de Combustible"})
        QVERIFY2(forms.contains(QString::fromUtf8(title)), qPrintable(forms.join(',')));
}

void tst_VehiclesClient::vehicleDataSavedFromTheDesk()
{
    NKComponentBase* item = _session->openOnDesk(QStringLiteral("FormItem"));
    QVERIFY(item);
    // The vehicle's form is not opened by itself: it is found in the panel once the item is open,
    // and the item's accept button saves both.
    NKComponentBase* vehicle = _session->panel()->findComponent(QStringLiteral("FormVehicleDetail"));
    QVERIFY(vehicle);
    auto* grid = vehicle->findChild<QTableView*>(QStringLiteral("tvwVehicleDetail"));
    QVERIFY(grid);
    QVERIFY(editOnDesk(item, QStringLiteral("302")));
    // Column 1 of the grid holds the values, and row 0 is the plate. Waiting for the stored plate
    // shows that the record has arrived; typing before that could be overwritten by the reply.
    const QModelIndex plate = grid->model()->index(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(plate.data().toString(), QStringLiteral("5678-DEF"), ReplyTimeoutMs);
    // The colour and the tank, the last two of the grid's values.
    QVERIFY(typeInCell(grid, grid->model()->index(11, 1), QStringLiteral("Negro")));
    // Row 6 is the tank and row 11, typed just before, the colour, as the stored "Negro|90"
    // confirms below.
    QVERIFY(typeInCell(grid, grid->model()->index(6, 1), QStringLiteral("90")));
    // There may be no active window for a moment, so it is tested before formIn is asked. The wait
    // ensures that the picture shows the item's window and not another one.
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == item,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormVehicleDetail-desk.png")));
    QVERIFY(NKTestButtons::pressAccept(item));
    // In SQL, joining with a null gives null, so the text only matches once both columns are
    // filled.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldColor || '|' || fldTankCapacity FROM vhcVehicleDetail "
                                               "WHERE codItem = 302"))
            .toString(),
        QStringLiteral("Negro|90"), ReplyTimeoutMs);
    // The contract finds the vehicle by its plate, with the tank now kept.
    QCOMPARE(vehicle->processRequestExec(QStringLiteral("LoadVehicleFromPlate"), QStringLiteral("5678-DEF")).toStringList(),
             (QStringList{"0", "90", "302", QStringLiteral("Vagoneta Land Cruiser")}));
}

// A stored vehicle picked twice in a row from the search list shows its data
// and equipment again; accepted as it is, nothing of them lands twice.
void tst_VehiclesClient::vehiclePickedTwiceIsSavedOnce()
{
    NKComponentBase* item = _session->openOnDesk(QStringLiteral("FormItem"));
    QVERIFY(item);
    NKComponentBase* vehicle = _session->panel()->findComponent(QStringLiteral("FormVehicleDetail"));
    NKComponentBase* equipment = _session->panel()->findComponent(QStringLiteral("FormVehicleEquipmentDetail"));
    QVERIFY(vehicle && equipment);
    auto* grid = vehicle->findChild<QTableView*>(QStringLiteral("tvwVehicleDetail"));
    QVERIFY(grid);
    // Gives the number of detail rows, a bar and the sorted equipment keys, for example "1|2,5".
    // The inner ORDER BY keeps the list in a fixed order, so that the texts from before and after
    // the save can be compared directly.
    const QString stored = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM vhcVehicleDetail WHERE codItem = 301) || '|' || (SELECT "
        "group_concat(codVehicleEquipment) FROM (SELECT codVehicleEquipment FROM vhcVehicleEquipmentDetail "
        "WHERE codItem = 301 ORDER BY codVehicleEquipment))");
    const QString before = value(stored);
    // Takes what follows the bar and counts the keys: "1|2,5" gives "2,5" and so 2. With no
    // equipment the whole query is null, the text is empty and the count is 0.
    const int ticked = before.section('|', 1).split(',', Qt::SkipEmptyParts).size();
    // Without at least one stored piece of equipment the case could not show that equipment is not
    // doubled.
    QVERIFY2(ticked > 0, qPrintable(before));
    const QKSortFilterProxyModel* search = item->componentSearchModel();
    // Picks through the panel, as a choice in the search list does, instead of calling the form
    // directly. It returns a bool because QVERIFY leaves its function with a plain return, which a
    // lambda with a result does not allow.
    const auto pick = [this, search] {
        const QModelIndexList found =
            search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("301"), 1, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        _session->panel()->editRecordForm(found.first());
        return true;
    };
    const QModelIndex plate = grid->model()->index(0, 1);
    for (int time = 0; time < 2; ++time) {
        QVERIFY(pick());
        QTRY_COMPARE_WITH_TIMEOUT(plate.data().toString(), QStringLiteral("1234-ABC"), ReplyTimeoutMs);
        // A second load that added its rows to the first would leave twice the ticked number here.
        QTRY_COMPARE_WITH_TIMEOUT(equipment->componentObjectModel()->rowCount(), ticked, ReplyTimeoutMs);
    }
    // One vehicle record after two picks; a second row would be saved as a duplicate.
    QCOMPARE(vehicle->componentObjectModel()->rowCount(), 1);
    // Earlier cases have saved too, so the count is taken before accepting and only a higher one
    // proves that this save reached the server.
    const int saves = _session->received(QStringLiteral("<RuradaDBUpdate")).size();
    QVERIFY(NKTestButtons::pressAccept(item));
    QTRY_VERIFY_WITH_TIMEOUT(_session->received(QStringLiteral("<RuradaDBUpdate")).size() > saves, ReplyTimeoutMs);
    // Its rows are stored already: the save inserts none of them.
    static const QRegularExpression vehicleInsert(
        QStringLiteral("<RuradaDBInsert[^>]*>\\s*<Table>vhcVehicle(Equipment)?Detail</Table>"));
    // The wait above guarantees at least one request, so last() has something to return. The
    // optional group in the pattern covers both the vehicle's table and its equipment's.
    const QString save = _session->received(QStringLiteral("<RuradaDBUpdate")).last();
    QVERIFY2(!vehicleInsert.match(save).hasMatch(), qPrintable(save));
    // Ready means that the form has finished with the server's answer, so the database can be
    // compared right after without polling.
    QTRY_COMPARE_WITH_TIMEOUT(int(item->componentState()), int(NKComponentBase::Ready), ReplyTimeoutMs);
    QCOMPARE(value(stored), before);
}

void tst_VehiclesClient::ratedOrderSavedAndAnnulledFromTheDesk()
{
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormMaintenanceOrder"));
    QVERIFY(order);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormMaintenanceOrderDetail"));
    QVERIFY(lines);
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    order->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->setText(QStringLiteral("OM-0100"));
    // Each key must be Valid before the next is set. The steps are those of typeKey, but
    // QTRY_COMPARE here reports the status reached when a lookup fails.
    for (const auto& key : {qMakePair(QStringLiteral("xftContext"), QStringLiteral("1")),
                            qMakePair(QStringLiteral("xftVehicle"), QStringLiteral("303"))}) {
        auto* keyField = order->findChild<DKForeignTextField*>(key.first);
        QVERIFY(keyField);
        keyField->setCurrentValue(key.second);
        keyField->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(keyField->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    }
    order->findChild<DKRegularField*>(QStringLiteral("xrfMileage"))->setText(QStringLiteral("120500"));
    // The exchange rate is not typed by the case; the form fills it in by itself, and the lines
    // are loaded only after that.
    QTRY_VERIFY_WITH_TIMEOUT(
        !order->findChild<DKForeignTextField*>(QStringLiteral("xftExchangeRate"))->currentValue().isEmpty(),
        ReplyTimeoutMs);
    QVERIFY(clickEnabled(order, QStringLiteral("pbtLoad")));
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    // Two categories of the demo, with their seven enabled concepts.
    QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 9, ReplyTimeoutMs);
    auto* view = lines->findChild<QTableView*>(QStringLiteral("xdvMaintenanceOrderDetail"));
    QVERIFY(view);
    // Column 4 takes the rating and column 5 shows the wording that follows from it: 92 reads as
    // excellent, 35 as a change to be planned. The wording is checked without a wait, so it must
    // come from the client at once.
    QVERIFY(typeInCell(view, grid->index(1, 4), QStringLiteral("92")));
    QVERIFY(typeInCell(view, grid->index(6, 4), QStringLiteral("35")));
    QCOMPARE(grid->index(1, 5).data().toString(), QStringLiteral("EXCELENTE"));
    QCOMPARE(grid->index(6, 5).data().toString(), QStringLiteral("PROGRAMAR CAMBIO"));
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == order,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormMaintenanceOrder-desk.png")));

    QVERIFY(NKTestButtons::pressAccept(order));
    const QString orderQuery =
        QStringLiteral("SELECT pkyMaintenanceOrder FROM vhcMaintenanceOrder WHERE fldDocumentNumber = 'OM-0100'");
    // The order's key is given on saving, so the row is looked up by its document number and the
    // key read from it for the queries below.
    QTRY_VERIFY_WITH_TIMEOUT(_session->databaseValue(orderQuery).isValid(), ReplyTimeoutMs);
    const QString key = _session->databaseValue(orderQuery).toString();
    // Seven lines are stored out of the nine shown, since the two category rows are only headings.
    // The comparison counts 1 for each line with an assessment, so the sum is 2 for the two rated
    // lines.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) || '|' || SUM(fldAssessment <> '') FROM "
                                                    "vhcMaintenanceOrderDetail WHERE codMaintenanceOrder = ")
                                     + key)
                 .toString(),
             QStringLiteral("7|2"));

    // The stored order is shown again and annulled, the user agreeing.
    QTRY_VERIFY_WITH_TIMEOUT(editOnDesk(order, key), ReplyTimeoutMs);
    // Shown from the database, the order has its seven stored lines and no category rows;
    // annulling waits until they are there.
    QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 7, ReplyTimeoutMs);
    // The answer has to be arranged before the annul button is pressed, because the question comes
    // up during the press.
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(order));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT sysEnabled FROM vhcMaintenanceOrder WHERE pkyMaintenanceOrder = ")
                                + key)
            .toInt(),
        0, ReplyTimeoutMs);
    // The highest flag being 0 means that no line is left enabled; a single enabled one would give
    // 1.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT MAX(sysEnabled) FROM vhcMaintenanceOrderDetail WHERE "
                                                    "codMaintenanceOrder = ")
                                     + key)
                 .toInt(),
             0);
}

// Sets the key, starts its validation and runs the event loop until the field is Valid. It returns
// false when the field is missing or time runs out, so callers wrap it in QVERIFY to fail at their
// own line.
bool tst_VehiclesClient::typeKey(NKComponentBase* form, const QString& field, const QString& key)
{
    auto* keyField = form->findChild<DKForeignTextField*>(field);
    if (!keyField)
        return false;
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, ReplyTimeoutMs);
}

QStringList tst_VehiclesClient::savedSections(const QString& table) const
{
    // Picks requests by the table's tag but then lists all sections of the last one, those of
    // other tables included. With no such request the result is empty.
    const QStringList saves = _session->received(QStringLiteral("<Table>%1</Table>").arg(table));
    const QString save = saves.isEmpty() ? QString() : saves.last();
    // Groups 1 and 2 hold the operation and its table, group 3 a schedule section, which has no
    // table. One pattern for both keeps them in the order of the request.
    static const QRegularExpression section(
        QStringLiteral("<(RuradaDB(?:Insert|Update|Delete))[^>]*>\\s*<Table>(\\w+)</Table>|<(Schedule)>"));
    QStringList sections;
    for (auto found = section.globalMatch(save); found.hasNext();) {
        const auto match = found.next();
        // An empty third group means a table section: "RuradaDBInsert" on invItem loses its first
        // eight characters and becomes "Insert invItem".
        sections << (match.captured(3).isEmpty()
                         ? match.captured(1).mid(QStringLiteral("RuradaDB").size()) + ' ' + match.captured(2)
                         : match.captured(3));
    }
    return sections;
}

// The demo's quotation 3 of Distribuidora El Sol becomes a contract that
// replaces its open contract CT-0001: the terms, insurances, extras and
// drivers of the old contract are copied, and one request stores the new
// contract, marks the vehicle in use, schedules its billing reminder, uses
// the quotation and its counterfoil number, closes the old contract and
// deletes its reminder; refused once by the server, it is stored once when
// accepted again.
void tst_VehiclesClient::contractFromAQuotationReplacesAnOpenOne()
{
    NKComponentBase* contract = _session->openOnDesk(QStringLiteral("FormVehicleContract"));
    QVERIFY(contract);
    QCOMPARE(contract->componentCurrentAction(), int(NKComponentBase::Adding));
    contract->findChild<DKRegularField*>(QStringLiteral("xrfNumber"))->setText(QStringLiteral("CT-0004"));
    QVERIFY(typeKey(contract, QStringLiteral("xftOrderNote"), QStringLiteral("3")));
    // The quotation's amount and client are in place as soon as its key is Valid. The client's own
    // lookup is a separate one and needs the wait below.
    QCOMPARE(contract->findChild<DKRegularField*>(QStringLiteral("xrfSemiTotal"))->text().toDouble(), 1400.0);
    auto* client = contract->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
    QCOMPARE(client->currentValue(), QStringLiteral("3"));
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    // The client's price list prices the extra litre, kilometre, hour and day.
    QTRY_COMPARE_WITH_TIMEOUT(contract->findChild<DKRegularField*>(QStringLiteral("xrfDayPrice"))->text().toDouble(),
                              350.0, ReplyTimeoutMs);
    QCOMPARE(contract->findChild<DKRegularField*>(QStringLiteral("xrfFuelPrice"))->text().toDouble(), 3.74);

    QVERIFY(typeKey(contract, QStringLiteral("xftReplacedContract"), QStringLiteral("1")));
    auto* vehicle = contract->findChild<DKForeignTextField*>(QStringLiteral("xftVehicle"));
    // The vehicle and the delivery date are taken from the replaced contract; neither is typed.
    QCOMPARE(vehicle->currentValue(), QStringLiteral("301"));
    QCOMPARE(contract->findChild<DKDateField*>(QStringLiteral("xdfDeliveryDate"))->date(), QDate(2026, 11, 2));
    // The insurance and the extra of the old contract add to its amount.
    QTRY_COMPARE_WITH_TIMEOUT(contract->findChild<DKRegularField*>(QStringLiteral("xrfTotal"))->text().toDouble(),
                              1500.0, ReplyTimeoutMs);
    NKComponentBase* drivers = _session->panel()->findComponent(QStringLiteral("FormExtraDriver"));
    QVERIFY(drivers);
    QTRY_COMPARE_WITH_TIMEOUT(drivers->componentObjectModel()->rowCount(), 1, ReplyTimeoutMs);
    contract->findChild<DKForeignComboField*>(QStringLiteral("xfcStatus"))->setCurrentValue(QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == contract,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormVehicleContract-desk.png")));

    // The server refuses the counterfoil's update once: nothing is stored,
    // and the contract waits as typed to be accepted again.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "CREATE TRIGGER tstRefuseCounterfoil BEFORE UPDATE ON slsOrderNoteCounterfoilDetail "
        "BEGIN SELECT RAISE(ABORT, 'Talonario rechazado por el servidor'); END")));
    const QString contractTable = QStringLiteral("<Table>vhcVehicleContract</Table>");
    // Counted before accepting, so that the wait below sees exactly one new request for this
    // attempt.
    const int saves = _session->received(contractTable).size();
    QVERIFY(NKTestButtons::pressAccept(contract));
    QTRY_COMPARE_WITH_TIMEOUT(_session->received(contractTable).size(), saves + 1, ReplyTimeoutMs);
    // Both are needed before the second attempt: the form has taken note of the refusal, and its
    // accept button can be pressed again.
    QTRY_VERIFY_WITH_TIMEOUT(contract->componentState() == NKComponentBase::Error
                                 && contract->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled(),
                             ReplyTimeoutMs);
    const QString stored = QStringLiteral("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-0004'");
    // The contract's insert comes before the refused update in the request. Its absence shows that
    // the request is stored as a whole or not at all, since the trigger's ABORT by itself undoes
    // only its own statement.
    QVERIFY(!_session->databaseValue(stored).isValid());
    // The old contract is still open, status 3, and not marked as replaced.
    QCOMPARE(value("SELECT fldReplaced || '|' || codStatus FROM vhcVehicleContract WHERE pkyVehicleContract = 1"),
             QStringLiteral("0|3"));
    // The form must still be adding, not editing, or accepting again would try to update a
    // contract that was never stored.
    QCOMPARE(contract->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(contract->findChild<DKRegularField*>(QStringLiteral("xrfNumber"))->text(), QStringLiteral("CT-0004"));
    // The trigger would refuse the second attempt as well if it stayed.
    QVERIFY(_session->changeDatabase(QStringLiteral("DROP TRIGGER tstRefuseCounterfoil")));

    QVERIFY(NKTestButtons::pressAccept(contract));
    QTRY_VERIFY_WITH_TIMEOUT(_session->databaseValue(stored).isValid(), ReplyTimeoutMs);
    const QString key = value(stored);
    // The lists are compared in order. The contract goes first, and the drivers, insurances and
    // extras that carry its key go last.
    QCOMPARE(savedSections(QStringLiteral("vhcVehicleContract")),
             (QStringList{"Insert vhcVehicleContract", "Update invItem", "Schedule", "Update slsOrderNote",
                          "Update slsOrderNoteCounterfoilDetail", "Update slsOrderNoteCounterfoil",
                          "Update vhcVehicleContract", "Delete srvTaskScheduler", "Insert vhcExtraDriver",
                          "Insert vhcContractVehicleInsurance", "Insert vhcVehicleContractExtra"}));
    // The %g format writes the amount as 1500 and not 1500.0, which keeps the expected text
    // simple.
    QCOMPARE(value("SELECT codClient || '|' || codVehicle || '|' || codStatus || '|' || codOrderNote || '|' || "
                   "parReplacedContract || '|' || printf('%g', fldTotal) FROM vhcVehicleContract "
                   "WHERE pkyVehicleContract = " + key),
             QStringLiteral("3|301|3|3|1|1500"));
    QCOMPARE(value("SELECT fldInUse FROM invItem WHERE pkyItem = 301"), QStringLiteral("1"));
    QCOMPARE(value("SELECT codStatus || '|' || fldIsModified FROM slsOrderNote WHERE pkyOrderNote = 3"),
             QStringLiteral("2|0"));
    QCOMPARE(value("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE codOrderNoteCounterfoil = 1 "
                   "AND fldNumber = 3"),
             QStringLiteral("2"));
    // The same query as after the refusal, now "1|4" where it was "0|3": replaced and closed.
    QCOMPARE(value("SELECT fldReplaced || '|' || codStatus FROM vhcVehicleContract WHERE pkyVehicleContract = 1"),
             QStringLiteral("1|4"));
    // A reminder is found by its contract's number with a fixed ending, so the old and the new
    // contract have separate ones.
    QCOMPARE(value("SELECT COUNT(*) FROM srvTaskScheduler WHERE fldID = 'CT-0001-203177'"), QStringLiteral("0"));
    // One reminder, though the contract was accepted twice.
    QCOMPARE(value("SELECT group_concat(fldPeriod || '|' || fldRequestDate) FROM srvTaskScheduler "
                   "WHERE fldID = 'CT-0004-203177'"),
             QStringLiteral("30|2026-11-02"));
    QCOMPARE(value("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = 'CT-0004'"), QStringLiteral("1"));
    // Written as key and total; a copy stored twice would read "1:150,1:150".
    QCOMPARE(value("SELECT group_concat(codVehicleInsurance || ':' || printf('%g', fldTotal)) FROM "
                   "vhcContractVehicleInsurance WHERE codContract = " + key),
             QStringLiteral("1:150"));
    QCOMPARE(value("SELECT group_concat(codVehicleExtra || ':' || printf('%g', fldTotal)) FROM vhcVehicleContractExtra "
                   "WHERE codContract = " + key),
             QStringLiteral("1:50"));
    QCOMPARE(value("SELECT fldDriverName FROM vhcExtraDriver WHERE codVehicleContract = " + key),
             QStringLiteral("Luis Mamani"));
}

// Closing the contract after the client's invoice day has passed ends its
// 30-day reminder and reminds the billing on the first of next month.
void tst_VehiclesClient::closingAContractEndsItsReminder()
{
    // The contract made from the quotation first when this case runs alone.
    if (value("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = 'CT-0004'") == QLatin1String("0"))
        contractFromAQuotationReplacesAnOpenOne();
    // Called as a plain function, the other case only returns early when one of its checks fails,
    // so the failure has to be asked for here before going on.
    if (QTest::currentTestFailed())
        return;
    NKComponentBase* contract = _session->openOnDesk(QStringLiteral("FormVehicleContract"));
    QVERIFY(contract);
    const QString key = value("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-0004'");
    QVERIFY(!key.isEmpty());
    // The client receives invoices until the day before today.
    const QDate today = QDate::currentDate();
    // On the 15th the limit becomes 14 and on the 1st it becomes 0, so it lies below today's day
    // of the month on any date. It is changed before the contract is shown, so the client's lookup
    // comes afterwards.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("UPDATE agnCompany SET fldMaxInvoiceReceptionDay = %1 WHERE pkyCompany = 3").arg(today.day() - 1)));
    QTRY_VERIFY_WITH_TIMEOUT(editOnDesk(contract, key), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(contract->findChild<DKForeignTextField*>(QStringLiteral("xftClient"))->status(),
                              int(DKForeignTextField::Valid), ReplyTimeoutMs);
    contract->findChild<DKRegularField*>(QStringLiteral("xrfArrivalMileage"))->setText(QStringLiteral("47000"));
    // Status 4 is the closed one, the same that the replaced contract received.
    contract->findChild<DKForeignComboField*>(QStringLiteral("xfcStatus"))->setCurrentValue(QStringLiteral("4"));
    QVERIFY(NKTestButtons::pressAccept(contract));
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT codStatus FROM vhcVehicleContract WHERE pkyVehicleContract = " + key),
                              QStringLiteral("4"), ReplyTimeoutMs);
    // Only the year and month are used. Qt shortens the day where needed, so 31 January still
    // gives February, and a December day gives January of the next year: "2027-1-1 9:0|0" for any
    // day of December 2026.
    const QDate nextMonth = today.addMonths(1);
    // Only the reminder of the first of next month is left, with no period.
    QTRY_COMPARE_WITH_TIMEOUT(
        value("SELECT group_concat(fldYear || '-' || fldMonth || '-' || fldDay || ' ' || fldHour || ':' || "
              "fldMinute || '|' || fldPeriod) FROM srvTaskScheduler WHERE fldID = 'CT-0004-203177'"),
        QStringLiteral("%1-%2-1 9:0|0").arg(nextMonth.year()).arg(nextMonth.month()), ReplyTimeoutMs);
    // Closing the contract leaves the vehicle marked as in use.
    QCOMPARE(value("SELECT fldInUse FROM invItem WHERE pkyItem = 301"), QStringLiteral("1"));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_VehiclesClient)
#include "tst_vehiclesclient.moc"
