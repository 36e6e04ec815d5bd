/*
 * Defines the panel's log category; debug messages stay off until a logging rule enables them.
 */
#include "NKToolWidgetsLog.h"

Q_LOGGING_CATEGORY(lcToolWidgets, "dolvan.toolwidgets", QtInfoMsg)
