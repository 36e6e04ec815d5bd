#ifndef FORMCONTRACTVEHICLEINSURANCE_H
#define FORMCONTRACTVEHICLEINSURANCE_H

#include "NKCheckListForm.h"
#include "ui_uiFormContractVehicleInsurance.h"

// The insurances charged on a vehicle rental contract: every insurance of
// the catalogue beside the amount charged for it; the amounts above zero
// are the contract's records, and the contract's total follows them.
class FormContractVehicleInsurance : public NKCheckListForm, public Ui::uiFormContractVehicleInsurance
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormContractVehicleInsurance();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
};

#endif // FORMCONTRACTVEHICLEINSURANCE_H
