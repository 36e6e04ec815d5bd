/*
 * Books the accounting entry of a production order from accounts and amounts asked of the forms
 * around it. appendTo settles the accounts first, those of both warehouses and of each concept
 * line, and begins the entry only afterwards, so a missing account stops the work before the entry
 * forms are touched. The debit is the sum of the credits as already rounded, which keeps both
 * sides equal. A refusal logs a warning through the order and comes back as false through each
 * caller.
 */
#include "ProductionOrderEntry.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QCoreApplication>
#include <QStandardItemModel>

namespace {

const QString recipeLinesForm = QStringLiteral("FormProductionOrderDetailRecipe");
const QString conceptsForm = QStringLiteral("FormProductionOrderConcept");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString orderTable = QStringLiteral("prdProductionOrder");
// The entries the production generates.
constexpr int productionEntryType = 3;
// An indirect cost line: its concept, tagged at the save with the
// concept's account, and its amount.
constexpr int conceptColumn = 2;
constexpr int amountColumn = 3;
constexpr int conceptAccountRole = Qt::UserRole + 50;
constexpr int conceptAccountNameRole = Qt::UserRole + 51;

QString tr(const char* text)
{
    return QCoreApplication::translate("ProductionOrderEntry", text);
}

} // namespace

ProductionOrderEntry::ProductionOrderEntry(NKComponentBase& order)
    : _order(order)
{
}

bool ProductionOrderEntry::refuse(const QString& text) const
{
    emit _order.addLogEntry(text, NKComponentBase::WarningMessage);
    // Returning false lets a caller report and stop in one statement, as in "return refuse(...)".
    return false;
}

ProductionOrderEntry::Account ProductionOrderEntry::warehouseAccount(const QString& warehouse) const
{
    // The answer lists the account key first and its name second. A short or empty answer yields
    // empty texts, and appendTo checks the key before using it.
    const QVariantList answer = _order.processRequest(warehouseForm, QStringLiteral("Account"), warehouse).toList();
    return Account{answer.value(0).toString().simplified(), answer.value(1).toString()};
}

// What the raw materials and the extra items of all the product lines cost.
QString ProductionOrderEntry::rawMaterialTotal(int decimals) const
{
    NKComponentBase* recipes = _order.requiredComponent(recipeLinesForm);
    const QVariantMap summary =
        recipes ? recipes->processRequestExec(QStringLiteral("ItemInfo"), QVariant()).toMap() : QVariantMap();
    // The sum is rounded once, at the end: with 2 decimals, two items of 10.004 give 20.01.
    // Without the recipe form the summary is empty and the total is zero.
    TKDouble total(0.0);
    for (const QVariant& item : summary)
        total = total + NKDecimalText::value(item.toStringList().value(1));
    return total.toQString(decimals);
}

bool ProductionOrderEntry::conceptCredits(int decimals, QMap<QString, QString>* amounts,
                                          QMap<QString, QString>* names) const
{
    NKMainWindowBase* host = _order.mainWindow();
    NKComponentBase* concepts = host ? host->findComponent(conceptsForm) : nullptr;
    // A missing concepts form or model means no indirect costs: the loop is skipped, the maps stay
    // empty and the result is still true.
    const QStandardItemModel* lines = concepts ? concepts->componentObjectModel() : nullptr;
    // The last row is the lines' total.
    for (int row = 0; lines && row < lines->rowCount() - 1; ++row) {
        const QStandardItem* concept = lines->item(row, conceptColumn);
        const QString account = concept ? concept->data(conceptAccountRole).toString().simplified() : QString();
        if (!NKSaveValue::isWholeNumber(account))
            return refuse(tr("El concepto de producción '%1' no tiene cuenta contable: no es posible generar el "
                             "asiento de la orden")
                              .arg(NKGridCell::text(concept)));
        const TKDouble amount(NKDecimalText::value(NKGridCell::value(lines->item(row, amountColumn))));
        // Lines on one account merge into one credit, each amount rounded before it is added: with
        // 2 decimals, 10.004 and 5.004 give 10.00 and then 15.00, not 15.01.
        const TKDouble stored(NKDecimalText::value(amounts->value(account)));
        amounts->insert(account, (stored + TKDouble(amount.toQString(decimals))).toQString(decimals));
        // The first line met for an account gives it its name.
        if (!names->contains(account))
            names->insert(account, concept->data(conceptAccountNameRole).toString());
    }
    return true;
}

bool ProductionOrderEntry::appendTo(const ProductionOrderStock::Order& order, QString& transaction)
{
    const Account source = warehouseAccount(order.sourceWarehouse);
    const Account target = warehouseAccount(order.targetWarehouse);
    for (const auto& warehouse : {qMakePair(order.sourceWarehouse, source), qMakePair(order.targetWarehouse, target)}) {
        if (!NKSaveValue::isWholeNumber(warehouse.second.key))
            return refuse(tr("El almacén %1 no tiene cuenta contable: no es posible generar el asiento de la orden")
                              .arg(warehouse.first));
    }
    const int decimals = NKAccountingDecimals::of(_order);
    QMap<QString, QString> conceptAmounts;
    QMap<QString, QString> conceptNames;
    if (!conceptCredits(decimals, &conceptAmounts, &conceptNames))
        return false;
    NKAccountEntryGenerator entry(_order);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("PRD--%1").arg(order.documentNumber);
    head.date = order.date;
    head.type = productionEntryType;
    head.exchangeRate = order.exchangeRate;
    head.originForm = _order.componentName();
    head.originKey = NKAccountEntryGenerator::localId(orderTable);
    // Reads the document number from the head, so that must be set first: order 125 is described
    // as PRD--125. Passing both texts in one arg call keeps a %1 typed in the description from
    // being replaced.
    head.description = tr("Generado automáticamente por orden de producción nro : %1\n%2")
                           .arg(head.documentNumber, order.description);
    head.context = order.context;
    entry.setHead(head);
    // Each line goes on top: the entry reads the target's debit, the
    // concepts' credits by descending account, then the source's credit.
    const QString rawMaterials = rawMaterialTotal(decimals);
    entry.addLine({source.key, QStringLiteral("0"), rawMaterials}, source.name);
    TKDouble debit(rawMaterials);
    // The map sorts accounts as text, so 1000 comes before 9, and adding on top reverses that. Raw
    // materials of 100.00 with concepts of 20.00 and 5.00 bring the debit to 125.00.
    for (auto credit = conceptAmounts.constBegin(); credit != conceptAmounts.constEnd(); ++credit) {
        entry.addLine({credit.key(), QStringLiteral("0"), credit.value()}, conceptNames.value(credit.key()));
        debit = debit + TKDouble(credit.value());
    }
    // The target's line has to be last, because its debit is complete only after the loop.
    entry.addLine({target.key, debit.toQString(decimals), QStringLiteral("0")}, target.name);
    return entry.appendTo(transaction);
}
