/*
 * Gathers one ledger fragment per line and adds them to the document's save only when every line
 * has one. append() walks the lines, sends kept records as they are and has take() get the others
 * from the single ledger form. A refused record stays open there, remembered by its line and
 * ledger, until a later append() takes it.
 */
#include "NKLineInvoices.h"

#include "NKComponentBase.h"
#include "NKHeldDocument.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"

namespace {

const QString ledgerTable = QStringLiteral("txsPurchasesLedger");

} // namespace

QString NKLineInvoices::ledgerForm()
{
    return QStringLiteral("FormPurchasesLedger");
}

QString NKLineInvoices::localId(int number)
{
    return NKSaveValue::localId(ledgerTable, number);
}

QString NKLineInvoices::numbered(const QString& fragment, int number)
{
    // Only the exact element with number 0 is replaced; a fragment without it comes back
    // unchanged.
    return QString(fragment).replace(QStringLiteral("<LineNumbers>0</LineNumbers>"),
                                     QStringLiteral("<LineNumbers>%1</LineNumbers>").arg(number));
}

NKLineInvoices::NKLineInvoices(NKComponentBase& document)
    : _document(document)
{
}

void NKLineInvoices::forget()
{
    _kept.clear();
    _held.clear();
    _heldIn = nullptr;
}

NKLineInvoices::Amounts NKLineInvoices::amounts(const QString& line) const
{
    return _kept.value(line).amounts;
}

bool NKLineInvoices::append(bool regenerate, const QStringList& lines, const Fill& fill)
{
    _tookAnew = false;
    if (regenerate)
        forget();
    if (lines.isEmpty())
        return true;
    // Held by a guarded pointer because the ledger may be closed and destroyed during the calls
    // below.
    const QPointer<NKComponentBase> ledger = _document.requiredComponent(ledgerForm());
    if (!ledger)
        return false;
    ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    bool taken = true;
    QString fragments;
    // Stops at the first line refused, but keeps those accepted before it. With A, B, C and B
    // refused, the next append sends A as kept, takes B as the user left it and fills C. Lines of
    // equal name would share one kept record.
    for (int number = 0; number < lines.size() && taken && ledger; ++number) {
        const QString& line = lines.at(number);
        if (!_kept.contains(line)) {
            _tookAnew = true;
            taken = take(*ledger, line, fill);
        }
        if (taken)
            fragments += numbered(_kept.value(line).fragment, number);
    }
    if (!ledger)
        return false;
    // Switched back on after a refusal too, as long as the ledger still exists.
    ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    if (taken)
        _document.transactionXml() += fragments;
    return taken;
}

bool NKLineInvoices::take(NKComponentBase& ledger, const QString& line, const Fill& fill)
{
    const QPointer<NKComponentBase> form(&ledger);
    // The user's work is taken only if the same ledger still holds this line's record and is still
    // adding it; otherwise the line is filled anew.
    const bool held = _held == line && _heldIn == form && ledger.componentCurrentAction() == NKComponentBase::Adding;
    if (!held) {
        // Its window showed another line's record, or another record.
        if (NKMainWindowBase* host = _document.mainWindow())
            host->closeComponent(ledgerForm());
        _held.clear();
        // The ledger is checked on both sides of the fill, since closing its window or filling it
        // may destroy it.
        if (!form || !fill(ledger, line) || !form)
            return false;
        _held = line;
        _heldIn = form;
    }
    const QString fragment = ledger.acceptFormXML();
    if (!form)
        return false;
    if (!ledger.currentValidationStatus() || fragment.isEmpty()) {
        // Left open for the user to complete; the next Accept takes it.
        NKHeldDocument::show(_document, ledger, QString());
        return false;
    }
    // The amounts are read now, before the next line's record replaces this one in the ledger.
    _kept.insert(line, {fragment,
                        {ledger.processRequestExec(QStringLiteral("VATAmount"), QVariant()).toString(),
                         ledger.processRequestExec(QStringLiteral("NetAmount"), QVariant()).toString()}});
    _held.clear();
    return true;
}
