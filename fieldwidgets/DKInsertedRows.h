#ifndef DKINSERTEDROWS_H
#define DKINSERTEDROWS_H

#include "DolvanQtPluginsGlobal.h"

#include <QBasicTimer>
#include <QObject>
#include <QRect>

class QTableView;

// Rows inserted into a table view, for which the view moves the pixels of
// the rows below them down rather than repainting all its cells. Qt's view
// answers rows inserted with a layout of its items that repaints every cell
// shown; where the insertion leaves every other row as it was painted, only
// lower, the view's picture below the insertion is scrolled down by the
// rows' height as they are about to be inserted, which leaves the place of
// the new rows to be painted, and the view then only updates its geometries
// (scroll bars, headers, editors). What changes besides (the current cell,
// the selection, cells' data) the view repaints as ever.
//
// The view's layout is left to Qt wherever the pixels could not hold: the
// view scrolled up or down or about to scroll, its viewport not painted of
// one solid colour, covered by editors or other widgets, hidden or not
// updating, rows of alternating colours, hidden or moved rows, cells
// spanning others, rows sized by their contents or stretched, the insertion
// out of sight, the view editing or dragging, the view's sections changed or
// rows inserted already in the same turn of the event loop, and the rows or
// the viewport not where they were foreseen once inserted.
class DOLVAN_QTPLUGINS_EXPORT DKInsertedRows : public QObject
{
    Q_OBJECT

public:
    explicit DKInsertedRows(QTableView& view);

    // Rows about to be inserted at first..last under the view's root; the
    // view is quiet when neither editing, dragging nor selecting.
    void aboutToInsert(int first, int last, bool quiet);
    // Whether the view's count of rows going from oldCount to newCount is
    // that of the insertion whose pixels moved: its items then need no
    // layout.
    bool counted(int oldCount, int newCount);

    // How the rows inserted at the root, once the model has them, are to
    // be laid out.
    enum Outcome {
        // As Qt lays them out (told of their count, it lays them out).
        ByTheView,
        // The pixels moved hold: the view updates its geometries, then asks
        // keptGeometry.
        Moved,
        // The pixels moved do not hold: the view lays its items out anew.
        Misplaced,
    };
    Outcome inserted();
    // After the view updated its geometries for rows moved: whether its
    // viewport and scroll bars stayed as they were.
    bool keptGeometry() const;

    // The view's rows or columns resized or moved: rows inserted in this
    // turn of the event loop are laid out as Qt does it.
    void sectionsChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool movable() const;
    bool spansShown() const;
    int insertionTop(int first) const;
    bool inPlace() const;
    void holdTurn();

    QTableView& _view;
    // The insertion under way (nested ones are Qt's).
    struct Insertion
    {
        int first = 0;
        int count = 0;
        int rowsBefore = 0;
        int top = 0;
        int height = 0;
        QRect viewport;
        int horizontal = 0;
        // The pixels below the insertion scrolled down.
        bool scrolled = false;
        // Nothing seen since that the scroll would not hold for.
        bool sound = false;
        // The view's count of rows taken here, and so not laid out by Qt.
        bool counted = false;
        // A count of rows given to Qt, which lays the view out.
        bool leftToTheView = false;
    };
    Insertion _insertion;
    int _depth = 0;
    // Running from an insertion or a change of the sections to the next
    // turn of the event loop.
    QBasicTimer _turn;
};

#endif // DKINSERTEDROWS_H
