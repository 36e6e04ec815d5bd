#ifndef PASSWORDLOGINLOG_H
#define PASSWORDLOGINLOG_H

#include <QLoggingCategory>

// Messages of the password login plug-in. Never passwords.
Q_DECLARE_LOGGING_CATEGORY(lcLogin)

#endif // PASSWORDLOGINLOG_H
