/*
 * Keeps the register of warehouses and answers other forms' questions about one warehouse, put by
 * name through processRequestExec. The answers come from the rows loaded in _setModel, so a key
 * that is not among them gives an empty or false answer. The city's cost centre is different: it
 * is asked through _cityCostCenter, which also receives this form's custom answers. Filtering the
 * search first marks the rows of _setModel as shown or hidden and then has _searchModel filter
 * again, so the marks must be written first.
 */
#include "FormWarehouse.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>

FormWarehouse::FormWarehouse()
    : _cityCostCenter(*this)
{
}

int FormWarehouse::componentType()
{
    return Register;
}

QIcon FormWarehouse::icon()
{
    return QIcon();
}

QString FormWarehouse::title()
{
    return tr("Almacén");
}

QString FormWarehouse::componentName()
{
    return QStringLiteral("FormWarehouse");
}

QString FormWarehouse::dbTable()
{
    return QStringLiteral("invWarehouse");
}

void FormWarehouse::uiSetup()
{
    setupUi(this);
}

bool FormWarehouse::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormWarehouse::activateInit()
{
    // Warehouses by city, then by name.
    _orderBy = QStringLiteral("codCity, fldName");
    NKComponentBase::activateInit();
}

void FormWarehouse::createUIPost()
{
    NKAccountRange(*this).applyTo(xftAccount);
}

void FormWarehouse::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                            int status)
{
    _cityCostCenter.takeAnswer(requestName, rows, status);
}

QVariant FormWarehouse::processRequestExec(const QString& request, const QVariant& argument)
{
    const QString key = argument.toString();
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyWarehouse");
    if (request == QLatin1String("FLDName"))
        return QStringLiteral("fldName");
    if (request == QLatin1String("City")) {
        // An unknown key answers an invalid QVariant, which a caller can tell from a warehouse
        // whose city is empty text.
        const int row = rowOfKey(key);
        return row < 0 ? QVariant() : QVariant(NKBrowseRecords(_setModel).value(row, CityColumn));
    }
    if (request == QLatin1String("CityCostCenter"))
        return cityCostCenter(key);
    if (request == QLatin1String("Account"))
        return account(key);
    if (request == QLatin1String("AcceptNegative")) {
        const int row = rowOfKey(key);
        // An unknown warehouse answers false, just like one that refuses negative stock.
        return row >= 0 && NKBrowseRecords(_setModel).flag(row, AcceptNegativeColumn);
    }
    if (request == QLatin1String("IsUserOwner"))
        return isUserOwner(key);
    if (request == QLatin1String("SetWarehouseFilter")) {
        // The argument is a flag here, not a warehouse key: true keeps only the dispatch
        // warehouses.
        setWarehouseFilter(argument.toBool());
        return QVariant();
    }
    return QVariant();
}

int FormWarehouse::rowOfKey(const QString& key) const
{
    return NKBrowseRecords(_setModel).rowOfKey(key, NKItemRoles::ValueRole);
}

QVariant FormWarehouse::cityCostCenter(const QString& key)
{
    // A blank key answers empty text, while a key that is not loaded answers an invalid QVariant.
    if (key.simplified().isEmpty())
        return QString();
    const int row = rowOfKey(key);
    if (row < 0)
        return QVariant();
    return _cityCostCenter.ask(NKBrowseRecords(_setModel).value(row, CityColumn));
}

QVariantList FormWarehouse::account(const QString& key) const
{
    const int row = rowOfKey(key);
    // The list has two places even when the row is missing, so a caller can read both without
    // checking its size.
    if (row < 0)
        return QVariantList{QVariant(), QVariant()};
    const NKBrowseRecords records(_setModel);
    return QVariantList{records.value(row, AccountColumn), records.text(row, AccountColumn)};
}

bool FormWarehouse::isUserOwner(const QString& key) const
{
    // The key is matched against the displayed text here, whereas the other questions match it
    // against ValueRole.
    const int row = NKBrowseRecords(_setModel).rowOfKey(key, Qt::DisplayRole);
    return row >= 0 && mayUse(row);
}

bool FormWarehouse::mayUse(int row) const
{
    const NKBrowseRecords records(_setModel);
    if (!records.flag(row, ControlOwnerColumn))
        return true;
    // A warehouse under owner control needs its key in the user's list; without a main window
    // there is no list and the answer is no.
    NKMainWindowBase* host = mainWindow();
    return host && host->userWarehouses().contains(records.value(row, KeyColumn));
}

void FormWarehouse::setWarehouseFilter(bool dispatchOnly)
{
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        // A usable warehouse with its dispatch flag off gets 0 when dispatchOnly is true and 1
        // when it is false.
        const bool shown = mayUse(row) && (!dispatchOnly || records.flag(row, DispatchColumn));
        if (QStandardItem* first = _setModel->item(row, KeyColumn))
            first->setData(shown ? 1 : 0, NKItemRoles::FilterAcceptRole);
    }
    // The pass hides the rows until the search is filtered again.
    _searchModel->setCustomMode(true);
    // The filter has to run between the two setCustomMode calls, since the mode is on only for
    // this pass.
    _searchModel->invFilter();
    _searchModel->setCustomMode(false);
}
