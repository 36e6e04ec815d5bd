/*
 * Runs the form of a discount or return note from choosing an invoice to saving or annulling. The
 * chosen invoice is fetched whole and its amounts copied; a sales invoice also brings its sales
 * note's lines into the detail form, and other forms hand in the sales place, payable amount,
 * currency and rate by request. On saving, an issued note first fetches its authorization and
 * number, then _records adds the generated records to the same save. _changed joins these steps:
 * it tells whether a repeated save must fill those records again. Annulling is left to the note's
 * payable or receivable.
 */
#include "FormDiscountsDevolutions.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBaseEmbedded.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRequestWriter.h"
#include "NKSqlLiteral.h"
#include "NKTaxCaptions.h"

#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString detailForm = QStringLiteral("FormDiscountsDevolutionsDetail");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString receivableForm = QStringLiteral("FormAccountsReceivable");
const QString authorizationQuery = QStringLiteral("SELAuthorization");
const QString salesDetailQuery = QStringLiteral("SELSalesDetail");
const QString completeRole = QStringLiteral("Complete");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Positions in a stored note's record as the server sends it.
constexpr int kindPosition = 17;
constexpr int descriptionPosition = 27;

// Positions in an invoice's whole record (the sales and the purchases
// ledger share the first ones).
enum InvoiceValue {
    // Indexes count from zero in the row split at '|'. Index 17 is the alternative net in a
    // purchase but the sales note's key in a sale, so the ledger must be known before it is read.
    InvoiceNumber = 1,
    InvoiceCompany = 5,
    InvoiceName = 6,
    InvoiceNIT = 7,
    InvoiceGross = 8,
    InvoiceExempt = 10,
    InvoiceNet = 11,
    InvoiceTax = 12,
    PurchaseTaxAlternative = 16,
    PurchaseNetAlternative = 17,
    SalesNoteKey = 17,
    PurchaseCurrency = 18,
};

// Modifiers of an invoice's record: enabled first, authorized third.
enum InvoiceModifier { EnabledModifier = 0, AuthorizedModifier = 2 };

} // namespace

FormDiscountsDevolutions::FormDiscountsDevolutions() = default;

FormDiscountsDevolutions::~FormDiscountsDevolutions() = default;

int FormDiscountsDevolutions::componentType()
{
    return Transaction;
}

QIcon FormDiscountsDevolutions::icon()
{
    return QIcon();
}

QString FormDiscountsDevolutions::title()
{
    return tr("Descuentos / Devoluciones");
}

QString FormDiscountsDevolutions::componentName()
{
    return QStringLiteral("FormDiscountsDevolutions");
}

QString FormDiscountsDevolutions::dbTable()
{
    return QStringLiteral("txsDiscountsDevolutions");
}

void FormDiscountsDevolutions::uiSetup()
{
    setupUi(this);
}

// ---- Set-up -------------------------------------------------------------------------------

void FormDiscountsDevolutions::createUIPost()
{
    // The rates page is made before _records, which takes its pointer. When the rates form is
    // missing the pointer stays null, and the code below tests it before use.
    if (NKComponentBase* rates = component(ratesForm)) {
        QWidget* page = addStackPage();
        _exchangeRatePage = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, page);
    }
    _records = std::make_unique<DiscountsDevolutionsRecords>(
        *this, _exchangeRatePage, DiscountsDevolutionsRecords::Links{xfcMovement, xfcAccountEntry});
    _firstAdd = true;
    _decimalDigits = NKAccountingDecimals::fallback;
    connect(xtfDescription, &QPlainTextEdit::textChanged, this,
            &FormDiscountsDevolutions::saveCurrentDesc);
    // textEdited fires for typing only, not for setText(), so amounts copied from an invoice do
    // not come through here; setForeignKey() raises _changed for those.
    for (QLineEdit* field : {static_cast<QLineEdit*>(xrfNumber), static_cast<QLineEdit*>(xrfNetTotal),
                             static_cast<QLineEdit*>(xrfNetTotalAlternative),
                             static_cast<QLineEdit*>(xrfExempt)})
        connect(field, &QLineEdit::textEdited, this, &FormDiscountsDevolutions::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this,
            &FormDiscountsDevolutions::dataChanged);
    // Kept off until a note is booked: DiscountsDevolutionsRecords switches the movement and entry
    // links on during the save.
    for (DKForeignComponent* link : {xfcAccountEntry, xfcMovement, xfcItemMovement})
        link->setGenerateRecord(false);
}

// Disconnecting first makes repeated calls harmless: set-up runs for each note, and a second
// connection would ask for the rate twice per change.
void FormDiscountsDevolutions::connectDate(bool connected)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormDiscountsDevolutions::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormDiscountsDevolutions::getExchangeRate);
}

// Kept apart from the date's connection because enableMov() empties the invoice fields, which must
// not happen while a stored record sets the check box.
void FormDiscountsDevolutions::connectKind(bool connected)
{
    disconnect(xbfIsReceived, &QCheckBox::toggled, this, &FormDiscountsDevolutions::enableMov);
    if (connected)
        connect(xbfIsReceived, &QCheckBox::toggled, this, &FormDiscountsDevolutions::enableMov);
}

// Connected for a new note and disconnected for a stored one, whose totals are shown as saved. As
// above, the disconnect avoids double connections.
void FormDiscountsDevolutions::connectTotals(bool connected)
{
    for (QLineEdit* amount : {static_cast<QLineEdit*>(xrfExempt), static_cast<QLineEdit*>(xrfNetTotal),
                              static_cast<QLineEdit*>(xrfNetTotalAlternative)}) {
        disconnect(amount, &QLineEdit::textEdited, this, &FormDiscountsDevolutions::calculateTotal);
        if (connected)
            connect(amount, &QLineEdit::textEdited, this, &FormDiscountsDevolutions::calculateTotal);
    }
}

// The one-time preparation comes before the base set-up, so the other forms have been started by
// the time the note's own fields are set.
void FormDiscountsDevolutions::addSetup()
{
    if (_firstAdd) {
        _firstAdd = false;
        // The forms a note books into are made ready once, before the first note.
        if (NKComponentBase* pettyCash = component(QStringLiteral("FormPettyCash")))
            pettyCash->activate();
        for (const QString& name : {QStringLiteral("FormAccountEntry"), QStringLiteral("FormItemMovement"),
                                    QStringLiteral("FormItemMovementConsolidated")}) {
            if (NKComponentBase* form = component(name))
                form->activateInit();
        }
        // Activation of the stock form may still be under way after the loop, so it is waited for
        // before the note goes on.
        if (NKComponentBase* stock = component(QStringLiteral("FormItemMovementConsolidated")))
            waitComponentInit(stock);
    }
    NKComponentBase::addSetup();
}

// Brings the form to the state of an empty new note. Values that other forms hand in by request
// are dropped first, then the signals are connected again around the steps that would set them
// off.
void FormDiscountsDevolutions::addSetupConf()
{
    // These four values are in no field of the form. Left over from the previous note, they would
    // be booked with the next one.
    _salesPlace.clear();
    _salesNote.clear();
    _authorizationKey.clear();
    _payableAmount.clear();
    // The date signal is off while the rates page is reset; the rate is asked for once below, for
    // today.
    connectDate(false);
    if (_exchangeRatePage)
        _exchangeRatePage->addSetup();
    connectDate(true);
    connectKind(false);
    // Called directly, not through the check box: a box that already has the wanted state emits no
    // toggled signal, and the fields would keep the last note's state.
    enableMov();
    connectKind(true);
    connectTotals(true);
    _changed = true;
    if (_exchangeRatePage)
        _exchangeRatePage->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                              QDate::currentDate().toString(dateFormat));
    for (QWidget* field : std::initializer_list<QWidget*>{xbfIsReceived, xftPurchasesLedger,
                                                          xftSalesLedger, xdfDate, xftCompany})
        field->setEnabled(true);
    // These links are filled by the save, not by the user.
    for (QWidget* link : std::initializer_list<QWidget*>{xfcMovement, xfcAccountEntry,
                                                         xfcItemMovement, xfcParentComponent})
        link->setEnabled(false);
    calculateTotal();
    _changed = true;
    _decimalDigits = NKAccountingDecimals::of(*this);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xdfDate->setFocus(Qt::OtherFocusReason);
    applyCountry(true);
    lblMovement->hide();
}

// Shows a stored note. The date and kind signals go off first and stay off, since loading the
// values would otherwise ask for a new rate and empty the invoice fields.
void FormDiscountsDevolutions::editSetup(const QVariant& values, const QVariant& displayValues,
                                         const QList<int>& modifiers)
{
    connectDate(false);
    connectKind(false);
    const QVariantList raw = values.toList();
    // Retargeted before the framework sets the record up, so that it enables
    // the link by the user's read access to the payable or receivable.
    targetMovement(raw.value(kindPosition).toString().toInt() != 0);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // The link's field name depends on the kind of note, so its value is read from the model by
    // the name that targetMovement() has just set.
    xfcMovement->setCurrentValue(recordValue(xfcMovement->fieldName()));
    xtfDescription->setPlainText(raw.value(descriptionPosition).toString());
}

void FormDiscountsDevolutions::editSetupConf()
{
    // The stored totals must stay as saved, so typing no longer recalculates them.
    connectTotals(false);
    _decimalDigits = NKAccountingDecimals::of(*this);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    if (_exchangeRatePage) {
        _exchangeRatePage->addSetup();
        // Looks up the rate stored with the note, where a new note asks for the last rate of its
        // date.
        _exchangeRatePage->processRequestExec(QStringLiteral("BrowseER"),
                                              xftExchangeRate->currentValue());
    }
    for (QWidget* field : std::initializer_list<QWidget*>{
             xbfIsReceived, xftPurchasesLedger, xftSalesLedger, xdfDate, xftCompany, xrfNumber,
             xrfGrossTotal, xrfExempt, xrfNetTotal, xrfNetTotalAlternative, xfcMovement,
             xfcAccountEntry, xfcItemMovement, xfcParentComponent})
        field->setEnabled(false);
    _changed = true;
    xrfAuthorization->setFocus(Qt::OtherFocusReason);
    applyCountry(false);
    lblMovement->show();
    // enableMov() is disconnected for a stored note and would empty its fields, so the matching
    // invoice field is shown from here.
    const bool received = xbfIsReceived->isChecked();
    lblPurchasesLedger->setVisible(received);
    xftPurchasesLedger->setVisible(received);
    lblSalesLedger->setVisible(!received);
    xftSalesLedger->setVisible(!received);
}

// Fits captions and fields to the configured country. An unknown country leaves everything as it
// stands.
void FormDiscountsDevolutions::applyCountry(bool adding)
{
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    if (!NKTaxCaptions::known(country))
        return;
    // With one rate the second net, its tax and the emission date are hidden. Otherwise they
    // appear, and the first net is captioned as the 10% base. The control code can be typed only
    // with one rate and on a new note.
    const bool singleRate = country == QLatin1String("1");
    lblAuthorization->setText(NKTaxCaptions::authorization(country));
    lblNIT->setText(tr("%1:").arg(NKTaxCaptions::taxNumber(country)));
    lblNetTotal->setText(singleRate ? tr("Total Neto:") : tr("Gravable 10%:"));
    lblTaxCredit->setText(singleRate ? tr("Crédito Fiscal:") : tr("Impuesto 10%:"));
    xrfControlCode->setEnabled(singleRate && adding);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             lblEmissionDate, xdfEmissionDate, lblNetTotalAlternative, lblTaxCreditAlternative,
             xrfNetTotalAlternative, xrfTaxCreditAlternative})
        widget->setVisible(!singleRate);
}

// A received note points the link at a receivable, an issued one at a payable. Form name and field
// name must change together, or the key would be stored under the wrong field.
void FormDiscountsDevolutions::targetMovement(bool received)
{
    lblMovement->setText(received ? tr("CxC") : tr("CxP"));
    xfcMovement->setForeignComponentName(received ? receivableForm : payableForm);
    xfcMovement->setFieldName(received ? QStringLiteral("codAccountReceivable")
                                       : QStringLiteral("codAccountPayable"));
}

// Reads the check box as it stands now, so for a stored note it is right only after the record has
// been loaded.
QString FormDiscountsDevolutions::movementForm() const
{
    return xbfIsReceived->isChecked() ? receivableForm : payableForm;
}

// Prefers the value held under the value role and falls back on the shown text, which may be a
// label and not the key.
QString FormDiscountsDevolutions::recordValue(const QString& fieldName) const
{
    const int column = headerFieldsMap(fieldName);
    const QStandardItem* item = componentObjectModel()->item(0, column);
    // Column 0 and below count as not found, and a model without a first row has no item; both
    // give an empty text.
    if (column <= 0 || !item)
        return QString();
    const QVariant value = item->data(NKItemRoles::ValueRole);
    return value.isValid() ? value.toString() : item->text();
}

// A new note needs at least one exchange rate on record; without one, adding is refused with this
// message.
bool FormDiscountsDevolutions::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormDiscountsDevolutions::editCondition()
{
    // A note is only added; a stored one is annulled, never changed.
    return false;
}

// ---- Slots --------------------------------------------------------------------------------

void FormDiscountsDevolutions::dataChanged()
{
    _changed = true;
}

// Starts the choice of invoice afresh whenever the kind changes: both invoice fields are emptied,
// so a sales invoice cannot stay behind in a received note or the other way round. Resetting their
// status to valid keeps an earlier error mark from staying on an empty field.
void FormDiscountsDevolutions::enableMov()
{
    _changed = true;
    for (DKForeignTextField* invoice : {xftPurchasesLedger, xftSalesLedger}) {
        invoice->setCurrentValue(QString());
        invoice->setStatus(DKForeignTextField::Valid);
    }
    // The lines of a new note came with the sales invoice: they go with it.
    NKComponentBase* lines = componentCurrentAction() == Adding ? component(detailForm) : nullptr;
    if (lines)
        lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    const bool received = xbfIsReceived->isChecked();
    lblPurchasesLedger->setVisible(received);
    xftPurchasesLedger->setVisible(received);
    lblSalesLedger->setVisible(!received);
    xftSalesLedger->setVisible(!received);
    // A received note is typed from the supplier's paper, so its number and amounts are open; for
    // an issued note they come from the invoice and the authorization.
    for (DKRegularField* field : {xrfNumber, xrfAuthorization, xrfExempt, xrfNetTotal,
                                  xrfNetTotalAlternative})
        field->setEnabled(received);
    // An issued note takes its number and authorization when it is saved.
    for (DKRegularField* field : {xrfNumber, xrfAuthorization}) {
        // An issued note's number and authorization are set to null here, and takeAuthorization()
        // fills them during the save.
        field->setNull(!received);
        field->clear();
    }
}

// A change of date can change the rate and with it every converted amount, so the generated
// records must be filled again.
void FormDiscountsDevolutions::getExchangeRate(QDate date)
{
    _changed = true;
    if (_exchangeRatePage)
        _exchangeRatePage->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                              date.toString(dateFormat));
}

// Copies the text to a property of the model and one of the editor at each change, so both hold
// what is on screen.
void FormDiscountsDevolutions::saveCurrentDesc()
{
    const QString text = xtfDescription->toPlainText();
    componentObjectModel()->setProperty("Desc", text);
    xtfDescription->setProperty("TxtValue", text);
}

// Exempt 10, net 100 and reduced net 50 give a gross of 160. The taxes are worked out from the two
// nets by country and shown beside it, not added to it.
void FormDiscountsDevolutions::calculateTotal()
{
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text().simplified());
    const TKDouble net = NKInvoiceLedger::amount(xrfNetTotal->text().simplified());
    const TKDouble reduced = NKInvoiceLedger::amount(xrfNetTotalAlternative->text().simplified());
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    const TKDouble rate = NKInvoiceLedger::vatPercent(*this);
    const TKDouble reducedRate = NKInvoiceLedger::secondRatePercent(*this, country);
    const NKInvoiceLedger::Amounts taxes =
        NKInvoiceLedger::taxes(country, net, reduced, rate, reducedRate);
    const TKDouble gross = exempt + net + reduced;
    xrfGrossTotal->setText(gross.toQString(_decimalDigits));
    xrfTaxCredit->setText(taxes.tax.toQString(_decimalDigits));
    xrfTaxCreditAlternative->setText(taxes.alternativeTax.toQString(_decimalDigits));
    markAmounts();
}

// The gross must be above zero, while each part may be zero: an invoice can be wholly exempt or
// use a single rate.
void FormDiscountsDevolutions::markAmounts()
{
    const TKDouble zero(0.0);
    xrfGrossTotal->setStatus(NKInvoiceLedger::amount(xrfGrossTotal->text()) > zero);
    for (DKRegularField* amount : {xrfNetTotal, xrfNetTotalAlternative, xrfExempt})
        amount->setStatus(NKInvoiceLedger::amount(amount->text().simplified()) >= zero);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormDiscountsDevolutions::processRequestExec(const QString& request,
                                                     const QVariant& argument)
{
    // The first requests give column names of the note's table, the later ones read or set the
    // open note. Names are compared one by one, and an unknown request ends in an invalid
    // QVariant.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyDiscountsDevolutions");
    if (request == QLatin1String("FLDDate"))
        return QStringLiteral("fldDate");
    if (request == QLatin1String("FLDCurrency"))
        return QStringLiteral("codCurrency");
    if (request == QLatin1String("FLDAccountEntry"))
        return QStringLiteral("codAccountEntry");
    if (request == QLatin1String("FLDNetTotal"))
        return QStringLiteral("fldNetTotal");
    if (request == QLatin1String("SetSalesPlace")) {
        // Must arrive before the save: the authorization is looked up by this place, and the
        // concepts of the payable are asked for it.
        _salesPlace = argument.toString();
        return QVariant();
    }
    if (request == QLatin1String("NetTotal"))
        return xrfNetTotal->text();
    if (request == QLatin1String("SetNetTotal")) {
        // Kept apart from the net total field: "NetTotal" reads the field, while this value
        // becomes the amount of the payable.
        _payableAmount = argument.toString();
        return QVariant();
    }
    if (request == QLatin1String("IsReceived"))
        return xbfIsReceived->isChecked();
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("SetCurrency")) {
        xfcCurrency->setCurrentValue(argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("SetExchangeRateKey")) {
        xftExchangeRate->setCurrentValue(argument.toString());
        // Writes the new key into the model before its validation is prepared, so the field and
        // the record hold the same rate.
        if (_widgetMapper)
            _widgetMapper->submit();
        xftExchangeRate->prepareForeignValidation();
        return QVariant();
    }
    return QVariant();
}

// ---- Taking the invoice -------------------------------------------------------------------

void FormDiscountsDevolutions::searchRecordXML(const QString& key, bool sendToServer,
                                               const QString& role, DKForeignComponent* foreignComp)
{
    // sender() names the field only when this runs as a slot. Called directly it gives null, and
    // the search goes to the base class as an ordinary one.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    NKComponentBase* ledger = field ? component(field->foreignComponentName()) : nullptr;
    if (role != QLatin1String("Label") || (field != xftSalesLedger && field != xftPurchasesLedger)
        || !ledger) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    // The whole record of the invoice: the note copies its amounts.
    const NKRequestElements children = {
        {QStringLiteral("SenderWidget"), field->objectName()},
        {QStringLiteral("Table"), ledger->dbTable()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), completeRole},
    };
    // The answer comes back to setForeignKey() under the "Complete" role, which tells it from a
    // plain label search. Without sendToServer nothing is asked.
    if (sendToServer)
        emit actionRequest(NKRequestWriter::action(NKRequestWriter::Document,
                                                   QStringLiteral("RuradaDBSearch"), componentName(),
                                                   children, NKRequestWriter::NameFirst));
}

// Answers for other fields, and label answers for the invoice fields too, go to the base class.
// Only a whole invoice record is taken apart here.
void FormDiscountsDevolutions::setForeignKey(const QString& status, const QString& row,
                                             const QString& senderWidget, const QString& key,
                                             const QString& role, const QString& rowModifiers)
{
    _changed = true;
    DKForeignTextField* invoice = senderWidget == xftSalesLedger->objectName() ? xftSalesLedger
        : senderWidget == xftPurchasesLedger->objectName()                      ? xftPurchasesLedger
                                                                                : nullptr;
    if (!invoice || role != completeRole) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    takeInvoice(invoice, status, row, rowModifiers);
}

// Checks that the invoice was found and is in force, then copies it into the note. A refused
// invoice is marked and labelled before any amount is touched.
void FormDiscountsDevolutions::takeInvoice(DKForeignTextField* field, const QString& status,
                                           const QString& row, const QString& rowModifiers)
{
    if (status != QLatin1String("1")) {
        field->setStatus(DKForeignTextField::Invalid);
        field->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    const QStringList values = row.split(QLatin1Char('|'));
    const QStringList modifiers = rowModifiers.split(QLatin1Char(','));
    const uint enabled = modifiers.value(EnabledModifier).toUInt();
    const uint authorized = modifiers.value(AuthorizedModifier).toUInt();
    // Both flags must share a set bit: 1 and 1 pass, 1 and 0 do not. A missing modifier reads as
    // 0, so an incomplete list also counts as annulled.
    if ((enabled & authorized) == 0) {
        field->setStatus(DKForeignTextField::Invalid);
        field->setLabel(tr("Factura anulada"));
        return;
    }
    const bool purchase = field == xftPurchasesLedger;
    field->setLabel(values.value(InvoiceNumber));
    xftCompany->setCurrentValue(values.value(InvoiceCompany));
    xftCompany->prepareForeignValidation();
    xrfName->setText(values.value(InvoiceName));
    xrfNIT->setText(values.value(InvoiceNIT));
    xrfGrossTotal->setText(values.value(InvoiceGross));
    xrfExempt->setText(values.value(InvoiceExempt));
    xrfNetTotal->setText(values.value(InvoiceNet));
    xrfTaxCredit->setText(values.value(InvoiceTax));
    if (purchase) {
        xrfTaxCreditAlternative->setText(values.value(PurchaseTaxAlternative));
        xrfNetTotalAlternative->setText(values.value(PurchaseNetAlternative));
        // An invoice that names no currency is in the accounting currency.
        const QString currency = values.value(PurchaseCurrency).trimmed();
        xfcCurrency->setCurrentValue(
            currency.isEmpty()
                ? processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString()
                : currency);
    } else {
        // Set before fillDetail() below, which looks up the lines by it; the save later finds the
        // sales entry by the same key.
        _salesNote = values.value(SalesNoteKey);
    }
    field->setStatus(DKForeignTextField::Valid);
    // The amounts are the invoice's, as they stand: only their marks follow.
    markAmounts();
    if (_widgetMapper)
        _widgetMapper->submit();
    // Comes after the submit, so the amounts are in the model before the lines arrive. A purchase
    // brings no lines.
    if (!purchase)
        fillDetail();
}

// Replaces the detail lines with those of the sales note in _salesNote. The old lines are cleared
// first, so choosing a second invoice does not add to the first one's. A stored note keeps its own
// lines.
void FormDiscountsDevolutions::fillDetail()
{
    if (componentCurrentAction() != Adding)
        return;
    if (NKComponentBase* lines = component(detailForm))
        lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    // The column order is a contract with the detail form, which gets each row as raw text. The
    // last three columns belong to the sales note itself and so repeat in every row.
    selectRecordsXML(salesDetailQuery,
                     QStringLiteral("T1.codItem,T1.fldQuantity,T1.fldPrice,T1.fldDiscount,"
                                    "T1.fldTotalNetPrice,T1.fldExempt,T1.fldTax,T2.fldName,"
                                    "T3.codAccount,T4.codCurrency,T4.codSalesPlace,T4.fldNetTotal"),
                     QStringLiteral("slsSalesNoteDetail AS T1,invItem AS T2,invItemCategory AS T3,"
                                    "slsSalesNote AS T4"),
                     QStringLiteral("T1.codSalesNote = %1 AND T1.codItem = T2.pkyItem AND "
                                    "T2.codFamily = T3.pkyItemCategory AND "
                                    "T1.codSalesNote = T4.pkySalesNote")
                         .arg(NKSqlLiteral::quoted(_salesNote)),
                     QString(), QString(), true);
    // The lines are taken in by takeSalesLines() during this wait, so the form is complete when
    // the invoice's handling ends.
    waitForCustomRequest(customRequestNumber());
}

// Status 0 means the query failed and is reported. A query that succeeds without rows just leaves
// the detail empty.
void FormDiscountsDevolutions::takeSalesLines(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("Error en el query FormDiscountsDevolutions::SELSalesDetail"),
                         FaultMessage);
        return;
    }
    NKComponentBase* lines = component(detailForm);
    if (!lines)
        return;
    for (const QString& row : rows)
        lines->processRequestExec(QStringLiteral("AddLine"), row);
}

// Answers are told apart by query name. Names not known here go to _records, which picks out the
// sales entry's credits and ignores the rest.
void FormDiscountsDevolutions::processCustomAnswerExec(const QString& requestName,
                                                       const QStringList& rows, int status)
{
    if (requestName == salesDetailQuery)
        takeSalesLines(rows, status);
    else if (requestName == authorizationQuery)
        takeAuthorization(rows, status);
    else if (_records)
        _records->processAnswer(requestName, rows, status);
}

// ---- Save ---------------------------------------------------------------------------------

bool FormDiscountsDevolutions::monthIsOpen()
{
    // Saving and annulling both ask this for the note's own date, not today's. The last argument
    // makes a period without defined months count as closed.
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate,
                                 NKFiscalMonth::WithoutMonths::Closed);
}

// Checks the month, then the invoice, then the amounts, and stops at the first failure, so the
// user gets one message at a time.
bool FormDiscountsDevolutions::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    if (xftSalesLedger->currentValue().trimmed().isEmpty()
        && xftPurchasesLedger->currentValue().trimmed().isEmpty()) {
        emit addLogEntry(tr("Se debe seleccionar una factura válida"), WarningMessage);
        return false;
    }
    const TKDouble zero(0.0);
    // Both nets must be zero for a refusal: with the second rate alone in use the first is rightly
    // zero. A wholly exempt note is refused here, whatever its gross.
    if (NKInvoiceLedger::amount(xrfNetTotal->text()) == zero
        && NKInvoiceLedger::amount(xrfNetTotalAlternative->text()) == zero) {
        emit addLogEntry(tr("El total no puede ser cero"), WarningMessage);
        return false;
    }
    // An issued note without an authorization has been told why already.
    return !xrfAuthorization->text().simplified().isEmpty()
        && !xrfNumber->text().simplified().isEmpty();
}

// Fetches the number at saving time and not when the form opens, since another note may have taken
// it meanwhile. A received note keeps the number and authorization that were typed.
void FormDiscountsDevolutions::acceptFormPreCommit()
{
    if (componentCurrentAction() != Adding || xbfIsReceived->isChecked())
        return;
    // Takes the active, enabled and authorized assignment of this place for the notes' kind;
    // fldIsBill = 0 leaves out the one for invoices.
    selectRecordsXML(authorizationQuery,
                     QStringLiteral("T1.fldAuthorization,T1.fldNextNumber,T1.pkyAuthorizationControl"),
                     QStringLiteral("txsAuthorizationControl AS T1, txsBillingSalesPlace AS T2"),
                     QStringLiteral("T1.pkyAuthorizationControl = T2.codAuthorizationControl AND "
                                    "T2.codSalesPlace = %1 AND T2.fldActive = 1 AND T2.fldIsBill = 0 "
                                    "AND T2.sysEnabled = 1 AND T2.sysAuthorized = 1")
                         .arg(NKSqlLiteral::quoted(_salesPlace)),
                     QString(), QString(), true);
    // A wait that ends without an answer is handled as a failed query, so an old number cannot
    // stay in the fields.
    if (!waitForCustomRequest(customRequestNumber()))
        takeAuthorization(QStringList(), 0);
}

// Row "A7|125|3" gives authorization A7, number 125 and key 3. A failure or an empty answer blanks
// all three, and validateFormRecord() then refuses the note.
void FormDiscountsDevolutions::takeAuthorization(const QStringList& rows, int status)
{
    const QStringList values =
        status == 0 || rows.isEmpty() ? QStringList() : rows.first().split(QLatin1Char('|'));
    // Another number (the last one went to another client's note meanwhile)
    // names the payable and the entry anew.
    if (values.value(1) != xrfNumber->text() || values.value(0) != xrfAuthorization->text())
        _changed = true;
    xrfAuthorization->setText(values.value(0));
    xrfNumber->setText(values.value(1));
    // The key is not shown; the save uses it to raise the next number of this very authorization.
    _authorizationKey = values.value(2);
    if (_widgetMapper)
        _widgetMapper->submit();
    if (status == 0)
        emit addLogEntry(tr("Error en el query FormDiscountsDevolutions::SELAuthorization"),
                         FaultMessage);
    else if (rows.isEmpty())
        emit addLogEntry(tr("No se encontró una dosificación activa para el local de ventas seleccionado"),
                         FaultMessage);
}

// Runs while the save is being written, so the generated records go in with the note. Nothing is
// generated unless the note is being added.
void FormDiscountsDevolutions::acceptFormPostCommit()
{
    const int action = componentCurrentAction();
    if (action == Deleting)
        return;
    // The records are filled again only when the note changed since the last attempt.
    if (action == Adding) {
        // The link must name the right form before the records are appended, as the kind may have
        // changed since the form opened.
        targetMovement(xbfIsReceived->isChecked());
        // A refused record fails the whole save, so a note cannot be stored without its payable or
        // receivable.
        if (!_records->append(currentNote(), _changed))
            _validationStatus = false;
    }
    // Cleared even after a refusal: a second try with nothing changed then takes the records as
    // already filled, while any edit in between raises it again.
    _changed = false;
}

// Copies the form into a plain structure, so the records read one fixed state of the note. The
// sales place, sales note, authorization key and payable amount come from members, as no field
// holds them.
DiscountsDevolutionsRecords::Note FormDiscountsDevolutions::currentNote() const
{
    DiscountsDevolutionsRecords::Note note;
    note.received = xbfIsReceived->isChecked();
    note.number = xrfNumber->text().simplified();
    note.date = xdfDate->date();
    note.company = xftCompany->currentValue();
    note.companyName = xftCompany->labelText();
    note.description = xtfDescription->toPlainText();
    note.currency = xfcCurrency->currentValue();
    note.exchangeRate = xftExchangeRate->currentValue();
    note.gross = xrfGrossTotal->text();
    note.taxCredit = xrfTaxCredit->text();
    note.taxCreditAlternative = xrfTaxCreditAlternative->text();
    note.payableAmount = _payableAmount;
    note.salesPlace = _salesPlace;
    note.salesNote = _salesNote;
    note.authorizationKey = _authorizationKey;
    note.context = xftContext->currentValue().toInt();
    note.decimals = _decimalDigits;
    return note;
}

// Fills only the entry form from the note as it stands; nothing is appended to a save here.
void FormDiscountsDevolutions::loadAccountEntry()
{
    if (_records)
        _records->fillEntry(currentNote());
}

// ---- Annulment ----------------------------------------------------------------------------

bool FormDiscountsDevolutions::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore || !monthIsOpen())
        return false;
    // The forms that may show the generated records are closed before the payable or receivable is
    // asked whether it can be annulled.
    if (NKMainWindowBase* host = mainWindow()) {
        for (const QString& name : {QStringLiteral("FormAccountEntry"), receivableForm, payableForm,
                                    QStringLiteral("FormPettyCashMovement")})
            host->closeComponent(name);
    }
    NKComponentBase* movement = requiredComponent(movementForm());
    // The payable or receivable has the last word, and without its form the annulment is refused.
    // The second argument tells it that the request comes from another component.
    return movement && movement->enableDisableValidation(false, true);
}

// Passes on the blocks of the payable or receivable, so it is annulled in the same save as the
// note. A missing form gives an empty list.
QStringList FormDiscountsDevolutions::enableDisablePreCommitBlocks(bool restore)
{
    NKComponentBase* movement = requiredComponent(movementForm());
    return movement ? movement->enableDisablePreCommitBlocks(restore) : QStringList();
}
