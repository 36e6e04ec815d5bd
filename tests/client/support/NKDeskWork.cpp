/*
 * Works the client's forms as a user would, with presses and clicks, and judges the outcome by the
 * form's current action and the desk's log. The constructor starts a copy of the log, and the
 * functions that save count the saved lines in that copy before and after the press. The session
 * must already have its main panel when an object is built, because the log model is taken from it
 * at once. Functions that return a value leave a failure to the caller, while the void ones fail
 * the test through QtTest macros.
 */
#include "NKDeskWork.h"

#include "NKAwaitedAnswers.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

} // namespace

NKDeskWork::NKDeskWork(NKClientTestSession& session, NKTestMessageBoxes& boxes)
    : _session(session)
    , _boxes(boxes)
{
    // Only rows inserted from here on are kept, each with its text at that moment. One signal may
    // announce several rows, hence the walk from first to last.
    QStandardItemModel* log = session.panel()->desk()->logModel();
    connect(log, &QStandardItemModel::rowsInserted, this, [this, log](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            _log << log->item(row)->text();
    });
}

NKComponentBase* NKDeskWork::startAdding(const QString& module, const QString& name)
{
    NKClientMainPanel* panel = _session.panel();
    NKComponentBase* form = panel->findComponent(name);
    // A form without a window is opened again from the navigation, and looked up anew after the
    // click, since it may not have existed before.
    if (!form || !panel->hasComponentWindow(name)) {
        if (!_session.clickNavigationEntry(module, name))
            return nullptr;
        form = panel->findComponent(name);
        if (!form || !QTest::qWaitFor([form] { return form->initComplete(); }, ReplyTimeoutMs))
            return nullptr;
    }
    // The order matters: the form's awaited answers come in first, then Add is pressed, and only
    // then is the Adding state waited for.
    if (!NKAwaitedAnswers::waitFor(form, QStringLiteral("a new document")) || !NKTestButtons::pressAdd(form)
        || !QTest::qWaitFor([form] { return form->componentCurrentAction() == NKComponentBase::Adding; },
                            ReplyTimeoutMs))
        return nullptr;
    return form;
}

bool NKDeskWork::acceptSaved(NKComponentBase* form)
{
    // Earlier saves leave the same text in the log, so one more line is awaited, not just any:
    // with two there already, the third counts.
    const int saved = _log.filter(savedText()).size();
    return NKTestButtons::pressAccept(form)
        && QTest::qWaitFor([&] { return _log.filter(savedText()).size() > saved; }, ReplyTimeoutMs);
}

void NKDeskWork::openFromList(NKComponentBase* form, const QString& key)
{
    auto* list = _session.panel()->searchPanel()->findChild<QTreeView*>(QStringLiteral("tvwBrowse"));
    QVERIFY(list && list->model());
    QModelIndexList found;
    // The search is run again on each try, so rows that arrive late are found; an empty model
    // simply gives no match.
    QTRY_VERIFY_WITH_TIMEOUT(!(found = list->model()->match(list->model()->index(0, 0), NKItemRoles::ValueRole, key,
                                                            1, Qt::MatchExactly | Qt::MatchRecursive))
                                  .isEmpty(),
                             ReplyTimeoutMs);
    // A row outside the viewport has no visual rectangle, so the list scrolls before the point is
    // taken.
    list->scrollTo(found.first());
    const QPoint at = list->visualRect(found.first()).center();
    // Qt's item views take a double click on an item that was not the last one pressed as a mere
    // press, so a single click goes first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(form->componentCurrentAction(), int(NKComponentBase::Editing), ReplyTimeoutMs);
}

void NKDeskWork::annul(NKComponentBase* form)
{
    const int saved = _log.filter(savedText()).size();
    // The answer is set before the press, so that it is ready when the question comes up.
    _boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(form));
    QTRY_VERIFY2_WITH_TIMEOUT(_log.filter(savedText()).size() > saved, qPrintable(logged()), ReplyTimeoutMs);
}

void NKDeskWork::addsWithoutAsking(NKComponentBase* form)
{
    QVERIFY(NKAwaitedAnswers::waitFor(form, QStringLiteral("the record shown")));
    const int asked = _boxes.shown().size();
    QVERIFY(NKTestButtons::pressAdd(form));
    // Either outcome ends the wait, so a question shown is reported at once by the comparison
    // below instead of after the whole timeout.
    QTRY_VERIFY_WITH_TIMEOUT(form->componentCurrentAction() == NKComponentBase::Adding || _boxes.shown().size() > asked,
                             ReplyTimeoutMs);
    QCOMPARE(_boxes.shown().size(), asked);
    QCOMPARE(form->componentCurrentAction(), int(NKComponentBase::Adding));
}

void NKDeskWork::noRefusalLogged() const
{
    for (const char* refusal : {"permiso", "no es del componente", "no se admite", "No se pudo"})
        QVERIFY2(!logged().contains(QLatin1String(refusal)), qPrintable(logged()));
}

// Adds position by position: "4|0|7" with {1, 0, 2} gives "5|0|9". Counts beyond the end of the
// list stay as they are, and surplus additions are ignored.
QString NKDeskWork::grownBy(const QString& counts, const QList<int>& added)
{
    QStringList grown = counts.split(QLatin1Char('|'));
    for (int index = 0; index < grown.size() && index < added.size(); ++index)
        grown[index] = QString::number(grown.at(index).toInt() + added.at(index));
    return grown.join(QLatin1Char('|'));
}
