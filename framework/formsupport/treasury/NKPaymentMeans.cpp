/*
 * Ties a payment's route to the record that carries the money, and keeps a document's means button
 * and bank account combo in step with it. A fixed table gives each such route its form, column and
 * caption; point applies an entry to the button, and pointStored does the same with values read
 * from the shown record. The account helpers send their requests through the document to the bank
 * accounts' form. Nothing about a document is kept between calls.
 */
#include "NKPaymentMeans.h"

#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "NKBankBalance.h"
#include "NKComponentBase.h"
#include "NKShownRecord.h"

#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QLabel>

namespace {

const QList<NKPaymentMeans::Means>& allMeans()
{
    // Built at the first call and unchanged afterwards, which is why ofRoute can return pointers
    // into it. The captions keep the translation in force at that first call.
    static const QList<NKPaymentMeans::Means> means{
        {NKPaymentMeans::pettyCashRoute(), QStringLiteral("FormPettyCashMovement"),
         QStringLiteral("codPettyCashMovement"), QCoreApplication::translate("NKPaymentMeans", "Mov.Caja")},
        {NKPaymentMeans::checkRoute(), QStringLiteral("FormCheck"), QStringLiteral("codCheck"),
         QCoreApplication::translate("NKPaymentMeans", "Cheque")},
        {NKPaymentMeans::bankRoute(), QStringLiteral("FormBankMovement"), QStringLiteral("codBankMovement"),
         QCoreApplication::translate("NKPaymentMeans", "Mov.Banco")}};
    return means;
}

} // namespace

QString NKPaymentMeans::pettyCashRoute()
{
    return QStringLiteral("1");
}

QString NKPaymentMeans::checkRoute()
{
    return QStringLiteral("2");
}

QString NKPaymentMeans::bankRoute()
{
    return QStringLiteral("3");
}

const NKPaymentMeans::Means* NKPaymentMeans::ofRoute(const QString& route)
{
    for (const Means& means : allMeans()) {
        // Only the argument is trimmed, so " 2 " still finds the check.
        if (means.route == route.trimmed())
            return &means;
    }
    return nullptr;
}

bool NKPaymentMeans::throughBank(const QString& route)
{
    return route.trimmed() == checkRoute() || route.trimmed() == bankRoute();
}

bool NKPaymentMeans::point(NKComponentBase& document, DKForeignComponent& button, QLabel& label, const QString& route,
                           const QString& value)
{
    const Means* means = ofRoute(route);
    if (!means)
        return false;
    button.setForeignComponentName(means->form);
    button.setFieldName(means->field);
    label.setText(means->caption);
    button.setCurrentValue(value);
    if (QDataWidgetMapper* mapper = document.findChild<QDataWidgetMapper*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The old binding has to go even when no new one follows: otherwise a button moved from a
        // check to a means whose column the document lacks would stay bound to the check's column.
        mapper->removeMapping(&button);
        // The key is column 0: a column the document lacks is no means column.
        const int column = document.headerFieldsMap(means->field);
        if (column > 0)
            mapper->addMapping(&button, column);
    }
    return true;
}

void NKPaymentMeans::listBankAccounts(NKComponentBase& document, const QString& bank)
{
    document.processRequest(NKBankBalance::accountsForm(), QStringLiteral("BrowsePerBank"),
                            QStringList{bank, document.componentName()});
}

bool NKPaymentMeans::keepBankAccount(NKComponentBase& document, DKForeignComboField& accounts, const QString& bank,
                                     const QString& account)
{
    // No account to restore, or the right one already chosen, counts as done and leaves the combo
    // alone.
    if (account.isEmpty() || accounts.currentValue().trimmed() == account)
        return true;
    // The list now shown lacks the account, so it is only requested here; the caller has to call
    // again once the list is filled.
    if (accounts.findData(account, Qt::UserRole) < 0) {
        listBankAccounts(document, bank);
        return false;
    }
    accounts.setCurrentValue(account);
    return true;
}

QString NKPaymentMeans::accountCurrency(NKComponentBase& document, const QString& account)
{
    if (account.trimmed().isEmpty())
        return QString();
    return document.processRequest(NKBankBalance::accountsForm(), QStringLiteral("Currency"), account.trimmed())
        .toString();
}

bool NKPaymentMeans::pointStored(NKComponentBase& document, DKForeignComponent& button, QLabel& label)
{
    enum StoredColumn { Route = 7, BankMovement = 15, Check = 16, PettyCashMovement = 17 };
    static const QMap<QString, int> meansColumns{
        {pettyCashRoute(), PettyCashMovement}, {checkRoute(), Check}, {bankRoute(), BankMovement}};
    const QString route = NKShownRecord::text(document, Route).trimmed();
    // The route is tested before its column is looked up: value() gives 0 for an unknown route,
    // and column 0 would then be read as the means record. A stored route "2" reads column 16, the
    // check.
    if (!meansColumns.contains(route)
        || !point(document, button, label, route, NKShownRecord::text(document, meansColumns.value(route))))
        return false;
    button.show();
    label.show();
    return true;
}
