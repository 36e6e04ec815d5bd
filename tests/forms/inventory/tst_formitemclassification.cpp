#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestModels.h"
#include "ScreenshotTestSupport.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const int switchRole = Qt::UserRole + 10;
const QString storedPaths = QStringLiteral(
    "SELECT pkyItemClassification, IFNULL(codFamily, ''), IFNULL(codSubFamily, ''), "
    "IFNULL(codGroup, ''), IFNULL(codSubGroup, '') FROM invItemClassification "
    "ORDER BY codFamily, codSubFamily, codGroup, codSubGroup");

// The stored paths without their keys, family first.
QStringList pathsOf(const QStringList& rows)
{
    QStringList paths;
    for (const QString& row : rows)
        paths << row.section('|', 1);
    paths.sort();
    return paths;
}

} // namespace

// The classification tree against the stand-in server over real TCP: the
// tree built from the categories and the stored classifications, the
// switches, the chooser of child categories, and the save that writes one
// classification per switched-on leaf while keeping the records the tree
// cannot place; a picture of the tree.
class tst_FormItemClassification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void treeShowsEveryFamily();
    void saveWithoutChangeKeepsThePaths();
    void switchingOffASubFamilyDropsItsPaths();
    void switchingOnASubGroupSwitchesItsAncestors();
    void chooserOffersTheMissingChildren();
    void picture();

private:
    QStandardItemModel* tree() const;
    // The node of the keys from the family down; null when there is none.
    QStandardItem* node(const QStringList& keys) const;
    bool isOn(const QStringList& keys) const;
    bool save();
    void rightClick(QStandardItem* item);

    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _classification = nullptr;
    QTreeView* _view = nullptr;
};

void tst_FormItemClassification::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormItemCategory"));
    _classification = _session->form("FormItemClassification");
    QVERIFY(_classification);
    _classification->activate();
    _classification->resize(469, 447);
    _classification->show();
    QVERIFY(QTest::qWaitForWindowExposed(_classification));
    _classification->addSetup();
    _view = _classification->findChild<QTreeView*>("tvwItemClassification");
    QVERIFY(_view);
    QTRY_VERIFY(tree() && tree()->rowCount() == 3);
}

void tst_FormItemClassification::cleanupTestCase()
{
    _classification = nullptr;
    _session.reset();
}

QStandardItemModel* tst_FormItemClassification::tree() const
{
    return qobject_cast<QStandardItemModel*>(_view->model());
}

QStandardItem* tst_FormItemClassification::node(const QStringList& keys) const
{
    return NKTestModels::treeNode(tree(), keys);
}

bool tst_FormItemClassification::isOn(const QStringList& keys) const
{
    QStandardItem* found = node(keys);
    return found && found->data(switchRole).toString() == "1";
}

bool tst_FormItemClassification::save()
{
    // Every answer of the save has reached the form, and each rebuilt the tree.
    return _session->accept(_classification) && tree()->rowCount() == 3 && node({"1"});
}

void tst_FormItemClassification::rightClick(QStandardItem* item)
{
    const QRect place = _view->visualRect(item->index());
    // The release would go to the chooser that the press opened.
    QTest::mousePress(_view->viewport(), Qt::RightButton, Qt::NoModifier, place.center());
}

void tst_FormItemClassification::treeShowsEveryFamily()
{
    // Families in descending order of their keys, also one no classification names.
    QStringList families;
    for (int row = 0; row < tree()->rowCount(); ++row)
        families << tree()->item(row)->data(NKItemRoles::ValueRole).toString();
    QCOMPARE(families, (QStringList{"3", "2", "1"}));
    QCOMPARE(tree()->item(2)->text(), QString("Alimentos"));
    QCOMPARE(node({"3"})->rowCount(), 0);
    QVERIFY(isOn({"1", "11", "21", "31"}));
    QCOMPARE(node({"1", "11", "21", "31"})->text(), QString("Retornables"));
    QVERIFY(isOn({"1", "11", "22"}));
    QCOMPARE(node({"1", "12"})->rowCount(), 0);
    QVERIFY(isOn({"2", "13"}));
    // A disabled classification is not shown, nor is one of family 11,
    // which is no family.
    QVERIFY(!node({"2", "11"}));
    QVERIFY(!node({"11"}));
}

void tst_FormItemClassification::saveWithoutChangeKeepsThePaths()
{
    const QStringList before = _session->rows(storedPaths);
    QVERIFY(save());
    const QStringList after = _session->rows(storedPaths);
    QCOMPARE(pathsOf(after), pathsOf(before));
    // The records the tree does not show are the same records still.
    QVERIFY(after.contains("5|2|11||"));
    QVERIFY(after.contains("6|3|||"));
    QVERIFY(after.contains("7|11|12||"));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM invItemClassification WHERE pkyItemClassification = 5"),
             QStringList{"0"});
    // One record per switched-on leaf: no separate record for a group's
    // sub-family.
    QCOMPARE(pathsOf(after).filter(QRegularExpression("^1\\|11\\|\\|")).size(), 0);
}

void tst_FormItemClassification::switchingOffASubFamilyDropsItsPaths()
{
    // A family cannot be switched.
    _classification->metaObject()->invokeMethod(_classification, "changeItemStatus",
                                                Q_ARG(QModelIndex, node({"1"})->index()));
    QVERIFY(isOn({"1"}));
    _view->expandAll();
    QVERIFY(QMetaObject::invokeMethod(_classification, "changeItemStatus",
                                      Q_ARG(QModelIndex, node({"1", "11"})->index())));
    QVERIFY(!isOn({"1", "11"}));
    QVERIFY(!isOn({"1", "11", "21"}));
    QVERIFY(!isOn({"1", "11", "21", "31"}));
    QVERIFY(isOn({"1", "12"}));
    QVERIFY(save());
    const QStringList paths = pathsOf(_session->rows(storedPaths));
    QCOMPARE(paths, (QStringList{"11|12||", "1|12||", "2|11||", "2|13||", "3|||"}));
}

void tst_FormItemClassification::switchingOnASubGroupSwitchesItsAncestors()
{
    // The switched-off paths are no longer stored: put the sub-group back.
    QStandardItem* group = node({"1", "12"});
    QVERIFY(group);
    QVERIFY(QMetaObject::invokeMethod(_classification, "changeItemStatus",
                                      Q_ARG(QModelIndex, node({"1", "12"})->index())));
    QVERIFY(!isOn({"1", "12"}));
    QVERIFY(QMetaObject::invokeMethod(_classification, "changeItemStatus",
                                      Q_ARG(QModelIndex, node({"1", "12"})->index())));
    QVERIFY(isOn({"1", "12"}));
    QVERIFY(isOn({"1"}));
}

void tst_FormItemClassification::chooserOffersTheMissingChildren()
{
    // Drinks switched off under family 1 and saved, as an earlier case
    // leaves it.
    if (isOn({"1", "11"})) {
        QVERIFY(QMetaObject::invokeMethod(_classification, "changeItemStatus",
                                          Q_ARG(QModelIndex, node({"1", "11"})->index())));
        QVERIFY(save());
    }
    _view->expandAll();
    // The sub-families not yet under family 1.
    QStandardItem* family = node({"1"});
    _view->setCurrentIndex(family->index());
    rightClick(family);
    auto* choice = _classification->findChild<QComboBox*>("cbxCategoryChoice");
    if (!choice) {
        // The chooser is a window of its own.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!choice)
                choice = top->findChild<QComboBox*>("cbxCategoryChoice");
        }
    }
    QVERIFY(choice);
    QTRY_VERIFY(choice->isVisible());
    QStringList offered;
    for (int index = 0; index < choice->count(); ++index)
        offered << choice->itemData(index).toString();
    QCOMPARE(offered, (QStringList{"13", "11"}));
    QCOMPARE(choice->currentIndex(), 0);

    // Adding Bebidas under family 1 again and a new group under it.
    choice->setCurrentIndex(1);
    auto* add = choice->parentWidget()->findChild<QToolButton*>("tbtAddCategory");
    QVERIFY(add->isEnabled());
    add->click();
    QVERIFY(!choice->isVisible());
    QVERIFY(isOn({"1", "11"}));

    QStandardItem* subFamily = node({"1", "11"});
    _view->expand(subFamily->index());
    _view->setCurrentIndex(subFamily->index());
    rightClick(subFamily);
    QTRY_VERIFY(choice->isVisible());
    offered.clear();
    for (int index = 0; index < choice->count(); ++index)
        offered << choice->itemData(index).toString();
    // The new sub-family node has no group yet: every group, in reverse order.
    QCOMPARE(offered, (QStringList{"22", "21"}));
    choice->setCurrentIndex(1);
    add->click();
    QVERIFY(isOn({"1", "11", "21"}));

    // A left press opens nothing; a sub-group gets no chooser.
    QStandardItem* group = node({"1", "11", "21"});
    QTest::mouseClick(_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      _view->visualRect(group->index()).center());
    QVERIFY(!choice->isVisible());

    QVERIFY(save());
    const QStringList paths = pathsOf(_session->rows(storedPaths));
    QVERIFY2(paths.contains("1|11|21|"), qPrintable(paths.join(' ')));
    QVERIFY(!paths.contains("1|11||"));
}

// The tree as the user sees it, every branch open, with the switches of
// the families and of the branches every case leaves alike.
void tst_FormItemClassification::picture()
{
    // One switched-off branch among the switched-on ones.
    QVERIFY(QMetaObject::invokeMethod(_classification, "changeItemStatus",
                                      Q_ARG(QModelIndex, node({"1", "12"})->index())));
    QVERIFY(!isOn({"1", "12"}));
    _view->expandAll();
    _classification->resize(469, 447);
    QVERIFY(ScreenshotTestSupport::save(_classification, QStringLiteral("FormItemClassification.png")));
    QStringList shown;
    for (const QStringList& path : {QStringList{"1"}, QStringList{"1", "11"}, QStringList{"1", "11", "21"},
                                    QStringList{"1", "12"}, QStringList{"2"}, QStringList{"2", "13"},
                                    QStringList{"3"}}) {
        QStandardItem* found = node(path);
        QVERIFY2(found, qPrintable(path.join('/')));
        shown << path.join('/') + ' ' + found->text() + (isOn(path) ? " on" : " off");
    }
    QCOMPARE(shown, (QStringList{"1 Alimentos on", "1/11 Bebidas on", "1/11/21 Gaseosas on", "1/12 Abarrotes off",
                                 "2 Vehículos on", "2/13 Camionetas on", "3 Limpieza on"}));
}

QTEST_MAIN(tst_FormItemClassification)
#include "tst_formitemclassification.moc"
