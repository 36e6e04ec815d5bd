#ifndef NKREPORTPAGE_H
#define NKREPORTPAGE_H

#include "NKReportBrowserExport.h"

#include <QWebEnginePage>

// The page of the report browser. Report addresses carry the session's
// token, so the messages of a page's scripts reach the client's log with the
// script's address cut to its path and any token in them masked.
class DOLVAN_REPORTBROWSER_EXPORT NKReportPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit NKReportPage(QObject* parent = nullptr);

    // An address as the log may show it: without its query, fragment and user.
    static QString loggableAddress(const QUrl& address);
    // A text as the log may show it: every "token=" value masked.
    static QString loggableText(QString text);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
};

#endif // NKREPORTPAGE_H
