/*
 * Passes script console messages to the report browser's log after cleaning both parts:
 * loggableAddress() cuts the script's address and loggableText() masks tokens in the message.
 */
#include "NKReportPage.h"

#include "NKReportBrowserLog.h"

#include <QRegularExpression>
#include <QUrl>

NKReportPage::NKReportPage(QObject* parent)
    : QWebEnginePage(parent)
{
}

QString NKReportPage::loggableAddress(const QUrl& address)
{
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString NKReportPage::loggableText(QString text)
{
    // Compiled once and kept. A value ends at &, #, white space or a quote, so "Token=ab12&id=7"
    // becomes "Token=***&id=7".
    static const QRegularExpression token(QStringLiteral("(token=)[^&#\\s\"']*"),
                                          QRegularExpression::CaseInsensitiveOption);
    return text.replace(token, QStringLiteral("\\1***"));
}

void NKReportPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString& message, int lineNumber,
                                            const QString& sourceID)
{
    const QString source = loggableAddress(QUrl(sourceID));
    const QString text = loggableText(message);
    // Levels other than error go out as debug, which the category drops by default.
    if (level == ErrorMessageLevel)
        qCWarning(lcReportBrowser).noquote() << "Report page:" << source << lineNumber << text;
    else
        qCDebug(lcReportBrowser).noquote() << "Report page:" << source << lineNumber << text;
}
