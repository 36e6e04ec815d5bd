#ifndef NKPAYROLLREQUESTS_H
#define NKPAYROLLREQUESTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QVariant>

// The named requests a payroll calculation asks other forms: the payroll
// forms answer them through the framework, tests through a recording fake.
class DOLVAN_FRAMEWORK_EXPORT NKPayrollRequests
{
public:
    // Direct: asked of the form only when it is loaded, silently empty
    // otherwise. Channel: through the framework, which logs a missing form.
    enum Way { Direct, Channel };

    virtual ~NKPayrollRequests();
    // The form's answer; an empty variant when it has none.
    virtual QVariant ask(const QString& form, const QString& request, const QVariant& argument, Way way) = 0;
};

#endif // NKPAYROLLREQUESTS_H
