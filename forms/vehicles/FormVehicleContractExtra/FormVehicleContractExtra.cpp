/*
 * Sets up the shared check-list form for the extras of a rental contract: checkListStyle()
 * describes the list, the constructor hands that description to the base class, and the overrides
 * supply title, name, table and widgets.
 */
#include "FormVehicleContractExtra.h"

namespace {

// A free function because the base class needs the style before this object is built; tr() is
// static, so it works here without one.
NKCheckListForm::Style checkListStyle()
{
    NKCheckListForm::Style style;
    style.kind = NKCheckList::Amounts;
    style.masterForm = QStringLiteral("FormVehicleContract");
    style.catalogueForm = QStringLiteral("FormVehicleExtra");
    style.viewName = QStringLiteral("tvwVehicleContractExtra");
    style.gridName = QStringLiteral("xdvVehicleContractExtra");
    style.headers = QStringList{FormVehicleContractExtra::tr("Extra"), FormVehicleContractExtra::tr("Monto ?")};
    style.fillRequest = QStringLiteral("AddExtraRecords");
    style.setRequest = QStringLiteral("SetExtra");
    // Each pair ties a request name to a record column, so a renamed column must be changed here
    // too.
    style.columnRequests = {{QStringLiteral("FLDKey"), QStringLiteral("pkyVehicleContractExtra")},
                            {QStringLiteral("FLDContract"), QStringLiteral("codContract")},
                            {QStringLiteral("FLDVehicleExtra"), QStringLiteral("codVehicleExtra")},
                            {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")}};
    style.totalsForm = QStringLiteral("FormVehicleContract");
    return style;
}

} // namespace

FormVehicleContractExtra::FormVehicleContractExtra()
    : NKCheckListForm(checkListStyle())
{
}

QString FormVehicleContractExtra::title()
{
    return tr("Extras");
}

QString FormVehicleContractExtra::componentName()
{
    return QStringLiteral("FormVehicleContractExtra");
}

QString FormVehicleContractExtra::dbTable()
{
    return QStringLiteral("vhcVehicleContractExtra");
}

void FormVehicleContractExtra::uiSetup()
{
    setupUi(this);
}
