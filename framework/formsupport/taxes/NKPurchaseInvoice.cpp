/*
 * Turns an invoice into a row of the purchases ledger and loads that row into the ledger form as a
 * new record. The order in fill matters: the ledger is activated and initialised before it gets
 * the record, and the supplier's data is loaded only once the record is in. No state is kept
 * between calls.
 */
#include "NKPurchaseInvoice.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKInvoiceLedger.h"
#include "NKRecordModifiers.h"
#include "NKVersion.h"

#include <QPointer>
#include <QStandardItemModel>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString zero = QStringLiteral("0");
// The ledger's columns, key first.
constexpr int ledgerColumns = 23;
// A purchase invoice's type in the ledger.
const QString purchaseType = QStringLiteral("1");

} // namespace

QString NKPurchaseInvoice::ledgerForm()
{
    return QStringLiteral("FormPurchasesLedger");
}

TKDouble NKPurchaseInvoice::taxCredit(const QString& country, const TKDouble& net, const TKDouble& rate)
{
    // Only the tax part of the ledger's result is used; the two arguments fixed at 0 take no value
    // from the caller.
    return NKInvoiceLedger::taxes(country, net, TKDouble(0.0), rate, TKDouble(0.0)).tax;
}

QVariantList NKPurchaseInvoice::values(const Invoice& invoice)
{
    QVariantList values;
    // Each column starts as a null value, so the indexed writes below have an element to land on
    // and columns 0, 1, 2, 4, 6, 7 and 19 stay null.
    for (int column = 0; column < ledgerColumns; ++column)
        values << QVariant();
    const QString date = invoice.date.toString(dateFormat);
    values[3] = date;
    values[5] = invoice.supplier.isEmpty() ? QVariant() : QVariant(invoice.supplier);
    values[8] = invoice.amount;
    values[9] = zero;
    values[10] = invoice.exempt;
    values[11] = invoice.net;
    values[12] = invoice.taxCredit;
    values[13] = invoice.discount;
    values[14] = purchaseType;
    values[15] = date;
    values[16] = zero;
    values[17] = zero;
    values[18] = invoice.currency.isEmpty() ? QVariant() : QVariant(invoice.currency);
    values[20] = invoice.originForm;
    values[21] = invoice.originKey;
    values[22] = invoice.description;
    return values;
}

bool NKPurchaseInvoice::fill(NKComponentBase& generator, NKComponentBase& ledger, const Invoice& invoice)
{
    // Goes null if the ledger is destroyed during activation or a wait, so it is tested before the
    // ledger is used again.
    const QPointer<NKComponentBase> form(&ledger);
    ledger.activate();
    if (!form || !generator.waitComponentInit(form))
        return false;
    ledger.processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const QVariantList record = values(invoice);
    // The ledger shows the description the generating document wrote.
    ledger.componentObjectModel()->setProperty("Desc", invoice.description);
    // Context 0 counts as a given context; only negative values fall back to the defaults.
    const QList<int> modifiers = invoice.context < 0 ? NKVersion::defaultModifiers()
                                                    : NKRecordModifiers::inContext(invoice.context);
    ledger.addSetup(record, record, modifiers);
    ledger.processRequestExec(QStringLiteral("LoadSupplierData"), QVariant());
    // The ledger takes the supplier's name and tax number from its look-up.
    const QPointer<DKForeignTextField> supplier = ledger.findChild<DKForeignTextField*>(QStringLiteral("xftSupplier"));
    // A field that was not found or has since been destroyed ends the wait too.
    NKComponentWait::until([&supplier] { return !supplier || supplier->status() != DKForeignTextField::Searching; });
    // False if the ledger was destroyed during the supplier look-up.
    return form;
}
