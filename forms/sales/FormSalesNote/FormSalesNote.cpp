/*
 * Runs the sales note screen and builds the single save that carries the note with its invoice,
 * payment document, item movement, accounting entry and, if needed, a new client. Queries are
 * answered through processCustomAnswerExec while the asking method waits, and their results are
 * left in members it then reads. Validation must come before the documents, because it reads the
 * authorization and the counterfoil book they use. When a document holds the save, _changePending
 * tells the next try whether to reuse the documents still open or build them again.
 */
#include "FormSalesNote.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKBrowseRecords.h"
#include "NKComponentBaseEmbedded.h"
#include "NKExchangeRateRecords.h"
#include "NKGeneratedRecord.h"
#include "NKGridCell.h"
#include "NKHeldDocument.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKMath.h"
#include "NKNoteAmounts.h"
#include "NKRecordModifiers.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTaxCaptions.h"
#include "NKValidatorCreator.h"
#include "NKWholeRecordLookup.h"
#include "SalesNoteAnnulment.h"
#include "SalesNoteBilledOrderNote.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormSalesNoteDetail");
const QString contractLinesForm = QStringLiteral("FormSalesNoteVehicleContract");
const QString salesConfigForm = QStringLiteral("FormSalesConfig");
const QString companyForm = QStringLiteral("FormCompany");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString clientQuery = QStringLiteral("SELCompany");
const QString clientKeyQuery = QStringLiteral("SELCompanyCod");
const QString namedClientKeyQuery = QStringLiteral("SELCompanyCod2");
const QString newClientProperty = QStringLiteral("NewClient");
const QString noTaxNumber = QStringLiteral("0");
const QString noneKey = QStringLiteral("0");
const QString billingForm = QStringLiteral("FormBillingSalesPlace");
const QString counterfoilForm = QStringLiteral("FormOrderNoteCounterfoil");
const QString counterfoilNumbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");
const QString counterfoilQuery = QStringLiteral("SELCounterfoil");
const QString numberQuery = QStringLiteral("SELNumberExists");
const QString completeRole = QStringLiteral("Complete");
const QString salesLedgerForm = QStringLiteral("FormSalesLedger");
const QString noteTable = QStringLiteral("slsSalesNote");
const QString authorizationForm = QStringLiteral("FormAuthorizationControl");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
// A sale takes its goods out of the warehouse: an egress of concept 801.
const QString egressType = QStringLiteral("2");
const QString saleConcept = QStringLiteral("801");
// A sale's money comes into a box or an account under concept 6.
const QString moneyIn = QStringLiteral("1");
const QString salePaymentConcept = QStringLiteral("6");
// The note's item cells: the item's category and type; services move no stock.
constexpr int lineCategoryRole = Qt::UserRole + 85;
constexpr int lineItemTypeRole = Qt::UserRole + 86;
const QString serviceItemType = QStringLiteral("2");
const QString messageStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");
// The largest key of a company: its key column is an unsigned 32-bit integer.
constexpr quint64 largestClientKey = 4294967295ULL;

const TKDouble zero(0.0);
const TKDouble hundred(100.0);

// The totals are shown again at every change of a line, most of the time
// with the text they hold; setting a line edit's text relays it out and
// repaints it even then. Its textChanged comes only of a new text.
void showTotal(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

// Likewise a field's status: its colour is given again only when the
// status changes.
void showStatus(DKLineField* field, bool valid)
{
    if (field->status() != valid)
        field->setStatus(valid);
}

// Keys travel as text, and both an empty text and "0" stand for no record. Surrounding spaces do
// not count, so " 0 " is none as well, while "00" is taken for a key.
bool isNone(const QString& key)
{
    const QString simplified = key.simplified();
    return simplified.isEmpty() || simplified == QLatin1String("0");
}

// A whole key in the range of company keys, or empty text.
QString clientKey(const QString& text)
{
    // Ten digits are enough for the largest key, so the length test keeps the conversion below far
    // from overflow. "0042" gives "42" and "4294967295" passes, while "0" and "4294967296" give
    // empty text.
    const QString simplified = text.simplified();
    if (simplified.isEmpty() || simplified.size() > 10)
        return QString();
    // Each character must be a plain digit, which also refuses signs, dashes and inner spaces: a
    // tax number such as "12-3" or "12 3" is no key.
    for (const QChar digit : simplified) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return QString();
    }
    const quint64 key = simplified.toULongLong();
    return key >= 1 && key <= largestClientKey ? QString::number(key) : QString();
}

} // namespace

// How a type of note is paid: the movement button's caption, form and
// column, which of the payment widgets show, whether a petty cash is needed
// and whether an invoice is issued.
struct FormSalesNote::PaymentKind
{
    bool known = false;
    // Kept untranslated, as QT_TR_NOOP only marks it for the translators; whoever shows the
    // caption passes it through tr().
    const char* movementCaption = "";
    QString movementForm;
    QString movementField;
    // Where the key of the payment document stands in the note's stored record; editSetup reads it
    // from there.
    int movementColumn = -1;
    bool pettyCash = false;
    bool collectionDate = false;
    bool bank = false;
    bool issuesInvoice = true;
};

FormSalesNote::PaymentKind FormSalesNote::paymentKind(const QString& type)
{
    // Types 1 and 6 are paid into a petty cash, types 2, 5 and 7 leave a receivable, 3 is a check
    // and 4 a bank movement; 6 and 7 issue no invoice. Text that is not a number converts to 0 and
    // ends in the default kind, whose known flag is false. Callers test that flag before they use
    // the rest.
    const int kind = type.simplified().toInt();
    switch (kind) {
    case 1:
    case 6:
        return {true, QT_TR_NOOP("Mov.Caja"), QStringLiteral("FormPettyCashMovement"),
                QStringLiteral("codPettyCashMovement"), PettyCashMovementColumn, true, false, false, kind == 1};
    case 2:
    case 5:
    case 7:
        return {true, QT_TR_NOOP("CxC"), QStringLiteral("FormAccountsReceivable"),
                QStringLiteral("codAccountReceivable"), AccountReceivableColumn, false, true, false, kind != 7};
    case 3:
        return {true, QT_TR_NOOP("Cheque"), QStringLiteral("FormCheck"), QStringLiteral("codCheck"), CheckColumn,
                false, false, false, true};
    case 4:
        return {true, QT_TR_NOOP("Mov.Banco"), QStringLiteral("FormBankMovement"),
                QStringLiteral("codBankMovement"), BankMovementColumn, false, false, true, true};
    default:
        return {};
    }
}

int FormSalesNote::componentType()
{
    return Transaction;
}

QIcon FormSalesNote::icon()
{
    return QIcon();
}

QString FormSalesNote::title()
{
    return tr("Nota de Venta");
}

QString FormSalesNote::componentName()
{
    return QStringLiteral("FormSalesNote");
}

QString FormSalesNote::dbTable()
{
    return noteTable;
}

void FormSalesNote::uiSetup()
{
    setupUi(this);
}

// ---- Asking the other forms -----------------------------------------------------------

// A configuration form's answer; empty, with the framework's word in the
// log, when the form is not loaded.
QVariant FormSalesNote::askConfig(const QString& form, const QString& request)
{
    return processRequest(form, request, QVariant());
}

int FormSalesNote::linesPrecision() const
{
    const QVariant precision = askComponent(linesForm, QStringLiteral("Precision"));
    // Only an invalid answer, as when the lines form is missing, takes the fallback; an answer of
    // 0 decimals is respected.
    return precision.isValid() ? precision.toInt() : NKAccountingDecimals::fallback;
}

TKDouble FormSalesNote::fieldAmount(const QWidget* field) const
{
    // A widget that is not a line edit counts as empty text. Every total on this screen is read
    // through here, so all of them follow the same rule for turning text into an amount.
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    return NKInvoiceLedger::amount(edit ? edit->text() : QString());
}

QString FormSalesNote::convert(NKComponentBaseEmbedded* page, const QVariant& argument) const
{
    // The argument is a list of source currency, target currency and amount. Without a rate page
    // the result is empty text, not the unconverted amount.
    return page ? page->processRequestExec(QStringLiteral("ConvertCurrency"), argument).toString() : QString();
}

// ---- Building the screen ------------------------------------------------------------------

void FormSalesNote::createUIPost()
{
    _annulment = new SalesNoteAnnulment(*this);
    // Both pages come from the same form: the first holds the rate the note is converted at, the
    // second the official rate that only ConvertCurrencyToBase uses. When the rate form is missing
    // both stay null, and their uses are guarded for that.
    if (NKComponentBase* rates = component(QStringLiteral("FormExchangeRateDetail"))) {
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        _officialRateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    // The forms that receive the note's documents are opened later, by the first new note in
    // addSetup, so that building the screen alone does not load them.
    _linkedFormsPending = true;
    _amountDigits = NKAccountingDecimals::fallback;
    _billsOrder = false;
    xftPettyCash->setCustomValidator(
        NKValidatorCreator::createValidator(this, QStringLiteral("MEDIUMINT"), QStringLiteral("UNSIGNED"), QString()));
    xrfToPay->setCustomValidator(
        NKValidatorCreator::createValidator(this, QStringLiteral("DECIMAL"), QStringLiteral("20,10"), QString()));
    xrfNIT->setCustomValidator(
        NKValidatorCreator::createValidator(this, QStringLiteral("VARCHAR"), QStringLiteral("20"), QString()));
    xrfName->setCustomValidator(
        NKValidatorCreator::createValidator(this, QStringLiteral("VARCHAR"), QStringLiteral("100"), QStringLiteral("TEXT")));
    xrfToPay->setText(QStringLiteral("0"));
    // What the client hands over only computes the change: it is not
    // stored, and left empty it holds no save back.
    xrfToPay->setNull(true);
    ledChange->setText(QStringLiteral("0"));
    xftPriceList->setNull(true);
    // The context is the record's own modifier: a note may go without.
    xftContext->setNull(true);
    xftVehicleContract->hide();

    connect(xrfToPay, &QLineEdit::textChanged, this, &FormSalesNote::calculateChange);
    connect(xrfNetTotal, &QLineEdit::textChanged, this, &FormSalesNote::calculateChange);
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::currencyChanged);
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::recalculateER);
    for (QComboBox* combo : QList<QComboBox*>{xfcWarehouse, xfcSalesPlace, xfcBankDetail})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::currencyChanged);
    // These two handlers write into each other's field. They hang on editingFinished, which comes
    // when the user leaves the field, and not on textChanged, which setText raises too; with the
    // latter they would keep calling each other.
    connect(xrfTotalGlobalDiscount, &QLineEdit::editingFinished, this, &FormSalesNote::calculateGlobalDiscountPercent);
    connect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormSalesNote::calculateGlobalDiscount);
    // textEdited comes only from typing. The save writes an SQL expression into this field with
    // setText and later puts the typed number back; with textChanged both would mark the note as
    // changed and force its documents to be rebuilt.
    connect(xrfNumber, &QLineEdit::textEdited, this, &FormSalesNote::currencyChanged);
    connect(xtfDescription, &QPlainTextEdit::textChanged, this, &FormSalesNote::saveCurrentDesc);
    if (_rateSubForm)
        connect(_rateSubForm, &NKComponentBaseEmbedded::customData, this, &FormSalesNote::exchangeRateChanged);
    // A new note date moves the collection date along, and that field's own signal then marks the
    // note as changed.
    connect(xdfDate, &QDateEdit::dateChanged, xdfColDate, &QDateEdit::setDate);
    connect(xdfColDate, &QDateEdit::dateChanged, this, &FormSalesNote::currencyChanged);
    connect(xfcBank, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::bankChanged);
    connect(xbfGetCompany, &QCheckBox::clicked, this, &FormSalesNote::enableLoadCompanyFromID);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));

    // No linked document is generated until a payment kind or a save turns it on.
    for (DKForeignComponent* document : {xfcAccountEntry, xfcMovement, xfcItemMovement, xfcInvoice})
        document->setGenerateRecord(false);
    for (QWidget* widget : QList<QWidget*>{lblGdsc, xrfGlobalDiscountPercent, xrfTotalGlobalDiscount})
        widget->hide();
    // Starts loading the configuration early; addSetup waits for it before the first question is
    // asked.
    if (NKComponentBase* config = component(salesConfigForm))
        config->activateInit();
    setBankingShown(false);
}

// ---- New note ---------------------------------------------------------------------------

bool FormSalesNote::addCondition()
{
    // Without a single exchange rate record a new note is refused at once, before any of its
    // fields is set up.
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormSalesNote::editCondition()
{
    // Stored notes are not edited in place; editSetupConf locks their fields to match.
    return false;
}

void FormSalesNote::addSetup()
{
    // The configuration must be complete before the default description is asked for below, or the
    // new note would start with an empty one.
    if (NKComponentBase* config = component(salesConfigForm))
        waitComponentInit(config);
    _defaultDescription = askConfig(salesConfigForm, QStringLiteral("UseDescription")).toBool()
                              ? askConfig(salesConfigForm, QStringLiteral("DefaultDescription")).toString()
                              : QString();
    if (_linkedFormsPending) {
        // The flag is lowered before the forms are opened, so that another call arriving while one
        // of them is being waited for does not open them all again.
        _linkedFormsPending = false;
        if (NKComponentBase* pettyCash = component(QStringLiteral("FormPettyCash")))
            pettyCash->activate();
        for (const char* name : {"FormAccountEntry", "FormAccountsReceivable", "FormAccountsReceivableConcept",
                                 "FormItemMovement", "FormItemCategory", "FormItemMovementConsolidated",
                                 "FormIncomeConcept"}) {
            if (NKComponentBase* linked = component(QLatin1String(name)))
                linked->activateInit();
        }
        // Of the forms opened here only the income concepts are waited for; the others finish
        // loading in their own time.
        if (NKComponentBase* concepts = component(QStringLiteral("FormIncomeConcept")))
            waitComponentInit(concepts);
    }
    NKComponentBase::addSetup();
}

void FormSalesNote::addSetupConf()
{
    // Both slots are cut off while the rate pages are set up, then connected once. Disconnecting
    // first also keeps the connections from piling up, since this runs for every new note and a
    // doubled slot would ask for each rate twice.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormSalesNote::getExchangeRate);
    disconnect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::typeChanged);
    for (NKComponentBaseEmbedded* page : {_rateSubForm.data(), _officialRateSubForm.data()})
        if (page)
            page->addSetup();
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormSalesNote::getExchangeRate);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormSalesNote::typeChanged);
    disconnect(xftOrderNote, SIGNAL(editingFinished()), this, SLOT(enableType()));
    connect(xftOrderNote, SIGNAL(editingFinished()), this, SLOT(enableType()));
    // Both are called outright, because no signal comes when the date and the type already hold
    // the values a new note starts with.
    getExchangeRate(QDate::currentDate());
    typeChanged(xfcType->currentIndex());
    for (QWidget* widget : QList<QWidget*>{xdfDate, xfcType, xfcCurrency, xfcWarehouse, xfcSalesPlace, xftOrderNote,
                                           xrfNumber, xftClient, xftSeller})
        widget->setEnabled(true);
    xftVehicleContract->setEnabled(false);
    xrfTotalGlobalDiscount->setEnabled(true);
    xrfGlobalDiscountPercent->setEnabled(
        !askConfig(salesConfigForm, QStringLiteral("DisableGlobalDiscount")).toBool());
    for (DKForeignComponent* document : {xfcAccountEntry, xfcMovement, xfcItemMovement, xfcInvoice})
        document->setEnabled(false);
    xrfToPay->setText(QStringLiteral("0"));
    ledChange->setText(QStringLiteral("0"));
    for (QWidget* widget : QList<QWidget*>{xrfToPay, ledChange, lblToPay, lblChange})
        widget->show();
    ledTotalSold->setText(QStringLiteral("0"));
    askComponent(linesForm, QStringLiteral("SetEnabled"), true);
    _changePending = false;
    ledTotalDiscount->setText(QStringLiteral("0"));
    xrfGrossTotal->setText(QStringLiteral("0"));
    calculateTotal();
    // Raised so that the first save builds its documents, instead of taking over any left open by
    // an earlier note.
    _changePending = true;
    // No rate sheet has been changed for this note yet; exchangeRateChanged raises this flag when
    // the rate page reports a change.
    _rateChangePending = false;
    _amountDigits = NKAccountingDecimals::of(*this);
    // A new note starts as type 1, paid into a petty cash. If another type was showing, the signal
    // connected above runs typeChanged and the payment widgets follow.
    xfcType->setCurrentValue(QStringLiteral("1"));
    xtfDescription->setPlainText(_defaultDescription);
    if (_objectModel)
        _objectModel->setProperty("Desc", _defaultDescription);
    _billsOrder = false;
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);

    NKMainWindowBase* host = mainWindow();
    if (host) {
        // A user tied to a warehouse gets it filled in and locked. The sales place below is only a
        // default: it is filled in as well but stays open to change.
        if (!host->userWarehouse().isEmpty()) {
            xfcWarehouse->setCurrentValue(host->userWarehouse());
            xfcWarehouse->setEnabled(false);
        }
        if (!host->userSalesPlace().isEmpty())
            xfcSalesPlace->setCurrentValue(host->userSalesPlace());
        xftPriceList->setCurrentValue(host->userPriceList());
        xftSeller->setCurrentValue(host->userSeller());
        xftSeller->prepareForeignValidation();
        xftPettyCash->setCurrentValue(host->userPettyCash());
    }
    xbfGetCompany->show();
    xbfGetCompany->setChecked(askConfig(salesConfigForm, QStringLiteral("LoadClientFromID")).toBool());
    connectTaxNumber(xbfGetCompany->isChecked());
    // Says whether the tax number was looked up and belongs to nobody. applyNewClient sets it to
    // "1", every client found or picked sets it back to "0", and validateForm reads it to decide
    // whether the key in the client field has to be worked out again.
    xftClient->setProperty(qPrintable(newClientProperty), QStringLiteral("0"));
    _clientNotLookedUp = false;
    for (QLineEdit* field : QList<QLineEdit*>{xrfNIT, xrfName})
        field->clear();
    for (QWidget* widget : QList<QWidget*>{xrfNIT, xrfName, lblNIT, lblName})
        widget->show();
    xdfDate->setFocus();
    setTaxNumberCaptions();
    xbfPrintAccountEntry->hide();
}

void FormSalesNote::activatePost()
{
    NKComponentBase::activatePost();
    xtfDescription->setPlainText(_defaultDescription);
}

void FormSalesNote::setTaxNumberCaptions()
{
    const QString country = askConfig(QStringLiteral("FormRegionConfig"), QStringLiteral("Country")).toString();
    // For a country without a known tax number name the captions stay as they are.
    if (!NKTaxCaptions::known(country))
        return;
    const QString taxNumber = NKTaxCaptions::taxNumber(country);
    lblNIT->setText(tr("%1:").arg(taxNumber));
    xbfGetCompany->setText(tr("Cargar compañia cuando se cambia el %1?").arg(taxNumber));
}

// ---- Viewing a stored note ----------------------------------------------------------------

void FormSalesNote::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // Putting the stored date into the field would otherwise fetch the last rate of that day over
    // the rate the note was saved with. addSetupConf connects the slot again for the next new
    // note.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormSalesNote::getExchangeRate);
    for (QWidget* widget : QList<QWidget*>{lblBank, lblBankDetail, lblPettyCash, xfcBank, xfcBankDetail,
                                           xftPettyCash, lblColDate, xdfColDate})
        widget->hide();
    const QStringList raw = values.toStringList();
    // The address and phone lists arrive later, once the client is known, so the saved keys are
    // kept aside and postFillForeignModel selects them when each list is filled.
    _savedDeliveryAddress = raw.value(DeliveryAddressColumn);
    _savedFixedPhone = raw.value(FixedPhoneColumn);
    _savedMobilePhone = raw.value(MobilePhoneColumn);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    const PaymentKind kind = paymentKind(raw.value(TypeColumn));
    if (kind.known) {
        lblMovement->setText(tr(kind.movementCaption));
        xfcMovement->setForeignComponentName(kind.movementForm);
        xfcMovement->setFieldName(kind.movementField);
        xfcMovement->setCurrentValue(raw.value(kind.movementColumn));
        xfcMovement->setEnabled(true);
        if (_widgetMapper) {
            // The movement field serves several forms, and each keeps its key in another column of
            // the note. The old mapping is removed and the field is mapped to the column of this
            // kind; a position of 0 or less means the record has no such column, and the field
            // then stays unmapped.
            _widgetMapper->removeMapping(xfcMovement);
            const int column = headerFieldsMap(kind.movementField);
            if (column > 0)
                _widgetMapper->addMapping(xfcMovement, column);
        }
    }
    xtfDescription->setPlainText(raw.value(DescriptionColumn));
}

void FormSalesNote::editSetupConf()
{
    _amountDigits = NKAccountingDecimals::of(*this);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    for (NKComponentBaseEmbedded* page : {_rateSubForm.data(), _officialRateSubForm.data()}) {
        if (!page)
            continue;
        page->addSetup();
        // The pages show the rate record stored with the note, not the latest one.
        page->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    for (DKForeignComponent* document : {xfcAccountEntry, xfcMovement, xfcItemMovement, xfcInvoice})
        document->setEnabled(true);
    askComponent(linesForm, QStringLiteral("SetEnabled"), false);
    for (QWidget* widget : QList<QWidget*>{xdfDate, xfcType, xfcCurrency, xfcWarehouse, xfcSalesPlace, xftOrderNote,
                                           xftVehicleContract, xrfNumber, xftClient, xftSeller, xrfTotalGlobalDiscount,
                                           xrfGlobalDiscountPercent})
        widget->setEnabled(false);
    for (QWidget* widget : QList<QWidget*>{xrfToPay, ledChange, lblToPay, lblChange})
        widget->hide();
    // The documents of a stored note exist already, so there is nothing to rebuild. The total is
    // worked out again only to fill the figures shown.
    _changePending = false;
    calculateTotal();
    for (QWidget* widget : QList<QWidget*>{xbfGetCompany, xrfNIT, xrfName, lblNIT, lblName})
        widget->hide();
    // The tax number field has just been hidden, and it must not start a client search while a
    // stored note is on the screen.
    connectTaxNumber(false);
    disconnect(xftOrderNote, SIGNAL(editingFinished()), this, SLOT(enableType()));
    setTaxNumberCaptions();
    xbfPrintAccountEntry->show();
}

void FormSalesNote::postFillForeignModel(const QString& foreignComponentName)
{
    // Only a stored note has saved choices to restore; while adding, each list keeps the entry it
    // was filled with.
    if (_currentAction != Editing)
        return;
    const auto select = [](QComboBox* combo, const QString& key) {
        const int index = combo->findData(key, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An address or phone that is no longer among the client's gives -1, and the list is left
        // as it stands.
        if (index >= 0)
            combo->setCurrentIndex(index);
    };
    if (foreignComponentName == QLatin1String("FormCompanyAddress")) {
        select(xfcDeliveryAddress, _savedDeliveryAddress);
    } else if (foreignComponentName == QLatin1String("FormCompanyPhone")) {
        select(xfcFixedContactPhone, _savedFixedPhone);
        select(xfcMovilContactPhone, _savedMobilePhone);
    }
}

// ---- Payment kinds ----------------------------------------------------------------------

void FormSalesNote::typeChanged(int index)
{
    Q_UNUSED(index)
    calculateChange();
    // Another type means another payment document, so whatever an earlier held save built has to
    // be built again.
    _changePending = true;
    // The payment widgets are arranged here for new notes only; for a stored note editSetup sets
    // up the movement field from the saved type.
    if (_currentAction != Adding)
        return;
    const PaymentKind kind = paymentKind(xfcType->currentValue());
    if (!kind.known)
        return;
    // The bank forms are loaded the first time a note is paid through a bank. The initComplete
    // tests keep later choices of the same type from loading them again.
    if (kind.bank) {
        NKComponentBase* movements = component(QStringLiteral("FormBankMovement"));
        NKComponentBase* types = component(QStringLiteral("FormBankMovementType"));
        if (movements && !movements->initComplete())
            movements->activateInit();
        if (types && !types->initComplete()) {
            types->activateInit();
            if (NKComponentBase* concepts = component(QStringLiteral("FormBankMovementTypeConcept")))
                types->browseRecordsXML(concepts->dbTable(), 0, true, true, QString(), true, false, false, false);
        }
    }
    setPaymentKind(kind);
}

void FormSalesNote::setPaymentKind(const PaymentKind& kind)
{
    lblMovement->setText(tr(kind.movementCaption));
    xfcMovement->setForeignComponentName(kind.movementForm);
    xfcMovement->setFieldName(kind.movementField);
    xfcMovement->setGenerateRecord(true);
    lblPettyCash->setVisible(kind.pettyCash);
    xftPettyCash->setVisible(kind.pettyCash);
    // The petty cash is demanded only where the kind uses it. When the field is hidden it must be
    // allowed to stay empty, or the save would be held by something the user cannot see.
    xftPettyCash->setNull(!kind.pettyCash);
    lblColDate->setVisible(kind.collectionDate);
    xdfColDate->setVisible(kind.collectionDate);
    for (QWidget* widget : QList<QWidget*>{lblBank, xfcBank, lblBankDetail, xfcBankDetail})
        widget->setVisible(kind.bank);
    xfcInvoice->setGenerateRecord(kind.issuesInvoice);
}

void FormSalesNote::enableType()
{
    _changePending = true;
    if (_currentAction != Adding || !xftOrderNote->currentValue().simplified().isEmpty())
        return;
    // Reached only when the order note field was left empty on a new note. It undoes what
    // takeOrderNote did: the type opens again, the movement is generated again, and the lines are
    // unlocked and then cleared, since they came from the order note.
    _billsOrder = false;
    xfcMovement->setGenerateRecord(true);
    xfcType->setEnabled(true);
    askComponent(linesForm, QStringLiteral("SetEnabled"), true);
    askComponent(linesForm, QStringLiteral("Clear"));
}

// ---- Flags and rates --------------------------------------------------------------------

void FormSalesNote::dataChanged()
{
    // This flag means that documents built by an earlier, held save no longer match the note: the
    // next save closes and rebuilds them. While it is down, a document the user has completed in
    // the meantime is sent as it stands.
    _changePending = true;
}

void FormSalesNote::currencyChanged()
{
    _changePending = true;
}

void FormSalesNote::recalculateER()
{
    _changePending = true;
}

void FormSalesNote::exchangeRateChanged()
{
    // A changed rate raises two flags: the documents must be rebuilt, and the save must also link
    // the note and the documents it sends to the new rate sheet.
    _rateChangePending = true;
    _changePending = true;
}

void FormSalesNote::getExchangeRate(QDate date)
{
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), day);
    NKMainWindowBase* host = mainWindow();
    // Under SOAP only the note's own rate page is asked; the official page keeps the rate it
    // shows.
    if (_officialRateSubForm && !(host && host->isSoapEnabled()))
        _officialRateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), day);
}

void FormSalesNote::bankChanged()
{
    // The accounts on offer depend on the bank, so they are asked for again. A bank movement built
    // for the previous bank is out of date, hence the flag below.
    processRequest(QStringLiteral("FormBankDetail"), QStringLiteral("BrowsePerBank"),
                   QVariantList{xfcBank->currentValue(), componentName()});
    _changePending = true;
}

void FormSalesNote::saveCurrentDesc()
{
    const QString text = xtfDescription->toPlainText();
    // The description is kept in two more places besides the widget: the "Desc" property of the
    // record model and the "TxtValue" property of the widget. Every change of the text passes
    // here, so both follow it.
    if (_objectModel)
        _objectModel->setProperty("Desc", text);
    xtfDescription->setProperty("TxtValue", text);
}

// ---- Amounts ----------------------------------------------------------------------------

void FormSalesNote::calculateTotal()
{
    // The percent and the net come from the gross total, the global discount and the sum of the
    // lines' discounts. Writing a new net total raises textChanged, and with it calculateChange,
    // so the change to hand back follows without a call here.
    const NKNoteAmounts::Totals totals = NKNoteAmounts::totals(
        fieldAmount(xrfGrossTotal), fieldAmount(xrfTotalGlobalDiscount), fieldAmount(ledTotalDiscount));
    showTotal(xrfTotalDiscountPercent, totals.partialPercent.toQString(_amountDigits));
    showTotal(xrfNetTotal, totals.net.toQString(_amountDigits));
    // A net of exactly zero is accepted, as in a note discounted in full; once the discounts
    // exceed the gross, the three fields are marked invalid.
    const bool valid = totals.net >= zero;
    for (DKRegularField* field : {xrfGlobalDiscountPercent, xrfNetTotal, xrfTotalGlobalDiscount})
        showStatus(field, valid);
}

// The global discount keeps its percent of what the partial discount
// leaves of the gross total.
void FormSalesNote::calculateDiscount()
{
    showGlobalDiscount(linesPrecision());
}

void FormSalesNote::showGlobalDiscount(int linesDigits)
{
    // The lines' own discounts come off first. With a gross of 200, line discounts of 20 and a
    // global percent of 10, the base is 180 and the global discount 18.
    const TKDouble base = fieldAmount(xrfGrossTotal) - fieldAmount(ledTotalDiscount);
    const TKDouble globalDiscount = NKNoteAmounts::share(fieldAmount(xrfGlobalDiscountPercent), base);
    showTotal(xrfTotalGlobalDiscount, globalDiscount.toQString(linesDigits));
}

// The lines' gross total and the sum of their discounts, both at once, so
// that every total is worked out once from the two and a field is set only
// with its final text.
void FormSalesNote::showLineTotals(const QString& gross, const QString& partialDiscount, int linesDigits)
{
    showTotal(xrfGrossTotal, gross);
    showTotal(ledTotalDiscount, partialDiscount);
    // The totals depend on nothing but that state: as it was when they
    // were last worked out, they come to what the fields show.
    if (_lineTotalsWorkedOut && *_lineTotalsWorkedOut == lineTotalsState(linesDigits))
        return;
    showGlobalDiscount(linesDigits);
    calculateTotal();
    // The state is taken after the fields were written, so it describes the finished result. The
    // next call with the same line totals finds exactly these texts and stops before working
    // anything out.
    _lineTotalsWorkedOut = lineTotalsState(linesDigits);
}

FormSalesNote::LineTotalsState FormSalesNote::lineTotalsState(int linesDigits) const
{
    LineTotalsState state;
    // The results are part of the state along with the inputs: when another method rewrites a
    // total or a status, the comparison fails and the totals are worked out again. The precisions
    // belong to it because the same amounts give other texts under other decimals.
    state.texts = {ledTotalDiscount->text()};
    state.figures = {linesDigits, _amountDigits, NKMath::globalPrecision(), NKMath::outputPrecision()};
    for (const DKRegularField* field : {xrfGrossTotal, xrfGlobalDiscountPercent, xrfTotalGlobalDiscount,
                                        xrfTotalDiscountPercent, xrfNetTotal}) {
        state.texts << field->text();
        state.figures << int(field->status());
    }
    return state;
}

void FormSalesNote::calculateGlobalDiscount()
{
    _changePending = true;
    const int digits = linesPrecision();
    const NKNoteAmounts::GlobalShare share = NKNoteAmounts::globalShare(fieldAmount(xrfGlobalDiscountPercent));
    // A text comes back only when the percent has to be shown differently from what was typed. The
    // slot is disconnected while the field is rewritten, so that this method cannot be started
    // again from inside itself.
    if (!share.shownPercent.isEmpty()) {
        disconnect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormSalesNote::calculateGlobalDiscount);
        xrfGlobalDiscountPercent->setText(share.shownPercent);
        connect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormSalesNote::calculateGlobalDiscount);
    }
    // The share is a fraction and multiplies directly: 0.1 of a base of 180 gives 18.
    const TKDouble discount = (fieldAmount(xrfGrossTotal) - fieldAmount(ledTotalDiscount)) * share.share;
    xrfTotalGlobalDiscount->setText(discount.toQString(digits));
    calculateTotal();
}

void FormSalesNote::calculateGlobalDiscountPercent()
{
    _changePending = true;
    const int digits = linesPrecision();
    const TKDouble base = fieldAmount(xrfGrossTotal) - fieldAmount(ledTotalDiscount);
    // The way back from an amount to its percent: 18 on a base of 180 gives 18 / 180 * 100 = 10. A
    // base of zero or less gives 0, which also avoids dividing by zero. The call at the end sends
    // the percent through the same path as a typed one, so both fields and the totals come from
    // one calculation.
    const TKDouble percent = base > zero ? (fieldAmount(xrfTotalGlobalDiscount) / base) * hundred : zero;
    xrfGlobalDiscountPercent->setText(percent.toQString(digits));
    calculateGlobalDiscount();
}

void FormSalesNote::calculateChange()
{
    const TKDouble net = fieldAmount(xrfNetTotal);
    // The change is what the client hands over less the net total, and it is negative while that
    // is not enough: 100 against 120 shows -20. The field is marked valid all the same, because it
    // only serves this calculation.
    showTotal(ledChange, (fieldAmount(xrfToPay) - net).toQString(_amountDigits));
    showStatus(xrfToPay, true);
    // The contract and banking fields depend on the net total and its currency. The conversion is
    // passed in as a function, so the helper works with whatever rate the note's page holds.
    NKBankingFields::follow(
        *this, xrfNetTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) {
            return convert(_rateSubForm, QVariantList{from, to, amount});
        },
        lblContract, xrfContract, xbfBanking);
}

void FormSalesNote::setBankingShown(bool shown)
{
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, shown);
}

// ---- Client and seller ------------------------------------------------------------------

void FormSalesNote::connectTaxNumber(bool connected)
{
    // Disconnecting first lets this be called any number of times: at most one connection remains,
    // and a tax number is searched once.
    disconnect(xrfNIT, &QLineEdit::editingFinished, this, &FormSalesNote::getCompany);
    if (connected)
        connect(xrfNIT, &QLineEdit::editingFinished, this, &FormSalesNote::getCompany);
}

void FormSalesNote::enableLoadCompanyFromID(bool enable)
{
    connectTaxNumber(enable);
}

QString FormSalesNote::userDefault(const QString& value, const QString& fallback) const
{
    // For a client whose record says "0" or nothing, the user's own price list or seller is taken;
    // a client with price list "7" keeps it.
    return isNone(value) ? fallback : value;
}

void FormSalesNote::getCompany()
{
    NKComponentBase* companies = component(companyForm);
    if (!companies)
        return;
    // applyClientFound reads these six columns by position, so their order here and the positions
    // there must change together: 1 is the name, 2 the key, 3 the total sold, 4 the price list and
    // 5 the seller.
    selectRecordsXML(clientQuery,
                     QStringLiteral("fldNIT,fldName,pkyCompany,fldTotalSold,codPriceList,codSeller"),
                     companies->dbTable(),
                     QStringLiteral("fldNIT = %1").arg(NKSqlLiteral::quoted(xrfNIT->text())), QString(), QString(),
                     true);
    // The answer is applied in processCustomAnswerExec, so the outcome of the wait is not looked
    // at; waiting here lets the client fields be settled before this returns.
    waitForCustomRequest(customRequestNumber());
}

void FormSalesNote::applyClientFound(const QStringList& values)
{
    NKMainWindowBase* host = mainWindow();
    _clientNotLookedUp = false;
    xftClient->setCurrentValue(values.value(2));
    xftClient->setLabel(values.value(1));
    xftClient->setStatus(DKForeignTextField::Valid);
    xrfName->setText(values.value(1));
    xrfName->setStatus(true);
    ledTotalSold->setText(values.value(3));
    xftPriceList->setCurrentValue(userDefault(values.value(4), host ? host->userPriceList() : QString()));
    xftSeller->setCurrentValue(userDefault(values.value(5), host ? host->userSeller() : QString()));
    xftClient->setProperty(qPrintable(newClientProperty), QStringLiteral("0"));
}

// Shared by two outcomes that differ in the status: a valid one lets a new client go on without a
// key, an invalid one holds the save because the search failed. In both the name is emptied and
// marked invalid, and addCompany prepares no insert until the name is valid again.
void FormSalesNote::showNoClient(const QString& label, int status)
{
    xftClient->setCurrentValue(QString());
    xftClient->setLabel(label);
    xftClient->setStatus(status);
    xrfName->clear();
    xrfName->setStatus(false);
    ledTotalSold->setText(QStringLiteral("0"));
}

// Reached only when the search ended well and found nobody. Price list and seller fall back to the
// user's own, as there is no client record to take them from.
void FormSalesNote::applyNewClient()
{
    NKMainWindowBase* host = mainWindow();
    _clientNotLookedUp = false;
    showNoClient(tr("-- CLIENTE NUEVO"), DKForeignTextField::Valid);
    xftPriceList->setCurrentValue(host ? host->userPriceList() : QString());
    xftSeller->setCurrentValue(host ? host->userSeller() : QString());
    xftClient->setProperty(qPrintable(newClientProperty), QStringLiteral("1"));
}

// A failed search says nothing about whether the client exists. The flag raised here keeps
// validateForm from preparing a new client, which might repeat one already stored; it is lowered
// by the next search that ends well or by a picked client.
void FormSalesNote::applyClientNotLookedUp()
{
    _clientNotLookedUp = true;
    showNoClient(tr("-- NO SE PUDO BUSCAR EL CLIENTE"), DKForeignTextField::Invalid);
    xftClient->setProperty(qPrintable(newClientProperty), QStringLiteral("0"));
    emit addLogEntry(tr("No se pudo buscar el cliente del NIT '%1', así que no se registrará como cliente nuevo: "
                        "vuelva a escribir el NIT o elija el cliente por su código.")
                         .arg(xrfNIT->text().simplified()),
                     WarningMessage);
}

// The look-up answers of the foreign fields arrive here, told apart by the object name of the
// widget that asked. An order note or a contract is taken only with its complete record; their
// other roles, and all remaining fields except the client, go to the base class.
void FormSalesNote::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                  const QString& key, const QString& role, const QString& rowModifiers)
{
    if (senderWidget == xftOrderNote->objectName() && role == completeRole) {
        takeOrderNote(status, row, role);
        return;
    }
    if (senderWidget == xftVehicleContract->objectName() && role == completeRole) {
        takeVehicleContract(status, row);
        return;
    }
    if (senderWidget != xftClient->objectName()) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    _changePending = true;
    _clientNotLookedUp = false;
    // The tax number search stays off while this answer fills the fields, and the last line
    // connects it again if the check box asks for it. Otherwise a client just picked could be
    // searched a second time by tax number.
    connectTaxNumber(false);
    if (status == QLatin1String("1")) {
        // Positions follow the company table: 1 is the name, 3 the tax number, 13 the price list,
        // 17 the seller and 18 the total sold. When clientRecord can give only the key and the
        // name, the rest come out empty through value().
        const QStringList values = clientRecord(row, key, role);
        xrfNIT->setText(values.value(3));
        xrfName->setText(values.value(1));
        xftClient->setStatus(DKForeignTextField::Valid);
        xrfNIT->setStatus(true);
        xrfName->setStatus(true);
        ledTotalSold->setText(values.value(18));
        xftClient->setLabel(values.value(1));
        const QVariantList client{xftClient->currentValue(), componentName()};
        processRequest(QStringLiteral("FormCompanyAddress"), QStringLiteral("BrowsePerClient"), client);
        processRequest(QStringLiteral("FormCompanyPhone"), QStringLiteral("BrowsePerClient"), client);
        // Only a new note takes the client's price list and seller; a stored one keeps those it
        // was saved with.
        if (_currentAction == Adding) {
            NKMainWindowBase* host = mainWindow();
            xftPriceList->setCurrentValue(userDefault(values.value(13), host ? host->userPriceList() : QString()));
            const QString seller = values.value(17).simplified();
            // An empty seller leaves the one already chosen, while "0" puts the user's own seller
            // in its place.
            if (!seller.isEmpty()) {
                xftSeller->setCurrentValue(userDefault(seller, host ? host->userSeller() : QString()));
                xftSeller->prepareForeignValidation();
            }
        }
    } else {
        xftClient->setStatus(DKForeignTextField::Invalid);
        xftClient->setLabel(DKForeignTextField::notFoundText());
        xrfNIT->clear();
        xrfName->clear();
        xrfNIT->setStatus(false);
        xrfName->setStatus(false);
        ledTotalSold->setText(QStringLiteral("0"));
    }
    xftClient->setProperty(qPrintable(newClientProperty), QStringLiteral("0"));
    connectTaxNumber(xbfGetCompany->isChecked());
}

// The picked order note's number names its counterfoil book. An order
// (type 2) is billed as it stands: type 5, its lines locked, without a
// receivable or an item movement of its own. A new note takes an open,
// unused order note's client, seller, warehouse, currency, rate and
// description.
void FormSalesNote::takeOrderNote(const QString& status, const QString& row, const QString& role)
{
    Q_UNUSED(role)
    _changePending = true;
    const bool found = status == QLatin1String("1");
    // When nothing was found the list is empty, and each value read from it below is empty text.
    const QStringList values = found ? row.split(QLatin1Char('|')) : QStringList();
    const auto value = [&values](int position) { return values.value(position).simplified(); };
    const QString orderStatus = found ? value(OrderNoteStatusColumn) : noneKey;
    const bool adding = _currentAction == Adding;
    // Kept for the save: counterfoilKnown searches the book by this number, and the order note's
    // update takes it too.
    if (found)
        _orderNoteNumber = value(OrderNoteNumberColumn);
    _billsOrder = found && value(OrderNoteTypeColumn) == QLatin1String("2");
    if (_billsOrder)
        xfcType->setCurrentValue(QStringLiteral("5"));
    xfcType->setEnabled(adding && !_billsOrder);
    askComponent(linesForm, QStringLiteral("SetEnabled"), adding && !_billsOrder);
    // This must follow the change of type above: choosing type 5 can run typeChanged, which turns
    // the movement on for every kind it sets up. In the other order an order being billed would be
    // left with a movement to generate.
    xfcMovement->setGenerateRecord(!_billsOrder);
    const QString label = QStringLiteral("%1 - %2").arg(value(OrderNoteNumberColumn), value(OrderNoteLabelColumn));
    if (!found) {
        xftOrderNote->setStatus(DKForeignTextField::Invalid);
        xftOrderNote->setLabel(DKForeignTextField::notFoundText());
    } else if (!adding) {
        // On a stored note the order note is shown whatever its state, since it may well count as
        // used because of this very note.
        xftOrderNote->setLabel(label);
        xftOrderNote->setStatus(DKForeignTextField::Valid);
    } else if ((orderStatus == QLatin1String("1") || orderStatus == QLatin1String("2"))
               && value(OrderNoteUsedColumn).toInt() == 0) {
        takeOrderNoteValues(values, label);
    } else {
        xftOrderNote->setStatus(DKForeignTextField::Invalid);
        xftOrderNote->setLabel(tr("Orden no válida"));
    }
}

// A new note made from an order note sells what the order note says.
void FormSalesNote::takeOrderNoteValues(const QStringList& values, const QString& label)
{
    const auto value = [&values](int position) { return values.value(position).simplified(); };
    xfcCurrency->setCurrentValue(value(OrderNoteCurrencyColumn));
    xftSeller->setCurrentValue(value(OrderNoteSellerColumn));
    xftClient->setCurrentValue(value(OrderNoteClientColumn));
    // The client's answer may name its own seller, looked up again then.
    xftSeller->prepareForeignValidation();
    xftClient->prepareForeignValidation();
    xftOrderNote->setLabel(label);
    xftOrderNote->setStatus(DKForeignTextField::Valid);
    xfcWarehouse->setCurrentValue(value(OrderNoteWarehouseColumn));
    xtfDescription->setPlainText(values.value(OrderNoteDescriptionColumn));
    const QString rate = value(OrderNoteRateColumn);
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("BrowseER"), rate);
    xftExchangeRate->setCurrentValue(rate);
    // Values set from code are not committed by the mapper on their own; submit copies them from
    // the widgets into the record at once.
    if (_widgetMapper)
        _widgetMapper->submit();
    xftExchangeRate->prepareForeignValidation();
}

// The client's record in its table's order: the answer itself when the
// search gave the whole record; for a search of the client's name, the
// record the company form holds, or only the key and the name.
QStringList FormSalesNote::clientRecord(const QString& row, const QString& key, const QString& role) const
{
    // Under these two roles the row carries the client's name and not the record, so the rest has
    // to come from what the company form already holds.
    if (role != QLatin1String("Label") && role != QLatin1String("Browse"))
        return row.split(QLatin1Char('|'));
    NKComponentBase* companies = component(companyForm);
    const QStandardItemModel* held = companies ? companies->componentSetModel() : nullptr;
    const int found = held ? NKBrowseRecords(held).rowOfKey(key, NKItemRoles::ValueRole) : -1;
    // The key and the name stand at positions 0 and 1, as they do in the whole record, so the
    // caller reads the name from the same place either way.
    if (found < 0)
        return {key, row};
    QStringList values;
    for (int column = 0; column < held->columnCount(); ++column)
        values << NKBrowseRecords(held).value(found, column);
    return values;
}

bool FormSalesNote::validateForm(QWidget** focusWidget)
{
    // Each try starts without an insert, so that a client prepared for an earlier, refused try is
    // not sent with this one.
    _newClientFragment.clear();
    if (xbfGetCompany->isChecked()) {
        // A former try may have left a proposed key in the field. It is emptied so that the key is
        // worked out again from the tax number and the name as they stand now.
        if (xftClient->property(qPrintable(newClientProperty)).toString() == QLatin1String("1"))
            xftClient->setCurrentValue(QString());
        // The tax number "0" is shared by all clients without one, so the key in the field settles
        // nothing: the client is searched by name again at every save.
        const bool noClient = xftClient->currentValue().simplified().isEmpty() || xrfNIT->text() == noTaxNumber;
        if (noClient && !_clientNotLookedUp)
            _newClientFragment = addCompany();
    }
    const bool valid = NKComponentBase::validateForm(focusWidget);
    // A refused save never gets to the step that normally puts the typed number back, so it is
    // done here.
    if (!valid)
        restoreNumberField();
    return valid;
}

QString FormSalesNote::addCompany()
{
    const QString taxNumber = xrfNIT->text().simplified();
    // Raised only by an answer that calls for a new record; whatever an earlier try left is
    // dropped before anything is asked.
    _newClientPending = false;
    // The key of a new client is its tax number: only a whole number in the
    // range of company keys can be one.
    if (taxNumber != noTaxNumber && clientKey(taxNumber).isEmpty()) {
        refuseClientKey(tr("El NIT '%1' no puede ser el código del cliente: debe ser un número entero entre 1 y %2")
                            .arg(taxNumber)
                            .arg(largestClientKey));
        emit addLogEntry(xftClient->labelText(), WarningMessage);
        return QString();
    }
    if (!xrfName->status() || !xrfNIT->status())
        return QString();
    NKComponentBase* companies = component(companyForm);
    if (!companies) {
        refuseClientKey(tr("Error en el query de nuevo cliente"));
        return QString();
    }
    const QString city = askComponent(warehouseForm, QStringLiteral("City"), xfcWarehouse->currentValue()).toString();
    // A client with a tax number gets that number as key, so the only question is whether the key
    // is taken: any row that comes back is a refusal in answerClientKey.
    if (taxNumber != noTaxNumber) {
        selectRecordsXML(clientKeyQuery, QStringLiteral("pkyCompany"), companies->dbTable(),
                         QStringLiteral("pkyCompany = %1").arg(NKSqlLiteral::quoted(clientKey(taxNumber))), QString(),
                         QString(), true);
    } else {
        // One query brings two answers. The condition text opens with 1, so the first SELECT
        // covers the whole table and gives the next free key; the UNION then adds the keys of
        // clients with tax number 0 and the same name.
        selectRecordsXML(namedClientKeyQuery, QStringLiteral("(MAX(pkyCompany) + 1)"), companies->dbTable(),
                         QStringLiteral("1 UNION SELECT T1.pkyCompany FROM %1 AS T1 WHERE T1.fldNIT = '0' AND "
                                        "T1.fldName = %2")
                             .arg(companies->dbTable(), NKSqlLiteral::quoted(xrfName->text())),
                         QString(), QString(), true);
    }
    // The flag is still down after a refused key, and also when an existing client of that name
    // was found. In the second case the client's key is already in the field and no insert is
    // needed.
    if (!waitForCustomRequest(customRequestNumber()) || !_newClientPending)
        return QString();
    const QString priceList = xftPriceList->currentValue().simplified();
    // These stand in the order of the fields listed below and go into the statement as written.
    // Texts are therefore quoted, and the city and the price list pass bare only when they are
    // whole numbers, NULL taking their place otherwise.
    const QStringList values{_newClientCode,
                             NKSqlLiteral::quoted(xrfName->text()),
                             NKSqlLiteral::quoted(xrfNIT->text()),
                             QStringLiteral("3"),
                             NKSaveValue::isWholeNumber(city) ? city : QStringLiteral("NULL"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             NKSaveValue::isWholeNumber(priceList) ? priceList : QStringLiteral("NULL")};
    const QStringList fields{QStringLiteral("pkyCompany"),  QStringLiteral("fldName"),
                             QStringLiteral("fldNIT"),      QStringLiteral("codType"),
                             QStringLiteral("codCityLocation"), QStringLiteral("codHeading"),
                             QStringLiteral("fldIsClient"), QStringLiteral("codChannel"),
                             QStringLiteral("codPriceList")};
    // The statement is built but not sent: validateForm keeps it, and acceptFormInitialCommit
    // hands it to the save if the client is still pending.
    const QString insert = companies->addRecord({values}, {documentModifiers()}, fields, false);
    if (_widgetMapper)
        _widgetMapper->submit();
    return insert;
}

// The key is emptied and the field marked invalid, so validation stops the save, and the label
// tells the user the reason.
void FormSalesNote::refuseClientKey(const QString& label)
{
    _newClientCode.clear();
    xftClient->setCurrentValue(QString());
    xftClient->setLabel(label);
    xftClient->setStatus(DKForeignTextField::Invalid);
}

void FormSalesNote::answerClientKey(const QStringList& rows, int status)
{
    _newClientPending = false;
    if (status == 0) {
        refuseClientKey(tr("Error en el query de nuevo cliente"));
        return;
    }
    // A row means the key belongs to somebody. It is shown as invalid instead of being used,
    // because that client may be a different one; the user then picks the client by its code.
    if (!rows.isEmpty()) {
        _newClientCode = rows.first().section(QLatin1Char('|'), 0, 0);
        xftClient->setCurrentValue(_newClientCode);
        xftClient->setLabel(tr("Código '%1' de cliente ya existe").arg(_newClientCode));
        xftClient->setStatus(DKForeignTextField::Invalid);
        return;
    }
    // No row came, so the key is free. The key drops leading zeros, "0012345" becoming 12345,
    // while addCompany stores the tax number itself as it was typed.
    _newClientCode = clientKey(xrfNIT->text());
    xftClient->setCurrentValue(_newClientCode);
    xftClient->setLabel(xrfName->text());
    xftClient->setStatus(DKForeignTextField::Valid);
    _newClientPending = true;
}

// The answer holds the next free key and, when one exists, the key of a
// client without tax number of the same name. Every existing key is below
// the next free one, whatever order the rows come in.
void FormSalesNote::answerNamedClientKey(const QStringList& rows, int status)
{
    _newClientPending = false;
    if (status == 0) {
        refuseClientKey(tr("Error en el query2 de nuevo cliente"));
        return;
    }
    quint64 next = 0;
    QList<quint64> keys;
    for (const QString& row : rows) {
        const QString key = clientKey(row.section(QLatin1Char('|'), 0, 0));
        // The next free key is NULL when the table is empty; clientKey gives nothing for it and
        // the row is passed over.
        if (key.isEmpty())
            continue;
        keys << key.toULongLong();
        next = qMax(next, key.toULongLong());
    }
    // With rows 58 and 31 the larger, 58, is the next free key and 31 the existing client, which
    // is used without an insert. With 58 alone nobody has that name, and client 58 is created.
    quint64 existing = 0;
    for (quint64 key : keys) {
        if (key < next)
            existing = key;
    }
    // No usable row came, as with an empty table, so the first client gets key 1.
    if (next == 0)
        next = 1;
    _newClientCode = QString::number(existing ? existing : next);
    _newClientPending = existing == 0;
    xftClient->setCurrentValue(_newClientCode);
    xftClient->setLabel(xrfName->text());
    xftClient->setStatus(DKForeignTextField::Valid);
}

// ---- Check before save --------------------------------------------------------------

bool FormSalesNote::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QString type = xfcType->currentValue().simplified();
    const bool invoiced = type != QLatin1String("6") && type != QLatin1String("7");
    // The checks run from left to right and stop at the first refusal, so the user sees one reason
    // at a time. Those of the invoice are skipped for types 6 and 7. authorizationAllowsNote also
    // reads the authorization anew, and the documents of the save rely on that reading.
    return monthIsOpen() && futureDateAccepted() && counterfoilKnown()
        && (!invoiced || (mayInvoice() && authorizationAllowsNote() && iceAccountsExist()))
        && bankAccountInNoteCurrency();
}

// An invoice's control code is computed from its authorization's control
// key: a user who may not read the authorizations of the sales places is
// told so before anything is asked of the server.
bool FormSalesNote::mayInvoice()
{
    if (NKRecordRights(*this).mayReadForm(billingForm))
        return true;
    emit addLogEntry(tr("Su usuario no puede emitir facturas: no tiene acceso a las dosificaciones de los locales de "
                        "venta. Elija un tipo de nota sin factura."),
                     WarningMessage);
    xfcType->setFocus(Qt::OtherFocusReason);
    return false;
}

// Without the fiscal months no month can be shown open: the note is refused.
bool FormSalesNote::monthIsOpen()
{
    if (NKLedgerRecord::monthIsOpen(*this, xdfDate->date()))
        return true;
    xdfDate->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FormSalesNote::futureDateAccepted()
{
    // Today's date passes without a question; only a later one asks the user.
    if (xdfDate->date() <= QDate::currentDate())
        return true;
    QMessageBox box(QMessageBox::Warning, title(),
                    tr("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setStyleSheet(messageStyle);
    box.setFixedSize(box.sizeHint());
    // Anything other than OK, closing the box included, refuses the save.
    return box.exec() == QMessageBox::Ok;
}

// The counterfoil book of the picked order note's number. A number moved to
// another book leaves a dead line (status 6) in its first book: that line
// never names the book.
bool FormSalesNote::counterfoilKnown()
{
    if (xftOrderNote->currentValue().simplified().isEmpty())
        return true;
    // Reset before the query, so that the book of an order note picked earlier is not taken for
    // this one. Only an answer with a row puts a key here.
    _counterfoilKey = noneKey;
    NKComponentBase* books = component(counterfoilForm);
    NKComponentBase* numbers = component(counterfoilNumbersForm);
    if (!books || !numbers) {
        emit addLogEntry(tr("No se puede comprobar el talonario de la nota de pedido: falta el formulario '%1'")
                             .arg(books ? counterfoilNumbersForm : counterfoilForm),
                         WarningMessage);
        return false;
    }
    // The two forms are asked for the names of their own columns, so the statement below follows
    // them without repeating those names here.
    const QString bookKey = books->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString numberBook =
        numbers->processRequestExec(QStringLiteral("FLDOrderNoteCounterfoil"), QVariant()).toString();
    const QString number = numbers->processRequestExec(QStringLiteral("FLDOrderNoteNumber"), QVariant()).toString();
    const QString status = numbers->processRequestExec(QStringLiteral("FLDOrderNoteStatus"), QVariant()).toString();
    // The two tables are joined by the book's key, and the line is found by the order note's
    // number. Only the first row of the answer is used, and the wait below gives it the time to
    // arrive.
    selectRecordsXML(counterfoilQuery, bookKey, books->dbTable() + QLatin1Char(',') + numbers->dbTable(),
                     QStringLiteral("%1 = %2 AND %3 = %4 AND %5 <> 6")
                         .arg(numberBook, bookKey, number, NKSqlLiteral::quoted(_orderNoteNumber), status),
                     QString(), QString(), true);
    // A dropped connection or a closed window leaves the book unknown.
    waitForCustomRequest(customRequestNumber());
    return _counterfoilKey != noneKey;
}

void FormSalesNote::readAuthorization()
{
    // Everything is read by position. When no answer comes the list is empty, so all the texts are
    // empty and both flags false; the empty key is then what refuses the note.
    const QStringList data =
        processRequest(billingForm, QStringLiteral("AuthorizationControlData"),
                       QStringList{xfcSalesPlace->currentValue(), QStringLiteral("1")})
            .toStringList();
    // A switch may arrive as "1" or as "true"; any other text, empty included, counts as off.
    const auto flag = [&data](int index) {
        const QString value = data.value(index).simplified();
        return value == QLatin1String("1") || value == QLatin1String("true");
    };
    _authorization.key = data.value(0).simplified();
    _authorization.number = data.value(1);
    _authorization.billType = data.value(2).simplified();
    _authorization.controlKey = data.value(3);
    _authorization.taxAlgorithm = data.value(4);
    _authorization.emissionLimitDate = data.value(5);
    _authorization.endNumber = data.value(6);
    _authorization.nextNumber = data.value(7).simplified();
    _authorization.closed = flag(8);
    _authorization.contingency = flag(9);
}

bool FormSalesNote::authorizationAllowsNote()
{
    readAuthorization();
    if (_authorization.closed) {
        emit addLogEntry(tr("La dosificación activa con código '%1' está cerrada").arg(_authorization.key),
                         WarningMessage);
        return false;
    }
    if (_authorization.key.isEmpty()) {
        emit addLogEntry(tr("No existe una dosificación activa para el local de ventas seleccionado"),
                         WarningMessage);
        return false;
    }
    // Bill type 1 codes each invoice with the key: without it the code
    // would be wrong.
    if (_authorization.billType == QLatin1String("1") && _authorization.controlKey.trimmed().isEmpty()) {
        emit addLogEntry(tr("La dosificación activa no tiene llave de control para su usuario: no se puede calcular "
                            "el código de control de la factura"),
                         WarningMessage);
        return false;
    }
    const QDate limit = QDate::fromString(_authorization.emissionLimitDate.simplified(), QStringLiteral("yyyy-MM-dd"));
    // The limit day itself is still allowed. A limit that is empty or cannot be read refuses the
    // note just as one that has passed.
    if (!limit.isValid() || limit < xdfDate->date()) {
        emit addLogEntry(tr("La fecha de emisión permitida por la dosificación expiró"), WarningMessage);
        return false;
    }
    // Bill type 2 issues the numbers typed on the notes.
    if (_authorization.billType != QLatin1String("2")
        && _authorization.endNumber.simplified().toLongLong() < _authorization.nextNumber.toLongLong()) {
        // The last number can still be used: with an end number of 500, a next number of 500
        // passes and 501 ends here.
        emit addLogEntry(tr("No existen facturas disponibles en la dosificación asignada"), WarningMessage);
        return false;
    }
    return true;
}

bool FormSalesNote::iceAccountsExist()
{
    const TKDouble ice =
        NKInvoiceLedger::amount(processRequest(linesForm, QStringLiteral("ICETotal"), QVariant()).toString());
    // An amount below this threshold counts as no consumption tax, and the accounts are then not
    // asked for.
    if (ice < TKDouble(QStringLiteral("0.0001")))
        return true;
    const QVariantList accounts =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("SalesAccounts"), xfcSalesPlace->currentValue()).toList();
    // Positions 16 and 18 are the credit and debit accounts to which addTaxLines books this tax.
    // Checking them now stops the note before any document is built.
    if (!isNone(accounts.value(16).toString()) && !isNone(accounts.value(18).toString()))
        return true;
    emit addLogEntry(tr("Cuentas contables del ICe no están correctamente creadas en el local de ventas seleccionado"),
                     WarningMessage);
    return false;
}

bool FormSalesNote::bankAccountInNoteCurrency()
{
    // Only type 4 is paid into a bank account, so the other types have nothing to compare.
    if (xfcType->currentValue().simplified() != QLatin1String("4"))
        return true;
    // The bank account's currency: its value, or its value and name.
    const QVariant answer = askComponent(QStringLiteral("FormBankDetail"), QStringLiteral("Currency"), xfcBankDetail->currentValue());
    const QString currency = answer.type() == QVariant::StringList || answer.type() == QVariant::List
        ? answer.toStringList().value(0)
        : answer.toString();
    // An empty currency is refused too, as it cannot be shown to match the note's.
    if (!currency.simplified().isEmpty() && currency.simplified() == xfcCurrency->currentValue().simplified())
        return true;
    xfcBankDetail->setFocus(Qt::OtherFocusReason);
    emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda de venta"), WarningMessage);
    return false;
}

// ---- Numbering ------------------------------------------------------------------------

int FormSalesNote::numberColumn() const
{
    // The column is found through the mapping of the number field; -1 stands for no mapper or no
    // mapping, and callers treat any negative column as missing.
    return _widgetMapper ? _widgetMapper->mappedSection(xrfNumber) : -1;
}

// The note's number as the server gives it while inserting the note: one
// more than the highest of the seller's notes in the note's month.
QString FormSalesNote::numberExpression() const
{
    // COALESCE covers the seller's first note of the month, which has no highest number and gets
    // 1; when the highest is 41, the result is 42. The server works it out inside the insert, so
    // no number is fixed beforehand on this side.
    return QStringLiteral("(SELECT COALESCE(MAX(T1.fldNumber + 1), 1)%1)").arg(sellersNotesOfTheMonth());
}

// Once the note is inserted its number is the highest of the seller's notes
// in its month (the server runs one save at a time), or 1 as the insert
// gave it when none of them matches (a note without seller).
QString FormSalesNote::savedNumberExpression() const
{
    // Adding 0 makes the server compare numbers instead of texts, so that 10 ranks above 9, just
    // as adding 1 does in numberExpression.
    return QStringLiteral("(SELECT COALESCE(MAX(T1.fldNumber + 0), 1)%1)").arg(sellersNotesOfTheMonth());
}

QString FormSalesNote::sellersNotesOfTheMonth() const
{
    const QDate date = xdfDate->date();
    // Year and month are both compared, so the numbering starts again each month without running
    // into the same month of another year. The two number expressions share this text and must
    // keep doing so, or the documents would quote a number from another set of notes.
    return QStringLiteral(" FROM slsSalesNote T1 WHERE T1.codSeller = %1 AND YEAR(T1.fldDate) = %2 "
                          "AND MONTH(T1.fldDate) = %3")
        .arg(NKSqlLiteral::quoted(xftSeller->currentValue().simplified()))
        .arg(date.year())
        .arg(date.month());
}

void FormSalesNote::acceptFormPreCommit()
{
    // A save that ended before its end left the field as it was: put it
    // back first, so that the expression is never kept as the original.
    restoreNumberField();
    // Only a new note is numbered by the server, and only where the sales configuration asks for
    // it. putNumberExpression may still lower this flag, and the documents read it afterwards.
    _generateDocNumber =
        _currentAction == Adding && processRequest(salesConfigForm, QStringLiteral("GenerateDocNumber"), QVariant()).toBool();
    if (_generateDocNumber)
        putNumberExpression();
}

void FormSalesNote::putNumberExpression()
{
    const int column = numberColumn();
    QStandardItem* header = column < 0 ? nullptr : _setModel->horizontalHeaderItem(column);
    QStandardItem* objectHeader = column < 0 ? nullptr : _objectModel->horizontalHeaderItem(column);
    QStandardItem* cell = column < 0 ? nullptr : _objectModel->item(0, column);
    // If any of the three cells is missing the expression cannot be placed: the flag goes down and
    // the note is saved with the number that was typed.
    if (!header || !objectHeader || !cell) {
        _generateDocNumber = false;
        return;
    }
    // All that is changed below is kept first, and this mark tells restoreNumberField that there
    // is something to put back.
    _numberSettings.saved = true;
    _numberSettings.typeModifier = header->data(NKItemRoles::TypeModifierRole);
    _numberSettings.type = header->data(NKItemRoles::TypeRole);
    _numberSettings.unquoted = objectHeader->data(NKItemRoles::UnquotedRole);
    _numberSettings.maxLength = xrfNumber->maxLength();
    _numberSettings.text = xrfNumber->text();
    // The column is declared wide enough for the expression, and it is marked unquoted so that the
    // server receives SQL to evaluate and not a quoted text.
    header->setData(QStringLiteral("150"), NKItemRoles::TypeModifierRole);
    header->setData(QStringLiteral("VARCHAR"), NKItemRoles::TypeRole);
    objectHeader->setData(QStringLiteral("1"), NKItemRoles::UnquotedRole);
    // The limit is raised before the text is set, because a line edit cuts its text to the maximum
    // length and a cut expression would be no valid SQL.
    xrfNumber->setMaxLength(200);
    const QString expression = numberExpression();
    cell->setData(expression, NKItemRoles::ValueRole);
    cell->setText(expression);
    xrfNumber->setText(expression);
    xrfNumber->setStatus(true);
    xrfNumber->setNull(true);
}

// Puts the number column's settings and the typed number back, whichever
// way the save ended.
void FormSalesNote::restoreNumberField()
{
    if (!_numberSettings.saved)
        return;
    // Lowered first, so that a second call does nothing; several steps of a save call this without
    // knowing whether another already did.
    _numberSettings.saved = false;
    const int column = numberColumn();
    if (QStandardItem* header = column < 0 ? nullptr : _setModel->horizontalHeaderItem(column)) {
        header->setData(_numberSettings.typeModifier, NKItemRoles::TypeModifierRole);
        header->setData(_numberSettings.type, NKItemRoles::TypeRole);
    }
    if (QStandardItem* objectHeader = column < 0 ? nullptr : _objectModel->horizontalHeaderItem(column))
        objectHeader->setData(_numberSettings.unquoted, NKItemRoles::UnquotedRole);
    if (QStandardItem* cell = column < 0 ? nullptr : _objectModel->item(0, column)) {
        // The cell gets the typed number back only while it still holds the expression that the
        // field shows; any other value is left alone. The comparison has to come before the
        // field's own text is restored below.
        if (cell->data(NKItemRoles::ValueRole).toString() == xrfNumber->text()) {
            cell->setData(_numberSettings.text, NKItemRoles::ValueRole);
            cell->setText(_numberSettings.text);
        }
    }
    xrfNumber->setText(_numberSettings.text);
    xrfNumber->setMaxLength(_numberSettings.maxLength);
}

QString FormSalesNote::acceptFormInitialCommit()
{
    // The insert goes out once: the flag is lowered as it is handed over. Without a pending client
    // the fragment is empty.
    const QString fragment = _newClientPending ? _newClientFragment : QString();
    _newClientPending = false;
    return fragment;
}

// ---- The documents of the save ---------------------------------------------------------

void FormSalesNote::acceptFormPostCommit()
{
    // The note's insert holds the expression already.
    restoreNumberField();
    if (_currentAction != Adding)
        return;
    if (!xftOrderNote->currentValue().simplified().isEmpty())
        transactionXml() += SalesNoteBilledOrderNote::updates(component(QStringLiteral("FormOrderNote")), *this,
                                                             xftOrderNote->currentValue(), _orderNoteNumber,
                                                             _counterfoilKey);
    // The contracts the note bills, marked billed with their totals.
    transactionXml() += askComponent(contractLinesForm, QStringLiteral("BilledUpdates")).toString();
    const QString type = xfcType->currentValue().simplified();
    // The typed number stands for the note until appendInvoice joins the invoice's number to it.
    // The payment, the movement and the entry quote the result, so the invoice has to be built
    // before them.
    _documentNumber = xrfNumber->text();
    const bool invoiced = type != QLatin1String("6") && type != QLatin1String("7");
    xfcInvoice->setGenerateRecord(invoiced);
    if (invoiced)
        appendInvoice();
    xfcMovement->setGenerateRecord(appendPaymentDocument(type));
    const bool movesStock = askComponent(linesForm, QStringLiteral("GenItemMov")).toBool();
    // The movement comes before the accounting entry, because the entry asks the movement's lines
    // for the cost of the goods.
    xfcItemMovement->setGenerateRecord(appendItemMovement());
    // By now every document above matches the note. If one of them holds the save, the next try
    // reuses those still open, unless the user changes something that raises the flag again.
    _changePending = false;
    // A document that was refused, or is waiting for the user, ends the work here; the entry is
    // built once all the others are accepted.
    if (!_validationStatus)
        return;
    setWidgetEnabled(7, false);
    // A note of zero amount still gets an entry when it takes goods out of the warehouse, since
    // their cost has to be booked.
    const bool booked = fieldAmount(xrfGrossTotal) > zero || movesStock;
    xfcAccountEntry->setGenerateRecord(booked);
    // An order being billed gets no movement in this save, so its entry is built without stock and
    // cost lines.
    if (booked && !appendAccountEntry(movesStock && !_billsOrder)) {
        _validationStatus = false;
        return;
    }
    // These updates address records that the fragments above insert, and only those whose
    // generation is on, so they have to come after the last document.
    appendServerNumberReferences();
    if (_rateChangePending)
        transactionXml() +=
            NKExchangeRateRecords::newSheetLink(*this, QStringLiteral("pkySalesNote"), QStringLiteral("codExchangeRate"));
    // The server adds the note to the client's total sold.
    const QString client = clientKey(xftClient->currentValue());
    if (NKComponentBase* companies = client.isEmpty() ? nullptr : component(companyForm)) {
        // The sum is sent as an expression, fldTotalSold plus the net amount, so the server adds
        // to the value it holds at that moment and not to one read earlier by this screen.
        transactionXml() += companies->editRecord(
            {{client, QStringLiteral("fldTotalSold + %1").arg(fieldAmount(xrfNetTotal).toQString(10))}},
            {QStringLiteral("pkyCompany"), QStringLiteral("fldTotalSold")}, QString(), false);
    }
    markInvoiceForPrinting(invoiced);
}

// The ledger prints the invoice when the reply brings it, where the sales
// configuration asks so; a note without an invoice leaves no mark behind
// for the ledger's next record.
void FormSalesNote::markInvoiceForPrinting(bool invoiced)
{
    NKComponentBase* ledger = component(salesLedgerForm);
    if (!ledger)
        return;
    const bool print = invoiced && askConfig(salesConfigForm, QStringLiteral("PrintInvoice")).toBool();
    // "1" asks the ledger to print; its own component name is the value for not printing, and it
    // also overwrites a "1" left by an earlier note.
    ledger->setPrintMarker(print ? QStringLiteral("1") : ledger->componentName());
}

int FormSalesNote::context() const
{
    return xftContext->currentValue().simplified().toInt();
}

QList<int> FormSalesNote::documentModifiers() const
{
    return NKRecordModifiers::inContext(context());
}

QString FormSalesNote::toAccountingCurrency(const QString& amount)
{
    return convert(_rateSubForm, QVariantList{xfcCurrency->currentValue(),
                                              askConfig(accountingConfigForm, QStringLiteral("Currency")), amount});
}

// The note's number as its documents quote it; the server gives the
// number of a note numbered while it is inserted.
QString FormSalesNote::documentReference() const
{
    return _generateDocNumber ? QStringLiteral("SLN--") : QStringLiteral("SLN--%1").arg(_documentNumber);
}

QString FormSalesNote::withServerNumber(const QString& text) const
{
    // An example with a reference "SLN--": the text is cut right after it, and the result is
    // CONCAT of the quoted first part, the number subquery and the quoted rest. Each part is
    // quoted by itself so that the subquery stays outside the quotes. Only the first occurrence is
    // completed, and a text without the reference is quoted whole.
    const QString reference = documentReference();
    const int at = text.indexOf(reference);
    if (at < 0)
        return NKSqlLiteral::quoted(text);
    const int end = at + reference.size();
    return QStringLiteral("CONCAT(%1, %2, %3)")
        .arg(NKSqlLiteral::quoted(text.left(end)), savedNumberExpression(), NKSqlLiteral::quoted(text.mid(end)));
}

// Under generated numbering the documents were built before the server
// numbered the note: the same save completes their number and description
// with it, so that none of them reads "SLN--" alone.
void FormSalesNote::appendServerNumberReferences()
{
    if (!_generateDocNumber)
        return;
    const QString numberColumn = QStringLiteral("fldDocumentNumber");
    const QString descriptionColumn = QStringLiteral("txtDescription");
    // The invoice is not among them, because it carries a number of its own. A document not
    // generated in this save gives no form here and is passed over.
    for (const DKForeignComponent* document : {xfcMovement, xfcItemMovement, xfcAccountEntry}) {
        NKComponentBase* form = document->generateRecord() ? component(document->foreignComponentName()) : nullptr;
        const QString key = form ? form->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString()
                                 : QString();
        if (key.isEmpty())
            continue;
        QStringList columns{key};
        QStringList values{NKSaveValue::localId(form->dbTable(), 0)};
        // Neither is the key column, whose place (0) also stands for a
        // column the form lacks.
        if (form->headerFieldsMap(numberColumn) > 0) {
            columns << numberColumn;
            values << withServerNumber(documentReference());
        }
        if (form->headerFieldsMap(descriptionColumn) > 0) {
            columns << descriptionColumn;
            values << withServerNumber(documentDescription());
        }
        // With the key alone there would be nothing to change, so no statement is added.
        if (columns.size() > 1)
            transactionXml() += form->editRecord({values}, columns, QString(), false);
    }
}

QString FormSalesNote::documentDescription() const
{
    // The reference must stay in this text, ahead of the client and the description:
    // withServerNumber looks for its first occurrence. The three values are given to one arg()
    // call, so a "%1" typed in the description is not replaced.
    return tr("Generado automáticamente por la nota de venta nro. : %1. Cliente : %2\n%3")
        .arg(documentReference(), xftClient->labelText(), xtfDescription->toPlainText());
}

QString FormSalesNote::noteLocalId() const
{
    // Stands for the key of the note being inserted in this same save, which is not known yet; the
    // documents use it to point back to the note.
    return NKSaveValue::localId(noteTable, 0);
}

// The document's form, ready for a new record: null, with the user told,
// when it is not loaded, and then the save is held.
bool FormSalesNote::prepareDocument(NKComponentBase* document)
{
    if (!document) {
        _validationStatus = false;
        return false;
    }
    // Automatic browsing is off while the document is part of this save. appendInvoice and
    // appendPaymentDocument turn it on again when they are done with theirs.
    document->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    return true;
}

// Appends the document's save fragment; a document whose checks fail
// holds the save and is shown to the user.
bool FormSalesNote::takeFragment(NKComponentBase* document, const QString& disablingRequest)
{
    const QString fragment = document->acceptFormXML();
    // An empty fragment counts as a failure even when the checks passed, since the note would
    // otherwise link a document that was never sent.
    if (!document->currentValidationStatus() || fragment.isEmpty()) {
        holdSave(document, disablingRequest);
        return false;
    }
    transactionXml() += fragment;
    return true;
}

void FormSalesNote::holdSave(NKComponentBase* document, const QString& disablingRequest)
{
    _validationStatus = false;
    // The last argument is true when the note has not changed since its documents were built.
    NKHeldDocument::show(*this, *document, disablingRequest, !_changePending);
}

void FormSalesNote::appendRateUpdate(NKComponentBase* document)
{
    if (!_rateChangePending)
        return;
    transactionXml() += NKExchangeRateRecords::newSheetLink(*document);
}

// ---- The invoice ----------------------------------------------------------------------------

void FormSalesNote::appendInvoice()
{
    NKComponentBase* ledger = requiredComponent(salesLedgerForm);
    if (!prepareDocument(ledger))
        return;
    // A ledger record left open by a held save is kept as long as nothing changed. Otherwise the
    // form is closed first, so that loadInvoice starts from a fresh record.
    if (_changePending || ledger->componentCurrentAction() != Adding) {
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(salesLedgerForm);
        loadInvoice(ledger);
    }
    const bool typedNumber = _authorization.billType == QLatin1String("2");
    // Set even on a record that was kept: validation has read the authorization again, and its
    // next number may have moved on since the record was filled.
    ledger->processRequestExec(QStringLiteral("SetNumber"),
                               typedNumber ? xrfNumber->text() : _authorization.nextNumber);
    const QString invoiceNumber = ledger->processRequestExec(QStringLiteral("CurrentNumber"), QVariant()).toString();
    const int type = xfcType->currentValue().simplified().toInt();
    // The note's number joins the typed and the invoice's: "15" and 302 give "15--302", and an
    // empty field gives "302". It is left alone when the invoice itself takes the typed number,
    // when the server numbers the note, and for the types without an invoice.
    if (!typedNumber && !_generateDocNumber && type >= 1 && type <= 5) {
        _documentNumber = xrfNumber->text().simplified().isEmpty()
            ? invoiceNumber
            : QStringLiteral("%1--%2").arg(xrfNumber->text(), invoiceNumber);
        // The typed number stays in its field: a save refused or held
        // composes the note's number from it again.
        transactionXml() += editRecord({{noteLocalId(), NKSqlLiteral::quoted(_documentNumber)}},
                                       {QStringLiteral("pkySalesNote"), QStringLiteral("fldNumber")}, QString(), false);
    }
    // The authorization's next number and the control code go out only behind an accepted invoice,
    // since both refer to it.
    if (takeFragment(ledger, QString()))
        appendAuthorizationAndControlCode(ledger);
    ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
}

// The authorization's next number and the invoice's control code. Two
// tills that took the same number are told apart by the server, which
// stores an invoice number of an authorization once.
void FormSalesNote::appendAuthorizationAndControlCode(NKComponentBase* ledger)
{
    const bool typedNumber = _authorization.billType == QLatin1String("2");
    // After invoice 302 the authorization is left at 303. With typed numbers there is no such
    // count to continue, so the ledger is asked what comes next.
    const QString next = typedNumber
        ? ledger->processRequestExec(QStringLiteral("NextNumber"), QVariant()).toString()
        : QString::number(_authorization.nextNumber.toLongLong() + 1);
    if (NKComponentBase* authorizations = requiredComponent(authorizationForm)) {
        transactionXml() += authorizations->editRecord(
            {{NKSqlLiteral::quoted(_authorization.key), NKSqlLiteral::quoted(next)}},
            {authorizations->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
             authorizations->processRequestExec(QStringLiteral("FLDNextNumber"), QVariant()).toString()},
            QString(), false);
    }
    QString controlCode = QStringLiteral("0");
    // Only bill type 1 has its code computed; the others store "0". The code comes from the
    // authorization, the invoice's number and tax number, the date, the net total and the control
    // key, in exactly this order. The invoice must therefore be complete before the code is asked
    // for.
    if (_authorization.billType == QLatin1String("1")) {
        controlCode = processRequest(QStringLiteral("FormTaxAlgorithm"), QStringLiteral("GenerateControlCode"),
                                     QStringList{_authorization.taxAlgorithm, _authorization.number,
                                                 _authorization.nextNumber,
                                                 ledger->processRequestExec(QStringLiteral("NIT"), QVariant()).toString(),
                                                 xdfDate->date().toString(QStringLiteral("yyyyMMdd")),
                                                 xrfNetTotal->text(), _authorization.controlKey})
                          .toString();
    }
    // The status is written here as well, not only through the ledger's
    // form: its status list may not have arrived when the record was set.
    transactionXml() += ledger->editRecord(
        {{NKSaveValue::localId(ledger->dbTable(), 0), noteLocalId(), NKSqlLiteral::quoted(controlCode),
          issuedInvoiceStatus()}},
        {ledger->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
         ledger->processRequestExec(QStringLiteral("FLDComponentKey"), QVariant()).toString(),
         ledger->processRequestExec(QStringLiteral("FLDControlCode"), QVariant()).toString(),
         ledger->processRequestExec(QStringLiteral("FLDStatus"), QVariant()).toString()},
        QString(), false);
}

QString FormSalesNote::issuedInvoiceStatus() const
{
    return NKInvoiceLedger::statusCode(_authorization.contingency ? NKInvoiceLedger::SalesStatus::IssuedByHand
                                                                   : NKInvoiceLedger::SalesStatus::Issued);
}

// The ledger's record of the note, in the ledger table's column order;
// the amounts in the accounting currency, ICE and exempt as the lines give
// them.
void FormSalesNote::loadInvoice(NKComponentBase* ledger)
{
    ledger->activate();
    ledger->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const QString accountingCurrency = askConfig(accountingConfigForm, QStringLiteral("Currency")).toString();
    const QString net = toAccountingCurrency(xrfNetTotal->text());
    // The invoice's discount is the gross less the net, both converted first, so it covers the
    // lines' discounts and the global one together: 200 against 162 gives 38.
    const TKDouble discount = NKInvoiceLedger::amount(toAccountingCurrency(xrfGrossTotal->text()))
        - NKInvoiceLedger::amount(net);
    const QString taxText = askComponent(linesForm, QStringLiteral("TaxTotal")).toString();
    // The lines give their tax in the note's currency; it is converted only when that differs from
    // the accounting one.
    const TKDouble tax = NKInvoiceLedger::amount(
        xfcCurrency->currentValue() == accountingCurrency ? taxText : toAccountingCurrency(taxText));
    const bool typedNumber = _authorization.billType == QLatin1String("2");
    ledger->processRequestExec(QStringLiteral("EnableNumber"), typedNumber);
    // The ledger takes these by position, so a column added to its table needs its value here at
    // the same place. The first is empty because a new record has no key yet, and the number is
    // left open when it is the one typed on the note.
    const QStringList values{QString(),
                             typedNumber ? QString() : _authorization.nextNumber,
                             _authorization.number,
                             xdfDate->date().toString(QStringLiteral("yyyy-MM-dd")),
                             QStringLiteral("0"),
                             xftClient->currentValue(),
                             xrfName->text(),
                             xrfNIT->text(),
                             net,
                             processRequest(linesForm, QStringLiteral("ICETotal"), QVariant()).toString(),
                             processRequest(linesForm, QStringLiteral("TotalExempt"), QVariant()).toString(),
                             net,
                             tax.toQString(_amountDigits),
                             discount.toQString(_amountDigits),
                             issuedInvoiceStatus(),
                             accountingCurrency,
                             componentName(),
                             noteLocalId(),
                             xtfDescription->toPlainText()};
    if (QStandardItemModel* record = ledger->componentObjectModel())
        record->setProperty("Desc", xtfDescription->toPlainText());
    // The same list serves as the raw values and as the texts shown, so keys appear as keys until
    // the form looks them up.
    ledger->addSetup(values, values, documentModifiers());
}

// ---- The payment document -------------------------------------------------------------------

// The treasury document of the note's type, when the note has an amount:
// true when one is generated in this save.
bool FormSalesNote::appendPaymentDocument(const QString& type)
{
    if (!(fieldAmount(xrfGrossTotal) > zero))
        return false;
    const PaymentKind kind = paymentKind(type);
    // These are the types that leave a receivable. When the note bills an order, none is created
    // here.
    const bool paidByTheOrder = type == QLatin1String("2") || type == QLatin1String("5") || type == QLatin1String("7");
    if (!kind.known || (paidByTheOrder && _billsOrder))
        return false;
    NKComponentBase* document = requiredComponent(kind.movementForm);
    if (!prepareDocument(document))
        return false;
    const bool check = type == QLatin1String("3");
    const bool bank = type == QLatin1String("4");
    const bool receivable = kind.movementColumn == AccountReceivableColumn;
    // A check or a bank movement takes two saves. The first fills the document and holds the save
    // so that the user can complete it; if nothing changes on the note, this is false the next
    // time and the document is taken as completed. A change in between builds it again.
    const bool rebuilt = _changePending || document->componentCurrentAction() != Adding;
    if (rebuilt) {
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(kind.movementForm);
        if (receivable)
            loadAccReceivable(document, type);
        else if (bank)
            loadBankMovement(document);
        else if (check)
            loadCheck(*document);
        else
            loadPettyCashMovement(document);
    }
    // The document must not book an account entry of its own, because the note's entry books the
    // payment. The switch is put back below, as the form is also used outside this save; the check
    // form is not sent this request.
    if (!check)
        document->processRequestExec(QStringLiteral("GenerateAccount"), false);
    const QString disabling = receivable ? QStringLiteral("SetMainFrameEnabled")
                                         : (check ? QString() : QStringLiteral("DisableWidgets"));
    bool appended = false;
    // A check or a bank movement is completed by the user before it is sent.
    if ((check || bank) && rebuilt)
        holdSave(document, check ? QString() : disabling);
    else
        appended = takeFragment(document, disabling);
    // The updates below address the record just inserted, so they may only follow a fragment that
    // was really appended.
    if (appended) {
        appendRateUpdate(document);
        if (kind.pettyCash) {
            transactionXml() += document->editRecord(
                {{NKSaveValue::localId(document->dbTable(), 0), salePaymentConcept}},
                {document->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                 QStringLiteral("codTypeConcept")},
                QString(), false);
        } else if (receivable) {
            transactionXml() += document->editRecord(
                {{NKSaveValue::localId(document->dbTable(), 0), NKSqlLiteral::quoted(documentReference())}},
                {document->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                 QStringLiteral("fldDocumentNumber")},
                QString(), false);
        }
    }
    if (!check)
        document->processRequestExec(QStringLiteral("GenerateAccount"), true);
    document->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    // True even when the document holds the save: the failure is told by _validationStatus, which
    // acceptFormPostCommit tests once the movement has been tried too.
    return true;
}

NKTreasuryDocument::Source FormSalesNote::treasurySource()
{
    // The part that all the payment documents share. The amount stays in the note's currency and
    // goes with that currency and the note's rate record, without being converted here.
    NKTreasuryDocument::Source source;
    source.date = xdfDate->date();
    source.bank = xfcBank->currentValue();
    source.bankAccount = xfcBankDetail->currentValue();
    source.currency = xfcCurrency->currentValue();
    source.exchangeRate = xftExchangeRate->currentValue();
    source.amount = xrfNetTotal->text();
    // The note's client pays, and draws its check.
    source.company = xftClient->currentValue();
    source.payeeName = xftClient->labelText();
    source.pettyCashConcept = salePaymentConcept;
    source.bankConcept = salePaymentConcept;
    source.originForm = componentName();
    source.originKey = noteLocalId();
    source.description = documentDescription();
    source.context = context();
    return source;
}

void FormSalesNote::loadPettyCashMovement(NKComponentBase* movement)
{
    NKTreasuryDocument::PettyCashMovement cash = NKTreasuryDocument::pettyCashMovement(treasurySource(), moneyIn);
    cash.pettyCash = xftPettyCash->currentValue();
    // As in the other loaders, a record that cannot be filled lowers the validation status, which
    // stops the save before the entry is built.
    if (!_treasury.fill(*movement, cash))
        _validationStatus = false;
}

void FormSalesNote::loadCheck(NKComponentBase& checks)
{
    // Registered until it is deposited; its number and bank are the
    // user's to complete.
    if (!_treasury.fill(checks, NKTreasuryDocument::receivedCheck(treasurySource(), QString(), QString())))
        _validationStatus = false;
}

void FormSalesNote::loadBankMovement(NKComponentBase* movement)
{
    // The note's entry books the sale; the movement adds no bank tax.
    if (!_treasury.fill(*movement, NKTreasuryDocument::bankMovement(treasurySource(), moneyIn)))
        _validationStatus = false;
}

void FormSalesNote::loadAccReceivable(NKComponentBase* receivable, const QString& type)
{
    const bool card = type == QLatin1String("2");
    // The sales place gives two concepts: the receivable's own, used unless the sale is paid by
    // card, and the income concept, used in both cases.
    const QStringList concepts =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("Concepts"), xfcSalesPlace->currentValue()).toStringList();
    NKTreasuryDocument::Receivable owed = NKTreasuryDocument::receivable(treasurySource());
    owed.documentNumber = documentReference();
    owed.collectionDate = xdfColDate->date();
    // A sale paid by card is owed by the card's company.
    owed.concept = card ? askConfig(salesConfigForm, QStringLiteral("CardConcept")).toString() : concepts.value(0);
    owed.incomeConcept = concepts.value(1);
    owed.client = card ? askConfig(salesConfigForm, QStringLiteral("CardSupplier")).toString() : xftClient->currentValue();
    owed.banking = xbfBanking->isChecked();
    owed.contract = xrfContract->text();
    if (!_treasury.fill(*receivable, owed))
        _validationStatus = false;
}

// ---- The item movement ----------------------------------------------------------------------

// The goods the note sells leave its warehouse on a movement of their own,
// sent in this save: true when the note links one. A movement whose checks
// fail, or whose batches the user still has to choose, holds the save.
bool FormSalesNote::appendItemMovement()
{
    const bool movesStock = askComponent(linesForm, QStringLiteral("GenItemMov")).toBool();
    if (!movesStock || (!xftOrderNote->currentValue().simplified().isEmpty() && _billsOrder))
        return false;
    // Goods have to leave but there is no form to record it, so the save is held instead of going
    // on without the movement.
    if (!_movement.form()) {
        _validationStatus = false;
        return false;
    }
    // The note's own entry books the goods that leave.
    if (!_movement.append(_changePending, itemMovement(), true)) {
        _validationStatus = false;
        return true;
    }
    appendRateUpdate(_movement.form());
    return true;
}

// A new egress of the note's goods: every item once, with the quantity of
// all its lines, where its last line stands; services move no stock.
NKGeneratedMovement::Movement FormSalesNote::itemMovement()
{
    NKGeneratedMovement::Movement movement;
    movement.type = egressType;
    movement.concept = saleConcept;
    movement.sourceWarehouse = xfcWarehouse->currentValue();
    movement.documentNumber = documentReference();
    movement.date = xdfDate->date();
    movement.exchangeRate = xftExchangeRate->currentValue();
    movement.originForm = componentName();
    movement.description = documentDescription();
    movement.context = context();
    movement.labels = QVariantList{xfcWarehouse->currentText(), xftClient->labelText(), saleConcept};
    if (NKComponentBase* noteLines = component(linesForm)) {
        // The lines are read from the note's grid at the time of the save, each with its category.
        // Without the lines form the movement has no lines.
        movement.lines = NKGeneratedMovement::noteLines(*noteLines, {lineCategoryRole}, [](const QStandardItem& item) {
            return item.data(lineItemTypeRole).toString() != serviceItemType;
        });
    }
    return movement;
}

// ---- The accounting entry -------------------------------------------------------------------

namespace {

// A line with nothing on either side books nothing and would stop the
// entry's checks: it is left out.
void bookLine(NKAccountEntryGenerator& entry, const NKAccountEntryGenerator::Line& line, const QString& accountName)
{
    if (TKDouble(line.debit) != zero || TKDouble(line.credit) != zero)
        entry.addLine(line, accountName);
}

} // namespace

// The note's entry, rebuilt on every save that reaches it; an entry that
// cannot be built, or that its form refuses (shown to the user), holds the save.
bool FormSalesNote::appendAccountEntry(bool movesStock)
{
    // The entry form is closed first, so that an entry left there by a held save is replaced and
    // not added to.
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin() || !loadAccountEntry(entry, movesStock))
        return false;
    entry.setVerifyOnClose(true);
    // The rate link below may only follow an entry that was really appended to the save.
    if (!entry.appendTo(transactionXml()))
        return false;
    if (NKComponentBase* entryForm = component(NKAccountEntryGenerator::entryForm()))
        appendRateUpdate(entryForm);
    return true;
}

// The account [key, name] that receives the note's payment.
QStringList FormSalesNote::paymentAccount(const QStringList& salesAccounts)
{
    // Each type has its own source: the petty cash configuration, the card or the check account of
    // the sales configuration, or the chosen bank account. A receivable takes its account from the
    // sales place, at positions 2 and 3 for an order being billed and 4 and 5 otherwise. An
    // unknown type gives an empty list.
    const QString type = xfcType->currentValue().simplified();
    QVariant account;
    if (type == QLatin1String("1") || type == QLatin1String("6"))
        account = processRequest(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"), QVariant());
    else if (type == QLatin1String("2"))
        account = processRequest(salesConfigForm, QStringLiteral("CardAccount"), QVariant());
    else if (type == QLatin1String("3"))
        account = processRequest(salesConfigForm, QStringLiteral("CheckAccount"), QVariant());
    else if (type == QLatin1String("4"))
        account = processRequest(QStringLiteral("FormBankDetail"), QStringLiteral("Account"),
                                 xfcBankDetail->currentValue());
    else if (type == QLatin1String("5") || type == QLatin1String("7"))
        return _billsOrder ? salesAccounts.mid(2, 2) : salesAccounts.mid(4, 2);
    return account.toStringList();
}

// Adds each category's amount to its account ("account|name"); a category
// without that account stops the entry with the user told.
bool FormSalesNote::addCategoryAmounts(const QVariantMap& amounts, int accountPosition, const QString& missingText,
                                       AccountAmounts* byAccount)
{
    // accountPosition picks the account within the category's answer, 0 for the sales account and
    // 2 for the cost account, with its name one place further on.
    for (auto category = amounts.cbegin(); category != amounts.cend(); ++category) {
        const QStringList accounts = askComponent(QStringLiteral("FormItemCategory"), QStringLiteral("Account"),
                                         category.key()).toStringList();
        const QString account = accounts.value(accountPosition).simplified();
        if (account.isEmpty()) {
            emit addLogEntry(missingText.arg(category.key()), WarningMessage);
            return false;
        }
        const QString amount = category.value().toString();
        // Amounts of zero or less add no line, but the account was demanded before this test, so a
        // category without one stops the entry even then.
        if (!(TKDouble(amount) > zero))
            continue;
        // Categories that share an account end in one line: 100 and 50 under the same key become
        // 150. The name is part of the key so that it can be taken apart again when the lines are
        // booked.
        const QString key = account + QLatin1Char('|') + accounts.value(accountPosition + 1);
        byAccount->insert(key, byAccount->contains(key)
                                   ? (TKDouble(byAccount->value(key)) + TKDouble(amount)).toQString(_amountDigits)
                                   : amount);
    }
    return true;
}

// The entry of the note, its lines put on top of each other: the stock and
// the payment, the costs and the sales by account, then the taxes and the
// discount.
bool FormSalesNote::loadAccountEntry(NKAccountEntryGenerator& entry, bool movesStock)
{
    if (_objectModel->rowCount() == 0)
        return false;
    const QString debitAccount =
        processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("DebitAccount"), QVariant()).toString();
    NKAccountEntryGenerator::Head head;
    head.documentNumber = documentReference();
    head.date = xdfDate->date();
    head.type = 1;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = noteLocalId();
    head.description = documentDescription();
    entry.setHead(head);
    QStringList salesAccounts =
        askComponent(QStringLiteral("FormSalesPlace"), QStringLiteral("SalesAccounts"), xfcSalesPlace->currentValue())
            .toStringList();
    // addTaxLines reads this list with at(), up to position 19, so it must have twenty entries
    // however short the answer was; an account that was not given becomes empty text.
    while (salesAccounts.size() < 20)
        salesAccounts << QString();
    askComponent(QStringLiteral("FormAccountEntryDetailCC"), QStringLiteral("LoadApportionRules"), componentName());
    const QString none = QStringLiteral("0");
    AccountAmounts costs;
    if (movesStock) {
        // The goods leave the stock account at their cost, as a credit. The cost comes from the
        // lines of the movement built earlier in this save, which is why this is done only when
        // there is one.
        const QStringList warehouse =
            askComponent(warehouseForm, QStringLiteral("Account"), xfcWarehouse->currentValue()).toStringList();
        const QString totalCost = askComponent(movementLinesForm, QStringLiteral("TotalCost")).toString();
        bookLine(entry, {warehouse.value(0), none, TKDouble(totalCost).toQString(_amountDigits)}, warehouse.value(1));
    }
    const QStringList payment = paymentAccount(salesAccounts);
    // The payment account is debited with the net total in the accounting currency, whatever the
    // type of the note.
    bookLine(entry, {payment.value(0), toAccountingCurrency(xrfNetTotal->text()), none}, payment.value(1));
    AccountAmounts sales;
    if (!addCategoryAmounts(askComponent(linesForm, QStringLiteral("ItemInfo")).toMap(), 0,
                            tr("La cuenta contable de la categoría con código '%1' no fue creada, revise el "
                               "registro correspondiente."),
                            &sales))
        return false;
    if (movesStock
        && !addCategoryAmounts(askComponent(movementLinesForm, QStringLiteral("ItemInfo")).toMap(), 2,
                               tr("La cuenta contable de costo de la categoría con código '%1' no fue creada, "
                                  "revise el registro correspondiente."),
                               &costs))
        return false;
    // Each cost account is debited with its sum as the movement gives it, while the sales further
    // down are credited after conversion from the note's currency. The key is split at the first
    // bar into the account and its name.
    for (auto cost = costs.cbegin(); cost != costs.cend(); ++cost)
        bookLine(entry, {cost.key().section(QLatin1Char('|'), 0, 0), cost.value(), none},
                      cost.key().section(QLatin1Char('|'), 1));
    const QString country =
        processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant()).toString();
    // A country that keeps six decimals in its sales entries.
    const int salesDecimals = country == QLatin1String("176") ? 6 : _amountDigits;
    for (auto sale = sales.cbegin(); sale != sales.cend(); ++sale)
        bookLine(entry, {sale.key().section(QLatin1Char('|'), 0, 0), none, toAccountingCurrency(sale.value()),
                       salesDecimals},
                      sale.key().section(QLatin1Char('|'), 1));
    const QString type = xfcType->currentValue().simplified();
    // Types 6 and 7 have no invoice, so their entry ends with the sales lines.
    if (type != QLatin1String("6") && type != QLatin1String("7"))
        addTaxLines(entry, salesAccounts, country, debitAccount);
    return true;
}

// The value-added, transactions and consumption taxes of the lines and the
// discount, for a note with an invoice.
void FormSalesNote::addTaxLines(NKAccountEntryGenerator& entry, const QStringList& accounts, const QString& country,
                                const QString& debitAccount)
{
    // The sales place's accounts go in pairs of key and name: 6 and 8 are the credit and debit of
    // the value-added tax, 10 and 12 of the transactions tax, 16 and 18 of the consumption tax,
    // and 14 is the debit of the discount.
    const QString none = QStringLiteral("0");
    const bool taxCountry176 = country == QLatin1String("176");
    const int vatDecimals = taxCountry176 ? 6 : _amountDigits;
    const TKDouble totalDiscount(ledTotalDiscount->text());
    // A country whose prices hold the tax books no tax of the discount.
    const bool discountTax =
        !taxCountry176 && !debitAccount.simplified().isEmpty() && totalDiscount > TKDouble(0.0001);
    const QString taxTotal = askComponent(linesForm, QStringLiteral("TaxTotal")).toString();
    const QString discountTaxTotal = askComponent(linesForm, QStringLiteral("DiscountTaxTotal")).toString();
    const QString vat = toAccountingCurrency(taxTotal);
    TKDouble discountTaxSum(0.0);
    if (TKDouble(taxTotal) != zero) {
        // The debit side is left out when the sales place names no account for it.
        if (!accounts.at(8).simplified().isEmpty()) {
            const QString debit = discountTax
                ? toAccountingCurrency((TKDouble(discountTaxTotal) + TKDouble(taxTotal)).toQString(2))
                : vat;
            bookLine(entry, {accounts.at(8), debit, none}, accounts.at(9));
        }
        QString credit = vat;
        // With 26 of tax on the lines and 13 on the discount, 39 is credited here. The 13 is
        // remembered and debited to the value-added tax account at the end, together with the
        // discount.
        if (discountTax) {
            const TKDouble discountVat(toAccountingCurrency(discountTaxTotal));
            discountTaxSum = discountTaxSum + discountVat;
            credit = (discountVat + TKDouble(vat)).toQString(_amountDigits);
        }
        bookLine(entry, {accounts.at(6), none, credit, vatDecimals}, accounts.at(7));
    }
    // For this country the entry has only the value-added tax lines; none of those below is
    // booked.
    if (taxCountry176)
        return;
    const QString itPercent = askComponent(QStringLiteral("FormTaxesConfig"), QStringLiteral("ITPercent")).toString();
    // The percent only decides whether the tax applies; its amount comes from the lines. It is
    // booked with the same figure on both sides, so it does not disturb the balance of the entry.
    if (TKDouble(itPercent) != zero) {
        const QString it = askComponent(linesForm, QStringLiteral("ITTotal")).toString();
        bookLine(entry, {accounts.at(10), none, it}, accounts.at(11));
        bookLine(entry, {accounts.at(12), it, none}, accounts.at(13));
    }
    // Rounded before it is compared, so an amount that comes to zero at the note's decimals books
    // nothing. The two accounts were checked by iceAccountsExist before the save.
    const QString ice = TKDouble(askComponent(linesForm, QStringLiteral("ICETotal")).toString()).toQString(_amountDigits);
    if (TKDouble(ice) != zero) {
        bookLine(entry, {accounts.at(16), none, ice}, accounts.at(17));
        bookLine(entry, {accounts.at(18), ice, none}, accounts.at(19));
    }
    if (!debitAccount.simplified().isEmpty() && totalDiscount >= TKDouble(0.0001)) {
        const QString discount87 = askComponent(linesForm, QStringLiteral("DiscountTaxTotal87")).toString();
        bookLine(entry, {accounts.at(14), toAccountingCurrency(discount87), none}, accounts.at(15));
        const QString vatAccount =
            processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATAccount"), QVariant()).toString();
        const QString vatName =
            processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATAccountName"), QVariant()).toString();
        bookLine(entry, {vatAccount, discountTaxSum.toQString(2), none, 2}, vatName);
    }
}

void FormSalesNote::acceptFormPost() {}

// ---- Annulment ----------------------------------------------------------------------------

bool FormSalesNote::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    return _annulment && _annulment->allowed(restore);
}

QStringList FormSalesNote::enableDisablePreCommitBlocks(bool restore)
{
    // Only an annulment carries reversing statements; restoring a note adds none.
    return _annulment && !restore ? _annulment->reversals() : QStringList();
}

void FormSalesNote::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The annulment sees every answer first, and those it recognises as its own go no further.
    if (_annulment && _annulment->takeAnswer(requestName, rows, status))
        return;
    if (requestName == clientQuery) {
        _changePending = true;
        // A status of 0 means the query failed, which is not the same as finding nobody: only a
        // query that ended well without rows makes a new client. When several clients share the
        // tax number, the first row is taken.
        if (status == 0)
            applyClientNotLookedUp();
        else if (!rows.isEmpty())
            applyClientFound(rows.first().split(QLatin1Char('|')));
        else
            applyNewClient();
    } else if (requestName == clientKeyQuery) {
        answerClientKey(rows, status);
    } else if (requestName == namedClientKeyQuery) {
        answerNamedClientKey(rows, status);
    } else if (requestName == numberQuery) {
        _numberFound = status != 0 && !rows.isEmpty();
    } else if (requestName == counterfoilQuery) {
        // A failed query, no rows and an empty key all come to the same "no book", which
        // counterfoilKnown refuses.
        const QString book = status != 0 && !rows.isEmpty() ? rows.first().section(QLatin1Char('|'), 0, 0) : QString();
        _counterfoilKey = book.simplified().isEmpty() ? noneKey : book.simplified();
    }
}

void FormSalesNote::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Each field narrows its own list, and this has to be done before the base class shows the
    // panel at the end. Fields not named here get their full list.
    if (foreignText == xftPettyCash) {
        NKMainWindowBase* host = mainWindow();
        askComponent(QStringLiteral("FormPettyCash"), QStringLiteral("SetFilterUser"), host ? host->userKey() : QString());
    } else if (foreignText == xftSeller) {
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetSellerFilter"));
    } else if (foreignText == xftClient) {
        askComponent(companyForm, QStringLiteral("SetClientFilter"));
    } else if (foreignText == xftOrderNote) {
        askComponent(QStringLiteral("FormOrderNote"), QStringLiteral("BrowseOpenNote"));
    } else if (foreignText == xftVehicleContract) {
        askComponent(QStringLiteral("FormVehicleContract"), QStringLiteral("BrowseNotBilled"));
    }
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Requests ---------------------------------------------------------------------------

void FormSalesNote::setCriticalWidgetsEnabled(bool enabled)
{
    xfcCurrency->setEnabled(enabled);
    xftClient->setEnabled(enabled);
    xfcWarehouse->setEnabled(enabled);
    // The seller is only ever opened here: disabling the other fields leaves it as it is.
    if (enabled)
        xftSeller->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(enabled);
}

// ---- Requests and picks -------------------------------------------------------------

// The requests about the note's printing, numbers, rate record and route
// that other forms send; true when request is one of them.
bool FormSalesNote::answerNoteRequest(const QString& request, const QVariant& argument, QVariant* answer)
{
    // Requests that only set something leave the answer invalid but still return true, so that the
    // caller does not go on looking for them. The destination and the origin get the same answer,
    // the cost center of the warehouse's city.
    if (request == QLatin1String("PrintAccountEntry"))
        *answer = xbfPrintAccountEntry->isChecked();
    else if (request == QLatin1String("PrintHeader"))
        *answer = xbfPrintHeader->isChecked();
    else if (request == QLatin1String("NumberExists"))
        *answer = numberExists(argument.toString());
    else if (request == QLatin1String("SetClientValidation"))
        xftClient->setValidate(argument.toBool());
    else if (request == QLatin1String("SetExchangeRateKey"))
        takeExchangeRateKey(argument.toString());
    else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        *answer = askComponent(warehouseForm, QStringLiteral("CityCostCenter"), xfcWarehouse->currentValue()).toString();
    else
        return false;
    return true;
}

// Whether a note's number begins with number.
bool FormSalesNote::numberExists(const QString& number)
{
    // Lowered before the query, as the answer only arrives through processCustomAnswerExec; a wait
    // that fails lowers it again.
    _numberFound = false;
    // The prefix search is what finds a number that appendInvoice has joined to an invoice: "15"
    // matches "15--302", and it matches "150" as well.
    selectRecordsXML(numberQuery, QStringLiteral("fldNumber"), noteTable,
                     QStringLiteral("fldNumber LIKE %1").arg(NKSqlLiteral::quoted(number + QLatin1Char('%'))),
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()))
        _numberFound = false;
    return _numberFound;
}

// The rate record the rate page found for a new note's date; a note made
// from an order note keeps the order's.
void FormSalesNote::takeExchangeRateKey(const QString& key)
{
    // Both tests of the order note are needed: a note made from one keeps the order's rate, and an
    // order note whose key was not accepted blocks the change too.
    if (_currentAction != Adding || key.isEmpty() || xftOrderNote->status() != DKForeignTextField::Valid
        || !xftOrderNote->currentValue().isEmpty())
        return;
    // Under SOAP the key is taken as it comes, without a look-up.
    NKMainWindowBase* host = mainWindow();
    NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, key,
                                           host && host->isSoapEnabled() ? NKExchangeRateRecords::SheetLookUp::Skip
                                                                         : NKExchangeRateRecords::SheetLookUp::Run);
}

// The order note, the vehicle contract and a client typed by key are looked
// up whole: their answers fill the note. Picking an order note while adding
// copies its lines at once.
void FormSalesNote::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                    DKForeignComponent* foreignComp)
{
    // The field that asks is known only as the sender of the signal. Called directly, this finds
    // no sender and leaves the work to the base class.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (!field || (field != xftVehicleContract && field != xftOrderNote && field != xftClient)) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    // An emptied client field has nothing to look up.
    if (field == xftClient && key.simplified().isEmpty())
        return;
    if (sendToServer)
        NKWholeRecordLookup::send(*this, *field, key);
    if (field == xftOrderNote && _currentAction == Adding)
        copyOrderNoteLines(key);
}

// The order note's lines replace the note's; an order's collection date
// does not apply.
void FormSalesNote::copyOrderNoteLines(const QString& orderNote)
{
    // Without the order note's lines form the note keeps its own lines.
    const QVariant lines = askComponent(QStringLiteral("FormOrderNoteDetail"), QStringLiteral("GetLines"), orderNote);
    if (lines.isValid())
        askComponent(linesForm, QStringLiteral("PutLines"), lines);
    if (_billsOrder) {
        xdfColDate->hide();
        lblColDate->hide();
    }
}

// A contract billed already cannot be billed again while adding; its
// client is taken either way.
void FormSalesNote::takeVehicleContract(const QString& status, const QString& row)
{
    _changePending = true;
    if (status != QLatin1String("1")) {
        xftVehicleContract->setStatus(DKForeignTextField::Invalid);
        xftVehicleContract->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    const QStringList values = row.split(QLatin1Char('|'));
    // Kept from the answer even when the contract is refused below.
    _contractBilledTotal = values.value(ContractBilledTotalColumn);
    // The mark only counts while adding, because the contract of a stored note may be billed by
    // that same note.
    const bool billed = values.value(ContractBilledColumn).simplified().toInt() != 0;
    if (billed && _currentAction == Adding) {
        xftVehicleContract->setStatus(DKForeignTextField::Invalid);
        xftVehicleContract->setLabel(tr("Contrato ya ha sido facturado"));
    } else {
        xftVehicleContract->setLabel(QStringLiteral("%1 - %2").arg(values.value(1), values.value(2)));
        const QString observations = values.value(ContractObservationsColumn);
        xtfDescription->setPlainText(observations);
        if (QStandardItemModel* record = componentObjectModel())
            record->setProperty("Desc", observations);
        xtfDescription->setProperty("TxtValue", observations);
        xftVehicleContract->setStatus(DKForeignTextField::Valid);
        if (_widgetMapper)
            _widgetMapper->submit();
    }
    // The key alone is set here; the look-up that follows brings the client's name and tax number
    // through setForeignKey.
    xftClient->setCurrentValue(values.value(ContractClientColumn).simplified());
    xftClient->prepareForeignValidation();
}

QVariant FormSalesNote::processRequestExec(const QString& request, const QVariant& argument)
{
    // Other forms ask the names of the columns before this form is built.
    const bool clientValid = _uiCreated && xftClient->status() == DKForeignTextField::Valid;
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkySalesNote");
    if (request == QLatin1String("FLDDate"))
        return QStringLiteral("fldDate");
    if (request == QLatin1String("FLDCurrency"))
        return QStringLiteral("codCurrency");
    if (request == QLatin1String("FLDAccountEntry"))
        return QStringLiteral("codAccountEntry");
    if (request == QLatin1String("FLDNetTotal"))
        return QStringLiteral("fldNetTotal");
    QVariant answer;
    // These answers read and change widgets, so they wait until the screen exists. A request not
    // recognised there goes on to the tests below.
    if (_uiCreated && answerNoteRequest(request, argument, &answer))
        return answer;
    if (request == QLatin1String("NetTotal"))
        return xrfNetTotal->text();
    if (request == QLatin1String("Discount"))
        return ledTotalDiscount->text();
    if (request == QLatin1String("DocType"))
        return xfcType->currentValue();
    if (request == QLatin1String("SalesPlace"))
        return xfcSalesPlace->currentValue();
    if (request == QLatin1String("ConvertCurrency"))
        return convert(_rateSubForm, argument);
    // The argument is a currency and an amount, and an empty amount counts as 0. Unlike
    // ConvertCurrency, this uses the official rate and always ends in the accounting currency.
    if (request == QLatin1String("ConvertCurrencyToBase")) {
        const QStringList values = argument.toStringList();
        const QString amount = values.value(1).isEmpty() ? QStringLiteral("0") : values.value(1);
        return convert(_officialRateSubForm,
                       QVariantList{values.value(0), askConfig(accountingConfigForm, QStringLiteral("Currency")),
                                    amount});
    }
    if (request == QLatin1String("NoteType"))
        return _billsOrder ? QStringLiteral("2") : QStringLiteral("1");
    if (request == QLatin1String("AcceptNegative"))
        return askComponent(warehouseForm, QStringLiteral("AcceptNegative"), xfcWarehouse->currentValue()).toBool();
    if (request == QLatin1String("SetDataChanged")) {
        _changePending = true;
        return QVariant();
    }
    if (request == QLatin1String("EnableCriticalWidgets")) {
        // The switch may come as "1" or "true"; any other text disables the widgets.
        const QString enabled = argument.toString();
        setCriticalWidgetsEnabled(enabled == QLatin1String("1") || enabled == QLatin1String("true"));
        return QVariant();
    }
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (request == QLatin1String("PriceList"))
        return xftPriceList->currentValue();
    if (request == QLatin1String("CurrentWarehouse"))
        return xfcWarehouse->currentValue();
    // A client that is not valid is answered as empty, so that the asking form does not work with
    // a key still being typed or one that was refused.
    if (request == QLatin1String("CurrentClient"))
        return clientValid ? xftClient->currentValue() : QString();
    if (request == QLatin1String("CurrentSeller"))
        return xftSeller->status() == DKForeignTextField::Valid ? xftSeller->currentValue() : QString();
    if (request == QLatin1String("CurrentCurrency"))
        return clientValid ? xfcCurrency->currentValue() : QString();
    if (request == QLatin1String("SetLineTotals")) {
        // The lines' precision comes with their totals, or is asked.
        const QStringList amounts = argument.toStringList();
        bool precisionGiven = false;
        // The third value is the lines' number of decimals. When it is missing or not a number,
        // the lines form is asked instead, so a 0 that was really given is told apart from one
        // that stands for nothing.
        const int linesDigits = amounts.value(2).toInt(&precisionGiven);
        showLineTotals(amounts.value(0), amounts.value(1), precisionGiven ? linesDigits : linesPrecision());
        return QVariant();
    }
    if (request == QLatin1String("SetClient") && _uiCreated) {
        xftClient->setCurrentValue(argument.toString());
        xftClient->prepareForeignValidation();
        return QVariant();
    }
    if (request == QLatin1String("SetObservations") && _uiCreated) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
        return QVariant();
    }
    // A request unknown to this form gets an invalid answer, and so does one that only sets
    // something.
    return QVariant();
}
