/*
 * Runs the expense sheet form: it keeps the total net of retentions, answers requests of other
 * forms, saves new sheets, registers later invoices on stored ones and controls annulment. A new
 * sheet goes through the base save, and acceptFormPostCommit() then has ExpenseSheetDocuments add
 * the generated records to the same request. A stored sheet does not take that path, because
 * acceptForm() diverts it to registerLaterInvoices(). _sheetChanged links the slots to the saves:
 * while it is set, the generated documents are filled anew. _orderAnswered and _annulBlocked carry
 * the answer of the purchase order query back to orderReceived().
 */
#include "FormPayrollExpenses.h"

#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKPettyCashCover.h"
#include "NKPurchaseOrderPick.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKValidatorCreator.h"
#include "NKWholeRecordLookup.h"
#include "SheetAnnulment.h"
#include "TKDouble.h"

#include <QHash>

namespace {

const QString linesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString orderQuery = QStringLiteral("SELPurchaseOrder");
// Text the lines hold in their document type column for an invoice. copyNetsOfOtherLines() and
// appendInvoices() must get the same value, or some lines would be handled twice or not at all.
const QString invoiceType = QStringLiteral("1");
// Number of the button that the EnableEdit request enables and registerLaterInvoices() disables
// while it saves.
constexpr int acceptButton = 7;

} // namespace

int FormPayrollExpenses::componentType()
{
    return Transaction;
}

QIcon FormPayrollExpenses::icon()
{
    return QIcon();
}

QString FormPayrollExpenses::title()
{
    return tr("Planilla de Gastos");
}

QString FormPayrollExpenses::componentName()
{
    return QStringLiteral("FormPayrollExpenses");
}

QString FormPayrollExpenses::dbTable()
{
    return QStringLiteral("pchPayrollExpenses");
}

void FormPayrollExpenses::uiSetup()
{
    setupUi(this);
}

QVariant FormPayrollExpenses::askLines(const QString& request, const QVariant& argument) const
{
    return askComponent(linesForm, request, argument);
}

// The rate page does the conversion and is not checked for null, so createUIPost() must have
// created it first.
QString FormPayrollExpenses::convert(const QString& from, const QString& to, const QString& amount) const
{
    return _ratePage->convert(from, to, amount);
}

// Disconnecting first keeps a single connection however often a set-up runs; with two, one click
// would call showPettyCash() twice.
void FormPayrollExpenses::connectCash(bool connected)
{
    disconnect(xbfIsCash, &QCheckBox::toggled, this, &FormPayrollExpenses::showPettyCash);
    if (connected)
        connect(xbfIsCash, &QCheckBox::toggled, this, &FormPayrollExpenses::showPettyCash);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPayrollExpenses::createUIPost()
{
    // Annulment counts as blocked until an answer about the purchase order clears it.
    _annulBlocked = true;
    _annulment = new SheetAnnulment(*this);
    // The rate page is created before the currency and total signals are connected, since
    // checkTotal() converts through it.
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
    if (_ratePage->subForm())
        connect(_ratePage->subForm(), SIGNAL(customData(QString)), this, SLOT(exchangeRateChanged()));
    xftPettyCash->setCustomValidator(NKValidatorCreator::createValidator(
        xftPettyCash, QStringLiteral("MEDIUMINT"), QStringLiteral("UNSIGNED"), QString()));
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormPayrollExpenses::currencyChanged);
    // QLineEdit emits this whenever its text really changes, so a total written by setTotal()
    // updates the banking fields without a further call.
    connect(xrfTotal, &QLineEdit::textChanged, this, &FormPayrollExpenses::checkTotal);
    connect(xrfNumber, &QLineEdit::editingFinished, this, &FormPayrollExpenses::dataChanged);
    connect(xrfContract, &QLineEdit::editingFinished, this, &FormPayrollExpenses::dataChanged);
    for (DKForeignTextField* field : {xftSupplier, xftPurchaseOrder, xftContext})
        connect(field, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xbfIsTransfer, &QCheckBox::toggled, this, &FormPayrollExpenses::changeOrderStatus);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormPayrollExpenses::dataChanged);
    // The save links the documents it generates itself.
    for (DKForeignComponent* document : {xfcAccountEntry, xfcAccountPayable, xfcPettyCashMovement})
        document->setGenerateRecord(false);
    // The converter calls back into this form, so the documents are converted with the rates in
    // force when they are filled and not with those of this moment.
    _documents = std::make_unique<ExpenseSheetDocuments>(
        *this, [this](const QString& from, const QString& to, const QString& amount) {
            return convert(from, to, amount);
        });
    // The registration is given the documents object just created, so the two lines cannot change
    // places.
    _registration = std::make_unique<SheetInvoiceRegistration>(*this, *_documents);
}

bool FormPayrollExpenses::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored sheet is edited only to register the invoices of its lines
// entered as invoices to be registered later; those lines enable it.
bool FormPayrollExpenses::editCondition()
{
    // The ordinary edit is refused in every case; Accept is opened for a stored sheet through the
    // EnableEdit request instead.
    return false;
}

void FormPayrollExpenses::addSetup(bool clear)
{
    // The save fills these forms with the generated documents, so each one that is there is
    // initialised before the base set-up.
    for (const char* name : {"FormAccountEntry", "FormAccountsPayable", "FormPettyCashMovement"}) {
        if (NKComponentBase* form = component(QLatin1String(name)))
            form->activateInit();
    }
    NKComponentBase::addSetup(clear);
}

void FormPayrollExpenses::addSetupConf()
{
    // With the signal disconnected, a toggle while the rate page is shown does not run
    // showPettyCash(); the direct call further down brings the petty-cash field in line with the
    // check box.
    connectCash(false);
    _ratePage->showNew();
    connectCash(true);
    for (QWidget* document : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable, xfcPettyCashMovement})
        document->setEnabled(false);
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xfcCurrency, xftSupplier, xftPurchaseOrder})
        widget->setEnabled(true);
    // Writing "0" over "0" emits no textChanged, as with two new sheets in a row, so checkTotal()
    // is also called directly below.
    xrfTotal->setText(QStringLiteral("0"));
    xbfIsCash->show();
    showPettyCash(xbfIsCash->isChecked());
    xtfDescription->setProperty("TxtValue", QString());
    checkTotal();
    ledRetentions->setText(QStringLiteral("0"));
    // setTotal() and currentSheet() work with these digits, so they are read again at each set-up.
    _decimalDigits = NKAccountingDecimals::of(*this);
    // A new sheet starts out needing a purchase order; ticking the transfer box lifts that in
    // changeOrderStatus().
    xftPurchaseOrder->setNull(false);
    xftPurchaseOrder->setCurrentValue(QString());
    xbfIsTransfer->show();
    xbfIsTransfer->setChecked(false);
    xbfPrintAccountEntry->hide();
    xfcAccountPayableConcept->show();
    lblAccountPayableConcept->show();
    xfcAccountPayableConcept->setCurrentValue(
        askComponent(QStringLiteral("FormPurchasesConfig"), QStringLiteral("ImportConcept")).toString());
    xbfLocalSupplier->hide();
    // The first save of a new sheet always builds its documents.
    _sheetChanged = true;
}

void FormPayrollExpenses::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // A stored sheet keeps the exchange rate it was saved with.
    _ratePage->keepSheet();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormPayrollExpenses::editSetupConf()
{
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::KeepsSheet);
    if (NKComponentBase* entries = component(QStringLiteral("FormAccountEntry")))
        entries->activateInit();
    _decimalDigits = NKAccountingDecimals::of(*this);
    // The buttons open the documents the sheet generated.
    for (QWidget* document : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable, xfcPettyCashMovement})
        document->setEnabled(true);
    // These fields are copied into the documents already generated, so they are locked on a stored
    // sheet.
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xfcCurrency, xftSupplier, xftPurchaseOrder})
        widget->setEnabled(false);
    // The cash leaves the box only in the save of a new sheet, so the choice is no longer offered
    // here.
    for (QWidget* cash : QList<QWidget*>{xftPettyCash, lblPettyCash, xbfIsCash})
        cash->hide();
    // A stored sheet starts out unchanged; registerLaterInvoices() passes this mark on to the
    // registration.
    _sheetChanged = false;
    ledRetentions->setText(QStringLiteral("0"));
    // Lets the order stay empty, as it is on a sheet that was stored for a transfer.
    xftPurchaseOrder->setNull(true);
    xbfIsTransfer->hide();
    xbfPrintAccountEntry->show();
    xfcAccountPayableConcept->hide();
    lblAccountPayableConcept->hide();
}

// ---- Slots --------------------------------------------------------------------------------

void FormPayrollExpenses::currencyChanged()
{
    // The same total can fall on the other side of the threshold in another currency, so the
    // banking fields are worked out again.
    checkTotal();
    _sheetChanged = true;
}

// The documents copy the rate and the amounts converted with it, so a new rate must have them
// filled anew at the next save.
void FormPayrollExpenses::exchangeRateChanged()
{
    _sheetChanged = true;
}

void FormPayrollExpenses::dataChanged()
{
    _sheetChanged = true;
}

// The banking mark and contract show while the sheet's total, in the
// accounting currency, reaches the treasury's banking threshold.
void FormPayrollExpenses::checkTotal()
{
    NKBankingFields::follow(
        *this, xrfTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
    _sheetChanged = true;
}

void FormPayrollExpenses::showPettyCash(bool enabled)
{
    lblPettyCash->setVisible(enabled);
    xftPettyCash->setVisible(enabled);
    // The box may be left empty only while the sheet is not paid at once.
    xftPettyCash->setNull(!enabled);
    // The choice swaps the payable for a cash movement, so documents filled before it no longer
    // fit.
    _sheetChanged = true;
}

// A sheet for a transfer needs no purchase order.
void FormPayrollExpenses::changeOrderStatus(bool checked)
{
    xftPurchaseOrder->setNull(checked);
    // On a new sheet the order is cleared whichever way the box is switched, so one picked earlier
    // does not stay with a transfer. A stored order is left in place, because orderReceived()
    // reads it at annulment.
    if (_currentAction == Adding)
        xftPurchaseOrder->setCurrentValue(QString());
}

void FormPayrollExpenses::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The form to be searched gets its filter first, and the base call that goes on with the panel
    // comes last.
    if (foreignText == xftPettyCash && mainWindow())
        askComponent(QStringLiteral("FormPettyCash"), QStringLiteral("SetFilterUser"), mainWindow()->userKey());
    else if (foreignText == xftSupplier)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetSupplierFilter"), QString());
    else if (foreignText == xftPurchaseOrder)
        askComponent(orderForm, QStringLiteral("BrowseOpen"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- The purchase order ------------------------------------------------------------------

// The order of a new sheet is asked whole: its status tells whether a
// receipt already took it.
void FormPayrollExpenses::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                          DKForeignComponent* foreignComp)
{
    // sender() gives the field only when a signal started this call; on a direct call it is null,
    // and the search takes the base path.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (_currentAction == Editing || field != xftPurchaseOrder) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    // For the order field of a sheet not being edited, a false sendToServer means that nothing is
    // looked up, and the base is not called either.
    if (sendToServer)
        NKWholeRecordLookup::send(*this, *field, key);
}

void FormPayrollExpenses::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    // Set before the cases split, since an answer for another field or an order not found may also
    // change what the documents copy.
    _sheetChanged = true;
    if (_currentAction == Editing || senderWidget != xftPurchaseOrder->objectName()) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    // A found order is taken only by a sheet being added.
    if (status == QLatin1String("1") && _currentAction != Adding)
        return;
    // Statuses other than "1" get here too, so a lookup that found nothing is also settled by the
    // pick. The row arrives as one text with its values separated by bars.
    NKPurchaseOrderPick::take(*this, *xftPurchaseOrder, status, row.split(QLatin1Char('|')), rowModifiers);
}

// A new sheet stored with its purchase order is a used sheet; the mark
// follows the order of each attempt.
void FormPayrollExpenses::acceptFormPreCommit()
{
    if (_currentAction != Adding)
        return;
    // The mark is written both ways and not just ticked: if a refused attempt had an order and the
    // user then removes it, the next attempt clears the mark. A used sheet no longer meets the
    // OpenCondition given to other forms.
    xbfUsed->setChecked(xftPurchaseOrder->status() == DKForeignTextField::Valid
                        && !xftPurchaseOrder->currentValue().simplified().isEmpty());
}

// ---- Requests -----------------------------------------------------------------------------

void FormPayrollExpenses::setTotal(const TKDouble& total)
{
    // The text of the field is the only copy of the total here: later requests and the save read
    // it back, so it is written with the sheet's decimals.
    xrfTotal->setText(total.toQString(_decimalDigits));
}

// Requests in the map return column names, or the open condition, for building queries. Of the
// others, some read the sheet and return a value; the rest change it and fall through to the empty
// QVariant at the end, which an unknown request also gets.
QVariant FormPayrollExpenses::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPayrollExpenses")},
        {QStringLiteral("FLDPurchaseOrder"), QStringLiteral("codPurchaseOrder")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")},
        {QStringLiteral("FLDUsed"), QStringLiteral("fldUsed")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("OpenCondition"),
         QStringLiteral("T0.fldUsed = 0 AND T0.sysEnabled = 1 AND T0.sysAuthorized = 1")}};
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetRetentions")) {
        // The old retentions are already deducted from the total, so they are read before being
        // overwritten and then added back: a total of 290 with 10 withheld becomes 275 when the
        // retentions rise to 25 (290 + 10 - 25).
        const TKDouble old = NKDecimalText::value(ledRetentions->text());
        const TKDouble retentions = NKDecimalText::value(argument.toString());
        ledRetentions->setText(retentions.toQString(_decimalDigits));
        setTotal(NKDecimalText::value(xrfTotal->text()) + old - retentions);
        _sheetChanged = true;
    } else if (request == QLatin1String("SetTotal")) {
        _sheetChanged = true;
        // The argument is the amount before retentions: 400 with 25 withheld shows 375. SetTotal
        // and SetRetentions therefore reach the same total in either order.
        setTotal(NKDecimalText::value(argument.toString()) - NKDecimalText::value(ledRetentions->text()));
    } else if (request == QLatin1String("ConvertCurrency")) {
        // Expects the source currency, the target currency and the amount in that order; a missing
        // one is passed on as empty text.
        const QStringList values = argument.toStringList();
        return convert(values.value(0), values.value(1), values.value(2));
    } else if (request == QLatin1String("SetDataChanged")) {
        _sheetChanged = true;
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("EnableEdit")) {
        // Registering the later invoices is an edit of the sheet.
        setWidgetEnabled(acceptButton, NKRecordRights(*this).mayAcceptEdit());
    } else if (request == QLatin1String("EnableCriticalWidgets")) {
        for (QWidget* widget : QList<QWidget*>{xfcCurrency, xftSupplier, xftPurchaseOrder})
            widget->setEnabled(argument.toBool());
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    } else if (request == QLatin1String("CurrentSupplier")) {
        // Only a supplier the field has confirmed is given out; while it is still being searched,
        // the answer is empty.
        return xftSupplier->status() == DKForeignTextField::Valid ? xftSupplier->currentValue() : QString();
    } else if (request == QLatin1String("CurrentPurchaseOrder")) {
        return xftPurchaseOrder->status() == DKForeignTextField::Valid ? xftPurchaseOrder->currentValue()
                                                                         : QString();
    } else if (request == QLatin1String("CurrentCurrency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        return askComponent(QStringLiteral("FormCompany"), QStringLiteral("CityCostCenter"),
                            xftSupplier->currentValue())
            .toString();
    }
    return QVariant();
}

// ---- Checks -------------------------------------------------------------------------------

bool FormPayrollExpenses::monthIsOpen()
{
    // Shared by the check of a new sheet, the registration of later invoices and the annulment, so
    // each of them depends on the month of the sheet's date and not on today's.
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormPayrollExpenses::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the sheet's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Checked during the search, the rate field would have no final status yet, so the base
    // validation runs only after the wait.
    return NKComponentBase::validateForm(focusWidget);
}

bool FormPayrollExpenses::pettyCashSuffices()
{
    // Money leaves the box only when a new sheet is saved, so a stored sheet or one on credit
    // passes without asking for the balance.
    if (!xbfIsCash->isChecked() || _currentAction != Adding)
        return true;
    return NKPettyCashCover::covers(*this, xftPettyCash, xfcCurrency->currentValue(), xrfTotal->text(),
                                      _decimalDigits, _pettyCashBalance);
}

// A closed month ends the check there, and the petty cash is then not looked at.
bool FormPayrollExpenses::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return monthIsOpen() && pettyCashSuffices();
}

// ---- Save -------------------------------------------------------------------------------

ExpenseSheetDocuments::Sheet FormPayrollExpenses::currentSheet()
{
    // The fields are copied once per save, so the documents of one attempt agree even if a field
    // changes while they are being filled.
    ExpenseSheetDocuments::Sheet sheet;
    sheet.number = xrfNumber->text();
    sheet.date = xdfDate->date();
    sheet.supplier = xftSupplier->currentValue();
    sheet.supplierName = xftSupplier->labelText();
    sheet.description = xtfDescription->toPlainText();
    sheet.currency = xfcCurrency->currentValue();
    sheet.exchangeRate = xftExchangeRate->currentValue();
    sheet.payDate = xdfPayDate->date();
    sheet.payableConcept = xfcAccountPayableConcept->currentValue();
    sheet.total = xrfTotal->text();
    sheet.retentions = ledRetentions->text();
    sheet.banking = xbfBanking->isChecked();
    sheet.contract = xrfContract->text();
    sheet.cash = xbfIsCash->isChecked();
    sheet.pettyCash = xftPettyCash->currentValue();
    sheet.originKey = _currentAction == Adding ? NKSaveValue::localId(dbTable(), 0) : xpkPayrollExpenses->text();
    sheet.context = xftContext->currentValue().toInt();
    sheet.decimals = _decimalDigits;
    return sheet;
}

// The records the new sheet generates follow its own record in the
// request, each made once: the invoices of its invoice lines, the cash
// paid from the box or the payable, and the entry; the framework links the
// sheet to the documents whose buttons generate a record.
void FormPayrollExpenses::acceptFormPostCommit()
{
    if (_currentAction != Adding || !_documents)
        return;
    // Taken before the documents are appended and passed to each step, so a mark set while the
    // lines are being written does not count in this attempt.
    const bool regenerate = _sheetChanged;
    const ExpenseSheetDocuments::Sheet sheet = currentSheet();
    const bool owing = NKDecimalText::value(sheet.total) > TKDouble(0.0);
    // These flags must agree with what the append calls below do. A cash sheet links its movement
    // and a sheet on credit its payable, with an entry for either when the total is above zero; on
    // credit with a total of 0, none of the three is linked.
    xfcPettyCashMovement->setGenerateRecord(sheet.cash);
    xfcAccountPayable->setGenerateRecord(!sheet.cash && owing);
    xfcAccountEntry->setGenerateRecord(owing);
    _documents->copyNetsOfOtherLines(invoiceType);
    // The order matters: the entry reads the VAT the invoices left on the lines, and the first
    // refusal skips the remaining steps and fails the save. _sheetChanged is cleared even then, so
    // the next Accept takes the documents as the user left them.
    if (!_documents->appendInvoices(sheet, invoiceType, regenerate)
        || !_documents->appendCashOrPayable(sheet, regenerate) || !_documents->appendEntry(sheet, regenerate))
        _validationStatus = false;
    // What the save wrote into the lines is no change of the user's.
    _sheetChanged = false;
}

// ---- Registering the later invoices ---------------------------------------------------------

void FormPayrollExpenses::acceptForm()
{
    // The base save is bypassed for a stored sheet, which is why registerLaterInvoices() checks
    // the rights and the month itself.
    if (_currentAction == Editing)
        registerLaterInvoices();
    else
        NKComponentBase::acceptForm();
}

// A stored sheet is saved only to register the invoices of its lines
// entered as invoices to register later, in an open month, by a user who
// may edit sheets.
void FormPayrollExpenses::registerLaterInvoices()
{
    // An earlier refused attempt leaves the status false and may leave records in the transaction,
    // so both are reset before this one starts.
    _validationStatus = true;
    transactionXml().clear();
    if (!NKRecordRights(*this).mayAcceptEdit()) {
        emit addLogEntry(tr("No tiene permiso para registrar las facturas de la planilla"), WarningMessage);
        stopRegistering();
        return;
    }
    // A closed month gives an empty list and so ends the same way as a registration with nothing
    // to send.
    const QStringList updates = monthIsOpen() ? _registration->append(currentSheet(), _sheetChanged) : QStringList();
    _sheetChanged = false;
    // Sending needs both something to update and a status that nothing has turned false on the
    // way.
    if (updates.isEmpty() || !_validationStatus) {
        stopRegistering();
        return;
    }
    setState(Saving);
    // Keeps a second click from sending the same invoices again while the save is under way.
    setWidgetEnabled(acceptButton, false);
    // Set before the request goes out, so that setComponentRowEditedPost() finds it when the row
    // comes back.
    _reopenAfterRegistering = true;
    // The contents of the transaction go first in the request, and the updates follow them.
    addHeaderToRequestSet(QStringList{transactionXml()} + updates, true);
}

// Common end of an attempt that sends nothing: the status fails, the form returns to Ready, and
// the command bar, if there is one, is told that this Accept saved nothing.
void FormPayrollExpenses::stopRegistering()
{
    _validationStatus = false;
    currentValidationStatus();
    setState(Ready);
    if (auto* bar = findChild<NKComponentCommandBar*>())
        bar->acceptNotSaved();
}

void FormPayrollExpenses::setComponentRowEditedPost()
{
    NKComponentBase::setComponentRowEditedPost();
    if (!_reopenAfterRegistering)
        return;
    // Cleared before the sheet is opened again, so that a row edited later does not open it once
    // more.
    _reopenAfterRegistering = false;
    NKLedgerRecord::editAgain(*this, xpkPayrollExpenses->text());
}

// ---- Annulment ----------------------------------------------------------------------------

bool FormPayrollExpenses::orderReceived()
{
    // A result of true means that the annulment must stop, not just that a receipt exists: an
    // invalid order number, no order form and a query without an answer all count the same. Only a
    // sheet without an order, or an answer without rows, gives false.
    const QString order = xftPurchaseOrder->currentValue().trimmed();
    if (order.isEmpty())
        return false;
    // The order goes unquoted into the condition below, so it has to be a whole number for the
    // query to be valid.
    if (!NKSaveValue::isWholeNumber(order)) {
        emit addLogEntry(tr("La orden de compra '%1' no es válida").arg(order), WarningMessage);
        return true;
    }
    NKComponentBase* orders = component(orderForm);
    if (!orders) {
        emit addLogEntry(tr("No es posible anular la planilla sin el formulario de órdenes de compra"),
                         WarningMessage);
        return true;
    }
    const QString key = orders->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString status = orders->processRequestExec(QStringLiteral("FLDStatus"), QVariant()).toString();
    // Both marks are reset before the query is sent, so an answer to an earlier query is not taken
    // for this one and the sheet stays blocked until a new one arrives.
    _orderAnswered = false;
    _annulBlocked = true;
    // Finding a row means that the order has moved past status 1. For order 45 the condition asks
    // for key 45 with a status other than '1', among enabled and authorised orders.
    selectRecordsXML(orderQuery, status, orders->dbTable(),
                     QStringLiteral("%1 = %2 AND %3 <> '1' AND sysEnabled = 1 AND sysAuthorized = 1")
                         .arg(key, order, status),
                     QString(), QString(), true);
    // processCustomAnswerExec() sets _orderAnswered during this wait; a wait that ends without it
    // counts as no answer and blocks the annulment.
    if (!waitForCustomRequest(customRequestNumber()) || !_orderAnswered) {
        emit addLogEntry(tr("No llegó la respuesta de la orden de compra; vuelva a intentar la anulación"),
                         WarningMessage);
        return true;
    }
    return _annulBlocked;
}

void FormPayrollExpenses::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The annulment sees each answer first, and one it takes leaves the marks of the purchase
    // order untouched.
    if (_annulment->takeAnswer(rows, status) || requestName != orderQuery)
        return;
    // Set for a failed query too. That failure is reported below, and orderReceived() would
    // otherwise add its message about a missing answer.
    _orderAnswered = true;
    // A failed query does not tell whether the order was received.
    if (status == 0) {
        emit addLogEntry(tr("Error en query de la orden de compra; no es posible anular planilla"), FaultMessage);
        _annulBlocked = true;
        return;
    }
    _annulBlocked = !rows.isEmpty();
    if (_annulBlocked)
        emit addLogEntry(tr("Se generó la recepción de la orden de compre. No es posible anular planilla"),
                         WarningMessage);
}

bool FormPayrollExpenses::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // An annulled sheet is not enabled again.
    if (restore)
        return false;
    // The checks stop at the first refusal, so the server is asked about the order only for a
    // permitted annulment in an open month, and the documents are compared last.
    return _annulment->permitted() && monthIsOpen() && !orderReceived() && _annulment->documentsAgree();
}

QStringList FormPayrollExpenses::enableDisablePreCommitBlocks(bool restore)
{
    // Only an annulment brings reversals; enabling a sheet again is already refused by
    // enableDisableValidation().
    return restore ? QStringList() : _annulment->reversals();
}
