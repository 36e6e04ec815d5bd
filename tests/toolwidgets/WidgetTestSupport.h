#ifndef WIDGETTESTSUPPORT_H
#define WIDGETTESTSUPPORT_H

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTextDocumentFragment>
#include <QtTest>

// Checks shared by the tests of the toolkit's widgets.
namespace WidgetTestSupport {

inline QString imagePath(const QString& imageName)
{
    return QStringLiteral(":/Resources/Images/") + imageName;
}

// Whether the icon draws the compiled-in picture of that name.
inline bool showsImage(const QIcon& icon, const QString& imageName, const QSize& size)
{
    if (!QFile::exists(imagePath(imageName)) || icon.isNull())
        return false;
    const QIcon expected(imagePath(imageName));
    return icon.pixmap(size).toImage() == expected.pixmap(size).toImage();
}

// The text a user reads in a rich-text tool tip.
inline QString plainText(const QString& richText)
{
    return QTextDocumentFragment::fromHtml(richText).toPlainText();
}

// Shows the widget as the active window, so that its shortcuts are live.
inline bool showActive(QWidget* widget)
{
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

} // namespace WidgetTestSupport

#endif // WIDGETTESTSUPPORT_H
