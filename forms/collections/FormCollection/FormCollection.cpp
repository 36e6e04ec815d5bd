/*
 * Runs the entry form for collections: it gathers payer, way, date, currency and rates, checks
 * them, and adds the generated records to the save. Adding starts in addSetupConf; a payer, date
 * or rate change then goes to the detail form, which calls back through processRequestExec for
 * conversions. On saving, acceptFormPostCommit fixes collectionTotal first, then appends the way's
 * record, the entry and the bank tax in that order, since each later step relies on what the
 * earlier ones left. The flags isDataChanged and _entryStale and the text _generatedFrom decide
 * whether a repeated attempt rebuilds those records. Stored collections are shown locked and can
 * be annulled.
 */
#include "FormCollection.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankTax.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKConceptAccounts.h"
#include "NKDebtor.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKPayee.h"
#include "NKPaymentRecords.h"
#include "NKSaveValue.h"
#include "NKValidatorCreator.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString detailForm = QStringLiteral("FormCollectionDetail");
const QString bankDetailForm = QStringLiteral("FormBankDetail");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString entryForm = QStringLiteral("FormAccountEntry");
const QString routeForm = QStringLiteral("FormCollectionRoute");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString pettyCashWay = NKCollectionRecords::pettyCashWay();
const QString checkWay = NKCollectionRecords::checkWay();
const QString bankWay = NKCollectionRecords::bankWay();
// The concepts under which a collection's money comes into petty cash and
// into a bank account.
const QString pettyCashConcept = QStringLiteral("1");
const QString bankConcept = QStringLiteral("2");
// The entries that collections generate.
constexpr int collectionEntryType = 1;
// Fills the unused side of an entry line, so that a line carries its amount as a debit or as a
// credit and zero on the other side.
const QString noAmount = QStringLiteral("0");

} // namespace

int FormCollection::componentType()
{
    return Transaction;
}

QIcon FormCollection::icon()
{
    return QIcon();
}

QString FormCollection::title()
{
    return tr("Cobro");
}

QString FormCollection::componentName()
{
    return QStringLiteral("FormCollection");
}

QString FormCollection::dbTable()
{
    return QStringLiteral("colCollection");
}

// The answer is true after activateInit and changes when another component sends
// SetAutomaticBrowse, so such a change lasts until the next activation.
bool FormCollection::automaticBrowse() const
{
    return isAutomaticBrowse;
}

void FormCollection::uiSetup()
{
    setupUi(this);
    // Index -1 means no item is selected, so none of these combos shows a value that nobody chose.
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcRoute), static_cast<QComboBox*>(xfcCurrency),
                             static_cast<QComboBox*>(xfcBank), static_cast<QComboBox*>(xfcBankDetail)})
        combo->setCurrentIndex(-1);
}

QString FormCollection::route() const
{
    return xfcRoute->currentValue().simplified();
}

// True just while a new collection is being entered. A stored one gives false whatever its way,
// which is why showBankFields hides the bank fields for it.
bool FormCollection::addingWithRoute(const QString& way) const
{
    return _currentAction == Adding && route() == way;
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormCollection::activateInit()
{
    isAutomaticBrowse = true;
    NKComponentBase::activateInit();
}

void FormCollection::createUIPost()
{
    // The bank movement form is not started here but at the first addSetupConf, which clears this
    // flag so that the work is done once.
    bankMovementInitPending = true;
    // Both embedded sheets come from the same rate form. When that form cannot be had, the two
    // pointers stay null, so the code that uses them tests them first.
    if (NKComponentBase* rates = component(rateForm)) {
        exchangeRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        officialRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    generateAccount = true;
    // The context is the record's own modifier: a collection may go without.
    xftContext->setNull(true);
    ledAdjustment->setValidator(
        NKValidatorCreator::createValidator(ledAdjustment, QStringLiteral("DECIMAL"), QString(), QString()));
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormCollection::dataChanged);
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcRoute), static_cast<QComboBox*>(xfcBankDetail)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormCollection::dataChanged);
    // A new currency changes what the lines are worth in the collection, so this goes to a slot
    // that makes the detail recalculate besides marking the data as changed.
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormCollection::recalculateERDif);
    // The signal carries a string that the slot does not take. Qt allows a slot with fewer
    // arguments than its signal, so the string is dropped.
    if (exchangeRateEmbedded)
        connect(exchangeRateEmbedded, SIGNAL(customData(QString)), this, SLOT(exchangeRateChanged()));
    // Two signals are needed: the end of typing settles which of the two payers stays, while the
    // status change tells when the key's look-up has ended and the receivables can be listed.
    for (DKForeignTextField* payer : {xftClient, xftEmployee}) {
        connect(payer, &DKForeignTextField::editingFinished, this, &FormCollection::verifyPersonOrCompany);
        connect(payer, &DKForeignTextField::statusChanged, this, &FormCollection::payerStatusChanged);
    }
    connect(xfcBank, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormCollection::bankChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
}

bool FormCollection::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// No stored collection can be changed. The Editing action tested elsewhere in this form therefore
// stands for a stored collection being shown, not for one being altered.
bool FormCollection::editCondition()
{
    return false;
}

void FormCollection::showBankFields()
{
    const bool shown = addingWithRoute(bankWay);
    for (QWidget* widget : QList<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        widget->setVisible(shown);
}

void FormCollection::addSetupConf()
{
    // The date's signal is cut while the rate sheets are reset and joined again afterwards. The
    // rates are then asked for once, explicitly, for today. This is also where the connection
    // comes back after editSetup has removed it.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (rates)
            rates->addSetup();
    }
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    getExchangeRate(QDate::currentDate());
    // These flags are cleared after getExchangeRate because that call sets isDataChanged itself.
    // Selecting the way further down may set it again through dataChanged.
    isDataChanged = false;
    isExchangeRateChanged = false;
    // An empty text can never equal a basis, which contains at least a separator character, so the
    // first save of a new collection generates its records.
    _generatedFrom.clear();
    decimalDigits = NKAccountingDecimals::of(*this);
    for (QWidget* widget : QList<QWidget*>{xdfDate, xftClient, xftEmployee, xfcRoute, xftCollector, xfcCurrency})
        widget->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    if (bankMovementInitPending) {
        bankMovementInitPending = false;
        if (NKComponentBase* movements = component(bankMovementForm)) {
            movements->activateInit();
            waitComponentPartInit(movements);
        }
    }
    xfcMovement->hide();
    lblMovement->hide();
    xfcRoute->setCurrentValue(pettyCashWay);
    // Called directly because selecting petty cash above sends no change signal when it was
    // already selected, and the bank fields would then keep the state of the previous collection.
    showBankFields();
    xtfDescription->setProperty("TxtValue", QString());
    ledAdjustment->setText(QStringLiteral("0"));
    ledAdjustment->show();
    lblAdjustment->show();
    enableBanking(false);
    xbfPrintAccountEntry->hide();
}

void FormCollection::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // Filling in the stored date must not fetch the latest rate for it, as that would put another
    // rate in place of the one the collection was saved with. The signal stays cut until
    // addSetupConf.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    for (QWidget* widget : QList<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        widget->hide();
    NKComponentBase::editSetup(values, displayValues, modifiers);
    const QVariantList raw = values.toList();
    const QString way = raw.value(RouteColumn).toString().simplified();
    const NKCollectionRecords::Way* record = NKCollectionRecords::ofWay(way);
    // A way for which ofWay knows no record has nothing to link to, so the link button and its
    // label are hidden and the mapper is left as it was.
    if (!record) {
        xfcMovement->hide();
        lblMovement->hide();
        return;
    }
    // The button has to know the form and field of the way's record before it gets a key, because
    // the same key would mean another record in another form.
    pointAtWay(*record);
    xfcMovement->setCurrentValue(raw.value(headerFieldsMap(record->field)).toString());
    // The link is stored in a column that depends on the way, so the mapping of the collection
    // shown before is replaced. A column of zero or less is not mapped.
    if (_widgetMapper) {
        _widgetMapper->removeMapping(xfcMovement);
        const int column = headerFieldsMap(record->field);
        if (column > 0)
            _widgetMapper->addMapping(xfcMovement, column);
    }
    xfcMovement->show();
    lblMovement->show();
}

void FormCollection::pointAtWay(const NKCollectionRecords::Way& way)
{
    xfcMovement->setForeignComponentName(way.form);
    xfcMovement->setFieldName(way.field);
    lblMovement->setText(QCoreApplication::translate("NKCollectionRecords", way.caption));
}

void FormCollection::editSetupConf()
{
    for (QWidget* widget : QList<QWidget*>{xfcRoute, xdfDate, xftClient, xftCollector, xftEmployee})
        widget->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (!rates)
            continue;
        // The sheets are reset first and then told to show the rate record the collection was
        // saved with, instead of the last one for its date.
        rates->addSetup();
        rates->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    xfcCurrency->setEnabled(false);
    // When another component generated the collection, the record holds that component's name. The
    // parent button is pointed at it, so that it leads to the origin; with an empty name the
    // button keeps its form.
    const QStandardItem* origin = _objectModel ? _objectModel->item(0, ParentComponentColumn) : nullptr;
    if (origin && !origin->text().simplified().isEmpty())
        xfcParentComponent->setForeignComponentName(origin->text().simplified());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    // Filling the fields above may have raised the flag through the connected slots, so it is
    // lowered once they are set.
    isDataChanged = false;
    ledAdjustment->hide();
    lblAdjustment->hide();
    lblType->show();
    xftType->show();
    xftType->setEnabled(false);
    xftType->setNull(true);
    xbfPrintAccountEntry->show();
}

// The lists of ways and currencies may be filled after the record was shown, when the stored value
// had no item to select yet. Once the list is there, the value is taken from the record again and
// selected.
void FormCollection::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    const bool routes = foreignComponentName == QLatin1String("FormCollectionRoute");
    if ((!routes && foreignComponentName != QLatin1String("FormCurrency")) || !_objectModel)
        return;
    const QStandardItem* cell = _objectModel->item(0, routes ? RouteColumn : CurrencyColumn);
    if (!cell)
        return;
    const QString shown = cell->text().simplified();
    if (!shown.isEmpty())
        (routes ? xfcRoute : xfcCurrency)->setCurrentValue(shown);
    isDataChanged = true;
}

void FormCollection::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filter must be in place before the base class opens the panel, so that the employee and
    // collector fields search among employees.
    if (foreignText == xftEmployee || foreignText == xftCollector)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

void FormCollection::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                   const QString& key, const QString& role, const QString& rowModifiers)
{
    // Just these two roles reach the base class; a key that arrives under another role is ignored
    // and leaves the fields untouched.
    if (role == QLatin1String("Label") || role == QLatin1String("Complete"))
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

// Choosing the payer of a new collection lists the payer's receivables; a
// key that names no payer (the server found none, or the field's filter
// refused it) leaves the grid empty.
void FormCollection::payerStatusChanged(int status)
{
    // The field is known by the signal's sender. Called directly, the slot has no sender and
    // returns without touching the grid, as it also does for a stored collection.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (_currentAction != Adding || !field)
        return;
    if (status == DKForeignTextField::Invalid)
        askDetail(QStringLiteral("ClearAccountsReceivable"));
    else if (status == DKForeignTextField::Valid && !field->currentValue().simplified().isEmpty())
        askDetail(QStringLiteral("SetAccountsReceivable"),
                  QStringList{field == xftClient ? QStringLiteral("Company") : QStringLiteral("Employee"),
                              field->currentValue().simplified()});
}

// ---- Slots ------------------------------------------------------------------------------

void FormCollection::dataChanged()
{
    isDataChanged = true;
    // Several widgets share this slot, so the sender tells whether it was the way that changed;
    // the bank fields depend on nothing else here.
    if (sender() == xfcRoute)
        showBankFields();
}

// The client and the employee exclude each other.
void FormCollection::verifyPersonOrCompany()
{
    isDataChanged = true;
    if (_currentAction == Editing)
        return;
    // The field just edited is handed over as the one to keep, so the payer entered last wins over
    // the other.
    NKPayee(*xftClient, *xftEmployee).keepOnly(qobject_cast<DKForeignTextField*>(sender()));
}

void FormCollection::bankChanged()
{
    // The list of accounts depends on the bank, so the bank detail form is asked for those of the
    // chosen one, with this form's name as the one asking.
    processRequest(bankDetailForm, QStringLiteral("BrowsePerBank"),
                   QStringList{xfcBank->currentValue(), componentName()});
    isDataChanged = true;
}

void FormCollection::exchangeRateChanged()
{
    isDataChanged = true;
    // Kept apart from isDataChanged because the save reads it separately: it is passed on with the
    // way's record and makes acceptFormPostCommit append the rate links.
    isExchangeRateChanged = true;
    askDetail(QStringLiteral("RecalculateERDif"));
}

void FormCollection::recalculateERDif()
{
    isDataChanged = true;
    askDetail(QStringLiteral("RecalculateERDif"));
}

void FormCollection::getExchangeRate(QDate date)
{
    // The rates are moved to the date before the receivables are asked for again, since the detail
    // converts amounts through these same sheets. In the other order it would work with the
    // previous date's rates.
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (rates)
            rates->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    }
    isDataChanged = true;
    // Only a payer whose key was found has its receivables loaded.
    const QStringList payer = payerData();
    if (!payer.first().isEmpty())
        askDetail(QStringLiteral("SetAccountsReceivable"), payer);
}

// ---- Requests ---------------------------------------------------------------------------

QStringList FormCollection::payerData() const
{
    // A stored collection's payer is its record's, whether or not the
    // look-up of its name has come back yet.
    const bool stored = _currentAction == Editing;
    const auto found = [stored](const DKForeignTextField* field) {
        return !field->currentValue().simplified().isEmpty()
            && (stored || field->status() == DKForeignTextField::Valid);
    };
    if (found(xftClient))
        return {QStringLiteral("Company"), xftClient->currentValue().simplified()};
    if (found(xftEmployee))
        return {QStringLiteral("Employee"), xftEmployee->currentValue().simplified()};
    return {QString(), QString()};
}


QString FormCollection::accountingCurrency()
{
    return processRequest(accountingForm, QStringLiteral("Currency"), QVariant()).toString();
}

// An amount [currency, amount] converted at one of the collection's rates.
QVariant FormCollection::convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& to)
{
    const QStringList amount = argument.toStringList();
    const QString value = amount.value(1).trimmed().isEmpty() ? QStringLiteral("0") : amount.value(1);
    if (!rates)
        return QVariant();
    return rates->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{amount.value(0), to, value});
}

// Without the detail form the answer is an invalid value, which callers read as an empty text,
// list or map.
QVariant FormCollection::askDetail(const QString& request, const QVariant& argument)
{
    NKComponentBase* detail = requiredComponent(detailForm);
    return detail ? detail->processRequestExec(request, argument) : QVariant();
}

void FormCollection::setDescription(const QString& text)
{
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}

// A receivable subject to banking being collected requires the banking type.
void FormCollection::enableBanking(bool enabled)
{
    // Visibility, enabling and the permission to be empty change together: the type is required
    // exactly while it is shown. validateFormRecord relies on this and takes the visible field as
    // the sign that banking applies.
    lblType->setVisible(enabled);
    xftType->setVisible(enabled);
    xftType->setEnabled(enabled);
    xftType->setNull(!enabled);
    if (!enabled)
        xftType->setCurrentValue(QString());
}

// Other components reach this form by request name. Column names are looked up first, then
// questions and commands are matched one by one; a conversion takes a list of currency and amount.
QVariant FormCollection::processRequestExec(const QString& request, const QVariant& argument)
{
    // Neutral names are answered with this table's own columns, so a caller need not know them:
    // FLDKey gives pkyCollection.
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyCollection")},
        {QStringLiteral("FLDConcept"), QStringLiteral("codConcept")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")}};
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("PayerData"))
        return payerData();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetDescription"))
        setDescription(argument.toString());
    else if (request == QLatin1String("SetMainFrameEnabled"))
        frmMain->setEnabled(argument.toBool());
    else if (request == QLatin1String("GenerateAccount"))
        generateAccount = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        isAutomaticBrowse = argument.toBool();
    else if (request == QLatin1String("Currency"))
        return xfcCurrency->currentValue();
    else if (request == QLatin1String("ConvertCurrency"))
        return convert(officialRateEmbedded, argument, accountingCurrency());
    else if (request == QLatin1String("ConvertAcrToCollectionCurrent"))
        return convert(exchangeRateEmbedded, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("ConvertAcrToCollectionOfficial"))
        return convert(officialRateEmbedded, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("SetDataChanged"))
        isDataChanged = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return NKDebtor(xftClient, xftEmployee).costCenter(*this);
    else if (request == QLatin1String("EnableBanking"))
        enableBanking(argument.toBool());
    // Commands that just change state end here, and so does an unknown request, so the caller
    // cannot tell the two apart by the answer.
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormCollection::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the collection's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // The base checks run after the wait, so they see the rate field with its look-up finished and
    // not halfway through.
    return NKComponentBase::validateForm(focusWidget);
}

bool FormCollection::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormCollection::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // A document another form generates asks nothing about its date.
    if (generateAccount && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    // The checks go on in order and the first that fails ends the validation, so the payer is
    // settled before the way and its bank account are looked at.
    if (!NKDebtor(xftClient, xftEmployee).isOneOfThem(*this))
        return false;
    const QString way = route();
    if (way == bankWay) {
        // The account's currency is asked of the bank detail form, because the amount enters the
        // bank movement in the collection's currency and the two must agree.
        const QString accountCurrency =
            askComponent(bankDetailForm, QStringLiteral("Currency"), xfcBankDetail->currentValue()).toString();
        if (xfcCurrency->currentValue() != accountCurrency) {
            xfcBankDetail->setFocus(Qt::OtherFocusReason);
            emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda de la cobranza"),
                             WarningMessage);
            return false;
        }
    }
    // isHidden reports what enableBanking set on the field itself, whereas isVisible would also be
    // false when a parent widget is not shown. With banking required, the ways left are the bank
    // and the check.
    if (!xftType->isHidden() && way != bankWay && way != checkWay) {
        emit addLogEntry(tr("Se está cobrando una cuenta sujeta a bancarización por lo que solo puede escoger "
                            "cheque o trfs.bancaria en la vía de cobro"),
                         WarningMessage);
        return false;
    }
    return true;
}

// ---- The save ---------------------------------------------------------------------------

QString FormCollection::totalInAccounting()
{
    // The detail gives the sum of the lines and the adjustment is added to it: lines of 100.00 and
    // an adjustment of 0.50 give 100.50 with two decimals.
    const TKDouble lines = NKDecimalText::value(askDetail(QStringLiteral("CurrentTotal")).toString());
    return (lines + NKDecimalText::value(ledAdjustment->text())).toQString(decimalDigits);
}

// The payer as the records name him: the client's name, else the employee's.
QString FormCollection::debtorName() const
{
    return xftClient->currentValue().simplified().isEmpty() ? xftEmployee->labelText() : xftClient->labelText();
}

QString FormCollection::description(const QString& debtor)
{
    // The three texts are put in by a single call, which replaces the markers in one pass. Chained
    // calls would also replace a marker such as %1 typed by the user in the description.
    return tr("Generado automáticamente por la cobranza : %1. Deudor : %2\n%3")
        .arg(xrfDocumentNumber->text(), debtor, xtfDescription->toPlainText());
}

// Reads collectionTotal, so acceptFormPostCommit must have set it before. The bank fields are
// copied whatever the way is.
NKCollectionRecords::Collection FormCollection::collectionRecord()
{
    NKCollectionRecords::Collection collection;
    collection.way = route();
    collection.date = xdfDate->date();
    collection.bank = xfcBank->currentValue();
    collection.bankAccount = xfcBankDetail->currentValue().trimmed();
    collection.currency = xfcCurrency->currentValue();
    collection.exchangeRate = xftExchangeRate->currentValue();
    collection.company = xftClient->currentValue().simplified();
    collection.employee = xftEmployee->currentValue().simplified();
    // A check drawn by a company carries its name; an employee's none.
    collection.payeeName = collection.company.isEmpty() ? QString() : xftClient->labelText();
    // The total, kept in the accounting currency, comes in in the
    // collection's currency at the official rate.
    collection.amount =
        convert(officialRateEmbedded, QStringList{accountingCurrency(), collectionTotal}, collection.currency)
            .toString();
    collection.pettyCashConcept = pettyCashConcept;
    collection.bankConcept = bankConcept;
    collection.originForm = componentName();
    // The collection is not inserted yet and has no final key, so the records it generates refer
    // to it by its local id within the same save.
    collection.originKey = NKSaveValue::localId(dbTable(), 0);
    collection.description = description(debtorName());
    collection.context = xftContext->currentValue().toInt();
    return collection;
}

void FormCollection::acceptFormPostCommit()
{
    // Records are generated just for a new collection; saving a stored one leaves those it already
    // has alone.
    if (_currentAction != Adding)
        return;
    // Must come first: the way's record, the comparison text and the entry are built from this
    // total.
    collectionTotal = totalInAccounting();
    const QString way = route();
    const NKCollectionRecords::Way* record = NKCollectionRecords::ofWay(way);
    const bool withRecord = generateAccount && record;
    if (record)
        pointAtWay(*record);
    // The framework's closing update links the collection to what its save
    // generates; the bank tax writes those links itself.
    xfcMovement->setGenerateRecord(withRecord);
    xfcAccountEntry->setGenerateRecord(generateAccount);
    // What changed since the last attempt is made anew; otherwise the
    // records are taken as that attempt, or the user, left them.
    const NKCollectionRecords::Collection collection = collectionRecord();
    // The total is joined with a separator so that the end of one text and the start of the other
    // cannot run together and make two different collections look equal.
    const QString basis = NKCollectionRecords::basis(collection) + QLatin1Char('\x1f') + collectionTotal;
    // A second attempt with nothing touched finds the flag lowered and the same basis, so it does
    // not regenerate. Both are updated before the records are appended, so this also holds after
    // an attempt that failed.
    const bool regenerate = isDataChanged || basis != _generatedFrom;
    _generatedFrom = basis;
    isDataChanged = false;
    // Without a record to make, the step counts as done and appendWay is not called; this covers
    // ways with no record and documents saved with GenerateAccount off.
    bool saved = !withRecord || _records.appendWay(regenerate, collection, isExchangeRateChanged);
    // A way's record held for the user stops the attempt before the entry:
    // the entry form may hold another document's entry by the next one.
    if (!saved)
        _entryStale = true;
    if (saved && generateAccount) {
        // A stale entry form forces a new entry even when the collection is unchanged. The mark is
        // lowered before appendBankTax runs, because the tax may raise it again for the next
        // attempt.
        saved = appendEntry(regenerate || _entryStale);
        _entryStale = false;
        if (saved && isExchangeRateChanged)
            NKPaymentRecords::appendRateLinks(*this, QStringLiteral("pkyCollection"), true);
        saved = saved && appendBankTax();
    }
    // A failed step makes the whole save invalid. After success the accept button is disabled;
    // after a failure it is left as it is, so that another attempt can follow.
    if (!saved)
        _validationStatus = false;
    else
        setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    // GenerateAccount sent as false holds for one attempt at a new collection, whatever its
    // outcome; the next one generates again unless told otherwise.
    generateAccount = true;
}

// The filling is passed as a function, so the generator calls fillEntry itself. The argument says
// whether the entry is made anew or taken as it stands in the entry form.
bool FormCollection::appendEntry(bool regenerate)
{
    return NKAccountEntryGenerator::appendToSave(*this, regenerate, [this] { return fillEntry(); });
}

// The way's account is debited with the whole collection, the accounts of
// the receivables' concepts credited with what was collected under them,
// and the exchange difference balances the entry.
bool FormCollection::fillEntry()
{
    // Amounts are gathered per account before the entry form is begun, so a collection without
    // lines, or one whose concepts cannot be summed, fails without starting an entry.
    QMap<QString, QString> credits;
    if (!_objectModel || _objectModel->rowCount() < 1
        || !NKConceptAccounts::sum(*this, askDetail(QStringLiteral("ConceptInfo")).toMap(),
                                   QStringLiteral("FormAccountsReceivableConcept"), decimalDigits, &credits))
        return false;
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("COL--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    head.type = collectionEntryType;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKSaveValue::localId(dbTable(), 0);
    head.description = description(debtorName());
    head.context = xftContext->currentValue().toInt();
    entry.setHead(head);

    // The credits are added up from the same texts that go into the lines, so the difference
    // worked out below balances what the entry really shows.
    TKDouble credited(0.0);
    for (const QString& amount : qAsConst(credits))
        credited = credited + NKDecimalText::value(amount);
    const TKDouble total = NKDecimalText::value(collectionTotal);
    // Every line goes on top of the others: the last shown is added first.
    if (!(credited == total)) {
        const QStringList exchange =
            processRequest(accountingForm, QStringLiteral("ExchangeRateAccount"), QVariant()).toStringList();
        // The difference goes to the side that is short. Credits of 100.00 against a total of
        // 98.00 give a debit of 2.00, so 98.00 and 2.00 meet 100.00; credits of 98.00 against
        // 100.00 give a credit of 2.00.
        const bool debit = credited > total;
        const QString difference = (debit ? credited - total : total - credited).toQString(decimalDigits);
        entry.addLine({exchange.value(0), debit ? difference : noAmount, debit ? noAmount : difference, decimalDigits},
                      exchange.value(1));
    }
    const QStringList wayAccount = _records.wayAccount(route(), xfcBankDetail->currentValue().trimmed(), routeForm);
    entry.addLine({wayAccount.value(0), collectionTotal, noAmount, decimalDigits}, wayAccount.value(1));
    // A key holds the account and a second part divided by a bar, which addLine takes separately;
    // a key without the bar gives an empty second part. Being added last, these lines stand above
    // the way's account and the difference.
    for (auto credit = credits.cbegin(); credit != credits.cend(); ++credit) {
        const QStringList account = credit.key().split(QLatin1Char('|'));
        entry.addLine({account.value(0), noAmount, credit.value(), decimalDigits}, account.value(1));
    }
    return true;
}

bool FormCollection::appendBankTax()
{
    // Returning true means that no tax is due and the save goes on; false is kept for a tax that
    // could not be appended.
    if (route() != bankWay)
        return true;
    NKBankTax tax(*this);
    const NKBankTax::Settings settings = tax.settings();
    if (!NKBankTax::chargesPayable(settings.percent, xfcCurrency->currentValue()))
        return true;
    // The tax's entries and movement take the local ids of the collection's
    // own: the collection is linked to its entry and its bank movement
    // before any of them is inserted, also when the tax bears no payment.
    xfcMovement->setGenerateRecord(false);
    xfcAccountEntry->setGenerateRecord(false);
    transactionXml() += editRecord({{NKSaveValue::localId(dbTable(), 0), NKAccountEntryGenerator::entryLocalId(),
                                     NKSaveValue::localId(QStringLiteral("tryBankMovement"), 0)}},
                                   {QStringLiteral("pkyCollection"), QStringLiteral("codAccountEntry"),
                                    QStringLiteral("codBankMovement")},
                                   QString(), false);
    const NKCollectionRecords::Collection collection = collectionRecord();
    // The tax document works with the collection's own rate sheet, whereas the amount inside the
    // collection record was converted at the official one.
    NKBankTax::Document document =
        NKBankTax::document(collection, decimalDigits, exchangeRateEmbedded, xtfDescription->toPlainText());
    const QString number = xrfDocumentNumber->text();
    document.payableNumber = QStringLiteral("COL--%1").arg(number);
    document.payableDescription = tr("ITF generador por la cobranza con nro. de documento : %1").arg(number);
    // The tax's entry names a client, never an employee.
    const QString debtor = collection.company.isEmpty() ? QString() : xftClient->labelText();
    document.payableEntryDescription = tr("Generado automáticamente por la cobranza nro : %1. Deudor : %2\n%3")
                                           .arg(number, debtor, xtfDescription->toPlainText());
    // The tax's entries take the entry form's place of the collection's own.
    _entryStale = true;
    QString& transaction = transactionXml();
    // The payment is appended only when the payable was, and both write into the same transaction
    // as the collection, so they belong to one save.
    return tax.appendPayable(document, settings, transaction) && tax.appendPayment(document, settings, transaction);
}

// The current index belongs to the source model while the set-up expects one of the search model,
// so it is mapped through the proxy before the record is shown again.
void FormCollection::acceptFormPost()
{
    // A stored collection saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

// ---- Annulment --------------------------------------------------------------------------

void FormCollection::enablePost(bool annul)
{
    _records.wayAnnulled(route(), annul);
}

// Checks that an annulment may go ahead, stopping at the first obstacle: its origin, its month,
// and last the record of its way.
bool FormCollection::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled collection is never restored.
    if (restore)
        return false;
    const QStandardItem* origin = _objectModel ? _objectModel->item(0, ParentComponentColumn) : nullptr;
    // A collection made by another component can be annulled when that component asks for it, but
    // not directly from here, since the origin would otherwise still count on it.
    if (!fromOtherComponent && origin && !origin->text().simplified().isEmpty()) {
        emit addLogEntry(tr("La cobranza fue generada por otro componente. Debe realizar la operación en el "
                            "componente origen."),
                         WarningMessage);
        return false;
    }
    if (!monthIsOpen())
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    const QString way = route();
    if (!NKCollectionRecords::ofWay(way))
        return true;
    // The way's own record, as the collection's stored link names it, decides.
    const QString link = xfcMovement->currentValue().simplified();
    // An empty link and a zero both mean that no record is linked. That is accepted for a card,
    // while for the other ways with a record it stops the annulment.
    if (link.isEmpty() || link == QLatin1String("0")) {
        if (way == NKCollectionRecords::cardWay())
            return true;
        emit addLogEntry(tr("No se cargó el movimiento correctamente."), WarningMessage);
        return false;
    }
    return _records.wayAllowsAnnulment(*xfcMovement, way);
}

// Returns the pieces that the annulment adds to its request: first those of the receivables, then
// the one for the way's record.
QStringList FormCollection::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return {};
    // The receivables get back what the stored lines took of them.
    QStringList blocks = askDetail(QStringLiteral("DisableXMLBlock")).toStringList();
    const QString link = xfcMovement->currentValue().simplified();
    // The same two link values are tested as in enableDisableValidation, so a card collection
    // accepted there without a link adds no annulment of a record here.
    if (NKCollectionRecords::ofWay(route()) && !link.isEmpty() && link != QLatin1String("0"))
        blocks << _records.wayAnnulment(route(), link);
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    return blocks;
}
