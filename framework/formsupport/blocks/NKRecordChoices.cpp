/*
 * Ties pairs of radio buttons to columns of a record's row 0: add registers the pairs, show sets
 * them from the cells and write stores them back.
 */
#include "NKRecordChoices.h"

#include "NKKeyRange.h"

#include <QRadioButton>
#include <QStandardItemModel>
#include <QVariant>

void NKRecordChoices::add(int column, QRadioButton* whenTrue, QRadioButton* whenFalse)
{
    _choices << Choice{column, whenTrue, whenFalse};
}

void NKRecordChoices::show(const QStandardItemModel* record) const
{
    for (const Choice& choice : _choices) {
        // Without a record or a cell the value counts as false, as do an empty text, "0" and
        // "false"; other texts select whenTrue.
        const QStandardItem* cell = record ? record->item(0, choice.column) : nullptr;
        const bool value = cell && QVariant(cell->data(Qt::DisplayRole).toString().trimmed()).toBool();
        (value ? choice.whenTrue : choice.whenFalse)->setChecked(true);
    }
}

void NKRecordChoices::write(QStandardItemModel* record) const
{
    for (const Choice& choice : _choices) {
        if (QStandardItem* cell = record ? record->item(0, choice.column) : nullptr)
            cell->setData(choice.whenTrue->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), Qt::DisplayRole);
    }
}

void NKRecordChoices::limitCodes(DKLineField* key, bool adding, quint64 firstNew, quint64 last)
{
    // With the defaults a new record is held to 101..65535, a saved one to 1..65535.
    NKKeyRange::apply(key, adding ? firstNew : 1, last);
}
