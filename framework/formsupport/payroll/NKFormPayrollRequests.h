#ifndef NKFORMPAYROLLREQUESTS_H
#define NKFORMPAYROLLREQUESTS_H

#include "NKPayrollRequests.h"

class NKComponentBase;

// A payroll form's requests to the other forms: direct ones of the forms
// it finds loaded, the others through the framework's channel.
class DOLVAN_FRAMEWORK_EXPORT NKFormPayrollRequests : public NKPayrollRequests
{
public:
    explicit NKFormPayrollRequests(NKComponentBase& asker);
    QVariant ask(const QString& form, const QString& request, const QVariant& argument, Way way) override;

private:
    NKComponentBase& _asker;
};

#endif // NKFORMPAYROLLREQUESTS_H
