/*
 * Passes the console messages of a web page's scripts to the client's log, errors as warnings and
 * other levels as debug lines, each with the script's address cut down first.
 */
#include "NKReportPage.h"

#include "NKClientLog.h"

#include <QUrl>

NKReportPage::NKReportPage(QObject* parent)
    : QWebEnginePage(parent)
{
}

QString NKReportPage::loggableAddress(const QUrl& address)
{
    // Scheme, host, port and path stay; a query such as ?id=7 goes.
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void NKReportPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString& message, int lineNumber,
                                            const QString& sourceID)
{
    const QString source = loggableAddress(QUrl(sourceID));
    if (level == ErrorMessageLevel)
        qCWarning(lcClient).noquote() << "Report page:" << source << lineNumber << message;
    else
        qCDebug(lcClient).noquote() << "Report page:" << source << lineNumber << message;
}
