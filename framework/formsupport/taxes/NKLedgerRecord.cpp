/*
 * Reads and reopens ledger records on behalf of the form passed in, holding nothing itself. The
 * generating form is read from the first row of the form's record model, a company from the "|"
 * sections of a look-up row, and the record to reopen is searched in the form's browse.
 */
#include "NKLedgerRecord.h"

#include "DKForeignComponent.h"
#include "NKComponentBase.h"
#include "NKFiscalMonth.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace {

constexpr int nameSection = 1;
constexpr int taxNumberSection = 3;

} // namespace

bool NKLedgerRecord::monthIsOpen(NKComponentBase& form, const QDate& date)
{
    // No widget is passed to take the focus, unlike in NKLedgerForm::monthIsOpen().
    return NKFiscalMonth::isOpen(form, date, nullptr, NKFiscalMonth::WithoutMonths::Closed);
}

QString NKLedgerRecord::showGeneratingForm(NKComponentBase& form, DKForeignComponent* button,
                                           int column)
{
    const QStandardItemModel* record = form.componentObjectModel();
    const QStandardItem* cell =
        record && record->rowCount() > 0 ? record->item(0, column) : nullptr;
    const QString name = cell ? cell->data(Qt::DisplayRole).toString().trimmed() : QString();
    // Set even when the name is empty, so that the button does not keep the form of the record
    // shown before.
    button->setForeignComponentName(name);
    button->setProperty("Disable", QStringLiteral("0"));
    return name;
}

bool NKLedgerRecord::fillCompany(const QString& row, QLineEdit* name, QLineEdit* taxNumber)
{
    const QStringList sections = row.split(QLatin1Char('|'));
    // Section 3 is the fourth, so at least four are needed: "7|Norte|x|900" gives the name "Norte"
    // and the number "900". A shorter row changes neither field.
    if (sections.size() <= taxNumberSection)
        return false;
    name->setText(sections.at(nameSection));
    taxNumber->setText(sections.at(taxNumberSection));
    return true;
}

QString NKLedgerRecord::generatedElsewhereText()
{
    return NKComponentBase::tr("La factura fue generada por otro componente. Debe realizar la "
                               "operación en el componente origen.");
}

void NKLedgerRecord::editAgain(NKComponentBase& form, const QString& key)
{
    QKSortFilterProxyModel* records = form.componentSearchModel();
    if (!records || key.isEmpty())
        return;
    // The rows walked are those of the proxy model, so a record its filter hides is not found. The
    // key is compared with the first column's value role, not with the text displayed.
    for (int row = 0; row < records->rowCount(); ++row) {
        const QModelIndex index = records->index(row, 0);
        if (index.data(NKItemRoles::ValueRole).toString() == key) {
            form.editSetupFromIndex(index);
            return;
        }
    }
}
