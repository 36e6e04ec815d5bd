#include "DKForeignComboField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "NKVehiclesTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The concept rows of the vehicle data, as the grid shows them.
enum ConceptRow {
    PlateRow = 0,
    YearRow = 1,
    ChassisRow = 2,
    EngineRow = 3,
    FuelTypeRow = 4,
    CategoryRow = 5,
    TankRow = 6,
    OwnerRow = 7,
    PassengerRow = 8,
    LuggageRow = 9,
    LoadRow = 10,
    ColourRow = 11,
    ConceptRows = 12,
};
constexpr int valueColumn = 1;

const QString vehicleColumns = QStringLiteral(
    "SELECT codItem, fldCarPlate, IFNULL(fldYear, 'NULL'), fldChassis, fldEngine, IFNULL(codFuelType, 'NULL'), "
    "fldVehicleCategory, fldTankCapacity, IFNULL(codOwner, 'NULL'), fldPassengerCapacity, fldLuggageCapacity, "
    "fldLoadCapacity, fldColor FROM vhcVehicleDetail WHERE codItem = %1");

} // namespace

// The vehicle data of the item form against the stand-in server over real
// TCP: a vehicle item saved with its data in the item's own request, refused
// while a value is missing, its data deleted when it is retyped to another
// kind of item, saved once after a refused save; the grid never showing
// another item's values; the vehicle contract's look-ups by plate and by item;
// the year's range; a picture of the grid.
class tst_FormVehicleDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newVehicleStartsFromTheBuiltValues();
    void vehicleRefusedWhileItsPlateIsMissing();
    void vehicleSavedWithItsData();
    void retypedItemLosesItsData();
    void refusedSaveStoresOneRecord();
    void storedVehicleIsShown();
    void equipmentListedByNameWithTheVehiclesTicks();
    void storedVehicleOpenedAgainIsSavedOnce_data();
    void storedVehicleOpenedAgainIsSavedOnce();
    void vehicleWithoutDataIsSavedAsItIs();
    void gridCarriesNoOtherItemsValues();
    void lookUps_data();
    void lookUps();
    void yearRange_data();
    void yearRange();
    void otherItemsSaveNoData();
    void pictureOfTheGrid();
    void withoutTheItemFormThereIsNoVehicle();

private:
    // The session of the item form with the vehicle data, its forms open.
    void startSession();
    void endSession();
    void lookUpsWithoutTheItemForm();
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_item, name);
    }
    QModelIndex valueIndex(int row) const;
    QString value(int row) const;
    QString shown(int row) const;
    QString validMark(int row) const;
    // A new item of that key, name and type.
    void newItem(const QString& key, const QString& name, const QString& type);
    // Types the values of a whole vehicle into the grid, its plate unless
    // empty.
    void typeVehicle(const QString& plate);
    // Shows the stored item of that key, as the user picks it.
    bool edit(const QString& key);
    QString logged() const;
    // The names and ticks the equipment page shows.
    static QStringList equipmentShown(const QTableView* list);

    std::unique_ptr<NKVehiclesTestSession> _session;
    NKComponentBase* _item = nullptr;
    NKComponentBase* _vehicle = nullptr;
    QTableView* _grid = nullptr;
};

void tst_FormVehicleDetail::initTestCase()
{
    startSession();
}

void tst_FormVehicleDetail::startSession()
{
    _session = std::make_unique<NKVehiclesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormCompany"));
    _item = _session->open("FormItem");
    QVERIFY(_item);
    _vehicle = _session->form("FormVehicleDetail");
    QVERIFY(_vehicle);
    _grid = _vehicle->findChild<QTableView*>("tvwVehicleDetail");
    QVERIFY(_grid);
    QCOMPARE(_grid->model()->rowCount(), int(ConceptRows));
}

void tst_FormVehicleDetail::init()
{
    _session->clearRecords();
}

void tst_FormVehicleDetail::cleanupTestCase()
{
    endSession();
}

void tst_FormVehicleDetail::endSession()
{
    _item = nullptr;
    _vehicle = nullptr;
    _grid = nullptr;
    _session.reset();
}

QModelIndex tst_FormVehicleDetail::valueIndex(int row) const
{
    return _grid->model()->index(row, valueColumn);
}

QString tst_FormVehicleDetail::value(int row) const
{
    return valueIndex(row).data(NKItemRoles::ValueRole).toString();
}

QString tst_FormVehicleDetail::shown(int row) const
{
    return valueIndex(row).data().toString();
}

QString tst_FormVehicleDetail::validMark(int row) const
{
    return valueIndex(row).data(NKItemRoles::ValidRole).toString();
}

QStringList tst_FormVehicleDetail::equipmentShown(const QTableView* list)
{
    QStringList lines;
    for (int line = 0; line < list->model()->rowCount(); ++line)
        lines << list->model()->index(line, 0).data().toString() + '|'
                + (list->model()->index(line, 1).data(NKItemRoles::ValueRole).toBool() ? "1" : "0");
    return lines;
}

QString tst_FormVehicleDetail::logged() const
{
    return _session->host().logTexts().join('\n');
}

void tst_FormVehicleDetail::newItem(const QString& key, const QString& name, const QString& type)
{
    _item->addSetup();
    QCOMPARE(_item->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKPrimaryKey>("xpkItem")->setText(key);
    field<DKRegularField>("xrfName")->setText(name);
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
}

void tst_FormVehicleDetail::typeVehicle(const QString& plate)
{
    QList<QPair<int, QString>> typed = {{YearRow, "2021"},      {ChassisRow, "CH-9"}, {EngineRow, "MT-9"},
                                        {CategoryRow, "Furgón"}, {TankRow, "70"},      {PassengerRow, "9"},
                                        {LuggageRow, "2"},       {LoadRow, "800"},     {ColourRow, "Rojo"}};
    if (!plate.isEmpty())
        typed.prepend({PlateRow, plate});
    for (const auto& cell : typed)
        QVERIFY2(NKVehiclesTestSession::typeInCell(_grid, valueIndex(cell.first), cell.second),
                 qPrintable(cell.second));
    QVERIFY(NKVehiclesTestSession::chooseInCell(_grid, valueIndex(FuelTypeRow), QString::fromUtf8("Diésel")));
    QVERIFY(NKVehiclesTestSession::chooseInCell(_grid, valueIndex(OwnerRow), "Rentas Andinas"));
}

bool tst_FormVehicleDetail::edit(const QString& key)
{
    // The item's vehicle data is asked for with it and comes after it.
    return NKFormTestSession::edit(_item, key);
}

// ---- New vehicles ---------------------------------------------------------------------------

void tst_FormVehicleDetail::newVehicleStartsFromTheBuiltValues()
{
    newItem("401", "Furgoneta", "4");
    // Everything a vehicle needs is missing but its year and capacities.
    for (int row : {PlateRow, ChassisRow, EngineRow, FuelTypeRow, CategoryRow, TankRow, OwnerRow, ColourRow}) {
        QCOMPARE(value(row), QString());
        QCOMPARE(validMark(row), QString("0"));
    }
    QCOMPARE(shown(YearRow), QString("2000"));
    QCOMPARE(validMark(YearRow), QString("1"));
    for (int row : {PassengerRow, LuggageRow, LoadRow}) {
        QCOMPARE(value(row), QString("1"));
        QCOMPARE(validMark(row), QString("1"));
    }
    QCOMPARE(_grid->model()->index(PlateRow, 0).data().toString(), QString("Placa"));
    QCOMPARE(_grid->model()->index(LoadRow, 0).data().toString(), QString("Capacidad (Kgr)"));
    QCOMPARE(_grid->model()->index(PlateRow, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
             QColor(216, 226, 236));
    QVERIFY(!(_grid->model()->flags(_grid->model()->index(PlateRow, 0)) & Qt::ItemIsEditable));
}

void tst_FormVehicleDetail::vehicleRefusedWhileItsPlateIsMissing()
{
    newItem("401", "Furgoneta", "4");
    // Every value but the plate.
    typeVehicle(QString());
    QCOMPARE(validMark(PlateRow), QString("0"));
    _grid->setCurrentIndex(valueIndex(ColourRow));
    QVERIFY(!_session->accept(_item));
    QVERIFY(_session->takeSavesOf("invItem").isEmpty());
    QCOMPARE(_grid->currentIndex(), valueIndex(PlateRow));
    QVERIFY2(logged().contains("No se grabó"), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItem WHERE pkyItem = 401"), QStringList{"0"});
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_item));
}

void tst_FormVehicleDetail::vehicleSavedWithItsData()
{
    newItem("401", "Furgoneta", "4");
    typeVehicle("ABC-401");
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    const QStringList saves = _session->takeSavesOf("invItem");
    QCOMPARE(saves.size(), 1);
    // The vehicle's data travels in the item's own request, linked to it.
    QVERIFY(saves.first().contains("<Table>vhcVehicleDetail</Table>"));
    QVERIFY(saves.first().contains("LID - invItem - 0"));
    QCOMPARE(_session->rows(vehicleColumns.arg(401)),
             QStringList{QString::fromUtf8("401|ABC-401|2021|CH-9|MT-9|2|Furgón|70|1|9|2|800|Rojo")});
}

void tst_FormVehicleDetail::retypedItemLosesItsData()
{
    newItem("405", "Furgoneta", "4");
    typeVehicle("ABC-405");
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleDetail WHERE codItem = 405"), QStringList{"1"});
    QVERIFY(edit("405"));
    QTRY_COMPARE(shown(PlateRow), QString("ABC-405"));
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT codType FROM invItem WHERE pkyItem = 405"), QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleDetail WHERE codItem = 405"), QStringList{"0"});
}

void tst_FormVehicleDetail::refusedSaveStoresOneRecord()
{
    QVERIFY(_session->refuseOnce("vhcVehicleDetail", NKTestServerSession::Insert,
                                 QString::fromUtf8("Datos del vehículo rechazados por el servidor")));
    newItem("402", "Camion", "4");
    typeVehicle("ABC-402");
    QVERIFY(_session->accept(_item));
    QVERIFY2(logged().contains(QString::fromUtf8("Datos del vehículo rechazados por el servidor")), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItem WHERE pkyItem = 402"), QStringList{"0"});
    // What the user typed stays, and Accept takes it again.
    QCOMPARE(shown(PlateRow), QString("ABC-402"));
    QCOMPARE(_item->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItem WHERE pkyItem = 402"), QStringList{"1"});
    QCOMPARE(_session->rows(vehicleColumns.arg(402)),
             QStringList{QString::fromUtf8("402|ABC-402|2021|CH-9|MT-9|2|Furgón|70|1|9|2|800|Rojo")});
    const QStringList saves = _session->takeSavesOf("vhcVehicleDetail");
    QCOMPARE(saves.size(), 2);
    QCOMPARE(saves.at(1).count("<Table>vhcVehicleDetail</Table>"), 1);
}

// ---- Stored vehicles ------------------------------------------------------------------------

void tst_FormVehicleDetail::storedVehicleIsShown()
{
    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(PlateRow), QString("1234-ABC"));
    const QStringList values{"1234-ABC", "2022", "CH-301", "MT-301", "2", "Camioneta",
                             "80", "1", "5", "3", "1000", "Blanco"};
    for (int row = 0; row < ConceptRows; ++row) {
        QCOMPARE(value(row), values.at(row));
        QCOMPARE(validMark(row), QString("1"));
    }
    // A key shows its record's label.
    QCOMPARE(shown(FuelTypeRow), QString::fromUtf8("Diésel"));
    QCOMPARE(shown(OwnerRow), QString("Rentas Andinas"));
}

void tst_FormVehicleDetail::vehicleWithoutDataIsSavedAsItIs()
{
    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(ColourRow), QString("Blanco"));
    QVERIFY(edit("303"));
    QTRY_COMPARE(shown(PlateRow), QString());
    // Nothing of the vehicle shown before: the capacities as the grid was
    // built, the colour empty; every value may be saved as it is.
    for (int row : {PassengerRow, LuggageRow, LoadRow})
        QCOMPARE(shown(row), QString("1"));
    QCOMPARE(shown(ColourRow), QString());
    for (int row = 0; row < ConceptRows; ++row)
        QCOMPARE(validMark(row), QString("1"));
    QCOMPARE(valueIndex(PlateRow).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(236, 220, 216));
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    QCOMPARE(_session->rows(vehicleColumns.arg(303)), QStringList{"303||NULL|||NULL||0|NULL|1|1|1|"});
}

void tst_FormVehicleDetail::gridCarriesNoOtherItemsValues()
{
    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(ColourRow), QString("Blanco"));
    _item->addSetup();
    QCOMPARE(shown(ColourRow), QString());
    for (int row : {PassengerRow, LuggageRow, LoadRow})
        QCOMPARE(shown(row), QString("1"));

    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(ColourRow), QString("Blanco"));
    // Another stored vehicle shows its own values, an empty owner included.
    QVERIFY(edit("302"));
    QTRY_COMPARE(shown(PlateRow), QString("O'HARA-7"));
    QCOMPARE(shown(ColourRow), QString("Gris"));
    QCOMPARE(shown(LoadRow), QString("600"));
    QCOMPARE(shown(OwnerRow), QString());
}

// ---- Look-ups of the vehicle contract -------------------------------------------------------

void tst_FormVehicleDetail::lookUps_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<int>("warning");
    QTest::addColumn<QString>("literal");
    const int none = -1;
    QTest::newRow("plate of a vehicle in use")
        << "LoadVehicleFromPlate" << "1234-ABC" << QStringList{"1", "80", "301", "Camioneta Hilux"} << none
        << "'1234-ABC'";
    QTest::newRow("plate holding a quote")
        << "LoadVehicleFromPlate" << "O'HARA-7" << QStringList{"0", "65", "302", "Vagoneta"} << none
        << "'O''HARA-7'";
    QTest::newRow("unknown plate") << "LoadVehicleFromPlate" << "ZZZ-000" << QStringList{"0", "0", "-", "-"}
                                   << int(NKComponentBase::WarningMessage) << "'ZZZ-000'";
    QTest::newRow("plate that would widen the condition")
        << "LoadVehicleFromPlate" << "X' OR '1'='1" << QStringList{"0", "0", "-", "-"}
        << int(NKComponentBase::WarningMessage) << "'X'' OR ''1''=''1'";
    QTest::newRow("item of a vehicle") << "LoadVehicleData" << "301" << QStringList{"1", "80", "1234-ABC"} << none
                                       << "'301'";
    QTest::newRow("item without vehicle data") << "LoadVehicleData" << "101" << QStringList{"0", "0", "-"}
                                               << int(NKComponentBase::FaultMessage) << "'101'";
    QTest::newRow("item key that would widen the condition")
        << "LoadVehicleData" << "0 OR 1=1" << QStringList{"0", "0", "-"} << int(NKComponentBase::FaultMessage)
        << "'0 OR 1=1'";
}

void tst_FormVehicleDetail::lookUps()
{
    QFETCH(QString, request);
    QFETCH(QString, argument);
    QFETCH(int, warning);
    QFETCH(QString, literal);
    QTEST(_vehicle->processRequestExec(request, argument).toStringList(), "answer");
    const QString notFound = QString::fromUtf8("No se encontraron datos del vehículo !");
    if (warning < 0)
        QVERIFY(!logged().contains(notFound));
    else
        QVERIFY2(_session->logTexts(warning).contains(notFound), qPrintable(logged()));
    // The typed value is one literal of the condition.
    QString select = _session->takeLastSelect();
    select.replace("&apos;", "'");
    QVERIFY2(select.contains(literal), qPrintable(select));
}

// ---- The year ------------------------------------------------------------------------------

void tst_FormVehicleDetail::yearRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mark");
    QTest::newRow("first year") << "1900" << "1";
    QTest::newRow("last year") << "2999" << "1";
    QTest::newRow("a year of the range") << "2024" << "1";
    QTest::newRow("before the range") << "1899" << "0";
    QTest::newRow("after the range") << "3000" << "0";
}

void tst_FormVehicleDetail::yearRange()
{
    QFETCH(QString, typed);
    newItem("403", "Camioneta", "4");
    QVERIFY(NKVehiclesTestSession::typeInCell(_grid, valueIndex(YearRow), typed));
    QTEST(validMark(YearRow), "mark");
}

// ---- Other items ---------------------------------------------------------------------------

void tst_FormVehicleDetail::otherItemsSaveNoData()
{
    newItem("404", "Lubricante", "1");
    // Whatever the grid shows, a product keeps no vehicle data.
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    const QStringList saves = _session->takeSavesOf("invItem");
    QCOMPARE(saves.size(), 1);
    QVERIFY(!saves.first().contains("vhcVehicleDetail"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleDetail WHERE codItem = 404"), QStringList{"0"});
}

void tst_FormVehicleDetail::pictureOfTheGrid()
{
    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(PlateRow), QString("1234-ABC"));
    _item->resize(900, 700);
    QVERIFY(ScreenshotTestSupport::save(_item, "FormVehicleDetail.png"));
}

// Without its master the form finds no vehicle and keeps no data.
// The equipment page lists the whole catalogue by name, ticking what the
// vehicle carries; a new tick is stored with the item.
void tst_FormVehicleDetail::equipmentListedByNameWithTheVehiclesTicks()
{
    NKComponentBase* equipment = _session->form("FormVehicleEquipmentDetail");
    QVERIFY(equipment);
    auto* list = equipment->findChild<QTableView*>("tvwVehicleEquipmentDetail");
    QVERIFY(list);
    // The list may still show the item an earlier case opened: it is
    // written anew, a line at a time, once the item's own records arrive.
    QSignalSpy listed(list->model(), &QAbstractItemModel::rowsInserted);
    QVERIFY(edit("301"));
    QTRY_COMPARE(listed.count(), 4);
    QTRY_COMPARE(equipment->componentObjectModel()->rowCount(), 2);
    QTRY_COMPARE(equipmentShown(list), (QStringList{QString::fromUtf8("Botiquín|0"), "Extintor|1", "Gata|0",
                                           "Llanta de auxilio|1"}));
    QVERIFY(ScreenshotTestSupport::save(equipment, "FormVehicleEquipmentDetail.png"));
    list->model()->setData(list->model()->index(2, 1), "1", NKItemRoles::ValueRole);
    QVERIFY2(_session->accept(_item), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT group_concat(codVehicleEquipment) FROM (SELECT codVehicleEquipment FROM "
                            "vhcVehicleEquipmentDetail WHERE codItem = 301 ORDER BY codVehicleEquipment)"),
             QStringList{"1,2,3"});
}

// The stored item shown again (at once, once its data came, or once it was
// accepted, at once or later) shows its vehicle data and equipment again;
// accepted as it is, nothing of them is stored twice.
void tst_FormVehicleDetail::storedVehicleOpenedAgainIsSavedOnce_data()
{
    QTest::addColumn<bool>("waitForItsData");
    QTest::addColumn<bool>("acceptedBetween");
    QTest::newRow("after its data came") << true << false;
    QTest::newRow("before its data came") << false << false;
    QTest::newRow("after it was accepted") << true << true;
    QTest::newRow("accepted as soon as shown") << false << true;
}

void tst_FormVehicleDetail::storedVehicleOpenedAgainIsSavedOnce()
{
    QFETCH(bool, waitForItsData);
    QFETCH(bool, acceptedBetween);
    NKComponentBase* equipment = _session->form("FormVehicleEquipmentDetail");
    QVERIFY(equipment);
    auto* list = equipment->findChild<QTableView*>("tvwVehicleEquipmentDetail");
    QVERIFY(list);
    const QString storedEquipment = "SELECT COUNT(*), group_concat(codVehicleEquipment) FROM (SELECT "
                                    "codVehicleEquipment FROM vhcVehicleEquipmentDetail WHERE codItem = 301 "
                                    "ORDER BY codVehicleEquipment)";
    const QStringList vehicle = _session->rows(vehicleColumns.arg(301));
    const QStringList equipmentBefore = _session->rows(storedEquipment);
    QCOMPARE(vehicle.size(), 1);
    const int ticked = equipmentBefore.value(0).section('|', 0, 0).toInt();
    QVERIFY(ticked > 0);
    const auto ticksShown = [list] {
        int ticks = 0;
        for (int line = 0; line < list->model()->rowCount(); ++line)
            ticks += list->model()->index(line, 1).data(NKItemRoles::ValueRole).toBool() ? 1 : 0;
        return ticks;
    };

    // Accepted as it is, the item's save inserts nothing of the vehicle, whose
    // rows are stored already, and leaves them as they were.
    const QRegularExpression vehicleInsert(
        QStringLiteral("<RuradaDBInsert[^>]*>\\s*<Table>vhcVehicle(Equipment)?Detail</Table>"));
    const auto acceptedAsItIs = [&] {
        _session->takeSavesOf("invItem");
        QVERIFY2(_session->accept(_item), qPrintable(logged()));
        const QStringList saves = _session->takeSavesOf("invItem");
        QCOMPARE(saves.size(), 1);
        QVERIFY2(!vehicleInsert.match(saves.first()).hasMatch(), qPrintable(saves.first()));
        QCOMPARE(_session->rows(vehicleColumns.arg(301)), vehicle);
        QCOMPARE(_session->rows(storedEquipment), equipmentBefore);
    };

    QVERIFY(edit("301"));
    if (waitForItsData) {
        QTRY_COMPARE(shown(ColourRow), QString("Blanco"));
        QTRY_COMPARE(ticksShown(), ticked);
    }
    if (acceptedBetween) {
        acceptedAsItIs();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(edit("301"));
    QTRY_COMPARE(shown(PlateRow), QString("1234-ABC"));
    QTRY_COMPARE(ticksShown(), ticked);
    QCOMPARE(equipment->componentObjectModel()->rowCount(), ticked);
    QCOMPARE(_vehicle->componentObjectModel()->rowCount(), 1);
    acceptedAsItIs();
}

void tst_FormVehicleDetail::withoutTheItemFormThereIsNoVehicle()
{
    // A program holds one host of the forms at a time: the session of the
    // other cases gives way to this one's and comes back after it.
    endSession();
    lookUpsWithoutTheItemForm();
    startSession();
}

void tst_FormVehicleDetail::lookUpsWithoutTheItemForm()
{
    NKVehiclesTestSession alone(QStringList{"FormItem"});
    QString error;
    QVERIFY2(alone.start(&error), qPrintable(error));
    NKComponentBase* vehicle = alone.form("FormVehicleDetail");
    QVERIFY(vehicle);
    QCOMPARE(vehicle->processRequestExec("LoadVehicleData", "301").toStringList(), (QStringList{"0", "0", "-"}));
    QCOMPARE(vehicle->processRequestExec("LoadVehicleFromPlate", "1234-ABC").toStringList(),
             (QStringList{"0", "0", "-", "-"}));
    QVERIFY(alone.takeLastSelect().isEmpty());
    QVERIFY(vehicle->validateFormRecord(nullptr));
}

QTEST_MAIN(tst_FormVehicleDetail)
#include "tst_formvehicledetail.moc"
