#include "ScreenshotTestSupport.h"

#include "FileTestSupport.h"
#include "NKAwaitedAnswers.h"
#include "NKTestClerk.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace {

// Rounds of answers and the work they bring that a form is given to settle.
constexpr int settleRounds = 10;

} // namespace

bool ScreenshotTestSupport::save(QWidget* widget, const QString& fileName)
{
    // A window never shown leaves its layouts as they were when it was
    // last laid out, whatever was shown or hidden in it since: it is
    // shown for the picture and hidden again.
    QWidget* window = widget->window();
    const bool hidden = !window->isVisible();
    if (hidden)
        window->show();
    const bool settled = settle(widget, QStringLiteral("the picture ") + fileName);
    const QPixmap picture = widget->grab();
    if (hidden)
        window->hide();
    if (!settled)
        return false;
    // The clerk's run of a test takes its pictures beside the
    // administrator's, never over them while that run writes them.
    const QString folder =
        FileTestSupport::buildPath(NKTestClerk::isAsked() ? "screenshots/clerk" : "screenshots");
    return QDir().mkpath(folder) && picture.save(folder + QLatin1Char('/') + fileName);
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

QStringList ScreenshotTestSupport::widgetsOfOtherFontSize(const QWidget* form)
{
    QStringList names;
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(form) && widget->font().pointSizeF() != form->font().pointSizeF())
            names << widget->objectName() + QLatin1Char(':') + QString::number(widget->font().pointSizeF());
    }
    return names;
}
