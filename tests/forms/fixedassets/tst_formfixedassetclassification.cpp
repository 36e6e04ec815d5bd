#include "NKComponentBase.h"
#include "NKFixedAssetsTestSession.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestModels.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const int switchRole = Qt::UserRole + 10;
const QString storedPaths = QStringLiteral(
    "SELECT pkyFixedAssetClassification, IFNULL(codFamily, ''), IFNULL(codSubFamily, ''), "
    "IFNULL(codGroup, ''), IFNULL(codSubGroup, '') FROM fasFixedAssetClassification "
    "ORDER BY pkyFixedAssetClassification");

} // namespace

// The classification tree against the stand-in server over real TCP: every
// possible path built from the categories, the stored paths switched on,
// the switches, the save that reuses the stored records for the paths
// switched on and deletes the rest, a save the server refuses and the user
// accepts again, the keys allowed at a level, and a picture of the tree.
class tst_FormFixedAssetClassification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void treeHoldsEveryPath();
    void storedPathsAreSwitchedOn();
    void allowedKeys_data();
    void allowedKeys();
    void switchingOffTakesTheSubtree();
    void threeRecordsForTwoPathsReuseTwo();
    void refusedSaveIsAcceptedAgain();
    void subGroupSwitchesOnItsAncestorsAndSavesOneRecord();
    void familyAloneIsAPath();
    void picture();

private:
    QStandardItemModel* tree() const;
    QStandardItem* node(const QStringList& keys) const;
    bool isOn(const QStringList& keys) const;
    void toggle(const QStringList& keys);
    // The node switched on or off and saved as the user does, unless it
    // already is (an earlier case left it so); false when the save failed.
    bool switchedAndSaved(const QStringList& keys, bool on);
    QStringList keysUnder(QStandardItem* parent) const;

    std::unique_ptr<NKFixedAssetsTestSession> _session;
    NKComponentBase* _classification = nullptr;
    QTreeView* _view = nullptr;
};

void tst_FormFixedAssetClassification::initTestCase()
{
    _session = std::make_unique<NKFixedAssetsTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormFixedAssetCategory"));
    _classification = _session->form("FormFixedAssetClassification");
    QVERIFY(_classification);
    _classification->activate();
    _classification->resize(469, 447);
    _classification->show();
    QVERIFY(QTest::qWaitForWindowExposed(_classification));
    _classification->addSetup();
    _view = _classification->findChild<QTreeView*>("tvwFixedAssetClassification");
    QVERIFY(_view);
    QTRY_VERIFY(tree() && tree()->rowCount() == 3 && isOn({"1"}));
}

void tst_FormFixedAssetClassification::init()
{
    _session->clearRecords();
}

void tst_FormFixedAssetClassification::cleanupTestCase()
{
    _classification = nullptr;
    _session.reset();
}

QStandardItemModel* tst_FormFixedAssetClassification::tree() const
{
    return qobject_cast<QStandardItemModel*>(_view->model());
}

QStandardItem* tst_FormFixedAssetClassification::node(const QStringList& keys) const
{
    return NKTestModels::treeNode(tree(), keys);
}

bool tst_FormFixedAssetClassification::isOn(const QStringList& keys) const
{
    QStandardItem* found = node(keys);
    return found && found->data(switchRole).toString() == "1";
}

void tst_FormFixedAssetClassification::toggle(const QStringList& keys)
{
    QStandardItem* found = node(keys);
    QVERIFY2(found, qPrintable(keys.join('/')));
    for (QStandardItem* above = found->parent(); above; above = above->parent())
        _view->expand(above->index());
    _view->scrollTo(found->index());
    // A double click on the node, as the user toggles it.
    const QPoint place = _view->visualRect(found->index()).center();
    QTest::mouseClick(_view->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QTest::mouseDClick(_view->viewport(), Qt::LeftButton, Qt::NoModifier, place);
}

bool tst_FormFixedAssetClassification::switchedAndSaved(const QStringList& keys, bool on)
{
    if (isOn(keys) == on)
        return true;
    toggle(keys);
    return isOn(keys) == on && _session->accept(_classification);
}

QStringList tst_FormFixedAssetClassification::keysUnder(QStandardItem* parent) const
{
    QStringList keys;
    for (int row = 0; row < parent->rowCount(); ++row)
        keys << parent->child(row)->data(NKItemRoles::ValueRole).toString();
    return keys;
}

void tst_FormFixedAssetClassification::treeHoldsEveryPath()
{
    // Every level in descending order of the key text: "2", "10", "1".
    QCOMPARE(keysUnder(tree()->invisibleRootItem()), (QStringList{"2", "10", "1"}));
    QCOMPARE(node({"1"})->text(), QString("Muebles"));
    // Every family holds every sub-family, every sub-family every group.
    for (const char* family : {"1", "2", "10"}) {
        QCOMPARE(keysUnder(node({family})), (QStringList{"13", "12", "11"}));
        QCOMPARE(keysUnder(node({family, "12"})), (QStringList{"22", "21"}));
        QCOMPARE(keysUnder(node({family, "12", "22"})), QStringList{"31"});
    }
}

void tst_FormFixedAssetClassification::storedPathsAreSwitchedOn()
{
    for (const QStringList& path : {QStringList{"1", "11", "21", "31"}, QStringList{"1", "12"},
                                    QStringList{"2", "13"}})
        QVERIFY2(isOn(path), qPrintable(path.join('/')));
    QVERIFY(!isOn({"10"}));
    QVERIFY(!isOn({"1", "13"}));
    QVERIFY(!isOn({"1", "12", "21"}));
    QVERIFY(!isOn({"2", "11"}));
}

void tst_FormFixedAssetClassification::allowedKeys_data()
{
    QTest::addColumn<QVariantList>("argument");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("sub-families") << QVariantList{"2", "1"} << QStringList{"11", "12"};
    QTest::newRow("family without paths") << QVariantList{"2", "10"} << QStringList{};
    QTest::newRow("groups") << QVariantList{"3", "1", "11"} << QStringList{"21"};
    // A shorter path gives an empty key.
    QTest::newRow("groups of a short path") << QVariantList{"3", "1", "12"} << QStringList{""};
    QTest::newRow("sub-groups") << QVariantList{"4", "1", "11", "21"} << QStringList{"31"};
    QTest::newRow("families") << QVariantList{"1"} << QStringList{};
}

void tst_FormFixedAssetClassification::allowedKeys()
{
    QFETCH(QVariantList, argument);
    QFETCH(QStringList, keys);
    QCOMPARE(_classification->processRequestExec("ClassificationData", argument).toStringList(), keys);
}

void tst_FormFixedAssetClassification::switchingOffTakesTheSubtree()
{
    _view->expandAll();
    toggle({"1", "11"});
    QVERIFY(!isOn({"1", "11"}));
    QVERIFY(!isOn({"1", "11", "21"}));
    QVERIFY(!isOn({"1", "11", "21", "31"}));
    QVERIFY(isOn({"1"}));
    QVERIFY(isOn({"1", "12"}));
    // On again: the node and its ancestors, not its old subtree.
    toggle({"1", "11"});
    QVERIFY(isOn({"1", "11"}));
    QVERIFY(!isOn({"1", "11", "21"}));
    toggle({"1", "11", "21", "31"});
    QVERIFY(isOn({"1", "11", "21"}));
}

void tst_FormFixedAssetClassification::threeRecordsForTwoPathsReuseTwo()
{
    // Family 2 off leaves two paths for the three stored records: the first
    // two are written again, the third deleted.
    toggle({"2"});
    QVERIFY(!isOn({"2", "13"}));
    QVERIFY(_session->accept(_classification));
    const QStringList sent = _session->takeSentRequests().filter("fasFixedAssetClassification");
    const QString save = sent.filter("RuradaDBUpdate").value(0);
    QVERIFY2(save.contains("RuradaDBDelete"), qPrintable(save));
    QVERIFY2(!save.contains("RuradaDBInsert"), qPrintable(save));
    QCOMPARE(_session->rows(storedPaths), (QStringList{"1|1|11|21|31", "2|1|12||"}));
    QTRY_VERIFY(isOn({"1", "12"}) && !isOn({"2"}));
}

void tst_FormFixedAssetClassification::refusedSaveIsAcceptedAgain()
{
    // The server refuses the first save; the second writes every path
    // once, none lost to the marks of the first attempt.
    // Family 2 switched off and saved, as the case before leaves it.
    QVERIFY(switchedAndSaved({"2"}, false));
    toggle({"2", "13"});
    QVERIFY(isOn({"2"}));
    QVERIFY(_session->refuseOnce("fasFixedAssetClassification", NKTestServerSession::Insert));
    QVERIFY(_session->accept(_classification));
    // Nothing of the refused save landed.
    QCOMPARE(_session->rows(storedPaths), (QStringList{"1|1|11|21|31", "2|1|12||"}));
    QVERIFY(NKFormTestSession::acceptEnabled(_classification));
    QVERIFY(_session->accept(_classification));
    QStringList paths;
    for (const QString& row : _session->rows(storedPaths))
        paths << row.section('|', 1);
    paths.sort();
    QCOMPARE(paths, (QStringList{"1|11|21|31", "1|12||", "2|13||"}));
}

void tst_FormFixedAssetClassification::subGroupSwitchesOnItsAncestorsAndSavesOneRecord()
{
    QTRY_VERIFY(isOn({"2", "13"}));
    toggle({"10", "12", "22", "31"});
    for (const QStringList& path : {QStringList{"10"}, QStringList{"10", "12"}, QStringList{"10", "12", "22"}})
        QVERIFY2(isOn(path), qPrintable(path.join('/')));
    QVERIFY(_session->accept(_classification));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM fasFixedAssetClassification WHERE codFamily = 10"),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT codSubFamily, codGroup, codSubGroup FROM fasFixedAssetClassification "
                            "WHERE codFamily = 10"),
             QStringList{"12|22|31"});
}

void tst_FormFixedAssetClassification::familyAloneIsAPath()
{
    // The sub-group's path stored, as the case before leaves it.
    QVERIFY(switchedAndSaved({"10", "12", "22", "31"}, true));
    toggle({"10", "12"});
    QVERIFY(isOn({"10"}));
    QVERIFY(_session->accept(_classification));
    QCOMPARE(_session->rows("SELECT IFNULL(codSubFamily, 'none'), IFNULL(codGroup, 'none'), "
                            "IFNULL(codSubGroup, 'none') FROM fasFixedAssetClassification WHERE codFamily = 10"),
             QStringList{"none|none|none"});
    // The other families' paths stay.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM fasFixedAssetClassification"), QStringList{"4"});
}

// The tree as the user sees it, the furniture family opened down to its
// executive sub-group: the stored paths switched on, the others off.
void tst_FormFixedAssetClassification::picture()
{
    // Family 10 stored alone, as the case before leaves it.
    QVERIFY(switchedAndSaved({"10"}, true));
    _view->collapseAll();
    _view->expand(node({"1"})->index());
    _view->expand(node({"1", "11"})->index());
    _view->expand(node({"1", "11", "21"})->index());
    QVERIFY(ScreenshotTestSupport::save(_classification, QStringLiteral("FormFixedAssetClassification.png")));
    // The families and the opened branch, each with its switch.
    QStringList shown;
    for (const QStringList& path : {QStringList{"2"}, QStringList{"10"}, QStringList{"1"}, QStringList{"1", "13"},
                                    QStringList{"1", "12"}, QStringList{"1", "11"}, QStringList{"1", "11", "22"},
                                    QStringList{"1", "11", "21"}, QStringList{"1", "11", "21", "31"}}) {
        QStandardItem* found = node(path);
        QVERIFY2(found, qPrintable(path.join('/')));
        shown << path.join('/') + ' ' + found->text() + (isOn(path) ? " on" : " off");
    }
    QCOMPARE(shown, (QStringList{"2 Computación on", "10 Terrenos on", "1 Muebles on", "1/13 Portátiles off",
                                 "1/12 Sillas on", "1/11 Escritorios on", "1/11/22 Metal off", "1/11/21 Madera on",
                                 "1/11/21/31 Ejecutivo on"}));
}

QTEST_MAIN(tst_FormFixedAssetClassification)
#include "tst_formfixedassetclassification.moc"
