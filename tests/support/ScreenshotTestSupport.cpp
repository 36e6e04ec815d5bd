#include "ScreenshotTestSupport.h"

#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKTestClerk.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

namespace {

// Rounds of answers and the work they bring that a form is given to settle.
constexpr int settleRounds = 10;
// The desk of a 1366x768 screen, less the client's bars and panels.
constexpr QSize deskSize(946, 580);

// The desk's look for a form that is a window of its own and was designed
// without a font, while this lives: the desk windows' font throughout.
class DeskLook
{
public:
    explicit DeskLook(QWidget* widget)
        : _form(takesTheLook(widget) ? widget : nullptr)
        , _sheet(widget->styleSheet())
    {
        if (_form)
            _form->setStyleSheet(NKFormWindow::deskStyleSheet() + _sheet);
    }
    ~DeskLook()
    {
        if (_form)
            _form->setStyleSheet(_sheet);
    }
    DeskLook(const DeskLook&) = delete;
    DeskLook& operator=(const DeskLook&) = delete;

private:
    // A form of its own window, no font of its own, and a sheet (if any)
    // of rules that the look's rule may come before.
    static bool takesTheLook(const QWidget* widget)
    {
        const QString sheet = widget->styleSheet();
        return widget->isWindow() && qobject_cast<const NKComponentBase*>(widget)
            && !widget->testAttribute(Qt::WA_SetFont) && !sheet.contains(QLatin1String("font"))
            && (sheet.trimmed().isEmpty() || sheet.contains(QLatin1Char('{')));
    }

    QWidget* _form;
    QString _sheet;
};

} // namespace

bool ScreenshotTestSupport::save(QWidget* widget, const QString& fileName)
{
    // A form shown as a window of its own and designed without a font
    // reads in the application's font, where the client's desk shows it in
    // its windows' font: it is pictured so.
    const DeskLook look(widget);
    // A window never shown leaves its layouts as they were when it was
    // last laid out, whatever was shown or hidden in it since: it is
    // shown for the picture and hidden again.
    QWidget* window = widget->window();
    const bool hidden = !window->isVisible();
    if (hidden)
        window->show();
    const bool settled = settle(widget, QStringLiteral("the picture ") + fileName);
    const QStringList unverified = unverifiedKeys(widget);
    const QPixmap picture = widget->grab();
    if (hidden)
        window->hide();
    if (!settled)
        return false;
    if (!unverified.isEmpty()) {
        qWarning("The picture %s shows keys not looked up, their forms not loaded: %s", qPrintable(fileName),
                 qPrintable(unverified.join(QLatin1String(", "))));
        return false;
    }
    // The clerk's run of a test takes its pictures beside the
    // administrator's, never over them while that run writes them.
    const QString folder =
        FileTestSupport::buildPath(NKTestClerk::isAsked() ? "screenshots/clerk" : "screenshots");
    return QDir().mkpath(folder) && picture.save(folder + QLatin1Char('/') + fileName);
}

ScreenshotTestSupport::OnTheDesk::OnTheDesk(QWidget* form)
    : _form(form)
    , _parent(form->parentWidget())
    , _shown(form->isVisible())
    , _desk(std::make_unique<QMdiArea>())
{
    _desk->resize(deskSize);
    _desk->show();
    _window = _desk->addSubWindow(NKFormWindow::deskContent(*form));
    NKFormWindow::styleForDesk(*_window);
    // The client names its desk windows after their forms' titles.
    auto* component = qobject_cast<NKComponentBase*>(form);
    _window->setWindowTitle(component ? component->title() : form->objectName());
    if (form->layout())
        form->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    _window->show();
    NKFormWindow::fitToDesk(*_window, NKFormWindow::roomOf(*_desk));
}

ScreenshotTestSupport::OnTheDesk::~OnTheDesk()
{
    qobject_cast<NKFormWindow*>(_window->widget())->takeWidget();
    _form->setParent(_parent);
    _form->setVisible(_shown);
}

bool ScreenshotTestSupport::OnTheDesk::save(const QString& fileName)
{
    return ScreenshotTestSupport::save(_window, fileName);
}

// The work the event loop holds for the form (layouts, columns fitted to
// lines just read) may ask the server again (a rate sheet shown looks its
// key up): the form settles when nothing is awaited once that work is done.
bool ScreenshotTestSupport::settle(QWidget* widget, const QString& purpose)
{
    for (int round = 0; round < settleRounds; ++round) {
        if (!NKAwaitedAnswers::waitFor(widget, purpose))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (NKAwaitedAnswers::of(widget).isEmpty())
            return true;
    }
    qWarning("Still asking after %d rounds, for %s", settleRounds, qPrintable(purpose));
    return false;
}

QStringList ScreenshotTestSupport::unverifiedKeys(const QWidget* widget)
{
    QStringList names;
    for (const DKForeignTextField* field : widget->findChildren<DKForeignTextField*>()) {
        if (field->isVisibleTo(widget) && field->labelText() == NKComponentBase::tr("Sin verificar"))
            names << field->objectName();
    }
    return names;
}

QStringList ScreenshotTestSupport::widgetsOfOtherFontSize(const QWidget* form)
{
    QStringList names;
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(form) && widget->font().pointSizeF() != form->font().pointSizeF())
            names << widget->objectName() + QLatin1Char(':') + QString::number(widget->font().pointSizeF());
    }
    return names;
}
