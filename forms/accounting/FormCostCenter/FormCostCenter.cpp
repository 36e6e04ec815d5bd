#include "FormCostCenter.h"

#include "NKItemRoles.h"
#include "NKRecordTree.h"

#include <QStandardItemModel>

namespace {

constexpr int TypeColumn = 2;

} // namespace

FormCostCenter::FormCostCenter() = default;

int FormCostCenter::componentType()
{
    return Register;
}

QIcon FormCostCenter::icon()
{
    return QIcon();
}

QString FormCostCenter::title()
{
    return tr("Centro de Costo");
}

QString FormCostCenter::componentName()
{
    return QStringLiteral("FormCostCenter");
}

QString FormCostCenter::dbTable()
{
    return QStringLiteral("actCostCenter");
}

void FormCostCenter::uiSetup()
{
    setupUi(this);
}

bool FormCostCenter::validateFormRecord(QWidget**)
{
    return true;
}

// The records arrive grouped by parent and, under a parent, by name. The
// browse joins the table with itself for the parent's name: the columns are
// named by the table's own alias.
void FormCostCenter::activateInit()
{
    _orderBy = QStringLiteral("T0.parParent, T0.fldName");
    NKComponentBase::activateInit();
}

QVariant FormCostCenter::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("Types"))
        return types();
    return QVariant();
}

QVariantMap FormCostCenter::types() const
{
    QVariantMap byType;
    const QStandardItemModel* records = componentSetModel();
    if (!records)
        return byType;
    for (QStandardItem* record : childKeys(records->invisibleRootItem())) {
        const QStandardItem* type = NKRecordTree::cell(records, record, TypeColumn);
        const QString typeKey = type ? type->data(NKItemRoles::ValueRole).toString() : QString();
        QVariantList keys = byType.value(typeKey).toList();
        keys << NKRecordTree::key(record);
        byType.insert(typeKey, keys);
    }
    return byType;
}
