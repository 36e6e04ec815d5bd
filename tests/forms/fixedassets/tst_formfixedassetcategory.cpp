/*
 * Drives the category form through the widgets a user would fill and through the named requests
 * other forms send it, then compares the outcome with rows read straight from the database. One
 * session and three forms (category, classification, asset) are opened once and shared by the
 * tests, so a value typed or a row saved by one test is still there for the next. Data-driven
 * tests take their rows from the matching _data slot. Checks on the classification rest on stored
 * paths, not on levels alone: a category can have the right level and still not be allowed where
 * it is asked for.
 */
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKFixedAssetsTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The asset categories against the stand-in server over real TCP: the four
// accounts only a family carries, a new category saved and the open
// classification rebuilt with it, the answers of accounts and levels, the
// checks of an asset's categories against the classification, and the
// level filter of the search.
class tst_FormFixedAssetCategory : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs private slots in the order they are declared. initTestCase and cleanupTestCase
    // run once around the whole set; init runs before each test, and for a data-driven test before
    // each of its rows.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void onlyAFamilyCarriesAccounts();
    void familyWithoutAccountsIsRefused();
    void newCategoryRebuildsTheOpenClassification();
    void editedCategoryKeepsItsLevel();
    void answers_data();
    void answers();
    void levels();
    void assetCategoriesAreChecked_data();
    void assetCategoriesAreChecked();
    void movementCategoriesNeedTheMovement();
    void pictureOfASubFamily();
    void levelFilter_data();
    void levelFilter();

private:
    // Finds a child of the category form by object name and type. findChild gives a null pointer
    // when either does not match, and the tests use the result without checking it, so a name here
    // must equal the object name in the form, and Widget must be a class the child really has.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _category->findChild<Widget*>(name);
    }
    // The four account fields in a fixed order, xftAccount first. onlyAFamilyCarriesAccounts
    // relies on that order when it types a value into the first one.
    QList<DKForeignTextField*> accountFields() const;

    std::unique_ptr<NKFixedAssetsTestSession> _session;
    // The form pointers come from the session and are not deleted here. cleanupTestCase sets them
    // to null before it resets the session, so none is left pointing at a form of an ended
    // session.
    NKComponentBase* _category = nullptr;
    NKComponentBase* _classification = nullptr;
    NKComponentBase* _asset = nullptr;
};

// The category form is opened first, and its nine rows confirm the starting data: families 1, 2
// and 10, sub-families 11, 12 and 13, groups 21 and 22, and sub-group 31. The expected keys in the
// tests below depend on exactly these. A failed check here makes QtTest skip the tests, so they
// need not check the three pointers again.
void tst_FormFixedAssetCategory::initTestCase()
{
    _session = std::make_unique<NKFixedAssetsTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _category = _session->open("FormFixedAssetCategory");
    QVERIFY(_category);
    QCOMPARE(_category->componentSetModel()->rowCount(), 9);
    _classification = _session->open("FormFixedAssetClassification");
    QVERIFY(_classification);
    _classification->addSetup();
    // Retries while events are processed, because the rows may come in only after addSetup has
    // returned.
    QTRY_COMPARE(_classification->componentSetModel()->rowCount(), 3);
    _asset = _session->open("FormFixedAsset");
    QVERIFY(_asset);
}

// Clears what the session has recorded, not the database. Rows saved by an earlier test remain,
// such as category 23 or the new name of category 12.
void tst_FormFixedAssetCategory::init()
{
    _session->clearRecords();
}

void tst_FormFixedAssetCategory::cleanupTestCase()
{
    _category = nullptr;
    _classification = nullptr;
    _asset = nullptr;
    _session.reset();
}

QList<DKForeignTextField*> tst_FormFixedAssetCategory::accountFields() const
{
    return {field<DKForeignTextField>("xftAccount"), field<DKForeignTextField>("xftAccumulatedDepreciationAccount"),
            field<DKForeignTextField>("xftDepreciationAccount"), field<DKForeignTextField>("xftRevaluationAccount")};
}

// Takes the level from 1 to 2 and back to 1. Level 1 enables the accounts and makes them
// mandatory; level 2 locks them, lets them be empty and clears them; the way back enables them
// again but does not bring the old value back.
void tst_FormFixedAssetCategory::onlyAFamilyCarriesAccounts()
{
    _category->addSetup();
    auto* level = field<DKIntegerField>("xifLevel");
    QVERIFY(level->isEnabled());
    level->setValue(1);
    for (DKForeignTextField* account : accountFields()) {
        QVERIFY2(account->isEnabled(), qPrintable(account->objectName()));
        QVERIFY2(!account->nullAllowed(), qPrintable(account->objectName()));
    }
    // Gives the clearing something to clear: without this value the fields would be empty from the
    // start, and the isEmpty checks after the change to level 2 would prove nothing.
    accountFields().first()->setCurrentValue("1201");
    level->setValue(2);
    for (DKForeignTextField* account : accountFields()) {
        QVERIFY2(!account->isEnabled(), qPrintable(account->objectName()));
        QVERIFY2(account->nullAllowed(), qPrintable(account->objectName()));
        QVERIFY2(account->currentValue().isEmpty(), qPrintable(account->objectName()));
    }
    level->setValue(1);
    for (DKForeignTextField* account : accountFields()) {
        QVERIFY2(account->isEnabled(), qPrintable(account->objectName()));
        QVERIFY2(account->currentValue().isEmpty(), qPrintable(account->objectName()));
    }
}

// Level 1 makes the accounts mandatory and none is typed, so accept must return false. The count
// of 0 for key 4 shows that the refusal came before anything was stored.
void tst_FormFixedAssetCategory::familyWithoutAccountsIsRefused()
{
    _category->addSetup();
    field<DKPrimaryKey>("xpkFixedAssetCategory")->setText("4");
    field<DKRegularField>("xrfName")->setText("Vehiculos");
    field<DKIntegerField>("xifLevel")->setValue(1);
    QVERIFY(!_session->accept(_category));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM fasFixedAssetCategory WHERE pkyFixedAssetCategory = 4"),
             QStringList{"0"});
}

void tst_FormFixedAssetCategory::newCategoryRebuildsTheOpenClassification()
{
    // An open classification window shows the new group under every
    // sub-family at once.
    _session->host().setComponentWindow("FormFixedAssetClassification", true);
    auto* tree = _classification->findChild<QTreeView*>("tvwFixedAssetClassification");
    QVERIFY(tree);
    const QStandardItemModel* model = qobject_cast<QStandardItemModel*>(tree->model());
    QVERIFY(model);
    // Counts the groups under the first sub-family of the first family. The new category has level
    // 3, so it must appear there as one more row: two groups, 21 and 22, become three.
    const int groupsBefore = model->item(0)->child(0)->rowCount();
    _category->addSetup();
    field<DKPrimaryKey>("xpkFixedAssetCategory")->setText("23");
    field<DKRegularField>("xrfName")->setText("Vidrio");
    field<DKIntegerField>("xifLevel")->setValue(3);
    QVERIFY(_session->accept(_category));
    // rows gives each record as one text with its columns joined by '|'. IFNULL turns the missing
    // account into a visible 'none', so NULL is told apart from an empty text.
    QCOMPARE(_session->rows("SELECT fldName, fldLevel, IFNULL(codAccount, 'none') FROM fasFixedAssetCategory "
                            "WHERE pkyFixedAssetCategory = 23"),
             QStringList{"Vidrio|3|none"});
    // The model is asked for again because the view may hold another one after the rebuild; the
    // pointer taken before the save must not be used for this count.
    model = qobject_cast<QStandardItemModel*>(tree->model());
    QTRY_COMPARE(model->item(0)->child(0)->rowCount(), groupsBefore + 1);
    _session->host().setComponentWindow("FormFixedAssetClassification", false);
}

// The level can be chosen only while a category is new: for stored category 12 the field is
// locked, and saving a new name must leave level 2 as it was.
void tst_FormFixedAssetCategory::editedCategoryKeepsItsLevel()
{
    QVERIFY(NKFormTestSession::edit(_category, "12"));
    QVERIFY(!field<DKIntegerField>("xifLevel")->isEnabled());
    field<DKRegularField>("xrfName")->setText("Sillas giratorias");
    QVERIFY(_session->accept(_category));
    QCOMPARE(_session->rows("SELECT fldName, fldLevel FROM fasFixedAssetCategory WHERE pkyFixedAssetCategory = 12"),
             QStringList{"Sillas giratorias|2"});
}

void tst_FormFixedAssetCategory::answers_data()
{
    // Eight empty texts, a key and a shown text for each of the four accounts. A category without
    // accounts still answers with the full list, so a caller can read by position without checking
    // the length.
    const QVariantList noAccounts{QString(), QString(), QString(), QString(),
                                  QString(), QString(), QString(), QString()};
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    // Each account twice: its key, then the text shown for it.
    QTest::newRow("accounts of a family")
        << "Account" << QVariant("2")
        << QVariant(QVariantList{QString("1202"), QString("1202"), QString("1208"), QString("1208"),
                                 QString("5106"), QString("5106"), QString("3106"), QString("3106")});
    QTest::newRow("a sub-family has none") << "Account" << QVariant("11") << QVariant(noAccounts);
    QTest::newRow("unknown category") << "Account" << QVariant("99") << QVariant(noAccounts);
    // Category 10 has no stored path in the classification and still counts as a family: this
    // request looks at the level alone.
    QTest::newRow("family") << "IsLevel1" << QVariant("10") << QVariant(true);
    QTest::newRow("family of a movement") << "IsLevel1a" << QVariant("1") << QVariant(true);
    QTest::newRow("a sub-family is no family") << "IsLevel1" << QVariant("11") << QVariant(false);
    QTest::newRow("unknown is no family") << "IsLevel1" << QVariant("99") << QVariant(false);
    // A request name the form does not know gives an invalid QVariant, which is different from a
    // valid false.
    QTest::newRow("unknown request") << "Level" << QVariant("1") << QVariant();
}

void tst_FormFixedAssetCategory::answers()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _category->processRequestExec(request, argument);
    // Validity is compared first, because converting an invalid answer gives an empty list or
    // false, which could pass for a real answer.
    QCOMPARE(given.isValid(), answer.isValid());
    // Lists are compared as texts, so it does not matter whether the form returns a QVariantList
    // or a QStringList.
    if (answer.type() == QVariant::List)
        QCOMPARE(given.toStringList(), answer.toStringList());
    else
        QCOMPARE(given, answer);
}

// The answer maps each category key to its level, as text. Its size is compared with the form's
// current row count and not with 9, because newCategoryRebuildsTheOpenClassification adds a
// category when it runs before this test.
void tst_FormFixedAssetCategory::levels()
{
    const QVariantMap levels = _category->processRequestExec("Levels", QVariant()).toMap();
    QCOMPARE(levels.value("10"), QVariant("1"));
    QCOMPARE(levels.value("13"), QVariant("2"));
    QCOMPARE(levels.value("22"), QVariant("3"));
    QCOMPARE(levels.value("31"), QVariant("4"));
    QCOMPARE(levels.size(), _category->componentSetModel()->rowCount());
}

// The stored paths behind these rows are 1/11/21/31, 1/12 and 2/13. So 13 is refused under family
// 1 because it is stored only under 2, 21 is refused under 1/12 because that path ends at the
// sub-family, and 31 is refused under 1/11/22 because it is stored only below 21.
void tst_FormFixedAssetCategory::assetCategoriesAreChecked_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("sub-family of the family") << QStringList{"1"} << "IsLevel2" << "11" << true;
    QTest::newRow("other family's sub-family") << QStringList{"1"} << "IsLevel2" << "13" << false;
    QTest::newRow("family without paths") << QStringList{"10"} << "IsLevel2" << "11" << false;
    QTest::newRow("a group is no sub-family") << QStringList{"1"} << "IsLevel2" << "21" << false;
    QTest::newRow("group") << QStringList{"1", "11"} << "IsLevel3" << "21" << true;
    QTest::newRow("group without sub-family") << QStringList{"1", ""} << "IsLevel3" << "21" << false;
    QTest::newRow("group of another sub-family") << QStringList{"1", "12"} << "IsLevel3" << "21" << false;
    QTest::newRow("sub-group") << QStringList{"1", "11", "21"} << "IsLevel4" << "31" << true;
    QTest::newRow("sub-group of another group") << QStringList{"1", "11", "22"} << "IsLevel4" << "31" << false;
}

// The categories are put into the asset form but the question goes to the category form, which has
// to read the asset's fields to answer. Only the fields named by the row are set; deeper ones keep
// what an earlier row left, so a row must list all the levels above the one it asks about.
void tst_FormFixedAssetCategory::assetCategoriesAreChecked()
{
    QFETCH(QStringList, categories);
    QFETCH(QString, request);
    QFETCH(QString, key);
    QFETCH(bool, allowed);
    // The position in this list is the position in the row's categories, so a row may name three
    // categories at most.
    const QStringList fields{"xtfFamily", "xtfSubFamily", "xtfGroup"};
    for (int level = 0; level < categories.size(); ++level) {
        auto* levelField = _asset->findChild<DKForeignTextField*>(fields.at(level));
        // Validation goes off before the value is set, since some rows need a combination that is
        // not a stored path, such as 1/11/22.
        levelField->setValidate(false);
        levelField->setCurrentValue(categories.at(level));
    }
    QCOMPARE(_category->processRequestExec(request, key), QVariant(allowed));
}

// Key 11 is allowed by IsLevel2 when the asset has family 1. The request ending in "a" must answer
// false here instead of falling back to the asset form's fields.
void tst_FormFixedAssetCategory::movementCategoriesNeedTheMovement()
{
    // Without the movement form no category is allowed under it.
    QCOMPARE(_category->processRequestExec("IsLevel2a", "11"), QVariant(false));
}

// The argument is the level wanted, followed by the path above it: {"3", "1", "11"} asks for the
// groups under 1/11. Keys come in ascending text order, so "10" stands before "2". The last row
// repeats the first to show that a new filter replaces the previous one and does not narrow it
// further.
void tst_FormFixedAssetCategory::levelFilter_data()
{
    QTest::addColumn<QVariantList>("argument");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("families") << QVariantList{"1"} << QStringList{"1", "10", "2"};
    QTest::newRow("sub-families of a family") << QVariantList{"2", "1"} << QStringList{"11", "12"};
    QTest::newRow("family without paths") << QVariantList{"2", "10"} << QStringList{};
    QTest::newRow("groups") << QVariantList{"3", "1", "11"} << QStringList{"21"};
    QTest::newRow("sub-groups") << QVariantList{"4", "1", "11", "21"} << QStringList{"31"};
    QTest::newRow("families again") << QVariantList{"1"} << QStringList{"1", "10", "2"};
}

void tst_FormFixedAssetCategory::levelFilter()
{
    QFETCH(QVariantList, argument);
    QFETCH(QStringList, shown);
    // The request has no answer of its own; its effect shows only in the keys the form lists
    // afterwards.
    QCOMPARE(_category->processRequestExec("SetFilterLevel", argument), QVariant());
    QCOMPARE(NKFormTestSession::shownKeys(_category), shown);
}

// A sub-family as the user sees it: its name, level and depreciation time,
// the accounts that only a family carries empty and locked.
void tst_FormFixedAssetCategory::pictureOfASubFamily()
{
    QVERIFY(NKFormTestSession::edit(_category, "11"));
    QCOMPARE(field<DKPrimaryKey>("xpkFixedAssetCategory")->text(), QStringLiteral("11"));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QStringLiteral("Escritorios"));
    QCOMPARE(field<DKIntegerField>("xifLevel")->value(), 2);
    QCOMPARE(field<DKRegularField>("xrfDepreciationTime")->text(), QStringLiteral("120"));
    for (DKForeignTextField* account : accountFields()) {
        QVERIFY2(account->currentValue().isEmpty(), qPrintable(account->objectName()));
        QVERIFY2(!account->isEnabled(), qPrintable(account->objectName()));
    }
    // The picture is taken last, so it is written only when the values checked above are right.
    QVERIFY(ScreenshotTestSupport::save(_category, QStringLiteral("FormFixedAssetCategory.png")));
}

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_FormFixedAssetCategory)
#include "tst_formfixedassetcategory.moc"
