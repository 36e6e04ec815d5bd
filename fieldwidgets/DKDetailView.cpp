#include "DKDetailView.h"

#include <QAbstractItemModel>

DKDetailView::DKDetailView(QWidget* parent)
    : QTableView(parent)
{
}

void DKDetailView::setDelegates(const QStringList& delegates)
{
    m_delegates = delegates;
    hideDelegatedColumns();
}

void DKDetailView::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    if (model) {
        const auto hide = [this] { hideDelegatedColumns(); };
        m_modelConnections << connect(model, &QAbstractItemModel::columnsInserted, this, hide)
                           << connect(model, &QAbstractItemModel::modelReset, this, hide)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, hide);
    }
    hideDelegatedColumns();
}

void DKDetailView::hideDelegatedColumns()
{
    if (!model())
        return;
    for (int column = 0; column < m_delegates.size(); ++column) {
        if (m_delegates.at(column) == QLatin1String("Hide"))
            setColumnHidden(column, true);
    }
}
