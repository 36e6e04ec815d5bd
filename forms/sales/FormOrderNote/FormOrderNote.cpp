/*
 * Handles quotations and order notes, from numbering to annulment. The typed number finds its
 * counterfoil book by a query answered in processCustomAnswerExec; validateFormRecord checks the
 * month and, where it applies, the number; acceptFormPostCommit then adds to one transaction the
 * mark of the number and, for an order, the item movement, the receivable and the account entry.
 * _changePending tells whether those documents must be filled anew, _rateChangePending whether
 * they must be tied to a new exchange rate, and a false _validationStatus stops the save.
 * Annulling an order first opens its documents and asks them.
 */
#include "FormOrderNote.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBaseEmbedded.h"
#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKContactLists.h"
#include "NKCounterfoilUpdates.h"
#include "NKDiscountFields.h"
#include "NKDocumentArrival.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKInvoiceLedger.h"
#include "NKExchangeRateRecords.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormOrderNoteDetail");
const QString configForm = QStringLiteral("FormSalesConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString numbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");
const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
const QString batchForm = QStringLiteral("FormItemMovementDetailBatch");
const QString receivableForm = QStringLiteral("FormAccountsReceivable");
const QString inventoryConfigForm = QStringLiteral("FormInventoryConfig");
const QString orderConcept = QStringLiteral("801");
const QString bookQuery = QStringLiteral("SELGetCounterfoilData");
const QString dueNumberQuery = QStringLiteral("SELValidateCounterfoilData");
// Types and statuses are separate codes that share digits: "3" is a contract quotation as a type,
// but a note in force as a status. A constant of one group must not be compared with a field of
// the other.
const QString order = QStringLiteral("2");
const QString contractQuotation = QStringLiteral("3");
const QString newStatus = QStringLiteral("1");
const QString annulledStatus = QStringLiteral("7");
// Statuses of a counterfoil number that the numbering offers to a new note.
const QString anyOrderNumberStatus = QStringLiteral("3");
const QString freeNumberStatus = QStringLiteral("5");

// The status a saved note gives its counterfoil number: its own, except a
// status the numbering reads as a number still to take ("3" is also a note
// in force); the number is then marked used by a new note.
QString numberStatusOf(const QString& noteStatus)
{
    // A note with status "3" or "5" gives its number "1"; one with "7" gives it "7".
    return noteStatus == anyOrderNumberStatus || noteStatus == freeNumberStatus ? newStatus : noteStatus;
}
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int acceptButton = 7;
// How long an annulment waits for the records of the note's documents.
constexpr int documentsWaitMs = 30000;

} // namespace

int FormOrderNote::componentType()
{
    return Transaction;
}

QIcon FormOrderNote::icon()
{
    return QIcon();
}

QString FormOrderNote::title()
{
    return tr("Cotizaciones y Notas de Pedido");
}

QString FormOrderNote::componentName()
{
    return QStringLiteral("FormOrderNote");
}

QString FormOrderNote::dbTable()
{
    return QStringLiteral("slsOrderNote");
}

void FormOrderNote::uiSetup()
{
    setupUi(this);
}

// ---- Helpers ----------------------------------------------------------------------------

QString FormOrderNote::currentType() const
{
    return xfcType->currentValue();
}

QString FormOrderNote::numberText() const
{
    return QString::number(xifNumber->value());
}

// The lines decide how many decimals amounts have. If their answer is not a whole number, two are
// used.
int FormOrderNote::precision() const
{
    bool read = false;
    const int digits = askComponent(linesForm, QStringLiteral("Precision")).toInt(&read);
    return read ? digits : 2;
}

TKDouble FormOrderNote::amount(const QString& text) const
{
    return NKInvoiceLedger::amount(text);
}

QString FormOrderNote::amountText(const TKDouble& value) const
{
    return value.toQString(precision());
}

QString FormOrderNote::baseCurrency()
{
    return processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
}

// Without the rate page, an amount with no source currency or with equal currencies comes back
// unchanged. A real conversion gives an empty text rather than a zero, so it cannot pass for an
// amount.
QString FormOrderNote::convert(const QString& from, const QString& to, const QString& amount) const
{
    if (_rateSubForm)
        return _rateSubForm->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{from, to, amount})
            .toString();
    // Without the exchange-rate page only an amount that stays in its
    // currency can be answered.
    return from.isEmpty() || from == to ? amount : QString();
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormOrderNote::createUIPost()
{
    // There are two rate pages: the first converts between the note's currencies, the second
    // answers conversions to the base currency. Without the rate form both stay null, which is why
    // their uses check them first.
    if (NKComponentBase* rates = component(rateForm)) {
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        _officialRateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    // The forms of the generated documents are started by the first addSetup and not while this
    // form is still being built.
    _linkedFormsPending = true;
    _counterfoilUsed = false;
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::currencyChanged);
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::recalculateER);
    // Only the note's own rate page reports a change of rate; the official one is not listened to.
    if (_rateSubForm)
        connect(_rateSubForm, SIGNAL(customData(QString)), this, SLOT(exchangeRateChanged()));
    connect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormOrderNote::calculateGlobalDiscount);
    connect(xifNumber, &QSpinBox::editingFinished, this, &FormOrderNote::getSellerAndWarehouse);
    connect(xtfDescription, &QPlainTextEdit::textChanged, this, &FormOrderNote::saveCurrentDesc);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    // The context is the record's own modifier: a note may go without.
    xftContext->setNull(true);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormOrderNote::dataChanged);
    connect(xrfContract, &QLineEdit::editingFinished, this, &FormOrderNote::dataChanged);
    setLinkedRecordGenerated(false);
    if (NKComponentBase* config = component(configForm))
        config->activateInit();
}

// Sets the mark on the three document buttons together. A save clears it first, and each document
// sets its own again when its turn comes, so a quotation leaves all three unmarked.
void FormOrderNote::setLinkedRecordGenerated(bool generated)
{
    for (DKForeignComponent* button : {xfcAccountEntry, xfcAccountsReceivable, xfcItemMovement})
        button->setGenerateRecord(generated);
}

bool FormOrderNote::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormOrderNote::addSetup()
{
    if (NKComponentBase* config = component(configForm)) {
        config->activateInit();
        // The default description is read only once the configuration has arrived; otherwise the
        // one read earlier stays.
        if (waitComponentInit(config))
            _defaultDescription = config->processRequestExec(QStringLiteral("DefaultDescription"), {}).toString();
    }
    // Needed once per form, at the first new note. All the document forms are started one after
    // the other, and only the last of the list is waited for, if it is loaded.
    if (_linkedFormsPending) {
        _linkedFormsPending = false;
        NKComponentBase* last = nullptr;
        for (const char* name : {"FormAccountEntry", "FormAccountsReceivable", "FormItemMovement",
                                 "FormItemMovementConsolidated"}) {
            last = component(QLatin1String(name));
            if (last)
                last->activateInit();
        }
        if (last)
            waitComponentInit(last);
    }
    NKComponentBase::addSetup();
}

void FormOrderNote::addSetupConf()
{
    // The new note's book is the one its number finds, none before.
    _counterfoilKey.clear();
    _counterfoilUsed = false;
    // The date and type signals are cut while the pages are reset, so that a half-prepared note
    // starts no rate or type handling. Cutting them before connecting again also keeps one
    // connection each, however many notes are added.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormOrderNote::getExchangeRate);
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::typeChanged);
    for (NKComponentBaseEmbedded* page : {_rateSubForm.data(), _officialRateSubForm.data()}) {
        if (page)
            page->addSetup();
    }
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormOrderNote::getExchangeRate);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::typeChanged);
    // Called by hand because the signals were cut: the new note needs its rate and the effects of
    // its type even if neither field changes.
    getExchangeRate(QDate::currentDate());
    typeChanged(xfcType->currentIndex());
    // With the list still empty there is nothing to choose from; postFillForeignModel sets the
    // same status when the types arrive.
    if (xfcStatus->count() > 0)
        xfcStatus->setCurrentValue(newStatus);
    // A note that is not stored yet has no documents to open.
    for (QWidget* button : QList<QWidget*>{xfcAccountEntry, xfcAccountsReceivable, xfcItemMovement})
        button->setEnabled(false);
    // Cleared after the pages were set up and asked for a rate, so that a signal they gave
    // meanwhile does not count as a change of rate.
    _rateChangePending = false;
    for (QWidget* widget : QList<QWidget*>{xfcType, xifNumber, xfcCurrency, xftClient, xfcWarehouse})
        widget->setEnabled(true);
    // These must hold numbers before calculateTotal reads them, or the figures of the note shown
    // before would be counted.
    for (QLineEdit* edit : QList<QLineEdit*>{ledGlobalDiscount, ledTotalDiscount, xrfGrossTotal})
        edit->setText(QStringLiteral("0"));
    calculateTotal();
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    // The documents of a new note have to be filled from its fields at the first save.
    _changePending = true;
    _defaultType = askComponent(configForm, QStringLiteral("DefaultOrderNoteType")).toString();
    _numberControl = askComponent(configForm, QStringLiteral("OrderNoteControl")).toBool();
    xbfPrintPrice->setChecked(askComponent(configForm, QStringLiteral("PrintPrice")).toBool());
    xtfDescription->setPlainText(_defaultDescription);
    if (_objectModel)
        _objectModel->setProperty("Desc", _defaultDescription);
    // Set after the type signal is connected, so the default type goes through typeChanged as if
    // the user had picked it.
    if (!_defaultType.isEmpty())
        xfcType->setCurrentValue(_defaultType);
    if (_numberControl)
        xifNumber->setValue(1);
    xbfPrintAccountEntry->hide();
}

// For a new note, activation puts number 1 in place and looks up its book, waiting for the answer.
// The description and the default type are put back after that. A stored note is left as it is.
void FormOrderNote::activatePost()
{
    NKComponentBase::activatePost();
    if (_currentAction != Adding)
        return;
    xifNumber->setValue(1);
    getSellerAndWarehouse();
    xtfDescription->setPlainText(_defaultDescription);
    if (!_defaultType.isEmpty())
        xfcType->setCurrentValue(_defaultType);
}

// A quotation can be changed until it is marked as modified. An order cannot, because its
// documents were generated from it when it was saved.
bool FormOrderNote::editCondition()
{
    return !xbfIsModified->isChecked() && currentType() != order;
}

void FormOrderNote::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // Filling in the stored date must not fetch the latest rate over the one the note was saved
    // with. The signal stays cut until addSetupConf connects it for a new note.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormOrderNote::getExchangeRate);
    const QVariantList record = values.toList();
    // Read from the record before the base set-up, because the contact lists may be filled during
    // it and postFillForeignModel then needs the stored choices.
    _storedContacts = NKContactLists::ofRecord(record, DeliveryAddressColumn, FixedPhoneColumn, MobilePhoneColumn);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    xtfDescription->setPlainText(record.value(DescriptionColumn).toString());
}

void FormOrderNote::editSetupConf()
{
    // The rate pages are locked: a stored note keeps its rate.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::typeChanged);
    for (NKComponentBaseEmbedded* page : {_rateSubForm.data(), _officialRateSubForm.data()}) {
        if (!page)
            continue;
        page->addSetup();
        // Makes each page show the rate the note was saved with, instead of the one its own set-up
        // brought.
        page->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormOrderNote::typeChanged);
    for (const char* name : {"FormAccountEntry", "FormItemMovement"}) {
        if (NKComponentBase* document = component(QLatin1String(name)))
            document->activateInit();
    }
    for (QWidget* button : QList<QWidget*>{xfcAccountEntry, xfcAccountsReceivable, xfcItemMovement})
        button->setEnabled(true);
    // The number and what was decided with it stay fixed, which is why a stored note is not
    // checked against the book again.
    for (QWidget* widget : QList<QWidget*>{xfcType, xifNumber, xfcCurrency})
        widget->setEnabled(false);
    xbfPrintPrice->setChecked(askComponent(configForm, QStringLiteral("PrintPrice")).toBool());
    // Cleared after the fields are filled, since filling them raises the same signals as typing.
    // From here on the flag stands for what the user changes.
    _changePending = false;
    calculateTotal();
    xbfPrintAccountEntry->show();
}

// Lists arrive one at a time, after the record. For a stored note, each contact list gets its
// saved choice when it comes, because a choice cannot be shown in a list that is still empty.
void FormOrderNote::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName == QLatin1String("FormOrderNoteType") && _currentAction == Adding)
        xfcStatus->setCurrentValue(newStatus);
    else if (_currentAction == Editing)
        NKContactLists::show({xfcDeliveryAddress, xfcFixedContactPhone, xfcMovilContactPhone}, _storedContacts,
                             foreignComponentName);
}

// Any key that arrives counts as a change. Only the client field with status "1" goes on to refill
// the delivery address and the phones, which depend on the client.
void FormOrderNote::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                  const QString& key, const QString& role, const QString& rowModifiers)
{
    _changePending = true;
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (senderWidget != xftClient->objectName() || status != QLatin1String("1"))
        return;
    // The client goes into the record before its lists are refilled.
    submitFields();
    NKContactLists::refill(*this, QVariantList{componentName(), key});
}

void FormOrderNote::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filter must be set before the base opens the panel. Sellers are searched among persons
    // and clients among companies, so each field asks a different form.
    if (foreignText == xftSeller)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetSellerFilter"));
    else if (foreignText == xftClient)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetClientFilter"));
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots ------------------------------------------------------------------------------

void FormOrderNote::getExchangeRate(QDate date)
{
    // Both pages follow the date, so that amounts in the note's currency and amounts in the base
    // currency use rates of the same day.
    for (NKComponentBaseEmbedded* page : {_rateSubForm.data(), _officialRateSubForm.data()}) {
        if (page)
            page->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    }
}

void FormOrderNote::typeChanged(int index)
{
    const QString type = xfcType->itemData(index, NKItemRoles::ValueRole).toString();
    // The chosen type goes into the record first: refilling the lists
    // shows every field as the record holds it.
    if (_currentAction == Adding)
        submitFields();
    // The lines are told before the currency is touched, so they already know the type when the
    // currency changes.
    askComponent(linesForm, QStringLiteral("DocTypeChanged"), type);
    // A contract quotation is kept in the base currency. If that currency is not configured, the
    // field is locked with the value it has; any other type opens it again.
    if (type == contractQuotation) {
        xfcCurrency->setEnabled(false);
        const QString base = baseCurrency();
        if (!base.isEmpty())
            xfcCurrency->setCurrentValue(base);
    } else {
        xfcCurrency->setEnabled(true);
    }
    _changePending = true;
}

void FormOrderNote::currencyChanged()
{
    _changePending = true;
}

void FormOrderNote::recalculateER()
{
    _changePending = true;
}

void FormOrderNote::dataChanged()
{
    _changePending = true;
}

// Beyond marking a change, this makes the next save tie the note and its documents to the rate
// stored with them, through rateLink.
void FormOrderNote::exchangeRateChanged()
{
    _rateChangePending = true;
    _changePending = true;
}

void FormOrderNote::saveCurrentDesc()
{
    // Keeps the "Desc" property of the model in step with the text as it is typed; addSetupConf
    // gives it its first value.
    if (_objectModel)
        _objectModel->setProperty("Desc", xtfDescription->toPlainText());
}

// ---- Amounts ----------------------------------------------------------------------------

NKDiscountFields FormOrderNote::discountFields() const
{
    // Built anew for each calculation, so it works with the current decimals. The fields are told
    // apart by their place in the list, so their order must not change.
    return NKDiscountFields({xrfGrossTotal, xrfTotalDiscountPercent, ledTotalDiscount, xrfGlobalDiscountPercent,
                             ledGlobalDiscount, xrfNetTotal},
                            precision());
}

// The order note takes its global discount on the gross total.
void FormOrderNote::calculateGlobalDiscount()
{
    // The percentage is turned into an amount first, because the totals shown next subtract that
    // amount.
    discountFields().takeGlobalPercent();
    calculateTotal();
}

// For a new gross total: the percentages stand and their amounts are worked out again.
// SetPartialDiscount skips this, as it brings the amount itself.
void FormOrderNote::calculateDiscount()
{
    discountFields().amountsFromPercents();
}

void FormOrderNote::calculateTotal()
{
    // Must come first: the banking fields are decided on the net total text that this writes.
    discountFields().showTotals();
    NKBankingFields::follow(
        *this, xrfNetTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormOrderNote::browseOwnRecords(const QString& condition)
{
    // The condition uses %1 for the table alias, and one arg call replaces every occurrence, so
    // "%1.codType" becomes "T0.codType". The records come later, as the answer to the browse; the
    // returned value is empty.
    browseRecordsXML(dbTable(), 0, true, true, condition.arg(QStringLiteral("T0")), true, true, true, false,
                     QString());
    // The answer to this browse marks the records arrived again.
    _dataReceived = false;
    return QVariant();
}

QVariant FormOrderNote::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyOrderNote");
    if (request == QLatin1String("FLDStatus"))
        return QStringLiteral("codStatus");
    if (request == QLatin1String("FLDIsModified"))
        return QStringLiteral("fldIsModified");
    if (request == QLatin1String("BrowseOpenContract"))
        return browseOwnRecords(QStringLiteral("%1.codType = 3 AND %1.codStatus = 1 AND %1.sysEnabled = 1 AND "
                                               "%1.sysAuthorized = 1"));
    // The brackets around the two statuses matter: without them AND would bind first, and notes of
    // status 1 would pass whatever the other conditions say.
    if (request == QLatin1String("BrowseOpenNote"))
        return browseOwnRecords(QStringLiteral(" (%1.codStatus = 1 OR %1.codStatus = 2) AND (%1.fldIsModified = 0) "
                                               "AND %1.sysEnabled = 1 AND %1.sysAuthorized = 1"));
    if (request == QLatin1String("PrintPrice"))
        return xbfPrintPrice->isChecked();
    if (request == QLatin1String("ConvertCurrency")) {
        if (_rateSubForm)
            return _rateSubForm->processRequestExec(request, argument).toString();
        // Without the page, three values are needed: source, target and amount. A shorter list
        // gets an empty text.
        const QStringList values = argument.toStringList();
        return values.size() < 3 ? QString() : convert(values.at(0), values.at(1), values.at(2));
    }
    if (request == QLatin1String("ConvertCurrencyToBase")) {
        // Takes a currency and an amount; what is missing reads as empty, and an empty amount
        // counts as "0". With {"2", ""} the conversion asked for is "2" to the base currency for
        // "0".
        const QStringList values = argument.toStringList();
        const QString sum = values.value(1).isEmpty() ? QStringLiteral("0") : values.value(1);
        const QStringList conversion{values.value(0), baseCurrency(), sum};
        // Without the official rate only an amount already in the base currency can be answered;
        // otherwise the invalid value tells the caller that there is none.
        if (!_officialRateSubForm)
            return conversion.at(0) == conversion.at(1) ? QVariant(sum) : QVariant();
        return _officialRateSubForm->processRequestExec(QStringLiteral("ConvertCurrency"), conversion);
    }
    if (request == QLatin1String("SetDataChanged")) {
        _changePending = true;
        return QVariant();
    }
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    // Locks or opens the fields that other data of the note depends on. A locked warehouse is also
    // respected when a book's defaults arrive in processCustomAnswerExec.
    if (request == QLatin1String("EnableCriticalWidgets")) {
        const bool enabled = argument.toBool();
        for (QWidget* widget : QList<QWidget*>{xfcType, xfcCurrency, xftClient, xfcWarehouse})
            widget->setEnabled(enabled);
        if (_stackedWidget)
            _stackedWidget->setEnabled(enabled);
        return QVariant();
    }
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("CurrentWarehouse"))
        return xfcWarehouse->currentValue();
    // The currency is withheld together with the client: until the client is valid, both answers
    // are empty.
    const bool clientValid = xftClient->status() == DKForeignTextField::Valid;
    if (request == QLatin1String("CurrentClient"))
        return clientValid ? xftClient->currentValue() : QString();
    if (request == QLatin1String("CurrentCurrency"))
        return clientValid ? xfcCurrency->currentValue() : QString();
    if (request == QLatin1String("SetGrossTotal")) {
        // The order matters: the discounts are percentages of the gross total, and the net total
        // needs the discounts.
        xrfGrossTotal->setText(argument.toString());
        calculateDiscount();
        calculateTotal();
        return QVariant();
    }
    if (request == QLatin1String("SetPartialDiscount")) {
        ledTotalDiscount->setText(argument.toString());
        calculateTotal();
        return QVariant();
    }
    if (request == QLatin1String("Type"))
        return currentType();
    // Goods leave from and belong to the same warehouse, so both requests get the same answer.
    if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return askComponent(QStringLiteral("FormWarehouse"), QStringLiteral("CityCostCenter"), xfcWarehouse->currentValue())
            .toString();
    if (request == QLatin1String("SetDescription")) {
        xtfDescription->setPlainText(argument.toString());
        xtfDescription->setProperty("TxtValue", argument.toString());
        return QVariant();
    }
    return QVariant();
}

// ---- Counterfoil numbering --------------------------------------------------------------

void FormOrderNote::submitFields()
{
    // What the form wrote goes into the record, which the lists' refills
    // show again.
    if (_widgetMapper)
        _widgetMapper->submit();
}

// Finds the book that holds the typed number and takes its seller, warehouse and sales place. It
// waits for the answer, so on return _counterfoilKey and the fields are already set for the
// caller.
void FormOrderNote::getSellerAndWarehouse()
{
    // The answer is read by position: 0 seller, 1 warehouse, 3 book key, 4 used mark, 5 sales
    // place. A field added in the middle would shift them.
    const QString fields = QStringLiteral("T0.codSeller,T0.codDefaultWarehouse,T0.fldEndNumber,"
                                          "T0.pkyOrderNoteCounterfoil,T0.fldIsUsed,T0.codDefaultSalesPlace");
    const QString from = QStringLiteral("slsOrderNoteCounterfoil T0 LEFT JOIN  (SELECT fldNumber, codStatus, "
                                        "codOrderNoteCounterfoil   FROM slsOrderNoteCounterfoilDetail WHERE "
                                        "fldNumber = %1 AND codStatus <> 6) T1   ON T0.pkyOrderNoteCounterfoil = "
                                        "T1.codOrderNoteCounterfoil")
                             .arg(NKSqlLiteral::quoted(numberText()));
    // This condition also drops the books for which the join found no number: their status is
    // NULL, and a comparison with NULL is not true.
    selectRecordsXML(bookQuery, fields, from, QStringLiteral("codStatus <> 6"), QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    // Only now, because the answer above has just put the seller's key in the field.
    xftSeller->prepareForeignValidation();
}

// The message is left to the check itself; this adds the cursor on the date, the field the user
// has to change. Both saving and annulling pass through here.
bool FormOrderNote::monthIsOpen()
{
    const bool open = NKLedgerRecord::monthIsOpen(*this, xdfDate->date());
    if (!open)
        xdfDate->setFocus(Qt::OtherFocusReason);
    return open;
}

bool FormOrderNote::numberIsDue()
{
    // Invalid until the answer says otherwise, so a query that fails or does not come in time
    // refuses the number.
    _numberValid = false;
    // The book's key goes bare into the query: only a whole number may.
    if (!NKSaveValue::isRecordKey(_counterfoilKey)) {
        emit addLogEntry(tr("El número de pedido no está disponible para ser usado"), WarningMessage);
        return false;
    }
    // Offers the lowest number of status 5 and every number of status 3 of the book. With 12 and
    // 13 at status 5 and 9 at status 3, the answers are 12 and 9, so a note numbered 13 is refused
    // until 12 is taken. With none at status 5, MIN still gives a row with no value, which the
    // answer's handling removes.
    const QString from = QStringLiteral("( SELECT MIN(fldNumber) AS number FROM slsOrderNoteCounterfoilDetail WHERE  "
                                        "codOrderNoteCounterfoil = %1 AND codStatus = 5 UNION ALL SELECT fldNumber AS "
                                        "number FROM slsOrderNoteCounterfoilDetail WHERE  codOrderNoteCounterfoil = "
                                        "%1 AND codStatus = 3 ) T0")
                             .arg(_counterfoilKey);
    selectRecordsXML(dueNumberQuery, QStringLiteral("T0.number"), from, QString(), QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    return _numberValid;
}

bool FormOrderNote::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // The book's numbering is checked when a note takes its number; a
    // stored note keeps the one it took.
    if (_numberControl && _currentAction == Adding)
        return numberIsDue();
    // Without numbering control, or for a stored note, the number counts as valid and no query is
    // sent.
    _numberValid = true;
    return true;
}

void FormOrderNote::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName == bookQuery) {
        if (status == 0 || rows.isEmpty()) {
            emit addLogEntry(tr("No se encontró un talonario utilizable"), WarningMessage);
            xftSeller->setCurrentValue(QString());
            submitFields();
            return;
        }
        // If several books hold the number, the first row decides.
        const QStringList book = rows.first().split(QLatin1Char('|'));
        _counterfoilKey = book.value(3);
        // Remembered for the save, where a book that is not yet in use gets marked as used.
        _counterfoilUsed = book.value(4).toInt() != 0;
        xftSeller->setCurrentValue(book.value(0));
        // When the warehouse is locked, the note already depends on it, so the book's defaults
        // must replace neither it nor the sales place.
        if (xfcWarehouse->isEnabled()) {
            xfcWarehouse->setCurrentValue(book.value(1));
            xfcSalesPlace->setCurrentValue(book.value(5));
        }
        submitFields();
        return;
    }
    if (requestName != dueNumberQuery)
        return;
    // The empty values of a book without free numbers are no numbers.
    QStringList numbers = rows;
    numbers.removeAll(QString());
    if (status == 0 || numbers.isEmpty()) {
        emit addLogEntry(tr("El número de pedido no está disponible para ser usado"), WarningMessage);
        _numberValid = false;
        return;
    }
    // Compared as texts: the field gives "12" without leading zeros or separators, and the answer
    // must hold exactly that.
    _numberValid = numbers.contains(numberText());
    if (_numberValid)
        return;
    emit addLogEntry(tr("El número de pedido no corresponde al correlativo."), WarningMessage);
    xifNumber->setFocus(Qt::OtherFocusReason);
}

// ---- Save -------------------------------------------------------------------------------

QString FormOrderNote::rateLink(NKComponentBase& form) const
{
    // Builds the update that puts the new exchange rate into a form's record. Record and rate are
    // both named by local ids made from their tables, because both are stored in the same
    // transaction and have no key of their own yet. The form names its own columns, so the same
    // code serves the note and its documents.
    const QString keyColumn = form.processRequestExec(QStringLiteral("FLDKey"), {}).toString();
    const QString rateColumn = form.processRequestExec(QStringLiteral("FLDExchangeRate"), {}).toString();
    return form.editRecord({{NKAccountEntryGenerator::localId(form.dbTable()),
                             NKAccountEntryGenerator::localId(QStringLiteral("actExchangeRate"))}},
                           {keyColumn, rateColumn}, QString(), false);
}

// Adds to the transaction, in this order, the mark of the number, the mark of the book, the
// documents of an order and the link to a new rate. Each step that cannot be completed sets
// _validationStatus to false and returns, so the note is not stored without it.
void FormOrderNote::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // A note whose number is not marked would leave it free for another.
    const QString numberUpdate = NKCounterfoilUpdates::numberUsed(*this, numberText(), numberStatusOf(xfcStatus->currentValue()));
    if (numberUpdate.isEmpty()) {
        _validationStatus = false;
        return;
    }
    transactionXml() += numberUpdate;
    // Only the first note of a book marks it; for later ones the mark read with the number is
    // already set.
    if (_currentAction == Adding && !_counterfoilUsed && !_counterfoilKey.isEmpty())
        transactionXml() += NKCounterfoilUpdates::bookUsed(*this, _counterfoilKey);
    const bool isOrder = currentType() == order;
    setLinkedRecordGenerated(false);
    // Every document is taken, or held for the user: the next Accept sends
    // those he completed as he left them and the others as they stand.
    bool documentsReady = true;
    if (isOrder) {
        // Both results are taken before they are combined. Joining the calls themselves with &&
        // would skip the receivable when the movement is held, and the user would meet it only at
        // a later Accept.
        const bool movementReady = appendItemMovement();
        const bool receivableReady = appendReceivable();
        documentsReady = movementReady && receivableReady;
    }
    // Cleared even when a document is held: the next Accept must send what the user completed, and
    // a pending change would fill the documents again over it.
    _changePending = false;
    if (!documentsReady) {
        _validationStatus = false;
        return;
    }
    if (isOrder) {
        // The account entry comes after the movement, whose lines give the cost it books.
        setWidgetEnabled(acceptButton, false);
        if (!appendAccountEntry())
            return;
    }
    // Only the note's own link is added here; each document has added its own after being
    // appended.
    if (_rateChangePending)
        transactionXml() += rateLink(*this);
}

// ---- Documents of an order --------------------------------------------------------------

QString FormOrderNote::documentNumber() const
{
    // Number 25 gives "ORN--25". The movement, the receivable and the account entry all carry it,
    // which ties them to the note for the reader.
    return QStringLiteral("ORN--%1").arg(numberText());
}

// The three values go into one arg call, which replaces them in a single pass: a "%1" typed in the
// description stays as typed.
QString FormOrderNote::documentDescription() const
{
    return tr("Generado automáticamente por la nota de pedido número : %1.\nCliente : %2\n%3")
        .arg(numberText(), xftClient->currentValue(), xtfDescription->toPlainText());
}

int FormOrderNote::context() const
{
    // An empty context reads as 0.
    return xftContext->currentValue().toInt();
}

// The order's goods leave its warehouse: every item once, with the
// quantity of all its lines, where its last line stands.
NKGeneratedMovement::Movement FormOrderNote::itemMovement()
{
    NKGeneratedMovement::Movement movement;
    // The movement's type uses the same constant as the note's type, so changing the value of one
    // changes the other.
    movement.type = order;
    movement.concept = orderConcept;
    movement.sourceWarehouse = xfcWarehouse->currentValue();
    movement.documentNumber = documentNumber();
    movement.date = xdfDate->date();
    movement.exchangeRate = xftExchangeRate->currentValue();
    movement.party = xftClient->currentValue();
    movement.originForm = componentName();
    movement.description = documentDescription();
    movement.context = context();
    // The texts for the warehouse, the party and the concept, in that order; the keys themselves
    // are set above.
    movement.labels = QVariantList{xfcWarehouse->currentText(), xftClient->labelText(), orderConcept};
    if (NKComponentBase* noteLines = component(linesForm))
        movement.lines = NKGeneratedMovement::noteLines(*noteLines);
    return movement;
}

bool FormOrderNote::appendItemMovement()
{
    xfcItemMovement->setGenerateRecord(true);
    // With batches in use the user chooses them on a movement filled anew.
    if (!_movement.append(_changePending, itemMovement(), true))
        return false;
    // The rate is new in this same transaction, so the movement is tied to it by an extra update
    // after being appended.
    if (_rateChangePending) {
        if (NKComponentBase* movement = _movement.form())
            transactionXml() += rateLink(*movement);
    }
    return true;
}

NKTreasuryDocument::Receivable FormOrderNote::receivable()
{
    // The sales place answers with a list: position 0 is the concept of the receivable and 1 that
    // of the income. A missing one stays empty.
    const QStringList concepts =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("Concepts"), xfcSalesPlace->currentValue()).toStringList();
    NKTreasuryDocument::Receivable receivable;
    receivable.documentNumber = documentNumber();
    receivable.date = xdfDate->date();
    receivable.concept = concepts.value(0);
    receivable.incomeConcept = concepts.value(1);
    receivable.client = xftClient->currentValue();
    receivable.currency = xfcCurrency->currentValue();
    receivable.exchangeRate = xftExchangeRate->currentValue();
    // The net total goes as the text on the screen, with the note's currency and rate beside it,
    // so it is not converted here.
    receivable.total = xrfNetTotal->text();
    receivable.originForm = componentName();
    // A local id, because the note gets its real key only when the transaction is stored.
    receivable.originKey = NKAccountEntryGenerator::localId(dbTable());
    receivable.banking = xbfBanking->isChecked();
    receivable.contract = xrfContract->text();
    receivable.description = documentDescription();
    receivable.context = context();
    return receivable;
}

// Works as appendItemMovement does: false means that the receivable is held for the user, not that
// the order is given up.
bool FormOrderNote::appendReceivable()
{
    xfcAccountsReceivable->setGenerateRecord(true);
    if (!_treasury.append(_changePending, receivable()))
        return false;
    if (_rateChangePending) {
        if (NKComponentBase* receivable = _treasury.receivableForm())
            transactionXml() += rateLink(*receivable);
    }
    return true;
}

// Books the sale and the cost of the goods. Unlike the other two documents it is not left for the
// user to complete: what is lacking stops the save.
bool FormOrderNote::appendAccountEntry()
{
    xfcAccountEntry->setGenerateRecord(true);
    // The entry's form is closed before the generator begins, so that no entry open on the screen
    // gets in the way of the new one.
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin()) {
        _validationStatus = false;
        return false;
    }
    NKAccountEntryGenerator::Head head;
    head.documentNumber = documentNumber();
    head.date = xdfDate->date();
    head.type = 1;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = documentDescription();
    entry.setHead(head);
    const QStringList warehouseAccount =
        askComponent(QStringLiteral("FormWarehouse"), QStringLiteral("Account"), xfcWarehouse->currentValue()).toStringList();
    // Of the sales place's accounts, positions 0, 2 and 4 are used. Together with the warehouse's
    // first account they make the four places of the list checked below.
    const QStringList salesAccounts =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("SalesAccounts"), xfcSalesPlace->currentValue())
            .toStringList();
    // An entry line without its account would be stored as it is.
    const QStringList accounts{warehouseAccount.value(0), salesAccounts.value(0), salesAccounts.value(2),
                               salesAccounts.value(4)};
    for (const QString& account : accounts) {
        if (account.simplified().isEmpty()) {
            emit addLogEntry(tr("No es posible generar el asiento del pedido: el almacén o el local de venta no "
                                "tiene todas sus cuentas"),
                             WarningMessage);
            _validationStatus = false;
            return false;
        }
    }
    const int digits = NKAccountingDecimals::of(*this);
    const QString base = baseCurrency();
    // The cost is asked from the movement's lines, so appendItemMovement must have filled them. It
    // is in the inventory currency, the net total in the note's; both are converted to the base
    // currency and written with the accounting decimals, so the entry has one currency throughout.
    const QString cost = amount(convert(processRequest(inventoryConfigForm, QStringLiteral("InventoryCurrency"),
                                                       QVariant()).toString(),
                                        base, askComponent(movementLinesForm, QStringLiteral("TotalCost")).toString()))
                             .toQString(digits);
    const QString net = amount(convert(xfcCurrency->currentValue(), base, xrfNetTotal->text())).toQString(digits);
    // Each amount goes once on each side, so the entry balances: a net total of 100.00 and a cost
    // of 60.00 give 160.00 on both. Added from account 3 down to 0, the lines read from the
    // warehouse account onwards.
    const QString none = QStringLiteral("0");
    // The lines go on top of each other: the last one added is the first.
    entry.addLine({accounts.at(3), net, none});
    entry.addLine({accounts.at(2), none, net});
    entry.addLine({accounts.at(1), cost, none});
    entry.addLine({accounts.at(0), none, cost});
    if (!entry.appendTo(transactionXml())) {
        _validationStatus = false;
        return false;
    }
    if (_rateChangePending) {
        if (NKComponentBase* entryForm = component(NKAccountEntryGenerator::entryForm()))
            transactionXml() += rateLink(*entryForm);
    }
    return true;
}

// ---- Annulment --------------------------------------------------------------------------

void FormOrderNote::closeDocuments()
{
    // Used before the documents are opened for an annulment and again after their blocks were
    // taken, so that none stays on the screen with another state. Without a main window nothing is
    // closed.
    NKMainWindowBase* host = mainWindow();
    for (const QString& name : {NKAccountEntryGenerator::entryForm(), receivableForm, movementForm}) {
        if (host)
            host->closeComponent(name);
    }
}

// Opens the receivable and the movement that the note names and waits for their records. Whether
// all came goes into the argument; the returned names are those waited for, which is how the
// caller knows which documents exist.
QStringList FormOrderNote::openDocuments(bool* arrived)
{
    NKDocumentArrival arrival(*this);
    // Only what will come is waited for: the records a button names, and
    // the lines of loaded forms.
    const QList<QPair<QString, DKForeignComponent*>> documents{{receivableForm, xfcAccountsReceivable},
                                                               {movementForm, xfcItemMovement}};
    for (const auto& document : documents) {
        // An empty key or "0" means that the note has no such document. Waiting for it would use
        // up the whole time and block the annulment.
        const QString key = document.second->currentValue();
        if (component(document.first) && !key.isEmpty() && key != QLatin1String("0"))
            arrival.expect(document.first);
    }
    // Lines and batches come only with a movement, so they are expected only when one is on its
    // way.
    if (arrival.expects(movementForm)) {
        for (const QString& name : {movementLinesForm, batchForm}) {
            if (NKComponentBase* lines = component(name))
                arrival.expectLines(*lines);
        }
    }
    // Shown only after everything expected is registered, so that a record that arrives quickly is
    // not missed.
    if (arrival.expects(receivableForm))
        showForeignComponent(xfcAccountsReceivable);
    if (arrival.expects(movementForm))
        showForeignComponent(xfcItemMovement);
    *arrived = arrival.wait(documentsWaitMs);
    if (!*arrived)
        emit addLogEntry(tr("No llegaron los documentos de la nota de pedido; no se puede anular por ahora"),
                         WarningMessage);
    return arrival.expected();
}

bool FormOrderNote::documentsMayBeAnnulled()
{
    // Closed first, so that what is opened next is this note's documents and not records left from
    // earlier work.
    closeDocuments();
    bool arrived = false;
    const QStringList opened = openDocuments(&arrived);
    if (!arrived)
        return false;
    // Only documents that were opened are asked; a loaded form may hold nothing of this note. The
    // first refusal ends the annulment, and the "true" tells the document that the question comes
    // from another form.
    for (const QString& name : {movementForm, receivableForm}) {
        NKComponentBase* document = component(name);
        if (opened.contains(name) && document && !document->enableDisableValidation(false, true))
            return false;
    }
    return true;
}

// Decides whether the note may be annulled; a restore is refused outright. The document checks
// come last, as they open forms and wait for the server.
bool FormOrderNote::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    bool allowed = true;
    const QString status = xfcStatus->currentValue();
    // Does not return yet, so that the user also hears of a closed month in the same attempt.
    if (status != QLatin1String("1") && status != QLatin1String("3")) {
        emit addLogEntry(tr("Solo se pude anular ordenes de venta vigentes"), WarningMessage);
        allowed = false;
    }
    if (!monthIsOpen())
        return false;
    // The annulment gives the note's number back through its form.
    if (!requiredComponent(numbersForm))
        return false;
    // The documents are opened only if the status allows the annulment.
    if (currentType() == order && allowed)
        allowed = documentsMayBeAnnulled();
    if (currentType() == order) {
        // Opening the documents took the user away from the note. It is opened again whatever the
        // outcome, also after a refusal.
        if (NKMainWindowBase* host = mainWindow())
            host->openComponent(componentName());
    }
    return allowed;
}

QStringList FormOrderNote::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    const QString key = xpkOrderNote->text();
    // The key is checked to be a whole number before it is used. The counterfoil number and the
    // note get the annulled status in the same set of blocks, so that one does not change without
    // the other.
    if (!restore && NKSaveValue::isRecordKey(key)) {
        blocks << NKCounterfoilUpdates::numberUsed(*this, numberText(), annulledStatus);
        blocks << editRecord({{key, annulledStatus}}, {QStringLiteral("pkyOrderNote"), QStringLiteral("codStatus")},
                             QString(), false);
    }
    if (currentType() == order) {
        // Must come before the documents are closed: the movement builds its blocks from the
        // record that openDocuments loaded.
        if (NKComponentBase* movement = component(movementForm))
            blocks << movement->enableDisablePreCommitBlocks(restore);
        closeDocuments();
    }
    return blocks;
}
