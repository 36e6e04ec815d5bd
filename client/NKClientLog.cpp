/*
 * Defines the client's logging category, with debug messages off by default.
 */
#include "NKClientLog.h"

Q_LOGGING_CATEGORY(lcClient, "dolvan.client", QtInfoMsg)
