/*
 * Records the hiring, dismissal or change of an employee and carries it into the person's record.
 * Choosing a person brings the whole record, whose state, branch, job and salary are kept in
 * members; these fill the fields, decide whether the movement is allowed and become the previous
 * values of a change. Saving adds the person's update to the movement's own transaction, and
 * annulling sends the reverse update the same way. Both first check that the person has no later
 * movements. Other forms reach the dates, kinds, checks and stored data through named requests.
 */
#include "FormEmployeeMovement.h"

#include "EmployeeMovementPersonUpdate.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKFiscalMonth.h"
#include "NKLedgerRecord.h"
#include "NKMonthlySheet.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKUIntValidator.h"
#include "TKDouble.h"

#include <QLoggingCategory>
#include <QStandardItemModel>

namespace {

Q_LOGGING_CATEGORY(lcFormEmployeeMovement, "dolvan.forms.employeemovement", QtInfoMsg)

const QString personForm = QStringLiteral("FormPerson");
const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString reimbursementForm = QStringLiteral("FormSalaryReimbursement");
const QString laterMovementsQuery = QStringLiteral("SELEmployeeMovements");
const QString movementDataQuery = QStringLiteral("SELMovData");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The record's columns read by position.
constexpr int parentComponentColumn = 11;

// The person's record as its complete look-up answers it.
enum PersonValue {
    // Positions, counted from zero, in the row that takePerson splits at each '|'. They follow the
    // column order of the "Complete" look-up and must change with it.
    FirstNameValue = 2,
    LastNameValue = 3,
    MiddleNameValue = 4,
    JobValue = 11,
    SalaryValue = 17,
    ActiveValue = 21,
    BranchValue = 22,
};

// Ten digits do not fit in 32 bits, hence the 64-bit type.
constexpr quint64 largestAccumulatedVAT = 9999999999ULL;

} // namespace

FormEmployeeMovement::FormEmployeeMovement()
    : _queries(*this)
{
}

FormEmployeeMovement::~FormEmployeeMovement() = default;

int FormEmployeeMovement::componentType()
{
    return Transaction;
}

QIcon FormEmployeeMovement::icon()
{
    return QIcon();
}

QString FormEmployeeMovement::title()
{
    return tr("Movimiento de Empleado");
}

QString FormEmployeeMovement::componentName()
{
    return QStringLiteral("FormEmployeeMovement");
}

QString FormEmployeeMovement::dbTable()
{
    return QStringLiteral("hrsEmployeeMovement");
}

void FormEmployeeMovement::uiSetup()
{
    setupUi(this);
}

// ---- Life cycle ----------------------------------------------------------------------------

void FormEmployeeMovement::activateInit()
{
    // Each activation turns browsing on again, undoing an earlier SetAutomaticBrowse request.
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormEmployeeMovement::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormEmployeeMovement::editCondition()
{
    // A stored movement is shown and annulled, never changed.
    return false;
}

void FormEmployeeMovement::createUIPost()
{
    _personActive = false;
    // The user never fills in these three fields. acceptFormPreCommit sets them for a change, and
    // its annulment reads them back.
    xftPreviousBranch->hide();
    xftPreviousJob->hide();
    xrfPreviousSalary->hide();
    // The range is set only when the field really has this kind of validator; with another one the
    // cast gives null and nothing is touched.
    if (auto* validator = qobject_cast<NKUIntValidator*>(xrfAccumulatedVAT->customValidator())) {
        validator->setRange(0, largestAccumulatedVAT);
        validator->setIncludeZero(true);
    }
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormEmployeeMovement::typeChanged);
    connect(xrfBasicSalary, &QLineEdit::textChanged, this, &FormEmployeeMovement::checkSalary);
    // The bound is checked at save, when validateFormRecord runs _bounds.check.
    _bounds.add(xrfAccumulatedVacation, QStringLiteral("0"), QString());
}

void FormEmployeeMovement::addSetup()
{
    NKComponentBase::addSetup();
    frmMain->setEnabled(true);
}

void FormEmployeeMovement::addSetupConf()
{
    xtfDescription->setPlainText(QString());
    xtfDescription->setProperty("TxtValue", QString());
    // No person has been looked up for the new movement yet, so the state of the last one must not
    // count.
    _personActive = false;
    // Called by hand because the combo box sends no signal when its index stays the same, and the
    // new record still needs the fields of the current kind.
    typeChanged(xfcType->currentIndex());
    frmMain->setEnabled(true);
}

void FormEmployeeMovement::editSetupConf()
{
    // The button opens the form that generated the movement, if one did.
    NKLedgerRecord::showGeneratingForm(*this, xfcParentComponent, parentComponentColumn);
    // A stored movement can only be looked at; addSetup and addSetupConf enable the frame again
    // for a new one.
    frmMain->setEnabled(false);
}

// ---- Kind of movement ----------------------------------------------------------------------

QString FormEmployeeMovement::kind() const
{
    return xfcType->currentValue();
}

// Applies one kind's rules to the fields: whether job, branch and salary can be edited, whether
// they may be left empty, and whether the accumulated amounts are shown at all. The date stays
// open for each kind.
void FormEmployeeMovement::setKindFields(bool editable, bool mandatory, bool accumulated)
{
    for (QWidget* field : QList<QWidget*>{xftJob, xftBranch, xrfBasicSalary})
        field->setEnabled(editable);
    xdfDate->setEnabled(true);
    xftJob->setNull(!mandatory);
    xftBranch->setNull(!mandatory);
    xrfBasicSalary->setNull(!mandatory);
    for (QWidget* field : QList<QWidget*>{xrfAccumulatedVacation, lblAccumulatedVacation,
                                          xrfAccumulatedVAT, lblAccumulatedVAT}) {
        field->setEnabled(accumulated);
        field->setVisible(accumulated);
    }
    // Hands the fields' present values to the mapped record. The mapper may not exist yet when the
    // form is being set up.
    if (_widgetMapper)
        _widgetMapper->submit();
}

// Runs when the kind changes and also for each new record. The kind is read from the combo box's
// value, so the index is not needed. A hiring proposes the minimum wage, while the other two kinds
// show what the person has now.
void FormEmployeeMovement::typeChanged(int index)
{
    Q_UNUSED(index)
    const QString movementKind = kind();
    if (movementKind == EmployeeMovementPersonUpdate::hiring()) {
        setKindFields(true, true, true);
        xrfBasicSalary->setText(
            processRequest(configurationForm, QStringLiteral("MinimumWage"), QVariant()).toString());
        // Setting the same text again sends no textChanged, so the salary's status is worked out
        // here in any case.
        checkSalary();
        // setKindFields submitted before the wage was set, so the new salary needs a submit of its
        // own.
        if (_widgetMapper)
            _widgetMapper->submit();
    } else if (movementKind == EmployeeMovementPersonUpdate::dismissal()) {
        setKindFields(false, false, false);
    } else if (movementKind == EmployeeMovementPersonUpdate::change()) {
        setKindFields(true, true, false);
    }
    // Comes after the kind's rules, so that the person's data goes into fields already set up for
    // that kind. For a hiring it does nothing and the proposed wage stays.
    showPersonData();
}

// Called when the kind changes and when the person arrives, so the order in which the user picks
// them does not matter. It works only while adding: a stored movement that is being shown keeps
// its own branch, job and salary.
void FormEmployeeMovement::showPersonData()
{
    const QString movementKind = kind();
    if (componentCurrentAction() != Adding
        || (movementKind != EmployeeMovementPersonUpdate::dismissal()
            && movementKind != EmployeeMovementPersonUpdate::change()))
        return;
    xrfBasicSalary->setText(_personSalary);
    xftBranch->setCurrentValue(_personBranch);
    xftJob->setCurrentValue(_personJob);
    for (DKForeignTextField* field : {xftBranch, xftJob}) {
        // Only a key that is there is looked up; a person without a branch or job leaves that
        // field alone.
        if (!field->currentValue().isEmpty())
            field->prepareForeignValidation();
    }
}

void FormEmployeeMovement::checkSalary()
{
    const QString text = xrfBasicSalary->text().simplified();
    // A blank text is read as zero, so the conversion gets a number to work on. The salary has to
    // be above zero: "0" marks the field as wrong.
    const TKDouble salary = NKDecimalText::value(text.isEmpty() ? QStringLiteral("0") : text);
    xrfBasicSalary->setStatus(NKDecimalText::isNumber(text) && salary > TKDouble(QStringLiteral("0")));
}

// ---- The person ----------------------------------------------------------------------------

void FormEmployeeMovement::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                           DKForeignComponent* foreignComp)
{
    // There is no sender when the call does not come from a signal; such calls, and those of other
    // fields, take the framework's usual look-up.
    const QObject* origin = sender();
    // Without the person form the framework keeps the key as it stands.
    if (!origin || origin->objectName() != xftPerson->objectName() || !component(personForm)) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    // The person's whole record: its state, branch, job and salary.
    if (sendToServer)
        searchCellRecord(xftPerson->foreignComponentName(), xftPerson->objectName(), key,
                         QStringLiteral("Complete"), true);
}

// Takes over the person's answer alone. The base does not see it, so takePerson has to set the
// field's label and status itself.
void FormEmployeeMovement::setForeignKey(const QString& status, const QString& row,
                                         const QString& senderWidget, const QString& key,
                                         const QString& role, const QString& rowModifiers)
{
    if (senderWidget != xftPerson->objectName()) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    takePerson(status, row);
    showPersonData();
}

// Keeps the parts of the person's record that the rest of the form relies on. Status "1" means the
// person was found; with another status the members are emptied, so that the data of the person
// chosen before cannot pass into this movement.
void FormEmployeeMovement::takePerson(const QString& status, const QString& row)
{
    if (status != QLatin1String("1")) {
        xftPerson->setStatus(DKForeignTextField::Invalid);
        xftPerson->setLabel(DKForeignTextField::notFoundText());
        _personActive = false;
        _personBranch.clear();
        _personJob.clear();
        _personSalary = QStringLiteral("0");
        return;
    }
    const QStringList values = row.split(QLatin1Char('|'));
    // A column missing from the row reads as empty and so as zero, which makes the person
    // inactive.
    _personActive = values.value(ActiveValue).toLongLong() != 0;
    _personBranch = values.value(BranchValue);
    _personSalary = values.value(SalaryValue);
    _personJob = values.value(JobValue);
    // Shows the last name, a comma, the middle name and the first name. The three are filled in by
    // one call, so a percent sign inside a name is not taken for a place to fill.
    xftPerson->setLabel(QStringLiteral("%1, %2 %3")
                            .arg(values.value(LastNameValue), values.value(MiddleNameValue),
                                 values.value(FirstNameValue)));
    // enableDisableValidation waits for the status to leave Searching, and by now the person's
    // state and data are in place.
    xftPerson->setStatus(DKForeignTextField::Valid);
    if (_widgetMapper)
        _widgetMapper->submit();
}

// Tells whether the person's state fits the movement. A hiring needs an inactive person to be
// saved and an active one to be annulled; a dismissal needs the opposite; a change needs an active
// person both ways. For example, annulling the dismissal of someone who is active again is
// refused. A kind outside these three is let through.
bool FormEmployeeMovement::personAllows(bool annulling)
{
    const QString movementKind = kind();
    QString refusal;
    if (_personActive && movementKind == EmployeeMovementPersonUpdate::hiring() && !annulling)
        refusal = tr("La persona selecciona ya está activa, no es posible darle de alta nuevamente.");
    else if (!_personActive && movementKind == EmployeeMovementPersonUpdate::hiring() && annulling)
        refusal = tr("La persona selecciona no está activa, no es posible anular el movimiento.");
    else if (!_personActive && movementKind == EmployeeMovementPersonUpdate::dismissal() && !annulling)
        refusal = tr("La persona selecciona no se encuentra activa, no es posible darle de baja.");
    else if (_personActive && movementKind == EmployeeMovementPersonUpdate::dismissal() && annulling)
        refusal = tr("La persona selecciona se encuentra activa, no es posible anular el movimiento.");
    else if (!_personActive && movementKind == EmployeeMovementPersonUpdate::change())
        refusal = annulling
            ? tr("La persona selecciona no se encuentra activa, no es posible anular transferencia.")
            : tr("La persona selecciona no se encuentra activa, no es posible realizar transferencia.");
    if (refusal.isEmpty())
        return true;
    xftPerson->setFocus(Qt::OtherFocusReason);
    emit addLogEntry(refusal, WarningMessage);
    return false;
}

// ---- Save ----------------------------------------------------------------------------------

bool FormEmployeeMovement::validateForm(QWidget** focusWidget)
{
    // The base gets null instead, so the caller's pointer is left as it was.
    Q_UNUSED(focusWidget)
    return NKComponentBase::validateForm(nullptr);
}

bool FormEmployeeMovement::validateFormRecord(QWidget** focusWidget)
{
    // The checks that need only the form come first, and the query to the server comes last.
    if (!_bounds.check(focusWidget))
        return false;
    // The person's record changes with the movement: without its form
    // nothing could be written there.
    if (!requiredComponent(personForm))
        return false;
    // A hiring may be dated in a month that is not open.
    const bool dateAuthorized = kind() == EmployeeMovementPersonUpdate::hiring()
        || NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
    if (!personAllows(false))
        return false;
    // "0" asks for movements on the same day too: with one stored on 2024-05-10, another for that
    // day is refused. The check runs even when the month is not open, and both results are joined
    // only at the end.
    const bool noneLater = noLaterMovements(
        {QStringLiteral("0"), xdfDate->date().toString(dateFormat), xftPerson->currentValue()});
    return dateAuthorized && noneLater;
}

// The person's values still date from before this movement, because its update has not been sent.
// They are stored with the movement, and EmployeeMovementPersonUpdate::reversed puts them back if
// it is annulled.
void FormEmployeeMovement::acceptFormPreCommit()
{
    if (kind() != EmployeeMovementPersonUpdate::change())
        return;
    // The movement keeps what the person had before it.
    xftPreviousBranch->setCurrentValue(_personBranch);
    xftPreviousJob->setCurrentValue(_personJob);
    xrfPreviousSalary->setText(_personSalary);
}

// Gathers the person form's column names and the movement's fields for both the saved and the
// reverse update. Without the person form the names stay empty, so personUpdateFragment makes sure
// of the form before calling this.
EmployeeMovementPersonUpdate FormEmployeeMovement::personUpdate()
{
    EmployeeMovementPersonUpdate::Columns columns;
    if (NKComponentBase* person = component(personForm)) {
        const auto column = [person](const char* request) {
            return person->processRequestExec(QString::fromLatin1(request), QVariant()).toString();
        };
        // The names are assigned by position and must keep the order of the members in Columns.
        columns = {column("FLDKey"),        column("FLDIsEmployee"), column("FLDActive"),
                   column("FLDJob"),        column("FLDBranch"),     column("FLDBasicSalary"),
                   column("FLDHiringDate"), column("FLDDocumentNumber")};
    }
    EmployeeMovementPersonUpdate::Movement movement;
    movement.kind = kind();
    movement.person = xftPerson->currentValue();
    movement.date = xdfDate->date();
    movement.job = xftJob->currentValue();
    movement.branch = xftBranch->currentValue();
    movement.salary = xrfBasicSalary->text();
    movement.accumulatedVacation = xrfAccumulatedVacation->text();
    movement.accumulatedVAT = xrfAccumulatedVAT->text();
    movement.previousJob = xftPreviousJob->currentValue();
    movement.previousBranch = xftPreviousBranch->currentValue();
    movement.previousSalary = xrfPreviousSalary->text();
    movement.table = dbTable();
    return EmployeeMovementPersonUpdate(columns, movement);
}

// False means that the person cannot be updated and the movement must stop. True with an empty
// fragment means that this kind has nothing to write, so callers have to look at both.
bool FormEmployeeMovement::personUpdateFragment(bool reversal, QString* fragment)
{
    fragment->clear();
    NKComponentBase* person = requiredComponent(personForm);
    if (!person)
        return false;
    const EmployeeMovementPersonUpdate movement = personUpdate();
    const EmployeeMovementPersonUpdate::Update update = reversal ? movement.reversed() : movement.saved();
    if (!update.refusal.isEmpty()) {
        emit addLogEntry(tr("No es posible actualizar la persona: %1.").arg(update.refusal), WarningMessage);
        return false;
    }
    // A kind that changes nothing in the person writes nothing.
    if (!update.isEmpty())
        *fragment = update.updateThrough(*person, movement.condition());
    return true;
}

void FormEmployeeMovement::acceptFormPostCommit()
{
    // A deletion adds no update of the person here.
    if (componentCurrentAction() == Deleting)
        return;
    QString fragment;
    // The movement does not land without its person's update.
    if (!personUpdateFragment(false, &fragment)) {
        // The cleared status marks the save as failed, after the reason has been logged by
        // personUpdateFragment.
        _validationStatus = false;
        return;
    }
    // The update travels in the movement's own transaction, next to the record whose local id a
    // hiring links to.
    transactionXml() += fragment;
}

void FormEmployeeMovement::acceptFormPost()
{
    if (componentCurrentAction() == Editing)
        NKLedgerRecord::editAgain(*this, xpkEmployeeMovement->text());
}

// ---- Annulment -----------------------------------------------------------------------------

bool FormEmployeeMovement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled movement stays annulled.
    if (restore)
        return false;
    // A movement generated by another form is annulled through that form, which passes
    // fromOtherComponent; the user cannot annul it from here.
    if (!fromOtherComponent && !xfcParentComponent->currentValue().trimmed().isEmpty()) {
        emit addLogEntry(NKMonthlySheet::generatedElsewhereText(), WarningMessage);
        return false;
    }
    if (!requiredComponent(personForm))
        return false;
    // The person's state comes with the look-up of the movement shown.
    NKComponentWait::until([this] { return xftPerson->status() != DKForeignTextField::Searching; });
    // "1" asks only for later days. The movement being annulled is itself stored on this date, and
    // a search that included the day would find it and refuse every annulment.
    if (!noLaterMovements({QStringLiteral("1"), xdfDate->date().toString(dateFormat), xftPerson->currentValue()}))
        return false;
    // Has to come after the wait above, since it judges by the state that takePerson stores.
    if (!personAllows(true))
        return false;
    // The annulment goes only with the update that restores the person.
    QString reversal;
    // The fragment is built here only to learn whether it can be; enableDisablePreCommitBlocks
    // builds it again to send it.
    return personUpdateFragment(true, &reversal);
}

QStringList FormEmployeeMovement::enableDisablePreCommitBlocks(bool restore)
{
    QString reversal;
    // No block is added for a restore, for a refused update or for a kind that changes nothing in
    // the person.
    if (restore || !personUpdateFragment(true, &reversal) || reversal.isEmpty())
        return QStringList();
    return {reversal};
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormEmployeeMovement::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyEmployeeMovement");
    if (request == QLatin1String("FLDDocumentNumber"))
        return QStringLiteral("fldDocumentNumber");
    // A command rather than a question, so its answer is empty, just like that of an unknown
    // request.
    if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
        return QVariant();
    }
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("CurrentMovementType"))
        return kind();
    if (request == QLatin1String("QRYPreviousSalary"))
        return previousSalaryQuery(argument.toString());
    // The argument is a list: whether to look only at later days, the date, and then the keys of
    // one or more persons.
    if (request == QLatin1String("DateValidation"))
        return noLaterMovements(argument.toList());
    if (request == QLatin1String("MovementData"))
        return movementData(argument.toString());
    return QVariant();
}

// Gives the text of a query, not the salary itself: for key "42" it ends in "pkyEmployeeMovement =
// 42". A key that is neither blank nor a whole number gives an empty text and a warning in the
// log.
QString FormEmployeeMovement::previousSalaryQuery(const QString& movementKey) const
{
    const QString key = movementKey.trimmed();
    // The text becomes a value of another form's save: only a whole key may enter it.
    if (!key.isEmpty() && !NKSaveValue::isWholeNumber(key)) {
        qCWarning(lcFormEmployeeMovement) << "No previous-salary query for the movement key" << movementKey;
        return QString();
    }
    return QStringLiteral("SELECT fldPreviousSalary FROM hrsEmployeeMovement WHERE pkyEmployeeMovement = %1")
        .arg(key);
}

// True when none of the persons has an enabled, authorized movement from the date on, or after it
// when the first value is true. For {"0", "2024-05-10", "7", "12"} it looks for movements of
// persons 7 and 12 on or after that day. Whatever keeps it from checking counts as a refusal.
bool FormEmployeeMovement::noLaterMovements(const QVariantList& argument)
{
    // Works on a copy, because the values are taken off the front one by one.
    QVariantList values = argument;
    const bool strict = values.isEmpty() ? false : values.takeFirst().toBool();
    const QString dateText = values.isEmpty() ? QString() : values.takeFirst().toString();
    QStringList persons;
    for (const QVariant& person : qAsConst(values))
        persons << person.toString().trimmed();
    // With nobody to check nothing stands in the way, and an empty IN list would not be valid SQL.
    if (persons.isEmpty())
        return true;
    const QDate date = QDate::fromString(dateText, dateFormat);
    for (const QString& person : qAsConst(persons)) {
        // The keys enter the query's text: only whole numbers may.
        if (!NKSaveValue::isWholeNumber(person) || !date.isValid()) {
            emit addLogEntry(tr("No es posible verificar los movimientos de la persona con código '%1' "
                                "en la fecha '%2'")
                                 .arg(person, dateText),
                             WarningMessage);
            return false;
        }
    }
    // Grouped by person, the answer has one row for each person with movements, such as "7|2" for
    // two movements of person 7.
    const NKQueryAnswers::Answer answer = _queries.ask(
        laterMovementsQuery, QStringLiteral("codPerson,COUNT(*)"), dbTable(),
        QStringLiteral("fldDate %1 %2 AND codPerson IN (%3) AND sysEnabled = 1 AND sysAuthorized = 1")
            .arg(strict ? QStringLiteral(">") : QStringLiteral(">="),
                 NKSqlLiteral::quoted(date.toString(dateFormat)), persons.join(QLatin1Char(','))),
        QStringLiteral("codPerson"));
    // A failed query cannot show that there are no later movements, so it blocks like a movement
    // found.
    if (!answer.succeeded()) {
        emit addLogEntry(QStringLiteral("Error en el query EmployeeMovement::SELEmployeeMovements"), FaultMessage);
        return false;
    }
    if (answer.rows.isEmpty())
        return true;
    // Several persons may have later movements, but the message names only the first one in the
    // answer.
    const QStringList first = answer.rows.first().split(QLatin1Char('|'));
    if (first.value(1).toLongLong() <= 0)
        return true;
    emit addLogEntry(tr("Ya existen movimientos de la persona con código '%1' generados en fecha posterior, "
                        "debe anular primero dichos movimientos")
                         .arg(first.value(0)),
                     WarningMessage);
    return false;
}

// Gives the movements that one salary reimbursement sheet generated, as a map from the person's
// key to the previous salary, branch and job. A blank sheet key gives an empty map without asking
// the server.
QVariantMap FormEmployeeMovement::movementData(const QString& sheetKey)
{
    QVariantMap data;
    if (sheetKey.simplified().isEmpty())
        return data;
    const NKQueryAnswers::Answer answer = _queries.ask(
        movementDataQuery, QStringLiteral("codPerson,fldPreviousSalary,codBranch,codJob"), dbTable(),
        QStringLiteral("fldParentComponent = %1 AND cosComponentKey = %2 AND sysEnabled = 1 AND sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(reimbursementForm), NKSqlLiteral::quoted(sheetKey)));
    // The caller gets the same empty map as for a sheet without movements; only the log tells the
    // two apart.
    if (!answer.succeeded()) {
        emit addLogEntry(QStringLiteral("Error en el query FormPersom::SELMovData!"), FaultMessage);
        return data;
    }
    const QChar separator = QLatin1Char('|');
    // The row "7|1500.00|3|12" is stored under "7" as "1500.00|3|12". If a person comes twice, the
    // later row replaces the earlier one.
    for (const QString& row : answer.rows)
        data.insert(row.section(separator, 0, 0), row.section(separator, 1));
    return data;
}

// Passes the server's rows and status on to _queries, through which noLaterMovements and
// movementData ask. The request's name is not looked at.
void FormEmployeeMovement::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                   int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
