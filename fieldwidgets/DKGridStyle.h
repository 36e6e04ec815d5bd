#ifndef DKGRIDSTYLE_H
#define DKGRIDSTYLE_H

#include "DolvanQtPluginsGlobal.h"

#include <QCache>
#include <QFont>
#include <QProxyStyle>
#include <QRectF>
#include <QGlyphRun>
#include <QList>

class QStyleOptionViewItem;
class QTextLine;

// The style the detail grids paint with: the application's style, except
// that a cell's text that shows whole on one line is drawn from a text
// shaped once per text, font, width and alignment, where the item painting
// of the style would shape it anew, several times, on every paint. What the
// cell shows stays what the style shows: its background, selection and
// colours come from the style, and the cells it must lay out itself (a check
// box, an icon, a text of several lines or too wide to show whole, the cell
// with the focus or an open editor) it paints as ever. The grids' cell
// editors paint through it too, since the item painting of every delegate
// asks the view's style. Under a style sheet, which hands the grid's style
// on to the grid's children, so does its header, whose labels are drawn the
// same way where they are one line within their section.
//
// The base style is made as the application makes its own; the cached path
// serves only styles known to paint items as the common style does, others
// paint everything themselves.
class DOLVAN_QTPLUGINS_EXPORT DKGridStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The one style of the application's grids, made when first asked for
    // and gone with the application.
    static DKGridStyle* shared();

    // How many shaped texts the shared style keeps at most; the least
    // recently drawn go first.
    static constexpr int keptTexts = 2000;

    explicit DKGridStyle(int kept = keptTexts);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // How many shaped texts the style holds now.
    int shapedTexts() const { return _texts.size(); }

    // The grid style a widget's style hands the painting of the widget's
    // items and their rows to as they are: that style itself, or the one
    // under a style sheet none of whose rules in force for the widget
    // speaks of items or their indicators (the sheet then passes items and
    // rows on as they are, after looking for rules that are not there).
    // None where another style or proxy stands between.
    static DKGridStyle* itemsStyleOf(const QWidget& widget);

private:
    struct TextKey
    {
        QString text;
        QFont font;
        // The cell's width, or unboundedWidth for a label.
        int width;
        int alignment;
        Qt::LayoutDirection direction;
        bool wrap;
        bool operator==(const TextKey& other) const;
    };
    friend uint qHash(const TextKey& key, uint seed);

    static constexpr int unboundedWidth = -1;

    // A text laid out for its cell or as a label: whether it shows whole on
    // one line, and then its glyphs as laid out and the measures of its line.
    struct ShapedText
    {
        bool plain = false;
        qreal height = 0;
        qreal width = 0;
        qreal advance = 0;
        // Where a cell's glyphs may paint, about the origin it is drawn at.
        QRectF ink;
        QList<QGlyphRun> runs;
    };

    static bool sheetsLeaveItems(const QWidget& widget);
    static bool sheetLeavesItems(const QString& sheet);
    bool servesItems() const;
    bool drawsPlainText(const QStyleOptionViewItem& item) const;
    bool drawCellFast(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const;
    bool drawCell(const QStyleOptionViewItem& item, const QStyleOptionViewItem* background, QPainter* painter,
                  const QWidget* widget) const;
    static bool paintsPanelOnly(const QStyleOptionViewItem& item, const QPainter* painter);
    static QStyleOptionViewItem textless(const QStyleOptionViewItem& item);
    static void drawShapedText(const QStyleOptionViewItem& item, const ShapedText& text, const QRect& textRect,
                               QPainter* painter);
    bool drawLabelFast(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                       const QString& text, QPalette::ColorRole textRole) const;
    const ShapedText* shapedText(const TextKey& key) const;
    static ShapedText* shape(const TextKey& key);
    static QRectF inkOf(const QTextLine& line, const QList<QGlyphRun>& runs);
    static void drawRuns(QPainter* painter, const QPointF& origin, const ShapedText& text);

    mutable QCache<TextKey, ShapedText> _texts;
    mutable int _servesItems = -1;
};

#endif // DKGRIDSTYLE_H
