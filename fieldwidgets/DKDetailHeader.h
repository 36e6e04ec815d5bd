#ifndef DKDETAILHEADER_H
#define DKDETAILHEADER_H

#include "DKSelectedColumns.h"
#include "DolvanQtPluginsGlobal.h"

#include <QFont>
#include <QHeaderView>
#include <QRegion>
#include <QVector>

#include <optional>

// The column header of a detail grid. Qt's header forgets the size it
// measured whenever any cell of the grid changes, though only its headings
// decide it, so a grid keyed line by line measured all its headings again
// for every cell written. This header keeps its size while only cells
// change; a heading changed, a section added or a section that sizes itself
// by its contents measures again as before.
//
// Qt's header paints all of itself again whenever a heading of the lines
// changes, and this header only for its own headings. Qt's header also
// paints again every section a selection change touches, and a grid
// selecting whole lines touches all of them for every line selected, though
// a section shows of the selection only whether its column holds a
// selected cell, whether all of its column is selected, and whether its
// neighbours' columns are. This header keeps what each section was last
// painted with and, on a selection change or lines added or removed, paints
// again only the sections whose look changes; while it is not sure of what
// a section shows (a section painted in part, the model's columns changed,
// a button held on it, highlighting off) it updates as Qt's header does.
//
// Qt's header also forgets its size hint whenever a section is resized,
// though the size rests only on the headings, which sections are shown,
// the sort indicator and the header's font, style and state, and a grid
// whose columns widen to the lines keyed measured all its headings again
// for the geometries laid out after each. This header keeps the size it
// measured until one of those changes, and measures it as Qt's header does.
class DOLVAN_QTPLUGINS_EXPORT DKDetailHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit DKDetailHeader(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void setRootIndex(const QModelIndex& index) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool sizesByContents(int first, int last) const;
    bool followsLooks() const;
    quint8 paintingLook(int section) const;
    bool linesAddedMayChangeLooks() const;
    void updateChangedLooks();
    bool shows(int section, const QRegion& visible) const;
    void notePainted(const QRect& rect, int logicalIndex) const;
    void forgetLooks();
    // What the size measured rests on but its headings and the events that
    // tell of a change of font or style.
    struct Measured
    {
        QSize size;
        QVector<bool> hidden;
        bool sortIndicator = false;
        bool enabled = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle* style = nullptr;
        QFont font;
    };
    Measured measuredNow() const;
    QSize measuredSize() const;
    static bool measuredAlike(const Measured& one, const Measured& other);
    void forgetSize();

    // Per logical section, what of the selection it was last painted with
    // whole, or nothing known.
    mutable QVector<quint8> m_paintedLooks;
    // While painting: the region painted, the region that can show, whether
    // the window is active and which columns are wholly selected.
    QRegion m_paintingRegion;
    QRegion m_paintingVisible;
    bool m_painting = false;
    bool m_paintingActive = false;
    mutable std::optional<DKSelectedColumns> m_paintingColumns;
    QList<QMetaObject::Connection> m_modelConnections;
    // The size hint last measured, none when something it rests on changed.
    mutable std::optional<Measured> m_measured;
};

#endif // DKDETAILHEADER_H
