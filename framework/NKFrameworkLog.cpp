/*
 * Defines the framework's logging category; its debug messages are off by default.
 */
#include "NKFrameworkLog.h"

Q_LOGGING_CATEGORY(lcFramework, "dolvan.framework", QtInfoMsg)
