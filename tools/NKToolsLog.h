#ifndef NKTOOLSLOG_H
#define NKTOOLSLOG_H

#include "DolvanToolsGlobal.h"

#include <QLoggingCategory>

// Messages of the toolkit: numbers that could not be computed, cache files
// that could not be written.
DOLVAN_TOOLS_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcTools)

#endif // NKTOOLSLOG_H
