/*
 * Assembles a view's server addresses in steps. baseSetup() must run first, with a main window
 * present, since it fills the stored addresses that url() and pageUrl() build on. pageUrl() joins
 * its parameters as given, so values need to have been escaped by parameter().
 */
#include "NKViewBase.h"

#include "NKFrameworkLog.h"
#include "NKMainWindowBase.h"

#include <QUrl>

namespace {

// Text placed into an address: characters that would end a path segment or
// a parameter, or start a query or a fragment, are escaped.
QString escaped(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

NKViewBase::NKViewBase(QObject* parent)
    : QObject(parent)
{
}

NKViewBase::~NKViewBase() = default;

void NKViewBase::baseSetup()
{
    NKMainWindowBase* host = mainWindow();
    if (!host) {
        qCWarning(lcFramework) << "View" << viewName() << "set up without a host: it has no address";
        return;
    }
    // All white space goes, inner runs included: "Mi  Empresa" becomes "MiEmpresa".
    const QString company = host->company().simplified().remove(QLatin1Char(' '));
    _baseUrl = QStringLiteral("http://%1/%2").arg(host->serverHost(), escaped(company));
    _url = QStringLiteral("%1/%2/%3").arg(_baseUrl, directoryName(), pageName());
}

QString NKViewBase::baseUrl() const
{
    return _baseUrl;
}

QString NKViewBase::url() const
{
    return _url;
}

QStringList NKViewBase::parameters() const
{
    return _parameters;
}

void NKViewBase::setParameters(const QStringList& parameters)
{
    _parameters = parameters;
}

QString NKViewBase::urlObject() const
{
    return QStringLiteral("index.php");
}

QString NKViewBase::urlPrintObject() const
{
    return QStringLiteral("print.php");
}

void NKViewBase::baseSetupPost()
{
}

int NKViewBase::viewApp() const
{
    return ShowInBrowser;
}

QString NKViewBase::pageUrl(const QStringList& parameters) const
{
    QString page = QStringLiteral("%1/%2").arg(url(), urlObject());
    if (!parameters.isEmpty())
        page += QLatin1Char('?') + parameters.join(QLatin1Char('&'));
    return page;
}

QString NKViewBase::parameter(const QString& name, const QString& value)
{
    // Both texts go in through one arg() call, which fills the markers in a single pass. The value
    // "a&b" is escaped to "a%26b", and a second chained arg() could take that "%26" for a marker
    // of its own.
    return QStringLiteral("%1=%2").arg(name, escaped(value));
}

NKMainWindowBase* NKViewBase::mainWindow() const
{
    return NKMainWindowBase::mainWindowInstance();
}
