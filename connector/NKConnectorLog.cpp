/*
 * Defines the connector's log category, with messages enabled from info level up.
 */
#include "NKConnectorLog.h"

Q_LOGGING_CATEGORY(lcConnector, "dolvan.connector", QtInfoMsg)
