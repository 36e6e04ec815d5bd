/*
 * Defines the launcher's log category; debug messages are off by default.
 */
#include "NKRunnerLog.h"

Q_LOGGING_CATEGORY(lcRunner, "dolvan.runner", QtInfoMsg)
