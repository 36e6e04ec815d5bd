/*
 * Runs a goods receipt from the look-up of its order to the documents generated in its save.
 * takeOrder copies the order's data into the fields and has the lines form fill the lines; the
 * totals come back through the SetGrossTotal and SetNetTotal requests, where the adjustment is
 * added. After validation, acceptFormPostCommit copies the screen into one Receipt, from which
 * ReceiptDocuments appends the documents. The shared flag _receiptChanged, raised by the input
 * slots, decides whether a repeated save builds them anew. A stored receipt can only be annulled,
 * which ReceiptAnnulment takes care of.
 */
#include "FormReceiptOfGoods.h"

#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKPettyCashCover.h"
#include "NKPurchaseOrderPick.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKValidatorCreator.h"
#include "NKWholeRecordLookup.h"
#include "ReceiptAnnulment.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>

namespace {

const QString linesForm = QStringLiteral("FormReceiptOfGoodsDetail");
const QString pettyCashForm = QStringLiteral("FormPettyCash");
const QString sheetsQuery = QStringLiteral("SELPayrollExpenses");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// The one document type for which the adjustment counts and a retention other than zero is
// demanded.
const QString withRetentions = QStringLiteral("3");
// The country where invoices ("1", "2") are not received.
const QString countryWithoutInvoices = QStringLiteral("176");

bool isInvoice(const QString& documentType)
{
    return documentType == QLatin1String("1") || documentType == QLatin1String("2");
}

} // namespace

FormReceiptOfGoods::FormReceiptOfGoods() = default;

FormReceiptOfGoods::~FormReceiptOfGoods() = default;

int FormReceiptOfGoods::componentType()
{
    return Transaction;
}

QIcon FormReceiptOfGoods::icon()
{
    return QIcon();
}

QString FormReceiptOfGoods::title()
{
    return tr("Recepción de Mercadería");
}

QString FormReceiptOfGoods::componentName()
{
    return QStringLiteral("FormReceiptOfGoods");
}

QString FormReceiptOfGoods::dbTable()
{
    return QStringLiteral("pchReceiptOfGoods");
}

void FormReceiptOfGoods::uiSetup()
{
    setupUi(this);
}

// ---- Helpers ------------------------------------------------------------------------------

QVariant FormReceiptOfGoods::askLines(const QString& request, const QVariant& argument) const
{
    return askComponent(linesForm, request, argument);
}

int FormReceiptOfGoods::precision()
{
    return NKAccountingDecimals::of(*this);
}

QString FormReceiptOfGoods::convert(const QString& from, const QString& to, const QString& amount) const
{
    // Totals and generated documents convert through this one method, and so by the rates of the
    // receipt's own rate page.
    return _ratePage->convert(from, to, amount);
}

QString FormReceiptOfGoods::documentType() const
{
    return xfcDocumentType->currentValue();
}

bool FormReceiptOfGoods::hasRetentions() const
{
    return documentType() == withRetentions;
}

TKDouble FormReceiptOfGoods::adjustment() const
{
    // Zero for the other document types, so that the totals can add it without asking for the
    // type.
    return hasRetentions() ? NKDecimalText::value(ledAdjustment->text()) : TKDouble(0.0);
}

void FormReceiptOfGoods::submitFields()
{
    // Values set by code reach the mapped model only when they are submitted. Without a mapper
    // there is nothing to do.
    if (_widgetMapper)
        _widgetMapper->submit();
}

void FormReceiptOfGoods::connectDate(bool connected)
{
    // Disconnecting first keeps the connection single, since Qt would call the slot twice for a
    // signal connected twice. That makes connectDate(true) harmless to repeat.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormReceiptOfGoods::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormReceiptOfGoods::getExchangeRate);
}

void FormReceiptOfGoods::connectCash(bool connected)
{
    // Same pattern as connectDate: at most one connection, whatever the state before.
    disconnect(xbfIsCash, &QCheckBox::toggled, this, &FormReceiptOfGoods::showPettyCash);
    if (connected)
        connect(xbfIsCash, &QCheckBox::toggled, this, &FormReceiptOfGoods::showPettyCash);
}

// ---- Building the screen and the set-ups --------------------------------------------------

void FormReceiptOfGoods::createUIPost()
{
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
    // The page may have no sub form. With one, its signal marks the receipt as changed, so that
    // the documents are made again with the new rates.
    if (_ratePage->subForm())
        connect(_ratePage->subForm(), SIGNAL(customData(QString)), this, SLOT(exchangeRateChanged()));
    _annulment = new ReceiptAnnulment(*this);
    // The conversion is passed as a callback, so that the documents use the rates on this screen
    // without knowing the rate page.
    _documents = std::make_unique<ReceiptDocuments>(
        *this, [this](const QString& from, const QString& to, const QString& amount) {
            return convert(from, to, amount);
        });
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormReceiptOfGoods::currencyChanged);
    // The save links the documents it generates itself.
    for (DKForeignComponent* document : {xfcAccountEntry, xfcItemMovement, xfcAccountPayable, xfcPettyCashMovement})
        document->setGenerateRecord(false);
    // The user does not choose the currency; addSetupConf takes it from the inventory
    // configuration.
    xfcCurrency->setEnabled(false);
    // Stays off until takeOrder accepts an open order that has no payable yet.
    _createMovements = false;
    // Both take part in the gross total: they hold what it holds.
    const QString grossDigits = modifier(_headerFieldsMap.value(QStringLiteral("fldGrossTotal"), -1));
    for (QLineEdit* amount : {ledAdjustment, ledExempt})
        amount->setValidator(NKValidatorCreator::createValidator(amount, QStringLiteral("DECIMAL"), grossDigits,
                                                                 QString()));
    xftPettyCash->setCustomValidator(NKValidatorCreator::createValidator(
        xftPettyCash, QStringLiteral("MEDIUMINT"), QStringLiteral("UNSIGNED"), QString()));
    connect(xrfNumber, &QLineEdit::editingFinished, this, &FormReceiptOfGoods::dataChanged);
    connect(xrfContract, &QLineEdit::editingFinished, this, &FormReceiptOfGoods::dataChanged);
    for (DKForeignTextField* field : {xftSupplier, xftWarehouse, xftContext})
        connect(field, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xbfBanking, &QCheckBox::toggled, this, &FormReceiptOfGoods::dataChanged);
    // Two slots hang on the document type, and Qt calls them in the order they were connected: the
    // lines are filled again first, then the exempt amount is looked at.
    connect(xfcDocumentType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormReceiptOfGoods::recalculateDetail);
    connect(xfcDocumentType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormReceiptOfGoods::showExempt);
    // editingFinished comes when the user leaves the field or presses Enter, not from setText, so
    // calculateTotal can write this field without calling itself.
    connect(ledAdjustment, &QLineEdit::editingFinished, this, &FormReceiptOfGoods::calculateTotal);
    setFocusProxy(xbfIsCash);
}

bool FormReceiptOfGoods::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormReceiptOfGoods::editCondition()
{
    // A stored receipt is annulled, never changed.
    return false;
}

void FormReceiptOfGoods::addSetupConf()
{
    _earlyPaymentValue.clear();
    _retentionsResetEnabled = true;
    // Both signals are off while the rate page prepares the new sheet, so that the values it sets
    // do not run the slots.
    connectDate(false);
    connectCash(false);
    _ratePage->showNew();
    connectDate(true);
    connectCash(true);
    // The first save must build its documents, and acceptFormPostCommit reads this flag to know
    // that.
    _receiptChanged = true;
    for (QWidget* widget : QList<QWidget*>{xftPurchaseOrder, xrfNumber, xfcDocumentType, xftSupplier, xftWarehouse})
        widget->setEnabled(true);
    for (QWidget* document : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable, xfcItemMovement, xfcPettyCashMovement})
        document->setEnabled(false);
    // validateFormRecord demands a net above 0, so a new receipt cannot be saved until its lines
    // have reported one.
    xrfNetTotal->setText(QStringLiteral("0"));
    // Each receipt names its own document type.
    xfcDocumentType->setCurrentIndex(-1);
    xfcCurrency->setCurrentValue(
        processRequest(QStringLiteral("FormInventoryConfig"), QStringLiteral("InventoryCurrency"), QVariant())
            .toString());
    xtfDescription->setProperty("TxtValue", QString());
    xbfIsCash->setChecked(false);
    xbfIsCash->hide();
    xbfIsCash->setEnabled(true);
    // Called directly because a box that was already unchecked emits no toggled signal, and the
    // petty cash field must be hidden and emptied in that case too.
    showPettyCash(false);
    ledAdjustment->setText(QStringLiteral("0.00"));
    ledAdjustment->show();
    lblAdjustment->show();
    askLines(QStringLiteral("ShowRetentions"), hasRetentions());
    xrfRetentions->setText(QStringLiteral("0.00"));
    showExempt();
    ledExempt->setEnabled(true);
    ledExempt->setText(QStringLiteral("0.00"));
    xbfPrintAccountEntry->hide();
}

void FormReceiptOfGoods::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A stored receipt keeps the exchange rate it was saved with.
    _ratePage->keepSheet();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormReceiptOfGoods::editSetupConf()
{
    // Showing the stored date and cash mark must not count as a change made by the user.
    connectDate(false);
    connectCash(false);
    // KeepsSheet goes with the keepSheet call in editSetup: the stored date must not pick another
    // rate for this receipt. A material request passes ChoosesRates here instead.
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::KeepsSheet);
    connectCash(true);
    connectDate(true);
    enableCriticalWidgets(false);
    xfcDocumentType->setEnabled(false);
    // The buttons open the documents the receipt generated.
    for (QWidget* document : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable, xfcPettyCashMovement, xfcItemMovement})
        document->setEnabled(true);
    for (QWidget* cash : QList<QWidget*>{xbfIsCash, xftPettyCash, lblPettyCash})
        cash->hide();
    // Lowered after the steps above, since filling the fields may have raised it through the slots
    // that stay connected.
    _receiptChanged = false;
    ledAdjustment->setText(QStringLiteral("0"));
    ledAdjustment->hide();
    lblAdjustment->hide();
    showExempt();
    ledExempt->setEnabled(true);
    ledExempt->setText(QStringLiteral("0.00"));
    askLines(QStringLiteral("ShowRetentions"), false);
    xbfPrintAccountEntry->show();
}

void FormReceiptOfGoods::enableCriticalWidgets(bool enabled)
{
    // Serves the set-up of a stored receipt and the EnableCriticalWidgets request. The document
    // type is not among these fields; editSetupConf and takeOrder lock it themselves.
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xftSupplier, xftWarehouse, xftPurchaseOrder})
        widget->setEnabled(enabled);
}

// ---- Slots --------------------------------------------------------------------------------

void FormReceiptOfGoods::getExchangeRate(QDate date)
{
    Q_UNUSED(date)
    // The rate page follows the date itself.
    _receiptChanged = true;
}

void FormReceiptOfGoods::currencyChanged()
{
    _receiptChanged = true;
}

void FormReceiptOfGoods::exchangeRateChanged()
{
    _receiptChanged = true;
}

void FormReceiptOfGoods::dataChanged()
{
    _receiptChanged = true;
}

void FormReceiptOfGoods::recalculateDetail()
{
    // Filling the lines again from the order is how a new document type or adjustment reaches the
    // line amounts and, through them, the totals. Without a valid order there is nothing to fill
    // from.
    if (xftPurchaseOrder->status() == DKForeignTextField::Valid && !xftPurchaseOrder->currentValue().isEmpty())
        askLines(QStringLiteral("FillDetail"), xftPurchaseOrder->currentValue());
    _receiptChanged = true;
    // calculateTotal and takeOrder turn this off around their own calls, where the retentions must
    // not be put back to zero.
    if (!_retentionsResetEnabled)
        return;
    xrfRetentions->setText(QStringLiteral("0.00"));
    askLines(QStringLiteral("ShowRetentions"), hasRetentions());
}

void FormReceiptOfGoods::calculateTotal()
{
    _receiptChanged = true;
    // Typing an adjustment must not cost the user the retentions. With retentions of 30.00 and an
    // adjustment of 0.05, the lines are filled again but the reset to 0.00 in recalculateDetail is
    // skipped.
    _retentionsResetEnabled = false;
    // Only the type with retentions has an adjustment; for the others a typed amount is put back
    // to zero before the lines are filled.
    if (!hasRetentions())
        ledAdjustment->setText(QStringLiteral("0"));
    recalculateDetail();
    _retentionsResetEnabled = true;
}

void FormReceiptOfGoods::showExempt()
{
    if (_currentAction != Adding || !isInvoice(documentType()))
        ledExempt->setText(QStringLiteral("0.00"));
    ledExempt->hide();
    lblExempt->hide();
}

void FormReceiptOfGoods::showPettyCash(bool enabled)
{
    xftPettyCash->setVisible(enabled);
    lblPettyCash->setVisible(enabled);
    // Hiding the field also empties it, so that a box chosen earlier does not reach
    // currentReceipt.
    if (!enabled)
        xftPettyCash->setCurrentValue(QString());
    xftPettyCash->setNull(!enabled);
    _receiptChanged = true;
}

void FormReceiptOfGoods::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // What the other form may offer is set before the base class goes on with the panel. The petty
    // cash filter needs the user's key, which only the main window can give.
    if (foreignText == xftPurchaseOrder)
        askComponent(QStringLiteral("FormPurchaseOrder"), QStringLiteral("BrowseOpen"));
    else if (foreignText == xftEarlyPayment)
        askComponent(QStringLiteral("FormEarlyPayment"), QStringLiteral("BrowseOpen"));
    else if (foreignText == xftPettyCash && mainWindow())
        askComponent(pettyCashForm, QStringLiteral("SetFilterUser"), mainWindow()->userKey());
    else if (foreignText == xftWarehouse)
        askComponent(QStringLiteral("FormWarehouse"), QStringLiteral("SetWarehouseFilter"), false);
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Totals -------------------------------------------------------------------------------

void FormReceiptOfGoods::setGrossTotal(const QString& gross)
{
    // The reported gross comes without the adjustment, which is added here and taken off again in
    // grossWithoutAdjustment. With retentions, a gross of 100.00 and an adjustment of 0.05 show
    // 100.05, while the GrossTotal request still answers 100.00.
    xrfGrossTotal->setText((NKDecimalText::value(gross) + adjustment()).toQString(precision()));
    // Comes after the new total is in the field, because it is that text the banking fields
    // follow.
    NKBankingFields::follow(
        *this, xrfGrossTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
}

void FormReceiptOfGoods::setNetTotal(const QString& net)
{
    // The net takes the same adjustment as the gross, so the difference between the two stays the
    // one that was reported.
    xrfNetTotal->setText((NKDecimalText::value(net) + adjustment()).toQString(precision()));
}

QString FormReceiptOfGoods::grossWithoutAdjustment()
{
    // setGrossTotal added nothing for these types, so the shown total is already the plain gross.
    if (!hasRetentions())
        return xrfGrossTotal->text();
    return (NKDecimalText::value(xrfGrossTotal->text()) - NKDecimalText::value(ledAdjustment->text()))
        .toQString(precision());
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormReceiptOfGoods::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyReceiptOfGoods");
    if (request == QLatin1String("FLDAccountEntry"))
        return QStringLiteral("codAccountEntry");
    if (request == QLatin1String("ConvertCurrency")) {
        // The list holds the currency to convert from, the one to convert to and the amount, in
        // that order. A shorter list is answered with an empty text.
        const QStringList values = argument.toStringList();
        return values.size() < 3 ? QString() : convert(values.at(0), values.at(1), values.at(2));
    }
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    // From here on, requests that set something run through to the invalid QVariant at the end,
    // and those that ask return from their own branch.
    if (request == QLatin1String("SetDataChanged")) {
        _receiptChanged = true;
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("EnableCriticalWidgets")) {
        enableCriticalWidgets(argument.toBool());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("CurrentWarehouse")) {
        return xftWarehouse->currentValue();
    } else if (request == QLatin1String("CurrentSupplier")) {
        // A supplier key that is still being looked up, or was not found, is not given out; the
        // asker gets an empty text.
        return xftSupplier->status() == DKForeignTextField::Valid ? xftSupplier->currentValue() : QString();
    } else if (request == QLatin1String("CurrentCurrency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("PurchaseCurrency")) {
        // The order's currency as takeOrder noted it, which may differ from the receipt's own,
        // answered by CurrentCurrency.
        return _purchaseCurrency;
    } else if (request == QLatin1String("DocumentType")) {
        return documentType();
    } else if (request == QLatin1String("GrossTotal")) {
        return grossWithoutAdjustment();
    } else if (request == QLatin1String("SetRetentions")) {
        xrfRetentions->setText(argument.toString());
    } else if (request == QLatin1String("SetGrossTotal")) {
        setGrossTotal(argument.toString());
    } else if (request == QLatin1String("SetDescription")) {
        // The text is held twice, as a property and as what the editor shows, so both are set.
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    } else if (request == QLatin1String("SetNetTotal")) {
        setNetTotal(argument.toString());
    } else if (request == QLatin1String("CreateMovements")) {
        return _createMovements;
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        // Goods come in at one place, so both names get the same answer, taken from the receiving
        // warehouse.
        return askComponent(QStringLiteral("FormWarehouse"), QStringLiteral("CityCostCenter"),
                            xftWarehouse->currentValue())
            .toString();
    }
    return QVariant();
}

// ---- Look-ups of the order and the early payment ------------------------------------------

void FormReceiptOfGoods::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                         DKForeignComponent* foreignComp)
{
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    // setForeignKey tests the same condition to route the answers, so the two must stay in step: a
    // whole record sent for here has to end in takeOrder or takeEarlyPayment, and other answers in
    // the base class. A call that did not come from a signal has no sender and goes to the base
    // class too.
    if (_currentAction == Editing || !field || (field != xftPurchaseOrder && field != xftEarlyPayment)) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    // The whole record: the order fills the receipt, the early payment
    // gives its value.
    if (sendToServer)
        NKWholeRecordLookup::send(*this, *field, key);
}

void FormReceiptOfGoods::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                       const QString& key, const QString& role, const QString& rowModifiers)
{
    _receiptChanged = true;
    // The answer names the field that asked, so the two special ones are recognized by object name
    // and not by sender().
    const bool special =
        senderWidget == xftPurchaseOrder->objectName() || senderWidget == xftEarlyPayment->objectName();
    if (_currentAction == Editing || !special) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    // The record comes as one text with '|' between its fields; the field positions used below
    // index this list.
    const QStringList fields = row.split(QLatin1Char('|'));
    if (senderWidget == xftPurchaseOrder->objectName())
        takeOrder(status, fields, rowModifiers);
    else
        takeEarlyPayment(status, fields, rowModifiers);
}

void FormReceiptOfGoods::takeOrder(const QString& status, const QStringList& fields, const QString& rowModifiers)
{
    // A found order changes only a receipt being added.
    if (status == QLatin1String("1") && _currentAction != Adding)
        return;
    using Verdict = NKPurchaseOrderPick::Verdict;
    const Verdict verdict = NKPurchaseOrderPick::take(*this, *xftPurchaseOrder, status, fields, rowModifiers,
                                                      OrderDocumentTypeField);
    if (verdict == Verdict::NotFound || verdict == Verdict::Annulled)
        ledExempt->setEnabled(true);
    if (verdict == Verdict::Annulled) {
        xbfIsCash->setChecked(false);
        xbfIsCash->hide();
    }
    // Only an open order fills the receipt, and its fields are read by position only past this
    // point.
    if (verdict != Verdict::Open)
        return;
    ledExempt->setEnabled(false);
    for (const auto& taken : {qMakePair(xftSupplier, OrderSupplierField), qMakePair(xftWarehouse, OrderWarehouseField)}) {
        taken.first->setCurrentValue(fields.at(taken.second));
        taken.first->prepareForeignValidation();
    }
    _purchaseCurrency = fields.at(OrderCurrencyField);
    // Done before the lines are asked for anything, so that the model already holds the supplier
    // and warehouse just taken.
    submitFields();
    const QString order = xftPurchaseOrder->currentValue();
    askLines(QStringLiteral("LoadPayrollExpenses"), order);
    // An empty text, or one that is not a number, converts to 0 and counts as an order without a
    // payable.
    const bool orderHasPayable = fields.at(OrderPayableField).trimmed().toInt() != 0;
    // currentReceipt passes this on as createsDocuments and also needs it for a cash receipt, so
    // an order that has its payable can never be received as paid in cash.
    _createMovements = !orderHasPayable;
    if (orderHasPayable) {
        xfcDocumentType->setEnabled(false);
        // Setting the type runs recalculateDetail through the combo's signal; the reset is held
        // off meanwhile and allowed again right after.
        _retentionsResetEnabled = false;
        xfcDocumentType->setCurrentValue(fields.at(OrderDocumentTypeField));
        _retentionsResetEnabled = true;
        xbfIsCash->setChecked(false);
        xbfIsCash->hide();
        askLines(QStringLiteral("ShowRetentions"), false);
    } else {
        // With no payable on the order, the user names the document type and may pay from petty
        // cash.
        xfcDocumentType->setEnabled(true);
        xbfIsCash->show();
        askLines(QStringLiteral("ShowRetentions"), hasRetentions());
    }
    ledAdjustment->setText(QStringLiteral("0"));
    // The lines are filled last, when the document type, the purchase currency and the adjustment
    // are settled, since all of them bear on the amounts.
    askLines(QStringLiteral("FillDetail"), order);
}

void FormReceiptOfGoods::takeEarlyPayment(const QString& status, const QStringList& fields,
                                          const QString& rowModifiers)
{
    // Cleared before the outcome is known, so that a look-up that fails, or finds a paid or
    // annulled payment, leaves no earlier value for the receipt.
    _earlyPaymentValue.clear();
    if (status != QLatin1String("1")) {
        xftEarlyPayment->setLabel(DKForeignTextField::notFoundText());
        xftEarlyPayment->setStatus(DKForeignTextField::Invalid);
        return;
    }
    if (_currentAction != Adding
        || !NKWholeRecordLookup::complete(*this, *xftEarlyPayment, fields, EarlyPaymentPaidField))
        return;
    const bool annulled = NKWholeRecordLookup::annulled(rowModifiers);
    // Only an exact "0" counts as unpaid; an empty field is refused as well. If a payment is both
    // annulled and paid, the label says annulled.
    if (annulled || fields.at(EarlyPaymentPaidField).trimmed() != QLatin1String("0")) {
        xftEarlyPayment->setStatus(DKForeignTextField::Invalid);
        xftEarlyPayment->setLabel(annulled ? tr("Anticipo anulado") : tr("Anticipo pagado"));
        return;
    }
    _earlyPaymentValue = fields.at(EarlyPaymentValueField).trimmed();
    // A payment without a value is refused too, so the field turns valid here only together with a
    // value for the receipt.
    const bool valid = !_earlyPaymentValue.isEmpty();
    xftEarlyPayment->setLabel(valid ? fields.at(EarlyPaymentLabelField) : tr("No válido"));
    xftEarlyPayment->setStatus(valid ? DKForeignTextField::Valid : DKForeignTextField::Invalid);
}

// ---- Checks of a save ---------------------------------------------------------------------

bool FormReceiptOfGoods::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the receipt's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormReceiptOfGoods::validateFormRecord(QWidget** focusWidget)
{
    // The first refusal ends the check. The expense sheets come last because they wait for an
    // answer from the server.
    Q_UNUSED(focusWidget)
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate))
        return false;
    if (!NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    if (hasRetentions() && NKDecimalText::value(xrfRetentions->text()) == TKDouble(0.0)) {
        emit addLogEntry(tr("Las retenciones no pueden ser igual a cero"), WarningMessage);
        return false;
    }
    // An empty field is refused and not read as zero; a typed 0 passes.
    if (hasRetentions() && ledAdjustment->text().trimmed().isEmpty()) {
        emit addLogEntry(tr("El ajuste debe tener un valor numérico"), WarningMessage);
        return false;
    }
    // Without a positive net the goods would come in owing nobody, booked
    // nowhere, and the order would stay open to be received again.
    if (!(NKDecimalText::value(xrfNetTotal->text()) > TKDouble(0.0))) {
        emit addLogEntry(tr("El total neto de la recepción debe ser mayor que 0: revise las cantidades, el ajuste y "
                            "el tipo de cambio. No se grabó nada."),
                         WarningMessage);
        return false;
    }
    const QString country =
        processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant()).toString();
    if (country == countryWithoutInvoices && isInvoice(documentType())) {
        emit addLogEntry(tr("Tipo de documento no permitido para el país seleccionado"), WarningMessage);
        return false;
    }
    if (xbfIsCash->isChecked() && _currentAction == Adding && !pettyCashCovers())
        return false;
    // newerExpenseSheets answers true when a sheet was found and also when that could not be found
    // out, so a doubt refuses the save.
    return !newerExpenseSheets();
}

// The box is the user's and holds the gross total in the receipt's currency.
bool FormReceiptOfGoods::pettyCashCovers()
{
    return NKPettyCashCover::covers(*this, xftPettyCash, xfcCurrency->currentValue(), xrfGrossTotal->text(),
                                    precision(), _pettyCashBalance);
}

// An expense sheet of the order dated after the receipt would cost goods
// that have not arrived yet.
bool FormReceiptOfGoods::newerExpenseSheets()
{
    const QString order = xftPurchaseOrder->currentValue().trimmed();
    if (order.isEmpty())
        return false;
    // The order's key becomes part of the query's condition, so a text that is not a record key
    // ends the check before a query is built.
    if (!NKSaveValue::isRecordKey(order)) {
        emit addLogEntry(tr("La orden de compra '%1' no es válida").arg(order), WarningMessage);
        return true;
    }
    // Both flags start on the refusing side. Only an answer without rows, taken in
    // processCustomAnswerExec, says that no newer sheet exists.
    _sheetsAnswered = false;
    _newerExpenseSheetFound = true;
    // The comparison is strict, so a sheet dated on the day of the receipt does not stop it.
    // Sheets that are disabled or not authorized are left out.
    selectRecordsXML(sheetsQuery, QStringLiteral("pkyPayrollExpenses"), QStringLiteral("pchPayrollExpenses"),
                     QStringLiteral("%1 > %2 AND codPurchaseOrder = %3 AND sysEnabled = 1 AND sysAuthorized = 1")
                         .arg(QStringLiteral("fldDate"), NKSqlLiteral::quoted(xdfDate->date().toString(dateFormat)),
                              NKSqlLiteral::quoted(order)),
                     QString(), QString(), true);
    // The wait is for the request just sent. Its end alone does not prove that the sheets' answer
    // was handled, so the flag set by processCustomAnswerExec is tested as well.
    if (!waitForCustomRequest(customRequestNumber()) || !_sheetsAnswered) {
        emit addLogEntry(tr("No llegó la respuesta de las planillas de gasto de la orden; vuelva a aceptar"),
                         WarningMessage);
        return true;
    }
    return _newerExpenseSheetFound;
}

void FormReceiptOfGoods::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The annulment sees each answer first and keeps those that are its own; of the rest, only the
    // expense sheets matter here.
    if (_annulment->takeAnswer(requestName, rows, status) || requestName != sheetsQuery)
        return;
    _sheetsAnswered = true;
    // Set again before the status is read, so that a failed query leaves the save refused.
    _newerExpenseSheetFound = true;
    if (status == 0) {
        emit addLogEntry(tr("Error en query de planillas de gasto!"), FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        _newerExpenseSheetFound = false;
        return;
    }
    // The first field of a row is the sheet's key, the column the query asked for: rows starting
    // with "12|" and "15|" are reported as "12, 15".
    QStringList keys;
    for (const QString& row : rows)
        keys << row.section(QLatin1Char('|'), 0, 0);
    emit addLogEntry(tr("Se encontró al menos una planilla cuya fecha es mayor a la fecha en la cual se desea hacer "
                        "la recepción.\nCódigos: '%1'")
                         .arg(keys.join(QStringLiteral(", "))),
                     WarningMessage);
}

// ---- Save ---------------------------------------------------------------------------------

void FormReceiptOfGoods::acceptFormPreCommit()
{
    // Lines of nothing received are not saved.
    askLines(QStringLiteral("CleanZeroRows"));
}

ReceiptDocuments::Receipt FormReceiptOfGoods::currentReceipt() const
{
    // Copied once for each save, so that the payable, the stock movement, the entry and the cash
    // payment all work from the same figures and not from the fields.
    ReceiptDocuments::Receipt receipt;
    receipt.number = xrfNumber->text().simplified();
    receipt.date = xdfDate->date();
    receipt.supplier = xftSupplier->currentValue();
    receipt.supplierName = xftSupplier->labelText();
    receipt.description = xtfDescription->toPlainText();
    receipt.currency = xfcCurrency->currentValue();
    receipt.exchangeRate = xftExchangeRate->currentValue();
    receipt.documentType = documentType();
    receipt.documentTypeName = xfcDocumentType->currentText();
    receipt.warehouse = xftWarehouse->currentValue();
    receipt.order = xftPurchaseOrder->currentValue();
    receipt.gross = xrfGrossTotal->text();
    receipt.net = xrfNetTotal->text();
    receipt.retentions = xrfRetentions->text();
    receipt.adjustment = ledAdjustment->text();
    receipt.exempt = ledExempt->text();
    receipt.earlyPayment = _earlyPaymentValue;
    receipt.banking = xbfBanking->isChecked();
    receipt.contract = xrfContract->text();
    // The checked box alone is not enough: a receipt that creates no documents is never treated as
    // cash.
    receipt.cash = _createMovements && xbfIsCash->isChecked();
    receipt.pettyCash = xftPettyCash->currentValue();
    receipt.createsDocuments = _createMovements;
    // An empty context becomes 0.
    receipt.context = xftContext->currentValue().toInt();
    return receipt;
}

// What the receipt generates in its save (its payable, stock entry and
// entry, a cash receipt's payment and box movement) is written with the
// right to add receipts, not through the generated records' own forms.
bool FormReceiptOfGoods::mayGenerate()
{
    if (NKRecordRights(*this).mayAdd())
        return true;
    emit addLogEntry(tr("No tiene permiso para añadir recepciones de mercadería"), WarningMessage);
    return false;
}

// The documents the receipt generates follow its own record in the
// request, each made once; the lines and the links of the generated
// documents close it.
void FormReceiptOfGoods::acceptFormPostCommit()
{
    if (_currentAction != Adding || !_documents)
        return;
    const ReceiptDocuments::Receipt receipt = currentReceipt();
    // Nothing is filled or shown before every concept is known to be there.
    if (!mayGenerate() || !_documents->conceptsPresent(receipt)) {
        // The method returns nothing, so this flag is how it tells the save to stop.
        _validationStatus = false;
        return;
    }
    // The flag is read and lowered together. If a save is tried again with nothing changed in
    // between, regenerate is false and the documents made before are kept; a change raises the
    // flag, and forget() drops them.
    const bool regenerate = _receiptChanged;
    _receiptChanged = false;
    if (regenerate)
        _documents->forget();
    const bool owing = NKDecimalText::value(receipt.net) > TKDouble(0.0);
    // With a net of 250 and an order without a payable, the payable, movement and entry are
    // switched on. If it is paid in cash, the petty cash movement takes the place of the entry
    // here. If the order already has its payable, only the movement and the entry are on.
    xfcAccountPayable->setGenerateRecord(receipt.createsDocuments && owing);
    xfcItemMovement->setGenerateRecord(true);
    // A cash receipt links its entry itself, before the payment's comes.
    xfcAccountEntry->setGenerateRecord(owing && !receipt.cash);
    xfcPettyCashMovement->setGenerateRecord(receipt.cash);
    // The chain stops at the first failure, so its order is the order of the documents in the
    // request. _validationStatus is read after the first two steps as well, because
    // cancelTransaction can clear it while a step itself reports success.
    if (!_documents->appendInvoiceAndPayable(receipt, regenerate) || !_validationStatus
        || !_documents->appendMovement(receipt, regenerate) || !_validationStatus
        || !_documents->appendEntry(receipt, regenerate) || !_documents->appendCashPayment(receipt, regenerate))
        _validationStatus = false;
}

void FormReceiptOfGoods::cancelTransaction(QVariant event)
{
    // Only the cancel click counts. It drops the invoice and clears the status, which ends the
    // chain in acceptFormPostCommit.
    if (event.toString() != QLatin1String("CancelClicked") || !_documents)
        return;
    _documents->dropInvoice();
    _validationStatus = false;
}

// ---- Annulment ----------------------------------------------------------------------------

bool FormReceiptOfGoods::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // The object made in createUIPost decides here and supplies the blocks below; the server
    // answers it waits for reach it through processCustomAnswerExec.
    Q_UNUSED(fromOtherComponent)
    return _annulment->allowed(restore);
}

QStringList FormReceiptOfGoods::enableDisablePreCommitBlocks(bool restore)
{
    return _annulment->reversals(restore);
}
