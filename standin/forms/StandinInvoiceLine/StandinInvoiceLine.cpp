/*
 * Describes the stnInvoiceLine table to the form framework as a Detail form, accepting any record
 * and answering no named request. Its master is found by name, so masterComponent() must return
 * exactly what the invoice form returns from componentName().
 */
#include "StandinInvoiceLine.h"

StandinInvoiceLine::StandinInvoiceLine()
{
    _orderBy = QStringLiteral("T0.pkyInvoiceLine");
}

int StandinInvoiceLine::componentType()
{
    return Detail;
}

QIcon StandinInvoiceLine::icon()
{
    return QIcon();
}

QString StandinInvoiceLine::title()
{
    return tr("Líneas");
}

QString StandinInvoiceLine::componentName()
{
    return QStringLiteral("FormStandinInvoiceLine");
}

QString StandinInvoiceLine::masterComponent() const
{
    return QStringLiteral("FormStandinInvoice");
}

QString StandinInvoiceLine::dbTable()
{
    return QStringLiteral("stnInvoiceLine");
}

void StandinInvoiceLine::uiSetup()
{
    setupUi(this);
}

QVariant StandinInvoiceLine::processRequestExec(const QString&, const QVariant&)
{
    return QVariant();
}

bool StandinInvoiceLine::validateFormRecord(QWidget**)
{
    return true;
}
