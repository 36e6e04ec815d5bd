#include "ScreenshotTestSupport.h"

#include "FileTestSupport.h"
#include "NKAwaitedAnswers.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

bool ScreenshotTestSupport::save(QWidget* widget, const QString& fileName)
{
    if (!NKAwaitedAnswers::waitFor(widget, QStringLiteral("the picture ") + fileName))
        return false;
    // A window never shown leaves its layouts as they were when it was
    // last laid out, whatever was shown or hidden in it since: it is
    // shown for the picture and hidden again. Work the event loop holds
    // for the form (layouts, columns fitted to lines just read) is done
    // before the picture.
    QWidget* window = widget->window();
    const bool hidden = !window->isVisible();
    if (hidden)
        window->show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPixmap picture = widget->grab();
    if (hidden)
        window->hide();
    const QString folder = FileTestSupport::buildPath("screenshots");
    return QDir().mkpath(folder) && picture.save(folder + QLatin1Char('/') + fileName);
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
