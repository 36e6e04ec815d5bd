/*
 * Reads and writes row 0 of a form's record model through one cell finder, so a missing model,
 * column or item gives false, an empty text or no write.
 */
#include "NKShownRecord.h"

#include "NKComponentBase.h"

#include <QStandardItemModel>

namespace {

QStandardItem* cell(const NKComponentBase& form, int column)
{
    const QStandardItemModel* record = form.componentObjectModel();
    return record && column >= 0 ? record->item(0, column) : nullptr;
}

} // namespace

bool NKShownRecord::has(const NKComponentBase& form, int column)
{
    return cell(form, column) != nullptr;
}

QString NKShownRecord::text(const NKComponentBase& form, int column)
{
    const QStandardItem* found = cell(form, column);
    return found ? found->data(Qt::DisplayRole).toString().simplified() : QString();
}

void NKShownRecord::setText(const NKComponentBase& form, int column, const QString& text)
{
    // The text is stored as given; only reading simplifies blanks.
    if (QStandardItem* found = cell(form, column))
        found->setData(text, Qt::DisplayRole);
}
