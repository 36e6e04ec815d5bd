/*
 * Defines the lcFieldWidgets logging category, which by default drops debug messages and passes
 * info and above.
 */
#include "NKFieldWidgetsLog.h"

Q_LOGGING_CATEGORY(lcFieldWidgets, "dolvan.fieldwidgets", QtInfoMsg)
