/*
 * Works out what must be annulled together with a stored expense sheet and whether that is
 * possible. documentsAgree reads the sheet's links from the server, turns them into modifier
 * changes kept in _changes, and then has the payable and the petty-cash movement judge themselves.
 * reversals later joins what those two forms give with the kept changes, so it relies on a
 * documentsAgree that has just returned true. The server answers come in through takeAnswer, which
 * hands them to the same _queries object that askKeys asks.
 */
#include "SheetAnnulment.h"

#include "FormPayrollExpenses.h"
#include "NKAccountEntryGenerator.h"
#include "NKDocumentArrival.h"
#include "NKMainWindowBase.h"
#include "NKPurchaseInvoice.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKStoredRows.h"

namespace {

const QString linesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString storedLinksQuery = QStringLiteral("SELSheetLinks");
const QString invoicesQuery = QStringLiteral("SELSheetInvoices");
// The lines whose invoice the purchases ledger holds.
const QString invoiceLine = QStringLiteral("1");
const QString inForce = QStringLiteral("sysEnabled <> 0");
// How long the annulment waits for each generated document to arrive.
constexpr int documentWaitMs = 30000;

// "-1" leaves a modifier as it is.
QStringList annulledModifiers()
{
    // Only the first modifier changes, to 0. The ledger invoices, the pending entry and the rows
    // of that entry share this list, so a change here reaches all three.
    return {QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
            QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
}

// Blank and "0" both come back as an empty string, so callers need only test isEmpty; " 15 " comes
// back as "15".
QString linkedKey(const DKForeignComponent& link)
{
    const QString key = link.currentValue().simplified();
    return key == QLatin1String("0") ? QString() : key;
}

} // namespace

SheetAnnulment::SheetAnnulment(FormPayrollExpenses& sheet)
    : QObject(&sheet)
    , _sheet(sheet)
    , _queries(sheet)
{
}

bool SheetAnnulment::permitted()
{
    if (NKRecordRights(_sheet).mayAnnul())
        return true;
    emit _sheet.addLogEntry(tr("No tiene permiso para anular la planilla de gastos"), NKComponentBase::WarningMessage);
    return false;
}

bool SheetAnnulment::takeAnswer(const QStringList& rows, int status)
{
    return _queries.take(rows, status);
}

// The list is emptied first, so a failed query leaves no old keys. True with an empty list means
// that nothing is linked, while false means that nothing is known and the annulment must stop.
bool SheetAnnulment::askKeys(const QString& query, const QString& fields, const QString& from, const QString& where,
                             QStringList* keys)
{
    keys->clear();
    const NKQueryAnswers::Answer answer = _queries.ask(query, fields, from, where);
    if (!answer.succeeded()) {
        emit _sheet.addLogEntry(tr("No fue posible consultar los documentos de la planilla; no se puede anular "
                                   "por ahora"),
                                NKComponentBase::FaultMessage);
        return false;
    }
    for (const QString& row : answer.rows) {
        // Columns are parted by "|", so a row "57|A" yields the key 57.
        const QString key = row.section(QLatin1Char('|'), 0, 0).simplified();
        // A link of "0" or none names no record.
        if (NKSaveValue::isWholeNumber(key) && key != QLatin1String("0"))
            *keys << key;
    }
    return true;
}

// The pending-VAT entry the sheet stored and its lines' invoices, as the
// server holds them.
bool SheetAnnulment::readStoredLinks()
{
    const QString sheetKey = _sheet.xpkPayrollExpenses->text().simplified();
    NKComponentBase* lines = _sheet.requiredComponent(linesForm);
    if (!lines)
        return false;
    // The key goes unquoted into the conditions of both queries below, so anything but a whole
    // number ends here.
    if (!NKSaveValue::isWholeNumber(sheetKey)) {
        emit _sheet.addLogEntry(tr("La planilla no está grabada; no hay nada que anular"),
                                NKComponentBase::WarningMessage);
        return false;
    }
    const auto column = [lines](const char* request) {
        return lines->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    QStringList pending;
    if (!askKeys(storedLinksQuery, QStringLiteral("codPendingTaxAccountEntry"), _sheet.dbTable(),
                 QStringLiteral("%1 = %2").arg(_sheet.xpkPayrollExpenses->fieldName(), sheetKey), &pending))
        return false;
    // No row gives an empty string, which annulPendingEntry takes as no entry to annul.
    _pendingEntry = pending.value(0);
    // For sheet 57 this selects its lines in force with document type 1. Lines that
    // SheetInvoiceRegistration turned from type 2 to type 1 are therefore included.
    return askKeys(invoicesQuery, column("FLDInvoice"), lines->dbTable(),
                   QStringLiteral("%1 = %2 AND %3 = %4 AND %5")
                       .arg(column("FLDPayrollExpenses"), sheetKey, column("FLDDocumentType"), invoiceLine, inForce),
                   &_invoices);
}

bool SheetAnnulment::annulInvoices()
{
    if (_invoices.isEmpty())
        return true;
    NKComponentBase* ledger = _sheet.requiredComponent(NKPurchaseInvoice::ledgerForm());
    if (!ledger)
        return false;
    for (const QString& key : qAsConst(_invoices))
        _changes << ledger->changeModifiersXML(key, annulledModifiers(), false);
    return true;
}

// The entry goes with the rows it keeps, as the sheet's own entry does.
bool SheetAnnulment::annulPendingEntry()
{
    // The sheet's own entry is annulled through its link.
    if (_pendingEntry.isEmpty() || _pendingEntry == linkedKey(*_sheet.xfcAccountEntry))
        return true;
    NKComponentBase* entries = _sheet.requiredComponent(NKAccountEntryGenerator::entryForm());
    if (!entries)
        return false;
    NKStoredRows stored(*entries);
    // A failed read stops the annulment; going on would annul the entry and leave its rows in
    // force.
    if (!stored.read(_pendingEntry, inForce))
        return false;
    _changes << entries->changeModifiersXML(_pendingEntry, annulledModifiers(), false)
             << stored.modifierChanges(annulledModifiers());
    return true;
}

bool SheetAnnulment::documentsAgree()
{
    // Emptied on each check, so that a second attempt does not repeat the changes gathered by the
    // first. readStoredLinks has to run before the other two, which work on the keys it finds.
    _changes.clear();
    _invoices.clear();
    _pendingEntry.clear();
    if (!readStoredLinks() || !annulInvoices() || !annulPendingEntry())
        return false;
    if (NKMainWindowBase* host = _sheet.mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    // A link without a key has no document to wait for and is passed over.
    for (DKForeignComponent* link : {_sheet.xfcAccountPayable, _sheet.xfcPettyCashMovement}) {
        if (!linkedKey(*link).isEmpty() && !NKDocumentArrival::linkedMayBeAnnulled(_sheet, *link, documentWaitMs))
            return false;
    }
    return true;
}

QStringList SheetAnnulment::reversals()
{
    QStringList blocks;
    NKMainWindowBase* host = _sheet.mainWindow();
    if (host)
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    for (DKForeignComponent* link : {_sheet.xfcAccountPayable, _sheet.xfcPettyCashMovement}) {
        // The form is looked up, not opened, so a document contributes only while the form loaded
        // during the check is still there.
        NKComponentBase* form = host ? host->findComponent(link->foreignComponentName()) : nullptr;
        if (linkedKey(*link).isEmpty() || !form)
            continue;
        // Taken before the form is closed, because the pointer must not be used afterwards; false
        // asks for annulling rather than restoring.
        blocks << form->enableDisablePreCommitBlocks(false);
        if (host)
            host->closeComponent(form->componentName());
    }
    blocks << _changes;
    blocks.removeAll(QString());
    return blocks;
}
