#include "ScreenshotTestSupport.h"

#include "FileTestSupport.h"
#include "NKAwaitedAnswers.h"
#include "NKTestClerk.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

bool ScreenshotTestSupport::save(QWidget* widget, const QString& fileName)
{
    if (!NKAwaitedAnswers::waitFor(widget, QStringLiteral("the picture ") + fileName))
        return false;
    // The clerk's run of a test takes its pictures beside the
    // administrator's, never over them while that run writes them.
    const QString folder =
        FileTestSupport::buildPath(NKTestClerk::isAsked() ? "screenshots/clerk" : "screenshots");
    return QDir().mkpath(folder) && widget->grab().save(folder + QLatin1Char('/') + fileName);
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
