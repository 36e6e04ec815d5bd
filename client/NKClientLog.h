#ifndef NKCLIENTLOG_H
#define NKCLIENTLOG_H

#include <QLoggingCategory>

// Messages of the host program: start-up, plug-ins, connection and login.
Q_DECLARE_LOGGING_CATEGORY(lcClient)

#endif // NKCLIENTLOG_H
