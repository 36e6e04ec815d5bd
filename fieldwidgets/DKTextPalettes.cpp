#include "DKTextPalettes.h"

QPalette DKTextPalettes::withText(const QPalette& base, const QBrush& text)
{
    QPalette palette;
    if (const QPalette* made = known(base, text)) {
        palette = *made;
    } else {
        palette = base;
        palette.setBrush(QPalette::Text, text);
        const TextPalette kept{base, text, palette};
        if (_palettes.size() < DKTextPalettes::kept) {
            _palettes.append(kept);
        } else {
            _palettes[_oldest] = kept;
            _oldest = (_oldest + 1) % DKTextPalettes::kept;
        }
    }
    palette.setCurrentColorGroup(base.currentColorGroup());
    return palette;
}

// The palette made before from the same palette with the same text: a
// palette's key changes with any change of its colours, and its resolve
// mask is its own.
const QPalette* DKTextPalettes::known(const QPalette& base, const QBrush& text) const
{
    for (const TextPalette& made : _palettes) {
        if (made.base.cacheKey() == base.cacheKey() && made.base.resolve() == base.resolve() && made.text == text)
            return &made.palette;
    }
    return nullptr;
}
