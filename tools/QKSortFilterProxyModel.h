#ifndef QKSORTFILTERPROXYMODEL_H
#define QKSORTFILTERPROXYMODEL_H

#include "DolvanToolsGlobal.h"

#include <QMap>
#include <QSortFilterProxyModel>

// The sorting and filtering proxy between a form's record model and the views
// that show it. Rows can be hidden in four independent ways, tried in this
// order:
//  - custom mode: each row's FilterAcceptRole (column 0) decides alone;
//  - interactive mode: the typed text must occur in the row's label, read
//    from the column named by the source model's "LabelFieldColumn" property;
//  - field filter: named columns must hold exactly the given values;
//  - otherwise, when hidden rows are processed, rows whose HiddenRole
//    (column 0) is "1" are left out.
// Sorting is the base class's.
class DOLVAN_TOOLS_EXPORT QKSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QKSortFilterProxyModel(QObject* parent = nullptr);

    // Replaces the field filter (field name -> required value) and re-filters.
    // The wildcard marks "%" and "*" are dropped from the values: the
    // comparison is exact.
    void setFilter(QMap<QString, QString> filter);
    // Sets the interactive text and re-filters. Callers pass it normalised as
    // labels are: upper case, without ".", "," or " ".
    void setIFilter(const QString& text);

    // The mode flags take effect at the next re-filter (invFilter).
    void setInteractiveMode(bool on);
    void setCustomMode(bool on);
    void setProcessHidingRows(bool on);

    bool processHidingRows() const;
    // Whether the field filter has any entry.
    bool isFiltering() const;

    // Filters the source rows again.
    void invFilter();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant sourceData(int sourceRow, int column, const QModelIndex& sourceParent, int role) const;
    bool isHiddenRow(int sourceRow, const QModelIndex& sourceParent) const;
    bool labelMatches(int sourceRow, const QModelIndex& sourceParent) const;
    bool fieldFilterAccepts(int sourceRow, const QModelIndex& sourceParent) const;

    bool m_processHidingRows = false;
    bool m_interactiveMode = false;
    bool m_customMode = false;
    QMap<QString, QString> m_filter;
    QString m_iFilter;
};

#endif // QKSORTFILTERPROXYMODEL_H
