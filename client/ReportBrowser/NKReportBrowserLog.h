#ifndef NKREPORTBROWSERLOG_H
#define NKREPORTBROWSERLOG_H

#include <QLoggingCategory>

// Messages of the report browser: its pages' scripts and the outside
// programs it starts.
Q_DECLARE_LOGGING_CATEGORY(lcReportBrowser)

#endif // NKREPORTBROWSERLOG_H
