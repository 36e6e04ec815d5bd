/*
 * Carries the behaviour the ledger forms inherit, working on the widgets and options that each
 * form hands over through setParts(). A generating form comes in by addSetup(), which fills a new
 * record and has the form compute its amounts. Company look-ups leave by lookUpCompany() and come
 * back in setForeignKey(), told apart by their role. The duplicate check is a round trip:
 * invoiceExists() sends the query and waits, while processCustomAnswerExec() leaves the result in
 * two flags that it then reads.
 */
#include "NKLedgerForm.h"

#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "NKAccountingDecimals.h"
#include "NKFiscalMonth.h"
#include "NKLedgerRecord.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

const QString completeRole = QStringLiteral("Complete");
// The function panel's annul button: the generating form annuls.
constexpr int disableButton = 11;

} // namespace

int NKLedgerForm::componentType()
{
    return Transaction;
}

QIcon NKLedgerForm::icon()
{
    return QIcon();
}

bool NKLedgerForm::addCondition()
{
    return false;
}

bool NKLedgerForm::automaticBrowse() const
{
    return _automaticBrowse;
}

void NKLedgerForm::activateInit()
{
    // Set again at each activation, because a generating form may have switched it off for a
    // record of its own.
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool NKLedgerForm::validateForm(QWidget**)
{
    // The base gets no pointer to fill, so the caller's focus widget stays as it was.
    return NKComponentBase::validateForm(nullptr);
}

NKLedgerForm::Parts NKLedgerForm::namedParts(DKForeignTextField* company, QLineEdit* key,
                                             int generatingColumn) const
{
    Parts parts;
    parts.company = company;
    // findChild() gives null for a name the form lacks, so the methods that use these parts test
    // them first. The form's widgets must exist before this is called.
    parts.lookup = findChild<DKForeignComponent*>(QStringLiteral("xfcDummy"));
    parts.source = findChild<DKForeignComponent*>(QStringLiteral("xfcParentComponent"));
    parts.name = findChild<QLineEdit*>(QStringLiteral("xrfName"));
    parts.taxNumber = findChild<QLineEdit*>(QStringLiteral("xrfNIT"));
    parts.key = key;
    parts.date = findChild<QDateEdit*>(QStringLiteral("xdfDate"));
    parts.generatingColumn = generatingColumn;
    return parts;
}

void NKLedgerForm::setParts(const Parts& parts)
{
    _parts = parts;
    // Only texts the form left empty get the shared wording. A form's own duplicate text needs a
    // %1 for the key.
    if (_parts.duplicateText.isEmpty())
        _parts.duplicateText = tr("La factura con código número : %1, contiene los mismos datos "
                                  "básicos, no es posible registrar la factura.");
    if (_parts.generatedElsewhereText.isEmpty())
        _parts.generatedElsewhereText = NKLedgerRecord::generatedElsewhereText();
    if (_parts.lookup)
        _parts.lookup->hide();
}

void NKLedgerForm::setUpDecimalDigits()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
}

void NKLedgerForm::addSetup(const QVariant& values, const QVariant& fields,
                            const QList<int>& modifiers)
{
    // The order matters: the new record is started before its values are put in, and the net is
    // computed last, from those values.
    NKComponentBase::addSetup(true);
    NKComponentBase::addSetup(values, fields, modifiers);
    calculateNet();
}

void NKLedgerForm::lookUpCompany()
{
    const QString key = _parts.company ? _parts.company->currentValue() : QString();
    if (componentCurrentAction() != Adding || key.trimmed().isEmpty())
        return;
    // The role passed here is the one setForeignKey() recognises the answer by.
    searchRecordXML(key, true, completeRole, _parts.lookup);
}

void NKLedgerForm::setForeignKey(const QString& status, const QString& row,
                                 const QString& senderWidget, const QString& key,
                                 const QString& role, const QString& rowModifiers)
{
    const QString sourceName = _parts.source ? _parts.source->objectName() : QString();
    // An answer from the source button goes to the base even in this role, as does any answer when
    // the form has no name or tax number field. A row too short for fillCompany() leaves both
    // fields untouched.
    if (role == completeRole && senderWidget != sourceName && _parts.name && _parts.taxNumber) {
        NKLedgerRecord::fillCompany(row, _parts.name, _parts.taxNumber);
        return;
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (_parts.focusDateAfterLookUp && _parts.date)
        _parts.date->setFocus();
}

void NKLedgerForm::showGeneratingForm()
{
    const QString generatingForm = _parts.source
        ? NKLedgerRecord::showGeneratingForm(*this, _parts.source, _parts.generatingColumn)
        : QString();
    // The button stays as it was only when no form generated the record and the parts allow
    // annulling such records. It is never switched on here.
    if (!generatingForm.isEmpty() || !_parts.annulUngenerated)
        setButtonEnabled(disableButton, false);
}

void NKLedgerForm::offerSuppliers(DKForeignTextField* field)
{
    // Other search fields of the form pass through here too and must not change the companies'
    // filter.
    if (field != _parts.company)
        return;
    if (NKComponentBase* companies = requiredComponent(QStringLiteral("FormCompany")))
        companies->processRequestExec(QStringLiteral("SetSupplierFilter"), QVariant());
}

bool NKLedgerForm::monthIsOpen()
{
    // A form without a date field counts as having a closed month.
    return _parts.date
        && NKFiscalMonth::isOpen(*this, _parts.date->date(), _parts.date,
                                 NKFiscalMonth::WithoutMonths::Closed);
}

bool NKLedgerForm::invoiceExists(const QString& where)
{
    // Cleared before asking, so that the result of an earlier check cannot decide this one.
    _duplicateFound = false;
    _duplicateLookUpFailed = false;
    selectRecordsXML(_parts.existsQuery,
                     processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                     dbTable(), where, QString(), QString(), true);
    // The flags are set by processCustomAnswerExec() during this wait. Without an answer nothing
    // is known, and the invoice is reported as existing.
    if (!waitForCustomRequest(customRequestNumber()))
        return true;
    return _duplicateFound || (_duplicateLookUpFailed && _parts.refuseUncheckedDuplicates);
}

void NKLedgerForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                           int status)
{
    if (requestName != _parts.existsQuery)
        return;
    // Status 0 means the query failed, so its rows are not looked at; an empty answer with another
    // status means no duplicate.
    _duplicateLookUpFailed = status == 0;
    _duplicateFound = status != 0 && !rows.isEmpty();
    // The key shown is the first section of the first row: "57|A|B" puts 57 into the message.
    if (_duplicateFound)
        emit addLogEntry(_parts.duplicateText.arg(rows.first().section(QLatin1Char('|'), 0, 0)),
                         WarningMessage);
    else if (_duplicateLookUpFailed && _parts.refuseUncheckedDuplicates)
        emit addLogEntry(tr("No se pudo comprobar si el registro ya existe; no se guardó. "
                            "Intente nuevamente."),
                         FaultMessage);
}

void NKLedgerForm::acceptFormPreCommit()
{
    if (_parts.lookup)
        _parts.lookup->setGenerateRecord(false);
}

void NKLedgerForm::acceptFormPost()
{
    // Only a save made while editing reopens its record; one made while adding does not.
    if (componentCurrentAction() == Editing && _parts.key)
        NKLedgerRecord::editAgain(*this, _parts.key->text());
}

bool NKLedgerForm::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // Tested before the origin of the request, so a restore is refused even when another component
    // asks, and without a message.
    if (restore)
        return false;
    if (fromOtherComponent)
        return true;
    const QStandardItemModel* record = componentObjectModel();
    const QStandardItem* cell = record && record->rowCount() > 0
        ? record->item(0, _parts.generatingColumn)
        : nullptr;
    // A missing record, a missing cell and a blank name all count as not generated. This matters
    // only where the parts allow annulling such records; otherwise a request made in this form is
    // refused either way.
    const bool generated = cell && !cell->data(Qt::DisplayRole).toString().trimmed().isEmpty();
    if (_parts.annulUngenerated && !generated)
        return true;
    emit addLogEntry(_parts.generatedElsewhereText, WarningMessage);
    return false;
}

QStringList NKLedgerForm::enableDisablePreCommitBlocks(bool)
{
    return QStringList();
}
