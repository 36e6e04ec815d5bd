#ifndef FORMVEHICLECONTRACTEXTRA_H
#define FORMVEHICLECONTRACTEXTRA_H

#include "NKCheckListForm.h"
#include "ui_uiFormVehicleContractExtra.h"

// The extras charged on a vehicle rental contract: every extra of the
// catalogue beside the amount charged for it; the amounts above zero are
// the contract's records, and the contract's total follows them.
class FormVehicleContractExtra : public NKCheckListForm, public Ui::uiFormVehicleContractExtra
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormVehicleContractExtra();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
};

#endif // FORMVEHICLECONTRACTEXTRA_H
