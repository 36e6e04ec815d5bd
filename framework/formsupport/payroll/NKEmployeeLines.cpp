/*
 * Works on an employee grid through two models of the component it keeps by reference: the proxy
 * model tells which lines the grid shows, the object model holds their records. The row numbers
 * that pass between the methods are object-model rows; shownRows() maps them from the proxy, and
 * the check before saving and the search by key both walk that list. Employee keys are compared
 * after simplified(), so spacing does not tell two of them apart. No row is kept between calls, so
 * each call sees the models as they stand.
 */
#include "NKEmployeeLines.h"

#include "DKDetailView.h"
#include "NKComponentBase.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecordRows.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString insertedState = QStringLiteral("I");
const QString editedState = QStringLiteral("E");

} // namespace

NKEmployeeLines::NKEmployeeLines(NKComponentBase& lines, int employeeColumn)
    : _lines(lines)
    , _employeeColumn(employeeColumn)
{
}

QList<NKEmployeeLines::Employee> NKEmployeeLines::byName(const QVariantMap& employees)
{
    QList<Employee> ordered;
    for (auto entry = employees.constBegin(); entry != employees.constEnd(); ++entry)
        ordered << Employee{entry.key(), entry.value().toStringList()};
    // Keys compare as text, not as numbers: of two employees with the same name, key "9" comes
    // before key "10". An employee without values sorts as one with an empty name.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Employee& one, const Employee& other) {
        const QString oneName = one.values.value(0);
        const QString otherName = other.values.value(0);
        return oneName != otherName ? oneName < otherName : one.key > other.key;
    });
    return ordered;
}

QList<int> NKEmployeeLines::shownRows() const
{
    QList<int> rows;
    const QSortFilterProxyModel* grid = _lines.componentProxyModel();
    const QStandardItemModel* records = _lines.componentObjectModel();
    if (!grid || !records)
        return rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex record = grid->mapToSource(grid->index(row, 0));
        // Callers use these rows on the object model directly, so an index that maps to nothing or
        // to another model is left out.
        if (record.isValid() && record.model() == records)
            rows << record.row();
    }
    return rows;
}

QString NKEmployeeLines::employee(int row) const
{
    const QStandardItemModel* records = _lines.componentObjectModel();
    return records ? NKGridCell::value(records->item(row, _employeeColumn)).simplified() : QString();
}

int NKEmployeeLines::rowOf(const QString& employeeKey) const
{
    const QString key = employeeKey.simplified();
    for (int row : shownRows()) {
        if (employee(row) == key)
            return row;
    }
    return -1;
}

void NKEmployeeLines::showCell(int row)
{
    DKDetailView* grid = _lines.detailView();
    const QSortFilterProxyModel* shown = _lines.componentProxyModel();
    const QStandardItemModel* records = _lines.componentObjectModel();
    if (!grid || !shown || !records)
        return;
    const QModelIndex cell = shown->mapFromSource(records->index(row, _employeeColumn));
    // A row the proxy filters out maps to an invalid index; the grid's current cell then stays
    // where it was.
    if (cell.isValid())
        grid->setCurrentIndex(cell);
}

bool NKEmployeeLines::valid()
{
    const QList<int> rows = shownRows();
    // A sheet being deleted may be empty, but the lines it still has go through the checks below
    // all the same.
    if (_lines.componentCurrentAction() != NKComponentBase::Deleting && rows.isEmpty()) {
        emit _lines.addLogEntry(NKComponentBase::tr("No es posible grabar. El detalle no posee ningún registro"),
                                NKComponentBase::WarningMessage);
        return false;
    }
    QStringList seen;
    for (int row : rows) {
        const QString key = employee(row);
        QString refusal;
        // Stops at the first offending line from the top. A blank key never enters the seen list,
        // because it is refused first, so two blank lines are told as blank and not as repeated.
        if (seen.contains(key))
            refusal = NKComponentBase::tr("No es posible grabar con empleados repetidos");
        else if (key.isEmpty())
            refusal = NKComponentBase::tr("No es posible grabar con campos de empleado vacío");
        if (!refusal.isEmpty()) {
            emit _lines.addLogEntry(refusal, NKComponentBase::WarningMessage);
            showCell(row);
            return false;
        }
        seen << key;
    }
    return true;
}

void NKEmployeeLines::markEdited(int row)
{
    QStandardItemModel* records = _lines.componentObjectModel();
    QStandardItem* first = records ? records->item(row, 0) : nullptr;
    if (!first)
        return;
    // A line marked "I" keeps that state, since it is still to be inserted; with any other state,
    // an empty one included, it becomes "E".
    const QString state = first->data(NKItemRoles::RowStateRole).toString();
    if (state != insertedState)
        first->setData(editedState, NKItemRoles::RowStateRole);
}

void NKEmployeeLines::remove(int row)
{
    NKRecordRows(_lines).removeRecord(row);
}
