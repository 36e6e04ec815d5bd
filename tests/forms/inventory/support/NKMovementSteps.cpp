#include "NKMovementSteps.h"

#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKItemRoles.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr int answerTimeoutMs = 10000;
constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;

} // namespace

NKMovementSteps::NKMovementSteps(NKFormTestSession& session, NKComponentBase* movement, NKComponentBase* lines)
    : _session(session)
    , _movement(movement)
    , _lines(lines)
{
}

bool NKMovementSteps::setWarehouse(const char* field, const QString& key)
{
    auto* warehouse = _movement->findChild<DKForeignTextField*>(field);
    if (!warehouse)
        return false;
    warehouse->setCurrentValue(key);
    if (key.isEmpty())
        return true;
    warehouse->prepareForeignValidation();
    return QTest::qWaitFor([warehouse] { return warehouse->status() == DKForeignTextField::Valid; },
                           answerTimeoutMs);
}

bool NKMovementSteps::start(const QString& type, const QString& source, const QString& target, const QDate& date)
{
    if (!QMetaObject::invokeMethod(_movement, "functionAddRecord")
        || _movement->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* types = _movement->findChild<DKForeignComboField*>("xfcType");
    auto* dateField = _movement->findChild<DKDateField*>("xdfDate");
    if (!types || !dateField)
        return false;
    types->setCurrentValue(type);
    dateField->setDate(date);
    return _movement->processRequestExec("CurrentMovementType", {}).toString() == type
           && setWarehouse("xftSourceWarehouse", source) && setWarehouse("xftTargetWarehouse", target);
}

bool NKMovementSteps::setCell(int row, int column, const QString& value, int role)
{
    QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    if (!item)
        return false;
    item->setData(value, role);
    if (role == NKItemRoles::ValueRole)
        item->setData(value, Qt::DisplayRole);
    return true;
}

QString NKMovementSteps::cell(int row, int column) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

bool NKMovementSteps::addLine(const QString& item, const QString& quantity)
{
    if (!QMetaObject::invokeMethod(_lines, "prependRow"))
        return false;
    QStandardItem* itemCell = _lines->componentObjectModel()->item(0, itemColumn);
    if (!itemCell)
        return false;
    itemCell->setData(item, NKItemRoles::ValueRole);
    itemCell->setText(_session.rows(QString("SELECT fldName FROM invItem WHERE pkyItem = %1").arg(item)).value(0));
    _lines->processRequestExec("SetItemForeignKey", {});
    return setCell(0, quantityColumn, quantity, NKItemRoles::ValueRole);
}
