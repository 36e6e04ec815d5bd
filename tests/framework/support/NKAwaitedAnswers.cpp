#include "NKAwaitedAnswers.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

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

void addAwaitedCells(QWidget* widget, QStringList* awaited)
{
    const QString searching = DKForeignTextField::searchingText();
    for (const QAbstractItemView* view : widget->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            continue;
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (model->index(row, column).data().toString().endsWith(searching))
                    *awaited << QStringLiteral("%1: the key of row %2, column %3 looked up")
                                    .arg(view->objectName())
                                    .arg(row)
                                    .arg(column);
            }
        }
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
