/*
 * Drives a single warehouse form, opened once in initTestCase and reused by each test, so stored
 * rows, user assignments and form state carry over from one test to the next. Qt Test runs the
 * private slots in the order they are declared, which puts the saving of warehouse 7 and the
 * editing of warehouse 4 before the tests that only ask questions. The saving tests fill fields by
 * object name, accept through the session, then compare the database row and the form's answers
 * from processRequestExec.
 */
#include "DKBooleanField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The warehouse register against the stand-in server over real TCP: a new
// warehouse saved and read back, the answers to the documents' questions,
// and which warehouses a user may use and see in a document's search.
class tst_FormWarehouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newWarehouseIsStored();
    void editedWarehouseIsStored();
    void answers_data();
    void answers();
    void blankKeyAsksNoCostCentre();
    void userOwnership_data();
    void userOwnership();
    void warehouseFilter_data();
    void warehouseFilter();

private:
    // Searches the form's descendants by object name and type together; findChild gives null
    // unless both match.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _warehouse->findChild<Widget*>(name);
    }
    QStringList shownKeys() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    // Not deleted here: it comes from the session's open() and is cleared before the session goes.
    NKComponentBase* _warehouse = nullptr;
};

void tst_FormWarehouse::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _warehouse = _session->open("FormWarehouse");
    QVERIFY(_warehouse);
    // Four stored warehouses, which the filter rows show to be 1 to 4. The later tests count on
    // this start: 7 is free to be added and 9 names no warehouse.
    QCOMPARE(_warehouse->componentSetModel()->rowCount(), 4);
}

void tst_FormWarehouse::cleanupTestCase()
{
    _warehouse = nullptr;
    _session.reset();
}

void tst_FormWarehouse::newWarehouseIsStored()
{
    _warehouse->addSetup();
    QCOMPARE(_warehouse->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKPrimaryKey>("xpkWarehouse")->setText("7");
    // The apostrophe and the accents must come back unchanged from the SQL and the text encoding.
    field<DKRegularField>("xrfName")->setText("Tránsito D'Orbigny");
    field<DKForeignTextField>("xtfCity")->setCurrentValue("2");
    field<DKBooleanField>("xbfAcceptNegative")->setChecked(true);
    field<DKBooleanField>("xbfControlOwner")->setChecked(true);
    field<DKTextField>("xtfDescription")->setPlainText("Mercadería en camino");
    QVERIFY2(_session->accept(_warehouse), qPrintable(_session->host().logTexts().join('\n')));
    // The dispatch box was never touched, so its column, the fourth, is expected as 0, while the
    // two checked boxes give 1.
    QCOMPARE(_session->rows("SELECT fldName, codCity, fldAcceptNegative, fldDispatchWarehouse, "
                            "fldControlOwner, txtDescription FROM invWarehouse WHERE pkyWarehouse = 7"),
             QStringList{"Tránsito D'Orbigny|2|1|0|1|Mercadería en camino"});
    // The answers know the new warehouse once the server confirmed it.
    QTRY_COMPARE(_warehouse->processRequestExec("City", "7"), QVariant("2"));
    // Needs no retry of its own: the comparison before it has already waited until the form
    // answers for warehouse 7.
    QCOMPARE(_warehouse->processRequestExec("AcceptNegative", "7"), QVariant(true));
}

void tst_FormWarehouse::editedWarehouseIsStored()
{
    QVERIFY(NKFormTestSession::edit(_warehouse, "4"));
    // The stored values must have reached the fields before anything is changed; otherwise the
    // save below would not prove that untouched columns are kept.
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Despachos Norte"));
    QVERIFY(field<DKBooleanField>("xbfDispatchWarehouse")->isChecked());
    field<DKBooleanField>("xbfAcceptNegative")->setChecked(true);
    field<DKTextField>("xtfDescription")->setPlainText("Solo despachos");
    QVERIFY2(_session->accept(_warehouse), qPrintable(_session->host().logTexts().join('\n')));
    // Only the negative-stock flag and the description were changed; name, city and dispatch flag
    // must keep their values. IFNULL turns a missing account into the text NULL, so that it can be
    // compared.
    QCOMPARE(_session->rows("SELECT fldName, codCity, IFNULL(codAccount, 'NULL'), fldAcceptNegative, "
                            "fldDispatchWarehouse, txtDescription FROM invWarehouse WHERE pkyWarehouse = 4"),
             QStringList{"Despachos Norte|2|NULL|1|1|Solo despachos"});
    // Later answers read the change.
    QTRY_COMPARE(_warehouse->processRequestExec("AcceptNegative", "4"), QVariant(true));
}

void tst_FormWarehouse::answers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("key column") << "FLDKey" << QVariant() << QVariant("pkyWarehouse");
    QTest::newRow("name column") << "FLDName" << QVariant() << QVariant("fldName");
    QTest::newRow("city") << "City" << QVariant("2") << QVariant("2");
    QTest::newRow("city of no warehouse") << "City" << QVariant("9") << QVariant();
    // Keys are matched as given, not trimmed: " 1" finds nothing although warehouse 1 exists.
    QTest::newRow("key with a blank") << "City" << QVariant(" 1") << QVariant();
    QTest::newRow("cost centre") << "CityCostCenter" << QVariant("1") << QVariant("CC-LPZ");
    QTest::newRow("cost centre of the other city") << "CityCostCenter" << QVariant("2")
                                                   << QVariant("CC-SCZ");
    // A blank key gets a valid empty string, whereas the unknown key 9 in the next row gets an
    // invalid value.
    QTest::newRow("cost centre of a blank key") << "CityCostCenter" << QVariant("  ") << QVariant("");
    QTest::newRow("cost centre of no warehouse") << "CityCostCenter" << QVariant("9") << QVariant();
    QTest::newRow("account") << "Account" << QVariant("2")
                             << QVariant(QVariantList{QString("11502"), QString("11502")});
    // An account answer keeps its two places even when the warehouse does not exist; both are then
    // invalid.
    QTest::newRow("account of no warehouse") << "Account" << QVariant("9")
                                             << QVariant(QVariantList{QVariant(), QVariant()});
    QTest::newRow("accepts negative stock") << "AcceptNegative" << QVariant("2") << QVariant(true);
    QTest::newRow("refuses negative stock") << "AcceptNegative" << QVariant("1") << QVariant(false);
    // This request answers false for an unknown warehouse, unlike City, which answers nothing.
    QTest::newRow("negative stock of no warehouse") << "AcceptNegative" << QVariant("9") << QVariant(false);
    QTest::newRow("unknown request") << "Cities" << QVariant("1") << QVariant();
}

void tst_FormWarehouse::answers()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _warehouse->processRequestExec(request, argument);
    // Validity is compared on its own, so that a missing answer and an empty text cannot pass for
    // each other.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given, answer);
}

void tst_FormWarehouse::blankKeyAsksNoCostCentre()
{
    // Drops the requests of earlier tests, so that an empty last select means the blank key sent
    // none.
    _session->takeSentRequests();
    QCOMPARE(_warehouse->processRequestExec("CityCostCenter", " "), QVariant(""));
    QVERIFY(_session->takeLastSelect().isEmpty());
    QCOMPARE(_warehouse->processRequestExec("CityCostCenter", "2"), QVariant("CC-SCZ"));
    // The counterpart: a real key does send its query, so the emptiness above is not just a
    // recorder that sees nothing.
    QVERIFY(_session->takeLastSelect().contains("SELCityCostCenter"));
}

// Warehouses 1 and 2 are free to any user; 3 and 4 are controlled and need their own key in the
// user's list. Being assigned 3 therefore gives no right to 4.
void tst_FormWarehouse::userOwnership_data()
{
    QTest::addColumn<QStringList>("userWarehouses");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("owner");
    QTest::newRow("free warehouse, no assignment") << QStringList() << "1" << true;
    QTest::newRow("free warehouse, other assignment") << QStringList{"3"} << "2" << true;
    QTest::newRow("controlled, not assigned") << QStringList() << "3" << false;
    QTest::newRow("controlled, assigned") << QStringList{"3"} << "3" << true;
    QTest::newRow("controlled, another assigned") << QStringList{"3"} << "4" << false;
    // An assignment alone is not enough: 9 is in the user's list, but no such warehouse is stored.
    QTest::newRow("no such warehouse") << QStringList{"9"} << "9" << false;
    QTest::newRow("key with a blank") << QStringList{"3"} << "3 " << false;
}

void tst_FormWarehouse::userOwnership()
{
    QFETCH(QStringList, userWarehouses);
    QFETCH(QString, key);
    QFETCH(bool, owner);
    _session->host().setUserWarehouses(userWarehouses);
    QCOMPARE(_warehouse->processRequestExec("IsUserOwner", key), QVariant(owner));
}

QStringList tst_FormWarehouse::shownKeys() const
{
    return NKFormTestSession::shownKeys(_warehouse);
}

// Two conditions combine: a warehouse must be free or assigned, and with dispatchOnly it must also
// be a dispatch warehouse, as 2 and 4 are. With 3 assigned, 1, 2 and 3 are usable, and only 2 of
// them dispatches. Warehouse 7, controlled and assigned in no row, stays hidden.
void tst_FormWarehouse::warehouseFilter_data()
{
    QTest::addColumn<QStringList>("userWarehouses");
    QTest::addColumn<bool>("dispatchOnly");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no assignment") << QStringList() << false << QStringList{"1", "2"};
    QTest::newRow("no assignment, dispatches") << QStringList() << true << QStringList{"2"};
    QTest::newRow("both assigned") << QStringList{"3", "4"} << false << QStringList{"1", "2", "3", "4"};
    QTest::newRow("both assigned, dispatches") << QStringList{"3", "4"} << true << QStringList{"2", "4"};
    QTest::newRow("one assigned, dispatches") << QStringList{"3"} << true << QStringList{"2"};
}

void tst_FormWarehouse::warehouseFilter()
{
    QFETCH(QStringList, userWarehouses);
    QFETCH(bool, dispatchOnly);
    QFETCH(QStringList, shown);
    _session->host().setUserWarehouses(userWarehouses);
    // The request acts on the form's search and returns no value. The filter outlasts the call, so
    // each row sets both the assignments and the filter anew before reading the keys.
    QVERIFY(!_warehouse->processRequestExec("SetWarehouseFilter", dispatchOnly).isValid());
    // The warehouse saved by an earlier test is under owner control.
    QStringList expected = shown;
    if (userWarehouses.contains("7"))
        expected << "7";
    QCOMPARE(shownKeys(), expected);
}

// The moc include has to stand in this source file, after the class, because the Q_OBJECT class is
// defined here and not in a header.
QTEST_MAIN(tst_FormWarehouse)
#include "tst_formwarehouse.moc"
