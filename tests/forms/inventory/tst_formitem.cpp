/*
 * Keys items into the item form, saves them and compares the server's table with what was keyed;
 * it also puts named requests to the form, as other forms do, and compares the answers. One
 * session and one open form serve the tests, so fields, filters and stored rows pass from one test
 * to the next. field finds a widget by name, edit loads a stored item into the fields, and reload
 * makes the window read the items again after a test has changed the table directly.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QFrame>
#include <QSignalSpy>
#include <QValidator>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The item master against the stand-in server over real TCP: the proposals
// of a new item, a new item saved and read back, the tax check, the vehicle
// frame, the category chain, the answers to other forms and the filters of
// its list, and a picture of the form.
class tst_FormItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Has to stay the first test: it looks at the form as opening left it, and an addSetup() run
    // earlier would already have turned the warranty to 0.
    void newItemProposals();
    void newItemIsStored();
    void checkTax_data();
    void checkTax();
    void editedItemIsStored();
    void vehicleFrameFollowsTheType();
    void categoryChain();
    void numbersTheFieldsAccept_data();
    void numbersTheFieldsAccept();
    void answers_data();
    void answers();
    void listFilters();
    void storedUnitsStay();
    void inUseUpdate_data();
    void inUseUpdate();
    void inUseMarkWrittenOnlyWhenChanged_data();
    void inUseMarkWrittenOnlyWhenChanged();
    void brandModelKeptWhenItsListRefills();
    void picture();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_item, name);
    }
    QStringList shownKeys() const;
    void edit(const QString& key);
    // The window reads the items again, as the server holds them now.
    bool reload();

    // Owns the running session; the form in _item is lent by it and must not be used after the
    // reset in cleanupTestCase.
    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _item = nullptr;
};

void tst_FormItem::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _item = _session->open("FormItem");
    QVERIFY(_item);
    // The items the tests rely on, 101, 102, 201 and 301, have arrived before the first test runs.
    QCOMPARE(_item->componentSetModel()->rowCount(), 4);
}

// Runs before each data row too. inUseUpdate depends on it: it expects exactly one fault message
// for each refused argument, not the sum of the rows so far.
void tst_FormItem::init()
{
    _session->clearRecords();
}

void tst_FormItem::cleanupTestCase()
{
    _item = nullptr;
    _session.reset();
}

// Loads a stored item into the fields and checks by its key that the form really shows it. A
// failed check returns from this helper only; the test is marked as failed but its next lines
// still run.
void tst_FormItem::edit(const QString& key)
{
    QVERIFY2(NKFormTestSession::edit(_item, key), qPrintable("No item " + key));
    QCOMPARE(field<DKPrimaryKey>("xpkItem")->text(), key);
}

// Needed after the table was changed by a direct query, because the window keeps the values it
// read before. False when no data arrives within twenty seconds.
bool tst_FormItem::reload()
{
    // The spy is set up before the request, so that an early signal is not missed.
    QSignalSpy arrived(_item, &NKComponentBase::dataArrived);
    _item->browseRecordsXML(_item->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(20000);
}

void tst_FormItem::newItemProposals()
{
    // The first new item after the form was built, which opening the form
    // prepared, gets the warranty proposal.
    QCOMPARE(_item->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(field<DKRegularField>("xrfWarranty")->text(), QString("33"));
    // 101 and 201 are keys of measure units here, although items 101 and 201 exist as well.
    QCOMPARE(field<DKForeignComboField>("xfcWeightMeasureUnit")->currentValue(), QString("101"));
    QCOMPARE(field<DKForeignComboField>("xfcVolumeMeasureUnit")->currentValue(), QString("201"));
    // isHidden() tells whether the widget itself was hidden, so the check holds even while the
    // form is not on screen.
    QVERIFY(field<QWidget>("xfcVolumeMeasureUnit")->isHidden());
    // The levels below the family are closed until the level above them has a value; categoryChain
    // opens them one by one.
    for (const char* name : {"xtfSubFamily", "xtfGroup", "xtfSubGroup"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    QVERIFY(field<QWidget>("xtfFamily")->isEnabled());

    // Prepares another new item; the proposal of 33 was for the first one alone.
    _item->addSetup();
    QCOMPARE(field<DKRegularField>("xrfWarranty")->text(), QString("0"));
}

void tst_FormItem::newItemIsStored()
{
    // Asked before it exists, the item is unknown; the answers below follow
    // the items the server sends afterwards.
    QCOMPARE(_item->processRequestExec("IsProduct", "401"), QVariant(false));
    _item->addSetup();
    field<DKPrimaryKey>("xpkItem")->setText("401");
    // The apostrophe has to come back from the table as typed, so the row also checks the quoting
    // of texts on their way to the server.
    field<DKRegularField>("xrfName")->setText("Detergente O'Clean");
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    field<DKRegularField>("xrfBarcode")->setText("7770009");
    field<DKRegularField>("xrfFactoryKey")->setText("OC-1");
    field<DKRegularField>("xrfTax")->setText("13");
    field<DKRegularField>("xrfPackagedItemWeight")->setText("1.25");
    field<DKForeignComboField>("xfcMaximumStorageUnit")->setCurrentValue("1");
    field<DKForeignComboField>("xfcMinimumStorageUnit")->setCurrentValue("2");
    field<DKRegularField>("xrfStorageUnitCoefficient")->setText("24");
    field<DKRegularField>("xrfWarranty")->setText("90");
    QVERIFY2(_session->accept(_item), qPrintable(_session->host().logTexts().join('\n')));
    // Both measure units, 101 and 201, are stored although they were not keyed above: they come
    // from the proposals addSetup() made.
    QCOMPARE(_session->rows("SELECT fldName, codType, fldBarcode, fldFactoryKey, fldTax, "
                            "fldPackagedItemWeight, codWeightMeasureUnit, codVolumeMeasureUnit, "
                            "codMaximumStorageUnit, codMinimumStorageUnit, fldStorageUnitCoefficient, "
                            "fldWarranty FROM invItem WHERE pkyItem = 401"),
             QStringList{"Detergente O'Clean|1|7770009|OC-1|13|1.25|101|201|1|2|24|90"});
    // Once the server confirmed it, the other forms find it.
    QTRY_COMPARE(_item->processRequestExec("KeyFromBarcode", "7770009"),
                 QVariant(QVariantList{QString("401"), QString("Detergente O'Clean")}));
    QCOMPARE(_item->processRequestExec("IsProduct", "401"), QVariant(true));
    // The answer is a list whose first value is the barcode; only that one is compared.
    QCOMPARE(_item->processRequestExec("Barcode", "401").toList().value(0), QVariant(QString("7770009")));
}

// Valid are 0 to 100, both included, and -1 as a single value outside that range: -0.5 and -2 are
// refused although they lie close to it. Blanks around a number do not matter, but a text without
// a number is refused.
void tst_FormItem::checkTax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("module's default") << "-1" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("hundred") << "100" << true;
    QTest::newRow("decimal") << "12.5" << true;
    QTest::newRow("blanks around") << " 13 " << true;
    QTest::newRow("below zero") << "-0.5" << false;
    QTest::newRow("above hundred") << "100.01" << false;
    QTest::newRow("minus two") << "-2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
}

void tst_FormItem::checkTax()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    auto* tax = field<DKRegularField>("xrfTax");
    // The status starts as the opposite of the expected one. For "13" it is set to false and must
    // become true, so a check that did not run cannot pass.
    tax->setStatus(!valid);
    tax->setText(text);
    // The check hangs on the end of editing, which is signalled by hand because the text was set
    // by code.
    emit tax->editingFinished();
    QCOMPARE(tax->status(), valid);
}

void tst_FormItem::editedItemIsStored()
{
    // After a tax the check refused, a stored item's own tax counts again.
    auto* tax = field<DKRegularField>("xrfTax");
    tax->setText("-2");
    emit tax->editingFinished();
    // Leaves the field refused on purpose; loading item 201 must replace both the text and this
    // status, or the refusal of -2 would stick to an item whose own tax is good.
    QVERIFY(!tax->status());
    edit("201");
    // The window shows two decimals, while the table below still holds a plain -1.
    QCOMPARE(tax->text(), QString("-1.00"));
    QVERIFY(tax->status());
    field<DKRegularField>("xrfName")->setText("Transporte local");
    QVERIFY2(_session->accept(_item), qPrintable(_session->host().logTexts().join('\n')));
    // The four category columns come back empty: saving an item without categories does not fill
    // them with a zero or some other key.
    QCOMPARE(_session->rows("SELECT fldName, fldTax, codFamily, codSubFamily, codGroup, codSubGroup "
                            "FROM invItem WHERE pkyItem = 201"),
             QStringList{"Transporte local|-1||||"});
}

void tst_FormItem::vehicleFrameFollowsTheType()
{
    _item->addSetup();
    auto* type = field<DKForeignComboField>("xfcType");
    type->setCurrentValue("4");
    // isVisibleTo() asks whether the frame would show if the form did, so the form need not be on
    // screen.
    QVERIFY(field<QFrame>("frmVehicle")->isVisibleTo(_item));
    type->setCurrentValue("1");
    QVERIFY(!field<QFrame>("frmVehicle")->isVisibleTo(_item));
    // The answer follows the field as it stands now; this item has not been saved.
    QCOMPARE(_item->processRequestExec("CurrentType", QVariant()), QVariant("1"));
}

void tst_FormItem::categoryChain()
{
    _item->addSetup();
    auto* family = field<DKForeignTextField>("xtfFamily");
    auto* subFamily = field<DKForeignTextField>("xtfSubFamily");
    auto* group = field<DKForeignTextField>("xtfGroup");
    // Each level takes the same steps: set the key, start its check, wait for Valid, then signal
    // the end of editing. It is this last signal that opens the level below.
    family->setCurrentValue("1");
    family->prepareForeignValidation();
    QTRY_COMPARE(family->status(), int(DKForeignTextField::Valid));
    emit family->editingFinished();
    QVERIFY(subFamily->isEnabled());

    subFamily->setCurrentValue("11");
    subFamily->prepareForeignValidation();
    QTRY_COMPARE(subFamily->status(), int(DKForeignTextField::Valid));
    emit subFamily->editingFinished();
    QVERIFY(group->isEnabled());
    QCOMPARE(_item->processRequestExec("CurrentSubFamily", QVariant()), QVariant("11"));

    // A sub-family the classifications do not allow under the family.
    subFamily->setCurrentValue("13");
    subFamily->prepareForeignValidation();
    QTRY_COMPARE(subFamily->status(), int(DKForeignTextField::Invalid));

    // Another family clears the sub-family; the group stays until the
    // sub-family reports its own end of editing.
    subFamily->setCurrentValue("11");
    emit subFamily->editingFinished();
    family->setCurrentValue("2");
    family->prepareForeignValidation();
    QTRY_COMPARE(family->status(), int(DKForeignTextField::Valid));
    emit family->editingFinished();
    QVERIFY(subFamily->currentValue().isEmpty());
    QVERIFY(group->isEnabled());
    // With the sub-family now empty, its end of editing closes the group.
    emit subFamily->editingFinished();
    QVERIFY(!group->isEnabled());

    // A level-2 category is no family.
    family->setCurrentValue("11");
    family->prepareForeignValidation();
    QTRY_COMPARE(family->status(), int(DKForeignTextField::Invalid));
}

// Each pair is the highest number a field takes and the next one: four digits for the warranty,
// six for the minimum stock and eight for the maximum.
void tst_FormItem::numbersTheFieldsAccept_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("warranty 9999") << "xrfWarranty" << "9999" << true;
    QTest::newRow("warranty 10000") << "xrfWarranty" << "10000" << false;
    QTest::newRow("minimum stock 999999") << "xrfMinimumStock" << "999999" << true;
    QTest::newRow("minimum stock 1000000") << "xrfMinimumStock" << "1000000" << false;
    QTest::newRow("maximum stock 99999999") << "xrfMaximumStock" << "99999999" << true;
    QTest::newRow("maximum stock 100000000") << "xrfMaximumStock" << "100000000" << false;
    QTest::newRow("negative stock") << "xrfMinimumStock" << "-1" << false;
}

void tst_FormItem::numbersTheFieldsAccept()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    const QValidator* validator = field<DKRegularField>(fieldName)->validator();
    QVERIFY(validator);
    // validate() takes the cursor position by reference and so needs a variable; its value is not
    // used afterwards.
    int position = 0;
    // Only Acceptable counts. A text the validator calls Intermediate, one that could still become
    // good by typing on, is taken as refused.
    QTEST(validator->validate(text, position) == QValidator::Acceptable, "accepted");
}

// An invalid value in the answer column means that the form answers nothing, which is not the same
// as an empty list: FactoryCode of an unknown item gives the first, Barcode of one the second.
void tst_FormItem::answers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("key column") << "FLDKey" << QVariant() << QVariant("pkyItem");
    QTest::newRow("packaged weight") << "FLDItemWeight" << QVariant() << QVariant("fldPackagedItemWeight");
    QTest::newRow("packaged volume") << "FLDItemVolume" << QVariant() << QVariant("fldPackagedItemVolume");
    QTest::newRow("type column") << "FLDType" << QVariant() << QVariant("codType");
    QTest::newRow("in use column") << "FLDInUse" << QVariant() << QVariant("fldInUse");
    QTest::newRow("sub-group column") << "FLDSubGroup" << QVariant() << QVariant("codSubGroup");
    // A vehicle counts as a product as well as a vehicle; the service is the item that is not one.
    QTest::newRow("vehicle is a product") << "IsProduct" << QVariant("301") << QVariant(true);
    QTest::newRow("product") << "IsProduct" << QVariant("101") << QVariant(true);
    QTest::newRow("service is no product") << "IsProduct" << QVariant("201") << QVariant(false);
    // An unknown key gets a plain false, so the asking form cannot tell it from a service by this
    // request.
    QTest::newRow("unknown is no product") << "IsProduct" << QVariant("999") << QVariant(false);
    QTest::newRow("vehicle") << "IsVehicle" << QVariant("301") << QVariant(true);
    QTest::newRow("product is no vehicle") << "IsVehicle" << QVariant("101") << QVariant(false);
    QTest::newRow("service") << "IsService" << QVariant("201") << QVariant(true);
    QTest::newRow("factory code") << "FactoryCode" << QVariant("301") << QVariant("TY-HLX");
    QTest::newRow("factory code of nothing") << "FactoryCode" << QVariant("999") << QVariant();
    QTest::newRow("key of a factory code") << "KeyFromFactoryCode" << QVariant("AND-200")
                                           << QVariant(QVariantList{QString("101"), QString("Gaseosa Cola")});
    // Factory codes are matched with their case: AND-200 finds item 101, and-200 gives an empty
    // list.
    QTest::newRow("factory code in other case") << "KeyFromFactoryCode" << QVariant("and-200")
                                                << QVariant(QVariantList());
    QTest::newRow("barcode") << "Barcode" << QVariant("101")
                             << QVariant(QVariantList{QString("7770001"), QString("2.100"), QString("2.200")});
    QTest::newRow("barcode of nothing") << "Barcode" << QVariant("999") << QVariant(QVariantList());
    // When items share a barcode, one is answered and not a list of them: the first in order of
    // name.
    QTest::newRow("shared barcode: first by name") << "KeyFromBarcode" << QVariant("7770002")
                                                   << QVariant(QVariantList{QString("102"), QString("Agua, sin gas")});
    // Keys and names of the two storage units, 1 Caja and 2 Unidad, with the 6 and the two values
    // also found in the Barcode answer between them, all as texts. The order is part of the
    // answer, since the list has no names for its values.
    QTest::newRow("purchase data") << "PurchaseData" << QVariant("101")
                                   << QVariant(QVariantList{QString("1"), QString("Caja"), QString("6"),
                                                            QString("2.100"), QString("2.200"), QString("2"),
                                                            QString("Unidad")});
    QTest::newRow("purchase data of nothing") << "PurchaseData" << QVariant("999") << QVariant(QVariantList());
    QTest::newRow("unknown request") << "Price" << QVariant("101") << QVariant();
}

void tst_FormItem::answers()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _item->processRequestExec(request, argument);
    // Validity is compared on its own first, so that no answer and an empty answer are told apart
    // whatever the comparison of the values makes of them.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given, answer);
}

QStringList tst_FormItem::shownKeys() const
{
    // The item saved by an earlier test is left out.
    QStringList keys = NKFormTestSession::shownKeys(_item);
    // Gives the same list whether newItemIsStored ran before or a test is run alone; removing a
    // key that is not there does nothing.
    keys.removeAll("401");
    return keys;
}

// Each filter replaces the one before it. Item 301 appears under products and under vehicles, in
// line with the answers to IsProduct and IsVehicle.
void tst_FormItem::listFilters()
{
    _item->processRequestExec("SetProductFilter", QVariant());
    QCOMPARE(shownKeys(), (QStringList{"101", "102", "301"}));
    _item->processRequestExec("SetServiceFilter", QVariant());
    QCOMPARE(shownKeys(), QStringList{"201"});
    _item->processRequestExec("SetVehicleFilter", QVariant());
    QCOMPARE(shownKeys(), QStringList{"301"});
    // Ends without a filter, so the tests that follow have the whole list again to edit from.
    _item->processRequestExec("SetAllFilter", QVariant());
    QCOMPARE(shownKeys(), (QStringList{"101", "102", "201", "301"}));
}

void tst_FormItem::storedUnitsStay()
{
    // Weighed in grams: editing the item keeps its unit.
    edit("102");
    // This 102 is the key of a measure unit and only happens to equal the item's key.
    QCOMPARE(field<DKForeignComboField>("xfcWeightMeasureUnit")->currentValue(), QString("102"));
    QCOMPARE(field<DKForeignComboField>("xfcVolumeMeasureUnit")->currentValue(), QString("201"));
    // A new item goes back to the proposed unit 101 and does not inherit the one of the item
    // edited before it.
    _item->addSetup();
    QCOMPARE(field<DKForeignComboField>("xfcWeightMeasureUnit")->currentValue(), QString("101"));
}

// An update is built only for the key of a loaded item with the value 0 or 1. Both go into the
// update's text, so anything else, an expression or a list that is too short, has to give an empty
// answer.
void tst_FormItem::inUseUpdate_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("built");
    QTest::newRow("vehicle in use") << QVariant(QVariantList{"301", "1"}) << true;
    QTest::newRow("vehicle free") << QVariant(QVariantList{"301", "0"}) << true;
    QTest::newRow("item not loaded") << QVariant(QVariantList{"999", "1"}) << false;
    QTest::newRow("key that is an expression") << QVariant(QVariantList{"301 OR 1 = 1", "1"}) << false;
    QTest::newRow("value that is an expression") << QVariant(QVariantList{"301", "fldMaintenance"}) << false;
    QTest::newRow("value two") << QVariant(QVariantList{"301", "2"}) << false;
    QTest::newRow("key alone") << QVariant(QVariantList{"301"}) << false;
    QTest::newRow("no argument") << QVariant() << false;
}

void tst_FormItem::inUseUpdate()
{
    QFETCH(QVariant, argument);
    QFETCH(bool, built);
    const QString update = _item->processRequestExec("SetInUseXML", argument).toString();
    QCOMPARE(!update.isEmpty(), built);
    if (built) {
        QVERIFY(update.contains("RuradaDBUpdate"));
        QVERIFY(update.contains("invItem"));
        QVERIFY(update.contains("pkyItem,fldInUse"));
        // The values stand in the order of the field list above, pkyItem then fldInUse: for a
        // vehicle put in use, 301|1.
        QVERIFY(update.contains(argument.toStringList().join('|')));
    } else {
        // A refused argument leaves one fault message in the log, so the caller's empty answer
        // does not pass without a trace.
        QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage).size(), 1);
    }
    // Nothing is sent: the caller puts the update into its own save.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBUpdate").isEmpty());
}

// read is the mark in the table when the window loads it, meanwhile the one written behind the
// window's back, typed what the user then chooses and stored what the table must hold after the
// save.
void tst_FormItem::inUseMarkWrittenOnlyWhenChanged_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("meanwhile");
    // -1: the user leaves the mark as the window shows it.
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("left as read while a contract took the vehicle") << "0" << "1" << -1 << "1";
    QTest::newRow("freed by the user") << "1" << "1" << 0 << "0";
    QTest::newRow("put in use by the user") << "0" << "0" << 1 << "1";
}

// The vehicle's in-use mark is the contracts' too: an edit of the item
// writes it only when its user changed it, whatever the window read.
void tst_FormItem::inUseMarkWrittenOnlyWhenChanged()
{
    QFETCH(QString, read);
    QFETCH(QString, meanwhile);
    QFETCH(int, typed);
    // The session's query call runs updates too; the list it returns is not needed here.
    _session->rows("UPDATE invItem SET fldInUse = " + read + " WHERE pkyItem = 301");
    // Without this the window would still show the mark from the row before, and the check of the
    // box below would compare the wrong value.
    QVERIFY(reload());
    edit("301");
    auto* inUse = field<QCheckBox>("xbfIsUsed");
    QCOMPARE(inUse->isChecked(), read == QLatin1String("1"));
    // Stands for a contract saved elsewhere; there is no reload after it, so the window goes on
    // showing the old mark. In the first row the box is clear while the table holds 1, and a save
    // that wrote the box would put 0 back.
    _session->rows("UPDATE invItem SET fldInUse = " + meanwhile + " WHERE pkyItem = 301");
    if (typed >= 0)
        inUse->setChecked(typed == 1);
    // In the first row the mark is left alone, so the name is what there is to save; reading it
    // back shows that the save reached the table.
    field<DKRegularField>("xrfName")->setText("Camioneta 4x4");
    QVERIFY2(_session->accept(_item), qPrintable(_session->host().logTexts().join('\n')));
    QTEST(_session->rows("SELECT fldInUse FROM invItem WHERE pkyItem = 301").value(0), "stored");
    QCOMPARE(_session->rows("SELECT fldName FROM invItem WHERE pkyItem = 301"), QStringList{"Camioneta 4x4"});
}

void tst_FormItem::brandModelKeptWhenItsListRefills()
{
    edit("301");
    auto* model = field<DKForeignComboField>("xfcBrandModel");
    // Waits for the value, since the list of models may fill only after the item is loaded.
    QTRY_COMPARE(model->currentValue(), QString("2"));
    // The brand's models come again (as choosing its brand asks them): the
    // refilled list has no choice until the form gives the item's back.
    QVERIFY(QMetaObject::invokeMethod(_item, "brandChanged"));
    // Empties the choice by hand, as a refilled list would; the next call must then find the model
    // from the item and not from the field.
    model->setCurrentValue(QString());
    _item->postFillForeignModel("FormBrandModel");
    QCOMPARE(model->currentValue(), QString("2"));
}

void tst_FormItem::picture()
{
    edit("301");
    QCOMPARE(field<DKForeignComboField>("xfcType")->currentValue(), QString("4"));
    QVERIFY(field<QFrame>("frmVehicle")->isVisibleTo(_item));
    QCOMPARE(field<DKForeignComboField>("xfcBrandModel")->currentValue(), QString("2"));
    // Family 2 and sub-family 13 are the pair that categoryChain shows to be refused under family
    // 1.
    QCOMPARE(field<DKForeignTextField>("xtfFamily")->currentValue(), QString("2"));
    QCOMPARE(field<DKForeignTextField>("xtfSubFamily")->currentValue(), QString("13"));
    // Both lookups have to end before the picture is taken, so that it does not catch the fields
    // while they are still searching.
    for (const char* name : {"xtfFamily", "xtfSubFamily"})
        QTRY_COMPARE(field<DKForeignTextField>(name)->status(), int(DKForeignTextField::Valid));
    // A fixed size keeps the picture's dimensions the same from run to run.
    _item->resize(980, 420);
    QVERIFY(ScreenshotTestSupport::save(_item, QStringLiteral("FormItem.png")));
}

// Supplies main() with the application object the widgets need. The include after it brings in the
// moc output, which has to be compiled here because the Q_OBJECT class is declared in this source
// and not in a header.
QTEST_MAIN(tst_FormItem)
#include "tst_formitem.moc"
