#ifndef NKFISCALMONTH_H
#define NKFISCALMONTH_H

#include "DolvanClientBaseObjectsGlobal.h"

class NKComponentBase;
class QDate;
class QWidget;

// The fiscal months' word on whether a month still takes records: a form
// dated in a closed month may not be saved, annulled or restored.
class DOLVAN_FRAMEWORK_EXPORT NKFiscalMonth
{
public:
    // What a month is when the fiscal months form is not loaded: open, or
    // closed with the missing form told to the user.
    enum class WithoutMonths { Open, Closed };

    // Whether the month of date is open; when it is not, the form says
    // "Fecha no autorizada" and the focus goes to dateField, when given.
    static bool isOpen(NKComponentBase& form, const QDate& date, QWidget* dateField,
                       WithoutMonths withoutMonths = WithoutMonths::Open);
};

#endif // NKFISCALMONTH_H
