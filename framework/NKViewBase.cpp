#include "NKViewBase.h"

#include "NKMainWindowBase.h"

NKViewBase::NKViewBase(QObject* parent)
    : QObject(parent)
{
}

NKViewBase::~NKViewBase() = default;

void NKViewBase::baseSetup()
{
    NKMainWindowBase* host = mainWindow();
    if (!host)
        return;
    const QString company = host->company().simplified().remove(QLatin1Char(' '));
    _baseUrl = QStringLiteral("http://%1/%2").arg(host->serverHost(), company);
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

NKMainWindowBase* NKViewBase::mainWindow() const
{
    return NKMainWindowBase::mainWindowInstance();
}
