/*
 * Reads one payee out of two key fields, a company's and an employee's, held by reference and read
 * afresh at each call. The lists favour the company and the cost center favours the employee, so
 * the two agree only while a single field is filled. keepOnly is what brings that about, and so
 * has to run after an edit and before the others are relied on.
 */
#include "NKPayee.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"

#include <QSignalBlocker>

namespace {

const QString company = QStringLiteral("Company");
const QString employee = QStringLiteral("Employee");

QString keyOf(const DKForeignTextField& field)
{
    return field.currentValue().trimmed();
}

} // namespace

NKPayee::NKPayee(DKForeignTextField& company, DKForeignTextField& employee)
    : _company(company)
    , _employee(employee)
{
}

QStringList NKPayee::found() const
{
    const auto isFound = [](const DKForeignTextField& field) {
        // Status alone would not do: keepOnly marks the field it empties as Valid, so an empty key
        // has to be ruled out too.
        return !keyOf(field).isEmpty() && field.status() == DKForeignTextField::Valid;
    };
    if (isFound(_company))
        return {company, keyOf(_company)};
    if (isFound(_employee))
        return {employee, keyOf(_employee)};
    return {QString(), QString()};
}

QStringList NKPayee::typed() const
{
    if (!keyOf(_company).isEmpty())
        return {company, keyOf(_company)};
    if (!keyOf(_employee).isEmpty())
        return {employee, keyOf(_employee)};
    return {QString(), QString()};
}

bool NKPayee::bothOrNeither() const
{
    // Two keys compare false with false and give true; one key alone gives false.
    return keyOf(_company).isEmpty() == keyOf(_employee).isEmpty();
}

QVariant NKPayee::costCenter(NKComponentBase& asker) const
{
    if (!keyOf(_employee).isEmpty())
        return asker.processRequest(QStringLiteral("FormPerson"), QStringLiteral("CityCostCenter"), keyOf(_employee));
    if (!keyOf(_company).isEmpty())
        return asker.processRequest(QStringLiteral("FormCompany"), QStringLiteral("CityCostCenter"), keyOf(_company));
    return QVariant();
}

void NKPayee::keepOnly(const DKForeignTextField* keyed)
{
    // Passing through an empty field, or leaving it empty, chooses nobody.
    if (!keyed || keyOf(*keyed).isEmpty())
        return;
    // keyed must be one of the two fields, since whatever is not the company's is taken for the
    // employee's.
    DKForeignTextField& other = keyed == &_company ? _employee : _company;
    // Keeps the clearing below from sending signals as if the user had edited this field.
    const QSignalBlocker blocker(&other);
    other.setCurrentValue(QString());
    // No key is a valid one: the payee is the other.
    other.setStatus(DKForeignTextField::Valid);
}

void NKPayee::prepareSearch(NKComponentBase& asker, const DKForeignTextField* searched) const
{
    if (searched == &_employee)
        asker.processRequest(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QVariant());
    else if (searched == &_company)
        asker.processRequest(QStringLiteral("FormCompany"), QStringLiteral("SetAllFilter"), QVariant());
}
