#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKNavigationItems.h"
#include "NKTestMessageBoxes.h"

#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolBox>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

} // namespace

// The demo as the run command starts it, every form of the build loaded:
// each entry of the navigation, clicked in turn as a user clicks it, opens
// its form on the desk without bringing the client down, whatever the host
// asks of the form before its window is shown.
class tst_DemoNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyEntryOpensItsForm_data();
    void everyEntryOpensItsForm();

private:
    // The area page whose tree shows that model.
    QTreeView* areaPage(const QStandardItemModel* area) const;

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
};

void tst_DemoNavigation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
}

void tst_DemoNavigation::cleanupTestCase()
{
    _session.reset();
}

QTreeView* tst_DemoNavigation::areaPage(const QStandardItemModel* area) const
{
    for (QTreeView* view : _session->panel()->moduleToolBox()->findChildren<QTreeView*>()) {
        if (view->model() == area)
            return view;
    }
    return nullptr;
}

void tst_DemoNavigation::everyEntryOpensItsForm_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("form");
    NKClientMainPanel* panel = _session->panel();
    QToolBox* pages = panel->moduleToolBox();
    int entries = 0;
    for (int page = 0; page < pages->count(); ++page) {
        auto* view = qobject_cast<QTreeView*>(pages->widget(page));
        auto* area = view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
        for (int module = 0; area && module < area->rowCount(); ++module) {
            const QStandardItem* moduleItem = area->item(module);
            for (int row = 0; row < moduleItem->rowCount(); ++row) {
                const QString form = moduleItem->child(row)->data(NKNavigationItems::NameRole).toString();
                QTest::addRow("%s", qPrintable(form))
                    << moduleItem->data(NKNavigationItems::GroupRole).toString() << form;
                ++entries;
            }
        }
    }
    // The demo loads the forms of every module: a navigation this short
    // means the build's forms were not staged.
    QVERIFY2(entries > 50, qPrintable(QString::number(entries)));
}

void tst_DemoNavigation::everyEntryOpensItsForm()
{
    QFETCH(QString, module);
    QFETCH(QString, form);
    NKClientMainPanel* panel = _session->panel();
    QToolBox* pages = panel->moduleToolBox();
    QStandardItemModel* area = nullptr;
    QModelIndex entry;
    for (int page = 0; page < pages->count() && !entry.isValid(); ++page) {
        auto* view = qobject_cast<QTreeView*>(pages->widget(page));
        area = view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
        const QModelIndexList modules =
            area ? area->match(area->index(0, 0), NKNavigationItems::GroupRole, module, 1, Qt::MatchExactly)
                 : QModelIndexList();
        for (int row = 0; !modules.isEmpty() && row < area->rowCount(modules.first()); ++row) {
            const QModelIndex child = area->index(row, 0, modules.first());
            if (child.data(NKNavigationItems::NameRole).toString() == form)
                entry = child;
        }
    }
    QVERIFY(entry.isValid());
    QTreeView* page = areaPage(area);
    QVERIFY(page);
    pages->setCurrentWidget(page);
    page->expand(entry.parent());
    page->scrollTo(entry);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(entry).center());

    QVERIFY2(panel->hasComponentWindow(form), "the form did not open on the desk");
    NKComponentBase* opened = panel->findComponent(form);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitFor([opened] { return opened->initPartComplete(); }, ReplyTimeoutMs));
    QVERIFY(opened->isVisible());
    // Closing the untouched form leaves the desk as it was for the next one.
    QVERIFY(panel->closeComponent(form));
    QVERIFY(!panel->hasComponentWindow(form));
}

QTEST_MAIN(tst_DemoNavigation)
#include "tst_demonavigation.moc"
