#ifndef NKCONNECTORLOG_H
#define NKCONNECTORLOG_H

#include "DolvanConnectorGlobal.h"

#include <QLoggingCategory>

// Messages of the server connection. The protocol trace is written at debug
// level, which is off unless enabled ("dolvan.connector.debug=true").
DOLVAN_CONNECTOR_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcConnector)

#endif // NKCONNECTORLOG_H
