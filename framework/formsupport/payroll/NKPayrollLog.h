#ifndef NKPAYROLLLOG_H
#define NKPAYROLLLOG_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QLoggingCategory>

// The pay figures of the payroll calculation, employee by employee: personal
// data, so off unless "dolvan.payroll.debug=true" is set in QT_LOGGING_RULES.
DOLVAN_FRAMEWORK_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcPayroll)

#endif // NKPAYROLLLOG_H
