/*
 * Registers the accounts kept in stnLedgerAccount, tells other forms its key and code columns, and
 * builds the sub-form in which they show an account.
 */
#include "StandinAccount.h"

#include "StandinAccountEmbedded.h"

StandinAccount::StandinAccount()
{
    // Names the column through the alias T0, so a query using this order has to give the table
    // that alias.
    _orderBy = QStringLiteral("T0.fldCode");
}

int StandinAccount::componentType()
{
    return Register;
}

QIcon StandinAccount::icon()
{
    return QIcon();
}

QString StandinAccount::title()
{
    return tr("Cuentas");
}

QString StandinAccount::componentName()
{
    return QStringLiteral("FormStandinAccount");
}

QString StandinAccount::dbTable()
{
    return QStringLiteral("stnLedgerAccount");
}

void StandinAccount::uiSetup()
{
    setupUi(this);
}

QVariant StandinAccount::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyAccount");
    if (request == QLatin1String("FLDCode"))
        return QStringLiteral("fldCode");
    return QVariant();
}

bool StandinAccount::validateFormRecord(QWidget** focusWidget)
{
    // A name made of spaces alone counts as missing.
    if (!xrfName->text().trimmed().isEmpty())
        return true;
    *focusWidget = xrfName;
    return false;
}

NKComponentBaseEmbedded* StandinAccount::createEmbedded(int row, int column, const QString& title,
                                                        NKComponentBase* master, QWidget* parent)
{
    // This form goes in as the owner and the asking form as the master; baseSetup runs before the
    // sub-form is handed over.
    auto* subForm = new StandinAccountEmbedded(row, column, title, this, master, parent);
    subForm->baseSetup();
    return subForm;
}
