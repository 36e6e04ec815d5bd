/*
 * Decides whether a stored advance may be annulled and supplies the fragments that undo the record
 * of the way it came in by. The form calls allowed() before the annulment, reversals() for the
 * request and sent() afterwards. Each call reads the way and the linked keys from the form's own
 * fields, so no answer is kept from one call to the next.
 */
#include "EarlyCollectionAnnulment.h"

#include "FormEarlyCollection.h"
#include "NKAccountEntryGenerator.h"
#include "NKDecimalText.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

EarlyCollectionAnnulment::EarlyCollectionAnnulment(FormEarlyCollection& advance)
    : _advance(advance)
    , _records(advance)
{
}

QString EarlyCollectionAnnulment::way() const
{
    return _advance.xfcRoute->currentValue().trimmed();
}

bool EarlyCollectionAnnulment::wayHasRecord() const
{
    const QString current = way();
    return current == NKCollectionRecords::pettyCashWay() || current == NKCollectionRecords::checkWay()
        || current == NKCollectionRecords::bankWay();
}

QString EarlyCollectionAnnulment::meansKey() const
{
    return _advance.xfcMovement->currentValue().trimmed();
}

// A link of key 0 names no record.
bool EarlyCollectionAnnulment::namesRecord(const QString& key)
{
    return !key.isEmpty() && key != QLatin1String("0");
}

void EarlyCollectionAnnulment::closeWindows()
{
    if (NKMainWindowBase* host = _advance.mainWindow()) {
        host->closeComponent(NKAccountEntryGenerator::entryForm());
        host->closeComponent(_advance.xfcAccountsPayable->foreignComponentName());
    }
}

bool EarlyCollectionAnnulment::allowed(bool restore, bool fromOrigin)
{
    if (restore)
        return false;
    const auto refuse = [this](const QString& reason) {
        emit _advance.addLogEntry(reason, NKComponentBase::WarningMessage);
        return false;
    };
    // An empty entry link marks an advance saved by another form with generation switched off;
    // that form passes fromOrigin to get past this check.
    if (!fromOrigin && _advance.xfcAccountEntry->currentValue().trimmed().isEmpty())
        return refuse(tr("El anticipo de cliente fue generado por otro componente. Debe realizar la operación en el "
                         "componente origen."));
    if (!NKFiscalMonth::isOpen(_advance, _advance.xdfDate->date(), _advance.xdfDate,
                               NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // Whatever was paid back of the advance stays paid.
    if (!(NKDecimalText::value(_advance.xrfBalance->text()) == NKDecimalText::value(_advance.xrfTotal->text())))
        return refuse(tr("Ya se generaron movimientos relacionados al anticipo de cliente. No es posible anular"));
    if (!_advance.requiredComponent(NKAccountEntryGenerator::entryForm()))
        return false;
    // The windows close only once the checks above have passed, so an advance refused by them
    // leaves the user's windows open.
    closeWindows();
    if (!namesRecord(_advance.xfcAccountsPayable->currentValue().trimmed()))
        return refuse(tr("No se cargó la cuenta por pagar del anticipo correctamente."));
    // The payable judges its own payments, those made elsewhere holding it.
    if (!_records.recordAllowsAnnulment(*_advance.xfcAccountsPayable))
        return false;
    // Without a record of its own the way has nothing left to judge, and the payable's answer
    // decides.
    if (!wayHasRecord())
        return true;
    if (!namesRecord(meansKey()))
        return refuse(tr("No se cargó el movimiento correctamente."));
    return _records.wayAllowsAnnulment(*_advance.xfcMovement, way());
}

QStringList EarlyCollectionAnnulment::reversals(bool restore)
{
    if (restore)
        return {};
    QStringList blocks;
    // A way without a record, or a link that is empty or 0, adds no fragment: the list goes back
    // empty and the annulment carries nothing extra.
    if (wayHasRecord() && namesRecord(meansKey()))
        blocks << _records.wayAnnulment(way(), meansKey());
    closeWindows();
    return blocks;
}

void EarlyCollectionAnnulment::sent(bool annul)
{
    _records.wayAnnulled(way(), annul);
}
