/*
 * Defines the interface's virtual destructor out of line.
 */
#include "NKPayrollRequests.h"

NKPayrollRequests::~NKPayrollRequests() = default;
