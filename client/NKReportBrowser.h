#ifndef NKREPORTBROWSER_H
#define NKREPORTBROWSER_H

#include <QMap>
#include <QString>
#include <QtPlugin>

#include <functional>

class QWidget;

// The report browser as the host sees it. The browser runs on the web
// engine, whose libraries make a graphics context and take tens of MiB as
// soon as they are loaded: it lives in a plug-in of its own
// (DolvanBrowser/libDolvanReportBrowser.so), loaded the first time a report
// or web page is shown, so the host starts and logs in without the engine.
class NKReportBrowser
{
public:
    virtual ~NKReportBrowser() = default;

    // The browser's top-level window.
    virtual QWidget* browserWindow() = 0;
    // Shows the page of that address.
    virtual void setUrl(QString url) = 0;
    // Hands the address last given to the outside web browser.
    virtual void firefox() = 0;
    // Command lines of the programs that open the printed and saved reports,
    // keyed by setting name (configuration group "ExternalPrograms").
    virtual void setProgramCommands(const QMap<QString, QString>& commands) = 0;
};

// The root object of the browser's plug-in.
class NKReportBrowserFactory
{
public:
    // A report that could not be printed or handed to a program.
    using WarningSink = std::function<void(const QString& text)>;

    virtual ~NKReportBrowserFactory() = default;

    // A new browser window, owned by the caller, that tells its failures to
    // the sink.
    virtual NKReportBrowser* createReportBrowser(const WarningSink& warnings) = 0;
};

#define NKReportBrowserFactory_iid "org.dolvan.ReportBrowserFactory/1.0"
Q_DECLARE_INTERFACE(NKReportBrowserFactory, NKReportBrowserFactory_iid)

#endif // NKREPORTBROWSER_H
