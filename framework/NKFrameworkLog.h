#ifndef NKFRAMEWORKLOG_H
#define NKFRAMEWORKLOG_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QLoggingCategory>

// Messages of the component framework: forms, requests and waits.
DOLVAN_FRAMEWORK_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcFramework)

#endif // NKFRAMEWORKLOG_H
