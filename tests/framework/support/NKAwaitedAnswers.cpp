#include "NKAwaitedAnswers.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

namespace {

constexpr int settleTimeoutMs = 10000;

// The forms whose answers the widget shows: the widget's own form, the
// forms it sits in and those within it.
QList<NKComponentBase*> formsOf(QWidget* widget)
{
    QList<NKComponentBase*> forms = widget->findChildren<NKComponentBase*>();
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
        if (host && !host->unansweredQueries(name).isEmpty())
            *awaited << QStringLiteral("%1: a query unanswered").arg(name);
        if (form->storedLinesPending())
            *awaited << QStringLiteral("%1: the record's lines").arg(name);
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
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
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
    addAwaitedKeys(widget, &awaited);
    addAwaitedCells(widget, &awaited);
    return awaited;
}

bool NKAwaitedAnswers::waitFor(QWidget* widget, const QString& purpose)
{
    if (QTest::qWaitFor([widget] { return of(widget).isEmpty(); }, settleTimeoutMs))
        return true;
    qWarning("Still awaited after ten seconds, for %s:\n%s", qPrintable(purpose),
             qPrintable(of(widget).join(QLatin1Char('\n'))));
    return false;
}
