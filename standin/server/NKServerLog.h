#ifndef NKSERVERLOG_H
#define NKSERVERLOG_H

#include "DolvanStandinServerGlobal.h"

#include <QLoggingCategory>

// Messages of the stand-in server. The documents it receives are traced at
// debug level ("dolvan.standin.server.debug=true"), always redacted.
DOLVAN_STANDIN_SERVER_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcServer)

#endif // NKSERVERLOG_H
