#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKFormWindow.h"
#include "NKNavigationItems.h"
#include "NKTestMessageBoxes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolBox>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

// The part of the widget that the widgets around it, up to the desk, leave
// in view, in the desk's coordinates.
QRect shownPart(const QWidget* widget, const QWidget* desk)
{
    QRect shown = widget->rect();
    for (const QWidget* inner = widget; inner != desk && inner->parentWidget(); inner = inner->parentWidget())
        shown = shown.translated(inner->pos()) & inner->parentWidget()->rect();
    return shown;
}

// Names the scroll areas between the widget and its window that scroll on a
// side the desk had room for (the window narrower or lower than the desk):
// the window did not open at its form's size.
QStringList needlessScrolling(const QWidget* form, const QMdiSubWindow* window, const QSize& desk)
{
    QStringList scrolling;
    QList<const QScrollArea*> areas;
    for (const QWidget* inner = form; inner && inner != window; inner = inner->parentWidget()) {
        if (const auto* area = qobject_cast<const QScrollArea*>(inner))
            areas << area;
    }
    for (const QScrollArea* area : form->findChildren<QScrollArea*>(QStringLiteral("scaFormBody")))
        areas << area;
    for (const QScrollArea* area : qAsConst(areas)) {
        if (window->width() < desk.width() && area->horizontalScrollBar()->maximum() > 0)
            scrolling << area->metaObject()->className() + QStringLiteral(" across");
        if (window->height() < desk.height() && area->verticalScrollBar()->maximum() > 0)
            scrolling << area->metaObject()->className() + QStringLiteral(" down");
    }
    return scrolling;
}

} // namespace

// The demo as the run command starts it, every form of the build loaded, in
// a client window of a 1366x768 screen: each entry of the navigation,
// clicked in turn as a user clicks it, opens its form on the desk without
// bringing the client down, whatever the host asks of the form before its
// window is shown. The form's window lies within the desk, as large as its
// form asks where the desk has room, and its accept button shows whole
// without scrolling.
class tst_DemoNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyEntryOpensItsForm_data();
    void everyEntryOpensItsForm();

private:
    // The form's window lies within the desk, opens as large as the form
    // asks where the desk has room and shows its accept button whole.
    void checkFitsTheDesk(NKComponentBase& form);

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
    QCOMPARE(_session->panel()->size(), NKClientTestSession::screenSize());
}

void tst_DemoNavigation::cleanupTestCase()
{
    _session.reset();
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
    QVERIFY(_session->clickNavigationEntry(module, form));

    QVERIFY2(panel->hasComponentWindow(form), "the form did not open on the desk");
    NKComponentBase* opened = panel->findComponent(form);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitFor([opened] { return opened->initPartComplete(); }, ReplyTimeoutMs));
    QVERIFY(opened->isVisible());
    checkFitsTheDesk(*opened);
    // Closing the untouched form leaves the desk as it was for the next one.
    QVERIFY(panel->closeComponent(form));
    QVERIFY(!panel->hasComponentWindow(form));
}

void tst_DemoNavigation::checkFitsTheDesk(NKComponentBase& form)
{
    auto* window = qobject_cast<QMdiSubWindow*>(&NKFormWindow::of(form));
    QVERIFY(window);
    QMdiArea* area = window->mdiArea();
    QVERIFY(area);
    // Its layouts settle, the desk too (a panel beside it shown for the
    // form narrows it, and the window follows).
    QTest::qWait(0);
    QTest::qWaitFor([&] { return QRect(QPoint(0, 0), area->viewport()->size()).contains(window->geometry()); },
                    2000);
    const QSize desk = area->viewport()->size();
    QVERIFY2(desk.width() > 800 && desk.height() > 400,
             qPrintable(QStringLiteral("desk %1x%2").arg(desk.width()).arg(desk.height())));
    const QRect placed = window->geometry();
    QVERIFY2(QRect(QPoint(0, 0), desk).contains(placed),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 on a desk of %5x%6")
                            .arg(placed.x()).arg(placed.y()).arg(placed.width())
                            .arg(placed.height()).arg(desk.width()).arg(desk.height())));
    const QStringList scrolling = needlessScrolling(&form, window, desk);
    QVERIFY2(scrolling.isEmpty(),
             qPrintable(QStringLiteral("window %1x%2 scrolls: %3")
                            .arg(placed.width()).arg(placed.height()).arg(scrolling.join(", "))));

    // A tool form has no command bar of the framework's.
    if (form.componentType() == NKComponentBase::Tool)
        return;
    auto* bar = form.findChild<NKComponentCommandBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    QAbstractButton* accept = bar->pbtAccept;
    QVERIFY(accept->isVisible());
    const QRect shown = shownPart(accept, area->viewport());
    QVERIFY2(shown.size() == accept->size(),
             qPrintable(QStringLiteral("accept %1x%2, shown %3x%4")
                            .arg(accept->width()).arg(accept->height())
                            .arg(shown.width()).arg(shown.height())));
    QVERIFY2(accept->width() >= accept->minimumSizeHint().width(),
             qPrintable(QStringLiteral("accept squeezed to %1").arg(accept->width())));
}

QTEST_MAIN(tst_DemoNavigation)
#include "tst_demonavigation.moc"
