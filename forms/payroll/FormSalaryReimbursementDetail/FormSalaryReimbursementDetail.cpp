/*
 * Offers an entry table with a line per employee and turns its amounts into saved lines, salary
 * raises and employee movements. On saving, validateFormRecord checks the raises and prepares
 * their fragments in _extra, acceptFormPreCommit copies the filled entries to the grid, and
 * acceptFormPostCommit adds the fragments to the transaction and links each line to its movement.
 * That link rests on the order of the rows, so the three must walk the table in matching order. On
 * annulment, enableDisableValidation reads the stored raises into _storedRaises and
 * enableDisablePreCommitBlocks turns them into changes that take them back.
 */
#include "FormSalaryReimbursementDetail.h"

#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKColumnRecord.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKQueryAnswers.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"
#include "SalaryRaise.h"

#include <QColor>
#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString sheetForm = QStringLiteral("FormSalaryReimbursement");
const QString personForm = QStringLiteral("FormPerson");
const QString movementForm = QStringLiteral("FormEmployeeMovement");
// The employee movement that changes a salary, a job or a branch.
const QString changeMovement = QStringLiteral("3");
const QString zeroAmount = QStringLiteral("0.00");

// The columns of the saved lines.
enum GridColumn { EmployeeColumn = 2, BasicColumn, SeniorityColumn, ProductionColumn, MovementColumn };

// What the person form tells of a raised employee, in order.
enum BasicData { Salary = 0, Branch, Job, Vacation, Vat };

const QColor employeeBackground(216, 226, 236);
// Lines the entry table shows without scrolling, however little room the
// sheet leaves it.
constexpr int shownEntries = 5;
const QStringList annulled{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                           QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};

} // namespace

FormSalaryReimbursementDetail::FormSalaryReimbursementDetail()
    : _queries(*this)
{
}

int FormSalaryReimbursementDetail::componentType()
{
    return Detail;
}

QIcon FormSalaryReimbursementDetail::icon()
{
    return QIcon();
}

QString FormSalaryReimbursementDetail::title()
{
    return tr("Detalle");
}

QString FormSalaryReimbursementDetail::componentName()
{
    return QStringLiteral("FormSalaryReimbursementDetail");
}

QString FormSalaryReimbursementDetail::masterComponent() const
{
    return sheetForm;
}

QString FormSalaryReimbursementDetail::dbTable()
{
    return QStringLiteral("hrsSalaryReimbursementDetail");
}

void FormSalaryReimbursementDetail::uiSetup()
{
    setupUi(this);
}

// The cast lets const readers such as askSheet and their callers reach the sheet through
// component().
NKComponentBase* FormSalaryReimbursementDetail::sheet() const
{
    return const_cast<FormSalaryReimbursementDetail*>(this)->component(sheetForm);
}

// Without a sheet the answer is an invalid QVariant, which callers read as empty text or false.
QVariant FormSalaryReimbursementDetail::askSheet(const QString& request) const
{
    NKComponentBase* master = sheet();
    return master ? master->processRequestExec(request, QVariant()) : QVariant();
}

// ---- Set-up and the entry table ------------------------------------------------------------

void FormSalaryReimbursementDetail::createUIPost()
{
    // The user works on this model and not on _objectModel, which receives rows only when the
    // sheet is saved. Having the form as its parent, it is deleted with it.
    _entries = new QStandardItemModel(0, EntryColumns, this);
    _entries->setHorizontalHeaderLabels(
        {tr("Empleado"), tr("Básico"), tr("Antigüedad"), tr("Producción"), tr("Mov.Empleado")});
    tvwSalaryReimbursementDetail->setModel(_entries);
    // Names, amounts and headings show whole.
    tvwSalaryReimbursementDetail->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwSalaryReimbursementDetail->setMinimumHeight(
        tvwSalaryReimbursementDetail->horizontalHeader()->sizeHint().height()
        + shownEntries * tvwSalaryReimbursementDetail->verticalHeader()->defaultSectionSize()
        + 2 * tvwSalaryReimbursementDetail->frameWidth());
    // The grid's own view is hidden but still needed: addSetupConf borrows the editors of its
    // columns.
    xdvSalaryReimbursementDetail->hide();
    // Changes made by code, such as those of fillColumn, arrive here as well as the user's typing.
    connect(_entries, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& index) { formatItem(index); });
}

void FormSalaryReimbursementDetail::formatItem(const QModelIndex& index)
{
    // Formatting an item can change it and so bring the signal back here; the flag stops that from
    // going round again.
    if (_formatting || !index.isValid() || index.column() > MovementEntry || !_processAction)
        return;
    QStandardItem* item = _entries->item(index.row(), index.column());
    if (!item)
        return;
    // A name, amounts and a key.
    const int format = index.column() == NameEntry ? 3 : index.column() == MovementEntry ? 2 : 4;
    _formatting = true;
    _processAction->formatItem(item, false, format);
    _formatting = false;
}

void FormSalaryReimbursementDetail::addSetupConf()
{
    const int decimals = NKAccountingDecimals::of(*this);
    for (int column : {BasicColumn, SeniorityColumn, ProductionColumn}) {
        // The entry table shares the amount editors of the hidden grid, limited to zero or more
        // and to the accounting decimals. A column whose delegate is of another kind keeps the
        // table's default editor.
        if (auto* editor = qobject_cast<LKDouble*>(xdvSalaryReimbursementDetail->itemDelegateForColumn(column))) {
            editor->setRange(0, 99999999999999.0, uint(decimals));
            // The shift turns a grid column into an entry column: SeniorityColumn is 4 and
            // BasicColumn 3, so it lands one after BasicEntry. Both enums must keep the three
            // amounts in the same order.
            tvwSalaryReimbursementDetail->setItemDelegateForColumn(column - BasicColumn + BasicEntry, editor);
        }
    }
    loadEmployees(QStringList());
    // The movement form is started and awaited here because the check before saving asks it about
    // the dates and inserts through it.
    if (NKComponentBase* movements = component(movementForm)) {
        movements->activateInit();
        waitComponentInit(movements);
    }
}

// Builds one line of the entry table at the given row. The employee's cell shows the name but
// carries the key as its value, and the movement's cell does the same with its text and key;
// entryValue reads the value, so it gives keys and not names. On a saved line both cells are
// disabled, while the amounts follow the editable flag alone. The model takes ownership of the
// items.
void FormSalaryReimbursementDetail::appendEntry(int row, const QString& key, const QString& name,
                                                const QStringList& amounts, const QString& movement,
                                                const QString& movementText, bool saved, bool editable)
{
    QList<QStandardItem*> line;
    auto* employee = new QStandardItem(name);
    employee->setData(key, NKItemRoles::ValueRole);
    employee->setBackground(employeeBackground);
    employee->setEditable(false);
    employee->setEnabled(!saved);
    line << employee;
    for (const QString& amount : amounts) {
        auto* cell = new QStandardItem(amount);
        cell->setData(amount, NKItemRoles::ValueRole);
        cell->setEditable(editable);
        line << cell;
    }
    auto* movementCell = new QStandardItem(movementText);
    movementCell->setData(movement, NKItemRoles::ValueRole);
    movementCell->setEditable(false);
    movementCell->setEnabled(!saved);
    line << movementCell;
    _entries->insertRow(row, line);
}

// Rebuilds the table with a zero line for each employee except those left out. Amounts already
// entered are lost, since all rows go first.
void FormSalaryReimbursementDetail::loadEmployees(const QStringList& leftOut)
{
    _entries->removeRows(0, _entries->rowCount());
    const QVariantMap employees = employeeNames(leftOut);
    // The map is ordered by key, and the sort is stable, so two employees with the same name stay
    // in the order of their keys.
    QList<QPair<QString, QString>> byName;
    for (auto employee = employees.constBegin(); employee != employees.constEnd(); ++employee)
        byName << qMakePair(employee.value().toString(), employee.key());
    // Names compared by character code.
    std::stable_sort(byName.begin(), byName.end(),
                     [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) { return a.first < b.first; });
    for (const auto& employee : qAsConst(byName)) {
        appendEntry(_entries->rowCount(), employee.second, employee.first, {zeroAmount, zeroAmount, zeroAmount},
                    QString(), QString(), false, true);
    }
}

// The person form applies the exclusions; the answer maps each employee's key to his name. Without
// that form the map, and so the table, is empty.
QVariantMap FormSalaryReimbursementDetail::employeeNames(const QStringList& leftOut)
{
    NKComponentBase* persons = component(personForm);
    return persons ? persons->processRequestExec(QStringLiteral("GetEmployees"), leftOut).toMap() : QVariantMap();
}

void FormSalaryReimbursementDetail::fillModelPost()
{
    NKComponentBase* movements = component(movementForm);
    // Only started here; the wait comes at the end, once the table is filled.
    if (movements)
        movements->activateInit();
    // Employees with a saved line are left out of the zero lines, or they would appear twice.
    QStringList saved;
    for (int row = 0; row < _objectModel->rowCount(); ++row)
        saved << NKGridCell::value(_objectModel->item(row, EmployeeColumn)).trimmed();
    loadEmployees(saved);
    askSheet(QStringLiteral("SetButtons"));
    // Once the sheet is used, the amounts of its saved lines are locked.
    const bool editable = !askSheet(QStringLiteral("Used")).toBool();
    // A saved line names its employee as a new sheet's line does; one the
    // person form no longer lists keeps the name the line came with.
    const QVariantMap names = employeeNames(QStringList());
    // Going from the last row up and inserting each at the top keeps the grid's order: for rows A
    // and B, B goes in first and A then lands above it. The saved lines so end above the employees
    // that have none.
    for (int row = _objectModel->rowCount() - 1; row >= 0; --row) {
        const auto cell = [this, row](int column) { return _objectModel->item(row, column); };
        const QString employee = NKGridCell::value(cell(EmployeeColumn)).trimmed();
        appendEntry(0, employee, names.value(employee, NKGridCell::text(cell(EmployeeColumn))).toString(),
                    {NKGridCell::value(cell(BasicColumn)), NKGridCell::value(cell(SeniorityColumn)),
                     NKGridCell::value(cell(ProductionColumn))},
                    NKGridCell::value(cell(MovementColumn)), NKGridCell::text(cell(MovementColumn)), true, editable);
    }
    if (movements)
        waitComponentInit(movements);
}

// Reads the stored value and not the shown text. A blank or missing amount counts as "0.00", while
// a blank key stays empty so that it is not taken for a number.
QString FormSalaryReimbursementDetail::entryValue(int row, int column) const
{
    const QStandardItem* item = _entries->item(row, column);
    const QString value = item ? item->data(NKItemRoles::ValueRole).toString().trimmed() : QString();
    return value.isEmpty() && column != NameEntry && column != MovementEntry ? zeroAmount : value;
}

// Overwrites the column in every row, including amounts typed one by one. Value and text are both
// set, since saving reads the first and the user sees the second.
void FormSalaryReimbursementDetail::fillColumn(int column, const QString& amount)
{
    for (int row = 0; row < _entries->rowCount(); ++row) {
        if (QStandardItem* item = _entries->item(row, column)) {
            item->setData(amount, NKItemRoles::ValueRole);
            item->setText(amount);
        }
    }
}

// Gives the keys of the employees with a basic amount; seniority and production amounts do not
// count here.
QStringList FormSalaryReimbursementDetail::raisedPersons() const
{
    QStringList persons;
    for (int row = 0; row < _entries->rowCount(); ++row) {
        if (!SalaryRaise::isZero(entryValue(row, BasicEntry)))
            persons << entryValue(row, NameEntry);
    }
    // The keys are sorted as text, so "10" comes before "9".
    std::sort(persons.begin(), persons.end());
    return persons;
}

// ---- Named requests ------------------------------------------------------------------------

QVariant FormSalaryReimbursementDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // The two column names are answered at once; the filling requests act on the entry table and
    // give back an invalid QVariant.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkySalaryReimbursementDetail");
    if (request == QLatin1String("FLDEmployeeMovement"))
        return QStringLiteral("codEmployeeMovement");
    if (request == QLatin1String("FillBasic"))
        fillColumn(BasicEntry, argument.toString());
    else if (request == QLatin1String("FillSeniority"))
        fillColumn(SeniorityEntry, argument.toString());
    else if (request == QLatin1String("FillProduction"))
        fillColumn(ProductionEntry, argument.toString());
    else if (request == QLatin1String("LoadEmployees"))
        loadEmployees(argument.toStringList());
    return QVariant();
}

// ---- The check before saving: the raises ---------------------------------------------------

bool FormSalaryReimbursementDetail::raisesRefused(const QString& name, const QStringList& data)
{
    // These three must not be zero for a raise: a percentage of no salary raises nothing, and the
    // movement repeats the branch and the job.
    const QList<QPair<int, QString>> needed{
        {Salary, tr("Empleado : %1 , tiene salario básico igual a cero. No fue dado de alta apropiadamente")},
        {Branch, tr("Empleado : %1 , no tiene sucursal asociada. No fue dado de alta apropiadamente")},
        {Job, tr("Empleado : %1 , no tiene cargo asociado. No fue dado de alta apropiadamente")}};
    // Stops at the first value lacking, so the user gets one message per attempt.
    for (const auto& value : needed) {
        if (SalaryRaise::isZero(data.value(value.first))) {
            emit addLogEntry(value.second.arg(name), WarningMessage);
            return true;
        }
    }
    // The salary and the keys enter the save as they are: they must be what they claim.
    const QStringList keys{data.value(Branch), data.value(Job)};
    if (!NKDecimalText::isNumber(data.value(Salary)) || !NKSaveValue::isWholeNumber(keys.first())
        || !NKSaveValue::isWholeNumber(keys.last())) {
        emit addLogEntry(tr("Empleado : %1 , sus datos de salario, sucursal o cargo no son válidos").arg(name),
                         WarningMessage);
        return true;
    }
    return false;
}

// Does more than check: for each entry with a basic amount it also prepares the salary change and
// the movement that acceptFormPostCommit will send. The final word is the movement form's, on the
// sheet's date and the persons raised. The prepared fragments are emptied at the start, so a save
// tried again after a refusal does not carry the raises of the earlier attempt.
bool FormSalaryReimbursementDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    _extra.clear();
    NKComponentBase* persons = component(personForm);
    NKComponentBase* movements = component(movementForm);
    // Past this loop both pointers are used without another test.
    for (const QString& name : {personForm, movementForm}) {
        if (!component(name)) {
            emit addLogEntry(tr("No es posible grabar la planilla de reintegro: falta el formulario %1").arg(name),
                             WarningMessage);
            return false;
        }
    }
    const bool percent = askSheet(QStringLiteral("IsBasicPercent")).toBool();
    const int decimals = NKAccountingDecimals::of(*this);
    const QStringList raised = raisedPersons();
    // One request brings the data of all the raised employees, keyed by person, before the rows
    // are gone through.
    const QVariantMap data = persons->processRequestExec(QStringLiteral("EmployeeBasicData"), raised).toMap();
    const QString number = askSheet(QStringLiteral("Number")).toString();
    const QString date = askSheet(QStringLiteral("Date")).toString();
    const QString description = askSheet(QStringLiteral("Description")).toString();
    const QString key = askSheet(QStringLiteral("Key")).toString().trimmed();
    // A sheet being added has no key yet, so the movements refer to it by its local id, row 0 of
    // its table; a saved one is named by its key.
    const QString origin = sheet() && sheet()->componentCurrentAction() == Adding
        ? NKSaveValue::localId(sheet()->dbTable(), 0)
        : key;
    const QString keyColumn = persons->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString salaryColumn = persons->processRequestExec(QStringLiteral("FLDBasicSalary"), QVariant()).toString();

    QList<NKColumnRecord> records;
    for (int row = 0; row < _entries->rowCount(); ++row) {
        const QString amount = entryValue(row, BasicEntry);
        // An entry with only seniority or production amounts is saved as a line but changes no
        // salary and makes no movement.
        if (SalaryRaise::isZero(amount))
            continue;
        const QString person = entryValue(row, NameEntry);
        const QString name = _entries->item(row, NameEntry)->text();
        // The person's data is one text in the order of BasicData: "2000.00|3|7|10|0" gives salary
        // 2000.00, branch 3, job 7, vacation 10 and VAT 0.
        QStringList values = data.value(person).toString().split(QLatin1Char('|'));
        // Spaces inside a value go too, so "2 000.00" becomes "2000.00" before it is tested as a
        // number.
        for (QString& value : values)
            value = value.simplified().remove(QLatin1Char(' '));
        if (!NKSaveValue::isWholeNumber(person) || raisesRefused(name, values))
            return false;
        if (!NKDecimalText::isNumber(amount)) {
            emit addLogEntry(tr("Empleado : %1 , el monto '%2' no es un número").arg(name, amount), WarningMessage);
            return false;
        }
        const QString salary = values.value(Salary);
        // The result is the new salary and not the raise: on 2000.00, an amount of 5 gives 2005.00
        // as money and 2100.00 as a percentage.
        const QString raisedTo = SalaryRaise::raised(salary, amount, percent, decimals);
        // Brings a counter to a plain number of up to two decimals, with "0" when that leaves
        // nothing, because it enters the record unquoted.
        const auto counter = [&values](int at) {
            const QString text = NKDecimalText::canonical(values.value(at), 2);
            return text.isEmpty() ? QStringLiteral("0") : text;
        };
        // A raise keeps the employee's branch and job.
        NKColumnRecord movement;
        movement.set(QStringLiteral("pkyEmployeeMovement"), QStringLiteral("NULL"));
        movement.set(QStringLiteral("fldDocumentNumber"), NKSqlLiteral::quoted(QStringLiteral("SRI--") + number));
        movement.set(QStringLiteral("fldDate"), NKSqlLiteral::quoted(date));
        movement.set(QStringLiteral("codType"), NKSqlLiteral::quoted(changeMovement));
        movement.set(QStringLiteral("codPerson"), NKSqlLiteral::quoted(person));
        movement.set(QStringLiteral("codBranch"), NKSqlLiteral::quoted(values.value(Branch)));
        movement.set(QStringLiteral("codPreviousBranch"), NKSqlLiteral::quoted(values.value(Branch)));
        movement.set(QStringLiteral("codJob"), NKSqlLiteral::quoted(values.value(Job)));
        movement.set(QStringLiteral("codPreviousJob"), NKSqlLiteral::quoted(values.value(Job)));
        // Both salaries are kept because the annulment finds the raise as their difference:
        // 2100.00 - 2000.00 = 100.00.
        movement.set(QStringLiteral("fldPreviousSalary"), NKSqlLiteral::quoted(salary));
        movement.set(QStringLiteral("fldBasicSalary"), NKSqlLiteral::quoted(raisedTo));
        movement.set(QStringLiteral("fldParentComponent"), NKSqlLiteral::quoted(sheetForm));
        movement.set(QStringLiteral("cosComponentKey"), origin);
        movement.set(QStringLiteral("fldAccumulatedVacation"), counter(Vacation));
        movement.set(QStringLiteral("fldAccumulatedVAT"), counter(Vat));
        movement.set(QStringLiteral("txtDescription"), SalaryRaise::movementDescription(number, description));
        // The movements gather in the order of the entry table, which is the order
        // acceptFormPostCommit counts on to number them.
        records << movement;
        // The salary rises by the raise from whatever it is then: a change
        // another user made meanwhile stays.
        _extra << persons->editRecord(
            {{person, NKSaveValue::relativeChange(salaryColumn, TKDouble(raisedTo) - TKDouble(salary), decimals)}},
            {keyColumn, salaryColumn}, QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(person)), false);
    }
    // All the movements go in one insertion after the salary changes. With no basic amount entered
    // there is nothing to insert.
    if (!records.isEmpty())
        _extra << NKColumnRecord::insertThrough(*movements, records, NKVersion::defaultModifiers());
    // The list starts with "0" for a save, where the annulment sends "1", followed by the date and
    // the persons' keys. It is asked even when nobody is raised.
    return movements
        ->processRequestExec(QStringLiteral("DateValidation"), QStringList{QStringLiteral("0"), date} + raised)
        .toBool();
}

// ---- The save ------------------------------------------------------------------------------

void FormSalaryReimbursementDetail::acceptFormPreCommit()
{
    // Each entry is prepended, so entries A, B and C end in the grid as C, B and A.
    // acceptFormPostCommit walks the grid from the bottom because of this.
    for (int row = 0; row < _entries->rowCount(); ++row) {
        const QStringList amounts{entryValue(row, BasicEntry), entryValue(row, SeniorityEntry),
                                  entryValue(row, ProductionEntry)};
        // An employee with no amount of any kind gets no line.
        if (std::all_of(amounts.cbegin(), amounts.cend(), &SalaryRaise::isZero))
            continue;
        prependRow();
        NKGridCell::write(_objectModel, 0, EmployeeColumn, entryValue(row, NameEntry),
                          _entries->item(row, NameEntry)->text());
        // The three amounts stand in the list in column order, so column 3 takes the first and
        // column 5 the last.
        for (int column = BasicColumn; column <= ProductionColumn; ++column)
            NKGridCell::write(_objectModel, 0, column, amounts.at(column - BasicColumn));
    }
}

void FormSalaryReimbursementDetail::acceptFormPostCommit()
{
    // An annulment sends its own blocks, so the raises prepared for a save must not go out with
    // it.
    if (componentCurrentAction() == Deleting)
        return;
    for (const QString& fragment : qAsConst(_extra))
        transactionXml() += fragment;
    // The grid holds the lines in the reverse order of the entry table: its
    // k-th raised row from the bottom is the k-th movement.
    QList<QStringList> links;
    // With entries A (basic 100), B (seniority only) and C (basic 50), the grid holds C, B and A
    // in rows 0 to 2. From the bottom, row 2 is linked to movement 0, row 1 is passed over and row
    // 0 is linked to movement 1.
    for (int row = _objectModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* state = _objectModel->item(row, 0);
        // The zero test must match the one in validateFormRecord. If one counted a row the other
        // skips, the later lines would point to another employee's movement.
        if (!state || state->data(NKItemRoles::RowStateRole).toString() != QLatin1String("I")
            || SalaryRaise::isZero(NKGridCell::value(_objectModel->item(row, BasicColumn))))
            continue;
        // The size is read before the pair is added, so the movements are numbered from 0.
        links << QStringList{NKSaveValue::localId(dbTable(), row),
                             NKSaveValue::localId(QStringLiteral("hrsEmployeeMovement"), links.size())};
    }
    if (!links.isEmpty()) {
        // The link is an edit of its own, naming both the line and its movement by their local
        // ids.
        transactionXml() += editRecord(links, {processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                                               processRequestExec(QStringLiteral("FLDEmployeeMovement"), QVariant())
                                                   .toString()},
                                       QString(), false);
    }
}

// ---- Annulment -----------------------------------------------------------------------------

bool FormSalaryReimbursementDetail::readStoredRaises()
{
    // The list outlives this call, so the raises of an earlier attempt are dropped first.
    _storedRaises.clear();
    const QString key = askSheet(QStringLiteral("Key")).toString().trimmed();
    // The key goes into the query's condition as it is, so only a whole number is let through.
    if (!NKSaveValue::isWholeNumber(key)) {
        emit addLogEntry(tr("No es posible anular la planilla de reintegro: su código '%1' no es válido").arg(key),
                         WarningMessage);
        return false;
    }
    // The raises are the stored lines' movements, whatever the grid shows,
    // each by what its movement raised.
    const NKQueryAnswers::Answer stored = _queries.ask(
        QStringLiteral("SELReimbursementRaises"),
        QStringLiteral("codEmployee,codEmployeeMovement,(SELECT T2.fldBasicSalary - T2.fldPreviousSalary FROM "
                       "hrsEmployeeMovement AS T2 WHERE T2.pkyEmployeeMovement = codEmployeeMovement)"),
        dbTable(), QStringLiteral("codSalaryReimbursement = %1 AND codEmployeeMovement IS NOT NULL").arg(key), QString(),
        QStringLiteral("codEmployee"));
    // A failed query stops the annulment. Going on with an empty list would annul the sheet and
    // leave the salaries raised.
    if (!stored.succeeded()) {
        emit addLogEntry(tr("No es posible anular la planilla de reintegro: no se pudieron leer sus movimientos"),
                         FaultMessage);
        return false;
    }
    // Each row holds person, movement and raise: "12|40|100.00" means that movement 40 raised
    // person 12 by 100.00. A row enters the list only when both keys are whole numbers and the
    // raise is a number.
    for (const QString& row : stored.rows) {
        const QString person = row.section(QLatin1Char('|'), 0, 0).trimmed();
        const QString movement = row.section(QLatin1Char('|'), 1, 1).trimmed();
        const QString raise = row.section(QLatin1Char('|'), 2, 2).trimmed();
        if (NKSaveValue::isWholeNumber(person) && NKSaveValue::isWholeNumber(movement) && NKDecimalText::isNumber(raise))
            _storedRaises << StoredRaise{person, movement, TKDouble(raise)};
    }
    return true;
}

// Refuses a restore outright. For an annulment it also loads the stored raises, which
// enableDisablePreCommitBlocks then uses without reading them again, so this must run first.
bool FormSalaryReimbursementDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    NKComponentBase* movements = component(movementForm);
    if (!movements || !component(personForm)) {
        emit addLogEntry(tr("No es posible anular la planilla de reintegro: faltan los formularios de personas y "
                            "movimientos de empleado"),
                         WarningMessage);
        return false;
    }
    if (!readStoredRaises())
        return false;
    // The persons come from the stored raises just read, not from the entry table, so the date
    // check covers those whose salaries will fall.
    QStringList raised;
    for (const StoredRaise& raise : qAsConst(_storedRaises))
        raised << raise.person;
    return movements
        ->processRequestExec(QStringLiteral("DateValidation"),
                             QStringList{QStringLiteral("1"), askSheet(QStringLiteral("Date")).toString()} + raised)
        .toBool();
}

// Gives two blocks for each stored raise, one marking its movement as annulled and one lowering
// the salary. A restore, or a missing form, gives none.
QStringList FormSalaryReimbursementDetail::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    NKComponentBase* movements = component(movementForm);
    NKComponentBase* persons = component(personForm);
    if (restore || !movements || !persons)
        return blocks;
    // The key column comes first and the salary column second; the loop takes the salary's name
    // from position 1.
    const QStringList fields{persons->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                             persons->processRequestExec(QStringLiteral("FLDBasicSalary"), QVariant()).toString()};
    // Each salary falls by its raise from whatever it is then: a change
    // another user made since stays.
    const int decimals = NKAccountingDecimals::of(*this);
    for (const StoredRaise& raise : qAsConst(_storedRaises)) {
        blocks << movements->changeModifiersXML(raise.movement, annulled, false);
        // The change is the raise with its sign turned: for 100.00, a salary of 2100.00 falls to
        // 2000.00, and one that has since become 2300.00 falls to 2200.00.
        blocks << persons->editRecord({{raise.person, NKSaveValue::relativeChange(fields.at(1), TKDouble() - raise.raise,
                                                                                  decimals)}},
                                      fields, QString(), false);
    }
    return blocks;
}

// Passes the rows and status of an answer on to _queries, through which readStoredRaises asks for
// the stored raises.
void FormSalaryReimbursementDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                            int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
