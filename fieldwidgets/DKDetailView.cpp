#include "DKDetailView.h"

#include "DKDetailDelegate.h"
#include "DKDetailHeader.h"
#include "DKGridLines.h"
#include "DKGridStyle.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>

DKDetailView::DKDetailView(QWidget* parent)
    : QTableView(parent)
{
    setHorizontalHeader(new DKDetailHeader(this));
    setItemDelegate(new DKDetailDelegate(this));
    setStyle(DKGridStyle::shared());
}

void DKDetailView::keepColumnHidden(int column)
{
    if (!m_hiddenColumns.contains(column))
        m_hiddenColumns << column;
    setColumnHidden(column, true);
}

void DKDetailView::releaseColumn(int column)
{
    m_hiddenColumns.removeAll(column);
    setColumnHidden(column, false);
}

void DKDetailView::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    if (model) {
        const auto hide = [this] { hideKeptColumns(); };
        m_modelConnections << connect(model, &QAbstractItemModel::columnsInserted, this, hide)
                           << connect(model, &QAbstractItemModel::modelReset, this, hide)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, hide);
    }
    hideKeptColumns();
}

void DKDetailView::hideKeptColumns()
{
    if (!model())
        return;
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
}

QSize DKDetailView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    int height = 2 * frameWidth() + shownLines * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        height += horizontalHeader()->sizeHint().height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += horizontalScrollBar()->sizeHint().height();
    hint.setHeight(qMax(hint.height(), height));
    return hint;
}

void DKDetailView::paintEvent(QPaintEvent* event)
{
    const DKGridLines lines(*this, event->region());
    QTableView::paintEvent(event);
    lines.fill();
}
