#ifndef DKTEXTPALETTES_H
#define DKTEXTPALETTES_H

#include "DolvanQtPluginsGlobal.h"

#include <QBrush>
#include <QPalette>
#include <QVector>

// Palettes with the colour of a cell's text set, kept for the cells to come.
// The styled item delegate sets the colour a cell's model gives its text in
// every colour group of the cell's palette, which copies the palette unless
// it holds that colour already: a cell given a palette from here first
// costs no copy. A few palettes are kept, the oldest made replaced first.
class DOLVAN_QTPLUGINS_EXPORT DKTextPalettes
{
public:
    static constexpr int kept = 8;

    // The palette with the brush as its text's in every colour group, as
    // QPalette::setBrush sets it, in the palette's current colour group.
    QPalette withText(const QPalette& base, const QBrush& text);

private:
    // A palette with the colour of a text set, and the one it was made from.
    struct TextPalette
    {
        QPalette base;
        QBrush text;
        QPalette palette;
    };

    const QPalette* known(const QPalette& base, const QBrush& text) const;

    QVector<TextPalette> _palettes;
    int _oldest = 0;
};

#endif // DKTEXTPALETTES_H
