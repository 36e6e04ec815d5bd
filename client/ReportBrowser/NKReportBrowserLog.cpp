/*
 * Defines the report browser's log category, which by default drops debug messages.
 */
#include "NKReportBrowserLog.h"

Q_LOGGING_CATEGORY(lcReportBrowser, "dolvan.reportbrowser", QtInfoMsg)
