/*
 * Runs the receivable form from a blank or stored record to the save that books its accounting
 * entry. The set-up methods lock or open the fields and connect the date to the embedded
 * exchange-rate form, which finds the rate and converts amounts. Other forms steer this one
 * through processRequestExec, chiefly to turn off the entry for the next save. On a save the
 * checks run first, then acceptFormPreCommit fills the balance, and acceptFormPostCommit calls
 * loadAccountEntry, which appends a debit and a credit line to the same transaction. If that entry
 * cannot be built, the validation status is cleared.
 */
#include "FormAccountsReceivable.h"

#include "NKAccountEntryGenerator.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKDebtor.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "QKSortFilterProxyModel.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
// The receivable concept gives the account debited and the income concept the account credited;
// swapping the two names would turn the entry round.
const QString conceptForm = QStringLiteral("FormAccountsReceivableConcept");
const QString incomeConceptForm = QStringLiteral("FormIncomeConcept");
// The form in which dates go to the exchange-rate form and in which CurrentDate answers.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString noContract = QStringLiteral("0");
constexpr int acceptButton = 7;
// A receivable's entry is a generated entry of the first kind.
constexpr int receivableEntryType = 1;

} // namespace

int FormAccountsReceivable::componentType()
{
    return Transaction;
}

QIcon FormAccountsReceivable::icon()
{
    return QIcon();
}

QString FormAccountsReceivable::title()
{
    return tr("Cuenta X Cobrar");
}

QString FormAccountsReceivable::componentName()
{
    return QStringLiteral("FormAccountsReceivable");
}

QString FormAccountsReceivable::dbTable()
{
    return QStringLiteral("colAccountsReceivable");
}

bool FormAccountsReceivable::automaticBrowse() const
{
    return _autoBrowse;
}

void FormAccountsReceivable::uiSetup()
{
    setupUi(this);
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormAccountsReceivable::activateInit()
{
    // Set back before the base activates, so that a SetAutomaticBrowse request made earlier does
    // not carry over.
    _autoBrowse = true;
    NKComponentBase::activateInit();
}

void FormAccountsReceivable::createUIPost()
{
    // Without the rate component _rateSubForm stays null, so each use of it is guarded.
    if (NKComponentBase* rates = component(rateForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The exchange-rate page shows the receivable's rates; they are not typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    _generateAccount = true;
    // The context is the record's own modifier: a receivable may go without.
    xftContext->setNull(true);
    // The fields are of different types and are held here as QObject, so the connection goes by
    // signal name and is resolved at run time: a misspelt name would compile and then fail to
    // connect.
    for (QObject* field : QList<QObject*>{xrfDocumentNumber, xftConcept, xftIncomeConcept, xftContext})
        connect(field, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormAccountsReceivable::dataChanged);
    // The total has its own slot because a new amount may also change what is asked about banking.
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormAccountsReceivable::verifyTotal);
    // Both dates lead to the same check, so the order of the two holds whichever one the user
    // moves.
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::verifyCollectionDate);
    connect(xdfCollectionDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::verifyCollectionDate);
}

bool FormAccountsReceivable::addCondition()
{
    // A receivable is saved with an exchange rate, so adding is refused until one is recorded.
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// Runs at each set-up, for adding and for editing. Disconnecting first keeps a single connection
// per field; otherwise the slot would run once more for each record opened.
void FormAccountsReceivable::reconnectDebtor()
{
    for (DKForeignTextField* debtor : {xftClient, xftEmployee}) {
        disconnect(debtor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
        connect(debtor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
    }
}

void FormAccountsReceivable::setCoreFieldsEnabled(bool enabled)
{
    for (QWidget* widget : QList<QWidget*>{xdfDate, xftConcept, xftIncomeConcept, xfcCurrency, xftClient,
                                           xftEmployee, xrfTotal})
        widget->setEnabled(enabled);
    // The account entry goes the opposite way to the other fields: closed while a receivable is
    // being entered, when it has no entry yet, and open on a stored one.
    xfcAccountEntry->setEnabled(!enabled);
}

void FormAccountsReceivable::showBankingFields(bool shown)
{
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, shown);
}

void FormAccountsReceivable::addSetupConf()
{
    // The date is followed while adding. It is disconnected first so that repeated set-ups do not
    // pile up connections, and connected again after the rate form has been reset.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::getExchangeRate);
    if (_rateSubForm)
        _rateSubForm->addSetup();
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::getExchangeRate);
    _dataChangedFlag = true;
    // Asked for outright, because dateChanged is not emitted when the date already shown stays the
    // same.
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                         QDate::currentDate().toString(dateFormat));
    reconnectDebtor();
    setCoreFieldsEnabled(true);
    verifyTotal();
    frmMain->setEnabled(true);
    xtfDescription->setProperty("TxtValue", QString());
    // Comes after verifyTotal, so a new receivable starts with the banking fields hidden whatever
    // that check decided; they are decided again when the user leaves the total.
    showBankingFields(false);
    xbfPrintAccountEntry->hide();
}

void FormAccountsReceivable::editSetup(const QVariant& values, const QVariant& displayValues,
                                       const QList<int>& modifiers)
{
    // A stored receivable keeps the exchange rate it was saved with.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::getExchangeRate);
    // The disconnection above has to come before this call: a date change during the set-up would
    // otherwise ask for the latest rate of that date.
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormAccountsReceivable::editSetupConf()
{
    setWidgetEnabled(acceptButton, false);
    // Repeated here for a set-up that does not pass through editSetup; disconnecting what is not
    // connected does no harm in Qt.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsReceivable::getExchangeRate);
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        // Shows the rate stored with the receivable by its key, where addSetupConf asks for the
        // last one by date.
        _rateSubForm->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    reconnectDebtor();
    setCoreFieldsEnabled(false);
    // The record names the form that generated the receivable, and that name tells the parent
    // field which form to refer to. An empty name leaves the field as it was.
    const QStandardItem* parent = _objectModel ? _objectModel->item(0, ParentComponentColumn) : nullptr;
    if (parent && !parent->text().isEmpty())
        xfcParentComponent->setForeignComponentName(parent->text());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    // Cleared after the fields have been set, since their signals may have raised it.
    _dataChangedFlag = false;
    lblContract->show();
    xrfContract->show();
    xbfBanking->show();
    xbfPrintAccountEntry->show();
}

void FormAccountsReceivable::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName != QLatin1String("FormCurrency") || !_objectModel)
        return;
    // The list of currencies can arrive after the record is shown, so the record's currency is
    // selected again from its text once the list is there.
    const QStandardItem* currency = _objectModel->item(0, CurrencyColumn);
    if (!currency)
        return;
    const QString shown = currency->text().simplified();
    if (!shown.isEmpty())
        xfcCurrency->setCurrentText(shown);
    _dataChangedFlag = true;
}

void FormAccountsReceivable::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filter is asked for before the base opens the search, so that the panel finds it in
    // place: employees among the persons for one field, the companies' own filter for the other.
    if (foreignText == xftEmployee)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QString());
    else if (foreignText == xftClient)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetAllFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots ------------------------------------------------------------------------------

void FormAccountsReceivable::verifyClientOrEmployee()
{
    // The debtor is locked on a stored receivable, so leaving the field while editing does not
    // count as a change.
    if (_currentAction != Editing)
        _dataChangedFlag = true;
}

void FormAccountsReceivable::dataChanged()
{
    _dataChangedFlag = true;
}

void FormAccountsReceivable::getExchangeRate(QDate date)
{
    _dataChangedFlag = true;
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}

void FormAccountsReceivable::verifyCollectionDate()
{
    // The collection date may not fall before the receivable's date. With a date of 10 March and a
    // collection date of 5 March, the latter moves to 10 March. That change calls this slot again,
    // which then finds the dates equal and stops.
    if (xdfDate->date() > xdfCollectionDate->date())
        xdfCollectionDate->setDate(xdfDate->date());
}

// A receivable whose amount, in the accounting currency, reaches the
// treasury's banking threshold says how it is banked; below it it is not
// banked and names no contract.
void FormAccountsReceivable::verifyTotal()
{
    // The total is locked on a stored receivable, so its banking data is left as it was saved.
    if (_currentAction == Editing)
        return;
    _dataChangedFlag = true;
    // The conversion is passed in as a function because the rates belong to this form's embedded
    // rate form.
    NKBankingFields::follow(
        *this, xrfTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
}

// ---- Requests ---------------------------------------------------------------------------

QString FormAccountsReceivable::convert(const QString& from, const QString& to, const QString& amount) const
{
    // Equal currencies need no rate, so the amount comes back untouched even without the rate
    // form.
    if (from == to)
        return amount;
    // An empty text means that no conversion was possible; loadAccountEntry tests for it before
    // booking anything.
    if (!_rateSubForm)
        return QString();
    return _rateSubForm->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{from, to, amount})
        .toString();
}

QString FormAccountsReceivable::accountingCurrency()
{
    return processRequest(accountingForm, QStringLiteral("Currency"), QVariant()).toString();
}

QString FormAccountsReceivable::totalInAccountingCurrency()
{
    return convert(xfcCurrency->currentValue(), accountingCurrency(), xrfTotal->text());
}

void FormAccountsReceivable::setDescription(const QString& text)
{
    // The property and the visible text are set together so that they do not disagree.
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}


// Column names are answered first and ignore the argument. The remaining requests either read the
// form or change it; those that change it, like an unknown request, end in an invalid QVariant, so
// a caller cannot tell the two apart by the answer.
QVariant FormAccountsReceivable::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyAccountsReceivable")},
        {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDBalance"), QStringLiteral("fldBalance")},
        {QStringLiteral("FLDClient"), QStringLiteral("codClient")},
        {QStringLiteral("FLDEmployee"), QStringLiteral("codEmployee")},
        {QStringLiteral("FLDConcept"), QStringLiteral("codConcept")},
        {QStringLiteral("FLDIsPayed"), QStringLiteral("fldIsPayed")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")},
        {QStringLiteral("FLDDescription"), QStringLiteral("txtDescription")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")}};
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("SetMainFrameEnabled"))
        frmMain->setEnabled(argument.toBool());
    else if (request == QLatin1String("GenerateAccount"))
        _generateAccount = argument.toBool();
    else if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    else if (request == QLatin1String("SetDescription"))
        setDescription(argument.toString());
    else if (request == QLatin1String("SetAutomaticBrowse"))
        _autoBrowse = argument.toBool();
    else if (request == QLatin1String("SetDataChanged"))
        _dataChangedFlag = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("CurrentConcept"))
        return xftConcept->currentValue();
    else if (request == QLatin1String("CurrentIncomeConcept"))
        return xftIncomeConcept->currentValue();
    else if (request == QLatin1String("PutLabels")) {
        // The first label renames the client field and further ones are ignored; an empty list
        // leaves the label alone.
        const QVariantList labels = argument.toList();
        if (!labels.isEmpty())
            xftClient->setLabel(labels.first().toString());
    } else if (request == QLatin1String("SetConcept"))
        xftConcept->setCurrentValue(argument.toString());
    else if (request == QLatin1String("SetIncomeConcept"))
        xftIncomeConcept->setCurrentValue(argument.toString());
    else if (request == QLatin1String("DisableWidgets")) {
        // Unlike setCoreFieldsEnabled(false), this closes the account entry too, so that call
        // cannot stand in for it.
        for (QWidget* widget : QList<QWidget*>{xdfDate, xfcAccountEntry, xftConcept, xftIncomeConcept, xfcCurrency,
                                               xftClient, xftEmployee, xrfTotal})
            widget->setEnabled(false);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return NKDebtor(xftClient, xftEmployee).costCenter(*this);
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormAccountsReceivable::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the receivable's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Checking before the search ends could judge the record without its rate, hence the wait
    // above.
    return NKComponentBase::validateForm(focusWidget);
}

// Shared by the save and by enableDisableValidation, so a closed month blocks both alike.
bool FormAccountsReceivable::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

// The checks stop at the first that fails, so the user gets one message at a time. The month comes
// before the question about a future date, which spares the user a question on a date that would
// be refused anyway.
bool FormAccountsReceivable::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // A document another form generates asks nothing about its date.
    if (_generateAccount && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    // Required even when another form generates the receivable, unlike the income concept below.
    if (xftConcept->currentValue().simplified().isEmpty()) {
        emit addLogEntry(tr("Es necesario crear por lo menos un concepto de cuenta por pagar"), WarningMessage);
        return false;
    }
    // The income concept serves the receivable's own entry: one another
    // form generates (an advance) books none.
    if (_generateAccount && xftIncomeConcept->currentValue().simplified().isEmpty()) {
        emit addLogEntry(tr("Es necesario crear por lo menos un concepto de ingreso"), WarningMessage);
        return false;
    }
    if (!NKDebtor(xftClient, xftEmployee).isOneOfThem(*this))
        return false;
    // What is owed is a positive amount.
    if (!NKDecimalText::isNumber(xrfTotal->text()) || !(NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0))) {
        // Texts such as "abc", "0" and "-5" all end here. The number test comes first, so the
        // comparison works on text already known to be a number.
        xrfTotal->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("El total de la cuenta por cobrar debe ser un importe mayor a cero"), WarningMessage);
        return false;
    }
    return true;
}

bool FormAccountsReceivable::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // Restoring is refused outright, without a message.
    if (restore)
        return false;
    if (!monthIsOpen())
        return false;
    // An empty account entry is taken as the sign that another form generated the receivable. The
    // operation must then start from that form, which passes fromOtherComponent as true to get
    // through.
    if (!fromOtherComponent && xfcAccountEntry->currentValue().simplified().isEmpty()) {
        emit addLogEntry(tr("La cuenta por cobrar fue generada por otro componente. Debe realizar la operación en "
                            "el componente origen."),
                         WarningMessage);
        return false;
    }
    // The balance starts equal to the total, so a difference means that something was collected: a
    // total of 100 with a balance of 60 has 40 collected and is refused.
    if (NKDecimalText::value(xrfBalance->text()) != NKDecimalText::value(xrfTotal->text())) {
        emit addLogEntry(tr("La cuenta por cobrar ya fue utilizada. No se puede realizar la operación"),
                         WarningMessage);
        return false;
    }
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    return true;
}

// ---- Save and the accounting entry ------------------------------------------------------

void FormAccountsReceivable::acceptFormPreCommit()
{
    // A new receivable owes its whole total.
    if (_currentAction != Adding)
        return;
    // Saves of stored receivables do not reach this point, so the balance that collections have
    // lowered is not put back to the total.
    xbfIsPayed->setChecked(false);
    xrfBalance->setText(xrfTotal->text());
    // These values were set by code, not typed, so they are submitted to the record explicitly
    // before the save goes on.
    if (_widgetMapper)
        _widgetMapper->submit();
}

void FormAccountsReceivable::acceptFormPostCommit()
{
    // A deletion books nothing and leaves the flags as they are.
    if (_currentAction == Deleting)
        return;
    xfcAccountEntry->setGenerateRecord(_generateAccount);
    _dataChangedFlag = false;
    if (!_validationStatus) {
        // The request to skip the entry lasts for one save even when that save fails, so it is put
        // back on this way out too.
        _generateAccount = true;
        return;
    }
    if (_generateAccount) {
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(NKAccountEntryGenerator::entryForm());
        // Reports through _entryAppended, as it returns nothing; the test below must follow it
        // directly.
        loadAccountEntry();
        // A receivable that books its entry is not stored without it.
        if (!_entryAppended)
            _validationStatus = false;
    }
    // Back on for the next save, so a generating form has to turn it off before each receivable it
    // makes.
    _generateAccount = true;
}

void FormAccountsReceivable::loadAccountEntry()
{
    // Cleared first, so that each early return below counts as a failure and a success from an
    // earlier save is not mistaken for this one.
    _entryAppended = false;
    if (!_objectModel || _objectModel->rowCount() == 0)
        return;
    // The entry is kept in the accounting currency, whatever the currency of the receivable.
    const QString amount = totalInAccountingCurrency();
    if (!NKDecimalText::isNumber(amount)) {
        emit addLogEntry(tr("No fue posible convertir el total de la cuenta por cobrar a la moneda contable."),
                         WarningMessage);
        return;
    }
    // The answer is a list whose first item is used as the account and whose second goes along
    // with the line. Reading it with value() gives an empty text where an item is missing, not a
    // failure.
    const QStringList debitAccount =
        processRequest(conceptForm, QStringLiteral("ConceptAccount"), xftConcept->currentValue()).toStringList();
    const QStringList creditAccount =
        processRequest(incomeConceptForm, QStringLiteral("ConceptAccount"), xftIncomeConcept->currentValue())
            .toStringList();
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return;
    // The client's label is used when a client is chosen, otherwise the employee's.
    const QString debtor = xftClient->currentValue().simplified().isEmpty() ? xftEmployee->labelText()
                                                                              : xftClient->labelText();
    NKAccountEntryGenerator::Head head;
    // Receivable number 25 gives the entry the document number "ACR--25".
    head.documentNumber = QStringLiteral("ACR--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    head.type = receivableEntryType;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    // Worked out from the table's name, not from a key read off the form.
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    // The three texts go in through a single arg call, which replaces them in one pass. Chained
    // calls would also replace a "%1" that the user happened to type in the description.
    head.description = tr("Generado automáticamente por la CxC número : %1.Deudor : %2\n%3")
                           .arg(xrfDocumentNumber->text(), debtor, xtfDescription->toPlainText());
    // The entry belongs to the receivable's context, as the receivable does.
    head.context = xftContext->currentValue().simplified().toInt();
    // An empty context has become 0 here, as toInt gives 0 for text that is not a number.
    entry.setHead(head);
    // Lines go on top of the others: the income's credit under the debit.
    entry.addLine({creditAccount.value(0), QStringLiteral("0"), amount}, creditAccount.value(1));
    // Both lines carry the same converted amount, so the entry balances: for 370, the credit line
    // holds 0 and 370 and this one 370 and 0.
    entry.addLine({debitAccount.value(0), amount, QStringLiteral("0")}, debitAccount.value(1));
    // The entry joins the transaction that saves the receivable, and the result tells
    // acceptFormPostCommit whether the save may go on.
    _entryAppended = entry.appendTo(transactionXml());
}

// The current index belongs to the source model, so it is mapped to the search model's proxy
// before the record is opened again.
void FormAccountsReceivable::acceptFormPost()
{
    // A stored receivable saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}
