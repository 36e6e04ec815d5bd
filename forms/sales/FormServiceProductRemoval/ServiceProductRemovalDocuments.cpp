#include "ServiceProductRemovalDocuments.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGeneratedRecord.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QMap>
#include <QStandardItemModel>

namespace {

const QString movementForm = QStringLiteral("FormItemMovement");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
const QString removalLinesForm = QStringLiteral("FormServiceProductRemovalDetail");
const QString inventoryConfigForm = QStringLiteral("FormInventoryConfig");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString egressType = QStringLiteral("2");
const QString zero = QStringLiteral("0");

// A removal's lines: the product and its summed quantity.
enum RemovalLineColumn { RemovalItemColumn = 2, RemovalQuantityColumn = 3 };
// A movement's lines: the product and the quantity that leaves.
enum MovementLineColumn { MovementItemColumn = 2, MovementQuantityColumn = 4 };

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
{
}

// ---- Item movement ------------------------------------------------------------------------

QString ServiceProductRemovalDocuments::movementDescription(const Removal& removal)
{
    return tr("Generado automáticamente por la baja de mercadería por servicios nro. : %1.\n%2")
        .arg(removal.keyText(), removal.description);
}

void ServiceProductRemovalDocuments::fillMovementHeader(NKComponentBase& movement, const Removal& removal)
{
    NKGeneratedRecord record(movement);
    record.set(QStringLiteral("fldDocumentNumber"), removal.keyText());
    record.set(QStringLiteral("fldDate"), removal.date.toString(dateFormat));
    record.set(QStringLiteral("codType"), egressType);
    record.set(QStringLiteral("codTypeConcept"), movementConcept());
    record.set(QStringLiteral("codSourceWarehouse"), removal.warehouse);
    record.set(QStringLiteral("codCurrency"),
               _removal.processRequest(inventoryConfigForm, QStringLiteral("InventoryCurrency"), QVariant())
                   .toString());
    record.set(QStringLiteral("codExchangeRate"), removal.exchangeRate);
    record.set(QStringLiteral("cosComponentKey"), _removal.componentName());
    record.set(QStringLiteral("txtDescription"), movementDescription(removal));
    QList<int> modifiers = NKVersion::defaultModifiers();
    if (modifiers.size() > NKRecordModifiers::Context)
        modifiers[NKRecordModifiers::Context] = removal.context;
    record.addTo(modifiers);
}

bool ServiceProductRemovalDocuments::fillMovement(const Removal& removal)
{
    NKComponentBase* movement = _removal.requiredComponent(movementForm);
    NKComponentBase* lines = _removal.requiredComponent(movementLinesForm);
    NKComponentBase* removalLines = _removal.requiredComponent(removalLinesForm);
    if (!movement || !lines || !removalLines)
        return false;
    movement->activate();
    if (!_removal.waitComponentInit(movement))
        return false;
    movement->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    if (_removal.componentObjectModel()->rowCount() == 0)
        return false;
    fillMovementHeader(*movement, removal);
    movement->processRequestExec(QStringLiteral("SetConcept"), movementConcept());
    movement->processRequestExec(QStringLiteral("SetDescription"), movementDescription(removal));
    fillMovementLines(*lines, *removalLines);
    movement->processRequestExec(QStringLiteral("PutLabels"),
                                 QVariantList{removal.warehouseLabel, QString(), movementConcept()});
    return true;
}

void ServiceProductRemovalDocuments::fillMovementLines(NKComponentBase& lines, const NKComponentBase& removalLines)
{
    QStandardItemModel* target = lines.componentObjectModel();
    // The movement's last row is its totals row; every other one goes.
    if (target->rowCount() > 1)
        target->removeRows(0, target->rowCount() - 1);
    const QStandardItemModel* source = removalLines.componentObjectModel();
    // From the last line up, each on top: the movement lists them as the removal does.
    for (int row = source->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* item = source->item(row, RemovalItemColumn);
        if (!item)
            continue;
        lines.prependRow();
        NKGridCell::write(target, 0, MovementItemColumn, cellValue(source, row, RemovalItemColumn), item->text());
        const QString quantity = cellValue(source, row, RemovalQuantityColumn);
        NKGridCell::write(target, 0, MovementQuantityColumn, quantity);
        lines.processRequestExec(QStringLiteral("SetItemForeignKey"), QVariant());
    }
}

void ServiceProductRemovalDocuments::showForCompletion(NKComponentBase& form)
{
    form.setFunctionPanelVisible(false);
    form.setCommandBarVisible(false);
    form.processRequestExec(QStringLiteral("SetMainFrameEnabled"), false);
    if (NKMainWindowBase* host = _removal.mainWindow())
        host->showComponent(form.componentName(), true);
}

bool ServiceProductRemovalDocuments::appendMovement(bool complete)
{
    NKComponentBase* movement = _removal.requiredComponent(movementForm);
    if (!movement)
        return false;
    // The removal books the entry itself: the movement makes none of its own.
    movement->processRequestExec(QStringLiteral("GenerateAccount"), false);
    const QString fragment = movement->acceptFormXML();
    const bool valid = movement->currentValidationStatus() && !fragment.isEmpty();
    if (valid && complete)
        _removal.transactionXml() += fragment;
    else
        showForCompletion(*movement);
    movement->processRequestExec(QStringLiteral("GenerateAccount"), true);
    movement->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    return valid && complete;
}

// ---- Accounting entry ---------------------------------------------------------------------

QString ServiceProductRemovalDocuments::warehouseAccount(const Removal& removal)
{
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
    head.type = 3;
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
    for (auto account = totals.cbegin(); account != totals.cend(); ++account) {
        const QString amount = account.value().toString();
        total = total + NKDecimalText::value(amount);
        entry.addLine({account.key(), amount, zero});
    }
    entry.addLine({creditAccount, zero, total.toQString(removal.amountDigits)});
    entry.setVerifyOnClose(true);
    return entry.appendTo(_removal.transactionXml());
}
