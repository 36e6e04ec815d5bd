/*
 * Styles items of a totals row in place; both methods need an existing item, as they use it
 * unchecked.
 */
#include "NKTotalsRow.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStandardItem>

namespace {

const QColor labelColour(143, 62, 81);
const QColor sumColour(50, 55, 95);
constexpr int boldWeight = 75;

} // namespace

void NKTotalsRow::styleLabel(QStandardItem* label)
{
    // The item's own font is copied, changed and set back, so its family and size stay as they
    // were.
    QFont font = label->font();
    font.setWeight(boldWeight);
    font.setItalic(true);
    label->setFont(font);
    label->setForeground(QBrush(labelColour));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setEditable(false);
}

void NKTotalsRow::styleSum(QStandardItem* sum)
{
    sum->setEditable(false);
    sum->setTextAlignment(Qt::AlignCenter);
    QFont font = sum->font();
    font.setWeight(boldWeight);
    font.setItalic(false);
    sum->setFont(font);
    sum->setForeground(QBrush(sumColour));
}
