/*
 * Runs a payroll document from loading its lines to closing and annulling it. Loading raises a
 * counter and clears the changed flag, without which no save passes. Saving a closed document
 * appends to the same transaction the employees' balance changes, the accounting entry and a
 * payable for each amount owed; a failure in any of them refuses the save. An annulment first
 * reads back what the closing stored, checks that no later payroll or used payable stands on it,
 * and then builds the blocks that undo it, so the validation must run before the blocks are asked
 * for.
 */
#include "NKPayrollDocument.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKAccountEntryGenerator.h"
#include "NKColumnRecord.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKDetailTabs.h"
#include "NKEmployeeLines.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKGeneratedPayable.h"
#include "NKGridCell.h"
#include "NKHeldDocument.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKPayrollLog.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString personForm = QStringLiteral("FormPerson");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString forceParentCompany = QStringLiteral("ForceParentCompany");
// The company of the enterprise's own payables.
const QString ownCompany = QStringLiteral("2");
// The entry type of payrolls.
constexpr int payrollEntryType = 2;
// The document type of a payable line that names no document.
const QString noDocument = QStringLiteral("6");
// The accounting currency, in which payrolls are paid.
const QString payrollCurrency = QStringLiteral("1");

const QString linesQuery = QStringLiteral("SELPayrollLines");
const QString linksQuery = QStringLiteral("SELPayrollPayables");
const QString usedQuery = QStringLiteral("SELAcpUsed");
const QString laterQuery = QStringLiteral("SELLaterPayrolls");
const QString vatBalanceField = QStringLiteral("fldAccumulatedVAT");
// The salary payrolls carry the employees' VAT credit balances from month
// to month.
const QString salaryPayrollTable = QStringLiteral("hrsSalaryPayroll");
const QString salaryLinesTable = QStringLiteral("hrsSalaryPayrollDetail");

// The columns of the payroll lines the posting reads.
enum LineColumn { EmployeeColumn = 2, BroughtForwardColumn = 36, CarriedForwardColumn = 38 };

} // namespace

NKPayrollDocument::NKPayrollDocument()
    : _queries(*this)
{
}

int NKPayrollDocument::componentType()
{
    return Transaction;
}

QIcon NKPayrollDocument::icon()
{
    return QIcon();
}

void NKPayrollDocument::setParts(const Parts& parts)
{
    _parts = parts;
}

QString NKPayrollDocument::entryNumber(const QDate& date)
{
    // A payroll of 31 March 2024 gives "SPR--2024-03-31". The payables carry the same prefix, but
    // with the document's number in place of the date.
    return QStringLiteral("SPR--%1").arg(date.toString(dateFormat));
}

QWidget* NKPayrollDocument::monthField() const
{
    return _parts.date;
}

QString NKPayrollDocument::configuration(const QString& request)
{
    return processRequest(configurationForm, request, QVariant()).toString().trimmed();
}

QList<int> NKPayrollDocument::modifiers() const
{
    // An empty or non-numeric context becomes 0 here.
    return NKRecordModifiers::inContext(_parts.context->currentValue().simplified().toInt());
}

QString NKPayrollDocument::documentReference() const
{
    // A document being added is referred to by the local id of its table, so that the records
    // generated in the same save can point to it; a stored one is referred to by its key.
    if (_currentAction == Adding)
        return NKAccountEntryGenerator::localId(const_cast<NKPayrollDocument*>(this)->dbTable());
    return _parts.key->text().trimmed();
}

QString NKPayrollDocument::refusal(const QString& text)
{
    // Only logs the text and hands it back; stopping the operation is left to the caller, which
    // returns false itself.
    emit addLogEntry(text, WarningMessage);
    return text;
}

// ---- Pages, dates and the header ---------------------------------------------------------

void NKPayrollDocument::createUIPost()
{
    if (NKComponentBase* rates = component(ratesForm)) {
        // Both pages come from the same rates form, one for the document's date and one for its
        // official date. Without that form both pointers stay null, and the uses below test for
        // it.
        _ratePage = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        _officialRatePage = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    // Only the rate page of the document's date names its exchange rate.
    if (_officialRatePage)
        _officialRatePage->processRequestExec(QStringLiteral("SetNotify"), false);
    connect(_parts.load, &QPushButton::clicked, this, &NKPayrollDocument::loadEmployees);
    // Anything that decides what the lines hold marks the document as changed: the branch, the
    // closed box and the forecast boxes. The user must then load the lines again before saving.
    connect(_parts.branch, &DKForeignTextField::editingFinished, this, &NKPayrollDocument::dataChanged);
    for (QWidget* box : QList<QWidget*>{_parts.closed} + _parts.forecasts) {
        // The boxes arrive as plain widgets; one that is not a boolean field, or is null, is
        // passed over.
        if (auto* check = qobject_cast<DKBooleanField*>(box))
            connect(check, &QAbstractButton::clicked, this, &NKPayrollDocument::dataChanged);
    }
    // The rate pages lie in this stack, so disabling it lets the user see the rates without
    // changing them there.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
}

void NKPayrollDocument::connectDates(bool connected)
{
    for (DKDateField* date : {_parts.date, _parts.officialDate}) {
        // The official date is optional, so its field may be null.
        if (!date)
            continue;
        // Disconnecting first leaves one connection at most, however often the set-ups run.
        disconnect(date, &QDateEdit::dateChanged, this, &NKPayrollDocument::getExchangeRate);
        if (connected)
            connect(date, &QDateEdit::dateChanged, this, &NKPayrollDocument::getExchangeRate);
    }
}

void NKPayrollDocument::resetPages()
{
    // The official-rate page of a document without an official date is
    // left as it was made.
    NKComponentBaseEmbedded* official = _parts.officialDate ? _officialRatePage.data() : nullptr;
    for (NKComponentBaseEmbedded* page : {_ratePage.data(), official}) {
        if (page)
            page->addSetup();
    }
}

// Both date fields share this slot, so the argument cannot tell which one changed. It is ignored,
// and each page is asked with the date of its own field; that is why the set-up can call this with
// an empty date.
void NKPayrollDocument::getExchangeRate(QDate date)
{
    Q_UNUSED(date)
    if (_ratePage)
        _ratePage->processRequestExec(QStringLiteral("GetLastExchangeRate"), _parts.date->date().toString(dateFormat));
    if (_officialRatePage && _parts.officialDate) {
        _officialRatePage->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                              _parts.officialDate->date().toString(dateFormat));
    }
}

void NKPayrollDocument::setHeaderEnabled(bool enabled)
{
    for (QWidget* field : qAsConst(_parts.header))
        field->setEnabled(enabled);
}

void NKPayrollDocument::showLinesTab()
{
    if (component(_parts.linesForm))
        NKDetailTabs(*this).setCurrent(_parts.linesForm);
}

void NKPayrollDocument::addSetupConf()
{
    // With the dates disconnected, resetting the pages cannot start requests of its own; the rates
    // are asked for once, after the dates are connected again.
    connectDates(false);
    resetPages();
    connectDates(true);
    getExchangeRate(QDate());
    // Runs with the dates connected, so a date field that it changes asks for the rates of its new
    // day through getExchangeRate().
    setNewDates();
    setHeaderEnabled(true);
    // A new document is saved only once its lines are loaded.
    _dataChanged = true;
    // Stays off until the document is closed: post() turns it on for a document being added.
    _parts.accountEntry->setGenerateRecord(false);
    _parts.printEntry->hide();
    for (QWidget* box : qAsConst(_parts.forecasts))
        box->show();
    showLinesTab();
}

void NKPayrollDocument::editSetupConf()
{
    connectDates(false);
    resetPages();
    // The page of the document's date shows the exchange rate the document was stored with. The
    // official page has no stored one to browse, so it is asked for the last rates up to the
    // official date.
    if (_ratePage)
        _ratePage->processRequestExec(QStringLiteral("BrowseER"), _parts.exchangeRate->currentValue());
    if (_officialRatePage && _parts.officialDate) {
        _officialRatePage->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                              _parts.officialDate->date().toString(dateFormat));
    }
    connectDates(true);
    const bool closed = _parts.closed->isChecked();
    // A closed document has already generated its entry and payables, so its header is locked and
    // the forecast boxes, which only matter while loading lines, are hidden.
    setHeaderEnabled(!closed);
    for (QWidget* box : qAsConst(_parts.forecasts))
        box->setVisible(!closed);
    // The stored lines count as matching the stored header; the flag rises again as soon as the
    // user touches a field that dataChanged() listens to.
    _dataChanged = false;
    _parts.printEntry->show();
    showLinesTab();
}

void NKPayrollDocument::dataChanged()
{
    _dataChanged = true;
}

QVariant NKPayrollDocument::documentAnswer(const QString& request, const QVariant& argument, bool* answered)
{
    *answered = true;
    if (request == QLatin1String("FLDKey"))
        return _parts.keyColumn;
    if (request == QLatin1String("Key"))
        return _parts.key->text();
    if (request == QLatin1String("SetExchangeRateKey")) {
        // The rate page answers a request for rates by naming the sheet it chose, and this puts it
        // in the exchange-rate field.
        NKExchangeRateRecords::takeChosenSheet(*_parts.exchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("Number"))
        return _parts.documentNumber->text();
    if (request == QLatin1String("Date"))
        return _parts.date->date().toString(dateFormat);
    if (request == QLatin1String("Branch"))
        return _parts.branch->currentValue().simplified();
    if (request == QLatin1String("Description"))
        return _parts.description->toPlainText();
    if (request == QLatin1String("Closed"))
        return _parts.closed->isChecked();
    if (request == QLatin1String("PrintAccountEntry"))
        return _parts.printEntry->isChecked();
    *answered = false;
    return QVariant();
}

// ---- Conditions ------------------------------------------------------------------------------

bool NKPayrollDocument::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir planilla sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool NKPayrollDocument::editCondition()
{
    const QStandardItem* cell =
        _objectModel && _objectModel->rowCount() > 0 ? _objectModel->item(0, _parts.closedColumn) : nullptr;
    // The stored record decides and not the box on the form, which the user may have ticked
    // without saving. A missing cell counts as not closed, as do an empty text, "0" and "false".
    const bool closed = cell && QVariant(cell->text().trimmed()).toBool();
    const QList<int> modifiers = NKRecordModifiers::ofRow(_objectModel, 0);
    return !closed && modifiers.value(NKRecordModifiers::Enabled, 1) != 0;
}

// ---- Loading the lines -----------------------------------------------------------------------

void NKPayrollDocument::loadEmployees()
{
    // Each setting pairs a field with the configuration request whose answer it shows. They are
    // read anew on every load, before the lines are asked for.
    for (const auto& setting : qAsConst(_parts.settings))
        setting.first->setText(configuration(setting.second));
    // The document and its accept button stay disabled while the lines load, so a half-loaded
    // payroll can be neither changed nor saved; both come back whatever the outcome.
    setEnabled(false);
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    setState(Loading);
    // Remains true when there is no lines form to ask, so only a load that reports failure keeps
    // the document marked as changed.
    bool loaded = true;
    if (NKComponentBase* lines = component(_parts.linesForm)) {
        loaded = lines->processRequestExec(QStringLiteral("LoadEmployees"), _parts.branch->currentValue().simplified())
                     .toBool();
    }
    // Counts every load, a failed one included. appendEntry() compares it with the load its entry
    // was made from and so knows when the entry is out of date.
    ++_loading;
    setState(Ready);
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
    setEnabled(true);
    // Lines that could not all be posted are loaded again before saving.
    _dataChanged = !loaded;
}

// ---- Checks before saving --------------------------------------------------------------------

bool NKPayrollDocument::validateForm(QWidget** focusWidget)
{
    // The exchange-rate key goes into the entry and the payables, so the look-up must end before
    // the checks read the field.
    NKComponentWait::until([this] { return _parts.exchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool NKPayrollDocument::monthIsOpen(QWidget* focus)
{
    return NKFiscalMonth::isOpen(*this, _parts.date->date(), focus);
}

bool NKPayrollDocument::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_dataChanged) {
        monthField()->setFocus();
        refusal(tr("Datos modificados, genere la planilla nuevamente"));
        return false;
    }
    return monthIsOpen(monthField());
}

// ---- The save --------------------------------------------------------------------------------

void NKPayrollDocument::acceptFormPreCommit()
{
    // Set for the time of the commit only. A save that succeeds clears it in acceptFormPost() and
    // a refused one in restoreAccept(), so both must keep doing so.
    setProperty(forceParentCompany.toLatin1().constData(), QStringLiteral("1"));
}

void NKPayrollDocument::acceptFormPostCommit()
{
    // Only a closed document generates records, and only while no earlier step has refused the
    // save.
    if (_currentAction == Deleting || !_parts.closed->isChecked() || !_validationStatus)
        return;
    if (!post()) {
        _validationStatus = false;
        // post() locks the header once it starts generating, so a refusal must unlock it for the
        // user to correct the document.
        setHeaderEnabled(true);
    }
}

void NKPayrollDocument::acceptFormPost()
{
    setProperty(forceParentCompany.toLatin1().constData(), QStringLiteral("0"));
    if (_currentAction == Editing)
        NKLedgerRecord::editAgain(*this, _parts.key->text());
}

void NKPayrollDocument::restoreAccept(const QString& text, int messageType)
{
    // A refused save leaves the document as the user had it, to be
    // accepted again.
    setProperty(forceParentCompany.toLatin1().constData(), QStringLiteral("0"));
    // The header was locked by post() if the document was being closed; an error from the save
    // gives it back.
    if (messageType == ErrorMessage && _parts.closed->isChecked())
        setHeaderEnabled(true);
    NKComponentBase::restoreAccept(text, messageType);
}

bool NKPayrollDocument::formsPresent(const QString& doing)
{
    // All the forms are looked for before anything is generated, so a missing one stops the
    // operation with its name told, and the callers may then use component() on these names
    // without testing for null.
    const QStringList needed{_parts.linesForm, personForm, _parts.linksForm, NKGeneratedPayable::payableForm(),
                             NKGeneratedPayable::linesForm()};
    for (const QString& name : needed) {
        if (!component(name)) {
            refusal(tr("No es posible %1 la planilla: falta el formulario %2").arg(doing, name));
            return false;
        }
    }
    return true;
}

bool NKPayrollDocument::post()
{
    if (!formsPresent(tr("cerrar")))
        return false;
    NKComponentBase& lines = *component(_parts.linesForm);
    NKComponentBase& persons = *component(personForm);
    // On only while adding. A document that already exists gets its entry through the editRecord()
    // below instead.
    _parts.accountEntry->setGenerateRecord(_currentAction == Adding);
    setHeaderEnabled(false);
    // Order matters for the transaction: balances first, then the entry, then the document's
    // reference to that entry, which names it by its local id, and last the payables.
    appendBalances(lines, persons);
    if (!appendEntry(lines))
        return false;
    if (_currentAction == Editing) {
        // Writes the entry's local id into the stored document's codAccountEntry column, found by
        // the document's key.
        transactionXml() += editRecord({{_parts.key->text().trimmed(), NKAccountEntryGenerator::entryLocalId()}},
                                       {_parts.keyColumn, QStringLiteral("codAccountEntry")}, QString(), false);
    }
    return appendPayables(lines);
}

void NKPayrollDocument::appendBalances(NKComponentBase& lines, NKComponentBase& persons)
{
    const QStandardItemModel* grid = lines.componentObjectModel();
    for (int row : NKEmployeeLines(lines, EmployeeColumn).shownRows()) {
        const QString employee = NKGridCell::value(grid->item(row, EmployeeColumn)).trimmed();
        const QString brought = NKGridCell::value(grid->item(row, BroughtForwardColumn)).trimmed();
        const QString carried = NKGridCell::value(grid->item(row, CarriedForwardColumn)).trimmed();
        // A line without an employee key, or without both balances as numbers, moves no balance;
        // readStored() leaves out lines without numbers in the same way, so closing and annulling
        // stay matched.
        if (!NKSaveValue::isRecordKey(employee) || !NKDecimalText::isNumber(brought)
            || !NKDecimalText::isNumber(carried))
            continue;
        // Appends the difference and not the final balance: brought forward 120.00 and carried
        // forward 95.50 give a change of -24.50. What other documents did to the balance in the
        // meantime is kept.
        transactionXml() += balanceChange(persons, employee, TKDouble(carried) - TKDouble(brought));
    }
}

QString NKPayrollDocument::balanceChange(NKComponentBase& persons, const QString& employee, const TKDouble& change)
{
    // Closing and annulling both go through here, the second with the sign turned round, so a
    // change of the field or of the form of the edit reaches both.
    return persons.editRecord({{employee, NKSaveValue::relativeChange(vatBalanceField, change)}},
                              {QStringLiteral("pkyPerson"), vatBalanceField}, QString(), false);
}

// ---- The accounting entry --------------------------------------------------------------------

bool NKPayrollDocument::appendEntry(NKComponentBase& lines)
{
    // The entry the user was shown is taken as he left it, unless the
    // lines were loaded again since.
    return NKAccountEntryGenerator::appendToSave(*this, _entryLoading != _loading, [this, &lines] {
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(NKGeneratedPayable::payableForm());
        fillEntry(lines);
        // Ties the entry to the present load. If the save is refused and tried again without
        // loading, the two counters agree and the entry is not filled anew.
        _entryLoading = _loading;
        return true;
    });
}

void NKPayrollDocument::fillEntry(NKComponentBase& lines)
{
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = entryNumber(_parts.date->date());
    head.date = _parts.date->date();
    head.type = payrollEntryType;
    head.exchangeRate = _parts.exchangeRate->currentValue();
    // Form name and reference together lead from the entry back to this payroll; the payables
    // carry the same pair.
    head.originForm = componentName();
    head.originKey = documentReference();
    head.description = tr("Generado automáticamente por la planilla de sueldos en fecha : %1\n%2")
                           .arg(_parts.date->date().toString(dateFormat), _parts.description->toPlainText());
    head.context = _parts.context->currentValue().simplified().toInt();
    entry.setHead(head);
    const QVariantMap accounts = lines.processRequestExec(QStringLiteral("AccountData"), QVariant()).toMap();
    // Each line goes on top: the largest key ends first. The lines post
    // in cents and add up: an entry that does not balance is a fault the
    // entry's own checks show, and the save is refused, never mended here.
    for (auto account = accounts.constBegin(); account != accounts.constEnd(); ++account) {
        const TKDouble amount(account.value().toString());
        // An account whose amounts cancel out gets no line.
        if (amount == TKDouble())
            continue;
        // The map key holds the account's code and name with a hyphen between: "1101-Caja" gives
        // code 1101 and name Caja.
        const QString code = account.key().section(QLatin1Char('-'), 0, 0);
        const QString name = account.key().section(QLatin1Char('-'), 1, 1);
        // The sign chooses the side: 250.00 goes to the debit with 0 on the credit, and -250.00
        // goes to the credit as 250.00 with 0 on the debit.
        const bool debit = amount > TKDouble();
        const QString zero = QStringLiteral("0");
        entry.addLine({code, debit ? account.value().toString() : zero,
                       debit ? zero : (TKDouble() - amount).toQString(2), 2},
                      name);
    }
}

// ---- The payables ----------------------------------------------------------------------------

bool NKPayrollDocument::payables(NKComponentBase& lines, QList<Payable>* nonZero, QString* wrongKey)
{
    // Gathers everything the payroll may owe first, then checks it in one pass at the end, so
    // wages, contributions and provisions all follow the same rules.
    QList<Payable> owed;
    QString total = lines.processRequestExec(QStringLiteral("TotalWage"), QVariant()).toString().simplified();
    // An empty total would fail the number check below; as "0" it is simply left out.
    if (total.isEmpty())
        total = QStringLiteral("0");
    // The wages are owed through the enterprise's own company, with one concept for the payable
    // and another for the expense.
    owed << Payable{configuration(QStringLiteral("WagesPayableConcept")), ownCompany, total,
                    configuration(QStringLiteral("WagesExpenseConcept"))};
    const QString contributionsExpense = configuration(QStringLiteral("EmployerContributionsExpenseConcept"));
    const QVariantMap fixed = lines.processRequestExec(QStringLiteral("FixedDiscountsData"), QVariant()).toMap();
    for (auto entry = fixed.constBegin(); entry != fixed.constEnd(); ++entry) {
        // Here the map key names both the concept and the company, split at the hyphen: "14-7" is
        // concept 14 owed to company 7. The expense concept is the same for all of them.
        owed << Payable{entry.key().section(QLatin1Char('-'), 0, 0), entry.key().section(QLatin1Char('-'), 1, 1),
                        entry.value().toString(), contributionsExpense};
    }
    if (_parts.provisions) {
        const QList<QPair<QString, QString>> provisions{{QStringLiteral("BonusData"), QStringLiteral("BonusPayableConcept")},
                                                        {QStringLiteral("SecBonusData"),
                                                         QStringLiteral("SecondBonusPayableConcept")},
                                                        {QStringLiteral("PrimaData"), QStringLiteral("PrimaConcept")}};
        for (const auto& provision : provisions) {
            const QVariantMap data = lines.processRequestExec(provision.first, QVariant()).toMap();
            // The payable concept is asked for only when the lines have such a provision, and it
            // serves every entry of it; the map key gives the expense concept of each.
            const QString concept = data.isEmpty() ? QString() : configuration(provision.second);
            for (auto entry = data.constBegin(); entry != data.constEnd(); ++entry)
                owed << Payable{concept, ownCompany, entry.value().toString(), entry.key()};
        }
    }
    // An amount of zero owes nothing.
    for (const Payable& payable : qAsConst(owed)) {
        // The text is proved to be a number before it is turned into one; when it is not, it is
        // returned as the value to show in the refusal.
        if (!NKDecimalText::isNumber(payable.amount)) {
            *wrongKey = payable.amount;
            return false;
        }
        // Comes before the key checks on purpose: an amount of "0.00" with no concept configured
        // passes, while "15.00" with the same empty concept refuses the closing.
        if (TKDouble(payable.amount) == TKDouble())
            continue;
        for (const QString& key : {payable.concept, payable.company, payable.expenseConcept}) {
            if (!NKSaveValue::isRecordKey(key)) {
                *wrongKey = key;
                return false;
            }
        }
        *nonZero << payable;
    }
    return true;
}

bool NKPayrollDocument::appendPayables(NKComponentBase& lines)
{
    QList<Payable> owed;
    QString wrongKey;
    if (!payables(lines, &owed, &wrongKey)) {
        refusal(tr("No es posible generar las cuentas por pagar de la planilla: el concepto o la empresa '%1' no "
                   "es válido, revise la configuración de recursos humanos y los aportes")
                    .arg(wrongKey));
        return false;
    }
    for (const Payable& payable : owed) {
        // All amounts are checked before the first payable is built, so a negative one stops the
        // closing before any payable is generated.
        if (TKDouble(payable.amount) < TKDouble()) {
            refusal(tr("No es posible cerrar la planilla: lo que debe con el concepto %1 es negativo (%2); revise "
                       "los descuentos de sus líneas")
                        .arg(payable.concept, payable.amount));
            return false;
        }
    }
    NKComponentBase* form = requiredComponent(NKGeneratedPayable::payableForm());
    NKComponentBase* detail = requiredComponent(NKGeneratedPayable::linesForm());
    if (!form || !detail)
        return false;
    // The payable's lines form must have finished its set-up before the payables are filled in; if
    // that fails, none is generated.
    detail->activateInit();
    if (!waitComponentPartInit(detail))
        return false;
    const QPointer<NKComponentBase> links = component(_parts.linksForm);
    for (const Payable& payable : owed) {
        // The one payable form is filled again for every amount, so each must have given its XML
        // before the next begins.
        if (!appendPayable(payable, *form, links))
            return false;
    }
    return true;
}

bool NKPayrollDocument::appendPayable(const Payable& payable, NKComponentBase& form, NKComponentBase* links)
{
    NKGeneratedPayable::Payable record;
    record.documentNumber = QStringLiteral("SPR--%1").arg(_parts.documentNumber->text());
    record.date = _parts.date->date();
    record.concept = payable.concept;
    record.supplier = payable.company;
    record.currency = payrollCurrency;
    record.exchangeRate = _parts.exchangeRate->currentValue();
    // The same rounded text serves as the total and as the amount of the single line, so the two
    // cannot differ by a cent.
    record.total = NKDecimalText::canonical(payable.amount, 2);
    record.originForm = componentName();
    record.originKey = documentReference();
    record.description =
        tr("CxP generada por la planilla de sueldos con nro. de documento: %1").arg(_parts.documentNumber->text());
    record.context = _parts.context->currentValue().simplified().toInt();
    record.lines = {{payable.expenseConcept, noDocument, record.total, QString()}};
    // Filling the form or taking its XML may close it, so this guarded pointer, and not the
    // reference, tells whether it can still be used.
    const QPointer<NKComponentBase> payableForm(&form);
    if (!NKGeneratedPayable::fill(*this, form, record) || !payableForm)
        return false;
    // Switched off only while the XML is built and on again before the outcome is judged, so a
    // payable that fails does not leave the form switched off.
    form.processRequestExec(QStringLiteral("GenerateAccount"), false);
    const QString fragment = form.acceptFormXML();
    // The form must still exist, accept its own data and give some XML; an empty fragment counts
    // as a failure even when the form reports none.
    const bool valid = payableForm && form.currentValidationStatus() && !fragment.isEmpty();
    if (payableForm)
        form.processRequestExec(QStringLiteral("GenerateAccount"), true);
    if (!valid) {
        // The payable that was not accepted is brought up through NKHeldDocument, if its form is
        // still there, while the payroll's save is refused.
        if (payableForm)
            NKHeldDocument::show(*this, form);
        return false;
    }
    transactionXml() += fragment;
    if (links) {
        // The link row is added right after its payable, which it names by the local id of the
        // payables table. That id is asked for with the table alone and not with a particular
        // payable, so keep each link next to its own payable.
        NKColumnRecord link;
        link.set(links->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(), QStringLiteral("NULL"));
        link.set(_parts.linksDocumentColumn, documentReference());
        link.set(QStringLiteral("codAccountsPayable"), NKAccountEntryGenerator::localId(form.dbTable()));
        transactionXml() += link.insertThrough(*links, modifiers());
    }
    return true;
}

// ---- Annulment -------------------------------------------------------------------------------

bool NKPayrollDocument::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // An annulled payroll stays annulled.
    if (restore)
        return false;
    if (!monthIsOpen(_parts.date))
        return false;
    // Emptied before every annulment, so the blocks built later cannot take up balances or
    // payables read for another document.
    _stored = Stored();
    if (_parts.closed->isChecked()) {
        if (!formsPresent(tr("anular")) || !requiredComponent(NKAccountEntryGenerator::entryForm()))
            return false;
        // readStored() must come first, because the other two checks work on the lists it fills.
        // The first check that refuses ends the annulment.
        if (!readStored(_parts.key->text().trimmed()) || !noLaterPayroll() || !payablesUnused())
            return false;
    }
    NKComponentBase* lines = component(_parts.linesForm);
    // Without a lines form there is nobody left to object, and the annulment goes ahead.
    return !lines || lines->enableDisableValidation(false, false);
}

bool NKPayrollDocument::readStored(const QString& key)
{
    // The key is put into the query's condition as it stands, without quotes, so it has to be a
    // record key.
    if (!NKSaveValue::isRecordKey(key)) {
        refusal(tr("No es posible anular la planilla: su código '%1' no es válido").arg(key));
        return false;
    }
    // Swaps the three-letter prefix of the key column: "pkySalaryPayroll" becomes
    // "codSalaryPayroll", the name under which both the lines and the links refer to the document.
    const QString link = QStringLiteral("cod") + _parts.keyColumn.mid(3);
    const QString condition = QStringLiteral("%1 = %2").arg(link, key);
    // The stored lines are read and not those in the grid, as only they tell what the closing
    // changed.
    const NKQueryAnswers::Answer stored =
        _queries.ask(linesQuery, QStringLiteral("codEmployee,fldVATBroughtForward,fldVATCarriedForward"),
                     component(_parts.linesForm)->dbTable(), condition);
    const NKQueryAnswers::Answer linked = _queries.ask(linksQuery, QStringLiteral("codAccountsPayable"),
                                                       component(_parts.linksForm)->dbTable(), condition);
    // A failed query is not taken for an empty answer: going on would annul the payroll without
    // undoing its balances or payables.
    if (!stored.succeeded() || !linked.succeeded()) {
        refusal(tr("No es posible anular la planilla: no se pudo leer lo que generó al cerrarse"));
        return false;
    }
    for (const QString& row : stored.rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        const QString brought = values.value(1).trimmed();
        const QString carried = values.value(2).trimmed();
        if (!NKDecimalText::isNumber(brought) || !NKDecimalText::isNumber(carried))
            continue;
        // The same difference as at the closing, kept with its original sign; the blocks turn it
        // round.
        _stored.balances << qMakePair(values.value(0).trimmed(), TKDouble(carried) - TKDouble(brought));
    }
    for (const QString& row : linked.rows)
        _stored.payables << row.trimmed();
    return true;
}

bool NKPayrollDocument::noLaterPayroll()
{
    QStringList employees;
    for (const auto& balance : qAsConst(_stored.balances)) {
        if (NKSaveValue::isRecordKey(balance.first))
            employees << balance.first;
    }
    // No employee with a balance to give back means that no later payroll can depend on this one.
    // It also keeps the IN list of the query from being empty.
    if (employees.isEmpty())
        return true;
    // Looks for payrolls that are enabled, closed, dated after this one and hold at least one of
    // its employees, since those started from the balances this one left. The comparison is
    // strict, so another payroll of the same day does not stand in the way.
    const NKQueryAnswers::Answer later = _queries.ask(
        laterQuery, QStringLiteral("T1.fldDocumentNumber"),
        QStringLiteral("%1 AS T1, %2 AS T2").arg(salaryPayrollTable, salaryLinesTable),
        QStringLiteral("T2.codSalaryPayroll = T1.pkySalaryPayroll AND T1.sysEnabled = 1 AND T1.fldClosed = 1 "
                       "AND T1.fldDate > %1 AND T2.codEmployee IN (%2)")
            .arg(NKSqlLiteral::quoted(_parts.date->date().toString(dateFormat)), employees.join(QLatin1Char(','))),
        QStringLiteral("T1.pkySalaryPayroll"), QStringLiteral("T1.fldDate"));
    // When the check cannot be made, the annulment is refused, just as if a later payroll had been
    // found.
    if (!later.succeeded()) {
        emit addLogEntry(tr("No es posible anular la planilla: no se pudo verificar si hay planillas posteriores"),
                         FaultMessage);
        return false;
    }
    if (!later.rows.isEmpty()) {
        refusal(tr("Ya existen planillas de sueldos cerradas en fecha posterior que usan los saldos de crédito fiscal "
                   "de sus empleados (%1): debe anularlas primero")
                    .arg(later.rows.join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

bool NKPayrollDocument::payablesUnused()
{
    if (_stored.payables.isEmpty())
        return true;
    for (const QString& key : qAsConst(_stored.payables)) {
        // The keys are joined unquoted into the IN list below, so a single one that is no record
        // key stops the annulment here.
        if (!NKSaveValue::isRecordKey(key)) {
            refusal(tr("No es posible anular la planilla: la cuenta por pagar '%1' no es válida").arg(key));
            return false;
        }
    }
    // A payable counts as used once its balance differs from its total: 500.00 with a balance of
    // 300.00 is listed, 500.00 with 500.00 is not.
    const NKQueryAnswers::Answer used = _queries.ask(
        usedQuery, QStringLiteral("pkyAccountsPayable"), QStringLiteral("payAccountsPayable"),
        QStringLiteral("%1 IN (%2) AND %3 <> %4")
            .arg(QStringLiteral("pkyAccountsPayable"), _stored.payables.join(QLatin1Char(',')),
                 QStringLiteral("fldTotal"), QStringLiteral("fldBalance")));
    if (!used.succeeded()) {
        emit addLogEntry(tr("No es posible anular la planilla: no se pudo verificar si sus cuentas por pagar ya "
                            "fueron utilizadas"),
                         FaultMessage);
        return false;
    }
    if (!used.rows.isEmpty()) {
        refusal(tr("Alguna(s) cuentas X pagar ya han sido utilizadas. Códigos: %1").arg(used.rows.join(QLatin1Char(','))));
        return false;
    }
    return true;
}

QStringList NKPayrollDocument::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    if (restore)
        return blocks;
    // The lines form gives its blocks even when the document is not closed; what follows undoes
    // only what a closing generated.
    if (NKComponentBase* lines = component(_parts.linesForm))
        blocks << lines->enableDisablePreCommitBlocks(false);
    if (!_parts.closed->isChecked())
        return blocks;
    const QStringList annulled{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                               QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    // Each balance gives back what this document changed, whatever moved it since.
    if (NKComponentBase* persons = component(personForm)) {
        for (const auto& balance : qAsConst(_stored.balances)) {
            // If the closing changed the balance by -24.50, this adds 24.50. Keys are tested here
            // because readStored() keeps the balances without checking their employee.
            if (NKSaveValue::isRecordKey(balance.first))
                blocks << balanceChange(*persons, balance.first, TKDouble() - balance.second);
        }
    }
    if (NKComponentBase* payables = component(NKGeneratedPayable::payableForm())) {
        // These keys were already checked by payablesUnused(), which refuses the whole annulment
        // over one that is not valid.
        for (const QString& key : qAsConst(_stored.payables))
            blocks << payables->changeModifiersXML(key, annulled, false);
    }
    return blocks;
}

// Passes every answer on to the query object, whose ask() calls the annulment checks rely on; the
// request's name plays no part.
void NKPayrollDocument::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
