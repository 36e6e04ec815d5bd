/*
 * Turns a copy of an asset movement into what its save must carry besides the movement's own
 * record. The movement form calls appendStockEgress, appendEntry and appendAssetChanges in that
 * order, skips those the movement does not need and stops at the first that returns false. The
 * first two go through generators that may hold the save for the user, while the last writes
 * straight into the movement's transaction text and so comes at the end. The figures come from the
 * copy, except in a removal, whose entry uses the values the asset register holds.
 */
#include "FixedAssetMovementPostings.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGeneratedRecord.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QVariantMap>

namespace {

const QString assetForm = QStringLiteral("FormFixedAsset");
const QString categoryForm = QStringLiteral("FormFixedAssetCategory");
const QString configForm = QStringLiteral("FormFixedAssetsConfig");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString zero = QStringLiteral("0");
// The type of the generated stock movement; it has nothing to do with the kind "2" of an asset
// movement, which is a removal.
const QString egressType = QStringLiteral("2");
// The amounts of the entry travel with at most ten decimals.
constexpr int amountDecimals = 10;

QString quoted(const QString& text)
{
    return NKSqlLiteral::quoted(text);
}

// An optional text: NULL when empty.
QString quotedOrNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : quoted(text);
}

} // namespace

QString FixedAssetMovementPostings::movementConcept()
{
    return QStringLiteral("804");
}

// Each text carries its article because the entry's description puts it right after "por". An
// unknown kind gives an empty text.
QString FixedAssetMovementPostings::kindText(const QString& kind)
{
    if (kind == QLatin1String("1"))
        return tr("la Alta");
    if (kind == QLatin1String("2"))
        return tr("la Baja");
    if (kind == QLatin1String("3"))
        return tr("el Traspaso");
    return QString();
}

// Bare keys are joined into statements without quotes, so only a whole number may pass. An empty
// key passes just where the caller declares it optional.
bool FixedAssetMovementPostings::isBareKey(const QString& key, bool optional)
{
    return (optional && key.isEmpty()) || NKSaveValue::isWholeNumber(key);
}

FixedAssetMovementPostings::FixedAssetMovementPostings(NKComponentBase& movement)
    : _movement(movement)
    , _stockEgress(movement)
{
}

// ---- Stock egress -------------------------------------------------------------------------

NKGeneratedMovement::Movement FixedAssetMovementPostings::stockEgress(const Movement& movement) const
{
    NKGeneratedMovement::Movement egress;
    egress.type = egressType;
    egress.concept = movementConcept();
    egress.sourceWarehouse = movement.stock.warehouse;
    // Document 15 gives "FAM--15" here, while its accounting entry is numbered "FAS--15".
    egress.documentNumber = QStringLiteral("FAM--%1").arg(movement.documentNumber);
    egress.date = movement.date;
    egress.exchangeRate = movement.exchangeRate;
    egress.originForm = _movement.componentName();
    // Both texts go into one arg call, which replaces them in a single pass: a "%1" typed in the
    // user's description stays as typed.
    egress.description = tr("Generado automáticamente por el movimiento de activo fijo nro. : %1.\n%2")
                             .arg(egress.documentNumber, movement.description);
    egress.context = movement.context;
    egress.labels = QVariantList{movement.stock.warehouse, QString(), movementConcept()};
    // The asset is one unit of the item.
    egress.lines << NKGeneratedMovement::Line{movement.item, movement.itemText, QStringLiteral("1"), {}};
    return egress;
}

bool FixedAssetMovementPostings::appendStockEgress(bool regenerate, const Movement& movement)
{
    return _stockEgress.append(regenerate, stockEgress(movement), true);
}

// ---- Accounting entry ---------------------------------------------------------------------

bool FixedAssetMovementPostings::appendEntry(bool regenerate, const Movement& movement)
{
    // The filler captures the movement by reference, so it may run only while this call lasts and
    // must not be kept for later.
    return NKAccountEntryGenerator::appendToSave(_movement, regenerate,
                                                 [this, &movement] { return fillEntry(movement); });
}

// The answer is a map by asset key whose lists hold the value at 1, the accumulated revaluation at
// 3 and the depreciation at 4. A missing asset or a short list reads as empty texts. The three
// outputs are overwritten even when the result is false.
bool FixedAssetMovementPostings::storedValues(const QString& asset, QString* value, QString* revaluation,
                                              QString* depreciation)
{
    const QStringList values =
        _movement.processRequest(assetForm, QStringLiteral("GetFixedAssetData"), asset).toMap().value(asset).toStringList();
    *value = values.value(1);
    *revaluation = values.value(3);
    *depreciation = values.value(4);
    if (NKDecimalText::isNumber(*value) && NKDecimalText::isNumber(*revaluation)
        && NKDecimalText::isNumber(*depreciation))
        return true;
    emit _movement.addLogEntry(tr("No se encontraron los valores del activo fijo con código '%1'").arg(asset),
                               NKComponentBase::WarningMessage);
    return false;
}

bool FixedAssetMovementPostings::fillEntry(const Movement& movement)
{
    // Positions 0 and 1 are the asset account and its name, 2 and 3 the accumulated depreciation
    // account and its name. The family that selects them is typed in an acquisition and comes from
    // the looked-up asset in a removal.
    const QStringList accounts =
        _movement.processRequest(categoryForm, QStringLiteral("Account"), movement.newAsset.levels.value(0))
            .toStringList();
    QString counter;
    QString counterName;
    // An acquisition from stock is set against the account of the item's warehouse; without an
    // item the outstanding account of the module's configuration takes its place.
    if (movement.item.isEmpty()) {
        const QStringList outstanding =
            _movement.processRequest(configForm, QStringLiteral("OutstandingAccount"), QVariant()).toStringList();
        counter = outstanding.value(0).trimmed();
        counterName = outstanding.value(1);
    } else {
        counter = movement.stock.account.trimmed();
        counterName = movement.stock.accountName;
    }
    const QString assetAccount = accounts.value(0).trimmed();
    // Both accounts are checked before the entry is begun, so a missing one leaves no half-filled
    // entry behind.
    if (assetAccount.isEmpty()) {
        emit _movement.addLogEntry(tr("La cuenta contable de la categoría no fue creada correctamente, revise el "
                                      "registro correspondiente."),
                                   NKComponentBase::WarningMessage);
        return false;
    }
    if (counter.isEmpty()) {
        emit _movement.addLogEntry(tr("La cuenta contable en la configuración del módulo, no fue creada, revise el "
                                      "registro correspondiente."),
                                   NKComponentBase::WarningMessage);
        return false;
    }
    // An acquisition posts the value of the form, with no revaluation or depreciation. A removal
    // replaces all three with the register's values, and is refused if one is not a number.
    QString value = movement.value;
    QString revaluation = zero;
    QString depreciation = zero;
    if (movement.kind == QLatin1String("2") && !storedValues(movement.asset, &value, &revaluation, &depreciation))
        return false;

    NKAccountEntryGenerator entry(_movement);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("FAS--%1").arg(movement.documentNumber);
    head.date = movement.date;
    // The entry's type is the movement's kind as a number: 1 for an acquisition, 2 for a removal.
    // The form asks for no entry in a transfer.
    head.type = movement.kind.toInt();
    head.exchangeRate = movement.exchangeRate;
    head.originForm = _movement.componentName();
    // The movement is new and saved together with its entry, so the entry points to it by local id
    // instead of a stored key.
    head.originKey = NKAccountEntryGenerator::localId(_movement.dbTable());
    head.description = tr("Generado automáticamente por %1 de activo fijo : %2\n%3")
                           .arg(kindText(movement.kind), movement.documentNumber, movement.description);
    head.context = movement.context;
    entry.setHead(head);
    // Each line goes on top: the last line of the entry first.
    if (movement.kind == QLatin1String("1")) {
        // A line is account, debit, credit. A value of 1000 credits the counter account with 1000
        // and debits the asset account with 1000.
        entry.addLine({counter, zero, value}, counterName);
        entry.addLine({assetAccount, value, zero}, accounts.value(1));
    } else {
        // With a value of 1000, a revaluation of 200 and a depreciation of 300, the asset account
        // is credited with 1200, the counter account debited with 900 and the accumulated
        // depreciation account with 300, so both sides reach 1200.
        const TKDouble gross = NKDecimalText::value(value) + NKDecimalText::value(revaluation);
        const TKDouble accumulated = NKDecimalText::value(depreciation);
        entry.addLine({counter, (gross - accumulated).toQString(amountDecimals), zero}, counterName);
        entry.addLine({assetAccount, zero, gross.toQString(amountDecimals)}, accounts.value(1));
        // An asset without depreciation needs no third line: the counter account already takes the
        // whole gross amount.
        if (accumulated > TKDouble(0.0))
            entry.addLine({accounts.value(2).trimmed(), accumulated.toQString(amountDecimals), zero},
                          accounts.value(3));
    }
    entry.setVerifyOnClose(true);
    return true;
}

// ---- Asset register -----------------------------------------------------------------------

QString FixedAssetMovementPostings::assetInsert(NKComponentBase& register_, const Movement& movement) const
{
    const NewAsset& asset = movement.newAsset;
    const QString today = quoted(QDate::currentDate().toString(dateFormat));
    const QString incoming = quoted(asset.incomingDate.toString(dateFormat));
    // Values and field names pair by position, so an insertion or a removal must be made at the
    // same place in both lists. The asset key, the employee, the branch and the exchange rate go
    // without quotes, which is why appendAssetChanges checks them before it calls this method.
    const QStringList values{asset.key,
                             quoted(asset.name),
                             quoted(asset.levels.value(0)),
                             quotedOrNull(asset.levels.value(1)),
                             quotedOrNull(asset.levels.value(2)),
                             quotedOrNull(asset.levels.value(3)),
                             quoted(asset.brand),
                             movement.person,
                             quoted(asset.factoryKey),
                             quoted(asset.alternativeKey),
                             quotedOrNull(asset.barcode.simplified()),
                             quoted(asset.warranty),
                             quotedOrNull(asset.brandModel),
                             zero,
                             today,
                             today,
                             movement.branch,
                             movement.exchangeRate,
                             quoted(movement.value),
                             quoted(asset.revaluationValue),
                             quoted(asset.accumulatedDepreciation),
                             quoted(asset.updatedAccumulatedDepreciation),
                             QStringLiteral("1"),
                             quoted(asset.originalValue),
                             incoming,
                             incoming,
                             NKGeneratedRecord::textLiteral(register_, QStringLiteral("txtDescription"),
                                                            asset.description)};
    // Same order as the values above. The removal date starts out equal to the incoming date, and
    // a later removal overwrites it with the date of its movement.
    const QStringList fields{
        QStringLiteral("pkyFixedAsset"), QStringLiteral("fldName"), QStringLiteral("codFamily"),
        QStringLiteral("codSubFamily"), QStringLiteral("codGroup"), QStringLiteral("codSubGroup"),
        QStringLiteral("codBrand"), QStringLiteral("codEmployeeResponsible"), QStringLiteral("fldFactoryKey"),
        QStringLiteral("fldAlternativeKey"), QStringLiteral("fldBarcode"), QStringLiteral("fldWarranty"),
        QStringLiteral("codBrandModel"), QStringLiteral("fldMaintenance"), QStringLiteral("fldMaintenanceStartDate"),
        QStringLiteral("fldMaintenanceEndDate"), QStringLiteral("codCompanyBranch"), QStringLiteral("codExchangeRate"),
        QStringLiteral("fldValue"), QStringLiteral("fldRevaluationCurrencyValue"),
        QStringLiteral("fldAccumulatedDepreciationValue"), QStringLiteral("fldUpdatedAccumulatedDepreciationValue"),
        QStringLiteral("fldUpdateValue"), QStringLiteral("fldOriginalValue"), QStringLiteral("fldIncomingDate"),
        QStringLiteral("fldRemovalDate"), QStringLiteral("txtDescription")};
    // The new asset takes the default modifiers, not the movement's context.
    return register_.addRecord({values}, {NKRecordModifiers::inContext(0)}, fields, false);
}

// All checks come before the first addition to the transaction, so a refusal leaves the text as it
// was.
bool FixedAssetMovementPostings::appendAssetChanges(const Movement& movement)
{
    NKComponentBase* register_ = _movement.requiredComponent(assetForm);
    if (!register_)
        return false;
    const bool acquisition = movement.kind == QLatin1String("1");
    const bool transfer = movement.kind == QLatin1String("3");
    // Keys that travel bare into the server's statements.
    const QString asset = acquisition ? movement.newAsset.key : movement.asset;
    // A removal changes neither employee nor branch, so those keys are not checked for it.
    const bool namesPeople = acquisition || transfer;
    if (!isBareKey(asset, false) || (namesPeople && !isBareKey(movement.person, false))
        || (namesPeople && !isBareKey(movement.branch, false))
        || (acquisition && !isBareKey(movement.exchangeRate, true))) {
        emit _movement.addLogEntry(tr("El activo fijo, el responsable, la sucursal o el tipo de cambio no tienen un "
                                      "código válido: no es posible guardar el movimiento"),
                                   NKComponentBase::WarningMessage);
        return false;
    }
    // A reference to the movement's own transaction text: what is added here goes out in the same
    // save.
    QString& request = _movement.transactionXml();
    // Done only after the keys have passed, so a refused movement does not close the register's
    // form.
    if (NKMainWindowBase* host = _movement.mainWindow())
        host->closeComponent(assetForm);
    if (acquisition) {
        // The form leaves the asset field empty in an acquisition, so the movement's own record
        // names no asset. The insert goes first, and the edit after it writes the new key into the
        // movement, found by its local id.
        request += assetInsert(*register_, movement);
        request += _movement.editRecord({{NKSaveValue::localId(_movement.dbTable(), 0), asset}},
                                        {QStringLiteral("pkyFixedAssetMovement"), QStringLiteral("codFixedAsset")},
                                        QString(), false);
    } else if (transfer) {
        // Only the employee and the branch change. What they were before is kept in the movement
        // itself, which needs it to be annulled.
        request += register_->editRecord({{asset, movement.person, movement.branch}},
                                         {QStringLiteral("pkyFixedAsset"), QStringLiteral("codEmployeeResponsible"),
                                          QStringLiteral("codCompanyBranch")},
                                         QString(), false);
    } else {
        // The removed asset is annulled: neither enabled nor authorized.
        request += register_->changeModifiersXML(
            asset, {zero, QStringLiteral("-1"), zero, QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")},
            false);
        // The date of the movement becomes the removal date, in place of the incoming date set
        // when the asset was created.
        request += register_->editRecord({{asset, quoted(movement.date.toString(dateFormat))}},
                                         {QStringLiteral("pkyFixedAsset"), QStringLiteral("fldRemovalDate")}, QString(),
                                         false);
    }
    return true;
}
