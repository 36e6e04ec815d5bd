/*
 * Defines the log category of the password login.
 */
#include "PasswordLoginLog.h"

// Debug messages stay off unless a logging rule enables them.
Q_LOGGING_CATEGORY(lcLogin, "dolvan.login", QtInfoMsg)
