/*
 * Builds a browser window without a parent, switches on images, scripts and plug-ins for its
 * pages, and returns it through the NKReportBrowser interface.
 */
#include "NKReportBrowserPlugin.h"

#include "NKBrowserWindow.h"

#include <QWebEngineSettings>

NKReportBrowser* NKReportBrowserPlugin::createReportBrowser(const WarningSink& warnings)
{
    auto* browser = new NKBrowserWindow();
    QWebEngineSettings* settings = browser->settings();
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // An empty sink is not connected.
    if (warnings)
        connect(browser, &NKBrowserWindow::warning, browser, warnings);
    return browser;
}
