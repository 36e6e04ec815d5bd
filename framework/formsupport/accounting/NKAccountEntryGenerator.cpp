/*
 * Fills the account entry form and its lines form on behalf of another document, and adds the
 * resulting XML to that document's save. A generator first takes the forms with begin (a new
 * entry) or resume (its own unsaved one), then sets the head, adds lines and calls appendTo.
 * Taking the forms switches them to generated entries, and restore, also run by the destructor,
 * switches them back. A mark on the entry record's first cell tells whose entry the form holds.
 */
#include "NKAccountEntryGenerator.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKEntryAmounts.h"
#include "NKGridCell.h"
#include "NKHeldDocument.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QStandardItemModel>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// How an empty side of a line shows, whatever the decimals.
const QString zeroText = QStringLiteral("0.00");
enum LineColumn { AccountColumn = 2, DebitColumn = 3, CreditColumn = 4 };
// On the entry record's first cell: which generator filled it, under which
// entry name. A record the entry form makes anew carries none.
constexpr int ownerRole = Qt::UserRole + 451;

} // namespace

NKAccountEntryGenerator::CostCenters NKAccountEntryGenerator::CostCenters::apportionedFor(const QString& formName)
{
    // The forced member is left at its default here and in none().
    CostCenters shares;
    shares.load = true;
    shares.create = true;
    shares.validate = true;
    shares.rulesOf = formName;
    return shares;
}

NKAccountEntryGenerator::CostCenters NKAccountEntryGenerator::CostCenters::none()
{
    CostCenters shares;
    shares.load = false;
    shares.create = false;
    return shares;
}

QString NKAccountEntryGenerator::entryForm()
{
    return QStringLiteral("FormAccountEntry");
}

QString NKAccountEntryGenerator::linesForm()
{
    return QStringLiteral("FormAccountEntryDetail");
}

QString NKAccountEntryGenerator::sharesForm()
{
    return QStringLiteral("FormAccountEntryDetailCC");
}

QString NKAccountEntryGenerator::chartForm()
{
    return QStringLiteral("FormAccount");
}

QString NKAccountEntryGenerator::localId(const QString& table, int number)
{
    return NKSaveValue::localId(table, number);
}

QString NKAccountEntryGenerator::entryLocalId()
{
    return localId(QStringLiteral("actAccountEntry"));
}

bool NKAccountEntryGenerator::appendToSave(NKComponentBase& generator, bool regenerate,
                                           const std::function<bool()>& fill)
{
    return appendToSave(generator, regenerate, CostCenters::none(), fill);
}

bool NKAccountEntryGenerator::appendToSave(NKComponentBase& generator, bool regenerate,
                                           const CostCenters& costCenters, const std::function<bool()>& fill)
{
    NKAccountEntryGenerator entry(generator);
    // An entry of this generator still open in the form is sent as it stands, so corrections made
    // there survive a second save attempt. Otherwise the form is closed, fill builds the entry
    // anew and it is then resumed. fill must therefore mark the entry under the same generator and
    // the default entry name, or the second resume fails.
    if (regenerate || !entry.resume(costCenters)) {
        if (NKMainWindowBase* host = generator.mainWindow())
            host->closeComponent(entryForm());
        if (!fill() || !entry.resume(costCenters))
            return false;
    }
    // When the method returns, the destructor of entry puts the forms back, on success and on
    // failure.
    return entry.appendTo(generator.transactionXml());
}

NKAccountEntryGenerator::NKAccountEntryGenerator(NKComponentBase& generator, const QString& entryName)
    : _generator(generator)
    , _entryName(entryName)
{
}

NKAccountEntryGenerator::~NKAccountEntryGenerator()
{
    restore();
}

bool NKAccountEntryGenerator::begin()
{
    return begin(CostCenters::none());
}

bool NKAccountEntryGenerator::begin(const CostCenters& costCenters)
{
    return takeForms(costCenters, true);
}

bool NKAccountEntryGenerator::resume()
{
    return resume(CostCenters::none());
}

bool NKAccountEntryGenerator::resume(const CostCenters& costCenters)
{
    return takeForms(costCenters, false);
}

bool NKAccountEntryGenerator::takeForms(const CostCenters& costCenters, bool newEntry)
{
    _entry = _generator.requiredComponent(entryForm());
    _lines = _generator.requiredComponent(linesForm());
    // Returning before _begun is set leaves the forms' switches alone, and restore then has
    // nothing to undo.
    if (!_entry || !_lines)
        return false;
    if (newEntry) {
        // Opening the entry prepares a new one.
        _entry->activate();
        // The pointer is tested again after activation and before the wait, which needs a form
        // that is still there.
        if (!_entry || !_generator.waitComponentInit(_entry))
            return false;
        // A form still showing the entry saved last starts a new one.
        if (_entry->componentCurrentAction() != NKComponentBase::Adding)
            QMetaObject::invokeMethod(_entry, "functionAddRecord");
        // The call by name above reports nothing here if it fails, so the action is checked
        // afterwards: without a record being added there is nothing to fill.
        if (!_entry || _entry->componentCurrentAction() != NKComponentBase::Adding)
            return false;
    } else if (!holdsOwnEntry()) {
        return false;
    }
    // Set before the first switch is sent, so that restore undoes whatever follows.
    _begun = true;
    _entry->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    if (_lines) {
        _lines->processRequestExec(QStringLiteral("LoadCC"), costCenters.load);
        _lines->processRequestExec(QStringLiteral("AllowRepeat"), true);
    }
    // The shares are optional: an installation without them generates
    // entries without cost centres.
    if (NKMainWindowBase* host = _generator.mainWindow())
        _shares = host->findComponent(sharesForm());
    // Must follow the lookup of the shares form, since useShares does nothing while _shares is
    // null.
    useShares(costCenters);
    _decimals = NKAccountingDecimals::of(_generator);
    return true;
}

QString NKAccountEntryGenerator::ownerMark() const
{
    // The component name and entry name together keep apart several entries of one generator:
    // FormA with the names X and Y gives FormA/X and FormA/Y.
    return _generator.componentName() + QLatin1Char('/') + _entryName;
}

bool NKAccountEntryGenerator::holdsOwnEntry() const
{
    // The mark alone is not enough: an entry no longer being added, such as one already saved,
    // must not be sent again.
    if (!_entry || _entry->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    const QStandardItem* first = _entry->componentObjectModel()->item(0, 0);
    return first && first->data(ownerRole).toString() == ownerMark();
}

void NKAccountEntryGenerator::disown()
{
    QStandardItem* first = _entry ? _entry->componentObjectModel()->item(0, 0) : nullptr;
    // An invalid value clears the mark, so holdsOwnEntry fails and the next resume refuses the
    // entry.
    if (first)
        first->setData(QVariant(), ownerRole);
}

void NKAccountEntryGenerator::setHead(const Head& head)
{
    if (!_begun || !_entry)
        return;
    // The order is that of the entry form's columns, starting with an empty first value; moving
    // one shifts all those after it.
    const QStringList values = {QString(),
                                head.number,
                                head.documentNumber,
                                head.date.toString(dateFormat),
                                QString::number(head.type),
                                head.exchangeRate,
                                head.originForm,
                                head.originKey,
                                head.description};
    // Kept for the error message of appendTo. Trimming leaves the bare title when there is no
    // document number.
    _document = QStringLiteral("%1 %2").arg(_generator.title(), head.documentNumber).trimmed();
    QList<int> modifiers = NKVersion::defaultModifiers();
    modifiers[NKRecordModifiers::Context] = head.context;
    _entry->addSetup(values, values, modifiers);
    // The mark goes on after addSetup, since a newly made record carries none. Without it the
    // entry could not be resumed.
    if (QStandardItem* first = _entry->componentObjectModel()->item(0, 0))
        first->setData(ownerMark(), ownerRole);
    _entry->processRequestExec(QStringLiteral("SetDescription"), head.description);
    // A reused entry form keeps no line of an earlier entry.
    if (_lines) {
        QStandardItemModel* lines = _lines->componentObjectModel();
        // The last row stays, because addLine puts its rows above it: of 4 rows the upper 3 go.
        if (lines->rowCount() > 1)
            lines->removeRows(0, lines->rowCount() - 1);
    }
}

QString NKAccountEntryGenerator::amount(const QString& text, int decimals) const
{
    // A blank text becomes 0 without any arithmetic. Other texts are summed with 0 to bring them
    // to the wanted decimals; a negative count stands for the accounting decimals read in
    // takeForms, while an explicit 0 is respected.
    return text.trimmed().isEmpty()
        ? QStringLiteral("0")
        : NKEntryAmounts::sum(text, QStringLiteral("0"), decimals < 0 ? _decimals : decimals);
}

void NKAccountEntryGenerator::addLine(const Line& line, const QString& accountLabel)
{
    if (!_begun || !_lines)
        return;
    // The new line becomes row 0, which the writes below rely on. Lines thus end up in reverse
    // order of the calls, the last one added on top.
    _lines->prependRow();
    QStandardItemModel* lines = _lines->componentObjectModel();
    NKGridCell::write(lines, 0, AccountColumn, line.account, accountLabel);
    // Both sides are written even when one is blank. That side gets the value 0 and shows 0.00,
    // while a non-zero amount has no display text of its own and shows its value.
    for (const auto& side : {qMakePair(int(DebitColumn), line.debit), qMakePair(int(CreditColumn), line.credit)}) {
        const QString value = amount(side.second, line.decimals);
        NKGridCell::write(lines, 0, side.first, value, TKDouble(value) == TKDouble(0.0) ? zeroText : QString());
    }
}

void NKAccountEntryGenerator::selectLine(const QString& account)
{
    // The request is dropped silently when the forms are not taken, as in adjustTotal.
    if (_begun && _lines)
        _lines->processRequestExec(QStringLiteral("SelectAccountCell"), account);
}

void NKAccountEntryGenerator::adjustTotal()
{
    if (_begun && _lines)
        _lines->processRequestExec(QStringLiteral("AdjustTotal"), QVariant());
}

bool NKAccountEntryGenerator::appendTo(QString& transaction)
{
    // Cleared first, so a failed attempt does not leave the fragments of an earlier one behind.
    _fragments.clear();
    if (!_begun || !_entry)
        return false;
    // Checked before the form is asked for its XML: a missing account ends the attempt without the
    // entry being shown.
    const QString outside = accountOutsideTheChart();
    if (!outside.isEmpty()) {
        // A generator that only resumed its entry never ran setHead, so _document is empty and the
        // title names the document instead.
        emit _generator.addLogEntry(
            tr("%1: el asiento contable usa la cuenta '%2', que no existe en el plan de cuentas. Revise la "
               "configuración de las cuentas; no se guardó nada.")
                .arg(_document.isEmpty() ? _generator.title() : _document, outside),
            NKComponentBase::ErrorMessage);
        // The fault is in the configuration, not in the entry the user never
        // saw: once it is mended, the next attempt fills the entry anew.
        disown();
        return false;
    }
    // Setting the entry up switched it back to hand-keyed entries.
    _entry->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const QString fragments = _entry->acceptFormXML();
    // Three things count as a refusal: the form is gone, its validation failed, or it gave no XML.
    // The entry is then shown for correction and transaction stays untouched, so the caller must
    // not go on saving when this returns false.
    if (!_entry || !_entry->currentValidationStatus() || fragments.isEmpty()) {
        showEntry();
        return false;
    }
    // A copy of what was added is kept apart from the transaction, which may hold other fragments
    // as well.
    _fragments = fragments;
    transaction += fragments;
    return true;
}

QString NKAccountEntryGenerator::accountOutsideTheChart() const
{
    NKMainWindowBase* host = _generator.mainWindow();
    // Without the chart form loaded there is nothing to check against, and the lines pass as if
    // all accounts existed.
    if (!_lines || !host || !host->findComponent(chartForm()))
        return QString();
    const QStandardItemModel* lines = _lines->componentObjectModel();
    // Every account the lines book on, once, in their order.
    QStringList accounts;
    for (int row = 0; lines && row < lines->rowCount(); ++row) {
        // Only the lines the save sends: not the totals row, not a deleted line.
        const QStandardItem* first = lines->item(row, 0);
        const QString state = first ? first->data(NKItemRoles::RowStateRole).toString() : QString();
        if (!first || first->data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1")
            || (state != QLatin1String("I") && state != QLatin1String("E")))
            continue;
        // Trimmed before comparing, so an account with stray spaces is not asked for twice. A
        // blank account is collected too and reported below.
        const QString account = NKGridCell::value(lines->item(row, AccountColumn)).trimmed();
        if (!accounts.contains(account))
            accounts << account;
    }
    // Blank accounts are left out of the question to the chart but stay in accounts. If no other
    // remains, no request is sent.
    QStringList named = accounts;
    named.removeAll(QString());
    // The chart answers for all of them at once; without its answer none
    // counts as held.
    const QVariant answer =
        named.isEmpty() ? QVariant(QStringList()) : _generator.processRequest(chartForm(), QStringLiteral("Missing"), named);
    const QStringList missing = answer.isValid() ? answer.toStringList() : named;
    // Runs in the order of the lines and returns the first fault. With the accounts 11, blank and
    // 99, of which 99 is missing, the blank one is reported.
    for (const QString& account : accounts) {
        if (account.isEmpty())
            return tr("(vacía)");
        if (missing.contains(account))
            return account;
    }
    return QString();
}

void NKAccountEntryGenerator::showEntry()
{
    if (_entry)
        NKHeldDocument::show(_generator, *_entry);
}

void NKAccountEntryGenerator::setVerifyOnClose(bool verify)
{
    // Remembered so that restore knows whether to switch it off again. The request reaches the
    // entry form only once the forms are taken.
    _verifyOnClose = verify;
    if (_entry)
        _entry->processRequestExec(QStringLiteral("SetVerifyOnClose"), verify);
}

void NKAccountEntryGenerator::useShares(const CostCenters& costCenters)
{
    if (!_shares)
        return;
    // The switches are sent before the apportion rules are loaded, and the rules only when a form
    // name is given for them.
    _shares->processRequestExec(QStringLiteral("CreateCC"), costCenters.create);
    _shares->processRequestExec(QStringLiteral("ForceCC"), costCenters.forced);
    _shares->processRequestExec(QStringLiteral("ValidateForm"), costCenters.validate);
    if (!costCenters.rulesOf.isEmpty())
        _shares->processRequestExec(QStringLiteral("LoadApportionRules"), costCenters.rulesOf);
}

void NKAccountEntryGenerator::restore()
{
    // Makes a second call harmless, for instance when the destructor runs after an explicit
    // restore.
    if (!_begun)
        return;
    _begun = false;
    // Each form is tested by itself, so one that has gone in the meantime does not keep the others
    // from being switched back.
    if (_entry)
        _entry->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    if (_lines) {
        _lines->processRequestExec(QStringLiteral("AllowRepeat"), false);
        // Lines keyed by hand afterwards carry their shares again.
        _lines->processRequestExec(QStringLiteral("LoadCC"), true);
    }
    // Their shares are created and checked again, none forced on them.
    useShares(CostCenters());
    // Sent only if this generator turned the check on; otherwise the form's own setting is left
    // alone.
    if (_entry && _verifyOnClose)
        _entry->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
}
