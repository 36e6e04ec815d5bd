#ifndef FORMVEHICLEEQUIPMENTDETAIL_H
#define FORMVEHICLEEQUIPMENTDETAIL_H

#include "NKCheckListForm.h"
#include "ui_uiFormVehicleEquipmentDetail.h"

// The equipment a vehicle carries: every equipment of the catalogue, by
// name, with a tick; the ticked ones are the item's records while the item
// is a vehicle, and an item of another type keeps none.
class FormVehicleEquipmentDetail : public NKCheckListForm, public Ui::uiFormVehicleEquipmentDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormVehicleEquipmentDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    bool entriesApply() override;
};

#endif // FORMVEHICLEEQUIPMENTDETAIL_H
