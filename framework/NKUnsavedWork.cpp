/*
 * Detects a user's edits by comparing two text snapshots of a form. An application-wide event
 * filter calls touch() ahead of the press itself, and the first touch stores state() in a child
 * object of the form. hasChanges() takes a second snapshot and compares the two, while reset()
 * drops the first so that the next press starts afresh. The confirm functions ask only when the
 * snapshots differ, and closeKeepingWork() raises a flag that silences confirmDiscard() while the
 * window closes.
 */
#include "NKUnsavedWork.h"

#include "NKComponentBase.h"
#include "NKFormMessage.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTextEdit>

namespace {

// Hands every key and mouse press to the forms it lands in (the form and
// each form around it), before the widget takes it.
class UserInputWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        // Qt sends ShortcutOverride ahead of KeyPress, and a key taken by a shortcut brings no
        // KeyPress at all, so the snapshot cannot wait for that one.
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        // The climb goes on past the first form found: a line form and the form that holds it each
        // keep their own snapshot, and a question about the outer one looks only at its own.
        for (QWidget* widget = static_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (auto* form = qobject_cast<NKComponentBase*>(widget))
                NKUnsavedWork::touch(*form);
        }
        // False lets the event go on to its widget; true would swallow the user's input.
        return false;
    }
};

void appendModel(QStringList& state, const QAbstractItemModel* model)
{
    if (!model)
        return;
    // The sizes go first so that equal cells in another shape differ: two rows of one column
    // holding a and b give 2, 1, a, b, while one row of two columns gives 1, 2, a, b.
    state << QString::number(model->rowCount()) << QString::number(model->columnCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            state << model->index(row, column).data(Qt::EditRole).toString();
    }
}

// Appends the value a user can change in an input widget; false for any
// other widget.
bool appendValue(QStringList& state, const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        state << line->text();
    else if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        state << text->toPlainText();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        state << plain->toPlainText();
    // A list's choice is the entry chosen, wherever the list holds it: a
    // list the form fills again keeps the choice at another row.
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        state << combo->currentData().toString() << combo->currentText();
    else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        state << spin->text();
    else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        state << QString::number(static_cast<const QAbstractButton*>(widget)->isChecked());
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        // A combo's list is what it offers, not what the user chose.
        if (!qobject_cast<const QComboBox*>(view->parentWidget() ? view->parentWidget()->parentWidget() : nullptr))
            appendModel(state, view->model());
    }
    else
        return false;
    return true;
}

} // namespace

NKUnsavedWork::NKUnsavedWork(NKComponentBase& form)
    : QObject(&form)
    , _form(form)
{
    setObjectName(QStringLiteral("unsavedWork"));
}

void NKUnsavedWork::watchUserInput()
{
    static QPointer<UserInputWatcher> watcher;
    if (watcher || !qApp)
        return;
    // The application owns the watcher and the QPointer turns null when it is destroyed, so
    // repeated calls add no second filter.
    watcher = new UserInputWatcher(qApp);
    qApp->installEventFilter(watcher);
}

NKUnsavedWork* NKUnsavedWork::of(NKComponentBase& form, bool create)
{
    // Direct children only: a recursive search could return the object of a line form nested in
    // this form.
    auto* work = form.findChild<NKUnsavedWork*>(QString(), Qt::FindDirectChildrenOnly);
    if (!work && create)
        work = new NKUnsavedWork(form);
    return work;
}

void NKUnsavedWork::touch(NKComponentBase& form)
{
    NKUnsavedWork* work = of(form, true);
    if (work->_touched)
        return;
    // Later presses must not replace the snapshot, or edits already made would become the starting
    // point and no longer count.
    work->_touched = true;
    work->_before = work->state();
}

bool NKUnsavedWork::hasChanges(NKComponentBase& form)
{
    const NKUnsavedWork* work = of(form, false);
    // Content decides, not activity: a 5 changed to 6 and back to 5 leaves no change.
    return work && work->_touched && work->state() != work->_before;
}

bool NKUnsavedWork::confirmDiscard(NKComponentBase& form)
{
    NKUnsavedWork* work = of(form, false);
    if (!work || work->_keeping || !hasChanges(form))
        return true;
    if (!NKFormMessage::confirmed(form.title(), tr("¿Descartar los cambios?")))
        return false;
    reset(form);
    return true;
}

bool NKUnsavedWork::confirmLeaving(const QList<NKComponentBase*>& forms)
{
    QList<NKComponentBase*> changed;
    QStringList titles;
    for (NKComponentBase* form : forms) {
        if (!form || insideAnotherForm(*form) || !hasChanges(*form))
            continue;
        changed << form;
        titles << form->title();
    }
    if (changed.isEmpty())
        return true;
    titles.sort(Qt::CaseInsensitive);
    const QString text = tr("Hay cambios sin guardar en: %1.\n¿Descartar los cambios?")
                             .arg(titles.join(QStringLiteral(", ")));
    if (!NKFormMessage::confirmed(tr("Salir"), text))
        return false;
    // Reached only after the user agrees; a refusal has returned above with every snapshot intact.
    for (NKComponentBase* form : qAsConst(changed))
        reset(*form);
    return true;
}

bool NKUnsavedWork::insideAnotherForm(const QWidget& form)
{
    for (QWidget* outer = form.parentWidget(); outer; outer = outer->parentWidget()) {
        if (qobject_cast<NKComponentBase*>(outer))
            return true;
    }
    return false;
}

void NKUnsavedWork::reset(NKComponentBase& form)
{
    if (NKUnsavedWork* work = of(form, false)) {
        work->_touched = false;
        work->_before.clear();
    }
}

bool NKUnsavedWork::closeKeepingWork(NKComponentBase& form, QWidget& window)
{
    NKUnsavedWork* work = of(form, true);
    work->_keeping = true;
    // The close event is handled inside close(), so the flag must be up before the call and come
    // down after it, even when the close is refused.
    const bool closed = window.close();
    work->_keeping = false;
    return closed;
}

QString NKUnsavedWork::state() const
{
    QStringList state;
    // The search is recursive and so reads the widgets of nested forms too, which is why
    // confirmLeaving() can skip those forms.
    const QList<QWidget*> widgets = _form.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (appendValue(state, widget))
            state << widget->objectName();
    }
    appendModel(state, _form.componentObjectModel());
    // The separator keeps neighbours apart: without it, 1 and 23 would read the same as 12 and 3.
    return state.join(QChar(0x1f));
}
