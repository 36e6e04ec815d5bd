/*
 * Turns the money side of a source document into records of the treasury forms and gets them into
 * that document's save. The static makers copy a Source into a movement, check or receivable;
 * append() passes that record to the NKGeneratedDocument kept for its form, with a fill() overload
 * as the callback that writes it. Each fill() readies the form first, then writes the columns
 * through NKGeneratedRecord and completes them with requests to the form. The annulment methods go
 * the other way: they load a record already stored and let its own form judge it.
 */
#include "NKTreasuryDocument.h"

#include "DKForeignComponent.h"
#include "NKCheckStatus.h"
#include "NKComponentBase.h"
#include "NKDocumentArrival.h"
#include "NKGeneratedRecord.h"
#include "NKHeldDocument.h"
#include "NKMainWindowBase.h"
#include "NKMovementConcepts.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"

#include <QStandardItemModel>

namespace {

const QString receivableComponent = QStringLiteral("FormAccountsReceivable");
const QString pettyCashMovementComponent = QStringLiteral("FormPettyCashMovement");
const QString checkComponent = QStringLiteral("FormCheck");
const QString bankMovementComponent = QStringLiteral("FormBankMovement");
const QString receivableConceptForm = QStringLiteral("FormAccountsReceivableConcept");
const QString incomeConceptForm = QStringLiteral("FormIncomeConcept");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString no = QStringLiteral("0");
const QString yes = QStringLiteral("1");
// The form answers with the name of one of its columns, so the column names in bankMovementKind()
// follow the form's definition.
QString ask(NKComponentBase& form, const char* request)
{
    return form.processRequestExec(QLatin1String(request), QVariant()).toString();
}
// How long a stored record asked for an annulment may take to come.
constexpr int storedArrivalTimeoutMs = 15000;

// The values a movement or a check takes from its source alike.
template <typename Record>
Record recordOf(const NKTreasuryDocument::Source& source)
{
    Record record;
    record.date = source.date;
    record.currency = source.currency;
    record.total = source.amount;
    record.originForm = source.originForm;
    record.originKey = source.originKey;
    record.description = source.description;
    record.modifiers = NKRecordModifiers::inContext(source.context);
    return record;
}

// A movement of that type under that concept, at the source's rate.
template <typename Movement>
Movement movementOf(const NKTreasuryDocument::Source& source, const QString& type, const QString& concept)
{
    Movement movement = recordOf<Movement>(source);
    movement.type = type;
    movement.concept = concept;
    movement.exchangeRate = source.exchangeRate;
    return movement;
}

} // namespace

QString NKTreasuryDocument::receivableFormName()
{
    return receivableComponent;
}

QString NKTreasuryDocument::pettyCashMovementFormName()
{
    return pettyCashMovementComponent;
}

NKTreasuryDocument::NKTreasuryDocument(NKComponentBase& generator)
    : _generator(generator)
{
}

NKTreasuryDocument::~NKTreasuryDocument() = default;

// The map's operator[] creates an empty slot on the first request for a name, and the object is
// made then. Later calls get the same object, so what it knows of its form's record lasts from one
// save to the next. References returned earlier stay valid when other forms are added.
NKGeneratedDocument& NKTreasuryDocument::document(const QString& formName)
{
    std::unique_ptr<NKGeneratedDocument>& document = _documents[formName];
    if (!document)
        document = std::make_unique<NKGeneratedDocument>(_generator, formName);
    return *document;
}

// The order matters: browsing is switched off only after activation, which would undo it, and
// before the wait, during which the form could otherwise start browsing. Every fill() calls this
// before it writes a column.
bool NKTreasuryDocument::prepare(NKComponentBase& form)
{
    // Being activated switches the form's own browsing on again.
    form.activate();
    form.processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    return _generator.waitComponentPartInit(&form);
}

// A form that is not loaded is passed over, and the result of the wait is not used, so a missing
// concept form does not by itself stop the receivable.
void NKTreasuryDocument::startForms(const QStringList& names)
{
    NKMainWindowBase* host = _generator.mainWindow();
    for (const QString& name : names) {
        NKComponentBase* form = host ? host->findComponent(name) : nullptr;
        if (!form)
            continue;
        form->activateInit();
        _generator.waitComponentInit(form);
    }
}

// ---- Records of a collection or a payment -----------------------------------------------

QStringList NKTreasuryDocument::basis(const Source& source)
{
    // Covers every field of Source, so that a change in one of them shows when two lists are
    // compared. A field added to Source has to be added here too, or a change in it alone would
    // leave the old record standing. The comparison is one of text: "100" and "100.0" count as
    // different amounts.
    return {source.date.toString(Qt::ISODate),
            source.bank,
            source.bankAccount,
            source.currency,
            source.exchangeRate,
            source.amount,
            source.company,
            source.employee,
            source.payeeName,
            source.pettyCashConcept,
            source.bankConcept,
            source.originForm,
            source.originKey,
            source.description,
            QString::number(source.context)};
}

// The box is not part of a Source: pettyCash stays empty for the caller to set, and so does
// destinyPettyCash for a transfer.
NKTreasuryDocument::PettyCashMovement NKTreasuryDocument::pettyCashMovement(const Source& source, const QString& type)
{
    return movementOf<PettyCashMovement>(source, type, source.pettyCashConcept);
}

// Same shared values as the petty-cash movement, but under the source's bank concept, plus the
// bank and account that only this kind carries.
NKTreasuryDocument::BankMovement NKTreasuryDocument::bankMovement(const Source& source, const QString& type)
{
    BankMovement movement = movementOf<BankMovement>(source, type, source.bankConcept);
    movement.bank = source.bank;
    movement.bankAccount = source.bankAccount;
    return movement;
}

// Leaves the bank and the accounts empty, because whose they are depends on the direction:
// issuedCheck() takes them from the source, receivedCheck() from the drawer.
NKTreasuryDocument::Check NKTreasuryDocument::check(const Source& source, const QString& status)
{
    Check check = recordOf<Check>(source);
    check.company = source.company;
    check.employee = source.employee;
    check.payeeName = source.payeeName;
    check.status = status;
    return check;
}

NKTreasuryDocument::Check NKTreasuryDocument::issuedCheck(const Source& source)
{
    Check issued = check(source, NKCheckStatus::issued());
    issued.bank = source.bank;
    issued.bankAccount = source.bankAccount;
    return issued;
}

// bankAccount stays empty on purpose: the drawer's account travels in drawerAccount, which fill()
// writes to another column than the company's own account.
NKTreasuryDocument::Check NKTreasuryDocument::receivedCheck(const Source& source, const QString& drawerBank,
                                                            const QString& drawerAccount)
{
    Check received = check(source, NKCheckStatus::registered());
    received.bank = drawerBank;
    received.received = true;
    received.drawerAccount = drawerAccount;
    return received;
}

// Does not use recordOf(), since a receivable keeps the plain context and fill() turns it into
// modifiers. collectionDate is left invalid, which fill() reads as due on the document's date
// unless the caller sets one.
NKTreasuryDocument::Receivable NKTreasuryDocument::receivable(const Source& source)
{
    Receivable owed;
    owed.date = source.date;
    owed.currency = source.currency;
    owed.exchangeRate = source.exchangeRate;
    owed.total = source.amount;
    owed.originForm = source.originForm;
    owed.originKey = source.originKey;
    owed.description = source.description;
    owed.context = source.context;
    return owed;
}

// ---- Receivable ------------------------------------------------------------------------

NKComponentBase* NKTreasuryDocument::receivableForm()
{
    return document(receivableComponent).form();
}

// Takes no Review, so holdNewRecord keeps its default. The callback holds the receivable by
// reference and may run only while the caller's object lives.
bool NKTreasuryDocument::append(bool regenerate, const Receivable& receivable)
{
    NKGeneratedDocument::Options options;
    // A refused receivable is shown to be looked at, not changed there: the
    // document it comes from is mended.
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    return document(receivableComponent)
        .append(
            regenerate, [this, &receivable](NKComponentBase& form) { return fill(form, receivable); },
            options);
}

// The concept forms are started before the receivable's own form is prepared, so that they can
// already answer when the values and requests below reach it. Nothing is written to the record
// until the form is ready and the generator is known to have a row.
bool NKTreasuryDocument::fill(NKComponentBase& form, const Receivable& receivable)
{
    // The receivable's checks and its entry ask the concepts' forms.
    startForms({receivableConceptForm, incomeConceptForm});
    // A document without its own record generates nothing.
    const QStandardItemModel* own = _generator.componentObjectModel();
    if (!prepare(form) || !own || own->rowCount() == 0)
        return false;
    const QString date = receivable.date.toString(dateFormat);
    // Without a valid collection date the receivable falls due on its own date: dated the 5th with
    // none given, both columns get the 5th.
    const QDate collectionDate = receivable.collectionDate.isValid() ? receivable.collectionDate : receivable.date;
    form.processRequestExec(QStringLiteral("SetConcept"), receivable.concept);
    form.processRequestExec(QStringLiteral("SetIncomeConcept"), receivable.incomeConcept);
    NKGeneratedRecord record(form);
    record.set(QStringLiteral("fldDocumentNumber"), receivable.documentNumber);
    record.set(QStringLiteral("fldDate"), date);
    record.set(QStringLiteral("fldCollectionDate"), collectionDate.toString(dateFormat));
    record.set(QStringLiteral("codConcept"), receivable.concept);
    record.set(QStringLiteral("codIncomeConcept"), receivable.incomeConcept);
    record.set(QStringLiteral("codClient"), receivable.client);
    record.set(QStringLiteral("codEmployee"), receivable.employee);
    record.set(QStringLiteral("codCurrency"), receivable.currency);
    record.set(QStringLiteral("codExchangeRate"), receivable.exchangeRate);
    record.set(QStringLiteral("fldTotal"), receivable.total);
    // A new receivable is owed in full: a total of "500" is written as a balance of "500", with
    // the paid flag at "0".
    record.set(QStringLiteral("fldBalance"), receivable.total);
    record.set(QStringLiteral("fldParentComponent"), receivable.originForm);
    record.set(QStringLiteral("cosComponentKey"), receivable.originKey);
    record.set(QStringLiteral("fldIsPayed"), no);
    record.set(QStringLiteral("fldBanking"), receivable.banking ? yes : no);
    // The column takes "0" for no contract, so an emptied string is turned back into that value.
    record.set(QStringLiteral("fldContract"), receivable.contract.isEmpty() ? no : receivable.contract);
    record.set(QStringLiteral("txtDescription"), receivable.description);
    // The modifiers complete the record after its columns are set; the description is then also
    // given to the form by request, as the other fills do.
    record.addTo(NKRecordModifiers::inContext(receivable.context));
    form.processRequestExec(QStringLiteral("SetDescription"), receivable.description);
    return true;
}

// ---- Petty-cash movement ---------------------------------------------------------------

bool NKTreasuryDocument::append(bool regenerate, const PettyCashMovement& movement, Review review)
{
    return appendWithoutEntry(
        pettyCashMovementComponent, regenerate,
        [this, &movement](NKComponentBase& form) { return fill(form, movement); }, review);
}

NKComponentBase* NKTreasuryDocument::form(const QString& formName)
{
    return document(formName).form();
}

// The wait lasts at most 15000 ms, that is 15 seconds, and the message passed along is the one for
// a record that does not arrive. The form's own component name says which record is to be loaded.
bool NKTreasuryDocument::loadStored(DKForeignComponent& button, NKComponentBase& form, const QString& key)
{
    // A record that never comes (refused, gone) ends the wait after a while.
    return NKDocumentArrival::loadLinked(_generator, button, form.componentName(), key, storedArrivalTimeoutMs,
                                         tr("No llegó el registro generado por el documento: no es posible anular"));
}

// The order is load, balance, judgement: validating before the record is there would judge
// whatever the form held before. Only the petty-cash movement form is asked for its balance here.
bool NKTreasuryDocument::storedAllowsAnnulment(DKForeignComponent& button, NKComponentBase& form, const QString& key)
{
    if (!loadStored(button, form, key))
        return false;
    if (form.componentName() == pettyCashMovementFormName())
        form.processRequestExec(QStringLiteral("GetBalance"), QVariant());
    return form.enableDisableValidation(false, true);
}

// The key is the button's current value. When the form is missing, the && stops before the null
// pointer is dereferenced.
bool NKTreasuryDocument::linkedAllowsAnnulment(DKForeignComponent& button)
{
    NKComponentBase* form = _generator.requiredComponent(button.foreignComponentName());
    return form && storedAllowsAnnulment(button, *form, button.currentValue());
}

// Shared by petty-cash movements, checks and bank movements. The form's own entry is switched off
// only around the append, and switched on again whether the record joined the save or was held, so
// that a record the user makes there later still books its entry.
bool NKTreasuryDocument::appendWithoutEntry(const QString& formName, bool regenerate,
                                            const NKGeneratedDocument::Fill& fill, Review review)
{
    NKGeneratedDocument::Options options;
    options.holdNewRecord = review == Review::ShowFirst;
    // A refused record is shown with what came from the document locked:
    // the document is mended, the rest may be completed there.
    options.disablingRequest = QStringLiteral("DisableWidgets");
    NKGeneratedDocument& generated = document(formName);
    if (NKComponentBase* form = generated.form())
        form->processRequestExec(QStringLiteral("GenerateAccount"), false);
    const bool appended = generated.append(regenerate, fill, options);
    // The form is asked for again instead of reusing the earlier pointer, since it may have been
    // closed while append() ran.
    if (NKComponentBase* form = generated.form())
        form->processRequestExec(QStringLiteral("GenerateAccount"), true);
    return appended;
}

bool NKTreasuryDocument::fill(NKComponentBase& form, const PettyCashMovement& movement)
{
    const QStandardItemModel* own = _generator.componentObjectModel();
    // The concept is checked first, and the short circuit keeps the form from being activated when
    // the movement has no usable concept. The model's null test likewise has to precede
    // rowCount().
    if (!NKMovementConcepts::present(_generator, NKMovementConcepts::Kind::PettyCash, movement.type,
                                     movement.concept)
        || !prepare(form) || !own || own->rowCount() == 0)
        return false;
    // The concept goes before the record, whose set-up refills the concept
    // list, and again after it.
    form.processRequestExec(QStringLiteral("SetConcept"), movement.concept);
    NKGeneratedRecord record(form);
    record.set(QStringLiteral("fldDate"), movement.date.toString(dateFormat));
    record.set(QStringLiteral("codPettyCash"), movement.pettyCash);
    record.set(QStringLiteral("codDestinyPettyCash"), movement.destinyPettyCash);
    record.set(QStringLiteral("codCurrency"), movement.currency);
    record.set(QStringLiteral("codType"), movement.type);
    record.set(QStringLiteral("codTypeConcept"), movement.concept);
    record.set(QStringLiteral("fldTotal"), movement.total);
    record.set(QStringLiteral("codExchangeRate"), movement.exchangeRate);
    record.set(QStringLiteral("fldParentComponent"), movement.originForm);
    record.set(QStringLiteral("cosComponentKey"), movement.originKey);
    record.set(QStringLiteral("txtDescription"), movement.description);
    record.addTo(movement.modifiers);
    // Asked once the box, the currency and the total are in the record, so that the form has them
    // at hand when it looks up the balance.
    form.processRequestExec(QStringLiteral("GetBalance"), QVariant());
    form.processRequestExec(QStringLiteral("SetDescription"), movement.description);
    form.processRequestExec(QStringLiteral("SetConcept"), movement.concept);
    return true;
}

// ---- Check -----------------------------------------------------------------------------

bool NKTreasuryDocument::append(bool regenerate, const Check& check, Review review)
{
    return appendWithoutEntry(
        checkComponent, regenerate, [this, &check](NKComponentBase& form) { return fill(form, check); }, review);
}

// Unlike the movements, a check has no concept to verify, so only the form and the generator's
// record are required.
bool NKTreasuryDocument::fill(NKComponentBase& form, const Check& check)
{
    const QStandardItemModel* own = _generator.componentObjectModel();
    if (!prepare(form) || !own || own->rowCount() == 0)
        return false;
    form.processRequestExec(QStringLiteral("SetStatus"), check.status);
    // Only an issued check is drawn on one of the company's accounts; a received one made by
    // receivedCheck() has no bankAccount to pass.
    if (!check.received)
        form.processRequestExec(QStringLiteral("SetBankDetail"), check.bankAccount);
    NKGeneratedRecord record(form);
    record.set(QStringLiteral("codBank"), check.bank);
    record.set(QStringLiteral("codLocalAccount"), check.bankAccount);
    record.set(QStringLiteral("codCompany"), check.company);
    record.set(QStringLiteral("codEmployee"), check.employee);
    record.set(QStringLiteral("fldName"), check.payeeName);
    record.set(QStringLiteral("fldReceived"), check.received ? yes : no);
    // Skipped when empty, so that the column is not overwritten with a blank and the user can
    // still fill it in.
    if (!check.drawerAccount.isEmpty())
        record.set(QStringLiteral("fldForeignAccount"), check.drawerAccount);
    record.set(QStringLiteral("fldDate"), check.date.toString(dateFormat));
    record.set(QStringLiteral("codCurrency"), check.currency);
    record.set(QStringLiteral("fldNominalTotal"), check.total);
    // Both totals start from the same amount: a check for "250" gets "250" as its nominal and as
    // its real total.
    record.set(QStringLiteral("fldRealTotal"), check.total);
    record.set(QStringLiteral("codStatus"), check.status);
    record.set(QStringLiteral("fldParentComponent"), check.originForm);
    record.set(QStringLiteral("cosComponentKey"), check.originKey);
    record.set(QStringLiteral("txtDescription"), check.description);
    record.addTo(check.modifiers);
    form.processRequestExec(QStringLiteral("SetDescription"), check.description);
    return true;
}

// ---- Bank movement ---------------------------------------------------------------------

bool NKTreasuryDocument::append(bool regenerate, const BankMovement& movement, Review review)
{
    return appendWithoutEntry(
        bankMovementComponent, regenerate,
        [this, &movement](NKComponentBase& form) { return fill(form, movement); }, review);
}

bool NKTreasuryDocument::fill(NKComponentBase& form, const BankMovement& movement)
{
    const QStandardItemModel* own = _generator.componentObjectModel();
    // As with petty cash, a concept that is not present for this type ends the fill before the
    // form is touched; here it is looked up among the bank concepts.
    if (!NKMovementConcepts::present(_generator, NKMovementConcepts::Kind::Bank, movement.type, movement.concept)
        || !prepare(form) || !own || own->rowCount() == 0)
        return false;
    // The generator's entry books the movement; it adds no bank tax.
    form.processRequestExec(QStringLiteral("GenerateAccount"), false);
    form.processRequestExec(QStringLiteral("SetGenTax"), false);
    NKGeneratedRecord record(form);
    record.set(QStringLiteral("fldDate"), movement.date.toString(dateFormat));
    record.set(QStringLiteral("codBank"), movement.bank);
    record.set(QStringLiteral("codBankAccount"), movement.bankAccount);
    record.set(QStringLiteral("codCurrency"), movement.currency);
    record.set(QStringLiteral("codType"), movement.type);
    record.set(QStringLiteral("codTypeConcept"), movement.concept);
    record.set(QStringLiteral("fldTotal"), movement.total);
    record.set(QStringLiteral("codExchangeRate"), movement.exchangeRate);
    record.set(QStringLiteral("fldParentComponent"), movement.originForm);
    record.set(QStringLiteral("cosComponentKey"), movement.originKey);
    record.set(QStringLiteral("txtDescription"), movement.description);
    record.addTo(movement.modifiers);
    form.processRequestExec(QStringLiteral("SetDescription"), movement.description);
    return true;
}

// ---- Links -----------------------------------------------------------------------------

QString NKTreasuryDocument::bankMovementKind(NKComponentBase& form, const QString& concept,
                                             const QString& bankAccount)
{
    // Values and columns are matched by position: the local id with the key, then the concept,
    // then the bank account, so both lists must change together. Local id 0 of the form's table
    // stands for the movement inserted earlier, which is why this text has to come after that
    // insertion in the save.
    return form.editRecord({{NKSaveValue::localId(form.dbTable(), 0), concept, bankAccount}},
                           {ask(form, "FLDKey"), ask(form, "FLDTypeConcept"), ask(form, "FLDBankAccount")},
                           QString(), false);
}
