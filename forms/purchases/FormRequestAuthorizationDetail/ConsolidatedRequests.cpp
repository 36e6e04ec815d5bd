/*
 * Merges an authorization's lines into rows in a model that exists from construction, while the
 * view is made later, when createTab is given the tabs. The caller asks isTab whether the opened
 * page is this view and, if so, hands its lines to fill, which empties the model and builds it
 * again, so repeated calls do not add up. Figures stay texts: each addition parses both, adds them
 * and writes the result back.
 */
#include "ConsolidatedRequests.h"

#include "NKDecimalText.h"
#include "NKGridColumns.h"
#include "TKDouble.h"

#include <QHash>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

const QColor itemColour(104, 72, 101);
const QColor figureColour(50, 55, 95);
const QColor totalsLabelColour(143, 13, 6);
constexpr int itemWidth = 250;
constexpr int rowHeight = 15;

QStandardItem* figure(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setForeground(figureColour);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The result is written with the given decimals at each step and is the next step's input: "2.50"
// and "1.25" with two decimals give "3.75".
QString sum(const QString& held, const QString& added, int decimals)
{
    return (NKDecimalText::value(held) + NKDecimalText::value(added)).toQString(decimals);
}

// The order is that of the columns after the item: fill adds the figure at index 0 to column 1,
// and so on.
QStringList figures(const ConsolidatedRequests::Line& line)
{
    return {line.requested, line.toBuy, line.cost};
}

} // namespace

ConsolidatedRequests::ConsolidatedRequests(QObject* parent)
    : QObject(parent)
    , _model(new QStandardItemModel(0, 4, this))
{
    _model->setHorizontalHeaderLabels(
        {tr("Item"), tr("Cantidad Solicitada"), tr("Cantidad a Comprar"), tr("Costo Total")});
}

void ConsolidatedRequests::createTab(QTabWidget* tabs)
{
    if (_view || !tabs)
        return;
    _view = new QTableView(tabs);
    _view->setObjectName(QStringLiteral("tvwConsolidated"));
    tabs->addTab(_view, tr("Detalle Consolidado"));
    _view->setModel(_model);
    _view->setColumnWidth(0, itemWidth);
    // A grid made after the form was built fits its columns as the form's do.
    NKGridColumns::fit(_view);
    _view->setGridStyle(Qt::DotLine);
    _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _view->verticalHeader()->hide();
}

bool ConsolidatedRequests::isTab(QWidget* page) const
{
    return _view && page == _view;
}

QList<QStandardItem*> ConsolidatedRequests::itemRow(const Line& line) const
{
    auto* item = new QStandardItem(line.item);
    item->setForeground(itemColour);
    QFont italic = item->font();
    italic.setItalic(true);
    item->setFont(italic);
    return {item, figure(line.requested), figure(line.toBuy), figure(line.cost)};
}

void ConsolidatedRequests::appendRow(const QList<QStandardItem*>& items)
{
    _model->appendRow(items);
    // Heights belong to the view and not to the model, so the row just appended gets its own here.
    if (_view)
        _view->setRowHeight(_model->rowCount() - 1, rowHeight);
}

void ConsolidatedRequests::fill(const QList<Line>& lines, int decimals)
{
    _model->removeRows(0, _model->rowCount());
    Line totals{tr("TOTALES "), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // Items are merged by the name the lines show.
    QHash<QString, int> rowOfItem;
    for (const Line& line : lines) {
        // The totals take the line before it is merged, so the "continue" of an item's first line
        // leaves nothing out.
        totals = {totals.item, sum(totals.requested, line.requested, decimals),
                  sum(totals.toBuy, line.toBuy, decimals), sum(totals.cost, line.cost, decimals)};
        const auto held = rowOfItem.constFind(line.item);
        if (held == rowOfItem.constEnd()) {
            // Taken before the row is appended, the row count is the index the new row will have.
            rowOfItem.insert(line.item, _model->rowCount());
            appendRow(itemRow(line));
            continue;
        }
        const QStringList added = figures(line);
        for (int index = 0; index < added.size(); ++index) {
            QStandardItem* cell = _model->item(*held, index + 1);
            // Only merged cells are rewritten: with two decimals a lone "5" stays "5", while "5"
            // and "3" become "8.00".
            cell->setText(sum(cell->text(), added.at(index), decimals));
        }
    }
    QList<QStandardItem*> totalsRow{new QStandardItem(totals.item), figure(totals.requested),
                                    figure(totals.toBuy), figure(totals.cost)};
    totalsRow.first()->setForeground(totalsLabelColour);
    totalsRow.first()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QStandardItem* cell : totalsRow) {
        if (cell != totalsRow.first())
            cell->setTextAlignment(Qt::AlignCenter);
        QFont font = cell->font();
        font.setBold(true);
        font.setItalic(true);
        cell->setFont(font);
    }
    appendRow(totalsRow);
}
