/*
 * Changes cash of one petty cash box from one currency into another, saved as an out movement, an
 * in movement and, when the totals differ in worth, an accounting entry for the difference.
 * Choosing the box or a currency asks for the balance, which limits the out total. On a save
 * validateForm waits for the rate, validateFormRecord checks the amounts against a fresh balance,
 * and acceptFormPostCommit adds the movements and the entry to the transaction. To annul,
 * enableDisableValidation has both movements judged and gathers their reversal in _reversal, which
 * enableDisablePreCommitBlocks then hands over.
 */
#include "FormCurrencyExchange.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QLoggingCategory>
#include <QStackedWidget>
#include <QStandardItemModel>

Q_LOGGING_CATEGORY(lcCurrencyExchange, "dolvan.forms.currencyexchange", QtInfoMsg)

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString pettyCashForm = QStringLiteral("FormPettyCash");
const QString pettyCashConfigForm = QStringLiteral("FormPettyCashConfig");
const QString inBalanceQuery = QStringLiteral("SELPettyCashInBalance");
const QString outBalanceQuery = QStringLiteral("SELPettyCashOutBalance");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Used for a blank amount, for a balance not yet asked, and for the empty side of an entry line.
const QString zero = QStringLiteral("0");
// The movement types and the concepts reserved for an exchange's movements.
const QString incomeType = QStringLiteral("1");
const QString expenseType = QStringLiteral("2");
// movement() pairs these with the types above: money coming in goes with type 1 and concept 9,
// money going out with type 2 and concept 8.
const QString inConcept = QStringLiteral("9");
const QString outConcept = QStringLiteral("8");
// The entry type of the exchange-difference entries.
constexpr int entryType = 4;
// How long an annulment waits for a movement's record.
constexpr int movementWaitMs = 30000;

// Blank text counts as zero. Other text is converted without asking whether it is a number, so
// typed totals go through isPositiveAmount before they are compared.
TKDouble amountOf(const QString& text)
{
    return NKDecimalText::value(text.trimmed().isEmpty() ? zero : text);
}

// Blank text, text that is no number, zero and negative amounts all answer false; the number test
// comes first so that the conversion sees numbers only.
bool isPositiveAmount(const QString& text)
{
    const QString amount = text.trimmed().isEmpty() ? zero : text;
    return NKDecimalText::isNumber(amount) && NKDecimalText::value(amount) > TKDouble(0.0);
}

} // namespace

int FormCurrencyExchange::componentType()
{
    return Transaction;
}

QIcon FormCurrencyExchange::icon()
{
    return QIcon();
}

QString FormCurrencyExchange::title()
{
    return tr("Cambio de Moneda");
}

QString FormCurrencyExchange::componentName()
{
    return QStringLiteral("FormCurrencyExchange");
}

QString FormCurrencyExchange::dbTable()
{
    return QStringLiteral("ptcCurrencyExchange");
}

void FormCurrencyExchange::uiSetup()
{
    setupUi(this);
    // Index -1 leaves both currencies unselected, so that none is taken for the user's choice
    // before one is made.
    xfcOutCurrency->setCurrentIndex(-1);
    xfcInCurrency->setCurrentIndex(-1);
}

bool FormCurrencyExchange::automaticBrowse() const
{
    return _isAutomaticBrowse;
}

void FormCurrencyExchange::activateInit()
{
    // Set before the base runs, so that automaticBrowse already answers true to whatever the base
    // does while it starts.
    _isAutomaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormCurrencyExchange::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored exchange is shown, never changed: it can only be annulled.
bool FormCurrencyExchange::editCondition()
{
    return false;
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormCurrencyExchange::createUIPost()
{
    // Without the rate form there is no embedded rate page. The pointer is therefore tested before
    // each use, and validateForm refuses the save.
    if (NKComponentBase* rates = requiredComponent(rateForm))
        _exchangeRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    connect(xfcOutCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormCurrencyExchange::currencyOutChanged);
    connect(xfcInCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormCurrencyExchange::currencyInChanged);
    // The fields are connected by name because they are held as plain QObject pointers, which have
    // no editingFinished of their own. Renaming datChanged would still compile and would fail only
    // at run time.
    for (QObject* field : {static_cast<QObject*>(xftPettyCash), static_cast<QObject*>(xrfInTotal),
                           static_cast<QObject*>(xftContext)})
        connect(field, SIGNAL(editingFinished()), this, SLOT(datChanged()));
    connect(xrfOutTotal, &QLineEdit::editingFinished, this, &FormCurrencyExchange::verifyTotal);
    // The rate page shows the exchange's rates; they are not typed here.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // The context is the record's own modifier: an exchange may go without.
    xftContext->setNull(true);
}

void FormCurrencyExchange::setEditableFields(bool enabled)
{
    for (QWidget* widget : QList<QWidget*>{xtfDescription, xdfDate, xrfInTotal, xrfOutTotal, xftPettyCash,
                                           xfcInCurrency, xfcOutCurrency})
        widget->setEnabled(enabled);
    // The account entry goes the other way: it is enabled on a stored exchange, whose other fields
    // are locked, and disabled while a new one is typed.
    xfcAccountEntry->setEnabled(!enabled);
}

void FormCurrencyExchange::addSetupConf()
{
    // The set-up runs for each new exchange. Without the disconnect every run would add one more
    // connection, and a single change of date would look the rate up several times.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCurrencyExchange::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormCurrencyExchange::getExchangeRate);
    if (_exchangeRateEmbedded) {
        _exchangeRateEmbedded->addSetup();
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                                  QDate::currentDate().toString(dateFormat));
    }
    // A new exchange may take a box of the user only; editSetup lifts this filter for stored ones.
    xftPettyCash->setRecordFilter(QStringLiteral("BelongsToUser"));
    ledInBalance->setText(zero);
    ledOutBalance->setText(zero);
    // With the balance at zero no out total can be valid yet, so the field starts marked invalid
    // until a box and a currency bring a real balance.
    verifyTotal();
    if (!isPositiveAmount(xrfInTotal->text()))
        xrfInTotal->setStatus(false);
    _isDataChanged = true;
    setEditableFields(true);
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
}

void FormCurrencyExchange::editSetup(const QVariant& values, const QVariant& displayValues,
                                     const QList<int>& modifiers)
{
    // A stored exchange may show any box, and keeps its own rate.
    xftPettyCash->setRecordFilter(QString());
    // Cut before the base fills the fields: the stored date going into xdfDate would otherwise
    // start a lookup and replace the exchange's own rate.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCurrencyExchange::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormCurrencyExchange::editSetupConf()
{
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    setEditableFields(false);
    if (_exchangeRateEmbedded) {
        _exchangeRateEmbedded->addSetup();
        // The rate is browsed by the key stored with the exchange, not looked up by date, so a
        // sheet added later for that date doesn't change what is shown.
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    // Lowered after the fields and the rate are filled, since filling them can raise it through
    // the change slots and setForeignKey.
    _isDataChanged = false;
    xbfPrintAccountEntry->show();
}

void FormCurrencyExchange::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftPettyCash) {
        NKMainWindowBase* host = mainWindow();
        // The filter is sent right before the panel opens: the user's key while adding, an empty
        // one in any other case or without a main window.
        askComponent(pettyCashForm, QStringLiteral("SetFilterUser"),
                     _currentAction == Adding && host ? host->userKey() : QString());
    }
    NKComponentBase::preShowSearchPanel(foreignText);
}

void FormCurrencyExchange::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                         const QString& key, const QString& role, const QString& rowModifiers)
{
    _isDataChanged = true;
    // The base takes the key first, because refreshBalance reads the box from the field. With the
    // calls swapped, the balances would be those of the box chosen before.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (status == QLatin1String("1") && senderWidget == xftPettyCash->objectName()) {
        refreshBalance(Side::Out);
        refreshBalance(Side::In);
    }
}

void FormCurrencyExchange::enablePost(bool annul)
{
    Q_UNUSED(annul)
    refreshBalance(Side::Out);
    refreshBalance(Side::In);
}

void FormCurrencyExchange::acceptFormPost()
{
    // A stored exchange saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

// ---- Slots and balances -----------------------------------------------------------------

void FormCurrencyExchange::getExchangeRate(QDate date)
{
    if (_exchangeRateEmbedded)
        _exchangeRateEmbedded->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    _isDataChanged = true;
}

void FormCurrencyExchange::currencyOutChanged()
{
    _isDataChanged = true;
    // Without a valid box there is nothing to ask a balance for; setForeignKey asks for both
    // currencies once the box is known.
    if (xftPettyCash->status() == DKForeignTextField::Valid)
        refreshBalance(Side::Out);
}

void FormCurrencyExchange::currencyInChanged()
{
    _isDataChanged = true;
    if (xftPettyCash->status() == DKForeignTextField::Valid)
        refreshBalance(Side::In);
}

void FormCurrencyExchange::datChanged()
{
    if (!isPositiveAmount(xrfInTotal->text()))
        xrfInTotal->setStatus(false);
    _isDataChanged = true;
}

// The out total is valid when it is more than zero and no more than the
// box holds in the out currency.
void FormCurrencyExchange::verifyTotal()
{
    _isDataChanged = true;
    // A stored out total is not judged: the box's balance has moved on since, and would mark as
    // invalid an exchange that was right when it was saved.
    if (_currentAction == Editing)
        return;
    if (xrfOutTotal->text().isEmpty())
        xrfOutTotal->setText(zero);
    if (ledOutBalance->text().isEmpty())
        ledOutBalance->setText(zero);
    // The whole balance may leave the box: with 500 held, 500 is valid, 501 and 0 are not. The
    // positive test stands first, so that text that is no number never reaches the comparison.
    xrfOutTotal->setStatus(isPositiveAmount(xrfOutTotal->text())
                           && !(amountOf(xrfOutTotal->text()) > amountOf(ledOutBalance->text())));
}

QString FormCurrencyExchange::currencyOf(Side side) const
{
    return (side == Side::In ? xfcInCurrency : xfcOutCurrency)->currentValue().trimmed();
}

// Asks what the box holds in that side's currency and shows it at once, as ask returns the balance
// itself. The out total is then judged again, because its limit may have changed; verifyTotal also
// raises _isDataChanged, even for a stored exchange.
void FormCurrencyExchange::refreshBalance(Side side)
{
    const NKPettyCashBalance::Balance balance = _balances.ask(side == Side::In ? inBalanceQuery : outBalanceQuery,
                                                              xftPettyCash->currentValue(), currencyOf(side));
    (side == Side::In ? ledInBalance : ledOutBalance)->setText(balance.amount);
    verifyTotal();
}

void FormCurrencyExchange::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The request's name is not looked at: the answers of both balance queries are handed to the
    // same _balances that asked.
    Q_UNUSED(requestName)
    _balances.takeAnswer(rows, status);
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormCurrencyExchange::processRequestExec(const QString& request, const QVariant& argument)
{
    // Answers the requests other components make of this form. A request that only sets something,
    // or one not known here, gets an empty QVariant.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyCurrencyExchange");
    if (request == QLatin1String("FLDExchangeRate"))
        return QStringLiteral("codExchangeRate");
    if (request == QLatin1String("SetDataChanged")) {
        _isDataChanged = true;
    } else if (request == QLatin1String("PrintAccountEntry")) {
        return xbfPrintAccountEntry->isChecked();
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        // The argument is the key of the chosen rate sheet. It goes to xftExchangeRate, the field
        // from which the movements and the entry take their rate.
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        // The date of the exchange as shown on the form, which may differ from today.
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        // Both give the same answer, since the money leaves and enters the same box.
        return askComponent(pettyCashForm, QStringLiteral("CityCostCenter"), xftPettyCash->currentValue()).toString();
    }
    return QVariant();
}

// ---- Checks before saving ---------------------------------------------------------------

bool FormCurrencyExchange::validateForm(QWidget** focusWidget)
{
    // The rate of the exchange's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    if (!_exchangeRateEmbedded) {
        emit addLogEntry(tr("El formulario %1 no está cargado: no es posible convertir las monedas del cambio")
                             .arg(rateForm),
                         WarningMessage);
        return false;
    }
    // The totals are judged by the record's checks, which say what is
    // wrong with them; the fields show them invalid again when they refuse.
    xrfInTotal->setStatus(true);
    xrfOutTotal->setStatus(true);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormCurrencyExchange::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    // The month's refusal is told with the others that follow it.
    const bool monthOpen =
        NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed);
    if (currencyOf(Side::Out) == currencyOf(Side::In)) {
        emit addLogEntry(tr("La moneda a ingresar debe ser diferente a la moneda de egreso."), WarningMessage);
        return false;
    }
    // A box typed by hand counts only when it is the user's own.
    const QString pettyCash = xftPettyCash->currentValue().trimmed();
    if (!requiredComponent(pettyCashForm)
        || !askComponent(pettyCashForm, QStringLiteral("BelongsToUser"), pettyCash).toBool()) {
        xftPettyCash->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("La caja escogida no pertenece al usuario"), WarningMessage);
        return false;
    }
    // What the box holds now, not when the currency was chosen.
    refreshBalance(Side::Out);
    if (!isPositiveAmount(xrfInTotal->text()) || !isPositiveAmount(xrfOutTotal->text())) {
        // Only the in total is marked here: while adding, refreshBalance has just run verifyTotal,
        // which marked the out total.
        xrfInTotal->setStatus(isPositiveAmount(xrfInTotal->text()));
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    if (amountOf(xrfOutTotal->text()) > amountOf(ledOutBalance->text())) {
        xrfOutTotal->setStatus(false);
        xrfOutTotal->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("No existe el efectivo suficiente para realizar la transacción"), WarningMessage);
        return false;
    }
    return monthOpen;
}

// ---- The save ---------------------------------------------------------------------------

QString FormCurrencyExchange::description() const
{
    return tr("Generado automáticamente por cambio de moneda en fecha : %1\n%2")
        .arg(xdfDate->date().toString(dateFormat), xtfDescription->toPlainText());
}

// Zero means no context. Blank text, text that is no whole number and a number too large for an
// int all give zero; "12" gives 12.
int FormCurrencyExchange::context() const
{
    bool number = false;
    const int context = xftContext->currentValue().trimmed().toInt(&number, 10);
    return number ? context : 0;
}

// Both sides share the box, date, rate and description, and differ in currency, amount, concept
// and type. Giving 100 of one currency for 690 of another makes an out movement of 100 and an in
// movement of 690.
NKTreasuryDocument::PettyCashMovement FormCurrencyExchange::movement(Side side)
{
    const bool in = side == Side::In;
    NKTreasuryDocument::Source source;
    source.date = xdfDate->date();
    source.currency = currencyOf(side);
    source.exchangeRate = xftExchangeRate->currentValue();
    source.amount = (in ? xrfInTotal : xrfOutTotal)->text();
    source.pettyCashConcept = in ? inConcept : outConcept;
    source.originForm = componentName();
    // The exchange is saved in the same transaction and has no stored key to give yet, so the
    // movement names it by a local id.
    source.originKey = NKSaveValue::localId(dbTable(), 0);
    source.description = description();
    source.context = context();
    NKTreasuryDocument::PettyCashMovement movement =
        NKTreasuryDocument::pettyCashMovement(source, in ? incomeType : expenseType);
    movement.pettyCash = xftPettyCash->currentValue();
    return movement;
}

void FormCurrencyExchange::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // Both movements are made anew on every attempt: the movement form
    // holds one of them only, whatever an earlier attempt left in it.
    _isEntryBuilt = false;
    // The chain stops at the first failure. Each movement is linked to the exchange before the
    // next one is made, because the link refers to the movement inserted last.
    const bool appended = appendMovement(Side::In) && appendMovement(Side::Out) && appendDifferenceEntry();
    // An exchange whose totals are worth the same has no entry, and its entry field must then not
    // expect a record.
    xfcAccountEntry->setGenerateRecord(_isEntryBuilt);
    _isDataChanged = false;
    // The method returns nothing, so a failure is passed on through this flag.
    if (!appended)
        _validationStatus = false;
}

// Adds the movement to the transaction, then an edit of the exchange's own row that writes the
// movement's local id into the column of that side. The edit has to follow the insert it refers
// to.
bool FormCurrencyExchange::appendMovement(Side side)
{
    if (!_treasury.append(true, movement(side)))
        return false;
    NKComponentBase* movements = component(NKTreasuryDocument::pettyCashMovementFormName());
    if (!movements)
        return false;
    // The movement just inserted is the exchange's of that side.
    transactionXml() += editRecord(
        {{NKSaveValue::localId(dbTable(), 0), NKSaveValue::localId(movements->dbTable(), 0)}},
        {QStringLiteral("pkyCurrencyExchange"),
         side == Side::In ? QStringLiteral("codPettyCashInMovement") : QStringLiteral("codPettyCashOutMovement")},
        QString(), false);
    return true;
}

QString FormCurrencyExchange::inTotalWorth() const
{
    if (!_exchangeRateEmbedded)
        return QString();
    // Converts from the in currency to the out currency, so that both totals can be compared in
    // one. If 6.90 of the in currency make one of the out currency, 690 is worth 100.
    return _exchangeRateEmbedded
        ->processRequestExec(QStringLiteral("ConvertCurrency"),
                             QStringList{currencyOf(Side::In), currencyOf(Side::Out), xrfInTotal->text()})
        .toString();
}

bool FormCurrencyExchange::appendDifferenceEntry()
{
    const QString worth = inTotalWorth();
    if (!NKDecimalText::isNumber(worth)) {
        emit addLogEntry(tr("No fue posible convertir el total de ingreso a la moneda de egreso."), WarningMessage);
        return false;
    }
    // The difference counts as the entry would write it.
    const int decimals = NKAccountingDecimals::of(*this);
    // Both totals are brought to the accounting decimals before they are compared. With two
    // decimals, 100.001 against 100 counts as equal and makes no entry of zero.
    const TKDouble outTotal(NKDecimalText::canonical(xrfOutTotal->text(), decimals));
    const TKDouble inWorth(NKDecimalText::canonical(worth, decimals));
    if (outTotal == inWorth)
        return true;
    // The lambda holds the totals by reference, so it has to run within this call. The result is
    // kept in _isEntryBuilt, which acceptFormPostCommit reads for the entry field.
    _isEntryBuilt = NKAccountEntryGenerator::appendToSave(
        *this, true, [this, &outTotal, &inWorth] { return loadAccountEntry(outTotal, inWorth); });
    return _isEntryBuilt;
}

// The entry of the exchange difference: a loss (more left the box than
// what came in is worth) credits the box's account and debits the
// exchange-difference account, a gain the reverse.
bool FormCurrencyExchange::loadAccountEntry(const TKDouble& outTotal, const TKDouble& inWorth)
{
    if (!_objectModel || _objectModel->rowCount() == 0)
        return false;
    QPointer<NKComponentBase> config = requiredComponent(pettyCashConfigForm);
    QPointer<NKComponentBase> accounting = requiredComponent(accountingForm);
    if (!config || !accounting)
        return false;
    for (const QPointer<NKComponentBase>& form : {config, accounting}) {
        form->activateInit();
        // Starting a form may run events that close it. The QPointer is then null, and the entry
        // is given up instead of waiting on a form that is gone.
        if (!form || !waitComponentInit(form))
            return false;
    }
    const QStringList pettyCashAccount = config->processRequestExec(QStringLiteral("Account"), QVariant()).toStringList();
    const QStringList differenceAccount =
        processRequest(accountingForm, QStringLiteral("ExchangeRateAccount"), QVariant()).toStringList();
    // value(0) gives an empty string for an empty list, so an account that was never answered is
    // refused just like a blank one.
    if (pettyCashAccount.value(0).trimmed().isEmpty()) {
        emit addLogEntry(
            tr("La cuenta contable de caja no fue creada correctamente, revise la configuración del módulo de Caja."),
            WarningMessage);
        return false;
    }
    if (differenceAccount.value(0).trimmed().isEmpty()) {
        emit addLogEntry(tr("La cuenta contable de diferencias por tipo de cambio no fue asignada."), WarningMessage);
        return false;
    }
    const int decimals = NKAccountingDecimals::of(*this);
    const bool loss = outTotal > inWorth;
    // Never negative: the direction is kept in loss alone. Out 100 against 98 is a loss of 2; out
    // 100 against 103 is a gain of 3.
    const TKDouble difference = loss ? outTotal - inWorth : inWorth - outTotal;
    const QString accountingCurrency = accounting->processRequestExec(QStringLiteral("Currency"), QVariant()).toString();
    const QString amount =
        _exchangeRateEmbedded
            ? _exchangeRateEmbedded
                  ->processRequestExec(QStringLiteral("ConvertCurrency"),
                                       QStringList{currencyOf(Side::Out), accountingCurrency,
                                                   difference.toQString(decimals)})
                  .toString()
            : QString();
    if (!NKDecimalText::isNumber(amount)) {
        emit addLogEntry(tr("No fue posible convertir la diferencia de cambio a la moneda contable."), WarningMessage);
        return false;
    }
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    // The number holds nothing but the date, so exchanges of the same day share it; the origin
    // form and key tell their entries apart.
    head.documentNumber = QStringLiteral("CEX--%1").arg(xdfDate->date().toString(dateFormat));
    head.date = xdfDate->date();
    head.type = entryType;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = description();
    head.context = context();
    entry.setHead(head);
    // Lines go on top of the others: the difference's first, the box's
    // above it.
    entry.addLine({differenceAccount.value(0), loss ? amount : zero, loss ? zero : amount}, differenceAccount.value(1));
    // The same amount stands on the opposite side of the first line, so the entry balances. A loss
    // converted to 2 debits the difference account 2 and credits the box's account 2; a gain of 3
    // debits the box's and credits the difference account.
    entry.addLine({pettyCashAccount.value(0), loss ? zero : amount, loss ? amount : zero}, pettyCashAccount.value(1));
    return true;
}

// ---- Annulment --------------------------------------------------------------------------

bool FormCurrencyExchange::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled exchange stays annulled.
    if (restore)
        return false;
    // An exchange that names an origin form is annulled from there; that component passes
    // fromOtherComponent as true and so gets past this check.
    if (!fromOtherComponent && !NKShownRecord::text(*this, originFormColumn).isEmpty()) {
        emit addLogEntry(tr("El movimiento de caja fue generado por otro componente. Debe realizar la operación en "
                            "el componente origen."),
                         WarningMessage);
        return false;
    }
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // Blocks left by an earlier attempt would otherwise be sent again along with the new ones.
    _reversal.clear();
    QPointer<NKComponentBase> movements = requiredComponent(NKTreasuryDocument::pettyCashMovementFormName());
    if (!movements)
        return false;
    movements->activateInit();
    if (!movements || !waitComponentPartInit(movements))
        return false;
    // Nothing of the in movement's reversal stays when the out one refuses.
    const bool annulled = movementAnnulled(xfcPettyCashInMovement) && movementAnnulled(xfcPettyCashOutMovement);
    if (!annulled)
        _reversal.clear();
    return annulled;
}

// Loads the movement named by the button, lets the movement form judge its own annulment, and adds
// its reversal blocks to _reversal. The form shows one record at a time, so the in movement has to
// be finished before the out one is loaded.
bool FormCurrencyExchange::movementAnnulled(DKForeignComponent* button)
{
    const QString key = button->currentValue().trimmed();
    if (!NKSaveValue::isWholeNumber(key)) {
        emit addLogEntry(tr("El cambio de moneda no tiene su movimiento de caja; no es posible anularlo."),
                         WarningMessage);
        return false;
    }
    const QString formName = NKTreasuryDocument::pettyCashMovementFormName();
    const QString notArrived = tr("No llegó el movimiento de caja %1; no se puede anular el cambio por ahora").arg(key);
    if (!NKDocumentArrival::loadLinked(*this, *button, formName, key, movementWaitMs, notArrived))
        return false;
    // Looked up after the wait, during which the form may have been closed or opened anew.
    QPointer<NKComponentBase> movements = component(formName);
    // The movement judges only the record it shows: the one this exchange
    // names, arrived in time.
    if (!movements || NKShownRecord::text(*movements, 0) != key) {
        emit addLogEntry(notArrived, WarningMessage);
        return false;
    }
    movements->processRequestExec(QStringLiteral("GetBalance"), QVariant());
    // False asks for an annulment, not a restore; true says that another component asks, as the
    // movement belongs to this exchange.
    if (!movements->enableDisableValidation(false, true))
        return false;
    // The judgement may take time, and the form may show another record by then. The blocks would
    // then reverse a movement that isn't this exchange's.
    if (NKShownRecord::text(*movements, 0) != key)
        return false;
    _reversal << movements->enableDisablePreCommitBlocks(false);
    return true;
}

QStringList FormCurrencyExchange::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    if (NKMainWindowBase* host = mainWindow()) {
        // The open entry and movement forms are closed so that they don't go on showing records as
        // they were before the annulment. The blocks are already held in _reversal and don't
        // depend on these forms.
        host->closeComponent(NKAccountEntryGenerator::entryForm());
        host->closeComponent(NKTreasuryDocument::pettyCashMovementFormName());
    }
    return _reversal;
}
