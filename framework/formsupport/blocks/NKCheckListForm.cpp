/*
 * Ties a check-list to the life of a detail form: it is created with the form's widgets, filled
 * for a new or loaded master record and written into the form's records before the commit. The
 * style names the widgets, forms and requests involved. An edited cell comes back through the
 * model's change signal, is formatted, and then the totals form is asked to refresh.
 */
#include "NKCheckListForm.h"

#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

#include <QStandardItemModel>
#include <QTableView>

namespace {

const QString totalRequest = QStringLiteral("Total");
const QString refreshRequest = QStringLiteral("RefreshTotals");
constexpr quint64 lowestAmount = 0;
constexpr quint64 highestAmount = 9999999999ULL;

} // namespace

NKCheckListForm::NKCheckListForm(const Style& style)
    : _style(style)
{
}

int NKCheckListForm::componentType()
{
    return Detail;
}

QIcon NKCheckListForm::icon()
{
    return QIcon();
}

QString NKCheckListForm::masterComponent() const
{
    return _style.masterForm;
}

bool NKCheckListForm::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// With true every save writes the list; a false answer would make writeRecords drop the new
// records and mark the stored ones deleted.
bool NKCheckListForm::entriesApply()
{
    return true;
}

// ---- The list -----------------------------------------------------------------------------

void NKCheckListForm::createUIPost()
{
    auto* grid = findChild<QTableView*>(_style.gridName);
    // The list borrows the delegate of the grid's value column, which is why the grid is hidden
    // below and not deleted.
    QAbstractItemDelegate* editor =
        grid ? grid->itemDelegateForColumn(NKCheckList::ValueRecordColumn) : nullptr;
    if (auto* amounts = qobject_cast<LKDouble*>(editor))
        amounts->setRange(lowestAmount, highestAmount, uint(NKAccountingDecimals::of(*this)));
    _checkList = new NKCheckList(*this, _style.kind, findChild<QTableView*>(_style.viewName), editor, _style.headers);
    if (grid)
        grid->hide();
    // The item model reports a changed item as a single cell, so the top left index is enough.
    connect(_checkList->model(), &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { formatItem(topLeft); });
}

void NKCheckListForm::addSetupConf()
{
    // A new master record: every amount at zero, no tick.
    fillList();
}

void NKCheckListForm::editSetupConf()
{
    // The stored records are on their way; the list follows them.
}

void NKCheckListForm::fillModelPost()
{
    // An edited master's list is filled here and not in editSetupConf, because storedValue needs
    // the records in place.
    fillList();
}

void NKCheckListForm::fillList()
{
    if (!_checkList)
        return;
    _checkList->fill(_style.catalogueForm);
    // showValue turns away the changes made by its own formatting, so the totals are asked for
    // here, after the whole list is filled.
    refreshMasterTotals();
}

void NKCheckListForm::formatItem(QModelIndex index)
{
    if (_checkList && _checkList->showValue(index))
        refreshMasterTotals();
}

void NKCheckListForm::refreshMasterTotals()
{
    if (_style.totalsForm.isEmpty())
        return;
    if (NKComponentBase* master = component(_style.totalsForm))
        master->processRequestExec(refreshRequest, QVariant());
}

// ---- Requests -----------------------------------------------------------------------------

QVariant NKCheckListForm::processRequestExec(const QString& request, const QVariant& argument)
{
    // These names are matched first, so one listed here wins over the requests below.
    for (const auto& column : qAsConst(_style.columnRequests)) {
        if (column.first == request)
            return column.second;
    }
    if (request == _style.fillRequest) {
        fillList();
        return QVariant();
    }
    // Without the test for an empty name, a form that has no such request would take an empty
    // request for it.
    if (!_style.setRequest.isEmpty() && request == _style.setRequest) {
        // The argument is a key and an amount, such as "12" and "250.00"; a shorter list changes
        // nothing.
        const QStringList entry = argument.toStringList();
        if (_checkList && entry.size() >= 2)
            _checkList->setAmount(entry.at(0), entry.at(1));
        return QVariant();
    }
    if (!_style.totalsForm.isEmpty() && request == totalRequest) {
        const TKDouble total = _checkList ? _checkList->total() : TKDouble(0.0);
        return total.toQString(NKAccountingDecimals::of(*this));
    }
    return QVariant();
}

// ---- Save ---------------------------------------------------------------------------------

void NKCheckListForm::acceptFormPreCommit()
{
    if (_checkList)
        _checkList->writeRecords(entriesApply());
}
