#include "DKGridStyle.h"

#include "DKCellClip.h"
#include "DKGridLines.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>
#include <QtMath>

namespace {

// The styles whose item painting is the common style's: a cell's background
// and decorations first, then its text laid out in the text rectangle less
// the focus frame's margin, vertically aligned by the height of its line.
const char* const commonItemStyles[] = {"QFusionStyle", "QWindowsStyle"};

// The hint a grid style answers with itself, which a style sheet asks of
// the style under it as it asks any hint it knows no rule for.
const QStyle::StyleHint gridStyleHint = QStyle::StyleHint(QStyle::SH_CustomBase + 0x4b47);

// The width of the line the painter's text drawing lays a label out on.
const qreal labelLineWidth = 0x01000000;

bool breaksLines(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// A label the painter's text drawing would lay out as it stands: no tabs or
// returns it replaces, no spaces at its ends, no variants of its length.
bool plainLabel(const QString& text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace() || breaksLines(text))
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar(ushort(0x9c)))
            return false;
    }
    return true;
}

bool decorated(const QFont& font)
{
    return font.underline() || font.overline() || font.strikeOut();
}

// The position cut to the text engine's fixed point, as it cuts a position
// it is given to draw at.
qreal fixedPoint(qreal position)
{
    return int(position * 64) / 64.0;
}

QTextOption cellTextOption(int alignment, Qt::LayoutDirection direction, bool wrap)
{
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(direction);
    option.setAlignment(Qt::Alignment(alignment));
    return option;
}

} // namespace

// Where the glyphs of a cell's line may paint, about the shaped text's
// origin: the line and every glyph's box where the line places it, grown by
// a pixel for the antialiasing.
QRectF DKGridStyle::inkOf(const QTextLine& line, const QList<QGlyphRun>& runs)
{
    QRectF ink = line.naturalTextRect();
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int glyph = 0; glyph < glyphs.size() && glyph < positions.size(); ++glyph)
            ink |= font.boundingRect(glyphs.at(glyph)).translated(positions.at(glyph));
    }
    return ink.adjusted(-1, -1, 1, 1);
}

bool DKGridStyle::TextKey::operator==(const TextKey& other) const
{
    return width == other.width && alignment == other.alignment && direction == other.direction
           && wrap == other.wrap && text == other.text && font == other.font;
}

// The font is hashed by its size alone: hashing a whole font, its family
// and every attribute of it, took more than finding the text did. Texts
// alike in fonts of one size are told apart by comparing their keys.
uint qHash(const DKGridStyle::TextKey& key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font.pointSizeF(), seed) ^ qHash(key.font.pixelSize(), seed)
           ^ qHash(key.width * 16 + key.alignment, seed) ^ (uint(key.direction) << 1) ^ uint(key.wrap);
}

DKGridStyle* DKGridStyle::shared()
{
    static QPointer<DKGridStyle> style;
    if (!style) {
        style = new DKGridStyle;
        style->setParent(qApp);
    }
    return style;
}

DKGridStyle::DKGridStyle(int kept)
    : _texts(kept)
{
}

void DKGridStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_ItemViewItem && servesItems()) {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item && drawsPlainText(*item) && drawCellFast(*item, painter, widget))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A cell's row and panel, which the styles known to paint items as the
// common style does leave to it: painted by the common style at once, past
// the colours of frames and outlines such a style works out before every
// element it is asked for.
void DKGridStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if ((element == PE_PanelItemViewItem || element == PE_PanelItemViewRow) && servesItems()) {
        if (const auto* common = qobject_cast<const QCommonStyle*>(baseStyle())) {
            common->QCommonStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// The colour of a grid's lines, left transparent while the grid fills its
// lines in itself.
int DKGridStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == gridStyleHint) {
        auto* answer = qstyleoption_cast<QStyleHintReturnVariant*>(returnData);
        if (!answer)
            return 0;
        answer->variant = QVariant::fromValue(static_cast<QObject*>(const_cast<DKGridStyle*>(this)));
        return 1;
    }
    const int answer = QProxyStyle::styleHint(hint, option, widget, returnData);
    return hint == SH_Table_GridLineColor ? DKGridLines::lineColour(widget, answer) : answer;
}

DKGridStyle* DKGridStyle::itemsStyleOf(const QWidget& widget)
{
    QStyle* style = widget.style();
    auto* grid = qobject_cast<DKGridStyle*>(style);
    if (!grid) {
        if (!style->inherits("QStyleSheetStyle") || !sheetsLeaveItems(widget))
            return nullptr;
        QStyleHintReturnVariant answer;
        if (style->styleHint(gridStyleHint, nullptr, &widget, &answer) != 1)
            return nullptr;
        grid = qobject_cast<DKGridStyle*>(answer.variant.value<QObject*>());
    }
    return grid && grid->proxy() == grid ? grid : nullptr;
}

// The sheets of the widget, its parents and the application, as a style
// sheet gathers its rules.
bool DKGridStyle::sheetsLeaveItems(const QWidget& widget)
{
    for (const QWidget* sheeted = &widget; sheeted; sheeted = sheeted->parentWidget()) {
        if (!sheetLeavesItems(sheeted->styleSheet()))
            return false;
    }
    return sheetLeavesItems(qApp->styleSheet());
}

// A sheet read from a file is not known; one that names no item or
// indicator after a pseudo-element's colons has no rule for them.
bool DKGridStyle::sheetLeavesItems(const QString& sheet)
{
    if (sheet.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return false;
    for (int colons = sheet.indexOf(QLatin1String("::")); colons >= 0;
         colons = sheet.indexOf(QLatin1String("::"), colons + 2)) {
        int name = colons + 2;
        while (name < sheet.size() && sheet.at(name).isSpace())
            ++name;
        const QStringRef part = sheet.midRef(name);
        if (part.startsWith(QLatin1String("item"), Qt::CaseInsensitive)
            || part.startsWith(QLatin1String("indicator"), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool DKGridStyle::servesItems() const
{
    if (_servesItems < 0) {
        const char* name = baseStyle()->metaObject()->className();
        _servesItems = 0;
        for (const char* common : commonItemStyles) {
            if (qstrcmp(name, common) == 0)
                _servesItems = 1;
        }
    }
    return _servesItems == 1;
}

// A cell of text alone, without the focus or an editor, whose text breaks
// no line itself and is drawn without lines of its font's. (A text placed
// above its decoration's place takes the height of the text, not of the
// cell.)
bool DKGridStyle::drawsPlainText(const QStyleOptionViewItem& item) const
{
    if (item.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    if (item.decorationPosition == QStyleOptionViewItem::Bottom)
        return false;
    if (item.state & (State_HasFocus | State_Editing))
        return false;
    if (decorated(item.font))
        return false;
    return !breaksLines(item.text);
}

// Paints a cell of plain text as the common style does; false, with nothing
// painted, when its text does not show whole.
bool DKGridStyle::drawCellFast(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const
{
    if (paintsPanelOnly(item, painter))
        return drawCell(item, nullptr, painter, widget);
    const QStyleOptionViewItem background = textless(item);
    return drawCell(item, &background, painter, widget);
}

// Paints the cell as the common style does: its background, by the style
// with no text (or as the panel alone where that is all the style would
// paint, given no background), then its text where the style would lay it
// out. False, with nothing painted, when the text does not show whole.
bool DKGridStyle::drawCell(const QStyleOptionViewItem& item, const QStyleOptionViewItem* background,
                           QPainter* painter, const QWidget* widget) const
{
    const int margin = baseStyle()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect cellText = background ? subElementRect(SE_ItemViewItemText, background, widget) : item.rect;
    const QRect textRect = cellText.adjusted(margin, 0, -margin, 0);
    const ShapedText* text = nullptr;
    if (!item.text.isEmpty()) {
        if (textRect.width() <= 0)
            return false;
        text = shapedText({item.text, item.font, textRect.width(),
                           int(visualAlignment(item.direction, item.displayAlignment)), item.direction,
                           bool(item.features & QStyleOptionViewItem::WrapText)});
        if (!text || !text->plain)
            return false;
    }
    if (background)
        QProxyStyle::drawControl(CE_ItemViewItem, background, painter, widget);
    else
        baseStyle()->proxy()->drawPrimitive(PE_PanelItemViewItem, &item, painter, widget);
    if (text)
        drawShapedText(item, *text, textRect, painter);
    return true;
}

// Whether all the common style's item painting draws of the cell with no
// text is its panel, inside the cell: a cell of text alone of a view that
// shows its items' decoration selected (the text then takes all of the
// cell, as the panel's selection does), painted with no clip of the
// painter's that the style's own clip to the cell would replace (a cell
// clip holding the cell is as none).
bool DKGridStyle::paintsPanelOnly(const QStyleOptionViewItem& item, const QPainter* painter)
{
    return item.showDecorationSelected && item.icon.isNull() && DKCellClip::holds(*painter, item.rect);
}

QStyleOptionViewItem DKGridStyle::textless(const QStyleOptionViewItem& item)
{
    QStyleOptionViewItem background(item);
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    return background;
}

// Draws the text in the pen the common style gives it, on the line its
// vertical alignment puts it on, clipped to the cell where its glyphs may
// reach past it or the painter clips other than to a cell clip holding the
// cell; the painter's pen is put back as it was. (The glyphs are of the
// font they were shaped in, whatever the painter's.)
void DKGridStyle::drawShapedText(const QStyleOptionViewItem& item, const ShapedText& text, const QRect& textRect,
                                 QPainter* painter)
{
    QPalette::ColorGroup group = item.state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role = item.state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QRect line = alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                   QSize(textRect.width(), qCeil(text.height)), textRect);
    const QPointF position(textRect.x(), line.top());
    const bool clipped = !DKCellClip::holds(*painter, item.rect) || !QRectF(item.rect).contains(text.ink.translated(position));
    if (clipped) {
        painter->save();
        painter->setClipRect(item.rect);
    }
    const QPen pen = painter->pen();
    painter->setPen(item.palette.color(group, role));
    drawRuns(painter, position, text);
    painter->setPen(pen);
    if (clipped)
        painter->restore();
}

void DKGridStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                               bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    if (!enabled || !servesItems() || !drawLabelFast(painter, rect, flags, palette, text, textRole))
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

// Draws an enabled label as the common style and the painter's text drawing
// do, where it is one line within its rectangle, aligned only. False, with
// nothing painted, otherwise.
bool DKGridStyle::drawLabelFast(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                const QString& text, QPalette::ColorRole textRole) const
{
    if ((flags & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) || (flags & Qt::AlignJustify)
        || painter->layoutDirection() != Qt::LeftToRight || !plainLabel(text) || decorated(painter->font()))
        return false;
    const ShapedText* label =
        shapedText({text, painter->font(), unboundedWidth, Qt::AlignLeft, Qt::LeftToRight, false});
    if (!label || !label->plain)
        return false;
    const Qt::Alignment alignment = visualAlignment(Qt::LeftToRight, Qt::Alignment(flags));
    qreal top = rect.y();
    if (alignment & Qt::AlignBottom)
        top += rect.height() - label->height;
    else if (alignment & Qt::AlignVCenter)
        top += (rect.height() - label->height) / 2;
    const auto left = [&alignment, &rect](qreal width) {
        if (alignment & Qt::AlignRight)
            return rect.x() + rect.width() - width;
        if (alignment & Qt::AlignHCenter)
            return rect.x() + (rect.width() - width) / 2;
        return qreal(rect.x());
    };
    // Past its rectangle the text would be clipped to it.
    if (!QRectF(rect).contains(QRectF(left(label->width), top, label->width, label->height)))
        return false;
    const QPen pen = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), pen.widthF()));
    drawRuns(painter, QPointF(fixedPoint(left(label->advance)), fixedPoint(top)), *label);
    painter->setPen(pen);
    return true;
}

const DKGridStyle::ShapedText* DKGridStyle::shapedText(const TextKey& key) const
{
    if (const ShapedText* known = _texts.object(key))
        return known;
    _texts.insert(key, shape(key));
    return _texts.object(key);
}

// Lays the text out as the common style does, on lines of the cell's width
// (a label's line unbounded): it is plain when that gives one line no wider
// than the cell.
DKGridStyle::ShapedText* DKGridStyle::shape(const TextKey& key)
{
    const bool label = key.width == unboundedWidth;
    const QTextOption option = cellTextOption(key.alignment, key.direction, key.wrap || label);
    QTextLayout layout(key.text, key.font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(label ? labelLineWidth : key.width);
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();

    auto* text = new ShapedText;
    text->width = line.naturalTextWidth();
    text->advance = line.horizontalAdvance();
    text->height = line.ascent() + line.descent();
    text->plain = oneLine && (label || text->width <= key.width);
    if (text->plain) {
        text->runs = line.glyphRuns();
        if (!label)
            text->ink = inkOf(line, text->runs);
    }
    return text;
}

// Draws the text's glyphs as they were laid out, from the origin.
void DKGridStyle::drawRuns(QPainter* painter, const QPointF& origin, const ShapedText& text)
{
    for (const QGlyphRun& run : text.runs)
        painter->drawGlyphRun(origin, run);
}
