/*
 * Lets Esc pass the delegate, both as key press and as shortcut override, since QItemDelegate
 * would otherwise consume either one.
 */
#include "NKFieldDelegate.h"

#include <QKeyEvent>

bool NKFieldDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        return false;
    return QItemDelegate::eventFilter(watched, event);
}
