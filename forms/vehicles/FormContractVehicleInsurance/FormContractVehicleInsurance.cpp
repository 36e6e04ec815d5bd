/*
 * Sets up the shared check list form as a list of amounts, with a vehicle contract as master and
 * the insurance form as catalogue. The style reaches the base once, through the constructor; the
 * overrides supply the title, component name, table and widgets.
 */
#include "FormContractVehicleInsurance.h"

namespace {

NKCheckListForm::Style checkListStyle()
{
    NKCheckListForm::Style style;
    style.kind = NKCheckList::Amounts;
    style.masterForm = QStringLiteral("FormVehicleContract");
    style.catalogueForm = QStringLiteral("FormVehicleInsurance");
    style.viewName = QStringLiteral("tvwContractVehicleInsurance");
    style.gridName = QStringLiteral("xdvContractVehicleInsurance");
    // A free function has no tr() of its own, so the class's is named to keep the headers in its
    // translation context.
    style.headers = QStringList{FormContractVehicleInsurance::tr("Equipo"), FormContractVehicleInsurance::tr("Monto ?")};
    style.fillRequest = QStringLiteral("AddInsuranceRecords");
    style.setRequest = QStringLiteral("SetInsurance");
    // Each pair ties a request name to a column name, so FLDTotal stands for fldTotal.
    style.columnRequests = {{QStringLiteral("FLDKey"), QStringLiteral("pkyContractVehicleInsurance")},
                            {QStringLiteral("FLDContract"), QStringLiteral("codContract")},
                            {QStringLiteral("FLDVehicleInsurance"), QStringLiteral("codVehicleInsurance")},
                            {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")}};
    style.totalsForm = QStringLiteral("FormVehicleContract");
    return style;
}

} // namespace

FormContractVehicleInsurance::FormContractVehicleInsurance()
    : NKCheckListForm(checkListStyle())
{
}

QString FormContractVehicleInsurance::title()
{
    return tr("Seguros");
}

QString FormContractVehicleInsurance::componentName()
{
    return QStringLiteral("FormContractVehicleInsurance");
}

QString FormContractVehicleInsurance::dbTable()
{
    return QStringLiteral("vhcContractVehicleInsurance");
}

void FormContractVehicleInsurance::uiSetup()
{
    setupUi(this);
}
