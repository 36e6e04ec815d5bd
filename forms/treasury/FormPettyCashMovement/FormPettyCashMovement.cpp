/*
 * Records cash that enters a box, leaves it or passes to another box, and annuls such a record. A
 * save runs the record's checks, which ask the balances again, and then appends the accounting
 * entry and the balance changes to one transaction. The type decides the direction, whether a
 * destination is needed and which cost centres the entry gets. Other forms can drive this one by
 * requests, which turn off the entry or the rules meant for a user. Annulment works from the
 * movement as the server holds it: the validation prepares the reversing fragments and the
 * pre-commit step hands them over.
 */
#include "FormPettyCashMovement.h"

#include "NKAccountEntryGenerator.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKTransferSecondEntry.h"
#include "TKDouble.h"
#include "QKSortFilterProxyModel.h"

#include <QLoggingCategory>
#include <QStackedWidget>
#include <QStandardItemModel>

Q_LOGGING_CATEGORY(lcPettyCashMovement, "dolvan.forms.pettycashmovement", QtInfoMsg)

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString pettyCashForm = QStringLiteral("FormPettyCash");
const QString pettyCashConfigForm = QStringLiteral("FormPettyCashConfig");
const QString conceptForm = QStringLiteral("FormPettyCashMovementTypeConcept");
const QString originBalanceQuery = QStringLiteral("SELPettyCashBalance");
const QString destinyBalanceQuery = QStringLiteral("SELDestinyPettyCashBalance");
const QString storedMovementQuery = QStringLiteral("SELStoredPettyCashMovement");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString income = QStringLiteral("1");
const QString expense = QStringLiteral("2");
const QString transfer = QStringLiteral("3");
const QString zero = QStringLiteral("0");
// Concepts up to this key are those of the movements other forms generate.
constexpr int lastReservedConcept = 100;

// A blank text counts as zero, so an empty total or balance can be compared like the others.
TKDouble amountOf(const QString& text)
{
    return NKDecimalText::value(text.trimmed().isEmpty() ? zero : text);
}

} // namespace

int FormPettyCashMovement::componentType()
{
    return Transaction;
}

QIcon FormPettyCashMovement::icon()
{
    return QIcon();
}

QString FormPettyCashMovement::title()
{
    return tr("Movimiento de Caja");
}

QString FormPettyCashMovement::componentName()
{
    return QStringLiteral("FormPettyCashMovement");
}

QString FormPettyCashMovement::dbTable()
{
    return QStringLiteral("ptcPettyCashMovement");
}

void FormPettyCashMovement::uiSetup()
{
    setupUi(this);
    // The lists start without a choice. For the type that means index -1, which typeChanged reads
    // as an empty type: neither a transfer nor cash leaving the box.
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcType), static_cast<QComboBox*>(xfcTypeConcept),
                             static_cast<QComboBox*>(xfcCurrency)})
        combo->setCurrentIndex(-1);
}

bool FormPettyCashMovement::automaticBrowse() const
{
    return _isAutomaticBrowse;
}

void FormPettyCashMovement::activateInit()
{
    // The flag also tells a user's movement from one driven by another form, which can clear it
    // with "SetAutomaticBrowse". While it is set, reserved concepts are refused and a new movement
    // needs a box of the logged-in user.
    _isAutomaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormPettyCashMovement::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored movement is shown, never changed: it can only be annulled.
bool FormPettyCashMovement::editCondition()
{
    return false;
}

QString FormPettyCashMovement::currentType() const
{
    return xfcType->currentValue().trimmed();
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormPettyCashMovement::createUIPost()
{
    // The rate page exists only when the rate form is loaded, so the pointer is tested before each
    // use.
    if (NKComponentBase* rates = component(rateForm))
        _exchangeRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormPettyCashMovement::currencyChanged);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormPettyCashMovement::typeChanged);
    for (DKForeignTextField* field : {xftPettyCash, xftDestinyPettyCash, xftExchangeRate, xftContext})
        connect(field, SIGNAL(editingFinished()), this, SLOT(datChanged()));
    connect(xfcTypeConcept, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormPettyCashMovement::datChanged);
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormPettyCashMovement::verifyTotal);
    // The rate page shows the movement's rates; they are not typed here.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // The context is the record's own modifier: a movement may go without.
    xftContext->setNull(true);
    // These defaults suit a user's own movement: it books an entry, speaks for the origin side and
    // changes an existing balance. The last one is replaced as soon as a balance is asked.
    _isOriginSide = true;
    _generateAccount = true;
    _hasOriginBalance = true;
}

void FormPettyCashMovement::setEditableFields(bool enabled)
{
    for (QWidget* widget : QList<QWidget*>{xfcType, xfcTypeConcept, xtfDescription, xdfDate, xrfTotal, xftPettyCash,
                                           xftDestinyPettyCash, xfcCurrency})
        widget->setEnabled(enabled);
    // The link to the entry works the other way round from the other fields: it is enabled for a
    // stored movement and disabled while a new one is typed.
    xfcAccountEntry->setEnabled(!enabled);
}

void FormPettyCashMovement::addSetupConf()
{
    // Disconnecting first keeps a single connection however often a new movement is started; a
    // second one would look the rate up twice for each change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormPettyCashMovement::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormPettyCashMovement::getExchangeRate);
    if (_exchangeRateEmbedded) {
        _exchangeRateEmbedded->addSetup();
        // The rate is asked for today explicitly, since dateChanged is not emitted when the date
        // stays the same.
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                                  QDate::currentDate().toString(dateFormat));
    }
    _isDataChanged = true;
    // Called directly, because currentIndexChanged is silent when the index does not change. The
    // call reloads the concepts and clears the destination for the new movement.
    typeChanged(xfcType->currentIndex());
    if (NKComponentBase* entries = component(NKAccountEntryGenerator::entryForm()))
        entries->activateInit();
    _isDataChanged = false;
    // The balance is zero until a box is chosen, so an expense or transfer shows its total as
    // invalid up to then.
    ledBalance->setText(zero);
    verifyTotal();
    setEditableFields(true);
    xtfDescription->setProperty("TxtValue", QString());
    xftPettyCash->setRecordFilter(QStringLiteral("BelongsToUser"));
    xbfPrintAccountEntry->hide();
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
}

void FormPettyCashMovement::editSetup(const QVariant& values, const QVariant& displayValues,
                                      const QList<int>& modifiers)
{
    // A stored movement may show any box.
    xftPettyCash->setRecordFilter(QString());
    // The connection goes before the stored values are filled in: otherwise setting the stored
    // date would look up the last rate for it and disturb the rate the movement was saved with.
    // addSetupConf connects it again.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormPettyCashMovement::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // The concept is read after the base call and kept aside, because the concepts' list is filled
    // separately and may not hold the key yet. postFillForeignModel selects it when that list
    // arrives.
    const QStandardItem* concept = _objectModel ? _objectModel->item(0, ConceptColumn) : nullptr;
    _pendingConcept = concept ? concept->text() : QString();
}

void FormPettyCashMovement::editSetupConf()
{
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    setEditableFields(false);
    if (_exchangeRateEmbedded) {
        _exchangeRateEmbedded->addSetup();
        // The rate page is opened on the sheet stored with the movement, not on the latest one.
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    const QStandardItem* origin = _objectModel ? _objectModel->item(0, OriginFormColumn) : nullptr;
    // The parent link takes its form from the record, as movements can come from different forms;
    // a record that names none leaves the link as it was.
    if (origin && !origin->text().isEmpty())
        xfcParentComponent->setForeignComponentName(origin->text());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _isDataChanged = false;
    xbfPrintAccountEntry->show();
}

void FormPettyCashMovement::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    const auto shownInRecord = [this](int column) {
        const QStandardItem* cell = _objectModel ? _objectModel->item(0, column) : nullptr;
        return cell ? cell->text().simplified() : QString();
    };
    // The lists can be filled in any order, so each branch restores just its own field. The
    // concept is chosen by the kept key, the type and the currency by the text shown in the
    // record.
    if (foreignComponentName == conceptForm) {
        if (!_pendingConcept.isEmpty())
            xfcTypeConcept->setCurrentValue(_pendingConcept);
    } else if (foreignComponentName == QLatin1String("FormPettyCashMovementType")) {
        const QString type = shownInRecord(TypeColumn);
        if (!type.isEmpty())
            xfcType->setCurrentText(type);
        // Run even when no type was restored, so that the concepts and the destination field match
        // whatever the list now shows.
        typeChanged(xfcType->currentIndex());
    } else if (foreignComponentName == QLatin1String("FormCurrency")) {
        const QString currency = shownInRecord(CurrencyColumn);
        if (!currency.isEmpty())
            xfcCurrency->setCurrentText(currency);
    } else {
        // Other lists restore nothing here and so do not mark the data as changed.
        return;
    }
    _isDataChanged = true;
}

void FormPettyCashMovement::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                          const QString& key, const QString& role, const QString& rowModifiers)
{
    _isDataChanged = true;
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // The base call has already put the key into its field, so currentValue below is the new box.
    // Any status other than "1" leaves the last balances as they were.
    if (status != QLatin1String("1"))
        return;
    if (senderWidget == xftPettyCash->objectName())
        selectPettyCashBalance(xftPettyCash->currentValue(), xfcCurrency->currentValue());
    else if (senderWidget == xftDestinyPettyCash->objectName())
        selectDestinyPettyCashBalance(xftDestinyPettyCash->currentValue(), xfcCurrency->currentValue());
}

void FormPettyCashMovement::preShowSearchPanel(DKForeignTextField* foreignText)
{
    NKMainWindowBase* host = mainWindow();
    // Both box fields search through the same form, whose filter outlives a search. It is
    // therefore set each time: to the user's boxes for the box of a new movement, and to none for
    // the destination or a stored movement.
    if (foreignText == xftPettyCash) {
        askComponent(pettyCashForm, QStringLiteral("SetFilterUser"),
                     _currentAction == Adding && host ? host->userKey() : QString());
    } else if (foreignText == xftDestinyPettyCash) {
        askComponent(pettyCashForm, QStringLiteral("SetFilterUser"), QString());
    }
    NKComponentBase::preShowSearchPanel(foreignText);
}

void FormPettyCashMovement::enablePost(bool annul)
{
    Q_UNUSED(annul)
    selectPettyCashBalance(xftPettyCash->currentValue(), xfcCurrency->currentValue());
}

void FormPettyCashMovement::acceptFormPost()
{
    // A stored movement saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

// ---- Slots ------------------------------------------------------------------------------

void FormPettyCashMovement::typeChanged(int index)
{
    // Without a choice the type is empty, and the concepts are asked for that empty type.
    const QString type = index < 0 ? QString() : xfcType->itemData(index, NKItemRoles::ValueRole).toString();
    // The concepts' list of this form then holds those of the kind.
    if (component(conceptForm))
        processRequest(conceptForm, QStringLiteral("BrowsePerType"), QStringList{type, componentName()});
    _isDataChanged = true;
    const bool isTransfer = type == transfer;
    // The destination may stay empty except in a transfer. Its old value is dropped on each change
    // of type, so a box chosen for a transfer does not stay behind in an expense.
    xftDestinyPettyCash->setNull(!isTransfer);
    xftDestinyPettyCash->setCurrentValue(QString());
    xftDestinyPettyCash->setEnabled(isTransfer);
    // The same total can turn invalid with the type: with a balance of 100, a total of 150 is fine
    // as income but too much as an expense.
    verifyTotal();
}

void FormPettyCashMovement::currencyChanged()
{
    _isDataChanged = true;
    // Without a valid box there is nothing to ask yet; choosing one later asks through
    // setForeignKey with the currency of that moment.
    if (xftPettyCash->status() == DKForeignTextField::Valid)
        selectPettyCashBalance(xftPettyCash->currentValue(), xfcCurrency->currentValue());
}

void FormPettyCashMovement::getExchangeRate(QDate date)
{
    if (_exchangeRateEmbedded)
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    _isDataChanged = true;
}

void FormPettyCashMovement::datChanged()
{
    _isDataChanged = true;
}

// A total is valid when it is more than zero and, for cash that leaves the
// box, no more than the box's balance.
void FormPettyCashMovement::verifyTotal()
{
    _isDataChanged = true;
    // A stored movement is not judged, because its cash has already moved the balance. An expense
    // of 80 from a box of 100 leaves 20, and comparing 80 with 20 would show a good record as
    // invalid.
    if (_currentAction == Editing)
        return;
    if (xrfTotal->text().isEmpty())
        xrfTotal->setText(zero);
    if (ledBalance->text().isEmpty())
        ledBalance->setText(zero);
    // With a balance of 100, an expense of 100 is valid and one of 100.01 is not. The balance puts
    // no limit on income.
    const TKDouble total = amountOf(xrfTotal->text());
    const QString type = currentType();
    const bool leaves = type == expense || type == transfer;
    xrfTotal->setStatus(NKDecimalText::isNumber(xrfTotal->text()) && total > TKDouble(0.0)
                        && !(leaves && total > amountOf(ledBalance->text())));
}

// ---- Balances ---------------------------------------------------------------------------

void FormPettyCashMovement::selectPettyCashBalance(const QString& pettyCash, const QString& currency)
{
    // One answer feeds three things: the balance shown, the choice between update and insert at
    // the save, and the status of the total, which is judged again at once.
    const NKPettyCashBalance::Balance balance = _balances.ask(originBalanceQuery, pettyCash, currency);
    ledBalance->setText(balance.amount);
    _hasOriginBalance = balance.found;
    verifyTotal();
}

void FormPettyCashMovement::selectDestinyPettyCashBalance(const QString& pettyCash, const QString& currency)
{
    const NKPettyCashBalance::Balance balance = _balances.ask(destinyBalanceQuery, pettyCash, currency);
    // An empty text stands for a destination without a balance record and makes the save insert
    // one. A record whose balance is zero keeps its "0" and is updated.
    _destinyBalance = balance.found ? balance.amount : QString();
}

void FormPettyCashMovement::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // Balance questions and the stored-movement question share this handler. The balances look at
    // the answer first, and what they do not take goes to the general queries.
    Q_UNUSED(requestName)
    if (!_balances.takeAnswer(rows, status))
        _queries.take(rows, status);
}

// ---- Requests ---------------------------------------------------------------------------

QString FormPettyCashMovement::cityCostCenter(const QString& pettyCash)
{
    // An empty text comes back when the box is not among the rows loaded by the box form.
    return askComponent(pettyCashForm, QStringLiteral("CityCostCenter"), pettyCash).toString();
}

QString FormPettyCashMovement::convertToAccountingCurrency(const QString& amount)
{
    // Empty means that the amount could not be converted: the configuration is unavailable or did
    // not finish loading, or there is no rate page. loadAccountEntry recognises this by testing
    // that the result is a number.
    NKComponentBase* accounting = requiredComponent(accountingForm);
    if (!accounting)
        return QString();
    accounting->activateInit();
    if (!waitComponentInit(accounting) || !_exchangeRateEmbedded)
        return QString();
    const QString accountingCurrency = accounting->processRequestExec(QStringLiteral("Currency"), QVariant()).toString();
    // In the accounting currency the text comes back exactly as given, with no rate involved and
    // no check that it is a number.
    if (accountingCurrency == xfcCurrency->currentValue())
        return amount;
    return _exchangeRateEmbedded
        ->processRequestExec(QStringLiteral("ConvertCurrency"),
                             QStringList{xfcCurrency->currentValue(), accountingCurrency, amount})
        .toString();
}

void FormPettyCashMovement::setDescription(const QString& text)
{
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}

QVariant FormPettyCashMovement::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPettyCashMovement")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDComponentKey"), QStringLiteral("cosComponentKey")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")}};
    // Column names are looked up before the other requests, so a name in this list cannot also be
    // used for an action below.
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetDescription")) {
        setDescription(argument.toString());
    } else if (request == QLatin1String("SetConcept")) {
        // The key is kept as well as set: if the concepts' list is filled again later, for
        // instance after a change of type, postFillForeignModel selects it once more.
        _pendingConcept = argument.toString();
        xfcTypeConcept->setCurrentValue(_pendingConcept);
    } else if (request == QLatin1String("GetBalance")) {
        const QStandardItem* box = _objectModel ? _objectModel->item(0, PettyCashColumn) : nullptr;
        const QStandardItem* currency = _objectModel ? _objectModel->item(0, CurrencyColumn) : nullptr;
        selectPettyCashBalance(box ? box->text() : QString(), currency ? currency->text() : QString());
    } else if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("GenerateAccount")) {
        // The choice holds for one save: acceptFormPostCommit sets it back to true whether the
        // record was valid or not, so a driving form has to send it before each movement.
        _generateAccount = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _isAutomaticBrowse = argument.toBool();
    } else if (request == QLatin1String("ConvertPtcToAccCurrency")) {
        return convertToAccountingCurrency(argument.toString());
    } else if (request == QLatin1String("DisableWidgets")) {
        // The box and the description are not in this list, so they keep the state they had.
        for (QWidget* widget : QList<QWidget*>{xfcType, xfcTypeConcept, xdfDate, xrfTotal, xftDestinyPettyCash,
                                               xfcAccountEntry, xfcCurrency})
            widget->setEnabled(false);
    } else if (request == QLatin1String("SetDataChanged")) {
        _isDataChanged = true;
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("CurrentMovementType")) {
        return currentType();
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        // Income has just a destiny, its own box, and an expense just an origin. A transfer
        // answers for the side it is on: the origin side gives the cost centre of the box the cash
        // leaves, the other side that of the destination. Any other pairing gets an empty text,
        // for example "Destiny" asked of an expense.
        const QString type = currentType();
        const bool destiny = request == QLatin1String("Destiny");
        if ((type == income && destiny) || ((type == expense || (type == transfer && _isOriginSide)) && !destiny))
            return cityCostCenter(xftPettyCash->currentValue());
        if (type == transfer && !_isOriginSide && destiny)
            return cityCostCenter(xftDestinyPettyCash->currentValue());
        return QString();
    }
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormPettyCashMovement::validateForm(QWidget** focusWidget)
{
    // The rate of the movement's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Once the search has ended, only a valid rate lets the save go on: the movement stores the
    // rate's key, and its entry is converted with that sheet.
    if (xftExchangeRate->status() != DKForeignTextField::Valid) {
        emit addLogEntry(tr("Error en el tipo de cambio"), WarningMessage);
        return false;
    }
    // The total is judged by the record's checks, which say what is wrong
    // with it; the field shows it invalid again when they refuse it.
    xrfTotal->setStatus(true);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormPettyCashMovement::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormPettyCashMovement::futureDateAccepted()
{
    // The user is asked about a future date just when an entry will be booked; without one the
    // date passes unasked.
    return !_generateAccount || NKFormMessage::futureDateAccepted(title(), xdfDate->date());
}

// Concepts up to 100 are the generated movements': a user picks another,
// while a driving form may use them.
bool FormPettyCashMovement::conceptAllowed()
{
    // A transfer needs no concept, as its entry uses the petty-cash account on both lines.
    if (currentType() == transfer || !_isAutomaticBrowse)
        return true;
    bool number = false;
    // The key must be a whole number above the limit: 101 passes, while 100 or a blank concept is
    // refused.
    const int concept = xfcTypeConcept->currentValue().trimmed().toInt(&number, 10);
    return number && concept > lastReservedConcept;
}

bool FormPettyCashMovement::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool monthOpen = monthIsOpen();
    // The month was checked first but its result is returned last, so a closed month does not keep
    // the other checks from reporting their own problems.
    if (!futureDateAccepted())
        return false;
    const QString type = currentType();
    const QString pettyCash = xftPettyCash->currentValue().trimmed();
    if (type == transfer && pettyCash == xftDestinyPettyCash->currentValue().trimmed()) {
        emit addLogEntry(tr("No se puede traspasar efectivo a la misma caja"), WarningMessage);
        return false;
    }
    // A blank total becomes zero and gets the same message as a zero or negative one. The number
    // test stands before the conversion, so text that is no number is not converted.
    const QString total = xrfTotal->text().trimmed().isEmpty() ? zero : xrfTotal->text();
    if (!NKDecimalText::isNumber(total) || !(NKDecimalText::value(total) > TKDouble(0.0))) {
        xrfTotal->setStatus(false);
        xrfTotal->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    if (!conceptAllowed()) {
        emit addLogEntry(tr("El concepto escogido está reservado para el sistema. Debe escoger otro concepto"),
                         WarningMessage);
        return false;
    }
    // A box typed by hand counts only when it is the user's own (a
    // transfer's destination may be anybody's).
    if (_currentAction == Adding && _isAutomaticBrowse
        && !askComponent(pettyCashForm, QStringLiteral("BelongsToUser"), pettyCash).toBool()) {
        xftPettyCash->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("La caja escogida no pertenece al usuario"), WarningMessage);
        return false;
    }
    // Both balances are asked again: the save decides between update and
    // insert on what the server holds now.
    selectPettyCashBalance(pettyCash, xfcCurrency->currentValue());
    // The destination's balance is refreshed for a transfer alone, the one type for which
    // appendBalances reads it.
    if (type == transfer)
        selectDestinyPettyCashBalance(xftDestinyPettyCash->currentValue(), xfcCurrency->currentValue());
    // This compares with the balance asked just above, not with the one seen while typing, so cash
    // spent meanwhile in another session is noticed.
    if ((type == expense || type == transfer) && NKDecimalText::value(total) > amountOf(ledBalance->text())) {
        xrfTotal->setStatus(false);
        emit addLogEntry(tr("No existe el efectivo suficiente para realizar la transacción"), WarningMessage);
        return false;
    }
    return monthOpen;
}

// ---- The accounting entry ---------------------------------------------------------------

QString FormPettyCashMovement::entryDescription() const
{
    // Both texts go into a single arg call, so a "%1" typed in the description stays as it is.
    return tr("Generado automáticamente por un movimiento de caja en fecha : %1\n%2")
        .arg(xdfDate->date().toString(dateFormat), xtfDescription->toPlainText());
}

void FormPettyCashMovement::loadAccountEntry()
{
    // Cleared first, so that every early return below counts as an entry not built.
    // acceptFormPostCommit then refuses the movement, unless the record generation was turned off
    // here.
    _isEntryBuilt = false;
    const QString type = currentType();
    // Both cost centres are set by acceptFormPostCommit just before this call; compared earlier,
    // they would be those of the previous movement.
    if (type == transfer && _originCostCenter == _destinyCostCenter) {
        // A transfer within one cost centre books nothing.
        xfcAccountEntry->setGenerateRecord(false);
        return;
    }
    if (!_objectModel || _objectModel->rowCount() == 0)
        return;
    // The pointer is guarded because the configuration form could be destroyed while it is being
    // activated; it is tested again before the wait.
    QPointer<NKComponentBase> config = requiredComponent(pettyCashConfigForm);
    if (!config)
        return;
    config->activateInit();
    if (!config || !waitComponentInit(config))
        return;
    const QStringList pettyCashAccount =
        config->processRequestExec(QStringLiteral("Account"), QVariant()).toStringList();
    // A transfer moves cash between boxes that share one configured account, so that account also
    // takes the place of the concept's. The two lines then differ in their cost centres, which the
    // "Origin" and "Destiny" requests supply.
    const QStringList conceptAccount =
        type == transfer ? pettyCashAccount
                         : askComponent(conceptForm, QStringLiteral("Account"), xfcTypeConcept->currentValue())
                               .toStringList();
    if (pettyCashAccount.value(0).trimmed().isEmpty()) {
        emit addLogEntry(
            tr("La cuenta contable de caja no fue creada correctamente, revise la configuración del módulo de Caja."),
            WarningMessage);
        return;
    }
    if (conceptAccount.value(0).trimmed().isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del concepto no fue creada, revise el registro correspondiente."),
                         WarningMessage);
        return;
    }
    const QString amount = convertToAccountingCurrency(xrfTotal->text());
    // An empty conversion result fails this test too, so no entry is begun with a missing amount.
    if (!NKDecimalText::isNumber(amount)) {
        emit addLogEntry(tr("No fue posible convertir el total del movimiento a la moneda contable."),
                         WarningMessage);
        return;
    }
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("PTC--%1").arg(xdfDate->date().toString(dateFormat));
    head.date = xdfDate->date();
    head.type = type.toInt();
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = entryDescription();
    // The context is optional, and one that is blank or not a number goes into the entry as 0.
    bool number = false;
    const int context = xftContext->currentValue().trimmed().toInt(&number, 10);
    head.context = number ? context : 0;
    entry.setHead(head);
    // Lines go on top of the others: the second line first.
    const bool cashComesIn = type == income;
    // The cash line carries the amount first for income and second otherwise, and the other line
    // mirrors it, so the entry balances. Income of 50 gives the concept 0 and 50 and the cash
    // account 50 and 0; an expense of 50 swaps them.
    entry.addLine({conceptAccount.value(0), cashComesIn ? zero : amount, cashComesIn ? amount : zero},
                  conceptAccount.value(1));
    entry.addLine({pettyCashAccount.value(0), cashComesIn ? amount : zero, cashComesIn ? zero : amount},
                  pettyCashAccount.value(1));
    // The entry counts as built only when it was really appended to the movement's transaction, so
    // that both are stored by the same save.
    _isEntryBuilt = entry.appendTo(transactionXml());
}

// The destination side of a transfer as an entry of its own; nothing
// invokes it in a save, which books one entry per movement.
void FormPettyCashMovement::createSecondAccEntry()
{
    if (currentType() != transfer || !_isOriginSide)
        return;
    // From here the "Origin" and "Destiny" requests answer for the destination box. The flag also
    // stops a second call from appending another entry; the next save sets it back.
    _isOriginSide = false;
    if (!NKTransferSecondEntry::append(*this))
        emit addLogEntry(tr("No se pudo generar 2do asiento en el traspaso, probablemente la cuenta de caja contiene "
                            "centros de costo que no se distribuyen automáticamente."),
                         WarningMessage);
}

// ---- Save -------------------------------------------------------------------------------

void FormPettyCashMovement::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // This has to come before loadAccountEntry, which turns the generation off again for a
    // transfer within one cost centre.
    xfcAccountEntry->setGenerateRecord(_generateAccount);
    _isOriginSide = true;
    // The cost centres below are found through the box form's loaded rows. Without this activation
    // and wait, a box could be missing there and give an empty cost centre.
    if (NKComponentBase* boxes = component(pettyCashForm)) {
        boxes->activateInit();
        waitComponentInit(boxes);
    }
    _isDataChanged = false;
    // A record that failed its checks adds nothing to the transaction; just the entry choice goes
    // back to its default for the next attempt.
    if (!_validationStatus) {
        _generateAccount = true;
        return;
    }
    // The accept button stays off after this; addSetupConf enables it for the next new movement.
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    _originCostCenter = cityCostCenter(xftPettyCash->currentValue());
    _destinyCostCenter = cityCostCenter(xftDestinyPettyCash->currentValue());
    bool entryMissing = false;
    if (_generateAccount) {
        // An entry form left open is closed first, so the new entry does not start from what it
        // was showing.
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(NKAccountEntryGenerator::entryForm());
        loadAccountEntry();
        // A movement that books its entry is not stored without it.
        entryMissing = !_isEntryBuilt && xfcAccountEntry->generateRecord();
    }
    _generateAccount = true;
    // The test stops at a missing entry, so no balance change is appended for a movement already
    // refused. Clearing the validation status is how either failure is reported from here.
    if (entryMissing || !appendBalances())
        _validationStatus = false;
}

bool FormPettyCashMovement::appendBalances()
{
    const QString type = currentType();
    const QString pettyCash = xftPettyCash->currentValue();
    const QString currency = xfcCurrency->currentValue();
    const QString total = xrfTotal->text();
    using Change = NKPettyCashBalance::Change;
    // An empty text in this list stands for a change that could not be written, and it refuses the
    // movement in the loop below.
    QStringList fragments;
    // The flag comes from the balance asked during the checks. A box without a record in this
    // currency gets one with its first income, which then holds just that total.
    if (_hasOriginBalance && (type == income || type == expense || type == transfer)) {
        fragments << NKPettyCashBalance::change(*this, pettyCash, currency, total,
                                                type == income ? Change::Increase : Change::Decrease);
    } else if (type == income) {
        fragments << NKPettyCashBalance::insert(*this, pettyCash, currency, total);
    }
    // A transfer adds a second change. Moving 30 from box 1 to box 2 takes 30 from box 1 and adds
    // 30 to box 2, or inserts a balance of 30 there when box 2 has none in that currency.
    if (_hasOriginBalance && type == transfer) {
        const QString destiny = xftDestinyPettyCash->currentValue();
        fragments << (_destinyBalance.isEmpty()
                          ? NKPettyCashBalance::insert(*this, destiny, currency, total)
                          : NKPettyCashBalance::change(*this, destiny, currency, total, Change::Increase));
    }
    for (const QString& fragment : qAsConst(fragments)) {
        if (fragment.isEmpty()) {
            emit addLogEntry(tr("No fue posible actualizar el saldo de la caja."), WarningMessage);
            return false;
        }
        transactionXml() += fragment;
    }
    return true;
}

// ---- Annulment --------------------------------------------------------------------------

FormPettyCashMovement::StoredMovement FormPettyCashMovement::storedMovement(const QString& key)
{
    StoredMovement stored;
    // The key goes into the condition as plain text, so anything but a whole number is turned away
    // first, including the blank key of a movement not yet saved. The result then says that
    // nothing was found.
    if (!NKSaveValue::isWholeNumber(key.trimmed()))
        return stored;
    // The values come from the server and not from the screen, where several fields show texts
    // instead of keys.
    const NKQueryAnswers::Answer answer =
        _queries.ask(storedMovementQuery,
                     QStringLiteral("codPettyCash,codDestinyPettyCash,codCurrency,codType,fldTotal,codAccountEntry"),
                     dbTable(), QStringLiteral("pkyPettyCashMovement = %1").arg(key.trimmed()));
    if (!answer.succeeded() || answer.rows.isEmpty())
        return stored;
    const QStringList values = answer.rows.first().split(QLatin1Char('|'));
    // The members are filled by position, so the column list in the query and the order of
    // StoredMovement's members must change together. A column missing from the row becomes an
    // empty text.
    stored = {true,           values.value(0), values.value(1), values.value(2),
              values.value(3), values.value(4), values.value(5)};
    return stored;
}

bool FormPettyCashMovement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled movement stays annulled.
    if (restore)
        return false;
    // The movement read here serves every check below and the reversal, so they all work from the
    // same stored values.
    _annulled = storedMovement(xpkPettyCashMovement->text());
    if (!_annulled.found) {
        emit addLogEntry(tr("No se encontró el movimiento de caja guardado."), WarningMessage);
        return false;
    }
    // A movement without an entry is taken for one generated by another form, which has to annul
    // it itself and then passes fromOtherComponent. Transfers are exempt, as one within a single
    // cost centre has no entry even when a user made it.
    if (!fromOtherComponent && _annulled.entry.trimmed().isEmpty() && _annulled.type != transfer) {
        emit addLogEntry(tr("El movimiento de caja fue generado por otro componente. Debe realizar la operación en "
                            "el componente origen."),
                         WarningMessage);
        return false;
    }
    if (!monthIsOpen())
        return false;
    const TKDouble total = amountOf(_annulled.total);
    // Annulling income takes the cash out again, so it must still be in the box: with income of
    // 100 and a balance of 60 the annulment is refused, with 100 or more it goes on. An expense
    // needs no such test, since its annulment adds cash.
    if (_annulled.type == income) {
        const NKPettyCashBalance::Balance balance =
            _balances.ask(originBalanceQuery, _annulled.pettyCash, _annulled.currency);
        if (total > amountOf(balance.amount)) {
            emit addLogEntry(tr("Imposible anular ya que se usó el efectivo ingresado"), WarningMessage);
            return false;
        }
    } else if (_annulled.type == transfer) {
        // For a transfer the destination is the box that has to give cash back, so its balance is
        // the one compared; the origin box gains.
        const NKPettyCashBalance::Balance balance =
            _balances.ask(destinyBalanceQuery, _annulled.destiny, _annulled.currency);
        if (total > amountOf(balance.amount)) {
            emit addLogEntry(tr("Imposible anular ya que se usó el efectivo ingresado en la caja a la cual se realizó "
                                "el traspaso"),
                             WarningMessage);
            return false;
        }
    }
    // Kept for enableDisablePreCommitBlocks, which has no checks of its own. An empty list is an
    // error just for the three known types, as another type moved no balance.
    _reversal = reversal(_annulled);
    if (_reversal.isEmpty() && (_annulled.type == income || _annulled.type == expense || _annulled.type == transfer)) {
        emit addLogEntry(tr("No fue posible devolver el saldo de la caja."), WarningMessage);
        return false;
    }
    return true;
}

// The balances the stored movement moved, moved back; empty when one of
// them cannot be written.
QStringList FormPettyCashMovement::reversal(const StoredMovement& stored)
{
    using Change = NKPettyCashBalance::Change;
    // Each branch undoes what appendBalances did for the same type, so a change to one method must
    // be matched in the other. A transfer of 30 gives 30 back to the origin box and takes 30 from
    // the destination.
    QStringList fragments;
    if (stored.type == income) {
        fragments << NKPettyCashBalance::change(*this, stored.pettyCash, stored.currency, stored.total,
                                                Change::Decrease);
    } else if (stored.type == expense) {
        fragments << NKPettyCashBalance::change(*this, stored.pettyCash, stored.currency, stored.total,
                                                Change::Increase);
    } else if (stored.type == transfer) {
        fragments << NKPettyCashBalance::change(*this, stored.pettyCash, stored.currency, stored.total,
                                                Change::Increase)
                  << NKPettyCashBalance::change(*this, stored.destiny, stored.currency, stored.total,
                                                Change::Decrease);
    }
    // One empty fragment discards the whole list, so a transfer is not reversed in one box alone.
    // The comparison also finds fragments that are empty but not null.
    return fragments.contains(QString()) ? QStringList() : fragments;
}

// The movement's own entry is annulled with it through its link.
QStringList FormPettyCashMovement::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    // The list was prepared by enableDisableValidation, which has to succeed for this movement
    // first; otherwise it would still be the list of an earlier annulment.
    return _reversal;
}
