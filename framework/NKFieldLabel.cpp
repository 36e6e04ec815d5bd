/*
 * Finds a field's label by trying the buddies of the whole form first, then the layout of the
 * field's parent. The text found is cleaned the same way in each case, and a null label gives an
 * empty string.
 */
#include "NKFieldLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

QString labelText(const QLabel* label)
{
    QString text = label ? label->text() : QString();
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    // Repeats for labels with several colons or spaces between them: "&Name : :" ends as "Name".
    while (text.endsWith(QLatin1Char(':')))
        text = text.left(text.size() - 1).trimmed();
    return text;
}

} // namespace

QString NKFieldLabel::of(const QWidget& form, const QWidget* field)
{
    if (!field)
        return QString();
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return labelText(label);
    }
    const QWidget* parent = field->parentWidget();
    if (auto* formLayout = qobject_cast<QFormLayout*>(parent ? parent->layout() : nullptr))
        return labelText(qobject_cast<QLabel*>(formLayout->labelForField(const_cast<QWidget*>(field))));
    auto* grid = qobject_cast<QGridLayout*>(parent ? parent->layout() : nullptr);
    const int index = grid ? grid->indexOf(const_cast<QWidget*>(field)) : -1;
    if (index < 0)
        return QString();
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Only the cell directly to the left is looked at. A field in column 0, an empty cell or a
    // widget that is not a QLabel gives an empty text.
    QLayoutItem* before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
    return labelText(qobject_cast<const QLabel*>(before ? before->widget() : nullptr));
}
