#include "NKCellWidths.h"

#include "NKGridRowsProxy.h"

#include <QAbstractItemView>
#include <QGlyphRun>
#include <QIcon>
#include <QModelIndex>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVariant>
#include <QtMath>

#include <algorithm>
#include <iterator>
#include <limits>
#include <typeinfo>

uint qHash(const NKCellWidths::Key& key, uint seed)
{
    return qHash(key.text, seed) ^ uint(key.column) ^ (uint(key.hint.width()) << 8) ^ (uint(key.hint.height()) << 20)
        ^ (uint(key.check + 1) << 28) ^ (key.shown ? 1u << 31 : 0u) ^ qHash(key.icon, seed)
        ^ (key.ownFont ? qHash(key.font, seed) : 0u);
}

int NKCellWidths::widthOf(const QModelIndex& cell, const std::function<int()>& measure, const QAbstractItemView* view)
{
    Key key;
    if (!keyOf(cell, &key))
        return measure();
    const auto known = _widths.constFind(key);
    if (known != _widths.constEnd())
        return known.value();
    int& texts = _textsOfColumn[key.column];
    if (texts >= keptTexts) {
        for (auto width = _widths.begin(); width != _widths.end();)
            width = width.key().column == key.column ? _widths.erase(width) : std::next(width);
        texts = 0;
    }
    const auto* delegate = view ? qobject_cast<const QStyledItemDelegate*>(view->itemDelegate(cell)) : nullptr;
    const int width = delegate && showsTextAlone(key) ? plainWidth(key, *delegate, *view, measure) : measure();
    _widths.insert(key, width);
    ++texts;
    return width;
}

void NKCellWidths::forget()
{
    _widths.clear();
    _textsOfColumn.clear();
    _rooms.clear();
    _figures.clear();
}

// What the common style takes for an item's text: laid out in lines as
// wide as a layout takes, the widest line's natural width rounded up. A
// text of figures alone in a font whose figures take their own advances
// whatever stands beside them takes the sum of those.
int NKCellWidths::textWidth(const QString& text, const QFont& font)
{
    if (isFigures(text)) {
        const QVector<qreal>& advances = figureAdvances(font);
        if (!advances.isEmpty()) {
            qreal width = 0;
            for (QChar figure : text)
                width += advances.at(figureSet().indexOf(figure));
            return qCeil(width);
        }
    }
    QTextLayout layout(text, font);
    return qCeil(laidOutWidth(layout));
}

qreal NKCellWidths::laidOutWidth(QTextLayout& layout)
{
    constexpr qreal unbounded = std::numeric_limits<int>::max() / 256;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(unbounded);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

const QString& NKCellWidths::figureSet()
{
    static const QString figures = QStringLiteral("0123456789.,-");
    return figures;
}

bool NKCellWidths::isFigures(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return figureSet().contains(c); });
}

// Built as a de Bruijn sequence of order three over the figures, its
// first two figures repeated at its end to close the cycle.
QString NKCellWidths::everyThreeFiguresInARow()
{
    constexpr int order = 3;
    const int kinds = figureSet().size();
    QString sequence;
    QVector<int> word(order * kinds + 1, 0);
    const std::function<void(int, int)> extend = [&](int at, int period) {
        if (at > order) {
            if (order % period == 0) {
                for (int step = 1; step <= period; ++step)
                    sequence += figureSet().at(word.at(step));
            }
            return;
        }
        word[at] = word.at(at - period);
        extend(at + 1, period);
        for (int kind = word.at(at - period) + 1; kind < kinds; ++kind) {
            word[at] = kind;
            extend(at + 1, at);
        }
    };
    extend(1, 1);
    return sequence + sequence.left(order - 1);
}

// Each figure's advance alone, kept where they add up as the figures are
// laid out beside others.
NKCellWidths::Figures NKCellWidths::figuresOf(const QFont& font)
{
    Figures figures{font, {}};
    QVector<qreal> advances;
    for (QChar figure : figureSet()) {
        QTextLayout alone(QString(figure), font);
        advances << laidOutWidth(alone);
    }
    if (standAlone(font, advances))
        figures.advances = advances;
    return figures;
}

// Laying the figures out beside each other costs as much as a few hundred
// texts: it is done once for all grids, for the font and what its figures
// take alone, so that the same font drawn at another resolution, where
// they take other advances, is laid out anew.
bool NKCellWidths::standAlone(const QFont& font, const QVector<qreal>& advances)
{
    struct Finding
    {
        QFont font;
        QVector<qreal> advances;
        bool alone = false;
    };
    static QVector<Finding> findings;
    const auto found = std::find_if(findings.cbegin(), findings.cend(), [&](const Finding& finding) {
        return finding.font == font && finding.advances == advances;
    });
    if (found != findings.cend())
        return found->alone;
    if (findings.size() >= keptFigureFonts)
        findings.clear();
    findings.append({font, advances, layOutAsAlone(font, advances)});
    return findings.constLast().alone;
}

// Laid out in the sequence of every three figures in a row, each figure
// starts where the advances of those before it end (no kerning, ligature,
// placement or other font between them) and the line ends where all of
// them do.
bool NKCellWidths::layOutAsAlone(const QFont& font, const QVector<qreal>& advances)
{
    static const QString sequence = everyThreeFiguresInARow();
    QTextLayout layout(sequence, font);
    const qreal width = laidOutWidth(layout);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (layout.lineCount() != 1 || runs.size() != 1)
        return false;
    const QVector<QPointF> positions = runs.first().positions();
    if (positions.size() != sequence.size())
        return false;
    qreal pen = 0;
    for (int at = 0; at < sequence.size(); ++at) {
        if (!qFuzzyIsNull(positions.at(at).x() - pen))
            return false;
        pen += advances.at(figureSet().indexOf(sequence.at(at)));
    }
    return qFuzzyIsNull(width - pen);
}

const QVector<qreal>& NKCellWidths::figureAdvances(const QFont& font)
{
    auto found = std::find_if(_figures.cbegin(), _figures.cend(),
                              [&font](const Figures& figures) { return figures.font == font; });
    if (found == _figures.cend()) {
        _figures.append(figuresOf(font));
        found = _figures.cend() - 1;
    }
    return found->advances;
}

// A text and nothing else that takes room.
bool NKCellWidths::showsTextAlone(const Key& key)
{
    return key.shown && key.icon == noIcon && key.check == noCheck && !key.hint.isValid();
}

bool NKCellWidths::isOneLine(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
}

// Measured until two texts of different widths leave the same room beside
// them; a column whose texts leave different rooms measures them all. The
// delegate shows the text in the view's locale, as the view hands it on.
int NKCellWidths::plainWidth(const Key& key, const QStyledItemDelegate& delegate, const QAbstractItemView& view,
                             const std::function<int()>& measure)
{
    QLocale locale = view.locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString shown = delegate.displayText(key.text, locale);
    if (!isOneLine(shown))
        return measure();
    const QFont font = key.ownFont ? key.font.resolve(view.font()) : view.font();
    QVector<Room>& rooms = _rooms[key.column];
    auto found = std::find_if(rooms.begin(), rooms.end(), [&font](const Room& room) { return room.font == font; });
    if (found == rooms.end()) {
        rooms.append(Room{font});
        found = rooms.end() - 1;
    }
    Room& room = *found;
    if (room.uneven)
        return measure();
    const int text = textWidth(shown, room.font);
    if (room.taken)
        return room.beside + text;
    const int width = measure();
    if (room.text < 0) {
        room.beside = width - text;
        room.text = text;
    } else if (width - text != room.beside) {
        room.uneven = true;
    } else if (text != room.text) {
        room.taken = true;
    }
    return width;
}

// A cell's roles as its model gives them, mapped once. A sort-filter proxy
// that adds nothing of its own gives its source's data for the cell it maps
// to, and a standard item model its item's (none for a cell without one),
// so the roles are read from the item behind the cell where every model on
// the way is one of those: each proxy maps the cell for every role it is
// asked, and the item model finds the item for each.
class NKCellWidths::CellRoles
{
public:
    explicit CellRoles(const QModelIndex& cell)
        : _cell(cell)
    {
        QModelIndex at = cell;
        while (at.isValid() && isPlainProxy(at.model())) {
            at = static_cast<const QAbstractProxyModel*>(at.model())->mapToSource(at);
            if (!at.isValid()) {
                _read = Nothing;
                return;
            }
        }
        const auto* items = at.isValid() && typeid(*at.model()) == typeid(QStandardItemModel)
                                ? static_cast<const QStandardItemModel*>(at.model())
                                : nullptr;
        if (items && !at.parent().isValid()) {
            _item = items->item(at.row(), at.column());
            _read = _item ? FromItem : Nothing;
        } else {
            _cell = at;
        }
    }

    QVariant operator()(int role) const
    {
        switch (_read) {
        case FromItem:
            return _item->data(role);
        case Nothing:
            return QVariant();
        case FromModel:
            break;
        }
        return _cell.data(role);
    }

private:
    static bool isPlainProxy(const QAbstractItemModel* model)
    {
        return typeid(*model) == typeid(NKGridRowsProxy) || typeid(*model) == typeid(QSortFilterProxyModel);
    }

    enum Read { FromModel, FromItem, Nothing };
    Read _read = FromModel;
    QModelIndex _cell;
    const QStandardItem* _item = nullptr;
};

// As a delegate reads them: a text or a check state that is null shows
// nothing; the same icon shows at the same size; a font of its own takes
// what it leaves unsaid from the grid's.
bool NKCellWidths::keyOf(const QModelIndex& cell, Key* key)
{
    const CellRoles roles(cell);
    const QVariant display = roles(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return false;
    const QVariant hint = roles(Qt::SizeHintRole);
    if (hint.isValid() && hint.userType() != QMetaType::QSize)
        return false;
    const QVariant font = roles(Qt::FontRole);
    if (font.isValid() && font.userType() != QMetaType::QFont)
        return false;
    const QVariant decoration = roles(Qt::DecorationRole);
    if (decoration.isValid() && decoration.userType() != QMetaType::QIcon)
        return false;
    const QVariant check = roles(Qt::CheckStateRole);
    key->column = cell.column();
    key->icon = decoration.isValid() ? decoration.value<QIcon>().cacheKey() : noIcon;
    key->shown = display.isValid() && !display.isNull();
    key->text = display.toString();
    key->hint = hint.isValid() ? hint.toSize() : QSize();
    key->check = check.isValid() && !check.isNull() ? check.toInt() : noCheck;
    key->ownFont = font.isValid();
    if (key->ownFont)
        key->font = font.value<QFont>();
    return true;
}
