/*
 * Registers accounts payable together with the invoices, tickets and import documents their lines
 * stand for, and the accounting entry. For a new payable, acceptFormPostCommit adds the documents
 * to the transaction first and the entry last, because the documents write their VAT and discounts
 * back into the lines the entry is made from. A stored payable is not edited: Accept runs post(),
 * which issues the invoices of lines still waiting for one. Annulment checks and collects the
 * generated documents in enableDisableValidation, then builds their updates in
 * enableDisablePreCommitBlocks. _validationStatus is the shared stop flag: cancelTransaction
 * clears it and the document loops end on it.
 */
#include "FormAccountsPayable.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKColumnRecord.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKPayableLines.h"
#include "NKPurchaseInvoice.h"
#include "NKRecordModifiers.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKValidatorCreator.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>

using namespace NKPayableLines;

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString found = QStringLiteral("1");
// Stands in for an adjustment field left blank.
const QString noAdjustment = QStringLiteral("0.00");
// The command bar's Accept button.
constexpr int acceptButton = 7;
// A payable of no production period.
const QDate noProductionPeriod(2000, 1, 1);
const QString linesFormName = QStringLiteral("FormAccountsPayableDetail");
const QString retentionsFormName = QStringLiteral("FormRetentionDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString entryFormName = QStringLiteral("FormAccountEntry");
// For this country fillInvoice converts the invoice to the accounting currency, and
// inPayableCurrency brings its answers back.
const QString taxOnTopCountry = QStringLiteral("1");
// For this country an invoice names the payable's own currency instead of the accounting one.
const QString vatInExpenseCountry = QStringLiteral("176");
// A control character that is not normally typed. It keeps neighbouring fields apart, so that "ab"
// with "c" and "a" with "bc" do not join into the same basis.
const QChar basisSeparator(0x1f);
// What a later document must leave of its line for the line to wait on.
const TKDouble laterThreshold(0.00001);
// How long an annulment waits for the payable's stored lines.
constexpr int linesArrivalMs = 15000;
const QStringList annulModifiers{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                                 QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};

} // namespace

// The helpers receive callbacks instead of values, so _documents sees _validationStatus as it is
// when it asks, and _entries converts with the currency and rates shown at that moment.
FormAccountsPayable::FormAccountsPayable()
    : _queries(*this)
    , _documents(
          *this, [this] { return _validationStatus; },
          [this](const QVariant& event) { cancelTransaction(event); })
    , _entries(*this, [this](const QString& amount, TKDouble* converted) { return toAccounting(amount, converted); })
{
}

FormAccountsPayable::~FormAccountsPayable() = default;

int FormAccountsPayable::componentType()
{
    return Transaction;
}

QIcon FormAccountsPayable::icon()
{
    return QIcon();
}

QString FormAccountsPayable::title()
{
    return tr("Cuenta X Pagar");
}

// Other forms find the payable by this name: it is not translated.
QString FormAccountsPayable::componentName()
{
    return QStringLiteral("FormAccountsPayable");
}

QString FormAccountsPayable::dbTable()
{
    return QStringLiteral("payAccountsPayable");
}

void FormAccountsPayable::uiSetup()
{
    setupUi(this);
}

bool FormAccountsPayable::automaticBrowse() const
{
    return _automaticBrowse;
}

// A stored payable changes only by posting its later documents.
bool FormAccountsPayable::editCondition()
{
    return false;
}

// Each activation turns automatic browsing on again, so a form that wants it off must send
// SetAutomaticBrowse after activating this one.
void FormAccountsPayable::activateInit()
{
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

// ---- Amounts ------------------------------------------------------------------------------

QString FormAccountsPayable::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimalDigits);
}

// Blank text counts as 0.00, so the sums below need no case for an empty field.
TKDouble FormAccountsPayable::adjustment() const
{
    const QString typed = ledAdjustment->text().simplified();
    return NKDecimalText::value(typed.isEmpty() ? noAdjustment : typed);
}

bool FormAccountsPayable::totalIsPositive() const
{
    return NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0);
}

// Turns a gross amount into the payable's total: gross less retentions plus adjustment. A gross of
// 1000 with retentions of 50 and an adjustment of 5 shows 955. The total is written only while
// adding, so a stored payable keeps its own, and nothing happens at all while CalcTotal is off.
void FormAccountsPayable::setTotal(const QString& gross)
{
    if (!_calcTotal)
        return;
    _dataChanged = true;
    const TKDouble total = NKDecimalText::value(gross) - NKDecimalText::value(ledRetentions->text()) + adjustment();
    if (_currentAction == Adding)
        xrfTotal->setText(amountText(total));
}

// Replaces the retentions inside a total that already holds the earlier ones. The old retentions
// are added back, the new ones taken off, and the adjustment last counted is exchanged for the
// current one. With a total of 955, retentions going from 50 to 80 and the adjustment still 5, the
// sum is 955 + 50 - 80 + 5 - 5 = 925.
void FormAccountsPayable::setRetentions(const QString& retentions)
{
    if (!_calcTotal)
        return;
    // Must be read before the field is overwritten on the next line; otherwise the old retentions
    // could not be added back.
    const TKDouble previous = NKDecimalText::value(ledRetentions->text());
    ledRetentions->setText(retentions);
    const TKDouble total = NKDecimalText::value(xrfTotal->text()) + previous - NKDecimalText::value(retentions)
        + adjustment() - NKDecimalText::value(_previousAdjustment);
    // For a stored payable only the retentions field changes; its total stays as saved.
    if (_currentAction == Adding)
        xrfTotal->setText(amountText(total));
    _dataChanged = true;
}

// ---- Building the screen and the set-ups --------------------------------------------------

void FormAccountsPayable::createUIPost()
{
    // The exchange-rate page exists only when its form is available, so _rateSubForm may stay null
    // and its users test it first.
    if (NKComponentBase* rates = component(rateForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The rates of the payable's date are shown, not typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // These three hold until another form changes them with GenerateAccount, CalcTotal or
    // SetVerifyOnClose.
    _generateAccounting = true;
    _calcTotal = true;
    _verifyOnClose = false;
    // The adjustment enters the total: it holds what the total holds.
    ledAdjustment->setValidator(NKValidatorCreator::createValidator(
        ledAdjustment, QStringLiteral("DECIMAL"), modifier(_headerFieldsMap.value(QStringLiteral("fldTotal"), -1)),
        QString()));
    _previousAdjustment = QStringLiteral("0");
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormAccountsPayable::dataChanged);
    connect(xftConcept, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormAccountsPayable::dataChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    // textChanged also fires for totals set by the code, so the field's status follows calculated
    // amounts as well as typed ones.
    connect(xrfTotal, &QLineEdit::textChanged, this, &FormAccountsPayable::verifyTotal);
    connect(ledAdjustment, &QLineEdit::editingFinished, this, &FormAccountsPayable::calculateTotal);
    // Both dates run the same check, so moving either of them past the other is caught.
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::verifyPaymentDate);
    connect(xdfPaymentDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::verifyPaymentDate);
    xfcParentComponent->setEnabled(true);
}

bool FormAccountsPayable::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormAccountsPayable::reconnectCreditors()
{
    // Qt calls a slot once for each connection. Disconnecting first leaves exactly one connection
    // per field however often this runs.
    for (DKForeignTextField* creditor : {xftSupplier, xftEmployee}) {
        disconnect(creditor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
        connect(creditor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
    }
}

void FormAccountsPayable::addSetupConf()
{
    // A new payable: nothing prepared for the one shown before stands.
    _documents.forget();
    // An empty basis can never equal a real one, which holds separators at the least, so the first
    // save of this payable generates its entry.
    _entryBasis.clear();
    // Lets acceptFormInitialCommit gross up the lines once for this payable.
    _grossedUp = false;
    xbfGrossingUp->show();
    xbfGrossingUp->setChecked(false);
    if (_rateSubForm) {
        // The page starts with the rate for today; later changes of the date field fetch theirs
        // through getExchangeRate.
        _rateSubForm->addSetup();
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                         QDate::currentDate().toString(dateFormat));
    }
    // editSetup removes this connection and an earlier addition may have left it in place.
    // Disconnecting first covers both cases and prevents a double lookup.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    _dataChanged = true;
    reconnectCreditors();
    for (QWidget* widget : QList<QWidget*>{xdfDate, xrfDocumentNumber, xftConcept, xfcCurrency, xftSupplier,
                                           xftEmployee, xftContext, xftProductionProjection})
        widget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    lblAdjustment->show();
    ledAdjustment->show();
    ledAdjustment->setText(noAdjustment);
    // The total of the payable shown before holds no adjustment of this one.
    _previousAdjustment = QStringLiteral("0");
    // The status is set by hand because textChanged does not fire when the total's text stays the
    // same.
    if (_currentAction != Editing)
        xrfTotal->setStatus(totalIsPositive());
    processRequestExec(QStringLiteral("SetMainFrameEnabled"), true);
    _decimalDigits = NKAccountingDecimals::of(*this);
    xtfDescription->setProperty("TxtValue", QString());
    ledRetentions->setText(QStringLiteral("0"));
    // Grossing up is open to new payables only; editSetupConf and cancelTransaction withdraw it.
    _grossingUpOffered = true;
    // Hidden, the payable is not banked and names no contract.
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, false);
    xbfPrintAccountEntry->hide();
    xbfBanking->setEnabled(true);
    xrfContract->setEnabled(true);
    xdfProductionPeriod->setDate(noProductionPeriod);
}

void FormAccountsPayable::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // A stored payable keeps the exchange rate it was saved with.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    // The slot is already off at this point, so a date change while the stored values load fetches
    // no rate.
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormAccountsPayable::editSetupConf()
{
    xbfGrossingUp->hide();
    _documents.forget();
    // Forgets the posting entry of the payable shown before, so the first posting of this one
    // generates its own.
    _postingEntryBasis.clear();
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        // The page shows the rate sheet the stored payable names, not the latest one for its date.
        _rateSubForm->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    reconnectCreditors();
    // What identifies the payable and its creditor is locked, since Accept on a stored payable
    // only posts later documents.
    for (QWidget* widget : QList<QWidget*>{xrfDocumentNumber, xdfDate, xftConcept, xfcCurrency, xftSupplier,
                                           xftEmployee, xftProductionProjection})
        widget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    _dataChanged = true;
    _decimalDigits = NKAccountingDecimals::of(*this);
    ledRetentions->setText(QStringLiteral("0"));
    // With both adjustments at zero, adjustment() adds nothing to the entry of a stored payable.
    _previousAdjustment = QStringLiteral("0");
    ledAdjustment->setText(QStringLiteral("0"));
    lblAdjustment->hide();
    ledAdjustment->hide();
    // The generating form's record is opened, never annulled, from here.
    const int originColumn = headerFieldsMap(QStringLiteral("fldParentComponent"));
    // A position of 0 or less counts as no such column here, as it does in storedValue.
    const QStandardItem* origin = originColumn > 0 ? _objectModel->item(0, originColumn) : nullptr;
    xfcParentComponent->setForeignComponentName(origin ? origin->text() : QString());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _grossingUpOffered = false;
    for (QWidget* widget : QList<QWidget*>{lblContract, xbfBanking, xrfContract, xbfPrintAccountEntry})
        widget->show();
    xbfBanking->setEnabled(false);
    xrfContract->setEnabled(false);
}

// ---- Slots --------------------------------------------------------------------------------

void FormAccountsPayable::calculateTotal()
{
    // Works back to the gross amount, since the shown total holds the previous adjustment and
    // lacks the retentions. A total of 955 with a previous adjustment of 5 and retentions of 50
    // gives 1000; if the adjustment is now 8, setTotal shows 958.
    const TKDouble gross = NKDecimalText::value(xrfTotal->text()) - NKDecimalText::value(_previousAdjustment)
        + NKDecimalText::value(ledRetentions->text());
    setTotal(amountText(gross));
    // Remembered only after the total is set, so that the next run takes off this adjustment and
    // not an older one.
    _previousAdjustment = ledAdjustment->text();
}

void FormAccountsPayable::verifyTotal()
{
    if (_currentAction == Editing)
        return;
    _dataChanged = true;
    xrfTotal->setStatus(totalIsPositive());
}

void FormAccountsPayable::verifyClientOrEmployee()
{
    if (_currentAction == Editing)
        return;
    _dataChanged = true;
    reconnectCreditors();
}

// Keeps the payment date from falling before the payable's date. With the payable on 10 March and
// payment on 5 March, payment moves to 10 March. The change calls this slot again, which then
// finds the dates equal and stops.
void FormAccountsPayable::verifyPaymentDate()
{
    if (xdfDate->date() > xdfPaymentDate->date())
        xdfPaymentDate->setDate(xdfDate->date());
}

// Connected only while a payable is being added, since editSetup disconnects it for a stored one.
void FormAccountsPayable::getExchangeRate(QDate date)
{
    _dataChanged = true;
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}

void FormAccountsPayable::dataChanged()
{
    _dataChanged = true;
}

void FormAccountsPayable::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The creditor form sets its filter before the base class goes on with the search panel.
    if (foreignText == xftEmployee)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"));
    else if (foreignText == xftSupplier)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetAllFilter"));
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Key lookups --------------------------------------------------------------------------

// The projection's whole record is asked for: its period bounds the date.
void FormAccountsPayable::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                          DKForeignComponent* foreignComp)
{
    // The projection field is recognised as the sender of the signal. sender() is null when the
    // method is called directly, and the lookup then goes to the base class.
    if (sender() && sender()->objectName() == xftProductionProjection->objectName()) {
        searchCellRecord(xftProductionProjection->foreignComponentName(), xftProductionProjection->objectName(),
                         key, QStringLiteral("Complete"), sendToServer);
        return;
    }
    NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
}

void FormAccountsPayable::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    _dataChanged = true;
    // The projection's answer is a whole record instead of the usual key answer, so it is read
    // here and does not reach the base class.
    if (senderWidget == xftProductionProjection->objectName()) {
        takeProjection(status, row);
        return;
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

// Takes the projection found for the typed key. A row such as "4|North|2024-01-01|2024-03-31" is
// labelled "4 - North", and validateFormRecord then keeps a new payable's date within those two
// days.
void FormAccountsPayable::takeProjection(const QString& status, const QString& row)
{
    if (status != found) {
        xftProductionProjection->setStatus(DKForeignTextField::Invalid);
        xftProductionProjection->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    const QStringList record = row.split(QLatin1Char('|'));
    // Any text that is not yyyy-MM-dd gives an invalid QDate.
    _projectionStart = QDate::fromString(record.value(2), dateFormat);
    _projectionEnd = QDate::fromString(record.value(3), dateFormat);
    xftProductionProjection->setStatus(DKForeignTextField::Valid);
    xftProductionProjection->setLabel(record.value(0) + QStringLiteral(" - ") + record.value(1));
}

// ---- Requests -----------------------------------------------------------------------------

const QList<QPair<QString, QString>>& FormAccountsPayable::columnNames()
{
    // Built once and kept for the program's life. The second text of each pair is the answer, so
    // another form learns a column's name without repeating it.
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyAccountsPayable")},
        {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDBalance"), QStringLiteral("fldBalance")},
        {QStringLiteral("FLDSupplier"), QStringLiteral("codSupplier")},
        {QStringLiteral("FLDEmployee"), QStringLiteral("codEmployee")},
        {QStringLiteral("FLDConcept"), QStringLiteral("codConcept")},
        {QStringLiteral("FLDIsPayed"), QStringLiteral("fldIsPayed")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")},
        {QStringLiteral("FLDProductionProjection"), QStringLiteral("codProductionProjection")},
        {QStringLiteral("FLDDescription"), QStringLiteral("txtDescription")}};
    return names;
}

// Answers other forms' requests by name in a fixed order: column names first, then the readings of
// the current payable, then the requests that change it. A name known to none of them gets an
// invalid QVariant.
QVariant FormAccountsPayable::processRequestExec(const QString& request, const QVariant& argument)
{
    for (const auto& name : columnNames()) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("Banking"))
        return xbfBanking->isChecked();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("Currency"))
        return xfcCurrency->currentValue();
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("CurrentConcept"))
        return xftConcept->currentValue();
    // Both names get the same answer: the cost centre of the creditor's city.
    if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return creditorCostCenter();
    if (request == QLatin1String("ConvertCurrency"))
        return convert(argument.toStringList());
    // setRequest answers an invalid QVariant for its own names too, so widgetRequest is tried
    // after it in every case. The two share no request name, so at most one of them acts; a name
    // added to one must not be used in the other.
    const QVariant set = setRequest(request, argument);
    return set.isValid() ? set : widgetRequest(request, argument);
}

// The requests that set the payable's state; an empty answer each.
QVariant FormAccountsPayable::setRequest(const QString& request, const QVariant& argument)
{
    // GenerateAccount lasts for one save, because acceptFormPostCommit and post() turn it on
    // again. CalcTotal stays as set, and while it is off SetTotal and SetRetentions leave both
    // fields untouched.
    if (request == QLatin1String("ShowBanking"))
        showBanking(argument.toBool());
    else if (request == QLatin1String("SetRetentions"))
        setRetentions(argument.toString());
    else if (request == QLatin1String("EnableEdit"))
        enableEdit();
    else if (request == QLatin1String("GenerateAccount"))
        _generateAccounting = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("SetDataChanged"))
        _dataChanged = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CalcTotal"))
        _calcTotal = argument.toBool();
    else if (request == QLatin1String("SetVerifyOnClose"))
        _verifyOnClose = argument.toBool();
    else if (request == QLatin1String("SetTotal"))
        setTotal(argument.toString());
    return QVariant();
}

// The requests that change what the payable's widgets show.
QVariant FormAccountsPayable::widgetRequest(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("EnableCurrency")) {
        xfcCurrency->setEnabled(argument.toBool());
    } else if (request == QLatin1String("PutLabels")) {
        // The argument is a list whose first element is the supplier's label; an empty list clears
        // the label.
        xftSupplier->setLabel(argument.toList().value(0).toString());
    } else if (request == QLatin1String("DisableWidgets")) {
        // No request enables these widgets together again. addSetupConf does so for the next new
        // payable, except for the entry field, which it keeps disabled.
        for (QWidget* widget : QList<QWidget*>{xdfDate, xfcAccountEntry, xftConcept, xfcCurrency, xftSupplier,
                                               xftEmployee})
            widget->setEnabled(false);
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    return QVariant();
}

void FormAccountsPayable::showBanking(bool shown)
{
    // Works only for a new payable with automatic browsing on; otherwise the banking fields stay
    // as they are.
    if (!_automaticBrowse || _currentAction != Adding)
        return;
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, shown);
    // The check follows the visibility, so a payable whose banking fields are hidden here is not
    // saved as banked.
    xbfBanking->setChecked(shown);
}

// A stored payable takes Accept again for posting a later document, when it
// is not annulled and the user may accept an edit.
void FormAccountsPayable::enableEdit()
{
    // verticalHeaderItem gives null when the row has no header item, as with no record loaded, and
    // Accept is then left alone.
    const QStandardItem* modifiers = _objectModel->verticalHeaderItem(0);
    const bool enabled = modifiers && modifiers->data(NKItemRoles::VerticalModifierRole).toBool();
    if (enabled && NKRecordRights(*this).mayAcceptEdit())
        setWidgetEnabled(acceptButton, true);
}

// Takes the currency to convert from, the currency to convert to and the amount, in that order. A
// shorter list, or two different currencies without the exchange-rate page, gives an invalid
// QVariant; callers test the answer for a number before using it.
QVariant FormAccountsPayable::convert(const QStringList& fromToAmount) const
{
    if (fromToAmount.size() < 3)
        return QVariant();
    if (_rateSubForm)
        return _rateSubForm->processRequestExec(QStringLiteral("ConvertCurrency"), QVariant(fromToAmount.mid(0, 3)));
    // Without the exchange-rate page only an amount that stays in its
    // currency can be answered.
    return fromToAmount.at(0) == fromToAmount.at(1) ? QVariant(fromToAmount.at(2)) : QVariant();
}

// Asks the creditor's own form for the cost centre of the creditor's city. An employee is looked
// for before a supplier, and with neither chosen the answer is invalid.
QVariant FormAccountsPayable::creditorCostCenter()
{
    const bool employee = !xftEmployee->currentValue().isEmpty();
    if (!employee && xftSupplier->currentValue().isEmpty())
        return QVariant();
    NKComponentBase* creditors = requiredComponent(employee ? QStringLiteral("FormPerson") : QStringLiteral("FormCompany"));
    if (!creditors)
        return QVariant();
    const QString key = employee ? xftEmployee->currentValue() : xftSupplier->currentValue();
    return creditors->processRequestExec(QStringLiteral("CityCostCenter"), key).toString();
}

// ---- Checks before saving -----------------------------------------------------------------

bool FormAccountsPayable::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the payable's date may still be looked up; a wait
    // given up (the link dropped, the window closed) saves nothing.
    if (!NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; }))
        return false;
    return NKComponentBase::validateForm(focusWidget);
}

bool FormAccountsPayable::closeCondition()
{
    // Without SetVerifyOnClose the form closes with no check of the record.
    return !_verifyOnClose || recordVerified();
}

// Returns false in every case, so a check can log its reason and fail in one statement. A null
// focus is for refusals with no field to point at.
bool FormAccountsPayable::refuse(QWidget* focus, const QString& text)
{
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    emit addLogEntry(text, WarningMessage);
    return false;
}

bool FormAccountsPayable::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QDate date = xdfDate->date();
    // The date is tested first against the fiscal month, since nothing may be recorded in a closed
    // one.
    if (!NKFiscalMonth::isOpen(*this, date, xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // The question about a future date is put only when this save generates accounting.
    if (_generateAccounting && !NKFormMessage::futureDateAccepted(title(), date))
        return false;
    // Both ends of the projection's period are allowed. The test is for new payables, since a
    // stored one cannot change its date.
    if (_currentAction == Adding && !xftProductionProjection->currentValue().isEmpty()
        && (date < _projectionStart || date > _projectionEnd))
        return refuse(xdfDate, tr("Fecha debe estar en el rango de la fecha de la projeccion: '%1' - '%2'")
                                   .arg(_projectionStart.toString(dateFormat), _projectionEnd.toString(dateFormat)));
    if (xftConcept->currentValue().isEmpty())
        return refuse(nullptr, tr("Es necesario crear por lo menos un concepto de cuenta por pagar"));
    // Comparing the two emptiness tests refuses both wrong cases at once: no creditor at all, and
    // a supplier together with an employee.
    if (xftSupplier->currentValue().isEmpty() == xftEmployee->currentValue().isEmpty())
        return refuse(xftSupplier,
                      tr("Se debe escoger o un proveedor o un empleado para asignar la cuenta x cobrar"));
    return true;
}

// ---- The lines ----------------------------------------------------------------------------

NKComponentBase* FormAccountsPayable::linesForm()
{
    return requiredComponent(linesFormName);
}

QStandardItemModel* FormAccountsPayable::linesModel()
{
    NKComponentBase* lines = linesForm();
    return lines ? lines->componentObjectModel() : nullptr;
}

// A missing lines form, row or cell reads as empty text, so callers need no null checks of their
// own.
QString FormAccountsPayable::lineValue(int row, int column, int role)
{
    const QStandardItemModel* lines = linesModel();
    const QStandardItem* cell = lines ? lines->item(row, column) : nullptr;
    return cell ? cell->data(role).toString() : QString();
}

// Does nothing when the cell is missing. Much of what is written here goes under extra roles of a
// cell, beside the value the line itself shows.
void FormAccountsPayable::writeLine(int row, int column, int role, const QString& value)
{
    QStandardItemModel* lines = linesModel();
    if (QStandardItem* cell = lines ? lines->item(row, column) : nullptr)
        cell->setData(value, role);
}

bool FormAccountsPayable::hasLineOfType(const QStringList& types)
{
    const QStandardItemModel* lines = linesModel();
    // The loop stops before the last row of the model, as do the other loops over the lines in
    // this form. With four rows it looks at rows 0 to 2, and with one or none it looks at nothing.
    for (int row = 0; lines && row < lines->rowCount() - 1; ++row) {
        if (types.contains(lineValue(row, DocumentTypeColumn)))
            return true;
    }
    return false;
}

// Names a line for the documents kept for it. A stored line uses its key. A new one uses the
// sequence held in its key cell, as in "new-3", and not its row number, which would change if a
// line above it were removed.
QString FormAccountsPayable::lineName(int row)
{
    const QString key = lineValue(row, KeyColumn);
    return key.isEmpty() ? QStringLiteral("new-%1").arg(lineValue(row, KeyColumn, SequenceRole)) : key;
}

// Joins the header values that the entry is made from. appendEntry compares the result with that
// of the last attempt, so a header field newly used by entryPayable must be listed here too, or
// changing it would leave the old entry standing.
QString FormAccountsPayable::payableBasis() const
{
    return QStringList{xrfDocumentNumber->text(),        xdfDate->date().toString(dateFormat),
                       xftConcept->currentValue(),       xfcCurrency->currentValue(),
                       xftSupplier->currentValue(),      xftEmployee->currentValue(),
                       xftExchangeRate->currentValue(),  xftContext->currentValue(),
                       xtfDescription->toPlainText(),    xrfTotal->text(),
                       ledRetentions->text(),            ledAdjustment->text()}
        .join(basisSeparator);
}

// Includes the whole header, so a change there alters the basis of every line. The document's VAT
// and discount are left out on purpose: they are written only after the document is taken, and
// would make a second attempt differ from the first with nothing changed by the user.
QString FormAccountsPayable::lineBasis(int row)
{
    return QStringList{payableBasis(),
                       lineValue(row, ConceptColumn),
                       lineValue(row, DocumentTypeColumn),
                       lineValue(row, AmountColumn),
                       lineValue(row, AmountColumn, DocumentAmountRole),
                       lineValue(row, ConceptColumn, ExemptAmountRole),
                       lineValue(row, InvoiceColumn, CommonInvoiceRole),
                       lineValue(row, RedeemedColumn)}
        .join(basisSeparator);
}

QString FormAccountsPayable::payableReference() const
{
    // A new payable has no key yet, so its documents refer to it by the local id of the first
    // record of its table; a stored one gives its real key.
    return _currentAction == Adding ? NKSaveValue::localId(QStringLiteral("payAccountsPayable"), 0)
                                    : xpkAccountsPayable->text();
}

QString FormAccountsPayable::creditor() const
{
    return xftSupplier->currentValue().simplified().isEmpty() ? xftEmployee->labelText() : xftSupplier->labelText();
}

// Converts an amount of the payable to the accounting currency. Returns false when no rate gives a
// number, and leaves *converted untouched in that case, so the caller must not go on with it.
bool FormAccountsPayable::toAccounting(const QString& amount, TKDouble* converted)
{
    const QString accounting = processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    const QString currency = xfcCurrency->currentValue();
    // With no accounting currency configured, the amount passes through as it is.
    if (accounting.isEmpty() || currency == accounting) {
        *converted = NKDecimalText::value(amount);
        return true;
    }
    const QString answer = convert({currency, accounting, amount}).toString();
    if (!NKDecimalText::isNumber(answer.trimmed()))
        return false;
    *converted = NKDecimalText::value(answer);
    return true;
}

// The way back from fillInvoice: where invoices are kept in the accounting currency, their VAT and
// discount return to the payable's currency before they are written into its lines. Elsewhere the
// amounts are already in it and pass through.
QString FormAccountsPayable::inPayableCurrency(const QString& amount)
{
    const QString accounting = processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    const QString currency = xfcCurrency->currentValue();
    if (processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString() != taxOnTopCountry
        || accounting.isEmpty() || currency == accounting)
        return amount;
    const QString converted = convert({accounting, currency, amount}).toString();
    return NKDecimalText::isNumber(converted.trimmed()) ? converted : amount;
}

// Gathers the header values for the entries. The common-invoice totals are added up by
// appendInvoices, so for a new payable this must be called after it.
PayableEntries::Payable FormAccountsPayable::entryPayable() const
{
    PayableEntries::Payable payable;
    payable.documentNumber = xrfDocumentNumber->text();
    payable.date = xdfDate->date();
    payable.exchangeRate = xftExchangeRate->currentValue();
    payable.context = xftContext->currentValue().toInt();
    payable.concept = xftConcept->currentValue();
    payable.creditor = creditor();
    payable.description = xtfDescription->toPlainText();
    payable.total = xrfTotal->text();
    payable.retentions = ledRetentions->text();
    payable.adjustment = adjustment().toQString(_decimalDigits);
    payable.originKey = payableReference();
    payable.commonInvoiceTotal = _commonInvoiceTotal;
    payable.commonInvoiceDiscount = _commonInvoiceDiscount;
    payable.lastCommonInvoiceRow = _lastCommonInvoiceRow;
    return payable;
}

// ---- The documents of the lines -----------------------------------------------------------

void FormAccountsPayable::loadInvoice(int row)
{
    // The slot drops the result; the loops that save the documents call fillInvoice itself because
    // they need it.
    fillInvoice(row);
}

void FormAccountsPayable::loadTicket(int row)
{
    fillTicket(row);
}

void FormAccountsPayable::loadImportDocument(int row)
{
    fillImportDocument(row);
}

bool FormAccountsPayable::fillInvoice(int row)
{
    NKComponentBase* ledger = requiredComponent(PayableDocuments::formName(PayableDocuments::Invoice));
    if (!ledger || _objectModel->rowCount() < 1)
        return false;
    const int decimals = NKAccountingDecimals::of(*this);
    // When a stored payable is posted, what earlier invoices covered is taken off: a line of 1000
    // with 400 redeemed asks for an invoice of 600. A new payable has nothing redeemed yet.
    const TKDouble previous =
        _currentAction == Editing ? NKDecimalText::value(lineValue(row, RedeemedColumn)) : TKDouble(0.0);
    TKDouble amount = NKDecimalText::value(lineValue(row, AmountColumn, DocumentAmountRole)) - previous;
    // The exempt part travels with ten decimals, so that rounding to the currency's digits does
    // not happen before the invoice uses it.
    TKDouble exempt = NKDecimalText::value(lineValue(row, ConceptColumn, ExemptAmountRole));
    const QString country = processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    const QString accounting = processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    // Country 1 keeps its invoices in the accounting currency.
    if (country == taxOnTopCountry
        && (!toAccounting(amount.toQString(decimals), &amount) || !toAccounting(exempt.toQString(10), &exempt))) {
        // Stopping here keeps an unconverted amount from being written as if it were in the
        // accounting currency.
        emit addLogEntry(tr("No hay tipo de cambio para convertir la factura de la línea %1").arg(row + 1),
                         WarningMessage);
        return false;
    }
    const TKDouble rate = NKInvoiceLedger::vatPercent(*this);
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = xdfDate->date();
    invoice.supplier = xftSupplier->currentValue();
    invoice.amount = amount.toQString(decimals);
    invoice.exempt = exempt.toQString(10);
    // The net starts equal to the amount; the ledger is asked to calculate it once the invoice is
    // filled.
    invoice.net = invoice.amount;
    invoice.taxCredit = NKPurchaseInvoice::taxCredit(country, amount, rate).toQString(decimals);
    // Every country's invoice names its currency in its place.
    invoice.currency = country == vatInExpenseCountry ? xfcCurrency->currentValue() : accounting;
    // The origin form and key tie the invoice to this payable. Annulment later asks the server for
    // the invoices bearing this pair.
    invoice.originForm = componentName();
    invoice.originKey = payableReference();
    invoice.description =
        tr("Generado automáticamente por la cuenta por pagar nro : %1.\nAcreedor : %2").arg(xrfDocumentNumber->text(),
                                                                                          creditor());
    invoice.context = xftContext->currentValue().toInt();
    if (!NKPurchaseInvoice::fill(*this, *ledger, invoice))
        return false;
    // Has to follow fill, since the calculation needs the amounts just placed in the ledger.
    ledger->processRequestExec(QStringLiteral("CalculateNet"), QVariant());
    return true;
}

bool FormAccountsPayable::fillTicket(int row)
{
    QPointer<NKComponentBase> ticket = requiredComponent(PayableDocuments::formName(PayableDocuments::Ticket));
    if (!ticket || _objectModel->rowCount() < 1)
        return false;
    const int decimals = NKAccountingDecimals::of(*this);
    TKDouble amount(0.0);
    // A ticket is converted to the accounting currency in every country, unlike an invoice.
    if (!toAccounting(lineValue(row, AmountColumn), &amount)) {
        emit addLogEntry(tr("No hay tipo de cambio para convertir el boleto de la línea %1").arg(row + 1),
                         WarningMessage);
        return false;
    }
    const QString gross = amount.toQString(decimals);
    // The tax is a percentage of the whole amount: 200 at a rate of 13 gives 26.
    const QString tax = (amount * NKInvoiceLedger::vatPercent(*this) / TKDouble(100.0)).toQString(decimals);
    const QString description = PayableEntries::description(entryPayable());
    // The values are positional. Adding or dropping one shifts all that follow it into other
    // columns of the ticket.
    const QVariantList values{QVariant(), QVariant(), xdfDate->date().toString(dateFormat), xftSupplier->currentValue(),
                              QVariant(), QVariant(), gross, QStringLiteral("0"), gross, tax, QStringLiteral("1"),
                              componentName(), payableReference(), description};
    if (!putRecord(ticket, values, description))
        return false;
    ticket->processRequestExec(QStringLiteral("LoadSupplierData"), QVariant());
    return true;
}

// Opens a document's form and starts a new record in it with the given values. The form is watched
// through a QPointer, which becomes null if the form is deleted while it is activated, initialised
// or filled; the result is then false.
bool FormAccountsPayable::putRecord(NKComponentBase* document, const QVariantList& values, const QString& description)
{
    const QPointer<NKComponentBase> form(document);
    form->activate();
    if (!form || !waitComponentInit(form))
        return false;
    // Sent after the activation, and before the record is started.
    form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    // Set before addSetup, so the description is already on the model while the record is being
    // set up.
    form->componentObjectModel()->setProperty("Desc", description);
    form->addSetup(values, values, NKRecordModifiers::inContext(xftContext->currentValue().toInt()));
    return form;
}

bool FormAccountsPayable::fillImportDocument(int row)
{
    QPointer<NKComponentBase> document =
        requiredComponent(PayableDocuments::formName(PayableDocuments::ImportDocument));
    if (!document || _objectModel->rowCount() < 1)
        return false;
    TKDouble amount(0.0);
    // As with tickets, the amount is kept in the accounting currency whatever the country, and
    // without a rate the line's document is not filled.
    if (!toAccounting(lineValue(row, AmountColumn), &amount)) {
        emit addLogEntry(tr("No hay tipo de cambio para convertir la póliza de la línea %1").arg(row + 1),
                         WarningMessage);
        return false;
    }
    const QString zero = QStringLiteral("0");
    const QString description = PayableEntries::description(entryPayable());
    // Positional like the ticket's values. The period is given as year and month, the date in
    // full, and the converted amount follows the five zeros.
    const QVariantList values{QVariant(),
                              QVariant(),
                              xdfDate->date().toString(QStringLiteral("yyyy-MM")),
                              xftSupplier->currentValue(),
                              xdfDate->date().toString(dateFormat),
                              processRequest(taxesConfigForm, QStringLiteral("ImportPercent"), QVariant()),
                              zero,
                              zero,
                              zero,
                              zero,
                              zero,
                              amount.toQString(NKAccountingDecimals::of(*this)),
                              QVariant(),
                              QVariant(),
                              QStringLiteral("1"),
                              componentName(),
                              payableReference(),
                              description};
    if (!putRecord(document, values, description))
        return false;
    document->processRequestExec(QStringLiteral("LoadSupplierData"), QVariant());
    // The description is given again after the supplier's data has been loaded.
    document->processRequestExec(QStringLiteral("SetDescription"), description);
    return true;
}

// Takes the invoice of each line that needs one, notes in ids which local record each row will
// name, and adds all the inserts to the transaction together. If one invoice fails or the user
// cancels, none is added.
bool FormAccountsPayable::appendInvoices(QMap<int, QString>* ids)
{
    // Having no line of these types is a success with nothing to add.
    if (!hasLineOfType({DocumentType::Invoice, DocumentType::CommonInvoice}))
        return true;
    NKComponentBase* ledger = _documents.begin(PayableDocuments::Invoice);
    const QStandardItemModel* lines = linesModel();
    if (!ledger || !lines)
        return false;
    PayableDocuments::Correction correction;
    correction.cancellable = true;
    const QDate date = xdfDate->date();
    // The limit is the first day of the payable's month: a payable of 2024-03-18 gives 2024-03-01.
    correction.dateLowerLimit = QDate(date.year(), date.month(), 1).toString(dateFormat);
    const QString table = PayableDocuments::table(PayableDocuments::Invoice);
    // Authorization and number of the invoices taken so far. The ledger receives the list before
    // each new one, so that it can check for repeats within this save.
    QStringList used;
    QStringList fragments;
    int number = 0;
    TKDouble commonVat(0.0);
    TKDouble otherCommonVat(0.0);
    int commonRow = -1;
    QString commonId;
    bool taken = true;
    for (int row = 0; taken && row < lines->rowCount() - 1; ++row) {
        const QString type = lineValue(row, DocumentTypeColumn);
        const bool common = type == QLatin1String(DocumentType::CommonInvoice);
        // Several lines may share one common invoice. Only the line whose CommonInvoiceRole is "1"
        // carries it; the others just take their share of its VAT.
        const bool carriesInvoice = type == QLatin1String(DocumentType::Invoice)
            || (common && lineValue(row, InvoiceColumn, CommonInvoiceRole) == QLatin1String("1"));
        if (common) {
            // Adds up over all the common lines, with or without the invoice. It is a member that
            // the entry reads later, so acceptFormPostCommit has to zero it before each attempt.
            _commonInvoiceTotal = _commonInvoiceTotal + NKDecimalText::value(lineValue(row, AmountColumn));
            _lastCommonInvoiceRow = row;
        }
        if (!carriesInvoice && !common)
            continue;
        ledger->processRequestExec(QStringLiteral("CheckRepeat"), used);
        const PayableDocuments::Document* invoice = _documents.take(
            PayableDocuments::Invoice, lineName(row), lineBasis(row), [this, row] { return fillInvoice(row); },
            carriesInvoice, correction,
            {QStringLiteral("VATAmount"), QStringLiteral("Discount"), QStringLiteral("Authorization"),
             QStringLiteral("Number")});
        // Both must hold: the document was taken, and cancelTransaction did not clear the flag
        // meanwhile.
        taken = invoice && _validationStatus;
        if (!taken)
            break;
        const QString vat = inPayableCurrency(invoice->answers.value(QStringLiteral("VATAmount")));
        writeLine(row, AmountColumn, DocumentVatRole, vat);
        // A line that shares the common invoice inserts nothing, so it adds neither a fragment nor
        // a number.
        if (!carriesInvoice) {
            otherCommonVat = otherCommonVat + NKDecimalText::value(vat);
            continue;
        }
        const QString discount = inPayableCurrency(invoice->answers.value(QStringLiteral("Discount")));
        writeLine(row, AmountColumn, DocumentDiscountRole, discount);
        fragments << invoice->fragment;
        // The local id counts the inserted invoices from 0 and must match the order of the
        // fragments. That is why number goes up only where a fragment is added.
        ids->insert(row, NKSaveValue::localId(table, number));
        if (common) {
            // Kept until the loop ends, because lines that share the invoice may still follow. A
            // VAT of 130 with 30 and 40 on the other common lines leaves 60 for this one.
            commonVat = NKDecimalText::value(vat);
            _commonInvoiceDiscount = NKDecimalText::value(discount);
            commonRow = row;
            commonId = NKSaveValue::localId(table, number);
        }
        ++number;
        // Written as authorization, hyphen, number.
        used << invoice->answers.value(QStringLiteral("Authorization")) + QLatin1Char('-')
                + invoice->answers.value(QStringLiteral("Number"));
    }
    // The common invoice's line carries what of its VAT the others leave.
    if (taken && commonRow >= 0)
        writeLine(commonRow, AmountColumn, DocumentVatRole, (commonVat - otherCommonVat).toQString(_decimalDigits));
    // A second pass, because a common line may stand above the one that carries the invoice, whose
    // id is not known until the first pass ends.
    for (int row = 0; taken && row < lines->rowCount() - 1; ++row) {
        if (lineValue(row, DocumentTypeColumn) == QLatin1String(DocumentType::CommonInvoice))
            ids->insert(row, commonId);
    }
    // Reached after a failure in the loop too, so that a begun round of documents is closed either
    // way.
    _documents.end(PayableDocuments::Invoice);
    return taken && appendDocuments(fragments);
}

// Works like appendInvoices for the air tickets. The new payable passes the same ids map to both,
// which cannot clash because a line has a single document type.
bool FormAccountsPayable::appendTickets(QMap<int, QString>* ids)
{
    if (!hasLineOfType({DocumentType::AirTicket}))
        return true;
    const QStandardItemModel* lines = linesModel();
    if (!_documents.begin(PayableDocuments::Ticket) || !lines)
        return false;
    PayableDocuments::Correction correction;
    correction.cancellable = true;
    QStringList fragments;
    bool taken = true;
    for (int row = 0; taken && row < lines->rowCount() - 1; ++row) {
        if (lineValue(row, DocumentTypeColumn) != QLatin1String(DocumentType::AirTicket))
            continue;
        const PayableDocuments::Document* ticket =
            _documents.take(PayableDocuments::Ticket, lineName(row), lineBasis(row),
                            [this, row] { return fillTicket(row); }, true, correction, {QStringLiteral("VATAmount")});
        taken = ticket && _validationStatus;
        if (!taken)
            break;
        writeLine(row, AmountColumn, DocumentVatRole, ticket->answers.value(QStringLiteral("VATAmount")));
        // The size is read before the fragment is added, so the first ticket gets 0, the second 1,
        // in the order of the inserts.
        ids->insert(row, NKSaveValue::localId(PayableDocuments::table(PayableDocuments::Ticket), fragments.size()));
        fragments << ticket->fragment;
    }
    _documents.end(PayableDocuments::Ticket);
    return taken && appendDocuments(fragments);
}

// Without the import documents' form a line of type 4 names no document.
bool FormAccountsPayable::appendImportDocuments(QMap<int, QString>* ids)
{
    // The form is looked up with component() and not requiredComponent(), since going without it
    // is an accepted case here.
    if (!hasLineOfType({DocumentType::ImportDocument})
        || !component(PayableDocuments::formName(PayableDocuments::ImportDocument)))
        return true;
    const QStandardItemModel* lines = linesModel();
    NKComponentBase* form = _documents.begin(PayableDocuments::ImportDocument);
    if (!form || !lines)
        return false;
    // The import document has no cancel: the user mends it or closes it.
    const PayableDocuments::Correction correction;
    // Number, total and tax number of each document taken so far, joined by hyphens, for the
    // form's check against repeats.
    QStringList used;
    QStringList fragments;
    bool taken = true;
    for (int row = 0; taken && row < lines->rowCount() - 1; ++row) {
        if (lineValue(row, DocumentTypeColumn) != QLatin1String(DocumentType::ImportDocument))
            continue;
        form->processRequestExec(QStringLiteral("CheckRepeat"), used);
        const PayableDocuments::Document* document = _documents.take(
            PayableDocuments::ImportDocument, lineName(row), lineBasis(row),
            [this, row] { return fillImportDocument(row); }, true, correction,
            {QStringLiteral("CurrentNumber"), QStringLiteral("Total"), QStringLiteral("NIT")});
        taken = document && _validationStatus;
        if (!taken)
            break;
        used << QStringList{document->answers.value(QStringLiteral("CurrentNumber")),
                            document->answers.value(QStringLiteral("Total")),
                            document->answers.value(QStringLiteral("NIT"))}
                    .join(QLatin1Char('-'));
        ids->insert(row, NKSaveValue::localId(PayableDocuments::table(PayableDocuments::ImportDocument),
                                              fragments.size()));
        fragments << document->fragment;
    }
    // The list belongs to this save only; emptying it keeps these documents from counting as
    // repeats in later work on that form.
    form->processRequestExec(QStringLiteral("CheckRepeat"), QStringList());
    _documents.end(PayableDocuments::ImportDocument);
    return taken && appendDocuments(fragments);
}

// Joins the documents of one kind into a single insert and adds it to the transaction. Nothing to
// add is a success. Fragments that cannot be joined stop the save, since the lines would otherwise
// name documents that are never inserted.
bool FormAccountsPayable::appendDocuments(const QStringList& fragments)
{
    if (fragments.isEmpty())
        return true;
    const QString insert = PayableDocuments::joined(fragments);
    if (insert.isEmpty()) {
        emit addLogEntry(tr("Los documentos de las líneas no se pudieron reunir en la grabación: no se grabó nada"),
                         FaultMessage);
        return false;
    }
    transactionXml() += insert;
    return true;
}

// Runs when a document asks for the whole transaction to be cancelled. Clearing the flag ends the
// document loops, which test it after each document, and grossing up is no longer offered for this
// payable.
void FormAccountsPayable::cancelTransaction(QVariant event)
{
    Q_UNUSED(event)
    _validationStatus = false;
    _grossingUpOffered = false;
    xbfGrossingUp->hide();
}

// ---- The entries --------------------------------------------------------------------------

void FormAccountsPayable::loadAccountEntry()
{
    fillPayableEntry();
}

// Fills the posting entry again on request, from the same sources as post(). It depends on
// _postingDate, which postInvoices sets, and fills nothing when postingVat finds no VAT to work
// from.
void FormAccountsPayable::loadAccountEntryPost()
{
    QStandardItemModel* lines = linesModel();
    NKComponentBase* detail = linesForm();
    if (!lines || !detail)
        return;
    TKDouble vat(0.0);
    QString creditConcept;
    if (_entries.postingVat(detail->processRequestExec(QStringLiteral("TotalPost"), QVariant()).toString(), *lines,
                            &vat, &creditConcept))
        _entries.fillPostingEntry(entryPayable(), _postingDate, vat, creditConcept);
}

void FormAccountsPayable::loadPayAccountEntry()
{
    if (_objectModel->rowCount() > 0)
        _entries.fillPaymentEntry(entryPayable());
}

bool FormAccountsPayable::fillPayableEntry()
{
    QStandardItemModel* lines = linesModel();
    if (!lines || _objectModel->rowCount() < 1)
        return false;
    // The retentions form may be absent; the entry is then filled with a null model for it.
    NKComponentBase* retentions = component(retentionsFormName);
    return _entries.fillPayableEntry(entryPayable(), *lines,
                                     retentions ? retentions->componentObjectModel() : nullptr);
}

// Extends the payable's basis with what the documents wrote into the lines and with every cell of
// the retentions. It must therefore be taken after the documents are appended, or a changed VAT
// would go unnoticed.
QString FormAccountsPayable::entryBasis()
{
    QStringList basis{payableBasis()};
    const QStandardItemModel* lines = linesModel();
    for (int row = 0; lines && row < lines->rowCount() - 1; ++row)
        basis << lineBasis(row) << lineValue(row, AmountColumn, DocumentVatRole)
              << lineValue(row, AmountColumn, DocumentDiscountRole) << lineValue(row, ConceptColumn, LaterVatRole);
    const NKComponentBase* retentions = component(retentionsFormName);
    const QStandardItemModel* retained = retentions ? retentions->componentObjectModel() : nullptr;
    for (int row = 0; retained && row < retained->rowCount(); ++row) {
        for (int column = 0; column < retained->columnCount(); ++column) {
            const QStandardItem* cell = retained->item(row, column);
            basis << (cell ? cell->data(NKItemRoles::ValueRole).toString() : QString());
        }
    }
    return basis.join(basisSeparator);
}

// The entry is taken as the user or the last attempt left it when nothing
// it is made of changed and the entry form still holds this payable's own.
bool FormAccountsPayable::appendEntry(int type, const QString& basis, const std::function<bool()>& fill)
{
    // The payable's entry and the posting entry each keep their own last basis. The reference
    // makes the assignments below change the member itself.
    QString& last = type == PayableEntries::payableEntryType ? _entryBasis : _postingEntryBasis;
    const bool regenerate = basis != last || !_entries.holdsOwnEntry(type, componentName(), payableReference());
    // Stored before the attempt and cleared again if filling fails, so that a retry does not take
    // a half-filled entry for a finished one.
    last = basis;
    // Stays true when the generator has no need to call the lambda, so keeping an existing entry
    // does not clear its basis.
    bool filled = true;
    const auto shares = NKAccountEntryGenerator::CostCenters::apportionedFor(componentName());
    const bool appended = NKAccountEntryGenerator::appendToSave(*this, regenerate, shares, [&filled, &fill] {
        filled = fill();
        return filled;
    });
    if (!filled)
        last.clear();
    return appended;
}

// ---- Saving a new payable -----------------------------------------------------------------

void FormAccountsPayable::acceptForm()
{
    // A stored payable is never saved by the base class from here; Accept on it means posting its
    // later documents.
    if (_currentAction == Editing)
        post();
    else
        NKComponentBase::acceptForm();
}

void FormAccountsPayable::acceptFormPreCommit()
{
    // With accounting off, the paid flag and the balance stay as the calling form left them.
    if (!_generateAccounting || _currentAction != Adding)
        return;
    xbfIsPayed->setChecked(false);
    // A new payable starts out owing its whole total.
    xrfBalance->setText(xrfTotal->text());
}

// The saved record carries the grossed-up total; the lines were grossed up
// once, and a save accepted again keeps them so.
QString FormAccountsPayable::acceptFormInitialCommit()
{
    // Every path returns empty text: the work lies in the changes to the fields and lines, not in
    // the result. _grossedUp keeps a retry from grossing up amounts that were already raised.
    if (!_grossingUpOffered || !xbfGrossingUp->isChecked() || _grossedUp)
        return QString();
    NKComponentBase* lines = linesForm();
    const QStringList grossed =
        lines ? lines->processRequestExec(QStringLiteral("GrossUpRetentions"), QVariant()).toStringList()
              : QStringList();
    // Two texts are needed, the new total and the new retentions; a shorter answer leaves the
    // payable as it was.
    if (grossed.size() < 2)
        return QString();
    _grossedUp = true;
    // Without blocking, setting the total would run verifyTotal, as any change of its text does.
    for (QLineEdit* field : QList<QLineEdit*>{xrfTotal, xrfBalance, ledRetentions})
        field->blockSignals(true);
    xrfTotal->setText(grossed.at(0));
    xrfBalance->setText(grossed.at(0));
    ledRetentions->setText(grossed.at(1));
    for (QLineEdit* field : QList<QLineEdit*>{xrfTotal, xrfBalance, ledRetentions})
        field->blockSignals(false);
    // Setting a field's text does not by itself make a QDataWidgetMapper write to its model, so
    // the new amounts are submitted here to reach the saved record.
    _widgetMapper->submit();
    return QString();
}

void FormAccountsPayable::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // appendInvoices adds to these members, so without the reset a second attempt would count the
    // common invoice twice.
    _commonInvoiceTotal = TKDouble(0.0);
    _commonInvoiceDiscount = TKDouble(0.0);
    _lastCommonInvoiceRow = -1;
    // Must be read before the next line turns _generateAccounting on again for later saves.
    const bool generating = _generateAccounting && _currentAction == Adding;
    _generateAccounting = true;
    _dataChanged = false;
    // The entry field generates a record only when all the documents below have been taken; every
    // earlier return leaves it off.
    xfcAccountEntry->setGenerateRecord(false);
    if (!generating)
        return;
    QMap<int, QString> invoices;
    QMap<int, QString> imports;
    // Evaluation stops at the first kind that fails. Tickets go into the invoices' map, since the
    // lines name both in the same column, while import documents have a map of their own.
    if (!appendInvoices(&invoices) || !appendImportDocuments(&imports) || !appendTickets(&invoices)) {
        _validationStatus = false;
        return;
    }
    // The lines name the documents this save inserts, and no other.
    if (NKComponentBase* lines = linesForm()) {
        QVariantMap invoiceIds;
        QVariantMap importIds;
        // QVariantMap keys are text, so row 2 is sent as "2".
        for (auto id = invoices.cbegin(); id != invoices.cend(); ++id)
            invoiceIds.insert(QString::number(id.key()), id.value());
        for (auto id = imports.cbegin(); id != imports.cend(); ++id)
            importIds.insert(QString::number(id.key()), id.value());
        // The order of the two maps matters: invoices and tickets first, import documents second.
        lines->processRequestExec(QStringLiteral("DocumentIds"), QVariantList{invoiceIds, importIds});
    }
    xfcAccountEntry->setGenerateRecord(true);
    // The entry comes last because its basis and its lines use the VAT and discounts the documents
    // have just written.
    if (!appendEntry(PayableEntries::payableEntryType, entryBasis(), [this] { return fillPayableEntry(); }))
        _validationStatus = false;
}

void FormAccountsPayable::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}

// ---- Posting a stored payable's later documents -------------------------------------------

void FormAccountsPayable::post()
{
    // A cancelled attempt leaves the flag false, which would stop this one at once.
    _validationStatus = true;
    // Drops what an earlier attempt added, so that its invoices are not sent again with the new
    // ones.
    transactionXml().clear();
    QMap<int, QString> ids;
    if (!postInvoices(&ids, &_postingDate) || !_validationStatus) {
        stopPosting();
        return;
    }
    // The user may leave every invoice invalid or at zero; there is then nothing to save, and a
    // message says so.
    if (ids.isEmpty()) {
        emit addLogEntry(tr("No se registró ninguna factura de los documentos posteriores: no se grabó nada."),
                         WarningMessage);
        stopPosting();
        return;
    }
    NKComponentBase* detail = linesForm();
    QStandardItemModel* lines = linesModel();
    TKDouble vat(0.0);
    QString creditConcept;
    if (!detail || !lines
        || !_entries.postingVat(detail->processRequestExec(QStringLiteral("TotalPost"), QVariant()).toString(), *lines,
                                &vat, &creditConcept)) {
        stopPosting();
        return;
    }
    // Without VAT to move there is no entry to book.
    const bool withEntry = _generateAccounting && vat > TKDouble(0.0);
    _generateAccounting = true;
    // The VAT and the concept are copied into the lambda; the date and the payable are read when
    // it runs.
    const auto fill = [this, vat, creditConcept] {
        return _entries.fillPostingEntry(entryPayable(), _postingDate, vat, creditConcept);
    };
    // The posting date is part of the basis, so an invoice given another date on a retry has its
    // entry made again.
    if (withEntry
        && !appendEntry(PayableEntries::postingEntryType, entryBasis() + _postingDate.toString(dateFormat), fill)) {
        stopPosting();
        return;
    }
    // An empty list means a key or amount could not be used. Nothing has been sent yet at this
    // point, so stopping leaves the stored payable unchanged.
    const QStringList updates = postingUpdates(ids, withEntry);
    if (updates.isEmpty()) {
        stopPosting();
        return;
    }
    setState(Saving);
    // Accept is switched off while the save is under way, so that it cannot be pressed twice.
    setWidgetEnabled(acceptButton, false);
    // Tells setComponentRowEditedPost to load the payable again once the server has answered.
    _reopenAfterPosting = true;
    addHeaderToRequestSet(QStringList{transactionXml()} + updates, true);
}

// Takes an invoice for each line still waiting for one. ids receives the posted rows and
// postingDate the date of the last of them. The result is false when no line is waiting, when a
// query fails or when the inserts cannot be joined.
bool FormAccountsPayable::postInvoices(QMap<int, QString>* ids, QDate* postingDate)
{
    const QStandardItemModel* lines = linesModel();
    if (!lines || !hasLineOfType({DocumentType::Later}))
        return false;
    if (!_documents.begin(PayableDocuments::Invoice))
        return false;
    PayableDocuments::Correction correction;
    correction.posting = true;
    correction.endsWithTheSave = false;
    QStringList fragments;
    bool asked = true;
    for (int row = 0; asked && row < lines->rowCount() - 1; ++row) {
        if (lineValue(row, DocumentTypeColumn) != QLatin1String(DocumentType::Later))
            continue;
        const TKDouble amount = NKDecimalText::value(lineValue(row, AmountColumn));
        // The full amount is written here; fillInvoice itself takes off what was already redeemed.
        writeLine(row, AmountColumn, DocumentAmountRole, lineValue(row, AmountColumn));
        const NKQueryAnswers::Answer exempt = _queries.ask(
            QStringLiteral("SELExempt"), QStringLiteral("fldExempt"), QStringLiteral("payExpensesConcept"),
            QStringLiteral("pkyExpensesConcept = %1").arg(NKSqlLiteral::quoted(lineValue(row, ConceptColumn))));
        // Without the concept's exempt percentage the VAT could not be worked out, so a failed
        // query ends the posting instead of counting as 0 percent.
        asked = exempt.succeeded();
        if (!asked) {
            emit addLogEntry(tr("No fue posible consultar el porcentaje exento del concepto de la línea %1")
                                 .arg(row + 1),
                             WarningMessage);
            break;
        }
        // An answer with no rows or an empty value is taken as 0, meaning nothing exempt.
        const QString percent = exempt.rows.value(0).simplified();
        // The exempt part as a share of the line: 1000 at 30 percent gives 300. Writing it anew on
        // each attempt also replaces the exempt amount the last invoice left here, so the basis
        // stays the same while nothing changes.
        writeLine(row, ConceptColumn, ExemptAmountRole,
                  (amount * NKDecimalText::value(percent.isEmpty() ? QStringLiteral("0") : percent)
                   / TKDouble(100.0))
                      .toQString(_decimalDigits));
        // The prefix keeps this basis from ever matching the one the same line had when the
        // payable was new.
        const PayableDocuments::Document* invoice = _documents.take(
            PayableDocuments::Invoice, lineName(row), QStringLiteral("posting") + lineBasis(row),
            [this, row] { return fillInvoice(row); }, true, correction,
            {QStringLiteral("Exempt"), QStringLiteral("VATAmount"), QStringLiteral("GrossTotal"),
             QStringLiteral("CurrentDate")});
        // An invoice the user left invalid is not posted.
        if (!invoice)
            continue;
        const QString gross = invoice->answers.value(QStringLiteral("GrossTotal"));
        // The user may have changed the invoice, so its own figures replace the ones calculated
        // above.
        writeLine(row, ConceptColumn, ExemptAmountRole, invoice->answers.value(QStringLiteral("Exempt")));
        writeLine(row, ConceptColumn, LaterVatRole, invoice->answers.value(QStringLiteral("VATAmount")));
        writeLine(row, RedeemedColumn, LaterGrossRole, gross);
        // An invoice of zero covers nothing: it is left out of the save and the line goes on
        // waiting.
        if (!(NKDecimalText::value(gross) > laterThreshold))
            continue;
        // The id is the invoice's place among the fragments, read before it is added. When several
        // invoices are posted, the date of the last one becomes the posting date.
        ids->insert(row, NKSaveValue::localId(PayableDocuments::table(PayableDocuments::Invoice), fragments.size()));
        fragments << invoice->fragment;
        *postingDate = QDate::fromString(invoice->answers.value(QStringLiteral("CurrentDate")), dateFormat);
    }
    _documents.end(PayableDocuments::Invoice);
    return asked && appendDocuments(fragments);
}

// The payable names its pending-VAT entry; each line whose invoice is
// posted names it and adds what it covered, and waits on while it is not
// covered whole.
QStringList FormAccountsPayable::postingUpdates(const QMap<int, QString>& ids, bool withEntry)
{
    NKComponentBase* detail = linesForm();
    const QString key = xpkAccountsPayable->text();
    // An empty result tells post() to stop, so nothing is sent for a payable without a real key.
    if (!detail || !NKSaveValue::isRecordKey(key))
        return {};
    // The payable's own update leads the save, so that the answer is its
    // own; it names the pending-VAT entry, or keeps the one it names.
    const QString stored = storedValue(QStringLiteral("codPendingTaxAccountEntry"));
    // In order of preference: the entry this save inserts, the one already stored, or NULL in the
    // text of the update.
    const QString pendingEntry = withEntry ? NKAccountEntryGenerator::entryLocalId()
                                           : (NKSaveValue::isRecordKey(stored) ? stored : QStringLiteral("NULL"));
    NKColumnRecord own;
    own.set(xpkAccountsPayable->fieldName(), key);
    own.set(QStringLiteral("codPendingTaxAccountEntry"), pendingEntry);
    QStringList updates{own.leadingUpdate(*this)};
    // The names must stay in the order of the values passed to editRecord below: key, document
    // type, invoice, amount redeemed.
    const QStringList fields{detail->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                             detail->processRequestExec(QStringLiteral("FLDDocumentType"), QVariant()).toString(),
                             detail->processRequestExec(QStringLiteral("FLDInvoice"), QVariant()).toString(),
                             QStringLiteral("fldAmountRedeemed")};
    for (auto id = ids.cbegin(); id != ids.cend(); ++id) {
        const int row = id.key();
        const QString line = lineValue(row, KeyColumn);
        // One unusable line gives up the whole posting; saving the others would leave its invoice
        // inserted but named by no line.
        if (!NKSaveValue::isRecordKey(line))
            return {};
        const QString gross = NKDecimalText::canonical(lineValue(row, RedeemedColumn, LaterGrossRole), _decimalDigits);
        // A negative amount would lower what the line has covered, so it is refused like one that
        // is no number.
        if (gross.isEmpty() || gross.startsWith(QLatin1Char('-')))
            return {};
        const TKDouble covered = NKDecimalText::value(lineValue(row, RedeemedColumn)) + NKDecimalText::value(gross);
        // A line of 1000 with 400 redeemed and an invoice of 600 has 0 left and becomes an
        // ordinary invoice line. With an invoice of 500 it has 100 left and keeps the type that
        // waits.
        const bool waits = !(NKDecimalText::value(lineValue(row, AmountColumn)) - covered < laterThreshold);
        // What the invoice covered is added to what the server holds, which
        // another till's invoice may have raised since this one read it.
        updates << detail->editRecord(
            {{line, waits ? QLatin1String(DocumentType::Later) : QLatin1String(DocumentType::Invoice), id.value(),
              QStringLiteral("%1 + %2").arg(fields.at(3), gross)}},
            fields, QString(), false);
    }
    return updates;
}

void FormAccountsPayable::stopPosting()
{
    // Turned on here too, since an attempt that stops early does not reach the line in post() that
    // restores it.
    _generateAccounting = true;
    _validationStatus = false;
    currentValidationStatus();
    setState(Ready);
    // The command bar, if the form has one, is told that the accepted record was not saved.
    if (auto* bar = findChild<NKComponentCommandBar*>())
        bar->acceptNotSaved();
}

void FormAccountsPayable::setComponentRowEditedPost()
{
    NKComponentBase::setComponentRowEditedPost();
    if (!_reopenAfterPosting)
        return;
    // Cleared before reopening, so that later edit answers do not reload the payable again.
    _reopenAfterPosting = false;
    reopen();
}

// The posted record is read again, its lines with it.
void FormAccountsPayable::reopen()
{
    // The key is read before the search, since opening the record loads new values into the field.
    const QString key = xpkAccountsPayable->text();
    QKSortFilterProxyModel* search = componentSearchModel();
    // Only rows the search model currently lists can be opened; if the payable is filtered out,
    // the form stays as it is.
    for (int row = 0; search && row < search->rowCount(); ++row) {
        const QModelIndex index = search->index(row, 0);
        if (index.data(NKItemRoles::ValueRole).toString() == key) {
            editSetupFromIndex(index);
            return;
        }
    }
}

// ---- Annulment ----------------------------------------------------------------------------

QString FormAccountsPayable::storedValue(const QString& column) const
{
    // Position 0 counts as not found, so the key column cannot be read this way. The value comes
    // from the loaded record, not from the widget on screen.
    const int position = headerFieldsMap(column);
    const QStandardItem* value = position > 0 ? _objectModel->item(0, position) : nullptr;
    return value ? value->text().simplified() : QString();
}

QString FormAccountsPayable::entryKey() const
{
    const QString key = storedValue(QStringLiteral("codAccountEntry"));
    // A link of "0" means no entry, so callers only have to test for empty text.
    return key == QLatin1String("0") ? QString() : key;
}

// The enabled payments of the payable. When its generating document asks,
// the payments that document made with it (a receipt paid in cash) are
// left out: the document reverses them in its own annulment request.
bool FormAccountsPayable::paymentsExist(bool fromOrigin, bool* exist)
{
    // Only enabled payments count, so a payable whose payments were all annulled can itself be
    // annulled.
    QString where =
        QStringLiteral("T0.pkyPayment = T1.codPayment AND T0.sysEnabled = 1 AND T1.codAccountsPayable = %1")
            .arg(NKSqlLiteral::quoted(xpkAccountsPayable->text()));
    const QString originForm = storedValue(QStringLiteral("fldParentComponent"));
    const QString originKey = storedValue(QStringLiteral("cosComponentKey"));
    // Most payments may have no origin. In SQL a comparison with NULL is neither true nor false,
    // and NOT of it would drop such a payment from the result; COALESCE turns NULL into empty text
    // so that it is still counted.
    if (fromOrigin && !originForm.isEmpty() && NKSaveValue::isRecordKey(originKey))
        where += QStringLiteral(" AND NOT (COALESCE(T0.fldParentComponent, '') = %1 AND "
                                "COALESCE(T0.cosComponentKey, '') = %2)")
                     .arg(NKSqlLiteral::quoted(originForm), NKSqlLiteral::quoted(originKey));
    const NKQueryAnswers::Answer payments = _queries.ask(QStringLiteral("SELPayments"), QStringLiteral("T0.pkyPayment"),
                                                         QStringLiteral("payPayment T0, payPaymentDetail T1"), where);
    *exist = !payments.rows.isEmpty();
    // *exist can be relied on only when this is true: a failed query also brings no rows.
    return payments.succeeded();
}

bool FormAccountsPayable::findGeneratedDocuments()
{
    // The lists are members, so keys found for a payable checked earlier must go first.
    _annulledInvoices.clear();
    _annulledTickets.clear();
    _annulledImports.clear();
    NKComponentBase* lines = linesForm();
    if (!lines)
        return false;
    // A payable opened just now may still wait for its lines.
    NKDocumentArrival arrival(*this);
    arrival.expectStoredLines(*lines);
    // Reading the lines before they arrive would find no documents and leave them standing after
    // the annulment, so running out of time refuses it.
    if (!arrival.wait(linesArrivalMs)) {
        emit addLogEntry(tr("No llegaron las líneas de la cuenta por pagar: no es posible anular"), WarningMessage);
        return false;
    }
    const QStandardItemModel* model = linesModel();
    bool invoices = false;
    for (int row = 0; model && row < model->rowCount() - 1; ++row) {
        const QString type = lineValue(row, DocumentTypeColumn).simplified();
        const QString document = lineValue(row, InvoiceColumn).simplified();
        const QString import = lineValue(row, ImportDocumentColumn).simplified();
        // Waiting lines count as well, because earlier postings may have given them invoices. A
        // line names only the last invoice posted for it, which is why invoices are asked of the
        // server by their origin and not just read from the lines.
        invoices = invoices || type == QLatin1String(DocumentType::Invoice)
            || type == QLatin1String(DocumentType::Later) || type == QLatin1String(DocumentType::CommonInvoice);
        if (type == QLatin1String(DocumentType::AirTicket) && !document.isEmpty())
            _annulledTickets << document;
        else if (type == QLatin1String(DocumentType::CommonInvoice) && !document.isEmpty())
            _annulledInvoices << document;
        else if (type == QLatin1String(DocumentType::ImportDocument) && !import.isEmpty())
            _annulledImports << import;
    }
    // Checked now, because annulment() skips the keys of a form it cannot find.
    if (!_annulledImports.isEmpty()
        && !requiredComponent(PayableDocuments::formName(PayableDocuments::ImportDocument)))
        return false;
    // Without a line that can have an invoice there is no need to ask the server.
    if (!invoices)
        return true;
    // The invoices the server keeps as generated by this payable, asked once.
    const QString ledger = PayableDocuments::formName(PayableDocuments::Invoice);
    const NKQueryAnswers::Answer generated = _queries.ask(
        QStringLiteral("SELInvoices"), QStringLiteral("pkyPurchasesLedger"),
        PayableDocuments::table(PayableDocuments::Invoice),
        QStringLiteral("fldParentComponent = %1 AND cosComponentKey = %2")
            .arg(NKSqlLiteral::quoted(componentName()), NKSqlLiteral::quoted(xpkAccountsPayable->text())));
    if (!generated.succeeded() || !requiredComponent(ledger)) {
        emit addLogEntry(tr("No fue posible extraer las facturas: no es posible anular"), WarningMessage);
        return false;
    }
    for (const QString& row : generated.rows) {
        const QString key = row.section(QLatin1Char('|'), 0, 0).simplified();
        // A common invoice may already be in the list from its lines, and each document should be
        // annulled once.
        if (!key.isEmpty() && !_annulledInvoices.contains(key))
            _annulledInvoices << key;
    }
    return true;
}

// Decides whether the payable may be annulled, and on the way collects the documents to annul with
// it. The cheaper checks come first; the wait for the lines and the search for invoices run only
// when nothing else forbids it.
bool FormAccountsPayable::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled payable stays annulled. Annulled with the document that
    // generated it, it goes with that document's right to annul.
    if (restore || (!fromOtherComponent && !NKRecordRights(*this).mayAnnul()))
        return false;
    // A payable without an entry of its own is annulled from the document that generated it, whose
    // request arrives with fromOtherComponent set.
    if (!fromOtherComponent && entryKey().isEmpty()) {
        emit addLogEntry(tr("La cuenta por pagar fue generada por otro componente. Debe realizar la operación en el "
                            "componente origen."),
                         WarningMessage);
        return false;
    }
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    bool paid = false;
    // A query that fails must not pass for a payable without payments, so it refuses the
    // annulment.
    if (!paymentsExist(fromOtherComponent, &paid)) {
        emit addLogEntry(tr("No fue posible consultar los pagos de la cuenta x pagar: no es posible anular"),
                         WarningMessage);
        return false;
    }
    if (paid) {
        emit addLogEntry(tr("La cuenta x pagar ya tiene pagos realizados. No es posible anular!"), WarningMessage);
        return false;
    }
    // The entry is annulled along with the payable, so its form has to be available before
    // anything begins.
    if (!entryKey().isEmpty() && !requiredComponent(entryFormName))
        return false;
    // Runs last among the checks and fills the lists that enableDisablePreCommitBlocks reads.
    if (!findGeneratedDocuments())
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryFormName);
    return true;
}

// Builds one update per usable key through the document's own form. Empty keys are passed over, so
// a payable without a posting entry needs no case of its own; an absent form gives an empty list.
QStringList FormAccountsPayable::annulment(const QString& formName, const QStringList& keys)
{
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* form = host ? host->findComponent(formName) : nullptr;
    QStringList blocks;
    for (const QString& key : keys) {
        // A link of "0" names no record.
        if (form && NKSaveValue::isRecordKey(key) && key != QLatin1String("0"))
            blocks << form->changeModifiersXML(key, annulModifiers, false);
    }
    return blocks;
}

// The payable's invoices, tickets and import documents, as the checks
// found them on the server, and the entry of its posted documents. The
// framework annuls its own entry, which its entry field links, with it.
QStringList FormAccountsPayable::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return {};
    // The posting entry is linked in its own column, apart from the payable's entry, so it has to
    // be added by hand.
    QStringList blocks = annulment(entryFormName, {storedValue(QStringLiteral("codPendingTaxAccountEntry"))});
    // The three lists are those left by the last enableDisableValidation, which must have
    // succeeded for this same payable just before.
    blocks << annulment(PayableDocuments::formName(PayableDocuments::Invoice), _annulledInvoices)
           << annulment(PayableDocuments::formName(PayableDocuments::Ticket), _annulledTickets)
           << annulment(PayableDocuments::formName(PayableDocuments::ImportDocument), _annulledImports);
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryFormName);
    return blocks;
}
