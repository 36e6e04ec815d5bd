#ifndef DKDETAILVIEW_H
#define DKDETAILVIEW_H

#include "DKTextPalettes.h"
#include "DolvanQtPluginsGlobal.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTableView>

class DKGridLines;
class DKInsertedRows;
class QHeaderView;
class QScrollBar;
class QStyledItemDelegate;

// The grid of a form's line items. Its delegate list holds one text per column
// naming the column's cell editor; the form construction builds the grid's
// editors from it, and hides the columns whose entry is "Hide" with
// keepColumnHidden: they stay hidden also when the grid's model gets its
// columns, or gets them again, after the grid was built.
//
// The grid paints as Qt's table view does, at less cost: it fills its lines
// in after its cells where it can (DKGridLines), and where it does it
// paints its cells itself, as the table view would. A cell whose delegate
// paints as the styled item delegate does it paints as that delegate would,
// filling the cell's options itself, and giving a cell whose model colours
// its text a palette already holding that colour (DKTextPalettes), where
// the delegate would copy the palette for every such cell. It leaves the
// painting to the table view while the mouse is over its cells or something
// is dragged over them.
//
// A row inserted among rows painted moves their pixels below it down and
// paints only itself (DKInsertedRows), where Qt's table view would repaint
// every cell shown, and of its geometries updates its scroll bars alone
// where nothing else of them changes; the headings of rows changing, while
// the rows' header is hidden, repaint nothing either.
class DOLVAN_QTPLUGINS_EXPORT DKDetailView : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool _editOnPlace READ editOnPlace WRITE setEditOnPlace)
    Q_PROPERTY(bool _status READ status WRITE setStatus)
    Q_PROPERTY(QStringList _delegates READ delegates WRITE setDelegates)

public:
    explicit DKDetailView(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_editOnPlace(bool editOnPlace) { setEditOnPlace(editOnPlace); }
    void set_status(bool status) { setStatus(status); }
    void set_delegates(const QStringList& delegates) { setDelegates(delegates); }

    bool editOnPlace() const { return m_editOnPlace; }
    void setEditOnPlace(bool editOnPlace) { m_editOnPlace = editOnPlace; }
    bool status() const { return m_status; }
    void setStatus(bool status) { m_status = status; }
    QStringList delegates() const { return m_delegates; }
    void setDelegates(const QStringList& delegates) { m_delegates = delegates; }

    // Hides the column now and whenever the model gains columns, is reset
    // or is replaced.
    void keepColumnHidden(int column);
    // Shows the column again and stops keeping it hidden.
    void releaseColumn(int column);
    void setModel(QAbstractItemModel* model) override;
    // However tight its form, the grid keeps room for its header and this
    // many lines.
    static constexpr int shownLines = 5;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void hideKeptColumns();
    void rowsAboutToBeInsertedHere(const QModelIndex& parent, int first, int last);
    void countRows(int oldCount, int newCount);
    void headingsChanged(Qt::Orientation orientation);
    void rowsInsertedHere(const QModelIndex& parent);
    bool updateScrollBarsAlone();
    bool headersInPlace() const;
    static bool fixedRows(const QHeaderView& rows);
    static void fitScrollBar(QScrollBar& bar, QHeaderView& sections, int extent);
    bool paintsCellsItself() const;
    void paintCells(QStyleOptionViewItem option, const DKGridLines& lines);
    void paintCell(QPainter& painter, QStyle& style, const QStyleOptionViewItem& option, const QModelIndex& index,
                   QAbstractItemDelegate* delegate, bool styled);
    void paintStyled(QPainter& painter, QStyle& style, QStyleOptionViewItem& cell, const QModelIndex& index,
                     const QStyledItemDelegate& delegate);
    static bool fillAsStyled(QStyleOptionViewItem& option, const QModelIndex& index,
                             const QStyledItemDelegate& delegate);
    bool fillsOptionsAsStyled(QAbstractItemDelegate* delegate);
    static bool styledDelegate(const QAbstractItemDelegate* delegate);

    bool m_editOnPlace = false;
    bool m_status = true;
    QStringList m_delegates;
    QList<int> m_hiddenColumns;
    QList<QMetaObject::Connection> m_modelConnections;
    DKInsertedRows* m_insertedRows;
    // Whether the count of rows changing reaches the table view through the
    // grid.
    bool m_countsRows = false;
    DKTextPalettes m_textPalettes;
    // Of the delegates of its cells, whether each fills their options as
    // the styled delegate does; a delegate destroyed is asked again of the
    // one at its place.
    struct StyledDelegate
    {
        QPointer<QAbstractItemDelegate> delegate;
        bool styled = false;
    };
    QHash<const QAbstractItemDelegate*, StyledDelegate> m_styledDelegates;
};

#endif // DKDETAILVIEW_H
