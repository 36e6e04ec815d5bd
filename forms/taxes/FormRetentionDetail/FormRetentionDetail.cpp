/*
 * Sets up the shared behaviour of NKRetentionLines for payables: the constructor passes the form
 * names, the key column and true, where the purchase retention lines pass false; the overrides
 * give title, table, master and widgets.
 */
#include "FormRetentionDetail.h"

FormRetentionDetail::FormRetentionDetail()
    : NKRetentionLines({QStringLiteral("FormAccountsPayable"),
                        QStringLiteral("FormAccountsPayableDetail"),
                        QStringLiteral("pkyRetentionDetail"), true})
{
}

QString FormRetentionDetail::title()
{
    return tr("Retenciones");
}

QString FormRetentionDetail::componentName()
{
    return QStringLiteral("FormRetentionDetail");
}

QString FormRetentionDetail::dbTable()
{
    return QStringLiteral("txsRetentionDetail");
}

QString FormRetentionDetail::masterComponent() const
{
    return QStringLiteral("FormAccountsPayableDetail");
}

void FormRetentionDetail::uiSetup()
{
    setupUi(this);
}
