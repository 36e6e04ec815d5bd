/*
 * Defines the toolkit's logging category, with debug messages off by default.
 */
#include "NKToolsLog.h"

Q_LOGGING_CATEGORY(lcTools, "dolvan.tools", QtInfoMsg)
