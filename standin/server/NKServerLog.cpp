/*
 * Defines the server's logging category, with debug messages off by default.
 */
#include "NKServerLog.h"

Q_LOGGING_CATEGORY(lcServer, "dolvan.standin.server", QtInfoMsg)
