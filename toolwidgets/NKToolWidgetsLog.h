#ifndef NKTOOLWIDGETSLOG_H
#define NKTOOLWIDGETSLOG_H

#include "DolvanToolWidgetsGlobal.h"

#include <QLoggingCategory>

// Messages of the search panel and the bars that frame every form.
DOLVAN_TOOLWIDGETS_EXPORT Q_DECLARE_LOGGING_CATEGORY(lcToolWidgets)

#endif // NKTOOLWIDGETSLOG_H
