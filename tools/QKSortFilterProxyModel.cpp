/*
 * Decides row by row which source rows a view gets to see. setFilter, setIFilter and invFilter
 * make the base class ask filterAcceptsRow again, which follows the first mode that applies and
 * reads the item roles through sourceData. The mode setters only store their flag, so several can
 * be changed before a single invFilter.
 */
#include "QKSortFilterProxyModel.h"

#include "NKItemRoles.h"

using namespace NKItemRoles;

QKSortFilterProxyModel::QKSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void QKSortFilterProxyModel::setFilter(QMap<QString, QString> filter)
{
    // The map is a copy, so the caller's values stay as they were. "%AB*" becomes "AB", and a lone
    // "%" becomes an empty value, which only an empty cell matches.
    for (QString& value : filter)
        value.remove(QLatin1Char('%')).remove(QLatin1Char('*'));
    m_filter = std::move(filter);
    invalidateFilter();
}

void QKSortFilterProxyModel::setIFilter(const QString& text)
{
    m_iFilter = text;
    invalidateFilter();
}

void QKSortFilterProxyModel::setInteractiveMode(bool on)
{
    m_interactiveMode = on;
}

void QKSortFilterProxyModel::setCustomMode(bool on)
{
    m_customMode = on;
}

void QKSortFilterProxyModel::setProcessHidingRows(bool on)
{
    m_processHidingRows = on;
}

bool QKSortFilterProxyModel::processHidingRows() const
{
    return m_processHidingRows;
}

bool QKSortFilterProxyModel::isFiltering() const
{
    // Custom, interactive and hidden-row filtering do not count here.
    return !m_filter.isEmpty();
}

void QKSortFilterProxyModel::invFilter()
{
    invalidateFilter();
}

bool QKSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A row without a value under this role reads as false and is left out.
    if (m_customMode)
        return sourceData(sourceRow, 0, sourceParent, FilterAcceptRole).toBool();
    if (m_interactiveMode) {
        // Blank text counts as no search, so the hidden-row rule applies; with text, a matching
        // label shows even a row marked hidden.
        return m_iFilter.simplified().isEmpty() ? !isHiddenRow(sourceRow, sourceParent)
                                                : labelMatches(sourceRow, sourceParent);
    }
    if (!m_filter.isEmpty())
        return fieldFilterAccepts(sourceRow, sourceParent);
    return !isHiddenRow(sourceRow, sourceParent);
}

QVariant QKSortFilterProxyModel::sourceData(int sourceRow, int column, const QModelIndex& sourceParent,
                                            int role) const
{
    return sourceModel()->index(sourceRow, column, sourceParent).data(role);
}

bool QKSortFilterProxyModel::isHiddenRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return m_processHidingRows
        && sourceData(sourceRow, 0, sourceParent, HiddenRole).toString() == QLatin1String("1");
}

bool QKSortFilterProxyModel::labelMatches(int sourceRow, const QModelIndex& sourceParent) const
{
    // A model without the property gives 0, so the label is then read from the first column.
    const int labelColumn = sourceModel()->property("LabelFieldColumn").toInt();
    QString label = sourceData(sourceRow, labelColumn, sourceParent, Qt::DisplayRole).toString().toUpper();
    // "St. John, A" is compared as "STJOHNA"; the search text is not reduced here, so a space or
    // lower-case letter left in it would match nothing.
    label.remove(QLatin1Char('.')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return label.contains(m_iFilter);
}

bool QKSortFilterProxyModel::fieldFilterAccepts(int sourceRow, const QModelIndex& sourceParent) const
{
    const int columns = sourceModel()->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column) {
        // Hiding concerns the whole row, so it is tested once, before the first column is
        // compared.
        if (column == 0 && isHiddenRow(sourceRow, sourceParent))
            return false;
        const QString fieldName = sourceModel()->headerData(column, Qt::Horizontal, FieldNameRole).toString();
        const auto required = m_filter.constFind(fieldName);
        // Every column named in the filter has to match. Columns it does not name are passed over,
        // and an entry whose name no column bears has no effect.
        if (required != m_filter.constEnd()
            && sourceData(sourceRow, column, sourceParent, ValueRole).toString() != *required)
            return false;
    }
    return true;
}
