/*
 * Drives the vehicle rental contract form as a user would and checks both what the form shows and
 * what reaches the database. One session is started before the first test and shared by the tests,
 * which fill the form through startContract, accept it, then compare field texts, logged messages,
 * sent requests and stored rows. Stored contracts 1, 2 and 3 serve the edit cases, while new
 * contracts get a number of their own per test, because saved rows stay in the database from one
 * test to the next. For the race cases the same class also plays a second till: it joins the
 * running server and saves a contract while the first till still has its own window open.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKComponentBase.h"
#include "NKOtherTill.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "NKVehiclesTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The stored contract of that number, as the columns the form writes.
const QString storedContract = QStringLiteral(
    "SELECT fldNumber || '|' || fldDate || '|' || codType || '|' || codClient || '|' || codVehicle || '|' || "
    "fldDeliveryDate || '|' || substr(fldDeliveryTime, 1, 5) || '|' || fldReceptionDate || '|' || "
    "substr(fldReceptionTime, 1, 5) || '|' || fldMonths || '|' || fldWeeks || '|' || fldDays || '|' || "
    "fldMileage || '|' || fldDeliveredMileage || '|' || printf('%g', fldSemiTotal) || '|' || "
    "printf('%g', fldTotal) || '|' || codStatus || '|' || txtObservations "
    "FROM vhcVehicleContract WHERE fldNumber = '%1'");

// The texts come back in list order, so one comparison against a QStringList checks content, order
// and number of entries together.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts << combo->itemText(index);
    return texts;
}

// The code of an entry is held under Qt::UserRole, apart from the text shown. It is turned into a
// string so that it compares alike whether stored as number or text; an entry without data gives
// an empty string.
QStringList comboCodes(const QComboBox* combo)
{
    QStringList codes;
    for (int index = 0; index < combo->count(); ++index)
        codes << combo->itemData(index, Qt::UserRole).toString();
    return codes;
}

} // namespace

// The vehicle rental contract against the stand-in server over real TCP:
// the statuses a new and a stored contract are offered, the charges priced
// as the user types (fuel, kilometres, late return, discount, the planned
// return), the total of the amount and the check-lists, a contract saved
// with its vehicle marked in use and opened again, a refused save accepted
// again, a number or a closing another till saved meanwhile refused by
// the server, the named answers, the limits of its fields and a picture of
// each of its pages.
class tst_FormVehicleContract : public QObject
{
    Q_OBJECT

public:
    // The other till of the race cases: "number <n>" saves a new booked
    // contract numbered n, "close <key>" closes the stored contract of that
    // key; false when what it saved did not land.
    // Does the task of another till started by NKOtherTill::run.
    bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task);

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // QtTest runs the slots in the order declared here, and they share one form and one database,
    // so moving a test changes what the later ones find stored.
    void newContractOffersTheFirstThreeStatuses();
    // QtTest calls the slot with the _data suffix first and then runs the test once for each row
    // it added.
    void storedContractNeverGoesBack_data();
    void storedContractNeverGoesBack();
    void fuelLitresFollowTheTank_data();
    void fuelLitresFollowTheTank();
    void extraFuel_data();
    void extraFuel();
    void extraMileage_data();
    void extraMileage();
    void lateReturn_data();
    void lateReturn();
    void discountOrSurcharge_data();
    void discountOrSurcharge();
    void plannedReturn();
    void mileageIsCopiedToTheFiguresDelivered();
    void totalAddsTheCheckLists();
    void clientDocumentsRuleTheAccept();
    void billedAboveTheTotalIsRefused_data();
    void billedAboveTheTotalIsRefused();
    void negativeContractTotalIsRefused();
    void overlappingContractsWarn_data();
    void overlappingContractsWarn();
    void contractSavedAndOpenedAgain();
    void refusedContractIsStoredOnceWhenAcceptedAgain();
    void numberTakenByAnotherTillIsRefused();
    void contractClosedByAnotherTillStaysClosed();
    void checkListsBecomeTheContractsRecords();
    void answers();
    void fieldLimits_data();
    void fieldLimits();
    void picturesOfThePages();

private:
    // Looks the widget up by object name in the contract form, so it can be used only after
    // openForms has set _contract. The names of the child widgets are therefore part of what these
    // tests depend on.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_contract, name);
    }
    // A new contract of that number for the client, renting the vehicle of
    // the plate for three days from 1 March 2025 at 09:00; false when the
    // form did not take it.
    bool startContract(const QString& number);
    bool openForms();
    // The return of the contract shown, typed on its closing page, and its
    // status set to closed.
    void typeClosing();
    void type(const QString& name, const QString& text);
    QString logged() const;

    // Owns the session. It is created by initTestCase, or by actAsTheOtherTill in the other till,
    // where QtTest runs no slots.
    std::unique_ptr<NKVehiclesTestSession> _session;
    // Comes from the session and is not deleted here; it must not be used once the session is
    // reset.
    NKComponentBase* _contract = nullptr;
};

// When a check fails here QtTest runs none of the test functions, so they may rely on both the
// session and _contract being set.
void tst_FormVehicleContract::initTestCase()
{
    _session = std::make_unique<NKVehiclesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(openForms());
}

// Opens the item and company forms before the contract form and stops at the first that does not
// open. The pointer returned at the end converts to bool, so a contract form that did not open
// also gives false.
bool tst_FormVehicleContract::openForms()
{
    for (const char* name : {"FormItem", "FormCompany"}) {
        if (!_session->open(name))
            return false;
    }
    _contract = _session->open("FormVehicleContract");
    return _contract;
}

// Works on an object that QtTest does not drive, so initTestCase has not run and the session is
// made here. It joins the server and database already in use instead of starting new ones, which
// is what lets both tills meet on the same contract.
bool tst_FormVehicleContract::actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    _session = std::make_unique<NKVehiclesTestSession>();
    QString error;
    if (!_session->join(port, database, &error) || !openForms()) {
        // The error text is filled by join alone; when the forms are what failed to open, the
        // message ends without a reason from them.
        qWarning() << "The other till did not start:" << error;
        return false;
    }
    // Takes everything after the first space: "number CT-120" gives "CT-120" and "close 7" gives
    // "7".
    const QString argument = task.section(QLatin1Char(' '), 1);
    if (task.startsWith(QLatin1String("number "))) {
        if (!startContract(argument))
            return false;
        // A new contract offers Prereserva, Reserva, Abierto, so index 1 is Reserva, the booked
        // state with code 2.
        field<QComboBox>("xfcStatus")->setCurrentIndex(1);
        // A true from accept does not prove the contract was stored, since it is also true when
        // the server refuses the save. The row is therefore counted in the database, and exactly
        // one must be there.
        return _session->accept(_contract)
            && _session->rows(QStringLiteral("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = '%1'")
                                  .arg(argument))
                == QStringList{QStringLiteral("1")};
    }
    // A task that does not begin with "number " is taken as a closing, with the argument as the
    // key of the stored contract.
    if (!NKFormTestSession::edit(_contract, argument))
        return false;
    typeClosing();
    // Code 4 is Cerrado. It is read back from the database for the same reason as the count above.
    return _session->accept(_contract)
        && _session->rows("SELECT codStatus FROM vhcVehicleContract WHERE pkyVehicleContract = " + argument)
        == QStringList{QStringLiteral("4")};
}

// Runs before each data row as well as before each plain test, so the messages of one case are not
// found by the next. Stored contracts are not touched: the number test calls clearRecords after
// the other till's save and still finds that contract.
void tst_FormVehicleContract::init()
{
    _session->clearRecords();
}

// The borrowed form pointer is dropped before the session it came from goes away.
void tst_FormVehicleContract::cleanupTestCase()
{
    _contract = nullptr;
    _session.reset();
}

// Joins the messages into one text, used both to search for a phrase and as the explanation
// printed when a check fails.
QString tst_FormVehicleContract::logged() const
{
    return _session->host().logTexts().join('\n');
}

// Replaces the content of a line edit the way a user does. Selecting everything first makes the
// typed text take the place of the old one instead of being added to it. The name must be that of
// a QLineEdit or a class derived from it.
void tst_FormVehicleContract::type(const QString& name, const QString& text)
{
    auto* edit = field<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    NKVehiclesTestSession::typeText(edit, text);
    // The focus does not leave the field here, so the end of editing is signalled by name; code
    // that waits for editingFinished would otherwise not run.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// Leaves the form in adding mode with a contract that can be accepted but is not saved. Many
// expected figures rest on these values: vehicle 301, planned return on 4 March at 09:00, mileage
// 45200 and an amount of 1200. Changing one of them changes the results of the tests below.
bool tst_FormVehicleContract::startContract(const QString& number)
{
    // invokeMethod only tells whether the slot could be called, so the action of the form is
    // checked as well to know that it really went into adding.
    if (!QMetaObject::invokeMethod(_contract, "functionAddRecord")
        || _contract->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    type("xrfNumber", number);
    field<DKDateField>("xdfDate")->setDate(QDate(2025, 3, 1));
    if (!NKVehiclesTestSession::typeKey(_contract, "xftClient", "2"))
        return false;
    // The vehicle is not typed by key: the form finds it from the plate, and 1234-ABC must lead to
    // key 301. Without that match the rest would be typed for a contract without its vehicle.
    type("ledPlate", "1234-ABC");
    if (field<DKForeignTextField>("xftVehicle")->currentValue() != QLatin1String("301"))
        return false;
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    field<DKDateField>("xdfDeliveryDate")->setDate(QDate(2025, 3, 1));
    field<DKTimeField>("xtfDeliveryTime")->setTime(QTime(9, 0));
    type("xrfDays", "3");
    type("xrfMileage", "45200");
    type("xrfSemiTotal", "1200");
    field<DKTextField>("xtfObservations")->setPlainText("Entrega en oficina");
    return true;
}

// Expects an open contract in the form. Its planned return is 4 March at 09:00, so coming back on
// 5 March at the same hour is one day late and costs 1 x 350.
void tst_FormVehicleContract::typeClosing()
{
    field<QTabWidget>("tabContract")->setCurrentIndex(2);
    type("xrfDayPrice", "350");
    type("xrfArrivalMileage", "45900");
    field<DKTimeField>("xtfRealReceptionTime")->setTime(QTime(9, 0));
    field<DKDateField>("xdfRealReceptionDate")->setDate(QDate(2025, 3, 5));
    // An open contract offers Abierto and Cerrado, so index 1 closes it. On a booked one the same
    // index would be Abierto.
    field<QComboBox>("xfcStatus")->setCurrentIndex(1);
}

// ---- Statuses -----------------------------------------------------------------------------

void tst_FormVehicleContract::newContractOffersTheFirstThreeStatuses()
{
    QVERIFY(startContract("CT-100"));
    const auto* statuses = field<DKForeignComboField>("xfcStatus");
    QCOMPARE(comboTexts(statuses), (QStringList{"Prereserva", "Reserva", "Abierto"}));
    QCOMPARE(comboCodes(statuses), (QStringList{"1", "2", "3"}));
    // The fields that fix who, what and when are open while the contract is new; several of them
    // are locked once it is stored, as the next test checks.
    for (const char* name : {"xftVehicle", "xftClient", "xftOrderNote", "xftReplacedContract", "ledPlate", "xdfDate",
                             "xrfNumber", "xdfDeliveryDate", "xrfMonths", "xrfWeeks", "xrfDays"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
}

// The keys are those of contracts already in the database: 2 is booked, 1 is open and 3 is closed.
// The print column is the choice the print list should start with, and termsOpen tells whether the
// delivery date and the rental period may still be changed.
void tst_FormVehicleContract::storedContractNeverGoesBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("print");
    QTest::addColumn<bool>("termsOpen");
    QTest::newRow("booked") << "2" << QStringList{"Reserva", "Abierto", "Cerrado"} << "Reserva" << true;
    QTest::newRow("open") << "1" << QStringList{"Abierto", "Cerrado"} << "Abierto" << true;
    QTest::newRow("closed") << "3" << QStringList{"Cerrado"} << "Todo" << false;
}

void tst_FormVehicleContract::storedContractNeverGoesBack()
{
    QFETCH(QString, key);
    QFETCH(QStringList, offered);
    QFETCH(bool, termsOpen);
    QVERIFY(NKFormTestSession::edit(_contract, key));
    const auto* statuses = field<DKForeignComboField>("xfcStatus");
    QCOMPARE(comboTexts(statuses), offered);
    // The stored status must be both the current one and the first in the list, so nothing before
    // it can be chosen.
    QCOMPARE(statuses->currentText(), offered.first());
    // QTEST compares with the column of that name in the current row, which is why print is not
    // fetched above.
    QTEST(field<QComboBox>("cbxPrint")->currentText(), "print");
    for (const char* name : {"xdfDeliveryDate", "xrfMonths", "xrfWeeks", "xrfDays"})
        QCOMPARE(field<QWidget>(name)->isEnabled(), termsOpen);
    // These fields are locked in each of the three stored states, unlike the rental terms, which
    // are locked only when the contract is closed.
    for (const char* name : {"xftClient", "xftPromoter", "xftOrderNote", "xftReplacedContract", "ledPlate", "xdfDate",
                             "xrfNumber"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
}

// ---- Charges ------------------------------------------------------------------------------

void tst_FormVehicleContract::fuelLitresFollowTheTank_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("litres");
    QTest::newRow("45 litres, three quarters") << "TANQUE-45" << 3 << "33";
    QTest::newRow("50 litres, a quarter") << "TANQUE-50" << 1 << "12";
    QTest::newRow("full tank") << "TANQUE-45" << 4 << "45";
    QTest::newRow("blanks around the plate") << "  TANQUE-50 " << 2 << "25";
    QTest::newRow("no vehicle of the plate") << "SIN-PLACA" << 3 << "0";
}

void tst_FormVehicleContract::fuelLitresFollowTheTank()
{
    QFETCH(QString, plate);
    QFETCH(int, level);
    QVERIFY(startContract("CT-101"));
    type("ledPlate", plate);
    // A QSlider emits valueChanged only when its value really changes. Moving it to another
    // position first makes sure that setting the level triggers the calculation, even if the
    // slider already stood there.
    field<QSlider>("sldFuel")->setValue(level == 0 ? 1 : 0);
    field<QSlider>("sldFuel")->setValue(level);
    QTEST(field<DKRegularField>("xrfFuel")->text(), "litres");
    // The arrival slider has to use the tank of the same plate, so the same litres are expected.
    field<QSlider>("sldArrivalFuel")->setValue(level == 0 ? 1 : 0);
    field<QSlider>("sldArrivalFuel")->setValue(level);
    QTEST(field<DKRegularField>("xrfArrivalFuel")->text(), "litres");
}

// The charge is the missing litres times the price: (40 - 30) x 2.50 = 25. With no litres missing
// the field shows "0.00", whereas missing litres without a price are multiplied out to "0"; the
// texts are compared exactly, so the two are not interchangeable.
void tst_FormVehicleContract::extraFuel_data()
{
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("charge");
    QTest::newRow("ten litres missing") << "40" << "30" << "2.50" << "25";
    QTest::newRow("returned as delivered") << "40" << "40" << "2.50" << "0.00";
    QTest::newRow("returned more") << "40" << "45" << "2.50" << "0.00";
    QTest::newRow("no price") << "40" << "30" << "" << "0";
}

void tst_FormVehicleContract::extraFuel()
{
    QFETCH(QString, delivered);
    QFETCH(QString, returned);
    QFETCH(QString, price);
    QVERIFY(startContract("CT-102"));
    field<DKRegularField>("xrfFuel")->setText(delivered);
    type("xrfFuelPrice", price);
    // The litres returned go in last and through setText, which emits textChanged but not
    // editingFinished, so the charge has to follow from the change of text alone.
    field<DKRegularField>("xrfArrivalFuel")->setText(returned);
    QTEST(field<DKRegularField>("xrfExtraFuelTotal")->text(), "charge");
}

void tst_FormVehicleContract::extraMileage_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("charge");
    QTest::newRow("200 km beyond the agreed") << "10500" << "300";
    QTest::newRow("just the agreed") << "10300" << "0.00";
    QTest::newRow("fewer than agreed") << "10100" << "0.00";
}

void tst_FormVehicleContract::extraMileage()
{
    QFETCH(QString, arrival);
    QVERIFY(startContract("CT-103"));
    type("xrfMileage", "10000");
    type("xrfMileageRented", "300");
    type("xrfMileagePrice", "1.50");
    type("xrfArrivalMileage", arrival);
    QTEST(field<DKRegularField>("xrfExtraMileageTotal")->text(), "charge");
}

// Calendar days and whole hours are priced apart. For 6 March at 12:30 that is 2 x 350 + 3 x 35 =
// 805, the odd half hour being dropped.
void tst_FormVehicleContract::lateReturn_data()
{
    QTest::addColumn<QDate>("returned");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QString>("charge");
    // Planned back on 4 March at 09:00; a day costs 350, an hour 35.
    QTest::newRow("2 days 3 h 30 late") << QDate(2025, 3, 6) << QTime(12, 30) << "805";
    // Only 47 hours have passed, yet two days are charged: the days are counted by date, and an
    // hour earlier than planned takes nothing off.
    QTest::newRow("2 days, earlier hour") << QDate(2025, 3, 6) << QTime(8, 0) << "700";
    // Less than a full hour counts as zero hours, so the product is "0"; a return that is on time
    // or early shows "0.00" instead.
    QTest::newRow("same day, 59 min") << QDate(2025, 3, 4) << QTime(9, 59) << "0";
    QTest::newRow("same day, 2 h") << QDate(2025, 3, 4) << QTime(11, 0) << "70";
    QTest::newRow("same day, on time") << QDate(2025, 3, 4) << QTime(9, 0) << "0.00";
    QTest::newRow("a day early") << QDate(2025, 3, 3) << QTime(15, 0) << "0.00";
}

void tst_FormVehicleContract::lateReturn()
{
    QFETCH(QDate, returned);
    QFETCH(QTime, at);
    QVERIFY(startContract("CT-104"));
    // The planned return is worked out by the form from the delivery: 1 March plus the 3 days
    // typed gives 4 March at the same hour. The charges in the data rows are measured from this
    // moment.
    QCOMPARE(field<DKDateField>("xdfReceptionDate")->date(), QDate(2025, 3, 4));
    QCOMPARE(field<DKTimeField>("xtfReceptionTime")->time(), QTime(9, 0));
    type("xrfDayPrice", "350");
    type("xrfHourPrice", "35");
    field<DKTimeField>("xtfRealReceptionTime")->setTime(at);
    field<DKDateField>("xdfRealReceptionDate")->setDate(returned);
    QTEST(field<DKRegularField>("xrfExtraTime")->text(), "charge");
}

// The sign decides the direction: "-50" takes 50 off the 1200 and a plain "50" adds it. A leading
// plus or a minus without digits is not read as a number and leaves the total as it was.
void tst_FormVehicleContract::discountOrSurcharge_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total");
    QTest::newRow("discount") << "-50" << "1150";
    QTest::newRow("surcharge") << "50" << "1250";
    QTest::newRow("plus sign counts nothing") << "+50" << "1200";
    QTest::newRow("a lone minus counts nothing") << "-" << "1200";
    QTest::newRow("empty") << "" << "1200";
}

void tst_FormVehicleContract::discountOrSurcharge()
{
    QFETCH(QString, typed);
    QVERIFY(startContract("CT-105"));
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1200"));
    // setText does not go through a validator as key strokes do, so texts such as "+50" or a lone
    // minus surely reach the calculation.
    field<DKRegularField>("xrfDiscount")->setText(typed);
    QTEST(field<DKRegularField>("xrfRealTotal")->text(), "total");
}

void tst_FormVehicleContract::plannedReturn()
{
    QVERIFY(startContract("CT-106"));
    field<DKTimeField>("xtfDeliveryTime")->setTime(QTime(14, 15));
    // Changing the hour of delivery moves the planned hour of return with it.
    QCOMPARE(field<DKTimeField>("xtfReceptionTime")->time(), QTime(14, 15));
    type("xrfMonths", "1");
    type("xrfWeeks", "1");
    type("xrfDays", "2");
    // A month counts 30 days: 30 + 7 + 2 after 1 March.
    QCOMPARE(field<DKDateField>("xdfReceptionDate")->date(), QDate(2025, 4, 9));
    // The planned return does not price the late return.
    QCOMPARE(field<DKRegularField>("xrfExtraTime")->text(), QString("0.00"));
}

// Each mileage typed is repeated in the matching field of figures, the one at delivery and the one
// at arrival.
void tst_FormVehicleContract::mileageIsCopiedToTheFiguresDelivered()
{
    QVERIFY(startContract("CT-107"));
    type("xrfMileage", "51000");
    QCOMPARE(field<DKRegularField>("xrfDeliveredMileage")->text(), QString("51000"));
    type("xrfArrivalMileage", "51800");
    QCOMPARE(field<DKRegularField>("xrfReceivedMileage")->text(), QString("51800"));
}

// The two check-lists are forms of their own. SetInsurance and SetExtra take the code of the entry
// and its amount, and the contract must add it at once: 100 + 20.5 = 120.5, then 120.5 + 30 =
// 150.5.
void tst_FormVehicleContract::totalAddsTheCheckLists()
{
    QVERIFY(startContract("CT-108"));
    NKComponentBase* insurances = _session->form("FormContractVehicleInsurance");
    NKComponentBase* extras = _session->form("FormVehicleContractExtra");
    QVERIFY(insurances);
    QVERIFY(extras);
    type("xrfSemiTotal", "100");
    QVERIFY(insurances->processRequestExec("SetInsurance", QStringList{"1", "20.5"}).isNull());
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("120.5"));
    QCOMPARE(field<DKRegularField>("xrfRealTotal")->text(), QString("120.5"));
    QVERIFY(extras->processRequestExec("SetExtra", QStringList{"2", "30"}).isNull());
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("150.5"));
}

// ---- Checks -------------------------------------------------------------------------------

void tst_FormVehicleContract::clientDocumentsRuleTheAccept()
{
    QVERIFY(startContract("CT-115"));
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
    // Client 4's documents allow no contract.
    QVERIFY(NKVehiclesTestSession::typeKey(_contract, "xftClient", "4"));
    QVERIFY(!NKVehiclesTestSession::acceptEnabled(_contract));
    // Nor does a user without the right to add, whatever the documents.
    QStringList noAdding = NKTestMainWindow::fullAccess();
    // The fourth entry of the access list is the right to add.
    noAdding[3] = "0";
    _session->host().setAccessList("FormVehicleContract", noAdding);
    // Client 2 was accepted at the start of this test, so the only thing that can keep the accept
    // disabled now is the missing right.
    QVERIFY(NKVehiclesTestSession::typeKey(_contract, "xftClient", "2"));
    QVERIFY(!NKVehiclesTestSession::acceptEnabled(_contract));
    // The list belongs to the session shared by all tests, so full access is put back for those
    // that follow. The client is typed once more because that is when the form decides again
    // whether it can be accepted.
    _session->host().setAccessList("FormVehicleContract", NKTestMainWindow::fullAccess());
    QVERIFY(NKVehiclesTestSession::typeKey(_contract, "xftClient", "2"));
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
    QCOMPARE(field<DKForeignTextField>("xftClient")->labelText(), QString("Cliente Final"));
}

// The billed column is what the database holds when the contract is saved, and shown is what the
// window believes was billed. Keeping them apart covers a sales note billed while the window was
// open.
void tst_FormVehicleContract::billedAboveTheTotalIsRefused_data()
{
    QTest::addColumn<QString>("billed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("billedMark");
    // Contract 1 totals 900. What the sales notes billed is stored; the
    // form shows what it read of it, earlier or not.
    QTest::newRow("billed in full") << "900" << "900" << true << "1";
    QTest::newRow("billed in part") << "450" << "450" << true << "0";
    QTest::newRow("nothing billed") << "0" << "" << true << "0";
    QTest::newRow("billed in full meanwhile") << "900" << "450" << true << "1";
    QTest::newRow("read a cent above the total") << "0" << "900.01" << false << "0";
}

// The edit leaves the total billed as stored, the billed mark following
// it, whatever the window read; one that read more than the total is
// refused before it is sent.
void tst_FormVehicleContract::billedAboveTheTotalIsRefused()
{
    QFETCH(QString, billed);
    QFETCH(QString, shown);
    QFETCH(bool, saved);
    // The rows of the table work on the same stored contract, so the total and the mark left by
    // the previous row are cleared before the form reads it.
    _session->rows("UPDATE vhcVehicleContract SET fldTotalBilled = 0, fldBilled = 0 WHERE pkyVehicleContract = 1");
    QVERIFY(NKFormTestSession::edit(_contract, "1"));
    QCOMPARE(field<DKRegularField>("xrfRealTotal")->text().toDouble(), 900.0);
    field<DKRegularField>("xrfTotalPayed")->setText(shown);
    // Written after the form has read the contract, so the window does not know of it.
    _session->rows("UPDATE vhcVehicleContract SET fldTotalBilled = " + billed + " WHERE pkyVehicleContract = 1");
    // accept gives false when the form itself refuses the contract and nothing is sent.
    QVERIFY2(_session->accept(_contract) == saved, qPrintable(logged()));
    const QString refusal =
        QString::fromUtf8("No se puede cambiar el monto del contrato ya que se facturó con un monto superior.");
    // One comparison covers both sides: the warning must appear when the save is refused and must
    // be absent when it goes through.
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).contains(refusal), !saved);
    QCOMPARE(_session->rows("SELECT printf('%g', fldTotalBilled) FROM vhcVehicleContract WHERE pkyVehicleContract = 1")
                 .value(0),
             billed);
    // The mark is 1 only when the stored billed total reaches the contract's total: 900 of 900
    // gives 1, 450 of 900 gives 0.
    QTEST(_session->rows("SELECT fldBilled FROM vhcVehicleContract WHERE pkyVehicleContract = 1").value(0),
          "billedMark");
}

// A discount that takes the contract's total below zero is refused as
// such, naming the total's field, not as a total billed above it.
void tst_FormVehicleContract::negativeContractTotalIsRefused()
{
    _session->rows("UPDATE vhcVehicleContract SET fldBilled = 0 WHERE pkyVehicleContract = 1");
    QVERIFY(NKFormTestSession::edit(_contract, "1"));
    QCOMPARE(field<DKRegularField>("xrfRealTotal")->text().toDouble(), 900.0);
    auto* discount = field<DKRegularField>("xrfDiscount");
    // Kept so that the last step can put it back; the form is shared with the tests that follow.
    const QString shown = discount->text();
    discount->clear();
    // Typed key by key, as a user would, on a contract of 900: 900 - 2000 = -1100.
    QTest::keyClicks(discount, "-2000");
    QCOMPARE(field<DKRegularField>("xrfRealTotal")->text().toDouble(), -1100.0);
    QVERIFY(!_session->accept(_contract));
    const QString refusal = QString::fromUtf8("No se grabó '%1': el campo 'TOTAL CONTRATO ($)' admite números desde 0, "
                                              "y tiene '%2'. Corríjalo y vuelva a aceptar.")
                                .arg(_contract->title(), field<DKRegularField>("xrfRealTotal")->text());
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal), qPrintable(logged()));
    // A negative total is also lower than the amount billed, so the absence of the other warning
    // is checked to make sure that the right reason is given.
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).filter("monto superior").isEmpty());
    QCOMPARE(_session->rows("SELECT printf('%g', fldRealTotal) FROM vhcVehicleContract WHERE pkyVehicleContract = 1"),
             QStringList{"900"});
    discount->setText(shown);
}

// Both the delivery and the return day of a stored contract count as taken, so a delivery on 4
// February still crosses the one that ends that day and 5 February does not. Closed contracts are
// left out of the comparison.
void tst_FormVehicleContract::overlappingContractsWarn_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QDate>("delivery");
    QTest::addColumn<QString>("crossed");
    // Contract 1 (open) has vehicle 302 from 1 to 4 February, contract 2
    // (booked) vehicle 303 from 20 to 22 February, contract 3 (closed)
    // vehicle 302 from 5 to 8 January.
    QTest::newRow("on the open contract's return day") << "302" << QDate(2025, 2, 4) << "CT-1";
    QTest::newRow("on its delivery day") << "302" << QDate(2025, 2, 1) << "CT-1";
    QTest::newRow("a day after its return") << "302" << QDate(2025, 2, 5) << "";
    QTest::newRow("within a booking") << "303" << QDate(2025, 2, 21) << "CT-2";
    QTest::newRow("within a closed contract") << "302" << QDate(2025, 1, 6) << "";
}

void tst_FormVehicleContract::overlappingContractsWarn()
{
    QFETCH(QString, vehicle);
    QFETCH(QDate, delivery);
    QFETCH(QString, crossed);
    QVERIFY(startContract("CT-116"));
    QVERIFY(NKVehiclesTestSession::typeKey(_contract, "xftVehicle", vehicle));
    // Cleared after the vehicle is chosen and before the date is set, so the warnings read below
    // are those raised by the new delivery date.
    _session->clearRecords();
    field<DKDateField>("xdfDeliveryDate")->setDate(delivery);
    const QString warning = QString::fromUtf8("El contrato : '%1' que tiene reserva confirmada o se encuentra abierto, "
                                              "se cruza con la fecha de entrega del vehículo !")
                                .arg(crossed);
    const QStringList warnings = _session->logTexts(NKComponentBase::WarningMessage);
    // Without a crossing there is no number to expect, so the fixed part of the sentence is
    // searched for instead of the whole message.
    if (crossed.isEmpty())
        QVERIFY2(warnings.filter("se cruza con la fecha").isEmpty(), qPrintable(warnings.join('\n')));
    else
        QVERIFY2(warnings.contains(warning), qPrintable(warnings.join('\n')));
    // The warning does not stop the save.
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
}

// ---- Save ---------------------------------------------------------------------------------

void tst_FormVehicleContract::contractSavedAndOpenedAgain()
{
    QVERIFY(startContract("CT-110"));
    // Index 2 of a new contract is Abierto, stored as code 3.
    field<QComboBox>("xfcStatus")->setCurrentIndex(2);
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    const QStringList saves = _session->takeSavesOf("vhcVehicleContract");
    QCOMPARE(saves.size(), 1);
    // The contract and the vehicle's in-use mark travel in one request.
    QVERIFY(saves.first().contains("<Table>invItem</Table>"));
    // Reading the row in the order of the query: planned return 2025-03-04 at 09:00, 0 months, 0
    // weeks and 3 days, 45200 both as mileage and as delivered mileage, 1200 as amount and as
    // total, and status 3.
    QCOMPARE(_session->rows(storedContract.arg("CT-110")),
             QStringList{"CT-110|2025-03-01|1|2|301|2025-03-01|09:00|2025-03-04|09:00|0|0|3|45200|45200|1200|1200|3|"
                         "Entrega en oficina"});
    QCOMPARE(_session->rows("SELECT fldInUse FROM invItem WHERE pkyItem = 301"), QStringList{"1"});

    const QString key = _session->rows("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-110'")
                            .value(0);
    QVERIFY(NKFormTestSession::edit(_contract, key));
    QCOMPARE(field<DKRegularField>("xrfNumber")->text(), QString("CT-110"));
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), QString("2"));
    QCOMPARE(field<DKForeignTextField>("xftVehicle")->currentValue(), QString("301"));
    QCOMPARE(field<DKDateField>("xdfReceptionDate")->date(), QDate(2025, 3, 4));
    // Compared as a number, because the text of a stored amount may carry decimals that a typed
    // one does not.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text().toDouble(), 1200.0);
    QCOMPARE(field<DKForeignComboField>("xfcStatus")->currentValue(), QString("3"));
    QCOMPARE(comboTexts(field<DKForeignComboField>("xfcStatus")), (QStringList{"Abierto", "Cerrado"}));

    // Closing it: the return is priced and stored with the contract.
    typeClosing();
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    // One day late at 350 on top of 1200 gives a real total of 1550; the arrival mileage is stored
    // in both of its columns.
    QCOMPARE(_session->rows("SELECT codStatus || '|' || fldArrivalMileage || '|' || fldReceivedMileage || '|' || "
                            "printf('%g', fldExtraTimeTotal) || '|' || printf('%g', fldRealTotal) "
                            "FROM vhcVehicleContract WHERE pkyVehicleContract = " + key),
             QStringList{"4|45900|45900|350|1550"});
    // Closing must change the stored contract, not add a second one under the same number.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = 'CT-110'"), QStringList{"1"});
}

void tst_FormVehicleContract::refusedContractIsStoredOnceWhenAcceptedAgain()
{
    QVERIFY(startContract("CT-111"));
    QVERIFY(_session->form("FormContractVehicleInsurance")->processRequestExec("SetInsurance", QStringList{"2", "150"})
                .isNull());
    QVERIFY(_session->form("FormVehicleContractExtra")->processRequestExec("SetExtra", QStringList{"1", "50"}).isNull());
    // 1200 for the rental, 150 for the insurance and 50 for the extra.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1400"));
    QVERIFY(_session->refuseOnce("vhcVehicleContract", NKTestServerSession::Insert,
                                 QStringLiteral("Contrato rechazado por el servidor")));
    // Empties the list of requests sent so far, so the saves taken later belong to the accepts of
    // this test.
    _session->takeSentRequests();
    // True although the server refuses: accept reports that the contract was sent, and the refusal
    // is seen in the log and in the missing row.
    QVERIFY(_session->accept(_contract));
    QVERIFY2(logged().contains("Contrato rechazado por el servidor"), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = 'CT-111'"), QStringList{"0"});
    // The user finds the contract as typed and accepts it again.
    QCOMPARE(_contract->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
    QCOMPARE(field<DKRegularField>("xrfNumber")->text(), QString("CT-111"));
    // Taking the refused request also removes it from the list, so the single save counted after
    // the second accept is the new one.
    const QString refused = _session->takeSavesOf("vhcVehicleContract").value(0);
    QVERIFY(!refused.isEmpty());

    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    const QStringList saves = _session->takeSavesOf("vhcVehicleContract");
    QCOMPARE(saves.size(), 1);
    // The records prepared for the refused save must not be sent along a second time, so each
    // table may appear only once in the request.
    for (const char* table : {"vhcVehicleContract", "invItem", "vhcContractVehicleInsurance", "vhcVehicleContractExtra"})
        QVERIFY2(saves.first().count(QString("<Table>%1</Table>").arg(table)) == 1, table);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = 'CT-111'"), QStringList{"1"});
    const QString key =
        _session->rows("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-111'").value(0);
    QCOMPARE(_session->rows("SELECT codVehicleInsurance || '|' || printf('%g', fldTotal) FROM "
                            "vhcContractVehicleInsurance WHERE codContract = " + key),
             QStringList{"2|150"});
    QCOMPARE(_session->rows("SELECT codVehicleExtra || '|' || printf('%g', fldTotal) FROM vhcVehicleContractExtra "
                            "WHERE codContract = " + key),
             QStringList{"1|50"});
}

// Another till saved a contract of the number this one typed: the server
// refuses this one's save, which keeps what the user typed; with another
// number it lands once.
void tst_FormVehicleContract::numberTakenByAnotherTillIsRefused()
{
    QVERIFY(startContract("CT-120"));
    // The number is taken after this till has typed it and before it accepts, so it is the server
    // that has to find the clash.
    QVERIFY(NKOtherTill::run(*_session, "number CT-120"));
    _session->clearRecords();
    QVERIFY(_session->accept(_contract));
    QVERIFY2(logged().contains(QString::fromUtf8("ya existe un contrato con ese número: escriba otro número")),
             qPrintable(logged()));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM vhcVehicleContract WHERE fldNumber = '%1'");
    QCOMPARE(_session->rows(count.arg("CT-120")), QStringList{"1"});
    QCOMPARE(_contract->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
    QCOMPARE(field<DKRegularField>("xrfNumber")->text(), QString("CT-120"));
    QCOMPARE(field<DKTextField>("xtfObservations")->toPlainText(), QString("Entrega en oficina"));

    // Only the number is corrected; the rest goes out as it was first typed, which shows that the
    // refusal left the form ready to use.
    type("xrfNumber", "CT-121");
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    QCOMPARE(_session->rows(count.arg("CT-121")), QStringList{"1"});
    QCOMPARE(_session->rows(count.arg("CT-120")), QStringList{"1"});
}

// A window opened while the contract was open saves after another till
// closed it: the server refuses the edit of a record changed since it was
// read (its guard would refuse taking it back to open), the closing data
// stay, and this till keeps what its user typed.
void tst_FormVehicleContract::contractClosedByAnotherTillStaysClosed()
{
    QVERIFY(startContract("CT-122"));
    field<QComboBox>("xfcStatus")->setCurrentIndex(2);
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    const QString key =
        _session->rows("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-122'").value(0);
    QVERIFY(NKFormTestSession::edit(_contract, key));
    QCOMPARE(field<DKForeignComboField>("xfcStatus")->currentValue(), QString("3"));
    // The order matters: this window has read the contract as open, and only then does the other
    // till close it.
    QVERIFY(NKOtherTill::run(*_session, "close " + key));

    field<DKTextField>("xtfObservations")->setPlainText("Cliente pide factura");
    _session->clearRecords();
    QVERIFY(_session->accept(_contract));
    // The window read the contract before the other till closed it.
    QVERIFY2(logged().contains(QString::fromUtf8("fue modificado por otro usuario (cambió 'Estado')")),
             qPrintable(logged()));
    const QString stored = "SELECT codStatus || '|' || fldArrivalMileage || '|' || txtObservations FROM "
                           "vhcVehicleContract WHERE pkyVehicleContract = " + key;
    // The status and mileage are those of the other till and the remark is the first one, so
    // nothing of the refused edit was stored.
    QCOMPARE(_session->rows(stored), QStringList{"4|45900|Entrega en oficina"});
    QVERIFY(NKVehiclesTestSession::acceptEnabled(_contract));
    QCOMPARE(field<DKTextField>("xtfObservations")->toPlainText(), QString("Cliente pide factura"));
}

// The check-lists list every extra and insurance of the catalogues; the
// amounts above zero become the contract's records, added in the list's
// reverse order; editing the contract deletes the records set to zero,
// changes the others and adds the new ones.
void tst_FormVehicleContract::checkListsBecomeTheContractsRecords()
{
    NKComponentBase* insurances = _session->form("FormContractVehicleInsurance");
    NKComponentBase* extras = _session->form("FormVehicleContractExtra");
    QVERIFY(startContract("CT-117"));
    auto* insuranceList = insurances->findChild<QTableView*>("tvwContractVehicleInsurance");
    QVERIFY(insuranceList);
    QCOMPARE(insuranceList->model()->rowCount(), 2);
    QCOMPARE(insuranceList->model()->index(0, 0).data().toString(), QString::fromUtf8("Seguro básico"));
    QVERIFY(insurances->processRequestExec("SetInsurance", QStringList{"1", "100"}).isNull());
    QVERIFY(insurances->processRequestExec("SetInsurance", QStringList{"2", "20"}).isNull());
    QCOMPARE(insurances->processRequestExec("Total", QVariant()).toString(), QString("120"));
    // An amount of zero means the extra was not taken, so no record may be written for it.
    QVERIFY(extras->processRequestExec("SetExtra", QStringList{"1", "0"}).isNull());
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    const QString key =
        _session->rows("SELECT pkyVehicleContract FROM vhcVehicleContract WHERE fldNumber = 'CT-117'").value(0);
    QVERIFY(!key.isEmpty());
    const QString insuranceRows = QStringLiteral(
        "SELECT codVehicleInsurance || ':' || printf('%g', fldTotal) FROM vhcContractVehicleInsurance "
        "WHERE codContract = %1 AND sysEnabled = 1 ORDER BY pkyContractVehicleInsurance").arg(key);
    // Ordering by primary key shows the order in which the records were added, the last entry of
    // the list first.
    QCOMPARE(_session->rows(insuranceRows), (QStringList{"2:20", "1:100"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM vhcVehicleContractExtra WHERE codContract = " + key),
             QStringList{"0"});

    QVERIFY(NKFormTestSession::edit(_contract, key));
    // The stored amounts may arrive after edit has returned. QTRY_COMPARE keeps the event loop
    // running until they are there, and the changes below need them loaded.
    QTRY_COMPARE(insurances->processRequestExec("Total", QVariant()).toString(), QString("120"));
    QVERIFY(insurances->processRequestExec("SetInsurance", QStringList{"1", "0"}).isNull());
    QVERIFY(insurances->processRequestExec("SetInsurance", QStringList{"2", "30"}).isNull());
    QVERIFY(extras->processRequestExec("SetExtra", QStringList{"2", "15"}).isNull());
    // Insurance 1 drops to 0 and insurance 2 rises to 30, while extra 2 adds 15: 1200 + 30 + 15 =
    // 1245.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1245"));
    // The check-lists as the user sees them: every catalogue entry by name.
    QCOMPARE(insurances->processRequestExec("Total", QVariant()).toString(), QString("30"));
    QCOMPARE(insuranceList->model()->index(1, 0).data().toString(), QString("Seguro contra todo riesgo"));
    auto* extraList = extras->findChild<QTableView*>("tvwVehicleContractExtra");
    QVERIFY(extraList);
    QCOMPARE(extraList->model()->rowCount(), 2);
    QStringList extraNames{extraList->model()->index(0, 0).data().toString(),
                           extraList->model()->index(1, 0).data().toString()};
    // Sorted because the order of the extras is not what is being checked here.
    extraNames.sort();
    QCOMPARE(extraNames, (QStringList{"Navegador GPS", QString::fromUtf8("Silla para bebé")}));
    QVERIFY(ScreenshotTestSupport::save(insurances, "FormContractVehicleInsurance.png"));
    QVERIFY(ScreenshotTestSupport::save(extras, "FormVehicleContractExtra.png"));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_contract), qPrintable(logged()));
    const QString save = _session->takeSavesOf("vhcVehicleContract").value(0);
    // One section for each kind of change: insurance 1 is deleted, insurance 2 updated and extra 2
    // inserted. A second section of the same kind would mean that the change was sent twice.
    for (const char* section : {"<RuradaDBDelete ObjectType=\"Component\" ObjectName=\"FormContractVehicleInsurance\">",
                                "<RuradaDBUpdate ObjectType=\"Component\" ObjectName=\"FormContractVehicleInsurance\">",
                                "<RuradaDBInsert ObjectType=\"Component\" ObjectName=\"FormVehicleContractExtra\">"})
        QVERIFY2(save.count(section) == 1, section);
    // The query takes only enabled rows, so insurance 1 must be gone from the valid ones and
    // insurance 2 must have its new amount.
    QCOMPARE(_session->rows(insuranceRows), QStringList{"2:30"});
    QCOMPARE(_session->rows("SELECT codVehicleExtra || ':' || printf('%g', fldTotal) FROM vhcVehicleContractExtra "
                            "WHERE codContract = " + key),
             QStringList{"2:15"});
}

// ---- Answers and fields -------------------------------------------------------------------

void tst_FormVehicleContract::answers()
{
    QVERIFY(startContract("CT-112"));
    QCOMPARE(_contract->processRequestExec("FLDKey", QVariant()).toString(), QString("pkyVehicleContract"));
    QCOMPARE(_contract->processRequestExec("FLDBilled", QVariant()).toString(), QString("fldBilled"));
    QCOMPARE(_contract->processRequestExec("FLDTotalBilled", QVariant()).toString(), QString("fldTotalBilled"));
    auto* print = field<QComboBox>("cbxPrint");
    // The answer is the position in the list plus one: index 5 gives 6 and index 0 gives 1.
    print->setCurrentIndex(5);
    QCOMPARE(_contract->processRequestExec("CurrentPrintStatus", QVariant()).toInt(), 6);
    print->setCurrentIndex(0);
    QCOMPARE(_contract->processRequestExec("CurrentPrintStatus", QVariant()).toInt(), 1);
    // A request the form does not know gives an invalid QVariant, which tells it apart from an
    // empty answer.
    QVERIFY(!_contract->processRequestExec("Unknown", QVariant()).isValid());

    // The contracts not billed are those a sales note may bill.
    _session->takeSentRequests();
    _contract->processRequestExec("BrowseNotBilled", QVariant());
    const QString browse = _session->takeSentRequests().filter("RuradaDBBrowse").join('\n');
    QVERIFY2(browse.contains("T0.fldBilled = false AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1"), qPrintable(browse));
    // The list is filled when the server's reply arrives, so this waits for contract 3 to leave it
    // before looking for the others. Contract 1 can be listed only while its billed mark is 0, a
    // mark the billing tests also write.
    QTRY_VERIFY(!NKFormTestSession::shownKeys(_contract).contains("3"));
    QVERIFY(NKFormTestSession::shownKeys(_contract).contains("1"));
    QVERIFY(NKFormTestSession::shownKeys(_contract).contains("2"));
    // The open ones, not replaced, are those a new contract may replace.
    _contract->processRequestExec("BrowseOpenContract", QVariant());
    // Contract 1 must be the only open one by now. A test placed earlier that opens a contract has
    // to close it again, as those of CT-110 and CT-122 do.
    QTRY_COMPARE(NKFormTestSession::shownKeys(_contract), QStringList{"1"});
}

// The pairs stand on both sides of a limit where possible: 365 days pass and 366 do not. A mileage
// of 9999999 passes while 10000000 is too much.
void tst_FormVehicleContract::fieldLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("365 days") << "xrfDays" << "365" << true;
    QTest::newRow("366 days") << "xrfDays" << "366" << false;
    QTest::newRow("99 weeks") << "xrfWeeks" << "99" << true;
    QTest::newRow("100 months") << "xrfMonths" << "100" << false;
    QTest::newRow("most mileage") << "xrfMileage" << "9999999" << true;
    QTest::newRow("mileage above the most") << "xrfArrivalMileage" << "10000000" << false;
    QTest::newRow("litres above the most") << "xrfDeliveredFuel" << "100000" << false;
}

void tst_FormVehicleContract::fieldLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QVERIFY(startContract("CT-113"));
    auto* limited = field<DKRegularField>(name);
    limited->clear();
    // Real key strokes are used so that whatever the field checks while typing takes part in the
    // result.
    QTest::keyClicks(limited, typed);
    QCOMPARE(limited->status(), valid);
    if (!valid) {
        // A figure out of range is refused by the form itself, so accept gives false and the
        // message is logged.
        QVERIFY(!_session->accept(_contract));
        QVERIFY2(logged().contains("no es válido"), qPrintable(logged()));
    }
    // No figure is negative.
    limited->clear();
    QTest::keyClicks(limited, "-5");
    // Either outcome will do: the field rejects the value, or it never lets the minus sign in and
    // keeps only the digits.
    QVERIFY(!limited->status() || !limited->text().startsWith('-'));
}

void tst_FormVehicleContract::picturesOfThePages()
{
    QVERIFY(startContract("CT-114"));
    // A fixed size keeps the pictures alike from one run to the next.
    _contract->resize(900, 700);
    auto* pages = field<QTabWidget>("tabContract");
    // One name for each page, in the order of the tabs. A page added to the form needs a name
    // here, since names.at needs a valid index.
    const QStringList names{"FormVehicleContract.png", "FormVehicleContractDelivery.png",
                            "FormVehicleContractClosing.png"};
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // No widget of the form may differ in font size; those that do are named in the failure.
        QVERIFY2(ScreenshotTestSupport::widgetsOfOtherFontSize(_contract).isEmpty(),
             qPrintable(ScreenshotTestSupport::widgetsOfOtherFontSize(_contract).join(", ")));
        QVERIFY(ScreenshotTestSupport::save(_contract, names.at(page)));
    }
    // What the pages show of the contract typed: its client and vehicle
    // found, its kind and state, its delivery and its amount.
    QStringList named;
    for (const char* name : {"xftClient", "xftVehicle"}) {
        const auto* key = field<DKForeignTextField>(name);
        QCOMPARE(key->status(), int(DKForeignTextField::Valid));
        named << key->currentValue() + " " + key->labelText();
    }
    QCOMPARE(named, (QStringList{"2 Cliente Final", "301 Camioneta Hilux"}));
    QStringList shown;
    for (const char* name : {"xfcType", "xfcStatus"})
        shown << field<DKForeignComboField>(name)->currentText();
    for (const char* name : {"xrfNumber", "ledPlate", "xrfDays", "xrfMileage", "xrfSemiTotal"})
        shown << field<QLineEdit>(name)->text();
    // Prereserva appears although no status was chosen: it is the one a new contract starts with.
    QCOMPARE(shown, (QStringList{QString::fromUtf8("Alquiler por días"), "Prereserva", "CT-114", "1234-ABC", "3",
                                 "45200", "1200"}));
    QCOMPARE(field<DKDateField>("xdfDeliveryDate")->date(), QDate(2025, 3, 1));
    QCOMPARE(field<DKTimeField>("xtfDeliveryTime")->time(), QTime(9, 0));
}

namespace {

// Plain function handed to the macro below, which cannot take a member function. The test object
// lives only for this task, and its session ends with it when the function returns.
bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    tst_FormVehicleContract test;
    return test.actAsTheOtherTill(port, database, task);
}

} // namespace

// Ties the test class to the function that plays the other till. The moc file is included after it
// because the class with Q_OBJECT is declared in a .cpp file; without it the meta-object code
// would be missing at link time.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormVehicleContract, actAsTheOtherTill)
#include "tst_formvehiclecontract.moc"
