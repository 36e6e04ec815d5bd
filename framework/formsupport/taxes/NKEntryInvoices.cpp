/*
 * Produces the purchase invoices that go with an accounting entry's VAT debits. fragments() walks
 * the entry's lines, fills the one ledger form for each matching debit, waits while the user
 * completes it, and collects its save text. _prepared keeps those texts by invoice number, so a
 * later call with unchanged lines can reuse them. For invoices already stored,
 * askGeneratedInvoices() requests those of an entry, and annulment() builds the fragments that
 * switch given ones on or off.
 */
#include "NKEntryInvoices.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKLineInvoices.h"
#include "NKMainWindowBase.h"
#include "NKPurchaseInvoice.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QPointer>
#include <QStandardItemModel>

namespace {

const QString ledgerForm = NKPurchaseInvoice::ledgerForm();
const QString linesForm = QStringLiteral("FormAccountEntryDetail");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
constexpr int accountColumn = 2;
constexpr int debitColumn = 3;

QString ask(NKComponentBase& form, const QString& target, const char* request)
{
    return form.processRequest(target, QLatin1String(request), QVariant()).toString();
}

} // namespace

NKEntryInvoices::NKEntryInvoices(NKComponentBase& entry)
    : _entry(entry)
{
}

QString NKEntryInvoices::fragments(const Entry& entry)
{
    NKMainWindowBase* host = _entry.mainWindow();
    if (!host || !host->findComponent(taxesConfigForm)
        || ask(_entry, regionConfigForm, "Country") == QLatin1String("176"))
        return QString();
    // The ledger is held by a guarded pointer because the form may be destroyed while the user is
    // being waited for.
    QPointer<NKComponentBase> ledger = _entry.requiredComponent(ledgerForm);
    NKComponentBase* lines = _entry.requiredComponent(linesForm);
    if (!ledger || !lines || !lines->componentObjectModel())
        return QString();
    // Browsing is switched off before the form closes and stays off while invoices are filled in;
    // the block after the loop turns it back on.
    ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    host->closeComponent(ledgerForm);
    const QString vatAccount = ask(_entry, taxesConfigForm, "VATAccount");
    const QStandardItemModel* rows = lines->componentObjectModel();
    // Stored texts are matched to VAT lines by position only, so they no longer apply once the
    // lines have changed.
    if (entry.linesChanged)
        _prepared.clear();
    QString written;
    // Counts VAT debits, not rows: if rows 1 and 4 match, they are invoices 0 and 1.
    int invoice = 0;
    // The last row holds the lines' totals.
    for (int row = 0; row < rows->rowCount() - 1 && ledger; ++row) {
        const QString account =
            rows->index(row, accountColumn).data(NKItemRoles::ValueRole).toString();
        const QString debit =
            rows->index(row, debitColumn).data(NKItemRoles::ValueRole).toString();
        // An unset VAT account must match nothing, otherwise lines without an account would
        // qualify. Credits and zero debits are passed over as well.
        if (vatAccount.isEmpty() || account != vatAccount
            || NKInvoiceLedger::amount(debit) <= TKDouble(0.0))
            continue;
        // The ledger holds one invoice at a time: the one shown last.
        if (_prepared.value(invoice).isEmpty()) {
            prepareInvoice(*ledger, entry, debit);
            waitForTheUser(*ledger, !entry.headerChanged);
            if (!ledger)
                break;
            const QString fragment = NKLineInvoices::numbered(ledger->acceptFormXML(), invoice);
            // The index never exceeds the list's size, since each pass fills its own slot;
            // appending therefore lands at exactly this index.
            if (invoice < _prepared.size())
                _prepared[invoice] = fragment;
            else
                _prepared << fragment;
        }
        written += _prepared.at(invoice);
        ++invoice;
    }
    if (ledger) {
        ledger->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
        ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
        ledger->processRequestExec(QStringLiteral("InverseMode"), false);
    }
    return written;
}

QString NKEntryInvoices::generatedInvoicesQuery()
{
    return QStringLiteral("SELPurchasesLedger");
}

bool NKEntryInvoices::askGeneratedInvoices(const QString& entryKey, bool enabled)
{
    NKMainWindowBase* host = _entry.mainWindow();
    NKComponentBase* ledger = host ? host->findComponent(ledgerForm) : nullptr;
    if (!ledger || !NKSaveValue::isRecordKey(entryKey))
        return false;
    const QString where = QStringLiteral("%1 = %2 AND sysEnabled = %3 AND sysAuthorized = 1")
                              .arg(ask(_entry, ledgerForm, "FLDComponentKey"),
                                   NKSqlLiteral::quoted(entryKey),
                                   enabled ? QStringLiteral("1") : QStringLiteral("0"));
    _entry.selectRecordsXML(generatedInvoicesQuery(), ask(_entry, ledgerForm, "FLDKey"),
                            ledger->dbTable(), where, QString(), QString(), true);
    // Waits on the number of the request just sent, so no other request may be sent in between.
    return _entry.waitForCustomRequest(_entry.customRequestNumber());
}

QStringList NKEntryInvoices::annulment(const QStringList& invoiceKeys, bool enable)
{
    NKMainWindowBase* host = _entry.mainWindow();
    NKComponentBase* ledger = host ? host->findComponent(ledgerForm) : nullptr;
    if (!ledger)
        return {};
    // "-1" leaves a modifier as it is.
    const QStringList modifiers = {enable ? QStringLiteral("1") : QStringLiteral("0"),
                                   QStringLiteral("-1"), QStringLiteral("-1"),
                                   QStringLiteral("-1"), QStringLiteral("-1"),
                                   QStringLiteral("-1")};
    QStringList fragments;
    for (const QString& key : invoiceKeys) {
        // Keys that give no fragment are skipped, so the result can be shorter than invoiceKeys
        // and must not be paired with it by index.
        const QString fragment = ledger->changeModifiersXML(key, modifiers, false);
        if (!fragment.isEmpty())
            fragments << fragment;
    }
    return fragments;
}

QString NKEntryInvoices::taxableAmount(const QString& vat, const QString& rate, int decimals)
{
    const TKDouble percent = NKInvoiceLedger::amount(rate);
    // A zero rate would divide by zero below; the user is warned and the invoice goes on with a
    // taxable amount of 0.
    if (percent == TKDouble(0.0)) {
        emit _entry.addLogEntry(
            NKComponentBase::tr("El porcentaje de IVA de la configuración impositiva es 0 o no "
                                "está definido: la factura de compra del asiento queda con "
                                "importe gravado 0"),
            NKComponentBase::WarningMessage);
        return QStringLiteral("0");
    }
    // VAT of 26 at a rate of 13 gives 26 / 0.13 = 200.
    return (NKInvoiceLedger::amount(vat) / (percent / TKDouble(100.0))).toQString(decimals);
}

void NKEntryInvoices::prepareInvoice(NKComponentBase& ledger, const Entry& entry,
                                     const QString& vat)
{
    const int decimals = NKAccountingDecimals::of(_entry);
    // For any other country setting the amount and net stay 0, while the VAT is still passed on.
    QString taxable = QStringLiteral("0");
    if (ask(_entry, regionConfigForm, "Country") == QLatin1String("1"))
        taxable = taxableAmount(vat, ask(_entry, taxesConfigForm, "VATPercent"), decimals);
    const QString description =
        NKComponentBase::tr("Generado automáticamente por el asiento nro : %1")
            .arg(entry.documentNumber);
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = entry.date;
    invoice.amount = taxable;
    invoice.net = taxable;
    invoice.taxCredit = vat;
    // The invoice points back to its entry by form name and a local id, the same kind of key
    // NKStockPostings gives to records it is about to create.
    invoice.originForm = _entry.componentName();
    invoice.originKey = NKSaveValue::localId(_entry.dbTable(), 0);
    invoice.description = description;
    NKPurchaseInvoice::fill(_entry, ledger, invoice);
}

void NKEntryInvoices::waitForTheUser(NKComponentBase& ledger, bool updateStatus)
{
    // The wait below captures this guarded pointer instead of the reference, which would dangle if
    // the form were destroyed meanwhile.
    QPointer<NKComponentBase> watched(&ledger);
    ledger.setFunctionPanelVisible(false);
    ledger.setCommandBarVisible(false);
    ledger.processRequestExec(QStringLiteral("InverseMode"), true);
    if (NKMainWindowBase* host = _entry.mainWindow())
        host->showComponent(ledgerForm, updateStatus);
    // Turned on only once the form is filled and shown; fragments() turns it off again after its
    // loop.
    ledger.processRequestExec(QStringLiteral("SetVerifyOnClose"), true);
    // The user completes the invoice and closes its window, whose close
    // check refuses an invalid one; a dropped connection, a closed main
    // window or a lost form ends the wait too.
    NKComponentWait::until([watched] { return !watched || !watched->isVisible(); });
}
