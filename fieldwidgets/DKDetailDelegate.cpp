#include "DKDetailDelegate.h"

// The options are filled by the styled delegate, which sets a cell's text
// colour in all the colour groups of the option's palette, making the
// palette a copy of its own unless the palette already holds that colour in
// every group: the option is given such a palette first.
void DKDetailDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option->palette = withText(option->palette, qvariant_cast<QBrush>(foreground));
    QStyledItemDelegate::initStyleOption(option, index);
}

// The palette with the text's brush set in every colour group, as
// QPalette::setBrush sets it; palettes alike share their colours (a
// palette's key changes with any change of its colours).
QPalette DKDetailDelegate::withText(const QPalette& base, const QBrush& text) const
{
    QPalette palette;
    bool known = false;
    for (const TextPalette& kept : qAsConst(_palettes)) {
        if (kept.base.cacheKey() == base.cacheKey() && kept.base.resolve() == base.resolve() && kept.text == text) {
            palette = kept.palette;
            known = true;
            break;
        }
    }
    if (!known) {
        palette = base;
        palette.setBrush(QPalette::Text, text);
        const TextPalette made{base, text, palette};
        if (_palettes.size() < keptPalettes) {
            _palettes.append(made);
        } else {
            _palettes[_oldest] = made;
            _oldest = (_oldest + 1) % keptPalettes;
        }
    }
    palette.setCurrentColorGroup(base.currentColorGroup());
    return palette;
}
