#ifndef NKGRIDCELL_H
#define NKGRIDCELL_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QStandardItem;
class QStandardItemModel;

// A cell of a form's lines written as if the user had chosen or typed it:
// its value, the text shown, valid, on a white background. The lines that
// one form fills into another's grid (generated entries and payables, the
// lines of a note) are written so.
class DOLVAN_FRAMEWORK_EXPORT NKGridCell
{
public:
    NKGridCell() = delete;

    // display empty: the value is shown.
    static void write(QStandardItemModel* lines, int row, int column, const QString& value,
                      const QString& display = QString());
    // Marks a cell as the checks of its line found it: valid on white, or
    // invalid on the framework's pale red.
    static void mark(QStandardItem* cell, bool valid);
    // The roles such a mark gives, for a cell written whole (setRoles).
    static QMap<int, QVariant> marks(bool valid);

    // A cell's value and shown text; empty for a missing cell.
    static QString value(const QStandardItem* cell);
    static QString text(const QStandardItem* cell);
    // Puts a value in a cell that exists, shown as it is; its valid mark
    // stays as the line's checks left it.
    static void set(QStandardItem* cell, const QString& value);
    // Gives a cell that exists those roles at once: its model tells one
    // change, naming the roles whose data changed, and none when none did.
    // Those that watch the cell see it whole, never half written. Each
    // role's data is a valid one; the text goes by Qt::DisplayRole.
    static void setRoles(QStandardItem* cell, const QMap<int, QVariant>& roles);

    // The label of a grid that a form lays out itself, one value per row
    // beside its label (a vehicle's data, a check-list): shown on pale blue,
    // never edited.
    static QStandardItem* label(const QString& text);

private:
    // A role and the data the cell is to hold in it; given by their roles' order.
    struct RoleData
    {
        int role;
        const QVariant* data;
    };
    static void write(QStandardItem* cell, const RoleData* first, const RoleData* last);
    static void writeWhole(QStandardItemModel& model, QStandardItem* cell, const RoleData* first,
                           const RoleData* last, bool differs);
};

#endif // NKGRIDCELL_H
