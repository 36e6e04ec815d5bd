/*
 * Defines the category with debug messages off until logging rules enable them.
 */
#include "NKPayrollLog.h"

Q_LOGGING_CATEGORY(lcPayroll, "dolvan.payroll", QtInfoMsg)
