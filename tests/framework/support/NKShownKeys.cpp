/*
 * Looks up each named key field among the widget's descendants and reports the text beside it.
 */
#include "NKShownKeys.h"

#include "DKForeignTextField.h"

#include <QWidget>

QStringList NKShownKeys::of(const QWidget* widget, const QStringList& fields)
{
    // Each name adds exactly one entry, so positions match those in fields.
    QStringList shown;
    for (const QString& name : fields) {
        const auto* field = widget->findChild<DKForeignTextField*>(name);
        if (!field)
            shown << QStringLiteral("%1: missing").arg(name);
        else if (field->status() != DKForeignTextField::Valid)
            shown << QStringLiteral("%1: %2 (status %3)").arg(name, field->labelText()).arg(field->status());
        else
            shown << field->labelText();
    }
    return shown;
}
