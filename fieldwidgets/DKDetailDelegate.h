#ifndef DKDETAILDELEGATE_H
#define DKDETAILDELEGATE_H

#include "DolvanQtPluginsGlobal.h"

#include <QBrush>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QVector>

// The item delegate of a detail grid's cells, a styled item delegate that
// fills a cell's options as it does, at less cost: a cell with a colour of
// its own for its text is given its palette from those it gave cells
// before, already holding that colour, where the styled delegate made a
// palette of its own for every such cell it painted. A form's own delegate,
// of the grid or of a column, replaces it as ever.
class DOLVAN_QTPLUGINS_EXPORT DKDetailDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // How many palettes with a text colour the delegate keeps at most.
    static constexpr int keptPalettes = 8;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // A palette with the colour of a text set, and the one it was made from.
    struct TextPalette
    {
        QPalette base;
        QBrush text;
        QPalette palette;
    };

    QPalette withText(const QPalette& base, const QBrush& text) const;

    mutable QVector<TextPalette> _palettes;
    mutable int _oldest = 0;
};

#endif // DKDETAILDELEGATE_H
