/*
 * Turns the font set on a form into a style sheet rule that its child widgets follow.
 */
#include "NKFormFont.h"

#include <QWidget>

void NKFormFont::holdThroughout(QWidget& form)
{
    if (!form.testAttribute(Qt::WA_SetFont) || form.styleSheet().contains(QLatin1String("font")))
        return;
    const QFont font = form.font();
    QString sheet = form.styleSheet().trimmed();
    if (!sheet.isEmpty() && !sheet.endsWith(QLatin1Char(';')))
        sheet += QLatin1Char(';');
    // A font sized in pixels reports a point size of -1, so its pixel size is written instead.
    const QString size = font.pointSizeF() > 0 ? QString::number(font.pointSizeF()) + QStringLiteral("pt")
                                               : QString::number(font.pixelSize()) + QStringLiteral("px");
    form.setStyleSheet(sheet + QStringLiteral("font: %1 \"%2\";").arg(size, font.family()));
}
