#ifndef NKRUNNERLOG_H
#define NKRUNNERLOG_H

#include <QLoggingCategory>

// Messages of the launcher: the installer, the start of the client and the
// first-run wizard.
Q_DECLARE_LOGGING_CATEGORY(lcRunner)

#endif // NKRUNNERLOG_H
