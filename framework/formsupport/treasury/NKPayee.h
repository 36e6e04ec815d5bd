#ifndef NKPAYEE_H
#define NKPAYEE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QStringList>
#include <QVariant>

class DKForeignTextField;
class NKComponentBase;

// Who a payment or an early payment is for, or who pays a collection: a
// company or an employee, each in a key field of its own. Other forms know him as the list
// ["Company", key] or ["Employee", key], two empty texts when there is none.
class DOLVAN_FRAMEWORK_EXPORT NKPayee
{
public:
    NKPayee(DKForeignTextField& company, DKForeignTextField& employee);

    // The payee whose key was found, the company first.
    QStringList found() const;
    // The payee typed, found or not, the company first.
    QStringList typed() const;
    // Whether both fields or neither hold a key.
    bool bothOrNeither() const;
    // The cost center of the payee's city, the employee first (the
    // documents' "Destiny" and "Origin"); empty without a payee.
    QVariant costCenter(NKComponentBase& asker) const;
    // Before a payee field's search panel opens: the employees' search
    // lists employees only, the companies' every company.
    void prepareSearch(NKComponentBase& asker, const DKForeignTextField* searched) const;
    // Empties the other field when the user finished typing a key into
    // keyed: a payment has a company or an employee, not both. An edit that
    // leaves keyed empty clears nothing.
    void keepOnly(const DKForeignTextField* keyed);

private:
    DKForeignTextField& _company;
    DKForeignTextField& _employee;
};

#endif // NKPAYEE_H
