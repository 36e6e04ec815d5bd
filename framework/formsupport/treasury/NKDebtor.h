#ifndef NKDEBTOR_H
#define NKDEBTOR_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class DKForeignTextField;
class NKComponentBase;

// Who owes a receivable or pays a collection: a client company or an
// employee of the company, never both, each in a key field of the form.
class DOLVAN_FRAMEWORK_EXPORT NKDebtor
{
public:
    NKDebtor(DKForeignTextField* client, DKForeignTextField* employee);

    // Whether exactly one of the two is given; when not, form says so and
    // the focus goes to the client.
    bool isOneOfThem(NKComponentBase& form) const;
    // The debtor's city cost centre, the employee's before the company's;
    // empty without a debtor or when its form is not loaded.
    QString costCenter(const NKComponentBase& form) const;

private:
    DKForeignTextField* _client;
    DKForeignTextField* _employee;
};

#endif // NKDEBTOR_H
