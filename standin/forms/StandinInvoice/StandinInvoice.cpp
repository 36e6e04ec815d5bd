/*
 * Describes the stnInvoice table to the form framework as a Transaction form ordered by its key,
 * with no rules of its own: any record passes validation and any named request gets an empty
 * QVariant.
 */
#include "StandinInvoice.h"

StandinInvoice::StandinInvoice()
{
    _orderBy = QStringLiteral("T0.pkyInvoice");
}

int StandinInvoice::componentType()
{
    return Transaction;
}

QIcon StandinInvoice::icon()
{
    return QIcon();
}

QString StandinInvoice::title()
{
    return tr("Facturas");
}

QString StandinInvoice::componentName()
{
    return QStringLiteral("FormStandinInvoice");
}

QString StandinInvoice::dbTable()
{
    return QStringLiteral("stnInvoice");
}

void StandinInvoice::uiSetup()
{
    setupUi(this);
}

QVariant StandinInvoice::processRequestExec(const QString&, const QVariant&)
{
    return QVariant();
}

bool StandinInvoice::validateFormRecord(QWidget**)
{
    return true;
}
