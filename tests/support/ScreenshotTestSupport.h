#ifndef SCREENSHOTTESTSUPPORT_H
#define SCREENSHOTTESTSUPPORT_H

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include "FileTestSupport.h"

// Pictures of the forms as the tests leave them, kept in the build's
// screenshots folder for whoever reviews the look of a change.
namespace ScreenshotTestSupport {

// Saves a picture of `widget` under `fileName` in the screenshots folder,
// creating the folder when needed; false when it cannot be written.
inline bool save(QWidget* widget, const QString& fileName)
{
    const QString folder = FileTestSupport::buildPath("screenshots");
    return QDir().mkpath(folder) && widget->grab().save(folder + QLatin1Char('/') + fileName);
}

// Names of the widgets shown inside `form` whose text size is not the
// form's own; empty when the whole form reads in one size.
inline QStringList widgetsOfOtherFontSize(const QWidget* form)
{
    QStringList names;
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(form) && widget->font().pointSizeF() != form->font().pointSizeF())
            names << widget->objectName() + QLatin1Char(':') + QString::number(widget->font().pointSizeF());
    }
    return names;
}

} // namespace ScreenshotTestSupport

#endif // SCREENSHOTTESTSUPPORT_H
