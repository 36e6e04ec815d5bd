/*
 * Turns an employee movement into the column values to write in the person's record, or into the
 * reason they cannot be written. saved and reversed pick the columns by the kind of movement,
 * small helpers check and format each value, and update joins them into one record. A single
 * refused value refuses the whole update. It only builds text and sends nothing: the caller joins
 * the record with condition and writes it.
 */
#include "EmployeeMovementPersonUpdate.h"

#include "NKDecimalText.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QCoreApplication>

namespace {

// The person's accumulated amounts, which the movement form names itself.
const QString accumulatedVacationField = QStringLiteral("fldAccumulatedVacation");
const QString accumulatedVATField = QStringLiteral("fldAccumulatedVAT");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int amountDecimals = 2;

// The class is no QObject and has no tr of its own, so the translation context is named by hand.
QString tr(const char* text)
{
    return QCoreApplication::translate("EmployeeMovementPersonUpdate", text);
}

} // namespace

QString EmployeeMovementPersonUpdate::hiring()
{
    return QStringLiteral("1");
}

QString EmployeeMovementPersonUpdate::dismissal()
{
    return QStringLiteral("2");
}

QString EmployeeMovementPersonUpdate::change()
{
    return QStringLiteral("3");
}

EmployeeMovementPersonUpdate::EmployeeMovementPersonUpdate(const Columns& columns, const Movement& movement)
    : _columns(columns)
    , _movement(movement)
{
}

EmployeeMovementPersonUpdate::Value EmployeeMovementPersonUpdate::key(const QString& field,
                                                                      const QString& text) const
{
    // The trimmed key is what gets checked and written, while the refusal shows the text as it was
    // typed.
    const QString key = text.trimmed();
    if (NKSaveValue::isRecordKey(key))
        return {field, key, QString()};
    return {field, QString(), tr("la clave '%1' de '%2' no es válida").arg(text, field)};
}

EmployeeMovementPersonUpdate::Value EmployeeMovementPersonUpdate::flag(const QString& field, bool on) const
{
    return {field, on ? QStringLiteral("1") : QStringLiteral("0"), QString()};
}

EmployeeMovementPersonUpdate::Value EmployeeMovementPersonUpdate::amount(const QString& field,
                                                                         const QString& text) const
{
    // A field left blank brings nothing.
    if (text.trimmed().isEmpty())
        return {field, QStringLiteral("0"), QString()};
    // An empty result is how a text that is not a number shows itself here; a blank text never
    // gets this far.
    const QString number = NKDecimalText::canonical(text, amountDecimals);
    if (number.isEmpty())
        return {field, QString(), tr("el monto '%1' de '%2' no es un número").arg(text, field)};
    return {field, number, QString()};
}

EmployeeMovementPersonUpdate::Value EmployeeMovementPersonUpdate::quotedAmount(const QString& field,
                                                                               const QString& text) const
{
    // Only an accepted amount is quoted, so a refused one keeps its empty text and its reason.
    Value value = amount(field, text);
    if (value.refusal.isEmpty())
        value.text = NKSqlLiteral::quoted(value.text);
    return value;
}

// The value is an expression on the column itself, such as "fldAccumulatedVAT - " followed by the
// quoted amount. The database subtracts from what the person has at that moment, so amounts
// gathered since the hiring are kept.
EmployeeMovementPersonUpdate::Value EmployeeMovementPersonUpdate::lessAmount(const QString& field,
                                                                             const QString& text) const
{
    Value value = quotedAmount(field, text);
    if (value.refusal.isEmpty())
        value.text = QStringLiteral("%1 - %2").arg(field, value.text);
    return value;
}

EmployeeMovementPersonUpdate::Update EmployeeMovementPersonUpdate::update(const QList<Value>& values) const
{
    Update update;
    for (const Value& value : values) {
        if (!value.refusal.isEmpty()) {
            // Starts from a new record, so the values gathered before the refused one are dropped
            // and only the first reason is told.
            Update refused;
            refused.refusal = value.refusal;
            return refused;
        }
        update.set(value.field, value.text);
    }
    return update;
}

EmployeeMovementPersonUpdate::Update EmployeeMovementPersonUpdate::saved() const
{
    const Value person = key(_columns.key, _movement.person);
    if (_movement.kind == hiring()) {
        const Value date = _movement.date.isValid()
            ? Value{_columns.hiringDate, NKSqlLiteral::quoted(_movement.date.toString(dateFormat)), QString()}
            : Value{_columns.hiringDate, QString(), tr("la fecha del alta no es válida")};
        // The accumulated amounts replace what the person had. The link to the hiring is the
        // movement's local id, because both records are written in the same save.
        return update({person, flag(_columns.isEmployee, true), flag(_columns.active, true),
                       key(_columns.job, _movement.job), key(_columns.branch, _movement.branch),
                       quotedAmount(_columns.salary, _movement.salary), date,
                       key(_columns.documentNumber, NKSaveValue::localId(_movement.table, 0)),
                       amount(accumulatedVacationField, _movement.accumulatedVacation),
                       amount(accumulatedVATField, _movement.accumulatedVAT)});
    }
    // Only the active flag changes: the person stays marked as an employee, with the same job,
    // branch and salary.
    if (_movement.kind == dismissal())
        return update({person, flag(_columns.active, false)});
    if (_movement.kind == change()) {
        return update({person, key(_columns.job, _movement.job), key(_columns.branch, _movement.branch),
                       quotedAmount(_columns.salary, _movement.salary)});
    }
    // An unknown kind gives no fields and no refusal, so a caller has to test for an empty update
    // as well as for a reason.
    return Update();
}

EmployeeMovementPersonUpdate::Update EmployeeMovementPersonUpdate::reversed() const
{
    const Value person = key(_columns.key, _movement.person);
    if (_movement.kind == hiring()) {
        // Undoing a hiring clears both flags and takes back the accumulated amounts. The job,
        // branch, salary, hiring date and link are not written here.
        return update({person, flag(_columns.isEmployee, false), flag(_columns.active, false),
                       lessAmount(accumulatedVacationField, _movement.accumulatedVacation),
                       lessAmount(accumulatedVATField, _movement.accumulatedVAT)});
    }
    if (_movement.kind == dismissal())
        return update({person, flag(_columns.isEmployee, true), flag(_columns.active, true)});
    if (_movement.kind == change()) {
        // The earlier values come from the movement, which stored them when it was saved, and not
        // from the person's present record.
        return update({person, key(_columns.job, _movement.previousJob),
                       key(_columns.branch, _movement.previousBranch),
                       amount(_columns.salary, _movement.previousSalary)});
    }
    return Update();
}

QString EmployeeMovementPersonUpdate::condition() const
{
    // Trimmed just as the key value is, so both name the same record.
    return QStringLiteral("%1 = %2").arg(_columns.key, NKSqlLiteral::quoted(_movement.person.trimmed()));
}
