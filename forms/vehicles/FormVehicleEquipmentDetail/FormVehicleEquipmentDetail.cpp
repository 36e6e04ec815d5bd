/*
 * Sets up the shared check-list form for ticking the equipment of an item: checkListStyle()
 * describes the list to the base class, and entriesApply() makes its entries depend on the item's
 * type.
 */
#include "FormVehicleEquipmentDetail.h"

#include "NKVehicleItem.h"

namespace {

NKCheckListForm::Style checkListStyle()
{
    NKCheckListForm::Style style;
    // A tick carries no amount, so no set request, column requests or totals form are given here.
    style.kind = NKCheckList::Ticks;
    style.masterForm = NKVehicleItem::itemForm();
    style.catalogueForm = QStringLiteral("FormVehicleEquipment");
    style.viewName = QStringLiteral("tvwVehicleEquipmentDetail");
    style.gridName = QStringLiteral("xdvVehicleEquipmentDetail");
    style.headers = QStringList{FormVehicleEquipmentDetail::tr("Equipo"), FormVehicleEquipmentDetail::tr("Contiene ?")};
    style.fillRequest = QStringLiteral("AddEquipmentRecords");
    return style;
}

} // namespace

FormVehicleEquipmentDetail::FormVehicleEquipmentDetail()
    : NKCheckListForm(checkListStyle())
{
}

QString FormVehicleEquipmentDetail::title()
{
    return tr("Equipamiento");
}

QString FormVehicleEquipmentDetail::componentName()
{
    return QStringLiteral("FormVehicleEquipmentDetail");
}

QString FormVehicleEquipmentDetail::dbTable()
{
    return QStringLiteral("vhcVehicleEquipmentDetail");
}

void FormVehicleEquipmentDetail::uiSetup()
{
    setupUi(this);
}

// Only a vehicle carries equipment.
bool FormVehicleEquipmentDetail::entriesApply()
{
    // Asked anew at each call, so the answer follows a change of the item's type.
    return NKVehicleItem::isShown(*this);
}
