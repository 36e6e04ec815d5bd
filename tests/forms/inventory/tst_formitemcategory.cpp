/*
 * Runs the category form and the item form within one session that starts a server, and checks
 * them through their fields, their answers to named requests and the rows stored in the database.
 * The session is opened once for the whole class, so a record saved by one case is still there for
 * the next. Requests go to the category form through processRequestExec; some cases first fill the
 * item form, because the category form's answer depends on the keys held there. The last SELECT
 * sent is read back where the wording of the condition matters as well as its result.
 */
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKShownKeys.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The item categories against the stand-in server over real TCP: a new
// category saved, the accounts a family must carry, the answers of levels
// and accounts, the checks of the item's categories against the
// classifications, and the level filter of the search.
class tst_FormItemCategory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // QtTest runs the slots in the order declared here, and they share one database: category 41
    // and the new name of category 12 remain for the later cases. Moving a case, or reusing one of
    // those keys, can change what the others see.
    void familyCarriesItsAccounts();
    void familyWithoutAccountsIsRefused();
    void newCategoryIsStoredAndClosesTheTree();
    void editedCategoryKeepsItsLevel();
    void answers_data();
    void answers();
    void levels();
    void itemCategoriesAreChecked_data();
    void itemCategoriesAreChecked();
    void levelFilter_data();
    void levelFilter();
    void filterValuesAreQuoted();
    void itemAsksTheFilterOfItsField();
    void picture();

private:
    // Finds a child by object name and type and gives null when either does not match. The cases
    // use the result without a check, so a renamed field ends the run with a crash rather than a
    // failed comparison.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _category->findChild<Widget*>(name);
    }
    QStringList shownKeys() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _category = nullptr;
    NKComponentBase* _item = nullptr;
};

void tst_FormItemCategory::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    // When a check in initTestCase fails, QtTest runs none of the cases, which is why they can use
    // _category and _item without testing for null.
    QVERIFY2(_session->start(&error), qPrintable(error));
    _category = _session->open("FormItemCategory");
    QVERIFY(_category);
    // The count holds only before the cases run, since one of them adds a category.
    QCOMPARE(_category->componentSetModel()->rowCount(), 10);
    _item = _session->open("FormItem");
    QVERIFY(_item);
}

void tst_FormItemCategory::init()
{
    // QtTest calls init before every data row too, not just once per test function.
    _session->clearRecords();
}

void tst_FormItemCategory::cleanupTestCase()
{
    // The plain pointers are cleared before the session goes, so neither is left pointing at a
    // form that may have gone with it.
    _category = nullptr;
    _item = nullptr;
    _session.reset();
}

void tst_FormItemCategory::familyCarriesItsAccounts()
{
    _category->addSetup();
    auto* level = field<DKIntegerField>("xifLevel");
    QVERIFY(level->isEnabled());
    level->setValue(1);
    for (const char* name : {"xftAccount", "xftCostAccount", "xftStorageAccount"}) {
        QVERIFY2(field<DKForeignTextField>(name)->isEnabled(), name);
        QVERIFY2(!field<DKForeignTextField>(name)->nullAllowed(), name);
    }
    // The level changes from 1 to 3 on the same open form, so the accounts must become optional
    // again: the rule has to follow the value, not just be set once.
    level->setValue(3);
    for (const char* name : {"xftAccount", "xftCostAccount", "xftStorageAccount"})
        QVERIFY2(field<DKForeignTextField>(name)->nullAllowed(), name);
}

void tst_FormItemCategory::familyWithoutAccountsIsRefused()
{
    // Key, name and level are filled and the three accounts left empty, so the accounts are what
    // stops the save. The expected message names 'Cuenta' alone.
    _category->addSetup();
    field<DKPrimaryKey>("xpkItemCategory")->setText("4");
    field<DKRegularField>("xrfName")->setText("Ferreteria");
    field<DKIntegerField>("xifLevel")->setValue(1);
    QVERIFY(!_session->accept(_category));
    QVERIFY(_session->host().logTexts().contains(
        "No se grabó 'Categoría de Item': el campo 'Cuenta' no es válido (no puede quedar vacío). "
        "Corríjalo y vuelva a aceptar."));
    // The refusal must also leave nothing behind, which works as a check only while no other case
    // stores key 4.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemCategory WHERE pkyItemCategory = 4"), QStringList{"0"});
}

void tst_FormItemCategory::newCategoryIsStoredAndClosesTheTree()
{
    // An open classification tree is closed, to be built again with the
    // new category.
    _session->host().setComponentWindow("FormItemClassification", true);
    _category->addSetup();
    field<DKPrimaryKey>("xpkItemCategory")->setText("41");
    field<DKRegularField>("xrfName")->setText("Jugos");
    // Level 3 needs no accounts, so key, name and level are enough here; with level 1 the same
    // input would be refused.
    field<DKIntegerField>("xifLevel")->setValue(3);
    QVERIFY(_session->accept(_category));
    // rows() gives one string per record with the columns joined by '|', hence "Jugos|3".
    QCOMPARE(_session->rows("SELECT fldName, fldLevel FROM invItemCategory WHERE pkyItemCategory = 41"),
             QStringList{"Jugos|3"});
    QCOMPARE(_session->host().closedComponents(), QStringList{"FormItemClassification"});
}

void tst_FormItemCategory::editedCategoryKeepsItsLevel()
{
    _session->host().setComponentWindow("FormItemClassification", true);
    // The list of closed components may still hold the entry of an earlier case, so the sizes
    // before and after are compared instead of expecting an empty list.
    const int closedBefore = _session->host().closedComponents().size();
    QVERIFY(NKFormTestSession::edit(_category, "12"));
    QVERIFY(!field<DKIntegerField>("xifLevel")->isEnabled());
    field<DKRegularField>("xrfName")->setText("Abarrotes secos");
    QVERIFY(_session->accept(_category));
    QCOMPARE(_session->rows("SELECT fldName, fldLevel FROM invItemCategory WHERE pkyItemCategory = 12"),
             QStringList{"Abarrotes secos|2"});
    // An edited category leaves the tree open.
    QCOMPARE(_session->host().closedComponents().size(), closedBefore);
}

void tst_FormItemCategory::answers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    // The four entries are 41101 twice and then 51101 twice. The storage account of category 1,
    // 11501 on the form, is not among them.
    QTest::newRow("accounts") << "Account" << QVariant("1")
                              << QVariant(QVariantList{QString("41101"), QString("41101"), QString("51101"),
                                                       QString("51101")});
    // A known category without accounts answers four empty strings, while an unknown one, in the
    // next row, answers four invalid variants.
    QTest::newRow("no accounts") << "Account" << QVariant("11")
                                 << QVariant(QVariantList{QString(), QString(), QString(), QString()});
    QTest::newRow("accounts of no category") << "Account" << QVariant("99")
                                             << QVariant(QVariantList{QVariant(), QVariant(), QVariant(), QVariant()});
    QTest::newRow("family") << "IsLevel1" << QVariant("2") << QVariant(true);
    QTest::newRow("sub-family is no family") << "IsLevel1" << QVariant("11") << QVariant(false);
    QTest::newRow("unknown is no family") << "IsLevel1" << QVariant("99") << QVariant(false);
    // Key "1" is a family, but " 1" must not be taken for it: the key is matched as text, neither
    // trimmed nor read as a number.
    QTest::newRow("key with a blank") << "IsLevel1" << QVariant(" 1") << QVariant(false);
    QTest::newRow("unknown request") << "Level" << QVariant("1") << QVariant();
}

void tst_FormItemCategory::answers()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _category->processRequestExec(request, argument);
    // Validity is compared on its own first, so that no answer at all is told apart from an answer
    // such as false.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given, answer);
}

void tst_FormItemCategory::levels()
{
    const QVariantMap levels = _category->processRequestExec("Levels", QVariant()).toMap();
    QCOMPARE(levels.value("1"), QVariant("1"));
    QCOMPARE(levels.value("13"), QVariant("2"));
    QCOMPARE(levels.value("22"), QVariant("3"));
    QCOMPARE(levels.value("32"), QVariant("4"));
    // Compared with the model's present row count and not with 10, because category 41 may have
    // been added by now.
    QCOMPARE(levels.size(), _category->componentSetModel()->rowCount());
}

void tst_FormItemCategory::itemCategoriesAreChecked_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("sub-family of the family") << QStringList{"1", "11"} << "IsLevel2" << true;
    // Sub-family 13 is classified under family 2, as the level filter's rows show, so the pair
    // 1/13 is refused though both keys exist.
    QTest::newRow("other family's sub-family") << QStringList{"1", "13"} << "IsLevel2" << false;
    QTest::newRow("disabled classification") << QStringList{"2", "11"} << "IsLevel2" << false;
    QTest::newRow("group") << QStringList{"1", "11", "22"} << "IsLevel3" << true;
    QTest::newRow("empty group") << QStringList{"1", "11", ""} << "IsLevel3" << false;
    QTest::newRow("group of another sub-family") << QStringList{"1", "12", "21"} << "IsLevel3" << false;
    QTest::newRow("sub-group") << QStringList{"1", "11", "21", "31"} << "IsLevel4" << true;
    // Sub-group 31 hangs under 1/11/21. With group 22 in the path the last key alone is not
    // enough: the whole path has to match.
    QTest::newRow("sub-group of another group") << QStringList{"1", "11", "22", "31"} << "IsLevel4" << false;
}

void tst_FormItemCategory::itemCategoriesAreChecked()
{
    QFETCH(QStringList, categories);
    QFETCH(QString, request);
    QFETCH(bool, allowed);
    _item->addSetup();
    const QStringList fields{"xtfFamily", "xtfSubFamily", "xtfGroup", "xtfSubGroup"};
    for (int level = 0; level < categories.size(); ++level)
        _item->findChild<DKForeignTextField*>(fields.at(level))->setCurrentValue(categories.at(level));
    // The request carries no argument: the keys come from the item form's fields filled above, and
    // the request's name says how deep the path is checked.
    QCOMPARE(_category->processRequestExec(request, QVariant()), QVariant(allowed));
    const QString select = _session->takeLastSelect();
    QVERIFY(select.contains("SELClassificationValid"));
    QVERIFY(select.contains("sysEnabled = 1 AND sysAuthorized = 1"));
}

QStringList tst_FormItemCategory::shownKeys() const
{
    return NKFormTestSession::shownKeys(_category);
}

void tst_FormItemCategory::levelFilter_data()
{
    // The argument starts with the wanted level, followed by the keys of its ancestors from the
    // family down: level 4 takes "1", "11", "21" and shows 31.
    QTest::addColumn<QVariantList>("argument");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("families") << QVariantList{"1"} << QStringList{"1", "2", "3"};
    QTest::newRow("sub-families of a family") << QVariantList{"2", "1"} << QStringList{"11", "12"};
    QTest::newRow("disabled classification left out") << QVariantList{"2", "2"} << QStringList{"13"};
    QTest::newRow("groups") << QVariantList{"3", "1", "11"} << QStringList{"21", "22"};
    QTest::newRow("sub-groups") << QVariantList{"4", "1", "11", "21"} << QStringList{"31"};
    QTest::newRow("family that no classification names") << QVariantList{"2", "9"} << QStringList();
    // Level 2 without its family shows nothing, rather than the sub-families of all families.
    QTest::newRow("family left out") << QVariantList{"2"} << QStringList();
}

void tst_FormItemCategory::levelFilter()
{
    QFETCH(QVariantList, argument);
    QFETCH(QStringList, shown);
    QVERIFY(!_category->processRequestExec("SetFilterLevel", argument).isValid());
    QCOMPARE(shownKeys(), shown);
}

void tst_FormItemCategory::filterValuesAreQuoted()
{
    // A value holding a quote stays one literal: it names no family.
    QVERIFY(!_category->processRequestExec("SetFilterLevel", QVariantList{"2", "1' OR '1' = '1"}).isValid());
    QCOMPARE(shownKeys(), QStringList());
    const QString select = _session->takeLastSelect();
    // Each quote inside the value is doubled and the whole is quoted once: 1' OR '1' = '1 becomes
    // '1'' OR ''1'' = ''1', a single literal compared with codFamily.
    QVERIFY2(select.contains("codFamily = '1'' OR ''1'' = ''1'"), qPrintable(select));
    QVERIFY(select.contains("SELClassification"));
}

void tst_FormItemCategory::itemAsksTheFilterOfItsField()
{
    _item->addSetup();
    _item->findChild<DKForeignTextField*>("xtfFamily")->setCurrentValue("1");
    _item->findChild<DKForeignTextField*>("xtfSubFamily")->setCurrentValue("11");
    // For the group field the item form must ask for level 3 under 1 and 11, which gives the same
    // keys as the "groups" row of the level filter.
    _item->preShowSearchPanel(_item->findChild<DKForeignTextField*>("xtfGroup"));
    QCOMPARE(shownKeys(), (QStringList{"21", "22"}));
    // Going back to the family field must replace the former filter, not narrow it: all three
    // families show although the family and sub-family are still filled in.
    _item->preShowSearchPanel(_item->findChild<DKForeignTextField*>("xtfFamily"));
    QCOMPARE(shownKeys(), (QStringList{"1", "2", "3"}));
}

// The form as the user sees it, showing a family with its accounts.
void tst_FormItemCategory::picture()
{
    QVERIFY(NKFormTestSession::edit(_category, "1"));
    _category->resize(760, 360);
    QVERIFY(ScreenshotTestSupport::save(_category, QStringLiteral("FormItemCategory.png")));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Alimentos"));
    QCOMPARE(field<DKIntegerField>("xifLevel")->value(), 1);
    QCOMPARE(field<DKForeignTextField>("xftAccount")->currentValue(), QString("41101"));
    QCOMPARE(field<DKForeignTextField>("xftCostAccount")->currentValue(), QString("51101"));
    QCOMPARE(field<DKForeignTextField>("xftStorageAccount")->currentValue(), QString("11501"));
    // Each found in the chart.
    // (A field that lost its focus as the window hid again looks its key up anew.)
    QTRY_COMPARE(NKShownKeys::of(_category, {"xftAccount", "xftCostAccount", "xftStorageAccount"}),
             (QStringList{"Venta de alimentos", "Costo de alimentos", "Almacén Central"}));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included below, after the
// class; without that include its meta-object code would be missing at link time.
QTEST_MAIN(tst_FormItemCategory)
#include "tst_formitemcategory.moc"
