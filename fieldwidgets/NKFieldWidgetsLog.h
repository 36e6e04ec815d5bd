#ifndef NKFIELDWIDGETSLOG_H
#define NKFIELDWIDGETSLOG_H

#include "DolvanQtPluginsGlobal.h"

#include <QLoggingCategory>

// Messages of the field widgets, their designer plug-ins and the form loader.
DOLVAN_QTPLUGINS_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcFieldWidgets)

#endif // NKFIELDWIDGETSLOG_H
