#ifndef NKREPORTBROWSERPLUGIN_H
#define NKREPORTBROWSERPLUGIN_H

#include "NKReportBrowser.h"

#include <QObject>

// The report browser's plug-in: makes browser windows on the web engine with
// the settings the reports need.
class NKReportBrowserPlugin : public QObject, public NKReportBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKReportBrowserFactory_iid)
    Q_INTERFACES(NKReportBrowserFactory)

public:
    NKReportBrowser* createReportBrowser(const WarningSink& warnings) override;
};

#endif // NKREPORTBROWSERPLUGIN_H
