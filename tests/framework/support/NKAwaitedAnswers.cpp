#include "NKAwaitedAnswers.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKGridRowsProxy.h"
#include "NKTestMainWindow.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QWidget>

#include <functional>
#include <typeinfo>

namespace {

constexpr int settleTimeoutMs = 10000;
// Each round delivers what was posted before it began.
constexpr int postedRounds = 3;

// The forms whose answers the widget shows: the widget's own form, the
// forms it sits in and those within it; every form when the widget shows
// the host's window, whose status line tells what any form is loading.
QList<NKComponentBase*> formsOf(QWidget* widget)
{
    QList<NKComponentBase*> forms;
    if (widget->window() == NKMainWindowBase::mainWindowInstance()) {
        for (QWidget* shown : QApplication::allWidgets()) {
            if (auto* form = qobject_cast<NKComponentBase*>(shown))
                forms << form;
        }
        return forms;
    }
    forms = widget->findChildren<NKComponentBase*>();
    for (QWidget* around = widget; around; around = around->parentWidget()) {
        if (auto* form = qobject_cast<NKComponentBase*>(around))
            forms << form;
    }
    return forms;
}

void addAwaitedForms(QWidget* widget, QStringList* awaited)
{
    const auto* host = qobject_cast<NKTestMainWindow*>(NKMainWindowBase::mainWindowInstance());
    for (NKComponentBase* form : formsOf(widget)) {
        const QString name = form->componentName();
        // The test host knows each query it sent; the client's own host
        // tells by the form's state.
        if (host && !host->unansweredQueries(name).isEmpty())
            *awaited << QStringLiteral("%1: a query unanswered").arg(name);
        else if (!host && form->componentState() == NKComponentBase::Loading)
            *awaited << QStringLiteral("%1: loading").arg(name);
        if (form->storedLinesPending())
            *awaited << QStringLiteral("%1: the record's lines").arg(name);
    }
}

// A list a field offers from another form of the host, whose records have
// not come yet.
void addAwaitedLists(QWidget* widget, QStringList* awaited)
{
    NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance();
    if (!host)
        return;
    for (const DKForeignComboField* field : widget->findChildren<DKForeignComboField*>()) {
        NKComponentBase* list = host->findComponent(field->foreignComponentName());
        if (list && !list->initComplete())
            *awaited << QStringLiteral("%1: its list from %2").arg(field->objectName(), list->componentName());
    }
}

void addAwaitedKeys(QWidget* widget, QStringList* awaited)
{
    for (const DKForeignTextField* field : widget->findChildren<DKForeignTextField*>()) {
        if (field->status() == DKForeignTextField::Searching)
            *awaited << QStringLiteral("%1: its key looked up").arg(field->objectName());
    }
}

using AwaitedCell = std::function<void(const QModelIndex&)>;

bool isPlainProxy(const QAbstractItemModel* model)
{
    return typeid(*model) == typeid(NKGridRowsProxy) || typeid(*model) == typeid(QSortFilterProxyModel);
}

// The cells of a grid read straight from the items behind its proxies,
// where those proxies only sort and filter the rows of a plain item model:
// the bookkeeping of a wait costs the thread a test measures. A cell found
// is told as the view shows it, if it shows it. False where the model is
// anything else.
bool addAwaitedItems(const QAbstractItemModel* model, const QString& searching, const AwaitedCell& add)
{
    QList<const QAbstractProxyModel*> proxies;
    while (isPlainProxy(model)) {
        const auto* proxy = static_cast<const QAbstractProxyModel*>(model);
        proxies.prepend(proxy);
        model = proxy->sourceModel();
        if (!model)
            return false;
    }
    if (typeid(*model) != typeid(QStandardItemModel))
        return false;
    const auto* items = static_cast<const QStandardItemModel*>(model);
    for (int row = 0; row < items->rowCount(); ++row) {
        for (int column = 0; column < items->columnCount(); ++column) {
            const QStandardItem* item = items->item(row, column);
            if (!item || !item->data(Qt::DisplayRole).toString().endsWith(searching))
                continue;
            QModelIndex shown = item->index();
            for (const QAbstractProxyModel* proxy : qAsConst(proxies))
                shown = proxy->mapFromSource(shown);
            if (shown.isValid())
                add(shown);
        }
    }
    return true;
}

void addAwaitedModelCells(const QAbstractItemModel* model, const QString& searching, const AwaitedCell& add)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data().toString().endsWith(searching))
                add(cell);
        }
    }
}

void addAwaitedCells(QWidget* widget, QStringList* awaited)
{
    const QString searching = DKForeignTextField::searchingText();
    for (const QAbstractItemView* view : widget->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        // A header shows its table's model: its cells are the table's.
        if (!model || qobject_cast<const QHeaderView*>(view))
            continue;
        const AwaitedCell add = [view, awaited](const QModelIndex& cell) {
            *awaited << QStringLiteral("%1: the key of row %2, column %3 looked up")
                            .arg(view->objectName())
                            .arg(cell.row())
                            .arg(cell.column());
        };
        if (!addAwaitedItems(model, searching, add))
            addAwaitedModelCells(model, searching, add);
    }
}

} // namespace

QStringList NKAwaitedAnswers::of(QWidget* widget)
{
    QStringList awaited;
    addAwaitedForms(widget, &awaited);
    addAwaitedLists(widget, &awaited);
    addAwaitedKeys(widget, &awaited);
    addAwaitedCells(widget, &awaited);
    return awaited;
}

bool NKAwaitedAnswers::waitFor(QWidget* widget, const QString& purpose)
{
    // What an answer sets off in turn (a list filled from the records that
    // came) is posted, and what that does may post more: it is done before
    // the widget is judged.
    const auto settled = [widget] {
        for (int round = 0; round < postedRounds; ++round)
            QCoreApplication::sendPostedEvents();
        return of(widget).isEmpty();
    };
    if (QTest::qWaitFor(settled, settleTimeoutMs))
        return true;
    qWarning("Still awaited after ten seconds, for %s:\n%s", qPrintable(purpose),
             qPrintable(of(widget).join(QLatin1Char('\n'))));
    return false;
}
