#include "DKGridStyle.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QtMath>

namespace {

// The styles whose item painting is the common style's: a cell's background
// and decorations first, then its text laid out in the text rectangle less
// the focus frame's margin, vertically aligned by the height of its line.
const char* const commonItemStyles[] = {"QFusionStyle", "QWindowsStyle"};

bool breaksLines(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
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

bool DKGridStyle::TextKey::operator==(const TextKey& other) const
{
    return width == other.width && alignment == other.alignment && direction == other.direction
           && wrap == other.wrap && text == other.text && font == other.font;
}

uint qHash(const DKGridStyle::TextKey& key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ qHash(key.width * 16 + key.alignment, seed)
           ^ (uint(key.direction) << 1) ^ uint(key.wrap);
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
// no line itself and is drawn without lines of its font's.
bool DKGridStyle::drawsPlainText(const QStyleOptionViewItem& item) const
{
    if (item.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    if (item.state & (State_HasFocus | State_Editing))
        return false;
    if (item.font.underline() || item.font.overline() || item.font.strikeOut())
        return false;
    return !breaksLines(item.text);
}

// Paints the cell as the common style does: its background by the style
// with no text, then its text where the style would lay it out. False, with
// nothing painted, when the text does not show whole.
bool DKGridStyle::drawCellFast(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const
{
    QStyleOptionViewItem background(item);
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    const int margin = baseStyle()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect =
        subElementRect(SE_ItemViewItemText, &background, widget).adjusted(margin, 0, -margin, 0);
    const ShapedText* text = nullptr;
    if (!item.text.isEmpty()) {
        if (textRect.width() <= 0)
            return false;
        text = shapedText(item, textRect.width());
        if (!text || !text->plain)
            return false;
    }
    QProxyStyle::drawControl(CE_ItemViewItem, &background, painter, widget);
    if (text)
        drawShapedText(item, *text, textRect, painter);
    return true;
}

// Draws the text in the pen the common style gives it, on the line its
// vertical alignment puts it on.
void DKGridStyle::drawShapedText(const QStyleOptionViewItem& item, const ShapedText& text, const QRect& textRect,
                                 QPainter* painter)
{
    QPalette::ColorGroup group = item.state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role = item.state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QRect line = alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                   QSize(textRect.width(), text.lineHeight), textRect);
    painter->save();
    painter->setClipRect(item.rect);
    painter->setPen(item.palette.color(group, role));
    painter->setFont(item.font);
    painter->drawStaticText(QPointF(textRect.x(), line.top()), text.shaped);
    painter->restore();
}

const DKGridStyle::ShapedText* DKGridStyle::shapedText(const QStyleOptionViewItem& item, int width) const
{
    const TextKey key{item.text, item.font, width, int(visualAlignment(item.direction, item.displayAlignment)),
                      item.direction, bool(item.features & QStyleOptionViewItem::WrapText)};
    if (const ShapedText* known = _texts.object(key))
        return known;
    _texts.insert(key, shape(key));
    return _texts.object(key);
}

// Lays the text out as the common style does, on lines of the cell's width:
// it is plain when that gives one line no wider than the cell.
DKGridStyle::ShapedText* DKGridStyle::shape(const TextKey& key)
{
    const QTextOption option = cellTextOption(key.alignment, key.direction, key.wrap);
    QTextLayout layout(key.text, key.font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(key.width);
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();

    auto* text = new ShapedText;
    text->plain = oneLine && line.naturalTextWidth() <= key.width;
    text->lineHeight = qCeil(line.height());
    if (text->plain) {
        text->shaped.setTextFormat(Qt::PlainText);
        text->shaped.setTextOption(option);
        text->shaped.setTextWidth(key.width);
        text->shaped.setText(key.text);
        text->shaped.prepare(QTransform(), key.font);
    }
    return text;
}
