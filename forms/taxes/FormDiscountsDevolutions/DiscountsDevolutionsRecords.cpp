/*
 * Books a new note by filling other forms through their request interfaces. One append() call
 * takes the steps in order: the payable or receivable, then for an issued note the authorization's
 * counter, then the accounting entry. A refused movement does not stop the later steps, it only
 * makes append() return false. Amounts and texts come from the Note passed in, while concepts and
 * accounts are asked of the configuration forms. The entry of an issued note also needs a query:
 * issuedLines() sends it and waits, and processAnswer() leaves the result in _salesCredits and
 * _salesEntryTotal.
 */
#include "DiscountsDevolutionsRecords.h"

#include "DKForeignComponent.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKGeneratedPayable.h"
#include "NKHeldDocument.h"
#include "NKInvoiceLedger.h"
#include "NKPayableLines.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QStandardItemModel>

namespace {

const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString salesPlaceForm = QStringLiteral("FormSalesPlace");
const QString payableConceptForm = QStringLiteral("FormAccountsPayableConcept");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString authorizationForm = QStringLiteral("FormAuthorizationControl");
const QString zero = QStringLiteral("0");

// A returned sale's line of the payable names no document.
const QString devolutionLineType = QLatin1String(NKPayableLines::DocumentType::None);
// The decimals of the sales entry's total that the counter line takes.
constexpr int salesTotalDecimals = 10;

} // namespace

// Number "125" gives "DDS--125". The payable, the receivable and the entry all take their document
// number from here, so the records of one note can be matched by it.
QString DiscountsDevolutionsRecords::Note::keyText() const
{
    return QStringLiteral("DDS--%1").arg(number);
}

QString DiscountsDevolutionsRecords::salesEntryQuery()
{
    return QStringLiteral("SELAccountEntry");
}

// The note is held by reference and must outlive this object. The rates page sits in a QPointer,
// which turns null by itself when the page is destroyed, so converted() tests it before use.
DiscountsDevolutionsRecords::DiscountsDevolutionsRecords(NKComponentBase& note,
                                                         NKComponentBaseEmbedded* rates,
                                                         const Links& links)
    : _note(note)
    , _payable(note, payableForm)
    , _treasury(note)
    , _rates(rates)
    , _links(links)
{
}

bool DiscountsDevolutionsRecords::append(const Note& note, bool regenerate)
{
    bool appended = appendMovement(note, regenerate);
    if (!note.received)
        appendAuthorizationCounter(note);
    // appendEntry() stands on the left of && on purpose: with the operands swapped, a refused
    // movement would skip the entry altogether.
    appended = appendEntry(note, regenerate) && appended;
    return appended;
}

// The payable, the receivable and the entry all store this value as their origin key, next to the
// note's component name, so the three point back to the same note.
QString DiscountsDevolutionsRecords::parentKey() const
{
    return NKAccountEntryGenerator::localId(_note.dbTable());
}

QString DiscountsDevolutionsRecords::taxesConfig(const QString& request)
{
    return _note.processRequest(taxesConfigForm, request, QVariant()).toString();
}

// ---- Payable or receivable ----------------------------------------------------------------

bool DiscountsDevolutionsRecords::appendMovement(const Note& note, bool regenerate)
{
    // The form switches generation off on its links when it is built; it is switched on here, when
    // a note is really being booked. A null link is skipped.
    if (_links.movement)
        _links.movement->setGenerateRecord(true);
    if (note.received)
        return _treasury.append(regenerate, receivable(note));
    NKGeneratedDocument::Options options;
    // A refused record is shown to be looked at, not changed.
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    // The filling is handed over as a callback that captures the note by reference, so the note
    // must live until append() returns.
    return _payable.append(
        regenerate, [this, &note](NKComponentBase& form) { return fillPayable(form, note); }, options);
}

// Needs the two concepts the sales place gives for returns: the first is the payable's own
// concept, the last the concept of its single line. Without them it warns and returns false.
bool DiscountsDevolutionsRecords::fillPayable(NKComponentBase& payable, const Note& note)
{
    const QStringList concepts =
        _note.processRequest(salesPlaceForm, QStringLiteral("DevolutionData"), note.salesPlace)
            .toStringList();
    // Only the first concept is tested for content; any count other than two is refused before the
    // values are used.
    if (concepts.size() != 2 || concepts.first().trimmed().isEmpty()) {
        emit _note.addLogEntry(tr("El local de ventas de la factura no tiene el concepto de las "
                                  "devoluciones: no es posible generar la cuenta por pagar"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    NKGeneratedPayable::Payable record;
    record.documentNumber = note.keyText();
    record.date = note.date;
    record.concept = concepts.first();
    record.supplier = note.company;
    record.currency = note.currency;
    record.exchangeRate = note.exchangeRate;
    record.total = note.payableAmount;
    record.originForm = _note.componentName();
    record.originKey = parentKey();
    record.description =
        tr("Generado automáticamente por la nota de descuentos nro. : %1. Empresa : %2\n%3")
            .arg(note.number, note.companyName, note.description);
    record.context = note.context;
    // The single line carries the same amount as the record's total, so the two agree. Change them
    // together.
    record.lines = {{concepts.last(), devolutionLineType, note.payableAmount, QString()}};
    return NKGeneratedPayable::fill(_note, payable, record);
}

// A received note leaves the supplier owing its gross amount.
NKTreasuryDocument::Receivable DiscountsDevolutionsRecords::receivable(const Note& note)
{
    NKTreasuryDocument::Receivable receivable;
    receivable.documentNumber = note.keyText();
    receivable.date = note.date;
    // Both concepts come from the tax configuration, not from the sales place as they do for the
    // payable.
    receivable.concept = taxesConfig(QStringLiteral("DiscountsConcept"));
    receivable.incomeConcept = taxesConfig(QStringLiteral("IncomeDiscountsConcept"));
    receivable.client = note.company;
    receivable.currency = note.currency;
    receivable.exchangeRate = note.exchangeRate;
    receivable.total = note.gross;
    receivable.originForm = _note.componentName();
    receivable.originKey = parentKey();
    receivable.description = tr("Generado automáticamente por la nota de descuentos nro. : %1. Empresa : %2\n%3")
                                 .arg(note.keyText(), note.companyName, note.description);
    receivable.context = note.context;
    return receivable;
}

// ---- Authorization ------------------------------------------------------------------------

void DiscountsDevolutionsRecords::appendAuthorizationCounter(const Note& note)
{
    NKComponentBase* authorizations = _note.requiredComponent(authorizationForm);
    // Without a usable authorization key there is no row to raise, so the save goes on with no
    // counter change.
    if (!authorizations || !NKSaveValue::isRecordKey(note.authorizationKey))
        return;
    // The server raises the stored number, whatever other notes took meanwhile.
    _note.transactionXml() += authorizations->editRecord(
        {{note.authorizationKey, QStringLiteral("fldNextNumber + 1")}},
        {QStringLiteral("pkyAuthorizationControl"), QStringLiteral("fldNextNumber")}, QString(),
        false);
}

// ---- Entry --------------------------------------------------------------------------------

bool DiscountsDevolutionsRecords::appendEntry(const Note& note, bool regenerate)
{
    if (_links.entry)
        _links.entry->setGenerateRecord(true);
    return NKAccountEntryGenerator::appendToSave(_note, regenerate, [this, &note] {
        fillEntry(note);
        return true;
    });
}

void DiscountsDevolutionsRecords::fillEntry(const Note& note)
{
    NKAccountEntryGenerator entry(_note);
    // Leaves before any head or line is written when the note's model has no row or the entry
    // cannot be begun.
    if (_note.componentObjectModel()->rowCount() < 1 || !entry.begin())
        return;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = note.keyText();
    head.date = note.date;
    head.type = 1;
    head.exchangeRate = note.exchangeRate;
    head.originForm = _note.componentName();
    head.originKey = parentKey();
    head.description = tr("Generado automáticamente por la nota de descuento nro: %1. Empresa : %2\n%3")
                           .arg(note.number, note.companyName, note.description);
    entry.setHead(head);
    // Only issuedLines() sets this label; clearing it first keeps the account name of an earlier
    // note out of this entry.
    _counterAccountLabel.clear();
    const QList<NKAccountEntryGenerator::Line> lines =
        note.received ? receivedLines(note) : issuedLines(note);
    for (int line = 0; line < lines.size(); ++line) {
        // issuedLines() puts the counter line last, and only that line is given the label. A
        // change in the order of its lines must be followed here.
        const bool counterLine = !note.received && line == lines.size() - 1;
        entry.addLine(lines.at(line), counterLine ? _counterAccountLabel : QString());
    }
    entry.adjustTotal();
}

// Gives the amount untouched when no conversion is needed, and an empty text when one is needed
// but the rates page is gone.
QString DiscountsDevolutionsRecords::converted(const Note& note,
                                               const QString& accountingCurrency,
                                               const QString& amount) const
{
    // A note without a currency of its own is in the accounting currency.
    if (note.currency.isEmpty() || note.currency == accountingCurrency)
        return amount;
    if (!_rates)
        return QString();
    return _rates
        ->processRequestExec(QStringLiteral("ConvertCurrency"),
                             QStringList{note.currency, accountingCurrency, amount})
        .toString();
}

// Credits the tax and the net, debits the gross. A gross of 113 with taxes of 13 gives credits of
// 13 and 100 against a debit of 113.
QList<NKAccountEntryGenerator::Line> DiscountsDevolutionsRecords::receivedLines(const Note& note)
{
    const QString discounts = taxesConfig(QStringLiteral("DiscountsConceptAccount"));
    const QString incomeDiscounts = taxesConfig(QStringLiteral("IncomeDiscountsConceptAccount"));
    const QString vat = taxesConfig(QStringLiteral("VATAccount"));
    const QString accountingCurrency =
        _note.processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    const TKDouble tax = NKInvoiceLedger::amount(note.taxCredit)
        + NKInvoiceLedger::amount(note.taxCreditAlternative);
    const QString gross = converted(note, accountingCurrency, note.gross);
    const QString taxText = converted(note, accountingCurrency, tax.toQString(note.decimals));
    // The net is taken from the two converted amounts instead of being converted by itself, so
    // that rounding cannot part the credits from the debit.
    const QString net = (NKInvoiceLedger::amount(gross) - NKInvoiceLedger::amount(taxText))
                            .toQString(note.decimals);
    // Each line goes on top of the ones before: the debit ends first.
    return {{vat, zero, taxText}, {incomeDiscounts, zero, net}, {discounts, gross, zero}};
}

// Builds the entry from the one the sale left: each positive credit there becomes a debit here,
// and one counter line credits their sum to the account of the sales place's first return concept.
// Without two concepts it gives no lines.
QList<NKAccountEntryGenerator::Line> DiscountsDevolutionsRecords::issuedLines(const Note& note)
{
    const QStringList concepts =
        _note.processRequest(salesPlaceForm, QStringLiteral("DevolutionData"), note.salesPlace)
            .toStringList();
    if (concepts.size() != 2)
        return {};
    const QStringList account =
        _note.processRequest(payableConceptForm, QStringLiteral("ConceptAccount"), concepts.first())
            .toStringList();
    // readSalesEntry() appends to this list, so it must be empty before the query is sent.
    _salesCredits.clear();
    _note.selectRecordsXML(
        salesEntryQuery(), QStringLiteral("T2.codAccount,T2.fldCredit"),
        QStringLiteral("actAccountEntry AS T1, actAccountEntryDetail AS T2"),
        QStringLiteral("T1.fldParentComponent = 'FormSalesNote' AND T1.cosComponentKey = %1 AND "
                       "T1.sysEnabled = 1 AND T1.sysAuthorized = 1 AND "
                       "T2.codAccountEntry = T1.pkyAccountEntry")
            .arg(NKSqlLiteral::quoted(note.salesNote)),
        QString(), QString(), true);
    // The credits arrive through processAnswer() during this wait; the lines below must not be
    // built before it ends.
    _note.waitForCustomRequest(_note.customRequestNumber());
    // The sales entry's credits reversed, then the counter line on top.
    QList<NKAccountEntryGenerator::Line> lines = _salesCredits;
    lines << NKAccountEntryGenerator::Line{account.value(0), zero, _salesEntryTotal, salesTotalDecimals};
    _counterAccountLabel = account.value(1);
    return lines;
}

// Returns true once the answer's name matches, even if the query failed or found nothing: the
// result says whose answer it was, not how it went.
bool DiscountsDevolutionsRecords::processAnswer(const QString& requestName,
                                                const QStringList& rows, int status)
{
    if (requestName != salesEntryQuery())
        return false;
    readSalesEntry(rows, status);
    return true;
}

// Turns the credits into debits and adds them up. Rows "A|100", "B|0" and "C|13" give debits of
// 100 to A and 13 to C, and a total of 113.
void DiscountsDevolutionsRecords::readSalesEntry(const QStringList& rows, int status)
{
    if (status == 0) {
        emit _note.addLogEntry(tr("Error en el query FormDiscountsDevolutions::SELAccountEntry"),
                               NKComponentBase::FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit _note.addLogEntry(
            tr("No se encontraron asientos en el query FormDiscountsDevolutions::SELAccountEntry"),
            NKComponentBase::FaultMessage);
        return;
    }
    TKDouble sum(0.0);
    const TKDouble none(0.0);
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        const TKDouble amount = NKInvoiceLedger::amount(values.value(1));
        // Debit lines of the sales entry come with no credit; they are left out so that they add
        // no empty lines.
        if (!(amount > none))
            continue;
        sum = sum + amount;
        _salesCredits << NKAccountEntryGenerator::Line{values.value(0), values.value(1), zero};
    }
    _salesEntryTotal = sum.toQString(salesTotalDecimals);
}
