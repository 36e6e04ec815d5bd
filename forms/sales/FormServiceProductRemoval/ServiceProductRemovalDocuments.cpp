/*
 * Builds the two documents that are saved along with a new removal: a stock egress movement and an
 * accounting entry. Both copy their head data from the same Removal value but get their lines from
 * the detail form in different ways: the movement reads its grid row by row, while the entry takes
 * the sums per account it answers to "Totals". The detail form must therefore hold its loaded
 * lines before either append method is called. Each of the two returns false when its document
 * could not be taken into the save.
 */
#include "ServiceProductRemovalDocuments.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

#include <QMap>
#include <QStandardItemModel>

namespace {

const QString removalLinesForm = QStringLiteral("FormServiceProductRemovalDetail");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString egressType = QStringLiteral("2");
const QString zero = QStringLiteral("0");

// A removal's lines: the product and its summed quantity.
enum RemovalLineColumn { RemovalItemColumn = 2, RemovalQuantityColumn = 3 };

// A cell that was never set has no item and reads as empty text, so callers need no null check of
// their own.
QString cellValue(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

} // namespace

QString ServiceProductRemovalDocuments::Removal::keyText() const
{
    return QStringLiteral("SPR--%1").arg(documentNumber);
}

QString ServiceProductRemovalDocuments::movementConcept()
{
    return QStringLiteral("800");
}

ServiceProductRemovalDocuments::ServiceProductRemovalDocuments(NKComponentBase& removal)
    : _removal(removal)
    , _movement(removal)
{
}

// ---- Item movement ------------------------------------------------------------------------

QString ServiceProductRemovalDocuments::movementDescription(const Removal& removal)
{
    // Both markers are filled by one arg() call: with chained calls, a "%1" typed in the user's
    // description would itself be replaced.
    return tr("Generado automáticamente por la baja de mercadería por servicios nro. : %1.\n%2")
        .arg(removal.keyText(), removal.description);
}

NKGeneratedMovement::Movement ServiceProductRemovalDocuments::movement(const Removal& removal) const
{
    NKGeneratedMovement::Movement movement;
    movement.type = egressType;
    movement.concept = movementConcept();
    movement.sourceWarehouse = removal.warehouse;
    movement.documentNumber = removal.keyText();
    movement.date = removal.date;
    movement.exchangeRate = removal.exchangeRate;
    movement.originForm = _removal.componentName();
    movement.description = movementDescription(removal);
    movement.context = removal.context;
    movement.labels = QVariantList{removal.warehouseLabel, QString(), movementConcept()};
    // The movement lists the products as the removal does.
    NKComponentBase* removalLines = _removal.requiredComponent(removalLinesForm);
    // Without the detail form the movement is still returned, only without lines; the loop's
    // condition covers the null model.
    const QStandardItemModel* source = removalLines ? removalLines->componentObjectModel() : nullptr;
    for (int row = 0; source && row < source->rowCount(); ++row) {
        // A row without a product cell is skipped. The cell gives two values: the product's key,
        // read by role, and the text shown in the grid.
        if (const QStandardItem* item = source->item(row, RemovalItemColumn))
            movement.lines << NKGeneratedMovement::Line{cellValue(source, row, RemovalItemColumn), item->text(),
                                                        cellValue(source, row, RemovalQuantityColumn), {}};
    }
    return movement;
}

bool ServiceProductRemovalDocuments::appendMovement(bool regenerate, const Removal& removal)
{
    // With batches in use the user chooses them on a movement filled anew.
    return _movement.append(regenerate, movement(removal), true);
}

// ---- Accounting entry ---------------------------------------------------------------------

QString ServiceProductRemovalDocuments::warehouseAccount(const Removal& removal)
{
    // A request that gives no list ends here as empty text, so it is treated like a warehouse
    // without an account.
    const QString account =
        _removal.processRequest(warehouseForm, QStringLiteral("Account"), removal.warehouse).toList().value(0).toString();
    if (account.trimmed().isEmpty())
        emit _removal.addLogEntry(tr("El almacén '%1' no tiene cuenta contable: no es posible generar el asiento")
                                      .arg(removal.warehouseLabel),
                                  NKComponentBase::WarningMessage);
    return account.trimmed();
}

bool ServiceProductRemovalDocuments::appendEntry(const Removal& removal)
{
    NKComponentBase* removalLines = _removal.requiredComponent(removalLinesForm);
    const QString creditAccount = warehouseAccount(removal);
    // Checked before the open entry form is closed, so that a removal that cannot be booked leaves
    // that form as it was. The missing account has already been logged by warehouseAccount.
    if (!removalLines || creditAccount.isEmpty())
        return false;
    if (NKMainWindowBase* host = _removal.mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    NKAccountEntryGenerator entry(_removal);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = removal.keyText();
    head.date = removal.date;
    head.type = NKAccountEntryGenerator::stockDocumentEntryType;
    head.exchangeRate = removal.exchangeRate;
    head.originForm = _removal.componentName();
    head.originKey = NKAccountEntryGenerator::localId(_removal.dbTable());
    head.description = tr("Generado automáticamente por la descarga de producto por servicios: %1\n%2")
                           .arg(removal.documentNumber, removal.description);
    entry.setHead(head);
    // Each line goes on top: the debits end in descending account order
    // under the credit line.
    const QMap<QString, QVariant> totals =
        removalLines->processRequestExec(QStringLiteral("Totals"), QVariant()).toMap();
    TKDouble total(0.0);
    // QMap walks its keys in ascending order. With 4101 = 30.00 and 4205 = 12.50, the entry reads
    // from the top: credit 42.50, then 4205, then 4101.
    for (auto account = totals.cbegin(); account != totals.cend(); ++account) {
        const QString amount = account.value().toString();
        total = total + NKDecimalText::value(amount);
        entry.addLine({account.key(), amount, zero});
    }
    // The credit adds up the very amounts written on the debit lines, not the unrounded costs, so
    // that both sides of the entry match.
    entry.addLine({creditAccount, zero, total.toQString(removal.amountDigits)});
    entry.setVerifyOnClose(true);
    return entry.appendTo(_removal.transactionXml());
}
